// The reverb: the mono send signal through four delay stages (all-pass
// shaped: v = u + g x v delayed, y = v delayed - g x v) with a one-pole
// low-pass after the second and the fourth stage.
#include "lib/cmn/msg.h"
#include "lib/mix/mix.h"

namespace {

struct DELAYLINESTRUCT {
    float *start;
    float *last; // last usable position
    float *write;
    float *read;
    float feedback;
};

float memory[SNDFX_MEMORY];
DELAYLINESTRUCT lines[4];
const float gains[4] = {0.5f, 0.5f, 0.6f, 0.6f};
const float LOWPASS = 0.75f;
float lowpassrest;  // 1 - LOWPASS, set at initialisation
float lowpass[2];   // each low-pass's previous output; kept across inits
int ready;

} // namespace

int iSNDfxprime(int rate, float seconds)
{
    int n = (int)((float)rate * seconds);
    if (n < 2)
        return 2;
    for (;; n++) {
        int prime = 1;
        for (int d = 2; d * d <= n; d++)
            if (n % d == 0) {
                prime = 0;
                break;
            }
        if (prime)
            return n;
    }
}

int iSNDfxinitreverb(int rate, int)
{
    if (rate > 22050) {
        FATAL("mix\\sfxrevc", "iSNDfxinitreverb - RATES HIGHER THAN 22050 NOT SUPPORTED YET.\n");
        return 0;
    }
    for (float &f : memory)
        f = 0.0f;
    float *at = memory;
    float t = 0.1f;
    for (int k = 0; k < 4; k++) {
        int length = iSNDfxprime(rate, t);
        DELAYLINESTRUCT &line = lines[k];
        line.start = at;
        line.read = at;
        line.write = line.last = at + length - 1;
        line.feedback = 0.0f;
        at += length;
        t = t * 0.7f;
    }
    lowpassrest = 1.0f - LOWPASS;
    ready = 1;
    return 0;
}

int iSNDfxready(void)
{
    return ready;
}

void iSNDfxreset(void)
{
    for (float &f : memory)
        f = 0.0f;
    for (DELAYLINESTRUCT &line : lines)
        line = DELAYLINESTRUCT{};
    lowpassrest = 0.0f;
    lowpass[0] = lowpass[1] = 0.0f;
    ready = 0;
}

static inline float stage(DELAYLINESTRUCT &line, float g, float u)
{
    // A line of length L cycles through L - 1 slots, so the read position,
    // one ahead of the write position, delays by L - 2 samples.
    if (++line.write >= line.last)
        line.write = line.start;
    if (++line.read >= line.last)
        line.read = line.start;
    float v = u + line.feedback;
    float d = *line.read;
    *line.write = v;
    line.feedback = g * d;
    return d - g * v;
}

void iSNDfxreverb(int count, float *buffer)
{
    for (int i = 0; i < count; i++) {
        float y = stage(lines[0], gains[0], buffer[i]);
        y = stage(lines[1], gains[1], y);
        y = lowpass[0] = LOWPASS * lowpass[0] + lowpassrest * y;
        y = stage(lines[2], gains[2], y);
        y = stage(lines[3], gains[3], y);
        buffer[i] = lowpass[1] = LOWPASS * lowpass[1] + lowpassrest * y;
    }
}

void iSNDfxsendsum(int frames, const float *sendbus, float *buffer)
{
    for (int i = 0; i < frames; i++)
        buffer[i] = sendbus[2 * i] + sendbus[2 * i + 1];
}
