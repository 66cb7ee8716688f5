// The input script of LB_INPUT, played into the main window on the virtual
// clock: the same keys and pointer every run.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>

#include "lib/sys/key.h"
#include "lib/sys/mouse.h"
#include "lib/sys/wintest.h"
#include "platform/clock.h"

namespace {

// Puts the text in a new temporary file and returns its name; the caller unlinks it. mkstemp
// replaces the six X in place, so the path has to be a writable array.
std::string writescript(const char *text)
{
    char path[] = "/tmp/lbinputXXXXXX";
    int fd = mkstemp(path);
    EXPECT_GE(fd, 0);
    EXPECT_EQ(write(fd, text, strlen(text)), (ssize_t)strlen(text));
    close(fd);
    return path;
}

} // namespace

TEST(InputScriptThreaded, DrivesTheKeyRingAndThePointer)
{
    scriptprogram([] {
        // Tick numbers count from the start of the script, not from the previous tick line: at 10
        // ms a tick, 5, 20 and 30 fall at 50, 200 and 300 ms, which the advances of 49, 1, 150 and
        // 100 below reach.
        std::string path = writescript("tick 5\n"
                                       "down 42\npress 30\nup 42   # Shift+A\n"
                                       "press 0x48 ext         # Up\n"
                                       "tick 20\n"
                                       "move 700 300\nbuttons 2\n"
                                       "tick 30\n"
                                       "buttons 0\npress 2\n");
        setenv("LB_INPUT", path.c_str(), 1);
        platclock = &platclockvirtual;
        virtualclockreset(0, 1);
        screenwidth = 640;
        screenheight = 480;
        initkey();
        PLATHWND window = openandsettle(640, 480, 0); // the script starts with the window
        unlink(path.c_str());
        ASSERT_GT(window, 1u);
        initmouse();
        virtualclockadvance(49);
        settle();
        EXPECT_EQ(getkeycode(), 0);
        virtualclockadvance(1);
        settle();
        // Shift is already up when this read translates the scan code; the capital survives
        // because each queue entry keeps the modifiers held when it was queued.
        EXPECT_EQ(getkeycode(), 'A');
        // Scan code 0x48 is 72, which the layout gives as 0xC8; without its top bit and shifted
        // left by eight that is 0x4800.
        EXPECT_EQ(getkeycode(), 0x4800);
        EXPECT_EQ(getkeycode(), 0);

        virtualclockadvance(150);
        settle();
        EXPECT_EQ(pollmouse(), POINTER_RIGHT);
        EXPECT_EQ(pointerstate.x.load(), 640); // kept inside the display
        EXPECT_EQ(pointerstate.y.load(), 300);
        virtualclockadvance(100);
        settle();
        EXPECT_EQ(pollmouse(), 0);
        EXPECT_EQ(getkeycode(), '1');
        EXPECT_EQ(platinputscriptdone(), 1);
        closemainwindow();
    });
}

TEST(InputScriptThreaded, ABadScriptIsReportedAndPlaysNothing)
{
    scriptprogram([] {
        std::string path = writescript("tick 5\npress 30\nbogus 1\n");
        setenv("LB_INPUT", path.c_str(), 1);
        initkey();
        // Capturing starts before the window opens, because the error is printed while it opens.
        testing::internal::CaptureStderr();
        PLATHWND window = openandsettle(640, 480, 0);
        std::string said = testing::internal::GetCapturedStderr();
        unlink(path.c_str());
        ASSERT_GT(window, 1u);
        EXPECT_EQ(said, "LB_INPUT " + path + ": line 3: unknown command\n");
        EXPECT_EQ(platinputscriptfromenv(), 0); // once per run
        closemainwindow();
    });
}
