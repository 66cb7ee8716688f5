// The season's screens run whole on the kit's layouts over the kit's
// league: the set-up choices, claiming clubs and creating the season, the
// rank table, the user list's bounds.
#include <cstring>

#include "game/fe/feflow.h"
#include "game/league/league.h"
#include "game/league/playerdb.h"
#include "game/league/season.h"
#include "game/league/settings.h"
#include "game/league/userrec.h"
#include "game/screens/create.h"
#include "game/screens/rosterfe.h"
#include "game/screens/seasonfe.h"
#include "game/screens/seasontest.h"
#include "game/records/gamesetup.h"
#include "lib/sys/key.h"

namespace {

TEST_F(SeasonScreens, SetUpChoicesReachTheTeamScreenWhichCreatesTheSeason)
{
    // A single season of 15 games, records kept at PRO: the innings jump
    // back to nine. The screen keeps its choices for the program's run, so
    // each is set from its end (a cycler stops there).
    std::string innings;
    int next = run(34, {clickstep("LEFTBUTMODE"), clickstep("LEFTBUTNUMGAMES"), clickstep("LEFTBUTNUMGAMES"),
                        clickstep("LEFTBUTNUMGAMES"), clickstep("LEFTBUTUSER"), clickstep("LEFTBUTUSER"),
                        clickstep("RGHTBUTUSER"), clickstep("LEFTBUTINNINGS"), check([&] { innings = text("TEXTINNINGS"); }),
                        clickstep("RGHTBUTDRAFT"), check([&] { EXPECT_EQ(text("TEXTDRAFT"), "OFF"); }),
                        clickstep("FORWARD")});
    EXPECT_EQ(next, 35);
    EXPECT_EQ(innings, "9 INNINGS");
    EXPECT_EQ(feshared.words[FESHARED_LENGTH], 0);
    EXPECT_EQ(feshared.words[FESHARED_INNINGS], 4);
    EXPECT_EQ(feshared.words[FESHARED_DRAFT], 0);
    EXPECT_EQ(gamesettings.userrecmode, 1);
    EXPECT_EQ(gamesettings.career, 0);

    // Claim the first club shown (the first by name), type a name, page on.
    felastscreen = FESCREEN_SEASONSETUP;
    int shown = -1;
    next = run(35, {check([&] { shown = FESCREEN_GetScrollPos("HORZSB1"); }), clickstep("NAMEBUTTON"), type("ACE"),
                    pause(10), clickstep("HORZSB1", "SB_RIGHT"), clickstep("FORWARD")});
    EXPECT_EQ(shown, 0);
    EXPECT_EQ(next, 37) << "the draft screens are passed";
    SEASONHEADERSTRUCT *h = SEASON_Header();
    int club = h->bytes[SEASONHDR_USERTEAMS];
    ASSERT_LT(club, SEASONFE_CLUBS);
    EXPECT_EQ(h->bytes[SEASONHDR_USERTEAMS + 1], 0xFF);
    EXPECT_STREQ(LEAGUE_GetBlock()->frontend[club], "ACE");
    EXPECT_EQ(SEASON_DayCount(), 18);
    EXPECT_EQ(SEASON_GetBits(h, SEASONHDR_DATEWORD, 0, 9), 90u);
    EXPECT_EQ(SEASON_GetBits(h, SEASONHDR_DATEWORD, 13, 4), 9u);
    EXPECT_EQ(h->bytes[SEASONHDR_PENNANTS], 0xFF);
    EXPECT_FALSE(SEASON_EntryEmpty(SEASON_GetWord(h, 0))) << "the schedule is built";
    EXPECT_EQ(gamesettings.userrecmode, 1) << "one club claimed: records are kept";

    // Coming back from a later screen keeps the claim and the name.
    felastscreen = FESCREEN_DAY;
    std::string name;
    next = run(35, {check([&] { name = text("NAMETEXT"); }), clickstep("BACK")});
    EXPECT_EQ(name, "ACE");
    EXPECT_EQ(seasonuserflags[club], 1);
}

TEST_F(SeasonScreens, NoClaimAsksAndTwoClaimsWithRecordsAskToStopThem)
{
    feshared.words[FESHARED_LENGTH] = 3;
    feshared.words[FESHARED_DRAFT] = 1;
    felastscreen = FESCREEN_SEASONSETUP;
    FESCREEN_SetFlow(seasonflow, 2);
    // NONAMENO stays; NONAMEYES goes on with every game the computer's.
    int next = run(35, {clickstep("FORWARD"), clickstep("NONAMENO"), check([&] { EXPECT_EQ(SEASON_DayCount(), 0); }),
                        clickstep("FORWARD"), clickstep("NONAMEYES")});
    EXPECT_EQ(next, 54) << "the draft order comes next";
    EXPECT_EQ(SEASON_Header()->bytes[SEASONHDR_USERTEAMS], 0xFF);
    EXPECT_EQ(SEASON_DayCount(), 181);
    EXPECT_EQ(SEASON_GetBits(SEASON_Header(), SEASONHDR_DATEWORD, 0, 9), 89u);

    gamesettings.userrecmode = 1;
    felastscreen = FESCREEN_SEASONSETUP;
    FESCREEN_SetFlow(seasonflow, 2);
    next = run(35, {clickstep("NAMEBUTTON"), clickstep("HORZSB1", "SB_RIGHT"), clickstep("NAMEBUTTON"),
                    clickstep("FORWARD"), clickstep("USERWARNYES")});
    EXPECT_EQ(next, 54);
    EXPECT_EQ(gamesettings.userrecmode, 0);
    EXPECT_NE(SEASON_Header()->bytes[SEASONHDR_USERTEAMS + 1], 0xFF);
}

// Records kept need nine-inning games, so turning them on moves the innings
// to nine in sight of the player; that is the season's length from then on,
// and stopping the records at the team screen (two clubs claimed) changes
// the records alone: the games stay nine innings, as the set-up showed
// them when it was left.
TEST_F(SeasonScreens, InningsTheRecordsMovedToNineStayNineWhenTheRecordsStop)
{
    std::string chosen, kept;
    int next = run(34, {clickstep("LEFTBUTUSER"), clickstep("LEFTBUTUSER"), clickstep("LEFTBUTINNINGS"),
                        clickstep("LEFTBUTINNINGS"), clickstep("LEFTBUTINNINGS"), clickstep("LEFTBUTINNINGS"),
                        check([&] { chosen = text("TEXTINNINGS"); }), clickstep("RGHTBUTUSER"),
                        check([&] { kept = text("TEXTINNINGS"); }), clickstep("FORWARD")});
    ASSERT_EQ(next, 35);
    EXPECT_EQ(chosen, "1 INNING");
    EXPECT_EQ(kept, "9 INNINGS");
    EXPECT_EQ(feshared.words[FESHARED_INNINGS], 4);
    EXPECT_EQ(gamesettings.userrecmode, 1);

    felastscreen = FESCREEN_SEASONSETUP;
    next = run(35, {clickstep("NAMEBUTTON"), clickstep("HORZSB1", "SB_RIGHT"), clickstep("NAMEBUTTON"),
                    clickstep("FORWARD"), clickstep("USERWARNYES")});
    EXPECT_NE(next, 35);
    EXPECT_EQ(gamesettings.userrecmode, 0) << "the records stopped";
    EXPECT_EQ(SEASON_GetBits(SEASON_Header(), SEASONHDR_DATEWORD, 13, 4), 9u) << "the innings the set-up showed";
    EXPECT_EQ(gamesettings.gamelength, 4);
}

// A schedule file that is missing or cut short stops the season's set-up
// with a box naming the file; no season starts without its schedule.
TEST_F(SeasonScreens, AScheduleThatCannotBeBuiltStartsNoSeason)
{
    struct {
        const char *what;
        size_t keep; // bytes of the template kept; 0 removes the file
    } cases[] = {{"missing", 0}, {"cut short", 100}, {"one byte short", 0xFFFFFFFF}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        const char *file = SEASON_TemplateName(0, 0);
        KITBYTES whole = KIT_ScheduleFile(0, 0);
        for (std::string path : {std::string(file), std::string("data/") + file}) {
            std::remove(path.c_str());
            if (c.keep != 0) {
                KITBYTES cut(whole.begin(), whole.begin() + (long)std::min(c.keep, whole.size() - 1));
                ASSERT_EQ(KIT_WriteFile(path, cut), 1);
            }
        }
        ASSERT_EQ(LEAGUE_Init(), 1);
        gamesettings.seasoninprogress = 0;
        feshared.words[FESHARED_LENGTH] = 0;
        feshared.words[FESHARED_DRAFT] = 0;
        felastscreen = FESCREEN_SEASONSETUP;
        FESCREEN_SetFlow(seasonflow, 2);
        std::string shown;
        int next = run(35, {clickstep("NAMEBUTTON"), clickstep("FORWARD"), check([&] {
                                FELAYOUTSTRUCT *box = FELAYOUT_FindElement(felayoutroot, "OVSCHEDULE");
                                ASSERT_NE(box, nullptr);
                                EXPECT_NE(box->state, -1) << "the box is shown";
                                shown = FELAYOUT_GetText(FELAYOUT_FindElement(box->child, "QUESTION"));
                            }),
                            clickstep("SCHEDULEOK"), clickstep("BACK")});
        EXPECT_NE(next, 37) << "the season's first screen";
        EXPECT_NE(shown.find(file), std::string::npos) << shown;
        // The box holds some 24 characters a line: the reason is broken
        // into its lines, the file's name whole.
        for (size_t from = 0, to; from <= shown.size(); from = to + 2) {
            to = shown.find("\\n", from);
            if (to == std::string::npos)
                to = shown.size();
            EXPECT_LE(to - from, 24u) << shown;
        }
        EXPECT_EQ(gamesettings.seasoninprogress, 0) << "no schedule, no season";
    }
}

TEST_F(SeasonScreens, CareerModeAllowsTheDraftAndSetsTradeCredit)
{
    int next = run(34, {clickstep("RGHTBUTMODE"), clickstep("RGHTBUTDRAFT"), check([&] {
                            EXPECT_EQ(text("TEXTMODE"), "CAREER");
                            EXPECT_EQ(text("TEXTDRAFT"), "ON");
                        }),
                        clickstep("FORWARD")});
    EXPECT_EQ(next, 35);
    EXPECT_EQ(gamesettings.career, 1);
    EXPECT_EQ(feshared.words[FESHARED_DRAFT], 1);
    EXPECT_EQ(LEAGUE_GetTeamCredit(0), 200);
    EXPECT_EQ(LEAGUE_GetTeamCredit(29), 200);
    // BACK leaves for the menu in exhibition mode.
    next = run(34, {clickstep("BACK")});
    EXPECT_EQ(next, 2);
    EXPECT_EQ(FEFLOWLIST, exhibitionflow);
    EXPECT_EQ(gamesettings.gamemode, 0);
}

TEST_F(SeasonScreens, TheClubBarWalksTheCategoryAndTheLeagueLogoFollowsTheClub)
{
    struct SEEN {
        int club, rank;
        std::string logo;
    };
    std::vector<SEEN> seen;
    auto look = [&] {
        return check([&] {
            FELAYOUTSTRUCT *logo = FELAYOUT_FindElement(felayoutroot, "LOGO");
            FELAYOUTSTRUCT *league = FELAYOUT_FindElement(felayoutroot, "SHAPE1");
            seen.push_back({logo->state, FESCREEN_GetScrollPos("HORZSB1"), league->pictureid});
        });
    };
    felastscreen = FESCREEN_SEASONSETUP;
    // To OVERALL (category 5): the same club, its overall rank.
    std::vector<STEP> steps = {look(), clickstep("HORZSB2", "SB_LEFT"), look()};
    steps.push_back(clickstep("HORZSB1", "SB_BAR", KITSCROLLBAR - 1));
    steps.push_back(look());
    steps.push_back(clickstep("BACK"));
    run(35, steps);
    ASSERT_EQ(seen.size(), 3u);
    int32_t ranks[RANK_ROWS][RANK_CATEGORIES];
    for (auto &row : ranks)
        for (int32_t &r : row)
            r = -1;
    GRADE_RankTeams(ranks);
    SEASONFE_CompactRanks(ranks);
    EXPECT_EQ(ranks[seen[0].club][RANK_NAME], 0);
    EXPECT_EQ(seen[1].club, seen[0].club);
    EXPECT_EQ(seen[1].rank, ranks[seen[0].club][RANK_OVERALL]);
    EXPECT_EQ(ranks[seen[2].club][RANK_OVERALL], 29) << "the worst overall";
    for (const SEEN &s : seen)
        EXPECT_EQ(s.logo, s.club < 14 ? "Sal2" : "Snl2");
}

TEST(SeasonRanks, GapsCloseSoThirtyClubsRankZeroToTwentyNine)
{
    int32_t ranks[RANK_ROWS][RANK_CATEGORIES];
    for (int row = 0; row < RANK_ROWS; row++)
        for (int c = 0; c < RANK_CATEGORIES; c++)
            ranks[row][c] = row < 30 ? row + 2 * (row >= 10) : -1; // 10 and 11 missing
    ranks[3][0] = 10;                                             // 3 and 11 missing in column 0
    SEASONFE_CompactRanks(ranks);
    for (int c = 0; c < RANK_CATEGORIES; c++) {
        std::vector<int> seen(30, 0);
        for (int row = 0; row < 30; row++) {
            ASSERT_GE(ranks[row][c], 0);
            ASSERT_LT(ranks[row][c], 30);
            seen[ranks[row][c]]++;
        }
        EXPECT_EQ(seen, std::vector<int>(30, 1)) << c;
    }
    EXPECT_EQ(ranks[12][1], 12);
    EXPECT_EQ(ranks[3][0], 9);
    EXPECT_EQ(ranks[4][0], 3);
}

TEST_F(SeasonScreens, LengthChoicesGiveTheirDaysAndOpeningDay)
{
    static const struct {
        int length, days, games, first;
    } cases[] = {{0, 18, 15, 90}, {1, 35, 30, 90}, {2, 67, 60, 90}, {3, 181, 162, 89}};
    for (const auto &c : cases) {
        SEASON_ClearHeader();
        feshared = FESHAREDSTRUCT{{c.length, 2, 1, 0, 0}, 0};
        SEASONFE_WriteSeasonOptions();
        SEASONHEADERSTRUCT *h = SEASON_Header();
        EXPECT_EQ(SEASON_DayByte(h, SEASONDAY_COUNT), c.days);
        EXPECT_EQ(SEASON_DayByte(h, SEASONDAY_LENGTH), c.games);
        EXPECT_EQ(SEASON_DayByte(h, SEASONDAY_FURTHEST), c.days);
        EXPECT_EQ((int)SEASON_GetBits(h, SEASONHDR_DATEWORD, 0, 9), c.first);
        EXPECT_EQ(SEASON_GetBits(h, SEASONHDR_DATEWORD, 13, 4), 5u);
        EXPECT_EQ(SEASON_GetBits(h, SEASONHDR_DATEWORD, 17, 2), 1u);
        EXPECT_EQ(SEASON_GetBits(h, SEASONHDR_DATEWORD, 19, 4), 7u);
        EXPECT_EQ(SEASON_GetBits(h, SEASONHDR_DATEWORD, 9, 4), 0u);
        EXPECT_EQ((int)SEASON_GetBits(h, SEASONHDR_OPTIONWORD, 4, 3), c.length);
    }
}

TEST_F(SeasonScreens, TheUserListEndsAtItsThirtiethEntryBeforeThePennants)
{
    SEASON_ClearHeader();
    uint8_t *h = SEASON_Header()->bytes;
    memset(h + SEASONHDR_PENNANTS, 0x11, 4); // pennants and tie state
    for (int &f : seasonuserflags)
        f = 1;
    SEASONFE_WriteUserList();
    for (int i = 0; i < SEASON_USERTEAMS; i++)
        EXPECT_EQ(h[SEASONHDR_USERTEAMS + i], i);
    for (int i = 0; i < 4; i++)
        EXPECT_EQ(h[SEASONHDR_PENNANTS + i], 0x11);
    for (int &f : seasonuserflags)
        f = 0;
    seasonuserflags[7] = seasonuserflags[2] = 1;
    SEASONFE_WriteUserList();
    EXPECT_EQ(h[SEASONHDR_USERTEAMS], 2);
    EXPECT_EQ(h[SEASONHDR_USERTEAMS + 1], 7);
    EXPECT_EQ(h[SEASONHDR_USERTEAMS + 29], 0xFF);
    EXPECT_EQ(h[SEASONHDR_PENNANTS], 0x11);
}

// The main menu's league reset: a name typed for a season's club and a
// created player's place in the list are gone once the menu is left, so
// that an exhibition with that club shows no user name on its rosters.
TEST_F(SeasonScreens, LeavingTheMainMenuForgetsTheSeasonsNamesAndCreatedPlayers)
{
    felastscreen = FESCREEN_SEASONSETUP;
    run(35, {clickstep("NAMEBUTTON"), type("ACE"), pause(10), clickstep("FORWARD")});
    int club = SEASON_Header()->bytes[SEASONHDR_USERTEAMS];
    ASSERT_LT(club, SEASONFE_CLUBS);
    ASSERT_STREQ(LEAGUE_GetBlock()->frontend[club], "ACE");
    CREATE_SetState(4, 0);

    FESCREEN_SetFlow(exhibitionflow, 0);
    gamesettings.femode = gamesettings.gamemode = 0;
    int next = run(2, {{60, [&] {
                           FELAYOUTSTRUCT *b = FELAYOUT_FindNthByName(felayoutroot, "EXHIBITION", 1);
                           ASSERT_NE(b, nullptr);
                           pointat(b->x + b->width / 2, b->y + b->height / 2);
                           click(b->x + b->width / 2, b->y + b->height / 2);
                       }}});
    ASSERT_EQ(next, 3);
    for (int row = 0; row < LEAGUE_CLUBS; row++)
        EXPECT_EQ(LEAGUE_GetBlock()->frontend[row][0], 0) << row;
    for (int entry = 0; entry < LEAGUE_CREATED; entry++)
        EXPECT_EQ(CREATE_GetState(entry), -1) << entry;

    ASSERT_EQ(GAMESETUP_SetupGame(club, club == 0 ? 1 : 0), 1);
    int team = -1, shown = -1;
    run(30, {check([&] {
                 team = rosterfe.team;
                 FELAYOUTSTRUCT *e = FELAYOUT_FindElement(felayoutroot, "USERNAMETEXT");
                 shown = e != nullptr && e->state >= 0;
             }),
             clickstep("FORWARD")});
    EXPECT_EQ(team, club);
    EXPECT_EQ(shown, 0);
}

} // namespace
