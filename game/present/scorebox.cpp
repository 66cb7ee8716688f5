// The score box's infield panels on the accelerator path: nine shapes in
// panel units, scaled and placed once per layout (at the box's place and
// at the mirrored place on the other side of the screen), drawn as eight
// or nine driver calls a frame.
#include "game/present/scorebox.h"

#include "game/render/draw2d.h"
#include "lib/sys/display.h"
#include "lib/sys/driver.h"

// Builds the infield picture as vertex arrays once per layout and replays them to the driver each
// frame. SCOREBOX_Setup fixes the shared placement, then fills each panel's source shape and has
// SCOREBOX_InitPanel turn it into two screen-space copies. Drawing does no scaling: the shared
// mirrored flag picks which copy the draw helpers hand over. A frame is SCOREBOX_Draw or
// SCOREBOX_DrawMirrored, then SCOREBOX_DrawFrame, which reads the flag last and clears it. Setup
// has to run first, and again when the screen width or scales change.
SCOREBOXPLACEMENTSTRUCT scoreboxplacement;
// Panels 0 to 7 are the filled shapes, chained through next in painting order; panel 8 holds only
// the outline's points and stays out of the chain.
SCOREBOXPANELSTRUCT scoreboxpanels[SCOREBOX_PANELS];

namespace {

enum {
    GRASS = 0x6F00AA00,
    DIRT = 0x7FCC6010,
    EDGE = 0x7F703010,
    PATH = 0x7F703010,
    MOUNDTOP = 0x7FFF6F2F,
};
// Kept out of the enum above, whose values all fit a signed 32-bit int; this one does not.
constexpr uint32_t OUTLINE = 0xFF000000;

// The shapes, (x, y) in panel units.
constexpr int GRASSXY[4][2] = {{-57, 0}, {0, -57}, {57, 0}, {0, 57}};
// The last point repeats the first. Setup asks for 6 triangles, which use points 0 to 7, so the
// repeat is never reached.
constexpr int HOMEDIRTXY[9][2] = {{-1, 45}, {-4, 44}, {-6, 41}, {-6, 31}, {6, 31}, {6, 41}, {4, 44}, {1, 45}, {-1, 45}};
// Vertex pairs, inner then outer. The inner points are the first eight of HOMEDIRTXY, so the edge
// joins the dirt without a gap; change both together.
constexpr int HOMEEDGEXY[16][2] = {{-1, 45}, {-2, 49}, {-4, 44}, {-6, 47}, {-6, 41}, {-10, 42}, {-6, 31}, {-10, 27},
                                   {6, 31},  {10, 27}, {6, 41},  {10, 42}, {4, 44},  {6, 47},   {1, 45},  {2, 49}};
constexpr int FIRSTPATHXY[4][2] = {{10, 31}, {9, 27}, {28, 9}, {29, 12}};
constexpr int ARCXY[18][2] = {{-11, -14}, {-29, 5},  {-36, -1}, {-36, -5}, {-30, -17}, {-28, -21},
                              {-20, -27}, {-16, -29}, {-8, -31}, {8, -31},  {16, -29},  {20, -27},
                              {28, -21},  {30, -17}, {36, -5},  {36, -1},  {29, 5},    {11, -14}};
// The first path mirrored in x, with the points after the first in reverse order, so that both
// quads run round in the same direction.
constexpr int THIRDPATHXY[4][2] = {{-10, 31}, {-29, 12}, {-28, 9}, {-9, 27}};
// Pairs again: the even points are ARCXY in the same order. Its 36 points fill
// SCOREBOX_MAXVERTICES exactly, so a longer outline needs that limit raised.
constexpr int ARCEDGEXY[36][2] = {
    {-11, -14}, {-8, -10}, {-29, 5},  {-29, 12},  {-36, -1}, {-40, 2},  {-36, -5}, {-40, -6}, {-30, -17},
    {-34, -18}, {-28, -21}, {-31, -23}, {-20, -27}, {-23, -30}, {-16, -29}, {-19, -33}, {-8, -31}, {-8, -36},
    {8, -31},   {8, -36},  {16, -29}, {19, -33},  {20, -27}, {23, -30}, {28, -21}, {31, -23}, {30, -17},
    {34, -18},  {36, -5},  {40, -6},  {36, -1},   {40, 2},   {29, 5},   {29, 12},  {11, -14}, {8, -10}};
// Point 0 is the fan's centre and the last point repeats point 1, so that the eighth triangle (0,
// 8, 9) closes the ring.
constexpr int MOUNDXY[10][2] = {{0, 8}, {-3, 14}, {-6, 11}, {-6, 5}, {-3, 2}, {3, 2}, {6, 5}, {6, 11}, {3, 14}, {-3, 14}};
constexpr int FRAMEXY[5][2] = {{-64, 0}, {0, -64}, {64, 0}, {0, 64}, {-64, 0}};

// A closed band of n vertex pairs: quad k is (2k, 2k + 2, 2k + 3, 2k + 1),
// the last one wrapping round to the first pair.
template <int N> constexpr auto band(void)
{
    // The array is wrapped in a struct because a function cannot return a plain array.
    struct {
        int32_t v[4 * N];
    } out = {};
    for (int k = 0; k < N; k++) {
        // For band<8> the last quad is (14, 0, 1, 15); without the wrap it would index vertices 16
        // and 17, past the shape's end.
        bool last = k == N - 1;
        out.v[4 * k] = 2 * k;
        out.v[4 * k + 1] = last ? 0 : 2 * k + 2;
        out.v[4 * k + 2] = last ? 1 : 2 * k + 3;
        out.v[4 * k + 3] = 2 * k + 1;
    }
    return out;
}
constexpr auto HOMEEDGEINDICES = band<8>();
constexpr auto ARCEDGEINDICES = band<18>();

// The arc: a fan from vertex 0 over 1..9, the triangle (0, 9, 17), and a
// fan from vertex 17 over 9..17.
constexpr auto ARCINDICES = [] {
    // 8 + 1 + 7 triangles make 16, hence 48 indices; the 16 is also the count Setup gives this
    // panel.
    struct {
        int32_t v[48];
    } out = {};
    int n = 0;
    for (int k = 1; k <= 8; k++) {
        out.v[n++] = 0;
        out.v[n++] = k;
        out.v[n++] = k + 1;
    }
    out.v[n++] = 0;
    out.v[n++] = 9;
    out.v[n++] = 17;
    for (int k = 9; k <= 15; k++) {
        out.v[n++] = 17;
        out.v[n++] = k;
        out.v[n++] = k + 1;
    }
    return out;
}();

// The flag lives in the placement all panels point to, so one write moves the whole box.
const MOSAICVERTEXSTRUCT *copyof(const SCOREBOXPANELSTRUCT *p)
{
    return p->placement->mirrored ? p->mirroredCopy : p->placed;
}

// Like the other draw helpers, skips the shape when the driver does not supply the call.
void drawquad(const SCOREBOXPANELSTRUCT *p)
{
    const MOSAICVERTEXSTRUCT *v = copyof(p);
    if (mosaicdriver.MOSAIC_drawquad != nullptr)
        mosaicdriver.MOSAIC_drawquad(&v[0], &v[1], &v[2], &v[3]);
}

void drawfan(const SCOREBOXPANELSTRUCT *p)
{
    if (mosaicdriver.MOSAIC_drawtrifan != nullptr)
        mosaicdriver.MOSAIC_drawtrifan(p->count, copyof(p));
}

void drawquadmesh(const SCOREBOXPANELSTRUCT *p)
{
    if (mosaicdriver.MOSAIC_drawquadmesh != nullptr)
        mosaicdriver.MOSAIC_drawquadmesh(p->count, copyof(p), p->indices);
}

void drawtrimesh(const SCOREBOXPANELSTRUCT *p)
{
    if (mosaicdriver.MOSAIC_drawtrimesh != nullptr)
        mosaicdriver.MOSAIC_drawtrimesh(p->count, copyof(p), p->indices);
}

void settexture(void *texture)
{
    if (mosaicdriver.MOSAIC_settexture != nullptr)
        mosaicdriver.MOSAIC_settexture(texture);
}

// Clears each vertex it writes, colour included, so per-vertex colours must be set after this and
// before SCOREBOX_InitPanel copies them.
template <int N> void shape(SCOREBOXPANELSTRUCT *p, const int (&xy)[N][2])
{
    for (int i = 0; i < N; i++) {
        p->source[i] = {};
        p->source[i].x = static_cast<float>(xy[i][0]);
        p->source[i].y = static_cast<float>(xy[i][1]);
    }
}

// Per-vertex colours: even vertices one colour, odd ones another.
void alternate(SCOREBOXPANELSTRUCT *p, int n, uint32_t even, uint32_t odd)
{
    for (int i = 0; i < n; i++)
        p->source[i].colour = (i & 1) ? odd : even;
}

} // namespace

// Expects placement and the source points to be set already. Count is primitives and vertexCount
// is points: the mound has 10 points but 8 triangles. The indices are left to the caller.
void SCOREBOX_InitPanel(SCOREBOXPANELSTRUCT *panel, int vertexCount, int count, SCOREBOXDRAWFUNC draw,
                        uint32_t colour)
{
    const SCOREBOXPLACEMENTSTRUCT &s = *panel->placement;
    // Unlinks the panel, which is why Setup builds the chain only after the last call.
    panel->next = nullptr;
    panel->colour = colour;
    panel->count = count;
    panel->vertexCount = vertexCount;
    panel->draw = draw;
    // The mirrored copy is moved, not flipped: the shapes are symmetric
    // about x = 0, the two base paths each other's mirror image.
    float mirrorX = static_cast<float>(screenwidth - s.centreX);
    for (int i = 0; i < vertexCount; i++) {
        MOSAICVERTEXSTRUCT &v = panel->source[i];
        v.z = DRAW2D_DEPTH;
        v.q = DRAW2D_Q;
        v.unused = 0;
        v.u = v.v = 0;
        // A panel of colour 0 keeps the colours of its vertices.
        if (colour != 0)
            v.colour = colour;
        // Copied after depth and colour are settled, so both screen copies carry them; only x and
        // y then differ from the source.
        panel->placed[i] = v;
        panel->placed[i].x = v.x * s.scaleX + static_cast<float>(s.centreX);
        panel->placed[i].y = v.y * s.scaleY + static_cast<float>(s.centreY);
        panel->mirroredCopy[i] = v;
        panel->mirroredCopy[i].x = v.x * s.scaleX + mirrorX;
        panel->mirroredCopy[i].y = panel->placed[i].y;
    }
}

void SCOREBOX_Setup(int32_t rightX, int32_t topY, float scaleX, float scaleY)
{
    SCOREBOXPLACEMENTSTRUCT &s = scoreboxplacement;
    s.mirrored = 0;
    s.scaleX = scaleX;
    s.scaleY = scaleY;
    // Truncated to whole pixels: a scale of 1.25 gives 161.25, so 161.
    s.width = static_cast<int32_t>(129.0f * scaleX);
    s.height = static_cast<int32_t>(129.0f * scaleY);
    s.left = rightX - s.width;
    s.top = topY;
    // With rightX 620 and scale 1, left is 491 and centreX 556, so the outline's points at -64 and
    // 64 land on 492 and 620. On a 640-pixel screen the mirrored centre is 84, and the outline
    // spans 20 to 148.
    s.centreX = s.left + s.width / 2 + 1;
    s.centreY = s.top + s.height / 2 + 1;
    SCOREBOXPANELSTRUCT *p = scoreboxpanels;
    for (int i = 0; i < SCOREBOX_PANELS; i++) {
        // Wipes what an earlier layout left; placement follows at once because SCOREBOX_InitPanel
        // reads through it.
        p[i] = {};
        p[i].placement = &s;
    }
    shape(&p[0], GRASSXY);
    SCOREBOX_InitPanel(&p[0], 4, 1, drawquad, static_cast<uint32_t>(GRASS));
    shape(&p[1], HOMEDIRTXY);
    SCOREBOX_InitPanel(&p[1], 9, 6, drawfan, static_cast<uint32_t>(DIRT));
    shape(&p[2], HOMEEDGEXY);
    // The inner points match the colour of the dirt they border, the outer ones take the edge
    // colour. The 0 passed below keeps both.
    alternate(&p[2], 16, static_cast<uint32_t>(DIRT), static_cast<uint32_t>(EDGE));
    p[2].indices = HOMEEDGEINDICES.v;
    SCOREBOX_InitPanel(&p[2], 16, 8, drawquadmesh, 0);
    shape(&p[3], FIRSTPATHXY);
    SCOREBOX_InitPanel(&p[3], 4, 1, drawquad, static_cast<uint32_t>(PATH));
    shape(&p[4], ARCXY);
    p[4].indices = ARCINDICES.v;
    SCOREBOX_InitPanel(&p[4], 18, 16, drawtrimesh, static_cast<uint32_t>(DIRT));
    shape(&p[5], THIRDPATHXY);
    SCOREBOX_InitPanel(&p[5], 4, 1, drawquad, static_cast<uint32_t>(PATH));
    shape(&p[6], ARCEDGEXY);
    alternate(&p[6], 36, static_cast<uint32_t>(DIRT), static_cast<uint32_t>(EDGE));
    p[6].indices = ARCEDGEINDICES.v;
    SCOREBOX_InitPanel(&p[6], 36, 18, drawquadmesh, 0);
    shape(&p[7], MOUNDXY);
    for (int i = 0; i < 10; i++)
        p[7].source[i].colour = i == 0 ? static_cast<uint32_t>(MOUNDTOP) : static_cast<uint32_t>(EDGE);
    SCOREBOX_InitPanel(&p[7], 10, 8, drawfan, 0);
    shape(&p[8], FRAMEXY);
    // No draw function: SCOREBOX_DrawFrame draws these points itself, four segments through five
    // points, the last closing the diamond.
    SCOREBOX_InitPanel(&p[8], 5, 4, nullptr, OUTLINE);
    // Stops at panel 7, whose next stays null and ends the chain before the outline.
    for (int i = 0; i < 7; i++)
        p[i].next = &p[i + 1];
}

void SCOREBOX_Draw(void)
{
    settexture(nullptr);
    for (const SCOREBOXPANELSTRUCT *p = &scoreboxpanels[0]; p != nullptr; p = p->next)
        if (p->draw != nullptr)
            p->draw(p);
}

// Leaves the flag set on return, so that SCOREBOX_DrawFrame outlines the same side.
void SCOREBOX_DrawMirrored(void)
{
    scoreboxplacement.mirrored = 1;
    SCOREBOX_Draw();
}

void SCOREBOX_DrawFrame(void)
{
    static const uint32_t bevel[7] = {0xFF0020AA, 0xFF4545AA, 0xFF8080AA, 0xFF4545AA, 0xFF0020AA, 0xFF0000AA, OUTLINE};
    settexture(nullptr);
    const SCOREBOXPANELSTRUCT &frame = scoreboxpanels[8];
    // A working copy, since the insets below move the points; done on the panel itself, the
    // outline would shrink by 7 pixels every frame.
    MOSAICVERTEXSTRUCT work[5];
    for (int i = 0; i < 5; i++)
        work[i] = copyof(&frame)[i];
    if (mosaicdriver.MOSAIC_drawlinestrip != nullptr)
        mosaicdriver.MOSAIC_drawlinestrip(4, work);
    // Seven outlines, each a pixel inside the last: the left vertex and its
    // closing copy move right, the top down, the right left, the bottom up.
    for (uint32_t colour : bevel) {
        work[0].x += 1;
        work[4].x += 1;
        work[1].y += 1;
        work[2].x -= 1;
        work[3].y -= 1;
        DRAW2D_CardPolyline(4, work, colour);
    }
    // Cleared only after the copy above was chosen; sooner, a mirrored box would get its outline
    // on the other side.
    scoreboxplacement.mirrored = 0;
}

// As Setup last computed it, and 0 before the first Setup.
int32_t SCOREBOX_GetWidth(void)
{
    return scoreboxplacement.width;
}

int32_t SCOREBOX_GetHeight(void)
{
    return scoreboxplacement.height;
}
