// Bodies of hvn_base_tmpl: construction, plots, reading start and pause, state file,
// configuration dock and menu wiring. Included only where a generation instantiates the
// template. Form members are reached through this-> (the form is a dependent base).
#pragma once

#include "hvn_base_tmpl.h"

#include "MainWindow.h"
#include "hvn_telemetry_plots.h"

#include "groupBoxAvgTelemetry.h"
#include "groupBoxBBTelemetry.h"
#include "groupBoxTelemetry.h"
#include "groupBoxVauxPeakPin.h"

#include "SaveFileDialog.h"
#include "StateFileReader.h"
#include "StateFileWriter.h"

#include <QAction>
#include <QBoxLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QDoubleSpinBox>
#include <QFileDialog>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QScrollArea>
#include <QSlider>
#include <QStringList>

#include <qwt_plot.h>

#include <algorithm>
#include <cmath>
#include <iostream>
#include <optional>

// The pages' own texts are translated in the main window's page context.
static inline QString hvnTmplText(const char *text)
{
    return QCoreApplication::translate("MainWindow_Plenwich", text);
}

// At most two quantities are plotted: the first two checked boxes in the page's order are
// marked. Once two are chosen the other boxes are greyed out, so a third cannot be picked
// without first dropping one of the two. Marks already set stay. Gives the number marked.
static inline int markFirstTwoChecked(QVector<TelemetryCheck> &selection)
{
    for (TelemetryCheck &check : selection)
        if (check.box)
            check.box->setEnabled(true);
    int count = 0;
    for (TelemetryCheck &check : selection) {
        if (!check.box || !check.box->isChecked())
            continue;
        check.selected = true;
        if (++count == 2)
            break;
    }
    if (count == 2) {
        for (TelemetryCheck &check : selection)
            if (check.box && !check.selected)
                check.box->setEnabled(false);
    }
    return count;
}

template <class UI, class DOCK>
hvn_base_tmpl<UI, DOCK>::hvn_base_tmpl(DetectedDevice *device, MainWindow *mainWindow,
                                       QWidget *parent)
    // UI() value-initialises the form, so every form pointer is null until the chip page
    // sets the form up on the page.
    : BaseDeviceStackedWidget(parent),
      UI(),
      mainWindow(mainWindow),
      deviceRecord(device),
      deviceName(device ? device->model : QString()),
      deviceModel(device ? device->model : QString()),
      deviceConfigDock(nullptr),
      einEoutDataView(nullptr),
      deviceHandle(device ? device->PMBusDeviceHandle : -1),
      slaveAddress(device ? device->slaveAddress : 0),
      plottingDialog(nullptr, Qt::WindowFlags()),
      plottingForm(),
      readIntervalMs(0),
      plotDepth(0),
      plotIntervalMs(0),
      energyMeter(nullptr),
      telemetryPlots(nullptr),
      plotLayout(nullptr),
      vinMin(0.0),
      vinMax(0.0),
      vinNominal(0.0)
{
    writes.onAdapter(adapterLink, deviceHandle);
    writes.showsRecord(heldControls);
    // The chip page reads its settings again through answersAgain, which it sets up after this.
    adapterLink.adapterAnswersAgain = [this] {
        // The chip may have powered up again while its adapter could not reach it.
        if (readSettingsAgain() == recordedScale::ScaleAgain::Differs)
            recordedScale::chipTookSetting(this, "The setting the chip holds now that its adapter answers again");
        else if (energyMeter != nullptr)
            energyMeter->markGap();
    };
    adapterLink.chipAnswersAgain = [this](uint32_t refusals) {
        const recordedScale::ScaleAgain scale = readSettingsAgain();
        chipBackScale = scale;
        recordedScale::settingsReadAgain(this, scale);
        recordedScale::tellChipAnswersAgain(refusals, scale, energyMeter != nullptr);
    };
    // A peak or black box held as recorded under another setting stays so when the same chip is
    // placed again in this run.
    if (hasChip() && deviceHandle >= 0) {
        chipMemoryKey = adapterPass::adapterName(deviceHandle) + QStringLiteral("@0x") +
                        QString::number(slaveAddress, 16);
        chipMemory = recordedScale::chipMemory(mainWindow);
        chipRecords = recordedScale::recall(chipMemory, chipMemoryKey);
        chipHolds.knewBefore(recordedScale::recallSetting(chipMemory, chipMemoryKey));
    }
}

// The timers, the plotting dialog, the maps and the strings go with the object; the plots
// die with telemetryPlottingFrame, and the dock, the data view and the energy meter belong
// to the generation base or the chip page.
template <class UI, class DOCK>
hvn_base_tmpl<UI, DOCK>::~hvn_base_tmpl()
{
    if (!chipRemembered)
        recordedScale::remember(chipMemory, chipMemoryKey, chipRecords);
}

template <class UI, class DOCK>
bool hvn_base_tmpl<UI, DOCK>::hasChip() const
{
    return mainWindow && mainWindow->devicePlaced;
}

template <class UI, class DOCK>
void hvn_base_tmpl<UI, DOCK>::rememberChip()
{
    chipRemembered = true;
    recordedScale::remember(chipMemory, chipMemoryKey, chipRecords, chipHolds.lastKnownScale());
}

template <class UI, class DOCK>
void hvn_base_tmpl<UI, DOCK>::compareWithLastPlacement()
{
    // The chip's records stay unknown when they were. What either placement could not read (a
    // setting, a COEFFICIENTS reply cut short) is unknown, not another setting: only what both
    // read is compared, and a setting this one could not read is compared once a read of it comes
    // through (readSettingsAgain).
    const ChipHolds::ScaleKey last = recordedScale::recallSetting(chipMemory, chipMemoryKey);
    if (!ChipHolds::keysDiffer(last, chipHolds.knownScale()))
        return;
    recordedScale::settingDiffers(this, recordedScale::WhyRead::LastPlacement);
}

template <class UI, class DOCK>
recordedScale::ScaleAgain hvn_base_tmpl<UI, DOCK>::readSettingsAgain()
{
    // What the page last knew, a setting it could not read since included: a failed read is no
    // change of the setting, and the one read now is compared with the one it held before.
    const ChipHolds::ScaleKey before = chipHolds.lastKnownScale();
    if (adapterLink.answersAgain)
        adapterLink.answersAgain();
    if (!chipHolds.scaleKnown())
        return recordedScale::ScaleAgain::Unread;
    // What the chip holds was just read: that answers a CLEAR_FAULTS's check as well.
    settingsCheckOwed = false;
    const bool differs = ChipHolds::keysDiffer(before, chipHolds.scaleKey());
    chipHolds.settled();
    return differs ? recordedScale::ScaleAgain::Differs : recordedScale::ScaleAgain::Same;
}

template <class UI, class DOCK>
void hvn_base_tmpl<UI, DOCK>::readAndFollowChipSetting(recordedScale::WhyRead why, bool energyAfresh)
{
    if (readSettingsAgain() == recordedScale::ScaleAgain::Differs)
        recordedScale::settingDiffers(this, why, energyAfresh);
}

template <class UI, class DOCK>
bool hvn_base_tmpl<UI, DOCK>::readScaleMatchesRecord(bool *read)
{
    // Each whole register, in its own steps, against what the chip was last known to hold: the
    // dock shows the rest of it too, and a control the user has moved meanwhile is no setting of
    // the chip's.
    const QList<uint8_t> commands = chipHolds.scaleCommands();
    bool allRead = !commands.isEmpty();
    bool same = true;
    for (uint8_t command : commands) {
        uint32_t value = 0;
        const bool came = readScaleRegister(command, &value);
        allRead = allRead && came;
        same = same && came && chipHolds.same(command, value);
    }
    *read = allRead;
    return !allRead || same;
}

template <class UI, class DOCK>
void hvn_base_tmpl<UI, DOCK>::readScaleFirst(recordedScale::WhyRead why)
{
    // An adapter known silent is asked again by the action's own pass, and its answer again reads
    // the settings.
    if (PMBusAdapterLost(deviceHandle))
        return;
    const adapterPass::Pass pass(adapterLink, deviceHandle);
    bool read = false;
    if (!readScaleMatchesRecord(&read) && read)
        readAndFollowChipSetting(why);
}

template <class UI, class DOCK>
void hvn_base_tmpl<UI, DOCK>::readScaleBeforeRegisterReads(bool status)
{
    // A voltage, a temperature or a status word has no scale the chip's settings give.
    const bool scaled = status ? this->groupBox_registerPage_immediateBlackBox->isChecked()
                               : this->groupBox_registerPage_averagedTelemetry->checkBox_AVG_IIN->isChecked() ||
                                     this->groupBox_registerPage_averagedTelemetry->checkBox_AVG_PIN->isChecked() ||
                                     this->groupBox_registerPage_immediateTelemetry->checkBox_IIN->isChecked() ||
                                     this->groupBox_registerPage_immediateTelemetry->checkBox_PIN->isChecked() ||
                                     this->groupBox_registerPage_immediateTelemetry_2->checkBox_PEAK_PIN->isChecked();
    if (scaled)
        readScaleFirst(recordedScale::WhyRead::RegisterPageReads);
}

template <class UI, class DOCK>
void hvn_base_tmpl<UI, DOCK>::readScaleBeforeScaledWrite()
{
    // A page without a chip has no scale to ask for; one change of the user's may run through
    // several slots that write, which ask once.
    if (!hasChip() || scaleAskedThisTurn)
        return;
    scaleAskedThisTurn = true;
    QTimer::singleShot(0, this, [this] { scaleAskedThisTurn = false; });
    readScaleFirst(recordedScale::WhyRead::ScaledWrite);
}

template <class UI, class DOCK>
bool hvn_base_tmpl<UI, DOCK>::readStateBeforeSave(const QString &path)
{
    // The design tool's page has no chip: its file holds the user's own values.
    if (!hasChip())
        return true;
    // The same read as before a file is opened, so that what a save records is what an Open
    // judges against: every setting the file keeps, the limits among them (a page left idle, or
    // a chip that restarted or was set by another tool meanwhile, holds others than it showed).
    if (!adapterPass::answersNow(adapterLink, deviceHandle)) {
        refuseStateFile(QStringLiteral("State file %1 not saved: the host adapter %2 %3, and a state file"
                                       " records what the chip holds. Save again once the adapter answers.")
                            .arg(path, adapterPass::adapterName(deviceHandle), adapterPass::failure(deviceHandle)));
        return false;
    }
    const readFailures::Watch watch;
    {
        const adapterPass::Pass pass(adapterLink, deviceHandle);
        readStateSettingsOfChip(recordedScale::WhyRead::StateSaved);
    }
    // A value the chip did not answer for is only what a box showed last: written to the file it
    // would pass for the chip's, and an Open would write it back as such.
    if (watch.failed().isEmpty())
        return true;
    refuseStateFile(QStringLiteral("State file %1 not saved: the chip did not answer the reads of %2, and a state file"
                                   " records what the chip holds. Save again once it answers.")
                        .arg(path, watch.failed().join(QStringLiteral(", "))));
    return false;
}

template <class UI, class DOCK>
void hvn_base_tmpl<UI, DOCK>::readStateSettingsOfChip(recordedScale::WhyRead why)
{
    const QScopedValueRollback<bool> forStateFile(readingStateSettings, true);
    readAndFollowChipSetting(why);
    readStateSettingsBesides();
}

template <class UI, class DOCK>
void hvn_base_tmpl<UI, DOCK>::openStateFile(const QString &fileName, bool senseResistorLast)
{
    if (!adapterTakesStateFile(fileName))
        return;
    // The writes the file sets off are one pass on the adapter (a silent one costs the load one
    // time-out), over before any box opens: the read timers go on while a box is up, and each of
    // their ticks must try the adapter again.
    std::optional<adapterPass::Pass> action;
    action.emplace(adapterLink, deviceHandle);
    // The page shows what the chip holds first: applying a value fires the widget's change signals
    // as if the user had entered it, and the slots write what differs from what the widget shows.
    const bool placed = hasChip();
    bool unread = false;
    if (placed) {
        // Whatever the event log told before: what matters is whether these reads came through.
        const readFailures::Watch watch;
        readStateSettingsOfChip(recordedScale::WhyRead::StateOpened);
        unread = !watch.failed().isEmpty();
    }
    const pageWrite::Writer::Account account(writes);
    QList<StateFileReader::Composed> composed;
    if (placed) {
        // What the reads just showed is what the chip holds: the page stands still on it before
        // the file moves anything (writes counted together settle every control as they end,
        // none made here), so that a refused register puts back only the controls the file moved
        // for it.
        { const pageWrite::Writer::Together standStill(writes); }
        composed = composedStateFileRegisters();
    }
    QMap<QString, QDoubleSpinBox *> inputs = stateFileInputs();
    StateFileReader::Order limitsInOrder;
    if (placed)
        limitsInOrder = [this, &inputs](const QList<QPair<QString, QString>> &elements) {
            return stateFileLimitOrder(elements, inputs);
        };
    QSet<uint8_t> heldBack;
    StateFileReader::Admit admit;
    if (placed)
        admit = [this, &fileName, &inputs, &account, &heldBack](const QString &name, const QString &text) {
            return admitsStateValue(fileName, inputs.value(name), text, account, &heldBack);
        };
    StateFileReader reader(fileName, deviceName + QStringLiteral("_GUI"), &inputs, &comboBoxMap, &labelMap,
                           &checkBoxMap, &sliderMap, scaleSettingNames, composed, limitsInOrder, admit);
    // The design slots may have computed a sense resistor of their own on the way: the file's
    // value wins.
    if (senseResistorLast && reader.loaded())
        reader.readFile(QStringLiteral("doubleSpinBox_actualRs"));
    action.reset();
    if (!takeStateFile(reader, fileName))
        return;
    if (placed)
        tellStateFileWrites(fileName, account, unread, stateFileLeftUnread());
    else
        std::cout << ">> State file " << fileName.toLocal8Bit().constData() << " opened." << std::endl;
    reportClampedStateValues(reader, fileName);
}

template <class UI, class DOCK>
bool hvn_base_tmpl<UI, DOCK>::admitsStateValue(const QString &fileName, QDoubleSpinBox *box, const QString &text,
                                               const pageWrite::Writer::Account &account, QSet<uint8_t> *heldBack)
{
    if (!box)
        return true;
    bool ok = false;
    const double to = text.toDouble(&ok);
    // A value that is no number is the reader's to refuse.
    if (!ok || !std::isfinite(to))
        return true;
    for (uint8_t command : heldControls.registers(box)) {
        // A value the box shows already writes nothing: the chip holds the file's value.
        if (chipHolds.shown(command) != ChipHolds::Shown::Unread &&
            box->valueFromText(box->textFromValue(to)) == box->value())
            continue;
        const QString why = stateValueHeldBack(command, to, account);
        if (why.isEmpty())
            continue;
        // Its twin on the design page carries the same value: the register is told once.
        if (!heldBack->contains(command)) {
            heldBack->insert(command);
            const QString name = chipHolds.nameOf(command);
            writes.notWritten(name.toLatin1().constData());
            std::cout << "! State file " << fileName.toLocal8Bit().constData() << ": " << qPrintable(name)
                      << " not written: " << qPrintable(why) << '.' << std::endl;
        }
        return false;
    }
    return true;
}

template <class UI, class DOCK>
QString hvn_base_tmpl<UI, DOCK>::stateValueHeldBack(uint8_t command, double to,
                                                    const pageWrite::Writer::Account &account) const
{
    for (uint8_t setting : chipHolds.conversionOf(command)) {
        const QString name = chipHolds.nameOf(setting);
        if (!chipHolds.known(setting))
            return QStringLiteral("its value counts in the scale %1 gives, which the page could not read").arg(name);
        // The writer names a register of the chip's own by the chip's name too (QP7410_DEVICE_SETUP).
        const bool refused = account.refused().contains(name) ||
                             account.refused().contains(deviceName + QLatin1Char('_') + name);
        if (chipHolds.setting(setting).doubted || refused)
            return QStringLiteral("its value counts in the scale the file's %1 gives, which the chip did not take")
                .arg(name);
    }
    // Judged on the code the chip would hold: two limits the file gives one value pass no one
    // another once both are on the chip, whatever the partner's code was rounded to.
    const double written = limitValueAsWritten(command, to);
    const auto crosses = [&](uint8_t partner, bool partnerAbove) -> QString {
        const QString name = chipHolds.nameOf(partner);
        const std::optional<double> held = heldLimitValue(partner);
        if (!held)
            return QStringLiteral("it is kept %1 %2, whose value the page does not know")
                .arg(partnerAbove ? QStringLiteral("at or below") : QStringLiteral("at or above"), name);
        if (partnerAbove ? written > *held : written < *held)
            return QStringLiteral("it would pass %1, which the chip holds at %2").arg(name, QString::number(*held, 'g', 6));
        return QString();
    };
    for (uint8_t partner : chipHolds.limitsAbove(command))
        if (const QString why = crosses(partner, true); !why.isEmpty())
            return why;
    for (uint8_t partner : chipHolds.limitsBelow(command))
        if (const QString why = crosses(partner, false); !why.isEmpty())
            return why;
    return QString();
}

template <class UI, class DOCK>
QStringList hvn_base_tmpl<UI, DOCK>::stateFileLimitOrder(const QList<QPair<QString, QString>> &elements,
                                                         const QMap<QString, QDoubleSpinBox *> &inputs) const
{
    struct Move
    {
        QString name;
        double to;
        double from;
        QList<uint8_t> registers;
    };
    QList<Move> raised, lowered;
    for (const auto &element : elements) {
        QDoubleSpinBox *box = inputs.value(element.first);
        if (!box || !heldControls.showsRegister(box))
            continue;
        bool ok = false;
        const double to = element.second.toDouble(&ok);
        if (!ok || !std::isfinite(to) || to == box->value())
            continue;
        (to > box->value() ? raised : lowered) << Move{element.first, to, box->value(), heldControls.registers(box)};
    }
    // Whether a's register is kept at or below b's.
    const auto keptBelow = [this](const Move &a, const Move &b) {
        for (uint8_t lower : a.registers)
            for (uint8_t upper : b.registers)
                if (chipHolds.limitsAbove(lower).contains(upper))
                    return true;
        return false;
    };
    // Two limits the file sets to one value (a rule of the page's made them meet when the file was
    // saved) go in the order they stand in now: the one below first when both come down, the one
    // above first when both go up, so that neither passes the other on the way; two that stand at
    // one value now too go as their pair says. Stable: a limit and its design-page twin, which
    // carry the same value, stay in file order.
    std::stable_sort(raised.begin(), raised.end(), [&keptBelow](const Move &a, const Move &b) {
        return a.to != b.to ? a.to > b.to : a.from != b.from ? a.from > b.from : keptBelow(b, a);
    });
    std::stable_sort(lowered.begin(), lowered.end(), [&keptBelow](const Move &a, const Move &b) {
        return a.to != b.to ? a.to < b.to : a.from != b.from ? a.from < b.from : keptBelow(a, b);
    });
    QStringList names;
    for (const Move &move : raised + lowered)
        names << move.name;
    return names;
}

template <class UI, class DOCK>
void hvn_base_tmpl<UI, DOCK>::tellStateFileWrites(const QString &fileName, const pageWrite::Writer::Account &account,
                                                  bool unread, const QStringList &withoutValue)
{
    const QByteArray file = fileName.toLocal8Bit();
    if (account.taken().isEmpty() && account.refused().isEmpty())
        std::cout << ">> State file " << file.constData()
                  << " opened: the chip holds its values already; nothing was written." << std::endl;
    else if (!account.taken().isEmpty())
        std::cout << ">> State file " << file.constData() << " opened: written to the chip: "
                  << qPrintable(account.taken().join(QStringLiteral(", "))) << '.' << std::endl;
    else
        std::cout << ">> State file " << file.constData() << " opened." << std::endl;
    if (!account.refused().isEmpty())
        std::cout << "! State file " << file.constData() << ": not written, the chip holds what it held: "
                  << qPrintable(account.refused().join(QStringLiteral(", "))) << '.' << std::endl;
    QStringList notRead;
    for (const QString &name : withoutValue)
        if (!account.refused().contains(name))
            notRead << name;
    if (!notRead.isEmpty())
        std::cout << "! State file " << file.constData()
                  << ": not written, the page has no value of what the chip holds (never read, or converted through"
                     " a setting it has not read): "
                  << qPrintable(notRead.join(QStringLiteral(", "))) << '.' << std::endl;
    // A setting that could not be read first is judged against what the page last showed of it.
    if (unread)
        std::cout << "! State file " << file.constData()
                  << ": some settings of the chip could not be read first (named above); where the file holds"
                     " what the page showed of them, they were not written." << std::endl;
}

template <class UI, class DOCK>
bool hvn_base_tmpl<UI, DOCK>::readSettingsIfChipChanged(adapterPass::Pass &pass, const adapterPass::ChipReturn &back,
                                                        std::optional<recordedScale::WhyRead> restarted,
                                                        bool energyAfresh)
{
    // Asked before the settings are read: a setting found changed by the read is the restart's own.
    const bool peakAfresh = restarted && chipRecords.restartAfterEveryChange();
    bool stands = true;
    // A chip that had no power need not hold what it held: what was decoded before its settings
    // were read stands only when they scale as the record said.
    if (pass.readSettingsAsChipCameBack(back))
        stands = chipBackScale == recordedScale::ScaleAgain::Same;
    // A chip that restarted answered after it loaded its defaults: what the tick read since was
    // read in the scale they give, which the page follows now.
    else if (restarted)
        readAndFollowChipSetting(*restarted, energyAfresh);
    if (peakAfresh && chipHolds.scaleKnown() && chipRecords.peakRestarted())
        recordedScale::tellPeakRestarted();
    return stands;
}

template <class UI, class DOCK>
void hvn_base_tmpl<UI, DOCK>::readTickSettings(adapterPass::Pass &pass, telemetryReads::TickAnswers &answers,
                                               bool wordOk, bool preset)
{
    // A chip that comes back after the pass's opening probe, within the first reads, has its
    // settings read (as a chip that answers again) before the reads that depend on them. A word
    // that did not arrive says nothing about a preset: taking it for one would read every
    // setting on every tick for as long as the chip does not answer.
    const adapterPass::ChipReturn back = pass.chipReturn();
    const bool restarted = wordOk && preset;
    bool read = back.back || restarted;
    readSettingsIfChipChanged(pass, back,
                              restarted ? std::optional(recordedScale::WhyRead::ConfigurationPreset) : std::nullopt);
    // A setting the chip took from a write while the account of it was "unread" is read too, so
    // that the account and the greyed controls end with a read. What it reads is compared with
    // what the page last knew: the same setting shows the chip's records again.
    if (!read && (!chipHolds.scaleKnown() || scaleUnreadTold) && adapterLink.answersAgain) {
        readAndFollowChipSetting(recordedScale::WhyRead::AfterFailedRead);
        read = true;
    }
    if (!read)
        checkSettingsAfterClear();
    answers.settingsTaken();
}

template <class UI, class DOCK>
void hvn_base_tmpl<UI, DOCK>::sendClearFaults(int *status)
{
    PMBusSendCLEAR_FAULTS(status, deviceHandle);
    // A refused command cleared nothing: a preset the chip latched is still there for the next
    // word to show. One the adapter failed may have been carried out all the same; the settings
    // are read again anyway once the adapter answers again.
    if (*status != 0)
        return;
    chipRecords.presetClear();
    settingsCheckOwed = true;
    checkSettingsAfterClear();
}

template <class UI, class DOCK>
void hvn_base_tmpl<UI, DOCK>::checkSettingsAfterClear()
{
    // The design tool's page has no chip to ask.
    if (!settingsCheckOwed || !hasChip())
        return;
    // Read after the command, not before it: a chip that restarts between a look at its word and
    // the command would slip through any look taken first. A restart after this read latches a
    // preset that the next word shows.
    bool read = false;
    const bool same = readScaleMatchesRecord(&read);
    if (!read)
        return;
    settingsCheckOwed = false;
    if (!same)
        readAndFollowChipSetting(recordedScale::WhyRead::AfterClearFaults);
}

template <class UI, class DOCK>
bool hvn_base_tmpl<UI, DOCK>::readSettingsIfChipCameBack(adapterPass::Pass &pass,
                                                         const telemetryReads::TickAnswers &answers)
{
    // The chip came back after the settings step: the reads since were decoded with the settings
    // the page held, which a chip that had no power need not hold any more.
    adapterPass::ChipReturn returned = pass.chipReturn();
    if (!returned.back)
        returned = answers.chipReturnSinceSettings();
    return readSettingsIfChipChanged(pass, returned, std::nullopt);
}

template <class UI, class DOCK>
bool hvn_base_tmpl<UI, DOCK>::tickReadsInScale(bool readsStand)
{
    return recordedScale::tickScaleKnown(this) && readsStand;
}

template <class UI, class DOCK>
void hvn_base_tmpl<UI, DOCK>::pltMonitor(bool restart)
{
    // The plots are built afresh: so are the marks.
    for (TelemetryCheck &check : telemetrySelection)
        check.selected = false;
    const int count = markFirstTwoChecked(telemetrySelection);

    delete telemetryPlots;
    telemetryPlots = nullptr;

    const bool gridShown = mainWindow && mainWindow->actionGridOn && mainWindow->actionGridOn->isChecked();
    telemetryPlots = new hvn_telemetry_plots(count, gridShown, this->telemetryPlottingFrame);
    telemetryPlots->setAxisShown(QwtPlot::yRight, false);
    telemetryPlots->setAxisShown(QwtPlot::yLeft, true);
    telemetryPlots->setAxisShown(QwtPlot::xBottom, true);
    telemetryPlots->setAxisShown(QwtPlot::xTop, false);
    if (plotLayout)
        plotLayout->addWidget(telemetryPlots, 0, Qt::Alignment());

    plotTimer.stop();
    plotData();
    if (restart)
        plotTimer.start();
}

template <class UI, class DOCK>
void hvn_base_tmpl<UI, DOCK>::selectDefaultTelemetry()
{
    for (TelemetryCheck &check : telemetrySelection)
        if (check.box)
            check.box->setEnabled(true);
    // A chip without one of the two quantities hides its box; a hidden box is never plotted.
    if (this->checkBox_plt_iin && !this->checkBox_plt_iin->isHidden())
        this->checkBox_plt_iin->setChecked(true);
    if (this->checkBox_plt_pin && !this->checkBox_plt_pin->isHidden())
        this->checkBox_plt_pin->setChecked(true);
    if (this->groupBox_telemetryLogging)
        this->groupBox_telemetryLogging->show();
}

template <class UI, class DOCK>
void hvn_base_tmpl<UI, DOCK>::startReadBoard()
{
    // The home page's read-outs are shown only once a placed device has been initialised;
    // a design-tool page has nothing to read.
    if (!this->scrollArea || this->scrollArea->isHidden()) {
        std::cout << ">> Place a device first." << std::endl;
        QMessageBox::warning(mainWindow, hvnTmplText("Warning"),
                             hvnTmplText("Select a device first from device menu."), QMessageBox::Ok);
        return;
    }
    // A virtual adapter whose server cannot be reached gives no reading: reading does not
    // start (nor go on), and Run is offered to be pressed again, as the event log says. One that
    // answers no more, but may again, has been told so: reading starts, to go on once it does.
    if (!adapterPass::reopenIfLost(adapterLink, deviceHandle)) {
        readTimer.stop();
        plotTimer.stop();
        mainWindow->actionApplyConfig->setEnabled(true);
        mainWindow->actionPause->setEnabled(false);
        mainWindow->actionStop->setEnabled(false);
        return;
    }
    // While the page was idle the chip may have restarted, or been set by another tool: reading
    // starts from the settings it holds.
    readScaleFirst(recordedScale::WhyRead::ReadingStarts);
    std::cout << ">> Collecting telemetry..." << std::endl;
    readingStopTold = false;
    mainWindow->actionPause->setEnabled(true);
    mainWindow->actionStop->setEnabled(true);
    mainWindow->actionApplyConfig->setEnabled(false);
    applyTimerSettings();
}

template <class UI, class DOCK>
void hvn_base_tmpl<UI, DOCK>::pauseReadBoard()
{
    // Unlike stopping, pausing keeps the sample series and writes no log, so a restart
    // continues the same curves.
    readTimer.stop();
    plotTimer.stop();
    readRuns.telemetry.tellWaiting();
    mainWindow->actionPause->setEnabled(false);
    mainWindow->actionApplyConfig->setEnabled(true);
    mainWindow->actionStop->setEnabled(false);
    std::cout << ">> Reading data paused. " << std::endl;
}

template <class UI, class DOCK>
void hvn_base_tmpl<UI, DOCK>::applyTimerSettings()
{
    readTimer.setInterval(readIntervalMs);
    plotTimer.setInterval(plotIntervalMs);
    std::cout << ">> Telemetry read rate:  " << readIntervalMs << "mS." << std::endl;
    std::cout << ">> Telemetry plot rate:  " << plotIntervalMs << "mS." << std::endl;
    std::cout << ">> Telemetry plot depth: " << -plotDepth << std::endl;
    readRate.start(readIntervalMs);
    // Every tick the read timer makes counts, whatever the chip page's read slot does with it;
    // connected at the first start, since a page without a device never reads.
    if (!readRateTicks)
        readRateTicks = QObject::connect(&readTimer, &QTimer::timeout, this, [this] { readRate.tick(); });
    readTimer.start();
    plotTimer.start();
}

template <class UI, class DOCK>
bool hvn_base_tmpl<UI, DOCK>::writeStateFile(QString path)
{
    // Case-sensitive on purpose: "state.XML" becomes "state.XML.xml", as the loader expects.
    if (!path.endsWith(QStringLiteral(".xml")))
        path.append(QStringLiteral(".xml"));
    // The file records what the chip holds.
    if (!readStateBeforeSave(path))
        return false;
    // A control of a register the chip never gave a value for (no coefficients, or its register
    // never answered) shows none: what its fields hold is the form's, not the chip's. The record
    // says which.
    QStringList leftOut;
    QMap<QString, QDoubleSpinBox *> doubles = heldControls.shownFromChip(doubleSpinBoxMap, leftOut);
    QMap<QString, QComboBox *> combos = heldControls.shownFromChip(comboBoxMap, leftOut);
    QMap<QString, QSlider *> sliders = heldControls.shownFromChip(sliderMap, leftOut);
    const QString rootName = deviceName + QStringLiteral("_GUI");
    StateFileWriter writer(path, rootName, &doubles, &combos, &labelMap, &checkBoxMap, &sliders);
    if (!writer.written()) {
        reportSaveFailure(mainWindow, hvnTmplText("Save state"), hvnTmplText("The state"), path, writer.failure());
        return false;
    }
    stateFilePath = path;
    if (!leftOut.isEmpty())
        std::cout << "! State file " << path.toLocal8Bit().constData()
                  << " saved without " << qPrintable(leftOut.join(QStringLiteral(", ")))
                  << ": the chip has given no value for their boxes." << std::endl;
    return true;
}

template <class UI, class DOCK>
void hvn_base_tmpl<UI, DOCK>::saveStateToFile()
{
    if (stateFilePath.isEmpty()) {
        saveAsStateToFile();
        return;
    }
    writeStateFile(stateFilePath);
}

template <class UI, class DOCK>
void hvn_base_tmpl<UI, DOCK>::saveAsStateToFile()
{
    QFileDialog dialog(mainWindow, hvnTmplText("Save state"), QDir::homePath(), QStringLiteral("*.xml"));
    dialog.setDefaultSuffix(QStringLiteral("xml"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    if (dialog.exec() != QDialog::Accepted)
        return;
    const QStringList files = dialog.selectedFiles();
    if (files.isEmpty() || files.first().isEmpty())
        return;
    // Only a file that was written becomes the page's file: a later Save must not aim at a place
    // that cannot take it, nor leave the file the user last saved for one that holds nothing.
    writeStateFile(files.first());
}

template <class UI, class DOCK>
void hvn_base_tmpl<UI, DOCK>::refuseStateFile(const QString &text)
{
    std::cout << "! " << text.toLocal8Bit().constData() << std::endl;
    QMessageBox box(QMessageBox::Warning, hvnTmplText("Warning"), text, QMessageBox::Ok, mainWindow);
    box.exec();
}

template <class UI, class DOCK>
bool hvn_base_tmpl<UI, DOCK>::adapterTakesStateFile(const QString &fileName)
{
    // Applied to a silent adapter, the file's first write would fail, the rest would not be
    // sent, and the page would be left showing the file in part and the chip in part.
    if (adapterPass::answersNow(adapterLink, deviceHandle))
        return true;
    refuseStateFile(QStringLiteral("State file %1 not applied: the host adapter %2 %3, and nothing of "
                                   "the file was written to the chip. Load it again once the adapter answers.")
                        .arg(fileName, adapterPass::adapterName(deviceHandle), adapterPass::failure(deviceHandle)));
    return false;
}

template <class UI, class DOCK>
bool hvn_base_tmpl<UI, DOCK>::takeStateFile(const StateFileReader &reader, const QString &fileName)
{
    // A refused file never becomes the page's file: the next Save would overwrite it.
    if (!reader.loaded()) {
        refuseStateFile(QStringLiteral("State file %1 not loaded: %2.").arg(fileName, reader.refusal()));
        return false;
    }
    // Nor does one that reached the chip in part: the page shows neither it nor the chip alone.
    if (PMBusAdapterLost(deviceHandle)) {
        refuseStateFile(QStringLiteral("State file %1 not applied: the host adapter %2 stopped answering while it "
                                       "was written, and the chip holds it in part at most. Load it again once the "
                                       "adapter answers.")
                            .arg(fileName, adapterPass::adapterName(deviceHandle)));
        return false;
    }
    stateFilePath = fileName;
    return true;
}

template <class UI, class DOCK>
void hvn_base_tmpl<UI, DOCK>::reportClampedStateValues(const StateFileReader &reader, const QString &fileName)
{
    // The event log has a line for each already; the box says it where the user looks.
    if (reader.clamped().isEmpty())
        return;
    const QString text = QStringLiteral("These values of state file %1 were beyond their range and were clamped:\n%2")
                             .arg(fileName, reader.clamped().join(QLatin1Char('\n')));
    QMessageBox box(QMessageBox::Warning, hvnTmplText("Warning"), text, QMessageBox::Ok, mainWindow);
    box.exec();
}

template <class UI, class DOCK>
QMap<QString, QDoubleSpinBox *> hvn_base_tmpl<UI, DOCK>::stateFileInputs() const
{
    QMap<QString, QDoubleSpinBox *> inputs;
    for (auto it = doubleSpinBoxMap.cbegin(); it != doubleSpinBoxMap.cend(); ++it)
        if (!it.value()->isReadOnly())
            inputs.insert(it.key(), it.value());
    return inputs;
}

template <class UI, class DOCK>
void hvn_base_tmpl<UI, DOCK>::showDeviceConfigDock()
{
    if (!deviceConfigDock)
        return;
    deviceConfigDock->setVisible(true);
    deviceConfigDock->raise();
}

template <class UI, class DOCK>
void hvn_base_tmpl<UI, DOCK>::connectMenuActions()
{
    // By name, so the most derived page's slot runs (the template has no meta-object).
    QObject::connect(mainWindow->actionHome, SIGNAL(triggered(bool)), this, SLOT(gotoSystemBlockView()));
    QObject::connect(mainWindow->actionSave, SIGNAL(triggered(bool)), this, SLOT(saveStateToFile()));
    QObject::connect(mainWindow->actionSave_As, SIGNAL(triggered(bool)), this, SLOT(saveAsStateToFile()));
    QObject::connect(mainWindow->actionOpen, SIGNAL(triggered(bool)), this, SLOT(loadStateFile()));
    if (this->pushButton_clearPinPeak)
        QObject::connect(this->pushButton_clearPinPeak, SIGNAL(released()), this, SLOT(clearPinPeak()));
    QObject::connect(mainWindow->actionApplyConfig, SIGNAL(triggered(bool)), this, SLOT(startReadBoard()));
    QObject::connect(mainWindow->actionStop, SIGNAL(triggered(bool)), this, SLOT(stopReadBoard()));
    QObject::connect(mainWindow->actionPause, SIGNAL(triggered(bool)), this, SLOT(pauseReadBoard()));
}
