// Fixture pieces the device-page tests share: a step run on a page as the generation base it
// is, the end of a test that placed a page, the capture of what a page prints on standard
// output (the event log), and the four hot-swap chips of the simulated board with their
// addresses. The main window they place pages in comes from MainWindowSupport.h.
#pragma once

#include "MainWindowSupport.h"
#include "ModalAnswerer.h"
#include "StdoutCapture.h"
#include "heldControls.h"
#include "hvn_1st_gen_common.h"
#include "hvn_2nd_gen_common.h"

#include <PMBusLib.h>

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <QtTest>

#include <iostream>
#include <sstream>
#include <string>

namespace pagetest {

// Runs f on the page as the generation base it is; false when it is of neither.
template <class F>
bool onPage(QWidget *page, F f)
{
    if (auto *first = dynamic_cast<hvn_1st_gen_common *>(page))
        f(first);
    else if (auto *second = dynamic_cast<hvn_2nd_gen_common *>(page))
        f(second);
    else
        return false;
    return true;
}

// The load a chip is read at in the tests that check a reading against it: 12 V in, 5 A drawn.
const char *const theLoad = "vin=12 iload=5";

// The configuration dock's combo box of that name; null when the page has none.
inline QComboBox *dockCombo(QWidget *page, const QString &name)
{
    QComboBox *combo = nullptr;
    onPage(page, [&](auto *p) { combo = p->deviceConfigDock->template findChild<QComboBox *>(name); });
    return combo;
}

// The name of the dock's control of the setting that scales the chip's current and power.
inline QString settingCombo(const QString &model)
{
    return model.startsWith(QLatin1String("QP74")) ? QStringLiteral("comboBox_currentLimitRange_RegD9hDeviceSetup")
                                                   : QStringLiteral("comboBox_currentLimitThreshold_deviceConfig");
}

// The user chooses the other of the setting's first two items than the one it shows (on the
// QP7140 the upper range's "46" or its first item, both of the same kind). Returns the item it
// showed before.
inline int switchSetting(QComboBox *setting)
{
    const int before = setting->currentIndex();
    setting->setCurrentIndex(before == 1 ? 0 : 1);
    return before;
}

// What a read-out label of the page shows once the readings the page keeps aside for its next
// repaint are shown; empty when they are not shown in time.
template <class Label>
QString shownOnceDue(QWidget *page, Label label)
{
    QString text;
    onPage(page, [&](auto *p) {
        if (QTest::qWaitFor([p] { return p->readOuts.asideDueAt() < 0; }))
            text = label(p)->text();
    });
    return text;
}

// The page's PEAK PIN read-out as it is shown.
inline QString peakShown(QWidget *page)
{
    return shownOnceDue(page, [](auto *p) { return p->label_peakPin; });
}

// The number the page's IIN read-out shows; -1 for none.
inline double currentShown(QWidget *page)
{
    const QString text = shownOnceDue(page, [](auto *p) { return p->label_iin; });
    const QRegularExpressionMatch m = QRegularExpression(QStringLiteral("IIN: *(-?[0-9.]+)")).match(text);
    return m.hasMatch() ? m.captured(1).toDouble() : -1.0;
}

// The end of a test that placed a page: the page goes first, while the device it reads is
// still open; then the device is closed and the window, no longer holding a placed device,
// is deleted. Each is left empty for the next test, which starts as a run of the program of
// its own: the records a page held as from another setting are not handed to its pages (the
// program keeps them for the rest of its run), as its chips power up afresh.
template <class Page>
void closePage(Page *&page, PMBusDeviceHandle &handle, MainWindow *&window)
{
    onPage(page, [](auto *p) { p->chipRecords = RecordedScale(); });
    delete page;
    page = nullptr;
    if (handle >= 0)
        PMBusClose(nullptr, handle);
    handle = -1;
    window->devicePlaced = false;
    delete window;
    window = nullptr;
}

// The page's record has no value of the register the control shows (none ever came through, or
// it cannot be converted now): the control shows none and takes no input.
inline bool recordHasNoValue(const QWidget *control)
{
    const HeldControls *held = HeldControls::of(control);
    return held && held->showsRegister(control) && held->state(control) == ChipHolds::Shown::Unread;
}

// What a page writes to standard output while the capture lives.
class CoutCapture : public StdoutCapture
{
public:
    // One entry a line; the last line's newline ends it rather than opening another line,
    // while a blank line printed on its own still counts as one.
    QStringList lines() const
    {
        QStringList out = QString::fromStdString(text()).split(QLatin1Char('\n'));
        if (!out.isEmpty() && out.last().isEmpty())
            out.removeLast();
        return out;
    }
};

// Qt's own warnings while the capture lives (debug and info messages are not collected),
// passed on to the handler before it as well: a connection by name to a slot a page lacks
// fails only with such a warning.
class QtWarningCapture
{
public:
    QtWarningCapture()
    {
        collected().clear();
        previous() = qInstallMessageHandler(collect);
    }
    ~QtWarningCapture() { qInstallMessageHandler(previous()); }
    QtWarningCapture(const QtWarningCapture &) = delete;
    QtWarningCapture &operator=(const QtWarningCapture &) = delete;

    // What the latest capture collected; it stays after the capture ends.
    static QStringList &collected()
    {
        static QStringList warnings;
        return warnings;
    }

private:
    static QtMessageHandler &previous()
    {
        static QtMessageHandler handler = nullptr;
        return handler;
    }

    static void collect(QtMsgType type, const QMessageLogContext &context, const QString &message)
    {
        if (type != QtDebugMsg && type != QtInfoMsg)
            collected() << message;
        if (previous())
            previous()(type, context, message);
    }
};

// The first-generation hot-swap chips, each at its own address on the test board.
const char *const hotSwapChips[] = {"QP7140", "QP7140I", "QP7240", "QP7250"};
const char *const hotSwapBoard = "QP7140@0x40,QP7140I@0x41,QP7240@0x42,QP7250@0x43";

inline int hotSwapChipAddress(const QString &model)
{
    return model == QLatin1String("QP7140") ? 0x40 : model == QLatin1String("QP7140I") ? 0x41
         : model == QLatin1String("QP7240") ? 0x42 : 0x43;
}

// The data rows of a test run on every hot-swap chip: column "model".
inline void addHotSwapChipRows()
{
    QTest::addColumn<QString>("model");
    for (const char *chip : hotSwapChips)
        QTest::newRow(chip) << QString::fromLatin1(chip);
}

// The same, each chip once placed and once as the design tool alone: columns "model" and
// "placed".
inline void addHotSwapChipAndModeRows()
{
    QTest::addColumn<QString>("model");
    QTest::addColumn<bool>("placed");
    for (const char *chip : hotSwapChips) {
        QTest::addRow("%s placed", chip) << QString::fromLatin1(chip) << true;
        QTest::addRow("%s design tool", chip) << QString::fromLatin1(chip) << false;
    }
}

// Every chip on one board, each at its own address: the QP7140 at 0x40 and the others after it
// in the order of models. The tests whose board carries only some of them keep their addresses.
const char *const allChipsBoard = "QP7140@0x40,QP7140I@0x41,QP7240@0x42,QP7250@0x43,QP7310@0x44,QP7320@0x45,"
                                  "QP7410@0x46,QP7420@0x47";
const char *const allChipModels[] = {"QP7140", "QP7140I", "QP7240", "QP7250", "QP7310", "QP7320", "QP7410", "QP7420"};

// The chip's address on the board; -1 for a model it does not carry.
inline int allChipsAddress(const QString &model)
{
    for (int i = 0; i < 8; ++i)
        if (model == QLatin1String(allChipModels[i]))
            return 0x40 + i;
    return -1;
}

inline bool secondGeneration(const QString &model)
{
    return model.startsWith(QLatin1String("QP74"));
}

// The data rows of a test run on every chip of that board: column "model".
inline void addAllChipRows()
{
    QTest::addColumn<QString>("model");
    for (const char *model : allChipModels)
        QTest::newRow(model) << QString::fromLatin1(model);
}

// The same on the second-generation chips, QP7410 and QP7420.
inline void addSecondGenerationRows()
{
    QTest::addColumn<QString>("model");
    QTest::newRow("QP7410") << QStringLiteral("QP7410");
    QTest::newRow("QP7420") << QStringLiteral("QP7420");
}

// QP7140 and QP7140I: four circuit-breaker thresholds, pin-strapped ones among them.
inline bool isQP714x(const QString &model)
{
    return model.startsWith(QLatin1String("QP7140"));
}

} // namespace pagetest
