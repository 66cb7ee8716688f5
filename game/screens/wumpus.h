// The hidden cave hunt: twenty rooms joined like the corners of a
// dodecahedron, two pits, two bat rooms, the Wumpus and five crooked
// arrows, played on a full-screen text console with a font of its own.
#ifndef GAME_SCREENS_WUMPUS_H
#define GAME_SCREENS_WUMPUS_H

#include <cstdint>

enum {
    WUMPUS_ROOMS = 20,
    WUMPUS_PLAYER = 0, WUMPUS_WUMPUS = 1, WUMPUS_PIT = 2, WUMPUS_BAT = 4, // location slots
    WUMPUS_ARROWS = 5,
    WUMPUS_MAXLINES = 150,
    WUMPUS_LINEBYTES = 97, // 96 characters and the terminator
    WUMPUS_COLUMNS = 96,
};

// Rooms 0..19; each room's three tunnels in order.
extern const int32_t wumpuscave[WUMPUS_ROOMS][3];

struct WUMPUSSTRUCT {
    int32_t locations[6]; // player, Wumpus, two pits, two bat rooms
    int32_t saved[6];     // the set-up as first placed
    int32_t arrowroom;
    int32_t arrows;
    int32_t path[5];
    int32_t outcome;      // 0 playing, 1 won, -1 lost
};
extern WUMPUSSTRUCT wumpus;

struct WUMPUSCONSOLESTRUCT {
    char lines[WUMPUS_MAXLINES][WUMPUS_LINEBYTES];
    int32_t linecount, line, column;
    int32_t cursor;
    int32_t lineheight;
    void *font; // "fontwump.ffn" while the console is open, or null
};
extern WUMPUSCONSOLESTRUCT wumpusconsole;
// Handed every text the console prints, when not null (the harness and the
// tests keep the whole transcript).
extern void (*wumpustranscript)(const char *text);

void WUMPUS_Main(void);
void WUMPUS_OpenConsole(void);
void WUMPUS_CloseConsole(void);
void WUMPUS_ClearConsole(void);
void WUMPUS_Print(const char *text);
int WUMPUS_ReadKey(void);
int WUMPUS_ReadNumber(void);
void WUMPUS_DrawConsole(void);
void WUMPUS_Instructions(void);
void WUMPUS_DescribeRoom(void);
int WUMPUS_AskAction(void); // 0 move, 1 shoot, 2 quit
void WUMPUS_Move(void);
void WUMPUS_Shoot(void);
void WUMPUS_ArrowHit(void);
void WUMPUS_MoveWumpus(void);

#endif
