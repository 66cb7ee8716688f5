// The machine's memory, read from the kernel's /proc/meminfo.
#include <atomic>
#include <cstdio>
#include <cstring>

#include "lib/cmn/mem.h"

MEMSTATUSREADER memstatusreader = readmeminfo;

// The figure after the colon of a "Key:   value kB" line, in bytes,
// saturated; false when there is no number.
static bool parsevalue(const char *p, const char *end, uint64_t *bytes)
{
    while (p < end && (*p == ' ' || *p == '\t'))
        p++;
    if (p == end || *p < '0' || *p > '9')
        return false;
    uint64_t v = 0;
    bool saturated = false;
    while (p < end && *p >= '0' && *p <= '9') {
        unsigned digit = (unsigned)(*p - '0');
        if (v > (UINT64_MAX - digit) / 10)
            saturated = true;
        else
            v = v * 10 + digit;
        p++;
    }
    while (p < end && (*p == ' ' || *p == '\t'))
        p++;
    uint64_t scale = 1;
    if (end - p >= 2 && p[0] == 'k' && p[1] == 'B')
        scale = 1024;
    if (saturated || v > UINT64_MAX / scale)
        *bytes = UINT64_MAX;
    else
        *bytes = v * scale;
    return true;
}

// Takes MemTotal, MemAvailable (MemFree on kernels without it) and
// SwapFree from the text. 1 when MemTotal and a free figure were found.
int parsememinfo(const char *text, size_t length, MEMSTATUSSTRUCT *status)
{
    bool total = false, available = false, memfree = false;
    uint64_t freebytes = 0;
    *status = MEMSTATUSSTRUCT{};
    const char *p = text, *end = text + length;
    while (p < end) {
        const char *eol = (const char *)memchr(p, '\n', (size_t)(end - p));
        if (eol == nullptr)
            eol = end;
        const char *colon = (const char *)memchr(p, ':', (size_t)(eol - p));
        if (colon != nullptr) {
            size_t keylength = (size_t)(colon - p);
            uint64_t v;
            auto is = [&](const char *key) { return keylength == strlen(key) && memcmp(p, key, keylength) == 0; };
            if (parsevalue(colon + 1, eol, &v)) {
                if (is("MemTotal")) {
                    status->total = v;
                    total = true;
                } else if (is("MemAvailable")) {
                    status->available = v;
                    available = true;
                } else if (is("MemFree")) {
                    freebytes = v;
                    memfree = true;
                } else if (is("SwapFree")) {
                    status->swapfree = v;
                }
            }
        }
        p = eol + (eol < end ? 1 : 0);
    }
    if (!available)
        status->available = freebytes;
    return total && (available || memfree);
}

int readmeminfo(MEMSTATUSSTRUCT *status)
{
    *status = MEMSTATUSSTRUCT{};
    FILE *f = fopen("/proc/meminfo", "r");
    if (f == nullptr)
        return 0;
    char text[16384];
    size_t length = fread(text, 1, sizeof text, f);
    fclose(f);
    return parsememinfo(text, length, status);
}

static uint32_t saturate32(uint64_t v)
{
    return v > 0xFFFFFFFFu ? 0xFFFFFFFFu : (uint32_t)v;
}

// The machine's total memory as last read, 0 before a good reading. The
// total does not change while the program runs, and the pages of the
// library's pool are touched every twentieth frame of a game, each time
// capped at it: the touch takes the total as last read, while every
// figure asked for by name is read afresh.
static std::atomic<uint64_t> knowntotal{0};

static MEMSTATUSSTRUCT readings(void)
{
    MEMSTATUSSTRUCT s{};
    if (memstatusreader == nullptr || !memstatusreader(&s))
        s = MEMSTATUSSTRUCT{};
    knowntotal.store(s.total);
    return s;
}

// Linux keeps no page file of its own: what a program can still commit is
// the memory the kernel calls available plus the free swap.
uint32_t memorystatus(void)
{
    MEMSTATUSSTRUCT s = readings();
    uint64_t sum = s.available > UINT64_MAX - s.swapfree ? UINT64_MAX : s.available + s.swapfree;
    return saturate32(sum);
}

uint32_t physicalmemory(void)
{
    return saturate32(readings().total);
}

uint32_t knownphysicalmemory(void)
{
    uint64_t total = knowntotal.load();
    return saturate32(total != 0 ? total : readings().total);
}

uint32_t freephysicalmemory(void)
{
    return saturate32(readings().available);
}

// The locked memory figure has no counterpart here; the usual allowance of
// 6 MiB stands in for it.
uint32_t unlockedphysicalmemory(void)
{
    uint32_t total = physicalmemory();
    return total > 0x600000u ? total - 0x600000u : 0;
}
