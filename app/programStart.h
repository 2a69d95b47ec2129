// The program's start, from its style to its main window on the screen: main runs it and then
// the event loop; the read-loop benchmark runs it and then its measurements, so that what it
// measures is the program a user runs, every rule on the application included.
#pragma once

#include "DevicePageClass.h"

#include <functional>

class MainWindow;

// Starts the program: the style, the application object, the rules on the user's input, the
// answer to "-v" or "--version" (printed, and 0 returned at once), and the main window with the
// chip pages that pages finds (null: every model gets the plain page), sized to the screen and
// shown. Then run is the rest of the run, the event loop for the program itself; its status is
// returned once the window has been deleted.
int runProgram(int &argc, char **argv, DevicePageLookup pages, const std::function<int(MainWindow &)> &run);
