// The read-backs owed to writes the page's adapter failed. An adapter that does not answer
// refused nothing, yet the write may reach the chip all the same: a virtual adapter's server that
// stopped keeps the request it took and carries it out once it runs again, and a write that timed
// out on a real adapter may have gone out on the bus. Once the adapter answers again, the pass
// that finds it so reads back, without writing, what each such write touched, after the page has
// read its settings again, and the controls show what the chip holds.
#pragma once

#include "adapterPass.h"
#include "readFailures.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <QString>
#include <QTimer>
#include <QVariant>

#include <functional>

class QWidget;

namespace pageWrite {

class WatchedControls;

// Reads what a write touched back from the chip and shows it, without writing anything.
using ReadBack = std::function<void()>;

// The page's adapter as its writes meet it: the link their passes run on, and the device slot.
struct WriteAdapter
{
    WriteAdapter() = default;
    WriteAdapter(const WriteAdapter &) = delete;
    WriteAdapter &operator=(const WriteAdapter &) = delete;

    // The adapter failed its last transaction itself (time-out, connection gone), not the chip
    // refusing it: nothing read back now could come through.
    bool silent() const;

    // Without the page's link the writes' passes are told nowhere.
    adapterPass::Link ownLink;
    adapterPass::Link *link = &ownLink;
    PMBusDeviceHandle handle = -1;
};

class OwedReadBacks : public QObject
{
public:
    // reads: the run of failures the read-backs of refused settings tell theirs in.
    OwedReadBacks(const WriteAdapter &adapter, WatchedControls &shown, readFailures::Run &reads);
    OwedReadBacks(const OwedReadBacks &) = delete;
    OwedReadBacks &operator=(const OwedReadBacks &) = delete;

    // A write the adapter failed: readBack shows what it touched once the adapter answers again;
    // asked, the controls put back, with the values the change had moved them to (none for a
    // command). A stopped server is watched for meanwhile, since asking it costs nothing until
    // its late reply is in; another silent adapter is found answering by the page's next pass.
    void owe(const QString &name, const ReadBack &readBack, const QHash<QWidget *, QVariant> &asked);
    bool any() const { return !owed.isEmpty(); }
    // An owed read-back runs now: no change of the user's is on its way.
    bool running() const { return readingOwed; }
    // A change of the user's now under way moved controls an owed read-back would show: the
    // write it sets off decides what they show, and that read-back is no longer owed.
    void dropMovedAgain();
    // The adapter answers again: each owed read-back runs, within the pass that found it so.
    void readBackAll();

private:
    struct Owed
    {
        // The value each control was put back on (the last the chip was known to hold) and the
        // value asked for.
        struct Values
        {
            QVariant before;
            QVariant asked;
        };
        QString name;
        ReadBack readBack;
        QHash<QWidget *, Values> shown;
    };
    // While read-backs are owed to a stopped server: a pass that finds out whether its late
    // reply is in, which sends nothing until it is.
    void lookForAnswer();

    const WriteAdapter &adapter;
    WatchedControls &shown;
    readFailures::Run &reads;
    QList<Owed> owed;
    bool readingOwed = false;
    QTimer answerWatch;
};

} // namespace pageWrite
