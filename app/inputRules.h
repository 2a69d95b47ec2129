// Every rule the program sets on the user's input, for the whole application at once.
#pragma once

class QApplication;

// Installs the rules that keep a user's gesture from writing what the user did not choose: the
// number boxes' entry (a comma as the decimal point, a number taken only whole and confirmed),
// the rest of a click kept on the widget that took it, the wheel only for a control that has
// the focus, and keys on a closed combo opening its list. They watch every widget of the
// application while it lives. The program calls this before it builds its window, and every
// test that builds the window calls it too, so that the tests meet the program's own rules.
// Once per application; further calls do nothing.
void installInputRules(QApplication *app);
