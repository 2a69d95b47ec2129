// The common base of the hot-swap controller pages (QP7140, QP7140I, QP7240, QP7250): the
// telemetry series and read loop, plotting, telemetry log, black box, register page,
// fault and gate masking, the design tool's calculators and check, the input-power limit
// and the set-up at placement. The chip pages give the design constants and the chip
// formulas (the nine operations without a body below).
//
// The bodies are split by subject:
//   hvn_1st_gen_hotSwap.cpp              construction and destruction
//   hvn_1st_gen_hotSwap_setup.cpp        design-tool and configuration wiring, set-up at
//                                        placement
//   hvn_1st_gen_hotSwap_readLoop.cpp     read tick
//   hvn_1st_gen_hotSwap_plotting.cpp     plot tick
//   hvn_1st_gen_hotSwap_log.cpp          stop and telemetry log
//   hvn_1st_gen_hotSwap_blackBox.cpp     black-box printout
//   hvn_1st_gen_hotSwap_register.cpp     register-page reads
//   hvn_1st_gen_hotSwap_masking.cpp      alert and gate masks
//   hvn_1st_gen_hotSwap_design.cpp       design calculators and their slots
//   hvn_1st_gen_hotSwap_designCheck.cpp  design-value check
//   hvn_1st_gen_hotSwap_limits.cpp       input-power limit pair
#pragma once

#include "PageTelemetrySeries.h"
#include "blackBoxReadout.h"
#include "hvn_1st_gen_common.h"

#include <vector>

class graphicsItem;

class hvn_1st_gen_hotSwap : public hvn_1st_gen_common
{
    Q_OBJECT

public:
    // standardIinCommands: set only by the QP7140I page.
    hvn_1st_gen_hotSwap(DetectedDevice *device, MainWindow *mainWindow, QWidget *parent,
                        bool standardIinCommands);
    ~hvn_1st_gen_hotSwap() override;

    // ---- implemented here ---------------------------------------------------------------
    void checkDesignValues() override;
    // DEVICE_SETUP's circuit-breaker choice (and its design-page twin) and retries besides its
    // current-limit setting.
    QList<StateFileReader::Composed> composedStateFileRegisters() override;

    // ---- virtual operations this class adds, in this order: the chip formulas -----------
    // Design values to DIRECT coefficient records in the bus library, then the coefficient
    // editor refreshed (which emits updated()).
    virtual void updateCoeffStore() = 0;
    virtual void updateRpg() = 0;
    // Also raises the fault timeout when it is shorter than the turn-on time.
    virtual void updateNoLoadTurnOnTime() = 0;
    virtual void updateRsPowerDissipation() = 0;
    virtual void updateMinCurrentLimit() = 0;
    virtual void updateTypCurrentLimit() = 0;
    virtual void updateMaxCurrentLimit() = 0;
    virtual void updateR2() = 0;

    // ---- design calculators -------------------------------------------------------------
    void updateR1();
    void updateR3();
    void updateR4();
    void updateR5();
    void updateR6();
    void updateRfb1();
    void updateRfb2();
    void updateRs();
    void updateTimerCapacitor();
    void updateRpwr();
    void updateMinPowerLimit();
    void updateTypPowerLimit();
    void updateMaxPowerLimit();

    // ---- wiring and set-up --------------------------------------------------------------
    void connectDesignToolSignals();
    // Only with a placed device.
    void connectDeviceConfigSignals();

    // ---- read loop, log, black box, masks -----------------------------------------------
    // Appends one value; a series past PageTelemetrySeries::MaxSamples drops its oldest.
    void appendSample(SampleSeries &series, double value);
    void writeTelemetryLog();
    void readBlackBox();
    // A read tick saw the alert line asserted: the black box, printed when it is news.
    void reportAssertedAlert();
    // The four chips latch the same black box, and print it alike.
    static const BlackBoxChip blackBoxChip;

    // One flag for the whole program run: only the first loadCoeffInfo blocks the limit
    // spin boxes' signals while it sets them up.
    static bool coeffInfoFirstLoad;

    // ---- members, in this order ---------------------------------------------------------
    char temperatureUnit;  // 'C'
    // Design constants, given by the chip page before the calculators first run.
    float faultTimerCapFactor;     // CT [nF] = timeout [ms] x factor x 1000
    float powerLimitSenseMinimum;  // V
    float auxReferenceVoltage;     // V
    double uvloHysteresisCurrent;  // A
    double pgdReferenceVoltage;    // V
    double ovloHysteresisCurrent;  // A
    double pgdHysteresisCurrent;   // A
    double ovloReferenceVoltage;   // V
    double powerLimitGainMax;
    double powerLimitVinGain;
    double powerLimitGainMin;
    double powerLimitGainTyp;
    graphicsItem *faultBehaviorItem;  // owned; set by the chip page
    PageTelemetrySeries telemetrySeries;
    // First and last x of the limit lines of plot 0 and of plot 1.
    double plotXRanges[2][2];

public slots:
    void initializeDeviceAndGUI();
    void updateFETPowerDissipation();
    void stopReadBoard() override;
    void recalculateResistorComponents();
    void inputVoltageChanged();
    void pgdPullupVoltageChanged();
    void maxVauxChanged();
    void outputLoadCapcitanceChanged();
    void rsChanged();
    void fetRdsonChanged();
    void maxFetPowerLimitChanged();
    void uvloThresholdChanged();
    void uvlohysteresisChanged();
    void ovloThresholdChanged();
    void ovlohysteresisChanged();
    void pgdThresholdChanged();
    void pgdhysteresisChanged();
    void faultRetryDelayChanged();
    void faultBehaviorChanged(int index);
    void r1Changed();
    void r3Changed();
    void rfb1Changed();
    void minPowerLimitChanged();
    void minCurrentLimitChanged();
    void inputPowerSliderChanged(int position);
    void inputPowerChanged(double value);
    void circuitBreakerThresholdChanged_deviceConfig(int index);
    void faultMaskingToggled(bool checked);
    void registerPageUpdateStatus() override;
    void registerPageUpdateTelemetry();
    void set_masking_ToBoard() override;
    void runDLL();
    void plotData() override;

protected:
    // A gate-masked fault's label turns red.
    void maskChoicesShown() override;
};
