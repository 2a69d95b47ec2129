// The coefficients of placed first-generation pages (a QP7140, a QP7240 and a QP7310 on the
// simulator, virtual ports 122 and 123), driven through the real dialogs: a calibration made with the
// wizard and a later change of the sense resistor, Default Values under an open wizard, what
// Cancel and Escape put back after each kind of change, and state files that are cut short or
// hold a value beyond its box. Checked: the library's records, the writes the chip saw and what
// the user is told.
#include "CoefficientCalculator.h"
#include "Dialog_coefficient.h"
#include "DockWidgetDeviceConfig.h"
#include "MainWindow.h"
#include "CoeffRecordTexts.h"
#include "ModalAnswerer.h"
#include "PageBench.h"
#include "groupBoxRegisterLimit.h"
#include "RefusedWriteLines.h"
#include "sim_launcher.h"

#include <PMBusLib.h>

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFile>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTextBrowser>
#include <QtTest>

#include <cmath>

namespace {

const int simPort = 122;

struct Coefficients
{
    bool ok = false;
    int m = 0;
    int b = 0;
    int R = 0;
    bool operator==(const Coefficients &o) const { return ok == o.ok && m == o.m && b == o.b && R == o.R; }
    bool operator!=(const Coefficients &o) const { return !(*this == o); }
};

char *toString(const Coefficients &c)
{
    return QTest::toString(c.ok ? QStringLiteral("m %1 b %2 R %3").arg(c.m).arg(c.b).arg(c.R)
                                : QStringLiteral("no record"));
}

Coefficients coefficients(PMBusDeviceHandle handle, quint8 command)
{
    const PMBusCoeffInfoRead r = PMBusReadCoeffInfo(handle, command);
    return r.ok ? Coefficients{true, r.m, r.b, r.R} : Coefficients{};
}

// The wizard's worked example, 5.0 at code 1105 and 12.0 at code 2650.
const Coefficients calibrated{true, 22071, 143, -2};

const quint8 readVin = 0x88, readAvgVin = 0xDC, vinOvWarn = 0x57, mfrReadIin = 0xD1, readAvgIin = 0xDE;

} // namespace

class TestCoefficientsPlaced : public QObject, private pagetest::PageBench<hvn_1st_gen_common>
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void calibrationAndSenseResistor_data();
    void calibrationAndSenseResistor();
    void replacedUserRecordIsNamed_data();
    void replacedUserRecordIsNamed();
    void defaultValuesUnderAnOpenWizard_data();
    void defaultValuesUnderAnOpenWizard();
    void cancelRestoresRecordsAndSenseResistor_data();
    void cancelRestoresRecordsAndSenseResistor();
    void cancelPutsTheCurrentLimitBack_data();
    void cancelPutsTheCurrentLimitBack();
    void stateFiles_data();
    void stateFiles();

private:
    void placeChip(const QString &model);
    Dialog_coefficient *openEditor();
    // Clicks the command's Code cell and calibrates it with the worked example; Apply keeps the
    // wizard open, OK closes it.
    CoefficientCalculator *calibrate(Dialog_coefficient *editor, quint8 command, bool keepOpen);
    QStringList eventLogSince(int lines) const;
    int eventLogLines() const { return eventLogSince(0).size(); }
    QStringList writesToChip();

    int address = 0;
    QTemporaryDir dir;
};

void TestCoefficientsPlaced::initTestCase()
{
    startSimulator({simPort, simPort + 1}, "QP7140@0x40,QP7240@0x42,QP7310@0x44", 0);
}

void TestCoefficientsPlaced::cleanupTestCase()
{
    sim.stop();
}

void TestCoefficientsPlaced::init()
{
    QVERIFY(dir.isValid());
    resetHotSwapBench(true);
}

void TestCoefficientsPlaced::cleanup()
{
    if (page && page->coefficientEditor) {
        page->coefficientEditor->calculator->hide();
        page->coefficientEditor->hide();
    }
    closeBench();
}

void TestCoefficientsPlaced::placeChip(const QString &model)
{
    address = model == QLatin1String("QP7140") ? 0x40 : model == QLatin1String("QP7240") ? 0x42 : 0x44;
    QVERIFY(openDevice(model, true, simPort, address));
    ModalAnswerer anyBox(QStringLiteral("Close"));
    page = construct();
    QVERIFY(page);
    QVERIFY(page->coefficientEditor);
    QVERIFY(w->actionCoefficients->isEnabled());
}

Dialog_coefficient *TestCoefficientsPlaced::openEditor()
{
    w->actionCoefficients->trigger();
    Dialog_coefficient *editor = page->coefficientEditor;
    if (!QTest::qWaitForWindowExposed(editor))
        return nullptr;
    return editor;
}

CoefficientCalculator *TestCoefficientsPlaced::calibrate(Dialog_coefficient *editor, quint8 command, bool keepOpen)
{
    QTableWidget *table = editor->tableCoefficient;
    const QString code = QStringLiteral("0x") + QString::number(command, 16);
    QTableWidgetItem *cell = nullptr;
    for (int row = 0; row < table->rowCount() && !cell; ++row)
        if (table->item(row, 0) && table->item(row, 0)->text() == code)
            cell = table->item(row, 0);
    if (!cell)
        return nullptr;
    table->scrollToItem(cell);
    QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, table->visualItemRect(cell).center());
    CoefficientCalculator *wizard = editor->calculator;
    if (!wizard->isVisible())
        return nullptr;
    QTest::mouseClick(wizard->checkBox_editable, Qt::LeftButton);
    wizard->doubleSpinBox_measuredValue1->setValue(5.0);
    wizard->hexSpinBox_avgSampleCode1->setValue(1105);
    wizard->doubleSpinBox_measuredValue2->setValue(12.0);
    wizard->hexSpinBox_avgSampleCode2->setValue(2650);
    QTest::mouseClick(wizard->pushButton_Calculate, Qt::LeftButton);
    QTest::mouseClick(keepOpen ? wizard->pushButton_Apply : wizard->pushButton_OK, Qt::LeftButton);
    return wizard;
}

QStringList TestCoefficientsPlaced::eventLogSince(int lines) const
{
    return w->textBrowser_log->toPlainText().split(QLatin1Char('\n'), Qt::SkipEmptyParts).mid(lines);
}

QStringList TestCoefficientsPlaced::writesToChip()
{
    QStringList writes;
    for (const hvnsim::Transaction &t : sim.transactions()) {
        if (t.read || t.address != address || t.written.empty())
            continue;
        QStringList bytes;
        for (uint8_t b : t.written)
            bytes << QStringLiteral("%1").arg(b, 2, 16, QLatin1Char('0'));
        writes << bytes.join(QLatin1Char(' '));
    }
    return writes;
}

// A new sense resistor rebuilds the current and power records only: a calibrated input
// voltage stays calibrated, and a calibrated current record that the new resistor replaces is
// named in the event log.
void TestCoefficientsPlaced::calibrationAndSenseResistor_data()
{
    QTest::addColumn<QString>("model");
    QTest::addColumn<int>("command");
    QTest::addColumn<bool>("replaced");
    for (const char *model : {"QP7140", "QP7310"}) {
        QTest::newRow(qPrintable(QStringLiteral("%1, READ_VIN").arg(model))) << QString(model) << int(readVin) << false;
        QTest::newRow(qPrintable(QStringLiteral("%1, MFR_READ_IIN").arg(model)))
            << QString(model) << int(mfrReadIin) << true;
    }
}

void TestCoefficientsPlaced::calibrationAndSenseResistor()
{
    QFETCH(QString, model);
    QFETCH(int, command);
    QFETCH(bool, replaced);
    placeChip(model);

    Dialog_coefficient *editor = openEditor();
    QVERIFY(editor);
    const Coefficients design = coefficients(handle, quint8(command));
    QVERIFY(calibrate(editor, quint8(command), false));
    QCOMPARE(coefficients(handle, quint8(command)), calibrated);
    QTest::mouseClick(editor->pushButtonOk, Qt::LeftButton);
    QVERIFY(!editor->isVisible());
    QCOMPARE(coefficients(handle, quint8(command)), calibrated);

    const Coefficients currentBefore = coefficients(handle, readAvgIin);
    const Coefficients vinDesign = coefficients(handle, readAvgVin);
    const int logAt = eventLogLines();
    QDoubleSpinBox *dockRs = page->deviceConfigDock->doubleSpinBox_actualRs_2;
    dockRs->setValue(dockRs->value() * 2.0);

    // The current records follow the resistor; the voltage records keep what they had.
    QVERIFY(coefficients(handle, readAvgIin) != currentBefore);
    QCOMPARE(coefficients(handle, readAvgVin), vinDesign);
    const QStringList told = eventLogSince(logAt).filter(QStringLiteral("calibrated or edited"));
    if (replaced) {
        QCOMPARE(coefficients(handle, quint8(command)), coefficients(handle, readAvgIin));
        QCOMPARE(told, QStringList{">> The calibrated or edited coefficients of MFR_READ_IIN (D1h) are replaced by "
                                   "the coefficients of the new design values."});
    } else {
        QVERIFY(coefficients(handle, quint8(command)) != design);
        QCOMPARE(coefficients(handle, quint8(command)), calibrated);
        QCOMPARE(told, QStringList());
    }
    // The editor shows the library.
    editor = openEditor();
    QVERIFY(editor);
    for (int row = 0; row < editor->tableCoefficient->rowCount(); ++row)
        if (editor->tableCoefficient->item(row, 0)->text() == QStringLiteral("0x") + QString::number(command, 16))
            QCOMPARE(editor->tableCoefficient->item(row, 8)->text().toInt(), coefficients(handle, quint8(command)).m);
}

// Every way a page rebuilds its current records from new design values, after a current record
// was made the user's own in each way the user has: the user's record either stays, or the event
// log names it as replaced, never silently lost.
void TestCoefficientsPlaced::replacedUserRecordIsNamed_data()
{
    QTest::addColumn<QString>("model");
    QTest::addColumn<QString>("made");      // how the record became the user's
    QTest::addColumn<QString>("replaced");  // what rebuilds the current records
    const QStringList ways = {"design page's Rs",     "dock's Rs", "editor's Rs", "editor's current limit and back",
                              "dock's current limit", "editor's current limit, then Cancel"};
    for (const char *model : {"QP7140", "QP7310"})
        for (const char *made : {"coefficient file", "table edit", "wizard"})
            for (const QString &way : ways)
                QTest::addRow("%s, %s, %s", model, made, qPrintable(way)) << QString(model) << QString(made) << way;
}

void TestCoefficientsPlaced::replacedUserRecordIsNamed()
{
    QFETCH(QString, model);
    QFETCH(QString, made);
    QFETCH(QString, replaced);
    placeChip(model);
    Dialog_coefficient *editor = openEditor();
    QVERIFY(editor);
    const PMBusCoeffInfoRead design = PMBusReadCoeffInfo(handle, mfrReadIin);
    QVERIFY(design.ok);
    const QString name = QString::fromLatin1(design.name);

    ModalAnswerer boxes(QStringLiteral("Close"));
    if (made == QLatin1String("wizard")) {
        QVERIFY(calibrate(editor, mfrReadIin, false));
    } else {
        // The current reads 9.7 % high: its range a little wider.
        const QString realMax = QString::number(double(design.real_max) * 1.097, 'g', 8);
        if (made == QLatin1String("table edit")) {
            QTableWidget *table = editor->tableCoefficient;
            for (int row = 0; row < table->rowCount(); ++row)
                if (table->item(row, 0)->text() == QLatin1String("0xd1"))
                    table->item(row, 4)->setText(realMax);
        } else {
            // The editor's own file of the records, with the calibrated line changed.
            const QString path = dir.filePath(QStringLiteral("calibrated.txt"));
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
            file.close();
            editor->writeCoeffFile(path);
            QVERIFY(file.open(QIODevice::ReadOnly));
            QStringList lines = QString::fromLatin1(file.readAll()).split('\n');
            file.close();
            for (QString &line : lines)
                if (line.startsWith(QLatin1String("0xd1,"))) {
                    QStringList fields = line.split(QStringLiteral(", "));
                    fields[4] = realMax;
                    line = fields.join(QStringLiteral(", "));
                }
            QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
            file.write(lines.join('\n').toLatin1());
            file.close();
            editor->readCoeffFile(path);
        }
    }
    QTest::mouseClick(editor->pushButtonOk, Qt::LeftButton);
    const Coefficients user = coefficients(handle, mfrReadIin);
    QVERIFY(user != coefficients(handle, readAvgIin));

    const int logAt = eventLogLines();
    QDoubleSpinBox *designRs = page->doubleSpinBox_actualRs;
    if (replaced == QLatin1String("design page's Rs")) {
        designRs->setValue(1.0);
    } else if (replaced == QLatin1String("dock's Rs")) {
        page->deviceConfigDock->doubleSpinBox_actualRs_2->setValue(designRs->value() * 2.0);
    } else if (replaced == QLatin1String("editor's Rs")) {
        editor = openEditor();
        editor->doubleSpinBox_actualRs->setValue(designRs->value() * 2.0);
        QTest::mouseClick(editor->pushButtonOk, Qt::LeftButton);
    } else if (replaced == QLatin1String("editor's current limit and back")) {
        editor = openEditor();
        QComboBox *choice = editor->comboBox_currentLimitThreshold;
        const int opened = choice->currentIndex();
        choice->setCurrentIndex(opened == 0 ? 1 : 0);
        choice->setCurrentIndex(opened);
        QTest::mouseClick(editor->pushButtonOk, Qt::LeftButton);
    } else if (replaced == QLatin1String("editor's current limit, then Cancel")) {
        editor = openEditor();
        QComboBox *choice = editor->comboBox_currentLimitThreshold;
        // The other setting's table (index 1 is the upper setting on both chips).
        choice->setCurrentIndex(choice->currentIndex() == 1 ? 0 : 1);
        QTest::mouseClick(editor->pushButtonCancel, Qt::LeftButton);
    } else {
        QComboBox *dockChoice = page->deviceConfigDock->comboBox_currentLimitThreshold_deviceConfig;
        dockChoice->setCurrentIndex(dockChoice->currentIndex() == 0 ? 1 : 0);
    }
    QVERIFY2(boxes.titles.filter(QStringLiteral("Error")).isEmpty(), qPrintable(boxes.texts.join(" | ")));

    const QStringList told = eventLogSince(logAt).filter(QStringLiteral("calibrated or edited"));
    const QString line = QStringLiteral(">> The calibrated or edited coefficients of %1 (D1h) are replaced by the "
                                        "coefficients of the new design values.")
                             .arg(name);
    if (replaced == QLatin1String("editor's current limit, then Cancel")) {
        // Replaced by the session's setting, and back with Cancel: the log's last word says so.
        QCOMPARE(coefficients(handle, mfrReadIin), user);
        QCOMPARE(told, (QStringList{line, QStringLiteral(">> The calibrated or edited coefficients of %1 (D1h) are "
                                                         "restored.")
                                              .arg(name)}));
    } else if (coefficients(handle, mfrReadIin) == user) {
        QCOMPARE(told, QStringList());
    } else {
        QCOMPARE(told, QStringList{line});
    }
}

// Default Values puts every record back to its design values, calibrations included, without
// a word (the user asked for it); the open wizard then holds nothing to apply, so "Apply to
// Associated Commands" cannot carry the old calibration into the input-voltage limits.
void TestCoefficientsPlaced::defaultValuesUnderAnOpenWizard_data()
{
    QTest::addColumn<QString>("model");
    QTest::newRow("QP7140") << "QP7140";
    QTest::newRow("QP7310") << "QP7310";
}

void TestCoefficientsPlaced::defaultValuesUnderAnOpenWizard()
{
    QFETCH(QString, model);
    placeChip(model);
    Dialog_coefficient *editor = openEditor();
    QVERIFY(editor);
    const Coefficients design = coefficients(handle, readVin);
    CoefficientCalculator *wizard = calibrate(editor, readVin, true);
    QVERIFY(wizard);
    QVERIFY(wizard->isVisible());
    QCOMPARE(coefficients(handle, readVin), calibrated);
    QVERIFY(wizard->pushButton_ApplyAssociated->isEnabled());

    const int logAt = eventLogLines();
    QTest::mouseClick(editor->pushButtonDefaultValues, Qt::LeftButton);
    QCOMPARE(coefficients(handle, readVin), design);
    QCOMPARE(eventLogSince(logAt).filter(QStringLiteral("calibrated or edited")), QStringList());
    QVERIFY(!wizard->pushButton_ApplyAssociated->isEnabled());
    QCOMPARE(wizard->spinBox_mPresent->value(), design.m);
    QCOMPARE(wizard->spinBox_bPresent->value(), design.b);
    QCOMPARE(wizard->spinBox_RPresent->value(), design.R);

    ModalAnswerer answerer(QStringLiteral("OK"));
    wizard->applyAssociatedCommands();
    QTest::mouseClick(wizard->pushButton_Apply, Qt::LeftButton);
    QTest::qWait(20);
    QCOMPARE(answerer.titles, QStringList());
    QCOMPARE(coefficients(handle, readVin), design);
    QCOMPARE(coefficients(handle, vinOvWarn), design);
}

// Cancel and Escape put back every record and the sense resistor in every box that shows it,
// whatever was done in the editor; neither the changes nor the restore write to the chip.
void TestCoefficientsPlaced::cancelRestoresRecordsAndSenseResistor_data()
{
    QTest::addColumn<QString>("change");
    QTest::addColumn<bool>("escape");
    for (const char *change : {"sense resistor", "edit, then an unreadable file", "Default Values after a calibration",
                               "Default Values after a calibration, then a file with a refused line", "a calibration"})
        for (bool escape : {false, true})
            QTest::newRow(qPrintable(QStringLiteral("%1, %2").arg(change, escape ? "Escape" : "Cancel")))
                << QString(change) << escape;
}

void TestCoefficientsPlaced::cancelRestoresRecordsAndSenseResistor()
{
    QFETCH(QString, change);
    QFETCH(bool, escape);
    placeChip(QStringLiteral("QP7140"));

    Dialog_coefficient *editor = openEditor();
    QVERIFY(editor);
    if (change.contains(QLatin1String("after a calibration"))) {
        // A calibration kept with OK is what the next opening starts from.
        QVERIFY(calibrate(editor, readVin, false));
        QTest::mouseClick(editor->pushButtonOk, Qt::LeftButton);
        editor = openEditor();
        QVERIFY(editor);
    }
    QDoubleSpinBox *dockRs = page->deviceConfigDock->doubleSpinBox_actualRs_2;
    const double rs = page->doubleSpinBox_actualRs->value();
    const QStringList records = coeffRecordTexts(handle);
    const double overVoltage = page->deviceConfigDock->groupBox_inputOverVoltageWarning->doubleSpinBox->value();
    QVERIFY(sim.clearLog());

    ModalAnswerer boxes(QStringLiteral("Close"));
    if (change == QLatin1String("sense resistor")) {
        editor->doubleSpinBox_actualRs->setValue(rs * 2.0);
        QCOMPARE(dockRs->value(), rs * 2.0);
    } else if (change.startsWith(QLatin1String("edit"))) {
        QTableWidget *table = editor->tableCoefficient;
        for (int row = 0; row < table->rowCount(); ++row)
            if (table->item(row, 0)->text() == QLatin1String("0x88"))
                table->item(row, 4)->setText(QStringLiteral("25"));
        editor->openCoeffFile(dir.path());
    } else if (change.startsWith(QLatin1String("Default Values"))) {
        QTest::mouseClick(editor->pushButtonDefaultValues, Qt::LeftButton);
        if (change.endsWith(QLatin1String("refused line"))) {
            const QString path = dir.filePath(QStringLiteral("refused.txt"));
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("0x88, READ_VIN, READ_VIN, 20, 0, 0, 4095, 0, 0, 0\n");
            file.close();
            QString chosen = path;
            boxes.answerFileDialogs(chosen);
            QTest::mouseClick(editor->pushButtonLoad, Qt::LeftButton);
            QTRY_VERIFY(boxes.titles.contains(QStringLiteral("Error")));
        }
    } else {
        QVERIFY(calibrate(editor, readVin, false));
    }
    QVERIFY(coeffRecordTexts(handle) != records || page->doubleSpinBox_actualRs->value() != rs);

    if (escape)
        QTest::keyClick(editor, Qt::Key_Escape);
    else
        QTest::mouseClick(editor->pushButtonCancel, Qt::LeftButton);

    QVERIFY(!editor->isVisible());
    QVERIFY(!editor->calculator->isVisible());
    QCOMPARE(coeffRecordTexts(handle), records);
    QCOMPARE(page->doubleSpinBox_actualRs->value(), rs);
    QCOMPARE(dockRs->value(), rs);
    QCOMPARE(editor->doubleSpinBox_actualRs->value(), rs);
    QCOMPARE(page->deviceConfigDock->groupBox_inputOverVoltageWarning->doubleSpinBox->value(), overVoltage);
    QCOMPARE(writesToChip(), QStringList());
}

void TestCoefficientsPlaced::cancelPutsTheCurrentLimitBack_data()
{
    QTest::addColumn<QString>("model");
    QTest::addColumn<bool>("onPin");    // the chip opens on its power-up setting, the board's pin
    QTest::addColumn<bool>("escape");
    QTest::addColumn<bool>("refused");  // the chip refuses DEVICE_SETUP when Cancel puts the setting back
    const struct
    {
        const char *model;
        bool onPin;
    } chips[] = {{"QP7140", false}, {"QP7310", false}, {"QP7140", true}, {"QP7240", true}};
    for (const auto &chip : chips)
        for (bool refused : {false, true})
            for (bool escape : {false, true})
                QTest::addRow("%s%s, %s%s", chip.model, chip.onPin ? " on the pin" : "", escape ? "Escape" : "Cancel",
                              refused ? ", refused" : "")
                    << QString(chip.model) << chip.onPin << escape << refused;
}

// The editor's current-limit choice writes the chip's setting and switches the current and
// power scales. Cancel and Escape put the setting back on the chip as well as the records and
// Rs: the very byte the chip held, a setting the board's pin made included (the QP7240 writes
// its breaker to the register with every setting, which Cancel gives back to the pin too); when
// the chip refuses that, the event log says so, the choices show the setting the chip keeps and
// the current and power records are those of that setting. Either way the chip's setting, the
// records and the current read-out agree with the simulator's load, and no other edit of the
// session stays (here a calibration of READ_VIN).
void TestCoefficientsPlaced::cancelPutsTheCurrentLimitBack()
{
    QFETCH(QString, model);
    QFETCH(bool, onPin);
    QFETCH(bool, escape);
    QFETCH(bool, refused);
    placeChip(model);
    const double vin = 12.0, load = 5.0;
    QVERIFY(sim.setOperatingPoint(address, "vin=12 iload=5 noise=0"));
    auto deviceSetup = [this] {
        return QString::fromStdString(sim.command(QStringLiteral("GET 0x%1 0xd9").arg(address, 0, 16).toStdString()));
    };

    // The chip on the lower register setting (the board straps the pin to it, and with the pin
    // setting DEVICE_SETUP's choice bits are free), so that Cancel has a byte to put back; or on
    // the pin's, as it powers up.
    QComboBox *dockChoice = page->deviceConfigDock->comboBox_currentLimitThreshold_deviceConfig;
    if (!onPin)
        dockChoice->setCurrentIndex(0);
    const int opensOn = onPin ? dockChoice->findText(model == QLatin1String("QP7240") ? "Pin Cfg. 26" : "Pin Cfg. 25")
                              : 0;
    QCOMPARE(dockChoice->currentIndex(), opensOn);

    Dialog_coefficient *editor = openEditor();
    QVERIFY(editor);
    QComboBox *choice = editor->comboBox_currentLimitThreshold;
    const int opened = choice->currentIndex();
    QCOMPARE(opened, opensOn);
    const QStringList openRecords = coeffRecordTexts(handle);
    const QString openSetup = deviceSetup();
    if (onPin)
        QCOMPARE(openSetup, QStringLiteral("OK 0x0000"));
    const double rs = page->doubleSpinBox_actualRs->value();

    // The upper register setting ("50", the first item, on the QP7240).
    const int other = model == QLatin1String("QP7240") ? 0 : 1;
    choice->setCurrentIndex(other);
    QCOMPARE(dockChoice->currentIndex(), other);
    const QString changedSetup = deviceSetup();
    QVERIFY(changedSetup != openSetup);
    const QStringList changedRecords = coeffRecordTexts(handle);
    QVERIFY(changedRecords != openRecords);
    QVERIFY(calibrate(editor, readVin, false));
    QCOMPARE(coefficients(handle, readVin), calibrated);

    if (refused)
        QVERIFY(sim.inject(QStringLiteral("nack_data addr=0x%1 cmd=0xd9 count=-1").arg(address, 0, 16).toStdString()));
    const int logAt = eventLogLines();
    ModalAnswerer boxes(QStringLiteral("Close"));
    if (escape)
        QTest::keyClick(editor, Qt::Key_Escape);
    else
        QTest::mouseClick(editor->pushButtonCancel, Qt::LeftButton);
    QVERIFY(sim.clearInjections());
    QVERIFY(!editor->isVisible());

    // The byte tried is the one the chip held when the editor opened; refused, the chip still
    // holds the one the session wrote.
    auto byteOf = [](const QString &held) {
        const uint byte = held.section(QLatin1Char(' '), 1).toUInt(nullptr, 16);
        return QStringLiteral("0x") + QString::number(byte, 16).toUpper().rightJustified(2, QLatin1Char('0'));
    };
    const QStringList told = eventLogSince(logAt);
    const QString tried = refusedwrite::chipRefused("DEVICE_SETUP", byteOf(openSetup));
    QVERIFY2(told.contains(tried) == refused, qPrintable(told.join(QLatin1Char('\n'))));
    QVERIFY2(told.contains(refusedwrite::stillHolds("DEVICE_SETUP", byteOf(changedSetup))) == refused,
             qPrintable(told.join(QLatin1Char('\n'))));
    QCOMPARE(deviceSetup(), refused ? changedSetup : openSetup);
    QCOMPARE(choice->currentIndex(), refused ? other : opened);
    QCOMPARE(dockChoice->currentIndex(), refused ? other : opened);
    QCOMPARE(page->comboBox_currentLimitThreshold->currentIndex(), refused ? other : opened);
    // The records of the chip's setting; READ_VIN's calibration is gone either way.
    QCOMPARE(coeffRecordTexts(handle), refused ? changedRecords : openRecords);
    QCOMPARE(page->doubleSpinBox_actualRs->value(), rs);

    int ws = 0, rsStatus = 0;
    float iin = 0, vout = 0, vinRead = 0, pin = 0, temp = 0;
    uint16_t diag = 0;
    PMBusGetQP7140_BLOCK_READ(&ws, &rsStatus, handle, &diag, &iin, &vout, &vinRead, &pin, &temp);
    QCOMPARE(ws, 0);
    QCOMPARE(rsStatus, 0);
    const QString shown = QStringLiteral("IIN %1 A, PIN %2 W on choice %3").arg(iin).arg(pin).arg(dockChoice->currentText());
    QVERIFY2(std::abs(iin - load) <= 0.02 * load, qPrintable(shown));
    QVERIFY2(std::abs(pin - vin * load) <= 0.03 * vin * load, qPrintable(shown));
}

// A state file is read whole before anything goes to the chip: one cut in the middle of an
// element writes nothing and says so; a value beyond its box is clamped, written and named.
void TestCoefficientsPlaced::stateFiles_data()
{
    QTest::addColumn<QByteArray>("children");
    QTest::addColumn<bool>("whole");
    QTest::newRow("cut in the middle of an element")
        << QByteArray("    <doubleSpinBox_inputUnderVoltage>9</doubleSpinBox_inputUnderVoltage>\n"
                      "    <doubleSpinBox_inputOverVoltage>1")
        << false;
    QTest::newRow("value beyond its range")
        << QByteArray("    <doubleSpinBox_inputOverVoltage>999</doubleSpinBox_inputOverVoltage>\n</QP7140_GUI>\n")
        << true;
}

void TestCoefficientsPlaced::stateFiles()
{
    QFETCH(QByteArray, children);
    QFETCH(bool, whole);
    placeChip(QStringLiteral("QP7140"));
    const QString path = dir.filePath(QStringLiteral("state.xml"));
    {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<QP7140_GUI version=\"1.0\">\n" + children);
    }
    QDoubleSpinBox *overVoltage = page->deviceConfigDock->groupBox_inputOverVoltageWarning->doubleSpinBox;
    const double before = overVoltage->value();
    QVERIFY(sim.clearLog());
    const int logAt = eventLogLines();

    QString chosen = path;
    ModalAnswerer answerer(QStringLiteral("OK"));
    answerer.answerFileDialogs(chosen);
    page->loadStateFile();
    QTRY_COMPARE(answerer.titles.size(), 2);  // the file dialog, then what the user is told
    QCOMPARE(answerer.titles.at(1), QStringLiteral("Warning"));
    const QStringList told = eventLogSince(logAt);

    if (!whole) {
        QCOMPARE(writesToChip(), QStringList());
        QCOMPARE(overVoltage->value(), before);
        QCOMPARE(page->stateFilePath, QString());
        QCOMPARE(told.size(), 1);
        QVERIFY2(told.at(0).startsWith("! State file " + path + " not loaded: it is broken at line "),
                 qPrintable(told.at(0)));
        QCOMPARE("! " + answerer.texts.at(1), told.at(0));
    } else {
        // The top of the box's range, written as the register's top code.
        QCOMPARE(overVoltage->value(), overVoltage->maximum());
        QCOMPARE(writesToChip(), QStringList{"57 ff 0f"});
        QCOMPARE(page->stateFilePath, path);
        const QString clamped = "doubleSpinBox_inputOverVoltage = 999 is beyond its range " +
                                overVoltage->textFromValue(overVoltage->minimum()) + " to " +
                                overVoltage->textFromValue(overVoltage->maximum()) + "; " +
                                overVoltage->textFromValue(overVoltage->maximum()) + " was set";
        QVERIFY2(told.contains(">> State file " + path + ": " + clamped + "."), qPrintable(told.join('\n')));
        QCOMPARE(answerer.texts.at(1), "These values of state file " + path +
                                           " were beyond their range and were clamped:\n" + clamped);
    }
}

QTEST_MAIN(TestCoefficientsPlaced)
#include "tst_coefficients_placed.moc"
