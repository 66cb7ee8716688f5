// The game's sound manager, the crowd and the announcer, as the game shell
// calls them.
#ifndef GAME_AUDIO_SOUND_H
#define GAME_AUDIO_SOUND_H

#include <atomic>
#include <cstdint>

#include "game/audio/crowd.h"
#include "lib/cmn/file.h"

// Sound manager commands used by the shell.
enum {
    SOUNDCMD_START = 1,      // argument 200000
    SOUNDCMD_STOP = 2,
    SOUNDCMD_LOADBANK = 3,   // argument 0 the game's bank, 1 the front end's
    SOUNDCMD_UNLOADBANK = 4,
    SOUNDCMD_OPENSTREAM = 5,
    SOUNDCMD_QUEUESPEECH = 6,
    SOUNDCMD_STOPSTREAM = 7,
    SOUNDCMD_MENUSOUND = 1014,
    SOUNDCMD_ATTRACT = 1015,
    SOUNDCMD_MUSICVOLUME = 1018,
    SOUNDCMD_CROWDVOLUME = 1021,
};

// ------------------------------------------------------------ the sound manager
//
// The game's one entry to the sound library: every subsystem asks for sound
// through SOUND_Command. The manager holds the main bank, a
// background-loaded second bank, the single audio stream (the menus' music
// or the announcer's speech archive) and the four volumes.

// The four volume settings, 16.16 fractions (65536 = full). The game's one
// set of volumes: written by the sound options screens (and the pause
// menu's sliders), read by the manager, the crowd (CROWD_CrowdSetting,
// CROWD_EffectsSetting) and the announcer's gates. The four volume words of
// the league's settings record (gamesettings, offsets 12-24) are kept for
// the stored record's layout only and drive nothing.
struct SOUNDOPTIONS {
    int32_t music, crowd, effects, speech;
};
enum { SOUND_DEFAULTVOLUME = 0x9000, SOUND_SPEECHSTREAMSHARE = 0x9999 };
extern SOUNDOPTIONS soundoptions;
// A volume read whole: the pause menu's sliders write the words on the game
// thread while the crowd's timer reads them on its own (the sliders store
// them whole too).
inline int32_t SOUND_Volume(int32_t &word)
{
    return std::atomic_ref<int32_t>(word).load(std::memory_order_relaxed);
}

struct CDSTREAMSTRUCT;

// The manager's words, written on the game thread (the background load
// completes on the asynchronous reader and is collected by a poll).
struct SOUNDMANAGERSTRUCT {
    int mainbank;            // -1 none
    void *mainblock;
    int streambuffer;        // the CD streams' buffer size (command 1)
    CDSTREAMSTRUCT *stream;
    int streamsetup;
    int menumusic;
    int menutrack;           // 0..2
    uint32_t nexttrack;      // tick of the next menu track, 0 none
    int asyncpending;
    int asyncrequest;
    void *asyncblock;
    char asyncname[FILE_BUILTBYTES];
    int asyncregister;
    int asyncbank;           // -1 none
    int previewhandle;
    int speechvoice;         // cleared by command 1; the announcer's fade reads it
    int started;             // between command 1 and command 2: the reader runs
};
extern SOUNDMANAGERSTRUCT soundmanager;

// S(f, n): the 16.16 fraction f of n, halves rounded up.
int SOUND_Scale(int32_t fraction, int n);

// Command codes and their argument; the two further words are ignored.
int SOUND_Command(int command, int argument, int unused1 = -1, int unused2 = -1);
void SOUND_Update(void);
int SOUND_PlayPatch(int bank, int patch, int volume);
int SOUND_PlayEffect(int patch, int volume);
int SOUND_PlayEffectUnscaled(int patch, int volume);
// A bank file handed to the library (SNDbankadd): one that does not start
// with the bank's tag is refused here with SND_ERR_TAG, as the library
// would refuse it, since the library ends the program on it instead; the
// caller names the file and plays on without its sounds.
int SOUND_AddBank(int *bankid, const void *image, int size);
void SOUND_StartStream(int id);
void SOUND_StopStream(void);
void SOUND_StopStreamNow(void);
void SOUND_QueueSpeech(int offset);
// The manager's main bank id (-1 when none is loaded).
int SOUND_MainBank(void);
// Background bank loads: 0 when the load started (or the same file is
// held), -1 otherwise; plays of the loaded bank's patch with the velocity
// scaled by the crowd setting: the handle, or 0 while a load is pending.
int SOUND_LoadBankAsync(const char *name, int registerbank);
void SOUND_PollBankAsync(void);
void *SOUND_GetAsyncBank(void);
int SOUND_PlayAsyncBankPatch(int patch, int volume);
// The same patch again through the background bank's play definition with
// a pan and a velocity as given (the definition's pan returns to 64): the
// handle, or 0 while a load is pending.
int SOUND_PlayAsyncBankEcho(int patch, int pan, int velocity);
// Removes the background bank, frees its data and forgets it (a load under
// way is left to finish).
void SOUND_FreeAsyncBank(void);
// The stream's file for an id 0..43 (the music folder's, or the speech
// archive for 7); an empty name for ids outside the table.
// The stream id of the announcer's speech archive.
enum { SOUND_SPEECHSTREAM = 7 };
const char *SOUND_StreamName(int id);

// What the game flow sends the sound manager at a game's start.
enum { SOUNDCMD_CODECONFIRM = 103, SOUNDCMD_GAMESTART = 1019 };

int SOUND_StreamIdle(void);
int SOUND_SpeechOn(void);

// The announcer: its engine and every event entry point.
#include "game/audio/pbp.h"

#endif
