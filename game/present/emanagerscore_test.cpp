// The manager panels' situation chooser and inning words.
#include <gtest/gtest.h>

#include <string>

#include "game/league/playerdb.h"
#include "game/present/emanager.h"
#include "game/records/gamestate.h"

namespace {

// Checks which split and statistic the manager panels choose for a batter, and how an inning
// number is worded. The fixture empties the shared gamestate and emanager globals around every
// test. Table rows then write a situation into gamestate, EMANAGER_PickBatterStat turns it into a
// choice, and that choice is compared by number and by title.
constexpr int SPLIT_LEFTIES = 1;
// Sets the top bit on a split's number to mean its opposite: NOT(1) is 0x80000001, the split
// against right-handers.
constexpr int NOT(int split)
{
    return static_cast<int>(0x80000000u | static_cast<uint32_t>(split));
}

class ManagerSituation : public ::testing::Test {
protected:
    void SetUp() override
    {
        gamestate = GAMESTATESTRUCT{};
        EMANAGER_ClearState();
        // Ties the pitcher to cards[1][0], the card whose throwing hand the table rewrites for
        // each row.
        gamestate.actors[0].card = &gamestate.cards[1][0];
        gamestate.pitcher = &gamestate.actors[0];
    }
    void TearDown() override
    {
        EMANAGER_ClearState();
        gamestate = GAMESTATESTRUCT{};
    }
};

TEST_F(ManagerSituation, TheFirstMatchingSituationWins)
{
    const int R = NOT(SPLIT_LEFTIES);
    // Some rows fit several situations: "12-" at 3 balls and 2 strikes expects the runners' split,
    // NOT(5), while empty bases at the same count expect 11, the two-strike one.
    struct {
        const char *bases; // runners on first, second, third
        int outs, balls, strikes, lefty;
        int split, stat;
        const char *avgtitle, *stattitle;
    } cases[] = {
        {"123", 0, 0, 0, 1, 7, 11, "AVGLHP", "RBI"},
        {"123", 1, 2, 1, 0, 7, 11, "AVGRHP", "RBI"},
        {"1-3", 1, 0, 0, 0, 2, 10, "AVG SP", "SacFlys"},
        {"1-3", 2, 0, 0, 1, 4, 11, "AVG S2", "RBI"},
        {"12-", 0, 3, 2, 0, NOT(5), 11, "AVG RO", "RBI"},
        {"--3", 1, 1, 1, 0, R, 10, "AVGRHP", "SacFs"},
        {"-23", 1, 0, 0, 1, SPLIT_LEFTIES, 10, "AVGLHP", "SacFs"},
        {"--3", 2, 0, 0, 0, 2, 11, "AVG SP", "RBI"},
        {"1--", 0, 1, 0, 0, R, 9, "AVGRHP", "SacBs"},
        {"-2-", 1, 0, 0, 0, 2, 11, "AVG SP", "RBI"},
        {"---", 0, 0, 0, 0, 10, -1, "AVG 1P", "OB%"},
        {"---", 1, 3, 2, 0, 11, 17, "AVG 2K", "SO"},
        {"---", 2, 2, 1, 1, SPLIT_LEFTIES, -1, "AVGLHP", "OB%"},
        {"---", 0, 1, 0, 0, R, -1, "AVGRHP", "OB%"},
    };
    for (const auto &c : cases) {
        std::string name = std::string(c.bases) + " outs " + std::to_string(c.outs);
        for (int b = 1; b <= 3; b++)
            gamestate.runners[b] = c.bases[b - 1] == '-' ? nullptr : &gamestate.actors[b];
        uint8_t *play = gamestate.play.b;
        play[PLAY_OUTS] = static_cast<uint8_t>(c.outs);
        play[PLAY_BALLS] = static_cast<uint8_t>(c.balls);
        play[PLAY_STRIKES] = static_cast<uint8_t>(c.strikes);
        PLAYERDB_SetCardField(&gamestate.cards[1][0], CARD_THROWS, c.lefty);
        EMANAGER_PickBatterStat();
        EXPECT_EQ(emanager.situationSplit, c.split) << name;
        EXPECT_EQ(emanager.situationStat, c.stat) << name;
        EXPECT_STREQ(EMANAGER_SituationTitle(0), c.avgtitle) << name;
        EXPECT_STREQ(EMANAGER_SituationTitle(1), c.stattitle) << name;
    }
    // No pitcher on the mound: the right-hander's split.
    gamestate.pitcher = nullptr;
    // The play bytes still hold the last row, bases empty and one ball, so only the pitcher has
    // changed.
    EMANAGER_PickBatterStat();
    EXPECT_EQ(emanager.situationSplit, R);
}

TEST_F(ManagerSituation, InningWords)
{
    // 11, 12 and 13 take "th" despite their last digits, while 21 and 22 do not.
    struct {
        int inning;
        const char *text;
    } cases[] = {{1, "1st"}, {2, "2nd"}, {3, "3rd"}, {4, "4th"}, {11, "11th"}, {12, "12th"}, {13, "13th"}, {19, "19th"},
        {20, "20th"}, {21, "21st"}, {22, "22nd"}, {255, "255th"}};
    for (const auto &c : cases) {
        char text[16];
        EMANAGER_InningText(text, sizeof text, c.inning);
        EXPECT_STREQ(text, c.text);
    }
}

} // namespace
