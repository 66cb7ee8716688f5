// The frame driver with figures on a display: what a shot writes against
// what the screen shows, and where the players stand.
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "game/league/settings.h"
#include "game/present/camera.h"
#include "game/render/figure.h"
#include "game/render/motiontest.h"
#include "game/render/park.h"
#include "game/render/render.h"
#include "game/render/scene.h"
#include "game/match/game.h"
#include "game/records/gamestate.h"
#include "lib/gfx/fill.h"
#include "lib/gfx/window.h"
#include "lib/sys/display.h"
#include "lib/sys/displaytest.h"
#include "lib/sys/timer.h"
#include "platform/display.h"

namespace {

// An 8-bit 640 x 480 display, the kit's motion bank, the software path's
// draw and cache windows with their update zones, and nothing drawn but
// the figures (the scenery passes need a park).
struct FrameDisplay : DisplayFixture {
    std::string dir;
    WINDOWSTRUCT *paint = nullptr;
    RENDERSTATESTRUCT before = renderstate;

    void SetUp() override
    {
        DisplayFixture::SetUp();
        offer({{640, 480, 8, 8, 60, 1, 0}});
        setgraphicsmode(640, 480, 8);
        ASSERT_EQ(graphicsstate, GRAPHICS_UP);
        memset(&gamestate, 0, sizeof gamestate);
        motionsetup(kitsequences());
        RENDER_AllocModelRends();
        gamesettings = GAMESETTINGSSTRUCT{};
        gamesettings.renderoptions[RENDEROPT_SHADOW] = 3;
        acceleratorflag = 0;
        renderstate.drawwindow = createwindow(640, 480, 8, 0);
        renderstate.cachewindow = createwindow(640, 480, 8, 0);
        ASSERT_NE(renderstate.drawwindow, nullptr);
        ASSERT_NE(renderstate.cachewindow, nullptr);
        ZONE_Alloc(64);
        // Every material one plain colour, so that figures show.
        paint = createwindow(8, 8, 8, 0);
        ASSERT_NE(paint, nullptr);
        setcurrentwindow(paint);
        resetclip();
        clearwindow(5);
        for (MATERIALSTRUCT &m : materials)
            m = {0, 8, 8, reinterpret_cast<const SHAPESTRUCT *>(paint->picture), nullptr, 0xFFFFFFFFu};
        renderstate.passes = {1, 0, 0, 0, 0, 0, 1, 0};
        renderstate.overlayshidden = 1; // no overlay layout here
        renderstate.staticframes = 0;
        renderstate.previous = {};
        renderstate.fullrefresh = 1;
        renderstate.camerastarted = 0;
        renderstate.lastshotticks = 0;
        renderstate.shotletter = 'A';
        renderstate.shotcounter = 0;
        const int32_t lod[3] = {20, 40, 110};
        memcpy(renderstate.lodthresholds, lod, sizeof lod);
        gameticks.ticksrun = 0;
        gameticks.frameticks = 1;
        dir = (std::filesystem::temp_directory_path() / "lbframeXXXXXX").string();
        ASSERT_NE(mkdtemp(dir.data()), nullptr);
    }

    void TearDown() override
    {
        unsetenv("LB_SCREENSHOT");
        ZONE_Free();
        memset(materials, 0, sizeof materials);
        freewindow(paint);
        freewindow(renderstate.cachewindow);
        freewindow(renderstate.drawwindow);
        renderstate = before;
        RENDER_FreeModelRends();
        std::filesystem::remove_all(dir);
        gameticks.ticksrun = 0;
        DisplayFixture::TearDown();
    }

    static void camera(int x, int y, int z, int heading, int pitch)
    {
        cameraview = {heading, pitch, x, y, z, 5461, 4187, 0, 0, 0, 0, 0};
    }

    static void place(int k, int x, int z)
    {
        ACTORSTRUCT &a = gamestate.actors[k];
        a.position[0] = x;
        a.position[1] = 0;
        a.position[2] = z;
        a.lineupword |= 0x40;
        MOTION_Start(&a, 11, 0, 0);
        MOTION_UpdateAll();
    }

    // The pixels of an 8-bit TGA written top row first.
    static std::vector<uint8_t> readtga(const std::string &name, int *width, int *height)
    {
        std::vector<uint8_t> bytes;
        FILE *f = fopen(name.c_str(), "rb");
        if (f == nullptr)
            return bytes;
        int c;
        while ((c = fgetc(f)) != EOF)
            bytes.push_back(static_cast<uint8_t>(c));
        fclose(f);
        if (bytes.size() < 18)
            return {};
        *width = bytes[12] | bytes[13] << 8;
        *height = bytes[14] | bytes[15] << 8;
        size_t at = 18 + bytes[0] + (bytes[1] != 0 ? (bytes[5] | bytes[6] << 8) * bytes[7] / 8 : 0);
        if (bytes.size() < at + static_cast<size_t>(*width) * *height)
            return {};
        return std::vector<uint8_t>(bytes.begin() + at, bytes.begin() + at + static_cast<size_t>(*width) * *height);
    }
};

// A still camera: the third frame comes from the cache, with the figures
// drawn over it and only their rectangles sent to the screen. The shot of
// that frame is the picture on the screen, figures included, in a frame
// written from the shot folder and in one taken with the P key alike.
TEST_F(FrameDisplay, AShotFromTheCacheIsThePictureOnTheScreen)
{
    camera(560, 400, -560, 8192, 65536 - 900);
    place(1, -60, 60);
    place(4, -685, 685);
    place(12, 0, 900);
    setenv("LB_SCREENSHOT", dir.c_str(), 1);
    for (int frame = 0; frame < 3; frame++) {
        // The figures come in once the cache holds the empty field.
        renderstate.passes.players = frame == 2;
        gameticks.ticksrun = frame == 2 ? 600 : 0;
        RENDER_Frame();
    }
    ASSERT_EQ(renderstate.staticframes, 2);
    int w = 0, h = 0;
    std::vector<uint8_t> shot = readtga(dir + "/Ascr000.tga", &w, &h);
    ASSERT_EQ(w, 640);
    ASSERT_EQ(h, 480);
    ASSERT_EQ(shot.size(), 640u * 480u);
    PLATDDSCANOUT screen;
    ASSERT_EQ(platddscanout(&screen), 1);
    ASSERT_EQ(screen.bitcount, 8);
    int figures = 0, differ = 0;
    for (size_t i = 0; i < shot.size(); i++) {
        figures += screen.pixels[i] != 0;
        differ += screen.pixels[i] != shot[i];
    }
    EXPECT_GT(figures, 200); // the figures are on the screen
    EXPECT_EQ(differ, 0);
}

// A display that shows its pictures at its refresh: each frame, sent whole
// (a moving camera) or by its rectangles (a still one, from the cache),
// waits for the refresh once, with the whole frame on the screen by then.
TEST_F(FrameDisplay, EachFrameWaitsOnceForTheRefreshThatShowsIt)
{
    static int waits;
    static std::vector<uint8_t> atwait;
    static const PLATDISPLAYBACKEND refreshing = {"refreshing", nullptr, [] {
                                                      waits++;
                                                      PLATDDSCANOUT screen;
                                                      platddscanout(&screen);
                                                      atwait = screen.pixels;
                                                  }};
    const PLATDISPLAYBACKEND *kept = platdisplaybackend;
    platdisplaybackend = &refreshing;
    place(1, -60, 60);
    const int headings[] = {8192, 8400, 8600, 8600, 8600, 8600};
    for (int frame = 0; frame < 6; frame++) {
        SCOPED_TRACE("frame " + std::to_string(frame));
        camera(560, 400, -560, headings[frame], 65536 - 900);
        place(4, -685 + 40 * frame, 685);
        waits = 0;
        atwait.clear();
        RENDER_Frame();
        EXPECT_EQ(waits, 1);
        PLATDDSCANOUT screen;
        ASSERT_EQ(platddscanout(&screen), 1);
        EXPECT_TRUE(atwait == screen.pixels) << "the frame was not all on the screen at the wait";
    }
    EXPECT_GE(renderstate.staticframes, 2); // the last frames came from the cache
    platdisplaybackend = kept;
}

// Every 8-bit mode the device offers (those the resolution list can hold,
// the two mode-X ones among them) shows each frame: a box that moves over
// a still background, sent by its update zones, is on the screen where the
// frame drew it and gone from where it was.
TEST_F(FrameDisplay, EveryOffered8BitModeShowsEachFrame)
{
    // The windows live in the display's row space, which goes with it.
    for (WINDOWSTRUCT **w : {&paint, &renderstate.cachewindow, &renderstate.drawwindow}) {
        freewindow(*w);
        *w = nullptr;
    }
    restoregraphics();
    platnulldisplayreset();
    std::vector<PLATNULLMODESTRUCT> modes;
    for (int i = 0; i < platnulldisplay.modecount; i++)
        if (platnulldisplay.modes[i].bitcount == 8)
            modes.push_back(platnulldisplay.modes[i]);
    ASSERT_GE(modes.size(), 3u);
    for (const PLATNULLMODESTRUCT &m : modes) {
        SCOPED_TRACE(std::to_string(m.width) + "x" + std::to_string(m.height) + (m.modex ? " mode X" : ""));
        setgraphicsmode(m.width, m.height, 8);
        ASSERT_EQ(graphicsstate, GRAPHICS_UP);
        ASSERT_EQ(screenwidth, m.width);
        ASSERT_EQ(isdisplaymodex(), m.modex);
        renderstate.cachewindow = createwindow(m.width, m.height, 8, 0);
        renderstate.drawwindow = createwindow(m.width, m.height, 8, 0);
        for (WINDOWSTRUCT *w : {renderstate.cachewindow, renderstate.drawwindow}) {
            setcurrentwindow(w);
            resetclip();
            clearwindow(3);
        }
        ZONE_Reset();
        renderstate.staticframes = 1;
        renderstate.fullrefresh = 1;
        for (int frame = 0; frame < 4; frame++) {
            SCOPED_TRACE(frame);
            ZONE_RestoreBackground();
            setcurrentwindow(renderstate.drawwindow);
            resetclip();
            int x = 20 + 40 * frame, y = 10 + 20 * frame;
            fillrect(x, y, 30, 16, static_cast<uint32_t>(10 + frame));
            ZONE_AddRect(x, y, 30, 16);
            RENDER_PresentFrame();
            PLATDDSCANOUT screen;
            ASSERT_EQ(platddscanout(&screen), 1);
            ASSERT_EQ(screen.width, m.width);
            setcurrentwindow(renderstate.drawwindow);
            int wrong = 0;
            for (int py = 0; py < m.height; py++)
                for (int px = 0; px < m.width; px++)
                    wrong += screen.pixels[static_cast<size_t>(py) * m.width + px] != readpixel(px, py);
            EXPECT_EQ(wrong, 0);
            releasewindow();
        }
        for (WINDOWSTRUCT **w : {&renderstate.cachewindow, &renderstate.drawwindow}) {
            freewindow(*w);
            *w = nullptr;
        }
        restoregraphics();
    }
}

// From the side, the pitcher's feet stand on the mound's top, not sunk
// into it; after the frame his height in the game is what it was.
TEST_F(FrameDisplay, ThePitcherStandsOnTheMound)
{
    place(4, -685, 685);
    // Level with the mound's top, 400 units off along the first-base side.
    const int eye[3] = {-685 + 283, 17, 685 + 283};
    camera(eye[0], eye[1], eye[2], 8192 + 16384, 0);
    RENDER_Frame();
    EXPECT_EQ(gamestate.actors[4].position[1], 0);
    // The lowest row the figure covers.
    PLATDDSCANOUT screen;
    ASSERT_EQ(platddscanout(&screen), 1);
    int feet = -1;
    for (int y = 0; y < 480; y++)
        for (int x = 0; x < 640; x++)
            if (screen.pixels[static_cast<size_t>(y) * 640 + x] != 0)
                feet = y;
    ASSERT_GE(feet, 0);
    // The rows of the mound's top and of the flat ground under the figure.
    SCENEVIEWSTRUCT view;
    RENDERCAMERASTRUCT c = RENDER_CameraWords();
    VIEW_Setup(&view, static_cast<float>(c.pitch * VIEW_ANGLE16), static_cast<float>(c.yaw * VIEW_ANGLE16), 0,
               static_cast<float>(c.eyex), static_cast<float>(c.eyey), static_cast<float>(c.eyez), 640, 480, 0, 0,
               static_cast<float>(c.fovx * VIEW_ANGLE16), static_cast<float>(c.fovy * VIEW_ANGLE16));
    const float points[6] = {-685, 17, 685, -685, 0, 685};
    int32_t screenxy[4];
    float depths[2];
    VIEW_ProjectVertices(2, points, &view, screenxy, depths);
    int top = screenxy[1], ground = screenxy[3];
    ASSERT_GT(ground - top, 8) << "the camera sees the mound's height";
    EXPECT_LE(std::abs(feet - top), 3) << "feet " << feet << " top " << top << " ground " << ground;
}

} // namespace
