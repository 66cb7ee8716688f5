// The program with a display: on a virtual X server of the test's own,
// lb99_w chooses the SDL platform by itself, opens its window in the
// middle of the screen showing the display's (so far black) screen, and
// ends with status 0 when the desktop asks it to close.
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

// lb99_w started in folder as a player starts it on the test's X server
// (a display is there: the default platform is the window, on the real
// clock), its output into the folder's "output.txt".
pid_t startprogram(const std::string &folder)
{
    std::string program = bindir() + "/lb99_w", log = folder + "/output.txt";
    pid_t pid = fork();
    if (pid == 0) {
        if (chdir(folder.c_str()) != 0)
            _exit(126);
        int out = open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        dup2(out, 1);
        dup2(out, 2);
        setenv("XDG_RUNTIME_DIR", folder.c_str(), 1);
        unsetenv("LB_PLATFORM");
        unsetenv("LB_CLOCK");
        execl(program.c_str(), program.c_str(), (char *)nullptr);
        _exit(127);
    }
    return pid;
}

// What the program has printed so far.
std::string programoutput(const std::string &folder)
{
    std::stringstream text;
    text << std::ifstream(folder + "/output.txt").rdbuf();
    return text.str();
}

// Closes the program as the desktop closes one (SIGTERM): its wait status
// once it has ended, or -1 when it had not ended within seconds (it is
// then killed).
int closeprogram(pid_t pid, int seconds)
{
    kill(pid, SIGTERM);
    for (int i = 0; i < seconds * 100; i++) {
        int status = 0;
        if (waitpid(pid, &status, WNOHANG) == pid)
            return status;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
    return -1;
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
    int status = closeprogram(pid, 60);
    std::string output = programoutput(folder);
    ASSERT_TRUE(status != -1 && WIFEXITED(status)) << "the program did not end by itself\n" << output;
    EXPECT_EQ(WEXITSTATUS(status), 0) << output;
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
    int status = closeprogram(pid, 10);
    ASSERT_TRUE(status != -1 && WIFEXITED(status)) << "the program did not end within 10 seconds\n" << output();
    EXPECT_EQ(WEXITSTATUS(status), 1) << output();
    stopxvfb(&xvfb);
    std::filesystem::remove_all(folder);
}

} // namespace
