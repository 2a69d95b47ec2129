// A timer tick of a device page, or one action of the user on it (placing the device, a
// register-page button, loading a state file), as one pass on its adapter: once the adapter
// itself fails a transaction of the pass (it does not answer within its time-out, or the
// connection is gone) the pass's other transactions are not sent, so a silent adapter costs the
// tick or the action one time-out instead of one per transaction. The event log hears once that
// the connection is lost, with what brings it back, and once that the adapter answers again.
#pragma once

#include <QString>

#include <functional>

typedef int PMBusDeviceHandle;

namespace adapterPass {

// What the event log has been told about the connection to a page's adapter.
class Link
{
public:
    // After a tick: the first tick that finds the connection lost prints "! The host adapter
    // <name> does not answer: ...", the first that finds it answering again ">> The host adapter
    // <name> answers again."; every other tick prints nothing.
    void settle(PMBusDeviceHandle handle);
    bool toldLost() const { return told; }
    // Runs, in a pass of its own, once the adapter answers again after a loss was told: a
    // chip that was restarted or power-cycled meanwhile holds its defaults, not the settings
    // the page shows, so the page reads them again (without writing).
    std::function<void()> answersAgain;

private:
    bool told = false;
};

// One tick's pass: while it lives, a transaction the adapter fails keeps the tick's later ones
// off the bus; when it ends the link is settled.
class Pass
{
public:
    Pass(Link &link, PMBusDeviceHandle handle);
    ~Pass();
    Pass(const Pass &) = delete;
    Pass &operator=(const Pass &) = delete;

private:
    Link &link;
    PMBusDeviceHandle handle;
};

// For the start of reading. The virtual adapter's port is its server's fixed TCP port, so the
// connection it lost (the server stopped, or stopped answering) is made again by running the
// port's open sequence again. An FT2232's or an Aardvark's port is its place in the list the
// last bus scan found, which a replugged adapter need not take again: those are not reopened.
// A reopen that fails (the server still down) is told in the event log, once for each call.
void reopenIfLost(PMBusDeviceHandle handle);

// The slot's adapter as the device tree names it ("FT2232-0", "virtual-0", "Aardvark-0").
QString adapterName(PMBusDeviceHandle handle);

} // namespace adapterPass
