// IMA ADPCM (compression kind 2): 4-bit differences against an adaptive
// step, mono (two samples a byte, high nibble first) or stereo (one frame a
// byte, left in the high nibble), one-shot, looped and streamed. Stream
// chunks start with an 8-byte header: each side's predictor and step index.
#include <cstring>

#include "lib/mix/mix.h"

// The adaptive steps, shared with the data kit's encoder.
const int sndimasteps[89] = {
    7,     8,     9,     10,    11,    12,    13,    14,    16,    17,    19,    21,    23,    25,    28,
    31,    34,    37,    41,    45,    50,    55,    60,    66,    73,    80,    88,    97,    107,   118,
    130,   143,   157,   173,   190,   209,   230,   253,   279,   307,   337,   371,   408,   449,   494,
    544,   598,   658,   724,   796,   876,   963,   1060,  1166,  1282,  1411,  1552,  1707,  1878,  2066,
    2272,  2499,  2749,  3024,  3327,  3660,  4026,  4428,  4871,  5358,  5894,  6484,  7132,  7845,  8630,
    9493,  10442, 11487, 12635, 13899, 15289, 16818, 18500, 20350, 22385, 24623, 27086, 29794, 32767};

namespace {

// Indexed by the low three bits, so the sign bit never matters: magnitudes 0 to 3 move one step
// down the table, 4 to 7 move 2 to 8 up.
const int indexstep[8] = {-1, -1, -1, -1, 2, 4, 6, 8};

// Signed change for each step index and 4-bit code. iSNDimainstall fills it, and must run before
// the first read: with zeros here the predictor would never move.
int differences[89][16];

int clampindex(int i)
{
    return i < 0 ? 0 : i > 88 ? 88 : i;
}

// One side's running state. Each code builds on the result of the one before, so frames must be
// decoded in order, with no jump to an arbitrary position.
struct CHANNELSTRUCT {
    int predictor;
    int index;
};

inline float decode(CHANNELSTRUCT *c, int nibble)
{
    // The change uses the index from before this code; the index moves afterwards. From predictor
    // 0 and index 0, code 7 gives predictor 11 and index 8.
    int p = c->predictor + differences[c->index][nibble];
    c->predictor = p < -32768 ? -32768 : p > 32767 ? 32767 : p;
    c->index = clampindex(c->index + indexstep[nibble & 7]);
    return (float)c->predictor;
}

// Frame i of the data: mono the i-th nibble, stereo the i-th byte.
template <int CH> inline void frame(const uint8_t *data, int i, CHANNELSTRUCT *c, float *out)
{
    if (CH == 1) {
        uint8_t b = data[i >> 1];
        out[0] = decode(&c[0], (i & 1) ? (b & 15) : (b >> 4));
    } else {
        uint8_t b = data[i];
        out[0] = decode(&c[0], b >> 4);
        out[1] = decode(&c[1], b & 15);
    }
}

struct IMAONESHOTSTRUCT {
    const uint8_t *data;
    int frames;
    int position;
    CHANNELSTRUCT c[2];
    // looped
    int loopstart, loopend;
    // Set once atloop holds the state from just before the loopstart frame, which can only be had
    // by decoding everything ahead of it.
    int saved;
    CHANNELSTRUCT atloop[2];
};

struct IMASTREAMSTRUCT {
    const uint8_t *chunk; // 1 until the first fetch; samples after the header
    int frames, used;
    CHANNELSTRUCT c[2];
};

static_assert(sizeof(IMAONESHOTSTRUCT) <= SNDMIX_CODECSTATE, "codec state fits its channel's area");

template <int CH> int imareadoneshot(void *state, int n, float **out)
{
    IMAONESHOTSTRUCT *s = (IMAONESHOTSTRUCT *)state;
    // The read that reaches the end still returns 0, its rest zeroed; the next gives -1. 100
    // frames read 64 at a time: 64, then 36 and 28 zeros, then -1.
    if (s->position >= s->frames)
        return -1;
    float *o = *out;
    int i = 0;
    for (; i < n && s->position < s->frames; i++, s->position++)
        frame<CH>(s->data, s->position, s->c, o + i * CH);
    memset(o + i * CH, 0, sizeof(float) * (size_t)((n - i) * CH));
    return 0;
}

int imaposition(void *state)
{
    return ((IMAONESHOTSTRUCT *)state)->position;
}

template <int CH> int imareadloop(void *state, int n, float **out)
{
    IMAONESHOTSTRUCT *s = (IMAONESHOTSTRUCT *)state;
    float *o = *out;
    for (int i = 0; i < n; i++) {
        // loopend is inclusive. The predictor and index go back with the position, since the
        // loop's first differences only fit the state they were coded against.
        if (s->position > s->loopend) {
            s->position = s->loopstart;
            memcpy(s->c, s->atloop, sizeof s->c);
        }
        // Must come before the loopstart frame is decoded, as that changes the state. Playback
        // starts at 0 and loopstart is at most loopend, so the copy exists before the first wrap.
        if (s->position == s->loopstart && !s->saved) {
            memcpy(s->atloop, s->c, sizeof s->c);
            s->saved = 1;
        }
        frame<CH>(s->data, s->position++, s->c, o + i * CH);
    }
    return 0;
}

template <int CH> int imareadstream(void *state, int n, float **out)
{
    IMASTREAMSTRUCT *s = (IMASTREAMSTRUCT *)state;
    if (s->chunk == nullptr)
        return -1;
    float *o = *out;
    int i = 0;
    while (i < n) {
        // After a fetch the loop comes back here, so a chunk that yields no frames leads straight
        // to another fetch.
        if (s->used >= s->frames) {
            const uint8_t *h = s->chunk;
            int count = 0;
            // A chunk too short for its header plays as silence.
            if (iSNDcodecfetch(&h, &count) <= 0 || sndstreamchunkbytes < 8) {
                // The fetch sets h to null when the stream has ended, which makes the next read
                // return -1; otherwise h is non-null and the next read tries again.
                s->chunk = h;
                s->frames = s->used = 0;
                break;
            }
            // The header's step index comes from the data: keep it in the table.
            for (int c = 0; c < CH; c++) {
                // Low byte first, then sign-extended: 0x18, 0xFC gives -1000. Reloading both
                // values lets a chunk decode without the one before it.
                s->c[c].predictor = (int16_t)(h[4 * c] | h[4 * c + 1] << 8);
                s->c[c].index = clampindex((int16_t)(h[4 * c + 2] | h[4 * c + 3] << 8));
            }
            // A chunk never gives more frames than its bytes hold.
            int32_t bytes = sndstreamchunkbytes - 8;
            // A 108-byte chunk has 100 bytes of samples: 200 mono frames or 100 stereo.
            int fit = bytes < 0 ? 0 : CH == 1 ? bytes * 2 : bytes;
            s->chunk = h + 8;
            s->frames = count < fit ? count : fit;
            s->used = 0;
            continue;
        }
        frame<CH>(s->chunk, s->used++, s->c, o + i * CH);
        i++;
    }
    memset(o + i * CH, 0, sizeof(float) * (size_t)((n - i) * CH));
    return 0;
}

// The frames the data holds, when the caller said how many bytes it has.
template <int CH> int imafitframes(int frames)
{
    // A negative byte count means unknown, and the frame count stands. With 1000 bytes, 3000 mono
    // frames are cut to 2000.
    int32_t bytes = sndmixer.databytes;
    if (bytes < 0)
        return frames;
    int64_t fit = CH == 1 ? (int64_t)bytes * 2 : bytes;
    return frames > fit ? (int)fit : frames;
}

template <int CH>
int imastartoneshot(void *state, const void *data, int frames, int, int, SNDCODECREAD *read, SNDCODECPOS *pos)
{
    IMAONESHOTSTRUCT *s = (IMAONESHOTSTRUCT *)state;
    // Data in memory has no header, so decoding starts from predictor 0 and index 0.
    memset(s, 0, sizeof *s);
    s->data = (const uint8_t *)data;
    s->frames = imafitframes<CH>(frames < 0 ? 0 : frames);
    *read = imareadoneshot<CH>;
    *pos = imaposition;
    return 20;
}

template <int CH>
int imastartloop(void *state, const void *data, int frames, int loopstart, int loopend, SNDCODECREAD *read,
              SNDCODECPOS *pos)
{
    IMAONESHOTSTRUCT *s = (IMAONESHOTSTRUCT *)state;
    memset(s, 0, sizeof *s);
    s->data = (const uint8_t *)data;
    s->frames = imafitframes<CH>(frames < 0 ? 0 : frames);
    // The end is clamped first because the start is then held to it. No frames gives an end of -1,
    // caught below.
    s->loopend = loopend >= s->frames ? s->frames - 1 : loopend;
    s->loopstart = loopstart < 0 ? 0 : loopstart > s->loopend ? s->loopend : loopstart;
    if (s->loopend < 0) {
        // Nothing to loop over: play nothing.
        s->frames = 0;
        *read = imareadoneshot<CH>;
        *pos = imaposition;
        return 20;
    }
    *read = imareadloop<CH>;
    *pos = nullptr;
    return (int)sizeof *s;
}

template <int CH>
int imastartstream(void *state, const void *, int, int, int, SNDCODECREAD *read, SNDCODECPOS *pos)
{
    IMASTREAMSTRUCT *s = (IMASTREAMSTRUCT *)state;
    memset(s, 0, sizeof *s);
    // Any non-null value gets past the ended test in the first read; frames and used are both 0,
    // so a fetch replaces it before samples are read.
    s->chunk = (const uint8_t *)1;
    *read = imareadstream<CH>;
    *pos = nullptr;
    return (int)sizeof *s;
}

} // namespace

// Gives other code the decoder's own table; out-of-range arguments are clamped or masked into it.
int iSNDimadifference(int index, int nibble)
{
    return differences[clampindex(index)][nibble & 15];
}

void iSNDimainstall(SNDCODECSTART *table)
{
    for (int i = 0; i < 89; i++)
        for (int n = 0; n < 16; n++) {
            int step = sndimasteps[i];
            // Each shift drops its fraction separately, so the sum can fall below the exact
            // product: step 7 with code 7 gives 0 + 7 + 3 + 1 = 11, not 13. Step 16 with code 5
            // gives 2 + 16 + 4 = 22, and code 13 gives -22.
            int d = step >> 3;
            if (n & 4)
                d += step;
            if (n & 2)
                d += step >> 1;
            if (n & 1)
                d += step >> 2;
            differences[i][n] = (n & 8) ? -d : d;
        }
    // Each layout takes three slots in a row: one-shot, looped, streamed.
    table[SNDCODEC_IMAMONO + 0] = imastartoneshot<1>;
    table[SNDCODEC_IMAMONO + 1] = imastartloop<1>;
    table[SNDCODEC_IMAMONO + 2] = imastartstream<1>;
    table[SNDCODEC_IMASTEREO + 0] = imastartoneshot<2>;
    table[SNDCODEC_IMASTEREO + 1] = imastartloop<2>;
    table[SNDCODEC_IMASTEREO + 2] = imastartstream<2>;
}
