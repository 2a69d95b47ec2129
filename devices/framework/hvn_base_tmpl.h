// What every device page of both generations keeps about its device, its timers, its plots
// and its state file, and the behaviour both generations share. UI is the page form (set up
// on the page itself by the chip page constructor, so every form member is a page member),
// DOCK the configuration dock class.
//
// The bodies live in the hvn_base_tmpl_*.h headers beside this one; each generation
// includes them in one source file and instantiates the template there explicitly
// (hvn_base_tmpl_grp1.cpp for the first generation). Everything else includes only this
// header.
#pragma once

#include "BaseDeviceStackedWidget.h"
#include "TelemetryCheck.h"
#include "adapterPass.h"
#include "alertHold.h"
#include "chipHolds.h"
#include "heldControls.h"
#include "recordedScale.h"
#include "pageWrite.h"
#include "readFailures.h"
#include "readOutPacing.h"
#include "readRateWatch.h"
#include "telemetryReads.h"

#include "DetectedDevice.h"
#include "Dialog_plotting.h"
#include "StateFileReader.h"

#include <PMBusLib.h>

#include <QDialog>
#include <QMap>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QTimer>
#include <QVector>
#include <QtGlobal>

#include <optional>

class EinEoutDataView;
class EnergyMeter;
class MainWindow;
class QBoxLayout;
class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QLabel;
class QSlider;
class QWidget;
class hvn_telemetry_plots;

template <class UI, class DOCK>
class hvn_base_tmpl : public BaseDeviceStackedWidget, public UI
{
public:
    hvn_base_tmpl(DetectedDevice *device, MainWindow *mainWindow, QWidget *parent);
    ~hvn_base_tmpl() override;

    hvn_base_tmpl(const hvn_base_tmpl &) = delete;
    hvn_base_tmpl &operator=(const hvn_base_tmpl &) = delete;

    // ---- virtual operations after the eight of BaseDeviceStackedWidget -----------------
    // Packs the fault-mask combo boxes into the device's mask registers and writes them.
    virtual void set_masking_ToBoard() = 0;
    // One plot-timer tick.
    virtual void plotData() = 0;
    // The chip's design-tool set-up (picture, combo items, design constants, vinMin,
    // vinMax, vinNominal, register-page timer interval, first calculation).
    virtual void initDesignTool(const QString &name) = 0;
    // Raw energy-meter average to watts.
    virtual double einRawToReal(double raw) = 0;
    // Whether the page knows the scale the chip counts its input energy in: that of its power
    // (chipHolds), and on a chip that divides its accumulator by a setting of its own, that
    // setting. The energy tick takes no reading without it.
    virtual bool energyScaleKnown() const { return chipHolds.scaleKnown(); }
    // Reads one register that gives the chip's current and power their scale (nothing written),
    // as the record keeps it (ChipHolds::holds). False when the read did not come through.
    virtual bool readScaleRegister(uint8_t command, uint32_t *value) = 0;
    // Reads the registers that give the chip's current and power their scale (those alone,
    // nothing written; ChipHolds::scaleCommands): whether the chip holds them as the page's
    // record says. One the record does not know is never held as it says. *read is false when a
    // read did not come through; the answer is then true, as nothing says otherwise.
    bool readScaleMatchesRecord(bool *read);

    // ---- the base's operations the template implements --------------------------------
    void showDesignToolPage() override;        // page views
    void showDeviceInfoBox() override;         // page views
    void showDeviceConfigDock() override;
    void showTelemetryPage() override;         // page views; the generation base forwards here
    void updateSOAplot(SOAprofile *profile) override;  // SOA power plot

    // ---- shared operations ------------------------------------------------------------
    // Whether the page stands for a placed chip, not the design tool alone on an adapter without
    // a bus: the main window's device-placed flag, set before a placed page is built and cleared
    // once it is gone. Every part of the page asks it here.
    bool hasChip() const;
    // Rebuilds the telemetry plots for the checked plot boxes (at most two), runs one plot
    // tick and, when restart is true, starts the plot timer again.
    void pltMonitor(bool restart);
    // Default selection at set-up: IIN and PIN.
    void selectDefaultTelemetry();
    // Starts reading, or refuses with a warning when the page has no placed device.
    void startReadBoard();
    void pauseReadBoard();
    // Applies the intervals, reports them and starts both telemetry timers.
    void applyTimerSettings();
    void saveStateToFile();
    void saveAsStateToFile();
    // Writes the state file at path (".xml" added when it lacks it) and makes it the page's
    // file; a failure is reported to the user and leaves the page's file as it was.
    bool writeStateFile(QString path);
    // Before a state file is applied: an adapter marked lost is tried again first, as Run
    // does. One that still does not answer gets nothing of the file: the event log and a box
    // say so, and false is returned.
    bool adapterTakesStateFile(const QString &fileName);
    // After a state file was read: a refused file, or one whose writes the adapter stopped
    // carrying, is reported (event log and box) and false returned; a whole one becomes the
    // page's file.
    bool takeStateFile(const StateFileReader &reader, const QString &fileName);
    void refuseStateFile(const QString &text);
    // Names, in a box, the file's values that were clamped to their widget's range.
    void reportClampedStateValues(const StateFileReader &reader, const QString &fileName);
    // The double spin boxes a state file sets: every mapped one but the read-outs (the limit
    // boxes' minimum and maximum), which the page derives from the settings the file brings
    // back. The file keeps them for its reader.
    QMap<QString, QDoubleSpinBox *> stateFileInputs() const;
    // Main-window actions to the page's slots.
    void connectMenuActions();
    // Energy timer to the energy tick; keeps the input-energy widgets in step.
    void connectEinEoutSignals();
    // After the chip answered nothing for a while (its adapter was lost, or it refused its
    // address in transfers enough in a row): reads its settings again, without writing, through
    // the chip page's adapterLink.answersAgain, and says what they give of the scale of its
    // current and power against the one the page last knew (a setting it could not read
    // meanwhile being the one it held before, ChipHolds::lastKnownScale).
    recordedScale::ScaleAgain readSettingsAgain();
    // The chip may hold other settings than the page shows: it restarted (it reports a
    // configuration preset, or its input-energy sample count went back) or reading starts after
    // the page was idle. They are read again (nothing written); when the scale they give differs
    // from the one the page held, what the chip recorded before is unknown and the event log
    // says, once, that the chip holds another setting than the page showed, and why it read it.
    // energyAfresh: the input-energy average has just started afresh with a reading the chip
    // counted after its restart, under the setting it holds.
    void readAndFollowChipSetting(recordedScale::WhyRead why, bool energyAfresh = false);
    // Before reading starts, or the register page reads the chip's telemetry or status: the chip
    // may have restarted, or been set by another tool, since the page last read it. The registers
    // of the scale are read first, in a pass of the action, and the page follows the chip when it
    // holds others (readAndFollowChipSetting). A read that does not come through (an adapter or a chip
    // that does not answer) leaves them to the chip's answer again.
    void readScaleFirst(recordedScale::WhyRead why);
    // readScaleFirst for the register page's telemetry reads (status: its status reads), when they
    // decode a current or a power.
    void readScaleBeforeRegisterReads(bool status);
    // readScaleFirst for a write whose code depends on the scale of the chip's current and power
    // (a current or power limit), once in an action of the user: the code is computed with the
    // setting the chip holds now. A refusal of the write puts back the limit alone (its writes
    // run in the limit's own scope, pageWrite::Writer::InOrder), never the setting read here.
    void readScaleBeforeScaledWrite();
    // Before a state file is saved at path: every setting the file keeps is read from the chip
    // again (readStateSettingsOfChip, nothing written), in a pass of its own, so that the file
    // records what the chip holds, not what the page last saw. False, told in the event log and a
    // box, when the adapter does not answer or a read did not come through: nothing is saved.
    bool readStateBeforeSave(const QString &path);
    // The settings a state file keeps, read from the chip into the page without writing (why: for
    // the event log's words on a scale that differs): those the chip reads again when it answers
    // again (adapterLink.answersAgain, through readAndFollowChipSetting) and the rest
    // (readStateSettingsBesides). Before a state file is applied: the file is judged against
    // what the chip holds now, not what the widgets last showed (a chip that restarted while the
    // page was idle holds its defaults), so that each value the chip does not hold is written,
    // and one it holds is not. Before one is saved (readStateBeforeSave): the file records what
    // the chip holds now.
    void readStateSettingsOfChip(recordedScale::WhyRead why);
    // Set while readStateSettingsOfChip runs: a page whose reads for a state file differ from
    // those after a restart (it leaves out a register the file does not keep) asks it.
    bool readingStateSettings = false;
    // The state file's settings that reading the chip's settings again leaves out (the limits a
    // read tick keeps in step, a sample count).
    virtual void readStateSettingsBesides() {}
    // The registers a state file sets through several of its elements (the fields of a mask or
    // of DEVICE_SETUP, a field given through a design-page twin), each with its composer: an Open
    // composes each once from all of the file's fields and writes it once, those that scale
    // others first (StateFileReader::Composed), before the file's other values. Asked as the
    // file is opened, once the chip's settings were read: which register holds a field may follow
    // what the chip holds.
    virtual QList<StateFileReader::Composed> composedStateFileRegisters() { return {}; }
    // A register a state file sets through several of the page's choices (the bits of a mask),
    // composed by compose from those of them the file can name.
    template <class Combos>
    StateFileReader::Composed composedOfChoices(const Combos &combos, std::function<void()> compose) const
    {
        StateFileReader::Composed composed;
        for (auto *combo : combos) {
            const QString name = comboBoxMap.key(combo);
            if (!name.isEmpty())
                composed.fields << qMakePair(name, static_cast<QWidget *>(combo));
        }
        composed.compose = std::move(compose);
        return composed;
    }
    // The order a state file's values of registers kept in order with others (limits, and their
    // twins on the design page) reach the chip in: those the file raises first, the highest
    // first, then those it lowers, the lowest first. Whatever pairs the order rules keep (an
    // under- and an over-voltage warning, a warning and its fault, both of one quantity), the
    // chip never holds one crossed with the other on the way, and no rule moves a limit the file
    // sets anyway. elements: the file's (name, text); inputs: the double spin boxes it sets.
    QStringList stateFileLimitOrder(const QList<QPair<QString, QString>> &elements,
                                    const QMap<QString, QDoubleSpinBox *> &inputs) const;
    // Whether a state file's value of a limit box may go to the chip now, at its turn in the Open:
    // not while a setting its value is converted through is not known, or was refused in this
    // Open (the file's value counts in a scale the chip does not hold), nor while a partner it is
    // kept in order with is not known, or holds a value the file's would pass (a partner the chip
    // refused to move). A limit held back is named once as not written, with the reason, and
    // keeps what the chip holds.
    bool admitsStateValue(const QString &fileName, QDoubleSpinBox *box, const QString &text,
                          const pageWrite::Writer::Account &account, QSet<uint8_t> *heldBack);
    // Why the file's value to of a register is held back (empty: it is not).
    QString stateValueHeldBack(uint8_t command, double to, const pageWrite::Writer::Account &account) const;
    // The real value of a limit the chip holds, as the record has it (none: the page has no value
    // of it, or the register is no limit of the page's).
    virtual std::optional<double> heldLimitValue(uint8_t command) const
    {
        Q_UNUSED(command);
        return std::nullopt;
    }
    // The real value the limit's register would hold once the file's value to is written: the
    // code it is written as, converted back as heldLimitValue converts what the chip holds.
    virtual double limitValueAsWritten(uint8_t command, double to) const
    {
        Q_UNUSED(command);
        return to;
    }
    // File > Open with a device placed or not: the file is applied once the chip's settings
    // are read (readStateSettingsOfChip), as one pass on the adapter; senseResistorLast applies
    // the file's sense resistor once more at the end (the first generation's design slots compute
    // one of their own on the way). The event log tells the Open: the file, and which registers
    // the chip took and which it refused or were not written.
    void openStateFile(const QString &fileName, bool senseResistorLast);
    // The event log's account of an Open's writes. withoutValue: the registers the page has no
    // value of (stateFileLeftUnread), named as not written where the account does not name them.
    void tellStateFileWrites(const QString &fileName, const pageWrite::Writer::Account &account, bool unread,
                             const QStringList &withoutValue = QStringList());
    // After a state file was applied: the registers of the file the page has no value of (never
    // read, or converted through a setting it has not read), by name. Their controls show no value
    // again: the file's value does not stay on them, nothing of it having reached the chip.
    virtual QStringList stateFileLeftUnread() { return QStringList(); }
    // The one step a tick takes once a query says the chip may hold other settings than the
    // page's record: back, it came back within the tick's pass (adapterPass::Pass::chipReturn,
    // telemetryReads::TickAnswers::chipReturnSinceSettings); restarted, the reason it says it
    // restarted (a configuration preset in a diagnostic word, its input-energy sample count gone
    // back), or none. A chip that came back has its settings read as one that answers again
    // (adapterPass::Link::chipAnswersAgain); one that restarted, read and followed
    // (readAndFollowChipSetting; energyAfresh as there). Nothing is read when neither holds.
    // Returns whether what the tick read before this step stands: not when the chip came back
    // holding settings that scale otherwise than the record said.
    bool readSettingsIfChipChanged(adapterPass::Pass &pass, const adapterPass::ChipReturn &back,
                                   std::optional<recordedScale::WhyRead> restarted, bool energyAfresh = false);
    // The settings step of a read tick (hot-swap, monitor and second generation alike), after
    // the diagnostic word (wordOk: it came through; preset: its bit 7, Configuration Preset) and
    // before the reads whose current and power the chip's settings scale. A chip that the tick's
    // pass found away and that answers by now, or one that says it was preset, is read first
    // (readSettingsIfChipChanged); a scale the page could not read is read again, and a check a
    // CLEAR_FAULTS still owes is made (checkSettingsAfterClear).
    void readTickSettings(adapterPass::Pass &pass, telemetryReads::TickAnswers &answers, bool wordOk,
                          bool preset);
    // CLEAR_FAULTS, the read tick's (after a diagnostic word with bits set) or the user's (the
    // register page's button); status as the library leaves it. The command clears the
    // configuration preset with the faults, so a chip that restarted just before it took it (or
    // any time after the page last read a diagnostic word) says so in no later word or block: a
    // restart the page's own command would hide. Once the chip took it, the check that it still
    // holds the settings the page computes with is owed, and made at once
    // (checkSettingsAfterClear).
    void sendClearFaults(int *status);
    // The check a CLEAR_FAULTS owes: the registers that scale the chip's current and power are
    // read (readScaleMatchesRecord, nothing written); a chip that holds others than the record
    // says has its settings read and followed, told once like any other restart
    // (readAndFollowChipSetting). A check whose read did not come through stays owed, for the
    // next read tick's settings step; any full read of the settings meanwhile settles it.
    void checkSettingsAfterClear();
    // After those reads: a chip that answered again after the settings step has its settings read
    // (readSettingsIfChipChanged). True when the tick's reads stand, false when they were decoded
    // in a scale the chip no longer holds.
    bool readSettingsIfChipCameBack(adapterPass::Pass &pass, const telemetryReads::TickAnswers &answers);
    // A query: whether the tick may show, plot and log the current and power it read (and the
    // peak, and hand the energy meter the power): their reads stand, and the page can tell the
    // scale (recordedScale::tickScaleKnown, which holds the limit boxes again while it cannot).
    bool tickReadsInScale(bool readsStand);
    // After the set-up of a placed page has read the chip's settings: the same chip, placed before
    // in this run and last seen on another setting, recorded under that one. Only the settings
    // both pages read are compared.
    void compareWithLastPlacement();
    // What the page leaves for a page built later in the run for the same chip (its records and
    // the setting it last knew); the generation's tear-down runs it while the setting can still
    // be told.
    void rememberChip();

    // ---- page views -------------------------------------------------------------------
    void showInfoOfDevice();
    void enableEinDataLog();
    void registerPageUpdateIdInformation();

    // ---- fault masking ----------------------------------------------------------------
    bool faultMaskCombosAtDefault();
    void setFaultMaskingEnabled(int on, bool warn);
    void setFaultMaskingToDefault();

    // ---- members, in this order -------------------------------------------------------
    MainWindow *mainWindow;          // not owned
    DetectedDevice *deviceRecord;    // not owned
    QString deviceName;              // model text; refilled from MFR_MODEL when empty
    QString deviceModel;             // model text, never changed after construction
    DOCK *deviceConfigDock;          // created by the generation base (first) or chip page
    EinEoutDataView *einEoutDataView;  // only pages with input energy build one
    PMBusDeviceHandle deviceHandle;
    quint16 slaveAddress;            // 7-bit address
    // State-file widgets by object name (the chip page constructors fill them).
    QMap<QString, QDoubleSpinBox *> doubleSpinBoxMap;
    QMap<QString, QComboBox *> comboBoxMap;
    QMap<QString, QLabel *> labelMap;
    QMap<QString, QCheckBox *> checkBoxMap;
    QMap<QString, QSlider *> sliderMap;
    // The state-file elements that give other values their scale (a current-limit setting, a
    // sense range, a sense resistor, a divider), in the order a state file applies them: before
    // any value that depends on them, whose code would otherwise be made on the scale in force.
    QStringList scaleSettingNames;
    // Default index of each fault-mask combo box.
    QMap<QComboBox *, int> faultMaskDefaults;
    QString stateFilePath;
    // The plotting-speed dialog and its form; the chip page sets the form up on the dialog.
    QDialog plottingDialog;
    Ui_Dialog_plotting plottingForm;
    QTimer readTimer;
    QTimer plotTimer;
    QTimer registerPageTimer;
    int readIntervalMs;
    // Minus the number of samples plotted (-100 by default, 0 after construction).
    int plotDepth;
    int plotIntervalMs;
    QTimer einTimer;
    EnergyMeter *energyMeter;        // not owned by the template
    hvn_telemetry_plots *telemetryPlots;  // child of telemetryPlottingFrame
    QVector<TelemetryCheck> telemetrySelection;
    QBoxLayout *plotLayout;          // created by the chip page constructor
    // The chip's lowest, highest and default input voltage (set by initDesignTool).
    double vinMin;
    double vinMax;
    double vinNominal;
    // The start and the end of each run of failing reads, per read path, for the event log.
    readFailures::PageRuns readRuns;
    // What the event log has heard about the connection to the device's adapter and about the
    // chip behind it; every timer tick, and every action of the user that reaches the chip,
    // runs as one pass on it (adapterPass.h).
    adapterPass::Link adapterLink;
    // The telemetry read-outs and lamps of the page, repainted together.
    readOutPacing::Refresh readOuts;
    // What the chip holds of every register the page reads, the settings that scale its readings
    // among them, and the coefficients in effect: filled by the page's reads of the chip and the
    // writes it took, never by a widget.
    ChipHolds chipHolds;
    // The controls that show the record's registers, each as the record says (heldControls.h).
    HeldControls heldControls{chipHolds};
    // Which of the chip's records (peak input power, black box) were recorded under another
    // setting than the one in force. Whether the page can tell that setting at all is chipHolds'.
    RecordedScale chipRecords;
    // The event log has heard that the page cannot read the setting that scales the chip's current
    // and power (recordedScale::scaleUnread), and not yet that it was read again.
    bool scaleUnreadTold = false;
    // The placed chip as the run's chip memory knows it (adapter and address), for its old
    // records and the setting it was seen on; empty without a chip.
    QString chipMemoryKey;
    // What the run keeps of the chips placed in it (the main window's); gone with the window.
    QPointer<recordedScale::ChipMemory> chipMemory;
    bool chipRemembered = false;
    // What the last read of the settings, once the chip answered again, gave of their scale.
    recordedScale::ScaleAgain chipBackScale = recordedScale::ScaleAgain::Same;
    // What the event log has heard of the alert line the read tick watches.
    AlertHold alertHold;
    // Reading has stopped and the event log has said so; a start clears it.
    bool readingStopTold = false;
    // The present action of the user has read the scale before a write that depends on it.
    bool scaleAskedThisTurn = false;
    // A CLEAR_FAULTS the chip took since the page last knew it holds the settings it computes
    // with (checkSettingsAfterClear).
    bool settingsCheckOwed = false;
    // What the event log hears of the read rate the read timer really reaches, and the read
    // timer's ticks to it.
    ReadRateWatch readRate;
    QMetaObject::Connection readRateTicks;
    // Every write the page makes for its user, and what its controls showed before (pageWrite.h).
    pageWrite::Writer writes;
};
