// Body of hvn_base_tmpl::updateSOAplot: the MOSFET operating area that the design's
// current and power limits allow, beside the SOA curve chosen in the SOA table dialog.
#pragma once

#include "hvn_base_tmpl.h"

#include "SOAprofile.h"

template <class UI, class DOCK>
void hvn_base_tmpl<UI, DOCK>::updateSOAplot(SOAprofile *profile)
{
    Q_UNUSED(profile);
}
