// Read-outs set faster than they can be read: the repaints are spaced out and shared, what a
// read-out says is what the screen shows, the last reading is shown in the end, and a reading
// kept aside never replaces what the read-out was given after it.
#include <QtTest/QtTest>

#include <QElapsedTimer>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QToolButton>

#include "PictureCompare.h"
#include "readFailures.h"
#include "readOutPacing.h"

namespace {

// A read-out that remembers what it painted.
class CountingLabel : public QLabel
{
public:
    using QLabel::QLabel;
    int paints = 0;
    QString painted;

protected:
    void paintEvent(QPaintEvent *event) override
    {
        ++paints;
        painted = text();
        QLabel::paintEvent(event);
    }
};

// Counts the events of one type a widget gets: update requests are a window's repaint passes,
// style changes a lamp's re-polishes.
class EventCounter : public QObject
{
public:
    explicit EventCounter(QEvent::Type type) : type(type) {}
    int count = 0;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == type)
            ++count;
        return false;
    }

private:
    QEvent::Type type;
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
    void renderedPageShowsWhatTheScreenShows();
    void heldReadingNeverReplacesALaterText_data();
    void heldReadingNeverReplacesALaterText();
    void slowReadingsRepaintAtOnce();
    void labelGoneWhileHeld();
    void updatesTurnedOffStayOff();
    void lampRestyledOnlyWhenItsColourChanges();

private:
    QWidget *window = nullptr;
    CountingLabel *label = nullptr;
};

void TestReadOutPacing::init()
{
    window = new QWidget;
    window->resize(240, 60);
    label = new CountingLabel(QStringLiteral("VIN: "), window);
    label->setStyleSheet(QStringLiteral("color: rgb(255, 0, 0);"));
    label->setGeometry(10, 10, 200, 20);
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window));
    // Past any refresh period left by an earlier test on a label at the same address.
    QTest::qWait(readOutPacing::refreshMs + 20);
}

void TestReadOutPacing::cleanup()
{
    delete window;
    window = nullptr;
    label = nullptr;
}

void TestReadOutPacing::fastReadingsRepaintSpacedAndEndOnTheLatest()
{
    const int paints0 = label->paints;
    QElapsedTimer elapsed;
    elapsed.start();
    int i = 0;
    while (elapsed.elapsed() < 6 * readOutPacing::refreshMs) {
        readOutPacing::setText(label, reading(++i));
        QVERIFY2(label->text().startsWith(QLatin1String("VIN: 12.")), qPrintable(label->text()));
        QTest::qWait(5);
    }
    const qint64 took = elapsed.elapsed();
    QVERIFY2(i > 20, "the readings came too slowly to test the spacing");
    // At most one repaint per refresh period, counting one at each end.
    const int paints = label->paints - paints0;
    QVERIFY2(paints <= took / readOutPacing::refreshMs + 2,
             qPrintable(QStringLiteral("%1 repaints for %2 readings in %3 ms").arg(paints).arg(i).arg(took)));
    QVERIFY(paints >= 2);
    // The read-out catches up with the last reading by itself.
    QTRY_COMPARE_WITH_TIMEOUT(label->text(), reading(i), 5000);
    QTRY_COMPARE_WITH_TIMEOUT(label->painted, reading(i), 5000);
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
        readOutPacing::setText(other, reading(0));  // a read-out's first reading shows at once
        rare << other;
    }
    window->resize(240, 110);
    QTest::qWait(readOutPacing::refreshMs + 20);

    EventCounter passes(QEvent::UpdateRequest);
    window->installEventFilter(&passes);
    QElapsedTimer elapsed;
    elapsed.start();
    int i = 0;
    while (elapsed.elapsed() < 6 * readOutPacing::refreshMs) {
        readOutPacing::setText(label, reading(++i));
        for (int k = 0; k < rare.size(); ++k)
            if (i % 7 == 2 * k + 1)
                readOutPacing::setText(rare[k], reading(i));
        QTest::qWait(5);
    }
    const qint64 took = elapsed.elapsed();
    QVERIFY2(i > 20, "the readings came too slowly to test the spacing");
    QVERIFY2(passes.count <= took / readOutPacing::refreshMs + 2,
             qPrintable(QStringLiteral("%1 repaint passes for %2 readings in %3 ms").arg(passes.count).arg(i).arg(took)));
    for (CountingLabel *l : qAsConst(rare))
        QTRY_COMPARE_WITH_TIMEOUT(l->painted, l->text(), 5000);
    QTRY_COMPARE_WITH_TIMEOUT(label->painted, reading(i), 5000);
}

void TestReadOutPacing::renderedPageShowsWhatTheScreenShows()
{
    readOutPacing::setText(label, reading(1));
    QTest::qWait(1);  // the tick is over
    readOutPacing::setText(label, reading(2));  // within the period: kept aside
    QCOMPARE(label->text(), reading(1));

    // A print made now shows the reading the screen shows.
    QWidget twin;
    twin.resize(window->size());
    QLabel same(reading(1), &twin);
    same.setStyleSheet(label->styleSheet());
    same.setGeometry(label->geometry());
    COMPARE_PICTURES(rendered(window), rendered(&twin));

    QTRY_COMPARE_WITH_TIMEOUT(label->text(), reading(2), 5000);
    same.setText(reading(2));
    COMPARE_PICTURES(rendered(window), rendered(&twin));
}

void TestReadOutPacing::heldReadingNeverReplacesALaterText_data()
{
    QTest::addColumn<bool>("emptiedFirst");
    QTest::addColumn<bool>("byAFailedRead");
    QTest::addColumn<QString>("expected");

    // The read fails after a good one: the caption replaces the number shown.
    QTest::newRow("read failed") << false << true << QStringLiteral("VIN: ");
    // It keeps failing after one good read: the caption is set again, the text unchanged.
    QTest::newRow("read failed again") << true << true << QStringLiteral("VIN: ");
    // Something else gives the read-out a text of its own.
    QTest::newRow("set elsewhere") << false << false << QStringLiteral("elsewhere");
}

void TestReadOutPacing::heldReadingNeverReplacesALaterText()
{
    QFETCH(bool, emptiedFirst);
    QFETCH(bool, byAFailedRead);
    QFETCH(QString, expected);

    readOutPacing::setText(label, reading(1));
    if (emptiedFirst)
        readFailures::emptyLabel(label, "VIN: ");
    QTest::qWait(1);
    readOutPacing::setText(label, reading(2));  // within the period: kept aside
    if (byAFailedRead)
        readFailures::emptyLabel(label, "VIN: ");
    else
        label->setText(expected);
    QCOMPARE(label->text(), expected);

    QTest::qWait(3 * readOutPacing::refreshMs);
    QCOMPARE(label->text(), expected);
    QCOMPARE(label->painted, expected);
}

void TestReadOutPacing::slowReadingsRepaintAtOnce()
{
    for (int i = 1; i <= 3; ++i) {
        readOutPacing::setText(label, reading(i));
        // No waiting out a period: the repaint is the one setText asks for, made as soon as
        // the events already posted are handled.
        QCoreApplication::sendPostedEvents();
        QCOMPARE(label->painted, reading(i));
        QTest::qWait(readOutPacing::refreshMs + 20);
    }
}

void TestReadOutPacing::labelGoneWhileHeld()
{
    readOutPacing::setText(label, reading(1));
    readOutPacing::setText(label, reading(2));
    delete label;
    label = nullptr;
    QTest::qWait(2 * readOutPacing::refreshMs);

    // Another read-out, possibly at the same address, starts afresh.
    auto *next = new CountingLabel(window);
    next->setGeometry(10, 10, 200, 20);
    next->show();
    QTest::qWait(20);
    readOutPacing::setText(next, reading(3));
    QCoreApplication::sendPostedEvents();
    QCOMPARE(next->painted, reading(3));
}

void TestReadOutPacing::updatesTurnedOffStayOff()
{
    readOutPacing::setText(label, reading(1));
    label->setUpdatesEnabled(false);
    readOutPacing::setText(label, reading(2));
    QVERIFY(!label->updatesEnabled());
    QTRY_COMPARE_WITH_TIMEOUT(label->text(), reading(2), 5000);
    QTest::qWait(2 * readOutPacing::refreshMs);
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

    readOutPacing::setLampStyle(&lamp, green);
    QCOMPARE(lamp.styleSheet(), QString::fromLatin1(green));
    const int afterFirst = changes.count;
    QVERIFY(afterFirst > 0);
    for (int tick = 0; tick < 5; ++tick)
        readOutPacing::setLampStyle(&lamp, green);
    QCOMPARE(changes.count, afterFirst);
    readOutPacing::setLampStyle(&lamp, red);
    QCOMPARE(lamp.styleSheet(), QString::fromLatin1(red));
    QVERIFY(changes.count > afterFirst);
}

QTEST_MAIN(TestReadOutPacing)
#include "tst_read_out_pacing.moc"
