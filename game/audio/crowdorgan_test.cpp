/*
 * Checks the organ, horns, user cues and background clips by looking at the sound calls they
 * cause, not at their return values alone. A test sets the crowd's shared state, starts an action,
 * lets tick() count the queue down, then reads the recorded calls back through calls() and
 * compares ticks, keys and volumes. Random choices are covered by repeating over many seeds or
 * draws and checking bounds and sets. Queue and record outlive one round, so loops must clear what
 * they count or fill.
 */
#include <set>
#include <string>

#include "game/audio/crowdtest.h"
#include "game/records/install.h"

namespace {

class CrowdOrganTest : public CrowdTest {
protected:
    void SetUp() override
    {
        CrowdTest::SetUp();
        // Clearing also sets the queue running; until then CROWD_Schedule returns 0 and drops the
        // action, so no delayed note or clip would ever come.
        CROWD_ClearQueue();
        snprintf(installpaths.paths[INSTALLKEY_SFX], INSTALL_PATHBYTES, "sfx");
        snprintf(installpaths.paths[INSTALLKEY_PA], INSTALL_PATHBYTES, "pa");
        // Zero means the load started, the one result for which CROWD_LoadAnnouncerBank returns 1
        // and its callers schedule a clip.
        crowdrecorder.loadresult = 0;
        clear();
    }
    void TearDown() override
    {
        installpaths.paths[INSTALLKEY_SFX][0] = 0;
        installpaths.paths[INSTALLKEY_PA][0] = 0;
        CrowdTest::TearDown();
    }
};

TEST_F(CrowdOrganTest, HornsFadeAsLongAfterTheyStartAsTheyWaited)
{
    for (uint32_t seed = 1; seed <= 20; seed++) {
        CROWD_ClearQueue();
        clear();
        CROWD_SeedRandom(seed);
        // CROWD_Horns takes its count and gaps from CROWD_Random but chooses between blast and
        // note with getpresentationrandom, so both are varied.
        seedrandom(seed);
        int32_t t0 = crowdqueue.tickcount;
        CROWD_Horns();
        // The longest case is seven notes 85 ticks apart: the last starts at 595 and fades at
        // 1190, inside 1300.
        tick(1300);
        int notes = 0;
        for (const CROWDCALL &c : calls("play")) {
            ASSERT_TRUE(c.patch == 27 || c.patch == 28);
            EXPECT_GE(c.key, 61);
            EXPECT_LE(c.key, 63);
            EXPECT_EQ(c.volume, 20);
            notes++;
            // Only patch 27 has a fade scheduled; a blast, patch 28, is left to end by itself.
            if (c.patch != 27)
                continue;
            int32_t started = c.tick - t0;
            bool faded = false;
            for (const CROWDCALL &f : calls("ramp", c.handle))
                // (A tick early when the fade takes a later slot than the
                // note's action: the service's pass then counts it at once.)
                faded |= f.key == 10 && f.volume == SND_AUTO_STOP && f.tick - t0 >= 2 * started - 1 &&
                         f.tick - t0 <= 2 * started;
            EXPECT_TRUE(faded) << "note at " << started;
        }
        EXPECT_GE(notes, 5);
        EXPECT_LE(notes, 7);
    }
}

TEST_F(CrowdOrganTest, OrganLoopWaitsLessAsTheCrowdGetsLouder)
{
    // At level 0 the loop sees Q() as 511, not 512: 1600 + 16400 * 511 / 512 gives 17967, and
    // 12000 + 12000 * 511 / 512 gives 23976, which the draw excludes. At level 511 Q() is 0,
    // leaving 1600 to 11999.
    const struct { int32_t level, least, most; } cases[] = {{0, 17967, 23975}, {511, 1600, 11999}};
    for (const auto &c : cases) {
        crowdstate.level = c.level;
        int32_t low = 1 << 30, high = 0;
        for (int i = 0; i < 3000; i++) {
            int32_t wait = CROWD_OrganLoop();
            low = wait < low ? wait : low;
            high = wait > high ? wait : high;
            // Each pass queues up to four notes; left in place they would fill the 48 slots and be
            // evicted, which plays them early.
            CROWD_ClearQueue();
        }
        EXPECT_GE(low, c.least);
        EXPECT_LE(high, c.most);
        EXPECT_LT(low, c.least + 100) << "the whole range is drawn";
        EXPECT_GT(high, c.most - 100);
    }
}

TEST_F(CrowdOrganTest, OrganMelodyNotesFallWithinTheirBounds)
{
    crowdstate.level = 0; // the quiet bounds
    std::set<int32_t> keys;
    for (uint32_t seed = 1; seed <= 40; seed++) {
        CROWD_ClearQueue();
        clear();
        seedrandom(seed);
        int32_t t0 = crowdqueue.tickcount;
        CROWD_OrganMelody();
        tick(200);
        std::vector<CROWDCALL> notes = calls("play", 26);
        ASSERT_GE(notes.size(), 1u);
        ASSERT_LE(notes.size(), 5u);
        EXPECT_EQ(notes[0].key, 56);
        EXPECT_EQ(notes[0].tick, t0);
        // The opening note is played directly with key 56, so it is skipped: a 56 in the set must
        // then come from CROWD_OrganKey.
        for (size_t i = 1; i < notes.size(); i++) {
            int32_t at = notes[i].tick - t0;
            // Lower bounds sit one under the quiet figures because Q() is 511: 30 + 10 * 511 / 512
            // truncates to 39, not 40.
            bool inbounds = (at >= 39 && at < 50) || (at >= 59 && at < 75) || (at >= 79 && at < 90) ||
                            (at >= 114 && at < 125) || (at >= 154 && at < 165);
            EXPECT_TRUE(inbounds) << at;
            keys.insert(notes[i].key);
            EXPECT_GE(notes[i].volume, 24);
            EXPECT_LT(notes[i].volume, 40);
        }
    }
    EXPECT_EQ(keys, (std::set<int32_t>{56, 60, 63}));
}

TEST_F(CrowdOrganTest, WalkUpMusicByGenre)
{
    std::set<std::string> latin, any;
    for (int i = 0; i < 400; i++) {
        // Walk-up clips are queued as kept actions, which are never evicted. Two a pass would fill
        // the queue after 24 passes, and later ones would be dropped.
        CROWD_ClearQueue();
        clear();
        CROWD_WalkUpMusic(4);
        latin.insert(calls("load")[0].name);
        clear();
        // Genre 7 is one past the last, so the pick is made from the whole table.
        CROWD_WalkUpMusic(7);
        any.insert(calls("load")[0].name);
    }
    EXPECT_EQ(latin, (std::set<std::string>{"sfx\\ZLATIN02.GEN", "sfx\\ZLATIN03.GEN"}));
    EXPECT_GT(any.size(), 50u);
    EXPECT_EQ(any.count("sfx\\ZROCK16.GEN") + any.count("sfx\\ZCNTRY01.GEN") + any.count("sfx\\ZPOP06.GEN"), 3u);

    const char *const *stems;
    EXPECT_EQ(CROWD_WalkUpList(0, &stems), 19);
    // The country list repeats its clips 16 and 17 at the end, so entry 18 is not a nineteenth
    // title.
    EXPECT_STREQ(stems[18], "CNTRY17");
    EXPECT_EQ(CROWD_WalkUpList(1, &stems), 16);
    EXPECT_STREQ(stems[11], "ROCK15");
    EXPECT_EQ(CROWD_WalkUpList(6, &stems), 6);
    EXPECT_STREQ(stems[0], "POP01");
    EXPECT_EQ(CROWD_WalkUpList(-1, &stems), 74);
}

TEST_F(CrowdOrganTest, AClipStillPlayingIsNeverCutOff)
{
    gamestate.play.b[PLAY_BATTINGSIDE] = 0;
    // Zero alone means still playing; CROWD_LoadAnnouncerBank then returns -1 before it asks for a
    // load.
    crowdrecorder.done = 0;
    CROWDEVENT_HomeRun();
    EXPECT_TRUE(calls("load").empty());
    EXPECT_EQ(crowdstate.homerunroar, 1) << "the roar goes on";
    // A handle the library does not know is no clip playing.
    crowdrecorder.done = SND_ERR_ARGUMENT;
    EXPECT_EQ(CROWD_LoadAnnouncerBank("HOMER01", 0), 1);
    EXPECT_EQ(calls("load").back().name, "sfx\\ZHOMER01.GEN");
}

TEST_F(CrowdOrganTest, TheFifthInningAnnouncementEchoes)
{
    crowdrecorder.clipresult = 4096;
    // This setting halves the echoes: 70 - 35 = 35 becomes 17.5, expected as 18, and 70 - 45 = 25
    // becomes 12.5, expected as 13.
    soundoptions.crowd = 0x8000;
    gamestate.play.b[PLAY_INNING] = 5;
    int32_t t0 = crowdqueue.tickcount;
    CROWDEVENT_HalfInningOver();
    ASSERT_EQ(calls("load").size(), 1u);
    std::string name = calls("load")[0].name;
    EXPECT_TRUE(name == "pa\\ZSPSHL05.GEN" || name == "pa\\ZSPSHL06.GEN") << name;
    tick(30);
    std::vector<CROWDCALL> clip = calls("clip"), echo = calls("echo");
    ASSERT_EQ(clip.size(), 1u);
    // A delay of 0 still waits for the next timer pass, hence one tick and not none.
    EXPECT_EQ(clip[0].tick - t0, 1);
    EXPECT_EQ(clip[0].volume, 70) << "the manager scales it by the crowd setting";
    ASSERT_EQ(echo.size(), 2u);
    // 15 and 20 ticks after the event: 14 and 19 after the clip, whose
    // action queues them into later slots of the same pass.
    EXPECT_EQ(echo[0].tick - t0, 15);
    EXPECT_EQ(echo[0].key, 110);
    EXPECT_EQ(echo[0].volume, 18) << "35, scaled by the crowd setting";
    EXPECT_EQ(echo[1].tick - t0, 20);
    EXPECT_EQ(echo[1].key, 16);
    EXPECT_EQ(echo[1].volume, 13) << "25, scaled";
    // The next load asks about this handle, so it is held back until the last echo ends, not just
    // the clip.
    EXPECT_EQ(crowdstate.announcevoice, echo[1].handle) << "the last echo's voice";

    // A load that did not start announces nothing (the last clip would
    // play again).
    clear();
    crowdrecorder.loadresult = -1;
    CROWDEVENT_HalfInningOver();
    tick(100);
    EXPECT_TRUE(calls("clip").empty());
}

TEST_F(CrowdOrganTest, ClipsStillLoadingAreRetriedAndGivenUp)
{
    crowdrecorder.clipresult = 0; // the load never finishes
    // CROWD_RALLYFIRST is subtracted from the index, and 41 lands on the third rally clip.
    CROWD_PlayRallyBank(41);
    EXPECT_EQ(calls("load")[0].name, "sfx\\ZRALLY36.GEN");
    tick(2000);
    EXPECT_EQ(calls("clip").size(), 42u) << "the first try and 41 retries, 20 ticks apart";
    EXPECT_EQ(calls("clip")[1].tick - calls("clip")[0].tick, 20);
    // Both retrying actions share this counter; a count left over would cut short the next clip's
    // wait.
    EXPECT_EQ(crowdstate.announceretries, 0);

    clear();
    gamestate.play.b[PLAY_INNING] = 5;
    CROWD_FifthInningAnnouncement();
    tick(1000);
    // The echoing announcement gives up sooner: its counter passes 20 on the 22nd try.
    EXPECT_EQ(calls("clip").size(), 22u);
}

TEST_F(CrowdOrganTest, UserCues)
{
    CROWD_UserCue1();
    ASSERT_EQ(calls("play").size(), 1u);
    EXPECT_EQ(calls("play")[0].patch, 26);
    EXPECT_EQ(calls("play")[0].volume, 127);
    EXPECT_TRUE(calls("bend").empty());
    std::set<int32_t> patches;
    for (int i = 0; i < 100; i++) {
        clear();
        CROWD_UserCue3();
        CROWDCALL c = calls("play")[0];
        patches.insert(c.patch);
        EXPECT_GE(c.key, 61);
        EXPECT_LE(c.key, 63);
    }
    EXPECT_EQ(patches, (std::set<int32_t>{27, 28}));
    clear();
    CROWD_UserCue2();
    EXPECT_EQ(calls("play", 26).size(), 1u);
}

} // namespace
