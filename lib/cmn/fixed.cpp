// Sines, arctangents, lengths, unit vectors, the integer square root, 2 x 2
// rotations and the projection, all from the tables in fixedtables.cpp.
#include "lib/cmn/fixed.h"

#include <bit>

#include "lib/cmn/msg.h"

VIEWSTRUCT viewstate = {0, 0, 160, 100, 160, 100, 0, 0, FIXED_ONE, 0};

// The sine of a 10-bit angle from the quarter wave: bit 8 mirrors the
// quarter, bit 9 negates the half. Only the low 10 bits count.
static inline int32_t tablesin(uint32_t k)
{
    uint32_t i = k & 255;
    if (k & 256)
        i = 256 - i;
    int32_t v = sinetable[i];
    return (k & 512) ? -v : v;
}

static inline int32_t tablecos(uint32_t k)
{
    return tablesin(k + 256);
}

// |v| without the overflow of -INT32_MIN.
static inline uint32_t magnitude(int32_t v)
{
    return v < 0 ? 0u - (uint32_t)v : (uint32_t)v;
}

static inline int32_t clamp32(int64_t v)
{
    if (v > INT32_MAX)
        return INT32_MAX;
    if (v < INT32_MIN)
        return INT32_MIN;
    return (int32_t)v;
}

void sincos10(int32_t angle10, fixed *sine, fixed *cosine)
{
    uint32_t i = (uint32_t)angle10 & 255;
    switch (((uint32_t)angle10 >> 8) & 3) {
    case 0:
        *sine = sinetable[i];
        *cosine = sinetable[256 - i];
        break;
    case 1:
        *sine = sinetable[256 - i];
        *cosine = -sinetable[i];
        break;
    case 2:
        *sine = -sinetable[i];
        *cosine = -sinetable[256 - i];
        break;
    default:
        *sine = -sinetable[256 - i];
        *cosine = sinetable[i];
        break;
    }
}

// A 16-bit angle is a 10-bit table step and 64 sub-steps; the sub-step adds
// the slope (the other function, times 2 pi) to first order. 411774 is 2 pi
// in 16.16; the shifts keep every product inside 32 bits.
static inline int32_t substep(int32_t angle16)
{
    return ((angle16 & 63) * 411774) >> 9;
}

fixed sin16(int32_t angle16)
{
    uint32_t k = (uint32_t)(angle16 >> 6);
    int32_t d = substep(angle16);
    return tablesin(k) + (((tablecos(k) >> 2) * d) >> 21);
}

fixed cos16(int32_t angle16)
{
    uint32_t k = (uint32_t)(angle16 >> 6);
    int32_t d = substep(angle16);
    return tablecos(k) + (((-tablesin(k) >> 2) * d) >> 21);
}

// smaller / larger as a 0.32 fraction; smaller < larger, so it fits.
static inline uint32_t atanratio(uint32_t ax, uint32_t ay)
{
    if (ay < ax)
        return (uint32_t)(((uint64_t)ay << 32) / ax);
    return (uint32_t)(((uint64_t)ax << 32) / ay);
}

// Puts the first-octant angle into the octant of (x, y). Equal magnitudes
// take the row of the flat octant, so (0, 0) is half a quarter.
static inline int32_t foldoctant(int32_t base, int32_t x, int32_t y, bool flat,
                                 int32_t quarter)
{
    int32_t half = 2 * quarter;
    if (y >= 0) {
        if (x >= 0)
            return flat ? base : quarter - base;
        return flat ? half - base : quarter + base;
    }
    if (x >= 0)
        return flat ? -base : base - quarter;
    return flat ? base - half : -base - quarter;
}

// The body of atan10, here in the file so that length2d (which runs for
// every moving figure on every tick) takes it without a call.
static inline int32_t angle10(int32_t y, int32_t x)
{
    uint32_t ax = magnitude(x), ay = magnitude(y);
    int32_t base = 128;
    if (ax != ay) {
        uint32_t r = atanratio(ax, ay);
        base = atantable10[(r >> 24) + ((r >> 23) & 1)]; // rounded to the step
    }
    return foldoctant(base, x, y, ay <= ax, 256);
}

int32_t atan10(int32_t y, int32_t x)
{
    return angle10(y, x);
}

int32_t atan16(int32_t y, int32_t x)
{
    uint32_t ax = magnitude(x), ay = magnitude(y);
    int32_t base = 0x2000;
    if (ax != ay) {
        uint32_t r = atanratio(ax, ay);
        uint32_t i = r >> 24;
        int32_t f = (int32_t)((r >> 8) & 0xFFFF);
        base = atantable16[i] + (((atantable16[i + 1] - atantable16[i]) * f) >> 16);
    }
    return foldoctant(base, x, y, ay <= ax, 0x4000);
}

// The larger component divided by the cosine of its angle to the vector.
// The products are 64-bit, so any component works; a length beyond 32 bits
// stops at the largest value.
int32_t length2d(int32_t x, int32_t y)
{
    int32_t phi = angle10(y, x);
    if (phi < 0)
        phi = -phi;
    if (phi > 256)
        phi = 512 - phi; // now the angle to the x axis, 0..256
    int64_t len;
    if (phi > 128)
        len = (int64_t)magnitude(y) * 32768 / (tablesin((uint32_t)phi) >> 1);
    else
        len = (int64_t)magnitude(x) * 32768 / (tablecos((uint32_t)phi) >> 1);
    return clamp32(len);
}

int32_t length3d(const VECTOR3STRUCT *v)
{
    return length2d(length2d(v->x, v->y), v->z);
}

// The components are shifted down in coarse steps toward the 16-bit range
// the lengths were made for (the 64-bit products take whatever the steps
// leave above it), then each is divided by the length of the shifted vector.
void normalize3d(const VECTOR3STRUCT *in, VECTOR3STRUCT *out)
{
    uint32_t m = magnitude(in->x);
    if (magnitude(in->y) > m)
        m = magnitude(in->y);
    if (magnitude(in->z) > m)
        m = magnitude(in->z);
    if (m == 0) {
        *out = {FIXED_ONE, 0, 0};
        return;
    }
    int s = 0;
    if (m > 0x800000) {
        s = 8;
        m >>= 8;
    }
    if (m > 0x200000) {
        s += 4;
        m >>= 4;
    }
    if (m > 0x100000) {
        s += 2;
        m >>= 2;
    }
    if (m > 0x8000)
        s += 2;
    VECTOR3STRUCT v = {in->x >> s, in->y >> s, in->z >> s};
    // The largest scaled component is at least 1, so the length is too.
    int64_t len = length3d(&v);
    *out = {(int32_t)((int64_t)v.x * FIXED_ONE / len), (int32_t)((int64_t)v.y * FIXED_ONE / len),
            (int32_t)((int64_t)v.z * FIXED_ONE / len)};
}

// floor(sqrt(n)). n is taken by its top eight bits j at an even shift 2e
// (j in 64..255), so sqrt(n) = 2^(e-4) * 16 sqrt(j): the seed table gives
// the root to within a step and a half at that scale, one Newton step from
// there lands at most three above the root, never below it, and the last
// steps walk down onto it.
uint32_t sqrtint(uint32_t n)
{
    if (n < 256)
        return sqrttable[n] >> 4;
    int e = (25 - std::countl_zero(n)) >> 1; // 1..12
    uint32_t r = ((2u * sqrttable[n >> (2 * e)] + 1) << e) >> 5; // the seed plus half a step, at least 16
    r = (r + n / r) >> 1;
    while ((uint64_t)r * r > n)
        r--;
    return r;
}

void initrotation(ROTATIONSTRUCT *m, int32_t angle10)
{
    fixed s, c;
    sincos10(angle10, &s, &c);
    m->m[0] = c;
    m->m[1] = s;
    m->m[2] = -s;
    m->m[3] = c;
}

void transposerotation(const ROTATIONSTRUCT *in, ROTATIONSTRUCT *out)
{
    ROTATIONSTRUCT t = {{in->m[0], in->m[2], in->m[1], in->m[3]}};
    *out = t;
}

// 64-bit products and sum, wrapping as the processor's do, then the top.
static inline int32_t rotaterow(fixed a, int32_t x, fixed b, int32_t y)
{
    uint64_t sum = (uint64_t)((int64_t)a * x) + (uint64_t)((int64_t)b * y);
    return (int32_t)((int64_t)sum >> 16);
}

void rotatepoint(const POINT2STRUCT *p, const ROTATIONSTRUCT *m, POINT2STRUCT *out)
{
    POINT2STRUCT r = {rotaterow(m->m[0], p->x, m->m[2], p->y),
                      rotaterow(m->m[1], p->x, m->m[3], p->y)};
    *out = r;
}

void setviewangles(int32_t hdegrees, int32_t vdegrees, int32_t width, int32_t height)
{
    setviewfield((int32_t)((int64_t)hdegrees * 1024 / 360),
                 (int32_t)((int64_t)vdegrees * 1024 / 360), width, height);
}

// half size * cot(angle). An angle whose sine is 0 (none, or half a turn)
// has no finite scale: it gets the largest one of the right sign.
static int32_t viewscale(int32_t half, int32_t angle10)
{
    int64_t num = (int64_t)half * tablecos((uint32_t)angle10);
    int32_t den = tablesin((uint32_t)angle10);
    if (den == 0) {
        logmessage(nullptr, 0, "setviewfield - BAD VIEW ANGLE %d\n", angle10);
        return num > 0 ? INT32_MAX : num < 0 ? -INT32_MAX : 0;
    }
    return clamp32(num / den);
}

void setviewfield(int32_t hangle10, int32_t vangle10, int32_t width, int32_t height)
{
    VIEWSTRUCT *v = &viewstate;
    v->halfwidth = width >> 1;
    v->halfheight = height >> 1;
    v->centrex = clamp32((int64_t)v->originx + v->halfwidth);
    v->centrey = clamp32((int64_t)v->originy + v->halfheight);
    v->scalex = viewscale(v->halfwidth, hangle10);
    // y grows down the screen: the vertical scale is negative. Without a
    // vertical angle it follows the horizontal one through the aspect.
    if (vangle10 != 0)
        v->scaley = -viewscale(v->halfheight, vangle10);
    else
        v->scaley = clamp32(-(((int64_t)v->scalex * v->aspect + 0x8000) >> 16));
}

void setviewcentre(int32_t x0, int32_t y0)
{
    VIEWSTRUCT *v = &viewstate;
    v->originx = x0;
    v->originy = y0;
    v->centrex = clamp32((int64_t)x0 + v->halfwidth);
    v->centrey = clamp32((int64_t)y0 + v->halfheight);
}

void projectpoint(const VECTOR3STRUCT *p, POINT2STRUCT *out)
{
    VIEWSTRUCT *v = &viewstate;
    if (p->z <= 0) {
        out->x = VIEW_CLIPPED;
        out->y = VIEW_CLIPPED;
        v->clip |= 1;
        return;
    }
    out->x = clamp32((int64_t)p->x * v->scalex / p->z + v->centrex);
    out->y = clamp32((int64_t)p->y * v->scaley / p->z + v->centrey);
}
