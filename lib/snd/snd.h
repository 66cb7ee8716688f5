// The sound library: start-up and shutdown, the return codes shared by every
// sound operation, and the calls the game makes.
#ifndef LIB_SND_SND_H
#define LIB_SND_SND_H

#include <cstdint>

// The library's return codes: 0 for success; a play call's result, when
// not negative, is the sound's handle.
enum {
    SND_OK = 0,
    SND_ERR_STATE = -1,       // wrong state, start failed, driver not loaded
    SND_ERR_TAG = -7,         // wrong record tag
    SND_ERR_ARGUMENT = -8,    // bad argument or handle
    SND_ERR_FULL = -9,        // list full
    SND_ERR_NOTINIT = -10,    // sound not initialised, or no usable driver
    SND_ERR_VERSION = -11,    // version mismatch
    SND_ERR_QUEUEFULL = -13,  // stream queue full
    SND_ERR_NOSTREAM = -14,   // streamer not set up
    SND_ERR_PREREQUISITE = -16, // timer or main window missing; streamer already set up
};

// Driver types of SNDinit; any other value (the game passes -1) chooses.
enum { SND_DRIVER_DIRECTSOUND = 128, SND_DRIVER_WAVEOUT = 129 };

// Mode words: format bits 1 (8-bit mono), 2 (8-bit stereo), 4 (16-bit mono),
// 8 (16-bit stereo); rate bits 0x100 8000 Hz .. 0x2000 44100 Hz; 0x20000 the
// driver's option. -1 takes whatever the driver offers.
int SNDinit(int mode, int drivertype);
int SNDrestore(void);
int SNDreinit(int mode, int drivertype);

// ------------------------------------------------------------ banks

// Registers a bank image of size bytes ('BNKl' with 'PATl' and tagged "PT"
// patches) in the first free of 10 bank slots and writes its id: 8 when a
// patch was resolved, 7 when the bank holds none, or a negative code. The
// image is only read; it must stay in place while the bank is registered.
int SNDbankadd(int *bankid, const void *image, int size);
// The same with the patch headers and the sample data in two images.
int SNDbankadd2files(int *bankid, const void *header, int headersize, const void *samples, int samplesize);
// Removes one bank (its voices stop) or all of them (-1).
int SNDbankremove(int bankid);
// How many samples of a registered bank ran past the end of its image and
// were cut to the bytes there (a file cut short plays what it holds), or a
// negative code.
int SNDbankshort(int bankid);
// A version 2 bank's header size, and a copy of the header in which the bank
// then lives (the loaded image may go when it holds no patch).
int SNDbankheadersize(int bankid);
int SNDbankheadercopy(void *destination, int bankid);
// The same for one tagged patch that carries a header size.
int SNDpatheadersize(int bankid, int patch);
int SNDpatheadercopy(void *destination, int bankid, int patch);
// An empty version 2 bank of count patch entries written into memory (at
// least SNDbankheadersizefor(count) bytes) and registered: its id. Patches
// of size bytes are then resolved into it one by one against their sample
// data (SNDpatchadd writes the entry it took). Both images stay in place
// while the bank is registered.
int SNDbankheadersizefor(int count);
int SNDbankcreate(int count, void *memory, int size);
int SNDpatchadd(int bankid, int *patchnumber, const void *patch, int patchsize, const void *samples,
                int samplesize);

// ------------------------------------------------------------ voices

// What to play. Byte fields are signed; -1 takes the patch's own value
// where stated. 16 bytes.
struct SNDPLAYDEFSTRUCT {
    int32_t patch;     // index into the bank's patch table
    int8_t bank;       // bank id 0..9
    int8_t key;        // 0..127, -1 = 60
    int8_t velocity;   // 0..127, -1 = 127
    int8_t pan;        // 0..127, 64 centre, -1 = 64
    int8_t volume;     // 0..127, -1 = 127
    int8_t bend;       // 0..127, 64 centre, -1 = the layer's default
    int8_t fxlevel;    // tagged patches: 0..127, -1 = 127
    uint8_t position3d; // tagged patches: 0 stereo pan, else the position
    uint16_t position; // handed to the mixer's 3D law
    int16_t last;      // passed along, not used
};
static_assert(sizeof(SNDPLAYDEFSTRUCT) == 16, "play definition is 16 bytes");

// The ramp target that stops the sound when it is reached.
enum { SND_AUTO_STOP = -1 };

int SNDplaysetdef(SNDPLAYDEFSTRUCT *definition);
// A sound handle (>= 0) or a negative code.
int SNDplay(const SNDPLAYDEFSTRUCT *definition);
int SNDstop(int handle);
// Stops every playing sound.
void SNDstopall(void);
// 1 once the handle names no sound, 0 while it does.
int SNDdone(int handle);
int SNDvol(int handle, int volume);
int SNDrampvol(int handle, int ticks, int volume);
int SNDpitchbend(int handle, int bend);
int SNDmastervol(int volume);
// The effective volume 0..127 of the handle's sound.
int SNDgetvol(int handle);

// ------------------------------------------------------------ crowd ambience

// Attaches a 'CRDl' record of size bytes whose loops are patches of the
// bank; the record is only read and must stay in place until
// SNDcrowdrestore.
int SNDcrowdinit(int bankid, const void *record, int size);
// Starts the loops at the crowd volume; the second value is not read.
int SNDcrowdstart(int volume, int unused);
int SNDcrowdsection(int section);
// The target of the walking crowd level, 0..511.
int SNDcrowdlevel(int level);
int SNDcrowdvol(int volume);
int SNDcrowdfadeout(int ticks);
int SNDcrowdfadein(int ticks);
int SNDcrowdstop(void);
int SNDcrowdrestore(void);

// ------------------------------------------------------------ audio streamer
//
// One long sound that arrives in chunks from a CD stream (cdstream.h): music
// files, the speech archive, a movie's sound track. Chunks: 'SCHl' a tagged
// patch describing the sample format, 'SCCl' the file's data-chunk count,
// 'SCDl' a frame count and the samples, 'SCLl' a byte offset to loop to,
// 'SCEl' the file's end.

struct CDSTREAMSTRUCT;

// Set-up mode: files played by name on one stream voice with the
// definition's volume, pan, bend and effect level.
int SNDstreamsetup(CDSTREAMSTRUCT *stream, const SNDPLAYDEFSTRUCT *definition);
// Plays a file from a byte offset, or queues it behind the current one: 0,
// -10, or -13 when the queue is full.
int SNDstreamplay(const char *path, int offset);
// Preloaded mode: loads chunks (waiting at most timeout server ticks) for
// SNDstreamstart; the number of data chunks loaded.
int SNDstreaminit(CDSTREAMSTRUCT *stream, int preload, int timeout, int buffersize, int endmarking);
int SNDstreamstart(int chunkrate, int volume);
int SNDstreamstop(void);
int SNDstreamrestore(void);
// Queued data chunks; -14 when idle.
int SNDstreamqueued(void);
int SNDstreamvol(int volume);
int SNDstreamautovol(int ticks, int volume);
// Buffered milliseconds; -14 unless playing.
int SNDstreambuftime(void);
// The read service: wakes a waiting loader once ms of sound is buffered.
void SNDstreamsetbuftime(int milliseconds);
// The played-chunk count; -10 when sound is not initialised, -14 while the
// streamer is idle.
int getstreamplayed(void);
// The volume the stream voice plays at; the stored volume when no stream
// voice is playing; -10 before sound is set up.
int SNDstreamgetvol(void);
// The handle of the stream voice while it sounds, else -1 (also before
// the library starts).
int SNDstreamvoice(void);

#endif
