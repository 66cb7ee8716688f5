// lbharness raster --depth D --out X.tga: draws a test scene of the
// software rasteriser into a 640 x 480 memory window of depth D (8, 15,
// 16 or 32) and saves it as a TGA file for a person to look at: textured
// and flat polygons, darkened and translucent spans, scaled shapes, mapped
// triangles and quads, a filtered quad and a decoded movie frame.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "lib/cmn/mem.h"
#include "lib/gfx/capture.h"
#include "lib/gfx/colour.h"
#include "lib/gfx/fill.h"
#include "lib/gfx/move.h"
#include "lib/gfx/movieyuv.h"
#include "lib/gfx/pixio.h"
#include "lib/gfx/poly.h"
#include "lib/gfx/quad.h"
#include "lib/gfx/scale.h"
#include "lib/gfx/span.h"
#include "lib/gfx/tri.h"
#include "lib/gfx/window.h"
#include "tools/datakit/movie.h"
#include "tools/harness/harness.h"

namespace {

// A picture of the window's own type: a memory window drawn with bands
// and a checker, whose picture is a shape.
WINDOWSTRUCT *maketexture(int size, int depth)
{
    WINDOWSTRUCT *t = createwindow(size, size, depth, 0);
    if (t == nullptr || !setcurrentwindow(t))
        return nullptr;
    for (int y = 0; y < size; y++)
        for (int x = 0; x < size; x++) {
            uint32_t r = (uint32_t)(x * 255 / size), g = (uint32_t)(y * 255 / size);
            uint32_t b = ((x / 8 + y / 8) & 1) ? 220 : 40;
            writepixel(x, y, rgbcolour(0xFF000000u | r << 16 | g << 8 | b));
        }
    return t;
}

// 256 tables of 256: the half-way mix of two palette colours.
std::vector<std::vector<uint8_t>> translucency(void)
{
    std::vector<std::vector<uint8_t>> tables(256, std::vector<uint8_t>(256));
    for (int s = 0; s < 256; s++)
        for (int d = 0; d < 256; d++) {
            uint32_t a = argbpalette[s], b = argbpalette[d];
            uint32_t mix = ((a & 0xFEFEFE) >> 1) + ((b & 0xFEFEFE) >> 1);
            tables[s][d] = (uint8_t)nearestcolour(0xFF000000u | mix);
        }
    return tables;
}

int rasterusage(void)
{
    fprintf(stderr, "usage: lbharness raster --depth 8|15|16|32 --out FILE.tga\n");
    return 2;
}

} // namespace

int HARNESS_Raster(int argc, char **argv)
{
    int depth = 16;
    const char *out = nullptr;
    for (int i = 0; i < argc; i++) {
        long n = 0;
        if (strcmp(argv[i], "--depth") == 0 && i + 1 < argc)
            depth = HARNESS_Number(argv[++i], 8, 32, &n) ? static_cast<int>(n) : 0; // 0: the usage
        else if (strcmp(argv[i], "--out") == 0 && i + 1 < argc)
            out = argv[++i];
        else
            return rasterusage();
    }
    if (out == nullptr || (depth != 8 && depth != 15 && depth != 16 && depth != 32))
        return rasterusage();
    if (initmemsize(32 << 20) <= 0 || !initrow()) {
        fprintf(stderr, "raster: no memory\n");
        return 1;
    }
    setpalettergb(0, 256, &standardpalette[0][0]);
    setshadetable(standardshadetable);

    WINDOWSTRUCT *texture = maketexture(64, depth);
    WINDOWSTRUCT *page = createwindow(640, 480, depth, 0);
    if (texture == nullptr || page == nullptr || !setcurrentwindow(page)) {
        fprintf(stderr, "raster: cannot make the windows\n");
        return 1;
    }
    const SHAPESTRUCT *tex = (const SHAPESTRUCT *)texture->picture;
    clearwindow(rgbcolour(0xFF102040u));
    std::vector<std::vector<uint8_t>> tables;
    std::vector<const uint8_t *> tablepointers;
    if (depth == 8) {
        tables = translucency();
        for (auto &t : tables)
            tablepointers.push_back(t.data());
        settranslucencytables(tablepointers.data());
    }

    // Textured polygons: a quad with the whole texture, a tilted pentagon.
    const POINT2STRUCT quad[4] = {{20, 20}, {200, 40}, {180, 200}, {30, 170}};
    int drawn = drawquad(tex, quad, 0, POLY_COPY);
    const POINT2STRUCT pentagon[5] = {{300, 20}, {380, 60}, {360, 150}, {250, 150}, {230, 60}};
    const int32_t pentuv[10] = {32 << 16, 0, 63 << 16, 24 << 16, 52 << 16, 63 << 16, 12 << 16, 63 << 16, 0, 24 << 16};
    drawn += drawpoly(tex, 5, pentuv, pentagon, 0, POLY_COPY);
    // Flat polygons, then a darkened band and translucent (8 bits) or
    // filtered (16 bits) spans over the textured ones.
    const POINT2STRUCT tri1[3] = {{420, 20}, {620, 40}, {500, 140}}, tri2[3] = {{430, 160}, {610, 100}, {600, 220}};
    drawn += fillpoly(rgbcolour(0xFFE0C020u), 3, tri1, 0, FILL_SOLID);
    drawn += fillpoly(rgbcolour(0xFF20C060u), 3, tri2, 0, FILL_SOLID);
    const POINT2STRUCT band[4] = {{10, 90}, {630, 80}, {630, 120}, {10, 130}};
    drawn += fillpoly(0, 4, band, 0, FILL_DARKEN);
    const POINT2STRUCT over[4] = {{150, 100}, {330, 100}, {330, 190}, {150, 190}};
    drawn += drawquad(tex, over, 0, depth == 8 ? POLY_TRANSLUCENT : POLY_BILINEAR);

    // Scaled shapes: doubled, mirrored, and shrunk with transparency.
    scaleshape(tex, 20, 240, 128, 128);
    scaleshape(tex, 160, 240, -64, 96);
    scaleshapetrans(tex, 240, 240, 40, 40);
    // Mapped triangles and a quad, and a filtered quad of a 32-bit picture
    // whose alpha fades across it.
    const POINT2STRUCT source[3] = {{0, 0}, {63, 0}, {0, 63}}, dest[3] = {{300, 240}, {420, 260}, {310, 380}};
    mapshapetri(tex, source, dest);
    const POINT2STRUCT mapped[4] = {{430, 250}, {520, 240}, {540, 330}, {440, 350}};
    mapshapequad(tex, mapped);
    std::vector<uint8_t> argb(16 + 32 * 32 * 4);
    setshapeheader((SHAPESTRUCT *)argb.data(), SHAPE_32, 32, 32);
    for (int y = 0; y < 32; y++)
        for (int x = 0; x < 32; x++) {
            uint32_t a = (uint32_t)(x * 8 + 7), c = (uint32_t)((y * 8) * a / 255);
            st32(argb.data() + 16 + (y * 32 + x) * 4, a << 24 | c << 16 | (a - c / 2) << 8 | (a / 3));
        }
    const int32_t uv[8] = {0, 0, 32 << 16, 0, 32 << 16, 32 << 16, 0, 32 << 16};
    const POINT2STRUCT filtered[4] = {{550, 240}, {630, 260}, {620, 340}, {560, 330}};
    linearmapf((const SHAPESTRUCT *)argb.data(), uv, filtered);

    // A decoded movie frame, doubled with averaged rows (on windows that
    // are not 15 or 16 bits it goes through a 16-bit page first).
    const int mw = 160, mh = 48;
    std::vector<std::vector<uint8_t>> pictures = {KIT_MoviePicture(mw, mh, 0), KIT_MoviePicture(mw, mh, 2)}, decoded;
    KIT_EncodeMovieClip(pictures, mw, mh, 4, &decoded);
    int movie = -3;
    if (depth == 15 || depth == 16) {
        movie = drawmovieframe(20, 384, decoded[1].data(), mw, mh, MOVIEDRAW_AVERAGE);
    } else {
        WINDOWSTRUCT *moviepage = createwindow(2 * mw, 2 * mh, 16, 0);
        if (moviepage != nullptr && setcurrentwindow(moviepage)) {
            movie = drawmovieframe(0, 0, decoded[1].data(), mw, mh, MOVIEDRAW_AVERAGE);
            setcurrentwindow(page);
            copyshape((const SHAPESTRUCT *)moviepage->picture, 20, 384);
        }
        freewindow(moviepage);
    }
    setcurrentwindow(page);
    int saved = savetga(out);
    // The tables are this function's: no span may find them afterwards.
    settranslucencytables(nullptr);
    releasewindow();
    freewindow(page);
    freewindow(texture);
    printf("depth: %d\n", depth);
    printf("polygons: %d\n", drawn);
    printf("movie: %d\n", movie);
    printf("out: %s\n", out);
    printf("saved: %d\n", saved);
    return saved ? 0 : 1;
}
