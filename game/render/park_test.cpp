#include "game/render/parktest.h"

#include <algorithm>
#include <cmath>

#include "game/render/figure.h"
#include "lib/sys/driver.h"

#include "lib/gfx/colour.h"
#include "lib/gfx/shape.h"
#include "tools/datakit/pack.h"
#include "tools/datakit/parkart.h"
#include "tools/datakit/shapes.h"

namespace {

using Park = ParkTest;

KITBYTES pictures(void)
{
    std::vector<std::pair<std::string, std::vector<uint8_t>>> shapes;
    for (const char *name : {"aaaa", "wall"})
        shapes.push_back({name, KIT_ShapeRecord(SHAPE_8, 2, 2, {1, 2, 3, 4})});
    return KIT_BuildShapeFile(shapes);
}

KITBYTES piece(int x)
{
    std::vector<KITVERTEXSTRUCT> v = {{x, 0, 5000}, {x + 10, 0, 5000}, {x + 10, 90, 5000}};
    std::vector<KITFACESTRUCT> f = {{3, 0, 0, 0, {0, 1, 2, 0}, {0, 0, 0, 0}}};
    return KIT_Object(v, f, 0, 0);
}

} // namespace

TEST_F(Park, TheKitsParksLoadWithTheirWalls)
{
    ASSERT_TRUE(KIT_WriteParks(root));
    for (int accelerator = 0; accelerator < 2; accelerator++) {
        acceleratorflag = accelerator;
        for (int park : {0, 1, 2, 33}) {
            gamestate.park = static_cast<uint8_t>(park);
            for (PARKRECORDSTRUCT &r : parktable)
                r.colours[0] = r.colours[1] = 0;
            RENDER_SceneLogicSetup();
            // Every park record takes the grass and dirt colours.
            for (const PARKRECORDSTRUCT &r : parktable) {
                EXPECT_EQ(r.colours[0], 0xFF507048u);
                EXPECT_EQ(r.colours[1], 0xFFA87040u);
            }
            ASSERT_NE(parkmodels.mound, nullptr);
            int pieces = 0;
            while (parkmodels.stadium[pieces] != nullptr)
                pieces++;
            EXPECT_EQ(pieces, 3);
            EXPECT_EQ(parkmodels.mound->handles, parkhandles);
            EXPECT_EQ(walls.count, 22) << park;
            // The accelerator's ground models add the grass texture.
            ASSERT_EQ(parkmodels.texturecount, accelerator ? 5 : 4);
            EXPECT_EQ(parkmodels.field != nullptr, accelerator == 1);
            EXPECT_EQ(parkmodels.dirt != nullptr, accelerator == 1);
            const int kinds[4] = {TEXKIND_OPAQUE, TEXKIND_OPAQUE, TEXKIND_OPAQUE, TEXKIND_KEYED};
            for (int i = 0; i < 4; i++) {
                EXPECT_EQ(parkmodels.textures[i].kind, kinds[i]);
                EXPECT_NE(parkmodels.textures[i].shape, nullptr);
            }
            EXPECT_EQ(parkmodels.missingshapes, 0);
            // Every kit field has the grass infield's arc to chalk.
            EXPECT_NE(parkmodels.circle, nullptr) << park;
        }
    }
}

// The chalk arc belongs where the infield dirt gives way to the grass: a
// park whose field picture shows that edge along the whole arc carries
// the marking word, and one whose field does not, does not.
TEST_F(Park, EveryKitFieldWithTheInfieldArcCarriesTheMarkingWord)
{
    ASSERT_TRUE(KIT_WriteParks(root));
    auto isdirt = [](uint8_t p) { return p >= KITPAL_DIRT && p < KITPAL_DIRT + 16; };
    auto isgrass = [](uint8_t p) { return p >= KITPAL_GRASSA && p < KITPAL_GRASSB + 16; };
    for (int park = 0; park < PARKTABLE_COUNT; park++) {
        gamestate.park = static_cast<uint8_t>(park);
        RENDER_SceneLogicSetup();
        ASSERT_NE(parkmodels.fieldpictures, nullptr) << park;
        const SHAPESTRUCT *infl = findshape(parkmodels.fieldpictures, "infl");
        ASSERT_NE(infl, nullptr) << park;
        const uint8_t *texels = shapepixels(infl);
        // The ground texel under world point (x, z): the field picture is
        // turned 45 degrees, home plate at (512, 896), 3.2 units a texel.
        auto at = [&](double x, double z) {
            const double k = 0.707106781373095;
            double gx = -(x + z) * k, gz = (x - z) * k;
            int u = static_cast<int>(std::lround(512 - gx / 3.2)), v = static_cast<int>(std::lround(896 + gz / 3.2));
            return texels[1024 * v + u];
        };
        // Across the middle of each of the arc's quads, a foot and a half
        // inside its inner edge and outside its outer edge.
        float *arc = PARK_BuildArc();
        ASSERT_NE(arc, nullptr);
        bool edge = true;
        for (int q = 0; q < PARK_ARCQUADS; q++) {
            const float *c = arc + 12 * q;
            double ix = (c[0] + c[9]) / 8, iz = (c[2] + c[11]) / 8; // inner edge, world units
            double ox = (c[3] + c[6]) / 8, oz = (c[5] + c[8]) / 8;  // outer edge
            double dx = ox - ix, dz = oz - iz, l = std::sqrt(dx * dx + dz * dz);
            dx *= 24 / l, dz *= 24 / l;
            edge = edge && isdirt(at(ix - dx, iz - dz)) && isgrass(at(ox + dx, oz + dz));
        }
        freememadr(arc);
        EXPECT_TRUE(edge) << park; // the kit's fields all have it
        EXPECT_EQ(PARKINFO[park].markings != 0, edge) << PARKINFO[park].stem;
        EXPECT_EQ(parkmodels.circle != nullptr, edge) << PARKINFO[park].stem;
    }
}

TEST_F(Park, ParkNumbersWrapAtThirtyFour)
{
    // No park archive here: the missing park's fatal report is only
    // recorded, and the scene's choices go on.
    FatalHookScope quiet(recordingfatal);
    for (int park : {34, 35, 67}) {
        gamestate.park = static_cast<uint8_t>(park);
        RENDER_SceneLogicSetup();
        EXPECT_EQ(gamestate.park, park % 34);
        EXPECT_EQ(parkcurrent, &parktable[park % 34]);
        EXPECT_STREQ(parkcurrent->info->stem, PARKINFO[park % 34].stem);
    }
}

TEST_F(Park, PiecesEndAtTheFirstMissingOne)
{
    std::vector<KITENTRYSTRUCT> entries = {{"ashby.3tx", KIT_TextureList({1}, {"wall"})}};
    for (int n : {0, 1, 2, 3, 4, 5, 7}) {
        char name[16];
        snprintf(name, sizeof name, "ashby%02d.3ob", n);
        entries.push_back({name, piece(100 * n)});
    }
    writearchive("zashby.viv", entries);
    EXPECT_EQ(PARK_Load(), 1);
    int pieces = 0;
    while (parkmodels.stadium[pieces] != nullptr)
        pieces++;
    EXPECT_EQ(pieces, 6);
    EXPECT_EQ(parkmodels.mound, nullptr); // none in this archive
    EXPECT_EQ(parkmodels.pictures, nullptr);
}

TEST_F(Park, APictureSetLeadingWithNoPictureGivesNoColours)
{
    uint32_t before[256];
    getpalette(0, 256, before);
    KITBYTES odd = KIT_BuildShapeFile({{"wall", KIT_ShapeRecord(0x30, 2, 2, {1, 2, 3, 4})}});
    writearchive("zashby.viv", {{"ashby1.qfs", odd}, {"ashby.3tx", KIT_TextureList({1}, {"wall"})}});
    EXPECT_EQ(PARK_Load(), 1);
    EXPECT_NE(parkmodels.pictures, nullptr);
    uint32_t after[256];
    getpalette(0, 256, after);
    EXPECT_EQ(memcmp(before, after, sizeof before), 0);
}

TEST_F(Park, ARefusedPieceEndsTheList)
{
    KITBYTES bad = piece(0);
    bad.resize(bad.size() - 1);
    writearchive("zashby.viv", {{"ashby.3tx", KIT_TextureList({1}, {"wall"})},
                                {"ashby00.3ob", piece(0)},
                                {"ashby01.3ob", bad},
                                {"ashby02.3ob", piece(200)}});
    EXPECT_EQ(PARK_Load(), 1);
    EXPECT_NE(parkmodels.stadium[0], nullptr);
    EXPECT_EQ(parkmodels.stadium[1], nullptr);
}

// The infield arc is built with the park, only for a park with
// field-marking models, in whole quarter units from the library's sines:
// the same chalk on every machine. It goes with the park.
TEST_F(Park, AParkWithMarkingsBuildsItsArcAtLoad)
{
    writearchive("zashby.viv", {{"ashby.3tx", KIT_TextureList({1}, {"wall"})}});
    PARKINFOSTRUCT info = PARKINFO[0];
    info.markings = 0;
    PARKRECORDSTRUCT record = {&info, {0, 0}};
    parkcurrent = &record;
    EXPECT_EQ(PARK_Load(), 1);
    EXPECT_EQ(parkmodels.circle, nullptr);
    info.markings = 1;
    EXPECT_EQ(PARK_Load(), 1);
    const float *arc = parkmodels.circle;
    ASSERT_NE(arc, nullptr);
    EXPECT_STREQ(blockname(arc), "circle");
    EXPECT_EQ(blocksize(arc), 1248);
    // (quad, corner) -> (x, z): the inner and outer radius at the quad's
    // first angle, then the outer and inner at its second.
    const int corners[][4] = {
        {0, 0, -15, 8135},     {0, 1, -4, 8158},      {0, 2, -538, 8389},   {0, 3, -547, 8365},
        {12, 0, -6549, 7368},  {12, 1, -6565, 7388},  {12, 2, -6996, 6996}, {12, 3, -6978, 6978},
        {25, 0, -8365, 547},   {25, 1, -8389, 538},   {25, 2, -8158, 4},    {25, 3, -8135, 15},
    };
    for (const auto &c : corners) {
        const float *v = arc + 3 * (4 * c[0] + c[1]);
        EXPECT_EQ(v[0], static_cast<float>(c[2])) << c[0] << "," << c[1];
        EXPECT_EQ(v[1], 0.0f);
        EXPECT_EQ(v[2], static_cast<float>(c[3])) << c[0] << "," << c[1];
    }
    // Each quad starts where the one before it ends.
    for (int q = 1; q < PARK_ARCQUADS; q++)
        for (int k = 0; k < 3; k++) {
            EXPECT_EQ(arc[3 * (4 * q) + k], arc[3 * (4 * q - 1) + k]) << q;
            EXPECT_EQ(arc[3 * (4 * q + 1) + k], arc[3 * (4 * q - 2) + k]) << q;
        }
    PARK_FreeModels();
    EXPECT_EQ(parkmodels.circle, nullptr);
    parkcurrent = &parktable[0];
}

// No game is played without its park: a missing archive, one that is no
// archive, and one cut short (an entry's data past its end) end the game
// with the file named, leaving an empty park behind.
TEST_F(Park, AMissingOrDamagedArchiveIsFatalAndNamed)
{
    KITBYTES whole = KIT_Bigf({{"ashby.3tx", KIT_TextureList({1}, {"wall"})},
                               {"ashby00.3ob", piece(0)},
                               {"ashby01.3ob", piece(100)}});
    struct {
        const char *what;
        KITBYTES bytes; // empty: no file
        const char *says;
        bool folder = false; // a folder in the archive's place
    } cases[] = {
        {"missing", {}, "IS MISSING"},
        {"a folder", {}, "IS A FOLDER", true},
        {"not an archive", KITBYTES(40, 'x'), "IS DAMAGED"},
        {"cut by a byte", KITBYTES(whole.begin(), whole.end() - 1), "IS DAMAGED"},
        {"cut to a third", KITBYTES(whole.begin(), whole.begin() + (long)whole.size() / 3), "IS DAMAGED"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove(root + "/stad/zashby.viv");
        if (c.folder)
            std::filesystem::create_directories(root + "/stad/zashby.viv");
        if (!c.bytes.empty()) {
            ASSERT_TRUE(KIT_WriteFile(root + "/stad/zashby.viv", c.bytes));
        }
        walls.count = 5;
        std::string message;
        try {
            PARK_Load();
        } catch (const FatalError &e) {
            message = e.what();
        }
        EXPECT_NE(message.find("zashby.viv' " + std::string(c.says)), std::string::npos) << message;
        EXPECT_EQ(walls.count, 0);
        EXPECT_EQ(parkmodels.stadium[0], nullptr);
    }
    ASSERT_TRUE(KIT_WriteFile(root + "/stad/zashby.viv", whole));
    EXPECT_EQ(PARK_Load(), 1);
    EXPECT_NE(parkmodels.stadium[1], nullptr);
}

TEST_F(Park, TextureListKindsAndMissingShapesNeverBlock)
{
    KITBYTES packed = KIT_Pack(0x10, pictures().data(), pictures().size());
    writearchive("zashby.viv", {{"ashby1.qfs", packed},
                                {"ashby.3tx", KIT_TextureList({0, 1, 2, 3, 7, 1}, {"none", "wall", "wall", "wall", "bad!", "gone"})},
                                {"mound.3ob", piece(0)}});
    outputmode = 2;
    testing::internal::CaptureStdout();
    EXPECT_EQ(PARK_Load(), 1);
    std::string log = testing::internal::GetCapturedStdout();
    outputmode = 0;
    ASSERT_NE(parkmodels.pictures, nullptr);
    ASSERT_EQ(parkmodels.texturecount, 6);
    const int kinds[6] = {TEXKIND_NONE, TEXKIND_OPAQUE, TEXKIND_KEYED, TEXKIND_OPAQUE, TEXKIND_BAD, TEXKIND_OPAQUE};
    for (int i = 0; i < 6; i++)
        EXPECT_EQ(parkmodels.textures[i].kind, kinds[i]) << i;
    SHAPESTRUCT *wall = findshape(parkmodels.pictures, "wall");
    EXPECT_EQ(parkmodels.textures[1].shape, wall);
    EXPECT_EQ(parkmodels.textures[5].shape, getshape(parkmodels.pictures, 0)); // the first picture stands in
    EXPECT_EQ(parkmodels.missingshapes, 1);
    EXPECT_NE(log.find("PARK_LoadTextureList - SLOT 4 HAS BAD KIND 7"), std::string::npos) << log;
    EXPECT_NE(log.find("PARK_LoadTextureList - SHAPE 'gone' OF SLOT 5 IS MISSING"), std::string::npos) << log;
    EXPECT_NE(parkmodels.mound, nullptr);
}

TEST_F(Park, ATruncatedTextureListIsRefused)
{
    KITBYTES list = KIT_TextureList({1, 1, 2}, {"wall", "wall", "sign"});
    for (int32_t size = 0; size < static_cast<int32_t>(list.size()); size++) {
        EXPECT_EQ(PARK_LoadTextureList(list.data(), size), 0) << size;
        EXPECT_EQ(parkmodels.textures, nullptr);
        EXPECT_EQ(parkmodels.texturecount, 0);
    }
    EXPECT_EQ(PARK_LoadTextureList(list.data(), static_cast<int32_t>(list.size())), 1);
    EXPECT_EQ(parkmodels.texturecount, 3);
    // More slots than driver handles: refused, so no face can name a slot
    // past the handle array.
    KITBYTES big = KIT_TextureList(std::vector<int>(PARK_MAXTEXTURES + 1, 0),
                                   std::vector<std::string>(PARK_MAXTEXTURES + 1, "none"));
    freememadr(parkmodels.textures);
    EXPECT_EQ(PARK_LoadTextureList(big.data(), static_cast<int32_t>(big.size())), 0);
    EXPECT_EQ(parkmodels.textures, nullptr);
    KITBYTES negative = list;
    negative[1] = 0x80;
    PARK_FreeModels();
    EXPECT_EQ(PARK_LoadTextureList(negative.data(), static_cast<int32_t>(negative.size())), 0);
}

TEST_F(Park, FacesMayNameOnlyTheListsSlots)
{
    std::vector<KITVERTEXSTRUCT> v = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
    std::vector<KITFACESTRUCT> f = {{3, 0, 0, 2, {0, 1, 2, 0}, {0, 0, 0, 0}}};
    writearchive("zashby.viv", {{"ashby.3tx", KIT_TextureList({1, 1}, {"wall", "wall"})},
                                {"mound.3ob", KIT_Object(v, f, 0, 0)}});
    EXPECT_EQ(PARK_Load(), 1);
    EXPECT_EQ(parkmodels.mound, nullptr); // slot 2 of a two-slot list
}

TEST_F(Park, ArtGivesEveryCardShapeAWindowAndMirrorsTheGlyphs)
{
    ASSERT_TRUE(KIT_WriteParks(root));
    ASSERT_TRUE(initrow());
    gamestate.park = 0;
    RENDER_SceneLogicSetup();
    // Team 2 has no alternate art: its ordinary art stands in.
    renderteams[0] = 2;
    renderteams[1] = 1;
    parkalternate[0] = 1;
    parkalternate[1] = 0;
    PARK_LoadArt();
    for (int i = 0; i < CARDSHAPE_COUNT; i++) {
        ASSERT_NE(cardshapes[i].window, nullptr) << i;
        EXPECT_EQ(cardshapes[i].flags, CARDSHAPE_OWNSWINDOW);
    }
    EXPECT_NE(parkart.slots[ARTSLOT_HOME], nullptr);
    const SHAPESTRUCT *digit = findshape(parkart.slots[ARTSLOT_AWAY], "N07 ");
    ASSERT_NE(digit, nullptr);
    const WINDOWSTRUCT *glyph = parkart.glyphs[1][7];
    ASSERT_NE(glyph, nullptr);
    int w = shapewidth(digit);
    for (int y = 0; y < shapeheight(digit); y++)
        for (int x = 0; x < w; x++)
            ASSERT_EQ(glyph->picture[glyph->rowtable[y] + glyph->columntable[x]], shapepixels(digit)[y * w + w - 1 - x]);
    // The sky's tiles are the backdrop's first four card shapes.
    for (int t = 0; t < 4; t++)
        EXPECT_EQ(skytiles[t], reinterpret_cast<const SHAPESTRUCT *>(cardshapes[t].picture));
    PARK_FreeArt();
    EXPECT_EQ(cardshapes[0].window, nullptr);
    EXPECT_EQ(skytiles[0], nullptr);
    freerow();
}

// Art the game goes without is named; a file there but empty is said as
// one, a missing alternate uniform is no fault and not said at all.
TEST_F(Park, MissingArtIsLoggedAndLeftEmpty)
{
    ASSERT_TRUE(initrow());
    std::filesystem::create_directories(root + "/teams");
    ASSERT_TRUE(KIT_WriteFile(root + "/teams/zytm05a.qfs", {}));
    renderteams[0] = 2;
    renderteams[1] = 5;
    parkalternate[0] = 1;
    outputmode = 2;
    testing::internal::CaptureStdout();
    PARK_LoadArt(); // nothing else of the art is in this folder
    std::string log = testing::internal::GetCapturedStdout();
    outputmode = 0;
    EXPECT_NE(log.find("PARK_LoadArt - NO TEAM ART 'zytm02h.qfs'\n"
                       "PARK_LoadArt - '" + root + "/teams/zytm05a.qfs' IS EMPTY\n"
                       "PARK_LoadArt - NO TEAM ART 'zytm05a.qfs'\n"),
              std::string::npos) << log;
    EXPECT_EQ(log.find("zytm02i"), std::string::npos) << log; // the alternate: none, no fault
    EXPECT_EQ(parkart.slots[ARTSLOT_BACKDROP], nullptr);
    EXPECT_EQ(cardshapes[40].window, nullptr);
    EXPECT_EQ(skytiles[0], nullptr);
    PARK_FreeArt();
    freerow();
}

namespace {

// A one-picture set whose picture carries a colour table of the given
// colours placed from first on; the record may claim more entries than it
// holds.
KITBYTES colourset(const std::vector<uint32_t> &colours, int first, int claimed)
{
    std::vector<uint8_t> bytes;
    for (uint32_t c : colours)
        for (int i = 0; i < 4; i++)
            bytes.push_back(static_cast<uint8_t>(c >> (8 * i)));
    std::vector<uint8_t> table = KIT_ClutRecord(CLUT_ARGB, static_cast<int>(colours.size()), bytes, first);
    table[8] = static_cast<uint8_t>(claimed);
    table[9] = static_cast<uint8_t>(claimed >> 8);
    std::vector<uint8_t> picture = KIT_ShapeRecord(SHAPE_8, 2, 2, {1, 2, 3, 4});
    KIT_Attach(picture, table);
    return KIT_BuildShapeFile({{"tm00", picture}});
}

} // namespace

TEST_F(Park, ArtColourTablesTakeTheirOwnEntriesButNeverTheInterfaces)
{
    const std::vector<uint32_t> four = {0xFF112233, 0xFF445566, 0xFF778899, 0xFFAABBCC};
    // (first, claimed count; then the entries that change, from first on)
    struct CASE {
        int first, claimed;
        std::vector<int> changed;
    };
    const CASE cases[] = {
        {184, 4, {184, 185, 186, 187}},
        {238, 4, {238, 239}},   // 240 on belongs to the interface
        {12, 4, {}},            // and so do the first 16
        {14, 4, {16, 17}},
        {100, 9, {100, 101, 102, 103}}, // the record holds only four
        {-2, 4, {}},            // before the palette, then the interface
        {254, 4, {}},
    };
    for (const CASE &c : cases) {
        KITBYTES set = colourset(four, c.first, c.claimed);
        uint32_t palette[256];
        for (uint32_t i = 0; i < 256; i++)
            palette[i] = 0xFF000000u | i;
        ASSERT_EQ(PARK_ApplyArtColours(set.data(), palette), 1);
        for (int i = 0; i < 256; i++) {
            int k = -1;
            for (int changed : c.changed)
                k = changed == i ? i - c.first : k;
            EXPECT_EQ(palette[i], k >= 0 ? four[static_cast<size_t>(k)] : (0xFF000000u | static_cast<uint32_t>(i)))
                << c.first << " " << i;
        }
    }
    // A set without a colour table, one whose first record is of no
    // picture type, or no set, changes nothing.
    KITBYTES plain = pictures();
    uint32_t palette[256] = {};
    EXPECT_EQ(PARK_ApplyArtColours(plain.data(), palette), 0);
    KITBYTES odd = KIT_BuildShapeFile({{"tm00", KIT_ShapeRecord(0x30, 2, 2, {1, 2, 3, 4})}});
    EXPECT_EQ(PARK_ApplyArtColours(odd.data(), palette), 0);
    EXPECT_EQ(PARK_ApplyArtColours(nullptr, palette), 0);
    for (uint32_t c : palette)
        EXPECT_EQ(c, 0u);
}

TEST_F(Park, TheClubsAndTheHeadsBringTheirColoursToThePalette)
{
    ASSERT_TRUE(KIT_WriteParks(root));
    ASSERT_TRUE(initrow());
    gamestate.park = 0;
    RENDER_SceneLogicSetup();
    uint32_t park[256];
    getpalette(0, 256, park);
    renderteams[0] = 3;
    renderteams[1] = 1;
    parkalternate[0] = parkalternate[1] = 0;
    // The nearest-colour table as start-up leaves it: made from a palette
    // of greys.
    uint32_t greys[256];
    for (int i = 0; i < 256; i++)
        greys[i] = 0xFF000000u | static_cast<uint32_t>(i) * 0x010101u;
    setpaletteargb(0, 256, greys);
    makeinversepalette();
    setpaletteargb(0, 256, park);
    PARK_LoadArt();
    uint32_t now[256];
    getpalette(0, 256, now);
    // Colours asked for by value find an entry of that colour.
    for (int i : {1, static_cast<int>(PALETTE_HEAD), static_cast<int>(PALETTE_AWAYCLUB)})
        EXPECT_EQ(now[rgbcolour(now[i]) & 255], now[i]) << i;
    // The road club (crowd yellow) and the home club (crowd grey-black)
    // in their ranges; skins and hair from the head parts; the rest is
    // the park's.
    EXPECT_EQ(now[PALETTE_AWAYCLUB], 0xFFF0C83Cu);
    EXPECT_EQ(now[PALETTE_HOMECLUB], 0xFF3C3C3Cu);
    EXPECT_NE(now[PALETTE_HOMECLUB], park[PALETTE_HOMECLUB]);
    std::vector<uint32_t> heads = KIT_HeadColours();
    for (int i = 0; i < PALETTE_HEADCOLOURS; i++)
        EXPECT_EQ(now[PALETTE_HEAD + i], heads[static_cast<size_t>(i)]) << i;
    for (int i = 0; i < 256; i++) {
        if (i < PALETTE_HEAD || i >= PALETTE_AWAYCLUB + PALETTE_CLUBCOLOURS) {
            EXPECT_EQ(now[i], park[i]) << i;
        }
    }
    PARK_FreeArt();
    freerow();
}

namespace {

// What the driver will read for a texture: every level from the largest
// down, "mips" of them below it.
struct UPLOAD {
    int width, height, format, mips;
};
std::vector<UPLOAD> allocated;
int uploads;
int overreads;
// Each upload's source and the bytes the driver reads from it.
std::vector<std::pair<const void *, long>> reads;

void *recordalloc(int32_t width, int32_t height, int32_t format, int32_t, int32_t mips)
{
    allocated.push_back({width, height, format, mips});
    return reinterpret_cast<void *>(static_cast<uintptr_t>(allocated.size()));
}

void *checkupdate(void *texture, const void *pixels, const void *)
{
    const UPLOAD &u = allocated.at(reinterpret_cast<uintptr_t>(texture) - 1);
    if (pixels == nullptr)
        return texture;
    uploads++;
    int texel = u.format == 8 || u.format == 2 ? 1 : 2;
    long read = 0;
    for (int k = 0; k <= u.mips && (u.width >> k > 0 || u.height >> k > 0); k++)
        read += static_cast<long>(std::max(1, u.width >> k)) * std::max(1, u.height >> k) * texel;
    // Every picture the game uploads is one level of width x height.
    overreads += read != static_cast<long>(u.width) * u.height * texel;
    reads.push_back({pixels, read});
    return texture;
}

} // namespace

// The card art in 5-6-5 and, as a park's art may be, in 8 bits: every
// upload reads exactly its picture, in the picture's own depth.
// On the card a picture smaller than its texture is the texture's top-left
// part: the overlays' strips one card text row high, their tall pieces two
// rows and a foot, the logo as large as in software; the others whole.
TEST_F(Park, OnTheCardAPictureIsThePartOfItsTextureItsEntryNames)
{
    ASSERT_TRUE(KIT_WriteParks(root));
    ASSERT_TRUE(KIT_WriteParkArt(root));
    struct {
        int entry, width, height, texturewidth, textureheight;
    } const rows[] = {
        {167, 8, 24, 8, 32},  {166, 4, 24, 4, 32}, {207, 8, 24, 8, 32},   {208, 8, 50, 8, 64},
        {172, 8, 50, 8, 64},  {32, 98, 48, 128, 64}, {73, 98, 48, 128, 64}, {136, 32, 32, 32, 32},
    };
    for (int accelerator = 0; accelerator < 2; accelerator++) {
        allocated.clear();
        reads.clear();
        mosaicdriver = {};
        mosaicdriver.MOSAIC_talloc = recordalloc;
        mosaicdriver.MOSAIC_tupdate = checkupdate;
        acceleratorflag = accelerator;
        initrow();
        RENDER_SceneLogicSetup();
        PARK_LoadArt();
        for (const auto &r : rows) {
            const CARDSHAPESTRUCT &e = cardshapes[r.entry];
            SCOPED_TRACE(testing::Message() << accelerator << " " << r.entry);
            ASSERT_NE(e.window, nullptr);
            if (!accelerator) {
                // Software pictures are their own size; no part is named.
                EXPECT_EQ(e.corners[2], 1.0f);
                EXPECT_EQ(e.corners[7], 1.0f);
                continue;
            }
            EXPECT_EQ(e.window->width, r.texturewidth);
            EXPECT_EQ(e.window->height, r.textureheight);
            EXPECT_EQ((e.corners[2] - e.corners[0]) * static_cast<float>(e.window->width), static_cast<float>(r.width));
            EXPECT_EQ(e.corners[4], e.corners[2]);
            EXPECT_EQ((e.corners[7] - e.corners[1]) * static_cast<float>(e.window->height),
                      static_cast<float>(r.height));
            EXPECT_EQ(e.corners[5], e.corners[7]);
            EXPECT_EQ((e.flags & CARDSHAPE_SHARED) != 0, r.width != r.texturewidth || r.height != r.textureheight);
        }
        PARK_FreeModels();
        freerow();
        mosaicdriver = {};
    }
    acceleratorflag = 0;
}

TEST_F(Park, AcceleratorUploadsReadOnlyTheirPictures)
{
    ASSERT_TRUE(KIT_WriteParks(root));
    ASSERT_TRUE(KIT_WriteParkArt(root));
    for (int eightbit = 0; eightbit < 2; eightbit++) {
        if (eightbit) {
            // The software path's 8-bit pictures under the card's names.
            for (const char *folder : {"stad", "teams"})
                for (const auto &e : std::filesystem::directory_iterator(root + "/" + folder)) {
                    std::string name = e.path().filename().string();
                    if (name[0] == 'z' && name.find(".viv") == std::string::npos)
                        std::filesystem::copy_file(e.path(), root + "/" + folder + "3d/x" + name.substr(1),
                                                   std::filesystem::copy_options::overwrite_existing);
                }
        }
        allocated.clear();
        reads.clear();
        uploads = overreads = 0;
        mosaicdriver = {};
        mosaicdriver.MOSAIC_talloc = recordalloc;
        mosaicdriver.MOSAIC_tupdate = checkupdate;
        acceleratorflag = 1;
        initrow();
        RENDER_SceneLogicSetup();
        PARK_LoadArt();
        // The art's pictures: never read past one.
        int checked = 0, depth8 = 0;
        for (const auto &r : reads)
            for (const CARDSHAPESTRUCT &c : cardshapes)
                if (c.window != nullptr && c.window->picture + SHAPE_HEADERSIZE == r.first) {
                    int bytes = c.window->bpp == 8 ? 1 : 2;
                    EXPECT_LE(r.second, static_cast<long>(c.window->width) * c.window->height * bytes) << eightbit;
                    depth8 += c.window->bpp == 8;
                    checked++;
                    break;
                }
        EXPECT_GT(checked, 20);
        EXPECT_EQ(depth8 > 0, eightbit == 1);
        RENDER_ShadowSetup();
        RENDER_ShadowRelease();
        PARK_FreeModels();
        freerow();
        mosaicdriver = {};
        EXPECT_GT(uploads, 20);
        EXPECT_EQ(overreads, 0) << "of " << uploads << " uploads";
    }
}
