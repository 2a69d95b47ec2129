// The system monitor pages (QP7310StackedWidget, QP7320StackedWidget): the coefficient store and
// the coefficient editor's command groups.
//
// The monitors do not tell us their coefficients: a code becomes a real value through the
// board's sense resistor, the current-limit setting and (QP7310) the divider in front of the
// VAUX pin. updateCoeffStore turns the present design values into one range per command, the
// bus library fits m, b and R to each, and the editor's table is rebuilt from the library; its
// updated() signal then lets loadCoeffInfo bring the dock's limit boxes onto the new scales. A
// record the user calibrated or edited stays unless its own design values changed.
#include "QP7310StackedWidget.h"
#include "QP7320StackedWidget.h"

#include "CoeffRecordSnapshot.h"
#include "CoeffStoreRecords.h"
#include "Dialog_coefficient.h"
#include "DockWidgetDeviceConfig.h"
#include "firstGenPageSetup.h"
#include "monitorChip.h"

#include <PMBusLib.h>

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QVector>

#include <cmath>
#include <cstdio>
#include <iostream>
#include <utility>
#include <vector>

namespace {

// ---- coefficient store ---------------------------------------------------------------------

// Scales a CodeScale entry: offset and lsb of code -> real, as the chip's data sheet gives them
// at a 1 mOhm sense resistor (current, power) or without a divider (VAUX).
struct Line
{
    double offset;
    double lsb;
};

// Where the two chips differ in their coefficient store.
struct MonitorScaleChip
{
    Line current[2];     // x s; first, second current-limit setting
    Line power[2];       // x s
    Line inputVoltage;
    Line outputVoltage;
    Line auxVoltage;     // x k
    Line temperature;    // real = lsb x code - offset
    int lowerTextA;      // itemTexts indexes naming the first current-limit setting
    int lowerTextB;
    bool printsAttenuator;
};

const MonitorScaleChip qp7310Scales = {
    {{0.13285584, 0.007248}, {0.07984116, 0.014868}},
    {{0.5286311579712779, 0.18178512997636792}, {0.21002901569823673, 0.3719961312402351}},
    {-0.08241286205203731, 0.006136475208640157},
    {-0.079768, 0.006136},
    {7.318501170960187e-05, 1.829625292740047e-05},
    {-9.177215189873419, 0.06329113924050633},
    0,
    1,
    true,
};

const MonitorScaleChip qp7320Scales = {
    {{-0.2850183516850184, 0.0066733400066733405}, {-0.26087538482130906, 0.013385089010841924}},
    {{-13.242647678033627, 0.5926713067505204}, {-11.675939681425595, 1.1887537855249029}},
    {0.12272333044232438, 0.02168256721595837},
    {-0.038853917950944214, 0.021706099413935316},
    {-0.010270460133473831, 0.0007024938531787847},
    {0.0, 0.0625},
    0,
    2,
    false,
};

using firstGenPageSetup::CoeffRowWriter;

// A record the library has no named writer for: stored straight from the aux range.
void storeAuxRecord(const CoeffRangeSet &ranges, PMBusDeviceHandle handle, uint8_t command, const char *name)
{
    // As the named writers: a page without an open slot stores nothing.
    if (handle < 0)
        return;
    const float realMin = std::isfinite(ranges.auxMin) ? float(ranges.auxMin) : NAN;
    const float realMax = std::isfinite(ranges.auxMax) ? float(ranges.auxMax) : NAN;
    PMBusSetCoeffInfo(nullptr, handle, command, realMin, realMax, int16_t(ranges.unsignedCodeMin),
                      int16_t(ranges.unsignedCodeMax), name);
}

void storeQP7310Records(const CoeffRangeSet &ranges, PMBusDeviceHandle handle)
{
    static const CoeffRowWriter first[] = {
        setCoeffInfo_OT_FAULT_LIMIT,    setCoeffInfo_OT_WARN_LIMIT,     setCoeffInfo_VIN_OV_WARN_LIMIT,
        setCoeffInfo_VIN_UV_WARN_LIMIT, setCoeffInfo_MFR_IIN_OC_WARN_LIMIT, setCoeffInfo_READ_VIN,
        setCoeffInfo_MFR_READ_IIN,      setCoeffInfo_READ_TEMPERATURE_1, setCoeffInfo_MFR_READ_PIN,
        setCoeffInfo_MFR_PIN_OP_WARN_LIMIT, setCoeffInfo_READ_AUX,      setCoeffInfo_READ_PIN_PEAK,
        setCoeffInfo_READ_AVG_VIN,
    };
    for (CoeffRowWriter write : first)
        write(ranges, nullptr, handle);
    // 0xDD averages VAUX on this chip, so it scales as VAUX does.
    storeAuxRecord(ranges, handle, 0xDD, "READ_AVG_VAUX");
    setCoeffInfo_READ_AVG_IIN(ranges, nullptr, handle);
    setCoeffInfo_READ_AVG_PIN(ranges, nullptr, handle);
    storeAuxRecord(ranges, handle, 0xE4, "VAUX_UV_WARN_LIMIT");
    storeAuxRecord(ranges, handle, 0xE3, "VAUX_OV_WARN_LIMIT");
}

void storeQP7320Records(const CoeffRangeSet &ranges, PMBusDeviceHandle handle)
{
    for (CoeffRowWriter write : firstGenPageSetup::standardCoeffRows())
        write(ranges, nullptr, handle);
}

template <class P>
void storeCoefficients(P *page, const MonitorScaleChip &chip, void (*storeRecords)(const CoeffRangeSet &,
                                                                                   PMBusDeviceHandle))
{
    const double rs = page->doubleSpinBox_actualRs->value();

    // The sense range the chip holds, as the page's record has it. Only where there is none (the
    // design tool's page, a range not read) the dock's choice goes, by its text, not its index:
    // the plain and the pin-configured item of one range scale alike.
    const firstGenDeviceSetup::Scale held = page->heldCurrentScale();
    const QString text = page->deviceConfigDock->comboBox_currentLimitThreshold_deviceConfig->currentText();
    const bool first = held != firstGenDeviceSetup::Scale::Unknown
                           ? held == firstGenDeviceSetup::Scale::Lower
                           : text == page->itemTexts[chip.lowerTextA] || text == page->itemTexts[chip.lowerTextB];
    const std::vector<double> selectedTable = first ? page->lowRangeCurrentLimits : page->highRangeCurrentLimits;

    // Divider factor of the VAUX input; without R6 there is no divider.
    double k = 1.0;
    const double r6 = page->doubleSpinBox_r6->value();
    if (r6 != 0.0)
        k = page->doubleSpinBox_r5->value() / r6 + 1.0;
    // One line per divider the user designs, not one per store: the design tool stores on
    // every Rs or VAUX edit, many times over while a page is placed.
    if constexpr (!monitorChip::isQP7320<P>()) {
        if (chip.printsAttenuator && !(k == page->printedVauxAttenuator)) {
            std::cout << "VAUX_ExtAttenuator" << k << "\n" << std::flush;
            page->printedVauxAttenuator = k;
        }
    }

    // A sense resistor of 0 (or none at all) gives no current scale: the records already
    // stored are better than infinite ones.
    if (!(rs > 0.0) || !std::isfinite(rs)) {
        std::fprintf(stderr, "Coefficient store: sense resistor %g mOhm gives no current scale; the stored "
                             "coefficients are kept.\n",
                     rs);
        std::fflush(stderr);
        return;
    }
    // Current in amperes that drops 1 mV across Rs.
    const double s = 0.001 / (rs / 1000.0);

    CodeScale scales[CodeScale_Count];
    for (int setting = 0; setting < 2; ++setting) {
        scales[CodeScale_IIN_TableA + setting] = {chip.current[setting].offset * s, chip.current[setting].lsb * s,
                                                  true};
        scales[CodeScale_PIN_TableA + setting] = {chip.power[setting].offset * s, chip.power[setting].lsb * s,
                                                  true};
    }
    scales[CodeScale_VIN] = {chip.inputVoltage.offset, chip.inputVoltage.lsb, true};
    scales[CodeScale_VOUT] = {chip.outputVoltage.offset, chip.outputVoltage.lsb, true};
    scales[CodeScale_AUX] = {chip.auxVoltage.offset * k, chip.auxVoltage.lsb * k, true};
    scales[CodeScale_TEMPERATURE] = {chip.temperature.offset, chip.temperature.lsb, true};

    CoeffRangeSet ranges;
    setCoeffRanges(ranges, scales, selectedTable, page->lowRangeCurrentLimits, page->highRangeCurrentLimits);

    CoeffRecordSnapshot before;
    before.take(page->deviceHandle);
    storeRecords(ranges, page->deviceHandle);
    // A calibration stays unless its own design values changed.
    page->coeffDesignRecords.settle(page->deviceHandle, before);

    if (page->coefficientEditor)
        page->coefficientEditor->getCoeffInfoFromHWtoGUI();
}

// ---- command groups ------------------------------------------------------------------------

void handOverGroups(Dialog_coefficient *editor, const QList<QVector<quint8>> &groups,
                    const QVector<quint8> &telemetry)
{
    if (!editor)
        return;
    for (const QVector<quint8> &group : groups)
        editor->addAssociatedCommands(group);
    editor->setTelemetryCommands(telemetry);
}


} // namespace

// ---- QP7310StackedWidget -------------------------------------------------------------------

void QP7310StackedWidget::updateCoeffStore()
{
    storeCoefficients(this, qp7310Scales, storeQP7310Records);
}

void QP7310StackedWidget::setupCoefficientCommandGroups()
{
    handOverGroups(coefficientEditor,
                   {{0x4F, 0x51, 0x8D}, {0x57, 0x58, 0x88, 0xDC}, {0xD1, 0xD3, 0xDE}, {0xD2, 0xD4, 0xD5, 0xDF},
                    {0xD0, 0xDD, 0xE3, 0xE4}},
                   {0x88, 0x8D, 0xD0, 0xD1, 0xD2, 0xD5, 0xDC, 0xDD, 0xDE, 0xDF});
}

// ---- QP7320StackedWidget -------------------------------------------------------------------

void QP7320StackedWidget::updateCoeffStore()
{
    storeCoefficients(this, qp7320Scales, storeQP7320Records);
}

void QP7320StackedWidget::setupCoefficientCommandGroups()
{
    handOverGroups(coefficientEditor,
                   {{0x4F, 0x51, 0x8D}, {0x57, 0x58, 0x88, 0xDC}, {0xD1, 0xD3, 0xDE}, {0xD2, 0xD4, 0xD5, 0xDF},
                    {0x43, 0x8B, 0xDD}},
                   {0x88, 0x89, 0x8D, 0xD0, 0xD1, 0xD2, 0xD5, 0xDC, 0xDD, 0xDE, 0xDF});
}
