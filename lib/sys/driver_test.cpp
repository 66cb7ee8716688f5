#include "lib/sys/driver.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "lib/cmn/fataltest.h"
#include "lib/sys/systask.h"
#include "lib/sys/testdrivers/fakedriver.h"
#include "lib/sys/timer.h"
#include "lib/sys/wintest.h"
#include "platform/clock.h"
#include "platform/display.h"
#include "platform/dynlib.h"

namespace {

// The record of what a stand-in driver saw: the same library the binding
// loaded (loading it again counts one more user, which keeps the record
// readable after the binding has let it go, for the rest of the test).
FAKEDRIVERSTATESTRUCT *fakestate(const char *name)
{
    PLATLIB library = platloadlibrary(name);
    EXPECT_NE(library, nullptr) << name;
    return (FAKEDRIVERSTATESTRUCT *)platgetsymbol(library, "fakedriverstate");
}

int boundentries(void)
{
    int n = 0;
    for (int i = 0; i < MOSAIC_ENTRIES; i++) {
        void *entry;
        memcpy(&entry, (const char *)&mosaicdriver + i * sizeof entry, sizeof entry);
        n += entry != nullptr;
    }
    return n;
}

class Driver : public ::testing::Test {
protected:
    void SetUp() override { unsetenv("MOSAIC_DRIVERNAME"); }
    void TearDown() override
    {
        freedriver();
        unsetenv("MOSAIC_DRIVERNAME");
        windowchangehook = countwindowmove;
        platclock = &platclockreal;
    }
};

class DriverThreaded : public Driver {
protected:
    void SetUp() override
    {
        Driver::SetUp();
        initmainthread(0);
        // The stand-in stays loaded from test to test (the record holds a
        // user of it): its record starts as at its first load.
        state = fakestate("fakemosaic.dll");
        ASSERT_NE(state, nullptr);
        *state = FAKEDRIVERSTATESTRUCT{};
        state->initresult = 1;
        ASSERT_EQ(loaddriver("nosuchdriver.dll"), 0); // there is none
        ASSERT_EQ(loaddriver("fakemosaic.dll"), 1);
    }
    FAKEDRIVERSTATESTRUCT *state = nullptr;
};

std::atomic<int> moves{0};
void notemove(void)
{
    moves++;
}

} // namespace

TEST(DriverNames, TheLinuxNamesOfALibrary)
{
    std::string names[3];
    platlibrarynames("mosaicfx.dll", names);
    EXPECT_EQ(names[0], "mosaicfx.dll");
    EXPECT_EQ(names[1], "mosaicfx.so");
    EXPECT_EQ(names[2], "libmosaicfx.so");
    platlibrarynames("zucsnd", names);
    EXPECT_EQ(names[1], "zucsnd.so");
    EXPECT_EQ(names[2], "libzucsnd.so");
    // A folder in front, with the data's backslashes, still finds it.
    std::string path = platprogramfolder();
    for (char &c : path)
        if (c == '/')
            c = '\\';
    PLATLIB library = platloadlibrary((path + "fakemosaic.DLL").c_str());
    EXPECT_NE(library, nullptr);
    platfreelibrary(library);
    // An install folder without the library: the one beside the program is
    // taken (the system's search alone misses it when a sanitizer's
    // runtime is the caller of dlopen).
    library = platloadlibrary("/nonexistent-install\\fakemosaic.dll");
    EXPECT_NE(library, nullptr);
    platfreelibrary(library);
}

TEST_F(Driver, FullPartialAndMissing)
{
    EXPECT_EQ(loaddriver("nothing.dll"), 0);
    EXPECT_EQ(driverloaded(), 0);
    ASSERT_EQ(loaddriver("fakemosaic.dll"), 1);
    EXPECT_EQ(boundentries(), MOSAIC_ENTRIES);
    EXPECT_EQ(mosaicdriver.MOSAIC_is(), 100);
    // A name that is not there leaves the table as it is.
    EXPECT_EQ(MOSAIC_opendll("nothing.dll"), 0);
    EXPECT_EQ(boundentries(), MOSAIC_ENTRIES);

    ASSERT_EQ(loaddriver("fakepartial.dll"), 1);
    EXPECT_EQ(boundentries(), 5);
    EXPECT_NE(mosaicdriver.MOSAIC_about, nullptr);
    EXPECT_NE(mosaicdriver.MOSAIC_setstate, nullptr);
    EXPECT_EQ(mosaicdriver.MOSAIC_idle, nullptr);
    EXPECT_EQ(mosaicdriver.MOSAIC_drawtri, nullptr);

    freedriver();
    EXPECT_EQ(boundentries(), 0);
    EXPECT_EQ(driverloaded(), 0);
}

TEST_F(Driver, TheEnvironmentChoosesTheLibrary)
{
    setenv("MOSAIC_DRIVERNAME", "fakepartial.dll", 1);
    ASSERT_EQ(loaddriver("fakemosaic.dll"), 1);
    EXPECT_EQ(boundentries(), 5);
}

TEST_F(Driver, AnOtherVersionIsRefusedAndLeavesNothingCallable)
{
    ASSERT_EQ(loaddriver("fakemosaic.dll"), 1);
    testing::internal::CaptureStdout();
    EXPECT_EQ(loaddriver("fakeold.dll"), 0);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "MOSAIC_opendll - DRIVER VERSION MISMATCH.\n");
    EXPECT_EQ(boundentries(), 0);
    EXPECT_EQ(driverloaded(), 1); // the library stays loaded until the next one
    EXPECT_EQ(startdriver(1), 0);
}

TEST_F(Driver, NoRecordIsAcceptedAndTheNameMayTakeAnA)
{
    // "fakenullabout" is not there; "fakenullabouta" is. Its record lives as
    // long as it stays loaded (here, for the rest of the program).
    *fakestate("fakenullabouta") = FAKEDRIVERSTATESTRUCT{};
    ASSERT_EQ(loaddriver("fakenullabout.dll"), 0); // the "a" goes after ".dll"
    ASSERT_EQ(loaddriver("fakenullabout"), 1);
    EXPECT_EQ(boundentries(), MOSAIC_ENTRIES);
    EXPECT_EQ(fakestate("fakenullabouta")->abouts, 1);
}

TEST_F(DriverThreaded, StartStopAndTheHostTable)
{
    EXPECT_EQ(stopdriver(1), 0); // not started: nothing happens
    EXPECT_EQ(state->restores, 0);
    ASSERT_EQ(startdriver(0), 1);
    PLATHWND window = windisplay.mainwindow.load();
    ASSERT_GT(window, 1u);
    EXPECT_EQ(windisplay.fullscreen.load(), 1); // argument 0: full screen
    EXPECT_EQ(state->inits, 1);
    ASSERT_EQ(state->setstates, 3);
    EXPECT_EQ(state->codes[0], 18);
    EXPECT_EQ(state->codes[1], 25);
    EXPECT_EQ(state->codes[2], 19);
    EXPECT_EQ(state->argument, 0);
    EXPECT_EQ((PLATHWND)state->window, window);
    EXPECT_EQ(state->host, &mosaichosttable);
    EXPECT_EQ(startdriver(0), 1); // started: nothing opens again
    EXPECT_EQ(state->inits, 1);

    // Stopped without closing, the window stays; the idle task goes.
    EXPECT_EQ(stopdriver(0), 0);
    EXPECT_EQ(state->restores, 1);
    EXPECT_EQ(windisplay.mainwindow.load(), window);
    EXPECT_EQ(stopdriver(0), 0);
    EXPECT_EQ(state->restores, 1);
    // The window stayed: asked for another style, it is only resized.
    ASSERT_EQ(startdriver(1), 1);
    EXPECT_EQ(windisplay.mainwindow.load(), window);
    EXPECT_EQ(windisplay.fullscreen.load(), 1);
    EXPECT_EQ(stopdriver(1), 0);
    EXPECT_EQ(windisplay.mainwindow.load(), 0u);
    EXPECT_EQ(state->restores, 2);

    // A driver whose init fails leaves no window.
    state->initresult = 0;
    EXPECT_EQ(startdriver(1), 0);
    EXPECT_EQ(windisplay.mainwindow.load(), 0u);
}

TEST_F(DriverThreaded, TheIdleCallIsASystemTask)
{
    platclock = &platclockvirtual;
    virtualclockreset(0, 1);
    inittimer(100);
    ASSERT_EQ(startdriver(1), 1);
    for (int i = 0; i < 5; i++) {
        virtualclockadvance(10);
        runsystemtasks(0);
    }
    EXPECT_EQ(state->idles, 5);
    stopdriver(1);
    virtualclockadvance(10);
    runsystemtasks(0);
    EXPECT_EQ(state->idles, 5);
    stoptimer();
}

TEST_F(DriverThreaded, LoadingAnotherDriverStopsTheStartedOne)
{
    ASSERT_EQ(startdriver(1), 1);
    ASSERT_EQ(loaddriver("fakepartial.dll"), 1);
    EXPECT_EQ(driverstarted(), 0);
    EXPECT_EQ(state->restores, 1);
    EXPECT_EQ(windisplay.mainwindow.load(), 0u);
}

TEST_F(DriverThreaded, HostEntries)
{
    moves = 0;
    const MOSAICHOSTTABLE &host = mosaichosttable;
    // 5: the driver holds the display lock; the display reads as in use.
    EXPECT_EQ(host.lockdisplay(1), 1);
    EXPECT_EQ(surfacelocked(), 1);
    EXPECT_EQ(host.lockdisplay(0), 0);
    EXPECT_EQ(surfacelocked(), 0);
    // 6: the text is printed as it stands, never as a format.
    testing::internal::CaptureStdout();
    host.message(DRIVERMSG_OUTPUT, "50%s done %n\n");
    host.message(7, "nothing");
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "50%s done %n\n");
    {
        FatalHookScope scope;
        EXPECT_THROW(host.message(DRIVERMSG_FATAL, "card %s lost"), FatalError);
        try {
            host.message(DRIVERMSG_FATAL, "card %s lost");
        } catch (const FatalError &e) {
            EXPECT_STREQ(e.what(), "card %s lost");
        }
    }
    // 7: only code 2 is a window change.
    windowchangehook = notemove;
    host.windowchange(1, 0);
    EXPECT_EQ(moves.load(), 0);
    host.windowchange(2, 0);
    EXPECT_EQ(moves.load(), 1);
    // 2 and 3: the window thread's handler table.
    EXPECT_EQ(host.setmessagefunc(1125, nullptr), 0);
    // 4: the driver's display object is taken into the display record by
    // its second interface (one more reference) and given back; each
    // change is counted.
    PLATDD *object = nullptr;
    ASSERT_EQ(platddcreate(nullptr, 0, &object), PLATDD_OK);
    int objects = ddrawobjectcount;
    host.ddraw(object);
    EXPECT_EQ(windisplay.ddraw, object);
    EXPECT_EQ(platddaddref(object), 3); // the driver's, the record's, this one
    platddrelease(object);
    host.ddraw(nullptr);
    EXPECT_EQ(windisplay.ddraw, nullptr);
    EXPECT_EQ(ddrawobjectcount, objects + 2);
    EXPECT_EQ(platddrelease(object), 0); // the driver's was the last
    // An object that has no second interface is not taken, nor counted.
    ASSERT_EQ(platddcreate(nullptr, 0, &object), PLATDD_OK);
    platnulldisplay.failquery = 1;
    host.ddraw(object);
    EXPECT_EQ(windisplay.ddraw, nullptr);
    EXPECT_EQ(ddrawobjectcount, objects + 2);
    platnulldisplay.failquery = 0;
    platddrelease(object);
    EXPECT_EQ(host.mainwindow(), 0u);
    EXPECT_EQ(host.runtasks(), 0);
}
