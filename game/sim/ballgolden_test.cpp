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
    0xEA4FF8B77D302834ull, 0xEF68C7B8959C3654ull, 0x102617BD9C0A2A7Cull, 0x79E115920857936Aull,
    0xA33415D581C11AA6ull, 0xC2786E8287DB4F0Bull, 0x4A8570F6190A2084ull, 0xF9B3450DCEFFB98Aull,
    0xC9C9DA22306E4964ull, 0xBC50A91DF4A07274ull, 0x07F3475A0C8BA101ull, 0x2B03968942FA487Full,
    0x755D1D4583E133AFull, 0x5F673E98F2591117ull, 0x0EB8B028B6CDC2B3ull, 0xDCEF002F65B89072ull,
    0xCC2C10A151ACDC92ull, 0x79FC1B12BE75D3C5ull, 0xCE67A883680A992Bull, 0x93D5B27CF29670FFull,
    0x622E223F79B54C6Cull, 0x1254FD6495A4B89Aull, 0x1E4F05A54C939F32ull, 0x1DE35CDA92755CB5ull,
    0xFC596C490724EAA6ull, 0x9215B966A29890B4ull, 0x425807CB762B6A7Bull, 0xE66BD9E6D8136CD6ull,
    0xA123512AEB6D7315ull, 0x286D25CD115B4572ull, 0xBD7909F1CEF8A7DCull, 0xB6E1CBC86AE16DEDull,
    0x0537F07187BB069Full, 0x3A69BAD52F5E3FB6ull,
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
