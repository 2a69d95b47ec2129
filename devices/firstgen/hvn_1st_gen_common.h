// The base of every first-generation device page: the first-generation instance of the page
// template plus the configuration dock, navigation between the four pages, the wiring that
// the chip page constructors call, the register page and device controls, the limit
// controls, the energy log and the state load. The system monitor pages derive from it
// directly, the hot-swap pages through hvn_1st_gen_hotSwap.
//
// The bodies are split by subject:
//   hvn_1st_gen_common.cpp           construction, wiring, navigation, state load
//   hvn_1st_gen_common_register.cpp  register page, pin demo, output on/off, averaging
//   hvn_1st_gen_common_energy.cpp    energy tick and energy timer
//   hvn_1st_gen_common_masking.cpp   mask label colours
//   hvn_1st_gen_common_limits.cpp    limit pairs, the shared design operations and the current
//                                    setting the chip holds, read or not
//   hvn_1st_gen_common_setup.cpp     DEVICE_SETUP: its read into the choices that show it, its
//                                    write from them, and the coefficient editor's undo of it
//   hvn_1st_gen_common_registers.cpp the chip's table of registers: the bindings of their
//                                    controls, the reads of each path, the mask choices, and a
//                                    limit the page has no value of
#pragma once

#include "CoeffRecordSnapshot.h"
#include "DeviceStackedWidgetGrp1_form.h"
#include "DockWidgetDeviceConfig.h"
#include "firstGenDeviceSetup.h"
#include "firstGenLimitBoxes.h"
#include "firstGenRegisters.h"
#include "hvn_base_tmpl.h"

#include <QObject>
#include <QString>

class Dialog_coefficient;
class QGraphicsPixmapItem;
class QGraphicsScene;
class QDoubleSpinBox;
class QLabel;
class QSlider;
class graphicsItem;

// Compiled once, in hvn_base_tmpl_grp1.cpp.
extern template class hvn_base_tmpl<Ui_DeviceStackedWidgetGrp1, DockWidgetDeviceConfig>;

class hvn_1st_gen_common : public hvn_base_tmpl<Ui_DeviceStackedWidgetGrp1, DockWidgetDeviceConfig>
{
    Q_OBJECT

public:
    typedef hvn_base_tmpl<Ui_DeviceStackedWidgetGrp1, DockWidgetDeviceConfig> Base;

    // standardIinCommands: true only for the QP7140I page (standard READ_IIN and
    // IIN_OC_WARN_LIMIT instead of the chip's MFR_READ_IIN and MFR_IIN_OC_WARN_LIMIT).
    hvn_1st_gen_common(DetectedDevice *device, MainWindow *mainWindow, QWidget *parent,
                       bool standardIinCommands);
    ~hvn_1st_gen_common() override;

    // The template's plot rebuild with its restart flag; the slot pltMonitor() below
    // would hide it otherwise.
    using Base::pltMonitor;

    // ---- virtual operations this class adds, in this order ----------------------------
    virtual void checkDesignValues() = 0;
    // (registerPageUpdateStatus and stopReadBoard follow as slots below.)

    double einRawToReal(double raw) override;
    // DEVICE_SETUP, the one register that scales the chip's current and power (takeSetupLayout).
    bool readScaleRegister(uint8_t command, uint32_t *value) override;

    // ---- wiring, called by the chip page constructors ---------------------------------
    void connectNavigationSignals();
    void connectDeviceControlSignals();
    void connectDesignInputSignals();
    void connectLimitSignals();
    void connectRegisterPageSignals();
    void connectDockSignals();
    void enableEinEoutLogging();

    // ---- shared operations ------------------------------------------------------------
    // Mask label colouring: type is a four-item mask combo's index; *alertFlag and
    // *gateFlag receive its flags (left alone for an unknown type).
    void setMaskIndicator(int type, int *alertFlag, int *gateFlag, QLabel *label,
                          QLabel *reference);
    double roundToStandardResistor(double value);
    void updateDesignInputLimits();
    void updateRestartTimeAndInsertionDelay();
    // The dock's and the register page's sample count from the device's SAMPLES_FOR_AVG,
    // shown without writing it back; a failed read leaves them as they are (false).
    bool showSamplesForAvgOfDevice();
    // DEVICE_SETUP (first: it scales the current and power limits), then the mask registers, from
    // every choice of theirs a state file keeps.
    QList<StateFileReader::Composed> composedStateFileRegisters() override;
    std::optional<double> heldLimitValue(uint8_t command) const override
    {
        return limitBoxes.heldValue(deviceHandle, command);
    }
    double limitValueAsWritten(uint8_t command, double to) const override
    {
        return limitBoxes.valueAsWritten(deviceHandle, command, to);
    }
    QDoubleSpinBox *overLimitToKeepAbove(QDoubleSpinBox *overLimit) const;
    // The value box of the limit the table keeps the register's limit at or below (above: true)
    // or at or above: the partner its order rule moves. Null without one.
    QDoubleSpinBox *orderPartner(uint8_t command, bool above) const;
    // Before a current or power limit is computed for a write: the chip's setting is read first
    // (readScaleBeforeScaledWrite), unless the page is showing what the chip holds. A slider the
    // user moved to position keeps it: the read may have shown the chip's own limit on it.
    void readScaleBeforeLimitWrite(QSlider *slider = nullptr, int position = 0);
    // The coefficient editor's Cancel could not put the current-limit setting back (the chip
    // refused it): the current and power records of the setting the chip keeps are made again.
    void rebuildRecordsOfKeptSetting();
    // The read of DEVICE_SETUP at a time the chip may hold another current setting than the page
    // shows (it was preset or powered up again, or the page is being set up) came through, or
    // not (read). Not read, the page (its record, which the failed read left without the setting)
    // cannot tell the scale of the chip's current and power (recordedScale::scaleUnread): no
    // current or power is shown until a read comes through, and the choices of DEVICE_SETUP show
    // what the record holds of it (no choice while never read, the last one known, greyed,
    // after). setting names it for the event log ("The current-limit setting").
    void showScaleRead(const char *setting, bool read);

    // On a placed page: the block view's output state and the register page's OPERATION switch
    // show what the page's record holds of OPERATION (outputSwitch), from now on.
    void followOutputState();

    // ---- the chip's registers, described once (firstGenRegisters) -----------------------
    // The registers the page reads, one row each (tests take rows from it).
    const firstGenRegisters::Table &registers() const { return registerRows; }
    // The chip page hands over its table before it builds itself: the limit boxes take their
    // rows from it. skipZeroM and firstLoad as for LimitBoxes::setRows.
    void takeRegisters(const firstGenRegisters::Chip &chip, bool skipZeroM, bool *firstLoad);
    // On a placed page, once its controls exist: every control the table names shows the page's
    // record (heldControls), so that none shows the form's item or value while the chip's is
    // unread, and every value converted through a setting the page does not know shows none.
    void bindRegisters();
    // Reads every register the path reads, in the table's order, without writing: the limits
    // last, as one round, in the scale the settings read before them give. The event log hears
    // of a read that fails (the settings' and the limits' runs), and of the scale when
    // DEVICE_SETUP did not come through.
    void readRegisters(registerTable::Path path);
    // The chip's settings and limits read into the page, without writing, when the chip may hold
    // others than the page shows: while the page is being set up (the placement's reads), before a
    // state file is saved or opened (the state file's), and when it was preset, restarted or
    // answers again (the restart's). Nothing when configPreset is 0.
    virtual void readDeviceSettingsFromBoard(int configPreset);
    // The page is built: the settings' reads from now on are a restart's (or a state file's).
    void finishPlacement() { placementDone = true; }
    // The read tick's refresh: the registers the tick reads whose last read did not come through,
    // as one round.
    void readRegistersOnTick();
    // The table's reads of OPERATION, of a mask register and of DEVICE_SETUP: false when the read
    // did not come through (the read tally it runs in hears of it).
    bool readOutputState();
    // A mask register into the record; its choices show it once every mask was read
    // (readMaskingFromBoard, readRegisters).
    bool readMask(uint8_t command);
    bool readDeviceSetup();
    // Every mask register into its choices (the read-back of a refused mask write).
    void readMaskingFromBoard();
    // The word of a mask register its choices give (the fields of the table's row; a choice spread
    // over several registers gives each its bit of the item).
    uint32_t maskWordOfChoices(uint8_t command);
    // A limit the page has no value of (never read, or converted through a setting the page does
    // not know) takes no value from its box: a state file's, or one set by the program. True when
    // nothing is written; the event log says why, in one line.
    bool limitWithoutValue(uint8_t command);
    // The registers a state file kept values of that the page has no value of after the Open:
    // their controls show none again.
    QStringList stateFileLeftUnread() override;

    // ---- DEVICE_SETUP, through the chip's one table (hvn_1st_gen_common_setup.cpp) --------
    // The items the dock's circuit-breaker, current-limit and retry choices show.
    firstGenDeviceSetup::Items shownSetupItems() const;
    // Reads DEVICE_SETUP into every choice that shows it (the dock, the design page, the
    // coefficient editor), each set as the user would set it so that the design follows, while
    // settingsFromDevice keeps the dock's handler from writing it back. It is read when the chip
    // may hold another setting than the page knew. False, with the read's status, when the read
    // failed: the page's record no longer knows the setting, the choices keep what they showed
    // (the last setting known), and the caller reports it.
    bool showDeviceSetupOfChip(int *status);
    // After a refused DEVICE_SETUP write: the choices show what the chip holds, their signals
    // held (the write is the first thing a choice sets off, so nothing has followed the refused
    // choice yet). A read that fails names itself in the read tally; the Writer then puts the
    // choices back.
    void readBackDeviceSetup();
    // Writes DEVICE_SETUP from the dock's choices, keeping the bits the chip's table leaves as
    // the chip holds them (read just before). True when the chip took it; false when it refused
    // it (every choice then shows the chip's setting again) or when there was nothing to write.
    bool writeDeviceSetup();

    // ---- members, in this order -------------------------------------------------------
    bool standardIinCommands;
    // Address-pin items of the design tool's block diagram (set by the chip page; owned
    // by designToolScene).
    graphicsItem *adr0Item;
    graphicsItem *adr1Item;
    graphicsItem *adr2Item;
    QGraphicsPixmapItem *chipPictureItem;  // owned
    QGraphicsScene *designToolScene;       // owned
    float restartTimeFactor;
    float insertionDelayFactor;
    Dialog_coefficient *coefficientEditor;  // created by the chip page; not deleted here
    bool offersCoefficientEditor() const override { return coefficientEditor != nullptr; }

    // Set while the limit boxes are filled from the device's registers: they then show what
    // the device holds, and the under/over-voltage order is kept only for what the user sets.
    bool limitsFromDevice = false;
    // The coefficient records the design values gave at the last store: a store replaces only
    // the records whose design values changed, so a calibration survives the rest.
    CoeffDesignRecords coeffDesignRecords;
    // coeffDesignRecords as they stood when the coefficient editor was last shown.
    CoeffDesignRecords designRecordsAtEditorOpen;
    // The dock's limit boxes as loaded from the device; those whose register did not answer
    // are read again by the read tick.
    firstGenLimitBoxes::LimitBoxes limitBoxes{readRuns.limits, adapterLink, chipHolds, limitsFromDevice};
    // Set while the DEVICE_SETUP choices are filled from the device: they show what it holds,
    // and set_deviceSettings() must not write that back.
    bool settingsFromDevice = false;
    // Set once a placed page's set-up is done. Rs is then the resistor on the device's board,
    // which every current and power reading is computed with: a design choice (a current-limit
    // setting, the maximum load current) no longer proposes one; only the user's own entry of
    // Rs, or a state file, changes it. The design tool without a device keeps proposing Rs.
    bool senseResistorFromBoard = false;
    // The chip's DEVICE_SETUP table; the chip page hands it over (takeSetupLayout) before it
    // builds itself. Null on a page without one (no DEVICE_SETUP is then read or written).
    const firstGenDeviceSetup::Layout *setupLayout = nullptr;
    // The chip's table, and with it DEVICE_SETUP as the register whose current-limit setting (the
    // sense range on the monitors) scales the chip's current and power in the page's record.
    void takeSetupLayout(const firstGenDeviceSetup::Layout &layout);
    // The items that showed DEVICE_SETUP when the page last read or wrote it: the page's word on
    // the board's pin, which the byte cannot give. The byte itself is the record's (chipHolds,
    // 0xD9); heldSetupItems joins the two.
    firstGenDeviceSetup::Items setupPinWord;
    // The items that show DEVICE_SETUP as the record holds it, with the page's word on the pin.
    firstGenDeviceSetup::Items heldSetupItems() const;
    // Whether a DEVICE_SETUP choice of the user's (its item of the field) reached the chip: the
    // record holds it. Always so without a chip, and while the page shows the settings it read
    // (settingsFromDevice), which the record holds already.
    bool holdsChosenSetup(int firstGenDeviceSetup::Items::*field, int item) const;
    // The current-limit setting (the sense range on the monitors) whose table scales a placed
    // chip's current and power, as the record holds it. Unknown without a chip, or while the
    // record does not know it: the design tool's page designs with its dock's choice, and a page
    // that does not know the setting shows no current or power (recordedScale::tickScaleKnown).
    firstGenDeviceSetup::Scale heldCurrentScale() const;

public slots:
    void showInfoOfDevice();
    void stackedWidgetIndexChanged();
    void gotoSystemBlockView() override;
    void updateDeviceConfigUsingDesignTool();
    void showTelemetryPage() override;
    void pmbusAddressChanged(int index);
    void showAddressTable();
    void set_SAMPLES_FOR_AVG_ToBoard();
    void doubleSpinBox_einEoutSampleRateChanged(double seconds);
    void inputUnderVoltageChanged(double value);
    void inputUnderVoltageSliderChanged(int position);
    void inputOverVoltageSliderChanged(int position);
    void inputOverVoltageChanged(double value);
    void outputUnderVoltageSliderChanged(int position);
    void outputUnderVoltageChanged(double value);
    void auxiliaryOverVoltageSliderChanged(int position);
    void auxiliaryOverVoltageChanged(double value);
    void auxiliaryUnderVoltageSliderChanged(int position);
    void auxiliaryUnderVoltageChanged(double value);
    void inputOverCurrentSliderChanged(int position);
    void inputOverCurrentChanged(double value);
    void overTemperatureWarningSliderChanged(int position);
    void overTemperatureWarningChanged(double value);
    void overTemperatureFaultSliderChanged(int position);
    void overTemperatureFaultChanged(double value);
    void setFaultMaskingToDefault();
    void set_deviceOnOff();
    void startReadBoard();
    void pauseReadBoard();
    void clearPinPeak();
    void gotoRegisterPage() override;
    void registerPageCLEAR_FAULTS();
    void registerPageUpdateIdInformation();
    void registerPageCLEAR_PIN_PEAK();
    void registerPage_OPERATIONbuttonChanged(bool checked);
    void registerPageLoop();
    void pltMonitor();
    void dockWidget_deviceConfigPageVisibilityChanged(bool visible);
    void gotoPinDemoPage() override;
    void updatePinPlots();
    void readEinEoutData();
    void einEoutRead_TimerOnOff(int state);
    void saveStateToFile();
    void saveAsStateToFile();
    void loadStateFile();
    void checkUpdateTelemetryButton();
    void checkUpdateStatusButton();
    // The coefficient editor's Default Values: every record back to what the design values
    // give, calibrations included (the chip page's coefficient store does the work).
    void restoreDesignCoefficients();
    // Every limit box read again, in the scale the coefficients now stored give (a design value
    // or the coefficient editor changed them).
    void loadCoeffInfo();
    virtual void registerPageUpdateStatus() = 0;
    virtual void stopReadBoard() = 0;
    void plotData() override = 0;

protected:
    // After the mask choices showed what the chip holds: what follows them (the colour of a
    // gate-masked fault's label).
    virtual void maskChoicesShown() {}

private:
    // The mask choices show what the record holds of the mask registers (each combo an item made
    // of the fields of every mask register it shows, once all of them are known).
    void showMaskChoices();
    firstGenRegisters::Table registerRows;
    // The setting's read that the settings' reads are made for (readDeviceSettingsFromBoard):
    // the placement's until the page is built.
    bool placementDone = false;
    bool readSetupByte(uint8_t *byte, int *status);
    void showSetupItems(const firstGenDeviceSetup::Items &items, bool quietly);
    // The chip took after in place of before; items show it.
    void tookDeviceSetup(uint8_t before, uint8_t after, const firstGenDeviceSetup::Items &items);
    // The chip holds byte in DEVICE_SETUP (a read came through, or it took a write), shown as
    // items: into the page's record (chipHolds), and the page's word on the board's pin.
    void holdsSetup(uint8_t byte, const firstGenDeviceSetup::Items &items);
    // The coefficient editor's Cancel puts the current-limit setting back to item.
    void putBackEditorCurrentLimit(int item);

    // What the coefficient editor's session (from its showing) wrote to DEVICE_SETUP: the byte
    // the chip held before the first write and the last byte written. Its Cancel writes back
    // the bits those writes moved.
    struct EditorSetupUndo
    {
        bool taken = false;
        uint8_t before = 0;
        uint8_t written = 0;
    } editorSetupUndo;
};
