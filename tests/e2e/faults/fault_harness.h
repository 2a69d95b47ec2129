// What the fault tests share: the real main window in this process against the chip
// simulator on virtual port 0, an answerer for the boxes it raises, a capture of standard
// error, and the bookkeeping that shows whether everything opened was freed again.
#pragma once

#include "BaseDeviceStackedWidget.h"
#include "MainWindow.h"
#include "MainWindowSupport.h"
#include "chipPages.h"
#include "sim_launcher.h"
#include "ModalAnswerer.h"
#include "ShellTreeSupport.h"

#include <PMBusLib.h>

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QRegularExpression>
#include <QSet>
#include <QMessageBox>
#include <QPointer>
#include <QStringList>
#include <QTimer>
#include <QTreeWidgetItem>

#include <unistd.h>

#include <cstdio>
#include <string>

namespace faults {

// Presses the button of that text on every modal box that comes up while it lives, and
// keeps the boxes' titles and texts.
using BoxAnswerer = ModalAnswerer;

// Collects standard error (descriptor 2) while it lives; the text is passed on to the real
// standard error afterwards, so a sanitizer report or a library message is never lost.
class StderrCapture
{
public:
    StderrCapture()
    {
        std::fflush(stderr);
        file = std::tmpfile();
        saved = dup(2);
        dup2(fileno(file), 2);
    }
    ~StderrCapture() { text(); }
    std::string text()
    {
        if (saved >= 0) {
            std::fflush(stderr);
            dup2(saved, 2);
            close(saved);
            saved = -1;
            std::rewind(file);
            char buffer[4096];
            size_t n;
            while ((n = std::fread(buffer, 1, sizeof buffer, file)) > 0)
                captured.append(buffer, n);
            std::fclose(file);
            std::fwrite(captured.data(), 1, captured.size(), stderr);
        }
        return captured;
    }

private:
    std::FILE *file = nullptr;
    int saved = -1;
    std::string captured;
};

using windowtest::openSlots;

inline int openVirtualPorts()
{
    int n = 0;
    for (const PMBusAdapterPort &row : PMBusAdapterPorts[PMBusPortTable_VI2C])
        n += row.open_count;
    return n;
}

// Connections of this process to the virtual I2C server on virtual port 0: the adapter
// connections the bus library holds.
inline int openSockets()
{
    QSet<QString> toServer;
    const QString remotePort = QString(":%1").arg(hvnsim::SimLauncher::basePort(), 4, 16, QChar('0')).toUpper();
    QFile tcp("/proc/net/tcp");
    if (tcp.open(QIODevice::ReadOnly)) {
        tcp.readLine();  // header
        while (!tcp.atEnd()) {
            const QStringList f = QString::fromLatin1(tcp.readLine()).split(' ', Qt::SkipEmptyParts);
            // sl local rem st tx:rx tr:when retrnsmt uid timeout inode
            if (f.size() > 9 && f.at(2).endsWith(remotePort) && f.at(3) == "01")
                toServer.insert(QString("socket:[%1]").arg(f.at(9)));
        }
    }
    int n = 0;
    const QDir fds("/proc/self/fd");
    for (const QString &fd : fds.entryList(QDir::Files | QDir::System))
        n += toServer.contains(QFile::symLinkTarget(fds.filePath(fd)).section('/', -1)) ? 1 : 0;
    return n;
}

// How many times the chip at address was asked for command (transactions that began with it), as
// the simulator's log has it: a tick that has come and gone shows there, with no clock to wait on.
inline int askedFor(hvnsim::SimLauncher &sim, int address, int command)
{
    int n = 0;
    for (const hvnsim::Transaction &t : sim.transactions())
        n += t.address == address && !t.written.empty() && t.written.front() == command ? 1 : 0;
    return n;
}

// A line of standard error that says a transfer failed (the adapter's unsupported-call
// notices, which come and go with their own call counters, do not count).
inline bool reportsFailure(const std::string &text)
{
    static const QRegularExpression failure(
        "PMBusLibStatus_|socket_read|socket_write|recv\\(\\) failed|Reply longer|Invalid reply");
    return QString::fromStdString(text).contains(failure);
}

// The 7-bit addresses (as the tree shows them, lower-case hexadecimal) of the listed devices.
inline QStringList listedAddresses(MainWindow *w)
{
    QStringList out;
    for (QTreeWidgetItem *row : w->detectedDeviceItems)
        out << row->text(1);
    return out;
}

using shelltree::deviceRow;

// The window scans in its constructor; a "not detected" question is answered "Ignore".
// The texts of the boxes that came up go to *boxTexts.
inline MainWindow *buildWindow(QStringList *boxTexts = nullptr)
{
    BoxAnswerer answerer(QStringLiteral("Ignore"));
    MainWindow *w = windowtest::buildMainWindow();
    w->resize(1200, 900);
    w->show();
    if (boxTexts)
        *boxTexts = answerer.texts;
    return w;
}

inline void destroyWindow(MainWindow *&w)
{
    if (!w)
        return;
    w->unplaceDevice();
    delete w;
    w = nullptr;
}

// The chip page of that model is the one placed (its object name is its class name), and its
// home page names the model and the address the scan found.
inline QString placedPageProblem(MainWindow *w, const QString &model, const QString &address)
{
    if (!w->devicePlaced || !w->devicePage)
        return QStringLiteral("nothing placed");
    const DevicePageClass *pageClass = chipPageClassFor(model);
    if (!pageClass)
        return QStringLiteral("no chip page for ") + model;
    if (w->devicePage->objectName() != QLatin1String(pageClass->className))
        return QStringLiteral("page ") + w->devicePage->objectName() + QStringLiteral(" for ") + model;
    auto label = w->devicePage->findChild<QLabel *>(QStringLiteral("label_model"));
    if (!label)
        return QStringLiteral("no model label");
    const QRegularExpression shown("^" + QRegularExpression::escape(model) + " \\(addr: ?" + address + "\\)$");
    if (!label->text().contains(shown))
        return QStringLiteral("model label reads \"") + label->text() + QStringLiteral("\"");
    return QString();
}

// Bus transactions in the simulator's log that wrote data to a device.
using shelltree::writesIn;

}  // namespace faults
