// A minimal hot-swap device page for the framework's tests: built like a chip page (form on
// the page, plotting-speed form, coefficient editor, wiring, and with a placed device the
// timers and the set-up at placement), with the QP7140's design constants and chip
// operations that only record that they ran.
#pragma once

#include "hvn_1st_gen_hotSwap.h"

#include <QStringList>

class QVBoxLayout;

class RecordingHotSwapPage : public hvn_1st_gen_hotSwap
{
    Q_OBJECT

public:
    // The main window must exist; its device-placed flag chooses the full page or the
    // design tool alone, as for a chip page.
    RecordingHotSwapPage(DetectedDevice *device, MainWindow *mainWindow, QWidget *parent,
                    bool standardIinCommands = false);
    ~RecordingHotSwapPage() override;

    void initDesignTool(const QString &name) override;
    void updateRpg() override;
    void updateNoLoadTurnOnTime() override;
    void updateMinCurrentLimit() override;
    void updateTypCurrentLimit() override;
    void updateMaxCurrentLimit() override;
    void updateR2() override;
    void readDeviceSettingsFromBoard(int configPreset) override;

    // Names of the chip operations run so far, in order, with an argument where there is one
    // ("readDeviceSettingsFromBoard(1)", "initDesignTool(QP7140)").
    QStringList calls;

    QVBoxLayout *soaPlotLayout = nullptr;

public slots:
    // Chip page slots the framework's wiring connects to by name.
    void updateCoeffStore() override;
    void updateRsPowerDissipation() override;
    void showDisplayOptions();
    void maxLoadCurrentChanged();
    void currentLimitThresholdChanged_deviceConfig(int index);
};
