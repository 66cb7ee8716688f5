// The sound library: start-up and shutdown, the return codes shared by every
// sound operation, and the calls the game makes.
#ifndef LIB_SND_SND_H
#define LIB_SND_SND_H

// Return codes of the whole library; 0 is success and a non-negative result
// of a play call is a sound handle.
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

// Stops every playing sound.
void SNDstopall(void);

// The audio streamer's played-chunk count; -10 when sound is not
// initialised, -14 while the streamer is idle.
int getstreamplayed(void);
// The effective volume of the streamer's voice; -10 when sound is not
// initialised.
int SNDstreamgetvol(void);

// Ramps the music stream's volume to volume over ticks.
int SNDstreamautovol(int ticks, int volume);

// Fades the crowd ambience out over that many ticks.
void SNDcrowdfadeout(int ticks);

// Audio chunks queued in the speech streamer; negative when the streamer
// is not set up or sound is off.
int SNDstreamqueued(void);

#endif
