// Series mode on the day screen: a round's games with each club's record
// in the series, a game handed to the user and back, and the round runner
// that simulates the computer's games round by round to the standings,
// plays a tied game again and sets a user's game up to be played.
#include <cstring>
#include <vector>

#include "game/league/series.h"
#include "game/screens/seasonfe.h"
#include "game/screens/seasontest.h"

namespace {

struct SeriesDay : SeasonScreens {
    uint8_t *area = nullptr;
    // Clubs meeting once in one-inning games, laid out as the club pick
    // does; the claimed clubs play their own games.
    void series(std::vector<int32_t> clubs, std::vector<int32_t> users = {})
    {
        gamesettings.femode = gamesettings.gamemode = GAMEMODE_SERIES;
        FESCREEN_SetFlow(seriesflow, 5);
        felastscreen = FESCREEN_SERIESTEAMS;
        SERIESFE_ClearSeries();
        area = SEASON_Header()->bytes;
        uint32_t control = (uint32_t)clubs.size() | 1u << 5 | 1u << 21; // one game a pairing, one inning
        memcpy(area + SERIES_OPTIONS, &control, 4);
        ASSERT_GT(SERIESFE_BuildRounds(area), 0);
        for (int32_t u : users)
            area[SERIES_USERFLAGS + u] = 1;
        int32_t slots[8] = {-1, -1, -1, -1, -1, -1, -1, -1};
        for (size_t s = 0; s < clubs.size(); s++)
            slots[s] = clubs[s];
        SERIESFE_CompleteSchedule(area, slots);
    }
    uint32_t word(int at) const
    {
        uint32_t w;
        memcpy(&w, area + at, 4);
        return w;
    }
    uint32_t flags(int round, int s) const
    {
        return word(SERIES_BLOCKBYTES * round + SERIES_RECORDBYTES * s + SERIESREC_FLAGS);
    }
    int32_t club(int round, int s, int which) const
    {
        return (int32_t)word(SERIES_BLOCKBYTES * round + SERIES_RECORDBYTES * s +
                             (which == 0 ? SERIESREC_HOME : SERIESREC_VISITOR));
    }
    int round(void) const { return (int)(word(SERIES_POSITION) & 31); }
    int rounds(void) const { return (int)(word(SERIES_OPTIONS) >> 10 & 0xFF); }
    int games(void) const
    {
        int n = 0;
        for (int c = 0; c < SERIES_TEAMS; c++)
            n += area[SERIES_WINS + c];
        return n;
    }
    static std::string paneltext(const char *group, const char *name)
    {
        FELAYOUTSTRUCT *g = FELAYOUT_FindElement(FELAYOUT_FindElement(felayoutroot, "DAYGROUP1")->child, group);
        return g->state < 0 ? "hidden" : FELAYOUT_GetText(FELAYOUT_FindElement(g->child, name));
    }
    static int shown(const char *name)
    {
        FELAYOUTSTRUCT *e = FELAYOUT_FindElement(felayoutroot, name);
        return e != nullptr && e->state >= 0;
    }
};

TEST_F(SeriesDay, RoundsAreShownAndSimulatedOneByOneToTheStandings)
{
    series({3, 7, 9, 12});
    ASSERT_EQ(rounds(), 3);
    for (int r = 0; r < rounds(); r++) {
        std::string date, record, home;
        int standing = 0, seasonbuttons = 1, steps = 1, scroll = 1;
        int next = run(37,
                       {check([&] {
                            date = text("MONTH") + " " + text("DATE") + " " + text("YEAR");
                            record = paneltext("TOURNAMENTGROUP", "ORTEXTHOME");
                            home = std::to_string(FELAYOUT_FindElement(
                                                      FELAYOUT_FindElement(felayoutroot, "DAYGROUP1")->child,
                                                      "HOMETEAMLOGO")
                                                      ->state);
                            standing = shown("TOURNEYSTANDING");
                            seasonbuttons = shown("SEASONSTANDING") || shown("PLAYOFFSCHEDULE");
                            steps = shown("DATEBUTTONLEFT") || shown("MNTHBUTTONRIGT");
                            scroll = shown("SCROLLBAR");
                        }),
                        clickstep("FORWARD")},
                       4000);
        const char *dates[3] = {"April 1st 1998", "April 2nd 1998", "April 3rd 1998"};
        EXPECT_EQ(date, dates[r]);
        int32_t a = club(r, 0, 0);
        EXPECT_EQ(home, std::to_string(a)) << "the first listed club at home";
        EXPECT_NE(record, "hidden");
        if (r == 0) {
            EXPECT_EQ(record, "0 - 0");
        }
        EXPECT_TRUE(standing);
        EXPECT_FALSE(seasonbuttons) << "the other modes' buttons are hidden";
        EXPECT_FALSE(steps) << "no date steps in a series";
        EXPECT_FALSE(scroll) << "two games need no scroll bar";
        for (int s = 0; s < 2; s++)
            EXPECT_NE(flags(r, s) & SERIESREC_PLAYED, 0u) << r << " " << s;
        EXPECT_EQ(round(), r + 1);
        EXPECT_EQ(games(), 2 * (r + 1)) << "every game counted once";
        EXPECT_EQ(next, r + 1 < rounds() ? 37 : 32);
    }
    // Played games show their scores and pitchers, each club's record.
    uint32_t position = 2u << 10; // back on the first round, to look at it
    memcpy(area + SERIES_POSITION, &position, 4);
    std::string title, record;
    run(37, {check([&] {
                 title = paneltext("PLAYEDGROUP", "WINLOSETITLEHOM");
                 record = paneltext("PLAYEDGROUP", "PLAYORTEXTHOME");
             }),
             clickstep("TOURNEYSTANDING")});
    int32_t a = club(0, 0, 0);
    EXPECT_TRUE(title == "Winning Pitcher" || title == "Losing Pitcher") << title;
    EXPECT_EQ(record, std::to_string(area[SERIES_WINS + a]) + " - " + std::to_string(area[SERIES_LOSSES + a]));
}

TEST_F(SeriesDay, ATiedGameIsPlayedAgainBeforeTheRoundGoesOn)
{
    series({3, 7, 9, 12});
    // The first simulated game's final made level before it is recorded.
    bool tied = false;
    std::vector<STEP> steps = {clickstep("FORWARD")};
    for (int i = 0; i < 600; i++)
        steps.push_back({0, [&] {
                             FELAYOUTSTRUCT *score = FELAYOUT_FindElement(felayoutroot, "SCOREAWAY");
                             if (tied || FELAYOUT_FindElement(felayoutroot, "STOP") == nullptr || score == nullptr ||
                                 score->state < 0)
                                 return;
                             gamestate.runs[0] = gamestate.runs[1];
                             tied = true;
                         }});
    EXPECT_EQ(run(37, steps, 4000), 37);
    ASSERT_TRUE(tied);
    for (int s = 0; s < 2; s++)
        EXPECT_NE(flags(0, s) & SERIESREC_PLAYED, 0u) << s;
    EXPECT_EQ(games(), 2) << "the tie counted for no one";
    EXPECT_EQ(round(), 1);
}

TEST_F(SeriesDay, AUsersGameIsSetUpToBePlayedAndCanBeHandedToTheComputer)
{
    series({3, 7, 9, 12}, {9});
    int s = club(0, 0, 0) == 9 || club(0, 0, 1) == 9 ? 0 : 1;
    ASSERT_EQ(s, 1) << "the user's club plays the round's second game";
    ASSERT_EQ(flags(0, s) & SERIESREC_CPU, 0u);
    // The first game that is not the user's is simulated; the user's is
    // set up and the flow goes on to the user mode.
    EXPECT_EQ(run(37, {clickstep("FORWARD")}, 4000), 60);
    EXPECT_EQ(flags(0, s) & SERIESREC_PLAYED, 0u);
    EXPECT_NE(flags(0, 1 - s) & SERIESREC_PLAYED, 0u);
    EXPECT_EQ(gamestate.play.b[PLAY_CLUB + 0], club(0, s, 0));
    EXPECT_EQ(gamestate.play.b[PLAY_CLUB + 1], club(0, s, 1));
    EXPECT_EQ((int)(word(SERIES_POSITION) >> 5 & 31), s) << "the user's game is the one at the position";

    // ICONBOXBLACK hands it to the computer: the round is simulated.
    FESCREEN_SetFlow(seriesflow, 5);
    std::string icon;
    auto toggle = [&] {
        FELAYOUTSTRUCT *panel = FELAYOUT_FindElement(felayoutroot, s == 0 ? "DAYGROUP1" : "DAYGROUP2");
        FELAYOUTSTRUCT *b = FELAYOUT_FindElement(FELAYOUT_FindElement(panel->child, "TOURNAMENTGROUP")->child,
                                                 "ICONBOXBLACK");
        pointat(b->x + b->width / 2, b->y + b->height / 2);
        click(b->x + b->width / 2, b->y + b->height / 2);
    };
    auto look = [&] {
        FELAYOUTSTRUCT *panel = FELAYOUT_FindElement(felayoutroot, s == 0 ? "DAYGROUP1" : "DAYGROUP2");
        icon = FELAYOUT_FindElement(FELAYOUT_FindElement(panel->child, "TOURNAMENTGROUP")->child, "USERCPUICON")
                   ->pictureid;
    };
    EXPECT_EQ(run(37, {{12, toggle}, check(look), clickstep("FORWARD")}, 4000), 37);
    EXPECT_EQ(icon, "cpu ");
    EXPECT_NE(flags(0, s) & SERIESREC_CPU, 0u);
    EXPECT_NE(flags(0, s) & SERIESREC_PLAYED, 0u);
    EXPECT_EQ(round(), 1);
}

// Eight clubs play four games a round: the scroll bar reaches the third
// and fourth.
TEST_F(SeriesDay, FourGamesARoundScroll)
{
    series({3, 7, 9, 12, 14, 18, 20, 25});
    ASSERT_EQ(rounds(), 7);
    int scroll = 0, positions = 0;
    run(37, {check([&] {
                 FELAYOUTSTRUCT *bar = FELAYOUT_FindElement(felayoutroot, "SCROLLBAR");
                 scroll = bar->state >= 0;
                 positions = bar->count;
             }),
             clickstep("TOURNEYSTANDING")});
    EXPECT_TRUE(scroll);
    EXPECT_EQ(positions, 3);
}

} // namespace
