// The block ADPCM of compression kind 7: 28 frames a block with one of the
// four CD-ROM XA prediction filters and a shift. Mono blocks are 15 bytes
// (filter and shift, then two samples a byte, high nibble first); stereo
// blocks 30 (both filters, both shifts, then one frame a byte, left in the
// high nibble). Stream chunks start with an 8-byte header holding each
// side's two previous samples. The decoded values stay floats, neither
// rounded nor clamped: the output converter saturates at the end.
#include <cstring>

#include "lib/mix/mix.h"

namespace {

enum { BLOCKFRAMES = 28 };

const float K1[4] = {0.0f, 60.0f / 64.0f, 115.0f / 64.0f, 98.0f / 64.0f};
const float K2[4] = {0.0f, 0.0f, -52.0f / 64.0f, -55.0f / 64.0f};

// n x 4096 shifted right by 0..12, n the signed nibble.
float nibbles[13][16];

struct HISTORYSTRUCT {
    float s1, s2;
};

// One block of CH channels into out (28 frames, interleaved). Its only
// compares are the frame and channel counts and the two clamps: the fuzz
// builds leave it without coverage hooks (cmake/fuzzcoverage.ignore),
// which would cost more than the arithmetic, and it stays a function of its
// own for them to find.
template <int CH> [[gnu::noinline]] void xablock(const uint8_t *b, HISTORYSTRUCT *h, float *out)
{
    int filter[2], shift[2];
    const uint8_t *data;
    if (CH == 1) {
        filter[0] = b[0] >> 4;
        shift[0] = b[0] & 15;
        data = b + 1;
    } else {
        filter[0] = b[0] >> 4;
        filter[1] = b[0] & 15;
        shift[0] = b[1] >> 4;
        shift[1] = b[1] & 15;
        data = b + 2;
    }
    // Numbers outside the tables come only from damaged data: the nearest
    // one in the table plays.
    for (int c = 0; c < CH; c++) {
        filter[c] = filter[c] > 3 ? 3 : filter[c];
        shift[c] = shift[c] > 12 ? 12 : shift[c];
    }
    for (int i = 0; i < BLOCKFRAMES; i++)
        for (int c = 0; c < CH; c++) {
            int n;
            if (CH == 1)
                n = (i & 1) ? data[i >> 1] & 15 : data[i >> 1] >> 4;
            else
                n = c == 0 ? data[i] >> 4 : data[i] & 15;
            HISTORYSTRUCT &x = h[c];
            float v = nibbles[shift[c]][n] + K1[filter[c]] * x.s1 + K2[filter[c]] * x.s2;
            x.s2 = x.s1;
            x.s1 = v;
            out[i * CH + c] = v;
        }
}

constexpr int blockbytes(int ch)
{
    return ch == 1 ? 15 : 30;
}

struct XASTRUCT {
    const uint8_t *data;
    int frames;     // frames of the sound (stream: of the chunk)
    int decoded;    // frames decoded from the data (whole blocks)
    int delivered;  // frames delivered
    int blockat;    // first frame of the block in the surplus buffer
    int surplus;    // frames of that block not yet delivered
    HISTORYSTRUCT h[2];
    float buffer[BLOCKFRAMES * 2];
    // looped
    int loopstart, loopend, saved;
    HISTORYSTRUCT atloop[2];
    // stream
    const uint8_t *chunk;
};

static_assert(sizeof(XASTRUCT) <= SNDMIX_CODECSTATE, "codec state fits its channel's area");

// Decodes block number k of the data into the surplus buffer.
template <int CH> void decodeblock(XASTRUCT *s, int k)
{
    xablock<CH>(s->data + (size_t)k * blockbytes(CH), s->h, s->buffer);
    s->blockat = k * BLOCKFRAMES;
    s->surplus = BLOCKFRAMES;
    s->decoded = s->blockat + BLOCKFRAMES;
}

// Copies up to n frames from the surplus, starting at frame `from` of the
// sound; the frames copied.
template <int CH> int take(XASTRUCT *s, int from, int n, int limit, float *o)
{
    int offset = from - s->blockat;
    int have = BLOCKFRAMES - offset;
    if (have > limit - from)
        have = limit - from;
    if (have > n)
        have = n;
    if (have <= 0)
        return 0;
    memcpy(o, s->buffer + offset * CH, sizeof(float) * (size_t)(have * CH));
    s->surplus = BLOCKFRAMES - offset - have;
    return have;
}

template <int CH> int xareadoneshot(void *state, int n, float **out)
{
    XASTRUCT *s = (XASTRUCT *)state;
    if (s->delivered >= s->frames)
        return -1;
    float *o = *out;
    int i = 0;
    while (i < n && s->delivered < s->frames) {
        if (s->surplus == 0)
            decodeblock<CH>(s, s->delivered / BLOCKFRAMES);
        int got = take<CH>(s, s->delivered, n - i, s->frames, o + i * CH);
        s->delivered += got;
        i += got;
    }
    memset(o + i * CH, 0, sizeof(float) * (size_t)((n - i) * CH));
    return 0;
}

int xaposition(void *state)
{
    return ((XASTRUCT *)state)->delivered;
}

template <int CH> int xareadloop(void *state, int n, float **out)
{
    XASTRUCT *s = (XASTRUCT *)state;
    float *o = *out;
    int i = 0;
    while (i < n) {
        if (s->delivered > s->loopend) {
            // Back to the loop's block with the history it started with; the
            // block's frames before the loop start are passed over.
            memcpy(s->h, s->atloop, sizeof s->h);
            decodeblock<CH>(s, s->loopstart / BLOCKFRAMES);
            s->delivered = s->loopstart;
        }
        if (s->surplus == 0) {
            int k = s->delivered / BLOCKFRAMES;
            if (k == s->loopstart / BLOCKFRAMES && !s->saved) {
                memcpy(s->atloop, s->h, sizeof s->h);
                s->saved = 1;
            }
            decodeblock<CH>(s, k);
        }
        int got = take<CH>(s, s->delivered, n - i, s->loopend + 1, o + i * CH);
        s->delivered += got;
        i += got;
    }
    return 0;
}

template <int CH> int xareadstream(void *state, int n, float **out)
{
    XASTRUCT *s = (XASTRUCT *)state;
    if (s->chunk == nullptr)
        return -1;
    float *o = *out;
    int i = 0;
    while (i < n) {
        if (s->delivered >= s->frames) {
            const uint8_t *h = s->chunk;
            int count = 0;
            // A chunk too short for its header plays as silence.
            if (iSNDcodecfetch(&h, &count) <= 0 || sndstreamchunkbytes < 8) {
                s->chunk = h;
                s->frames = s->delivered = 0;
                break;
            }
            for (int c = 0; c < CH; c++) {
                s->h[c].s1 = (float)(int16_t)(h[4 * c] | h[4 * c + 1] << 8);
                s->h[c].s2 = (float)(int16_t)(h[4 * c + 2] | h[4 * c + 3] << 8);
            }
            int32_t blocks = (sndstreamchunkbytes - 8) / blockbytes(CH);
            int64_t fit = blocks < 0 ? 0 : (int64_t)blocks * BLOCKFRAMES;
            s->chunk = h;
            s->data = h + 8;
            s->frames = count < fit ? count : (int)fit;
            s->delivered = 0;
            s->surplus = 0;
            continue;
        }
        if (s->surplus == 0)
            decodeblock<CH>(s, s->delivered / BLOCKFRAMES);
        int got = take<CH>(s, s->delivered, n - i, s->frames, o + i * CH);
        s->delivered += got;
        i += got;
    }
    memset(o + i * CH, 0, sizeof(float) * (size_t)((n - i) * CH));
    return 0;
}

template <int CH> int xafitframes(int frames)
{
    if (frames < 0)
        return 0;
    int32_t bytes = sndmixer.databytes;
    if (bytes < 0)
        return frames;
    int64_t fit = (int64_t)(bytes / blockbytes(CH)) * BLOCKFRAMES;
    return frames > fit ? (int)fit : frames;
}

template <int CH>
int xastartoneshot(void *state, const void *data, int frames, int, int, SNDCODECREAD *read, SNDCODECPOS *pos)
{
    XASTRUCT *s = (XASTRUCT *)state;
    memset(s, 0, sizeof *s);
    s->data = (const uint8_t *)data;
    s->frames = xafitframes<CH>(frames);
    *read = xareadoneshot<CH>;
    *pos = xaposition;
    return 144;
}

template <int CH>
int xastartloop(void *state, const void *data, int frames, int loopstart, int loopend, SNDCODECREAD *read,
              SNDCODECPOS *pos)
{
    XASTRUCT *s = (XASTRUCT *)state;
    memset(s, 0, sizeof *s);
    s->data = (const uint8_t *)data;
    s->frames = xafitframes<CH>(frames);
    s->loopend = loopend >= s->frames ? s->frames - 1 : loopend;
    s->loopstart = loopstart < 0 ? 0 : loopstart > s->loopend ? s->loopend : loopstart;
    if (s->loopend < 0) {
        s->frames = 0;
        *read = xareadoneshot<CH>;
        *pos = xaposition;
        return 144;
    }
    *read = xareadloop<CH>;
    *pos = nullptr;
    return 276;
}

template <int CH>
int xastartstream(void *state, const void *, int, int, int, SNDCODECREAD *read, SNDCODECPOS *pos)
{
    XASTRUCT *s = (XASTRUCT *)state;
    memset(s, 0, sizeof *s);
    s->chunk = (const uint8_t *)1;
    *read = xareadstream<CH>;
    *pos = nullptr;
    return 144;
}

} // namespace

void iSNDxainstall(SNDCODECSTART *table)
{
    for (int shift = 0; shift <= 12; shift++)
        for (int n = 0; n < 16; n++) {
            int v = n >= 8 ? n - 16 : n;
            nibbles[shift][n] = (float)((v * 4096) >> shift);
        }
    table[SNDCODEC_XAMONO + 0] = xastartoneshot<1>;
    table[SNDCODEC_XAMONO + 1] = xastartloop<1>;
    table[SNDCODEC_XAMONO + 2] = xastartstream<1>;
    table[SNDCODEC_XASTEREO + 0] = xastartoneshot<2>;
    table[SNDCODEC_XASTEREO + 1] = xastartloop<2>;
    table[SNDCODEC_XASTEREO + 2] = xastartstream<2>;
}
