/*
 * Runs the lineup and rotation calls against a started league and compares what they return and
 * what they leave in the shared league block. The tests write straight into the lineup records,
 * and one into a club's roster row, so that odd lengths, indexes and missing men can be set up
 * without going through the setters. Batting orders, turning, choosing the next starter, and
 * reading and writing each get a test. The last test checks the records as the league starts with
 * them, before anything has changed them.
 */
#include <algorithm>
#include <cstring>

#include "game/league/leaguetest.h"

namespace {

class LeagueLineups : public LeagueFolderTest {
protected:
    void SetUp() override
    {
        // The base fixture goes first and the league is started on top of it; the test bodies use
        // the league block at once.
        LeagueFolderTest::SetUp();
        startleague();
    }
};

} // namespace

// Code 1 is the pitcher's place and 9 the designated hitter. With the pitcher stored fifth and no
// DH, a first-league club closes the gap (8, 6, 4, 0 move up one) and puts code 1 at index 8. With
// the DH, a second-league club moves a 1 found after index 3 up to index 3; found earlier, it
// stays. Teams outside both leagues, such as row 32, get the stored order unchanged. Code 9 ends
// up at index 9 in each case.
TEST_F(LeagueLineups, BattingOrderUnderTheDesignatedHitterRule)
{
    const int16_t ninth[9] = {7, 3, 2, 5, 8, 6, 4, 0, 1};
    const int16_t fifth[9] = {7, 3, 2, 5, 1, 8, 6, 4, 0};
    const int16_t second[9] = {7, 1, 2, 5, 8, 6, 4, 0, 3};
    struct {
        const char *what;
        int team, dh;
        const int16_t *stored;
        uint8_t out[10];
    } cases[] = {
        {"first league, no DH, pitcher ninth", 3, 0, ninth, {7, 3, 2, 5, 8, 6, 4, 0, 1, 9}},
        {"first league, no DH, pitcher fifth", 3, 0, fifth, {7, 3, 2, 5, 8, 6, 4, 0, 1, 9}},
        {"first league all-stars, no DH", 30, 0, fifth, {7, 3, 2, 5, 8, 6, 4, 0, 1, 9}},
        {"first league with the DH", 3, 1, fifth, {7, 3, 2, 5, 1, 8, 6, 4, 0, 9}},
        {"second league, DH, pitcher ninth", 20, 1, ninth, {7, 3, 2, 1, 5, 8, 6, 4, 0, 9}},
        {"second league all-stars, DH, fifth", 31, 1, fifth, {7, 3, 2, 1, 5, 8, 6, 4, 0, 9}},
        {"second league, DH, pitcher second", 20, 1, second, {7, 1, 2, 5, 8, 6, 4, 0, 3, 9}},
        {"second league without the DH", 20, 0, fifth, {7, 3, 2, 5, 1, 8, 6, 4, 0, 9}},
        {"the dream team", 32, 0, fifth, {7, 3, 2, 5, 1, 8, 6, 4, 0, 9}},
    };
    for (const auto &c : cases) {
        memcpy(league->lineups[c.team].order, c.stored, sizeof league->lineups[0].order);
        // The rule is a global setting that would carry over from the case before, so each case
        // sets it.
        gamesettings.designatedhitter = static_cast<uint8_t>(c.dh);
        uint8_t out[10];
        LEAGUE_GetBattingOrder(c.team, out);
        EXPECT_EQ(memcmp(out, c.out, 10), 0) << c.what;
        // The order is stored as nine 16-bit codes, 18 bytes, while the result is ten single
        // bytes; the codes may be moved only in the result.
        EXPECT_EQ(memcmp(league->lineups[c.team].order, c.stored, 18), 0) << "the stored order stays";
    }
}

// A turn moves the men and leaves the index where it is. From index 2 of four, c is taken out, d
// steps into its place and c goes last, giving a, b, d, c with the index still 2. Only -1 changes
// the index, to 0, and then nobody moves.
TEST_F(LeagueLineups, TurningTheRotation)
{
    const int16_t a = 11, b = 22, c = 33, d = 44;
    struct {
        const char *what;
        int16_t length, next;
        int16_t after[4];
        int16_t nextafter;
    } cases[] = {
        {"a turn", 4, 0, {b, c, d, a}, 0},
        {"not set: only the index", 4, -1, {a, b, c, d}, 0},
        {"three in use", 3, 0, {b, c, a, d}, 0},
        {"the starter of index 2 goes to the back", 4, 2, {a, b, d, c}, 2},
        {"the last of them", 4, 3, {a, b, c, d}, 3},
        {"none in use", 0, 0, {a, b, c, d}, 0},
        {"a length of 7 is four", 7, 0, {b, c, d, a}, 0},
        {"a negative length is none", -3, 1, {a, b, c, d}, 1},
        {"an index past the length is the first", 2, 3, {b, a, c, d}, 3},
    };
    for (const auto &t : cases) {
        // One row serves all the cases, so the four men, the length and the index are set afresh
        // each time; a turn leaves them reordered.
        LINEUPSTRUCT &l = league->lineups[5];
        l.rotation[0] = a;
        l.rotation[1] = b;
        l.rotation[2] = c;
        l.rotation[3] = d;
        l.length = t.length;
        l.nextstarter = t.next;
        int16_t players = l.players[0];
        LEAGUE_TurnRotation(5);
        EXPECT_EQ(memcmp(l.rotation, t.after, sizeof t.after), 0)
            << t.what << ": " << l.rotation[0] << " " << l.rotation[1] << " " << l.rotation[2] << " " << l.rotation[3];
        EXPECT_EQ(l.nextstarter, t.nextafter) << t.what;
        // The length is limited to 0 to 4 only while it is used: a stored 7 or -3 stays as it was.
        EXPECT_EQ(l.length, t.length) << t.what;
        EXPECT_EQ(l.players[0], players);
    }
}

TEST_F(LeagueLineups, TheNextStarterComesFromACheckedRotation)
{
    LINEUPSTRUCT &l = league->lineups[0];
    int16_t first = l.rotation[0], second = l.rotation[1];
    ASSERT_EQ(l.nextstarter, -1);
    // This call has to come before the turn. It changes the index from -1 to 0; on -1 the turn
    // would only set the index, and the first man would be due again.
    EXPECT_EQ(LEAGUE_NextStarter(0), first);
    EXPECT_EQ(l.nextstarter, 0);
    LEAGUE_TurnRotation(0);
    EXPECT_EQ(LEAGUE_NextStarter(0), second);
    l.nextstarter = 40; // from a damaged lineup file
    EXPECT_EQ(LEAGUE_NextStarter(0), l.rotation[0]);
    EXPECT_EQ(l.nextstarter, 0);

    // A starter traded away is replaced by the first pitcher on the roster
    // outside the rotation.
    int fifth = -1;
    // The expected man is found by id, pitchers having the ids below builtinpitchers, while the
    // code under test goes by the position on the player's card.
    for (int slot = 0; slot < 25 && fifth < 0; slot++) {
        int id = LEAGUE_GetRosterPlayer(0, slot);
        if (id < builtinpitchers && std::find(l.rotation, l.rotation + 4, id) == l.rotation + 4)
            fifth = id;
    }
    EXPECT_EQ(LEAGUE_PitcherNotInRotation(0), fifth);
    l.rotation[2] = static_cast<int16_t>(builtinrosters[7][25]); // another club's pitcher
    // With this man already in the last place, the search for a replacement has to pass over him
    // and take the next pitcher.
    l.rotation[3] = static_cast<int16_t>(fifth);
    int next = -1; // now the first of the club's pitchers outside the rotation
    for (int slot = 0; slot < 25 && next < 0; slot++) {
        int id = LEAGUE_GetRosterPlayer(0, slot);
        if (id < builtinpitchers && std::find(l.rotation, l.rotation + 4, id) == l.rotation + 4)
            next = id;
    }
    ASSERT_NE(next, fifth);
    LEAGUE_CheckRotation(0);
    EXPECT_EQ(l.rotation[2], next);
    EXPECT_EQ(l.rotation[3], fifth);

    // With every pitcher in the rotation there is none to give: -1, not
    // id 0, who is a real pitcher.
    int16_t ids[25];
    // Unused slots hold -1, which ends the search through the roster. The row becomes 14 fielders,
    // then pitchers 0 to 3 in slots 14 to 17.
    for (int slot = 0; slot < 25; slot++)
        ids[slot] = -1;
    for (int slot = 0; slot < 14; slot++)
        ids[slot] = builtinrosters[0][1 + slot];
    for (int k = 0; k < 4; k++) {
        ids[14 + k] = static_cast<int16_t>(k);
        l.rotation[k] = static_cast<int16_t>(k);
    }
    memcpy(league->rows[0].ids, ids, sizeof ids);
    // Entry 15 being the first pitcher means that entries 1 to 14, copied above, hold none who
    // would be found outside the rotation.
    ASSERT_EQ(builtinrosters[0][15], 0) << "club 0's first pitcher is id 0";
    EXPECT_EQ(LEAGUE_PitcherNotInRotation(0), -1);
    // Slot 17 is the last one filled, so emptying it leaves no gap that would hide later players
    // from the search.
    league->rows[0].ids[17] = -1; // pitcher 3 leaves
    LEAGUE_CheckRotation(0);
    EXPECT_EQ(l.rotation[3], -1);
    EXPECT_EQ(l.rotation[0], 0);
}

TEST_F(LeagueLineups, ReadingAndWritingLineups)
{
    // Index 1 is the pitcher's place, so whatever is passed there is stored as -1.
    int32_t players[10] = {100, 0x7FFF0065, 102, 103, 104, 105, 106, 107, 108, 109};
    const uint8_t order[9] = {8, 7, 6, 5, 4, 3, 2, 1, 0};
    LEAGUE_SetLineup(4, players, order);
    int32_t out[10];
    LEAGUE_GetLineupPositions(4, out);
    EXPECT_EQ(out[0], 100);
    EXPECT_EQ(out[1], -1);
    EXPECT_EQ(out[9], 109);
    EXPECT_EQ(league->lineups[4].order[0], 8);
    EXPECT_EQ(league->lineups[4].order[8], 0);

    const int16_t raw[10] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
    LEAGUE_SetLineupPositions(raw, 4);
    // This setter stores all ten values as given, the pitcher's place included; the -1 read back
    // below is put in by the getter.
    EXPECT_EQ(league->lineups[4].players[1], 2);
    LEAGUE_GetLineupPositions(4, out);
    EXPECT_EQ(out[1], -1);

    // The rotation: at most its four entries, whatever the length says.
    const int32_t six[6] = {1, 2, 3, 4, 5, 6};
    // Both are set before the rotation is written, to show that writing it changes neither the
    // length nor the next starter.
    league->lineups[4].length = 3;
    league->lineups[4].nextstarter = 2;
    LEAGUE_SetRotation(4, six, 6);
    EXPECT_EQ(league->lineups[4].rotation[3], 4);
    EXPECT_EQ(league->lineups[4].length, 3);
    EXPECT_EQ(league->lineups[4].nextstarter, 2);
    int32_t ids[4] = {0, 0, 0, 0};
    int length = -1;
    LEAGUE_GetRotation(4, ids, &length);
    EXPECT_EQ(length, 3);
    EXPECT_EQ(ids[2], 3);
    // Only as many ids as the length are written, so the fourth keeps the caller's 0 although the
    // record holds 4 there.
    EXPECT_EQ(ids[3], 0);
    league->lineups[4].length = 300;
    LEAGUE_GetRotation(4, ids, &length);
    EXPECT_EQ(length, 4);
    const int16_t four[4] = {9, 8, 7, 6};
    LEAGUE_SetRotationIds(four, 4);
    EXPECT_EQ(league->lineups[4].rotation[0], 9);
    EXPECT_EQ(league->lineups[4].rotation[3], 6);
}

TEST_F(LeagueLineups, TheKitsLineupsFitTheirRows)
{
    for (int team = 0; team < LEAGUE_LINEUPS; team++) {
        const LINEUPSTRUCT &l = league->lineups[team];
        // The pitcher's place once, the designated hitter's code never.
        EXPECT_EQ(std::count(l.order, l.order + 9, POS_P), 1) << team;
        // LEAGUE_GetBattingOrder adds this code itself as the tenth entry, so a stored one would
        // appear twice.
        EXPECT_EQ(std::count(l.order, l.order + 9, POS_DH), 0) << team;
        for (int p = 0; p <= POS_RF; p++) {
            if (p != POS_P) {
                EXPECT_EQ(std::count(l.order, l.order + 9, p), 1) << team << " code " << p;
            }
        }
        EXPECT_EQ(l.players[POS_P], -1);
        for (int p = 0; p < 10; p++) {
            if (p == POS_P)
                continue;
            EXPECT_TRUE(LEAGUE_OnRoster(l.players[p], team)) << team << " position " << p;
            EXPECT_GE(l.players[p], builtinpitchers) << "no pitcher in the field: " << team;
            for (int q = 0; q < p; q++)
                EXPECT_NE(l.players[p], l.players[q]) << team;
        }
        EXPECT_EQ(l.length, 4);
        EXPECT_EQ(l.nextstarter, -1);
        // All four entries are checked, as LEAGUE_CheckRotation also goes through all four
        // whatever the length.
        for (int16_t id : l.rotation) {
            EXPECT_TRUE(LEAGUE_OnRoster(id, team)) << team;
            EXPECT_LT(id, builtinpitchers) << team;
        }
        // The clubs field their regulars at their own positions.
        for (int p = 0; p <= POS_RF && team < LEAGUE_CLUBS; p++) {
            // The loop ends at right field, so the designated hitter may have any position of his
            // own; rows past the clubs are left out.
            if (p != POS_P) {
                EXPECT_EQ(builtinposition[l.players[p]], p) << team;
            }
        }
    }
}
