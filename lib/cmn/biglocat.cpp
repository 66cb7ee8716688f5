// Directory lookups in archives held in memory ("cmn\locatbig").
#include "lib/cmn/big.h"

#include <atomic>
#include <cstring>
#include <string>

#include "lib/cmn/file.h"
#include "lib/cmn/mem.h"
#include "lib/cmn/msg.h"

static std::atomic<int> lastentrysize{0};

static uint32_t be24(const uint8_t *p) { return (uint32_t)p[0] << 16 | (uint32_t)p[1] << 8 | p[2]; }

static bool namesequal(const char *a, const char *b)
{
    for (; *a != 0 && *b != 0; a++, b++)
        if (asciilower(*a) != asciilower(*b))
            return false;
    return *a == *b;
}

// The kind, when the whole fixed header lies within length.
int typeofbigfilesized(const void *header, size_t length)
{
    const uint8_t *p = (const uint8_t *)header;
    if (p == nullptr)
        return BIGKIND_NONE;
    if (length >= 16 && memcmp(p, "BIGF", 4) == 0)
        return BIGKIND_BIGF;
    if (length >= 6 && p[0] == 0xC0 && p[1] == 0xFB)
        return BIGKIND_UNIT;
    return BIGKIND_NONE;
}

// The directory walk. Reads nothing at or past avail; entries beyond the
// directory end do not exist; a name must end inside the directory; with
// total non-zero, an entry's data must lie within total bytes. Returns the
// entry's name or null.
static const char *walk(const uint8_t *p, size_t avail, size_t total, const char *name,
                        int number, int *offset, int *size)
{
    if (offset != nullptr)
        *offset = 0;
    if (size != nullptr)
        *size = 0;
    int kind = typeofbigfilesized(p, avail);
    if (kind == BIGKIND_NONE || (name == nullptr && number < 0))
        return nullptr;
    size_t end = kind == BIGKIND_BIGF ? be32(p + 12) : be16(p + 2) + 4;
    size_t limit = end < avail ? end : avail;
    size_t fields = kind == BIGKIND_BIGF ? 8 : 6;
    size_t pos = kind == BIGKIND_BIGF ? 16 : 6;
    // Unit files were searched with a quick test of the first four letters
    // before the full comparison; the full comparison alone finds the same
    // entry, since names equal without case agree in those letters too.
    for (int index = 0; pos + fields < limit; index++) {
        const char *entryname = (const char *)p + pos + fields;
        const void *zero = memchr(entryname, 0, limit - pos - fields);
        if (zero == nullptr)
            return nullptr; // a name running off the directory ends it
        bool hit = name != nullptr ? namesequal(entryname, name) : index == number;
        if (hit) {
            uint32_t off = kind == BIGKIND_BIGF ? be32(p + pos) : be24(p + pos);
            uint32_t len = kind == BIGKIND_BIGF ? be32(p + pos + 4) : be24(p + pos + 3);
            if (off > 0x7FFFFFFF || len > 0x7FFFFFFF)
                return nullptr;
            if (total != 0 && (off > total || len > total - off))
                return nullptr; // data outside the archive: not an entry
            if (offset != nullptr)
                *offset = (int)off;
            if (size != nullptr)
                *size = (int)len;
            return entryname;
        }
        pos = (size_t)((const uint8_t *)zero - p) + 1;
    }
    return nullptr;
}

const char *locatebigentrysized(const void *header, size_t length, const char *name, int number,
                                int *offset, int *size)
{
    return walk((const uint8_t *)header, length, length, name, number, offset, size);
}

int bigwhole(const void *header, size_t held, size_t total)
{
    const uint8_t *p = (const uint8_t *)header;
    size_t avail = held < total ? held : total;
    if (typeofbigfilesized(p, avail) == BIGKIND_NONE)
        return 0;
    // The walk ends at the directory's end: a count the directory does not
    // hold stops at its first missing entry.
    int count = bigcount(header);
    for (int n = 0; n < count; n++)
        if (walk(p, avail, total, nullptr, n, nullptr, nullptr) == nullptr)
            return 0;
    return 1;
}

const char *locatebigentrypart(const void *header, size_t held, size_t total, const char *name, int number,
                               int *offset, int *size)
{
    if (total == 0) { // an empty archive holds nothing; 0 would mean "unknown"
        if (offset != nullptr)
            *offset = 0;
        if (size != nullptr)
            *size = 0;
        return nullptr;
    }
    return walk((const uint8_t *)header, held < total ? held : total, total, name, number, offset, size);
}

// Where an archive held in memory may be read. Inside a pool it lives in a
// reserved block, at its start or anywhere within it (an archive nested in
// a bigger load): every read stays below the block's end. An address in a
// pool but in no reserved block (a free block, a header, a marker) holds no
// archive. Memory outside the pools is not ours to measure: its own
// directory end is taken on trust.
enum HELD { HELD_OUTSIDE, HELD_BLOCK, HELD_NONE };

static HELD heldlength(const void *header, size_t *length)
{
    const uint8_t *p = (const uint8_t *)header;
    for (int i = 0; i < MEM_MAXPOOLS; i++) {
        const MEMPOOLSTRUCT *pool = mempools[i];
        if (pool == nullptr || pool->alignment <= 0)
            continue;
        const uint8_t *base = (const uint8_t *)pool - sizeof(MEMBLOCKSTRUCT);
        const uint8_t *high = base + pool->last;
        if (p < base || p >= high)
            continue;
        // The usual case first: the archive is the block.
        if (p >= base + 2 * sizeof(MEMBLOCKSTRUCT)) {
            const MEMBLOCKSTRUCT *h = (const MEMBLOCKSTRUCT *)(p - sizeof(MEMBLOCKSTRUCT));
            if (h->tag[0] == 'M' && h->tag[1] == 'B' && (h->flags & (MEM_FREE | MEM_MARKER)) == 0 &&
                h->size >= 0 && (size_t)(high - p) >= (size_t)h->size) {
                *length = (size_t)h->size;
                return HELD_BLOCK;
            }
        }
        // Else the block it lies in, by walking the pool in address order.
        HELD found = HELD_NONE;
        lockmempool(pool);
        for (const MEMBLOCKSTRUCT *h = (const MEMBLOCKSTRUCT *)base, *next; h != nullptr; h = next) {
            next = memnextblock(h);
            if (next != nullptr && next <= h)
                next = nullptr; // a broken chain: no further block is trusted
            const uint8_t *data = (const uint8_t *)h + sizeof(MEMBLOCKSTRUCT);
            if (data > p)
                break;
            if (h->tag[0] != 'M' || h->tag[1] != 'B' || (h->flags & (MEM_FREE | MEM_MARKER)) != 0 || h->size < 0)
                continue;
            if (p < data + h->size && (size_t)(high - data) >= (size_t)h->size) {
                *length = (size_t)(data + h->size - p);
                found = HELD_BLOCK;
                break;
            }
        }
        unlockmempool(pool);
        return found;
    }
    return HELD_OUTSIDE;
}

// An archive in memory: bounded by the rest of its block when it lies in
// one; outside the pools, the directory end from its own header, taken on
// trust, and no data check.
static const char *walkheld(const void *header, const char *name, int number, int *offset, int *size)
{
    size_t length = 0;
    switch (heldlength(header, &length)) {
    case HELD_BLOCK:
        return walk((const uint8_t *)header, length, length, name, number, offset, size);
    case HELD_NONE:
        if (offset != nullptr)
            *offset = 0;
        if (size != nullptr)
            *size = 0;
        return nullptr;
    default:
        break;
    }
    size_t end = (size_t)bigheadersize(header);
    return walk((const uint8_t *)header, end, 0, name, number, offset, size);
}

static int kindof(const void *header, int check)
{
    if (header == nullptr) {
        if (check)
            FATAL("cmn\\locatbig", "typeofbigfile - NO BIG FILE SET (NULL POINTER)\n");
        return BIGKIND_NONE;
    }
    size_t length = 0;
    HELD held = heldlength(header, &length);
    int kind = held == HELD_NONE ? BIGKIND_NONE : typeofbigfilesized(header, held == HELD_BLOCK ? length : 16);
    if (kind == BIGKIND_NONE && check)
        FATAL("cmn\\locatbig", "typeofbigfile - FILE IS NOT A UNIT FILE\n");
    return kind;
}

int typeofbigfile(const void *header)
{
    return kindof(header, checkswitch);
}

int bigheadersize(const void *header)
{
    const uint8_t *p = (const uint8_t *)header;
    switch (typeofbigfilesized(p, 16)) {
    case BIGKIND_BIGF: {
        uint32_t end = be32(p + 12);
        return end > 0x7FFFFFFF ? 0x7FFFFFFF : (int)end;
    }
    case BIGKIND_UNIT:
        return (int)be16(p + 2) + 4;
    default:
        return 0;
    }
}

int bigcount(const void *header)
{
    const uint8_t *p = (const uint8_t *)header;
    switch (typeofbigfilesized(p, 16)) {
    case BIGKIND_BIGF: {
        uint32_t n = be32(p + 8);
        return n > 0x7FFFFFFF ? 0x7FFFFFFF : (int)n;
    }
    case BIGKIND_UNIT:
        return (int)be16(p + 4);
    default:
        return 0;
    }
}

static const char *entry(const void *header, const char *name, int number, int *offset, int *size,
                         int check)
{
    if (kindof(header, check) == BIGKIND_NONE) {
        if (offset != nullptr)
            *offset = 0;
        if (size != nullptr)
            *size = 0;
        return nullptr;
    }
    const char *found = walkheld(header, name, number, offset, size);
    if (found == nullptr && check) {
        if (name != nullptr)
            FATAL("cmn\\locatbig", "locatebigentry: ENTRY \"%s\" NOT FOUND\n", name);
        else
            FATAL("cmn\\locatbig", "locatebigentry: ENTRY #%d NOT FOUND\n", number);
    }
    return found;
}

const char *locatebigentry(const void *header, const char *name, int number, int *offset, int *size)
{
    return entry(header, name, number, offset, size, checkswitch);
}

int locatebig(const void *header, const char *name)
{
    int offset = 0, size = 0;
    entry(header, name, 0, &offset, &size, checkswitch);
    lastentrysize = size;
    return offset;
}

int lastbigentrysize(void)
{
    return lastentrysize;
}

static void *adr(const void *header, const char *name, int number, int check)
{
    int offset = 0;
    if (entry(header, name, number, &offset, nullptr, check) == nullptr)
        return nullptr;
    return (uint8_t *)header + offset;
}

void *locatebigadr(const void *header, const char *name)
{
    return name != nullptr ? adr(header, name, 0, checkswitch) : nullptr;
}

void *locatebigadrnocheck(const void *header, const char *name)
{
    return name != nullptr ? adr(header, name, 0, 0) : nullptr;
}

void *locatebignumber(const void *header, int number)
{
    return adr(header, nullptr, number, checkswitch);
}

char *bigentryname(const void *header, int number, char *destination, int destsize)
{
    if (destination == nullptr || destsize <= 0)
        return nullptr;
    destination[0] = 0;
    const char *name = entry(header, nullptr, number, nullptr, nullptr, checkswitch);
    if (name == nullptr)
        return nullptr;
    size_t n = strlen(name); // ends inside the directory: the walk saw its zero
    if (n + 1 > (size_t)destsize)
        return nullptr;
    memcpy(destination, name, n + 1);
    return destination;
}

int locatebigs(const void *header, const char *list, void **addresses)
{
    if (list == nullptr || addresses == nullptr)
        return 0;
    // A copy is cut at the commas, never the caller's string.
    std::string names(list);
    int all = 1;
    size_t start = 0;
    for (int i = 0;; i++) {
        size_t comma = names.find(',', start);
        std::string one = names.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
        addresses[i] = adr(header, one.c_str(), 0, 0);
        if (addresses[i] == nullptr) {
            all = 0;
            if (checkswitch)
                FATAL("cmn\\locatbig", "locatebigs - FILE NOT FOUND '%s'\n", one.c_str());
        }
        if (comma == std::string::npos)
            break;
        start = comma + 1;
    }
    return all;
}
