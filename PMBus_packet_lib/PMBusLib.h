// The whole bus library in one include, for the program's pages and dialogs.
#pragma once

#include "PMBus_status.h"
#include "PMBus_packet_lib.h"
#include "PMBus_trace.h"
#include "PMBus_packet_lib_IO.h"
#include "PMBus_coeff.h"
#include "PMBus_commands.h"
#include "PMBusLib_QP7140.h"
#include "PMBus_pol.h"
#include "vI2C.h"
#include "dv_ftd2xx.h"
