// How the main window builds the page of one chip model. The chip pages live in the devices
// library, which links the shell; the program hands the window their look-up at start, and
// models without one get the plain page.
#pragma once

#include <QString>

class BaseDeviceStackedWidget;
class MainWindow;
class QWidget;
struct DetectedDevice;

struct DevicePageClass
{
    const char *model;
    const char *className; // the page's object name
    BaseDeviceStackedWidget *(*build)(DetectedDevice *device, MainWindow *window, QWidget *parent);
    // Runs the design-tool set-up of a page built without a placed device.
    void (*initDesignTool)(BaseDeviceStackedWidget *page, const QString &model);
};

// Returns the page class of an exact model text, or null.
using DevicePageLookup = const DevicePageClass *(*)(const QString &model);
