// Fuzz target: DIRECT conversions with arbitrary coefficients (any m, b, R, including m = 0
// and exponents far outside what a chip uses), arbitrary codes and arbitrary real values
// (NaN, infinities, huge), and the coefficient fit from arbitrary ranges. Float-to-integer
// overflow is caught by the sanitizer; the register codes are checked to stay in range.
#include <fcntl.h>
#include <unistd.h>

#include <cmath>
#include <cstdint>

#include "PMBusLib.h"
#include "fuzz_input.h"

namespace {
void check(bool condition)
{
    if (!condition)
        __builtin_trap();
}

PMBusDeviceHandle slot()
{
    static PMBusDeviceHandle h = [] {
        int status = 0;
        return PMBusOpen(&status, open("/dev/null", O_WRONLY | O_CLOEXEC), PMBusHostAdapter_DUMMY, 1, 400000, 0x40);
    }();
    return h;
}
}  // namespace

extern "C" int HVN_FUZZ_ENTRY(const uint8_t *data, size_t size)
{
    const PMBusDeviceHandle h = slot();
    if (h < 0)
        return 0;
    int cleared = 0;
    PMBusClearAllCoefficients(&cleared, h);
    FuzzInput in(data, size);
    while (!in.empty()) {
        const uint8_t op = in.byte();
        const uint8_t cmd = in.byte();
        int status = 0;
        switch (op % 6) {
        case 0: {
            const int16_t m = int16_t(in.word()), b = int16_t(in.word());
            const int8_t R = int8_t(in.byte());
            const bool was_valid = PMBusDeviceSlots[h].coeff[cmd].valid;
            PMBusSetCoefficients(&status, h, cmd, b, m, R);
            // A slope of 0 maps every value to one code: refused, and the set in use stays.
            if (m == 0)
                check(status != 0 && bool(PMBusDeviceSlots[h].coeff[cmd].valid) == was_valid);
            int16_t gm = 0, gb = 0;
            int8_t gR = 0;
            int get_status = 0;
            PMBusGetCoefficients(&get_status, h, cmd, &gb, &gm, &gR);
            break;
        }
        case 1: {
            const float real_min = in.real(), real_max = in.real();
            const int code_min = int16_t(in.word()), code_max = int16_t(in.word());
            PMBusSetCoeffInfo(&status, h, cmd, real_min, real_max, code_min, code_max, "fuzz");
            int16_t b = 1, m = 1;
            int8_t R = 1;
            PMBusCalcCoefficients(real_min, real_max, code_min, code_max, &b, &m, &R);
            break;
        }
        case 2: {
            const int raw = (op & 0x80) ? int(int16_t(in.word())) : int(in.word());
            PMBusDirectToReal(h, cmd, raw);
            break;
        }
        case 3: {
            const float x = in.real();
            const int code = PMBusRealToDirect(h, cmd, x);
            check(code >= -32768 && code <= 65535);
            const uint16_t word = PMBusRealToDirectWord(h, cmd, x, op & 0x80);
            (void)word;
            break;
        }
        case 4: {
            PMBusPacket p = PMBusPacketInit(2, in.byte(), in.byte());
            const int m = int16_t(in.word()), b = int16_t(in.word()), R = int8_t(in.byte());
            PMBusPacketWordToReal(p, m, b, R);
            PMBusPacketWordScaled(p);
            break;
        }
        default: {
            int local = 0;
            if (op & 0x80)
                PMBusClearAllCoefficients(&local, h);
            else
                PMBusClearCoefficients(&local, h, cmd);
            break;
        }
        }
        // Whatever happened, a record in use has a slope.
        const PMBusCoeffRecord &rec = PMBusDeviceSlots[h].coeff[cmd];
        if (rec.valid)
            check(rec.m != 0);
    }
    return 0;
}
