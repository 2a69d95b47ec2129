// Status-register box for STATUS_INPUT (0x7C).
#pragma once

#include "groupBoxStatus1Byte.h"

class groupBoxStatusInput : public groupBoxStatus1Byte
{
public:
    explicit groupBoxStatusInput(QWidget *parent = nullptr);
};
