// The game-state block and the play-state bytes: the records of the game
// being played, saved whole with a suspended game. In memory the records
// are ours; stored, they are one packed image of 120,428 bytes whose
// offsets gamestateimage.cpp lists field by field (a new field needs its
// line there, at its fixed offset in the saved image, or at a free one).
#ifndef GAME_RECORDS_GAMESTATE_H
#define GAME_RECORDS_GAMESTATE_H

#include <cstddef>
#include <cstdint>

#include "game/league/derbysetup.h"
#include "game/league/playerdb.h"
#include "game/league/stats.h"
#include "game/records/ballstate.h"
#include "game/records/fieldpoints.h"
#include "game/records/motionstate.h"

enum {
    GAME_ACTORS = 20,       // ten per side, side x 10 + fielding slot
    GAME_UMPIRES = 4,
    GAME_EXTRAS = 2,
    GAME_CONTROLSLOTS = 8,
};

// Lineup word bits of an actor: bit 5 his side (0 home, 1 visitors), bit 6
// on the field.
enum { LINEUP_SIDE = 0x20, LINEUP_ONFIELD = 0x40 };

struct CONTROLSLOTSTRUCT;

// An actor's appearance byte: his head and jersey back are to be painted
// again (his side flags or his card changed, or nothing of this run has
// painted them yet), and the club art set he wears.
enum { APPEARANCE_REPAINT = 0x01, APPEARANCE_ARTSET = 0x02 };

struct ACTORSTRUCT {
    MOTIONSTATESTRUCT motion;
    int32_t position[3];    // field units
    uint32_t lineupword;    // bits 0-4 roster slot, bit 5 side, bit 6 on the field; RUNNER_ bits
    uint32_t pitchclock;    // a pitcher's pitch-clock word
    PLAYERCARDSTRUCT *card; // his in-game card (game set-up, lineup changes)
    uint8_t positionindex;  // fielding slot 0-9
    // His run (the run code moves him) and, on the batting side, the runner
    // fields the rules bookkeeping and the base-running controller keep.
    int32_t target[3];      // the point the run goes to
    int32_t runspeed;       // 16.16 field units per tick
    int16_t runticks;       // ticks still to the target, 0 = not running
    int16_t holdticks;      // what is left of a pause of the run
    uint8_t reactiondelay;  // ticks before he may start; counted down by the run code
    uint8_t targetbase;     // the run's target kind: base 0-4, 5 dugout, 13 gathering, 14 no base
    uint8_t basereached;    // the last base he legally reached (0-4)
    uint8_t startbase;      // the base he stood on when the runner slots were loaded
    uint8_t awardbase;      // the last base touched; in a one-base award the base he is owed
    uint8_t crossing;       // how he crosses the plate: CROSSING_ bits, set by the play code
    uint16_t homeapproach;  // non-zero while the play at the plate waits for him
    CONTROLSLOTSTRUCT *control; // the controller slot that drives him, null for the computer
    // Status word: bit 0 out, bit 2 the umpire's out call shown (5: his
    // part in the play is finished); further bits belong to the rules
    // bookkeeping and the run code.
    uint32_t status;
    uint16_t actionword;    // his action state (0 idle); the batting code reads the batter's
    uint16_t motionevent;   // bits 0-3 set by his motion's frame events; cleared at every start
    uint8_t appearance;     // APPEARANCE_* bits
    int8_t markers[6];      // blurb histories of the stat texts; -1 for all at game start
    // The run's own fields (actorrun.cpp): the position in 16.16 where the
    // run integrates x and z, the step per tick, the sequence and style of
    // the run, and the gait asked for the next run start (GAIT_*; kept apart
    // from the lineup word, whose bits 23-25 and 30-31 are the rules').
    int32_t fixedposition[3];
    int32_t velocity[2];    // x and z step per tick, 16.16
    int16_t runmotion;      // the sequence played while running
    int16_t runstyle;       // RUNSTYLE_*
    uint8_t gait;           // GAIT_*: read and cleared by the next run start, cleared on arrival
    // The action status word: bit 3 jumping, bit 4 the pitcher in his
    // delivery, bit 14 knocked down, 64 while a catch plays. Cleared when a
    // fielder is sent (ACTOR_RunTo) or stops (FIELDER_ResetAction).
    uint32_t actionstatus;
    // The batter's status word (BATTERSTATUS_* bits, set by his actions);
    // kept apart from `status`, whose low bits the rules use for runners.
    uint32_t batterstatus;
    // The frames of his swing that the swing and bunt actions mark: first
    // and last contact frame, the two progress marks, the check-swing
    // frame, the hit-by-pitch limit and one more.
    int16_t swingmarks[7];
    // The fielding code's words: PLAYFLAG_* bits, the FIELDSTATUS_* word,
    // the dive bits (0 none, 1 diving, 2 jumping, 3 leaping at the wall)
    // and the frames of a jump or leap in which he can catch.
    uint32_t playflags;
    uint32_t fieldstatus;
    uint8_t divebits;
    uint8_t jumpwindow[2];
};

// The gait of a run and the style the run code chose (read by the base
// running).
enum { GAIT_RUN = 0, GAIT_JOG = 1, GAIT_WALK = 2 };
enum {
    RUNSTYLE_WALK = 4,
    RUNSTYLE_JOG = 8,
    RUNSTYLE_RUN = 16,
    RUNSTYLE_HELD = 32,
    RUNSTYLE_SPRINT = 64,
    RUNSTYLE_FIELDERJOG = 128,
};
// Play-flag bits of the status word that the run code owns (the rules own
// bits 0-2, 8-9, 13-17 and 21-22): bits 3-5 the sprint code (3 or 4
// sprints), bit 6 the fielder's sprint motion (he chases a runner down:
// set by the fielding code, cleared when he throws or falls and before
// each pitch), bit 7 the run started while held, bit 11 the run's straight
// path crosses the outfield wall, bit 12 a chosen base coverer, bits 18-19
// the action kind.
enum : uint32_t {
    PLAYFLAG_SPRINTSHIFT = 3,
    PLAYFLAG_SPRINTMASK = 7u << 3,
    PLAYFLAG_FIELDERSPRINT = 1u << 6,
    PLAYFLAG_CHASERUNNER = PLAYFLAG_FIELDERSPRINT,
    PLAYFLAG_HELDSTART = 1u << 7,
    PLAYFLAG_CROSSESWALL = 1u << 11,
    PLAYFLAG_COVERER = 1u << 12,
    PLAYFLAG_ACTIONMASK = 3u << 18,
};

// Play flags of the fielding code: he is the ball's chaser, he is still
// marked from a catch, his tag has landed, he has collided on this play.
enum : uint32_t {
    PLAYFLAG_CHASEBALL = 1u << 12,
    PLAYFLAG_CAUGHTMARK = 1u << 16,
    PLAYFLAG_TAGLANDED = 1u << 22,
    PLAYFLAG_COLLIDED = 1u << 23,
};

// The fielding status word: leaping at the wall, in a catch motion,
// jumping, knocked down.
enum : uint32_t {
    FIELDSTATUS_LEAPING = 8,
    FIELDSTATUS_CATCHING = 64,
    FIELDSTATUS_JUMPING = 256,
    FIELDSTATUS_KNOCKEDDOWN = 0x4000,
};

// Status bits of an actor.
enum { STATUS_OUT = 0x1, STATUS_OUTCALLSHOWN = 0x4, STATUS_FINISHED = 0x5 };

// A runner's crossing of the plate: bit 0 he plays a crossing motion, bit 1
// he celebrates as he does.
enum { CROSSING_ANIMATED = 1, CROSSING_CELEBRATE = 2 };

struct UMPIRESTRUCT {
    MOTIONSTATESTRUCT motion;
    int32_t position[3];
    uint32_t active;        // bit 0: on the field and animated
};

struct EXTRAACTORSTRUCT {
    MOTIONSTATESTRUCT motion;
    int32_t position[3];
    uint8_t active;         // non-zero while the figure is animated
};

// Play-state bytes by index: the one list of their names. A byte read by
// its offset anywhere in the game is named here.
enum {
    PLAY_CLUB = 0,          // + side: the club row of side 0 (home) and 1 (visitors)
    PLAY_THROWTARGET = 2,   // the fielding code's throw target (THROW_*, bases 1-4)
    PLAY_INNING = 5,        // from 1
    PLAY_INNINGS = 6,       // the last regular inning
    PLAY_INNINGLIMIT = 7,   // a tied game ends after this inning
    PLAY_LINESCORE = 17,    // + 25 x side + inning - 1: runs of innings 1-24, then of the 25th on
    PLAY_PLAYERS = 76,      // + side: roster slots in use
    PLAY_WINCANDIDATE = 78, // + side: roster slot of the side's pitcher in line for the win, 63 none
    PLAY_LOSSCANDIDATE = 80, // + side: roster slot of the side's pitcher in line for the loss, 63 none
    PLAY_HOLDCANDIDATE = 84, // roster slot of the reliever in line for a hold, 63 none
    PLAY_STARTER = 82,      // + side: roster slot of the starting pitcher
    PLAY_PITCHERINDEX = 89, // + 25 x side + roster slot: the slot's pitcher index
    PLAY_PITCHER = 157,     // + side: roster slot of the current pitcher
    PLAY_PITCHCOUNT = 159,  // + 2 x side: the side's pitch count, 16 bits, low byte first
    PLAY_RELIEFRUNS = 165,  // runs given up since the current pitcher came in
    PLAY_RELIEFHITS = 166,  // hits given up since the current pitcher came in
    PLAY_CHAIN = 167,       // the play's fielder chain: 9 little-endian 16-bit words, ended by -1
    PLAY_LINEHITS = 163,    // + side: the side's hits in the line score (the hook tables' gate)
    PLAY_CONTROLSIDE = 67,  // 67..74: each controller slot's side, 2 = none
    PLAY_DEMOGAME = 196,
    PLAY_BATTINGSIDE = 224,
    PLAY_ORDERPLACE = 232,  // + side: place in the batting order of the next batter
    PLAY_RUNSTATE = 227,    // RUNSTATE_*
    PLAY_SEASONSIM = 236,   // the headless engine mode: a game simulated without display
    PLAY_STRIKES = 248,
    PLAY_BALLS = 249,
    PLAY_OUTS = 250,
    PLAY_SLOTCHANGED = 255, // set when a pitcher slot changes
    PLAY_REPLAY = 238,      // 2 just entered, 1 playing
    PLAY_PAUSED = 239,
    PLAY_DERBY = 265,
    PLAY_WINNER = 273,      // roster slot of the winning pitcher
    PLAY_WINNERSIDE = 274,
    PLAY_LOSERSIDE = 275,
    PLAY_LOSER = 278,       // roster slot of the losing pitcher
    PLAY_PITCHINFLIGHT = 279,
    PLAY_HOLDERBASE = 337,  // the base the ball holder stands on, for the runners
    PLAY_HOMERUN = 199,     // the play is a home run (its trot)
    PLAY_PICKOFFBASE = 204, // the pickoff target base (1-3, 15 none)
    PLAY_PICKOFFCOUNT = 205, // + base 1-3 (206-208): pickoff throws to that base; 205 is PLAY_PICKOFFACTIVE
    PLAY_STRIKEOUT = 211,   // the batter struck out on the pitch
    PLAY_CATCHABLE = 216,   // a fielder can reach the batted ball before it lands (he gives chase)
    PLAY_CONTACTKIND = 247, // how the batted ball was hit: 0 not in play, 5 a bunt
    PLAY_BATTERLEFT = 254,  // 1 when the batter stands on the left of the plate
    PLAY_RUNPHASE = 338,    // base-running phase: 0 before the pitch, 1 pitch, 2 pickoff, 3 in play, 4 dead
    PLAY_STEALSTATE = 339,  // 0 no live pitch, 1 steal pending, 2 steal announced
    PLAY_SACFLY = 340,      // sacrifice-fly flag; bit 7 a runner has left on the catch
    PLAY_POSTPLAY = 341,    // something to say after the play
    PLAY_HALFRUNS = 342,    // runs of the half-inning
    PLAY_HALFHITS = 343,    // hits of the half-inning
    PLAY_FOULBALL = 344,    // the pitch was hit foul
    PLAY_CATCHERTHROW = 226, // the catcher's throw case on a steal
    PLAY_THROWOUTCOME = 229, // 1 a loose toss (one that may arc) or a throwing error, 2 reached low, 3 cannot reach
    PLAY_CATCHERRETURN = 251, // the catcher must return the ball
    // The game flow's bytes.
    PLAY_COINFLIPS = 3,     // 3: a presentation coin flip 0 or 1; 4: one of 1 or 2
    PLAY_INFIELDPRESET = 8,
    PLAY_OUTFIELDPRESET = 9,
    PLAY_STRIKEZONE = 140,  // 140..145: the strike zone, ZONEBYTE_* from here
    PLAY_STRIKEFLAG = 146,
    PLAY_CONTACTBOX = 147,  // 147..152: the batter's contact box, ZONEBYTE_* from here
    PLAY_PITCHKIND = 185,   // 0..8, 9 a pitch-out, 13 none
    PLAY_SWINGKIND = 186,   // 0 none, 1 normal, 2 power, 3 bunt
    PLAY_SWINGSTARTED = 188,
    PLAY_STRIKECALLED = 189, // the last pitch was called or swung at as a strike
    PLAY_BALLCALLED = 190,  // the last pitch was called a ball
    PLAY_BALK = 209,        // a balk by the pitcher on the pickoff move
    PLAY_BALKKIND = 210,
    PLAY_PICKOFFMOVE = 213, // the pitcher uses his pickoff move on the next throw
    PLAY_LOCATIONCODE = 214, // the pitch location byte of the last pitch
    PLAY_BALKPITCHER = 215, // actor index + 1 of the pitcher who balked, 0 none
    PLAY_HALFPHASE = 225,   // half-inning phase; 4 at game start
    PLAY_HITBYPITCH = 242,  // 1 hit, 2 near miss
    PLAY_ATBATPHASE = 259,  // 1 from the batter's announcement and each next-pitch set-up until the delivery
    PLAY_BREAK = 260,       // 1 in a break: home-run trot, after a play, between half-innings and derby batters
    PLAY_DEADBALL = 261,    // set from the end of a play until the next delivery
    PLAY_ENDSUMMARY = 266,  // the end-of-game summary phase: 1 set by the flow, 0 when over
    PLAY_PITCHSELECT = 286, // the pitch menu is open: set when it opens, cleared at the delivery
    PLAY_PLAYERMARKS = 287, // + 25 x side + roster slot: read by the announcer and the stat displays
    PLAY_PICKOFFACTIVE = 205, // a pickoff throw is under way
    PLAY_WEEKDAY = 345,     // weekday of the game (0 Sunday), 7 outside season mode
    // The game-flow states' own bytes: the flags of the play, the
    // plate appearance and the game's end, and their timers (16-bit
    // timers take two bytes, low first).
    PLAY_CATCHERSET = 230,  // the catcher has taken his crouch this half-inning
    PLAY_ANNOUNCED = 237,   // low 4 bits: batters announced this half-inning
    PLAY_WALKFLAG = 243,    // the pre-pitch line called an intentional walk
    PLAY_SPECIFICPITCH = 245, // the contact call named the pitch
    PLAY_MOMENTUMLAST = 246, // the last momentum change, signed
    PLAY_DELIVERYKIND = 257, // the pitcher's delivery kind of this pitch
    PLAY_TROTBALLOUT = 258, // the home-run ball has been taken out of play
    PLAY_PICKOFFPLAY = 262, // the play was a pickoff throw
    PLAY_PAOVER = 263,      // the plate appearance is over
    PLAY_BATTERREACHED = 264, // bit 7: the batter reached base safely
    PLAY_FIELDERSCHOICE = 267,
    PLAY_RELIEFSUGGESTED = 268,
    PLAY_SCOREBOX = 269,    // the score box may show
    PLAY_EARLYFOUL = 270,
    PLAY_SIDECHANGE = 271,
    PLAY_ENDHOLD = 272,     // the final scene is held
    PLAY_MODEFLAG = 276,    // set at the players' gathering: 0 in exhibition-like modes
    PLAY_CAMERAMODE1 = 283, // the two camera-mode flags the cameras read
    PLAY_CAMERAMODE2 = 284,
    PLAY_BATTERUP = 285,    // a batter is up: the cameras and overlays read it
    PLAY_LONGBALLCALL = 256, // a home-run call is pending: the announcer called a long ball, which may yet be robbed
    PLAY_FOULTIMER = 191,   // ticks since the batted ball went foul (stops at 255)
    PLAY_TROTTIMER = 193,   // 16-bit: ticks of the home-run trot
    PLAY_HOLDERWAIT = 195,  // ticks the holder has waited holding the ball (stops at 255)
    PLAY_AFTERPLAY = 198,   // ticks of the after-play wait (stops at 255)
    PLAY_CELEBRATION = 200, // 16-bit: ticks of the celebration
    PLAY_FIELDERSWITCHED = 346, // control passed to an outfielder on this play
    PLAY_OWEDFIRST = 234,   // the base owed to runner slots 0 and 1 by a one-base award
    PLAY_OWEDTHIRD = 252,   // ... and to slots 2 and 3
    PLAY_GROUNDRULE = 348,  // the ball bounced out of the park
    PLAY_ONEBASE = 349,     // a thrown ball went out of play: one base to everyone
    PLAY_PITCHSETTLED = 350,
    PLAY_PLAYLIVE = 351,
    PLAY_HITRECORDED = 352, // the batted ball's direction is charted
    PLAY_SITUATIONOUTS = 217,   // the outs when the batter came up (the crowd reads them)
    PLAY_SITUATIONMARGIN = 223, // the home side's runs less the visitors', signed, then
    // The batter's, the pitcher's and the manager's bytes.
    PLAY_CONTACTOFFSET = 153,
    PLAY_SWINGFRAME = 187,  // ticks since the swing started
    PLAY_DERBYPITCH = 192,  // a derby pitch is in progress
    PLAY_STANCE = 218,
    PLAY_READY = 219,
    PLAY_STRETCH = 220,
    PLAY_TIMING = 221,
    PLAY_PITCHDECIDED = 222, // cleared when the pitcher has decided his pitch
    PLAY_AGGRESSION = 231,  // the batter swings more freely
    PLAY_OFFENCESLOT = 240, // the controller slot whose offensive menu is open, 8 none
    PLAY_DEFENCESLOT = 241, // the controller slot whose defensive menu is open, 8 none
    // The fielding code's bytes.
    PLAY_CATCHSTYLE = 197,  // the receiver's catch style, 5 the ball at his glove
    PLAY_FORCEOUT = 202,
    PLAY_CAUGHTINAIR = 203,
    PLAY_PLAYOVER = 212,
    PLAY_CLOSEPLAY = 228,
    PLAY_FIELDOUTCOME = 244, // 0 none, 1 dropped fly, 2 line drive bobbled, 3 bobble, 4 a hard chance missed
    PLAY_PBPGATE = 277,     // the error of the play, for the announcer: non-zero an error (a dropped ball, 2 a throw)
    PLAY_ERRORSLOT = 280,   // roster slot of the fielder who made the error
    PLAY_COMMENTFLAGS = 282,
    // The play-state bytes are 353 in the stored block: the derby's set-up
    // record follows them (its byte 1, the number of derby batters, is what
    // some callers know as play-state byte 354).
    PLAYSTATE_BYTES = 353,
};

// The six signed bytes of the strike zone and of the contact box, in field
// units of the plate frame: y up, u across the plate, w from the plate
// toward the mound.
constexpr int ZONEBYTE_TOP = 0;        // greatest y
constexpr int ZONEBYTE_BOTTOM = 1;     // least y
constexpr int ZONEBYTE_LEASTU = 2;
constexpr int ZONEBYTE_GREATESTU = 3;
constexpr int ZONEBYTE_FRONT = 4;      // greatest w
constexpr int ZONEBYTE_BACK = 5;       // least w

enum { RUNSTATE_NONE = 0, RUNSTATE_RUNNING = 1, RUNSTATE_QUIT = 4, RUNSTATE_ENDED = 5 };

// A controller slot's side when it has none.
enum { CONTROLSIDE_NONE = 2 };

// PLAY_SACFLY: the fielders set the low bits when they catch a fly ball
// with fewer than two out (a run scoring after it makes a sacrifice fly);
// the runners set the top bit once one of them leaves on the catch.
enum { SACFLY_CAUGHT = 0x01, SACFLY_CATCHMASK = 0x7F, SACFLY_LEFT = 0x80 };

enum {
    GAME_LINESCOREINNINGS = 25,
    GAME_NOPITCHER = 63,    // a pitchers-of-record byte naming nobody
    GAME_RUNNERSLOTS = 5,   // batter-runner, first, second, third, and one more
    GAME_OTHERGAMES = 10,   // entries of the list of other games around the league
    GAME_OTHERGAMEBYTES = 4,
    GAME_OTHERGAMESEND = 255,
};

struct PLAYSTATESTRUCT {
    uint8_t b[PLAYSTATE_BYTES];
};

// A side's manager plan for the next pitch, as far as the runners read it:
// the aggressiveness of the runner in each runner slot (0 cautious, 1
// normal, 2 bold), one set for leads and jumps, one for running.
struct STRATEGYSTRUCT {
    uint8_t leadset[4];
    uint8_t runset[4];
    // The game flow's part: the plan kind, the pickoffs the plan asks for
    // (a level and a flag per base 0-3) and once per pitch whether they are
    // decided, four plan words (69, 32, -16, 16 at game start), two 16.16
    // factors (1.0) and two 16-bit plan words.
    uint8_t kind;           // STRATEGY_*
    uint8_t pickofflevel[4];
    uint8_t pickoffbases[4];
    uint8_t pickoffdecided;
    int32_t planwords[4];
    int32_t factors[2];
    int16_t planwords16[2];
    // The offence plan for the next pitch (MANAGER_ChooseOffensePlan,
    // MANAGER_ChooseSwingPlan, the offensive strategy menu): PLAN_* code,
    // SWING_* kind, the grounder and lift flags and the pitch location the
    // batter looks for (1-8).
    uint8_t plan;
    uint8_t swingkind;
    uint8_t groundflag;
    uint8_t liftflag;
    uint8_t guesszone;
    // The batter's aim: aimDir is 4 + aimshift (1 toward first base, 4
    // centre, 7 toward third), so a cleared block aims at centre.
    int8_t aimshift;
    // The manager panels' part (EMANAGER_ApplyCommand): the hold at first,
    // second and third (0 normal, 1 close), the computer's suggested pitch
    // kind and aimed location, the zone-box code (768 + quadrant bits), the
    // alignment codes and shades, and the computer's effort (16.16) and
    // pitch-out and intentional-walk decisions, filled by the game flow
    // before the panels open.
    uint8_t holds[3];
    uint8_t cpupitch;
    uint8_t cpulocation;
    int32_t zonebox;
    int16_t infieldcode, outfieldcode;
    int16_t infieldshade, outfieldshade;
    int32_t cpueffort;
    int32_t cpupitchout;
    int32_t cpuwalk;
    // (planwords hold the guessed zone: top y, bottom y, least u, greatest
    // u; factors the two 16.16 guess scales; planwords16 the guessed
    // pitch-kind mask and the guess strength, two 4-bit values; leadset
    // and runset the lead-off and run modes; kind the pitch plan.)
};
enum { STRATEGY_NONE = 0, STRATEGY_PITCHOUT = 5, STRATEGY_WALK = 7 };

// The power meter's flag (GAMESTATESTRUCT meterflag).
enum { METERFLAG_CHOICEHELD = 1 };

// A game-flow state handler, run once a logic tick; it hands over to the
// next state by storing that state's handler and number.
typedef void (*FLOWHANDLER)(void);

// One of the eight controller slots: the device it reads, the side it plays
// for (play-state byte PLAY_CONTROLSIDE + slot) and the player it drives.
// The actor and the slot point at each other, or neither points.
struct CONTROLSLOTSTRUCT {
    ACTORSTRUCT *actor;           // the player driven, null when idle
    uint16_t newpressed;          // down now and up at the previous poll
    uint16_t current;             // down now
    uint16_t devicetype;          // 0 keyboard, 1-4 joystick kinds
    const uint16_t *actiontable;  // 32 button masks by action, from the device type
    uint8_t mode;                 // 3: a manager's slot that drives nobody
    uint32_t deviceword;          // bits 0-3 the controller read, 4-7 the one shown, bit 8 a mark
};

// The game log: the records of the game in progress, saved with the block.
enum { GAMELOG_BYTES = 4096 };
struct GAMELOGSTRUCT {
    uint8_t bytes[GAMELOG_BYTES]; // beyond `used` 0 after set-up, 0xFF after a reset or a drop
    uint16_t used;                // bytes in use, 0..4096
    uint16_t cursor;              // the code byte of the current record
    uint8_t firstinning;          // complete from this inning on after a drop, 0 before
    uint8_t headerwritten;        // the last code written was 0xA1: its half-inning byte is next
    uint16_t inning4at;           // the first record of the 4th inning, 0 unknown
    uint16_t inning7at;           // the first record of the 7th inning, 0 unknown
};

struct GAMESTATESTRUCT {
    FLOWHANDLER handler;            // the current game-flow state handler
    ACTORSTRUCT *fielding;          // first of the fielding team's ten actors
    ACTORSTRUCT *batting;           // first of the batting team's ten actors
    ACTORSTRUCT *holder;            // the player on the ball, or null
    ACTORSTRUCT *pitcher;
    ACTORSTRUCT actors[GAME_ACTORS];
    UMPIRESTRUCT umpires[GAME_UMPIRES];
    EXTRAACTORSTRUCT extras[GAME_EXTRAS];
    BALLSTRUCT ball;
    uint8_t park;                   // the ballpark of the game
    uint8_t derbymode;              // 1 while the game is a home-run derby
    uint8_t scenevariant;           // drawn in link play; read by the ballpark loader
    uint8_t flowstate;              // the game-flow state number (FLOW_DELIVERY..., flow.h)
    uint8_t linkplay;               // link play for this game
    uint8_t uniform;                // alternate uniforms: 0 or 4 both may, 7 by chance, else none
    int32_t windspeed;              // 16.16, written by PARK_PickWind; 0 no wind
    int32_t windheading;            // 16-bit angle the wind blows toward
    PLAYSTATESTRUCT play;

    // The two clubs as game set-up copies them in (side 0 home, 1 visitors):
    // cards by roster slot, pitcher ratings and pitching blocks by pitcher
    // index, batting blocks by roster slot.
    PLAYERCARDSTRUCT cards[2][STATS_SIDESLOTS];
    PITCHRATINGSTRUCT ratings[2][STATS_SIDEPITCHERS];
    STATSGAMESTRUCT stats;
    uint8_t battingorder[2][10];    // position code of each batting place, and a tenth entry
    uint8_t orderslots[2][10];      // roster slot of each batting place
    uint8_t positionslots[2][10];   // roster slot at each position code 0-9
    uint16_t currentday;            // the schedule's day when the game was set up
    uint8_t restdays[2];
    // The score of each side: runs (also the statistics' score), hits,
    // errors and home runs; runs and home runs stop at 255.
    uint8_t runs[2];
    uint8_t hits[2];
    uint8_t errors[2];
    uint8_t homeruns[2];
    // Runner slots, by the base each runner stood on when the play began
    // (slot 0: the batter-runner); the fifth the next batter, or in a
    // simulated game the runner who is crossing the plate.
    ACTORSTRUCT *runners[GAME_RUNNERSLOTS];
    ACTORSTRUCT *batter;
    ACTORSTRUCT *ondeck;
    // The rest of the clubs as game set-up copies them in, at their offsets
    // in the stored image: names (111,132), photo numbers (112,732), each
    // pitcher's decision flags (115,272; bits 0, 2 and 3 cleared at set-up)
    // and the derby's set-up record (116,116).
    char names[2][STATS_SIDESLOTS][32];
    int16_t photos[2][STATS_SIDESLOTS];
    uint32_t decisionflags[2][STATS_SIDEPITCHERS];
    DERBYSETUPSTRUCT derbysetup;
    // The derby's results (derby.cpp), after the set-up record in the
    // stored image: the batter at the plate, and per batter his home runs,
    // his longest hit in feet (his longest home run once he has one), his
    // best home-run streak and his total home-run distance in feet.
    struct {
        uint16_t batter;
        uint16_t homeruns[8];
        uint16_t longest[8];
        uint16_t streak[8];
        uint32_t total[8];
    } derbyresults;
    // The other games around the league on this game's day in a season,
    // copied from the schedule by the controller screen for the overlays:
    // per game home club, visiting club, home runs and visiting runs, then
    // the byte 255 after the last entry.
    uint8_t othergames[GAME_OTHERGAMES * GAME_OTHERGAMEBYTES + 1];
    // Who the play expects at each base 0-4 when it settles, rebuilt every
    // tick by the runners' estimates.
    ACTORSTRUCT *expected[5];
    ACTORSTRUCT *receiver;          // the throw's receiver, or null
    FIELDPOINTSTRUCT fieldpoints;   // filled at every game start
    STRATEGYSTRUCT plans[2];        // the first is the one the runners read
    uint16_t pitcherhold;           // ticks the pitcher has held the ball after a play
    // The simulation progress routine: called with a kind after each half
    // inning of a simulated game (null when no screen follows it).
    int (*simprogress)(int kind);

    // The game flow's records and words.
    void (*playhook)(int event);    // called by FLOW_CallPlayHook, null when none
    ACTORSTRUCT *catcher;           // the fielding roles by slot
    ACTORSTRUCT *firstbase;
    ACTORSTRUCT *secondbase;
    ACTORSTRUCT *thirdbase;
    ACTORSTRUCT *shortstop;
    ACTORSTRUCT *leftfield;
    ACTORSTRUCT *centrefield;
    ACTORSTRUCT *rightfield;
    ACTORSTRUCT *thrower;           // the last thrower
    ACTORSTRUCT *nextbatter;
    ACTORSTRUCT *lastholder;
    ACTORSTRUCT *lastthrower;
    ACTORSTRUCT *nearest[3];        // the three fielders nearest the ball
    ACTORSTRUCT *previousbatter;    // the batter before the current one, when noted
    UMPIRESTRUCT *umpire;           // the umpire watching the pitch
    CONTROLSLOTSTRUCT slots[GAME_CONTROLSLOTS];
    uint16_t positionwords[2][9];   // per side and position: assigned bit 1 << 2s, barred bit 2 << 2s
    uint8_t firstslot[2];           // where each side's search for a slot starts, 255 none
    int32_t hiddenaction;           // the pending hidden-code action, 0 none
    uint8_t hiddenused;             // a hidden code was entered in this game
    uint8_t previousnote;           // the next FLOW_SetBatter remembers the batter
    uint16_t statetimer;            // ticks in the game start (FLOW_GAMESTART)
    uint8_t playballdelay;          // ticks between the play-ball call and the end of the game start
    int32_t steplength[2];          // root displacement of motions 114 and 112 (the slides)
    int16_t momentum;               // positive favours the home side
    uint8_t pickofftimes[4];        // per base: ticks a pickoff throw needs, set before each pitch
    GAMELOGSTRUCT log;

    // The facts of the play just settled that the momentum reads, kept by
    // the play code: runs scored, an out or error on the play, the outs
    // before it, a spectacular catch (cleared when the momentum reads it),
    // a runner who had reached third put out by a tag or pickoff, ball four.
    uint8_t playruns;
    uint8_t playouterror;
    uint8_t outsbeforeplay;
    uint8_t spectacularcatch;
    uint8_t thirdbasetagout;
    uint8_t ballfour;
    // The bullpen: per side the save situation of the current pitcher (0
    // none, 1 a save situation, 3 blown) and the two roster slots warming
    // up (255 empty).
    uint8_t savesituation[2];
    uint8_t warming[2][2];
    // Per side, the roster slots of the pitchers in the order they came
    // into the game, kept by the pitcher module for the box score. Not in
    // the stored image: a resumed game's list starts at its resumption.
    struct {
        uint8_t count;
        uint8_t slots[STATS_SIDEPITCHERS];
    } pitchersin[2];
    uint8_t spotedit;               // a manual fielding-spot edit is pending
    // The pitches each side has thrown in this game (by side: 0 home).
    uint16_t pitchcounts[2];
    // Per side, bit 1 set once that side has been level or ahead when a
    // plate appearance was booked.
    uint8_t leadheld[2];
    // The fielders who cover home, first, second and third on this play
    // (null none), reassigned before every pitch; the covering fielders the
    // game flow designates per batter (null: catcher, first baseman, second
    // baseman, third baseman).
    ACTORSTRUCT *coverers[4];
    ACTORSTRUCT *designated[4];
    uint16_t deadballticks;         // ticks since the ball went dead; a batting-side run start clears it

    // The pitch (pitch selection and release): the aimed zone 0-16, the
    // aim offsets across and up written at the release (field units), the
    // pitch's speed (mph) and flight speed (field units per tick), the
    // power meter (ticks held and elapsed, 16.16 result, -1 not set, and
    // its flag: METERFLAG_CHOICEHELD while the meter button that chose a
    // person's pitch from the menu is still down, 0 otherwise), the
    // selection and delivery waits on the logic tick count, the current
    // pitcher's energy fraction and each side's running average pitch
    // speed (16.16 mph).
    uint8_t pitchzone;
    int32_t pitchaim[2];
    int32_t pitchmph;
    int32_t pitchflight;
    uint16_t meterheld;
    uint16_t meterelapsed;
    int32_t meterresult;
    uint8_t meterflag;
    uint32_t selectwait;
    uint32_t deliverywait;
    uint16_t energyfraction;
    int32_t speedaverage[2];
    // The batter's aim offsets (field units: across, depth, height) and
    // the computer batter's marks for the pitch in flight (judged, last look).
    int16_t batteraim[3];
    uint8_t swingoneshot;

    // The fielding code's records: the ball's chaser and second man, the times of the three
    // fielders nearest the ball, the batter's roster slot when his fly was
    // dropped (255 none), the cached ranking by time to a point and the
    // pending forced fielding outcome (11 drop, 12 bobble, 0 none).
    ACTORSTRUCT *chaser;
    ACTORSTRUCT *secondman;
    uint16_t nearesttimes[3];
    uint8_t droppedfly;
    uint8_t forcedoutcome;
    uint16_t heldticks;             // ticks the ball holder has held the ball without throwing, from his taking it
    struct {
        uint8_t stale;              // recompute at the next request
        int8_t order[9];            // fielding slots, quickest first
        int16_t times[9];
        int32_t point[3];           // the point it was computed for
        int32_t meet[9][3];         // each ranked fielder's meeting point
    } ranking;
};

// The one game-state block. Written by game set-up, the game flow and the
// simulation on the main thread.
extern GAMESTATESTRUCT gamestate;

// The line score keeps 25 innings a side (the layout saved games and the
// series records carry). The runs of the 25th inning and of every inning
// after it share the last cell, so that a side's line always adds up to
// its runs; that cell is headed "25+" once the game has gone past the 25th.
// A run of a side in an inning (from 1), stopping at 255 as the runs do.
void GAME_LineScoreAddRun(uint8_t *play, int side, int inning);
// The innings a line score shows when `inning` has begun: its columns
// 1 to that number, the last one the innings from the 25th on.
int GAME_LineScoreColumns(int inning);
// The heading of column `column` (from 1) when `inning` has begun: "%d" of
// the column, or "25+" for the shared last one past the 25th. Needs 4 bytes.
void GAME_LineScoreHeading(char *text, size_t size, int column, int inning);

#endif
