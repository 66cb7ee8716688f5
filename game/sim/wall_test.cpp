#include "game/sim/balltest.h"

#include "game/render/parkformat.h"

#include <cmath>

using Wall = BallTest;

namespace {

void segment(int i, int ax, int az, int ah, int bx, int bz, int bh)
{
    walls.segments[i] = {static_cast<int16_t>(ax), static_cast<int16_t>(az), static_cast<int16_t>(ah),
                         static_cast<int16_t>(bx), static_cast<int16_t>(bz), static_cast<int16_t>(bh)};
}

} // namespace

TEST_F(Wall, TheKitParksCloseTheirLoopInTheOutfield)
{
    for (int plan = 0; plan < 3; plan++) {
        kitwalls(plan);
        EXPECT_EQ(walls.count, 22) << plan; // 16 outfield pieces and 6 in foul ground
        // Closed: each segment ends where the next begins, overlapping (each
        // end two units on, and a unit more where a joint needed it).
        for (int i = 0; i < walls.count; i++) {
            const WALLSEGMENTSTRUCT &s = walls.segments[i], &n = walls.segments[(i + 1) % walls.count];
            EXPECT_LE(length2d(s.bx - n.ax, s.bz - n.az), 7) << i;
        }
        // The outfield wall stands between the foul poles and centre field.
        int32_t centre[3] = {0, 0, 0}, hit[3];
        const int32_t deep[3] = {-8000, 0, 8000};
        EXPECT_EQ(WALL_FindHit(centre, deep, nullptr, hit), WALL_HIT);
        int distance = length2d(hit[0], hit[2]);
        EXPECT_GE(distance, 6300); // about 395 to 415 feet
        EXPECT_LE(distance, 6650);
        for (R3D_Object *m : models)
            R3D_Free(m);
        models.clear();
    }
}

TEST_F(Wall, EveryReferencePointSeesEveryWallPoint)
{
    kitwalls();
    for (const int32_t *r : WALL_REFERENCEPOINTS)
        for (int i = 0; i < walls.count; i++) {
            const WALLSEGMENTSTRUCT &s = walls.segments[i];
            // The middle of each segment, pulled 16 units toward home plate.
            int32_t mx = (s.ax + s.bx) / 2, mz = (s.az + s.bz) / 2, length = length2d(mx, mz);
            int32_t p[3] = {mx - mx * 16 / length, 0, mz - mz * 16 / length};
            EXPECT_EQ(WALL_PathCrosses(r, p), WALL_NONE) << r[0] << "," << r[2] << " segment " << i;
        }
}

TEST_F(Wall, HiddenWallPointsArePushedOutOfTheWay)
{
    // A loop with a notch: one point far inside, in front of first base.
    std::vector<KITVERTEXSTRUCT> v;
    std::vector<KITFACESTRUCT> f;
    const int loop[5][2] = {{-6000, 0}, {-6000, 6000}, {0, 6000}, {1200, 1500}, {0, -6000}};
    for (int i = 0; i < 5; i++) {
        int n = static_cast<int>(v.size());
        const int *a = loop[i], *b = loop[(i + 1) % 5];
        v.push_back({a[0], 0, a[1]});
        v.push_back({b[0], 0, b[1]});
        v.push_back({b[0], 100, b[1]});
        v.push_back({a[0], 100, a[1]});
        f.push_back({4, 0, R3DFACE_WALL, 0, {n, n + 1, n + 2, n + 3}, {0, 0, 0, 0}});
    }
    KITBYTES image = KIT_Object(v, f, 0, 0);
    R3D_Object *o = R3D_Create(image.data(), static_cast<int32_t>(image.size()), slots, 8);
    ASSERT_NE(o, nullptr);
    models.push_back(o);
    R3D_Object *list[2] = {o, nullptr};
    ASSERT_EQ(WALL_BuildFromModel(list), 1);
    EXPECT_EQ(walls.count, 5);
    for (const int32_t *r : WALL_REFERENCEPOINTS)
        for (int i = 0; i < walls.count; i++) {
            const WALLSEGMENTSTRUCT &s = walls.segments[i];
            int32_t mx = (s.ax + s.bx) / 2, mz = (s.az + s.bz) / 2, length = length2d(mx, mz);
            int32_t p[3] = {mx - mx * 16 / length, 0, mz - mz * 16 / length};
            EXPECT_EQ(WALL_PathCrosses(r, p), WALL_NONE) << r[0] << "," << r[2] << " segment " << i;
        }
}

TEST_F(Wall, BelowTheTopIsAHitAboveBothEndsIsOver)
{
    kitwalls();
    struct Case {
        int fromy, toy, result;
    };
    const Case cases[] = {{300, 300, WALL_OVER}, {100, 300, WALL_HIT}, {300, 100, WALL_HIT}, {161, 161, WALL_OVER},
                          {160, 400, WALL_OVER}, {159, 400, WALL_HIT}};
    for (const Case &c : cases) {
        const int32_t from[3] = {-4000, c.fromy, 4000}, to[3] = {-5000, c.toy, 5000};
        EXPECT_EQ(WALL_FindHit(from, to, nullptr, nullptr), c.result) << c.fromy << " " << c.toy;
    }
    const int32_t inside[3] = {-1000, 0, 1000}, near[3] = {-2000, 0, 2000};
    EXPECT_EQ(WALL_PathCrosses(inside, near), WALL_NONE);
}

TEST_F(Wall, TheFirstSegmentInTableOrderDecides)
{
    walls.count = 2;
    segment(0, -100, 500, 50, 100, 500, 50);     // low, farther along the path
    segment(1, -100, 200, 500, 100, 200, 500);   // high, met first
    const int32_t from[3] = {0, 100, 0}, to[3] = {0, 100, 800};
    int32_t hit[3], normal[3];
    EXPECT_EQ(WALL_FindHit(from, to, normal, hit), WALL_OVER);
    EXPECT_EQ(hit[2], 500);
    EXPECT_EQ(hit[1], 100);
    EXPECT_EQ(normal[0], 0);
    EXPECT_EQ(normal[2] < 0 ? -normal[2] : normal[2], 65536);
    int32_t hit2[3], normal2[3];
    EXPECT_EQ(WALL_FindHitPoint(from, to, hit2, normal2), WALL_OVER);
    EXPECT_EQ(hit2[2], 500);
    walls.count = 0;
}

TEST_F(Wall, JointsOverlapSoAPathThroughOneAlwaysHits)
{
    kitwalls();
    for (int i = 0; i < walls.count; i++) {
        const WALLSEGMENTSTRUCT &s = walls.segments[i], &n = walls.segments[(i + 1) % walls.count];
        // The joint: where this segment's end and the next one's start meet.
        int32_t jx = (s.bx + n.ax) / 2, jz = (s.bz + n.az) / 2;
        const int32_t from[3] = {jx / 2, 0, jz / 2}, to[3] = {jx * 2, 0, jz * 2};
        EXPECT_NE(WALL_FindHit(from, to, nullptr, nullptr), WALL_NONE) << i;
        // Each end is pushed out along its segment (two units, whole units each way).
        EXPECT_GE(length2d(s.bx - n.ax, s.bz - n.az), 1) << i;
    }
}

// Every park is built on one of the kit's ground plans. At each joint of
// each plan's wall, on both model sets, every whole-unit path of up to 24
// units near the joint from inside the wall to outside it must meet a wall
// segment: where the two segments of a joint lie side by side without
// crossing, a fielder stepping along the wall, or a ball, slips out between
// them.
TEST_F(Wall, NoShortPathGetsThroughAJointOfAnyPark)
{
    struct Line {
        double x, z, dx, dz, sign;
        // Distance from the line, negative on home plate's side.
        double side(double px, double pz) const { return sign * ((px - x) * dz - (pz - z) * dx); }
    };
    auto line = [](const WALLSEGMENTSTRUCT &s) {
        double dx = s.bx - s.ax, dz = s.bz - s.az, length = std::hypot(dx, dz);
        Line l{double(s.ax), double(s.az), dx / length, dz / length, 1};
        if (l.side(0, 0) > 0)
            l.sign = -1;
        return l;
    };
    const int reach = 14, longest = 24;
    int paths = 0, leaks = 0;
    for (int accelerator = 0; accelerator < 2; accelerator++)
        for (int plan = 0; plan < 3; plan++) {
            kitwalls(plan, accelerator);
            ASSERT_GT(walls.count, 2);
            for (int i = 0; i < walls.count; i++) {
                const WALLSEGMENTSTRUCT &s = walls.segments[i], &n = walls.segments[(i + 1) % walls.count];
                const Line a = line(s), b = line(n);
                // At a corner that turns toward the field, inside is inside
                // both lines; at one that turns away, outside is outside both.
                const bool convex = a.side(n.bx, n.bz) < 0;
                auto inside = [&](int32_t x, int32_t z) {
                    double p = a.side(x, z), q = b.side(x, z);
                    return convex ? p <= -0.5 && q <= -0.5 : p <= -0.5 || q <= -0.5;
                };
                auto outside = [&](int32_t x, int32_t z) {
                    double p = a.side(x, z), q = b.side(x, z);
                    return convex ? p >= 0.5 || q >= 0.5 : p >= 0.5 && q >= 0.5;
                };
                const int32_t jx = (s.bx + n.ax) / 2, jz = (s.bz + n.az) / 2;
                int tried = 0;
                for (int32_t fx = jx - reach; fx <= jx + reach; fx++)
                    for (int32_t fz = jz - reach; fz <= jz + reach; fz++) {
                        if (!inside(fx, fz))
                            continue;
                        for (int32_t tx = jx - reach; tx <= jx + reach; tx++)
                            for (int32_t tz = jz - reach; tz <= jz + reach; tz++) {
                                if ((tx - fx) * (tx - fx) + (tz - fz) * (tz - fz) > longest * longest ||
                                    !outside(tx, tz))
                                    continue;
                                const int32_t from[3] = {fx, 0, fz}, to[3] = {tx, 0, tz};
                                tried++;
                                if (WALL_PathCrosses(from, to) == WALL_NONE && ++leaks <= 10)
                                    ADD_FAILURE() << "plan " << plan << " model set " << accelerator << " joint "
                                                  << i << "/" << (i + 1) % walls.count << ": (" << fx << "," << fz
                                                  << ") to (" << tx << "," << tz << ") gets through";
                            }
                    }
                EXPECT_GT(tried, 0) << "plan " << plan << " joint " << i;
                paths += tried;
            }
            for (R3D_Object *m : models)
                R3D_Free(m);
            models.clear();
        }
    EXPECT_EQ(leaks, 0) << "of " << paths << " paths";
}

TEST_F(Wall, ParallelAndDegenerateCases)
{
    EXPECT_EQ(WALL_SegmentsCross(0, 0, 10, 0, 5, 0, 20, 0), 1);  // on one line, overlapping
    EXPECT_EQ(WALL_SegmentsCross(0, 0, 10, 0, 11, 0, 20, 0), 0); // on one line, apart
    EXPECT_EQ(WALL_SegmentsCross(0, 0, 10, 0, 0, 1, 10, 1), 0);  // parallel
    EXPECT_EQ(WALL_SegmentsCross(0, -5, 0, 5, -5, 0, 5, 0), 1);
    walls.count = 1;
    segment(0, 300, -300, 80, 300, -300, 80); // a point of a wall
    const int32_t from[3] = {300, 0, -400}, to[3] = {300, 0, -200};
    int32_t normal[3] = {9, 9, 9};
    EXPECT_EQ(WALL_FindHit(from, to, normal, nullptr), WALL_HIT);
    EXPECT_EQ(normal[0], 0);
    EXPECT_EQ(normal[2], 0);
    walls.count = 0;
}

TEST_F(Wall, MoreWallPolygonsThanTheTableHoldsAreRefused)
{
    std::vector<KITVERTEXSTRUCT> v;
    std::vector<KITFACESTRUCT> f;
    for (int i = 0; i < 101; i++) {
        int n = static_cast<int>(v.size());
        v.push_back({i * 10, 0, 5000});
        v.push_back({i * 10 + 10, 0, 5000});
        v.push_back({i * 10 + 10, 100, 5000});
        v.push_back({i * 10, 100, 5000});
        f.push_back({4, 0, R3DFACE_WALL, 0, {n, n + 1, n + 2, n + 3}, {0, 0, 0, 0}});
    }
    KITBYTES image = KIT_Object(v, f, 0, 0);
    R3D_Object *o = R3D_Create(image.data(), static_cast<int32_t>(image.size()), slots, 8);
    ASSERT_NE(o, nullptr);
    models.push_back(o);
    R3D_Object *list[2] = {o, nullptr};
    walls.count = 7;
    EXPECT_EQ(WALL_BuildFromModel(list), 0);
    EXPECT_EQ(walls.count, 0);
    const int32_t from[3] = {0, 0, 0}, to[3] = {0, 0, 9000};
    EXPECT_EQ(WALL_FindHit(from, to, nullptr, nullptr), WALL_NONE);
}

TEST_F(Wall, ATrianglePieceTakesItsTopFromTheThirdVertex)
{
    std::vector<KITVERTEXSTRUCT> v = {{-100, 0, 5000}, {100, 0, 5000}, {-90, 250, 5000}};
    std::vector<KITFACESTRUCT> f = {{3, 0, R3DFACE_WALL, 0, {0, 1, 2, 0}, {0, 0, 0, 0}}};
    KITBYTES image = KIT_Object(v, f, 0, 0);
    R3D_Object *o = R3D_Create(image.data(), static_cast<int32_t>(image.size()), slots, 8);
    ASSERT_NE(o, nullptr);
    models.push_back(o);
    R3D_Object *list[2] = {o, nullptr};
    ASSERT_EQ(WALL_BuildFromModel(list), 1);
    ASSERT_EQ(walls.count, 2); // one piece: its two ends
    EXPECT_EQ(walls.segments[0].aheight, 250);
}
