// The "Device Configuration" dock of the second-generation pages (QP7410, QP7420). It holds no
// logic of its own: the page reaches the form's widgets directly, sets their ranges from the
// chip's coefficients, connects them to its slots and fills them from the device.
#pragma once

#include <QtWidgets/QDockWidget>

#include "DockWidgetDeviceConfigGrp2_form.h"

class DockWidgetDeviceConfigGrp2 : public QDockWidget, public Ui_DockWidgetDeviceConfigGrp2
{
public:
    explicit DockWidgetDeviceConfigGrp2(QWidget *parent = nullptr);
    ~DockWidgetDeviceConfigGrp2() override;
};
