// Every rule the program sets on the user's input, for the whole application at once.
#pragma once

class QObject;

// Installs the rules that keep a user's gesture from writing what the user did not choose: the
// number boxes' entry (a comma as the decimal point, a number taken only whole and confirmed),
// the rest of a click kept on the widget that took it, the wheel only for a control that has
// the focus, and keys on a closed combo opening its list. They watch every widget of the
// application for as long as owner lives (the number boxes' rule, which keeps nothing between
// entries, for as long as the application). The program installs them for the application
// before it builds its window; a test installs them for each window it builds, so that it meets
// the program's own rules and no press or wheel of an earlier test is remembered. Once per
// owner; further calls do nothing.
void installInputRules(QObject *owner);
