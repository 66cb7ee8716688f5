// The speech codec (compression kinds 8 and 9): linear prediction: a
// compact bit stream decoded into 16-bit mono sound. Each frame of
// 432 samples carries new reflection coefficients for a 12-pole synthesis
// filter and four subframes of excitation: a long-term (pitch) prediction
// from the excitation already played plus coded pulses. Its state is large,
// so two shared instances serve every channel (the mixer hands them out).
#include <cmath>
#include <cstring>

#include "lib/mix/mix.h"

SNDSPEECHSTATESTRUCT sndspeechstates[2];

const float sndspeechreflection[64] = {
    0.000000f,  -0.996776f, -0.990327f, -0.983879f, -0.977431f, -0.970982f, -0.964534f, -0.958085f,
    -0.951637f, -0.930754f, -0.904960f, -0.879167f, -0.853373f, -0.827579f, -0.801786f, -0.775992f,
    -0.750198f, -0.724405f, -0.698611f, -0.670635f, -0.619048f, -0.567460f, -0.515873f, -0.464286f,
    -0.412698f, -0.361111f, -0.309524f, -0.257937f, -0.206349f, -0.154762f, -0.103175f, -0.051587f,
    0.000000f,  0.051587f,  0.103175f,  0.154762f,  0.206349f,  0.257937f,  0.309524f,  0.361111f,
    0.412698f,  0.464286f,  0.515873f,  0.567460f,  0.619048f,  0.670635f,  0.698611f,  0.724405f,
    0.750198f,  0.775992f,  0.801786f,  0.827579f,  0.853373f,  0.879167f,  0.904960f,  0.930754f,
    0.951637f,  0.958085f,  0.964534f,  0.970982f,  0.977431f,  0.983879f,  0.990327f,  0.996776f,
};

namespace {

// ------------------------------------------------------------ bits

// The next byte of the data, 0 past its end: damaged data can never make
// the reader leave the data it was given.
uint32_t nextbyte(SNDSPEECHSTATESTRUCT *s)
{
    if (s->next >= s->end)
        return 0;
    return *s->next++;
}

void startbits(SNDSPEECHSTATESTRUCT *s, const uint8_t *data, const uint8_t *end)
{
    s->next = data;
    s->end = end;
    s->bits = nextbyte(s);
    s->count = 8;
}

int getbits(SNDSPEECHSTATESTRUCT *s, int n)
{
    int v = (int)(s->bits & ((1u << n) - 1));
    s->bits >>= n;
    s->count -= n;
    if (s->count < 8) {
        s->bits |= nextbyte(s) << s->count;
        s->count += 8;
    }
    return v;
}

// ------------------------------------------------------------ pulses

int sign(SNDSPEECHSTATESTRUCT *s, int magnitude)
{
    return getbits(s, 1) ? magnitude : -magnitude;
}

int largevalue(SNDSPEECHSTATESTRUCT *s)
{
    int magnitude = 7;
    // Ones past the data are zeros, so the count always ends.
    while (getbits(s, 1) == 1)
        magnitude++;
    return sign(s, magnitude);
}

// Ones read before a 0 bit, at most limit (the limit-th one ends the count).
int ones(SNDSPEECHSTATESTRUCT *s, int limit)
{
    int k = 0;
    while (k < limit && getbits(s, 1) == 1)
        k++;
    return k;
}

// Decodes the pulses of a subframe at the given positions (count of them,
// every step-th from first) into pulse[].
void pulses(SNDSPEECHSTATESTRUCT *s, int simple, int first, int step, float *pulse)
{
    int state = 0;
    for (int i = first; i < SNDSPEECH_SUBFRAME;) {
        if (simple) {
            pulse[i] = getbits(s, 1) == 0 ? 0.0f : getbits(s, 1) ? 2.0f : -2.0f;
            i += step;
            continue;
        }
        int value = 0, run = 0;
        if (state == 0) {
            int k = ones(s, 8);
            if (k == 0)
                value = getbits(s, 1) ? -1 : 0;
            else if (k == 1)
                value = 1;
            else if (k <= 6)
                value = sign(s, k), state = 1;
            else if (k == 7)
                value = largevalue(s), state = 1;
            else
                run = 1;
        } else {
            int k = ones(s, 7);
            if (k == 0) {
                value = getbits(s, 1) ? sign(s, 1) : 0;
                state = 0;
            } else if (k <= 5) {
                value = sign(s, k + 1);
            } else if (k == 6) {
                value = largevalue(s);
            } else {
                run = 1;
                state = 0;
            }
        }
        if (run) {
            // A run never reaches past the subframe.
            int n = getbits(s, 6) + 7;
            for (int j = 0; j < n && i < SNDSPEECH_SUBFRAME; j++, i += step)
                pulse[i] = 0.0f;
            continue;
        }
        pulse[i] = (float)value;
        i += step;
    }
}

// The half-band interpolator over the positions the grid left empty.
void interpolate(float *pulse, int t)
{
    float x[SNDSPEECH_SUBFRAME + 10] = {};
    memcpy(x + 5, pulse, sizeof(float) * SNDSPEECH_SUBFRAME);
    for (int i = 1 - t; i < SNDSPEECH_SUBFRAME; i += 2) {
        if (i < 0)
            continue;
        const float *c = x + 5 + i;
        pulse[i] = 0.59738597f * (c[-1] + c[1]) - 0.11459156f * (c[-3] + c[3]) + 0.01803268f * (c[-5] + c[5]);
    }
}

// ------------------------------------------------------------ synthesis

void filter(SNDSPEECHSTATESTRUCT *s, const float *b, float *y, int n)
{
    float *m = s->memory;
    for (int i = 0; i < n; i++) {
        float v = y[i];
        for (int j = 1; j <= 12; j++)
            v -= b[j] * m[12 - j];
        // Damaged data can drive the filter past the largest float, and from
        // there to not-a-number for good (a reverb fed with it would never
        // sound again): the filter starts over from silence instead.
        if (!std::isfinite(v)) {
            memset(m, 0, sizeof(float) * 12);
            v = 0.0f;
        }
        memmove(m, m + 1, sizeof(float) * 11);
        m[11] = v;
        y[i] = v;
    }
}

} // namespace

void iSNDspeechdirect(const float *k, float *b)
{
    float old[13];
    for (int i = 0; i <= 12; i++)
        b[i] = 0.0f;
    for (int m = 1; m <= 12; m++) {
        memcpy(old, b, sizeof old);
        for (int i = 1; i < m; i++)
            b[i] = old[i] + k[m - 1] * old[m - i];
        b[m] = k[m - 1];
    }
}

void iSNDspeechheader(SNDSPEECHSTATESTRUCT *s)
{
    s->grid = getbits(s, 1);
    s->threshold = 32 - getbits(s, 4);
    float base = (float)(getbits(s, 4) + 1) * 8.0f;
    float ratio = (float)(1.04 + getbits(s, 6) * 0.001);
    s->gain[0] = base;
    for (int k = 1; k < 64; k++)
        s->gain[k] = s->gain[k - 1] * ratio;
    memset(s->reflection, 0, sizeof s->reflection);
    memset(s->memory, 0, sizeof s->memory);
    memset(s->history, 0, sizeof s->history);
}

void iSNDspeechframe(SNDSPEECHSTATESTRUCT *s)
{
    float target[12], step[12];
    int first = 0;
    for (int i = 0; i < 12; i++) {
        int index = i < 4 ? getbits(s, 6) : 16 + getbits(s, 5);
        if (i == 0)
            first = index;
        target[i] = sndspeechreflection[index];
        step[i] = (target[i] - s->reflection[i]) * 0.25f;
    }
    int simple = first >= s->threshold;

    // The excitation, with the history in front of it for the pitch lag.
    float e[SNDSPEECH_HISTORY + SNDSPEECH_FRAME];
    memcpy(e, s->history, sizeof s->history);
    float *x = e + SNDSPEECH_HISTORY;
    for (int sub = 0; sub < 4; sub++) {
        int lag = 108 + getbits(s, 8);
        float pitchgain = (float)getbits(s, 4) * (1.0f / 15.0f);
        float gain = s->gain[getbits(s, 6)];
        float pulse[SNDSPEECH_SUBFRAME] = {};
        if (!s->grid) {
            pulses(s, simple, 0, 1, pulse);
        } else {
            int t = getbits(s, 1);
            int u = getbits(s, 1);
            pulses(s, simple, t, 2, pulse);
            if (u == 0) {
                interpolate(pulse, t);
                gain *= 0.5f;
            }
        }
        float *o = x + sub * SNDSPEECH_SUBFRAME;
        for (int j = 0; j < SNDSPEECH_SUBFRAME; j++)
            o[j] = pitchgain * o[j - lag] + gain * pulse[j];
    }
    memcpy(s->history, e + SNDSPEECH_FRAME, sizeof s->history);
    memcpy(s->frame, x, sizeof s->frame);

    // The coefficients move to their new values over the first 36 samples.
    float b[13];
    for (int part = 0; part < 4; part++) {
        for (int i = 0; i < 12; i++)
            s->reflection[i] += step[i];
        iSNDspeechdirect(s->reflection, b);
        int from = part * 12;
        filter(s, b, s->frame + from, part < 3 ? 12 : SNDSPEECH_FRAME - 36);
    }
    memcpy(s->reflection, target, sizeof target);
}

namespace {

// Copies the next samples of the decoded frames to o, decoding the next
// frame when the last one is used up: at most want, and at most limit
// (what the sound or its chunk has left). How many.
int copyframes(SNDSPEECHSTATESTRUCT *s, float *o, int want, int limit)
{
    if (s->left == 0) {
        iSNDspeechframe(s);
        s->left = SNDSPEECH_FRAME;
    }
    int k = want;
    if (k > s->left)
        k = s->left;
    if (k > limit)
        k = limit;
    memcpy(o, s->frame + (SNDSPEECH_FRAME - s->left), sizeof(float) * (size_t)k);
    s->left -= k;
    return k;
}

int speechreadoneshot(void *state, int n, float **out)
{
    SNDSPEECHSTATESTRUCT *s = (SNDSPEECHSTATESTRUCT *)state;
    if (s->delivered >= s->total)
        return -1;
    float *o = *out;
    int i = 0;
    while (i < n && s->delivered < s->total) {
        int k = copyframes(s, o + i, n - i, s->total - s->delivered);
        s->delivered += k;
        i += k;
    }
    memset(o + i, 0, sizeof(float) * (size_t)(n - i));
    return 0;
}

int speechposition(void *state)
{
    return ((SNDSPEECHSTATESTRUCT *)state)->delivered;
}

int speechreadstream(void *state, int n, float **out)
{
    SNDSPEECHSTATESTRUCT *s = (SNDSPEECHSTATESTRUCT *)state;
    if (s->chunk == nullptr)
        return -1;
    float *o = *out;
    int i = 0;
    while (i < n) {
        if (s->chunkused >= s->chunksamples) {
            const uint8_t *c = s->chunk;
            int count = 0;
            if (iSNDcodecfetch(&c, &count) <= 0 || sndstreamchunkbytes < 1) {
                s->chunk = c == nullptr ? nullptr : s->chunk;
                s->chunksamples = s->chunkused = 0;
                break;
            }
            s->chunk = c;
            s->chunksamples = count;
            s->chunkused = 0;
            // The bit reader starts afresh at the chunk; the frame being
            // played carries across, its unplayed rest coming first.
            startbits(s, c + 1, c + sndstreamchunkbytes);
            if (c[0] != 0)
                iSNDspeechheader(s);
            continue;
        }
        int k = copyframes(s, o + i, n - i, s->chunksamples - s->chunkused);
        s->chunkused += k;
        i += k;
    }
    memset(o + i, 0, sizeof(float) * (size_t)(n - i));
    return 0;
}

int speechstartoneshot(void *state, const void *data, int frames, int, int, SNDCODECREAD *read, SNDCODECPOS *pos)
{
    SNDSPEECHSTATESTRUCT *s = (SNDSPEECHSTATESTRUCT *)state;
    memset(s, 0, sizeof *s);
    const uint8_t *d = (const uint8_t *)data;
    // Without the caller's byte count the reader stays within what the
    // longest coding of that many samples could take.
    int64_t bytes = sndmixer.databytes >= 0 ? sndmixer.databytes : ((int64_t)frames / SNDSPEECH_FRAME + 1) * 4096;
    startbits(s, d, d + bytes);
    iSNDspeechheader(s);
    s->total = frames < 0 ? 0 : frames;
    *read = speechreadoneshot;
    *pos = speechposition;
    return 3408;
}

int speechstartstream(void *state, const void *, int, int, int, SNDCODECREAD *read, SNDCODECPOS *pos)
{
    SNDSPEECHSTATESTRUCT *s = (SNDSPEECHSTATESTRUCT *)state;
    memset(s, 0, sizeof *s);
    s->chunk = (const uint8_t *)1;
    *read = speechreadstream;
    *pos = nullptr;
    return 3412;
}

} // namespace

void iSNDspeechinstall(SNDCODECSTART *table)
{
    table[24] = speechstartoneshot;
    table[SNDCODEC_SPEECH + 0] = speechstartoneshot;
    table[SNDCODEC_SPEECH + 2] = speechstartstream;
}
