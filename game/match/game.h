// The game shell: start-up; the main loop, which runs the front end and
// then a game, by turns; the in-game loop and its fixed logic tick; and
// the game's own random generator.
#ifndef GAME_MATCH_GAME_H
#define GAME_MATCH_GAME_H

#include <atomic>
#include <cstdint>

#include "game/records/gamerecords.h"
#include "lib/cmn/msg.h"

// The product name: the single-instance name and every box's caption.
#define GAME_PRODUCTNAME "Loftball"

// ---------------------------------------------------------------------------
// Start-up and the main loop (main thread).

// 1 at load and set again by GAME_Main; while set the display is asked for
// with the flags 0x15, else 0x14.
extern int32_t startupmarker;
// How the front end is entered: 0 at start-up, 1 after a game played to its
// end, 2 returning to the menus, 3 attract.
extern int32_t mainloopmode;
// The library's memory region, copied once at start-up for the page touch.
extern const uint8_t *poolstart;
extern const uint8_t *poolend;
extern uint32_t pagetouchcount;

// The program's main routine: 0 when a start-up check fails; it never
// returns once the main loop is entered.
int GAME_Main(void);
// The start-up steps up to the main loop; 1 when every check passed.
int GAME_StartUp(void);
// The main loop: runs for the life of the program.
void GAME_MainLoop(void);
// One pass of the main loop: the front end and at most one game.
void GAME_MainLoopPass(void);

void GAME_SystemInit(void);
void GAME_ClearPlayFlags(void);
int GAME_CheckDiskSpace(void);
void GAME_EnterDataDirectory(void);
// Every controller slot without a side and in control mode 0.
void GAME_ResetControllerSlots(void);
int GAME_RunFrontEnd(int mode);
void GAME_NewSeed(void);
// 1 with the number LB_SEED names (it stands for the clock's seeds): a
// decimal number from 0 to 4294967295. Any other value is said on stderr
// (once for each value) and gives 0, so the seeds come from the clock.
int GAME_FixedSeed(uint32_t *number);
// The library generator at start-up: from LB_SEED when set, else the clock.
void GAME_SeedLibraryRandom(void);
int GAME_PlayOneGame(void);
void GAME_SetupDemoGame(void);
// The clubs of a demonstration game: visitors first, then a different home
// club, both rows 0..27 drawn from the library generator.
void GAME_DrawDemoClubs(int *home, int *visitors);
int GAME_AttractStep(int first);
void GAME_TouchPoolPages(void);

// The library's fatal hook: reports "path:line: message" on standard error
// and the trace channel, then ends a headless run with status 1; an
// interactive run keeps its window alive (see gamefatal.cpp). Never returns.
[[noreturn]] void GAME_FatalError(const char *format, ...);
// The keyboard-hook filter: accepts every key event.
int GAME_KeyFilter(int modifier, int key);
void GAME_InstallKeyHook(void);

// Match-settings bytes of the shell: the game counter (0..4, advanced after
// every game), the derby-played marker and the front end's drawing-path
// flag.
uint8_t &GAME_GameCounter(void);
uint8_t &GAME_DerbyPlayed(void);
uint8_t &GAME_DrawingPathFlag(void);

// ---------------------------------------------------------------------------
// The in-game loop and the logic tick.

enum {
    GAME_MAXFRAMETICKS = 10,  // ticks run by one frame outside link play
    GAME_SIMFRAMETICKS = 4,   // ticks of every frame of a simulated game
    GAME_DELIVERYWAIT = 2400, // ticks in the delivery before the crowd stirs
    GAME_DEMOTICKS = 10800,   // three minutes of a demonstration game
    GAME_REPLAYTAIL = 90,     // ticks recorded after a play has ended
};

// The tick counters. The timer thread advances the available and resync
// counts; the main thread reads them and moves the consumed mark.
struct GAMETICKSTRUCT {
    std::atomic<int32_t> busy;         // GAME_FrameTick is running
    std::atomic<int32_t> step;         // logic ticks per second now
    uint32_t accumulator;              // real-time credit, hundredths of a tick
    std::atomic<uint32_t> available;   // ticks earned so far
    std::atomic<uint32_t> resync;      // advanced with available
    uint32_t consumed;                 // ticks handed to frames so far
    int32_t frameticks;                // 1 during the ticks, then the frame's count
    uint32_t replayticks;              // ticks while a replay plays
    uint32_t demoticks;                // ticks of a demonstration game
    uint16_t fieldercadence;           // GAME_FielderAiTick's counter
    uint32_t ticksrun;                 // logic ticks of the game so far
    uint32_t frames;                   // frames of the game so far
    uint32_t framesdrawn;              // of them drawn
};
extern GAMETICKSTRUCT gameticks;

void GAME_InGameLoop(int derby);
// The six match seed words from one number: word i is seed x 0x9E3779B9 +
// (i + 1) x 0x7F4A7C15 (32-bit).
void GAME_SeedFromNumber(uint32_t seed);
// A side's line score, "line away 0 1 ..." (x for an unplayed bottom
// half), into text; its length. The line score and the result of the game
// just played on the trace channel.
int GAME_LineScore(int side, char *text, int size);
void GAME_ReportResult(void);
// The box score of the game ending, on the trace channel (while the
// game's statistics are still its own: before its teardown).
void GAME_ReportBoxScore(void);
// The box score, one line of text at a time to emit: for the visitors,
// then the home side, the batters who appeared (AB R H RBI BB K HR SB CS
// SH SF), the pitchers who pitched (IP H R BB SO HR) and the fielders who
// made a play (PO A E DP), each in box-list order (the batting order, then
// the rest by surname).
void GAME_BoxScore(void (*emit)(const char *line, void *context), void *context);
// A watchdog: a game still running after this many logic ticks is left as
// a quit, naming its flow state on the trace channel (0: no limit).
extern uint32_t gameticklimit;
// Set while the program's game takes input (someone at the controls, or a
// replay read from a slot and its watcher): each frame it listens for input
// as the menus do (FE_CheckQuiet), so a headless run whose script is over
// ends instead of waiting for ever.
extern int gamelistens;
// The loop's three parts, for a caller that watches the game between
// frames: the start, one frame (its ticks, then the picture), the end.
void GAME_BeginGame(int derby);
void GAME_PlayFrame(void);
void GAME_FinishGame(void);
// The library timer function: adds logic ticks at the game speed's rate.
void GAME_FrameTick(void);
// The logic ticks per second for a speed code in a game-flow state.
int GAME_TickStep(int speedcode, int state);
// Publishes the rate for the timer thread from the settings word and the
// game-flow state; the in-game loop calls it after every tick.
void GAME_UpdateTickStep(void);
// Fixes the number of ticks of the current frame.
int GAME_TicksThisFrame(void);
// One logic tick of the in-game loop; 0 when the manager gate refused it.
int GAME_RunTick(int tick);

void GAME_BallTick(void);
void GAME_ActorsTick(void);
void GAME_FielderAiTick(void);

// In-game chat over the link: a 16-bit type (2) and 100 characters.
enum { CHAT_TYPE = 2, CHAT_TEXTBYTES = 100, CHAT_BYTES = 102 };
extern uint8_t chatbuffer[CHAT_BYTES];
int GAME_SendChatLine(const char *text);
int GAME_TakeChatLine(char *dest); // dest of CHAT_TEXTBYTES bytes
void GAME_ClearChatLine(void);

#endif
