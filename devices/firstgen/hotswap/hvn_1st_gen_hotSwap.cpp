// hvn_1st_gen_hotSwap: construction and destruction.
#include "hvn_1st_gen_hotSwap.h"

#include "graphicsItem.h"

#include <QGroupBox>

hvn_1st_gen_hotSwap::hvn_1st_gen_hotSwap(DetectedDevice *device, MainWindow *mainWindow,
                                         QWidget *parent, bool standardIinCommands)
    : hvn_1st_gen_common(device, mainWindow, parent, standardIinCommands),
      temperatureUnit('C'),
      faultTimerCapFactor(0.0f),
      powerLimitSenseMinimum(0.0f),
      auxReferenceVoltage(0.0f),
      uvloHysteresisCurrent(0.0),
      pgdReferenceVoltage(0.0),
      ovloHysteresisCurrent(0.0),
      pgdHysteresisCurrent(0.0),
      ovloReferenceVoltage(0.0),
      powerLimitGainMax(0.0),
      powerLimitVinGain(0.0),
      powerLimitGainMin(0.0),
      powerLimitGainTyp(0.0),
      faultBehaviorItem(nullptr),
      plotXRanges{{0.0, 0.0}, {0.0, 0.0}}
{
    // The profile keeps the addresses of the two form members and reads them only when it
    // is used: the chip page sets the form up after this constructor returns. The label is
    // a QWidget, so its member's address may stand for a QWidget pointer's.
    createSOAprofile(reinterpret_cast<QWidget **>(&label_faultTimeoutPeriod),
                     &doubleSpinBox_faultTimeoutPeriod);

    // Masking stays off until the user enables it (and has seen the caution).
    deviceConfigDock->groupBox_faultMasking->setCheckable(true);
    deviceConfigDock->groupBox_faultMasking->setChecked(false);

    // The four chips read the same registers, but for the QP7140I's standard input over-current
    // warning. On these pages every coefficient record found sets its limit box, whatever its m.
    takeRegisters(firstGenRegisters::hotSwap(standardIinCommands), false, &coeffInfoFirstLoad);

    // A chip restarted during an outage holds its defaults again: the dock shows what it holds.
    adapterLink.answersAgain = [this] { readDeviceSettingsFromBoard(1); };
}

hvn_1st_gen_hotSwap::~hvn_1st_gen_hotSwap()
{
    delete faultBehaviorItem;
    faultBehaviorItem = nullptr;
}
