// The QP7320 page: system monitor with input and output voltage, input current and power,
// temperature and an auxiliary voltage input (VAUX) without warning limits.
//
// The monitor pages stand on hvn_1st_gen_common directly (no hot-swap layer, no SOA profile,
// no energy meter) and carry their own telemetry poll, plots, register page, masking,
// coefficient store and design calculations. The bodies are split by subject, one file per
// subject for both monitor pages:
//   QP7320StackedWidget.cpp     construction, destruction, initializeDeviceAndGUI
//   monitorPageSetup.h          construction steps both monitor pages share
//   monitor_poll.cpp            runDLL, appendSample
//   monitor_plots.cpp           plotData, stopReadBoard, writeTelemetryLog
//   monitor_register.cpp        registerPageUpdateTelemetry, registerPageUpdateStatus, readBlackBox,
//                               reportAssertedAlert
//   monitor_masking.cpp         set_masking_ToBoard, maskChoicesShown
//   monitor_coeffStore.cpp      updateCoeffStore, setupCoefficientCommandGroups
//   monitor_designSetup.cpp     initDesignTool, checkDesignValues, the current-limit slots,
//                               set_deviceSettings, showDisplayOptions
//   monitor_calculators.cpp     the design calculators and design slots
#pragma once

#include "PageTelemetrySeries.h"
#include "hvn_1st_gen_common.h"

#include <QString>

#include <vector>

class graphicsItem;

class QP7320StackedWidget : public hvn_1st_gen_common
{
    Q_OBJECT

public:
    // device: the placed device's record, or the design tool's (a slot on the adapter
    // without a bus, address 0). mainWindow: its devicePlaced flag chooses the full page or
    // the design tool alone. parent: the main window's central splitter.
    QP7320StackedWidget(DetectedDevice *device, MainWindow *mainWindow, QWidget *parent);
    ~QP7320StackedWidget() override;

    // ---- virtual operations of the bases, in slot order (the slots are below) -----------
    // The chip's design constants, ranges, defaults and combo items, then one full pass of
    // the design calculations. Called once: by initializeDeviceAndGUI, or by the shell for
    // the design tool alone.
    void initDesignTool(const QString &name) override;
    // Colours the fault-timeout label.
    void checkDesignValues() override;

    // ---- construction -----------------------------------------------------------------
    // Placed mode only, once, at the end of construction.
    void initializeDeviceAndGUI();

    // ---- telemetry poll ---------------------------------------------------------------
    // Appends value, dropping the oldest beyond MaxSamples.
    void appendSample(SampleSeries &series, double value);

    // ---- telemetry log ----------------------------------------------------------------
    void writeTelemetryLog();

    // ---- black box --------------------------------------------------------------------
    void readBlackBox();
    // A read tick saw the alert line asserted: the black box, printed when it is news.
    void reportAssertedAlert();

    // ---- coefficient store ------------------------------------------------------------
    // Tells the coefficient editor which commands share one set of coefficients and which
    // the calculator may sample. Once, by the constructor.
    void setupCoefficientCommandGroups();

    // ---- design calculators (updateRsPowerDissipation and updateFETPowerDissipation are
    // slots too, below) -----------------------------------------------------------------
    void updateR1();
    void updateR2();
    void updateR3();
    void updateR4();
    void updateR6();
    void updateR5();
    void updateRfb1();
    void updateRfb2();
    void updateRpg();
    void updateRs();
    void updateRpwr();
    void updateTimerCapacitor();
    void updateMinCurrentLimit();
    void updateTypCurrentLimit();
    void updateMaxCurrentLimit();
    void updateMinPowerLimit();
    void updateTypPowerLimit();
    void updateMaxPowerLimit();
    void updateNoLoadTurnOnTime();

    // Most values one sample series keeps, as on every other page.
    static const std::size_t MaxSamples = PageTelemetrySeries::MaxSamples;

    // The first loadCoeffInfo() of the program loads the limit boxes with their signals
    // blocked; later loads let them through.
    static bool coeffInfoFirstLoad;

    // ---- members, in this order -------------------------------------------------------
    // Block-diagram item of the current-sense range (state 1 or 2); owned here.
    graphicsItem *rangeItem = nullptr;
    // Current-limit and circuit-breaker item texts by role:
    //   0 "27", 1 "54.4", 2 "Pin Cfg. 27", 3 "Pin Cfg. 54.4", 4 "45", 5 "83", 6 "90",
    //   7 "166", 8 "Pin Cfg. 45", 9 "Pin Cfg. 83", 10 "Pin Cfg. 90", 11 "Pin Cfg. 166".
    // 0 and 2 name the lower current-sense range.
    QString itemTexts[12];
    float pgdPullupCurrent = 0.0f;      // A
    float powerLimitFactor = 0.0f;      // divisor of the power limits
    float maxPowerLimitRatio = 0.0f;    // maximum / typical power limit
    float minPowerLimitRatio = 0.0f;    // minimum / typical power limit
    float timerCapacitorFactor = 0.0f;  // CT (nF) = fault timeout (ms) x this x 1000
    float maxLoadCurrentScale = 0.0f;   // first proposed maximum load current = 7.5 A x this
    // Current-sense voltages in mV {minimum, typical, maximum} of the lower and the upper
    // range.
    std::vector<double> lowRangeCurrentLimits;
    std::vector<double> highRangeCurrentLimits;
    float vauxFullScale = 0.0f;       // V at the VAUX pin; above it the design needs a divider
    float maxAuxVoltageLimit = 0.0f;  // V: maximum and first value of the VAUX maximum
    // Design constants, set by initDesignTool.
    double uvloHysteresisCurrent = 0.0;      // A
    double thresholdReferenceVoltage = 0.0;  // V
    double ovloHysteresisCurrent = 0.0;      // A
    double pgdHysteresisCurrent = 0.0;       // A
    double ovloReferenceVoltage = 0.0;       // V
    double pgdPullupVoltageMinimum = 0.0;    // V
    double pgdPullupVoltageMaximum = 0.0;    // V
    char temperatureUnit = 'C';              // 'C'
    // One series per telemetry quantity, all of one length (one value per read tick).
    SampleSeries vinSeries;
    SampleSeries voutSeries;
    SampleSeries vauxSeries;
    SampleSeries tempSeries;
    SampleSeries pinSeries;
    SampleSeries iinSeries;
    SampleSeries avgVinSeries;
    SampleSeries avgVoutSeries;
    SampleSeries avgIinSeries;
    SampleSeries avgPinSeries;
    SampleSeries avgTempSeries;
    // {first x, last x} of the limit lines of plot rows 0 and 1.
    double limitXRanges[2][2] = {{0.0, 0.0}, {0.0, 0.0}};

public slots:
    void showDisplayOptions();
    void updateCoeffStore();
    void stopReadBoard() override;
    void set_masking_ToBoard() override;
    void recalculateResistorComponents();
    void inputVoltageChanged();
    void maxVauxChanged();
    void maxLoadCurrentChanged();
    void currentLimitThresholdChanged(int index);
    void rsChanged();
    void uvloThresholdChanged();
    void uvlohysteresisChanged();
    void ovloThresholdChanged();
    void ovlohysteresisChanged();
    void pgdThresholdChanged();
    void pgdhysteresisChanged();
    void faultRetryDelayChanged();
    void faultBehaviorChanged(int index);
    void updateRsPowerDissipation();
    void updateFETPowerDissipation();
    void inputPowerSliderChanged(int position);
    void inputPowerChanged(double value);
    void currentLimitThresholdChanged_deviceConfig(int index);
    void registerPageUpdateStatus() override;
    void registerPageUpdateTelemetry();
    void runDLL();
    void plotData() override;
    // Writes the dock's current-limit choice into DEVICE_SETUP (placed device only).
    void set_deviceSettings();

protected:
    // The fault choices' labels follow them (red while a gate choice shows).
    void maskChoicesShown() override;
};
