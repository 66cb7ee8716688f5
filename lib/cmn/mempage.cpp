// Whole pages from the operating system, and making a range resident.
#include <cstdint>
#include <map>
#include <mutex>
#include <sys/mman.h>
#include <unistd.h>

#include "lib/cmn/mem.h"
#include "lib/cmn/msg.h"

long mempagesize = 0;

// The length of each mapping, for pagefree, which is given only the address.
static std::mutex pagelock;
static std::map<uintptr_t, size_t> pagemaps;

void *pagealloc(size_t *length)
{
    if (length == nullptr || *length == 0)
        return nullptr;
    {
        std::lock_guard<std::mutex> hold(pagelock);
        if (mempagesize == 0)
            mempagesize = sysconf(_SC_PAGESIZE);
    }
    size_t page = (size_t)mempagesize;
    if (*length > SIZE_MAX - page)
        return nullptr;
    size_t rounded = (*length + page - 1) / page * page;
    void *p = mmap(nullptr, rounded, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (p == MAP_FAILED)
        return nullptr;
    *length = rounded;
    std::lock_guard<std::mutex> hold(pagelock);
    pagemaps[(uintptr_t)p] = rounded;
    return p;
}

// Only what pagealloc handed out is given back; anything else is ignored.
void pagefree(void *address)
{
    std::lock_guard<std::mutex> hold(pagelock);
    auto it = pagemaps.find((uintptr_t)address);
    if (it == pagemaps.end())
        return;
    munmap(address, it->second);
    pagemaps.erase(it);
}

// Reads one byte of every page the range covers. The stride is not used:
// pages are what the sound buffers need resident.
void touchmempages(const void *address, long length, long stride)
{
    (void)stride;
    long page;
    {
        std::lock_guard<std::mutex> hold(pagelock);
        page = mempagesize;
    }
    if (page == 0) {
        FATAL("win\\touchmem", "touchmempages - MUST initmenman FIRST\n");
        return;
    }
    if (address == nullptr || length <= 0)
        return;
    uint64_t physical = knownphysicalmemory();
    if ((uint64_t)length > physical)
        length = (long)physical;
    const volatile uint8_t *p = (const volatile uint8_t *)address;
    uintptr_t start = (uintptr_t)address;
    uintptr_t end = start + (uintptr_t)length;
    (void)p[0];
    for (uintptr_t at = (start / (uintptr_t)page + 1) * (uintptr_t)page; at < end; at += (uintptr_t)page)
        (void)p[at - start];
}
