// Player appearance: heads and jersey backs painted from the kit's art, the
// material each of a figure's 17 materials takes, and the pictures'
// bounds.
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

#include "game/league/playerdb.h"
#include "game/league/save.h"
#include "game/render/draw2d.h"
#include "game/render/figure.h"
#include "game/render/motion.h"
#include "game/render/parktest.h"
#include "game/match/gamestateimage.h"
#include "lib/cmn/msg.h"
#include "lib/gfx/move.h"
#include "tools/datakit/figureart.h"
#include "tools/datakit/parkart.h"

namespace {

// The kit's art loaded for park 0, both clubs' cards in place.
class Heads : public ParkTest {
protected:
    void SetUp() override
    {
        ParkTest::SetUp();
        ASSERT_TRUE(KIT_WriteParks(root));
        ASSERT_TRUE(initrow());
        gamestate.park = 0;
        RENDER_SceneLogicSetup();
        renderteams[0] = 2;
        renderteams[1] = 1;
        parkalternate[0] = parkalternate[1] = 0;
        for (int i = 0; i < GAME_ACTORS; i++) {
            ACTORSTRUCT &a = gamestate.actors[i];
            a.card = &gamestate.cards[i / 10][i % 10];
            a.lineupword = static_cast<uint32_t>(i % 10) | static_cast<uint32_t>(i / 10) << 5 | 0x40;
            a.positionindex = static_cast<uint8_t>(i % 10);
        }
        PARK_LoadArt();
    }

    void TearDown() override
    {
        PARK_FreeModels();
        freerow();
        ParkTest::TearDown();
        installpaths = {}; // later tests find their files where they run
    }

    static void look(ACTORSTRUCT &a, int skin, int hair, int beard, int number, const char *name)
    {
        PLAYERCARDSTRUCT *c = a.card;
        PLAYERDB_SetCardField(c, 10, skin);
        PLAYERDB_SetCardField(c, 5, hair);
        PLAYERDB_SetCardField(c, 28, beard);
        PLAYERDB_SetCardField(c, CARD_JERSEY, number);
        int side = static_cast<int>(&a - gamestate.actors) / 10;
        memset(gamestate.names[side][a.lineupword & 31], 0, 32);
        memcpy(gamestate.names[side][a.lineupword & 31], name, strnlen(name, 32));
    }

    static uint8_t at(int entry, int x, int y)
    {
        const WINDOWSTRUCT *w = cardshapes[entry].window;
        return w->picture[w->rowtable[y] + w->columntable[x]];
    }

    // Every picture pixel of a glyph that is not the key lies at (x, y) +
    // its place in the entry's picture.
    static bool glyphat(int entry, const SHAPESTRUCT *g, int x, int y)
    {
        int w = shapewidth(g), h = shapeheight(g);
        for (int gy = 0; gy < h; gy++)
            for (int gx = 0; gx < w; gx++) {
                uint8_t p = shapepixels(g)[gy * shaperowbytes(g) + gx];
                if (p != 255 && at(entry, x + gx, y + gy) != p)
                    return false;
            }
        return true;
    }

    static std::vector<uint8_t> picture(int entry)
    {
        const WINDOWSTRUCT *w = cardshapes[entry].window;
        std::vector<uint8_t> out;
        for (int y = 0; y < w->height; y++)
            for (int x = 0; x < w->width; x++)
                out.push_back(w->picture[w->rowtable[y] + w->columntable[x]]);
        return out;
    }
};

const SHAPESTRUCT *digit(int set, int d, bool mirrored)
{
    if (mirrored)
        return reinterpret_cast<const SHAPESTRUCT *>(parkart.glyphs[set][d]->picture);
    char name[8];
    snprintf(name, sizeof name, "N%02d ", d);
    return findshape(parkart.slots[set == 0 ? ARTSLOT_HOME : ARTSLOT_AWAY], name);
}

TEST_F(Heads, ABaldPlayerWithAFullBeardAndDarkSkin)
{
    ACTORSTRUCT &a = gamestate.actors[3];
    look(a, 2, 0, 4, 12, "BAKER");
    a.motion.flags = MOTIONFLAG_FIELDING;
    HEAD_ComposeHead(&a, 7);
    // Dark skin, no hair at the back of the head, a full beard in colour 5,
    // and the cap on top.
    const uint8_t darkskin = PALETTE_HEAD + 2, beard5 = PALETTE_HEAD + 7;
    EXPECT_EQ(at(7, 3, 14), darkskin);
    EXPECT_EQ(at(7, 24, 15), darkskin);
    EXPECT_EQ(at(7, 3, 25), beard5);
    uint8_t cap = at(7, 20, 2);
    EXPECT_NE(cap, darkskin);
    // Turning to the batting side swaps the cap for the helmet.
    a.motion.flags = 0;
    HEAD_ComposeHead(&a, 7);
    EXPECT_NE(at(7, 20, 2), cap);
    EXPECT_EQ(at(7, 16, 14), at(44, 16, 14));
}

TEST_F(Heads, JerseyNumbersAndNames)
{
    ACTORSTRUCT &a = gamestate.actors[2];
    const int back = 15;
    // One digit centred at x + 11, raised to row 7 with no name.
    look(a, 0, 1, 0, 7, "");
    HEAD_BuildJerseyName(&a, back);
    EXPECT_TRUE(glyphat(back, digit(0, 7, false), 11, 7));
    // Two digits at 1 and 21, row 16 under a name; swapped and mirrored for
    // a left-handed turn.
    look(a, 0, 1, 0, 42, "CARTER");
    HEAD_BuildJerseyName(&a, back);
    EXPECT_TRUE(glyphat(back, digit(0, 4, false), 1, 16));
    EXPECT_TRUE(glyphat(back, digit(0, 2, false), 21, 16));
    a.motion.flags = MOTIONFLAG_MIRROR;
    HEAD_BuildJerseyName(&a, back);
    EXPECT_TRUE(glyphat(back, digit(0, 2, true), 1, 16));
    EXPECT_TRUE(glyphat(back, digit(0, 4, true), 21, 16));
    a.motion.flags = 0;

    // " JR" is cut before the name is fitted.
    look(a, 0, 1, 0, 42, "Carter Jr");
    HEAD_BuildJerseyName(&a, back);
    std::vector<uint8_t> junior = picture(back);
    look(a, 0, 1, 0, 42, "CARTER");
    HEAD_BuildJerseyName(&a, back);
    EXPECT_EQ(picture(back), junior);

    // A number up to 127 fits the card but not the jersey: held at 99.
    look(a, 0, 1, 0, 99, "CARTER");
    HEAD_BuildJerseyName(&a, back);
    std::vector<uint8_t> ninetynine = picture(back);
    look(a, 0, 1, 0, 127, "CARTER");
    HEAD_BuildJerseyName(&a, back);
    EXPECT_EQ(picture(back), ninetynine);

    // A roster name of 32 letters with no terminator is read as 32.
    look(a, 0, 1, 0, 5, "");
    memset(gamestate.names[0][2], 'M', 32);
    HEAD_BuildJerseyName(&a, back);
    EXPECT_TRUE(glyphat(back, digit(0, 5, false), 11, 16));
}

TEST_F(Heads, RepaintingFollowsTheAppearance)
{
    ACTORSTRUCT &a = gamestate.actors[13];
    look(a, 1, 2, 0, 8, "DAVIS");
    HEAD_ComposeTextures();
    EXPECT_EQ(a.appearance & 1, 0);
    HEAD_ComposeTextures();
    EXPECT_EQ(a.appearance & 1, 0);
    // A new side marks him and the next frame repaints his head: the
    // helmet gives way to the cap.
    const int head = 7 + 41;
    uint8_t helmet = at(head, 20, 2);
    a.motion.flags |= MOTIONFLAG_FIELDING;
    HEAD_CheckAppearance(&a);
    EXPECT_EQ(a.appearance & 1, 1);
    HEAD_ComposeTextures();
    EXPECT_NE(at(head, 20, 2), helmet);
}

// A game resumed from its image in a run whose art was loaded fresh paints
// every player as the game's start does, the batter with his helmet, face
// and lettering, whatever the image's appearance bytes say: painted (by
// the run that left the game, into its own art) or, from a run that drew
// nothing, no art set at all (club 1 would paint over club 0's players).
TEST_F(Heads, AResumedGamePaintsEveryPlayerAsAGamesStartDoes)
{
    // Each lineup slot's head and jersey back in club 0's art (club 1 adds 41).
    const int HEADENTRY[10] = {4, 5, 6, 7, 8, 18, 19, 20, 21, 22};
    const int BACKENTRY[10] = {13, 14, 15, 16, 17, 24, 25, 26, 27, 28};
    auto pictures = [&] {
        std::vector<std::vector<uint8_t>> all;
        for (int set = 0; set < 2; set++)
            for (int slot = 0; slot < 10; slot++) {
                all.push_back(picture(HEADENTRY[slot] + 41 * set));
                all.push_back(picture(BACKENTRY[slot] + 41 * set));
            }
        return all;
    };
    for (int i = 0; i < GAME_ACTORS; i++)
        look(gamestate.actors[i], i % 3, 1 + i % 5, i % 5, 10 + i, i < 10 ? "HOMER" : "VISITOR JR");
    for (int i = 0; i < 10; i++)
        gamestate.actors[i].motion.flags |= MOTIONFLAG_FIELDING;
    HEAD_LoadHeads();
    HEAD_ComposeTextures();
    const std::vector<std::vector<uint8_t>> started = pictures();

    for (bool drawn : {true, false}) {
        SCOPED_TRACE(drawn ? "left by a drawn game" : "left by a game that drew nothing");
        if (!drawn)
            for (ACTORSTRUCT &a : gamestate.actors)
                a.appearance = 0;
        std::vector<uint8_t> image(GAMESTATE_IMAGEBYTES);
        GAMESTATE_StoreImage(image.data());
        // The next run: its art as its game's start loads it, then the
        // image put back over the players.
        PARK_FreeArt();
        PARK_LoadArt();
        GAMESTATE_RestoreImage(image.data(), 1);
        HEAD_ComposeTextures();
        const std::vector<std::vector<uint8_t>> resumed = pictures();
        for (size_t n = 0; n < started.size(); n++)
            EXPECT_EQ(resumed[n], started[n]) << (n % 2 ? "back" : "head") << ", club " << n / 20 << " slot "
                                              << n % 20 / 2;
    }
}

TEST_F(Heads, EachOfTheSeventeenMaterials)
{
    ACTORSTRUCT &a = gamestate.actors[12]; // club 1, slot 2
    a.appearance = 2;                      // art set 1
    PLAYERDB_SetCardField(a.card, 10, 2);  // dark skin
    PLAYERDB_SetCardField(a.card, 44, 1);  // the second fielding glove
    PLAYERDB_SetCardField(a.card, 42, 2);  // white batting gloves
    const MATERIALSTRUCT *m[17];
    const int S = 37, T = 37;
    auto check = [&](const int expected[17]) {
        for (int k = 0; k < 17; k++)
            EXPECT_EQ(m[k], &materials[expected[k]]) << k;
    };
    a.motion.flags = MOTIONFLAG_FIELDING;
    HEAD_BindMaterials(m, &a, 100, 0);
    const int fielding[17] = {0, 0, 0, T + 29, 82, S + 9, S + 9, S + 7, S + 8, S + 11, S + 4, T + 19, 77, 74, 77, S, S};
    check(fielding);
    EXPECT_EQ(materials[82].colour, 0xffd65110u);
    EXPECT_EQ(materials[77].colour, 0xff8b6030u);
    a.motion.flags = MOTIONFLAG_MIRROR;
    HEAD_BindMaterials(m, &a, 7000, 0);
    const int batting[17] = {0, 0, 0, T + 29, 84, S + 10, S + 10, S + 7, S + 8, S + 11, S + 6, T + 19, 77, 84, 77, S + 1, S + 1};
    check(batting);
    a.motion.flags = MOTIONFLAG_FIELDING | MOTIONFLAG_CATCHER | MOTIONFLAG_MIRROR;
    HEAD_BindMaterials(m, &a, 100, 0);
    EXPECT_EQ(m[3], &materials[S + 12]); // the masked head, not his own
    EXPECT_EQ(m[5], &materials[S + 15]);
    EXPECT_EQ(m[10], &materials[S + 13]);
    EXPECT_EQ(materials[77].colour, 0xffe0aa70u); // a catcher's skin is the light tone
    HEAD_BindMaterials(m, nullptr, 100, 1);
    const int umpire[17] = {88, 88, 88, 85, 75, 92, 92, 90, 91, 93, 89, 87, 78, 75, 78, 88, 88};
    check(umpire);
    HEAD_BindMaterials(m, nullptr, 100, 0);
    EXPECT_EQ(m[3], &materials[86]);
    // Every record names its card shape entry's picture and size.
    EXPECT_EQ(materials[S + 27 + 2].shape, reinterpret_cast<const SHAPESTRUCT *>(cardshapes[6 + 41].window->picture));
    EXPECT_EQ(materials[S + 27 + 2].width, 32);
}

TEST(HeadPictures, PastingAndTheClubColourKeepToThePictures)
{
    // A 16 x 16 destination inside a larger buffer: a 16 x 16 source put 15
    // rows down and 12 bytes in writes one row of 4 bytes and nothing past
    // the picture.
    std::vector<uint8_t> block(SHAPE_HEADERSIZE + 16 * 16 + 64, 0xEE);
    SHAPESTRUCT *d = reinterpret_cast<SHAPESTRUCT *>(block.data());
    setshapeheader(d, SHAPE_8, 16, 16);
    memset(shapepixels(d), 0, 16 * 16);
    std::vector<uint8_t> sblock(SHAPE_HEADERSIZE + 16 * 16, 0);
    SHAPESTRUCT *s = reinterpret_cast<SHAPESTRUCT *>(sblock.data());
    setshapeheader(s, SHAPE_8, 16, 16);
    memset(shapepixels(s), 9, 16 * 16);
    HEAD_PasteImage(d, s);
    int nines = 0;
    for (int i = 0; i < 16 * 16; i++)
        nines += shapepixels(d)[i] == 9;
    EXPECT_EQ(nines, 4);
    EXPECT_EQ(shapepixels(d)[15 * 16 + 12], 9);
    for (int i = 16 * 16; i < 16 * 16 + 64; i++)
        ASSERT_EQ(shapepixels(d)[i], 0xEE);
}

TEST_F(Heads, TheClubColourReadsOnlyItsPicture)
{
    // A 4 x 2 picture in 5-6-5 with larger values past its end.
    std::vector<uint8_t> block(SHAPE_HEADERSIZE + 8 * 2 + 64, 0xFF);
    SHAPESTRUCT *p = reinterpret_cast<SHAPESTRUCT *>(block.data());
    setshapeheader(p, SHAPE_16, 4, 2);
    const uint16_t pixels[8] = {0x0001, 0x07E0, 0x1234, 0xF800, 0x0010, 0x0002, 0x0003, 0x0004};
    memcpy(shapepixels(p), pixels, sizeof pixels);
    WINDOWSTRUCT fake = {};
    fake.picture = block.data();
    WINDOWSTRUCT *saved = cardshapes[34].window;
    cardshapes[34].window = &fake;
    EXPECT_EQ(HEAD_ClubColour(0), 0xff000000u | 31u << 16);
    cardshapes[34].window = saved;
}

// The head parts file missing, empty or cut is named in the log with what
// the game does without it; a whole one is not named.
TEST_F(Heads, AMissingOrDamagedHeadPartsFileIsNamed)
{
    int checks = checkswitch, output = outputmode;
    checkswitch = 0;
    outputmode = 2;
    std::vector<uint8_t> whole = KIT_HeadParts(0), cut(whole.begin(), whole.begin() + (long)whole.size() / 3), empty;
    const struct {
        const std::vector<uint8_t> *bytes; // null: no file
        const char *says;
        bool pipe = false; // a pipe in the file's place
    } cases[] = {
        {&whole, ""},
        {&cut, "HEAD_LoadHeads - HEAD PARTS FILE 'zhead.fsh' IS DAMAGED: THE PLAYERS HAVE NO FACES\n"},
        {nullptr, "HEAD_LoadHeads - HEAD PARTS FILE 'zhead.fsh' IS MISSING: THE PLAYERS HAVE NO FACES\n"},
        {&empty, "HEAD_LoadHeads - HEAD PARTS FILE 'zhead.fsh' IS EMPTY: THE PLAYERS HAVE NO FACES\n"},
        {&whole, ""},
        {&whole, "HEAD_LoadHeads - HEAD PARTS FILE 'zhead.fsh' IS A PIPE, NOT A FILE: THE PLAYERS HAVE NO FACES\n",
         true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.says);
        std::filesystem::remove(root + "/teams/zhead.fsh");
        int otherend = -1; // held, so that a load that would wait for a writer fails here instead
        if (c.pipe) {
            ASSERT_EQ(mkfifo((root + "/teams/zhead.fsh").c_str(), 0600), 0);
            otherend = open((root + "/teams/zhead.fsh").c_str(), O_RDWR | O_NONBLOCK);
            ASSERT_GE(otherend, 0);
        } else if (c.bytes != nullptr) {
            ASSERT_TRUE(KIT_WriteFile(root + "/teams/zhead.fsh", *c.bytes));
        }
        // Each game loads them: the file is named once, not at every game.
        testing::internal::CaptureStdout();
        HEAD_LoadHeads();
        HEAD_LoadHeads();
        std::string said = testing::internal::GetCapturedStdout();
        if (otherend >= 0)
            close(otherend);
        // The park loader's own refusal may come first; the file's name
        // comes with the consequence.
        if (c.says[0] == 0) {
            EXPECT_EQ(said.find("HEAD_LoadHeads"), std::string::npos) << said;
        } else {
            EXPECT_NE(said.find(c.says), std::string::npos) << said;
            EXPECT_EQ(said.find("HEAD_LoadHeads", said.find(c.says) + 1), std::string::npos) << said;
        }
        EXPECT_EQ(HEAD_HeadParts() != nullptr, c.bytes == &whole && !c.pipe);
    }
    checkswitch = checks;
    outputmode = output;
}

TEST_F(Heads, ADamagedHeadPartsFileLeavesPlainHeads)
{
    int checks = checkswitch;
    checkswitch = 0; // as the game runs: a refused file is logged, not fatal
    std::vector<uint8_t> parts = KIT_HeadParts(0);
    parts.resize(parts.size() / 3);
    ASSERT_TRUE(KIT_WriteFile(root + "/teams/zhead.fsh", parts));
    PARK_LoadArt();
    ACTORSTRUCT &a = gamestate.actors[1];
    look(a, 2, 3, 4, 10, "EVANS");
    std::vector<uint8_t> before = picture(5);
    HEAD_ComposeHead(&a, 5);
    // No skin, hair or beard to draw: only the helmet goes on.
    EXPECT_EQ(at(5, 3, 14), before[14 * 32 + 3]);
    // Marked as packed in a kind nobody reads: refused, the game goes on.
    EXPECT_EQ(HEAD_UseHeadParts(reinterpret_cast<const uint8_t *>("\x12\xFB\x00\x10\x00\x00\x00\x00"), 8), 0);
    for (int flip = 0; flip < 64; flip++) {
        parts = KIT_HeadParts(0);
        parts[static_cast<size_t>(flip * 37) % parts.size()] ^= 0x5A;
        ASSERT_TRUE(KIT_WriteFile(root + "/teams/zhead.fsh", parts));
        PARK_LoadArt();
        HEAD_ComposeHead(&a, 5);
    }
    checkswitch = checks;
}

} // namespace
