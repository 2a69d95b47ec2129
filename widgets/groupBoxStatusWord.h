// Status-register box for STATUS_WORD (0x79).
#pragma once

#include "groupBoxStatus2Byte.h"

class groupBoxStatusWord : public groupBoxStatus2Byte
{
public:
    explicit groupBoxStatusWord(QWidget *parent = nullptr);
};
