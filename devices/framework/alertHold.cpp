#include "alertHold.h"

#include <QString>

#include <iostream>

namespace {

void tellAsserted()
{
    std::cout << ">> SMBA BAR returned value: 0" << std::endl;
}

} // namespace

void AlertHold::released()
{
    if (on)
        end(nullptr);
}

void AlertHold::readingStopped()
{
    if (on)
        end("reading stops");
}

void AlertHold::asserted(const ReadRecord &read, const PrintRecord &print)
{
    if (!on) {
        on = true;
        heldBack = false;
        printed.reset();
        ticks = 0;
        since.start();
        tellAsserted();
        lineWaiting = true;
    }
    ++ticks;

    // A record that did not come back says nothing new; the black box's own run of read
    // failures tells the event log of it.
    const std::optional<uint16_t> word = read();
    if (!word)
        return;
    if (printed != word) {
        // A record of another word is news: it comes after the line it belongs to.
        if (!lineWaiting)
            tellAsserted();
        lineWaiting = false;
        print();
        printed = word;
        return;
    }
    if (!heldBack) {
        heldBack = true;
        std::cout << ">> SMBA BAR stays low with the same black box: it is printed again when it changes"
                     " or the alert comes back."
                  << std::endl;
    }
}

void AlertHold::end(const char *how)
{
    if (heldBack) {
        const QString seconds = QString::number(double(since.elapsed()) / 1000.0, 'f', 1);
        if (how)
            std::cout << ">> SMBA BAR is still low as " << how << ": it has been low for ";
        else
            std::cout << ">> SMBA BAR released: it was low for ";
        std::cout << seconds.toStdString() << " s (" << ticks << (ticks == 1 ? " read" : " reads") << ")."
                  << std::endl;
    }
    on = false;
    heldBack = false;
    printed.reset();
    ticks = 0;
    lineWaiting = false;
}
