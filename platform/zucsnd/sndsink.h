// Where the sound driver stand-in sends the frames it pulls: one small table
// of functions per sink.
#ifndef PLATFORM_ZUCSND_SNDSINK_H
#define PLATFORM_ZUCSND_SNDSINK_H

#include <cstdint>
#include <string>

struct SNDSINKFORMAT {
    int rate;
    int channels;
    int bits; // 8 (unsigned) or 16 (signed little-endian)
};

struct SNDSINKSTRUCT {
    const char *name;
    // 1 when the sink is ready for frames in this format.
    int (*open)(const SNDSINKFORMAT *format);
    void (*write)(const void *bytes, int count);
    void (*close)(void);
};

extern const SNDSINKSTRUCT snddiscardsink;
extern const SNDSINKSTRUCT sndcapturesink;
extern const SNDSINKSTRUCT sndwavsink;
// Null when the stand-in was built without SDL.
extern const SNDSINKSTRUCT *const sndsdlsink;
// Why the device sink's last open failed, in SDL's words.
std::string sndsdlfault(void);

// The WAV sink's file (LB_AUDIO_OUT) and the capture sink's store.
void sndwavsetpath(const char *path);
void sndwavfinish(void); // brings the header up to date
// The message of the WAV file's first failure (its open, a write, a flush
// or its close), once, for the driver to report; empty when there is none
// or it was handed out already.
std::string sndwavfault(void);
int64_t sndcapturecopy(void *out, int64_t offset, int64_t max);
void sndcaptureclear(void);

#endif
