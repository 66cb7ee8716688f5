// Fuzz target: arbitrary bytes decoded by every ADPCM and speech codec,
// from memory (one-shot and looped) and as stream chunks, so that no
// header, shift, filter or bit pattern makes a codec read past its data.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "lib/mix/mix.h"

namespace {

const uint8_t *chunkdata;
int chunkbytes, fetched;

int fetch(const void **chunk, int *frames)
{
    if (fetched++ >= 2) {
        *chunk = nullptr;
        return 0;
    }
    *chunk = chunkdata;
    *frames = chunkbytes * 3;
    sndstreamchunkbytes = chunkbytes;
    return 0;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static bool ready = false;
    if (!ready) {
        iSNDmixinit(0x808, nullptr);
        ready = true;
    }
    if (size > 8192)
        return 0;
    // Exactly the bytes given, so that a read past them is caught.
    std::vector<uint8_t> bytes(data, data + size);
    static const int entries[] = {SNDCODEC_XAMONO, SNDCODEC_XASTEREO, SNDCODEC_IMAMONO, SNDCODEC_IMASTEREO,
                                  SNDCODEC_SPEECH};
    alignas(16) static uint8_t state[4096];
    static float out[2 * 512];
    for (int entry : entries) {
        for (int type = 0; type < 3; type++) {
            if (entry == SNDCODEC_SPEECH && type == 1)
                continue;
            SNDCODECREAD read;
            SNDCODECPOS position;
            void *s = entry == SNDCODEC_SPEECH ? (void *)&sndspeechstates[0] : (void *)state;
            sndmixer.databytes = (int32_t)bytes.size();
            chunkdata = bytes.data();
            chunkbytes = (int)bytes.size();
            fetched = 0;
            sndstreamfetch = fetch;
            int frames = (int)bytes.size() * 3 + 1;
            sndmixroutines.codecstart[entry + type](s, bytes.data(), frames, (int)(size % 97), frames / 2, &read,
                                                    &position);
            // Reads stop once the sound has gone by twice (a loop has
            // wrapped), at most twelve of them. A read is no longer than the
            // sound: a short loop would otherwise be decoded over and over
            // to fill it, long after every boundary had been crossed.
            int each = frames < 512 ? frames : 512;
            for (int n = 0, done = 0; n < 12 && done < 2 * frames + each; n++, done += each) {
                float *o = out;
                if (read(s, each, &o) < 0)
                    break;
            }
        }
    }
    return 0;
}
