// 64-bit integer operations on low and high words, and the 16.16 division.
// Quotients that cannot be represented are reported and held at the nearest
// value that can, rather than left to wrap into a wrong answer.
#include "lib/cmn/fixed.h"

#include "lib/cmn/msg.h"

static inline uint64_t join(uint32_t low, uint32_t high)
{
    return (uint64_t)high << 32 | low;
}

static inline void store(INT64STRUCT *out, uint64_t v)
{
    out->low = (uint32_t)v;
    out->high = (int32_t)(uint32_t)(v >> 32);
}

static inline uint64_t load(const INT64STRUCT *v)
{
    return join(v->low, (uint32_t)v->high);
}

void umul64(INT64STRUCT *out, uint32_t a, uint32_t b)
{
    store(out, (uint64_t)a * b);
}

void smul64(INT64STRUCT *out, int32_t a, int32_t b)
{
    store(out, (uint64_t)((int64_t)a * b));
}

uint32_t udiv64(uint32_t low, uint32_t high, uint32_t divisor)
{
    uint64_t v = join(low, high);
    if (divisor == 0) {
        logmessage(nullptr, 0, "udiv64 - DIVIDE BY ZERO\n");
        return v != 0 ? UINT32_MAX : 0;
    }
    if (high >= divisor) {
        logmessage(nullptr, 0, "udiv64 - QUOTIENT OVERFLOW %08X%08X / %08X\n", high, low, divisor);
        return UINT32_MAX;
    }
    return (uint32_t)(v / divisor);
}

uint32_t umod64(uint32_t low, uint32_t high, uint32_t divisor)
{
    // value - quotient * divisor: with no divisor that is the value itself.
    if (divisor == 0) {
        logmessage(nullptr, 0, "umod64 - DIVIDE BY ZERO\n");
        return low;
    }
    return (uint32_t)(join(low, high) % divisor);
}

// The signed forms divide the magnitudes and give the quotient the sign of
// the operands' product and the remainder the sign of the dividend, as a
// division toward zero does.
struct SIGNEDDIVSTRUCT {
    uint64_t quotient, remainder; // magnitudes
    bool negquotient, negvalue;
};

static SIGNEDDIVSTRUCT signeddivide(int64_t value, int64_t divisor)
{
    SIGNEDDIVSTRUCT r;
    uint64_t mv = value < 0 ? 0 - (uint64_t)value : (uint64_t)value;
    uint64_t md = divisor < 0 ? 0 - (uint64_t)divisor : (uint64_t)divisor;
    r.quotient = mv / md;
    r.remainder = mv % md;
    r.negvalue = value < 0;
    r.negquotient = (value < 0) != (divisor < 0);
    return r;
}

// The quotient as a signed 32-bit value, or the nearest one with a report.
static int32_t signedquotient(const SIGNEDDIVSTRUCT &d, const char *name)
{
    if (!d.negquotient && d.quotient > (uint64_t)INT32_MAX) {
        logmessage(nullptr, 0, "%s - QUOTIENT OVERFLOW\n", name);
        return INT32_MAX;
    }
    if (d.negquotient && d.quotient > (uint64_t)INT32_MAX + 1) {
        logmessage(nullptr, 0, "%s - QUOTIENT OVERFLOW\n", name);
        return INT32_MIN;
    }
    return (int32_t)(d.negquotient ? 0 - (uint32_t)d.quotient : (uint32_t)d.quotient);
}

static inline int32_t signedremainder(const SIGNEDDIVSTRUCT &d)
{
    return (int32_t)(d.negvalue ? 0 - (uint32_t)d.remainder : (uint32_t)d.remainder);
}

static inline int32_t zeroquotient(int64_t value)
{
    return value > 0 ? INT32_MAX : value < 0 ? INT32_MIN : 0;
}

int32_t sdiv64(uint32_t low, int32_t high, int32_t divisor)
{
    int64_t v = (int64_t)join(low, (uint32_t)high);
    if (divisor == 0) {
        logmessage(nullptr, 0, "sdiv64 - DIVIDE BY ZERO\n");
        return zeroquotient(v);
    }
    return signedquotient(signeddivide(v, divisor), "sdiv64");
}

int32_t smod64(uint32_t low, int32_t high, int32_t divisor)
{
    if (divisor == 0) {
        logmessage(nullptr, 0, "smod64 - DIVIDE BY ZERO\n");
        return (int32_t)low;
    }
    return signedremainder(signeddivide((int64_t)join(low, (uint32_t)high), divisor));
}

void add64(INT64STRUCT *out, const INT64STRUCT *a, const INT64STRUCT *b)
{
    store(out, load(a) + load(b));
}

void shl64(INT64STRUCT *out, const INT64STRUCT *value, int n)
{
    store(out, load(value) << (n & 63));
}

void shr64(INT64STRUCT *out, const INT64STRUCT *value, int n)
{
    store(out, load(value) >> (n & 63));
}

void sar64(INT64STRUCT *out, const INT64STRUCT *value, int n)
{
    store(out, (uint64_t)((int64_t)load(value) >> (n & 63)));
}

void neg64(INT64STRUCT *out, const INT64STRUCT *value)
{
    store(out, 0 - load(value));
}

void widen64(INT64STRUCT *out, int32_t v, int n)
{
    store(out, (uint64_t)(int64_t)v << (n & 63));
}

fixed fixdiv(fixed a, fixed b, int32_t *remainder)
{
    int64_t v = (int64_t)a * FIXED_ONE;
    if (b == 0) {
        logmessage(nullptr, 0, "fixdiv - DIVIDE BY ZERO\n");
        if (remainder != nullptr)
            *remainder = (int32_t)(uint32_t)v;
        return zeroquotient(v);
    }
    SIGNEDDIVSTRUCT d = signeddivide(v, b);
    if (remainder != nullptr)
        *remainder = signedremainder(d);
    return signedquotient(d, "fixdiv");
}
