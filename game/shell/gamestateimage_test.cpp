// The game-state block's stored image: its layout, the round trip through
// a suspended game, and the images a restore refuses.
#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <vector>

#include "game/league/save.h"
#include "game/league/settings.h"
#include "game/render/motiontest.h"
#include "game/shell/control.h"
#include "game/shell/flow.h"
#include "game/shell/gamelog.h"
#include "game/shell/gamelogtest.h"
#include "game/shell/gamestate.h"
#include "game/shell/gamestateimage.h"
#include "lib/cmn/mem.h"

namespace {

typedef std::vector<uint8_t> IMAGE;

void put32(IMAGE &image, int at, uint32_t v)
{
    for (int i = 0; i < 4; i++)
        image[at + i] = static_cast<uint8_t>(v >> (8 * i));
}

int actorat(int i)
{
    return GAMESTATEIMAGE_ACTORS + GAMESTATEIMAGE_ACTORBYTES * i;
}

int slotat(int s)
{
    return GAMESTATEIMAGE_SLOTS + GAMESTATEIMAGE_SLOTBYTES * s;
}

// The figure records that begin with a motion state, and its callback word.
std::vector<int> motionrecords(void)
{
    std::vector<int> at;
    for (int i = 0; i < GAME_ACTORS; i++)
        at.push_back(actorat(i));
    for (int i = 0; i < GAME_UMPIRES; i++)
        at.push_back(15116 + 160 * i);
    for (int i = 0; i < GAME_EXTRAS; i++)
        at.push_back(15756 + 160 * i);
    return at;
}

IMAGE store(void)
{
    IMAGE image(GAMESTATE_IMAGEBYTES);
    GAMESTATE_StoreImage(image.data());
    return image;
}

// Random bytes in every field, with each reference, callback and count put
// back in its range, and what a restore sets again already so: a stored
// image as a game could have left it.
IMAGE randomimage(uint32_t seed)
{
    std::mt19937 random(seed);
    std::vector<uint8_t> coverage(GAMESTATE_IMAGEBYTES);
    GAMESTATE_ImageCoverage(coverage.data());
    IMAGE image(GAMESTATE_IMAGEBYTES);
    for (int i = 0; i < GAMESTATE_IMAGEBYTES; i++)
        image[i] = coverage[i] ? static_cast<uint8_t>(random()) : 0;
    put32(image, 0, random() % 53);
    for (int at = 12; at < 100; at += 4)
        put32(image, at, random() % (GAME_ACTORS + 1));
    for (int at = 108; at < 160; at += 4)
        put32(image, at, random() % (GAME_ACTORS + 1));
    for (int at : {524, 528})
        put32(image, at, random() % (GAME_ACTORS + 1));
    put32(image, 160, random() % (GAME_UMPIRES + 1));
    put32(image, 204, random() % (GAME_ACTORS + 1));
    for (int at = 500; at < 520; at += 4)
        put32(image, at, random() % (GAME_ACTORS + 1));
    for (int at : motionrecords())
        put32(image, at + 40, random() % (GAMESTATE_CALLBACKCOUNT + 1));
    for (int i = 0; i < GAME_ACTORS; i++) {
        image[actorat(i) + GAMESTATEIMAGE_ACTORCONTROL] = 0;
        image[actorat(i) + 155] |= 1; // bit 24 of the status word
    }
    for (int s = 0; s < GAME_CONTROLSLOTS; s++)
        put32(image, slotat(s), 0);
    // Slot 2 drives actor 13, slot 6 actor 4.
    put32(image, slotat(2), 14);
    image[actorat(13) + GAMESTATEIMAGE_ACTORCONTROL] = 3;
    put32(image, slotat(6), 5);
    image[actorat(4) + GAMESTATEIMAGE_ACTORCONTROL] = 7;
    for (int n = 0; n < 2 * STATS_SIDESLOTS; n++)
        image[111132 + 32 * n + 31] = 0;
    image[GAMESTATEIMAGE_PLAYSTATE] = static_cast<uint8_t>(random() % 35);
    image[GAMESTATEIMAGE_PLAYSTATE + 1] = static_cast<uint8_t>(random() % 35);
    int used = static_cast<int>(random() % (GAMELOG_BYTES + 1));
    image[GAMESTATEIMAGE_LOG + 4096] = static_cast<uint8_t>(used);
    image[GAMESTATEIMAGE_LOG + 4097] = static_cast<uint8_t>(used >> 8);
    for (int at : {4098, 4102, 4104}) {
        int v = used > 0 ? static_cast<int>(random() % used) : 0;
        image[GAMESTATEIMAGE_LOG + at] = static_cast<uint8_t>(v);
        image[GAMESTATEIMAGE_LOG + at + 1] = static_cast<uint8_t>(v >> 8);
    }
    return image;
}

struct GameStateImage : ::testing::Test {
    MOTIONKITFOLDER motionkit; // the game's reset loads the motion bank
    void SetUp() override { gamestate = GAMESTATESTRUCT{}; }
};

// No byte of the image is stored by two fields, and every field lies
// inside it.
TEST_F(GameStateImage, FieldsDoNotOverlap)
{
    std::vector<uint8_t> coverage(GAMESTATE_IMAGEBYTES);
    GAMESTATE_ImageCoverage(coverage.data());
    int stored = 0;
    for (int i = 0; i < GAMESTATE_IMAGEBYTES; i++) {
        ASSERT_LE(coverage[i], 1) << "byte " << i;
        stored += coverage[i];
    }
    // The set-up tables alone fill most of the block.
    EXPECT_GT(stored, 100000);
    EXPECT_EQ(coverage[0], 1);
    EXPECT_EQ(coverage[GAMESTATEIMAGE_FLOWSTATE], 1);
    EXPECT_EQ(coverage[GAMESTATEIMAGE_LOG + 4105], 1);
}

TEST_F(GameStateImage, RoundTripsByteForByte)
{
    for (uint32_t seed : {1u, 2u, 3u, 99u}) {
        IMAGE image = randomimage(seed);
        ASSERT_EQ(GAMESTATE_CheckImage(image.data()), 1) << seed;
        GAMESTATE_RestoreImage(image.data(), 1);
        EXPECT_EQ(store(), image) << seed;
    }
}

// A game in progress, through the suspended game's own build and restore.
TEST_F(GameStateImage, ASuspendedGameComesBackAsItWasLeft)
{
    ASSERT_GT(initmemsize(MEM_RAMSIZE), 0);
    gamesettings = GAMESETTINGSSTRUCT{};
    gamesettings.gamelength = 4;
    gamestate.play.b[0] = 12;
    gamestate.play.b[1] = 30;
    gamestate.play.b[PLAY_CONTROLSIDE] = 1;
    for (int s = 1; s < GAME_CONTROLSLOTS; s++)
        gamestate.play.b[PLAY_CONTROLSIDE + s] = CONTROLSIDE_NONE;
    FLOW_Init();
    FLOW_SetRoles();
    for (int i = 0; i < GAME_ACTORS; i++)
        gamestate.actors[i].lineupword = static_cast<uint32_t>(i % 10) | static_cast<uint32_t>(i / 10) << 5 | 0x40;
    FLOW_SetBatter();
    CONTROL_Attach(gamestate.batter, &gamestate.slots[0]);
    FLOW_Goto(12);
    gamestate.runners[2] = &gamestate.actors[3];
    logstart();
    logquickhalf();
    logappearance(0x05, {{2, 0x5A, 0x80}});
    for (ACTORSTRUCT &a : gamestate.actors)
        a.status |= 1u << 24;
    IMAGE before = store();

    void *image = SAVE_BuildGameImage("game");
    ASSERT_NE(image, nullptr);
    gamestate = GAMESTATESTRUCT{};
    ASSERT_EQ(SAVE_RestoreGameImage(image), 1);
    freememadr(image);
    EXPECT_EQ(store(), before);
    EXPECT_EQ(gamestate.handler, FLOW_State12);
    EXPECT_EQ(gamestate.batter->control, &gamestate.slots[0]);
    EXPECT_EQ(gamestate.actors[13].card, &gamestate.cards[1][3]);
    EXPECT_EQ(gamestate.slots[0].actiontable, CONTROL_ActionTable(0));
    exitmem();
}

// Unknown state numbers and references out of range are refused, and the
// game state is left as it was.
TEST_F(GameStateImage, RefusesWhatItCannotMapBack)
{
    struct Case {
        const char *what;
        void (*spoil)(IMAGE &);
    };
    const Case cases[] = {
        {"state 53", [](IMAGE &m) { put32(m, 0, 53); }},
        {"state 82", [](IMAGE &m) { put32(m, 0, 82); }},
        {"state 84", [](IMAGE &m) { put32(m, 0, 84); }},
        {"state 0x10000", [](IMAGE &m) { put32(m, 0, 0x10000); }},
        {"an unknown handler", [](IMAGE &m) { put32(m, 0, 0xFFFFFFFE); }},
        {"batter 21", [](IMAGE &m) { put32(m, 28, 21); }},
        {"runner slot 21", [](IMAGE &m) { put32(m, 152, 21); }},
        {"umpire 5", [](IMAGE &m) { put32(m, 160, 5); }},
        {"callback beyond the table", [](IMAGE &m) { put32(m, actorat(7) + 40, GAMESTATE_CALLBACKCOUNT + 1); }},
        {"slot 9", [](IMAGE &m) { m[actorat(2) + GAMESTATEIMAGE_ACTORCONTROL] = 9; }},
        {"a slot's actor 21", [](IMAGE &m) { put32(m, slotat(1), 21); }},
        {"a link one way", [](IMAGE &m) { put32(m, slotat(5), 8); }},
        {"links that disagree", [](IMAGE &m) { m[actorat(4) + GAMESTATEIMAGE_ACTORCONTROL] = 3; }},
        {"club 35", [](IMAGE &m) { m[GAMESTATEIMAGE_PLAYSTATE + 1] = 35; }},
    };
    const IMAGE good = randomimage(5);
    ASSERT_EQ(GAMESTATE_CheckImage(good.data()), 1);
    for (const Case &c : cases) {
        IMAGE image = good;
        c.spoil(image);
        EXPECT_EQ(GAMESTATE_CheckImage(image.data()), 0) << c.what;
        gamestate = GAMESTATESTRUCT{};
        gamestate.play.b[PLAY_INNING] = 7;
        GAMESTATE_RestoreImage(image.data(), 1);
        EXPECT_EQ(gamestate.play.b[PLAY_INNING], 7) << c.what;
        EXPECT_EQ(gamestate.handler, nullptr) << c.what;
    }
    // A block that was never started has no handler, and that is fine.
    IMAGE idle = good;
    put32(idle, 0, 0xFFFFFFFF);
    EXPECT_EQ(GAMESTATE_CheckImage(idle.data()), 1);
}

TEST_F(GameStateImage, PartialRestoreTakesOnlyTheClubs)
{
    IMAGE image = randomimage(8);
    gamestate.play.b[PLAY_INNING] = 3;
    GAMESTATE_RestoreImage(image.data(), 0);
    EXPECT_EQ(gamestate.play.b[0], image[GAMESTATEIMAGE_PLAYSTATE]);
    EXPECT_EQ(gamestate.play.b[1], image[GAMESTATEIMAGE_PLAYSTATE + 1]);
    EXPECT_EQ(gamestate.play.b[PLAY_INNING], 3);
    EXPECT_EQ(gamestate.handler, nullptr);
}

// A log that says it holds more than it can is started again; a cursor or
// a shortcut beyond the bytes in use is pulled back.
TEST_F(GameStateImage, ARestoredLogStaysInsideItsBytes)
{
    IMAGE image = randomimage(11);
    put32(image, GAMESTATEIMAGE_LOG + 4096, 5000 | 4000u << 16);
    GAMESTATE_RestoreImage(image.data(), 1);
    EXPECT_EQ(gamestate.log.used, 0);
    EXPECT_EQ(gamestate.log.cursor, 0);
    EXPECT_EQ(gamestate.log.bytes[0], 0xFF);
    EXPECT_EQ(GAMELOG_Last(), GAMELOG_NONE);

    image = randomimage(12);
    put32(image, GAMESTATEIMAGE_LOG + 4096, 100 | 300u << 16);
    put32(image, GAMESTATEIMAGE_LOG + 4102, 200 | 4000u << 16);
    GAMESTATE_RestoreImage(image.data(), 1);
    EXPECT_EQ(gamestate.log.used, 100);
    EXPECT_EQ(gamestate.log.cursor, 100);
    EXPECT_EQ(gamestate.log.inning4at, 0);
    EXPECT_EQ(gamestate.log.inning7at, 0);
}

} // namespace
