// The hot-swap pages' coefficient store: DIRECT coefficient records from the design values,
// and the coefficient editor's command groups.
//
// These chips do not tell us their coefficients: a code becomes a real value through the
// board's sense resistor, the current-limit setting and the divider in front of the AUX pin.
// updateCoeffStore turns the present design values into one range per command, the bus
// library fits m, b and R to each, and the editor's table is rebuilt from the library (its
// updated() signal then lets the dock's limit boxes follow the new scales). A record the user
// calibrated or edited stays unless its own design values changed (a new sense resistor
// changes only the current and power records).

#include "QP7140StackedWidget.h"
#include "QP7140IStackedWidget.h"
#include "QP7240StackedWidget.h"
#include "QP7250StackedWidget.h"

#include "CoeffRecordSnapshot.h"
#include "CoeffStoreRecords.h"
#include "Dialog_coefficient.h"
#include "DockWidgetDeviceConfig.h"
#include "firstGenPageSetup.h"
#include "hotSwapChipTexts.h"

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QVector>
#include <QtGlobal>

#include <cmath>
#include <vector>

namespace {

// Real value of code 0 and of one code step for each quantity of a chip. The entries scaled
// by the sense factor s (current, power) or the divider factor k (AUX) hold the factor-free
// constants; everything else is fixed by the chip.
struct ChipScaleConstants
{
    double senseVolts;        // A in s = A / (Rs / 1000)
    double iinOffset[2];      // x s; lower, upper current-limit setting
    double iinLsb[2];         // x s
    double pinOffsetSteps[2]; // power offset in power steps
    double vinOffset;
    double vinLsb;
    double auxOffset;         // x k
    double auxLsb;            // x k
};

// The power step of a setting is 4096 x (VIN step) x (current step of that setting).
const ChipScaleConstants qp7140Scales = {
    0.001, {0.38064, 0.452445}, {0.00732, 0.014595}, {33, 19}, 0.081558, 0.004531, 0.000846, 0.000282,
};
const ChipScaleConstants qp7240Scales = {
    0.003, {0.0372, 0.0370002}, {0.0031, 0.0061667}, {6, 8}, 0.3924, 0.0218, 0.0, 0.000725,
};
const ChipScaleConstants qp7250Scales = {
    0.003, {-0.062, -0.09776}, {0.0031, 0.00611}, {-10, -8}, 0.109, 0.0218, 0.0, 0.0007242,
};

using firstGenPageSetup::CoeffRowWriter;

// QP7140I also reads input current and power, and the input energy, by the standard commands.
const std::vector<CoeffRowWriter> &qp7140iRows()
{
    static const std::vector<CoeffRowWriter> rows = {
        setCoeffInfo_VOUT_UV_WARN_LIMIT, setCoeffInfo_OT_FAULT_LIMIT,       setCoeffInfo_OT_WARN_LIMIT,
        setCoeffInfo_VIN_OV_WARN_LIMIT,  setCoeffInfo_VIN_UV_WARN_LIMIT,    setCoeffInfo_IIN_OC_WARN_LIMIT,
        setCoeffInfo_READ_EIN,           setCoeffInfo_MFR_IIN_OC_WARN_LIMIT, setCoeffInfo_READ_VIN,
        setCoeffInfo_READ_IIN,           setCoeffInfo_MFR_READ_IIN,         setCoeffInfo_READ_VOUT,
        setCoeffInfo_READ_TEMPERATURE_1, setCoeffInfo_READ_PIN,             setCoeffInfo_MFR_READ_PIN,
        setCoeffInfo_MFR_PIN_OP_WARN_LIMIT, setCoeffInfo_READ_AUX,          setCoeffInfo_READ_PIN_PEAK,
        setCoeffInfo_READ_AVG_VIN,       setCoeffInfo_READ_AVG_VOUT,        setCoeffInfo_READ_AVG_IIN,
        setCoeffInfo_READ_AVG_PIN,
    };
    return rows;
}

// texts: the chip's table, which says which current-limit texts name the lower setting.
template <class P>
void storeCoefficients(P *page, const ChipScaleConstants &chip, const hotSwapChipTexts::Table &texts,
                       const std::vector<CoeffRowWriter> &rows)
{
    const double rs = page->doubleSpinBox_actualRs->value();
    // The box keeps Rs at 0.1 mOhm or more; anything else would give no scale at all, and
    // the records already stored are better than infinite ones.
    if (!(rs > 0.0) || !std::isfinite(rs))
        return;

    // The setting the chip holds, as the page's record has it. Only where there is none (the
    // design tool's page, a setting not read) the dock's choice goes, by its text, not its index:
    // the plain and the pin-configured item of one setting scale alike.
    const firstGenDeviceSetup::Scale held = page->heldCurrentScale();
    const QString text = page->deviceConfigDock->comboBox_currentLimitThreshold_deviceConfig->currentText();
    const bool lower = held != firstGenDeviceSetup::Scale::Unknown
                           ? held == firstGenDeviceSetup::Scale::Lower
                           : hotSwapChipTexts::namesLowerSetting(texts, page->itemTexts, text);
    const std::vector<double> selectedTable = lower ? page->lowRangeCurrentLimits : page->highRangeCurrentLimits;

    // Divider factor of the AUX input; without R6 there is no divider.
    double k = 1.0;
    const double r6 = page->doubleSpinBox_r6->value();
    if (r6 != 0.0)
        k = page->doubleSpinBox_r5->value() / page->doubleSpinBox_r6->value() + 1.0;

    // Current in amperes that drops A volts across Rs.
    const double s = chip.senseVolts / (rs / 1000.0);

    CodeScale scales[CodeScale_Count];
    for (int setting = 0; setting < 2; ++setting) {
        const double pinLsb = 4096 * chip.vinLsb * chip.iinLsb[setting] * s;
        scales[CodeScale_IIN_TableA + setting] = {chip.iinOffset[setting] * s, chip.iinLsb[setting] * s, true};
        scales[CodeScale_PIN_TableA + setting] = {chip.pinOffsetSteps[setting] * pinLsb, pinLsb, true};
    }
    scales[CodeScale_VIN] = {chip.vinOffset, chip.vinLsb, true};
    scales[CodeScale_VOUT] = {chip.vinOffset, chip.vinLsb, true};
    scales[CodeScale_AUX] = {chip.auxOffset * k, chip.auxLsb * k, true};
    scales[CodeScale_TEMPERATURE] = {0.0, 0.0625, true};

    CoeffRangeSet ranges;
    setCoeffRanges(ranges, scales, selectedTable, page->lowRangeCurrentLimits, page->highRangeCurrentLimits);

    CoeffRecordSnapshot before;
    before.take(page->deviceHandle);
    for (CoeffRowWriter writeRow : rows)
        writeRow(ranges, nullptr, page->deviceHandle);
    // A calibration stays unless its own design values changed.
    page->coeffDesignRecords.settle(page->deviceHandle, before);

    if (page->coefficientEditor)
        page->coefficientEditor->getCoeffInfoFromHWtoGUI();
}

// Groups of commands that share one set of coefficients, and the commands whose raw code
// the editor's calculator may sample from the device.
struct CommandGroups
{
    QList<QVector<quint8>> groups;
    QVector<quint8> telemetry;
};

const CommandGroups &qp7140Groups()
{
    static const CommandGroups g = {
        {{0x4F, 0x51, 0x8D}, {0x57, 0x58, 0x88, 0xDC}, {0x43, 0x8B, 0xDD}, {0xD1, 0xD3, 0xDE},
         {0xD2, 0xD4, 0xD5, 0xDF}},
        {0x88, 0x8B, 0x8D, 0xD0, 0xD1, 0xD2, 0xD5, 0xDC, 0xDD, 0xDE, 0xDF},
    };
    return g;
}

const CommandGroups &qp7140iGroups()
{
    static const CommandGroups g = {
        {{0x4F, 0x51, 0x8D}, {0x57, 0x58, 0x88, 0xDC}, {0x89, 0xD1, 0xD3, 0xDE},
         {0x86, 0x97, 0xD2, 0xD4, 0xD5, 0xDF}, {0x43, 0x8B, 0xDD}},
        {0x88, 0x89, 0x8B, 0x8D, 0x97, 0xD0, 0xD1, 0xD2, 0xD5, 0xDC, 0xDD, 0xDE, 0xDF},
    };
    return g;
}

const CommandGroups &qp7240Groups()
{
    static const CommandGroups g = {
        {{0x4F, 0x51, 0x8D}, {0x57, 0x58, 0x88, 0xDC}, {0xD1, 0xD3, 0xDE}, {0xD2, 0xD4, 0xD5, 0xDF},
         {0x43, 0x8B, 0xDD}},
        {0x88, 0x8B, 0x8D, 0xD0, 0xD1, 0xD2, 0xD5, 0xDC, 0xDD, 0xDE, 0xDF},
    };
    return g;
}

// QP7250 samples READ_IIN where QP7240 samples READ_VOUT.
const CommandGroups &qp7250Groups()
{
    static const CommandGroups g = {
        qp7240Groups().groups,
        {0x88, 0x89, 0x8D, 0xD0, 0xD1, 0xD2, 0xD5, 0xDC, 0xDD, 0xDE, 0xDF},
    };
    return g;
}

void handOverGroups(Dialog_coefficient *editor, const CommandGroups &groups)
{
    if (!editor)
        return;
    for (const QVector<quint8> &group : groups.groups)
        editor->addAssociatedCommands(group);
    editor->setTelemetryCommands(groups.telemetry);
}

} // namespace

// ---- QP7140StackedWidget -------------------------------------------------------------------

void QP7140StackedWidget::updateCoeffStore()
{
    storeCoefficients(this, qp7140Scales, hotSwapChipTexts::qp7140, firstGenPageSetup::standardCoeffRows());
}

void QP7140StackedWidget::setupCoefficientCommandGroups()
{
    handOverGroups(coefficientEditor, qp7140Groups());
}

// ---- QP7140IStackedWidget ------------------------------------------------------------------

void QP7140IStackedWidget::updateCoeffStore()
{
    storeCoefficients(this, qp7140Scales, hotSwapChipTexts::qp7140, qp7140iRows());
}

void QP7140IStackedWidget::setupCoefficientCommandGroups()
{
    handOverGroups(coefficientEditor, qp7140iGroups());
}

// ---- QP7240StackedWidget -------------------------------------------------------------------

void QP7240StackedWidget::updateCoeffStore()
{
    storeCoefficients(this, qp7240Scales, hotSwapChipTexts::qp7240, firstGenPageSetup::standardCoeffRows());
}

void QP7240StackedWidget::setupCoefficientCommandGroups()
{
    handOverGroups(coefficientEditor, qp7240Groups());
}

// ---- QP7250StackedWidget -------------------------------------------------------------------

void QP7250StackedWidget::updateCoeffStore()
{
    storeCoefficients(this, qp7250Scales, hotSwapChipTexts::qp7240, firstGenPageSetup::standardCoeffRows());
}

void QP7250StackedWidget::setupCoefficientCommandGroups()
{
    handOverGroups(coefficientEditor, qp7250Groups());
}
