// A whole automatic draft of the 30 clubs with the salary cap on, as the
// draft screen runs it when the user declines the live draft: the pool
// built, 750 picks, the rosters, lineups and credits written.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <string>

#include "game/league/league.h"
#include "game/league/playerdb.h"
#include "game/league/settings.h"
#include "game/screens/draft.h"
#include "lib/cmn/loadfile.h"
#include "lib/cmn/mem.h"
#include "lib/cmn/msg.h"
#include "tools/datakit/archive.h"
#include "tools/datakit/league.h"

namespace {

// The kit's players and lineups in a folder of their own, the league
// built from them.
struct KITLEAGUE {
    std::filesystem::path folder, previous;
    bool ready = false;
    KITLEAGUE()
    {
        initmemsize(64 << 20);
        checkswitch = 0;
        installcrccheck();
        previous = std::filesystem::current_path();
        folder = std::filesystem::temp_directory_path() / ("draftbench" + std::to_string(getpid()));
        std::filesystem::create_directories(folder);
        if (chdir(folder.c_str()) != 0)
            return;
        KIT_WriteFile("zplayers.att", KIT_WithCrcf(KIT_PlayersFile()));
        KIT_WriteFile("zlc_vrhp.dat", KIT_LineupFile());
        memset(&leagueblock, 0, sizeof leagueblock);
        ready = PLAYERDB_Load() == 1 && LEAGUE_Init() == 1;
    }
    ~KITLEAGUE()
    {
        PLAYERDB_Free();
        if (chdir(previous.c_str()) == 0)
            std::filesystem::remove_all(folder);
        exitmem();
    }
};

void BM_DraftAutomaticWithCap(benchmark::State &state)
{
    KITLEAGUE kit;
    if (!kit.ready) {
        state.SkipWithError("no league");
        return;
    }
    gamesettings.career = 1;
    int32_t teams[DRAFT_TEAMS], users[DRAFT_TEAMS] = {};
    for (int t = 0; t < DRAFT_TEAMS; t++)
        teams[t] = t;
    for (auto _ : state) {
        state.PauseTiming();
        LEAGUE_RebuildRosters();
        state.ResumeTiming();
        DRAFT_Begin(teams, DRAFT_TEAMS, users, 0);
        DRAFT_RunAutomatic();
        DRAFT_Complete();
    }
}
BENCHMARK(BM_DraftAutomaticWithCap)->Unit(benchmark::kMillisecond);

} // namespace
