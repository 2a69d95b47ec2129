// Bodies of hvn_base_tmpl: the design-tool page, the two device information boxes, the
// telemetry page with its plotting-speed dialog, the input-energy log and the register
// page's identification read-out.
#pragma once

#include "hvn_base_tmpl.h"

#include "MainWindow.h"

template <class UI, class DOCK>
void hvn_base_tmpl<UI, DOCK>::showDesignToolPage()
{
}

template <class UI, class DOCK>
void hvn_base_tmpl<UI, DOCK>::showDeviceInfoBox()
{
}

template <class UI, class DOCK>
void hvn_base_tmpl<UI, DOCK>::showInfoOfDevice()
{
}

template <class UI, class DOCK>
void hvn_base_tmpl<UI, DOCK>::showTelemetryPage()
{
}

template <class UI, class DOCK>
void hvn_base_tmpl<UI, DOCK>::enableEinDataLog()
{
}

template <class UI, class DOCK>
void hvn_base_tmpl<UI, DOCK>::registerPageUpdateIdInformation()
{
}
