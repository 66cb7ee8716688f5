// The kit's ballpark art, drawn from the park's geometry: the field picture
// is the infield seen from above in the ground's texel frame (home plate at
// texel (512, 896), second base toward texel row 260, 3.2 field units per
// texel), with mown grass, the dirt of the infield and the home-plate
// circle, the mound, the foul lines and the bases.
#include "tools/datakit/parkart.h"

#include <cmath>

#include "game/render/parkformat.h"
#include "lib/gfx/shape.h"
#include "tools/datakit/archive.h"
#include "tools/datakit/datakit.h"
#include "tools/datakit/figureart.h"
#include "tools/datakit/pack.h"
#include "tools/datakit/shapes.h"

namespace {

uint32_t rgb(int r, int g, int b)
{
    auto c = [](int v) { return static_cast<uint32_t>(v < 0 ? 0 : v > 255 ? 255 : v); };
    return 0xFF000000u | c(r) << 16 | c(g) << 8 | c(b);
}

// A ramp of n colours from a to b.
void ramp(std::vector<uint32_t> &p, int first, int n, uint32_t a, uint32_t b)
{
    for (int i = 0; i < n; i++) {
        auto ch = [&](int s) {
            int x = (a >> s) & 0xFF, y = (b >> s) & 0xFF;
            return x + (y - x) * i / (n > 1 ? n - 1 : 1);
        };
        p[first + i] = rgb(ch(16), ch(8), ch(0));
    }
}

// A small deterministic hash for texture grain.
uint32_t grain(uint32_t x, uint32_t y, uint32_t seed)
{
    uint32_t h = x * 0x9E3779B1u ^ y * 0x85EBCA77u ^ seed * 0xC2B2AE3Du;
    h ^= h >> 15;
    h *= 0x2C1B3C6Du;
    h ^= h >> 13;
    return h;
}

// The grass of ground texel (u, v): mown stripes a tile's half wide, the
// same in the field picture and the repeating tile, so they meet cleanly.
uint8_t grass(int u, int v)
{
    int shade = static_cast<int>(grain(static_cast<uint32_t>(u), static_cast<uint32_t>(v), 7) % 5) + 5;
    return static_cast<uint8_t>(((u & 127) < 64 ? KITPAL_GRASSA : KITPAL_GRASSB) + shade);
}

uint8_t dirt(int u, int v)
{
    return static_cast<uint8_t>(KITPAL_DIRT + 4 + grain(static_cast<uint32_t>(u), static_cast<uint32_t>(v), 3) % 6);
}

// What lies at world point (x, z) of the infield (field units, home plate
// at the origin, first base on +z, third base on -x).
uint8_t infield(double x, double z, int u, int v)
{
    double a = z, b = -x; // along the first- and third-base lines
    const double base = 1440, mx = -685, mz = 685;
    auto near = [](double px, double pz, double qx, double qz, double r) {
        return (px - qx) * (px - qx) + (pz - qz) * (pz - qz) < r * r;
    };
    // Bases and home plate.
    if (std::fabs(x) < 14 && std::fabs(z) < 14)
        return KITPAL_LINE + 3;
    const double bases[3][2] = {{0, base}, {-base, base}, {-base, 0}};
    for (const auto &p : bases)
        if (std::fabs(x - p[0]) < 12 && std::fabs(z - p[1]) < 12)
            return KITPAL_LINE + 3;
    // Foul lines: six inches of chalk along both lines.
    if ((std::fabs(x) < 5 && z > 0) || (std::fabs(z) < 5 && x < 0))
        return KITPAL_LINE + 2;
    // The batter's boxes and catcher's area: chalk outlines round home.
    if (near(x, z, 0, 0, 208))
        return dirt(u, v);
    if (near(x, z, mx, mz, 144))
        return dirt(u, v);
    // Infield dirt: the arc 95 feet from the pitcher's plate, less the
    // grass square inside the base paths.
    bool arc = near(x, z, mx, mz, 1520) && a > -160 && b > -160;
    bool square = a > 144 && a < base - 144 && b > 144 && b < base - 144;
    bool paths = (std::fabs(a - base) < 48 && b > -48 && b < base + 48) ||
                 (std::fabs(b - base) < 48 && a > -48 && a < base + 48);
    if ((arc && !square) || paths)
        return dirt(u, v);
    return grass(u, v);
}

std::vector<uint8_t> clutcopy(void)
{
    return KIT_ParkClut();
}

} // namespace

std::vector<uint32_t> KIT_ParkPalette(void)
{
    std::vector<uint32_t> p(256, 0xFF000000u);
    const uint32_t overlay[15] = {0x2124D6, 0x0C1E7E, 0x4E4E4E, 0xA6A6A6, 0x0000AA, 0xEBE200, 0x04134B, 0x356235,
                                  0xBD9018, 0x754E4E, 0x0020AA, 0x4545AA, 0x8080AA, 0x3A56D8, 0x050C3C};
    for (int i = 0; i < 15; i++)
        p[static_cast<size_t>(KITOVL_BLUE + i)] = 0xFF000000u | overlay[i];
    ramp(p, KITPAL_SKY, 16, rgb(0x7B, 0xAE, 0xD6), rgb(0xC4, 0xDC, 0xF0));
    ramp(p, KITPAL_CLOUD, 16, rgb(0xA8, 0xB8, 0xC8), rgb(0xFF, 0xFF, 0xFF));
    ramp(p, KITPAL_GRASSA, 16, rgb(0x3A, 0x86, 0x36), rgb(0x5C, 0xA8, 0x4C));
    ramp(p, KITPAL_GRASSB, 16, rgb(0x2A, 0x6C, 0x2A), rgb(0x46, 0x8E, 0x3C));
    ramp(p, KITPAL_DIRT, 16, rgb(0x8C, 0x58, 0x30), rgb(0xC4, 0x8C, 0x58));
    ramp(p, KITPAL_LINE, 4, rgb(0xE0, 0xE0, 0xDC), rgb(0xF0, 0xF0, 0xF0));
    ramp(p, KITPAL_WALL, 12, rgb(0x14, 0x3C, 0x24), rgb(0x2C, 0x5C, 0x3C));
    ramp(p, KITPAL_SEAT, 16, rgb(0x1C, 0x30, 0x78), rgb(0x40, 0x60, 0xB8));
    const uint32_t crowd[16] = {rgb(200, 40, 40),   rgb(240, 200, 60), rgb(240, 240, 240), rgb(60, 60, 60),
                                rgb(220, 160, 120), rgb(150, 100, 70), rgb(80, 120, 200),  rgb(40, 140, 70),
                                rgb(250, 120, 40),  rgb(120, 60, 140), rgb(190, 190, 190), rgb(100, 70, 50),
                                rgb(230, 190, 150), rgb(30, 30, 80),   rgb(210, 80, 120),  rgb(160, 200, 230)};
    for (int i = 0; i < 16; i++)
        p[KITPAL_CROWD + i] = crowd[i];
    ramp(p, KITPAL_SIGN, 8, rgb(0x90, 0x10, 0x10), rgb(0xE0, 0x30, 0x20));
    ramp(p, KITPAL_SIGN + 8, 8, rgb(0xD0, 0xA0, 0x10), rgb(0xFF, 0xE8, 0x60));
    ramp(p, KITPAL_NIGHT, 16, rgb(0x00, 0x06, 0x28), rgb(0x30, 0x38, 0x58));
    const std::vector<uint32_t> heads = KIT_HeadColours();
    for (int i = 0; i < PALETTE_HEADCOLOURS; i++)
        p[PALETTE_HEAD + i] = heads[static_cast<size_t>(i)];
    // The clubs' ranges until a club's art brings its own colours.
    ramp(p, PALETTE_HOMECLUB, PALETTE_CLUBCOLOURS, rgb(0x20, 0x30, 0x70), rgb(0x10, 0x18, 0x38));
    ramp(p, PALETTE_AWAYCLUB, PALETTE_CLUBCOLOURS, rgb(0x20, 0x30, 0x70), rgb(0x10, 0x18, 0x38));
    ramp(p, KITPAL_GREY, 64, rgb(0, 0, 0), rgb(255, 255, 255));
    p[KITPAL_GREY + 22] = rgb(0x5A, 0x5A, 0x80); // the day ground colour
    return p;
}

std::vector<uint32_t> KIT_HeadColours(void)
{
    // Light, medium and dark skin; blond, dark brown, light brown, red and
    // black hair.
    return {rgb(230, 190, 150), rgb(220, 160, 120), rgb(100, 70, 50), rgb(240, 200, 60),
            rgb(100, 70, 50),   rgb(150, 100, 70),  rgb(250, 120, 40), rgb(16, 16, 16)};
}

std::vector<uint8_t> KIT_To16(const std::vector<uint8_t> &record)
{
    static const std::vector<uint32_t> palette = KIT_ParkPalette();
    return KIT_To16(record, palette);
}

std::vector<uint8_t> KIT_To16(const std::vector<uint8_t> &record, const std::vector<uint32_t> &palette)
{
    const SHAPESTRUCT *s = reinterpret_cast<const SHAPESTRUCT *>(record.data());
    int w = shapewidth(s), h = shapeheight(s);
    std::vector<uint8_t> px(2 * static_cast<size_t>(w) * h);
    for (int i = 0; i < w * h; i++) {
        uint8_t p = record[SHAPE_HEADERSIZE + i];
        uint32_t c = palette[p];
        uint32_t v = p == 0 ? 0 : ((c >> 8) & 0xF800) | ((c >> 5) & 0x07E0) | ((c >> 3) & 0x001F);
        if (p != 0 && v == 0)
            v = 0x0020; // a black that is not the key
        px[2 * i] = static_cast<uint8_t>(v);
        px[2 * i + 1] = static_cast<uint8_t>(v >> 8);
    }
    return KIT_ShapeRecord(SHAPE_16, w, h, px);
}

std::vector<uint8_t> KIT_ShapeFile16(const std::vector<std::pair<std::string, std::vector<uint8_t>>> &shapes)
{
    std::vector<std::pair<std::string, std::vector<uint8_t>>> out;
    for (const auto &e : shapes)
        out.push_back({e.first, KIT_To16(e.second)});
    return KIT_BuildShapeFile(out);
}

std::vector<uint8_t> KIT_ParkClut(void)
{
    std::vector<uint32_t> p = KIT_ParkPalette();
    std::vector<uint8_t> bytes;
    for (uint32_t c : p)
        for (int i = 0; i < 4; i++)
            bytes.push_back(static_cast<uint8_t>(c >> (8 * i)));
    return KIT_ClutRecord(CLUT_ARGB, 256, bytes);
}

std::vector<uint8_t> KIT_FieldPictures(int)
{
    // Every park's field has the same markings: made and packed once.
    static std::vector<uint8_t> packed;
    if (!packed.empty())
        return packed;
    const double k = 0.707106781373095;
    std::vector<uint8_t> infl(1024 * 1024);
    for (int v = 0; v < 1024; v++)
        for (int u = 0; u < 1024; u++) {
            double gx = (512 - u) * 3.2, gz = (v - 896) * 3.2; // ground frame
            double x = (gz - gx) * k, z = -(gx + gz) * k;        // world
            infl[1024 * v + u] = infield(x, z, u, v);
        }
    std::vector<uint8_t> outf(128 * 128);
    for (int v = 0; v < 128; v++)
        for (int u = 0; u < 128; u++)
            outf[128 * v + u] = grass(u, v);
    std::vector<uint8_t> tile = KIT_ShapeRecord(SHAPE_8, 128, 128, outf);
    KIT_Attach(tile, clutcopy());
    std::vector<uint8_t> file = KIT_BuildShapeFile({{"infl", KIT_ShapeRecord(SHAPE_8, 1024, 1024, infl)}, {"outf", tile}});
    packed = KIT_Pack(0x10, file.data(), file.size());
    return packed;
}

std::vector<uint8_t> KIT_Backdrop(int sky, int accelerator)
{
    std::vector<std::pair<std::string, std::vector<uint8_t>>> tiles;
    const double pi = 3.14159265358979323846;
    for (int t = 0; t < 4; t++) {
        std::vector<uint8_t> pixels(128 * 64);
        for (int y = 0; y < 64; y++)
            for (int x = 0; x < 128; x++) {
                // Puffs that thin out to clear sky at the tile's edges, so
                // neighbouring tiles meet without a seam.
                double fx = 2 * pi * x / 128.0, fy = 2 * pi * y / 64.0;
                double c = std::sin(fx + t * 1.7) * std::sin(fy + t * 0.9) +
                           0.5 * std::sin(2 * fx + fy + t) * std::cos(fy - t * 0.4) +
                           0.25 * std::sin(3 * fx - 2 * fy + 2 * t);
                double edge = std::sin(pi * (x + 0.5) / 128.0) * std::sin(pi * (y + 0.5) / 64.0);
                int cloud = static_cast<int>((c + 0.6) * std::sqrt(edge) * 14 - 9);
                int g = static_cast<int>(grain(x, y, t) % 2);
                uint8_t p;
                if (sky <= 1)
                    p = static_cast<uint8_t>(cloud > 0 && sky == 1 ? KITPAL_NIGHT + 6 + std::min(cloud, 8)
                                                                   : KITPAL_NIGHT + g + (sky == 1 ? 3 : 0));
                else if (sky == 3)
                    p = static_cast<uint8_t>(KITPAL_GREY + 40 + std::max(-6, std::min(cloud, 14)) + g);
                else
                    p = static_cast<uint8_t>(cloud > 0 ? KITPAL_CLOUD + std::min(cloud, 15) : KITPAL_SKY + g);
                pixels[128 * y + x] = p;
            }
        tiles.push_back({"cld" + std::to_string(t), KIT_ShapeRecord(SHAPE_8, 128, 64, pixels)});
    }
    return accelerator ? KIT_ShapeFile16(tiles) : KIT_BuildShapeFile(tiles);
}

std::vector<uint8_t> KIT_ParkTexture(const std::string &name, int seed)
{
    std::vector<uint8_t> px(32 * 32);
    for (int y = 0; y < 32; y++)
        for (int x = 0; x < 32; x++) {
            uint32_t g = grain(x, y, static_cast<uint32_t>(seed));
            uint8_t p;
            if (name == "grss") {
                p = grass(x * 4, y);
            } else if (name == "dirt") {
                p = static_cast<uint8_t>(KITPAL_DIRT + 3 + g % 8);
            } else if (name == "wall") {
                // Padding with a yellow top line.
                p = static_cast<uint8_t>(y < 2 ? KITPAL_SIGN + 12 : KITPAL_WALL + (y / 8 + seed) % 4 * 2 + g % 2);
            } else if (name == "seat") {
                // Rows of seats, about half of them taken by the crowd.
                bool aisle = (x + seed * 5) % 32 < 2;
                bool person = !aisle && (y % 4) != 3 && g % 100 < 55;
                p = static_cast<uint8_t>(aisle ? KITPAL_GREY + 30 : person ? KITPAL_CROWD + (g >> 8) % 16
                                                                          : KITPAL_SEAT + (y % 4) * 3 + seed % 3);
            } else {
                // A sign: a red board with a yellow band; the corners are
                // transparent (colour 0) for the chroma key.
                bool corner = (x < 2 || x > 29) && (y < 2 || y > 29);
                p = static_cast<uint8_t>(corner ? 0 : (y > 12 && y < 20) ? KITPAL_SIGN + 10 + g % 4 : KITPAL_SIGN + 3);
            }
            px[32 * y + x] = p;
        }
    return KIT_ShapeRecord(SHAPE_8, 32, 32, px);
}

int KIT_WriteParkArt(const std::string &root)
{
    if (!KIT_WriteArt(root))
        return 0;
    for (int n = 0; n < 16; n++) {
        char name[32];
        snprintf(name, sizeof name, "/stad/field0%x.qfs", n);
        if (!KIT_WriteFile(root + name, KIT_FieldPictures(n)))
            return 0;
    }
    static const char *const skies[4] = {"backstr", "backdrk", "backcld", "backgry"};
    for (int sky = 0; sky < 4; sky++) {
        if (!KIT_WriteFile(root + "/stad/z" + skies[sky] + ".fsh", KIT_Backdrop(sky, 0)) ||
            !KIT_WriteFile(root + "/stad3d/x" + skies[sky] + ".fsh", KIT_Backdrop(sky, 1)))
            return 0;
    }
    return 1;
}

int KIT_WriteArt(const std::string &root)
{
    for (int path = 0; path < 2; path++) {
        const char *teams = path ? "/teams3d/" : "/teams/";
        char letter = path ? 'x' : 'z';
        for (int team = 0; team < 32; team++)
            for (char kind : {'h', 'a'}) {
                char name[32];
                snprintf(name, sizeof name, "%cytm%02d%c.qfs", letter, team, kind);
                if (!KIT_WriteFile(root + teams + name, KIT_TeamArt(team, kind, path)))
                    return 0;
            }
        // Alternate uniforms for two clubs that have them.
        for (int team : {1, 5}) {
            char name[32];
            snprintf(name, sizeof name, "%cytm%02di.qfs", letter, team);
            if (!KIT_WriteFile(root + teams + name, KIT_TeamArt(team, 'i', path)))
                return 0;
        }
        if (!KIT_WriteFile(root + teams + letter + "head.fsh", KIT_HeadParts(path)))
            return 0;
        std::string ingame = std::string(path ? "/stad3d/" : "/stad/") + letter + "ingame.qfs";
        if (!KIT_WriteFile(root + ingame, KIT_InGameArt(path)))
            return 0;
    }
    return 1;
}
