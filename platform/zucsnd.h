// The sound driver's interface: a shared library loaded by name ("zucsnd")
// with a version entry and two families of five entries (waveout, direct).
// The sound library hands it the mixer's fill routine; the driver owns the
// output and pulls mixed frames through that routine on its serve entry.
//
// The stand-in built here (platform/zucsnd/) pulls the output rate's worth
// of frames on every serve (100 per second) and sends them to a sink: a WAV
// file (LB_AUDIO_OUT), the audio device (the SDL platform), memory (tests)
// or nowhere. A few extra entries let tests shape and watch it.
#ifndef PLATFORM_ZUCSND_H
#define PLATFORM_ZUCSND_H

#include <cstdint>

enum { ZUCSND_VERSION = 0x30000 }; // major 3, minor 0

// Mode and capability words: format bits 1 (8-bit mono), 2 (8-bit stereo),
// 4 (16-bit mono), 8 (16-bit stereo); rate bits 0x100 8000 Hz, 0x200 11025,
// 0x400 16000, 0x800 22050, 0x1000 32000, 0x2000 44100; option 0x20000.
// The driver reads no other bit.
enum : int32_t { ZUCSND_OPTION = 0x20000 };

typedef void (*ZUCSNDFILL)(void *out, int frames); // frames: a multiple of 16
typedef void (*ZUCSNDREPORT)(const char *format, ...);

typedef int32_t (*ZUCSNDVERSIONFUNC)(void);
typedef void (*ZUCSNDSETFUNCTIONS)(ZUCSNDFILL fill, ZUCSNDREPORT fatal, ZUCSNDREPORT print);
typedef int32_t (*ZUCSNDCAPS)(intptr_t window);               // capability word; 0 unusable
typedef int32_t (*ZUCSNDSTART)(int32_t mode, intptr_t window); // negative: failure
typedef int32_t (*ZUCSNDSTOP)(void);
typedef void (*ZUCSNDSERVE)(void);

// The entry names, in binding order after the version entry.
#define ZUCSND_VERSIONNAME "iSNDdllversion_"

// ---------------------------------------------------------------- stand-in

// Families of the stand-in's test entries.
enum { ZUCSND_WAVEOUT = 0, ZUCSND_DIRECT = 1 };

// Sets a family's capability word and the result of its start entry
// (0 or any negative value; a start that fails leaves output stopped).
typedef void (*ZUCSNDCONFIGURE)(int family, int32_t caps, int32_t startresult);
// Capture to memory from the next start on (1), or not (0).
typedef void (*ZUCSNDCAPTURE)(int on);
// What the stand-in has seen: the frames pulled, an FNV-1a hash of the
// bytes (eight at a time), serves, starts, stops, the family and mode of
// the running output (-1 when stopped) and the sink's name.
struct ZUCSNDSTATUSSTRUCT {
    uint64_t frames;
    uint64_t hash;
    uint32_t serves;
    uint32_t starts;
    uint32_t stops;
    int32_t family;
    int32_t mode;
    char sink[16];
    char calls[512]; // entry names called, comma-separated (clipped)
    uint64_t startthread; // a hash of the thread that last started output
};
typedef void (*ZUCSNDSTATUS)(ZUCSNDSTATUSSTRUCT *status);
// Copies up to max bytes of the captured output from offset on; the count.
typedef int64_t (*ZUCSNDCAPTURED)(void *out, int64_t offset, int64_t max);
// Forgets what was seen and captured and restores the default configuration.
typedef void (*ZUCSNDRESET)(void);

#endif
