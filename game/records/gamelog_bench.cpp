// Benchmarks: each game-log reader on a full log (4,096 bytes into the
// 10th inning), and a write that drops the oldest inning.
#include <benchmark/benchmark.h>

#include "game/records/gamelog.h"
#include "game/records/gamelogtest.h"
#include "game/records/gamestate.h"

namespace {

// The full log once; each benchmark starts from a copy.
const GAMESTATESTRUCT &fullgame(void)
{
    // Built on the first call and kept for the whole run; building it overwrites the global
    // gamestate, which setup then refills from this copy.
    static GAMESTATESTRUCT *game = [] {
        gamestate = GAMESTATESTRUCT{};
        logfullgame();
        // The slot goes in the low bits and the side in bit 5: actor 13 gets slot 4 of side 1, so
        // 4 | 32 = 36.
        for (int i = 0; i < GAME_ACTORS; i++)
            gamestate.actors[i].lineupword = static_cast<uint32_t>(i % 9) | static_cast<uint32_t>(i / 10) << 5;
        gamestate.batting = &gamestate.actors[gamestate.play.b[PLAY_BATTINGSIDE] ? 10 : 0];
        return new GAMESTATESTRUCT(gamestate);
    }();
    return *game;
}

// Restores just what the benchmarks need, since walks move the log's cursor and a write changes
// its bytes. The batting pointer must point into gamestate's own actors.
void setup(void)
{
    gamestate.log = fullgame().log;
    gamestate.play = fullgame().play;
    for (int i = 0; i < GAME_ACTORS; i++)
        gamestate.actors[i].lineupword = fullgame().actors[i].lineupword;
    gamestate.batting = &gamestate.actors[gamestate.play.b[PLAY_BATTINGSIDE] ? 10 : 0];
}

void BM_LogWalk(benchmark::State &state)
{
    setup();
    for (auto _ : state) {
        int n = 0;
        for (int c = GAMELOG_First(); c != GAMELOG_NONE; c = GAMELOG_Next())
            n++;
        benchmark::DoNotOptimize(n);
    }
}
BENCHMARK(BM_LogWalk);

void BM_LogLast(benchmark::State &state)
{
    setup();
    for (auto _ : state)
        benchmark::DoNotOptimize(GAMELOG_Last());
}
BENCHMARK(BM_LogLast);

void BM_LogPrev(benchmark::State &state)
{
    setup();
    for (auto _ : state) {
        // Prev moves the cursor, so each pass starts again from the end; otherwise later passes
        // would time ever shorter walks and finally none.
        GAMELOG_SetCursor(gamestate.log.used);
        benchmark::DoNotOptimize(GAMELOG_Prev());
    }
}
BENCHMARK(BM_LogPrev);

void BM_LogFindPrev(benchmark::State &state)
{
    setup();
    for (auto _ : state) {
        GAMELOG_SetCursor(gamestate.log.used);
        benchmark::DoNotOptimize(GAMELOG_FindPrev(GAMELOG_HALFINNING));
    }
}
BENCHMARK(BM_LogFindPrev);

void BM_LogInningAt(benchmark::State &state)
{
    setup();
    // The cursor is placed once, outside the timed loop, at byte 2,048 of 4,096.
    GAMELOG_SetCursor(gamestate.log.used / 2);
    for (auto _ : state)
        benchmark::DoNotOptimize(GAMELOG_InningAt());
}
BENCHMARK(BM_LogInningAt);

void BM_LogSeekInning(benchmark::State &state)
{
    setup();
    for (auto _ : state)
        benchmark::DoNotOptimize(GAMELOG_SeekInning(9));
}
BENCHMARK(BM_LogSeekInning);

void BM_LogLastPlateAppearance(benchmark::State &state)
{
    setup();
    int code, inning;
    for (auto _ : state)
        benchmark::DoNotOptimize(GAMELOG_LastPlateAppearance(&gamestate.actors[3], &code, &inning));
}
BENCHMARK(BM_LogLastPlateAppearance);

// Costs two scans of the log when the batter has an appearance: one to see that he has, another
// inside GAMELOG_LastPlateAppearance.
void BM_LogLastResultCode(benchmark::State &state)
{
    setup();
    for (auto _ : state)
        benchmark::DoNotOptimize(GAMELOG_LastResultCode(&gamestate.actors[13]));
}
BENCHMARK(BM_LogLastResultCode);

// The 5 counts innings back, so from the 10th the score runs over the 5th onward.
void BM_LogPitchKindScore(benchmark::State &state)
{
    setup();
    for (auto _ : state)
        benchmark::DoNotOptimize(GAMELOG_PitchKindScore(5, 3));
}
BENCHMARK(BM_LogPitchKindScore);

// Here 5 is the inning itself, not a distance back, so the walk covers the same innings as the
// pitch-kind score.
void BM_LogSlotScore(benchmark::State &state)
{
    setup();
    for (auto _ : state)
        benchmark::DoNotOptimize(GAMELOG_SlotScore(5));
}
BENCHMARK(BM_LogSlotScore);

void BM_LogStrikeRate(benchmark::State &state)
{
    setup();
    for (auto _ : state)
        benchmark::DoNotOptimize(GAMELOG_StrikeRate(5));
}
BENCHMARK(BM_LogStrikeRate);

void BM_LogHotZones(benchmark::State &state)
{
    setup();
    uint8_t zones[5];
    for (auto _ : state) {
        GAMELOG_HotZones(&gamestate.actors[4], zones);
        benchmark::DoNotOptimize(zones);
    }
}
BENCHMARK(BM_LogHotZones);

// A byte into a full log: the oldest inning goes first.
void BM_LogWriteDroppingAnInning(benchmark::State &state)
{
    // The log must be refilled before every write: once the oldest inning is dropped there is
    // room, and the next write would merely append. The pause keeps that copying out of the
    // measured time.
    for (auto _ : state) {
        state.PauseTiming();
        setup();
        state.ResumeTiming();
        GAMELOG_Write(GAMELOG_STRIKE);
    }
}
BENCHMARK(BM_LogWriteDroppingAnInning);

} // namespace
