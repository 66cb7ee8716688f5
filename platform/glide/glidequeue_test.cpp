// Triangles drawn on the worker threads come out exactly as one thread
// draws them: busy scenes of every pipeline, with state changes, texture
// and palette downloads, clears, locked writes, lines and swaps between the
// triangles, drawn with no workers and with one to three.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "platform/childtest.h"
#include "platform/display.h"
#include "platform/glide/glidequeue.h"

namespace {

struct RANDOM {
    uint32_t state;
    uint32_t next(void)
    {
        state = state * 1664525u + 1013904223u;
        return state >> 8;
    }
    int below(int n) { return (int)(next() % (uint32_t)n); }
    float between(float lo, float hi) { return lo + (hi - lo) * (float)(next() & 0xFFFF) / 65535.0f; }
};

GLIDEVERTEXSTRUCT vertex(RANDOM &r, float oow)
{
    GLIDEVERTEXSTRUCT v{};
    v.x = r.between(-60.0f, 700.0f) + GLIDE_SNAPBIAS;
    v.y = r.between(-40.0f, 520.0f) + GLIDE_SNAPBIAS;
    v.r = r.between(0.0f, 255.0f);
    v.g = r.between(0.0f, 255.0f);
    v.b = r.between(0.0f, 255.0f);
    v.a = r.between(0.0f, 255.0f);
    v.ooz = r.between(0.0f, 65535.0f);
    v.oow = oow;
    v.tmuvtx[0].sow = r.between(-256.0f, 1024.0f) * oow;
    v.tmuvtx[0].tow = r.between(-256.0f, 1024.0f) * oow;
    return v;
}

// Puts b and c within reach of a.
void near(RANDOM &r, const GLIDEVERTEXSTRUCT &a, GLIDEVERTEXSTRUCT *b, GLIDEVERTEXSTRUCT *c, float reach)
{
    b->x = a.x + r.between(-reach, reach);
    b->y = a.y + r.between(-reach, reach);
    c->x = a.x + r.between(-reach, reach);
    c->y = a.y + r.between(-reach, reach);
}

// Textures at two addresses: a 64 x 64 5-6-5 one with its levels, and a
// 32 x 16 palette one.
std::vector<uint16_t> texels565(RANDOM &r)
{
    std::vector<uint16_t> t(64 * 64 + 32 * 32 + 16 * 16 + 8 * 8 + 4 * 4 + 2 * 2 + 1);
    for (uint16_t &w : t)
        w = (uint16_t)r.next();
    t[5] = 0xF81F; // the key colour, now and then
    return t;
}

// One change of the render state, a download, or something drawn.
void step(RANDOM &r, const std::vector<uint16_t> &big, const std::vector<uint8_t> &small)
{
    static GLIDETEXINFOSTRUCT bigmip{2, 8, 3, GLIDETEX_RGB565, nullptr}, smallp8{3, 3, 2, GLIDETEX_P8, nullptr};
    bigmip.data = big.data();
    smallp8.data = small.data();
    const uint32_t smallat = 1u << 16;
    switch (r.below(24)) {
    case 0:
        grAlphaBlendFunction(r.below(2) ? GLIDEBLEND_SRCALPHA : GLIDEBLEND_ONE,
                             r.below(2) ? GLIDEBLEND_ONEMINUSSRCALPHA : GLIDEBLEND_ZERO, 0, 0);
        break;
    case 1:
        grDepthBufferFunction(r.below(8));
        grDepthMask(r.below(4) != 0);
        break;
    case 2:
        grDepthBufferMode(r.below(3));
        grDepthBiasLevel(r.below(200) - 100);
        break;
    case 3:
        grAlphaTestFunction(r.below(8));
        grAlphaTestReferenceValue(r.next());
        break;
    case 4:
        grChromakeyMode(r.below(2));
        grChromakeyValue(r.below(2) ? 0xFF00FF : r.next());
        break;
    case 5: {
        uint8_t table[GLIDEFOG_ENTRIES];
        for (uint8_t &f : table)
            f = (uint8_t)r.next();
        grFogTable(table);
        grFogColorValue(r.next());
        grFogMode(r.below(2) ? GLIDEFOG_TABLE : GLIDEFOG_DISABLE);
        break;
    }
    case 6: {
        int shade = r.below(3), local = r.below(2), other = r.below(3);
        int function = shade == 0 ? GLIDECOMBINE_LOCAL : shade == 1 ? GLIDECOMBINE_SCALEOTHER : GLIDECOMBINE_ZERO;
        grColorCombine(function, GLIDEFACTOR_LOCAL, local, other, 0);
        grAlphaCombine(function, GLIDEFACTOR_LOCAL, local, other, 0);
        break;
    }
    case 7:
        grTexFilterMode(0, r.below(2), r.below(2));
        grTexClampMode(0, r.below(2), r.below(2));
        grTexMipMapMode(0, r.below(2), 0);
        break;
    case 8:
        if (r.below(2))
            grTexSource(0, 0, GLIDEMIPMAP_BOTH, &bigmip);
        else
            grTexSource(0, smallat, GLIDEMIPMAP_BOTH, &smallp8);
        break;
    case 9: {
        // New texels under triangles still queued that read them.
        std::vector<uint16_t> fresh = big;
        for (int i = 0; i < 64; i++)
            fresh[(size_t)r.below((int)fresh.size())] = (uint16_t)r.next();
        GLIDETEXINFOSTRUCT info = bigmip;
        info.data = fresh.data();
        grTexDownloadMipMap(0, 0, GLIDEMIPMAP_BOTH, &info);
        break;
    }
    case 10: {
        uint32_t palette[256];
        for (uint32_t &p : palette)
            p = r.next();
        grTexDownloadTable(0, GLIDETABLE_PALETTE, palette);
        break;
    }
    case 11:
        grClipWindow(r.below(100), r.below(100), 540 + r.below(120), 380 + r.below(120));
        break;
    case 12:
        grCullMode(r.below(3));
        break;
    case 13: {
        // Written through a lock while triangles are drawn under it.
        GLIDELFBINFOSTRUCT info{};
        info.size = sizeof info;
        if (grLfbLock(GLIDELFB_WRITEONLY, GLIDEBUFFER_BACK, GLIDELFBWRITE_ANY, 0, 0, &info)) {
            uint16_t *pixels = (uint16_t *)info.lfbptr;
            for (int i = 0; i < 40; i++)
                pixels[(size_t)r.below(480) * (info.stride / 2) + (size_t)r.below(640)] = (uint16_t)r.next();
            GLIDEVERTEXSTRUCT a = vertex(r, 1.0f), b = vertex(r, 1.0f), c = vertex(r, 1.0f);
            grDrawTriangle(&a, &b, &c);
            pixels[(size_t)r.below(480) * (info.stride / 2) + (size_t)r.below(640)] = (uint16_t)r.next();
            grLfbUnlock(GLIDELFB_WRITEONLY, GLIDEBUFFER_BACK);
        }
        break;
    }
    case 14: {
        GLIDEVERTEXSTRUCT a = vertex(r, 1.0f), b = vertex(r, 1.0f);
        grDrawLine(&a, &b);
        break;
    }
    case 15:
        if (r.below(8) == 0)
            grBufferClear(r.next(), 0, r.next() & 0xFFFF);
        else if (r.below(8) == 0)
            grBufferSwap(0);
        break;
    default: {
        // Most steps draw: perspective or flat, large or small.
        float oow = r.below(2) ? 1.0f : r.between(0.05f, 1.0f);
        GLIDEVERTEXSTRUCT a = vertex(r, oow), b = vertex(r, r.below(2) ? oow : r.between(0.05f, 1.0f));
        GLIDEVERTEXSTRUCT c = vertex(r, oow);
        if (r.below(8) != 0)
            near(r, a, &b, &c, r.below(2) ? 12.0f : 80.0f);
        if (r.below(16) == 0)
            grAADrawTriangle(&a, &b, &c, 1, 1, 1);
        else
            grDrawTriangle(&a, &b, &c);
    }
    }
}

struct PICTURESTRUCT {
    std::vector<uint16_t> front, back, depth;
    int workers; // the workers that drew it
};

// A scene of the given seed on a 640 x 480 window with a depth buffer.
PICTURESTRUCT drawscene(uint32_t seed, int workers, int steps)
{
    glidestandinreset();
    glidestandin.workers = workers;
    EXPECT_EQ(grSstWinOpen(0, 7, 0, 0, 0, 2, 1), 1);
    RANDOM r{seed};
    std::vector<uint16_t> big = texels565(r);
    std::vector<uint8_t> small(32 * 16);
    for (uint8_t &t : small)
        t = (uint8_t)r.next();
    GLIDETEXINFOSTRUCT bigmip{2, 8, 3, GLIDETEX_RGB565, big.data()}, smallp8{3, 3, 2, GLIDETEX_P8, small.data()};
    grTexDownloadMipMap(0, 0, GLIDEMIPMAP_BOTH, &bigmip);
    grTexDownloadMipMap(0, 1u << 16, GLIDEMIPMAP_BOTH, &smallp8);
    grTexSource(0, 0, GLIDEMIPMAP_BOTH, &bigmip);
    grDepthBufferMode(GLIDEDEPTH_ZBUFFER);
    grDepthMask(1);
    grBufferClear(0x203040, 0, 0xFFFF);
    PICTURESTRUCT picture;
    picture.workers = -1;
    for (int i = 0; i < steps; i++) {
        step(r, big, small);
        if (picture.workers < 0 && glidequeueworkers() > 0)
            picture.workers = glidequeueworkers();
    }
    const GLIDEFRAMESTRUCT *frame = glidestandinframe();
    picture.front = frame->buffer[0];
    picture.back = frame->buffer[1];
    picture.depth = frame->depth;
    glidestandinreset();
    return picture;
}

// Where two pictures first differ, as text (empty when they are the same).
std::string firstdifference(const PICTURESTRUCT &a, const PICTURESTRUCT &b)
{
    const std::vector<uint16_t> *x[3] = {&a.front, &a.back, &a.depth}, *y[3] = {&b.front, &b.back, &b.depth};
    const char *names[3] = {"front", "back", "depth"};
    for (int k = 0; k < 3; k++) {
        if (x[k]->size() != y[k]->size())
            return std::string(names[k]) + " sizes";
        for (size_t i = 0; i < x[k]->size(); i++)
            if ((*x[k])[i] != (*y[k])[i])
                return std::string(names[k]) + " at row " + std::to_string(i / 1024) + " column " +
                       std::to_string(i % 1024);
    }
    return "";
}

TEST(GlideThreaded, WorkersDrawExactlyWhatOneThreadDraws)
{
    for (uint32_t seed : {1u, 2u, 3u}) {
        PICTURESTRUCT alone = drawscene(seed, 0, 3000);
        EXPECT_EQ(alone.workers, -1);
        for (int workers : {1, 2, 3}) {
            PICTURESTRUCT shared = drawscene(seed, workers, 3000);
            EXPECT_EQ(shared.workers, workers) << seed;
            EXPECT_EQ(firstdifference(alone, shared), "") << "seed " << seed << ", " << workers << " workers";
        }
    }
}

// Additive blending shows the order and the count of every cover of a
// pixel: thousands of triangles over the same rows, many batches of them,
// read back while the workers may still be drawing.
TEST(GlideThreaded, EveryCoverInOrderThroughManyBatches)
{
    auto draw = [](int workers) {
        glidestandinreset();
        glidestandin.workers = workers;
        EXPECT_EQ(grSstWinOpen(0, 7, 0, 0, 0, 2, 1), 1);
        grAlphaBlendFunction(GLIDEBLEND_SRCALPHA, GLIDEBLEND_ONEMINUSSRCALPHA, 0, 0);
        grColorCombine(GLIDECOMBINE_LOCAL, GLIDEFACTOR_LOCAL, GLIDELOCAL_ITERATED, GLIDEOTHER_ITERATED, 0);
        grAlphaCombine(GLIDECOMBINE_LOCAL, GLIDEFACTOR_LOCAL, GLIDELOCAL_ITERATED, GLIDEOTHER_ITERATED, 0);
        RANDOM r{99};
        std::vector<uint16_t> readings;
        for (int i = 0; i < 3000; i++) {
            GLIDEVERTEXSTRUCT a = vertex(r, 1.0f), b = vertex(r, 1.0f), c = vertex(r, 1.0f);
            if (i % 16 != 0) // now and then one across the screen
                near(r, a, &b, &c, 40.0f);
            a.a = b.a = c.a = 96.0f;
            grDrawTriangle(&a, &b, &c);
            if (i % 997 == 0) {
                uint16_t some[16];
                EXPECT_EQ(grLfbReadRegion(GLIDEBUFFER_BACK, 300, (uint32_t)(i % 400), 16, 1, 32, some), 1);
                readings.insert(readings.end(), some, some + 16);
            }
        }
        const GLIDEFRAMESTRUCT *frame = glidestandinframe();
        readings.insert(readings.end(), frame->buffer[GLIDEBUFFER_BACK].begin(), frame->buffer[GLIDEBUFFER_BACK].end());
        glidestandinreset();
        return readings;
    };
    std::vector<uint16_t> alone = draw(0);
    EXPECT_TRUE(alone == draw(3));
    EXPECT_TRUE(alone == draw(1));
}

// Many screens of pixels queued, then what the queued triangles read or
// draw over changes: a download of new texels, and writes through a lock.
// The queued triangles come out as if drawn before the change.
TEST(GlideThreaded, DownloadsAndLockedWritesComeAfterTheQueuedTriangles)
{
    glidestandinreset();
    glidestandin.workers = 3;
    ASSERT_EQ(grSstWinOpen(0, 7, 0, 0, 0, 2, 1), 1);
    const uint16_t red = 0xF800, green = 0x07E0, blue = 0x001F;
    std::vector<uint16_t> texels(64 * 64, red);
    GLIDETEXINFOSTRUCT info{2, 2, 3, GLIDETEX_RGB565, texels.data()};
    grTexDownloadMipMap(0, 0, GLIDEMIPMAP_BOTH, &info);
    grTexSource(0, 0, GLIDEMIPMAP_BOTH, &info);
    grColorCombine(GLIDECOMBINE_SCALEOTHER, GLIDEFACTOR_LOCAL, GLIDELOCAL_ITERATED, GLIDEOTHER_TEXTURE, 0);
    grAlphaCombine(GLIDECOMBINE_SCALEOTHER, GLIDEFACTOR_LOCAL, GLIDELOCAL_ITERATED, GLIDEOTHER_TEXTURE, 0);
    auto screen = [](float s) {
        GLIDEVERTEXSTRUCT v[4] = {};
        float corner[4][2] = {{0, 0}, {640, 0}, {640, 480}, {0, 480}};
        for (int i = 0; i < 4; i++) {
            v[i].x = corner[i][0] + GLIDE_SNAPBIAS;
            v[i].y = corner[i][1] + GLIDE_SNAPBIAS;
            v[i].r = v[i].g = v[i].b = v[i].a = 255.0f;
            v[i].oow = 1.0f;
            v[i].tmuvtx[0].sow = corner[i][0] * s;
            v[i].tmuvtx[0].tow = corner[i][1] * s;
        }
        grDrawTriangle(&v[0], &v[1], &v[2]);
        grDrawTriangle(&v[2], &v[3], &v[0]);
    };
    for (int i = 0; i < 60; i++)
        screen(0.5f);
    std::fill(texels.begin(), texels.end(), green);
    grTexDownloadMipMap(0, 0, GLIDEMIPMAP_BOTH, &info);
    std::vector<uint16_t> shown(640 * 480);
    ASSERT_EQ(grLfbReadRegion(GLIDEBUFFER_BACK, 0, 0, 640, 480, 1280, shown.data()), 1);
    EXPECT_EQ(std::count(shown.begin(), shown.end(), red), 640 * 480);

    grColorCombine(GLIDECOMBINE_LOCAL, GLIDEFACTOR_LOCAL, GLIDELOCAL_CONSTANT, GLIDEOTHER_ITERATED, 0);
    GLIDELFBINFOSTRUCT lock{};
    lock.size = sizeof lock;
    ASSERT_EQ(grLfbLock(GLIDELFB_WRITEONLY, GLIDEBUFFER_BACK, GLIDELFBWRITE_ANY, 0, 0, &lock), 1);
    for (int i = 0; i < 60; i++)
        screen(0.5f);
    for (int y = 0; y < 480; y++)
        ((uint16_t *)lock.lfbptr)[y * (lock.stride / 2) + 5] = blue;
    grLfbUnlock(GLIDELFB_WRITEONLY, GLIDEBUFFER_BACK);
    const GLIDEFRAMESTRUCT *frame = glidestandinframe();
    int column = 0, white = 0;
    for (int y = 0; y < 480; y++) {
        column += frame->buffer[GLIDEBUFFER_BACK][y * frame->stride / 2 + 5] == blue;
        white += frame->buffer[GLIDEBUFFER_BACK][y * frame->stride / 2 + 6] == 0xFFFF;
    }
    EXPECT_EQ(column, 480);
    EXPECT_EQ(white, 480);
    glidestandinreset();
}

// The workers end with the window and start again with the next one; one
// core (no workers asked for) draws on the caller alone.
TEST(GlideThreaded, WorkersEndWithTheWindow)
{
    glidestandinreset();
    glidestandin.workers = 2;
    ASSERT_EQ(grSstWinOpen(0, 7, 0, 0, 0, 2, 1), 1);
    RANDOM r{5};
    GLIDEVERTEXSTRUCT a = vertex(r, 1.0f), b = vertex(r, 1.0f), c = vertex(r, 1.0f);
    grDrawTriangle(&a, &b, &c);
    EXPECT_EQ(glidequeueworkers(), 2);
    grSstWinClose();
    EXPECT_EQ(glidequeueworkers(), 0);
    glidestandin.workers = 0;
    ASSERT_EQ(grSstWinOpen(0, 7, 0, 0, 0, 2, 1), 1);
    grDrawTriangle(&a, &b, &c);
    EXPECT_EQ(glidequeueworkers(), 0);
    glidestandin.workers = 3;
    grGlideShutdown();
    ASSERT_EQ(grSstWinOpen(0, 7, 0, 0, 0, 2, 1), 1);
    grDrawTriangle(&a, &b, &c);
    EXPECT_EQ(glidequeueworkers(), 3);
    glidestandinreset();
    EXPECT_EQ(glidequeueworkers(), 0);
}

// Workers the system will not give (a limit on the memory for their
// stacks): the caller draws with as many as it got, or alone. The window is
// opened before the limit, in this program, and the copy draws in it.
TEST(GlideThreaded, WorkersAreAsManyAsTheSystemGives)
{
    if (!childmemorylimits())
        GTEST_SKIP() << "a sanitizer's memory cannot be held to a limit";
    for (int left : {0, 1}) {
        SCOPED_TRACE(left);
        glidestandinreset();
        glidestandin.workers = 3;
        ASSERT_EQ(grSstWinOpen(0, 7, 0, 0, 0, 2, 1), 1);
        CHILDRUNSTRUCT run = runwithoutthreads(
            [] {
                RANDOM r{5};
                GLIDEVERTEXSTRUCT a = vertex(r, 1.0f), b = vertex(r, 1.0f), c = vertex(r, 1.0f);
                grDrawTriangle(&a, &b, &c);
                int workers = glidequeueworkers();
                grSstWinClose(); // draws what is held and ends the workers
                return workers;
            },
            left);
        glidestandinreset();
        EXPECT_EQ(run.status, left) << run.said;
    }
}

} // namespace
