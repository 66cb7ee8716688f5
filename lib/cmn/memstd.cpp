// Memory pools: laying a pool over a region, the RAM pool, reserving,
// freeing and resizing blocks, and the block queries.
//
// A pool is a chain of blocks in address order from its LOW marker to its
// HIGH marker. Free blocks are also on one list ordered by size, smallest
// first, newest first among equals, between two sentinels in the pool record.
// Links are 32-bit byte offsets from the LOW marker.
#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <set>

#include "lib/cmn/mem.h"
#include "lib/cmn/msg.h"

MEMPOOLSTRUCT *mempools[MEM_MAXPOOLS];

enum {
    HEADERSIZE = (int)sizeof(MEMBLOCKSTRUCT),
    RECORDSIZE = (int)sizeof(MEMPOOLSTRUCT),
    MINDATA = 8,               // room for the free-list links
    HEADOFFSET = HEADERSIZE + 16, // the head sentinel inside the LOW marker's record
    TAILOFFSET = HEADOFFSET + 8,
    TAILSIZE = 0x7FFFFFFF,     // stops every free-list search
    MAXALIGNMENT = 4096,
    MAXEXTRAS = 4096,
    TRAILER_SENTINEL = 0,      // "BEND"
    TRAILER_PATH = 4,          // source path id
    TRAILER_LINE = 8,          // source line
    TRAILER_ZERO = 12,         // the reserved word
};

// On 64-bit the pool's blocks hold records with pointers and 64-bit
// numbers, so the RAM pool hands out 8-byte aligned data.
static const int32_t RAMALIGNMENT = 8;
static const int32_t RAMEXTRAS = 16; // sentinel, source path, source line, zero word

// ---------------------------------------------------------------------------
// Source paths, kept as small ids in a block's trailer.

enum { MAXPATHS = 256 };
static const char *pathnames[MAXPATHS];
static int pathcount;
static std::mutex pathlock;

static uint32_t pathid(const char *path)
{
    if (path == nullptr)
        return 0;
    // Each module reserves from one path again and again.
    thread_local const char *lastpath = nullptr;
    thread_local uint32_t lastid = 0;
    if (path == lastpath)
        return lastid;
    std::lock_guard<std::mutex> hold(pathlock);
    uint32_t id = 0;
    for (int i = 0; i < pathcount; i++)
        if (pathnames[i] == path || strcmp(pathnames[i], path) == 0) {
            id = (uint32_t)i + 1;
            break;
        }
    if (id == 0 && pathcount < MAXPATHS) {
        pathnames[pathcount++] = path;
        id = (uint32_t)pathcount;
    }
    lastpath = path;
    lastid = id;
    return id;
}

static const char *pathname(uint32_t id)
{
    std::lock_guard<std::mutex> hold(pathlock);
    if (id == 0 || id > (uint32_t)pathcount)
        return nullptr;
    return pathnames[id - 1];
}

// ---------------------------------------------------------------------------
// Addressing inside a pool.

static MEMPOOLSTRUCT *poolof(int number)
{
    MEMPOOLSTRUCT *pool = mempools[number & MEM_POOLMASK];
    // A deleted pool keeps its table entry but has a cleared record.
    if (pool == nullptr || pool->alignment <= 0)
        return nullptr;
    return pool;
}

static uint8_t *poolbase(const MEMPOOLSTRUCT *pool)
{
    return (uint8_t *)pool - HEADERSIZE;
}

static MEMBLOCKSTRUCT *at(const MEMPOOLSTRUCT *pool, uint32_t offset)
{
    if (offset == MEM_NOLINK)
        return nullptr;
    return (MEMBLOCKSTRUCT *)(poolbase(pool) + offset);
}

static uint32_t offsetof_(const MEMPOOLSTRUCT *pool, const void *header)
{
    return (uint32_t)((const uint8_t *)header - poolbase(pool));
}

static uint8_t *dataof(const MEMBLOCKSTRUCT *header)
{
    return (uint8_t *)header + HEADERSIZE;
}

static uint32_t get32(const uint8_t *p)
{
    uint32_t v;
    memcpy(&v, p, 4);
    return v;
}

static void put32(uint8_t *p, uint32_t v)
{
    memcpy(p, &v, 4);
}

// A free block's list links live in the first two words of its data.
static uint32_t freenext(const MEMBLOCKSTRUCT *b) { return get32(dataof(b)); }
static uint32_t freeprev(const MEMBLOCKSTRUCT *b) { return get32(dataof(b) + 4); }
static void setfreenext(MEMBLOCKSTRUCT *b, uint32_t v) { put32(dataof(b), v); }
static void setfreeprev(MEMBLOCKSTRUCT *b, uint32_t v) { put32(dataof(b) + 4, v); }

static MEMBLOCKSTRUCT *headof(const MEMPOOLSTRUCT *pool) { return at(pool, HEADOFFSET); }
static MEMBLOCKSTRUCT *tailof(const MEMPOOLSTRUCT *pool) { return at(pool, TAILOFFSET); }

static int64_t roundup(int64_t value, int32_t alignment)
{
    return (value + alignment - 1) & ~(int64_t)(alignment - 1);
}

static void settag(MEMBLOCKSTRUCT *b, const char *tag)
{
    b->tag[0] = tag[0];
    b->tag[1] = tag[1];
}

static bool hastag(const MEMBLOCKSTRUCT *b, const char *tag)
{
    return b->tag[0] == tag[0] && b->tag[1] == tag[1];
}

// The pool's lock, held for a scope. Unlocked pools have none.
struct POOLHOLD {
    std::recursive_mutex *lock;
    explicit POOLHOLD(const MEMPOOLSTRUCT *pool) : lock((std::recursive_mutex *)pool->lock)
    {
        if (lock != nullptr)
            lock->lock();
    }
    ~POOLHOLD()
    {
        if (lock != nullptr)
            lock->unlock();
    }
    POOLHOLD(const POOLHOLD &) = delete;
    POOLHOLD &operator=(const POOLHOLD &) = delete;
};

void lockmempool(const MEMPOOLSTRUCT *pool)
{
    if (pool->lock != nullptr)
        ((std::recursive_mutex *)pool->lock)->lock();
}

void unlockmempool(const MEMPOOLSTRUCT *pool)
{
    if (pool->lock != nullptr)
        ((std::recursive_mutex *)pool->lock)->unlock();
}

MEMPOOLSTRUCT *mempoolof(int number)
{
    return poolof(number);
}

MEMBLOCKSTRUCT *mempoolblock(const MEMPOOLSTRUCT *pool, uint32_t offset)
{
    return at(pool, offset);
}

// ---------------------------------------------------------------------------
// The free list.

static void takeoff(MEMPOOLSTRUCT *pool, MEMBLOCKSTRUCT *b)
{
    uint32_t n = freenext(b), p = freeprev(b);
    setfreenext(at(pool, p), n);
    setfreeprev(at(pool, n), p);
    b->tag[0] = b->tag[1] = 0;
}

static void puton(MEMPOOLSTRUCT *pool, MEMBLOCKSTRUCT *b)
{
    uint32_t self = offsetof_(pool, b);
    b->size = (int32_t)(b->next - self - HEADERSIZE);
    // Before the first block at least as large: the newest of equal sizes
    // is found first.
    MEMBLOCKSTRUCT *x = at(pool, freenext(headof(pool)));
    while (x->size < b->size)
        x = at(pool, freenext(x));
    uint32_t xoff = offsetof_(pool, x);
    uint32_t poff = freeprev(x);
    setfreenext(b, xoff);
    setfreeprev(b, poff);
    setfreenext(at(pool, poff), self);
    setfreeprev(x, self);
    settag(b, "FB");
    b->flags |= MEM_FREE;
}

static void emptylist(MEMPOOLSTRUCT *pool)
{
    MEMBLOCKSTRUCT *head = headof(pool), *tail = tailof(pool);
    settag(head, "SB");
    head->flags = 0;
    head->size = 0;
    tail->size = TAILSIZE;
    setfreenext(head, TAILOFFSET);
    setfreeprev(tail, HEADOFFSET);
}

// Links a new header `b` into the address chain right after `before`.
static void linkafter(MEMPOOLSTRUCT *pool, MEMBLOCKSTRUCT *before, MEMBLOCKSTRUCT *b)
{
    uint32_t self = offsetof_(pool, b);
    b->next = before->next;
    b->prev = offsetof_(pool, before);
    at(pool, before->next)->prev = self;
    before->next = self;
}

// ---------------------------------------------------------------------------
// Trailers.

static void writetrailer(const MEMPOOLSTRUCT *pool, MEMBLOCKSTRUCT *b, const char *name)
{
    uint8_t *t = dataof(b) + b->size;
    if (b->flags & MEM_SENTINEL)
        memcpy(t + TRAILER_SENTINEL, "BEND", 4);
    if (b->flags & MEM_SOURCE) {
        put32(t + TRAILER_PATH, pathid(reportpath));
        put32(t + TRAILER_LINE, (uint32_t)reportline);
    }
    if ((b->flags & MEM_ZEROWORD) && pool->extras >= TRAILER_ZERO + 4)
        put32(t + TRAILER_ZERO, 0);
    if ((b->flags & MEM_NAMED) && name != nullptr)
        strcpy((char *)t + pool->extras, name);
}

// Bytes of trailer a block carries after its data: the extras and its name.
static int64_t trailerof(const MEMPOOLSTRUCT *pool, const MEMBLOCKSTRUCT *b)
{
    int64_t n = pool->extras;
    if (b->flags & MEM_NAMED)
        n += (int64_t)strlen((const char *)dataof(b) + b->size + pool->extras) + 1;
    return n;
}

// ---------------------------------------------------------------------------
// Pools.

// A pool record is packed inside its own region, so its lock pointer sits
// unaligned where leak checkers do not look for pointers: the live locks are
// also listed here, which keeps them reachable. The list is never torn
// down: a lock may outlive the standard library's exit-time destructors.
static std::mutex livelockslock;
static std::set<std::recursive_mutex *> &livelocks = *new std::set<std::recursive_mutex *>;

static std::recursive_mutex *makelock(void)
{
    std::recursive_mutex *made = new std::recursive_mutex;
    std::lock_guard<std::mutex> hold(livelockslock);
    livelocks.insert(made);
    return made;
}

static void releaselock(MEMPOOLSTRUCT *pool)
{
    if (pool->lock != nullptr) {
        std::recursive_mutex *lock = (std::recursive_mutex *)pool->lock;
        {
            std::lock_guard<std::mutex> hold(livelockslock);
            livelocks.erase(lock);
        }
        delete lock;
        pool->lock = nullptr;
    }
}

// Drops table entry `number`; the record's lock goes with the last entry
// that names it.
static void forgetentry(int number)
{
    MEMPOOLSTRUCT *pool = mempools[number];
    if (pool == nullptr)
        return;
    mempools[number] = nullptr;
    for (int i = 0; i < MEM_MAXPOOLS; i++)
        if (mempools[i] == pool)
            return;
    releaselock(pool);
}

static int32_t badpool(int32_t length, int32_t alignment, int32_t extras)
{
    if (checkswitch)
        FATAL("cmn\\memstd", "createmempool - BAD POOL VALUES.  LENGTH %ld, ALIGNMENT %d, EXTRAS %d\n",
              (long)length, (int)alignment, (int)extras);
    return 0;
}

int32_t createmempool(int number, const char *name, void *start, int32_t length, int32_t alignment,
                      int32_t extras, int sentinel, int sourceline, int names, int lock)
{
    number &= MEM_POOLMASK;
    if (name == nullptr)
        name = "";
    // The trailer's fields sit at fixed places; the extras must hold the
    // ones the pool asks for.
    if (start == nullptr || length <= 0 || alignment <= 0 || (alignment & (alignment - 1)) != 0 ||
        alignment > MAXALIGNMENT || extras < 0 || extras > MAXEXTRAS ||
        (sentinel && extras < TRAILER_SENTINEL + 4) || (sourceline && extras < TRAILER_LINE + 4))
        return badpool(length, alignment, extras);

    char poolname[8] = {0};
    strncpy(poolname, name, 7);
    int namelength = (int)strlen(poolname);
    // Each marker keeps "<name> LOW" / "<name> HIGH" after its extras; the
    // room is taken from the name, never less than 8 bytes.
    int lowroom = namelength + 5 > 8 ? namelength + 5 : 8;
    int highroom = namelength + 6 > 8 ? namelength + 6 : 8;

    uintptr_t base = (uintptr_t)start;
    uintptr_t end = base + (uint32_t)length;
    uintptr_t firstfree = (uintptr_t)roundup((int64_t)(base + HEADERSIZE + RECORDSIZE + extras + lowroom), alignment);
    int64_t highat = (int64_t)(end - HEADERSIZE - extras - highroom);
    highat &= ~(int64_t)(alignment - 1);
    if (highat < (int64_t)(firstfree + HEADERSIZE + MINDATA))
        return badpool(length, alignment, extras);

    int poolflags = (names ? MEM_NAMED : 0) | (sentinel ? MEM_SENTINEL : 0) | (sourceline ? MEM_SOURCE : 0);

    MEMBLOCKSTRUCT *low = (MEMBLOCKSTRUCT *)start;
    MEMPOOLSTRUCT *pool = (MEMPOOLSTRUCT *)dataof(low);
    MEMBLOCKSTRUCT *high = (MEMBLOCKSTRUCT *)(uintptr_t)highat;
    MEMBLOCKSTRUCT *first = (MEMBLOCKSTRUCT *)firstfree;

    if (mempools[number] == pool)
        releaselock(pool); // laid again over its own region
    else
        forgetentry(number);
    memset(pool, 0, sizeof *pool);
    memcpy(pool->name, poolname, sizeof poolname);
    pool->first = 0;
    pool->last = (uint32_t)((uintptr_t)high - base);
    pool->alignment = alignment;
    pool->extras = extras;
    pool->flags = poolflags;
    pool->lock = lock ? makelock() : nullptr;
    emptylist(pool);

    char markername[16];
    settag(low, "MB");
    low->flags = (uint16_t)(poolflags | MEM_MARKER | number);
    low->size = RECORDSIZE;
    low->prev = MEM_NOLINK;
    low->next = offsetof_(pool, first);
    snprintf(markername, sizeof markername, "%s LOW", poolname);
    writetrailer(pool, low, markername);

    settag(high, "MB");
    high->flags = (uint16_t)(poolflags | MEM_MARKER | MEM_TOP | number);
    high->size = 0;
    high->next = MEM_NOLINK;
    high->prev = offsetof_(pool, first);
    snprintf(markername, sizeof markername, "%s HIGH", poolname);
    writetrailer(pool, high, markername);

    first->flags = (uint16_t)(poolflags | number);
    first->next = pool->last;
    first->prev = 0;
    puton(pool, first);

    mempools[number] = pool;
    return first->size;
}

static void *ramregion;
static int32_t ramlength;

int32_t makerampool(void *region, int32_t length)
{
    int32_t size = createmempool(0, "RAM", region, length, RAMALIGNMENT, RAMEXTRAS, 1, 1, 1, 1);
    if (size > 0) {
        forgetentry(1);
        mempools[1] = mempools[0];
    }
    return size;
}

int32_t initmemsize(int32_t length)
{
    // A second start-up replaces the first RAM pool rather than leaking it.
    exitmem();
    if (length <= 0)
        return 0;
    void *region = malloc((size_t)length);
    if (region == nullptr)
        return 0;
    ramregion = region;
    ramlength = length;
    return makerampool(region, length);
}

int32_t initmem(void)
{
    return initmemsize(MEM_RAMSIZE);
}

static std::atomic<MEMEXITHOOK> exithooks[MEM_EXITHOOKS];

void addmemexithook(MEMEXITHOOK hook)
{
    for (std::atomic<MEMEXITHOOK> &slot : exithooks) {
        MEMEXITHOOK empty = nullptr;
        if (slot.load() == hook || slot.compare_exchange_strong(empty, hook) || empty == hook)
            return;
    }
    FATAL("cmn\\memstd", "addmemexithook - MORE THAN %d HOOKS\n", MEM_EXITHOOKS);
}

void exitmem(void)
{
    if (ramregion == nullptr)
        return;
    for (std::atomic<MEMEXITHOOK> &slot : exithooks) {
        MEMEXITHOOK hook = slot.load();
        if (hook != nullptr)
            hook();
    }
    // Forget every pool laid over the region, so that nothing reserves from
    // memory given back to the heap.
    for (int i = 0; i < MEM_MAXPOOLS; i++) {
        uint8_t *p = (uint8_t *)mempools[i];
        if (p != nullptr && p >= (uint8_t *)ramregion && p < (uint8_t *)ramregion + ramlength)
            forgetentry(i);
    }
    free(ramregion);
    ramregion = nullptr;
    ramlength = 0;
}

void resetmempools(void)
{
    for (int i = 0; i < MEM_MAXPOOLS; i++)
        forgetentry(i);
}

void deletemempool(int number)
{
    MEMPOOLSTRUCT *pool = mempools[number & MEM_POOLMASK];
    if (pool == nullptr)
        return;
    releaselock(pool);
    memset(pool, 0, sizeof *pool);
}

int freepoolnumber(void)
{
    for (int i = 1; i < MEM_MAXPOOLS; i++)
        if (mempools[i] == nullptr)
            return i;
    return MEM_MAXPOOLS;
}

void freeallmem(int number)
{
    MEMPOOLSTRUCT *pool = poolof(number);
    if (pool == nullptr)
        return;
    POOLHOLD hold(pool);
    MEMBLOCKSTRUCT *low = at(pool, pool->first);
    MEMBLOCKSTRUCT *high = at(pool, pool->last);
    // The block after the LOW marker never moves: merging keeps the lower
    // header. Clear every header above it so that stale addresses are
    // refused later.
    MEMBLOCKSTRUCT *first = at(pool, low->next);
    for (MEMBLOCKSTRUCT *b = first; b != high; b = at(pool, b->next))
        b->tag[0] = b->tag[1] = 0;
    emptylist(pool);
    first->next = pool->last;
    first->prev = pool->first;
    high->prev = low->next;
    first->flags = (uint16_t)(pool->flags | (number & MEM_POOLMASK));
    puton(pool, first);
}

// ---------------------------------------------------------------------------
// Blocks.

void *reservememadr(const char *name, int32_t size, int flags)
{
    MEMPOOLSTRUCT *pool = poolof(flags);
    if (pool == nullptr)
        return nullptr;
    if (size < 0) {
        if (checkswitch)
            FATAL("cmn\\memstd", "reservememadr - BAD SIZE VALUE %d\n", (int)size);
        return nullptr;
    }
    bool named = name != nullptr && (pool->flags & MEM_NAMED);
    int64_t need = (size < MINDATA ? (int64_t)MINDATA : (int64_t)size) + (int64_t)pool->extras;
    if (named)
        need += (int64_t)strlen(name) + 1;
    need = roundup(need, pool->alignment);
    if (need > TAILSIZE - 1)
        return nullptr;

    POOLHOLD hold(pool);
    MEMBLOCKSTRUCT *b;
    if (flags & MEM_LARGEST) {
        b = at(pool, freeprev(tailof(pool)));
        if (b == headof(pool) || b->size < need)
            return nullptr;
    } else {
        b = at(pool, freenext(headof(pool)));
        while (b->size < need)
            b = at(pool, freenext(b));
        if (b == tailof(pool))
            return nullptr;
    }
    takeoff(pool, b);

    int number = flags & MEM_POOLMASK;
    if (b->size - need > MEM_SPLITSLACK) {
        if (flags & MEM_TOP) {
            // The new block's data ends where the free block's data ended;
            // the lower part stays free under the old header.
            MEMBLOCKSTRUCT *top = (MEMBLOCKSTRUCT *)((uint8_t *)b + b->size - need);
            linkafter(pool, b, top);
            puton(pool, b);
            b = top;
        } else {
            MEMBLOCKSTRUCT *rest = (MEMBLOCKSTRUCT *)(dataof(b) + need);
            linkafter(pool, b, rest);
            rest->flags = (uint16_t)(pool->flags | number);
            puton(pool, rest);
        }
    }

    settag(b, "MB");
    int bflags = (flags & (MEM_POOLMASK | MEM_TOP | MEM_LARGEST | MEM_ZEROWORD)) |
                     (pool->flags & (MEM_NAMED | MEM_SENTINEL | MEM_SOURCE));
    if (!named)
        bflags &= ~MEM_NAMED;
    b->flags = (uint16_t)bflags;
    b->size = size;
    writetrailer(pool, b, name);
    return dataof(b);
}

void *reservemem(int32_t size)
{
    return reservememadr(nullptr, size, 0);
}

// A reserved block of its pool, or null: the address must lie between the
// markers and carry a reserved header.
static MEMPOOLSTRUCT *ownerof(const MEMBLOCKSTRUCT *h)
{
    MEMPOOLSTRUCT *pool = poolof(h->flags);
    if (pool == nullptr)
        return nullptr;
    const uint8_t *p = (const uint8_t *)h;
    if (p <= poolbase(pool) || p >= (const uint8_t *)at(pool, pool->last))
        return nullptr;
    return pool;
}

static bool isreserved(const MEMBLOCKSTRUCT *h)
{
    return hastag(h, "MB") && (h->flags & (MEM_FREE | MEM_MARKER)) == 0;
}

static void badblock(const char *function, const char *path, const void *block)
{
    if (checkswitch)
        FATAL(path, "%s - BAD BLOCK ADR 0x%lx\n", function, (unsigned long)(uintptr_t)block);
}

int freememadr(void *block)
{
    if (block == nullptr)
        return 0;
    MEMBLOCKSTRUCT *h = memblockheader(block);
    MEMPOOLSTRUCT *pool = ownerof(h);
    if (pool == nullptr) {
        badblock("freememadr", "cmn\\memstd", block);
        return 0;
    }
    {
        POOLHOLD hold(pool);
        if (isreserved(h)) {
            MEMBLOCKSTRUCT *prev = at(pool, h->prev);
            if (prev->flags & MEM_FREE) {
                takeoff(pool, prev);
                prev->next = h->next;
                at(pool, h->next)->prev = offsetof_(pool, prev);
                h->tag[0] = h->tag[1] = 0;
                h = prev;
            }
            MEMBLOCKSTRUCT *next = at(pool, h->next);
            if (next->flags & MEM_FREE) {
                takeoff(pool, next);
                h->next = next->next;
                at(pool, next->next)->prev = offsetof_(pool, h);
            }
            puton(pool, h);
            return 1;
        }
    }
    badblock("freememadr", "cmn\\memstd", block);
    return 0;
}

int freemem(void *block)
{
    return freememadr(block);
}

void *resize(void *block, int32_t newsize)
{
    if (block == nullptr)
        return nullptr;
    MEMBLOCKSTRUCT *h = memblockheader(block);
    MEMPOOLSTRUCT *pool = ownerof(h);
    if (pool == nullptr) {
        badblock("resize", "cmn\\resize", block);
        return nullptr;
    }
    if (newsize < -1) {
        if (checkswitch)
            FATAL("cmn\\resize", "resize - BAD RESIZE VALUE %d\n", (int)newsize);
        return nullptr;
    }
    POOLHOLD hold(pool);
    if (!isreserved(h)) {
        badblock("resize", "cmn\\resize", block);
        return nullptr;
    }

    uint32_t self = offsetof_(pool, h);
    int64_t trailer = trailerof(pool, h);
    MEMBLOCKSTRUCT *next = at(pool, h->next);
    bool absorb = (next->flags & MEM_FREE) != 0;
    int64_t room = (int64_t)(absorb ? next->next : h->next) - self - HEADERSIZE;

    int64_t want = newsize == -1 ? 0x40000000 : newsize;
    int64_t need = roundup((want < MINDATA ? (int64_t)MINDATA : want) + trailer, pool->alignment);
    if (need > room) {
        // Only "as large as possible" settles for what there is; a grow
        // that does not fit leaves the block as it was.
        if (newsize != -1)
            return nullptr;
        need = room;
        want = room - trailer;
    }

    if (absorb) {
        takeoff(pool, next);
        h->next = next->next;
        at(pool, next->next)->prev = self;
    }
    movemem(dataof(h) + h->size, dataof(h) + want, (long)trailer);
    h->size = (int32_t)want;

    if (room - need > MEM_SPLITSLACK) {
        MEMBLOCKSTRUCT *rest = (MEMBLOCKSTRUCT *)(dataof(h) + need + HEADERSIZE);
        linkafter(pool, h, rest);
        rest->flags = (uint16_t)(pool->flags | (h->flags & MEM_POOLMASK));
        puton(pool, rest);
    }
    return block;
}

int32_t blocksize(const void *block)
{
    return memblockheader(block)->size;
}

char *blockname(const void *block)
{
    const MEMBLOCKSTRUCT *h = memblockheader(block);
    MEMPOOLSTRUCT *pool = poolof(h->flags);
    if (pool == nullptr || !(h->flags & MEM_NAMED))
        return nullptr;
    return (char *)dataof(h) + h->size + pool->extras;
}

int blockflags(const void *block)
{
    return memblockheader(block)->flags;
}

const char *blocksource(const void *block, int *line)
{
    const MEMBLOCKSTRUCT *h = memblockheader(block);
    if (!(h->flags & MEM_SOURCE))
        return nullptr;
    const uint8_t *t = dataof(h) + h->size;
    if (line != nullptr)
        *line = (int)get32(t + TRAILER_LINE);
    return pathname(get32(t + TRAILER_PATH));
}

int32_t poolextras(int number)
{
    MEMPOOLSTRUCT *pool = poolof(number);
    return pool != nullptr ? pool->extras : 0;
}

int32_t blockextras(const char *name, int flags)
{
    MEMPOOLSTRUCT *pool = poolof(flags);
    if (pool == nullptr)
        return 0;
    int32_t n = pool->extras;
    if (name != nullptr && (pool->flags & MEM_NAMED))
        n += (int32_t)strlen(name) + 1;
    return n;
}

int32_t largestfreeblock(void)
{
    MEMPOOLSTRUCT *pool = poolof(0);
    if (pool == nullptr)
        return 0;
    POOLHOLD hold(pool);
    MEMBLOCKSTRUCT *b = at(pool, freeprev(tailof(pool)));
    return b == headof(pool) ? 0 : b->size;
}

// ---------------------------------------------------------------------------
// Walking.

MEMBLOCKSTRUCT *memblockheader(const void *block)
{
    return (MEMBLOCKSTRUCT *)((const uint8_t *)block - HEADERSIZE);
}

MEMBLOCKSTRUCT *memnextblock(const MEMBLOCKSTRUCT *header)
{
    MEMPOOLSTRUCT *pool = poolof(header->flags);
    return pool != nullptr ? at(pool, header->next) : nullptr;
}

MEMBLOCKSTRUCT *memprevblock(const MEMBLOCKSTRUCT *header)
{
    MEMPOOLSTRUCT *pool = poolof(header->flags);
    return pool != nullptr ? at(pool, header->prev) : nullptr;
}

MEMBLOCKSTRUCT *memfirstfree(int number)
{
    MEMPOOLSTRUCT *pool = poolof(number);
    if (pool == nullptr)
        return nullptr;
    MEMBLOCKSTRUCT *b = at(pool, freenext(headof(pool)));
    return b == tailof(pool) ? nullptr : b;
}

MEMBLOCKSTRUCT *memnextfree(const MEMBLOCKSTRUCT *header)
{
    MEMPOOLSTRUCT *pool = poolof(header->flags);
    if (pool == nullptr)
        return nullptr;
    MEMBLOCKSTRUCT *b = at(pool, freenext(header));
    return b == tailof(pool) ? nullptr : b;
}
