// lbharness sound --tone HZ --seconds S --out F.wav: starts the sound
// library on the stand-in sound driver with its WAV sink, plays a generated
// tone on mixer channel 0 (voice slot 0) and writes what was mixed, S
// seconds of it, into a PCM WAV file. The clock is the virtual one moved by
// hand, so the same arguments give the same file.
//
// In place of the tone, --bank FILE --patches N,N,... registers a sound bank
// and plays its patches one a second, and --crowd BANK RECORD --level L
// runs the crowd ambience at that level, and --stream FILE [--offset N]
// plays a chunked audio stream (music, or a speech archive's section at
// byte offset N) through the audio streamer.
#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "lib/cmn/mem.h"
#include "lib/mix/mix.h"
#include "lib/snd/cdstream.h"
#include "lib/snd/snd.h"
#include "lib/snd/sndlib.h"
#include "lib/sys/threads.h"
#include "lib/sys/timer.h"
#include "lib/sys/win.h"
#include "platform/clock.h"
#include "tools/harness/harness.h"

namespace {

int soundusage(void)
{
    fprintf(stderr, "usage: lbharness sound (--tone HZ | --bank FILE --patches N,N,... | --crowd BANK RECORD "
                    "--level L | --stream FILE [--offset N]) --seconds S --out FILE.wav\n");
    return 2;
}

std::vector<uint8_t> slurp(const char *path)
{
    std::ifstream in(path, std::ios::binary);
    return std::vector<uint8_t>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Stops the library, the timer and the window after a failure: 1.
int stopsound(void)
{
    SNDrestore();
    stoptimer();
    closemainwindow();
    unsetenv("LB_AUDIO_OUT");
    return 1;
}

// Moves the virtual clock on to server tick n and waits for the server.
// The clock's own thread runs the server at each event; a call that meets
// another run (the service thread's first) makes that run go round again,
// so every tick is served and the clock is never moved past n.
void serveto(uint32_t n)
{
    uint32_t now = sndstate.serverticks.load();
    if (n > now)
        virtualclockadvance((n - now) * 10);
    while (sndstate.serverticks.load() < n || sndstate.inserver.load())
        sleepms(1);
}

const int TONERATE = 22050;

// Plays the stream for ticks server ticks: before each tick the streamer is
// served until the reader has caught up, so that the same file always
// gives the same sound.
int playstream(const char *file, int offset, uint32_t ticks)
{
    initmem();
    setstreamblocks(32);
    CDSTREAMSTRUCT *stream = newcdstream(200000, 2048, 0);
    SNDPLAYDEFSTRUCT d;
    SNDplaysetdef(&d);
    SNDstreamsetup(stream, &d);
    int result = SNDstreamplay(file, offset);
    for (uint32_t t = 1; result == 0 && t <= ticks; t++) {
        for (int i = 0; i < 2000; i++) {
            iSNDstreamservice(0, 0);
            if (streamidle() || streamwaiting(stream) || SNDstreamqueued() >= 16)
                break;
            sleepms(1);
        }
        iSNDstreamservice(0, 0);
        serveto(t + 1);
    }
    SNDstreamrestore();
    delstream(stream);
    return result;
}

} // namespace

int HARNESS_Sound(int argc, char **argv)
{
    long hz = 0, seconds = 0, level = -1, offset = 0;
    const char *out = nullptr, *bankfile = nullptr, *crowdbank = nullptr, *crowdrecord = nullptr;
    const char *streamfile = nullptr;
    std::vector<int> patches;
    for (int i = 0; i < argc; i++) {
        // Up to the Nyquist frequency of the tone's table; an hour at most.
        bool ok = true;
        if (strcmp(argv[i], "--tone") == 0 && i + 1 < argc)
            ok = HARNESS_Number(argv[++i], 1, TONERATE / 2 - 1, &hz);
        else if (strcmp(argv[i], "--seconds") == 0 && i + 1 < argc)
            ok = HARNESS_Number(argv[++i], 1, 3600, &seconds);
        else if (strcmp(argv[i], "--out") == 0 && i + 1 < argc)
            out = argv[++i];
        else if (strcmp(argv[i], "--bank") == 0 && i + 1 < argc)
            bankfile = argv[++i];
        else if (strcmp(argv[i], "--patches") == 0 && i + 1 < argc) {
            const char *list = argv[++i];
            std::vector<long> numbers(1 + std::count(list, list + strlen(list), ','));
            ok = HARNESS_Numbers(list, static_cast<int>(numbers.size()), 0, 65535, numbers.data());
            patches.assign(numbers.begin(), numbers.end());
        } else if (strcmp(argv[i], "--crowd") == 0 && i + 2 < argc) {
            crowdbank = argv[++i];
            crowdrecord = argv[++i];
        } else if (strcmp(argv[i], "--level") == 0 && i + 1 < argc)
            ok = HARNESS_Number(argv[++i], 0, 511, &level);
        else if (strcmp(argv[i], "--stream") == 0 && i + 1 < argc)
            streamfile = argv[++i];
        else if (strcmp(argv[i], "--offset") == 0 && i + 1 < argc)
            ok = HARNESS_Number(argv[++i], 0, INT_MAX, &offset);
        else
            ok = false;
        if (!ok)
            return soundusage();
    }
    bool tonemode = hz != 0;
    bool bankmode = bankfile != nullptr || !patches.empty();
    bool crowdmode = crowdbank != nullptr;
    bool streammode = streamfile != nullptr;
    if (tonemode + bankmode + crowdmode + streammode != 1 || seconds == 0 || out == nullptr || *out == 0)
        return soundusage();
    if (bankmode && (bankfile == nullptr || patches.empty()))
        return soundusage();
    if (crowdmode && level < 0)
        return soundusage();
    std::vector<uint8_t> bankimage, recordimage;
    if (bankmode || crowdmode) {
        bankimage = slurp(bankmode ? bankfile : crowdbank);
        if (bankimage.empty()) {
            fprintf(stderr, "sound: cannot read %s\n", bankmode ? bankfile : crowdbank);
            return 1;
        }
    }
    if (crowdmode) {
        recordimage = slurp(crowdrecord);
        if (recordimage.empty()) {
            fprintf(stderr, "sound: cannot read %s\n", crowdrecord);
            return 1;
        }
    }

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
        return stopsound();
    }
    // The server's first tick runs on the timer's service thread as that
    // thread starts. Nothing plays until it has run: on a loaded machine it
    // could come after the tone or the first patch had started, and the
    // same arguments would mix a different sound. (A thread that never
    // starts still lets the command go on, after two seconds.)
    for (int waited = 0; waited < 2000 && (sndstate.serverticks.load() < 1 || sndstate.inserver.load()); waited++)
        sleepms(1);

    uint32_t ticks = (uint32_t)seconds * 100;
    int bank = -1;
    std::vector<int16_t> tone; // read by the mixer until the end
    if (tonemode) {
        // One second of a whole number of cycles loops without a seam; half
        // of full scale at full level.
        tone.resize(TONERATE);
        for (int i = 0; i < TONERATE; i++)
            tone[i] = (int16_t)lrint(16384.0 * sin(2.0 * M_PI * hz * (double)i / TONERATE));
        iSNDlock();
        iSNDmixstart(0, 4, SNDCOMP_NONE, SNDPLAY_MEMORY, tone.data(), TONERATE, 0, TONERATE - 1, 127, 127,
                     iSNDmixstep(TONERATE, sndplatform.rate, 0), 100, 0);
        iSNDunlock();
        // The server's first tick ran before the tone; S x 100 more follow.
        serveto(ticks + 1);
    } else if (streammode) {
        result = playstream(streamfile, static_cast<int>(offset), ticks);
        if (result != 0) {
            fprintf(stderr, "sound: SNDstreamplay = %d\n", result);
            return stopsound();
        }
    } else {
        result = SNDbankadd(&bank, bankimage.data(), (int)bankimage.size());
        if (result < 0) {
            fprintf(stderr, "sound: SNDbankadd = %d\n", result);
            return stopsound();
        }
        if (bankmode) {
            // One patch a second, from the first server tick on.
            for (size_t i = 0; i < patches.size() && i < (size_t)seconds; i++) {
                serveto((uint32_t)i * 100 + 1);
                SNDPLAYDEFSTRUCT d;
                SNDplaysetdef(&d);
                d.bank = (int8_t)bank;
                d.patch = patches[i];
                int handle = SNDplay(&d);
                printf("patch %d: %d\n", patches[i], handle);
            }
        } else {
            result = SNDcrowdinit(bank, recordimage.data(), (int)recordimage.size());
            if (result == 0)
                result = SNDcrowdstart(127, 56);
            if (result != 0) {
                fprintf(stderr, "sound: crowd = %d\n", result);
                return stopsound();
            }
            SNDcrowdlevel(static_cast<int>(level));
        }
        serveto(ticks + 1);
    }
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
    if (tonemode)
        printf("tone: %ld\n", hz);
    if (crowdmode)
        printf("crowd level: %ld\n", level);
    if (streammode)
        printf("stream: %s at %ld\n", streamfile, offset);
    printf("servers: %u\n", ticks + 1);
    return 0;
}
