// Fuzz target: unpack over every pack code, into a buffer of the declared
// size and in place below its own source.
#include <cstdint>
#include <cstring>
#include <vector>

#include "lib/cmn/msg.h"
#include "lib/cmn/unpack.h"

// Unknown codes are fatal reports; here they only return.
static void quietfatal(const char *, ...)
{
}

static const uint8_t codes[] = {0x10, 0x11, 0x30, 0x31, 0x32, 0x33, 0x34, 0x35, 0x46, 0x47, 0x4A, 0x4B};

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    fatalhook = quietfatal;
    if (size < 1)
        return 0;
    // The first byte steers: below 0xC0 it picks a known code and the
    // marker for the block that follows, so that every decoder is reached
    // often; otherwise the bytes go in as they are.
    std::vector<uint8_t> block(data + 1, data + size);
    if (data[0] < 0xC0 && block.size() >= 2) {
        block[0] = codes[data[0] % sizeof codes];
        block[1] = (data[0] & 0x80) ? 0x32 : 0xFB;
    }
    int declared = unpacksize(block.data(), block.size());
    // A declared size above this is refused as not fitting, which is a
    // path worth reaching too.
    size_t room = (size_t)declared < ((size_t)1 << 16) ? (size_t)declared : ((size_t)1 << 16);
    std::vector<uint8_t> out(room);
    int n = unpack(block.data(), block.size(), out.data(), out.size(), 0);
    if (n != 0 && n != declared)
        __builtin_trap();

    // In place, with the gap the in-place loader keeps.
    size_t larger = room > block.size() ? room : block.size();
    size_t gap = (larger - block.size() + 259 + 3) & ~(size_t)3;
    std::vector<uint8_t> buffer(gap + block.size());
    if (!block.empty()) // an empty vector's data may be null, which memcpy may not be given
        memcpy(buffer.data() + gap, block.data(), block.size());
    int m = unpack(buffer.data() + gap, block.size(), buffer.data(), buffer.size(), 0);
    if (m != 0 && m != declared)
        __builtin_trap();
    return 0;
}
