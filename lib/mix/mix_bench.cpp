// The mixer's cost: 16 active channels mixed into 44.1 kHz 16-bit stereo,
// pulled in serve-sized requests, reported as a multiple of real time.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "lib/mix/mix.h"

namespace {

void done(int)
{
}

struct Sounds {
    std::vector<int16_t> mono16 = std::vector<int16_t>(22050);
    std::vector<int16_t> stereo16 = std::vector<int16_t>(2 * 22050);
    std::vector<int8_t> mono8 = std::vector<int8_t>(11025);
    Sounds()
    {
        for (int i = 0; i < 22050; i++) {
            mono16[i] = (int16_t)(8000 * sin(i * 0.05));
            stereo16[2 * i] = (int16_t)(6000 * sin(i * 0.03));
            stereo16[2 * i + 1] = (int16_t)(6000 * cos(i * 0.07));
        }
        for (int i = 0; i < 11025; i++)
            mono8[i] = (int8_t)(40 * sin(i * 0.1));
    }
};

// Sixteen looped sounds of every kind the game plays: mono and stereo,
// 8 and 16 bits, resampled up and down, interpolated or not, panned.
void startsixteen(const Sounds &s, int quality)
{
    for (int c = 0; c < 16; c++) {
        uint32_t step = iSNDmixstep(c % 3 == 2 ? 11025 : 22050, 44100, (c - 8) * 50);
        int left = 30 + 6 * c, right = 127 - 5 * c;
        switch (c % 3) {
        case 0: iSNDmixstart(c, 4, 0, SNDPLAY_MEMORY, s.mono16.data(), 22050, 0, 22049, left, right, step, quality, 0); break;
        case 1: iSNDmixstart(c, 8, 0, SNDPLAY_MEMORY, s.stereo16.data(), 22050, 0, 22049, left, right, step, quality, 0); break;
        case 2: iSNDmixstart(c, 1, 0, SNDPLAY_MEMORY, s.mono8.data(), 11025, 0, 11024, left, right, step, quality, 0); break;
        }
    }
}

void mixminute(benchmark::State &state)
{
    static Sounds sounds;
    iSNDmixinit(0x2008, done);
    startsixteen(sounds, (int)state.range(0));
    std::vector<int16_t> out(2 * 448);
    const int total = 60 * 44100;
    for (auto _ : state) {
        // 100 serves a second alternate 432 and 448 frames at 44.1 kHz.
        for (int done = 0, i = 0; done < total; i++) {
            int frames = (i & 1) ? 448 : 432;
            iSNDmixbuf(out.data(), frames);
            done += frames;
        }
        benchmark::DoNotOptimize(out.data());
    }
    state.counters["realtime"] = benchmark::Counter(60.0 * (double)state.iterations(), benchmark::Counter::kIsRate);
}
BENCHMARK(mixminute)->Arg(0)->Arg(100)->Unit(benchmark::kMillisecond);

} // namespace
