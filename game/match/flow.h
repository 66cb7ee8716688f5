// The game flow, the game log, game set-up and the derby, as the shell's
// loops call them.
#ifndef GAME_MATCH_FLOW_H
#define GAME_MATCH_FLOW_H

#include <cstdint>

#include "game/records/gamelog.h"
#include "game/records/gamesetup.h"
#include "game/records/gamestate.h"
#include "game/match/rulesbook.h"

// Resets the game flow at game start: the game runs, from FLOW_GAMESTART.
void FLOW_Init(void);
// Releases what the game flow set up, at game end.
void FLOW_Teardown(void);
// A game resumed from its suspended image comes back with no overlay up:
// one left waiting for a pitch shows again what that wait showed.
void FLOW_ResumeOverlays(void);
// Per logic tick: the hidden controller codes.
void FLOW_HiddenCodeTick(void);

// The game log (gamelog.h) takes the game-start record.


void DERBY_Start(void);
void DERBY_End(void);

// What the user records ask of the game: whether a hidden code was used,
// the derby's batters and the results of batter i (best home-run streak,
// longest home run in feet, home runs, 1 when a controller drives him, the
// derby counter), and the player id in a side's game roster slot (-1).
int FLOW_HiddenCodeUsed(void);
int DERBY_CurrentBatter(void);
int DERBY_BatterCount(void);
void DERBY_BatterResult(int batter, int32_t result[5]);

// ---------------------------------------------------------------------------
// The game-flow framework.
//
// The current state is a handler and a state number in the game-state
// block; a handler that has finished its state stores both for its
// successor. A suspended game stores the state number and gets its handler
// back from these tables, and the game's log lines print it: the numbers
// below are the ones those images and logs carry.
//
// The state handlers' own rules that touch the framework: the pause flag of
// the play state (not whether a menu is open) keeps the in-game loop from
// calling the handler; where a state's list of clauses draws game-random
// numbers between its tests, the clauses are evaluated in their written
// order and stop at the first that fails, so both linked machines draw the
// same sequence.

// The game-flow states, each with the states it goes on to.
enum {
    // The start of the game and of each half-inning.
    FLOW_GAMESTART = 0,         // the pre-game ceremony -> half-inning start
    FLOW_HALFINNINGSTART = 1,   // a pitcher in, the fielders take the field -> banner
    FLOW_HALFINNINGBANNER = 2,  // once the notices are gone, the banner -> next batter
    FLOW_NEXTBATTER = 3,        // once the banner is gone, the pitcher's motions -> batter's aim
    FLOW_BATTERAIM = 4,         // once the notices are gone, the aim reset -> batter up
    FLOW_BATTERUP = 5,          // the batter announced, walking to the plate -> announced
    FLOW_BATTERANNOUNCED = 6,   // the at-bat begins -> next pitch
    // Every pitch.
    FLOW_NEXTPITCH = 7,         // the batter ready, his box gone -> field settles
    FLOW_FIELDSETTLES = 8,      // pitcher and catcher on their spots, the crouch -> pre-pitch
    FLOW_PREPITCH = 9,          // the pre-pitch calls -> delivery (manager wait in manager mode)
    FLOW_DELIVERY = 10,         // the pitcher's windup -> pitch result, or pickoff throw
    FLOW_PICKOFFTHROW = 11,     // -> play on
    FLOW_PITCHRESULT = 12,      // the pitch on its way -> strike, ball, ball hit, walk or hit batter
    FLOW_STRIKE = 13,           // one tick -> after the count
    FLOW_BALL = 14,             // one tick -> after the count, or ball four
    FLOW_AFTERCOUNT = 15,       // one tick -> play on (a steal or pitch-out), or play comment
    // The ball in play.
    FLOW_BALLHIT = 16,          // one tick: the contact -> ball in play
    FLOW_BALLINPLAY = 17,       // fielders chase the batted ball -> home run, ground-rule double,
                                // one-base award, play on, play comment
    FLOW_HOMERUN = 18,          // one tick -> home-run trot
    FLOW_HOMERUNTROT = 19,      // -> play comment
    FLOW_GROUNDRULEDOUBLE = 20, // -> play comment
    FLOW_ONEBASEAWARD = 21,     // a thrown ball out of play -> play comment
    FLOW_BALLFOUR = 22,         // -> walk or hit batter
    FLOW_WALKORHITBATTER = 23,  // the batter goes to first -> play comment
    FLOW_PLAYON = 24,           // the play goes on while fielders hold and throw the ball
                                // -> ball in play (a loose ball), one-base award, play comment
    // After the play.
    FLOW_PLAYCOMMENT = 25,      // the runners settle, the call on the play -> field clears
    FLOW_FIELDCLEARS = 26,      // -> book the plate appearance
    FLOW_BOOKPLATEAPPEARANCE = 27, // statistics and game log -> after booking
    FLOW_AFTERBOOKING = 28,     // one tick -> substitution wait
    FLOW_SUBSTITUTIONWAIT = 29, // while the substitution notice is up -> next pitch or batter
    FLOW_NEXTPITCHORBATTER = 30, // one tick -> next pitch, next batter, half-inning over
    // The end of a half-inning and of the game.
    FLOW_HALFINNINGOVER = 31,   // one tick -> side change
    FLOW_SIDECHANGE = 32,       // -> half-inning start, seventh-inning stretch, players gather
    FLOW_SEVENTHSTRETCH = 33,   // the middle of the seventh, one tick -> half-inning start
    FLOW_PLAYERSGATHER = 34,    // the losers leave, the winners gather -> celebration start
    FLOW_CELEBRATIONSTART = 35, // one tick -> celebration
    FLOW_CELEBRATION = 36,      // -> end of game
    FLOW_ENDOFGAME = 37,        // the final scene holds, or the game has ended
    // The home-run derby.
    FLOW_DERBYSETUP = 38,          // one tick -> batter up
    FLOW_DERBYBATTERUP = 39,       // -> simulated turn (a computer batter), next pitch
    FLOW_DERBYSIMULATEDTURN = 40,  // a computer batter's turn in one tick -> turn results
    FLOW_DERBYNEXTPITCH = 41,      // the ball back, the pitcher on the mound -> stats call
    FLOW_DERBYSTATSCALL = 42,      // the announcer's tally, the controllers -> pitch
    FLOW_DERBYPITCH = 43,          // -> pitch in flight
    FLOW_DERBYPITCHINFLIGHT = 44,  // -> no contact, ball hit
    FLOW_DERBYNOCONTACT = 45,      // one tick -> after the pitch
    FLOW_DERBYAFTERPITCH = 46,     // -> tally
    FLOW_DERBYBALLHIT = 47,        // one tick -> ball in flight
    FLOW_DERBYBALLINFLIGHT = 48,   // -> tally
    FLOW_DERBYTALLY = 49,          // one tick -> next pitch, or batter leaves at the turn's end
    FLOW_DERBYTURNRESULTS = 50,    // -> batter up, or derby end
    FLOW_DERBYEND = 51,            // after the camera's last blend the game has ended
    FLOW_DERBYBATTERLEAVES = 52,   // -> turn results
    // The wait for the manager panels before a pitch -> delivery.
    FLOW_MANAGERWAIT = 83,

    FLOW_GAMESTATES = FLOW_ENDOFGAME + 1, // the game's states, FLOW_GAMESTART..FLOW_ENDOFGAME
    FLOW_FIRSTDERBYSTATE = FLOW_DERBYSETUP,
    FLOW_LASTDERBYSTATE = FLOW_DERBYBATTERLEAVES,
    FLOW_NOSTATE = -1,
};

void FLOW_State00(void);
void FLOW_State01(void);
void FLOW_State02(void);
void FLOW_State03(void);
void FLOW_State04(void);
void FLOW_State05(void);
void FLOW_State06(void);
void FLOW_State07(void);
void FLOW_State08(void);
void FLOW_State09(void);
void FLOW_State10(void);
void FLOW_State11(void);
void FLOW_State12(void);
void FLOW_State13(void);
void FLOW_State14(void);
void FLOW_State15(void);
void FLOW_State16(void);
void FLOW_State17(void);
void FLOW_State18(void);
void FLOW_State19(void);
void FLOW_State20(void);
void FLOW_State21(void);
void FLOW_State22(void);
void FLOW_State23(void);
void FLOW_State24(void);
void FLOW_State25(void);
void FLOW_State26(void);
void FLOW_State27(void);
void FLOW_State28(void);
void FLOW_State29(void);
void FLOW_State30(void);
void FLOW_State31(void);
void FLOW_State32(void);
void FLOW_State33(void);
void FLOW_State34(void);
void FLOW_State35(void);
void FLOW_State36(void);
void FLOW_State37(void);
void FLOW_State83(void);
void DERBY_State38(void);
void DERBY_State39(void);
void DERBY_State40(void);
void DERBY_State41(void);
void DERBY_State42(void);
void DERBY_State43(void);
void DERBY_State44(void);
void DERBY_State45(void);
void DERBY_State46(void);
void DERBY_State47(void);
void DERBY_State48(void);
void DERBY_State49(void);
void DERBY_State50(void);
void DERBY_State51(void);
void DERBY_State52(void);

// The handlers of the game's states (FLOW_GAMESTART to FLOW_ENDOFGAME) in
// state order. Nothing consults it while a game runs; it records the
// numbering.
extern const FLOWHANDLER FLOWSTATETABLE[FLOW_GAMESTATES];
// Entry n of FLOWSTATETABLE (null outside the game's states).
FLOWHANDLER FLOW_HandlerOfState(int n);
// The handler of any state a game can be in (the game's, the derby's and
// the manager wait), null for another number; and the number of a handler,
// FLOW_NOSTATE for another one.
FLOWHANDLER FLOW_HandlerOfAnyState(int n);
int FLOW_StateOfHandler(FLOWHANDLER handler);
// The next state: its handler from the number.
void FLOW_Goto(int state);

// The steps of the game-flow reset that call other subsystems, in order.
// A trace function, when set, hears each step's name before it runs (the
// tests record the order with it).
struct FLOWSTEPSTRUCT {
    const char *name;
    void (*run)(void);
};
extern const FLOWSTEPSTRUCT FLOWINITSTEPS[];
extern const int FLOWINITSTEPCOUNT;
extern void (*flowsteptrace)(const char *name);

// The season header of the league block.
struct SEASONHEADERSTRUCT *FLOW_SeasonHeader(void);

// Hidden codes: rows of an action id and up to 10 step masks ended by
// 0xFFFF; the table ends with a row whose action id is 0.
enum {
    HIDDENCODE_ROWS = 53,
    HIDDENCODE_STEPS = 10,
    HIDDENCODE_END = 0xFFFF,
    HIDDENCODE_MODEBUTTONS = 0x3600, // held together while a code is entered
    HIDDENCODE_WAIT = 60,            // ticks allowed between a press and the next release or press
};
struct HIDDENCODESTRUCT {
    int32_t action;
    uint16_t steps[HIDDENCODE_STEPS + 1];
};
extern const HIDDENCODESTRUCT HIDDENCODETABLE[HIDDENCODE_ROWS + 1];
// The same tick step under the other name the services list gives it.
inline void FLOW_AmbientTick(void) { FLOW_HiddenCodeTick(); }
// The settings byte of the competition flag: season, playoff and derby
// set-ups set it, and hidden codes are then ignored.
enum { SETTINGS_COMPETITIONAT = 96 };
int FLOW_CompetitionFlag(void);
// Every slot's code progress and wait back to the start (the game-flow
// reset does it at every game start).
void FLOW_ResetHiddenCodes(void);

// Shared operations of the state handlers.
void FLOW_SetRoles(void);
void FLOW_AdvanceBatter(void);
ACTORSTRUCT *FLOW_UpcomingBatter(int side, int k);
void FLOW_SetBatter(void);
int FLOW_IsGameOver(void);
// 1 from the last scheduled inning (or the inning limit) on: a half in
// which a run or an out can end the game.
int FLOW_LastInnings(void);
int FLOW_HomeNotAhead(void);
// Two 4-bit cells of the pitch at the plate: (column << 4) | row.
int FLOW_PitchLocationCode(void);
// 30 + the pitch's horizontal speed in miles per hour; shown on the radar
// gun's overlay (OVERLAY_ID_PITCH_SPEED) when the radar gun is on (not with
// runners on and three strikes outside the derby).
int FLOW_ShowPitchSpeed(void);
void FLOW_FoulBall(void);
void FLOW_NonHitPitchResult(void);
// What a pitch not put in play came to, for the crowd and the announcer:
// 0 nothing special, 1 a hit batter, 2 a walk, 3 a called third strike,
// 4 a swinging third strike, 5 a third strike the crowd cheers for the
// fielders, 6 a foul ball, 7 a bunt attempt that missed.
int FLOW_PitchResultCode(void);
// The announcer's pitch code 0-11 of the last pitch: four times its height
// band (below, level with, above the zone) plus the side of the plate 0-3.
int FLOW_PitchCallCode(void);
void FLOW_InsidePitch(void);
void FLOW_CrowdCueButtons(int side);
void FLOW_CallPlayHook(int event);
void FLOW_CpuPitchOutOrWalk(void);
void FLOW_PickoffTick(void);
void FLOW_CpuPickoffTarget(void);
// Feet on the ground between two field points.
int FLOW_GroundDistance(const int32_t a[3], const int32_t b[3]);
// The batter's day so far, built by FLOW_SetBatter, and again by
// FLOW_BuildBatterDayText when another man takes his place at the plate.
extern char flowbatterdaytext[65];
void FLOW_BuildBatterDayText(void);

// The pitch-release callback of the pitcher's delivery motion (its state
// lands with the pitch states), under both of its names.
void FLOW_PitchReleaseEvent(MOTIONSTATESTRUCT *pitcher);
// The catcher's return of the ball: motion 95 at his facing, once the
// motion he is in lets go.
void FLOW_Motion95Callback(MOTIONSTATESTRUCT *state);
inline void FLOW_SwingEventCallback(MOTIONSTATESTRUCT *pitcher) { FLOW_PitchReleaseEvent(pitcher); }
// The batter hit by the pitch becomes a runner when his reaction ends.
void FLOW_BatterRunCallback(MOTIONSTATESTRUCT *batter);

#endif
