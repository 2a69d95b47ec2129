// Per-slot DIRECT coefficient store and conversions.
#include "PMBus_coeff.h"
#include "PMBus_packet_lib_IO.h"
