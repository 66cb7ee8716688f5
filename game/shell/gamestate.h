// The game-state block and the play-state bytes: the records of the game
// being played, saved whole with a suspended game. Laid down here as far as
// the shell's loops use them; the game flow completes them with the rest of
// their fields.
#ifndef GAME_SHELL_GAMESTATE_H
#define GAME_SHELL_GAMESTATE_H

#include <cstdint>

#include "game/render/motion.h"
#include "game/sim/ball.h"

enum {
    GAME_ACTORS = 20,       // ten per side, side x 10 + fielding slot
    GAME_UMPIRES = 4,
    GAME_EXTRAS = 2,
    GAME_CONTROLSLOTS = 8,
};

// Lineup word bits of an actor.
enum { LINEUP_ONFIELD = 0x40 };

struct ACTORSTRUCT {
    MOTIONSTATESTRUCT motion;
    int32_t position[3];    // field units
    uint32_t lineupword;    // bit 6 on the field
    uint32_t pitchclock;    // a pitcher's pitch-clock word
};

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

// Play-state bytes by index.
enum {
    PLAY_INNING = 5,        // from 1
    PLAY_INNINGS = 6,       // the last regular inning
    PLAY_INNINGLIMIT = 7,   // a tied game ends after this inning
    PLAY_CONTROLSIDE = 67,  // 67..74: each controller slot's side, 2 = none
    PLAY_DEMOGAME = 196,
    PLAY_BATTINGSIDE = 224,
    PLAY_RUNSTATE = 227,    // RUNSTATE_*
    PLAY_SEASONSIM = 236,   // the headless engine mode: a game simulated without display
    PLAY_REPLAY = 238,      // 2 just entered, 1 playing
    PLAY_PAUSED = 239,
    PLAY_DERBY = 265,
    PLAY_PITCHINFLIGHT = 279,
    PLAY_HOLDERBASE = 355,  // the base the ball holder stands on, for the runners
    PLAYSTATE_BYTES = 512,
};

enum { RUNSTATE_NONE = 0, RUNSTATE_RUNNING = 1, RUNSTATE_QUIT = 4, RUNSTATE_ENDED = 5 };

// A controller slot's side when it has none.
enum { CONTROLSIDE_NONE = 2 };

struct PLAYSTATESTRUCT {
    uint8_t b[PLAYSTATE_BYTES];
};

// A game-flow state handler: called once per logic tick; it names its
// successor by storing the next handler and state number.
typedef void (*FLOWHANDLER)(void);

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
    uint8_t flowstate;              // the game-flow state number (10 = the delivery)
    uint8_t linkplay;               // link play for this game
    PLAYSTATESTRUCT play;
};

// The one game-state block. Written by game set-up, the game flow and the
// simulation on the main thread.
extern GAMESTATESTRUCT gamestate;

#endif
