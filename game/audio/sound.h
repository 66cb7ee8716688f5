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

// The game flow's announcer events, each under its event's name: the game
// start (play type, two league options, the day flag, home and visiting
// club, the starting pitcher's id and throwing hand, the season-progress
// flag) and its short form; the voice fading, the queue dropped; the at-bat
// flags of a new batter.
void PBP_StartGame(int playtype, int option1, int option2, int dayflag, int home, int visitors, int pitcherid,
                   int hand, int progress);
void PBP_StartGameQuick(void);
void PBP_FadeVoice(int ticks, int volume);
void PBP_Reset(void);
int PBP_PickAtBatFlags(void);
// Between batters: the batter (id, club, 1 for the first batter of the
// half), a special player (id), the pitch he hit (pitch kind), the offence
// going well or badly (1 for a big margin).
void PBP_AnnounceBatter(int playerid, int club, int first);
void PBP_SpecialPlayerComment(int playerid);
void PBP_HitSpecificPitchColor(int pitch);
void PBP_GenericOffenseGood(int flag);
void PBP_GenericOffenseBad(int flag);
// Before the pitch.
void PBP_PrePitchSacBunt(void);
void PBP_PrePitchSqueezeBunt(void);
void PBP_PrePitchBunt4Hit(void);
void PBP_PrePitchHitNRun(void);
void PBP_PrePitchSacFly(int flag);
void PBP_PrePitchTakePitch(void);
void PBP_PrePitchIntentionalWalk(int flag);
void PBP_PrePitchMoveRunner(int inning, int innings, int battingruns, int otherruns);
// The pitch and the ball in play: a steal under way (base), the contact
// (quality, zone, a fast pitch, the batter's side), the home run (grand
// slam, club, visitors batting) and its comment (left the field, wall hit,
// feet, home team batting).
void PBP_ActiveStealComment(int base);
void PBP_HitSpecificPitch(int quality, int zone, int fast, int batterside);
void PBP_Homerun(int grandslam, int club, int visitorsbatting);
void PBP_PlayHomerComment(int leftfield, int wallhit, int feet, int homebatting);
// After the play. Runner flags: bit 2 the runner of slot 3, bit 1 of slot
// 2, bit 0 of slot 1.
void PBP_GoodPlayExecutionComment(int flag);
void PBP_PlayDoublePlay(int flag);
void PBP_DoublePlay(void);
void PBP_DoublePlayDetail(int outs, int linedrive, int firstfielder, int thirdrunnerout);
void PBP_PlayTriplePlay(void);
void PBP_PlayBuntComment(int flag);
void PBP_PlayErrorComment(int errors, int playerid, int pickoff);
void PBP_PlayHitComment(int flag, int playerid, int club, int base, int runs, int inning);
void PBP_PostPlayHitNRun(int flag, int outs);
void PBP_PlaySingleOffensive(int detail);
void PBP_GoodHittingComment(int flag);
void PBP_PlayDoubleComment(int groundball, int wallhit);
void PBP_PlayTripleComment(void);
void PBP_StealColor(int kind, int playerid, int steals, int inning, int rundown);
void PBP_PlayLastOutComment(int gameover, int batterreached, int runnerflags);
void PBP_PostPlaySacBunt(int advanced, int safe, int twoouts, int sacfly);
void PBP_PostPlayBunt4Hit(void);
void PBP_PostPlaySacFlyScore(int batterout);
void PBP_PostPlaySacFlyNoScore(int runnerson);
void PBP_SuggestRelief(int flag);
void PBP_PlayOutsAndRunners(int outs, int runnerflags);
// The half-inning and the game's end: the inning, the innings, the home
// side batted, both clubs, both runs, the season flag and the bottom of
// the last inning; the final (clubs, runs, game kind, championship flag,
// innings) and the home team's tune.
void PBP_PlayAfterInningComment(int inning, int innings, int homebatting, int home, int visitors, int homeruns,
                                int visitorruns, int season, int lastinning);
void PBP_PostGame(int home, int visitors, int homeruns, int visitorruns, int kind, int championship, int innings);
void PBP_HomeTeamWinTunes(void);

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
