// The kit's player preview archive "zfemdl.big": the body textures and
// lettering (femdl.fsh), the head layers (head.fsh) and the two fonts
// (ynum.ffn, yname.ffn). Every picture is 16-bit, 0 transparent.
//
// The head layers are the in-game head parts widened to the preview's
// 64 x 55 head: a head picture's columns go once round the head, the face
// at column 16, the back of the head at 48.
#include "tools/datakit/femodelart.h"

#include <cstdio>
#include <cstring>

#include "lib/gfx/shape.h"
#include "tools/datakit/archive.h"
#include "tools/datakit/figureart.h"
#include "tools/datakit/shapes.h"

namespace {

typedef std::vector<std::pair<std::string, std::vector<uint8_t>>> PICTURES;

const uint32_t ARTNAVY = 0xFF1E3C78, ARTWHITE = 0xFFF4F4F0, ARTGREY = 0xFF8C8C90, ARTBLACK = 0xFF141418;
const uint32_t SKINS[3] = {0xFFE0AA70, 0xFFAA8050, 0xFF8B6030};

struct ARGBSTRUCT {
    int w, h;
    std::vector<uint32_t> px;
    ARGBSTRUCT(int width, int height, uint32_t fill) : w(width), h(height), px(static_cast<size_t>(width) * height, fill) {}
    void rect(int x0, int y0, int x1, int y1, uint32_t c)
    {
        for (int y = y0; y <= y1; y++)
            for (int x = x0; x <= x1; x++)
                if (x >= 0 && y >= 0 && x < w && y < h)
                    px[static_cast<size_t>(y) * w + x] = c;
    }
    std::vector<uint8_t> record(void) const
    {
        return KIT_ShapeRecord(SHAPE_16, w, h, KIT_EncodeRows(SHAPE_16, w, h, px, {}));
    }
};

ARGBSTRUCT plain(int w, int h, uint32_t c) { return ARGBSTRUCT(w, h, c); }

// An 8-bit picture of a shape file as ARGB: index 255 transparent, every
// other index the colour given.
ARGBSTRUCT fromindexed(const std::vector<uint8_t> &record, uint32_t colour, bool mirrored)
{
    const auto *s = reinterpret_cast<const SHAPESTRUCT *>(record.data());
    int w = shapewidth(s), h = shapeheight(s), stride = shaperowbytes(s);
    ARGBSTRUCT out(w, h, 0);
    for (int y = 0; y < h; y++)
        for (int x = 0; x < w; x++) {
            uint8_t v = record[SHAPE_HEADERSIZE + static_cast<size_t>(y) * stride + x];
            if (v != 255)
                out.px[static_cast<size_t>(y) * w + (mirrored ? w - 1 - x : x)] = colour;
        }
    return out;
}

// A 16-bit picture of the head parts widened to 64 x 55.
std::vector<uint8_t> widened(const void *file, const char *name)
{
    const SHAPESTRUCT *s = findshape(file, name);
    if (s == nullptr || s->type != SHAPE_16)
        return {};
    int w = shapewidth(s), h = shapeheight(s), stride = shaperowbytes(s);
    const uint8_t *rows = shapepixels(s);
    std::vector<uint8_t> data;
    for (int y = 0; y < 55; y++)
        for (int x = 0; x < 64; x++) {
            const uint8_t *p = rows + static_cast<size_t>(y * h / 55) * stride + 2 * (x * w / 64);
            data.push_back(p[0]);
            data.push_back(p[1]);
        }
    return KIT_ShapeRecord(SHAPE_16, 64, 55, data);
}

// The cap over the head (crown all round, the bill in front) and the
// catcher's helmet and mask.
ARGBSTRUCT caplayer(void)
{
    ARGBSTRUCT p(64, 55, 0);
    p.rect(0, 0, 63, 14, ARTNAVY);
    p.rect(4, 15, 28, 17, ARTNAVY);
    return p;
}

ARGBSTRUCT masklayer(void)
{
    ARGBSTRUCT p(64, 55, 0);
    p.rect(0, 0, 63, 16, ARTBLACK);
    for (int y = 18; y < 48; y += 6)
        p.rect(4, y, 28, y + 1, ARTGREY);
    for (int x = 6; x < 30; x += 7)
        p.rect(x, 18, x + 1, 47, ARTGREY);
    return p;
}

std::vector<uint8_t> bodyfile(void)
{
    PICTURES e;
    auto add = [&](const char *name, const ARGBSTRUCT &p) { e.push_back({name, p.record()}); };
    ARGBSTRUCT head(64, 55, SKINS[0]);
    add("head", head);
    add("helm", plain(32, 32, 0xFF202A44));
    add("hedc", masklayer());
    add("armw", plain(16, 16, SKINS[0]));
    add("armm", plain(16, 16, SKINS[1]));
    add("armd", plain(16, 16, SKINS[2]));
    ARGBSTRUCT jersey(32, 32, ARTWHITE);
    jersey.rect(0, 0, 31, 1, ARTNAVY);
    jersey.rect(12, 6, 19, 12, ARTNAVY); // the crest
    add("sjer", jersey);
    ARGBSTRUCT protector(32, 32, 0xFF303848);
    protector.rect(0, 0, 31, 1, ARTNAVY);
    add("cjer", protector);
    ARGBSTRUCT sleeve(16, 16, ARTWHITE);
    sleeve.rect(0, 12, 15, 15, ARTNAVY);
    add("slvr", sleeve);
    add("slvl", sleeve);
    ARGBSTRUCT pants(16, 32, 0xFFD8D8D0);
    pants.rect(0, 0, 15, 1, ARTNAVY);
    pants.rect(7, 0, 8, 31, ARTNAVY);
    add("nleg", pants);
    ARGBSTRUCT guards(16, 32, 0xFF303848);
    guards.rect(0, 0, 15, 1, ARTNAVY);
    add("cleg", guards);
    add("1cgl", plain(16, 16, ARTNAVY));       // the cap's colour
    add("2cgl", plain(16, 16, ARTBLACK));
    add("3cgl", plain(16, 16, 0xFFC08850)); // light brown
    add("4cgl", plain(16, 16, 0xFF6A4020)); // dark brown
    add("1bgl", plain(16, 16, ARTBLACK));
    add("2bgl", plain(16, 16, ARTGREY));
    add("3bgl", plain(16, 16, ARTWHITE));
    add("1cap", plain(16, 16, ARTNAVY));
    ARGBSTRUCT helmet(16, 16, 0xFF16244A);
    helmet.rect(2, 2, 5, 4, 0xFF5A70A0); // a shine
    add("2cap", helmet);
    add("shoe", plain(16, 16, ARTBLACK));
    add("1bat", plain(16, 16, 0xFFE68120));
    add("2bat", plain(16, 16, 0xFFD5A652));
    add("3bat", plain(16, 16, 0xFFFFCC68));
    add("4bat", plain(16, 16, 0xFF3A2A1A));
    add("hanw", plain(16, 16, SKINS[0]));
    add("hanm", plain(16, 16, SKINS[1]));
    add("hand", plain(16, 16, SKINS[2]));
    ARGBSTRUCT back(34, 34, ARTWHITE);
    back.rect(0, 0, 33, 0, ARTNAVY);
    add("back", back);
    // The lettering of the uniforms, plain and mirrored.
    for (const auto &u : KIT_UniformShapes('h')) {
        const std::string &n = u.first;
        bool digit = n[0] == 'N' && n[1] >= '0' && n[1] <= '9';
        bool letter = n[0] >= 'A' && n[0] <= 'Z' && n[1] == n[0] && n[2] == n[0];
        if (!digit && !letter)
            continue;
        e.push_back({n, fromindexed(u.second, ARTNAVY, false).record()});
        std::string mirrored = "f" + n.substr(0, 3);
        e.push_back({mirrored, fromindexed(u.second, ARTNAVY, true).record()});
    }
    return KIT_BuildShapeFile(e);
}

std::vector<uint8_t> headfile(void)
{
    std::vector<uint8_t> parts = KIT_HeadParts(1);
    PICTURES e;
    std::vector<std::string> names = {"Lskn", "Mskn", "Dskn", "blnH", "dbrH", "lbrH", "redH", "drkH"};
    for (const char *b : {"mus", "chn", "got", "ful"})
        for (int c = 1; c <= 5; c++)
            names.push_back(b + std::to_string(c));
    for (const std::string &n : names) {
        std::vector<uint8_t> layer = widened(parts.data(), n.c_str());
        if (!layer.empty())
            e.push_back({n, layer});
    }
    e.push_back({"hhat", caplayer().record()});
    e.push_back({"hedc", masklayer().record()});
    return KIT_BuildShapeFile(e);
}

} // namespace

std::vector<uint8_t> KIT_FeModelArchive(void)
{
    return KIT_Bigf({{"femdl.fsh", bodyfile()},
                     {"head.fsh", headfile()},
                     {"ynum.ffn", KIT_FontFile(4)},
                     {"yname.ffn", KIT_FontFile(1)}});
}
