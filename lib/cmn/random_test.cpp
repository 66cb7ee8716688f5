#include <gtest/gtest.h>

#include <algorithm>
#include <thread>
#include <vector>

#include "lib/cmn/random.h"

TEST(Random, LoadStateIsSeedZeroAndKnownVectorsFollow)
{
    // Nothing seeded yet: the state at load is seedrandom(0).
    EXPECT_EQ(getrandom(), 0x559A51EDu);
    EXPECT_EQ(getrandom(), 0x274EA7F5u);
    EXPECT_EQ(getrandom(), 0xE827F7E0u);

    seedrandom(0);
    EXPECT_EQ(getrandom(), 0x559A51EDu);
    seedrandom(12345);
    EXPECT_EQ(getrandom(), 0x559B7343u);
    EXPECT_EQ(getrandom(), 0x27529CA2u);
}

TEST(Random, SeedSetsTheSixWordsAsRunningSums)
{
    uint32_t w[6];
    seedrandom(0);
    getrandomstate(w);
    const uint32_t want[6] = {0xF22D0E56, 0x883126E9, 0xC624DD2F, 0x0702C49C, 0x9E353F7D, 0x6FDF3B64};
    for (int i = 0; i < 6; i++)
        EXPECT_EQ(w[i], want[i]) << i;
    seedrandom(0xFFFFFFFF);
    getrandomstate(w);
    EXPECT_EQ(w[0], 0xF22D0E55u);
    EXPECT_EQ(w[5], 0x6FDF3B63u);
}

// States set word for word, as the game start copies the match's seed words,
// and the words after one step, from the reference computation.
TEST(Random, CarriesAndTheCounterWrapOnCraftedStates)
{
    struct Case {
        const char *what;
        uint32_t in[6];
        uint32_t result;
        uint32_t out[6];
    };
    const Case cases[] = {
        {"a carry out of every sum",
         {0x11111111, 0x22222222, 0x33333333, 0xFFFFFFFF, 0xFFFFFFFF, 0x1},
         0x66666667,
         {0x66666667, 0x55555556, 0x33333334, 0, 0, 2}},
        {"the counter wraps through all five words into the result",
         {5, 0, 0, 0, 0, 0xFFFFFFFF},
         5,
         {5, 0, 0, 0, 0, 0}},
    };
    for (const Case &k : cases) {
        setrandomstate(k.in);
        EXPECT_EQ(getrandom(), k.result) << k.what;
        uint32_t w[6];
        getrandomstate(w);
        for (int i = 0; i < 6; i++)
            EXPECT_EQ(w[i], k.out[i]) << k.what << " word " << i;
    }
}

TEST(Random, LongRunMatchesTheReference)
{
    seedrandom(0);
    uint32_t h = 0;
    for (int i = 0; i < 100000; i++)
        h = h * 31 + getrandom();
    EXPECT_EQ(h, 0x2b7297fcu);
    uint32_t w[6];
    getrandomstate(w);
    const uint32_t want[6] = {0x2c0bfce6, 0x42e28715, 0x81638c1d, 0xb991f841, 0xc839e4ad, 0x6fe0c204};
    for (int i = 0; i < 6; i++)
        EXPECT_EQ(w[i], want[i]) << i;
}

// The main thread and a timer thread draw at once: every draw is whole, so
// together they take exactly the numbers of one sequence, none twice.
TEST(RandomThreaded, ConcurrentDrawsShareOneSequence)
{
    const int each = 20000;
    seedrandom(777);
    std::vector<uint32_t> want(2 * each);
    for (uint32_t &v : want)
        v = getrandom();

    seedrandom(777);
    std::vector<uint32_t> a(each), b(each);
    std::thread other([&b] {
        for (uint32_t &v : b)
            v = getrandom();
    });
    for (uint32_t &v : a)
        v = getrandom();
    other.join();

    std::vector<uint32_t> got = a;
    got.insert(got.end(), b.begin(), b.end());
    std::sort(got.begin(), got.end());
    std::sort(want.begin(), want.end());
    EXPECT_EQ(got, want);
}

// The presentation's draws, however many a frame makes, leave the library's
// sequence as it was; the same seed words give the presentation the same
// sequence, which is not the library's own.
TEST(Random, PresentationDrawsNeverMoveTheLibrarysSequence)
{
    const uint32_t seeds[6] = {11, 22, 33, 44, 55, 66};
    auto library = [&](int presentationdraws) {
        setrandomstate(seeds);
        setpresentationrandom(seeds);
        std::vector<uint32_t> drawn, shown;
        for (int i = 0; i < 20; i++) {
            for (int k = 0; k < presentationdraws * (i % 3); k++)
                shown.push_back(getpresentationrandom());
            drawn.push_back(getrandom());
        }
        return std::pair{drawn, shown};
    };
    auto none = library(0), some = library(1), many = library(7);
    EXPECT_EQ(none.first, some.first);
    EXPECT_EQ(none.first, many.first);
    ASSERT_GE(many.second.size(), some.second.size());
    EXPECT_TRUE(std::equal(some.second.begin(), some.second.end(), many.second.begin()));
    EXPECT_NE(std::vector<uint32_t>(some.second.begin(), some.second.begin() + 5),
              std::vector<uint32_t>(none.first.begin(), none.first.begin() + 5));
}

// One seed restarts both generators: a tool or test that seeds once and
// runs twice sees the same crowd, cameras and commentary both times.
TEST(Random, SeedingRestartsThePresentationsSequenceToo)
{
    auto run = [] {
        seedrandom(3);
        std::vector<uint32_t> drawn;
        for (int i = 0; i < 8; i++)
            drawn.push_back(getpresentationrandom());
        return drawn;
    };
    std::vector<uint32_t> first = run();
    for (int i = 0; i < 5; i++)
        getpresentationrandom();
    EXPECT_EQ(first, run());
    seedrandom(4);
    EXPECT_NE(first[0], getpresentationrandom());
}
