// Pool operations driven by the input bytes: reserve, free, resize and
// writes that stay inside each block. After every operation the pool must
// validate, and the chain must tile the pool with a sorted free list.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "lib/cmn/mem.h"
#include "lib/cmn/msg.h"

// Traps on the first broken rule, so the fuzzer sees a crash. Each run rebuilds pool 3 over one
// static region, then takes three input bytes per step. Addresses still reserved stay in a list
// that later steps pick from, and the pool is walked after every step.
static void check(bool sound)
{
    if (!sound)
        __builtin_trap();
}

static void checkpool(int n)
{
    MEMPOOLSTRUCT *pool = mempoolof(n);
    MEMBLOCKSTRUCT *b = mempoolblock(pool, pool->first);
    MEMBLOCKSTRUCT *high = mempoolblock(pool, pool->last);
    size_t freeblocks = 0;
    bool prevfree = false;
    for (MEMBLOCKSTRUCT *next; b != high; b = next) {
        next = memnextblock(b);
        check(next > b && memprevblock(next) == b);
        bool isfree = (b->flags & MEM_FREE) != 0;
        // Two free blocks in a row mean a free failed to merge neighbours.
        check(!(isfree && prevfree));
        if (isfree) {
            // Headers 64 bytes apart must give a free size of 48.
            check(b->size == (uint8_t *)next - (uint8_t *)b - 16);
            freeblocks++;
        }
        prevfree = isfree;
    }
    size_t listed = 0;
    int32_t last = 0;
    for (MEMBLOCKSTRUCT *f = memfirstfree(n); f != nullptr; f = memnextfree(f), listed++) {
        check(f->size >= last && (f->flags & MEM_FREE));
        last = f->size;
    }
    check(listed == freeblocks);
    check(validatemem(n) == 1);
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static std::vector<uint64_t> region(65536 / 8);
    // With this off, validatemem returns 0 on corruption without calling FATAL, and checkpool
    // traps.
    checkswitch = 0;
    int32_t alignment = size > 0 ? 1 << (data[0] % 5) : 8;
    if (createmempool(3, "FUZZ", region.data(), 65536, alignment, 16, 1, 1, 1, 0) == 0)
        __builtin_trap();
    std::vector<uint8_t *> live;
    for (size_t i = 1; i + 3 <= size; i += 3) {
        uint8_t op = data[i];
        // Bytes 0x10 0x27 give 10000, which reserves 1000 or resizes to 10000.
        int32_t arg = (int32_t)(data[i + 1] | data[i + 2] << 8);
        // Reserving when nothing is live keeps the modulo below from dividing by zero.
        if (op % 3 == 0 || live.empty()) {
            const char *name = (op & 4) ? "fuzzblock" : nullptr;
            int flags = 3 | ((op & 8) ? MEM_TOP : 0) | ((op & 16) ? MEM_LARGEST : 0);
            uint8_t *p = (uint8_t *)reservememadr(name, arg % 9000, flags);
            if (p != nullptr) {
                memset(p, op, (size_t)blocksize(p));
                live.push_back(p);
            }
        } else if (op % 3 == 1) {
            size_t k = (size_t)arg % live.size();
            check(freememadr(live[k]) == 1);
            live[k] = live.back();
            live.pop_back();
        } else {
            uint8_t *p = live[(size_t)arg % live.size()];
            int32_t newsize = (op & 8) ? -1 : arg % 12000;
            // The list keeps p, so this relies on resize leaving the block where it is.
            if (resize(p, newsize) != nullptr)
                memset(p, op, (size_t)blocksize(p));
        }
        checkpool(3);
    }
    freeallmem(3);
    checkpool(3);
    return 0;
}
