// The system monitor pages (QP7310StackedWidget, QP7320StackedWidget): the register page's
// telemetry and status reads and the black-box readout.
//
// Both chips share one body per operation (templates over the page class); what differs is
// the second telemetry quantity (VAUX on the QP7310, VOUT on the QP7320), the block readers
// that scale it, and which diagnostic bits the black-box printout names.
#include "QP7310StackedWidget.h"
#include "QP7320StackedWidget.h"

#include "groupBoxAvgTelemetry.h"
#include "groupBoxBBTelemetry.h"
#include "groupBoxDiagnosticWord.h"
#include "groupBoxStatusCML.h"
#include "groupBoxStatusInput.h"
#include "groupBoxStatusWord.h"
#include "groupBoxTelemetry.h"
#include "groupBoxVauxPeakPin.h"

#include <PMBusLib.h>

#include <QCheckBox>
#include <QDoubleSpinBox>

#include <cstdio>
#include <iostream>

namespace {

// What the bus library returns for a DIRECT value it had no coefficients to convert with (it
// reports the missing coefficients itself). Such a value is no reading.
const float NoCoefficients = 2147483648.0f;

typedef long double (*RealRead)(int *, int *, PMBusDeviceHandle);
typedef uint16_t (*BlockRead)(int *, int *, PMBusDeviceHandle, uint16_t *, float *, float *, float *, float *,
                              float *);

// What sets the two monitor chips apart on the register page.
struct MonitorRegisterChip
{
    BlockRead averagedBlock;
    BlockRead immediateBlock;
    BlockRead blackBox;
    RealRead secondValue;     // the single read behind checkBox_VOUT
    const char *secondValueName;
    bool readsAuxReadOut;     // the auxiliary read-out of the aux/peak box is shown and read
    const char *blackBoxSecondLabel;
    unsigned namedDiagnosticBits;
};

const MonitorRegisterChip qp7310Chip = {
    PMBusGetMfrScaled_AVG_BLOCK_READ,
    PMBusGetMfrScaled_BLOCK_READ,
    PMBusGetMfrScaled_BLACK_BOX_READ,
    PMBusGetQP7140_READ_VAUX,
    "READ_VAUX",
    false,
    "BB_VAUX_BLOCK: ",
    0x7406,
};

const MonitorRegisterChip qp7320Chip = {
    PMBusGetQP7140_AVG_BLOCK_READ,
    PMBusGetQP7140_BLOCK_READ,
    PMBusGetQP7140_BLACK_BOX_READ,
    PMBusGetREAD_VOUT,
    "READ_VOUT",
    true,
    "BB_VOUT_BLOCK: ",
    0xF406,
};

void reportFailedRead(const char *what, int status)
{
    std::fprintf(stderr, "Register page: reading %s failed (status %d); the box keeps its last value.\n", what,
                 status);
    std::fflush(stderr);
}

// One DIRECT value into its read-out; a failed or unconverted read leaves the read-out alone.
void readReal(RealRead read, const char *what, PMBusDeviceHandle handle, QDoubleSpinBox *readOut)
{
    int cleared = 0;
    int status = 0;
    const long double value = read(&cleared, &status, handle);
    if (status != 0) {
        reportFailedRead(what, status);
        return;
    }
    if (float(value) == NoCoefficients)
        return;
    readOut->setValue(double(value));
}

// One telemetry block (diagnostic word, IIN, second value, VIN, PIN, TEMP). values[] comes in
// as what the read-outs show, so a value the library could not convert keeps its read-out as
// it is; a block that failed or came back short gives nothing at all.
bool readBlock(BlockRead read, const char *what, PMBusDeviceHandle handle, uint16_t *word, float values[5])
{
    float answer[5] = {values[0], values[1], values[2], values[3], values[4]};
    uint16_t answeredWord = 0;
    int writeStatus = 0;
    int readStatus = 0;
    read(&writeStatus, &readStatus, handle, &answeredWord, &answer[0], &answer[1], &answer[2], &answer[3],
         &answer[4]);
    if (writeStatus != 0 || readStatus != 0) {
        reportFailedRead(what, writeStatus != 0 ? writeStatus : readStatus);
        return false;
    }
    *word = answeredWord;
    for (int i = 0; i < 5; ++i)
        if (answer[i] != NoCoefficients)
            values[i] = answer[i];
    return true;
}

float shown(QDoubleSpinBox *readOut)
{
    return float(readOut->value());
}

template <class P>
void updateTelemetry(P *page, const MonitorRegisterChip &chip)
{
    const PMBusDeviceHandle handle = page->deviceHandle;

    groupBoxAvgTelemetry *averaged = page->groupBox_registerPage_averagedTelemetry;
    if (averaged->allChecked()) {
        // One time-aligned read of all four; the block's temperature has no read-out here.
        uint16_t word = 0;
        float values[5] = {shown(averaged->doubleSpinBox_AVG_IIN), shown(averaged->doubleSpinBox_AVG_VOUT),
                           shown(averaged->doubleSpinBox_AVG_VIN), shown(averaged->doubleSpinBox_AVG_PIN), 0.0f};
        if (readBlock(chip.averagedBlock, "AVG_BLOCK_READ", handle, &word, values))
            averaged->setValues(&values[0], &values[1], &values[2], &values[3]);
    } else {
        if (averaged->checkBox_AVG_VIN->isChecked())
            readReal(PMBusGetQP7140_READ_AVG_VIN, "READ_AVG_VIN", handle, averaged->doubleSpinBox_AVG_VIN);
        if (averaged->checkBox_AVG_IIN->isChecked())
            readReal(PMBusGetQP7140_READ_AVG_IIN, "READ_AVG_IIN", handle, averaged->doubleSpinBox_AVG_IIN);
        if (averaged->checkBox_AVG_PIN->isChecked())
            readReal(PMBusGetQP7140_READ_AVG_PIN, "READ_AVG_PIN", handle, averaged->doubleSpinBox_AVG_PIN);
        // 0xDD averages the chip's second value (VAUX on the QP7310).
        if (averaged->checkBox_AVG_VOUT->isChecked())
            readReal(PMBusGetQP7140_READ_AVG_VOUT, "READ_AVG_VOUT", handle, averaged->doubleSpinBox_AVG_VOUT);
    }

    groupBoxTelemetry *immediate = page->groupBox_registerPage_immediateTelemetry;
    if (immediate->allChecked()) {
        uint16_t word = 0;
        float values[5] = {shown(immediate->doubleSpinBox_IIN), shown(immediate->doubleSpinBox_VOUT),
                           shown(immediate->doubleSpinBox_VIN), shown(immediate->doubleSpinBox_PIN),
                           shown(immediate->doubleSpinBox_TEMP_1)};
        if (readBlock(chip.immediateBlock, "BLOCK_READ", handle, &word, values))
            immediate->setValues(&values[0], &values[1], &values[2], &values[3], &values[4]);
    } else {
        if (immediate->checkBox_IIN->isChecked())
            readReal(PMBusGetQP7140_MFR_READ_IIN, "MFR_READ_IIN", handle, immediate->doubleSpinBox_IIN);
        if (immediate->checkBox_VOUT->isChecked())
            readReal(chip.secondValue, chip.secondValueName, handle, immediate->doubleSpinBox_VOUT);
        if (immediate->checkBox_VIN->isChecked())
            readReal(PMBusGetREAD_VIN, "READ_VIN", handle, immediate->doubleSpinBox_VIN);
        if (immediate->checkBox_PIN->isChecked())
            readReal(PMBusGetQP7140_MFR_READ_PIN, "MFR_READ_PIN", handle, immediate->doubleSpinBox_PIN);
        if (immediate->checkBox_TEMP_1->isChecked())
            readReal(PMBusGetREAD_TEMPERATURE_1, "READ_TEMPERATURE_1", handle, immediate->doubleSpinBox_TEMP_1);
    }

    groupBoxVauxPeakPin *discrete = page->groupBox_registerPage_immediateTelemetry_2;
    // On the QP7310 VAUX already is the immediate box's second value; its read-out here is
    // hidden and never read, whatever its check box says.
    if (chip.readsAuxReadOut && discrete->checkBox_VAUX->isChecked())
        readReal(PMBusGetQP7140_READ_VAUX, "READ_VAUX", handle, discrete->doubleSpinBox_VAUX);
    if (discrete->checkBox_PEAK_PIN->isChecked())
        readReal(PMBusGetQP7140_READ_PIN_PEAK, "READ_PIN_PEAK", handle, discrete->doubleSpinBox_PEAK_PIN);
}

template <class P>
void updateStatus(P *page, const MonitorRegisterChip &chip)
{
    const PMBusDeviceHandle handle = page->deviceHandle;

    if (page->groupBox_registerPage_statusWord->isChecked()) {
        int writeStatus = 0, readStatus = 0;
        const uint16_t value = PMBusGetSTATUS_WORD(&writeStatus, &readStatus, handle);
        if (writeStatus == 0 && readStatus == 0)
            page->groupBox_registerPage_statusWord->setStatus(value);
        else
            reportFailedRead("STATUS_WORD", writeStatus != 0 ? writeStatus : readStatus);
    }
    if (page->groupBox_registerPage_statusInput->isChecked()) {
        int writeStatus = 0, readStatus = 0;
        const uint8_t value = PMBusGetSTATUS_INPUT(&writeStatus, &readStatus, handle);
        if (writeStatus == 0 && readStatus == 0)
            page->groupBox_registerPage_statusInput->setStatus(value);
        else
            reportFailedRead("STATUS_INPUT", writeStatus != 0 ? writeStatus : readStatus);
    }
    if (page->groupBox_registerPage_statusCML->isChecked()) {
        int writeStatus = 0, readStatus = 0;
        const uint8_t value = PMBusGetSTATUS_CML(&writeStatus, &readStatus, handle);
        if (writeStatus == 0 && readStatus == 0)
            page->groupBox_registerPage_statusCML->setStatus(value);
        else
            reportFailedRead("STATUS_CML", writeStatus != 0 ? writeStatus : readStatus);
    }
    if (page->groupBox_registerPage_diagnosticWord->isChecked()) {
        int status = 0, status2 = 0;
        const uint16_t value = PMBusGetQP7140_READ_DIAGNOSTIC_WORD_Flags(
            &status, &status2, handle, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
            nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
        if (status == 0 && status2 == 0)
            page->groupBox_registerPage_diagnosticWord->setStatus(value);
        else
            reportFailedRead("READ_DIAGNOSTIC_WORD", status2 != 0 ? status2 : status);
    }

    const bool blackBoxWord = page->groupBox_registerPage_diagnosticWord_BBread->isChecked();
    const bool blackBoxTelemetry = page->groupBox_registerPage_immediateBlackBox->isChecked();
    if (!blackBoxWord && !blackBoxTelemetry)
        return;
    // One read of the record serves both boxes.
    groupBoxBBTelemetry *record = page->groupBox_registerPage_immediateBlackBox;
    uint16_t word = 0;
    float values[5] = {shown(record->doubleSpinBox_IIN), shown(record->doubleSpinBox_VOUT),
                       shown(record->doubleSpinBox_VIN), shown(record->doubleSpinBox_PIN),
                       shown(record->doubleSpinBox_TEMP_1)};
    if (!readBlock(chip.blackBox, "BLACK_BOX_READ", handle, &word, values))
        return;
    if (blackBoxWord)
        page->groupBox_registerPage_diagnosticWord_BBread->setStatus(word);
    if (blackBoxTelemetry)
        record->setValues(&values[0], &values[1], &values[2], &values[3], &values[4]);
}

void printBlackBox(PMBusDeviceHandle handle, const MonitorRegisterChip &chip)
{
    static const char *const bitLines[16] = {
        nullptr,
        "Communication Fault Detected - Diagnostic Word bit 1 set",
        "Over Temperature Fault Detected - Diagnostic Word bit 2 set",
        nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
        "Over Temperature Warning Detected - Diagnostic Word bit 10 set",
        nullptr,
        "Input Overvoltage Warning Detected - Diagnostic Word bit 12 set",
        "Input Undervoltage Warning Detected - Diagnostic Word bit 13 set",
        "Input Over Current/Over Power Warning Detected - Diagnostic Word bit 14 set",
        "Output Undervoltage Warning Detected - Diagnostic Word bit 15 set",
    };

    // A record that never came back (or came back short) is no record: the event log gets
    // nothing that would read as a genuine, and misleading, fault record; standard error says
    // which read failed.
    uint16_t word = 0;
    float values[5] = {NoCoefficients, NoCoefficients, NoCoefficients, NoCoefficients, NoCoefficients};
    if (!readBlock(chip.blackBox, "BLACK_BOX_READ", handle, &word, values))
        return;

    std::cout << " ----- Black Box Read Section starts ----- " << "\n" << std::flush;
    std::cout << "BB_DIAGNOSTIC_WORD: 0x" << std::hex << unsigned(word) << std::dec << "\n" << std::flush;
    for (int bit = 0; bit < 16; ++bit)
        if ((word & chip.namedDiagnosticBits & (1u << bit)) && bitLines[bit])
            std::cout << bitLines[bit] << "\n" << std::flush;

    const struct
    {
        const char *label;
        const char *unit;
    } lines[5] = {{"BB_IIN_BLOCK: ", " Amps"},
                  {chip.blackBoxSecondLabel, " Volts"},
                  {"BB_VIN_BLOCK: ", " Volts"},
                  {"BB_PIN_BLOCK: ", " Watts"},
                  {"BB_TEMP_BLOCK: ", " C"}};
    // A value without coefficients to convert it is not printed as if it were one.
    for (int i = 0; i < 5; ++i)
        if (values[i] != NoCoefficients)
            std::cout << lines[i].label << double(values[i]) << lines[i].unit << "\n" << std::flush;

    std::cout << " ----- Black Box Read Section ends -----" << "\n" << std::flush;
}

} // namespace

// ---- QP7310StackedWidget -------------------------------------------------------------------

void QP7310StackedWidget::registerPageUpdateTelemetry()
{
    updateTelemetry(this, qp7310Chip);
}

void QP7310StackedWidget::registerPageUpdateStatus()
{
    updateStatus(this, qp7310Chip);
}

void QP7310StackedWidget::readBlackBox()
{
    printBlackBox(deviceHandle, qp7310Chip);
}

// ---- QP7320StackedWidget -------------------------------------------------------------------

void QP7320StackedWidget::registerPageUpdateTelemetry()
{
    updateTelemetry(this, qp7320Chip);
}

void QP7320StackedWidget::registerPageUpdateStatus()
{
    updateStatus(this, qp7320Chip);
}

void QP7320StackedWidget::readBlackBox()
{
    printBlackBox(deviceHandle, qp7320Chip);
}
