// Fuzz target: the Huffman decoder on arbitrary bit streams behind a sound
// header, and on raw blocks.
#include <cstdint>
#include <vector>

#include "lib/cmn/huff.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 3)
        return 0;
    // Byte 0 picks the code (0x30-0x35) and bytes 1-2 a size up to 64 KiB;
    // the rest is the bit stream.
    std::vector<uint8_t> block;
    if (data[0] < 0xF0) {
        uint32_t unpacked = (uint32_t)data[1] << 8 | data[2];
        block = {(uint8_t)(0x30 + data[0] % 6), 0xFB};
        if (block[0] & 1)
            block.insert(block.end(), {0, 0, 0});
        block.insert(block.end(), {(uint8_t)(unpacked >> 16), (uint8_t)(unpacked >> 8), (uint8_t)unpacked});
        block.insert(block.end(), data + 3, data + size);
    } else {
        block.assign(data + 1, data + size);
    }
    std::vector<uint8_t> out(65536);
    int n = huffunpack(block.data(), block.size(), out.data(), out.size());
    if (n < 0 || n > 65536)
        __builtin_trap();
    return 0;
}
