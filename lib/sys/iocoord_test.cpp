// Read coordination: loads ask the streamer for the read's duration first,
// a streamer that never answers does not hang the load, a short read fails
// the load, and another thread waits on the event.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>
#include <unistd.h>
#include <vector>

#include "lib/cmn/filetest.h"
#include "lib/cmn/loadfile.h"
#include "lib/cmn/mem.h"
#include "lib/sys/iocoord.h"
#include "lib/sys/threads.h"
#include "lib/sys/timer.h"

// The streamer's stand-in: notes what it was asked and answers at once, or
// not at all.
static std::atomic<int> asked{-1};
static std::atomic<int> calls{0};
static std::atomic<bool> answer{true};

class ReadService : public TempFolderTest {
protected:
    void SetUp() override
    {
        TempFolderTest::SetUp();
        ASSERT_NE(initmem(), 0);
        asked = -1;
        calls = 0;
        answer = true;
    }
    // No streamer and no timer stay behind, should a test stop early.
    void TearDown() override
    {
        setreadservice(nullptr);
        stoptimer();
        TempFolderTest::TearDown();
    }
};
using ReadServiceThreaded = ReadService;
static void streamer(int milliseconds)
{
    asked = milliseconds;
    calls++;
    if (answer)
        wakereadservice();
}

TEST_F(ReadService, LoadsAskTheStreamerForTheReadsDurationFirst)
{
    writebytes("f.dat", patterned(270000));
    setreadservice(streamer);
    void *block = loadfile("f.dat", 0);
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(calls, 0); // the timer is not running: nothing to coordinate
    freememadr(block);
    inittimer(100);
    block = loadfile("f.dat", 0);
    ASSERT_NE(block, nullptr);
    freememadr(block);
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(asked, 270000 / 270 + 1000);
    std::vector<uint8_t> buffer(270000);
    EXPECT_NE(loadfileadr("f.dat", buffer.data()), nullptr);
    EXPECT_EQ(asked, 270000 / 450 + 400);
    stoptimer();
    setreadservice(nullptr);
}

TEST_F(ReadService, AStreamerThatNeverAnswersDoesNotHangTheLoad)
{
    answer = false;
    setreadservice(streamer);
    runreadservice(0);
    EXPECT_EQ(readservicedone(), 0);
    auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(waittopupstream(), 0); // gives up after 0 + 1000 ms
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(900));
    wakereadservice();
    EXPECT_EQ(readservicedone(), 1);
    EXPECT_EQ(waittopupstream(), 1);
    setreadservice(nullptr);
    runreadservice(5000); // without a streamer the answer is immediate
    EXPECT_EQ(readservicedone(), 1);
}

// A file that shrinks while it is being loaded is not loaded. The streamer
// is asked twice: before the open (500 or 400 ms) and between the open and
// the read, where the file is cut.
static void shrinker(int milliseconds)
{
    if (milliseconds != 500 && milliseconds != 400)
        truncate("shrinks.dat", 100);
    wakereadservice();
}

TEST_F(ReadService, AShortReadFailsTheLoadAndReleasesTheBlock)
{
    writebytes("shrinks.dat", patterned(10000));
    inittimer(100);
    setreadservice(shrinker);
    long long before = poolfreetotal(0);
    EXPECT_EQ(loadfile("shrinks.dat", 0), nullptr);
    EXPECT_EQ(poolfreetotal(0), before);
    writebytes("shrinks.dat", patterned(10000));
    std::vector<uint8_t> buffer(10000);
    EXPECT_EQ(loadfileadr("shrinks.dat", buffer.data()), nullptr);
    setreadservice(nullptr);
    stoptimer();
}

TEST_F(ReadServiceThreaded, AnotherThreadWaitsForTheAnswerOnTheEvent)
{
    answer = false;
    setreadservice(streamer);
    initmainthread(0);
    std::atomic<int> result{-1};
    std::thread loader([&] {
        runreadservice(20000);
        result = waittopupstream();
    });
    while (calls == 0)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    EXPECT_EQ(asked, 20000);
    wakereadservice();
    loader.join();
    EXPECT_EQ(result, 1);
    setreadservice(nullptr);
}
