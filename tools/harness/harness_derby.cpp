// lbharness derby --home H --away V --seed S [--format F] [--batters N] [--limit L] [--dir DIR]
//
// Sets up a home-run derby as the derby screens hand it to the game, every
// batter on the computer: the first N players of club H's roster (default
// 8) take their turns against the pitcher of club V, each turn lasting L
// outs (format 0, the default) or L pitches (format 1), default 10. The
// in-game loop runs the derby headless until it ends (run state 5); then
// one line per batter and a last line:
//   batter <i> id <player id> homeruns <h> longest <feet> total <feet> streak <best>
//   result batters <n> ticks <logic ticks> runstate <r>
// The seed S seeds the library generator before the set-up (which draws
// from it as the front end does) and gives the match's six seed words,
// which the in-game loop starts both generators from:
//   word i = S x 2654435761 + i x 40503 + 1 (modulo 2^32).
// The same arguments print the same bytes. A derby still running after
// 1,000,000 logic ticks is stopped and reported with its game-flow state
// ("watchdog state <n> ticks <t>"), status 1.
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "game/fe/fe.h"
#include "game/league/league.h"
#include "game/league/settings.h"
#include "game/match/derby.h"
#include "game/match/game.h"
#include "game/records/gamesetup.h"
#include "game/records/gamestate.h"
#include "lib/cmn/random.h"
#include "tools/harness/harness.h"
#include "tools/harness/harness_derby.h"

namespace {

enum {
    WATCHDOGTICKS = 1000000,
};

int derbyusage(void)
{
    printf("derby: usage: --home H --away V --seed S [--format F] [--batters N] [--limit L] [--dir DIR]\n");
    return 2;
}

} // namespace

void HARNESS_DerbyRecord(DERBYSETUPSTRUCT *setup, int home, int rule, int batters, int limit)
{
    *setup = DERBYSETUPSTRUCT{};
    setup->rule = static_cast<uint8_t>(rule);
    setup->count = static_cast<uint8_t>(batters);
    setup->length = static_cast<uint8_t>(limit);
    setup->format = DERBY_REGULAR;
    for (int i = 0; i < DERBY_BATTERS; i++) {
        setup->club[i] = static_cast<uint8_t>(home);
        setup->slot[i] = static_cast<uint8_t>(i);
        setup->controller[i] = DERBY_COMPUTER;
        setup->flags[i] = i < batters ? 1 : 0;
    }
}

void HARNESS_DerbySetup(int away, uint32_t seed, const DERBYSETUPSTRUCT *setup)
{
    seedrandom(seed);
    for (int i = 0; i < 6; i++)
        gamesettings.seeds[i] = seed * 2654435761u + static_cast<uint32_t>(i) * 40503u + 1u;
    memset(&gamestate, 0, sizeof gamestate);
    gamesettings.gamemode = GAMEMODE_DERBY;
    GAMESETUP_SetupDerby(setup);
    // The pitcher's club is the one asked for, not the drawn one.
    uint8_t *play = gamestate.play.b;
    play[PLAY_CLUB + 1] = static_cast<uint8_t>(away);
    GAMESETUP_LoadTeam(1, away);
    GAMESETUP_AssignPositions(1);
    FE_PickParkForHomeTeam();
    play[PLAY_DERBY] = 1;
    play[PLAY_SEASONSIM] = 1;
}

int HARNESS_DerbyPlay(int away, uint32_t seed, const DERBYSETUPSTRUCT *setup)
{
    HARNESS_DerbySetup(away, seed, setup);
    uint8_t *play = gamestate.play.b;
    gameticklimit = WATCHDOGTICKS;
    GAME_InGameLoop(1);
    gameticklimit = 0;
    // The watchdog leaves a stuck derby as a quit once its ticks are spent.
    bool tripped = play[PLAY_RUNSTATE] == RUNSTATE_QUIT && gameticks.ticksrun >= WATCHDOGTICKS;
    return tripped ? -1 : play[PLAY_RUNSTATE];
}

int HARNESS_Derby(int argc, char **argv)
{
    long home = -1, away = -1, seed = -1, format = 0, batters = DERBY_BATTERS, limit = 10;
    const char *dir = nullptr;
    if (argc % 2 != 0)
        return derbyusage();
    for (int i = 0; i + 1 < argc; i += 2) {
        const char *a = argv[i], *v = argv[i + 1];
        if (strcmp(a, "--dir") == 0) {
            dir = v;
            continue;
        }
        long *target = strcmp(a, "--home") == 0      ? &home
                       : strcmp(a, "--away") == 0    ? &away
                       : strcmp(a, "--seed") == 0    ? &seed
                       : strcmp(a, "--format") == 0  ? &format
                       : strcmp(a, "--batters") == 0 ? &batters
                       : strcmp(a, "--limit") == 0   ? &limit
                                                     : nullptr;
        if (target == nullptr || !HARNESS_Number(v, LONG_MIN, LONG_MAX, target))
            return derbyusage();
    }
    if (home < 0 || home >= LEAGUE_CLUBS || away < 0 || away >= LEAGUE_CLUBS || seed < 0 || seed > HARNESS_SEEDMAX ||
        format < 0 ||
        format > 1 || batters < 0 || batters > 255 || limit < 0 || limit > 255)
        return derbyusage();
    if (!HARNESS_StartLeague("derby", dir))
        return 1;

    DERBYSETUPSTRUCT setup;
    HARNESS_DerbyRecord(&setup, static_cast<int>(home), static_cast<int>(format), static_cast<int>(batters),
                        static_cast<int>(limit));
    int played = HARNESS_DerbyPlay(static_cast<int>(away), static_cast<uint32_t>(seed), &setup);
    if (played < 0) {
        printf("watchdog state %d ticks %u\n", gamestate.flowstate, gameticks.ticksrun);
        return 1;
    }

    int count = DERBY_BatterCount();
    for (int i = 0; i < count; i++) {
        const auto &r = gamestate.derbyresults;
        printf("batter %d id %d homeruns %u longest %u total %u streak %u\n", i, GAMESETUP_PlayerId(0, i),
               r.homeruns[i], r.longest[i], r.total[i], r.streak[i]);
    }
    printf("result batters %d ticks %u runstate %d\n", count, gameticks.ticksrun, played);
    return played == RUNSTATE_ENDED ? 0 : 1;
}
