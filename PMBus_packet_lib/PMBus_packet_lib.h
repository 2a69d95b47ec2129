// SMBus packets and their PEC, the 256-row PMBus command table and the DIRECT coefficient fit.
#pragma once

#include <cstdarg>
#include <cstdint>

#include "PMBus_status.h"

// One transfer: outgoing, the command code first and then its data low byte first;
// incoming, the bytes in bus order (a block answer begins with its byte count).
struct PMBusPacket {
    uint16_t size;
    uint8_t data[256];
};

enum { PMBusPacketCapacity = 256 };

// n values truncated to 8 bits; n = 0 or n above 256 gives an empty packet.
PMBusPacket PMBusPacketInit(int n, ...);
PMBusPacket PMBusPacketInitV(int n, va_list values);

uint8_t PMBusPacketByte(PMBusPacket packet);   // data[0]
uint16_t PMBusPacketWord(PMBusPacket packet);  // data[0] | data[1] << 8
uint8_t PMBusByteAt(const uint8_t *p);
uint16_t PMBusWordAt(const uint8_t *p);        // little-endian, no alignment needed

// data[0..1] as a signed 16-bit code Y, X = (1/m) * (Y * 10^-R - b) in single precision;
// m = 0 gives 32767.0.
float PMBusPacketWordToReal(PMBusPacket packet, int m, int b, int R);
// PMBusPacketWordToReal with m = 218, b = 0, R = -3, truncated toward zero to 16 bits.
int16_t PMBusPacketWordScaled(PMBusPacket packet);

// SMBus PEC: CRC-8, x^8 + x^2 + x + 1, initial 0. One module-wide running state.
uint8_t PMBusPecStep(uint8_t byte, int start);
// PEC over the 8-bit address (| 1 when read) and data[0..n-1]. insert stores it at data[n]
// (needs capacity > n, else "ERROR, not enough buffer space ..." and -1); pec_p receives it too.
int PMBusPecCompute(uint8_t *data, uint8_t n, uint8_t capacity, uint8_t address, int read, int insert,
                    uint8_t *pec_p);

// Access bits of a command table row.
enum {
    PMBusAccess_NONE = 0,
    PMBusAccess_SEND_BYTE = 1,
    PMBusAccess_READ = 2,
    PMBusAccess_WRITE = 4,
    PMBusAccess_READ_WRITE = 6,
    PMBusAccess_BLOCK = 8
};
// Size of a variable-length (block) command.
enum { PMBusSize_VARIABLE = 255 };

struct PMBusCommandInfo {
    uint32_t code;
    const char *name;
    uint8_t access;
    uint8_t size;
};

// Indexed by command code; row i has code i.
extern const PMBusCommandInfo PMBusCommandTable[256];

// Fits DIRECT coefficients (Y = (m X + b) 10^R) so that real_min..real_max maps onto
// code_min..code_max. Every given output is zeroed first and stays zero when nothing fits.
void PMBusCalcCoefficients(float real_min, float real_max, int code_min, int code_max, int16_t *b_p, int16_t *m_p,
                           int8_t *R_p);
