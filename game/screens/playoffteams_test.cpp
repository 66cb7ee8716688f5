// The playoffs' club choice on the kit's layout: clubs stepped through
// their league past the other slots' clubs, a slot made a user club and
// released, and the bracket built for each format.
#include <cstring>

#include "game/league/playoff.h"
#include "game/screens/seasonfe.h"
#include "game/screens/seasontest.h"

namespace {

// Drives the playoff club choice, the bracket it writes and the day screen that plays it, first
// through plain functions and then through scripted clicks. The fixture's run plays clicks on one
// screen and gives back the next screen's number, while a check step reads the layout as it stands
// at that point. Results are read from the one shared bracket and the season header's flag bits,
// so a test sets the format bits before it builds. Club tables list two slots a pairing, with
// clubs 0-13 in one league and 14-29 in the other.
TEST(PlayoffClubs, StepsWrapInTheLeagueAndSkipHeldClubs)
{
    const struct {
        int32_t clubs[8];
        int slot, direction, expected;
    } cases[] = {{{0, 13, 12, 9, 25, 21, 26, 18}, 0, -1, 11},  // 13 and 12 are held
                 {{0, 11, 2, 9, 25, 21, 26, 18}, 0, -1, 13},   // below 0 wraps to 13
                 {{13, 0, 2, 9, 25, 21, 26, 18}, 0, 1, 1},     // above 13 wraps to 0, held
                 {{5, 11, 2, 9, 29, 21, 26, 18}, 4, 1, 14},    // the second league wraps to 14
                 {{5, 11, 2, 9, 14, 21, 26, 18}, 4, -1, 29}};
    for (const auto &c : cases)
        EXPECT_EQ(PLAYOFFFE_StepClub(c.clubs, c.slot, c.direction), c.expected) << c.slot << " " << c.direction;
}

struct PlayoffTeams : SeasonScreens {
    // Reads entry e, the first four bytes of an 8-byte record, low byte first, so the result does
    // not depend on the machine's byte order.
    static uint32_t entry(int e)
    {
        const uint8_t *b = PLAYOFF_GetBracket() + 8 * e;
        return (uint32_t)b[0] | (uint32_t)b[1] << 8 | (uint32_t)b[2] << 16 | (uint32_t)b[3] << 24;
    }
};

TEST_F(PlayoffTeams, ASlotClickedTwiceIsTheUsersAndTheBracketIsBuilt)
{
    gamesettings.femode = gamesettings.gamemode = GAMEMODE_PLAYOFFS;
    FESCREEN_SetFlow(playoffsflow, 2);
    // The last screen decides where the clubs come from: after the setup screen the choice starts
    // afresh, while the second run below, from another screen, finds the earlier clubs again.
    felastscreen = FESCREEN_PLAYOFFSETUP;
    feshared.words[0] = 1; // 1-1-3
    feshared.words[1] = 4;
    feshared.words[2] = 2;
    feshared.words[3] = 1;
    int user = -1;
    // Slot 2 (the second pairing's first) chosen, stepped down one past
    // held clubs, clicked again: a user club.
    int next = run(27, {clickstep("TEAMGROUP3", "TEAMLOGO"), clickstep("BUTTONGRPALBTM", "BUTTONTOAMRL"),
                        clickstep("TEAMGROUP3", "SLOT"), check([&] {
                            // A state of 0 or more means the element is shown and a negative one
                            // hidden. It has to be read in the middle of the run, before FORWARD
                            // leaves the screen.
                            user = FELAYOUT_FindElement(FELAYOUT_FindElement(felayoutroot, "TEAMGROUP3")->child, "USER")
                                       ->state;
                        }),
                        clickstep("FORWARD")});
    EXPECT_EQ(next, 37);
    EXPECT_GE(user, 0) << "USER shown";
    const uint8_t *bracket = PLAYOFF_GetBracket();
    EXPECT_EQ(PLAYOFF_Format(bracket), 1);
    EXPECT_EQ(SEASON_GetBits(SEASON_Header(), PLAYOFF_FLAGS, 20, 3), 4u) << "injuries on";
    EXPECT_EQ(SEASON_GetBits(SEASON_Header(), PLAYOFF_FLAGS, 23, 4), 4u) << "nine innings";
    const int clubs[8] = {5, 11, 1, 9, 25, 21, 26, 18};
    for (int s = 0; s < 8; s++)
        EXPECT_EQ(bracket[PLAYOFF_CLUBIDS + s], clubs[s]);
    // The flags do not run in slot order: the user club in slot 2 sets flag 1, and flag 5 stays
    // clear.
    EXPECT_EQ(bracket[PLAYOFF_USERFLAGS + 1], 1);
    EXPECT_EQ(bracket[PLAYOFF_USERFLAGS + 5], 0);
    // One game a first-round series: entries 0-3; the rest unknown.
    const struct {
        int first, second;
        bool cpu, league;
    } series[4] = {{5, 11, true, true}, {1, 9, false, true}, {25, 21, true, false}, {26, 18, true, false}};
    for (int s = 0; s < 4; s++) {
        uint32_t w = entry(s);
        // The low six bits hold the first club and the next six the second, so 1 against 9 is 1 +
        // 9 * 64 = 577.
        EXPECT_EQ((int)(w & 63), series[s].first);
        EXPECT_EQ((int)(w >> 6 & 63), series[s].second);
        EXPECT_EQ((w & PLAYOFFGAME_CPU) != 0, series[s].cpu) << s;
        EXPECT_EQ((w & PLAYOFFGAME_SERIESFLAG) != 0, series[s].league) << s;
        EXPECT_EQ(w & PLAYOFFGAME_PLAYED, 0u);
    }
    // The mask keeps just the two club fields, so flags higher in the word cannot upset the
    // comparison.
    EXPECT_EQ(entry(4) & 0xFFF, (uint32_t)(PLAYOFF_NOCLUB | PLAYOFF_NOCLUB << 6));

    // Back from another screen: the clubs chosen last; the user released.
    felastscreen = FESCREEN_TEAMSTATS;
    next = run(27, {clickstep("TEAMGROUP3", "TEAMLOGO"), clickstep("TEAMGROUP3", "TEAMLOGO"), check([&] {
                        user = FELAYOUT_FindElement(FELAYOUT_FindElement(felayoutroot, "TEAMGROUP3")->child, "USER")
                                   ->state;
                    }),
                    clickstep("FORWARD")});
    EXPECT_LT(user, 0);
    // The pointer taken after the first run still shows the second run's result. Releasing the
    // user keeps club 1 in the slot and turns the series back into a computer one.
    EXPECT_EQ(bracket[PLAYOFF_CLUBIDS + 2], 1);
    EXPECT_NE(entry(1) & PLAYOFFGAME_CPU, 0u);
}

TEST_F(PlayoffTeams, FormatsGiveTheirFirstRoundGames)
{
    const int32_t clubs[8] = {5, 11, 2, 9, 25, 21, 26, 18}, users[8] = {};
    const struct {
        int format, games;
    } cases[] = {{0, 1}, {2, 3}, {3, 5}};
    for (const auto &c : cases) {
        // Each format starts from an emptied bracket; otherwise the previous format's entries
        // would be counted too.
        PLAYOFF_InitBracket(PLAYOFF_GetBracket());
        SEASON_SetBits(SEASON_Header(), PLAYOFF_FLAGS, 17, 3, (uint32_t)c.format);
        PLAYOFFFE_BuildBracket(clubs, users);
        int known = 0;
        for (int e = 0; e < PLAYOFF_GAMES; e++)
            if ((entry(e) & 63) != PLAYOFF_NOCLUB)
                known++;
        // Four first-round series of c.games each: format 3 gives 4 * 5 = 20 entries with a known
        // first club.
        EXPECT_EQ(known, 4 * c.games) << c.format;
    }
}

} // namespace

namespace {

TEST(PlayoffDays, GamesOfARoundWithARestDayAfterEveryTwo)
{
    const struct {
        // The day is the round's first day plus n plus n / 2 rest days: game 4 of round 2 falls on
        // 290 + 4 + 2 = 296.
        int round, n, day;
    } cases[] = {{0, 0, 271}, {0, 1, 272}, {0, 2, 274}, {0, 3, 275}, {1, 0, 279}, {2, 0, 290}, {2, 4, 296}};
    for (const auto &c : cases)
        EXPECT_EQ(SEASONFE_PlayoffDate(c.round, c.n), c.day) << c.round << " " << c.n;
}

TEST_F(PlayoffTeams, ARoundOfComputerGamesIsSimulatedFromTheDayScreen)
{
    gamesettings.femode = gamesettings.gamemode = GAMEMODE_PLAYOFFS;
    PLAYOFF_InitBracket(PLAYOFF_GetBracket());
    SEASON_SetBits(SEASON_Header(), PLAYOFF_FLAGS, 17, 3, 0); // 1-1-1
    // With no user flag set, all four series belong to the computer and FORWARD can play the round
    // without a game being started.
    const int32_t clubs[8] = {5, 11, 2, 9, 25, 21, 26, 18}, users[8] = {};
    PLAYOFFFE_BuildBracket(clubs, users);
    FESCREEN_SetFlow(playoffsflow, 3);
    felastscreen = FESCREEN_PLAYOFFTEAMS;
    std::string title, score;
    int next = run(37, {check([&] {
                            // The texts are copied into strings while the screen is up, since its
                            // layout is not there to read after the run.
                            title = text("PLYTEXT");
                            FELAYOUTSTRUCT *g = FELAYOUT_FindElement(
                                FELAYOUT_FindElement(felayoutroot, "DAYGROUP1")->child, "PLAYOFFSGROUP");
                            score = FELAYOUT_GetText(FELAYOUT_FindElement(g->child, "SRTEXTHOME"));
                        }),
                        clickstep("FORWARD")},
                   40000);
    EXPECT_EQ(title, "Division Series");
    EXPECT_EQ(score, "0 - 0");
    EXPECT_EQ(next, 28);
    EXPECT_EQ(PLAYOFF_Round(PLAYOFF_GetBracket()), 1) << "the first round is over";
    for (int e = 0; e < 4; e++) {
        EXPECT_NE(entry(e) & PLAYOFFGAME_PLAYED, 0u) << e;
        int a = 0, b = 0;
        SEASONFE_CountSeriesWins(PLAYOFF_GetBracket(), e, 1, &a, &b);
        // In the one-game format entry e is the whole series, so a sum of 0 would mean no winner
        // was recorded.
        EXPECT_EQ(a + b, 1) << "one game, one winner";
    }
}

} // namespace
