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
    0x4671401655CB30C2ull, 0x80E822C68A588981ull, 0x20E90ABB0D11C635ull, 0xCF02E7C911CC359Aull,
    0x8A1CD525456C00FEull, 0x4984AB405C3A8E9Full, 0xD437FAA779340929ull, 0x3340115CACA0AFF8ull,
    0xBC27F5066E5E6A83ull, 0xFBCD30225FC05164ull, 0xB7274089B654D3D2ull, 0x8D1890D2CD6FF5BBull,
    0x11F0A12EDCF7CDC8ull, 0x2A0CD51000B0E2FAull, 0x626016A96B67EA67ull, 0x55822122696956BDull,
    0xCDA815858AB2F61Bull, 0x838F219C57D63DD1ull, 0x395FA71FD01CAF59ull, 0xD560E0730B3F9F84ull,
    0x2AD50062768A082Dull, 0x108C469C5212DAEDull, 0x54BDAF9E5FB2049Dull, 0x7B14E7EE68A7B710ull,
    0x001776441170378Bull, 0xBDF4AA899771FFB1ull, 0xD8CB34F1D9CE88B3ull, 0xC7DB1E11D6ACEB21ull,
    0xB57C23E95BB01E3Full, 0xD49CCD091E794750ull, 0xC98A3C67606972B1ull, 0xB4F1ED7AA9F8FDF2ull,
    0x1BFFC44616D1A718ull, 0xBC67F1F08DB14C4Dull,
};
const uint64_t KNUCKLE[4] = {0xB4D3124B7C7C251Eull, 0x3B6F45780C19A98Full, 0x8C0B62411C456417ull, 0x480E605AEC2A57F9ull};

} // namespace

TEST_F(BallGolden, ABattedBallInEveryPark)
{
    ASSERT_TRUE(KIT_WriteParks(root));
    gamesettings.wind = 1;
    std::string actual;
    for (int park = 0; park < PARK_COUNT; park++) {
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
        gamestate.play.b[140 + i] = gamestate.play.b[147 + i] = static_cast<uint8_t>(zone[i]);
    gamestate.play.b[PLAY_PITCHKIND] = 4;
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
