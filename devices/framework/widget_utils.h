// Small helpers every device page shares: the look of its widgets, the limit boxes'
// slider arithmetic, the limit writers that log what they send, E96 rounding, the
// two-point DIRECT fit and the address pick from a table dialog.
#pragma once

#include "textColours.h"

#include <QWidget>

#include <cstdint>
#include <functional>

class QComboBox;
class QDialog;
class QDoubleSpinBox;
class QTableWidget;
class Ui_groupBoxRegisterLimit;

namespace pageWrite {
class Writer;
}

// The bus library's device-slot index (the same declaration as its own, which the
// language allows to be repeated).
typedef int PMBusDeviceHandle;

// ---- Copies and tool tips ----

// The target takes the source's whole palette (used to undo a colouring).
void copyPalette(QWidget *target, QWidget *source);
// Range, single step, decimals, suffix, prefix and, last, the value (so that the value
// is not clamped by the target's old range).
void copySpinBoxSettings(QDoubleSpinBox *target, QDoubleSpinBox *source);
// "Min: <minimum>, Max: <maximum>", each rounded to the box's decimals, %.6g.
void setMinMaxToolTip(QDoubleSpinBox *box);

// ---- Limit boxes ----

// What register cmd holds once value was written to it: the code the bus library's setter makes
// of value (the nearest one), decoded as a read of the register decodes it. A register counts in
// steps of its coefficients, often coarser than the decimals of the box that sets it, so this is
// what that box shows after the write. Not a number without coefficients for cmd on this handle.
double valueOfWrittenCode(PMBusDeviceHandle handle, uint8_t cmd, double value);
// The value of a limit register's word, decoded as a read of it is: a two's-complement word for a
// signed limit, through the coefficients the handle holds for cmd.
long double valueOfLimitWord(PMBusDeviceHandle handle, uint8_t cmd, uint32_t word, bool isSigned);
// The word a limit register is written with for value: the bus library's nearest code.
uint16_t limitWordOf(PMBusDeviceHandle handle, uint8_t cmd, double value, bool isSigned);

// A limit box (groupBoxRegisterLimit or groupBoxSignedRegisterLimit) counts its slider in
// steps of the spin box's single step from the real minimum of the command's coefficient
// record. Without a coefficient record for the command on this handle there is nothing
// to count from: the box is left as it is.

// Moves the slider to the step nearest value and returns that step's real value (from the
// unclamped step, so a value below the range gives a value below the real minimum). A slider
// that moves leaves the spin box to its slot; one that stays (nothing is written) has the spin
// box show, without a signal, the value of the code its position stands for. Without a record
// the value comes back unchanged.
double setSliderFromValue(uint8_t cmd, PMBusDeviceHandle handle, Ui_groupBoxRegisterLimit *box,
                          const double &value);
// Sets the spin box to the real value of the slider position and returns that value. Without
// a record the spin box keeps its value, which is returned.
float setSpinBoxFromSlider(uint8_t cmd, PMBusDeviceHandle handle, Ui_groupBoxRegisterLimit *box,
                           int position);

// The signed limit boxes (the temperatures) count their slider from code -4096, the lowest
// code of a signed coefficient record: position p stands for code p. The spin box shows the
// slider's code.
void setSignedSpinBoxFromSlider(uint8_t cmd, PMBusDeviceHandle handle,
                                Ui_groupBoxRegisterLimit *box, int position);
// A typed value snaps to its code at once (the value of the code the register holds for it),
// and the slider follows. A box whose step was never set has no codes to snap to and is left as
// it is.
void setSignedSliderFromValue(uint8_t cmd, PMBusDeviceHandle handle,
                              Ui_groupBoxRegisterLimit *box, double value);

// Shows a value read from the chip in the limit box that holds spinBox: the number, the slider
// and the hexadecimal code, with every signal of the box held, since the slider writes its
// register when it moves and this value came from that register.
void showChipValue(QDoubleSpinBox *spinBox, double value);

// An order rule moves partner onto value with the limit the user set in setBox (its twin on the
// design page counts as the box), so that a pair of limits never crosses; partner's own slots
// then write it. Nothing moves when partner does not cross value (below it when lower, above
// it otherwise). While setBox's limit is being set (a pageWrite::Writer::InOrder scope names
// it), the move waits for that limit's own write: a partner moved for a value the chip then
// refused would stay moved for nothing. Once the partner's write was taken, the event log says
// which limit moved, to what, and why: the user set one limit and the chip got others too. That
// line is the partner's write's own, told as the write is made, so that each write is told
// once and in the order the bus has it. A move dropped because the chip refused the user's
// limit is told as the partner staying where it was.
void moveByOrderRule(pageWrite::Writer &writer, QDoubleSpinBox *setBox, QDoubleSpinBox *partner, double value,
                     bool lower);

// A writer below: sends a spin box's value to its register; true when the chip took it.
using LimitWriter = bool (*)(pageWrite::Writer &writer, PMBusDeviceHandle handle, QDoubleSpinBox *spinBox);

// The slider slot of an unsigned limit box: the spin box shows the slider's code, and the
// writer sends it. An over limit names its under limit, which is pulled down to the new
// value once the write is taken, so that the pair never crosses. Both keep the pair's writes
// in order (pageWrite::Writer::InOrder): the limit set first, its partner after it, and after a
// refused write of the change, none.
void writeFromSlider(pageWrite::Writer &pageWriter, uint8_t cmd, PMBusDeviceHandle handle,
                     Ui_groupBoxRegisterLimit *box, int position, LimitWriter writer,
                     QDoubleSpinBox *underLimit = nullptr);
// The spin-box slot of an under limit: the slider moves to the typed value's code, and an
// over limit below that code's value is raised to it. A null over limit is left out.
void raiseOverFromValue(pageWrite::Writer &pageWriter, uint8_t cmd, PMBusDeviceHandle handle,
                        Ui_groupBoxRegisterLimit *box, double value, QDoubleSpinBox *overLimit);

// ---- Limit writers ----
// Sends a register its new value and reads it back: the bus library's setter and getter in one
// form, with the status of the transfer through the pointer.
using RealSetter = std::function<void(int *status, PMBusDeviceHandle handle, float value)>;
using RealReader = std::function<long double(int *status, PMBusDeviceHandle handle)>;

// The one limit writer: sends the spin box's value to command cmd, through the page's writer.
// When the chip took it, the
// box (number, slider and code) shows, with its signals held, the value of the code written
// (valueOfWrittenCode), afterShown runs, the event log (standard output) gets ">> PMBus<registerName>
// is set to <that value>" (unless logWhenTaken is false), or, for a limit an order rule moved,
// the line of that move (moveByOrderRule), and the result is true. When the transfer failed, or the value was not
// sent because the slot has no coefficients for the register, it gets "! PMBus<registerName>
// write failed: the chip refused <value with unit>." instead, and, once the refused change has
// reached every receiver of its signal, the box (number, slider and code) shows again what the
// chip holds, read back with the box's signals held so that nothing is written, and the event
// log says so (">> PMBus<registerName> still holds <value>."). Without coefficients the box shows the
// register's code on its own grid. A failed read-back leaves the box to the page's writer, which
// puts it back on what it showed before the change. afterShown, when
// given, runs right after the box was shown again (for what follows the box, such as a twin on
// another page). A null spin box does nothing.
bool writeLimitValue(pageWrite::Writer &writer, PMBusDeviceHandle handle, QDoubleSpinBox *spinBox, uint8_t cmd,
                     const RealSetter &setter, const RealReader &read, const char *registerName,
                     bool logWhenTaken = true, const std::function<void()> &afterShown = {});

// The limit writers of the registers the pages share, each writeLimitValue with its register.
bool writePowerGoodOn(pageWrite::Writer &writer, PMBusDeviceHandle handle, QDoubleSpinBox *spinBox);
bool writePowerGoodOff(pageWrite::Writer &writer, PMBusDeviceHandle handle, QDoubleSpinBox *spinBox);
bool writeVinOn(pageWrite::Writer &writer, PMBusDeviceHandle handle, QDoubleSpinBox *spinBox);
bool writeVinUvWarnLimit(pageWrite::Writer &writer, PMBusDeviceHandle handle, QDoubleSpinBox *spinBox);
bool writeVinOvWarnLimit(pageWrite::Writer &writer, PMBusDeviceHandle handle, QDoubleSpinBox *spinBox);
bool writeVoutUvWarnLimit(pageWrite::Writer &writer, PMBusDeviceHandle handle, QDoubleSpinBox *spinBox);
bool writeVauxUvWarnLimit(pageWrite::Writer &writer, PMBusDeviceHandle handle, QDoubleSpinBox *spinBox);
bool writeVauxOvWarnLimit(pageWrite::Writer &writer, PMBusDeviceHandle handle, QDoubleSpinBox *spinBox);
bool writeMfrIinOcWarnLimit(pageWrite::Writer &writer, PMBusDeviceHandle handle, QDoubleSpinBox *spinBox);
bool writeIinOcWarnLimit(pageWrite::Writer &writer, PMBusDeviceHandle handle, QDoubleSpinBox *spinBox);
bool writeOtWarnLimit(pageWrite::Writer &writer, PMBusDeviceHandle handle, QDoubleSpinBox *spinBox);
bool writeOtFaultLimit(pageWrite::Writer &writer, PMBusDeviceHandle handle, QDoubleSpinBox *spinBox);
bool writePinOpWarnLimit(pageWrite::Writer &writer, PMBusDeviceHandle handle, QDoubleSpinBox *spinBox);
bool writeMfrPinOpWarnLimit(pageWrite::Writer &writer, PMBusDeviceHandle handle, QDoubleSpinBox *spinBox);

// Writes the low 8 bits of value to SAMPLES_FOR_AVG (the base-2 logarithm of the number of
// samples averaged) and logs the whole value; a refused write logs "! PMBusSAMPLES_FOR_AVG
// write failed: the chip refused <shows' choice>." instead, runs readBack (which shows again
// what the chip holds, and the event log then what shows holds) and returns false.
bool writeSamplesForAvg(pageWrite::Writer &writer, PMBusDeviceHandle handle, int value,
                        const std::function<void()> &readBack, const QWidget *shows = nullptr);

// ---- Sample counts ----

// The register page and the configuration dock list the chip's sample counts in opposite
// orders. target shows the count source shows (no item when source shows none; a count
// target does not list leaves it as it is).
void matchSampleCount(QComboBox *target, const QComboBox *source);
// Each of the two follows the other's count, never its position; b takes a's count at once,
// without a signal.
void linkSampleCounts(QComboBox *a, QComboBox *b);

// ---- Design helpers ----

// The E96 series value nearest a positive value, in its own decade (9.9 gives 10, a value
// exactly half-way between two series values gives the lower one). Zero, a negative value
// or one that is not finite has no series value and comes back unchanged.
double nearestE96Value(const double &value);

// DIRECT coefficients for code = (m * real + b) * 10^R through two points: the R from -3
// up that keeps the most digits in the 16-bit m and b. Returns 0 with m, b and R written;
// 1 when no R up to 4 fits (m and b untouched, R left at 5). Two points with the same real
// value, or so flat that m would round to 0, never fit.
int directCoefficientsFromPoints(float real1, float real2, float code1, float code2, int16_t &m,
                                 int16_t &b, int8_t &R);

// Centres the table's cells, colours its last column blue, runs the dialog modally and,
// when it is accepted with a selected cell, makes that cell's row the combo box's index.
void pickFromTableDialog(QDialog *dialog, QTableWidget *table, QComboBox *comboBox);
