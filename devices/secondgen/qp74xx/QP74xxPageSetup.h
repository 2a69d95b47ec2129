// What the QP7410 and QP7420 pages share beyond hvn_2nd_gen_common: they are built, wired and
// torn down alike and set up their design tool alike; only their design check differs. The
// chip classes add no members, so these work on the common base.
//
//   QP74xxPageSetup.cpp           construction before and after the design-tool set-up,
//                                 destruction
//   QP74xxPageSetup_design.cpp    the design-tool set-up and both chips' design checks
//   QP74xxPageSetup_wiring.cpp    the signal wiring and the state-map entries
#pragma once

#include <QString>

class QWidget;
class hvn_2nd_gen_common;

namespace qp74xxPageSetup {

// ---- construction (QP74xxPageSetup.cpp) --------------------------------------------------
// Everything up to the design-tool set-up: chip constants, form, cleared coefficient tables,
// captions, block diagram, SOA plot, the design-tool connections made before the set-up and
// the menu actions.
void buildBeforeDesignTool(hvn_2nd_gen_common *page);
// Everything after it: the remaining design-tool connections; on a design-tool page the
// navigation and the end; on a placed page the dock, the dialogs, the log heading, the
// device wiring, the energy meter, the state maps, the device initialisation and the plots.
// parent is the page's constructor argument (the main window's central splitter), which
// holds the dock and the two parentless-looking dialogs. Ends by setting pageReady.
void buildAfterDesignTool(hvn_2nd_gen_common *page, QWidget *parent);
// The chip destructor's work, before the base destructors run.
void tearDown(hvn_2nd_gen_common *page);

// ---- design tool (QP74xxPageSetup_design.cpp) ---------------------------------------------
// The chip picture, the design page's combo items and defaults, then one run of the
// calculators. Both chips' initDesignTool.
void initDesignTool(hvn_2nd_gen_common *page, const QString &model);
void checkDesignValuesQP7410(hvn_2nd_gen_common *page);
void checkDesignValuesQP7420(hvn_2nd_gen_common *page);

// ---- wiring (QP74xxPageSetup_wiring.cpp) ---------------------------------------------------
// Design-tool connections made before the set-up (input voltage ... address info button).
void connectDesignToolBeforeSetup(hvn_2nd_gen_common *page);
// Design-tool connections made after it (current-limit range, CB ratio, fault timer).
void connectDesignToolAfterSetup(hvn_2nd_gen_common *page);
// Placed page: dock visibility and on/off, limit boxes, masks, sense resistor, configuration
// registers, GPIO masks and configuration, WARN_OL_DATA_CONFIG, OP_OL/OC_OL, averaging and
// energy settings, AUX serial, telemetry page (before the energy meter is made).
void connectDeviceSignalsBeforeEnergyMeter(hvn_2nd_gen_common *page);
// Placed page: plot selection, register page, read-button guards, pin demo and the timers
// (after the energy timer is started).
void connectDeviceSignalsAfterEnergyTimer(hvn_2nd_gen_common *page);
// Placed page: the double-spin-box, combo-box and slider state maps.
void fillStateMaps(hvn_2nd_gen_common *page);

} // namespace qp74xxPageSetup
