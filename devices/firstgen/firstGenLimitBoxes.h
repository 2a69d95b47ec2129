// The limit boxes of the first-generation configuration dock (hot-swap and system monitor
// pages), loaded from the device's coefficient records and limit registers.
#pragma once

#include "adapterPass.h"
#include "chipHolds.h"
#include "heldControls.h"
#include "readFailures.h"

#include <QString>

#include <cstddef>
#include <cstdint>
#include <vector>

class QDoubleSpinBox;
class groupBoxRegisterLimit;
class groupBoxSignedRegisterLimit;

typedef int PMBusDeviceHandle;

namespace firstGenLimitBoxes {

// The limit reads of the first generation: the first pointer is cleared, the second gets
// the transfer's status.
typedef long double (*LimitReader)(int *cleared_p, int *status_p, PMBusDeviceHandle handle);

// One limit box of the configuration dock and where its register and coefficients come
// from. Exactly one of the two box pointers is set.
struct LimitRow
{
    uint8_t command;
    LimitReader read;
    groupBoxRegisterLimit *box;
    groupBoxSignedRegisterLimit *signedBox;
    QString unit;
};

// The limit boxes of one page as it last loaded them, and those whose register did not answer.
class LimitBoxes
{
public:
    // run: the page's run of limit reads (readFailures::PageRuns::limits); link: the page's
    // adapter link; record, held: the page's record of what the chip holds and the controls that
    // show it, each box its register's. A design change re-reads every limit: the reads run as
    // one pass, so that a silent adapter costs them one time-out, not one each.
    LimitBoxes(readFailures::Run &run, adapterPass::Link &link, ChipHolds &record, HeldControls &held)
        : run(run), link(link), record(record), held(held)
    {
    }

    // Sets every box from its coefficient record and its register, in the order of rows. A row
    // without a record is left as it is, and so is one whose record has m = 0 where skipZeroM
    // says so; a failed register read leaves its value alone too, with a line on standard error:
    // a box which never showed the chip's value shows none and takes no input until a read of its
    // register comes through (the record's), and shows the range its coefficients give. The event
    // log hears once when limits cannot be read and once when all of them are read again.
    // firstLoadBlocked: the value boxes whose signals the program's first load keeps blocked;
    // firstLoad is cleared once that load is done.
    void load(PMBusDeviceHandle handle, const std::vector<LimitRow> &rows, bool skipZeroM,
              const std::vector<QDoubleSpinBox *> &firstLoadBlocked, bool &firstLoad);

    // Reads again, into their boxes, the limits whose register did not answer at the last load
    // or at the last call; nothing when every limit was read. The read tick calls it whenever
    // the chip answers, so that a box does not stay empty for the rest of the session.
    // limitsFromDevice: the page's flag that the boxes show what the device holds, set
    // meanwhile. A read never writes: no slider reaches its register.
    void readUnread(PMBusDeviceHandle handle, bool &limitsFromDevice);

    // The set-up at placement stores the design's coefficients many times over (each design value
    // it fills in changes them), and every store asks for the boxes again. While one of these
    // lives a load is only noted; the last one noted is made as the scope ends, so that each limit
    // register is read once, not once per store: on an FT2232 or an Aardvark each read costs a USB
    // round trip. limitsFromDevice: the page's flag, set while that load runs, as load's callers
    // set it.
    class OneLoad
    {
    public:
        OneLoad(LimitBoxes &boxes, bool &limitsFromDevice);
        ~OneLoad();
        OneLoad(const OneLoad &) = delete;
        OneLoad &operator=(const OneLoad &) = delete;

    private:
        LimitBoxes &boxes;
        bool &limitsFromDevice;
    };

    // A OneLoad scope lives: the load made as it ends reads every limit, and a read-back of the
    // settings meanwhile need not read them again.
    bool loadHeld() const { return holding > 0; }

private:
    void loadRows(PMBusDeviceHandle handle, const std::vector<std::size_t> &picked, bool detailOnStderr);

    // A load noted while a OneLoad scope lives.
    struct Noted
    {
        PMBusDeviceHandle handle = -1;
        std::vector<LimitRow> rows;
        bool skipZeroM = false;
        std::vector<QDoubleSpinBox *> firstLoadBlocked;
        bool *firstLoad = nullptr;
    };
    int holding = 0;
    bool owed = false;
    Noted noted;

    std::vector<LimitRow> rows;
    std::vector<std::size_t> unread;  // indices into rows
    bool skipZeroM = false;
    readFailures::Run &run;
    adapterPass::Link &link;
    ChipHolds &record;
    HeldControls &held;
};

} // namespace firstGenLimitBoxes
