#include "lib/sys/zone.h"

#include <gtest/gtest.h>

#include <climits>
#include <random>
#include <vector>

#include "lib/gfx/fill.h"
#include "lib/gfx/window.h"
#include "lib/sys/displaytest.h"
#include "lib/sys/zonetest.h"

static bool operator==(const ZONESTRUCT &a, const ZONESTRUCT &b)
{
    return a.minx == b.minx && a.miny == b.miny && a.maxx == b.maxx && a.maxy == b.maxy;
}
static void PrintTo(const ZONESTRUCT &z, std::ostream *os)
{
    *os << "(" << z.minx << "," << z.miny << ")-(" << z.maxx << "," << z.maxy << ")";
}

namespace {

std::vector<ZONESTRUCT> merged(void)
{
    const ZONESTRUCT *zones = nullptr;
    int n = zonemerge(&zones);
    return std::vector<ZONESTRUCT>(zones, zones + n);
}

// Checks a merge against the zones it was given, pixel by pixel over a map
// from (lo, lo) to (hi, hi): at non-negative coordinates the merge covers
// each pixel of the zones' union once and nothing else; below 0 it may drop
// pixels but never adds or doubles one.
void expectunioneachonce(const std::vector<ZONESTRUCT> &zones, const std::vector<ZONESTRUCT> &merge, int lo,
                         int hi)
{
    int side = hi - lo + 1;
    std::vector<int> given((size_t)side * side), copied((size_t)side * side);
    auto paint = [&](std::vector<int> &map, const ZONESTRUCT &z) {
        for (int y = std::max(z.miny, lo); y <= std::min(z.maxy, hi); y++)
            for (int x = std::max(z.minx, lo); x <= std::min(z.maxx, hi); x++)
                map[(size_t)(y - lo) * side + (x - lo)]++;
    };
    for (const ZONESTRUCT &z : zones)
        paint(given, z);
    for (const ZONESTRUCT &z : merge)
        paint(copied, z);
    int faults = 0;
    for (int y = lo; y <= hi; y++)
        for (int x = lo; x <= hi; x++) {
            size_t at = (size_t)(y - lo) * side + (x - lo);
            int want = given[at] > 0 ? 1 : 0;
            bool good = x >= 0 && y >= 0 ? copied[at] == want : copied[at] <= want;
            if (!good && faults++ < 5)
                ADD_FAILURE() << "pixel " << x << "," << y << " given " << given[at] << " times, copied "
                              << copied[at] << " times";
        }
}

int clears;
int lastclip[4];
void countclear(void)
{
    clears++;
    lastclip[0] = windowcurrent.minx;
    lastclip[1] = windowcurrent.miny;
    lastclip[2] = windowcurrent.maxx;
    lastclip[3] = windowcurrent.maxy;
    clearwindow(0);
}

// A drawing window and a display window, both in memory.
struct ZoneTest : ::testing::Test {
    WINDOWSTRUCT *drawing = nullptr, *display = nullptr;
    void SetUp() override
    {
        ASSERT_GT(initmemsize(32 << 20), 0);
        ASSERT_EQ(initrow(), 1);
        drawing = createwindow(64, 48, 8, 0);
        display = createwindow(64, 48, 8, 0);
        *getdisplaywindow() = *display;
        clears = 0;
    }
    void TearDown() override
    {
        zonefree();
        freerow();
        exitmem();
    }
    void frame(void)
    {
        ASSERT_EQ(setcurrentwindow(drawing), 1);
        zoneflip();
    }
    uint8_t shown(int x, int y)
    {
        setcurrentwindow(display);
        return (uint8_t)readpixel(x, y);
    }
};

} // namespace

TEST_F(ZoneTest, MergeKeepsEachPixelOnce)
{
    const struct {
        const char *name;
        std::vector<ZONESTRUCT> zones;
        std::vector<ZONESTRUCT> merge;
    } cases[] = {
        {"sharing column 10", {{0, 0, 10, 10}, {10, 0, 20, 10}}, {{0, 0, 10, 10}, {11, 0, 20, 10}}},
        {"inside the first", {{0, 0, 100, 100}, {0, 1, 100, 100}}, {{0, 0, 100, 100}}},
        {"the first inside", {{0, 1, 100, 100}, {0, 0, 100, 100}}, {{0, 1, 100, 100}, {0, 0, 100, 0}}},
        {"a cross", {{10, 0, 12, 20}, {0, 9, 20, 11}}, {{10, 0, 12, 20}, {0, 9, 9, 11}, {13, 9, 20, 11}}},
        {"negative parts are dropped where split", {{0, 0, 5, 5}, {-5, -5, 2, 2}}, {{0, 0, 5, 5}}},
        {"negative rows beside a zone are dropped too", {{-5, -5, 2, 2}, {-3, -3, 4, 0}}, {{-5, -5, 2, 2}, {3, 0, 4, 0}}},
        {"at the integer limits",
         {{INT_MAX - 1, INT_MAX - 1, INT_MAX, INT_MAX}, {INT_MAX - 2, INT_MAX, INT_MAX, INT_MAX}},
         {{INT_MAX - 1, INT_MAX - 1, INT_MAX, INT_MAX}, {INT_MAX - 2, INT_MAX, INT_MAX - 2, INT_MAX}}},
    };
    zoneinit(nullptr, 8);
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        zonereset();
        for (const ZONESTRUCT &z : c.zones) {
            zonenew();
            zoneadd(z.minx, z.miny);
            zoneadd(z.maxx, z.maxy);
        }
        EXPECT_EQ(merged(), c.merge);
    }
    zonereset();
    zoneaddrect(5, 5, 1, 1);
    zoneaddrect(INT_MAX - 5, 0, INT_MAX, 10); // the far corner saturates
    EXPECT_EQ(merged(), (std::vector<ZONESTRUCT>{{5, 5, 5, 5}, {INT_MAX - 5, 0, INT_MAX, 9}}));
}

// The calendar turning to its next month registers many overlapping zones;
// cutting one zone around another must not cut the same area again and
// again, or the merge takes millions of steps and the screen freezes.
TEST_F(ZoneTest, RecordedCalendarFrameMergesInFewSteps)
{
    zoneinit(nullptr, 1000);
    ZONETEST_RegisterCalendar();
    std::vector<ZONESTRUCT> merge = merged();
    std::vector<ZONESTRUCT> zones(std::begin(ZONETEST_CalendarPrevious), std::end(ZONETEST_CalendarPrevious));
    zones.insert(zones.end(), std::begin(ZONETEST_CalendarCurrent), std::end(ZONETEST_CalendarCurrent));
    EXPECT_LE(merge.size(), 1000u);
    EXPECT_GT(merge.size(), 1u); // split, not widened into one bounding rectangle
    // About 2,600 steps for its 406 pieces; pieces overlapping at the
    // corners took over 24 million.
    EXPECT_LE(zonemergesteps(), 4000);
    expectunioneachonce(zones, merge, 0, 700);
}

// Random frames, some zones reaching below 0, against a pixel map.
TEST_F(ZoneTest, RandomFramesMergeToTheirUnionEachPixelOnce)
{
    std::mt19937 random(20261216);
    zoneinit(nullptr, 1000);
    for (int frame = 0; frame < 300; frame++) {
        SCOPED_TRACE(frame);
        zonereset();
        std::vector<ZONESTRUCT> zones;
        int count = 1 + (int)(random() % 40);
        for (int i = 0; i < count; i++) {
            int x = (int)(random() % 70) - 8, y = (int)(random() % 70) - 8;
            ZONESTRUCT z = {x, y, x + (int)(random() % 24), y + (int)(random() % 24)};
            zones.push_back(z);
            zoneaddrect(z.minx, z.miny, z.maxx - z.minx + 1, z.maxy - z.miny + 1);
        }
        expectunioneachonce(zones, merged(), -8, 100);
        if (HasFailure())
            break;
    }
}

// The first two frames copy and erase everything; then only this frame's
// and the last frame's zones are copied, and this frame's erased.
TEST_F(ZoneTest, FramesCopyTheLastTwoFramesZones)
{
    zoneinit(countclear, 16);
    ASSERT_EQ(setcurrentwindow(drawing), 1);
    setclip(0, 0, 64, 48);
    fillrect(0, 0, 64, 48, 9);
    frame();
    EXPECT_EQ(clears, 1);
    EXPECT_EQ(lastclip[2], 64); // the whole window, not a zone
    EXPECT_EQ(shown(63, 47), 9);
    frame();
    EXPECT_EQ(clears, 2);

    // One pixel drawn and registered: copied, then erased in the drawing
    // window; the next frame copies the erased pixel too.
    setcurrentwindow(drawing);
    writepixel(5, 5, 7);
    writepixel(6, 5, 8); // drawn but not registered
    zoneaddrect(5, 5, 1, 1);
    frame();
    EXPECT_EQ(shown(5, 5), 7);
    EXPECT_EQ(shown(6, 5), 0);
    EXPECT_EQ(clears, 3);
    EXPECT_EQ((std::vector<int>(lastclip, lastclip + 4)), (std::vector<int>{5, 5, 6, 6}));
    setcurrentwindow(drawing);
    EXPECT_EQ(readpixel(5, 5), 0u);
    frame(); // nothing registered
    EXPECT_EQ(shown(5, 5), 0);
    EXPECT_EQ(clears, 3);
}

// More zones than the lists hold: every changed pixel still reaches the
// display.
TEST_F(ZoneTest, MoreZonesThanRoomStillCoverEverything)
{
    zoneinit(countclear, 4);
    frame();
    frame();
    std::vector<std::pair<int, int>> points;
    for (int i = 0; i < 12; i++)
        points.push_back({(i * 23) % 60 + 2, (i * 17) % 44 + 2});
    setcurrentwindow(drawing);
    for (auto [x, y] : points) {
        writepixel(x, y, 3);
        writepixel(x + 1, y + 1, 3);
        zoneaddrect(x, y, 2, 2);
    }
    frame();
    for (auto [x, y] : points) {
        EXPECT_EQ(shown(x, y), 3) << x << "," << y;
        EXPECT_EQ(shown(x + 1, y + 1), 3);
    }
    EXPECT_LE((int)merged().size(), 4);
}

TEST_F(ZoneTest, UseBeforeStartIsFatal)
{
    FatalHookScope scope;
    EXPECT_THROW(zonenew(), FatalError);
    EXPECT_THROW(zoneadd(1, 1), FatalError);
    EXPECT_THROW(zoneflip(), FatalError);
    zoneinit(nullptr, 4);
    zonefree();
    EXPECT_THROW(zonenew(), FatalError);
}

namespace {
struct ZoneThreaded : DisplayFixture {};
}

// On a display whose back page is a surface, the zones are blitted: the
// pixels moved are exactly the union of two frames' zones.
TEST_F(ZoneThreaded, BlitsTheUnionOfTwoFrames)
{
    setgraphicsmode(640, 480, 16);
    ASSERT_EQ(graphicsstate, GRAPHICS_UP);
    zoneinit(nullptr, 64);
    for (int i = 0; i < 2; i++) {
        ASSERT_EQ(backwindow(), 1);
        zoneflip();
    }
    ASSERT_EQ(backwindow(), 1);
    zoneaddrect(10, 10, 100, 50); // 5000
    zoneaddrect(60, 40, 100, 50); // overlaps 50 x 20
    int64_t before = platddcounters.bltpixels;
    zoneflip();
    EXPECT_EQ(platddcounters.bltpixels - before, 5000 + 5000 - 1000);
    ASSERT_EQ(backwindow(), 1);
    zoneaddrect(600, 400, 100, 100); // reaches past the page: 40 x 80
    before = platddcounters.bltpixels;
    zoneflip();
    EXPECT_EQ(platddcounters.bltpixels - before, 9000 + 3200);
    releasewindow();
    zonefree();
}
