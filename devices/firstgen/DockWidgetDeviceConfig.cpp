#include "DockWidgetDeviceConfig.h"

DockWidgetDeviceConfig::DockWidgetDeviceConfig(QWidget *parent)
    : QDockWidget(parent, Qt::WindowFlags())
{
    setupUi(this);
}

// Every widget of the form is a child of the dock and goes with it.
DockWidgetDeviceConfig::~DockWidgetDeviceConfig() = default;
