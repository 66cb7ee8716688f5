// The derby's pick screen run whole on the kit's layout and league: what
// entering it resets, picking and removing batters, the list's window and
// highlight, the refusal of an empty derby and the way to the player page.
#include <regex>

#include "game/fe/feflow.h"
#include "game/league/statmatchup.h"
#include "game/screens/hrdpick.h"
#include "game/screens/seasontest.h"

namespace {

struct HrdPick : SeasonScreens {
    void SetUp() override
    {
        SeasonScreens::SetUp();
        gamesettings.femode = 0;
        gamesettings.gamemode = GAMEMODE_DERBY;
        FESCREEN_SetFlow(derbyflow, 0);
        felastscreen = FESCREEN_MODEMENU;
        hrdsetup = DERBYSETUPSTRUCT{};
        hrdformat = DERBY_REGULAR;
    }
    static FELAYOUTSTRUCT *row(const char *group, const char *format, int n)
    {
        char name[24];
        snprintf(name, sizeof name, format, n);
        FELAYOUTSTRUCT *g = FELAYOUT_FindElement(felayoutroot, group);
        return g != nullptr ? FELAYOUT_FindElement(g->child, name) : nullptr;
    }
    static std::string listname(int n) { return FELAYOUT_GetText(row("TEAMGROUP", "NAME%d", n)); }
    // The lit list row (1..11), 0 for none.
    static int litrow(void)
    {
        for (int n = 1; n <= HRD_LISTROWS; n++)
            if (row("TEAMGROUP", "SLOTHIGHLIGHT%d", n)->opacity != 0)
                return n;
        return 0;
    }
    static std::string fullname(int club, int slot)
    {
        char name[PLAYERDB_FULLNAMEBYTES];
        LEAGUE_GetPlayerName(club, slot, name);
        return name;
    }
    static std::vector<int> sorted(int club)
    {
        int32_t slots[HRD_ROSTERSLOTS], homeruns[HRD_ROSTERSLOTS];
        int n = HRD_SortedRoster(club, slots, homeruns);
        return std::vector<int>(slots, slots + n);
    }
    static const char *slotname(int n)
    {
        static const char *const names[HRD_LISTROWS] = {
            "SLOTHIGHLIGHT1", "SLOTHIGHLIGHT2", "SLOTHIGHLIGHT3", "SLOTHIGHLIGHT4",  "SLOTHIGHLIGHT5", "SLOTHIGHLIGHT6",
            "SLOTHIGHLIGHT7", "SLOTHIGHLIGHT8", "SLOTHIGHLIGHT9", "SLOTHIGHLIGHT10", "SLOTHIGHLIGHT11"};
        return names[n - 1];
    }
    // The list bar moved to a position, as a drag or a click on it does.
    static void scrollto(int position)
    {
        FELAYOUTSTRUCT *bar = FELAYOUT_FindElement(felayoutroot, "VERTSB1");
        FESCREEN_SetScrollPos(bar, position, 0);
        HRD_OnListScroll(bar, position);
    }
    static STEP pick(int n) { return clickstep("TEAMGROUP", slotname(n)); }
    static STEP unpick(int n) { return clickstep("CHOSENGROUP", slotname(n)); }
    // The cues a run sent.
    std::string cues(int id, std::vector<STEP> steps, int *next)
    {
        fechannel.threshold = 0;
        testing::internal::CaptureStdout();
        *next = run(id, std::move(steps));
        std::string log = testing::internal::GetCapturedStdout();
        fechannel.threshold = -1;
        std::string out;
        std::regex cue("CUE ([0-9]+)");
        for (std::sregex_iterator i(log.begin(), log.end(), cue), end; i != end; ++i)
            out += (*i)[1].str() + " ";
        return out;
    }
};

// From the main menu the record starts empty, regular, ten outs, in the
// all-star park with the first all-star team; coming back from the
// controllers or the player page it keeps its entrants.
TEST_F(HrdPick, EnteringFromTheMenuStartsAFreshDerby)
{
    struct CASE {
        int last;
        int count;        // entrants kept
        const char *name; // PICKEDNAME1
    } cases[] = {{2, 0, ""}, {41, 2, nullptr}, {56, 2, nullptr}};
    for (const CASE &c : cases) {
        SCOPED_TRACE(c.last);
        hrdsetup = DERBYSETUPSTRUCT{};
        hrdsetup.rule = DERBY_RULEPITCHES;
        hrdsetup.length = 4;
        hrdsetup.format = DERBY_TOURNAMENT;
        hrdformat = DERBY_TOURNAMENT;
        hrdsetup.count = 2;
        for (int i = 0; i < 2; i++) {
            hrdsetup.club[i] = 31;
            hrdsetup.slot[i] = static_cast<uint8_t>(3 + i);
            hrdsetup.flags[i] = 1;
            hrdsetup.controller[i] = 0;
        }
        MATCHUP_SetStadium(3);
        gamesettings.wind = 1;
        gamesettings.userrecmode = 1;
        felastscreen = c.last;
        std::string shown[6];
        EXPECT_EQ(run(31, {check([&] {
                               shown[0] = text("RANKTEXT");
                               shown[1] = text("PICKEDNAME1");
                               shown[2] = text("NAME1");
                               shown[3] = FELAYOUT_FindElement(felayoutroot, "HORZSB2")->state < 0 ? "hidden" : "shown";
                               shown[4] = FELAYOUT_FindElement(felayoutroot, "HELP")->state < 0 ? "hidden" : "shown";
                               shown[5] = std::to_string(FELAYOUT_FindElement(felayoutroot, "LOGO")->state);
                           }),
                           clickstep("BACK")}),
                  2);
        EXPECT_EQ(hrdsetup.count, c.count);
        EXPECT_EQ(hrdsetup.rule, DERBY_RULEOUTS);
        EXPECT_EQ(hrdsetup.length, 10);
        EXPECT_EQ(hrdsetup.format, DERBY_REGULAR);
        EXPECT_EQ(hrdformat, DERBY_REGULAR);
        EXPECT_EQ(gamesettings.wind, 0);
        EXPECT_EQ(gamesettings.userrecmode, 0);
        EXPECT_EQ(MATCHUP_GetStadium(), c.last == 2 ? 15 : 3);
        if (c.count == 0) {
            for (int i = 0; i < DERBYSETUP_ENTRANTS; i++) {
                EXPECT_EQ(hrdsetup.controller[i], DERBY_COMPUTER) << i;
                EXPECT_EQ(hrdsetup.flags[i], 0) << i;
            }
        }
        // The kept entrant's name, fitted to its row.
        std::string full = fullname(31, 3), surname = full.substr(full.rfind(' ') + 1);
        EXPECT_EQ(shown[0], "RANK 1st");
        if (c.name != nullptr)
            EXPECT_EQ(shown[1], c.name);
        else
            EXPECT_TRUE(shown[1].size() >= surname.size() &&
                        shown[1].compare(shown[1].size() - surname.size(), surname.size(), surname) == 0)
                << shown[1];
        EXPECT_EQ(shown[2], fullname(30, sorted(30)[0]));
        EXPECT_EQ(shown[3], "hidden");
        EXPECT_EQ(shown[4], "hidden");
        EXPECT_EQ(shown[5], "0");
    }
}

// Three picks, the second removed (the third moves up with its controller),
// one more, then the same player until all eight entries are full: the
// ninth pick changes nothing. FORWARD goes on to the controllers.
TEST_F(HrdPick, PicksFillTheRecordAndARemovalClosesTheGap)
{
    std::vector<int> order = sorted(30);
    std::vector<STEP> steps = {pick(1), pick(2), pick(3), check([] { hrdsetup.controller[2] = 1; }), unpick(2),
                               check([] {
                                   EXPECT_EQ(hrdsetup.count, 2);
                                   EXPECT_EQ(hrdsetup.controller[1], 1);
                                   EXPECT_EQ(hrdsetup.controller[2], DERBY_COMPUTER);
                                   EXPECT_EQ(hrdsetup.flags[2], 0);
                                   EXPECT_EQ(text("PICKEDNAME3"), "");
                               }),
                               pick(4)};
    for (int i = 0; i < 6; i++)
        steps.push_back(pick(5));
    steps.push_back(clickstep("FORWARD"));
    int next = 0;
    std::string sent = cues(31, steps, &next);
    EXPECT_EQ(next, 41);
    EXPECT_EQ(hrdsetup.count, 8);
    const int slots[8] = {order[0], order[2], order[3], order[4], order[4], order[4], order[4], order[4]};
    for (int i = 0; i < 8; i++) {
        EXPECT_EQ(hrdsetup.club[i], 30) << i;
        EXPECT_EQ(hrdsetup.slot[i], slots[i]) << i;
        EXPECT_EQ(hrdsetup.flags[i], 1) << i;
    }
    // Picks and moves; the removal's refusal cue; the ninth pick is silent.
    EXPECT_EQ(sent, "1000 1007 1005 1007 1005 1007 1008 1005 1007 1005 1007 1007 1007 1007 1007 1001 ");
}

// The list bar's positions: up to 14 the window moves with the row lit at
// the top; beyond, the window stays at 14 and the light goes down. The
// arrows move the light, then the window, never past the list's ends.
TEST_F(HrdPick, TheListWindowAndItsHighlight)
{
    std::vector<int> order = sorted(30);
    ASSERT_EQ(order.size(), 25u);
    struct CASE {
        const char *what;
        std::function<void()> act;
        int start, lit;
    } cases[] = {
        {"position 5", [] { scrollto(5); }, 5, 1},
        {"position 14", [] { scrollto(14); }, 14, 1},
        {"position 15", [] { scrollto(15); }, 14, 2},
        {"position 24", [] { scrollto(24); }, 14, 11},
        {"position 0", [] { scrollto(0); }, 0, 1},
    };
    std::vector<STEP> steps;
    for (const CASE &c : cases)
        steps.push_back(check([&] {
            c.act();
            EXPECT_EQ(listname(1), fullname(30, order[c.start])) << c.what;
            EXPECT_EQ(listname(11), fullname(30, order[c.start + 10])) << c.what;
            EXPECT_EQ(litrow(), c.lit) << c.what;
            EXPECT_EQ(FESCREEN_GetScrollPos("VERTSB1"), c.start + c.lit - 1) << c.what;
        }));
    // The arrows: up at the top does nothing; ten downs light the last
    // row, the eleventh moves the window.
    steps.push_back(clickstep("VERTSB1", "SB_UP"));
    for (int i = 0; i < 11; i++)
        steps.push_back(clickstep("VERTSB1", "SB_DOWN"));
    steps.push_back(check([&] {
        EXPECT_EQ(listname(1), fullname(30, order[1]));
        EXPECT_EQ(litrow(), 11);
        EXPECT_EQ(FESCREEN_GetScrollPos("VERTSB1"), 11);
    }));
    steps.push_back(clickstep("BACK"));
    EXPECT_EQ(run(31, steps, 4000), 2);
}

// A roster of twenty: the window at its end shows five blank rows, which
// cannot be picked.
TEST_F(HrdPick, RowsPastTheRosterAreBlankAndNotPickable)
{
    for (int slot = 20; slot < 25; slot++)
        league->rows[30].ids[slot] = -1;
    std::vector<STEP> steps = {check([] { scrollto(24); }), pick(11), pick(7),
                               check([] {
                                   for (int n = 7; n <= 11; n++)
                                       EXPECT_EQ(listname(n), "") << n;
                                   EXPECT_NE(listname(6), "");
                                   EXPECT_EQ(HRD_ListSlot(30, 6, 14), -1);
                                   EXPECT_EQ(HRD_PickHighlighted(10), 0);
                               }),
                               pick(6), clickstep("BACK")};
    EXPECT_EQ(run(31, steps), 2);
    EXPECT_EQ(hrdsetup.count, 1);
    EXPECT_EQ(hrdsetup.slot[0], sorted(30)[19]);
}

// FORWARD with nobody picked: the refusal cue and the message, and the
// screen stays until a batter is picked.
TEST_F(HrdPick, AnEmptyDerbyIsRefused)
{
    bool shown = false;
    std::vector<STEP> steps = {clickstep("FORWARD"), check([&] {
                                   FELAYOUTSTRUCT *o = FELAYOUT_FindElement(felayoutroot, "OVERLAY2");
                                   shown = o != nullptr && o->state >= 0;
                               }),
                               clickstep("OVERLAY2", "OKBUTTON"), pick(1), clickstep("FORWARD")};
    int next = 0;
    std::string sent = cues(31, steps, &next);
    EXPECT_TRUE(shown);
    EXPECT_EQ(next, 41);
    EXPECT_EQ(sent.rfind("1000 1008 ", 0), 0u) << sent;
}

// The team bar changes the club (logo and name pictures, the list, the
// rank text); PLAYERINFO hands the club and the lit player's slot to the
// player page, which comes back here.
TEST_F(HrdPick, TheTeamBarAndThePlayerPage)
{
    std::vector<STEP> steps = {clickstep("HORZSB1", "SB_RIGHT"), check([&] {
                                   EXPECT_EQ(FELAYOUT_FindElement(felayoutroot, "LOGO")->state, 1);
                                   EXPECT_EQ(FELAYOUT_FindElement(felayoutroot, "TEAMNAME")->state, 1);
                                   EXPECT_EQ(text("RANKTEXT"), "RANK 2nd");
                                   EXPECT_EQ(listname(1), fullname(31, sorted(31)[0]));
                               }),
                               check([] { scrollto(3); }), clickstep("PLAYERINFO")};
    EXPECT_EQ(run(31, steps), 56);
    EXPECT_EQ(fehandover.team, 31);
    EXPECT_EQ(fehandover.player, sorted(31)[3]);
    EXPECT_EQ(fehandover.statsreturn, 31);
}

// The tournament format (which only the set-up screen chooses): a removal
// clears that entry alone, and FORWARD draws the free entries from the
// divisions' best over five frames each, for the computer.
TEST_F(HrdPick, TheTournamentDrawsTheFreeEntries)
{
    std::vector<STEP> steps = {check([] {
                                   hrdformat = DERBY_TOURNAMENT;
                                   FESCREEN_ShowElementByName("TOURNAMENTGROUP");
                                   FESCREEN_HideElementByName("CHOSENGROUP");
                               }),
                               pick(1), pick(2), clickstep("TOURNAMENTGROUP", slotname(1)), check([] {
                                   EXPECT_EQ(hrdsetup.count, 1);
                                   EXPECT_EQ(hrdsetup.flags[0], 0);
                                   EXPECT_EQ(hrdsetup.flags[1], 1);
                                   EXPECT_EQ(text("PICKEDNAME1"), "");
                               }),
                               clickstep("FORWARD")};
    EXPECT_EQ(run(31, steps), 41);
    EXPECT_EQ(hrdsetup.count, 8);
    EXPECT_EQ(hrdsetup.club[1], 30);
    EXPECT_EQ(hrdsetup.slot[1], sorted(30)[1]);
    HRDPOOLSTRUCT pool;
    HRD_BuildTournamentPool(&pool);
    for (int i = 0; i < 8; i++) {
        SCOPED_TRACE(i);
        EXPECT_EQ(hrdsetup.flags[i], 1);
        EXPECT_EQ(hrdsetup.controller[i], DERBY_COMPUTER);
        if (i == 1)
            continue;
        bool inpool = false;
        for (int k = 0; k < pool.count; k++)
            inpool = inpool || (pool.club[k] == hrdsetup.club[i] && pool.slot[k] == hrdsetup.slot[i]);
        EXPECT_TRUE(inpool);
    }
}

} // namespace
