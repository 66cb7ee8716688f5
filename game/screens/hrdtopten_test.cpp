// The derby's top ten on the kit's layout and league: the rows, the
// averages, the empty places, "topten.bin" written on every leaving, and
// where FORWARD and BACK lead.
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "game/fe/feflow.h"
#include "game/league/save.h"
#include "game/league/serial.h"
#include "game/screens/hrdtopten.h"
#include "game/screens/seasontest.h"

namespace {

struct TopTen : SeasonScreens {
    void SetUp() override
    {
        SeasonScreens::SetUp();
        for (auto &e : league->topten.entries)
            e = {DERBY_EMPTY, 0, 0, 0, 0};
        // Index 9 is the best: two players, the second without a home run.
        league->topten.entries[9] = {static_cast<uint16_t>(LEAGUE_GetRosterPlayer(3, 4)), 455, 6, 4, 2500};
        league->topten.entries[8] = {static_cast<uint16_t>(LEAGUE_GetRosterPlayer(20, 1)), 380, 0, 0, 310};
        FESCREEN_SetFlow(derbyparkflow, 4);
    }
    static std::vector<uint8_t> file(void)
    {
        std::ifstream in("data/topten.bin", std::ios::binary);
        return std::vector<uint8_t>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    }
    static std::string text(const char *name)
    {
        FELAYOUTSTRUCT *e = FELAYOUT_FindElement(felayoutroot, name);
        return e == nullptr ? "?" : e->state < 0 ? "(hidden)" : FELAYOUT_GetText(e);
    }
};

TEST_F(TopTen, RowsAveragesAndEmptyPlaces)
{
    std::vector<std::string> shown;
    run(46, {check([&] {
                 for (const char *name : {"NUM1", "HRTEXT1", "LNGTEXT1", "AVGTEXT1", "CONSTEXT1", "TEAMTEXT1", "HRTEXT2",
                                          "AVGTEXT2", "PLAYERTEXT3", "AVGTEXT10", "HELP"})
                     shown.push_back(text(name));
             }),
             clickstep("FORWARD")});
    EXPECT_EQ(shown, (std::vector<std::string>{"1", "6", "455", "416", "4", CLUBNICKNAMETABLE[3], "0", "310",
                                               "(hidden)", "(hidden)", "(hidden)"}));
}

TEST_F(TopTen, LeavingWritesTheTableEveryTime)
{
    uint8_t expected[LEAGUE_TOPTENBYTES];
    serialput(expected, league->topten);
    EXPECT_EQ(expected[90], static_cast<uint8_t>(LEAGUE_GetRosterPlayer(3, 4))); // the best entry last
    EXPECT_EQ(expected[92], 455 & 0xFF);
    EXPECT_EQ(expected[98], 2500 & 0xFF);
    EXPECT_EQ(expected[99], 2500 >> 8);
    run(46, {clickstep("FORWARD")});
    EXPECT_EQ(file(), std::vector<uint8_t>(expected, expected + LEAGUE_TOPTENBYTES));
    std::remove("data/topten.bin");
    FESCREEN_SetFlow(derbyparkflow, 4);
    run(46, {clickstep("FORWARD")}); // unchanged, written again
    EXPECT_EQ(file().size(), 100u);
    // A file that cannot be replaced: the failure is logged, the table kept.
    std::remove("data/topten.bin");
    std::filesystem::create_directories("data/topten.bin/x");
    DERBYTOPTENSTRUCT before = league->topten;
    EXPECT_EQ(LEAGUE_SaveTopTen(), 0);
    EXPECT_EQ(memcmp(&before, &league->topten, sizeof before), 0);
}

TEST_F(TopTen, ForwardEndsTheDerbyBackStepsBack)
{
    gamesettings.femode = gamesettings.gamemode = GAMEMODE_DERBY;
    EXPECT_EQ(run(46, {clickstep("FORWARD")}), 2);
    EXPECT_EQ(FEFLOWLIST, exhibitionflow);
    EXPECT_EQ(gamesettings.gamemode, 0);
    EXPECT_EQ(gamesettings.femode, 0);
    static const int32_t other[] = {45, 46, 3, -1};
    FESCREEN_SetFlow(other, 1);
    EXPECT_EQ(run(46, {clickstep("FORWARD")}), 3);
    FESCREEN_SetFlow(other, 1);
    EXPECT_EQ(run(46, {clickstep("BACK")}), 45);
}

// A derby's record on disk outlives a save made before it: loading that
// save and playing another derby (whose batter hits less) writes the
// machine's table back, not the save's older one.
TEST_F(TopTen, ARecordSurvivesAnOlderSaveAndAnotherDerby)
{
    strcpy(installpaths.paths[INSTALLKEY_SAVE], "saves");
    SAVE_InitDirectories();
    for (auto &e : league->topten.entries)
        e = {DERBY_EMPTY, 0, 0, 0, 0};
    ASSERT_EQ(SAVE_WriteGameSlot(SAVEKIND_DERBY, 0, "before"), SAVE_DONE);

    // One keyboard batter: home runs at 8, longest at 24, best run at 40,
    // total at 56 (32-bit).
    DERBYSETUPSTRUCT derby{};
    derby.count = 1;
    derby.club[0] = 3;
    derby.slot[0] = 4;
    derby.controller[0] = 0;
    auto play = [&](int homeruns, int longest) {
        uint8_t results[96] = {};
        results[8] = (uint8_t)homeruns;
        results[24] = (uint8_t)longest;
        results[25] = (uint8_t)(longest >> 8);
        results[40] = 1;
        results[56] = (uint8_t)(homeruns * longest);
        results[57] = (uint8_t)(homeruns * longest >> 8);
        LEAGUE_DerbyTopTenInsert(results, &derby);
        ASSERT_EQ(LEAGUE_SaveTopTen(), 1);
    };
    play(9, 470);
    std::vector<uint8_t> record = file();
    ASSERT_EQ(record[94], 9) << "the record on disk, best entry last";

    ASSERT_EQ(SAVE_ReadGameSlot(SAVEKIND_DERBY, 0), SAVE_DONE);
    play(2, 400);
    std::vector<uint8_t> after = file();
    ASSERT_EQ(after.size(), 100u);
    EXPECT_EQ(after[94], 9) << "the record is still the best";
    EXPECT_EQ(after[92] | after[93] << 8, 470);
    EXPECT_EQ(after[84], 2) << "the later, lesser result below it";
}

} // namespace
