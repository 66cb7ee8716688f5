// Windows, the row space, the current window, pixels and sortpairs.
#include <algorithm>
#include <cstring>
#include <string>

#include <thread>

#include "lib/gfx/gfxtest.h"

using WindowTest = GfxTest;

TEST_F(WindowTest, CreateNamesBlockAndFillsRecord)
{
    // Each 15-bit pixel takes two bytes, so a row is 640 * 2 = 1280 bytes. The picture starts with
    // the 16-byte shape header, which is why row 0 lies at offset 16 and row 479 at 16 + 479 *
    // 1280 = 613136.
    WINDOWSTRUCT *w = createwindow(640, 480, 15, 0);
    ASSERT_NE(w, nullptr);
    EXPECT_STREQ(blockname(w->block), "640x480x15");
    EXPECT_EQ(w->id, WINDOW_ID);
    EXPECT_EQ(w->bpp, 15);
    EXPECT_EQ(w->type, 0x7E);
    EXPECT_EQ(w->rowbytes, 1280);
    EXPECT_EQ(w->maxx, 640);
    EXPECT_EQ(w->maxy, 480);
    // The picture is a shape of the window's own type and size.
    const SHAPESTRUCT *s = (const SHAPESTRUCT *)w->picture;
    EXPECT_EQ(s->type, 0x7E);
    EXPECT_EQ(shapewidth(s), 640);
    EXPECT_EQ(shapeheight(s), 480);
    EXPECT_EQ(w->rowtable[0], 16);
    EXPECT_EQ(w->rowtable[479], 16 + 479 * 1280);
    EXPECT_EQ(w->columntable[639], 639 * 2);

    // Depth 0 asks for screendepth, and when that is 0 as well the window gets 8 bits.
    screendepth = 16;
    WINDOWSTRUCT *d = createwindow(8, 8, 0, 0);
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->bpp, 16);
    screendepth = 0;
    WINDOWSTRUCT *e = createwindow(8, 8, 0, 0);
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->bpp, 8);
}

TEST_F(WindowTest, DimensionsAndDepthsAreChecked)
{
    // The largest case needs 16384 column entries and 8192 row entries, 24576 together, more than
    // the default 14336. The size has to be set before initrow, and the old row space given up
    // first.
    rowspacesize = 40000;
    freerow();
    ASSERT_EQ(initrow(), 1);
    struct {
        int w, h, depth;
        bool ok;
    } cases[] = {
        {16384, 1, 8, true}, {1, 8192, 8, true},  {16384, 8192, 1, true}, {0, 0, 8, true},
        {16385, 1, 8, false}, {-1, 1, 8, false}, {1, 8193, 8, false},    {1, -1, 8, false},
    };
    // Within this scope a FATAL report arrives as a FatalError exception, so its text can be
    // compared.
    FatalHookScope scope;
    for (auto &c : cases) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
        if (c.ok) {
            WINDOWSTRUCT *w = createwindow(c.w, c.h, c.depth, 0);
            ASSERT_NE(w, nullptr);
            freewindow(w);
        } else {
            try {
                createwindow(c.w, c.h, c.depth, 0);
                ADD_FAILURE() << "accepted";
            } catch (const FatalError &e) {
                std::string expected = "createwindow - INVALID WINDOW DIMENSIONS\nrequested: " + std::to_string(c.w) +
                                       "x" + std::to_string(c.h) + "x8 maximum: 16384x8192\n";
                EXPECT_EQ(e.what(), expected);
            }
        }
    }
    // 12 is not one of the supported depths, so it is refused although 4x4 is a good size.
    EXPECT_THROW(createwindow(4, 4, 12, 0), FatalError);
    checkswitch = 0; // quiet failures
    EXPECT_EQ(createwindow(16385, 1, 8, 0), nullptr);
    EXPECT_EQ(createwindow(4, 4, 12, 0), nullptr);
}

TEST_F(WindowTest, FourBitColumnsShareBytes)
{
    // Three 4-bit pixels are 12 bits, rounded up to 2 bytes per row. Pixels 0 and 1 share byte 0
    // and pixel 2 starts byte 1, so the column table alone cannot tell the two nibbles apart;
    // writepixel and readpixel use the low bit of x for that.
    WINDOWSTRUCT *w = createwindow(3, 2, 4, 0);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->rowbytes, 2);
    EXPECT_EQ(w->columntable[0], 0);
    EXPECT_EQ(w->columntable[1], 0);
    EXPECT_EQ(w->columntable[2], 1);
}

TEST_F(WindowTest, TablesAreSharedOnlyWhenTheyMatch)
{
    // The taller window comes first, so its run of 20 row offsets already exists when the second
    // window needs only 10 with the same 80-byte pitch.
    WINDOWSTRUCT *b = createwindow(40, 20, 16, 0);
    WINDOWSTRUCT *a = createwindow(40, 10, 16, 0);
    ASSERT_TRUE(a && b);
    EXPECT_EQ(a->columntable, b->columntable);
    EXPECT_EQ(a->columntable[-1], 2); // the run's use count
    EXPECT_EQ(a->rowtable, b->rowtable); // one pitch: the longer run serves the shorter
    // Freeing one user only lowers the count from 2 to 1; the entries must stay intact for the
    // window still using them.
    freewindow(a);
    EXPECT_EQ(b->columntable[-1], 1);
    for (int x = 0; x < 40; x++)
        ASSERT_EQ(b->columntable[x], 2 * x);

    // 1-bit and 4-bit column tables both begin 0, 0 but differ after.
    WINDOWSTRUCT *one = createwindow(16, 1, 1, 0);
    WINDOWSTRUCT *four = createwindow(16, 1, 4, 0);
    ASSERT_TRUE(one && four);
    EXPECT_NE(one->columntable, four->columntable);
    // The two tables part at x = 2, where 2 / 8 is 0 but 2 / 2 is 1. Matching on the first two
    // entries alone would hand one window the other's offsets.
    for (int x = 0; x < 16; x++) {
        EXPECT_EQ(one->columntable[x], x / 8);
        EXPECT_EQ(four->columntable[x], x / 2);
    }
}

TEST_F(WindowTest, RunsSplitOnlyWithEightSpare)
{
    // The buffer takes the rowtbl block's place: a block of the pools.
    int32_t *buffer = (int32_t *)reservememadr("rows", 64 * 4, 0);
    // A run has two entries in front of it, its length and its use count, hence the + 2 in the
    // buffer size. Splitting off 8 spare entries leaves 2 for the new header and 6 free; with 7
    // spare the run is handed out whole, 27 entries long.
    for (int spare : {7, 8}) {
        SCOPED_TRACE(spare);
        int count = 20;
        ASSERT_EQ(initrowbuffer(buffer, count + spare + 2), buffer);
        int32_t *e = allocrow(100, 3, 0, count);
        ASSERT_EQ(e, buffer + 2);
        EXPECT_EQ(e[0], 100);
        EXPECT_EQ(e[count - 1], 100 + 3 * (count - 1));
        if (spare == 7) {
            EXPECT_EQ(buffer[0], count + 7); // taken whole, spares filled too
            EXPECT_EQ(e[count + 6], 100 + 3 * (count + 6));
        } else {
            EXPECT_EQ(buffer[0], count);
            EXPECT_EQ(e[count], 6); // a free run of 6 behind it
            EXPECT_EQ(e[count + 1], 0);
        }
        // Freeing restores the single run of count + spare entries in both cases, so the split-off
        // piece and its header have been merged back.
        removewindow(e);
        EXPECT_EQ(buffer[0], count + spare);
        EXPECT_EQ(buffer[1], 0);
    }
}

TEST_F(WindowTest, FreedRunsMergeWithBothNeighbours)
{
    int32_t *buffer = (int32_t *)reservememadr("rows", 300 * 4, 0);
    initrowbuffer(buffer, 300);
    // Different bases give the three runs different contents, so none can be shared in place of
    // another.
    int32_t *a = allocrow(0, 1, 0, 50);
    int32_t *b = allocrow(1, 1, 0, 50);
    int32_t *c = allocrow(2, 1, 0, 50);
    ASSERT_TRUE(a && b && c);
    // The middle run goes last, so it has a free neighbour on each side when it is freed. By then
    // c has joined the tail, 50 + 2 + 142 = 194, and b must join both sides: 50 + 2 + 50 + 2 + 194
    // = 298, the full 300 less one header.
    removewindow(a);
    removewindow(c);
    removewindow(b);
    EXPECT_EQ(buffer[0], 298);
    EXPECT_EQ(buffer[1], 0);
    EXPECT_EQ(rowspaceinuse(), 0);
}

TEST_F(WindowTest, ForeignRunIsRefusedUntouched)
{
    int32_t *buffer = (int32_t *)reservememadr("rows", 100 * 4, 0);
    initrowbuffer(buffer, 100);
    int32_t *a = allocrow(0, 1, 0, 10);
    std::vector<int32_t> before(buffer, buffer + 100);
    FatalHookScope scope;
    // Only the exact pointer allocrow returned names a run; one entry further on is refused, and
    // so is a second free of the same run.
    EXPECT_THROW(removewindow(a + 1), FatalError);
    removewindow(a);
    EXPECT_THROW(removewindow(a), FatalError); // already free
    // With checks off the refusal is silent, and the length stays 98, the 100 entries less the one
    // header.
    checkswitch = 0;
    removewindow(a + 3);
    EXPECT_EQ(buffer[0], 98);
}

TEST_F(WindowTest, FailedTableGivesBackTheOtherRun)
{
    int32_t *buffer = (int32_t *)reservememadr("rows", 220 * 4, 0);
    // 218 entries are free at first. The row table takes 150 and the next header 2, leaving 66,
    // too few for 100 columns.
    initrowbuffer(buffer, 220);
    checkswitch = 0;
    // The row table (150 rows) fits, the column table (100) then does not.
    EXPECT_EQ(createwindow(100, 150, 8, 0), nullptr);
    EXPECT_EQ(rowspaceinuse(), 0);
    EXPECT_EQ(buffer[0], 218);
    FatalHookScope scope;
    // The same failure with checks on leaves through an exception, and the row table's run must
    // have been given back in that case too.
    checkswitch = 1;
    try {
        createwindow(100, 150, 8, 0);
        ADD_FAILURE();
    } catch (const FatalError &e) {
        EXPECT_STREQ(e.what(), "createwindowblock - OUT OF ROW SPACE\nrequested: 100x150\n");
    }
    EXPECT_EQ(rowspaceinuse(), 0);
}

TEST_F(WindowTest, RowSpaceMustExistAndBeLargeEnough)
{
    freerow();
    FatalHookScope scope;
    try {
        createwindow(4, 4, 8, 0);
        ADD_FAILURE();
    } catch (const FatalError &e) {
        EXPECT_STREQ(e.what(), "createwindow - ROW TABLE MANAGER NOT INITIALIZED\ncall initrow or initgraphics "
                               "first.  requested: 4x4x8.\n");
    }
    // 203 is one below ROWSPACE_MINIMUM and 204 is exactly on it, so both sides of the limit are
    // tried.
    rowspacesize = 203;
    try {
        initrow();
        ADD_FAILURE();
    } catch (const FatalError &e) {
        EXPECT_STREQ(e.what(), "initrow - INSUFFICIENT ROW TABLE SPACE (203)\nMUST BE AT LEAST 204.\n");
    }
    rowspacesize = 204;
    EXPECT_EQ(initrow(), 1);
}

TEST_F(WindowTest, OutOfMemoryIsCountedAndReported)
{
    FatalHookScope scope;
    // The count is compared with its value beforehand, so the test does not depend on what it held
    // at the start.
    int before = outofmemorycount;
    try {
        createwindow(16384, 8192, 16, 0);
        ADD_FAILURE();
    } catch (const FatalError &e) {
        // Sixteen bits per pixel make 16384 * 8192 * 2 = 268435456 bytes. The amount available
        // varies, so only the text before it is compared, with rfind at position 0 as a prefix
        // test.
        EXPECT_EQ(std::string(e.what()).rfind("createwindowadr - OUT OF MEMORY\nrequested: 16384x8192x16 bytes: 268435456 available: ", 0), 0u);
    }
    EXPECT_EQ(outofmemorycount, before + 1);
}

TEST_F(WindowTest, ClipIsClampedToTheWindow)
{
    window(640, 480, 16);
    // Each edge is clamped by itself: -5 becomes 0 and 9999 becomes the width 640, while 10 and 20
    // already lie within the height and stay.
    setclip(-5, 10, 9999, 20);
    EXPECT_EQ(windowcurrent.minx, 0);
    EXPECT_EQ(windowcurrent.miny, 10);
    EXPECT_EQ(windowcurrent.maxx, 640);
    EXPECT_EQ(windowcurrent.maxy, 20);
    resetclip();
    EXPECT_EQ(windowcurrent.maxy, 480);
}

TEST_F(WindowTest, CurrentWindowIsACopy)
{
    WINDOWSTRUCT *w = window(10, 10, 8);
    setclip(2, 2, 4, 4);
    EXPECT_EQ(w->maxx, 10); // the window itself keeps its clip
    // The reverse also holds: changing the window's own clip does not reach windowcurrent until
    // setcurrentwindow copies the record again.
    setwindowclip(w, 1, 1, 5, 5);
    EXPECT_EQ(windowcurrent.maxx, 4);
    setcurrentwindow(w);
    EXPECT_EQ(windowcurrent.maxx, 5);
}

TEST_F(WindowTest, PixelsByDepth)
{
    // Each colour is wider than its pixel, and read is the part that survives, such as 0x1F at 4
    // bits giving 0xF. Depth 15 stores a full 16-bit word just as depth 16 does.
    struct {
        int depth;
        uint32_t colour, read;
    } cases[] = {
        {4, 0x1F, 0xF}, {8, 0x1234, 0x34}, {15, 0x12345678, 0x5678}, {16, 0x12345678, 0x5678},
        {24, 0x12345678, 0x345678}, {32, 0x12345678, 0x12345678},
    };
    for (auto &c : cases) {
        SCOPED_TRACE(c.depth);
        window(6, 3, c.depth);
        // The rows begin after the 16-byte shape header. They are cleared so that a nonzero
        // neighbour can only come from a write that spilled over.
        clearmem(windowcurrent.picture + 16, windowcurrent.rowbytes * 3);
        writepixel(3, 1, c.colour);
        EXPECT_EQ(readpixel(3, 1), c.read);
        EXPECT_EQ(readpixel(2, 1), 0u);
        EXPECT_EQ(readpixel(4, 1), 0u);
        setclip(0, 0, 3, 3); // outside the clip: nothing
        writepixel(4, 1, c.colour);
        EXPECT_EQ(readpixel(4, 1), 0u);
        // While the clip excludes the pixel, readpixel returns 0 whatever the buffer holds. Only a
        // read with the full clip shows that the write stored nothing.
        resetclip();
        EXPECT_EQ(readpixel(4, 1), 0u);
    }
    // A 4-bit colour keeps to its own nibble.
    window(4, 1, 4);
    // Even x is the low nibble and odd x the high one: 0x5 goes low, 0xAB is cut to 0xB and goes
    // high, which makes 0xB5. Both nibbles are written, so the byte's earlier contents do not
    // matter.
    writepixel(0, 0, 0x5);
    writepixel(1, 0, 0xAB);
    EXPECT_EQ(windowcurrent.picture[16], 0xB5);
}

TEST_F(WindowTest, ReleasedWindowDrawsNothing)
{
    window(10, 10, 8);
    writepixel(0, 0, 7);
    // Releasing zeroes the clip rectangle, so no point lies inside it. The read then gives 0 and
    // not the 7 stored before.
    releasewindow();
    EXPECT_EQ(windowcurrent.width, 0);
    writepixel(0, 0, 9);
    EXPECT_EQ(readpixel(0, 0), 0u);
}

TEST_F(WindowTest, OneBitWindowHasNoPixelAccess)
{
    // Depth 1 passes validation, so the window can be made current, but the pixel switches have no
    // case for it. The point must lie inside the clip, or both calls would return before reaching
    // the report.
    window(8, 8, 1);
    FatalHookScope scope;
    try {
        writepixel(1, 1, 1);
        ADD_FAILURE();
    } catch (const FatalError &e) {
        EXPECT_STREQ(e.what(), "writepixel - INVALID CURRENTWINDOW. BPP 1\n");
    }
    EXPECT_THROW(readpixel(1, 1), FatalError);
}

TEST_F(WindowTest, FreedWindowIsNotMadeCurrent)
{
    WINDOWSTRUCT *a = window(10, 10, 8);
    // The record is copied while still valid and the copy is then given the freed id, so nothing
    // has to be read from the window after freewindow.
    WINDOWSTRUCT copy = *a;
    freewindow(a);
    EXPECT_EQ(copy.id, WINDOW_ID);
    copy.id = WINDOW_FREEDID;
    FatalHookScope scope;
    try {
        setcurrentwindow(&copy);
        ADD_FAILURE();
    } catch (const FatalError &e) {
        // The message ends with the record's address, which differs from run to run, so only the
        // text up to it is compared.
        EXPECT_EQ(std::string(e.what()).rfind("checkwindow - BAD WINDOW FIELD 'id'.\nVALUE IS 57494e6b.  SHOULD BE 57494e44.  10x10x8 @ ", 0), 0u);
    }
    checkswitch = 0;
    WINDOWSTRUCT *b = window(5, 5, 16);
    // A record that fails validation is turned away before the lock hook is called or
    // windowcurrent is touched.
    EXPECT_EQ(setcurrentwindow(&copy), 0);
    EXPECT_EQ(windowcurrent.width, 5); // left as it was
    (void)b;
}

TEST_F(WindowTest, ValidationNamesTheBadField)
{
    WINDOWSTRUCT *w = createwindow(10, 10, 8, 0);
    // Every case spoils one field just outside its range, or at -1 for the clip edge. The type is
    // reported in hexadecimal, so 0x80 shows as 80 against 0..7f.
    struct {
        const char *field;
        void (*spoil)(WINDOWSTRUCT *);
        const char *message;
    } cases[] = {
        {"width", [](WINDOWSTRUCT *r) { r->width = 0; }, "'width'.\nVALUE IS 0.  SHOULD BE 1..16384."},
        {"bpp", [](WINDOWSTRUCT *r) { r->bpp = 33; }, "'bpp'.\nVALUE IS 33.  SHOULD BE 1..32."},
        {"type", [](WINDOWSTRUCT *r) { r->type = 0x80; }, "'type'.\nVALUE IS 80.  SHOULD BE 0..7f."},
        {"maxy", [](WINDOWSTRUCT *r) { r->maxy = -1; }, "'maxy'.\nVALUE IS -1.  SHOULD BE 0..16384."},
    };
    FatalHookScope scope;
    for (auto &c : cases) {
        // A fresh copy for each case keeps one spoiled field from hiding the next, since
        // validation stops at the first bad one; it also leaves w good for the last check.
        WINDOWSTRUCT r = *w;
        c.spoil(&r);
        try {
            validatewindow(&r);
            ADD_FAILURE() << c.field;
        } catch (const FatalError &e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
        }
    }
    EXPECT_EQ(validatewindow(w), 1);
}

// Succeeds only for null, the unlock request, and so acts like a display whose surfaces can never
// be locked.
static int failinglock(WINDOWSTRUCT *window) { return window == nullptr; }

TEST_F(WindowTest, FailedLockDrawsIntoTheScratchWindow)
{
    // The scratch window is created with this depth, which is where the 16 expected below comes
    // from.
    screendepth = 16;
    WINDOWSTRUCT *w = createwindow(100, 100, 16, 0);
    windowhooks.lock = failinglock;
    EXPECT_EQ(setcurrentwindow(w), 0);
    ASSERT_NE(scratchwindow, nullptr);
    EXPECT_EQ(windowcurrent.width, 8);
    EXPECT_EQ(windowcurrent.picture, scratchwindow->picture);
    EXPECT_EQ(windowcurrent.bpp, 16);
    WINDOWSTRUCT *first = scratchwindow;
    // A second failure must find the existing scratch window; making another would lose the
    // pointer to the first.
    EXPECT_EQ(setcurrentwindow(w), 0);
    EXPECT_EQ(scratchwindow, first); // made once and kept
    // The hooks are global, so the failing lock is taken out again before another test selects a
    // window.
    resetwindowhooks();
}

TEST_F(WindowTest, NoScratchWindowLeavesNothingToDrawInto)
{
    WINDOWSTRUCT *w = createwindow(100, 100, 16, 0);
    windowhooks.lock = failinglock;
    // The window has to be made before this, since createwindow needs the row space too. With
    // checks on, the attempt to make the scratch window would end in a fatal report and not a
    // null, hence the checkswitch line.
    freerow(); // the scratch window cannot be made
    checkswitch = 0;
    EXPECT_EQ(setcurrentwindow(w), 0);
    EXPECT_EQ(scratchwindow, nullptr);
    EXPECT_EQ(windowcurrent.width, 0);
    EXPECT_EQ(windowcurrent.picture, nullptr);
    writepixel(0, 0, 1); // clipped away, not a write through null
    resetwindowhooks();
}

TEST_F(WindowTest, WindowStateRoundTrip)
{
    WINDOWSTRUCT *a = window(10, 10, 8);
    setclip(1, 2, 3, 4);
    // A marker value only: windowdisplay is saved and restored by plain copying, without
    // validation. The current window goes back through setcurrentwindow, which validates and locks
    // it.
    windowdisplay.width = 77;
    WINDOWSTRUCT state[WINDOWSTATE_RECORDS];
    savewindowstate(state);
    window(20, 20, 16);
    windowdisplay.width = 5;
    restorewindowstate(state);
    EXPECT_EQ(windowcurrent.picture, a->picture);
    // The clip set by setclip lived only in windowcurrent, so a maxy of 4 and not 10 shows that
    // the saved copy was restored and not the window's own record.
    EXPECT_EQ(windowcurrent.maxy, 4);
    EXPECT_EQ(windowdisplay.width, 77);

    // Restoring a released state is quiet even with checks on.
    releasewindow();
    // A released record has id 0, which validation would report as fatal. restorewindowstate
    // clears checkswitch around the call, and the last line checks that it is put back.
    savewindowstate(state);
    FatalHookScope scope;
    window(20, 20, 16);
    restorewindowstate(state);
    EXPECT_EQ(checkswitch, 1);
}

static int flips;
static void countflip(void)
{
    flips++;
    // The order can only be seen from inside the hook, because windowcurrent is empty after
    // pageflip whichever step came first.
    EXPECT_EQ(windowcurrent.width, 0); // released first
}

TEST_F(WindowTest, PageflipReleasesThenFlips)
{
    window(10, 10, 8);
    windowhooks.flip = countflip;
    pageflip();
    EXPECT_EQ(flips, 1);
    resetwindowhooks();
}


TEST(SortPairs, ShellOrderOfEqualKeys)
{
    int32_t keys[] = {3, 9, 9, 1}, values[] = {0, 1, 2, 3};
    // Gap 4 is not below n = 4, so only the gap-1 pass runs. That is a plain insertion sort, and
    // the equal 9s keep their order 1, 2.
    sortpairs(4, keys, values);
    EXPECT_EQ(std::vector<int32_t>(keys, keys + 4), (std::vector<int32_t>{9, 9, 3, 1}));
    EXPECT_EQ(std::vector<int32_t>(values, values + 4), (std::vector<int32_t>{1, 2, 0, 3}));
    // The gap-4 pass moves the second 5 in front of the first: not the
    // order a stable sort gives, and the one linked machines agree on.
    int32_t k5[] = {5, 5, 1, 1, 9}, v5[] = {0, 1, 2, 3, 4};
    // Gap 4 is below n = 5, so 9 changes places with the first 5, giving 9 5 1 1 5 with values 4 1
    // 2 3 0. The gap-1 pass then moves the last 5 up behind the other, so value 1 comes before
    // value 0.
    sortpairs(5, k5, v5);
    EXPECT_EQ(std::vector<int32_t>(k5, k5 + 5), (std::vector<int32_t>{9, 5, 5, 1, 1}));
    EXPECT_EQ(std::vector<int32_t>(v5, v5 + 5), (std::vector<int32_t>{4, 1, 0, 2, 3}));
}

// The same sort, written as h-sorting by adjacent swaps within each chain.
static void referenceshell(int n, std::vector<int32_t> &k, std::vector<int32_t> &v)
{
    std::vector<int> gaps;
    // Stops after 797161, as the next gap would be 2391484. These are the gaps of the sort's own
    // table without its closing 2147483647.
    for (int h = 1; h < 2000000; h = 3 * h + 1)
        gaps.push_back(h);
    // Starts at 1 so that gap 1 is used for every n; a larger gap takes part only when it is below
    // n.
    size_t first = 1;
    while (first < gaps.size() && gaps[first] < n)
        first++;
    for (size_t g = first; g-- > 0;) {
        int h = gaps[g];
        // The strict comparison leaves equal keys where they are within a chain, as sortpairs
        // does, so the two must agree on the values as well as the keys.
        for (int i = h; i < n; i++)
            for (int j = i; j >= h && k[j] > k[j - h]; j -= h) {
                std::swap(k[j], k[j - h]);
                std::swap(v[j], v[j - h]);
            }
    }
}

TEST(SortPairs, MatchesTheGapSequenceForManySizes)
{
    TESTRANDOM r(7);
    // The sizes sit on both sides of the points where a gap comes into use: 4 sorts with gap 1
    // alone, 5 adds gap 4, 14 adds 13, 41 adds 40, 122 adds 121 and 3281 adds 3280. Sizes 0 and 1
    // must pass through without moving anything.
    for (int n : {0, 1, 2, 4, 5, 13, 14, 40, 41, 121, 122, 1000, 3281}) {
        std::vector<int32_t> k(n), v(n);
        for (int i = 0; i < n; i++) {
            k[i] = (int32_t)(r.next() % 7) - 3; // many ties, negative keys
            // Numbering the values by starting position makes the order of equal keys visible.
            v[i] = i;
        }
        std::vector<int32_t> rk = k, rv = v;
        referenceshell(n, rk, rv);
        sortpairs(n, k.data(), v.data());
        EXPECT_EQ(k, rk) << n;
        EXPECT_EQ(v, rv) << n;
        // Read backwards, descending keys must ascend. This does not rest on the reference, so it
        // would catch a mistake both sorts share.
        EXPECT_TRUE(std::is_sorted(k.rbegin(), k.rend())) << n;
    }
}
