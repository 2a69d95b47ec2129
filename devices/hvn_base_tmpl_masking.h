// Bodies of hvn_base_tmpl's operations on the fault-mask defaults.
#pragma once

#include "hvn_base_tmpl.h"

template <class UI, class DOCK>
bool hvn_base_tmpl<UI, DOCK>::faultMaskCombosAtDefault()
{
    // The answer is constant: no combo is read, so it does not depend on what the dock shows or on
    // faultMaskDefaults.
    return true;
}

template <class UI, class DOCK>
void hvn_base_tmpl<UI, DOCK>::setFaultMaskingEnabled(int on, bool warn)
{
    Q_UNUSED(on);
    Q_UNUSED(warn);
}

template <class UI, class DOCK>
void hvn_base_tmpl<UI, DOCK>::setFaultMaskingToDefault()
{
}
