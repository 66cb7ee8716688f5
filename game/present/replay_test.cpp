#include <gtest/gtest.h>

#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <random>
#include <vector>

#include "game/league/league.h"
#include "game/league/save.h"
#include "game/present/pausemenu.h"
#include "game/present/present.h"
#include "game/present/replay.h"
#include "game/present/replayio.h"
#include "game/match/game.h"
#include "game/records/gamestate.h"
#include "game/records/install.h"
#include "game/match/suspend.h"
#include "lib/cmn/mem.h"
#include "lib/cmn/msg.h"
#include "lib/cmn/tempfolder.h"
#include "lib/sys/key.h"
#include "platform/probe.h"

namespace {

using SNAPSHOT = std::vector<uint8_t>;

class Replay : public ::testing::Test {
protected:
    std::mt19937 rng{26};

    void SetUp() override
    {
        initmem();
        memset(gamestate.play.b, 0, sizeof gamestate.play.b);
        for (CONTROLSLOTSTRUCT &s : gamestate.slots)
            s = CONTROLSLOTSTRUCT{};
        for (ACTORSTRUCT &a : gamestate.actors)
            a.control = nullptr;
        REPLAY_Create();
        PAUSEMENU_Init();
        PAUSEMENU_ReplayPanelReset();
    }
    void TearDown() override
    {
        REPLAY_Free();
        exitmem();
    }

    int32_t pick(int32_t lo, int32_t hi) { return std::uniform_int_distribution<int32_t>(lo, hi)(rng); }

    void randomfigure(MOTIONSTATESTRUCT &m, int32_t position[3])
    {
        m.sequence = pick(0, 0x8001);
        m.frame = pick(0, 400);
        m.flags = (uint32_t)pick(0, 0x7FF);
        m.facing = pick(0, 1023);
        m.lookBits = (uint8_t)pick(0, 7);
        m.lookKind = pick(0, 16);
        position[0] = pick(-131072, 131071);
        position[2] = pick(-131072, 131071);
    }

    // Moves `changes` figures (a still scene changes few), the ball and the
    // controller assignments now and then.
    void movescene(int changes)
    {
        for (int n = 0; n < changes; n++) {
            int f = pick(0, GAME_ACTORS + GAME_UMPIRES - 1);
            if (f < GAME_ACTORS) {
                ACTORSTRUCT &a = gamestate.actors[f];
                randomfigure(a.motion, a.position);
                a.lineupword = pick(0, 1) ? a.lineupword | LINEUP_ONFIELD : a.lineupword & ~(uint32_t)LINEUP_ONFIELD;
            } else {
                UMPIRESTRUCT &u = gamestate.umpires[f - GAME_ACTORS];
                randomfigure(u.motion, u.position);
                u.active = (uint32_t)pick(0, 1);
            }
        }
        if (changes > 0) {
            gamestate.ball.live = (uint8_t)pick(0, 1);
            for (int32_t &p : gamestate.ball.position)
                p = pick(-100000, 100000);
            CONTROLSLOTSTRUCT &slot = gamestate.slots[pick(0, GAME_CONTROLSLOTS - 1)];
            if (slot.actor != nullptr)
                slot.actor->control = nullptr;
            slot.actor = nullptr;
            ACTORSTRUCT *a = &gamestate.actors[pick(0, GAME_ACTORS - 1)];
            if (a->control == nullptr && pick(0, 1)) {
                slot.actor = a;
                a->control = &slot;
            }
        }
    }

    static SNAPSHOT shown() { return SNAPSHOT(REPLAYIO_Shown(), REPLAYIO_Shown() + REPLAY_SNAPSHOTBYTES); }

    // Records `frames` frames after the base snapshot, each after moving
    // the scene; the snapshots as recorded, base first.
    std::vector<SNAPSHOT> record(int frames, int maxchanges)
    {
        std::vector<SNAPSHOT> taken;
        if (REPLAY_FrameCount() == 0) {
            movescene(GAME_ACTORS + GAME_UMPIRES);
            REPLAY_Record(1);
            REPLAY_Record(1);
            taken.push_back(shown());
        }
        for (int f = 0; f < frames; f++) {
            movescene(pick(0, maxchanges));
            REPLAY_Record(1);
            REPLAY_Record(1);
            taken.push_back(shown());
        }
        return taken;
    }
};

TEST(ReplayRuns, GoldenCodes)
{
    std::vector<uint8_t> zeros(448, 0), alternating(448), burst(448, 0), ramp(200);
    for (int i = 0; i < 448; i++)
        alternating[i] = i % 2 == 0 ? (uint8_t)(i / 2 + 1) : 0;
    burst[3] = 5, burst[4] = 6, burst[6] = 7;
    for (int i = 0; i < 200; i++)
        ramp[i] = (uint8_t)(i + 1);
    std::vector<uint8_t> altcode;
    for (int i = 0; i < 448; i++)
        altcode.insert(altcode.end(), {0xFF, alternating[i]});
    std::vector<uint8_t> brokenrun(32, 0);
    brokenrun[23] = 4;
    std::vector<uint8_t> rampcode{0x80};
    rampcode.insert(rampcode.end(), ramp.begin(), ramp.begin() + 128);
    rampcode.push_back(0xB8);
    rampcode.insert(rampcode.end(), ramp.begin() + 128, ramp.end());
    struct {
        const char *what;
        std::vector<uint8_t> difference, code;
    } cases[] = {
        {"a still frame: three longest zero runs and the rest", zeros, {127, 127, 127, 59}},
        {"a byte and a zero over and over: two code bytes a byte", alternating, altcode},
        {"a byte followed by a zero opens a literal of its own",
         {0, 0, 0, 5, 6, 0, 7},
         {1, 0xFF, 5, 0xFF, 6, 0xFE, 0, 7}},
        {"one zero left after the longest run", std::vector<uint8_t>(130, 0), {127, 0xFF, 0}},
        {"literals end at 128 bytes", ramp, rampcode},
        {"two zeros at the end", {9, 0, 0}, {0xFF, 9, 0}},
        {"a zero run that a byte breaks late in a word", brokenrun, {21, 0xFF, 4, 6}},
        {"a zero run that the end breaks inside a word", {5, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, {0xFF, 5, 8}},
    };
    for (auto &c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<uint8_t> code(2 * c.difference.size() + 1);
        int n = REPLAY_EncodeRuns(c.difference.data(), (int)c.difference.size(), code.data());
        code.resize(n);
        EXPECT_EQ(code, c.code);
    }
    // The worst case is the largest frame there is.
    EXPECT_EQ((int)altcode.size(), REPLAY_MAXCODEBYTES);

    // Full snapshots decode back.
    uint8_t back[448];
    ASSERT_EQ(REPLAY_DecodeRuns(altcode.data(), (int)altcode.size(), back), 1);
    EXPECT_EQ(memcmp(back, alternating.data(), 448), 0);
}

TEST(ReplayRuns, RandomDifferencesRoundTrip)
{
    std::mt19937 rng(7);
    for (int n = 0; n < 500; n++) {
        uint8_t d[448], code[REPLAY_MAXCODEBYTES], back[448];
        int density = (int)(rng() % 100);
        for (uint8_t &b : d)
            b = (int)(rng() % 100) < density ? (uint8_t)rng() : 0;
        int length = REPLAY_EncodeRuns(d, 448, code);
        ASSERT_LE(length, REPLAY_MAXCODEBYTES);
        ASSERT_EQ(REPLAY_DecodeRuns(code, length, back), 1);
        ASSERT_EQ(memcmp(d, back, 448), 0);
    }
}

TEST(ReplayRuns, DecodingStaysInsideTheCodeAndTheSnapshot)
{
    struct {
        const char *what;
        std::vector<uint8_t> code;
    } cases[] = {
        {"too few bytes", {127, 127, 127}},
        {"a run past the snapshot", {127, 127, 127, 60}},
        {"bytes after the snapshot", {127, 127, 127, 59, 0}},
        {"a literal past the code", {127, 127, 127, 57, 0xFE, 1}},
        {"empty", {}},
    };
    for (auto &c : cases) {
        SCOPED_TRACE(c.what);
        uint8_t out[448 + 64];
        memset(out, 0xAA, sizeof out);
        EXPECT_EQ(REPLAY_DecodeRuns(c.code.data(), (int)c.code.size(), out), 0);
        for (size_t i = 448; i < sizeof out; i++)
            ASSERT_EQ(out[i], 0xAA);
    }
}

TEST_F(Replay, StepsToTheOldestAndBackByteExactAlsoAfterTheRingWraps)
{
    struct {
        const char *what;
        int frames, maxchanges;
        bool wraps;
    } cases[] = {
        {"a short play", 60, 6, false},
        {"a long busy play over the ring's end", 1500, 24, true},
    };
    for (auto &c : cases) {
        SCOPED_TRACE(c.what);
        REPLAY_Reset();
        std::vector<SNAPSHOT> taken = record(c.frames, c.maxchanges);
        EXPECT_EQ(REPLAYIO_Word(REPLAY_RINGUSEDAT) == (uint32_t)REPLAY_RINGBYTES, c.wraps);
        gamestate.play.b[PLAY_REPLAY] = 0;
        REPLAY_ClearLiveSaved();
        REPLAY_Enter();
        int count = REPLAY_FrameCount();
        if (!c.wraps)
            EXPECT_EQ(count, (int)taken.size());
        else
            EXPECT_LT(count, (int)taken.size());
        // The oldest frame shown is the snapshot recorded then, whole.
        EXPECT_EQ(REPLAY_ShownFrame(), 1);
        EXPECT_EQ(shown(), taken[taken.size() - count]);
        EXPECT_EQ(REPLAY_StepBack(), 0);
        for (int f = 2; f <= count; f++) {
            ASSERT_EQ(REPLAY_StepForward(), 1);
            ASSERT_EQ(REPLAY_ShownFrame(), f);
            ASSERT_EQ(shown(), taken[taken.size() - count + f - 1]);
        }
        EXPECT_EQ(REPLAY_StepForward(), 0);
        EXPECT_EQ(shown(), taken.back());
        REPLAY_Leave();
    }
}

TEST_F(Replay, OnlyTheBaseSnapshotIsOneFrame)
{
    record(0, 0);
    REPLAY_Enter();
    EXPECT_EQ(REPLAY_FrameCount(), 1);
    EXPECT_EQ(REPLAY_ShownFrame(), 1);
    EXPECT_EQ(REPLAY_StepBack(), 0);
    EXPECT_EQ(REPLAY_StepForward(), 0);
    EXPECT_EQ(gamestate.play.b[PLAY_REPLAY], 2);
}

TEST_F(Replay, LeavingRestoresTheLiveSceneAndRecordingGoesOnFromTheNewest)
{
    std::vector<SNAPSHOT> taken = record(40, 8);
    // The scene moves on after the last recorded frame.
    movescene(GAME_ACTORS + GAME_UMPIRES);
    gamestate.ball.trackPoint[0] = 123, gamestate.ball.trackPoint[1] = 0, gamestate.ball.trackPoint[2] = -77;
    for (ACTORSTRUCT &a : gamestate.actors)
        a.motion.posedSequence = 5;
    const GAMESTATESTRUCT *live = new GAMESTATESTRUCT(gamestate);
    auto livefigure = [](const MOTIONSTATESTRUCT &a, const MOTIONSTATESTRUCT &b) {
        return a.sequence == b.sequence && a.frame == b.frame && a.flags == b.flags && a.facing == b.facing &&
               a.lookBits == b.lookBits && a.lookKind == b.lookKind;
    };

    REPLAY_Enter();
    for (int t = 0; t < 12; t++)
        REPLAY_Control(); // the first restores the oldest frame
    EXPECT_EQ(REPLAY_StepForward(), 1);
    REPLAY_Control();
    REPLAY_Leave();

    EXPECT_EQ(gamestate.play.b[PLAY_REPLAY], 0);
    for (int i = 0; i < GAME_ACTORS; i++) {
        SCOPED_TRACE(i);
        const ACTORSTRUCT &a = gamestate.actors[i], &b = live->actors[i];
        EXPECT_TRUE(livefigure(a.motion, b.motion));
        EXPECT_EQ(a.position[0], b.position[0]);
        EXPECT_EQ(a.position[2], b.position[2]);
        EXPECT_EQ(a.lineupword, b.lineupword);
        EXPECT_EQ(a.control, b.control);
        EXPECT_EQ(a.motion.posedSequence, -1); // posed afresh
        EXPECT_EQ(a.motion.pendingEvent, 0);
    }
    for (int i = 0; i < GAME_UMPIRES; i++) {
        EXPECT_TRUE(livefigure(gamestate.umpires[i].motion, live->umpires[i].motion));
        EXPECT_EQ(gamestate.umpires[i].active, live->umpires[i].active);
        EXPECT_EQ(gamestate.umpires[i].position[0], live->umpires[i].position[0]);
    }
    for (int c = 0; c < GAME_CONTROLSLOTS; c++)
        EXPECT_EQ(gamestate.slots[c].actor, live->slots[c].actor);
    EXPECT_EQ(gamestate.ball.live, live->ball.live);
    EXPECT_EQ(memcmp(gamestate.ball.position, live->ball.position, sizeof live->ball.position), 0);
    EXPECT_EQ(memcmp(gamestate.ball.trackPoint, live->ball.trackPoint, sizeof live->ball.trackPoint), 0);
    delete live;

    // The shown snapshot is the newest again: the frame recorded next is
    // coded against it, and the whole play still walks back exactly.
    EXPECT_EQ(shown(), taken.back());
    std::vector<SNAPSHOT> more = record(5, 8);
    taken.insert(taken.end(), more.begin(), more.end());
    REPLAY_ClearLiveSaved();
    REPLAY_Enter();
    ASSERT_EQ(REPLAY_FrameCount(), (int)taken.size());
    EXPECT_EQ(shown(), taken.front());
    while (REPLAY_StepForward())
        ASSERT_EQ(shown(), taken[REPLAY_ShownFrame() - 1]);
    EXPECT_EQ(shown(), taken.back());
}

TEST_F(Replay, SnapshotsKeepWhatTheirFieldsHold)
{
    record(0, 0);
    ACTORSTRUCT &a = gamestate.actors[3];
    a.position[0] = 131072;  // one past the 18-bit field: comes back negative
    a.position[2] = -131072;
    a.motion.sequence = -1;  // before the first start
    a.motion.flags = 0x10401; // the high bits are not kept
    uint8_t snap[REPLAY_SNAPSHOTBYTES];
    memset(snap, 0x5A, sizeof snap); // unused bits are left as they were
    REPLAY_TakeSnapshot(snap);
    EXPECT_EQ(snap[398], 0x5A);
    EXPECT_EQ(snap[412], 0x5A);
    EXPECT_EQ(snap[3 * 16 + 11] & 0xFC, 0x5A & 0xFC);
    // A damaged saved replay: a slot byte that names no player, and a
    // second slot for a player a slot already drives.
    snap[REPLAYSNAP_SLOTSAT + 0] = 20;
    snap[REPLAYSNAP_SLOTSAT + 1] = 254;
    snap[REPLAYSNAP_SLOTSAT + 2] = 7;
    snap[REPLAYSNAP_SLOTSAT + 3] = 7;
    REPLAY_RestoreSnapshot(snap);
    EXPECT_EQ(a.position[0], -131072);
    EXPECT_EQ(a.position[2], -131072);
    EXPECT_EQ(a.motion.sequence, -1);
    EXPECT_EQ(a.motion.flags, 0x0401u);
    EXPECT_EQ(gamestate.slots[0].actor, nullptr);
    EXPECT_EQ(gamestate.slots[1].actor, nullptr);
    EXPECT_EQ(gamestate.slots[2].actor, &gamestate.actors[7]);
    EXPECT_EQ(gamestate.actors[7].control, &gamestate.slots[2]);
    EXPECT_EQ(gamestate.slots[3].actor, nullptr);
}

// Buttons of slot 0 for one tick: newly pressed and held.
void buttons(int pressed, int held)
{
    gamestate.slots[0].newpressed = (uint16_t)pressed;
    gamestate.slots[0].current = (uint16_t)held;
    // The menus read the slots once a tick; the replay takes their words.
    PAUSEMENU_ReadPad();
}

TEST_F(Replay, FrameStepTapsAndHolds)
{
    record(100, 3);
    REPLAY_Enter();
    REPLAY_Control();
    auto tap = [] {
        int before = REPLAY_ShownFrame();
        buttons(REPLAYBUTTON_ADVANCE, REPLAYBUTTON_ADVANCE);
        REPLAY_Control();
        buttons(0, 0);
        REPLAY_Control();
        return REPLAY_ShownFrame() - before;
    };
    EXPECT_EQ(tap(), 1);
    EXPECT_EQ(tap(), 1);
    EXPECT_EQ(tap(), 2);
    EXPECT_EQ(REPLAY_StepState(), REPLAYSTEP_FORWARDFAST);
    EXPECT_EQ(replaypanellit, 3);

    // Held after a tap in the fast state: two frames a tick; let go, the
    // next tap starts slow again.
    buttons(REPLAYBUTTON_ADVANCE, REPLAYBUTTON_ADVANCE);
    REPLAY_Control();
    int before = REPLAY_ShownFrame();
    buttons(0, REPLAYBUTTON_ADVANCE);
    for (int t = 0; t < 5; t++)
        REPLAY_Control();
    EXPECT_EQ(REPLAY_ShownFrame() - before, 10);
    buttons(0, 0);
    REPLAY_Control();
    EXPECT_EQ(REPLAY_StepState(), REPLAYSTEP_NONE);
    EXPECT_EQ(tap(), 1);

    // Back the same way.
    auto back = [] {
        int before = REPLAY_ShownFrame();
        buttons(REPLAYBUTTON_BACK, REPLAYBUTTON_BACK);
        REPLAY_Control();
        buttons(0, 0);
        REPLAY_Control();
        return before - REPLAY_ShownFrame();
    };
    EXPECT_EQ(back(), 1);
    EXPECT_EQ(back(), 1);
    EXPECT_EQ(back(), 2);
    EXPECT_EQ(replaypanellit, 4);
}

TEST_F(Replay, PlayRunsAtRecordingSpeedAndRewindTwiceAsFast)
{
    record(30, 3);
    REPLAY_Enter();
    buttons(REPLAYBUTTON_PLAYSTOP, REPLAYBUTTON_PLAYSTOP);
    REPLAY_Control();
    buttons(0, 0);
    EXPECT_EQ(REPLAY_VcrState(), REPLAYVCR_PLAYING);
    int start = REPLAY_ShownFrame();
    for (int t = 0; t < 20; t++) {
        gameticks.replayticks++;
        REPLAY_Control();
    }
    EXPECT_EQ(REPLAY_ShownFrame() - start, 10);
    // To the newest, where it stops.
    for (int t = 0; t < 100; t++) {
        gameticks.replayticks++;
        REPLAY_Control();
    }
    EXPECT_EQ(REPLAY_ShownFrame(), REPLAY_FrameCount());
    EXPECT_EQ(REPLAY_VcrState(), REPLAYVCR_STOPPED);

    // The panel's rewind: a frame every tick, stopping at the oldest.
    replaypanelclicked = 2;
    gameticks.replayticks++;
    REPLAY_Control();
    replaypanelclicked = -1;
    EXPECT_EQ(REPLAY_VcrState(), REPLAYVCR_REWINDING);
    EXPECT_EQ(replaypanellit, 2);
    int from = REPLAY_ShownFrame();
    for (int t = 0; t < 10; t++) {
        gameticks.replayticks++;
        REPLAY_Control();
    }
    EXPECT_EQ(from - REPLAY_ShownFrame(), 10);
    for (int t = 0; t < 40; t++) {
        gameticks.replayticks++;
        REPLAY_Control();
    }
    EXPECT_EQ(REPLAY_ShownFrame(), 1);
    EXPECT_EQ(REPLAY_VcrState(), REPLAYVCR_STOPPED);
    EXPECT_EQ(replaypanellit, 0);

    // Newest and oldest from the panel.
    replaypanelclicked = 5;
    REPLAY_Control();
    EXPECT_EQ(REPLAY_ShownFrame(), REPLAY_FrameCount());
    replaypanelclicked = 6;
    REPLAY_Control();
    EXPECT_EQ(REPLAY_ShownFrame(), 1);
}

TEST_F(Replay, PanelEntriesAskForTheirControls)
{
    record(5, 3);
    REPLAY_Enter();
    struct {
        int entry, vcr, bits, action;
    } cases[] = {
        {0, REPLAYVCR_STOPPED, 0, -1},     {0, REPLAYVCR_PLAYING, 0x800, -1}, {1, REPLAYVCR_STOPPED, 0x800, 1},
        {1, REPLAYVCR_PLAYING, 0, -1},     {2, REPLAYVCR_STOPPED, 0, 2},      {2, REPLAYVCR_REWINDING, 0, -1},
        {3, REPLAYVCR_PLAYING, 0x40, -1},  {4, REPLAYVCR_STOPPED, 0x10, -1},  {5, REPLAYVCR_STOPPED, 0, 5},
        {6, REPLAYVCR_STOPPED, 0, 6},      {7, REPLAYVCR_STOPPED, 0, 7},     {8, REPLAYVCR_STOPPED, 0x20, -1},
        {9, REPLAYVCR_STOPPED, 0x100, -1}, {10, REPLAYVCR_STOPPED, 0, 10},    {11, REPLAYVCR_STOPPED, 0, -1},
    };
    for (auto &c : cases) {
        SCOPED_TRACE(c.entry);
        REPLAYIO_SetHalf(REPLAY_VCRSTATEAT, (uint32_t)c.vcr);
        replaypanelclicked = c.entry;
        int action = 0;
        EXPECT_EQ(PAUSEMENU_ReplayMenuChoice(&action), c.bits);
        EXPECT_EQ(action, c.action);
        EXPECT_EQ(replaypanellit, -1);
    }
    // A replay loaded from a slot, or one of a linked game: the disk entry
    // does nothing.
    gamestate.linkplay = 1;
    replaypanelclicked = REPLAYPANEL_DISK;
    int action = 0;
    EXPECT_EQ(PAUSEMENU_ReplayMenuChoice(&action), 0);
    EXPECT_EQ(action, -1);
    gamestate.linkplay = 0;
}

TEST_F(Replay, PanelMouse)
{
    for (int i = 0; i < REPLAYPANEL_ENTRIES; i++)
        replaypanel[i] = {100 + 20 * i, 400, 20, 20, 0, 0};
    replaypanel[REPLAYPANEL_PROGRESS] = {100, 380, 240, 60, -1, 0};
    replaypanellit = 0;
    REPLAYPANEL_Pointer(145, 410, 0); // over entry 2
    EXPECT_EQ(replaypanel[2].state, 1);
    EXPECT_EQ(replaypanel[0].state, 2); // the lit entry looks pressed
    EXPECT_EQ(replaypanelclicked, -1);
    REPLAYPANEL_Pointer(145, 410, 1);
    EXPECT_EQ(replaypanelclicked, 2);
    REPLAYPANEL_Pointer(10, 10, 0); // off the panel
    EXPECT_EQ(replaypanelclicked, -1);
    EXPECT_EQ(replaypanel[2].state, 0);
    EXPECT_EQ(replaypanel[REPLAYPANEL_PROGRESS].state, -1);
}

// The ring byte k back from the write position.
uint8_t &ringback(uint32_t k)
{
    uint32_t size = REPLAYIO_Word(REPLAY_RINGSIZEAT), write = REPLAYIO_Word(REPLAY_WRITEPOSITIONAT);
    return replayring[(write + size - k % size) % size];
}

TEST_F(Replay, ADamagedRingStopsAtTheLastSoundFrame)
{
    record(20, 4);
    // Frames are walked from the newest: the fifth-newest is spoilt, so the
    // walk back ends after four steps.
    uint32_t first = 0;
    for (int f = 0; f < 5; f++)
        first += (uint32_t)(ringback(first + 2) << 8 | ringback(first + 1));
    uint32_t length = (uint32_t)(ringback(first) << 8 | ringback(first - 1));
    uint32_t last = first - length + 1; // its trailing low byte
    struct {
        const char *what;
        std::vector<std::pair<uint32_t, uint8_t>> patch;
    } cases[] = {
        {"lengths that disagree", {{first, 0}, {first - 1, 200}}},
        {"both lengths below 5", {{first, 0}, {first - 1, 3}, {last + 1, 0}, {last, 3}}},
        {"both lengths beyond any frame", {{first, 0x40}, {first - 1, 0}, {last + 1, 0x40}, {last, 0}}},
        {"a code that overruns the snapshot", {{first - 2, 127}, {first - 3, 127}, {first - 4, 127}}},
    };
    for (auto &c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<uint8_t> was;
        for (auto &[k, v] : c.patch) {
            was.push_back(ringback(k));
            ringback(k) = v;
        }
        gamestate.play.b[PLAY_REPLAY] = 0;
        REPLAY_Enter();
        EXPECT_EQ(REPLAY_FrameCount(), 5);
        while (REPLAY_StepForward())
            ;
        EXPECT_EQ(REPLAY_ShownFrame(), 5);
        for (size_t i = c.patch.size(); i-- > 0;)
            ringback(c.patch[i].first) = was[i];
    }
}

TEST_F(Replay, AReplaySavedWithAnOlderFrameShownStartsFromTheNewest)
{
    std::vector<SNAPSHOT> taken = record(30, 5);
    REPLAY_Enter();
    while (REPLAY_StepForward())
        ;
    for (int n = 0; n < 3; n++)
        REPLAY_StepBack();
    // The block as a file would keep it, attached in place of this one.
    std::vector<uint8_t> header(REPLAY_GetBlock(), REPLAY_GetBlock() + REPLAY_HEADERBYTES);
    std::vector<uint8_t> ring(REPLAY_GetRing(), REPLAY_GetRing() + REPLAY_RINGBYTES);
    gamestate.play.b[PLAY_REPLAY] = 0;
    ASSERT_EQ(REPLAY_Attach(header.data(), ring.data()), 1);
    EXPECT_EQ(REPLAY_ShownFrame(), REPLAY_FrameCount());
    EXPECT_EQ(shown(), taken.back());
    REPLAY_Enter();
    EXPECT_EQ(REPLAY_FrameCount(), (int)taken.size());
    EXPECT_EQ(shown(), taken.front());
    REPLAY_Attach(nullptr, nullptr);
}

TEST_F(Replay, HeadersAreCheckedOnAttach)
{
    std::vector<uint8_t> header(REPLAY_HEADERBYTES, 0), ring(600, 0);
    auto put = [&](int at, uint32_t v) { REPLAYIO_Put32(&header[at], v); };
    auto good = [&] {
        std::fill(header.begin(), header.end(), 0);
        put(REPLAY_RINGSIZEAT, 600);
        put(REPLAY_RINGUSEDAT, 300);
        put(REPLAY_WRITEPOSITIONAT, 300);
        put(REPLAY_RINGAT, 0x12345678); // an address from another run: ignored
        REPLAYIO_Put16(&header[REPLAY_FRAMECOUNTAT], 1);
    };
    struct {
        const char *what;
        int at;
        uint32_t value;
        bool half;
        int expected;
    } cases[] = {
        {"sound", REPLAY_RINGAT, 0x12345678, false, 1},
        {"no ring", REPLAY_RINGSIZEAT, 0, false, 0},
        {"a ring larger than a block's", REPLAY_RINGSIZEAT, REPLAY_RINGBYTES + 1, false, 0},
        {"a ring not the one given", REPLAY_RINGSIZEAT, 599, false, 0},
        {"more used than the ring", REPLAY_RINGUSEDAT, 601, false, 0},
        {"writing past the ring", REPLAY_WRITEPOSITIONAT, 600, false, 0},
        {"reading past the used bytes", REPLAY_READPOSITIONAT, 301, false, 0},
        {"no frame", REPLAY_FRAMECOUNTAT, 0, true, 0},
        {"shown before the oldest", REPLAY_FRAMESBEHINDAT, 1, true, 0},
    };
    for (auto &c : cases) {
        SCOPED_TRACE(c.what);
        good();
        if (c.half)
            REPLAYIO_Put16(&header[c.at], c.value);
        else
            put(c.at, c.value);
        const uint8_t *before = REPLAY_GetBlock();
        EXPECT_EQ(REPLAY_CheckHeader(header.data(), 600), c.expected);
        // (The ring's length is the header's own on attach.)
        int attached = REPLAY_Attach(header.data(), ring.data());
        if (strcmp(c.what, "a ring not the one given") == 0)
            continue;
        EXPECT_EQ(attached, c.expected);
        if (c.expected) {
            EXPECT_EQ(REPLAY_GetBlock(), header.data());
            EXPECT_EQ(REPLAY_GetRing(), ring.data());
            EXPECT_EQ(REPLAYIO_Get32(&header[REPLAY_RINGAT]), 0u);
        } else {
            EXPECT_EQ(REPLAY_GetBlock(), before);
        }
    }
    // A loaded replay's block is its owner's: freeing only forgets it.
    REPLAY_Free();
    EXPECT_EQ(REPLAY_GetBlock(), nullptr);
    EXPECT_EQ(REPLAY_FrameCount(), 0);
    REPLAY_Record(2);
    REPLAY_Enter();
    EXPECT_EQ(REPLAY_StepBack(), 0);
    EXPECT_EQ(gamestate.play.b[PLAY_REPLAY], 0);
}

// The recorder's block is a block of the pool: a new start-up's pool takes
// it with the old one, and freeing the recorder afterwards touches nothing.
TEST_F(Replay, ANewPoolTakesTheRecordersBlock)
{
    ASSERT_NE(REPLAY_GetBlock(), nullptr);
    ASSERT_GT(initmem(), 0);
    EXPECT_EQ(REPLAY_GetBlock(), nullptr);
    EXPECT_EQ(REPLAY_GetRing(), nullptr);
    REPLAY_Free();
    REPLAY_Create(); // a fresh block in the new pool
    EXPECT_NE(REPLAY_GetBlock(), nullptr);
}

// Saving a replay from its panel, in a folder of the test's own: the
// keyboard's slot owns the menus.
class ReplaySaving : public Replay {
protected:
    std::string folder, previous;
    int savedcheck = 1;
    LEAGUESTRUCT *keptleague = nullptr;
    static uint64_t plentyofdisk(const char *) { return 1ull << 40; }

    void SetUp() override
    {
        Replay::SetUp();
        char here[4096];
        previous = getcwd(here, sizeof here) != nullptr ? here : "/";
        folder = maketempfolder("lbreplay");
        ASSERT_EQ(chdir(folder.c_str()), 0);
        savedcheck = checkswitch;
        checkswitch = 0; // as the game runs
        platprobe.freedisk = plentyofdisk;
        strcpy(installpaths.paths[INSTALLKEY_SAVE], "saves");
        strcpy(installpaths.paths[INSTALLKEY_REPLAY], "replays");
        SAVE_InitDirectories();
        keptleague = league;
        league = &leagueblock; // the game's start points it there
        gamestate.play.b[PLAY_RUNSTATE] = RUNSTATE_RUNNING;
        for (int i = 0; i < GAME_CONTROLSLOTS; i++)
            gamestate.play.b[PLAY_CONTROLSIDE + i] = CONTROLSIDE_NONE;
        gamestate.play.b[PLAY_CONTROLSIDE] = 0;
        // The panel as its drawing lays it out: a row of buttons.
        for (int i = 0; i < REPLAYPANEL_ENTRIES; i++)
            replaypanel[i] = {100 + 20 * i, 400, 20, 20, 0, 0};
        replaypanel[REPLAYPANEL_PROGRESS] = {100, 380, 240, 60, -1, 0};
        clearkeystate();
        initkeyqueue();
        setkeysource(defaultkeysource); // as the game's start sets it
        flushkeys();
    }
    void TearDown() override
    {
        setkeysource(nullptr);
        league = keptleague;
        PAUSEMENU_Init();
        SAVE_FreeReplayBuffer();
        platprobereset();
        checkswitch = savedcheck;
        if (chdir(previous.c_str()) == 0) {
            std::error_code ec;
            std::filesystem::remove_all(folder, ec);
        }
        Replay::TearDown();
    }

    // One tick of the menus with the keyboard's slot holding the bits.
    static void tick(int held)
    {
        gamestate.slots[0].current = static_cast<uint16_t>(held);
        PAUSEMENU_Tick();
    }
    static void press(int bits)
    {
        tick(bits);
        tick(0);
    }
    // A click on the panel's disk button, then the playback ticks until
    // the menus open (its pressed look first, as the menu button's).
    static void clickdisk(void)
    {
        const REPLAYPANELENTRYSTRUCT &disk = replaypanel[REPLAYPANEL_DISK];
        int x = disk.x + disk.width / 2, y = disk.y + disk.height / 2;
        REPLAYPANEL_Pointer(x, y, 1);
        for (int n = 0; n < 20 && gamestate.play.b[PLAY_REPLAY] != 0; n++) {
            REPLAY_Control();
            REPLAYPANEL_Pointer(x, y, 0);
        }
    }
    static void type(const char *text)
    {
        for (const char *c = text; *c != 0; c++)
            queuekey((uint8_t)*c, 0, 0);
        tick(0);
    }
};

// The road a player takes: pause, Instant Replay, the disk button; the page
// opens on the first empty slot, the name is typed and Enter saves it; the
// box says so and OK goes back to the pause menu. The load screen's replay
// slot then holds it by its name, and it plays back the frames recorded.
// Saving again onto the used slot asks first.
TEST_F(ReplaySaving, TheDiskButtonSavesTheReplayIntoANamedSlotThatPlaysBack)
{
    std::vector<SNAPSHOT> taken = record(20, 4);
    PAUSEMENU_Open(0);
    tick(0);
    PAUSEMENU_InstantReplay();
    ASSERT_NE(gamestate.play.b[PLAY_REPLAY], 0);
    clickdisk();
    EXPECT_EQ(gamestate.play.b[PLAY_REPLAY], 0) << "the replay ends as the menu button ends it";
    ASSERT_EQ(PAUSEMENU_GetCurrentMenu(), &replaysavemenu);
    EXPECT_EQ(replaysavemenu.previous, &pausemenu);
    tick(0);
    EXPECT_STREQ(replaysavemenu.items[2].text, "Name: ");

    press(MENUBUTTON_DOWN); // the name row
    press(MENUBUTTON_CHOOSE);
    EXPECT_EQ(PAUSEMENU_IsTextEntryActive(), 1);
    type("THE CATCH");
    EXPECT_STREQ(replaysavemenu.items[2].text, "Name: THE CATCH_");
    type("\r");
    ASSERT_EQ(PAUSEMENU_GetCurrentMenu(), &replayresultmenu);
    EXPECT_STREQ(replayresultmenu.items[0].text, "Replay Saved");
    EXPECT_EQ(PAUSEMENU_IsTextEntryActive(), 0);
    press(MENUBUTTON_CHOOSE); // OK
    EXPECT_EQ(PAUSEMENU_GetCurrentMenu(), &pausemenu);

    char names[SAVE_SLOTS][SAVE_NAMEBYTES];
    ASSERT_EQ(SAVE_ReadSlotDirectory(SAVEKIND_REPLAY, names), SAVE_DONE);
    EXPECT_STREQ(names[0], "THE CATCH");
    EXPECT_EQ(SAVE_SlotFileValid(SAVEKIND_REPLAY, 0), 1);

    // The next replay shown without the panel's reset (one loaded from a
    // slot): the disk button is up, and nothing opens by itself.
    PAUSEMENU_Init();
    EXPECT_EQ(replaypanel[REPLAYPANEL_DISK].state, 0);
    for (int n = 0; n < 10; n++)
        REPLAYPANEL_Pointer(10, 10, 0);
    EXPECT_EQ(PAUSEMENU_GetCurrentMenu(), nullptr);
    PAUSEMENU_Open(0);
    tick(0);

    // Again: the page offers the next empty slot; back to slot 1, whose
    // name the row takes, and SAVE asks before it overwrites.
    PAUSEMENU_InstantReplay();
    clickdisk();
    ASSERT_EQ(PAUSEMENU_GetCurrentMenu(), &replaysavemenu);
    tick(0);
    EXPECT_STREQ(replaysavemenu.items[2].text, "Name: ");
    press(MENUBUTTON_DECREASE);
    EXPECT_STREQ(replaysavemenu.items[2].text, "Name: THE CATCH");
    press(MENUBUTTON_DOWN);
    press(MENUBUTTON_DOWN); // SAVE
    press(MENUBUTTON_CHOOSE);
    ASSERT_EQ(PAUSEMENU_GetCurrentMenu(), &replayoverwritemenu);
    press(MENUBUTTON_CHOOSE); // "No"
    EXPECT_EQ(PAUSEMENU_GetCurrentMenu(), &replaysavemenu);
    press(MENUBUTTON_CHOOSE);
    press(MENUBUTTON_DOWN);
    press(MENUBUTTON_CHOOSE); // "Yes"
    EXPECT_EQ(PAUSEMENU_GetCurrentMenu(), &replayresultmenu);
    press(MENUBUTTON_CHOOSE);
    EXPECT_EQ(PAUSEMENU_GetCurrentMenu(), &pausemenu);
    ASSERT_EQ(SAVE_ReadSlotDirectory(SAVEKIND_REPLAY, names), SAVE_DONE);
    EXPECT_STREQ(names[0], "THE CATCH");
    EXPECT_EQ(names[1][0], 0);
    PAUSEMENU_Init();

    // The load screen's replay: read, restored and entered as the game
    // loop does; it shows the frames recorded, oldest first.
    REPLAY_Free();
    ASSERT_EQ(SAVE_ReadReplaySlot(0), SAVE_DONE);
    ASSERT_NE(SAVE_GetReplayBuffer(), nullptr);
    ASSERT_EQ(SAVE_RestoreReplayImage(SAVE_GetReplayBuffer()), 1);
    REPLAY_Enter();
    EXPECT_EQ(REPLAY_FrameCount(), (int)taken.size());
    EXPECT_EQ(shown(), taken.front());
    while (REPLAY_StepForward())
        ;
    EXPECT_EQ(shown(), taken.back());
    REPLAY_Attach(nullptr, nullptr);
}

} // namespace
