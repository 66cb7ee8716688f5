// Packers for every kind of packed data the library reads: LZ (0x10/0x11),
// Huffman (0x30-0x35), byte-pair (0x46/0x47) and run-length (0x4A/0x4B).
// Each writes the pack header with the marker 0xFB; codes with bit 0 set get
// the 3-byte field after the header word (zero), except run-length, whose
// size always sits at offset 2.
#ifndef TOOLS_DATAKIT_PACK_H
#define TOOLS_DATAKIT_PACK_H

#include <cstddef>
#include <cstdint>
#include <vector>

// The packed block, or an empty vector for an unknown code or more than
// 0xFFFFFF bytes.
std::vector<uint8_t> KIT_Pack(int code, const void *data, size_t size);

// The pack header alone, as KIT_Pack writes it.
void KIT_PackHeader(std::vector<uint8_t> &out, int code, uint32_t size);

// A bit writer for Huffman streams, most significant bit first, padded to
// 16-bit units when flushed. Tests build streams by hand with it.
struct KITBITSSTRUCT {
    std::vector<uint8_t> bytes;
    uint64_t pending = 0; // bits not yet in bytes, right-aligned
    int count = 0;
};
void KIT_PutBits(KITBITSSTRUCT *bits, uint32_t value, int count); // count 0-32
// A variable-length number: 0-3 as 1 and 2 bits; larger ones as z zero bits,
// a 1 bit and z + 2 bits of value - (2^(z+2) - 4).
void KIT_PutNum(KITBITSSTRUCT *bits, uint64_t value);
void KIT_FlushBits(KITBITSSTRUCT *bits);

#endif
