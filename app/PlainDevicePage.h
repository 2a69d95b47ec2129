// The page placed for a supported model whose chip page is not in this build: it shows
// the device's record and, on a placed device, the identification the chip reports.
// It also stands in as the design-tool page of such a model.
#pragma once

#include "BaseDeviceStackedWidget.h"

#include <QString>

class MainWindow;
class QLabel;
class QWidget;
struct DetectedDevice;

class PlainDevicePage : public BaseDeviceStackedWidget
{
public:
    // Reads the main window's devicePlaced flag: set, the page reads the chip's
    // identification once through the record's device slot; clear, it touches no device.
    PlainDevicePage(DetectedDevice *device, MainWindow *mainWindow, QWidget *parent);

    void gotoSystemBlockView() override;
    void showDesignToolPage() override;
    void showDeviceInfoBox() override;
    void showDeviceConfigDock() override;
    void showTelemetryPage() override;
    void gotoRegisterPage() override;
    void gotoPinDemoPage() override;
    void updateSOAplot(SOAprofile *profile) override;

    // Puts the model's name on the design page.
    void initDesignTool(const QString &model);

    QWidget *homePage = nullptr;
    QWidget *designPage = nullptr;
    QLabel *label_designTool = nullptr;
    // Identification read back from the chip; empty on a design-tool page.
    QString readManufacturer;
    QString readModel;
    QString readRevision;

private:
    DetectedDevice *deviceRecord;
    MainWindow *mainWindow;
};
