// Fuzz target: the accessors that decode what a device answers -- manufacturer texts,
// READ_EIN, COEFFICIENTS, the 12-byte telemetry blocks, status and DIRECT reads -- on a device
// slot whose virtual adapter connection is a socket pair holding the device's answers.
//
// Input: a 16-bit length L, L bytes of steps (an op byte and its arguments), then the answers:
// each [n][status][n data bytes] framed as the virtual server frames a reply.
//
// Checked besides the sanitizers: a failed read hands back no data (outputs keep what they
// held), texts are terminated, and no request the reads send is a write to the device.
#include <fcntl.h>
#include <sys/time.h>
#include <unistd.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

#include "PMBusLib.h"
#include "fake_server.h"
#include "fuzz_input.h"

namespace {

int nullFd()
{
    static int fd = open("/dev/null", O_WRONLY | O_CLOEXEC);
    return fd;
}

// The port-table row the fuzzed connection sits in; no test bench uses it.
const int kFakePort = PMBUS_MAX_ADAPTER_PORTS - 1;

void check(bool condition)
{
    if (!condition)
        __builtin_trap();
}

bool same(float a, float b) { return std::memcmp(&a, &b, sizeof a) == 0; }

const char *const kChips[] = {"QP7140", "QP7140I", "QP7240", "QP7250", "QP7310",
                              "QP7320", "QP7410",  "QP7420", "QP7630", "XX"};

// reply_status: the status the server answered this step with (all ones: no answer at all).
void textOp(FuzzInput &steps, PMBusDeviceHandle h, uint32_t reply_status)
{
    typedef const char *(*Getter)(int *, int *, PMBusDeviceHandle);
    static const Getter getters[] = {PMBusGetMFR_ID, PMBusGetMFR_MODEL, PMBusGetMFR_REVISION,
                                     PMBusGetMFR_IC_DEVICE, PMBusGetMFR_IC_DEVICE_REV};
    int ws = 0, rs = 0;
    const uint8_t pick = steps.byte();
    // The scan reads without status pointers: the failure is printed, not handed back.
    const bool quiet = pick & 0x80;
    const char *text = getters[pick % 5](quiet ? nullptr : &ws, quiet ? nullptr : &rs, h);
    check(text != nullptr);
    const size_t len = std::strlen(text);
    check(len <= 255);
    if (ws != 0 || rs != 0)
        check(len == 0);
    // Without status pointers the failure cannot be told apart: it must come back empty.
    if (reply_status != 0)
        check(len == 0);
}

void telemetryOp(FuzzInput &steps, PMBusDeviceHandle h, uint32_t reply_status)
{
    const float sentinel = -12345.5f;
    uint16_t diag = 0xBEEF;
    float v[6] = {sentinel, sentinel, sentinel, sentinel, sentinel, sentinel};
    int ws = 0, rs = 0;
    const uint8_t kind = steps.byte();
    // The pages read without status pointers.
    int *wsp = (kind & 0x80) ? nullptr : &ws, *rsp = (kind & 0x80) ? nullptr : &rs;
    switch (kind % 11) {
    case 0: {
        const uint8_t cmd = steps.byte(), c1 = steps.byte(), c2 = steps.byte(), c3 = steps.byte(),
                      c4 = steps.byte(), c5 = steps.byte();
        PMBusBlockReadTelemetry(wsp, rsp, h, &diag, &v[0], &v[1], &v[2], &v[3], &v[4], cmd, c1, c2, c3, c4, c5);
        break;
    }
    case 1: PMBusGetQP7140_BLOCK_READ(wsp, rsp, h, &diag, &v[0], &v[1], &v[2], &v[3], &v[4]); break;
    case 2: PMBusGetQP7140_BLACK_BOX_READ(wsp, rsp, h, &diag, &v[0], &v[1], &v[2], &v[3], &v[4]); break;
    case 3: PMBusGetQP7140_AVG_BLOCK_READ(wsp, rsp, h, &diag, &v[0], &v[1], &v[2], &v[3], &v[4]); break;
    case 4: PMBusGetMfrScaled_BLOCK_READ(wsp, rsp, h, &diag, &v[0], &v[1], &v[2], &v[3], &v[4]); break;
    case 5: PMBusGetMfrScaled_AVG_BLOCK_READ(wsp, rsp, h, &diag, &v[0], &v[1], &v[2], &v[3], &v[4]); break;
    case 6: PMBusGetMfrScaled_BLACK_BOX_READ(wsp, rsp, h, &diag, &v[0], &v[1], &v[2], &v[3], &v[4]); break;
    case 7: PMBusGetQP7410_BLOCK_READ(rsp, h, &diag, &v[0], &v[1], &v[2], &v[3], &v[4]); break;
    case 8: PMBusGetQP7410_BLACK_BOX_READ(rsp, h, &diag, &v[0], &v[1], &v[2], &v[3], &v[4]); break;
    case 9: PMBusGetQP7410_AVG_BLOCK_READ(rsp, h, &diag, &v[0], &v[1], &v[2], &v[3], &v[4]); break;
    default: {
        // Outputs left out must be fine too.
        const uint8_t cmd = steps.byte();
        PMBusBlockReadTelemetry(wsp, rsp, h, nullptr, nullptr, &v[1], nullptr, &v[3], nullptr, cmd, 0x88,
                                0x8B, 0x89, 0x97, 0x8D);
        break;
    }
    }
    if (ws != 0 || rs != 0 || reply_status != 0) {
        check(diag == 0xBEEF);
        for (int i = 0; i < 5; ++i)
            check(same(v[i], sentinel));
    }
    check(same(v[5], sentinel));
}

void coefficientsOp(FuzzInput &steps, PMBusDeviceHandle h)
{
    const uint8_t cmd = steps.byte(), rw = steps.byte();
    int16_t m = 0x1111, b = 0x2222;
    int8_t R = 0x33;
    int status = 0;
    PMBusReadCoefficients(&status, h, cmd, rw, &m, &b, &R);
    if (status != 0)
        check(m == 0x1111 && b == 0x2222 && R == 0x33);
    else
        check(m != 0);
}

void einOp(PMBusDeviceHandle h)
{
    int status = 0;
    PMBusEinBlock block = PMBusGetREAD_EIN(&status, h);
    if (status != 0) {
        static const PMBusEinBlock zero = {};
        check(std::memcmp(&block, &zero, sizeof block) == 0);
    }
}

void readOp(FuzzInput &steps, PMBusDeviceHandle h)
{
    const uint8_t kind = steps.byte(), cmd = steps.byte();
    int ws = 0, rs = 0;
    switch (kind % 9) {
    case 0: {
        PMBusPacket p = PMBusBlockRead(&rs, h, cmd);
        check(p.size <= PMBusPacketCapacity);
        // A block read that succeeded holds every byte its count promised.
        if (rs == 0)
            check(p.size >= 1 && p.size >= p.data[0] + 1);
        break;
    }
    case 1: {
        const uint16_t len = uint16_t(1 + steps.byte());
        PMBusPacket p = PMBusRW_sized(&ws, &rs, h, PMBusPacketInit(1, cmd), len);
        check(p.size <= PMBusPacketCapacity);
        if (ws == 0 && rs == 0)
            check(p.size >= 1 && p.size >= p.data[0] + 1);
        break;
    }
    case 2: {
        const uint16_t len = uint16_t(1 + steps.byte());
        PMBusPacket p = PMBusRW(&ws, &rs, h, PMBusPacketInit(1, cmd), len);
        check(p.size <= PMBusPacketCapacity);
        break;
    }
    case 3: PMBusGetSTATUS_WORD(&ws, &rs, h); break;
    case 4: PMBusGetSTATUS_INPUT(&ws, &rs, h); break;
    case 5: {
        long double x = PMBusAccessor::getRealB(&ws, &rs, h, cmd, kind & 0x10);
        if (rs != 0)
            check(x == 0);
        break;
    }
    case 6: {
        long double x = PMBusAccessor::getRealA(&rs, h, cmd, kind & 0x10);
        if (rs != 0)
            check(x == 0);
        break;
    }
    case 7: {
        int bits[16];
        for (int &b : bits)
            b = -7;
        PMBusGetQP7140_READ_DIAGNOSTIC_WORD_Flags(&ws, &rs, h, &bits[7], &bits[6], &bits[5], &bits[4], &bits[3],
                                                  &bits[2], &bits[1], &bits[0], &bits[15], &bits[14], &bits[13],
                                                  &bits[12], &bits[11], &bits[10], &bits[9], &bits[8]);
        for (int b : bits)
            check(b == -7 || b == 0 || b == 1);
        break;
    }
    default: {
        // A raw transfer with a buffer exactly as long as asked.
        const uint16_t len = uint16_t(1 + steps.byte());
        std::vector<uint8_t> in(len);
        uint8_t out[1] = {cmd};
        KRB_I2C_write_read(&rs, h, 0, 0x40, 1, out, len, in.data());
        break;
    }
    }
}

// Every request a read sends must ask for data back (bit 0 of the address) -- a read of the
// device never writes to it.
void checkRequestsAreReads(FakeServer &server)
{
    std::vector<uint8_t> sent(1 << 16);
    const size_t n = server.drain(sent.data(), sent.size());
    size_t at = 0;
    while (at + 5 <= n) {
        const size_t size = size_t(sent[at]) << 8 | sent[at + 1];
        const uint16_t address = uint16_t(sent[at + 3] << 8 | sent[at + 4]);
        check(sent[at + 2] == 0);
        check(address & 1);
        check(size >= 3);
        at += 2 + size;
    }
    check(at == n);
}

}  // namespace

extern "C" int HVN_FUZZ_ENTRY(const uint8_t *data, size_t size)
{
    FuzzInput in(data, size);
    size_t steps_length = 0;
    const uint8_t *steps_bytes = in.take(in.word() % 512, &steps_length);

    FakeServer server;
    if (!server.ok())
        return 0;
    // Frame the answers, one per bus step; each is handed to the server just before the step
    // that reads it, so the step's own reply status is known here.
    struct Frame {
        std::vector<uint8_t> bytes;
        uint32_t status;
    };
    std::vector<Frame> frames;
    while (!in.empty()) {
        const uint8_t n = in.byte();
        const uint8_t status_byte = in.byte();
        // Mostly success; otherwise a refused command byte (bits 0-7), a refused read (bits
        // 8-15) or a status no adapter gives.
        uint32_t status = 0;
        if (status_byte >= 0xC0)
            status = status_byte < 0xE0 ? (status_byte & 7) : status_byte < 0xF8 ? (status_byte & 7) << 8
                                                                                : 0x10000u * status_byte;
        size_t got = 0;
        const uint8_t *bytes = in.take(n, &got);
        Frame f;
        f.status = status;
        const size_t reply_size = 4 + got;
        f.bytes.push_back(uint8_t(reply_size >> 8));
        f.bytes.push_back(uint8_t(reply_size));
        for (int shift = 24; shift >= 0; shift -= 8)
            f.bytes.push_back(uint8_t(status >> shift));
        f.bytes.insert(f.bytes.end(), bytes, bytes + got);
        frames.push_back(std::move(f));
    }
    // A step that makes more than one transaction waits this long for a reply that never
    // comes, then fails like a server that stopped answering.
    timeval wait = {0, 20000};
    setsockopt(server.clientFd(), SOL_SOCKET, SO_RCVTIMEO, &wait, sizeof wait);
    size_t next_frame = 0;
    // Queues the next frame; once they run out the server hangs up. Returns the frame's status.
    auto answerNextStep = [&]() -> uint32_t {
        if (next_frame >= frames.size()) {
            server.hangUp();
            return 0xFFFFFFFFu;
        }
        const Frame &f = frames[next_frame++];
        server.play(f.bytes.data(), f.bytes.size());
        // The transaction layer reads the two phases from bits 0-15 (the Aardvark convention);
        // bits above them are not a failure to it.
        return f.status & 0xFFFFu;
    };

    // A fresh slot each run, so coefficients and the trace's chip do not carry over.
    int status = 0;
    PMBusDeviceHandle h = PMBusOpenQP7140(&status, nullFd(), PMBusHostAdapter_DUMMY, 0, 400000, uint8_t(0x40));
    if (h < 0)
        return 0;
    PMBusDeviceSlot &slot = PMBusDeviceSlots[h];
    PMBusAdapterPort &row = PMBusAdapterPorts[PMBusPortTable_VI2C][kFakePort];
    slot.adapter_kind = PMBusHostAdapter_VIRTUAL;
    slot.adapter_port = kFakePort;
    row.open_count = 1;
    row.raw_handle = server.clientFd();
    row.bit_rate = 400000;

    FuzzInput steps(steps_bytes, steps_length);
    while (!steps.empty()) {
        const uint8_t op = steps.byte();
        const int kind = op % 8;
        const uint32_t reply_status = (kind <= 4 || kind == 7) ? answerNextStep() : 0;
        switch (kind) {
        case 0: textOp(steps, h, reply_status); break;
        case 1: telemetryOp(steps, h, reply_status); break;
        case 2: coefficientsOp(steps, h); break;
        case 3: einOp(h); break;
        case 4: readOp(steps, h); break;
        case 5: {
            // Any coefficients, including m = 0 and extreme R, for the conversions that follow.
            const uint8_t cmd = steps.byte();
            const int16_t m = int16_t(steps.word()), b = int16_t(steps.word());
            const int8_t R = int8_t(steps.byte());
            int local = 0;
            PMBusSetCoefficients(&local, h, cmd, b, m, R);
            break;
        }
        case 6: {
            int local = 0;
            PMBusSetTraceDevice(&local, h, kChips[steps.byte() % 10]);
            break;
        }
        default: readOp(steps, h); break;
        }
    }
    server.hangUp();
    checkRequestsAreReads(server);

    row = PMBusAdapterPort{};
    slot.adapter_kind = PMBusHostAdapter_DUMMY;
    slot.adapter_port = 0;
    PMBusClose(&status, h);
    return 0;
}
