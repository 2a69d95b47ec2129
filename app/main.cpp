// The program: its start (programStart) with the chip pages, then the event loop.
#include "programStart.h"
#ifdef HVN_HAVE_CHIP_PAGES
#include "chipPages.h"
#endif

#include <QApplication>

int main(int argc, char *argv[])
{
#ifdef HVN_HAVE_CHIP_PAGES
    const DevicePageLookup pages = &chipPageClassFor;
#else
    const DevicePageLookup pages = nullptr;
#endif
    return runProgram(argc, argv, pages, [](MainWindow &) { return QApplication::exec(); });
}
