// Helpers the device pages share for the look of their widgets, their limit boxes and their
// design calculations.
#include "widget_utils.h"

#include "chipValueBox.h"
#include "comboBoxChipValue.h"
#include "heldControls.h"

#include <QComboBox>
#include <QDialog>
#include <QDoubleSpinBox>
#include <QGroupBox>
#include <QPointer>
#include <QSlider>
#include <QSpinBox>
#include <QTableWidget>
#include <QTableWidgetItem>

#include <algorithm>
#include <charconv>
#include <climits>
#include <cmath>
#include <iostream>

#include "PMBusLib.h"
#include "pageWrite.h"
#include "readFailures.h"
#include "shownValues.h"
#include "groupBoxRegisterLimit_form.h"
#include "groupBoxSignedRegisterLimit.h"

namespace {

// printf's %.6g, whatever the process locale: the event log and the tool tips always show a
// decimal point.
std::string general6(double value)
{
    char buffer[32];
    const std::to_chars_result r =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 6);
    return std::string(buffer, r.ptr);
}

// The real minimum of the command's coefficient record, or false when the slot has none. The
// status variable keeps the lookup quiet: a page that has not loaded its coefficients yet is
// not an error worth a line on standard error for every slider move.
bool realMinimumOf(uint8_t cmd, PMBusDeviceHandle handle, double *realMinimum)
{
    float realMin = 0.0f, realMax = 0.0f;
    int16_t codeMin = 0, codeMax = 0;
    char cmdName[257] = {0};
    char name[257] = {0};
    int status = 0;
    PMBusGetCoeffInfo(&status, handle, cmd, &realMin, &realMax, &codeMin, &codeMax, nullptr, nullptr,
                      nullptr, 256, cmdName, 256, name);
    if (status != 0 || !std::isfinite(realMin))
        return false;
    *realMinimum = double(realMin);
    return true;
}

// The log line every limit writer ends with.
void logSetting(const char *registerName, const std::string &value)
{
    std::cout << ">> PMBus" << registerName << " is set to " << value << "\n" << std::flush;
}

// True when the slot holds usable coefficients for the command: without them a read converts
// into nothing meaningful and a write is never sent.
bool hasCoefficients(PMBusDeviceHandle handle, uint8_t cmd)
{
    int status = 0;
    int16_t b = 0, m = 0;
    int8_t R = 0;
    PMBusGetCoefficients(&status, handle, cmd, &b, &m, &R);
    return status == 0 && m != 0;
}

// Shows, without a signal, the value of the code the chip holds when value was written: the
// number of a limit box whose slider did not move.
void showNumberOfCode(QDoubleSpinBox *spinBox, PMBusDeviceHandle handle, uint8_t cmd, double value)
{
    const double held = valueOfWrittenCode(handle, cmd, value);
    if (!spinBox || !std::isfinite(held))
        return;
    shownValues::show(spinBox, held);
}

// The box that holds spinBox shows the register's raw code: the slider and the hexadecimal code
// are the code itself, and the number follows from the box's own grid (the scale it was set up
// with), since there are no coefficients to convert with. A box without a grid shows the code
// on its slider alone.
void showChipCode(QDoubleSpinBox *spinBox, uint16_t code)
{
    QWidget *box = spinBox->parentWidget();
    QSlider *slider =
        box ? box->findChild<QSlider *>(QStringLiteral("horizontalSlider"), Qt::FindDirectChildrenOnly) : nullptr;
    if (!slider)
        return;
    // The temperature boxes count signed codes.
    const int position = slider->minimum() < 0 ? int(int16_t(code)) : int(code);
    const double step = spinBox->singleStep();
    if (step > 0.0) {
        showChipValue(spinBox, spinBox->minimum() + double(position - slider->minimum()) * step);
        return;
    }
    shownValues::show(slider, position);
}

// What the chip holds in the limit register, shown in its box without writing anything.
void readBackLimit(PMBusDeviceHandle handle, QDoubleSpinBox *spinBox, uint8_t cmd,
                   const RealReader &read, const char *registerName)
{
    int readStatus = 0;
    if (!hasCoefficients(handle, cmd)) {
        const uint16_t code = PMBusReadWord(&readStatus, handle, cmd);
        if (readStatus == 0)
            showChipCode(spinBox, code);
    } else {
        const long double held = read(&readStatus, handle);
        if (readStatus == 0) {
            showChipValue(spinBox, double(held));
            chipValueBox::tell(spinBox, double(held), QString::fromLatin1(registerName),
                               chipValueBox::unitOf(spinBox));
        }
    }
    // A failed read is no value: the write's read tally tells the event log, and the page's
    // writer puts the box back on what it showed before the change.
    if (readStatus != 0) {
        std::cerr << "Reading PMBus" << registerName << " back failed (status " << readStatus << ")." << std::endl;
        readFailures::Tally::failed(QString::fromLatin1(registerName));
    } else {
        readFailures::Tally::succeeded();
    }
}

}  // namespace

double valueOfWrittenCode(PMBusDeviceHandle handle, uint8_t cmd, double value)
{
    if (!std::isfinite(value) || !hasCoefficients(handle, cmd))
        return std::nan("");
    return double(PMBusDirectToReal(handle, cmd, PMBusRealToDirect(handle, cmd, float(value))));
}

long double valueOfLimitWord(PMBusDeviceHandle handle, uint8_t cmd, uint32_t word, bool isSigned)
{
    return PMBusDirectToReal(handle, cmd, isSigned ? int(int16_t(word)) : int(word));
}

uint16_t limitWordOf(PMBusDeviceHandle handle, uint8_t cmd, double value, bool isSigned)
{
    return PMBusRealToDirectWord(handle, cmd, float(value), isSigned ? 1 : 0);
}

// ---- Copies and tool tips ----

void copyPalette(QWidget *target, QWidget *source)
{
    if (!target || !source)
        return;
    target->setPalette(source->palette());
}

void copySpinBoxSettings(QDoubleSpinBox *target, QDoubleSpinBox *source)
{
    if (!target || !source)
        return;
    target->setRange(source->minimum(), source->maximum());
    target->setSingleStep(source->singleStep());
    target->setDecimals(source->decimals());
    target->setSuffix(source->suffix());
    target->setPrefix(source->prefix());
    target->setValue(source->value());
}

void setMinMaxToolTip(QDoubleSpinBox *box)
{
    if (!box)
        return;
    const double p = std::pow(10.0, box->decimals());
    // std::round rounds halves away from zero and stays in double, so a large range cannot
    // overflow an integer on the way.
    auto rounded = [p](double x) { return std::round(x * p) / p; };
    const std::string text =
        "Min: " + general6(rounded(box->minimum())) + ", Max: " + general6(rounded(box->maximum()));
    box->setToolTip(QString::fromStdString(text));
}

// ---- Limit boxes ----

double setSliderFromValue(uint8_t cmd, PMBusDeviceHandle handle, Ui_groupBoxRegisterLimit *box,
                          const double &value)
{
    if (!box || !box->doubleSpinBox || !box->horizontalSlider)
        return value;
    double realMinimum = 0.0;
    if (!realMinimumOf(cmd, handle, &realMinimum))
        return value;
    const double step = box->doubleSpinBox->singleStep();
    // A box whose step was never set counts no steps at all.
    if (!(step > 0.0))
        return value;
    const double n = std::round((value - realMinimum) / step);
    if (!std::isfinite(n))
        return value;
    // The slider clamps to its own range; clamp to an int first so that a far-off value
    // cannot overflow the conversion.
    const double position = std::clamp(n, double(INT_MIN), double(INT_MAX));
    const int before = box->horizontalSlider->value();
    box->horizontalSlider->setValue(int(position));
    // A slider that stays writes nothing: the chip still holds the code of its position, and the
    // number shows that code's value, not one between two codes that the chip cannot hold.
    if (box->horizontalSlider->value() == before)
        showNumberOfCode(box->doubleSpinBox, handle, cmd, realMinimum + double(before) * step);
    return realMinimum + n * step;
}

float setSpinBoxFromSlider(uint8_t cmd, PMBusDeviceHandle handle, Ui_groupBoxRegisterLimit *box,
                           int position)
{
    if (!box || !box->doubleSpinBox)
        return 0.0f;
    const double step = box->doubleSpinBox->singleStep();
    double realMinimum = 0.0;
    if (!realMinimumOf(cmd, handle, &realMinimum))
        return float(box->doubleSpinBox->value());
    const float v = float(double(position) * step + realMinimum);
    box->doubleSpinBox->setValue(double(v));
    return v;
}

// The temperature limits are signed: slider position p stands for code p, and the codes
// start at -4096, the lowest code of the signed coefficient records.
constexpr double signedCodeOffset = 4096.0;

void setSignedSpinBoxFromSlider(uint8_t cmd, PMBusDeviceHandle handle,
                                Ui_groupBoxRegisterLimit *box, int position)
{
    double realMinimum = 0.0;
    if (!realMinimumOf(cmd, handle, &realMinimum))
        return;
    const double step = box->doubleSpinBox->singleStep();
    box->doubleSpinBox->setValue(realMinimum + (position + signedCodeOffset) * step);
}

void setSignedSliderFromValue(uint8_t cmd, PMBusDeviceHandle handle,
                              Ui_groupBoxRegisterLimit *box, double value)
{
    double realMinimum = 0.0;
    if (!realMinimumOf(cmd, handle, &realMinimum))
        return;
    const double step = box->doubleSpinBox->singleStep();
    const double p = std::round((value - realMinimum - signedCodeOffset * step) / step);
    if (!(step > 0.0) || !std::isfinite(p))
        return;
    const int position = int(std::clamp(p, double(INT_MIN), double(INT_MAX)));
    const double grid = position * step + realMinimum + signedCodeOffset * step;
    const double held = valueOfWrittenCode(handle, cmd, grid);
    box->doubleSpinBox->setValue(std::isfinite(held) ? held : grid);
    box->horizontalSlider->setValue(position);
}

namespace {

// What the event log calls a limit box's value: the title of its limit box.
QString limitTitle(const QDoubleSpinBox *box)
{
    const auto *limit = box ? qobject_cast<const QGroupBox *>(box->parentWidget()) : nullptr;
    return limit && !limit->title().isEmpty() ? limit->title() : (box ? box->objectName() : QString());
}

} // namespace

namespace {

// Compared as partner would hold value, to its decimals: a code's value the page computes
// differs from the number the box shows in digits beyond them, which crosses nothing.
bool crosses(const QDoubleSpinBox *partner, double value, bool lower)
{
    const double held = QString::number(value, 'f', partner->decimals()).toDouble();
    return lower ? partner->value() > held : partner->value() < held;
}

// " 9.5043 V": a value as partner shows it, with its unit.
std::string shownWithUnit(const QDoubleSpinBox *partner, double value)
{
    const QString unit = chipValueBox::unitOf(partner);
    return partner->textFromValue(value).toStdString() + (unit.isEmpty() ? "" : " ") + unit.toStdString();
}

// The order-rule moves under way, innermost last. A move is told by its partner's write, once
// the chip took it, in place of that write's own line: the event log names each write once,
// where the bus has it, also when a partner's own rule moves a third limit after it.
struct MoveUnderWay
{
    QPointer<QDoubleSpinBox> setBox;
    QPointer<QDoubleSpinBox> partner;
    bool lower;
    bool told;
};

QList<MoveUnderWay> &movesUnderWay()
{
    static QList<MoveUnderWay> moves;
    return moves;
}

// Tells the write of spinBox's limit as the move that made it, when a move under way made it.
bool tellMoveOf(const QDoubleSpinBox *spinBox)
{
    QList<MoveUnderWay> &moves = movesUnderWay();
    for (int i = moves.size() - 1; i >= 0; --i) {
        MoveUnderWay &move = moves[i];
        if (move.partner != spinBox || move.told || !move.setBox)
            continue;
        move.told = true;
        const bool lower = move.lower;
        std::cout << ">> " << limitTitle(spinBox).toStdString() << (lower ? " comes down to " : " goes up to ")
                  << shownWithUnit(spinBox, spinBox->value()) << " with " << limitTitle(move.setBox).toStdString()
                  << (lower ? ", which it may not stand above." : ", which it may not stand below.") << std::endl;
        return true;
    }
    return false;
}

// A move the chip refused is told by its write, and one that wrote nothing (the page is not
// writing, or the value stayed on the partner's code) moved nothing: neither is told as a move.
void moveNow(QDoubleSpinBox *setBox, QDoubleSpinBox *partner, double value, bool lower)
{
    if (!partner || !crosses(partner, value, lower))
        return;
    movesUnderWay().append(MoveUnderWay{setBox, partner, lower, false});
    partner->setValue(value);
    movesUnderWay().removeLast();
}

} // namespace

void moveByOrderRule(pageWrite::Writer &writer, QDoubleSpinBox *setBox, QDoubleSpinBox *partner, double value,
                     bool lower)
{
    if (!partner || !crosses(partner, value, lower))
        return;
    const QPointer<QDoubleSpinBox> set(setBox), moved(partner);
    const bool waits = writer.afterWrite(
        setBox->parentWidget(), partner,
        // Onto the value the limit shows once the chip took it: that of the code the chip holds.
        [set, moved, lower] {
            if (set && moved)
                moveNow(set, moved, set->value(), lower);
        },
        [set, moved, value, lower] {
            if (!set || !moved || !crosses(moved, value, lower))
                return;
            std::cout << ">> " << limitTitle(moved).toStdString() << " stays at "
                      << shownWithUnit(moved, moved->value()) << ": it would have "
                      << (lower ? "come down to " : "gone up to ") << shownWithUnit(moved, value) << " with "
                      << limitTitle(set).toStdString() << ", which the chip did not take." << std::endl;
        });
    if (!waits)
        moveNow(setBox, partner, value, lower);
}

void writeFromSlider(pageWrite::Writer &pageWriter, uint8_t cmd, PMBusDeviceHandle handle,
                     Ui_groupBoxRegisterLimit *box, int position, LimitWriter writer, QDoubleSpinBox *underLimit)
{
    const pageWrite::Writer::InOrder order(pageWriter, {box->doubleSpinBox->parentWidget()});
    setSpinBoxFromSlider(cmd, handle, box, position);
    moveByOrderRule(pageWriter, box->doubleSpinBox, underLimit, box->doubleSpinBox->value(), true);
    writer(pageWriter, handle, box->doubleSpinBox);
}

void raiseOverFromValue(pageWrite::Writer &pageWriter, uint8_t cmd, PMBusDeviceHandle handle,
                        Ui_groupBoxRegisterLimit *box, double value, QDoubleSpinBox *overLimit)
{
    const pageWrite::Writer::InOrder order(pageWriter, {box->doubleSpinBox->parentWidget()});
    const float snapped = float(setSliderFromValue(cmd, handle, box, value));
    moveByOrderRule(pageWriter, box->doubleSpinBox, overLimit, double(snapped), false);
}

// ---- Limit writers ----

void showChipValue(QDoubleSpinBox *spinBox, double value)
{
    shownValues::show(spinBox, value);
    QWidget *box = spinBox->parentWidget();
    if (!box)
        return;
    QSlider *slider = box->findChild<QSlider *>(QStringLiteral("horizontalSlider"), Qt::FindDirectChildrenOnly);
    QSpinBox *hex = box->findChild<QSpinBox *>(QStringLiteral("hexSpinBox"), Qt::FindDirectChildrenOnly);
    const double step = spinBox->singleStep();
    if (!slider || !(step > 0.0))
        return;
    // The slider's lowest position stands for the number field's minimum, one position per step.
    const double n = std::round((value - spinBox->minimum()) / step) + slider->minimum();
    if (!std::isfinite(n))
        return;
    const int position = int(std::clamp(n, double(slider->minimum()), double(slider->maximum())));
    shownValues::show(slider, position);
    if (!hex)
        return;
    shownValues::showOn(hex, [box, hex, position] {
        if (auto *signedBox = qobject_cast<groupBoxSignedRegisterLimit *>(box))
            signedBox->slider2code(position);  // the two's-complement code of a negative position
        else
            hex->setValue(position);
    });
}

bool writeLimitValue(pageWrite::Writer &writer, PMBusDeviceHandle handle, QDoubleSpinBox *spinBox, uint8_t cmd,
                     const RealSetter &setter, const RealReader &read, const char *registerName,
                     bool logWhenTaken, const std::function<void()> &afterShown)
{
    if (!spinBox)
        return false;
    const double value = spinBox->value();
    // The box's value is shown again once the refused change has reached every receiver: a
    // design-page twin hands the refused value back to the box after the slot that wrote it.
    const QPointer<QDoubleSpinBox> box(spinBox);
    const bool taken = writer.send(
        registerName, [&](int *status) { setter(status, handle, float(value)); },
        writer.later(spinBox, [box, handle, cmd, read, registerName, afterShown] {
            if (!box)
                return;
            readBackLimit(handle, box, cmd, read, registerName);
            if (afterShown)
                afterShown();
        }),
        spinBox);
    if (!taken)
        return false;
    // The register holds the code nearest the value: the word written is what the page's record
    // keeps of it (a signed box counts two's-complement codes, as the register does).
    if (HeldControls *record = HeldControls::of(spinBox)) {
        QWidget *box = spinBox->parentWidget();
        const auto *slider =
            box ? box->findChild<QSlider *>(QStringLiteral("horizontalSlider"), Qt::FindDirectChildrenOnly) : nullptr;
        if (hasCoefficients(handle, cmd))
            record->took(spinBox, PMBusRealToDirectWord(handle, cmd, float(value), slider && slider->minimum() < 0));
    }
    // The number shows that code's value, as a read of the register would give it, and what
    // follows the box (a twin on another page) is shown it too: a box that kept a value between
    // two codes would show, and hand on, a limit the chip does not have.
    double held = valueOfWrittenCode(handle, cmd, value);
    if (std::isfinite(held)) {
        showChipValue(spinBox, held);
        if (afterShown)
            afterShown();
    } else {
        held = value;
    }
    // A limit an order rule moved is told as that move; the event log names each write once.
    if (!tellMoveOf(spinBox) && logWhenTaken)
        logSetting(registerName, general6(held));
    return true;
}

namespace {

// The standard limit accessors report the transfer through their second pointer.
using TwoPointerRead = long double (*)(int *cleared, int *status, PMBusDeviceHandle handle);
RealReader second(TwoPointerRead read)
{
    return [read](int *status, PMBusDeviceHandle handle) {
        int cleared = 0;
        return read(&cleared, status, handle);
    };
}

} // namespace

bool writePowerGoodOn(pageWrite::Writer &writer, PMBusDeviceHandle handle, QDoubleSpinBox *spinBox)
{
    return writeLimitValue(writer, handle, spinBox, 0x5E, PMBusSetPOWER_GOOD_ON, PMBusGetPOWER_GOOD_ON,
                           "POWER_GOOD_ON");
}

bool writePowerGoodOff(pageWrite::Writer &writer, PMBusDeviceHandle handle, QDoubleSpinBox *spinBox)
{
    return writeLimitValue(writer, handle, spinBox, 0x5F, PMBusSetPOWER_GOOD_OFF, PMBusGetPOWER_GOOD_OFF,
                           "POWER_GOOD_OFF");
}

bool writeVinOn(pageWrite::Writer &writer, PMBusDeviceHandle handle, QDoubleSpinBox *spinBox)
{
    return writeLimitValue(writer, handle, spinBox, 0x35, PMBusSetVIN_ON, PMBusGetVIN_ON, "VIN_ON");
}

bool writeVinUvWarnLimit(pageWrite::Writer &writer, PMBusDeviceHandle handle, QDoubleSpinBox *spinBox)
{
    return writeLimitValue(writer, handle, spinBox, 0x58, PMBusSetVIN_UV_WARN_LIMIT, second(PMBusGetVIN_UV_WARN_LIMIT),
                           "VIN_UV_WARN_LIMIT");
}

bool writeVinOvWarnLimit(pageWrite::Writer &writer, PMBusDeviceHandle handle, QDoubleSpinBox *spinBox)
{
    return writeLimitValue(writer, handle, spinBox, 0x57, PMBusSetVIN_OV_WARN_LIMIT, second(PMBusGetVIN_OV_WARN_LIMIT),
                           "VIN_OV_WARN_LIMIT");
}

bool writeVoutUvWarnLimit(pageWrite::Writer &writer, PMBusDeviceHandle handle, QDoubleSpinBox *spinBox)
{
    return writeLimitValue(writer, handle, spinBox, 0x43, PMBusSetVOUT_UV_WARN_LIMIT, second(PMBusGetVOUT_UV_WARN_LIMIT),
                           "VOUT_UV_WARN_LIMIT");
}

// The auxiliary-voltage limits are manufacturer-specific registers; the event log names them
// by what they limit.
bool writeVauxUvWarnLimit(pageWrite::Writer &writer, PMBusDeviceHandle handle, QDoubleSpinBox *spinBox)
{
    return writeLimitValue(writer, handle, spinBox, PMBusQP7140_Code(PMBusQP7140_MFR_SPECIFIC_20),
                           PMBusSetQP7140_MFR_SPECIFIC_20, second(PMBusGetQP7140_MFR_SPECIFIC_20),
                           "VAUX_UV_WARN_LIMIT");
}

bool writeVauxOvWarnLimit(pageWrite::Writer &writer, PMBusDeviceHandle handle, QDoubleSpinBox *spinBox)
{
    return writeLimitValue(writer, handle, spinBox, PMBusQP7140_Code(PMBusQP7140_MFR_SPECIFIC_19),
                           PMBusSetQP7140_MFR_SPECIFIC_19, second(PMBusGetQP7140_MFR_SPECIFIC_19),
                           "VAUX_OV_WARN_LIMIT");
}

bool writeMfrIinOcWarnLimit(pageWrite::Writer &writer, PMBusDeviceHandle handle, QDoubleSpinBox *spinBox)
{
    return writeLimitValue(writer, handle, spinBox, PMBusQP7140_Code(PMBusQP7140_MFR_IIN_OC_WARN_LIMIT),
                           PMBusSetQP7140_MFR_IIN_OC_WARN_LIMIT, second(PMBusGetQP7140_MFR_IIN_OC_WARN_LIMIT),
                           "MFR_IIN_OC_WARN_LIMIT");
}

bool writeIinOcWarnLimit(pageWrite::Writer &writer, PMBusDeviceHandle handle, QDoubleSpinBox *spinBox)
{
    return writeLimitValue(writer, handle, spinBox, 0x5D, PMBusSetIIN_OC_WARN_LIMIT, second(PMBusGetIIN_OC_WARN_LIMIT),
                           "IIN_OC_WARN_LIMIT");
}

bool writeOtWarnLimit(pageWrite::Writer &writer, PMBusDeviceHandle handle, QDoubleSpinBox *spinBox)
{
    return writeLimitValue(writer, handle, spinBox, 0x51, PMBusSetOT_WARN_LIMIT, second(PMBusGetOT_WARN_LIMIT),
                           "OT_WARN_LIMIT");
}

bool writeOtFaultLimit(pageWrite::Writer &writer, PMBusDeviceHandle handle, QDoubleSpinBox *spinBox)
{
    return writeLimitValue(writer, handle, spinBox, 0x4F, PMBusSetOT_FAULT_LIMIT, second(PMBusGetOT_FAULT_LIMIT),
                           "OT_FAULT_LIMIT");
}

bool writePinOpWarnLimit(pageWrite::Writer &writer, PMBusDeviceHandle handle, QDoubleSpinBox *spinBox)
{
    return writeLimitValue(writer, handle, spinBox, 0x6B, PMBusSetPIN_OP_WARN_LIMIT, second(PMBusGetPIN_OP_WARN_LIMIT),
                           "PIN_OP_WARN_LIMIT");
}

bool writeMfrPinOpWarnLimit(pageWrite::Writer &writer, PMBusDeviceHandle handle, QDoubleSpinBox *spinBox)
{
    return writeLimitValue(writer, handle, spinBox, PMBusQP7140_Code(PMBusQP7140_MFR_PIN_OP_WARN_LIMIT),
                           PMBusSetQP7140_MFR_PIN_OP_WARN_LIMIT, second(PMBusGetQP7140_MFR_PIN_OP_WARN_LIMIT),
                           "MFR_PIN_OP_WARN_LIMIT");
}

bool writeSamplesForAvg(pageWrite::Writer &writer, PMBusDeviceHandle handle, int value,
                        const std::function<void()> &readBack, const QWidget *shows)
{
    const bool taken = writer.send(
        "SAMPLES_FOR_AVG",
        [&](int *status) { PMBusSetQP7140_SAMPLES_FOR_AVG(status, handle, uint8_t(value & 0xFF)); }, readBack,
        shows);
    if (taken)
        logSetting("SAMPLES_FOR_AVG", std::to_string(value));
    return taken;
}

// ---- Sample counts ----

void matchSampleCount(QComboBox *target, const QComboBox *source)
{
    const int index = source->currentIndex() < 0 ? -1 : target->findText(source->currentText());
    // A count target does not list is no count to take: it keeps its own.
    if (index < 0 && source->currentIndex() >= 0)
        return;
    if (target->currentIndex() != index)
        target->setCurrentIndex(index);
    // A chip's count that neither lists is shown in both as it is.
    comboBoxChipValue::showSameAs(target, source);
}

void linkSampleCounts(QComboBox *a, QComboBox *b)
{
    QObject::connect(a, QOverload<int>::of(&QComboBox::currentIndexChanged), b,
                     [a, b] { matchSampleCount(b, a); });
    QObject::connect(b, QOverload<int>::of(&QComboBox::currentIndexChanged), a,
                     [a, b] { matchSampleCount(a, b); });
    shownValues::showOn(b, [a, b] { matchSampleCount(b, a); });
}

// ---- Design helpers ----

double nearestE96Value(const double &value)
{
    const double x = value;
    if (!(x > 0.0) || !std::isfinite(x))
        return x;
    const double L = std::log10(x);
    const double e = std::floor(L);
    const double t = 96.0 * (L - e);
    const double k = std::round(t);
    const double lowIndex = k > t ? k - 1.0 : k;
    // The series integer (100 ... 1000) scaled to the decade by 10^(e - 2). Below the hundreds
    // divide by the exact power of ten rather than multiply by its inexact inverse, so that
    // 0.0499 comes out as the same double as the literal 0.0499.
    const double shift = e - 2.0;
    const double power = std::pow(10.0, std::fabs(shift));
    auto seriesValue = [shift, power](double i) {
        const double integer = std::floor(100.0 * std::pow(10.0, i / 96.0) + 0.5);
        return shift >= 0.0 ? integer * power : integer / power;
    };
    const double lo = seriesValue(lowIndex);
    const double hi = seriesValue(lowIndex + 1.0);
    return x > (lo + hi) / 2.0 ? hi : lo;
}

int directCoefficientsFromPoints(float real1, float real2, float code1, float code2, int16_t &m,
                                 int16_t &b, int8_t &R)
{
    const float slope = (code2 - code1) / (real2 - real1);
    for (R = -3; R <= 4; ++R) {
        const double scale = std::pow(10.0, -R);
        const float mScaled = float(slope * scale);
        const float bScaled = float((code1 - real1 * slope) * scale);
        // The comparisons are false for a NaN slope (two equal reals over equal codes), and an
        // infinite one never fits.
        const bool fits = mScaled >= -32768.0f && mScaled <= 32767.0f && bScaled >= -32768.0f &&
                          bScaled <= 32767.0f;
        if (!fits)
            continue;
        // A slope too flat for m to keep a single digit gives m = 0, with which no code
        // converts back; a smaller scale would only make it flatter still.
        if (std::round(mScaled) == 0.0f)
            continue;
        m = int16_t(std::lround(mScaled));
        b = int16_t(std::lround(bScaled));
        return 0;
    }
    return 1;
}

void pickFromTableDialog(QDialog *dialog, QTableWidget *table, QComboBox *comboBox)
{
    if (!dialog || !table)
        return;
    const QBrush blue(QColor(0, 0, 255, 255), Qt::SolidPattern);
    const int lastColumn = table->columnCount() - 1;
    for (int row = 0; row < table->rowCount(); ++row) {
        for (int column = 0; column < table->columnCount(); ++column) {
            QTableWidgetItem *item = table->item(row, column);
            if (!item)
                continue;
            item->setTextAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
            if (column == lastColumn)
                item->setForeground(blue);
        }
    }
    if (dialog->exec() != QDialog::Accepted)
        return;
    const QList<QTableWidgetItem *> selected = table->selectedItems();
    if (selected.isEmpty() || !selected.first() || !comboBox)
        return;
    comboBox->setCurrentIndex(selected.first()->row());
}
