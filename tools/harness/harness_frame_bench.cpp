// A whole game frame on both drawing paths: the kit's first two clubs at
// their places (lbharness frame --game-seed), drawn in software and through
// the rasteriser driver on the card stand-in; once from a still camera, and
// once from a camera panning across the field, a new angle every frame. Each run of the frame command
// loads the park and, on the card path, starts the driver: that cost is
// measured beside every timed run, with a single frame, and taken off, so
// the time reported is one frame's (and a slow start, such as the first
// with the files not yet cached, counts against no frames).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fcntl.h>
#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

#include "tools/datakit/datakit.h"
#include "tools/harness/harness.h"

namespace {

constexpr int FRAMES = 20;

// The command's run time in seconds, its printing sent to /dev/null.
// The panning camera: where the still one stands, behind home plate at
// broadcast height, sweeping a quarter turn across the field over the
// frames, from left of centre field to right of it.
const char PANCAMERA[] = "560,400,-560,4096,64636";
const int PANSTEP = 8192 / FRAMES;

double framerun(bool accel, bool pan, int repeat, const std::string &out, bool *ok)
{
    std::vector<std::string> args = {"--game-seed", "7", "--tick", "20", "--repeat", std::to_string(repeat), "--out", out};
    if (pan)
        args.insert(args.end(), {"--camera", PANCAMERA, "--turn", std::to_string(PANSTEP)});
    if (accel)
        args.push_back("--accel");
    std::vector<char *> argv;
    for (std::string &a : args)
        argv.push_back(a.data());
    fflush(stdout);
    int saved = dup(1), quiet = open("/dev/null", O_WRONLY);
    if (quiet >= 0)
        dup2(quiet, 1);
    auto start = std::chrono::steady_clock::now();
    int status = HARNESS_Frame(static_cast<int>(argv.size()), argv.data());
    double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    fflush(stdout);
    if (saved >= 0) {
        dup2(saved, 1);
        close(saved);
    }
    if (quiet >= 0)
        close(quiet);
    *ok = *ok && status == 0;
    return seconds;
}

// Arguments: the path (0 software, 1 the card) and the camera (0 still,
// 1 panning).
void BM_GameFramePath(benchmark::State &state)
{
    const bool accel = state.range(0) != 0, pan = state.range(1) != 0;
    std::string pattern = (std::filesystem::temp_directory_path() / "lbframeXXXXXX").string();
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back(0);
    std::string bindir = std::filesystem::canonical("/proc/self/exe").parent_path().string();
    if (mkdtemp(name.data()) == nullptr || !KIT_WriteAll(name.data(), bindir)) {
        state.SkipWithError("no data set");
        return;
    }
    char here[4096];
    if (getcwd(here, sizeof here) == nullptr || chdir(name.data()) != 0) {
        state.SkipWithError("no data folder");
        return;
    }
    std::string out = std::string(name.data()) + "/frame.tga";
    bool ok = true;
    framerun(accel, pan, 1, out, &ok); // the files into the cache
    for (auto _ : state) {
        double setup = framerun(accel, pan, 1, out, &ok);
        double whole = framerun(accel, pan, FRAMES + 1, out, &ok);
        state.SetIterationTime(std::max(whole - setup, 0.0) / FRAMES);
    }
    if (!ok)
        state.SkipWithError("the frame command failed");
    state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    if (chdir(here) != 0)
        state.SkipWithError("cannot go back");
    std::filesystem::remove_all(name.data());
}
BENCHMARK(BM_GameFramePath)
    ->ArgNames({"accel", "pan"})
    ->Args({0, 0})
    ->Args({1, 0})
    ->Args({0, 1})
    ->Args({1, 1})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

} // namespace
