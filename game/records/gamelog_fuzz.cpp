// Fuzz target: the game log's cursor and readers over any log a restored
// game could hold. The first bytes choose the used length, the cursor, the
// inning, the side at bat and which readers run; the rest is the log's
// 4,096 bytes.
//
// The log is read forward only, so stepping back, seeking an inning and
// every tally walk it from the start: an input runs one family of readers
// (the top bits of its fifth byte choose), takes a few steps back and seeks
// the first inning and two it picks, not every one, which keeps an input
// cheap. The writer runs on every input.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <initializer_list>

#include "game/records/gamelog.h"
#include "game/records/gamestate.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    enum { HEAD = 8 };
    if (size < HEAD)
        return 0;
    GAMELOGSTRUCT &log = gamestate.log;
    log = GAMELOGSTRUCT{};
    size_t n = size - HEAD < GAMELOG_BYTES ? size - HEAD : GAMELOG_BYTES;
    memcpy(log.bytes, data + HEAD, n);
    log.used = static_cast<uint16_t>((data[0] | data[1] << 8) % (GAMELOG_BYTES + 1));
    log.cursor = static_cast<uint16_t>((data[2] | data[3] << 8) % (GAMELOG_BYTES + 1));
    log.firstinning = data[4] & 0x1F;
    log.inning4at = static_cast<uint16_t>(data[5] * 16 % (log.used + 1));
    gamestate.play.b[PLAY_INNING] = static_cast<uint8_t>(data[6] % 30);
    gamestate.play.b[PLAY_BATTINGSIDE] = data[7] & 1;
    ACTORSTRUCT *batter = &gamestate.actors[data[7] % GAME_ACTORS];
    batter->lineupword = data[7] >> 3;

    int code, inning;
    switch ((data[4] >> 5) % 5) {
    case 0: {
        for (int c = GAMELOG_First(); c != GAMELOG_NONE; c = GAMELOG_Next())
            ;
        int back = 0;
        for (int c = GAMELOG_Last(); c != GAMELOG_NONE && back < 4; c = GAMELOG_Prev())
            back++;
        break;
    }
    case 1:
        GAMELOG_FindFirst(GAMELOG_HALFINNING);
        GAMELOG_FindNext(GAMELOG_NEWBATTER);
        GAMELOG_FindPrev(GAMELOG_PITCH);
        GAMELOG_InningAt();
        for (int k : {1, data[6] % 13, data[7] % 13})
            GAMELOG_SeekInning(k);
        break;
    case 2: {
        GAMELOG_LastPlateAppearance(batter, &code, &inning);
        GAMELOG_LastResultCode(batter);
        uint8_t zones[5];
        GAMELOG_HotZones(batter, zones);
        for (uint8_t z : zones)
            if (z > 2)
                __builtin_trap();
        uint8_t runner = data[5];
        GAMELOG_RunnerSurname(&runner);
        break;
    }
    case 3:
        for (int a = 0; a <= 5; a++)
            if (GAMELOG_PitchKindScore(a, data[5] % 10) < 0)
                __builtin_trap();
        break;
    default:
        for (int a = 0; a <= 5; a++) {
            int rate = GAMELOG_StrikeRate(a);
            if (rate < 0 || rate > 100)
                __builtin_trap();
        }
        GAMELOG_SlotScore(1);
        break;
    }
    for (int k = 0; k < 8; k++)
        GAMELOG_Write(data[k]);
    if (log.used > GAMELOG_BYTES || log.cursor > GAMELOG_BYTES)
        __builtin_trap();
    return 0;
}
