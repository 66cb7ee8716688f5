// Golden trajectories: the flight of one batted ball in every park of the
// kit (its walls, physics row and a wind drawn from the seed) and of a
// knuckleball per seed, hashed tick by tick. A change to any step of the
// integration, the walls, the wind or the draws shows here.
#include "game/sim/pitching.h"
#include "game/render/parktest.h"
#include "game/sim/ball.h"

namespace {

using BallGolden = ParkTest;

uint64_t hashflight(uint64_t h, const BALLSTRUCT &b)
{
    auto mix = [&h](int32_t v) {
        for (int i = 0; i < 4; i++)
            h = (h ^ (static_cast<uint32_t>(v) >> (8 * i) & 0xFF)) * 0x100000001B3ull;
    };
    for (int k = 0; k < 3; k++) {
        mix(b.position16[k]);
        mix(b.velocity16[k]);
    }
    mix(b.overWall << 8 | b.touchedWall << 4 | b.groundContacts);
    return h;
}

void seed(uint32_t s)
{
    ParkTest::reseed();
    gamerandom[5] ^= s;
    gamerandom[0] += s * 0x9E3779B9u;
}

const uint64_t BATTED[34] = {
    0x3CF7D2B58A7A3E5Dull, 0xF8F2EC6E3B43B843ull, 0x2FFCEA703F9D6DA3ull, 0xF847D8C15F743348ull,
    0xCD9962B6D835FFB1ull, 0x57E53F6DC36A0319ull, 0x5768EBC160BD03BFull, 0xDA91E128E353447Dull,
    0xB1DB4CD27CC615E8ull, 0x6A98BC55E65A37C5ull, 0xA740F0BB46E701E1ull, 0x50DA633A71A59777ull,
    0x7C9CC85A404580E1ull, 0xC17507B7B59F5ED3ull, 0xF47AF3324720E213ull, 0xDCEF002F65B89072ull,
    0x127B1BEDB764D6B3ull, 0x7145662E5293AA6Cull, 0xD927ACF616711C28ull, 0x29CA081BFF1D74F0ull,
    0xCBE95847B3B074E1ull, 0xA74C2A916FA96663ull, 0x5A2EE6C076C1E934ull, 0x1AF11FED00DDDDFAull,
    0x3AA936BB45257278ull, 0xBAA5FFD8CF0AE776ull, 0x9EBB42733EE0719Eull, 0x1C0F7E498CBD560Bull,
    0xF8126C35601ADABBull, 0x3443FC9C8FD0D3D5ull, 0x29BD6D6FF31A22C9ull, 0x8582BC8798BF6EA1ull,
    0xE423F5D7F2F703CAull, 0xDDFA0EFDD8F46502ull,
};
const uint64_t KNUCKLE[4] = {0xB4D3124B7C7C251Eull, 0x3B6F45780C19A98Full, 0x8C0B62411C456417ull, 0x480E605AEC2A57F9ull};

} // namespace

TEST_F(BallGolden, ABattedBallInEveryPark)
{
    ASSERT_TRUE(KIT_WriteParks(root));
    gamesettings.wind = 1;
    std::string actual;
    for (int park = 0; park < PARKTABLE_COUNT; park++) {
        seed(static_cast<uint32_t>(park));
        gamestate.park = static_cast<uint8_t>(park);
        gamesettings.sky = static_cast<uint8_t>(park & 3);
        RENDER_SceneLogicSetup();
        PARK_PickWind();
        BALL_LoadPhysicsConstants();
        const int32_t home[3] = {0, 48, 0};
        BALL_Launch(home, 41, 7400 + 100 * park, 5200);
        uint64_t h = 0xCBF29CE484222325ull;
        for (int tick = 0; tick < 1500 && gamestate.ball.inFlight; tick++) {
            BALL_Update();
            h = hashflight(h, gamestate.ball);
        }
        char line[64];
        snprintf(line, sizeof line, "0x%016llXull,%s", static_cast<unsigned long long>(h), park % 2 ? "\n" : " ");
        actual += line;
        EXPECT_EQ(h, BATTED[park]) << "park " << park;
    }
    if (HasFailure())
        printf("%s", actual.c_str());
}

TEST_F(BallGolden, AKnuckleballPerSeed)
{
    static const int8_t zone[6] = {69, 32, -16, 16, 48, -16};
    for (int i = 0; i < 6; i++)
        gamestate.play.b[PLAY_STRIKEZONE + i] = gamestate.play.b[PLAY_CONTACTBOX + i] = static_cast<uint8_t>(zone[i]);
    gamestate.play.b[PLAY_PITCHKIND] = 4;
    // The air of a night game in the first park, loaded as a game loads
    // it, not whatever an earlier flight left.
    gamesettings.sky = 1;
    BALL_LoadPhysicsConstants();
    // A 90 mph knuckleball by a visitor rated 50 (level 128).
    gamestate.pitchflight = (90 - 30) * 25 / 64;
    PLAYERDB_SetPitcherField(&gamestate.ratings[1][0], PITCHKINDFIELDS[4].rating, 50);
    std::string actual;
    for (uint32_t s = 0; s < 4; s++) {
        seed(s);
        gamestate.play.b[PLAY_STRIKEFLAG] = 0;
        const int32_t release[3] = {-620, 96, 620}, target[3] = {0, 50, 0};
        BALL_ReleasePitch(release, target);
        uint64_t h = 0xCBF29CE484222325ull;
        for (int tick = 0; tick < 90 && gamestate.ball.position[2] - gamestate.ball.position[0] > -200; tick++) {
            BALL_UpdatePitch();
            h = hashflight(h, gamestate.ball);
        }
        char line[64];
        snprintf(line, sizeof line, "0x%016llXull, ", static_cast<unsigned long long>(h));
        actual += line;
        EXPECT_EQ(h, KNUCKLE[s]) << "seed " << s;
    }
    if (HasFailure())
        printf("%s\n", actual.c_str());
}
