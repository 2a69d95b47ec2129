// Form of the two-point calibration wizard: the two measurement rows with their sampled codes,
// and the present / calculated / % change coefficient rows below them.
#pragma once

#include <QtCore/QCoreApplication>
#include <QtCore/QVariant>
#include <QtGui/QFont>
#include <QtWidgets/QAbstractSpinBox>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QDialog>
#include <QtWidgets/QDoubleSpinBox>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QSpacerItem>
#include <QtWidgets/QSpinBox>
#include <QtWidgets/QVBoxLayout>

#include "HexSpinBox.h"
#include "telemetryReadOut.h"

// Builds the wizard's widgets and layouts and leaves behaviour to the dialog class that inherits
// it: no signal is connected here and no coefficient is computed. setupUi creates the widgets from
// top to bottom through the private make helpers, which fix ranges, marks and key handling in one
// place, and ends with retranslateUi, which sets the captions. The public pointers are the shared
// state: the dialog reads and writes the boxes through them, so setupUi must have run before any
// of them is used. Several boxes reserve their minimum as an empty mark, so code that reads them
// has to test for that value first.
class Ui_CoefficientCalculator
{
public:
    // The pointers are uninitialised until setupUi assigns them. The widgets belong to their Qt
    // parents and the layouts and the spacer to the layout or widget that takes them, so the class
    // needs no destructor and nothing here may be deleted by hand without also clearing its
    // pointer.
    QVBoxLayout *vboxLayout;
    QHBoxLayout *hboxLayout;
    QLabel *label_commandInfo;
    QCheckBox *checkBox_editable;
    QGroupBox *groupBox_calibration;
    QGridLayout *gridLayout_input;
    QLabel *label_measuredValue;
    QLabel *label_avgSampleCodes;
    QLabel *label_sampleNum1;
    QLabel *label_sampleNum2;
    QDoubleSpinBox *doubleSpinBox_measuredValue1;
    QPushButton *pushButton_collectSamples1;
    HexSpinBox *hexSpinBox_avgSampleCode1;
    QDoubleSpinBox *doubleSpinBox_measuredValue2;
    QPushButton *pushButton_collectSamples2;
    HexSpinBox *hexSpinBox_avgSampleCode2;
    QLabel *label_numSamples;
    QPushButton *pushButton_Help;
    QSpinBox *spinBox_numSamples;
    QPushButton *pushButton_Calculate;
    QSpacerItem *spacerItem;
    QGroupBox *groupBox_coefficients;
    QGridLayout *gridLayout_calculator;
    QLabel *label_b;
    QLabel *label_m;
    QLabel *label_R;
    QLabel *label_lsb;
    QLabel *label_offset;
    QLabel *label_current;
    QLabel *label_calculated;
    QLabel *label_percentChange;
    // The present row has five boxes, as has the calculated row below it, in the order b, m, R,
    // LSB, offset.
    QSpinBox *spinBox_bPresent;
    QSpinBox *spinBox_mPresent;
    QSpinBox *spinBox_RPresent;
    QDoubleSpinBox *doubleSpinBox_lsbPresent;
    QDoubleSpinBox *doubleSpinBox_offsetPresent;
    QSpinBox *spinBox_bCalculated;
    QSpinBox *spinBox_mCalculated;
    QSpinBox *spinBox_RCalculated;
    QDoubleSpinBox *doubleSpinBox_lsbCalculated;
    QDoubleSpinBox *doubleSpinBox_offsetCalculated;
    // The change row compares LSB and offset alone; b, m and R have no change box, since the same
    // line can be written with different m, b and R.
    QDoubleSpinBox *doubleSpinBox_lsbChange;
    QDoubleSpinBox *doubleSpinBox_offsetChange;
    QGridLayout *gridLayout_Applybuttons;
    QPushButton *pushButton_OK;
    QPushButton *pushButton_Apply;
    QPushButton *pushButton_Cancel;
    QPushButton *pushButton_ApplyAssociated;

    // Call it once per dialog, before any other use of the members: Qt does not let a second
    // top-level layout replace the first, and a second run would overwrite the pointers while the
    // first widgets still exist.
    void setupUi(QDialog *CoefficientCalculator)
    {
        // A name the caller has already given the dialog is kept.
        if (CoefficientCalculator->objectName().isEmpty())
            CoefficientCalculator->setObjectName(QString::fromUtf8("CoefficientCalculator"));
        CoefficientCalculator->setMinimumSize(QSize(300, 420));
        QFont font;
        font.setPointSize(8);
        // Child widgets without a font of their own inherit this one, so the point size is set in
        // one place.
        CoefficientCalculator->setFont(font);

        // Passing the dialog makes this its top-level layout. The nested row layouts are made
        // without a parent and are adopted when addLayout takes them.
        vboxLayout = new QVBoxLayout(CoefficientCalculator);
        vboxLayout->setObjectName(QString::fromUtf8("vboxLayout"));

        hboxLayout = new QHBoxLayout();
        hboxLayout->setObjectName(QString::fromUtf8("hboxLayout"));
        // Gets no caption in retranslateUi, so text put here at run time survives a repeated
        // translation.
        label_commandInfo = new QLabel(CoefficientCalculator);
        label_commandInfo->setObjectName(QString::fromUtf8("label_commandInfo"));
        hboxLayout->addWidget(label_commandInfo);
        checkBox_editable = new QCheckBox(CoefficientCalculator);
        checkBox_editable->setObjectName(QString::fromUtf8("checkBox_editable"));
        // User entries start switched off. The editor clears the box again whenever it opens the
        // wizard from hidden, but leaves it alone when the wizard is already visible.
        checkBox_editable->setChecked(false);
        hboxLayout->addWidget(checkBox_editable);
        vboxLayout->addLayout(hboxLayout);

        // Calibration: two measurement rows, then the sample size and the actions.
        groupBox_calibration = new QGroupBox(CoefficientCalculator);
        groupBox_calibration->setObjectName(QString::fromUtf8("groupBox_calibration"));
        groupBox_calibration->setMinimumSize(QSize(160, 150));
        // Column 0 numbers the points, 1 holds the measured value, 2 the sample button and 3 the
        // code. Row 0 has the headings, rows 1 and 2 the points, row 3 the sample size caption and
        // row 4 Help, the sample size and Calculate.
        gridLayout_input = new QGridLayout(groupBox_calibration);
        gridLayout_input->setObjectName(QString::fromUtf8("gridLayout_input"));

        label_measuredValue = makeLabel(groupBox_calibration, "label_measuredValue");
        label_measuredValue->setWordWrap(true);
        gridLayout_input->addWidget(label_measuredValue, 0, 1, 1, 1);
        label_avgSampleCodes = makeLabel(groupBox_calibration, "label_avgSampleCodes");
        label_avgSampleCodes->setWordWrap(true);
        gridLayout_input->addWidget(label_avgSampleCodes, 0, 3, 1, 1);
        label_sampleNum1 = makeLabel(groupBox_calibration, "label_sampleNum1");
        // The narrow maximum keeps the number column from taking width away from the entry boxes.
        label_sampleNum1->setMaximumSize(QSize(20, 100));
        gridLayout_input->addWidget(label_sampleNum1, 1, 0, 1, 1);
        label_sampleNum2 = makeLabel(groupBox_calibration, "label_sampleNum2");
        label_sampleNum2->setMaximumSize(QSize(20, 100));
        gridLayout_input->addWidget(label_sampleNum2, 2, 0, 1, 1);

        // Qt's default tab order follows the order in which widgets are created, so each point is
        // built as value, button, code. Moving a creation line changes where the Tab key goes,
        // even if the grid position stays the same.
        doubleSpinBox_measuredValue1 = makeMeasuredValue(groupBox_calibration, "doubleSpinBox_measuredValue1");
        gridLayout_input->addWidget(doubleSpinBox_measuredValue1, 1, 1, 1, 1);
        pushButton_collectSamples1 = makeButton(groupBox_calibration, "pushButton_collectSamples1");
        gridLayout_input->addWidget(pushButton_collectSamples1, 1, 2, 1, 1);
        hexSpinBox_avgSampleCode1 = makeCodeBox(groupBox_calibration, "hexSpinBox_avgSampleCode1");
        gridLayout_input->addWidget(hexSpinBox_avgSampleCode1, 1, 3, 1, 1);

        doubleSpinBox_measuredValue2 = makeMeasuredValue(groupBox_calibration, "doubleSpinBox_measuredValue2");
        gridLayout_input->addWidget(doubleSpinBox_measuredValue2, 2, 1, 1, 1);
        pushButton_collectSamples2 = makeButton(groupBox_calibration, "pushButton_collectSamples2");
        gridLayout_input->addWidget(pushButton_collectSamples2, 2, 2, 1, 1);
        hexSpinBox_avgSampleCode2 = makeCodeBox(groupBox_calibration, "hexSpinBox_avgSampleCode2");
        gridLayout_input->addWidget(hexSpinBox_avgSampleCode2, 2, 3, 1, 1);

        label_numSamples = makeLabel(groupBox_calibration, "label_numSamples");
        label_numSamples->setAlignment(Qt::AlignCenter);
        gridLayout_input->addWidget(label_numSamples, 3, 2, 1, 1);
        pushButton_Help = makeButton(groupBox_calibration, "pushButton_Help");
        gridLayout_input->addWidget(pushButton_Help, 4, 1, 1, 1);
        spinBox_numSamples = new QSpinBox(groupBox_calibration);
        spinBox_numSamples->setObjectName(QString::fromUtf8("spinBox_numSamples"));
        // The minimum of 1 keeps an average over this count from dividing by zero; the maximum
        // bounds how many reads one press can ask for.
        spinBox_numSamples->setRange(1, 500);
        spinBox_numSamples->setValue(10);
        gridLayout_input->addWidget(spinBox_numSamples, 4, 2, 1, 1);
        pushButton_Calculate = makeButton(groupBox_calibration, "pushButton_Calculate");
        gridLayout_input->addWidget(pushButton_Calculate, 4, 3, 1, 1);
        vboxLayout->addWidget(groupBox_calibration);

        // The expanding vertical policy lets this gap take up spare height when the dialog is
        // enlarged. A spacer is no widget and has no parent; the layout owns it once it is added.
        spacerItem = new QSpacerItem(1, 15, QSizePolicy::Minimum, QSizePolicy::Expanding);
        vboxLayout->addItem(spacerItem);

        // Coefficients: present, calculated and % change rows.
        groupBox_coefficients = new QGroupBox(CoefficientCalculator);
        groupBox_coefficients->setObjectName(QString::fromUtf8("groupBox_coefficients"));
        // Column 0 names the row; columns 1 to 5 are b, m, R, LSB and offset. Note that b stands
        // before m, unlike the m, b, R order of the dialog's function arguments.
        gridLayout_calculator = new QGridLayout(groupBox_coefficients);
        gridLayout_calculator->setObjectName(QString::fromUtf8("gridLayout_calculator"));

        label_b = makeLabel(groupBox_coefficients, "label_b");
        gridLayout_calculator->addWidget(label_b, 0, 1, 1, 1);
        label_m = makeLabel(groupBox_coefficients, "label_m");
        gridLayout_calculator->addWidget(label_m, 0, 2, 1, 1);
        label_R = makeLabel(groupBox_coefficients, "label_R");
        gridLayout_calculator->addWidget(label_R, 0, 3, 1, 1);
        label_lsb = makeLabel(groupBox_coefficients, "label_lsb");
        gridLayout_calculator->addWidget(label_lsb, 0, 4, 1, 1);
        label_offset = makeLabel(groupBox_coefficients, "label_offset");
        gridLayout_calculator->addWidget(label_offset, 0, 5, 1, 1);
        label_current = makeLabel(groupBox_coefficients, "label_current");
        gridLayout_calculator->addWidget(label_current, 1, 0, 1, 1);
        label_calculated = makeLabel(groupBox_coefficients, "label_calculated");
        gridLayout_calculator->addWidget(label_calculated, 2, 0, 1, 1);
        label_percentChange = makeLabel(groupBox_coefficients, "label_percentChange");
        gridLayout_calculator->addWidget(label_percentChange, 3, 0, 1, 1);

        // The bounds are the full signed 16-bit range and no value is reserved: -32768 is shown as
        // a number here, whereas the calculated row needs one extra value for its mark.
        spinBox_bPresent = makeIntBox(groupBox_coefficients, "spinBox_bPresent", -32768, 32767);
        makeReadOnly(spinBox_bPresent);
        gridLayout_calculator->addWidget(spinBox_bPresent, 1, 1, 1, 1);
        spinBox_mPresent = makeIntBox(groupBox_coefficients, "spinBox_mPresent", -32768, 32767);
        makeReadOnly(spinBox_mPresent);
        gridLayout_calculator->addWidget(spinBox_mPresent, 1, 2, 1, 1);
        // R is held as a signed 8-bit number, hence the narrower range.
        spinBox_RPresent = makeIntBox(groupBox_coefficients, "spinBox_RPresent", -128, 127);
        makeReadOnly(spinBox_RPresent);
        gridLayout_calculator->addWidget(spinBox_RPresent, 1, 3, 1, 1);
        // The minimum, -1, is shown as dashes, and a lower value is clamped to it: -2 also ends up
        // as dashes. Values are rounded to four decimals, so an LSB of 0.00004 is stored and read
        // back as 0.0000; take precise figures from m, b and R instead.
        doubleSpinBox_lsbPresent = makeReadOut(groupBox_coefficients, "doubleSpinBox_lsbPresent", 4, -1, 99999);
        gridLayout_calculator->addWidget(doubleSpinBox_lsbPresent, 1, 4, 1, 1);
        // -100000 is the empty mark here, so offsets down to -99999.999 can still be shown as
        // numbers.
        doubleSpinBox_offsetPresent =
            makeReadOut(groupBox_coefficients, "doubleSpinBox_offsetPresent", 3, -100000, 99999);
        gridLayout_calculator->addWidget(doubleSpinBox_offsetPresent, 1, 5, 1, 1);

        // One below the 16-bit and 8-bit ranges: the boxes' minimum is their "not calculated" mark.
        spinBox_bCalculated = makeIntBox(groupBox_coefficients, "spinBox_bCalculated", -32769, 32767);
        spinBox_bCalculated->setMinimumSize(QSize(65, 15));
        // Qt shows this text while the value equals the minimum. A new box holds 0, which setRange
        // keeps because it lies inside the range, so the dashes appear once the value is set to
        // -32769. These three boxes are not made read-only here, unlike the present row; whether
        // the user may type in them is decided by the dialog.
        spinBox_bCalculated->setSpecialValueText(QString::fromUtf8("-----"));
        gridLayout_calculator->addWidget(spinBox_bCalculated, 2, 1, 1, 1);
        spinBox_mCalculated = makeIntBox(groupBox_coefficients, "spinBox_mCalculated", -32769, 32767);
        spinBox_mCalculated->setMinimumSize(QSize(65, 15));
        spinBox_mCalculated->setSpecialValueText(QString::fromUtf8("-----"));
        gridLayout_calculator->addWidget(spinBox_mCalculated, 2, 2, 1, 1);
        spinBox_RCalculated = makeIntBox(groupBox_coefficients, "spinBox_RCalculated", -129, 127);
        spinBox_RCalculated->setMinimumSize(QSize(55, 15));
        spinBox_RCalculated->setSpecialValueText(QString::fromUtf8("-----"));
        gridLayout_calculator->addWidget(spinBox_RCalculated, 2, 3, 1, 1);
        // Same decimals and limits as the present row, so that the two rows round and clamp alike
        // and can be compared.
        doubleSpinBox_lsbCalculated =
            makeReadOut(groupBox_coefficients, "doubleSpinBox_lsbCalculated", 4, -1, 99999);
        gridLayout_calculator->addWidget(doubleSpinBox_lsbCalculated, 2, 4, 1, 1);
        doubleSpinBox_offsetCalculated =
            makeReadOut(groupBox_coefficients, "doubleSpinBox_offsetCalculated", 3, -100000, 99999);
        gridLayout_calculator->addWidget(doubleSpinBox_offsetCalculated, 2, 5, 1, 1);
        // The mark, -100001, lies one below the lowest percentage shown, so -100000 remains a real
        // result. Larger changes are clamped: 250000 % appears as 100000.
        doubleSpinBox_lsbChange = makeReadOut(groupBox_coefficients, "doubleSpinBox_lsbChange", 3, -100001, 100000);
        gridLayout_calculator->addWidget(doubleSpinBox_lsbChange, 3, 4, 1, 1);
        doubleSpinBox_offsetChange =
            makeReadOut(groupBox_coefficients, "doubleSpinBox_offsetChange", 3, -100001, 100000);
        gridLayout_calculator->addWidget(doubleSpinBox_offsetChange, 3, 5, 1, 1);
        vboxLayout->addWidget(groupBox_coefficients);

        gridLayout_Applybuttons = new QGridLayout();
        gridLayout_Applybuttons->setObjectName(QString::fromUtf8("gridLayout_Applybuttons"));
        pushButton_OK = makeButton(CoefficientCalculator, "pushButton_OK");
        gridLayout_Applybuttons->addWidget(pushButton_OK, 0, 0, 1, 1);
        pushButton_Apply = makeButton(CoefficientCalculator, "pushButton_Apply");
        gridLayout_Applybuttons->addWidget(pushButton_Apply, 0, 1, 1, 1);
        pushButton_Cancel = makeButton(CoefficientCalculator, "pushButton_Cancel");
        gridLayout_Applybuttons->addWidget(pushButton_Cancel, 0, 2, 1, 1);
        pushButton_ApplyAssociated = makeButton(CoefficientCalculator, "pushButton_ApplyAssociated");
        // Spans two columns, so it sits beneath OK and Apply.
        gridLayout_Applybuttons->addWidget(pushButton_ApplyAssociated, 1, 0, 1, 2);
        vboxLayout->addLayout(gridLayout_Applybuttons);

        // Must come last: it dereferences the captioned widgets, which have to exist by now.
        retranslateUi(CoefficientCalculator);
    }

    // Touches captions and the window title but no values, so it can be run again after a language
    // change without losing measurements or results. The dashes are not translated here; they are
    // set once, when the boxes are built.
    void retranslateUi(QDialog *CoefficientCalculator)
    {
        CoefficientCalculator->setWindowTitle(translate("PMBus Coefficient Calculator"));
        checkBox_editable->setText(translate("Allow User Entries"));
        groupBox_calibration->setTitle(translate("Calibration"));
        label_measuredValue->setText(translate("Measured Value"));
        label_avgSampleCodes->setText(translate("Average Sample Codes"));
        label_sampleNum1->setText(translate("1"));
        label_sampleNum2->setText(translate("2"));
        pushButton_collectSamples1->setText(translate("Collect Samples"));
        pushButton_collectSamples2->setText(translate("Collect Samples"));
        label_numSamples->setText(translate("Sample Size"));
        pushButton_Help->setText(translate("Help"));
        pushButton_Calculate->setText(translate("Calculate"));
        groupBox_coefficients->setTitle(translate("Coefficients"));
        label_b->setText(translate("b"));
        label_m->setText(translate("m"));
        label_R->setText(translate("R"));
        label_lsb->setText(translate("LSB"));
        label_offset->setText(translate("Offset"));
        label_current->setText(translate("Present"));
        label_calculated->setText(translate("Calculated"));
        label_percentChange->setText(translate("% Change"));
        pushButton_OK->setText(translate("OK"));
        pushButton_Apply->setText(translate("Apply"));
        pushButton_Cancel->setText(translate("Cancel"));
        pushButton_ApplyAssociated->setText(translate("Apply to Associated Commands"));
    }

private:
    // The context string is the key under which a translation catalogue lists these texts. If the
    // context or a source text changes without the catalogue, Qt finds no entry and returns the
    // English source text.
    static QString translate(const char *text)
    {
        return QCoreApplication::translate("CoefficientCalculator", text, nullptr);
    }

    // Leaves the label blank; its caption comes from retranslateUi, so a label added here needs a
    // line there too.
    static QLabel *makeLabel(QWidget *parent, const char *name)
    {
        QLabel *label = new QLabel(parent);
        label->setObjectName(QString::fromUtf8(name));
        return label;
    }

    // No button of the wizard is pressed by Return. In a dialog every push button is an
    // auto-default one, and the first in the focus chain (row 1's Collect Samples) becomes the
    // default when the dialog shows: Return that ends a number typed into a measured value box
    // would sample row 1 anew, under the conditions set up for row 2, and keep its old measured
    // value beside the new code. Return takes the number only; a button is clicked or pressed
    // with the space bar.
    static QPushButton *makeButton(QWidget *parent, const char *name)
    {
        QPushButton *button = new QPushButton(parent);
        button->setObjectName(QString::fromUtf8(name));
        button->setAutoDefault(false);
        button->setDefault(false);
        return button;
    }

    // The range is also a clamp: Qt silently moves a value set outside it to the nearest bound, so
    // the caller must pass bounds that cover what the box has to show, plus one spare value if it
    // needs a mark.
    static QSpinBox *makeIntBox(QWidget *parent, const char *name, int minimum, int maximum)
    {
        QSpinBox *box = new QSpinBox(parent);
        box->setObjectName(QString::fromUtf8(name));
        box->setRange(minimum, maximum);
        return box;
    }

    // Blocks typing and stepping by the user, while setValue from code still works and the text
    // can still be selected and copied, which a disabled box would not allow. It takes the common
    // base class so that integer and real boxes can share it.
    static void makeReadOnly(QAbstractSpinBox *box)
    {
        box->setReadOnly(true);
        box->setButtonSymbols(QAbstractSpinBox::NoButtons);
        box->setKeyboardTracking(false);
    }

    // The given minimum doubles as the empty mark, so choose one that no real result can take. The
    // box starts at 0 when 0 is in range, not at the mark.
    static QDoubleSpinBox *makeReadOut(QWidget *parent, const char *name, int decimals, double minimum,
                                       double maximum)
    {
        QDoubleSpinBox *box = new QDoubleSpinBox(parent);
        box->setObjectName(QString::fromUtf8(name));
        // Set before the range, because Qt rounds the bounds to the number of decimals in force at
        // that moment.
        box->setDecimals(decimals);
        box->setRange(minimum, maximum);
        box->setSpecialValueText(QString::fromUtf8("-----"));
        makeReadOnly(box);
        return box;
    }

    // Unlike a read-out, this box accepts typing. Its minimum, -100000, stands for no measurement,
    // and entries are rounded to four decimals: 1.23456 becomes 1.2346, which is the number a fit
    // gets to see.
    static QDoubleSpinBox *makeMeasuredValue(QWidget *parent, const char *name)
    {
        QDoubleSpinBox *box = new QDoubleSpinBox(parent);
        box->setObjectName(QString::fromUtf8(name));
        box->setDecimals(4);
        box->setRange(-100000, 99999);
        box->setSpecialValueText(QString::fromUtf8("-----"));
        return box;
    }

    // The box holds an unsigned 16-bit pattern, so a signed code has to be converted on the way in
    // and out: -2 sits here as 0xFFFE, or 65534.
    static HexSpinBox *makeCodeBox(QWidget *parent, const char *name)
    {
        HexSpinBox *box = new HexSpinBox(parent);
        box->setObjectName(QString::fromUtf8(name));
        box->setAlignment(Qt::AlignRight | Qt::AlignTrailing | Qt::AlignVCenter);
        box->setRange(0, 0xFFFF);
        // A code of 0 is one a register can hold: until samples are collected (or the user
        // enters a code) the box shows none, and no calculation takes it for a sample.
        telemetryReadOut::startUnreadBelow(box);
        return box;
    }
};
