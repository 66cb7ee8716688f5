// The software mixer: 16 channels, one per voice slot, each of which reads
// its samples through a codec, resamples them, and mixes them into the
// stereo main bus at its left and right levels and, at its send level, into
// the reverb's send bus; the reverb's return is added to the main bus once per block and the
// bus is converted into the output format. The sound driver pulls mixed
// frames through iSNDmixbuf.
//
// Every per-channel routine comes from the routine table filled by
// iSNDmixinit. Only the plain floating-point set is built: a bus is pairs of
// floats scaled like 16-bit samples (32767 the loudest).
//
// The mixer has no lock: it is only ever called by the sound library while
// that holds its sound lock (the driver's serve entry runs the fill routine there).
#ifndef LIB_MIX_MIX_H
#define LIB_MIX_MIX_H

#include <cstdint>

// ------------------------------------------------------------ channel routines

struct SNDMIXSTATESTRUCT;
struct SNDRESAMPLESTRUCT;

// Mixing state: a channel's frames are added into a bus at a left and a
// right gain; setting the gains chooses the mix routine suited to them.
typedef void (*SNDMIXFUNC)(SNDMIXSTATESTRUCT *state, int frames, const float *source, float *bus);
typedef void (*SNDSETGAINFUNC)(SNDMIXSTATESTRUCT *state, int left, int right);
typedef void (*SNDMIXSTATESTART)(SNDMIXSTATESTRUCT *state, SNDMIXFUNC *mixslot, SNDSETGAINFUNC *setgainslot);

struct SNDMIXSTATESTRUCT {
    float gainleft;
    float gainright;
    SNDMIXFUNC *mixslot;
    SNDSETGAINFUNC *setgainslot;
};

// Resamplers: the step is 16.16; count gives the number of fresh source
// frames the codec has to supply for the next n frames out; run produces n
// frames and points the output pointer at them (at step 1.0 the source itself).
typedef void (*SNDSETSTEPFUNC)(SNDRESAMPLESTRUCT *state, uint32_t step);
typedef int (*SNDCOUNTFUNC)(SNDRESAMPLESTRUCT *state, int frames);
typedef void (*SNDRUNFUNC)(SNDRESAMPLESTRUCT *state, int frames, float *source, float **out);
typedef void (*SNDRESAMPLESTART)(SNDRESAMPLESTRUCT *state, SNDSETSTEPFUNC *setstepslot, SNDCOUNTFUNC *countslot,
                                 SNDRUNFUNC *runslot);

// One record serves both resamplers. The source the run reads begins with
// the held frames (carried from the previous run, written just in front of
// the new source) followed by the codec's frames; skip whole frames of that
// are passed over before the first output.
struct SNDRESAMPLESTRUCT {
    uint32_t fraction; // 16 bits
    uint32_t step;     // 16.16
    int held;          // frames held: 0, 1 or 2
    int skip;          // frames to pass over after the held one
    float hold[2][2];  // held frames, left and right (mono uses [i][0])
    SNDCOUNTFUNC *countslot;
    SNDRUNFUNC *runslot;
};

// Codecs. Read delivers frames at *out (floats on the 16-bit scale, pairs
// for stereo); 0, or -1 once the sound has ended. Position: frames consumed.
typedef int (*SNDCODECREAD)(void *state, int frames, float **out);
typedef int (*SNDCODECPOS)(void *state);
// Fills the state for the data; returns the state's size in bytes.
typedef int (*SNDCODECSTART)(void *state, const void *data, int frames, int loopstart, int loopend,
                             SNDCODECREAD *readslot, SNDCODECPOS *positionslot);
// The streamer's chunk routine: 0 after storing the next chunk's data and
// frame count, non-zero when none is ready now; a stored address of 0 means
// the stream has ended.
typedef int (*SNDSTREAMFETCH)(const void **chunk, int *frames);

typedef void (*SNDCONVERTFUNC)(int frames, float *bus, void *out);
typedef void (*SNDCLEARFUNC)(void *address, int words);
typedef void (*SNDFLUSHFUNC)(void);
typedef void (*SNDCHANNELDONE)(int channel);

// ------------------------------------------------------------ the mixer

enum {
    SNDMIX_CHANNELS = 16,
    SNDMIX_BLOCK = 256,       // frames per block
    SNDMIX_CODECSTATE = 512,  // bytes of codec state per channel
    SNDMIX_DECODEFRAMES = 2048 + 8, // 256 frames at the largest step, and a little
    SNDMIX_MAXSTEP = 0x80000, // 8.0
    SNDMIX_SILENCEBLOCKS = 500,
};

// Codec table entries (base + 0 one-shot, 1 looped, 2 stream).
enum {
    SNDCODEC_PCM8MONO = 0,
    SNDCODEC_PCM8STEREO = 3,
    SNDCODEC_PCM16MONO = 6,
    SNDCODEC_PCM16STEREO = 9,
    SNDCODEC_XAMONO = 12,
    SNDCODEC_XASTEREO = 15,
    SNDCODEC_IMAMONO = 18,
    SNDCODEC_IMASTEREO = 21,
    SNDCODEC_SPEECH = 27,
    SNDCODEC_ENTRIES = 30,
};

// Play types and compression kinds of iSNDmixstart.
enum { SNDPLAY_MEMORY = 1, SNDPLAY_STREAM = 2 };
enum { SNDCOMP_NONE = 0, SNDCOMP_IMA = 2, SNDCOMP_XA = 7, SNDCOMP_SPEECH = 8, SNDCOMP_SPEECH2 = 9 };

// The routine table, filled by iSNDmixinit.
struct SNDMIXROUTINESTRUCT {
    SNDCODECSTART codecstart[SNDCODEC_ENTRIES]; // 0..29
    SNDMIXSTATESTART mixstate[4];               // 30..33 by source format bit 1, 2, 4, 8
    SNDRESAMPLESTART nearest[4];                // 34..37
    SNDRESAMPLESTART interpolate[4];            // 38..41
    SNDCONVERTFUNC convert[4];                  // 42..45 by output format bit 1, 2, 4, 8
    SNDCLEARFUNC clear;                         // 46
    SNDFLUSHFUNC flush;                         // 47 the end-of-block hook
    float *mainbus;                             // 48
    float *decodebuffer;                        // 49
    float *resamplebuffer;                      // 50
    int frameshift;                             // 51 frame index to bus word index
};
extern SNDMIXROUTINESTRUCT sndmixroutines;

struct SNDMIXCHANNELSTRUCT {
    uint8_t active;
    int8_t left, right;             // current levels, -127..127
    uint8_t send;                   // 0 = no reverb
    int8_t targetleft, targetright;
    int8_t stepleft, stepright;     // +1 or -1
    int8_t sendgain;
    int8_t codecinstance;           // speech codec slot, -1 none
    alignas(8) uint8_t codecarea[SNDMIX_CODECSTATE];
    void *codecstate;               // codecarea, or a speech codec slot
    SNDRESAMPLESTRUCT resample;
    SNDMIXSTATESTRUCT mainstate;
    SNDMIXSTATESTRUCT sendstate;
    SNDCODECREAD codecread;
    SNDCODECPOS codecposition;
    SNDSETSTEPFUNC setstep;
    SNDCOUNTFUNC count;
    SNDRUNFUNC run;
    SNDSETGAINFUNC mainsetgain;
    SNDMIXFUNC mainmix;
    SNDSETGAINFUNC sendsetgain;
    SNDMIXFUNC sendmix;
};
extern SNDMIXCHANNELSTRUCT sndmixchannels[SNDMIX_CHANNELS];

// The mixer's words: the converter and bytes per 256 frames of the output
// format, the output rate, the channel-end callback, the blocks mixed since
// the reverb was last fed, and the two speech codec instance flags.
struct SNDMIXERSTRUCT {
    SNDCONVERTFUNC convert;
    int bytesper256;
    int rate;
    SNDCHANNELDONE channeldone;
    int silence;
    int speechused[2];
    // Bytes of sample data from the data address that the starting codec
    // may read; -1 when the caller did not say (plain PCM checks its frame
    // count against the data where it is loaded).
    int32_t databytes;
};
extern SNDMIXERSTRUCT sndmixer;

// The streamer's chunk routine, installed by the audio streamer; stream
// codecs call it.
extern SNDSTREAMFETCH sndstreamfetch;
// Asks the streamer for a stream codec's next chunk: 1 with one (its data
// and frame count stored), 0 when none is ready now (the codec plays
// silence and asks again), -1 when the stream has ended (*chunk becomes 0).
int iSNDcodecfetch(const uint8_t **chunk, int *frames);
// Bytes of sample data in the chunk the last successful fetch stored: the
// codecs whose frame count does not bound their reading stop there.
extern int32_t sndstreamchunkbytes;

int iSNDmixinit(int mode, SNDCHANNELDONE channeldone);
int iSNDmixformat(int mode);
// 0; -7 for a looped speech-codec sound and -9 when both speech codec
// instances are taken (the voice is refused). Other faults are fatal.
int iSNDmixstart(int channel, int format, int compression, int playtype, const void *data, int frames,
                 int loopstart, int loopend, int left, int right, uint32_t step, int quality, int send,
                 int32_t databytes = -1);
void iSNDmixbuf(void *out, int frames);
int iSNDmixvol(int channel, int left, int right);
int iSNDmixpitch(int channel, uint32_t step);
int iSNDmixsend(int channel, int send);
int iSNDmixstop(int channel);
int iSNDmixposition(int channel);

// Output format and rate of a mode word (0 when none); bytes per 256 frames.
int iSNDmixformatbit(int mode);
int iSNDmixrate(int mode);

// Levels for the voice layer.
void iSNDmixpanlevels(int pan, int volume, int *left, int *right);
void iSNDanglegains(int angle, int volume, int *first, int *second);
void iSNDmixanglelevels(int angle, int volume, int *first, int *second);
void iSNDmixsurroundlevels(int angle, int volume, int *first, int *second, int c, int d);
float iSNDcentstoratio(int cents);
uint32_t iSNDmixstep(int samplerate, int outputrate, int cents);

// ------------------------------------------------------------ plain routines

void iSNDmixmonostate(SNDMIXSTATESTRUCT *state, SNDMIXFUNC *mixslot, SNDSETGAINFUNC *setgainslot);
void iSNDmixstereostate(SNDMIXSTATESTRUCT *state, SNDMIXFUNC *mixslot, SNDSETGAINFUNC *setgainslot);
void iSNDmixmono(SNDMIXSTATESTRUCT *state, int frames, const float *source, float *bus);
void iSNDmixstereo(SNDMIXSTATESTRUCT *state, int frames, const float *source, float *bus);
void iSNDnearestmono(SNDRESAMPLESTRUCT *, SNDSETSTEPFUNC *, SNDCOUNTFUNC *, SNDRUNFUNC *);
void iSNDneareststereo(SNDRESAMPLESTRUCT *, SNDSETSTEPFUNC *, SNDCOUNTFUNC *, SNDRUNFUNC *);
void iSNDinterpmono(SNDRESAMPLESTRUCT *, SNDSETSTEPFUNC *, SNDCOUNTFUNC *, SNDRUNFUNC *);
void iSNDinterpstereo(SNDRESAMPLESTRUCT *, SNDSETSTEPFUNC *, SNDCOUNTFUNC *, SNDRUNFUNC *);
float iSNDlerpmono(const float *a, float f);
void iSNDlerpstereo(const float *a, float f, float *out);
void iSNDconvert8mono(int frames, float *bus, void *out);
void iSNDconvert8stereo(int frames, float *bus, void *out);
void iSNDconvert16mono(int frames, float *bus, void *out);
void iSNDconvert16stereo(int frames, float *bus, void *out);
void iSNDmixclear(void *address, int words);
void iSNDmixflush(void);
// Adds the mono work buffer to both sides of the bus at full level.
void iSNDmixaddmono(int frames, const float *source, float *bus);

// ------------------------------------------------------------ PCM codecs

// Installs the plain PCM start routines into entries 0..11 and builds the
// 8-bit look-up table.
void iSNDpcminstall(SNDCODECSTART *table);
extern float sndpcm8table[256];

// ------------------------------------------------------------ ADPCM and speech codecs

// Install their start routines into entries 12..23 and 24, 27, 29.
void iSNDimainstall(SNDCODECSTART *table);
void iSNDxainstall(SNDCODECSTART *table);
void iSNDspeechinstall(SNDCODECSTART *table);
// The IMA ADPCM difference of a nibble at a step index (0..88).
int iSNDimadifference(int index, int nibble);
// The IMA step for each index 0..88.
extern const int sndimasteps[89];

// The speech codec's state; two shared instances serve every channel.
enum { SNDSPEECH_HISTORY = 364, SNDSPEECH_FRAME = 432, SNDSPEECH_SUBFRAME = 108 };
struct SNDSPEECHSTATESTRUCT {
    const uint8_t *next; // bit reader: the next byte, the end of the data
    const uint8_t *end;
    uint32_t bits;
    int count;
    int grid;
    int threshold;
    float gain[64];
    float reflection[12];
    float memory[12];            // the last 12 outputs, newest last
    float history[SNDSPEECH_HISTORY]; // the last excitation samples, newest last
    float frame[SNDSPEECH_FRAME];
    int total, left, delivered;  // one-shot
    const uint8_t *chunk;        // stream: 1 before the first fetch
    int chunksamples, chunkused;
};
extern SNDSPEECHSTATESTRUCT sndspeechstates[2];
// Pieces of the speech decoder, for the codec and its tests.
void iSNDspeechheader(SNDSPEECHSTATESTRUCT *s);
void iSNDspeechframe(SNDSPEECHSTATESTRUCT *s);
// Direct-form coefficients b[1..12] (b[0] unused) of reflection k[0..11].
void iSNDspeechdirect(const float *k, float *b);
extern const float sndspeechreflection[64];

// ------------------------------------------------------------ reverb

enum { SNDFX_MEMORY = 5700 };
int iSNDfxinitreverb(int rate, int preset);
int iSNDfxprime(int rate, float seconds);
void iSNDfxreverb(int count, float *buffer);
void iSNDfxsendsum(int frames, const float *sendbus, float *buffer);
// 1 once iSNDfxinitreverb has assigned the delay lines.
int iSNDfxready(void);
// No reverb, its lines and low-pass memory silent: the load-time state
// (tests).
void iSNDfxreset(void);

#endif
