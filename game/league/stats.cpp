// The statistics records: the bit fields of each stat, reading and writing
// rows and whole records, and adding over the active splits.
#include "game/league/stats.h"

namespace {

struct STATFIELD {
    int8_t word; // -1: derived
    uint8_t bit;
    uint8_t width;
};

// Indexed by stat number 0 to 64. Words count from the row's first word
// (batting and pitching rows) or from the fielding block's.
constexpr STATFIELD statfields[STATS_STATS] = {
    // batting row, stats 0 to 22
    {0, 0, 8}, {0, 8, 10}, {1, 0, 9}, {1, 9, 7}, {0, 18, 5}, {1, 16, 7}, {1, 23, 9}, {2, 0, 5},
    {2, 5, 6}, {2, 11, 6}, {2, 17, 5}, {2, 22, 8}, {3, 0, 8}, {3, 8, 7}, {3, 15, 7}, {3, 22, 9},
    {4, 0, 6}, {0, 23, 9}, {-1, 0, 0}, {-1, 0, 0}, {-1, 0, 0}, {-1, 0, 0}, {-1, 0, 0},
    // fielding block, stats 23 to 46
    {0, 0, 9}, {0, 9, 6}, {0, 15, 6}, {0, 21, 11}, {1, 0, 9}, {1, 9, 8}, {3, 18, 6}, {4, 14, 10},
    {3, 8, 10}, {1, 17, 8}, {2, 0, 8}, {2, 8, 8}, {2, 16, 8}, {2, 24, 8}, {3, 0, 8}, {3, 24, 7},
    {4, 0, 7}, {4, 7, 7}, {5, 0, 10}, {5, 10, 10}, {5, 20, 10}, {6, 0, 10}, {-1, 0, 0}, {-1, 0, 0},
    // pitching row, stats 47 to 64
    {0, 0, 6}, {0, 6, 6}, {0, 12, 7}, {0, 19, 7}, {1, 0, 7}, {0, 26, 6}, {1, 7, 5}, {1, 12, 11},
    {1, 23, 9}, {2, 0, 7}, {2, 7, 7}, {2, 14, 9}, {2, 23, 9}, {3, 0, 7}, {3, 7, 13}, {4, 0, 13},
    {-1, 0, 0}, {-1, 0, 0},
};

int32_t fieldget(const uint32_t *row, int stat)
{
    const STATFIELD &f = statfields[stat];
    return static_cast<int32_t>((row[f.word] >> f.bit) & ((1u << f.width) - 1));
}

int lowsplit(int split) { return split & 0x7FFFFFFF; }


uint32_t *battingrow(BATSTATSTRUCT *record, int split)
{
    return record->words + STATS_FIELDINGWORDS + STATS_ROWWORDS * split;
}
const uint32_t *battingrow(const BATSTATSTRUCT *record, int split)
{
    return record->words + STATS_FIELDINGWORDS + STATS_ROWWORDS * split;
}

// Pitching record rows: 14 to 19 pitching, 20 to 33 batting against.
int pitchingrowword(int split)
{
    return split < SPLIT_AGAINST ? STATS_ROWWORDS * (split - SPLIT_PITCHING)
                                 : 6 * STATS_ROWWORDS + STATS_ROWWORDS * (split - SPLIT_AGAINST);
}

// Adds delta to a stored counter, held between 0 and the field's largest
// value. Every plate appearance adds to a dozen rows at once, so the field
// is looked up once by the caller.
void addto(uint32_t *row, const STATFIELD &f, int32_t delta)
{
    uint32_t max = (1u << f.width) - 1;
    int64_t value = static_cast<int64_t>((row[f.word] >> f.bit) & max) + delta;
    uint32_t v = value < 0 ? 0 : value > max ? max : static_cast<uint32_t>(value);
    row[f.word] = (row[f.word] & ~(max << f.bit)) | (v << f.bit);
}

// The flags of the splits that hold now, evaluated first when the plate
// appearance has none yet.
const uint8_t *activesplits(void)
{
    STATS_SplitActive(0);
    return statssplits.flags;
}

} // namespace

int32_t STATS_RowGet(const uint32_t *row, int stat)
{
    switch (stat) {
    case 18: return STATS_RowGet(row, 13) + STATS_RowGet(row, 14);
    case 19: return STATS_RowGet(row, 9) + STATS_RowGet(row, 10);
    case 20:
        return STATS_RowGet(row, 1) + STATS_RowGet(row, 6) + STATS_RowGet(row, 8) + STATS_RowGet(row, 9) +
               STATS_RowGet(row, 10);
    case 21: return STATS_RowGet(row, 2) + STATS_RowGet(row, 3) + STATS_RowGet(row, 4) + STATS_RowGet(row, 5);
    case 22:
        return STATS_RowGet(row, 2) + 2 * STATS_RowGet(row, 3) + 3 * STATS_RowGet(row, 4) + 4 * STATS_RowGet(row, 5);
    case 45: return STATS_RowGet(row, 24) + STATS_RowGet(row, 25);
    case 46: return STATS_RowGet(row, 30) + STATS_RowGet(row, 31);
    case 63: return STATS_RowGet(row, 49) + STATS_RowGet(row, 50);
    case 64: return STATS_RowGet(row, 61) + STATS_RowGet(row, 62);
    default: break;
    }
    if (stat < 0 || stat >= STATS_STATS)
        return 0;
    return fieldget(row, stat);
}

void STATS_RowSet(uint32_t *row, int stat, int32_t value)
{
    if (stat < 0 || stat >= STATS_STATS || statfields[stat].word < 0)
        return;
    const STATFIELD &f = statfields[stat];
    uint32_t max = (1u << f.width) - 1;
    // A negative count is no count: it stores 0, not the field's maximum.
    uint32_t v = value < 0 ? 0 : static_cast<uint32_t>(value) > max ? max : static_cast<uint32_t>(value);
    row[f.word] = (row[f.word] & ~(max << f.bit)) | (v << f.bit);
}

int32_t STATS_GetBatting(const BATSTATSTRUCT *record, int stat, int split)
{
    if (fieldingstat(stat))
        return STATS_RowGet(record->words, stat);
    // The fielding block holds no pitching stats: reading one there would
    // give pieces of the fielding counters.
    if (!battingstat(stat))
        return 0;
    int s = lowsplit(split);
    if (s > 13)
        s = SPLIT_BATTING;
    int32_t value = STATS_RowGet(battingrow(record, s), stat);
    if (split & STATS_COMPLEMENT)
        return STATS_RowGet(battingrow(record, SPLIT_BATTING), stat) - value;
    return value;
}

void STATS_SetBatting(BATSTATSTRUCT *record, int stat, int32_t value, int split)
{
    int s = lowsplit(split);
    if (s > 13)
        return;
    if (battingstat(stat))
        STATS_RowSet(battingrow(record, s), stat, value);
    else if (fieldingstat(stat))
        STATS_RowSet(record->words, stat, value);
}

int32_t STATS_GetPitching(const PITCHSTATSTRUCT *record, int stat, int split)
{
    int s = lowsplit(split);
    int overall;
    if (pitchingstat(stat)) {
        overall = SPLIT_PITCHING;
        if (s < SPLIT_PITCHING || s >= SPLIT_AGAINST)
            s = SPLIT_PITCHING;
    } else if (battingstat(stat)) {
        overall = SPLIT_AGAINST;
        if (s < SPLIT_AGAINST || s >= STATS_SPLITS)
            s = SPLIT_AGAINST;
    } else {
        return 0;
    }
    int32_t value = STATS_RowGet(record->words + pitchingrowword(s), stat);
    if (split & STATS_COMPLEMENT)
        return STATS_RowGet(record->words + pitchingrowword(overall), stat) - value;
    return value;
}

void STATS_SetPitching(PITCHSTATSTRUCT *record, int stat, int32_t value, int split)
{
    // A pitching stat belongs in a pitching row and a batting stat in a
    // batting-against row; crossed over, the write would land on other
    // counters' bits.
    int s = lowsplit(split);
    bool pitchingrow = s >= SPLIT_PITCHING && s < SPLIT_AGAINST;
    bool againstrow = s >= SPLIT_AGAINST && s < STATS_SPLITS;
    if ((pitchingrow && pitchingstat(stat)) || (againstrow && battingstat(stat)))
        STATS_RowSet(record->words + pitchingrowword(s), stat, value);
}

// A derived stat (a sum of counters) has no bits of its own: adding to it
// changes nothing.
void STATS_AddBattingSplits(BATSTATSTRUCT *record, int stat, int32_t delta)
{
    if (fieldingstat(stat)) {
        if (statfields[stat].word >= 0)
            addto(record->words, statfields[stat], delta);
        return;
    }
    if (!battingstat(stat))
        return;
    const uint8_t *active = activesplits();
    const STATFIELD &f = statfields[stat];
    if (f.word < 0)
        return;
    for (int split = SPLIT_BATTING; split < SPLIT_PITCHING; split++)
        if (active[split])
            addto(battingrow(record, split), f, delta);
}

void STATS_AddPitchingSplits(PITCHSTATSTRUCT *record, int stat, int32_t delta)
{
    int first, last;
    if (pitchingstat(stat)) {
        first = SPLIT_PITCHING;
        last = SPLIT_AGAINST - 1;
    } else if (battingstat(stat)) {
        first = SPLIT_AGAINST;
        last = STATS_SPLITS - 1;
    } else {
        return;
    }
    const uint8_t *active = activesplits();
    const STATFIELD &f = statfields[stat];
    if (f.word < 0)
        return;
    for (int split = first; split <= last; split++)
        if (active[split])
            addto(record->words + pitchingrowword(split), f, delta);
}

int STATS_SplitRow(int split)
{
    int s = lowsplit(split);
    if (s >= SPLIT_AGAINST)
        return s - SPLIT_AGAINST;
    if (s >= SPLIT_PITCHING)
        return s - SPLIT_PITCHING;
    return s;
}
