/*
 * Builds small ".3ob" images with the data kit, makes objects from them and checks the copied
 * fields, the refusals and the pixels that the software drawing leaves. The first fixture brings
 * up the memory system and a texture table; the drawing fixture adds a window, a one-colour
 * picture and a view on top of it. The drawing path is a global flag, so a test must set it to
 * match the image it builds before it calls R3D_Create. Drawing is judged by counting or probing
 * pixels of the picture's colour against a cleared background.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "game/render/parkformat.h"
#include "game/render/r3d.h"
#include "game/render/render.h"
#include "lib/cmn/fataltest.h"
#include "lib/cmn/mem.h"
#include "lib/gfx/fill.h"
#include "lib/gfx/shape.h"
#include "lib/gfx/window.h"
#include "game/render/view.h"
#include "tools/datakit/parks.h"

namespace {

// The four slots start out zeroed. That is enough for creation, which checks a face's slot number
// against the table's length but not what the slot holds.
class R3d : public testing::Test {
protected:
    TEXTURESLOTSTRUCT slots[4] = {};

    void SetUp() override
    {
        fatalhook = throwingfatal;
        initmem();
        acceleratorflag = 0;
    }
    void TearDown() override
    {
        acceleratorflag = 0;
        exitmem();
    }

    // A negative size stands for the whole image. Zero is passed on as a real length, which the
    // truncation test needs for its first step.
    R3D_Object *create(const KITBYTES &image, int32_t size = -1)
    {
        return R3D_Create(image.data(), size < 0 ? static_cast<int32_t>(image.size()) : size, slots, 4);
    }
};

// A quad and a triangle with a texture-coordinate table of five entries.
KITBYTES sample(int accelerator)
{
    // The indices sit on the upper limits on purpose: vertex 4 of five, UV entry 4 of five and
    // slot 3 of four must all be accepted.
    std::vector<KITVERTEXSTRUCT> v = {{0, 0, 0}, {100, 0, 0}, {100, 50, -20}, {0, 50, 0}, {-7, 3, 9}};
    std::vector<KITFACESTRUCT> f = {{4, R3DFACE_UVTABLE, R3DFACE_WALL, 1, {0, 1, 2, 3}, {0, 1, 2, 4}},
                                    {3, 0, 0, 3, {2, 3, 4, 0}, {0, 0, 0, 0}}};
    return KIT_Object(v, f, 5, accelerator);
}

// Stores the low byte first, as the file does; -3 becomes FD FF.
void put16(KITBYTES &b, size_t at, int v)
{
    b[at] = static_cast<uint8_t>(v);
    b[at + 1] = static_cast<uint8_t>(v >> 8);
}

} // namespace

TEST_F(R3d, CreateCopiesVerticesFacesAndThePathsTable)
{
    for (int accelerator = 0; accelerator < 2; accelerator++) {
        acceleratorflag = accelerator;
        R3D_Object *o = create(sample(accelerator));
        ASSERT_NE(o, nullptr);
        EXPECT_EQ(o->vertexCount, 5);
        EXPECT_EQ(o->faceCount, 2);
        EXPECT_EQ(o->uvCount, 5);
        // Vertex 2 is (100, 50, -20), so its x is element 6 and its z element 8; the negative
        // value shows that the sign survives the widening to float.
        EXPECT_EQ(o->vertices[3 * 2 + 0], 100.0f);
        EXPECT_EQ(o->vertices[3 * 2 + 2], -20.0f);
        EXPECT_EQ(o->vertices[3 * 4 + 0], -7.0f);
        EXPECT_EQ(o->faces[0].extra, R3DFACE_WALL);
        EXPECT_EQ(o->faces[0].uv[3], 4);
        EXPECT_EQ(o->faces[1].count, 3);
        EXPECT_EQ(o->faces[1].slot, 3);
        EXPECT_EQ(o->textures, slots);
        if (accelerator) {
            EXPECT_EQ(o->uvSoftware, nullptr);
            ASSERT_NE(o->uvAccelerator, nullptr);
            // Element 2 is the u of entry 1, the same texture edge that the software table stores
            // as 255.
            EXPECT_EQ(o->uvAccelerator[2], 1.0f);
        } else {
            EXPECT_EQ(o->uvAccelerator, nullptr);
            ASSERT_NE(o->uvSoftware, nullptr);
            EXPECT_EQ(o->uvSoftware[2], 255);
        }
        R3D_Free(o);
    }
    // Freeing null must do nothing.
    R3D_Free(nullptr);
}

TEST_F(R3d, TheTableTakesTwoOrEightBytesAnEntry)
{
    // The same object in both forms differs by 6 bytes per table entry.
    EXPECT_EQ(sample(1).size() - sample(0).size(), 6u * 5u);
    acceleratorflag = 1;
    // Five entries of 8 bytes need 40 where the file has 10, so the image falls 30 bytes short of
    // what its counts ask for.
    EXPECT_EQ(create(sample(0)), nullptr); // a software file is too short for the accelerator's table
}

TEST_F(R3d, EveryTruncationIsRefused)
{
    KITBYTES image = sample(0);
    // Stops one byte below the full length. The object made afterwards shows that the exact length
    // is enough, so the limit is neither too loose nor too strict.
    for (int32_t size = 0; size < static_cast<int32_t>(image.size()); size++)
        EXPECT_EQ(create(image, size), nullptr) << size;
    R3D_Object *whole = create(image);
    EXPECT_NE(whole, nullptr);
    R3D_Free(whole);
}

TEST_F(R3d, BadCountsAndIndicesAreRefused)
{
    KITBYTES good = sample(0);
    // The faces close the image, so the first of the two starts two face records before the end.
    // Within a face the count is at 0, the slot at 6, the vertices at 8 and the UV indices at 16.
    size_t faces = good.size() - 2 * R3DFILE_FACEBYTES;
    struct Case {
        size_t at;
        int value;
        const char *what;
    };
    const Case cases[] = {
        {R3DFILE_VERTEXCOUNT, -1, "negative vertex count"},
        {R3DFILE_FACECOUNT, 3, "a face more than the bytes hold"},
        {R3DFILE_UVCOUNT, 0x7FFF, "a table beyond the end"},
        {R3DFILE_EXTRACOUNT, 2, "extra records beyond the end"},
        {faces, 5, "a face of five vertices"},
        {faces, 2, "a face of two vertices"},
        {faces + 6, 4, "a slot beyond the table"},
        {faces + 6, -1, "a negative slot"},
        {faces + 8, 5, "a vertex beyond the list"},
        {faces + 10, -3, "a negative vertex"},
        {faces + 16 + 6, 5, "a texture coordinate beyond the table"},
        {faces + R3DFILE_FACEBYTES + 8 + 4, 9, "a triangle's third vertex beyond the list"},
    };
    // Each case spoils one 16-bit word in a fresh copy, so a refusal can only come from that word.
    for (const Case &c : cases) {
        KITBYTES bad = good;
        put16(bad, c.at, c.value);
        EXPECT_EQ(create(bad), nullptr) << c.what;
    }
    // A triangle's unused fourth entries and a table face's ignored UVs are not read.
    KITBYTES loose = good;
    // Face 1 is the triangle without R3DFACE_UVTABLE, so neither of these two values falls under a
    // check.
    put16(loose, faces + R3DFILE_FACEBYTES + 8 + 6, 999);
    put16(loose, faces + R3DFILE_FACEBYTES + 16, -5);
    R3D_Object *o = create(loose);
    EXPECT_NE(o, nullptr);
    R3D_Free(o);
}

namespace {

// Software drawing into a 64 x 48 window from the eye at the origin
// looking along +z: faces of the slot's 8 x 8 picture of colour 7.
class R3dDraw : public R3d {
protected:
    WINDOWSTRUCT *window = nullptr;
    std::vector<uint8_t> picture = std::vector<uint8_t>(SHAPE_HEADERSIZE + 64, 7);
    SCENEVIEWSTRUCT view;

    void SetUp() override
    {
        // The base comes first because the window needs the memory system; TearDown goes the other
        // way round for the same reason.
        R3d::SetUp();
        initrow();
        window = createwindow(64, 48, 8, 0);
        ASSERT_NE(window, nullptr);
        // R3D_Draw takes no window: it reads the current one for the width and height it tests
        // faces against.
        setcurrentwindow(window);
        clearwindow(0);
        setshapeheader(reinterpret_cast<SHAPESTRUCT *>(picture.data()), SHAPE_8, 8, 8);
        // Slot 1 is the only one filled here. A face that names a slot still zeroed is skipped by
        // the drawing. The slot points into the picture member, which must live as long as it is
        // drawn from.
        slots[1] = {TEXKIND_OPAQUE, reinterpret_cast<SHAPESTRUCT *>(picture.data())};
        VIEW_Setup(&view, 0, 0, 0, 0, 0, 0, 64, 48, 0, 0, 0.7853982f, 0.6435011f);
    }
    void TearDown() override
    {
        freewindow(window);
        freerow();
        R3d::TearDown();
    }
    // Counts the pixels of colour 7 over the whole window, finding each row through the row table.
    int painted(void)
    {
        int n = 0;
        for (int y = 0; y < 48; y++)
            for (int x = 0; x < 64; x++)
                n += window->picture[window->rowtable[y] + x] == 7;
        return n;
    }
    // Three corners lie at depth z and the last at z3, so a test can bring one corner alone up to
    // the near limit. The face has no UV table and takes the texture's corners.
    R3D_Object *quadat(int x0, int x1, int z, int z3)
    {
        std::vector<KITVERTEXSTRUCT> v = {{x0, -10, z}, {x1, -10, z}, {x1, 10, z}, {x0, 10, z3}};
        std::vector<KITFACESTRUCT> f = {{4, 0, 0, 1, {0, 1, 2, 3}, {0, 0, 0, 0}}};
        return create(KIT_Object(v, f, 0, 0));
    }
};

} // namespace

TEST_F(R3dDraw, NearLimitIsStrictAndOffScreenFacesAreSkipped)
{
    // The test is depth > nearlimit, and 3 > 3 fails, so the one corner drops the whole face
    // although the other three are at depth 100.
    R3D_Object *atlimit = quadat(-10, 10, 100, 3); // one corner exactly at depth 3
    ASSERT_NE(atlimit, nullptr);
    R3D_Draw(atlimit, &view, 3.0f);
    EXPECT_EQ(painted(), 0);
    R3D_Free(atlimit);

    R3D_Object *right = quadat(200, 300, 100, 100); // wholly right of the window
    R3D_Draw(right, &view, 3.0f);
    EXPECT_EQ(painted(), 0);
    R3D_Free(right);

    // No corner is inside the window here. The left ones satisfy x < width and the right ones x >=
    // 0, which together count as reaching in.
    R3D_Object *spanning = quadat(-300, 300, 100, 100);
    R3D_Draw(spanning, &view, 3.0f);
    EXPECT_EQ(painted(), 64 * 7); // 20 units tall at depth 100: 7 rows
    R3D_Free(spanning);
}

TEST_F(R3dDraw, FarFacesFirst)
{
    // A near quad of slot 1 over a far one of slot 2 (colour 9).
    std::vector<uint8_t> other(SHAPE_HEADERSIZE + 64, 9);
    setshapeheader(reinterpret_cast<SHAPESTRUCT *>(other.data()), SHAPE_8, 8, 8);
    slots[2] = {TEXKIND_OPAQUE, reinterpret_cast<SHAPESTRUCT *>(other.data())};
    std::vector<KITVERTEXSTRUCT> v = {{-5, -5, 50},   {5, -5, 50},   {5, 5, 50},   {-5, 5, 50},
                                      {-50, -50, 200}, {50, -50, 200}, {50, 50, 200}, {-50, 50, 200}};
    // The near face is listed first, so drawing in list order would leave colour 9 on top. The
    // mean depths 50 and 200 have to turn the order round.
    std::vector<KITFACESTRUCT> f = {{4, 0, 0, 1, {0, 1, 2, 3}, {0, 0, 0, 0}},
                                    {4, 0, 0, 2, {4, 5, 6, 7}, {0, 0, 0, 0}}};
    R3D_Object *o = create(KIT_Object(v, f, 0, 0));
    ASSERT_NE(o, nullptr);
    R3D_Draw(o, &view, 3.0f);
    EXPECT_EQ(window->picture[window->rowtable[24] + 32], 7); // the near face is on top
    // The near quad reaches 5/50 = 0.1 of its depth to each side and the far one 50/200 = 0.25, so
    // a little left of the centre only the far one shows.
    EXPECT_EQ(window->picture[window->rowtable[24] + 26], 9);
    R3D_Free(o);
}

// A piece of more faces than a frame once had room to sort: every face is
// drawn, the last as well as the first. Face 0 covers the left half of the
// view, the last face the right half, and the 4,998 between lie wholly
// right of the window.
TEST_F(R3dDraw, EveryFaceOfALargeObjectIsDrawn)
{
    // Vertices 0 to 3 make the left quad, 4 to 7 the right one and 8 to 11 the one outside the
    // window.
    std::vector<KITVERTEXSTRUCT> v;
    for (int x0 : {-300, 0, 200})
        for (KITVERTEXSTRUCT corner : {KITVERTEXSTRUCT{x0, -10, 100}, KITVERTEXSTRUCT{x0 + 300, -10, 100},
                                       KITVERTEXSTRUCT{x0 + 300, 10, 100}, KITVERTEXSTRUCT{x0, 10, 100}})
            v.push_back(corner);
    auto quad = [](int first) { return KITFACESTRUCT{4, 0, 0, 1, {first, first + 1, first + 2, first + 3}, {0, 0, 0, 0}}; };
    // All 5,000 faces lie at depth 100 and get the same sort key, so the result must not depend on
    // how ties are ordered.
    std::vector<KITFACESTRUCT> f(5000, quad(8));
    f.front() = quad(0);
    f.back() = quad(4);
    R3D_Object *o = create(KIT_Object(v, f, 0, 0));
    ASSERT_NE(o, nullptr);
    R3D_Draw(o, &view, 3.0f);
    // World x = 0 falls on column 32, so the first and last faces are counted apart, each 32
    // columns by 7 rows.
    int left = 0, right = 0;
    for (int y = 0; y < 48; y++)
        for (int x = 0; x < 64; x++)
            (x < 32 ? left : right) += window->picture[window->rowtable[y] + x] == 7;
    EXPECT_EQ(left, 32 * 7) << "the first face is drawn";
    EXPECT_EQ(right, 32 * 7) << "the last face is drawn";
    R3D_Free(o);
}
