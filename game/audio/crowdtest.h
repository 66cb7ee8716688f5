// Test support for the crowd: a recording stand-in for everything the crowd
// calls outside itself, so a test reads what the crowd did as a timeline of
// (crowd tick, operation, patch, key, volume, bend), and a manual service.
#ifndef GAME_AUDIO_CROWDTEST_H
#define GAME_AUDIO_CROWDTEST_H

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/audio/crowd.h"
#include "game/audio/sound.h"
#include "game/league/league.h"
#include "game/league/settings.h"
#include "game/match/flow.h"
#include "game/records/gamestate.h"
#include "lib/cmn/msg.h"
#include "lib/cmn/random.h"

struct CROWDCALL {
    int32_t tick;
    std::string op;   // play, bend, ramp, section, level, load, clip, echo, ...
    int32_t patch;    // play: patch; bend/ramp: handle; section/level: value
    int32_t key;      // play: key; ramp: ticks; echo: pan
    int32_t volume;   // play: volume (velocity for clips and echoes); ramp: target
    int32_t bend;     // play: the definition's bend field; bend: the bend
    std::string name; // load: the file
    int32_t handle;   // play and echo: the handle given
};

struct CROWDRECORDER {
    std::vector<CROWDCALL> calls;
    int32_t nexthandle = 32;
    int done = 1;             // what SNDdone answers
    int loadresult = 0;       // SOUND_LoadBankAsync
    int clipresult = 0;       // SOUND_PlayAsyncBankPatch: 0 still loading, else the handle
    int mainbank = 3;
    TIMERFUNC timer = nullptr;
};
inline CROWDRECORDER crowdrecorder;

inline void crowdrecord(const char *op, int32_t a, int32_t b, int32_t c, int32_t d, const char *name = "")
{
    crowdrecorder.calls.push_back({crowdqueue.tickcount, op, a, b, c, d, name, -1});
}

inline const CROWDHOSTSTRUCT crowdhostrecording = {
    [](const SNDPLAYDEFSTRUCT *d) {
        int handle = crowdrecorder.nexthandle;
        crowdrecorder.nexthandle += 32;
        crowdrecord("play", d->patch, d->key, d->volume, d->bend);
        crowdrecorder.calls.back().handle = handle;
        return handle;
    },
    [](int h, int b) { return crowdrecord("bend", h, 0, 0, b), 0; },
    [](int h, int t, int v) { return crowdrecord("ramp", h, t, v, 0), 0; },
    [](int) { return crowdrecorder.done; },
    [](int v) { return crowdrecord("master", v, 0, 0, 0), 0; },
    [](int b, const void *, int) { return crowdrecord("crowdinit", b, 0, 0, 0), 0; },
    [](int v, int u) { return crowdrecord("crowdstart", v, u, 0, 0), 0; },
    [](int s) { return crowdrecord("section", s, 0, 0, 0), 0; },
    [](int l) { return crowdrecord("level", l, 0, 0, 0), 0; },
    [](int v) { return crowdrecord("crowdvol", v, 0, 0, 0), 0; },
    [](int t) { return crowdrecord("fadeout", t, 0, 0, 0), 0; },
    [](int t) { return crowdrecord("fadein", t, 0, 0, 0), 0; },
    [] { return crowdrecord("restore", 0, 0, 0, 0), 0; },
    [](int *id, const void *image, int) { return image == nullptr ? SND_ERR_ARGUMENT : (*id = 5, 8); },
    [](int b) { return crowdrecord("bankremove", b, 0, 0, 0), 0; },
    [] { return crowdrecorder.mainbank; },
    [](const char *name, int) { return crowdrecord("load", 0, 0, 0, 0, name), crowdrecorder.loadresult; },
    [](int p, int v) { return crowdrecord("clip", p, 0, v, 0), crowdrecorder.clipresult; },
    [](int p, int pan, int v) {
        int handle = crowdrecorder.nexthandle;
        crowdrecorder.nexthandle += 32;
        crowdrecord("echo", p, pan, v, 0);
        crowdrecorder.calls.back().handle = handle;
        return handle;
    },
    [] { crowdrecord("freeasync", 0, 0, 0, 0); },
    [](TIMERFUNC f) { crowdrecorder.timer = f; },
    [](TIMERFUNC) { crowdrecorder.timer = nullptr; },
};

// A crowd set up for a game on the recording host, with full volumes (so
// scaled volumes read as given), the library generator seeded and the
// service run by hand. A nine-inning exhibition game, visitors batting in
// the first.
class CrowdTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        checkswitch = 0;
        crowdrecorder = CROWDRECORDER{};
        crowdhost = &crowdhostrecording;
        gamestate = GAMESTATESTRUCT{};
        gamesettings.gamemode = GAMEMODE_EXHIBITION;
        soundoptions.crowd = 65536;
        soundoptions.effects = 65536;
        gamestate.play.b[PLAY_INNING] = 1;
        gamestate.play.b[PLAY_INNINGS] = 9;
        gamestate.play.b[PLAY_BATTINGSIDE] = 1;
        gamestate.flowstate = FLOW_BATTERUP;
        seedrandom(7);
        CROWD_Init();
    }
    void TearDown() override
    {
        CROWD_Free();
        crowdhost = &crowdhostlibrary;
    }
    void tick(int n = 1)
    {
        for (int i = 0; i < n; i++)
            CROWD_TimerTick();
    }
    void home(bool batting) { gamestate.play.b[PLAY_BATTINGSIDE] = batting ? 0 : 1; }
    void clear() { crowdrecorder.calls.clear(); }
    // The calls of one operation (and one patch, when given).
    std::vector<CROWDCALL> calls(const char *op, int patch = -1) const
    {
        std::vector<CROWDCALL> out;
        for (const CROWDCALL &c : crowdrecorder.calls)
            if (c.op == op && (patch < 0 || c.patch == patch))
                out.push_back(c);
        return out;
    }
};

#endif
