// The PMBus traffic trace decoder: one text line per bus transaction part, written to a descriptor.
#pragma once

#include <cstdint>

struct PMBusTrafficDecoder;

// Prints a write (command code first in bytes).
typedef int (*PMBusTraceWritePrinter)(PMBusTrafficDecoder *decoder, uint8_t address, int length,
                                      const uint8_t *bytes, const char *label, const char *suffix, int acknowledged,
                                      int stop, int pec);
// Prints the data part of a read; gets the request bytes as well as the bytes read.
typedef int (*PMBusTraceReadPrinter)(PMBusTrafficDecoder *decoder, uint8_t address, int write_length,
                                     const uint8_t *write_bytes, int read_length, const uint8_t *read_bytes,
                                     const char *label, const char *suffix, int acknowledged, int stop, int pec);

struct PMBusTraceCommandEntry {
    const char *name;
    PMBusTraceWritePrinter write_printer;  // null: the write prints through PMBusTraceGeneric
    PMBusTraceReadPrinter read_printer;    // null: a read prints its request line only
    int size;  // 0 send byte, 1 byte, 2 word, n fixed block, -1 variable block, -2 reserved
};

struct PMBusTrafficDecoder {
    char *device_name;  // chip model once set, else null
    int flag;
    int counter;  // transactions traced so far
    int fd;       // output descriptor, one write() per line
    PMBusTraceCommandEntry *table;  // 256 entries, owned
};

PMBusTrafficDecoder *PMBusTraceCreate(int flag, const char *device_name, int fd);
PMBusTraceCommandEntry *PMBusTraceNewCommandTable(const char *device_name);
// -1 argument missing, -2 name already set, else PMBusTraceSelectChip's result.
int PMBusTraceSetDevice(PMBusTrafficDecoder *decoder, const char *device_name);
// 0 when the name is one of the known chips (table patched from 0xD0 on), else -1.
int PMBusTraceSelectChip(PMBusTraceCommandEntry *table, const char *device_name);
void PMBusTraceClose(PMBusTrafficDecoder *decoder, int keep_fd);

void PMBusTraceLoadChip_QP7140(PMBusTraceCommandEntry *table);
void PMBusTraceLoadChip_QP7140I(PMBusTraceCommandEntry *table);
void PMBusTraceLoadChip_QP7240(PMBusTraceCommandEntry *table);
void PMBusTraceLoadChip_QP7250(PMBusTraceCommandEntry *table);
void PMBusTraceLoadChip_QP7310(PMBusTraceCommandEntry *table);
void PMBusTraceLoadChip_QP7320(PMBusTraceCommandEntry *table);
void PMBusTraceLoadChip_QP7410(PMBusTraceCommandEntry *table);
void PMBusTraceLoadChip_QP7420(PMBusTraceCommandEntry *table);
void PMBusTraceLoadChip_QP7630(PMBusTraceCommandEntry *table);

// One write transaction: 0 when the command has a write printer, -1 when it printed generically.
int PMBusTraceWrite(PMBusTrafficDecoder *decoder, uint8_t address, int length, const uint8_t *bytes,
                    const char *label, const char *suffix, int acknowledged, int stop, int pec);
// One write-then-read transaction: the request line, then the data line.
int PMBusTraceRead(PMBusTrafficDecoder *decoder, uint8_t address, int write_length, const uint8_t *write_bytes,
                   int read_length, const uint8_t *read_bytes, const char *label, const char *suffix,
                   int acknowledged, int stop, int pec);

// Write printers.
int PMBusTraceSendByte(PMBusTrafficDecoder *decoder, uint8_t address, int length, const uint8_t *bytes,
                       const char *label, const char *suffix, int acknowledged, int stop, int pec);
int PMBusTraceWriteByte(PMBusTrafficDecoder *decoder, uint8_t address, int length, const uint8_t *bytes,
                        const char *label, const char *suffix, int acknowledged, int stop, int pec);
int PMBusTraceWriteWord(PMBusTrafficDecoder *decoder, uint8_t address, int length, const uint8_t *bytes,
                        const char *label, const char *suffix, int acknowledged, int stop, int pec);
int PMBusTraceBlockWrite(PMBusTrafficDecoder *decoder, uint8_t address, int length, const uint8_t *bytes,
                         const char *label, const char *suffix, int acknowledged, int stop, int pec);
// A command without printer; direction is 'W' or 'R'.
int PMBusTraceGeneric(PMBusTrafficDecoder *decoder, uint8_t address, char direction, int length,
                      const uint8_t *bytes, const char *label, const char *suffix, int acknowledged, int stop,
                      int pec);

// Read printers.
int PMBusTraceReadByte(PMBusTrafficDecoder *decoder, uint8_t address, int write_length, const uint8_t *write_bytes,
                       int read_length, const uint8_t *read_bytes, const char *label, const char *suffix,
                       int acknowledged, int stop, int pec);
int PMBusTraceReadWord(PMBusTrafficDecoder *decoder, uint8_t address, int write_length, const uint8_t *write_bytes,
                       int read_length, const uint8_t *read_bytes, const char *label, const char *suffix,
                       int acknowledged, int stop, int pec);
int PMBusTraceBlockRead(PMBusTrafficDecoder *decoder, uint8_t address, int write_length, const uint8_t *write_bytes,
                        int read_length, const uint8_t *read_bytes, const char *label, const char *suffix,
                        int acknowledged, int stop, int pec);
int PMBusTraceQuery(PMBusTrafficDecoder *decoder, uint8_t address, int write_length, const uint8_t *write_bytes,
                    int read_length, const uint8_t *read_bytes, const char *label, const char *suffix,
                    int acknowledged, int stop, int pec);

// Block dumps into a line buffer of the given capacity holding *length characters; both stop
// short of the decoder's line limit so a long block never overruns the line.
void PMBusTraceAppendHex(char *line, int *length, int capacity, const uint8_t *bytes, int count, int acknowledged);
void PMBusTraceAppendAscii(char *line, int *length, int capacity, const uint8_t *bytes, int count);
