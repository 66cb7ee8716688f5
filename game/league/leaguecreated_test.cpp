/*
 * Tests the created players' tables: look-ups by id and number, the sorting of the pool row, and
 * deletion. Each test starts from a fresh league and fills slots with make(), whose values differ
 * by slot so that a moved record can be recognised. Deletion is checked across the tables that
 * must move together, and a refused deletion by comparing the whole block before and after.
 */
#include <cstring>

#include "game/league/leaguetest.h"

namespace {

class LeagueCreated : public LeagueFolderTest {
protected:
    // The fixture's own set-up comes first, then the league is built, so each test begins with no
    // created players.
    void SetUp() override
    {
        LeagueFolderTest::SetUp();
        startleague();
    }

    // Created player k, in the pool at slot k, with data that tells him apart.
    static void make(int k, const char *name)
    {
        int id = LEAGUE_FIRSTCREATEDID + k;
        // Both the id and the name are needed: LEAGUE_CountCreatedPlayers counts names, while
        // LEAGUE_HasCreatedPlayers looks at the first id.
        LEAGUE_SetCreatedId(k, id);
        strcpy(league->creatednames[k], name);
        PLAYERDB_SetCardField(&league->createdcards[k], CARD_JERSEY, 10 + k);
        PLAYERDB_SetCardField(&league->createdcards[k], CARD_POSITION, POS_P);
        PLAYERDB_SetPitcherField(&league->createdratings[k], PITCH_STAMINA, 60 + k);
        league->batting[LEAGUE_CREATEDBASE + k].words[0] = 100 + k;
        league->pitching[LEAGUE_CREATEDPITCHBASE + k].words[0] = 200 + k;
        LEAGUE_SetCreatedPlayerByte(k, 150 + k);
        LEAGUE_SetCreatedAppearance(k, 15, 40 + k);
        league->injurytypes[LEAGUE_CREATEDBASE + k] = static_cast<uint8_t>(k);
        league->rows[ROW_CREATED].ids[k] = static_cast<int16_t>(id);
    }
};

} // namespace

TEST_F(LeagueCreated, TheIdTableAndThePool)
{
    make(0, "Able Marford");
    make(1, "Baker Renwick");
    EXPECT_EQ(LEAGUE_CountCreatedPlayers(), 2);
    EXPECT_EQ(LEAGUE_HasCreatedPlayers(), 1);
    EXPECT_EQ(LEAGUE_CreatedSlotOfId(827), 1);
    EXPECT_EQ(LEAGUE_CreatedSlotOfNumber(1), 1);
    EXPECT_EQ(LEAGUE_CreatedSlotOfId(830), -1);
    EXPECT_EQ(LEAGUE_CreatedSlotOfId(-1), -1) << "a free entry is nobody";
    EXPECT_EQ(LEAGUE_CreatedSlotOfId(5), -1);
    EXPECT_EQ(LEAGUE_CreatedPoolPlayer(827), 827);
    // Not found is 0 here, not -1 as in the slot look-ups above.
    EXPECT_EQ(LEAGUE_CreatedPoolPlayer(828), 0);
    EXPECT_EQ(LEAGUE_GetCreatedPoolRow(), &league->rows[ROW_CREATED]);
    EXPECT_STREQ(LEAGUE_GetCreatedName(1), "Baker Renwick");
    // Slots run from 0 to 24, so 25 is the first one past the end.
    EXPECT_STREQ(LEAGUE_GetCreatedName(25), "");
    EXPECT_STREQ(LEAGUE_GetCreatedName(-1), "");
    EXPECT_EQ(LEAGUE_GetCreatedCard(1), &league->createdcards[1]);
    EXPECT_EQ(LEAGUE_GetCreatedCard(25), nullptr);
    EXPECT_EQ(LEAGUE_GetCreatedPitcherRatings(24), &league->createdratings[24]);
    EXPECT_EQ(LEAGUE_GetCreatedPitcherRatings(-1), nullptr);
    EXPECT_EQ(LEAGUE_GetCreatedAppearance(1, 15), 41);
    EXPECT_EQ(LEAGUE_GetCreatedAppearance(1, 16), 0);
    EXPECT_EQ(LEAGUE_GetCreatedAppearance(25, 0), 0);
    // A copy of the whole block, to show that setters given an index out of range change no byte
    // anywhere.
    static LEAGUESTRUCT before;
    before = *league;
    LEAGUE_SetCreatedAppearance(1, 16, 9);
    LEAGUE_SetCreatedAppearance(25, 0, 9);
    LEAGUE_SetCreatedAppearance(-1, 0, 9);
    LEAGUE_SetCreatedId(25, 900);
    EXPECT_EQ(memcmp(&before, league, sizeof before), 0);
    EXPECT_EQ(LEAGUE_ReturnTen(), 10);

    // Free id entries hold -1, which the search finds in the pool's first empty slot, so they do
    // not count as being on a club. After the swap 827 is not in the pool, the search reports row
    // 0, and the answer becomes 1.
    EXPECT_EQ(LEAGUE_CreatedPlayerOnClub(), 0);
    LEAGUE_SwapRosterPlayers(8, 24, ROW_CREATED, 1);
    EXPECT_EQ(LEAGUE_CreatedPlayerOnClub(), 1);
    LEAGUE_ClearCreatedId(1);
    // The look-up goes by the id table alone, so clearing the id is enough although the name is
    // still there.
    EXPECT_EQ(LEAGUE_CreatedSlotOfId(827), -1);
}

TEST_F(LeagueCreated, SortingThePool)
{
    make(0, "A");
    make(1, "B");
    make(2, "C");
    int16_t *pool = league->rows[ROW_CREATED].ids;
    pool[0] = 828;
    pool[1] = 827;
    pool[2] = 826;
    // Three names give two passes: 828, 827, 826 becomes 827, 826, 828 and then 826, 827, 828.
    LEAGUE_SortCreatedPool();
    EXPECT_EQ(pool[0], 826);
    EXPECT_EQ(pool[1], 827);
    EXPECT_EQ(pool[2], 828);
    // File players in the pool stay where they are.
    pool[0] = 500;
    pool[1] = 828;
    pool[2] = 827;
    LEAGUE_SortCreatedPool();
    EXPECT_EQ(pool[0], 500);
    EXPECT_EQ(pool[1], 827);
}

TEST_F(LeagueCreated, DeletingMovesTheOthersDownAndEmptiesTheLastSlot)
{
    make(0, "Able");
    make(1, "Baker");
    make(2, "Charlie");
    // The argument is a created number, not an id: 1 stands for 827. The result is the slot that
    // was deleted.
    EXPECT_EQ(LEAGUE_DeleteCreatedPlayer(1), 1);
    EXPECT_EQ(LEAGUE_CountCreatedPlayers(), 2);
    // Charlie is now created player 1 with all of his data.
    EXPECT_STREQ(LEAGUE_GetCreatedName(1), "Charlie");
    EXPECT_EQ(PLAYERDB_CardField(&league->createdcards[1], CARD_JERSEY), 12);
    EXPECT_EQ(PLAYERDB_PitcherField(&league->createdratings[1], PITCH_STAMINA), 62);
    EXPECT_EQ(league->batting[LEAGUE_CREATEDBASE + 1].words[0], 102u);
    EXPECT_EQ(league->pitching[LEAGUE_CREATEDPITCHBASE + 1].words[0], 202u);
    EXPECT_EQ(LEAGUE_GetCreatedPlayerByte(1), 152);
    EXPECT_EQ(LEAGUE_GetCreatedAppearance(1, 15), 42);
    EXPECT_EQ(league->injurytypes[LEAGUE_CREATEDBASE + 1], 2);
    // The slot he left is empty, not a second Charlie.
    EXPECT_STREQ(LEAGUE_GetCreatedName(2), "");
    EXPECT_EQ(league->createdcards[2].words[1], 0u);
    EXPECT_EQ(league->batting[LEAGUE_CREATEDBASE + 2].words[0], 0u);
    EXPECT_EQ(LEAGUE_GetCreatedPlayerByte(2), 0);
    EXPECT_EQ(LEAGUE_GetCreatedAppearance(2, 15), 0);
    // The id table is not shifted. Slots 0 and 1 keep 826 and 827, and only the last used entry is
    // freed, so Charlie takes 827 along with the slot.
    EXPECT_EQ(league->createdids[2], -1);
    // The pool: Able, then Charlie under his new id.
    const int16_t *pool = league->rows[ROW_CREATED].ids;
    EXPECT_EQ(pool[0], 826);
    EXPECT_EQ(pool[1], 827);
    EXPECT_EQ(pool[2], -1);
    EXPECT_EQ(pool[24], -1);
    char name[32];
    // Goes from the pool to the id, then to the slot and the name, so it shows that the three
    // tables still agree.
    LEAGUE_GetPlayerName(ROW_CREATED, 1, name);
    EXPECT_STREQ(name, "Charlie");

    // Number 5 would be id 831, which no slot holds, so nothing is deleted.
    EXPECT_EQ(LEAGUE_DeleteCreatedPlayer(5), -1);
    EXPECT_EQ(LEAGUE_DeleteCreatedPlayer(1), 1);
    EXPECT_EQ(LEAGUE_DeleteCreatedPlayer(0), 0);
    EXPECT_EQ(LEAGUE_CountCreatedPlayers(), 0);
    EXPECT_EQ(LEAGUE_HasCreatedPlayers(), 0);
}

TEST_F(LeagueCreated, DeletingIsRefusedWhileAnIdWouldDangleOnAClub)
{
    make(0, "Able");
    make(1, "Baker");
    make(2, "Charlie");
    static LEAGUESTRUCT before;

    // Baker himself on a club.
    LEAGUE_SwapRosterPlayers(10, 24, ROW_CREATED, 1);
    // Taken after the swap, so that any difference would come from the refused call. The sort that
    // runs before the refusal finds nothing to move.
    before = *league;
    EXPECT_EQ(LEAGUE_DeleteCreatedPlayer(1), LEAGUE_DELETEREFUSED);
    EXPECT_EQ(memcmp(&before, league, sizeof before), 0);
    // The same swap a second time puts both players back.
    LEAGUE_SwapRosterPlayers(10, 24, ROW_CREATED, 1);

    // Charlie on a club: deleting Baker would renumber him.
    LEAGUE_SwapRosterPlayers(11, 24, ROW_CREATED, 2);
    EXPECT_EQ(LEAGUE_DeleteCreatedPlayer(1), LEAGUE_DELETEREFUSED);
    // Deleting Able would renumber Charlie as well.
    EXPECT_EQ(LEAGUE_DeleteCreatedPlayer(0), LEAGUE_DELETEREFUSED);
    LEAGUE_SwapRosterPlayers(11, 24, ROW_CREATED, 2);
    // With Charlie back in the pool, nobody from slot 2 on stands on a club, and the deletion goes
    // through.
    EXPECT_EQ(LEAGUE_DeleteCreatedPlayer(2), 2);
}
