/*
 * Builds and fills a dialog holding one look-up table above an OK/Cancel box. Nothing is kept here
 * between calls: build hands the new widgets back through its reference parameters, and the caller
 * passes them on to the other functions. build has to run first, because retranslate writes into
 * header items and cells without testing that they exist. connect needs the finished button box
 * and the object names already set.
 */
#include "addressTableForm.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QMetaObject>
#include <QtGui/QBrush>
#include <QtWidgets/QAbstractItemView>
#include <QtWidgets/QDialog>
#include <QtWidgets/QDialogButtonBox>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QTableWidget>
#include <QtWidgets/QVBoxLayout>

namespace addressTableForm {

// The three pointer references are overwritten without being read, so they may come in
// uninitialised. The widgets belong to the dialog as their Qt parent and are deleted with it.
void build(QDialog *dialog, int rows, int columns, QVBoxLayout *&verticalLayout, QTableWidget *&tableWidget,
           QDialogButtonBox *&buttonBox)
{
    if (dialog->objectName().isEmpty())
        dialog->setObjectName(QString::fromUtf8("Dialog_addressTable"));
    dialog->resize(466, 486);

    verticalLayout = new QVBoxLayout(dialog);
    verticalLayout->setObjectName(QString::fromUtf8("verticalLayout"));

    tableWidget = new QTableWidget(dialog);
    // The counts are set before any item is placed, since the table takes items only at positions
    // inside its current size.
    if (tableWidget->columnCount() < columns)
        tableWidget->setColumnCount(columns);
    for (int column = 0; column < columns; ++column)
        tableWidget->setHorizontalHeaderItem(column, new QTableWidgetItem());
    if (tableWidget->rowCount() < rows)
        tableWidget->setRowCount(rows);
    // The vertical header is hidden further down, yet its items are still needed: retranslate
    // dereferences one for every row.
    for (int row = 0; row < rows; ++row)
        tableWidget->setVerticalHeaderItem(row, new QTableWidgetItem());

    // The decoded address is the column the user reads: blue. Only the colour is given (no
    // fill style); the item view draws the text in it. setForeground() would drop a brush
    // without a style, and the text would come out black, so the brush goes in as data.
    QBrush addressBrush(QColor(0, 0, 255, 255));
    addressBrush.setStyle(Qt::NoBrush);
    for (int row = 0; row < rows; ++row) {
        for (int column = 0; column < columns; ++column) {
            QTableWidgetItem *item = new QTableWidgetItem();
            item->setTextAlignment(Qt::AlignCenter);
            if (column == columns - 1)
                item->setData(Qt::ForegroundRole, QVariant::fromValue(addressBrush));
            tableWidget->setItem(row, column, item);
        }
    }

    tableWidget->setObjectName(QString::fromUtf8("tableWidget"));
    // A look-up table: rows are picked whole, never edited, never sorted (row i is combo
    // entry i on the page).
    tableWidget->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tableWidget->setAlternatingRowColors(true);
    tableWidget->setSelectionMode(QAbstractItemView::SingleSelection);
    tableWidget->setSelectionBehavior(QAbstractItemView::SelectRows);
    tableWidget->horizontalHeader()->setCascadingSectionResizes(true);
    tableWidget->horizontalHeader()->setStretchLastSection(true);
    tableWidget->verticalHeader()->setVisible(false);
    verticalLayout->addWidget(tableWidget);

    buttonBox = new QDialogButtonBox(dialog);
    buttonBox->setObjectName(QString::fromUtf8("buttonBox"));
    buttonBox->setOrientation(Qt::Horizontal);
    buttonBox->setStandardButtons(QDialogButtonBox::Cancel | QDialogButtonBox::Ok);
    verticalLayout->addWidget(buttonBox);
}

// headers may hold at most as many texts as the table has columns; one more would dereference a
// null header item. With fewer, the remaining headers keep the text they had.
void retranslate(QDialog *dialog, QTableWidget *tableWidget, const char *context, const QStringList &headers,
                 QString (*cellText)(int row, int column))
{
    dialog->setWindowTitle(QCoreApplication::translate(context, "PMBUS Address Table", nullptr));
    for (int column = 0; column < headers.size(); ++column) {
        tableWidget->horizontalHeaderItem(column)->setText(
            QCoreApplication::translate(context, headers[column].toUtf8().constData(), nullptr));
    }
    for (int row = 0; row < tableWidget->rowCount(); ++row)
        tableWidget->verticalHeaderItem(row)->setText(QCoreApplication::translate(context, "New Row", nullptr));

    // With sorting on, setting a text in the sort column could move the row at once, and the rest
    // of its cells would then be written into another row.
    const bool sorting = tableWidget->isSortingEnabled();
    tableWidget->setSortingEnabled(false);
    for (int row = 0; row < tableWidget->rowCount(); ++row) {
        for (int column = 0; column < tableWidget->columnCount(); ++column) {
            tableWidget->item(row, column)->setText(
                QCoreApplication::translate(context, cellText(row, column).toUtf8().constData(), nullptr));
        }
    }
    tableWidget->setSortingEnabled(sorting);
}

// Inside this namespace the plain name connect means this function, so Qt's own has to be called
// as QObject::connect.
void connect(QDialog *dialog, QDialogButtonBox *buttonBox)
{
    QObject::connect(buttonBox, SIGNAL(accepted()), dialog, SLOT(accept()));
    QObject::connect(buttonBox, SIGNAL(rejected()), dialog, SLOT(reject()));
    QMetaObject::connectSlotsByName(dialog);
}

// The h is added after toUpper, so it stays lower case: 5 gives 5, then 05, then 05h. Padding
// never cuts, so 256 gives 100h.
QString addressText(int address)
{
    return QString::number(address, 16).rightJustified(2, QLatin1Char('0')).toUpper() + QLatin1Char('h');
}

} // namespace addressTableForm
