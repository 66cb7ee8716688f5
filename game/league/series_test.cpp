// Series games: the clubs' condition carried between games, recording a
// game and moving the position on, ties played again, condition words
// following roster moves, and the round-robin templates.
#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <utility>

#include "game/league/seasonio.h"
#include "game/league/seasontest.h"
#include "game/league/statfmt.h"

using seasonio::get32;
using seasonio::put32;

namespace {

// Exercises the series area in place, inside the season header that the kit's league provides. The
// fixture lays out a small series by hand, and its helpers read and write the raw position and
// condition words, so the expected values do not pass through the functions under test. Games are
// set up through the season module, then either simulated or given a score by hand before they are
// recorded. The template tests need no league and use no fixture; they walk the table entries and
// count pairings, byes and sides.
constexpr int HOME = 2, VISITOR = 5;

class SeriesTest : public SeasonTest {
protected:
    // Points into the header's own bytes, not at a copy, so whatever the series functions write
    // shows up here at once.
    uint8_t *area = nullptr;

    // Series mode with one round of home 2 against visitor 5 (and 7
    // against 9), four records a block, nine innings, no designated hitter.
    void SetUp() override
    {
        SeasonTest::SetUp();
        gamesettings.femode = GAMEMODE_SERIES;
        gamesettings.gamemode = GAMEMODE_SERIES;
        area = header()->bytes;
        memset(area, 0, SERIES_BYTES);
        for (int b = 0; b < SERIES_BLOCKS; b++)
            for (int m = 0; m < SERIES_RECORDS; m++) {
                // All ones reads back as club -1, which marks a record without clubs; zeroed bytes
                // would name club 0.
                put32(record(b, m), 0xFFFFFFFFu);
                put32(record(b, m) + 4, 0xFFFFFFFFu);
            }
        put32(record(0, 0), HOME);
        put32(record(0, 0) + 4, VISITOR);
        put32(record(0, 1), 7);
        put32(record(0, 1) + 4, 9);
        // Last block number 3 and nine innings. Bits 27-28 stay 0, which dhrule turns into 0,
        // never.
        put32(area + SERIES_OPTIONS, 3u << 10 | 9u << 21);
        position(0, 0);
    }

    uint8_t *record(int b, int m) { return area + SERIES_BLOCKBYTES * b + SERIES_RECORDBYTES * m; }
    void position(int block, int index, int perblock = SERIES_RECORDS)
    {
        // position(0, 0) stores 4 << 10 = 4096: block 0, record 0, four records per block.
        put32(area + SERIES_POSITION, static_cast<uint32_t>(block | index << 5 | perblock << 10));
    }
    uint32_t word(int set, int slot) { return get32(area + (set ? SERIES_CONDITIONOTHER : SERIES_CONDITIONHOME) + 4 * slot); }
    void setword(int set, int slot, uint32_t v) { put32(area + (set ? SERIES_CONDITIONOTHER : SERIES_CONDITIONHOME) + 4 * slot, v); }
    // Finds the roster slot whose pitcher index is 0, the slot that goes with ratings[side][0]; -1
    // if the side has none.
    int firstpitcher(int side)
    {
        for (int slot = 0; slot < STATS_SIDESLOTS; slot++)
            if (gamestate.play.b[PLAY_PITCHERINDEX + STATS_SIDESLOTS * side + slot] == 0)
                return slot;
        return -1;
    }
};

} // namespace

TEST_F(SeriesTest, ConditionIsCapturedAndComesBackAtTheNextSetUp)
{
    SEASON_StartSeriesGame();
    ASSERT_EQ(gamestate.play.b[PLAY_CLUB + 0], HOME);
    ASSERT_EQ(gamestate.play.b[PLAY_CLUB + 1], VISITOR);
    EXPECT_EQ(gamesettings.seasonfollower, 1);
    // A hurt fielder at home and a tired pitcher among the visitors.
    // (It ends on day 250, after the next game's day: set-up does not heal it.)
    PLAYERDB_SetCardField(&gamestate.cards[0][4], CARD_INJURYDAYS, 250);
    PLAYERDB_SetCardField(&gamestate.cards[0][4], CARD_INJURYTYPE, 12);
    int pitcher = firstpitcher(1);
    ASSERT_GE(pitcher, 0);
    // Entry 0 of the visitors' ratings belongs to the slot just found, so 77 must turn up in that
    // slot's condition word.
    PLAYERDB_SetPitcherField(&gamestate.ratings[1][0], PITCH_ENERGY, 77);
    SERIES_CaptureCondition(area);
    EXPECT_EQ(word(0, 4), 12u << 24 | 250u);
    EXPECT_EQ(word(1, pitcher) >> 16 & 0xFF, 77u);
    EXPECT_EQ(word(1, pitcher) & 0x1FF, 0u);
    PITCHRATINGSTRUCT r = {};
    // Reads the word back through the loader, which has to choose the same set for the visitor as
    // the capture did.
    SERIES_LoadPitcherEnergy(area, &r, VISITOR, pitcher);
    EXPECT_EQ(PLAYERDB_PitcherField(&r, PITCH_ENERGY), 77);
    PLAYERCARDSTRUCT card = {};
    SERIES_LoadCardInjury(area, &card, HOME, 4);
    EXPECT_EQ(PLAYERDB_CardField(&card, CARD_INJURYDAYS), 250);

    // The next set-up of the same clubs brings the injury back (series
    // mode rests its pitchers fully between games).
    SEASON_StartSeriesGame();
    EXPECT_EQ(PLAYERDB_CardField(&gamestate.cards[0][4], CARD_INJURYDAYS), 250);
    EXPECT_EQ(PLAYERDB_CardField(&gamestate.cards[0][4], CARD_INJURYTYPE), 12);

    // A club without pitchers stores no energy.
    for (int slot = 0; slot < STATS_SIDESLOTS; slot++)
        PLAYERDB_SetCardField(&gamestate.cards[1][slot], CARD_POSITION, POS_LF);
    // With every visitor card turned into a left fielder, the capture has to clear the energy
    // stored earlier, not merely leave it unwritten.
    SERIES_CaptureCondition(area);
    for (int slot = 0; slot < STATS_SIDESLOTS; slot++)
        EXPECT_EQ(word(1, slot) & 0x00FF0000u, 0u) << slot;
}

TEST_F(SeriesTest, RecordingFillsTheRecordAndMovesTheGameOn)
{
    SEASON_StartSeriesGame();
    SIMGAME_PlayGame();
    EXPECT_EQ(SEASON_RecordSeriesGame(), 0);
    const uint8_t *rec = record(0, 0);
    uint32_t flags = get32(rec + SERIESREC_FLAGS);
    EXPECT_TRUE(flags & SERIESREC_PLAYED);
    EXPECT_EQ(static_cast<int>(flags >> 18 & 0xFF), gamestate.runs[0]);
    // The line score, runs, hits and last inning are compared with the game-state block, which
    // still holds the finished game after recording.
    EXPECT_EQ(rec[SERIESREC_VISITORRUNS], gamestate.runs[1]);
    EXPECT_EQ(rec[SERIESREC_HOMEHITS], gamestate.hits[0]);
    EXPECT_EQ(static_cast<int>(get32(rec + SERIESREC_LAST) & 0xFF), gamestate.hits[1]);
    EXPECT_EQ(static_cast<int>(flags & 0x7F), gamestate.play.b[PLAY_INNING]);
    EXPECT_EQ(memcmp(rec + SERIESREC_HOMEINNINGS, gamestate.play.b + PLAY_LINESCORE, 25), 0);
    int won = gamestate.runs[0] > gamestate.runs[1] ? HOME : VISITOR, lost = won == HOME ? VISITOR : HOME;
    EXPECT_EQ(area[SERIES_WINS + won], 1);
    EXPECT_EQ(area[SERIES_LOSSES + lost], 1);
    EXPECT_EQ(area[SERIES_WINS + lost], 0);
    int winner = static_cast<int>(get32(rec + SERIESREC_LAST) >> 8 & 0x3FF);
    EXPECT_EQ(winner, LEAGUE_GetRosterPlayer(won, gamestate.play.b[PLAY_WINNER]));
    // The position now names the second record of block 0, whose home club the fixture set to 7.
    EXPECT_EQ(SEASON_SeriesGameIndex(), 1);
    EXPECT_EQ(SEASON_SeriesHomeTeam(), 7);

    // After a block's last record the block moves on; never past the last
    // block of the options, nor past the area's.
    struct CASE {
        // Block 28 with a last block of 200 checks the area's own limit, and block 5 runs with one
        // record per block. The index is expected to count on even when the block changes: 3
        // becomes 4, not 0.
        int block, index, lastblock, block_after, index_after;
    } cases[] = {{0, 3, 3, 1, 4}, {2, 1, 3, 2, 2}, {3, 3, 3, 3, 4}, {28, 3, 200, 28, 4}, {5, 0, 9, 6, 1}};
    for (const CASE &c : cases) {
        SCOPED_TRACE(c.block);
        put32(area + SERIES_OPTIONS, static_cast<uint32_t>(c.lastblock) << 10 | 9u << 21);
        position(c.block, c.index, c.block == 5 ? 1 : SERIES_RECORDS);
        // Records the same decided game again at each position. These records hold club -1, so the
        // wins and losses are left alone.
        SERIES_RecordGame(area);
        uint32_t p = get32(area + SERIES_POSITION);
        EXPECT_EQ(static_cast<int>(p & 0x1F), c.block_after);
        EXPECT_EQ(static_cast<int>(p >> 5 & 0x1F), c.index_after);
    }
    // A position past the records names no game.
    position(29, 0);
    EXPECT_EQ(SERIES_CurrentRecord(area), nullptr);
    // Index 4 is one past a block's last record, where the position rests after a full block.
    position(3, 4);
    EXPECT_EQ(SERIES_CurrentRecord(area), nullptr);
    EXPECT_EQ(SEASON_SeriesHomeTeam(), -1);
}

TEST_F(SeriesTest, ATiedGameIsPlayedAgain)
{
    SEASON_StartSeriesGame();
    // Overwrites the score of a game that was only set up, so the tie does not depend on the
    // simulation.
    gamestate.runs[0] = gamestate.runs[1] = 3;
    SEASON_RecordSeriesGame();
    // No played flag, no win for either club and an unmoved index: the tie returned before any of
    // them was written.
    EXPECT_FALSE(get32(record(0, 0) + SERIESREC_FLAGS) & SERIESREC_PLAYED);
    EXPECT_EQ(area[SERIES_WINS + VISITOR] + area[SERIES_WINS + HOME], 0);
    EXPECT_EQ(SEASON_SeriesGameIndex(), 0);
}

TEST_F(SeriesTest, ShiftingWords)
{
    // from, to -> the words 0..6 after
    struct CASE {
        int from, to;
        uint32_t after[7];
    } cases[] = {
        {5, 2, {0, 1, 2, 2, 3, 4, 6}},
        {1, 5, {0, 2, 3, 4, 4, 5, 6}},
        {3, 4, {0, 1, 2, 3, 4, 5, 6}},
        {3, 3, {0, 1, 2, 3, 4, 5, 6}},
        {30, 2, {0, 1, 2, 3, 4, 5, 6}},
    };
    for (const CASE &c : cases) {
        uint32_t w[25];
        for (uint32_t i = 0; i < 25; i++)
            w[i] = i;
        // Each word starts out equal to its index, so the result shows where every word came from.
        // Slot 30 lies outside the 25 words and has to leave them untouched.
        SERIES_ShiftWords(w, c.from, c.to);
        for (int i = 0; i < 7; i++)
            EXPECT_EQ(w[i], c.after[i]) << c.from << "->" << c.to << " word " << i;
    }
}

TEST_F(SeriesTest, ConditionWordsFollowRosterMoves)
{
    // The high digit names the set and the rest the slot, so a misplaced word tells where it came
    // from: 0x206 is slot 6 of the second set.
    auto fill = [this]() {
        for (int slot = 0; slot < 25; slot++) {
            setword(0, slot, 0x100u + slot);
            setword(1, slot, 0x200u + slot);
        }
    };
    // A trade between the two clubs of the record.
    fill();
    // The two outgoing words change places: the home club's 0x103 lands in the visitor's slot 1,
    // and the visitor's 0x206 in the home club's slot 8.
    SERIES_MoveConditionWords(area, HOME, 3, 8, VISITOR, 6, 1);
    const uint32_t home[9] = {0x100, 0x101, 0x102, 0x104, 0x105, 0x106, 0x107, 0x107, 0x206};
    for (int i = 0; i < 9; i++)
        EXPECT_EQ(word(0, i), home[i]) << i;
    const uint32_t visitor[7] = {0x200, 0x103, 0x201, 0x202, 0x203, 0x204, 0x205};
    for (int i = 0; i < 7; i++)
        EXPECT_EQ(word(1, i), visitor[i]) << i;

    // Only one club in the record: the newcomer's word keeps only energy,
    // and a pitcher arriving brings his rested energy.
    fill();
    // Energy 0xAB with 0x105 injury days: the move has to drop the injury bits.
    setword(1, 4, 0x00AB0105u);
    SERIES_MoveConditionWords(area, 12, 0, 3, VISITOR, 2, 4);
    EXPECT_EQ(word(1, 2), 0x203u);
    EXPECT_EQ(word(1, 3), 0x203u);
    PLAYERCARDSTRUCT card = {};
    // What is expected depends on who stands in the visitor's slot 4: a pitcher's rated energy
    // replaces 0xAB, while for anyone else it stays.
    LEAGUE_GetPlayerCard(VISITOR, 4, &card);
    uint32_t expect = 0x00AB0000u;
    if (PLAYERDB_CardField(&card, CARD_POSITION) == POS_P) {
        PITCHRATINGSTRUCT r = {};
        LEAGUE_GetPitcherRatings(VISITOR, 4, &r);
        expect = static_cast<uint32_t>(PLAYERDB_PitcherField(&r, PITCH_ENERGY)) << 16;
    }
    EXPECT_EQ(word(1, 4), expect);

    // Neither club: nothing moves.
    fill();
    SERIES_MoveConditionWords(area, 12, 0, 3, 13, 2, 4);
    for (int i = 0; i < 25; i++) {
        EXPECT_EQ(word(0, i), 0x100u + i);
        EXPECT_EQ(word(1, i), 0x200u + i);
    }
}

TEST_F(SeriesTest, SeriesGameDays)
{
    EXPECT_EQ(SERIES_GameDay(0), 293);
    EXPECT_EQ(SERIES_GameDay(-4), 293);
    EXPECT_EQ(SERIES_GameDay(5), 298);
    char text[STATFMT_TEXTBYTES];
    // The expected text is formatted into a separate buffer, so it does not share the static one
    // that SERIES_GameDateText returns.
    datetext(text, 298, 0);
    EXPECT_STREQ(SERIES_GameDateText(5), text);
    EXPECT_EQ(SERIES_Nothing(), 0);
}

TEST(SeriesTemplates, EveryPairMeetsAsOftenAsChosen)
{
    for (int index = 0; index < SERIESTEMPLATE_COUNT; index++) {
        SCOPED_TRACE(index);
        uint8_t t[SERIESTEMPLATE_BYTES];
        ASSERT_EQ(SERIES_GetTemplate(index, t), 1);
        int clubs = t[0], games = t[1];
        // Index 7 gives 7 / 3 + 2 = 4 clubs, and 7 % 3 = 1 picks the second choice, 2 games per
        // pairing.
        EXPECT_EQ(clubs, index / 3 + 2);
        const int choices[3] = {1, 2, 4};
        EXPECT_EQ(games, choices[index % 3]);
        std::map<std::pair<int, int>, int> meetings;
        std::map<int, int> pairings, byes, home;
        int lastround = 0;
        const uint8_t *e = t + 2;
        for (; e[0] != 0; e += 3) {
            ASSERT_LE(e + 3, t + SERIESTEMPLATE_BYTES);
            EXPECT_GE(e[0], lastround) << "rounds in order";
            lastround = e[0];
            // A bye has 255 in place of slot b, so it is counted apart and kept out of the slot
            // range checks.
            if (e[2] == SERIESTEMPLATE_BYE) {
                byes[e[0]]++;
                continue;
            }
            ASSERT_GE(e[1], 1);
            ASSERT_LE(e[1], clubs);
            ASSERT_GE(e[2], 1);
            ASSERT_LE(e[2], clubs);
            ASSERT_NE(e[1], e[2]);
            // The smaller slot goes first in the key, so 1 against 2 and 2 against 1 count as the
            // same pair.
            meetings[{std::min(e[1], e[2]), std::max(e[1], e[2])}]++;
            pairings[e[0]]++;
            home[e[2]]++;
        }
        EXPECT_EQ(lastround, SERIES_Rounds(clubs, games));
        // Eight clubs must give 8 * 7 / 2 = 28 different pairs; a smaller map would mean that some
        // pair never meets.
        EXPECT_EQ(static_cast<int>(meetings.size()), clubs * (clubs - 1) / 2);
        for (const auto &m : meetings)
            EXPECT_EQ(m.second, games);
        for (const auto &p : pairings) {
            EXPECT_LE(p.second, 4);
            // Five clubs make two pairings a round and leave one bye.
            EXPECT_EQ(p.second, clubs / 2);
            EXPECT_EQ(byes[p.first], clubs % 2) << "one club sits out each round when the clubs are odd";
        }
        for (const auto &h : home)
            if (games > 1) {
                // Five clubs meeting twice play 8 games each, 4 of them as slot b. Single meetings
                // are left out because an even number of clubs gives each an odd number of games,
                // which cannot be halved.
                EXPECT_EQ(h.second, (clubs - 1) * games / 2) << "clubs host as often as they visit";
            }
    }
    uint8_t t[SERIESTEMPLATE_BYTES];
    SERIES_GetTemplate(0, t);
    // Two clubs, one game per pairing, then a single entry (round 1, slot 1 against slot 2) and
    // the closing round of 0.
    const uint8_t two[] = {2, 1, 1, 1, 2, 0};
    EXPECT_EQ(memcmp(t, two, sizeof two), 0);
    // 21 and -1 lie just outside the valid indexes 0 to 20.
    EXPECT_EQ(SERIES_GetTemplate(21, t), 0);
    EXPECT_EQ(SERIES_GetTemplate(-1, t), 0);
}
