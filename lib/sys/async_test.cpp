// The asynchronous reader: slots, order, failures, segments, cancels and
// what it leaves behind.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

#include "lib/sys/async.h"
#include "lib/sys/iocoord.h"
#include "lib/cmn/big.h"
#include "lib/cmn/fataltest.h"
#include "lib/cmn/file.h"
#include "lib/cmn/filetest.h"
#include "lib/cmn/loadfile.h"
#include "lib/cmn/mem.h"
#include "lib/cmn/surfaceguard.h"
#include "lib/sys/win.h"
#include "lib/sys/systask.h"
#include "lib/sys/threads.h"
#include "lib/sys/timer.h"

// Drives the request queue through its public calls, with a running reader and real files in a
// temporary folder. A test queues requests, waits in finished() by polling the state or in
// completions() by running the system tasks, and then collects by number. Where the tests compare
// poolfreetotal with freeatstart after delasync, a block or slot table left behind shows as a
// difference. The read service functions hold or disturb the reader in the middle of a request,
// which makes the timing of the cancel and short read tests certain.
class AsyncThreaded : public TempFolderTest {
protected:
    long long freeatstart = 0;
    void SetUp() override
    {
        TempFolderTest::SetUp();
        ASSERT_NE(initmem(), 0);
        initmainthread(0);
        // Must come after initmem, which sets up the pool, and before initasync, so that whatever
        // the reader takes counts as a difference.
        freeatstart = poolfreetotal(0);
    }
    void TearDown() override
    {
        // The reader stops first, since its thread may still be using the service, the timer or
        // the folder. A test that ended early on a failed ASSERT relies on this call; in the
        // others it may be a second one.
        delasync();
        setreadservice(nullptr);
        stoptimer();
        TempFolderTest::TearDown();
    }
};

// Waits until the request is no longer pending; its state.
static int finished(int number)
{
    // At least 30 seconds in steps of 1 ms. A reader that hangs gives 0 in the end, so the
    // caller's comparison fails instead of the test running on without end.
    for (int i = 0; i < 30000; i++) {
        int state = asyncreadstate(number);
        if (state != 0)
            return state;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return 0;
}

// Completion functions run inside runsystemtasks on the test's own thread, so this list needs no
// lock. It outlives a test, so one that counts completions clears it first.
static std::vector<int> completed;
static void note(int number) { completed.push_back(number); }

// Runs the system tasks (the completion task among them) until n
// completions have come in.
static bool completions(size_t n)
{
    for (int i = 0; i < 30000 && completed.size() < n; i++) {
        runsystemtasks(0);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return completed.size() >= n;
}

// A count of 20 gives 40 slots. A finished request keeps its slot until it is collected, so the
// 41st is refused with 0 however fast the reader has been.
TEST_F(AsyncThreaded, TwiceTheCountCanBeOutstandingAndNoMore)
{
    KITBYTES data = patterned(5000);
    writebytes("Bank.GEN", data);
    ASSERT_TRUE(initasync(20, 8192, 0));
    std::vector<int> numbers;
    for (int i = 0; i < 40; i++) {
        // The file was written as Bank.GEN, so this also shows that the case of a name does not
        // matter.
        int n = asyncloadfile("bank.gen", 0);
        ASSERT_GT(n, 0);
        numbers.push_back(n);
    }
    EXPECT_EQ(asyncloadfile("bank.gen", 0), 0);
    for (int n : numbers) {
        ASSERT_EQ(finished(n), 1);
        void *block = getasyncreadblock(n);
        ASSERT_NE(block, nullptr);
        EXPECT_EQ(bytesat(block, 5000), data);
        EXPECT_EQ(getasyncreadblock(n), nullptr); // collected once
        // Collecting handed the block to the caller; without this release the pool comparison at
        // the end would fail.
        freememadr(block);
    }
    EXPECT_GT(asyncloadfile("bank.gen", 0), 0); // slots came back
    // The request queued just above is not collected. Whether it is waiting, being read or
    // finished by now, stopping has to give back what it holds.
    delasync();
    EXPECT_EQ(poolfreetotal(0), freeatstart);
}

TEST_F(AsyncThreaded, RequestsAreServedInOrderAndReportedOnTheMainThread)
{
    writebytes("a.dat", patterned(100, 1));
    writebytes("b.dat", patterned(200, 2));
    // The completion task goes by timer ticks, so the timer must run: at 100 ticks a second, 4
    // ticks are about 40 ms.
    inittimer(100);
    ASSERT_TRUE(initasync(4));
    completed.clear();
    FatalHookScope scope(recordingfatal); // the missing file's open report
    std::vector<uint8_t> buffer(300);
    int a = asyncloadfile("a.dat", 0, note);
    int b = asyncloadfileadr("b.dat", buffer.data(), note);
    int c = asyncloadfile("missing.dat", 0, note);
    ASSERT_TRUE(completions(3));
    EXPECT_EQ(completed, (std::vector<int>{a, b, c}));
    EXPECT_GT(b, a);
    EXPECT_EQ(bytesat(buffer.data(), 200), patterned(200, 2));
    // A load into a block waits for collection; the others are gone.
    void *block = getasyncreadblock(a);
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(bytesat(block, 100), patterned(100, 1));
    freememadr(block);
    // A load into caller memory with a completion function leaves nothing to collect, so this is
    // null and not asynccallermemory().
    EXPECT_EQ(getasyncreadblock(b), nullptr);
    EXPECT_EQ(asyncreadstate(c), -1);
    delasync();
    EXPECT_EQ(poolfreetotal(0), freeatstart);
}

TEST_F(AsyncThreaded, AFailureIsToldApartFromNotFinishedAndBlocksNothing)
{
    writebytes("good.dat", patterned(1000));
    ASSERT_TRUE(initasync(20));
    // The open failure is reported on the reader's thread, where a thrown FatalError could not
    // reach this test; the recording hook notes the text instead.
    FatalHookScope scope(recordingfatal);
    int missing = asyncloadfile("missing.dat", 0);
    int good = asyncloadfile("good.dat", 0);
    EXPECT_EQ(finished(missing), -1);
    EXPECT_EQ(finished(good), 1);
    EXPECT_EQ(asyncreadstate(missing), -1); // looking does not collect
    EXPECT_EQ(asyncreadstate(good), 1);
    {
        std::lock_guard<std::mutex> hold(fatalrecord().lock);
        EXPECT_EQ(fatalrecord().last, "openhandlea - OPEN FAILED ON `missing.dat`\n");
    }
    // Null for a failure, yet the call still collects it, which is why the status below is 0 and
    // not -1.
    EXPECT_EQ(getasyncreadblock(missing), nullptr);
    EXPECT_EQ(getasyncreadstatus(missing), 0); // already collected
    // The status call collects and releases the block nobody can take now.
    EXPECT_EQ(getasyncreadstatus(good), 1);
    EXPECT_EQ(getasyncreadstatus(good), 0);
    EXPECT_EQ(getasyncreadblock(good), nullptr);
    int again = asyncloadfile("missing.dat", 0);
    EXPECT_EQ(finished(again), -1);
    EXPECT_EQ(getasyncreadstatus(again), -1);
    delasync();
    EXPECT_EQ(poolfreetotal(0), freeatstart);
}

TEST_F(AsyncThreaded, SegmentsComeFromTheSegmentFileOnly)
{
    KITBYTES music = patterned(20000, 4);
    // The neighbours matter: a read that ran past the end of Theme.ASF would find the bytes of
    // after.asf and seem to succeed.
    writebytes("music.big", KIT_Bigf({{"before.asf", patterned(50)}, {"Theme.ASF", music}, {"after.asf", patterned(60)}}));
    setbig("music.big");
    ASSERT_TRUE(initasync(4));
    std::vector<uint8_t> buffer(30000, 0xEE);
    int early = asyncloadsegment(0, buffer.data(), 100);
    EXPECT_EQ(finished(early), -1); // no segment file yet
    EXPECT_EQ(getasyncreadblock(early), nullptr);
    // Opening is a queued request too, so the segments queued behind it find the file open without
    // any wait here.
    int set = setasyncfile("theme.asf"); // found in the current archive
    EXPECT_GT(set, 0);
    int first = asyncloadsegment(buffer.data(), 1000);
    int middle = asyncloadsegment(5000, buffer.data() + 1000, 2000);
    // 19000 + 2000 is 21000, past the 20000 bytes of the entry. The whole request fails, and the
    // 0xEE at buffer[3000] shows that no partial data was written there.
    int past = asyncloadsegment(19000, buffer.data() + 3000, 2000); // the next entry is no part of it
    EXPECT_EQ(finished(first), 1);
    EXPECT_EQ(finished(middle), 1);
    EXPECT_EQ(finished(past), -1);
    EXPECT_EQ(asyncreadstate(set), -1); // setting the file leaves no result
    EXPECT_EQ(getasyncreadblock(first), nullptr); // segments have no block
    EXPECT_EQ(getasyncreadstatus(middle), 1);
    EXPECT_EQ(bytesat(buffer.data(), 1000), KITBYTES(music.begin(), music.begin() + 1000));
    EXPECT_EQ(bytesat(buffer.data() + 1000, 2000), KITBYTES(music.begin() + 5000, music.begin() + 7000));
    EXPECT_EQ(buffer[3000], 0xEE);
    // Closing takes its turn in the queue as well, so the request after it finds no segment file.
    setasyncfile(nullptr);
    int closed = asyncloadsegment(buffer.data(), 10);
    EXPECT_EQ(finished(closed), -1);
}

// The streamer's stand-in holds the reader inside a request until the test
// answers for it.
static std::atomic<int> servicecalls{0};
// Runs on the reader's thread while the test reads the count, hence the atomic.
static void holdingservice(int) { servicecalls++; }

TEST_F(AsyncThreaded, CancelTakesOnlyTheRequestWithItsNumber)
{
    KITBYTES data = patterned(4000);
    writebytes("bank.gen", data);
    setreadservice(holdingservice);
    ASSERT_TRUE(initasync(8));
    servicecalls = 0;
    int inflight = asyncloadfile("bank.gen", 0);
    // Once the service has been called, the first request is surely being read and no longer
    // pending, so the next two must stay queued behind it.
    while (servicecalls == 0)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    int pending = asyncloadfile("bank.gen", 0);
    int later = asyncloadfile("bank.gen", 0);
    EXPECT_EQ(asyncreadstate(inflight), 0);
    // A pending request is removed before it reaches the service, so the second service call
    // further down belongs to later.
    EXPECT_EQ(cancelasyncload(pending), 1);
    EXPECT_EQ(asyncreadstate(pending), -1);
    EXPECT_EQ(asyncreadstate(inflight), 0); // untouched
    EXPECT_EQ(cancelasyncload(999999), 0);
    wakereadservice();
    EXPECT_EQ(finished(inflight), 1);

    // Now cancel the one being read: it fails, its block goes, and the
    // request queued behind it still loads.
    while (servicecalls < 2)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    int behind = asyncloadfile("bank.gen", 0);
    // The wake comes from another thread after 20 ms, so the reader is still held when the cancel
    // begins, and is let go even if the cancel waits for it.
    std::thread answer([] {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        wakereadservice();
    });
    EXPECT_EQ(cancelasyncload(later), 1);
    answer.join();
    EXPECT_EQ(asyncreadstate(later), -1);
    EXPECT_EQ(getasyncreadblock(later), nullptr);
    while (asyncreadstate(behind) == 0) {
        // Woken on every pass, as the test does not know when the reader reaches the service for
        // this request.
        wakereadservice();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_EQ(asyncreadstate(behind), 1);
    void *block = getasyncreadblock(behind);
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(bytesat(block, 4000), data);
    freememadr(block);
    freememadr(getasyncreadblock(inflight));
    delasync();
    EXPECT_EQ(poolfreetotal(0), freeatstart);
}

// Cuts the file while the reader is inside the request for it, so 10 bytes are left of the 10000,
// then answers at once.
static void shrinkingservice(int)
{
    truncate("shrinks.dat", 10);
    wakereadservice();
}

TEST_F(AsyncThreaded, AShortReadFailsAndStoppingReleasesEverything)
{
    writebytes("shrinks.dat", patterned(10000));
    writebytes("fine.dat", patterned(300));
    setreadservice(shrinkingservice);
    ASSERT_TRUE(initasync(4));
    int n = asyncloadfile("shrinks.dat", 0);
    EXPECT_EQ(finished(n), -1);
    setreadservice(nullptr);
    // Finished and never collected, with and without completion functions.
    int a = asyncloadfile("fine.dat", 0);
    int b = asyncloadfile("fine.dat", 0, note);
    EXPECT_EQ(finished(a), 1);
    // State 1 although note has not run: no system task runs in this test, so the finished request
    // is still held when the reader stops.
    EXPECT_EQ(finished(b), 1);
    delasync();
    EXPECT_FALSE(asyncrunning());
    EXPECT_EQ(poolfreetotal(0), freeatstart);
}

TEST_F(AsyncThreaded, UseBeforeStartingIsAFatalReport)
{
    FatalHookScope scope;
    uint8_t buffer[4];
    // The scope without a hook of its own turns a fatal report into a thrown FatalError.
    // ADD_FAILURE is reached only when a call returns without reporting.
    struct {
        std::function<void()> call;
        const char *text;
    } cases[] = {
        {[] { asyncloadfile("a", 0); }, "asyncloadfile - MUST CALL initasync FIRST\n"},
        {[&] { asyncloadfileadr("a", buffer); }, "asyncloadfile - MUST CALL initasync FIRST\n"},
        {[] { setasyncfile("a"); }, "setasyncfile - MUST CALL initasync FIRST\n"},
        {[&] { asyncloadsegment(buffer, 4); }, "asyncloadsegment - MUST CALL initasync FIRST\n"},
        {[] { cancelasyncload(1); }, "cancelasyncload - MUST CALL initasync FIRST\n"},
        {[] { getasyncreadblock(1); }, "getasyncreadblock - MUST CALL initasync FIRST\n"},
        {[] { getasyncreadstatus(1); }, "getasyncreadstatus - MUST CALL initasync FIRST\n"},
        {[] { asyncloadchunk(); }, "asyncloadchunk - NOT YET IMPLEMENTED.\n"},
    };
    for (auto &c : cases) {
        try {
            c.call();
            ADD_FAILURE() << c.text;
        } catch (const FatalError &e) {
            EXPECT_STREQ(e.what(), c.text);
        }
    }
    // Looking at a state is no error before the start; the number is simply not held.
    EXPECT_EQ(asyncreadstate(1), -1);
}

static int lockedsurface(void) { return 1; }

TEST_F(AsyncThreaded, StartingAndStoppingAreRefusedWithASurfaceLocked)
{
    ASSERT_TRUE(initasync(2));
    initmainthread(0);
    // Set only after the reader has started, or that start would have been refused too.
    surfaceguard.locked = lockedsurface;
    FatalHookScope scope;
    try {
        initasync(2);
        FAIL();
    } catch (const FatalError &e) {
        EXPECT_STREQ(e.what(), "initasync - DO NOT CALL WITH SURFACE LOCKED\n");
    }
    try {
        delasync();
        FAIL();
    } catch (const FatalError &e) {
        EXPECT_STREQ(e.what(), "delasync - DO NOT CALL WITH SURFACE LOCKED\n");
    }
    // Has to happen before TearDown, whose delasync would otherwise be refused as well. The reader
    // still runs below because the refused initasync gave up before stopping it.
    installlibraryhooks(); // the library's own guard again, for the tests after
    EXPECT_TRUE(asyncrunning());
}
