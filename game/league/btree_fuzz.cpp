// The BTree decoder on any bytes: it either refuses the stream or writes at
// most the header's size into a buffer of exactly that size.
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "game/league/btree.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    int n = (int)(size > 1 << 20 ? 1 << 20 : size);
    int unpacked = btreesize(data, n);
    // Sizes above what a saved replay holds say nothing new; keep each run
    // short.
    int capacity = unpacked > 0 && unpacked <= 1 << 18 ? unpacked : 64;
    std::vector<uint8_t> out(capacity);
    int result = btreedecode(data, n, out.data(), capacity);
    if (result > capacity)
        abort();
    if (result >= 0 && unpacked >= 0 && result != unpacked)
        abort();
    return 0;
}
