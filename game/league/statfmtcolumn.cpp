// The stat columns: the text and the sort value of each of the 69 columns
// of the statistics screens, from a batting record, a pitching record and
// a player card.
#include <cstdio>

#include "game/league/statfmt.h"

namespace {

// How a column reads its number.
enum COLUMNKIND {
    COL_SPECIAL,  // worked out below
    COL_BATTING,  // a stat of the batting record, in the caller's split
    COL_PITCHING, // a stat of the pitching record, in the caller's split
    COL_AGAINST,  // a batting stat of the pitching record, in the matching batting-against split
    COL_CARD,     // a field of the player card
};

struct COLUMNSTRUCT {
    uint8_t kind;
    uint8_t number; // stat number or card field
};

constexpr COLUMNSTRUCT columns[STATFMT_COLUMNS] = {
    {COL_SPECIAL, 0},   // 0 AVG
    {COL_BATTING, 0},   // 1 G
    {COL_BATTING, 1},   // 2 AB
    {COL_BATTING, 5},   // 3 HR
    {COL_BATTING, 11},  // 4 RBI
    {COL_BATTING, 2},   // 5 1B
    {COL_BATTING, 3},   // 6 2B
    {COL_BATTING, 4},   // 7 3B
    {COL_BATTING, 12},  // 8 R
    {COL_BATTING, 21},  // 9 H
    {COL_BATTING, 13},  // 10 SB
    {COL_BATTING, 14},  // 11 CS
    {COL_SPECIAL, 0},   // 12 SB%
    {COL_SPECIAL, 0},   // 13 OBP
    {COL_SPECIAL, 0},   // 14 SLG
    {COL_BATTING, 22},  // 15 TB
    {COL_BATTING, 6},   // 16 BoB
    {COL_BATTING, 8},   // 17 HBP
    {COL_BATTING, 17},  // 18 SO
    {COL_SPECIAL, 0},   // 19 BALHP
    {COL_SPECIAL, 0},   // 20 BARHP
    {COL_SPECIAL, 0},   // 21 BARSP
    {COL_BATTING, 26},  // 22 PO
    {COL_BATTING, 28},  // 23 DL
    {COL_SPECIAL, 0},   // 24 (none)
    {COL_BATTING, 7},   // 25 WLKS
    {COL_BATTING, 10},  // 26 Sac F
    {COL_BATTING, 9},   // 27 Sac H
    {COL_BATTING, 8},   // 28 HT_PITCH
    {COL_SPECIAL, 0},   // 29 AB_SCR
    {COL_SPECIAL, 0},   // 30 HIT_SCR
    {COL_PITCHING, 47}, // 31 W
    {COL_PITCHING, 48}, // 32 L
    {COL_SPECIAL, 0},   // 33 PW%
    {COL_SPECIAL, 0},   // 34 ERA
    {COL_AGAINST, 0},   // 35 G
    {COL_SPECIAL, 0},   // 36 IP
    {COL_PITCHING, 49}, // 37 SV
    {COL_PITCHING, 50}, // 38 BSV
    {COL_AGAINST, 17},  // 39 K
    {COL_AGAINST, 8},   // 40 HB
    {COL_AGAINST, 6},   // 41 IW
    {COL_PITCHING, 60}, // 42 WP
    {COL_AGAINST, 5},   // 43 HRA
    {COL_SPECIAL, 0},   // 44 OPPBA
    {COL_SPECIAL, 21},  // 45 H/9
    {COL_SPECIAL, 6},   // 46 BB/9
    {COL_SPECIAL, 17},  // 47 K/9
    {COL_AGAINST, 0},   // 48 GPIT
    {COL_PITCHING, 52}, // 49 CG
    {COL_PITCHING, 53}, // 50 SHUT
    {COL_PITCHING, 51}, // 51 STRTS
    {COL_AGAINST, 1},   // 52 BAT_FAC
    {COL_AGAINST, 5},   // 53 HR VS
    {COL_AGAINST, 8},   // 54 HBP
    {COL_AGAINST, 7},   // 55 intentional walks against
    {COL_SPECIAL, 0},   // 56 (none)
    {COL_BATTING, 45},  // 57 E
    {COL_BATTING, 27},  // 58 A
    {COL_SPECIAL, 0},   // 59 FLD%
    {COL_SPECIAL, 0},   // 60 (zero)
    {COL_SPECIAL, 0},   // 61 Pos
    {COL_CARD, 3},      // 62 Wgt
    {COL_SPECIAL, 0},   // 63 Hgt
    {COL_SPECIAL, 0},   // 64 BDay
    {COL_CARD, 27},     // 65 Y.PRO
    {COL_SPECIAL, 0},   // 66 bats
    {COL_SPECIAL, 0},   // 67 throws
    {COL_CARD, 6},      // 68 Jersey
};

const char *const positiontexts[10] = {"C", "P", "1B", "2B", "SS", "3B", "LF", "CF", "RF", "DH"};
const char *const handtexts[3] = {"Right", "Left", "Switch"};

const BATSTATSTRUCT emptybatting = {};
const PITCHSTATSTRUCT emptypitching = {};

// The batting-against split that goes with a pitching split, bit 31 kept
// (so a complement is a negative number); NOAGAINST for split 15 (starter
// or reliever has no batting-against row) and for any split that is not a
// pitching one.
enum { NOAGAINST = -1 };
int againstsplit(int split)
{
    int against;
    switch (split & 0x7FFFFFFF) {
    case 14: against = 20; break;
    case 16: against = 23; break;
    case 17: against = 28; break;
    case 18: against = 29; break;
    case 19: against = 33; break;
    default: return NOAGAINST;
    }
    return against | (split & STATS_COMPLEMENT);
}

// AVG-style: thousandths below 1.000, hundredths from there.
void averagetext(char *text, int32_t v)
{
    if (v < 1000)
        snprintf(text, STATFMT_TEXTBYTES, ".%03d", v);
    else
        STATFMT_Hundredths(text, v / 10);
}

// 1000 a / b, 0 when b is 0.
int32_t permille(int32_t a, int32_t b) { return STATFMT_Average(a, b, nullptr); }

int32_t none(char *text)
{
    snprintf(text, STATFMT_TEXTBYTES, "-");
    return -1;
}

int32_t bad(char *text)
{
    snprintf(text, STATFMT_TEXTBYTES, "BAD");
    return 0;
}

int32_t integer(char *text, int32_t v)
{
    STATFMT_Integer(text, v);
    return v;
}

int32_t special(char *text, int column, const BATSTATSTRUCT *b, const PITCHSTATSTRUCT *p, const PLAYERCARDSTRUCT *card,
                int split)
{
    auto bat = [b](int stat, int s) { return STATS_GetBatting(b, stat, s); };
    auto pit = [p](int stat, int s) { return STATS_GetPitching(p, stat, s); };
    int32_t v;
    switch (column) {
    case 0: // AVG
        v = permille(bat(21, split), bat(1, split));
        averagetext(text, v);
        return v;
    case 12: { // SB%
        int32_t stolen = bat(13, split);
        v = permille(stolen, stolen + bat(14, split));
        STATFMT_Tenths(text, v);
        return v;
    }
    case 13: { // OBP
        int32_t appearances = bat(20, split);
        v = permille(bat(21, split) + bat(6, split) + bat(8, split), appearances);
        averagetext(text, v);
        return v;
    }
    case 14: // SLG
        v = permille(bat(22, split), bat(1, split));
        STATFMT_Thousandths(text, v);
        return v;
    case 19: // against left-handers: overall less the versus-righties complement, the versus-lefties row
        v = permille(bat(21, 0) - bat(21, SPLIT_VERSUSRIGHT), bat(1, 0) - bat(1, SPLIT_VERSUSRIGHT));
        averagetext(text, v);
        return v;
    case 20: // against right-handers
        v = permille(bat(21, SPLIT_VERSUSRIGHT), bat(1, SPLIT_VERSUSRIGHT));
        averagetext(text, v);
        return v;
    case 21: // with runners in scoring position
        v = permille(bat(21, 2), bat(1, 2));
        averagetext(text, v);
        return v;
    case 29: return integer(text, bat(1, 2));
    case 30: return integer(text, bat(21, 2));
    case 33: { // PW%
        int32_t wins = pit(47, split);
        v = permille(wins, wins + pit(48, split));
        STATFMT_Tenths(text, v);
        return v;
    }
    case 34: // ERA, 16.16
        return STATFMT_Era(pit(55, split) * 27, pit(54, split), text);
    case 36: { // IP
        int32_t outs = pit(54, split);
        STATFMT_Innings(text, outs);
        return outs;
    }
    case 44: { // OPPBA
        int against = againstsplit(split);
        if (against == NOAGAINST || pit(1, against) == 0)
            return none(text);
        v = permille(pit(21, against), pit(1, against));
        averagetext(text, v);
        return v;
    }
    case 45: case 46: case 47: { // per nine innings: the stat x 27 / outs
        int against = againstsplit(split);
        int32_t outs = pit(54, split);
        if (against == NOAGAINST || outs == 0)
            return none(text);
        return integer(text, STATFMT_Ratio(pit(columns[column].number, against) * 27, outs));
    }
    case 59: { // FLD%
        int32_t made = bat(26, split) + bat(27, split);
        int32_t chances = made + bat(45, split);
        if (chances == 0) {
            snprintf(text, STATFMT_TEXTBYTES, "-");
            return 0;
        }
        v = permille(made, chances);
        averagetext(text, v);
        return v;
    }
    case 60: return integer(text, 0);
    case 61: { // Pos
        int code = PLAYERDB_CardField(card, CARD_POSITION);
        snprintf(text, STATFMT_TEXTBYTES, "%s", code < 10 ? positiontexts[code] : "-");
        return code;
    }
    case 63: { // Hgt
        int inches = PLAYERDB_CardField(card, CARD_HEIGHT);
        snprintf(text, STATFMT_TEXTBYTES, "%d'%d\"", inches / 12, inches % 12);
        return inches;
    }
    case 64: { // BDay: day/month/two-digit year
        int month = PLAYERDB_CardField(card, 0), day = PLAYERDB_CardField(card, 1), year = PLAYERDB_CardField(card, 2);
        snprintf(text, STATFMT_TEXTBYTES, "%d/%02d/%d", day, month, year);
        return year * 365 + month * 31 + day;
    }
    case 66: case 67: { // bats, throws
        int hand = PLAYERDB_CardField(card, column == 66 ? CARD_BATS : CARD_THROWS);
        snprintf(text, STATFMT_TEXTBYTES, "%s", hand < 3 ? handtexts[hand] : "-");
        return hand;
    }
    default: return bad(text);
    }
}

} // namespace

int32_t STATFMT_FormatColumn(char *text, int column, const BATSTATSTRUCT *batting, const PITCHSTATSTRUCT *pitching,
                             const PLAYERCARDSTRUCT *card, int32_t *value, int split)
{
    static char own[STATFMT_TEXTBYTES];
    if (text == nullptr)
        text = own;
    const BATSTATSTRUCT *b = batting != nullptr ? batting : &emptybatting;
    const PITCHSTATSTRUCT *p = pitching != nullptr ? pitching : &emptypitching;
    const PLAYERCARDSTRUCT *c = card != nullptr ? card : &emptycard;

    int32_t v;
    if (column < 0 || column >= STATFMT_COLUMNS) {
        v = bad(text);
    } else {
        const COLUMNSTRUCT &col = columns[column];
        switch (col.kind) {
        case COL_BATTING: v = integer(text, STATS_GetBatting(b, col.number, split)); break;
        case COL_PITCHING: v = integer(text, STATS_GetPitching(p, col.number, split)); break;
        case COL_AGAINST: {
            int against = againstsplit(split);
            v = against == NOAGAINST ? none(text) : integer(text, STATS_GetPitching(p, col.number, against));
            break;
        }
        case COL_CARD: v = integer(text, PLAYERDB_CardField(c, col.number)); break;
        default: v = special(text, column, b, p, c, split); break;
        }
    }
    if (value != nullptr)
        *value = v;
    return v;
}
