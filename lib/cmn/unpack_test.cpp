// Packed data: the header rules, the dispatcher, the LZ, run-length and
// byte-pair decoders on hand-made streams, and every code by round trip
// through the data kit's packers, whole, truncated, corrupted and in place.
#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "lib/cmn/fataltest.h"
#include "lib/cmn/huff.h"
#include "lib/cmn/unpack.h"
#include "tools/datakit/pack.h"

typedef std::vector<uint8_t> BYTES;

static BYTES bytes(std::initializer_list<int> list)
{
    BYTES b;
    for (int v : list)
        b.push_back((uint8_t)v);
    return b;
}

static BYTES cat(BYTES a, const BYTES &b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

static BYTES text(const char *s)
{
    return BYTES(s, s + strlen(s));
}

// Unpacks into a buffer of exactly the declared size (so that ASan sees any
// stray write) and returns the result and the bytes.
struct UNPACKED {
    int result;
    BYTES out;
};
static UNPACKED unpackall(const BYTES &packed, size_t room)
{
    UNPACKED u;
    u.out.assign(room, 0xEE);
    u.result = unpack(packed.data(), packed.size(), room ? u.out.data() : nullptr, room, 0);
    return u;
}

// ---------------------------------------------------------------------------
// Header and dispatcher

TEST(PackHeader, SizeFollowsTheHeaderWordOrTheField)
{
    PACKHEADERSTRUCT h;
    BYTES plain = bytes({0x10, 0xFB, 0x01, 0x02, 0x03});
    ASSERT_TRUE(readpackheader(plain.data(), plain.size(), &h));
    EXPECT_EQ(h.size, 0x010203u);
    EXPECT_EQ(h.data, 5u);
    BYTES field = bytes({0x11, 0x32, 9, 9, 9, 0x00, 0x01, 0x00});
    ASSERT_TRUE(readpackheader(field.data(), field.size(), &h));
    EXPECT_EQ(h.size, 0x100u);
    EXPECT_EQ(h.data, 8u);
    EXPECT_FALSE(readpackheader(field.data(), 7, &h)); // ends inside the size
    BYTES notpacked = bytes({0x10, 0x00, 0, 0, 1});
    EXPECT_FALSE(readpackheader(notpacked.data(), notpacked.size(), &h));
}

TEST(PackHeader, UnpacksizeByCode)
{
    struct {
        BYTES block;
        int size;
    } cases[] = {
        {bytes({0x10, 0xFB, 0, 1, 0}), 256},
        {bytes({0x11, 0xFB, 7, 7, 7, 0, 0, 9}), 9},
        {bytes({0x30, 0x32, 0, 0, 5}), 5},           // the other marker
        {bytes({0x47, 0xFB, 1, 1, 1, 0, 0, 4}), 4},
        {bytes({0x4A, 0xFB, 0, 0, 6}), 6},
        // Run-length keeps its size at 2 whatever bit 0 says: the bytes at 5
        // are already its commands.
        {bytes({0x4B, 0xFB, 0, 0, 6, 0x86, 0x99, 0x99}), 6},
        {bytes({0xC0, 0xFB, 0, 0, 1, 0, 0, 0}), 0},  // a unit archive
        {bytes({0x10, 0x00, 0, 0, 5}), 0},           // not packed
        {bytes({0x80, 0xFB, 0, 0, 5}), 0},           // unknown, outside 0x10..0x7F: quiet
        {bytes({0x10, 0xFB, 0}), 0},                 // too short for the header
        {bytes({0x11, 0xFB, 0, 0, 5, 0}), 0},
        {bytes({0x4A}), 0},
    };
    for (auto &c : cases)
        EXPECT_EQ(unpacksize(c.block.data(), c.block.size()), c.size) << (int)c.block[0];
    EXPECT_EQ(unpacksize(nullptr, 8), 0);
}

TEST(PackHeader, UnknownCodesAreReported)
{
    FatalHookScope scope;
    BYTES unknown = bytes({0x20, 0xFB, 0, 0, 4, 0xFC});
    try {
        unpacksize(unknown.data(), unknown.size());
        FAIL();
    } catch (const FatalError &e) {
        EXPECT_STREQ(e.what(), "unpacksize - INVALID PACK CODE (20fb)\n");
    }
    uint8_t out[8];
    try {
        unpack(unknown.data(), unknown.size(), out, sizeof out, 1);
        FAIL();
    } catch (const FatalError &e) {
        EXPECT_STREQ(e.what(), "unpack - INVALID PACK CODE (20fb)\n");
        EXPECT_STREQ(reportpath, "cmn\\unpack");
    }
    // Without report, and for blocks that are not packed data at all, quiet.
    EXPECT_EQ(unpack(unknown.data(), unknown.size(), out, sizeof out, 0), 0);
    BYTES unit = bytes({0xC0, 0xFB, 0, 0, 1, 0, 0, 0});
    EXPECT_EQ(unpack(unit.data(), unit.size(), out, sizeof out, 1), 0);
    BYTES plain = text("plain text");
    EXPECT_EQ(unpack(plain.data(), plain.size(), out, sizeof out, 1), 0);
}

TEST(PackHeader, ReportedFailuresOfKnownCodes)
{
    FatalHookScope scope;
    BYTES lz = cat(bytes({0x10, 0xFB, 0, 0, 4}), bytes({0xE0, 1, 2, 3, 4, 0xFC}));
    uint8_t out[4];
    try {
        unpack(lz.data(), lz.size(), out, 3, 1);
        FAIL();
    } catch (const FatalError &e) {
        EXPECT_STREQ(e.what(), "unpack - DESTINATION TOO SMALL (3 FOR 4 BYTES)\n");
    }
    lz.pop_back(); // no end command
    try {
        unpack(lz.data(), lz.size(), out, 4, 1);
        FAIL();
    } catch (const FatalError &e) {
        EXPECT_STREQ(e.what(), "unpack - CORRUPT PACKED DATA (10fb)\n");
    }
}

// ---------------------------------------------------------------------------
// LZ

static BYTES lzblock(uint32_t size, const BYTES &stream)
{
    BYTES b;
    KIT_PackHeader(b, 0x10, size);
    return cat(b, stream);
}

TEST(LzUnpack, EveryCommandForm)
{
    // 336 literal bytes, then three bytes from distance 300 (0x12B: b0 gets
    // 0x20, b1 0x2B).
    BYTES farstream, farexpect;
    for (int block = 0; block < 3; block++) {
        farstream.push_back(0xFB);
        for (int i = 0; i < 112; i++) {
            farstream.push_back((uint8_t)(block * 112 + i));
            farexpect.push_back((uint8_t)(block * 112 + i));
        }
    }
    farstream.insert(farstream.end(), {0x20, 0x2B, 0xFC});
    for (int i = 0; i < 3; i++)
        farexpect.push_back(farexpect[336 - 300 + i]);
    struct {
        const char *what;
        BYTES stream;
        BYTES expect;
    } cases[] = {
        {"literal block then 0x00 0x00: three more of the last byte",
         bytes({0xE0, 'a', 'b', 'c', 'd', 0x00, 0x00, 0xFC}), text("abcdddd")},
        {"two-byte command, its own literals, overlapping distance 2",
         bytes({0x02 | (3 << 2), 0x01, 'x', 'y', 0xFC}), text("xyxyxyxy")},
        {"two-byte command, distance bits 8-9 from b0 bits 5-6", farstream, farexpect},
        {"three-byte command: literals in b1, length 4..67",
         bytes({0x81, 0xC0, 0x02, 'p', 'q', 'r', 0xFC}), text("pqrpqrpq")},
        {"four-byte command: length from b0 bits 2-3 and b3",
         bytes({0xC1, 0x00, 0x00, 0x00, 'z', 0xFD, '!'}), text("zzzzzz!")},
        {"end command with three literals", bytes({0xFF, '1', '2', '3'}), text("123")},
    };
    for (auto &c : cases) {
        BYTES block = lzblock((uint32_t)c.expect.size(), c.stream);
        BYTES out(c.expect.size());
        EXPECT_EQ(lzunpack(block.data(), block.size(), out.data(), out.size()), (int)c.expect.size())
            << c.what;
        EXPECT_EQ(out, c.expect) << c.what;
    }
}

TEST(LzUnpack, LongDistancesReachBackOver64K)
{
    // 0xC0-0xDF carries bit 16 of the distance in b0 bit 4.
    BYTES data(70000);
    for (size_t i = 0; i < data.size(); i++)
        data[i] = (uint8_t)(i * 7 + i / 251);
    BYTES stream;
    for (size_t i = 0; i < data.size(); i += 112) {
        size_t n = std::min<size_t>(112, data.size() - i);
        if (n % 4) {
            n -= n % 4;
            if (n == 0)
                break;
        }
        stream.push_back((uint8_t)(0xE0 + n / 4 - 1));
        stream.insert(stream.end(), data.begin() + (long)i, data.begin() + (long)(i + n));
    }
    ASSERT_EQ(data.size() % 4, 0u);
    size_t d = 69999; // distance 70000 - 1: back to byte 0
    stream.insert(stream.end(), {(uint8_t)(0xC0 | ((d >> 12) & 0x10)), (uint8_t)(d >> 8), (uint8_t)d, 5});
    stream.push_back(0xFC);
    BYTES block = lzblock(70010, stream);
    BYTES out(70010);
    ASSERT_EQ(lzunpack(block.data(), block.size(), out.data(), out.size()), 70010);
    EXPECT_TRUE(std::equal(out.begin() + 70000, out.end(), data.begin()));
}

TEST(LzUnpack, HostileStreamsAreRefused)
{
    struct {
        const char *what;
        uint32_t size;
        BYTES stream;
    } cases[] = {
        // Trusting the stream, the end command at once would "unpack" 5
        // bytes that were never written.
        {"end at once, size declared", 5, bytes({0xFC})},
        {"distance before the start", 4, bytes({0x01, 0x05, 'a', 0xFC})},
        {"match past the declared size", 3, bytes({0x01, 0x00, 'a', 0xFC})},
        {"literals past the declared size", 3, bytes({0xE0, 1, 2, 3, 4, 0xFC})},
        {"fewer bytes than declared", 8, bytes({0xE0, 1, 2, 3, 4, 0xFC})},
        {"stream ends without its end command", 4, bytes({0xE0, 1, 2, 3, 4})},
        {"literals cut short", 4, bytes({0xE0, 1, 2})},
        {"command bytes cut short", 7, bytes({0xE0, 1, 2, 3, 4, 0xC0, 0})},
        {"no stream at all", 1, BYTES()},
    };
    for (auto &c : cases) {
        BYTES block = lzblock(c.size, c.stream);
        BYTES out(c.size, 0xEE);
        EXPECT_EQ(lzunpack(block.data(), block.size(), out.data(), out.size()), 0) << c.what;
    }
    // Size 0 ending at once is simply empty.
    BYTES empty = lzblock(0, bytes({0xFC}));
    uint8_t one = 0xEE;
    EXPECT_EQ(lzunpack(empty.data(), empty.size(), &one, 1), 0);
    EXPECT_EQ(one, 0xEE);
}

// ---------------------------------------------------------------------------
// Run-length

static BYTES rleblock(int code, uint32_t size, const BYTES &stream)
{
    BYTES b;
    KIT_PackHeader(b, code, size);
    return cat(b, stream);
}

TEST(RleUnpack, Commands)
{
    struct {
        const char *what;
        int code;
        BYTES stream;
        BYTES expect;
    } cases[] = {
        {"fill 5 of 0x41, then 2 more of the fill byte", 0x4A, bytes({0x45, 0x41, 0x82}),
         text("AAAAAAA")},
        {"the fill byte starts as 0", 0x4A, bytes({0x83}), bytes({0, 0, 0})},
        {"copy", 0x4A, bytes({0x03, 'a', 'b', 'c'}), text("abc")},
        {"nibble run: first byte whole, then nibbles high first", 0x4A,
         bytes({0xC5, 0x3A, 0x12, 0x34}), bytes({0x3A, 0x31, 0x32, 0x33, 0x34})},
        {"nibble run of one byte", 0x4A, bytes({0xC1, 0x77}), bytes({0x77})},
        {"nibble run, odd nibble count ends in a high nibble", 0x4A, bytes({0xC2, 0x50, 0x9F}),
         bytes({0x50, 0x59})},
        {"0x4B: same layout, size at 2", 0x4B, bytes({0x02, 'h', 'i'}), text("hi")},
        {"zero-count commands are harmless", 0x4A, bytes({0x00, 0x40, 0x7A, 0x81}), bytes({0x7A})},
    };
    for (auto &c : cases) {
        BYTES block = rleblock(c.code, (uint32_t)c.expect.size(), c.stream);
        BYTES out(c.expect.size());
        EXPECT_EQ(rleunpack(block.data(), block.size(), out.data(), out.size()), (int)c.expect.size())
            << c.what;
        EXPECT_EQ(out, c.expect) << c.what;
    }
}

TEST(RleUnpack, HostileStreamsAreRefused)
{
    struct {
        const char *what;
        uint32_t size;
        BYTES stream;
    } cases[] = {
        {"a count past the size", 3, bytes({0x45, 0x41})},
        {"a nibble run of 0", 2, bytes({0xC0, 0x11, 0x82})},
        {"copy cut short", 4, bytes({0x04, 1, 2})},
        {"fill byte missing", 2, bytes({0x42})},
        {"nibbles missing", 5, bytes({0xC5, 0x30, 0x12})},
        {"commands end before the size", 9, bytes({0x45, 0x41})},
    };
    for (auto &c : cases) {
        BYTES block = rleblock(0x4A, c.size, c.stream);
        BYTES out(c.size);
        EXPECT_EQ(rleunpack(block.data(), block.size(), out.data(), out.size()), 0) << c.what;
    }
}

// ---------------------------------------------------------------------------
// Byte-pair

static BYTES pairblock(int code, uint32_t size, int escape, const std::vector<BYTES> &defs,
                       const BYTES &stream)
{
    BYTES b;
    KIT_PackHeader(b, code, size);
    b.push_back((uint8_t)escape);
    b.push_back((uint8_t)defs.size());
    for (const BYTES &d : defs)
        b = cat(b, d);
    return cat(b, stream);
}

TEST(PairUnpack, DefinitionsNestAndTheEscape)
{
    // 0x80 = (0x81, 'c'), 0x81 = ('a', 0x82), 0x82 = ('b', 'b'): both halves
    // of a pair expand again.
    std::vector<BYTES> defs = {bytes({0x80, 0x81, 'c'}), bytes({0x81, 'a', 0x82}), bytes({0x82, 'b', 'b'})};
    struct {
        int code;
        BYTES stream;
        BYTES expect;
    } cases[] = {
        {0x46, bytes({0x80, 'x', 0x80, 0xFF, 0}), text("abbcxabbc")},
        {0x46, bytes({0xFF, 0x80, 0xFF, 0xFF, 0xFF, 0}), bytes({0x80, 0xFF})}, // escaped literals
        {0x47, bytes({0x82, 0xFF, 0}), text("bb")},                              // skips the field
    };
    for (auto &c : cases) {
        BYTES block = pairblock(c.code, (uint32_t)c.expect.size(), 0xFF, defs, c.stream);
        BYTES out(c.expect.size());
        EXPECT_EQ(pairunpack(block.data(), block.size(), out.data(), out.size()), (int)c.expect.size());
        EXPECT_EQ(out, c.expect);
    }
}

TEST(PairUnpack, CyclesAndHostileStreamsAreRefused)
{
    struct {
        const char *what;
        uint32_t size;
        std::vector<BYTES> defs;
        BYTES stream;
    } cases[] = {
        // A pair that starts with itself would recurse for ever.
        {"cycle through the first byte", 100, {bytes({0x80, 0x80, 'x'})}, bytes({0x80, 0xFF, 0})},
        {"cycle through two codes", 100, {bytes({0x80, 0x81, 'x'}), bytes({0x81, 0x80, 'y'})},
         bytes({0x80, 0xFF, 0})},
        // One that ends with itself writes for ever.
        {"cycle through the second byte", 100, {bytes({0x80, 'x', 0x80})}, bytes({0x80, 0xFF, 0})},
        {"expansion past the size", 3, {bytes({0x80, 'a', 'b'})}, bytes({0x80, 0x80, 0xFF, 0})},
        {"no end mark", 2, {}, bytes({'a', 'b'})},
        {"escape at the very end", 1, {}, bytes({'a', 0xFF})},
        {"end before the size", 3, {}, bytes({'a', 0xFF, 0})},
        {"definitions cut short", 1, {bytes({0x80, 'a'})}, BYTES()},
    };
    for (auto &c : cases) {
        BYTES block = pairblock(0x46, c.size, 0xFF, c.defs, c.stream);
        BYTES out(c.size);
        EXPECT_EQ(pairunpack(block.data(), block.size(), out.data(), out.size()), 0) << c.what;
    }
    // A deep but finite nesting is fine: 200 codes each wrapping the next.
    std::vector<BYTES> deep;
    for (int i = 0; i < 200; i++)
        deep.push_back(bytes({i + 1, i + 2, 0xF0}));
    BYTES block = pairblock(0x46, 201, 0xFF, deep, bytes({1, 0xFF, 0}));
    BYTES out(201);
    EXPECT_EQ(pairunpack(block.data(), block.size(), out.data(), out.size()), 201);
    EXPECT_EQ(out[0], 201);
    EXPECT_EQ(out[200], 0xF0);
}

// ---------------------------------------------------------------------------
// Every code by round trip

static const int unpackcodes[] = {0x10, 0x11, 0x30, 0x31, 0x32, 0x33, 0x34, 0x35, 0x46, 0x47, 0x4A, 0x4B};

typedef int (*DECODER)(const void *, size_t, void *, size_t);
static DECODER decoderof(int code)
{
    switch (code & 0xFE) {
    case 0x10:
        return lzunpack;
    case 0x46:
        return pairunpack;
    case 0x4A:
        return rleunpack;
    }
    return huffunpack;
}

static std::vector<std::pair<std::string, BYTES>> samples()
{
    std::vector<std::pair<std::string, BYTES>> s;
    s.push_back({"empty", BYTES()});
    s.push_back({"one byte", bytes({0x5A})});
    s.push_back({"short text", text("abc")});
    std::string prose;
    for (int i = 0; i < 300; i++)
        prose += "The pitcher looks in for the sign; runner on first takes his lead. " + std::to_string(i % 17);
    s.push_back({"prose", BYTES(prose.begin(), prose.end())});
    std::mt19937 rng(1999);
    BYTES noise(5000);
    for (auto &b : noise)
        b = (uint8_t)rng();
    s.push_back({"noise", noise});
    BYTES runs;
    for (int i = 0; i < 40; i++)
        runs.insert(runs.end(), (size_t)(i * 37 % 300 + 1), (uint8_t)(i & 3 ? i : 0));
    s.push_back({"runs", runs});
    BYTES ramp(4096);
    for (size_t i = 0; i < ramp.size(); i++)
        ramp[i] = (uint8_t)(i * 3 + (i * i >> 9));
    s.push_back({"ramp", ramp});
    BYTES every(512);
    for (size_t i = 0; i < every.size(); i++)
        every[i] = (uint8_t)(i * 149);
    s.push_back({"every value", every});
    BYTES nibbles(600);
    for (size_t i = 0; i < nibbles.size(); i++)
        nibbles[i] = (uint8_t)(0x40 | (rng() & 15));
    s.push_back({"nibbles", nibbles});
    // Symbol counts like a Fibonacci series force Huffman codes past 16
    // bits before limiting, and many codes past the 8-bit table.
    BYTES skewed;
    uint32_t a = 1, b = 1;
    for (int v = 0; v < 22; v++) {
        skewed.insert(skewed.end(), a, (uint8_t)(v * 9 + 1));
        uint32_t c = a + b;
        a = b;
        b = c;
    }
    std::shuffle(skewed.begin(), skewed.end(), rng);
    s.push_back({"skewed", skewed});
    // Noise repeated 70000 bytes later: the only matches lie beyond 64 KiB.
    BYTES far(140000);
    for (size_t i = 0; i < 70000; i++)
        far[i] = (uint8_t)rng();
    std::copy(far.begin(), far.begin() + 70000, far.begin() + 70000);
    s.push_back({"repeat at 70000", far});
    return s;
}

TEST(UnpackRoundTrip, EveryCodeEverySample)
{
    for (const auto &[name, data] : samples()) {
        for (int code : unpackcodes) {
            if ((code & 0xFE) == 0x46 && data.size() > 20000)
                continue; // the byte-pair packer is slow on large data, and gains nothing here
            BYTES packed = KIT_Pack(code, data.data(), data.size());
            ASSERT_FALSE(packed.empty());
            SCOPED_TRACE(name + " code " + std::to_string(code));
            EXPECT_EQ(unpacksize(packed.data(), packed.size()), (int)data.size());
            UNPACKED u = unpackall(packed, data.size());
            EXPECT_EQ(u.result, (int)data.size());
            EXPECT_TRUE(u.out == data);
            BYTES direct(data.size());
            EXPECT_EQ(decoderof(code)(packed.data(), packed.size(), direct.data(), direct.size()),
                      (int)data.size());
            EXPECT_TRUE(direct == data);
        }
    }
}

TEST(UnpackRoundTrip, TruncatedAndCorruptedBlocksFailCleanly)
{
    std::string prose;
    for (int i = 0; i < 40; i++)
        prose += "Ball four, take your base. " + std::to_string(i * i);
    BYTES data(prose.begin(), prose.end());
    std::mt19937 rng(7);
    FatalHookScope scope(recordingfatal); // a changed code byte may be an unknown code
    for (int code : unpackcodes) {
        SCOPED_TRACE("code " + std::to_string(code));
        BYTES packed = KIT_Pack(code, data.data(), data.size());
        // Every cut short of the end loses the end mark or data; the last
        // two bytes of a Huffman block may be padding.
        for (size_t cut = 0; cut < packed.size(); cut++) {
            BYTES shorter(packed.begin(), packed.begin() + (long)cut);
            UNPACKED u = unpackall(shorter, data.size());
            if (cut + 2 < packed.size()) {
                EXPECT_EQ(u.result, 0) << "cut " << cut;
            } else if (u.result != 0) {
                EXPECT_TRUE(u.out == data);
            }
        }
        // Changed bytes: either refused or decoded to exactly the declared
        // size, never past the buffer (ASan watches).
        for (int trial = 0; trial < 300; trial++) {
            BYTES bad = packed;
            int changes = 1 + (int)(rng() % 3);
            for (int k = 0; k < changes; k++)
                bad[rng() % bad.size()] ^= (uint8_t)(1 + rng() % 255);
            int declared = unpacksize(bad.data(), bad.size());
            BYTES out((size_t)declared);
            int got = unpack(bad.data(), bad.size(), out.data(), out.size(), 0);
            EXPECT_TRUE(got == 0 || got == declared);
        }
    }
}

TEST(UnpackRoundTrip, DestinationRoomIsRespected)
{
    BYTES data = text("strike three, he's out of there");
    for (int code : unpackcodes) {
        BYTES packed = KIT_Pack(code, data.data(), data.size());
        BYTES out(data.size() + 8, 0xEE);
        EXPECT_EQ(unpack(packed.data(), packed.size(), out.data(), data.size() - 1, 0), 0) << code;
        EXPECT_EQ(out[data.size() - 1], 0xEE) << code;
        EXPECT_EQ(unpack(packed.data(), packed.size(), nullptr, 100, 0), 0) << code;
    }
}

// In place: the packed bytes sit above the output in one buffer, as
// loadpackadr reads them. With the gap loadpackadr keeps, every code
// unpacks; where the output would overtake bytes not yet read, the decoder
// refuses rather than decode from bytes it has overwritten.
TEST(UnpackInPlace, WithTheLoaderGapEveryCodeUnpacks)
{
    for (const auto &[name, data] : samples()) {
        if (data.size() > 20000)
            continue;
        for (int code : unpackcodes) {
            BYTES packed = KIT_Pack(code, data.data(), data.size());
            size_t larger = std::max(packed.size(), data.size());
            size_t gap = (larger - packed.size() + 259 + 3) & ~(size_t)3;
            BYTES buffer(gap + packed.size());
            std::copy(packed.begin(), packed.end(), buffer.begin() + (long)gap);
            EXPECT_EQ(unpack(buffer.data() + gap, packed.size(), buffer.data(), buffer.size(), 0),
                      (int)data.size())
                << name << " " << code;
            EXPECT_TRUE(std::equal(data.begin(), data.end(), buffer.begin())) << name << " " << code;
        }
    }
}

TEST(UnpackInPlace, OutputOvertakingTheInputIsRefused)
{
    // 63 bytes of fill from two stream bytes, then a copy whose bytes the
    // fill has already overwritten when the block sits right at the output.
    BYTES block = rleblock(0x4A, 66, bytes({0x7F, 0x55, 0x03, 'a', 'b', 'c'}));
    BYTES buffer(80);
    std::copy(block.begin(), block.end(), buffer.begin());
    EXPECT_EQ(rleunpack(buffer.data(), block.size(), buffer.data(), buffer.size()), 0);
    // The same block with room between unpacks.
    BYTES big(160);
    std::copy(block.begin(), block.end(), big.begin() + 70);
    EXPECT_EQ(rleunpack(big.data() + 70, block.size(), big.data(), big.size()), 66);
    EXPECT_EQ(big[65], 'c');
    // A destination above the start of its own source cannot work at all.
    BYTES lz = KIT_Pack(0x10, "abcdabcd", 8);
    BYTES shared(64);
    std::copy(lz.begin(), lz.end(), shared.begin());
    EXPECT_EQ(lzunpack(shared.data(), lz.size(), shared.data() + 2, 40), 0);
}
