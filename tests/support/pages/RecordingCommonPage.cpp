/*
 * A page on the first-generation common base whose handlers, instead of doing a page's work,
 * append their name to calls, with the argument in brackets where they use one. A test can thus
 * drive the page's controls and timers and compare the list, in order, with what it expects. The
 * constructor wires the user's controls for every page, and the limits, register page, timers and
 * plots only when the window holds a placed device.
 */
#include "RecordingCommonPage.h"

#include "Dialog_coefficient.h"
#include "MainWindow.h"
#include "WidgetPinDemoPage.h"
#include "firstGenPageSetup.h"

#include <QAction>
#include <QCheckBox>
#include <QFrame>
#include <QGroupBox>
#include <QScrollArea>
#include <QSpinBox>
#include <QVBoxLayout>

RecordingCommonPage::RecordingCommonPage(DetectedDevice *device, MainWindow *mainWindow, QWidget *parent)
    : hvn_1st_gen_common(device, mainWindow, parent, false)
{
    // Creates the form's widgets, so it has to come before the lines below that hide them, collect
    // them or connect them.
    setupUi(this);
    scrollArea->setVisible(false);
    groupBox_telemetryLogging->setVisible(false);

    // From here the window is the dock's parent, so Qt's deletion of the page's children does not
    // reach the dock.
    mainWindow->addDockWidget(Qt::RightDockWidgetArea, deviceConfigDock);

    for (QCheckBox *box : {checkBox_plt_Vout, checkBox_plt_vin, checkBox_plt_iin, checkBox_plt_pin,
                           checkBox_plt_vaux, checkBox_plt_avevout, checkBox_plt_avevin,
                           checkBox_plt_aveiin, checkBox_plt_avevaux, checkBox_plt_avepin,
                           checkBox_plt_temp})
        telemetrySelection.append(TelemetryCheck{box, false});

    firstGenPageSetup::setUpPlottingDialog(this);

    coefficientEditor = new Dialog_coefficient(device, mainWindow);

    connectNavigationSignals();
    connectDockSignals();
    connectDeviceControlSignals();
    connectDesignInputSignals();

    // For the design tool alone construction ends here: no timer is connected, the scroll area
    // stays hidden, and calls gets no initDesignTool entry.
    if (!mainWindow->devicePlaced)
        return;

    connectLimitSignals();
    connectRegisterPageSignals();
    // These lines connect the timers without starting them; once readTimer runs, each time-out
    // adds "runDLL" to calls.
    connect(&readTimer, SIGNAL(timeout()), this, SLOT(runDLL()));
    connect(&plotTimer, SIGNAL(timeout()), this, SLOT(plotData()));
    connect(&registerPageTimer, SIGNAL(timeout()), this, SLOT(registerPageLoop()));
    connect(&widgetPinDemoPage->timer, SIGNAL(timeout()), this, SLOT(updatePinPlots()));

    // A monitor page's set-up at placement shows the home page's read-outs again.
    scrollArea->setVisible(true);
    // Leaves an entry in calls before the test has done anything, so a test of a placed page that
    // compares the whole list must count it or clear it first.
    initDesignTool(deviceModel);

    firstGenPageSetup::buildTelemetryPlots(this);
}

RecordingCommonPage::~RecordingCommonPage()
{
    // The page owns the editor; the pointer is nulled so that nothing later in the destruction
    // finds a dangling one.
    delete coefficientEditor;
    coefficientEditor = nullptr;
}

// Besides recording, this sets the state a placed page starts with: an input range of 2.9 to 17
// around a nominal 12, and a register-page interval of 100 ms.
void RecordingCommonPage::initDesignTool(const QString &name)
{
    calls << QStringLiteral("initDesignTool(%1)").arg(name);
    registerPageTimer.setInterval(100);
    vinMin = 2.9;
    vinMax = 17.0;
    vinNominal = 12.0;
}

void RecordingCommonPage::checkDesignValues() { calls << QStringLiteral("checkDesignValues"); }
void RecordingCommonPage::set_masking_ToBoard() { calls << QStringLiteral("set_masking_ToBoard"); }
void RecordingCommonPage::plotData() { calls << QStringLiteral("plotData"); }
void RecordingCommonPage::registerPageUpdateStatus() { calls << QStringLiteral("registerPageUpdateStatus"); }
void RecordingCommonPage::stopReadBoard() { calls << QStringLiteral("stopReadBoard"); }
void RecordingCommonPage::runDLL() { calls << QStringLiteral("runDLL"); }
void RecordingCommonPage::showDisplayOptions() { calls << QStringLiteral("showDisplayOptions"); }
void RecordingCommonPage::registerPageUpdateTelemetry() { calls << QStringLiteral("registerPageUpdateTelemetry"); }
void RecordingCommonPage::inputVoltageChanged() { calls << QStringLiteral("inputVoltageChanged"); }
void RecordingCommonPage::maxVauxChanged() { calls << QStringLiteral("maxVauxChanged"); }
void RecordingCommonPage::maxLoadCurrentChanged() { calls << QStringLiteral("maxLoadCurrentChanged"); }
void RecordingCommonPage::rsChanged() { calls << QStringLiteral("rsChanged"); }
void RecordingCommonPage::uvloThresholdChanged() { calls << QStringLiteral("uvloThresholdChanged"); }
void RecordingCommonPage::uvlohysteresisChanged() { calls << QStringLiteral("uvlohysteresisChanged"); }
void RecordingCommonPage::ovloThresholdChanged() { calls << QStringLiteral("ovloThresholdChanged"); }
void RecordingCommonPage::ovlohysteresisChanged() { calls << QStringLiteral("ovlohysteresisChanged"); }
void RecordingCommonPage::pgdThresholdChanged() { calls << QStringLiteral("pgdThresholdChanged"); }
void RecordingCommonPage::pgdhysteresisChanged() { calls << QStringLiteral("pgdhysteresisChanged"); }
void RecordingCommonPage::faultRetryDelayChanged() { calls << QStringLiteral("faultRetryDelayChanged"); }

void RecordingCommonPage::faultBehaviorChanged(int index)
{
    calls << QStringLiteral("faultBehaviorChanged(%1)").arg(index);
}

// The number is written in its short form: 12.0 is recorded as "inputPowerChanged(12)", 12.5 as
// "inputPowerChanged(12.5)".
void RecordingCommonPage::inputPowerChanged(double value)
{
    calls << QStringLiteral("inputPowerChanged(%1)").arg(value);
}

// Records the slider's integer position as it comes, not converted to a power.
void RecordingCommonPage::inputPowerSliderChanged(int position)
{
    calls << QStringLiteral("inputPowerSliderChanged(%1)").arg(position);
}

void RecordingCommonPage::currentLimitThresholdChanged_deviceConfig(int index)
{
    calls << QStringLiteral("currentLimitThresholdChanged_deviceConfig(%1)").arg(index);
}
