// Construction and destruction of the QP7410 and QP7420 pages, which are built alike.
#include "QP74xxPageSetup.h"

#include "AdditionalRegistersGrp2.h"
#include "AdditionalVoltageTelemetry.h"
#include "EinEoutDataView.h"
#include "EnergyMeter.h"
#include "MainWindow.h"
#include "graphicsItemGrp2.h"
#include "groupBoxDiagnosticWord.h"
#include "groupBoxStatusCML.h"
#include "groupBoxStatusISenseHystComp.h"
#include "groupBoxStatusInput.h"
#include "groupBoxStatusIout.h"
#include "groupBoxStatusTemperature.h"
#include "groupBoxStatusVout.h"
#include "groupBoxStatusWord.h"
#include "hvn_2nd_gen_common.h"
#include "pmbusTrafficLog.h"
#include "telemetryDataLog.h"

#include <PMBusLib.h>

#include <QAction>
#include <QCheckBox>
#include <QCoreApplication>
#include <QDoubleSpinBox>
#include <QFrame>
#include <QGraphicsPixmapItem>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QGroupBox>
#include <QLabel>
#include <QPixmap>
#include <QScrollArea>
#include <QSpinBox>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

QString pageText(const char *text)
{
    return QCoreApplication::translate("MainWindow_Plenwich", text);
}

// The input-energy log's heading while a second-generation page is placed: it has a scale
// factor column and the power in watts.
const char einLogHeading[] =
    "Relative time (msec), Accum, Accum Rollover, Sample Count, Scale Factor, Avg Power Since Last Reading (W)";

graphicsItemGrp2 *addAddressPinItem(QGraphicsScene *scene, const QPixmap &ground, const QPixmap &v18,
                                    const QPixmap &vdd, qreal x, qreal y)
{
    graphicsItemGrp2 *item = new graphicsItemGrp2(ground, v18, vdd);
    item->setZValue(1);
    item->setPos(x, y);
    scene->addItem(item);
    return item;
}

} // namespace

namespace qp74xxPageSetup {

void buildBeforeDesignTool(hvn_2nd_gen_common *page)
{
    MainWindow *mainWindow = page->mainWindow;

    page->currentLimitRangeLowText = QStringLiteral("12.8");
    page->currentLimitRangeHighText = QStringLiteral("25.6");
    page->cbRatioLowText = QStringLiteral("1.25");
    page->cbRatioLowText2 = QStringLiteral("1.25");
    page->cbRatioHighText = QStringLiteral("1.5");
    page->cbRatioHighText2 = QStringLiteral("1.5");

    page->vaux1Scale = 16.0f;
    page->currentLimitTableLow = {11.5, 12.8, 14.0};
    page->currentLimitTableHigh = {23.0, 25.6, 28.0};
    page->currentLimitOffset = 1.0f;
    page->currentLimitTolerance = 1.6f;
    page->powerLimitTolerance = 30.0f;
    page->vauxReference = 0.82f;

    page->setupUi(page);

    // The chip reports its own coefficients at initialisation; nothing left from an earlier
    // page on this slot may convert in the meantime.
    PMBusClearAllCoefficients(nullptr, page->deviceHandle);
    PMBusClearAllCoeffInfo(nullptr, page->deviceHandle);

    const QString iinOpWarn = QStringLiteral("IIN/\nOP\nWARN");
    page->groupBox_registerPage_diagnosticWord->label_b14->setText(iinOpWarn);
    page->groupBox_registerPage_diagnosticWord_BBread->label_b14->setText(iinOpWarn);

    mainWindow->dockWidget->setVisible(mainWindow->actionDevice_Sidebar->isChecked());
    page->groupBox_telemetryLogging->hide();
    page->temperatureUnit = 'C';

    page->connectSOAtableButton(page->toolButtonSOA);

    page->blockScene = new QGraphicsScene();
    page->graphicsView->setScene(page->blockScene);
    // A stand-in until the design-tool set-up puts the chip's picture there.
    page->chipPictureItem = new QGraphicsPixmapItem();
    page->chipPictureItem->setZValue(0);
    page->blockScene->addItem(page->chipPictureItem);

    const QPixmap ground(QStringLiteral(":/newPrefix/images/GND.png"));
    const QPixmap v18(QStringLiteral(":/newPrefix/images/V1_8.png"));
    const QPixmap vdd(QStringLiteral(":/newPrefix/images/VDD.png"));
    page->blockItemTop = addAddressPinItem(page->blockScene, ground, v18, vdd, 215, 135);
    page->blockItemBottom = addAddressPinItem(page->blockScene, ground, v18, vdd, 215, 183);

    page->soaPlotLayout = new QVBoxLayout(page->widget_soa);
    page->soaPlotLayout->setContentsMargins(0, 0, 0, 0);
    page->addSOAplotToLayout(page->soaPlotLayout);

    connectDesignToolBeforeSetup(page);
    page->connectMenuActions();
}

void buildAfterDesignTool(hvn_2nd_gen_common *page, QWidget *parent)
{
    MainWindow *mainWindow = page->mainWindow;

    connectDesignToolAfterSetup(page);

    if (!page->hasChip()) {
        // The design tool alone: no dock, dialogs, device wiring, timers or state maps.
        page->connectNavigationSignals();
        page->pageReady = true;
        return;
    }

    page->deviceConfigDock = new DockWidgetDeviceConfigGrp2(parent);
    page->deviceConfigDock->hide();
    page->connectNavigationSignals();

    page->einEoutDataView = new EinEoutDataView(pageText("EIN Data"), parent);
    page->einEoutDataView->label_scaleFactor->setVisible(true);
    page->einEoutDataView->doubleSpinBox_scaleFactor->setVisible(true);
    page->additionalVoltages = new AdditionalVoltageTelemetry(pageText("Additional Voltage Telemetry"), parent);

    telemetryDataLog *einLog = mainWindow->dockWidget_einDataLog;
    page->savedEinLogHeading = einLog->heading;
    einLog->heading = QString::fromLatin1(einLogHeading);

    page->additionalRegisters = new AdditionalRegistersGrp2(page);

    // Bits the chip does not implement read as unsupported; bit 8 of STATUS_WORD is the
    // chip's FET failure.
    page->groupBox_registerPage_statusWord->setUnsupportedBits(0x620);
    page->groupBox_registerPage_statusWord->label_b8->setText(QStringLiteral("FET\nFAIL"));
    page->groupBox_registerPage_statusWord->spinBox_b8->setToolTip(
        pageText("A fault related to the\nexternal FET has been detected"));
    page->groupBox_registerPage_statusInput->setUnsupportedBits(0x08);
    page->groupBox_registerPage_statusCML->setUnsupportedBits(0x0C);
    page->additionalRegisters->groupBox_statusVout->setUnsupportedBits(0xDF);
    page->additionalRegisters->groupBox_statusIout->setUnsupportedBits(0x53);
    page->additionalRegisters->groupBox_statusTemperature->setUnsupportedBits(0x3F);
    page->additionalRegisters->groupBox_statusISenseHystComp->setUnsupportedBits(0xF0);

    QToolBar *trafficToolBar = mainWindow->dockWidget_pmbusTrafficLog->toolBar;
    trafficToolBar->addAction(mainWindow->actionApplyConfig);
    trafficToolBar->addAction(mainWindow->actionStop);
    trafficToolBar->addAction(mainWindow->actionPause);
    trafficToolBar->addAction(mainWindow->actionReset_sampling);

    // The read-outs come back once the device is initialised.
    page->scrollArea->hide();
    page->line_out->hide();
    page->label_vout->hide();
    page->checkBox_plt_avevaux->hide();

    page->deviceConfigDock->setVisible(mainWindow->actionDevice_Config_Sidebar->isChecked());
    mainWindow->tabifyDockWidget(mainWindow->dockWidget, page->deviceConfigDock);
    page->label_deviceOff->hide();

    page->enableEinDataLog();

    // Their order decides which two quantities are plotted when more are checked.
    for (QCheckBox *box : {page->checkBox_plt_Vout, page->checkBox_plt_vin, page->checkBox_plt_iin,
                           page->checkBox_plt_pin, page->checkBox_plt_vaux, page->checkBox_plt_avevout,
                           page->checkBox_plt_avevin, page->checkBox_plt_aveiin, page->checkBox_plt_avevaux,
                           page->checkBox_plt_avepin, page->checkBox_plt_temp})
        page->telemetrySelection.append(TelemetryCheck{box, false});

    page->plottingForm.setupUi(&page->plottingDialog);
    page->readIntervalMs = page->plottingForm.spinBox_samplingRate->value();
    page->plotDepth = -page->plottingForm.spinBox_numSamplesPlotted->value();
    page->plotIntervalMs = page->plottingForm.spinBox_plotRate->value();

    connectDeviceSignalsBeforeEnergyMeter(page);

    page->energyMeter = new EnergyMeter(false, page->deviceHandle, 5);
    page->connectEinEoutSignals();

    // The timer starts with the dock's rate as it is now; setting the rate afterwards runs
    // the rate links, which give every rate box and the timer the new value.
    QDoubleSpinBox *einRate = page->deviceConfigDock->doubleSpinBox_einEoutSampleRate;
    page->einTimer.setInterval(static_cast<int>(einRate->value() * 1000.0));
    page->einTimer.start();
    einRate->setValue(2.0);

    connectDeviceSignalsAfterEnergyTimer(page);
    fillStateMaps(page);

    page->initializeDeviceAndGUI();
    page->compareWithLastPlacement();

    delete page->plotLayout;
    page->plotLayout = new QVBoxLayout(page->telemetryPlottingFrame);
    page->plotLayout->setContentsMargins(0, 0, 0, 0);

    page->selectDefaultTelemetry();
    page->pltMonitor(false);

    page->pageReady = true;
    // From here on the controls show what the chip holds: a refused write whose read-back
    // fails too puts them back on it. The read-outs of the block view and the register page
    // are read, never written.
    page->writes.watch({page, page->deviceConfigDock}, {page->homePage, page->registerPage});
    // Controls put back show what the chip held with their signals held: what the page derives
    // from them besides their values follows them explicitly.
    page->writes.followsShown([page](const QList<QWidget *> &) { page->followShownControls(); });
}

void tearDown(hvn_2nd_gen_common *page)
{
    MainWindow *mainWindow = page->mainWindow;
    // Only a placed page has a dock, and only a placed page replaced the log heading.
    DockWidgetDeviceConfigGrp2 *dock = page->deviceConfigDock;
    const bool placedPage = dock != nullptr;
    // While the dock still shows the setting the page last knew the chip to hold.
    page->rememberChip();

    if (dock)
        QObject::disconnect(mainWindow->actionDevice_Config_Sidebar, SIGNAL(triggered(bool)), dock,
                            SLOT(setVisible(bool)));

    // The picture first, so the scene no longer holds it; the scene takes the two address
    // pins with it.
    delete page->chipPictureItem;
    page->chipPictureItem = nullptr;
    delete page->blockScene;
    page->blockScene = nullptr;
    page->blockItemTop = nullptr;
    page->blockItemBottom = nullptr;

    if (dock) {
        mainWindow->removeDockWidget(dock);
        delete dock;
        page->deviceConfigDock = nullptr;
    }

    if (placedPage)
        mainWindow->dockWidget_einDataLog->heading = page->savedEinLogHeading;

    // The two dialogs hang on the splitter, which outlives the page, and nothing else owns
    // the energy meter: without this every placement would leave them behind. The energy
    // timer goes first so that no tick can reach a meter that is gone.
    page->einTimer.stop();
    delete page->einEoutDataView;
    page->einEoutDataView = nullptr;
    delete page->additionalVoltages;
    page->additionalVoltages = nullptr;
    delete page->energyMeter;
    page->energyMeter = nullptr;
}

} // namespace qp74xxPageSetup
