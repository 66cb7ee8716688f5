// Plain PCM codecs: 8-bit and 16-bit, mono and stereo, one-shot and looped
// from memory, and streamed in chunks from the streamer. Their floats are
// scaled like 16-bit samples (8-bit sample s: s x 256.0).
#include <cstring>

#include "lib/mix/mix.h"

float sndpcm8table[256];
SNDSTREAMFETCH sndstreamfetch;
int32_t sndstreamchunkbytes;

namespace {

struct ONESHOTSTRUCT {
    const uint8_t *data;
    int consumed;
    int count;
    int byteshift;  // bytes per frame, as a shift
    int floatshift; // float bytes per frame, as a shift
    int is16;
    int channelshift;
};

struct LOOPSTRUCT {
    const uint8_t *data;
    int current;
    int loopstart;
    int loopend; // inclusive
    int byteshift;
    int floatshift;
    int is16;
    int channelshift;
};

struct STREAMSTRUCT {
    const uint8_t *chunk; // 1 until the first fetch
    int frames;
    int used;
    int byteshift;
    int floatshift;
    int is16;
    int channelshift;
};

static_assert(sizeof(LOOPSTRUCT) <= SNDMIX_CODECSTATE, "codec state fits its channel's area");

// n frames of PCM data from frame `from` into floats.
template <int BITS, int CH> void convert(const uint8_t *data, int from, int n, float *out)
{
    const int samples = n * CH;
    if (BITS == 8) {
        const uint8_t *p = data + from * CH;
        for (int i = 0; i < samples; i++)
            out[i] = sndpcm8table[p[i]];
    } else {
        const uint8_t *p = data + from * CH * 2;
        for (int i = 0; i < samples; i++)
            out[i] = (float)(int16_t)(p[2 * i] | (p[2 * i + 1] << 8));
    }
}

template <int CH> void zero(float *out, int n)
{
    memset(out, 0, sizeof(float) * (size_t)(n * CH));
}

template <int BITS, int CH> int readoneshot(void *state, int frames, float **out)
{
    ONESHOTSTRUCT *s = (ONESHOTSTRUCT *)state;
    if (s->consumed >= s->count)
        return -1;
    int old = s->consumed;
    s->consumed += frames;
    if (s->consumed < s->count) {
        convert<BITS, CH>(s->data, old, frames, *out);
    } else {
        int left = s->count - old;
        convert<BITS, CH>(s->data, old, left, *out);
        zero<CH>(*out + left * CH, frames - left);
    }
    return 0;
}

int positiononeshot(void *state)
{
    return ((ONESHOTSTRUCT *)state)->consumed;
}

template <int BITS, int CH> int readloop(void *state, int frames, float **out)
{
    LOOPSTRUCT *s = (LOOPSTRUCT *)state;
    float *o = *out;
    while (frames > 0) {
        int n = s->loopend - s->current + 1;
        if (n > frames)
            n = frames;
        convert<BITS, CH>(s->data, s->current, n, o);
        o += n * CH;
        frames -= n;
        s->current += n;
        if (s->current > s->loopend)
            s->current = s->loopstart;
    }
    return 0;
}

template <int BITS, int CH> int readstream(void *state, int frames, float **out)
{
    STREAMSTRUCT *s = (STREAMSTRUCT *)state;
    if (s->chunk == nullptr)
        return -1;
    float *o = *out;
    while (frames > 0) {
        if (s->used >= s->frames) {
            // The streamer stores the next chunk in place; none ready now
            // gives silence and another try at the next read, a stored
            // address of 0 ends the channel at the next read.
            if (iSNDcodecfetch(&s->chunk, &s->frames) <= 0) {
                zero<CH>(o, frames);
                s->frames = 0;
                s->used = 0;
                return 0;
            }
            s->used = 0;
        }
        int n = s->frames - s->used;
        if (n > frames)
            n = frames;
        convert<BITS, CH>(s->chunk, s->used, n, o);
        o += n * CH;
        frames -= n;
        s->used += n;
    }
    return 0;
}

// Start routines: the sample layout is fixed per table entry.
constexpr int shiftof(int bytes)
{
    return bytes == 1 ? 0 : bytes == 2 ? 1 : 2;
}

template <int BITS, int CH>
int startoneshot(void *state, const void *data, int frames, int, int, SNDCODECREAD *read, SNDCODECPOS *position)
{
    ONESHOTSTRUCT *s = (ONESHOTSTRUCT *)state;
    s->data = (const uint8_t *)data;
    s->consumed = 0;
    s->count = frames;
    s->byteshift = shiftof(BITS / 8 * CH);
    s->floatshift = CH == 1 ? 2 : 3;
    s->is16 = BITS == 16;
    s->channelshift = CH - 1;
    *read = readoneshot<BITS, CH>;
    *position = positiononeshot;
    return (int)sizeof *s;
}

template <int BITS, int CH>
int startloop(void *state, const void *data, int, int loopstart, int loopend, SNDCODECREAD *read,
              SNDCODECPOS *position)
{
    LOOPSTRUCT *s = (LOOPSTRUCT *)state;
    s->data = (const uint8_t *)data;
    s->current = 0;
    // The loop runs from its start to its end inclusive; a start past the
    // end would never let the current frame come back into the loop.
    s->loopend = loopend;
    s->loopstart = loopstart < 0 ? 0 : loopstart > loopend ? loopend : loopstart;
    s->byteshift = shiftof(BITS / 8 * CH);
    s->floatshift = CH == 1 ? 2 : 3;
    s->is16 = BITS == 16;
    s->channelshift = CH - 1;
    *read = readloop<BITS, CH>;
    *position = nullptr;
    return (int)sizeof *s;
}

template <int BITS, int CH>
int startstream(void *state, const void *, int, int, int, SNDCODECREAD *read, SNDCODECPOS *position)
{
    STREAMSTRUCT *s = (STREAMSTRUCT *)state;
    s->chunk = (const uint8_t *)1; // no chunk fetched yet
    s->frames = 0;
    s->used = 0;
    s->byteshift = shiftof(BITS / 8 * CH);
    s->floatshift = CH == 1 ? 2 : 3;
    s->is16 = BITS == 16;
    s->channelshift = CH - 1;
    *read = readstream<BITS, CH>;
    *position = nullptr;
    return (int)sizeof *s;
}

} // namespace

int iSNDcodecfetch(const uint8_t **chunk, int *frames)
{
    const void *c = *chunk;
    int count = 0;
    int none = sndstreamfetch == nullptr || sndstreamfetch(&c, &count) != 0;
    if (!none && c == nullptr) {
        *chunk = nullptr;
        return -1;
    }
    if (none || count <= 0)
        return 0;
    *chunk = (const uint8_t *)c;
    *frames = count;
    return 1;
}

void iSNDpcminstall(SNDCODECSTART *table)
{
    for (int b = 0; b < 256; b++)
        sndpcm8table[b] = (float)(int8_t)b * 256.0f;
    table[SNDCODEC_PCM8MONO + 0] = startoneshot<8, 1>;
    table[SNDCODEC_PCM8MONO + 1] = startloop<8, 1>;
    table[SNDCODEC_PCM8MONO + 2] = startstream<8, 1>;
    table[SNDCODEC_PCM8STEREO + 0] = startoneshot<8, 2>;
    table[SNDCODEC_PCM8STEREO + 1] = startloop<8, 2>;
    table[SNDCODEC_PCM8STEREO + 2] = startstream<8, 2>;
    table[SNDCODEC_PCM16MONO + 0] = startoneshot<16, 1>;
    table[SNDCODEC_PCM16MONO + 1] = startloop<16, 1>;
    table[SNDCODEC_PCM16MONO + 2] = startstream<16, 1>;
    table[SNDCODEC_PCM16STEREO + 0] = startoneshot<16, 2>;
    table[SNDCODEC_PCM16STEREO + 1] = startloop<16, 2>;
    table[SNDCODEC_PCM16STEREO + 2] = startstream<16, 2>;
}
