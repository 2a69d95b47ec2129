// Every chip page as a user meets it: the real main window in this process scans the chip
// simulator's default board on virtual port 0, places each model, starts and stops reading,
// opens the register page and the configuration dock, and unplaces it; then the design tool
// builds each model it offers without hardware.
#include "BaseDeviceStackedWidget.h"
#include "MainWindow.h"
#include "MainWindowSupport.h"
#include "ModalAnswerer.h"
#include "ShellTreeSupport.h"
#include "chipPages.h"
#include "hvn_1st_gen_common.h"
#include "hvn_2nd_gen_common.h"
#include "hvn_telemetry_plots.h"
#include "sim_launcher.h"
#include "telemetryDataLog.h"

#include <PMBusLib.h>

#include <QAction>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDockWidget>
#include <QDoubleSpinBox>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QSlider>
#include <QAbstractSpinBox>
#include <QSpinBox>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTreeWidgetItem>
#include <QtTest>

#include <qwt_plot_curve.h>

#include <cmath>
#include <map>
#include <cstdlib>
#include <string>

namespace {

// The operating point every chip on the board is set to: away from the simulator's defaults,
// so a read-out that shows it was read, not left from a default.
const double OpVin = 13.5;
const double OpLoad = 3.0;
const double OpTemp = 41.0;
const char *const OperatingPoint = "vin=13.5 iload=3 rsense=1 temp=41 noise=0";

bool near(double value, double expected, double relative)
{
    return std::isfinite(value) && std::abs(value - expected) <= relative * std::abs(expected);
}

using windowtest::openSlots;

using shelltree::writesIn;

// The number a read-out such as "VIN: 13.500V" shows; NaN when it shows none.
double readoutValue(const QLabel *label)
{
    static const QRegularExpression number(":\\s*(-?[0-9]+(?:\\.[0-9]+)?)");
    const QRegularExpressionMatch m = label ? number.match(label->text()) : QRegularExpressionMatch();
    return m.hasMatch() ? m.captured(1).toDouble() : std::nan("");
}

// Rows of numbers in the telemetry data log.
int logRows(const QString &text)
{
    static const QRegularExpression row("^-?[0-9]+\\.[0-9]+,", QRegularExpression::MultilineOption);
    return text.count(row);
}

bool pressSelectorOkOn(QWidget *dialog, const QString &model)
{
    auto combo = dialog->findChild<QComboBox *>(QStringLiteral("comboBox_deviceSelector"));
    auto box = dialog->findChild<QDialogButtonBox *>(QStringLiteral("buttonBox_deviceSelector"));
    if (!combo || !box)
        return false;
    const int index = combo->findText(model);
    if (index < 0) {
        box->button(QDialogButtonBox::Cancel)->click();
        return true;
    }
    combo->setCurrentIndex(index);
    box->button(QDialogButtonBox::Ok)->click();
    return true;
}

// Texts on a page that are no number a calculator should ever show.
QStringList nonFiniteTexts(QWidget *page)
{
    static const QRegularExpression bad("\\b(nan|inf|infinity)\\b", QRegularExpression::CaseInsensitiveOption);
    QStringList out;
    for (QLabel *l : page->findChildren<QLabel *>())
        if (l->text().contains(bad))
            out << l->objectName() + "=" + l->text();
    for (QLineEdit *e : page->findChildren<QLineEdit *>())
        if (e->text().contains(bad))
            out << e->objectName() + "=" + e->text();
    for (QDoubleSpinBox *s : page->findChildren<QDoubleSpinBox *>())
        if (!std::isfinite(s->value()))
            out << s->objectName() + "=" + QString::number(s->value());
    return out;
}


// The chip-page table as the window gets it, with every design-tool set-up counted: the runs
// the window asks for through the table, and the one a constructor may make on its own
// (seen from the set-up's input-voltage range, which only the set-up gives a page).
namespace setUpCount {

int windowRuns = 0;
int constructorRuns = 0;

bool designToolSetUp(BaseDeviceStackedWidget *page)
{
    if (auto *first = dynamic_cast<hvn_1st_gen_common *>(page))
        return first->vinMax > 0.0;
    if (auto *second = dynamic_cast<hvn_2nd_gen_common *>(page))
        return second->vinMax > 0.0;
    return false;
}

BaseDeviceStackedWidget *build(DetectedDevice *device, MainWindow *window, QWidget *parent)
{
    BaseDeviceStackedWidget *page = chipPageClassFor(device->model)->build(device, window, parent);
    constructorRuns = designToolSetUp(page) ? 1 : 0;
    return page;
}

void initDesignTool(BaseDeviceStackedWidget *page, const QString &model)
{
    ++windowRuns;
    chipPageClassFor(model)->initDesignTool(page, model);
}

const DevicePageClass *lookup(const QString &model)
{
    static std::map<QString, DevicePageClass> counted;
    const DevicePageClass *real = chipPageClassFor(model);
    if (!real)
        return nullptr;
    DevicePageClass c = *real;
    c.build = &build;
    if (real->initDesignTool)
        c.initDesignTool = &initDesignTool;
    counted[model] = c;
    return &counted[model];
}

} // namespace setUpCount

// The configuration dock's limit box of that name on the placed page.
QGroupBox *dockLimitBox(MainWindow *w, const QString &name)
{
    for (QDockWidget *dock : w->findChildren<QDockWidget *>(QStringLiteral("dockWidgetDeviceConfigPage")))
        if (QGroupBox *box = dock->findChild<QGroupBox *>(name))
            return box;
    return nullptr;
}

// The address of a model on the simulator's default board.
int boardAddress(const QString &model)
{
    return 0x40 + QStringList{"QP7140", "QP7140I", "QP7240", "QP7250", "QP7310", "QP7320", "QP7410", "QP7420"}.indexOf(model);
}

// The simulator's code for a real value of a quantity on one chip; -1 when it gives none.
int simCode(hvnsim::SimLauncher &sim, int chip, const char *quantity, double value)
{
    const std::string reply = sim.command("CODE " + std::to_string(chip) + " " + quantity + " " + std::to_string(value));
    return reply.compare(0, 3, "OK ") == 0 ? int(std::strtol(reply.c_str() + 3, nullptr, 0)) : -1;
}

double simReal(hvnsim::SimLauncher &sim, int chip, const char *quantity, int code)
{
    const std::string reply = sim.command("REAL " + std::to_string(chip) + " " + quantity + " " + std::to_string(code));
    return reply.compare(0, 3, "OK ") == 0 ? std::strtod(reply.c_str() + 3, nullptr) : std::nan("");
}

} // namespace

class TestPagesE2e : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void placedPageReadsAndUnplaces_data();
    void placedPageReadsAndUnplaces();
    void freshBoardShowsTheOperatingPoint_data();
    void freshBoardShowsTheOperatingPoint();
    void designToolBuildsEachOfferedModel();
    void designToolSetsUpEachOfferedPageOnce();
    void typedLimitReachesTheChipOnce_data();
    void typedLimitReachesTheChipOnce();
    void ownStateFileOpensUnclamped_data();
    void ownStateFileOpensUnclamped();
    void stateFileBringsBackItsCodes_data();
    void stateFileBringsBackItsCodes();

private:
    QTreeWidgetItem *deviceRow(const QString &address) const { return shelltree::deviceRow(w, address); }
    QTreeWidgetItem *placedCommand(const QString &command) const { return shelltree::placedCommand(w, command); }
    // What a click on a tree row does.
    void click(QTreeWidgetItem *item)
    {
        QVERIFY(item);
        w->placeDevices(item);
    }
    // Save As, answered with path: true when the file holds something.
    bool saveState(const QString &path)
    {
        ModalAnswerer answerer;
        answerer.answerFileDialogs(path);
        return QMetaObject::invokeMethod(w->devicePage, "saveAsStateToFile") && QFileInfo(path).size() > 0;
    }
    // Open, answered with path, on an empty event log; the texts of the boxes it showed.
    QStringList openState(const QString &path)
    {
        w->textBrowser_log->clear();
        ModalAnswerer answerer;
        answerer.answerFileDialogs(path);
        if (!QMetaObject::invokeMethod(w->devicePage, "loadStateFile"))
            return {QStringLiteral("no loadStateFile")};
        for (int i = 0; i < 3; ++i)
            QApplication::processEvents();
        return answerer.texts;
    }

    hvnsim::SimLauncher sim;
    MainWindow *w = nullptr;
};

void TestPagesE2e::initTestCase()
{
    MainWindow::setDevicePageLookup(&chipPageClassFor);
    sim.options().ports = {0};
    sim.options().noise = 0;
    std::string error;
    QVERIFY2(sim.start(&error), error.c_str());
}

void TestPagesE2e::cleanupTestCase()
{
    sim.stop();
}

void TestPagesE2e::init()
{
    QVERIFY(sim.command("BOARD").compare(0, 2, "OK") == 0);
    for (int address = 0x40; address <= 0x47; ++address)
        sim.setOperatingPoint(address, OperatingPoint);
    w = windowtest::newMainWindow();
    QVERIFY(QTest::qWaitForWindowExposed(w));
    QCOMPARE(w->detectedDeviceItems.size(), 8);
}

void TestPagesE2e::cleanup()
{
    if (w)
        w->unplaceDevice();
    delete w;
    w = nullptr;
    QCOMPARE(openSlots(), 0);
}

void TestPagesE2e::placedPageReadsAndUnplaces_data()
{
    QTest::addColumn<QString>("model");
    QTest::addColumn<QString>("address");
    QTest::addColumn<QString>("fault");  // latched on the chip before placing; empty: healthy
    const char *const models[] = {"QP7140", "QP7140I", "QP7240", "QP7250", "QP7310", "QP7320", "QP7410", "QP7420"};
    for (int i = 0; i < 8; ++i) {
        const QString address = QString::number(0x40 + i, 16);
        QTest::newRow(models[i]) << QString(models[i]) << address << QString();
    }
    // A fault the chip reports is cleared by the page; that is the one write reading makes.
    QTest::newRow("QP7140 over-temperature warning") << "QP7140" << "40" << "ot_warn";
    QTest::newRow("QP7310 over-temperature warning") << "QP7310" << "44" << "ot_warn";
    QTest::newRow("QP7410 over-temperature warning") << "QP7410" << "46" << "ot_warn";
}

void TestPagesE2e::placedPageReadsAndUnplaces()
{
    QFETCH(QString, model);
    QFETCH(QString, address);
    QFETCH(QString, fault);
    const int chip = address.toInt(nullptr, 16);
    if (!fault.isEmpty())
        QVERIFY(sim.raiseFault(chip, fault.toStdString(), "latch"));
    QVERIFY(sim.clearLog());

    ModalAnswerer boxes;
    click(deviceRow(address));
    QVERIFY(w->devicePlaced);
    QVERIFY(w->devicePage);
    const DevicePageClass *pageClass = chipPageClassFor(model);
    QVERIFY(pageClass);
    QCOMPARE(w->devicePage->objectName(), QString(pageClass->className));
    auto modelLabel = w->devicePage->findChild<QLabel *>(QStringLiteral("label_model"));
    QVERIFY(modelLabel);
    QVERIFY2(modelLabel->text().contains(QRegularExpression("^" + model + " \\(addr: ?" + address + "\\)$")),
             qPrintable(modelLabel->text()));
    // The second generation reads its coefficients from the chip: it has no editor to offer.
    QCOMPARE(w->actionCoefficients->isEnabled(), !model.startsWith(QLatin1String("QP74")));

    // The board carries the sense resistor the page converts with (its design value), so the
    // simulated load shows as itself.
    auto rs = w->devicePage->findChild<QDoubleSpinBox *>(QStringLiteral("doubleSpinBox_actualRs"));
    QVERIFY(rs);
    QVERIFY(rs->value() > 0);
    QVERIFY(sim.setOperatingPoint(chip, "rsense=" + QString::number(rs->value()).toStdString()));

    // Start, as the tool bar offers it once the device is placed.
    QVERIFY(w->actionApplyConfig->isEnabled());
    QVERIFY(!w->actionStop->isEnabled());
    w->actionApplyConfig->trigger();
    QVERIFY(w->actionStop->isEnabled());

    auto vin = w->devicePage->findChild<QLabel *>(QStringLiteral("label_vin"));
    auto temp = w->devicePage->findChild<QLabel *>(QStringLiteral("label_temperature"));
    auto iin = w->devicePage->findChild<QLabel *>(QStringLiteral("label_iin"));
    auto pin = w->devicePage->findChild<QLabel *>(QStringLiteral("label_pin"));
    QVERIFY(vin && temp && iin && pin);
    auto plotted = [this] {
        const auto plots = w->devicePage->findChild<hvn_telemetry_plots *>();
        if (!plots)
            return false;
        for (QwtPlotCurve *c : {plots->curveVin, plots->curveIin, plots->curvePin, plots->curveTemp, plots->curveVout})
            if (c && c->plot() && c->dataSize() > 0)
                return true;
        return false;
    };
    // A few read ticks and at least one plot tick.
    QTRY_VERIFY_WITH_TIMEOUT(near(readoutValue(vin), OpVin, 0.02) && plotted(), 6000);
    QTest::qWait(600);
    const QString shown = vin->text() + " " + iin->text() + " " + pin->text() + " " + temp->text();
    QVERIFY2(near(readoutValue(vin), OpVin, 0.02) && vin->text().endsWith("V"), qPrintable(shown));
    QVERIFY2(near(readoutValue(iin), OpLoad, 0.02) && iin->text().endsWith("A"), qPrintable(shown));
    QVERIFY2(near(readoutValue(pin), OpVin * OpLoad, 0.03) && pin->text().endsWith("W"), qPrintable(shown));
    QVERIFY2(near(readoutValue(temp), OpTemp, 0.03) && temp->text().endsWith("C"), qPrintable(shown));

    w->actionStop->trigger();
    QVERIFY(!w->actionStop->isEnabled());
    QVERIFY(w->actionApplyConfig->isEnabled());
    const QString log = w->dockWidget_telemetryDataLog->textEdit->toPlainText();
    QVERIFY2(log.contains(model + " device telemetry data"), qPrintable(log.left(200)));
    QVERIFY2(logRows(log) >= 2, qPrintable(log.left(600)));

    click(placedCommand("Register Page"));
    QCOMPARE(w->devicePage->currentWidget()->objectName(), QString("registerPage"));
    QTest::qWait(700);  // its refresh reads the chip, and writes nothing
    click(placedCommand("Configuration"));
    bool dockShown = false;
    for (QDockWidget *dock : w->findChildren<QDockWidget *>(QStringLiteral("dockWidgetDeviceConfigPage")))
        dockShown = dockShown || dock->isVisible();
    QVERIFY(dockShown);

    // A healthy chip is only read; a reported fault is cleared (CLEAR_FAULTS, 0x03) and
    // nothing else is written.
    const QStringList writes = writesIn(sim.transactions());
    if (fault.isEmpty()) {
        QCOMPARE(writes, QStringList());
    } else {
        QVERIFY2(!writes.isEmpty(), "the reported fault was never cleared");
        QCOMPARE(writes.filter(QRegularExpression("^0x" + address.toUpper() + ": 03$")), writes);
    }
    QVERIFY2(boxes.texts.isEmpty(), qPrintable(boxes.titles.join(" | ") + ": " + boxes.texts.join(" | ")));

    // The View menu offers the input-energy log while a chip that meters input energy is
    // placed, and no other time: the next chip may have none.
    const bool metersEnergy = model == QLatin1String("QP7140I") || model.startsWith(QLatin1String("QP74"));
    QCOMPARE(w->actionEIN_data->isVisible(), metersEnergy);
    click(placedCommand("Unplace Device"));
    QVERIFY(!w->devicePlaced);
    QVERIFY(!w->devicePage);
    QCOMPARE(openSlots(), 0);
    QVERIFY(!w->actionEIN_data->isVisible());
}

void TestPagesE2e::freshBoardShowsTheOperatingPoint_data()
{
    QTest::addColumn<QString>("model");
    QTest::addColumn<QString>("address");
    // The auxiliary read-out where the page shows the rail behind its divider: the QP7310's
    // 50 mV at the pin is 0.8 V behind the 150k/10k divider its design proposes, well inside the
    // input's span (a pin beyond it pins the read-out at full scale, 1.2 V). 0: not checked.
    QTest::addColumn<double>("vaux");
    const char *const models[] = {"QP7140", "QP7140I", "QP7240", "QP7250", "QP7310", "QP7320"};
    for (int i = 0; i < 6; ++i)
        QTest::newRow(models[i]) << QString(models[i]) << QString::number(0x40 + i, 16) << (i == 4 ? 0.8 : 0.0);
}

// A first-generation page converts with the sense resistor and current-limit setting it
// assumes when placed; the board as the simulator builds it carries the same, so a load and
// supply set through the control interface read back unchanged, without touching rsense.
void TestPagesE2e::freshBoardShowsTheOperatingPoint()
{
    QFETCH(QString, model);
    QFETCH(QString, address);
    QFETCH(double, vaux);
    const int chip = address.toInt(nullptr, 16);
    QVERIFY(sim.command("BOARD").compare(0, 2, "OK") == 0);
    const double vin = 11.5, load = 4.0;
    QVERIFY(sim.setOperatingPoint(chip, "vin=11.5 iload=4 noise=0"));

    ModalAnswerer boxes;
    click(deviceRow(address));
    QVERIFY(w->devicePlaced && w->devicePage);
    auto label = [this](const char *name) { return w->devicePage->findChild<QLabel *>(QString::fromLatin1(name)); };
    QLabel *vinLabel = label("label_vin");
    QLabel *iinLabel = label("label_iin");
    QLabel *pinLabel = label("label_pin");
    QVERIFY(vinLabel && iinLabel && pinLabel);
    w->actionApplyConfig->trigger();
    // Within a few codes: the largest steps are the monitors' power codes (about 0.15 W at 4 mOhm).
    QTRY_VERIFY_WITH_TIMEOUT(near(readoutValue(vinLabel), vin, 0.01), 6000);
    w->actionStop->trigger();
    const auto rs = w->devicePage->findChild<QDoubleSpinBox *>(QStringLiteral("doubleSpinBox_actualRs"));
    const auto limit = w->devicePage->findChild<QComboBox *>(QStringLiteral("comboBox_currentLimitThreshold"));
    const QString shown = vinLabel->text() + " " + iinLabel->text() + " " + pinLabel->text() + " (Rs "
                          + (rs ? QString::number(rs->value()) : QString("?")) + " mOhm, current limit "
                          + (limit ? limit->currentText() : QString("?")) + ")";
    QVERIFY2(near(readoutValue(vinLabel), vin, 0.01), qPrintable(shown));
    QVERIFY2(near(readoutValue(iinLabel), load, 0.02), qPrintable(shown));
    QVERIFY2(near(readoutValue(pinLabel), vin * load, 0.02), qPrintable(shown));
    if (vaux > 0) {
        QLabel *vauxLabel = label("label_vaux");
        QVERIFY(vauxLabel);
        QVERIFY2(near(readoutValue(vauxLabel), vaux, 0.01), qPrintable(vauxLabel->text()));
    }
    click(placedCommand("Unplace Device"));
    QVERIFY(!w->devicePlaced);
}

// The design tool without hardware, for every model its selector offers: the page of that
// chip comes up on its design page with finite calculator results, and nothing is written
// to a device.
void TestPagesE2e::designToolBuildsEachOfferedModel()
{
    QVERIFY(sim.clearLog());
    QStringList offered;
    {
        ModalAnswerer peek;
        peek.inspect = [&offered](QWidget *dialog) {
            if (auto combo = dialog->findChild<QComboBox *>(QStringLiteral("comboBox_deviceSelector")))
                for (int i = 0; i < combo->count(); ++i)
                    offered << combo->itemText(i);
            return false;  // rejected: nothing built
        };
        w->gotoDesignTool();
    }
    QVERIFY(!offered.isEmpty());
    QVERIFY(!w->devicePage);

    for (const QString &model : offered) {
        const DevicePageClass *pageClass = chipPageClassFor(model);
        QVERIFY2(pageClass, qPrintable(model));
        {
            ModalAnswerer selector;
            selector.inspect = [&model](QWidget *dialog) { return pressSelectorOkOn(dialog, model); };
            w->gotoDesignTool();
            QCOMPARE(selector.titles.first(), QString("Device Selector"));
            QVERIFY2(selector.texts.size() == 1, qPrintable(model + ": " + selector.texts.join(" | ")));
        }
        QVERIFY2(w->devicePage, qPrintable(model));
        QCOMPARE(w->devicePage->objectName(), QString(pageClass->className));
        QCOMPARE(w->windowTitle(), model + " Design Tool");
        QCOMPARE(w->actionCoefficients->isEnabled(), !model.startsWith(QLatin1String("QP74")));
        QWidget *designPage = w->devicePage->findChild<QWidget *>(QStringLiteral("designPage"));
        QVERIFY(designPage);
        QCOMPARE(w->devicePage->currentWidget(), designPage);
        QApplication::processEvents();
        const QStringList bad = nonFiniteTexts(designPage);
        QVERIFY2(bad.isEmpty(), qPrintable(model + ": " + bad.join(", ")));
        // The calculators ran: some result on the page carries a number.
        int numbers = 0;
        for (QLabel *l : designPage->findChildren<QLabel *>())
            numbers += l->text().contains(QRegularExpression("[0-9]")) ? 1 : 0;
        for (QLineEdit *e : designPage->findChildren<QLineEdit *>())
            numbers += e->text().contains(QRegularExpression("[0-9]")) ? 1 : 0;
        QVERIFY2(numbers > 0, qPrintable(model));
        // Every input at its lowest and highest: the results stay numbers (a warning box the
        // page raises about the value is answered).
        ModalAnswerer warnings;
        for (QDoubleSpinBox *input : designPage->findChildren<QDoubleSpinBox *>()) {
            if (!input->isEnabled() || input->isReadOnly())
                continue;
            const double kept = input->value();
            for (double edge : {input->minimum(), input->maximum()}) {
                input->setValue(edge);
                QApplication::processEvents();
                const QStringList badAtEdge = nonFiniteTexts(designPage);
                QVERIFY2(badAtEdge.isEmpty(), qPrintable(model + " " + input->objectName() + "="
                                                         + QString::number(edge) + ": " + badAtEdge.join(", ")));
            }
            input->setValue(kept);
        }
        QCOMPARE(openSlots(), 1);  // the design tool's own slot, on no bus
    }
    // Other programs on this machine may scan the simulator meanwhile; they only read.
    QCOMPARE(writesIn(sim.transactions()), QStringList());
}

// Through the chip-page table the program runs with, each model the selector offers builds
// its own page class, and that page is set up for the design tool exactly once, whether its
// constructor does it or the window does.
void TestPagesE2e::designToolSetsUpEachOfferedPageOnce()
{
    const struct
    {
        const char *model;
        const char *pageClass;
    } expected[] = {
        {"QP7410", "QP7410StackedWidget"}, {"QP7140", "QP7140StackedWidget"},
        {"QP7140I", "QP7140IStackedWidget"}, {"QP7310", "QP7310StackedWidget"},
        {"QP7320", "QP7320StackedWidget"}, {"QP7250", "QP7250StackedWidget"},
        {"QP7240", "QP7240StackedWidget"},
    };
    struct LookupBack
    {
        ~LookupBack() { MainWindow::setDevicePageLookup(&chipPageClassFor); }
    } lookupBack;
    MainWindow::setDevicePageLookup(&setUpCount::lookup);

    QStringList offered;
    {
        ModalAnswerer peek;
        peek.inspect = [&offered](QWidget *dialog) {
            if (auto combo = dialog->findChild<QComboBox *>(QStringLiteral("comboBox_deviceSelector")))
                for (int i = 0; i < combo->count(); ++i)
                    offered << combo->itemText(i);
            return false;
        };
        w->gotoDesignTool();
    }
    QStringList tableModels;
    for (const auto &row : expected)
        tableModels << row.model;
    QCOMPARE(offered, tableModels);

    for (const auto &row : expected) {
        const QString model = row.model;
        setUpCount::windowRuns = 0;
        setUpCount::constructorRuns = 0;
        {
            ModalAnswerer selector;
            selector.inspect = [&model](QWidget *dialog) { return pressSelectorOkOn(dialog, model); };
            w->gotoDesignTool();
        }
        QVERIFY2(w->devicePage, row.model);
        QCOMPARE(QString(w->devicePage->metaObject()->className()), QString(row.pageClass));
        QCOMPARE(w->devicePage->objectName(), QString(row.pageClass));
        QVERIFY2(setUpCount::designToolSetUp(w->devicePage), row.model);
        QVERIFY2(setUpCount::windowRuns + setUpCount::constructorRuns == 1,
                 qPrintable(model + QString(": set up by its constructor %1 time(s), by the window %2 time(s)")
                                        .arg(setUpCount::constructorRuns)
                                        .arg(setUpCount::windowRuns)));
    }
}

void TestPagesE2e::typedLimitReachesTheChipOnce_data()
{
    QTest::addColumn<QString>("address");
    QTest::addColumn<QString>("box");
    QTest::addColumn<int>("command");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("byEnter");  // else by leaving the field
    // Over-voltage first, so that the under-voltage value typed next stays below it and no
    // order rule moves (and writes) a partner limit.
    for (const char *address : {"40", "46"}) {
        const QString gen = QString(address) == "40" ? "QP7140" : "QP7410";
        QTest::newRow(qPrintable(gen + " over-voltage, Enter"))
            << address << "groupBox_inputOverVoltageWarning" << 0x57 << "15.5" << true;
        QTest::newRow(qPrintable(gen + " under-voltage, leaving the field"))
            << address << "groupBox_inputUnderVoltageWarning" << 0x58 << "3.5" << false;
    }
}

// A limit typed key by key into the configuration dock reaches the chip once, when the user
// commits it, as the code nearest the whole number; the half-typed "1" or "3" never does.
void TestPagesE2e::typedLimitReachesTheChipOnce()
{
    QFETCH(QString, address);
    QFETCH(QString, box);
    QFETCH(int, command);
    QFETCH(QString, typed);
    QFETCH(bool, byEnter);
    const int chip = address.toInt(nullptr, 16);
    // Under-voltage fault limits far down, so that no order rule has a partner to move.
    if (chip == 0x46)
        QVERIFY(sim.ok("SET 0x46 0x59 0"));

    ModalAnswerer boxes;
    click(deviceRow(address));
    QVERIFY(w->devicePage);
    click(placedCommand("Configuration"));
    QGroupBox *limit = dockLimitBox(w, box);
    QVERIFY(limit);
    auto value = limit->findChild<QDoubleSpinBox *>(QStringLiteral("doubleSpinBox"), Qt::FindDirectChildrenOnly);
    auto hex = limit->findChild<QSpinBox *>(QStringLiteral("hexSpinBox"), Qt::FindDirectChildrenOnly);
    auto slider = limit->findChild<QSlider *>(QStringLiteral("horizontalSlider"), Qt::FindDirectChildrenOnly);
    QVERIFY(value && hex && slider);
    // Every box a user types a setting into, on the dock and on the register page, takes it
    // whole.
    QWidget *registerPage = w->devicePage->findChild<QWidget *>(QStringLiteral("registerPage"));
    QVERIFY(registerPage);
    QList<QAbstractSpinBox *> typed_into = registerPage->findChildren<QAbstractSpinBox *>();
    for (QDockWidget *dock : w->findChildren<QDockWidget *>(QStringLiteral("dockWidgetDeviceConfigPage")))
        typed_into += dock->findChildren<QAbstractSpinBox *>();
    for (QAbstractSpinBox *field : typed_into)
        if (!field->isReadOnly())
            QVERIFY2(!field->keyboardTracking(), qPrintable(field->objectName() + " in " +
                                                            field->parentWidget()->objectName()));
    QApplication::processEvents();
    QVERIFY(sim.clearLog());

    // The user brings the box into view (its tab of the dock) and clicks into it.
    for (QWidget *p = value; p && p->parentWidget(); p = p->parentWidget())
        if (auto *tabs = qobject_cast<QTabWidget *>(p->parentWidget()->parentWidget()))
            if (tabs->indexOf(p) >= 0)
                tabs->setCurrentWidget(p);
    QApplication::processEvents();
    QVERIFY(value->isVisible());
    value->setFocus(Qt::MouseFocusReason);
    value->selectAll();
    for (const QChar key : typed) {
        QTest::keyClicks(value, QString(key));
        QApplication::processEvents();
        QCOMPARE(writesIn(sim.transactionsTo(uint8_t(chip))), QStringList());
    }
    if (byEnter) {
        QTest::keyClick(value, Qt::Key_Return);
    } else {
        QTest::keyClick(value, Qt::Key_Tab);
        QVERIFY(!value->hasFocus());
    }
    QApplication::processEvents();

    const char *quantity = "vin";
    const int expected = simCode(sim, chip, quantity, typed.toDouble());
    QVERIFY(expected > 0);
    const QString word = QString::asprintf("0x%02X: %02X %02X %02X", chip, command, expected & 0xFF, expected >> 8);
    QCOMPARE(writesIn(sim.transactionsTo(uint8_t(chip))), QStringList{word});
    QCOMPARE(hex->value(), expected);
    QCOMPARE(slider->value(), expected);
    // The field shows the value of the code written (the page's weight of a code is fitted
    // from its coefficients, so it may differ from the chip's in the last decimals).
    const double shown = simReal(sim, chip, quantity, expected);
    QVERIFY2(qAbs(value->value() - shown) < 0.5 * value->singleStep(),
             qPrintable(value->text() + " vs " + QString::number(shown, 'f', 6)));
    QCOMPARE(value->text(), value->textFromValue(value->value()));
    QVERIFY2(boxes.texts.isEmpty(), qPrintable(boxes.texts.join(" | ")));
}

// A state file the page saved, opened again at once, gives every value back as it was saved:
// none of them is told as beyond its range, in a box or in the event log, for a placed chip of
// each model and for each model of the design tool.
void TestPagesE2e::ownStateFileOpensUnclamped_data()
{
    QTest::addColumn<QString>("model");
    QTest::addColumn<bool>("placed");
    const char *const models[] = {"QP7140", "QP7140I", "QP7240", "QP7250", "QP7310", "QP7320", "QP7410", "QP7420"};
    for (const char *model : models)
        QTest::newRow(qPrintable(QStringLiteral("%1 placed").arg(model))) << QString(model) << true;
    for (const char *model : models)
        if (QString(model) != "QP7420")  // not offered by the design tool
            QTest::newRow(qPrintable(QStringLiteral("%1 design tool").arg(model))) << QString(model) << false;
}

void TestPagesE2e::ownStateFileOpensUnclamped()
{
    QFETCH(QString, model);
    QFETCH(bool, placed);
    {
        ModalAnswerer boxes;
        if (placed) {
            click(deviceRow(QString::number(boardAddress(model), 16)));
        } else {
            boxes.inspect = [&model](QWidget *dialog) { return pressSelectorOkOn(dialog, model); };
            w->gotoDesignTool();
        }
    }
    QVERIFY(w->devicePage);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("own.xml"));
    QVERIFY(saveState(path));

    const QStringList boxes = openState(path);
    const QString log = w->textBrowser_log->toPlainText();
    QVERIFY2(!log.contains(QStringLiteral("is beyond its range")), qPrintable(log));
    QVERIFY2(boxes.filter(QStringLiteral("beyond")).isEmpty(), qPrintable(boxes.join(" | ")));
    QVERIFY2(!log.contains(QStringLiteral("not loaded")), qPrintable(log));
}

namespace {

// The registers a state file brings back as codes: the limits it holds (the chip answers
// "no such command" alike for those it lacks, before and after).
const QList<int> firstGenFileLimits = {0x57, 0x58, 0x43, 0xD3, 0x5D, 0x51, 0x4F, 0xD4, 0xE3, 0xE4};
const QList<int> secondGenFileLimits = {0x5E, 0x5F, 0x57, 0x58, 0x43, 0x5D, 0x51, 0x4F, 0xD4};

int registerCode(hvnsim::SimLauncher &sim, int chip, int command)
{
    const std::string reply = sim.command(QStringLiteral("GET 0x%1 0x%2").arg(chip, 0, 16).arg(command, 0, 16).toStdString());
    return reply.compare(0, 3, "OK ") == 0 ? int(std::strtol(reply.c_str() + 3, nullptr, 0)) : -1;
}

} // namespace

// A state file saved on one setting that gives the current, power or auxiliary-voltage limits
// their scale, opened after the user changed that setting: the chip ends with the limit codes
// the file saved (within a code of the conversion), and no value that fits its range under the
// file's own setting is told as clamped.
void TestPagesE2e::stateFileBringsBackItsCodes_data()
{
    QTest::addColumn<QString>("model");
    QTest::addColumn<bool>("onDock");     // else on the design page
    QTest::addColumn<QString>("setting");
    QTest::addColumn<double>("saved");    // the setting's index or value when the file is saved; NaN: as placed
    QTest::addColumn<double>("changed");  // and when it is opened
    // What the chip holds when the page is placed: register=code (hexadecimal), or
    // register=current (amperes, the chip's code for it, with an A after the number).
    QTest::addColumn<QString>("held");
    const double asPlaced = qQNaN();
    const char *dock = "comboBox_currentLimitThreshold_deviceConfig";
    const char *range = "comboBox_currentLimitRange_RegD9hDeviceSetup";
    QTest::newRow("QP7140 Pin Cfg. 25 to 46") << "QP7140" << true << dock << asPlaced << 1.0 << "d3=800";
    QTest::newRow("QP7140I Pin Cfg. 25 to 46") << "QP7140I" << true << dock << asPlaced << 1.0 << "5d=800";
    QTest::newRow("QP7140 Pin Cfg. 25 to 46 on the design page")
        << "QP7140" << false << "comboBox_currentLimitThreshold" << asPlaced << 1.0 << "d3=800,d4=fff";
    QTest::newRow("QP7240 50 to 26") << "QP7240" << true << dock << 0.0 << 1.0 << "d3=800";
    QTest::newRow("QP7250 50 to 26") << "QP7250" << true << dock << 0.0 << 1.0 << "d3=800";
    QTest::newRow("QP7310 30 mV to 60 mV") << "QP7310" << true << dock << asPlaced << 1.0 << "d3=800,d4=fff";
    QTest::newRow("QP7320 27 mV to 54.4 mV") << "QP7320" << true << dock << asPlaced << 1.0 << "d3=800,d4=fff";
    QTest::newRow("QP7140 sense resistor") << "QP7140" << false << "doubleSpinBox_actualRs" << asPlaced << 1.0
                                           << "d3=800";
    QTest::newRow("QP7310 auxiliary divider") << "QP7310" << false << "doubleSpinBox_maxAuxVoltage" << asPlaced
                                              << 8.0 << "e3=800,e4=100";
    // The over-current warning above the lower range's top (12.8 mV across 1 mOhm), the fault
    // limit above it.
    QTest::newRow("QP7410 25.6 mV to 12.8 mV") << "QP7410" << true << range << asPlaced << 1.0 << "5d=14A,5b=18A";
    QTest::newRow("QP7420 25.6 mV to 12.8 mV on the design page")
        << "QP7420" << false << "comboBox_currentLimitRange" << asPlaced << 1.0 << "5d=14A,5b=18A";
    QTest::newRow("QP7410 sense resistor") << "QP7410" << false << "doubleSpinBox_actualRs" << asPlaced << 0.5
                                           << "5d=14A,5b=18A";
}

void TestPagesE2e::stateFileBringsBackItsCodes()
{
    QFETCH(QString, model);
    QFETCH(bool, onDock);
    QFETCH(QString, setting);
    QFETCH(double, saved);
    QFETCH(double, changed);
    QFETCH(QString, held);
    const int chip = boardAddress(model);
    const bool second = model.startsWith("QP74");
    for (const QString &entry : held.split(',')) {
        const QStringList parts = entry.split('=');
        QVERIFY(parts.size() == 2);
        const int code = parts[1].endsWith('A') ? simCode(sim, chip, "iin", parts[1].chopped(1).toDouble())
                                                : parts[1].toInt(nullptr, 16);
        QVERIFY(code > 0);
        QVERIFY(sim.ok(QStringLiteral("SET 0x%1 0x%2 %3").arg(chip, 0, 16).arg(parts[0]).arg(code).toStdString()));
    }
    {
        ModalAnswerer boxes;
        click(deviceRow(QString::number(chip, 16)));
    }
    QVERIFY(w->devicePage);
    QWidget *root = w->devicePage;
    if (onDock) {
        if (auto *first = qobject_cast<hvn_1st_gen_common *>(w->devicePage))
            root = first->deviceConfigDock;
        else if (auto *secondPage = qobject_cast<hvn_2nd_gen_common *>(w->devicePage))
            root = secondPage->deviceConfigDock;
    }
    auto *combo = root->findChild<QComboBox *>(setting);
    auto *value = root->findChild<QDoubleSpinBox *>(setting);
    QVERIFY2(combo || value, qPrintable(setting));
    const auto set = [&](double to) {
        ModalAnswerer boxes;
        if (combo)
            combo->setCurrentIndex(int(to));
        else
            value->setValue(to);
        for (int i = 0; i < 3; ++i)
            QApplication::processEvents();
    };
    if (!qIsNaN(saved))
        set(saved);
    const double savedSetting = combo ? combo->currentIndex() : value->value();
    const QList<int> limits = second ? secondGenFileLimits : firstGenFileLimits;
    QMap<int, int> savedCodes;
    for (int command : limits)
        savedCodes[command] = registerCode(sim, chip, command);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("saved.xml"));
    QVERIFY(saveState(path));
    set(changed);
    QVERIFY2((combo ? combo->currentIndex() : value->value()) != savedSetting, "the setting did not change");

    const QStringList boxes = openState(path);
    const QString log = w->textBrowser_log->toPlainText();

    QCOMPARE(combo ? combo->currentIndex() : value->value(), savedSetting);
    QStringList wrong;
    for (int command : limits) {
        const int code = registerCode(sim, chip, command);
        if (std::abs(code - savedCodes[command]) > 1)
            wrong << QStringLiteral("%1: saved %2, now %3").arg(command, 2, 16).arg(savedCodes[command], 0, 16).arg(code, 0, 16);
    }
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join('\n') + '\n' + log));
    QVERIFY2(!log.contains(QStringLiteral("is beyond its range")), qPrintable(log));
    QVERIFY2(boxes.filter(QStringLiteral("beyond")).isEmpty(), qPrintable(boxes.join(" | ")));
}

QTEST_MAIN(TestPagesE2e)
#include "tst_pages_e2e.moc"
