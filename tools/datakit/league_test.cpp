#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <set>
#include <sstream>
#include <string>

#include "game/league/clubs.h"
#include "game/league/league.h"
#include "game/league/playerdb.h"
#include "tools/datakit/credits.h"
#include "tools/datakit/league.h"

namespace {

class KitLeague : public ::testing::Test {
protected:
    KITBYTES file = KIT_PlayersFile();
    void SetUp() override { ASSERT_EQ(PLAYERDB_Attach(file.data(), static_cast<long>(file.size())), PLAYERDB_OK); }
    void TearDown() override { PLAYERDB_Free(); }
    static int field(int id, int sel, int split = 0) { return PLAYERDB_GetField(PLAYERDB_Record(id), sel, split); }
};

// Whether a text holds one letter three times in a row, whatever its case.
bool threeinarow(const std::string &text)
{
    for (size_t i = 2; i < text.size(); i++) {
        int c = tolower(static_cast<unsigned char>(text[i]));
        if (isalpha(c) && tolower(static_cast<unsigned char>(text[i - 1])) == c &&
            tolower(static_cast<unsigned char>(text[i - 2])) == c)
            return true;
    }
    return false;
}

} // namespace

TEST_F(KitLeague, TheFileIsTheSameEveryTimeAndHas825Players)
{
    EXPECT_EQ(KIT_PlayersFile(), file);
    EXPECT_EQ(KIT_LineupFile(), KIT_LineupFile());
    EXPECT_EQ(PLAYERDB_PitcherCount(), builtinpitchers);
    EXPECT_LE(builtinpitchers, 344);
    for (int id = 0; id < PLAYERDB_PLAYERS; id++) {
        EXPECT_EQ(field(id, 2) == POS_P, id < builtinpitchers) << id;
        EXPECT_EQ(field(id, 2), builtinposition[id]) << id;
        EXPECT_EQ(field(id, 0), builtinclub[id]) << id;
        EXPECT_EQ(field(id, 21), id + 1) << "photo numbers are unique";
        char name[PLAYERDB_FULLNAMEBYTES];
        PLAYERDB_GetName(id, name);
        EXPECT_GE(strlen(name), 5u) << id;
    }
    KITBYTES top = KIT_TopTenFile();
    ASSERT_EQ(top.size(), 100u);
    for (int e = 0; e < 10; e++) {
        EXPECT_EQ(top[10 * e], 0xFF);
        EXPECT_EQ(top[10 * e + 1], 0xFF);
        EXPECT_EQ(std::count(top.begin() + 10 * e + 2, top.begin() + 10 * e + 10, 0), 8);
    }
}

// Surnames are joined from two halves, and a seam such as "Quill" and "lin"
// must not make "Quilllin". Every player's name as the game reads it, and
// every name in the credits.
TEST_F(KitLeague, NoNameHasOneLetterThreeTimesInARow)
{
    for (int id = 0; id < PLAYERDB_PLAYERS; id++) {
        char name[PLAYERDB_FULLNAMEBYTES];
        PLAYERDB_GetName(id, name);
        EXPECT_FALSE(threeinarow(name)) << id << " " << name;
    }
    std::istringstream credits(KIT_CreditsText());
    for (std::string line; std::getline(credits, line);)
        EXPECT_FALSE(threeinarow(line)) << line;
}

// A name picks out one man in the box score, on the roster screens and in
// the trades: two players of the league never answer to the same one.
TEST_F(KitLeague, NoTwoPlayersShareAName)
{
    std::set<std::string> names;
    for (int id = 0; id < PLAYERDB_PLAYERS; id++) {
        char name[PLAYERDB_FULLNAMEBYTES];
        PLAYERDB_GetName(id, name);
        EXPECT_TRUE(names.insert(name).second) << id << " " << name;
    }
}

TEST_F(KitLeague, ClubRostersAreLegal)
{
    std::set<int> rostered;
    for (int row = 0; row < BUILTIN_ROSTERARRAYS; row++) {
        ASSERT_EQ(PLAYERDB_DefaultRosterCount(row), 25) << row;
        std::set<int> ids;
        int positions[10] = {};
        for (int slot = 0; slot < 25; slot++) {
            int id = PLAYERDB_DefaultRosterPlayer(row, slot);
            ASSERT_GE(id, 0);
            ASSERT_LT(id, BUILTIN_ROSTERED);
            ids.insert(id);
            positions[field(id, 2)]++;
            if (row < LEAGUE_CLUBS || row == ROW_FREEAGENTS1 || row == ROW_FREEAGENTS2) {
                EXPECT_TRUE(rostered.insert(id).second) << "id " << id << " on two rows";
            }
            if (row < LEAGUE_CLUBS) {
                EXPECT_EQ(builtinclub[id], row);
            }
        }
        EXPECT_EQ(ids.size(), 25u) << row;
        if (row >= LEAGUE_CLUBS)
            continue;
        EXPECT_GE(positions[POS_P], 10) << row;
        EXPECT_LE(positions[POS_P], 12) << row;
        EXPECT_EQ(positions[POS_C], 2) << row;
        for (int p = 0; p <= POS_RF; p++)
            EXPECT_GE(positions[p], 1) << row << " position " << p;
        // Distinct uniform numbers up to 99 on every club.
        std::set<int> numbers;
        for (int slot = 0; slot < 25; slot++) {
            int n = field(PLAYERDB_DefaultRosterPlayer(row, slot), 1);
            EXPECT_LE(n, 99);
            EXPECT_TRUE(numbers.insert(n).second) << row << " number " << n;
        }
    }
    EXPECT_EQ(rostered.size(), 800u);
    // All-stars play the position their slot names, from their own league.
    for (int t = 0; t < 2; t++)
        for (int slot = 0; slot < 25; slot++) {
            int id = PLAYERDB_DefaultRosterPlayer(ROW_ALLSTAR1 + t, slot);
            EXPECT_EQ(field(id, 2), builtinrosters[38 + t][slot]) << t << "/" << slot;
            EXPECT_EQ(builtinclub[id] >= LEAGUE_FIRSTLEAGUECLUBS, t == 1);
        }
    for (int club = 0; club < LEAGUE_CLUBS; club++)
        for (int round = 0; round < 25; round++) {
            int group = PLAYERDB_DraftRoundPosition(club, round);
            EXPECT_GE(group, 1);
            EXPECT_LE(group, 11);
        }
    EXPECT_EQ(PLAYERDB_DraftRoundPosition(0, 2), 11);
    EXPECT_EQ(PLAYERDB_DraftRoundPosition(30, 0), 0);
    for (int row = 0; row < 32; row++)
        EXPECT_GT(strlen(CLUBNICKNAMETABLE[row]), 2u);
}

// A club's starters are the four its rotation holds, no more: a fifth
// starter could never start, and the statistical game's manager calls on
// starters out of the rotation only when every middle reliever has pitched,
// so his innings fell to the others. Each club's bullpen has a closer and
// at least five middle relievers besides.
TEST_F(KitLeague, EveryStarterStandsInTheRotation)
{
    KITBYTES bytes = KIT_LineupFile();
    ASSERT_EQ(bytes.size(), size_t{LINEUPFILE_BYTES});
    LINEUPSTRUCT lineups[LEAGUE_LINEUPS];
    LEAGUE_ReadLineups(bytes.data(), lineups);
    for (int row = 0; row < LEAGUE_CLUBS; row++) {
        const LINEUPSTRUCT &l = lineups[row];
        ASSERT_EQ(l.length, 4) << row;
        int roles[4] = {};
        for (int slot = 0; slot < 25; slot++) {
            int id = PLAYERDB_DefaultRosterPlayer(row, slot);
            if (field(id, 2) != POS_P)
                continue;
            PITCHRATINGSTRUCT r = {};
            ASSERT_EQ(PLAYERDB_GetPitcherRatings(id, &r), 36);
            int role = PLAYERDB_PitcherField(&r, PITCH_ROLE);
            ASSERT_GE(role, 1);
            ASSERT_LE(role, 3);
            roles[role]++;
            bool inrotation = std::find(l.rotation, l.rotation + l.length, id) != l.rotation + l.length;
            EXPECT_EQ(role == 1, inrotation) << "club " << row << " slot " << slot << " role " << role;
        }
        EXPECT_EQ(roles[1], 4) << row;
        EXPECT_EQ(roles[3], 1) << row;
        EXPECT_GE(roles[2], 5) << row;
    }
}

TEST_F(KitLeague, PlayersAreInRangeAndClubsDiffer)
{
    int lowest = 99, highest = 0;
    double clubcontact[LEAGUE_CLUBS] = {};
    for (int id = 0; id < PLAYERDB_PLAYERS; id++) {
        for (int sel : {59, 60, 61, 62, 64, 65, 66, 68, 69}) {
            int r = field(id, sel);
            EXPECT_LE(r, 99) << id << " sel " << sel;
            lowest = std::min(lowest, r);
            highest = std::max(highest, r);
        }
        EXPECT_LE(field(id, 43), 11) << "stance";
        int height = field(id, 7);
        EXPECT_GE(height, 66);
        EXPECT_LE(height, 82);
        PLAYERCARDSTRUCT card = {};
        PLAYERDB_GetCard(id, &card);
        EXPECT_GE(PLAYERDB_CardField(&card, CARD_WEIGHT), 150);
        EXPECT_LE(PLAYERDB_CardField(&card, CARD_WEIGHT), 290);
        if (builtinclub[id] < LEAGUE_CLUBS && id >= builtinpitchers)
            clubcontact[builtinclub[id]] += field(id, 59);
        if (id < builtinpitchers) {
            PITCHRATINGSTRUCT r = {};
            ASSERT_EQ(PLAYERDB_GetPitcherRatings(id, &r), 36);
            EXPECT_GT(PLAYERDB_PitcherField(&r, PITCH_STAMINA), 0) << id;
            EXPECT_LE(PLAYERDB_PitcherField(&r, PITCH_STAMINA), 99) << id;
            bool known = false;
            for (const PITCHERBANKSTRUCT &b : pitcherbanks)
                known |= b.a == PLAYERDB_PitcherField(&r, PITCH_BANKA) && b.b == PLAYERDB_PitcherField(&r, PITCH_BANKB);
            EXPECT_TRUE(known) << id;
            int role = PLAYERDB_PitcherField(&r, 63);
            EXPECT_GE(role, 1);
            EXPECT_LE(role, 3);
        }
    }
    EXPECT_LT(lowest, 10);
    EXPECT_GT(highest, 90);
    auto [lo, hi] = std::minmax_element(clubcontact, clubcontact + LEAGUE_CLUBS);
    EXPECT_GT(*hi - *lo, 100.0) << "clubs differ";
}

TEST_F(KitLeague, LastSeasonAddsUp)
{
    for (int id = 0; id < PLAYERDB_PLAYERS; id++) {
        BATSTATSTRUCT b;
        PLAYERDB_GetBattingRecord(id, &b, 1);
        for (int stat = 0; stat <= 22; stat++) {
            int overall = STATS_GetBatting(&b, stat, 0);
            for (int split = 1; split < 14; split++)
                ASSERT_LE(STATS_GetBatting(&b, stat, split), overall) << id << " stat " << stat << " split " << split;
        }
        // Nothing saturated on the way: the record holds the file's values.
        EXPECT_EQ(STATS_GetBatting(&b, 17, 0), field(id, 142)) << id;
        EXPECT_EQ(STATS_GetBatting(&b, 10, 0), field(id, 147)) << id;
        EXPECT_LE(STATS_GetBatting(&b, 21, 0), STATS_GetBatting(&b, 1, 0)) << "hits within at bats";
        EXPECT_LE(STATS_GetBatting(&b, 7, 0), STATS_GetBatting(&b, 6, 0));
        EXPECT_EQ(STATS_GetBatting(&b, 38, 0) + STATS_GetBatting(&b, 39, 0) + STATS_GetBatting(&b, 40, 0),
                  STATS_GetBatting(&b, 5, 0))
            << "home runs by direction";
        if (id >= builtinpitchers)
            continue;
        for (int split = 14; split < 20; split++)
            ASSERT_LE(field(id, 156, split), field(id, 158, split)) << id << " saves within chances, split " << split;
        PITCHSTATSTRUCT p;
        PLAYERDB_GetPitchingRecord(id, &p, 1);
        for (int stat = 47; stat <= 64; stat++) {
            int overall = STATS_GetPitching(&p, stat, 14);
            for (int split = 15; split < 20; split++)
                ASSERT_LE(STATS_GetPitching(&p, stat, split), overall) << id << " stat " << stat << " split " << split;
        }
        for (int stat = 0; stat <= 22; stat++) {
            int overall = STATS_GetPitching(&p, stat, 20);
            for (int split = 21; split < 34; split++)
                ASSERT_LE(STATS_GetPitching(&p, stat, split), overall) << id << " stat " << stat << " split " << split;
        }
        EXPECT_LE(STATS_GetPitching(&p, 52, 14), STATS_GetPitching(&p, 51, 14)) << "complete games within starts";
        EXPECT_LE(STATS_GetPitching(&p, 53, 14), STATS_GetPitching(&p, 52, 14));
        EXPECT_EQ(STATS_GetPitching(&p, 61, 14), field(id, 168, 14)) << "balls fit the record";
        EXPECT_EQ(STATS_GetPitching(&p, 62, 14), field(id, 169, 14)) << "strikes fit the record";
    }
}

// Every pitcher's speed pairs, read from the rating record the game throws
// from, sit on the created-player scale: the fastball from its rating, the
// change-up at 0.85 of it, slider, sinker and splitter from theirs, the
// curve, screwball and knuckleball fixed. A pair off that scale (a 50 mph
// change-up) is a pitch that never reaches the plate.
TEST_F(KitLeague, PitchSpeedsSitOnTheCreatedPlayerScale)
{
    enum { FAST = 54, SLDR = 57, SINK = 58, SPLT = 59 };
    struct PAIR {
        const char *kind;
        int fastest, slowest;   // rating-record codes
        int rating, divisor;    // the rating that moves the pair, and by what
        int top, bottom;        // added to it (or the pair itself)
    };
    const PAIR pairs[] = {
        {"FAST", 79, 80, FAST, 10, 88, 80},  {"MFST", 95, 96, FAST, 10, 85, 77},
        {"SLDR", 83, 84, SLDR, 10, 80, 70},  {"SINK", 87, 88, SINK, 12, 78, 70},
        {"SPLT", 91, 92, SPLT, 10, 85, 75},  {"CURV", 81, 82, 0, 0, 78, 70},
        {"SCRB", 89, 90, 0, 0, 78, 70},      {"KNCL", 93, 94, 0, 0, 68, 60},
    };
    int pitchers = 0;
    for (int id = 0; id < builtinpitchers; id++) {
        PITCHRATINGSTRUCT r = {};
        ASSERT_EQ(PLAYERDB_GetPitcherRatings(id, &r), 36);
        pitchers++;
        for (const PAIR &p : pairs) {
            int lift = p.divisor != 0 ? PLAYERDB_PitcherField(&r, p.rating) / p.divisor : 0;
            EXPECT_EQ(PLAYERDB_PitcherField(&r, p.fastest), lift + p.top) << id << " " << p.kind;
            EXPECT_EQ(PLAYERDB_PitcherField(&r, p.slowest), lift + p.bottom) << id << " " << p.kind;
        }
        int fastest = PLAYERDB_PitcherField(&r, 79), slowest = PLAYERDB_PitcherField(&r, 80);
        EXPECT_EQ(PLAYERDB_PitcherField(&r, 85), fastest * 85 / 100) << id << " CHNG";
        EXPECT_EQ(PLAYERDB_PitcherField(&r, 86), slowest * 85 / 100) << id << " CHNG";
    }
    EXPECT_GT(pitchers, 100);
}
