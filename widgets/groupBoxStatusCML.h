// Status-register box for STATUS_CML (0x7E).
#pragma once

#include "groupBoxStatus1Byte.h"

class groupBoxStatusCML : public groupBoxStatus1Byte
{
public:
    explicit groupBoxStatusCML(QWidget *parent = nullptr);
};
