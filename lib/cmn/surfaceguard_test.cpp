// The surface-lock guard: fatal on the main thread while a surface is
// locked, with the caller's name; other threads, and an unlocked display,
// go on. (The display's own answers are tested with the display.)
#include <gtest/gtest.h>

#include <thread>

#include "lib/cmn/fataltest.h"
#include "lib/cmn/surfaceguard.h"

namespace {

std::thread::id surfaceguardthread;
int onsurfaceguardthread(void) { return std::this_thread::get_id() == surfaceguardthread; }
int locked(void) { return 1; }
int unlocked(void) { return 0; }

TEST(SurfaceGuard, RefusesOnlyTheMainThreadWhileASurfaceIsLocked)
{
    EXPECT_EQ(checksurfacelock("inkey"), 1) << "nothing installed: never locked";
    surfaceguardthread = std::this_thread::get_id();
    surfaceguard.mainthread = onsurfaceguardthread;
    surfaceguard.locked = unlocked;
    EXPECT_EQ(checksurfacelock("inkey"), 1);
    surfaceguard.locked = locked;
    EXPECT_EQ(surfacelockheld(), 1);
    {
        FatalHookScope scope;
        try {
            checksurfacelock("inkey");
            ADD_FAILURE();
        } catch (const FatalError &e) {
            EXPECT_STREQ(e.what(), "inkey - DO NOT CALL WITH SURFACE LOCKED\n");
        }
    }
    // Other threads may wait: only the main thread would deadlock.
    int result = -1, held = -1;
    std::thread other([&] {
        result = checksurfacelock("openhandlea");
        held = surfacelockheld();
    });
    other.join();
    EXPECT_EQ(result, 1);
    EXPECT_EQ(held, 0);
    resetsurfaceguard();
    EXPECT_EQ(checksurfacelock("inkey"), 1);
}

} // namespace
