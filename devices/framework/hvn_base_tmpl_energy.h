// Body of hvn_base_tmpl::connectEinEoutSignals: the energy timer to the page's energy
// tick, the input-energy switches and sample-rate boxes kept in step, and what shows the
// meter's average.
#pragma once

#include "hvn_base_tmpl.h"

#include "EinEoutDataView.h"
#include "groupBoxEinEout.h"
#include "readFailures.h"

#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QGroupBox>
#include <QObject>
#include <QPushButton>

// The dock's sample interval leads: the register page's and the data view's boxes follow it
// and feed edits back into it, so the dock's range (never below 0.5 s) holds for all three.
// The three EIN switches follow each other. Qt's setters emit only on a change, so every
// chain of updates ends once the widgets agree.
template <class UI, class DOCK>
void hvn_base_tmpl<UI, DOCK>::connectEinEoutSignals()
{
    QDoubleSpinBox *dockRate = this->deviceConfigDock->doubleSpinBox_einEoutSampleRate;
    QDoubleSpinBox *registerRate = this->groupBox_registerPage_EIN->doubleSpinBox_einEoutSampleRate;
    // Only pages that build the data view call this; without one its links are left out
    // rather than handed to Qt with a null end.
    QDoubleSpinBox *viewRate = einEoutDataView ? einEoutDataView->doubleSpinBox_einEoutSampleRate : nullptr;

    QObject::connect(&einTimer, SIGNAL(timeout()), this, SLOT(readEinEoutData()));
    QObject::connect(dockRate, SIGNAL(valueChanged(double)), registerRate, SLOT(setValue(double)));
    if (viewRate)
        QObject::connect(dockRate, SIGNAL(valueChanged(double)), viewRate, SLOT(setValue(double)));
    QObject::connect(dockRate, SIGNAL(valueChanged(double)), this,
                     SLOT(doubleSpinBox_einEoutSampleRateChanged(double)));
    QObject::connect(registerRate, SIGNAL(valueChanged(double)), dockRate, SLOT(setValue(double)));
    if (viewRate)
        QObject::connect(viewRate, SIGNAL(valueChanged(double)), dockRate, SLOT(setValue(double)));

    QObject::connect(this->checkBox_ein, SIGNAL(stateChanged(int)), this, SLOT(einEoutRead_TimerOnOff(int)));
    QObject::connect(this->checkBox_ein, SIGNAL(toggled(bool)), this->deviceConfigDock->groupBox_EIN,
                     SLOT(setChecked(bool)));
    QObject::connect(this->checkBox_ein, SIGNAL(toggled(bool)), this->groupBox_registerPage_EIN,
                     SLOT(setChecked(bool)));
    QObject::connect(this->groupBox_registerPage_EIN, SIGNAL(toggled(bool)), this->checkBox_ein,
                     SIGNAL(toggled(bool)));
    QObject::connect(this->groupBox_registerPage_EIN, SIGNAL(toggled(bool)), this->checkBox_ein,
                     SLOT(setChecked(bool)));
    QObject::connect(this->deviceConfigDock->groupBox_EIN, SIGNAL(toggled(bool)), this->checkBox_ein,
                     SLOT(setChecked(bool)));
    QObject::connect(this->deviceConfigDock->groupBox_EIN, SIGNAL(toggled(bool)), this->checkBox_ein,
                     SIGNAL(toggled(bool)));
    if (einEoutDataView)
        QObject::connect(this->pushButton_registerPage_viewEIN, SIGNAL(clicked()), einEoutDataView, SLOT(show()));

    // An average the meter dropped (sampling switched off, a new interval, a new setting) passes
    // nowhere for the present one: the block view's EIN caption shows no number, and the average
    // boxes keep it greyed out, as after a read that failed, until the meter has an average again.
    if (energyMeter)
        energyMeter->whenRestarted([this] {
            this->checkBox_ein->setText(QStringLiteral("EIN: "));
            readFailures::markStale(this->groupBox_registerPage_EIN->doubleSpinBox_einEoutAvgPower, true);
            if (einEoutDataView)
                readFailures::markStale(einEoutDataView->doubleSpinBox_einEoutAvgPower, true);
        });
}
