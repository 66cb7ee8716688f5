// Fuzz target: the preview's motion file. The file is too large to be
// made from nothing, so the input patches a small sound file built once:
// (3-byte offset, 1-byte length, bytes) records, and the first byte cuts
// its end. Whatever passes the check is played through every view.
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <vector>

#include "game/screens/femodel.h"

namespace {

std::vector<uint8_t> base;

void wr32(std::vector<uint8_t> &b, size_t at, uint32_t v)
{
    for (int i = 0; i < 4; i++)
        b[at + i] = static_cast<uint8_t>(v >> (8 * i));
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    // The least sound file: one-joint skeletons, every sequence one block
    // of seven zero samples, the bat and three empty dresses.
    const MOTIONLAYOUTSTRUCT &L = femodellayout;
    base.assign(L.quads + 64, 0);
    for (int s = 0; s < MOTION_SKELETONS; s++)
        wr32(base, L.skeletons + 12 * s, 1);
    base[L.parents] = base[L.parents + 1] = 0xFF;
    for (int n = 0; n < FEMODEL_SEQUENCES; n++) {
        size_t rec = L.sequences + 16 * n;
        base[rec] = 1;
        base[rec + 2] = 0x58; // rate 600
        base[rec + 3] = 0x02;
        base[rec + 6] = 1;
    }
    base[L.keys] = 0xC6; // seven zeros
    for (int p = 1; p < FEMODEL_PARTS; p++)
        base[L.models + 40 * p] = 1;
    auto m = std::make_unique<FEMODELSTRUCT>();
    if (FEMODEL_AttachMotion(m.get(), base.data(), base.size(), nullptr) != 1)
        abort();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 1)
        return 0;
    static std::vector<uint8_t> bank;
    bank = base;
    bank.resize(bank.size() - data[0] % 128);
    for (size_t i = 1; i + 4 <= size;) {
        size_t at = data[i] | data[i + 1] << 8 | data[i + 2] << 16, n = data[i + 3];
        i += 4;
        for (size_t k = 0; k < n && i < size; k++, i++)
            if (at + k < bank.size())
                bank[at + k] = data[i];
    }
    static auto m = std::make_unique<FEMODELSTRUCT>();
    *m = FEMODELSTRUCT{};
    if (FEMODEL_AttachMotion(m.get(), bank.data(), bank.size(), nullptr) == 0) {
        for (int s = 0; s < FEMODEL_SEQUENCES; s++)
            if (m->totals[s] != 0)
                abort(); // a refused file leaves nothing behind
        return 0;
    }
    FEMODEL_Reset(m.get());
    m->bats = 2;
    for (int view = 0; view < 4; view++) {
        FEMODEL_SetView(m.get(), view);
        for (int t = 0; t < 30; t++)
            FEMODEL_Tick(m.get(), 1 + (t * 7 + data[0]) % 10);
    }
    return 0;
}
