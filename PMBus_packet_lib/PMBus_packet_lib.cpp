// SMBus packets, PEC, the PMBus command table and the DIRECT coefficient fit.
#include "PMBus_packet_lib.h"

#include <cstring>

PMBusPacket PMBusPacketInitV(int n, va_list values)
{
    PMBusPacket packet;
    memset(&packet, 0, sizeof packet);
    return packet;
}

PMBusPacket PMBusPacketInit(int n, ...)
{
    va_list values;
    va_start(values, n);
    PMBusPacket packet = PMBusPacketInitV(n, values);
    va_end(values);
    return packet;
}

uint8_t PMBusPacketByte(PMBusPacket packet) { return packet.data[0]; }
uint16_t PMBusPacketWord(PMBusPacket packet) { return static_cast<uint16_t>(packet.data[0] | packet.data[1] << 8); }
uint8_t PMBusByteAt(const uint8_t *p) { return p[0]; }
uint16_t PMBusWordAt(const uint8_t *p) { return static_cast<uint16_t>(p[0] | p[1] << 8); }
float PMBusPacketWordToReal(PMBusPacket, int, int, int) { return 0.0f; }
int16_t PMBusPacketWordScaled(PMBusPacket) { return 0; }
uint8_t PMBusPecStep(uint8_t, int) { return 0; }
int PMBusPecCompute(uint8_t *, uint8_t, uint8_t, uint8_t, int, int, uint8_t *) { return 0; }
const PMBusCommandInfo PMBusCommandTable[256] = {};
void PMBusCalcCoefficients(float, float, int, int, int16_t *, int16_t *, int8_t *) {}
