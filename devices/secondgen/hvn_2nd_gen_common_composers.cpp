// hvn_2nd_gen_common: the composers of DEVICE_SETUP and SAMPLES_FOR_AVG, and the registers a
// state file sets through several of its elements.
//
// A composer builds its register from the fields its controls show (the table's encode, one per
// register), shows the word in binary and, once the page is ready, writes it. While the page's
// record has no value of the register (never read) nothing is written and the event log says why
// (refusesUnread): the word would carry fields the chip never gave.
#include "hvn_2nd_gen_common.h"

#include "comboBoxChipValue.h"
#include "pageWrite.h"
#include "recordedScale.h"
#include "widget_utils.h"

#include <PMBusLib.h>

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLineEdit>

#include <iostream>

namespace {

QString binaryText(unsigned value)
{
    return QStringLiteral("0b") + QString::number(value, 2).rightJustified(8, QLatin1Char('0'));
}

} // namespace

void hvn_2nd_gen_common::set_SAMPLES_FOR_AVG_ToBoard(int unused)
{
    (void)unused;
    DockWidgetDeviceConfigGrp2 *d = deviceConfigDock;
    if (!d)
        return;
    if (refusesUnread(0xDB, ownRegisterName("SAMPLES_FOR_AVG").constData()))
        return;
    // Bit 15 is written as 0.
    const std::optional<uint32_t> composed = composedFields(0xDB);
    if (!composed)
        return;
    const unsigned word = *composed & 0x7FFFu;
    d->lineEdit_highByteValueDBh->setText(binaryText(word >> 8));
    d->lineEdit_lowByteValueDBh->setText(binaryText(word & 0xFFu));
    if (!pageReady)
        return;
    // The controls show again what the chip holds, once the refused choice has reached the
    // register page's sample count (the two follow each other, and the refused count is still
    // on its way from one to the other when this slot returns).
    const bool taken = writes.send(
        ownRegisterName("SAMPLES_FOR_AVG").constData(),
        [&](int *status) { PMBusSetQP7410_SAMPLES_FOR_AVG(status, deviceHandle, uint16_t(word)); },
        writes.later(this, [this] { showConfigRegisterRead(0xDB); }),
        pageWrite::WriteValue::word(word, 2, chipHolds, 0xDB));
    if (!taken)
        return;
    // The energy tick converts with the scaling the chip holds from now on.
    chipHolds.holds(0xDB, word);
    std::cout << ">> PMBus" << ownRegisterName("SAMPLES_FOR_AVG").constData() << " is set to "
              << qPrintable(pageWrite::registerWord(word, 2)) << std::endl;
}

void hvn_2nd_gen_common::set_deviceSettings()
{
    DockWidgetDeviceConfigGrp2 *d = deviceConfigDock;
    if (!d)
        return;
    // Read as the chip's own tool does before every DEVICE_SETUP write; bits 0 and 2 are
    // written as 0 all the same. What it says of the current-limit range (bit 4) tells whether
    // the write changes the range.
    int readStatus = 0;
    const unsigned held = PMBusGetQP7410_DEVICE_SETUP(&readStatus, deviceHandle);

    // The configuration chosen decides which register's ratio goes into bit 3: DEVICE_SETUP's
    // own, or MFR_SPECIFIC_PWR_CONFIG's.
    const int configuration = comboBoxChipValue::shownIndex(d->comboBox_CBConfiguration_RegD9hDeviceSetup).value_or(-1);
    QComboBox *ratioInForce = configuration == 1
                                  ? static_cast<QComboBox *>(d->comboBox_CB_CLratio_RegD9hDeviceSetup)
                                  : static_cast<QComboBox *>(d->comboBox_cb_clRatio_RegE4hMfrSpecificPwrConfig);
    const int ratio = comboBoxChipValue::shownIndex(ratioInForce).value_or(-1);
    const int range = comboBoxChipValue::shownIndex(d->comboBox_currentLimitRange_RegD9hDeviceSetup).value_or(-1);

    // The design page's ratio follows the dock's at once while the page shows what the chip holds;
    // a choice of the user's reaches it once the chip took it (showRatioInForce below), so that
    // the design page hands it to the register the chip then has in force, not the one before.
    if (!pageReady && ratio >= 0 && ratio < comboBox_circuitBreakerCurrentLimitRatio->count())
        comboBox_circuitBreakerCurrentLimitRatio->setCurrentIndex(ratio);
    if (range >= 0 && range < comboBox_currentLimitRange->count())
        comboBox_currentLimitRange->setCurrentIndex(range);

    if (refusesUnread(0xD9, ownRegisterName("DEVICE_SETUP").constData()))
        return;
    if (configuration != 1 && refusesUnread(0xD9, ownRegisterName("DEVICE_SETUP").constData(), 0xE4))
        return;
    std::optional<uint32_t> composed = composedFields(0xD9);
    if (!composed || configuration < 0 || ratio < 0)
        return;
    const unsigned value = registerTable::Field{1, 3}.into(*composed, unsigned(ratio)) & 0xFFu;
    d->lineEdit_registerValueD9h->setText(binaryText(value));
    // Like every other composer: while the page is being built (or shows what the chip holds)
    // the register is only shown, never sent back to the chip. A refused setting is put back in
    // the dock's controls; the design page's, linked to them, follow.
    if (!pageReady)
        return;
    if (!writes.send(ownRegisterName("DEVICE_SETUP").constData(),
                     [&](int *status) { PMBusSetQP7410_DEVICE_SETUP(status, deviceHandle, uint8_t(value)); },
                     [this] { showConfigRegisterRead(0xD9); }, d->lineEdit_registerValueD9h))
        return;
    chipHolds.holds(0xD9, value);
    showRatioInForce();
    // A range the chip held before that went unread may have been the other one.
    if (readStatus != 0 || ((held >> 4) & 1u) != ((value >> 4) & 1u))
        recordedScale::chipTookSetting(this, "The current-limit range");
    // The chip took the range, and nothing else: an IIN / IOUT threshold beyond it is told.
    clampIinIoutThresholdToCurrentLimit();
}

QList<StateFileReader::Composed> hvn_2nd_gen_common::composedStateFileRegisters()
{
    DockWidgetDeviceConfigGrp2 *d = deviceConfigDock;
    if (!d)
        return {};
    // The ratio is a field of DEVICE_SETUP or of MFR_SPECIFIC_PWR_CONFIG, as the chip's
    // DEVICE_SETUP says; one the page does not know is left to the file's own element.
    const std::optional<bool> ratioInSetup = ratioInDeviceSetup();
    const QString ratio = comboBox_circuitBreakerCurrentLimitRatio->objectName();
    QComboBox *range = d->comboBox_currentLimitRange_RegD9hDeviceSetup;
    StateFileReader::Composed setup;
    setup.fields = {{range->objectName(), range}, {comboBox_currentLimitRange->objectName(), range}};
    if (ratioInSetup == true)
        setup.fields << qMakePair(ratio, static_cast<QWidget *>(d->comboBox_CB_CLratio_RegD9hDeviceSetup));
    setup.compose = [this] { set_deviceSettings(); };

    QDoubleSpinBox *mosfet = d->doubleSpinBox_MOSFET_Dissipation_RegE4hMfrSpecificPwrConfig;
    StateFileReader::Composed power;
    power.fields = {{doubleSpinBox_maxFetPowerLimit->objectName(), mosfet}};
    if (ratioInSetup == false)
        power.fields << qMakePair(ratio, static_cast<QWidget *>(d->comboBox_cb_clRatio_RegE4hMfrSpecificPwrConfig));
    // Through the MOSFET limit's own slot: it puts the limit on the register's steps and the
    // design page's limit on it, then writes the register.
    power.compose = [this, mosfet] { doubleSpinBox_MOSFET_Dissipation_RegE4hChanged(mosfet->value()); };

    // The alert mask: each of its choices the file names.
    QList<QComboBox *> alertMask;
    for (const Register::Choice &choice : registers().row(0xD8)->fields)
        if (auto *combo = qobject_cast<QComboBox *>(choice.control(*this)))
            alertMask << combo;
    return {setup, power, composedOfChoices(alertMask, [this] { set_masking_ToBoard(); })};
}

double hvn_2nd_gen_common::limitValueAsWritten(uint8_t command, double to) const
{
    const LimitBox *limit = limitBox(command);
    if (!limit)
        return to;
    const uint16_t word = limitWordOf(deviceHandle, limit->command, to, limit->signedWord);
    return double(static_cast<float>(valueOfLimitWord(deviceHandle, limit->command, word, limit->signedWord)));
}

std::optional<double> hvn_2nd_gen_common::heldLimitValue(uint8_t command) const
{
    const LimitBox *limit = limitBox(command);
    if (!limit || chipHolds.shown(command) == ChipHolds::Shown::Unread)
        return std::nullopt;
    // Converted as the placement converts the word it reads for the limit's box.
    return double(static_cast<float>(
        valueOfLimitWord(deviceHandle, limit->command, chipHolds.setting(command).value, limit->signedWord)));
}
