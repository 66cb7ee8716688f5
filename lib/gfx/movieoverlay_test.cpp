// The movie overlay with the stand-in display (software conversion) and a
// display that offers FourCC overlays or blits.
#include <string>
#include <vector>

#include "lib/gfx/movieoverlay.h"
#include "lib/gfx/movieyuv.h"
#include "lib/gfx/spantest.h"

namespace {

// A display with YUY2 surfaces in memory that records what it was asked.
struct FAKEDISPLAY {
    // Bits handed out by getcaps. At 0 neither hardware path is offered and setupoverlay settles
    // on software.
    uint32_t caps = 0;
    // What the callbacks return; a test sets one to make that single step fail while the others
    // still succeed.
    int createresult = OVERLAY_OK, lockresult = OVERLAY_OK, restoreresult = OVERLAY_OK;
    int updateresult = OVERLAY_OK, bltresult = OVERLAY_OK;
    bool lost = false;
    // Each counter goes up even when its call then reports failure, except created, which counts
    // only surfaces really made.
    int created = 0, released = 0, updates = 0, blits = 0, keys = 0, restores = 0;
    OVERLAYSURFACESTRUCT description{};
    // Backing memory of the surface. It stays allocated after release, so a test can read the rows
    // once the overlay has unlocked them.
    std::vector<uint8_t> pixels;
    int32_t pitch = 0;
    OVERLAYRECTSTRUCT source{}, dest{};
    uint32_t flags = 0, effects = 0, keylow = 0, keyhigh = 0;
};
// One global, because the callbacks are plain function pointers: their lambdas cannot capture and
// so reach their state only here.
FAKEDISPLAY fake;
// Only the address matters, as a non-null surface handle. Successive surfaces share it, so tests
// tell them apart by the counters.
int surfacetoken;

// Builds the callback table over fake. Value initialisation leaves generation null, which stands
// for the first display object until a test installs its own.
OVERLAYDISPLAYSTRUCT fakedisplay()
{
    OVERLAYDISPLAYSTRUCT d{};
    d.getcaps = [](uint32_t *caps) -> int {
        *caps = fake.caps;
        return OVERLAY_OK;
    };
    d.createsurface = [](const OVERLAYSURFACESTRUCT *desc, void **surface) -> int {
        if (fake.createresult != OVERLAY_OK)
            return fake.createresult;
        fake.created++;
        fake.description = *desc;
        // Six bytes wider than a packed row: 38 instead of 32 for a width of 16. Code that ignored
        // the pitch would put every row after the first in the wrong place.
        fake.pitch = desc->width * 2 + 6;
        fake.pixels.assign((size_t)fake.pitch * desc->height, 0);
        *surface = &surfacetoken;
        return OVERLAY_OK;
    };
    d.release = [](void *) { fake.released++; };
    d.clientorigin = [](int32_t *x, int32_t *y) { // the window's client area at (100, 50)
        *x = 100;
        *y = 50;
    };
    d.islost = [](void *) { return fake.lost ? 1 : 0; };
    d.restore = [](void *) -> int { return fake.restores++, fake.restoreresult; };
    // The pointer and pitch are filled in even when lockresult is a failure, so the caller has to
    // go by the result.
    d.lock = [](void *, uint8_t **pixels, int32_t *pitch) -> int {
        *pixels = fake.pixels.data();
        *pitch = fake.pitch;
        return fake.lockresult;
    };
    d.unlock = [](void *) -> int { return OVERLAY_OK; };
    d.setdestkey = [](uint32_t low, uint32_t high) -> int {
        fake.keys++;
        fake.keylow = low, fake.keyhigh = high;
        return OVERLAY_OK;
    };
    d.update = [](void *, const OVERLAYRECTSTRUCT *s, const OVERLAYRECTSTRUCT *t, uint32_t flags, uint32_t fx) -> int {
        fake.updates++;
        fake.source = *s, fake.dest = *t, fake.flags = flags, fake.effects = fx;
        return fake.updateresult;
    };
    d.blt = [](void *, const OVERLAYRECTSTRUCT *s, const OVERLAYRECTSTRUCT *t) -> int {
        fake.blits++;
        fake.source = *s, fake.dest = *t;
        return fake.bltresult;
    };
    return d;
}

} // namespace

struct MovieOverlayTest : GfxTest {
    // Eight pairs a row. Doubled, the picture is 32 x 16 and at (6, 4) ends at column 38 and row
    // 20, well inside the 64 x 48 page.
    static constexpr int W = 16, H = 8;
    WINDOWSTRUCT *display = nullptr;
    std::vector<uint8_t> frame;
    // The page is copied into windowdisplay for the overlay, while display is kept so that tests
    // can read the same pixels back. No window is left current.
    void SetUp() override
    {
        GfxTest::SetUp();
        fake = FAKEDISPLAY();
        resetoverlaydisplay();
        // A memory page stands in for the display window.
        display = window(64, 48, 16, 1);
        windowdisplay = *display;
        releasewindow();
        frame.resize(W * H * 2);
        // Samples have 7 bits, since the conversion tables have 128 entries.
        TESTRANDOM r(2);
        for (uint8_t &b : frame)
            b = (uint8_t)(r.next() & 0x7F);
    }
    // The overlay is closed while the fake callbacks are still installed, so the release reaches
    // the display that made the surface.
    void TearDown() override
    {
        closeoverlay();
        resetoverlaydisplay();
        windowdisplay = WINDOWSTRUCT{};
        GfxTest::TearDown();
    }
    std::vector<uint32_t> displaypixels()
    {
        setcurrentwindow(display);
        std::vector<uint32_t> p = windowpixels();
        releasewindow();
        return p;
    }
    // The picture the software path should leave.
    std::vector<uint32_t> softwarepicture(int x, int y, int zoom)
    {
        // Draws the picture, reads it, then puts the old pixels back. The page ends as it began,
        // so a test can ask for the expectation before showing the real frame.
        setcurrentwindow(display);
        std::vector<uint32_t> before = windowpixels();
        drawmovieframe(x, y, frame.data(), W, H, zoom);
        std::vector<uint32_t> p = windowpixels();
        // The pixels come row by row from a page 64 wide: index 130 is column 2 of row 2.
        for (size_t i = 0; i < before.size(); i++)
            writepixel((int)(i % 64), (int)(i / 64), before[i]);
        releasewindow();
        return p;
    }
};

TEST_F(MovieOverlayTest, StandInDisplayConvertsInSoftware)
{
    // The result is that of the capability query, so it is OVERLAY_OK even though the mode becomes
    // software; only getoverlaystatus tells the mode.
    EXPECT_EQ(setupoverlay(6, H, 4, W, 1, 0), OVERLAY_OK);
    EXPECT_EQ(getoverlaystatus(), OVERLAY_SOFTWARE);
    // Taken before the frame is shown, because zoom 1 leaves the rows between untouched and they
    // must hold the same background in both pictures.
    std::vector<uint32_t> expected = softwarepicture(6, 4, 1);
    showoverlayframe(frame.data());
    EXPECT_EQ(displaypixels(), expected);
    // Software asked for.
    overlaydisplay = fakedisplay();
    // Every capability is on offer, so only the software argument can be what selects this mode.
    fake.caps = ~0u;
    EXPECT_EQ(setupoverlay(6, H, 4, W, 0, 1), OVERLAY_SOFTWARE);
    EXPECT_EQ(getoverlaystatus(), OVERLAY_SOFTWARE);
}

TEST_F(MovieOverlayTest, CapabilitiesChooseTheMode)
{
    overlaydisplay = fakedisplay();
    // Each path needs both of its own bits, and the overlay wins when both paths are complete. An
    // overlay without stretching plus a stretching blit completes neither.
    struct {
        uint32_t caps;
        int mode;
    } cases[] = {
        {OVERLAYCAPS_OVERLAYFOURCC | OVERLAYCAPS_OVERLAYSTRETCH, OVERLAY_HARDWARE},
        {OVERLAYCAPS_BLTFOURCC | OVERLAYCAPS_BLTSTRETCH, OVERLAY_BLIT},
        {~0u, OVERLAY_HARDWARE},
        {OVERLAYCAPS_OVERLAYFOURCC | OVERLAYCAPS_BLTSTRETCH, OVERLAY_SOFTWARE},
        {0, OVERLAY_SOFTWARE},
    };
    for (auto &c : cases) {
        fake.caps = c.caps;
        EXPECT_EQ(setupoverlay(0, H, 0, W, 0, 0), OVERLAY_OK);
        EXPECT_EQ(getoverlaystatus(), c.mode) << c.caps;
    }
}

TEST_F(MovieOverlayTest, HardwareOverlay)
{
    overlaydisplay = fakedisplay();
    fake.caps = OVERLAYCAPS_OVERLAYFOURCC | OVERLAYCAPS_OVERLAYSTRETCH;
    ASSERT_EQ(setupoverlay(6, H, 4, W, 1, 0), OVERLAY_OK);
    showoverlayframe(frame.data());
    EXPECT_EQ(getoverlaystatus(), OVERLAY_HARDWARE);
    EXPECT_EQ(fake.created, 1);
    EXPECT_EQ(fake.description.fourcc, OVERLAY_FOURCC_YUY2);
    EXPECT_EQ(fake.description.overlay, 1);
    EXPECT_EQ(fake.description.width, W);
    // The rows converted to YUY2 at the surface's pitch.
    for (int row = 0; row < H; row++) {
        std::vector<uint8_t> yuy2(W * 2);
        // A frame row is 32 bytes, 8 pairs of 4 bytes each.
        yuvtoyuy2row(frame.data() + row * W * 2, yuy2.data(), W / 2);
        // Row 3 starts at byte 114 of the surface. Only the 32 picture bytes are compared, not the
        // 6 of padding.
        EXPECT_TRUE(std::equal(yuy2.begin(), yuy2.end(), fake.pixels.begin() + row * fake.pitch)) << row;
    }
    // Keyed to colour 1, shown at twice the size in screen coordinates.
    EXPECT_EQ(fake.keys, 1);
    EXPECT_EQ(fake.keylow, 1u);
    EXPECT_EQ(fake.keyhigh, 1u);
    EXPECT_EQ(fake.updates, 1);
    EXPECT_EQ(fake.flags, 0x84400u);
    EXPECT_EQ(fake.effects, (uint32_t)OVERLAYFX_ARITHSTRETCHY);
    // The source rectangle stops one short of the frame size, at 15 and 7, while the destination
    // below spans the full doubled size.
    EXPECT_EQ(fake.source.right, W - 1);
    EXPECT_EQ(fake.source.bottom, H - 1);
    // The client origin (100, 50) plus the placement (6, 4) gives (106, 54); doubling 16 x 8 then
    // puts the far corner at (138, 70).
    EXPECT_EQ(fake.dest.left, 106);
    EXPECT_EQ(fake.dest.top, 54);
    EXPECT_EQ(fake.dest.right, 106 + 2 * W);
    EXPECT_EQ(fake.dest.bottom, 54 + 2 * H);
    // The movie's rectangle of the display window holds the key colour.
    std::vector<uint32_t> page = displaypixels();
    // The first and last pixels of the doubled rectangle: column 6 of row 4, and column 37 of row
    // 19.
    EXPECT_EQ(page[4 * 64 + 6], overlaycolourkey);
    EXPECT_EQ(page[(4 + 2 * H - 1) * 64 + 6 + 2 * W - 1], overlaycolourkey);

    // The next frame only fills the surface.
    showoverlayframe(frame.data());
    EXPECT_EQ(fake.updates, 1);
    // A new key refills the rectangle and updates the overlay.
    overlaycolourkey = 0x1234;
    showoverlayframe(frame.data());
    EXPECT_EQ(fake.updates, 2);
    EXPECT_EQ(displaypixels()[5 * 64 + 7], 0x1234u);
    overlaycolourkey = 1;
    // A new display object: a new surface at the next frame; the old one
    // went with its object and is not released.
    overlaydisplay.generation = [] { return 1; };
    showoverlayframe(frame.data());
    EXPECT_EQ(fake.created, 2);
    EXPECT_EQ(fake.released, 0);
    // The key went back to 1 and the display object changed before this frame, yet a single update
    // covers both.
    EXPECT_EQ(fake.updates, 3);
    // The second surface belongs to the current display object, so this one is released.
    closeoverlay();
    EXPECT_EQ(fake.released, 1);
}

TEST_F(MovieOverlayTest, HardwareBlitEveryFrame)
{
    overlaydisplay = fakedisplay();
    fake.caps = OVERLAYCAPS_BLTFOURCC | OVERLAYCAPS_BLTSTRETCH;
    ASSERT_EQ(setupoverlay(2, H, 3, W, 0, 0), OVERLAY_OK);
    std::vector<uint32_t> before = displaypixels();
    for (int i = 0; i < 3; i++)
        showoverlayframe(frame.data());
    EXPECT_EQ(fake.created, 1);
    EXPECT_EQ(fake.description.overlay, 0);
    EXPECT_EQ(fake.blits, 3);
    EXPECT_EQ(fake.keys, 0);
    EXPECT_EQ(fake.dest.right - fake.dest.left, W);
    // The fake blit writes nothing to the page, so a change here could only come from a key fill
    // or from software drawing.
    EXPECT_EQ(displaypixels(), before);
}

TEST_F(MovieOverlayTest, FailuresTurnToSoftware)
{
    overlaydisplay = fakedisplay();
    fake.caps = OVERLAYCAPS_BLTFOURCC | OVERLAYCAPS_BLTSTRETCH;
    ASSERT_EQ(setupoverlay(6, H, 4, W, 0, 0), OVERLAY_OK);
    // The initialisers run in order, and softwarepicture restores the page, so before still
    // describes it afterwards.
    std::vector<uint32_t> before = displaypixels(), drawn = softwarepicture(6, 4, 0);
    // Lost or busy surfaces skip the frame.
    for (int result : {OVERLAYERR_SURFACELOST, OVERLAYERR_WASSTILLDRAWING}) {
        // The same result comes first from the lock and then from the blit, with the other step
        // succeeding, so that each is seen to skip the frame by itself.
        fake.lockresult = result;
        showoverlayframe(frame.data());
        EXPECT_EQ(getoverlaystatus(), OVERLAY_BLIT);
        fake.lockresult = OVERLAY_OK;
        fake.bltresult = result;
        showoverlayframe(frame.data());
        EXPECT_EQ(getoverlaystatus(), OVERLAY_BLIT);
        fake.bltresult = OVERLAY_OK;
    }
    // A lost surface restored in the wrong mode: the frame is skipped.
    fake.lost = true;
    fake.restoreresult = OVERLAYERR_WRONGMODE;
    showoverlayframe(frame.data());
    EXPECT_EQ(getoverlaystatus(), OVERLAY_BLIT);
    // The earlier skipped frames reported the loss through lock or blt while islost said 0, so
    // only this frame tried a restore.
    EXPECT_EQ(fake.restores, 1);
    fake.lost = false;
    // Five frames have been skipped by now, and none may have touched the page.
    EXPECT_EQ(displaypixels(), before);
    // Any other failure: software from this frame on.
    fake.bltresult = OVERLAYERR_FAILED;
    showoverlayframe(frame.data());
    EXPECT_EQ(getoverlaystatus(), OVERLAY_SOFTWARE);
    // The frame whose blit failed is itself drawn in software rather than dropped.
    EXPECT_EQ(displaypixels(), drawn);

    // A surface that cannot be made does the same.
    fake = FAKEDISPLAY();
    fake.caps = OVERLAYCAPS_OVERLAYFOURCC | OVERLAYCAPS_OVERLAYSTRETCH;
    fake.createresult = OVERLAYERR_FAILED;
    // Setup still succeeds, because it reports the capability query; the failed creation shows
    // once a frame needs the surface.
    ASSERT_EQ(setupoverlay(6, H, 4, W, 0, 0), OVERLAY_OK);
    showoverlayframe(frame.data());
    EXPECT_EQ(getoverlaystatus(), OVERLAY_SOFTWARE);
}

TEST(MovieStream, AudioPosition)
{
    moviestream = MOVIESTREAMSTRUCT{};
    EXPECT_EQ(movieaudioposition(), -10);
    // Static, so that the lambda can read it without a capture and still convert to a function
    // pointer.
    static int playing;
    moviestream.initialised = [] { return 1; };
    moviestream.playing = [] { return playing; };
    moviestream.position = [] { return (int32_t)4321; };
    playing = 0;
    // The stopped stream wins over the position, which would be 4321.
    EXPECT_EQ(movieaudioposition(), -14);
    playing = 1;
    EXPECT_EQ(movieaudioposition(), 4321);
    // The table is global and this test has no fixture to clear it.
    moviestream = MOVIESTREAMSTRUCT{};
}
