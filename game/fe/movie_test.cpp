// The movie player against a stub decoder, display and clock: the frame
// table, the clock's pull towards the sound, the picture times, the drop
// rules, the skip key, the refusals of bad files; and the kit's movies
// played whole through the library's decoder.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <deque>
#include <set>
#include <string>
#include <vector>

#include "game/fe/movie.h"
#include "lib/cmn/filetest.h"
#include "lib/cmn/mem.h"
#include "lib/cmn/tempfolder.h"
#include "lib/gfx/movieoverlay.h"
#include "lib/snd/cdstream.h"
#include "lib/sys/display.h"
#include "lib/sys/key.h"
#include "lib/sys/threads.h"
#include "tools/datakit/intro.h"
#include "tools/datakit/movie.h"
#include "tools/datakit/sndstream.h"

namespace {

// ------------------------------------------------------------- the stubs

// The clock: scripted readings, then one millisecond more at every look.
std::deque<uint32_t> readings;
uint32_t lastreading;
uint32_t stubclock(void)
{
    if (!readings.empty()) {
        lastreading = readings.front();
        readings.pop_front();
    } else {
        lastreading++;
    }
    return lastreading;
}
int playedchunks = -14;
int stubplayed(void)
{
    return playedchunks;
}

// The decoder writes the picture's id (the first word of its data) into
// the buffer's first word, so that a shown buffer tells which picture it is.
uint32_t decodingid;
std::vector<int> beginkinds;
int stubbegin(const uint8_t *data, int32_t length, int kind, int, int, int)
{
    decodingid = length >= 4 ? (uint32_t)data[0] | (uint32_t)data[1] << 8 : 0xFFFF;
    beginkinds.push_back(kind);
    return 1;
}
const uint8_t *firstblockreference;
int stubblock(const uint8_t *reference, uint8_t *output, int)
{
    for (int i = 0; i < movieplayer.buffercount; i++)
        if (output == movieplayer.frames[i].buffer) {
            firstblockreference = reference;
            memcpy(output, &decodingid, 4);
        }
    return 1;
}
std::vector<int> shownids;
void stubshow(const uint8_t *frame)
{
    uint32_t id;
    memcpy(&id, frame, 4);
    shownids.push_back((int)id);
}
struct FATE {
    int fate;
    int32_t time, now;
};
std::vector<FATE> fates;
void stubreport(int fate, int32_t time, int32_t now)
{
    fates.push_back({fate, time, now});
}
std::deque<int> keys;
int stubkeys(void)
{
    if (keys.empty())
        return 0;
    int k = keys.front();
    keys.pop_front();
    return k;
}

void installstubs(void)
{
    movieservices = {stubbegin, stubblock, stubshow, stubclock, stubplayed, stubreport, nullptr};
    readings.clear();
    lastreading = 1000;
    playedchunks = -14;
    beginkinds.clear();
    shownids.clear();
    fates.clear();
    keys.clear();
    setkeysource(stubkeys);
}

// ------------------------------------------------------------- the table

struct MovieTable : TempFolderTest {
    void SetUp() override
    {
        TempFolderTest::SetUp();
        ASSERT_NE(initmem(), 0);
        installstubs();
        ASSERT_EQ(MOVIE_AllocYUV(0, 0, 16, 16, 6, 1, 1), 1);
    }
    void TearDown() override
    {
        MOVIE_FreeFrameQueue();
        MOVIE_ResetServices();
        setkeysource(defaultkeysource);
        TempFolderTest::TearDown();
    }
    // Decodes "picture id" into the free buffer and queues it at time.
    void queue(int id, int32_t time)
    {
        uint8_t *b = MOVIE_GetFreeBuffer();
        ASSERT_NE(b, nullptr);
        memcpy(b, &id, 4);
        MOVIE_QueueFrame(time);
    }
    std::set<uint8_t *> buffers()
    {
        std::set<uint8_t *> s;
        for (int i = 0; i < movieplayer.buffercount; i++)
            s.insert(movieplayer.frames[i].buffer);
        return s;
    }
};

TEST_F(MovieTable, TheLatestDuePictureIsShownAndTheEarlierOnesNever)
{
    queue(0, 0);
    queue(1, 66);
    queue(2, 133);
    std::set<uint8_t *> before = buffers();
    EXPECT_EQ(MOVIE_ShowDueFrames(140), 1);
    EXPECT_EQ(shownids, std::vector<int>({2}));
    EXPECT_EQ(movieplayer.queued, 0);
    EXPECT_EQ(buffers(), before) << "the six buffers only changed places";
    EXPECT_EQ(buffers().size(), 6u);

    queue(3, 66);
    EXPECT_EQ(MOVIE_ShowDueFrames(65), 0) << "nothing due yet";
    EXPECT_EQ(movieplayer.queued, 1);
    EXPECT_EQ(MOVIE_ShowDueFrames(66), 1);
    EXPECT_EQ(shownids, std::vector<int>({2, 3}));
    EXPECT_EQ(MOVIE_ShowDueFrames(1000), 0) << "an empty queue shows nothing";
}

TEST_F(MovieTable, ANewTimeEqualToAQueuedOneGoesAheadOfIt)
{
    queue(0, 100);
    queue(1, 200);
    queue(2, 100);
    queue(3, 50);
    std::vector<std::pair<int32_t, int>> order;
    for (int i = 0; i < movieplayer.queued; i++) {
        int id;
        memcpy(&id, movieplayer.frames[i].buffer, 4);
        order.push_back({movieplayer.frames[i].time, id});
    }
    EXPECT_EQ(order, (std::vector<std::pair<int32_t, int>>{{50, 3}, {100, 2}, {100, 0}, {200, 1}}));
    EXPECT_EQ(MOVIE_ShowDueFrames(100), 1);
    EXPECT_EQ(shownids, std::vector<int>({0})) << "the last of the pictures due at 100";
}

// Six buffers, a queue that fills and empties in every pattern: the
// buffers stay six distinct blocks, and the decode target is never the
// buffer the next predicted picture reads.
TEST_F(MovieTable, BuffersStayDistinctAndTheReferenceIsNeverReused)
{
    std::set<uint8_t *> all = buffers();
    uint32_t seed = 7;
    int32_t time = 0, shownto = 0;
    for (int step = 0; step < 2000; step++) {
        seed = seed * 1103515245u + 12345u;
        uint8_t *b = MOVIE_GetFreeBuffer();
        if ((seed >> 16) % 3 != 0 && b != nullptr) {
            ASSERT_NE(b, movieplayer.reference) << "step " << step;
            // One picture in four becomes the reference, as 'MADe' runs
            // leave the reference shown long before the next one comes.
            if ((seed >> 20) % 4 == 0)
                movieplayer.reference = b;
            MOVIE_QueueFrame(time += 10);
        } else {
            MOVIE_ShowDueFrames(shownto += 15);
        }
        ASSERT_EQ(buffers(), all) << "step " << step;
    }
}

TEST_F(MovieTable, ASixthDroppablePictureInARowIsNotDecodedIntoItsReference)
{
    // The reference is shown; five droppable pictures fill five buffers.
    queue(0, 0);
    movieplayer.reference = movieplayer.frames[0].buffer;
    uint8_t *reference = movieplayer.frames[0].buffer;
    MOVIE_ShowDueFrames(0);
    for (int i = 1; i <= 5; i++)
        queue(i, i * 10);
    EXPECT_EQ(MOVIE_GetFreeBuffer(), nullptr) << "the only free buffer holds the reference";
    MOVIE_ShowDueFrames(10);
    uint8_t *b = MOVIE_GetFreeBuffer();
    ASSERT_NE(b, nullptr);
    EXPECT_NE(b, reference);
}

TEST_F(MovieTable, MoreThanSixteenBuffersAreRefusedWithNothingKept)
{
    MOVIE_FreeFrameQueue();
    int32_t free = largestfreeblock();
    EXPECT_EQ(MOVIE_AllocYUV(0, 0, 16, 16, 17, 1, 1), 0);
    EXPECT_EQ(MOVIE_AllocYUV(0, 0, 16, 16, 0, 1, 1), 0);
    EXPECT_EQ(largestfreeblock(), free);
    // Buffers that cannot all be reserved: the ones that were go back.
    checkswitch = 0;
    EXPECT_EQ(MOVIE_AllocYUV(0, 0, 2048, 2048, 16, 1, 1), 0);
    EXPECT_EQ(largestfreeblock(), free);
    EXPECT_EQ(movieplayer.buffercount, 0);
    ASSERT_EQ(MOVIE_AllocYUV(0, 0, 16, 16, 6, 1, 1), 1);
}

// ------------------------------------------------------------- the clock

TEST(MovieClock, PlaybackLevelsFollowTheProcessorClock)
{
    struct {
        uint64_t hz;
        int level;
    } cases[] = {{0, 1}, {132999999, 1}, {133000000, 2}, {199999999, 2}, {200000000, 3}, {3000000000u, 3}};
    for (auto c : cases)
        EXPECT_EQ(MOVIE_PlaybackLevel(c.hz), c.level) << c.hz;
}

// A sound that runs steadily ahead of the clock: the clock jumps towards it
// once the smoothed difference passes the limit, never for a small lead.
TEST(MovieClock, ALeadOfFortyMillisecondsIsFollowedAndOneOfTwentyIsNot)
{
    struct {
        int lead;
        bool jumps;
    } cases[] = {{40, true}, {-40, true}, {20, false}, {-20, false}, {33, false}, {34, true}};
    for (auto c : cases) {
        installstubs();
        const int32_t period = 100 << 16; // 100 ms a sound chunk
        readings = {5000};
        MOVIE_StartClock(period);
        bool jumped = false;
        for (int k = 1; k <= 60 && !jumped; k++) {
            // The clock reads k periods less the lead when chunk k has played.
            uint32_t ms = 5000 + (uint32_t)(k * 100 - c.lead);
            readings = {ms};
            playedchunks = k;
            int32_t now = MOVIE_ClockNow();
            jumped = now != (int32_t)(ms - 5000);
            if (jumped) {
                EXPECT_NEAR(now, k * 100, 12) << "the clock moves by about the lead " << c.lead;
            }
        }
        EXPECT_EQ(jumped, c.jumps) << "lead " << c.lead;
        MOVIE_ResetServices();
    }
}

TEST(MovieClock, WithoutSoundTheClockRunsFreeAndAStalledCountChangesNothing)
{
    installstubs();
    readings = {100, 350};
    MOVIE_StartClock(0);
    playedchunks = 1000;
    EXPECT_EQ(MOVIE_ClockNow(), 250);
    readings = {100};
    MOVIE_StartClock(66 << 16);
    playedchunks = -14; // the streamer idle
    readings = {5100};
    EXPECT_EQ(MOVIE_ClockNow(), 5000);
    MOVIE_ResetServices();
}

// ------------------------------------------------------------- the player

// A picture chunk whose data is its id.
std::vector<uint8_t> picture(const char *tag, int id, int32_t period, int width = 32, int height = 32)
{
    std::vector<uint8_t> p;
    KIT_PutWord(p, 0);
    KIT_PutWord(p, (uint32_t)period);
    p.push_back((uint8_t)width);
    p.push_back((uint8_t)(width >> 8));
    p.push_back((uint8_t)height);
    p.push_back((uint8_t)(height >> 8));
    p.push_back(0);
    p.push_back(4);
    p.push_back(0);
    p.push_back(0);
    KIT_PutWord(p, (uint32_t)id);
    std::vector<uint8_t> out;
    KIT_StreamChunk(out, tag, p);
    return out;
}

struct MoviePlayer : TempFolderTest {
    int software = 0;
    void SetUp() override
    {
        TempFolderTest::SetUp();
        ASSERT_NE(initmem(), 0);
        initmainthread(0);
        setstreamblocks(8);
        screenwidth = 640;
        screenheight = 480;
        installstubs();
        movieplayer.cannotskip = 0;
    }
    void TearDown() override
    {
        MOVIE_ResetServices();
        setkeysource(defaultkeysource);
        resetoverlaydisplay();
        TempFolderTest::TearDown();
    }
    // A display that offers a stretching blit of YUY2 surfaces: the
    // droppable pictures are then dropped only when they are late.
    void hardwaredisplay(void)
    {
        overlaydisplay.getcaps = [](uint32_t *caps) {
            *caps = OVERLAYCAPS_BLTFOURCC | OVERLAYCAPS_BLTSTRETCH;
            return (int)OVERLAY_OK;
        };
        softwareonly = 0;
    }
    int softwareonly = 1;
    // Plays a file made of the tags given (ids 0, 1, ...) at the period.
    int play(const std::vector<const char *> &tags, int32_t period, const char *extra = nullptr)
    {
        std::vector<uint8_t> bytes;
        for (size_t i = 0; i < tags.size(); i++) {
            std::vector<uint8_t> c = picture(tags[i], (int)i, period);
            bytes.insert(bytes.end(), c.begin(), c.end());
            if (extra != nullptr && i == 0)
                KIT_StreamChunk(bytes, extra, {1, 2, 3});
        }
        writebytes("m.mad", KITBYTES(bytes.begin(), bytes.end()));
        return MOVIE_PlayStream("m.mad", &software, 3, softwareonly);
    }
    int fateof(int32_t time)
    {
        for (const FATE &f : fates)
            if (f.time == time && f.fate != MOVIE_PASSEDOVER)
                return f.fate;
        return -1;
    }
};

const int32_t PERIOD_66 = 4369067; // 200/3 ms, rounded up to the next 16.16 step

TEST_F(MoviePlayer, PictureTimesAccumulateWithoutDrift)
{
    ASSERT_EQ(play({"MADk", "MADm", "MADm", "MADm", "MADm"}, PERIOD_66), 1);
    std::vector<int32_t> shown;
    for (const FATE &f : fates)
        if (f.fate == MOVIE_SHOWN)
            shown.push_back(f.time);
    EXPECT_EQ(shown, (std::vector<int32_t>{0, 66, 133, 200, 266}));
    EXPECT_EQ(shownids, (std::vector<int>{0, 1, 2, 3, 4}));
    EXPECT_GE(lastreading - 1000, 333u) << "the end comes one period after the last picture";
}

// The clock reads 1000 as it starts and then t ms later at the main
// loop's first look; six pictures were decoded ahead.
TEST_F(MoviePlayer, DropRulesAtTheStart)
{
    struct {
        const char *what;
        int32_t period;
        std::vector<const char *> tags;
        uint32_t firstlook;
        std::vector<int> dropped, shown; // picture numbers
    } cases[] = {
        // The seventh picture is due at 100: droppable, it goes.
        {"droppable at 100", 1092267, {"MADk", "MADm", "MADm", "MADm", "MADm", "MADm", "MADe", "MADm"}, 1000,
         {6}, {7}},
        // A predicted one due at 100 is decoded.
        {"predicted at 100", 1092267, {"MADk", "MADm", "MADm", "MADm", "MADm", "MADm", "MADm"}, 1000, {}, {6}},
        // Due at 50: it goes with all up to the next key picture, a key
        // picture itself too.
        {"anything at 50", 546134,
         {"MADk", "MADm", "MADm", "MADm", "MADm", "MADm", "MADk", "MADm", "MADe", "MADk", "MADm"}, 1000,
         {6, 7, 8}, {9}},
        // Two droppable in a row at 120 and 140 with now 20 (period 20):
        // the first goes, the second is decoded in the same pass.
        {"two droppable", 20 << 16, {"MADk", "MADm", "MADm", "MADm", "MADm", "MADm", "MADe", "MADe", "MADm"}, 1020,
         {6}, {7}},
    };
    hardwaredisplay();
    for (auto &c : cases) {
        installstubs();
        readings = {1000, c.firstlook};
        ASSERT_EQ(play(c.tags, c.period), 1) << c.what;
        EXPECT_EQ(software, 0);
        for (int n : c.dropped)
            EXPECT_EQ(fateof((int32_t)((int64_t)n * c.period >> 16)), MOVIE_DROPPED) << c.what << " picture " << n;
        for (int n : c.shown)
            EXPECT_NE(std::find(shownids.begin(), shownids.end(), n), shownids.end()) << c.what << " picture " << n;
    }
}

TEST_F(MoviePlayer, EscapeEndsTheMovieAfterTheQueuedPicturesUnlessItCannotBeSkipped)
{
    std::vector<const char *> tags(15, "MADm");
    tags[0] = "MADk";
    keys = {'a', 27};
    ASSERT_EQ(play(tags, 70 << 16), 1);
    EXPECT_EQ(movieplayer.stop, 1);
    // Two pictures decoded after the prefill read the two keys; the six
    // then queued are still shown at their times.
    ASSERT_FALSE(shownids.empty());
    EXPECT_EQ(shownids.back(), 7);
    EXPECT_EQ(fates.back().fate, MOVIE_SHOWN);
    EXPECT_EQ(fates.back().time, 490);

    installstubs();
    movieplayer.cannotskip = 1;
    keys = {27};
    ASSERT_EQ(play(tags, 70 << 16), 1);
    EXPECT_EQ(movieplayer.stop, 0);
    EXPECT_EQ(keys.size(), 1u) << "the key stays for the next movie";
    EXPECT_EQ(shownids.back(), 14);
}

TEST_F(MoviePlayer, OtherChunksAreSkippedAndShortPicturesDropped)
{
    std::vector<uint8_t> bytes;
    auto add = [&](const std::vector<uint8_t> &c) { bytes.insert(bytes.end(), c.begin(), c.end()); };
    add(picture("MADk", 0, 10 << 16));
    KIT_StreamChunk(bytes, "JUNK", {1, 2, 3, 4});
    KIT_StreamChunk(bytes, "MADm", {1, 2, 3, 4}); // 12 bytes: no header
    add(picture("MADm", 2, 10 << 16));
    writebytes("m.mad", KITBYTES(bytes.begin(), bytes.end()));
    ASSERT_EQ(MOVIE_PlayStream("m.mad", &software, 3, 1), 1);
    EXPECT_EQ(shownids, (std::vector<int>{0, 2}));
    EXPECT_EQ(fateof(10), MOVIE_DROPPED);
    EXPECT_EQ(beginkinds, (std::vector<int>{0, 1}));
}

// A file the player cannot start with: refused, every block given back.
TEST_F(MoviePlayer, BadFirstPicturesAreRefusedAndEverythingReleased)
{
    int32_t free = largestfreeblock();
    struct {
        const char *what;
        std::vector<uint8_t> bytes;
    } cases[] = {
        {"empty", {}},
        {"no pictures", [] { std::vector<uint8_t> b; KIT_StreamChunk(b, "JUNK", {1}); return b; }()},
        {"predicted first", picture("MADm", 0, 10 << 16)},
        {"width 24", picture("MADk", 0, 10 << 16, 24, 32)},
        {"height 0", picture("MADk", 0, 10 << 16, 32, 0)},
        {"negative", picture("MADk", 0, 10 << 16, -32, 32)},
        {"wider than half the screen", picture("MADk", 0, 10 << 16, 336, 32)},
        {"taller than half the screen", picture("MADk", 0, 10 << 16, 32, 256)},
        {"period past a second", picture("MADk", 0, (1000 << 16) + 1)},
        {"negative period", picture("MADk", 0, -1)},
        {"short key", [] { std::vector<uint8_t> b; KIT_StreamChunk(b, "MADk", {1, 2}); return b; }()},
    };
    for (auto &c : cases) {
        writebytes("m.mad", KITBYTES(c.bytes.begin(), c.bytes.end()));
        EXPECT_EQ(MOVIE_PlayStream("m.mad", &software, 3, 1), 0) << c.what;
        EXPECT_TRUE(shownids.empty()) << c.what;
        EXPECT_EQ(largestfreeblock(), free) << c.what;
    }
    EXPECT_EQ(MOVIE_PlayStream("missing.mad", &software, 3, 1), 0);
    EXPECT_EQ(largestfreeblock(), free);
}

TEST_F(MoviePlayer, NumberedMoviesBeyondThreePlayNothing)
{
    EXPECT_EQ(MOVIE_PlayNumbered(4), 1);
    EXPECT_EQ(MOVIE_PlayNumbered(99), 1);
    EXPECT_EQ(MOVIE_PlayNumbered(-1), 1);
    EXPECT_TRUE(fates.empty());
}

// The kit's movie through the library's decoder: every picture decodes to
// what the kit drew (the software display drops the droppable ones), and
// cut or damaged copies play what they can or are refused, never more.
TEST_F(MoviePlayer, KitMovieDecodesAndDamagedCopiesAreSafe)
{
    KITMOVIESTRUCT m;
    m.pictures = 20;
    std::vector<uint8_t> whole = KIT_BuildMovie(m);
    MOVIE_ResetServices();
    std::vector<std::vector<uint8_t>> frames;
    static std::vector<std::vector<uint8_t>> *seen;
    seen = &frames;
    movieservices.show = [](const uint8_t *frame) {
        seen->emplace_back(frame, frame + 160 * 112 * 2);
    };
    movieservices.milliseconds = stubclock;
    movieservices.report = stubreport;
    writebytes("m.mad", KITBYTES(whole.begin(), whole.end()));
    ASSERT_EQ(MOVIE_PlayStream("m.mad", &software, 3, 1), 1);
    EXPECT_EQ(software, 1);
    ASSERT_GE(frames.size(), 10u);
    std::vector<uint8_t> drawn = KIT_IntroPicture(m, 0);
    EXPECT_GT(KIT_MoviePSNR(frames[0].data(), drawn.data(), 160, 112), 30.0);
    drawn = KIT_IntroPicture(m, 18);
    EXPECT_GT(KIT_MoviePSNR(frames.back().data(), drawn.data(), 160, 112), 30.0) << "the last picture";

    // The damaged copies on a clock that runs fast: a damaged file may
    // play long, never for ever.
    movieservices.milliseconds = [] { return lastreading += 50; };
    int32_t free = largestfreeblock();
    uint32_t seed = 3;
    for (size_t cut : {whole.size() - 1, whole.size() / 2, (size_t)100, (size_t)30, (size_t)8}) {
        writebytes("m.mad", KITBYTES(whole.begin(), whole.begin() + (long)cut));
        MOVIE_PlayStream("m.mad", &software, 3, 1);
        EXPECT_EQ(largestfreeblock(), free) << cut;
    }
    for (int round = 0; round < 20; round++) {
        std::vector<uint8_t> bad = whole;
        for (int k = 0; k < 8; k++) {
            seed = seed * 1103515245u + 12345u;
            bad[(seed >> 8) % bad.size()] ^= (uint8_t)(1 + (seed >> 24) % 255);
        }
        writebytes("m.mad", KITBYTES(bad.begin(), bad.end()));
        MOVIE_PlayStream("m.mad", &software, 3, 1);
        EXPECT_EQ(largestfreeblock(), free) << round;
    }
}

} // namespace
