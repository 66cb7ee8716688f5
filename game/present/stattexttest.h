// Test support for the stat texts: a game in the game-state block with
// empty statistics, every character 6 pixels wide on a 640 x 480 screen,
// and helpers that set a player's statistics and peek at the library
// generator's next draw.
#ifndef GAME_PRESENT_STATTEXTTEST_H
#define GAME_PRESENT_STATTEXTTEST_H

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "game/league/league.h"
#include "game/league/season.h"
#include "game/league/settings.h"
#include "game/league/stats.h"
#include "game/present/overlay.h"
#include "game/present/stattext.h"
#include "game/render/draw2d.h"
#include "game/records/gamestate.h"
#include "lib/cmn/random.h"
#include "lib/sys/display.h"

class StatText : public ::testing::Test {
protected:
    static int sixwide(const char *text) { return 6 * static_cast<int>(strlen(text)); }

    void SetUp() override
    {
        memset(&gamestate.play, 0, sizeof gamestate.play);
        memset(&gamestate.stats, 0, sizeof gamestate.stats);
        memset(gamestate.cards, 0, sizeof gamestate.cards);
        memset(gamestate.ratings, 0, sizeof gamestate.ratings);
        memset(gamestate.play.b + PLAY_PITCHERINDEX, 255, 2 * STATS_SIDESLOTS);
        gamestate.play.b[PLAY_PLAYERS] = gamestate.play.b[PLAY_PLAYERS + 1] = STATS_SIDESLOTS;
        gamestate.play.b[PLAY_RUNSTATE] = RUNSTATE_RUNNING;
        for (int i = 0; i < GAME_ACTORS; i++) {
            ACTORSTRUCT &a = gamestate.actors[i];
            a.lineupword = static_cast<uint32_t>(i % 10) | (i >= 10 ? LINEUP_SIDE : 0) | LINEUP_ONFIELD;
            a.card = &gamestate.cards[i / 10][i % 10];
            memset(a.markers, 0xFF, sizeof a.markers);
        }
        gamestate.batter = gamestate.pitcher = nullptr;
        for (auto &r : gamestate.runners)
            r = nullptr;
        OVERLAY_Init();
        gamesettings = {};
        // A 162-game season in the league block.
        memset(&leagueblock, 0, sizeof leagueblock);
        league = &leagueblock;
        SEASON_SetDayByte(SEASON_Header(), SEASONDAY_LENGTH, 162);
        gamesettings.gamemode = GAMEMODE_SEASON;
        gamesettings.gamelength = 4; // nine innings
        // Nobody leads anything unless a test says so.
        for (auto &league : gamesettings.leadervalues)
            for (auto &category : league)
                for (int16_t &v : category)
                    v = 32000;
        memset(&statssplits, 0, sizeof statssplits);
        statssplits.guard = 1;
        memset(&infobox, 0, sizeof infobox);
        overlaystate.summaryLatch = 0;
        screenwidth = 640;
        screenheight = 480;
        // The 640 x 480 software spacing, whatever an earlier test laid out.
        overlaylayout.fontHeight = 14;
        overlaylayout.fontGap = 6;
        overlaylayout.scaleX = overlaylayout.scaleY = 1.0f;
        STATTEXT_TextWidth = sixwide;
        seedrandom(1);
    }
    void TearDown() override
    {
        STATTEXT_TextWidth = DRAW2D_TextWidth;
        STATTEXT_PrintText = DRAW2D_PrintText;
    }

    // Side 0, roster slot 3: the batter the tests talk about.
    static ACTORSTRUCT *hitter(void) { return &gamestate.actors[3]; }

    static void bat(int stat, int value, int split = SPLIT_BATTING, int period = 0, int side = 0, int slot = 3)
    {
        STATS_SetBatting(&gamestate.stats.batting[side][slot].periods[period], stat, value, split);
    }
    // Gives side/slot pitching block `index` and sets a stat in it.
    static void pitch(int stat, int value, int split, int period = 0, int side = 1, int slot = 1, int index = 0)
    {
        gamestate.play.b[PLAY_PITCHERINDEX + STATS_SIDESLOTS * side + slot] = static_cast<uint8_t>(index);
        STATS_SetPitching(&gamestate.stats.pitching[side][index].periods[period], stat, value, split);
    }

    // The library generator's next draw, without taking it.
    static uint32_t peek(void)
    {
        uint32_t words[6];
        getrandomstate(words);
        uint32_t v = getrandom();
        setrandomstate(words);
        return v;
    }
    // Draws until the next draw's low bit is `bit`.
    static void nextcoin(int bit)
    {
        while ((peek() & 1) != static_cast<uint32_t>(bit))
            getrandom();
    }
};

#endif
