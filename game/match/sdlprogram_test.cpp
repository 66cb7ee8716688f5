// The program with a display: on a virtual X server of the test's own,
// lb99_w chooses the SDL platform by itself, opens its window in the
// middle of the screen showing the display's (so far black) screen, and
// ends when the desktop stops it (SIGTERM), with the status that says so.
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

#include "game/match/shelltest.h"
#include "platform/backend.h"
#include "platform/xvfbtest.h"
#include "tools/datakit/testkit.h"

namespace {

// The 640 x 480 window in the middle of the 1024 x 768 screen, black on the
// server's white root.
int windowshown(const XVFBSTRUCT &xvfb)
{
    XSCREENSTRUCT screen;
    if (!readxscreen(xvfb, &screen) || screen.width != 1024 || screen.height != 768)
        return 0;
    for (int y = 0; y < 768; y += 4)
        for (int x = 0; x < 1024; x += 4) {
            int inside = x >= 192 && x < 832 && y >= 144 && y < 624;
            if (screen.at(x, y) != (inside ? 0x000000u : 0xFFFFFFu))
                return 0;
        }
    return 1;
}

TEST(SdlProgram, OpensItsWindowAndEndsWhenClosed)
{
    if (!platsdlbuilt())
        GTEST_SKIP() << "the SDL backend is not built here (no SDL2 found)";
    XVFBSTRUCT xvfb;
    std::string why;
    if (!startxvfb(&xvfb, &why))
        GTEST_SKIP() << why;
    std::string folder = makefolder("lbsdlprogram");
    ASSERT_TRUE(KIT_WriteTestKit(folder, bindir()));
    pid_t pid = startprogram(folder);
    ASSERT_GT(pid, 0);
    int shown = 0;
    for (int i = 0; i < 3000 && !shown; i++) {
        shown = windowshown(xvfb);
        if (!shown)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    EXPECT_TRUE(shown);
    int status = stopprogram(pid, SIGTERM, 60);
    std::string output = programoutput(folder);
    ASSERT_TRUE(status != -1 && WIFEXITED(status)) << "the program did not end by itself\n" << output;
    EXPECT_EQ(WEXITSTATUS(status), 128 + SIGTERM) << output;
    EXPECT_NE(output.find("GAME_Main - STEP 1 start-up marker\n"), std::string::npos) << output;
    EXPECT_EQ(output.find("LB_PLATFORM"), std::string::npos) << output;
    stopxvfb(&xvfb);
    std::filesystem::remove_all(folder);
}

// A damaged menu track stops the program with a fatal inside the sound
// lock; closing the window then ends it within seconds, with a failure.
TEST(SdlProgram, AfterAFatalUnderTheSoundLockClosingTheWindowEndsIt)
{
    if (!platsdlbuilt())
        GTEST_SKIP() << "the SDL backend is not built here (no SDL2 found)";
    XVFBSTRUCT xvfb;
    std::string why;
    if (!startxvfb(&xvfb, &why))
        GTEST_SKIP() << why;
    std::string folder = makefolder("lbsdlfatal");
    ASSERT_TRUE(KIT_WriteTestKit(folder, bindir()));
    damagemenumusic(folder);
    pid_t pid = startprogram(folder);
    ASSERT_GT(pid, 0);
    auto output = [&] { return programoutput(folder); };
    bool failed = false;
    for (int i = 0; i < 6000 && !failed; i++) {
        failed = output().find("ERROR PARSING CHUNK") != std::string::npos;
        if (!failed)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    EXPECT_TRUE(failed) << output();
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    int status = stopprogram(pid, SIGTERM, 10);
    ASSERT_TRUE(status != -1 && WIFEXITED(status)) << "the program did not end within 10 seconds\n" << output();
    EXPECT_EQ(WEXITSTATUS(status), 1) << output();
    stopxvfb(&xvfb);
    std::filesystem::remove_all(folder);
}

// A screen of 256 colours, on which windows can be made but no renderer
// draws: the program says so as it starts, and that it goes on headless,
// whether the window was asked for or the display's default; it plays on
// headless (never reaching a fatal error for want of a window), and the
// desktop's stop ends it.
TEST(SdlProgram, AScreenNoRendererDrawsOnIsSaidAtStartUp)
{
    if (!platsdlbuilt())
        GTEST_SKIP() << "the SDL backend is not built here (no SDL2 found)";
    XVFBSTRUCT xvfb;
    std::string why;
    if (!startxvfb(&xvfb, &why, 8))
        GTEST_SKIP() << why;
    // Its menus wait for a script still far from its next event.
    std::string folder, script;
    kitandscript("lbsdl8bit", "wait 100000000\n", "waiting.input", &folder, &script);
    const struct {
        const char *platform; // a bare name removes the variable
        const char *said;
    } cases[] = {
        {"LB_PLATFORM=sdl", "LB_PLATFORM sdl: no window can be opened; using null (headless)\n"},
        {"LB_PLATFORM",
         "LB_PLATFORM sdl (the default on a display): no window can be opened; using null (headless)\n"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.platform);
        pid_t pid =
            startprogram(folder, {c.platform, "SDL_AUDIODRIVER=dummy", "LB_CLOCK=virtual", "LB_INPUT=" + script});
        ASSERT_GT(pid, 0);
        int status = -1;
        if (awaitoutput(pid, folder, "FE_RunScreens - SCREEN 2 ", &status))
            status = stopprogram(pid, SIGTERM, 60);
        std::string output = programoutput(folder);
        EXPECT_NE(output.find("SDL: no renderer draws on this display ("), std::string::npos) << output;
        EXPECT_NE(output.find(c.said), std::string::npos) << output;
        ASSERT_TRUE(status != -1 && WIFEXITED(status)) << "the program did not end\n" << output;
        EXPECT_EQ(WEXITSTATUS(status), 128 + SIGTERM) << output;
    }
    stopxvfb(&xvfb);
    std::filesystem::remove_all(folder);
}

} // namespace
