// The SOA table dialog and the built-in SOA curves.
#include "Dialog_SOA_table.h"

#include "numericEntry.h"

#include <QMessageBox>
#include <QSignalBlocker>

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

struct SOApoint
{
    double vds;
    double id;
};

// Safe-operating-area curves read off the MOSFET makers' data sheets, in the order of
// the data-set combo (from index 1). Each point is (Vds in V, Id in A).
const std::vector<std::vector<SOApoint>> &builtInCurves()
{
    static const std::vector<std::vector<SOApoint>> curves = {
        // IRF1324S-7PPbF: Continuous, 10ms, 1ms, 100us
        {{0.01, 85}, {0.55, 500}, {8, 35}, {20, 1}},
        {{0.01, 85}, {0.6, 550}, {9, 35}, {30, 1}},
        {{0.01, 85}, {0.9, 800}, {25, 35}, {30, 1}},
        {{0.01, 85}, {1.7, 1800}, {30, 100}, {30, 1}},
        // PSMN1R2-25YL: Continuous, 100ms, 10ms, 1ms, 100us, 10us
        {{0.175, 70}, {0.25, 100}, {1.9, 100}, {6, 20}, {25, 1.7}, {25, 0.1}},
        {{0.175, 70}, {0.7, 300}, {12, 18}, {25, 2.5}, {25, 0.1}},
        {{0.175, 70}, {0.9, 400}, {17.5, 20}, {25, 6.5}, {25, 0.1}},
        {{0.175, 70}, {1.5, 600}, {16, 60}, {25, 20}, {25, 0.1}},
        {{0.175, 70}, {1.9, 800}, {3, 800}, {25, 110}, {25, 0.1}},
        {{0.175, 70}, {1.9, 800}, {9, 800}, {25, 310}, {25, 0.1}},
        // PSMN1R0-30YLC: Continuous, 100ms, 10ms, 1ms, 100us, 10us
        {{0.15, 70}, {0.2, 100}, {1, 100}, {30, 1.3}, {30, 0.1}},
        {{0.15, 70}, {0.75, 350}, {30, 1.6}, {30, 0.1}},
        {{0.15, 70}, {0.8, 400}, {4, 80}, {30, 3.5}, {30, 0.1}},
        {{0.15, 70}, {1.5, 700}, {30, 30}, {30, 0.1}},
        {{0.15, 70}, {2.5, 1200}, {30, 200}, {30, 0.1}},
        {{0.15, 70}, {3, 1500}, {6, 1500}, {30, 280}, {30, 0.1}},
        // IRF6718L2TR/TR1PbF: Continuous, 10ms, 1ms, 100us
        {{0.1, 150}, {0.25, 300}, {25, 0.25}, {25, 0.1}},
        {{0.1, 150}, {0.3, 400}, {25, 0.5}, {25, 0.1}},
        {{0.1, 150}, {0.35, 500}, {1, 500}, {25, 6}, {25, 0.1}},
        {{0.1, 150}, {0.35, 500}, {4, 500}, {25, 50}, {25, 0.1}},
        // FDB047N10: Continuous, 100ms, 10ms, 1ms, 100us, 10us
        {{0.1, 9}, {1.5, 105}, {2.6, 105}, {100, 0.25}, {100, 0.1}},
        {{0.1, 9}, {2.1, 180}, {100, 0.3}, {100, 0.1}},
        {{0.1, 9}, {2.5, 220}, {100, 0.5}, {100, 0.1}},
        {{0.1, 9}, {4.2, 375}, {100, 1.6}, {100, 0.1}},
        {{0.1, 9}, {7, 675}, {12, 675}, {100, 75}, {100, 0.1}},
        {{0.1, 9}, {7, 675}, {75, 675}, {100, 500}, {100, 0.1}},
        // FDB031N08: Continuous, 10ms, 1ms, 100us, 10us
        {{1, 220}, {1.6, 220}, {75, 5}, {75, 0.1}},
        {{1, 300}, {1.7, 510}, {75, 15}, {75, 0.1}},
        {{1, 300}, {3, 950}, {75, 35}, {75, 0.1}},
        {{1, 300}, {3, 950}, {10.5, 950}, {75, 170}, {75, 0.1}},
        {{1, 300}, {3, 950}, {22, 950}, {75, 290}, {75, 0.1}},
        // IPB027N10N3G: Continuous, 10ms, 1ms, 100us, 10us, 1us
        {{0.1, 18}, {0.6, 120}, {2.5, 120}, {100, 0.25}, {100, 0.1}},
        {{0.1, 18}, {2, 300}, {4, 110}, {100, 0.8}, {100, 0.1}},
        {{0.1, 18}, {2.8, 480}, {3.5, 480}, {15, 110}, {100, 4}, {100, 0.1}},
        {{0.1, 18}, {2.8, 480}, {11, 480}, {50, 110}, {100, 38}, {100, 0.1}},
        {{0.1, 18}, {2.8, 480}, {40, 480}, {100, 200}, {100, 0.1}},
        {{0.1, 18}, {2.8, 480}, {100, 480}, {100, 0.1}},
    };
    return curves;
}

// A point's voltage or current, one rule for plotting the table and for keeping the user's curve:
// a number that a float holds and that is finite. "inf" and "nan" read as numbers, and drawn
// they stretch the log axes until every curve of the plot lies on one line.
bool soaNumber(const QString &text, double *value)
{
    bool ok = false;
    const float number = text.toFloat(&ok);
    if (!ok || !std::isfinite(number))
        return false;
    *value = text.toDouble();
    return true;
}

// The text a cell held before the user's edit, kept with its item: a text the table refuses is
// replaced by it, so that the cell never shows a point the plot and the user's curve leave out.
// Empty for a cell that held no number yet.
constexpr int heldTextRole = Qt::UserRole + 1;

void showWarning(QWidget *parent, const QString &text)
{
    QMessageBox box(QMessageBox::Warning, "Warning", text, QMessageBox::NoButton, parent);
    box.addButton("Ok", QMessageBox::AcceptRole);
    box.exec();
}

} // namespace

Dialog_SOA_table::Dialog_SOA_table(QWidget *page, std::function<void()> redrawPlot)
    : QDialog(page)
    , redrawPlot(std::move(redrawPlot))
{
    setupUi(this);
    // Voltages and currents, read in the C notation; a comma typed there is their decimal point.
    numericEntry::cellsTakeNumbers(tableSOA);

    SOAdataSets.push_back(SOAdataSet());
    for (const std::vector<SOApoint> &curve : builtInCurves()) {
        SOAdataSet set;
        for (const SOApoint &point : curve) {
            set.Vds.push_back(point.vds);
            set.Id.push_back(point.id);
        }
        SOAdataSets.push_back(set);
        setPulseWidthData(int(SOAdataSets.size()) - 1);
    }

    soaVds = SOAdataSets[currentDataSet].Vds;
    soaId = SOAdataSets[currentDataSet].Id;
    soaDataSetName = comboBoxSOA_dataset->currentText();

    // Connected only now that the combo is filled, so building the dialog runs no slot.
    connect(pushButtonSOA_insert_data_pair, &QPushButton::clicked, this,
            &Dialog_SOA_table::SOAtableInsertRow);
    connect(pushButtonSOA_add_data_pair, &QPushButton::clicked, this,
            &Dialog_SOA_table::SOAtableAddRow);
    connect(pushButtonSOA_remove_data_pair, &QPushButton::clicked, this,
            &Dialog_SOA_table::SOAtableRemoveRow);
    connect(pushButtonSOA_clear_table, &QPushButton::clicked, this,
            &Dialog_SOA_table::SOAtableRemoveAllRows);
    connect(pushButtonSOA_plot_table, &QPushButton::clicked, this,
            &Dialog_SOA_table::SOAtablePlot);
    connect(pushButtonSOA_clear_plot, &QPushButton::clicked, this,
            &Dialog_SOA_table::SOAtableClearPlot);
    connect(pushButtonSOA_cancel, &QPushButton::clicked, this, &QDialog::hide);
    connect(comboBoxSOA_dataset, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &Dialog_SOA_table::SOAtableSelectDataSet);
    connect(tableSOA, &QTableWidget::cellChanged, this, &Dialog_SOA_table::SOAverifyCellContent);
}

void Dialog_SOA_table::setPulseWidthData(int index)
{
    const QString text = comboBoxSOA_dataset->itemText(index);
    const int separator = text.lastIndexOf("--");
    if (separator < 0)
        return;
    QString rest = text.mid(separator + 2).trimmed();

    double value = 0;
    if (rest == "Continuous") {
        // A DC rating: longer than any fault timeout the controllers can be set to.
        value = 1000000;
    } else if (rest.endsWith("ms")) {
        value = rest.remove("ms").toDouble();
    } else if (rest.endsWith("us")) {
        value = rest.remove("us").toDouble() / 1000;
    } else {
        return;
    }
    if (value > 0)
        comboBoxSOA_dataset->setItemData(index, value, Qt::UserRole);
}

float Dialog_SOA_table::readCell(int row, int column, const QString &columnName, bool *ok)
{
    if (row < 0 || column < 0)
        return 0;

    bool converted = false;
    float value = 0;
    if (QTableWidgetItem *item = tableSOA->item(row, column)) {
        const QString text = item->data(Qt::DisplayRole).toString();
        double number = 0;
        converted = soaNumber(text, &number);
        if (converted)
            value = text.toFloat();
    }

    if (!converted) {
        value = 0;
        showWarning(this, QString("%1[%2]: Non-numeric value detected").arg(columnName).arg(row + 1));
        tableSOA->setCurrentCell(row, column);
    }
    if (ok)
        *ok = converted;
    return value;
}

void Dialog_SOA_table::readTable(bool *ok)
{
    soaVds.clear();
    soaId.clear();
    bool good = true;
    for (int row = 0; row < tableSOA->rowCount(); ++row) {
        const float v = readCell(row, 0, "Vds", &good);
        if (!good)
            break;
        const float i = readCell(row, 1, "Id", &good);
        if (!good)
            break;
        soaVds.push_back(v);
        soaId.push_back(i);
    }
    if (ok)
        *ok = good;
}

void Dialog_SOA_table::fillTableFromDataSet(const std::vector<double> &voltages,
                                            const std::vector<double> &currents)
{
    SOAtableRemoveAllRows();
    const size_t n = std::max(voltages.size(), currents.size());
    for (size_t i = 0; i < n; ++i) {
        SOAtableAddRow();
        const int row = tableSOA->currentRow();
        if (i < voltages.size())
            tableSOA->setItem(row, 0, new QTableWidgetItem(QString::number(voltages[i], 'g', 6)));
        if (i < currents.size())
            tableSOA->setItem(row, 1, new QTableWidgetItem(QString::number(currents[i], 'g', 6)));
    }
}

void Dialog_SOA_table::storeTableInDataSet(std::vector<double> &voltages,
                                           std::vector<double> &currents)
{
    voltages.clear();
    currents.clear();
    for (int row = 0; row < tableSOA->rowCount(); ++row) {
        QTableWidgetItem *vItem = tableSOA->item(row, 0);
        QTableWidgetItem *iItem = tableSOA->item(row, 1);
        if (!vItem || !iItem)
            continue;
        double v = 0;
        double i = 0;
        if (!soaNumber(vItem->text(), &v) || !soaNumber(iItem->text(), &i))
            continue;
        voltages.push_back(v);
        currents.push_back(i);
    }
}

void Dialog_SOA_table::SOAtableInsertRow()
{
    if (tableSOA->rowCount() > 0) {
        tableSOA->insertRow(tableSOA->currentRow());
        tableSOA->selectRow(tableSOA->currentRow());
    } else {
        tableSOA->setRowCount(1);
        tableSOA->selectRow(0);
    }
}

void Dialog_SOA_table::SOAtableAddRow()
{
    if (tableSOA->rowCount() > 0) {
        const int row = tableSOA->currentRow() + 1;
        tableSOA->insertRow(row);
        tableSOA->selectRow(row);
    } else {
        tableSOA->setRowCount(1);
        tableSOA->selectRow(0);
    }
}

void Dialog_SOA_table::SOAtableRemoveRow()
{
    if (tableSOA->rowCount() > 0) {
        tableSOA->removeRow(tableSOA->currentRow());
        tableSOA->selectRow(tableSOA->currentRow());
    }
}

void Dialog_SOA_table::SOAtableRemoveAllRows()
{
    tableSOA->clearContents();
    tableSOA->setRowCount(0);
}

void Dialog_SOA_table::SOAtablePlot()
{
    bool ok = false;
    readTable(&ok);
    if (!ok) {
        showWarning(this, "Data set error(s) encountered.  Unable to plot SOA profile.");
        return;
    }
    if (redrawPlot)
        redrawPlot();
}

void Dialog_SOA_table::SOAtableClearPlot()
{
    soaVds.clear();
    soaId.clear();
    if (redrawPlot)
        redrawPlot();
}

void Dialog_SOA_table::SOAtableSelectDataSet(int index)
{
    // The combo reports -1 only while it is emptied, which never happens after set-up.
    if (index < 0 || index >= int(SOAdataSets.size()))
        return;

    if (currentDataSet == 0)
        storeTableInDataSet(SOAdataSets[0].Vds, SOAdataSets[0].Id);

    currentDataSet = index;
    soaDataSetName = comboBoxSOA_dataset->currentText();

    const bool editable = index == 0;
    pushButtonSOA_insert_data_pair->setEnabled(editable);
    pushButtonSOA_add_data_pair->setEnabled(editable);
    pushButtonSOA_remove_data_pair->setEnabled(editable);
    pushButtonSOA_clear_table->setEnabled(editable);

    fillTableFromDataSet(SOAdataSets[index].Vds, SOAdataSets[index].Id);

    SOAtablePlot();
}

void Dialog_SOA_table::SOAverifyCellContent(int row, int column)
{
    if (row < 0 || column < 0)
        return;
    if (column > 1) {
        showWarning(this, QString("SOAverifyCellContent: Programming error: column = %1").arg(column));
        return;
    }
    bool ok = false;
    readCell(row, column, column == 0 ? "Vds" : "Id", &ok);
    if (QTableWidgetItem *item = tableSOA->item(row, column)) {
        // Without a change of the cell's own: the text is checked here, and one put back was
        // checked when it was taken.
        const QSignalBlocker quiet(tableSOA);
        if (ok)
            item->setData(heldTextRole, item->text());
        else
            item->setText(item->data(heldTextRole).toString());
    }
    if (!ok)
        showWarning(this, QString("SOAverifyCellContent: Error converting element (%1, %2 to float")
                              .arg(row)
                              .arg(column));
}
