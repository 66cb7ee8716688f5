// Fuzz target: the directory walk over arbitrary bytes taken as a BIGF
// archive or a unit file, through the sized lookups, the whole-archive
// check and the lookups of an archive held in a memory block.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

#include "lib/cmn/big.h"
#include "lib/cmn/mem.h"
#include "lib/cmn/msg.h"

// A pool like the game's, without a lock: the target runs on one thread.
static void fuzzpool(void)
{
    alignas(16) static uint8_t region[1 << 22];
    createmempool(0, "RAM", region, sizeof region, 4, 16, 1, 1, 1, 0);
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static bool ready = (fuzzpool(), checkswitch = 0, true);
    (void)ready;
    // Half the inputs become unit files, so that both walks get deep.
    std::string bytes((const char *)data, size);
    if (size > 0 && (data[0] & 1) && size >= 2) {
        bytes[0] = (char)0xC0;
        bytes[1] = (char)0xFB;
    } else if (size >= 4 && (data[0] & 2)) {
        memcpy(&bytes[0], "BIGF", 4);
    }
    const uint8_t *p = (const uint8_t *)bytes.data();
    typeofbigfilesized(p, size);
    char name[64];
    int offset, length;
    for (int number = 0; number < 64; number++) {
        const char *found = locatebigentrysized(p, size, nullptr, number, &offset, &length);
        if (found == nullptr)
            break;
        if ((size_t)offset > size || (size_t)length > size - (size_t)offset)
            __builtin_trap(); // an entry outside the bytes
        strncpy(name, found, sizeof name - 1);
        name[sizeof name - 1] = 0;
        locatebigentrysized(p, size, name, 0, &offset, &length);
    }
    locatebigentrysized(p, size, "zmisc.fsh", 0, &offset, &length);
    // The whole-archive check, over all the bytes and over a directory held
    // in part; an archive whole in its own bytes is whole in a longer file.
    if (bigwhole(p, size, size) && !bigwhole(p, size, size + 100))
        __builtin_trap();
    bigwhole(p, size / 2, size);

    // The same bytes held whole in a memory block: the unsized lookups are
    // bounded by the block.
    void *block = reservememadr("fuzz", (int32_t)size, 0);
    if (block == nullptr)
        return 0;
    if (size > 0)
        memcpy(block, p, size);
    for (int number = 0; number < 64; number++) {
        char *got = bigentryname(block, number, name, sizeof name);
        if (got == nullptr)
            break;
        uint8_t *at = (uint8_t *)locatebigadr(block, name);
        if (at != nullptr && (at < (uint8_t *)block || at > (uint8_t *)block + size))
            __builtin_trap();
    }
    void *addresses[3];
    locatebigs(block, "zmisc.fsh,a,", addresses);
    bigcount(block);
    freememadr(block);

    // The same bytes 64 bytes into a bigger block (an archive nested in
    // another load): the lookups are bounded by the rest of that block.
    const size_t lead = 64, tail = data[size > 0 ? size - 1 : 0] & 31;
    uint8_t *outer = (uint8_t *)reservememadr("fuzz outer", (int32_t)(lead + size + tail), 0);
    if (outer == nullptr)
        return 0;
    memset(outer, 0, lead + size + tail);
    if (size > 0)
        memcpy(outer + lead, p, size);
    uint8_t *nested = outer + lead, *end = outer + lead + size + tail;
    for (int number = 0; number < 64; number++) {
        char *got = bigentryname(nested, number, name, sizeof name);
        if (got == nullptr)
            break;
        uint8_t *at = (uint8_t *)locatebigadr(nested, name);
        if (at != nullptr && (at < nested || at + lastbigentrysize() > end))
            __builtin_trap(); // an entry outside the block
    }
    locatebigadr(nested, "zmisc.fsh");
    freememadr(outer);
    return 0;
}
