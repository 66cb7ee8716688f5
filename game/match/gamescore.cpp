// The result of the game just played as a few lines of text, and the match
// seed words from one number.
#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "game/league/playerdb.h"
#include "game/league/settings.h"
#include "game/league/stats.h"
#include "game/match/game.h"
#include "game/records/gamestate.h"

void GAME_SeedFromNumber(uint32_t seed)
{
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

int GAME_LineScore(int side, char *text, int size)
{
    const uint8_t *play = gamestate.play.b;
    int inning = play[PLAY_INNING], innings = GAME_LineScoreColumns(inning);
    int n = snprintf(text, static_cast<size_t>(size), "line %s", side ? "away" : "home");
    for (int i = 0; i < innings && n < size; i++) {
        // Past the 25th inning the last figure holds the innings from the
        // 25th on, and says so: "25+:N".
        char heading[8] = "";
        if (i + 1 == GAME_LINESCOREINNINGS && inning > GAME_LINESCOREINNINGS) {
            GAME_LineScoreHeading(heading, sizeof heading, i + 1, inning);
            strcat(heading, ":");
        }
        int runs = play[PLAY_LINESCORE + GAME_LINESCOREINNINGS * side + i];
        // The home side did not bat in the last inning.
        if (side == 0 && i + 1 == inning && bottomunplayed())
            n += snprintf(text + n, static_cast<size_t>(size - n), " x");
        else
            n += snprintf(text + n, static_cast<size_t>(size - n), " %s%d", heading, runs);
    }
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

namespace {

enum { BOX_PITCHER = 1 }; // position code of a pitcher's card

int32_t gamestat(int side, int slot, int stat, int split) { return STATS_Get(side, slot, 1, stat, split); }

bool pitcher(int side, int slot) { return PLAYERDB_CardField(&gamestate.cards[side][slot], CARD_POSITION) == BOX_PITCHER; }

// A name's surname: the text after its last space; a name without one
// compares from its second character.
const char *surname(const char *name)
{
    const char *space = strrchr(name, ' ');
    return space != nullptr ? space + 1 : (name[0] != 0 ? name + 1 : name);
}

int comparenames(const char *a, const char *b)
{
    int c = strcmp(surname(a), surname(b)); // strcmp compares as unsigned characters
    return c != 0 ? c : strcmp(a, b);
}

// The side's box list: its batting order, then the rest of its game roster
// by surname (the earlier slot first on equal names). Its length.
int boxlist(int side, int *list)
{
    int players = gamestate.play.b[PLAY_PLAYERS + side];
    if (players > STATS_SIDESLOTS)
        players = STATS_SIDESLOTS;
    bool listed[STATS_SIDESLOTS] = {};
    int n = 0;
    for (int i = 0; i < 9; i++) {
        int slot = gamestate.orderslots[side][i];
        if (slot < players && !listed[slot]) {
            listed[slot] = true;
            list[n++] = slot;
        }
    }
    for (;;) {
        int best = -1;
        for (int slot = 0; slot < players; slot++)
            if (!listed[slot] &&
                (best < 0 || comparenames(gamestate.names[side][slot], gamestate.names[side][best]) < 0))
                best = slot;
        if (best < 0)
            return n;
        listed[best] = true;
        list[n++] = best;
    }
}

// Whoever pitched, a position player left on the mound too: every out
// and every hit against the side is some man's.
bool pitched(int side, int slot) { return STATS_PitchedThisGame(side, slot) != 0; }

// The side's pitchers who pitched, in the order they came into the game.
// Those missing from the pitcher module's list pitched before it began
// (a resumed game starts it again): they come first, a starter before the
// others. Their number.
int pitchingorder(int side, int *list)
{
    const auto &in = gamestate.pitchersin[side];
    bool listed[STATS_SIDESLOTS] = {};
    for (int i = 0; i < in.count; i++)
        if (in.slots[i] < STATS_SIDESLOTS)
            listed[in.slots[i]] = true;
    int players = gamestate.play.b[PLAY_PLAYERS + side];
    if (players > STATS_SIDESLOTS)
        players = STATS_SIDESLOTS;
    int n = 0;
    for (int starter : {1, 0})
        for (int slot = 0; slot < players; slot++)
            if (!listed[slot] && pitched(side, slot) &&
                (gamestat(side, slot, STAT_GAMESSTARTED, SPLIT_PITCHING) > 0) == (starter == 1))
                list[n++] = slot;
    for (int i = 0; i < in.count; i++)
        if (in.slots[i] < players && pitched(side, in.slots[i]))
            list[n++] = in.slots[i];
    return n;
}

// The position he plays at the game's end; a man who left the game, his
// card's.
const char *position(int side, int slot)
{
    static const char *const texts[10] = {"C", "P", "1B", "2B", "SS", "3B", "LF", "CF", "RF", "DH"};
    int code = PLAYERDB_CardField(&gamestate.cards[side][slot], CARD_POSITION);
    for (int i = 0; i < (gamesettings.designatedhitter ? 10 : 9); i++)
        if (static_cast<int>(gamestate.actors[side * 10 + i].lineupword & 0x1F) == slot)
            code = i;
    return code >= 0 && code < 10 ? texts[code] : "-";
}

// One line into text; its length.
int format(char *text, int size, const char *form, ...) __attribute__((format(printf, 3, 4)));
int format(char *text, int size, const char *form, ...)
{
    va_list args;
    va_start(args, form);
    int n = vsnprintf(text, static_cast<size_t>(size), form, args);
    va_end(args);
    return n < 0 ? 0 : (n < size ? n : size - 1);
}

} // namespace

void GAME_BoxScore(void (*emit)(const char *line, void *context), void *context)
{
    char text[160], name[25];
    int list[STATS_SIDESLOTS];
    for (int side = 1; side >= 0; side--) {
        const char *club = side ? "away" : "home";
        int n = boxlist(side, list);
        auto nameof = [&](int slot) {
            snprintf(name, sizeof name, "%s", gamestate.names[side][slot]);
            return name;
        };
        // Batters who appeared; a pitcher only when he came to the plate or
        // ran, so that every walk, hit by a pitch and run has its man.
        format(text, sizeof text, "box %s batting: POS AB R H RBI BB K HR SB CS SH SF", club);
        emit(text, context);
        for (int i = 0; i < n; i++) {
            int slot = list[i];
            if (!STATS_AppearedThisGame(side, slot) || (pitcher(side, slot) && !STATS_BattedThisGame(side, slot)))
                continue;
            auto stat = [&](int which) { return static_cast<int>(gamestat(side, slot, which, SPLIT_BATTING)); };
            format(text, sizeof text, "  %-24s %-2s %2d %2d %2d %2d %2d %2d %2d %2d %2d %2d %2d", nameof(slot), position(side, slot), stat(STAT_ATBAT),
                   stat(STAT_RUNS), stat(STAT_HITS), stat(STAT_RBI), stat(STAT_WALK), stat(STAT_STRIKEOUT), stat(STAT_HOMERUN),
                   stat(STAT_STOLEN), stat(STAT_CAUGHT), stat(STAT_SACRIFICE), stat(STAT_SACFLY));
            emit(text, context);
        }
        // Pitchers in the order they pitched: innings as whole innings and
        // outs; R the runs charged to him, every run booked to the pitcher
        // who let its runner on (a played game makes no earned-run call).
        format(text, sizeof text, "box %s pitching: IP H R BB SO HR", club);
        emit(text, context);
        int pitchers[STATS_SIDESLOTS];
        int count = pitchingorder(side, pitchers);
        for (int i = 0; i < count; i++) {
            int slot = pitchers[i];
            int outs = static_cast<int>(gamestat(side, slot, STAT_OUTSRECORDED, SPLIT_PITCHING));
            char innings[16];
            if (outs % 3 == 0)
                snprintf(innings, sizeof innings, "%d", outs / 3);
            else
                snprintf(innings, sizeof innings, "%d.%d", outs / 3, outs % 3);
            auto against = [&](int which) { return static_cast<int>(gamestat(side, slot, which, SPLIT_AGAINST)); };
            format(text, sizeof text, "  %-24s %4s %2d %2d %2d %2d %2d", nameof(slot), innings, against(STAT_HITS),
                   static_cast<int>(gamestat(side, slot, STAT_EARNEDRUNS, SPLIT_PITCHING)), against(STAT_WALK),
                   against(STAT_STRIKEOUT), against(STAT_HOMERUN));
            emit(text, context);
        }
        // Fielders who made a play: putouts, assists, errors, double plays.
        format(text, sizeof text, "box %s fielding: POS PO A E DP", club);
        emit(text, context);
        for (int i = 0; i < n; i++) {
            int slot = list[i];
            auto stat = [&](int which) { return static_cast<int>(gamestat(side, slot, which, SPLIT_BATTING)); };
            if (stat(STAT_PUTOUTS) + stat(STAT_ASSISTS) + stat(STAT_ERRORS) + stat(STAT_DOUBLEPLAYS) == 0)
                continue;
            format(text, sizeof text, "  %-24s %-2s %2d %2d %2d %2d", nameof(slot), position(side, slot), stat(STAT_PUTOUTS), stat(STAT_ASSISTS),
                   stat(STAT_ERRORS), stat(STAT_DOUBLEPLAYS));
            emit(text, context);
        }
    }
}

void GAME_ReportBoxScore(void)
{
    GAME_BoxScore([](const char *line, void *) { logmessage(&gamechannel, 0, "%s\n", line); }, nullptr);
}
