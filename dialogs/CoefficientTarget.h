// What the two-point calibration wizard needs of the coefficient editor that opens it: the
// window it sits in, and the two ways a fitted m, b and R go back into the editor's table (and
// from there into the bus library). Dialog_coefficient implements it; the wizard knows no more
// of the editor than this.
#pragma once

#include <QtCore/QtGlobal>

class QWidget;

class CoefficientTarget
{
public:
    virtual ~CoefficientTarget() = default;

    // The wizard's parent window.
    virtual QWidget *targetWindow() = 0;
    // Stores m, b and R in the command's row. True only when a row took them.
    virtual bool setCoefficientsForCommand(quint8 command, qint16 m, qint16 b, qint8 R) = 0;
    // Applies m, b and R to every command that shares coefficients with this one.
    // 0: applied, or nothing to apply; 1: the user did not choose OK.
    virtual int applyToAssociatedCommands(quint8 command, qint16 m, qint16 b, qint8 R) = 0;
};
