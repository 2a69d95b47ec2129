// Status-register box for the chip's manufacturer-specific diagnostic word.
#pragma once

#include "groupBoxStatus2Byte.h"

class groupBoxDiagnosticWord : public groupBoxStatus2Byte
{
public:
    explicit groupBoxDiagnosticWord(QWidget *parent = nullptr);
};
