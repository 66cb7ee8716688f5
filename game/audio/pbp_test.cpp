// The announcer's engine against a recording sound manager: admission by
// rank, closing, id bounds, the ring's limit, the silence filler, the
// simulated game, the speech volume, and the index file's life.
#include <gtest/gtest.h>

#include <filesystem>
#include <unistd.h>

#include "game/audio/pbptest.h"
#include "game/records/gamestate.h"
#include "game/records/install.h"
#include "lib/cmn/mem.h"
#include "lib/cmn/tempfolder.h"
#include "tools/datakit/datakit.h"
#include "tools/datakit/sndstream.h"

namespace {

class Announcer : public ::testing::Test {
protected:
    void SetUp() override
    {
        gamestate.play.b[PLAY_SEASONSIM] = 0;
        PBPTEST_Start();
    }
    void TearDown() override { PBPTEST_Stop(); }
    // An utterance of the given rank: phrases, then the close.
    static void utterance(int type, std::initializer_list<int> ids, const char *name = "Test")
    {
        PBP_SetEventType(type);
        PBP_SetEventName(name);
        for (int id : ids)
            PBP_QueuePhrase(id);
        PBP_QueuePhrase(PBP_CLOSE);
    }
    static int waiting(void) { return (pbpqueue.writeindex - pbpqueue.readindex + PBP_RING) % PBP_RING; }
    // Plays one utterance: hands it over and leaves it as the one playing.
    static void play(int type)
    {
        utterance(type, {7});
        PBPTEST_Pump();
    }
};

TEST_F(Announcer, AdmissionByRank)
{
    // (playing, waiting or -1, new, kept)
    const int cases[][4] = {
        {26, -1, 5, 1},  // nothing waits: kept whatever plays
        {0, 16, 16, 0},  // equal ranks lose
        {0, 16, 17, 1},  // above what waits and what plays
        {17, 16, 17, 0}, // not above what plays
        {20, 16, 17, 0},
        {0, 29, 29, 0},  // an event left unset runs at 29
        {0, 28, 29, 1},
        {26, 26, 27, 1}, // the home team's tune behind the post-game summary
        {27, 26, 27, 0},
    };
    for (const int *c : cases) {
        PBPTEST_Start();
        if (c[0] != 0)
            play(c[0]);
        if (c[1] >= 0)
            utterance(c[1], {1, 2});
        int before = waiting();
        utterance(c[2], {3, 4});
        EXPECT_EQ(waiting() - before, c[3] ? 3 : 0) << c[0] << " " << c[1] << " " << c[2];
        EXPECT_EQ(PBP_GetEventType(), PBP_NOEVENT);
        EXPECT_STREQ(PBP_GetEventName(), "");
    }
}

TEST_F(Announcer, AKeptUtteranceWaitsItsTurnAndIsHandedOverWhole)
{
    utterance(16, {10, 11}, "First");
    utterance(18, {12, 13, 14}, "Second");
    PBP_Update(1);
    ASSERT_EQ(pbptest.heard.size(), 1u);
    EXPECT_EQ(pbptest.heard[0].ids, (std::vector<int>{10, 11}));
    EXPECT_STREQ(PBP_GetPlayingEventName(), "First");
    pbptest.idle = 0;
    PBP_Update(1);
    EXPECT_EQ(pbptest.heard.size(), 1u) << "nothing while the stream speaks";
    pbptest.idle = 1;
    PBP_Update(1);
    ASSERT_EQ(pbptest.heard.size(), 2u);
    EXPECT_EQ(pbptest.heard[1].ids, (std::vector<int>{12, 13, 14}));
    EXPECT_EQ(pbptest.heard[1].name, "Second");
    EXPECT_EQ(pbpqueue.playingtype, 18);
}

TEST_F(Announcer, ClosingNothingOrTwiceLeavesTheRing)
{
    PBP_QueuePhrase(PBP_CLOSE);
    EXPECT_EQ(waiting(), 0);
    utterance(5, {1});
    PBP_QueuePhrase(PBP_CLOSE);
    EXPECT_EQ(waiting(), 2);
}

TEST_F(Announcer, IdBounds)
{
    const int ids[][2] = {{0, 1}, {13466, 1}, {13467, 0}, {-2, 0}, {40000, 0}};
    for (const int *c : ids) {
        PBPTEST_Start();
        PBP_QueuePhrase(c[0]);
        EXPECT_EQ(waiting(), c[1]) << c[0];
        EXPECT_EQ(pbpqueue.badids, 1 - c[1]);
    }
    EXPECT_EQ(PBP_PhraseOffset(13466), 13466 * 256);
    EXPECT_EQ(PBP_PhraseOffset(PBP_CLOSE), -1);
}

TEST_F(Announcer, AShortIndexServesOnlyTheIdsItHolds)
{
    // An index of 100 entries and two bytes of a cut entry: id 99 is the
    // last it can place.
    PBPTEST_Start(100);
    pbptest.index.push_back(1);
    pbptest.index.push_back(2);
    pbpqueue.index = pbptest.index.data();
    pbpqueue.indexbytes = (int32_t)pbptest.index.size();
    PBP_QueuePhrase(99);
    PBP_QueuePhrase(100);
    PBP_QueuePhrase(5000);
    EXPECT_EQ(waiting(), 1);
    EXPECT_EQ(pbpqueue.badids, 2);
    EXPECT_EQ(PBP_PhraseOffset(100), -1);
}

TEST_F(Announcer, AFullRingRefusesPhrasesButStillCloses)
{
    PBP_SetEventType(12);
    for (int i = 0; i < 40; i++)
        PBP_QueuePhrase(100 + i);
    EXPECT_EQ(waiting(), PBP_RING - 2);
    EXPECT_EQ(pbpqueue.overflows, 10);
    PBP_QueuePhrase(PBP_CLOSE);
    EXPECT_EQ(waiting(), PBP_RING - 1);
    PBP_QueuePhrase(1);
    EXPECT_EQ(pbpqueue.overflows, 11);
    PBPTEST_Pump();
    ASSERT_EQ(pbptest.heard.size(), 1u);
    EXPECT_EQ(pbptest.heard[0].ids.size(), (size_t)PBP_RING - 2);
    EXPECT_EQ(pbptest.heard[0].ids.back(), 129);
}

TEST_F(Announcer, SilenceIsFilledOnceEveryThirtySeconds)
{
    for (int t = 0; t < 179; t++)
        PBP_Update(10);
    EXPECT_EQ(waiting(), 0);
    PBP_Update(10);
    EXPECT_EQ(waiting(), 1) << "the filler, with no close";
    // An utterance closed before the next frame goes out with the filler.
    utterance(16, {55});
    PBP_Update(10);
    ASSERT_EQ(pbptest.heard.size(), 1u);
    EXPECT_EQ(pbptest.heard[0].ids, (std::vector<int>{0, 55}));
    // Two phrases handed over: two idle frames are waited out first, then
    // the count starts again from nothing.
    PBP_Update(10);
    PBP_Update(10);
    EXPECT_EQ(pbpqueue.silence, 0);
    for (int t = 0; t < 179; t++)
        PBP_Update(10);
    EXPECT_EQ(waiting(), 0);
    PBP_Update(10);
    EXPECT_EQ(waiting(), 1);
}

TEST_F(Announcer, AColourCommentPlayingRefusesEverything)
{
    utterance(PBP_COLORTYPE, {9});
    PBP_Update(1);
    pbptest.idle = 0;
    EXPECT_EQ(PBP_ColorCommentPlaying(), 1);
    utterance(28, {10});
    EXPECT_EQ(waiting(), 0);
    pbptest.idle = 1;
    EXPECT_EQ(PBP_ColorCommentPlaying(), 0);
}

TEST_F(Announcer, SimulatedGamesAndSilencedSpeechQueueNothingButServiceTheManager)
{
    for (int k = 0; k < 2; k++) {
        PBPTEST_Start();
        if (k == 0)
            gamestate.play.b[PLAY_SEASONSIM] = 1;
        else
            soundoptions.speech = 0;
        utterance(5, {1, 2});
        EXPECT_EQ(waiting(), 0);
        pbptest.newframe = 0;
        PBP_Update(1);
        EXPECT_EQ(pbptest.newframe, 1) << "the manager's service ran";
        gamestate.play.b[PLAY_SEASONSIM] = 0;
    }
    for (int t = 0; t < 400; t++)
        PBP_Update(10);
    EXPECT_EQ(waiting(), 0) << "no filler at volume 0";
}

TEST_F(Announcer, ResetDropsEverythingAndStopsTheStream)
{
    play(26);
    utterance(12, {1});
    pbptest.commands.clear();
    PBP_Reset();
    EXPECT_EQ(waiting(), 0);
    EXPECT_EQ(pbpqueue.playingtype, 0);
    EXPECT_STREQ(PBP_GetPlayingEventName(), "");
    utterance(5, {3});
    utterance(5, {4});
    EXPECT_EQ(waiting(), 2) << "the second waits behind an equal rank";
    EXPECT_NE(pbpqueue.index, nullptr) << "the index stays";
}

// The index file: loaded by the game's set-up, its absence switches the
// commentary off for the run.
class AnnouncerFiles : public ::testing::Test {
protected:
    std::string folder, previous;
    void SetUp() override
    {
        char here[4096];
        previous = getcwd(here, sizeof here) != nullptr ? here : "/";
        folder = maketempfolder("lbpbp");
        ASSERT_EQ(chdir(folder.c_str()), 0);
        ASSERT_NE(initmem(), 0);
        ASSERT_TRUE(KIT_WriteInstall(folder, folder));
        ASSERT_EQ(INSTALL_ReadFile(), 1);
        gamestate.play.b[PLAY_SEASONSIM] = 0;
        PBPTEST_Start();
        pbpqueue.index = nullptr;
    }
    void TearDown() override
    {
        PBPTEST_Stop();
        exitmem();
        if (chdir(previous.c_str()) == 0)
            std::filesystem::remove_all(folder);
    }
    // A speech archive of whole sections, one each 256 bytes (a short
    // phrase each, padded as the archive's sections are).
    static std::vector<uint8_t> sections(int n)
    {
        KITSTREAMFORMAT f;
        f.chunkframes = 40;
        std::vector<uint8_t> archive;
        for (int i = 0; i < n; i++) {
            std::vector<uint8_t> section = KIT_BuildStream(f, std::vector<int16_t>(40, (int16_t)(100 * i)));
            EXPECT_LE(section.size(), 256u);
            archive.insert(archive.end(), section.begin(), section.end());
            archive.resize((size_t)(i + 1) * 256, 0);
        }
        return archive;
    }
    // Bytes as random as the kit sweep's, the same every run.
    static std::vector<uint8_t> noise(size_t size, uint32_t seed)
    {
        std::vector<uint8_t> bytes(size);
        for (uint8_t &b : bytes) {
            seed = seed * 1103515245u + 12345u;
            b = (uint8_t)(seed >> 16);
        }
        return bytes;
    }
};

TEST_F(AnnouncerFiles, AMissingIndexSilencesTheRun)
{
    PBP_Init();
    EXPECT_EQ(commentaryavailable.load(), 0);
    EXPECT_EQ(pbpqueue.index, nullptr);
    EXPECT_TRUE(pbptest.commands.empty()) << "no stream opened";
    PBP_QueuePhrase(1);
    EXPECT_EQ(pbpqueue.writeindex, 0);
}

// The index itself: missing, empty or a folder (the commentary off for the
// run, each said as what it is) or stopping before the last phrase id (the
// phrases past it unspoken) is named with what the game does without it; a
// whole one is not named.
TEST_F(AnnouncerFiles, AMissingOrCutIndexIsNamed)
{
    std::vector<uint8_t> speech = sections(1);
    ASSERT_TRUE(KIT_WriteBytes(folder + "/pbyp/zpbypdem.big", speech.data(), speech.size()));
    const struct {
        int bytes; // -1 no file, -2 a folder
        const char *says;
        int speaking;
    } cases[] = {{3 * (PBP_LASTPHRASE + 1), "", 1},
                 {40401 / 3, "PBP_Init - SPEECH INDEX 'zpbypdem.off' IS DAMAGED (13467 BYTES, PHRASES 0 TO 4488): THE "
                             "OTHERS ARE NOT SPOKEN\n",
                  1},
                 {-1, "PBP_Init - SPEECH INDEX 'zpbypdem.off' IS MISSING: NO COMMENTARY\n", 0},
                 {0, "PBP_Init - SPEECH INDEX 'zpbypdem.off' IS EMPTY: NO COMMENTARY\n", 0},
                 {-2, "PBP_Init - SPEECH INDEX 'zpbypdem.off' IS A FOLDER: NO COMMENTARY\n", 0}};
    int saved = outputmode;
    outputmode = 2;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.bytes);
        std::string path = folder + "/pbyp/zpbypdem.off";
        std::filesystem::remove(path);
        commentaryavailable = 1; // each case a new run
        if (c.bytes == -2)
            std::filesystem::create_directory(path);
        if (c.bytes >= 0) {
            std::vector<uint8_t> index((size_t)c.bytes);
            ASSERT_TRUE(KIT_WriteBytes(path, index.data(), index.size()));
        }
        testing::internal::CaptureStdout();
        PBP_Init();
        EXPECT_EQ(testing::internal::GetCapturedStdout(), c.says);
        EXPECT_EQ(commentaryavailable.load(), c.speaking);
        PBP_Shutdown();
    }
    outputmode = saved;
}

TEST_F(AnnouncerFiles, TheIndexIsLoadedAtInitAndFreedAtShutdown)
{
    std::vector<uint8_t> index(3 * 200);
    index[3 * 150 + 2] = 7; // phrase 150 at byte 7 x 256
    ASSERT_TRUE(KIT_WriteBytes(folder + "/pbyp/zpbypdem.off", index.data(), index.size()));
    PBP_Init();
    ASSERT_NE(pbpqueue.index, nullptr);
    EXPECT_EQ(pbptest.commands, std::vector<int>{SOUNDCMD_OPENSTREAM});
    EXPECT_EQ(PBP_GetEventType(), PBP_NOEVENT);
    EXPECT_EQ(PBP_PhraseOffset(150), 7 * 256);
    PBP_QueuePhrase(150);
    PBP_QueuePhrase(200);
    EXPECT_EQ(pbpqueue.writeindex, 1) << "past the end of this index";
    PBP_Shutdown();
    EXPECT_EQ(pbpqueue.index, nullptr);
    EXPECT_EQ(pbptest.commands.back(), SOUNDCMD_STOPSTREAM);
    EXPECT_EQ(commentaryavailable.load(), 1);
}

// The speech archive beside the index: missing (or a folder, said as one),
// or cut inside a phrase the index places in it, is named; cut where a section ends, it cannot be told
// from an index that places a phrase past its end, and both are named; one
// that holds every phrase is not.
TEST_F(AnnouncerFiles, AMissingOrCutSpeechFileIsNamed)
{
    std::vector<uint8_t> index(3 * (PBP_LASTPHRASE + 1));
    index[3 * 150 + 2] = 7; // phrase 150 at byte 7 x 256, the last
    ASSERT_TRUE(KIT_WriteBytes(folder + "/pbyp/zpbypdem.off", index.data(), index.size()));
    std::vector<uint8_t> archive = sections(8);
    const struct {
        int size; // -1 no file, -2 a folder
        const char *says;
    } cases[] = {{-1, "PBP_Init - SPEECH FILE 'zpbypdem.big' IS MISSING: NO COMMENTARY\n"},
                 {-2, "PBP_Init - SPEECH FILE 'zpbypdem.big' IS A FOLDER: NO COMMENTARY\n"},
                 {7 * 256 + 100, "PBP_Init - SPEECH FILE 'zpbypdem.big' IS DAMAGED (1892 BYTES, A PHRASE AT 1792)"},
                 {7 * 256, "PBP_Init - SPEECH INDEX 'zpbypdem.off' OR FILE 'zpbypdem.big' IS DAMAGED (1 OF ITS PHRASES "
                           "AT NO SECTION, THE FIRST AT 1792): THEY ARE NOT SPOKEN\n"},
                 {8 * 256, ""}};
    int saved = outputmode;
    outputmode = 2;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.size);
        std::string path = folder + "/pbyp/zpbypdem.big";
        std::filesystem::remove(path);
        if (c.size == -2)
            std::filesystem::create_directory(path);
        if (c.size >= 0) {
            ASSERT_TRUE(KIT_WriteBytes(path, archive.data(), (size_t)c.size));
        }
        testing::internal::CaptureStdout();
        PBP_Init();
        std::string said = testing::internal::GetCapturedStdout();
        if (c.says[0] == 0)
            EXPECT_EQ(said, "");
        else
            EXPECT_NE(said.find(c.says), std::string::npos) << said;
        EXPECT_NE(pbpqueue.index, nullptr) << "the index serves what the file holds";
        PBP_Shutdown();
    }
    outputmode = saved;
}

// Random bytes of its size in either file: an archive without a section at
// its start (which opening the stream plays) is named, the stream is not
// opened and there is no commentary, since the library would end the
// program on the first chunk it cannot parse; an index placing its phrases
// nowhere in a whole archive names both files, as the game cannot tell
// which one is damaged, and only the phrases at whole sections are spoken.
TEST_F(AnnouncerFiles, RandomBytesInTheIndexOrTheArchiveAreNamedAndNotSpoken)
{
    std::vector<uint8_t> index(3 * (PBP_LASTPHRASE + 1)), archive = sections(8);
    index[3 * 150 + 2] = 7; // phrase 150 at byte 7 x 256; the others at 0
    const struct {
        bool randomindex, randomarchive;
        const char *says; // "" nothing
        bool spoken, opened;
    } cases[] = {
        {false, false, "", true, true},
        {false, true, "PBP_Init - SPEECH FILE 'zpbypdem.big' IS DAMAGED (2048 BYTES, NO SECTION AT 0): NO COMMENTARY\n",
         false, false},
        {true, false, "PBP_Init - SPEECH INDEX 'zpbypdem.off' OR FILE 'zpbypdem.big' IS DAMAGED (", false, true},
    };
    int saved = outputmode;
    outputmode = 2;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.says);
        std::vector<uint8_t> off = c.randomindex ? noise(index.size(), 7) : index;
        std::vector<uint8_t> big = c.randomarchive ? noise(archive.size(), 8) : archive;
        ASSERT_TRUE(KIT_WriteBytes(folder + "/pbyp/zpbypdem.off", off.data(), off.size()));
        ASSERT_TRUE(KIT_WriteBytes(folder + "/pbyp/zpbypdem.big", big.data(), big.size()));
        commentaryavailable = 1;
        pbptest.commands.clear();
        testing::internal::CaptureStdout();
        PBP_Init();
        std::string said = testing::internal::GetCapturedStdout();
        if (c.says[0] == 0)
            EXPECT_EQ(said, "");
        else
            EXPECT_EQ(said.rfind(c.says, 0), 0u) << said;
        EXPECT_EQ(pbptest.commands == std::vector<int>{SOUNDCMD_OPENSTREAM}, c.opened);
        EXPECT_EQ(commentaryavailable.load(), c.opened ? 1 : 0);
        PBP_QueuePhrase(150);
        PBP_QueuePhrase(1);
        PBP_QueuePhrase(PBP_CLOSE);
        PBPTEST_Pump();
        std::vector<int> heard;
        for (const PBPHEARDSTRUCT &h : pbptest.heard)
            heard.insert(heard.end(), h.ids.begin(), h.ids.end());
        std::vector<int> want;
        if (c.spoken)
            want = {7, 0};
        EXPECT_EQ(heard, want);
        pbptest.heard.clear();
        PBP_Reset();
        PBP_Shutdown();
    }
    outputmode = saved;
}

} // namespace
