// The game's sound manager, the crowd and the announcer, as the game shell
// calls them.
#ifndef GAME_AUDIO_SOUND_H
#define GAME_AUDIO_SOUND_H

#include <cstdint>

#include "game/audio/crowd.h"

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
// through SOUND_Command. The manager owns the main bank, the one audio
// stream (menu music or the announcer's speech archive), a second bank
// loaded in the background, and the four volume settings.

// The four volume settings, 16.16 fractions (65536 = full). Written by the
// sound options screens; the manager scales every level by them.
struct SOUNDOPTIONS {
    int32_t music, crowd, effects, speech;
};
enum { SOUND_DEFAULTVOLUME = 0x9000, SOUND_SPEECHSTREAMSHARE = 0x9999 };
extern SOUNDOPTIONS soundoptions;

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
    char asyncname[256];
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
const char *SOUND_StreamName(int id);

void PBP_Update(int ticks);

// The announcer's dropped fly (player id), home-run correction (variant)
// and foul ball (0 on the fly or first bounce, 1 later, 2 near the line).
void PBP_DropPlayByPlay(int playerid);
void PBP_NoHomeRun(int variant);
void PBP_FoulBall(int argument);

// Announcer events: the type (its priority, 29 none) and name are set, then
// the event's phrase operation is called.
void PBP_SetEventType(int type);
void PBP_SetEventName(const char *name);
void PBP_RunnerScores(int runs);
void PBP_InARundownComment(void);
// The substitution and injury events: the announcer's code, the player's
// identity, the club, 1 when the club is batting; the injury comment's kind.
void PBP_SubstitutionPreamble(int code, int player, int club, int batting);
void PBP_Substitution(int code, int player, int club, int batting);
void PBP_InjuryComment(int kind);

// What the game flow calls: the announcer's set-up for a game and its
// shutdown and its events.
enum { SOUNDCMD_CODECONFIRM = 103, SOUNDCMD_GAMESTART = 1019 };
void PBP_Init(void);
void PBP_ResetSituationMemory(void);
void PBP_Shutdown(void);
void PBP_PickoffAttemptComment(int base, int attempts);
void PBP_StadiumCrowdComment(int park, int crowd);
void PBP_WeatherComment(int hot, int weather);
void PBP_Sponsor(int home, int visitors, int playtype, int option);
void PBP_NicknameGame(void);
void PBP_HistoricalFactComment(void);
void PBP_StadiumInfo(int phrase);
int PBP_StadiumInfoCount(int park);
int PBP_StadiumInfoFirst(int park);
void PBP_ByDev(int phrase);
void PBP_AnnounceBunt(int a, int b, int playerid);
void PBP_NonhitPlay(int location, int balls, int strikes, int homeruns, int visitorruns, int pitcherid,
                    int batterid);
void PBP_RandomScoreComment(int homeruns, int visitorruns);
// The home-run derby's calls: the opening (1 by day, 2 at night), the batter
// up (his id, 1 for the first batter, the next batter's id or 0), his tally
// (his id, home runs, outs or pitches, and the last tally said; non-zero
// when it spoke), a home run (his id, feet, 1000) and any other hit
// (quality, zone, struggling flag, windy flag, sky, crowd kind); the deep
// fly call (the derby flag).
void PBP_DerbyIntroPlay(int flag);
void PBP_AnnounceDerbyBatter(int playerid, int first, int nextplayerid);
int PBP_DerbyStats(int playerid, int homeruns, int count, int lasthomeruns, int lastcount);
void PBP_HomeRunDerbyComment(int playerid, int feet, int value);
void PBP_DerbyHitNothingSpecial(int quality, int zone, int struggling, int windy, int sky, int crowd);
void PBP_Longball(int derby);

// What the fielding code sends: the announcer's catch, tag, throw, safe
// and collision events, whether speech is on and its stream idle.
int PBP_PickCatchFlags(void);
void PBP_CatchPlayByPlay(int kind, int playerid);
void PBP_PlayOutfieldFlyRoutine(void);
void PBP_PlayGroundOut(int argument);
void PBP_PlayOutfieldLineDriveDiving(void);
void PBP_PlayLineDriveOut(void);
void PBP_TagPlayByPlay(int a, int kind, int playerid);
void PBP_PickoffSuccessfulComment(int pickoff);
void PBP_SafeAtBase(int base);
void PBP_ThrowPlayByPlay(int base);
void PBP_PlayCollisionComment(int now);
int SOUND_StreamIdle(void);
int SOUND_SpeechOn(void);

// What the stat texts and the championship celebration send: a league
// leader (player id or -1, scope 1 the majors or 2 + league, place 1-3,
// category), the champions (club) and each champion shown (player id or
// -1).
void PBP_LeaderComment(int playerid, int scope, int place, int category);
void PBP_WorldSeriesWinners(int club);
void PBP_WorldSeriesWinnerPlayer(int playerid);

#endif
