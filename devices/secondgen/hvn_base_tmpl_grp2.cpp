// The second-generation instance of the page template. Its bodies are compiled here once;
// every other user of the instance sees the extern declaration in hvn_2nd_gen_common.h.
#include "hvn_base_tmpl_energy.h"
#include "hvn_base_tmpl_impl.h"
#include "hvn_base_tmpl_masking.h"
#include "hvn_base_tmpl_soa.h"
#include "hvn_base_tmpl_views.h"

#include "DeviceStackedWidgetGrp2_form.h"
#include "DockWidgetDeviceConfigGrp2.h"

template class hvn_base_tmpl<Ui_DeviceStackedWidgetGrp2, DockWidgetDeviceConfigGrp2>;
