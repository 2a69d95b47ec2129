// Telemetry read-out boxes: IO-mode titles, switching a box off and on, read-out ranges
// and the user's check-box clicks.
#include <QtTest/QtTest>

#include <memory>

#include "groupBoxAvgTelemetry.h"
#include "groupBoxBBTelemetry.h"
#include "groupBoxEinEout.h"
#include "groupBoxIdInfo.h"
#include "groupBoxTelemetry.h"
#include "groupBoxVauxPeakPin.h"

namespace {

// Checks exactly the boxes whose bit is set in `pattern`, in the given order.
void applyPattern(const QList<QCheckBox *> &boxes, int pattern)
{
    // Bit i belongs to the box at index i, so 0x09 checks entries 0 and 3 and clears the rest. The
    // boxes change one at a time, so the group box passes through intermediate selections before
    // the final one.
    for (int i = 0; i < boxes.size(); ++i)
        boxes[i]->setChecked((pattern >> i) & 1);
}

// Keeps the order of the names, which gives each pattern bit its meaning. A name that is not found
// leaves a null entry in the list, so ioModeTitles verifies the pointers before using them.
QList<QCheckBox *> checksOf(QWidget *box, const QStringList &names)
{
    QList<QCheckBox *> boxes;
    for (const QString &name : names)
        boxes << box->findChild<QCheckBox *>(name);
    return boxes;
}

// The order defines the patterns in the test rows: bit 0 is IIN and bit 4 is TEMP_1, so 0x1F
// selects everything and 0x04 selects VIN alone. Reordering the names would change what the rows
// mean.
const QStringList telemetryChecks{"checkBox_IIN", "checkBox_VOUT", "checkBox_VIN", "checkBox_PIN",
                                  "checkBox_TEMP_1"};
// Four entries, so 0x0F is the full selection and 0x09 is IIN with PIN.
const QStringList avgChecks{"checkBox_AVG_IIN", "checkBox_AVG_VOUT", "checkBox_AVG_VIN", "checkBox_AVG_PIN"};
const QStringList vauxChecks{"checkBox_VAUX", "checkBox_PEAK_PIN"};
const QStringList idChecks{"checkBox_CAPABILITY", "checkBox_manufacturerID", "checkBox_manufacturerModel",
                           "checkBox_manufacturerRevision"};

} // namespace

class TestWidgetsTelemetry : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void ioModeTitles_data();
    void ioModeTitles();
    void allCheckedNeedsEveryBox();
    void switchOffAndOnRestoresSelection();
    void vauxSwitchOffAndOn();
    void setValuesClampsAndRounds();
    void clickGreysReadOutButCodeDoesNot();
    void blackBoxTitleCapturedOnce();
    void energyBoxTitle();
    void formDefaults();
};

void TestWidgetsTelemetry::initTestCase()
{
    // Spin boxes format numbers by locale, and the tests compare texts such as "12.000".
    // initTestCase runs before the other tests, so their boxes are built with a decimal point
    // whatever the system setting.
    QLocale::setDefault(QLocale::c());
}

void TestWidgetsTelemetry::ioModeTitles_data()
{
    // The kind chooses the class and its list of check boxes in ioModeTitles; the pattern is read
    // against that list.
    QTest::addColumn<QString>("kind");
    QTest::addColumn<int>("pattern");
    QTest::addColumn<QString>("title");

    // A full selection is titled as a block read. Dropping a single box, as with 0x0F, which lacks
    // only bit 4, already turns the title to discrete, and an empty selection reads disabled.
    QTest::newRow("immediate, all") << "telemetry" << 0x1F << "Immediate (IO Mode: BLOCK_READ -- time aligned)";
    QTest::newRow("immediate, VIN only") << "telemetry" << 0x04 << "Immediate (IO Mode: discrete -- not time aligned)";
    QTest::newRow("immediate, all but TEMP_1") << "telemetry" << 0x0F << "Immediate (IO Mode: discrete -- not time aligned)";
    QTest::newRow("immediate, none") << "telemetry" << 0x00 << "Immediate (IO Mode: disabled)";
    QTest::newRow("averaged, all") << "avg" << 0x0F << "Averaged (IO Mode: AVG_BLOCK_READ -- time aligned)";
    QTest::newRow("averaged, IIN and PIN") << "avg" << 0x09 << "Averaged (IO Mode: discrete -- not time aligned)";
    QTest::newRow("averaged, none") << "avg" << 0x00 << "Averaged (IO Mode: disabled)";
    // These boxes and the identification box have no block read, so a full and a partial selection
    // share one title and only the empty one differs.
    QTest::newRow("vaux, both") << "vaux" << 0x03 << "Immediate (IO Mode: discrete)";
    QTest::newRow("vaux, peak only") << "vaux" << 0x02 << "Immediate (IO Mode: discrete)";
    QTest::newRow("vaux, none") << "vaux" << 0x00 << "Immediate (IO Mode: disabled)";
    QTest::newRow("id, all") << "id" << 0x0F << "Identification Information (IO Mode: discrete)";
    QTest::newRow("id, revision only") << "id" << 0x08 << "Identification Information (IO Mode: discrete)";
    QTest::newRow("id, none") << "id" << 0x00 << "Identification Information (IO Mode: disabled)";
}

void TestWidgetsTelemetry::ioModeTitles()
{
    QFETCH(QString, kind);
    QFETCH(int, pattern);
    QFETCH(QString, title);

    std::unique_ptr<QGroupBox> box;
    QStringList names;
    if (kind == "telemetry") {
        box.reset(new groupBoxTelemetry);
        names = telemetryChecks;
    } else if (kind == "avg") {
        box.reset(new groupBoxAvgTelemetry);
        names = avgChecks;
    } else if (kind == "vaux") {
        box.reset(new groupBoxVauxPeakPin);
        names = vauxChecks;
    } else {
        box.reset(new groupBoxIdInfo);
        names = idChecks;
    }
    const QList<QCheckBox *> checks = checksOf(box.get(), names);
    for (QCheckBox *check : checks) {
        QVERIFY(check);
        // The boxes start checked. A row that asks for all of them would otherwise change nothing,
        // and setChecked emits no signal when the state stays the same, so the title would not be
        // put to the test.
        QVERIFY(check->isChecked());
    }
    // Go through "none" first so every pattern is reached by a state change.
    applyPattern(checks, 0);
    applyPattern(checks, pattern);
    QCOMPARE(box->title(), title);
}

void TestWidgetsTelemetry::allCheckedNeedsEveryBox()
{
    groupBoxTelemetry immediate;
    QVERIFY(immediate.allChecked());
    const QList<QCheckBox *> checks = checksOf(&immediate, telemetryChecks);
    for (QCheckBox *check : checks) {
        // One box at a time is cleared and then restored, so each pass proves that this box alone
        // is enough to make allChecked() false.
        check->setChecked(false);
        QVERIFY(!immediate.allChecked());
        check->setChecked(true);
    }
    groupBoxAvgTelemetry averaged;
    QVERIFY(averaged.allChecked());
    averaged.checkBox_AVG_PIN->setChecked(false);
    QVERIFY(!averaged.allChecked());
}

void TestWidgetsTelemetry::switchOffAndOnRestoresSelection()
{
    groupBoxAvgTelemetry box;
    box.setCheckable(true);
    const QList<QCheckBox *> checks = checksOf(&box, avgChecks);
    // Has to come before the switch-off, because this partial selection is what the box must
    // remember.
    applyPattern(checks, 0x09); // IIN and PIN

    box.setChecked(false);
    // Switching the group off clears the check marks themselves rather than only greying them, so
    // the selection has to be kept elsewhere to be restored.
    QCOMPARE(box.title(), QStringLiteral("Averaged (IO Mode: disabled)"));
    for (QCheckBox *check : checks)
        QVERIFY(!check->isChecked());

    box.setChecked(true);
    // The title must follow the restored selection of two boxes, not fall back to the block read
    // of a full one.
    QCOMPARE(box.title(), QStringLiteral("Averaged (IO Mode: discrete -- not time aligned)"));
    QCOMPARE(box.checkBox_AVG_IIN->isChecked(), true);
    QCOMPARE(box.checkBox_AVG_VOUT->isChecked(), false);
    QCOMPARE(box.checkBox_AVG_VIN->isChecked(), false);
    QCOMPARE(box.checkBox_AVG_PIN->isChecked(), true);

    groupBoxTelemetry immediate;
    immediate.setCheckable(true);
    immediate.setChecked(false);
    QVERIFY(!immediate.allChecked());
    immediate.setChecked(true);
    QVERIFY(immediate.allChecked());
    QCOMPARE(immediate.title(), QStringLiteral("Immediate (IO Mode: BLOCK_READ -- time aligned)"));
}

void TestWidgetsTelemetry::vauxSwitchOffAndOn()
{
    groupBoxVauxPeakPin box;
    box.setCheckable(true);
    // Leaves only PEAK_PIN checked, so a box that simply checked everything on return would be
    // caught by the VAUX test below.
    box.checkBox_VAUX->setChecked(false);
    box.setChecked(false);
    QCOMPARE(box.title(), QStringLiteral("Immediate (IO Mode: disabled)"));
    QVERIFY(!box.checkBox_PEAK_PIN->isChecked());
    box.setChecked(true);
    QVERIFY(!box.checkBox_VAUX->isChecked());
    QVERIFY(box.checkBox_PEAK_PIN->isChecked());
    QCOMPARE(box.title(), QStringLiteral("Immediate (IO Mode: discrete)"));
}

void TestWidgetsTelemetry::setValuesClampsAndRounds()
{
    groupBoxTelemetry immediate;
    // Each value tests a different case: 1.23449 is cut to three decimals, -1500 lies below the
    // range, 12 is plain, 12000 lies above the range and 25.27 rounds up to one decimal.
    float iin = 1.23449f, vout = -1500.0f, vin = 12.0f, pin = 12000.0f, temp = 25.27f;
    immediate.setValues(&iin, &vout, &vin, &pin, &temp);
    QCOMPARE(immediate.doubleSpinBox_IIN->text(), QStringLiteral("1.234"));
    // The minimum stands for no value: a reading below the range shows none, not a made-up end.
    QCOMPARE(immediate.doubleSpinBox_VOUT->text(), QStringLiteral("-----"));
    QCOMPARE(immediate.doubleSpinBox_VIN->text(), QStringLiteral("12.000"));
    // The upper end behaves differently from the lower one: 12000 is limited to 10000 and shown as
    // a number.
    QCOMPARE(immediate.doubleSpinBox_PIN->text(), QStringLiteral("10000.000"));
    QCOMPARE(immediate.doubleSpinBox_TEMP_1->text(), QStringLiteral("25.3"));

    groupBoxAvgTelemetry averaged;
    // The first three readings are distinct, so arguments that end up in the wrong spin box are
    // noticed.
    float avgPin = -12000.0f, one = 1.0f, two = 2.0f, three = 3.0f;
    averaged.setValues(&one, &two, &three, &avgPin);
    QCOMPARE(averaged.doubleSpinBox_AVG_IIN->value(), 1.0);
    QCOMPARE(averaged.doubleSpinBox_AVG_VOUT->value(), 2.0);
    QCOMPARE(averaged.doubleSpinBox_AVG_VIN->value(), 3.0);
    QCOMPARE(averaged.doubleSpinBox_AVG_PIN->text(), QStringLiteral("-----"));

    groupBoxBBTelemetry blackBox;
    float bbIin = 0.5f, bbVout = 11.9f, bbVin = 12.1f, bbPin = 6.05f, bbTemp = 999.95f;
    blackBox.setValues(&bbIin, &bbVout, &bbVin, &bbPin, &bbTemp);
    QCOMPARE(blackBox.doubleSpinBox_IIN->value(), 0.5);
    QCOMPARE(blackBox.doubleSpinBox_VOUT->text(), QStringLiteral("11.900"));
    QCOMPARE(blackBox.doubleSpinBox_VIN->text(), QStringLiteral("12.100"));
    QCOMPARE(blackBox.doubleSpinBox_PIN->text(), QStringLiteral("6.050"));
    // The float nearest to 999.95 is slightly larger, about 999.950012, so plain rounding to one
    // decimal would give 1000.0. The expected text is 999.9 instead.
    QCOMPARE(blackBox.doubleSpinBox_TEMP_1->text(), QStringLiteral("999.9"));

    groupBoxEinEout energy;
    // Above the maximum of 6.0 that formDefaults checks, so the value must be limited to 6.0.
    float interval = 9.0f;
    energy.setValue(&interval);
    QCOMPARE(energy.doubleSpinBox_einEoutSampleRate->value(), 6.0);
}

void TestWidgetsTelemetry::clickGreysReadOutButCodeDoesNot()
{
    groupBoxTelemetry box;
    box.show();
    QVERIFY(QTest::qWaitForWindowExposed(&box));

    box.checkBox_VIN->setChecked(false);
    // setChecked emits toggled but not clicked, whereas click() below emits both. This is how a
    // change made by code can leave the read-out enabled while a user's click greys it.
    QVERIFY(box.doubleSpinBox_VIN->isEnabled());

    box.checkBox_VOUT->click();
    QVERIFY(!box.checkBox_VOUT->isChecked());
    QVERIFY(!box.doubleSpinBox_VOUT->isEnabled());
    QVERIFY(box.doubleSpinBox_IIN->isEnabled());
    // A second click checks the box again and must bring its read-out back.
    box.checkBox_VOUT->click();
    QVERIFY(box.doubleSpinBox_VOUT->isEnabled());

    groupBoxIdInfo id;
    id.checkBox_manufacturerModel->click();
    QVERIFY(!id.lineEdit_manufacturerModel->isEnabled());
    QVERIFY(id.lineEdit_manufacturerID->isEnabled());
}

void TestWidgetsTelemetry::blackBoxTitleCapturedOnce()
{
    groupBoxBBTelemetry box;
    box.setCheckable(true);
    QCOMPARE(box.title(), QStringLiteral("Immediate (IO Mode: BLACK_BOX_READ -- time aligned)"));
    box.setChecked(false);
    QCOMPARE(box.title(), QStringLiteral("Immediate (IO Mode: disabled)"));
    box.setChecked(true);
    QCOMPARE(box.title(), QStringLiteral("Immediate (IO Mode: BLACK_BOX_READ -- time aligned)"));

    // Unlike the selection titles, this one is a remembered text: a title changed later is dropped
    // at the next off and on, and the earlier one returns.
    box.setTitle(QStringLiteral("changed while on"));
    box.setChecked(false);
    box.setChecked(true);
    QCOMPARE(box.title(), QStringLiteral("Immediate (IO Mode: BLACK_BOX_READ -- time aligned)"));
}

void TestWidgetsTelemetry::energyBoxTitle()
{
    groupBoxEinEout box;
    box.setCheckable(true);
    box.setTitle(QStringLiteral("Input Energy"));
    box.setChecked(false);
    // The disabled title is the current title with a suffix added, not a fixed text.
    QCOMPARE(box.title(), QStringLiteral("Input Energy (IO Mode: disabled)"));
    box.setChecked(true);
    QCOMPARE(box.title(), QStringLiteral("Input Energy"));
    box.setChecked(false);
    // The second switch-off must start from the plain title again; otherwise the suffix would
    // appear twice.
    QCOMPARE(box.title(), QStringLiteral("Input Energy (IO Mode: disabled)"));
}

void TestWidgetsTelemetry::formDefaults()
{
    groupBoxTelemetry immediate;
    groupBoxAvgTelemetry averaged;
    groupBoxBBTelemetry blackBox;
    groupBoxVauxPeakPin vaux;
    groupBoxEinEout energy;
    groupBoxIdInfo id;
    QCOMPARE(immediate.objectName(), QStringLiteral("groupBox_Telemetry"));
    QCOMPARE(averaged.objectName(), QStringLiteral("groupBox_averagedTelemetry"));
    QCOMPARE(blackBox.objectName(), QStringLiteral("groupBox_immediateBlackBox"));
    QCOMPARE(vaux.objectName(), QStringLiteral("groupBox_registerPage_immediateTelemetry_2"));
    QCOMPARE(energy.objectName(), QStringLiteral("groupBox_EinEout"));
    QCOMPARE(id.objectName(), QStringLiteral("groupBox"));

    // The bytes C2 B0 are the UTF-8 form of the degree sign. The literal is split before the C
    // because a hex escape takes in every hex digit that follows, and C is one.
    QCOMPARE(immediate.checkBox_TEMP_1->text(), QString::fromUtf8("TEMP_1 (\xC2\xB0""C)"));
    QCOMPARE(blackBox.label_status_TEMP->text(), QString::fromUtf8("TEMP_1 (\xC2\xB0""C)"));

    QCOMPARE(averaged.title(), QStringLiteral("Averaged"));
    QStringList counts;
    for (int i = 0; i < averaged.comboBox_SAMPLES_FOR_AVERAGE->count(); ++i)
        counts << averaged.comboBox_SAMPLES_FOR_AVERAGE->itemText(i);
    // The order matters as well as the values: entry i is 2 to the power 12 - i, from 4096 at
    // index 0 down to 1 at index 12. Index 0 is the default, so a new box starts with the largest
    // count.
    QCOMPARE(counts, QStringList({"4096", "2048", "1024", "512", "256", "128", "64", "32", "16", "8", "4",
                                  "2", "1"}));
    QCOMPARE(averaged.comboBox_SAMPLES_FOR_AVERAGE->currentIndex(), 0);

    QCOMPARE(energy.label_einEoutSampleRate->text(), QStringLiteral("GUI Sample\nInterval (sec)"));
    QCOMPARE(energy.doubleSpinBox_einEoutSampleRate->minimum(), 0.5);
    QCOMPARE(energy.doubleSpinBox_einEoutSampleRate->maximum(), 6.0);
    // The sample interval is an input for the user, while the average power next to it is only a
    // read-out.
    QVERIFY(!energy.doubleSpinBox_einEoutSampleRate->isReadOnly());
    QVERIFY(energy.doubleSpinBox_einEoutAvgPower->isReadOnly());

    QCOMPARE(id.title(), QStringLiteral("Identification Information"));
    QCOMPARE(id.pushButton_updateIdInformation->text(), QStringLiteral("Update ID Information"));
    QVERIFY(id.lineEdit_CAPABILITY->text().isEmpty());
}

QTEST_MAIN(TestWidgetsTelemetry)
#include "tst_widgets_telemetry.moc"
