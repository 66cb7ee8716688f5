// Level and pitch helpers of the voice layer: pan and angle levels, the
// surround phase inversions, and the resampling step of a pitch in cents.
#include <cmath>

#include "lib/cmn/fixed.h"
#include "lib/mix/mix.h"

void iSNDmixpanlevels(int pan, int volume, int *left, int *right)
{
    *left = *right = volume;
    if (pan > 64)
        *left = ((127 - pan) * volume) >> 6;
    else if (pan < 64)
        *right = (pan * volume) >> 6;
}

// The sine of a 16-bit angle on the scale 65536, from the library's
// quarter-wave table mirrored into the other quadrants.
static int32_t anglesine(int angle)
{
    int quadrant = (angle >> 14) & 3;
    int i = (angle & 0x3FFF) >> 6;
    switch (quadrant) {
    case 0: return sinetable[i];
    case 1: return sinetable[256 - i];
    case 2: return -sinetable[i];
    default: return -sinetable[256 - i];
    }
}

void iSNDanglegains(int angle, int volume, int *first, int *second)
{
    int32_t s = anglesine(angle);
    uint32_t a = ((uint32_t)(65536 - s) * (uint32_t)volume) >> 16;
    uint32_t b = ((uint32_t)(65536 + s) * (uint32_t)volume) >> 16;
    *first = a > 127 ? 127 : (int)a;
    *second = b > 127 ? 127 : (int)b;
}

void iSNDmixanglelevels(int angle, int volume, int *first, int *second)
{
    iSNDanglegains(angle, volume, first, second);
    if (*first < 0)
        *first = -*first;
    if (*second < 0)
        *second = -*second;
}

// Surround method 1: the pair (c, d) places the sound; one of the two
// outputs is phase-inverted so that the matrix decoder steers it behind or
// in front of the listener.
void iSNDmixsurroundlevels(int angle, int volume, int *first, int *second, int c, int d)
{
    iSNDanglegains(angle, volume, first, second);
    int kind;
    if (c < 0 && d < 0)
        kind = d > c ? 1 : 2;
    else if (c >= 0 && d >= 0)
        kind = d <= c ? 1 : 2;
    else
        kind = std::abs(c) > std::abs(d) ? 4 : 3;
    int a = angle & 0xFFFF;
    int rear = a >= 0x4000 && a <= 0xBFFF;
    int *chosen = nullptr;
    if (rear && (kind == 1 || kind == 2))
        chosen = (*first < *second && kind == 2) ? first : second;
    else if (!rear && (kind == 3 || kind == 4))
        chosen = (*first < *second && kind == 3) ? first : second;
    if (c < 0)
        *first = -*first;
    if (d < 0)
        *second = -*second;
    if (chosen != nullptr)
        *chosen = -*chosen;
}

// 2^(2^k / 1200), k = 0..12, to seven decimals: the products and quotients
// of these in single precision are what every pitch in the game is built on
// (-1200 cents lands just below one half).
static const float centfactors[13] = {
    1.0005778f, 1.0011559f, 1.0023132f, 1.0046317f, 1.0092848f, 1.0186558f, 1.0376597f,
    1.0767376f, 1.1593638f, 1.3441244f, 1.8066704f, 3.2640579f, 10.6540742f,
};

float iSNDcentstoratio(int cents)
{
    float ratio = 1.0f;
    unsigned magnitude = (unsigned)(cents < 0 ? -cents : cents);
    for (int k = 0; k < 13; k++)
        if (magnitude & (1u << k))
            ratio = cents > 0 ? ratio * centfactors[k] : ratio / centfactors[k];
    return ratio;
}

uint32_t iSNDmixstep(int samplerate, int outputrate, int cents)
{
    if (outputrate <= 0)
        return 0;
    float step = iSNDcentstoratio(cents) * (float)samplerate / (float)outputrate * 65536.0f;
    if (!(step > 0.0f))
        return 0;
    if (step >= 4294967296.0f)
        return 0xFFFFFFFFu;
    return (uint32_t)step;
}
