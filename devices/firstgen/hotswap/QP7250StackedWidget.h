// The QP7250 page: as QP7240 without the power-good output: its design widgets are
// hidden and its pull-up resistor is a fixed value.
//
// The bodies are split by subject, one file per subject for all four hot-swap pages:
//   QP7250StackedWidget.cpp      construction and destruction
//   hotswap_designSetup.cpp      initDesignTool, set_deviceSettings, circuitBreakerThresholdChanged
//   hotswap_displayOptions.cpp   showDisplayOptions
//   hotswap_currentLimit.cpp     the current-limit slots and the three current limits
//   hotswap_calculators.cpp      updateR2, updateRpg, updateRsPowerDissipation, updateNoLoadTurnOnTime
//   hotswap_coeffStore.cpp       updateCoeffStore, setupCoefficientCommandGroups
#pragma once

#include "hvn_1st_gen_hotSwap.h"

#include <QString>
#include <QStringList>

#include <vector>

class QVBoxLayout;
class graphicsItem;

class QP7250StackedWidget : public hvn_1st_gen_hotSwap
{
    Q_OBJECT

public:
    // device: the placed device's record, or the design tool's (a slot on the adapter
    // without a bus, address 0). mainWindow: its devicePlaced flag chooses the full page or
    // the design tool alone. parent: the main window's central splitter.
    QP7250StackedWidget(DetectedDevice *device, MainWindow *mainWindow, QWidget *parent);
    ~QP7250StackedWidget() override;

    // The chip's design constants, ranges, defaults and combo items, then one full pass of
    // the design calculations. Called once: by the set-up at placement, or by the shell for
    // the design tool alone.
    void initDesignTool(const QString &name) override;

    // ---- the chip formulas, in the base's order (updateCoeffStore and
    // updateRsPowerDissipation are slots too, below) ---------------------------------------
    void updateRpg() override;
    void updateNoLoadTurnOnTime() override;
    void updateMinCurrentLimit() override;
    void updateTypCurrentLimit() override;
    void updateMaxCurrentLimit() override;
    void updateR2() override;

    // Tells the coefficient editor which commands share one set of coefficients and which
    // the calculator may sample. Once, by the constructor.
    void setupCoefficientCommandGroups();

    // ---- members, in this order -------------------------------------------------------
    // Current-limit and circuit-breaker item texts by role, from the chip's table
    // (hotSwapChipTexts::qp7240), which also says which of them name the lower setting.
    QStringList itemTexts;
    float pgdPullupCurrent = 0.0f;     // A (kept for the common layout; this chip has no power-good output)
    float powerLimitScale = 0.0f;      // divisor in the power-limit gains
    float maxFetPowerDefault = 0.0f;   // W: first value of the maximum MOSFET power
    float maxLoadCurrentScale = 0.0f;  // first proposed maximum load current = 8.5 A x this
    // Current-limit sense voltages in mV {minimum, typical, maximum} of the lower and the
    // upper setting.
    std::vector<double> lowRangeCurrentLimits;
    std::vector<double> highRangeCurrentLimits;
    float maxAuxVoltageLimit = 0.0f;       // V: maximum of the VAUX maximum
    double pgdPullupVoltageMinimum = 0.0;  // V, set by initDesignTool
    double pgdPullupVoltageMaximum = 0.0;  // V, set by initDesignTool
    double uvloThresholdReference = 0.0;   // V: reference of R2, set by initDesignTool
    // V: subtracted from the UVLO threshold in R2's divisor, beside the reference. Nothing
    // on this chip calls for one, so it stays 0 and R2 follows the same divider formula as
    // on QP7140.
    double uvloThresholdOffset = 0.0;
    graphicsItem *currentLimitPinItem = nullptr;  // block diagram "cl"; the scene owns it
    QVBoxLayout *soaPlotLayout = nullptr;         // on widget_soa

public slots:
    void showDisplayOptions();
    void maxLoadCurrentChanged();
    void currentLimitThresholdChanged(int index);
    void circuitBreakerThresholdChanged(int index);
    void updateRsPowerDissipation() override;
    void currentLimitThresholdChanged_deviceConfig(int index);
    // Writes DEVICE_SETUP from the dock's circuit-breaker, current-limit and retry choices.
    void set_deviceSettings();
    void updateCoeffStore() override;
};
