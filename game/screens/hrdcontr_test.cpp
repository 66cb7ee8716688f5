// The derby's controller screen run whole on the kit's layout and league
// (controllers taken and left by keys and by the highlight, the record
// handed to the game or the derby decided at once), and the computer's
// derby itself.
#include "game/fe/feflow.h"
#include "game/league/playerdb.h"
#include "game/league/statmatchup.h"
#include "game/screens/hrdpick.h"
#include "game/screens/seasontest.h"
#include "game/match/control.h"
#include "lib/sys/key.h"
#include "platform/joystick.h"

namespace {

enum { KEYUP = 0x48, KEYDOWN = 0x50, KEYLEFT = 0x4B, KEYRIGHT = 0x4D };

struct HrdContr : SeasonScreens {
    void SetUp() override
    {
        SeasonScreens::SetUp();
        platnulljoyreset();
        JOY_Forget();
        JOY_Enumerate();
        gamesettings.femode = 0;
        gamesettings.gamemode = GAMEMODE_DERBY;
        FESCREEN_SetFlow(derbyflow, 2);
        felastscreen = FESCREEN_DERBYPICK;
        hrdformat = DERBY_REGULAR;
        entrants(3);
    }
    void TearDown() override
    {
        platnulljoyreset();
        JOY_Forget();
        for (auto &k : keystatetable)
            k.store(0);
        SeasonScreens::TearDown();
    }
    // n entrants of the first all-star team, on the computer.
    static void entrants(int n)
    {
        hrdsetup = DERBYSETUPSTRUCT{};
        hrdsetup.format = DERBY_REGULAR;
        hrdsetup.length = 10;
        hrdsetup.count = static_cast<uint8_t>(n);
        for (int i = 0; i < DERBYSETUP_ENTRANTS; i++) {
            hrdsetup.club[i] = 30;
            hrdsetup.slot[i] = static_cast<uint8_t>(i);
            hrdsetup.controller[i] = DERBY_COMPUTER;
            hrdsetup.flags[i] = i < n;
        }
    }
    // A key held for a few frames, as a player taps it.
    static std::vector<STEP> tap(int scan)
    {
        return {{12, [scan] { keystatetable[scan].store(1); }}, {3, [scan] { keystatetable[scan].store(0); }}};
    }
    static int icon(int n)
    {
        static const char *const names[8] = {"B1CONTROL", "B2CONTROL", "B3CONTROL", "SSCONTROL",
                                             "PCONTROL",  "CCONTROL",  "LFCONTROL", "CFCONTROL"};
        FELAYOUTSTRUCT *e = FELAYOUT_FindElement(felayoutroot, names[n]);
        return e->state < 0 ? -1 : e->state;
    }
    static int lit(void)
    {
        for (int n = 1; n <= 8; n++) {
            char name[8];
            snprintf(name, sizeof name, "HIGH%d", n);
            if (FELAYOUT_FindElement(felayoutroot, name)->state >= 0)
                return n - 1;
        }
        return -1;
    }
};

// With only the keyboard present every entrant starts on it; a gap in the
// record closes; empty entries show no name and no icon.
TEST_F(HrdContr, WithOnlyTheKeyboardEveryEntrantStartsOnIt)
{
    hrdsetup.flags[1] = 0; // a gap: the third entrant moves up
    int shown[8] = {}, names[8] = {};
    EXPECT_EQ(run(41, {check([&] {
                           for (int i = 0; i < 8; i++) {
                               shown[i] = icon(i);
                               char name[16];
                               snprintf(name, sizeof name, "PLAYERNAME%d", i + 1);
                               names[i] = FELAYOUT_FindElement(felayoutroot, name)->state >= 0;
                           }
                           EXPECT_EQ(lit(), 0);
                           EXPECT_EQ(text("PLAYERNAME"), text("PLAYERNAME1"));
                       }),
                       clickstep("BACK")}),
              31);
    EXPECT_EQ(hrdsetup.slot[1], 2);
    EXPECT_EQ(hrdsetup.flags[2], 0);
    EXPECT_EQ(hrdsetup.controller[2], DERBY_COMPUTER);
    const int expect[8] = {0, 0, -1, -1, -1, -1, -1, -1};
    for (int i = 0; i < 8; i++) {
        EXPECT_EQ(shown[i], expect[i]) << i;
        EXPECT_EQ(names[i], expect[i] == 0) << i;
    }
    // The third entry was empty after the move; the count still says 3.
    EXPECT_EQ(hrdsetup.controller[0], 0);
    EXPECT_EQ(hrdsetup.controller[1], 0);
}

// A damaged record (a club row past the league's, a slot past the roster)
// shows those entries empty and gives them no controller.
TEST_F(HrdContr, EntriesOutsideTheLeagueAreEmpty)
{
    entrants(3);
    hrdsetup.club[1] = 90;
    hrdsetup.slot[2] = 200;
    int shown[3] = {};
    EXPECT_EQ(run(41, {check([&] {
                           for (int i = 0; i < 3; i++)
                               shown[i] = icon(i);
                       }),
                       clickstep("BACK")}),
              31);
    EXPECT_EQ(shown[0], 0);
    EXPECT_EQ(shown[1], -1);
    EXPECT_EQ(shown[2], -1);
    EXPECT_EQ(hrdsetup.controller[1], DERBY_COMPUTER);
    EXPECT_EQ(hrdsetup.controller[2], DERBY_COMPUTER);
}

// The keys: right leaves the selected entrant to the computer (icon 24),
// down selects the next, left takes him back; up goes back. Pressing the
// highlight steps through the present controllers (0 and 2 here) and the
// computer.
TEST_F(HrdContr, ControllersTakeAndLeaveEntrants)
{
    // Pads answering as controllers 1 and 2; the first is unplugged.
    for (int id = 0; id < 2; id++)
        platnulljoyplug(id, "pad", 4, 0);
    JOY_Forget();
    JOY_Enumerate();
    platnulljoyunplug(0);
    JOY_ReadController(1, 0);
    ASSERT_EQ(JOY_IsPresent(1), 0);
    ASSERT_EQ(JOY_IsPresent(2), 1);
    ASSERT_EQ(JOY_IsPresent(3), 0);

    std::vector<STEP> steps;
    auto add = [&](std::vector<STEP> more) { steps.insert(steps.end(), more.begin(), more.end()); };
    std::vector<int> cycle;
    add(tap(KEYRIGHT));
    add({check([&] {
        EXPECT_EQ(hrdsetup.controller[0], DERBY_COMPUTER);
        EXPECT_EQ(icon(0), 24);
    })});
    add(tap(KEYDOWN));
    add({check([&] { EXPECT_EQ(lit(), 1); })});
    add(tap(KEYRIGHT));
    add(tap(KEYLEFT)); // the keyboard takes him again
    add(tap(KEYUP));
    add(tap(KEYUP)); // nothing above the first
    add({check([&] { EXPECT_EQ(lit(), 0); })});
    add(tap(KEYLEFT));
    for (int i = 0; i < 3; i++) {
        add({clickstep("HIGH1"), check([&] { cycle.push_back(hrdsetup.controller[0]); })});
    }
    add({check([&] {
        EXPECT_EQ(icon(0), 0);
        EXPECT_EQ(icon(1), 0);
        EXPECT_EQ(icon(2), 0);
    })});
    add({clickstep("BACK")});
    EXPECT_EQ(run(41, steps, 4000), 31);
    EXPECT_EQ(cycle, (std::vector<int>{2, DERBY_COMPUTER, 0}));
    EXPECT_EQ(hrdsetup.controller[1], 0);
}

// FORWARD: with a controller on an entrant the record goes to the game and
// the flow ends (the derby is played); with none the computer decides the
// derby at once and the results follow on the derby-with-ballpark flow.
TEST_F(HrdContr, ForwardPlaysTheDerbyOrDecidesIt)
{
    struct CASE {
        const char *what;
        bool keyboard;
        int next;
        const int32_t *flow;
        int position;
    } cases[] = {
        {"the keyboard bats", true, 0, derbyflow, 3},
        {"the computer bats everyone", false, 45, derbyparkflow, 4},
    };
    for (const CASE &c : cases) {
        SCOPED_TRACE(c.what);
        entrants(3);
        FESCREEN_SetFlow(derbyflow, 2);
        feflowended = 0;
        gamestate = GAMESTATESTRUCT{};
        gamestate.play.b[PLAY_DEMOGAME] = 1;
        std::vector<STEP> steps;
        if (!c.keyboard)
            for (int i = 0; i < 3; i++) {
                std::vector<STEP> right = tap(KEYRIGHT), down = tap(KEYDOWN);
                steps.insert(steps.end(), right.begin(), right.end());
                steps.insert(steps.end(), down.begin(), down.end());
            }
        steps.push_back(clickstep("FORWARD"));
        EXPECT_EQ(run(41, steps, 4000), c.next);
        EXPECT_EQ(FEFLOWLIST, c.flow);
        EXPECT_EQ(feflowposition, c.position);
        EXPECT_EQ(feflowended, c.keyboard ? 1 : 0);
        EXPECT_EQ(hrdcomputeronly, c.keyboard ? 0 : 1);
        EXPECT_EQ(gamestate.play.b[PLAY_DEMOGAME], 0);
        EXPECT_EQ(gamestate.play.b[PLAY_DERBY], 1);
        EXPECT_EQ(gamestate.derbysetup.count, 3);
        EXPECT_EQ(gamestate.derbysetup.controller[0], c.keyboard ? 0 : DERBY_COMPUTER);
        if (c.keyboard) {
            EXPECT_EQ(MATCHUP_GetControllerSide(0), 0);
        }
        // Only the computer's derby has results before a game.
        int longest = 0;
        for (int i = 0; i < 3; i++)
            longest += gamestate.derbyresults.longest[i];
        EXPECT_EQ(longest > 0, !c.keyboard);
    }
}

TEST(HrdInterpolate, FractionsBetweenTheEndsRoundHalvesUp)
{
    struct CASE {
        int32_t fraction, low, high, expect;
    } cases[] = {
        {0, 327, 19660, 327},          {65536, 327, 19660, 19660}, {-5, 327, 19660, 327},
        {70000, 327, 19660, 19660},    {32768, 0, 1, 1},           {32767, 0, 1, 0},
        {32768, 0, 3, 2},              {32768, 10, 0, 5},          {16384, 0, -2, 0},
        {49152, 0, -2, -1},            {32768, 327, 19660, 9994},
    };
    for (const CASE &c : cases)
        EXPECT_EQ(HRD_InterpolateFixed(c.fraction, c.low, c.high), c.expect)
            << c.fraction << " " << c.low << " " << c.high;
}

using HrdComputerDerby = SeasonScreens;

// The computer's derby over the game state's record: home runs within the
// tries under PITCHES, distances within 330 .. 330 + spread - 1, a
// hitless entrant's longest hit within 10 .. spread + 9, and the same
// seed the same derby.
TEST_F(HrdComputerDerby, ResultsStayWithinTheRules)
{
    struct CASE {
        int rule, length, power;
    } cases[] = {{DERBY_RULEPITCHES, 10, 99}, {DERBY_RULEOUTS, 10, 99}, {DERBY_RULEOUTS, 3, 0},
                 {DERBY_RULEPITCHES, 1, 50}};
    for (const CASE &c : cases) {
        SCOPED_TRACE(testing::Message() << c.rule << " " << c.length << " " << c.power);
        uint16_t first[8] = {};
        for (int pass = 0; pass < 2; pass++) {
            gamestate = GAMESTATESTRUCT{};
            DERBYSETUPSTRUCT &d = gamestate.derbysetup;
            d.rule = static_cast<uint8_t>(c.rule);
            d.length = static_cast<uint8_t>(c.length);
            d.count = 8;
            for (int e = 0; e < 8; e++) {
                LEAGUE_GetPlayerCard(30, e, &gamestate.cards[0][e]);
                PLAYERDB_SetCardField(&gamestate.cards[0][e], 17, c.power);
            }
            seedrandom(77);
            HRD_SimulateComputerDerby();
            int p = std::max(5, c.power * 255 / 99), spread = p / 2 + 20;
            auto &r = gamestate.derbyresults;
            EXPECT_EQ(r.batter, 7);
            for (int e = 0; e < 8; e++) {
                if (c.rule == DERBY_RULEPITCHES) {
                    EXPECT_LE(r.homeruns[e], c.length) << e;
                }
                EXPECT_LE(r.streak[e], r.homeruns[e]) << e;
                if (r.homeruns[e] > 0) {
                    EXPECT_GE(r.longest[e], 330) << e;
                    EXPECT_LE(r.longest[e], 330 + spread - 1) << e;
                    EXPECT_GE(r.total[e], 330u * r.homeruns[e]) << e;
                    EXPECT_LE(r.total[e], (330u + spread - 1) * r.homeruns[e]) << e;
                    EXPECT_GE(r.streak[e], 1) << e;
                } else {
                    EXPECT_GE(r.longest[e], 10) << e;
                    EXPECT_LE(r.longest[e], spread + 9) << e;
                    EXPECT_EQ(r.total[e], 0u) << e;
                }
                if (pass == 0)
                    first[e] = r.homeruns[e];
                else
                    EXPECT_EQ(r.homeruns[e], first[e]) << e;
            }
        }
    }
}

} // namespace
