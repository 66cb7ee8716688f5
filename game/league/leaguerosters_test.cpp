/*
 * Checks the league's rosters, player cards, jerseys, trades and per-player records through the
 * LEAGUE_ calls. Each test starts from a league freshly built from the kit, bends it by writing
 * straight into the global league block, then reads the effect back through the calls. The tests
 * also depend on gamesettings and allstarpositions, so a flag or mode that matters is set just
 * before the call under test. Expected values come from the kit's builtin tables, or from created
 * players that a test makes itself.
 */
#include <cstring>

#include "game/league/leaguetest.h"

namespace {

class LeagueRosters : public LeagueFolderTest {
protected:
    // The base part has to run first: it zeroes the league block, which would wipe a league that
    // startleague had already built.
    void SetUp() override
    {
        LeagueFolderTest::SetUp();
        startleague();
    }

    // Created slot k as a player of the given position and jersey, in the pool.
    static int makecreated(int k, const char *name, int position, int jersey)
    {
        // The same k picks the id, name, card and pool slot, so the created tables stay in step. A
        // test that moves the player to a club must clear his pool slot itself, or he stands on
        // two rows.
        int id = LEAGUE_FIRSTCREATEDID + k;
        league->createdids[k] = id;
        strcpy(league->creatednames[k], name);
        PLAYERCARDSTRUCT &card = league->createdcards[k];
        // Fields other than the two set below read as zero.
        memset(&card, 0, sizeof card);
        PLAYERDB_SetCardField(&card, CARD_POSITION, position);
        PLAYERDB_SetCardField(&card, CARD_JERSEY, jersey);
        league->rows[ROW_CREATED].ids[k] = static_cast<int16_t>(id);
        return id;
    }

    // File players of a position who are on no club row.
    static std::vector<int> spare(int position, int count)
    {
        // Ids come in ascending order, and the list may be shorter than count: asking for 20
        // pitchers yields the ten that the pools hold. A caller that indexes the result needs that
        // many players to exist.
        std::vector<int> ids;
        for (int id = 0; id < PLAYERDB_PLAYERS && static_cast<int>(ids.size()) < count; id++)
            if (builtinposition[id] == position && builtinclub[id] >= ROW_FREEAGENTS1)
                ids.push_back(id);
        return ids;
    }

    // Replaces the whole row. Slots past the end of the list become -1, so a list of 12 fills
    // slots 0 to 11 and empties 12 to 24.
    static void setrow(int row, const std::vector<int> &ids)
    {
        for (int slot = 0; slot < 25; slot++)
            league->rows[row].ids[slot] = static_cast<int16_t>(slot < static_cast<int>(ids.size()) ? ids[slot] : -1);
    }

    static PLAYERCARDSTRUCT card(int row, int slot)
    {
        // The 0xEE fill shows which fields the call leaves alone, since an untouched field keeps
        // that pattern.
        PLAYERCARDSTRUCT c;
        memset(&c, 0xEE, sizeof c);
        LEAGUE_GetPlayerCard(row, slot, &c);
        return c;
    }
};

} // namespace

TEST_F(LeagueRosters, CountsAndFinds)
{
    EXPECT_EQ(LEAGUE_CountRoster(0), 25);
    EXPECT_EQ(LEAGUE_CountRoster(ROW_CREATED), 0);
    EXPECT_EQ(LEAGUE_CountPitchers(0), 11);
    EXPECT_EQ(LEAGUE_CountPitchers(ROW_ALLSTAR1), 8);
    EXPECT_EQ(LEAGUE_SlotPositionGroup(0, 24), LEAGUE_PITCHERGROUP);
    EXPECT_EQ(LEAGUE_SlotPositionGroup(0, 0), POS_C);
    // Row 36 and slot 25 answer -1, the same value an empty slot holds.
    EXPECT_EQ(LEAGUE_GetRosterPlayer(36, 0), -1);
    EXPECT_EQ(LEAGUE_GetRosterPlayer(0, 25), -1);

    // The lookup is checked as a round trip: the player read from row 7, slot 3 must be found
    // there again.
    int id = LEAGUE_GetRosterPlayer(7, 3), row = -1, slot = -1;
    EXPECT_EQ(LEAGUE_FindPlayerClub(id, &row, &slot), id);
    EXPECT_EQ(row, 7);
    EXPECT_EQ(slot, 3);
    EXPECT_EQ(LEAGUE_OnRoster(id, 7), 1);
    EXPECT_EQ(LEAGUE_OnRoster(id, 8), 0);
    // An all-star is found on his club, not on the all-star team.
    int star = LEAGUE_GetRosterPlayer(ROW_ALLSTAR1, 0);
    LEAGUE_FindPlayerClub(star, &row, &slot);
    EXPECT_EQ(row, builtinclub[star]);
    LEAGUE_FindPlayerAllStar(star, &row, &slot);
    EXPECT_EQ(row, ROW_ALLSTAR1);
    EXPECT_EQ(slot, 0);
    // Absent: row 0 and slot 0.
    row = slot = 9;
    // The id comes back even when no club has him, so the return value does not tell whether he
    // was found. Starting from 9 proves that row and slot are really written.
    EXPECT_EQ(LEAGUE_FindPlayerClub(810, &row, &slot), 810);
    EXPECT_EQ(row, 0);
    EXPECT_EQ(slot, 0);
    // Behind an empty slot only the search of all slots finds him.
    league->rows[7].ids[2] = -1;
    // Slot 2 is now empty and he sits in slot 3, so this search stops before reaching him and
    // reports row 0.
    LEAGUE_FindPlayerClub(id, &row, &slot);
    EXPECT_EQ(row, 0);
    EXPECT_EQ(LEAGUE_OnRoster(id, 7), 0);
    // Counting passes over the gap: 25 slots less one is 24, where stopping at slot 2 would give
    // 2.
    EXPECT_EQ(LEAGUE_CountRoster(7), 24);
    LEAGUE_FindPlayerAnyClub(id, &row, &slot);
    EXPECT_EQ(row, 7);
    EXPECT_EQ(slot, 3);

    int index = -1;
    EXPECT_EQ(LEAGUE_FindPlayerByPhotoNumber(&index, 101), 1);
    EXPECT_EQ(index, 100); // the kit's photos are id + 1
    // A failed search also resets the index to 0, so the return value is what tells a miss from
    // player 0.
    EXPECT_EQ(LEAGUE_FindPlayerByPhotoNumber(&index, 1000), 0);
    EXPECT_EQ(index, 0);
    // In builtinrosters the players start at column 1, so slot 0 is column 1.
    EXPECT_EQ(LEAGUE_GetPlayerPhotoNumber(0, 0), builtinrosters[0][1] + 1);
}

TEST_F(LeagueRosters, CardsKnowTheirClubJerseyAndAllStarPosition)
{
    int id = LEAGUE_GetRosterPlayer(3, 5);
    PLAYERCARDSTRUCT c = card(3, 5);
    EXPECT_EQ(PLAYERDB_CardField(&c, CARD_CLUB), 3);
    EXPECT_EQ(PLAYERDB_CardField(&c, CARD_POSITION), builtinposition[id]);
    // The two injury fields fill 15 bits from bit 7, 9 for days and 6 for type. Under the 0xEE
    // fill they must still read 0x5DDD, because injuries are copied by LEAGUE_GetCardInjury and
    // not by the card call.
    EXPECT_EQ(c.words[4] >> 7 & 0x7FFF, 0x7FFF & (0xEEEEEEEEu >> 7)) << "injury fields keep the caller's";
    EXPECT_EQ(LEAGUE_GetJersey(3, 5), PLAYERDB_CardField(&c, CARD_JERSEY));
    // Jersey overrides are stored by player, not by roster slot. The card and LEAGUE_GetJersey
    // both show the override, while the natural number stays as it was.
    league->jerseys[id] = 42;
    c = card(3, 5);
    EXPECT_EQ(PLAYERDB_CardField(&c, CARD_JERSEY), 42);
    EXPECT_EQ(LEAGUE_GetJersey(3, 5), 42);
    EXPECT_NE(LEAGUE_GetNaturalJersey(3, 5), 42);

    // All-star slot 1 plays first base by the built-in array; in season
    // play the position comes from the season's table.
    int star = LEAGUE_GetRosterPlayer(ROW_ALLSTAR1, 1);
    c = card(ROW_ALLSTAR1, 1);
    EXPECT_EQ(PLAYERDB_CardField(&c, CARD_CLUB), builtinclub[star]);
    EXPECT_EQ(PLAYERDB_CardField(&c, CARD_POSITION), POS_1B);
    // The first index is the all-star team, 0 for ROW_ALLSTAR1, and the second is the slot.
    // Outside season play this change must have no effect, hence the check on both sides of the
    // mode switch.
    allstarpositions[0][1] = POS_LF;
    EXPECT_EQ(PLAYERDB_CardField(&(c = card(ROW_ALLSTAR1, 1)), CARD_POSITION), POS_1B);
    gamesettings.femode = GAMEMODE_SEASON;
    EXPECT_EQ(PLAYERDB_CardField(&(c = card(ROW_ALLSTAR1, 1)), CARD_POSITION), POS_LF);

    // Nobody there: a zero card, never a read of record -1 or created slot -1.
    league->rows[4].ids[24] = -1;
    league->rows[4].ids[23] = 840; // no created player has this id
    // Slot 23 holds an unknown id and slot 24 is empty; both must act alike.
    for (int slot : {23, 24}) {
        c = card(4, slot);
        for (uint32_t w : c.words)
            EXPECT_EQ(w, 0u) << slot;
        // Starting with "x" means the empty string has to come from the call.
        char name[32] = "x";
        LEAGUE_GetPlayerName(4, slot, name);
        EXPECT_STREQ(name, "");
        PITCHRATINGSTRUCT r = {};
        EXPECT_EQ(LEAGUE_GetPitcherRatings(4, slot, &r), 0);
    }
}

// A created player who joins a club must take the club from his row but everything else from the
// created tables, which are indexed by his created slot, here 2.
TEST_F(LeagueRosters, CreatedPlayersCarryTheirOwnCardAndName)
{
    int id = makecreated(2, "Zed Quillstead", POS_P, 12);
    league->createdratings[2].words[1] = 85;
    league->rows[9].ids[24] = static_cast<int16_t>(id);
    // He leaves the pool as he joins club 9, so he is on one row only.
    league->rows[ROW_CREATED].ids[2] = -1;
    PLAYERCARDSTRUCT c = card(9, 24);
    EXPECT_EQ(PLAYERDB_CardField(&c, CARD_CLUB), 9);
    EXPECT_EQ(PLAYERDB_CardField(&c, CARD_POSITION), POS_P);
    EXPECT_EQ(PLAYERDB_CardField(&c, CARD_JERSEY), 12);
    char name[32];
    LEAGUE_GetPlayerName(9, 24, name);
    EXPECT_STREQ(name, "Zed Quillstead");
    PITCHRATINGSTRUCT r = {};
    EXPECT_EQ(LEAGUE_GetPitcherRatings(9, 24, &r), 36);
    EXPECT_EQ(PLAYERDB_PitcherField(&r, PITCH_STAMINA), 85);
    EXPECT_EQ(LEAGUE_CreatedPhotoKind(9, 24), 0);
    EXPECT_EQ(LEAGUE_CreatedPhotoKind(9, 0), 0);
    // A created player's photo number is his id itself, without the 1 that the kit adds for file
    // players.
    EXPECT_EQ(LEAGUE_GetPlayerPhotoNumber(9, 24), id);
    // A 32-byte name without its terminator still ends inside the field.
    memset(league->creatednames[2], 'N', 32);
    LEAGUE_GetPlayerNameById(id, name);
    EXPECT_EQ(std::string(name), std::string(31, 'N'));
}

TEST_F(LeagueRosters, AJerseyClashMovesTheSecondPlayerOnAndWrapsAfter98)
{
    makecreated(0, "First", POS_C, 98);
    makecreated(1, "Second", POS_1B, 98);
    makecreated(2, "Third", POS_2B, 0);
    // Only the player in the given slot is renumbered; the one in slot 0 keeps 98.
    LEAGUE_FixJersey(ROW_CREATED, 1);
    EXPECT_EQ(LEAGUE_GetJersey(ROW_CREATED, 0), 98);
    // 98 is taken, 0 is taken, so 1.
    EXPECT_EQ(LEAGUE_GetJersey(ROW_CREATED, 1), 1);
    // The override sits at LEAGUE_CREATEDBASE plus the created slot.
    EXPECT_EQ(league->jerseys[LEAGUE_CREATEDBASE + 1], 1);
    league->rows[ROW_CREATED].ids[2] = -1;
    // The search starts again from his natural 98, not from the override 1. 98 is still taken and
    // 0 is now free, so he gets 0; starting from 1 would have left him there.
    LEAGUE_FixJersey(ROW_CREATED, 1);
    EXPECT_EQ(LEAGUE_GetJersey(ROW_CREATED, 1), 0);
    // 0 is a number a player can wear, so "no override" is stored as 255.
    EXPECT_EQ(league->jerseys[LEAGUE_CREATEDBASE + 1], 0) << "stored as override 0";
    // A player's own number does not count against him: slot 1 may not have 98 because slot 0
    // wears it, but slot 0 may.
    EXPECT_EQ(LEAGUE_JerseyFree(ROW_CREATED, 1, 98), 0);
    EXPECT_EQ(LEAGUE_JerseyFree(ROW_CREATED, 0, 98), 1);
    // Without a clash the override is cleared again.
    league->createdcards[0].words[1] = 0;
    PLAYERDB_SetCardField(&league->createdcards[0], CARD_JERSEY, 7);
    // With slot 0 on 7, nobody else wears 98, so slot 1 returns to his natural number.
    LEAGUE_FixJerseyNumbers(ROW_CREATED);
    EXPECT_EQ(league->jerseys[LEAGUE_CREATEDBASE + 1], 255);
    EXPECT_EQ(LEAGUE_GetJersey(ROW_CREATED, 1), 98);
    // An empty slot has nobody to number.
    LEAGUE_FixJersey(ROW_CREATED, 20);
    // The kit's clubs have no clashes.
    for (int row = 0; row < LEAGUE_CLUBS; row++) {
        LEAGUE_FixJerseyNumbers(row);
        for (int slot = 0; slot < 25; slot++)
            ASSERT_EQ(league->jerseys[LEAGUE_GetRosterPlayer(row, slot)], 255) << row << "/" << slot;
    }
}

TEST_F(LeagueRosters, SwappingPlayersRechecksJerseysAndMarksTheRosters)
{
    // The newcomer gets the number of the player in slot 0 of club 6, so the swap is bound to
    // cause a clash.
    makecreated(0, "Newcomer", POS_CF, LEAGUE_GetNaturalJersey(6, 0));
    int old = LEAGUE_GetRosterPlayer(6, 20);
    gamesettings.rosterschanged = 0;
    LEAGUE_SwapRosterPlayers(6, 20, ROW_CREATED, 0);
    EXPECT_EQ(LEAGUE_GetRosterPlayer(6, 20), LEAGUE_FIRSTCREATEDID);
    EXPECT_EQ(LEAGUE_GetRosterPlayer(ROW_CREATED, 0), old);
    // No separate fix is called here; the swap itself has to settle the clash.
    EXPECT_NE(LEAGUE_GetJersey(6, 20), LEAGUE_GetJersey(6, 0));
    EXPECT_EQ(gamesettings.rosterschanged, 1);
    PLAYERCARDSTRUCT c = card(6, 20);
    EXPECT_EQ(PLAYERDB_CardField(&c, CARD_CLUB), 6);
}

TEST_F(LeagueRosters, TradesKeepFourToSixteenPitchersAndEveryPosition)
{
    std::vector<int> a, b;
    // Eight positions remain without the pitcher. The first spare player of each goes to row 0 and
    // the second to row 1, so nobody is on both.
    for (int p = 0; p <= POS_RF; p++)
        if (p != POS_P) {
            a.push_back(spare(p, 2)[0]);
            b.push_back(spare(p, 2)[1]);
        }
    b.push_back(spare(POS_DH, 1)[0]);
    std::vector<int> pitchers = spare(POS_P, 20);
    ASSERT_EQ(pitchers.size(), 10u) << "the pools hold ten pitchers";
    // Row 0: one of each position and 4 pitchers. Row 1: one of each, a
    // designated hitter and 16 pitchers (club pitchers fill the rest).
    for (int i = 0; i < 4; i++)
        a.push_back(pitchers[i]);
    for (int i = 4; i < 10; i++)
        b.push_back(pitchers[i]);
    // Row 1 has 9 position players and 6 pool pitchers here, 15 in all, so ten pitchers from club
    // 2 fill it and bring its pitchers to 16.
    for (int s = 0; static_cast<int>(b.size()) < 25 && s < 25; s++)
        if (builtinrosters[2][1 + s] < builtinpitchers)
            b.push_back(builtinrosters[2][1 + s]);
    setrow(0, a);
    setrow(1, b);
    ASSERT_EQ(LEAGUE_CountPitchers(0), 4);
    ASSERT_EQ(LEAGUE_CountPitchers(1), 16);
    setrow(ROW_FREEAGENTS1, {spare(POS_C, 3)[2]}); // the pool's only player

    // Slots follow the order in which the lists were filled. Row 0 has its pitchers from slot 8;
    // row 1 has the designated hitter in slot 8 and its pitchers from slot 9.
    const int dh = 8, pitcher0 = 8, pitcher1 = 9, catcher = 0, thirdbase = 4, poolslot = 0;
    // Row 0 starts at the lower limit and row 1 at the upper one, so a single trade can break
    // either. Giving a pitcher for the designated hitter leaves row 0 with 4 - 1 = 3, and giving
    // the designated hitter for a pitcher takes row 1 to 16 + 1 = 17. An empty slot counts as
    // receiving nobody, so a pitcher sent there also leaves 3, while losing the designated hitter
    // breaks no rule.
    struct {
        const char *what;
        int rowa, slota, rowb, slotb;
        int valid;
    } cases[] = {
        {"pitcher for pitcher", 0, pitcher0, 1, pitcher1 + 1, 1},
        {"3 pitchers", 0, pitcher0, 1, dh, 0},
        {"17 pitchers", 1, dh, ROW_FREEAGENTS2, 24, 0},
        {"no catcher", 0, catcher, 1, pitcher1 + 1, 0},
        {"no third baseman", 0, thirdbase, 1, pitcher1 + 1, 0},
        {"catcher for catcher", 0, catcher, 1, catcher, 1},
        {"3 pitchers, with the pool", 0, pitcher0, ROW_FREEAGENTS1, poolslot, 0},
        {"the pool may lose its only catcher", 1, catcher, ROW_FREEAGENTS1, poolslot, 1},
        {"a pool pitcher for a club pitcher", 0, pitcher0, ROW_FREEAGENTS2, 24, 1},
        {"a pitcher for the created pool's empty slot", 0, pitcher0, ROW_CREATED, 5, 0},
        {"a designated hitter for an empty slot", 1, dh, ROW_CREATED, 5, 1},
    };
    // Two of the cases need a pitcher in this slot; ids below builtinpitchers are pitchers.
    ASSERT_LT(LEAGUE_GetRosterPlayer(ROW_FREEAGENTS2, 24), builtinpitchers);
    for (const auto &c : cases)
        EXPECT_EQ(LEAGUE_TradeValid(c.rowa, c.slota, c.rowb, c.slotb), c.valid) << c.what;
}

TEST_F(LeagueRosters, SettingAndRebuildingRosters)
{
    // The season's all-star team: each player at his club's position.
    int32_t list[25];
    // Slot n takes a player of club n: the pitcher in slot 24 when n divides by 3, otherwise the
    // catcher in slot 0. The bits set in the upper half check that only the low 16 are used as the
    // id; -1 still comes out as an empty slot.
    for (int slot = 0; slot < 25; slot++)
        list[slot] = slot < 20 ? LEAGUE_GetRosterPlayer(slot, slot % 3 == 0 ? 24 : 0) | 0x7FFF0000 : -1;
    gamesettings.rosterschanged = 0;
    LEAGUE_SetRoster(list, ROW_ALLSTAR2);
    EXPECT_EQ(gamesettings.rosterschanged, 1);
    for (int slot = 0; slot < 20; slot++) {
        EXPECT_EQ(LEAGUE_GetRosterPlayer(ROW_ALLSTAR2, slot), list[slot] & 0xFFFF);
        // Index 1 is the second all-star team. Slots 0, 3, 6 and so on up to 18 hold pitchers.
        EXPECT_EQ(allstarpositions[1][slot], slot % 3 == 0 ? POS_P : POS_C) << slot;
    }
    EXPECT_EQ(LEAGUE_GetRosterPlayer(ROW_ALLSTAR2, 20), -1);
    // Twenty clubs' first catchers and closers: some numbers clash, and
    // after the fix every shown number on the row is distinct.
    for (int s = 0; s < 20; s++)
        for (int t = s + 1; t < 20; t++)
            EXPECT_NE(LEAGUE_GetJersey(ROW_ALLSTAR2, s), LEAGUE_GetJersey(ROW_ALLSTAR2, t)) << s << " " << t;

    makecreated(0, "Pooled", POS_SS, 3);
    makecreated(1, "Traded", POS_SS, 4);
    // The second created player moves from the pool to club 12, which leaves pool slot 1 empty for
    // the rebuild.
    league->rows[ROW_CREATED].ids[1] = -1;
    league->rows[12].ids[0] = LEAGUE_FIRSTCREATEDID + 1;
    LEAGUE_RebuildRosters();
    // Every row before the created pool returns to the builtin lists, so the created player on
    // club 12 is dropped from it.
    for (int row = 0; row < ROW_CREATED; row++)
        for (int slot = 0; slot < 25; slot++)
            ASSERT_EQ(LEAGUE_GetRosterPlayer(row, slot), builtinrosters[row][1 + slot]);
    // Row 39 of builtinrosters holds positions from column 0, unlike the player rows, whose ids
    // start at column 1.
    for (int slot = 0; slot < 25; slot++)
        EXPECT_EQ(allstarpositions[1][slot], builtinrosters[39][slot]);
    for (uint8_t j : league->jerseys)
        ASSERT_EQ(j, 255);
    EXPECT_EQ(gamesettings.rosterschanged, 0);
    // The pool is refreshed only up to its first empty slot.
    EXPECT_EQ(LEAGUE_GetRosterPlayer(ROW_CREATED, 0), LEAGUE_FIRSTCREATEDID);
    // The dropped player does not come back to the pool, because the refresh ends at this empty
    // slot.
    EXPECT_EQ(LEAGUE_GetRosterPlayer(ROW_CREATED, 1), -1);
}

TEST_F(LeagueRosters, SeasonRecordsInjuriesAndEnergyByPlayer)
{
    makecreated(3, "Arm", POS_P, 30);
    // Roster slot 0 now holds created player 3, so a table indexed by roster slot instead of
    // created slot would fail the checks below.
    league->rows[ROW_CREATED].ids[0] = LEAGUE_FIRSTCREATEDID + 3;
    int pitcher = LEAGUE_GetRosterPlayer(0, 24);
    int batter = LEAGUE_GetRosterPlayer(5, 0);
    ASSERT_GE(batter, LEAGUE_CREATEDPITCHBASE) << "a position player beyond the pitching tables";

    BATSTATSTRUCT bat = {}, back;
    STATS_SetBatting(&bat, 5, 40, 0);
    LEAGUE_StoreBattingRecord(5, 0, &bat);
    LEAGUE_StoreBattingRecord(ROW_CREATED, 0, &bat);
    EXPECT_EQ(STATS_GetBatting(&league->batting[batter], 5, 0), 40);
    EXPECT_EQ(STATS_GetBatting(&league->batting[LEAGUE_CREATEDBASE + 3], 5, 0), 40);
    LEAGUE_GetBattingRecord(ROW_CREATED, 0, &back, 0);
    EXPECT_EQ(STATS_GetBatting(&back, 5, 0), 40);
    LEAGUE_GetBattingRecord(ROW_CREATED, 0, &back, 1); // no last season for him
    EXPECT_EQ(STATS_GetBatting(&back, 5, 0), 0);
    LEAGUE_GetSeasonBattingRecord(ROW_CREATED, 0, &back, 0); // file players only
    EXPECT_EQ(STATS_GetBatting(&back, 5, 0), 0);
    LEAGUE_GetSeasonBattingRecord(5, 0, &back, 0);
    EXPECT_EQ(STATS_GetBatting(&back, 5, 0), 40);
    // Last season's totals come from the attribute file, so the 40 stored above must not show. The
    // 0 in the file call picks the totals.
    LEAGUE_GetBattingTotals(5, 0, &back, 1);
    BATSTATSTRUCT file;
    PLAYERDB_GetBattingRecord(batter, &file, 0);
    EXPECT_EQ(memcmp(&back, &file, sizeof file), 0);
    // In season play the mode call turns to last season's file record, although the league block
    // has a record for this batter.
    gamesettings.femode = GAMEMODE_SEASON;
    LEAGUE_GetModeBattingRecord(5, 0, &back);
    PLAYERDB_GetBattingRecord(batter, &file, 1);
    EXPECT_EQ(memcmp(&back, &file, sizeof file), 0);

    // Pitching: file pitchers by id, created by 344 + slot; a position
    // player has no pitching entry, so nothing is written for him.
    PITCHSTATSTRUCT pit = {}, pback;
    STATS_SetPitching(&pit, 47, 9, 14);
    // Comparing the whole block before and after shows that a refused store did not touch a
    // neighbouring entry either.
    static LEAGUESTRUCT before;
    before = *league;
    LEAGUE_StorePitchingRecord(5, 0, &pit);
    EXPECT_EQ(memcmp(&before, league, sizeof before), 0);
    // The fill is not zero, so a zero result must have been written by the call.
    memset(&pback, 0x77, sizeof pback);
    LEAGUE_GetPitchingRecord(5, 0, &pback, 0);
    EXPECT_EQ(pback.words[0], 0u);
    LEAGUE_GetSeasonPitchingRecord(5, 0, &pback, 0);
    EXPECT_EQ(pback.words[0], 0u);
    LEAGUE_StorePitchingRecord(0, 24, &pit);
    LEAGUE_StorePitchingRecord(ROW_CREATED, 0, &pit);
    EXPECT_EQ(STATS_GetPitching(&league->pitching[pitcher], 47, 14), 9);
    EXPECT_EQ(STATS_GetPitching(&league->pitching[LEAGUE_CREATEDPITCHBASE + 3], 47, 14), 9);
    LEAGUE_GetPitchingTotals(0, 24, &pback, 1);
    PITCHSTATSTRUCT pfile;
    PLAYERDB_GetPitchingRecord(pitcher, &pfile, 0);
    EXPECT_EQ(memcmp(&pback, &pfile, sizeof pfile), 0);

    // Injuries: 9 and 6 bits into the card's fields, and back.
    PLAYERCARDSTRUCT c = {};
    // 300 needs all 9 bits and would not fit in a byte; 44 fits in the 6 bits of the type.
    PLAYERDB_SetCardField(&c, CARD_INJURYDAYS, 300);
    PLAYERDB_SetCardField(&c, CARD_INJURYTYPE, 44);
    LEAGUE_StoreCardInjury(ROW_CREATED, 0, &c);
    EXPECT_EQ(league->injurydays[LEAGUE_CREATEDBASE + 3], 300);
    EXPECT_EQ(league->injurytypes[LEAGUE_CREATEDBASE + 3], 44);
    PLAYERCARDSTRUCT d = {};
    LEAGUE_GetCardInjury(ROW_CREATED, 0, &d);
    EXPECT_EQ(PLAYERDB_CardField(&d, CARD_INJURYDAYS), 300);
    EXPECT_EQ(PLAYERDB_CardField(&d, CARD_INJURYTYPE), 44);

    // Energy.
    PITCHRATINGSTRUCT r = {};
    PLAYERDB_SetPitcherField(&r, PITCH_ENERGY, 123);
    // The energy table and the created player byte are the same storage, so a store through one is
    // read through the other.
    LEAGUE_StorePitcherEnergy(ROW_CREATED, 0, &r);
    EXPECT_EQ(LEAGUE_GetCreatedPlayerByte(3), 123);
    // 218 is above 127, so it also shows that the byte is read as unsigned.
    LEAGUE_SetCreatedPlayerByte(3, 218);
    LEAGUE_SetCreatedPlayerByte(25, 1); // ignored
    LEAGUE_SetCreatedPlayerByte(-1, 1);
    LEAGUE_GetPitcherEnergy(ROW_CREATED, 0, &r);
    EXPECT_EQ(PLAYERDB_PitcherField(&r, PITCH_ENERGY), 218);
    EXPECT_EQ(LEAGUE_GetCreatedPlayerByte(25), 0);
    before = *league;
    LEAGUE_StorePitcherEnergy(5, 0, &r); // a position player: no entry
    EXPECT_EQ(memcmp(&before, league, sizeof before), 0);
}
