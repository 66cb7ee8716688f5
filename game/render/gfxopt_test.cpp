// The driver's start and stop around a game, against the real driver and
// the recording card library next to the test program.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <unistd.h>
#include <string>
#include <vector>

#include "game/league/settings.h"
#include "game/render/gfxmodes.h"
#include "game/render/render.h"
#include "lib/font/font.h"
#include "lib/sys/displaytest.h"
#include "lib/sys/driver.h"
#include "platform/glide/glidestandin.h"

namespace {

struct GfxoptThreaded : DisplayFixture {
    void SetUp() override
    {
        DisplayFixture::SetUp();
        unsetenv("VOODOO_IS");
        unsetenv("MOSAIC_DRIVERNAME");
        glidestandinreset();
        glidestandin.mode = GLIDEMODE_RECORD;
        gamesettings = GAMESETTINGSSTRUCT{};
        setgraphicsmode(640, 480, 16);
        ASSERT_EQ(graphicsstate, GRAPHICS_UP);
    }
    void TearDown() override
    {
        freedriver();
        freefontstate(); // its block is in the pool that goes now
        DisplayFixture::TearDown();
    }
};

int count(const std::vector<std::string> &texts, const std::string &text)
{
    int n = 0;
    for (const std::string &t : texts)
        n += t == text;
    return n;
}

TEST_F(GfxoptThreaded, SoftwareUnlessAskedForAndFound)
{
    // The 3D card option is off: the driver is not even loaded.
    EXPECT_EQ(GFXOPT_StartDriver(), 0);
    EXPECT_EQ(driverloaded(), 0);
    EXPECT_TRUE(glidestandintrace().empty());

    gamesettings.soundoption = 1;
    setenv("VOODOO_IS", "0", 1);
    EXPECT_EQ(GFXOPT_StartDriver(), 0);
    EXPECT_EQ(driverloaded(), 1);
    EXPECT_EQ(driverstarted(), 0);
    unsetenv("VOODOO_IS");
    glidestandin.boards = 0;
    EXPECT_EQ(GFXOPT_StartDriver(), 0);
    EXPECT_EQ(driverstarted(), 0);
    EXPECT_EQ(graphicsstate, GRAPHICS_UP); // the display stays as it is

    // The driver says there is a card but cannot start one: the front
    // end's display comes back and the game goes on in software.
    setenv("VOODOO_IS", "100", 1);
    EXPECT_EQ(GFXOPT_StartDriver(), 0);
    EXPECT_EQ(acceleratorflag, 0);
    EXPECT_EQ(driverstarted(), 0);
    EXPECT_EQ(graphicsstate, GRAPHICS_UP);
    EXPECT_EQ(screenwidth, 640);
    GFXOPT_StopDriver(); // nothing to stop
    EXPECT_EQ(graphicsstate, GRAPHICS_UP);
}

TEST_F(GfxoptThreaded, StartsTheDriverForAGameAndStopsItAfter)
{
    gamesettings.soundoption = 1;
    struct {
        int boardtype, fbirev, flag;
    } cases[] = {{GLIDEBOARD_VOODOO, 0, 1}, {GLIDEBOARD_VOODOO, 0x100, 2}, {GLIDEBOARD_VOODOO2, 0, 2}};
    for (const auto &c : cases) {
        glidestandin.boardtype = c.boardtype;
        glidestandin.fbirev = c.fbirev;
        glidestandinclear();
        EXPECT_EQ(GFXOPT_StartDriver(), c.flag);
        EXPECT_EQ(acceleratorflag, c.flag);
        EXPECT_EQ(driverstarted(), 1);
        EXPECT_EQ(count(glidestandintexts(), "grSstSelect(0)"), 1);

        glidestandinclear();
        GFXOPT_StopDriver();
        EXPECT_EQ(acceleratorflag, 0);
        EXPECT_EQ(driverstarted(), 0);
        std::vector<std::string> texts = glidestandintexts();
        EXPECT_EQ(count(texts, "grRenderBuffer(1)"), 1);
        EXPECT_EQ(count(texts, "grBufferClear(4278190080,0,65535)"), 1);
        EXPECT_EQ(count(texts, "grBufferSwap(1)"), 1);
        ASSERT_FALSE(texts.empty());
        EXPECT_EQ(texts.back(), "grGlideShutdown()");
        // The front end's display is back.
        EXPECT_EQ(graphicsstate, GRAPHICS_UP);
        EXPECT_EQ(screenwidth, 640);
        EXPECT_EQ(screenheight, 480);
        EXPECT_EQ(screendepth, 16);
    }
}

TEST_F(GfxoptThreaded, WithoutAModeTableTheSoftwareGameRunsAt640x480x8)
{
    acceleratorflag = 0;
    GFXOPT_SetDisplayMode();
    EXPECT_EQ(graphicsstate, GRAPHICS_UP);
    EXPECT_EQ(screenwidth, 640);
    EXPECT_EQ(screenheight, 480);
    EXPECT_EQ(screendepth, 8);
    EXPECT_EQ(gamesettings.displaymode[0], 0);
    EXPECT_EQ(gamesettings.displaymode[3], 8);
}

TEST_F(GfxoptThreaded, ProbingKeepsTheFifteenSmallest8BitModes)
{
    // Twenty distinct 8-bit modes offered out of order, and 16-bit ones
    // (offered while no display object exists).
    restoregraphics();
    platnulldisplayreset();
    platnulldisplay.modecount = 0;
    for (int i = 19; i >= 0; i--) {
        PLATNULLMODESTRUCT m = {};
        m.width = 320 + 32 * i;
        m.height = 240 + 24 * i;
        m.bitcount = 8;
        m.depth = 8;
        platnulldisplay.modes[platnulldisplay.modecount++] = m;
        m.bitcount = m.depth = 16;
        platnulldisplay.modes[platnulldisplay.modecount++] = m;
    }
    acceleratorflag = 0;
    gamesettings.displaymode[1] = 640;
    gamesettings.displaymode[2] = 480;
    setgraphicsmode(640, 480, 8);
    // The table is saved as "grmodes.bin" in the data folder: here, a
    // folder of the test's own.
    std::string dir = (std::filesystem::temp_directory_path() / "lbmodesXXXXXX").string();
    ASSERT_NE(mkdtemp(dir.data()), nullptr);
    char here[4096];
    ASSERT_NE(getcwd(here, sizeof here), nullptr);
    ASSERT_EQ(chdir(dir.c_str()), 0);
    GFXOPT_ProbeModes();
    EXPECT_TRUE(std::filesystem::exists(dir + "/grmodes.bin") || std::filesystem::exists("grmodes.bin"));
    EXPECT_EQ(chdir(here), 0);
    std::filesystem::remove_all(dir);
    ASSERT_EQ(gfxmodes.count, 15);
    for (int i = 0; i < 15; i++) {
        EXPECT_EQ(gfxmodes.records[i].width, 320 + 32 * i);
        EXPECT_EQ(gfxmodes.records[i].bpp, 8);
    }
    EXPECT_STREQ(gfxmodes.records[0].name, " 320x 240");
    EXPECT_EQ(gfxmodes.index640, 10);
    EXPECT_EQ(gfxmodes.selected, 10);
    EXPECT_EQ(screenwidth, 640); // the game's mode again afterwards
}

} // namespace
