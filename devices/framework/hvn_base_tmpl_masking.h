// Bodies of hvn_base_tmpl's operations on the fault-mask defaults.
#pragma once

#include "hvn_base_tmpl.h"

#include <QComboBox>
#include <QMessageBox>
#include <QString>

template <class UI, class DOCK>
bool hvn_base_tmpl<UI, DOCK>::faultMaskCombosAtDefault()
{
    for (auto it = faultMaskDefaults.constBegin(); it != faultMaskDefaults.constEnd(); ++it)
        if (it.key()->currentIndex() != it.value())
            return false;
    return true;
}

template <class UI, class DOCK>
void hvn_base_tmpl<UI, DOCK>::setFaultMaskingEnabled(int on, bool warn)
{
    if (on) {
        if (warn)
            QMessageBox::warning(this, QStringLiteral("Warning"),
                                 QStringLiteral("Caution: Enabling gate masking may result in pass FET "
                                                "damage during fault conditions.")
                                     + QString(15, QLatin1Char(' '))
                                     + QStringLiteral("Gate masking should only be used during system "
                                                      "debugging.")
                                     + QString(2, QLatin1Char(' ')),
                                 QMessageBox::Ok);
        for (auto it = faultMaskDefaults.constBegin(); it != faultMaskDefaults.constEnd(); ++it)
            it.key()->setEnabled(true);
        return;
    }
    // Switching masking off puts the device back to the default masks: each change is
    // written as it happens.
    for (auto it = faultMaskDefaults.constBegin(); it != faultMaskDefaults.constEnd(); ++it) {
        it.key()->setCurrentIndex(it.value());
        it.key()->setEnabled(false);
    }
}

template <class UI, class DOCK>
void hvn_base_tmpl<UI, DOCK>::setFaultMaskingToDefault()
{
    // Quietly, so that the masks are written once for all boxes instead of once per box.
    for (auto it = faultMaskDefaults.constBegin(); it != faultMaskDefaults.constEnd(); ++it) {
        QComboBox *combo = it.key();
        writes.changing(combo);
        const bool wasBlocked = combo->blockSignals(true);
        combo->setCurrentIndex(it.value());
        combo->setEnabled(true);
        combo->blockSignals(wasBlocked);
    }
    set_masking_ToBoard();
}
