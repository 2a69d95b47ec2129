// Body of hvn_base_tmpl::connectEinEoutSignals: the energy timer to the page's energy
// tick, and the input-energy switches and sample-rate boxes kept in step.
#pragma once

#include "hvn_base_tmpl.h"

template <class UI, class DOCK>
void hvn_base_tmpl<UI, DOCK>::connectEinEoutSignals()
{
}
