// Inside the sound library: its state, the sound lock and the sound server,
// the platform layer (output start and stop on the window thread) and the
// binding of the sound driver. Shared by the library's modules.
#ifndef LIB_SND_SNDLIB_H
#define LIB_SND_SNDLIB_H

#include <atomic>
#include <cstdint>
#include <vector>

#include "lib/sys/threads.h"
#include "lib/snd/snd.h"
#include "platform/zucsnd.h"

typedef void (*SNDHOOK)(void);

// The library's words. Written by SNDinit and SNDrestore on the game
// thread; the counters by the sound server; the hooks by the crowd player,
// the bank layer and the streamer when they start.
struct SNDSTATESTRUCT {
    std::atomic<int> initialised;
    MUTEXSTRUCT *lock;                 // the sound lock
    std::atomic<int> nesting;          // holders of the sound lock
    std::atomic<int> pending;          // server calls that found it held
    std::atomic<int> inserver;         // iSNDserver is running
    std::atomic<int> lastrate;         // timer rate the server last saw
    std::atomic<uint32_t> ratebase;    // timerevents when it saw it
    std::atomic<uint32_t> timerticks;  // timer ticks since then
    std::atomic<uint32_t> serverticks; // server ticks run; voices' clock
    int mastervolume;                  // 0..127
    SNDHOOK crowdservice;              // run every server tick
    SNDHOOK crowdrestore;              // the shutdown hooks, in their order
    SNDHOOK bankremoveall;
    SNDHOOK streamrestore;
};
extern SNDSTATESTRUCT sndstate;

// The platform layer's words.
struct SNDPLATFORMSTRUCT {
    int requestedmode;
    int requestedtype;
    std::atomic<int> mode;        // in use; written inside the sound lock
    std::atomic<int> activetype;  // 0 none, 128 direct, 129 waveout
    std::atomic<int> rate;        // output rate in Hz; read by the server's voices
    std::atomic<int> done;        // the window-thread worker has finished
    int result;                   // its result
    int serverregistered;
    int activateregistered;
    int exitregistered;
};
extern SNDPLATFORMSTRUCT sndplatform;

// The driver's entries, bound by name.
struct SNDDRIVERSTRUCT {
    ZUCSNDCAPS waveoutcaps;
    ZUCSNDSTART waveoutstart;
    ZUCSNDSTOP waveoutstop;
    ZUCSNDSERVE waveoutserve;
    ZUCSNDCAPS directcaps;
    ZUCSNDSTART directstart;
    ZUCSNDSTOP directstop;
    ZUCSNDSERVE directserve;
};
extern SNDDRIVERSTRUCT snddriver;

// The library file's name as the program asks for it.
extern const char *snddrivername;

void iSNDlock(void);
void iSNDunlock(void);
void iSNDserver(void);
void iSNDservertick(void);
void iSNDactivate(int active);

int iSNDloaddll(void);
void iSNDfreedll(void);
int iSNDdrivercaps(int drivertype);
void iSNDdriverserve(void);
int iSNDinitformat(int mode, int drivertype);
int iSNDplatforminit(int mode, int drivertype);
int iSNDplatformrestore(void);
int iSNDplatformstop(void);
int iSNDplatformstart(void);
// Chooses the reverb preset: 10, 20, 30, 40, 50, 100, 110 and 120 start the
// reverb at the output rate; nothing else does anything.
void iSNDsetreverb(int preset);
// The configured preset: none.
extern int sndreverbpreset;

// The voice layer's part of start-up, the server tick and channel ends.
void iSNDclearslots(void);
void iSNDvoiceclear(void);
void iSNDvoiceserve(void);
void iSNDvoicedone(int channel);
void iSNDvoicerepitch(void);

// ------------------------------------------------------------ banks
//
// A bank image is never written: every self-relative offset is resolved,
// checked against the image's size, into the slot's own table below.

enum { SND_BANKSLOTS = 10, SND_VOICES = 16, SND_MAXNOTEVOICES = 5 };
enum { SNDPATCH_NONE = 0, SNDPATCH_FIXED = 1, SNDPATCH_TAGGED = 2 };

// A layer's sample, checked: the frame count fits the data, the loop points
// fit the frames.
struct SNDSAMPLESTRUCT {
    const uint8_t *data;
    int bits, channels, compression, rate;
    int frames, loopstart, loopend;
    int quality;  // tagged: resampling quality 0..100
    int method3d; // tagged: 0 stereo pan, 1 Pro-Logic
    const uint8_t *timbre; // fixed patches: the 'TMpl' record, checked at play
    int32_t bytes; // the data there is from data on, for the codecs of compressed data
};

// One layer of either patch kind, as the voices read it.
struct SNDLAYERSTRUCT {
    int vello, velhi, keylo, keyhi;
    uint32_t mask;
    int priority, rootkey, segcount, release, defbend, bendrange, send, voices;
    int pan, panrange, volume, volrange, tuning, pitchrange;
    const int8_t *volcurve, *pancurve, *bendcurve; // 128 entries, or null
    const uint8_t *envelope; // 8-byte segments, max(1, segcount) of them
    // tagged patches only
    int startlevel, panscale;
    const int8_t *tremolo, *vibrato; // at least one period, or null
    int tremperiod, tremrandom, vibperiod, vibdepth, vibrandom;
    SNDSAMPLESTRUCT sample;
};

// A patch resolved: for a fixed patch its header fields and layers; for a
// tagged patch its layers and, in stream order, the layers and the random
// pitch draws (a draw is stored as -(range + 1)).
struct SNDPATCHSTRUCT {
    int kind;
    const uint8_t *image;
    int version, playtype, tuning, pan, volume; // fixed
    int subtype, chunkrate;                     // tagged
    std::vector<SNDLAYERSTRUCT> layers;
    std::vector<int> order;
};

struct SNDBANKSLOTSTRUCT {
    const uint8_t *header; // 0 = free slot
    size_t headersize;     // bytes registered
    const uint8_t *samples; // sample data, or null
    size_t samplesize;
    int version, count;
    std::vector<SNDPATCHSTRUCT> patches; // count entries
    int shortsamples;                    // samples cut to the image's end at registration
};
extern SNDBANKSLOTSTRUCT sndbanks[SND_BANKSLOTS];

// The random offset of a range r: -r up to just below r.
int iSNDrandomrange(int range);
// Whether the mixer has a codec for the sample's compression kind in the
// sample's format: 1, or 0 for a kind it would refuse when the sample
// plays, which ends the program. Registration refuses such a patch (the
// bank's code -8), so that the bank's loader can name the file.
int iSNDplayablekind(const SNDSAMPLESTRUCT *sample);
// Fits a sample's frame count (plain PCM) and loop points to the bytes
// available from its start; 1 when frames were cut off.
int iSNDfitsample(SNDSAMPLESTRUCT *sample, int64_t available);
// Resolves the tagged patch at header position at into patch: 8, or -1
// (no layer), -8 (a record or table outside the image, or a sample the
// mixer cannot play).
int iSNDresolvetaggedpatch(SNDBANKSLOTSTRUCT *bank, size_t at, SNDPATCHSTRUCT *patch);
// A tag value of 1 to 4 bytes, big-endian and signed; other lengths 0.
int32_t iSNDtagvalue(const uint8_t *value, uint32_t length);

// ------------------------------------------------------------ voices

struct SNDVOICESTRUCT {
    int32_t handle;          // the note's first voice; -1 on its other voices
    uint8_t members[4];      // first voice: the note's other slots (0xFF none)
    uint16_t patch;
    int8_t bank;
    uint8_t chunkrate;
    uint8_t state;           // 0 free, 1 playing, 2 linked master waiting
    uint8_t playtype;
    uint8_t priority;
    uint8_t pan;             // final pan
    int16_t basepitch;       // cents
    int16_t pitch;           // what the mixer gets
    uint32_t starttick;
    int32_t rampstep;        // 16.16 per tick
    int32_t ramptarget;
    int32_t volume;          // 16.16 0..127
    int32_t envstep;
    int32_t envlevel;
    int32_t envticks;
    uint8_t notevolume;
    uint8_t effective;
    uint8_t layerpan;
    uint8_t bend;
    uint8_t segcount, segindex, release;
    int8_t panscale;
    uint8_t send, fxlevel;
    uint8_t linkmaster, link;
    uint8_t tremperiod, vibperiod, tremphase, vibphase;
    int16_t vibdepth;
    int16_t bendrange;       // cents
    uint8_t leader;
    const uint8_t *envelope;
    const int8_t *volcurve, *pancurve, *bendcurve, *tremolo, *vibrato;
};
extern SNDVOICESTRUCT sndvoices[SND_VOICES];

// The platform values of each voice's channel.
struct SNDCHANNELSTRUCT {
    uint16_t rate;
    uint8_t bits, channels, compression;
    uint8_t method3d; // 0 stereo pan, 1 Pro-Logic
    uint8_t panmode;  // 1 pan, 0 3D position
    int8_t gain[2];   // Pro-Logic gains
    uint16_t position;
    int32_t frames;
};
extern SNDCHANNELSTRUCT sndchannels[SND_VOICES];

// The slot of a live handle, or -1.
int iSNDvoiceofhandle(int handle);
int iSNDallocvoices(uint32_t mask, int count, int priority, int *handle);
int iSNDplaypatch(const SNDPATCHSTRUCT *patch, const SNDPLAYDEFSTRUCT *definition);
int iSNDplaytaggedpatch(const SNDPATCHSTRUCT *patch, const SNDPLAYDEFSTRUCT *definition);
// Starts the voice's mixer channel on the sample: the mixer's result.
int iSNDstartvoice(int slot, const SNDSAMPLESTRUCT *sample, int playtype);
void iSNDcalcpitch(SNDVOICESTRUCT *voice);
void iSNDcalcvol(SNDVOICESTRUCT *voice);
// Hands the effective volume (levels) and the current pitch to the mixer.
void iSNDvol(int slot);
void iSNDpitchbend(int slot);
// Volume of one handle (and its link) at once, ramp cancelled.
int iSNDsetvol(int handle, int volume);

// ------------------------------------------------------------ streamer

// Silences a stream chunk's samples by the compression of the voice slot's
// channel.
void iSNDclearchunk(void *samples, int frames, int slot);
// The streamer's system task: loads, plays and changes format.
int32_t iSNDstreamservice(int32_t argument, int32_t late);

// Little-endian fields of sound files: a signed 32-bit value and a signed
// 16-bit one.
inline int32_t sndle32(const uint8_t *p)
{
    return (int32_t)((uint32_t)p[0] | (uint32_t)p[1] << 8 | (uint32_t)p[2] << 16 | (uint32_t)p[3] << 24);
}
inline int sndle16(const uint8_t *p) { return (int16_t)(p[0] | p[1] << 8); }

inline int sndclamp(int v, int lo, int hi) { return v < lo ? lo : v > hi ? hi : v; }

#endif
