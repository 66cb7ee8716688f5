// Block checks: the 16-bit CRC, sentinel checks over a pool and the dump of
// a pool's blocks.
#include <cstdio>
#include <cstring>

#include "lib/cmn/mem.h"
#include "lib/cmn/msg.h"

// CRC-16/ARC (reflected polynomial 0xA001), one table step per byte.
static constexpr uint16_t crcentry(unsigned index)
{
    uint16_t crc = (uint16_t)index;
    for (int bit = 0; bit < 8; bit++)
        crc = (crc & 1) ? (uint16_t)((crc >> 1) ^ 0xA001) : (uint16_t)(crc >> 1);
    return crc;
}

struct CRCTABLE {
    uint16_t entry[256];
    constexpr CRCTABLE() : entry()
    {
        for (unsigned i = 0; i < 256; i++)
            entry[i] = crcentry(i);
    }
};
static constexpr CRCTABLE crctable;

uint16_t memcrc(const void *address, long length)
{
    const uint8_t *p = (const uint8_t *)address;
    uint16_t crc = 0xFBEA;
    for (long i = 0; i < length; i++)
        crc = (uint16_t)((crc >> 8) ^ crctable.entry[(crc ^ p[i]) & 0xFF]);
    return crc;
}

int checkblock(const MEMBLOCKSTRUCT *header)
{
    if (!(header->flags & MEM_SENTINEL) || (header->flags & (MEM_FREE | MEM_MARKER)))
        return 2;
    const uint8_t *sentinel = (const uint8_t *)header + sizeof *header + header->size;
    return memcmp(sentinel, "BEND", 4) == 0 ? 1 : 0;
}

// The block after `b` when the chain is sound there: the link goes forward
// inside the pool, the tag fits the flags, and a reserved block's data and
// sentinel end before the next header. Null for a broken chain; `end` is set
// at the HIGH marker.
static MEMBLOCKSTRUCT *soundnext(const MEMPOOLSTRUCT *pool, const MEMBLOCKSTRUCT *b, uint32_t self, bool *end)
{
    *end = self == pool->last;
    if (*end)
        return nullptr;
    uint32_t next = b->next;
    if (next <= self || next > pool->last || next - self < sizeof *b)
        return nullptr;
    bool free = (b->flags & MEM_FREE) != 0;
    if (free ? (b->tag[0] != 'F' || b->tag[1] != 'B') : (b->tag[0] != 'M' || b->tag[1] != 'B'))
        return nullptr;
    if (!free && !(b->flags & MEM_MARKER)) {
        int64_t used = (int64_t)sizeof *b + b->size + ((b->flags & MEM_SENTINEL) ? 4 : 0);
        if (b->size < 0 || used > (int64_t)(next - self))
            return nullptr;
    }
    MEMBLOCKSTRUCT *n = mempoolblock(pool, next);
    if (n->prev != self)
        return nullptr;
    return n;
}

static int brokenchain(const MEMBLOCKSTRUCT *b)
{
    if (checkswitch)
        FATAL("cmn\\validmem", "validatemem - BLOCK HEADER CORRUPTED.  ADR 0x%lx\n",
              (unsigned long)(uintptr_t)((const uint8_t *)b + sizeof *b));
    return 0;
}

int validatemem(int number)
{
    MEMPOOLSTRUCT *pool = mempoolof(number);
    if (pool == nullptr)
        return 1;
    lockmempool(pool);
    uint32_t self = pool->first;
    const MEMBLOCKSTRUCT *b = mempoolblock(pool, self);
    for (;;) {
        bool end;
        MEMBLOCKSTRUCT *next = soundnext(pool, b, self, &end);
        if (!end && next == nullptr) {
            unlockmempool(pool);
            return brokenchain(b);
        }
        if (checkblock(b) == 0) {
            const uint8_t *data = (const uint8_t *)b + sizeof *b;
            const uint8_t *sentinel = data + b->size;
            char value[5] = {0};
            memcpy(value, sentinel, 4);
            const char *name = blockname(data);
            unlockmempool(pool);
            if (checkswitch)
                FATAL("cmn\\validmem",
                      "validatemem - SENTINEL CORRUPTED.  BLOCK '%s' ADR 0x%lx, LENGTH %ld\n"
                      "Sentinel ADR 0x%lx, VALUE '%4.4s'\n",
                      name != nullptr ? name : "", (unsigned long)(uintptr_t)data, (long)b->size,
                      (unsigned long)(uintptr_t)sentinel, value);
            return 0;
        }
        if (end)
            break;
        self = b->next;
        b = next;
    }
    unlockmempool(pool);
    return 1;
}

int validateallmem(void)
{
    for (int i = 0; i < MEM_MAXPOOLS; i++)
        if (mempoolof(i) != nullptr && !validatemem(i))
            return 0;
    return 1;
}

static void rule(char c)
{
    char line[66];
    memset(line, c, 64);
    line[64] = '\n';
    line[65] = 0;
    fputs(line, stdout);
}

// One line per block in address order, then the free total. The pool lock is
// held so that the walk never meets a half-linked block.
void dumpmem(int number)
{
    MEMPOOLSTRUCT *pool = mempoolof(number);
    if (pool == nullptr)
        return;
    lockmempool(pool);
    rule('=');
    rule('=');
    rule('-');
    long totalfree = 0;
    uint32_t self = pool->first;
    const MEMBLOCKSTRUCT *b = mempoolblock(pool, self);
    for (;;) {
        bool end;
        MEMBLOCKSTRUCT *next = soundnext(pool, b, self, &end);
        const uint8_t *data = (const uint8_t *)b + sizeof *b;
        long span = next != nullptr ? (long)(b->next - self) : 0;
        if (!end && next == nullptr) {
            // A broken header: its trailer cannot be trusted, so show the
            // block as bad and stop the walk there.
            printf("%-12s %08lx %11ld %11ld %04x %04x %3s\n", "", (unsigned long)(uintptr_t)data, (long)b->size,
                   span, (unsigned)b->flags, 0u, "BAD");
            break;
        }
        bool free = (b->flags & MEM_FREE) != 0;
        bool marker = (b->flags & MEM_MARKER) != 0;
        const char *name = free ? "   SPACE " : blockname(data);
        unsigned crc = (free || marker || b->size <= 0) ? 0 : memcrc(data, b->size);
        int check = checkblock(b);
        const char *result = (free || check == 2) ? "-" : check == 1 ? "ok" : "BAD";
        printf("%-12s %08lx %11ld %11ld %04x %04x %3s", name != nullptr ? name : "",
               (unsigned long)(uintptr_t)data, (long)b->size, span, (unsigned)b->flags, crc, result);
        if (!free && !marker) {
            int line;
            const char *path = blocksource(data, &line);
            if (path != nullptr)
                printf(" %s.%d", path, line);
        }
        printf("\n");
        if (free)
            totalfree += b->size;
        if (next == nullptr)
            break;
        self = b->next;
        b = next;
    }
    printf("\nTOTAL FREE MEMORY: %ld ($%08lx)\n", totalfree, (unsigned long)totalfree);
    rule('=');
    unlockmempool(pool);
}

void dumpdefaultmem(void)
{
    dumpmem(0);
}
