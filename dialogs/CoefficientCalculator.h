// Two-point calibration wizard for the DIRECT coefficients of one PMBus command.
//
// The user sets the quantity to two operating points, enters what an external instrument
// reads at each and either samples the chip's raw code (averaged over a chosen number of
// reads) or types it. calculate() fits m, b and R through the two points; apply() hands them
// to the coefficient editor, which stores the command's row in the bus library.
//
// One wizard belongs to each coefficient editor: the editor builds it in its constructor,
// calls setCommand() for the row the user clicks and shows it modeless.
#pragma once

#include <QtCore/QVector>
#include <QtCore/QtGlobal>
#include <QtWidgets/QDialog>


#include "CoefficientCalculator_form.h"
#include "CoefficientTarget.h"
#include "adapterPass.h"
#include "PMBus_coeff.h"

class QMessageBox;

class CoefficientCalculator : public QDialog, public Ui_CoefficientCalculator
{
    Q_OBJECT

public:
    // Built as a child of the editor (it is hidden until the editor shows it). The editor is
    // not owned; it must outlive the wizard, which Qt's parent ownership guarantees.
    CoefficientCalculator(PMBusDeviceHandle handle, CoefficientTarget *editor);
    ~CoefficientCalculator() override;

    // The commands whose raw code may be sampled from the device; a copy is kept.
    void setTelemetryCommands(const QVector<quint8> &commands);
    // Loads a command: its name, its present coefficients from the bus library, and clears
    // the measurements and the calculated row.
    void setCommand(quint8 command);

    // The fit of calculate() without the form: code = (m * value + b) * 10^R through the two
    // points, m and b scaled into 16 bits. m, b and R mean something only when the outcome is Ok.
    struct Fit
    {
        // NoSlope: equal (or non-finite) measured values. OutOfRange: no power of ten brings
        // both m and b into 16 bits with a non-zero m.
        enum Outcome { Ok, CodesTooClose, NegativeLsb, NoSlope, OutOfRange };
        Outcome outcome;
        qint32 m;  // rounded, within 16 bits
        qint32 b;  // rounded, within 16 bits
        int R;
    };
    static Fit fitTwoPoints(double value1, int code1, double value2, int code2);

    // The reads of one press of a sample button run as one pass on the device's adapter, so that
    // an adapter that has fallen silent costs the press one time-out, not one per sample, and the
    // event log names it. A placed page hands in its link to the adapter, whose passes its own
    // actions and ticks share; without one the pass tells the loss by itself.
    void readThrough(adapterPass::Link *pageLink) { link = pageLink; }

public slots:
    // The coefficient records changed (the editor refilled or stored them): when the loaded
    // command's record is no longer the one the present row shows, the present row shows the new
    // one and the calculated results are cleared, as they were made for the old one.
    void recordsChanged();
    void maxFlexibility(bool editable);
    void apply();
    void applyAndClose();
    void applyAssociatedCommands();
    void setCalculatedOffsetLSB();
    void collectSamples();
    void calculate();

private:
    void setFieldEditable(QAbstractSpinBox *box, bool editable);
    // True when none of the calculated m, b and R boxes shows "-----".
    bool calculatedRowSet() const;
    // The calculated m, b and R, when the row holds them.
    bool calculatedRow(int *m, int *b, int *R) const;
    // The code a box stands for: a signed command's negative codes sit in the box as their
    // 16-bit pattern, above the command's code maximum.
    int boxCode(const HexSpinBox *box) const;
    void showPresent(int m, int b, int R);
    void clearChange();
    // The calculated row back to "-----", and nothing to apply to the associated commands.
    void clearCalculated();
    void warn(const QString &text);

    PMBusDeviceHandle deviceHandle;
    CoefficientTarget *editor;
    quint8 commandCode;
    bool signedCodes;
    quint16 codeMaximum;
    QMessageBox *helpBox;
    QVector<quint8> telemetryCommands;
    // The library's record of the loaded command as the present row shows it.
    PMBusCoeffInfoRead loadedRecord;
    bool commandLoaded = false;
    // Set while the wizard's own results go into the records.
    bool applying = false;
    adapterPass::Link *link = nullptr;
};
