// The row space: one block of 32-bit entries shared by the row and column
// tables of every window. The space is a chain of runs laid end to end, each
// two words (entry count, use count) followed by its entries; a run with use
// count 0 is free. Windows of one pitch share their row tables and windows
// of one width and depth their column tables, so many windows cost little.
#include "lib/cmn/mem.h"
#include "lib/cmn/msg.h"
#include "lib/gfx/window.h"

#define RPATH "cmn\\row"

int rowspacesize = ROWSPACE_DEFAULT;

static int32_t *rowspace; // the "rowtbl" block, or a caller's buffer
static int rowspacen;     // entries in it

enum { RUN_COUNT = 0, RUN_USE = 1, RUN_HEADER = 2 };

// A free run this much longer than asked for is split; a shorter surplus
// stays in the run.
enum { RUN_SPLITSLACK = 8 };

static void formatrowspace(void)
{
    rowspace[RUN_COUNT] = rowspacen - RUN_HEADER;
    rowspace[RUN_USE] = 0;
}

// The "rowtbl" block is the pool's: a restart of the memory library gives it
// back, so that the next initrow reserves a new one instead of formatting
// the old region. A caller's buffer is the caller's to forget.
static int rowspaceowned;

static void rowmemexit(void)
{
    if (rowspaceowned)
        freerow();
}

int initrow(void)
{
    if (rowspacesize < ROWSPACE_MINIMUM) {
        if (checkswitch)
            FATAL(RPATH, "initrow - INSUFFICIENT ROW TABLE SPACE (%d)\nMUST BE AT LEAST 204.\n",
                  rowspacesize);
        return 0;
    }
    if (rowspace == nullptr) {
        SETREPORT(RPATH);
        rowspace = (int32_t *)reservememadr("rowtbl", rowspacesize * 4, 0);
        if (rowspace == nullptr)
            return 0;
        rowspacen = rowspacesize;
        rowspaceowned = 1;
        addmemexithook(rowmemexit);
    }
    formatrowspace();
    return 1;
}

void freerow(void)
{
    if (rowspace != nullptr)
        freememadr(rowspace);
    rowspace = nullptr;
    rowspacen = 0;
    rowspaceowned = 0;
}

int32_t *initrowbuffer(int32_t *buffer, int n)
{
    // A space needs room for at least one run header.
    if (buffer == nullptr || n < RUN_HEADER)
        return nullptr;
    rowspace = buffer;
    rowspacen = n;
    rowspaceowned = 0;
    formatrowspace();
    return buffer;
}

static int32_t runentry(int32_t base, int32_t step, int shift, int i)
{
    return (int32_t)(((int64_t)base + (int64_t)i * step) >> shift);
}

// A run in use may be shared only when its entries are the ones asked for:
// matching the first two entries alone would let a 1-bit and a 4-bit column
// table (both beginning 0, 0) share wrong addresses.
static int runmatches(const int32_t *entries, int32_t base, int32_t step, int shift, int count)
{
    for (int i = 0; i < count; i++)
        if (entries[i] != runentry(base, step, shift, i))
            return 0;
    return 1;
}

int32_t *allocrow(int32_t base, int32_t step, int shift, int count)
{
    if (rowspace == nullptr || count < 0)
        return nullptr;
    int32_t *freerun = nullptr;
    int32_t *end = rowspace + rowspacen;
    for (int32_t *run = rowspace; run + RUN_HEADER <= end; run += RUN_HEADER + run[RUN_COUNT]) {
        if (run[RUN_COUNT] < count)
            continue;
        if (run[RUN_USE] > 0) {
            if (runmatches(run + RUN_HEADER, base, step, shift, count)) {
                run[RUN_USE]++;
                return run + RUN_HEADER;
            }
        } else if (freerun == nullptr) {
            freerun = run;
        }
    }
    if (freerun == nullptr)
        return nullptr;
    int32_t length = freerun[RUN_COUNT];
    if (length >= count + RUN_SPLITSLACK) {
        freerun[RUN_COUNT] = count;
        int32_t *rest = freerun + RUN_HEADER + count;
        rest[RUN_COUNT] = length - count - RUN_HEADER;
        rest[RUN_USE] = 0;
    }
    freerun[RUN_USE] = 1;
    int32_t *entries = freerun + RUN_HEADER;
    for (int i = 0; i < freerun[RUN_COUNT]; i++)
        entries[i] = runentry(base, step, shift, i);
    return entries;
}

void removewindow(int32_t *entries)
{
    if (entries == nullptr || rowspace == nullptr)
        return;
    int32_t *header = entries - RUN_HEADER;
    int32_t *end = rowspace + rowspacen;
    int32_t *prev = nullptr;
    int32_t *run = rowspace;
    while (run + RUN_HEADER <= end && run != header) {
        prev = run;
        run += RUN_HEADER + run[RUN_COUNT];
    }
    // A pointer that is not a run of this space, or a run already free,
    // is refused before anything is written: merging it would corrupt the
    // tables of every window that shares the space.
    if (run != header || header[RUN_USE] <= 0) {
        if (checkswitch)
            FATAL(RPATH, "removewindow - ROW SPACE CORRUPTED\n");
        return;
    }
    if (--header[RUN_USE] > 0)
        return;
    int32_t *next = header + RUN_HEADER + header[RUN_COUNT];
    if (next + RUN_HEADER <= end && next[RUN_USE] == 0)
        header[RUN_COUNT] += next[RUN_COUNT] + RUN_HEADER;
    if (prev != nullptr && prev[RUN_USE] == 0)
        prev[RUN_COUNT] += header[RUN_COUNT] + RUN_HEADER;
}

int rowspaceinuse(void)
{
    if (rowspace == nullptr)
        return 0;
    int32_t *end = rowspace + rowspacen;
    for (int32_t *run = rowspace; run + RUN_HEADER <= end; run += RUN_HEADER + run[RUN_COUNT])
        if (run[RUN_USE] > 0)
            return 1;
    return 0;
}

int rowspaceready(void) { return rowspace != nullptr; }
