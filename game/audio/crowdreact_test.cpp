/*
 * Fires crowd events at a game state set by hand and checks the sound calls that reach the
 * recording host. A test sets the batter, the side batting and the play counts, takes now() as its
 * origin, fires a CROWDEVENT function and then runs the service with tick(). What the event starts
 * itself is on record before a tick runs; delayed cues come out of the crowd queue as the ticks
 * pass. The crowd, game and recorder states are globals, so the fixture brings them to a known
 * point and seeds both random generators, and clear() marks where the listening starts.
 */
#include <cmath>
#include <sstream>

#include "game/audio/crowdtest.h"
#include "game/league/playerdb.h"
#include "game/records/install.h"

namespace {

// The timeline from a tick on, one call a line: tick op a b c d.
std::string timeline(int32_t from = 0)
{
    // The columns keep the recorder's argument order, so their sense depends on the operation. In
    // "400 ramp 32 150 32 0" the first 32 is a handle, 150 the ticks and the second 32 the target
    // volume. The handle a play returns is not printed; it follows from the order of the plays.
    std::ostringstream out;
    for (const CROWDCALL &c : crowdrecorder.calls)
        out << c.tick - from << " " << c.op << " " << c.patch << " " << c.key << " " << c.volume << " " << c.bend
            << (c.name.empty() ? "" : " ") << c.name << "\n";
    return out.str();
}

class CrowdReactTest : public CrowdTest {
protected:
    ACTORSTRUCT batter{};
    PLAYERCARDSTRUCT card{};
    void SetUp() override
    {
        CrowdTest::SetUp();
        CROWD_StartGame();
        // Past the opening cues, so only what a test does is heard.
        tick(2100);
        // Clearing the queue also drops the repeating level action, so it is scheduled again;
        // without it crowdstate.level would no longer follow its target.
        CROWD_ClearQueue();
        CROWD_Schedule(0, CROWD_LevelTick, 0, 0, 1);
        CROWD_QuietReset();
        // This has to follow CrowdTest::SetUp, which replaces the whole gamestate and would wipe
        // the pointer.
        gamestate.batter = &batter;
        batter.card = &card;
        seedrandom(11); // the library and the presentation generator
        CROWD_SeedRandom(5);
        clear();
        // The opening cues have used up handles. Starting again at 32, with 32 more for each play,
        // lets a timeline name them: the first play gets 32, the second 64, the third 96.
        crowdrecorder.nexthandle = 32;
    }
    void crowdclass(int c, int genre = 0)
    {
        PLAYERDB_SetCardField(&card, 14, c);
        PLAYERDB_SetCardField(&card, 13, genre);
    }
    // Read it before the event, so that tick 0 of a timeline is the tick of the event itself.
    int32_t now() const { return crowdqueue.tickcount; }
};

TEST_F(CrowdReactTest, VisitingBatterUpTimeline)
{
    crowdclass(2);
    // The level starts 8 below the coming target of 168. A step is at most 12, so a single step at
    // tick 1 gets there and no more level calls follow until the target moves.
    crowdstate.level = 160;
    crowdstate.target = 160;
    int32_t t0 = now();
    CROWDEVENT_BatterUp();
    EXPECT_EQ(crowdstate.interest, 3);
    // The level action runs every 6 ticks from tick 1, and 1 + 84 x 6 = 505 is its first run after
    // the target drops at 500. Running to 520 takes in the steps at 505, 511 and 517 and stops
    // before the one at 523.
    tick(520);
    // The level walks up to the new target (168); at 400 the soft pair
    // rises from nothing and the murmur starts; the quiet single cheer for
    // a visitor; from 500 the level walks down to the inning's target (17).
    EXPECT_EQ(timeline(t0), "1 level 168 0 0 0\n"
                            "400 play 5 63 0 64\n"
                            "400 bend 32 0 0 33\n"
                            "400 ramp 32 150 32 0\n"
                            "400 play 6 63 0 64\n"
                            "400 bend 64 0 0 34\n"
                            "400 ramp 64 150 32 0\n"
                            "400 play 14 63 95 64\n"
                            "400 bend 96 0 0 41\n"
                            "405 play 13 63 12 64\n"
                            "405 bend 128 0 0 30\n"
                            "505 level 156 0 0 0\n"
                            "511 level 144 0 0 0\n"
                            "517 level 132 0 0 0\n");
    // The target has already dropped while the level is still at 132, on its way down.
    EXPECT_EQ(crowdstate.target, 17);
}

TEST_F(CrowdReactTest, HomeBatterUpByCrowdClass)
{
    crowdrecorder.loadresult = 0;
    // A nonzero answer stands for a clip that has loaded, so the clip plays on the first try; 0
    // would mean it is still loading.
    crowdrecorder.clipresult = 4000;
    installpaths.paths[INSTALLKEY_SFX][0] = 0;
    home(true);
    crowdclass(2, 4);
    int32_t t0 = now();
    CROWDEVENT_BatterUp();
    // No tick has run yet: the load is asked for inside the event, well ahead of the clip at 200.
    ASSERT_EQ(calls("load").size(), 1u);
    EXPECT_TRUE(calls("load")[0].name == "\\ZLATIN02.GEN" || calls("load")[0].name == "\\ZLATIN03.GEN");
    tick(700);
    ASSERT_EQ(calls("clip").size(), 1u);
    EXPECT_EQ(calls("clip")[0].tick - t0, 200);
    EXPECT_EQ(calls("clip")[0].volume, 66);
    // The patch filter compares the first recorded argument, which for a section call is the
    // section number, so this picks the calls for section 0.
    std::vector<CROWDCALL> sections = calls("section", 0);
    ASSERT_FALSE(sections.empty());
    EXPECT_EQ(sections[0].tick - t0, 400) << "the two cheers";
    std::vector<CROWDCALL> horns = calls("play", 27), blasts = calls("play", 28);
    ASSERT_FALSE(horns.empty() && blasts.empty());
    // Either patch may sound, so the first call of whichever list has one is timed; the assertion
    // above makes sure that one of them does.
    EXPECT_GT((horns.empty() ? blasts : horns)[0].tick - t0, 420);

    // The crowd does not know a class-3 batter: the walk-up music only.
    CROWD_ClearQueue();
    crowdrecorder.done = 1;
    crowdclass(3);
    clear();
    CROWDEVENT_BatterUp();
    tick(700);
    // The empty check comes first because the list may hold nothing to index. On failure the
    // timeline prints absolute crowd ticks, as no origin is passed.
    EXPECT_TRUE(calls("play").empty() || calls("play")[0].patch == 14) << timeline();
    EXPECT_EQ(calls("load").size(), 1u);
}

// The batted ball's velocity for a horizontal speed in mph, split 3:4
// between x and z (the height does not count).
void hitat(double mph, int kind = 1)
{
    // The speed becomes a 16.16 fixed-point length, and since 0.6 and 0.8 squared add up to 1, x
    // and z together keep it whole. For 80 mph the length is about 31.29, x about 18.77 and z
    // about 25.03.
    double length = mph / 2.5568 * 65536.0;
    gamestate.ball.velocity16[0] = (int32_t)std::lround(length * 0.6);
    // About 35 mph of height, enough to show if it were counted: a 12.5 mph ball would then come
    // to about 37 mph and sound patch 51 instead of 49.
    gamestate.ball.velocity16[1] = 900000;
    gamestate.ball.velocity16[2] = (int32_t)std::lround(length * 0.8);
    gamestate.play.b[PLAY_CONTACTKIND] = (uint8_t)kind;
}

TEST_F(CrowdReactTest, BallHitSoundBySpeed)
{
    // The speeds sit in pairs on both sides of each change: volume 90 to 100 near 16 mph, 100 to
    // 110 near 28, patch 49 to 51 near 36, volume 110 to 127 between 40.5 and 41.1. Kinds 1 to 3
    // go by speed; kind 4 gives the same sound at 90 mph as at 3.
    const struct { double mph; int kind, patch, volume; } cases[] = {
        {12.5, 1, 49, 90},  {15.9, 2, 49, 90},   {16.1, 3, 49, 100}, {27.9, 1, 49, 100}, {28.1, 1, 49, 110},
        {35.9, 1, 49, 110}, {36.1, 1, 51, 110},  {40.5, 1, 51, 110}, {41.1, 1, 51, 127}, {80.0, 1, 51, 127},
        {90.0, 4, 48, 100}, {3.0, 4, 48, 100},   {5.0, 5, 52, 100},
    };
    for (const auto &c : cases) {
        hitat(c.mph, c.kind);
        clear();
        CROWDEVENT_BallHit();
        ASSERT_FALSE(crowdrecorder.calls.empty());
        // A reference into the recorder's list, good only until the next clear() or recorded call.
        const CROWDCALL &first = crowdrecorder.calls[0];
        EXPECT_EQ(first.op, "play");
        EXPECT_EQ(first.patch, c.patch) << c.mph << " mph";
        EXPECT_EQ(first.volume, c.volume) << c.mph << " mph";
    }
    // The hit raises the target by a tenth of the way up per point of
    // interest.
    crowdstate.interest = 5;
    // The 200 is there to be discarded: the event first recomputes the target to 168 and then adds
    // 34 for each of the 5 points, giving 338.
    crowdstate.target = 200;
    CROWDEVENT_BallHit();
    EXPECT_EQ(crowdstate.target, 168 + 34 * 5) << "recomputed (168), then raised";
    EXPECT_EQ(crowdstate.hitflag, 1);
}

TEST_F(CrowdReactTest, StrikesAndBalls)
{
    home(true);
    gamestate.play.b[PLAY_STRIKES] = 1;
    int32_t t0 = now();
    CROWDEVENT_Strike();
    tick(100);
    std::vector<CROWDCALL> call = calls("play");
    ASSERT_EQ(call.size(), 1u);
    EXPECT_EQ(call[0].tick - t0, 100);
    EXPECT_TRUE(call[0].patch == 35 || call[0].patch == 37);
    EXPECT_GE(call[0].volume, 79) << "the level volume";
    // A value the crowd would not keep, so that the reset at 200 shows.
    crowdstate.target = 300;
    tick(100);
    EXPECT_EQ(crowdstate.target, 17) << "the target goes back to the inning's at 200";

    // The third strike sounds at once.
    clear();
    gamestate.play.b[PLAY_STRIKES] = 3;
    CROWDEVENT_Strike();
    ASSERT_FALSE(calls("play").empty());
    EXPECT_TRUE(calls("play")[0].patch == 40 || calls("play")[0].patch == 41);

    // Ball four recomputes now; balls one to three wait for 200.
    gamestate.play.b[PLAY_STRIKES] = 2;
    gamestate.play.b[PLAY_BALLS] = 4;
    crowdstate.target = 0;
    CROWDEVENT_Ball();
    EXPECT_EQ(crowdstate.target, 168 + 128 + 32);
    // Drops what the earlier strikes and ball four left queued, so that the change seen at 200 can
    // come only from ball three.
    CROWD_ClearQueue();
    gamestate.play.b[PLAY_BALLS] = 3;
    crowdstate.target = 0;
    CROWDEVENT_Ball();
    EXPECT_EQ(crowdstate.target, 0);
    tick(200);
    EXPECT_EQ(crowdstate.target, 17);
}

TEST_F(CrowdReactTest, TwoTagsThirtyTicksApartReactOnce)
{
    tick(60);
    int32_t t0 = now();
    CROWDEVENT_TagPlay();
    tick(30);
    CROWDEVENT_TagPlay();
    // Runs to 230 ticks after the first tag. A second reaction would sound its out call at 130, so
    // it would be caught here.
    tick(200);
    std::vector<CROWDCALL> outs = calls("play", 41);
    ASSERT_EQ(outs.size(), 1u);
    EXPECT_EQ(outs[0].tick - t0, 100);
    EXPECT_EQ(calls("play", 5).size(), 2u) << "one medium reaction (visitors batting)";
    // The gate is shared with recorded outs.
    clear();
    // By now 200 ticks have passed since the second tag and the gate is open again, so this out is
    // heard.
    CROWDEVENT_OutRecorded();
    tick(120);
    EXPECT_EQ(calls("play", 41).size(), 1u);
}

TEST_F(CrowdReactTest, AHomeRunRoarsUntilTheNextStrike)
{
    home(true);
    crowdrecorder.loadresult = -1;
    int32_t t0 = now();
    CROWDEVENT_HomeRun();
    EXPECT_EQ(crowdstate.homerunroar, 1);
    tick(600);
    std::vector<CROWDCALL> swell = calls("play", 9);
    ASSERT_FALSE(swell.empty());
    EXPECT_EQ(swell[0].tick - t0, 50) << "the swell starts at 50";
    // Starting from volume 0 is what marks a swell voice; the last loop of this test tells it from
    // other plays of patch 9 by that.
    EXPECT_EQ(swell[0].volume, 0);
    EXPECT_GE(calls("play", 9).size(), 3u) << "the swell loops";
    EXPECT_EQ(crowdstate.homerunroar, 1);

    clear();
    gamestate.play.b[PLAY_STRIKES] = 1;
    CROWDEVENT_Strike();
    EXPECT_EQ(crowdstate.homerunroar, 0);
    // Read without a tick in between: the strike itself ends the roar and starts the settling
    // pair, patches 9 and 10, at an audible volume.
    std::vector<CROWDCALL> settle = calls("play");
    ASSERT_GE(settle.size(), 2u);
    EXPECT_EQ(settle[0].patch, 9);
    EXPECT_EQ(settle[1].patch, 10);
    EXPECT_GT(settle[0].volume, 0);
    clear();
    tick(1000);
    for (const CROWDCALL &c : calls("play", 9))
        EXPECT_NE(c.volume, 0) << "no swell voice after the roar ended";
}

TEST_F(CrowdReactTest, TheLevelVolumeIsNeverSilent)
{
    // 0x6000 of 65536 is 0.375, so the lowest volume, 79, scales to 29.6 and is cut to 29. The
    // volume varies from play to play, hence the fifty plays.
    soundoptions.crowd = 0x6000;
    crowdstate.level = 0;
    for (int i = 0; i < 50; i++)
        CROWD_PlayPatch(-1, 5);
    for (const CROWDCALL &c : calls("play"))
        EXPECT_GE(c.volume, 29) << "scale(79..90, 0.375)";
}

TEST_F(CrowdReactTest, PitchReleaseTimeline)
{
    int32_t t0 = now();
    CROWD_SeedRandom(5);
    CROWDEVENT_PitchRelease();
    // The three plays take handles 32, 64 and 96 in turn, so the calls on 64 shape patch 30 and
    // those on 96 shape patch 31.
    tick(80);
    // The pitch whoosh: a swell on patch 30 and a glide down on patch 31.
    EXPECT_EQ(timeline(t0), "0 play 55 63 120 64\n"
                            "0 play 30 60 0 64\n"
                            "0 play 31 57 0 64\n"
                            "0 ramp 96 60 15 0\n"
                            "20 ramp 64 40 40 0\n"
                            "45 bend 96 0 0 56\n"
                            "46 bend 96 0 0 48\n"
                            "47 bend 96 0 0 40\n"
                            "60 ramp 96 10 -1 0\n"
                            "70 ramp 64 10 -1 0\n");
}

} // namespace

namespace {

// The sounds each entry point starts at once, by side and interest: the
// patches in order, with the first one's volume where it is fixed (-1: not
// fixed).
// The crowd's debug lines are traces for a developer: a game's printed
// results (a box score on standard output) never carry them.
TEST_F(CrowdReactTest, DebugLinesStayOffTheResultsUntilADeveloperAsks)
{
    const struct {
        void (*event)(void);
        const char *line;
    } cases[] = {
        {CROWDEVENT_PlayerCollide, "CROWDEVENT_PlayerCollide...\n"},
        {[] { CROWD_Random(0); }, "This would have killed us before!!!  source\\common\\crowdai: 139\n"},
        {[] { CROWD_RandomRange(5, 5); },
         "This would have killed us before!!!  source\\common\\crowdai: 153  low = 5, high = 5\n"},
    };
    for (const auto &c : cases) {
        for (int developer : {0, 1}) {
            debugchannel.threshold = developer;
            testing::internal::CaptureStdout();
            c.event();
            EXPECT_EQ(testing::internal::GetCapturedStdout(), developer ? c.line : "") << c.line;
        }
        // The fixture does not reset this global, so a threshold left at 1 would carry over into
        // later tests.
        debugchannel.threshold = 0;
    }
}

TEST_F(CrowdReactTest, EntryPointsStartTheirSounds)
{
    struct CASE {
        const char *name;
        void (*event)(void);
        bool homebats;
        int interest, hitflag;
        std::vector<int32_t> patches;
        int32_t volume;
    };
    auto cue28 = [] { CROWDEVENT_MotionCue28(0, nullptr, nullptr); };
    auto cue7 = [] { CROWDEVENT_MotionCue7(0, nullptr, nullptr); };
    auto cue83 = [] { CROWDEVENT_MotionCue83(0, nullptr, nullptr); };
    auto stopped = [] { CROWDEVENT_BallStopped(nullptr); };
    // The bounce rows show how the fields combine. With the hit flag set and the home side
    // batting, interest 8 brings the loud pair 9 and 10 and interest 2 the soft pair 5 and 6; with
    // visitors batting or the flag clear, only the bounce itself, 58, is left.
    const CASE cases[] = {
        {"big strikeout, home", CROWDEVENT_BigStrikeout, true, 5, 0, {5, 6}, -1},
        {"walk, visitors", CROWDEVENT_Walk, false, 5, 0, {5, 6}, -1},
        {"hit by pitch, visitors", CROWDEVENT_HitByPitch, false, 5, 0, {42, 5, 6}, -1},
        {"bunt, visitors", CROWDEVENT_Bunt, false, 5, 0, {}, -1},
        {"first bounce, home, keen", CROWDEVENT_BallBounce, true, 8, 1, {9, 10, 58}, -1},
        {"first bounce, home, idle", CROWDEVENT_BallBounce, true, 2, 1, {5, 6, 58}, -1},
        {"first bounce, visitors", CROWDEVENT_BallBounce, false, 8, 1, {58}, -1},
        {"later bounce, home", CROWDEVENT_BallBounce, true, 8, 0, {58}, -1},
        {"catch, home", CROWDEVENT_Catch, true, 5, 0, {5, 6}, -1},
        {"missed catch, visitors", CROWDEVENT_CatchMissed, false, 5, 1, {5, 6}, -1},
        {"missed catch, already heard", CROWDEVENT_CatchMissed, false, 5, 0, {}, -1},
        {"play reaction, visitors", CROWDEVENT_PlayReaction, false, 5, 0, {}, -1},
        {"pickoff call, home", CROWDEVENT_PickoffCall, true, 5, 0, {5, 6}, -1},
        {"long ball, home", CROWDEVENT_LongBall, true, 5, 0, {5, 6}, -1},
        {"intro cheer", CROWDEVENT_IntroCheer, true, 5, 0, {5, 6}, -1},
        {"play ball", CROWDEVENT_PlayBall, true, 5, 0, {5, 6, 51}, -1},
        {"fireworks", CROWDEVENT_Fireworks, true, 5, 0, {59}, 100},
        {"umpire call", CROWDEVENT_UmpireCall, true, 5, 0, {34}, 75},
        {"wall", CROWDEVENT_BallHitWall, true, 5, 0, {47}, 96},
        {"motion 7", cue7, true, 5, 0, {44}, 32},
        {"motion 28", cue28, true, 5, 0, {58}, -1},
        {"motion 83", cue83, true, 5, 0, {58}, 62},
        {"ball stopped", stopped, true, 5, 0, {54}, -1},
        {"slide", CROWDEVENT_RunnerSlide, true, 5, 0, {44}, -1},
        {"after play", CROWDEVENT_AfterPlay, true, 5, 0, {}, -1},
    };
    for (const CASE &c : cases) {
        home(c.homebats);
        crowdstate.hitflag = c.hitflag;
        crowdstate.interest = c.interest;
        // No tick runs between the rows, so the clock stands still. Setting the last call 100
        // ticks back keeps the 50-tick gate open for the pickoff row.
        crowdstate.lastumpirecall = crowdqueue.tickcount - 100;
        clear();
        c.event();
        std::vector<int32_t> patches;
        for (const CROWDCALL &call : calls("play"))
            patches.push_back(call.patch);
        EXPECT_EQ(patches, c.patches) << c.name;
        if (c.volume >= 0 && !patches.empty()) {
            EXPECT_EQ(calls("play")[0].volume, c.volume) << c.name;
        }
        // Delayed sounds of this row must not reach the next, so the queue is emptied and the
        // level action put back, as in SetUp.
        CROWD_ClearQueue();
        CROWD_Schedule(0, CROWD_LevelTick, 0, 0, 1);
        crowdstate.murmur = 0;
    }
    // The motion cue's note, and the second pickoff call within 50 ticks.
    clear();
    CROWDEVENT_MotionCue28(0, nullptr, nullptr);
    EXPECT_EQ(calls("play")[0].key, 86);
    home(true);
    crowdstate.lastumpirecall = crowdqueue.tickcount - 100;
    CROWDEVENT_PickoffCall();
    // Cleared before the 30 ticks run, so the final check also covers anything the first call
    // might have left to sound in that time.
    clear();
    tick(30);
    CROWDEVENT_PickoffCall();
    EXPECT_TRUE(calls("play").empty());
}

} // namespace
