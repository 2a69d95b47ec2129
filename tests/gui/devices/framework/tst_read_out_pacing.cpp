// Read-outs set faster than they can be read: the repaints are spaced out and shared, what a
// read-out says is what the screen shows, the last reading is shown in the end, and a reading
// kept aside never replaces what the read-out was given after it. Each test has a page refresh
// of its own on a clock it moves itself, and lets the refresh's timer fire by calling what the
// timer calls, so every count below is exact however busy the machine is.
#include <QtTest/QtTest>

#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QScopeGuard>
#include <QToolButton>

#include <cstring>
#include <new>

#include "EventCounter.h"
#include "PictureCompare.h"
#include "readOutPacing.h"
#include "telemetryReads.h"

using readOutPacing::refreshMs;

namespace {

// A read-out that remembers what it painted.
class CountingLabel : public QLabel
{
public:
    using QLabel::QLabel;
    int paints = 0;
    QString painted;
    QStringList paintedTexts;

protected:
    void paintEvent(QPaintEvent *event) override
    {
        ++paints;
        painted = text();
        paintedTexts << painted;
        QLabel::paintEvent(event);
    }
};

// A lamp that tells how many connections its destroyed() signal has.
class CountedLamp : public QToolButton
{
public:
    using QToolButton::QToolButton;
    int destroyedConnections() const { return receivers(SIGNAL(destroyed(QObject*))); }
};

QImage rendered(QWidget *w)
{
    QImage image(w->size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    QPainter painter(&image);
    w->render(&painter);
    return image;
}

QString reading(int i)
{
    return QStringLiteral("VIN: %1 V").arg(12.0 + i / 1000.0, 0, 'f', 3);
}

} // namespace

class TestReadOutPacing : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void fastReadingsRepaintSpacedAndEndOnTheLatest();
    void readOutsChangingAtOtherTimesShareThePasses();
    void readingAfterAPause_data();
    void readingAfterAPause();
    void asideReadingShowsByItselfAtTheEndOfThePeriod();
    void numbersKeptAsideShowTheLatestAndSameTextsMakeNoPass();
    void renderedPageShowsWhatTheScreenShows();
    void asideReadingNeverReplacesALaterText_data();
    void asideReadingNeverReplacesALaterText();
    void labelGoneWhileAside();
    void updatesTurnedOffStayOff();
    void lampRestyledOnlyWhenItsColourChanges();
    void lampColoursComparedByTheirText_data();
    void lampColoursComparedByTheirText();
    void lampGoingStaleAgainAndAgainGathersNothing();

private:
    // The end of a read tick: control is back in the event loop, which ends the open pass and
    // repaints what was set.
    static void endTick() { QCoreApplication::sendPostedEvents(); }
    // Time goes by with the event loop idle, one millisecond at a time; the refresh's timer
    // fires when it is due.
    void idle(int ms);
    // Sets the first reading, which shows at once, and lets a millisecond pass: a reading set
    // now is within the refresh period and is kept aside.
    void showFirstReading(QLabel *readOut);

    qint64 now = 0;
    readOutPacing::Refresh *refresh = nullptr;
    QWidget *window = nullptr;
    CountingLabel *label = nullptr;
};

void TestReadOutPacing::init()
{
    now = 5000;
    refresh = new readOutPacing::Refresh([this] { return now; });
    window = new QWidget;
    window->resize(240, 60);
    label = new CountingLabel(QStringLiteral("VIN: "), window);
    label->setStyleSheet(QStringLiteral("color: rgb(255, 0, 0);"));
    label->setGeometry(10, 10, 200, 20);
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window));
}

void TestReadOutPacing::cleanup()
{
    delete window;
    window = nullptr;
    label = nullptr;
    delete refresh;
    refresh = nullptr;
}

void TestReadOutPacing::idle(int ms)
{
    for (int i = 0; i < ms; ++i) {
        ++now;
        const qint64 due = refresh->asideDueAt();
        if (due >= 0 && now >= due)
            refresh->catchUp();
        endTick();
    }
}

void TestReadOutPacing::showFirstReading(QLabel *readOut)
{
    refresh->setText(readOut, reading(1));
    endTick();
    QCOMPARE(readOut->text(), reading(1));
    idle(1);
}

void TestReadOutPacing::fastReadingsRepaintSpacedAndEndOnTheLatest()
{
    // A reading every 5 ms for six periods: the first shows at once, then one repaint a period, each
    // with the reading of the tick before it.
    label->paintedTexts.clear();  // the caption, painted when the window was shown
    const qint64 start = now;
    int i = 0;
    while (now < start + 6 * refreshMs) {
        refresh->setText(label, reading(++i));
        endTick();
        QCOMPARE(label->painted, label->text());
        idle(5);
    }
    const int perPeriod = refreshMs / 5;
    QCOMPARE(i, 6 * perPeriod);
    QStringList expected{reading(1)};
    for (int period = 1; period <= 6; ++period)
        expected << reading(period * perPeriod);
    QCOMPARE(label->paintedTexts, expected);
    QCOMPARE(label->text(), reading(i));
    QCOMPARE(refresh->asideDueAt(), qint64(-1));
}

void TestReadOutPacing::readOutsChangingAtOtherTimesShareThePasses()
{
    // One read-out changes with every reading; three others only now and then, each at its own
    // readings, as a temperature or an auxiliary voltage does.
    QList<CountingLabel *> rare;
    for (int k = 0; k < 3; ++k) {
        auto *other = new CountingLabel(window);
        other->setGeometry(10, 30 + 20 * k, 200, 20);
        other->show();
        refresh->setText(other, reading(0));  // a read-out's first reading shows at once
        QCOMPARE(other->text(), reading(0));
        rare << other;
    }
    window->resize(240, 110);
    endTick();
    idle(refreshMs);

    EventCounter passes(QEvent::UpdateRequest);
    window->installEventFilter(&passes);
    const qint64 start = now;
    int i = 0;
    while (now < start + 6 * refreshMs) {
        refresh->setText(label, reading(++i));
        for (int k = 0; k < rare.size(); ++k)
            if (i % 7 == 2 * k + 1)
                refresh->setText(rare[k], reading(i));
        endTick();
        idle(5);
    }
    // The first reading of the busy read-out, then one pass a period for all four.
    QCOMPARE(passes.count, 7);
    for (CountingLabel *l : qAsConst(rare))
        QCOMPARE(l->painted, l->text());
    // Each took the last reading it was given.
    for (int k = 0; k < rare.size(); ++k)
        QCOMPARE(rare[k]->text(), reading(i - (i - (2 * k + 1)) % 7));
    QCOMPARE(label->painted, reading(i));
}

void TestReadOutPacing::readingAfterAPause_data()
{
    QTest::addColumn<int>("pauseMs");
    QTest::addColumn<bool>("atOnce");
    QTest::newRow("a period") << refreshMs << true;
    QTest::newRow("longer") << 2 * refreshMs + 50 << true;
    QTest::newRow("a millisecond short of a period") << refreshMs - 1 << false;
}

// Readings a period or more apart show at once, on every read-out the tick sets; closer ones
// wait for the end of the period, not a millisecond less.
void TestReadOutPacing::readingAfterAPause()
{
    QFETCH(int, pauseMs);
    QFETCH(bool, atOnce);

    auto *second = new CountingLabel(window);
    second->setGeometry(10, 30, 200, 20);
    second->show();
    const qint64 start = now;
    for (QLabel *readOut : {static_cast<QLabel *>(label), static_cast<QLabel *>(second)})
        refresh->setText(readOut, reading(1));
    endTick();
    QCOMPARE(label->painted, reading(1));
    QCOMPARE(second->painted, reading(1));

    now += pauseMs;
    for (QLabel *readOut : {static_cast<QLabel *>(label), static_cast<QLabel *>(second)})
        refresh->setText(readOut, reading(2));
    // No waiting out a period: the repaint is the one setText asks for, made as soon as the
    // events already posted are handled.
    endTick();
    QCOMPARE(label->painted, atOnce ? reading(2) : reading(1));
    QCOMPARE(second->painted, atOnce ? reading(2) : reading(1));
    QCOMPARE(refresh->asideDueAt(), atOnce ? qint64(-1) : start + refreshMs);
    if (atOnce)
        return;
    refresh->catchUp();
    endTick();
    QCOMPARE(label->painted, reading(1));
    ++now;
    refresh->catchUp();
    endTick();
    QCOMPARE(label->painted, reading(2));
    QCOMPARE(second->painted, reading(2));
}

// The refresh's own timer makes the pass for the readings kept aside once the period is over.
void TestReadOutPacing::asideReadingShowsByItselfAtTheEndOfThePeriod()
{
    const qint64 start = now;
    refresh->setText(label, reading(1));
    endTick();
    now += 30;
    refresh->setText(label, reading(2));
    endTick();
    QCOMPARE(refresh->asideDueAt(), start + refreshMs);
    now = start + refreshMs;
    QTRY_COMPARE_WITH_TIMEOUT(label->painted, reading(2), 10000);
    QCOMPARE(refresh->asideDueAt(), qint64(-1));
}

// Readings given as numbers are written as the page writes them, the latest one at the pass; a
// number that reads the same as the one shown repaints nothing and delays nothing.
void TestReadOutPacing::numbersKeptAsideShowTheLatestAndSameTextsMakeNoPass()
{
    const QString volts = QStringLiteral("V");
    const auto text = [&volts](double value) { return telemetryReads::readout("VIN: ", value, 3, volts); };
    const qint64 start = now;
    refresh->setReading(label, {"VIN: ", 12.0, 3, volts});
    endTick();
    QCOMPARE(label->painted, text(12.0));

    // Within the period: the last one shows at its end.
    now += 10;
    refresh->setReading(label, {"VIN: ", 12.25, 3, volts});
    now += 10;
    refresh->setReading(label, {"VIN: ", 12.5, 3, volts});
    endTick();
    QCOMPARE(label->text(), text(12.0));
    idle(int(start + refreshMs - now));
    QCOMPARE(label->painted, text(12.5));

    // Another number, the same text: kept aside like any other, but its pass repaints nothing,
    // and a reading that comes a period after the last repaint still shows at once.
    const int paints = label->paints;
    idle(1);
    refresh->setReading(label, {"VIN: ", 12.5001, 3, volts});
    endTick();
    idle(refreshMs - 1);
    QCOMPARE(refresh->asideDueAt(), qint64(-1));
    QCOMPARE(label->paints, paints);
    refresh->setReading(label, {"VIN: ", 13.0, 3, volts});
    endTick();
    QCOMPARE(label->painted, text(13.0));
}

void TestReadOutPacing::renderedPageShowsWhatTheScreenShows()
{
    showFirstReading(label);
    refresh->setText(label, reading(2));  // within the period: kept aside
    QCOMPARE(label->text(), reading(1));

    // A print made now shows the reading the screen shows.
    QWidget twin;
    twin.resize(window->size());
    QLabel same(reading(1), &twin);
    same.setStyleSheet(label->styleSheet());
    same.setGeometry(label->geometry());
    COMPARE_PICTURES(rendered(window), rendered(&twin));

    idle(refreshMs);
    QCOMPARE(label->text(), reading(2));
    same.setText(reading(2));
    COMPARE_PICTURES(rendered(window), rendered(&twin));
}

void TestReadOutPacing::asideReadingNeverReplacesALaterText_data()
{
    QTest::addColumn<bool>("captionFirst");
    QTest::addColumn<bool>("byAFailedRead");
    QTest::addColumn<QString>("expected");

    // The read fails after a good one: the caption replaces the number shown.
    QTest::newRow("read failed") << false << true << QStringLiteral("VIN: ");
    // It keeps failing after one good read: the caption is set again, the text unchanged.
    QTest::newRow("read failed again") << true << true << QStringLiteral("VIN: ");
    // Something else gives the read-out a text of its own.
    QTest::newRow("set elsewhere") << false << false << QStringLiteral("elsewhere");
}

void TestReadOutPacing::asideReadingNeverReplacesALaterText()
{
    QFETCH(bool, captionFirst);
    QFETCH(bool, byAFailedRead);
    QFETCH(QString, expected);

    refresh->setText(label, reading(1));
    if (captionFirst)
        refresh->showCaption(label, "VIN: ");
    endTick();
    idle(1);
    refresh->setText(label, reading(2));  // within the period: kept aside
    QVERIFY(refresh->asideDueAt() >= 0);
    if (byAFailedRead)
        refresh->showCaption(label, "VIN: ");
    else
        label->setText(expected);
    QCOMPARE(label->text(), expected);

    idle(3 * refreshMs);
    QCOMPARE(label->text(), expected);
    QCOMPARE(label->painted, expected);
}

void TestReadOutPacing::labelGoneWhileAside()
{
    // The read-out's memory is wiped once it is gone, as its reuse would: a pass that still
    // reached it would crash here, in any build.
    alignas(CountingLabel) unsigned char storage[sizeof(CountingLabel)];
    auto *gone = new (storage) CountingLabel(window);
    bool destroyed = false;
    const auto keepTheWindowSound = qScopeGuard([&] {
        if (!destroyed)
            gone->~CountingLabel();
    });
    gone->setGeometry(10, 30, 200, 20);
    gone->show();
    showFirstReading(gone);
    refresh->setText(gone, reading(2));  // kept aside
    QVERIFY(refresh->asideDueAt() >= 0);
    gone->~CountingLabel();
    destroyed = true;
    std::memset(storage, 0, sizeof storage);
    idle(2 * refreshMs);

    // Another read-out, possibly at the same address, starts afresh: its first reading shows
    // at once.
    auto *next = new CountingLabel(window);
    next->setGeometry(10, 30, 200, 20);
    next->show();
    endTick();
    idle(1);
    refresh->setText(next, reading(3));
    endTick();
    QCOMPARE(next->painted, reading(3));
}

void TestReadOutPacing::updatesTurnedOffStayOff()
{
    showFirstReading(label);
    label->setUpdatesEnabled(false);
    refresh->setText(label, reading(2));  // kept aside
    QVERIFY(!label->updatesEnabled());
    idle(refreshMs);
    QCOMPARE(label->text(), reading(2));
    QVERIFY(!label->updatesEnabled());
}

void TestReadOutPacing::lampRestyledOnlyWhenItsColourChanges()
{
    const char *const green = "background-color: rgb(85, 170, 0);";
    const char *const red = "background-color: rgb(255, 0, 0);";
    QToolButton lamp(window);
    lamp.show();
    EventCounter changes(QEvent::StyleChange);
    lamp.installEventFilter(&changes);

    refresh->setLampStyle(&lamp, green);
    QCOMPARE(lamp.styleSheet(), QString::fromLatin1(green));
    const int afterFirst = changes.count;
    QVERIFY(afterFirst > 0);
    for (int tick = 0; tick < 5; ++tick)
        refresh->setLampStyle(&lamp, green);
    QCOMPARE(changes.count, afterFirst);
    refresh->setLampStyle(&lamp, red);
    QCOMPARE(lamp.styleSheet(), QString::fromLatin1(red));
    QVERIFY(changes.count > afterFirst);

    // Restyled elsewhere (greyed out while its read fails, say): the next colour given is set
    // again, even the one it had.
    lamp.setStyleSheet(QStringLiteral("background-color: rgb(141,141,141);"));
    refresh->setLampStyle(&lamp, red);
    QCOMPARE(lamp.styleSheet(), QString::fromLatin1(red));
}

// Callers keep their sheets where they like: a copy of the same colour elsewhere re-polishes
// nothing, and a buffer that now holds another colour restyles the lamp.
void TestReadOutPacing::lampColoursComparedByTheirText_data()
{
    QTest::addColumn<QByteArray>("first");
    QTest::addColumn<QByteArray>("second");
    QTest::addColumn<bool>("restyled");
    const QByteArray green("background-color: rgb(85, 170, 0);");
    const QByteArray red("background-color: rgb(255, 0, 0);");
    QTest::newRow("same colour, another copy") << green << green << false;
    QTest::newRow("another colour, same buffer") << green << red << true;
}

void TestReadOutPacing::lampColoursComparedByTheirText()
{
    QFETCH(QByteArray, first);
    QFETCH(QByteArray, second);
    QFETCH(bool, restyled);
    QToolButton lamp(window);
    lamp.show();
    EventCounter changes(QEvent::StyleChange);
    lamp.installEventFilter(&changes);

    // One buffer rewritten between the calls, as a caller building its sheet would do; the
    // unchanged case passes a fresh copy at another address.
    char sheet[64] = {};
    std::strncpy(sheet, first.constData(), sizeof sheet - 1);
    refresh->setLampStyle(&lamp, sheet);
    const int afterFirst = changes.count;
    if (first == second) {
        const QByteArray copy(second.constData());
        refresh->setLampStyle(&lamp, copy.constData());
    } else {
        std::strncpy(sheet, second.constData(), sizeof sheet - 1);
        refresh->setLampStyle(&lamp, sheet);
    }
    QCOMPARE(lamp.styleSheet(), QString::fromLatin1(second));
    QCOMPARE(changes.count > afterFirst, restyled);
}

// A lamp restyled elsewhere and given its colour again, a thousand times over (a flaky bus
// greying it out and bringing it back): it is recoloured each time, and the refresh keeps one
// connection to it, not one more per cycle.
void TestReadOutPacing::lampGoingStaleAgainAndAgainGathersNothing()
{
    const char *const green = "background-color: rgb(85, 170, 0);";
    const QString grey = QStringLiteral("background-color: rgb(141,141,141);");
    CountedLamp lamp(window);
    lamp.show();
    const int before = lamp.destroyedConnections();
    refresh->setLampStyle(&lamp, green);
    const int watched = lamp.destroyedConnections();
    QVERIFY(watched > before);
    for (int cycle = 0; cycle < 1000; ++cycle) {
        lamp.setStyleSheet(grey);
        refresh->setLampStyle(&lamp, green);
        QCOMPARE(lamp.styleSheet(), QString::fromLatin1(green));
    }
    QCOMPARE(lamp.destroyedConnections(), watched);
}

QTEST_MAIN(TestReadOutPacing)
#include "tst_read_out_pacing.moc"
