// Last season's statistics: the attribute file's own rows rebuilt into the
// batting and pitching records the rest of the game reads. The file's rows
// are laid out differently from the records, and some of its fields are
// wider, so every value goes through the records' saturating writers.
#include <cstring>

#include "game/league/playerdb.h"

namespace {

struct STATSOURCE {
    int8_t stat;
    uint8_t sel;
};

// Batting stats copied from a batting row of the file.
constexpr STATSOURCE battingsources[16] = {
    {0, 136}, {1, 137}, {2, 138}, {3, 139}, {4, 140}, {5, 141}, {6, 143}, {7, 144},
    {8, 145}, {9, 146}, {10, 147}, {11, 148}, {12, 149}, {13, 150}, {14, 151}, {17, 142},
};

// Fielding stats and the hit chart, from the fixed fields.
constexpr STATSOURCE fieldingsources[17] = {
    {23, 70}, {24, 71}, {25, 72}, {26, 73}, {27, 74}, {29, 75}, {30, 76}, {31, 77},
    {32, 40}, {33, 41}, {34, 42}, {35, 37}, {36, 38}, {37, 39}, {38, 34}, {39, 35}, {40, 36},
};

// Pitching stats copied from a pitching row of the file.
constexpr STATSOURCE pitchingsources[12] = {
    {47, 154}, {48, 155}, {49, 156}, {56, 157}, {57, 163}, {60, 167},
    {61, 168}, {62, 169}, {52, 159}, {53, 160}, {54, 161}, {55, 162},
};

} // namespace

void PLAYERDB_BuildBattingRecord(BATSTATSTRUCT *out, const uint8_t *record, int all)
{
    memset(out, 0, sizeof *out);
    int last = all ? 13 : 0;
    for (int split = 0; split <= last; split++)
        for (const STATSOURCE &s : battingsources)
            STATS_SetBatting(out, s.stat, PLAYERDB_GetField(record, s.sel, split), split);
    for (const STATSOURCE &s : fieldingsources)
        STATS_SetBatting(out, s.stat, PLAYERDB_GetField(record, s.sel, 0), 0);
}

void PLAYERDB_GetBattingRecord(int id, BATSTATSTRUCT *out, int all)
{
    const uint8_t *record = PLAYERDB_Record(id);
    if (record == nullptr) {
        memset(out, 0, sizeof *out);
        return;
    }
    PLAYERDB_BuildBattingRecord(out, record, all);
}

void PLAYERDB_BuildPitchingRecord(PITCHSTATSTRUCT *out, const uint8_t *record, int all)
{
    memset(out, 0, sizeof *out);
    int last = all ? 19 : 14;
    for (int split = 14; split <= last; split++) {
        for (const STATSOURCE &s : pitchingsources)
            STATS_SetPitching(out, s.stat, PLAYERDB_GetField(record, s.sel, split), split);
        // Blown saves are the opportunities not saved. A file that claims
        // more saves than chances gives none, not a wrapped-round count.
        int32_t blown = PLAYERDB_GetField(record, 158, split) - PLAYERDB_GetField(record, 156, split);
        STATS_SetPitching(out, 50, blown < 0 ? 0 : blown, split);
        STATS_SetPitching(out, 51, PLAYERDB_GetField(record, 164, 0), split);
    }
    // What batters did against him, in the batting numbering.
    last = all ? 33 : 20;
    for (int split = 20; split <= last; split++)
        for (const STATSOURCE &s : battingsources)
            STATS_SetPitching(out, s.stat, PLAYERDB_GetField(record, s.sel, split), split);
}

void PLAYERDB_GetPitchingRecord(int id, PITCHSTATSTRUCT *out, int all)
{
    if (id < 0 || id >= PLAYERDB_PitcherCount())
        return;
    PLAYERDB_BuildPitchingRecord(out, PLAYERDB_Record(id), all);
}
