// The statistical game: one game, and a whole 162-game season of them with
// every result recorded, on the data kit's league.
#include <benchmark/benchmark.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <unistd.h>

#include "game/fe/fe.h"
#include "game/league/league.h"
#include "game/league/season.h"
#include "game/league/simgame.h"
#include "game/screens/seasonfe.h"
#include "game/shell/flow.h"
#include "game/shell/gamestate.h"
#include "lib/cmn/loadfile.h"
#include "lib/cmn/mem.h"
#include "lib/cmn/random.h"
#include "tools/datakit/league.h"
#include "tools/datakit/schedule.h"

namespace {

// The kit's league, built once in a folder of its own.
void startleague(void)
{
    static bool started = false;
    if (started)
        return;
    started = true;
    std::filesystem::path folder = std::filesystem::temp_directory_path() / "lbseasonbench";
    std::filesystem::create_directories(folder);
    if (chdir(folder.c_str()) != 0)
        return;
    KIT_WriteFile("zplayers.att", KIT_WithCrcf(KIT_PlayersFile()));
    KIT_WriteFile("zlc_vrhp.dat", KIT_LineupFile());
    for (int choice = 0; choice < 4; choice++)
        for (int lg = 0; lg < 2; lg++)
            KIT_WriteFile(SEASON_TemplateName(choice, lg), KIT_ScheduleFile(choice, lg));
    initmem();
    installcrccheck();
    PLAYERDB_Load();
    LEAGUE_Init();
    GAMESETUP_KeepLineups();
}

void BM_OneGame(benchmark::State &state)
{
    startleague();
    seedrandom(1);
    gamesettings.femode = gamesettings.gamemode = GAMEMODE_EXHIBITION;
    FE_SetupGame(3, 17, -1, 2, 9, -1, -1);
    static GAMESTATESTRUCT ready;
    ready = gamestate;
    for (auto _ : state) {
        gamestate = ready;
        benchmark::DoNotOptimize(SIMGAME_PlayGame());
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_OneGame)->Unit(benchmark::kMicrosecond);

// Every day's games set up, played and recorded, to the end of the schedule.
void BM_Season162(benchmark::State &state)
{
    startleague();
    long games = 0;
    for (auto _ : state) {
        seedrandom(1);
        KIT_NewSeason(3);
        SEASON_BuildSchedule();
        SEASONHEADERSTRUCT *h = SEASON_Header();
        while (!SEASON_InPlayoffs()) {
            int day = SEASON_DayByte(h, SEASONDAY_CURRENT);
            for (int slot = 0; slot < SEASON_DAYGAMES; slot++) {
                uint32_t w = SEASON_GetWord(h, SEASON_DAYBYTES * day + SEASON_ENTRYBYTES * slot);
                if (!SEASON_EntryEmpty(w) && !(w & SCHED_PLAYED)) {
                    SEASON_SetupScheduledGame(day, slot, 1);
                    SIMGAME_PlayUnattended();
                    SEASON_RecordGameResult();
                    games++;
                }
            }
            SEASON_AdvanceDay();
        }
    }
    state.SetItemsProcessed(games);
}
BENCHMARK(BM_Season162)->Unit(benchmark::kMillisecond);

// The same season through the front end's day runner, a day at a time,
// with the progress screen's drawing off.
void BM_SeasonProgress162(benchmark::State &state)
{
    startleague();
    seasonfedraw = 0;
    long days = 0;
    for (auto _ : state) {
        seedrandom(1);
        KIT_NewSeason(3);
        SEASON_BuildSchedule();
        // The all-star game too is the computer's, as in the loop above.
        for (int day = 0; day < SEASON_DayCount(); day++)
            for (int slot = 0; slot < SEASON_DAYGAMES; slot++)
                SEASON_SetComputerOnly(day, slot, 1);
        while (!SEASON_InPlayoffs() && SEASON_CurrentDay() < SEASON_DayCount()) {
            SEASONFE_SimProgressScreen(SEASON_CurrentDay());
            days++;
        }
    }
    seasonfedraw = 1;
    state.SetItemsProcessed(days);
}
BENCHMARK(BM_SeasonProgress162)->Unit(benchmark::kMillisecond);

} // namespace
