// The bilinear kernels against a byte-by-byte reference.
#include <vector>

#include "lib/gfx/spantest.h"

TEST(FilterTest, WeightsSumToEightAndStayNearTheExactOnes)
{
    for (int fv = 0; fv < 8; fv++)
        for (int fu = 0; fu < 8; fu++) {
            const uint8_t *w = bilinearweights[fu + 8 * fv];
            EXPECT_EQ(w[0] + w[1] + w[2] + w[3], 8);
            // Exact weights in 64ths; the table's eighths within 1/16.
            const int exact[4] = {(8 - fu) * (8 - fv), fu * (8 - fv), (8 - fu) * fv, fu * fv};
            for (int k = 0; k < 4; k++) {
                EXPECT_LE(std::abs(8 * w[k] - exact[k]), 4) << fu << "," << fv << " texel " << k;
                if (fu == 0 || fv == 0) {
                    EXPECT_EQ(8 * w[k], exact[k]);
                }
            }
        }
}

TEST(FilterTest, KernelsMatchReferenceOnRandomTexels)
{
    TESTRANDOM r(7);
    uint32_t palette[256];
    for (uint32_t &c : palette)
        c = r.next();
    for (int trial = 0; trial < 200; trial++) {
        // Texels at T0, T1 = +4, T2 = +pitch, T3 = +pitch + 4.
        const int pitch = 12;
        uint8_t block[2 * pitch];
        uint32_t t[4];
        for (int k = 0; k < 4; k++)
            t[k] = r.next();
        st32(block, t[0]);
        st32(block + 4, t[1]);
        st32(block + pitch, t[2]);
        st32(block + pitch + 4, t[3]);
        const uint8_t index[4] = {(uint8_t)r.next(), (uint8_t)r.next(), (uint8_t)r.next(), (uint8_t)r.next()};
        uint8_t indexed[2 * pitch] = {};
        indexed[0] = index[0], indexed[1] = index[1], indexed[pitch] = index[2], indexed[pitch + 1] = index[3];
        const uint32_t looked[4] = {palette[index[0]], palette[index[1]], palette[index[2]], palette[index[3]]};
        for (int i = 0; i < FILTER_KERNELS; i++) {
            ASSERT_EQ(bilinearkernels32[i](t[0], block, pitch), refkernel(i, t)) << "kernel " << i;
            ASSERT_EQ(bilinearkernels8[i](looked[0], indexed, pitch, palette), refkernel(i, looked)) << "kernel " << i;
        }
    }
}

TEST(FilterTest, KernelEdgeCases)
{
    // Index 0 reads nothing past T0, index 7 nothing below: the buffers end
    // there (an out-of-bounds read shows under the address sanitizer).
    std::vector<uint8_t> one(4);
    st32(one.data(), 0x12345678);
    EXPECT_EQ(bilinearkernels32[0](0x12345678, one.data(), 1 << 20), 0x12345678u);
    std::vector<uint8_t> two(8);
    st32(two.data(), 0xFFFFFFFF);
    st32(two.data() + 4, 0);
    EXPECT_EQ(bilinearkernels32[7](0xFFFFFFFF, two.data(), 1 << 20), 0x1F1F1F1Fu);

    uint8_t white[16];
    for (int k = 0; k < 4; k++)
        st32(white + 4 * k, 0xFFFFFFFF);
    EXPECT_EQ(bilinearkernels32[36](0xFFFFFFFF, white, 8), 0xFCFCFCFCu);
    EXPECT_EQ(bilinearkernels32[1](0xFFFFFFFF, white, 8), 0xFFFFFFFFu);

    // Alpha is filtered like the colours.
    uint8_t half[16] = {};
    st32(half, 0x80000000);
    EXPECT_EQ(bilinearkernels32[4](0x80000000, half, 8), 0x40000000u);

    // Cells of equal weights share one routine.
    EXPECT_EQ(bilinearkernels32[4], bilinearkernels32[12]);
    EXPECT_EQ(bilinearkernels32[32], bilinearkernels32[33]);
    for (int i : {35, 36, 37, 44, 28})
        EXPECT_EQ(bilinearkernels32[i], bilinearkernels32[36]);
    EXPECT_NE(bilinearkernels32[4], bilinearkernels32[5]);
    EXPECT_EQ(bilinearindex(0x16000, 0x2000), 3 + 8); // three fraction bits each
}
