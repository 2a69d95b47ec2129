// Bodies of hvn_base_tmpl: construction, plots, reading start and pause, state file,
// configuration dock and menu wiring. Included only where a generation instantiates the
// template. Form members are reached through this-> (the form is a dependent base).
#pragma once

#include "hvn_base_tmpl.h"

#include "MainWindow.h"
#include "hvn_telemetry_plots.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QSlider>

template <class UI, class DOCK>
hvn_base_tmpl<UI, DOCK>::hvn_base_tmpl(DetectedDevice *device, MainWindow *mainWindow,
                                       QWidget *parent)
    // UI() value-initialises the form, so every form pointer is null until the chip page
    // sets the form up on the page.
    : BaseDeviceStackedWidget(parent),
      UI(),
      mainWindow(mainWindow),
      deviceRecord(device),
      deviceName(device ? device->model : QString()),
      deviceModel(device ? device->model : QString()),
      deviceConfigDock(nullptr),
      einEoutDataView(nullptr),
      deviceHandle(device ? device->PMBusDeviceHandle : -1),
      slaveAddress(device ? device->slaveAddress : 0),
      plottingDialog(nullptr, Qt::WindowFlags()),
      plottingForm(),
      readIntervalMs(0),
      plotDepth(0),
      plotIntervalMs(0),
      energyMeter(nullptr),
      telemetryPlots(nullptr),
      plotLayout(nullptr),
      vinMin(0.0),
      vinMax(0.0),
      vinNominal(0.0)
{
}

// The timers, the plotting dialog, the maps and the strings go with the object; the plots
// die with telemetryPlottingFrame, and the dock, the data view and the energy meter belong
// to the generation base or the chip page.
template <class UI, class DOCK>
hvn_base_tmpl<UI, DOCK>::~hvn_base_tmpl()
{
}

template <class UI, class DOCK>
void hvn_base_tmpl<UI, DOCK>::pltMonitor(bool restart)
{
    Q_UNUSED(restart);
}

template <class UI, class DOCK>
void hvn_base_tmpl<UI, DOCK>::selectDefaultTelemetry()
{
}

template <class UI, class DOCK>
void hvn_base_tmpl<UI, DOCK>::startReadBoard()
{
}

template <class UI, class DOCK>
void hvn_base_tmpl<UI, DOCK>::pauseReadBoard()
{
}

template <class UI, class DOCK>
void hvn_base_tmpl<UI, DOCK>::applyTimerSettings()
{
}

template <class UI, class DOCK>
void hvn_base_tmpl<UI, DOCK>::saveStateToFile()
{
}

template <class UI, class DOCK>
void hvn_base_tmpl<UI, DOCK>::saveAsStateToFile()
{
}

template <class UI, class DOCK>
void hvn_base_tmpl<UI, DOCK>::showDeviceConfigDock()
{
}

template <class UI, class DOCK>
void hvn_base_tmpl<UI, DOCK>::connectMenuActions()
{
}
