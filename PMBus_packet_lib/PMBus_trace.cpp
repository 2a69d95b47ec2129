// The PMBus traffic trace decoder.
#include "PMBus_trace.h"

PMBusTrafficDecoder *PMBusTraceCreate(int, const char *, int) { return nullptr; }
PMBusTraceCommandEntry *PMBusTraceNewCommandTable(const char *) { return nullptr; }
int PMBusTraceSetDevice(PMBusTrafficDecoder *, const char *) { return -1; }
int PMBusTraceSelectChip(PMBusTraceCommandEntry *, const char *) { return -1; }
void PMBusTraceClose(PMBusTrafficDecoder *, int) {}
int PMBusTraceWrite(PMBusTrafficDecoder *, uint8_t, int, const uint8_t *, const char *, const char *, int, int, int)
{
    return 0;
}
int PMBusTraceRead(PMBusTrafficDecoder *, uint8_t, int, const uint8_t *, int, const uint8_t *, const char *,
                   const char *, int, int, int)
{
    return 0;
}
