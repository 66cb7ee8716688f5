// CD streams with their real reader thread: chunks arrive whole and in
// order, the request kinds act on the ring as they should, secondary
// streams get the chunks they claim, archive sections stop at their end.
#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "lib/cmn/fataltest.h"
#include "lib/cmn/file.h"
#include "lib/cmn/filetest.h"
#include "lib/cmn/mem.h"
#include "lib/cmn/tempfolder.h"
#include "lib/snd/cdstream.h"
#include "lib/sys/threads.h"
#include "platform/clock.h"
#include "tools/datakit/sndstream.h"

namespace {

class CdStreamThreaded : public TempFolderTest {
protected:
    CDSTREAMSTRUCT *stream = nullptr;
    void SetUp() override
    {
        TempFolderTest::SetUp();
        ASSERT_NE(initmem(), 0);
        initmainthread(0);
        setstreamblocks(8);
    }
    void TearDown() override
    {
        if (stream != nullptr)
            delstream(stream);
        TempFolderTest::TearDown();
    }
};

// A chunk whose payload starts with its id, sized to size bytes in all.
std::vector<uint8_t> chunk(const char *tag, int id, int size)
{
    std::vector<uint8_t> payload((size_t)(size - 8), (uint8_t)id);
    std::vector<uint8_t> out;
    KIT_StreamChunk(out, tag, payload);
    return out;
}

std::vector<uint8_t> file(const std::vector<std::vector<uint8_t>> &chunks)
{
    std::vector<uint8_t> out;
    for (const auto &c : chunks)
        out.insert(out.end(), c.begin(), c.end());
    return out;
}

void writefile(const char *name, const std::vector<uint8_t> &bytes)
{
    writebytes(name, KITBYTES(bytes.begin(), bytes.end()));
}

// The next chunk within two seconds: its tag and id ("SCDl 3"), "end", or
// "none".
std::string next(CDSTREAMSTRUCT *s, int milliseconds = 2000)
{
    for (int i = 0; i < milliseconds; i++) {
        uint8_t *c = getstreamchunk(s);
        if (c == CDSTREAM_END)
            return "end";
        if (c != nullptr) {
            int size = c[4] | c[5] << 8;
            std::string r = std::string((const char *)c, 4) + " " + std::to_string(size > 8 ? c[8] : 0);
            freestreamchunk(s, c);
            return r;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return "none";
}

// A file's 'SCEl' reaches the consumer only when no request was queued as
// the reader came to it: one between two files' chunks says nothing.
std::vector<std::string> sections(const std::vector<std::string> &v)
{
    std::vector<std::string> out;
    for (size_t i = 0; i < v.size(); i++)
        if (!(v[i] == "SCEl 0" && i + 1 < v.size() && v[i + 1].rfind("SCDl", 0) == 0))
            out.push_back(v[i]);
    return out;
}

// Waits until the reader has nothing to do.
void idle(void)
{
    for (int i = 0; i < 2000 && !streamidle(); i++)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

std::vector<std::string> drain(CDSTREAMSTRUCT *s, int n)
{
    std::vector<std::string> out;
    for (int i = 0; i < n; i++)
        out.push_back(next(s));
    return out;
}

TEST_F(CdStreamThreaded, ChunksArriveWholeAcrossBlocksAndWrapsThenTheEnd)
{
    // Chunks of up to half the ring, crossing disk blocks and the ring's
    // end many times over.
    std::vector<std::vector<uint8_t>> chunks;
    std::vector<std::string> want;
    for (int i = 0; i < 40; i++) {
        int size = 100 + (i * 7919) % 30000;
        chunks.push_back(chunk("SCDl", i, size));
        want.push_back("SCDl " + std::to_string(i));
    }
    want.push_back("end");
    writefile("music.asf", file(chunks));
    stream = newcdstream(65536, 2048, 0);
    ASSERT_NE(stream, nullptr);
    ASSERT_EQ(purgestartstream(stream, "MUSIC.ASF", CDREQ_OPENRESET, 0, 0), 1);
    EXPECT_EQ(drain(stream, 41), want);
    EXPECT_EQ(next(stream, 50), "none");
}

TEST_F(CdStreamThreaded, APartlyWrittenChunkIsNeverHandedOut)
{
    std::vector<uint8_t> bytes = file({chunk("SCDl", 1, 500), chunk("SCDl", 2, 5000)});
    bytes.resize(500 + 1000); // the second chunk stops a fifth of the way in
    writefile("cut.asf", bytes);
    stream = newcdstream(65536, 2048, 0);
    purgestartstream(stream, "cut.asf", CDREQ_OPENRESET, 0, 0);
    EXPECT_EQ(next(stream), "SCDl 1");
    EXPECT_EQ(next(stream), "end");
}

TEST_F(CdStreamThreaded, RequestKindsKeepOrDropWhatIsBuffered)
{
    // Files end in 'SCEl': the reader stops there until the next request.
    writefile("one.asf", file({chunk("SCDl", 1, 100), chunk("SCDl", 2, 100), chunk("SCDl", 3, 100), chunk("SCEl", 0, 8)}));
    writefile("two.asf", file({chunk("SCDl", 21, 100), chunk("SCDl", 22, 100), chunk("SCEl", 0, 8)}));
    struct CASE {
        const char *name;
        void (*requests)(CDSTREAMSTRUCT *);
        std::vector<std::string> want;
    } cases[] = {
        {"next file keeps what is buffered",
         [](CDSTREAMSTRUCT *s) {
             purgestartstream(s, "one.asf", CDREQ_OPENRESET, 0, 0);
             startstream(s, "two.asf", CDREQ_NEXT, 0, 0, 0);
         },
         {"SCDl 1", "SCDl 2", "SCDl 3", "SCEl 0", "SCDl 21", "SCDl 22", "SCEl 0", "none"}},
        {"open discards what is buffered",
         [](CDSTREAMSTRUCT *s) {
             purgestartstream(s, "one.asf", CDREQ_OPENRESET, 0, 0);
             idle();
             restartstream(s, "two.asf");
             idle();
         },
         {"SCDl 21", "SCDl 22", "SCEl 0", "none"}},
        {"open and wait, then a seek",
         [](CDSTREAMSTRUCT *s) {
             purgestartstream(s, "one.asf", CDREQ_OPENRESETWAIT, 0, 0);
             startstream(s, nullptr, CDREQ_SEEK, 200, 0, 0);
         },
         {"SCDl 3", "SCEl 0", "none"}},
        {"switch files keeping what is buffered, then a seek",
         [](CDSTREAMSTRUCT *s) {
             purgestartstream(s, "one.asf", CDREQ_OPENRESET, 0, 0);
             startstream(s, "two.asf", CDREQ_SWITCH, 0, 0, 0);
             startstream(s, nullptr, CDREQ_SEEK, 100, 0, 0);
         },
         {"SCDl 1", "SCDl 2", "SCDl 3", "SCEl 0", "SCDl 22", "SCEl 0", "none"}},
        {"a missing file is skipped",
         [](CDSTREAMSTRUCT *s) {
             purgestartstream(s, "gone.asf", CDREQ_OPENRESET, 0, 0);
             startstream(s, "two.asf", CDREQ_NEXT, 0, 0, 0);
         },
         {"SCDl 21", "SCDl 22", "SCEl 0", "none"}},
    };
    for (const CASE &c : cases) {
        stream = newcdstream(65536, 2048, 0);
        c.requests(stream);
        std::vector<std::string> got;
        while (got.size() <= c.want.size() && (got.empty() || got.back() != "none"))
            got.push_back(next(stream, got.size() + 1 >= c.want.size() ? 100 : 2000));
        EXPECT_EQ(sections(got), sections(c.want)) << c.name;
        delstream(stream);
        stream = nullptr;
    }
}

TEST_F(CdStreamThreaded, ALoopDropsWhatFollowsTheReadPosition)
{
    std::vector<std::vector<uint8_t>> chunks;
    for (int i = 0; i < 6; i++)
        chunks.push_back(chunk("SCDl", i, 100));
    writefile("loop.asf", file(chunks));
    stream = newcdstream(65536, 2048, 0);
    purgestartstream(stream, "loop.asf", CDREQ_OPENRESET, 0, 0);
    EXPECT_EQ(next(stream), "SCDl 0");
    idle();
    startstream(stream, nullptr, CDREQ_LOOP, 400, 1, 0);
    idle();
    EXPECT_EQ(drain(stream, 3), (std::vector<std::string>{"SCDl 4", "SCDl 5", "end"}));
}

TEST_F(CdStreamThreaded, SecondaryStreamsGetTheChunksTheirTagsClaim)
{
    writefile("movie.mov", file({chunk("MVhd", 1, 300), chunk("SCHl", 2, 40), chunk("MVfr", 3, 3000),
                                 chunk("SCDl", 4, 900), chunk("MVfr", 5, 3000), chunk("SCEl", 6, 8)}));
    stream = newcdstream(65536, 2048, 0);
    CDSTREAMSTRUCT *sound = newseccdstream(0x53430000, 0xFFFF0000, 16384, 0); // 'SC'
    ASSERT_NE(sound, nullptr);
    purgestartstream(stream, "movie.mov", CDREQ_OPENRESET, 0, 0);
    EXPECT_EQ(drain(sound, 3), (std::vector<std::string>{"SCHl 2", "SCDl 4", "SCEl 0"}));
    EXPECT_EQ(drain(stream, 4), (std::vector<std::string>{"MVhd 1", "MVfr 3", "MVfr 5", "end"}));
    EXPECT_EQ(next(sound), "end");
}

TEST_F(CdStreamThreaded, AnArchiveSectionStopsAtItsEnd)
{
    std::vector<uint8_t> archive;
    std::vector<int> offsets;
    for (int s = 0; s < 3; s++) {
        offsets.push_back((int)archive.size());
        std::vector<uint8_t> section =
            file({chunk("SCHl", 10 * s, 40), chunk("SCCl", 10 * s + 1, 12), chunk("SCDl", 10 * s + 2, 150),
                  chunk("SCEl", 0, 8)});
        archive.insert(archive.end(), section.begin(), section.end());
        archive.resize((archive.size() + 255) / 256 * 256, 0);
    }
    writefile("speech.big", archive);
    stream = newcdstream(65536, 2048, 0);
    purgestartstream(stream, "speech.big", CDREQ_OPENRESETWAIT, 0, 0);
    startstream(stream, nullptr, CDREQ_SEEK, offsets[1], 0, 0);
    EXPECT_EQ(drain(stream, 4), (std::vector<std::string>{"SCHl 10", "SCCl 11", "SCDl 12", "SCEl 0"}));
    EXPECT_EQ(next(stream, 100), "none");
    EXPECT_EQ(streamidle(), 1);
    // A request queued while a section is read waits for its end. Whether
    // the first section's 'SCEl' is handed out depends on whether the
    // second request was already queued when the reader came to it.
    startstream(stream, nullptr, CDREQ_SEEK, offsets[2], 0, 0);
    startstream(stream, nullptr, CDREQ_SEEK, offsets[0], 0, 0);
    std::vector<std::string> got = drain(stream, 7);
    if (got[3] == "SCEl 0") {
        got.erase(got.begin() + 3);
        got.push_back(next(stream));
    }
    EXPECT_EQ(got, (std::vector<std::string>{"SCHl 20", "SCCl 21", "SCDl 22", "SCHl 0", "SCCl 1", "SCDl 2",
                                             "SCEl 0"}));
}

TEST_F(CdStreamThreaded, DeletingThePrimaryFreesEveryStream)
{
    long long before = poolfreetotal(0);
    stream = newcdstream(65536, 2048, 0);
    newseccdstream(0x53430000, 0xFFFF0000, 16384, 0);
    newseccdstream(0x4D560000, 0xFFFF0000, 16384, 0);
    EXPECT_LT(poolfreetotal(0), before - 65536 - 2 * 16384);
    delstream(stream);
    stream = nullptr;
    EXPECT_EQ(poolfreetotal(0), before);
    EXPECT_EQ(streamidle(), 1);
}

TEST_F(CdStreamThreaded, RequestsAreRefusedWhenThePoolIsEmptyOrTheNameTooLong)
{
    writefile("one.asf", file({chunk("SCDl", 1, 100)}));
    setstreamblocks(2);
    stream = newcdstream(65536, 2048, 0);
    purgestartstream(stream, "one.asf", CDREQ_OPENRESETWAIT, 0, 0);
    // The reader takes requests off the queue meanwhile: two records run
    // out all the same.
    int queued = 0;
    while (startstream(stream, nullptr, CDREQ_SEEK, 0, 0, 0) == 1 && queued < 100000)
        queued++;
    EXPECT_LT(queued, 100000);
    std::string longname(FILE_BUILTBYTES, 'a');
    testing::internal::CaptureStdout();
    EXPECT_EQ(purgestartstream(stream, longname.c_str(), CDREQ_OPEN, 0, 0), 0);
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "purgestartstream - NAME OF 256 CHARACTERS TOO LONG, AT MOST 255: '" + longname + "'\n");
}

TEST_F(CdStreamThreaded, AnIllegalChunkSizeEndsTheSectionWithFillers)
{
    std::vector<uint8_t> bad = chunk("SCDl", 1, 100);
    std::vector<uint8_t> broken = {'S', 'C', 'D', 'l', 3, 0, 0, 0};
    writefile("bad.asf", file({bad, broken, chunk("SCDl", 2, 100)}));
    stream = newcdstream(65536, 2048, 0);
    purgestartstream(stream, "bad.asf", CDREQ_OPENRESET, 0, 0);
    EXPECT_EQ(next(stream), "SCDl 1");
    uint8_t *c = nullptr;
    for (int i = 0; i < 2000 && c == nullptr; i++) {
        c = getstreamchunk(stream);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_NE(c, nullptr);
    ASSERT_NE(c, CDSTREAM_END);
    EXPECT_EQ(c[4], 8); // the primary's filler: its own (empty) tag, 8 bytes
    freestreamchunk(stream, c);
    EXPECT_EQ(next(stream, 100), "none");
}

} // namespace

namespace {

// A purge that interrupts the reader must not cancel the very request it
// queued when the reader takes that request first.
TEST_F(CdStreamThreaded, EveryOpenIsAnsweredHoweverTheReaderIsCaught)
{
    writefile("short.asf", file({chunk("SCDl", 1, 4096), chunk("SCDl", 2, 4096)}));
    stream = newcdstream(65536, 2048, 0);
    for (int round = 0; round < 400; round++) {
        ASSERT_EQ(purgestartstream(stream, "short.asf", CDREQ_OPENRESET, 0, 0), 1);
        ASSERT_EQ(drain(stream, 3), (std::vector<std::string>{"SCDl 1", "SCDl 2", "end"})) << round;
    }
}

// The drive speed is measured on two files of at least 20000 bytes; a
// smaller one is a fatal report naming it.
TEST_F(CdStreamThreaded, TheDriveSpeedIsMeasuredOnFilesBigEnough)
{
    writefile("big1.dat", std::vector<uint8_t>(300000, 7));
    writefile("big2.dat", std::vector<uint8_t>(40000, 9));
    writefile("small.dat", std::vector<uint8_t>(19999, 1));
    setstreamspeed("big1.dat", "big2.dat");
    EXPECT_GT(streamspeed[0], 0);
    EXPECT_GT(streamspeed[1], 0);
    int32_t free = largestfreeblock();
    {
        FatalHookScope hook(throwingfatal);
        try {
            setstreamspeed("small.dat", "big2.dat");
            ADD_FAILURE() << "a small file must be fatal";
        } catch (const FatalError &e) {
            EXPECT_NE(std::string(e.what()).find("setstreamspeed - small.dat FILE IS TOO SMALL"), std::string::npos)
                << e.what();
        }
    }
    EXPECT_EQ(largestfreeblock(), free); // no block left behind
    setstreamspeeddefault();
    EXPECT_EQ(streamspeed[0], 218);
    EXPECT_EQ(streamspeed[1], 300);
}

} // namespace

// On the virtual clock the game's time stands still while its pacers work,
// and the reader must keep up with it, not with the machine: a hand-off to
// the reader (a request, a chunk handed back) returns only once the reader
// has done all it leads to. A file larger than the ring fills it at once
// and leaves the reader waiting for room; a chunk handed back is refilled
// before the call returns; a small file is in the ring whole, with the
// reader idle, as soon as it is asked for. On the real clock the reader
// runs free.
TEST_F(CdStreamThreaded, OnTheVirtualClockAHandOffReturnsWithTheReaderDone)
{
    std::vector<std::vector<uint8_t>> big, small;
    for (int i = 0; i < 200; i++)
        big.push_back(chunk("SCDl", i, 1000));
    for (int i = 0; i < 3; i++)
        small.push_back(chunk("SCDl", 100 + i, 500));
    writefile("big.asf", file(big));
    writefile("small.asf", file(small));
    const PLATCLOCKSTRUCT *clock = platclock;
    platclock = &platclockvirtual;
    stream = newcdstream(65536, 2048, 0);
    ASSERT_NE(stream, nullptr);
    for (int round = 0; round < 10; round++) {
        ASSERT_EQ(purgestartstream(stream, "big.asf", CDREQ_OPENRESET, 0, 0), 1);
        ASSERT_EQ(streamwaiting(stream), 1) << round;
        EXPECT_GT(streambuffered(stream), 32000) << round;
        // What the reader does with the room handed back is done by the
        // time the call returns: a pause adds nothing.
        int refilled = 0;
        for (int i = 0; i < 40; i++) {
            int before = streambuffered(stream);
            uint8_t *c = getstreamchunk(stream);
            ASSERT_NE(c, nullptr);
            ASSERT_NE(c, CDSTREAM_END);
            freestreamchunk(stream, c);
            int after = streambuffered(stream);
            EXPECT_EQ(streamwaiting(stream), 1) << round << " " << i;
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
            EXPECT_EQ(streambuffered(stream), after) << round << " " << i;
            refilled += after > before - 992;
        }
        EXPECT_GT(refilled, 0) << round;
        ASSERT_EQ(purgestartstream(stream, "small.asf", CDREQ_OPENRESET, 0, 0), 1);
        EXPECT_EQ(streamidle(), 1) << round;
        EXPECT_EQ(streambuffered(stream), 3 * 492) << round;
    }
    platclock = clock;
}

namespace {

// The threads of this process.
int threadsnow(void)
{
    int n = 0;
    for (const auto &entry : std::filesystem::directory_iterator("/proc/self/task")) {
        (void)entry;
        n++;
    }
    return n;
}

} // namespace

// A kept reader outlives its stream and serves the next one, each from its
// start; with readers no longer kept, the waiting reader ends and every
// stream starts its own again.
TEST_F(CdStreamThreaded, AKeptReaderServesStreamAfterStreamUntilNoLongerKept)
{
    writefile("a.asf", file({chunk("SCDl", 1, 300), chunk("SCDl", 2, 3000), chunk("SCDl", 3, 40)}));
    const std::vector<std::string> whole = {"SCDl 1", "SCDl 2", "SCDl 3", "end"};
    int alone = threadsnow();
    keepstreamreader(1);
    for (int round = 0; round < 3; round++) {
        stream = newcdstream(65536, 2048, 0);
        ASSERT_NE(stream, nullptr);
        EXPECT_EQ(threadsnow(), alone + 1) << round;
        ASSERT_EQ(restartstream(stream, "a.asf"), 1);
        EXPECT_EQ(drain(stream, 4), whole) << round;
        delstream(stream);
        stream = nullptr;
        EXPECT_EQ(threadsnow(), alone + 1) << "the reader waits for the next stream " << round;
    }
    keepstreamreader(0);
    EXPECT_EQ(threadsnow(), alone);
    stream = newcdstream(65536, 2048, 0);
    ASSERT_NE(stream, nullptr);
    ASSERT_EQ(restartstream(stream, "a.asf"), 1);
    EXPECT_EQ(drain(stream, 4), whole);
    delstream(stream);
    stream = nullptr;
    EXPECT_EQ(threadsnow(), alone);
}
