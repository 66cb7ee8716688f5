// Huffman-coded packed data (codes 0x30-0x35): Huffman-coded bytes with an
// escape symbol for runs, optionally followed by a running-sum filter for
// smooth data such as sound or pictures.
//
// After the pack header (unpack.h) everything is one bit stream, most
// significant bit first, taken in 16-bit big-endian units:
//   1. 8 bits: the clue byte K, the symbol that starts runs and escapes.
//   2. For code lengths L = 1, 2, ... up to 16, a number: how many codes have
//      length L. The list ends at the first L where the code space is full:
//      first(L) + count(L) = 2^L, with first(1) = 0 and
//      first(L + 1) = 2 * (first(L) + count(L)).
//   3. The symbols in code order, each a number k: starting after the
//      previous symbol (after 255 for the first) and wrapping past 255, skip
//      k byte values not yet used; the symbol is the next one not yet used.
//   4. The data: a symbol other than K is written; K is followed by a number
//      n: n > 0 writes the last byte n more times; n = 0 is followed by one
//      bit, 1 for the end of the data, 0 for 8 bits written as they stand
//      (how K itself is written).
// Codes are canonical: within one length they count up in symbol order, and
// the i-th code of length L is first(L) + i.
//
// Numbers: a 1 bit and 2 more bits v give v (0-3); otherwise z zero bits up
// to and including the first 1 bit, then z + 2 bits v, give v + 2^(z+2) - 4.
//
// Filters, over the whole output: 0x32/0x33 with the marker 0xFB replace each
// byte by the 8-bit sum of itself and all before it; 0x34/0x35 with 0xFB do
// so twice; 0x30/0x31, or the marker 0x32, leave the bytes as decoded.
#ifndef LIB_CMN_HUFF_H
#define LIB_CMN_HUFF_H

#include <cstddef>

enum {
    HUFF_MAXLENGTH = 16, // the longest code
    HUFF_TABLEBITS = 8,  // codes up to this long decode by one table look-up
};

// Decodes a Huffman-coded packed block (header included) into destination,
// room bytes of room. Returns the unpacked size, or 0 when the block is not
// of these codes, does not fit, or is corrupt: more than 256 symbols, a code
// space over-full or never full by length 16, a run before any byte, output
// beyond the declared size, a stream that ends before its end code, or an
// end code before the declared size.
int huffunpack(const void *source, size_t length, void *destination, size_t room);

#endif
