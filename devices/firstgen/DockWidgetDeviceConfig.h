// The "Device Configuration" dock of the first-generation pages. It holds no logic of its
// own: the page reaches the form's widgets directly, sets their ranges from the DIRECT
// coefficients, connects them to its slots and fills them from the device.
#pragma once

#include <QtWidgets/QDockWidget>

#include "DockWidgetDeviceConfig_form.h"

class DockWidgetDeviceConfig : public QDockWidget, public Ui_DockWidgetDeviceConfig
{
public:
    explicit DockWidgetDeviceConfig(QWidget *parent = nullptr);
    ~DockWidgetDeviceConfig() override;
};
