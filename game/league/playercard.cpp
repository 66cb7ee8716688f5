// The two packed forms of a player: the 28-byte card every player has and
// the 36-byte ratings record of a pitcher, their fields by number, and how
// they are packed from an attribute record.
#include <cstring>

#include "game/league/playerdb.h"

namespace {

struct PACKEDFIELD {
    int8_t word;    // -1: no such field
    uint8_t bit;
    uint8_t width;
    int16_t source; // attribute selector, -1 when the record has none
};

// Card fields 0 to 45.
constexpr PACKEDFIELD cardfields[CARD_FIELDS] = {
    {0, 0, 4, 13},   // 0 birth month
    {0, 4, 5, 14},   // 1 birth day
    {0, 9, 7, 15},   // 2 birth year
    {0, 16, 9, 8},   // 3 weight in pounds
    {0, 25, 7, 7},   // 4 height in inches
    {1, 0, 3, 9},    // 5 hair
    {1, 3, 7, 1},    // 6 jersey number
    {1, 10, 2, 5},   // 7 bats: 0 right, 1 left, 2 switch
    {1, 12, 1, 18},  // 8
    {1, 13, 4, 2},   // 9 position code
    {1, 17, 3, 12},  // 10 skin, from a 2-bit source
    {1, 20, 1, 6},   // 11 throws: 0 right, 1 left
    {1, 21, 6, 16},  // 12 age
    {5, 0, 3, 22},   // 13 walk-up music
    {5, 29, 2, 23},  // 14 crowd class
    {2, 0, 7, 59},   // 15 contact
    {2, 7, 7, 60},   // 16 control
    {2, 14, 7, 61},  // 17 power
    {2, 21, 7, 62},  // 18
    {3, 0, 7, 68},   // 19 arm
    {3, 7, 7, 64},   // 20
    {3, 14, 7, 65},  // 21 fielding
    {3, 21, 7, 66},  // 22 speed
    {4, 0, 7, 69},   // 23 reaction
    {4, 7, 9, -1},   // 24 injured until this day (league table)
    {4, 16, 6, -1},  // 25 injury or streak type (league table)
    {4, 22, 8, 0},   // 26 club row, from a 6-bit source
    {1, 27, 5, 17},  // 27 years as a professional
    {3, 28, 3, 10},  // 28 beard
    {5, 3, 4, 43},   // 29 stance
    {3, 31, 1, 44},  // 30
    {4, 30, 1, 45},  // 31
    {4, 31, 1, 46},  // 32
    {2, 28, 4, 47},  // 33
    {5, 7, 2, 48},   // 34
    {5, 9, 3, 49},   // 35
    {5, 12, 1, 50},  // 36
    {5, 13, 2, 51},  // 37
    {5, 15, 1, 52},  // 38
    {5, 16, 3, 53},  // 39
    {5, 19, 3, 54},  // 40
    {5, 22, 1, 55},  // 41
    {5, 23, 2, -1},  // 42 batting glove, not in the file
    {5, 25, 2, 57},  // 43
    {5, 27, 2, 58},  // 44 fielding glove
    {6, 0, 7, 67},   // 45
};

// Pitcher ratings codes 46 to 96, indexed by code - 46.
constexpr PACKEDFIELD ratingfields[PITCH_LASTCODE - PITCH_FIRSTCODE + 1] = {
    {0, 0, 8, -1},    // 46 '.' current energy (packed from the stamina)
    {3, 21, 1, -1},   // 47
    {3, 22, 1, -1},   // 48
    {3, 23, 1, -1},   // 49 warming up
    {4, 14, 5, -1},   // 50 warm-up level
    {2, 21, 1, -1},   // 51
    {2, 22, 3, 109},  // 52
    {1, 0, 7, 110},   // 53 stamina
    {1, 7, 7, 111},   // 54 pitching ratings 54 to 61
    {1, 14, 7, 113},  // 55
    {2, 25, 7, 115},  // 56
    {1, 24, 7, 114},  // 57
    {2, 0, 7, 116},   // 58
    {2, 7, 7, 117},   // 59
    {2, 14, 7, 119},  // 60
    {3, 0, 7, 120},   // 61
    {3, 7, 7, 112},   // 62
    {5, 21, 2, 108},  // 63 role
    {1, 21, 1, 121},  // 64 delivery flags 64 to 76
    {1, 22, 1, 122},  // 65
    {1, 23, 1, 123},  // 66
    {3, 24, 1, 124},  // 67
    {5, 23, 1, 125},  // 68
    {5, 24, 1, 126},  // 69
    {5, 25, 1, 127},  // 70
    {5, 26, 1, 128},  // 71
    {5, 27, 1, 129},  // 72
    {5, 28, 1, 130},  // 73
    {5, 29, 1, 131},  // 74
    {5, 30, 1, 132},  // 75
    {5, 31, 1, 133},  // 76
    {4, 19, 6, 134},  // 77 first motion-bank number
    {8, 14, 6, 135},  // 78 second motion-bank number
    {3, 14, 7, 88},   // 79
    {3, 25, 7, 89},   // 80
    {4, 0, 7, 92},    // 81
    {4, 7, 7, 93},    // 82
    {4, 25, 7, 94},   // 83
    {5, 0, 7, 95},    // 84
    {5, 7, 7, 96},    // 85
    {5, 14, 7, 97},   // 86
    {6, 0, 7, 98},    // 87
    {6, 7, 7, 99},    // 88
    {6, 14, 7, 100},  // 89
    {6, 21, 7, 101},  // 90
    {7, 0, 7, 102},   // 91
    {7, 7, 7, 103},   // 92
    {7, 14, 7, 106},  // 93
    {7, 21, 7, 107},  // 94
    {8, 0, 7, 90},    // 95
    {8, 7, 7, 91},    // 96
};

int getbits(const uint32_t *words, const PACKEDFIELD &f)
{
    return static_cast<int>((words[f.word] >> f.bit) & ((1u << f.width) - 1));
}

void setbits(uint32_t *words, const PACKEDFIELD &f, int value)
{
    uint32_t mask = ((1u << f.width) - 1) << f.bit;
    words[f.word] = (words[f.word] & ~mask) | ((static_cast<uint32_t>(value) << f.bit) & mask);
}

// How packing moves one field with a source: the four record bytes at the
// source's offset, shifted down to the source's bit and masked to its
// width, then shifted up into the field's word under the field's mask.
// Worked out once from a field table and the record's layout, so that a
// field costs two loads, two shifts and two masks (every game packs both
// clubs' cards twice over, and attaching the file packs all 825). A source
// the record does not hold reads 0. Shift counts are taken below 32 where
// they are used, which also spares the sanitized builds a check a shift.
struct PACKSTEP {
    int32_t offset;
    uint32_t from;     // the source's bit in the four bytes
    uint32_t value;    // the source's mask, at bit 0
    int32_t word;
    uint32_t to;       // the field's bit in its word
    uint32_t field;    // the field's mask, at its bit
};

uint32_t widthmask(int width)
{
    return width <= 0 ? 0 : width >= 32 ? 0xFFFFFFFFu : (1u << width) - 1;
}

template <size_t N> struct PACKPLAN {
    PACKSTEP steps[N];
    int count;
    int weight; // the step of the weight in pounds, -1 none
};

template <size_t N> PACKPLAN<N> planof(const PACKEDFIELD (&fields)[N])
{
    PACKPLAN<N> plan = {};
    plan.weight = -1;
    for (size_t i = 0; i < N; i++) {
        const PACKEDFIELD &f = fields[i];
        if (f.source < 0)
            continue;
        PLAYERFIELDSTRUCT place = {0, 0, 0};
        // Four bytes are read from the offset, inside a pitcher's record.
        if (!PLAYERDB_FieldPlace(f.source, 0, &place) || place.offset < 0 ||
            place.offset + 4 > PLAYERDB_PITCHERBYTES)
            place = PLAYERFIELDSTRUCT{0, 0, 0};
        if (f.source == 8)
            plan.weight = plan.count;
        plan.steps[plan.count++] = {place.offset, (uint32_t)place.bit & 31, widthmask(place.width), f.word,
                                    (uint32_t)f.bit & 31, widthmask(f.width) << (f.bit & 31)};
    }
    return plan;
}

uint32_t stepvalue(const uint8_t *record, const PACKSTEP &s)
{
    const uint8_t *p = record + s.offset;
    uint32_t word = static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 | static_cast<uint32_t>(p[2]) << 16 |
                    static_cast<uint32_t>(p[3]) << 24;
    return (word >> (s.from & 31)) & s.value;
}

void putstep(uint32_t *words, const PACKSTEP &s, uint32_t value)
{
    words[s.word] = (words[s.word] & ~s.field) | ((value << (s.to & 31)) & s.field);
}

// What a missing record packs as: every field 0.
const uint8_t emptyrecord[PLAYERDB_PITCHERBYTES] = {};

template <size_t N> void packplan(uint32_t *words, const uint8_t *record, const PACKPLAN<N> &plan)
{
    for (int i = 0; i < plan.count; i++)
        putstep(words, plan.steps[i], stepvalue(record, plan.steps[i]));
}

// The file players' cards and pitchers' ratings, packed once when the file
// is attached: every game packs both clubs' cards, and each lineup rebuild
// packs a club's cards again, from records that never change while the
// file is attached. Only the fields with a source are kept here.
PLAYERCARDSTRUCT filecards[PLAYERDB_PLAYERS];
PITCHRATINGSTRUCT fileratings[PLAYERDB_MAXPITCHERS];

// The bits of each word that packing writes; the rest stay as the caller
// had them.
template <size_t N, size_t W> void packedbits(const PACKEDFIELD (&fields)[N], uint32_t (&mask)[W], bool withenergy)
{
    for (size_t i = 0; i < N; i++)
        if (fields[i].source >= 0 || (withenergy && i == 0))
            mask[fields[i].word] |= ((1u << fields[i].width) - 1) << fields[i].bit;
}

struct PACKEDMASKS {
    uint32_t card[7] = {};
    uint32_t ratings[9] = {};
    PACKEDMASKS()
    {
        packedbits(cardfields, card, false);
        packedbits(ratingfields, ratings, true);
    }
};
const PACKEDMASKS packedmasks;

template <size_t W> void mergepacked(uint32_t (&out)[W], const uint32_t (&packed)[W], const uint32_t (&mask)[W])
{
    for (size_t w = 0; w < W; w++)
        out[w] = (out[w] & ~mask[w]) | packed[w];
}

} // namespace

void PLAYERDB_PackFilePlayers(void)
{
    for (int id = 0; id < PLAYERDB_PLAYERS; id++) {
        filecards[id] = PLAYERCARDSTRUCT{};
        if (const uint8_t *record = PLAYERDB_Record(id))
            PLAYERDB_PackCard(&filecards[id], record);
    }
    for (int id = 0; id < PLAYERDB_MAXPITCHERS; id++) {
        fileratings[id] = PITCHRATINGSTRUCT{};
        if (id < PLAYERDB_PitcherCount())
            PLAYERDB_PackPitcherRatings(&fileratings[id], PLAYERDB_Record(id));
    }
}

int PLAYERDB_CardField(const PLAYERCARDSTRUCT *card, int field)
{
    if (field < 0 || field >= CARD_FIELDS)
        return 0;
    return getbits(card->words, cardfields[field]);
}

void PLAYERDB_SetCardField(PLAYERCARDSTRUCT *card, int field, int value)
{
    if (field >= 0 && field < CARD_FIELDS)
        setbits(card->words, cardfields[field], value);
}

int PLAYERDB_PitcherField(const PITCHRATINGSTRUCT *record, int code)
{
    if (code < PITCH_FIRSTCODE || code > PITCH_LASTCODE)
        return 0;
    return getbits(record->words, ratingfields[code - PITCH_FIRSTCODE]);
}

void PLAYERDB_SetPitcherField(PITCHRATINGSTRUCT *record, int code, int value)
{
    if (code >= PITCH_FIRSTCODE && code <= PITCH_LASTCODE)
        setbits(record->words, ratingfields[code - PITCH_FIRSTCODE], value);
}

int PLAYERDB_FullEnergy(int stamina)
{
    // Ratings run 0 to 99, so 99 gives 255; a stamina above that (7 bits
    // allow 127) stays at a full byte instead of wrapping round.
    int full = stamina * 255 / 99;
    return full > 255 ? 255 : full;
}

void PLAYERDB_PackCard(PLAYERCARDSTRUCT *card, const uint8_t *record)
{
    static const PACKPLAN<CARD_FIELDS> plan = planof(cardfields);
    if (record == nullptr)
        record = emptyrecord;
    packplan(card->words, record, plan);
    // The weight byte holds 100 to 355 pounds: below 100 it is the weight
    // less 256.
    if (plan.weight >= 0) {
        uint32_t pounds = stepvalue(record, plan.steps[plan.weight]);
        if (pounds < 100)
            putstep(card->words, plan.steps[plan.weight], pounds + 256);
    }
}

void PLAYERDB_GetCard(int id, PLAYERCARDSTRUCT *card)
{
    const uint8_t *record = PLAYERDB_Record(id);
    if (record == nullptr) {
        memset(card, 0, sizeof *card);
        return;
    }
    mergepacked(card->words, filecards[id].words, packedmasks.card);
}

void PLAYERDB_PackPitcherRatings(PITCHRATINGSTRUCT *out, const uint8_t *record)
{
    static const PACKPLAN<PITCH_LASTCODE - PITCH_FIRSTCODE + 1> plan = planof(ratingfields);
    if (record == nullptr)
        record = emptyrecord;
    packplan(out->words, record, plan);
    setbits(out->words, ratingfields[0], PLAYERDB_FullEnergy(PLAYERDB_GetField(record, 110, 0)));
}

int PLAYERDB_GetPitcherRatings(int id, PITCHRATINGSTRUCT *out)
{
    if (id < 0 || id >= PLAYERDB_PitcherCount())
        return 0;
    mergepacked(out->words, fileratings[id].words, packedmasks.ratings);
    return PLAYERDB_RATINGBYTES;
}
