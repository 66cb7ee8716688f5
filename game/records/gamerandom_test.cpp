// The game's random generator and the seed words of a game.
#include <gtest/gtest.h>

#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "game/league/settings.h"
#include "game/match/game.h"
#include "lib/cmn/random.h"
#include "lib/sys/timer.h"

namespace {

void setstate(const uint32_t (&w)[6])
{
    for (int i = 0; i < 6; i++)
        gamerandom[i] = w[i];
}

TEST(GameRandom, GoldenVectors)
{
    struct Case {
        uint32_t state[6];
        uint32_t draws[3];
        uint32_t after[6];
    };
    const Case cases[] = {
        {{1, 2, 3, 4, 5, 6}, {0x15, 0x5C, 0x111}, {}},
        {{0, 0, 0, 0, 0, 0}, {0x0, 0x1, 0x7}, {0x7, 0x6, 0x5, 0x4, 0x3, 0x3}},
        // The counter w1..w5 wraps all the way up into the result.
        {{7, 0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF, 0, 0xFFFFFFFF},
         {0x6, 0x3, 0xFFFFFFFE},
         {0xFFFFFFFE, 0xFFFFFFFA, 0xFFFFFFFE, 0x0, 0x1, 0x2}},
        {{0x12345678, 0x9ABCDEF0, 0xFFFFFFFF, 0x80000000, 0x7FFFFFFF, 0xFFFFFFFE},
         {0xACF13567, 0xC7AE1450, 0x626AF32A},
         {0x626AF32A, 0x9ABCDEDA, 0x7FFFFFF1, 0xFFFFFFF8, 0x7FFFFFFD, 0x1}},
    };
    for (const Case &c : cases) {
        setstate(c.state);
        for (uint32_t d : c.draws)
            EXPECT_EQ(GAME_RandomNext(), d);
        if (c.after[5] != 0 || c.after[0] != 0) {
            for (int i = 0; i < 6; i++)
                EXPECT_EQ(gamerandom[i], c.after[i]) << i;
        }
    }
}

TEST(GameRandom, FifteenBitsOfTheStep)
{
    setstate({0x12345678, 0x9ABCDEF0, 0xFFFFFFFF, 0x80000000, 0x7FFFFFFF, 0xFFFFFFFE});
    EXPECT_EQ(GAME_Random(), 0x3567);
    EXPECT_EQ(GAME_Random(), 0x1450);
}

// Where no running sum reaches 0xFFFFFFFF with a carry in, the game's carry
// rule and the library's true carry agree: both generators draw alike from
// the same words, which linked machines rely on.
TEST(GameRandom, AgreesWithTheLibraryGeneratorFromTheSameWords)
{
    std::mt19937 random(99);
    for (int round = 0; round < 200; round++) {
        uint32_t w[6];
        for (uint32_t &x : w)
            x = random() % 4 == 0 ? 0xFFFFFFFF - random() % 3 : random();
        setstate(w);
        setrandomstate(w);
        for (int i = 0; i < 50; i++)
            ASSERT_EQ(GAME_RandomNext(), getrandom()) << round << " " << i;
    }
}

TEST(GameRandom, TheSameSeedWordsGiveTheSameDraws)
{
    const uint32_t seeds[6] = {11, 22, 33, 44, 55, 66};
    std::vector<int> first, second;
    setstate({11, 22, 33, 44, 55, 66});
    for (int i = 0; i < 100; i++)
        first.push_back(GAME_Random());
    for (int i = 0; i < 37; i++)
        GAME_Random(); // a game's worth of other draws
    for (int i = 0; i < 6; i++)
        gamerandom[i] = seeds[i];
    for (int i = 0; i < 100; i++)
        second.push_back(GAME_Random());
    EXPECT_EQ(first, second);
}

TEST(GameRandom, NewSeedIsSixLibraryDrawsMasked)
{
    const uint32_t mask[6] = {0xDEADF00D, 0x883126E9, 0xC624DD2F, 0x0702C49C, 0x9E353F7D, 0x6FDF3B64};
    seedrandom(4242);
    uint32_t draws[6];
    for (uint32_t &d : draws)
        d = getrandom();
    seedrandom(4242);
    GAME_NewSeed();
    for (int i = 0; i < 6; i++)
        EXPECT_EQ(gamesettings.seeds[i], draws[i] ^ mask[i]) << i;
}

// LB_SEED stands for the clock at start-up too: the menus' draws (the
// weather, the sky) come out the same whenever the program starts.
TEST(GameRandom, TheSeedNumberFixesTheLibraryGeneratorAtStartUp)
{
    auto draws = [](uint32_t ticks) {
        timerticks = ticks;
        GAME_SeedLibraryRandom();
        std::vector<uint32_t> v;
        for (int i = 0; i < 4; i++)
            v.push_back(getrandom());
        return v;
    };
    setenv("LB_SEED", "7", 1);
    std::vector<uint32_t> first = draws(12), later = draws(4711);
    EXPECT_EQ(first, later);
    setenv("LB_SEED", "8", 1);
    EXPECT_NE(draws(12), first);
    unsetenv("LB_SEED");
    EXPECT_NE(draws(12), draws(4711)); // without it the clock decides
    timerticks = 0;
}

// LB_SEED is a decimal number that fits a 32-bit word. Anything else is
// said on stderr, once, and the clock decides as if it were not set: "abc"
// was taken as seed 0, "-1" as the largest and "2x" as 2.
TEST(GameRandom, ABadSeedNumberIsSaidOnceAndTheClockDecides)
{
    struct CASE {
        const char *value;
        int fixed;
        uint32_t number;
    } cases[] = {
        {"2", 1, 2},           {"0", 1, 0},          {"4294967295", 1, 4294967295u}, {"0004294967295", 1, 4294967295u},
        {"4294967296", 0, 0},  {"99999999999", 0, 0}, {"abc", 0, 0},                  {"2x", 0, 0},
        {"-1", 0, 0},          {" 7", 0, 0},          {"+7", 0, 0},                   {"0x10", 0, 0},
    };
    for (const CASE &c : cases) {
        SCOPED_TRACE(c.value);
        setenv("LB_SEED", c.value, 1);
        testing::internal::CaptureStderr();
        uint32_t number = 12345;
        EXPECT_EQ(GAME_FixedSeed(&number), c.fixed);
        EXPECT_EQ(GAME_FixedSeed(&number), c.fixed); // read again, as every menu frame does
        std::string said = testing::internal::GetCapturedStderr();
        if (c.fixed) {
            EXPECT_EQ(number, c.number);
            EXPECT_EQ(said, "");
        } else {
            EXPECT_EQ(said, std::string("GAME_FixedSeed - LB_SEED '") + c.value +
                                "' IS NOT A NUMBER FROM 0 TO 4294967295: THE SEEDS COME FROM THE CLOCK\n");
        }
    }
    setenv("LB_SEED", "", 1);
    uint32_t number = 0;
    EXPECT_EQ(GAME_FixedSeed(&number), 0); // empty: not set
    unsetenv("LB_SEED");
}

} // namespace
