// Test support for the statistics: a game of the game-state block's layout
// (statistics blocks, play-state bytes, runner slots, role pointers, score,
// in-game cards, ball and the play's flags), attached for the test and
// detached after it.
#ifndef GAME_LEAGUE_STATSTEST_H
#define GAME_LEAGUE_STATSTEST_H

#include <gtest/gtest.h>

#include <cstring>
#include <memory>

#include "game/league/playerdb.h"
#include "game/league/settings.h"
#include "game/league/stats.h"
#include "game/league/statsplay.h"
#include "game/records/gamestate.h"

struct STATSFIXTURE {
    STATSGAMESTRUCT blocks;
    uint8_t play[PLAYSTATE_BYTES];
    uint8_t park;
    uint8_t runs[2];
    ACTORSTRUCT actors[2][10]; // side, fielding slot
    ACTORSTRUCT *runners[4];
    ACTORSTRUCT *batter;
    ACTORSTRUCT *pitcher;
    PLAYERCARDSTRUCT cards[2 * STATS_SIDESLOTS];
    BALLSTRUCT ball;
    uint8_t homerun;
    uint8_t hitrecorded;
};

class StatsGameTest : public ::testing::Test {
public:
    std::unique_ptr<STATSFIXTURE> game;
    STATSGAMELINKSTRUCT kept;

    void SetUp() override
    {
        kept = statsgame;
        reset();
    }

    // A fresh game, as SetUp leaves it.
    void reset()
    {
        game = std::make_unique<STATSFIXTURE>();
        memset(game.get(), 0, sizeof *game);
        statsgame = {&game->blocks, game->play,     &game->park, game->runs,     game->runners, &game->batter,
                     &game->pitcher, game->cards, &game->ball, &game->homerun, &game->hitrecorded};
        memset(&statssplits, 0, sizeof statssplits);
        gamesettings = {};
        // A nine-inning game in the first inning, visitors batting; no
        // pitcher on side 1 is a pitcher yet.
        game->play[PLAY_INNING] = 1;
        game->play[PLAY_INNINGS] = 9;
        game->play[PLAY_BATTINGSIDE] = 1;
        memset(game->play + PLAY_PITCHERINDEX, 255, 2 * STATS_SIDESLOTS);
        game->play[PLAY_PLAYERS] = game->play[PLAY_PLAYERS + 1] = STATS_SIDESLOTS;
        // Each side's ten actors stand in roster slots 0 to 9.
        for (int side = 0; side < 2; side++)
            for (int i = 0; i < 10; i++)
                game->actors[side][i].lineupword = static_cast<uint32_t>(side << LINK_SIDESHIFT | i | LINEUP_ONFIELD);
    }

    void TearDown() override { statsgame = kept; }

    ACTORSTRUCT *actor(int side, int slot) { return &game->actors[side][slot]; }

    // The batter of the batting side and the pitcher of the other.
    void atbat(int battingside, int batterslot = 3, int pitcherslot = 1)
    {
        game->play[PLAY_BATTINGSIDE] = static_cast<uint8_t>(battingside);
        game->batter = actor(battingside, batterslot);
        game->pitcher = actor(1 - battingside, pitcherslot);
    }

    void pitcherindex(int side, int slot, int index)
    {
        game->play[PLAY_PITCHERINDEX + side * STATS_SIDESLOTS + slot] = static_cast<uint8_t>(index);
    }

    PLAYERCARDSTRUCT &card(int side, int slot) { return game->cards[side * STATS_SIDESLOTS + slot]; }
};

#endif
