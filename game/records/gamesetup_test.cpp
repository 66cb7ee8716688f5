// Game set-up on the kit's league: the copied clubs at their image offsets,
// the fielded players and batting orders, rest, injuries, tired starters,
// pitchers of record, the derby, and the lineups between games.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "game/league/leaguetest.h"
#include "game/league/save.h"
#include "game/match/game.h"
#include "game/records/gamesetup.h"
#include "game/match/gamestateimage.h"
#include "game/sim/sim.h"
#include "game/records/gamestate.h"
#include "game/sim/injury.h"
#include "game/records/gamestate.h"
#include "lib/cmn/fataltest.h"
#include "lib/cmn/msg.h"
#include "lib/cmn/random.h"

namespace {

// Each test starts from the kit's league in an exhibition without the designated hitter, and
// changes the settings it needs before calling GAMESETUP_SetupGame. The helpers translate between
// actors, roster slots and player ids, since set-up stores slots while the league's lineups store
// ids.
class GameSetup : public LeagueFolderTest {
protected:
    void SetUp() override
    {
        LeagueFolderTest::SetUp();
        startleague();
        checkswitch = 0;
        gamesettings.femode = 0;
        gamesettings.gamemode = GAMEMODE_EXHIBITION;
        gamesettings.designatedhitter = 0;
    }

    // The game state is global, so a test that sets up several games clears it between them to
    // keep one case's result from passing for the next one's.
    static void fresh(void) { gamestate = GAMESTATESTRUCT{}; }

    // The low five bits of lineupword are the roster slot and bit 5 is the side, so the mask 0x1F
    // drops the side. Side 1, position 3 is actor 13.
    static int slotof(int side, int t) { return static_cast<int>(gamestate.actors[10 * side + t].lineupword & 0x1F); }

    // Finds the slot by searching, the reverse of LEAGUE_GetRosterPlayer. The id test keeps -1, an
    // empty lineup entry, from matching an empty roster slot, which also reads -1.
    static int rosterslot(int row, int id)
    {
        for (int s = 0; s < 25; s++)
            if (id >= 0 && LEAGUE_GetRosterPlayer(row, s) == id)
                return s;
        return -1;
    }

    // The ten players of a side are ten different roster slots.
    static void expectdistinct(int side)
    {
        // The set drops repeats, so a player fielded twice leaves fewer than ten entries.
        std::set<int> slots;
        for (int t = 0; t < 10; t++)
            slots.insert(slotof(side, t));
        EXPECT_EQ(slots.size(), 10u) << "side " << side;
    }
};

// The top byte is widened to unsigned before the shift, because a set high bit shifted as an int
// would land in the sign.
uint32_t le32(const uint8_t *p) { return p[0] | p[1] << 8 | p[2] << 16 | static_cast<uint32_t>(p[3]) << 24; }

// Sets up each pair of clubs and compares the stored image byte by byte with what the league
// functions say. The fixed offsets pin the image layout, so a changed struct or store order shows
// up here.
TEST_F(GameSetup, BothClubsLandAtTheirImageOffsetsWithTheLineupOnTheField)
{
    struct Case {
        int row0, row1;
        int dh;
    };
    const Case cases[] = {{3, 17, 0}, {3, 17, 1}, {32, 0, 1}};
    for (const Case &c : cases) {
        fresh();
        gamesettings.designatedhitter = static_cast<uint8_t>(c.dh);
        // Copied before the set-up, so that the fielded players are compared with the lineups as
        // they stood beforehand.
        LINEUPSTRUCT kept[2] = {league->lineups[c.row0], league->lineups[c.row1]};
        ASSERT_EQ(GAMESETUP_SetupGame(c.row0, c.row1), 1);
        std::vector<uint8_t> image(GAMESTATE_IMAGEBYTES);
        GAMESTATE_StoreImage(image.data());
        const int rows[2] = {c.row0, c.row1};
        for (int side = 0; side < 2; side++) {
            SCOPED_TRACE(testing::Message() << "rows " << c.row0 << "/" << c.row1 << " dh " << c.dh << " side " << side);
            int row = rows[side];
            EXPECT_EQ(image[115763 + side], row);
            // Stops the test on a wrong count, because the slot checks below depend on the whole
            // roster being loaded.
            ASSERT_EQ(gamestate.play.b[PLAY_PLAYERS + side], LEAGUE_CountRoster(row));
            for (int n = 0; n < 25; n++) {
                char name[32];
                LEAGUE_GetPlayerName(row, n, name);
                // Names take 32 bytes for each of 50 slots, side 1 following side 0: side 1, slot
                // 2 is entry 27, at 111132 + 864 = 111996. The 50 names end at 112732, where the
                // photo numbers begin.
                EXPECT_STREQ(reinterpret_cast<const char *>(&image[111132 + 32 * (25 * side + n)]), name);
                // The two bytes are joined low byte first and narrowed to 16 bits, so that a
                // negative photo number comes back negative.
                int photo = static_cast<int16_t>(image[112732 + 2 * (25 * side + n)] | image[112733 + 2 * (25 * side + n)] << 8);
                EXPECT_EQ(photo, LEAGUE_GetPlayerPhotoNumber(row, n));
                PLAYERCARDSTRUCT card = {};
                LEAGUE_GetPlayerCard(row, n, &card);
                // Cards lie 28 bytes apart, and the added 4 reaches the second word of the card.
                EXPECT_EQ(le32(&image[18836 + 28 * (25 * side + n) + 4]), card.words[1]);
            }
            // The stored lineup plays, the designated hitter of a first-league
            // club's exhibition lineup being chosen afresh.
            for (int t = 0; t < 10; t++) {
                // The pitcher is left out because he comes from the rotation and not from the
                // lineup entry; he is checked against LEAGUE_NextStarter below.
                if (t == POS_P || (t == POS_DH && row < LEAGUE_FIRSTLEAGUECLUBS))
                    continue;
                EXPECT_EQ(slotof(side, t), rosterslot(row, kept[side].players[t])) << "position " << t;
            }
            EXPECT_EQ(slotof(side, POS_P), rosterslot(row, LEAGUE_NextStarter(row)));
            expectdistinct(side);
            uint8_t codes[10];
            LEAGUE_GetBattingOrder(row, codes);
            for (int place = 0; place < 9; place++) {
                int code = codes[place];
                // With the designated hitter the pitcher's place in the order keeps the code
                // POS_P, but the slot stored beside it is the designated hitter's. Without him
                // code and slot name the same player.
                int slot = c.dh && code == POS_P ? slotof(side, POS_DH) : slotof(side, code);
                EXPECT_EQ(image[115622 + 10 * side + place], code);
                EXPECT_EQ(image[115642 + 10 * side + place], slot) << "place " << place;
                if (c.dh) {
                    EXPECT_NE(slot, slotof(side, POS_P)) << "a pitcher bats with the designated hitter";
                }
            }
            for (int code = 0; code < 10; code++) {
                EXPECT_EQ(image[115662 + 10 * side + code], slotof(side, code));
                // Actors lie 716 bytes apart with lineupword at 108 within each. For side 1,
                // position 3 that is 796 + 716 * 13 + 108 = 10212, and the mask 0x3F takes slot
                // and side together.
                EXPECT_EQ(le32(&image[796 + 716 * (10 * side + code) + 108]) & 0x3F, slotof(side, code) | side << 5);
            }
        }
    }
}

TEST_F(GameSetup, SecondLeagueClubBatsItsDesignatedHitterFourth)
{
    gamesettings.designatedhitter = 1;
    int row = LEAGUE_FIRSTLEAGUECLUBS + 2;
    // The stored order has the pitcher's code ninth, so finding it fourth after the set-up shows
    // that the set-up moved it.
    ASSERT_EQ(league->lineups[row].order[8], POS_P);
    ASSERT_EQ(GAMESETUP_SetupGame(0, row), 1);
    EXPECT_EQ(gamestate.battingorder[1][3], POS_P);
    // The game state pairs the code POS_P with the designated hitter's slot.
    // GAMESETUP_ReadBattingOrder looks up the player at each code instead, so for the same place
    // it returns the pitcher's slot.
    EXPECT_EQ(gamestate.orderslots[1][3], slotof(1, POS_DH));
    int32_t slots[10], codes[10];
    GAMESETUP_ReadBattingOrder(slots, codes, 1);
    EXPECT_EQ(codes[3], POS_P);
    EXPECT_EQ(slots[3], slotof(1, POS_P)) << "the order read back names the player at each code";
}

// Injury types 10 and 11 lie on either side of SETUP_HURT, and 30 is well above it. The type is
// written into the card after a full set-up and only the positions are assigned again, because
// loading the club again would replace the card.
TEST_F(GameSetup, HurtLineupPlayersSitAndHotOnesPlay)
{
    struct Case {
        int injury;
        bool plays;
    };
    for (const Case c : {Case{11, false}, Case{10, true}, Case{30, false}}) {
        fresh();
        ASSERT_EQ(GAMESETUP_SetupGame(5, 6), 1);
        int regular = slotof(0, POS_SS);
        PLAYERDB_SetCardField(&gamestate.cards[0][regular], CARD_INJURYTYPE, c.injury);
        ASSERT_EQ(GAMESETUP_AssignPositions(0), 1);
        int now = slotof(0, POS_SS);
        EXPECT_EQ(now == regular, c.plays) << "injury " << c.injury;
        expectdistinct(0);
        if (c.plays)
            continue;
        // The best-scoring player nobody else fields takes his place.
        for (int s = 0; s < 25; s++) {
            bool fielded = false;
            for (int t = 0; t < 10; t++)
                fielded = fielded || slotof(0, t) == s;
            // A hurt player counts a quarter of his score.
            int score = GAMESETUP_PositionScore(0, s, POS_SS) / (s == regular ? 4 : 1);
            // The replacement need only match the best score left on the bench, so ties pass. The
            // hurt regular is compared at a quarter of his score because he may still be picked
            // when the others score lower.
            if (!fielded) {
                EXPECT_GE(GAMESETUP_PositionScore(0, now, POS_SS), score) << "slot " << s;
            }
        }
    }
}

TEST_F(GameSetup, StarterBelowFourFifthsOfHisEnergyIsSkipped)
{
    ASSERT_EQ(GAMESETUP_SetupGame(8, 9), 1);
    int starter = slotof(0, POS_P);
    // Ratings are stored by pitcher index, so the starter's slot goes through the play bytes
    // first. Using the slot directly would reach another man's ratings as soon as a fielder
    // precedes him on the roster.
    PITCHRATINGSTRUCT *r = &gamestate.ratings[0][gamestate.play.b[PLAY_PITCHERINDEX + starter]];
    int full = PLAYERDB_FullEnergy(PLAYERDB_PitcherField(r, PITCH_STAMINA));
    ASSERT_GT(full, 100);
    struct Case {
        int energy;
        bool starts;
    };
    // The limit is four fifths of full energy in 16-bit fractions, rounded. For a full energy of
    // 255 it is (255 * 52428 + 32768) / 65536 = 204, so 204 starts, while 203 and the 79 percent
    // case of 201 do not.
    for (const Case c : {Case{full * 79 / 100, false}, Case{(full * 52428 + 32768) / 65536, true},
                         Case{(full * 52428 + 32768) / 65536 - 1, false}}) {
        PLAYERDB_SetPitcherField(r, PITCH_ENERGY, c.energy);
        ASSERT_EQ(GAMESETUP_AssignPositions(0), 1);
        int now = slotof(0, POS_P);
        // The second case expects the first starter back although the first case replaced him, so
        // each assignment has to choose anew rather than keep the man on the mound.
        EXPECT_EQ(now == starter, c.starts) << "energy " << c.energy << " of " << full;
        EXPECT_EQ(PLAYERDB_CardField(&gamestate.cards[0][now], CARD_POSITION), POS_P);
    }
}

TEST_F(GameSetup, RestDaysGivePitchersBackTheirEnergy)
{
    ASSERT_EQ(GAMESETUP_SetupGame(1, 2), 1);
    int slot = slotof(1, POS_P);
    PITCHRATINGSTRUCT *r = &gamestate.ratings[1][gamestate.play.b[PLAY_PITCHERINDEX + 25 + slot]];
    // A stamina of 99 gives the full energy of 255 that the expected values are worked out from.
    PLAYERDB_SetPitcherField(r, PITCH_STAMINA, 99);
    struct Case {
        int days, from, to;
    };
    // Each day adds 64, but a step that would reach full stops at 254 unless the pitcher is there
    // already. Hence 200 becomes 254 after one day, 254 becomes 255, and four days from 0 give
    // 254, not 255.
    const Case cases[] = {{3, 0, 192}, {4, 0, 254}, {1, 254, 255}, {1, 200, 254}, {0, 7, 7}, {14, 0, 255}};
    for (const Case &c : cases) {
        PLAYERDB_SetPitcherField(r, PITCH_ENERGY, c.from);
        // Set to 1 beforehand so that its clearing can be seen. With no rest days it must stay 1.
        PLAYERDB_SetPitcherField(r, 51, 1);
        gamestate.restdays[1] = static_cast<uint8_t>(c.days);
        GAMESETUP_RestPitchers(1);
        EXPECT_EQ(PLAYERDB_PitcherField(r, PITCH_ENERGY), c.to) << c.days << " days from " << c.from;
        EXPECT_EQ(PLAYERDB_PitcherField(r, 51), c.days > 0 ? 0 : 1);
    }
}

TEST_F(GameSetup, FatigueClassByEnergyLeft)
{
    ASSERT_EQ(GAMESETUP_SetupGame(1, 2), 1);
    int slot = slotof(0, POS_P);
    PITCHRATINGSTRUCT *r = &gamestate.ratings[0][gamestate.play.b[PLAY_PITCHERINDEX + slot]];
    struct Case {
        int stamina, energy, fatigue;
    };
    // The pairs sit on the limits for a full energy of 255: 220 and 219 on either side of 85
    // percent, 192 and 191 where the missing energy reaches 64. At 0 the formula gives 4, which is
    // capped at 3, and no stamina gives 3 without a division.
    const Case cases[] = {{99, 255, 0}, {99, 220, 0}, {99, 219, 1}, {99, 192, 1}, {99, 191, 2},
                          {99, 127, 3}, {99, 0, 3},   {0, 0, 3}};
    for (const Case &c : cases) {
        PLAYERDB_SetPitcherField(r, PITCH_STAMINA, c.stamina);
        PLAYERDB_SetPitcherField(r, PITCH_ENERGY, c.energy);
        EXPECT_EQ(GAMESETUP_PitcherFatigueClass(0, slot), c.fatigue) << c.stamina << "/" << c.energy;
    }
    // A fielder has no pitcher's energy and counts as fresh.
    EXPECT_EQ(GAMESETUP_PitcherFatigueClass(0, slotof(0, POS_C)), 0);
}

TEST_F(GameSetup, PitchersOfRecordFollowTheLead)
{
    ASSERT_EQ(GAMESETUP_SetupGame(1, 2), 1);
    uint8_t *play = gamestate.play.b;
    // The bytes are named by number, which holds the constants used further down to their places
    // in the play block.
    for (int at : {78, 79, 80, 81, 84})
        EXPECT_EQ(play[at], GAME_NOPITCHER) << "set-up resets byte " << at;
    play[PLAY_PITCHER + 0] = 11;
    play[PLAY_PITCHER + 1] = 12;
    struct Case {
        int batting, runs0, runs1, slot;
        int b78, b79, b80, b81;
    };
    // The slot passed in is the pitcher charged with the possible loss, while the winner comes
    // from the batting side's own pitcher byte. In the first case side 0 leads 3 to 2: its pitcher
    // 11 is up for the win and slot 7 of side 1 for the loss. 63 means nobody.
    const Case cases[] = {
        {0, 3, 2, 7, 11, 63, 63, 7},  // the home side goes ahead by one
        {1, 2, 3, 9, 63, 12, 9, 63},  // the visitors do
        {0, 4, 2, 7, 63, 63, 63, 63}, // a lead of two names nobody
        {1, 2, 2, 9, 63, 63, 63, 63}, // a tie clears
    };
    for (const Case &c : cases) {
        // Clears the candidates of the case before. The flags are set after this call so that only
        // the call under test can change them.
        PITCHER_UpdateDecisionCandidates(GAME_NOPITCHER);
        gamestate.decisionflags[1][5] = 0xF;
        play[PLAY_BATTINGSIDE] = static_cast<uint8_t>(c.batting);
        gamestate.runs[0] = static_cast<uint8_t>(c.runs0);
        gamestate.runs[1] = static_cast<uint8_t>(c.runs1);
        PITCHER_UpdateDecisionCandidates(c.slot);
        EXPECT_EQ(play[PLAY_WINCANDIDATE + 0], c.b78);
        EXPECT_EQ(play[PLAY_WINCANDIDATE + 1], c.b79);
        EXPECT_EQ(play[PLAY_LOSSCANDIDATE + 0], c.b80);
        EXPECT_EQ(play[PLAY_LOSSCANDIDATE + 1], c.b81);
        // A tie strips the flags of 0xF down to 0x2, while a lead, of one run or two, leaves them
        // alone.
        EXPECT_EQ(gamestate.decisionflags[1][5], c.runs0 == c.runs1 ? 0x2u : 0xFu);
    }
}

TEST_F(GameSetup, TheDailyRollDrawsTheGameGenerator)
{
    const uint32_t seed[6] = {1, 2, 3, 4, 5, 6};
    uint32_t after[2][6];
    for (auto &words : after) {
        fresh();
        // Both rounds start from the same words and a cleared game state. Equal words at the end
        // mean that both took the same number of draws, and words that differ from the seed mean
        // that the set-up drew at all.
        memcpy(gamerandom, seed, sizeof seed);
        ASSERT_EQ(GAMESETUP_SetupGame(4, 7), 1);
        memcpy(words, gamerandom, sizeof words);
    }
    EXPECT_EQ(memcmp(after[0], after[1], sizeof after[0]), 0) << "a fixed generator gives the same set-up";
    EXPECT_NE(memcmp(after[0], seed, sizeof seed), 0);
}

TEST_F(GameSetup, ClubsTooSmallOrOutOfRangeAreRefused)
{
    int32_t nine[25];
    // Slots 9 to 24 become -1, which leaves the club one player short of the ten required.
    for (int s = 0; s < 25; s++)
        nine[s] = s < 9 ? LEAGUE_GetRosterPlayer(12, s) : -1;
    LEAGUE_SetRoster(nine, 12);
    struct Case {
        int row0, row1;
        const char *message;
    };
    const Case cases[] = {{12, 3, "CLUB ROW 12 HAS 9 PLAYERS, AT LEAST 10 NEEDED"},
                          {3, 35, "CLUB ROW 35 OUT OF RANGE"},
                          {-1, 3, "CLUB ROW -1 OUT OF RANGE"}};
    for (const Case &c : cases) {
        // Under this hook FATAL throws, so the line after the call is reached only when a bad club
        // was accepted.
        FatalHookScope scope;
        try {
            GAMESETUP_SetupGame(c.row0, c.row1);
            ADD_FAILURE() << "set up " << c.row0 << "/" << c.row1;
        } catch (const FatalError &e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
        }
    }
    // This hook lets FATAL return, so the function goes on to its own result of 0. The state was
    // cleared just before, and a player count still at 0 shows that the refusal came before any
    // loading.
    FatalHookScope quiet(recordingfatal);
    fresh();
    EXPECT_EQ(GAMESETUP_SetupGame(12, 3), 0);
    EXPECT_EQ(gamestate.play.b[PLAY_PLAYERS], 0) << "a refused set-up writes nothing";
}

TEST_F(GameSetup, NobodyTakesTwoPositionsWhenNoneMayPlayOne)
{
    ASSERT_EQ(GAMESETUP_SetupGame(2, 3), 1);
    uint8_t used[25] = {};
    // Every pitcher and slot 0 are marked used, so nobody left may pitch. The choice must then
    // fall back on an unused player rather than on slot 0.
    for (int s = 0; s < 25; s++)
        used[s] = PLAYERDB_CardField(&gamestate.cards[0][s], CARD_POSITION) == POS_P || s == 0;
    int pick = GAMESETUP_BestForPosition(0, used, POS_P);
    ASSERT_GE(pick, 0);
    EXPECT_FALSE(used[pick]) << "an unused player, not slot 0 a second time";
    // With every slot used there is no fallback either, and the answer is -1.
    memset(used, 1, sizeof used);
    EXPECT_EQ(GAMESETUP_BestForPosition(0, used, POS_C), -1);
    // A pitcher never scores at another position, nor a fielder as pitcher.
    EXPECT_EQ(GAMESETUP_PositionScore(0, slotof(0, POS_P), POS_SS), -1);
    EXPECT_EQ(GAMESETUP_PositionScore(0, slotof(0, POS_SS), POS_P), -1);
    EXPECT_EQ(GAMESETUP_PositionAllowed(0, slotof(0, POS_SS), POS_SS), 1);
}

TEST_F(GameSetup, OnlyEighteenPitchersGetRatings)
{
    // A staff of twenty: every pitcher of the kit's first two clubs.
    int32_t staff[25];
    int n = 0;
    // Pitchers fill slots 0 to 19 and five fielders the rest. With no fielder in between, pitcher
    // index and slot are equal for the first eighteen, which is what the index check below counts
    // on.
    for (int row = 0; row < 3 && n < 20; row++)
        for (int s = 0; s < 25 && n < 20; s++) {
            PLAYERCARDSTRUCT card = {};
            LEAGUE_GetPlayerCard(row, s, &card);
            if (PLAYERDB_CardField(&card, CARD_POSITION) == POS_P)
                staff[n++] = LEAGUE_GetRosterPlayer(row, s);
        }
    ASSERT_EQ(n, 20);
    for (int s = 0; s < 25 && n < 25; s++) {
        PLAYERCARDSTRUCT card = {};
        LEAGUE_GetPlayerCard(4, s, &card);
        if (PLAYERDB_CardField(&card, CARD_POSITION) != POS_P)
            staff[n++] = LEAGUE_GetRosterPlayer(4, s);
    }
    ASSERT_EQ(n, 25);
    LEAGUE_SetRoster(staff, 4);
    ASSERT_EQ(GAMESETUP_SetupGame(4, 5), 1);
    for (int s = 0; s < 20; s++)
        EXPECT_EQ(gamestate.play.b[PLAY_PITCHERINDEX + s], s < 18 ? s : SETUP_NOINDEX) << "slot " << s;
    // Slot 19 holds a pitcher by his card, yet without an index he is refused the mound. Slot 17
    // has the last index, 17, and may pitch.
    EXPECT_EQ(GAMESETUP_PositionScore(0, 19, POS_P), -1) << "the nineteenth pitcher cannot pitch";
    EXPECT_GE(GAMESETUP_PositionScore(0, 17, POS_P), 0);
    EXPECT_LT(slotof(0, POS_P), 18);
}

TEST_F(GameSetup, DerbyPutsTheChosenHittersInSideZero)
{
    DERBYSETUPSTRUCT setup = {};
    // The hitters come from three clubs and from slots other than their places in the derby, so
    // mixing up the two slot numbers would be noticed.
    const int rows[3] = {7, 21, 32}, slots[3] = {3, 0, 12};
    setup.count = 3;
    for (int i = 0; i < 3; i++) {
        setup.club[i] = static_cast<uint8_t>(rows[i]);
        setup.slot[i] = static_cast<uint8_t>(slots[i]);
        setup.controller[i] = 1;
    }
    setup.streak[0] = 0xAB;
    GAMESETUP_SetupDerby(&setup);
    EXPECT_EQ(gamestate.play.b[PLAY_CLUB + 0], 0);
    EXPECT_LT(gamestate.play.b[PLAY_CLUB + 1], 30);
    EXPECT_EQ(memcmp(&gamestate.derbysetup, &setup, sizeof setup), 0);
    // The test sets the derby byte itself, because GAMESETUP_PlayerId reads side 0 from the derby
    // record only when it is not 0.
    gamestate.play.b[PLAY_DERBY] = 1;
    for (int i = 0; i < 3; i++) {
        char name[32];
        LEAGUE_GetPlayerName(rows[i], slots[i], name);
        EXPECT_STREQ(gamestate.names[0][i], name);
        PLAYERCARDSTRUCT card = {};
        LEAGUE_GetPlayerCard(rows[i], slots[i], &card);
        EXPECT_EQ(memcmp(&gamestate.cards[0][i], &card, sizeof card), 0);
        EXPECT_EQ(GAMESETUP_PlayerId(0, i), LEAGUE_GetRosterPlayer(rows[i], slots[i]));
    }
    // Three hitters are entered, so slot 3 names nobody, although club 0's own player was loaded
    // there.
    EXPECT_EQ(GAMESETUP_PlayerId(0, 3), -1);
    for (int k = 0; k < 20; k++) {
        const ACTORSTRUCT &a = gamestate.actors[k];
        // Slot in the low bits and side in bit 5: actor 13 gives 3 | 1 << 5, which is 0x23.
        EXPECT_EQ(a.lineupword & 0x3F, static_cast<uint32_t>(k % 10 | (k / 10) << 5));
        EXPECT_EQ(a.card, &gamestate.cards[k / 10][k % 10]);
    }
}

TEST_F(GameSetup, LineupsBetweenGames)
{
    // The pitcher's entry (-1) over a first-league club's designated hitter.
    GAMESETUP_PitcherTakesDHSlot(3, 20);
    EXPECT_EQ(league->lineups[3].players[POS_DH], -1);
    EXPECT_GE(league->lineups[20].players[POS_DH], 0) << "a second-league club keeps its designated hitter";

    // The default file restores both the lineups and the kept copy.
    league->lineups[9].players[POS_C] = 5;
    // Each copy gets a different wrong id, so the comparison passes only if loading the file
    // rewrites them both.
    league->keptlineups[9].players[POS_C] = 6;
    ASSERT_EQ(GAMESETUP_LoadDefaultLineups(), 1);
    EXPECT_EQ(memcmp(league->lineups, league->keptlineups, sizeof league->lineups), 0);
    EXPECT_NE(league->lineups[9].players[POS_C], 5);

    // Rebuilding: the kept lineup with its rotation as it now stands, and
    // fresh players from the club's own roster, never two at once.
    LINEUPSTRUCT kept = league->keptlineups[9];
    // A single rebuild may leave every position alone, so changes are added up over 40 seeds and
    // only the sum must be above 0.
    int changed = 0;
    for (uint32_t seed = 1; seed <= 40; seed++) {
        const uint32_t words[6] = {seed, seed * 7, seed * 13, 1, 2, 3};
        // Rebuilding draws from the library generator, not from the game's own words, so that is
        // the one seeded here.
        setrandomstate(words);
        // Set anew in every round, as the rebuild has to carry the current next starter over
        // rather than take the one from the kept lineup.
        league->lineups[9].nextstarter = 2;
        GAMESETUP_RebuildLineup(9);
        const LINEUPSTRUCT &l = league->lineups[9];
        EXPECT_EQ(l.nextstarter, 2);
        EXPECT_EQ(memcmp(l.rotation, kept.rotation, sizeof l.rotation), 0);
        std::set<int> ids;
        for (int p = 0; p <= POS_RF; p++) {
            // A negative id is an empty entry, and several of them would otherwise count as the
            // same player twice.
            if (l.players[p] < 0)
                continue;
            EXPECT_TRUE(LEAGUE_OnRoster(l.players[p], 9)) << "position " << p;
            EXPECT_TRUE(ids.insert(l.players[p]).second) << "player " << l.players[p] << " twice";
            changed += l.players[p] != kept.players[p];
        }
        if (l.players[POS_P] >= 0) {
            EXPECT_FALSE(GAMESETUP_InRotation(9, l.players[POS_P])) << "a reliever, not a starter";
            PITCHRATINGSTRUCT r = {};
            ASSERT_EQ(LEAGUE_GetPitcherRatings(9, rosterslot(9, l.players[POS_P]), &r), 36);
            int role = PLAYERDB_PitcherField(&r, 63);
            EXPECT_TRUE(role == 1 || role == 2) << role;
        }
    }
    EXPECT_GT(changed, 0);

    int32_t rotation[4];
    int length = 0;
    LEAGUE_GetRotation(9, rotation, &length);
    ASSERT_GT(length, 0);
    EXPECT_EQ(GAMESETUP_InRotation(9, rotation[0]), 1);
    // Takes the last rotation entry by way of its roster slot, so the whole length of the rotation
    // has to be searched.
    EXPECT_EQ(GAMESETUP_SlotInRotation(9, rosterslot(9, rotation[length - 1])), 1);
    EXPECT_EQ(GAMESETUP_SlotInRotation(9, rosterslot(9, league->lineups[9].players[POS_C])), 0);
    // The id -1 stands for no player and must not count as a member.
    EXPECT_EQ(GAMESETUP_InRotation(9, -1), 0);
}

TEST_F(GameSetup, TheDefaultLineupFileMustBeWholeAndSound)
{
    KITBYTES good = KIT_LineupFile();
    struct Case {
        KITBYTES bytes;
        bool present;
        const char *message;
    };
    // The file holds 35 lineups of 52 bytes, 1820 in all, and one byte less or more is refused.
    // The checksum case flips a bit after the checksum is added. In the last case byte 12 * 52 +
    // 20 = 644 lies in the lineup of row 12, and 10 is past the highest position, 9.
    const Case cases[] = {
        {good, false, "'zlc_vrhp.dat' IS MISSING OR FAILS ITS CHECKSUM"},
        {KITBYTES(good.begin(), good.end() - 1), true, "'zlc_vrhp.dat' IS 1819 BYTES, EXPECTED 1820"},
        {[&] { KITBYTES b = good; b.push_back(0); return b; }(), true, "IS 1821 BYTES"},
        {[&] { KITBYTES b = KIT_WithCrcf(good); b[7] ^= 1; return b; }(), true, "FAILS ITS CHECKSUM"},
        {KIT_WithCrcf(good), true, nullptr},
        {[&] { KITBYTES b = good; b[12 * 52 + 20] = 10; return b; }(), true,
         "GAMESETUP_ReadLineupFile - 'zlc_vrhp.dat' IS DAMAGED: THE LINEUP OF CLUB ROW 12 IS UNSOUND\n"},
    };
    for (const Case &c : cases) {
        // The file of the case before must go, or the case of the missing file would read it.
        std::filesystem::remove("zlc_vrhp.dat");
        if (c.present)
            write("zlc_vrhp.dat", c.bytes);
        uint8_t bytes[LINEUPFILE_BYTES] = {};
        FatalHookScope scope;
        if (c.message == nullptr) {
            EXPECT_EQ(GAMESETUP_ReadLineupFile(bytes), 1);
            EXPECT_EQ(memcmp(bytes, good.data(), sizeof bytes), 0);
            continue;
        }
        try {
            GAMESETUP_ReadLineupFile(bytes);
            ADD_FAILURE() << "accepted " << c.bytes.size() << " bytes";
        } catch (const FatalError &e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
        }
    }
    // With a hook that returns, the failed load runs to its end, and the lineup is compared to
    // show that nothing was copied before the file was accepted.
    FatalHookScope quiet(recordingfatal);
    LINEUPSTRUCT before = league->lineups[0];
    std::filesystem::remove("zlc_vrhp.dat");
    EXPECT_EQ(GAMESETUP_LoadDefaultLineups(), 0);
    EXPECT_EQ(memcmp(&league->lineups[0], &before, sizeof before), 0) << "a bad file leaves the lineups";
}

TEST_F(GameSetup, TheCodecMemoryIsAGallocBlock)
{
    void *block = GAME_Alloc(1000);
    ASSERT_NE(block, nullptr);
    EXPECT_STREQ(blockname(block), "galloc");
    // The size is only bounded from below, as a pool block may be larger than the request.
    EXPECT_GE(blocksize(block), 1000);
    EXPECT_EQ(GAME_Free(block), 1);
}

} // namespace

TEST(GameSetupLink, ClearingInjuriesTouchesOnlyTheConditionOfAll50Cards)
{
    for (int side = 0; side < 2; side++)
        for (int slot = 0; slot < STATS_SIDESLOTS; slot++) {
            // With every bit set, a cleared bit shows wherever it is. All cards are then alike, so
            // the one copied below stands for all 50.
            memset(gamestate.cards[side][slot].words, 0xFF, sizeof gamestate.cards[side][slot].words);
        }
    PLAYERCARDSTRUCT before = gamestate.cards[1][24];
    GAMESETUP_ClearInjuries();
    for (int side = 0; side < 2; side++)
        for (int slot = 0; slot < STATS_SIDESLOTS; slot++) {
            const PLAYERCARDSTRUCT &c = gamestate.cards[side][slot];
            EXPECT_EQ(PLAYERDB_CardField(&c, CARD_CONDITION), 0);
            // The mask 0x3F << 16 takes out six bits, so the word goes from 0xFFFFFFFF to
            // 0xFFC0FFFF, and the fields on either side must survive.
            EXPECT_EQ(c.words[4], before.words[4] & ~(0x3Fu << 16)); // bits 16..21 of the word
            EXPECT_EQ(c.words[3], before.words[3]);
        }
}
