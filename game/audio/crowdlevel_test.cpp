#include "game/audio/crowdtest.h"

#include <filesystem>
#include <string>
#include <unistd.h>

#include "game/match/flow.h"
#include "game/records/install.h"
#include "lib/cmn/mem.h"
#include "lib/cmn/tempfolder.h"
#include "tools/datakit/datakit.h"

namespace {

ACTORSTRUCT runner;

TEST_F(CrowdTest, InterestTableByLeadAndInning)
{
    // Rows: the home side's lead -6, -3, -1, 0, +1, +3, +6; columns: the
    // inning of a nine-inning game 1..9, then the 10th.
    const int lead[7] = {-6, -3, -1, 0, 1, 3, 6};
    const int table[7][10] = {
        {2, 2, 2, 3, 3, 3, 4, 6, 7, 8},   {2, 2, 2, 4, 4, 4, 5, 6, 7, 8}, {3, 3, 3, 5, 5, 5, 6, 7, 8, 9},
        {3, 3, 3, 6, 6, 6, 7, 9, 10, 10}, {3, 3, 3, 5, 5, 5, 7, 9, 9, 10}, {3, 3, 3, 4, 4, 4, 5, 6, 7, 10},
        {2, 2, 2, 3, 3, 3, 4, 5, 6, 10},
    };
    for (int r = 0; r < 7; r++) {
        gamestate.runs[0] = (uint8_t)(10 + lead[r]);
        gamestate.runs[1] = 10;
        for (int m = 1; m <= 10; m++) {
            gamestate.play.b[PLAY_INNING] = (uint8_t)m;
            EXPECT_EQ(CROWD_Interest(), table[r][m - 1]) << "lead " << lead[r] << " inning " << m;
        }
    }
    // The row edges, and a three-inning game whose third inning counts as
    // the ninth.
    const struct { int home, visitors, inning, innings, interest; } cases[] = {
        {0, 5, 9, 9, 7}, {0, 4, 9, 9, 7}, {0, 2, 9, 9, 7}, {2, 0, 9, 9, 7},
        {4, 0, 9, 9, 7}, {5, 0, 9, 9, 6}, {1, 1, 3, 3, 10}, {1, 1, 8, 9, 9}, {1, 1, 10, 9, 10},
    };
    for (const auto &c : cases) {
        gamestate.runs[0] = (uint8_t)c.home;
        gamestate.runs[1] = (uint8_t)c.visitors;
        gamestate.play.b[PLAY_INNING] = (uint8_t)c.inning;
        gamestate.play.b[PLAY_INNINGS] = (uint8_t)c.innings;
        EXPECT_EQ(CROWD_Interest(), c.interest) << c.home << "-" << c.visitors << " in " << c.inning;
    }
}

TEST_F(CrowdTest, ExcitementFromTheSituation)
{
    const struct {
        int mode, inning, innings, first, second, third, homebats, strikes, outs, target;
    } cases[] = {
        {GAMEMODE_EXHIBITION, 9, 9, 1, 1, 1, 1, 2, 2, 511}, // 240 + 128 + 128 + 64 = 560
        {GAMEMODE_SEASON, 1, 9, 0, 0, 0, 0, 0, 0, 17},
        {GAMEMODE_SEASON, 9, 9, 0, 0, 1, 0, 1, 0, 160 + 64 + 16},
        {GAMEMODE_PLAYOFFS, 3, 9, 1, 0, 0, 1, 0, 1, 186 + 32 + 128 + 16},
        {GAMEMODE_SERIES, 12, 9, 0, 0, 0, 0, 0, 0, 320}, // 240 + 106, capped
        {GAMEMODE_DERBY, 1, 1, 0, 0, 0, 1, 0, 0, 320 + 128},
        {GAMEMODE_ALLSTAR, 0, 0, 0, 0, 0, 0, 0, 0, 240}, // a cleared inning counts as 1 of 1
        {9, 5, 9, 0, 1, 0, 0, 0, 0, 177 + 32},
    };
    for (const auto &c : cases) {
        gamesettings.gamemode = (uint8_t)c.mode;
        gamestate.play.b[PLAY_INNING] = (uint8_t)c.inning;
        gamestate.play.b[PLAY_INNINGS] = (uint8_t)c.innings;
        gamestate.runners[1] = c.first ? &runner : nullptr;
        gamestate.runners[2] = c.second ? &runner : nullptr;
        gamestate.runners[3] = c.third ? &runner : nullptr;
        home(c.homebats);
        gamestate.play.b[PLAY_STRIKES] = (uint8_t)c.strikes;
        gamestate.play.b[PLAY_OUTS] = (uint8_t)c.outs;
        CROWD_Excitement();
        EXPECT_EQ(crowdstate.target, c.target) << "mode " << c.mode << " inning " << c.inning;
    }
    gamestate.play.b[PLAY_INNING] = 5;
    gamestate.play.b[PLAY_INNINGS] = 9;
    CROWD_Update();
    CROWD_ResetTarget();
    EXPECT_EQ(crowdstate.target, 88);
}

// The queue's actions run on the timer thread while the game thread writes
// the game-state block: they see the game as the last frame published it,
// never the bytes being written.
TEST_F(CrowdTest, TheTimersActionsSeeTheGameAsTheLastFramePublishedIt)
{
    CROWD_StartGame();
    gamestate.play.b[PLAY_INNING] = 5;
    CROWD_Update();
    gamestate.play.b[PLAY_INNING] = 9; // written after the frame
    CROWD_Schedule(0, CROWD_ResetTarget, 0, 0, 0);
    tick();
    EXPECT_EQ(crowdstate.target, 88) << "160 x 5 / 9";
    CROWD_Update();
    CROWD_Schedule(0, CROWD_ResetTarget, 0, 0, 0);
    tick();
    EXPECT_EQ(crowdstate.target, 160);

    // A game not yet started keeps the crowd from going quiet until a frame
    // says it has started.
    gamestate.flowstate = FLOW_GAMESTART;
    CROWD_Update();
    gamestate.flowstate = FLOW_BATTERUP;
    tick(3100);
    EXPECT_EQ(crowdstate.quietflag, 0);
    CROWD_Update();
    tick(3100);
    EXPECT_EQ(crowdstate.quietflag, 1);
}

TEST_F(CrowdTest, TheLevelWalksToTheTarget)
{
    CROWD_StartGame();
    crowdstate.target = 250;
    clear();
    int runs = 0;
    while (crowdstate.level < 250 && runs < 100) {
        tick(6);
        runs++;
    }
    EXPECT_EQ(runs, 16);
    std::vector<CROWDCALL> levels = calls("level");
    ASSERT_EQ(levels.size(), 16u);
    EXPECT_EQ(levels[0].patch, 16);
    EXPECT_EQ(levels[15].patch, 250);
    tick(60);
    EXPECT_EQ(calls("level").size(), 16u) << "at the target nothing more is sent";

    crowdstate.target = 230;
    tick(6);
    EXPECT_EQ(crowdstate.level, 238);
    tick(6);
    EXPECT_EQ(crowdstate.level, 230);
    crowdstate.target = 900; // raised past the top by a reaction
    tick(6 * 40);
    EXPECT_EQ(crowdstate.level, 511);
    EXPECT_EQ(crowdstate.target, 511);
}

TEST_F(CrowdTest, AQuietCrowdLetsTheMurmurGoAndStartsItsWatch)
{
    CROWD_StartGame();
    home(true);
    CROWDEVENT_PitchRelease(); // the last activity
    CROWD_HoldMurmur();
    int32_t murmur = crowdstate.murmur;
    ASSERT_NE(murmur, 0);
    int32_t start = crowdqueue.tickcount;
    clear();
    tick(3010);
    bool faded = false;
    for (const CROWDCALL &c : calls("ramp", murmur))
        if (c.volume == SND_AUTO_STOP && c.key == 800) {
            faded = true;
            EXPECT_GT(c.tick - start, 600);
            EXPECT_LE(c.tick - start, 607);
        }
    EXPECT_TRUE(faded);
    EXPECT_EQ(crowdstate.murmur, 0);
    EXPECT_EQ(crowdstate.quietflag, 1);
    // The watch keeps the quiet phase going (the quiet clock restarts every
    // 40 to 60 seconds) until any activity ends it.
    crowdstate.leveltick = 5000;
    int32_t again = CROWD_QuietWatch();
    EXPECT_GE(again, 4000);
    EXPECT_LT(again, 6000);
    EXPECT_EQ(crowdstate.lastactivity, 5000);
    CROWDEVENT_Throw();
    EXPECT_EQ(crowdstate.quietflag, 0);
    EXPECT_EQ(CROWD_QuietWatch(), 0);

    // Before the game's first state has passed the crowd is never quiet.
    gamestate.flowstate = FLOW_GAMESTART;
    CROWD_Update();
    crowdstate.quietflag = 0;
    tick(4000);
    EXPECT_EQ(crowdstate.quietflag, 0);
}

TEST_F(CrowdTest, StartGameOpensTheAmbienceAndTheCues)
{
    soundoptions.crowd = 0x9000;
    CROWD_StartGame();
    EXPECT_EQ(calls("crowdstart").size(), 1u);
    ASSERT_EQ(calls("crowdvol").size(), 1u);
    EXPECT_EQ(calls("crowdvol")[0].patch, 32) << "56 at the default crowd setting";
    EXPECT_EQ(crowdstate.interest, 1);
    std::vector<CROWDCALL> opener = calls("play", 23);
    ASSERT_EQ(opener.size(), 1u);
    EXPECT_EQ(opener[0].volume, 0);
    tick(2100);
    EXPECT_EQ(calls("play", 19).size() + calls("play", 20).size(), 1u);
    EXPECT_FALSE(calls("play", 26).empty()) << "the organ";
    EXPECT_FALSE(calls("play", 27).empty() && calls("play", 28).empty()) << "the horns";
    EXPECT_EQ(calls("load").size(), 2u) << "two rally announcements";
}

TEST_F(CrowdTest, PauseFlushesFadesAndResumeBringsTheCrowdBack)
{
    CROWD_StartGame();
    home(true);
    CROWD_HoldMurmur();
    CROWD_Schedule(300, CROWD_FadeOutAction, 1234, 10, 1);
    crowdstate.target = 400;
    gamestate.play.b[PLAY_INNING] = 3;
    clear();
    CROWD_Pause();
    EXPECT_EQ(calls("ramp", 1234).size(), 1u) << "pending fades happen now";
    EXPECT_EQ(crowdstate.target, 53) << "160 x 3 / 9";
    EXPECT_EQ(crowdstate.murmur, 0);
    EXPECT_EQ(calls("play", 33).size(), 1u);
    int32_t level = crowdstate.level;
    tick(60);
    EXPECT_NE(crowdstate.level, level) << "the level walks during the pause";
    CROWD_Resume();
    EXPECT_EQ(calls("fadein").size(), 1u);
    tick(25);
    EXPECT_EQ(calls("play", 32).size(), 1u);
}

TEST_F(CrowdTest, FreeReleasesTheCrowd)
{
    CROWD_StartGame();
    CROWD_Free();
    EXPECT_EQ(crowdrecorder.timer, nullptr);
    EXPECT_EQ(calls("restore").size(), 1u);
    EXPECT_EQ(calls("bankremove", 3).size(), 1u);
    EXPECT_EQ(calls("freeasync").size(), 1u);
    EXPECT_EQ(crowdstate.playdef.bank, -1) << "a cue after the game plays from no bank";
    // No manager bank: nothing is removed (-1 would remove every bank).
    crowdrecorder.mainbank = -1;
    clear();
    CROWD_Free();
    EXPECT_TRUE(calls("bankremove").empty());
}

} // namespace

namespace {

CROWDHOSTSTRUCT librarywithouttimer;

// What the sound library answers for the crowd's bank and ambience.
int bankanswer, ambienceanswer;
CROWDHOSTSTRUCT answering;

// The crowd's two files, missing or refused by the sound library, are each
// named with what the game does without them; accepted, or looked at by no
// sound library, they are not named.
TEST_F(CrowdTest, MissingOrRefusedCrowdFilesAreNamed)
{
    CROWD_Free();
    char here[4096];
    std::string previous = getcwd(here, sizeof here) != nullptr ? here : "/";
    std::string folder = maketempfolder("lbcrowd");
    ASSERT_EQ(chdir(folder.c_str()), 0);
    ASSERT_NE(initmem(), 0);
    ASSERT_TRUE(KIT_WriteInstall(folder, folder));
    ASSERT_EQ(INSTALL_ReadFile(), 1);
    answering = crowdhostrecording;
    answering.bankadd = [](int *id, const void *image, int) {
        return image == nullptr ? SND_ERR_ARGUMENT : bankanswer < 0 ? bankanswer : (*id = 5, bankanswer);
    };
    answering.crowdinit = [](int, const void *record, int) { return record == nullptr ? SND_ERR_ARGUMENT : ambienceanswer; };
    crowdhost = &answering;
    const std::string bank = "CROWD_Init - CROWD BANK 'zsndcrwd.gen' IS ",
                      ambience = "CROWD AMBIENCE 'zcrowd.orc' IS ";
    const struct {
        bool files;
        int bank, ambience;
        std::string says;
    } cases[] = {
        {true, 8, 0, ""},
        {true, SND_ERR_NOTINIT, SND_ERR_NOTINIT, ""},
        {true, SND_ERR_ARGUMENT, SND_ERR_TAG,
         bank + "DAMAGED (-8): NO CROWD AMBIENCE\nCROWD_StartGame - " + ambience + "DAMAGED (-7): NO CROWD AMBIENCE\n"},
        {false, 8, 0,
         bank + "MISSING: NO CROWD AMBIENCE\nCROWD_Init - " + ambience + "MISSING: NO CROWD AMBIENCE\n"},
    };
    int output = outputmode;
    outputmode = 2;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.says);
        std::filesystem::remove(folder + "/sfx/zsndcrwd.gen");
        std::filesystem::remove(folder + "/sfx/zcrowd.orc");
        const uint8_t bytes[64] = {};
        if (c.files) {
            ASSERT_TRUE(KIT_WriteBytes(folder + "/sfx/zsndcrwd.gen", bytes, sizeof bytes));
            ASSERT_TRUE(KIT_WriteBytes(folder + "/sfx/zcrowd.orc", bytes, sizeof bytes));
        }
        bankanswer = c.bank;
        ambienceanswer = c.ambience;
        testing::internal::CaptureStdout();
        CROWD_Init();
        CROWD_StartGame();
        EXPECT_EQ(testing::internal::GetCapturedStdout(), c.says);
        CROWD_Free();
    }
    outputmode = output;
    exitmem();
    installpaths = {};
    if (chdir(previous.c_str()) == 0)
        std::filesystem::remove_all(folder);
    crowdhost = &crowdhostrecording;
    CROWD_Init();
}

// No crowd files and no sound: the library refuses the empty bank, the
// ambience and every play, and the crowd goes on quietly.
TEST_F(CrowdTest, MissingCrowdFilesAndSoundAreQuiet)
{
    CROWD_Free();
    librarywithouttimer = crowdhostlibrary;
    librarywithouttimer.addtimer = [](TIMERFUNC) {};
    librarywithouttimer.removetimer = [](TIMERFUNC) {};
    crowdhost = &librarywithouttimer;
    CROWD_Init();
    EXPECT_EQ(crowdstate.bankdata, nullptr);
    EXPECT_EQ(crowdstate.crowdbank, -1);
    CROWD_StartGame();
    home(true);
    CROWDEVENT_BatterUp();
    CROWDEVENT_BallHit();
    CROWDEVENT_HomeRun();
    CROWD_Pause();
    CROWD_Resume();
    for (int i = 0; i < 3000; i++)
        CROWD_TimerTick();
    EXPECT_GT(crowdstate.level, 0) << "the level still walks";
}

} // namespace

// The sound options are the one set of volumes: crowd patches follow the
// crowd setting and effects the effects setting, and resetting the league's
// settings record leaves the player's volumes alone.
TEST_F(CrowdTest, TheSoundOptionsScaleTheCrowdAndItsEffects)
{
    struct CASE {
        int32_t crowd, effects;
        int32_t patchvolume, effectvolume;
    } cases[] = {
        {65536, 65536, 100, 100},
        {0x8000, 0x4000, 50, 25},
        {0, 0x9000, 0, 56},
    };
    for (const CASE &c : cases) {
        soundoptions.crowd = c.crowd;
        soundoptions.effects = c.effects;
        LEAGUE_DefaultSettings();
        CROWD_PlayPatch(100, 40);
        CROWD_PlayEffect(100, 41);
        ASSERT_FALSE(calls("play", 40).empty());
        ASSERT_FALSE(calls("play", 41).empty());
        EXPECT_EQ(calls("play", 40).back().volume, c.patchvolume) << c.crowd;
        EXPECT_EQ(calls("play", 41).back().volume, c.effectvolume) << c.effects;
    }
}
