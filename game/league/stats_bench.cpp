// The statistics work of one plate appearance: evaluating the 34 splits
// and booking a typical appearance's events (at bat, hit, pitches, a game
// played) into this game's and the season's blocks.
#include <benchmark/benchmark.h>

#include <cstring>
#include <memory>

#include "game/league/settings.h"
#include "game/league/stats.h"
#include "game/league/statsplay.h"
#include "game/records/gamestate.h"

namespace {

// A season game in the seventh inning: visitors at bat with a runner on
// second, one out, 1-1, against the home side's starter.
struct BENCHGAME {
    STATSGAMESTRUCT blocks;
    uint8_t play[PLAYSTATE_BYTES];
    uint8_t park = 3;
    uint8_t runs[2] = {3, 2};
    ACTORSTRUCT actors[2][10];
    ACTORSTRUCT *runners[4] = {};
    ACTORSTRUCT *batter = nullptr;
    ACTORSTRUCT *pitcher = nullptr;
    PLAYERCARDSTRUCT cards[2 * STATS_SIDESLOTS];
    BALLSTRUCT ball;
    uint8_t homerun = 0;
    uint8_t hitrecorded = 0;
};

class GAMEATTACHED {
public:
    std::unique_ptr<BENCHGAME> game = std::make_unique<BENCHGAME>();
    STATSGAMELINKSTRUCT kept = statsgame;

    GAMEATTACHED()
    {
        BENCHGAME &g = *game;
        memset(&g.blocks, 0, sizeof g.blocks);
        memset(g.play, 0, sizeof g.play);
        memset(g.cards, 0, sizeof g.cards);
        for (int side = 0; side < 2; side++)
            for (int i = 0; i < 10; i++)
                g.actors[side][i].lineupword = static_cast<uint32_t>(side << LINK_SIDESHIFT | i);
        g.play[PLAY_INNING] = 7;
        g.play[PLAY_INNINGS] = 9;
        g.play[PLAY_BATTINGSIDE] = 1;
        g.play[PLAY_OUTS] = 1;
        g.play[PLAY_BALLS] = g.play[PLAY_STRIKES] = 1;
        g.play[PLAY_PITCHERINDEX + 1] = 0;
        g.play[PLAY_PITCHER] = g.play[PLAY_STARTER] = 1;
        g.runners[2] = &g.actors[1][5];
        g.batter = &g.actors[1][3];
        g.pitcher = &g.actors[0][1];
        statsgame = {&g.blocks, g.play, &g.park, g.runs, g.runners, &g.batter, &g.pitcher,
                     g.cards, &g.ball, &g.homerun, &g.hitrecorded};
        gamesettings.gamemode = GAMEMODE_SEASON;
    }
    ~GAMEATTACHED() { statsgame = kept; }
};

void BM_EvaluateSplits(benchmark::State &state)
{
    GAMEATTACHED attached;
    for (auto _ : state) {
        STATS_EvaluateSplits();
        benchmark::DoNotOptimize(statssplits.flags);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_EvaluateSplits);

// Splits, then a single on the fourth pitch: at bat, single, a game played
// for the batter; three balls or strikes, the pitch in play, the batter's
// at bat and hit against the pitcher.
void BM_PlateAppearance(benchmark::State &state)
{
    GAMEATTACHED attached;
    const ACTORSTRUCT *batter = attached.game->batter, *pitcher = attached.game->pitcher;
    for (auto _ : state) {
        STATS_EvaluateSplits();
        STATS_ClearAppeared(1, 3);
        STATS_CreditGamePlayed(batter);
        for (int pitch = 0; pitch < 4; pitch++)
            STATS_AddPitcherStat(pitcher, nullptr, pitch < 2 ? 61 : 62);
        STATS_AddBatterStat(batter, nullptr, 1);
        STATS_AddBatterStat(batter, nullptr, 2);
        STATS_AddPitcherStat(pitcher, nullptr, 1);
        STATS_AddPitcherStat(pitcher, nullptr, 2);
        benchmark::DoNotOptimize(attached.game->blocks.batting[1][3].periods[1].words[0]);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_PlateAppearance);

} // namespace
