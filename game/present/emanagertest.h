// Support shared by the manager panels' benchmark and fuzz target: the
// kit's manager layout as the archive bytes the game opens, and a small
// game under it.
#ifndef GAME_PRESENT_EMANAGERTEST_H
#define GAME_PRESENT_EMANAGERTEST_H

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "game/league/playerdb.h"
#include "game/records/gamestate.h"
#include "tools/datakit/archive.h"
#include "tools/datakit/fel.h"
#include "tools/datakit/fescreenparts.h"
#include "tools/datakit/shapes.h"

// "zemanage.big" as the kit writes it: the layout, its font and pictures.
inline KITBYTES managerlayoutbytes(void)
{
    KITSCREENSTRUCT screen = KIT_ManagerScreens()[0];
    std::string error, text = KIT_FelText(screen.lines, &error);
    std::vector<KITENTRYSTRUCT> entries = {{screen.layout, KITBYTES(text.begin(), text.end())},
                                           {KITFONT_SMALL, KIT_FontFile(1)}};
    entries.insert(entries.end(), screen.files.begin(), screen.files.end());
    return KIT_Bigf(entries);
}

// Two clubs of 25, the lineups at their own places, side 1 batting in the
// third inning, the pitcher in roster row 1; `warming` is each side's first
// warm-up entry (255 for none).
inline void managersmallgame(uint8_t warming)
{
    gamestate = GAMESTATESTRUCT{};
    uint8_t *p = gamestate.play.b;
    p[PLAY_PLAYERS] = p[PLAY_PLAYERS + 1] = 25;
    p[PLAY_BATTINGSIDE] = 1;
    p[PLAY_INNING] = 3;
    for (int side = 0; side < 2; side++) {
        for (int slot = 0; slot < 25; slot++) {
            PLAYERDB_SetCardField(&gamestate.cards[side][slot], CARD_POSITION, slot < 10 ? slot % 9 : 1 + slot % 8);
            snprintf(gamestate.names[side][slot], 32, "Player %d", slot);
        }
        for (int place = 0; place < 10; place++) {
            gamestate.actors[10 * side + place].lineupword = static_cast<uint32_t>(place | side << 5);
            gamestate.actors[10 * side + place].positionindex = static_cast<uint8_t>(place);
        }
        for (int k = 0; k < 9; k++)
            gamestate.battingorder[side][k] = static_cast<uint8_t>((k + 2) % 9);
        gamestate.warming[side][0] = warming;
        gamestate.warming[side][1] = 255;
        p[PLAY_PITCHER + side] = 1;
    }
    gamestate.batting = &gamestate.actors[10];
    gamestate.fielding = &gamestate.actors[0];
}

#endif
