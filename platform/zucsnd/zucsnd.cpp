// The sound driver stand-in. Both families (waveout and direct) drive one
// output: start opens a sink in the mode's format and rate, every serve
// (100 per second, on the sound server's thread under the sound lock) pulls
// rate / 100 frames through the mixer's fill routine, in multiples of 16
// with the remainder carried, and hands them to the sink; stop closes it.
//
// The sink is chosen at each start: LB_AUDIO_OUT names a WAV file; else
// memory when a test asked for capture; else the audio device when the SDL
// platform is in use (LB_PLATFORM=sdl, or unset with a display present);
// else nothing, still pulled at the clock's pace.
#include <dlfcn.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

#include "platform/zucsnd.h"
#include "platform/zucsnd/sndsink.h"

#define EXPORT extern "C" __attribute__((visibility("default")))

namespace {

const int32_t DEFAULTCAPS = 0x1 | 0x2 | 0x4 | 0x8 | 0x3F00 | ZUCSND_OPTION;

struct FAMILYSTRUCT {
    int32_t caps;
    int32_t startresult;
};

std::mutex lock; // the stand-in's own words; never held while calling fill
ZUCSNDFILL fill;
ZUCSNDREPORT fatal;
ZUCSNDREPORT print;
FAMILYSTRUCT families[2] = {{DEFAULTCAPS, 0}, {DEFAULTCAPS, 0}};
int capture;
const SNDSINKSTRUCT *sink;
SNDSINKFORMAT format;
int bytesperframe;
int32_t runningmode = -1;
int runningfamily = -1;
uint32_t owed; // rate x serves not yet pulled, in hundredths of a frame
int saidnodevice; // the player was told the game plays without sound
ZUCSNDSTATUSSTRUCT status;

// Enough for one serve at 44100 Hz (441 frames, rounded to 16) and more.
alignas(16) uint8_t pullbuffer[1024 * 4];

void note(const char *name)
{
    size_t used = strlen(status.calls);
    size_t n = strlen(name);
    if (used + n + 2 < sizeof status.calls) {
        if (used > 0)
            status.calls[used++] = ',';
        memcpy(status.calls + used, name, n + 1);
    }
}

// Eight bytes a step (a serve's bytes come in whole frames of 16): the
// hash costs little beside the mixing, on a clock that runs far ahead of
// real time.
void hash(const uint8_t *p, int n)
{
    int i = 0;
    for (; i + 8 <= n; i += 8) {
        uint64_t word;
        memcpy(&word, p + i, 8);
        status.hash ^= word;
        status.hash *= 0x100000001B3ull;
    }
    for (; i < n; i++) {
        status.hash ^= p[i];
        status.hash *= 0x100000001B3ull;
    }
}

int rateof(int32_t mode)
{
    static const struct {
        int32_t bit;
        int rate;
    } rates[6] = {{0x2000, 44100}, {0x1000, 32000}, {0x800, 22050}, {0x400, 16000}, {0x200, 11025}, {0x100, 8000}};
    for (auto r : rates)
        if (mode & r.bit)
            return r.rate;
    return 0;
}

// The SDL platform's own choice when it made one; else what it would
// choose (a display present), though never on the virtual clock, whose
// time runs far ahead of any device.
int sdlchosen(void)
{
    const char *platform = getenv("LB_PLATFORM");
    if (platform != nullptr && *platform != 0)
        return strcmp(platform, "sdl") == 0;
    const char *clock = getenv("LB_CLOCK");
    if (clock != nullptr && strcmp(clock, "virtual") == 0)
        return 0;
    const char *x = getenv("DISPLAY"), *w = getenv("WAYLAND_DISPLAY");
    return (x != nullptr && *x != 0) || (w != nullptr && *w != 0);
}

void stopoutput(void)
{
    if (sink != nullptr)
        sink->close();
    sink = nullptr;
    runningmode = -1;
    runningfamily = -1;
    status.family = -1;
    status.mode = -1;
}

int32_t start(int family, int32_t mode)
{
    std::lock_guard<std::mutex> hold(lock);
    note(family == ZUCSND_DIRECT ? "directstart" : "waveoutstart");
    if (families[family].startresult < 0)
        return families[family].startresult;
    // Only the format, rate and option bits mean anything here.
    mode &= 0xF | 0x3F00 | ZUCSND_OPTION;
    if (runningmode == mode && runningfamily == family)
        return 0;
    SNDSINKFORMAT want;
    want.rate = rateof(mode);
    if (mode & 8)
        want.channels = 2, want.bits = 16;
    else if (mode & 2)
        want.channels = 2, want.bits = 8;
    else if (mode & 4)
        want.channels = 1, want.bits = 16;
    else if (mode & 1)
        want.channels = 1, want.bits = 8;
    else
        want.channels = 0, want.bits = 0;
    if (want.rate == 0 || want.channels == 0)
        return -1;
    if (sink != nullptr)
        stopoutput();

    const char *out = getenv("LB_AUDIO_OUT");
    const SNDSINKSTRUCT *chosen;
    if (out != nullptr && *out != 0) {
        sndwavsetpath(out);
        chosen = &sndwavsink;
    } else if (capture) {
        chosen = &sndcapturesink;
    } else if (sndsdlsink != nullptr && sdlchosen()) {
        chosen = sndsdlsink;
    } else {
        chosen = &snddiscardsink;
    }
    if (!chosen->open(&want)) {
        if (chosen == &sndwavsink) {
            std::string fault = sndwavfault();
            if (fatal != nullptr)
                fatal("%s", fault.c_str());
            return -1;
        }
        // No device to be had: the sound is still mixed, and dropped. The
        // player hears of it once, however often the game starts its sound
        // again (at every game).
        if (!saidnodevice) {
            saidnodevice = 1;
            static const char said[] = "zucsnd - NO AUDIO DEVICE (%s): THE GAME PLAYS WITHOUT SOUND\n";
            std::string why = sndsdlfault();
            fprintf(stderr, said, why.c_str());
            if (print != nullptr)
                print(said, why.c_str());
        }
        chosen = &snddiscardsink;
        chosen->open(&want);
    }
    sink = chosen;
    format = want;
    bytesperframe = want.channels * want.bits / 8;
    runningmode = mode;
    runningfamily = family;
    owed = 0;
    status.starts++;
    status.family = family;
    status.mode = mode;
    status.startthread = std::hash<std::thread::id>()(std::this_thread::get_id());
    snprintf(status.sink, sizeof status.sink, "%s", chosen->name);
    return 0;
}

int32_t stop(int family)
{
    std::lock_guard<std::mutex> hold(lock);
    note(family == ZUCSND_DIRECT ? "directstop" : "waveoutstop");
    if (runningfamily != family)
        return 0;
    stopoutput();
    status.stops++;
    return 0;
}

void serve(int family)
{
    int frames, bytes;
    {
        std::lock_guard<std::mutex> hold(lock);
        if (runningfamily != family || fill == nullptr)
            return;
        status.serves++;
        owed += (uint32_t)format.rate;
        frames = (int)(owed / 100) & ~15;
        owed -= (uint32_t)frames * 100;
        bytes = frames * bytesperframe;
    }
    if (frames == 0)
        return;
    // The caller holds the sound lock, which serialises every serve, start
    // and stop of the sound library: the buffer and the sink stay ours.
    fill(pullbuffer, frames);
    ZUCSNDREPORT report;
    {
        std::lock_guard<std::mutex> hold(lock);
        if (sink == nullptr)
            return;
        sink->write(pullbuffer, bytes);
        status.frames += (uint64_t)frames;
        hash(pullbuffer, bytes);
        report = sink == &sndwavsink ? fatal : nullptr;
    }
    // A sound file that could not be written ends the run as a failure,
    // said outside the driver's lock (the fatal routine may end the
    // program, and its exit stops this driver).
    if (report != nullptr) {
        std::string fault = sndwavfault();
        if (!fault.empty())
            report("%s", fault.c_str());
    }
}

// The stand-in keeps its words (the open WAV file among them) from its first
// load to the end of the program, however often the sound library lets it go.
__attribute__((constructor)) void stayloaded(void)
{
    Dl_info info;
    if (dladdr((void *)&stayloaded, &info) != 0 && info.dli_fname != nullptr)
        dlopen(info.dli_fname, RTLD_NOW | RTLD_NODELETE);
    status.family = status.mode = -1;
}

} // namespace

EXPORT int32_t iSNDdllversion_(void)
{
    note("version");
    return ZUCSND_VERSION;
}

static void setfunctions(const char *name, ZUCSNDFILL f, ZUCSNDREPORT x, ZUCSNDREPORT p)
{
    std::lock_guard<std::mutex> hold(lock);
    note(name);
    fill = f;
    fatal = x;
    print = p;
}

EXPORT void iSNDwaveoutsetfunctions_(ZUCSNDFILL f, ZUCSNDREPORT x, ZUCSNDREPORT p)
{
    setfunctions("waveoutsetfunctions", f, x, p);
}
EXPORT void iSNDdirectsetfunctions_(ZUCSNDFILL f, ZUCSNDREPORT x, ZUCSNDREPORT p)
{
    setfunctions("directsetfunctions", f, x, p);
}

static int32_t caps(int family)
{
    std::lock_guard<std::mutex> hold(lock);
    note(family == ZUCSND_DIRECT ? "directcaps" : "waveoutcaps");
    return families[family].caps;
}

EXPORT int32_t iSNDwaveoutcaps_(intptr_t)
{
    return caps(ZUCSND_WAVEOUT);
}
EXPORT int32_t iSNDdirectcaps_(intptr_t)
{
    return caps(ZUCSND_DIRECT);
}
EXPORT int32_t iSNDwaveoutstart_(int32_t mode, intptr_t)
{
    return start(ZUCSND_WAVEOUT, mode);
}
EXPORT int32_t iSNDdirectstart_(int32_t mode, intptr_t)
{
    return start(ZUCSND_DIRECT, mode);
}
EXPORT int32_t iSNDwaveoutstop_(void)
{
    return stop(ZUCSND_WAVEOUT);
}
EXPORT int32_t iSNDdirectstop_(void)
{
    return stop(ZUCSND_DIRECT);
}
EXPORT void iSNDwaveoutserve_(void)
{
    serve(ZUCSND_WAVEOUT);
}
EXPORT void iSNDdirectserve_(void)
{
    serve(ZUCSND_DIRECT);
}

// ---------------------------------------------------------------- for tests

EXPORT void zucsndconfigure(int family, int32_t c, int32_t startresult)
{
    std::lock_guard<std::mutex> hold(lock);
    if (family == ZUCSND_WAVEOUT || family == ZUCSND_DIRECT)
        families[family] = {c, startresult > 0 ? 0 : startresult};
}

EXPORT void zucsndcapture(int on)
{
    std::lock_guard<std::mutex> hold(lock);
    capture = on;
}

EXPORT void zucsndstatus(ZUCSNDSTATUSSTRUCT *out)
{
    std::lock_guard<std::mutex> hold(lock);
    *out = status;
}

EXPORT int64_t zucsndcaptured(void *out, int64_t offset, int64_t max)
{
    return sndcapturecopy(out, offset, max);
}

EXPORT void zucsndreset(void)
{
    std::lock_guard<std::mutex> hold(lock);
    families[0] = families[1] = {DEFAULTCAPS, 0};
    capture = 0;
    int32_t family = status.family, mode = status.mode;
    status = ZUCSNDSTATUSSTRUCT{};
    status.family = family;
    status.mode = mode;
    sndcaptureclear();
}
