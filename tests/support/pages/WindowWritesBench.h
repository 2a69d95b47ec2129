// The bench of the tests of what a placed chip page writes for its user: the real main window in
// this process places each page kind from the simulator's default board (virtual port 0), as the
// user places it from the device tree; what every control of the page, its dock and its
// coefficient editor shows, and what the chip holds, taken before and after; the limit boxes set
// and read against the chip, and state files saved and opened through the page's own dialogs.
// Tests including it link hvn_simlauncher.
#pragma once

#include "MainWindowSupport.h"
#include "sim_launcher.h"

#include <QMap>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <algorithm>
#include <cmath>

namespace writetest {

// Where a control lives: the chip page (block view, design tool, register page), its
// configuration dock or its coefficient editor.
enum Root { Page, Dock, Editor };

// What a control shows: its text, or a number and how far it may move and still stand for
// the same chip value (half a step of the box: a code the chip converts, or the page computes
// from it, in a last digit of its own).
struct Shown
{
    QString text;
    double number = 0.0;
    double tolerance = -1.0;  // negative: compare the text

    bool operator==(const Shown &other) const
    {
        if (tolerance < 0.0 || other.tolerance < 0.0)
            return text == other.text;
        return text.section(' ', 1) == other.text.section(' ', 1) &&
               std::abs(number - other.number) <= std::max(tolerance, other.tolerance);
    }
    bool operator!=(const Shown &other) const { return !(*this == other); }
};

// The controls whose shown state differs between two snapshots, with both states.
QStringList differences(const QMap<QString, Shown> &before, const QMap<QString, Shown> &after);

// The control, or a part of it (a limit box's fields), draws its text in the colour of a
// disabled one while it is enabled.
bool greyedText(QWidget *control);

// The chip's address on the default board, in hexadecimal digits as the device tree lists it.
const char *addressOf(const QString &model);

class WindowWritesBench
{
protected:
    // For initTestCase, cleanupTestCase and cleanup.
    void startBench();
    void stopBench();
    void endRow();

    // The model's page as the user places it from the device tree, on a chip fresh from power-up
    // (its fault-response register given a fault timer, so that every field of it has an item);
    // the page already placed stays.
    bool place(const QString &model);
    void unplace();
    QWidget *root(Root which) const;
    // What every control of the page, its dock and its coefficient editor shows, by a name that
    // finds it again; the enabled state of the start and telemetry actions; and, on the first
    // generation, the coefficients the page converts its readings with. Read-outs of telemetry
    // (read-only boxes on the block view and the register page) are left out: a press may read
    // them afresh.
    QMap<QString, Shown> pageState() const;
    // The registers a page writes, as the chip holds them.
    QStringList chipState() const;
    QString eventLog() const { return w->textBrowser_log->toPlainText(); }
    // The page's Save State As and Load State, their file dialogs answered with path.
    bool saveState(const QString &path);
    bool loadState(const QString &path);
    // The code the chip holds in a register; a value no register can hold when it cannot be read.
    uint chipCode(int command);
    // Empty when the dock's limit box shows in its code field what the chip holds in its
    // register, and its design-page twin (when it has one) shows the box's value; otherwise what
    // differs.
    QString boxAgainstChip(const QString &box, int command, const char *twin);
    // Types a value into a dock limit box, at fraction of its range, with the chip taking it.
    void setLimit(const QString &box, double fraction);

    hvnsim::SimLauncher sim;
    MainWindow *w = nullptr;
    QString placedModel;
    int chipAddress = 0;
};

} // namespace writetest
