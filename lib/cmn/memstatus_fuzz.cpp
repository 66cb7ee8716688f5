// The /proc/meminfo parser on arbitrary bytes.
#include <cstddef>
#include <cstdint>

#include "lib/cmn/mem.h"

// Hands parsememinfo the raw input with its length, since no terminator is promised, and traps
// unless it returns 0 or 1.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    MEMSTATUSSTRUCT status;
    int ok = parsememinfo((const char *)data, size, &status);
    if (ok != 0 && ok != 1)
        __builtin_trap();
    return 0;
}
