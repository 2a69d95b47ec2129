// Device slots, adapter ports and the transactions on them.
#include "PMBus_packet_lib_IO.h"

PMBusDeviceSlot PMBusDeviceSlots[PMBUS_MAX_DEVICES];
PMBusAdapterPort PMBusAdapterPorts[4][PMBUS_MAX_ADAPTER_PORTS];
