// Decoding cost of each stream codec: 60 seconds of 22,050 Hz sound per
// iteration, read in the mixer's 256-frame requests.
#include <benchmark/benchmark.h>

#include <vector>

#include "lib/mix/mix.h"

namespace {

// Each benchmark passes a codec entry and an input size to decode(). Noise is generated once,
// outside the timed loop; each iteration then restarts the codec and reads the sound to its end.
// Mixer globals and codec state are shared, so runs must not overlap.
const int SECONDS = 60, RATE = 22050, FRAMES = SECONDS * RATE;

// Pseudo-random bytes: every nibble and header value comes up.
std::vector<uint8_t> noise(size_t n)
{
    std::vector<uint8_t> b(n);
    uint32_t x = 1;
    for (uint8_t &v : b) {
        x = x * 1664525u + 1013904223u;
        // The top byte is kept because the low bits of a power-of-two congruential generator
        // repeat after short periods.
        v = (uint8_t)(x >> 24);
    }
    return b;
}

void decode(benchmark::State &state, int entry, size_t bytes, int channels)
{
    iSNDmixinit(0x0808, nullptr);
    std::vector<uint8_t> data = noise(bytes);
    alignas(16) static uint8_t codecstate[4096];
    std::vector<float> out(256 * 2);
    for (auto _ : state) {
        SNDCODECREAD read;
        SNDCODECPOS position;
        sndmixer.databytes = (int32_t)data.size();
        // Speech entries keep their state in the mixer's own array; the others use the local
        // block.
        void *s = entry >= SNDCODEC_SPEECH - 3 && entry <= SNDCODEC_SPEECH ? (void *)&sndspeechstates[0]
                                                                            : (void *)codecstate;
        sndmixroutines.codecstart[entry](s, data.data(), FRAMES, -1, -1, &read, &position);
        // 1,323,000 frames take 5,168 requests, the last running 8 frames past the end.
        for (int n = 0; n < FRAMES; n += 256) {
            float *o = out.data();
            read(s, 256, &o);
        }
        benchmark::DoNotOptimize(out.data());
    }
    // Sound seconds over measured time: 100 iterations in 2 s give 3,000.
    state.counters["x realtime"] =
        benchmark::Counter((double)SECONDS * (double)state.iterations(), benchmark::Counter::kIsRate);
    (void)channels;
}

void BM_DecodePcm16Stereo(benchmark::State &s)
{
    decode(s, SNDCODEC_PCM16STEREO, (size_t)FRAMES * 4, 2);
}
void BM_DecodeImaStereo(benchmark::State &s)
{
    decode(s, SNDCODEC_IMASTEREO, (size_t)FRAMES, 2);
}
void BM_DecodeBlockAdpcmMono(benchmark::State &s)
{
    // 15 bytes hold 28 samples: 47,250 blocks, plus one spare.
    decode(s, SNDCODEC_XAMONO, (size_t)(FRAMES / 28 + 1) * 15, 1);
}
void BM_DecodeBlockAdpcmStereo(benchmark::State &s)
{
    decode(s, SNDCODEC_XASTEREO, (size_t)(FRAMES / 28 + 1) * 30, 2);
}
void BM_DecodeSpeech(benchmark::State &s)
{
    decode(s, SNDCODEC_SPEECH, (size_t)FRAMES / 4, 1);
}

BENCHMARK(BM_DecodePcm16Stereo)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DecodeImaStereo)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DecodeBlockAdpcmMono)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DecodeBlockAdpcmStereo)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DecodeSpeech)->Unit(benchmark::kMillisecond);

} // namespace
