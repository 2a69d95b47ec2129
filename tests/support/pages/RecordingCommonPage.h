// A minimal first-generation page without the hot-swap layer, built the way the system
// monitor pages are: every operation a monitor page supplies only records that it ran.
#pragma once

#include "hvn_1st_gen_common.h"

#include <QStringList>

class RecordingCommonPage : public hvn_1st_gen_common
{
    Q_OBJECT

public:
    RecordingCommonPage(DetectedDevice *device, MainWindow *mainWindow, QWidget *parent);
    ~RecordingCommonPage() override;

    void initDesignTool(const QString &name) override;
    void checkDesignValues() override;

    // Names of the page operations run so far, in order.
    QStringList calls;

public slots:
    void set_masking_ToBoard() override;
    void plotData() override;
    void registerPageUpdateStatus() override;
    void stopReadBoard() override;
    // The monitor pages' own read tick and the slots the common wiring names.
    void runDLL();
    void showDisplayOptions();
    void registerPageUpdateTelemetry();
    void inputVoltageChanged();
    void maxVauxChanged();
    void maxLoadCurrentChanged();
    void rsChanged();
    void uvloThresholdChanged();
    void uvlohysteresisChanged();
    void ovloThresholdChanged();
    void ovlohysteresisChanged();
    void pgdThresholdChanged();
    void pgdhysteresisChanged();
    void faultRetryDelayChanged();
    void faultBehaviorChanged(int index);
    void inputPowerChanged(double value);
    void inputPowerSliderChanged(int position);
    void currentLimitThresholdChanged_deviceConfig(int index);
};
