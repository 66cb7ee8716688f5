#include "tools/harness/harnesstest.h"

#include <cstdio>
#include <fstream>
#include <sstream>

#include "game/league/playerdb.h"
#include "game/league/settings.h"
#include "game/match/rules.h"
#include "game/sim/pitching.h"
#include "lib/sys/key.h"
#include "tools/harness/harness_game.h"
#include "tools/harness/harness_pitch.h"

namespace {

class HarnessPitch : public HarnessGameTest {
protected:
    void TearDown() override
    {
        HARNESS_HumanTick = nullptr;
        harnesspitchperson = nullptr;
        HarnessGameTest::TearDown();
    }

    // HARNESS_PitchRun on the data set, the league loaded for it and
    // released after; what it prints is dropped.
    int pitchrun(uint32_t seed, int count, int home, int away, PITCHTOTALSSTRUCT *totals)
    {
        char here[4096];
        EXPECT_NE(getcwd(here, sizeof here), nullptr);
        EXPECT_EQ(chdir(root.c_str()), 0);
        EXPECT_TRUE(HARNESS_StartLeague("pitch", nullptr));
        testing::internal::CaptureStdout();
        int rc = HARNESS_PitchRun(seed, count, home, away, totals, false);
        testing::internal::GetCapturedStdout();
        PLAYERDB_Free();
        exitmem();
        freshprogram();
        EXPECT_EQ(chdir(here), 0);
        return rc;
    }
};

enum {
    PITCHKEY = 0x1F,     // S: the first pitch on the menu, then the pitch button aiming inside the zone
    HOLDTHROUGH = -1,    // the button kept down until the ball has left his hand
    PITCHINGCLUB = 3,    // the home club, whose pitcher the person plays
    BATTINGCLUB = 7,
    METER_OVERFULL = 0x13333, // 1.2 (16.16): the button still down at the release
};

// A person at the keyboard pitching for the home side, as a player would:
// when the pitch menu opens he taps S for his first pitch; once his pitcher
// stands set he presses S again (no stick: down the middle) and keeps it
// down `hold` logic ticks, or through the release. What the release made
// of his first pitch is kept.
struct PITCHERPERSONSTRUCT {
    int hold;
    enum { WATCHING, CHOOSING, WAITING, DELIVERING, THROWN } phase;
    uint32_t pressed; // the logic tick of the deciding press
    int mph, held, elapsed;
    int32_t result;
} pitchperson;

void pitchkey(int down) { keystatetable[PITCHKEY].store(static_cast<uint8_t>(down)); }

void pitchingperson(void)
{
    PITCHERPERSONSTRUCT &p = pitchperson;
    const uint8_t *b = gamestate.play.b;
    const ACTORSTRUCT *pitcher = gamestate.pitcher;
    if (p.phase == PITCHERPERSONSTRUCT::THROWN || pitcher == nullptr || pitcher->control == nullptr)
        return;
    switch (p.phase) {
    case PITCHERPERSONSTRUCT::WATCHING:
        if (b[PLAY_PITCHSELECT]) {
            pitchkey(1);
            p.phase = PITCHERPERSONSTRUCT::CHOOSING;
        }
        break;
    case PITCHERPERSONSTRUCT::CHOOSING:
        if (!b[PLAY_PITCHSELECT]) {
            pitchkey(0);
            p.phase = PITCHERPERSONSTRUCT::WAITING;
        }
        break;
    case PITCHERPERSONSTRUCT::WAITING:
        if (pitcher->actionstatus & PITCHERSTATUS_SET) {
            pitchkey(1);
            p.pressed = gameticks.ticksrun;
            p.phase = PITCHERPERSONSTRUCT::DELIVERING;
        }
        break;
    default:
        if (p.hold != HOLDTHROUGH && gameticks.ticksrun - p.pressed >= static_cast<uint32_t>(p.hold))
            pitchkey(0);
        if (b[PLAY_PITCHINFLIGHT]) {
            pitchkey(0);
            p.mph = gamestate.pitchmph;
            p.held = gamestate.meterheld;
            p.elapsed = gamestate.meterelapsed;
            p.result = gamestate.meterresult;
            p.phase = PITCHERPERSONSTRUCT::THROWN;
        }
        break;
    }
}

// In a game: once the first pitch is thrown the game is left.
void pitchingpersoningame(void)
{
    pitchingperson();
    if (pitchperson.phase == PITCHERPERSONSTRUCT::THROWN)
        gamestate.play.b[PLAY_RUNSTATE] = RUNSTATE_QUIT;
}

} // namespace

TEST_F(HarnessPitch, PrintsALinePerPitchAndTheTotals)
{
    HARNESSRUN r = run(HARNESS_Pitch, {"--seed", "3", "--count", "80"}, root.c_str());
    ASSERT_EQ(r.status, 0) << r.out;
    std::istringstream in(r.out);
    std::string line;
    int n = 0, kind, mph, loc, counts[6];
    char result[16];
    while (std::getline(in, line) && line.rfind("pitch ", 0) == 0) {
        ASSERT_EQ(sscanf(line.c_str(), "pitch %*d kind=%d mph=%d loc=%d result=%15s", &kind, &mph, &loc, result), 4)
            << line;
        EXPECT_TRUE(kind >= 0 && kind <= 9) << line;
        EXPECT_TRUE(mph >= 40 && mph <= 125) << line; // the slowest change of pace to a warm fastball
        n++;
    }
    EXPECT_EQ(n, 80);
    ASSERT_EQ(sscanf(line.c_str(), "pitches=80 ball=%d called=%d swinging=%d foul=%d inplay=%d hbp=%d", &counts[0],
                     &counts[1], &counts[2], &counts[3], &counts[4], &counts[5]),
              6)
        << line;
    EXPECT_EQ(counts[0] + counts[1] + counts[2] + counts[3] + counts[4] + counts[5], 80);
    // The same seed plays the same pitches.
    EXPECT_EQ(run(HARNESS_Pitch, {"--seed", "3", "--count", "80"}, root.c_str()).out, r.out);
    EXPECT_EQ(run(HARNESS_Pitch, {"--count", "5"}, root.c_str()).status, 2);
}

// Every pitch is released, ends, and comes back to the pitcher through the
// catcher; batters who put the ball in play become runners when their
// follow-through ends.
TEST_F(HarnessPitch, TheBallComesBackAndHittersRun)
{
    PITCHTOTALSSTRUCT totals;
    ASSERT_EQ(pitchrun(11, 300, 4, 9, &totals), 0);
    EXPECT_EQ(totals.returns, 300);
    EXPECT_GT(totals.results[PITCHRESULT_INPLAY], 0);
    EXPECT_EQ(totals.runners, totals.results[PITCHRESULT_INPLAY]);
    // Contact launches only the hit types 1 to 5.
    EXPECT_EQ(totals.contact[0], 0);
    // Every fair or foul ball is a counted contact, timed within the
    // swing's limits and leaving the bat.
    EXPECT_EQ(totals.contacts, totals.results[PITCHRESULT_INPLAY] + totals.results[PITCHRESULT_FOUL]);
    EXPECT_LE(totals.latest, totals.contacts);
    EXPECT_GE(totals.timing, -100L * totals.contacts);
    EXPECT_LE(totals.timing, 100L * totals.contacts);
    EXPECT_GE(totals.exitspeed, 3L * totals.contacts);
}

// At the two higher gameplay presets the computer steers its pitches after
// the release, from a delay drawn before it: many more of them miss the
// zone than with the steering off.
TEST_F(HarnessPitch, TheComputerSteersItsPitchesAtTheHigherPresets)
{
    char here[4096];
    ASSERT_NE(getcwd(here, sizeof here), nullptr);
    ASSERT_EQ(chdir(root.c_str()), 0);
    ASSERT_TRUE(HARNESS_StartLeague("pitch", nullptr));
    PITCHTOTALSSTRUCT steered, straight;
    testing::internal::CaptureStdout();
    RULES_SelectPreset(3);
    int rc = HARNESS_PitchRun(5, 400, 4, 9, &steered, false);
    gamesettings.gameplayword = GAMEPLAY_SetField(gamesettings.gameplayword, GAMEPLAYFIELD_PITCHING, 0); // aftertouch off
    int rc2 = HARNESS_PitchRun(5, 400, 4, 9, &straight, false);
    testing::internal::GetCapturedStdout();
    PLAYERDB_Free();
    exitmem();
    ASSERT_EQ(chdir(here), 0);
    ASSERT_EQ(rc, 0);
    ASSERT_EQ(rc2, 0);
    EXPECT_GT(steered.results[PITCHRESULT_BALL], straight.results[PITCHRESULT_BALL] + 40)
        << steered.results[PITCHRESULT_BALL] << " balls steered, " << straight.results[PITCHRESULT_BALL] << " not";
}

// A person at the keyboard who holds the stick up and presses the power
// swing as the contact test rewards it (the ball six ticks from the middle
// of his hitting zone) meets nearly every pitch the computer throws, hits
// them harder than the computer's own batter on the same pitches and puts
// some over the fence; pressed three ticks sooner, his swing is through
// before most pitches arrive. Every press starts a swing.
TEST_F(HarnessPitch, APersonPressingAtTheRewardedMomentHitsHomeRuns)
{
    struct {
        const char *lead;
        int leastcontacts, mostcontacts, leasthomeruns;
    } cases[] = {{"6", 180, 200, 1}, {"9", 0, 40, 0}};
    for (const auto &c : cases) {
        HARNESSRUN r = run(HARNESS_Batting, {"--seed", "1", "--count", "200", "--swing", "power", "--up", "--lead", c.lead},
                           root.c_str());
        ASSERT_EQ(r.status, 0) << r.out;
        int pitches[2], contacts[2], homeruns[2], nopress = -1;
        double speed[2];
        const char *who[2] = {"computer", "person"};
        for (int i = 0; i < 2; i++) {
            size_t at = r.out.find(std::string(who[i]) + " pitches=");
            ASSERT_NE(at, std::string::npos) << r.out;
            ASSERT_EQ(sscanf(r.out.c_str() + at,
                             "%*s pitches=%d swings=%*d contacts=%d foul=%*d inplay=%*d timing=%*f speed=%lf hits=%*d "
                             "homeruns=%d",
                             &pitches[i], &contacts[i], &speed[i], &homeruns[i]),
                      4)
                << r.out;
        }
        ASSERT_EQ(sscanf(r.out.c_str() + r.out.find("nopress="), "nopress=%d", &nopress), 1) << r.out;
        EXPECT_EQ(pitches[1], 200);
        EXPECT_GE(contacts[1], c.leastcontacts) << "lead " << c.lead << "\n" << r.out;
        EXPECT_LE(contacts[1], c.mostcontacts) << "lead " << c.lead << "\n" << r.out;
        EXPECT_GE(homeruns[1], c.leasthomeruns) << "lead " << c.lead << "\n" << r.out;
        EXPECT_EQ(nopress, 0) << r.out;
        if (c.leasthomeruns > 0) {
            EXPECT_GT(speed[1], speed[0]) << r.out;
        }
    }
    EXPECT_EQ(run(HARNESS_Batting, {"--seed", "1", "--count", "10", "--swing", "high"}, root.c_str()).status, 2);
}

// A person's first pitch of a game, held for different parts of the
// delivery: the longer he keeps the button down the faster the pitch, and
// kept down through the release it is his fastest with the over-full meter.
// lbharness pitch, given the same person, throws the same pitch.
TEST_F(HarnessPitch, TheLongerThePitchButtonIsHeldTheFasterThePitch)
{
    std::string script = root + "/nokeys.input";
    std::ofstream(script) << "tick 0\n";
    const int holds[] = {1, 15, 30, 45, HOLDTHROUGH}; // logic ticks, a tap to the whole delivery
    PITCHERPERSONSTRUCT ingame[5], harness[5];
    for (int i = 0; i < 5; i++) {
        pitchperson = PITCHERPERSONSTRUCT{holds[i], PITCHERPERSONSTRUCT::WATCHING, 0, 0, 0, 0, 0};
        HARNESS_HumanTick = pitchingpersoningame;
        run(HARNESS_Game,
            {"--home", std::to_string(PITCHINGCLUB), "--away", std::to_string(BATTINGCLUB), "--seed", "4", "--human", "0",
             "--innings", "1", "--input", script},
            root.c_str());
        HARNESS_HumanTick = nullptr;
        pitchkey(0);
        ASSERT_EQ(pitchperson.phase, PITCHERPERSONSTRUCT::THROWN) << "hold " << holds[i];
        ingame[i] = pitchperson;

        pitchperson = PITCHERPERSONSTRUCT{holds[i], PITCHERPERSONSTRUCT::WATCHING, 0, 0, 0, 0, 0};
        harnesspitchperson = pitchingperson;
        PITCHTOTALSSTRUCT totals;
        int rc = pitchrun(4, 1, PITCHINGCLUB, BATTINGCLUB, &totals);
        harnesspitchperson = nullptr;
        pitchkey(0);
        ASSERT_EQ(rc, 0);
        ASSERT_EQ(pitchperson.phase, PITCHERPERSONSTRUCT::THROWN) << "hold " << holds[i];
        harness[i] = pitchperson;
    }
    for (int i = 0; i < 5; i++) {
        const PITCHERPERSONSTRUCT &g = ingame[i], &h = harness[i];
        SCOPED_TRACE("hold " + std::to_string(holds[i]) + ": game " + std::to_string(g.mph) + " mph, meter " +
                     std::to_string(g.held) + "/" + std::to_string(g.elapsed));
        EXPECT_GT(g.elapsed, 30); // the meter ran through his delivery
        if (i > 0) {
            EXPECT_GT(g.mph, ingame[i - 1].mph);
        }
        EXPECT_EQ(h.mph, g.mph);
        EXPECT_EQ(h.held, g.held);
        EXPECT_EQ(h.elapsed, g.elapsed);
    }
    EXPECT_EQ(ingame[0].result, 0);      // let go at once: his slowest
    EXPECT_EQ(ingame[4].result, METER_OVERFULL); // his fastest, with the widest scatter
}

namespace {

// A person who presses S when the pitch menu opens (his first pitch) and
// keeps it down until the ball has left the hand: the one key chooses the
// pitch and, once his pitcher stands set, starts the delivery, and the
// meter counts it down through every tick of the delivery.
void choosingholder(void)
{
    PITCHERPERSONSTRUCT &p = pitchperson;
    const uint8_t *b = gamestate.play.b;
    const ACTORSTRUCT *pitcher = gamestate.pitcher;
    if (p.phase == PITCHERPERSONSTRUCT::THROWN || pitcher == nullptr || pitcher->control == nullptr)
        return;
    if (p.phase == PITCHERPERSONSTRUCT::WATCHING && b[PLAY_PITCHSELECT]) {
        pitchkey(1);
        p.pressed = gameticks.ticksrun;
        p.phase = PITCHERPERSONSTRUCT::DELIVERING;
    } else if (p.phase == PITCHERPERSONSTRUCT::DELIVERING && b[PLAY_PITCHINFLIGHT]) {
        pitchkey(0);
        p.mph = gamestate.pitchmph;
        p.held = gamestate.meterheld;
        p.elapsed = gamestate.meterelapsed;
        p.result = gamestate.meterresult;
        p.phase = PITCHERPERSONSTRUCT::THROWN;
    }
}

} // namespace

// The README's way to throw hard: the key that chooses the pitch kept down
// until the ball is gone is a full meter, his fastest pitch (on seed 4 the
// delivery's 56 ticks all held, 102 mph).
TEST_F(HarnessPitch, OneHoldFromTheChoiceThrowsHisFastest)
{
    std::string script = root + "/nokeys.input";
    std::ofstream(script) << "tick 0\n";
    pitchperson = PITCHERPERSONSTRUCT{HOLDTHROUGH, PITCHERPERSONSTRUCT::WATCHING, 0, 0, 0, 0, 0};
    HARNESS_HumanTick = [] {
        choosingholder();
        if (pitchperson.phase == PITCHERPERSONSTRUCT::THROWN)
            gamestate.play.b[PLAY_RUNSTATE] = RUNSTATE_QUIT;
    };
    run(HARNESS_Game,
        {"--home", std::to_string(PITCHINGCLUB), "--away", std::to_string(BATTINGCLUB), "--seed", "4", "--human", "0",
         "--innings", "1", "--input", script},
        root.c_str());
    HARNESS_HumanTick = nullptr;
    pitchkey(0);
    ASSERT_EQ(pitchperson.phase, PITCHERPERSONSTRUCT::THROWN);
    SCOPED_TRACE(std::to_string(pitchperson.mph) + " mph, meter " + std::to_string(pitchperson.held) + "/" +
                 std::to_string(pitchperson.elapsed));
    EXPECT_GT(pitchperson.elapsed, 30);
    EXPECT_EQ(pitchperson.held, pitchperson.elapsed);
    EXPECT_EQ(pitchperson.result, METER_OVERFULL);
}
