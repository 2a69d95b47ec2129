// A run of reads that fail, as the event log hears it, on a path whose rounds read different
// registers (the settings read at placement, after a preset, before a state file): a failure
// ends only with a read of its own register, not when another register of the path answers; on a
// path that reads the same registers at every round, a round without failures ends the run.
#include "readFailures.h"

#include "StdoutCapture.h"

#include <QtTest>

namespace {

// One round of reads: what failed, and what came through, by name ("-" for a read that came
// through without one).
struct Round
{
    QStringList failed;
    QStringList came;
};

QStringList linesOf(const std::string &text)
{
    return QString::fromStdString(text).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

} // namespace

Q_DECLARE_METATYPE(QList<Round>)

class TestReadRuns : public QObject
{
    Q_OBJECT

private slots:
    void failuresEndPerRegister_data();
    void failuresEndPerRegister();
    void tallyNamesWhatCameThrough();
};

void TestReadRuns::failuresEndPerRegister_data()
{
    QTest::addColumn<QList<Round>>("rounds");
    QTest::addColumn<QStringList>("told");
    const QString failed = QStringLiteral("! Device settings read failed (%1); their controls keep what they showed.");
    const QString again = QStringLiteral(">> Device settings read succeeds again.");
    QTest::newRow("another register answers")
        << QList<Round>{{{"DEVICE_SETUP"}, {"ALERT_MASK"}}, {{}, {"SAMPLES_FOR_AVG"}}}
        << QStringList{failed.arg("DEVICE_SETUP")};
    QTest::newRow("the register answers")
        << QList<Round>{{{"DEVICE_SETUP"}, {"ALERT_MASK"}}, {{}, {"SAMPLES_FOR_AVG"}}, {{}, {"DEVICE_SETUP"}}}
        << QStringList{failed.arg("DEVICE_SETUP"), again};
    QTest::newRow("one of two answers, then the other")
        << QList<Round>{{{"GATE_MASK", "DEVICE_SETUP"}, {}}, {{"GATE_MASK"}, {"DEVICE_SETUP"}}, {{}, {"GATE_MASK"}}}
        << QStringList{failed.arg("GATE_MASK, DEVICE_SETUP"),
                       ">> Device settings read succeeds again for DEVICE_SETUP; not yet for GATE_MASK.", again};
    QTest::newRow("one answers while another starts failing")
        << QList<Round>{{{"DEVICE_SETUP"}, {}}, {{"GATE_MASK"}, {"DEVICE_SETUP"}}, {{}, {"GATE_MASK"}}}
        << QStringList{failed.arg("DEVICE_SETUP"),
                       "! Device settings read failed (GATE_MASK) too; their controls keep what they showed.",
                       ">> Device settings read succeeds again for DEVICE_SETUP; not yet for GATE_MASK.", again};
    // A path that names none of its reads: a round without failures ends the run.
    QTest::newRow("unnamed reads") << QList<Round>{{{"READ_VIN"}, {}}, {{}, {}}}
                                   << QStringList{failed.arg("READ_VIN"), again};
}

void TestReadRuns::failuresEndPerRegister()
{
    QFETCH(QList<Round>, rounds);
    QFETCH(QStringList, told);
    readFailures::Run run("Device settings", "read failed", "their controls keep what they showed",
                          "read succeeds again");
    StdoutCapture out;
    for (const Round &round : rounds)
        run.settle(round.failed, round.came);
    QCOMPARE(linesOf(out.text()), told);
    QCOMPARE(run.failing(), told.last() != QLatin1String(">> Device settings read succeeds again."));
}

// The reads of a round name themselves to the innermost tally, which settles the round with them.
void TestReadRuns::tallyNamesWhatCameThrough()
{
    readFailures::Run run("Device settings", "read failed", "their controls keep what they showed",
                          "read succeeds again");
    StdoutCapture out;
    {
        readFailures::Tally tally(run);
        readFailures::Tally::failed(QStringLiteral("DEVICE_SETUP"));
        readFailures::Tally::succeeded(QStringLiteral("ALERT_MASK"));
    }
    {
        readFailures::Tally tally(run);
        readFailures::Tally::succeeded(QStringLiteral("SAMPLES_FOR_AVG"));
    }
    QVERIFY(run.failing());
    {
        readFailures::Tally tally(run);
        readFailures::Tally::succeeded(QStringLiteral("DEVICE_SETUP"));
    }
    QVERIFY(!run.failing());
    QCOMPARE(linesOf(out.text()).size(), 2);
}

QTEST_MAIN(TestReadRuns)
#include "tst_read_runs.moc"
