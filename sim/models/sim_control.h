// Line commands that steer a simulated board from a test (set operating points, raise faults,
// arm injections, read the transaction log). Shared by the server and the stand-in library.
#pragma once

#include "sim_board.h"

#include <string>
#include <vector>

namespace hvnsim {

// Runs one command line. The reply is zero or more data lines followed by one line that
// starts with "OK" or "ERR". *quit is set by QUIT.
std::vector<std::string> runControl(Board &board, const std::string &line, bool *quit = nullptr);

bool quantityFromName(const std::string &name, Quantity *out);

} // namespace hvnsim
