#include <gtest/gtest.h>

#include <cmath>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <cstdlib>
#include <vector>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "game/present/present.h"
#include "game/render/render.h"
#include "game/render/scene.h"
#include "game/match/game.h"
#include "game/sim/wall.h"
#include "lib/cmn/fataltest.h"
#include "lib/cmn/loadfile.h"
#include "lib/cmn/mem.h"
#include "lib/cmn/msg.h"
#include "lib/gfx/shape.h"
#include "lib/gfx/window.h"

namespace {

std::vector<uint8_t> picture(int size, uint8_t colour)
{
    std::vector<uint8_t> b(SHAPE_HEADERSIZE + size * size, colour);
    setshapeheader(reinterpret_cast<SHAPESTRUCT *>(b.data()), SHAPE_8, size, size);
    return b;
}

constexpr uint8_t FIELD = 1, TILE = 2, FLAT = 3, UNTOUCHED = 99;

class Ground : public testing::Test {
protected:
    std::vector<uint8_t> field = picture(1024, FIELD), tile = picture(128, TILE);
    WINDOWSTRUCT *window = nullptr;
    RENDERCAMERASTRUCT camera = {8192, 65536 - 900, 560, 400, -560, 5461, 4187};

    void SetUp() override
    {
        initmem();
        initrow();
        window = createwindow(640, 480, 8, 0);
        ASSERT_NE(window, nullptr);
        setcurrentwindow(window);
        clear();
        // A wall arc from the right-field pole through centre to the left.
        walls.count = 0;
        int px = 0, pz = 5300;
        for (int i = 1; i <= 16; i++) {
            double h = 3.14159265358979323846 / 2 * i / 16;
            double r = 5300 + 1100 * std::sin(2 * h);
            int x = static_cast<int>(-r * std::sin(h)), z = static_cast<int>(r * std::cos(h));
            walls.segments[walls.count++] = {static_cast<int16_t>(px), static_cast<int16_t>(pz), 160,
                                             static_cast<int16_t>(x), static_cast<int16_t>(z), 160};
            px = x;
            pz = z;
        }
        // Foul ground round behind home plate closes the loop.
        const int loop[7][2] = {{-5300, 0}, {-4700, -1000}, {-1500, -1500}, {800, -800}, {1500, 1500}, {1000, 4700}, {0, 5300}};
        for (int i = 0; i < 6; i++)
            walls.segments[walls.count++] = {static_cast<int16_t>(loop[i][0]), static_cast<int16_t>(loop[i][1]), 96,
                                             static_cast<int16_t>(loop[i + 1][0]), static_cast<int16_t>(loop[i + 1][1]), 96};
        RENDER_SetGroundTextures(reinterpret_cast<SHAPESTRUCT *>(field.data()),
                                 reinterpret_cast<SHAPESTRUCT *>(tile.data()));
        RENDER_SetGroundColour(FLAT);
        groundhalfrows = 0;
        groundfullrows = 0;
        renderstate.overlayshidden = 1; // the scenery alone
    }
    void TearDown() override
    {
        RENDER_SetGroundTextures(nullptr, nullptr);
        walls.count = 0;
        freewindow(window);
        freerow();
        exitmem();
    }
    void clear(void)
    {
        for (int y = 0; y < 480; y++)
            for (int x = 0; x < 640; x++)
                window->picture[window->rowtable[y] + x] = UNTOUCHED;
    }
    uint8_t at(int x, int y) { return window->picture[window->rowtable[y] + x]; }
    SCENEVIEWSTRUCT frameview(void)
    {
        SCENEVIEWSTRUCT v;
        VIEW_Setup(&v, static_cast<float>(camera.pitch * VIEW_ANGLE16), static_cast<float>(camera.yaw * VIEW_ANGLE16),
                   0, static_cast<float>(camera.eyex), static_cast<float>(camera.eyey),
                   static_cast<float>(camera.eyez), 640, 480, 0, 0, static_cast<float>(camera.fovx * VIEW_ANGLE16),
                   static_cast<float>(camera.fovy * VIEW_ANGLE16));
        return v;
    }
    SCENEVIEWSTRUCT groundview(void)
    {
        const double k = 0.707106781373095;
        SCENEVIEWSTRUCT g;
        VIEW_Setup(&g, static_cast<float>(camera.pitch * VIEW_ANGLE16),
                   static_cast<float>(camera.yaw * VIEW_ANGLE16 + 2.356194490192345), 0,
                   static_cast<float>(-(camera.eyex + camera.eyez) * k), static_cast<float>(camera.eyey),
                   static_cast<float>((camera.eyex - camera.eyez) * k), 640, 480, 0, 0,
                   static_cast<float>(camera.fovx * VIEW_ANGLE16), static_cast<float>(camera.fovy * VIEW_ANGLE16));
        return g;
    }
};

} // namespace

TEST_F(Ground, PixelsFindTheirTexels)
{
    SCENEVIEWSTRUCT view = frameview(), g = groundview();
    const float bases[2][3] = {{0, 0, 0}, {-1440, 0, 1440}};
    const float texels[2][2] = {{512, 896}, {512, 259.6f}};
    int32_t xy[4];
    float d[2];
    VIEW_ProjectVertices(2, &bases[0][0], &view, xy, d);
    for (int i = 0; i < 2; i++) {
        float out[3];
        RENDER_GroundPoint(xy[2 * i], xy[2 * i + 1], &g, out);
        // Within the pixel's footprint: at second base's distance a pixel covers
        // about 2 texels across and 11 along the line of sight.
        EXPECT_NEAR(out[0] + 512, texels[i][0], i == 0 ? 1.5 : 4) << i;
        EXPECT_NEAR(out[2] + 896, texels[i][1], i == 0 ? 1.5 : 12) << i;
        EXPECT_EQ(out[1], 0.0f);
    }
}

TEST_F(Ground, RowsTakeTheSpanTheirEndsAllow)
{
    SCENEVIEWSTRUCT view = frameview();
    RENDER_DrawGround(&view, &camera);
    EXPECT_GT(groundcounts.field, 0);
    EXPECT_GT(groundcounts.mixed, 0);
    EXPECT_GT(groundcounts.tile, 0);
    // The bottom rows look down at the infield: the field picture only. The
    // rows just below the pushed-out wall line are tile or flat; above the
    // horizon nothing is written.
    for (int x = 0; x < 640; x++)
        ASSERT_EQ(at(x, 479), FIELD);
    EXPECT_EQ(at(320, 0), UNTOUCHED);
    int textured = 0;
    for (int y = 0; y < 480; y++)
        textured += at(0, y) == FIELD || at(0, y) == TILE;
    EXPECT_EQ(textured, groundcounts.field + groundcounts.tile + groundcounts.mixed);
}

TEST_F(Ground, LowQualityComputesRowPairsAndTheLastOddRowAlone)
{
    SCENEVIEWSTRUCT view = frameview();
    RENDER_DrawGround(&view, &camera);
    int full = groundcounts.field + groundcounts.tile + groundcounts.mixed;
    std::vector<uint8_t> fullpicture(window->picture + window->rowtable[0], window->picture + window->rowtable[479] + 640);
    clear();
    groundhalfrows = 1;
    RENDER_DrawGround(&view, &camera);
    int half = groundcounts.field + groundcounts.tile + groundcounts.mixed;
    EXPECT_EQ(half, (full + 1) / 2);
    for (int y = 0; y < 480; y++)
        EXPECT_EQ(at(7, y) == UNTOUCHED, fullpicture[window->rowtable[y] - window->rowtable[0] + 7] == UNTOUCHED) << y;
    // The cached picture is always drawn at full quality.
    clear();
    groundfullrows = 1;
    RENDER_DrawGround(&view, &camera);
    EXPECT_EQ(groundcounts.field + groundcounts.tile + groundcounts.mixed, full);
}

TEST_F(Ground, NoWallInFrontDrawsNothing)
{
    camera.yaw = (8192 + 32768) & 0xFFFF; // looking away from the outfield
    camera.pitch = 8000;                  // and up
    camera.eyex = -700;
    camera.eyez = 700;
    SCENEVIEWSTRUCT view = frameview();
    RENDER_DrawGround(&view, &camera);
    for (int y = 0; y < 480; y += 7)
        for (int x = 0; x < 640; x += 13)
            ASSERT_EQ(at(x, y), UNTOUCHED) << x << "," << y;
}

TEST_F(Ground, WallCrossingTheEyePlaneOpensToAnEdge)
{
    // Eye out past the wall in left-centre, looking along the wall: some
    // segments straddle the eye plane.
    camera = {0, 65536 - 2000, -4000, 400, 4600, 5461, 4187};
    SCENEVIEWSTRUCT view = frameview();
    RENDER_DrawGround(&view, &camera);
    EXPECT_NE(at(320, 479), UNTOUCHED);
}

// The opening view looks straight down from above home plate, where the
// horizon lies billions of rows away: the ground fills the screen, from views
// a step short of the vertical, at it and a step past it.
TEST_F(Ground, AViewTurnedToTheVerticalFillsTheScreen)
{
    for (int32_t pitch : {65536 - 16383, 65536 - 16384, 65536 - 16385}) {
        clear();
        camera = {8192, pitch, 0, 2400, 0, 5461, 4187};
        SCENEVIEWSTRUCT view = frameview();
        RENDER_DrawGround(&view, &camera);
        int untouched = 0;
        for (int y = 0; y < 480; y += 3)
            for (int x = 0; x < 640; x += 5)
                untouched += at(x, y) == UNTOUCHED;
        EXPECT_EQ(untouched, 0) << pitch;
        EXPECT_EQ(at(320, 240), FIELD) << pitch;
    }
}

// A park whose field pictures were refused: every pixel the ground would
// have textured takes the flat ground colour (nothing of an earlier frame
// is left there), and the rest is left as it was.
TEST_F(Ground, WithoutItsPicturesTheGroundIsFlatWhereItWouldBeTextured)
{
    const RENDERCAMERASTRUCT views[] = {
        {8192, 65536 - 900, 560, 400, -560, 5461, 4187},   // behind the plate
        {0, 65536 - 2000, -4000, 400, 4600, 5461, 4187},   // along the wall, past it
        {8192, 65536 - 16384, 0, 2400, 0, 5461, 4187},     // straight down
    };
    for (const RENDERCAMERASTRUCT &v : views) {
        SCOPED_TRACE(v.pitch);
        camera = v;
        SCENEVIEWSTRUCT view = frameview();
        clear();
        RENDER_SetGroundTextures(reinterpret_cast<SHAPESTRUCT *>(field.data()),
                                 reinterpret_cast<SHAPESTRUCT *>(tile.data()));
        RENDER_SetGroundColour(FLAT);
        RENDER_DrawGround(&view, &camera);
        std::vector<uint8_t> textured;
        for (int y = 0; y < 480; y++)
            for (int x = 0; x < 640; x++)
                textured.push_back(at(x, y));
        clear();
        RENDER_SetGroundTextures(nullptr, nullptr);
        RENDER_SetGroundColour(FLAT);
        RENDER_DrawGround(&view, &camera);
        int ground = 0;
        for (int y = 0; y < 480; y++)
            for (int x = 0; x < 640; x++) {
                bool drawn = textured[640 * y + x] != UNTOUCHED;
                ground += drawn;
                ASSERT_EQ(at(x, y), drawn ? FLAT : UNTOUCHED) << x << "," << y;
            }
        EXPECT_GT(ground, 640 * 100);
    }
}

// The frame driver over the same ground: a still camera draws the scenery
// on frames 0 and 1 (the second fills the cache) and skips it from frame 2.
TEST_F(Ground, StillCameraSkipsSceneryFromTheThirdFrame)
{
    renderstate.drawwindow = window;
    renderstate.cachewindow = createwindow(640, 480, 8, 0);
    ASSERT_NE(renderstate.cachewindow, nullptr);
    renderstate.staticframes = 0;
    renderstate.previous = {};
    cameraview = {camera.yaw, camera.pitch, camera.eyex, camera.eyey, camera.eyez, camera.fovx, camera.fovy,
                  0, 0, 0, 0, 0};
    int drawnrows[3];
    for (int frame = 0; frame < 3; frame++) {
        clear();
        RENDER_Frame();
        drawnrows[frame] = groundcounts.field + groundcounts.tile + groundcounts.mixed;
        if (frame < 2)
            groundcounts = {};
    }
    EXPECT_GT(drawnrows[0], 0);
    EXPECT_EQ(drawnrows[1], drawnrows[0]);
    EXPECT_EQ(renderstate.staticframes, 2);
    EXPECT_EQ(at(320, 479), UNTOUCHED); // frame 2 drew no ground
    // The cache holds the scenery of frame 1.
    EXPECT_EQ(renderstate.cachewindow->picture[renderstate.cachewindow->rowtable[479] + 320], FIELD);
    freewindow(renderstate.cachewindow);
    renderstate.cachewindow = nullptr;
    renderstate.drawwindow = nullptr;
}

TEST(Screenshot, NamesSkipShotsAlreadyTaken)
{
    std::string dir = (std::filesystem::temp_directory_path() / "lbshotsXXXXXX").string();
    ASSERT_NE(mkdtemp(dir.data()), nullptr);
    renderstate.shotletter = 'A';
    renderstate.shotcounter = 0;
    FILE *f = fopen((dir + "/Ascr000.tga").c_str(), "wb");
    ASSERT_NE(f, nullptr);
    fclose(f);
    char name[512];
    RENDER_ScreenshotName(name, sizeof name, dir.c_str());
    EXPECT_EQ(std::string(name), dir + "/Ascr001.tga");
    RENDER_ScreenshotName(name, sizeof name, dir.c_str());
    EXPECT_EQ(std::string(name), dir + "/Ascr002.tga");
    renderstate.shotletter = 'B';
    RENDER_ScreenshotName(name, sizeof name, dir.c_str());
    EXPECT_EQ(std::string(name), dir + "/Bscr003.tga"); // the counter is never reset
    std::filesystem::remove_all(dir);
}

// Two programs given one folder start from the same number: the second
// takes the next free name, and each frame keeps its own file.
TEST(Screenshot, TwoWritersInOneFolderNeverTakeOneName)
{
    std::string dir = (std::filesystem::temp_directory_path() / "lbshotsXXXXXX").string();
    ASSERT_NE(mkdtemp(dir.data()), nullptr);
    renderstate.shotletter = 'A';
    char first[512], second[512];
    renderstate.shotcounter = 2;
    ASSERT_EQ(RENDER_ScreenshotName(first, sizeof first, dir.c_str()), 1);
    renderstate.shotcounter = 2; // the other program, as far on
    ASSERT_EQ(RENDER_ScreenshotName(second, sizeof second, dir.c_str()), 1);
    EXPECT_EQ(std::string(first), dir + "/Ascr002.tga");
    EXPECT_EQ(std::string(second), dir + "/Ascr003.tga");
    EXPECT_EQ(renderstate.shotcounter, 4);
    // Each frame is put in place over its own name.
    EXPECT_EQ(savefileadrnocheck(second, "second", 6), 6);
    EXPECT_EQ(savefileadrnocheck(first, "first", 5), 5);
    EXPECT_EQ(std::filesystem::file_size(first), 5u);
    EXPECT_EQ(std::filesystem::file_size(second), 6u);
    std::filesystem::remove_all(dir);
}

// Two processes writing frames into one folder at once: every frame is
// written, each under a name of its own.
TEST_F(Ground, TwoProgramsWriteFramesIntoOneFolder)
{
    std::string dir = (std::filesystem::temp_directory_path() / "lbshotsXXXXXX").string();
    ASSERT_NE(mkdtemp(dir.data()), nullptr);
    enum { FRAMES = 40 };
    pid_t writers[2];
    for (pid_t &writer : writers) {
        writer = fork();
        ASSERT_GE(writer, 0);
        if (writer == 0) {
            FatalHookScope hook;
            renderstate.shotletter = 'A';
            renderstate.shotcounter = 0;
            int status = 0;
            try {
                for (int i = 0; i < FRAMES; i++)
                    RENDER_WriteScreenshot(dir.c_str());
            } catch (const FatalError &e) {
                fputs(e.what(), stderr);
                status = 1;
            }
            _exit(status);
        }
    }
    for (pid_t writer : writers) {
        int status = -1;
        ASSERT_EQ(waitpid(writer, &status, 0), writer);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    }
    int frames = 0;
    for (const auto &e : std::filesystem::directory_iterator(dir)) {
        EXPECT_EQ(e.path().extension(), ".tga") << e.path();
        EXPECT_GT(e.file_size(), 0u) << e.path();
        frames++;
    }
    EXPECT_EQ(frames, 2 * FRAMES);
    std::filesystem::remove_all(dir);
}

// Frames go whole into any folder the system takes; a folder that cannot
// take them is named through the fatal routine, with the system's reason
// (a disk that fills up under the frame: here a limit on file sizes).
TEST_F(Ground, ScreenshotFolderTakesWholeNamesOrIsNamed)
{
    FatalHookScope hook;
    std::string root = (std::filesystem::temp_directory_path() / "lbshotsXXXXXX").string();
    ASSERT_NE(mkdtemp(root.data()), nullptr);
    std::string deep = root;
    while (deep.size() < 600)
        deep += "/" + std::string(100, 'd');
    std::filesystem::create_directories(deep);
    std::ofstream(root + "/file") << "x";
    std::string endless = root;
    while (endless.size() < 5000)
        endless += "/" + std::string(200, 'e');
    const struct {
        std::string dir;
        const char *fault; // null: the frame is written
        rlim_t filelimit;  // bytes, 0 none
    } cases[] = {
        {deep, nullptr, 0},
        {root + "/made", nullptr, 0},
        {root + "/file", "IT IS NOT A FOLDER", 0},
        {root + "/missing/shots", "NO SUCH FILE OR DIRECTORY", 0},
        {endless, "FILE NAME TOO LONG", 0},
        {root + "/full", "Ascr000.tga: FILE TOO LARGE", 1000},
    };
    signal(SIGXFSZ, SIG_IGN); // a write past the limit fails instead of ending the test
    int checks = checkswitch;
    checkswitch = 0; // as the game runs: a failed save returns, and the frame's writer says why
    struct rlimit unlimited;
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &unlimited), 0);
    for (const auto &c : cases) {
        renderstate.shotletter = 'A';
        renderstate.shotcounter = 0;
        struct rlimit limit = {c.filelimit, unlimited.rlim_max};
        ASSERT_EQ(setrlimit(RLIMIT_FSIZE, c.filelimit != 0 ? &limit : &unlimited), 0);
        std::string said;
        try {
            RENDER_WriteScreenshot(c.dir.c_str());
        } catch (const FatalError &e) {
            said = e.what();
        }
        setrlimit(RLIMIT_FSIZE, &unlimited);
        if (c.fault == nullptr) {
            EXPECT_EQ(said, "");
            EXPECT_TRUE(std::filesystem::is_regular_file(c.dir + "/Ascr000.tga")) << c.dir;
        } else if (c.dir.size() < 900) {
            EXPECT_EQ(said, "RENDER_WriteScreenshot - CANNOT WRITE FRAMES INTO THE FOLDER '" + c.dir + "': " +
                                c.fault + "\n");
        } else {
            EXPECT_EQ(said.rfind("RENDER_WriteScreenshot - CANNOT WRITE FRAMES INTO THE FOLDER '" + root, 0), 0u)
                << said;
        }
    }
    checkswitch = checks;
    std::filesystem::remove_all(root);
}

// The frames' folder is made and opened as every folder of the player's
// is: through a link another user put in a folder he may write (on the
// way to it, or at its own name) nothing is made and no frame written, and
// the refusal names the link; a folder made is writable by the user alone.
TEST_F(Ground, ScreenshotFolderIsReachedThroughNoLinkTheRuleRefuses)
{
    enum { OTHERUSER = 12345 };
    FatalHookScope hook;
    std::string root = (std::filesystem::temp_directory_path() / "lbshotsXXXXXX").string();
    ASSERT_NE(mkdtemp(root.data()), nullptr);
    std::filesystem::create_directories(root + "/shared");
    std::filesystem::create_directories(root + "/elsewhere");
    ASSERT_EQ(chmod((root + "/shared").c_str(), 0777), 0);
    std::filesystem::create_symlink(root + "/elsewhere", root + "/shared/his");
    ASSERT_EQ(lchown((root + "/shared/his").c_str(), OTHERUSER, OTHERUSER), 0);
    std::filesystem::create_symlink(root + "/elsewhere", root + "/shared/mine");
    auto refused = [&](const char *link) {
        return "CANNOT BE REACHED: '" + root + "/shared/" + link +
               "' IS A LINK IN A FOLDER ANOTHER USER MAY WRITE, WHICH IS NOT FOLLOWED";
    };
    const struct {
        std::string dir;
        std::string fault; // "" the frame is written
    } cases[] = {
        {root + "/shared/his/shots", refused("his")},
        {root + "/shared/his", refused("his")},
        {root + "/shared/mine/shots", refused("mine")},
        {root + "/shared/mine", refused("mine")},
        {root + "/shared/shots", ""},
    };
    int checks = checkswitch;
    checkswitch = 0;
    mode_t mask = umask(0);
    for (const auto &c : cases) {
        SCOPED_TRACE(c.dir);
        renderstate.shotletter = 'A';
        renderstate.shotcounter = 0;
        std::string said;
        try {
            RENDER_WriteScreenshot(c.dir.c_str());
        } catch (const FatalError &e) {
            said = e.what();
        }
        if (c.fault.empty()) {
            EXPECT_EQ(said, "");
            EXPECT_TRUE(std::filesystem::is_regular_file(c.dir + "/Ascr000.tga"));
            struct stat st;
            ASSERT_EQ(stat(c.dir.c_str(), &st), 0);
            EXPECT_EQ(st.st_mode & 07777, 0755u);
        } else {
            EXPECT_EQ(said, "RENDER_WriteScreenshot - CANNOT WRITE FRAMES INTO THE FOLDER '" + c.dir + "': " + c.fault +
                                "\n");
        }
        // Nothing was made or written where the links lead.
        EXPECT_TRUE(std::filesystem::is_empty(root + "/elsewhere"));
    }
    umask(mask);
    checkswitch = checks;
    std::filesystem::remove_all(root);
}

TEST_F(Ground, ScreenshotFolderKeepsEvery600thTicksFrame)
{
    std::string dir = (std::filesystem::temp_directory_path() / "lbshotsXXXXXX").string();
    ASSERT_NE(mkdtemp(dir.data()), nullptr);
    setenv("LB_SCREENSHOT", dir.c_str(), 1);
    renderstate.drawwindow = window;
    renderstate.shotletter = 'A';
    renderstate.shotcounter = 0;
    renderstate.lastshotticks = 0;
    cameraview = {camera.yaw, camera.pitch, camera.eyex, camera.eyey, camera.eyez, camera.fovx, camera.fovy,
                  0, 0, 0, 0, 0};
    int files[5];
    const uint32_t ticks[5] = {599, 600, 700, 1250, 1260};
    for (int i = 0; i < 5; i++) {
        gameticks.ticksrun = ticks[i];
        RENDER_Frame();
        files[i] = 0;
        for (const auto &e : std::filesystem::directory_iterator(dir))
            files[i] += e.path().extension() == ".tga";
    }
    EXPECT_EQ(files[0], 0);
    EXPECT_EQ(files[1], 1);
    EXPECT_EQ(files[2], 1);
    EXPECT_EQ(files[3], 2);
    EXPECT_EQ(files[4], 2);
    EXPECT_TRUE(std::filesystem::exists(dir + "/Ascr001.tga"));
    unsetenv("LB_SCREENSHOT");
    gameticks.ticksrun = 0;
    renderstate.drawwindow = nullptr;
    std::filesystem::remove_all(dir);
}
