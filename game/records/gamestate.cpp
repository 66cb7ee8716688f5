// The game-state block, the game's trace channel and the line score's cells.
#include "game/records/gamestate.h"

#include <cstdio>

#include "game/records/gamerecords.h"

// Holds the shared game state and maps innings to line-score columns; adding a run uses the same
// clamp that callers get for the column count.
GAMESTATESTRUCT gamestate;
LOGCHANNELSTRUCT gamechannel = {0};

void GAME_LineScoreAddRun(uint8_t *play, int side, int inning)
{
    if (inning < 1 || side < 0 || side > 1)
        return;
    // For side 1 in inning 27 the column is 25, giving byte 17 + 25 + 25 - 1 = 66, just below
    // PLAY_CONTROLSIDE.
    uint8_t &cell = play[PLAY_LINESCORE + GAME_LINESCOREINNINGS * side + GAME_LineScoreColumns(inning) - 1];
    if (cell < 255)
        cell++;
}

int GAME_LineScoreColumns(int inning)
{
    return inning < GAME_LINESCOREINNINGS ? inning : static_cast<int>(GAME_LINESCOREINNINGS);
}

void GAME_LineScoreHeading(char *text, size_t size, int column, int inning)
{
    if (column == GAME_LINESCOREINNINGS && inning > GAME_LINESCOREINNINGS)
        snprintf(text, size, "%d+", column);
    else
        snprintf(text, size, "%d", column);
}
