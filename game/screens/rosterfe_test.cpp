// The roster screen's lists and rules, and the team table it reads.
#include <cstring>
#include <set>
#include <string>

#include "game/fe/leaders.h"
#include "game/league/statfmt.h"
#include "game/screens/seasontest.h"

using RosterScreen = SeasonScreens;

// The temporary table holds each filled slot's jersey and the column texts
// of its own record kind; empty slots read blank.
TEST_F(RosterScreen, TheTeamTableHoldsEachSlotsJerseyAndColumns)
{
    TMPSTATSSTRUCT *t = LEADERS_BuildTempStats(3, 1, 140);
    ASSERT_NE(t, nullptr);
    EXPECT_STREQ(t->club, CLUBNAMETABLE[3]);
    for (int slot = 0; slot < 25; slot++) {
        if (LEAGUE_GetRosterPlayer(3, slot) < 0) {
            EXPECT_EQ(t->rows[slot].jersey, -1);
            EXPECT_STREQ(t->rows[slot].name, "");
            continue;
        }
        PLAYERCARDSTRUCT card;
        LEAGUE_GetPlayerCard(3, slot, &card);
        EXPECT_EQ(t->rows[slot].jersey, PLAYERDB_CardField(&card, CARD_JERSEY));
        EXPECT_STRNE(t->rows[slot].name, "");
        int pitcher = PLAYERDB_CardField(&card, CARD_POSITION) == 1;
        // ERA (the last column) from the pitching record, home runs (13)
        // from the batting record.
        for (int c : {13, 44}) {
            BATSTATSTRUCT b;
            PITCHSTATSTRUCT p;
            LEAGUE_GetBattingTotals(3, slot, &b, 1);
            LEAGUE_GetPitchingTotals(3, slot, &p, 1);
            int32_t value = 0;
            STATFMT_FormatColumn(nullptr, LEADERSCOLUMNS[c].column, pitcher ? nullptr : &b, pitcher ? &p : nullptr,
                                 &card, &value, pitcher ? SPLIT_PITCHING : SPLIT_BATTING);
            EXPECT_EQ(t->rows[slot].values[c], value) << slot << " " << c;
        }
    }
    LEADERS_FreeTempStats(t);
    EXPECT_EQ(LEADERS_BuildTempStats(36, 1, 140), nullptr);
    EXPECT_EQ(LEADERS_BuildTempStats(-1, 1, 140), nullptr);
}

#include "game/screens/draft.h"

// The pool blocks come and go as a pair; freeing twice is harmless.
TEST_F(RosterScreen, ThePoolBlocksAreHeldAndFreedTogether)
{
    ASSERT_EQ(DRAFT_ReservePool(), 1);
    ASSERT_NE(draftpool, nullptr);
    ASSERT_NE(draftsubset, nullptr);
    GRADE_CollectPlayerGrades(draftpool);
    EXPECT_GT(draftpool->count, 0);
    DRAFT_FreePool();
    EXPECT_EQ(draftpool, nullptr);
    EXPECT_EQ(draftsubset, nullptr);
    DRAFT_FreePool();
}

#include "game/fe/fegrid.h"
#include "game/league/statmatchup.h"
#include "game/screens/rosterfe.h"
#include "game/records/gamesetup.h"

namespace {

struct RosterRules : RosterScreen {
    void setup(int dh)
    {
        gamesettings.designatedhitter = static_cast<uint8_t>(dh);
        ASSERT_EQ(GAMESETUP_SetupGame(3, 7), 1);
        ROSTERFE_Begin(1);
        ASSERT_EQ(rosterfe.team, 3);
    }
    static int wordslot(int place) { return static_cast<int>(gamestate.actors[place].lineupword & 0x1F); }
    // The first bench entry that is (or is not) a pitcher.
    static int benchof(int pitcher)
    {
        for (int k = 0; k < rosterfe.nbench; k++)
            if ((rosterfe.codes[rosterfe.bench[k]] == 1) == (pitcher != 0))
                return k;
        return -1;
    }
    static int rowof(int position)
    {
        for (int row = 0; row < rosterfe.cardlength; row++)
            if (rosterfe.card[row].position == position)
                return row;
        return -1;
    }
};

} // namespace

// The card: nine rows and a blank tenth without the designated hitter, ten
// with the pitcher batting tenth and the hitter in his place with it.
TEST_F(RosterRules, TheCardHasNineRowsOrTenWithTheDesignatedHitter)
{
    setup(0);
    EXPECT_EQ(rosterfe.cardlength, 9);
    EXPECT_EQ(rosterfe.card[9].id, -1);
    ASSERT_GE(rowof(1), 0);
    EXPECT_EQ(rosterfe.card[rowof(1)].slot, wordslot(1));
    setup(1);
    EXPECT_EQ(rosterfe.cardlength, 10);
    EXPECT_EQ(rosterfe.card[9].position, 1);
    EXPECT_EQ(rosterfe.card[9].slot, wordslot(1));
    ASSERT_GE(rowof(9), 0);
    EXPECT_EQ(rosterfe.card[rowof(9)].slot, wordslot(9));
    // Every filled slot is on the card or the bench, once.
    int seen[25] = {};
    for (int row = 0; row < 10; row++)
        seen[rosterfe.card[row].slot]++;
    for (int k = 0; k < rosterfe.nbench; k++)
        seen[rosterfe.bench[k]]++;
    for (int slot = 0; slot < 25; slot++)
        EXPECT_EQ(seen[slot], LEAGUE_GetRosterPlayer(3, slot) >= 0 ? 1 : 0) << slot;
}

// A lineup word's slot of 25-31 and an order byte above 9 leave their
// place empty instead of reading past the roster.
TEST_F(RosterRules, SlotsAndPositionsOutsideTheRosterLeaveTheirPlaceEmpty)
{
    setup(0);
    gamestate.actors[4].lineupword = (gamestate.actors[4].lineupword & ~0x1Fu) | 27u;
    gamestate.battingorder[0][2] = 14;
    ROSTERFE_Build();
    EXPECT_EQ(rosterfe.positionids[4], -1);
    EXPECT_EQ(rosterfe.card[2].id, -1);
    int row = rowof(4);
    if (row >= 0) {
        EXPECT_EQ(rosterfe.card[row].id, -1);
    }
}

// The team table is a block of the pool: when the pool goes the screen lets
// go of it, and the next opening of the screen frees nothing twice.
TEST_F(RosterRules, ThePoolTakesTheTeamTableWithIt)
{
    setup(0);
    ASSERT_NE(rosterfe.stats, nullptr);
    freewindow(window); // the fixture's windows are blocks of the pool too
    freewindow(display);
    window = display = nullptr;
    exitmem();
    EXPECT_EQ(rosterfe.stats, nullptr);
    ASSERT_GT(initmem(), 0);
}

// Substitutions from the bench: only a pitcher for the pitcher, never a
// hitter; a refusal changes nothing.
TEST_F(RosterRules, OnlyAPitcherReplacesThePitcher)
{
    static const struct {
        int pitcherrow, benchpitcher, cue;
    } cases[] = {{1, 1, FESOUND_MOVE}, {1, 0, FESOUND_CANCEL}, {0, 1, FESOUND_CANCEL}, {0, 0, FESOUND_MOVE}};
    for (const auto &c : cases) {
        setup(0);
        int row = c.pitcherrow ? rowof(1) : rowof(5);
        int k = benchof(c.benchpitcher);
        ASSERT_GE(row, 0);
        ASSERT_GE(k, 0);
        int slot = rosterfe.bench[k], position = rosterfe.card[row].position, old = rosterfe.card[row].slot;
        EXPECT_EQ(ROSTERFE_ClickLineup(row), 0);
        EXPECT_EQ(ROSTERFE_ClickBench(k), 0);
        EXPECT_EQ(ROSTERFE_ClickBench(k), c.cue);
        if (c.cue == FESOUND_MOVE) {
            EXPECT_EQ(rosterfe.card[row].slot, slot);
            EXPECT_EQ(wordslot(position), slot);
            EXPECT_EQ(rosterfe.bench[k], old);
        } else {
            EXPECT_EQ(rosterfe.card[row].slot, old);
            EXPECT_EQ(wordslot(position), old);
            EXPECT_EQ(rosterfe.linea, -1);
        }
    }
}

// Batting rows swap and go into the next game's order and the club's
// lineup; the tenth row never swaps.
TEST_F(RosterRules, BattingRowsSwapButTheTenthStays)
{
    setup(1);
    uint8_t first = rosterfe.card[0].position, second = rosterfe.card[1].position;
    ROSTERFE_ClickLineup(0);
    ROSTERFE_ClickLineup(1);
    EXPECT_EQ(ROSTERFE_ClickLineup(1), FESOUND_MOVE);
    EXPECT_EQ(gamestate.battingorder[0][0], second);
    EXPECT_EQ(gamestate.battingorder[0][1], first);
    EXPECT_EQ(league->lineups[3].order[0], second == 9 ? 1 : second);
    ROSTERFE_ClickLineup(9);
    ROSTERFE_ClickLineup(2);
    EXPECT_EQ(ROSTERFE_ClickLineup(2), FESOUND_CANCEL);
    EXPECT_EQ(rosterfe.card[9].position, 1);
}

// Fielders swap positions, never with the pitcher.
TEST_F(RosterRules, FieldersSwapPositionsButNotWithThePitcher)
{
    setup(0);
    int p = rowof(1), c = rowof(0), ss = rowof(4);
    int cslot = rosterfe.card[c].slot, ssslot = rosterfe.card[ss].slot;
    ROSTERFE_ClickDefence(p);
    ROSTERFE_ClickDefence(c);
    EXPECT_EQ(ROSTERFE_ClickDefence(c), FESOUND_CANCEL);
    EXPECT_EQ(rosterfe.card[p].position, 1);
    ROSTERFE_ClickDefence(c);
    ROSTERFE_ClickDefence(ss);
    EXPECT_EQ(ROSTERFE_ClickDefence(ss), FESOUND_MOVE);
    EXPECT_EQ(wordslot(0), ssslot);
    EXPECT_EQ(wordslot(4), cslot);
    int32_t players[10];
    LEAGUE_GetLineupPositions(3, players);
    EXPECT_EQ(players[0], LEAGUE_GetRosterPlayer(3, ssslot));
    EXPECT_EQ(players[4], LEAGUE_GetRosterPlayer(3, cslot));
}

// The committed lineup record: no designated-hitter entry without one; with
// one, his batting place written as the pitcher's.
TEST_F(RosterRules, TheCommitWritesEntryNineAndTheDHPlaceAsOne)
{
    for (int dh : {0, 1}) {
        setup(dh);
        ROSTERFE_Commit();
        EXPECT_EQ(league->lineups[3].players[9], dh ? LEAGUE_GetRosterPlayer(3, wordslot(9)) : -1) << dh;
        for (int row = 0; row < 9; row++)
            EXPECT_EQ(league->lineups[3].order[row], rosterfe.card[row].position == 9 ? 1 : rosterfe.card[row].position) << dh << row;
    }
}

// Swapping the first starter makes the new one the game's pitcher.
TEST_F(RosterRules, ARotationSwapSetsTheStarter)
{
    setup(0);
    ASSERT_GE(rosterfe.nrotation, 2);
    int second = rosterfe.rotationslots[1];
    ROSTERFE_ClickRotation(0);
    ROSTERFE_ClickRotation(1);
    EXPECT_EQ(ROSTERFE_ClickRotation(1), FESOUND_MOVE);
    EXPECT_EQ(wordslot(1), second);
    EXPECT_EQ(rosterfe.card[rowof(1)].slot, second);
    int32_t ids[4];
    int n = 0;
    LEAGUE_GetRotation(3, ids, &n);
    EXPECT_EQ(ids[0], LEAGUE_GetRosterPlayer(3, second));
}

TEST_F(RosterRules, TradesAreOutOfReachForAllStarsPlayoffsAndRecordsOutsideACareer)
{
    static const struct {
        int team, records, career, mode, hidden;
    } cases[] = {{3, 0, 0, GAMEMODE_EXHIBITION, 0}, {29, 0, 0, GAMEMODE_SEASON, 0}, {30, 0, 0, GAMEMODE_EXHIBITION, 1},
                 {35, 0, 1, GAMEMODE_SEASON, 1},    {3, 1, 0, GAMEMODE_SEASON, 1},   {3, 1, 1, GAMEMODE_SEASON, 0},
                 {3, 0, 1, GAMEMODE_PLAYOFFS, 1}};
    for (const auto &c : cases) {
        gamesettings.userrecmode = c.records;
        gamesettings.career = static_cast<uint8_t>(c.career);
        gamesettings.gamemode = static_cast<uint8_t>(c.mode);
        EXPECT_EQ(ROSTERFE_TradesHidden(c.team), c.hidden) << c.team << " " << c.records << c.career << c.mode;
    }
}

// The lineup load/save, trade and player statistics screens come back
// without taking over the return screen.
TEST_F(RosterRules, TheReturnScreenSurvivesTheScreensItOpens)
{
    static const struct {
        int last, expected;
    } steps[] = {{6, 6}, {14, 6}, {48, 6}, {56, 6}, {37, 37}, {56, 37}};
    for (const auto &s : steps)
        EXPECT_EQ(ROSTERFE_ReturnScreen(s.last), s.expected) << s.last;
}

// The lineup card's grids show each player's position in column 2: the
// batting order and the bench head that column "Pos", never a statistic's
// title.
TEST_F(RosterRules, TheLineupCardsGridsHeadTheirPositionColumnPos)
{
    setup(0);
    MATCHUP_SetTeam(0, 3);
    MATCHUP_SetTeam(1, 7);
    std::string order, bench, benchrow;
    felastscreen = FESCREEN_DAY; // from the day screen, where FORWARD goes back
    run(30, {clickstep("LINEUPCARD"), check([&] {
                 order = FEGRID_GetCellText(FELAYOUT_FindElement(felayoutroot, "STARTGRIDL"), 0, 2);
                 FELAYOUTSTRUCT *b = FELAYOUT_FindElement(felayoutroot, "BENCHGRIDL");
                 bench = FEGRID_GetCellText(b, 0, 2);
                 benchrow = FEGRID_GetCellText(b, 1, 2);
             }),
             clickstep("FORWARD")});
    EXPECT_EQ(order, "Pos");
    EXPECT_EQ(bench, "Pos");
    static const std::set<std::string> positions = {"C", "P", "1B", "2B", "SS", "3B", "LF", "CF", "RF", "DH"};
    EXPECT_EQ(positions.count(benchrow), 1u) << benchrow;
}
