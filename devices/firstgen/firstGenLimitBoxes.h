// The limit boxes of the first-generation configuration dock (hot-swap and system monitor
// pages), loaded from the device's coefficient records and limit registers.
#pragma once

#include "adapterPass.h"
#include "chipHolds.h"
#include "heldControls.h"
#include "readFailures.h"

#include <QList>
#include <QString>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

class QDoubleSpinBox;
class groupBoxRegisterLimit;
class groupBoxSignedRegisterLimit;

typedef int PMBusDeviceHandle;

namespace firstGenLimitBoxes {

// One limit box of the configuration dock and its register: the page's table of registers
// gives each (a row read as a real value, and the box that shows it). Exactly one of the two box
// pointers is set; a signed box holds a two's-complement code (the temperatures).
struct LimitRow
{
    uint8_t command;
    QString name;  // the event log's name of the register
    groupBoxRegisterLimit *box;
    groupBoxSignedRegisterLimit *signedBox;
    QString unit;
};

// The limit boxes of one page as it last loaded them, and those whose register did not answer.
class LimitBoxes
{
public:
    // run: the page's run of limit reads (readFailures::PageRuns::limits); link: the page's
    // adapter link; record: the page's record of what the chip holds, which takes each register's
    // word as the chip answered it (the table binds the boxes to it); limitsFromDevice: the
    // page's flag that the boxes show what the device holds, set while a load runs. A design
    // change re-reads every limit: the reads run as one pass, so that a silent adapter costs them
    // one time-out, not one each.
    LimitBoxes(readFailures::Run &run, adapterPass::Link &link, ChipHolds &record, bool &limitsFromDevice)
        : run(run), link(link), record(record), limitsFromDevice(limitsFromDevice)
    {
    }

    // The page's limits, in the order of its table of registers, once, as the page is built.
    // skipZeroM: a row whose coefficient record has m = 0 is left as it is (the monitors);
    // firstLoad: the program's flag that its first load keeps the value boxes' signals blocked
    // (cleared once that load is done).
    void setRows(std::vector<LimitRow> rows, bool skipZeroM, bool *firstLoad);
    const std::vector<LimitRow> &limitRows() const { return rows; }

    // Sets the boxes of commands (every row when empty) from their coefficient records and their
    // registers, as one round of reads, in the order of the rows. A row without a record is left
    // as it is, and so is one whose record has m = 0 where skipZeroM says so; a failed register
    // read leaves its value alone too, with a line on standard error: a box which never showed
    // the chip's value shows none and takes no input until a read of its register comes through
    // (the record's), and shows the range its coefficients give. The event log hears once when
    // limits cannot be read and once when all of them are read again. While a OneLoad scope
    // lives the rows are only noted, and read as it ends. A read never writes: no slider reaches
    // its register. detailOnStderr: a failed read's status goes to standard error (not for the
    // read tick's reads again, which would add a line per tick).
    void load(PMBusDeviceHandle handle, const QList<uint8_t> &commands = QList<uint8_t>(),
              bool detailOnStderr = true);

    // The real value of the limit the record holds, converted as its box shows it; none while the
    // record has no value of it, or for a register that is no limit of the page's.
    std::optional<double> heldValue(PMBusDeviceHandle handle, uint8_t command) const;
    // The real value of the code the limit is written as for value to, converted as heldValue
    // converts; to itself for a register that is no limit of the page's.
    double valueAsWritten(PMBusDeviceHandle handle, uint8_t command, double to) const;

    // Whether the register's last read did not come through (its row is read again by the read
    // tick's refresh, so that a box does not stay empty for the rest of the session).
    bool unread(uint8_t command) const { return unreadCommands.contains(command); }

    // The set-up at placement stores the design's coefficients many times over (each design value
    // it fills in changes them), and every store asks for the boxes again. While one of these
    // lives a load is only noted; the rows noted are read as the scope ends, in one round, so
    // that each limit register is read once, not once per store: on an FT2232 or an Aardvark
    // each read costs a USB round trip.
    // detailOnStderr as for load, for the load made as the outermost scope ends.
    class OneLoad
    {
    public:
        explicit OneLoad(LimitBoxes &boxes, bool detailOnStderr = true);
        ~OneLoad();
        OneLoad(const OneLoad &) = delete;
        OneLoad &operator=(const OneLoad &) = delete;

    private:
        LimitBoxes &boxes;
        bool detailOnStderr;
    };

    // A OneLoad scope lives: the load made as it ends reads every limit noted, and a read-back of
    // the settings meanwhile need not read them again.
    bool loadHeld() const { return holding > 0; }

private:
    void loadRows(PMBusDeviceHandle handle, const std::vector<std::size_t> &picked, bool detailOnStderr);

    int holding = 0;
    // The rows noted while a OneLoad scope lives (indices into rows), and the handle to read on.
    std::vector<std::size_t> owed;
    PMBusDeviceHandle owedHandle = -1;

    std::vector<LimitRow> rows;
    QList<uint8_t> unreadCommands;
    bool skipZeroM = false;
    bool *firstLoad = nullptr;
    readFailures::Run &run;
    adapterPass::Link &link;
    ChipHolds &record;
    bool &limitsFromDevice;
};

} // namespace firstGenLimitBoxes
