// Fuzz target: arbitrary bytes attached as a 'CRDl' crowd ambience record
// over a small bank whose 16 patch numbers all name one looped sound; the
// ambience is started, driven through levels, sections and fades for some
// ticks, and released. The ticks mix a few frames each rather than a
// server tick's 224: the ambience's own logic runs once a tick whatever
// the length, and the mixer has fuzz targets of its own.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "lib/snd/sndfuzz.h"

static int crowdbank = -1;

static void put32(std::vector<uint8_t> &b, size_t at, uint32_t v)
{
    for (int i = 0; i < 4; i++)
        b[at + i] = (uint8_t)(v >> (8 * i));
}

// 'BNKl' version 2 with 16 table entries naming one 'PATl' patch of one
// layer: hold at 127, a 64-frame looped 16-bit sample.
static std::vector<uint8_t> smallbank(void)
{
    enum { COUNT = 16, PATCH = 12 + 4 * COUNT, LAYER = PATCH + 16, ENVELOPE = LAYER + 68, SAMPLE = ENVELOPE + 8 };
    std::vector<uint8_t> b(SAMPLE + 128, 0);
    memcpy(b.data(), "BNKl", 4);
    b[4] = 2;
    b[6] = COUNT;
    put32(b, 8, ENVELOPE + 8);
    for (int i = 0; i < COUNT; i++)
        put32(b, 12 + 4 * (size_t)i, (uint32_t)(PATCH - (12 + 4 * i)));
    memcpy(b.data() + PATCH, "PATl", 4);
    b[PATCH + 4] = 1;
    b[PATCH + 6] = 1;
    b[PATCH + 7] = 1;
    b[PATCH + 10] = 64;
    b[PATCH + 11] = 127;
    put32(b, PATCH + 12, LAYER - (PATCH + 12));
    b[LAYER + 1] = 127;
    b[LAYER + 3] = 127;
    put32(b, LAYER + 4, 0xFFFF);
    b[LAYER + 9] = 60;
    b[LAYER + 10] = 1;
    b[LAYER + 12] = 64;
    b[LAYER + 13] = 2;
    b[LAYER + 15] = 1;
    b[LAYER + 16] = 64;
    b[LAYER + 18] = 127;
    put32(b, LAYER + 36, ENVELOPE - (LAYER + 36));
    size_t t = LAYER + 40;
    memcpy(b.data() + t, "TMpl", 4);
    b[t + 5] = 16;
    b[t + 6] = 1;
    b[t + 10] = 0x22;
    b[t + 11] = 0x56; // 22050 Hz
    put32(b, t + 12, 64);
    put32(b, t + 16, 0);
    put32(b, t + 20, 63);
    put32(b, t + 24, SAMPLE);
    put32(b, ENVELOPE, 0xFFFFFFFF);
    b[ENVELOPE + 4] = 127;
    for (int i = 0; i < 64; i++)
        b[SAMPLE + 2 * (size_t)i + 1] = (uint8_t)(i * 4);
    return b;
}

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    fuzzsoundready();
    static std::vector<uint8_t> bank = smallbank();
    SNDbankadd(&crowdbank, bank.data(), (int)bank.size());
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size > (1u << 16))
        return 0;
    std::vector<uint8_t> record(data, data + size);
    if (SNDcrowdinit(crowdbank, record.data(), (int)record.size()) != 0)
        return 0;
    SNDcrowdstart(127, 56);
    // The record's own bytes steer the run: levels, sections and fades.
    for (size_t i = 0; i < 64; i++) {
        uint8_t b = size > 0 ? data[(i * 7) % size] : 0;
        switch (b & 7) {
        case 0: SNDcrowdlevel(b * 2); break;
        case 1: SNDcrowdsection(b >> 4); break;
        case 2: SNDcrowdfadeout(b >> 5); break;
        case 3: SNDcrowdfadein(b >> 5); break;
        case 4: SNDcrowdvol(b >> 1); break;
        default: break;
        }
        fuzzserve(16);
    }
    SNDcrowdstop();
    SNDcrowdrestore();
    return 0;
}
