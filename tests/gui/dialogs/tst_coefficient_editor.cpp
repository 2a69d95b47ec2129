// The coefficient editor against a real bus-library slot (the adapter kind without a bus):
// what the table shows of the library, what a range edit stores, what Cancel puts back, what
// the coefficient file holds and refuses, and how the calibration wizard's results come back.
#include <QScrollBar>
#include <QtTest/QtTest>

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QTemporaryDir>
#include <QtWidgets/QFileDialog>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QTableWidget>

#include <unistd.h>

#include <cstdio>
#include <optional>
#include <string>

#include "CoefficientCalculator.h"
#include "DetectedDevice.h"
#include "FileSizeLimit.h"
#include "Dialog_coefficient.h"
#include "CoeffRecordTexts.h"
#include "ModalAnswerer.h"
#include "PMBusLib.h"
#include "StderrCapture.h"

namespace {

// What the library holds for one command of the slot.
struct Record
{
    int status = 0;
    float realMin = 0, realMax = 0;
    int16_t codeMin = 0, codeMax = 0, b = 0, m = 0;
    int8_t R = 0;
    QString name;
};

Record record(PMBusDeviceHandle handle, quint8 code)
{
    Record r;
    char commandName[257] = {0}, name[257] = {0};
    PMBusGetCoeffInfo(&r.status, handle, code, &r.realMin, &r.realMax, &r.codeMin, &r.codeMax, &r.b, &r.m, &r.R,
                      256, commandName, 256, name);
    r.name = QString::fromLatin1(name);
    return r;
}

QStringList rowTexts(const Dialog_coefficient &dlg, int row)
{
    QStringList texts;
    for (int c = 0; c < 10; ++c) {
        const QTableWidgetItem *item = dlg.tableCoefficient->item(row, c);
        texts << (item ? item->text() : QStringLiteral("<none>"));
    }
    return texts;
}

QList<QStringList> tableTexts(const Dialog_coefficient &dlg)
{
    QList<QStringList> rows;
    for (int r = 0; r < dlg.tableCoefficient->rowCount(); ++r)
        rows << rowTexts(dlg, r);
    return rows;
}

int rowOf(const Dialog_coefficient &dlg, const QString &code)
{
    for (int r = 0; r < dlg.tableCoefficient->rowCount(); ++r)
        if (dlg.tableCoefficient->item(r, 0) && dlg.tableCoefficient->item(r, 0)->text() == code)
            return r;
    return -1;
}

QList<int> validCodes(PMBusDeviceHandle handle)
{
    QList<int> codes;
    for (int c = 0; c < 256; ++c)
        if (record(handle, quint8(c)).status == 0)
            codes << c;
    return codes;
}

// Collects what is written to standard output (the event log) meanwhile.
class StdoutCapture : public DescriptorCapture
{
public:
    StdoutCapture() : DescriptorCapture(1, stdout) {}
};

void writeFile(const QString &path, const QByteArray &content)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(file.write(content), qint64(content.size()));
}

QByteArray readFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray("<unreadable>");
    return file.readAll();
}

const QByteArray header = "#PMBusCmdCode, PMBusCmdName, PMBusMfrCmdName, REAL_MIN, REAL_MAX, COUNT_MIN, COUNT_MAX, b, m, R\n";

}  // namespace

class TestCoefficientEditor : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void refillShowsTheLibrary();
    void noInformationOrNoSlot_data();
    void noInformationOrNoSlot();
    void rangeEditRefitsAndStores_data();
    void rangeEditRefitsAndStores();
    void unfittableEditIsRefused_data();
    void unfittableEditIsRefused();
    void typedTextThatIsNoNumberIsRefused_data();
    void typedTextThatIsNoNumberIsRefused();
    void storeAllRefusesATextThatIsNoNumber_data();
    void storeAllRefusesATextThatIsNoNumber();
    void cancelThroughACrossedPair();
    void otherColumnsStoreNothing_data();
    void otherColumnsStoreNothing();
    void closing_data();
    void closing();
    void cancelAfterFileLoadRestoresEachCommand();
    void cancelRestoresWhatHeldAtOpening_data();
    void cancelRestoresWhatHeldAtOpening();

    void saveWritesExactLinesAndLoadsBack();
    void saveDialog();
    void unwritableFilesAreReported_data();
    void unwritableFilesAreReported();
    void badLinesKeepTheFileOut_data();
    void badLinesKeepTheFileOut();
    void displayOnlyFieldsAreTakenAsTheyStand();
    void loadShowsTheCoefficientsInEffect();
    void lineFormsTheReaderAccepts();
    void linesForCommandsTheChipLacksAreLeftOut();
    void missingFileAndNoPath();
    void oversizedFilesAreRefused();

    void wizardResultWritesRange_data();
    void wizardResultWritesRange();
    void wizardRangePastTheOldOne();
    void associatedCommands();
    void associatedCommandsReportWhatWasSkipped();
    void associatedCommandsCancelAndNone();
    void codeClickOpensWizard();
    void wizardButtonsReachTheTable();

private:
    void storeFixture();

    PMBusDeviceHandle handle = -1;
    DetectedDevice device;
    QTemporaryDir dir;
};

void TestCoefficientEditor::storeFixture()
{
    PMBusSetCoeffInfo(nullptr, handle, 0x05, 0.0f, 1.0f, 0, 1000, nullptr);
    PMBusSetCoeffInfo(nullptr, handle, 0x4F, -50.0f, 150.0f, 0, 4095, "OT_FAULT");
    PMBusSetCoeffInfo(nullptr, handle, 0x51, -50.0f, 150.0f, 0, 4095, "OT_WARN");
    PMBusSetCoeffInfo(nullptr, handle, 0x57, 0.0f, 20.48f, 0, 4095, "VIN_OV_WARN");
    PMBusSetCoeffInfo(nullptr, handle, 0x58, 0.0f, 20.48f, 0, 4095, "VIN_UV_WARN");
    PMBusSetCoeffInfo(nullptr, handle, 0x88, 0.0f, 20.48f, 0, 4095, nullptr);
    PMBusSetCoeffInfo(nullptr, handle, 0x8D, 0.0f, 30.0f, 0, 4095, "TEMP_1");
    PMBusSetCoeffInfo(nullptr, handle, 0xDC, -0.001f, 0.125f, -100, 4000,
                      "A_MANUFACTURER_NAME_OF_MORE_THAN_32_CHARACTERS");
}

void TestCoefficientEditor::init()
{
    QVERIFY(dir.isValid());
    int status = 0;
    handle = PMBusOpen(&status, 2, PMBusHostAdapter_DUMMY, 0, 400000, 0);
    QVERIFY(handle >= 0);
    PMBusClearAllCoeffInfo(nullptr, handle);
    storeFixture();
    device = DetectedDevice();
    device.model = QStringLiteral("QP7140");
    device.PMBusDeviceHandle = handle;
}

void TestCoefficientEditor::cleanup()
{
    if (handle >= 0) {
        PMBusClearAllCoeffInfo(nullptr, handle);
        PMBusClose(nullptr, handle);
    }
    handle = -1;
}

void TestCoefficientEditor::refillShowsTheLibrary()
{
    Dialog_coefficient dlg(&device);
    QCOMPARE(dlg.lineEditDeviceName->text(), QStringLiteral("QP7140"));
    QSignalSpy updated(&dlg, SIGNAL(updated()));
    dlg.show();
    QCOMPARE(updated.count(), 1);

    // One row per command the library holds, in ascending code order.
    QStringList codes;
    for (int r = 0; r < dlg.tableCoefficient->rowCount(); ++r)
        codes << dlg.tableCoefficient->item(r, 0)->text();
    QCOMPARE(codes, QStringList({"0x5", "0x4f", "0x51", "0x57", "0x58", "0x88", "0x8d", "0xdc"}));

    // No stored name: the command table's name stands in the MFR column too.
    QCOMPARE(rowTexts(dlg, rowOf(dlg, "0x88")),
             QStringList({"0x88", "READ_VIN", "READ_VIN", "0", "20.48", "0", "4095", "0", "19995", "-2"}));
    QCOMPARE(rowTexts(dlg, rowOf(dlg, "0x5")).mid(1, 2), QStringList({"PAGE_PLUS", "PAGE_PLUS"}));
    // Reals in the short form, negative codes, and the library's 32-character name.
    QCOMPARE(rowTexts(dlg, rowOf(dlg, "0xdc")),
             QStringList({"0xdc", "MFR_SPECIFIC_12", "A_MANUFACTURER_NAME_OF_MORE_THAN", "-0.001", "0.125", "-100",
                          "4000", "-67", "32540", "0"}));

    // Only the code and the real range can be edited.
    const int row = rowOf(dlg, "0x88");
    for (int c = 0; c < 10; ++c) {
        const bool editable = dlg.tableCoefficient->item(row, c)->flags() & Qt::ItemIsEditable;
        QCOMPARE(editable, c == 0 || c == 3 || c == 4);
    }
    QVERIFY(dlg.tableCoefficient->item(row, 0)->font().underline());
    QVERIFY(dlg.tableCoefficient->item(row, 4)->font().bold());

    // The dialog opens at the width of its columns as measured with the fonts in use: every
    // column, the last (R) included, is in view without a horizontal scroll bar.
    int width = 0;
    for (int c = 0; c < 10; ++c)
        width += dlg.tableCoefficient->columnWidth(c);
    QVERIFY(dlg.width() >= width + 67);
    QVERIFY(QTest::qWaitForWindowExposed(&dlg));
    QApplication::processEvents();
    QCOMPARE(dlg.tableCoefficient->horizontalScrollBar()->maximum(), 0);
    const int lastColumnEnd = dlg.tableCoefficient->columnViewportPosition(9) + dlg.tableCoefficient->columnWidth(9);
    QVERIFY2(lastColumnEnd <= dlg.tableCoefficient->viewport()->width(),
             qPrintable(QString::number(lastColumnEnd) + " > " + QString::number(dlg.tableCoefficient->viewport()->width())));
}

void TestCoefficientEditor::noInformationOrNoSlot_data()
{
    QTest::addColumn<bool>("slot");
    QTest::addColumn<int>("emitted");
    QTest::addColumn<QStringList>("boxes");
    QTest::newRow("slot without information") << true << 1 << QStringList{"Error: please check the connection"};
    QTest::newRow("no slot") << false << 0 << QStringList{};
}

void TestCoefficientEditor::noInformationOrNoSlot()
{
    QFETCH(bool, slot);
    QFETCH(int, emitted);
    QFETCH(QStringList, boxes);
    PMBusClearAllCoeffInfo(nullptr, handle);
    if (!slot)
        device.PMBusDeviceHandle = -1;
    Dialog_coefficient dlg(&device);
    QSignalSpy updated(&dlg, SIGNAL(updated()));
    ModalAnswerer answerer(QStringLiteral("Close"));
    dlg.show();
    QCOMPARE(dlg.tableCoefficient->rowCount(), 0);
    QCOMPARE(updated.count(), emitted);
    QStringList seen;
    for (int i = 0; i < answerer.titles.size(); ++i)
        seen << answerer.titles[i] + ": " + answerer.texts[i];
    QCOMPARE(seen, boxes);
    // Storing the (empty) table does nothing without a slot.
    dlg.setCoeffFromGUI();
    QCOMPARE(updated.count(), emitted + (slot ? 1 : 0));
}

void TestCoefficientEditor::rangeEditRefitsAndStores_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QStringList>("bmR");
    QTest::addColumn<int>("stores");
    QTest::addColumn<bool>("valid");

    // 4095 codes over 20.5: 199.756 codes per volt, 19975.6 at 10^2 -> m 19976, R -2.
    QTest::newRow("max 20.5") << "0x88" << 4 << "20.5" << "20.5" << QStringList{"0", "19976", "-2"} << 1 << true;
    // Not in the normal form: shown normalised, and the handler runs again for it.
    QTest::newRow("max 20.50") << "0x88" << 4 << "20.50" << "20.5" << QStringList{"0", "19976", "-2"} << 2 << true;
    // -10..30 -> -10..10: 204.75 codes per unit; b would be 204750 at 10^2, so 10^1:
    // m 2047.5 rounds away from zero to 2048, b = 10 * 10 * 204.75 = 20475.
    QTest::newRow("max 10, min -10") << "0x8d" << 4 << "10" << "10" << QStringList{"20475", "2048", "-1"} << 1 << true;
}

void TestCoefficientEditor::rangeEditRefitsAndStores()
{
    QFETCH(QString, code);
    QFETCH(int, column);
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    QFETCH(QStringList, bmR);
    QFETCH(int, stores);
    QFETCH(bool, valid);

    if (code == "0x8d")  // start the temperature row from -10..30
        PMBusSetCoeffInfo(nullptr, handle, 0x8D, column == 4 ? -10.0f : 5.0f, 30.0f, 0, 4095, "TEMP_1");
    Dialog_coefficient dlg(&device);
    dlg.show();
    const int row = rowOf(dlg, code);
    QVERIFY(row >= 0);
    QSignalSpy updated(&dlg, SIGNAL(updated()));
    dlg.tableCoefficient->item(row, column)->setText(typed);

    QCOMPARE(dlg.tableCoefficient->item(row, column)->text(), shown);
    QCOMPARE(rowTexts(dlg, row).mid(7), bmR);
    QCOMPARE(updated.count(), stores);

    const Record r = record(handle, quint8(code.mid(2).toUInt(nullptr, 16)));
    QCOMPARE(r.status == 0, valid);
    if (valid) {
        QCOMPARE(QStringList({QString::number(r.b), QString::number(r.m), QString::number(r.R)}), bmR);
        QCOMPARE(column == 3 ? r.realMin : r.realMax, shown.toFloat());
        QCOMPARE(r.name, rowTexts(dlg, row).at(2));
    }
}

void TestCoefficientEditor::unfittableEditIsRefused_data()
{
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("reason");
    // The refused range as the message gives it: each value as typed, not with the last
    // digits a float adds to it (25.05 is 25.049999 to eight digits).
    QTest::addColumn<QString>("range");

    QTest::newRow("max below min") << 4 << "-1" << "Real Max must be above Real Min" << "Real Min 0 and Real Max -1";
    // Normalised first: the handler runs again inside itself, and still only one box comes.
    QTest::newRow("max below min, not normal")
        << 4 << "-1.0" << "Real Max must be above Real Min" << "Real Min 0 and Real Max -1";
    QTest::newRow("min equal to max") << 3 << "20.48" << "Real Max must be above Real Min"
                                      << "Real Min 20.48 and Real Max 20.48";
    QTest::newRow("min above max, no exact float")
        << 3 << "25.05" << "Real Max must be above Real Min" << "Real Min 25.05 and Real Max 20.48";
    // 4095 codes over 1e9: even at 10^3 the slope rounds to m = 0.
    QTest::newRow("m rounds to 0") << 4 << "1e9" << "the range is so wide that m rounds to 0"
                                   << "Real Min 0 and Real Max 1e+09";
}

// A range that fits no coefficients is refused with a message box; the library keeps the
// previous record, the row shows it again, and the command stays in the table.
void TestCoefficientEditor::unfittableEditIsRefused()
{
    QFETCH(int, column);
    QFETCH(QString, typed);
    QFETCH(QString, reason);
    QFETCH(QString, range);

    Dialog_coefficient dlg(&device);
    dlg.show();
    const int row = rowOf(dlg, "0x88");
    const QStringList before = rowTexts(dlg, row);
    QSignalSpy updated(&dlg, SIGNAL(updated()));
    ModalAnswerer answerer(QStringLiteral("Close"));
    StdoutCapture out;
    dlg.tableCoefficient->item(row, column)->setText(typed);
    const QString events = QString::fromStdString(out.text());

    QCOMPARE(answerer.titles, QStringList{"Error"});
    QVERIFY2(answerer.texts.value(0).startsWith("No coefficients fit " + range + " of "),
             qPrintable(answerer.texts.value(0)));
    QVERIFY2(answerer.texts.value(0).contains("READ_VIN (88h): " + reason + "."), qPrintable(answerer.texts.value(0)));
    QVERIFY2(events.contains(answerer.texts.value(0)), qPrintable(events));
    QCOMPARE(rowTexts(dlg, row), before);
    QCOMPARE(updated.count(), 0);
    const Record r = record(handle, 0x88);
    QCOMPARE(r.status, 0);
    QCOMPARE(r.realMin, 0.0f);
    QCOMPARE(r.realMax, 20.48f);
    QCOMPARE(r.m, int16_t(19995));
    dlg.getCoeffInfoFromHWtoGUI();
    QCOMPARE(rowTexts(dlg, rowOf(dlg, "0x88")), before);
}

// A text typed into the table that is no number in its column: it was counted as 0 and the row
// stored with coefficients fitted from it. Refused now: the cell goes back to the number it showed,
// the library keeps every record, nothing is announced, and the event log quotes the text once.
void TestCoefficientEditor::typedTextThatIsNoNumberIsRefused_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("told");

    const QString real = QStringLiteral("a finite decimal number, such as 20.48 or 2.048e1");
    const auto line = [](const QString &cell, const QString &typed, const QString &notation, const QString &shown) {
        return "! Coefficient editor, " + cell + ": \"" + typed + "\" is not a number this cell takes (" + notation +
               ") and is not taken; nothing is stored, the cell shows " + shown + " again.\n";
    };
    QTest::newRow("real min, letters") << "0x4f" << 3 << "abc" << line("OT_FAULT (4Fh), Real Min", "abc", real, "-50");
    QTest::newRow("real max, letters") << "0x4f" << 4 << "xyz" << line("OT_FAULT (4Fh), Real Max", "xyz", real, "150");
    // Numbers to the text reader, but no end of a range.
    QTest::newRow("real min, infinite") << "0x4f" << 3 << "inf" << line("OT_FAULT (4Fh), Real Min", "inf", real, "-50");
    QTest::newRow("real min, minus infinite")
        << "0xdc" << 3 << "-inf" << line("A_MANUFACTURER_NAME_OF_MORE_THAN (DCh), Real Min", "-inf", real, "-0.001");
    const QString mfr = QStringLiteral("A_MANUFACTURER_NAME_OF_MORE_THAN (DCh), Real Max");
    QTest::newRow("real max, not a number") << "0xdc" << 4 << "nan" << line(mfr, "nan", real, "0.125");
    QTest::newRow("real max, past a double") << "0x4f" << 4 << "1e999"
                                             << line("OT_FAULT (4Fh), Real Max", "1e999", real, "150");
    // The library keeps its ranges as floats.
    QTest::newRow("real max, past a float") << "0xdc" << 4 << "1e39" << line(mfr, "1e39", real, "0.125");
    QTest::newRow("real max, a unit behind") << "0x4f" << 4 << "20.5V"
                                             << line("OT_FAULT (4Fh), Real Max", "20.5V", real, "150");
    QTest::newRow("real min, emptied") << "0x4f" << 3 << "" << line("OT_FAULT (4Fh), Real Min", "", real, "-50");
    // The code names the row's command, and a range edit stores into it.
    const QString code = QStringLiteral("a command code from 0x0 to 0xff");
    QTest::newRow("code, letters") << "0x88" << 0 << "zz" << line("READ_VIN (88h), Code", "zz", code, "0x88");
    QTest::newRow("code, past the table") << "0x88" << 0 << "0x188"
                                          << line("READ_VIN (88h), Code", "0x188", code, "0x88");
}

void TestCoefficientEditor::typedTextThatIsNoNumberIsRefused()
{
    QFETCH(QString, code);
    QFETCH(int, column);
    QFETCH(QString, typed);
    QFETCH(QString, told);

    Dialog_coefficient dlg(&device);
    dlg.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dlg));
    const QList<QStringList> table = tableTexts(dlg);
    const QStringList records = coeffRecordTexts(handle);
    const quint8 command = quint8(code.mid(2).toUInt(nullptr, 16));
    const Record before = record(handle, command);
    QSignalSpy updated(&dlg, SIGNAL(updated()));
    ModalAnswerer boxes(QStringLiteral("Close"));
    StdoutCapture out;

    // Typed into the cell's editor and taken with Return, as the user does.
    QTableWidgetItem *item = dlg.tableCoefficient->item(rowOf(dlg, code), column);
    dlg.tableCoefficient->editItem(item);
    auto *editor = dlg.tableCoefficient->viewport()->findChild<QLineEdit *>();
    QVERIFY(editor);
    editor->selectAll();
    if (typed.isEmpty())
        QTest::keyClick(editor, Qt::Key_Backspace);
    else
        QTest::keyClicks(editor, typed);
    QTest::keyClick(editor, Qt::Key_Return);
    // The delegate commits the editor's text once the event loop runs.
    QTRY_VERIFY(!dlg.tableCoefficient->viewport()->findChild<QLineEdit *>());
    const QString events = QString::fromStdString(out.text());

    const Record after = record(handle, command);
    QCOMPARE(after.status, 0);
    QCOMPARE(after.realMin, before.realMin);
    QCOMPARE(after.realMax, before.realMax);
    QCOMPARE(after.b, before.b);
    QCOMPARE(after.m, before.m);
    QCOMPARE(after.R, before.R);
    QCOMPARE(coeffRecordTexts(handle), records);
    QCOMPARE(updated.count(), 0);
    QCOMPARE(tableTexts(dlg), table);
    QCOMPARE(events, told);
    QCOMPARE(boxes.titles, QStringList());

    // The cell takes a number again afterwards: the refusal left nothing behind.
    if (column == 4) {
        item->setText("2000");
        QCOMPARE(record(handle, command).realMax, 2000.0f);
    }
}

void TestCoefficientEditor::storeAllRefusesATextThatIsNoNumber_data()
{
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("told");

    const auto line = [](const QString &cell, const QString &text, const QString &notation, const QString &shown) {
        return "! Coefficient editor, OT_FAULT (4Fh), " + cell + ": \"" + text +
               "\" is not a number this cell takes (" + notation +
               ") and is not taken; no row of the table is stored, the cell shows " + shown + " again.\n";
    };
    const QString real = QStringLiteral("a finite decimal number, such as 20.48 or 2.048e1");
    const QString whole = QStringLiteral("a whole number from -32768 to 32767");
    QTest::newRow("code") << 0 << "zz" << "0x4f" << line("Code", "zz", "a command code from 0x0 to 0xff", "0x4f");
    QTest::newRow("real min") << 3 << "abc" << "-50" << line("Real Min", "abc", real, "-50");
    QTest::newRow("real max") << 4 << "inf" << "150" << line("Real Max", "inf", real, "150");
    QTest::newRow("code min") << 5 << "x1" << "0" << line("Code Min", "x1", whole, "0");
    QTest::newRow("code max") << 6 << "1e3" << "4095" << line("Code Max", "1e3", whole, "4095");
}

// Storing every row reads the same columns as numbers. A text that is no number there (one the
// edit handler never saw) keeps the whole table out of the library, the good rows included.
void TestCoefficientEditor::storeAllRefusesATextThatIsNoNumber()
{
    QFETCH(int, column);
    QFETCH(QString, text);
    QFETCH(QString, shown);
    QFETCH(QString, told);

    Dialog_coefficient dlg(&device);
    dlg.show();
    const QStringList records = coeffRecordTexts(handle);
    const int row = rowOf(dlg, "0x4f");
    {
        const QSignalBlocker quiet(dlg.tableCoefficient);
        dlg.tableCoefficient->item(rowOf(dlg, "0x88"), 4)->setText("40");
        dlg.tableCoefficient->item(row, column)->setText(text);
    }
    const QList<QStringList> table = tableTexts(dlg);
    QSignalSpy updated(&dlg, SIGNAL(updated()));
    StdoutCapture out;
    dlg.setCoeffFromGUI();
    const QString events = QString::fromStdString(out.text());

    QCOMPARE(coeffRecordTexts(handle), records);
    QCOMPARE(record(handle, 0x88).realMax, 20.48f);
    const Record temp = record(handle, 0x4F);
    QCOMPARE(temp.realMin, -50.0f);
    QCOMPARE(temp.codeMin, int16_t(0));
    QCOMPARE(temp.codeMax, int16_t(4095));
    QCOMPARE(updated.count(), 0);
    QCOMPARE(events, told);
    // The refused cell shows its number again; the rest of the table stands as it was.
    QList<QStringList> expected = table;
    expected[row][column] = shown;
    QCOMPARE(tableTexts(dlg), expected);
}

// Cancel writes Real Min back before Real Max: the pair in between may be crossed, which is
// neither refused nor stored; the old range ends in the library without a message box.
void TestCoefficientEditor::cancelThroughACrossedPair()
{
    Dialog_coefficient dlg(&device);
    dlg.show();
    const QList<QStringList> before = tableTexts(dlg);
    const int row = rowOf(dlg, "0x88");
    dlg.tableCoefficient->item(row, 3)->setText("-20");
    dlg.tableCoefficient->item(row, 4)->setText("-10");
    QCOMPARE(record(handle, 0x88).realMax, -10.0f);

    ModalAnswerer answerer(QStringLiteral("Close"));
    dlg.closeCancel();
    QTest::qWait(20);
    QCOMPARE(answerer.titles, QStringList());
    QCOMPARE(tableTexts(dlg), before);
    const Record r = record(handle, 0x88);
    QCOMPARE(r.status, 0);
    QCOMPARE(r.realMin, 0.0f);
    QCOMPARE(r.realMax, 20.48f);
    QCOMPARE(r.m, int16_t(19995));
}

void TestCoefficientEditor::otherColumnsStoreNothing_data()
{
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("text");
    QTest::newRow("code") << 0 << "0x89";
    QTest::newRow("command") << 1 << "X";
    QTest::newRow("mfr command") << 2 << "X";
    QTest::newRow("code min") << 5 << "100";
    QTest::newRow("code max") << 6 << "200";
    QTest::newRow("b") << 7 << "5";
    QTest::newRow("m") << 8 << "5";
    QTest::newRow("R") << 9 << "1";
}

void TestCoefficientEditor::otherColumnsStoreNothing()
{
    QFETCH(int, column);
    QFETCH(QString, text);
    Dialog_coefficient dlg(&device);
    dlg.show();
    QSignalSpy updated(&dlg, SIGNAL(updated()));
    dlg.tableCoefficient->item(rowOf(dlg, "0x88"), column)->setText(text);
    QCOMPARE(updated.count(), 0);
    const Record r = record(handle, 0x88);
    QCOMPARE(r.codeMin, int16_t(0));
    QCOMPARE(r.codeMax, int16_t(4095));
    QCOMPARE(r.m, int16_t(19995));
    QCOMPARE(record(handle, 0x89).status, -1);
}

void TestCoefficientEditor::closing_data()
{
    QTest::addColumn<QString>("how");
    QTest::addColumn<bool>("restored");
    QTest::addColumn<bool>("wizardStaysOpen");
    QTest::newRow("Cancel") << "Cancel" << true << false;
    QTest::newRow("close control") << "close" << true << false;
    QTest::newRow("OK") << "OK" << false << false;
    // Escape does what Cancel does.
    QTest::newRow("Escape") << "Escape" << true << false;
}

void TestCoefficientEditor::closing()
{
    QFETCH(QString, how);
    QFETCH(bool, restored);
    QFETCH(bool, wizardStaysOpen);

    Dialog_coefficient dlg(&device);
    dlg.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dlg));
    const QList<QStringList> before = tableTexts(dlg);
    dlg.tableCoefficient->item(rowOf(dlg, "0x88"), 4)->setText("20.5");
    dlg.tableCoefficient->item(rowOf(dlg, "0x8d"), 3)->setText("-10");
    const QList<QStringList> edited = tableTexts(dlg);
    QVERIFY(edited != before);
    dlg.calculator->show();

    if (how == "Cancel")
        QTest::mouseClick(dlg.pushButtonCancel, Qt::LeftButton);
    else if (how == "OK")
        QTest::mouseClick(dlg.pushButtonOk, Qt::LeftButton);
    else if (how == "close")
        dlg.close();
    else
        QTest::keyClick(&dlg, Qt::Key_Escape);

    QVERIFY(!dlg.isVisible());
    QCOMPARE(dlg.calculator->isVisible(), wizardStaysOpen);
    QCOMPARE(tableTexts(dlg), restored ? before : edited);
    const Record vin = record(handle, 0x88);
    const Record temp = record(handle, 0x8D);
    if (restored) {
        QCOMPARE(vin.realMax, 20.48f);
        QCOMPARE(vin.m, int16_t(19995));
        QCOMPARE(temp.realMin, 0.0f);
        QCOMPARE(temp.m, int16_t(13650));
    } else {
        QCOMPARE(vin.realMax, 20.5f);
        QCOMPARE(vin.m, int16_t(19976));
        QCOMPARE(temp.realMin, -10.0f);
    }
}

// A file loaded while the editor is open brings other rows, in another order. Cancel must put
// each command's own range back, not write one command's texts into another command's row.
void TestCoefficientEditor::cancelAfterFileLoadRestoresEachCommand()
{
    Dialog_coefficient dlg(&device);
    dlg.show();
    const QList<QStringList> before = tableTexts(dlg);
    const QString path = dir.filePath("reordered.txt");
    writeFile(path, header + "0x8d, READ_TEMPERATURE_1, TEMP_1, -40, 125, -200, 3000, 0, 0, 0\n"
                             "0x88, READ_VIN, READ_VIN, 0, 40, 0, 1000, 0, 0, 0\n");
    {
        // The commands the file leaves out are named, and keep their coefficients.
        ModalAnswerer kept(QStringLiteral("Close"));
        dlg.readCoeffFile(path);
        QCOMPARE(kept.titles, QStringList{"Warning"});
        QVERIFY2(kept.texts.value(0).startsWith("The coefficient file " + path + " has no line for PAGE_PLUS (5h), "
                                                "OT_FAULT (4Fh), "),
                 qPrintable(kept.texts.value(0)));
    }
    QCOMPARE(record(handle, 0x51).realMax, 150.0f);
    QCOMPARE(dlg.tableCoefficient->rowCount(), 2);
    QCOMPARE(record(handle, 0x88).realMax, 40.0f);

    dlg.closeCancel();

    QCOMPARE(rowTexts(dlg, rowOf(dlg, "0x88")), before.at(5));
    QCOMPARE(rowTexts(dlg, rowOf(dlg, "0x8d")), before.at(6));
    const Record vin = record(handle, 0x88);
    QCOMPARE(vin.status, 0);
    QCOMPARE(vin.realMax, 20.48f);
    QCOMPARE(vin.codeMax, int16_t(4095));
    QCOMPARE(vin.m, int16_t(19995));
    const Record temp = record(handle, 0x8D);
    QCOMPARE(temp.realMin, 0.0f);
    QCOMPARE(temp.realMax, 30.0f);
    QCOMPARE(temp.codeMin, int16_t(0));
    QCOMPARE(temp.codeMax, int16_t(4095));
}

// Whatever was done while the editor was open, Cancel, Escape and the close control put back
// every record of the library and the sense resistor as they were when it opened.
void TestCoefficientEditor::cancelRestoresWhatHeldAtOpening_data()
{
    QTest::addColumn<QString>("change");
    QTest::addColumn<QString>("how");
    for (const char *change : {"edit", "edit, then an unreadable file", "edit, then a file with a refused line",
                               "a good file", "wizard result", "sense resistor"})
        for (const char *how : {"Cancel", "Escape", "close control"})
            QTest::newRow(qPrintable(QStringLiteral("%1, %2").arg(change, how))) << QString(change) << QString(how);
}

void TestCoefficientEditor::cancelRestoresWhatHeldAtOpening()
{
    QFETCH(QString, change);
    QFETCH(QString, how);

    Dialog_coefficient dlg(&device);
    dlg.doubleSpinBox_actualRs->setValue(0.5);
    dlg.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dlg));
    const QStringList records = coeffRecordTexts(handle);
    const QList<QStringList> table = tableTexts(dlg);

    ModalAnswerer boxes(QStringLiteral("Close"));
    StdoutCapture quiet;
    if (change.startsWith("edit"))
        dlg.tableCoefficient->item(rowOf(dlg, "0x88"), 4)->setText("25");
    if (change == "edit, then an unreadable file") {
        dlg.openCoeffFile(dir.path());
    } else if (change == "edit, then a file with a refused line") {
        const QString path = dir.filePath("refused.txt");
        writeFile(path, header + "0x88, READ_VIN, READ_VIN, 0, 40, 0, 4095, 0, 0, 0\n"
                                 "0x8d, READ_TEMPERATURE_1, TEMP_1, 30, 0, 0, 4095, 0, 0, 0\n");
        dlg.openCoeffFile(path);
    } else if (change == "a good file") {
        const QString path = dir.filePath("good.txt");
        writeFile(path, header + "0x88, READ_VIN, READ_VIN, 0, 40, 0, 1000, 0, 0, 0\n"
                                 "0x20, VOUT_MODE, NEW_ONE, 0, 1, 0, 100, 0, 0, 0\n");
        dlg.openCoeffFile(path);
        QCOMPARE(record(handle, 0x88).realMax, 40.0f);
        // This chip keeps no coefficients for VOUT_MODE: that line is left out.
        QCOMPARE(record(handle, 0x20).status, -1);
    } else if (change == "wizard result") {
        QVERIFY(dlg.setCoefficientsForCommand(0x8D, 16000, 0, -3));
    } else if (change == "sense resistor") {
        dlg.doubleSpinBox_actualRs->setValue(1.0);
    }
    if (change != "sense resistor")
        QVERIFY(coeffRecordTexts(handle) != records);

    if (how == "Cancel")
        QTest::mouseClick(dlg.pushButtonCancel, Qt::LeftButton);
    else if (how == "Escape")
        QTest::keyClick(&dlg, Qt::Key_Escape);
    else
        dlg.close();

    QVERIFY(!dlg.isVisible());
    QCOMPARE(coeffRecordTexts(handle), records);
    QCOMPARE(tableTexts(dlg), table);
    QCOMPARE(dlg.doubleSpinBox_actualRs->value(), 0.5);
}

void TestCoefficientEditor::saveWritesExactLinesAndLoadsBack()
{
    PMBusClearAllCoeffInfo(nullptr, handle);
    PMBusSetCoeffInfo(nullptr, handle, 0x88, 0.0f, 20.48f, 0, 4095, nullptr);
    PMBusSetCoeffInfo(nullptr, handle, 0xDC, -0.001f, 0.125f, -100, 4000, "MFR_NAME");
    const QString path = dir.filePath("saved.txt");
    // Longer old content must not survive behind the new lines.
    writeFile(path, QByteArray(4000, 'x'));

    Dialog_coefficient dlg(&device);
    dlg.show();
    dlg.writeCoeffFile(path);
    QCOMPARE(readFile(path), header + "0x88, READ_VIN, READ_VIN, 0, 20.48, 0, 4095, 0, 19995, -2\n"
                                      "0xdc, MFR_SPECIFIC_12, MFR_NAME, -0.001, 0.125, -100, 4000, -67, 32540, 0\n");

    // Into an empty library through a second editor: the same rows and the same fits.
    const QList<QStringList> saved = tableTexts(dlg);
    PMBusClearAllCoeffInfo(nullptr, handle);
    Dialog_coefficient other(&device);
    QSignalSpy updated(&other, SIGNAL(updated()));
    other.readCoeffFile(path);
    QCOMPARE(tableTexts(other), saved);
    QCOMPARE(updated.count(), 1);
    QCOMPARE(validCodes(handle), QList<int>({0x88, 0xDC}));
    const Record r = record(handle, 0xDC);
    QCOMPARE(r.name, QStringLiteral("MFR_NAME"));
    QCOMPARE(r.b, int16_t(-67));
    QCOMPARE(r.m, int16_t(32540));
    QCOMPARE(r.codeMin, int16_t(-100));

    // Writing again from the loaded table gives the same bytes.
    other.writeCoeffFile(path);
    QCOMPARE(readFile(path), header + "0x88, READ_VIN, READ_VIN, 0, 20.48, 0, 4095, 0, 19995, -2\n"
                                      "0xdc, MFR_SPECIFIC_12, MFR_NAME, -0.001, 0.125, -100, 4000, -67, 32540, 0\n");
    // No file at the path: nothing is created.
    other.writeCoeffFile(dir.filePath("absent.txt"));
    QVERIFY(!QFile::exists(dir.filePath("absent.txt")));
}

void TestCoefficientEditor::saveDialog()
{
    QTemporaryDir local;
    QVERIFY(local.isValid());
    Dialog_coefficient dlg(&device);
    dlg.show();
    QString chosen;
    QStringList captions;
    ModalAnswerer answerer;
    answerer.answerFileDialogs(chosen, [&](QFileDialog *d) { captions << d->windowTitle(); });

    dlg.saveCoeffToFile();  // cancelled
    QVERIFY(dlg.coeffFilePath.isEmpty());
    QCOMPARE(QDir(local.path()).entryList(QDir::Files), QStringList());

    chosen = local.filePath("table.txt");
    dlg.saveCoeffToFile();
    const QByteArray written = readFile(chosen);
    QVERIFY2(written.startsWith(header + "0x5, PAGE_PLUS, PAGE_PLUS, 0, 1, 0, 1000, 0, 10000, -1\n"), written.left(300));
    QCOMPARE(written.count('\n'), 1 + 8);
    QCOMPARE(dlg.coeffFilePath, chosen);

    // The default suffix.
    chosen = local.filePath("plain");
    dlg.saveCoeffToFile();
    QCOMPARE(readFile(local.filePath("plain.txt")), written);
    const QString caption = QStringLiteral("Pick Coefficient File Path");
    QCOMPARE(captions, QStringList({caption, caption, caption}));
}

// A file that cannot be created or written is reported in a message box and in the event log.
void TestCoefficientEditor::unwritableFilesAreReported_data()
{
    QTest::addColumn<QString>("place");
    QTest::addColumn<QString>("reason");
    QTest::newRow("missing folder") << "missing folder" << "No such file or directory";
    QTest::newRow("under a regular file") << "under a regular file" << "Not a directory";
    // A path that exists but is no file cannot be opened for writing.
    QTest::newRow("a folder") << "a folder" << "Is a directory";
    // Opens, but every write fails as on a full disk.
    QTest::newRow("full disk") << "full disk" << "No space left on device";
    // A table saved before, and a disk that fills half-way through the new one.
    QTest::newRow("earlier file, full half-way") << "earlier file, full half-way" << "File too large";
}

void TestCoefficientEditor::unwritableFilesAreReported()
{
    QFETCH(QString, place);
    QFETCH(QString, reason);
    QString chosen;
    if (place == "missing folder") {
        chosen = dir.filePath("no/such/folder/table.txt");
    } else if (place == "under a regular file") {
        writeFile(dir.filePath("plain"), "x");
        chosen = dir.filePath("plain/table.txt");
    } else if (place == "a folder") {
        chosen = dir.filePath("folder.txt");
        QVERIFY(QDir(dir.path()).mkpath("folder.txt"));
    } else if (place == "full disk") {
        chosen = dir.filePath("full.txt");
        QFile::remove(chosen);
        QVERIFY(QFile::link("/dev/full", chosen));
    } else {
        chosen = dir.filePath("earlier.txt");
        writeFile(chosen, header + "0x88, READ_VIN, READ_VIN, 0, 20.48, 0, 4095, 0, 19995, -2\n");
    }
    const QByteArray earlier = place == "earlier file, full half-way" ? readFile(chosen) : QByteArray();

    Dialog_coefficient dlg(&device);
    dlg.show();
    // Half the table fits on the disk: measured on a file of its own first.
    qint64 fits = -1;
    if (place == "earlier file, full half-way") {
        const QString measure = dir.filePath("measure.txt");
        writeFile(measure, QByteArray());
        dlg.writeCoeffFile(measure);
        fits = QFileInfo(measure).size() / 2;
        QVERIFY(QFile::remove(measure));
        QVERIFY(fits > 0);
    }
    const QStringList entries = QDir(dir.path()).entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot);
    // "Yes" to the file dialog's question whether to replace what is there.
    ModalAnswerer answerer(QStringLiteral("Yes"));
    answerer.answerFileDialogs(chosen);
    StdoutCapture out;
    const QString text = "The coefficients could not be saved to " + chosen + ": " + reason;
    {
        std::optional<FileSizeLimit> full;
        if (fits > 0)
            full.emplace(rlim_t(fits));
        // A folder's name in the file dialog opens the folder: the writer is given it directly.
        if (place == "a folder")
            dlg.writeCoeffFile(chosen);
        else
            dlg.saveCoeffToFile();
        QTRY_VERIFY2(answerer.texts.contains(text), qPrintable(answerer.texts.join('|')));
    }
    QCOMPARE(answerer.titles.at(answerer.texts.indexOf(text)), QStringLiteral("Error"));
    QCOMPARE(answerer.texts.count(text), 1);
    // The capture of standard output is a file as well, cut by the same limit: there the box
    // alone shows the report.
    if (fits < 0)
        QVERIFY2(QString::fromStdString(out.text()).contains("! " + text + ".\n"), out.text().c_str());
    if (place != "full disk" && place != "earlier file, full half-way")
        QVERIFY(dlg.coeffFilePath.isEmpty());
    // The table saved before is there as it was, with nothing of the failed save beside it.
    if (!earlier.isEmpty())
        QCOMPARE(readFile(chosen), earlier);
    QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot), entries);
}

void TestCoefficientEditor::badLinesKeepTheFileOut_data()
{
    QTest::addColumn<QByteArray>("line");
    // The reason the line is refused for, where a number rule gives it (a non-number read as 0
    // would be refused all the same, for a range that fits nothing); empty: any reason.
    QTest::addColumn<QString>("reason");
    const QByteArray tail = ", VIN_OV_WARN_LIMIT, VIN_OV_WARN, 0, 20.48, 0, 4095, 0, 19995, -2";
    QTest::newRow("fewer fields") << QByteArray("0x57, VIN_OV_WARN_LIMIT, VIN_OV_WARN, 0, 20.48, 0, 4095") << QString();
    QTest::newRow("empty code") << QByteArray("") + tail << QString();
    QTest::newRow("code no number") << QByteArray("zz") + tail
        << QString("command code \"zz\" is not one of 0x00 to 0xff");
    QTest::newRow("code negative") << QByteArray("-0x57") + tail << QString();
    // Its low 8 bits would overwrite READ_VIN's good line.
    QTest::newRow("code past the table") << QByteArray("0x188") + tail << QString();
    QTest::newRow("real min no number") << QByteArray("0x57, A, B, abc, 20.48, 0, 4095, 0, 19995, -2")
        << QString("REAL_MIN \"abc\" is not a number");
    // Each would fit no coefficients too; refused first as no number.
    QTest::newRow("real min not a number") << QByteArray("0x57, A, B, nan, 20.48, 0, 4095, 0, 19995, -2")
        << QString("REAL_MIN \"nan\" is not a number");
    QTest::newRow("real min minus infinite") << QByteArray("0x57, A, B, -inf, 20.48, 0, 4095, 0, 19995, -2")
        << QString("REAL_MIN \"-inf\" is not a number");
    QTest::newRow("real max infinite") << QByteArray("0x57, A, B, 0, inf, 0, 4095, 0, 19995, -2")
        << QString("REAL_MAX \"inf\" is not a number");
    QTest::newRow("real max past float") << QByteArray("0x57, A, B, 0, 1e39, 0, 4095, 0, 19995, -2")
        << QString("REAL_MAX \"1e39\" is not a number");
    QTest::newRow("code min no number") << QByteArray("0x57, A, B, 0, 20.48, x1, 4095, 0, 19995, -2")
        << QString("COUNT_MIN \"x1\" is not an integer from -32768 to 32767");
    QTest::newRow("code max past 16 bits") << QByteArray("0x57, A, B, 0, 20.48, 0, 70000, 0, 19995, -2")
        << QString("COUNT_MAX \"70000\" is not an integer from -32768 to 32767");
    QTest::newRow("code min fraction") << QByteArray("0x57, A, B, 0, 20.48, 0.5, 4095, 0, 19995, -2")
        << QString("COUNT_MIN \"0.5\" is not an integer from -32768 to 32767");
    // Ranges that fit no coefficients would leave the command without any.
    QTest::newRow("real range reversed") << QByteArray("0x57, A, B, 20.48, 0, 0, 4095, 0, 19995, -2") << QString();
    QTest::newRow("real range empty") << QByteArray("0x57, A, B, 5, 5, 0, 4095, 0, 19995, -2") << QString();
    QTest::newRow("code range reversed") << QByteArray("0x57, A, B, 0, 20.48, 4095, 0, 0, 19995, -2") << QString();
    QTest::newRow("m rounds to 0") << QByteArray("0x57, A, B, 0, 1e9, 0, 4095, 0, 19995, -2") << QString();
}

void TestCoefficientEditor::badLinesKeepTheFileOut()
{
    QFETCH(QByteArray, line);
    QFETCH(QString, reason);
    const QString path = dir.filePath("bad.txt");
    // Every good line would change a record; the bad one on line 3 keeps the file out whole.
    writeFile(path, header + "0x88, READ_VIN, READ_VIN, 0, 40, 0, 4095, 0, 19995, -2\n" + line +
                        "\n0x8d, READ_TEMPERATURE_1, TEMP_1, 0, 60, 0, 4095, 0, 13650, -2\n");

    Dialog_coefficient dlg(&device);
    dlg.show();
    const QList<QStringList> before = tableTexts(dlg);
    const QList<int> codesBefore = validCodes(handle);
    QSignalSpy updated(&dlg, SIGNAL(updated()));
    ModalAnswerer answerer(QStringLiteral("Close"));
    StdoutCapture out;
    dlg.readCoeffFile(path);
    const QString messages = QString::fromStdString(out.text());

    QCOMPARE(tableTexts(dlg), before);
    QCOMPARE(validCodes(handle), codesBefore);
    QCOMPARE(record(handle, 0x88).realMax, 20.48f);
    QCOMPARE(record(handle, 0x8D).realMax, 30.0f);
    QCOMPARE(updated.count(), 0);
    // Told in the event log, and in one box in the editor with the line and its reason.
    const QString prefix = ">> Coefficient file " + path + ", line 3: ";
    const int at = messages.indexOf(prefix);
    QVERIFY2(at >= 0, qPrintable(messages));
    const QString told = messages.mid(at + prefix.size()).section("; line refused.", 0, 0);
    QVERIFY(!told.isEmpty());
    if (!reason.isEmpty())
        QCOMPARE(told, reason);
    QCOMPARE(answerer.titles, QStringList({"Error"}));
    QCOMPARE(answerer.texts.value(0), "The coefficient file " + path +
                                          " was not loaded; nothing was changed: these lines are refused:\nLine 3: " +
                                          told);
}

// b, m and R of a file are not read: blank or not numbers, the line is still read, the library
// fits its own coefficients from the range, and the cells show those, the ones in effect.
void TestCoefficientEditor::displayOnlyFieldsAreTakenAsTheyStand()
{
    PMBusClearAllCoeffInfo(nullptr, handle);
    const QString path = dir.filePath("shown.txt");
    writeFile(path, header + "0x57, VIN_OV_WARN_LIMIT, VIN_OV_WARN, 0, 20.48, 0, 4095, b, 40000, \n"
                             "0x58, VIN_UV_WARN_LIMIT, VIN_UV_WARN, 0, 20.48, 0, 4095, , x, 200\n");
    Dialog_coefficient dlg(&device);
    ModalAnswerer answerer(QStringLiteral("Close"));
    StdoutCapture out;
    dlg.readCoeffFile(path);
    const QString messages = QString::fromStdString(out.text());

    QCOMPARE(tableTexts(dlg),
             QList<QStringList>({{"0x57", "VIN_OV_WARN_LIMIT", "VIN_OV_WARN", "0", "20.48", "0", "4095", "0", "19995", "-2"},
                                 {"0x58", "VIN_UV_WARN_LIMIT", "VIN_UV_WARN", "0", "20.48", "0", "4095", "0", "19995", "-2"}}));
    QCOMPARE(validCodes(handle), QList<int>({0x57, 0x58}));
    for (quint8 code : {quint8(0x57), quint8(0x58)}) {
        const Record r = record(handle, code);
        QCOMPARE(r.b, int16_t(0));
        QCOMPARE(r.m, int16_t(19995));
        QCOMPARE(r.R, int8_t(-2));
    }
    QVERIFY2(!messages.contains("skipped"), qPrintable(messages));
    QVERIFY(answerer.titles.isEmpty());
}

// A file keeps b, m and R beside each range, from whatever fit made it; the library fits its own
// from the range, and converts with those from then on. Right after the load the table shows
// them, the coefficients in effect, and the table shown again after OK agrees.
void TestCoefficientEditor::loadShowsTheCoefficientsInEffect()
{
    const QString path = dir.filePath("older-fit.txt");
    writeFile(path, header + "0x88, READ_VIN, READ_VIN, 0, 20.48, 0, 4095, 5, 20000, -3\n");
    Dialog_coefficient dlg(&device);
    dlg.show();
    ModalAnswerer kept(QStringLiteral("Close"));
    dlg.readCoeffFile(path);

    const QStringList loaded = rowTexts(dlg, rowOf(dlg, "0x88"));
    const Record vin = record(handle, 0x88);
    QCOMPARE(vin.m, int16_t(19995));
    QCOMPARE(loaded.mid(7), QStringList({QString::number(vin.b), QString::number(vin.m), QString::number(vin.R)}));

    dlg.closeOk();
    dlg.show();
    QCOMPARE(rowTexts(dlg, rowOf(dlg, "0x88")), loaded);
}

// Comments, blank lines, CRLF ends, a code without "0x", b, m and R that disagree with the
// range (the row shows the library's fit), and a line of more than ten fields.
void TestCoefficientEditor::lineFormsTheReaderAccepts()
{
    PMBusClearAllCoeffInfo(nullptr, handle);
    const QString path = dir.filePath("forms.coeff");
    writeFile(path, "  # blanks before the comment\r\n"
                    "\r\n"
                    "   \t \r\n" +
                        header.trimmed() +
                        "\r\n"
                        "  8d ,  READ_TEMPERATURE_1 , TEMP_1, -10, 30, 0, 4095, 1, 2, 3\r\n"
                        "0x88, READ_VIN, READ_VIN, 0, 20.48, 0, 4095, 0, 19995, -2, extra, more\r\n");
    Dialog_coefficient dlg(&device);
    ModalAnswerer answerer(QStringLiteral("Close"));
    dlg.readCoeffFile(path);

    QCOMPARE(tableTexts(dlg),
             QList<QStringList>({{"8d", "READ_TEMPERATURE_1", "TEMP_1", "-10", "30", "0", "4095", "10238", "1024", "-1"},
                                 {"0x88", "READ_VIN", "READ_VIN", "0", "20.48", "0", "4095", "0", "19995", "-2"}}));
    QCOMPARE(answerer.titles, QStringList({"Skipping!!!"}));
    QCOMPARE(answerer.texts, QStringList({"Line 11 has more then 10 values:" + path}));
    // The library fits its own: 102.375 codes per unit; at 10^1 m = 1023.75 -> 1024 and
    // b = 10 * 10 * 102.375 = 10237.5 -> 10238.
    const Record temp = record(handle, 0x8D);
    QCOMPARE(temp.status, 0);
    QCOMPARE(temp.name, QStringLiteral("TEMP_1"));
    QCOMPARE(temp.m, int16_t(1024));
    QCOMPARE(temp.b, int16_t(10238));
    QCOMPARE(temp.R, int8_t(-1));
    QCOMPARE(record(handle, 0x88).m, int16_t(19995));
}

// A file from another chip: its lines for commands this chip keeps no coefficients for are
// neither stored nor shown, and the one box that names the commands the file leaves out names
// them too. The chip's own line is taken.
void TestCoefficientEditor::linesForCommandsTheChipLacksAreLeftOut()
{
    const QString path = dir.filePath("other-chip.txt");
    writeFile(path, header + "0x40, VOUT_UV_WARN_LIMIT, VOUT_UV_WARN, 0, 20.48, 0, 4095, 0, 19995, -2\n"
                             "0x88, READ_VIN, READ_VIN, 0, 40, 0, 4095, 0, 0, 0\n"
                             "0x89, READ_IIN, READ_IIN, -0.5, 45, 0, 4095, 0, 0, 0\n");
    Dialog_coefficient dlg(&device);
    ModalAnswerer answerer(QStringLiteral("Close"));
    StdoutCapture out;
    dlg.readCoeffFile(path);
    const QString events = QString::fromStdString(out.text());

    QCOMPARE(validCodes(handle), QList<int>({0x05, 0x4F, 0x51, 0x57, 0x58, 0x88, 0x8D, 0xDC}));
    QCOMPARE(record(handle, 0x88).realMax, 40.0f);
    QCOMPARE(dlg.tableCoefficient->rowCount(), 1);
    QCOMPARE(rowTexts(dlg, 0).value(0), QString("0x88"));
    QCOMPARE(answerer.titles, QStringList{"Warning"});
    const QString text = answerer.texts.value(0);
    QVERIFY2(text.startsWith("The coefficient file " + path + " has no line for PAGE_PLUS (5h), "), qPrintable(text));
    QVERIFY2(text.endsWith(" Their coefficients are kept. It has lines for VOUT_UV_WARN (40h), READ_IIN (89h), which "
                           "this chip does not have. They are left out."),
             qPrintable(text));
    QVERIFY2(events.contains(text), qPrintable(events));
}

void TestCoefficientEditor::missingFileAndNoPath()
{
    Dialog_coefficient dlg(&device);
    dlg.show();
    const QList<QStringList> before = tableTexts(dlg);
    QSignalSpy updated(&dlg, SIGNAL(updated()));
    ModalAnswerer answerer(QStringLiteral("Close"));
    const QString path = dir.filePath("no-such-file.txt");
    dlg.openCoeffFile(path);
    QCOMPARE(answerer.titles, QStringList({"Error"}));
    QCOMPARE(answerer.texts, QStringList({"File does not exist: " + path}));
    // Mode 1 reads nothing and asks for nothing.
    dlg.loadCoeffFromFile(1);
    QTest::qWait(50);
    QCOMPARE(answerer.titles.size(), 1);
    QCOMPARE(tableTexts(dlg), before);
    QCOMPARE(updated.count(), 0);

    // There, but not readable as a file: nothing changes, and the user is told in the editor.
    {
        StdoutCapture out;
        dlg.openCoeffFile(dir.path());
        QVERIFY(QString::fromStdString(out.text()).contains(">> Error: Cannot read file " + dir.path()));
    }
    QCOMPARE(answerer.titles.mid(1), QStringList({"Error"}));
    QVERIFY2(answerer.texts.value(1).startsWith("The coefficient file " + dir.path() +
                                                " was not loaded; nothing was changed: it cannot be read ("),
             qPrintable(answerer.texts.value(1)));
    QCOMPARE(tableTexts(dlg), before);
    QCOMPARE(updated.count(), 0);
    QCOMPARE(validCodes(handle).size(), 8);
}

void TestCoefficientEditor::oversizedFilesAreRefused()
{
    PMBusClearAllCoeffInfo(nullptr, handle);
    Dialog_coefficient dlg(&device);
    QSignalSpy updated(&dlg, SIGNAL(updated()));

    // Past the size limit: refused whole, the good line at its top included.
    const QString big = dir.filePath("big.txt");
    QByteArray content = header + "0x88, READ_VIN, READ_VIN, 0, 20.48, 0, 4095, 0, 19995, -2\n";
    content += QByteArray(Dialog_coefficient::MaxFileBytes, '#');
    writeFile(big, content);
    {
        StdoutCapture out;
        ModalAnswerer answerer(QStringLiteral("Close"));
        dlg.readCoeffFile(big);
        QVERIFY(QString::fromStdString(out.text()).contains(">> Coefficient file " + big));
        QCOMPARE(answerer.titles, QStringList({"Error"}));
    }
    QCOMPARE(dlg.tableCoefficient->rowCount(), 0);
    QCOMPARE(validCodes(handle), QList<int>());
    QCOMPARE(updated.count(), 0);

    // More data lines than a table of all command codes: the first 256 are taken.
    const QString many = dir.filePath("many.txt");
    QByteArray lines = header;
    for (int i = 0; i < 300; ++i)
        lines += QByteArray("0x") + QByteArray::number(i % 256, 16) + ", N, N, 0, " + QByteArray::number(i + 1) +
                 ", 0, 4095, 0, 0, 0\n";
    writeFile(many, lines);
    {
        StdoutCapture out;
        dlg.readCoeffFile(many);
        QVERIFY(QString::fromStdString(out.text()).contains("44 further"));
    }
    QCOMPARE(dlg.tableCoefficient->rowCount(), 256);
    QCOMPARE(validCodes(handle).size(), 256);
    QCOMPARE(record(handle, 0x05).realMax, 6.0f);  // line 6, not line 262
    QCOMPARE(updated.count(), 1);
}

void TestCoefficientEditor::wizardResultWritesRange_data()
{
    QTest::addColumn<QByteArray>("file");  // loaded first when not empty
    QTest::addColumn<int>("m");
    QTest::addColumn<QStringList>("range");
    QTest::addColumn<QStringList>("bmR");
    QTest::addColumn<int>("emitted");

    // 4095 * 100 / 19995 = 20.480120..., written as 2.04801197e+01 and shown as 20.48012.
    QTest::newRow("apply") << QByteArray() << 19995 << QStringList{"0", "20.48012"} << QStringList{"0", "19995", "-2"}
                           << 4;
    // m = 0 gives no range: nothing written, nothing divided by zero.
    // The row keeps 0..10: 409.5 codes per volt, m 4095 at R -1.
    QTest::newRow("m zero") << QByteArray() << 0 << QStringList{"0", "10"} << QStringList{"0", "4095", "-1"} << 0;
    // The code text must be found exactly once.
    QTest::newRow("two rows") << QByteArray("0x88, READ_VIN, READ_VIN, 0, 10, 0, 4095, 0, 19995, -2\n"
                                            "0x88, READ_VIN, READ_VIN, 0, 10, 0, 4095, 0, 19995, -2\n")
                              << 19995 << QStringList{"0", "10"} << QStringList{"0", "4095", "-1"} << 0;
    QTest::newRow("capitals") << QByteArray("0X88, READ_VIN, READ_VIN, 0, 10, 0, 4095, 0, 19995, -2\n") << 19995
                              << QStringList{"0", "10"} << QStringList{"0", "4095", "-1"} << 0;
    // A negative m gives the range backwards, which fits no coefficients: nothing is applied.
    QTest::newRow("m negative") << QByteArray() << -19995 << QStringList{"0", "10"} << QStringList{"0", "4095", "-1"}
                                << 0;
}

// A new range that lies wholly above the old one: the new Real Min with the old Real Max is a
// crossed pair on the way, passed over without a message box; the final range is stored.
void TestCoefficientEditor::wizardRangePastTheOldOne()
{
    Dialog_coefficient dlg(&device);
    dlg.show();
    ModalAnswerer answerer(QStringLiteral("Close"));
    // code = 205 x real - 6150: real 30 at code 0, 49.975609 at code 4095.
    QVERIFY(dlg.setCoefficientsForCommand(0x88, 205, -6150, 0));
    QTest::qWait(20);
    QCOMPARE(answerer.titles, QStringList());
    QCOMPARE(rowTexts(dlg, rowOf(dlg, "0x88")).mid(3), QStringList({"30", "49.975609", "0", "4095", "-6150", "205", "0"}));
    const Record r = record(handle, 0x88);
    QCOMPARE(r.status, 0);
    QCOMPARE(r.realMin, 30.0f);
    QCOMPARE(r.m, int16_t(205));
    QCOMPARE(r.b, int16_t(-6150));
}

void TestCoefficientEditor::wizardResultWritesRange()
{
    QFETCH(QByteArray, file);
    QFETCH(int, m);
    QFETCH(QStringList, range);
    QFETCH(QStringList, bmR);
    QFETCH(int, emitted);

    PMBusSetCoeffInfo(nullptr, handle, 0x88, 0.0f, 10.0f, 0, 4095, nullptr);
    Dialog_coefficient dlg(&device);
    dlg.show();
    if (!file.isEmpty()) {
        const QString path = dir.filePath("wizard.txt");
        writeFile(path, file);
        ModalAnswerer kept(QStringLiteral("Close"));  // the commands the file leaves out
        dlg.readCoeffFile(path);
    }
    QSignalSpy updated(&dlg, SIGNAL(updated()));
    {
        StdoutCapture out;
        dlg.setCoefficientsForCommand(0x88, qint16(m), 0, -2);
    }
    QCOMPARE(updated.count(), emitted);
    const int row = file.isEmpty() ? rowOf(dlg, "0x88") : 0;
    QCOMPARE(rowTexts(dlg, row).mid(3, 2), range);
    if (file.isEmpty())
        QCOMPARE(rowTexts(dlg, row).mid(7), bmR);
    const Record r = record(handle, 0x88);
    QCOMPARE(QStringList({QString::number(r.b), QString::number(r.m), QString::number(r.R)}), bmR);
    QCOMPARE(r.realMax, emitted ? 20.48012f : 10.0f);
}

void TestCoefficientEditor::associatedCommands()
{
    Dialog_coefficient dlg(&device);
    dlg.addAssociatedCommands({0x4F, 0x51, 0x8D});
    dlg.addAssociatedCommands({0x88, 0x57});
    dlg.addAssociatedCommands({0x88, 0x57, 0x58});
    dlg.show();

    // Three members: a list with "and" before the last.
    {
        ModalAnswerer answerer(QStringLiteral("OK"));
        QCOMPARE(dlg.applyToAssociatedCommands(0x8D, 19995, 0, -2), 0);
        QCOMPARE(answerer.titles, QStringList({"Associated Commands"}));
        QCOMPARE(answerer.texts, QStringList({"Apply calculated coefficients for TEMP_1 to commands \n"
                                              "\tOT_FAULT (4Fh), and\n"
                                              "\tOT_WARN (51h)?"}));
        for (quint8 code : {quint8(0x4F), quint8(0x51)}) {
            const Record r = record(handle, code);
            QCOMPARE(r.realMin, 0.0f);
            QCOMPARE(r.realMax, 20.48012f);
            QCOMPARE(r.m, int16_t(19995));
            QCOMPARE(r.R, int8_t(-2));
        }
        QCOMPARE(record(handle, 0x8D).realMax, 30.0f);  // the command itself is left to the wizard
    }
    // A command in two groups lists both groups' members and writes a shared member twice.
    {
        QSignalSpy updated(&dlg, SIGNAL(updated()));
        ModalAnswerer answerer(QStringLiteral("OK"));
        QCOMPARE(dlg.applyToAssociatedCommands(0x88, 16000, 0, -3), 0);
        QCOMPARE(answerer.texts, QStringList({"Apply calculated coefficients for READ_VIN to commands and\n"
                                              "\tVIN_OV_WARN (57h)\n"
                                              "\tVIN_OV_WARN (57h), and\n"
                                              "\tVIN_UV_WARN (58h)?"}));
        QCOMPARE(updated.count(), 12);
        // 4095 * 1000 / 16000 = 255.9375
        for (quint8 code : {quint8(0x57), quint8(0x58)}) {
            const Record r = record(handle, code);
            QCOMPARE(r.realMax, 255.9375f);
            QCOMPARE(r.m, int16_t(16000));
            QCOMPARE(r.R, int8_t(-3));
        }
    }
}

// A listed command without a row in the table gets nothing: after OK the user is told which.
void TestCoefficientEditor::associatedCommandsReportWhatWasSkipped()
{
    Dialog_coefficient dlg(&device);
    dlg.addAssociatedCommands({0x8D, 0x4F, 0x51});
    dlg.show();
    // OT_WARN leaves the table (a file of the two others is loaded), but keeps its name.
    const QString path = dir.filePath("two.txt");
    writeFile(path, header + "0x8d, READ_TEMPERATURE_1, TEMP_1, 0, 30, 0, 4095, 0, 13650, -2\n"
                             "0x4f, OT_FAULT_LIMIT, OT_FAULT, -50, 150, 0, 4095, 0, 0, 0\n");
    {
        ModalAnswerer kept(QStringLiteral("Close"));  // the commands the file leaves out
        dlg.readCoeffFile(path);
    }

    ModalAnswerer answerer(QStringLiteral("OK"));
    StdoutCapture out;
    QCOMPARE(dlg.applyToAssociatedCommands(0x8D, 19995, 0, -2), 0);
    QTest::qWait(20);
    const QString events = QString::fromStdString(out.text());
    QCOMPARE(answerer.titles, QStringList({"Associated Commands", "Associated Commands"}));
    const QString skipped = "The calculated coefficients were not applied to OT_WARN (51h): the Coefficient Editor "
                            "has no single row for them, or no coefficients fit their range.";
    QCOMPARE(answerer.texts.value(1), skipped);
    QVERIFY2(events.contains(skipped), qPrintable(events));
    QCOMPARE(record(handle, 0x4F).realMax, 20.48012f);
    QCOMPARE(record(handle, 0x51).realMax, 150.0f);
}

void TestCoefficientEditor::associatedCommandsCancelAndNone()
{
    Dialog_coefficient dlg(&device);
    dlg.addAssociatedCommands({0x4F, 0x51, 0x8D});
    dlg.addAssociatedCommands({0x88});
    dlg.show();
    const QList<QStringList> before = tableTexts(dlg);
    QSignalSpy updated(&dlg, SIGNAL(updated()));
    ModalAnswerer answerer(QStringLiteral("Cancel"));
    QCOMPARE(dlg.applyToAssociatedCommands(0x4F, 19995, 0, -2), 1);
    QCOMPARE(answerer.titles.size(), 1);
    // Only in a group of itself, or in none: nothing to ask.
    QCOMPARE(dlg.applyToAssociatedCommands(0x88, 19995, 0, -2), 0);
    QCOMPARE(dlg.applyToAssociatedCommands(0x57, 19995, 0, -2), 0);
    QTest::qWait(30);
    QCOMPARE(answerer.titles.size(), 1);
    QCOMPARE(tableTexts(dlg), before);
    QCOMPARE(updated.count(), 0);
    QCOMPARE(record(handle, 0x51).realMax, 150.0f);
}

void TestCoefficientEditor::codeClickOpensWizard()
{
    Dialog_coefficient dlg(&device);
    dlg.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dlg));
    QTableWidget *table = dlg.tableCoefficient;
    auto click = [table](int row, int column) {
        QTableWidgetItem *item = table->item(row, column);
        table->scrollToItem(item);
        QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, table->visualItemRect(item).center());
    };

    click(rowOf(dlg, "0x8d"), 4);
    QVERIFY(!dlg.calculator->isVisible());

    dlg.calculator->checkBox_editable->setChecked(true);
    click(rowOf(dlg, "0x8d"), 0);
    QVERIFY(dlg.calculator->isVisible());
    QVERIFY(!dlg.calculator->checkBox_editable->isChecked());  // opened from hidden

    dlg.calculator->checkBox_editable->setChecked(true);
    click(rowOf(dlg, "0x88"), 0);
    QVERIFY(dlg.calculator->isVisible());
    QVERIFY(dlg.calculator->checkBox_editable->isChecked());  // already open: kept

    // A code cell that names no command code. Typed, it is refused (see
    // typedTextThatIsNoNumberIsRefused); put there past the edit handler, the wizard still
    // refuses to open for it.
    dlg.calculator->hide();
    {
        const QSignalBlocker quiet(table);
        table->item(rowOf(dlg, "0x88"), 0)->setText("zz");
    }
    StdoutCapture out;
    click(rowOf(dlg, "zz"), 0);
    const QString printed = QString::fromStdString(out.text());
    QVERIFY2(QRegularExpression("^Dialog_coefficient\\(\\d+\\): Programming error\\.  Invalid command code zz\\.\\n$")
                 .match(printed)
                 .hasMatch(),
             qPrintable(printed));
    QVERIFY(!dlg.calculator->isVisible());
}

// The way back from the wizard: Apply writes the clicked command's row, Apply to Associated
// Commands the rows of its group, each stored in the library.
void TestCoefficientEditor::wizardButtonsReachTheTable()
{
    Dialog_coefficient dlg(&device);
    dlg.addAssociatedCommands({0x57, 0x58, 0x88});
    dlg.show();
    QTableWidgetItem *code = dlg.tableCoefficient->item(rowOf(dlg, "0x88"), 0);
    emit dlg.tableCoefficient->itemClicked(code);
    CoefficientCalculator *wizard = dlg.calculator;
    QVERIFY(wizard->isVisible());

    wizard->checkBox_editable->setChecked(true);
    wizard->spinBox_mCalculated->setValue(16000);
    wizard->spinBox_bCalculated->setValue(0);
    wizard->spinBox_RCalculated->setValue(-3);
    QTest::mouseClick(wizard->pushButton_Apply, Qt::LeftButton);

    // 4095 * 1000 / 16000 = 255.9375
    QCOMPARE(rowTexts(dlg, rowOf(dlg, "0x88")).mid(3),
             QStringList({"0", "255.9375", "0", "4095", "0", "16000", "-3"}));
    QCOMPARE(record(handle, 0x88).m, int16_t(16000));
    QCOMPARE(record(handle, 0x57).m, int16_t(19995));

    ModalAnswerer answerer(QStringLiteral("OK"));
    QVERIFY(wizard->pushButton_ApplyAssociated->isEnabled());
    QTest::mouseClick(wizard->pushButton_ApplyAssociated, Qt::LeftButton);
    QCOMPARE(answerer.titles, QStringList({"Associated Commands"}));
    QVERIFY(!wizard->pushButton_ApplyAssociated->isEnabled());
    for (quint8 member : {quint8(0x57), quint8(0x58)}) {
        const Record r = record(handle, member);
        QCOMPARE(r.realMax, 255.9375f);
        QCOMPARE(r.m, int16_t(16000));
        QCOMPARE(r.R, int8_t(-3));
    }

    // OK in the editor keeps all three; the wizard closes with it.
    dlg.closeOk();
    QVERIFY(!wizard->isVisible());
    QCOMPARE(record(handle, 0x58).m, int16_t(16000));
}

QTEST_MAIN(TestCoefficientEditor)
#include "tst_coefficient_editor.moc"
