// What the tests that drive the real main window against the simulator share: the rows of
// the window's device tree a user clicks, and the writes the simulator saw. The main window
// comes from the shell, so a test including this links hvn_app as well.
#pragma once

#include "MainWindow.h"
#include "sim_launcher.h"

#include <QString>
#include <QStringList>
#include <QTreeWidgetItem>

#include <cstdint>
#include <vector>

namespace shelltree {

// The listed device at that 7-bit address (as the tree shows it, lower-case hexadecimal).
inline QTreeWidgetItem *deviceRow(MainWindow *w, const QString &address)
{
    for (QTreeWidgetItem *row : w->detectedDeviceItems)
        if (row->text(1) == address)
            return row;
    return nullptr;
}

// The command of that text under the one placed device; null when none or several are placed.
inline QTreeWidgetItem *placedCommand(MainWindow *w, const QString &text)
{
    if (!w->placedDeviceRoot || w->placedDeviceRoot->childCount() != 1)
        return nullptr;
    QTreeWidgetItem *placed = w->placedDeviceRoot->child(0);
    for (int i = 0; i < placed->childCount(); ++i)
        if (placed->child(i)->text(0) == text)
            return placed->child(i);
    return nullptr;
}

// Requests in the simulator's log that wrote data to a device (a read writes only its
// command byte, the scan's probe nothing), as "0x40: 03".
inline QStringList writesIn(const std::vector<hvnsim::Transaction> &log)
{
    QStringList out;
    for (const hvnsim::Transaction &t : log) {
        if (t.read || t.written.empty())
            continue;
        QString bytes;
        for (uint8_t b : t.written)
            bytes += QString::asprintf(" %02X", b);
        out << QString::asprintf("0x%02X:", t.address) + bytes;
    }
    return out;
}

} // namespace shelltree
