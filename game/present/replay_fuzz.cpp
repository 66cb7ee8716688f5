// The replay decoder on hostile rings, as a damaged saved replay brings
// them: an input is the header's counters and a ring. A header the check
// refuses must not attach; an attached one is walked to its oldest and
// newest frames, played and rewound a little and left, and nothing may read
// or write outside the ring or the snapshot. The input's bytes also go to
// the run decoder as one code.
//
// Layout: used, write and read positions and the frame count (16-bit each),
// frames behind (8-bit), a byte that picks the controls, then the ring
// (its size is what is left, 1 to 4,096 bytes).
#include <cstring>
#include <vector>

#include "game/present/replay.h"
#include "game/match/game.h"
#include "game/records/gamestate.h"

namespace {

enum { HEAD = 10, MAXRING = 4096 };
std::vector<uint8_t> header(REPLAY_HEADERBYTES);
std::vector<uint8_t> ring;

void put32(int at, uint32_t v)
{
    for (int i = 0; i < 4; i++)
        header[at + i] = (uint8_t)(v >> (8 * i));
}

void put16(int at, uint32_t v)
{
    header[at] = (uint8_t)v;
    header[at + 1] = (uint8_t)(v >> 8);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    uint8_t difference[REPLAY_SNAPSHOTBYTES];
    REPLAY_DecodeRuns(data, (int)(size < 2000 ? size : 2000), difference);
    if (size <= HEAD || size - HEAD > MAXRING)
        return 0;

    // The shown snapshot starts from a fixed pattern, so that a walk's
    // sums are not all zeros.
    for (int i = 0; i < REPLAY_HEADERBYTES; i++)
        header[i] = (uint8_t)(i * 37);
    put32(REPLAY_RINGSIZEAT, (uint32_t)(size - HEAD));
    put32(REPLAY_RINGUSEDAT, (uint32_t)(data[0] | data[1] << 8));
    put32(REPLAY_WRITEPOSITIONAT, (uint32_t)(data[2] | data[3] << 8));
    put32(REPLAY_READPOSITIONAT, (uint32_t)(data[4] | data[5] << 8));
    put16(REPLAY_FRAMECOUNTAT, (uint32_t)(data[6] | data[7] << 8));
    put16(REPLAY_FRAMESBEHINDAT, data[8]);
    ring.assign(data + HEAD, data + size);
    int controls = data[9];

    gamestate.play.b[PLAY_REPLAY] = 0;
    for (CONTROLSLOTSTRUCT &slot : gamestate.slots)
        slot.actor = nullptr;
    for (ACTORSTRUCT &a : gamestate.actors)
        a.control = nullptr;
    if (!REPLAY_Attach(header.data(), ring.data())) {
        if (REPLAY_GetBlock() == header.data())
            __builtin_trap();
        return 0;
    }
    REPLAY_Enter();
    if (REPLAY_ShownFrame() < 1 || REPLAY_ShownFrame() > REPLAY_FrameCount())
        __builtin_trap();
    for (int n = 0; n < 8 && REPLAY_StepForward(); n++)
        ;
    static const int buttons[] = {0x800, 0x40, 0x10, 0x20, 0x100, 0x40, 0x10, 0};
    for (int t = 0; t < 12; t++) {
        gamestate.slots[0].newpressed = (uint16_t)buttons[(controls >> (t % 3)) & 7];
        gamestate.slots[0].current = gamestate.slots[0].newpressed;
        gameticks.replayticks++;
        REPLAY_Control();
    }
    gamestate.slots[0].newpressed = gamestate.slots[0].current = 0;
    REPLAY_Leave();
    REPLAY_Attach(nullptr, nullptr);
    return 0;
}
