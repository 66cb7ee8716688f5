// The front end as the game shell calls it: the front-end main loop, the
// language index and text table, the start-up pictures, the front-end input
// record and the attract movies.
#ifndef GAME_FE_FE_H
#define GAME_FE_FE_H

#include <cstddef>
#include <cstdint>

#include "game/fe/movie.h" // the attract movies

struct SHAPESTRUCT;

// The front end's main loop. FE_Main is entered with 0 at start-up, 1
// once a game is over, 2 on a return to the menus, 3 for the attract game (5 inside: after a game
// without its bookkeeping). Result: 1 play the game set up, 2 come back in
// state 2, 3 or 4 a title was decided (the main loop comes back in state 1).
int FE_Main(int state);
int FE_RunScreens(void);         // runs screens until the flow ends; 1
void FE_ChooseFlow(int start);   // 1 enter or resume the mode, 0 after a game
int FE_AfterGame(void);          // records the game played: 0, 3 or 4
int FE_StartAttractGame(void);   // 2

// The language index ("zlang.dat": 0 or 1) and the numbered texts.
int FETEXT_ReadLanguageFile(void);
int FETEXT_WriteLanguageFile(int index); // 1 when all 4 bytes were written
void FETEXT_Load(int index);
const char *FETEXT_Get(int n); // "" when out of range or not loaded
void FETEXT_Free(void);
int FETEXT_GetLanguage(void);

// Start-up pictures and the pointer shape with the front-end font.
void PICTURE_LoadCursorAndFont(void);
void PICTURE_FreeCursorAndFont(void);
void PICTURE_ShowLoading(void);
void PICTURE_ShowLegal(void);
void PICTURE_ShowTitle(void);
void PICTURE_ShowExit(void); // the picture the program ends on
// A whole archive file loaded into memory, or null.
void *PICTURE_LoadArchive(const char *path);
// An entry of an archive held in memory (a ".psh" name is looked up as
// ".fsh", a ".pfn" name as ".ffn"); its size into *size. Null when absent.
const void *PICTURE_FindInArchive(const void *archive, const char *name, size_t *size);
// A picture and the two 12-bit coordinates of its position word.
struct PICTURESHAPESTRUCT {
    const SHAPESTRUCT *picture;
    int x, y;
};
// One entry per whole 4-character id of ids, in order, up to the first id
// not in the shape file; the number filled.
int PICTURE_FindShapes(const void *shapefile, const char *ids, PICTURESHAPESTRUCT *table);

// The front-end input record: once per frame the controller word of the
// first slot that reports a button, the pointer and a debounced click.
struct FEINPUTSTRUCT {
    int32_t pointer;        // the pointer's start-up result (0: no pointer)
    int32_t dropheld;       // an event equal to the previous frame's word is dropped
    int32_t x, y;           // this frame's pointer position
    int32_t previousx, previousy;
    int32_t clickrepeat;    // copied from the focused element: a held click repeats
    int32_t clickx, clicky; // the pending click, -1 once taken
    int32_t clickregistered; // the current press has produced its click
    int32_t pressstate;     // 1 while a press of button 1 is tracked
    int32_t clickpending;
    int32_t activecontroller; // slot 0..7 of the frame's word, -1 none
    int32_t event;          // a single button bit, or 0
    int32_t previousword;
    int32_t tickdelta;      // library ticks since the previous poll
    int32_t tickstotal;     // since the last reset
    int32_t lasttick;
    int32_t clickrepeatdue; // tick after which a held click may repeat
};
extern FEINPUTSTRUCT feinput;
enum { FEINPUT_SLOTS = 8, FEINPUT_REPEATTICKS = 15 };
void FEINPUT_Init(FEINPUTSTRUCT *input);
// The per-frame poll: controllers, pointer and click, the frame's event.
void FEINPUT_Poll(FEINPUTSTRUCT *input);
uint32_t FEINPUT_PollAll(FEINPUTSTRUCT *input); // the frame's controller word
uint32_t FEINPUT_PollController(FEINPUTSTRUCT *input, int slot);
uint32_t FEINPUT_SingleButton(uint32_t word); // the word when one of the 14 bits alone, else 0
int FEINPUT_TakeClick(FEINPUTSTRUCT *input, int *x, int *y);
void FEINPUT_ResetTimers(FEINPUTSTRUCT *input);
uint32_t FEINPUT_GetEvent(const FEINPUTSTRUCT *input);
void FEINPUT_SetEvent(FEINPUTSTRUCT *input, int32_t event);
// A key was read: the event and the pending click go (keys typed in the
// same frame stay queued).
void FEINPUT_ClearEvent(FEINPUTSTRUCT *input);
int FEINPUT_PointInRect(int px, int py, int x, int y, int w, int h); // edges excluded
int FEINPUT_ClickInRect(const FEINPUTSTRUCT *input, int x, int y, int w, int h);
int FEINPUT_PointerInRect(const FEINPUTSTRUCT *input, int x, int y, int w, int h);
int FEINPUT_PointerMoved(const FEINPUTSTRUCT *input);

// Sets up the next game between two clubs: the game-state block cleared,
// the first connected controller on side 0, weather and sky, the home
// club's park, the designated hitter (dhchoice: the league whose rule
// applies, 0 the first, -1 the home club's; dhrule: 0 none, 1 always, else
// by league, taken from the league data in season, playoffs and series),
// the innings (1-9, below 0 keeps the setting), the game option (below 0
// keeps it), both clubs loaded. The seventh value is not used.
void FE_SetupGame(int home, int away, int dhchoice, int dhrule, int innings, int option, int unused);
void FE_SetDHFlags(int choice, int home, int rule);
void FE_PickSkyConditions(int weather);
void FE_PickParkForHomeTeam(void);
void FE_SaveControllers(void);
void FE_RestoreControllers(void);
void FE_GiveUserFirstController(void);

// On the null platform, once the input script is over (or without one):
// after a minute of listening without input, "no more input (screen N)"
// and the end of the program with status 1. Called by every menu frame
// and every frame of a game that listens (FE_GameListens).
void FE_CheckQuiet(void);
// 1 when the next game takes input: a controller slot plays a side of it,
// or it is a replay read from a slot, which its watcher drives. The script
// plays on into such a game, and the game listens for its end.
int FE_GameListens(void);

// What one screen hands to the next: the selected club (a roster row), the
// selected player (a roster slot in it), the screen the player statistics
// return to, and the club of the lineup load and save screen.
struct FEHANDOVERSTRUCT {
    int32_t team;
    int32_t player;
    int32_t statsreturn;
    int32_t lineupteam;
};
extern FEHANDOVERSTRUCT fehandover;

// What the league modes' screens hand on: the set-up screen's choices
// (season: length, innings, designated hitter, injuries and draft indexes;
// playoffs: format, innings, designated hitter and injuries) and the shared
// selection (the day the day screen and calendar show, a bracket slot).
enum { FESHARED_WORDS = 5 };
enum { FESHARED_LENGTH = 0, FESHARED_INNINGS = 1, FESHARED_DH = 2, FESHARED_INJURIES = 3, FESHARED_DRAFT = 4 };
struct FESHAREDSTRUCT {
    int32_t words[FESHARED_WORDS];
    int32_t selection;
};
extern FESHAREDSTRUCT feshared;

#endif
