// The crowd: a queue of timed actions serviced 100 times a second on the
// secondary timer thread, the crowd's reactions to the play, its level and
// excitement, and the ballpark's organ, horns, music clips and announcements.
//
// Every delay is in crowd ticks (library timer ticks, 100 a second). Actions
// on the queue take two int32 arguments and return 0 to end or the number
// of ticks after which they run again; the sound operations and reaction
// blocks below have that shape so that they can be queued as they are.
//
// Locking: one crowd lock (recursive) is taken by the queue's service and by
// every operation here, so a countdown, a slot choice and an action never
// overlap. Lock order: crowd lock, then the sound lock. The secondary
// timer's list is never edited under the crowd lock (its thread holds the
// timer's mutex while it waits for ours).
#ifndef GAME_AUDIO_CROWD_H
#define GAME_AUDIO_CROWD_H

#include <cstdint>

#include "lib/snd/snd.h"
#include "lib/sys/timer.h"

struct ACTORSTRUCT;
struct MOTIONSTATESTRUCT;

typedef int32_t (*CROWDACTION)(int32_t argument1, int32_t argument2);

// ------------------------------------------------------------ the queue

enum {
    CROWD_QUEUESLOTS = 48,
    CROWD_HANDLESTEP = 6000, // handles of one library tick are t, t + 6000, ...
};

// One queue slot. Freeing clears only in use and keep.
struct CROWDEVENTSTRUCT {
    int32_t countdown; // ticks until due
    int32_t inuse;     // -1 queued, 0 free
    int32_t handle;
    CROWDACTION callback;
    int32_t argument1;
    int32_t argument2;
    int32_t keep;      // 1: never evicted when the queue is full
};

// Written under the crowd lock by the game thread and the timer thread.
struct CROWDQUEUESTRUCT {
    CROWDEVENTSTRUCT slots[CROWD_QUEUESLOTS]; // slot order is the service order
    int32_t tickcount;  // crowd ticks serviced since CROWD_Init: the crowd clock
    int32_t paused;     // 1: only the level action runs
    int32_t handletick; // library tick seen by the previous CROWD_Schedule
    int32_t lasthandle;
    int32_t running;    // from the queue's clearing (CROWD_Init) to CROWD_Free
};
extern CROWDQUEUESTRUCT crowdqueue;

void CROWD_ClearQueue(void);
// Delay 0 or 1 runs at the next service tick. A full queue runs the
// earliest-due action that is not kept at once and takes its slot; when
// every slot is kept the new action is dropped (with a debug message) and
// 0 is returned. Outside a game (before CROWD_Init, after CROWD_Free) no
// timer serves the queue: nothing is queued and 0 is returned.
int32_t CROWD_Schedule(int32_t delay, CROWDACTION callback, int32_t argument1, int32_t argument2, int32_t keep);
int32_t CROWD_Cancel(int32_t handle);
int32_t CROWD_CancelCallback(CROWDACTION callback);
// Runs every queued action with that callback now, on this thread.
int32_t CROWD_FlushCallback(CROWDACTION callback);
// The service: one crowd tick.
void CROWD_TimerTick(void);

// The crowd's own generator (15 bits, one state per thread; the timer
// thread's starts at 1). CROWD_Random (0) and CROWD_RandomRange (x, x)
// write a debug message and return 0 and x instead of dividing by zero.
void CROWD_SeedRandom(uint32_t seed);
int32_t CROWD_RandomValue(void); // 0..32767
int32_t CROWD_Random(int32_t n);
int32_t CROWD_RandomRange(int32_t low, int32_t high);
// table: count N, then rows of three weights; the first index whose running
// sum exceeds CROWD_Random (10), or N.
int32_t CROWD_WeightedPickRow(const int32_t *table, int32_t row);

// The crowd lock (recursive). CROWDHOLD takes it for a scope.
void CROWD_Lock(void);
void CROWD_Unlock(void);
struct CROWDHOLD {
    CROWDHOLD() { CROWD_Lock(); }
    ~CROWDHOLD() { CROWD_Unlock(); }
    CROWDHOLD(const CROWDHOLD &) = delete;
    CROWDHOLD &operator=(const CROWDHOLD &) = delete;
};

// ------------------------------------------------------------ the state

// Reset field by field by CROWD_Init and CROWD_StartGame; guarded by the
// crowd lock.
struct CROWDSTATESTRUCT {
    SNDPLAYDEFSTRUCT playdef; // every crowd patch is played through it
    int32_t level;            // L, 0..511: last sent to the ambience player
    int32_t target;           // T, 0..511: where the level is heading
    int32_t interest;         // S, 2..10 for the current at-bat (1 before the first)
    int32_t quietflag;
    int32_t lastactivity;     // tick count of the last crowd activity
    int32_t leveltick;        // tick count at the level action's last run
    int32_t murmur;           // voice of the held murmur (patch 14), 0 none
    int32_t lastvoice;        // voice of the last crowd patch started
    int32_t roar;             // the ambience stays up until the next batter
    int32_t homerunroar;      // the swell after a home run is on
    int32_t hitflag;          // a ball was hit and nothing has reacted to it yet
    int32_t lastouteffect;    // tick counts of the shared out gate and the umpire gate
    int32_t lastumpirecall;
    int32_t glidecounter;     // the pitch sound's bend glide
    int32_t glidebend;
    int32_t swellpeak;
    int32_t announcevoice;    // voice of the last clip or announcement, 0 none
    int32_t announceretries;
    int32_t organcue;
    void *bankdata;           // "zsndcrwd.gen" and "zcrowd.orc" as loaded
    void *crowddata;
    int32_t crowdbank;        // bank id of "zsndcrwd.gen", -1 none
};
extern CROWDSTATESTRUCT crowdstate;

// How quiet the crowd is, 511 silent down to 0 at full roar: the delays
// between its sounds scale by it.
inline int32_t Q(void)
{
    return 511 - crowdstate.level;
}

// What the crowd calls outside itself: the sound library, the sound
// manager's bank and background clips, and the secondary timer. The game
// uses crowdhostlibrary; tests put a recording table in its place.
struct CROWDHOSTSTRUCT {
    int (*play)(const SNDPLAYDEFSTRUCT *definition);
    int (*pitchbend)(int handle, int bend);
    int (*rampvol)(int handle, int ticks, int volume);
    int (*done)(int handle);
    int (*mastervol)(int volume);
    int (*crowdinit)(int bankid, const void *record, int size);
    int (*crowdstart)(int volume, int unused);
    int (*crowdsection)(int section);
    int (*crowdlevel)(int level);
    int (*crowdvol)(int volume);
    int (*crowdfadeout)(int ticks);
    int (*crowdfadein)(int ticks);
    int (*crowdrestore)(void);
    int (*bankadd)(int *bankid, const void *image, int size);
    int (*bankremove)(int bankid);
    int (*mainbank)(void);
    int (*loadbankasync)(const char *name, int registerbank);
    int (*playasyncbankpatch)(int patch, int volume);
    int (*playasyncbankecho)(int patch, int pan, int velocity);
    void (*freeasyncbank)(void);
    void (*addtimer)(TIMERFUNC function);
    void (*removetimer)(TIMERFUNC function);
};
extern const CROWDHOSTSTRUCT crowdhostlibrary;
extern const CROWDHOSTSTRUCT *crowdhost;

// scale(v, setting): v x setting / 65536, halves up. The settings are the
// crowd and effects volumes of the match settings (65536 = full).
int32_t CROWD_Scale(int32_t volume, int32_t setting);
int32_t CROWD_CrowdSetting(void);
int32_t CROWD_EffectsSetting(void);

// ------------------------------------------------------------ life cycle

void CROWD_Init(void);
void CROWD_StartGame(void);
// Once per frame on the game thread: publishes what the timer's actions
// read of the game (below).
void CROWD_Update(void);
void CROWD_Free(void);
void CROWD_Pause(void);
void CROWD_Resume(void);
int32_t CROWD_LevelTick(int32_t unused1 = 0, int32_t unused2 = 0);
int32_t CROWD_QuietWatch(int32_t unused1 = 0, int32_t unused2 = 0);
void CROWD_Excitement(void);
int32_t CROWD_ResetTarget(int32_t unused1 = 0, int32_t unused2 = 0);
int32_t CROWD_Interest(void);
// Quiet reset: the quiet clock restarts and the quiet phase ends.
void CROWD_QuietReset(void);

// The game as the queue's actions on the timer thread see it: the game
// thread writes the game-state block without a lock, so it publishes these
// few bytes (CROWD_Init, CROWD_StartGame, every CROWD_Update, and before
// its own calls that read them) and the timer reads only what was
// published. Inning and innings are never below 1.
struct CROWDGAMEVIEWSTRUCT {
    int32_t flowstate; // the game-flow state byte: 0 until the game has started
    int32_t inning;
    int32_t innings;
};
void CROWD_PublishGame(void);
CROWDGAMEVIEWSTRUCT CROWD_PublishedGame(void);

// ------------------------------------------------------------ sounds

int32_t CROWD_LevelVolume(void);
// Volume -1: the level volume.
int32_t CROWD_PlayPatch(int32_t volume, int32_t patch);
int32_t CROWD_PlayPatchSteady(int32_t volume, int32_t patch);
int32_t CROWD_PlayEffect(int32_t volume, int32_t patch);
int32_t CROWD_PlayNote(int32_t key, int32_t patch);
// Section -1: L / 64.
int32_t CROWD_SetSection(int32_t section, int32_t unused = 0);
int32_t CROWD_FadeOutAction(int32_t voice, int32_t ticks);
int32_t CROWD_RampAction(int32_t voice, int32_t volume);
int32_t CROWD_BendGlideAction(int32_t voice, int32_t step);

// Reaction blocks.
int32_t CROWD_PlayPair5And6(int32_t unused1 = 0, int32_t unused2 = 0);
int32_t CROWD_SwellPair5And6(int32_t unused1 = 0, int32_t unused2 = 0);
int32_t CROWD_SoftPair5And6(int32_t unused1 = 0, int32_t unused2 = 0);
int32_t CROWD_SchedulePair7And8(int32_t unused1 = 0, int32_t unused2 = 0);
int32_t CROWD_ReactSmall(int32_t unused1 = 0, int32_t unused2 = 0);
int32_t CROWD_ReactMedium(int32_t unused1 = 0, int32_t unused2 = 0);
int32_t CROWD_ReactBig(int32_t unused1 = 0, int32_t unused2 = 0);
int32_t CROWD_Pairs5And6Twice(int32_t unused1 = 0, int32_t unused2 = 0);
int32_t CROWD_PlayPair11And12(int32_t unused1 = 0, int32_t unused2 = 0);
int32_t CROWD_Pairs11And12Repeated(int32_t unused1 = 0, int32_t unused2 = 0);
int32_t CROWD_PlayPair15To18(int32_t unused1 = 0, int32_t unused2 = 0);
int32_t CROWD_Pairs15To18(int32_t unused1 = 0, int32_t unused2 = 0);
int32_t CROWD_QuietPairs15To18(int32_t unused1 = 0, int32_t unused2 = 0);
int32_t CROWD_Pairs17To15(int32_t unused1 = 0, int32_t unused2 = 0);
int32_t CROWD_StartMurmur(int32_t unused1 = 0, int32_t unused2 = 0);
int32_t CROWD_HoldMurmur(int32_t unused1 = 0, int32_t unused2 = 0);
int32_t CROWD_StrikeCallEffect(int32_t unused1 = 0, int32_t unused2 = 0);
int32_t CROWD_ThirdStrikeEffect(int32_t unused1 = 0, int32_t unused2 = 0);

// The roar and the swell after big moments.
int32_t CROWD_RoarSectionLoop(int32_t unused1 = 0, int32_t unused2 = 0);
int32_t CROWD_RoarSection7Loop(int32_t unused1 = 0, int32_t unused2 = 0);
int32_t CROWD_StartSwell(int32_t unused1 = 0, int32_t unused2 = 0);
int32_t CROWD_SwellLoop(int32_t patch, int32_t ticks);
int32_t CROWD_SwellVoice(int32_t patch, int32_t ticks);
void CROWD_EndRoar(void);

// ------------------------------------------------------------ game events

void CROWDEVENT_BatterUp(void);
void CROWDEVENT_Swing(void);
void CROWDEVENT_PitchRelease(void);
void CROWDEVENT_Ball(void);
void CROWDEVENT_Strike(void);
void CROWDEVENT_StrikeoutLooking(void);
void CROWDEVENT_StrikeoutSwinging(void);
void CROWDEVENT_BigStrikeout(void);
void CROWDEVENT_Walk(void);
void CROWDEVENT_HitByPitch(void);
void CROWDEVENT_Bunt(void);
void CROWDEVENT_StealStart(void);
void CROWDEVENT_BallHit(void);
void CROWDEVENT_LongBall(void);
void CROWDEVENT_BallBounce(void);
void CROWDEVENT_BallHitWall(void);
void CROWDEVENT_BallStopped(ACTORSTRUCT *actor);
void CROWDEVENT_PlayReaction(void);
void CROWDEVENT_Catch(void);
void CROWDEVENT_CatchMissed(void);
void CROWDEVENT_DiveMissed(void);
void CROWDEVENT_FielderGrab(void);
void CROWDEVENT_Throw(void);
void CROWDEVENT_PlayerCollide(void);
void CROWDEVENT_RunnerSlide(void);
void CROWDEVENT_RunScores(void);
void CROWDEVENT_TagPlay(void);
void CROWDEVENT_TagOut(void);
void CROWDEVENT_PickoffOut(void);
void CROWDEVENT_OutRecorded(void);
void CROWDEVENT_PickoffCall(void);
void CROWDEVENT_HomeRun(void);
void CROWDEVENT_DerbyHomeRun(void);
void CROWDEVENT_IntroCheer(void);
void CROWDEVENT_PlayBall(void);
void CROWDEVENT_HalfInningOver(void);
void CROWDEVENT_Fireworks(void);
// Motion frame cues with the event (sequence x 65536 + key frame), the
// figure's player (or null) and its motion state.
void CROWDEVENT_MotionCue1(int32_t event, ACTORSTRUCT *player, MOTIONSTATESTRUCT *state);
void CROWDEVENT_MotionCue7(int32_t event, ACTORSTRUCT *player, MOTIONSTATESTRUCT *state);
void CROWDEVENT_MotionCue28(int32_t event, ACTORSTRUCT *player, MOTIONSTATESTRUCT *state);
void CROWDEVENT_MotionCue57(int32_t event, ACTORSTRUCT *player, MOTIONSTATESTRUCT *state);
void CROWDEVENT_MotionCue83(int32_t event, ACTORSTRUCT *player, MOTIONSTATESTRUCT *state);
void CROWDEVENT_MotionCue92(int32_t event, ACTORSTRUCT *player, MOTIONSTATESTRUCT *state);
void CROWDEVENT_UmpireCall(void);
// Kept for their callers; the crowd has nothing to add to these moments.
void CROWDEVENT_NonHitOther(void);
void CROWDEVENT_AfterPlay(void);
void CROWDEVENT_RunnerReachedBase(void);
void CROWDEVENT_WorldSeriesWin(void);

// ------------------------------------------------------------ the ballpark

enum {
    CROWD_ORGANPATCH = 26,
    CROWD_HORNPATCH = 27,
    CROWD_HORNBLASTPATCH = 28,
    CROWD_CHANTPATCH = 25,
    CROWD_RALLYFIRST = 39, // rally list entries 39..42
    CROWD_WALKUPGENRES = 7,
};
// The organ's notes: count, then rows of weights for keys 56, 60 and 63.
extern const int32_t CROWD_ORGANTABLE[10];
extern const int32_t CROWD_ORGANKEYS[3];
int32_t CROWD_OrganKey(void); // a key drawn from row 0

int32_t CROWD_OrganRepeat(int32_t unused1 = 0, int32_t unused2 = 0);
int32_t CROWD_OrganMelody(int32_t unused1 = 0, int32_t unused2 = 0);
int32_t CROWD_OrganLoop(int32_t unused1 = 0, int32_t unused2 = 0);
int32_t CROWD_Horns(int32_t unused1 = 0, int32_t unused2 = 0);
int32_t CROWD_HornNote(int32_t ticks, int32_t unused = 0);
int32_t CROWD_HornBlast(int32_t unused1 = 0, int32_t unused2 = 0);
int32_t CROWD_Chant(int32_t unused1 = 0, int32_t unused2 = 0);
int32_t CROWD_EndChant(int32_t voice, int32_t unused = 0);
// Controller actions 44, 45 and 46 of the celebrating side.
void CROWD_UserCue1(void);
void CROWD_UserCue2(void);
void CROWD_UserCue3(void);

// Clip banks "Z" + stem + ".GEN" from the public-address (directory flag 1)
// or the sound-effects directory, loaded in the background by the sound
// manager. 1 when a load started, -1 when refused (a clip still plays).
int32_t CROWD_LoadAnnouncerBank(const char *stem, int32_t directoryflag);
int32_t CROWD_PlayLoadedBank(int32_t patch, int32_t volume);
int32_t CROWD_AnnounceWithEcho(int32_t volume, int32_t unused = 0);
int32_t CROWD_AnnounceEcho(int32_t pan, int32_t volume);
int32_t CROWD_PlayRallyBank(int32_t index, int32_t unused = 0);
void CROWD_WalkUpMusic(int32_t genre);
void CROWD_HomeRunMusic(void);
void CROWD_FifthInningAnnouncement(void);
// The walk-up list of a genre (0..6; any other: every entry) and the other
// clip lists.
int32_t CROWD_WalkUpList(int32_t genre, const char *const **stems);
extern const char *const CROWD_HOMERSTEMS[19];
extern const char *const CROWD_RALLYSTEMS[4];

#endif
