// The output state (OPERATION) on the pages of the chips that switch their output, placed on the
// simulator: the block view and the register page show what the page read of OPERATION, on, off
// or neither, and nothing while it could not read it; the on/off button stays usable then, reads
// OPERATION before it acts and acts on no state it did not read; the event log names OPERATION
// when its read fails and says so when it answers again.
#include "AllChipsBench.h"
#include "groupBoxOutputControl.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QToolButton>
#include <QtTest>

#include <string>

namespace {

const int simPort = 98;

using pagetest::CoutCapture;
using pagetest::onPage;

// What the page's controls of the output state show.
struct OutputShown
{
    QString tint;       // the chip box's style sheet
    bool offMarker;     // "OFF" over the chip
    bool buttonPicture; // the on/off button shows a picture of what it does
    QString toolTip;
    bool buttonEnabled;
    QString text;       // the register page's state text, as shown
    bool switchEnabled; // the register page's OPERATION button
};

const char *const onTint = "background-color:rgb(219, 230, 255)";
const char *const offTint = "background-color:rgb(141,141,141);";

} // namespace

class TestOutputState : public QObject, private pagetest::AllChipsBench
{
    Q_OBJECT

private slots:
    void initTestCase() { startBoard(simPort); }
    void cleanupTestCase() { sim.stop(); }
    void init() { resetBoard(); }
    void cleanup() { closeBoard(); }

    void shownAsRead_data();
    void shownAsRead();
    void unreadUntilTheButtonReadsIt_data();
    void unreadUntilTheButtonReadsIt();

private:
    OutputShown shown() const;
    // Writes the chip took or refused since the log was cleared, to OPERATION.
    int operationWrites(int address);
    // A click on the block view's on/off button, as the user makes it.
    void clickOnOff();
};

OutputShown TestOutputState::shown() const
{
    OutputShown out{};
    onPage(page, [&](auto *p) {
        QGroupBox *chip = page->findChild<QGroupBox *>(QStringLiteral("groupBox_qp7140"));
        if (!chip)
            chip = page->findChild<QGroupBox *>(QStringLiteral("groupBox_qp7410"));
        out.tint = chip ? chip->styleSheet() : QStringLiteral("no chip box");
        out.offMarker = p->label_deviceOff->isVisibleTo(p);
        out.buttonPicture = !p->toolButton_deviceOnOff->icon().isNull();
        out.toolTip = p->toolButton_deviceOnOff->toolTip();
        out.buttonEnabled = p->toolButton_deviceOnOff->isEnabled();
        QLineEdit *text = p->groupBox_registerPage_outputControl->lineEdit_OPERATION;
        out.text = text->displayText();
        out.switchEnabled = p->groupBox_registerPage_outputControl->pushButton_OPERATION->isEnabled();
    });
    return out;
}

int TestOutputState::operationWrites(int address)
{
    int writes = 0;
    for (const hvnsim::Transaction &t : sim.transactions())
        if (t.address == address && !t.read && t.written.size() > 1 && t.written[0] == 0x01)
            ++writes;
    return writes;
}

void TestOutputState::clickOnOff()
{
    StderrCapture quiet;
    onPage(page, [](auto *p) { p->toolButton_deviceOnOff->click(); });
    QCoreApplication::processEvents();
}

void TestOutputState::shownAsRead_data()
{
    QTest::addColumn<QString>("model");
    QTest::addColumn<int>("operation");  // what the chip holds when the page is placed
    QTest::addColumn<QString>("tint");
    QTest::addColumn<bool>("offMarker");
    QTest::addColumn<bool>("buttonPicture");
    QTest::addColumn<QString>("text");
    for (const char *model : {"QP7140", "QP7240", "QP7410", "QP7420"}) {
        QTest::addRow("%s on", model) << model << 0x80 << onTint << false << true << "On";
        QTest::addRow("%s off", model) << model << 0x00 << offTint << true << true << "Off";
        // A margin or soft-off setting is neither: no tint, no "OFF", no picture of a switch.
        QTest::addRow("%s neither", model) << model << 0x40 << "" << false << false << "0x40";
    }
}

// Placed, each page shows the output state it read: the second generation reads OPERATION as
// the first does (a read, nothing written), and a state that is neither on nor off shows as
// neither, not as the form's "on".
void TestOutputState::shownAsRead()
{
    QFETCH(QString, model);
    QFETCH(int, operation);
    QFETCH(QString, tint);
    QFETCH(bool, offMarker);
    QFETCH(bool, buttonPicture);
    QFETCH(QString, text);
    const int address = pagetest::allChipsAddress(model);
    QVERIFY(sim.ok("SET " + std::to_string(address) + " 0x01 " + std::to_string(operation)));
    QVERIFY(sim.clearLog());
    {
        CoutCapture quiet;
        QVERIFY(place(model));
    }
    QCOMPARE(operationWrites(address), 0);
    const OutputShown out = shown();
    QCOMPARE(out.tint, tint);
    QCOMPARE(out.offMarker, offMarker);
    QCOMPARE(out.buttonPicture, buttonPicture);
    QCOMPARE(out.text, text);
    QVERIFY(out.buttonEnabled);
    QVERIFY(out.switchEnabled);
}

void TestOutputState::unreadUntilTheButtonReadsIt_data()
{
    QTest::addColumn<QString>("model");
    for (const char *model : {"QP7140", "QP7250", "QP7410", "QP7420"})
        QTest::newRow(model) << model;
}

// OPERATION refused from before placement: nothing shows an output state, the register page's
// switch takes no input, the event log names OPERATION. The on/off button stays usable: its
// click reads OPERATION first and, without an answer, writes nothing. Once OPERATION answers,
// the click reads it, switches the output, the event log says the read succeeds again, and the
// page shows the state the chip took.
void TestOutputState::unreadUntilTheButtonReadsIt()
{
    QFETCH(QString, model);
    const int address = pagetest::allChipsAddress(model);
    QVERIFY(sim.ok("SET " + std::to_string(address) + " 0x01 0x80"));
    QVERIFY(sim.inject("nack_cmd addr=" + std::to_string(address) + " cmd=1 count=-1"));
    CoutCapture told;
    QVERIFY(place(model));
    const QStringList failed = told.lines().filter(QRegularExpression(QStringLiteral("^! .*\\bOPERATION\\b")));
    QVERIFY2(failed.size() == 1, qPrintable(told.lines().join('\n')));

    OutputShown out = shown();
    QCOMPARE(out.tint, QString());
    QVERIFY(!out.offMarker);
    QVERIFY(!out.buttonPicture);
    QCOMPARE(out.toolTip, QStringLiteral("The output state is not known: a click reads it first"));
    QVERIFY(out.buttonEnabled);
    QCOMPARE(out.text, QString());
    QVERIFY(!out.switchEnabled);

    // Still refused: the click reads, acts on nothing, and tells no second failure of the read.
    told.clear();
    QVERIFY(sim.clearLog());
    clickOnOff();
    QCOMPARE(operationWrites(address), 0);
    QCOMPARE(told.lines(), QStringList{QStringLiteral("! Device operation failed.")});
    QCOMPARE(shown().tint, QString());

    // It answers: the click reads "on" and switches the output off.
    QVERIFY(sim.clearInjections());
    told.clear();
    QVERIFY(sim.clearLog());
    clickOnOff();
    QCOMPARE(operationWrites(address), 1);
    const QStringList lines = told.lines();
    QVERIFY2(lines.filter(QRegularExpression(QStringLiteral("^>> .* succeeds again"))).size() == 1,
             qPrintable(lines.join('\n')));
    out = shown();
    QCOMPARE(out.tint, QString::fromLatin1(offTint));
    QVERIFY(out.offMarker);
    QCOMPARE(out.toolTip, QStringLiteral("Turn on device"));
    QCOMPARE(out.text, QStringLiteral("Off"));
    QVERIFY(out.switchEnabled);
}

QTEST_MAIN(TestOutputState)
#include "tst_output_state.moc"
