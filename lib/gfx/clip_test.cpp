// The polygon clipper and its interpolation.
#include <vector>

#include "lib/gfx/clip.h"
#include "lib/gfx/spantest.h"

TEST(ClipTest, Lerp16RoundsHalvesUp)
{
    struct {
        int32_t a, b, t, expected;
    } cases[] = {
        {0, 10, 0x8000, 5}, {0, 3, 0x8000, 2},   {0, -3, 0x8000, -1},        {7, 7, 0x12345, 7},
        {-5, 5, 0, -5},     {-5, 5, 0x10000, 5}, {100, 200, 0x4000, 125},    {0, 1, 0x7FFF, 0},
    };
    for (auto &c : cases)
        EXPECT_EQ(lerp16(c.a, c.b, c.t), c.expected) << c.a << " " << c.b << " " << c.t;
}

TEST(ClipTest, EdgeCrossings)
{
    const POINT2STRUCT a{0, 0}, b{10, 20};
    const int32_t aa[2] = {0, 100}, ba[2] = {0x100000, 100};
    POINT2STRUCT out{-1, -1};
    int32_t outa[2] = {-1, -1};
    EXPECT_EQ(clipedgex(&a, &b, aa, ba, &out, outa, 5), 1);
    EXPECT_EQ(out.x, 5);
    EXPECT_EQ(out.y, 10);
    EXPECT_EQ(outa[0], 0x80000);
    EXPECT_EQ(outa[1], 100); // equal attributes are copied
    EXPECT_EQ(clipedgey(&a, &b, aa, ba, &out, outa, 5), 1);
    EXPECT_EQ(out.x, 3); // 2.5 rounds up
    EXPECT_EQ(out.y, 5);
    EXPECT_EQ(outa[0], 0x40000);

    // The crossing is a itself: nothing written.
    out = {-1, -1};
    EXPECT_EQ(clipedgex(&a, &b, aa, ba, &out, outa, 0), 0);
    EXPECT_EQ(out.x, -1);
    // Far-apart unclipped points do not overflow.
    const POINT2STRUCT far0{-2000000000, -2000000000}, far1{2000000000, 2000000000};
    EXPECT_EQ(clipedgex(&far0, &far1, nullptr, nullptr, &out, nullptr, 0), 1);
    EXPECT_EQ(out.y, 0);
}

struct ClipPolyTest : GfxTest {
    void SetUp() override
    {
        GfxTest::SetUp();
        window(100, 100, 8);
        setclip(10, 10, 90, 90);
    }
    static int clipall(int n, POINT2STRUCT **p, int32_t **a)
    {
        n = clippolyleft(n, p, a);
        n = clippolyright(n, p, a);
        n = clippolytop(n, p, a);
        return clippolybottom(n, p, a);
    }
};

TEST_F(ClipPolyTest, InsideTriangleIsUnchanged)
{
    POINT2STRUCT tri[3] = {{20, 20}, {80, 30}, {40, 85}};
    int32_t attr[6] = {1, 2, 3, 4, 5, 6};
    POINT2STRUCT *p = tri;
    int32_t *a = attr;
    ASSERT_EQ(clipall(3, &p, &a), 3);
    for (int i = 0; i < 3; i++) {
        EXPECT_EQ(p[i].x, tri[i].x);
        EXPECT_EQ(p[i].y, tri[i].y);
        EXPECT_EQ(a[2 * i], attr[2 * i]);
    }
}

TEST_F(ClipPolyTest, VerticesOnTheLines)
{
    // B lies on the left line, A outside it: the crossing of A -> B is
    // taken from A and lands on B, and B follows as itself.
    POINT2STRUCT tri[3] = {{-10, 50}, {10, 20}, {50, 80}};
    POINT2STRUCT *p = tri;
    int32_t *a = nullptr;
    ASSERT_EQ(clippolyleft(3, &p, &a), 4);
    const POINT2STRUCT left[4] = {{10, 20}, {10, 20}, {50, 80}, {10, 60}}; // 80 - 30 * 40 / 60
    for (int i = 0; i < 4; i++) {
        EXPECT_EQ(p[i].x, left[i].x) << i;
        EXPECT_EQ(p[i].y, left[i].y) << i;
    }
    EXPECT_EQ(a, nullptr);

    // On the right line a vertex is outside; the crossing from it is the
    // vertex itself, written once by the side that reaches it.
    POINT2STRUCT right[3] = {{90, 50}, {50, 20}, {50, 80}};
    p = right;
    ASSERT_EQ(clippolyright(3, &p, &a), 3);
    EXPECT_EQ(p[0].x, 50);
    EXPECT_EQ(p[0].y, 20);
    EXPECT_EQ(p[1].y, 80);
    EXPECT_EQ(p[2].x, 90);
    EXPECT_EQ(p[2].y, 50);

    // Two vertices on the line and one outside leave a line, its first
    // vertex doubled by the crossing that comes back to it.
    POINT2STRUCT sliver[3] = {{10, 10}, {10, 50}, {0, 30}};
    p = sliver;
    ASSERT_EQ(clippolyleft(3, &p, &a), 3);
    EXPECT_EQ(p[2].x, 10);
    EXPECT_EQ(p[2].y, 10);
}

TEST_F(ClipPolyTest, TooManyCrossingsAreRefused)
{
    // A comb crossing the left edge 60 times would need more vertices than
    // a stage holds.
    POINT2STRUCT comb[60];
    for (int i = 0; i < 60; i++)
        comb[i] = {i % 2 ? 20 : 0, 10 + i};
    int32_t attr[120] = {};
    POINT2STRUCT *p = comb;
    int32_t *a = attr;
    EXPECT_EQ(clippolyleft(60, &p, &a), 0);
}

TEST_F(ClipPolyTest, ClippedVerticesLieOnTheRectangleWithTheirAttributes)
{
    // u and v follow x and y, so every new vertex must carry its own
    // position, to within the roundings of the positions along the way
    // (half a pixel a stage).
    TESTRANDOM r(3);
    for (int trial = 0; trial < 500; trial++) {
        POINT2STRUCT tri[3];
        int32_t attr[6];
        for (int i = 0; i < 3; i++) {
            tri[i] = {(int32_t)(r.next() % 200) - 50, (int32_t)(r.next() % 200) - 50};
            attr[2 * i] = tri[i].x * 65536;
            attr[2 * i + 1] = tri[i].y * 65536;
        }
        POINT2STRUCT *p = tri;
        int32_t *a = attr;
        int n = clipall(3, &p, &a);
        ASSERT_LE(n, 7);
        for (int i = 0; i < n; i++) {
            EXPECT_GE(p[i].x, 10);
            EXPECT_LE(p[i].x, 90);
            EXPECT_GE(p[i].y, 10);
            EXPECT_LE(p[i].y, 90);
            EXPECT_LE(std::abs(a[2 * i] - p[i].x * 65536), 2 * 65536);
            EXPECT_LE(std::abs(a[2 * i + 1] - p[i].y * 65536), 2 * 65536);
        }
    }
}

// The clipping rule, pinned exactly: a reference walk of each stage, every
// crossing taken from its side's first vertex through the edge routines
// (tested above), must give the clipper's vertices and attributes to the
// last bit. Taking an outside -> inside crossing from the inside end rounds
// differently now and then; the trials include such sides.
TEST_F(ClipPolyTest, EveryCrossingIsTakenFromItsSidesFirstVertex)
{
    struct VERTEX {
        POINT2STRUCT p;
        int32_t a[CLIP_ATTRIBUTES];
    };
    auto stage = [](const std::vector<VERTEX> &in, int s, int *otherend) {
        const int32_t lines[4] = {10, 90, 10, 90};
        auto inside = [&](const POINT2STRUCT &p) {
            switch (s) {
            case 0: return p.x >= 10;
            case 1: return p.x < 90;
            case 2: return p.y >= 10;
            default: return p.y < 90;
            }
        };
        auto cross = [&](const VERTEX &a, const VERTEX &b, VERTEX *out) {
            return s < 2 ? clipedgex(&a.p, &b.p, a.a, b.a, &out->p, out->a, lines[s])
                         : clipedgey(&a.p, &b.p, a.a, b.a, &out->p, out->a, lines[s]);
        };
        std::vector<VERTEX> out;
        size_t n = in.size();
        for (size_t i = 0; i < n; i++) {
            const VERTEX &a = in[i], &b = in[(i + 1) % n];
            VERTEX c{};
            if (inside(a.p)) {
                out.push_back(a);
                if (!inside(b.p) && cross(a, b, &c))
                    out.push_back(c);
            } else if (inside(b.p) && cross(a, b, &c)) {
                out.push_back(c);
                VERTEX d{};
                if (cross(b, a, &d) && (d.p.x != c.p.x || d.p.y != c.p.y || d.a[0] != c.a[0]))
                    (*otherend)++;
            }
        }
        return out;
    };
    TESTRANDOM r(11);
    int otherend = 0;
    for (int trial = 0; trial < 3000; trial++) {
        int n = 3 + (int)(r.next() % 4);
        std::vector<VERTEX> poly((size_t)n);
        std::vector<POINT2STRUCT> pts((size_t)n);
        std::vector<int32_t> attrs((size_t)n * CLIP_ATTRIBUTES);
        for (int i = 0; i < n; i++) {
            pts[i] = {(int32_t)(r.next() % 300) - 100, (int32_t)(r.next() % 300) - 100};
            poly[i].p = pts[i];
            for (int k = 0; k < CLIP_ATTRIBUTES; k++)
                attrs[(size_t)i * CLIP_ATTRIBUTES + k] = poly[i].a[k] = (int32_t)(r.next() & 0xFFFFFF);
        }
        std::vector<VERTEX> want = poly;
        for (int s = 0; s < 4; s++)
            want = stage(want, s, &otherend);
        POINT2STRUCT *p = pts.data();
        int32_t *a = attrs.data();
        int got = clipall(n, &p, &a);
        ASSERT_EQ(got, (int)want.size()) << "trial " << trial;
        for (int i = 0; i < got; i++) {
            ASSERT_EQ(p[i].x, want[i].p.x) << "trial " << trial << " vertex " << i;
            ASSERT_EQ(p[i].y, want[i].p.y) << "trial " << trial << " vertex " << i;
            for (int k = 0; k < CLIP_ATTRIBUTES; k++)
                ASSERT_EQ(a[CLIP_ATTRIBUTES * i + k], want[i].a[k]) << "trial " << trial << " vertex " << i;
        }
    }
    EXPECT_GT(otherend, 0) << "no side where the two ends round differently: the trials prove nothing";
}
