// The kit's art of the figures: each club's uniform pictures (heads and
// jersey backs to be painted over, the blank back, cap and helmet, the
// uniform parts), its lettering, the head parts file of skins, hair and
// beards, and the in-game pictures the figures share (ball, bats, bare
// skin, gloves, umpire parts, base bag, shadow blob, edge icons).
//
// Pictures wrap around the kit's prism meshes: rows run from the top of a
// body part down, a head picture's columns go once around the head with
// the face centred at column 8 of 32 and the back of the head at 24.
// 8-bit pictures key on index 255, their 16-bit forms on 0.
#include "tools/datakit/figureart.h"

#include <cstdio>

#include "game/render/parkformat.h"
#include "lib/gfx/shape.h"
#include "tools/datakit/overlayart.h"
#include "tools/datakit/parkart.h"
#include "tools/datakit/shapes.h"

namespace {

enum { HEADSIZE = 32, BACKW = 64, BACKH = 32 };

struct PICTURESTRUCT {
    int w, h;
    std::vector<uint8_t> px;
    PICTURESTRUCT(int width, int height, int fill) : w(width), h(height), px(static_cast<size_t>(width) * height, static_cast<uint8_t>(fill)) {}
    void set(int x, int y, int c)
    {
        if (x >= 0 && y >= 0 && x < w && y < h)
            px[static_cast<size_t>(y) * w + x] = static_cast<uint8_t>(c);
    }
    void rect(int x0, int y0, int x1, int y1, int c)
    {
        for (int y = y0; y <= y1; y++)
            for (int x = x0; x <= x1; x++)
                set(x, y, c);
    }
    std::vector<uint8_t> record(void) const { return KIT_ShapeRecord(SHAPE_8, w, h, px); }
};

// Skins and hair in the head parts' own range of the palette.
const int SKINS[3] = {PALETTE_HEAD, PALETTE_HEAD + 1, PALETTE_HEAD + 2};
const int HAIRS[6] = {0, PALETTE_HEAD + 3, PALETTE_HEAD + 4, PALETTE_HEAD + 5, PALETTE_HEAD + 6, PALETTE_HEAD + 7};

bool homekind(char kind) { return kind == 'h' || kind == 'i'; }
// The club's colour: the first of its art's range (home or road), which
// the art's colour table fills with the club's own colours.
int clubcolour(char kind) { return homekind(kind) ? PALETTE_HOMECLUB : PALETTE_AWAYCLUB; }
// The club's own colour, one of the crowd colours (white and light grey
// make way for navy).
uint32_t clubrgb(int team)
{
    static const std::vector<uint32_t> palette = KIT_ParkPalette();
    return palette[static_cast<size_t>(KITPAL_CROWD + (team % 16 == 2 || team % 16 == 10 ? 13 : team % 16))];
}
// The club's range: its colour and three darker shades.
std::vector<uint32_t> clubcolours(int team)
{
    uint32_t c = clubrgb(team);
    std::vector<uint32_t> out;
    for (int k = 0; k < PALETTE_CLUBCOLOURS; k++) {
        uint32_t v = 0xFF000000u;
        for (int shift = 0; shift < 24; shift += 8)
            v |= ((c >> shift & 0xFF) * static_cast<uint32_t>(4 - k) / 4) << shift;
        out.push_back(v);
    }
    return out;
}
// A colour table record of ARGB entries placed from a palette index on.
std::vector<uint8_t> colourtable(const std::vector<uint32_t> &colours, int first)
{
    std::vector<uint8_t> bytes;
    for (uint32_t c : colours)
        for (int i = 0; i < 4; i++)
            bytes.push_back(static_cast<uint8_t>(c >> (8 * i)));
    return KIT_ClutRecord(CLUT_ARGB, static_cast<int>(colours.size()), bytes, first);
}
int jerseycolour(char kind) { return kind == 'h' || kind == 'i' ? KITPAL_WHITE : KITPAL_GREY + 40; }

PICTURESTRUCT uniformpicture(char kind, int k)
{
    int club = clubcolour(kind), jersey = jerseycolour(kind);
    int pants = kind == 'h' || kind == 'i' ? KITPAL_GREY + 58 : KITPAL_GREY + 36;
    const int heads[10] = {0, 1, 2, 3, 4, 14, 15, 16, 17, 18};
    for (int h : heads)
        if (k == h)
            return PICTURESTRUCT(HEADSIZE, HEADSIZE, SKINS[0]);
    if ((k >= 9 && k <= 13) || (k >= 20 && k <= 24) || k == 38 || k == 6 || k == 7 || k == 19) {
        PICTURESTRUCT p(BACKW, BACKH, jersey);
        p.rect(0, 0, BACKW - 1, 1, club);
        return p;
    }
    if (k == 39 || k == 40) {
        // The cap and the batting helmet, drawn over a head: the crown all
        // round, the bill or the ear flap in front.
        PICTURESTRUCT p(HEADSIZE, HEADSIZE, KITPAL_KEY);
        int colour = k == 39 ? club : KITPAL_GREY + 10;
        p.rect(0, 0, 31, k == 39 ? 8 : 10, colour);
        p.rect(2, k == 39 ? 9 : 11, 14, k == 39 ? 10 : 12, colour);
        if (k == 40)
            p.rect(14, 11, 18, 18, colour);
        return p;
    }
    PICTURESTRUCT p(16, 16, jersey);
    switch (k) {
    case 33: case 30: case 35: p = PICTURESTRUCT(16, 16, club); break;       // cap, glove, socks
    case 34: p = PICTURESTRUCT(16, 16, KITPAL_GREY + 10); break;            // helmet
    case 32: p = PICTURESTRUCT(16, 16, pants); p.rect(0, 0, 15, 1, club); break; // pants with a belt
    case 31: p.rect(0, 13, 15, 15, club); break;                            // sleeves with a trim
    case 5: case 25: p.rect(5, 3, 10, 7, club); p.rect(0, 0, 15, 0, club); break; // chest with a crest
    case 8: {                                                              // the catcher's mask
        p = PICTURESTRUCT(HEADSIZE, HEADSIZE, SKINS[1]);
        p.rect(0, 0, 31, 9, KITPAL_GREY + 8);
        for (int y = 10; y < 28; y += 4)
            p.rect(1, y, 15, y, KITPAL_GREY + 6);
        for (int x = 2; x < 16; x += 4)
            p.rect(x, 10, x, 27, KITPAL_GREY + 6);
        break;
    }
    case 26: case 27: case 36: case 37: p = PICTURESTRUCT(16, 16, KITPAL_GREY + 14); break; // protector
    default: break;
    }
    return p;
}

// A lettering glyph: a blocky figure of the club's colour.
std::vector<uint8_t> glyph(int g, int colour)
{
    // 5 x 7 patterns of the digits and letters, one row per five bits.
    static const uint8_t rows[36][7] = {
        {14, 17, 19, 21, 25, 17, 14}, {4, 12, 4, 4, 4, 4, 14},     {14, 17, 1, 2, 4, 8, 31},
        {31, 2, 4, 2, 1, 17, 14},     {2, 6, 10, 18, 31, 2, 2},    {31, 16, 30, 1, 1, 17, 14},
        {6, 8, 16, 30, 17, 17, 14},   {31, 1, 2, 4, 8, 8, 8},      {14, 17, 17, 14, 17, 17, 14},
        {14, 17, 17, 15, 1, 2, 12},   {14, 17, 17, 31, 17, 17, 17}, {30, 17, 17, 30, 17, 17, 30},
        {14, 17, 16, 16, 16, 17, 14}, {30, 17, 17, 17, 17, 17, 30}, {31, 16, 16, 30, 16, 16, 31},
        {31, 16, 16, 30, 16, 16, 16}, {14, 17, 16, 23, 17, 17, 15}, {17, 17, 17, 31, 17, 17, 17},
        {14, 4, 4, 4, 4, 4, 14},      {7, 2, 2, 2, 2, 18, 12},     {17, 18, 20, 24, 20, 18, 17},
        {16, 16, 16, 16, 16, 16, 31}, {17, 27, 21, 21, 17, 17, 17}, {17, 17, 25, 21, 19, 17, 17},
        {14, 17, 17, 17, 17, 17, 14}, {30, 17, 17, 30, 16, 16, 16}, {14, 17, 17, 17, 21, 18, 13},
        {30, 17, 17, 30, 20, 18, 17}, {15, 16, 16, 14, 1, 1, 30},  {31, 4, 4, 4, 4, 4, 4},
        {17, 17, 17, 17, 17, 17, 14}, {17, 17, 17, 17, 17, 10, 4},  {17, 17, 17, 21, 21, 21, 10},
        {17, 17, 10, 4, 10, 17, 17},  {17, 17, 10, 4, 4, 4, 4},     {31, 1, 2, 4, 8, 16, 31}};
    bool digit = g < 10;
    int w = digit ? 12 : 7, h = digit ? 16 : 9, scale = digit ? 2 : 1;
    PICTURESTRUCT p(w, h, KITPAL_KEY);
    for (int y = 0; y < 7; y++)
        for (int x = 0; x < 5; x++)
            if (rows[g][y] >> (4 - x) & 1)
                p.rect(1 + x * scale, 1 + y * scale, x * scale + scale, y * scale + scale, colour);
    return p.record();
}

// The 16-bit form: index 255 becomes the 16-bit key.
std::vector<uint8_t> to16(std::vector<uint8_t> record, const std::vector<uint32_t> &palette)
{
    for (size_t i = SHAPE_HEADERSIZE; i < record.size(); i++)
        if (record[i] == KITPAL_KEY)
            record[i] = 0;
    return KIT_To16(record, palette);
}

// A picture set of the path: 8-bit pictures whose first carries the
// colour table (the colours at first on), or their 16-bit forms in those
// colours.
std::vector<uint8_t> file(std::vector<std::pair<std::string, std::vector<uint8_t>>> shapes, int accelerator,
                          const std::vector<uint32_t> &colours, int first)
{
    if (!accelerator) {
        if (!colours.empty())
            KIT_Attach(shapes[0].second, colourtable(colours, first));
        return KIT_BuildShapeFile(shapes);
    }
    std::vector<uint32_t> palette = KIT_ParkPalette();
    for (size_t i = 0; i < colours.size(); i++)
        palette[static_cast<size_t>(first) + i] = colours[i];
    std::vector<std::pair<std::string, std::vector<uint8_t>>> out;
    for (const auto &e : shapes)
        out.push_back({e.first, to16(e.second, palette)});
    return KIT_BuildShapeFile(out);
}

// A strip piece: a navy body with a light top edge and a dark foot; an
// end rounded on its outer side; a separator a narrow light bar.
enum { STRIPBLACK = KITPAL_GREY };
PICTURESTRUCT strippiece(int w, int h, int body, int end)
{
    PICTURESTRUCT p(w, h, body);
    for (int x = 0; x < w; x++) {
        p.set(x, 0, STRIPBLACK);
        p.set(x, 1, KITOVL_PLAQUELIGHT);
        p.set(x, h - 2, KITOVL_PLAQUEDARK);
        p.set(x, h - 1, STRIPBLACK);
    }
    if (end == 0)
        return p;
    // end -1: rounded on the left, 1: on the right.
    for (int y = 0; y < h; y++)
        for (int x = 0; x < w; x++) {
            int ex = end < 0 ? w - 1 - x : x; // distance from the joint
            int dy = y < 4 ? 4 - y : y > h - 5 ? y - (h - 5) : 0;
            int dx = ex > w - 5 ? ex - (w - 5) : 0;
            int d2 = dx * dx + dy * dy;
            if (d2 > 16)
                p.set(x, y, KITPAL_KEY);
            else if (d2 > 9 || ex == w - 1)
                p.set(x, y, STRIPBLACK);
        }
    return p;
}

} // namespace

std::vector<uint8_t> KIT_StripPicture(int entry, int accelerator)
{
    // A row is 26 pixels on the software screen and 24 on the card, whose
    // pieces lie in the top of textures 32 and 64 high. The tall pieces
    // hold a strip row, a text line and a foot.
    int row = accelerator ? CARDART_ROW : 26, tall = accelerator ? CARDART_TALL : 54;
    PICTURESTRUCT p(0, 0, 0);
    switch (entry) {
    case 207: case 214: p = strippiece(8, row, KITOVL_PLAQUE, -1); break;   // left ends
    case 211: case 212: p = strippiece(8, row, KITOVL_PLAQUE, 1); break;    // right ends
    case 169: p = strippiece(8, row, STRIPBLACK, 0); break;                 // number and average fields
    case 170: p = strippiece(8, row, KITOVL_PLAQUE, 0); break;              // the name field
    case 171: case 210:                                                     // separators
        p = strippiece(4, row, KITOVL_PLAQUE, 0);
        p.rect(1, 2, 2, row - 3, KITOVL_PLAQUELIGHT);
        break;
    case 208: p = strippiece(8, tall, KITOVL_BLUE, -1); break;
    case 213: p = strippiece(8, tall, KITOVL_BLUE, 1); break;
    case 172: p = strippiece(8, tall, KITOVL_BLUE, 0); break;
    default: return {};
    }
    if (!accelerator)
        return p.record();
    return KIT_CardPicture(p.w, p.h, p.px, p.h == row ? CARDART_ROWTEXTURE : CARDART_TALLTEXTURE);
}

std::vector<std::pair<std::string, std::vector<uint8_t>>> KIT_UniformShapes(char kind)
{
    std::vector<std::pair<std::string, std::vector<uint8_t>>> shapes;
    for (int k = 0; k < CARDSHAPE_TEAMPICTURES; k++) {
        std::string name(CARDSHAPEINFO.entries[4 + k].name, 4);
        shapes.push_back({name, uniformpicture(kind, k).record()});
    }
    int colour = homekind(kind) ? clubcolour(kind) : KITPAL_GREY + 60;
    for (int d = 0; d < 10; d++) {
        char name[8];
        snprintf(name, sizeof name, "N%02d ", d);
        shapes.push_back({name, glyph(d, colour)});
    }
    for (int l = 0; l < 26; l++) {
        char name[8];
        snprintf(name, sizeof name, "%c%c%c ", 'A' + l, 'A' + l, 'A' + l);
        shapes.push_back({name, glyph(10 + l, colour)});
    }
    return shapes;
}

std::vector<uint8_t> KIT_TeamArt(int team, char kind, int accelerator)
{
    std::vector<std::pair<std::string, std::vector<uint8_t>>> shapes = KIT_UniformShapes(kind);
    // "tm28": the club's logo of the overlays.
    shapes[28].second = KIT_ClubLogo(team, clubcolour(kind), accelerator);
    return file(shapes, accelerator, clubcolours(team), clubcolour(kind));
}

std::vector<uint8_t> KIT_HeadParts(int accelerator)
{
    std::vector<std::pair<std::string, std::vector<uint8_t>>> shapes;
    const char *skins[3] = {"Lskn", "Mskn", "Dskn"};
    for (int s = 0; s < 3; s++) {
        PICTURESTRUCT p(HEADSIZE, HEADSIZE, SKINS[s]);
        // Ears at the sides, eyes, nose and mouth in front.
        p.rect(0, 13, 0, 17, SKINS[(s + 1) % 3]);
        p.rect(16, 13, 16, 17, SKINS[(s + 1) % 3]);
        p.rect(5, 12, 6, 13, KITPAL_GREY + 2);
        p.rect(10, 12, 11, 13, KITPAL_GREY + 2);
        p.rect(8, 15, 8, 17, SKINS[(s + 2) % 3]);
        p.rect(6, 21, 10, 21, KITPAL_SIGN + 2);
        shapes.push_back({skins[s], p.record()});
    }
    const char *hairs[5] = {"blnH", "dbrH", "lbrH", "redH", "drkH"};
    for (int h = 0; h < 5; h++) {
        PICTURESTRUCT p(HEADSIZE, HEADSIZE, KITPAL_KEY);
        p.rect(0, 0, 31, 9, HAIRS[h + 1]);
        p.rect(18, 10, 30, 20, HAIRS[h + 1]);
        shapes.push_back({hairs[h], p.record()});
    }
    const char *beards[4] = {"mus", "chn", "got", "ful"};
    for (int b = 0; b < 4; b++)
        for (int c = 1; c <= 5; c++) {
            PICTURESTRUCT p(HEADSIZE, HEADSIZE, KITPAL_KEY);
            int colour = HAIRS[c];
            if (b == 0 || b == 2 || b == 3)
                p.rect(5, 19, 11, 20, colour);
            if (b == 1)
                p.rect(5, 24, 11, 28, colour);
            if (b == 2)
                p.rect(6, 22, 10, 28, colour);
            if (b == 3) {
                p.rect(1, 18, 15, 31, colour);
                p.rect(6, 21, 10, 21, KITPAL_SIGN + 2);
            }
            char name[8];
            snprintf(name, sizeof name, "%s%d", beards[b], c);
            shapes.push_back({name, p.record()});
        }
    return file(shapes, accelerator, KIT_HeadColours(), PALETTE_HEAD);
}

// The in-game menus' pictures: the pointer (135), the replay panel's
// buttons normal and pressed (154-165, 174, 216-225), the roster's status
// marks (115, 119, 123, 124) and the controllers (176-200: keyboards, then
// the pad kinds), each with its number in dots. Empty for other entries.
static std::vector<uint8_t> menupicture(int entry)
{
    const int black = KITPAL_GREY, dark = KITPAL_GREY + 12, light = KITPAL_GREY + 50;
    const int red = KITPAL_SIGN + 5, yellow = KITPAL_SIGN + 13, green = KITPAL_CROWD + 7, blue = KITPAL_CROWD + 6;
    if (entry == 135) { // an arrow with a dark edge, its point at the hot spot
        PICTURESTRUCT p(16, 16, KITPAL_KEY);
        for (int y = 0; y < 13; y++)
            for (int x = 0; x <= y / 2 + y / 4 && x < 10; x++)
                p.set(x, y, x == 0 || x == y / 2 + y / 4 || y == 12 ? black : KITPAL_WHITE);
        p.rect(4, 12, 5, 15, black);
        p.rect(5, 12, 5, 14, KITPAL_WHITE);
        return p.record();
    }
    if (entry == 115 || entry == 119 || entry == 123 || entry == 124) {
        // Cold streak: a blue drop; serious: a dark red cross; hurt: a red
        // cross; well: a green dot.
        PICTURESTRUCT p(16, 16, KITPAL_KEY);
        int colour = entry == 115 ? blue : entry == 119 ? KITPAL_SIGN : entry == 123 ? red : green;
        if (entry == 119 || entry == 123) {
            p.rect(2, 6, 13, 9, colour);
            p.rect(6, 2, 9, 13, colour);
        } else {
            for (int y = 0; y < 16; y++)
                for (int x = 0; x < 16; x++)
                    if ((x - 7.5) * (x - 7.5) + (y - 7.5) * (y - 7.5) < 25)
                        p.set(x, y, colour);
        }
        return p.record();
    }
    // The replay buttons: a framed face, light when normal, yellow pressed.
    struct BUTTON {
        int normal, pressed;
        char glyph;
    };
    const BUTTON buttons[] = {{164, 225, 's'}, {160, 221, 'p'}, {163, 224, 'r'}, {159, 220, 'a'},
                              {161, 222, 'b'}, {158, 219, 'n'}, {162, 223, 'o'}, {154, -1, 'd'},
                              {155, 216, '?'}, {156, 217, 'c'}, {165, 174, 'm'}};
    for (const BUTTON &b : buttons) {
        if (entry != b.normal && entry != b.pressed)
            continue;
        bool pressed = entry == b.pressed;
        PICTURESTRUCT p(32, 32, pressed ? yellow : light);
        p.rect(0, 0, 31, 1, pressed ? dark : KITPAL_WHITE);
        p.rect(0, 0, 1, 31, pressed ? dark : KITPAL_WHITE);
        p.rect(0, 30, 31, 31, pressed ? KITPAL_WHITE : dark);
        p.rect(30, 0, 31, 31, pressed ? KITPAL_WHITE : dark);
        auto right = [&](int x0) { // a triangle pointing right, 8 wide
            for (int y = 0; y < 12; y++)
                p.rect(x0, 10 + y, x0 + (y < 6 ? y : 11 - y) + 2, 10 + y, black);
        };
        auto left = [&](int x0) {
            for (int y = 0; y < 12; y++)
                p.rect(x0 - (y < 6 ? y : 11 - y) - 2, 10 + y, x0, 10 + y, black);
        };
        switch (b.glyph) {
        case 's': p.rect(10, 10, 21, 21, black); break;
        case 'p': right(12); break;
        case 'r': left(15); left(23); break;
        case 'a': p.rect(9, 10, 11, 21, black); right(14); break;
        case 'b': left(17); p.rect(20, 10, 22, 21, black); break;
        case 'n': right(9); right(16); p.rect(24, 10, 25, 21, black); break;
        case 'o': p.rect(6, 10, 7, 21, black); left(15); left(22); break;
        case 'd': p.rect(9, 8, 22, 23, dark); p.rect(12, 8, 19, 13, light); break; // a disk
        case '?':
            p.rect(11, 7, 20, 9, black); p.rect(19, 9, 21, 15, black); p.rect(15, 15, 20, 17, black);
            p.rect(15, 17, 17, 19, black); p.rect(15, 22, 17, 24, black);
            break;
        case 'c': p.rect(7, 11, 20, 21, black); p.rect(21, 13, 25, 19, black); p.rect(11, 14, 15, 18, light); break;
        default: // the menu: three lines
            for (int k = 0; k < 3; k++)
                p.rect(8, 9 + 6 * k, 23, 11 + 6 * k, black);
            break;
        }
        return p.record();
    }
    if (entry >= 176 && entry <= 200) {
        // 176-180 keyboards; 186-190, 191-195, 196-200 the three pad
        // shapes; 181-185 a further pad shape. The controller's number in
        // dots under it.
        int kind = entry < 181 ? 0 : (entry - 176) / 5;
        int number = (entry - 176) % 5 + 1;
        PICTURESTRUCT p(32, 32, KITPAL_KEY);
        if (kind == 0) {
            p.rect(1, 6, 30, 21, dark);
            for (int r = 0; r < 3; r++)
                for (int k = 0; k < 7; k++)
                    p.rect(3 + 4 * k, 8 + 4 * r, 5 + 4 * k, 9 + 4 * r, light);
            p.rect(8, 19, 23, 20, light);
        } else {
            int body = kind == 1 ? KITPAL_GREY + 30 : kind == 2 ? KITPAL_SEAT + 8 : kind == 3 ? KITPAL_CROWD + 9 : dark;
            p.rect(2, 7, 29, 19, body);
            p.rect(4, 19, 9, 23, body);
            p.rect(22, 19, 27, 23, body);
            p.rect(6, 10, 7, 16, light);
            p.rect(4, 12, 9, 14, light);
            p.rect(21, 10, 23, 12, red);
            p.rect(25, 13, 27, 15, green);
        }
        for (int k = 0; k < number; k++)
            p.rect(6 + 4 * k, 27, 7 + 4 * k, 28, KITPAL_WHITE);
        return p.record();
    }
    return {};
}

std::vector<uint8_t> KIT_InGamePicture(int i, int accelerator)
{
    // Pictures the accelerator lights with a colour of their own are
    // light there, so that the colour shows; the software path gets them
    // in their colours.
    const int shared[20] = {SKINS[2], SKINS[1], SKINS[0], SKINS[2], SKINS[1], SKINS[0], KITPAL_CROWD + 13,
                            KITPAL_CROWD + 5, KITPAL_CROWD + 8, KITPAL_CROWD + 13, KITPAL_WHITE, SKINS[1], SKINS[1],
                            KITPAL_CROWD + 13, KITPAL_CROWD + 13, KITPAL_GREY + 30, KITPAL_CROWD + 13,
                            KITPAL_GREY + 26, KITPAL_CROWD + 13, KITPAL_GREY + 4};
    int entry = i + 4 + 2 * CARDSHAPE_TEAMPICTURES;
    std::vector<uint8_t> overlay = KIT_OverlayPicture(entry, accelerator);
    if (!overlay.empty())
        return overlay;
    std::vector<uint8_t> strip = KIT_StripPicture(entry, accelerator);
    if (!strip.empty())
        return strip;
    std::vector<uint8_t> menu = menupicture(entry);
    if (!menu.empty())
        return menu;
    if (entry == 86) { // the ball
        PICTURESTRUCT p(16, 16, KITPAL_WHITE);
        p.rect(0, 7, 15, 7, KITPAL_SIGN + 3);
        return p.record();
    }
    if (entry >= 88 && entry <= 91) { // bats: black, light, natural, dark wood
        const int wood[4] = {KITPAL_GREY + 3, KITPAL_CROWD + 12, KITPAL_DIRT + 12, KITPAL_DIRT + 6};
        PICTURESTRUCT p(16, 16, accelerator ? KITPAL_WHITE : wood[entry - 88]);
        p.rect(0, 0, 15, 2, KITPAL_GREY + 4);
        return p.record();
    }
    if (entry >= 92 && entry < 112) {
        int r = entry - 92;
        bool lit = accelerator && r <= 10;
        PICTURESTRUCT p(r == 11 || r == 12 ? HEADSIZE : 16, r == 11 || r == 12 ? HEADSIZE : 16,
                        lit ? KITPAL_WHITE : shared[r]);
        if (r == 11 || r == 12) { // umpire heads: a dark cap over a face
            p.rect(0, 0, 31, 8, KITPAL_CROWD + 13);
            p.rect(5, 12, 6, 13, KITPAL_GREY + 2);
            p.rect(10, 12, 11, 13, KITPAL_GREY + 2);
            if (r == 11) // the plate umpire's mask
                p.rect(2, 11, 14, 24, KITPAL_GREY + 6);
        }
        return p.record();
    }
    if (entry >= 137 && entry <= 141) { // edge icons: an arrow pointing up
        const int colours[5] = {KITPAL_SIGN + 12, KITPAL_SIGN + 4, KITPAL_CROWD + 8, KITPAL_CROWD + 6, KITPAL_WHITE};
        PICTURESTRUCT p(16, 16, KITPAL_KEY);
        for (int y = 0; y < 8; y++)
            p.rect(7 - y, y, 8 + y, y, colours[entry - 137]);
        p.rect(5, 8, 10, 15, colours[entry - 137]);
        return p.record();
    }
    if (entry == 175) { // the base bag
        PICTURESTRUCT p(16, 16, KITPAL_WHITE);
        p.rect(0, 15, 15, 15, KITPAL_GREY + 40);
        return p.record();
    }
    if (entry == 226) { // the shadow blob: the darkening index in a disc
        PICTURESTRUCT p(32, 32, KITPAL_KEY);
        for (int y = 0; y < 32; y++)
            for (int x = 0; x < 32; x++)
                if ((x - 15.5) * (x - 15.5) + (y - 15.5) * (y - 15.5) < 15.5 * 15.5)
                    p.set(x, y, accelerator ? KITPAL_GREY + 4 : 254);
        return p.record();
    }
    PICTURESTRUCT p(16, 16, KITPAL_GREY + i % 40);
    p.rect(0, 0, 15, 0, KITPAL_GREY + 50);
    p.rect(0, 15, 15, 15, KITPAL_GREY + 50);
    p.rect(0, 0, 0, 15, KITPAL_GREY + 50);
    p.rect(15, 0, 15, 15, KITPAL_GREY + 50);
    return p.record();
}

std::vector<uint8_t> KIT_InGameArt(int accelerator)
{
    std::vector<std::pair<std::string, std::vector<uint8_t>>> shapes;
    for (int i = 0; i < CARDSHAPE_COUNT - 4 - 2 * CARDSHAPE_TEAMPICTURES; i++) {
        char name[8];
        snprintf(name, sizeof name, "i%03d", i);
        shapes.push_back({name, KIT_InGamePicture(i, accelerator)});
    }
    return file(shapes, accelerator, {}, 0);
}
