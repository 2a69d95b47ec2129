// hvn_2nd_gen_common: the scale of the chip's current and power, which its current-limit range
// (DEVICE_SETUP bit 4) and the sense resistor it holds (IOUT_CAL_GAIN) give, and the current
// calibration offset: their reads, their display, and what the page does while it cannot read
// them.
#include "hvn_2nd_gen_common.h"

#include "chipValueBox.h"
#include "recordedScale.h"

#include <PMBusLib.h>

#include <QDoubleSpinBox>
#include <QStringList>

namespace {

// IOUT_CAL_OFFSET as the record keeps it: in microamperes.
uint32_t offsetCode(long double amperes)
{
    return uint32_t(qRound64(double(amperes * 1e6L)));
}

} // namespace

bool hvn_2nd_gen_common::readSenseResistor()
{
    DockWidgetDeviceConfigGrp2 *d = deviceConfigDock;
    if (!d)
        return false;
    // Without valid coefficients the code of IOUT_CAL_GAIN says nothing the page could show: it
    // is unknown, not read as a number the chip never held.
    if (!chipHolds.coefficientsValid(0x38)) {
        chipHolds.lost(0x38);
        for (QDoubleSpinBox *box : {d->doubleSpinBox_actualRs_IoutCalGain, d->doubleSpinBox_IOUT_CAL_GAIN})
            recordedScale::holdWithoutCoefficients(box, box, nullptr, QStringLiteral("IOUT_CAL_GAIN"));
        return true;
    }
    int status = 0;
    const long double gain = PMBusGetQP7410_IOUT_CAL_GAIN(&status, deviceHandle);
    if (!readCame(status, "IOUT_CAL_GAIN")) {
        // Never read, the boxes would show the form's 5000 and 0.1 mΩ as the chip's resistor:
        // they show no value and take no input. Read before, they keep the last value the chip
        // held, greyed (the record's).
        readUnanswered(0x38);
        return false;
    }
    chipHolds.holds(0x38, senseResistorCode(gain));
    showSenseResistor(gain);
    return true;
}

bool hvn_2nd_gen_common::readCurrentOffset()
{
    DockWidgetDeviceConfigGrp2 *d = deviceConfigDock;
    if (!d)
        return false;
    QDoubleSpinBox *box = d->doubleSpinBox_IOUT_CAL_OFFSET;
    if (!chipHolds.coefficientsValid(0x39)) {
        recordedScale::holdWithoutCoefficients(box, box, nullptr, QStringLiteral("IOUT_CAL_OFFSET"));
        return true;
    }
    int status = 0;
    const long double offset = PMBusGetIOUT_CAL_OFFSET(&status, deviceHandle);
    // A box never read shows no value; one read before keeps the last value the chip was known
    // to hold, greyed, until a read comes through.
    if (!readCame(status, "IOUT_CAL_OFFSET")) {
        readUnanswered(0x39);
        return false;
    }
    chipValueBox::show(box, double(offset), QStringLiteral("IOUT_CAL_OFFSET"), QStringLiteral("A"));
    chipHolds.holds(0x39, offsetCode(offset));
    return true;
}

void hvn_2nd_gen_common::showScaleRead(const QStringList &unread)
{
    if (!deviceConfigDock)
        return;
    // What the page shows of them is the record's: the last the chip was known to hold, greyed,
    // no scale to compute with, until a read of them comes through.
    const char *const setting = "The current-limit range and the sense resistor";
    if (unread.isEmpty()) {
        recordedScale::scaleReadAgain(this, setting, true);
        return;
    }
    // Read before, the settings show the last values known, greyed; never read, none.
    const bool readBefore = (!unread.contains(QString::fromLatin1(ownRegisterName("DEVICE_SETUP"))) ||
                             chipHolds.shown(0xD9) != ChipHolds::Shown::Unread) &&
                            (!unread.contains(QStringLiteral("IOUT_CAL_GAIN")) ||
                             chipHolds.shown(0x38) != ChipHolds::Shown::Unread);
    recordedScale::scaleUnread(this, setting, unread, readBefore);
}

bool hvn_2nd_gen_common::readScaleRegister(uint8_t command, uint32_t *value)
{
    if (!deviceConfigDock)
        return false;
    int status = 0;
    if (command == 0xD9) {
        *value = unsigned(PMBusGetQP7410_DEVICE_SETUP(&status, deviceHandle)) & 0xFFu;
    } else if (command == 0x38) {
        const long double ohms = PMBusGetQP7410_IOUT_CAL_GAIN(&status, deviceHandle);
        *value = senseResistorCode(ohms);
    } else {
        return false;
    }
    return status == 0;
}

uint32_t hvn_2nd_gen_common::senseResistorCode(long double ohms)
{
    return uint32_t(qRound64(double(ohms / 2e-8L)));
}

void hvn_2nd_gen_common::showSenseResistor(long double ohms)
{
    DockWidgetDeviceConfigGrp2 *d = deviceConfigDock;
    if (!d)
        return;
    // The sense-resistor boxes span the resistors the board can carry; a resistance beyond them
    // is said, not shown as the nearest end. The dock's box hands its value to the gain box (and
    // the design page's to the dock's), so the gain box is set last: it shows the chip's own
    // register, in steps of 20 nanoohms, whatever the resistor boxes could show.
    const double milliohms = double(ohms * 1000.0L);
    doubleSpinBox_actualRs->setValue(milliohms);
    chipValueBox::show(d->doubleSpinBox_actualRs_IoutCalGain, milliohms,
                       QStringLiteral("IOUT_CAL_GAIN (the sense resistor)"), QStringLiteral("mΩ"));
    d->doubleSpinBox_IOUT_CAL_GAIN->setValue(double(ohms / 2e-8L));
}
