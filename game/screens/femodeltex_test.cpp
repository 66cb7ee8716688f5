// The player preview's textures and drawing over the kit's model archive:
// a missing or damaged texture, glyph or font refuses the archive, the
// dresses wear what they should, the head and decal are painted, and the
// figure is drawn inside its rectangle in every view.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "game/screens/femodel.h"
#include "lib/cmn/big.h"
#include "lib/cmn/mem.h"
#include "lib/cmn/msg.h"
#include "lib/gfx/fill.h"
#include "lib/gfx/shape.h"
#include "lib/gfx/window.h"
#include "tools/datakit/archive.h"
#include "tools/datakit/femodelart.h"
#include "tools/datakit/motion.h"
#include "tools/datakit/shapes.h"

namespace {

enum { RX = 400, RY = 94, RW = 180, RH = 290 };

struct FeModelTextures : ::testing::Test {
    std::vector<uint8_t> bank = KIT_PreviewMotionBank();
    std::vector<uint8_t> archive = KIT_FeModelArchive();
    std::unique_ptr<FEMODELSTRUCT> model = std::make_unique<FEMODELSTRUCT>();
    WINDOWSTRUCT *screen = nullptr;
    int keepdepth = 0;

    void SetUp() override
    {
        initmem();
        ASSERT_TRUE(initrow());
        keepdepth = screendepth;
        screendepth = 16;
        screen = createwindow(640, 480, 16, 0);
        ASSERT_NE(screen, nullptr);
        setcurrentwindow(screen);
        const char *why = nullptr;
        ASSERT_EQ(FEMODEL_AttachMotion(model.get(), bank.data(), bank.size(), &why), 1) << why;
        FEMODEL_Reset(model.get());
    }
    void TearDown() override
    {
        FEMODEL_FreeTextures(model.get());
        freewindow(screen);
        screendepth = keepdepth;
        freerow();
        exitmem();
    }
    int load(const std::vector<uint8_t> &bytes, const char **why = nullptr)
    {
        return FEMODEL_LoadTextures(model.get(), bytes.data(), bytes.size(), why);
    }
    // Pixels drawn (not the clear colour) inside and outside the rectangle.
    void count(int *inside, int *outside)
    {
        *inside = *outside = 0;
        for (int y = 0; y < 480; y++)
            for (int x = 0; x < 640; x++) {
                if (readpixel(x, y) == 0)
                    continue;
                bool in = x >= RX && x < RX + RW && y >= RY && y < RY + RH;
                (in ? *inside : *outside) += 1;
            }
    }
    void draw(void)
    {
        setcurrentwindow(screen);
        clearwindow(0);
        FEMODEL_Draw(model.get(), RX, RY, RW, RH);
    }
};

// A 16-bit picture's pixel.
uint16_t pixel(const SHAPESTRUCT *s, int x, int y)
{
    const uint8_t *p = shapepixels(s) + static_cast<size_t>(y) * shaperowbytes(s) + 2 * x;
    return static_cast<uint16_t>(p[0] | p[1] << 8);
}

// The pixels a glyph sets, found at (x, y) of a picture.
int glyphmatches(const SHAPESTRUCT *picture, const SHAPESTRUCT *glyph, int x, int y)
{
    int wrong = 0;
    for (int gy = 0; gy < shapeheight(glyph); gy++)
        for (int gx = 0; gx < shapewidth(glyph); gx++)
            if (pixel(glyph, gx, gy) != 0 && pixel(picture, x + gx, y + gy) != pixel(glyph, gx, gy))
                wrong++;
    return wrong;
}

// The archive's files by name, to rebuild it with one changed.
std::vector<KITENTRYSTRUCT> entries(const std::vector<uint8_t> &archive)
{
    std::vector<KITENTRYSTRUCT> out;
    for (const char *name : {"femdl.fsh", "head.fsh", "ynum.ffn", "yname.ffn"}) {
        int offset = 0, size = 0;
        EXPECT_NE(locatebigentrysized(archive.data(), archive.size(), name, -1, &offset, &size), nullptr) << name;
        out.push_back({name, KITBYTES(archive.begin() + offset, archive.begin() + offset + size)});
    }
    return out;
}

TEST_F(FeModelTextures, TheFigureIsDrawnInsideItsRectangleInEveryView)
{
    ASSERT_EQ(load(archive), 1);
    FEMODEL_SetName(model.get(), "john doe");
    FEMODEL_SetJersey(model.get(), 12);
    struct CASE {
        int view, bats, throws;
    } cases[] = {{FEMODEL_VIEWSTAND, 0, 0}, {FEMODEL_VIEWBAT, 0, 0}, {FEMODEL_VIEWBAT, 1, 0},
                 {FEMODEL_VIEWFACE, 0, 0},  {FEMODEL_VIEWBACK, 0, 0}, {FEMODEL_VIEWBACK, 0, 1}};
    for (const CASE &c : cases) {
        FEMODEL_SetBats(model.get(), c.bats);
        FEMODEL_SetThrows(model.get(), c.throws);
        FEMODEL_SetView(model.get(), c.view);
        for (int t = 0; t < 20; t++)
            FEMODEL_Tick(model.get(), 4);
        draw();
        int inside = 0, outside = 0;
        count(&inside, &outside);
        EXPECT_GT(inside, 2000) << "view " << c.view << " bats " << c.bats << " throws " << c.throws;
        EXPECT_EQ(outside, 0) << "view " << c.view;
    }
}

// The screen redraws one zone at a time, its clip set to the zone: the
// figure keeps to that clip inside its rectangle, so that a message box in
// front of the rectangle, drawn after it in the same zone, is not painted
// over in another, and the clip is the zone's again afterwards.
TEST_F(FeModelTextures, TheFigureKeepsToTheZoneBeingRedrawn)
{
    ASSERT_EQ(load(archive), 1);
    FEMODEL_SetView(model.get(), FEMODEL_VIEWSTAND);
    for (int t = 0; t < 20; t++)
        FEMODEL_Tick(model.get(), 4);
    const int top = RY + RH / 3, bottom = RY + 2 * RH / 3;
    setcurrentwindow(screen);
    clearwindow(0);
    setclip(0, top, 640, bottom);
    FEMODEL_Draw(model.get(), RX, RY, RW, RH);
    EXPECT_EQ(windowcurrent.miny, top);
    EXPECT_EQ(windowcurrent.maxy, bottom);
    resetclip();
    int inzone = 0, outside = 0;
    for (int y = 0; y < 480; y++)
        for (int x = 0; x < 640; x++)
            if (readpixel(x, y) != 0)
                (y >= top && y < bottom ? inzone : outside) += 1;
    EXPECT_GT(inzone, 500);
    EXPECT_EQ(outside, 0);
}

// Through the batting view's whole loop, for a right- and a left-handed
// batter, the bat is held in both hands: the throwing hand (joint 12)
// stays on the handle by the glove hand where the bat is drawn (joint 8),
// and the hands stay below the top of the head and in front of the back.
TEST_F(FeModelTextures, TheBatStaysInBothHandsThroughTheSwing)
{
    ASSERT_EQ(load(archive), 1);
    for (int bats : {0, 1}) {
        FEMODEL_SetBats(model.get(), bats);
        FEMODEL_SetView(model.get(), FEMODEL_VIEWBAT);
        for (int t = 0; t < 200; t++) {
            FEMODEL_Tick(model.get(), 2);
            draw();
            const float *glove = model->joints[8] + 9, *other = model->joints[12] + 9, *head = model->joints[4] + 9,
                        *pelvis = model->joints[0] + 9;
            float dx = glove[0] - other[0], dy = glove[1] - other[1], dz = glove[2] - other[2];
            ASSERT_LT(std::sqrt(dx * dx + dy * dy + dz * dz), 30.0f) << "bats " << bats << " tick " << 2 * t;
            ASSERT_LT(glove[1], head[1] + 40) << "bats " << bats << " tick " << 2 * t;
            ASSERT_GT(glove[2] - pelvis[2], -10.0f) << "bats " << bats << " tick " << 2 * t;
        }
    }
}

TEST_F(FeModelTextures, EachDressWearsItsTextures)
{
    ASSERT_EQ(load(archive), 1);
    FEMODELSTRUCT *m = model.get();
    struct CASE {
        int view, position, skin, batglove, fieldglove;
        int legs, hand, glove, cap, arms;
    } cases[] = {
        // Batting: the batting gloves on both hands (grey, black, white) and the helmet.
        {FEMODEL_VIEWBAT, 3, 0, 0, 0, FEMODEL_TEXNLEG, FEMODEL_TEX2BGL, FEMODEL_TEX2BGL, FEMODEL_TEX2CAP, FEMODEL_TEXARMW},
        {FEMODEL_VIEWBAT, 3, 2, 1, 0, FEMODEL_TEXNLEG, FEMODEL_TEX1BGL, FEMODEL_TEX1BGL, FEMODEL_TEX2CAP, FEMODEL_TEXARMD},
        {FEMODEL_VIEWBAT, 3, 1, 2, 0, FEMODEL_TEXNLEG, FEMODEL_TEX3BGL, FEMODEL_TEX3BGL, FEMODEL_TEX2CAP, FEMODEL_TEXARMM},
        // Fielding: the bare hand by skin, the fielding glove (black, cap's colour, light, dark brown).
        {FEMODEL_VIEWSTAND, 3, 0, 0, 0, FEMODEL_TEXNLEG, FEMODEL_TEXHANW, FEMODEL_TEX2CGL, FEMODEL_TEX1CAP, FEMODEL_TEXARMW},
        {FEMODEL_VIEWSTAND, 3, 1, 0, 1, FEMODEL_TEXNLEG, FEMODEL_TEXHANM, FEMODEL_TEX1CGL, FEMODEL_TEX1CAP, FEMODEL_TEXARMM},
        {FEMODEL_VIEWFACE, 0, 2, 0, 2, FEMODEL_TEXNLEG, FEMODEL_TEXHAND, FEMODEL_TEX3CGL, FEMODEL_TEX1CAP, FEMODEL_TEXARMD},
        // The catcher: his leg guards; he keeps the cap of the dress before.
        {FEMODEL_VIEWBAT, 0, 0, 0, 3, FEMODEL_TEXNLEG, FEMODEL_TEX2BGL, FEMODEL_TEX2BGL, FEMODEL_TEX2CAP, FEMODEL_TEXARMW},
        {FEMODEL_VIEWSTAND, 0, 0, 0, 3, FEMODEL_TEXCLEG, FEMODEL_TEXHANW, FEMODEL_TEX4CGL, FEMODEL_TEX2CAP, FEMODEL_TEXARMW},
        {FEMODEL_VIEWFACE, 0, 0, 0, 3, FEMODEL_TEXNLEG, FEMODEL_TEXHANW, FEMODEL_TEX4CGL, FEMODEL_TEX1CAP, FEMODEL_TEXARMW},
        {FEMODEL_VIEWBACK, 0, 0, 0, 3, FEMODEL_TEXCLEG, FEMODEL_TEXHANW, FEMODEL_TEX4CGL, FEMODEL_TEX1CAP, FEMODEL_TEXARMW},
    };
    int row = 0;
    for (const CASE &c : cases) {
        FEMODEL_SetPosition(m, c.position);
        FEMODEL_SetSkin(m, c.skin);
        FEMODEL_SetBatGlove(m, c.batglove);
        FEMODEL_SetFieldGlove(m, c.fieldglove);
        FEMODEL_SetView(m, c.view);
        EXPECT_EQ(m->slots[FEMODEL_SLOTLEGS], m->textures[c.legs]) << row;
        EXPECT_EQ(m->slots[FEMODEL_SLOTHAND], m->textures[c.hand]) << row;
        EXPECT_EQ(m->slots[FEMODEL_SLOTGLOVE], m->textures[c.glove]) << row;
        EXPECT_EQ(m->slots[FEMODEL_SLOTCAP], m->textures[c.cap]) << row;
        EXPECT_EQ(m->slots[FEMODEL_SLOTCAPTOP], m->textures[c.cap]) << row;
        EXPECT_EQ(m->slots[FEMODEL_SLOTARMS], m->textures[c.arms]) << row;
        EXPECT_EQ(m->slots[FEMODEL_SLOTBAT], m->textures[FEMODEL_TEX2BAT]) << row;
        EXPECT_EQ(m->slots[FEMODEL_SLOTJERSEY], m->textures[FEMODEL_TEXSJER]) << row;
        EXPECT_EQ(m->slots[FEMODEL_SLOTHEAD], m->head) << row;
        EXPECT_EQ(m->slots[FEMODEL_SLOTDECAL], m->decal) << row;
        row++;
    }
}

TEST_F(FeModelTextures, TheHeadIsLayeredAndTheCatcherWearsHisMask)
{
    ASSERT_EQ(load(archive), 1);
    FEMODELSTRUCT *m = model.get();
    const void *parts = m->headfile;
    ASSERT_EQ(shapewidth(m->head), FEMODEL_HEADWIDTH);
    ASSERT_EQ(shapeheight(m->head), FEMODEL_HEADHEIGHT);
    // A layer is on the head wherever it is not transparent.
    auto shows = [&](const SHAPESTRUCT *layer) {
        int wrong = 0, set = 0;
        for (int y = 0; y < shapeheight(layer); y++)
            for (int x = 0; x < shapewidth(layer); x++)
                if (pixel(layer, x, y) != 0) {
                    set++;
                    wrong += pixel(m->head, x, y) != pixel(layer, x, y);
                }
        return set > 0 && wrong == 0;
    };
    struct CASE {
        int position, skin, hair, facialhair;
        const char *skinlayer, *beard, *top;
    } cases[] = {
        {3, 0, 2, 0, "Lskn", nullptr, "hhat"},
        {3, 1, 4, 1, "Mskn", "mus4", "hhat"},
        {3, 2, 0, 4, "Dskn", "ful5", "hhat"}, // bald: the beard's colour by his skin
        {3, 0, 0, 2, "Lskn", "chn3", "hhat"},
        {0, 1, 5, 3, "Mskn", "got5", "hedc"},
    };
    for (const CASE &c : cases) {
        FEMODEL_SetPosition(m, c.position);
        FEMODEL_SetView(m, FEMODEL_VIEWSTAND);
        FEMODEL_SetSkin(m, c.skin);
        FEMODEL_SetHair(m, c.hair);
        FEMODEL_SetFacialHair(m, c.facialhair);
        const SHAPESTRUCT *top = strcmp(c.top, "hedc") == 0 ? m->textures[FEMODEL_TEXHEDC] : findshape(parts, c.top);
        EXPECT_TRUE(shows(top)) << c.top;
        EXPECT_EQ(pixel(m->head, 48, 45), pixel(findshape(parts, c.skinlayer), 48, 45)) << c.skinlayer; // the back of the neck
        if (c.beard != nullptr) {
            const SHAPESTRUCT *beard = findshape(parts, c.beard);
            ASSERT_NE(beard, nullptr) << c.beard;
            // Under the cap or mask the beard shows where it is drawn.
            int seen = 0;
            for (int y = 0; y < FEMODEL_HEADHEIGHT; y++)
                for (int x = 0; x < FEMODEL_HEADWIDTH; x++)
                    seen += pixel(beard, x, y) != 0 && pixel(top, x, y) == 0 && pixel(m->head, x, y) == pixel(beard, x, y);
            EXPECT_GT(seen, 0) << c.beard;
        }
    }
}

TEST_F(FeModelTextures, TheDecalCarriesTheNumberAndTheName)
{
    ASSERT_EQ(load(archive), 1);
    FEMODELSTRUCT *m = model.get();
    struct CASE {
        const char *name;
        int jersey, throws;
        int x[2], y; // the digits' places
    } cases[] = {
        {"john doe", 7, 0, {11, -1}, 16},
        {"", 7, 0, {11, -1}, 7},
        {"john doe", 12, 0, {1, 21}, 16},
        {"john doe", 12, 1, {21, 1}, 16}, // mirrored: the tens on the right
    };
    for (const CASE &c : cases) {
        FEMODEL_SetThrows(m, c.throws);
        FEMODEL_SetName(m, c.name);
        FEMODEL_SetJersey(m, c.jersey);
        const SHAPESTRUCT *const *glyphs = c.throws ? m->mirroredglyphs : m->glyphs;
        int digits[2] = {c.jersey < 10 ? c.jersey : c.jersey / 10, c.jersey % 10};
        for (int d = 0; d < (c.jersey < 10 ? 1 : 2); d++)
            EXPECT_EQ(glyphmatches(m->decal, glyphs[digits[d]], c.x[d], c.y), 0)
                << c.name << " " << c.jersey << " digit " << d;
        if (c.name[0] != 0) {
            // The name's first letter is the D (the E when read mirrored).
            FEMODELDECALSTRUCT d;
            int widths[26];
            for (int k = 0; k < 26; k++)
                widths[k] = shapewidth(m->glyphs[10 + k]);
            FEMODEL_LayoutDecal(m->name, m->jersey, m->mirror, m->namewidths, widths, shapewidth(m->decal), &d);
            ASSERT_EQ(d.letters, 3);
            EXPECT_EQ(d.letter[0], c.throws ? 'E' : 'D');
            EXPECT_EQ(glyphmatches(m->decal, glyphs[10 + d.letter[0] - 'A'], d.letterx[0], d.lettery[0]), 0) << c.throws;
        }
    }
}

// A shape file's directory entry renamed, so the picture is not found.
void rename(KITBYTES &file, const char *from, const char *to)
{
    uint32_t count = file[8] | file[9] << 8 | file[10] << 16 | static_cast<uint32_t>(file[11]) << 24;
    for (uint32_t i = 0; i < count && 16 + 8 * i + 4 <= file.size(); i++)
        if (memcmp(&file[16 + 8 * i], from, 4) == 0) {
            memcpy(&file[16 + 8 * i], to, 4);
            return;
        }
    ADD_FAILURE() << "no picture " << from;
}

TEST_F(FeModelTextures, AMissingOrDamagedFileTextureGlyphOrFontRefusesTheArchive)
{
    struct CASE {
        const char *what;
        void (*damage)(std::vector<KITENTRYSTRUCT> &e);
        const char *why;
    } cases[] = {
        {"no femdl.fsh", [](std::vector<KITENTRYSTRUCT> &e) { e.erase(e.begin()); }, "femdl.fsh"},
        {"no head.fsh", [](std::vector<KITENTRYSTRUCT> &e) { e.erase(e.begin() + 1); }, "head.fsh"},
        {"no ynum.ffn", [](std::vector<KITENTRYSTRUCT> &e) { e.erase(e.begin() + 2); }, "ynum.ffn"},
        {"no yname.ffn", [](std::vector<KITENTRYSTRUCT> &e) { e.erase(e.begin() + 3); }, "yname.ffn"},
        {"femdl.fsh cut short", [](std::vector<KITENTRYSTRUCT> &e) { e[0].data.resize(e[0].data.size() / 2); },
         "femdl.fsh"},
        {"head.fsh's count past its directory",
         [](std::vector<KITENTRYSTRUCT> &e) { e[1].data[8] = 0xFF, e[1].data[9] = 0xFF; }, "head.fsh"},
        {"ynum.ffn cut to its header", [](std::vector<KITENTRYSTRUCT> &e) { e[2].data.resize(20); }, "ynum.ffn"},
        {"yname.ffn's glyph table outside it",
         [](std::vector<KITENTRYSTRUCT> &e) { e[3].data[20] = 0xF0, e[3].data[23] = 0x7F; }, "yname.ffn"},
        {"no left sleeve", [](std::vector<KITENTRYSTRUCT> &e) { rename(e[0].data, "slvl", "xxxx"); }, "slvl"},
        {"no jersey back", [](std::vector<KITENTRYSTRUCT> &e) { rename(e[0].data, "back", "xxxx"); }, "back"},
        {"no digit 7", [](std::vector<KITENTRYSTRUCT> &e) { rename(e[0].data, "N07 ", "xxxx"); }, "N07"},
        {"no mirrored Q", [](std::vector<KITENTRYSTRUCT> &e) { rename(e[0].data, "fQQQ", "xxxx"); }, "fQQQ"},
        {"no cap layer", [](std::vector<KITENTRYSTRUCT> &e) { rename(e[1].data, "hhat", "xxxx"); }, "hhat"},
        {"a texture of an unknown type",
         [](std::vector<KITENTRYSTRUCT> &e) {
             auto *f = reinterpret_cast<const void *>(e[0].data.data());
             const SHAPESTRUCT *s = findshape(f, "shoe");
             ASSERT_NE(s, nullptr);
             e[0].data[static_cast<size_t>(reinterpret_cast<const uint8_t *>(s) - e[0].data.data())] = 0x33;
         },
         "shoe"},
    };
    for (const CASE &c : cases) {
        std::vector<KITENTRYSTRUCT> e = entries(archive);
        c.damage(e);
        KITBYTES bytes = KIT_Bigf(e);
        const char *why = nullptr;
        EXPECT_EQ(load(bytes, &why), 0) << c.what;
        ASSERT_NE(why, nullptr) << c.what;
        EXPECT_NE(std::string(why).find(c.why), std::string::npos) << c.what << ": " << why;
        EXPECT_EQ(model->textured, 0) << c.what;
        for (SHAPESTRUCT *t : model->textures)
            EXPECT_EQ(t, nullptr) << c.what;
    }
    // Cut anywhere, the archive is refused or loads whole.
    for (size_t cut = 0; cut < archive.size(); cut += 97) {
        std::vector<uint8_t> b(archive.begin(), archive.begin() + static_cast<long>(cut));
        if (load(b) == 0) {
            EXPECT_EQ(model->textured, 0) << cut;
        }
    }
    EXPECT_EQ(load(archive), 1);
}

} // namespace
