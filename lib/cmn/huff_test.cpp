// Huffman-coded packed data on hand-built bit streams: the number coding,
// the length list, the symbol list, runs and escapes, the filters, and the
// corrupt tables the decoder refuses. Round trips of every code are in
// unpack_test.cpp.
#include <gtest/gtest.h>

#include <vector>

#include "lib/cmn/huff.h"
#include "lib/cmn/unpack.h"
#include "tools/datakit/pack.h"

typedef std::vector<uint8_t> BYTES;

// A block of the code: header, then the bits the test wrote.
static BYTES huffblock(int code, uint32_t size, KITBITSSTRUCT &bits, int marker = 0xFB)
{
    KIT_FlushBits(&bits);
    BYTES b;
    KIT_PackHeader(b, code, size);
    b[1] = (uint8_t)marker;
    b.insert(b.end(), bits.bytes.begin(), bits.bytes.end());
    return b;
}

static int decode(const BYTES &block, BYTES &out)
{
    return huffunpack(block.data(), block.size(), out.data(), out.size());
}

// The smallest useful code: two one-bit codes, for the byte values 0 (code
// 0) and 1 (code 1); the clue is given.
static void twosymbols(KITBITSSTRUCT &bits, int clue)
{
    KIT_PutBits(&bits, (uint32_t)clue, 8);
    KIT_PutNum(&bits, 2); // L = 1 holds two codes: full, the list ends
    KIT_PutNum(&bits, 0); // after 255 comes 0
    KIT_PutNum(&bits, 0); // then 1
}

static void end(KITBITSSTRUCT &bits, int cluecode, int cluelength)
{
    KIT_PutBits(&bits, (uint32_t)cluecode, cluelength);
    KIT_PutNum(&bits, 0);
    KIT_PutBits(&bits, 1, 1);
}

TEST(HuffNumbers, WidthsOfTheVariableLengthNumbers)
{
    struct {
        uint64_t value;
        size_t bits;
    } cases[] = {{0, 3}, {3, 3}, {4, 5}, {11, 5}, {12, 7}, {27, 7}, {28, 9}, {70000, 31}};
    for (auto &c : cases) {
        KITBITSSTRUCT bits;
        KIT_PutNum(&bits, c.value);
        EXPECT_EQ(bits.bytes.size() * 8 + (size_t)bits.count, c.bits) << c.value;
    }
}

TEST(HuffUnpack, ShortestListAndEndCode)
{
    // Clue 1: the data is the symbol 0, then the end code.
    KITBITSSTRUCT bits;
    twosymbols(bits, 1);
    KIT_PutBits(&bits, 0, 1);
    end(bits, 1, 1);
    BYTES block = huffblock(0x30, 1, bits);
    BYTES out(1, 0xEE);
    EXPECT_EQ(decode(block, out), 1);
    EXPECT_EQ(out[0], 0);
}

TEST(HuffUnpack, SymbolsBySkipsAndCanonicalCodes)
{
    // Lengths: one code of 1 bit, two of 2 bits. Skips 0, 0, 0 give the
    // values 0, 1, 2: codes 0 -> 0, 10 -> 1, 11 -> 2. Clue 2.
    // Then a skip list 3, 0, 250 over a fresh list: 3, 4, and 250 values on
    // from 4 wrapping past 255 over the unused ones.
    KITBITSSTRUCT bits;
    KIT_PutBits(&bits, 2, 8);
    KIT_PutNum(&bits, 1);
    KIT_PutNum(&bits, 2);
    KIT_PutNum(&bits, 0);
    KIT_PutNum(&bits, 0);
    KIT_PutNum(&bits, 0);
    KIT_PutBits(&bits, 2, 2); // 1
    KIT_PutBits(&bits, 0, 1); // 0
    KIT_PutBits(&bits, 2, 2); // 1
    end(bits, 3, 2);
    BYTES block = huffblock(0x30, 3, bits);
    BYTES out(3);
    EXPECT_EQ(decode(block, out), 3);
    EXPECT_EQ(out, (BYTES{1, 0, 1}));

    KITBITSSTRUCT wrap;
    KIT_PutBits(&wrap, 3, 8);
    KIT_PutNum(&wrap, 1);
    KIT_PutNum(&wrap, 2);
    KIT_PutNum(&wrap, 3);   // 0,1,2 skipped: 3
    KIT_PutNum(&wrap, 0);   // 4
    KIT_PutNum(&wrap, 250); // 5..255 are 251 values: skip 250 of them, land on 255
    KIT_PutBits(&wrap, 3, 2);
    KIT_PutBits(&wrap, 2, 2);
    end(wrap, 0, 1);
    block = huffblock(0x30, 2, wrap);
    out.assign(2, 0);
    EXPECT_EQ(decode(block, out), 2);
    EXPECT_EQ(out, (BYTES{255, 4}));
}

TEST(HuffUnpack, RunsAndEscapedClue)
{
    // Clue 1 (code 1), symbol 0 (code 0). Data: 0, run 3, escape of 1, end.
    KITBITSSTRUCT bits;
    twosymbols(bits, 1);
    KIT_PutBits(&bits, 0, 1);
    KIT_PutBits(&bits, 1, 1);
    KIT_PutNum(&bits, 3);
    KIT_PutBits(&bits, 1, 1);
    KIT_PutNum(&bits, 0);
    KIT_PutBits(&bits, 0, 1);
    KIT_PutBits(&bits, 1, 8);
    KIT_PutBits(&bits, 1, 1);
    KIT_PutNum(&bits, 2); // the last byte written is now the clue itself
    end(bits, 1, 1);
    BYTES block = huffblock(0x30, 7, bits);
    BYTES out(7);
    EXPECT_EQ(decode(block, out), 7);
    EXPECT_EQ(out, (BYTES{0, 0, 0, 0, 1, 1, 1}));
}

TEST(HuffUnpack, FiltersByCodeAndMarker)
{
    // Clue 0 (code 0), symbol 1 (code 1). Data 1, 1, 1.
    struct {
        int code;
        int marker;
        BYTES expect;
    } cases[] = {
        {0x30, 0xFB, {1, 1, 1}},
        {0x32, 0xFB, {1, 2, 3}},
        {0x33, 0xFB, {1, 2, 3}}, // with its 3-byte field, same filter
        {0x34, 0xFB, {1, 3, 6}},
        {0x35, 0xFB, {1, 3, 6}},
        {0x32, 0x32, {1, 1, 1}}, // any other marker: no filter
    };
    for (auto &c : cases) {
        KITBITSSTRUCT bits;
        twosymbols(bits, 0);
        KIT_PutBits(&bits, 7, 3); // 1, 1, 1
        end(bits, 0, 1);
        BYTES block = huffblock(c.code, 3, bits, c.marker);
        BYTES out(3);
        EXPECT_EQ(decode(block, out), 3) << c.code;
        EXPECT_EQ(out, c.expect) << c.code;
    }
}

TEST(HuffUnpack, CorruptTablesAndStreamsAreRefused)
{
    struct {
        const char *what;
        uint32_t size;
        void (*write)(KITBITSSTRUCT &);
    } cases[] = {
        {"more than 256 symbols", 1,
         [](KITBITSSTRUCT &b) {
             KIT_PutBits(&b, 0, 8);
             for (int l = 1; l < 9; l++)
                 KIT_PutNum(&b, 0);
             KIT_PutNum(&b, 300); // 300 codes of 9 bits
             KIT_PutNum(&b, 424); // and the rest of 10 bits: full
         }},
        {"over-full length", 1,
         [](KITBITSSTRUCT &b) {
             KIT_PutBits(&b, 0, 8);
             KIT_PutNum(&b, 3);
         }},
        {"a length list that never fills", 1,
         [](KITBITSSTRUCT &b) {
             KIT_PutBits(&b, 0, 8);
             KIT_PutNum(&b, 1);
             for (int l = 2; l <= 17; l++)
                 KIT_PutNum(&b, 0);
         }},
        {"a run before any byte", 4,
         [](KITBITSSTRUCT &b) {
             twosymbols(b, 1);
             KIT_PutBits(&b, 1, 1);
             KIT_PutNum(&b, 3);
             end(b, 1, 1);
         }},
        {"more bytes than declared", 2,
         [](KITBITSSTRUCT &b) {
             twosymbols(b, 1);
             KIT_PutBits(&b, 0, 3);
             end(b, 1, 1);
         }},
        {"a run past the size", 2,
         [](KITBITSSTRUCT &b) {
             twosymbols(b, 1);
             KIT_PutBits(&b, 0, 1);
             KIT_PutBits(&b, 1, 1);
             KIT_PutNum(&b, 1000000);
             end(b, 1, 1);
         }},
        {"the end before the size", 5,
         [](KITBITSSTRUCT &b) {
             twosymbols(b, 1);
             KIT_PutBits(&b, 0, 1);
             end(b, 1, 1);
         }},
        {"no end code: the stream runs out", 3,
         [](KITBITSSTRUCT &b) {
             twosymbols(b, 1);
             KIT_PutBits(&b, 0, 3);
         }},
        {"an endless zero run in a number", 1,
         [](KITBITSSTRUCT &b) {
             KIT_PutBits(&b, 0, 8);
             KIT_PutBits(&b, 0, 32);
             KIT_PutBits(&b, 0, 32);
             KIT_PutBits(&b, 1, 1);
         }},
    };
    for (auto &c : cases) {
        KITBITSSTRUCT bits;
        c.write(bits);
        BYTES block = huffblock(0x30, c.size, bits);
        BYTES out(c.size);
        EXPECT_EQ(decode(block, out), 0) << c.what;
    }
    // Codes outside the Huffman kinds are not this decoder's.
    KITBITSSTRUCT bits;
    twosymbols(bits, 1);
    end(bits, 1, 1);
    BYTES other = huffblock(0x36, 0, bits);
    BYTES none(1);
    EXPECT_EQ(decode(other, none), 0);
}
