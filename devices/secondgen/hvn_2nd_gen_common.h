// The base of the second-generation device pages (QP7410, QP7420): the second-generation
// instance of the page template plus the state the second generation adds (coefficients read
// from the chip, sample series, design constants, dialogs), the navigation between the four
// pages and the configuration dock, and every slot the chip page constructors connect.
//
// The bodies are split by subject, one file each, so that each can be worked on alone:
//   hvn_2nd_gen_common.cpp            construction, destruction, navigation
//   hvn_2nd_gen_common_init.cpp       device initialisation at placement
//   hvn_2nd_gen_common_table.cpp      the registers the page reads, one row each (registers())
//   hvn_2nd_gen_common_reads.cpp      the walks of the table: placement, restart, state file,
//                                     tick; the record's bindings
//   hvn_2nd_gen_common_ranges.cpp     command-range map, limit boxes and their reads, energy
//                                     conversion
//   hvn_2nd_gen_common_telemetry.cpp  read tick, plot tick, start, pause and stop
//   hvn_2nd_gen_common_log.cpp        telemetry log and black-box readout
//   hvn_2nd_gen_common_limits.cpp     the 36 limit slots
//   hvn_2nd_gen_common_config.cpp     configuration registers
//   hvn_2nd_gen_common_fields.cpp     a register's fields on its controls, and back (the table's)
//   hvn_2nd_gen_common_composers.cpp  DEVICE_SETUP, SAMPLES_FOR_AVG and the state file's
//                                     composed registers
//   hvn_2nd_gen_common_masks.cpp      alert and GPIO masks
//   hvn_2nd_gen_common_scale.cpp      the current-limit range and the sense resistor
//   hvn_2nd_gen_common_design.cpp     design tool
//   hvn_2nd_gen_common_energy.cpp     input-energy sampling and log
//   hvn_2nd_gen_common_register.cpp   register page and device control
//   hvn_2nd_gen_common_state.cpp      state files and display options
//
// Template members keep the template's names (deviceConfigDock, deviceHandle, slaveAddress,
// deviceRecord, readIntervalMs, plotIntervalMs, telemetrySelection). The design tool's
// input-voltage minimum, maximum and default are the template's vinMin, vinMax and
// vinNominal, which the SOA plot reads too.
#pragma once

#include "DeviceStackedWidgetGrp2_form.h"
#include "DirectCoefficientPair.h"
#include "DockWidgetDeviceConfigGrp2.h"
#include "PageTelemetrySeries.h"
#include "blackBoxReadout.h"
#include "hvn_base_tmpl.h"
#include "registerTable.h"
#include "shownValues.h"

#include <QMap>
#include <QObject>
#include <QScopedValueRollback>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <vector>

class AdditionalRegistersGrp2;
class AdditionalVoltageTelemetry;
class QGroupBox;
class Ui_groupBoxRegisterLimit;
class QGraphicsPixmapItem;
class QGraphicsScene;
class QVBoxLayout;
class graphicsItemGrp2;

// Compiled once, in hvn_base_tmpl_grp2.cpp.
extern template class hvn_base_tmpl<Ui_DeviceStackedWidgetGrp2, DockWidgetDeviceConfigGrp2>;

class hvn_2nd_gen_common : public hvn_base_tmpl<Ui_DeviceStackedWidgetGrp2, DockWidgetDeviceConfigGrp2>
{
    Q_OBJECT

public:
    typedef hvn_base_tmpl<Ui_DeviceStackedWidgetGrp2, DockWidgetDeviceConfigGrp2> Base;

    // Only the chip page constructors build one; parent is the main window's central splitter.
    hvn_2nd_gen_common(DetectedDevice *device, MainWindow *mainWindow, QWidget *parent);
    ~hvn_2nd_gen_common() override;

    // The template's plot rebuild with its restart flag; the slot pltMonitor() below would
    // hide it otherwise.
    using Base::pltMonitor;

    // ---- virtual operations ---------------------------------------------------------------
    // Overrides the template's: the second generation asks for the model only when it has
    // none and offers start and the telemetry page by the dock's sleep mode.
    void showDesignToolPage() override;
    // Raw energy-meter average to watts with the READ_EIN entry of commandRanges and the energy
    // scaling the chip holds (energyScaling); -1 while either is unknown.
    double einRawToReal(double raw) override;
    // The power's scale, and the energy scaling the chip holds.
    bool energyScaleKnown() const override;

    // ---- what the chip holds, as the page's record (chipHolds) says ------------------------
    // These decide what the page offers and computes; the dock's controls show the record and
    // hand the user's choices to the writes, and never stand in for it.
    // The energy scaling (SAMPLES_FOR_AVG bits 9:8): the chip divides what it adds to its
    // accumulator per sample by 2^n. None while the page does not know it.
    std::optional<int> energyScaling() const;
    // The chip sleeps (CONVERSION_MODE bit 7) and converts nothing: known so, not merely unread.
    bool chipAsleep() const;
    // Which register holds the circuit-breaker ratio in force, as DEVICE_SETUP's configuration
    // bit (bit 1) chooses: DEVICE_SETUP's own (true) or MFR_SPECIFIC_PWR_CONFIG's (false). None
    // while the page does not know DEVICE_SETUP.
    std::optional<bool> ratioInDeviceSetup() const;
    // The ratio combos by the record: only the register in force can be changed, and the design
    // page's ratio shows the ratio it holds. A record that knows neither leaves them as they are.
    void showRatioInForce();
    // STORE_USER_ALL is offered while the chip takes non-volatile writes
    // (MFR_NON_VOLATILE_WRITE_PROTECT bit 0 as the record holds it).
    void showStoreOffered();
    // DEVICE_SETUP (the whole byte) or IOUT_CAL_GAIN (in the register's steps of 20 nanoohms),
    // the registers that scale the chip's current and power.
    bool readScaleRegister(uint8_t command, uint32_t *value) override;
    // Whether a current or power limit the user set is written now (the page is ready), after
    // the page read the chip's range and sense resistor and shows them, as a Save or a Run does:
    // the chip may have restarted with others while the page was idle.
    bool writesScaledLimit();
    // Colours and annotates design values that do not fit (chip pages only).
    virtual void checkDesignValues() = 0;

    // ---- navigation wiring (chip page constructor, once) -----------------------------------
    void connectNavigationSignals();

    // ---- device initialisation ------------------------------------------------------------
    void initializeDeviceAndGUI();
    void initDeviceGui(const QString &model);

    // ---- command ranges -------------------------------------------------------------------
    // The coefficients the chip gives for its commands (COEFFICIENTS), asked once.
    void buildCommandRangeMap();

    // ---- the registers the page reads (hvn_2nd_gen_common_table.cpp) ----------------------
    using Register = registerTable::Row<hvn_2nd_gen_common>;
    using Registers = registerTable::Table<hvn_2nd_gen_common>;
    // Every register the QP7410 and QP7420 pages read, one row each, in the order they are read:
    // the limits, the masks, the configuration registers and OPERATION. Every read, binding,
    // composer and order rule of the page walks it.
    static const Registers &registers();
    // One limit register's box in the dock. The box takes its scale from the coefficients under
    // key, the register's own code but for VIN_OV_FAULT_HYST, whose box counts in the steps of
    // VIN_OV_FAULT_LIMIT, the threshold it is a hysteresis of. signedWord: the bus library
    // sign-extends the word before it converts it. An unsigned box's slider spans the codes 0 to
    // codeMax; a temperature box's the chip's 13-bit signed codes.
    struct LimitBox
    {
        uint8_t command = 0;
        uint8_t key = 0;
        bool signedWord = false;
        quint16 codeMax = 0;
        QString unit;
        std::function<QGroupBox *(hvn_2nd_gen_common &)> box;
    };
    // The limit box of a limit register the table has a row for; null for any other.
    static const LimitBox *limitBox(uint8_t command);
    // The limit register's box, as the form's box of the limit (both kinds of limit box are one).
    Ui_groupBoxRegisterLimit *limitBoxOf(uint8_t command);

    // ---- reads of the chip (hvn_2nd_gen_common_reads.cpp) --------------------------------
    // Every register the path reads, read without writing into the record and the controls, in
    // the table's order (registers()): the placement sets up the limit boxes' ranges as it goes;
    // a read that fails after a restart leaves the register unknown (its controls greyed, or
    // empty when never read). The settings are told in the settings' run of the event log, the
    // limits in the limits' run, or, given tickFailed, with the tick's reads there. The names of
    // the registers that did not answer.
    QStringList readRegisters(registerTable::Path path, QStringList *tickFailed = nullptr);
    // The limits the read tick refreshes (the table's Tick path); failed, when given, collects
    // the names of those that could not be read, for the tick to report with its own.
    void readLimitRegistersToGui(QStringList *failed = nullptr);
    // The chip may hold other settings than the page shows (a restart, a preset, a chip or an
    // adapter that answers again): every register the placement read, read again (the table's
    // Restart path), without writing.
    void reloadConfigurationToGui();
    // On a placed page, before its first read: every control the table names for a register
    // (the dock's, its design-page twin, the register page's) and every value derived from one
    // shows the page's record (heldControls), and the record knows what each value is converted
    // through; none shows the form's value while the chip's is unread.
    void showRegistersFromRecord();
    // The state file's settings that reading the chip's settings again leaves out (the table's
    // File path but for what the Restart path read), read without writing, before a state file
    // is applied or saved.
    void readStateSettingsBesides() override;
    // Which of the SOA plot's current and power limits the record has values of, one bit each,
    // as the plot last drew them (showRegistersFromRecord).
    int soaLimitsKnown = -1;
    // Why the page reads now (readRegisters): none for the read back of a refused write.
    std::optional<registerTable::Path> readingFor;
    // A read of the register failed: what the record makes of it, by why the page read.
    void readUnanswered(uint8_t command);
    // A read that came through (status 0) names itself to the read tally it runs in; one that
    // failed says so on standard error too.
    static bool readCame(int status, const char *name);
    // The limits of the present readRegisters that did not answer.
    QStringList limitsUnread;
    // One limit register, as the present read (readingFor) reads it: the placement sets its box's
    // range up around the value read; the record holds the word the chip answered.
    bool readLimitRegister(const LimitBox &limit, const char *name);
    // One setting as the present read reads it: the record holds what came, and its controls
    // show it (showConfigRegister); a read that failed leaves it unknown after a restart.
    bool readSetting(uint8_t command, unsigned (*read)(int *status, PMBusDeviceHandle handle));
    // A write of the register the page would compose while its record has no value of it (never
    // read, or converted through a setting the page does not know): the word would carry fields
    // the chip never gave, or a value in a scale the page cannot tell. Nothing is written, the
    // event log says why, and the register is read again (its controls show the chip's value
    // once it answers, nothing until then). True when refused; false on a page not ready, which
    // writes nothing anyway. name: as the register's writes name it.
    // needed: the register whose value the write needs, when another than the one written (the
    // ratio in force MFR_SPECIFIC_PWR_CONFIG holds, for DEVICE_SETUP).
    bool refusesUnread(uint8_t command, const char *name, std::optional<uint8_t> needed = std::nullopt);
    // The event log's name of a register of the chip's own (the manufacturer's registers both
    // chips share): the page's chip before it, QP7420_DEVICE_SETUP on the QP7420's page.
    QByteArray ownRegisterName(const char *name) const { return (deviceName + QLatin1Char('_') + QLatin1String(name)).toLatin1(); }
    // The value of each field of the register as its control shows it, composed into the word
    // (the bits no field takes as kept gives them). A field whose control shows a value no choice
    // stands for is taken as the page's record holds it; none while a control shows nothing.
    std::optional<uint32_t> composedFields(uint8_t command, uint32_t kept = 0);
    // DEVICE_SETUP and MFR_SPECIFIC_PWR_CONFIG (the design page's range, ratio and MOSFET power
    // limit give their fields to the dock's controls of the register in force), then the alert
    // mask, from all of a state file's fields.
    QList<StateFileReader::Composed> composedStateFileRegisters() override;
    std::optional<double> heldLimitValue(uint8_t command) const override;
    double limitValueAsWritten(uint8_t command, double to) const override;

    // ---- telemetry log and black box ------------------------------------------------------
    void writeTelemetryLog();
    void readBlackBox();
    // A read tick saw the alert line asserted: the black box, printed when it is news.
    void reportAssertedAlert();
    // The QP7410 and the QP7420 latch the same black box, and print it alike.
    static const BlackBoxChip blackBoxChip;

    // ---- configuration register composers -------------------------------------------------
    void writeGpioConfig();
    void writeAuxSerialEnable();
    void writeConversionMode();
    void writePwrConfig();

    // ---- mask and register read-back ------------------------------------------------------
    // At placement, before the first read: the output state's controls show the page's record
    // of OPERATION (outputSwitch).
    void showOutputState();
    // OPERATION as the present read reads it (the table's row).
    bool readOutputState();
    // A diagnostic word the register page read (wordRead: it came through): a chip that says it
    // loaded its defaults (preset) may hold other settings than the page shows, and has every
    // register of a restart read again, nothing written, as a read tick does.
    void followPreset(bool wordRead, bool preset);
    // IOUT_CAL_GAIN and IOUT_CAL_OFFSET as the present read reads them (the table's rows): read
    // only through the coefficients the chip gave for them.
    bool readSenseResistor();
    bool readCurrentOffset();
    // The registers of the current scale (QP7410_DEVICE_SETUP for the current-limit range,
    // IOUT_CAL_GAIN for the sense resistor) whose read failed (unread): the page does not know
    // the scale the chip holds (recordedScale::scaleUnread). Their controls are greyed as unread,
    // what the chip recorded before is shown as unknown and no current or power is shown until a
    // read of them comes through (unread empty).
    void showScaleRead(const QStringList &unread);
    // One register as the chip holds it (code: its command, value: what was read) on its
    // controls, field by field as the table's row says, and on what follows them (the design
    // page's twins, its binary display). The read-back and a refused write's restore both show it
    // here, so a value no choice stands for looks the same after either. Called with the page's
    // writes held.
    void showConfigRegister(uint8_t code, unsigned value);
    // After a refused write of one of those registers: reads it and, when the read came
    // through, shows it as above. A failed read leaves the controls as they are, and a register
    // never read shows nothing. Whether the read came through.
    bool showConfigRegisterRead(uint8_t code);
    // IOUT_CAL_GAIN as the chip holds it (ohms) in the design page's and the dock's sense
    // resistor and in the dock's gain box; one beyond the resistor boxes' range is told.
    void showSenseResistor(long double ohms);
    // IOUT_CAL_GAIN's code for a sense resistance, in the register's steps of 20 nanoohms.
    static uint32_t senseResistorCode(long double ohms);
    // After the page's writer put controls back (with their signals held): what the page derives
    // from its controls besides their values (the ratio captions of the range, the current-limit
    // threshold's reach, the fields a register offers, the address pins, the design checks and the
    // SOA plot) follows what they show now. Sets no value a write listens to.
    void followShownControls();
    // The configuration fields the dock offers by the fields they depend on, as shown: a watchdog
    // latch by its GPIO's function, IOUT_OC_FAULT_RESPONSE's retries by DEVICE_SETUP's, OC_OL by
    // the precision current limit.
    void showFieldsOffered();

    // ---- design calculators (updateRsPowerDissipation, updateFETPowerDissipation and
    // updateRestartTime are slots, below) ---------------------------------------------------
    void updateDesignInputLimits();
    void updateCircuitBreakerCurrent();
    void updateCurrentLimitMaximum();
    // Without a device, brings the design's IIN / IOUT threshold within the current-limit range;
    // with one, says once that the chip's limit lies beyond it, and changes nothing.
    void clampIinIoutThresholdToCurrentLimit();
    void updateMinCurrentLimit();
    void updateTypCurrentLimit();
    void updateMaxCurrentLimit();
    void updateCurrentLimitFromRs();
    void updateMinPowerLimit();
    void updateTypPowerLimit();
    void updateMaxPowerLimit();

    // While one lives, the page shows what the chip holds through its controls' own slots, so
    // that what it derives from them follows: pageReady is held false, and the slots write
    // nothing; the page shows values (shownValues::Showing), and a write a slot still attempts is
    // not sent. Every read-back and re-read of the page's settings runs in one.
    class ShowingChip
    {
    public:
        explicit ShowingChip(hvn_2nd_gen_common &page) : notReady(page.pageReady, false) {}
        ShowingChip(const ShowingChip &) = delete;
        ShowingChip &operator=(const ShowingChip &) = delete;

    private:
        const QScopedValueRollback<bool> notReady;
        const shownValues::Showing showing;
    };

    // ---- members, in this order -----------------------------------------------------------
    // False until the chip page constructor's last step: slots fired while the page is being
    // filled update widgets but write nothing to the device.
    bool pageReady;
    // Address-pin items of the block diagram (owned by blockScene).
    graphicsItemGrp2 *blockItemTop;     // address-combo index modulo 4
    graphicsItemGrp2 *blockItemBottom;  // address-combo index divided by 4
    // Item texts of the current-limit range and circuit-breaker ratio combos.
    QString currentLimitRangeLowText;   // "12.8"
    QString currentLimitRangeHighText;  // "25.6"
    // The chip's IIN / IOUT threshold and range the event log last heard of as beyond each other.
    QString iinIoutBeyondRangeTold;
    QString cbRatioLowText;             // ratio item 0, lower range
    QString cbRatioLowText2;            // ratio item 0, higher range
    QString cbRatioHighText;            // ratio item 1, lower range
    QString cbRatioHighText2;           // ratio item 1, higher range
    float vaux1Scale;                   // VAUX1 read-out = this x newest VAUX sample
    // {minimum, typical, maximum} current-limit sense voltage of each range, mV.
    std::vector<double> currentLimitTableLow;
    std::vector<double> currentLimitTableHigh;
    float currentLimitOffset;     // mV
    float currentLimitTolerance;  // %
    float powerLimitTolerance;    // %
    float vauxReference;          // V, reference of the auxiliary divider
    char temperatureUnit;         // letter after the degree sign
    QGraphicsPixmapItem *chipPictureItem;  // owned; replaced by initDesignTool
    QGraphicsScene *blockScene;            // owned; shown in graphicsView
    QVBoxLayout *soaPlotLayout;            // on widget_soa
    // The eleven telemetry series in the telemetry log's column order; no cap here (the
    // type's MaxSamples is the first generation's), stop empties them.
    PageTelemetrySeries series;
    // Per plot index 0 and 1: {x of the oldest plotted sample, 0}, the extent of its limit
    // lines (the layout setLimitMarker takes).
    double limitLineX[2][2];
    AdditionalRegistersGrp2 *additionalRegisters;    // placed pages; Qt child of the page
    AdditionalVoltageTelemetry *additionalVoltages;  // placed pages
    QString savedEinLogHeading;  // the input-energy log's heading before the page set its own
    // PMBus command code to the coefficients the chip reported for it.
    QMap<unsigned char, DirectCoefficientPair> commandRanges;

public slots:
    // ---- navigation -----------------------------------------------------------------------
    void showInfoOfDevice();
    void gotoSystemBlockView() override;
    void stackedWidgetIndexChanged();
    void showTelemetryPage() override;
    void dockWidget_deviceConfigPageVisibilityChanged(bool visible);
    void pltMonitor();
    void gotoRegisterPage() override;
    void gotoPinDemoPage() override;

    // ---- telemetry loop -------------------------------------------------------------------
    void stopReadBoard();
    void pauseReadBoard();
    void startReadBoard();
    void runDLL();
    void plotData() override;

    // ---- warning and fault limits ---------------------------------------------------------
    void inputUnderVoltageWarningChanged(double value);
    void inputUnderVoltageWarningSliderChanged(int position);
    void inputOverVoltageWarningSliderChanged(int position);
    void inputOverVoltageWarningChanged(double value);
    void outputUnderVoltageWarningSliderChanged(int position);
    void outputUnderVoltageWarningChanged(double value);
    void inputOutputOverCurrentWarningSliderChanged(int position);
    void inputOutputOverCurrentWarningChanged(double value);
    void overTemperatureWarningSliderChanged(int position);
    void overTemperatureWarningChanged(double value);
    void inputUnderVoltageFaultChanged(double value);
    void inputUnderVoltageFaultSliderChanged(int position);
    void inputUnderVoltageFaultHysteresisChanged(double value);
    void inputUnderVoltageFaultHysteresisSliderChanged(int position);
    void inputOverVoltageFaultChanged(double value);
    void inputOverVoltageFaultSliderChanged(int position);
    void inputOverVoltageFaultHysteresisChanged(double value);
    void inputOverVoltageFaultHysteresisSliderChanged(int position);
    void inputOutputOverCurrentFaultChanged(double value);
    void inputOutputOverCurrentFaultSliderChanged(int position);
    void inputOutputPowerFaultChanged(double value);
    void inputOutputPowerFaultSliderChanged(int position);
    void overTemperatureFaultSliderChanged(int position);
    void overTemperatureFaultChanged(double value);
    void OP_OLChanged(double value);
    void OP_OLSliderChanged(int position);
    void OC_OLChanged(double value);
    void OC_OLSliderChanged(int position);
    void inputOutputPowerWarningSliderChanged(int position);
    void inputOutputPowerWarningChanged(double value);
    void inputPgoodOnChanged(double value);
    void inputPgoodOnSliderChanged(int position);
    void inputPgoodOffChanged(double value);
    void inputPgoodOffSliderChanged(int position);
    void inputVinOnChanged(double value);
    void inputVinOnSliderChanged(int position);

    // ---- configuration registers ----------------------------------------------------------
    void comboBox_GPIOconfigWatchdogLatchGPIO1Changed(int index);
    void comboBox_GPIOconfigFunctionGPIO1Changed(int index);
    void comboBox_GPIOconfigWatchdogLatchGPIO0Changed(int index);
    void comboBox_GPIOconfigFunctionGPIO0Changed(int index);
    void warnOLDataConfigE9hChanged(int index);
    void spinBox_addressAUXdeviceChanged(int value);
    void comboBox_AUXErrorCheckByteChanged(int index);
    void comboBox_AUXAddressByteChanged(int index);
    void comboBox_TelemetryTypeOutChanged(int index);
    void doubleSpinBox_IOUT_CAL_OFFSETChanged(double value);
    void numRetries_RegD9hChanged(int index);
    void Reg47hIout_OC_FaultResponseChanged(int index);
    void CBConfiguration_RegD9hChanged();
    void sleepMode_RegE3hChanged(int index);
    void shortCycleMode_RegE3hChanged(int index);
    void MPPTMode_RegE3hChanged(int index);
    void triggeredAnalogMode_RegE3hChanged(int index);
    void AnalogOutputMode_RegE3hChanged(int index);
    void PrecisionCurrentLimit_RegE3hChanged(int index);
    void cb_clRatio_RegE4hChanged();
    void cbGlitchFilter_RegE4hChanged(int index);
    void doubleSpinBox_MOSFET_Dissipation_RegE4hChanged(double value);
    void response_RegEDhChanged(int index);
    void writeProtect_RegEFhChanged(int index);
    void doubleSpinBox_VinOnThresholdChanged(double value);

    // ---- masks and device settings --------------------------------------------------------
    void set_SAMPLES_FOR_AVG_ToBoard(int unused);
    void set_masking_ToBoard() override;
    void set_GPIOmasking_ToBoard();
    void set_deviceSettings();

    // ---- design tool ----------------------------------------------------------------------
    void updateDeviceConfigUsingDesignTool();
    void pmbusAddressChanged(int index);
    void showAddressTable();
    void inputVoltageChanged();
    void updateR1();
    void maxLoadCurrentChanged();
    void currentLimitRangeChanged(int index);
    void currentLimitRangeChanged_deviceConfig(int index);
    void circuitBreakerThresholdChanged(int index);
    void circuitBreakerThresholdChanged_deviceConfig(int index);
    void rsChanged();
    void rsChanged_deviceConfig(double value);
    void fetRdsonChanged();
    void maxFetPowerLimitChanged(double value);
    void uvloThresholdChanged(double value);
    void uvlohysteresisChanged();
    void ovloThresholdChanged();
    void ovlohysteresisChanged();
    void doubleSpinBox_IinIoutThresholdChanged();
    void faultBehaviorChanged();
    void updateRsPowerDissipation();
    void updateFETPowerDissipation();
    void updateRestartTime();

    // ---- input energy ---------------------------------------------------------------------
    void doubleSpinBox_einEoutSampleRateChanged(double seconds);
    void einEoutRead_TimerOnOff(int state);
    void readEinEoutData();
    void comboBox_scalingEIN_EOUTChanged(int index);

    // ---- register page and device control -------------------------------------------------
    void set_deviceOnOff();
    void clearPinPeak();
    void registerPageLoop();
    void registerPageCLEAR_FAULTS();
    void registerPageSTORE_USER_ALL();
    void registerPageRESTORE_USER_ALL();
    void registerPageUpdateIdInformation();
    void registerPageCLEAR_PIN_PEAK();
    void registerPageUpdateStatus();
    void registerPageUpdateTelemetry();
    void registerPage_OPERATIONbuttonChanged(bool checked);
    void updatePinPlots();
    void checkUpdateTelemetryButton();
    void checkUpdateStatusButton();

    // ---- state files and display options --------------------------------------------------
    void showDisplayOptions();
    void saveStateToFile();
    void saveAsStateToFile();
    void loadStateFile();
};
