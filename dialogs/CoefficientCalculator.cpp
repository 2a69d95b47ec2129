#include "CoefficientCalculator.h"

#include <QtWidgets/QMessageBox>

CoefficientCalculator::CoefficientCalculator(PMBusDeviceHandle handle, Dialog_coefficient *editor)
    : QDialog(nullptr), deviceHandle(handle), editor(editor), commandCode(0), signedCodes(false),
      codeMaximum(0), helpBox(nullptr)
{
    setupUi(this);
}

CoefficientCalculator::~CoefficientCalculator() = default;

void CoefficientCalculator::setTelemetryCommands(const QVector<quint8> &commands)
{
    telemetryCommands = commands;
}

void CoefficientCalculator::setCommand(quint8 command)
{
    commandCode = command;
}

CoefficientCalculator::Fit CoefficientCalculator::fitTwoPoints(double, int, double, int)
{
    return Fit{Fit::NoSlope, 0, 0, 0};
}

void CoefficientCalculator::maxFlexibility(bool) {}
void CoefficientCalculator::apply() {}
void CoefficientCalculator::applyAndClose() {}
void CoefficientCalculator::applyAssociatedCommands() {}
void CoefficientCalculator::setCalculatedOffsetLSB() {}
void CoefficientCalculator::collectSamples() {}
void CoefficientCalculator::calculate() {}
void CoefficientCalculator::setFieldEditable(QAbstractSpinBox *, bool) {}
bool CoefficientCalculator::calculatedRowSet() const { return false; }
void CoefficientCalculator::warn(const QString &) {}
