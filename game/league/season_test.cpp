// The season's standings and calendar: recording games, ties, saturating
// counters, the all-star game, clinching, the tie-break days at the end of
// the schedule, rest days, a club's detailed record, the day by mode, the
// set-up of a scheduled game, a short season played to its champion, and
// a season saved at its end.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "game/league/clubs.h"
#include "game/league/save.h"
#include "game/league/seasonio.h"
#include "game/league/seasontest.h"
#include "game/records/install.h"
#include "lib/cmn/msg.h"
#include "platform/probe.h"

using seasonio::get16;

namespace {

// Fixture for the recording tests. They write schedule words and records straight into the season
// header, then run the real recording or day advance on them. The helpers keep one order: the
// entry first, then the header's day and slot, then the finished game's state.
class StandingsTest : public SeasonTest {
protected:
    // Game `slot` of `day` as the game being played.
    static void playing(int day, int slot)
    {
        // The day lies in bits 23 to 30 of the date word and the slot in the low four bits of the
        // option word, the same two fields SEASON_SetupScheduledGame fills for a real game.
        SEASON_SetBits(header(), SEASONHDR_DATEWORD, 23, 8, static_cast<uint32_t>(day));
        SEASON_SetBits(header(), SEASONHDR_OPTIONWORD, 0, 4, static_cast<uint32_t>(slot));
    }

    // A game of the schedule between two clubs on day 0, slot 0.
    static void scheduled(int home, int visitor, uint32_t flags = 0)
    {
        // Home club in bits 0 to 6, visitor in bits 7 to 13: clubs 3 and 7 give 3 + 7 * 128 = 899.
        // The whole word is replaced, so a played mark or score left there is gone as well.
        seasonio::put32(SEASON_Entry(header(), 0, 0), static_cast<uint32_t>(home) | static_cast<uint32_t>(visitor) << 7 | flags);
        playing(0, 0);
    }

    // Scheduled games between two clubs, played or not.
    static int gamesbetween(int a, int b)
    {
        // Both pairings count, whichever club is at home, and played entries count too, so a
        // replay added for a tie shows up as one more.
        int n = 0;
        for (int day = 0; day < SEASON_DayCount(); day++)
            for (int k = 0; k < SEASON_DAYGAMES; k++) {
                uint32_t w = entry(day, k);
                if (!SEASON_EntryEmpty(w) &&
                    ((SEASON_EntryHome(w) == a && SEASON_EntryVisitor(w) == b) ||
                     (SEASON_EntryHome(w) == b && SEASON_EntryVisitor(w) == a)))
                    n++;
            }
        return n;
    }

    // Every game of the season simulated, day by day, until the schedule is
    // over; returns the games played.
    static int playtotheend()
    {
        int games = 0;
        // The advance returns 3 once the schedule is over. The guard ends the loop after 400 days
        // should that never come, so a failure shows in the callers' checks rather than as a hang.
        for (int result = 0, guard = 0; result != 3 && guard < 400; guard++) {
            // Read again on every pass because SEASON_AdvanceDay moves it.
            int day = SEASON_DayByte(header(), SEASONDAY_CURRENT);
            for (int k = 0; k < SEASON_DAYGAMES; k++) {
                // Read just before use: recording a game changes the schedule, marking its entry
                // played and, after a tie, adding the game again.
                uint32_t w = entry(day, k);
                if (SEASON_EntryEmpty(w) || (w & SCHED_PLAYED))
                    continue;
                // The 1 has both lineups rebuilt for the game; 0 would use the stored ones and put
                // them back afterwards. The call also sets the header's day and slot for the game
                // that is then recorded.
                SEASON_SetupScheduledGame(day, k, 1);
                SIMGAME_PlayUnattended();
                SEASON_RecordGameResult();
                games++;
            }
            // Only after all the day's slots have been gone through, since the advance may close
            // the schedule or add a tie-break day to it.
            result = SEASON_AdvanceDay();
        }
        return games;
    }
};

} // namespace

// Follows one plain 5-2 home win into the places it is kept: the schedule entry, the header's
// pitcher word and the records of both clubs.
TEST_F(StandingsTest, AGameGoesIntoItsEntryAndBothRecords)
{
    newseason(0);
    scheduled(3, 7);
    finish(3, 7, 5, 2);
    EXPECT_EQ(SEASON_RecordGameResult(), 0);
    uint32_t w = entry(0, 0);
    EXPECT_TRUE(w & SCHED_PLAYED);
    // The runs share the entry with the clubs: the home score is in bits 18 to 24 and the
    // visitors' in bits 25 to 31, seven bits each.
    EXPECT_EQ(w >> 18 & 0x7F, 5u);
    EXPECT_EQ(w >> 25 & 0x7F, 2u);
    // Two ten-bit player ids, the winning pitcher's in bits 0 to 9 and the losing pitcher's in
    // bits 10 to 19.
    uint32_t pitchers = SEASON_GetWord(header(), 4);
    EXPECT_EQ(static_cast<int>(pitchers & 0x3FF), LEAGUE_GetRosterPlayer(3, 0)) << "the winner from the home club";
    EXPECT_EQ(static_cast<int>(pitchers >> 10 & 0x3FF), LEAGUE_GetRosterPlayer(7, 1));
    const uint8_t *home = record(3), *visitor = record(7);
    // Record bytes: wins at 0, losses at 1, runs scored as 16 bits at 2, runs allowed at 4, games
    // at 6. Byte 7 goes up for the winner and stays 0 for the loser.
    EXPECT_EQ(home[0], 1);
    EXPECT_EQ(home[1], 0);
    EXPECT_EQ(get16(home + 2), 5);
    EXPECT_EQ(get16(home + 4), 2);
    EXPECT_EQ(home[6], 1);
    EXPECT_EQ(home[7], 1);
    EXPECT_EQ(visitor[1], 1);
    EXPECT_EQ(visitor[7], 0);
    uint32_t out[2];
    SEASON_GetTeamRecord(3, out);
    EXPECT_EQ(out[0] & 0xFF, 1u);
    EXPECT_EQ(out[1] >> 24, 1u);
}

// A game left through the pause menu and resumed once a later day's game
// has been set up (the header's day and slot are that game's now) goes
// into its own day's entry; and into nothing when its day was played
// without it, which the message output says, naming the game. Every game
// counts once.
TEST_F(StandingsTest, AResumedGameGoesIntoItsOwnDayWhateverWasSetUpSince)
{
    const struct {
        const char *what;
        bool samepair;  // the later game between the same two clubs
        bool ownplayed; // its own day played meanwhile, the game by the computer
    } cases[] = {{"a later game of its home club", false, false},
                 {"a later game of the same two clubs", true, false},
                 {"its own game played meanwhile", false, true}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        newseason(0);
        const int home = SEASON_EntryHome(entry(0, 0)), visitor = SEASON_EntryVisitor(entry(0, 0));
        // The lowest club id that is neither of the two, so that the later game can share just its
        // home club with the game left open.
        int other = 0;
        while (other == home || other == visitor)
            other++;
        const int laterday = 2;
        seasonio::put32(SEASON_Entry(header(), laterday, 0),
                        static_cast<uint32_t>(home) | static_cast<uint32_t>(c.samepair ? visitor : other) << 7);
        // The order matters: the finished game's state is made while the season still stands on
        // day 0, and the current day and the header's slot move to the later game afterwards.
        finish(home, visitor, 5, 2); // begun and left on day 0
        // Marks the entry played with a home score of 1. The resumed game has 5, so the score
        // found at the end tells whether the entry was overwritten. The club records are not
        // touched by this.
        if (c.ownplayed)
            seasonio::put32(SEASON_Entry(header(), 0, 0), entry(0, 0) | SCHED_PLAYED | 1u << 18);
        // Copied as numbers before recording, because record() gives access to the live bytes,
        // which the recording changes.
        const int homegames = record(home)[TEAMRECORD_GAMES], visitorgames = record(visitor)[TEAMRECORD_GAMES];
        SEASON_SetDayByte(header(), SEASONDAY_CURRENT, laterday);
        playing(laterday, 0);

        // The output mode is a global, so it is put back after the capture. The captured text must
        // match exactly, and the cases where the game finds its entry must print nothing.
        int savedoutput = outputmode;
        outputmode = 2;
        testing::internal::CaptureStdout();
        SEASON_RecordGameResult();
        std::string said = testing::internal::GetCapturedStdout();
        outputmode = savedoutput;
        std::string lost = std::string("SEASON_RecordGameResult - NO OPEN SCHEDULE ENTRY FOR THE GAME OF DAY 0, ") +
                           CLUBNAMETABLE[visitor] + " AT " + CLUBNAMETABLE[home] +
                           ": ITS DAY WAS PLAYED WITHOUT IT; ITS RESULT, STATISTICS, ROTATIONS AND SETTINGS ARE NOT "
                           "KEPT\n";
        EXPECT_EQ(said, c.ownplayed ? lost : "");
        EXPECT_FALSE(entry(laterday, 0) & SCHED_PLAYED) << "nobody played the later game";
        EXPECT_TRUE(entry(0, 0) & SCHED_PLAYED);
        // A score of 1 shows that the computer's result stood; 5 shows that the resumed game went
        // into day 0, although the header named day 2.
        EXPECT_EQ(entry(0, 0) >> 18 & 0x7F, c.ownplayed ? 1u : 5u);
        EXPECT_EQ(record(home)[TEAMRECORD_GAMES], homegames + (c.ownplayed ? 0 : 1));
        EXPECT_EQ(record(visitor)[TEAMRECORD_GAMES], visitorgames + (c.ownplayed ? 0 : 1));
    }
}

// Starts both clubs at the top of their counters, where one more win or loss would wrap a byte
// from 255 to 0.
TEST_F(StandingsTest, ScoresAndCountersStopAtTheirTop)
{
    newseason(0);
    uint8_t *home = SEASON_TeamRecord(header(), 4), *visitor = SEASON_TeamRecord(header(), 5);
    home[0] = home[6] = home[7] = 255;
    home[2] = home[3] = 0xFF;
    visitor[1] = 255;
    scheduled(4, 5);
    // 200 does not fit the entry's seven bits: cut to them it would read 200 - 128 = 72, so it has
    // to be limited to 127 before it is packed.
    finish(4, 5, 200, 3);
    SEASON_RecordGameResult();
    EXPECT_EQ(entry(0, 0) >> 18 & 0x7F, 127u) << "runs above 127 stay at 127";
    EXPECT_EQ(entry(0, 0) >> 25 & 0x7F, 3u);
    EXPECT_EQ(home[0], 255);
    EXPECT_EQ(home[6], 255);
    EXPECT_EQ(home[7], 255);
    EXPECT_EQ(get16(home + 2), 65535);
    EXPECT_EQ(visitor[1], 255);
    EXPECT_EQ(SEASON_TeamRecord(header(), 32), nullptr) << "team records end at 31";
}

TEST_F(StandingsTest, TiedGamesAreRescheduledInBothLeagues)
{
    // One pair from each league; the second needs the league flag in its entry, which the loop
    // adds by the first club's id.
    const int pairs[][2] = {{0, 1}, {14, 15}};
    for (const auto &p : pairs) {
        SCOPED_TRACE(p[0]);
        newseason(0);
        scheduled(p[0], p[1], p[0] >= LEAGUE_FIRSTLEAGUECLUBS ? SCHED_LEAGUE : 0);
        // Counted once the game to be tied is in the schedule. The tied entry stays where it is
        // and a new one is added, hence one more afterwards.
        int before = gamesbetween(p[0], p[1]);
        finish(p[0], p[1], 4, 4);
        SEASON_RecordGameResult();
        EXPECT_EQ(gamesbetween(p[0], p[1]), before + 1);
        EXPECT_EQ(record(p[0])[0] + record(p[0])[1], 0) << "a tie is neither a win nor a loss";
        EXPECT_EQ(record(p[0])[6], 1) << "but a game played";
    }
}

TEST_F(StandingsTest, TheAllStarGameCountsOnlyTheWinnersWin)
{
    newseason(3);
    // Row 31 at home and row 30 visiting, as SEASON_SetupScheduledGame arranges them. The visitors
    // win 6-3, so the credit cannot come from simply favouring the home side.
    scheduled(31, 30, SCHED_ALLSTAR);
    int before = gamesbetween(30, 31);
    finish(31, 30, 3, 6);
    SEASON_RecordGameResult();
    EXPECT_EQ(record(30)[0], 1);
    EXPECT_EQ(record(30)[7], 1);
    for (int team : {30, 31}) {
        // Neither the loss, the runs nor the game itself reaches the records; the winner's bytes 0
        // and 7 are all that change.
        EXPECT_EQ(record(team)[1], 0);
        EXPECT_EQ(get16(record(team) + 2), 0);
        EXPECT_EQ(record(team)[6], 0);
    }
    EXPECT_EQ(gamesbetween(30, 31), before) << "not played again";
}

TEST_F(StandingsTest, ClinchingReturnsThreePlusTheLeague)
{
    // The league, the club that clinches and its opponent in the deciding game.
    const int leagues[][3] = {{0, 2, 5}, {1, 20, 27}};
    for (const auto &l : leagues) {
        SCOPED_TRACE(l[0]);
        newseason(0);
        int first = l[0] == 0 ? 0 : LEAGUE_FIRSTLEAGUECLUBS, end = l[0] == 0 ? LEAGUE_FIRSTLEAGUECLUBS : LEAGUE_CLUBS;
        // The leader stands at 11-0 and the rest at 2-9. With 15 games to a club, 2 + 4 = 6 wins
        // is the most another can reach.
        for (int c = first; c < end; c++)
            setrecord(c, c == l[1] ? 11 : 2, c == l[1] ? 0 : 9);
        // Still undecided although nobody can catch the leader: the champion is read from what
        // recording a game stores, not worked out from the records on each call.
        EXPECT_EQ(SEASON_LeagueChampion(l[0]), -1);
        scheduled(l[1], l[2], l[0] ? SCHED_LEAGUE : 0);
        finish(l[1], l[2], 6, 1);
        // 3 for league 0 and 4 for league 1, apart from the 0 that an ordinary game returns.
        EXPECT_EQ(SEASON_RecordGameResult(), 3 + l[0]);
        EXPECT_EQ(SEASON_LeagueChampion(l[0]), l[1]);
        // Once decided, a pennant is not clinched again.
        scheduled(l[1], l[2], l[0] ? SCHED_LEAGUE : 0);
        // finish() is not needed again: the same finished game is recorded into the fresh entry
        // that scheduled() has just written.
        EXPECT_EQ(SEASON_RecordGameResult(), 0);
    }
    // Nobody has clinched while another club can still catch up.
    newseason(0);
    // At 8-2 with five games left, club 0 can still be passed: club 1 could go from 6 to 11 wins.
    setrecord(0, 8, 2);
    setrecord(1, 6, 4);
    EXPECT_EQ(SEASON_FindClinchedTeam(0), -1);
}

TEST_F(StandingsTest, BestRecordsBreakTiesByRunsThenId)
{
    newseason(0);
    // All three are five games over .500, and that is what ranks them, not the percentage, by
    // which 11-6 (.647) would trail 10-5 (.667). Club 16 drops out on runs, and 22 comes before 27
    // by its lower id.
    setrecord(16, 10, 5, 70, 60);
    setrecord(22, 11, 6, 80, 60);
    setrecord(27, 10, 5, 80, 60);
    EXPECT_EQ(SEASON_BestRecordTeam(header(), 1), 22);
    // Level with club 22 on games over .500 and on runs, so the lower id decides. Ranking by wins
    // alone would have kept 22 and its 11.
    setrecord(15, 10, 5, 80, 60);
    EXPECT_EQ(SEASON_BestRecordTeam(header(), 1), 15);
}

// The end of a season with two clubs tied for division 0.
TEST_F(StandingsTest, ADivisionTieAddsADayAndThenTheSeasonEnds)
{
    newseason(0);
    // Cuts the schedule to a single day, so the very next advance reaches its end.
    SEASON_SetDayByte(header(), SEASONDAY_COUNT, 1);
    SEASON_SetDayByte(header(), SEASONDAY_CURRENT, 0);
    // 127 in both club fields is the mark of an empty entry. Without games left on the day, the
    // advance has nothing but the records to judge.
    for (int k = 0; k < SEASON_DAYGAMES; k++)
        seasonio::put32(SEASON_Entry(header(), 0, k), 127 | 127 << 7);
    // Every other club stands alone; clubs 0 and 1 lead division 0 at 12-3.
    const int wins[LEAGUE_CLUBS] = {12, 12, 5, 4, 13, 9, 3, 2, 1, 11, 8, 3, 2, 1,
                                    14, 6, 4, 3, 2, 12, 9, 5, 1, 0, 7, 13, 10, 8, 6, 0};
    // Every club has 15 games behind it, so 12 wins stand for 12-3.
    for (int c = 0; c < LEAGUE_CLUBS; c++)
        setrecord(c, wins[c], 15 - wins[c]);

    // 1 says that the schedule was extended: the season goes on with the added day instead of
    // ending with 3.
    EXPECT_EQ(SEASON_AdvanceDay(), 1);
    EXPECT_EQ(SEASON_DayCount(), 2) << "one tie-break day";
    EXPECT_EQ(header()->bytes[SEASONHDR_TIESTATE], 1);
    EXPECT_EQ(header()->bytes[SEASONHDR_TIESTATE + 1], SEASONTIE_RESOLVED) << "league 1 had no tie";
    const uint8_t *tie = header()->bytes + SEASONHDR_TIERECORDS;
    // The sum is 1 for ids 0 and 1 in either order, so the check does not depend on how the tied
    // clubs are listed.
    EXPECT_EQ(tie[0] + tie[1], 1) << "clubs 0 and 1";
    EXPECT_EQ(tie[45], 2);
    uint32_t w = entry(1, 0);
    EXPECT_EQ(SEASON_EntryHome(w), 0) << "in division order";
    EXPECT_EQ(SEASON_EntryVisitor(w), 1);

    // The advance has already written the tie-break entry, so only the header is pointed at it;
    // scheduled() would overwrite day 0 instead.
    playing(1, 0);
    finish(0, 1, 3, 2);
    SEASON_RecordGameResult();
    EXPECT_EQ(SEASON_AdvanceDay(), 3) << "the wild card is not tied";
    EXPECT_TRUE(SEASON_InPlayoffs());
    EXPECT_EQ(header()->bytes[SEASONHDR_TIESTATE], SEASONTIE_RESOLVED) << "no wild-card game";
    // Even with the tie-break win club 0 stands at 13-3, half a game behind club 4 at 13-2.
    EXPECT_EQ(SEASON_LeagueChampion(0), 4) << "the best record";
    EXPECT_EQ(SEASON_LeagueChampion(1), 14);
}

TEST_F(StandingsTest, EarlyPennantsEndTheSeasonWithoutTieBreaks)
{
    newseason(0);
    // At 7-8 throughout, every division is tied, so the end of the schedule would call for
    // tie-break days if the pennants were still open.
    for (int c = 0; c < LEAGUE_CLUBS; c++)
        setrecord(c, 7, 8);
    header()->bytes[SEASONHDR_PENNANTS] = 3;
    header()->bytes[SEASONHDR_PENNANTS + 1] = 20;
    int days = SEASON_DayCount();
    // Two days short of the count: the first advance moves to the last day, days - 1, and returns
    // 0; the second runs past it and returns 3 with no day added.
    SEASON_SetDayByte(header(), SEASONDAY_CURRENT, days - 2);
    EXPECT_EQ(SEASON_AdvanceDay(), 0);
    EXPECT_EQ(SEASON_AdvanceDay(), 3);
    EXPECT_EQ(SEASON_DayCount(), days);
    EXPECT_EQ(header()->bytes[SEASONHDR_TIESTATE], 0);
    EXPECT_EQ(SEASON_DayByte(header(), SEASONDAY_FURTHEST), days);
}

TEST_F(StandingsTest, RestDaysByMode)
{
    newseason(0);
    SEASON_SetDayByte(header(), SEASONDAY_CURRENT, 6);
    // Looks back from day 5 for a day with a game in its first slot. The search has no lower limit
    // and relies on the schedule having one by then.
    int day = 5;
    while (SEASON_EntryEmpty(entry(day, 0)))
        day--;
    int team = SEASON_EntryHome(entry(day, 0));
    // The team's latest game day before day 6. Rest is the distance to it, so a game on day 5
    // gives 1.
    int last = 5;
    while (!SEASON_TeamPlaysOnDay(header(), last, team))
        last--;
    EXPECT_EQ(SEASON_RestDays(team), 6 - last);
    SEASON_SetDayByte(header(), SEASONDAY_CURRENT, 0);
    EXPECT_EQ(SEASON_RestDays(team), 1) << "no game so far: current day + 1";
    // Bit 7 of the option word turns on season series play. The rest then comes from the position
    // word in the series-play area, no longer from the schedule.
    SEASON_SetBits(header(), SEASONHDR_OPTIONWORD, 7, 1, 1);
    EXPECT_EQ(SEASON_RestDays(team), 14) << "the first game of season series play";
    SEASON_SetBits(header(), int{SEASONHDR_SERIESPLAY} + SERIES_POSITION, 5, 5, 2);
    EXPECT_EQ(SEASON_RestDays(team), 2);
    // A series outside a season keeps its position word at the header's own start, which is why
    // the next write leaves out the series-play offset.
    gamesettings.femode = GAMEMODE_SERIES;
    EXPECT_EQ(SEASON_RestDays(team), 10);
    SEASON_SetBits(header(), SERIES_POSITION, 5, 5, 1);
    EXPECT_EQ(SEASON_RestDays(team), 1);
    gamesettings.femode = GAMEMODE_EXHIBITION;
    EXPECT_EQ(SEASON_RestDays(team), 1);
}

TEST_F(StandingsTest, TeamDetailCountsTiesAsNeitherAndReadsEverySlot)
{
    newseason(0);
    // Clears the days under test so that only the four games below can be counted.
    for (int day = 0; day < 3; day++)
        for (int k = 0; k < SEASON_DAYGAMES; k++)
            seasonio::put32(SEASON_Entry(header(), day, k), 127 | 127 << 7);
    auto game = [](int day, int slot, int home, int visitor, int hr, int vr) {
        seasonio::put32(SEASON_Entry(header(), day, slot), static_cast<uint32_t>(home | visitor << 7 | SCHED_PLAYED) |
                                                               static_cast<uint32_t>(hr) << 18 |
                                                               static_cast<uint32_t>(vr) << 25);
    };
    // Slots 0 to 3 of the day are empty, so a scan that stopped at the first empty entry would
    // miss this game.
    game(0, 4, 6, 2, 5, 1);   // a home win against division 0, after empty slots
    game(1, 0, 10, 6, 2, 2);  // a tie: neither
    game(1, 9, 25, 6, 0, 3);  // an away win against division 5
    game(2, 2, 6, 17, 1, 4);  // a home loss against division 3
    // The game on day 2 must count although it is the current day: a played entry is enough.
    SEASON_SetDayByte(header(), SEASONDAY_CURRENT, 2);
    TEAMDETAILSTRUCT d;
    SEASON_TeamRecordDetail(6, &d);
    // Counts 0 and 1 are the wins and 2 and 3 the losses, split by home and road; the home loss is
    // count 3. Counts 4 to 6 and 10 to 12 are wins by the opponent's division, 7 to 9 and 13 to 15
    // losses. The tie appears nowhere.
    const uint32_t expect[17] = {1, 1, 0, 1, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0};
    for (int i = 0; i < 17; i++)
        EXPECT_EQ(d.counts[i], expect[i]) << i;
    // Count 16 is no tally but tells whether the club is among the user's teams.
    header()->bytes[SEASONHDR_USERTEAMS] = 6;
    SEASON_TeamRecordDetail(6, &d);
    EXPECT_EQ(d.counts[16], 1u);
}

TEST_F(StandingsTest, TheCurrentDayByMode)
{
    newseason(0);
    SEASON_SetDayByte(header(), SEASONDAY_CURRENT, 9);
    // The two position words get different values, 3 in the series-play area and 2 at the header's
    // start, so the day shows which was read: 200 + 2 * 3 = 206 or 200 + 2 * 2 = 204.
    SEASON_SetBits(header(), int{SEASONHDR_SERIESPLAY} + SERIES_POSITION, 5, 5, 3);
    SEASON_SetBits(header(), SERIES_POSITION, 5, 5, 2);
    struct CASE {
        int femode, gamemode, seriesplay, playoffs, day;
    } cases[] = {
        {GAMEMODE_SEASON, GAMEMODE_SEASON, 0, 0, 9},
        {GAMEMODE_SEASON, GAMEMODE_SEASON, 1, 0, 206},
        {GAMEMODE_SERIES, GAMEMODE_SERIES, 0, 0, 204},
        {GAMEMODE_EXHIBITION, GAMEMODE_SEASON, 0, 0, 1},
        {GAMEMODE_DERBY, GAMEMODE_DERBY, 0, 0, 1},
    };
    // The exhibition case keeps the game mode at season and still expects day 1, so a leftover
    // game mode must not bring the season's day back.
    for (const CASE &c : cases) {
        gamesettings.femode = static_cast<uint8_t>(c.femode);
        gamesettings.gamemode = static_cast<uint8_t>(c.gamemode);
        SEASON_SetBits(header(), SEASONHDR_OPTIONWORD, 7, 1, static_cast<uint32_t>(c.seriesplay));
        EXPECT_EQ(SEASON_CurrentDay(), c.day) << c.femode << "/" << c.gamemode << "/" << c.seriesplay;
    }
    // The playoffs, by the bracket's day counter (here 73 + the game).
    SEASON_SetBits(header(), SEASONHDR_OPTIONWORD, 7, 1, 0);
    // Bit 8 of the option word marks the playoffs as begun. Playoff mode then gives 200 plus the
    // bracket's counter, 275, while season mode adds the counter to the season's own day: 90 + 9 +
    // 7 + 75 = 181.
    SEASON_SetBits(header(), SEASONHDR_OPTIONWORD, 8, 1, 1);
    SEASON_SetBits(header(), PLAYOFF_FLAGS, 3, 8, 75);
    gamesettings.femode = GAMEMODE_PLAYOFFS;
    EXPECT_EQ(SEASON_CurrentDay(), 275);
    gamesettings.femode = GAMEMODE_SEASON;
    gamesettings.gamemode = GAMEMODE_SEASON;
    EXPECT_EQ(SEASON_CurrentDay(), 90 + 9 + 7 + 75) << "a season whose playoffs have begun";
}

TEST_F(StandingsTest, ScheduledGamesAreSetUpAndKeepTheirLineups)
{
    newseason(0);
    uint32_t w = entry(2, 5);
    int home = SEASON_EntryHome(w), visitor = SEASON_EntryVisitor(w);
    LINEUPSTRUCT before[2] = {league->lineups[home], league->lineups[visitor]};
    // Run here first to learn what the set-up should leave behind. The originals go back
    // afterwards, so the set-up has to make the same change itself.
    GAMESETUP_PitcherTakesDHSlot(home, visitor);
    LINEUPSTRUCT dhcleared[2] = {league->lineups[home], league->lineups[visitor]};
    league->lineups[home] = before[0];
    league->lineups[visitor] = before[1];

    // With 0 the lineups are set aside after the pitcher has taken the DH's slot and restored once
    // the game is set up. They must therefore equal the changed copies, not the originals.
    SEASON_SetupScheduledGame(2, 5, 0);
    EXPECT_EQ(gamestate.play.b[PLAY_CLUB + 0], home);
    EXPECT_EQ(gamestate.play.b[PLAY_CLUB + 1], visitor);
    EXPECT_EQ(SEASON_GetBits(header(), SEASONHDR_DATEWORD, 23, 8), 2u);
    EXPECT_EQ(SEASON_GetBits(header(), SEASONHDR_OPTIONWORD, 0, 4), 5u);
    EXPECT_EQ(gamesettings.gamemode, GAMEMODE_SEASON);
    EXPECT_EQ(memcmp(&league->lineups[home], &dhcleared[0], sizeof(LINEUPSTRUCT)), 0);
    EXPECT_EQ(memcmp(&league->lineups[visitor], &dhcleared[1], sizeof(LINEUPSTRUCT)), 0);

    // The all-star game is played between rows 31 and 30.
    seasonio::put32(SEASON_Entry(header(), 3, 0), 30 | 31 << 7 | SCHED_ALLSTAR);
    // The entry names 30 as the home club, yet 31 comes out at home: for an all-star game the
    // set-up puts in its own two rows and rewrites the entry with them.
    SEASON_SetupScheduledGame(3, 0, 0);
    EXPECT_EQ(gamestate.play.b[PLAY_CLUB + 0], ROW_ALLSTAR2);
    EXPECT_EQ(gamestate.play.b[PLAY_CLUB + 1], ROW_ALLSTAR1);
    EXPECT_EQ(gamesettings.gamemode, GAMEMODE_ALLSTAR);
    EXPECT_EQ(gamesettings.allstar, 1);
    // Team ids out of range are set up as row 34.
    seasonio::put32(SEASON_Entry(header(), 3, 1), 40 | 2 << 7);
    SEASON_SetupScheduledGame(3, 1, 0);
    EXPECT_EQ(gamestate.play.b[PLAY_CLUB + 0], 34);
    EXPECT_EQ(gamestate.play.b[PLAY_CLUB + 1], 2);
}

// Every game of a 15-game season simulated, to the champion.
TEST_F(StandingsTest, AShortSeasonIsPlayedToItsChampion)
{
    newseason(0);
    int games = playtotheend();
    ASSERT_TRUE(SEASON_InPlayoffs());
    int played = 0;
    for (int c = 0; c < LEAGUE_CLUBS; c++) {
        // At least 15, not exactly: a tie-break day gives its clubs a further game.
        EXPECT_GE(record(c)[6], 15) << c;
        // A tie raises the games but neither wins nor losses, so a single recorded tie would break
        // this equality.
        EXPECT_EQ(record(c)[0] + record(c)[1], record(c)[6]) << "no ties stand";
        played += record(c)[6];
    }
    // Each game is counted once by both of its clubs, hence twice the number played.
    EXPECT_EQ(played, 2 * games);
    // The finished season's standings split every club's record at home
    // and on the road, and by the opponents' divisions.
    for (int c = 0; c < LEAGUE_CLUBS; c++) {
        TEAMDETAILSTRUCT d;
        SEASON_TeamRecordDetail(c, &d);
        uint32_t wins = 0, losses = 0;
        // Adding 6 reaches the second group of three divisions: wins are counts 4 to 6 and 10 to
        // 12, losses 7 to 9 and 13 to 15.
        for (int k = 4; k < 7; k++)
            wins += d.counts[k] + d.counts[k + 6];
        for (int k = 7; k < 10; k++)
            losses += d.counts[k] + d.counts[k + 6];
        EXPECT_EQ(d.counts[0] + d.counts[1], record(c)[0]) << c;
        EXPECT_EQ(d.counts[2] + d.counts[3], record(c)[1]) << c;
        EXPECT_EQ(wins, record(c)[0]) << c;
        EXPECT_EQ(losses, record(c)[1]) << c;
    }
    EXPECT_GE(SEASON_LeagueChampion(0), 0);
    EXPECT_GE(SEASON_LeagueChampion(1), LEAGUE_FIRSTLEAGUECLUBS);

    // Must come after the detail checks above: the bracket is written over the header's start,
    // where the schedule they read was lying.
    PLAYOFF_SeedFromStandings();
    gamesettings.femode = GAMEMODE_PLAYOFFS;
    uint8_t *bracket = PLAYOFF_GetBracket();
    EXPECT_EQ(PLAYOFF_Format(bracket), 0);
    // Round 3 means the playoffs are decided. The eight passes are a limit, so a bracket that
    // stops moving fails the next check instead of looping on.
    for (int pass = 0; pass < 8 && PLAYOFF_Round(bracket) < 3; pass++)
        PLAYOFF_SimulateCpuGames(bracket);
    EXPECT_EQ(PLAYOFF_Round(bracket), 3);
    int champion = PLAYOFF_GetChampion();
    EXPECT_TRUE(champion == PLAYOFF_EntryFirst(bracket, 6) || champion == PLAYOFF_EntrySecond(bracket, 6)) << champion;
}

// A season saved at its end loads again, whatever lies over the header's
// start at that moment: the finished schedule from the last game until the
// awards seed the playoffs over it (and put the game in their mode), the
// bracket after. Either one damaged is still refused. The cases follow the
// season in order.
TEST_F(StandingsTest, ASeasonSavedAtItsEndLoadsAgain)
{
    strcpy(installpaths.paths[INSTALLKEY_SAVE], "saves");
    strcpy(installpaths.paths[INSTALLKEY_REPLAY], "replays");
    // Reports 2 to the 40th bytes free, so that saving does not depend on the disk of the machine
    // running the test.
    platprobe.freedisk = [](const char *) -> uint64_t { return 1ull << 40; };
    SAVE_InitDirectories();
    newseason(0);
    playtotheend();
    ASSERT_TRUE(SEASON_InPlayoffs());
    ASSERT_EQ(gamesettings.gamemode, GAMEMODE_SEASON) << "the last game a season game";

    struct CASE {
        const char *when;
        bool seeded;
        int at;         // a byte of the header's start
        uint8_t damage; // a team no schedule or bracket holds
    } cases[] = {
        {"the schedule over, before the awards", false, 8 * 3, 35},
        {"the playoffs seeded", true, 8 * 2, 40},
    };
    for (const CASE &c : cases) {
        SCOPED_TRACE(c.when);
        // Seeding replaces the schedule for good, so this case has to be the last one.
        if (c.seeded) {
            PLAYOFF_SeedFromStandings();
            gamesettings.femode = gamesettings.gamemode = GAMEMODE_PLAYOFFS;
        }
        ASSERT_EQ(SAVE_WriteGameSlot(SAVEKIND_SEASON, 0, "end"), SAVE_DONE);
        // The damage is in memory just long enough to be written to slot 1. Writing accepts it;
        // the refusal is expected when the slot is read.
        uint8_t kept = header()->bytes[c.at];
        header()->bytes[c.at] = c.damage;
        ASSERT_EQ(SAVE_WriteGameSlot(SAVEKIND_SEASON, 1, "damaged"), SAVE_DONE);
        header()->bytes[c.at] = kept;

        EXPECT_EQ(SAVE_ReadGameSlot(SAVEKIND_SEASON, 0), SAVE_DONE);
        EXPECT_TRUE(SEASON_InPlayoffs());
        EXPECT_EQ(gamesettings.femode, c.seeded ? GAMEMODE_PLAYOFFS : GAMEMODE_SEASON);
        EXPECT_EQ(SAVE_ReadGameSlot(SAVEKIND_SEASON, 1), SAVE_EBAD);
    }
    // The free-disk probe is shared by the whole program and would otherwise stay in force for
    // later tests.
    platprobereset();
}

// A season played as series: games come from and go to the series-play area.
TEST_F(StandingsTest, SeriesPlayUsesTheSeriesPlayArea)
{
    newseason(0);
    // From here SEASON_SetupScheduledGame hands over to the series code, and the schedule's
    // entries are left alone.
    SEASON_SetBits(header(), SEASONHDR_OPTIONWORD, 7, 1, 1);
    uint8_t *area = header()->bytes + SEASONHDR_SERIESPLAY;
    uint8_t *rec = area + SERIES_RECORDBYTES;
    // The first game's record: the home club's id in the first word, the visitors' in the second.
    seasonio::put32(rec, 2);
    seasonio::put32(rec + 4, 5);
    seasonio::put32(area + SERIES_OPTIONS, 9u << 21);
    seasonio::put32(area + SERIES_POSITION, 0 | 1 << 5 | 4 << 10);
    // The visitors' first pitcher left the last game with 33 energy.
    int pitcher = -1;
    for (int slot = 0; slot < 25 && pitcher < 0; slot++) {
        PLAYERCARDSTRUCT card = {};
        LEAGUE_GetPlayerCard(5, slot, &card);
        if (PLAYERDB_CardField(&card, CARD_POSITION) == POS_P)
            pitcher = slot;
    }
    // One four-byte word for each of the visitors' roster slots, with the energy from bit 16 up.
    seasonio::put32(area + SERIES_CONDITIONOTHER + 4 * pitcher, 33u << 16);
    EXPECT_EQ(SEASON_RestDays(5), 2);

    // Day and slot are ignored in series play; the clubs come from the record filled above.
    SEASON_SetupScheduledGame(0, 0, 0);
    EXPECT_EQ(gamestate.play.b[PLAY_CLUB + 0], 2);
    EXPECT_EQ(gamestate.play.b[PLAY_CLUB + 1], 5);
    // The index table holds 25 home slots and then the visitors'. It leads from a roster slot to a
    // row of the side's pitcher ratings, so the value is checked before it is used as an index.
    int index = gamestate.play.b[PLAY_PITCHERINDEX + 25 + pitcher];
    ASSERT_LT(index, STATS_SIDEPITCHERS);
    const PITCHRATINGSTRUCT &r = gamestate.ratings[1][index];
    int full = PLAYERDB_FullEnergy(PLAYERDB_PitcherField(&r, PITCH_STAMINA)), e = 33;
    // A day gives back 64, but a pitcher who would reach full stops one short and needs another
    // day for the last point. From 33, a full of 200 gives 97, then 161; a full of 100 gives 97,
    // then 99.
    for (int day = 0; day < 2; day++)
        e = e + 64 < full ? e + 64 : e >= full - 1 ? full : full - 1;
    EXPECT_EQ(PLAYERDB_PitcherField(&r, PITCH_ENERGY), e) << "two days of rest from the stored energy";

    finish(2, 5, 1, 6);
    EXPECT_EQ(SEASON_RecordGameResult(), 0);
    EXPECT_TRUE(seasonio::get32(rec + SERIESREC_FLAGS) & SERIESREC_PLAYED);
    // Wins in series play are bytes indexed by club id, kept apart from the season's team records.
    EXPECT_EQ(area[SERIES_WINS + 5], 1);
    EXPECT_EQ(record(5)[0], 0) << "the season's records are not touched";
    // Recording moved the games counter from 1 to 2, and each game stands for two days after 200.
    EXPECT_EQ(SEASON_CurrentDay(), 200 + 2 * 2);
}
