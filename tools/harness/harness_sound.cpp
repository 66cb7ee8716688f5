// lbharness sound --tone HZ --seconds S --out F.wav: starts the sound
// library on the stand-in sound driver with its WAV sink, plays a generated
// tone on mixer channel 0 (voice slot 0) and writes what was mixed, S
// seconds of it, into a PCM WAV file. The clock is the virtual one moved by
// hand, so the same arguments give the same file.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "lib/mix/mix.h"
#include "lib/snd/snd.h"
#include "lib/snd/sndlib.h"
#include "lib/sys/threads.h"
#include "lib/sys/timer.h"
#include "lib/sys/win.h"
#include "platform/clock.h"
#include "tools/harness/harness.h"

namespace {

int usage(void)
{
    fprintf(stderr, "usage: lbharness sound --tone HZ --seconds S --out FILE.wav\n");
    return 2;
}

const int TONERATE = 22050;

} // namespace

int HARNESS_Sound(int argc, char **argv)
{
    int hz = 0, seconds = 0;
    const char *out = nullptr;
    for (int i = 0; i < argc; i++) {
        if (strcmp(argv[i], "--tone") == 0 && i + 1 < argc)
            hz = atoi(argv[++i]);
        else if (strcmp(argv[i], "--seconds") == 0 && i + 1 < argc)
            seconds = atoi(argv[++i]);
        else if (strcmp(argv[i], "--out") == 0 && i + 1 < argc)
            out = argv[++i];
        else
            return usage();
    }
    // Up to the Nyquist frequency of the tone's table; an hour at most.
    if (hz <= 0 || hz >= TONERATE / 2 || seconds <= 0 || seconds > 3600 || out == nullptr || *out == 0)
        return usage();

    setenv("LB_AUDIO_OUT", out, 1);
    initmainthread(0);
    platclock = &platclockvirtual;
    virtualclockreset(0, 1);
    inittimer(100);
    if (openmainwindow(640, 480, 0) == 0) {
        fprintf(stderr, "sound: cannot open the main window\n");
        return 1;
    }
    int result = SNDinit(-1, -1);
    if (result != 0) {
        fprintf(stderr, "sound: SNDinit = %d\n", result);
        return 1;
    }

    // One second of a whole number of cycles loops without a seam; half of
    // full scale at full level.
    std::vector<int16_t> tone(TONERATE);
    for (int i = 0; i < TONERATE; i++)
        tone[i] = (int16_t)lrint(16384.0 * sin(2.0 * M_PI * hz * (double)i / TONERATE));
    iSNDlock();
    iSNDmixstart(0, 4, SNDCOMP_NONE, SNDPLAY_MEMORY, tone.data(), TONERATE, 0, TONERATE - 1, 127, 127,
                 iSNDmixstep(TONERATE, sndplatform.rate, 0), 100, 0);
    iSNDunlock();

    // The server's first tick ran at the start; S x 100 more follow.
    uint32_t ticks = (uint32_t)seconds * 100;
    virtualclockadvance(ticks * 10);
    while (sndstate.serverticks.load() < ticks + 1 || sndstate.inserver.load())
        sleepms(1);
    int rate = sndplatform.rate, mode = sndplatform.mode;
    result = SNDrestore();
    stoptimer();
    closemainwindow();
    unsetenv("LB_AUDIO_OUT");
    if (result != 0) {
        fprintf(stderr, "sound: SNDrestore = %d\n", result);
        return 1;
    }
    printf("out: %s\n", out);
    printf("mode: 0x%x\n", mode);
    printf("rate: %d\n", rate);
    printf("tone: %d\n", hz);
    printf("servers: %u\n", ticks + 1);
    return 0;
}
