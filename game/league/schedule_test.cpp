// The schedule: built from the kit's templates for every length, refused
// from broken templates without touching the season, the day layout rules,
// extra games, and days the bracket lies over.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "game/league/seasontest.h"
#include "game/league/seasonio.h"

namespace {

class ScheduleTest : public SeasonTest {
protected:
    // Each club's games in the schedule (all-star games apart), and 1 when
    // no club plays twice on a day.
    static int countgames(int counts[LEAGUE_CLUBS])
    {
        int once = 1;
        for (int c = 0; c < LEAGUE_CLUBS; c++)
            counts[c] = 0;
        for (int day = 0; day < SEASON_DayCount(); day++) {
            int today[SEASON_TEAMRECORDS] = {};
            for (int k = 0; k < SEASON_DAYGAMES; k++) {
                uint32_t w = entry(day, k);
                if (SEASON_EntryEmpty(w) || (w & SCHED_ALLSTAR))
                    continue;
                for (int team : {SEASON_EntryHome(w), SEASON_EntryVisitor(w)}) {
                    counts[team]++;
                    once = once && ++today[team] == 1;
                }
            }
        }
        return once;
    }

    // A template of `days` days with every record empty.
    static KITBYTES emptytemplate(int days)
    {
        KITBYTES t(static_cast<size_t>(SEASON_TEMPLATEDAYBYTES) * days, 0);
        for (int d = 0; d < days; d++)
            for (int k = 0; k < SEASON_DAYGAMES; k++)
                setrecord(t, d, k, -1, -1);
        return t;
    }
    static void setrecord(KITBYTES &t, int day, int k, int home, int visitor, int allstar = 0)
    {
        uint8_t *r = t.data() + SEASON_TEMPLATEDAYBYTES * day + SEASON_TEMPLATERECORDBYTES * k;
        seasonio::put32(r, static_cast<uint32_t>(home));
        seasonio::put32(r + 4, static_cast<uint32_t>(visitor));
        seasonio::put32(r + 20, static_cast<uint32_t>(allstar));
    }
};

} // namespace

TEST_F(ScheduleTest, EveryClubPlaysTheSeasonsGames)
{
    for (int choice = 0; choice < 4; choice++) {
        SCOPED_TRACE(choice);
        newseason(choice);
        int counts[LEAGUE_CLUBS];
        EXPECT_EQ(countgames(counts), 1) << "one game a day at most";
        for (int c = 0; c < LEAGUE_CLUBS; c++)
            EXPECT_EQ(counts[c], SEASON_GamesForChoice(choice)) << "club " << c;
        int allstars = 0;
        for (int day = 0; day < SEASON_DayCount(); day++)
            for (int k = 0; k < SEASON_DAYGAMES; k++) {
                uint32_t w = entry(day, k);
                if (SEASON_EntryEmpty(w))
                    continue;
                allstars += (w & SCHED_ALLSTAR) != 0;
                EXPECT_TRUE(w & SCHED_ALLSTAR ? !(w & SCHED_CPU) : (w & SCHED_CPU) != 0) << "computer-only";
                if (!(w & SCHED_ALLSTAR)) {
                    bool second = SEASON_EntryHome(w) >= LEAGUE_FIRSTLEAGUECLUBS;
                    EXPECT_EQ(SEASON_EntryVisitor(w) >= LEAGUE_FIRSTLEAGUECLUBS, second) << "within a league";
                    EXPECT_EQ((w & SCHED_LEAGUE) != 0, second);
                }
            }
        EXPECT_EQ(allstars, choice == 3 ? 1 : 0);
        EXPECT_EQ(gamesettings.seasoninprogress, 1);
    }
}

TEST_F(ScheduleTest, ShortSeasonsShuffleClubsWithinTheirDivisions)
{
    std::vector<uint32_t> first;
    for (uint32_t seed : {1u, 2u}) {
        seedrandom(seed);
        newseason(0);
        std::vector<uint32_t> words;
        for (int day = 0; day < SEASON_DayCount(); day++)
            for (int k = 0; k < SEASON_DAYGAMES; k++)
                words.push_back(entry(day, k));
        if (first.empty())
            first = words;
        else
            EXPECT_NE(first, words);
    }
    // The 162-game template names its clubs as they are.
    seedrandom(1);
    newseason(3);
    uint32_t one = entry(0, 0);
    seedrandom(2);
    newseason(3);
    EXPECT_EQ(entry(0, 0), one);
}

TEST_F(ScheduleTest, BrokenTemplatesAreRefusedAndTheSeasonStays)
{
    KITBYTES good = KIT_ScheduleFile(0, 0);
    KITBYTES shorter(good.begin(), good.end() - 1);
    KITBYTES high = good, low = good, allstar = good, alone = good, itself = good;
    setrecord(high, 3, 2, 32, 4);
    setrecord(low, 5, 1, 2, -2);
    setrecord(allstar, 0, 0, 34, 33, 1);
    setrecord(alone, 2, 0, 4, -1);
    setrecord(itself, 4, 1, 7, 7);
    struct CASE {
        const char *what;
        const KITBYTES *bytes; // null: no file
        const char *reason;    // the check's own reason
    } cases[] = {{"missing", nullptr, ""},
                 {"short", &shorter, "DOES NOT HOLD 18 DAYS"},
                 {"team 32", &high, "NAMES TEAM 32 AGAINST 4 ON DAY 3 GAME 2"},
                 {"team -2", &low, "NAMES TEAM 2 AGAINST -2 ON DAY 5 GAME 1"},
                 {"team 34", &allstar, "NAMES TEAM 34 AGAINST 33 ON DAY 0 GAME 0"},
                 {"no visitor", &alone, "GIVES TEAM 4 NO VISITOR ON DAY 2 GAME 0"},
                 {"plays itself", &itself, "HAS TEAM 7 PLAYING ITSELF ON DAY 4 GAME 1"}};
    for (const CASE &c : cases) {
        SCOPED_TRACE(c.what);
        if (c.bytes != nullptr) {
            char reason[96] = "unset";
            EXPECT_EQ(SEASON_CheckTemplate(c.bytes->data(), static_cast<long>(c.bytes->size()), 18, reason,
                                           sizeof reason),
                      0);
            EXPECT_STREQ(reason, c.reason);
        }
        KIT_NewSeason(0);
        league->batting[5].words[9] = 12345;
        gamesettings.seasoninprogress = 0;
        std::vector<uint8_t> before(header()->bytes, header()->bytes + LEAGUE_SEASONHEADERBYTES);
        std::remove("zsn15al.bin");
        if (c.bytes != nullptr)
            write("zsn15al.bin", *c.bytes);
        EXPECT_EQ(SEASON_BuildSchedule(), 0);
        EXPECT_EQ(memcmp(before.data(), header()->bytes, before.size()), 0);
        EXPECT_EQ(league->batting[5].words[9], 12345u) << "the season statistics are kept";
        EXPECT_EQ(gamesettings.seasoninprogress, 0);
    }
    // A day count beyond the schedule is refused too.
    write("zsn15al.bin", good);
    KIT_NewSeason(0);
    SEASON_SetDayByte(header(), SEASONDAY_COUNT, SEASON_DAYS + 1);
    EXPECT_EQ(SEASON_BuildSchedule(), 0);
}

TEST_F(ScheduleTest, DayLayoutRules)
{
    KIT_NewSeason(0);
    SEASON_SetDayByte(header(), SEASONDAY_COUNT, 3);
    KITBYTES l0 = emptytemplate(3), l1 = emptytemplate(3);
    // Day 0: league 0 starts with -1 and league 1 rests: nobody plays.
    // Day 1: two league-0 games, then league 1's; an all-star team outside
    // the first slot leaves its slot empty.
    setrecord(l0, 1, 0, 0, 1);
    setrecord(l0, 1, 1, 2, 3);
    setrecord(l1, 1, 0, 16, 17);
    setrecord(l1, 1, 1, 30, 31, 1);
    // Day 2: the all-star game in the first slot is kept as it stands.
    setrecord(l0, 2, 0, 31, 30, 1);
    ASSERT_EQ(SEASON_BuildScheduleFrom(l0.data(), static_cast<long>(l0.size()), l1.data(), static_cast<long>(l1.size())), 1);
    for (int k = 0; k < SEASON_DAYGAMES; k++)
        EXPECT_TRUE(SEASON_EntryEmpty(entry(0, k))) << k;
    EXPECT_FALSE(SEASON_EntryEmpty(entry(1, 0)));
    EXPECT_FALSE(SEASON_EntryEmpty(entry(1, 1)));
    EXPECT_FALSE(SEASON_EntryEmpty(entry(1, 2))) << "league 1's first record in slot 2";
    EXPECT_GE(SEASON_EntryHome(entry(1, 2)), LEAGUE_FIRSTLEAGUECLUBS);
    EXPECT_TRUE(SEASON_EntryEmpty(entry(1, 3)));
    EXPECT_EQ(SEASON_EntryHome(entry(2, 0)), 31);
    EXPECT_EQ(SEASON_EntryVisitor(entry(2, 0)), 30);
    EXPECT_TRUE(entry(2, 0) & SCHED_ALLSTAR);
    // A -1 first leaves the first slot to league 0 (empty); league 1's
    // games follow from the first -1 after it.
    setrecord(l1, 0, 0, 14, 15);
    ASSERT_EQ(SEASON_BuildScheduleFrom(l0.data(), static_cast<long>(l0.size()), l1.data(), static_cast<long>(l1.size())), 1);
    EXPECT_TRUE(SEASON_EntryEmpty(entry(0, 0)));
    EXPECT_GE(SEASON_EntryHome(entry(0, 1)), LEAGUE_FIRSTLEAGUECLUBS);

    // The 162-game layout: slot by slot as written, all-star teams only first.
    KIT_NewSeason(3);
    SEASON_SetDayByte(header(), SEASONDAY_COUNT, 1);
    KITBYTES both = emptytemplate(1);
    setrecord(both, 0, 0, 5, 6);
    setrecord(both, 0, 4, 31, 30);
    setrecord(both, 0, 5, 20, 21);
    ASSERT_EQ(SEASON_BuildScheduleFrom(both.data(), static_cast<long>(both.size()), both.data(), static_cast<long>(both.size())), 1);
    EXPECT_EQ(SEASON_EntryHome(entry(0, 0)), 5);
    EXPECT_TRUE(SEASON_EntryEmpty(entry(0, 4)));
    EXPECT_EQ(SEASON_EntryVisitor(entry(0, 5)), 21);
}

TEST_F(ScheduleTest, ExtraGamesGoToTheFirstFreeDay)
{
    newseason(0);
    int days = SEASON_DayCount();
    SEASON_SetDayByte(header(), SEASONDAY_FURTHEST, 2);
    // The game lands on the earliest day, counting from the furthest one,
    // that both clubs have free (a day is added when there is none).
    std::vector<uint8_t> before(header()->bytes, header()->bytes + SEASON_DAYS * SEASON_DAYBYTES);
    ASSERT_EQ(SEASON_ScheduleExtraGame(header(), 0, 1), 1);
    int placed = -1, changed = 0;
    for (int day = 0; day < SEASON_DAYS; day++)
        for (int k = 0; k < SEASON_DAYGAMES; k++)
            if (memcmp(before.data() + SEASON_DAYBYTES * day + 8 * k, SEASON_Entry(header(), day, k), 8) != 0) {
                placed = day;
                changed++;
            }
    ASSERT_EQ(changed, 1);
    ASSERT_GE(placed, 2);
    uint32_t w = entry(placed, 0);
    for (int k = 0; k < SEASON_DAYGAMES && !(SEASON_EntryHome(w) == 0 && SEASON_EntryVisitor(w) == 1); k++)
        w = entry(placed, k);
    EXPECT_EQ(SEASON_EntryHome(w), 0);
    EXPECT_EQ(SEASON_EntryVisitor(w), 1);
    EXPECT_EQ(w & (SCHED_PLAYED | SCHED_LEAGUE | SCHED_ALLSTAR), 0u);
    EXPECT_TRUE(w & SCHED_CPU);
    for (int day = 2; day < placed; day++)
        EXPECT_TRUE(SEASON_TeamPlaysOnDay(header(), day, 0) || SEASON_TeamPlaysOnDay(header(), day, 1)) << day;
    EXPECT_GE(SEASON_DayCount(), days);

    // A full schedule takes no more.
    SEASON_SetDayByte(header(), SEASONDAY_COUNT, SEASON_DAYS);
    SEASON_SetDayByte(header(), SEASONDAY_FURTHEST, SEASON_DAYS - 1);
    for (int k = 0; k < SEASON_DAYGAMES; k++)
        seasonio::put32(SEASON_Entry(header(), SEASON_DAYS - 1, k), 20 | 21 << 7);
    EXPECT_EQ(SEASON_ScheduleExtraGame(header(), 14, 15), 0);
}

TEST_F(ScheduleTest, DaysUnderTheBracketAreNotRead)
{
    newseason(3);
    int team = SEASON_EntryHome(entry(0, 0));
    ASSERT_TRUE(SEASON_TeamPlaysOnDay(header(), 0, team));
    // The schedule over (the option bit) is still the schedule until the
    // playoffs are seeded over it, which puts the game in their mode.
    SEASON_SetBits(header(), SEASONHDR_OPTIONWORD, 8, 1, 1);
    EXPECT_EQ(SEASON_FirstReadableDay(), 0);
    EXPECT_TRUE(SEASON_TeamPlaysOnDay(header(), 0, team));
    gamesettings.gamemode = GAMEMODE_PLAYOFFS;
    EXPECT_EQ(SEASON_FirstReadableDay(), 31);
    EXPECT_FALSE(SEASON_TeamPlaysOnDay(header(), 0, team));
    uint8_t day[SEASON_DAYBYTES];
    SEASON_CopyDayGames(0, day);
    for (int k = 0; k < SEASON_DAYGAMES; k++)
        EXPECT_TRUE(SEASON_EntryEmpty(seasonio::get32(day + 8 * k)));
    SEASON_CopyDayGames(31, day);
    EXPECT_EQ(memcmp(day, SEASON_Entry(header(), 31, 0), SEASON_DAYBYTES), 0);
    gamesettings.femode = GAMEMODE_SERIES;
    EXPECT_EQ(SEASON_FirstReadableDay(), (int{SERIES_BYTES} + SEASON_DAYBYTES - 1) / SEASON_DAYBYTES);
    // Nor is a day at or past the schedule's end: its cleared entries
    // would read as club 0 against club 0.
    SEASON_SetDayByte(header(), SEASONDAY_COUNT, 40);
    SEASON_CopyDayGames(40, day);
    for (int k = 0; k < SEASON_DAYGAMES; k++)
        EXPECT_TRUE(SEASON_EntryEmpty(seasonio::get32(day + 8 * k)));
}
