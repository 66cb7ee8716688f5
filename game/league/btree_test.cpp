#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <string>
#include <vector>

#include "game/league/btree.h"
#include "lib/cmn/mem.h"
#include "lib/cmn/msg.h"

namespace {

using BYTES = std::vector<uint8_t>;

struct PoolScope {
    explicit PoolScope(int32_t size = MEM_RAMSIZE) { EXPECT_GT(initmemsize(size), 0); }
    ~PoolScope() { exitmem(); }
};

BYTES pack(const BYTES &in, int32_t option = 0)
{
    BYTES out(btreepackbound((int)in.size()));
    int n = btreeencode(in.data(), (int)in.size(), out.data(), (int)out.size(), &option);
    EXPECT_GE(n, 9);
    out.resize(n > 0 ? n : 0);
    return out;
}

BYTES unpack(const BYTES &packed, int *result = nullptr)
{
    int size = btreesize(packed.data(), (int)packed.size());
    BYTES out(size > 0 ? size : 0);
    int n = btreedecode(packed.data(), (int)packed.size(), out.data(), (int)out.size());
    if (result != nullptr)
        *result = n;
    return out;
}

// The pair table of a packed stream: (code, first, second) triples.
struct TABLEVIEW {
    uint8_t escape;
    std::vector<std::array<uint8_t, 3>> pairs;
};
TABLEVIEW tableof(const BYTES &p)
{
    TABLEVIEW t;
    t.escape = p[5];
    for (int i = 0; i < p[6]; i++)
        t.pairs.push_back({p[7 + 3 * i], p[8 + 3 * i], p[9 + 3 * i]});
    return t;
}

BYTES patterned(size_t n, uint32_t seed)
{
    BYTES b(n);
    uint32_t x = seed * 2654435761u + 12345;
    for (size_t i = 0; i < n; i++) {
        x = x * 1103515245u + 12345;
        b[i] = (uint8_t)(x >> 16);
    }
    return b;
}

BYTES text(size_t n)
{
    static const char words[] = "the pitcher looks in, gets the sign, and delivers; a high fly ball to deep "
                                "left field, back, back, and it is gone! ";
    BYTES b;
    while (b.size() < n)
        b.push_back((uint8_t)words[b.size() % (sizeof words - 1)]);
    return b;
}

// Mostly zeros with short bursts of small values, as the replay ring holds
// after the run coding of snapshot differences.
BYTES replaylike(size_t n)
{
    BYTES b(n, 0);
    uint32_t x = 7;
    for (size_t i = 0; i < n; i += 40) {
        x = x * 1103515245u + 12345;
        for (size_t k = 0; k < 6 && i + k < n; k++)
            b[i + k] = (uint8_t)((x >> (8 + 3 * k)) & 0x0F);
    }
    return b;
}

BYTES everyvalue(size_t repeats)
{
    BYTES b;
    for (size_t r = 0; r < repeats; r++)
        for (int v = 0; v < 256; v++)
            b.push_back((uint8_t)v);
    return b;
}

BYTES hex(std::initializer_list<int> values)
{
    BYTES b;
    for (int v : values)
        b.push_back((uint8_t)v);
    return b;
}

} // namespace

TEST(BTree, RoundTripOverTheCorpus)
{
    PoolScope pools;
    struct CASE {
        const char *name;
        BYTES data;
    } cases[] = {
        {"empty", {}},
        {"one byte", {0x41}},
        {"one zero", {0}},
        {"all same", BYTES(10000, 'a')},
        {"all zeros", BYTES(5000, 0)},
        {"random", patterned(20000, 3)},
        {"text", text(30000)},
        {"every byte value", everyvalue(40)},
        {"replay-like", replaylike(231108)},
    };
    for (const CASE &c : cases)
        for (int32_t option : {0, 1}) {
            SCOPED_TRACE(std::string(c.name) + (option ? " with the low values kept" : ""));
            BYTES packed = pack(c.data, option);
            ASSERT_FALSE(packed.empty());
            EXPECT_EQ(btreeidentify(packed.data(), (int)packed.size()), BTREE_IDENTIFIED);
            EXPECT_EQ(btreesize(packed.data(), (int)packed.size()), (int)c.data.size());
            int result = 0;
            EXPECT_EQ(unpack(packed, &result), c.data);
            EXPECT_EQ(result, (int)c.data.size());

            // Neither the escape nor any pair code is ever 0, and with the
            // option values 0-31 take no part in pairs.
            TABLEVIEW t = tableof(packed);
            EXPECT_NE(t.escape, 0);
            for (auto &pair : t.pairs) {
                EXPECT_NE(pair[0], 0);
                EXPECT_NE(pair[0], t.escape);
                if (option) {
                    for (uint8_t b : pair)
                        EXPECT_GE(b, 32);
                }
            }
        }
}

TEST(BTree, RepetitiveDataShrinks)
{
    PoolScope pools;
    EXPECT_LT(pack(replaylike(231108)).size(), 231108u / 4);
    EXPECT_LT(pack(BYTES(10000, 'a')).size(), 200u);
    EXPECT_LT(pack(text(30000)).size(), 30000u / 4);
}

TEST(BTree, WithoutFrequentPairsTheDataIsStoredWithTheEscapeDoubled)
{
    PoolScope pools;
    // Values 1-255 once each: no pair repeats, the least frequent value
    // (255: equal counts put the higher value first) is the escape, and its
    // one literal is doubled.
    BYTES in;
    for (int v = 1; v < 256; v++)
        in.push_back((uint8_t)v);
    BYTES expected = hex({0x46, 0xFB, 0x00, 0x00, 0xFF, 0xFF, 0x00});
    expected.insert(expected.end(), in.begin(), in.end());
    expected.insert(expected.end(), {0xFF, 0xFF, 0x00});
    EXPECT_EQ(pack(in), expected);
}

TEST(BTree, TheEscapeIsNeverZeroEvenWhenEveryOtherValueIsFrequent)
{
    // Every value 1-255 occurs more often than byte 0's stand-in count of
    // 32,000, so byte 0 sorts first; a 0 escape would end the stream at the
    // first literal 0.
    PoolScope pools(80 << 20);
    BYTES in = everyvalue(32100);
    for (size_t i = 0; i < in.size(); i += 256)
        in[i] = 1; // byte 0 only a few times
    for (int k = 0; k < 5; k++)
        in[1000 * k + 3] = 0;
    BYTES packed = pack(in);
    ASSERT_FALSE(packed.empty());
    EXPECT_NE(tableof(packed).escape, 0);
    EXPECT_EQ(unpack(packed), in);
}

TEST(BTreeSlow, InputsAboveFourMegabytesWhoseEscapesNeedMoreThanSixteenKilobytes)
{
    // 5 MiB with every value about equally frequent: doubling the escape
    // alone adds more than 20,000 bytes.
    PoolScope pools(64 << 20);
    BYTES in = patterned(5 << 20, 11);
    BYTES packed = pack(in);
    ASSERT_FALSE(packed.empty());
    EXPECT_EQ(unpack(packed), in);
}

TEST(BTree, EncoderRefusals)
{
    PoolScope pools;
    BYTES in = text(1000);
    BYTES out(btreepackbound(1000));
    // A destination too small for the stream.
    EXPECT_EQ(btreeencode(in.data(), 1000, out.data(), 20, nullptr), 0);
    // The size field has 24 bits.
    EXPECT_EQ(btreeencode(in.data(), BTREE_MAXSIZE + 1, out.data(), (int)out.size(), nullptr), 0);
    EXPECT_EQ(btreeencode(nullptr, 10, out.data(), (int)out.size(), nullptr), 0);
    EXPECT_EQ(btreeencode(in.data(), -1, out.data(), (int)out.size(), nullptr), 0);

    // Work memory that cannot be reserved: 0, and nothing stays reserved.
    int savedcheck = checkswitch;
    checkswitch = 0;
    void *hog = reservememadr("hog", largestfreeblock() - 4096, 0);
    ASSERT_NE(hog, nullptr);
    EXPECT_EQ(btreeencode(in.data(), 1000, out.data(), (int)out.size(), nullptr), 0);
    freememadr(hog);
    checkswitch = savedcheck;
    int32_t before = largestfreeblock();
    EXPECT_GT(btreeencode(in.data(), 1000, out.data(), (int)out.size(), nullptr), 0);
    EXPECT_EQ(largestfreeblock(), before);
}

TEST(BTree, HandBuiltStreamsWithNestedPairsAndBothSignatures)
{
    // Escape 0xFF; 0x80 = "ab", 0x81 = 0x80 0x80 = "abab". Stream: 0x81, 'c',
    // an escaped 0x80, an escaped 0xFF, end.
    BYTES body = hex({0x00, 0x00, 0x08, 0xFF, 0x02, 0x80, 'a', 'b', 0x81, 0x80, 0x80, 0x81, 'c', 0xFF, 0x80,
                      0xFF, 0xFF, 0xFF, 0x00});
    BYTES expected = hex({'a', 'b', 'a', 'b', 'c', 0x80, 0xFF});
    expected.resize(8, 0); // the header says 8: the missing byte reads as zero

    BYTES plain = hex({0x46, 0xFB});
    plain.insert(plain.end(), body.begin(), body.end());
    BYTES extended = hex({0x47, 0xFB, 0x12, 0x34, 0x56});
    extended.insert(extended.end(), body.begin(), body.end());
    for (const BYTES *stream : {&plain, &extended}) {
        EXPECT_EQ(btreeidentify(stream->data(), (int)stream->size()), BTREE_IDENTIFIED);
        EXPECT_EQ(btreesize(stream->data(), (int)stream->size()), 8);
        BYTES out(8, 0xEE);
        EXPECT_EQ(btreedecode(stream->data(), (int)stream->size(), out.data(), 8), 8);
        EXPECT_EQ(out, expected);
    }

    // A later table entry for a code replaces the earlier one; a table entry
    // for the escape's value makes it a pair code.
    BYTES redefined = hex({0x46, 0xFB, 0x00, 0x00, 0x04, 0x90, 0x02, 0x80, 'x', 'y', 0x80, 'p', 'q', 0x80, 0x80,
                           0x90, 0x00});
    BYTES out(4);
    EXPECT_EQ(btreedecode(redefined.data(), (int)redefined.size(), out.data(), 4), 4);
    EXPECT_EQ(out, hex({'p', 'q', 'p', 'q'}));
    BYTES escapepair = hex({0x46, 0xFB, 0x00, 0x00, 0x04, 0x90, 0x01, 0x90, 'x', 'y', 0x90, 0x91, 0x00});
    int n = btreedecode(escapepair.data(), (int)escapepair.size(), out.data(), 4);
    EXPECT_EQ(n, BTREE_ETRUNCATED) << "with no escape there is no end marker";

    EXPECT_EQ(btreedecode(nullptr, 0, out.data(), 4), 0);
}

TEST(BTree, MalformedStreamsAreRefused)
{
    struct CASE {
        const char *name;
        BYTES stream;
        int capacity;
        int expected;
    } cases[] = {
        {"cycle", hex({0x46, 0xFB, 0x00, 0x00, 0x04, 0xFF, 0x02, 0x80, 0x81, 'a', 0x81, 0x80, 'b', 0x80, 0xFF, 0x00}),
         4, BTREE_ECYCLE},
        {"self-reference", hex({0x46, 0xFB, 0x00, 0x00, 0x04, 0xFF, 0x01, 0x80, 0x80, 'a', 0x80, 0xFF, 0x00}), 4,
         BTREE_ECYCLE},
        {"no end marker", hex({0x46, 0xFB, 0x00, 0x00, 0x04, 0xFF, 0x00, 'a', 'b'}), 4, BTREE_ETRUNCATED},
        {"escape at the end", hex({0x46, 0xFB, 0x00, 0x00, 0x04, 0xFF, 0x00, 'a', 0xFF}), 4, BTREE_ETRUNCATED},
        {"more literals than the size", hex({0x46, 0xFB, 0x00, 0x00, 0x02, 0xFF, 0x00, 'a', 'b', 'c', 0xFF, 0x00}),
         16, BTREE_EOVERFLOW},
        {"a pair past the size",
         hex({0x46, 0xFB, 0x00, 0x00, 0x03, 0xFF, 0x01, 0x80, 'a', 'b', 'a', 'a', 0x80, 0xFF, 0x00}),
         16, BTREE_EOVERFLOW},
        {"size beyond the destination", hex({0x46, 0xFB, 0x00, 0x01, 0x00, 0xFF, 0x00, 0xFF, 0x00}), 255,
         BTREE_EOVERFLOW},
        {"bad signature", hex({0x46, 0xFC, 0x00, 0x00, 0x01, 0xFF, 0x00, 'a', 0xFF, 0x00}), 4, BTREE_ESIGNATURE},
        {"pair table cut short", hex({0x46, 0xFB, 0x00, 0x00, 0x02, 0xFF, 0x02, 0x80, 'a', 'b', 0x81}), 4,
         BTREE_ETRUNCATED},
        {"extended header cut short", hex({0x47, 0xFB, 0x00, 0x00, 0x00, 0x00}), 4, BTREE_ETRUNCATED},
    };
    for (const CASE &c : cases) {
        SCOPED_TRACE(c.name);
        BYTES out(c.capacity);
        EXPECT_EQ(btreedecode(c.stream.data(), (int)c.stream.size(), out.data(), c.capacity), c.expected);
    }
    // Every cut of a good header is refused.
    BYTES good = hex({0x46, 0xFB, 0x00, 0x00, 0x01, 0xFF, 0x00, 'a', 0xFF, 0x00});
    for (size_t cut = 0; cut < good.size(); cut++) {
        BYTES out(1);
        EXPECT_LT(btreedecode(good.data(), (int)cut, out.data(), 1), 0) << cut;
    }
    EXPECT_EQ(btreesize(good.data(), 4), BTREE_ETRUNCATED);
    EXPECT_EQ(btreeidentify(good.data(), 1), 0);
    EXPECT_EQ(btreeidentify(hex({0x12, 0x34}).data(), 2), 0);
}

TEST(BTree, DamagedPackedStreamsNeverRunPastTheirBuffers)
{
    // Corrupt single bytes and cut the tail of a real stream: each decode
    // either succeeds within the header's size or is refused.
    PoolScope pools;
    BYTES in = replaylike(4000);
    BYTES packed = pack(in);
    for (size_t i = 0; i < packed.size(); i += 7) {
        BYTES bad = packed;
        bad[i] ^= 0x5A;
        BYTES out(4000);
        int n = btreedecode(bad.data(), (int)bad.size(), out.data(), (int)out.size());
        EXPECT_LE(n, 4000) << i;
    }
    for (size_t cut = 0; cut + 2 < packed.size(); cut += 13) {
        BYTES out(4000);
        EXPECT_LT(btreedecode(packed.data(), (int)cut, out.data(), (int)out.size()), 0) << cut;
    }
}

TEST(BTree, Descriptor)
{
    PoolScope pools;
    uint8_t *d = static_cast<uint8_t *>(btreedescriptor());
    ASSERT_NE(d, nullptr);
    auto word = [d](int at) { return (uint32_t)d[at] | d[at + 1] << 8 | d[at + 2] << 16 | (uint32_t)d[at + 3] << 24; };
    EXPECT_EQ(word(0), 0x42545245u);
    EXPECT_EQ(word(4), 132u);
    EXPECT_EQ(word(8), 100u);
    EXPECT_EQ(d[12] & 0x0F, 0x0F);
    EXPECT_EQ(word(16), 131072u);
    EXPECT_EQ(word(20), 1024u);
    EXPECT_EQ(word(24), 2u);
    EXPECT_STREQ((const char *)d + 28, "1.01");
    EXPECT_STREQ((const char *)d + 36, "BTR");
    EXPECT_STREQ((const char *)d + 52, "BTree");
    EXPECT_EQ(freememadr(d), 1);
}
