#include "DockWidgetDeviceConfigGrp2.h"

DockWidgetDeviceConfigGrp2::DockWidgetDeviceConfigGrp2(QWidget *parent)
    : QDockWidget(parent, Qt::WindowFlags())
{
    setupUi(this);
}

// Every widget of the form is a child of the dock and goes with it.
DockWidgetDeviceConfigGrp2::~DockWidgetDeviceConfigGrp2() = default;
