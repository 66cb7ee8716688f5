// The game harness's run, for the command, its test and its benchmark.
#ifndef TOOLS_HARNESS_HARNESS_GAME_H
#define TOOLS_HARNESS_HARNESS_GAME_H

#include <cstdint>

// The line score's innings.
enum { GAMERUN_INNINGS = 25 };
// The game command's watchdog: the ticks of the longest game the rules end,
// so that only a game that is stuck is stopped. A tie plays on to the
// inning limit, 255 (the game set-up's, and FLOW_IsGameOver's when none is
// set), two halves an inning. Nothing in the rules bounds a half-inning's
// batters (the bases loaded and a walk, again and again) or a plate
// appearance's pitches (fouls), so those two figures are what seeded games
// show, with room over it: the longest half-inning of the fifty games of
// games.sh sent twelve batters up, and their longest plate appearance took
// 4,833 ticks. HarnessGame.TheWatchdogOutlastsTheLongestGameTheRulesEndSlow
// holds the games to them.
enum {
    GAMERUN_MOSTINNINGS = 255,
    GAMERUN_HALFBATTERS = 13,          // the batting order and four more
    GAMERUN_APPEARANCETICKS = 6000,    // 100 seconds of play
    GAMERUN_WATCHDOG = GAMERUN_MOSTINNINGS * 2 * GAMERUN_HALFBATTERS * GAMERUN_APPEARANCETICKS, // 39,780,000
};
enum { GAMERUN_BALL, GAMERUN_STRIKE, GAMERUN_FOUL, GAMERUN_INPLAY, GAMERUN_HITBATTER, GAMERUN_CALLS };

// What a played game shows at its end, and the checks that hold in every
// sound game (filled before the game's teardown).
struct GAMERUNSTRUCT {
    int home, away;         // the clubs
    int ended;              // run state 5 was reached
    int state;              // the flow state at the end (the stuck state when the watchdog tripped)
    uint32_t ticks;
    int innings;            // innings begun
    int bottomplayed;       // the home side batted in the last inning
    int runs[2], hits[2], errors[2], homeruns[2]; // side 0 home, 1 visitors
    int line[2][GAMERUN_INNINGS];
    int logused;
    uint32_t hash;          // of the final game-state image
    // The checks.
    int logruns[2];         // run records of the game log, by side
    int logresults;         // plate-appearance results in the log
    int lognewbatters;      // batter records in the log
    int logbadappearances;  // plate appearances with two results, or none and another batter next
    int battinghits[2], battingk[2], battingbb[2]; // batters' totals by side
    int allowedhits[2], allowedk[2], allowedbb[2]; // the pitchers' allowed, by the batting side
    int putouts[2], outs[2];      // the fielders' putouts and the pitchers' outs, by the fielding side
    int hitkinds[4];        // both sides' singles, doubles, triples and home runs (batting stats 2-5)
    int shorthalves;        // half-innings that ended with fewer than 3 outs, not a walk-off
    int gameover;           // FLOW_IsGameOver at the end
    int scheduled;          // the scheduled innings
    int hitdirections;      // hit-chart entries recorded (stats 32-40)
    int pitches[2];         // each side's pitch count (side 0: the home pitchers')
    int logpitches[2];      // pitch records of the log, by the pitching side
    int logpitchouts;       // pitch-outs among them (a manager's intentional walk is thrown so)
    int saves[2], blownsaves[2]; // saves and blown saves credited, by side
    int losersaves;         // saves credited to the pitcher charged with the loss
    int holds[2];           // holds credited, by side
    int saveholds;          // pitchers credited with a save and a hold
    int closers[2];         // closers (pitchers in the closer's role) who pitched, by side
    uint32_t longesthalf;   // logic ticks of the longest half-inning (the first from the game's start)
    uint32_t longestappearance; // ... and of the longest plate appearance, from its batter's call
    int mostbatters;        // the most batters who came up in one half-inning
    // What became of the pitches the log holds: ball, strike (called,
    // swinging or the third), foul, put in play, hit the batter.
    int logcalls[GAMERUN_CALLS];
};

// Plays one computer-against-computer exhibition game between the clubs of
// the started league. Every generator comes from `seed`: the six match
// seed words are seed x 0x9E3779B9 + (word + 1) x 0x7F4A7C15 (32-bit), and
// the library generator is seeded with `seed` for the set-up (the
// program takes the same words from LB_SEED).
void HARNESS_GameRun(int home, int away, uint32_t seed, uint32_t watchdog, GAMERUNSTRUCT *out);

// The set-up of HARNESS_GameRun's game, without playing it; and the play
// of a game begun (GAME_BeginGame) to its end, its teardown and no
// suspended game kept.
void HARNESS_SetupGame(int home, int away, uint32_t seed);
void HARNESS_PlayToEnd(int home, int away, uint32_t watchdog, GAMERUNSTRUCT *out);
// One frame of the game under way: a simulated game runs its own ticks; a
// watched one (a game resumed from a person's save) runs the one timer
// tick the program's paced clock gives each frame.
void HARNESS_PlayFrame(void);

// A game left at the first pitch of an inning and resumed from its
// suspended image (harness_resume.cpp): how many ticks its next pitch
// took in the game going on and in the resumed one, and the resumed
// game's end. Both are watched games from the moment it is left, as the
// program plays a game it loads.
struct LEAVERUNSTRUCT {
    int reached;                  // the inning's first pitch came before the watchdog
    uint32_t leftat;              // the tick count when the game was left
    int32_t selectleft, deliveryleft; // the pitch clock's waits then, from that count
    int32_t resumedselect, resumeddelivery; // and from the resumed game's count after its start
    uint32_t pitchafter;          // ticks to the next pitch (or pickoff) in the game going on
    uint32_t resumedpitchafter;   // ... and in the resumed game, from its start
    GAMERUNSTRUCT resumed;        // the resumed game at its end
    int unsaved;                  // a slot was asked for and could not be written
};
// With slot 0-39 the game left is also written to that exhibition slot
// (with the keyboard on its fielding club when `keyboard`).
void HARNESS_LeaveRun(int home, int away, uint32_t seed, int inning, int slot, bool keyboard, LEAVERUNSTRUCT *out);
// lbharness game ... --leave INNING [--save SLOT [--keyboard]]: the exit status.
int HARNESS_LeaveGame(int argc, char **argv, int home, int away, uint32_t seed);

// The box score of the game just played: each side's batters who appeared.
void HARNESS_PrintBox(void);
// The line score of the game just played: the visitors', then the home
// side's line.
void HARNESS_PrintLineScore(void);
// lbharness game ... --human SIDE[,PADSIDE] --input F: a game a person
// plays from an input script (harness_human.cpp). The exit status.
int HARNESS_HumanGame(int argc, char **argv, int home, int away, uint32_t seed);
// Called on every timer tick of a person's game, after the script's events
// of the tick and before its logic ticks: a test's person who watches the
// game and presses keys as it goes (none: nullptr).
extern void (*HARNESS_HumanTick)(void);
// The script reader and the keyboard and pad events of a person's game.
// The script is read as the program reads LB_INPUT: a folder, pipe or
// device is refused unread, with "COMMAND: --input NAME: what is wrong" on
// standard error.
struct INPUTSCRIPTSTRUCT;
struct INPUTEVENTSTRUCT;
bool HARNESS_ReadScript(const char *command, const char *name, INPUTSCRIPTSTRUCT *script);
void HARNESS_MakeEvent(const INPUTEVENTSTRUCT &e);
// The overlay command's in-game menu scenes (harness_menu.cpp), set up
// for a scene name (0 when it is none of them) with the function that
// draws it.
int HARNESS_MenuScene(const char *scene, int variant, void (**draw)(void));
// lbharness game ... --manager SIDE [--chooser F]: a manager game whose
// panels are clicked (harness_manager.cpp). The exit status.
int HARNESS_ManagerGame(int argc, char **argv, int home, int away, uint32_t seed);

#endif
