// Row routines: block copies at every alignment, the conversion rows, the
// palette-copy row and the remap table.
#include <cstring>

#include "lib/gfx/gfxtest.h"
#include "lib/gfx/pixrow.h"

// The largest case ends at byte 195 of the target (15 + 180) and 187 of the source (7 + 180). A
// longer count or a wider offset needs larger arrays.
TEST(PixRow, BlockCopiesAtEveryAlignment)
{
    void (*copies[])(void *, const void *, long) = {copydwords, copydoubles, copyqwords, copymmx};
    alignas(16) uint8_t source[200], target[220];
    // 7 is odd, so the 200 values all differ and a byte copied from the wrong place shows.
    for (int i = 0; i < 200; i++)
        source[i] = (uint8_t)(i * 7 + 1);
    for (auto copy : copies)
        for (int to = 0; to < 16; to++)
            for (int from = 0; from < 8; from++)
                for (long n : {0L, 1L, 2L, 3L, 5L, 7L, 8L, 13L, 31L, 32L, 33L, 64L, 127L, 128L, 129L, 180L}) {
                    memset(target, 0xEE, sizeof target);
                    copy(target + to, source + from, n);
                    ASSERT_EQ(memcmp(target + to, source + from, (size_t)n), 0) << to << " " << from << " " << n;
                    // The fill on both sides must survive: this catches an aligning step or a tail
                    // that writes outside the n bytes.
                    for (int i = 0; i < to; i++)
                        ASSERT_EQ(target[i], 0xEE);
                    for (size_t i = to + n; i < sizeof target; i++)
                        ASSERT_EQ(target[i], 0xEE);
                }
}

TEST(PixRow, ConversionRows)
{
    uint8_t in[8], out[8];
    st16(in, 0xFFFF);
    convrow16to15(in, out, 1);
    EXPECT_EQ(ld16(out), 0x7FFFu);
    st16(in, 0x7FFF);
    convrow15to16(in, out, 1);
    // Green 31 becomes 62, with its new low bit clear, hence 0xFFDF and not 0xFFFF.
    EXPECT_EQ(ld16(out), 0xFFDFu);
    st16(in, 0x7C00);
    st16(in + 2, 0x801F);
    convrowswaprb(in, out, 2);
    EXPECT_EQ(ld16(out), 0x001Fu);
    // The top bit of 0x801F must stay set while blue 31 moves to red.
    EXPECT_EQ(ld16(out + 2), 0xFC00u);
    // In place, as the capture converts its pixels.
    st16(in, 0xF800);
    convrow16to15(in, in, 1);
    EXPECT_EQ(ld16(in), 0x7C00u);
}

TEST(PixRow, PaletteCopyRow)
{
    uint8_t rgb[] = {1, 2, 3, 255, 128, 0, 9, 8, 7, 4, 5, 6, 10, 11, 12};
    uint32_t out[5];
    rgbtoargbrow(rgb, out, 5);
    EXPECT_EQ(out[0], 0xFF010203u);
    EXPECT_EQ(out[1], 0xFFFF8000u);
    EXPECT_EQ(out[4], 0xFF0A0B0Cu);
}

// Needs the table as it was at load, and leaves entries 3, 254 and 255 changed for whatever runs
// later in the process.
TEST(PixRow, RemapTable)
{
    for (int i = 0; i < 256; i++)
        ASSERT_EQ(remaptable[i], i);
    uint8_t bytes[4] = {9, 8, 7, 6};
    setremapentries(254, 4, bytes); // only what fits
    EXPECT_EQ(remaptable[254], 9);
    EXPECT_EQ(remaptable[255], 8);
    setremapentries(-1, 4, bytes);
    EXPECT_EQ(remaptable[0], 0);
    uint8_t out[256];
    getremaptable(out);
    EXPECT_EQ(out[255], 8);
    out[3] = 77;
    setremaptable(out);
    EXPECT_EQ(remaptable[3], 77);
}
