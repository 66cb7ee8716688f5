// Inside the sound library: its state, the sound lock and the sound server,
// the platform layer (output start and stop on the window thread) and the
// binding of the sound driver. Shared by the library's modules.
#ifndef LIB_SND_SNDLIB_H
#define LIB_SND_SNDLIB_H

#include <atomic>
#include <cstdint>

#include "lib/sys/threads.h"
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
    int mode;                     // in use
    std::atomic<int> activetype;  // 0 none, 128 direct, 129 waveout
    int rate;                     // output rate in Hz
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

#endif
