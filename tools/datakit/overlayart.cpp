// The kit's overlay art: the six overlay fonts "font%d.ffn" (4-bit shades,
// glyphs grown smoothly from the kit's 8 x 8 letters but for the six-row
// font's printable ones, drawn at their size; the controller glyphs
// 0x80..0x99 drawn here), and the overlay pictures of the in-game art and
// of each club's art: the wind arrow, the runner markers,
// the plaque pieces, the score box of the software path and the club logo.
// Accelerator copies have sides the card takes (powers of two up to 256).
#include "tools/datakit/overlayart.h"

#include <array>
#include <cmath>
#include <cstring>
#include <filesystem>

#include "game/league/clubs.h"
#include "game/render/parkformat.h"
#include "lib/font/font.h"
#include "lib/gfx/pixio.h"
#include "lib/gfx/shape.h"
#include "tools/datakit/datakit.h"
#include "tools/datakit/parkart.h"
#include "tools/datakit/shapes.h"
#include "tools/datakit/smallfont.h"

namespace {

// ---------------------------------------------------------------------------
// Fonts.

// A 3 x 5 label carved into the controller glyphs.
const char *minilabel(char c)
{
    static const char *const digits[10] = {"111101101101111", "010110010010111", "111001111100111", "111001111001111",
                                           "101101111001001", "111100111001111", "111100111101111", "111001010010010",
                                           "111101111101111", "111101111001111"};
    static const char *const letters[10] = {"010101111101101", "110101110101110", "011100100100011", "110101101101110",
                                            "111100110100111", "111100110100100", "011100101101011", "101101111101101",
                                            "111010010010111", "001001001101010"};
    if (c >= '0' && c <= '9')
        return digits[c - '0'];
    if (c >= 'A' && c <= 'J')
        return letters[c - 'A'];
    return "001010100010001"; // '<'
}

using BITS8 = std::array<std::array<uint8_t, 8>, 8>;

BITS8 frombuiltin(int c)
{
    BITS8 b{};
    for (int y = 0; y < 8; y++)
        for (int x = 0; x < 8; x++)
            b[y][x] = static_cast<uint8_t>(KIT_GlyphBit(c, x, y));
    return b;
}

BITS8 fromrows(const char *const rows[8])
{
    BITS8 b{};
    for (int y = 0; y < 8; y++)
        for (int x = 0; x < 8; x++)
            b[y][x] = rows[y][x] == '#';
    return b;
}

// A pad button: a disc with its label carved out; keys of the keyboard a
// rounded square.
BITS8 button(char label, bool square)
{
    static const char *const disc[8] = {"..####..", ".######.", "########", "########",
                                        "########", "########", ".######.", "..####.."};
    static const char *const key[8] = {".######.", "########", "########", "########",
                                       "########", "########", "########", ".######."};
    BITS8 b = fromrows(square ? key : disc);
    const char *m = minilabel(label);
    for (int y = 0; y < 5; y++)
        for (int x = 0; x < 3; x++)
            if (m[y * 3 + x] == '1')
                b[1 + y][2 + x + (square ? 1 : 0)] = 0;
    return b;
}

BITS8 specialglyph(int code)
{
    static const char *const left[8] = {"...#....", "..##....", ".#######", "########",
                                        ".#######", "..##....", "...#....", "........"};
    static const char *const up[8] = {"...#....", "..###...", ".#####..", "#######.",
                                      "..###...", "..###...", "..###...", "..###..."};
    static const char *const tab[8] = {"........", "....#..#", "....##.#", "######.#",
                                       "....##.#", "....#..#", "........", "........"};
    BITS8 b{};
    switch (code) {
    case 0x80: // TAB: an arrow to a stop
        return fromrows(tab);
    case 0x84:
        return button('E', true); // Esc
    case 0x85:
        return button('<', true); // back
    case 0x86:
        return fromrows(left);
    case 0x87: { // right: the left arrow mirrored
        BITS8 l = fromrows(left);
        for (int y = 0; y < 8; y++)
            for (int x = 0; x < 8; x++)
                b[y][x] = l[y][7 - x];
        return b;
    }
    case 0x88: { // down: the up arrow turned over
        BITS8 u = fromrows(up);
        for (int y = 0; y < 8; y++)
            b[y] = u[7 - y];
        return b;
    }
    case 0x89:
        return fromrows(up);
    default:
        break;
    }
    // The pad buttons: 0x81..0x83 are 1..3, 0x8A..0x99 4..9 and A..J.
    int n = code <= 0x83 ? code - 0x80 : code - 0x8A + 4;
    return button(n < 10 ? static_cast<char>('0' + n) : static_cast<char>('A' + n - 10), false);
}

// Scale2x: a bitmap doubled with its diagonals kept smooth.
std::vector<uint8_t> scale2x(const std::vector<uint8_t> &in, int n)
{
    auto at = [&](int x, int y) {
        x = x < 0 ? 0 : x >= n ? n - 1 : x;
        y = y < 0 ? 0 : y >= n ? n - 1 : y;
        return in[static_cast<size_t>(y) * n + x];
    };
    std::vector<uint8_t> out(static_cast<size_t>(4) * n * n);
    for (int y = 0; y < n; y++)
        for (int x = 0; x < n; x++) {
            uint8_t e = at(x, y), b = at(x, y - 1), h = at(x, y + 1), d = at(x - 1, y), f = at(x + 1, y);
            uint8_t e0 = e, e1 = e, e2 = e, e3 = e;
            if (b != h && d != f) {
                e0 = d == b ? d : e;
                e1 = b == f ? f : e;
                e2 = d == h ? d : e;
                e3 = h == f ? f : e;
            }
            size_t row0 = static_cast<size_t>(2 * y) * 2 * n, row1 = row0 + 2 * n;
            out[row0 + 2 * x] = e0;
            out[row0 + 2 * x + 1] = e1;
            out[row1 + 2 * x] = e2;
            out[row1 + 2 * x + 1] = e3;
        }
    return out;
}

// A glyph of the height from an 8 x 8 bitmap: grown to 32 x 32, then each
// pixel the share of its area that is inked, in 16 shades. Proportional
// glyphs keep their inked columns only.
KITGLYPHSTRUCT grow(int code, const BITS8 &bits, int height, bool proportional)
{
    std::vector<uint8_t> b(64);
    int left = 8, right = -1;
    for (int y = 0; y < 8; y++)
        for (int x = 0; x < 8; x++) {
            b[static_cast<size_t>(y) * 8 + x] = bits[y][x];
            if (bits[y][x]) {
                left = x < left ? x : left;
                right = x > right ? x : right;
            }
        }
    if (!proportional || right < 0) {
        left = 0;
        right = 7;
    }
    std::vector<uint8_t> big = scale2x(scale2x(b, 8), 16);
    // Narrower than tall: a quarter off the width.
    float f = static_cast<float>(height) / 8.0f, step = 32.0f / static_cast<float>(height);
    float fx = 0.75f * f, stepx = step / 0.75f;
    KITGLYPHSTRUCT g;
    g.code = code;
    g.height = height;
    g.width = static_cast<int>(std::ceil(static_cast<float>(right - left + 1) * (proportional ? fx : f)));
    if (g.width < 1)
        g.width = 1;
    g.pixels.assign(static_cast<size_t>(g.width) * height, 0);
    const int N = 4; // samples a side
    for (int y = 0; y < height; y++)
        for (int x = 0; x < g.width; x++) {
            int inked = 0;
            for (int sy = 0; sy < N; sy++)
                for (int sx = 0; sx < N; sx++) {
                    float ux = (static_cast<float>(x) + (static_cast<float>(sx) + 0.5f) / N) * (proportional ? stepx : step);
                    float uy = (static_cast<float>(y) + (static_cast<float>(sy) + 0.5f) / N) * step;
                    int bx = 4 * left + static_cast<int>(ux), by = static_cast<int>(uy);
                    if (bx >= 0 && bx < 32 && by >= 0 && by < 32)
                        inked += big[static_cast<size_t>(by) * 32 + bx];
                }
            g.pixels[static_cast<size_t>(y) * g.width + x] = static_cast<uint8_t>((inked * 15 + N * N / 2) / (N * N));
        }
    g.advance = g.width + (height >= 20 ? height / 10 : 1);
    g.xoffset = 0;
    g.yoffset = 0;
    return g;
}

// The overlay fonts by file number: glyph height and the gap the layout
// puts above and below a row.
struct FONTSIZESTRUCT {
    int number, height, gap;
};
constexpr FONTSIZESTRUCT FONTSIZES[KIT_OVERLAYFONTS] = {{320, 6, 2},   {512, 11, 5},   {640, 14, 6},
                                                        {1024, 21, 9}, {1152, 25, 11}, {1280, 28, 12}};

// ---------------------------------------------------------------------------
// Pictures: 8-bit rows of park palette indices, 255 the key.


struct CANVAS {
    int w, h;
    std::vector<uint8_t> px;
    CANVAS(int width, int height, int fill)
        : w(width), h(height), px(static_cast<size_t>(width) * height, static_cast<uint8_t>(fill))
    {
    }
    void set(int x, int y, int c)
    {
        if (x >= 0 && y >= 0 && x < w && y < h)
            px[static_cast<size_t>(y) * w + x] = static_cast<uint8_t>(c);
    }
    int get(int x, int y) const { return px[static_cast<size_t>(y) * w + x]; }
    void rect(int x0, int y0, int x1, int y1, int c)
    {
        for (int y = y0; y <= y1; y++)
            for (int x = x0; x <= x1; x++)
                set(x, y, c);
    }
    std::vector<uint8_t> record(int xhot = 0, int yhot = 0) const
    {
        return KIT_ShapeRecord(SHAPE_8, w, h, px, xhot, yhot);
    }
};

// A filled triangle (pixel centres inside, either winding).
void triangle(CANVAS &c, const float a[2], const float b[2], const float d[2], int colour)
{
    auto edge = [](const float p[2], const float q[2], float x, float y) {
        return (q[0] - p[0]) * (y - p[1]) - (q[1] - p[1]) * (x - p[0]);
    };
    for (int y = 0; y < c.h; y++)
        for (int x = 0; x < c.w; x++) {
            float px = static_cast<float>(x) + 0.5f, py = static_cast<float>(y) + 0.5f;
            float e0 = edge(a, b, px, py), e1 = edge(b, d, px, py), e2 = edge(d, a, px, py);
            if ((e0 >= 0 && e1 >= 0 && e2 >= 0) || (e0 <= 0 && e1 <= 0 && e2 <= 0))
                c.set(x, y, colour);
        }
}

// The wind arrow, pointing up, white with a dark edge.
CANVAS arrow(void)
{
    CANVAS c(32, 32, KITPAL_KEY);
    const float tip[2] = {16, 1}, l[2] = {3, 15}, r[2] = {29, 15};
    triangle(c, tip, l, r, KITPAL_WHITE);
    c.rect(11, 15, 20, 30, KITPAL_WHITE);
    CANVAS edged = c;
    for (int y = 0; y < 32; y++)
        for (int x = 0; x < 32; x++) {
            if (c.get(x, y) != KITPAL_KEY)
                continue;
            bool near = false;
            for (int dy = -1; dy <= 1; dy++)
                for (int dx = -1; dx <= 1; dx++)
                    if (x + dx >= 0 && y + dy >= 0 && x + dx < 32 && y + dy < 32 && c.get(x + dx, y + dy) == KITPAL_WHITE)
                        near = true;
            if (near)
                edged.set(x, y, KITPAL_GREY);
        }
    return edged;
}

// Runner markers: 142..147 a running disc, 148..153 the on-base square;
// uncontrolled white, then a colour per controller.
CANVAS marker(int number)
{
    static const int colours[6] = {KITPAL_WHITE,          KITPAL_SIGN + 14, KITPAL_SIGN + 6,
                                   KITPAL_CROWD + 8, KITPAL_CROWD + 6, KITPAL_CROWD + 7};
    int k = (number - 142) % 6;
    CANVAS c(8, 8, KITPAL_KEY);
    if (number >= 148) {
        c.rect(0, 0, 7, 7, KITPAL_GREY);
        c.rect(1, 1, 6, 6, colours[k]);
        return c;
    }
    static const char *const disc[8] = {"..####..", ".#OOOO#.", "#OOOOOO#", "#OOOOOO#",
                                        "#OOOOOO#", "#OOOOOO#", ".#OOOO#.", "..####.."};
    for (int y = 0; y < 8; y++)
        for (int x = 0; x < 8; x++)
            if (disc[y][x] != '.')
                c.set(x, y, disc[y][x] == '#' ? KITPAL_GREY : colours[k]);
    return c;
}

// Plaque pieces, one text row high: a bright blue body with a light top
// edge and a dark foot, rounded ends. Brighter than the navy of the menus'
// rows, so that the cursor bar laid over a row stands out.
CANVAS plaque(int number, int height)
{
    int w = number == 166 ? 4 : 8;
    CANVAS c(w, height, KITOVL_PLAQUEBODY);
    for (int x = 0; x < w; x++) {
        c.set(x, 0, KITPAL_GREY);
        c.set(x, 1, KITOVL_PLAQUELIGHT);
        c.set(x, height - 2, KITOVL_PLAQUEDARK);
        c.set(x, height - 1, KITPAL_GREY);
    }
    if (number == 166) { // the separator
        c.rect(1, 2, 2, height - 3, KITOVL_PLAQUELIGHT);
        return c;
    }
    if (number == 167 || number == 209) {
        for (int y = 0; y < height; y++)
            for (int x = 0; x < w; x++) {
                int ex = number == 167 ? w - 1 - x : x; // distance from the joint
                int dy = y < 4 ? 4 - y : y > height - 5 ? y - (height - 5) : 0;
                int dx = ex > w - 5 ? ex - (w - 5) : 0;
                int d2 = dx * dx + dy * dy;
                if (d2 > 16)
                    c.set(x, y, KITPAL_KEY);
                else if (d2 > 9 || ex == w - 1)
                    c.set(x, y, KITPAL_GREY);
            }
    }
    return c;
}

// The score box of the software path: the infield of the accelerator's
// panels, opaque, inside the bevelled diamond outline.
CANVAS scorebox(void)
{
    // The field sits where the code puts the runner markers.
    const float fx = 63, fy = 60;
    CANVAS field(129, 129, KITPAL_KEY);
    auto poly = [&](std::initializer_list<std::pair<float, float>> pts, int colour) {
        std::vector<std::pair<float, float>> p(pts);
        for (size_t k = 1; k + 1 < p.size(); k++) {
            const float a[2] = {fx + p[0].first, fy + p[0].second}, b[2] = {fx + p[k].first, fy + p[k].second},
                        d[2] = {fx + p[k + 1].first, fy + p[k + 1].second};
            triangle(field, a, b, d, colour);
        }
    };
    poly({{-57, 0}, {0, -57}, {57, 0}, {0, 57}}, KITPAL_GRASSA + 4);
    poly({{0, -24}, {-11, -14}, {-29, 5}, {-36, -1}, {-36, -5}, {-30, -17}, {-28, -21}, {-20, -27}, {-16, -29},
          {-8, -31}, {8, -31}, {16, -29}, {20, -27}, {28, -21}, {30, -17}, {36, -5}, {36, -1}, {29, 5}, {11, -14}},
         KITPAL_DIRT + 10);
    poly({{10, 31}, {9, 27}, {28, 9}, {29, 12}}, KITPAL_DIRT + 4);
    poly({{-10, 31}, {-29, 12}, {-28, 9}, {-9, 27}}, KITPAL_DIRT + 4);
    poly({{0, 38}, {-6, 31}, {6, 31}, {6, 41}, {4, 44}, {1, 45}, {-1, 45}, {-4, 44}, {-6, 41}, {-6, 31}},
         KITPAL_DIRT + 10);
    poly({{0, 8}, {-3, 2}, {3, 2}, {6, 5}, {6, 11}, {3, 14}, {-3, 14}, {-6, 11}, {-6, 5}, {-3, 2}}, KITPAL_DIRT + 12);
    for (auto [bx, by] : {std::pair<int, int>{29, 10}, {0, -19}, {-29, 10}, {0, 38}})
        field.rect(static_cast<int>(fx) + bx - 2, static_cast<int>(fy) + by - 2, static_cast<int>(fx) + bx + 1,
                   static_cast<int>(fy) + by + 1, KITPAL_WHITE);
    CANVAS c(129, 129, KITPAL_KEY);
    static const int bevel[8] = {KITPAL_GREY,         KITOVL_BEVEL1, KITOVL_BEVEL2, KITOVL_BEVEL3,
                                 KITOVL_BEVEL2, KITOVL_BEVEL1, KITOVL_BEVEL0, KITPAL_GREY};
    for (int y = 0; y < 129; y++)
        for (int x = 0; x < 129; x++) {
            int d = std::abs(x - 64) + std::abs(y - 64);
            if (d <= 56)
                c.set(x, y, field.get(x, y) != KITPAL_KEY ? field.get(x, y) : KITPAL_GRASSA + 4);
            else if (d <= 64) // eight nested outlines: black, the bevel, black
                c.set(x, y, bevel[64 - d]);
        }
    return c;
}

// The club logo: the club's colour with a white rim and its code.
CANVAS logo(int team, int club, int w, int h)
{
    CANVAS c(w, h, club);
    c.rect(0, 0, w - 1, 1, KITPAL_WHITE);
    c.rect(0, h - 2, w - 1, h - 1, KITPAL_WHITE);
    c.rect(0, 0, 1, h - 1, KITPAL_WHITE);
    c.rect(w - 2, 0, w - 1, h - 1, KITPAL_WHITE);
    const char *code = CLUBCODETABLE[team % LEAGUE_ROWS];
    int scale = h / 16;
    int length = static_cast<int>(strlen(code));
    int x0 = (w - 8 * scale * length) / 2, y0 = (h - 8 * scale) / 2;
    for (int k = 0; k < length; k++)
        for (int y = 0; y < 8; y++)
            for (int x = 0; x < 8; x++)
                if (KIT_GlyphBit(static_cast<unsigned char>(code[k]), x, y)) {
                    int px = x0 + (8 * k + x) * scale, py = y0 + y * scale;
                    c.rect(px, py, px + scale - 1, py + scale - 1, KITPAL_WHITE);
                }
    return c;
}

} // namespace

std::vector<uint8_t> KIT_OverlayFont(int number)
{
    const FONTSIZESTRUCT *size = nullptr;
    for (const FONTSIZESTRUCT &s : FONTSIZES)
        if (s.number == number)
            size = &s;
    if (size == nullptr)
        return {};
    std::vector<KITGLYPHSTRUCT> glyphs;
    for (int c = 32; c < 127; c++) {
        // Six rows are too few to shrink the 8 x 8 letters into: that
        // size has its own, drawn for it.
        KITGLYPHSTRUCT g;
        if (size->height != KIT_SMALLFONTHEIGHT || !KIT_SmallGlyph(c, &g))
            g = grow(c, frombuiltin(c), size->height, true);
        if (c == 32) {
            g.width = 1;
            g.pixels.assign(static_cast<size_t>(size->height), 0);
            g.advance = size->height / 4 + 1;
        }
        glyphs.push_back(g);
    }
    for (int c = 0x80; c <= 0x99; c++)
        glyphs.push_back(grow(c, specialglyph(c), size->height, false));
    // Text sits in the middle of a row: the row's gap above it, less the
    // two pixels the plaques leave.
    int yoffset = size->gap - 2 > 0 ? size->gap - 2 : 0;
    return KIT_BuildFont(4, glyphs, 0, yoffset, size->height, size->gap, 0, KIT_OVERLAYFONTWIDTH);
}

int KIT_OverlayFontNumber(int i)
{
    return i >= 0 && i < KIT_OVERLAYFONTS ? FONTSIZES[i].number : 0;
}

int KIT_WriteOverlayFonts(const std::string &folder)
{
    for (const FONTSIZESTRUCT &s : FONTSIZES) {
        std::vector<uint8_t> f = KIT_OverlayFont(s.number);
        std::string name = "font" + std::to_string(s.number) + ".ffn";
        if (!KIT_WriteBytes((std::filesystem::path(folder) / name).string(), f.data(), f.size()))
            return 0;
    }
    return 1;
}

int KIT_WriteOverlay(const std::string &root)
{
    // The fonts go where the camera files go: the data folder.
    std::filesystem::path data = root;
    for (const KITFOLDERSTRUCT &k : kitfolders)
        if (strcmp(k.key, "DATAPATH") == 0)
            data /= k.folder;
    return KIT_WriteOverlayFonts(data.string());
}

std::vector<uint8_t> KIT_OverlayPicture(int entry, int accelerator)
{
    if (entry == 136)
        return arrow().record();
    if (entry >= 142 && entry <= 153)
        return marker(entry).record(4, 4);
    if (entry == 166 || entry == 167 || entry == 168 || entry == 209) {
        if (!accelerator)
            return plaque(entry, 26).record();
        CANVAS c = plaque(entry, CARDART_ROW);
        return KIT_CardPicture(c.w, c.h, c.px, CARDART_ROWTEXTURE);
    }
    if (entry == 173 && !accelerator)
        return scorebox().record();
    return {};
}

std::vector<uint8_t> KIT_ClubLogo(int team, int clubcolour, int accelerator)
{
    CANVAS c = logo(team, clubcolour, CARDART_LOGOWIDTH, CARDART_LOGOHEIGHT);
    return accelerator ? KIT_CardPicture(c.w, c.h, c.px, CARDART_LOGOTEXTUREHEIGHT, CARDART_LOGOTEXTUREWIDTH)
                       : c.record();
}

std::vector<uint8_t> KIT_CardPicture(int w, int h, const std::vector<uint8_t> &px, int textureheight,
                                     int texturewidth)
{
    if (texturewidth == 0)
        texturewidth = w;
    std::vector<uint8_t> texture(static_cast<size_t>(texturewidth) * textureheight);
    for (int y = 0; y < textureheight; y++)
        for (int x = 0; x < texturewidth; x++) {
            int sx = x < w ? x : w - 1, sy = y < h ? y : h - 1;
            texture[static_cast<size_t>(y) * texturewidth + x] = px[static_cast<size_t>(sy) * w + sx];
        }
    return KIT_ShapeRecord(SHAPE_8, texturewidth, textureheight, texture);
}
