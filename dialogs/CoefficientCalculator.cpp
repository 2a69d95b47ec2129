#include "CoefficientCalculator.h"

#include <QtWidgets/QMessageBox>

#include <cmath>
#include <cstdio>
#include <optional>

#include "CoeffRecordSnapshot.h"
#include "PMBus_packet_lib_IO.h"
#include "telemetryReadOut.h"

namespace {

const char *const kGreyBox = "background-color:rgba(220, 220, 220, 255);";

// Nearest integer, halves away from zero (the rounding of every coefficient in the program).
double roundAway(double x)
{
    return std::round(x);
}

bool inInt16(double x)
{
    return x >= -32768.0 && x <= 32767.0;
}

// The line implied by DIRECT coefficients: real = lsb * code - offset.
double lsbOf(int m, int R)
{
    return std::pow(10.0, -R) * (1.0 / m);
}

double offsetOf(int m, int b)
{
    return (1.0 / m) * b;
}

double percentChange(double now, double before)
{
    if (before != 0.0)
        return (now - before) * 100.0 / before;
    return now != 0.0 ? 100.0 : 0.0;
}

}  // namespace

CoefficientCalculator::CoefficientCalculator(PMBusDeviceHandle handle, CoefficientTarget *editor)
    : QDialog(editor ? editor->targetWindow() : nullptr, Qt::WindowFlags()), deviceHandle(handle), editor(editor), commandCode(0),
      signedCodes(false), codeMaximum(0), helpBox(nullptr)
{
    setupUi(this);

    helpBox = new QMessageBox(QMessageBox::Information, tr("Coefficient Calculator Help"),
                              tr("<p>This wizard calculates the coefficients based on 2 sets of measurements.</p>"
                                 "<p>Set the number of samples you would like to collect, enter the measured value "
                                 "from your test instrument, and click Collect Samples to get the average register "
                                 "value for the samples.</p>"
                                 "<p>Adjust the conditions so that the register value will change by at least 100 "
                                 "codes, and repeat.</p>"
                                 "<p>Then click Calculate to determine the m, b, and R values for the 2 sets of "
                                 "data.</p>"
                                 "<p>Click Apply to apply the calculated coefficients to the GUI.  If you would like "
                                 "to apply the same coefficients to related commands (e.g. for READ_VIN, apply to "
                                 "all other VIN commands), click Apply to Associated Commands.</p>"
                                 "<p>It is possible to override or enter values for debugging purposes.  Click Allow "
                                 "User Entries if you would like to edit the average codes or the calculated b, m, "
                                 "or R values.  This could be also be useful for non-telemetry parameters for which "
                                 "sample data is not available.</p>"),
                              QMessageBox::NoButton, this);
    helpBox->setTextFormat(Qt::RichText);
    helpBox->setWindowModality(Qt::NonModal);

    connect(pushButton_Help, SIGNAL(clicked()), helpBox, SLOT(show()));
    connect(pushButton_collectSamples1, SIGNAL(clicked()), this, SLOT(collectSamples()));
    connect(pushButton_collectSamples2, SIGNAL(clicked()), this, SLOT(collectSamples()));
    connect(pushButton_Calculate, SIGNAL(clicked()), this, SLOT(calculate()));
    connect(pushButton_Cancel, SIGNAL(clicked()), this, SLOT(close()));
    connect(pushButton_Cancel, SIGNAL(clicked()), helpBox, SLOT(close()));
    connect(pushButton_Apply, SIGNAL(clicked()), this, SLOT(apply()));
    connect(pushButton_OK, SIGNAL(clicked()), this, SLOT(applyAndClose()));
    connect(pushButton_ApplyAssociated, SIGNAL(clicked()), this, SLOT(applyAssociatedCommands()));
    connect(checkBox_editable, SIGNAL(toggled(bool)), this, SLOT(maxFlexibility(bool)));
    connect(spinBox_mCalculated, SIGNAL(valueChanged(int)), this, SLOT(setCalculatedOffsetLSB()));
    connect(spinBox_bCalculated, SIGNAL(valueChanged(int)), this, SLOT(setCalculatedOffsetLSB()));
    connect(spinBox_RCalculated, SIGNAL(valueChanged(int)), this, SLOT(setCalculatedOffsetLSB()));

    maxFlexibility(false);

    const QString grey = QString::fromLatin1(kGreyBox);
    for (QWidget *box : {static_cast<QWidget *>(spinBox_mPresent), static_cast<QWidget *>(spinBox_bPresent),
                         static_cast<QWidget *>(spinBox_RPresent), static_cast<QWidget *>(doubleSpinBox_lsbPresent),
                         static_cast<QWidget *>(doubleSpinBox_offsetPresent),
                         static_cast<QWidget *>(doubleSpinBox_lsbCalculated),
                         static_cast<QWidget *>(doubleSpinBox_offsetCalculated),
                         static_cast<QWidget *>(doubleSpinBox_lsbChange),
                         static_cast<QWidget *>(doubleSpinBox_offsetChange)})
        box->setStyleSheet(grey);
}

// The form's widgets and the help box are Qt children and go with the dialog.
CoefficientCalculator::~CoefficientCalculator() = default;

void CoefficientCalculator::setTelemetryCommands(const QVector<quint8> &commands)
{
    telemetryCommands = commands;
}

void CoefficientCalculator::setCommand(quint8 command)
{
    commandCode = command;

    const PMBusCoeffInfoRead stored = PMBusReadCoeffInfo(deviceHandle, command);

    // Sampling needs a bus: the design tool's adapter has none.
    const bool sampling = telemetryCommands.contains(command) &&
                          PMBusHostAdapterHandle(nullptr, deviceHandle) != PMBusHostAdapter_DUMMY;
    pushButton_collectSamples1->setVisible(sampling);
    pushButton_collectSamples2->setVisible(sampling);
    label_numSamples->setVisible(sampling);
    spinBox_numSamples->setVisible(sampling);

    // What the wizard stands on from now: a command without a record has none.
    loadedRecord = stored;
    commandLoaded = true;
    if (!stored.ok)
        return;

    signedCodes = stored.code_min < 0;
    codeMaximum = quint16(stored.code_max);

    label_commandInfo->setText(QString::fromLatin1(stored.name) + QStringLiteral(" (") +
                               QString::number(command, 16).toUpper() + QStringLiteral("h)"));

    doubleSpinBox_measuredValue1->setValue(doubleSpinBox_measuredValue1->minimum());
    doubleSpinBox_measuredValue2->setValue(doubleSpinBox_measuredValue2->minimum());
    hexSpinBox_avgSampleCode1->setValue(hexSpinBox_avgSampleCode1->minimum());
    hexSpinBox_avgSampleCode2->setValue(hexSpinBox_avgSampleCode2->minimum());

    showPresent(stored.m, stored.b, stored.R);
    clearCalculated();
}

void CoefficientCalculator::clearCalculated()
{
    spinBox_mCalculated->setValue(spinBox_mCalculated->minimum());
    spinBox_bCalculated->setValue(spinBox_bCalculated->minimum());
    spinBox_RCalculated->setValue(spinBox_RCalculated->minimum());
    doubleSpinBox_lsbCalculated->setValue(doubleSpinBox_lsbCalculated->minimum());
    doubleSpinBox_offsetCalculated->setValue(doubleSpinBox_offsetCalculated->minimum());
    clearChange();
    pushButton_ApplyAssociated->setEnabled(false);
}

void CoefficientCalculator::recordsChanged()
{
    if (!commandLoaded || applying)
        return;
    const PMBusCoeffInfoRead now = PMBusReadCoeffInfo(deviceHandle, commandCode);
    if (CoeffRecordSnapshot::sameRecord(now, loadedRecord))
        return;
    // Default Values, a file, an edit in the table or Cancel put another record in place: results
    // worked out against the old one, and "Apply to Associated Commands" with them, would carry
    // the old record into the commands now.
    loadedRecord = now;
    if (now.ok) {
        signedCodes = now.code_min < 0;
        codeMaximum = quint16(now.code_max);
        showPresent(now.m, now.b, now.R);
    }
    clearCalculated();
}

void CoefficientCalculator::showPresent(int m, int b, int R)
{
    spinBox_mPresent->setValue(m);
    spinBox_bPresent->setValue(b);
    spinBox_RPresent->setValue(R);
    // m = 0 describes no line: its LSB and offset stay "-----" instead of an infinity.
    if (m == 0) {
        doubleSpinBox_lsbPresent->setValue(doubleSpinBox_lsbPresent->minimum());
        doubleSpinBox_offsetPresent->setValue(doubleSpinBox_offsetPresent->minimum());
        return;
    }
    doubleSpinBox_lsbPresent->setValue(lsbOf(m, R));
    doubleSpinBox_offsetPresent->setValue(offsetOf(m, b));
}

void CoefficientCalculator::clearChange()
{
    doubleSpinBox_lsbChange->setValue(doubleSpinBox_lsbChange->minimum());
    doubleSpinBox_offsetChange->setValue(doubleSpinBox_offsetChange->minimum());
}

void CoefficientCalculator::collectSamples()
{
    HexSpinBox *target = nullptr;
    if (sender() == pushButton_collectSamples1)
        target = hexSpinBox_avgSampleCode1;
    else if (sender() == pushButton_collectSamples2)
        target = hexSpinBox_avgSampleCode2;
    if (!target)
        return;

    const int count = spinBox_numSamples->value();
    qint64 sum = 0;
    int failedSample = 0;  // 1-based; 0 while every read came through
    const auto reads = [&] {
        for (int i = 0; i < count; ++i) {
            int status = 0;
            int code;
            if (signedCodes)
                code = qint16(PMBusReadSignedWord(&status, deviceHandle, commandCode));
            else
                code = PMBusReadWord(&status, deviceHandle, commandCode);
            if (status != 0) {
                failedSample = i + 1;
                return;
            }
            sum += code;
        }
    };
    {
        std::optional<adapterPass::Pass> pass;
        if (link)
            pass.emplace(*link, deviceHandle);
        else
            pass.emplace(deviceHandle, "the samples could not be read");
        reads();
    }
    // A failed read returns no reading; averaging it in would put a made-up code in front of
    // the user, so one failure discards the whole set.
    if (failedSample != 0) {
        std::fprintf(stderr, "Coefficient calculator: reading command 0x%02X failed (sample %d of %d); "
                             "no average taken.\n",
                     unsigned(commandCode), failedSample, count);
        std::fflush(stderr);
        warn(tr("Reading the samples failed; the average code was not changed."));
        return;
    }
    // Integer division truncates toward zero, also for a negative sum.
    int average = int(sum / count);
    if (average < 0)
        average += 65536;  // the register's own two's-complement pattern; calculate() undoes it
    target->setValue(average);
}

CoefficientCalculator::Fit CoefficientCalculator::fitTwoPoints(double value1, int code1, double value2, int code2)
{
    Fit fit{Fit::NoSlope, 0, 0, 0};
    if (std::abs(code2 - code1) < 100) {
        fit.outcome = Fit::CodesTooClose;
        return fit;
    }
    if (!std::isfinite(value1) || !std::isfinite(value2))
        return fit;

    const float lsb = float((value1 - value2) / double(code1 - code2));
    if (lsb < 0.0f) {
        fit.outcome = Fit::NegativeLsb;
        return fit;
    }
    // Equal measured values (or a difference lost in single precision) give no slope at all:
    // 1 / lsb would be infinite and no power of ten brings it into 16 bits.
    if (!(lsb > 0.0f) || !std::isfinite(lsb))
        return fit;

    double m = 1.0 / double(lsb);
    float b = float(m * double(float(double(code1) * double(lsb) - value1)));
    fit.outcome = Fit::OutOfRange;
    if (!std::isfinite(b))
        return fit;
    int R = 0;

    while ((m > 32767.0 || m < -32768.0 || b > 32767.0f || b < -32768.0f) && R < 127) {
        m = m / 10.0;
        b = float(double(b) / 10.0);
        ++R;
    }
    while (std::trunc(std::fabs(m)) <= 3276.0 && std::trunc(std::fabs(double(b))) <= 3276.0 && R > -128) {
        m = m * 10.0;
        b = float(double(b) * 10.0);
        --R;
    }
    // The last step up can carry a value just under 3277 past the 16-bit range once rounded
    // (3276.9 -> 32769); such a value would be clamped, or for b read as "not calculated".
    // Take that step back instead.
    if ((!inInt16(roundAway(m)) || !inInt16(roundAway(b))) && R < 127) {
        m = m / 10.0;
        b = float(double(b) / 10.0);
        ++R;
    }
    if (!inInt16(roundAway(m)) || !inInt16(roundAway(b)) || roundAway(m) == 0.0)
        return fit;

    fit.outcome = Fit::Ok;
    fit.m = qint32(roundAway(m));
    fit.b = qint32(roundAway(b));
    fit.R = R;
    return fit;
}

int CoefficientCalculator::boxCode(const HexSpinBox *box) const
{
    int code = box->value();
    if (signedCodes && code > int(codeMaximum))
        code -= 65536;
    return code;
}

void CoefficientCalculator::calculate()
{
    // A code box that shows none holds no sample: its -1 is no register code to fit.
    if (telemetryReadOut::showsNone(hexSpinBox_avgSampleCode1) ||
        telemetryReadOut::showsNone(hexSpinBox_avgSampleCode2)) {
        clearCalculated();
        warn(tr("Average sample codes required to calculate."));
        return;
    }
    const int code1 = boxCode(hexSpinBox_avgSampleCode1);
    const int code2 = boxCode(hexSpinBox_avgSampleCode2);
    // A refused calculation leaves no results: those of an earlier one belong to other points.
    if (std::abs(code2 - code1) < 100) {
        clearCalculated();
        warn(tr("Codes must be at least 100 apart."));
        return;
    }
    if (doubleSpinBox_measuredValue1->value() == doubleSpinBox_measuredValue1->minimum() ||
        doubleSpinBox_measuredValue2->value() == doubleSpinBox_measuredValue2->minimum()) {
        clearCalculated();
        warn(tr("Measured values required to calculate."));
        return;
    }

    const Fit fit = fitTwoPoints(doubleSpinBox_measuredValue1->value(), code1, doubleSpinBox_measuredValue2->value(),
                                 code2);
    if (fit.outcome != Fit::Ok)
        clearCalculated();
    switch (fit.outcome) {
    case Fit::Ok:
        break;
    case Fit::CodesTooClose:
        warn(tr("Codes must be at least 100 apart."));
        return;
    case Fit::NegativeLsb:
        warn(tr("Calculated LSB < 0."));
        return;
    case Fit::NoSlope:
        warn(tr("Measured values must differ."));
        return;
    case Fit::OutOfRange:
        warn(tr("No m, b and R within 16 bits fit these points."));
        return;
    }

    spinBox_mCalculated->setValue(fit.m);
    spinBox_bCalculated->setValue(fit.b);
    spinBox_RCalculated->setValue(fit.R);
}

bool CoefficientCalculator::calculatedRowSet() const
{
    return spinBox_mCalculated->value() != spinBox_mCalculated->minimum() &&
           spinBox_bCalculated->value() != spinBox_bCalculated->minimum() &&
           spinBox_RCalculated->value() != spinBox_RCalculated->minimum();
}

bool CoefficientCalculator::calculatedRow(int *m, int *b, int *R) const
{
    if (!calculatedRowSet())
        return false;
    *m = spinBox_mCalculated->value();
    *b = spinBox_bCalculated->value();
    *R = spinBox_RCalculated->value();
    return true;
}

void CoefficientCalculator::setCalculatedOffsetLSB()
{
    int m = 0, b = 0, R = 0;
    if (!calculatedRow(&m, &b, &R))
        return;
    // A typed m of 0 describes no line: show no LSB, offset or change rather than infinities.
    if (m == 0) {
        doubleSpinBox_lsbCalculated->setValue(doubleSpinBox_lsbCalculated->minimum());
        doubleSpinBox_offsetCalculated->setValue(doubleSpinBox_offsetCalculated->minimum());
        clearChange();
        return;
    }
    const double lsb = lsbOf(m, R);
    const double offset = offsetOf(m, b);
    doubleSpinBox_lsbCalculated->setValue(lsb);
    doubleSpinBox_offsetCalculated->setValue(offset);

    // Compared with the present coefficients themselves, not with the boxes' rounded read-outs
    // (an LSB of 0.00453 would otherwise be taken as 0.0045).
    const int mPresent = spinBox_mPresent->value();
    if (mPresent == 0) {
        clearChange();
        return;
    }
    doubleSpinBox_lsbChange->setValue(percentChange(lsb, lsbOf(mPresent, spinBox_RPresent->value())));
    doubleSpinBox_offsetChange->setValue(percentChange(offset, offsetOf(mPresent, spinBox_bPresent->value())));
}

void CoefficientCalculator::apply()
{
    // Records changed behind the wizard's back clear its results before they are applied.
    recordsChanged();
    // Nothing calculated, nothing to apply: not even to the associated commands, which would
    // otherwise get the present coefficients as if they were a calibration.
    int m = 0, b = 0, R = 0;
    if (!calculatedRow(&m, &b, &R))
        return;
    if (m == 0) {
        // The editor would divide by m to find the real range.
        warn(tr("m must not be 0; nothing was applied."));
        return;
    }
    if (!editor)
        return;  // nowhere to store them: do not show them as the present ones
    // The editor finds the command's row by its "0x.." text; a table loaded from a file that
    // writes the code otherwise, or twice, has no such row. Then nothing was stored, and the
    // present row must keep showing what the library still holds.
    applying = true;
    const bool stored = editor->setCoefficientsForCommand(commandCode, qint16(m), qint16(b), qint8(R));
    applying = false;
    loadedRecord = PMBusReadCoeffInfo(deviceHandle, commandCode);
    if (!stored) {
        warn(tr("The Coefficient Editor has no single row for command %1h; the coefficients were not applied.")
                 .arg(QString::number(commandCode, 16).toUpper()));
        return;
    }
    showPresent(m, b, R);
    clearChange();
    pushButton_ApplyAssociated->setEnabled(true);
}

void CoefficientCalculator::applyAndClose()
{
    apply();
    close();
}

void CoefficientCalculator::applyAssociatedCommands()
{
    // The results stand for the command's record only as long as that record is in place.
    recordsChanged();
    if (!pushButton_ApplyAssociated->isEnabled())
        return;
    const int m = spinBox_mPresent->value();
    if (m == 0) {
        warn(tr("m must not be 0; nothing was applied."));
        return;
    }
    if (!editor)
        return;
    applying = true;
    const int answer = editor->applyToAssociatedCommands(commandCode, qint16(m), qint16(spinBox_bPresent->value()),
                                                         qint8(spinBox_RPresent->value()));
    applying = false;
    loadedRecord = PMBusReadCoeffInfo(deviceHandle, commandCode);
    if (answer == 0)
        pushButton_ApplyAssociated->setEnabled(false);
}

void CoefficientCalculator::setFieldEditable(QAbstractSpinBox *box, bool editable)
{
    box->setButtonSymbols(editable ? QAbstractSpinBox::UpDownArrows : QAbstractSpinBox::NoButtons);
    box->setReadOnly(!editable);
    box->setKeyboardTracking(editable);
}

void CoefficientCalculator::maxFlexibility(bool editable)
{
    setFieldEditable(hexSpinBox_avgSampleCode1, editable);
    setFieldEditable(hexSpinBox_avgSampleCode2, editable);
    setFieldEditable(spinBox_mCalculated, editable);
    setFieldEditable(spinBox_bCalculated, editable);
    setFieldEditable(spinBox_RCalculated, editable);
    label_percentChange->setVisible(editable);
    doubleSpinBox_lsbChange->setVisible(editable);
    doubleSpinBox_offsetChange->setVisible(editable);
}

void CoefficientCalculator::warn(const QString &text)
{
    QMessageBox::warning(this, tr("Warning"), text, QMessageBox::Ok);
}
