// The playoffs' bracket on the kit's layout: places filled from the
// bracket, series wins shown once a game is won, places chosen only in the
// rounds reached, the sideways scroll with its slower banners, and the
// chosen series handed to its list.
#include "game/league/playoff.h"
#include "game/screens/seasonfe.h"
#include "game/screens/seasontest.h"

namespace {

// ScrollShare gives one banner's movement for one step of the sideways scroll. A banner moves in
// some of the 320-wide stretches and stands still in the others, so its share depends on the
// offset as well as the step.
TEST(PlayoffBracket, BannersMoveSlowerOverTheirOwnStretch)
{
    enum { AL = PLAYOFFFE_ALLOGO, ALT = PLAYOFFFE_ALTITLE, NL = PLAYOFFFE_NLLOGO, NLT = PLAYOFFFE_NLTITLE };
    // The boundary offsets matter most. A forward step from 320 belongs to the second stretch, so
    // AL gets 24 and ALT 0; a backward step from 320 returns through the first, so both get -16.
    // Without that difference the banners would not come back to where they began.
    const struct {
        int offset, step, which, share;
    } cases[] = {{0, 32, AL, 16},     {0, 32, ALT, 16},    {0, 32, NL, 0},       {320, 32, AL, 24},
                 {320, 32, ALT, 0},   {640, 32, NL, 24},   {640, 32, AL, 0},     {960, 32, NL, 16},
                 {960, 32, NLT, 16},  {320, -32, AL, -16}, {320, -32, ALT, -16}, {1280, -32, NLT, -16},
                 {1280, -32, AL, 0}};
    for (const auto &c : cases)
        EXPECT_EQ(PLAYOFFFE_ScrollShare(c.offset, c.step, c.which), c.share)
            << c.offset << " " << c.step << " " << c.which;
    // Over a whole scroll each banner moves its own distance, and back.
    int moved[4] = {};
    // Forty steps of 32. The loop passes b in as the banner and the sums are read back by name, so
    // the four names have to be the numbers 0 to 3.
    for (int offset = 0; offset < 1280; offset += 32)
        for (int b = 0; b < 4; b++)
            moved[b] += PLAYOFFFE_ScrollShare(offset, 32, b);
    // AL moves ten steps of 16 and ten of 24, 160 + 240 = 400; ALT moves for the first ten alone,
    // 160. NL and NLT mirror them at the far end.
    EXPECT_EQ(moved[AL], 400);
    EXPECT_EQ(moved[ALT], 160);
    EXPECT_EQ(moved[NL], 400);
    EXPECT_EQ(moved[NLT], 160);
}

TEST(PlayoffBracket, OnlyTheRoundsReachedCanBeChosen)
{
    // Places 0-7 are the first round, 8-11 the second, 12-13 the final. In round 1 place 11 is
    // open and 12 is not; in round 3, with the final over, 12 still is. Places -1 and 14 lie just
    // outside the bracket.
    const struct {
        int round, slot, ok;
    } cases[] = {{0, 0, 1}, {0, 7, 1}, {0, 8, 0}, {0, 13, 0}, {1, 11, 1}, {1, 12, 0},
                 {2, 13, 1}, {3, 12, 1}, {0, -1, 0}, {3, 14, 0}};
    for (const auto &c : cases)
        EXPECT_EQ(PLAYOFFFE_SelectableSlot(c.round, c.slot), c.ok) << c.round << " " << c.slot;
}

struct Bracket : SeasonScreens {
    // Packs a game's first word: clubs in bits 0-5 and 6-11, their runs from bits 15 and 22, low
    // byte first. Clubs 5 and 11 at 5-2 give 0x8282C5 before the played bit. The whole word is
    // replaced, so a computer flag set earlier is lost; the second word, with the pitchers, is
    // left alone.
    static void setentry(int e, int first, int second, int firstruns, int secondruns, bool played)
    {
        uint8_t *b = PLAYOFF_GetBracket() + 8 * e;
        uint32_t w = (uint32_t)(first & 63) | (uint32_t)(second & 63) << 6 | (uint32_t)firstruns << 15 |
                     (uint32_t)secondruns << 22;
        if (played)
            w |= PLAYOFFGAME_PLAYED;
        for (int i = 0; i < 4; i++)
            b[i] = (uint8_t)(w >> 8 * i);
    }
    // Part names such as TEAMLOGO repeat in every team group, so the group is found first and the
    // part looked up among its children.
    static FELAYOUTSTRUCT *element(const char *group, const char *name)
    {
        FELAYOUTSTRUCT *g = FELAYOUT_FindElement(felayoutroot, group);
        return g != nullptr && g->child != nullptr ? FELAYOUT_FindElement(g->child, name) : nullptr;
    }
    // A 1-1-3 bracket of the default clubs, series 0's game won 5-2 by
    // its first club.
    void SetUp() override
    {
        SeasonScreens::SetUp();
        startplayoffs();
        setentry(0, 5, 11, 5, 2, true);
    }
};

TEST_F(Bracket, ShowsTheSeriesWinsAndHandsTheChosenSeriesOn)
{
    felastscreen = FESCREEN_DAY;
    // A second-round place with both clubs known, in round 0: not yet.
    setentry(playoffformat.firstentry[1], 5, 2, 0, 0, false);
    int shownfirst = -1, hiddensecond = 0, secondround = 0, chosen = 0;
    std::string wins[2];
    // Screen 28 is the bracket and 29 the series list. The first MATCHUPOPTION click must not
    // leave, or the later steps would have no bracket to act on; the second comes after a valid
    // choice and ends the run.
    int next = run(28, {check([&] {
                            FELAYOUTSTRUCT *score = FELAYOUT_FindElement(felayoutroot, "SCORE1");
                            shownfirst = score->state >= 0;
                            wins[0] = FELAYOUT_GetText(element("SCORE1", "TEXT1"));
                            wins[1] = FELAYOUT_GetText(element("SCORE1", "TEXT2"));
                            hiddensecond = FELAYOUT_FindElement(felayoutroot, "SCORE2")->state < 0;
                        }),
                        clickstep("TEAMGROUP9", "TEAMLOGO"), clickstep("MATCHUPOPTION"), check([&] {
                            secondround = element("TEAMGROUP9", "LOGOBOX")->colour1 == 0xFFF8D200u;
                        }),
                        clickstep("TEAMGROUP4", "TEAMLOGO"), check([&] {
                            chosen = element("TEAMGROUP3", "LOGOBOX")->colour1 == 0xFFF8D200u;
                        }),
                        clickstep("MATCHUPOPTION")});
    EXPECT_TRUE(shownfirst);
    EXPECT_EQ(wins[0], "1");
    EXPECT_EQ(wins[1], "0");
    EXPECT_TRUE(hiddensecond) << "0 - 0 is hidden";
    EXPECT_FALSE(secondround) << "round 0 ignores the second round";
    EXPECT_TRUE(chosen) << "both places of the pairing are lit";
    EXPECT_EQ(next, 29);
    // Groups are numbered from 1 and places from 0, so TEAMGROUP4 hands on place 3.
    // PLAYOFFFE_LoadSeries halves it to series 1.
    EXPECT_EQ(feshared.selection, 3);
}

TEST_F(Bracket, ScrollsToTheFinalAndLightsItsNames)
{
    felastscreen = FESCREEN_DAY;
    // Sets the two bits from bit 11 of the flag word, the round reached, to 2: the final. Without
    // it places 12 and 13 could not be chosen.
    SEASON_SetBits(SEASON_Header(), PLAYOFF_FLAGS, 11, 2, 2);
    setentry(playoffformat.firstentry[2], 5, 25, 0, 0, false);
    int groupx = 0, allogox = 0, nltitlex = 0, name = -1, before = -1;
    // Each scroll is started by pointing at the right edge and then moving the pointer away, so
    // that it stops by itself. The final's places are clicked after the second one.
    int next = run(28, {check([&] { before = element("TEAMGROUP13", "TEAMNAME")->state; }),
                        {2, [] { pointat(639, 200); }},
                        {2, [] { pointat(320, 460); }},
                        pause(12),
                        check([&] {
                            groupx = FELAYOUT_FindElement(felayoutroot, "SCROLLGROUP")->x;
                            allogox = FELAYOUT_FindElement(felayoutroot, "ALLOGO")->x;
                            nltitlex = FELAYOUT_FindElement(felayoutroot, "NLTITLE")->x;
                        }),
                        {2, [] { pointat(639, 200); }},
                        {2, [] { pointat(320, 460); }},
                        pause(20),
                        clickstep("TEAMGROUP14", "TEAMLOGO"),
                        check([&] { name = element("TEAMGROUP13", "TEAMNAME")->state; }),
                        clickstep("FORWARD")});
    EXPECT_EQ(before, 5);
    EXPECT_EQ(groupx, -320) << "one scroll stops half a screen on";
    // Over the first 320 the AL logo moves half as far as the bracket, 160 from its start at 30.
    // The NL title's stretch begins at 960, so it still stands at 476.
    EXPECT_EQ(allogox, 30 - 160);
    EXPECT_EQ(nltitlex, 476);
    // The lit names are a second set of pictures 34 frames after the plain ones. Clicking
    // TEAMGROUP14 also lights its opponent, TEAMGROUP13.
    EXPECT_EQ(name, 5 + 34) << "the chosen final's names lit";
    EXPECT_EQ(next, 37);
}

TEST_F(Bracket, AfterTheSeasonForwardStartsThePlayoffsAndBackWaits)
{
    FESCREEN_SetFlow(seasonendflow, 3);
    gamesettings.femode = gamesettings.gamemode = GAMEMODE_SEASON;
    felastscreen = FESCREEN_AWARDS;
    // BACK is clicked first and must leave the screen running, or FORWARD could not be what ends
    // the run and changes the game mode.
    int next = run(28, {clickstep("BACK"), pause(10), clickstep("FORWARD")});
    EXPECT_EQ(next, 37);
    EXPECT_EQ(gamesettings.gamemode, GAMEMODE_PLAYOFFS);
    // Outside the season's end BACK leaves as FORWARD: the awards once the
    // final is over.
    FESCREEN_SetFlow(playoffsflow, 3);
    SEASON_SetBits(SEASON_Header(), PLAYOFF_FLAGS, 11, 2, 3);
    EXPECT_EQ(run(28, {clickstep("BACK")}), 52);
}

} // namespace

namespace {

// A playoff series' list: a 3-3-5 bracket, series 0's first game won 4-1
// by its first listed club.
struct SeriesList : Bracket {
    void SetUp() override
    {
        // The 5-2 game this leaves in entry 0 does not survive: PLAYOFFFE_BuildBracket below
        // empties the entries, so the 4-1 game has to be set after it.
        Bracket::SetUp();
        // Format 2, the 3-3-5 series, goes into the three bits from bit 17. It must be there
        // before the bracket is built, since the build takes the series length from it.
        SEASON_SetBits(SEASON_Header(), PLAYOFF_FLAGS, 17, 3, 2);
        const int32_t clubs[8] = {5, 11, 2, 9, 25, 21, 26, 18}, users[8] = {};
        PLAYOFFFE_BuildBracket(clubs, users);
        setentry(0, 5, 11, 4, 1, true);
    }
};

TEST_F(SeriesList, GamesDatedWithTheSeriesAfterEachAndTheComingStarters)
{
    // Place 1 is the second club of series 0, so it loads the same games as place 0.
    PLAYOFFSERIESSTRUCT s;
    PLAYOFFFE_LoadSeries(1, &s);
    ASSERT_EQ(s.count, 3);
    EXPECT_EQ(s.allplayed, 0);
    // Days count from 0, so 272 is 30 September, the date the next test reads.
    const int days[3] = {271, 272, 274}; // a rest day after two games
    for (int g = 0; g < 3; g++)
        EXPECT_EQ(s.games[g].dayofyear, days[g]) << g;
    const PLAYOFFSERIESGAMESTRUCT &won = s.games[0];
    EXPECT_TRUE(won.played);
    // Either club may be at home in game 0, so the checks follow club 5 to its side.
    int winnerhome = won.home == 5;
    EXPECT_EQ(winnerhome ? won.homeruns : won.visitorruns, 4);
    EXPECT_EQ(winnerhome ? won.homewins : won.visitorwins, 1);
    EXPECT_EQ(winnerhome ? won.visitorwins : won.homewins, 0);
    // The coming games: each club's starters in rotation order.
    for (int club : {5, 11}) {
        LEAGUE_CheckRotation(club);
        int32_t ids[4];
        int length = 0;
        LEAGUE_GetRotation(club, ids, &length);
        // With a single starter both coming games would name the same pitcher and the order would
        // go untested.
        ASSERT_GT(length, 1);
        for (int g = 1; g < 3; g++) {
            const PLAYOFFSERIESGAMESTRUCT &c = s.games[g];
            EXPECT_FALSE(c.played);
            // Game 0 is played and uses up no starter, so game 1 takes ids[0] and game 2 ids[1].
            EXPECT_EQ(c.home == club ? c.homepitcher : c.visitorpitcher, ids[(g - 1) % length]) << club << " " << g;
        }
    }
    // A place outside the bracket reads the first; the final has five.
    PLAYOFFSERIESSTRUCT outside;
    PLAYOFFFE_LoadSeries(99, &outside);
    EXPECT_EQ(outside.count, 3);
    EXPECT_EQ(outside.games[0].entry, s.games[0].entry);
    PLAYOFFFE_LoadSeries(13, &s);
    EXPECT_EQ(s.count, 5);
    EXPECT_EQ(s.games[4].dayofyear, 296);
}

TEST_F(SeriesList, AComingGameIsHandedToTheUserAndForwardGoesBack)
{
    feshared.selection = 0;
    felastscreen = FESCREEN_PLAYOFFBRACKET;
    int bar = -1, heading = -1;
    std::string date;
    int next = run(29, {check([&] {
                            bar = FELAYOUT_FindElement(felayoutroot, "SCROLLBAR")->state;
                            heading = FELAYOUT_FindElement(felayoutroot, "PLAYEDGAMES")->state;
                            date = FELAYOUT_GetText(element("DAYGROUP2", "DATE"));
                        }),
                        clickstep("BACK"), pause(10),
                        {12,
                         [] {
                             // The icon sits two levels below its panel, and the click goes to the
                             // middle of its box.
                             FELAYOUTSTRUCT *b = FELAYOUT_FindElement(
                                 element("DAYGROUP2", "PLAYOFFSGROUP")->child, "ICONBOXBLACK");
                             click(b->x + b->width / 2, b->y + b->height / 2);
                         }},
                        clickstep("FORWARD")});
    EXPECT_EQ(next, 28);
    EXPECT_GE(bar, 0) << "three games scroll";
    EXPECT_LT(heading, 0) << "games still to come";
    EXPECT_EQ(date, "30th"); // game 1 on the day after the first
    uint8_t *e = PLAYOFF_GetBracket() + 8;
    // No club here has a user, so the build had marked game 1 for the computer; the click has to
    // clear that bit in the bracket itself, not just on the screen.
    EXPECT_EQ(e[1] & PLAYOFFGAME_CPU >> 8, 0) << "game 1 is the users' now";
}

} // namespace
