// hvn_1st_gen_hotSwap: judging the current design (caption colours and advice tool tips).
#include "hvn_1st_gen_hotSwap.h"

#include "widget_utils.h"

#include <QDoubleSpinBox>
#include <QLabel>

// Every run judges from scratch; the advice texts are built from the captions the labels
// show, so they follow the form's wording.
void hvn_1st_gen_hotSwap::checkDesignValues()
{
    // The turn-on time is judged below, so it has to be current first. This may raise the
    // fault timeout and run its chain (which ends with a check of its own).
    updateNoLoadTurnOnTime();

    // The capacitor decides the timeout, not the box the user typed into.
    const double timeout = doubleSpinBox_ct->value() / double(faultTimerCapFactor) / 1000.0;
    const bool timeoutTooShort = doubleSpinBox_noLoadTurnOnTime->value() >= timeout;
    if (soaProfile) {
        // The SOA check colours the same caption against the chosen MOSFET curve. It keeps
        // this verdict (red wins), and this check keeps its warning in turn.
        soaProfile->timeoutTooShort = timeoutTooShort;
        checkSOAfaultTimeout();
    } else if (timeoutTooShort) {
        setTextColorRed(label_faultTimeoutPeriod);
    } else {
        setTextColorBlack(label_faultTimeoutPeriod);
    }

    const QString maxLoad = label_maxLoadCurrent->text();
    const QString minLimit = label_minCurrentLimit->text();
    const bool loadAboveLimit =
        doubleSpinBox_maxLoadCurrent->value() > doubleSpinBox_minCurrentLimit->value();
    const QString senseAdvice =
        loadAboveLimit
            ? maxLoad + QStringLiteral(" is greater than ") + minLimit +
                  QStringLiteral("\n\nAdjust Current Sense Resistor (Rs) by entering a smaller "
                                 "value standard\nresistor so that the ") +
                  maxLoad + QStringLiteral("< the ") + minLimit + QStringLiteral(".")
            : QStringLiteral("Sense Resistor (Rs) is an acceptable value.\nThe expected ") + maxLoad +
                  QStringLiteral(" is less than the ") + minLimit + QStringLiteral(".");
    QLabel *const senseLabels[] = {label_maxLoadCurrent, label_actualRs, label_minCurrentLimit};
    for (QLabel *label : senseLabels)
        label->setToolTip(senseAdvice);
    for (QLabel *label : senseLabels) {
        if (loadAboveLimit)
            setTextColorRed(label);
        else
            setTextColorBlack(label);
    }

    // Sense voltage at the power limit: the entered Rs, as the board will be built. An input
    // voltage of 0 gives an infinite voltage, which passes.
    const double senseVoltage = doubleSpinBox_maxFetPowerLimit->value() *
                                doubleSpinBox_actualRs->value() /
                                doubleSpinBox_inputVoltage->value() / 1000.0;
    // %g through QString::asprintf, which ignores the locale: always a decimal point.
    const QString minimum = QString::asprintf("%g", double(powerLimitSenseMinimum));
    const QString product = label_actualRs->text() + QStringLiteral(" x ") +
                            label_maxFetPowerLimit->text() + QStringLiteral(" / ") +
                            label_inputVoltage->text();
    if (senseVoltage < double(powerLimitSenseMinimum)) {
        setTextColorRed(label_maxFetPowerLimit);
        label_maxFetPowerLimit->setToolTip(
            product + QStringLiteral("\nis less than ") + minimum +
            QStringLiteral(" V, which impacts the accuracy of the power limiting feature.\n\n"
                           "Increase the Maximum MOSFET Power Limit for improved power "
                           "limiting accuracy."));
    } else {
        setTextColorBlack(label_maxFetPowerLimit);
        label_maxFetPowerLimit->setToolTip(
            QStringLiteral("Maximum MOSFET Power Limit is an acceptable value.\n") + product +
            QStringLiteral("\nis greater than ") + minimum +
            QStringLiteral(" V, which improves the accuracy of the power limiting feature."));
    }
}
