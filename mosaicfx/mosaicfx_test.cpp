// The driver as the program binds it, against the card-library stand-in in
// record mode: what each operation asks of the card, in order.
#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "lib/sys/driver.h"
#include "lib/sys/threads.h"
#include "lib/sys/win.h"
#include "platform/display.h"
#include "platform/glide/glidestandin.h"

namespace {

// Call texts as glidestandintexts() returns them, in trace order, so comparing two lists checks
// order as well as content. The parentheses around TEXTS{...} inside the macros are needed because
// the preprocessor would split the bare braces at their commas.
typedef std::vector<std::string> TEXTS;

// The x doubles as the vertex's label: tests give vertex i the x value i, and trianglexs() gets i
// back from the recorded call.
MOSAICVERTEX vertex(float x, uint32_t colour = 0xFFFFFFFF)
{
    return MOSAICVERTEX{x, 0.0f, 0.5f, 1.0f, colour, 0, 0.0f, 0.0f};
}

// The vertices of a triangle call, by the x each was given.
std::vector<int> trianglexs(const GLIDECALLSTRUCT &call)
{
    // The driver adds 786432 to a coordinate before handing it over, as VertexConversion checks,
    // so vertex 5 arrives as 786437 and comes back as 5. Small whole numbers survive exactly,
    // since floats of that size step by a sixteenth.
    std::vector<int> xs;
    for (int i = 0; i < call.vertices; i++)
        xs.push_back((int)(call.vertex[i].x - 786432.0f));
    return xs;
}

// Plain and anti-aliased triangles alike, in the order they were drawn; calls to other entries are
// skipped, so a test that must rule those out has to look at the trace itself.
std::vector<std::vector<int>> triangles(void)
{
    std::vector<std::vector<int>> out;
    for (const GLIDECALLSTRUCT &call : glidestandintrace())
        if (call.entry == GLIDE_grDrawTriangle || call.entry == GLIDE_grAADrawTriangle)
            out.push_back(trianglexs(call));
    return out;
}

// States that take a float receive its bit pattern in the integer argument, not a converted
// number. Going through uint32_t avoids sign extension where intptr_t is wider: -1.5f is passed as
// 0xBFC00000.
intptr_t floatword(float f)
{
    uint32_t u;
    memcpy(&u, &f, sizeof u);
    return u;
}

// Loads the driver afresh for each test but does not start it, so that tests can set up the card
// first; those that need a window call open(). Board settings that the driver reads while loading
// have to be made before loaddriver() and so cannot use this fixture.
class Mosaic : public ::testing::Test {
protected:
    void SetUp() override
    {
        unsetenv("VOODOO_IS");
        unsetenv("MOSAIC_DRIVERNAME");
        glidestandinreset();
        glidestandin.mode = GLIDEMODE_RECORD;
        ASSERT_EQ(loaddriver("mosaicfx.dll"), 1);
        // Drops the calls made while the driver was loading, so that a test's trace starts empty.
        glidestandinclear();
    }
    void TearDown() override
    {
        // googletest runs TearDown even after a fatal failure in SetUp, so the table may still be
        // unfilled here. The restore comes before freedriver() because it runs code of the driver.
        if (mosaicdriver.MOSAIC_restore != nullptr)
            mosaicdriver.MOSAIC_restore();
        freedriver();
    }
    // Started and switched to 640 x 480 on the calling thread, with an
    // empty trace.
    void open(void)
    {
        // A failed assertion in here returns from open() alone; the test that called it goes on.
        ASSERT_EQ(d.MOSAIC_init(), 1);
        // Mode 1, two colour buffers and a depth buffer. The switch programs the whole default
        // state, which the clear below removes, so that tests see just the calls of their own
        // operations.
        ASSERT_NE(d.MOSAIC_setvideomode(1, 2, 1), 0);
        glidestandinclear();
    }
    // A reference to the global table, bound before SetUp loads the driver; it sees the entries
    // once loaddriver() has filled them in.
    MOSAICDRIVERTABLE &d = mosaicdriver;
};

// ---------------------------------------------------------------- entry and capabilities

TEST_F(Mosaic, BindsEveryOperationAndReportsItsCapabilities)
{
    // Reads the table as a plain array of pointers, which holds as long as it consists of
    // MOSAIC_ENTRIES of them in the order of mosaicnames. The name in the message tells which
    // entry was left unbound.
    for (int i = 0; i < MOSAIC_ENTRIES; i++) {
        void *entry;
        memcpy(&entry, (const char *)&mosaicdriver + i * sizeof entry, sizeof entry);
        EXPECT_NE(entry, nullptr) << mosaicnames[i];
    }
    const MOSAICABOUTSTRUCT *about = (const MOSAICABOUTSTRUCT *)d.MOSAIC_about();
    ASSERT_NE(about, nullptr);
    // Four bytes are compared without a terminator, so this is no string comparison.
    EXPECT_EQ(memcmp(about->tag, "XFD3", 4), 0);
    EXPECT_EQ(about->size, 128);
    EXPECT_EQ(about->version, 103);
    EXPECT_EQ(about->flags, 14);
    EXPECT_EQ(about->texturetypecount, 9);
    EXPECT_EQ(about->cluttypecount, 4);
    EXPECT_EQ(about->displaymodecount, 12);
    EXPECT_EQ(about->texturetypes, 0);
    EXPECT_STREQ(about->boardname, "3Dfx Voodoo");
    // Filled once, at binding: a second call neither moves nor queries.
    EXPECT_EQ(d.MOSAIC_about(), about);
    // SetUp cleared the trace after loading, so an empty one here shows that MOSAIC_about itself
    // asks nothing of the card.
    EXPECT_TRUE(glidestandintrace().empty());
}

// The board kind comes from board 0's type; a first-kind board with pixel
// chip revision 1 (above the low byte) reports kind 3.
TEST(MosaicAbout, BoardKind)
{
    struct {
        // Revision 0x100 has 1 above the low byte and turns type 0 into kind 3, while 0x200 leaves
        // it 0. Type 1 keeps its kind even with revision 1, and type 3 is reported as it is. With
        // no board the kind is 0, whatever type is set.
        int boards, type, fbirev, kind;
    } cases[] = {{1, 0, 0, 0}, {1, 0, 0x100, 3}, {1, 0, 0x200, 0}, {1, 1, 0x100, 1}, {2, 3, 0, 3}, {0, 2, 0, 0}};
    for (const auto &c : cases) {
        glidestandinreset();
        // The board has to be described after the reset, which would undo it, and before
        // loaddriver(), because the record is filled at binding.
        glidestandin.boards = c.boards;
        glidestandin.boardtype = c.type;
        glidestandin.fbirev = c.fbirev;
        ASSERT_EQ(loaddriver("mosaicfx.dll"), 1);
        const MOSAICABOUTSTRUCT *about = (const MOSAICABOUTSTRUCT *)mosaicdriver.MOSAIC_about();
        EXPECT_EQ(about->boardkind, c.kind) << c.boards << " " << c.type << " " << c.fbirev;
        freedriver(); // the next binding loads the library afresh
    }
}

TEST_F(Mosaic, DetectionScore)
{
    setenv("VOODOO_IS", "0", 1);
    EXPECT_EQ(d.MOSAIC_is(), 0);
    EXPECT_TRUE(glidestandintrace().empty()); // the library is not asked
    setenv("VOODOO_IS", "100", 1);
    // With no board present, the 100 below can come from the environment variable alone.
    glidestandin.boards = 0;
    EXPECT_EQ(d.MOSAIC_is(), 100);
    setenv("VOODOO_IS", "", 1);
    EXPECT_EQ(d.MOSAIC_is(), 0);
    unsetenv("VOODOO_IS");
    EXPECT_EQ(d.MOSAIC_is(), 0); // no board
    // The trace has built up since SetUp: of the four calls so far a single one reached the
    // library, and with no board it stopped at the count without starting it.
    EXPECT_EQ(glidestandintexts(), (TEXTS{"grSstQueryBoards(&)"}));

    glidestandin.boards = 1;
    // Compared as text from the first digit on.
    struct {
        // As text, "2.50" is longer than "2.5" and therefore greater, which gives 95, and "2.10"
        // sorts below "2.4" because 1 comes before 4. Versions above "2.4" up to and including
        // "2.5" that are listed here score 100, greater ones 95, lower ones 90. "none" has no
        // digit to start from and gets 90.
        const char *version;
        int score;
    } cases[] = {{"2.46", 100}, {"2.5", 100}, {"2.51", 95}, {"2.4", 90},  {"2.42", 100},
                 {"V2.43", 100}, {"2.10", 90}, {"3.0", 95}, {"none", 90}, {"2.50", 95}};
    for (const auto &c : cases) {
        strcpy(glidestandin.version, c.version);
        EXPECT_EQ(d.MOSAIC_is(), c.score) << c.version;
    }
    glidestandinclear();
    strcpy(glidestandin.version, "2.46");
    EXPECT_EQ(d.MOSAIC_is(), 100);
    // Detection starts the library just to ask for hardware and version, then shuts it down again,
    // so a later MOSAIC_init finds it stopped.
    EXPECT_EQ(glidestandintexts(), (TEXTS{"grSstQueryBoards(&)", "grGlideInit()", "grSstQueryHardware(&)",
                                          "grGlideGetVersion(&)", "grGlideShutdown()"}));
    // A board that is counted but cannot be described scores 0, even with a version that would
    // give 100.
    glidestandin.failqueryhardware = 1;
    EXPECT_EQ(d.MOSAIC_is(), 0);
}

TEST_F(Mosaic, StartsOnceAndAgainAfterRestore)
{
    glidestandin.boards = 2;
    // The answer is the number of boards, yet board 0 is the one selected.
    EXPECT_EQ(d.MOSAIC_init(), 2);
    EXPECT_EQ(glidestandintexts(), (TEXTS{"grGlideInit()", "grSstQueryHardware(&)", "grSstSelect(0)"}));
    glidestandinclear();
    // 0 is also the answer of a failed start, so a caller cannot tell the two cases apart by the
    // value.
    EXPECT_EQ(d.MOSAIC_init(), 0); // already started: nothing happens
    EXPECT_TRUE(glidestandintrace().empty());
    EXPECT_EQ(d.MOSAIC_restore(), 1);
    EXPECT_EQ(glidestandintexts(), (TEXTS{"grGlideShutdown()"}));
    glidestandinclear();
    EXPECT_EQ(d.MOSAIC_restore(), 1); // a second restore does nothing
    EXPECT_TRUE(glidestandintrace().empty());
    EXPECT_EQ(d.MOSAIC_init(), 2);
}

// A start that fails after the library came up shuts it down again.
TEST_F(Mosaic, FailedStartShutsTheLibraryDown)
{
    // grGlideInit has succeeded by the time the hardware query fails, so it must be matched by a
    // shutdown. The start further down also shows that the failure does not leave the driver
    // marked as started.
    glidestandin.failqueryhardware = 1;
    EXPECT_EQ(d.MOSAIC_init(), 0);
    EXPECT_EQ(glidestandintexts(), (TEXTS{"grGlideInit()", "grSstQueryHardware(&)", "grGlideShutdown()"}));
    glidestandin.failqueryhardware = 0;
    EXPECT_EQ(d.MOSAIC_init(), 1);
}

// ---------------------------------------------------------------- video modes

TEST_F(Mosaic, ModeSwitchSetsTheDefaultStateInOrder)
{
    ASSERT_EQ(d.MOSAIC_init(), 1);
    glidestandinclear();
    EXPECT_EQ(d.MOSAIC_setvideomode(1, 2, 1), 1);
    // The whole list is compared, so a call added, dropped or moved in the driver's default state
    // shows up here. In the opening call 7 is the resolution for mode 1, and the last two numbers
    // are the colour and depth buffers asked for. The combine pair appears twice because both the
    // texture state and the shade state program it.
    const TEXTS expected = {
        "grSstWinOpen(0,7,0,0,0,2,1)",
        "grTexMinAddress(0)",
        "grAlphaTestReferenceValue(16)",
        "grTexCombine(0,1,0,1,0,0,0)",
        "grHints(3,1)",
        "grColorCombine(1,0,0,2,0)", // (1, 0) no texture
        "grAlphaCombine(1,0,0,2,0)",
        "grCullMode(1)",
        "grTexFilterMode(0,1,1)",
        "grColorCombine(1,0,0,2,0)", // (6, 1) per-vertex colour
        "grAlphaCombine(1,0,0,2,0)",
        "grChromakeyMode(0)",
        "grAlphaTestFunction(4)",
        "grTexMipMapMode(0,1,0)",
        "grChromakeyValue(0)",
        "grDitherMode(2)",
        "grFogMode(0)",
        "grFogColorValue(4294967295)",
        "grAlphaBlendFunction(1,5,4,0)",
        "grTexClampMode(0,1,1)",
        "grGammaCorrectionValue(1)",
        "grDepthBiasLevel(0)",
        "grTexLodBiasValue(0,0.25)",
        "grDepthBufferMode(2)",
        "grDepthBufferFunction(3)",
        "grDepthMask(1)",
    };
    EXPECT_EQ(glidestandintexts(), expected);
    // A later switch closes the window first.
    glidestandinclear();
    // The same mode without a depth buffer: the opening asks for 0 of them, and the state ends
    // with the pair that state 4 sends for value 0.
    EXPECT_EQ(d.MOSAIC_setvideomode(1, 2, 0), 1);
    TEXTS texts = glidestandintexts();
    // Guards the indexing below and the step back of two from the end, which would be invalid on a
    // shorter list.
    ASSERT_GE(texts.size(), 3u);
    EXPECT_EQ(texts[0], "grSstWinClose()");
    EXPECT_EQ(texts[1], "grSstWinOpen(0,7,0,0,0,2,0)");
    EXPECT_EQ(TEXTS(texts.end() - 2, texts.end()), (TEXTS{"grDepthBufferFunction(7)", "grDepthMask(0)"}));
}

TEST_F(Mosaic, ModeSwitchEdges)
{
    // 800 x 600 with two colour buffers leaves a 2 MB card no depth buffer.
    for (int fbram : {2, 4}) {
        // Set before MOSAIC_init, which queries the hardware. At 16 bits a buffer of 800 x 600
        // takes 960,000 bytes: two fit into 2,097,152, a third would need 2,880,000 and does not.
        // With 4 MB it does.
        glidestandin.fbram = fbram;
        ASSERT_EQ(d.MOSAIC_init(), 1);
        glidestandinclear();
        EXPECT_EQ(d.MOSAIC_setvideomode(2, 2, 1), 1);
        TEXTS texts = glidestandintexts();
        EXPECT_EQ(texts[0], fbram == 2 ? "grSstWinOpen(0,8,0,0,0,2,0)" : "grSstWinOpen(0,8,0,0,0,2,1)");
        EXPECT_EQ(texts.back(), fbram == 2 ? "grDepthMask(0)" : "grDepthMask(1)");
        // Without the restore, the next MOSAIC_init would find the driver started and answer 0.
        d.MOSAIC_restore();
    }
    ASSERT_EQ(d.MOSAIC_init(), 1);
    ASSERT_EQ(d.MOSAIC_setvideomode(1, 2, 1), 1);
    glidestandinclear();
    // Zero colour buffers close the window.
    EXPECT_EQ(d.MOSAIC_setvideomode(0, 0, 0), 0);
    EXPECT_EQ(glidestandintexts(), (TEXTS{"grSstWinClose()"}));
    // Mode numbers beyond the table open nothing.
    glidestandinclear();
    // Just the absence of an opening is checked for these; -1 and 1 << 30 are there because a mode
    // number used as an index unchecked would reach far outside a table.
    EXPECT_EQ(d.MOSAIC_setvideomode(19, 2, 1), 0);
    EXPECT_EQ(d.MOSAIC_setvideomode(-1, 2, 1), 0);
    EXPECT_EQ(d.MOSAIC_setvideomode(1 << 30, 2, 1), 0);
    EXPECT_TRUE(glidestandintexts(GLIDE_grSstWinOpen).empty());
    // A failed opening leaves the state as it was and no window open.
    glidestandin.failresolution = 7;
    // No window is open at this point, so the single text expected below means two things: nothing
    // was closed first, and after the failed opening no state was programmed.
    glidestandinclear();
    EXPECT_EQ(d.MOSAIC_setvideomode(1, 2, 1), 0);
    EXPECT_EQ(glidestandintexts(), (TEXTS{"grSstWinOpen(0,7,0,0,0,2,1)"}));
}

// A windowed board in desktop-window mode asks for the desktop window
// first and falls back to the mode's own resolution.
TEST_F(Mosaic, WindowedBoardOpensTheDesktopWindowFirst)
{
    // Set before the start, when the driver queries the board.
    glidestandin.boardtype = GLIDEBOARD_WINDOWED;
    ASSERT_EQ(d.MOSAIC_init(), 1);
    EXPECT_EQ(d.MOSAIC_setstate(18, 1), 1);
    // The counter is compared with its value before the switch, not with zero.
    int objects = platddcounters.objects;
    glidestandinclear();
    EXPECT_EQ(d.MOSAIC_setvideomode(1, 2, 1), 1);
    EXPECT_EQ(glidestandintexts(GLIDE_grSstWinOpen), (TEXTS{"grSstWinOpen(0,255,0,0,0,2,1)"}));
    EXPECT_EQ(platddcounters.objects, objects); // a windowed board takes no display object
    // Makes the desktop opening, resolution 255, fail, so the driver goes on to 7, the resolution
    // of mode 1. State 18 was set once and still holds at this second switch.
    glidestandin.failresolution = GLIDERES_DESKTOP;
    glidestandinclear();
    EXPECT_EQ(d.MOSAIC_setvideomode(1, 2, 1), 1);
    EXPECT_EQ(glidestandintexts(GLIDE_grSstWinOpen),
              (TEXTS{"grSstWinOpen(0,255,0,0,0,2,1)", "grSstWinOpen(0,7,0,0,0,2,1)"}));
}

// Started by the program: the switch runs on the window thread, twice the
// first time; the driver holds a display object in exclusive mode until it
// is stopped.
TEST(MosaicThreaded, ModeSwitchRunsOnTheWindowThread)
{
    unsetenv("VOODOO_IS");
    glidestandinreset();
    glidestandin.mode = GLIDEMODE_RECORD;
    // Takes no fixture, because startdriver() starts the driver itself and the window and its
    // thread have to exist around it.
    initmainthread(0);
    ASSERT_EQ(loaddriver("mosaicfx.dll"), 1);
    int objects = platddcounters.objects;
    ASSERT_EQ(startdriver(0), 1);
    PLATHWND window = getmainwindow();
    ASSERT_NE(window, 0u);
    glidestandinclear();
    EXPECT_EQ(mosaicdriver.MOSAIC_setvideomode(1, 2, 1), 1);
    EXPECT_NE(getwinmessagefunc(1125), nullptr);
    // The opening carries the real window handle, where a switch on the calling thread passes 0.
    const std::string open = "grSstWinOpen(" + std::to_string(window) + ",7,0,0,0,2,1)";
    EXPECT_EQ(glidestandintexts(GLIDE_grSstWinOpen), (TEXTS{open, open}));
    // One close for two openings: the first window is closed before it is opened again, and the
    // second stays.
    EXPECT_EQ(glidestandintexts(GLIDE_grSstWinClose).size(), 1u);
    EXPECT_EQ(platddcounters.objects, objects + 1);
    glidestandinclear();
    EXPECT_EQ(mosaicdriver.MOSAIC_setvideomode(1, 2, 1), 1);
    EXPECT_EQ(glidestandintexts(GLIDE_grSstWinOpen), (TEXTS{open}));
    // A stray request is ignored.
    glidestandinclear();
    // Message 1125 is the one the driver handles for its mode switch. The wait matters: without it
    // the trace could be checked before the window thread had got to the message.
    platpostmessage(window, 1125, 1, 0x102);
    platwaitidle(window);
    EXPECT_TRUE(glidestandintexts(GLIDE_grSstWinOpen).empty());

    stopdriver(1);
    EXPECT_EQ(platddcounters.objects, objects);
    // Checked before freedriver(), since a handler still registered after that would point into
    // code that has been unloaded.
    EXPECT_EQ(getwinmessagefunc(1125), nullptr); // the handler went with the driver
    EXPECT_EQ(glidestandintexts().back(), "grGlideShutdown()");
    freedriver();
}

// ---------------------------------------------------------------- render state

TEST_F(Mosaic, RenderStateTable)
{
    open();
    struct {
        // The rows run one after another on the same open window, so state set by one row is still
        // in force for the next. The trace is cleared between them, and each row lists just its
        // own calls.
        int code;
        // Depth biases take the low 16 bits as a signed number: 65535 becomes -1, and 0x18000
        // keeps 0x8000, which is -32768. Dithering treats a value such as 7 like any other
        // non-zero one, and for state 13 the sense is turned round: 1 sends clamp mode 0.
        intptr_t value;
        // 0 marks a code or value that is refused, and such rows expect no call, so a bad value
        // leaves the card's state alone.
        int result;
        // An empty list with result 1 means the value is accepted without a call. The clear colour
        // (3) and the swap interval (103) are kept this way until a clear or a flip uses them, as
        // BuffersClearFlipAndSync shows.
        TEXTS texts;
    } cases[] = {
        {2, 2, 1, {"grCullMode(2)"}},
        {3, 0x123456, 1, {}},
        {4, 0, 1, {"grDepthBufferFunction(7)", "grDepthMask(0)"}},
        {4, 1, 1, {"grDepthBufferMode(1)", "grDepthBufferFunction(3)", "grDepthMask(1)"}},
        {4, 3, 0, {}},
        {5, 7, 1, {"grDitherMode(2)"}},
        {5, 0, 1, {"grDitherMode(0)"}},
        {7, 0, 1, {"grTexFilterMode(0,0,0)"}},
        {8, floatword(-1.5f), 1, {"grTexLodBiasValue(0,-1.5)"}},
        {10, 0, 1, {"grChromakeyMode(0)", "grAlphaTestFunction(7)"}},
        {10, 1, 1, {"grChromakeyMode(1)", "grAlphaTestFunction(4)"}},
        {10, 2, 1, {"grChromakeyMode(0)", "grAlphaTestFunction(4)"}},
        {10, 3, 0, {}},
        {11, 2, 1, {"grTexMipMapMode(0,2,0)"}},
        {12, 0xFF00FF, 1, {"grChromakeyValue(16711935)"}},
        {13, 1, 1, {"grTexClampMode(0,0,0)"}},
        {14, 0, 1, {"grFogMode(0)"}},
        {15, 0x808080, 1, {"grFogColorValue(8421504)"}},
        {21, 0, 1, {"grFogMode(0)"}},
        {21, 3, 0, {}},
        {21, 8, 1, {"grFogMode(2)"}},
        {24, 65535, 1, {"grDepthBiasLevel(-1)"}},
        {102, 0x18000, 1, {"grDepthBiasLevel(-32768)"}},
        {101, floatword(1.7f), 1, {"grGammaCorrectionValue(1.70000005)"}},
        {103, 2, 1, {}},
        {104, 1, 1, {"grAlphaBlendFunction(1,4,4,0)"}},
        {104, 2, 1, {"grAlphaBlendFunction(0,5,4,0)"}},
        {104, 3, 0, {}},
        {105, 0, 1, {"grFogMode(0)"}},
        {106, 1, 1, {"grDepthMask(1)"}},
        {107, 0, 1, {}},
        {0, 1, 0, {}},
        {16, 1, 0, {}},
        {17, 1, 0, {}},
        {20, 1, 0, {}},
        {22, 1, 0, {}},
        {23, 1, 0, {}},
        {29, 1, 0, {}},
        {100, 1, 0, {}},
        {108, 1, 0, {}},
        {-5, 1, 0, {}},
    };
    for (const auto &c : cases) {
        glidestandinclear();
        EXPECT_EQ(d.MOSAIC_setstate(c.code, c.value), c.result) << c.code << " " << c.value;
        EXPECT_EQ(glidestandintexts(), c.texts) << c.code << " " << c.value;
    }
}

// Table fog of density 1/n: f(i) = 1 - e^(-W(i)/n), scaled so that the
// last entry is 1, W(i) = 2^(3 + i/4) / (8 - i mod 4). The work is done,
// and answered with 0; fog off answers 1.
TEST_F(Mosaic, ExponentialFogTable)
{
    open();
    EXPECT_EQ(d.MOSAIC_setstate(14, 10), 0);
    TEXTS texts = glidestandintexts();
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[0], "grFogMode(2)");
    // rfind with position 0 can match just at the start, so this asks whether the text begins with
    // the prefix.
    ASSERT_EQ(texts[1].rfind("grFogTable([", 0), 0u);
    std::vector<int> table;
    const char *p = texts[1].c_str() + strlen("grFogTable([");
    char *end;
    // strtol leaves end equal to p when it finds no number, which happens at the closing bracket
    // and ends the loop.
    for (long e = strtol(p, &end, 10); end != p; e = strtol(p = end, &end, 10))
        table.push_back((int)e);
    ASSERT_EQ(table.size(), 64u);
    for (int i = 0; i < 64; i++) {
        // Entry 0 has W = 8 / 8 = 1, entry 5 has 16 / 7, about 2.29, and entry 63 has 2^18 / 5 =
        // 52428.8.
        double w = std::pow(2.0, 3 + (i >> 2)) / (8 - (i & 3));
        // With n = 10, entry 0 is (1 - e^-0.1) * 255, about 24.27, stored as 24. The last entry is
        // already 1 to double precision, so the scaling needs no term here. The tolerance is half
        // a step of rounding and a little more.
        EXPECT_NEAR(table[i], (1.0 - std::exp(-0.1 * w)) * 255.0, 0.51) << i;
    }
    EXPECT_EQ(table[0], 24);
    EXPECT_EQ(table[63], 255);
    uint8_t own[64] = {0};
    // A host's own table is handed on as it is.
    glidestandinclear();
    // An entry from the middle of the table, so that it has a space on both sides and the search
    // for " 77 " cannot match part of a longer number.
    own[5] = 77;
    EXPECT_EQ(d.MOSAIC_setstate(105, (intptr_t)own), 1);
    EXPECT_EQ(glidestandintexts(GLIDE_grFogTable).size(), 1u);
    EXPECT_NE(glidestandintexts(GLIDE_grFogTable)[0].find(" 77 "), std::string::npos);
    // Negative and extreme values make a table without faults.
    EXPECT_EQ(d.MOSAIC_setstate(14, -3), 0);
    // These are hard on the formula: a negative n turns the exponent positive, so that for -3 the
    // last entries overflow to infinity, and INT32_MIN has no positive counterpart in 32 bits.
    // Just the answer is checked, not the table.
    EXPECT_EQ(d.MOSAIC_setstate(14, INT32_MIN), 0);
    glidestandinclear();
    // Zero switches fog off before any table is made; as a density 1/n it would be a division by
    // zero.
    EXPECT_EQ(d.MOSAIC_setstate(14, 0), 1);
    EXPECT_EQ(glidestandintexts(), TEXTS{"grFogMode(0)"});
}

// The local colour source and the texture state choose the combine units.
TEST_F(Mosaic, CombineUnitsFollowShadeAndTexture)
{
    open();
    void *texture = d.MOSAIC_talloc(8, 8, 4, 0, 0);
    ASSERT_NE(texture, nullptr);
    d.MOSAIC_settexture(texture);
    glidestandinclear();
    d.MOSAIC_setstate(6, 0); // constant colour with a texture
    // The third argument tells the colour sources apart: 1 for the constant colour here, 0 for
    // vertex colour with a texture, as TextureUpdateAndSelection expects.
    EXPECT_EQ(glidestandintexts(), (TEXTS{"grColorCombine(3,1,1,1,0)", "grAlphaCombine(3,1,1,1,0)"}));
    d.MOSAIC_settexture(nullptr);
    glidestandinclear();
    d.MOSAIC_setstate(6, 1); // vertex colour without one
    EXPECT_EQ(glidestandintexts(), (TEXTS{"grColorCombine(1,0,0,2,0)", "grAlphaCombine(1,0,0,2,0)"}));
}

// ---------------------------------------------------------------- textures

TEST_F(Mosaic, TextureSizesAndFormats)
{
    open();
    struct {
        // Sides are powers of two up to 256 with a ratio of at most 8 to 1, so 64 x 8 passes and
        // 256 x 16 does not. Formats -1 and 12 and a negative level count are refused too.
        int width, height, format, mips;
        // The numbers are smallest level, largest level, shape and card format, where level 0 is
        // 256 texels on the longer side and 8 is one. For 64 x 8 the largest is 2; ten further
        // levels are asked for, but after three halvings the texture is 8 x 1, so the smallest is
        // 5. For 8 x 64 with one further level they are 3 and 2.
        const char *calc; // null: refused
    } cases[] = {
        {256, 256, 4, 8, "grTexCalcMemRequired(8,0,3,10)"},
        {64, 8, 2, 10, "grTexCalcMemRequired(8,2,0,5)"},
        {8, 64, 3, 1, "grTexCalcMemRequired(3,2,6,11)"},
        {1, 1, 7, 0, "grTexCalcMemRequired(8,8,3,12)"},
        {16, 16, 8, 0, "grTexCalcMemRequired(4,4,3,4)"},
        {16, 16, 9, 0, "grTexCalcMemRequired(4,4,3,14)"},
        {16, 16, 11, 0, "grTexCalcMemRequired(4,4,3,0)"},
        {3, 4, 4, 0, nullptr},
        {512, 512, 4, 0, nullptr},
        {256, 16, 4, 0, nullptr},
        {16, 256, 4, 0, nullptr},
        {0, 0, 4, 0, nullptr},
        {-8, 8, 4, 0, nullptr},
        {16, 16, 12, 0, nullptr},
        {16, 16, -1, 0, nullptr},
        {16, 16, 4, -1, nullptr},
    };
    for (const auto &c : cases) {
        glidestandinclear();
        void *texture = d.MOSAIC_talloc(c.width, c.height, c.format, 0, c.mips);
        EXPECT_EQ(texture != nullptr, c.calc != nullptr) << c.width << "x" << c.height << " " << c.format;
        TEXTS calcs = glidestandintexts(GLIDE_grTexCalcMemRequired);
        // A refused texture must not reach the card library at all, hence the empty list.
        EXPECT_EQ(calcs, c.calc != nullptr ? TEXTS{c.calc} : TEXTS{});
    }
}

// The start address a texture got, as the card sees it when selected.
std::string selected(void *texture)
{
    // Clears the trace and leaves the texture selected, so callers cannot rely on earlier calls
    // still being recorded. The result is empty if no source was set.
    glidestandinclear();
    mosaicdriver.MOSAIC_settexture(texture);
    TEXTS sources = glidestandintexts(GLIDE_grTexSource);
    return sources.empty() ? "" : sources[0];
}

TEST_F(Mosaic, TextureMemoryNeverStraddlesTwoMegabytes)
{
    open();
    // 256 x 256 at 16 bits with every level: 174,762 bytes, 174,768 aligned.
    const uint32_t size = 174768;
    // Eleven textures end at 1,922,448. A twelfth directly behind them would end at 2,097,216,
    // which is 64 bytes past the boundary at 2,097,152.
    for (uint32_t i = 0; i < 11; i++) {
        void *texture = d.MOSAIC_talloc(256, 256, 4, 0, 8);
        EXPECT_EQ(selected(texture), "grTexSource(0," + std::to_string(i * size) + ",3,{8,0,3,10})");
    }
    // The twelfth would end past 2 MB: it starts there instead.
    void *twelfth = d.MOSAIC_talloc(256, 256, 4, 0, 8);
    EXPECT_EQ(selected(twelfth), "grTexSource(0,2097152,3,{8,0,3,10})");
    // The second block holds eleven as well; then memory runs out at 4 MB
    // and no record is made.
    int more = 0;
    while (d.MOSAIC_talloc(256, 256, 4, 0, 8) != nullptr)
        more++;
    // Ten and the twelfth above make eleven in the second block. They end at 4,019,600, and one
    // more would pass 4,194,304.
    EXPECT_EQ(more, 10);
    // A reset starts again at the bottom.
    EXPECT_EQ(d.MOSAIC_treset(), 1);
    EXPECT_EQ(selected(d.MOSAIC_talloc(8, 8, 4, 0, 0)), "grTexSource(0,0,3,{5,5,3,10})");
}

TEST_F(Mosaic, TextureUpdateAndSelection)
{
    open();
    // Format 2 takes a byte per texel, so a fills 1024 bytes and b starts at address 1024, which
    // the download below shows.
    void *a = d.MOSAIC_talloc(32, 32, 2, 0, 0);
    void *b = d.MOSAIC_talloc(32, 32, 2, 0, 0);
    static uint8_t pixels[32 * 32];
    static uint32_t palette[256];
    glidestandinclear();
    // Palette and texels are updated independently: a null pointer leaves that part alone, and the
    // call for the other part is the single one made. The answer is the texture itself.
    EXPECT_EQ(d.MOSAIC_tupdate(a, nullptr, palette), a);
    EXPECT_EQ(glidestandintexts(), (TEXTS{"grTexDownloadTable(0,2,&)"}));
    glidestandinclear();
    EXPECT_EQ(d.MOSAIC_tupdate(b, pixels, nullptr), b);
    EXPECT_EQ(glidestandintexts(), (TEXTS{"grTexDownloadMipMap(0,1024,3,{3,3,3,5})"}));
    // Two different textures reprogram the combine units once.
    glidestandinclear();
    EXPECT_EQ(d.MOSAIC_settexture(a), 1);
    EXPECT_EQ(d.MOSAIC_settexture(b), 1);
    // Going from a to b changes the source but not the fact that there is a texture, so the
    // combine units are left as they are. Going to no texture programs them once more, and
    // repeating that does nothing, which makes two in the count below.
    EXPECT_EQ(glidestandintexts(GLIDE_grColorCombine), (TEXTS{"grColorCombine(3,1,0,1,0)"}));
    EXPECT_EQ(glidestandintexts(GLIDE_grTexSource).size(), 2u);
    EXPECT_EQ(d.MOSAIC_setstate(1, 0), 1);
    EXPECT_EQ(d.MOSAIC_setstate(1, 0), 1);
    EXPECT_EQ(glidestandintexts(GLIDE_grColorCombine).size(), 2u);
}

// ---------------------------------------------------------------- drawing

TEST_F(Mosaic, StripsAndFansKeepTheirOrder)
{
    open();
    std::vector<MOSAICVERTEX> v;
    // The count given to a strip is triangles, and n of them use n + 2 vertices, so the longest
    // strip below, of 38, ends on vertex 39.
    for (int i = 0; i < 40; i++)
        v.push_back(vertex((float)i));
    d.MOSAIC_drawtristrip(1, v.data());
    EXPECT_EQ(triangles(), (std::vector<std::vector<int>>{{0, 1, 2}}));
    glidestandinclear();
    d.MOSAIC_drawtristrip(2, v.data());
    EXPECT_EQ(triangles(), (std::vector<std::vector<int>>{{0, 1, 2}, {1, 3, 2}}));
    // Past the unrolled passes and into the rest: every triangle by rule.
    for (int n : {6, 13, 38}) {
        glidestandinclear();
        d.MOSAIC_drawtristrip(n, v.data());
        std::vector<std::vector<int>> expected;
        // Odd triangles swap their last two vertices, {1, 3, 2} for k = 1, so that they keep the
        // winding of the even ones and culling treats the strip as one surface.
        for (int k = 0; k < n; k++)
            expected.push_back(k & 1 ? std::vector<int>{k, k + 2, k + 1} : std::vector<int>{k, k + 1, k + 2});
        EXPECT_EQ(triangles(), expected) << n;
    }
    glidestandinclear();
    d.MOSAIC_drawtrifan(3, v.data());
    EXPECT_EQ(triangles(), (std::vector<std::vector<int>>{{0, 1, 2}, {0, 2, 3}, {0, 3, 4}}));
    glidestandinclear();
    // Counts of zero or less return before the card is asked for anything.
    d.MOSAIC_drawtristrip(0, v.data());
    d.MOSAIC_drawtrifan(-1, v.data());
    d.MOSAIC_drawlinestrip(0, v.data());
    EXPECT_TRUE(glidestandintrace().empty());
}

TEST_F(Mosaic, MeshesQuadsLinesAndPoints)
{
    open();
    std::vector<MOSAICVERTEX> v;
    for (int i = 0; i < 8; i++)
        v.push_back(vertex((float)i));
    // The second triangle names vertex 2 twice. It has no area, but it is handed on like the
    // others.
    const int32_t tri[] = {5, 1, 7, 2, 2, 0};
    d.MOSAIC_drawtrimesh(2, v.data(), tri);
    EXPECT_EQ(triangles(), (std::vector<std::vector<int>>{{5, 1, 7}, {2, 2, 0}}));
    glidestandinclear();
    const int32_t quad[] = {0, 1, 2, 3, 4, 5, 6, 7};
    d.MOSAIC_drawquadmesh(2, v.data(), quad);
    // A quad is split along the diagonal from its first to its third corner, and both halves keep
    // its winding.
    EXPECT_EQ(triangles(), (std::vector<std::vector<int>>{{0, 1, 2}, {2, 3, 0}, {4, 5, 6}, {6, 7, 4}}));

    glidestandinclear();
    // For line strips the count is segments, so three of them run through four vertices; for
    // points it is the points themselves.
    d.MOSAIC_drawlinestrip(3, v.data());
    const int32_t lines[] = {7, 6};
    d.MOSAIC_drawlinemesh(1, v.data(), lines);
    std::vector<std::vector<int>> drawn;
    // Takes the whole trace unfiltered, so an extra call of another kind would add an element and
    // fail the comparison.
    for (const GLIDECALLSTRUCT &call : glidestandintrace())
        drawn.push_back(trianglexs(call));
    EXPECT_EQ(drawn, (std::vector<std::vector<int>>{{0, 1}, {1, 2}, {2, 3}, {7, 6}}));

    glidestandinclear();
    const int32_t points[] = {3, 4};
    d.MOSAIC_drawpointstrip(2, v.data());
    d.MOSAIC_drawpointmesh(2, v.data(), points);
    drawn.clear();
    for (const GLIDECALLSTRUCT &call : glidestandintrace())
        drawn.push_back(trianglexs(call));
    EXPECT_EQ(drawn, (std::vector<std::vector<int>>{{0}, {1}, {3}, {4}}));
    EXPECT_EQ(d.MOSAIC_clip(1, 2, 300, 200), 1);
    EXPECT_EQ(glidestandintexts().back(), "grClipWindow(1,2,300,200)");
}

TEST_F(Mosaic, AntiAliasingSparesTheQuadDiagonalAndPoints)
{
    open();
    MOSAICVERTEX v[4] = {vertex(0), vertex(1), vertex(2), vertex(3)};
    EXPECT_EQ(d.MOSAIC_setstate(9, 1), 1);
    glidestandinclear();
    d.MOSAIC_drawquad(&v[0], &v[1], &v[2], &v[3]);
    d.MOSAIC_drawtri(&v[0], &v[1], &v[2]);
    d.MOSAIC_drawline(&v[0], &v[1]);
    d.MOSAIC_drawpoint(&v[0]);
    // The last three numbers say which edges are smoothed. In both halves of the quad the third
    // edge, from 2 to 0 and from 0 to 2, is the shared diagonal and stays 0, since smoothing it
    // would leave a seam inside the quad. A triangle on its own smooths its three edges, and
    // points use the plain call.
    EXPECT_EQ(glidestandintexts(), (TEXTS{"grAADrawTriangle(v,v,v,1,1,0)", "grAADrawTriangle(v,v,v,1,1,0)",
                                          "grAADrawTriangle(v,v,v,1,1,1)", "grAADrawLine(v,v)", "grDrawPoint(v)"}));
    EXPECT_EQ(d.MOSAIC_setstate(9, 0), 1);
    glidestandinclear();
    d.MOSAIC_drawquad(&v[0], &v[1], &v[2], &v[3]);
    d.MOSAIC_drawline(&v[0], &v[1]);
    EXPECT_EQ(glidestandintexts(), (TEXTS{"grDrawTriangle(v,v,v)", "grDrawTriangle(v,v,v)", "grDrawLine(v,v)"}));
}

TEST_F(Mosaic, VertexConversion)
{
    open();
    // The values are exact in binary, so the results can be compared for equality. The fourth
    // field is 0.5 and not 1, because the texture coordinates are multiplied by it and a missing
    // factor would otherwise go unnoticed.
    MOSAICVERTEX v = {10.5f, 20.25f, 0.5f, 0.5f, 0x80FF0000, 0, 1.0f, 0.25f};
    d.MOSAIC_drawpoint(&v);
    std::vector<GLIDECALLSTRUCT> trace = glidestandintrace();
    ASSERT_EQ(trace.size(), 1u);
    const GLIDEVERTEXSTRUCT &g = trace[0].vertex[0];
    EXPECT_EQ(g.x, 786442.5f);
    EXPECT_EQ(g.y, 786452.25f);
    EXPECT_EQ(g.r, 255.0f);
    EXPECT_EQ(g.g, 0.0f);
    EXPECT_EQ(g.b, 0.0f);
    // The colour holds alpha in its top byte, then red, green and blue: 0x80 gives 128 and 0xFF
    // gives 255.
    EXPECT_EQ(g.a, 128.0f);
    EXPECT_EQ(g.ooz, 32768.0f);
    EXPECT_EQ(g.oow, 0.5f);
    // u * 256 * q is 1 * 256 * 0.5 = 128, and for v it is 0.25 * 256 * 0.5 = 32.
    EXPECT_EQ(g.tmuvtx[0].sow, 128.0f);
    EXPECT_EQ(g.tmuvtx[0].tow, 32.0f);
}

// ---------------------------------------------------------------- frame buffer

std::atomic<int> displaylocks{0}, displayunlocks{0};
// Given to the driver as the host's lock routine: a non-zero flag takes the display lock and zero
// gives it back. Equal counts therefore mean that nothing is held.
int32_t countlock(int32_t flag)
{
    (flag ? displaylocks : displayunlocks)++;
    return flag;
}

std::string lastmessage;
// Keeps the last message alone, with its kind in front, so one comparison checks both.
void notemessage(int32_t kind, const char *text)
{
    lastmessage = std::to_string(kind) + ":" + text;
}

TEST_F(Mosaic, BuffersClearFlipAndSync)
{
    open();
    d.MOSAIC_setstate(3, 0x00112233);
    d.MOSAIC_setstate(103, 2);
    EXPECT_EQ(d.MOSAIC_window(2), 1);
    d.MOSAIC_clearwindow();
    d.MOSAIC_pageflip();
    // The colour set above, 0x112233, turns up as 1122867 in the clear, and the interval 2 in the
    // swap. Neither was sent when it was set.
    EXPECT_EQ(glidestandintexts(), (TEXTS{"grRenderBuffer(1)", "grBufferClear(1122867,0,65535)", "grBufferSwap(2)"}));
    glidestandinclear();
    glidestandin.status = 0x0ABCD000;
    // The position is taken from the status word above its low 12 bits: 0x0ABCD000 gives 0xABCD,
    // or 43981, and the answer is 65535 less that, 21554.
    EXPECT_EQ(d.MOSAIC_sync(3), 65535 - 0xABCD);
    EXPECT_EQ(d.MOSAIC_sync(0), 0);
    EXPECT_EQ(d.MOSAIC_sync(1), 0);
    EXPECT_EQ(d.MOSAIC_sync(2), 0);
    EXPECT_EQ(d.MOSAIC_sync(9), 0);
    TEXTS texts = glidestandintexts();
    EXPECT_EQ(TEXTS(texts.begin(), texts.begin() + 3), (TEXTS{"grSstStatus()", "grSstIdle()", "grSstIsBusy()"}));
    EXPECT_EQ(d.MOSAIC_selectdisplay(1), 0);
    EXPECT_EQ(d.MOSAIC_selectdisplay(-1), 0);
    EXPECT_EQ(d.MOSAIC_selectdisplay(0), 1);
    EXPECT_EQ(d.MOSAIC_flushwindow(), 1);
    EXPECT_EQ(d.MOSAIC_idle(), 1);
}

TEST_F(Mosaic, LocksAndRectanglesUnderTheDisplayLock)
{
    open();
    d.MOSAIC_setstate(28, (intptr_t)countlock);
    d.MOSAIC_setstate(26, (intptr_t)notemessage);
    d.MOSAIC_window(2);
    GLIDEFRAMESTRUCT *frame = glidestandinframe();
    ASSERT_EQ(frame->width, 640);
    // A recognisable back buffer: each pixel holds x + 640 y (mod 65536).
    uint16_t row[640];
    // Neighbouring pixels and rows differ, so a read from the wrong place shows: pixel (10, 20)
    // holds 10 + 640 * 20 = 12810.
    for (int y = 0; y < 480; y++) {
        for (int x = 0; x < 640; x++)
            row[x] = (uint16_t)(x + 640 * y);
        ASSERT_EQ(d.MOSAIC_writerect(0, y, 640, 1, row), 1);
    }
    // One lock and one unlock for each call to MOSAIC_writerect, which wrote one row at a time.
    EXPECT_EQ(displaylocks.load(), 480);
    EXPECT_EQ(displayunlocks.load(), 480);

    uint16_t out[8];
    EXPECT_EQ(d.MOSAIC_readrect(10, 20, 4, 2, out), 1);
    // The rectangle arrives packed, four pixels to a row with no gap: out[5] is pixel (11, 21),
    // which holds 11 + 640 * 21 = 13451.
    for (int i = 0; i < 8; i++)
        EXPECT_EQ(out[i], (uint16_t)(10 + i % 4 + 640 * (20 + i / 4))) << i;
    EXPECT_EQ(displaylocks.load(), 481);
    EXPECT_EQ(displayunlocks.load(), 481);

    // Rectangles beyond the frame buffer are refused.
    struct {
        int x, y, w, h;
    } outside[] = {{-1, 0, 1, 1}, {0, -1, 1, 1}, {639, 0, 2, 1}, {0, 479, 1, 2}, {0, 0, -1, 1}, {1 << 30, 0, 1, 1}};
    for (const auto &r : outside) {
        EXPECT_EQ(d.MOSAIC_readrect(r.x, r.y, r.w, r.h, out), 0);
        EXPECT_EQ(d.MOSAIC_writerect(r.x, r.y, r.w, r.h, out), 0);
    }
    // 636 + 4 and 478 + 2 reach exactly 640 and 480, so a rectangle that touches the far edges is
    // still accepted.
    EXPECT_EQ(d.MOSAIC_readrect(636, 478, 4, 2, out), 1);

    // A lock: the record, and the display lock held until it ends.
    glidestandinclear();
    MOSAICLOCKSTRUCT *lock = (MOSAICLOCKSTRUCT *)d.MOSAIC_lockwindow();
    ASSERT_NE(lock, nullptr);
    EXPECT_EQ(lock->stride, 2048);
    EXPECT_EQ(lock->format, 4);
    EXPECT_EQ(lock->buffer, 1);
    // The stride is in bytes: 2048 are 1024 pixels of 16 bits, more than the 640 shown, so rows
    // must be stepped by the stride and not by the width. This is pixel (5, 3).
    EXPECT_EQ(((uint16_t *)lock->pixels)[1024 * 3 + 5], 5 + 640 * 3);
    EXPECT_EQ(glidestandintexts(), (TEXTS{"grLfbLock(1,1,255,0,0,&)", "grLfbLock(0,1,255,0,0,&)"}));
    EXPECT_EQ(displaylocks.load() - displayunlocks.load(), 1);
    // Reading while a lock is out is reported.
    EXPECT_EQ(d.MOSAIC_readrect(0, 0, 1, 1, out), 1);
    EXPECT_EQ(lastmessage, "2:VOODOO_readrect - surface locked. COUNT = 1\n");
    EXPECT_EQ(d.MOSAIC_unlockwindow(lock), 1);
    EXPECT_EQ(displaylocks.load(), displayunlocks.load());
    EXPECT_EQ(d.MOSAIC_unlockwindow(nullptr), 1);

    // A failed lock leaves nothing taken.
    glidestandin.faillfblock = 1;
    // The display lock is taken around the card's lock, so when the latter fails it has to be
    // given back, or the counts would differ.
    EXPECT_EQ(d.MOSAIC_lockwindow(), nullptr);
    EXPECT_EQ(displaylocks.load(), displayunlocks.load());
    glidestandin.faillfblock = 1;
    EXPECT_EQ(d.MOSAIC_readrect(0, 0, 1, 1, out), 0);
}

TEST_F(Mosaic, RestoreClosesTheWindowAndLetsTheLibraryGo)
{
    open();
    d.MOSAIC_talloc(64, 64, 4, 0, 0); // freed with the driver
    glidestandinclear();
    EXPECT_EQ(d.MOSAIC_restore(), 1);
    // The window is closed before the library is shut down.
    EXPECT_EQ(glidestandintexts(), (TEXTS{"grSstWinClose()", "grGlideShutdown()"}));
    EXPECT_EQ(glidestandinframe()->open, 0);
    uint16_t out[1];
    // The driver is still loaded, so its entries may be called after a restore. TearDown restores
    // once more, which does nothing.
    EXPECT_EQ(d.MOSAIC_readrect(0, 0, 1, 1, out), 0); // no window
}

} // namespace
