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
    0x75412D6C933C43E7ull, 0xCE68B953C4A3167Bull, 0xA1BA1ED587CD5D11ull, 0xA5D9F5AE918F5BD9ull,
    0x1AA196DC6EC47731ull, 0x5B8BAEFA3253962Aull, 0xF7AAF799CA56298Cull, 0x3E9252457A6E7371ull,
    0x9820914A073B2650ull, 0xA2415347A997BE72ull, 0x76529BE6BC4D7CA7ull, 0x9BB5ED24F87F2895ull,
    0x600878CE2CC86109ull, 0x033AAF6C3FD869C1ull, 0x4C962055F75662A7ull, 0xDCEF002F65B89072ull,
    0x70774EEF805B96E3ull, 0x5FBC906A6CC2EA1Dull, 0x1E56F80A7EA99706ull, 0x4A2EE6255BDEC6CBull,
    0xBAABE2ADCA539A47ull, 0x5A62FADDEF621F82ull, 0x394781E1B7465F3Dull, 0x971A442C89A69C07ull,
    0xC2C4A05F6729F705ull, 0xC04E150E0AE8DF98ull, 0x6BAA5FBCA10CB8A5ull, 0x709143476A6FAFECull,
    0xF1B0D8DFE365D896ull, 0x1F807CC8C0AC24A9ull, 0x2D6B71D8B6E8BAE9ull, 0x8582BC8798BF6EA1ull,
    0xD6C748EDAB2BA46Eull, 0x3A8F38A24A7C92C5ull,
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
