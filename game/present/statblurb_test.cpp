/*
 * Checks the stat blurbs from the roll for a topic to the text in the info box, along with the
 * search for league-leader facts. Random choices are made predictable by looking at the
 * generator's next draw, or by advancing it to a wanted one, just before the call under test, so
 * no other draw may come in between. The Texts fixture loads known statistics and reads the
 * finished blurb back; the Leaders fixture steers where the category search begins. The tests work
 * on global game state, the info box and the history bytes in each actor, which is why some loops
 * run SetUp again for each row.
 */
#include <string>

#include "game/present/stattexttest.h"

#include "game/audio/pbptest.h"

namespace {

// The top bit marks the opposite of a split. The sum is done unsigned because 0x80000000 does not
// fit in an int.
constexpr int BLURBNOT(int split) { return static_cast<int>(0x80000000u | static_cast<uint32_t>(split)); }

using Blurbs = StatText;

TEST_F(Blurbs, TopicsCoverTheirRangesOfTheRoll)
{
    struct RANGE {
        int last, topic;
    };
    // last is the highest roll that still gives the topic. PickTopic stops once the running sum
    // reaches the roll, so the first weight of 35 covers 0 to 35, one roll more than its weight,
    // and the next, 15, covers 36 to 50. The closing 255 takes all that is left up to 99.
    const RANGE afterplay[] = {{35, 22}, {50, 0}, {65, 2}, {99, 23}};
    const RANGE batter[] = {{25, 1},  {40, 0},  {50, 2},  {52, 3},  {54, 4},  {56, 5},  {58, 6},
                            {60, 7},  {62, 8},  {64, 10}, {66, 11}, {68, 12}, {70, 13}, {72, 14},
                            {74, 15}, {76, 16}, {78, 17}, {80, 18}, {82, 19}, {84, 20}, {86, 21}, {99, 22}};
    const RANGE pitcher[] = {{3, 27}, {6, 28}, {9, 29}, {12, 30}, {99, 32}};
    struct {
        int table;
        const RANGE *ranges;
    } tables[] = {{BLURBTABLE_AFTERPLAY, afterplay}, {BLURBTABLE_BATTER, batter}, {BLURBTABLE_PITCHER, pitcher}};
    for (const auto &t : tables) {
        bool seen[100] = {};
        // A fixed seed makes the run repeatable. 3000 draws give about 30 for each of the 100
        // rolls, and the seen array proves that none was missed.
        seedrandom(7);
        for (int draw = 0; draw < 3000; draw++) {
            // This has to leave the generator where it stands: PickTopic then makes the same draw
            // itself, and the two stay in step.
            int r = static_cast<int>(peek() % 100);
            seen[r] = true;
            const RANGE *range = t.ranges;
            while (range->last < r)
                range++;
            ASSERT_EQ(STATTEXT_PickTopic(t.table), range->topic) << "table " << t.table << " roll " << r;
        }
        for (int r = 0; r < 100; r++)
            EXPECT_TRUE(seen[r]) << r;
    }
}

TEST_F(Blurbs, ProjectsOnlyFromAQuarterToSevenEighthsOfTheSeason)
{
    // Both divisions cut off. 40 games of 162 are 24 percent and too early; 41 are 25, giving 20 *
    // 162 / 41 = 79. 142 games are 87 percent and still projected, 143 are 88 and too late. With 0
    // games the share is 0, so the function returns before it divides by games; a season of 0 is
    // turned away before the first division.
    struct {
        int total, games, season, projection;
    } cases[] = {
        {20, 40, 162, -1}, {20, 41, 162, 79}, {20, 81, 162, 40}, {20, 142, 162, 22}, {20, 143, 162, -1},
        {0, 81, 162, -1},  {20, 0, 162, -1},  {20, 81, 0, -1},   {5, 10, 30, 15},
    };
    for (const auto &c : cases)
        EXPECT_EQ(STATTEXT_ProjectSeasonTotal(c.total, c.games, c.season), c.projection)
            << c.total << " " << c.games << " " << c.season;
}

TEST_F(Blurbs, RemembersTheFourLatestTopics)
{
    ACTORSTRUCT *p = hitter();
    // Each topic takes the first free byte, so these four fill the history without pushing
    // anything out.
    for (int topic : {2, 11, 12, 16})
        STATTEXT_RememberTopic(p, topic);
    EXPECT_EQ(STATTEXT_TopicUsed(p, 2), 1);
    // With no byte free the history shifts down by one, which drops the oldest topic, 2, and puts
    // 19 at the end.
    STATTEXT_RememberTopic(p, 19);
    EXPECT_EQ(STATTEXT_TopicUsed(p, 2), 0);
    for (int topic : {11, 12, 16, 19})
        EXPECT_EQ(STATTEXT_TopicUsed(p, topic), 1) << topic;
    EXPECT_EQ(STATTEXT_TopicUsed(nullptr, 11), 0);
}

TEST_F(Blurbs, SplitLabelsAndTheSplitChosen)
{
    char out[INFOBOX_BODYCHARS + 1];
    // The third argument asks for a capital at the start; the two strings go before and after the
    // label. A split without a label, such as 14 below, returns 0.
    EXPECT_EQ(STATTEXT_SplitLabel(out, BLURBNOT(9), 1, "", ""), 1);
    EXPECT_STREQ(out, "At night");
    EXPECT_EQ(STATTEXT_SplitLabel(out, 4, 0, "x ", "."), 1);
    EXPECT_STREQ(out, "x with 2 outs and runners in scoring position.");
    EXPECT_EQ(STATTEXT_SplitLabel(out, 14, 0, "", ""), 0);
    // With nobody on the first coin entry is reached: an odd draw stops
    // with no split, an even one goes on to "with no men on base".
    for (uint32_t seed = 1; seed <= 20; seed++) {
        seedrandom(seed);
        // On empty bases 7, 4 and 2 all fail, so the first draw PickSplit makes is the coin seen
        // here. After an even draw it passes over the opposite of 5 and takes 5.
        int expected = (peek() & 1) ? 0 : 5;
        EXPECT_EQ(STATTEXT_PickSplit(), expected) << seed;
    }
    for (int base = 1; base <= 3; base++)
        gamestate.runners[base] = &gamestate.actors[base];
    // Bases loaded is the first split in the list, so it is taken before any coin is drawn and
    // needs no seed.
    EXPECT_EQ(STATTEXT_PickSplit(), 7);
}

// A batter with half a season behind him, on a screen wide enough that no
// blurb wraps.
class Texts : public StatText {
protected:
    void SetUp() override
    {
        StatText::SetUp();
        screenwidth = 4000;
        // The texts below follow from these figures. Hits are singles, doubles, triples and home
        // runs: 50 + 20 + 3 + 20 = 93, or .310 in 300 at-bats. Total bases are 50 + 40 + 9 + 80 =
        // 179, and 179 / 300 is cut to .596. With stats 6 and 8 added above and below, 125 / 332
        // gives an on-base .376. Steals are 10 in 10 + 2 attempts.
        bat(1, 300);
        bat(0, 81);
        bat(2, 50);
        bat(3, 20);
        bat(4, 3);
        bat(5, 20);
        bat(11, 60);
        bat(12, 50);
        bat(13, 10);
        bat(14, 2);
        bat(6, 30);
        bat(8, 2);
        // With runners in scoring position, in one game.
        bat(1, 40, 2);
        bat(0, 1, 2);
        bat(2, 12, 2);
        // The pitcher of side 1: 20 innings, 10 earned runs.
        pitch(54, 60, 14);
        // Innings are kept as outs: 60 outs are 20 innings, and 10 earned runs over them make 9 *
        // 10 / 20 = 4.50.
        pitch(55, 10, 14);
        pitch(17, 25, 20);
        pitch(0, 5, 20);
        pitch(47, 1, 14);
        // Stat 50 holds the saves missed, so 3 saves and 1 miss read as 3 in 4 opportunities.
        pitch(49, 3, 14);
        pitch(50, 1, 14);
    }
    // Returns the blurb's first cell only, since each cell in the body ends with its own null;
    // tests of tables reach the others through cellStart. The shown flag is cleared first so that
    // a set flag afterwards can only come from this blurb.
    static std::string write(int topic, ACTORSTRUCT *player = hitter())
    {
        infobox.shown = 0;
        if (!STATTEXT_WriteBlurb(topic, player))
            return "(none)";
        return infobox.body;
    }
};

TEST_F(Texts, WordingFollowsTheModeAndTheCoin)
{
    // Mode 1 is a season under way, which speaks in the present and may project: 20 home runs in
    // 81 of 162 games are on pace for 40. Mode 0 is an exhibition, where the same figures count as
    // last season's and nothing is projected. The coin chooses between games and at-bats in the
    // wording.
    struct {
        int topic, mode, coin;
        const char *text;
    } cases[] = {
        {11, 1, 0, "Has 20 homeruns in 81 games.  On pace for 40 homeruns this season."},
        {11, 1, 1, "Has 20 homeruns in 300 at bats.  On pace for 40 homeruns this season."},
        {11, 0, 0, "Hit 20 homeruns last season in 81 games."},
        {12, 1, 0, "60 RBI in 81 games.  On pace for 120 RBI this season."},
        {12, 0, 0, "60 RBI in 81 games last season."},
        {14, 1, 0, "10 stolen bases in 12 attempts.  On pace for 20 SB this season."},
        {14, 0, 0, "Stole 10 bases last season in 12 attempts."},
        {15, 1, 1, ".596 slugging percentage in 300 at bats."},
        {15, 0, 0, ".596 slugging percentage in 81 games last season."},
        {16, 1, 0, "20 doubles in 81 games.  On pace for 40 doubles this season."},
        {16, 0, 0, "20 doubles last season in 81 games."},
        {17, 1, 0, "3 triples in 81 games.  On pace for 6 triples this season."},
        {17, 0, 0, "3 triples in 81 games last season."},
        {18, 1, 0, "93 hits in 81 games.  On pace for 186 hits this season."},
        {18, 0, 0, "93 hits in 81 games last season."},
        {19, 1, 0, "50 runs in 81 games.  On pace for 100 runs this season."},
        {19, 0, 0, "50 runs last season in 81 games."},
        {20, 1, 1, ".376 on base percentage in 300 at bats."},
        {20, 0, 0, ".376 on base percentage last season in 81 games."},
        {21, 1, 0, "Hitting .300 in 1 game with runners in scoring position."},
        {21, 0, 1, "Hit .300 in 40 at bats with runners in scoring position."},
    };
    for (const auto &c : cases) {
        SetUp();
        gamesettings.gamemode = static_cast<uint8_t>(c.mode);
        // Set last, so that the draw it arranges is still the next one when the blurb is composed.
        nextcoin(c.coin);
        EXPECT_EQ(write(c.topic), c.text) << c.topic << " mode " << c.mode;
    }
}

TEST_F(Texts, PitchersByERAStrikeoutsWinsAndSaves)
{
    // The blurb takes side and slot from the actor's own lineup word, so passing this actor is
    // enough to read side 1's pitching figures.
    ACTORSTRUCT *pitcher = &gamestate.actors[11];
    struct {
        int topic, mode;
        const char *text;
    } cases[] = {
        {27, 1, "Has 4.50 ERA in 20 innings so far this season."},
        {27, 0, "Had 4.50 ERA in 20 innings last season."},
        {28, 1, "25 strikeouts so far this season in 20 innings pitched."},
        {28, 0, "25 strikeouts last season in 20 innings pitched."},
        {29, 1, "Has 1 win in 5 games so far this season."},
        {30, 1, "Has 3 saves in 4 opportunities so far this season."},
        {30, 0, "Had 3 saves in 4 opportunities last season."},
    };
    for (const auto &c : cases) {
        gamesettings.gamemode = static_cast<uint8_t>(c.mode);
        EXPECT_EQ(write(c.topic, pitcher), c.text) << c.topic;
    }
    // 11 outs count as 3 whole innings, too few for an ERA, so the topic stays silent.
    pitch(54, 11, 14); // 3 innings
    EXPECT_EQ(write(27, pitcher), "(none)");
}

TEST_F(Texts, SplitsTellTheSituationOfThePlateAppearance)
{
    for (int base = 1; base <= 3; base++)
        gamestate.runners[base] = &gamestate.actors[base];
    // Split 7 is bases loaded: 2 singles and 2 home runs in 10 at-bats give an average of .400 and
    // 10 total bases, hence slugging 1.00.
    bat(1, 10, 7);
    bat(2, 2, 7);
    bat(5, 2, 7);
    bat(11, 8, 7);
    struct {
        int topic, mode, coin;
        const char *text;
    } cases[] = {
        {3, 1, 1, "10 at bats this season with the bases loaded."},
        {3, 0, 0, "Last season, 10 at bats with the bases loaded."},
        {4, 1, 0, "Slugging 1.00 this season with the bases loaded."},
        {4, 0, 0, "Slugged 1.00 last season with the bases loaded."},
        {5, 1, 0, ".400 OBP this season with the bases loaded."},
        {6, 1, 0, "Has 2 homeruns this season with the bases loaded."},
        {6, 0, 0, "Hit 2 homeruns last season with the bases loaded."},
        {7, 1, 0, "8 RBI this season with the bases loaded."},
        {8, 1, 0, "Hitting .400 this season with the bases loaded."},
        {8, 0, 0, "Hit .400 last season with the bases loaded."},
    };
    for (const auto &c : cases) {
        gamesettings.gamemode = static_cast<uint8_t>(c.mode);
        // With the bases loaded the split is settled without a draw, so this coin is left for the
        // wording.
        nextcoin(c.coin);
        EXPECT_EQ(write(c.topic), c.text) << c.topic;
    }
    // Three at-bats with the bases loaded are too few for an average, whatever the hits say.
    bat(1, 3, 7);
    EXPECT_EQ(write(8), "(none)");
}

TEST_F(Texts, AFourthAtBatMakesTheBatterWorthABlurb)
{
    SetUp();
    // Clears the half season SetUp loaded, so that only the three values below count.
    for (int s = 0; s <= 22; s++)
        bat(s, 0);
    bat(1, 3);
    bat(5, 1);
    bat(11, 2);
    EXPECT_EQ(write(2), "(none)");
    EXPECT_EQ(infobox.shown, 0);
    // The fourth at-bat tips it: 1 home run in 4 is .250, and its 4 bases make the slugging 1.00.
    bat(1, 4);
    ASSERT_NE(write(2), "(none)");
    const char *cells[2][5] = {{"", "AVG", "SLG", "HR", "RBI"}, {"", ".250", "1.00", "1", "2"}};
    for (int line = 0; line < 2; line++)
        for (int c = 0; c < 5; c++)
            EXPECT_STREQ(infobox.body + infobox.cellStart[line][c], cells[line][c]) << line << c;
    EXPECT_EQ(infobox.shown, 1);
    EXPECT_EQ(infobox.fadeIn, INFOBOX_FADEIN);
    EXPECT_EQ(infobox.hold, INFOBOX_HOLD);
    EXPECT_EQ(infobox.player, hitter());
    EXPECT_EQ(STATTEXT_TopicUsed(hitter(), 2), 1);
}

TEST_F(Texts, AgainstThePitchersHand)
{
    gamestate.pitcher = &gamestate.actors[11];
    // A card value of 1 is a left-hander, whose at-bats are the ones kept under split 1.
    PLAYERDB_SetCardField(gamestate.pitcher->card, CARD_THROWS, 1);
    // All 30 hits against left-handers are singles, so average and slugging agree at .300.
    bat(1, 100, 1);
    bat(2, 30, 1);
    bat(11, 10, 1);
    ASSERT_NE(write(10), "(none)");
    const char *cells[5] = {"vs Left:", ".300", ".300", "0", "10"};
    for (int c = 0; c < 5; c++)
        EXPECT_STREQ(infobox.body + infobox.cellStart[1][c], cells[c]) << c;
    // No figures are loaded for right-handers: that row is the season's total less split 1.
    PLAYERDB_SetCardField(gamestate.pitcher->card, CARD_THROWS, 0);
    ASSERT_NE(write(10), "(none)");
    EXPECT_STREQ(infobox.body + infobox.cellStart[1][0], "vs Right:");
    // The rest of his at-bats: 63 hits in 200.
    EXPECT_STREQ(infobox.body + infobox.cellStart[1][1], ".315");
}

TEST_F(Texts, TodayNeedsADayTextOfTwelveCharacters)
{
    // A fourth argument of 1 files the value under today's game: 4 at-bats, 2 home runs, a walk
    // and a strikeout.
    bat(1, 4, 0, 1);
    bat(5, 2, 0, 1);
    bat(6, 1, 0, 1);
    bat(17, 1, 0, 1);
    EXPECT_EQ(write(0), "Today  2 - 4");
    EXPECT_STREQ(infobox.body + infobox.cellStart[1][0], "2 HR, BoB, K");
    // Without the K the day text is "2 HR, BoB", 9 characters, and the blurb is dropped; with it
    // the text is exactly 12.
    bat(17, 0, 0, 1);
    EXPECT_EQ(write(0), "(none)");
    bat(17, 1, 0, 1);
    gamesettings.gamemode = GAMEMODE_PLAYOFFS;
    // Period 2 is the playoffs, where 2 hits in 8 at-bats give the .250 beside the season's .310.
    bat(1, 8, 0, 2);
    bat(2, 2, 0, 2);
    EXPECT_EQ(write(0), "Today  2 - 4");
    EXPECT_STREQ(infobox.body + infobox.cellStart[1][0], "Season: .310  Playoffs: .250");
}

TEST_F(Texts, ABlurbThatSaysNothingLeavesTheBoxAndItsPlayer)
{
    ACTORSTRUCT *other = &gamestate.actors[5];
    ASSERT_NE(write(11), "(none)");
    EXPECT_EQ(infobox.player, hitter());
    // This actor has no home runs to tell of, so composing fails before the box is touched and its
    // header must still name the first batter.
    EXPECT_EQ(write(11, other), "(none)");
    EXPECT_EQ(infobox.player, hitter());
    // Among these are the codes by which the tables ask for a leader search (1, 22, 26) or for
    // silence (22, 23, 32). They steer the choice of a topic and have no text of their own.
    for (int topic : {1, 9, 13, 22, 23, 26, 31, 32, 35})
        EXPECT_EQ(write(topic), "(none)") << topic;
}

// A batter with home runs only; the leader search starts at the category
// asked for.
class Leaders : public StatText {
protected:
    // The search takes the low four bits of its one draw as the first category. This discards
    // draws until the next has the wanted bits, so call it directly before the search.
    static void startat(int category)
    {
        while (static_cast<int>(peek() & 15) != category)
            getrandom();
    }
};

TEST_F(Leaders, PlacesAgainstBothLeagues)
{
    bat(5, 40);
    // The batter has 40 home runs, and each row gives the top three values of his own league and
    // of the other. Against 35 and 38 he leads both, scope 1. Against 35 and 45 he leads only his
    // own, scope 2, or 3 for club 20, since clubs from 14 up are the second league. For third
    // place 40 ties a 39 or 40 but not a 41. In the last row he is below all three of his own
    // league, so there is no fact.
    struct {
        int club;
        int16_t mine[3], other[3];
        int scope, place;
    } cases[] = {
        {3, {35, 30, 25}, {38, 30, 25}, 1, 1},  {3, {35, 30, 25}, {45, 30, 25}, 2, 1},
        {3, {45, 40, 25}, {45, 30, 25}, 2, 2},  {3, {50, 45, 40}, {50, 45, 39}, 1, 3},
        {3, {50, 45, 40}, {50, 45, 41}, 2, 3},  {20, {35, 30, 25}, {45, 30, 25}, 3, 1},
        {3, {50, 45, 41}, {50, 45, 10}, 0, 0},
    };
    for (const auto &c : cases) {
        // A fresh start is needed for each row: category 0 stays in the history bytes and would be
        // skipped the second time.
        SetUp();
        bat(5, 40);
        gamestate.play.b[PLAY_CLUB + 0] = static_cast<uint8_t>(c.club);
        int league = c.club < 14 ? 0 : 1;
        for (int p = 0; p < 3; p++) {
            gamesettings.leadervalues[league][0][p] = c.mine[p];
            gamesettings.leadervalues[1 - league][0][p] = c.other[p];
        }
        startat(0);
        int scope = 0, place = 0, category = -1, topic = 0;
        int found = STATTEXT_FindLeaderFact(hitter(), &scope, &place, &category, &topic);
        EXPECT_EQ(found, c.scope != 0) << c.club << " " << c.mine[0];
        if (found) {
            EXPECT_EQ(scope, c.scope);
            EXPECT_EQ(place, c.place);
            EXPECT_EQ(category, 0);
            EXPECT_EQ(topic, 11);
        }
        EXPECT_EQ(hitter()->markers[0], 0); // looked at, found or not
    }
}

TEST_F(Leaders, TwoCategoriesAGameAndNeverOneTwice)
{
    bat(5, 40);
    gamesettings.leadervalues[0][0][0] = gamesettings.leadervalues[1][0][0] = 30;
    int scope, place, category, topic;
    ACTORSTRUCT *p = hitter();
    startat(0);
    // The find puts category 0 in the first history byte, so the next search has to pass it over.
    ASSERT_EQ(STATTEXT_FindLeaderFact(p, &scope, &place, &category, &topic), 1);
    EXPECT_EQ(STATTEXT_FindLeaderFact(p, &scope, &place, &category, &topic), 0);
    // Leading in a category already looked at does not count again.
    p->markers[0] = -1, p->markers[1] = 0;
    // Category 1 is runs batted in, where 200 beats the 100 set for both leagues. It goes into the
    // free first byte, beside the 0 already in the second.
    bat(11, 200);
    gamesettings.leadervalues[0][1][0] = gamesettings.leadervalues[1][1][0] = 100;
    startat(1);
    EXPECT_EQ(STATTEXT_FindLeaderFact(p, &scope, &place, &category, &topic), 1);
    EXPECT_EQ(category, 1);
    // Both bytes taken: the search is over for this game.
    p->markers[0] = 5, p->markers[1] = 6;
    // Home runs would be a new category here, but with both bytes taken the search gives up at it
    // and leaves the bytes alone.
    EXPECT_EQ(STATTEXT_FindLeaderFact(p, &scope, &place, &category, &topic), 0);
    EXPECT_EQ(p->markers[0], 5);
    EXPECT_EQ(p->markers[1], 6);
    // Outside exhibitions and seasons there are no leaders to compare with.
    p->markers[0] = p->markers[1] = -1;
    gamesettings.gamemode = GAMEMODE_PLAYOFFS;
    // The mode is checked first, before any draw or any write to the history.
    EXPECT_EQ(STATTEXT_FindLeaderFact(p, &scope, &place, &category, &topic), 0);
}

TEST_F(Leaders, RateLeadersNeedAtBatsInProportionToTheSeason)
{
    struct {
        // gamelength g means 2g + 1 innings. Nine innings need more than 162 * 25 / 10 = 405
        // at-bats, games of one or three more than 162, five innings more than 324. Meeting the
        // figure exactly is not enough. A season of 0 games sets the bar at 0, which one at-bat
        // clears and none does not.
        int gamelength, season, atbats, qualifies;
    } cases[] = {
        {4, 162, 405, 0}, {4, 162, 406, 1}, {1, 162, 162, 0}, {1, 162, 163, 1}, {0, 162, 163, 1},
        {2, 162, 324, 0}, {2, 162, 325, 1}, {4, 0, 1, 1},     {4, 0, 0, 0},
    };
    for (const auto &c : cases) {
        gamesettings.gamelength = static_cast<uint8_t>(c.gamelength);
        SEASON_SetDayByte(SEASON_Header(), SEASONDAY_LENGTH, c.season);
        bat(1, c.atbats);
        // Category 2 is the batting average, a rate, and so has the at-bat limit. Category 0, home
        // runs, is a plain count that qualifies at any number of at-bats.
        EXPECT_EQ(STATTEXT_QualifiesForLeaders(0, 3, 2), c.qualifies) << c.gamelength << " " << c.atbats;
        EXPECT_EQ(STATTEXT_QualifiesForLeaders(0, 3, 0), 1);
    }
    // Outside a season the statistics are last season's, a full one.
    gamesettings.gamemode = GAMEMODE_EXHIBITION;
    EXPECT_EQ(STATTEXT_SeasonGames(), 162);
}

TEST_F(Leaders, ALeaderFactIsShownAndAnnounced)
{
    bat(1, 300);
    bat(5, 40);
    gamesettings.leadervalues[0][0][0] = gamesettings.leadervalues[1][0][0] = 30;
    // A roll of the leader topic for the batter's table, then a search that
    // starts at home runs.
    for (;;) {
        // Tries the next two draws and puts the generator back: the first will be the topic roll,
        // where 0 to 25 is the leader topic, the second the start of the search. If they do not
        // fit, one draw is dropped and the next pair tried; about one pair in 62 fits.
        uint32_t words[6];
        getrandomstate(words);
        uint32_t roll = getrandom(), start = getrandom();
        setrandomstate(words);
        if (roll % 100 <= 25 && (start & 15) == 0)
            break;
        getrandom();
    }
    PBPTEST_Start();
    // With the generator restored, this makes the same two draws, finds the home run lead and
    // writes its blurb before it announces the fact.
    STATTEXT_ShowLeaderOrBlurb(hitter());
    PBPTEST_Pump();
    EXPECT_EQ(PBPTEST_Heard("LeaderComment"), 1);
    PBPTEST_Stop();
    EXPECT_EQ(infobox.shown, 1);
    // Only the first 16 characters are compared, because what follows depends on a coin that was
    // not fixed.
    EXPECT_EQ(std::string(infobox.body).substr(0, 16), "Has 40 homeruns ");
    // The history keeps the topic of the fact, 11, and not the leader topic that was rolled, so an
    // ordinary roll of 11 will not repeat the remark.
    EXPECT_EQ(STATTEXT_TopicUsed(hitter(), 11), 1);
}

} // namespace
