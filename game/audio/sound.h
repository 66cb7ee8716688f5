// The game's sound manager, the crowd and the announcer, as the game shell
// calls them.
#ifndef GAME_AUDIO_SOUND_H
#define GAME_AUDIO_SOUND_H

#include <cstdint>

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
int SOUND_LoadBankAsync(const char *name, int registerbank);
void SOUND_PollBankAsync(void);
void *SOUND_GetAsyncBank(void);
int SOUND_PlayAsyncBankPatch(int patch, int volume);
// The stream's file for an id 0..43 (the music folder's, or the speech
// archive for 7); an empty name for ids outside the table.
const char *SOUND_StreamName(int id);

void CROWD_Init(void);
void CROWD_StartGame(void);
void CROWD_Update(void);
void CROWD_Excitement(void);

void PBP_Update(int ticks);

// Crowd reactions to the runners and the outs.
void CROWDEVENT_RunnerReachedBase(void);
void CROWDEVENT_RunScores(void);
void CROWDEVENT_OutRecorded(void);
void CROWDEVENT_RunnerSlide(void);
// Cues at motion frames, with the event (sequence x 65536 + key frame), the
// figure's player (or null) and its motion state.
struct ACTORSTRUCT;
struct MOTIONSTATESTRUCT;
void CROWDEVENT_MotionCue1(int32_t event, ACTORSTRUCT *player, MOTIONSTATESTRUCT *state);
void CROWDEVENT_MotionCue7(int32_t event, ACTORSTRUCT *player, MOTIONSTATESTRUCT *state);
void CROWDEVENT_MotionCue28(int32_t event, ACTORSTRUCT *player, MOTIONSTATESTRUCT *state);
void CROWDEVENT_MotionCue57(int32_t event, ACTORSTRUCT *player, MOTIONSTATESTRUCT *state);
void CROWDEVENT_MotionCue83(int32_t event, ACTORSTRUCT *player, MOTIONSTATESTRUCT *state);
void CROWDEVENT_MotionCue92(int32_t event, ACTORSTRUCT *player, MOTIONSTATESTRUCT *state);
void CROWDEVENT_UmpireCall(void);
void CROWDEVENT_Throw(void);
// The crowd hears the swing (or the take) as the pitch reaches the plate.
void CROWDEVENT_Swing(void);

// The ball's cues: bounces, a wall hit, a ball stopped high by a fielder;
// the announcer's dropped fly (player id), home-run correction (variant)
// and foul ball (0 on the fly or first bounce, 1 later, 2 near the line).
struct ACTORSTRUCT;
void CROWDEVENT_BallBounce(void);
void CROWDEVENT_BallHitWall(void);
void CROWDEVENT_BallStopped(ACTORSTRUCT *actor);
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
// shutdown, its events, the crowd's reactions and the users' crowd cues.
enum { SOUNDCMD_CODECONFIRM = 103, SOUNDCMD_GAMESTART = 1019 };
void CROWD_Free(void);
void CROWD_UserCue1(void);
void CROWD_UserCue2(void);
void CROWD_UserCue3(void);
void CROWD_PlayPair5And6(void);
void CROWD_SchedulePair7And8(void);
void CROWD_PlayPair15To18(void);
void CROWD_PlayPair11And12(void);
void CROWDEVENT_Strike(void);
void CROWDEVENT_Ball(void);
void CROWDEVENT_HitByPitch(void);
void CROWDEVENT_Walk(void);
void CROWDEVENT_BigStrikeout(void);
void CROWDEVENT_StrikeoutSwinging(void);
void CROWDEVENT_StrikeoutLooking(void);
void CROWDEVENT_Bunt(void);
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

// What the fielding code sends: the announcer's catch, tag, throw, safe
// and collision events, the crowd's reactions, whether speech is on and
// its stream idle.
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
void CROWDEVENT_Catch(void);
void CROWDEVENT_CatchMissed(void);
void CROWDEVENT_DiveMissed(void);
void CROWDEVENT_PickoffCall(void);
void CROWDEVENT_PickoffOut(void);
void CROWDEVENT_TagOut(void);
void CROWDEVENT_TagPlay(void);
void CROWDEVENT_PlayerCollide(void);
int SOUND_StreamIdle(void);
int SOUND_SpeechOn(void);

#endif
