/*
 * Runs hitters through the home-run derby's top ten and reads back who stands where. A test
 * describes entrants with hitter(), which fills both the set-up record and the raw result bytes,
 * and insert() hands the two to the table. Entry 9 is the best and entry 0 the lowest, while
 * LEAGUE_GetDerbyTopTenEntry counts from the best, so its 0 is entry 9. The last test also covers
 * the saved set-up record and the clubs' credit.
 */
#include <cstring>
#include <vector>

#include "game/league/leaguetest.h"

namespace {

class LeagueDerby : public LeagueFolderTest {
protected:
    // Exactly the results' size, so that a read past them is caught.
    DERBYSETUPSTRUCT setup = {};
    // The last results are eight 32-bit distances from offset 56: 56 + 4 * 8 = 88.
    std::vector<uint8_t> results = std::vector<uint8_t>(88, 0);

    void SetUp() override
    {
        LeagueFolderTest::SetUp();
        startleague();
    }

    void hitter(int i, int row, int slot, int primary, int tiebreak, int flag = 0)
    {
        setup.count = static_cast<uint8_t>(std::max<int>(setup.count, i + 1));
        setup.club[i] = static_cast<uint8_t>(row);
        setup.slot[i] = static_cast<uint8_t>(slot);
        setup.controller[i] = static_cast<int8_t>(flag);
        auto put16 = [this](int at, int v) {
            results[at] = static_cast<uint8_t>(v);
            results[at + 1] = static_cast<uint8_t>(v >> 8);
        };
        put16(8 + 2 * i, primary);
        put16(24 + 2 * i, tiebreak);
        put16(40 + 2 * i, primary / 2);
        put16(56 + 4 * i, 0x12345 + i); // 32 bits; the table keeps 16
        // put16 has kept only 0x2345 + i, so the third byte is set here to complete the
        // little-endian value.
        results[56 + 4 * i + 2] = 0x01;
    }

    void insert()
    {
        LEAGUE_DerbyTopTenInsert(results.data(), &setup);
        // Old entrants stay in the record but are unread until a later hitter() raises the count
        // over them.
        setup.count = 0;
    }

    static int at(int index) { return league->topten.entries[index].id; }
};

} // namespace

TEST_F(LeagueDerby, TheFirstResultGoesToTheBestPlace)
{
    int id = LEAGUE_GetRosterPlayer(4, 2);
    hitter(0, 4, 2, 7, 430);
    insert();
    EXPECT_EQ(at(9), id);
    EXPECT_EQ(LEAGUE_DerbyTopTenAny(), 1);
    DERBYSHOWNSTRUCT e;
    LEAGUE_GetDerbyTopTenEntry(0, &e);
    EXPECT_EQ(e.id, id);
    EXPECT_EQ(e.primary, 7);
    EXPECT_EQ(e.tiebreak, 430);
    EXPECT_EQ(e.third, 3);
    EXPECT_EQ(e.fourth, 0x2345);
    EXPECT_EQ(e.row, 4);
    EXPECT_EQ(e.slot, 2);
    LEAGUE_GetDerbyTopTenEntry(1, &e);
    EXPECT_EQ(e.id, DERBY_EMPTY);
    EXPECT_EQ(e.row, 255);
    EXPECT_EQ(e.slot, 255);
    for (int n : {-1, 10}) {
        LEAGUE_GetDerbyTopTenEntry(n, &e);
        EXPECT_EQ(e.id, DERBY_EMPTY) << n;
    }
}

TEST_F(LeagueDerby, AnEntrantOutsideTheRowsOrSlotsIsLeftOut)
{
    static const struct {
        int row, slot;
        bool kept;
    } cases[] = {{90, 2, false}, {4, 30, false}, {35, 24, true}, {255, 255, false}};
    for (const auto &c : cases) {
        // Without the refill, the 7 kept for row 35 would still be there in the case after it.
        memset(&league->topten, 0xFF, sizeof league->topten);
        hitter(0, c.row, c.slot, 7, 430);
        insert();
        DERBYSHOWNSTRUCT e;
        LEAGUE_GetDerbyTopTenEntry(0, &e);
        EXPECT_EQ(e.primary == 7, c.kept) << c.row << " " << c.slot;
    }
}

TEST_F(LeagueDerby, InsertionOrderAndTies)
{
    int a = LEAGUE_GetRosterPlayer(1, 0), b = LEAGUE_GetRosterPlayer(1, 1), c = LEAGUE_GetRosterPlayer(1, 2),
        d = LEAGUE_GetRosterPlayer(1, 3);
    hitter(0, 1, 0, 5, 400);
    hitter(1, 1, 1, 8, 300);
    // Level with hitter 0 on home runs but with the higher tiebreak, he goes in at 8 and pushes
    // him to 7.
    hitter(2, 1, 2, 5, 420);
    hitter(3, 1, 3, 0, 500); // no home run: never enters
    insert();
    EXPECT_EQ(at(9), b);
    EXPECT_EQ(at(8), c);
    EXPECT_EQ(at(7), a);
    EXPECT_EQ(at(6), DERBY_EMPTY);
    // A tie in both values goes below the entry already there.
    hitter(0, 1, 3, 5, 400);
    insert();
    EXPECT_EQ(at(7), a);
    EXPECT_EQ(at(6), d);

    // Fill the table: the lowest entry then has to be beaten.
    for (int k = 0; k < 6; k++) {
        // Each beats the whole table and enters at 9, so six of them push d from 6 down to 0.
        hitter(0, 2, k, 10 + k, 100);
        insert();
    }
    ASSERT_NE(at(0), DERBY_EMPTY);
    const auto low = league->topten.entries[0];
    ASSERT_EQ(low.id, d);
    struct {
        int primary, tiebreak;
        bool enters;
    } cases[] = {{5, 400, false}, {4, 999, false}, {5, 401, true}, {6, 0, true}};
    for (const auto &t : cases) {
        league->topten.entries[0] = low;
        int keep = at(9);
        hitter(0, 3, 0, t.primary, t.tiebreak);
        insert();
        // 5/401 goes in above a, who drops to 0, so the check is that d is gone, not that the
        // newcomer stands there.
        EXPECT_EQ(at(0) != d, t.enters) << t.primary << "/" << t.tiebreak;
        EXPECT_EQ(at(9), keep);
    }
}

TEST_F(LeagueDerby, ComputerHittersAndTheRecordsLimits)
{
    hitter(0, 5, 0, 9, 450, 0xFF); // negative flag: the computer's hitter
    hitter(1, 5, 1, 3, 400);
    // Entrants 2 to 7 are still all zero, and without a home run they stay out.
    setup.count = 200; // a damaged count reads no further than the eight hitters there is room for
    insert();
    EXPECT_EQ(at(9), LEAGUE_GetRosterPlayer(5, 1));
    EXPECT_EQ(at(8), DERBY_EMPTY);

    uint8_t bytes[84], again[84];
    // The largest value is 83 * 3 = 249, so no byte wraps and all differ.
    for (int i = 0; i < 84; i++)
        bytes[i] = static_cast<uint8_t>(i * 3);
    DERBYSETUPSTRUCT extra, back;
    serialget(bytes, extra);
    EXPECT_EQ(LEAGUE_SetDerbyExtra(&extra), 84);
    EXPECT_EQ(LEAGUE_GetDerbyExtra(&back), 84);
    serialput(again, back);
    EXPECT_EQ(memcmp(bytes, again, 84), 0);
    LEAGUE_SetTeamCredit(35, -20);
    EXPECT_EQ(LEAGUE_GetTeamCredit(35), -20);
}
