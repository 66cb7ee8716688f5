// The plain channel routines: mixing states and their level cases, the
// nearest-sample and interpolating resamplers, the output converters and the
// bus clear. Buses are pairs of floats (left, right) on the 16-bit scale.
#include <cmath>
#include <cstring>

#include "lib/mix/mix.h"

// The single-precision float nearest 1/127.
static const float LEVELSCALE = 1.0f / 127.0f;

// ------------------------------------------------------------ mixing

// The mix routine is chosen when the gains are set, so the loops carry no
// level tests: silent channels cost one empty call, full-level ones only
// additions.
static void mixnone(SNDMIXSTATESTRUCT *, int, const float *, float *)
{
}

void iSNDmixmono(SNDMIXSTATESTRUCT *state, int frames, const float *source, float *bus)
{
    const float gl = state->gainleft, gr = state->gainright;
    for (int i = 0; i < frames; i++) {
        bus[2 * i] += source[i] * gl;
        bus[2 * i + 1] += source[i] * gr;
    }
}

static void mixmonofull(SNDMIXSTATESTRUCT *, int frames, const float *source, float *bus)
{
    for (int i = 0; i < frames; i++) {
        bus[2 * i] += source[i];
        bus[2 * i + 1] += source[i];
    }
}

static void mixmonoleft(SNDMIXSTATESTRUCT *state, int frames, const float *source, float *bus)
{
    const float gl = state->gainleft;
    for (int i = 0; i < frames; i++)
        bus[2 * i] += source[i] * gl;
}

static void mixmonoright(SNDMIXSTATESTRUCT *state, int frames, const float *source, float *bus)
{
    const float gr = state->gainright;
    for (int i = 0; i < frames; i++)
        bus[2 * i + 1] += source[i] * gr;
}

static void mixmonorightfull(SNDMIXSTATESTRUCT *state, int frames, const float *source, float *bus)
{
    const float gl = state->gainleft;
    for (int i = 0; i < frames; i++) {
        bus[2 * i] += source[i] * gl;
        bus[2 * i + 1] += source[i];
    }
}

static void mixmonoleftfull(SNDMIXSTATESTRUCT *state, int frames, const float *source, float *bus)
{
    const float gr = state->gainright;
    for (int i = 0; i < frames; i++) {
        bus[2 * i] += source[i];
        bus[2 * i + 1] += source[i] * gr;
    }
}

void iSNDmixstereo(SNDMIXSTATESTRUCT *state, int frames, const float *source, float *bus)
{
    const float gl = state->gainleft, gr = state->gainright;
    for (int i = 0; i < frames; i++) {
        bus[2 * i] += source[2 * i] * gl;
        bus[2 * i + 1] += source[2 * i + 1] * gr;
    }
}

static void mixstereofull(SNDMIXSTATESTRUCT *, int frames, const float *source, float *bus)
{
    for (int i = 0; i < 2 * frames; i++)
        bus[i] += source[i];
}

static void mixstereoleft(SNDMIXSTATESTRUCT *state, int frames, const float *source, float *bus)
{
    const float gl = state->gainleft;
    for (int i = 0; i < frames; i++)
        bus[2 * i] += source[2 * i] * gl;
}

static void mixstereoright(SNDMIXSTATESTRUCT *state, int frames, const float *source, float *bus)
{
    const float gr = state->gainright;
    for (int i = 0; i < frames; i++)
        bus[2 * i + 1] += source[2 * i + 1] * gr;
}

static void mixstereorightfull(SNDMIXSTATESTRUCT *state, int frames, const float *source, float *bus)
{
    const float gl = state->gainleft;
    for (int i = 0; i < frames; i++) {
        bus[2 * i] += source[2 * i] * gl;
        bus[2 * i + 1] += source[2 * i + 1];
    }
}

static void mixstereoleftfull(SNDMIXSTATESTRUCT *state, int frames, const float *source, float *bus)
{
    const float gr = state->gainright;
    for (int i = 0; i < frames; i++) {
        bus[2 * i] += source[2 * i];
        bus[2 * i + 1] += source[2 * i + 1] * gr;
    }
}

// The seven level cases, in the order: general, both 127, right 0, left 0,
// right 127, left 127, both 0.
static SNDMIXFUNC levelcase(int left, int right, const SNDMIXFUNC cases[7])
{
    if (left == 0 && right == 0)
        return cases[6];
    if (left == 127 && right == 127)
        return cases[1];
    if (right == 0)
        return cases[2];
    if (left == 0)
        return cases[3];
    if (right == 127)
        return cases[4];
    if (left == 127)
        return cases[5];
    return cases[0];
}

static const SNDMIXFUNC monocases[7] = {iSNDmixmono,  mixmonofull,      mixmonoleft, mixmonoright,
                                        mixmonorightfull, mixmonoleftfull, mixnone};
static const SNDMIXFUNC stereocases[7] = {iSNDmixstereo,      mixstereofull,     mixstereoleft, mixstereoright,
                                          mixstereorightfull, mixstereoleftfull, mixnone};

static void setgainmono(SNDMIXSTATESTRUCT *state, int left, int right)
{
    state->gainleft = (float)left * LEVELSCALE;
    state->gainright = (float)right * LEVELSCALE;
    *state->mixslot = levelcase(left, right, monocases);
}

static void setgainstereo(SNDMIXSTATESTRUCT *state, int left, int right)
{
    state->gainleft = (float)left * LEVELSCALE;
    state->gainright = (float)right * LEVELSCALE;
    *state->mixslot = levelcase(left, right, stereocases);
}

void iSNDmixmonostate(SNDMIXSTATESTRUCT *state, SNDMIXFUNC *mixslot, SNDSETGAINFUNC *setgainslot)
{
    state->gainleft = state->gainright = 0.0f;
    state->mixslot = mixslot;
    state->setgainslot = setgainslot;
    *mixslot = mixnone;
    *setgainslot = setgainmono;
}

void iSNDmixstereostate(SNDMIXSTATESTRUCT *state, SNDMIXFUNC *mixslot, SNDSETGAINFUNC *setgainslot)
{
    state->gainleft = state->gainright = 0.0f;
    state->mixslot = mixslot;
    state->setgainslot = setgainslot;
    *mixslot = mixnone;
    *setgainslot = setgainstereo;
}

void iSNDmixaddmono(int frames, const float *source, float *bus)
{
    mixmonofull(nullptr, frames, source, bus);
}

// ------------------------------------------------------------ resampling

// Frames of the source a run reads: the held frames, then the codec's. The
// held ones are written just in front of the codec's output (the decode
// buffer keeps room there), so a run reads one contiguous array.
template <int CH> static const float *withheld(SNDRESAMPLESTRUCT *s, float *source)
{
    float *v = source - s->held * CH;
    for (int h = 0; h < s->held; h++)
        for (int c = 0; c < CH; c++)
            v[h * CH + c] = s->hold[h][c];
    return v;
}

// After a run over t frames of v ending at whole position end: keep what
// the next run starts from.
template <int CH> static void keep(SNDRESAMPLESTRUCT *s, const float *v, int t, uint32_t end, int pairs)
{
    if (end + 1 < (uint32_t)t && pairs) {
        for (int c = 0; c < CH; c++) {
            s->hold[0][c] = v[end * CH + c];
            s->hold[1][c] = v[(end + 1) * CH + c];
        }
        s->held = 2;
        s->skip = 0;
    } else if (end < (uint32_t)t) {
        for (int c = 0; c < CH; c++)
            s->hold[0][c] = v[end * CH + c];
        s->held = 1;
        s->skip = 0;
    } else if (t > 0) {
        for (int c = 0; c < CH; c++)
            s->hold[0][c] = v[(t - 1) * CH + c];
        s->held = 1;
        s->skip = (int)(end - (uint32_t)(t - 1));
    } else {
        s->skip += (int)end;
    }
}

static int countpass(SNDRESAMPLESTRUCT *, int frames)
{
    return frames;
}

static void runpass(SNDRESAMPLESTRUCT *, int, float *source, float **out)
{
    *out = source;
}

// Nearest sample. Output frame k is source frame (fraction + k x step) >> 16.
// Below 1.0 a run may end inside a frame the codec has already delivered:
// that frame is held and leads the next run, so nothing slips.
static int countnearestbelow(SNDRESAMPLESTRUCT *s, int frames)
{
    return (int)(((s->step * (uint32_t)(frames - 1) + s->fraction) >> 16) + 1) - s->held;
}

static int countnearestabove(SNDRESAMPLESTRUCT *s, int frames)
{
    return (int)((s->step * (uint32_t)frames + s->fraction) >> 16);
}

template <int CH> static void runnearest(SNDRESAMPLESTRUCT *s, int frames, float *source, float **out)
{
    const float *v = withheld<CH>(s, source);
    int t = s->held + (s->step < 0x10000 ? countnearestbelow(s, frames) : countnearestabove(s, frames));
    float *o = *out;
    uint32_t pos = s->fraction;
    for (int k = 0; k < frames; k++, pos += s->step) {
        uint32_t i = pos >> 16;
        for (int c = 0; c < CH; c++)
            o[k * CH + c] = v[i * CH + c];
    }
    s->fraction = pos & 0xFFFF;
    uint32_t end = pos >> 16;
    if (end < (uint32_t)t) {
        for (int c = 0; c < CH; c++)
            s->hold[0][c] = v[end * CH + c];
        s->held = 1;
    } else {
        s->held = 0;
    }
}

template <int CH> static void setstepnearest(SNDRESAMPLESTRUCT *s, uint32_t step)
{
    s->step = step;
    if (step == 0x10000) {
        // The whole frames are in step again: a held frame would repeat.
        s->fraction = 0;
        s->held = 0;
        *s->countslot = countpass;
        *s->runslot = runpass;
    } else {
        *s->countslot = step < 0x10000 ? countnearestbelow : countnearestabove;
        *s->runslot = runnearest<CH>;
    }
}

template <int CH>
static void startnearest(SNDRESAMPLESTRUCT *s, SNDSETSTEPFUNC *setstep, SNDCOUNTFUNC *count, SNDRUNFUNC *run)
{
    memset(s, 0, sizeof *s);
    s->countslot = count;
    s->runslot = run;
    *setstep = setstepnearest<CH>;
    setstepnearest<CH>(s, 0x10000);
}

void iSNDnearestmono(SNDRESAMPLESTRUCT *s, SNDSETSTEPFUNC *a, SNDCOUNTFUNC *b, SNDRUNFUNC *c)
{
    startnearest<1>(s, a, b, c);
}

void iSNDneareststereo(SNDRESAMPLESTRUCT *s, SNDSETSTEPFUNC *a, SNDCOUNTFUNC *b, SNDRUNFUNC *c)
{
    startnearest<2>(s, a, b, c);
}

// Interpolating: output = a x (1 - f) + b x f between the source frames at
// and after the position. The frames a run ends on are carried into the
// next run: one (the frame at the final position), two below 1.0 when the
// last advance stayed inside a frame; above 1.0 the next run may first pass
// over frames the codec delivers (skip).
static const float FRACTIONSCALE = 0.000015258f;

static inline float lerpmono(const float *a, float f)
{
    return a[0] * (1.0f - f) + a[1] * f;
}

static inline void lerpstereo(const float *a, float f, float *out)
{
    out[0] = a[0] * (1.0f - f) + a[2] * f;
    out[1] = a[1] * (1.0f - f) + a[3] * f;
}

float iSNDlerpmono(const float *a, float f)
{
    return lerpmono(a, f);
}

void iSNDlerpstereo(const float *a, float f, float *out)
{
    lerpstereo(a, f, out);
}

static int countinterp(SNDRESAMPLESTRUCT *s, int frames)
{
    int m = (int)(((s->step * (uint32_t)(frames - 1) + s->fraction) >> 16) + 1);
    return m + s->skip + 1 - s->held;
}

template <int CH> static void runinterp(SNDRESAMPLESTRUCT *s, int frames, float *source, float **out)
{
    const float *v = withheld<CH>(s, source);
    int t = s->held + countinterp(s, frames);
    float *__restrict o = *out;
    const uint32_t step = s->step;
    uint32_t pos = ((uint32_t)s->skip << 16) + s->fraction;
    for (int k = 0; k < frames; k++, pos += step) {
        const float *a = v + (pos >> 16) * CH;
        float f = (float)(int)(pos & 0xFFFF) * FRACTIONSCALE;
        if (CH == 1)
            o[k] = lerpmono(a, f);
        else
            lerpstereo(a, f, o + 2 * k);
    }
    s->fraction = pos & 0xFFFF;
    keep<CH>(s, v, t, pos >> 16, 1);
}

template <int CH> static void setstepinterp(SNDRESAMPLESTRUCT *s, uint32_t step)
{
    auto side = [](uint32_t x) { return x < 0x10000 ? 0 : x == 0x10000 ? 1 : 2; };
    if (side(step) != side(s->step) || (step == 0x10000) != (s->step == 0x10000)) {
        s->fraction = 0;
        s->held = 0;
        s->skip = 0;
    }
    s->step = step;
    if (step == 0x10000) {
        *s->countslot = countpass;
        *s->runslot = runpass;
    } else {
        *s->countslot = countinterp;
        *s->runslot = runinterp<CH>;
    }
}

template <int CH>
static void startinterp(SNDRESAMPLESTRUCT *s, SNDSETSTEPFUNC *setstep, SNDCOUNTFUNC *count, SNDRUNFUNC *run)
{
    memset(s, 0, sizeof *s);
    s->countslot = count;
    s->runslot = run;
    s->step = 0x10000;
    *setstep = setstepinterp<CH>;
    *count = countpass;
    *run = runpass;
}

void iSNDinterpmono(SNDRESAMPLESTRUCT *s, SNDSETSTEPFUNC *a, SNDCOUNTFUNC *b, SNDRUNFUNC *c)
{
    startinterp<1>(s, a, b, c);
}

void iSNDinterpstereo(SNDRESAMPLESTRUCT *s, SNDSETSTEPFUNC *a, SNDCOUNTFUNC *b, SNDRUNFUNC *c)
{
    startinterp<2>(s, a, b, c);
}

// ------------------------------------------------------------ output

// Nearest integer, ties to even, saturated to low..high: sixteen
// full-scale channels go far past what a float's low bits could hold, so
// the value is brought into range first (which rounds to the same result as
// saturating after) and then rounded by adding and taking away 1.5 x 2^23,
// exactly nearbyintf for every value of that size, and free to vectorise.
// Not-a-number passes every comparison by: it plays as silence. (A damaged
// sound can drive a codec's synthesis filter to infinity and on to it.)
static inline int nearestsat(float x, int low, int high)
{
    const float MAGIC = 12582912.0f;
    float v = x > (float)high ? (float)high : x < (float)low ? (float)low : x;
    v = v == v ? v : 0.0f;
    return (int)((v + MAGIC) - MAGIC);
}

void iSNDconvert8mono(int frames, float *bus, void *out)
{
    uint8_t *o = (uint8_t *)out;
    for (int i = 0; i < frames; i++) {
        int v = nearestsat((bus[2 * i] + bus[2 * i + 1]) * 0.001953125f, -128, 127);
        o[i] = (uint8_t)(v + 128);
    }
}

void iSNDconvert8stereo(int frames, float *bus, void *out)
{
    uint8_t *o = (uint8_t *)out;
    for (int i = 0; i < 2 * frames; i++) {
        int v = nearestsat(bus[i], -32768, 32767);
        o[i] = (uint8_t)((v >> 8) + 128);
    }
}

void iSNDconvert16mono(int frames, float *bus, void *out)
{
    uint8_t *o = (uint8_t *)out;
    for (int i = 0; i < frames; i++) {
        int16_t v = (int16_t)nearestsat((bus[2 * i] + bus[2 * i + 1]) * 0.5f, -32768, 32767);
        o[2 * i] = (uint8_t)v;
        o[2 * i + 1] = (uint8_t)((uint16_t)v >> 8);
    }
}

void iSNDconvert16stereo(int frames, float *bus, void *out)
{
    uint8_t *o = (uint8_t *)out;
    for (int i = 0; i < 2 * frames; i++) {
        int16_t v = (int16_t)nearestsat(bus[i], -32768, 32767);
        o[2 * i] = (uint8_t)v;
        o[2 * i + 1] = (uint8_t)((uint16_t)v >> 8);
    }
}

void iSNDmixclear(void *address, int words)
{
    memset(address, 0, (size_t)words * 4);
}

void iSNDmixflush(void)
{
}
