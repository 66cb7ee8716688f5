/*
 * Runs the platdd display calls against a null display and checks return codes, page contents and
 * the counters in platddcounters. The fixture creates one display object per test, and its helpers
 * write and read 8-bit pages through lock and unlock. Tests steer the outcome by setting fields of
 * the global platnulldisplay just before the call they affect, so the order of statements within a
 * test matters. What would reach a monitor is read back as bytes through platddscanout.
 */
#include "platform/display.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

struct PlatDisplay : ::testing::Test {
    PLATDD *dd = nullptr;
    void SetUp() override
    {
        // The reset has to precede the creation: SecondInterfaceAndCreationFailures ends with
        // failhal still 1, and under that setting platddcreate with a second argument of 0 fails.
        platnulldisplayreset();
        ASSERT_EQ(platddcreate(nullptr, 0, &dd), PLATDD_OK);
    }
    void TearDown() override
    {
        // Null here means that creation failed or that the test released the object itself; a test
        // doing so must clear dd, or it would be released twice.
        if (dd != nullptr)
            platddrelease(dd);
    }
    // Makes an 8-bit page of w by h. Tests may leave it unreleased, because releasing dd takes its
    // surfaces along.
    PLATDDSURFACE *page(int w, int h)
    {
        PLATDDSURFACEDESC d{};
        d.flags = PLATDDSD_CAPS | PLATDDSD_WIDTH | PLATDDSD_HEIGHT | PLATDDSD_PIXELFORMAT;
        d.caps = PLATDDSCAPS_OFFSCREENPLAIN | PLATDDSCAPS_SYSTEMMEMORY;
        d.width = w;
        d.height = h;
        d.format.bitcount = 8;
        PLATDDSURFACE *s = nullptr;
        EXPECT_EQ(platddcreatesurface(dd, &d, &s), PLATDD_OK);
        return s;
    }
    // Returns width times height bytes, row by row with the padding dropped, so a 4 x 2 page gives
    // 8 values. It counts one byte per pixel and so suits only 8-bit pages.
    static std::vector<uint8_t> pixels(PLATDDSURFACE *s)
    {
        PLATDDSURFACEDESC d{};
        // EXPECT rather than ASSERT, since a fatal assertion can't be used in a function that
        // returns a value.
        EXPECT_EQ(platddslock(s, &d, 0), PLATDD_OK);
        std::vector<uint8_t> out;
        for (int y = 0; y < d.height; y++)
            out.insert(out.end(), d.pixels + y * d.pitch, d.pixels + y * d.pitch + d.width);
        platddsunlock(s, d.pixels);
        return out;
    }
    // v must hold at least width times height bytes, because its length is not checked. A failed
    // lock ends only this helper, and the calling test runs on.
    static void fill(PLATDDSURFACE *s, const std::vector<uint8_t> &v)
    {
        PLATDDSURFACEDESC d{};
        ASSERT_EQ(platddslock(s, &d, 0), PLATDD_OK);
        for (int y = 0; y < d.height; y++)
            std::copy(v.begin() + y * d.width, v.begin() + (y + 1) * d.width, d.pixels + y * d.pitch);
        platddsunlock(s, d.pixels);
    }
};

} // namespace

// 2 x 2 sources into a 4 x 2 target that starts at 0.
TEST_F(PlatDisplay, BlitsClipKeyFillStretchAndMirror)
{
    // Right and bottom edges are exclusive: {1, 0, 3, 2} covers columns 1 and 2 of both rows. In
    // want the first four values are the top row, and 0 marks a pixel left untouched. In the
    // clipped case only column 3 lies on the page, so it receives the source's left column, 1 and
    // 3.
    const struct {
        const char *name;
        PLATDDRECT to;
        uint32_t flags, effects;
        int32_t result;
        std::vector<uint8_t> want;
    } cases[] = {
        {"copy", {1, 0, 3, 2}, 0, 0, PLATDD_OK, {0, 1, 2, 0, 0, 3, 4, 0}},
        {"clipped at the edge", {3, 0, 5, 2}, 0, 0, PLATDD_OK, {0, 0, 0, 1, 0, 0, 0, 3}},
        {"colour key", {0, 0, 2, 2}, PLATDDBLT_KEYSRC, 0, PLATDD_OK, {1, 0, 0, 0, 3, 4, 0, 0}},
        {"fill", {1, 1, 4, 2}, PLATDDBLT_COLORFILL, 0, PLATDD_OK, {0, 0, 0, 0, 0, 9, 9, 9}},
        {"stretch", {0, 0, 4, 2}, 0, 0, PLATDD_OK, {1, 1, 2, 2, 3, 3, 4, 4}},
        {"mirror left-right", {0, 0, 2, 2}, PLATDDBLT_DDFX, PLATDDBLTFX_MIRRORLEFTRIGHT, PLATDD_OK,
         {2, 1, 0, 0, 4, 3, 0, 0}},
        {"mirror up-down", {0, 0, 2, 2}, PLATDDBLT_DDFX, PLATDDBLTFX_MIRRORUPDOWN, PLATDD_OK, {3, 4, 0, 0, 1, 2, 0, 0}},
        {"rotation is not offered", {0, 0, 2, 2}, PLATDDBLT_DDFX, PLATDDBLTFX_ROTATE90, PLATDDERR_UNSUPPORTED,
         {0, 0, 0, 0, 0, 0, 0, 0}},
    };
    PLATDDSURFACE *source = page(2, 2);
    fill(source, {1, 2, 3, 4});
    // The key covers the single value 2 and stays set for the whole table. The plain copy still
    // writes its 2, as only PLATDDBLT_KEYSRC makes the key count.
    ASSERT_EQ(platddssetcolorkey(source, PLATDDCKEY_SRCBLT, 2, 2), PLATDD_OK);
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // A new target per case keeps one case's pixels out of the next one's expected values.
        PLATDDSURFACE *target = page(4, 2);
        // 9 is the colour the fill case expects; the other cases pass it along without effect.
        PLATDDBLTFX fx{c.effects, 9};
        EXPECT_EQ(platddsblt(target, &c.to, source, nullptr, c.flags, &fx), c.result);
        // Checked after a refused blit too: the rotation case must leave the page all 0.
        EXPECT_EQ(pixels(target), c.want);
        platddsrelease(target);
    }
    // A source rectangle outside its page, or a locked page, is refused.
    PLATDDSURFACE *target = page(4, 2);
    // Columns and rows 1 to 2 of a 2 x 2 page, so it crosses the edge. A target rectangle doing
    // the same is clipped instead.
    PLATDDRECT outside{1, 1, 3, 3};
    EXPECT_EQ(platddsblt(target, nullptr, source, &outside, 0, nullptr), PLATDDERR_INVALIDRECT);
    PLATDDSURFACEDESC d{};
    ASSERT_EQ(platddslock(target, &d, 0), PLATDD_OK);
    EXPECT_EQ(platddsblt(target, nullptr, source, nullptr, 0, nullptr), PLATDDERR_SURFACEBUSY);
    EXPECT_EQ(platddslock(target, &d, 0), PLATDDERR_SURFACEBUSY);
    platddsunlock(target, d.pixels);
    EXPECT_GT(d.pitch, d.width); // padded rows
}

TEST_F(PlatDisplay, ScriptedFailuresLossAndFlips)
{
    // Locks fail as scripted; lost pages refuse locks until restored.
    PLATDDSURFACE *s = page(4, 4);
    PLATDDSURFACEDESC d{};
    // Counts down by one per failed lock: two locks return faillockcode and the third succeeds.
    platnulldisplay.faillocks = 2;
    platnulldisplay.faillockcode = PLATDDERR_SURFACEBUSY;
    EXPECT_EQ(platddslock(s, &d, 0), PLATDDERR_SURFACEBUSY);
    EXPECT_EQ(platddslock(s, &d, 0), PLATDDERR_SURFACEBUSY);
    ASSERT_EQ(platddslock(s, &d, 0), PLATDD_OK);
    platddsunlock(s, d.pixels);
    platnulllosesurfaces();
    EXPECT_EQ(platddsislost(s), PLATDDERR_SURFACELOST);
    EXPECT_EQ(platddslock(s, &d, 0), PLATDDERR_SURFACELOST);
    platnulldisplay.failrestore = 1;
    EXPECT_NE(platddsrestore(s), PLATDD_OK);
    platnulldisplay.failrestore = 0;
    EXPECT_EQ(platddsrestore(s), PLATDD_OK);
    EXPECT_EQ(platddsislost(s), PLATDD_OK);

    // A mode needs the screen to itself; the script can fail it or set
    // another size than asked.
    EXPECT_EQ(platddsetdisplaymode(dd, 640, 480, 16, 0, 0), PLATDDERR_NOEXCLUSIVEMODE);
    // Must come before the mode calls below; without it they would end in
    // PLATDDERR_NOEXCLUSIVEMODE like the one above.
    ASSERT_EQ(platddsetcooperativelevel(dd, 1, PLATDDSCL_EXCLUSIVE | PLATDDSCL_FULLSCREEN), PLATDD_OK);
    // Entries are used in order, one per call: the first call fails, the second succeeds but sets
    // 800 x 600 although 640 x 480 was asked. With both used up, the later 700 x 500 request is
    // refused as an invalid mode.
    platnulldisplay.setmode[0] = {PLATDDERR_GENERIC, 0, 0, 0};
    platnulldisplay.setmode[1] = {PLATDD_OK, 800, 600, 16};
    platnulldisplay.setmodecount = 2;
    EXPECT_EQ(platddsetdisplaymode(dd, 640, 480, 16, 0, 0), PLATDDERR_GENERIC);
    EXPECT_EQ(platddsetdisplaymode(dd, 640, 480, 16, 0, 0), PLATDD_OK);
    PLATDDSURFACEDESC mode{};
    platddgetdisplaymode(dd, &mode);
    EXPECT_EQ(mode.width, 800);
    EXPECT_EQ(platddsislost(s), PLATDDERR_SURFACELOST); // a mode change loses every page
    EXPECT_EQ(platddsetdisplaymode(dd, 700, 500, 16, 0, 0), PLATDDERR_INVALIDMODE);

    // A flipping chain shows its back buffer; the flip status is scripted.
    PLATDDSURFACEDESC want{};
    // No width or height is given; the primary takes the size of the current mode, seen below as a
    // scanout 800 wide.
    want.flags = PLATDDSD_CAPS | PLATDDSD_BACKBUFFERCOUNT;
    want.caps = PLATDDSCAPS_PRIMARYSURFACE | PLATDDSCAPS_FLIP | PLATDDSCAPS_COMPLEX;
    want.backbuffers = 1;
    PLATDDSURFACE *primary = nullptr, *back = nullptr;
    ASSERT_EQ(platddcreatesurface(dd, &want, &primary), PLATDD_OK);
    ASSERT_EQ(platddsgetattachedsurface(primary, PLATDDSCAPS_BACKBUFFER, &back), PLATDD_OK);
    PLATDDSURFACE *none = nullptr;
    EXPECT_EQ(platddsgetattachedsurface(primary, PLATDDSCAPS_ZBUFFER, &none), PLATDDERR_NOTFOUND);
    PLATDDBLTFX fx{0, 0x2222};
    // With no target rectangle the fill covers the whole back buffer, so the first pixel is enough
    // to recognise it after the flip.
    ASSERT_EQ(platddsblt(back, nullptr, nullptr, nullptr, PLATDDBLT_COLORFILL, &fx), PLATDD_OK);
    // One status query answers that the flip is still drawing, and the next reports it done.
    platnulldisplay.flipbusy = 1;
    ASSERT_EQ(platddsflip(primary, nullptr, PLATDDFLIP_WAIT), PLATDD_OK);
    EXPECT_EQ(platddsgetflipstatus(primary, PLATDDGFS_ISFLIPDONE), PLATDDERR_WASSTILLDRAWING);
    EXPECT_EQ(platddsgetflipstatus(primary, PLATDDGFS_ISFLIPDONE), PLATDD_OK);
    PLATDDSCANOUT screen;
    ASSERT_EQ(platddscanout(&screen), 1);
    EXPECT_EQ(screen.width, 800);
    // The scanout holds bytes, low byte first, so two of them make one 16-bit pixel.
    EXPECT_EQ(screen.pixels[0] | screen.pixels[1] << 8, 0x2222);
    EXPECT_EQ(platddsflip(s, nullptr, 0), PLATDDERR_NOTFLIPPABLE);

    // The palette reads back what was set.
    PLATDDPALETTE *palette = nullptr;
    PLATDDPALETTEENTRY entries[256] = {};
    ASSERT_EQ(platddcreatepalette(dd, PLATDDPCAPS_8BIT | PLATDDPCAPS_ALLOW256, entries, &palette), PLATDD_OK);
    PLATDDPALETTEENTRY red{255, 0, 0, 0}, back1{};
    platddpsetentries(palette, 0, 7, 1, &red);
    platddpgetentries(palette, 0, 7, 1, &back1);
    EXPECT_EQ(back1.red, 255);
    // Entries 250 to 259 would run past the last index, 255.
    EXPECT_EQ(platddpsetentries(palette, 0, 250, 10, entries), PLATDDERR_INVALIDPARAMS);

    // The page lock's interface can be missing.
    EXPECT_EQ(platddspagelock(primary, 0), PLATDD_OK);
    platnulldisplay.nosurface2 = 1;
    EXPECT_EQ(platddspagelock(primary, 0), PLATDDERR_NOINTERFACE);

    // Releasing the back buffer leaves it to its primary; the object takes
    // everything with it and gives the desktop its mode back.
    platddsrelease(back);
    // The three are s, primary and back: the release above did not lower the count.
    EXPECT_EQ(platddcounters.surfaces, 3);
    platddrelease(dd);
    // Keeps TearDown from releasing the object again.
    dd = nullptr;
    EXPECT_EQ(platddcounters.surfaces, 0);
    EXPECT_EQ(platddcounters.objects, 0);
}

// The second interface a host hands over is the same object with one more
// reference; the count of objects follows the references.
TEST_F(PlatDisplay, SecondInterfaceAndCreationFailures)
{
    PLATDD *second = nullptr;
    ASSERT_EQ(platddquery2(dd, &second), PLATDD_OK);
    EXPECT_EQ(second, dd);
    // The return value is the number of references left. The one taken through second keeps dd
    // valid for the rest of the test and for TearDown.
    EXPECT_EQ(platddrelease(dd), 1);
    EXPECT_EQ(platddcounters.objects, 1);
    platnulldisplay.failquery = 1;
    EXPECT_EQ(platddquery2(dd, &second), PLATDDERR_NOINTERFACE);
    // A failed query clears the output pointer, which held dd until then; dd itself is still
    // usable.
    EXPECT_EQ(second, nullptr);
    platnulldisplay.failhal = 1;
    PLATDD *other = nullptr;
    EXPECT_NE(platddcreate(nullptr, 0, &other), PLATDD_OK);
    // The same call with 1 as its second argument succeeds while failhal is set.
    EXPECT_EQ(platddcreate(nullptr, 1, &other), PLATDD_OK);
    platddrelease(other);
    // Unknown handles are refused, not followed.
    EXPECT_EQ(platddslock((PLATDDSURFACE *)&second, nullptr, 0), PLATDDERR_INVALIDPARAMS);
}

// A 3D card's picture takes the screen while it is shown, whatever the
// primary holds, and gives it back.
TEST_F(PlatDisplay, CardPictureTakesTheScreenWhileShown)
{
    PLATDDSURFACEDESC want{};
    want.flags = PLATDDSD_CAPS;
    want.caps = PLATDDSCAPS_PRIMARYSURFACE;
    PLATDDSURFACE *primary = nullptr;
    ASSERT_EQ(platddcreatesurface(dd, &want, &primary), PLATDD_OK);
    PLATDDBLTFX fx{0, 0x2222};
    ASSERT_EQ(platddsblt(primary, nullptr, nullptr, nullptr, PLATDDBLT_COLORFILL, &fx), PLATDD_OK);
    // Rows 8 pixels apart, 3 of them shown.
    const uint16_t card[16] = {0xF800, 0x07E0, 0x001F, 9, 9, 9, 9, 9, 0xFFFF, 0x1234, 0x0001, 9, 9, 9, 9, 9};
    // The last argument is the row distance in bytes: 8 pixels of 2 bytes each.
    platddcardpicture(card, 3, 2, 16);
    PLATDDSCANOUT screen;
    ASSERT_EQ(platddscanout(&screen), 1);
    ASSERT_EQ(screen.width, 3);
    ASSERT_EQ(screen.height, 2);
    EXPECT_EQ(screen.bitcount, 16);
    // 3 x 2 pixels of 2 bytes, with the card's row padding removed.
    ASSERT_EQ(screen.pixels.size(), 12u);
    // The second row starts at card[8]; a 9 turning up here would mean that padding had been
    // copied.
    const uint16_t shown[6] = {0xF800, 0x07E0, 0x001F, 0xFFFF, 0x1234, 0x0001};
    for (int i = 0; i < 6; i++)
        EXPECT_EQ(screen.pixels[2 * i] | screen.pixels[2 * i + 1] << 8, shown[i]) << i;
    // A null picture hands the screen back, and the primary's fill must show again.
    platddcardpicture(nullptr, 0, 0, 0);
    ASSERT_EQ(platddscanout(&screen), 1);
    EXPECT_NE(screen.width, 3);
    EXPECT_EQ(screen.pixels[0] | screen.pixels[1] << 8, 0x2222);
    // A picture whose rows would overlap is no picture.
    platddcardpicture(card, 9, 2, 16);
    ASSERT_EQ(platddscanout(&screen), 1);
    EXPECT_NE(screen.width, 9);
}
