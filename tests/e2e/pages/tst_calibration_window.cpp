// A calibration as a user makes and loses it in the real window: the main window in this process
// scans the simulator's default board on virtual port 0, the QP7140 is placed from the device
// tree, and a coefficient file that calibrates its input current (the editor's own file with the
// MFR_READ_IIN line made m 6200, b -5100, R -2) is loaded through the coefficient editor's Load
// button. The home page's IIN then reads by the calibration. Each change of the design that
// rebuilds the current records (the sense resistor typed in the design tool, the dock or the
// editor; the current-limit choice moved to the upper setting and back in the editor or the
// dock) replaces it, whatever came before and whether the editor is still open: the IIN read-out
// follows the new record, and the event log names the calibration that was replaced, once.
#include "CoefficientCalculator.h"
#include "Dialog_coefficient.h"
#include "DockWidgetDeviceConfig.h"
#include "MainWindow.h"
#include "MainWindowSupport.h"
#include "ModalAnswerer.h"
#include "ShellTreeSupport.h"
#include "chipPages.h"
#include "hvn_1st_gen_hotSwap.h"
#include "sim_launcher.h"

#include <PMBusLib.h>

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTextBrowser>
#include <QTreeWidget>
#include <QtTest>

#include <cmath>

namespace {

const quint8 mfrReadIin = 0xD1, readAvgIin = 0xDE;
const int calibratedM = 6200, calibratedB = -5100, calibratedR = -2;

// What the home page shows for a current code converted with m, b and R.
QString iinReadout(int code, int m, int b, int R)
{
    const double amperes = (code * std::pow(10.0, -R) - b) / m;
    return QStringLiteral("IIN: %1A").arg(amperes, 0, 'f', 3);
}

} // namespace

class TestCalibrationWindow : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void cleanup();
    void replacedCalibrationIsNamed_data();
    void replacedCalibrationIsNamed();

private:
    // Clicks a row of the device tree, as a user places a device or opens one of its views.
    void click(QTreeWidgetItem *row);
    // Types a value into a box and presses Enter, as a user does.
    static void type(QDoubleSpinBox *box, const QString &text);
    Dialog_coefficient *openEditor();
    // The chip's present code for its input current.
    int currentCode();
    QStringList eventLog() const;

    hvnsim::SimLauncher sim;
    MainWindow *w = nullptr;
    hvn_1st_gen_hotSwap *page = nullptr;
    QTemporaryDir dir;
};

void TestCalibrationWindow::initTestCase()
{
    QVERIFY(dir.isValid());
    MainWindow::setDevicePageLookup(&chipPageClassFor);
    // Exact readings: the read-outs are compared to the digit.
    sim.options().ports = {0};
    sim.options().board.clear();
    sim.options().noise = 0;
    std::string error;
    QVERIFY2(sim.start(&error), error.c_str());
}

void TestCalibrationWindow::cleanupTestCase()
{
    sim.stop();
}

void TestCalibrationWindow::cleanup()
{
    if (page && page->coefficientEditor) {
        page->coefficientEditor->calculator->hide();
        page->coefficientEditor->hide();
    }
    if (w && w->devicePlaced)
        w->unplaceDevice();
    delete w;
    w = nullptr;
    page = nullptr;
    QVERIFY(sim.ok("RESET"));
    QVERIFY(sim.ok("CLEARFAULTS"));
}

void TestCalibrationWindow::click(QTreeWidgetItem *row)
{
    w->treeWidget->scrollToItem(row);
    QTest::mouseClick(w->treeWidget->viewport(), Qt::LeftButton, {}, w->treeWidget->visualItemRect(row).center());
}

void TestCalibrationWindow::type(QDoubleSpinBox *box, const QString &text)
{
    box->setFocus();
    box->selectAll();
    QTest::keyClicks(box, text);
    QTest::keyClick(box, Qt::Key_Return);
}

Dialog_coefficient *TestCalibrationWindow::openEditor()
{
    w->actionCoefficients->trigger();
    Dialog_coefficient *editor = page->coefficientEditor;
    return QTest::qWaitForWindowExposed(editor) ? editor : nullptr;
}

int TestCalibrationWindow::currentCode()
{
    // The chip's register, as the block read carries it too (the simulator keeps no copy of a
    // reading: it makes each from the operating point).
    int status = 0;
    const uint16_t code = PMBusReadWord(&status, page->deviceHandle, mfrReadIin);
    return status == 0 ? int(code) : -1;
}

QStringList TestCalibrationWindow::eventLog() const
{
    return w->textBrowser_log->toPlainText().split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

// Each row is the user's steps, in order:
//   run             Run (the read loop; the home page shows IIN)
//   editor          open the coefficient editor
//   load            Load From File: the editor's own file with the MFR_READ_IIN line calibrated
//   loadNamed       the same, the line's MFR name READ_IIN
//   ok, cancel      the editor's OK or Cancel
//   designRs=x      type x into the design tool's Rs box; dockRs=x, editorRs=x likewise
//   editorLimit     the editor's current-limit choice to "46" and back; dockLimit the dock's
//   calibrated      (no action) the calibration is in force from here on
void TestCalibrationWindow::replacedCalibrationIsNamed_data()
{
    QTest::addColumn<QStringList>("steps");
    auto row = [](const char *name, const char *steps) {
        QTest::newRow(name) << QString::fromLatin1(steps).split(QLatin1Char(' '));
    };
    row("design tool's Rs", "run editor load ok calibrated designRs=1.0");
    row("dock's Rs", "run editor load ok calibrated dockRs=1.0");
    row("editor's Rs", "run editor load ok calibrated editor editorRs=1.0 ok");
    row("editor's current limit 46 and back", "run editor load ok calibrated editor editorLimit ok");
    row("dock's current limit 46 and back", "run editor load ok calibrated dockLimit");
    row("design tool's Rs, editor left open", "run editor load calibrated designRs=1.0 ok");
    row("editor's current limit, editor left open", "run editor load calibrated editorLimit ok");
    row("Rs and current limit, editor left open", "run editor load calibrated editorRs=1.0 editorLimit ok");
    row("Rs changed before the load", "run designRs=0.75 editor load ok calibrated designRs=1.0");
    row("line named READ_IIN", "run editor loadNamed ok calibrated designRs=1.0");
    row("loaded before Run", "editor load ok run calibrated designRs=1.0");
    row("editor reopened and cancelled", "run editor load ok editor cancel calibrated designRs=1.0");
}

void TestCalibrationWindow::replacedCalibrationIsNamed()
{
    QFETCH(QStringList, steps);
    ModalAnswerer boxes(QStringLiteral("Close"));
    const QString path = dir.filePath(QStringLiteral("calibrated.txt"));
    boxes.answerFileDialogs(path);
    w = windowtest::buildMainWindow();
    w->show();
    QVERIFY(QTest::qWaitForWindowExposed(w));
    QTreeWidgetItem *device = shelltree::deviceRow(w, QStringLiteral("40"));
    QVERIFY(device);
    click(device);
    page = qobject_cast<hvn_1st_gen_hotSwap *>(w->devicePage);
    QVERIFY(page);
    const PMBusDeviceHandle handle = page->deviceHandle;
    Dialog_coefficient *editor = page->coefficientEditor;
    QVERIFY(editor);

    int logAt = -1;
    PMBusCoeffInfoRead calibrated;
    for (const QString &step : steps) {
        const QString value = step.section(QLatin1Char('='), 1);
        if (step == QLatin1String("run")) {
            w->actionApplyConfig->trigger();
            QTRY_VERIFY(page->label_iin->text().endsWith(QLatin1Char('A')));
        } else if (step == QLatin1String("editor")) {
            QCOMPARE(openEditor(), editor);
        } else if (step == QLatin1String("ok") || step == QLatin1String("cancel")) {
            QTest::mouseClick(step == QLatin1String("ok") ? editor->pushButtonOk : editor->pushButtonCancel,
                              Qt::LeftButton);
            QVERIFY(!editor->isVisible());
        } else if (step == QLatin1String("load") || step == QLatin1String("loadNamed")) {
            // The editor's own file of the records, its MFR_READ_IIN line calibrated: the range
            // the calibration gives over the same codes, and b and m shown as they are.
            {
                QFile empty(path);
                QVERIFY(empty.open(QIODevice::WriteOnly | QIODevice::Truncate));
            }
            editor->writeCoeffFile(path);
            QFile file(path);
            QVERIFY(file.open(QIODevice::ReadOnly));
            QStringList lines = QString::fromLatin1(file.readAll()).split(QLatin1Char('\n'));
            file.close();
            int calibratedLines = 0;
            for (QString &line : lines) {
                if (!line.startsWith(QLatin1String("0xd1,")))
                    continue;
                QStringList fields = line.split(QStringLiteral(", "));
                const double scale = std::pow(10.0, -calibratedR);
                fields[3] = QString::number((fields[5].toInt() * scale - calibratedB) / calibratedM, 'g', 8);
                fields[4] = QString::number((fields[6].toInt() * scale - calibratedB) / calibratedM, 'g', 8);
                fields[7] = QString::number(calibratedB);
                fields[8] = QString::number(calibratedM);
                if (step == QLatin1String("loadNamed"))
                    fields[2] = QStringLiteral("READ_IIN");
                line = fields.join(QStringLiteral(", "));
                ++calibratedLines;
            }
            QCOMPARE(calibratedLines, 1);
            QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
            file.write(lines.join(QLatin1Char('\n')).toLatin1());
            file.close();
            QTest::mouseClick(editor->pushButtonLoad, Qt::LeftButton);
        } else if (step == QLatin1String("calibrated")) {
            calibrated = PMBusReadCoeffInfo(handle, mfrReadIin);
            QVERIFY(calibrated.ok);
            QCOMPARE(calibrated.m, qint16(calibratedM));
            QCOMPARE(calibrated.b, qint16(calibratedB));
            QCOMPARE(calibrated.R, qint8(calibratedR));
            if (page->label_iin->text().endsWith(QLatin1Char('A')))
                QTRY_COMPARE(page->label_iin->text(),
                             iinReadout(currentCode(), calibratedM, calibratedB, calibratedR));
            logAt = eventLog().size();
        } else if (step.startsWith(QLatin1String("designRs="))) {
            click(shelltree::placedCommand(w, QStringLiteral("Design Tool")));
            type(page->doubleSpinBox_actualRs, value);
        } else if (step.startsWith(QLatin1String("dockRs="))) {
            click(shelltree::placedCommand(w, QStringLiteral("Configuration")));
            type(page->deviceConfigDock->doubleSpinBox_actualRs_2, value);
        } else if (step.startsWith(QLatin1String("editorRs="))) {
            type(editor->doubleSpinBox_actualRs, value);
        } else if (step == QLatin1String("editorLimit") || step == QLatin1String("dockLimit")) {
            const bool inEditor = step == QLatin1String("editorLimit");
            if (!inEditor)
                click(shelltree::placedCommand(w, QStringLiteral("Configuration")));
            QComboBox *choice = inEditor ? editor->comboBox_currentLimitThreshold
                                         : page->deviceConfigDock->comboBox_currentLimitThreshold_deviceConfig;
            const int opened = choice->currentIndex();
            const int upper = choice->findText(QStringLiteral("46"));
            QVERIFY(upper >= 0 && upper != opened);
            choice->setCurrentIndex(upper);
            choice->setCurrentIndex(opened);
        } else {
            QFAIL(qPrintable(QStringLiteral("no such step: ") + step));
        }
    }
    QVERIFY(logAt >= 0);
    QVERIFY2(boxes.titles.filter(QStringLiteral("Error")).isEmpty(), qPrintable(boxes.texts.join(" | ")));

    // The current record is the design's again, as the averaged current's (never calibrated) is.
    const PMBusCoeffInfoRead now = PMBusReadCoeffInfo(handle, mfrReadIin);
    const PMBusCoeffInfoRead design = PMBusReadCoeffInfo(handle, readAvgIin);
    QVERIFY(now.ok && design.ok);
    QCOMPARE(now.m, design.m);
    QCOMPARE(now.b, design.b);
    QCOMPARE(now.R, design.R);
    QVERIFY(now.m != calibrated.m || now.b != calibrated.b);
    QCOMPARE(eventLog().mid(logAt).filter(QStringLiteral("calibrated or edited")),
             QStringList{QStringLiteral(">> The calibrated or edited coefficients of %1 (D1h) are replaced by the "
                                        "coefficients of the new design values.")
                             .arg(QString::fromLatin1(calibrated.name))});
    QTRY_COMPARE(page->label_iin->text(), iinReadout(currentCode(), design.m, design.b, design.R));
}

QTEST_MAIN(TestCalibrationWindow)
#include "tst_calibration_window.moc"
