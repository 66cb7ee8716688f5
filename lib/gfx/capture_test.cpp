// Screen capture: sizes, headers, pixel encodings, and files read back.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "lib/gfx/capture.h"
#include "lib/gfx/fill.h"
#include "lib/gfx/gfxtest.h"

using CaptureTest = GfxTest;

// Builds the image in memory, so header and pixel bytes can be checked without a file. The buffer
// is exactly tgasize bytes, which ties that function to what maketga writes.
static std::vector<uint8_t> capture(void)
{
    std::vector<uint8_t> out((size_t)tgasize());
    maketga(out.data());
    return out;
}

TEST_F(CaptureTest, WholeEightBitWindow)
{
    window(640, 480, 8);
    // 18 bytes of header, 768 of colour map and 640 * 480 = 307200 pixels.
    EXPECT_EQ(tgasize(), 307986);
    uint8_t rgb[3] = {255, 128, 0};
    // Entry 7 starts 7 * 3 = 21 bytes into the colour map, which is where the checks below look.
    setpalettergb(7, 1, rgb);
    writepixel(639, 479, 7);
    std::vector<uint8_t> t = capture();
    EXPECT_EQ(t[0], 0);
    EXPECT_EQ(t[1], 1);
    EXPECT_EQ(t[2], 1);
    EXPECT_EQ(ld16(&t[5]), 256u);
    EXPECT_EQ(t[7], 24);
    EXPECT_EQ(ld16(&t[8]), 0u);
    EXPECT_EQ(ld16(&t[10]), 0u);
    EXPECT_EQ(ld16(&t[12]), 640u);
    EXPECT_EQ(ld16(&t[14]), 480u);
    EXPECT_EQ(t[16], 8);
    EXPECT_EQ(t[17], 0x20);
    // The colour map: blue, green, red.
    EXPECT_EQ(t[18 + 21], 0);
    EXPECT_EQ(t[18 + 22], 128);
    EXPECT_EQ(t[18 + 23], 255);
    EXPECT_EQ(t.back(), 7); // the last pixel of the last row
}

TEST_F(CaptureTest, PixelEncodingsByDepth)
{
    // 16-bit pixels come out as 5:5:5, so 0xF800 becomes 0x7C00 and 0xFFFF loses its lowest green
    // bit; 15-bit ones pass unchanged. A 4-bit pixel takes a whole byte.
    struct {
        int depth;
        uint32_t pixel;
        std::vector<uint8_t> bytes;
    } cases[] = {
        {16, 0xF800, {0x00, 0x7C}},  {16, 0xFFFF, {0xFF, 0x7F}}, {15, 0x7C00, {0x00, 0x7C}},
        {24, 0x123456, {0x56, 0x34, 0x12}}, {32, 0x80123456, {0x56, 0x34, 0x12, 0x80}}, {4, 0xB, {0x0B}},
    };
    for (auto &c : cases) {
        window(3, 2, c.depth);
        writepixel(1, 1, c.pixel);
        std::vector<uint8_t> t = capture();
        int d = (c.depth + 7) & ~7;
        EXPECT_EQ(t[16], d);
        EXPECT_EQ(t[2], d == 8 ? 1 : 2);
        // Pixel (1, 1) of a window 3 wide is number 3 + 1 = 4 in the image; at 32 bits it starts
        // at 18 + 16 = 34.
        size_t at = 18 + (d == 8 ? 768 : 0) + (size_t)(3 + 1) * (d / 8);
        // An assertion that stops the test, since the next line slices the vector at a computed
        // position.
        ASSERT_EQ(t.size(), 18 + (d == 8 ? 768u : 0u) + 6u * (d / 8));
        EXPECT_EQ(std::vector<uint8_t>(t.begin() + at, t.begin() + at + d / 8), c.bytes) << c.depth;
    }
}

TEST_F(CaptureTest, ClipRectangleIsTheImage)
{
    window(200, 480, 32);
    setclip(10, 20, 110, 70);
    writepixel(10, 20, 0x01020304);
    // The right and bottom clip edges are exclusive, so (109, 69) is the last pixel inside and has
    // to fill the last four bytes.
    writepixel(109, 69, 0x05060708);
    std::vector<uint8_t> t = capture();
    EXPECT_EQ(ld16(&t[8]), 10u);
    // Window height 480 less the clip's bottom edge 70.
    EXPECT_EQ(ld16(&t[10]), 410u);
    EXPECT_EQ(ld16(&t[12]), 100u);
    EXPECT_EQ(ld16(&t[14]), 50u);
    EXPECT_EQ(ld32(&t[18]), 0x01020304u);
    EXPECT_EQ(ld32(&t[t.size() - 4]), 0x05060708u);
    uint8_t row[12];
    // Three 32-bit pixels fill the 12 bytes, and the result is 10 + 3.
    EXPECT_EQ(readrect(10, 20, 3, 1, row), 13);
    EXPECT_EQ(ld32(row), 0x01020304u);
}

TEST_F(CaptureTest, SavedFileReadsBack)
{
    std::string name = ::testing::TempDir() + "capture_test.tga";
    // Removes a file left by an earlier run, so the bytes read back come from this save.
    std::filesystem::remove(name);
    WINDOWSTRUCT *w = window(64, 32, 16);
    // Gives each pixel a value of its own, up to 63 * 1024 + 31 * 33 = 65535, so a shifted row or
    // column shows up.
    for (int y = 0; y < 32; y++)
        for (int x = 0; x < 64; x++)
            writepixel(x, y, (uint32_t)(x * 1024 + y * 33));
    setclip(4, 4, 60, 28);
    int size = savetga(name.c_str());
    EXPECT_EQ(size, 18 + 56 * 24 * 2);
    std::ifstream in(name, std::ios::binary);
    std::vector<uint8_t> file((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ASSERT_EQ((int)file.size(), size);
    EXPECT_EQ(ld16(&file[12]), 56u);
    for (int y = 0; y < 24; y++)
        for (int x = 0; x < 56; x++) {
            uint32_t p = (uint32_t)((x + 4) * 1024 + (y + 4) * 33) & 0xFFFF;
            // Red and green move down one bit, dropping green's lowest, and blue stays. The
            // image's first pixel is 4 * 1024 + 4 * 33 = 0x1084, which becomes 0x0844.
            uint32_t want = ((p & 0xFFC0) >> 1) | (p & 0x1F);
            ASSERT_EQ(ld16(&file[18 + 2 * (y * 56 + x)]), want) << x << "," << y;
        }
    // The window is current again, with its clip, afterwards.
    EXPECT_EQ(windowcurrent.picture, w->picture);
    EXPECT_EQ(windowcurrent.minx, 4);
}

// A link planted at a frame's name is replaced by the new picture, never
// written through: what it led to keeps its bytes.
TEST_F(CaptureTest, ALinkAtTheNameIsReplacedNeverWrittenThrough)
{
    std::string name = ::testing::TempDir() + "capture_link.tga", victim = ::testing::TempDir() + "capture_victim";
    // create_symlink fails if the name already exists.
    std::filesystem::remove(name);
    std::ofstream(victim) << "not a picture";
    std::filesystem::create_symlink(victim, name);
    window(8, 4, 16);
    EXPECT_EQ(savetga(name.c_str()), tgasize());
    // symlink_status looks at the name itself; a plain status call would follow a link and report
    // its target.
    EXPECT_TRUE(std::filesystem::is_regular_file(std::filesystem::symlink_status(name)));
    EXPECT_EQ(std::filesystem::file_size(name), (uintmax_t)tgasize());
    std::ifstream in(victim);
    EXPECT_EQ(std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>()), "not a picture");
    std::filesystem::remove(name);
    std::filesystem::remove(victim);
}

TEST_F(CaptureTest, EmptyClipWritesNothing)
{
    std::string name = ::testing::TempDir() + "capture_empty.tga";
    std::filesystem::remove(name);
    window(64, 32, 16);
    // Width 0 here, then -10 for the inverted rectangle, then no window at all: each makes tgasize
    // 0, so savetga returns before it opens a file.
    setclip(10, 10, 10, 20);
    EXPECT_EQ(savetga(name.c_str()), 0);
    setclip(20, 10, 10, 20); // inverted
    EXPECT_EQ(savetga(name.c_str()), 0);
    releasewindow();
    EXPECT_EQ(savetga(name.c_str()), 0);
    EXPECT_FALSE(std::filesystem::exists(name));
}
