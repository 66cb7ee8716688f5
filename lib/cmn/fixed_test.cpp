/*
 * Tests the tables, trigonometry, lengths, square root, rotations and projection. Results are held
 * to three kinds of standard: formulas worked out in long double, exact integer conditions, and
 * fixed expected values, some of them folded over whole runs so that a changed bit shows. divtable
 * and viewstate are shared by the whole process, and some tests expect them in their starting
 * state. Those tests depend on no earlier code in the same process having changed them.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <thread>
#include <vector>

#include "lib/cmn/fixed.h"

// The same 32-bit fold of a run of results that the reference computation
// of the table algorithms produced.
static uint32_t fold(uint32_t h, int32_t v)
{
    // Unsigned arithmetic wraps modulo 2^32. The factor 31 makes order count: 1 then 2 folds to
    // 33, 2 then 1 to 63. As 31 is odd, a change in a single result always changes the final
    // value.
    return h * 31 + (uint32_t)v;
}

static const long double PI = 3.141592653589793238462643383279502884L;

TEST(FixedTables, SineTableIsTruncatedSineExceptFourEntries)
{
    for (int i = 0; i <= 256; i++) {
        // i * PI / 512 is i 256ths of a quarter turn: i = 128 is 45 degrees, 46340.95, stored as
        // 46340.
        int32_t want = (int32_t)std::trunc(std::sin(i * PI / 512) * 65536);
        // These four entries are one below the truncated sine; entry 105 holds 39361 where the
        // formula gives 39362. Regenerating the table from the formula alone would change results.
        if (i == 105 || i == 142 || i == 144 || i == 222)
            want -= 1;
        EXPECT_EQ(sinetable[i], want) << i;
    }
    EXPECT_EQ(sinetable[105], 39361);
    EXPECT_EQ(sinetable[142], 50145);
    EXPECT_EQ(sinetable[144], 50659);
    EXPECT_EQ(sinetable[222], 64114);
}

TEST(FixedTables, ArctangentAndSquareRootTablesMatchTheirFormulas)
{
    for (int i = 0; i <= 256; i++) {
        long double a = std::atan(i / 256.0L);
        // Dividing by 2 * PI turns radians into turns: at i = 256 the angle is an eighth of a
        // turn, 8192 units here and 128 in the 10-bit table.
        EXPECT_EQ(atantable16[i], (int32_t)std::lround(a * 65536 / (2 * PI))) << i;
        EXPECT_EQ(atantable10[i], (int32_t)std::lround(a * 1024 / (2 * PI))) << i;
    }
    EXPECT_EQ(atantable16[256], 8192);
    EXPECT_EQ(atantable16[257], 8192);
    EXPECT_EQ(atantable10[256], 128);
    EXPECT_EQ(atantable10[70], 44); // 43.50005: the one entry close to a tie
    for (int m = 0; m < 256; m++) {
        int r = sqrttable[m];
        // Tests floor(16 * sqrt(m)) without a root: for m = 2, 22 * 22 = 484 <= 512 < 529 = 23 *
        // 23.
        EXPECT_TRUE(r * r <= 256 * m && (r + 1) * (r + 1) > 256 * m) << m;
    }
}

TEST(FixedDivTableThreaded, EmptyUntilBuiltThenHoldsReciprocals)
{
    // Holds only while nothing in this process has called initdivtable, so this test must come
    // before any other user of the table.
    EXPECT_EQ(divtable[1], 0);
    std::thread other(initdivtable); // two first requests at once build it once
    initdivtable();
    // The join must come before the reads below, and a std::thread destroyed while still joinable
    // ends the program.
    other.join();
    EXPECT_EQ(divtable[0], 0);
    EXPECT_EQ(divtable[1], 0x40000001);
    // 2^30 / 1023 truncates to 1049601, and one is added.
    EXPECT_EQ(divtable[1023], 1049602);
    for (int i = 1; i < 1024; i++)
        ASSERT_EQ(divtable[i], (int32_t)((1u << 30) / i + 1)) << i;
}

TEST(FixedTrig, EdgeValues)
{
    struct Case {
        const char *what;
        int32_t got, want;
    };
    fixed s, c;
    // Must run before the array is built, since the entries copy s and c.
    sincos10(256, &s, &c);
    // Angles convert by the turn: atan10(-5, -5) is -135 degrees, -384 of 1024 units or -0x6000 of
    // 65536. The direction of (0, 0) comes out as 45 degrees, and that of (0, -1) as plus half a
    // turn, not minus.
    const Case cases[] = {
        {"sin16(0x4000)", sin16(0x4000), 65536},
        {"cos16(0x4000)", cos16(0x4000), 0},
        {"sin16(0x8000)", sin16(0x8000), 0},
        {"sin16(-0x4000)", sin16(-0x4000), -65536},
        {"cos16(0)", cos16(0), 65536},
        {"sin16(0x14000) wraps", sin16(0x14000), 65536},
        {"sincos10(256) sine", s, 65536},
        {"sincos10(256) cosine", c, 0},
        {"atan10(0, 0)", atan10(0, 0), 128},
        {"atan16(0, 0)", atan16(0, 0), 0x2000},
        {"atan10(1, 0)", atan10(1, 0), 256},
        {"atan10(0, -1)", atan10(0, -1), 512},
        {"atan10(-1, 0)", atan10(-1, 0), -256},
        {"atan10(-5, -5)", atan10(-5, -5), -384},
        {"atan10(5, -5)", atan10(5, -5), 384},
        {"atan16(1, 0)", atan16(1, 0), 0x4000},
        {"atan16(0, -1)", atan16(0, -1), 0x8000},
        {"atan16(-5, -5)", atan16(-5, -5), -0x6000},
        {"atan16(INT32_MIN, 0)", atan16(INT32_MIN, 0), -0x4000},
        {"length2d(3, 4)", length2d(3, 4), 5},
        {"length2d(0, 0)", length2d(0, 0), 0},
        {"length2d(-7, 0)", length2d(-7, 0), 7},
        {"length2d(0, -7)", length2d(0, -7), 7},
        // Values of the reference computation of the table algorithms.
        {"sin16(1000)", sin16(1000), 6273},
        {"cos16(1000)", cos16(1000), 65234},
        {"sin16(-12345)", sin16(-12345), -60684},
        {"cos16(-12345)", cos16(-12345), 24747},
        {"atan16(3, 7)", atan16(3, 7), 4223},
        {"atan10(3, 7)", atan10(3, 7), 66},
        {"atan16(-7, -3)", atan16(-7, -3), -20607},
        {"length2d(-1000, 2500)", length2d(-1000, 2500), 2692},
    };
    for (const Case &k : cases)
        EXPECT_EQ(k.got, k.want) << k.what;
}

TEST(FixedTrig, SincosQuadrantsAgreeWithSin16AndCos16)
{
    // Four whole turns, two of them negative, so wrapping is covered on both sides.
    for (int32_t k = -2048; k < 2048; k++) {
        fixed s, c;
        sincos10(k, &s, &c);
        // One 10-bit unit is 65536 / 1024 = 64 16-bit units, so k = 256 becomes 0x4000.
        ASSERT_EQ(s, sin16(k * 64)) << k;
        ASSERT_EQ(c, cos16(k * 64)) << k;
    }
}

// Bit-exactness: every result of a run must be what the table algorithms
// give, since linked machines and saved replays depend on the same bits.
TEST(FixedTrig, WholeRunsMatchTheReferenceBits)
{
    uint32_t h = 0;
    // Two full turns, starting half a turn below zero. Loop order, and sine before cosine, are
    // part of the expected value.
    for (int32_t a = -32768; a < 65536 + 32768; a++) {
        h = fold(h, sin16(a));
        h = fold(h, cos16(a));
    }
    EXPECT_EQ(h, 0x7c9e58c0u);

    h = 0;
    // The steps of x land on 0, so the vertical axis is included; those of y pass it by.
    for (int32_t y = -300; y <= 300; y += 7)
        for (int32_t x = -300; x <= 300; x += 3) {
            h = fold(h, atan10(y, x));
            h = fold(h, atan16(y, x));
            h = fold(h, length2d(x, y));
        }
    EXPECT_EQ(h, 0xfa78106bu);

    // Across the whole range where the 32-bit products fit, the 64-bit
    // lengths give the same results.
    h = 0;
    for (int32_t y = -65535; y < 65536; y += 1021)
        for (int32_t x = -65535; x < 65536; x += 977) {
            h = fold(h, atan16(y, x));
            h = fold(h, length2d(x, y));
        }
    EXPECT_EQ(h, 0xeceee226u);
}

TEST(FixedTrig, ResultsStayCloseToTheTrueFunctions)
{
    for (int32_t a = 0; a < 65536; a++) {
        long double r = a * 2 * PI / 65536;
        // Neighbouring sine entries differ by up to 402, so a margin of 24 fails a plain look-up
        // without interpolation.
        ASSERT_NEAR(sin16(a), std::sin(r) * 65536, 24) << a;
        ASSERT_NEAR(cos16(a), std::cos(r) * 65536, 24) << a;
    }
    for (int32_t y = -1000; y <= 1000; y += 37)
        for (int32_t x = -1000; x <= 1000; x += 41) {
            long double t = std::atan2((long double)y, (long double)x);
            // PI radians are 512 units. In these steps neither x nor y lands on 0, which keeps out
            // the seam where +512 and -512 are the same direction.
            ASSERT_NEAR(atan10(y, x), t * 512 / PI, 1.0) << y << "," << x;
            ASSERT_NEAR(atan16(y, x), t * 32768 / PI, 3.0) << y << "," << x;
            long double len = std::hypot((long double)x, (long double)y);
            // The margin grows with the length, 0.4 percent plus one unit: a vector of length 1000
            // may be off by 5.
            ASSERT_NEAR(length2d(x, y), len, len * 0.004 + 1) << y << "," << x;
        }
}

TEST(FixedLength, ComponentsBeyond16BitsNoLongerOverflow)
{
    // The old 32-bit products gave garbage beyond +-65535.
    EXPECT_EQ(length2d(100000, 0), 100000);
    EXPECT_EQ(length2d(0, -100000), 100000);
    EXPECT_NEAR(length2d(300000, 400000), 500000, 2000);
    EXPECT_NEAR(length2d(-2000000000, 5), 2000000000, 1);
    EXPECT_EQ(length2d(INT32_MIN, 0), INT32_MAX); // 2^31 held at the top
    // The true length is about 3.04 * 10^9, beyond int32_t, so it too is held at the top.
    EXPECT_EQ(length2d(INT32_MIN, INT32_MIN), INT32_MAX);
    VECTOR3STRUCT v = {30000, 40000, 1200000};
    EXPECT_NEAR(length3d(&v), 1201040, 5000);
}

TEST(FixedLength, NormalizeGivesUnitVectors)
{
    struct Case {
        VECTOR3STRUCT in, want;
    };
    // A zero vector has no direction and yields the unit x axis. {3, 4, 12} has length 13, and 3 *
    // 65536 / 13 = 15123.7 gives 15123.
    const Case cases[] = {
        {{0, 0, 0}, {FIXED_ONE, 0, 0}},
        {{5, 0, 0}, {FIXED_ONE, 0, 0}},
        {{0, 0, -9}, {0, 0, -FIXED_ONE}},
        // Reference computation of the algorithm, inside the old range.
        {{3, 4, 12}, {15123, 20164, 60494}},
        {{-1000, 2000, -30000}, {-2178, 4357, -65359}},
        {{0x3FFFF, -5, 7}, {65536, -2, 1}},
    };
    for (const Case &k : cases) {
        VECTOR3STRUCT out;
        normalize3d(&k.in, &out);
        EXPECT_EQ(out.x, k.want.x) << k.in.x << "," << k.in.y << "," << k.in.z;
        EXPECT_EQ(out.y, k.want.y);
        EXPECT_EQ(out.z, k.want.z);
    }
    // Beyond 0x40000 the scaled components used to leave the length's range;
    // now any vector comes out of unit length, INT32_MIN included.
    const VECTOR3STRUCT big[] = {{0x40000, 0, 0},         {0x200000, -0x1FFFFF, 3},
                                 {INT32_MAX, INT32_MIN, 12345}, {-70000000, 1, 90000000},
                                 {0x100001, 0x100001, 0x100001}};
    for (const VECTOR3STRUCT &in : big) {
        VECTOR3STRUCT out;
        normalize3d(&in, &out);
        // Squared in long double, because 65536 * 65536 already overflows 32 bits.
        long double len = std::sqrt((long double)out.x * out.x + (long double)out.y * out.y +
                                    (long double)out.z * out.z);
        EXPECT_NEAR(len, 65536, 65536 * 0.004) << in.x << "," << in.y << "," << in.z;
        // A negative x must stay negative unless it is small enough, next to the others, to scale
        // to 0.
        EXPECT_EQ(out.x < 0, in.x < 0 && out.x != 0);
    }
    // The length is 10, so the exact results are -39321.6 and 52428.8. Input and output are one
    // record, so no component may be overwritten while it is still needed.
    VECTOR3STRUCT v = {-6, 8, 0};
    normalize3d(&v, &v); // in place
    EXPECT_NEAR(v.x, -39322, 200);
    EXPECT_NEAR(v.y, 52429, 200);
}

TEST(FixedSqrt, EdgeValues)
{
    // Pairs of input and root, many on either side of a square: 353 * 353 = 124609, so 124608 must
    // give 352. The largest input gives 65535, since 65536 squared is 2^32.
    const uint32_t cases[][2] = {
        {0, 0},          {1, 1},          {3, 1},          {4, 2},
        {255, 15},       {256, 16},       {1023, 31},      {1024, 32},
        {65535, 255},    {65536, 256},    {124609, 353},   {124608, 352},
        {16777216, 4096}, {0xFFFE0001, 65535}, {0xFFFE0000, 65534}, {0xFFFFFFFF, 65535},
    };
    for (const auto &k : cases)
        EXPECT_EQ(sqrtint(k[0]), k[1]) << k[0];
}

// Every 32-bit input: n lies in [r^2, (r+1)^2) exactly for r = sqrtint(n).
// Walking r upward, each block of inputs must give r.
TEST(FixedSqrtSlow, ExhaustiveOverAll32BitInputs)
{
    unsigned workers = std::thread::hardware_concurrency();
    // The standard lets hardware_concurrency return 0 when the count is unknown.
    if (workers == 0)
        workers = 2;
    if (workers > 16)
        workers = 16;
    std::vector<std::thread> pool;
    // Each worker writes only to its own element, so no lock is needed. UINT64_MAX in first means
    // no wrong block was found.
    std::vector<uint64_t> wrong(workers, 0), first(workers, UINT64_MAX);
    for (unsigned w = 0; w < workers; w++)
        pool.emplace_back([w, workers, &wrong, &first] {
            // Block r holds 2r + 1 inputs, so dealing the blocks out in turn shares the work more
            // evenly than cutting the range into runs.
            for (uint64_t r = w; r < 65536; r += workers) {
                // 64 bits are needed: for r = 65535 the end of the block is 2^32.
                uint64_t lo = r * r, hi = (r + 1) * (r + 1);
                uint64_t bad = 0;
                for (uint64_t n = lo; n < hi && n <= UINT32_MAX; n++)
                    bad += sqrtint((uint32_t)n) != r;
                if (bad != 0 && first[w] == UINT64_MAX)
                    first[w] = lo;
                wrong[w] += bad;
            }
        });
    // All workers must have finished before their counts are read.
    for (std::thread &t : pool)
        t.join();
    uint64_t total = 0;
    for (unsigned w = 0; w < workers; w++) {
        total += wrong[w];
        EXPECT_EQ(first[w], UINT64_MAX) << "first wrong block starts at " << first[w];
    }
    EXPECT_EQ(total, 0u);
}

TEST(FixedRotation, RotatesTransposesAndRoundsDown)
{
    ROTATIONSTRUCT m;
    initrotation(&m, 256); // a quarter turn
    EXPECT_EQ(m.m[0], 0);
    EXPECT_EQ(m.m[1], 65536);
    EXPECT_EQ(m.m[2], -65536);
    EXPECT_EQ(m.m[3], 0);
    // x becomes 0 * 100 - 1 * 7 = -7 and y becomes 1 * 100 + 0 * 7 = 100.
    POINT2STRUCT p = {100, 7}, q;
    rotatepoint(&p, &m, &q);
    EXPECT_EQ(q.x, -7);
    EXPECT_EQ(q.y, 100);

    ROTATIONSTRUCT back;
    // The transpose of a rotation is its inverse, so applying it to q must bring back (100, 7).
    transposerotation(&m, &back);
    EXPECT_EQ(back.m[1], -65536);
    EXPECT_EQ(back.m[2], 65536);
    rotatepoint(&q, &back, &q); // in place
    EXPECT_EQ(q.x, 100);
    EXPECT_EQ(q.y, 7);

    initrotation(&m, 100);
    p = {-30000, 20000};
    rotatepoint(&p, &m, &q);
    fixed s, c;
    sincos10(100, &s, &c);
    // The 64-bit sum shifts down arithmetically: toward minus infinity.
    EXPECT_EQ(q.x, (int32_t)(((int64_t)c * -30000 + (int64_t)-s * 20000) >> 16));
    EXPECT_EQ(q.y, (int32_t)(((int64_t)s * -30000 + (int64_t)c * 20000) >> 16));
    // A sum beyond 63 bits wraps as the processor's does, with no undefined
    // behaviour on the way; the bits kept are those of the exact sum.
    ROTATIONSTRUCT wide = {{INT32_MIN, INT32_MAX, INT32_MIN, INT32_MAX}};
    p = {INT32_MIN, INT32_MIN + 12345};
    rotatepoint(&p, &wide, &q);
    __int128 exactx = (__int128)INT32_MIN * p.x + (__int128)INT32_MIN * p.y;
    __int128 exacty = (__int128)INT32_MAX * p.x + (__int128)INT32_MAX * p.y;
    // The shifted sum still needs some 47 bits. rotatepoint does not saturate, so the low 32 bits
    // are expected.
    EXPECT_EQ(q.x, (int32_t)(uint32_t)(uint64_t)(exactx >> 16));
    EXPECT_EQ(q.y, (int32_t)(uint32_t)(uint64_t)(exacty >> 16));
}

TEST(FixedView, SetsFieldCentreAndProjects)
{
    // These are the values viewstate starts with, so no view may have been set earlier in the
    // process.
    EXPECT_EQ(viewstate.halfwidth, 160);
    EXPECT_EQ(viewstate.halfheight, 100);
    EXPECT_EQ(viewstate.aspect, FIXED_ONE);

    // The horizontal scale is half the width times cosine over sine, 160 at 45 degrees. A vertical
    // angle of 0 takes its scale from the horizontal one, and the minus makes y grow downward on
    // the screen.
    setviewangles(45, 0, 320, 200); // 45 degrees = 128 units
    EXPECT_EQ(viewstate.centrex, 160);
    EXPECT_EQ(viewstate.centrey, 100);
    EXPECT_EQ(viewstate.scalex, 160);
    EXPECT_EQ(viewstate.scaley, -160);

    // The centre is the corner plus half the size: 10 + 160 and 20 + 100.
    setviewcentre(10, 20);
    EXPECT_EQ(viewstate.centrex, 170);
    EXPECT_EQ(viewstate.centrey, 120);

    VECTOR3STRUCT p = {100, 50, 160};
    POINT2STRUCT s;
    // x is 170 + 100 * 160 / 160 = 270, y is 120 - 50 * 160 / 160 = 70.
    projectpoint(&p, &s);
    EXPECT_EQ(s.x, 270);
    EXPECT_EQ(s.y, 70);
    EXPECT_EQ(viewstate.clip, 0);

    // Odd sizes halve downward, 321 to 160 and 201 to 100.
    setviewfield(128, 64, 321, 201);
    EXPECT_EQ(viewstate.halfwidth, 160);
    // The cosine of 64 units is the sine of 256 - 64 = 192, so the scale is 100 * 60547 / 25079,
    // truncated to 241 and negated.
    EXPECT_EQ(viewstate.scaley, -(100 * sinetable[192] / sinetable[64]));

    // Large coordinates do not wrap inside the product.
    setviewfield(128, 0, 320, 200);
    // At depth 1 the offset is 1.6 * 10^10, held at INT32_MAX. The negative y meets a negative
    // scale and ends at the top as well.
    p = {100000000, -100000000, 1};
    projectpoint(&p, &s);
    EXPECT_EQ(s.x, INT32_MAX);
    EXPECT_EQ(s.y, INT32_MAX);
}

TEST(FixedView, PointsAtOrBehindTheEyeAreClipped)
{
    for (int32_t z : {0, -1, INT32_MIN}) {
        // Cleared in each round, so that the bit found below was set by this call.
        viewstate.clip = 0;
        VECTOR3STRUCT p = {5, 5, z};
        POINT2STRUCT s = {1, 1};
        projectpoint(&p, &s);
        EXPECT_EQ(s.x, VIEW_CLIPPED);
        EXPECT_EQ(s.y, VIEW_CLIPPED);
        EXPECT_EQ(viewstate.clip, 1);
    }
}

TEST(FixedView, ZeroAngleSaturatesTheScaleAndReports)
{
    testing::internal::CaptureStdout();
    // The sine of 0 is 0, so the scale is held at the largest value. The vertical scale follows
    // the horizontal one, hence a single report.
    setviewfield(0, 0, 320, 200);
    std::string out = testing::internal::GetCapturedStdout();
    EXPECT_EQ(viewstate.scalex, INT32_MAX);
    EXPECT_EQ(viewstate.scaley, -INT32_MAX);
    EXPECT_EQ(out, "setviewfield - BAD VIEW ANGLE 0\n");

    testing::internal::CaptureStdout();
    setviewfield(128, 512, 320, 200); // half a turn: no sine either
    out = testing::internal::GetCapturedStdout();
    EXPECT_EQ(viewstate.scalex, 160);
    EXPECT_EQ(viewstate.scaley, INT32_MAX); // cos is -1: -(-infinity)
    EXPECT_EQ(out, "setviewfield - BAD VIEW ANGLE 512\n");

    testing::internal::CaptureStdout();
    // Zero width over a zero sine gives 0, not the maximum, yet the angle is still reported. The
    // vertical angle of 64 is valid and adds no second line.
    setviewfield(0, 64, 0, 200); // no width: nothing to scale
    out = testing::internal::GetCapturedStdout();
    EXPECT_EQ(viewstate.scalex, 0);
    EXPECT_EQ(out, "setviewfield - BAD VIEW ANGLE 0\n");
}
