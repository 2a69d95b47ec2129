// What the chip holds across a change of the setting that scales its current and power: the
// peak until it is cleared, the black box's current and power until a new record is latched.
// A record is told apart from the one held at the change by its diagnostic word, voltages and
// temperature, which no current setting scales. Whether the page knows that setting at all is
// the page's record's (ChipHolds) to say.
#include "chipHolds.h"
#include "recordedScale.h"

#include <QtTest>

#include <cmath>
#include <vector>

namespace {

// One black-box read: the word and the five values (IIN, second voltage, VIN, PIN, TEMP).
struct Record
{
    uint16_t word;
    float values[5];
};

const Record before{0x4000, {5.0f, 11.9f, 12.0f, 60.0f, 35.0f}};
// The same record decoded with the new scale: only its current and power read otherwise.
const Record beforeRescaled{0x4000, {10.2f, 11.9f, 12.0f, 122.5f, 35.0f}};
const Record newWord{0x4008, {5.0f, 11.9f, 12.0f, 60.0f, 35.0f}};
const Record newVoltage{0x4000, {5.0f, 11.8f, 12.0f, 60.0f, 35.0f}};
const Record unconverted{0x4000, {NAN, NAN, NAN, NAN, NAN}};

} // namespace

Q_DECLARE_METATYPE(std::vector<Record>)

namespace {

// What a second-generation page reads of its chip at placement: DEVICE_SETUP (its range bit
// scales current and power), IOUT_CAL_GAIN (read through its own coefficients), and the
// coefficients of VIN_ON and READ_IIN. -1: the read failed (a setting lost, coefficients not
// given).
struct Placement
{
    int setup;
    int gain;
    int vinOnM;
    int iinM;
    int gainM = 5000;
};

// What the placement knows of the scale: what a page compares with the placement before it.
ChipHolds::ScaleKey keyOf(const Placement &read)
{
    ChipHolds chip;
    chip.scalesWith(0xD9, 0x10);
    chip.scalesWith(0x38, 0xFFFFFFFFu, true);
    for (const auto &coefficients : {std::make_pair(uint8_t(0x35), read.vinOnM),
                                     std::make_pair(uint8_t(0x89), read.iinM),
                                     std::make_pair(uint8_t(0x38), read.gainM)})
        chip.coefficients(coefficients.first, coefficients.second > 0, QStringLiteral("%1,0,-2").arg(coefficients.second));
    for (const auto &setting : {std::make_pair(uint8_t(0xD9), read.setup), std::make_pair(uint8_t(0x38), read.gain)}) {
        if (setting.second < 0)
            chip.lost(setting.first);
        else
            chip.holds(setting.first, uint32_t(setting.second));
    }
    return chip.knownScale();
}

// A key of the one setting a first-generation page scales with.
ChipHolds::ScaleKey setupKey(const char *scale)
{
    ChipHolds::ScaleKey key;
    key.settings.insert(0xD9, QString::fromLatin1(scale));
    return key;
}

} // namespace

Q_DECLARE_METATYPE(Placement)

class TestRecordedScale : public QObject
{
    Q_OBJECT

private slots:
    void blackBoxAfterAChange_data();
    void blackBoxAfterAChange();
    void peakUntilCleared();
    void nothingInScaleWhileUnread();
    void scaleKnownFromTheRecord_data();
    void scaleKnownFromTheRecord();
    void oldRecordsOutliveThePage();
    void onlyWhatBothReadIsCompared_data();
    void onlyWhatBothReadIsCompared();
    void firstGenerationKeys();
    void whatThePageLastKnew();
};

void TestRecordedScale::blackBoxAfterAChange_data()
{
    QTest::addColumn<bool>("changed");
    QTest::addColumn<std::vector<Record>>("reads");
    QTest::addColumn<QList<bool>>("inScale");
    QTest::newRow("no change") << false << std::vector<Record>{before, before} << QList<bool>{true, true};
    QTest::newRow("the record held at the change") << true << std::vector<Record>{beforeRescaled, beforeRescaled}
                                                   << QList<bool>{false, false};
    QTest::newRow("a new fault latched") << true << std::vector<Record>{beforeRescaled, newWord, before}
                                         << QList<bool>{false, true, true};
    QTest::newRow("a new record at other voltages") << true << std::vector<Record>{before, newVoltage}
                                                    << QList<bool>{false, true};
    QTest::newRow("values without coefficients") << true << std::vector<Record>{unconverted, unconverted}
                                                 << QList<bool>{false, false};
}

void TestRecordedScale::blackBoxAfterAChange()
{
    QFETCH(bool, changed);
    QFETCH(std::vector<Record>, reads);
    QFETCH(QList<bool>, inScale);
    const ChipHolds holds;
    RecordedScale scale;
    if (changed)
        scale.markRecordsOld();
    for (size_t i = 0; i < reads.size(); ++i)
        QCOMPARE(scale.blackBoxInScale(holds, reads[i].word, reads[i].values), inScale[int(i)]);
}

// The peak is from the old scale from the change until it is cleared; a second change while
// everything is still from an older one has nothing new to tell, one after the clear has.
void TestRecordedScale::peakUntilCleared()
{
    const ChipHolds holds;
    RecordedScale scale;
    QVERIFY(!scale.peakFromOldScale(holds));
    QVERIFY(scale.markRecordsOld());
    QVERIFY(scale.peakFromOldScale(holds));
    QVERIFY(!scale.markRecordsOld());
    scale.peakCleared();
    QVERIFY(!scale.peakFromOldScale(holds));
    QVERIFY(scale.markRecordsOld());
    QVERIFY(scale.peakFromOldScale(holds));
}

// While the page's record does not know the setting the chip holds (its read failed), neither the
// peak, even one cleared meanwhile, nor any black-box record is in a scale it knows. Once the
// setting is read again, a peak cleared meanwhile is, and a record is once the chip latched one
// after the first seen.
void TestRecordedScale::nothingInScaleWhileUnread()
{
    ChipHolds holds;
    holds.scalesWith(0xD9, 0x10);
    holds.holds(0xD9, 0x10);
    holds.lost(0xD9);
    RecordedScale scale;
    scale.markRecordsOld();
    scale.peakCleared();
    QVERIFY(scale.peakFromOldScale(holds));
    QVERIFY(!scale.blackBoxInScale(holds, before.word, before.values));
    QVERIFY(!scale.blackBoxInScale(holds, newWord.word, newWord.values));

    holds.holds(0xD9, 0x10);
    QVERIFY(!scale.peakFromOldScale(holds));
    QVERIFY(!scale.blackBoxInScale(holds, before.word, before.values));
    QVERIFY(scale.blackBoxInScale(holds, newWord.word, newWord.values));
}

// The record alone says whether the scale is known, and its key: every scaling register known,
// save one the page reads through coefficients the chip gave none valid for (its value is no
// answer). A key is the scaling part of each register, so a change elsewhere in a register is
// the same scale; without the scale there is no key to compare or remember.
void TestRecordedScale::scaleKnownFromTheRecord_data()
{
    QTest::addColumn<bool>("rangeKnown");
    QTest::addColumn<bool>("gainKnown");
    QTest::addColumn<bool>("gainCoefficients");
    QTest::addColumn<bool>("known");
    QTest::newRow("both read") << true << true << true << true;
    QTest::newRow("the range lost") << false << true << true << false;
    QTest::newRow("the gain lost") << true << false << true << false;
    QTest::newRow("the gain without coefficients") << true << false << false << true;
    QTest::newRow("the range lost, the gain without coefficients") << false << false << false << false;
}

void TestRecordedScale::scaleKnownFromTheRecord()
{
    QFETCH(bool, rangeKnown);
    QFETCH(bool, gainKnown);
    QFETCH(bool, gainCoefficients);
    QFETCH(bool, known);
    ChipHolds holds;
    QVERIFY(holds.scaleKnown());
    holds.scalesWith(0xD9, 0x10);
    holds.scalesWith(0x38, 0xFFFFFFFFu, true);
    holds.coefficients(0x38, gainCoefficients, QStringLiteral("1,0,0"));
    holds.holds(0xD9, 0x12);
    holds.holds(0x38, 250000);
    if (!rangeKnown)
        holds.lost(0xD9);
    if (!gainKnown)
        holds.lost(0x38);
    QCOMPARE(holds.scaleKnown(), known);
    QCOMPARE(holds.scaleKey().isEmpty(), !known);
    QCOMPARE(holds.scaleCommands().contains(0x38), gainCoefficients);
    if (!known)
        return;
    const ChipHolds::ScaleKey key = holds.scaleKey();
    holds.holds(0xD9, 0x02);
    QVERIFY(holds.scaleKey() != key);
    holds.holds(0xD9, 0x1A);
    QVERIFY(holds.scaleKey() == key);
}

// A page built later in the run for the same chip takes over the records held as from another
// setting: the peak until it is cleared, the black box's record seen at the change until a new
// one is latched. Whether the setting in force could be read is for the new page's record to find
// out; a chip whose records are all measured again leaves nothing behind, and other chips get
// nothing of it. The setting the chip was last seen on is kept with them, and the run's memory
// goes with its window: another run starts with nothing.
void TestRecordedScale::oldRecordsOutliveThePage()
{
    const QString chip = QStringLiteral("virtual-0@0x46");
    auto *run = new QObject;
    recordedScale::ChipMemory *memory = recordedScale::chipMemory(run);
    QVERIFY(memory);
    QCOMPARE(recordedScale::chipMemory(run), memory);
    const ChipHolds holds;
    RecordedScale scale;
    scale.markRecordsOld();
    QVERIFY(!scale.blackBoxInScale(holds, before.word, before.values));
    recordedScale::remember(memory, chip, scale);

    RecordedScale next = recordedScale::recall(memory, chip);
    QVERIFY(next.peakFromOldScale(holds));
    QVERIFY(!next.blackBoxInScale(holds, before.word, before.values));
    QVERIFY(!recordedScale::recall(memory, QStringLiteral("virtual-0@0x47")).holdsOldRecords());

    next.peakCleared();
    recordedScale::remember(memory, chip, next);
    QVERIFY(!recordedScale::recall(memory, chip).peakFromOldScale(holds));
    QVERIFY(recordedScale::recall(memory, chip).holdsOldRecords());
    QVERIFY(next.blackBoxInScale(holds, newWord.word, newWord.values));
    recordedScale::remember(memory, chip, next, setupKey("1"));
    QVERIFY(!recordedScale::recall(memory, chip).holdsOldRecords());
    QVERIFY(recordedScale::recallSetting(memory, chip) == setupKey("1"));
    QVERIFY(recordedScale::recallSetting(memory, QStringLiteral("virtual-0@0x47")).isEmpty());
    recordedScale::remember(memory, chip, next);
    QVERIFY(recordedScale::recallSetting(memory, chip).isEmpty());

    recordedScale::remember(memory, chip, scale, setupKey("1"));
    delete run;
    auto *nextRun = new QObject;
    QVERIFY(!recordedScale::recall(recordedScale::chipMemory(nextRun), chip).holdsOldRecords());
    QVERIFY(recordedScale::recallSetting(recordedScale::chipMemory(nextRun), chip).isEmpty());
    delete nextRun;
}

// Two placements of the same chip: only what both read is compared. A COEFFICIENTS reply or a
// setting the page could not read is unknown, not another setting.
void TestRecordedScale::onlyWhatBothReadIsCompared_data()
{
    QTest::addColumn<Placement>("before");
    QTest::addColumn<Placement>("now");
    QTest::addColumn<bool>("differ");
    const Placement all{0x10, 50000, 8, 400};
    QTest::newRow("the same") << all << all << false;
    QTest::newRow("another range") << all << Placement{0x00, 50000, 8, 400} << true;
    QTest::newRow("a bit the scale does not take") << all << Placement{0x11, 50000, 8, 400} << false;
    QTest::newRow("another sense resistor") << all << Placement{0x10, 25000, 8, 400} << true;
    QTest::newRow("other coefficients") << all << Placement{0x10, 50000, 8, 200} << true;
    QTest::newRow("VIN_ON's coefficients not given now") << all << Placement{0x10, 50000, -1, 400} << false;
    QTest::newRow("VIN_ON's coefficients not given before") << Placement{0x10, 50000, -1, 400} << all << false;
    QTest::newRow("the range not read now") << all << Placement{-1, 50000, 8, 400} << false;
    // What both read is compared, whatever else one of them could not read.
    QTest::newRow("the range not read now, the gain differs")
        << all << Placement{-1, 25000, -1, 400} << true;
    QTest::newRow("the range not read now, the same gain") << all << Placement{-1, 50000, -1, 400} << false;
    QTest::newRow("the gain not read now") << all << Placement{0x10, -1, 8, 400} << false;
    QTest::newRow("the gain and its coefficients not read now") << all << Placement{0x10, -1, 8, 400, -1} << false;
    QTest::newRow("the gain and its coefficients not read now, the range differs")
        << all << Placement{0x00, -1, 8, 400, -1} << true;
}

void TestRecordedScale::onlyWhatBothReadIsCompared()
{
    QFETCH(Placement, before);
    QFETCH(Placement, now);
    QFETCH(bool, differ);
    QCOMPARE(ChipHolds::keysDiffer(keyOf(before), keyOf(now)), differ);
    QCOMPARE(ChipHolds::keysDiffer(keyOf(now), keyOf(before)), differ);
}

// A key of one part, and none while the setting is unread.
void TestRecordedScale::firstGenerationKeys()
{
    QVERIFY(ChipHolds::keysDiffer(setupKey("3"), setupKey("4")));
    QVERIFY(!ChipHolds::keysDiffer(setupKey("3"), setupKey("3")));
    QVERIFY(!ChipHolds::keysDiffer(ChipHolds::ScaleKey(), setupKey("4")));
}

// What the page last knew of the scale, which a setting read again is compared with: a setting it
// never read is what an earlier page of the chip knew; one it lost is the value it held before the
// loss, also once a read came through that the page has not followed yet, and until it has.
void TestRecordedScale::whatThePageLastKnew()
{
    ChipHolds holds;
    holds.scalesWith(0xD9, 0x10);
    holds.scalesWith(0x38, 0xFFFFFFFFu, true);
    holds.coefficients(0x38, true, QStringLiteral("5000,0,-2"));
    ChipHolds::ScaleKey earlier = setupKey("10");
    earlier.settings.insert(0x38, QStringLiteral("c350"));
    holds.knewBefore(earlier);
    holds.holds(0xD9, 0x12);
    holds.lost(0x38);
    QVERIFY(!holds.scaleKnown());
    QVERIFY(holds.lastKnownScale().settings == earlier.settings);

    holds.holds(0x38, 0xC350);
    QVERIFY(!ChipHolds::keysDiffer(earlier, holds.scaleKey()));
    holds.lost(0xD9);
    holds.holds(0xD9, 0x02);
    QCOMPARE(holds.lastKnownScale().settings.value(0xD9), QStringLiteral("10"));
    QVERIFY(ChipHolds::keysDiffer(holds.lastKnownScale(), holds.scaleKey()));
    holds.settled();
    QCOMPARE(holds.lastKnownScale().settings.value(0xD9), QStringLiteral("0"));
    QVERIFY(!ChipHolds::keysDiffer(holds.lastKnownScale(), holds.scaleKey()));
}

QTEST_APPLESS_MAIN(TestRecordedScale)
#include "tst_recorded_scale.moc"
