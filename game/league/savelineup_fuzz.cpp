// The lineup-file reader on hostile files. An input is either a whole file
// (its first byte even) or byte patches to a sound lineup file (odd; bit 1
// makes the byte sum right again), so that the checks behind the sum are
// reached too; the first byte also picks the club (35 is none). A refused
// file leaves every lineup as it was; an accepted one changes only the
// club's, into a lineup the game can use.
#include <cstdlib>
#include <cstring>
#include <vector>

#include "game/league/save.h"
#include "game/league/saveio.h"
#include "lib/cmn/msg.h"

namespace {

std::vector<uint8_t> base;

void fixsum(std::vector<uint8_t> &f)
{
    SAVEIO_Put32(f.data() + LINEUPSLOT_SUMAT, SAVEIO_Sum(f.data(), LINEUPSLOT_SUMAT));
}

void setup()
{
    checkswitch = 0;
    league = &leagueblock;
    for (int team = 0; team < LEAGUE_LINEUPS; team++) {
        LINEUPSTRUCT &l = leagueblock.lineups[team];
        for (int i = 0; i < 10; i++)
            l.players[i] = (int16_t)(i == POS_P ? -1 : 25 * team + i);
        for (int i = 0; i < 9; i++)
            l.order[i] = (int16_t)(i == POS_P ? POS_DH : i);
        for (int i = 0; i < 4; i++)
            l.rotation[i] = (int16_t)(25 * team + 10 + i);
        l.length = 4;
    }
    base.assign(LINEUPSLOT_BYTES, 0);
    memcpy(base.data(), LINEUPSLOT_TAG, sizeof LINEUPSLOT_TAG - 1);
    SAVEIO_Put32(base.data() + LINEUPSLOT_VERSIONAT, LINEUPSLOT_VERSION);
    for (int team = 0; team < LEAGUE_LINEUPS; team++)
        serialput(base.data() + LINEUPSLOT_LINEUPSAT + LEAGUE_LINEUPBYTES * team, leagueblock.lineups[team]);
    fixsum(base);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static bool ready = false;
    if (!ready) {
        setup();
        ready = true;
    }
    if (size == 0 || size > 4 * LINEUPSLOT_BYTES)
        return 0;
    int team = (data[0] >> 2) % (LEAGUE_LINEUPS + 1);
    std::vector<uint8_t> file;
    if (!(data[0] & 1)) {
        file.assign(data + 1, data + size);
    } else {
        file = base;
        for (size_t i = 1; i + 3 <= size; i += 3) {
            uint32_t at = (data[i] | data[i + 1] << 8) % LINEUPSLOT_BYTES;
            file[at] = data[i + 2];
        }
        if (data[0] & 2)
            fixsum(file);
    }

    static LINEUPSTRUCT before[LEAGUE_LINEUPS];
    memcpy(before, leagueblock.lineups, sizeof before);
    int result = SAVE_ReadLineupBytes(team, file.data(), (int)file.size());
    for (int t = 0; t < LEAGUE_LINEUPS; t++) {
        bool same = memcmp(&before[t], &leagueblock.lineups[t], sizeof before[t]) == 0;
        if (!same && (result != SAVE_DONE || t != team))
            abort();
    }
    if (result == SAVE_DONE) {
        if (!SAVE_CheckLineup(&leagueblock.lineups[team]))
            abort();
        memcpy(leagueblock.lineups, before, sizeof before);
    }
    return 0;
}
