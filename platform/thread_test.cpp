// Threads the system will not give (a limit on the program's memory, too
// low for one more stack): each part of the platform that starts one says
// so in its own words, or goes on without it, instead of ending the
// program on an exception nobody catches.
#include "platform/thread.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "platform/childtest.h"
#include "platform/input.h"
#include "platform/window.h"
#if LB_HAVE_SDL
#include "platform/sdl.h"
#endif

namespace {

intptr_t answersnothing(PLATHWND, uint32_t, uintptr_t, intptr_t)
{
    return 0;
}

TEST(PlatThread, WithNoThreadToBeHadEachStarterSaysSoOrGoesOn)
{
    if (!childmemorylimits())
        GTEST_SKIP() << "a sanitizer's memory cannot be held to a limit";
    std::string folder = ::testing::TempDir() + "lbthread" + std::to_string(getpid());
    std::filesystem::create_directories(folder);
    std::string script = folder + "/one.input";
    std::ofstream(script) << "wait 10\npress 28\n";
    struct {
        const char *what;
        std::function<int()> start;
        int status;
        std::string said;
    } cases[] = {
        {"a thread", [] {
             std::thread thread;
             return platstartthread(&thread, [] {}) + (thread.joinable() ? 2 : 0);
         },
         0, ""},
        {"an input script", [&] {
             setenv("LB_INPUT", script.c_str(), 1);
             return platinputscriptfromenv() + 1;
         },
         0, "LB_INPUT " + script + ": CANNOT BE PLAYED (THE SYSTEM GIVES NO THREAD TO PLAY IT)\n"},
        // Without the listener a second copy of the program cannot bring
        // this one's window forward; the window itself is made.
        {"a window with a title", [] {
             std::string title = "lbthreadtest" + std::to_string(getpid());
             platregisterclass(title.c_str(), answersnothing);
             return platcreatewindow(title.c_str(), title.c_str(), 0, WSTYLE_VISIBLE, 0, 0, 64, 64) != 0 ? 0 : 1;
         },
         0, ""},
#if LB_HAVE_SDL
        {"the window's own thread", [] { return platsdlstart(); }, 0,
         "SDL: the system gives no thread for the window\n"},
#endif
    };
    for (auto &c : cases) {
        SCOPED_TRACE(c.what);
        CHILDRUNSTRUCT run = runwithoutthreads(c.start);
        EXPECT_EQ(run.status, c.status) << run.said;
        EXPECT_EQ(run.said, c.said);
    }
    std::filesystem::remove_all(folder);
}

} // namespace
