// Shared by the manager's tests: a fresh game-state block with two clubs of
// 25 players, nobody on base, all decision tables zero.
#ifndef GAME_SIM_MANAGERTEST_H
#define GAME_SIM_MANAGERTEST_H

#include <gtest/gtest.h>

#include <cstring>

#include "game/records/gamerecords.h"
#include "game/records/gamestate.h"
#include "game/sim/manager.h"

struct ManagerFixture : ::testing::Test {
    void SetUp() override
    {
        gamestate = GAMESTATESTRUCT{};
        memset(&ait, 0, sizeof ait);
        uint8_t *p = gamestate.play.b;
        p[PLAY_CLUB + 0] = 12; // club id 12: table row 0
        p[PLAY_CLUB + 1] = 5;  // club id 5: table row 1
        p[PLAY_PLAYERS] = p[PLAY_PLAYERS + 1] = 25;
        p[PLAY_INNING] = 1;
        p[PLAY_INNINGS] = 9;
        for (int slot = 0; slot < GAME_CONTROLSLOTS; slot++)
            p[PLAY_CONTROLSIDE + slot] = CONTROLSIDE_NONE;
        for (int side = 0; side < 2; side++)
            for (int slot = 0; slot < STATS_SIDESLOTS; slot++)
                p[PLAY_PITCHERINDEX + 25 * side + slot] = 255;
        for (int side = 0; side < 2; side++)
            for (int place = 0; place < 10; place++) {
                ACTORSTRUCT &a = gamestate.actors[10 * side + place];
                a.lineupword = static_cast<uint32_t>(place) | static_cast<uint32_t>(side) << 5;
                a.positionindex = static_cast<uint8_t>(place);
                a.card = &gamestate.cards[side][place];
            }
        battingside(1);
        seed(1);
    }
    // Visitors (1) or home (0) at bat, with the batter in fielding slot 3.
    void battingside(int b)
    {
        gamestate.play.b[PLAY_BATTINGSIDE] = static_cast<uint8_t>(b);
        gamestate.batting = &gamestate.actors[10 * b];
        gamestate.fielding = &gamestate.actors[10 * (1 - b)];
        gamestate.batter = &gamestate.batting[3];
        gamestate.pitcher = &gamestate.fielding[1];
    }
    static void seed(uint32_t s)
    {
        for (int i = 0; i < 6; i++)
            gamerandom[i] = s * 2654435761u + static_cast<uint32_t>(i);
    }
    // Marks a roster slot as having appeared in the game.
    static void appeared(int side, int slot)
    {
        ACTORSTRUCT a{};
        a.lineupword = static_cast<uint32_t>(slot) | static_cast<uint32_t>(side) << 5;
        STATS_CreditGamePlayed(&a);
    }
    static void card(int side, int slot, int f, int v) { PLAYERDB_SetCardField(&gamestate.cards[side][slot], f, v); }
    // Puts a byte into row `row` of a table.
    static void cell(int table, int row, int column, int v)
    {
        AIT_Table(table)[row * aitfiles[table].width + column] = static_cast<int8_t>(v);
    }
    // Every byte of the table's rows set to v.
    static void fill(int table, int v) { memset(AIT_Table(table), v, static_cast<size_t>(aitfiles[table].bytes)); }
    // How often a decision fires in n tries.
    template <class F> static int count(F decide, int n = 200)
    {
        int k = 0;
        for (int i = 0; i < n; i++)
            k += decide() != 0;
        return k;
    }
};

#endif
