// Form of the coefficient editor: the device name, the table of DIRECT coefficient
// information, the file and close buttons, and the owning page's current-limit threshold and
// sense-resistor boxes (the page connects those; the editor only carries them).
#pragma once

#include <QtCore/QCoreApplication>
#include <QtGui/QFont>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QDialog>
#include <QtWidgets/QDoubleSpinBox>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QSpacerItem>
#include <QtWidgets/QTableWidget>

// Holds plain pointers that have no value until setupUi() has run, so nothing here may be touched
// before it. There is no destructor: the widgets are children of the dialog, and the layouts and
// spacers belong to the grid, so all of them go when the dialog is deleted.
class Ui_Dialog_coefficient
{
public:
    QGridLayout *gridLayout;
    QHBoxLayout *horizontalLayout_4;
    QLabel *label_2;
    QLineEdit *lineEditDeviceName;
    QHBoxLayout *horizontalLayout_3;
    QTableWidget *tableCoefficient;
    QHBoxLayout *horizontalLayout;
    QLabel *label_currentLimitThreshold;
    QComboBox *comboBox_currentLimitThreshold;
    QLabel *label_currentLimitThresholdUnit;
    QSpacerItem *horizontalSpacer;
    QPushButton *pushButtonSave;
    QPushButton *pushButtonLoad;
    QPushButton *pushButtonDefaultValues;
    QSpacerItem *horizontalSpacer_2;
    QPushButton *pushButtonOk;
    QPushButton *pushButtonCancel;
    QHBoxLayout *horizontalLayout_2;
    QLabel *label_actualRs;
    QDoubleSpinBox *doubleSpinBox_actualRs;
    QLabel *label_actualRsUnit;
    QSpacerItem *horizontalSpacer_3;

    // Has to agree with the editor's Column enum, which runs from ColCode = 0 to ColR = 9, and
    // with the header texts in retranslateUi(). A column added in one place needs adding in all
    // three.
    enum { ColumnCount = 10 };

    // Call once, on a dialog that has no layout yet. The grid gets four rows: device name, table,
    // current limit with the buttons, sense resistor. No signal is connected here, and the table
    // is left without rows.
    void setupUi(QDialog *Dialog_coefficient)
    {
        // A name the caller has already given the dialog is kept.
        if (Dialog_coefficient->objectName().isEmpty())
            Dialog_coefficient->setObjectName(QString::fromUtf8("Dialog_coefficient"));
        Dialog_coefficient->resize(963, 512);

        // Sets the weight explicitly, so that these widgets stay at normal weight even under a
        // parent with a bold font; 50 is normal on Qt 5's weight scale.
        QFont notBold;
        notBold.setBold(false);
        notBold.setWeight(50);

        gridLayout = new QGridLayout(Dialog_coefficient);
        gridLayout->setObjectName(QString::fromUtf8("gridLayout"));
        // The dialog cannot be made smaller than its contents need.
        gridLayout->setSizeConstraint(QLayout::SetMinimumSize);

        // The row layouts are created without a parent; addLayout() hands each one to the grid,
        // which then owns it. The widgets are given the dialog as parent directly.
        horizontalLayout_4 = new QHBoxLayout();
        horizontalLayout_4->setObjectName(QString::fromUtf8("horizontalLayout_4"));
        label_2 = new QLabel(Dialog_coefficient);
        label_2->setObjectName(QString::fromUtf8("label_2"));
        horizontalLayout_4->addWidget(label_2);
        lineEditDeviceName = new QLineEdit(Dialog_coefficient);
        lineEditDeviceName->setObjectName(QString::fromUtf8("lineEditDeviceName"));
        // Neither a click nor Tab gives this box the keyboard, so the name is shown but not typed
        // over.
        lineEditDeviceName->setFocusPolicy(Qt::NoFocus);
        horizontalLayout_4->addWidget(lineEditDeviceName);
        gridLayout->addLayout(horizontalLayout_4, 0, 0, 1, 1);

        horizontalLayout_3 = new QHBoxLayout();
        horizontalLayout_3->setObjectName(QString::fromUtf8("horizontalLayout_3"));
        tableCoefficient = new QTableWidget(Dialog_coefficient);
        tableCoefficient->setObjectName(QString::fromUtf8("tableCoefficient"));
        tableCoefficient->setColumnCount(ColumnCount);
        // horizontalHeaderItem() returns null for a column that was never given an item, and
        // retranslateUi() writes through that pointer. The items must therefore exist, after
        // setColumnCount(), before the texts are set.
        for (int c = 0; c < ColumnCount; ++c)
            tableCoefficient->setHorizontalHeaderItem(c, new QTableWidgetItem());
        tableCoefficient->setAlternatingRowColors(true);
        horizontalLayout_3->addWidget(tableCoefficient);
        gridLayout->addLayout(horizontalLayout_3, 1, 0, 1, 1);

        horizontalLayout = new QHBoxLayout();
        horizontalLayout->setObjectName(QString::fromUtf8("horizontalLayout"));
        label_currentLimitThreshold = new QLabel(Dialog_coefficient);
        label_currentLimitThreshold->setObjectName(QString::fromUtf8("label_currentLimitThreshold"));
        label_currentLimitThreshold->setFont(notBold);
        horizontalLayout->addWidget(label_currentLimitThreshold);
        comboBox_currentLimitThreshold = new QComboBox(Dialog_coefficient);
        comboBox_currentLimitThreshold->setObjectName(QString::fromUtf8("comboBox_currentLimitThreshold"));
        comboBox_currentLimitThreshold->setFont(notBold);
        horizontalLayout->addWidget(comboBox_currentLimitThreshold);
        label_currentLimitThresholdUnit = new QLabel(Dialog_coefficient);
        label_currentLimitThresholdUnit->setObjectName(QString::fromUtf8("label_currentLimitThresholdUnit"));
        label_currentLimitThresholdUnit->setFont(notBold);
        horizontalLayout->addWidget(label_currentLimitThresholdUnit);
        // Takes up the spare width and so pushes the buttons to the right edge; the second spacer
        // has a fixed width of 40 and just sets OK and Cancel apart from the file buttons.
        horizontalSpacer = new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum);
        horizontalLayout->addItem(horizontalSpacer);
        pushButtonSave = uiButton(Dialog_coefficient, "pushButtonSave");
        horizontalLayout->addWidget(pushButtonSave);
        pushButtonLoad = uiButton(Dialog_coefficient, "pushButtonLoad");
        horizontalLayout->addWidget(pushButtonLoad);
        pushButtonDefaultValues = uiButton(Dialog_coefficient, "pushButtonDefaultValues");
        horizontalLayout->addWidget(pushButtonDefaultValues);
        horizontalSpacer_2 = new QSpacerItem(40, 20, QSizePolicy::Fixed, QSizePolicy::Minimum);
        horizontalLayout->addItem(horizontalSpacer_2);
        pushButtonOk = uiButton(Dialog_coefficient, "pushButtonOk");
        horizontalLayout->addWidget(pushButtonOk);
        pushButtonCancel = uiButton(Dialog_coefficient, "pushButtonCancel");
        horizontalLayout->addWidget(pushButtonCancel);
        gridLayout->addLayout(horizontalLayout, 2, 0, 1, 1);

        horizontalLayout_2 = new QHBoxLayout();
        horizontalLayout_2->setObjectName(QString::fromUtf8("horizontalLayout_2"));
        label_actualRs = new QLabel(Dialog_coefficient);
        label_actualRs->setObjectName(QString::fromUtf8("label_actualRs"));
        label_actualRs->setFont(notBold);
        horizontalLayout_2->addWidget(label_actualRs);
        doubleSpinBox_actualRs = new QDoubleSpinBox(Dialog_coefficient);
        doubleSpinBox_actualRs->setObjectName(QString::fromUtf8("doubleSpinBox_actualRs"));
        doubleSpinBox_actualRs->setFont(notBold);
        // The value is reported when the entry is finished, not at each key. With tracking on,
        // typing 12.5 would announce 1 and 12 on the way, and each would be taken as a resistor
        // value.
        doubleSpinBox_actualRs->setKeyboardTracking(false);
        // Comes before the limits, because the box rounds its range and value to the decimals in
        // force. Three decimals also let the 0.001 step show.
        doubleSpinBox_actualRs->setDecimals(3);
        // Keeps the resistor above zero. It also lifts the box's initial 0 to 0.1, which is what
        // it reads until a value is set.
        doubleSpinBox_actualRs->setMinimum(0.1);
        doubleSpinBox_actualRs->setMaximum(200.0);
        doubleSpinBox_actualRs->setSingleStep(0.001);
        horizontalLayout_2->addWidget(doubleSpinBox_actualRs);
        label_actualRsUnit = new QLabel(Dialog_coefficient);
        label_actualRsUnit->setObjectName(QString::fromUtf8("label_actualRsUnit"));
        label_actualRsUnit->setTextFormat(Qt::RichText);
        horizontalLayout_2->addWidget(label_actualRsUnit);
        horizontalSpacer_3 = new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum);
        horizontalLayout_2->addItem(horizontalSpacer_3);
        gridLayout->addLayout(horizontalLayout_2, 3, 0, 1, 1);

        retranslateUi(Dialog_coefficient);
    }

    // Writes through the pointers that setupUi() fills, so it runs last there. A later call is
    // possible, but it refills the current-limit list and thereby loses the item chosen.
    void retranslateUi(QDialog *Dialog_coefficient)
    {
        Dialog_coefficient->setWindowTitle(uiText("Dialog_coefficient"));
        label_2->setText(uiText("Device Name"));

        // Indexed by column, so the order must be that of the editor's Column enum.
        static const char *const headers[ColumnCount] = {"Code", "Command", "MFR Command", "Real Min", "Real Max",
                                                          "Code Min", "Code Max", "b", "m", "R"};
        for (int c = 0; c < ColumnCount; ++c)
            tableCoefficient->horizontalHeaderItem(c)->setText(uiText(headers[c]));

        label_currentLimitThreshold->setText(uiText("Current Limit Threshold (CL)  "));
        // Without clearing, a second call would append the four items again. Clearing and
        // refilling moves the current index to -1 and then to 0, which is signalled to whatever is
        // connected by then.
        comboBox_currentLimitThreshold->clear();
        // The editor remembers and puts back the current-limit choice by item number, so the order
        // counts: item 0 is "25" and item 3 is "50 Pin Cfg. 50".
        comboBox_currentLimitThreshold->insertItems(
            0, QStringList() << uiText("25") << uiText("50") << uiText("25 Pin Cfg. 25") << uiText("50 Pin Cfg. 50"));
        label_currentLimitThresholdUnit->setText(uiText("mV"));

        pushButtonSave->setToolTip(uiTip("Click this button to save the displayed PMBus b, m and R coefficients to a file."));
        pushButtonSave->setText(uiText("Save To File"));
        pushButtonLoad->setToolTip(uiTip("Click this button to populate the Coefficient Editor table from a file."));
        pushButtonLoad->setText(uiText("Load From File"));
        pushButtonDefaultValues->setToolTip(
            uiTip("Click this button to populate the Coefficient Editor table with default values."));
        pushButtonDefaultValues->setText(uiText("Default Values"));
        pushButtonOk->setToolTip(
            uiTip("Click this button to exit the Coefficient Editor and to retain the present coefficients."));
        pushButtonOk->setText(uiText("OK"));
        pushButtonCancel->setToolTip(uiTip("Click this button to close the Coefficient Editor and discard all changes. "));
        pushButtonCancel->setText(uiText("Cancel"));

        label_actualRs->setText(uiText("Current Sense Resistor (Rs)   "));
        // Repeats the limits given to the box in setupUi(); change both together.
        doubleSpinBox_actualRs->setToolTip(uiText("Min: 0.1, Max: 200"));
        // The octal escapes \316\251 are the bytes CE A9, UTF-8 for the capital omega, so the unit
        // reads as milliohms whatever encoding the source file is saved in.
        label_actualRsUnit->setText(
            uiText("<html><head/><body><p><span style=\" font-size:8pt; font-weight:400;\">m\316\251</span></p></body></html>"));
    }

private:
    // The context string is part of the lookup key for translations. When none is found, the
    // English text itself is returned.
    static QString uiText(const char *text) { return QCoreApplication::translate("Dialog_coefficient", text, nullptr); }
    // The buttons' tool tips are one rich-text paragraph each.
    static QString uiTip(const char *text)
    {
        // The lookup key is the text with its tags, so a translation has to be entered for the
        // whole paragraph. The temporary byte array lives until the end of the full expression,
        // which keeps constData() valid during the call.
        return QCoreApplication::translate(
            "Dialog_coefficient",
            (QByteArray("<html><head/><body><p>") + text + "</p></body></html>").constData(), nullptr);
    }
    // The button is owned by parent but is in no layout yet; the caller adds it and sets its text.
    static QPushButton *uiButton(QDialog *parent, const char *name)
    {
        auto *button = new QPushButton(parent);
        button->setObjectName(QString::fromUtf8(name));
        // A click leaves the keyboard focus where it was, in the table or the resistor box, and
        // Tab passes the buttons by.
        button->setFocusPolicy(Qt::NoFocus);
        return button;
    }
};
