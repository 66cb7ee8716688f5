// The driver's start and stop around a game, against the real driver and
// the recording card library next to the test program.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>
#include <string>
#include <vector>

#include "game/league/settings.h"
#include "game/present/present.h"
#include "game/render/gfxmenu.h"
#include "game/render/gfxmodes.h"
#include "game/render/render.h"
#include "lib/cmn/fixed.h"
#include "lib/cmn/msg.h"
#include "lib/cmn/tempfolder.h"
#include "lib/font/font.h"
#include "lib/gfx/colour.h"
#include "lib/sys/displaytest.h"
#include "lib/sys/driver.h"
#include "game/render/scene.h"
#include "tools/datakit/parkart.h"
#include "tools/datakit/overlayart.h"
#include "tools/datakit/parks.h"
#include "tools/datakit/datakit.h"
#include "game/records/install.h"
#include "game/render/draw2d.h"
#include "game/render/figure.h"
#include "game/render/park.h"
#include "lib/gfx/shape.h"
#include "platform/display.h"
#include "platform/dynlib.h"
#include "platform/glide/glidestandin.h"
#include "tools/datakit/shapes.h"

namespace {

// Each test in a folder of its own: a mode change saves "grmodes.bin" in
// the data folder, which without an install is the current one.
struct GfxoptThreaded : DisplayFixture {
    std::string folder, previous;
    void SetUp() override
    {
        char here[4096];
        ASSERT_NE(getcwd(here, sizeof here), nullptr);
        previous = here;
        folder = maketempfolder("lbgfxopt");
        ASSERT_FALSE(folder.empty());
        ASSERT_EQ(chdir(folder.c_str()), 0);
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
        pausemenustate = {}; // a menu a test opened is not over the next one's frames
        freedriver();
        freefontstate(); // its block is in the pool that goes now
        freeinversepalette(); // and so is the park's nearest-colour table
        DisplayFixture::TearDown();
        EXPECT_EQ(chdir(previous.c_str()), 0);
        std::error_code ec;
        std::filesystem::remove_all(folder, ec);
    }
};

int gfxoptcount(const std::vector<std::string> &texts, const std::string &text)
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

    gamesettings.acceleratoroption = 1;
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

// The card chosen but the game drawn in software: the log says so once,
// with the driver's file and the reason, however many games follow; a
// card that draws says that once too.
TEST_F(GfxoptThreaded, TheLogNamesTheDriverAndWhyTheCardDrawsOrNotOnce)
{
    // Two games, each with its start and stop of the driver: what they said.
    auto twogames = [] {
        testing::internal::CaptureStdout();
        for (int game = 0; game < 2; game++) {
            GFXOPT_StartDriver();
            GFXOPT_StopDriver();
        }
        return testing::internal::GetCapturedStdout();
    };
    auto count = [](const std::string &text, const std::string &part) {
        int n = 0;
        for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
            n++;
        return n;
    };
    std::string notalibrary = folder + "/libbroken.so";
    if (FILE *f = fopen(notalibrary.c_str(), "w")) {
        fputs("not a library", f);
        fclose(f);
    }
    std::string driver = "THE DRIVER '" + platprogramfolder() + "libmosaicfx.so'";
    struct CASE {
        const char *what, *drivername, *voodoois;
        int boards;
        std::vector<std::string> said; // each once
    } cases[] = {
        {"no such driver", "nodriver.dll", nullptr, 1,
         {"ITS DRIVER CANNOT BE LOADED (no such file: looked for nodriver.dll, nodriver.so, libnodriver.so in " +
          platprogramfolder()}},
        {"a file that is no library", notalibrary.c_str(), nullptr, 1,
         {"ITS DRIVER CANNOT BE LOADED (" + notalibrary + ": "}},
        {"a library that is no driver", "glide2x.dll", nullptr, 1,
         {"THE DRIVER '" + platprogramfolder() + "libglide2x.so' HAS NO MOSAIC_is"}},
        {"the driver finds no card", nullptr, "0", 1, {driver + " FINDS NO 3D CARD (MOSAIC_is ANSWERS 0)"}},
        {"the card does not start", nullptr, "100", 0, {driver + " DID NOT START THE CARD"}},
    };
    for (const CASE &c : cases) {
        SCOPED_TRACE(c.what);
        gamesettings.acceleratoroption = 0; // switched off: what was said is forgotten
        GFXOPT_StartDriver();
        gamesettings.acceleratoroption = 1;
        if (c.drivername != nullptr)
            setenv("MOSAIC_DRIVERNAME", c.drivername, 1);
        if (c.voodoois != nullptr)
            setenv("VOODOO_IS", c.voodoois, 1);
        glidestandin.boards = c.boards;
        std::string log = twogames();
        unsetenv("MOSAIC_DRIVERNAME");
        unsetenv("VOODOO_IS");
        glidestandin.boards = 1;
        EXPECT_EQ(acceleratorflag, 0);
        EXPECT_EQ(count(log, "GFXOPT_StartDriver - 3D CARD CHOSEN, BUT "), 1) << log;
        EXPECT_EQ(count(log, ": THE GAME IS DRAWN IN SOFTWARE\n"), 1) << log;
        for (const std::string &part : c.said)
            EXPECT_EQ(count(log, part), 1) << part << "\n" << log;
    }

    // A card that draws: said once, with the driver's file.
    std::string log = twogames();
    EXPECT_EQ(count(log, "GFXOPT_StartDriver - THE GAME IS DRAWN ON THE 3D CARD THROUGH " + driver + " (BOARD KIND "),
              1)
        << log;
    EXPECT_EQ(count(log, "3D CARD CHOSEN, BUT"), 0) << log;
}

TEST_F(GfxoptThreaded, StartsTheDriverForAGameAndStopsItAfter)
{
    gamesettings.acceleratoroption = 1;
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
        EXPECT_EQ(gfxoptcount(glidestandintexts(), "grSstSelect(0)"), 1);

        glidestandinclear();
        GFXOPT_StopDriver();
        EXPECT_EQ(acceleratorflag, 0);
        EXPECT_EQ(driverstarted(), 0);
        std::vector<std::string> texts = glidestandintexts();
        EXPECT_EQ(gfxoptcount(texts, "grRenderBuffer(1)"), 1);
        EXPECT_EQ(gfxoptcount(texts, "grBufferClear(4278190080,0,65535)"), 1);
        EXPECT_EQ(gfxoptcount(texts, "grBufferSwap(1)"), 1);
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
    // The table is saved as "grmodes.bin" in the data folder: here, the
    // test's own.
    GFXOPT_ProbeModes();
    EXPECT_TRUE(std::filesystem::exists("grmodes.bin"));
    ASSERT_EQ(gfxmodes.count, 15);
    for (int i = 0; i < 15; i++) {
        EXPECT_EQ(gfxmodes.records[i].width, 320 + 32 * i);
        EXPECT_EQ(gfxmodes.records[i].bpp, 8);
    }
    EXPECT_STREQ(gfxmodes.records[0].name, " 320x 240");
    EXPECT_EQ(gfxmodes.index640, 10);
    EXPECT_EQ(gfxmodes.selected, 10);
    EXPECT_EQ(screenwidth, 640); // the game's mode again afterwards
    // The dialog that asked has closed and the new list is open on the
    // mode in use.
    ASSERT_EQ(PAUSEMENU_GetCurrentMenu(), &gfxresolutionmenu);
    EXPECT_EQ(gfxresolutionmenu.itemCount, 16);
    EXPECT_EQ(gfxresolutionmenu.cursor, 11);
    EXPECT_STREQ(gfxresolutionmenu.items[15].text, " 768x 576");
}

TEST_F(GfxoptThreaded, AModeChangeMovesTheResolutionListsCursor)
{
    acceleratorflag = 0;
    GFXOPT_SetDisplayMode();
    // The default table, with an 800 x 600 row after its 640 x 480.
    gfxmodes.records[1] = {800, 600, 8, " 800x 600"};
    gfxmodes.count = 2;
    GFXOPT_SetResolutionRows();
    EXPECT_EQ(gfxresolutionmenu.cursor, 1);
    // No data folder here: the overlay fonts are missing, which the loader
    // reports only while the checks are on.
    checkswitch = 0;
    EXPECT_EQ(GFXOPT_ChangeMode(1), 1);
    EXPECT_EQ(gfxresolutionmenu.cursor, 2);
    EXPECT_EQ(screenwidth, 800);
    EXPECT_EQ(overlaylayout.scaleX, 1.25f); // the overlays laid out again
    EXPECT_EQ(GFXOPT_ChangeMode(1), 0); // already in use
    EXPECT_EQ(GFXOPT_ChangeMode(0), 1);
    EXPECT_EQ(gfxresolutionmenu.cursor, 1);
    checkswitch = 1;
    OVERLAY_Shutdown();
    freewindow(renderstate.drawwindow);
    freewindow(renderstate.cachewindow);
    renderstate.drawwindow = renderstate.cachewindow = nullptr;
}

// The install names the data folder "data\\", as the kit's install.dat
// does: the table a mode change saves lands in that folder under its own
// name, and the next game's display set-up reads it back.
TEST_F(GfxoptThreaded, TheTableIsSavedInTheInstallsDataFolderAndReadBack)
{
    std::filesystem::create_directories("data");
    snprintf(installpaths.paths[INSTALLKEY_DATA], sizeof installpaths.paths[0], "data\\");
    acceleratorflag = 0;
    GFXOPT_SetDisplayMode();
    gfxmodes.records[1] = {1024, 768, 8, "1024x 768"};
    gfxmodes.count = 2;
    checkswitch = 0;
    EXPECT_EQ(GFXOPT_ChangeMode(1), 1);
    checkswitch = 1;
    EXPECT_TRUE(std::filesystem::exists("data/grmodes.bin"));
    EXPECT_FALSE(std::filesystem::exists("data\\grmodes.bin"));
    gfxmodes = GFXMODETABLESTRUCT{};
    GFXOPT_SetDisplayMode();
    EXPECT_EQ(gfxmodes.count, 2);
    EXPECT_EQ(gfxmodes.selected, 1);
    EXPECT_EQ(screenwidth, 1024);
    installpaths.paths[INSTALLKEY_DATA][0] = 0;
    OVERLAY_Shutdown();
    freewindow(renderstate.drawwindow);
    freewindow(renderstate.cachewindow);
    renderstate.drawwindow = renderstate.cachewindow = nullptr;
}

// Whatever stands at the table's name and gives no table is said, as the
// file layer says it of every file of the kit, and the game plays at
// 640 x 480; no table at all is no fault. (A pipe's other end is held, so
// that a load that would wait for a writer fails here instead.)
TEST_F(GfxoptThreaded, WhatStandsAtTheTablesNameIsSaid)
{
    int socketend = socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_GE(socketend, 0);
    int pipeend = -1;
    struct CASE {
        const char *what;
        std::function<void()> make;
        const char *said; // after "GFXOPT - 'grmodes.bin' "; "" nothing
    } cases[] = {
        {"nothing", [] {}, ""},
        {"a pipe", [&] {
             ASSERT_EQ(mkfifo("grmodes.bin", 0600), 0);
             pipeend = open("grmodes.bin", O_RDWR | O_NONBLOCK);
             ASSERT_GE(pipeend, 0);
         }, "IS A PIPE, NOT A FILE: 640x480 IS USED\n"},
        {"a link to a device", [] { std::filesystem::create_symlink("/dev/zero", "grmodes.bin"); },
         "IS A LINK TO A DEVICE, NOT A FILE: 640x480 IS USED\n"},
        {"a link to nothing", [] { std::filesystem::create_symlink("none.bin", "grmodes.bin"); },
         "IS A LINK TO NOTHING, NOT A FILE: 640x480 IS USED\n"},
        {"a folder", [] { std::filesystem::create_directory("grmodes.bin"); }, "IS A FOLDER: 640x480 IS USED\n"},
        {"a socket", [&] {
             sockaddr_un address{};
             address.sun_family = AF_UNIX;
             snprintf(address.sun_path, sizeof address.sun_path, "grmodes.bin");
             ASSERT_EQ(bind(socketend, reinterpret_cast<sockaddr *>(&address), sizeof address), 0);
         }, "IS A SOCKET, NOT A FILE: 640x480 IS USED\n"},
        {"an empty file", [] { std::ofstream("grmodes.bin"); }, "IS EMPTY: 640x480 IS USED\n"},
        {"a file too large to hold", [] {
             std::ofstream("grmodes.bin");
             std::filesystem::resize_file("grmodes.bin", 2147483000);
         }, "IS NOT A MODE TABLE: 640x480 IS USED\n"},
        {"a file of another size", [] { std::ofstream("grmodes.bin") << "short"; },
         "IS NOT A MODE TABLE: 640x480 IS USED\n"},
    };
    int output = outputmode;
    outputmode = 2;
    acceleratorflag = 0;
    for (const CASE &c : cases) {
        SCOPED_TRACE(c.what);
        std::error_code ec;
        std::filesystem::remove("grmodes.bin", ec);
        c.make();
        testing::internal::CaptureStdout();
        GFXOPT_SetDisplayMode();
        std::string said = testing::internal::GetCapturedStdout();
        EXPECT_EQ(said, c.said[0] != 0 ? std::string("GFXOPT - 'grmodes.bin' ") + c.said : "");
        EXPECT_EQ(gfxmodes.count, 1);
        EXPECT_EQ(screenwidth, 640);
        EXPECT_EQ(screenheight, 480);
    }
    outputmode = output;
    if (pipeend >= 0)
        close(pipeend);
    close(socketend);
}

// The table is read as every file of the player's is: in a data folder
// other users may write, another user's link or file at its name, or a
// link of the user's own, is not read, even to a whole table of other
// modes, and the game plays at 640 x 480, saying why; the user's own file
// there is read.
TEST_F(GfxoptThreaded, TheTableIsReadThroughTheRuleOfWhoseAFileIs)
{
    enum { OTHERUSER = 12345 };
    std::filesystem::create_directories("data");
    std::filesystem::create_directories("held");
    snprintf(installpaths.paths[INSTALLKEY_DATA], sizeof installpaths.paths[0], "data\\");
    GFXMODETABLESTRUCT table = {};
    table.count = 2;
    table.selected = 1;
    table.records[0] = {640, 480, 8, " 640x 480"};
    table.records[1] = {1024, 768, 8, "1024x 768"};
    uint8_t bytes[GFXMODE_FILEBYTES];
    GFXOPT_WriteModeTable(&table, bytes);
    std::ofstream("held/grmodes.bin", std::ios::binary).write(reinterpret_cast<const char *>(bytes), sizeof bytes);
    struct CASE {
        const char *what;
        bool link;
        uid_t owner;
        const char *said; // "" nothing: the table is read
    } cases[] = {
        {"another user's link", true, OTHERUSER, "GFXOPT - 'data/grmodes.bin' BELONGS TO ANOTHER USER: 640x480 IS USED\n"},
        {"the user's own link", true, 0, "GFXOPT - 'data/grmodes.bin' IS A LINK, NOT A FILE: 640x480 IS USED\n"},
        {"another user's file", false, OTHERUSER, "GFXOPT - 'data/grmodes.bin' BELONGS TO ANOTHER USER: 640x480 IS USED\n"},
        {"the user's own file", false, 0, ""},
    };
    ASSERT_EQ(chmod("data", 0777), 0);
    int output = outputmode;
    outputmode = 2;
    acceleratorflag = 0;
    for (const CASE &c : cases) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove("data/grmodes.bin");
        if (c.link)
            std::filesystem::create_symlink("../held/grmodes.bin", "data/grmodes.bin");
        else
            std::filesystem::copy_file("held/grmodes.bin", "data/grmodes.bin");
        ASSERT_EQ(lchown("data/grmodes.bin", c.owner, c.owner), 0);
        testing::internal::CaptureStdout();
        GFXOPT_SetDisplayMode();
        EXPECT_EQ(testing::internal::GetCapturedStdout(), c.said);
        EXPECT_EQ(gfxmodes.count, c.said[0] != 0 ? 1 : 2);
        EXPECT_EQ(screenwidth, c.said[0] != 0 ? 640 : 1024);
    }
    outputmode = output;
    installpaths.paths[INSTALLKEY_DATA][0] = 0;
}

// A software game played at 1024 x 768 x 8 gives the front end its
// 640 x 480 x 16 screen back, its pointer kept inside it.
TEST_F(GfxoptThreaded, AfterASoftwareGameInAnyModeTheFrontEndsScreenIsBack)
{
    acceleratorflag = 0;
    setgraphicsmode(1024, 768, 8);
    ASSERT_EQ(screenwidth, 1024);
    GFXOPT_StopDriver();
    EXPECT_EQ(acceleratorflag, 0);
    EXPECT_EQ(graphicsstate, GRAPHICS_UP);
    EXPECT_EQ(screenwidth, 640);
    EXPECT_EQ(screenheight, 480);
    EXPECT_EQ(screendepth, 16);
}

TEST_F(GfxoptThreaded, TheManagerBackdropReachesTheCardInStripsWithItsBlackKeyedOut)
{
    gamesettings.acceleratoroption = 1;
    gamesettings.managermode = 1;
    ASSERT_EQ(GFXOPT_StartDriver(), 1);
    GFXOPT_SetDisplayMode();
    RENDER_ManagerBackdropSetup();
    // Without a manager layout a mode change keeps the palette it has.
    for (int i = 0; i < 256; i++)
        managerpalette[i] = i == 0 ? 0xFF000000u : 0xFF000000u | static_cast<uint32_t>(i * 40 % 256) << 16 |
                                                       static_cast<uint32_t>(255 - i * 30 % 256) << 8;
    uint32_t before[256];
    memcpy(before, managerpalette, sizeof before);
    EXPECT_EQ(GFXOPT_ChangeMode(0), 0);
    EXPECT_EQ(memcmp(before, managerpalette, sizeof before), 0);

    // A 700 x 150 panel picture: columns of colour 1..7 by hundreds, with a
    // black (keyed) window in the middle.
    std::vector<uint8_t> px(700 * 150);
    for (int y = 0; y < 150; y++)
        for (int x = 0; x < 700; x++)
            px[static_cast<size_t>(y) * 700 + x] =
                static_cast<uint8_t>(x >= 250 && x < 400 && y >= 40 && y < 110 ? 0 : x / 100 + 1);
    std::vector<uint8_t> picture = KIT_ShapeRecord(SHAPE_8, 700, 150, px);
    mosaicdriver.MOSAIC_window(2);
    mosaicdriver.MOSAIC_setstate(3, static_cast<intptr_t>(0xFF0000AAu));
    mosaicdriver.MOSAIC_clearwindow();
    glidestandinclear();
    RENDER_DrawManagerStrips(reinterpret_cast<const SHAPESTRUCT *>(picture.data()), 0, 300);
    mosaicdriver.MOSAIC_pageflip();
    // Six strips of 128 pixels (the last 60 wide), one texture loaded for
    // each in turn.
    std::vector<std::string> texts = glidestandintexts();
    int downloads = 0;
    for (const std::string &t : texts)
        downloads += t.rfind("grTexDownloadMipMap(", 0) == 0;
    EXPECT_EQ(downloads, 6);
    EXPECT_EQ(gfxoptcount(texts, "grDrawTriangle(v,v,v)"), 12);
    EXPECT_EQ(gfxoptcount(texts, "grChromakeyMode(1)"), 1);
    EXPECT_EQ(gfxoptcount(texts, "grChromakeyMode(0)"), 1);
    PLATDDSCANOUT shown;
    ASSERT_TRUE(platddscanout(&shown));
    std::vector<uint32_t> rgb(640 * 480);
    platddscanoutrgb(&shown, 0, 0, 640, 480, rgb.data());
    auto at = [&](int x, int y) { return rgb[static_cast<size_t>(y) * 640 + x]; };
    auto colour = [&](int index) {
        uint32_t c = managerpalette[index];
        uint32_t r = (c >> 19) & 31, g = (c >> 10) & 63, b = (c >> 3) & 31;
        return (r << 3 | r >> 2) << 16 | (g << 2 | g >> 4) << 8 | (b << 3 | b >> 2);
    };
    const int points[][3] = {{10, 310, 1},  {127, 350, 2}, {128, 350, 2}, {255, 320, 3}, {300, 370, 0},
                             {500, 440, 6}, {639, 449, 7}, {300, 250, 0}, {300, 460, 0}};
    for (const auto &p : points) {
        uint32_t want = p[2] == 0 ? at(5, 5) : colour(p[2]);
        EXPECT_EQ(at(p[0], p[1]), want) << p[0] << "," << p[1];
    }
    EXPECT_EQ(at(5, 5), 0x0000ADu); // the frame's clear colour
    RENDER_ManagerBackdropRelease();
    GFXOPT_StopDriver();
}

// The card's shot is the presented picture at the screen's size, whatever
// window is current: the front buffer after the flip, not the back buffer
// the next frame draws into.
TEST_F(GfxoptThreaded, TheCardsShotIsThePresentedScreen)
{
    gamesettings.acceleratoroption = 1;
    ASSERT_GE(GFXOPT_StartDriver(), 1);
    GFXOPT_SetDisplayMode();
    RENDER_BeginFrame(); // the frame's clear colour, 0xFF0000AA
    mosaicdriver.MOSAIC_pageflip();
    mosaicdriver.MOSAIC_window(2);
    mosaicdriver.MOSAIC_setstate(3, static_cast<intptr_t>(0xFF00AA00u));
    mosaicdriver.MOSAIC_clearwindow(); // the next frame begins in green
    WINDOWSTRUCT *small = createwindow(32, 32, 16, 0);
    ASSERT_NE(small, nullptr);
    setcurrentwindow(small);
    std::string dir = (std::filesystem::temp_directory_path() / "lbcardshotXXXXXX").string();
    ASSERT_NE(mkdtemp(dir.data()), nullptr);
    renderstate.shotletter = 'A';
    renderstate.shotcounter = 0;
    RENDER_WriteScreenshot(dir.c_str());
    FILE *f = fopen((dir + "/Ascr000.tga").c_str(), "rb");
    ASSERT_NE(f, nullptr);
    uint8_t head[18 + 4];
    ASSERT_EQ(fread(head, 1, sizeof head, f), sizeof head);
    fclose(f);
    EXPECT_EQ(head[12] | head[13] << 8, screenwidth);
    EXPECT_EQ(head[14] | head[15] << 8, screenheight);
    // The first pixel, 5-5-5: the presented blue, not the next frame's green.
    uint16_t first = static_cast<uint16_t>(head[18] | head[19] << 8);
    EXPECT_EQ(first & 0x1F, 0x15);
    EXPECT_EQ((first >> 5) & 0x1F, 0);
    std::filesystem::remove_all(dir);
    freewindow(small);
    GFXOPT_StopDriver();
}

// A park whose card art is in 8 bits, through the driver to the card: each
// texture download reads no more than the picture it comes from holds.
TEST_F(GfxoptThreaded, EightBitArtReachesTheCardWithinItsPictures)
{
    std::string root = (std::filesystem::temp_directory_path() / "lbartXXXXXX").string();
    ASSERT_NE(mkdtemp(root.data()), nullptr);
    ASSERT_TRUE(KIT_WriteInstall(root, root));
    ASSERT_TRUE(KIT_WriteParks(root));
    ASSERT_TRUE(KIT_WriteParkArt(root));
    // The software path's 8-bit pictures under the card's names.
    for (const char *folder : {"stad", "teams"})
        for (const auto &e : std::filesystem::directory_iterator(root + "/" + folder)) {
            std::string name = e.path().filename().string();
            if (name[0] == 'z' && name.find(".viv") == std::string::npos)
                std::filesystem::copy_file(e.path(), root + "/" + folder + "3d/x" + name.substr(1),
                                           std::filesystem::copy_options::overwrite_existing);
        }
    char here[4096];
    ASSERT_NE(getcwd(here, sizeof here), nullptr);
    ASSERT_EQ(chdir(root.c_str()), 0);
    ASSERT_TRUE(INSTALL_ReadFile());
    gamesettings.acceleratoroption = 1;
    gamesettings.sky = 2;
    ASSERT_GE(GFXOPT_StartDriver(), 1);
    GFXOPT_SetDisplayMode();
    // The card pictures' sizes, as the art makes them.
    glidestandin.sourcebytes = [](const void *data) -> long {
        for (const CARDSHAPESTRUCT &c : cardshapes)
            if (c.window != nullptr && c.window->picture + SHAPE_HEADERSIZE == data)
                return static_cast<long>(c.window->width) * c.window->height * (c.window->bpp == 8 ? 1 : 2);
        return -1;
    };
    glidestandin.longdownloads = 0;
    RENDER_SceneLogicSetup();
    PARK_LoadArt();
    int eightbit = 0;
    for (const CARDSHAPESTRUCT &c : cardshapes)
        eightbit += c.window != nullptr && c.texture != nullptr && c.window->bpp == 8;
    EXPECT_GT(eightbit, 20);
    EXPECT_EQ(glidestandin.longdownloads, 0);
    glidestandin.sourcebytes = nullptr;
    PARK_FreeModels();
    GFXOPT_StopDriver();
    EXPECT_EQ(chdir(here), 0);
    std::filesystem::remove_all(root);
}

// A game on the card opens as one in software does: the front end's last
// picture gives way to a black screen, presented before the first frame,
// and the scene's start figures are set as on the other path.
TEST_F(GfxoptThreaded, AGameOnTheCardOpensOnABlackScreen)
{
    std::string root = (std::filesystem::temp_directory_path() / "lbopenXXXXXX").string();
    ASSERT_NE(mkdtemp(root.data()), nullptr);
    ASSERT_TRUE(KIT_WriteInstall(root, root));
    ASSERT_TRUE(KIT_WriteParks(root));
    ASSERT_TRUE(KIT_WriteParkArt(root));
    ASSERT_TRUE(KIT_WriteOverlay(root));
    char here[4096];
    ASSERT_NE(getcwd(here, sizeof here), nullptr);
    ASSERT_EQ(chdir(root.c_str()), 0);
    ASSERT_TRUE(INSTALL_ReadFile());
    gamesettings.acceleratoroption = 1;
    gamesettings.sky = 2;
    ASSERT_GE(GFXOPT_StartDriver(), 1);
    GFXOPT_SetDisplayMode();
    // What the card showed last: a frame of its clear colour, blue.
    RENDER_BeginFrame();
    mosaicdriver.MOSAIC_pageflip();
    setenv("LB_SCREENSHOT", (root + "/shots").c_str(), 1); // drawn on the null platform
    renderstate.staticframes = 7;
    glidestandinclear();
    RENDER_WorldSetup();
    EXPECT_EQ(RENDER_Drawing(), 1);
    PLATDDSCANOUT shown;
    ASSERT_TRUE(platddscanout(&shown));
    std::vector<uint32_t> rgb(static_cast<size_t>(screenwidth) * screenheight);
    platddscanoutrgb(&shown, 0, 0, screenwidth, screenheight, rgb.data());
    size_t lit = 0;
    for (uint32_t c : rgb)
        lit += (c & 0xFFFFFF) != 0;
    EXPECT_EQ(lit, 0u);
    std::vector<std::string> texts = glidestandintexts();
    EXPECT_EQ(gfxoptcount(texts, "grBufferSwap(1)"), 1);
    EXPECT_EQ(renderstate.staticframes, 0);
    EXPECT_EQ(divtable[1], 0x40000001);
    RENDER_GameRelease();
    unsetenv("LB_SCREENSHOT");
    GFXOPT_StopDriver();
    EXPECT_EQ(chdir(here), 0);
    std::filesystem::remove_all(root);
}

} // namespace

namespace {

// A whole screen of panels is taller than a texture: its lower part goes
// up in a second band of strips and reaches the card too.
TEST_F(GfxoptThreaded, AManagerBackdropTallerThanATextureReachesTheCardWhole)
{
    gamesettings.acceleratoroption = 1;
    gamesettings.managermode = 1;
    ASSERT_EQ(GFXOPT_StartDriver(), 1);
    GFXOPT_SetDisplayMode();
    RENDER_ManagerBackdropSetup();
    for (int i = 0; i < 256; i++)
        managerpalette[i] = 0xFF000000u | static_cast<uint32_t>(i * 50 % 256) << 16 | static_cast<uint32_t>(i * 90 % 256);
    std::vector<uint8_t> px(200 * 400);
    for (int y = 0; y < 400; y++)
        for (int x = 0; x < 200; x++)
            px[static_cast<size_t>(y) * 200 + x] = static_cast<uint8_t>(y < 256 ? 1 : 2);
    std::vector<uint8_t> picture = KIT_ShapeRecord(SHAPE_8, 200, 400, px);
    mosaicdriver.MOSAIC_window(2);
    mosaicdriver.MOSAIC_clearwindow();
    glidestandinclear();
    RENDER_DrawManagerStrips(reinterpret_cast<const SHAPESTRUCT *>(picture.data()), 0, 0);
    mosaicdriver.MOSAIC_pageflip();
    int downloads = 0;
    for (const std::string &t : glidestandintexts())
        downloads += t.rfind("grTexDownloadMipMap(", 0) == 0;
    EXPECT_EQ(downloads, 4); // two bands of two strips
    PLATDDSCANOUT shown;
    ASSERT_TRUE(platddscanout(&shown));
    std::vector<uint32_t> rgb(640 * 480);
    platddscanoutrgb(&shown, 0, 0, 640, 480, rgb.data());
    auto colour = [&](int index) {
        uint32_t c = managerpalette[index];
        uint32_t r = (c >> 19) & 31, g = (c >> 10) & 63, b = (c >> 3) & 31;
        return (r << 3 | r >> 2) << 16 | (g << 2 | g >> 4) << 8 | (b << 3 | b >> 2);
    };
    EXPECT_EQ(rgb[100 * 640 + 150], colour(1));
    EXPECT_EQ(rgb[300 * 640 + 150], colour(2));
    EXPECT_EQ(rgb[399 * 640 + 10], colour(2));
    RENDER_ManagerBackdropRelease();
    GFXOPT_StopDriver();
}

} // namespace
