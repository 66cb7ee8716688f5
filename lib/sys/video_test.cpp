/*
 * Checks the video window records and the blits between them against a display fixture. The first
 * test follows a record through creation, update and freeing, and shows that windows with equal
 * columns share a table. The second draws a known pattern on the back page, moves parts of it to
 * the display page and reads pixels back to find which source pixel landed where.
 */
#include "lib/sys/video.h"

#include <gtest/gtest.h>

#include "lib/gfx/window.h"
#include "lib/sys/display.h"
#include "lib/sys/displaytest.h"

namespace {
struct VideoThreaded : DisplayFixture {};
} // namespace

TEST_F(VideoThreaded, RecordsOverSurfaces)
{
    ASSERT_EQ(initrow(), 1);
    int32_t before = largestfreeblock();
    // Exactly the largest size allowed; the rows are 4864 bytes, 64 more than 2400 pixels of 2
    // bytes need.
    WINDOWSTRUCT *display = makevideowindow(2400, 1600, 4864, 16, VIDEOWINDOW_DISPLAY, nullptr, nullptr);
    EXPECT_EQ(display, getdisplaywindow());
    EXPECT_EQ(largestfreeblock(), before); // a static record: no memory
    EXPECT_EQ(display->isvideo, 0xFF);
    EXPECT_EQ(display->type, 0x78);
    EXPECT_EQ(display->columntable[3], 6);
    EXPECT_EQ(display->rowtable[2], 2 * 4864);
    {
        FatalHookScope scope;
        // One pixel over the maximum width is enough for the fatal report, which the hook turns
        // into an exception.
        EXPECT_THROW(makevideowindow(2401, 10, 4802, 16, 0, nullptr, nullptr), FatalError);
    }
    // The same row length: only the picture and the clip change.
    int32_t *rows = display->rowtable;
    uint8_t page[16];
    // Pushes the clip edge past the window so that the update has something to clamp.
    display->maxx = 5000;
    updatevideowindow(display, 4864, page);
    EXPECT_EQ(display->rowtable, rows);
    EXPECT_EQ(display->picture, page);
    EXPECT_EQ(display->maxx, 2400);
    updatevideowindow(display, 5000, page);
    EXPECT_EQ(display->rowtable[1], 5000);

    WINDOWSTRUCT *back = makevideowindow(8, 8, 32, 32, VIDEOWINDOW_BACK, page, nullptr);
    WINDOWSTRUCT *other = makevideowindow(8, 8, 32, 32, 0, page, nullptr);
    ASSERT_NE(other, nullptr);
    EXPECT_EQ(other->columntable, back->columntable); // shared run
    freevideowindow(back);
    EXPECT_EQ(back, getbackwindow());
    checkswitch = 0;
    EXPECT_EQ(validatewindow(back), 0); // cleared: nothing draws through it
    EXPECT_EQ(other->columntable[7], 28);             // the sharer keeps its table
    freevideowindow(other);
    freevideowindow(display);
}

// Moves between the pages, clipped to the target's clip rectangle.
TEST_F(VideoThreaded, MovesClipToTheTarget)
{
    checkswitch = 0;
    setgraphicsmode(640, 480, 16);
    ASSERT_EQ(backwindow(), 1);
    for (int y = 0; y < 480; y++)
        for (int x = 0; x < 640; x++)
            writepixel(x, y, (uint32_t)(x + y * 3));
    releasewindow();
    WINDOWSTRUCT *display = getdisplaywindow();
    setwindowclip(display, 100, 50, 110, 54);
    int64_t before = platddcounters.bltpixels;
    movevideowindow(getbackwindow(), display, 3, 2, 0);
    // The clip rectangle is 10 by 4 pixels and the moved page covers all of it, hence 40.
    EXPECT_EQ(platddcounters.bltpixels - before, 40);
    ASSERT_EQ(displaywindow(), 1);
    resetclip();
    // The page was placed at (3, 2), so target (100, 50) shows source (97, 48).
    EXPECT_EQ(readpixel(100, 50), (uint32_t)(97 + 48 * 3));
    EXPECT_EQ(readpixel(99, 50), 0u);
    releasewindow();
    setwindowclip(display, 0, 0, 640, 480);
    // Only the part from (0, 0) up to but not including (10, 10) lies inside the window.
    fillvideowindow(display, -10, -10, 20, 20, 0x1111);
    copyvideowindow(getbackwindow(), 0, 0, 10, 10, display, 200, 200, 0x20000, 0);
    ASSERT_EQ(displaywindow(), 1);
    EXPECT_EQ(readpixel(9, 9), 0x1111u);
    EXPECT_EQ(readpixel(10, 10), 0u);
    // A scale of 0x20000 doubles 10 pixels to 20, so the last target pixel, 219, comes from source
    // pixel 9.
    EXPECT_EQ(readpixel(219, 219), 9u + 9 * 3); // stretched twice
    releasewindow();
    FatalHookScope scope;
    // A window without a surface cannot be a blit source.
    WINDOWSTRUCT *memory = createwindow(8, 8, 16, 0);
    EXPECT_THROW(movevideowindow(memory, display, 0, 0, 0), FatalError);
}
