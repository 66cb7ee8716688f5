// Fixed-point maths: 16.16 numbers, sines and arctangents from tables,
// vector lengths and unit vectors, integer square roots, rotations by 2 x 2
// matrices, a few 64-bit integer helpers, the reciprocal table and a
// minimal perspective projection. Everything is integer arithmetic and table
// look-ups, so every machine computes the same bits.
#ifndef LIB_CMN_FIXED_H
#define LIB_CMN_FIXED_H

#include <cstdint>

// 16.16 fixed point: 0x10000 is 1.0.
typedef int32_t fixed;
enum : int32_t { FIXED_ONE = 0x10000 };

// Angles are binary fractions of a turn. A 10-bit angle has 1024 units per
// turn, a 16-bit angle 65536; both wrap freely.
enum : int32_t {
    ANGLE10_FULLTURN = 1024,
    ANGLE10_QUARTER = 256,
    ANGLE16_FULLTURN = 65536,
    ANGLE16_QUARTER = 0x4000,
};

// Quarter-wave sine, 16.16: entry i = sin(i * 90 degrees / 256) * 65536,
// truncated, i = 0..256. The sound mixer reads it directly for its gains.
extern const int32_t sinetable[257];
// Arctangent of i / 256 in 16-bit angle units, rounded, i = 0..256; one more
// 0x2000 at the end so the interpolation may always read entry i + 1.
extern const int32_t atantable16[258];
// Arctangent of i / 256 in 10-bit angle units, rounded, i = 0..256.
extern const uint8_t atantable10[257];
// floor(16 * sqrt(m)), m = 0..255: the seed of sqrtint.
extern const uint8_t sqrttable[256];
// Reciprocals for the span routines: entry 0 = 0, entry i = 2^30 / i + 1.
// All zero until initdivtable has run.
extern int32_t divtable[1024];

// A 2 x 2 rotation in 16.16: m[0] = cos, m[1] = sin, m[2] = -sin, m[3] = cos.
struct ROTATIONSTRUCT {
    fixed m[4];
};

struct POINT2STRUCT {
    int32_t x, y;
};

struct VECTOR3STRUCT {
    int32_t x, y, z;
};

// Trigonometry. Angles outside one turn wrap.
void sincos10(int32_t angle10, fixed *sine, fixed *cosine);
fixed sin16(int32_t angle16);
fixed cos16(int32_t angle16);
int32_t atan10(int32_t y, int32_t x); // -512..512
int32_t atan16(int32_t y, int32_t x); // -32768..32768

// Lengths in the units of the components; unit vectors in 16.16.
int32_t length2d(int32_t x, int32_t y);
int32_t length3d(const VECTOR3STRUCT *v);
void normalize3d(const VECTOR3STRUCT *in, VECTOR3STRUCT *out);
uint32_t sqrtint(uint32_t n); // floor(sqrt(n))

void initrotation(ROTATIONSTRUCT *m, int32_t angle10);
void transposerotation(const ROTATIONSTRUCT *in, ROTATIONSTRUCT *out);
void rotatepoint(const POINT2STRUCT *p, const ROTATIONSTRUCT *m, POINT2STRUCT *out);

void initdivtable(void);

// 64-bit integers as the library stores them: a low and a high word.
struct INT64STRUCT {
    uint32_t low;
    int32_t high;
};

// Results go to the caller's record; out may be the same record as an input.
// A quotient that does not fit in 32 bits, or a division by zero, gives the
// nearest value that fits (0 for 0 / 0) and a report on the log; the
// remainders are always the true ones, and by zero the dividend's low word.
// Shift counts are taken modulo 64.
void umul64(INT64STRUCT *out, uint32_t a, uint32_t b);
void smul64(INT64STRUCT *out, int32_t a, int32_t b);
uint32_t udiv64(uint32_t low, uint32_t high, uint32_t divisor);
int32_t sdiv64(uint32_t low, int32_t high, int32_t divisor);
uint32_t umod64(uint32_t low, uint32_t high, uint32_t divisor);
int32_t smod64(uint32_t low, int32_t high, int32_t divisor);
void add64(INT64STRUCT *out, const INT64STRUCT *a, const INT64STRUCT *b);
void shl64(INT64STRUCT *out, const INT64STRUCT *value, int n); // n = 0..63
void shr64(INT64STRUCT *out, const INT64STRUCT *value, int n);
void sar64(INT64STRUCT *out, const INT64STRUCT *value, int n);
void neg64(INT64STRUCT *out, const INT64STRUCT *value);
void widen64(INT64STRUCT *out, int32_t v, int n);
// (a << 16) / b: the 16.16 quotient of two 16.16 numbers, truncated toward
// zero; the remainder of that division goes to *remainder when not null.
fixed fixdiv(fixed a, fixed b, int32_t *remainder);

// The projection: a view of width x height pixels whose left-top corner is
// the origin. Only the start-up sets it; nothing in the game draws with it.
struct VIEWSTRUCT {
    int32_t originx, originy;
    int32_t halfwidth, halfheight;
    int32_t centrex, centrey;
    int32_t scalex, scaley;
    fixed aspect; // 1.0: pixels are square
    int32_t clip; // bit 0: a point at or behind the eye was projected
};
extern VIEWSTRUCT viewstate;
constexpr int32_t VIEW_CLIPPED = INT32_MIN; // both outputs of a clipped point

void setviewangles(int32_t hdegrees, int32_t vdegrees, int32_t width, int32_t height);
void setviewfield(int32_t hangle10, int32_t vangle10, int32_t width, int32_t height);
void setviewcentre(int32_t x0, int32_t y0);
void projectpoint(const VECTOR3STRUCT *p, POINT2STRUCT *out);

#endif
