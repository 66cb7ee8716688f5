/*
 * Checks the 64-bit helpers and fixdiv against the compiler's 128-bit integers. WordSource feeds
 * repeatable random words to the first two tests, record packs them into INT64STRUCT, and value
 * turns each result back into a plain integer for comparison. The random tests cover arithmetic
 * that wraps and quotients that fit. The last test lists the saturating and zero-divisor cases by
 * hand and also compares the text the library logs.
 */
#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <string>

#include "lib/cmn/fixed.h"

// Wide enough that a product, sum or shifted word is exact before it is cut to 64 bits, so the
// expected side does not overflow on the way.
typedef __int128 wide;

// The low word is unsigned, so its top bit is not smeared over the high half: {0xFFFFFFFE, -1}
// reads back as -2.
static int64_t value(const INT64STRUCT &v)
{
    return (int64_t)((uint64_t)(uint32_t)v.high << 32 | v.low);
}

// The inverse of value. It splits through unsigned types, so -2 becomes low 0xFFFFFFFE and high
// -1.
static INT64STRUCT record(int64_t v)
{
    return {(uint32_t)v, (int32_t)(uint32_t)((uint64_t)v >> 32)};
}

// Random words with the edges mixed in often, where carries and signs break.
struct WordSource {
    // The fixed seed gives the same sequence in each run, so a failing pair can be reproduced.
    std::mt19937_64 rng{20240611};
    uint32_t next()
    {
        static const uint32_t edges[] = {0, 1, 2, 0x7FFFFFFF, 0x80000000, 0x80000001,
                                         0xFFFFFFFF, 0xFFFFFFFE, 0x10000, 0xFFFF};
        uint64_t r = rng();
        // The low three bits of r pick the kind of word: one in eight is an edge, one in eight a
        // shifted word, the rest raw. The index comes from bit 8 upward, apart from the bits that
        // made the choice.
        if ((r & 7) == 0)
            return edges[(r >> 8) % (sizeof edges / sizeof edges[0])];
        // The shift count is bits 3 to 7, so 0..31; a count of 28 leaves a value of at most 15.
        if ((r & 7) == 1)
            return (uint32_t)(r >> 32) >> ((r >> 3) & 31); // small magnitudes too
        return (uint32_t)(r >> 32);
    }
    int64_t next64() { return (int64_t)((uint64_t)next() << 32 | next()); }
};

TEST(Fixed64, ProductsSumsShiftsAndNegationMatchInt128)
{
    WordSource src;
    for (int i = 0; i < 200000; i++) {
        uint32_t a = src.next(), b = src.next();
        INT64STRUCT r;
        umul64(&r, a, b);
        // Compared unsigned because a product may set bit 63: 0xFFFFFFFF squared is
        // 0xFFFFFFFE00000001.
        ASSERT_EQ((uint64_t)value(r), (uint64_t)((wide)a * b)) << a << " " << b;
        smul64(&r, (int32_t)a, (int32_t)b);
        ASSERT_EQ(value(r), (int64_t)((wide)(int32_t)a * (int32_t)b)) << a << " " << b;

        int64_t x = src.next64(), y = src.next64();
        INT64STRUCT rx = record(x), ry = record(y);
        add64(&r, &rx, &ry);
        // The exact sum is cut to 64 bits, so the expected result wraps: INT64_MAX + 1 must give
        // INT64_MIN.
        ASSERT_EQ(value(r), (int64_t)(uint64_t)((wide)x + y)) << x << " " << y;
        add64(&rx, &rx, &ry); // into an input
        ASSERT_EQ(value(rx), value(r));
        // The aliased add overwrote rx, and the shifts below need x again.
        rx = record(x);

        // Kept to 0..63 because the plain C++ shifts on the expected side are undefined from 64
        // up.
        int n = (int)(src.next() & 63);
        shl64(&r, &rx, n);
        ASSERT_EQ((uint64_t)value(r), (uint64_t)x << n) << x << " " << n;
        shr64(&r, &rx, n);
        ASSERT_EQ((uint64_t)value(r), (uint64_t)x >> n) << x << " " << n;
        sar64(&r, &rx, n);
        ASSERT_EQ(value(r), (int64_t)((wide)x >> n)) << x << " " << n;
        neg64(&r, &rx);
        // Negating in 128 bits also covers INT64_MIN: 2^63 cut to 64 bits is the same bit pattern.
        ASSERT_EQ((uint64_t)value(r), (uint64_t)(-(wide)x)) << x;
        widen64(&r, (int32_t)a, n);
        ASSERT_EQ((uint64_t)value(r), (uint64_t)(((wide)(int32_t)a) << n)) << a << " " << n;
    }
    INT64STRUCT r;
    widen64(&r, -2, 0); // no shift: a plain sign extension
    EXPECT_EQ(r.low, 0xFFFFFFFEu);
    EXPECT_EQ(r.high, -1);
    INT64STRUCT hi = {0, INT32_MIN};
    // Bit 63 moves to bit 23. The arithmetic shift fills everything above it with ones, the
    // logical shift below with zeros.
    sar64(&r, &hi, 40); // from the high word into the low, sign behind
    EXPECT_EQ(r.low, 0xFF800000u);
    EXPECT_EQ(r.high, -1);
    shr64(&r, &hi, 40);
    EXPECT_EQ(r.low, 0x00800000u);
    EXPECT_EQ(r.high, 0);
}

TEST(Fixed64, DivisionsMatchInt128WhereTheQuotientFits)
{
    WordSource src;
    int tested = 0;
    for (int i = 0; i < 200000; i++) {
        uint32_t d = src.next();
        // Zero would also break the % d below; the table of cases in the last test covers it.
        if (d == 0)
            continue;
        // Unsigned: any high word below the divisor.
        uint32_t low = src.next(), high = src.next() % d;
        // With high < d the value is below d * 2^32, so the quotient fits in 32 bits and udiv64
        // has nothing to saturate.
        uint64_t v = (uint64_t)high << 32 | low;
        ASSERT_EQ(udiv64(low, high, d), (uint32_t)(v / d)) << v << " / " << d;
        ASSERT_EQ(umod64(low, high, d), (uint32_t)(v % d)) << v << " % " << d;

        // Signed: a value near quotient * divisor, kept when the exact
        // quotient fits in 32 bits.
        int32_t sd = (int32_t)d, q = (int32_t)src.next();
        // r takes the sign of q, but its size is bounded by the unsigned d. For sd = -3, d is
        // 0xFFFFFFFD and r can far exceed 3, so the true quotient may differ from q and is worked
        // out again as wq.
        int64_t r = (int64_t)(src.next() % d) * (q < 0 ? -1 : 1);
        wide sv = (wide)q * sd + r;
        if (sv > INT64_MAX || sv < INT64_MIN)
            continue;
        wide wq = sv / sd, wr = sv % sd;
        // Such quotients saturate instead of matching: q = 0, sd = -1 and r = 0xFFFFFFFE give
        // -4294967294.
        if (wq > INT32_MAX || wq < INT32_MIN)
            continue;
        INT64STRUCT s = record((int64_t)sv);
        ASSERT_EQ(sdiv64(s.low, s.high, sd), (int32_t)wq) << (int64_t)sv << " / " << sd;
        ASSERT_EQ(smod64(s.low, s.high, sd), (int32_t)wr) << (int64_t)sv << " % " << sd;

        int32_t a = (int32_t)src.next(), b = sd;
        wide fq = ((wide)a * 65536) / b, fr = ((wide)a * 65536) % b;
        if (fq <= INT32_MAX && fq >= INT32_MIN) {
            // Preset so that a remainder fixdiv failed to write would show up.
            int32_t rem = 12345;
            ASSERT_EQ(fixdiv(a, b, &rem), (int32_t)fq) << a << " / " << b;
            ASSERT_EQ(rem, (int32_t)fr) << a << " % " << b;
        }
        // Counts the rounds whose signed quotient fitted, whether or not the fixdiv comparison was
        // made.
        tested++;
    }
    EXPECT_GT(tested, 100000); // the generator did not skip nearly everything
}

// What cannot be represented: the nearest value that can, and a report.
TEST(Fixed64, OutOfRangeQuotientsSaturateAndReport)
{
    int32_t rem = 0;
    // run returns 64 bits so that signed and unsigned results share one column: UINT32_MAX stays
    // 4294967295 and does not turn into -1.
    struct Case {
        const char *what;
        std::function<int64_t()> run;
        int64_t want;
        const char *report; // "" when none
    };
    const Case cases[] = {
        {"udiv64 by 0", [] { return udiv64(5, 0, 0); }, UINT32_MAX, "udiv64 - DIVIDE BY ZERO\n"},
        {"udiv64 0 by 0", [] { return udiv64(0, 0, 0); }, 0, "udiv64 - DIVIDE BY ZERO\n"},
        {"udiv64 high = divisor", [] { return udiv64(0, 1, 1); }, UINT32_MAX,
         "udiv64 - QUOTIENT OVERFLOW 0000000100000000 / 00000001\n"},
        {"udiv64 just fits", [] { return udiv64(0xFFFFFFFF, 0, 1); }, UINT32_MAX, ""},
        {"umod64 by 0", [] { return umod64(7, 9, 0); }, 7, "umod64 - DIVIDE BY ZERO\n"},
        // The remainder is exact even where the quotient would not fit.
        {"umod64 big quotient", [] { return umod64(5, 10, 3); },
         (int64_t)((((uint64_t)10 << 32) + 5) % 3), ""},
        {"sdiv64 by 0, positive", [] { return sdiv64(1, 0, 0); }, INT32_MAX, "sdiv64 - DIVIDE BY ZERO\n"},
        {"sdiv64 by 0, negative", [] { return sdiv64(0, -1, 0); }, INT32_MIN, "sdiv64 - DIVIDE BY ZERO\n"},
        {"sdiv64 2^31", [] { return sdiv64(0x80000000, 0, 1); }, INT32_MAX, "sdiv64 - QUOTIENT OVERFLOW\n"},
        {"sdiv64 -2^31 fits", [] { return sdiv64(0x80000000, -1, 1); }, INT32_MIN, ""},
        {"sdiv64 -2^31 by -1", [] { return sdiv64(0x80000000, -1, -1); }, INT32_MAX,
         "sdiv64 - QUOTIENT OVERFLOW\n"},
        {"sdiv64 INT64_MIN by -1", [] { return sdiv64(0, INT32_MIN, -1); }, INT32_MAX,
         "sdiv64 - QUOTIENT OVERFLOW\n"},
        {"sdiv64 INT64_MIN by 1", [] { return sdiv64(0, INT32_MIN, 1); }, INT32_MIN,
         "sdiv64 - QUOTIENT OVERFLOW\n"},
        {"smod64 INT64_MIN by -1", [] { return smod64(0, INT32_MIN, -1); }, 0, ""},
        {"smod64 by 0", [] { return smod64(0xFFFFFFF9, -1, 0); }, -7, "smod64 - DIVIDE BY ZERO\n"},
        {"smod64 negative value", [] { return smod64(0xFFFFFFF9, -1, 4); }, -3, ""},
        {"fixdiv by 0, positive", [&rem] { return fixdiv(0x8000, 0, &rem); }, INT32_MAX,
         "fixdiv - DIVIDE BY ZERO\n"},
        {"fixdiv by 0, negative", [&rem] { return fixdiv(-5, 0, &rem); }, INT32_MIN,
         "fixdiv - DIVIDE BY ZERO\n"},
        {"fixdiv 0 by 0", [&rem] { return fixdiv(0, 0, &rem); }, 0, "fixdiv - DIVIDE BY ZERO\n"},
        {"fixdiv 1.0 by 1 unit", [&rem] { return fixdiv(FIXED_ONE, 1, &rem); }, INT32_MAX,
         "fixdiv - QUOTIENT OVERFLOW\n"},
        {"fixdiv INT32_MIN by 1 unit", [&rem] { return fixdiv(INT32_MIN, 1, &rem); }, INT32_MIN,
         "fixdiv - QUOTIENT OVERFLOW\n"},
        {"fixdiv -1.0 by 1.0", [&rem] { return fixdiv(-FIXED_ONE, FIXED_ONE, &rem); }, -FIXED_ONE, ""},
        {"fixdiv 7 by 3", [&rem] { return fixdiv(7, 3, &rem); }, 152917, ""},
        {"fixdiv no remainder wanted", [] { return fixdiv(-7, 3, nullptr); }, -152917, ""},
    };
    for (const Case &k : cases) {
        // Capturing starts just before the call and ends before the checks, so the text holds the
        // library's report and none of the test's own failure output.
        testing::internal::CaptureStdout();
        int64_t got = k.run();
        std::string out = testing::internal::GetCapturedStdout();
        EXPECT_EQ(got, k.want) << k.what;
        // An empty report is a demand too: a quotient that fits must log nothing.
        EXPECT_EQ(out, k.report) << k.what;
    }
    // The table does not look at rem, so remainders are checked here. 7 * 65536 = 458752 = 3 *
    // 152917 + 1.
    fixdiv(7, 3, &rem);
    EXPECT_EQ(rem, 1);
    fixdiv(-7, 3, &rem);
    EXPECT_EQ(rem, -1); // the sign of the dividend, as a division toward zero
    fixdiv(3, 0, &rem);
    EXPECT_EQ(rem, 3 << 16); // by zero the whole dividend is left over
}
