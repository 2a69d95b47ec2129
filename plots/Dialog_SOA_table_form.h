// The form of the "FET SOA Profile" dialog: the data-set choice, the point table
// and the edit, process and window buttons.
#pragma once

#include <QAbstractItemView>
#include <QComboBox>
#include <QCoreApplication>
#include <QDialog>
#include <QGroupBox>
#include <QHeaderView>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

// Builds the dialog's widget tree and writes its texts, leaving all behaviour to the dialog class
// that inherits it. setupUi creates each widget under a Qt parent, then calls retranslateUi, which
// fills in the captions and the combo's list of data sets. The public pointers are how the dialog
// and SOAprofile reach the widgets, and they hold nothing usable until setupUi has run. The order
// of the combo entries is a contract: an entry's index is also its index in the dialog's
// SOAdataSets.
class Ui_Dialog_SOA_table
{
public:
    QVBoxLayout *dialogLayout;
    QGroupBox *groupBox_4;
    QVBoxLayout *verticalLayout_4;
    // SOAprofile::selectedPulseWidth reads the pulse width in ms from the chosen entry's
    // Qt::UserRole data, which this form does not set; index 0 counts as no pulse width.
    QComboBox *comboBoxSOA_dataset;
    QTableWidget *tableSOA;
    QGroupBox *groupBox;
    QVBoxLayout *verticalLayout;
    QPushButton *pushButtonSOA_insert_data_pair;
    QPushButton *pushButtonSOA_add_data_pair;
    QPushButton *pushButtonSOA_remove_data_pair;
    QPushButton *pushButtonSOA_clear_table;
    QGroupBox *groupBox_2;
    QVBoxLayout *verticalLayout_2;
    QPushButton *pushButtonSOA_plot_table;
    QPushButton *pushButtonSOA_clear_plot;
    QGroupBox *groupBox_3;
    QVBoxLayout *verticalLayout_3;
    QPushButton *pushButtonSOA_cancel;

    // Call it once, before anything touches the members. Widgets get a parent on creation, so Qt
    // deletes them with the dialog and this class needs no destructor. The parameter has the same
    // name as the dialog class and hides it within the body.
    void setupUi(QDialog *Dialog_SOA_table)
    {
        if (Dialog_SOA_table->objectName().isEmpty())
            Dialog_SOA_table->setObjectName(QString::fromUtf8("Dialog_SOA_table"));
        Dialog_SOA_table->resize(296, 600);
        dialogLayout = new QVBoxLayout(Dialog_SOA_table);
        dialogLayout->setObjectName(QString::fromUtf8("dialogLayout"));

        groupBox_4 = new QGroupBox(Dialog_SOA_table);
        groupBox_4->setObjectName(QString::fromUtf8("groupBox_4"));
        verticalLayout_4 = new QVBoxLayout(groupBox_4);
        verticalLayout_4->setObjectName(QString::fromUtf8("verticalLayout_4"));

        comboBoxSOA_dataset = new QComboBox(groupBox_4);
        comboBoxSOA_dataset->setObjectName(QString::fromUtf8("comboBoxSOA_dataset"));
        comboBoxSOA_dataset->setEditable(false);
        verticalLayout_4->addWidget(comboBoxSOA_dataset);

        tableSOA = new QTableWidget(groupBox_4);
        // The column count has to come first: a header item for a column that does not exist is
        // not stored, and retranslateUi would then dereference a null header item.
        tableSOA->setColumnCount(2);
        tableSOA->setHorizontalHeaderItem(0, new QTableWidgetItem());
        tableSOA->setHorizontalHeaderItem(1, new QTableWidgetItem());
        tableSOA->setRowCount(0);
        tableSOA->setObjectName(QString::fromUtf8("tableSOA"));
        tableSOA->setMaximumSize(QSize(1111, 1111));
        // Editing starts with a double-click or a click on a cell already selected. Typing on a
        // selected cell does not open it, so a stray key cannot overwrite a value.
        tableSOA->setEditTriggers(QAbstractItemView::DoubleClicked
                                  | QAbstractItemView::SelectedClicked);
        // With sorting on, a row could jump to another place while its cells are being filled or
        // edited.
        tableSOA->setSortingEnabled(false);
        verticalLayout_4->addWidget(tableSOA);

        groupBox = new QGroupBox(groupBox_4);
        groupBox->setObjectName(QString::fromUtf8("groupBox"));
        verticalLayout = new QVBoxLayout(groupBox);
        verticalLayout->setObjectName(QString::fromUtf8("verticalLayout"));
        pushButtonSOA_insert_data_pair = new QPushButton(groupBox);
        pushButtonSOA_insert_data_pair->setObjectName(QString::fromUtf8("pushButtonSOA_insert_data_pair"));
        verticalLayout->addWidget(pushButtonSOA_insert_data_pair);
        pushButtonSOA_add_data_pair = new QPushButton(groupBox);
        pushButtonSOA_add_data_pair->setObjectName(QString::fromUtf8("pushButtonSOA_add_data_pair"));
        verticalLayout->addWidget(pushButtonSOA_add_data_pair);
        pushButtonSOA_remove_data_pair = new QPushButton(groupBox);
        pushButtonSOA_remove_data_pair->setObjectName(QString::fromUtf8("pushButtonSOA_remove_data_pair"));
        verticalLayout->addWidget(pushButtonSOA_remove_data_pair);
        pushButtonSOA_clear_table = new QPushButton(groupBox);
        pushButtonSOA_clear_table->setObjectName(QString::fromUtf8("pushButtonSOA_clear_table"));
        verticalLayout->addWidget(pushButtonSOA_clear_table);
        verticalLayout_4->addWidget(groupBox);

        groupBox_2 = new QGroupBox(groupBox_4);
        groupBox_2->setObjectName(QString::fromUtf8("groupBox_2"));
        verticalLayout_2 = new QVBoxLayout(groupBox_2);
        verticalLayout_2->setObjectName(QString::fromUtf8("verticalLayout_2"));
        pushButtonSOA_plot_table = new QPushButton(groupBox_2);
        pushButtonSOA_plot_table->setObjectName(QString::fromUtf8("pushButtonSOA_plot_table"));
        verticalLayout_2->addWidget(pushButtonSOA_plot_table);
        pushButtonSOA_clear_plot = new QPushButton(groupBox_2);
        pushButtonSOA_clear_plot->setObjectName(QString::fromUtf8("pushButtonSOA_clear_plot"));
        verticalLayout_2->addWidget(pushButtonSOA_clear_plot);
        verticalLayout_4->addWidget(groupBox_2);

        groupBox_3 = new QGroupBox(groupBox_4);
        groupBox_3->setObjectName(QString::fromUtf8("groupBox_3"));
        verticalLayout_3 = new QVBoxLayout(groupBox_3);
        verticalLayout_3->setObjectName(QString::fromUtf8("verticalLayout_3"));
        pushButtonSOA_cancel = new QPushButton(groupBox_3);
        pushButtonSOA_cancel->setObjectName(QString::fromUtf8("pushButtonSOA_cancel"));
        verticalLayout_3->addWidget(pushButtonSOA_cancel);
        verticalLayout_4->addWidget(groupBox_3);

        dialogLayout->addWidget(groupBox_4);

        // Needs all widgets and both header items in place, since it writes to them without
        // checking.
        retranslateUi(Dialog_SOA_table);

        // Qt looks here for slots called on_objectName_signalName. The slots Dialog_SOA_table
        // declares do not follow that pattern, so its buttons, combo and table need explicit
        // connections.
        QMetaObject::connectSlotsByName(Dialog_SOA_table);
    }

    void retranslateUi(QDialog *Dialog_SOA_table)
    {
        Dialog_SOA_table->setWindowTitle(tr("FET SOA Profile"));
        groupBox_4->setTitle(tr("MOSFET SOA Data"));
        // Clearing also drops the entries' user data and the current choice, and refilling selects
        // index 0. Pulse widths therefore have to be attached after this call, and again after a
        // later one: without them selectedPulseWidth gives 0 for a built-in curve, and
        // checkFaultTimeout warns at any timeout above 0.
        comboBoxSOA_dataset->clear();
        // Positions count, not texts: IRF1324S-7PPbF takes 1 to 4, PSMN1R2-25YL 5 to 10, and so on
        // up to 37. An entry added in the middle shifts all later ones, so SOAdataSets and the
        // pulse widths must shift with it.
        comboBoxSOA_dataset->insertItems(0, QStringList()
            << tr("User Defined")
            << tr("IRF1324S-7PPbF -- Continuous")
            << tr("IRF1324S-7PPbF -- 10ms")
            << tr("IRF1324S-7PPbF -- 1ms")
            << tr("IRF1324S-7PPbF -- 100us")
            << tr("PSMN1R2-25YL -- Continuous")
            << tr("PSMN1R2-25YL -- 100ms")
            << tr("PSMN1R2-25YL -- 10ms")
            << tr("PSMN1R2-25YL -- 1ms")
            << tr("PSMN1R2-25YL -- 100us")
            << tr("PSMN1R2-25YL -- 10us")
            << tr("PSMN1R0-30YLC -- Continuous")
            << tr("PSMN1R0-30YLC -- 100ms")
            << tr("PSMN1R0-30YLC -- 10ms")
            << tr("PSMN1R0-30YLC -- 1ms")
            << tr("PSMN1R0-30YLC -- 100us")
            << tr("PSMN1R0-30YLC -- 10us")
            << tr("IRF6718L2TR/TR1PbF -- Continuous")
            << tr("IRF6718L2TR/TR1PbF -- 10ms")
            << tr("IRF6718L2TR/TR1PbF -- 1ms")
            << tr("IRF6718L2TR/TR1PbF -- 100us")
            << tr("FDB047N10 -- Continuous")
            << tr("FDB047N10 -- 100ms")
            << tr("FDB047N10 -- 10ms")
            << tr("FDB047N10 -- 1ms")
            << tr("FDB047N10 -- 100us")
            << tr("FDB047N10 -- 10us")
            << tr("FDB031N08--Continuous")
            << tr("FDB031N08--10ms")
            << tr("FDB031N08--1ms")
            << tr("FDB031N08--100us")
            << tr("FDB031N08--10us")
            << tr("IPB027N10N3G--Continuous")
            << tr("IPB027N10N3G--10ms")
            << tr("IPB027N10N3G--1ms")
            << tr("IPB027N10N3G--100us")
            << tr("IPB027N10N3G--10us")
            << tr("IPB027N10N3G--1us"));
        tableSOA->horizontalHeaderItem(0)->setText(tr("Vds"));
        tableSOA->horizontalHeaderItem(1)->setText(tr("Id"));
        groupBox->setTitle(tr("Edit"));
        pushButtonSOA_insert_data_pair->setText(tr("Add Data Pair Before Current"));
        pushButtonSOA_add_data_pair->setText(tr("Add Data Pair After Current"));
        pushButtonSOA_remove_data_pair->setText(tr("Remove Data Pair"));
        pushButtonSOA_clear_table->setText(tr("Remove All Data Pairs"));
        groupBox_2->setTitle(tr("Process"));
        pushButtonSOA_plot_table->setText(tr("Plot SOA Data"));
        pushButtonSOA_clear_plot->setText(tr("Clear SOA Plot"));
        groupBox_3->setTitle(tr("Window"));
        pushButtonSOA_cancel->setText(tr("Dismiss"));
    }

private:
    // Looks texts up under the context "Dialog_SOA_table". The dialog class has its own tr from
    // Q_OBJECT, which keeps this one and QObject's from clashing there.
    static QString tr(const char *text)
    {
        return QCoreApplication::translate("Dialog_SOA_table", text);
    }
};
