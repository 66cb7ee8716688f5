// The result of the game just played as a few lines of text, and the match
// seed words from one number.
#include <cstdio>
#include <cstring>

#include "game/league/settings.h"
#include "game/league/stats.h"
#include "game/shell/game.h"
#include "game/shell/gamestate.h"

// Formats a side's line score and box score into the caller's buffer, and two report functions
// send that text to the game channel, away side first. The formatters read the global game state
// and statistics, so a report must run while these still hold the finished game. Seeding stands
// apart and writes only the settings' seed words.
void GAME_SeedFromNumber(uint32_t seed)
{
    // Unsigned arithmetic wraps, so equal numbers give equal words; the i + 1 term keeps seed 0
    // from yielding all zeros (its first word is 0x7F4A7C15).
    for (int i = 0; i < 6; i++)
        gamesettings.seeds[i] = seed * 0x9E3779B9u + static_cast<uint32_t>(i + 1) * 0x7F4A7C15u;
}

// The home side has not batted in the last inning when the game ended after
// its top half.
static bool bottomunplayed(void)
{
    const uint8_t *play = gamestate.play.b;
    return play[PLAY_RUNSTATE] == RUNSTATE_ENDED && play[PLAY_BATTINGSIDE] == 1;
}

// Returns the length of the text in the buffer; size must be at least 1.
int GAME_LineScore(int side, char *text, int size)
{
    const uint8_t *play = gamestate.play.b;
    int innings = play[PLAY_INNING] < GAME_LINESCOREINNINGS ? play[PLAY_INNING] : static_cast<int>(GAME_LINESCOREINNINGS);
    int n = snprintf(text, static_cast<size_t>(size), "line %s", side ? "away" : "home");
    for (int i = 0; i < innings && n < size; i++) {
        // If the game ends with the visitors batting in inning 9, the home side's ninth column
        // shows x, not 0.
        if (side == 0 && i == innings - 1 && bottomunplayed())
            n += snprintf(text + n, static_cast<size_t>(size - n), " x");
        else
            n += snprintf(text + n, static_cast<size_t>(size - n), " %d",
                          play[PLAY_LINESCORE + GAME_LINESCOREINNINGS * side + i]);
    }
    // snprintf returns the untruncated length, so n can reach size or more.
    return n < size ? n : size - 1;
}

void GAME_ReportResult(void)
{
    const GAMESTATESTRUCT &g = gamestate;
    char text[160];
    GAME_LineScore(1, text, sizeof text);
    logmessage(&gamechannel, 0, "%s\n", text);
    GAME_LineScore(0, text, sizeof text);
    logmessage(&gamechannel, 0, "%s\n", text);
    logmessage(&gamechannel, 0, "result away %d %d %d home %d %d %d innings %d\n", g.runs[1], g.hits[1], g.errors[1],
               g.runs[0], g.hits[0], g.errors[0], g.play.b[PLAY_INNING]);
}

void GAME_ReportBoxScore(void)
{
    char text[160];
    for (int side = 1; side >= 0; side--) {
        GAME_BoxScoreHeader(side, text, sizeof text);
        logmessage(&gamechannel, 0, "%s\n", text);
        for (int slot = 0; slot < STATS_SIDESLOTS; slot++)
            if (GAME_BoxScoreLine(side, slot, text, sizeof text))
                logmessage(&gamechannel, 0, "%s\n", text);
    }
}

int GAME_BoxScoreHeader(int side, char *text, int size)
{
    int n = snprintf(text, static_cast<size_t>(size), "box %s batting: AB R H RBI BB K HR", side ? "away" : "home");
    return n < size ? n : size - 1;
}

int GAME_BoxScoreLine(int side, int slot, char *text, int size)
{
    // Returning 0 leaves text untouched, so the caller must not print it.
    if (slot >= gamestate.play.b[PLAY_PLAYERS + side] || slot >= STATS_SIDESLOTS || !STATS_AppearedThisGame(side, slot))
        return 0;
    auto stat = [&](int which) { return STATS_Get(side, slot, 1, which, SPLIT_BATTING); };
    // Counters 2 to 5 are disjoint kinds of hit: 2, 1, 0 and 1 give H 4, with HR 1.
    int hits = stat(2) + stat(3) + stat(4) + stat(5);
    snprintf(text, static_cast<size_t>(size), "  %-24s %2d %2d %2d %2d %2d %2d %2d", gamestate.names[side][slot], stat(1),
             stat(12), hits, stat(11), stat(6), stat(17), stat(5));
    return 1;
}
