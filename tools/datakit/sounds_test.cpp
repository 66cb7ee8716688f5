// The kit's game bank as the crowd layers it: the densest moment a game
// gives (four reaction pairs over the held murmur) stays below full scale.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "tools/datakit/sndbank.h"

namespace {

// A patch's sample as 16-bit values.
std::vector<int16_t> samplesof(const KITBANKSTRUCT &bank, int patch)
{
    const KITSAMPLESTRUCT &s = bank.samples[(size_t)bank.patches[(size_t)patch].layers[0].sample];
    std::vector<int16_t> v;
    for (size_t i = 0; i + 1 < s.data.size(); i += 2)
        v.push_back((int16_t)(s.data[i] | s.data[i + 1] << 8));
    return v;
}

TEST(KitSounds, TheCrowdsLoudestLayeringStaysBelowFullScale)
{
    // The level volume at the loudest crowd level and the default crowd
    // setting: (90 + 511 / 16) x 0x9000 / 65536, on the mixer's 127 scale.
    const double level = 68.0 / 127.0;
    KITBANKSTRUCT bank = KIT_GameBank();
    std::vector<std::vector<int16_t>> voices;
    for (int patch : {5, 6, 7, 8, 9, 10, 15, 16, 14})
        voices.push_back(samplesof(bank, patch));
    // All started on the same frame: the worst their phases can line up.
    double peak = 0;
    for (size_t i = 0; i < voices[0].size(); i++) {
        double sum = 0;
        for (const std::vector<int16_t> &v : voices)
            sum += i < v.size() ? v[i] * level : 0;
        peak = std::max(peak, std::fabs(sum));
    }
    EXPECT_LT(peak, 32767.0);
    EXPECT_GT(peak, 8000.0); // still a crowd to hear
}

} // namespace
