// Shape headers, the pixel-type table, row sizes and shape-file lookups.
#include "lib/gfx/shape.h"

#include <cstdio>

#include "lib/cmn/loadfile.h"
#include "lib/cmn/mem.h"
#include "lib/cmn/msg.h"

// Bits per pixel by the low 7 bits of the type; for clut types, per entry.
const uint8_t shapetypebits[128] = {
    // 0x00-0x1F: none
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
    // 0x20-0x2F: cluts 0x22 24, 0x23 (0), 0x24 24, 0x29 16, 0x2A 32, 0x2C 32, 0x2D 15, 0x2E 32
    0, 0, 24, 0, 24, 0, 0, 0, 0, 16, 32, 0, 32, 15, 32, 0,
    // 0x30-0x3F: none
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
    // 0x40-0x4F: padded rows 4, 8, 15 swapped, 24, 1
    4, 8, 15, 24, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
    // 0x50-0x5F: none
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
    // 0x60-0x6F: 0x6D 4:4:4:4
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 16, 0, 0,
    // 0x70-0x7F: 0x78 16, 0x79 1, 0x7A 4, 0x7B 8, 0x7D 32, 0x7E 15, 0x7F 24
    0, 0, 0, 0, 0, 0, 0, 0, 16, 1, 4, 8, 0, 32, 15, 24,
};

int shapetypebpp(int type) { return shapetypebits[type & 0x7F]; }

int getshapebpp(const SHAPESTRUCT *shape) { return shapetypebpp(shape->type); }

int isclut(int type)
{
    switch (type) {
    case CLUT_RGB6: case CLUT_15SW: case CLUT_RGB8: case CLUT_16:
    case CLUT_ARGB: case CLUT_16A: case CLUT_15: case CLUT_15A:
        return 1;
    default:
        return 0;
    }
}

int clutentrybytes(int type)
{
    switch (type) {
    case CLUT_RGB6: case CLUT_RGB8:
        return 3;
    case CLUT_15SW: case CLUT_16: case CLUT_15:
        return 2;
    case CLUT_ARGB: case CLUT_16A: case CLUT_15A:
        return 4;
    default:
        return 0;
    }
}

int depthshapetype(int depth)
{
    switch (depth) {
    case 1: return SHAPE_1;
    case 4: return SHAPE_4;
    case 8: return SHAPE_8;
    case 15: return SHAPE_15;
    case 16: return SHAPE_16;
    case 24: return SHAPE_24;
    case 32: return SHAPE_32;
    default: return 0;
    }
}

int typerowbytes(int type, int width)
{
    type &= 0x7F;
    if (width <= 0)
        return 0;
    if (type == SHAPE_8)
        return width;
    int bits = shapetypebits[type];
    if (bits == 15)
        bits = 16;
    int64_t total = (int64_t)width * bits;
    if (type >= 0x40 && type <= 0x4F)
        return (int)((total + 15) / 16 * 2);
    return (int)((total + 7) / 8);
}

int shaperowbytes(const SHAPESTRUCT *shape)
{
    if (shape->type & SHAPE_PACKED)
        FATAL("gfx\\shpbytes", "shaperowbytes - PACKED SHAPES NOT SUPPORTED. PACKTYPE %02x\n",
              shape->type);
    return typerowbytes(shape->type, shapewidth(shape));
}

void setshapenext(SHAPESTRUCT *s, int32_t offset)
{
    s->next[0] = (uint8_t)offset;
    s->next[1] = (uint8_t)(offset >> 8);
    s->next[2] = (uint8_t)(offset >> 16);
}

void setshapesize(SHAPESTRUCT *s, int width, int height)
{
    st16(s->width, (uint32_t)width);
    st16(s->height, (uint32_t)height);
}

void setshapehot(SHAPESTRUCT *s, int xhot, int yhot)
{
    st16(s->xhot, (uint32_t)xhot);
    st16(s->yhot, (uint32_t)yhot);
}

void setshapeheader(SHAPESTRUCT *s, int type, int width, int height, int xhot, int yhot, int xpos,
                    int ypos)
{
    s->type = (uint8_t)type;
    setshapenext(s, 0);
    setshapesize(s, width, height);
    setshapehot(s, xhot, yhot);
    st16(s->xpos, (uint32_t)xpos & 0xFFF);
    st16(s->ypos, (uint32_t)ypos & 0xFFF);
}

// ---------------------------------------------------------------------------
// Shape files: "SHPP"-style signature, size, count n, identifier, then n
// entries of (four-character name, offset of the shape from the file start).

static const uint8_t *filebytes(const void *file) { return (const uint8_t *)file; }

int getshapecount(const void *file) { return (int32_t)ld32(filebytes(file) + 8); }

SHAPESTRUCT *getshape(const void *file, int index)
{
    uint32_t n = (uint32_t)getshapecount(file);
    if ((uint32_t)index >= n)
        return nullptr;
    uint32_t offset = ld32(filebytes(file) + 20 + 8 * (size_t)(uint32_t)index);
    return (SHAPESTRUCT *)(filebytes(file) + offset);
}

void getshapename(const void *file, int index, uint32_t *out)
{
    uint32_t n = (uint32_t)getshapecount(file);
    *out = (uint32_t)index < n ? ld32(filebytes(file) + 16 + 8 * (size_t)(uint32_t)index) : 0;
}

SHAPESTRUCT *findshape(const void *file, const void *name)
{
    uint32_t key = ld32((const uint8_t *)name);
    // From the last entry down: with duplicate names the highest index wins.
    for (int i = getshapecount(file) - 1; i >= 0; i--)
        if (ld32(filebytes(file) + 16 + 8 * (size_t)i) == key)
            return getshape(file, i);
    return nullptr;
}

SHAPESTRUCT *getshapeclut(const SHAPESTRUCT *shape)
{
    if (shape == nullptr)
        return nullptr;
    if (getshapebpp(shape) == 0) {
        FATAL("gfx\\shape", "getshapeclut - INVALID SHAPE TYPE ($%02x)\n", shape->type);
        return nullptr;
    }
    const uint8_t *record = shapebytes(shape);
    for (;;) {
        if (isclut(record[0]))
            return (SHAPESTRUCT *)record;
        int32_t next = shapenext((const SHAPESTRUCT *)record);
        if (next == 0)
            return nullptr;
        record += next;
    }
}

// ---------------------------------------------------------------------------
// Checking a loaded file. Lookups and drawing trust the file, so every
// count, offset and size they will follow is checked here, once.

const char *shapefileerror = "";
static char shapefilereason[160];

// Longest chain of attached records a sound file has; real pictures carry
// one colour table at most, so this only stops chains that loop.
enum { SHAPE_MAXCHAIN = 256 };

static int refuse(const char *format, long a, long b)
{
    snprintf(shapefilereason, sizeof shapefilereason, format, a, b);
    shapefileerror = shapefilereason;
    if (checkswitch)
        FATAL("gfx\\shape", "checkshapefile - BAD SHAPE FILE. %s\n", shapefilereason);
    return 0;
}

// The bytes a record's data takes after its header, or -1 when its sizes
// are impossible.
static int64_t recordbytes(const SHAPESTRUCT *record)
{
    int type = record->type;
    int width = shapewidth(record);
    int height = shapeheight(record);
    if (type & SHAPE_PACKED)
        return 0; // packed data is never drawn or read by the library
    if (isclut(type))
        return width < 0 ? -1 : (int64_t)width * clutentrybytes(type);
    if (shapetypebits[type] == 0)
        return 0;
    if (width < 0 || height < 0)
        return -1;
    return (int64_t)height * typerowbytes(type, width);
}

int checkshapefile(const void *file, size_t size)
{
    shapefileerror = "";
    if (file == nullptr || size < SHAPEDIR_HEADERSIZE)
        return refuse("FILE TOO SHORT (%ld BYTES)", (long)size, 0);
    int32_t n = getshapecount(file);
    if (n < 0)
        return refuse("NEGATIVE SHAPE COUNT %ld", n, 0);
    if ((uint64_t)SHAPEDIR_HEADERSIZE + (uint64_t)n * SHAPEDIR_ENTRYSIZE > size)
        return refuse("DIRECTORY OF %ld ENTRIES OUTSIDE FILE OF %ld BYTES", n, (long)size);
    for (int32_t i = 0; i < n; i++) {
        int64_t at = ld32(filebytes(file) + 20 + 8 * (size_t)i);
        for (int step = 0;; step++) {
            if (step == SHAPE_MAXCHAIN)
                return refuse("ENTRY %ld: ATTACHMENT CHAIN LOOPS OR EXCEEDS %ld RECORDS", i,
                              SHAPE_MAXCHAIN);
            if (at < 0 || at + SHAPE_HEADERSIZE > (int64_t)size)
                return refuse("ENTRY %ld: RECORD HEADER AT %ld OUTSIDE FILE", i, (long)at);
            const SHAPESTRUCT *record = (const SHAPESTRUCT *)(filebytes(file) + at);
            int64_t data = recordbytes(record);
            if (data < 0)
                return refuse("ENTRY %ld: NEGATIVE SIZE IN RECORD AT %ld", i, (long)at);
            if (at + SHAPE_HEADERSIZE + data > (int64_t)size)
                return refuse("ENTRY %ld: PIXELS OF RECORD AT %ld OUTSIDE FILE", i, (long)at);
            int32_t next = shapenext(record);
            if (next == 0)
                break;
            at += next;
        }
    }
    return 1;
}

void *loadshapefile(const char *name, int flags)
{
    void *file = loadfile(name, flags);
    if (file == nullptr)
        return nullptr;
    if (!checkshapefile(file, (size_t)blocksize(file))) {
        freememadr(file);
        return nullptr;
    }
    return file;
}
