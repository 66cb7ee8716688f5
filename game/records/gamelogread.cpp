// The game log's readers: a batter's last plate appearance, how a pitch
// kind or a batting-order slot has fared, the strike rate and the hot
// zones; and the small text and colour helpers of the same module.
#include <cstring>

#include "game/match/flow.h"
#include "game/records/gamelog.h"
#include "game/records/gamestate.h"

namespace {

int readused(void)
{
    int n = gamestate.log.used;
    return n < GAMELOG_BYTES ? n : GAMELOG_BYTES;
}

int readnextrecord(int position)
{
    return position + GAMELOG_RecordLength(GAMELOG_ByteAt(position));
}

bool ispitch(int code)
{
    return code >= GAMELOG_PITCH && code <= GAMELOG_PITCH + 0xF;
}

bool isresult(int code)
{
    return code >= GAMELOG_SINGLE && code <= GAMELOG_LASTRESULT;
}

bool samebatter(int byte, int player)
{
    return (byte & 0x9F) == (player & 0x9F);
}

// Past the next half-inning end: the batting side's next half. -1 when the
// log ends first.
int skiphalf(int p)
{
    for (; p < readused(); p = readnextrecord(p))
        if (GAMELOG_ByteAt(p) == GAMELOG_HALFINNING)
            return readnextrecord(p);
    return -1;
}

// The divisor of the scores: the weight of n innings' worth of halves.
int scoredivisor(int n)
{
    static const int table[10] = {100, 100, 150, 180, 205, 225, 242, 256, 269, 280};
    int capped = n < 1 ? 1 : n > 9 ? 9 : n;
    return table[capped] + (n > 9 ? n - 9 : 0);
}

// How the batting side has fared: each armed event moves the score c from
// 85; each half-inning's c counts, weighted by its distance from now.
struct SCORE {
    int c = 85;
    int32_t sum = 0;
    bool armed = false;

    void event(int code)
    {
        if (!armed)
            return;
        switch (code) {
        case GAMELOG_BALL: c -= 3; break;
        case GAMELOG_STRIKE: c += 1; break;
        case GAMELOG_SINGLE: c -= 15; break;
        case GAMELOG_DOUBLE: c -= 20; break;
        case GAMELOG_TRIPLE: c -= 25; break;
        case GAMELOG_HOMERUN: c -= 30; break;
        case GAMELOG_HITBYPITCH: c -= 10; break;
        case GAMELOG_STRIKEOUTLOOKING:
        case GAMELOG_STRIKEOUTSWINGING: c += 5; break;
        case GAMELOG_FLYOUT: c += 1; break;
        case 0x0C:
        case GAMELOG_OTHEROUT: c += 3; break;
        default: break;
        }
        if (c > 100)
            c = 100;
    }
    // A half-inning's weight: 1 for the current inning, 2 for the one
    // before, and so on (a log holding more halves than innings played
    // counts the extra ones as current).
    static int weight(int n, int i) { return n - i + 1 > 1 ? n - i + 1 : 1; }
    void halfend(int n, int i)
    {
        sum += c / weight(n, i);
        c = c < 70 ? 70 : c <= 80 ? 75 : 80;
    }
    int result(int n, int i)
    {
        sum += c / weight(n, i);
        if (sum <= 0)
            return 1;
        int divisor = scoredivisor(n);
        int r = static_cast<int>((100 * static_cast<int64_t>(sum) + divisor / 2) / divisor);
        return r < 1 ? 1 : r;
    }
};

bool isevent(int code)
{
    return code == GAMELOG_BALL || code == GAMELOG_STRIKE || isresult(code);
}

// The walk of the scores over the batting side's halves from inning i on;
// visit arms and scores each record.
template <class VISIT> int scorewalk(int i, VISIT visit)
{
    int n = gamestate.play.b[PLAY_INNING];
    int cursor = GAMELOG_Cursor();
    if (readused() == 0 || i < 1 || i > n || !GAMELOG_SeekInning(i)) {
        GAMELOG_SetCursor(cursor);
        return 0;
    }
    SCORE s;
    int p = GAMELOG_Cursor();
    while (p >= 0 && p < readused()) {
        int code = GAMELOG_ByteAt(p);
        if (code == GAMELOG_HALFINNING) {
            s.halfend(n, i);
            s.armed = false;
            p = skiphalf(readnextrecord(p));
            i++;
            continue;
        }
        visit(s, code, p);
        p = readnextrecord(p);
    }
    GAMELOG_SetCursor(cursor);
    return s.result(n, i);
}

// The batter's latest plate appearance: the position of its new-batter
// record, -1 when he has none.
int latestappearance(const ACTORSTRUCT *batter)
{
    int player = GAMELOG_PlayerByte(batter), found = -1;
    if (batter == nullptr)
        return -1;
    for (int p = 0; p < readused(); p = readnextrecord(p))
        if (GAMELOG_ByteAt(p) == GAMELOG_NEWBATTER && samebatter(GAMELOG_ByteAt(p + 1), player))
            found = p;
    return found;
}

} // namespace

int GAMELOG_PitchKindScore(int back, int kind)
{
    if (kind == 13 || back < 0)
        return 0;
    // A pitch of the kind arms the one event that follows it.
    return scorewalk(gamestate.play.b[PLAY_INNING] - back, [kind](SCORE &s, int code, int) {
        if (ispitch(code)) {
            s.armed = (code & 0xF) == kind;
        } else if (isevent(code)) {
            s.event(code);
            s.armed = false;
        }
    });
}

int GAMELOG_SlotScore(int inning)
{
    int player = GAMELOG_PlayerByte(FLOW_UpcomingBatter(gamestate.play.b[PLAY_BATTINGSIDE], 0));
    if (player == GAMELOG_NONE)
        return 0;
    // A plate appearance of the slot's hitter arms every event up to its
    // result.
    return scorewalk(inning, [player](SCORE &s, int code, int p) {
        if (code == GAMELOG_NEWBATTER) {
            s.armed = samebatter(GAMELOG_ByteAt(p + 1), player);
        } else if (isevent(code)) {
            s.event(code);
            if (isresult(code))
                s.armed = false;
        }
    });
}

int GAMELOG_StrikeRate(int back)
{
    int n = gamestate.play.b[PLAY_INNING], i = n - back;
    int cursor = GAMELOG_Cursor();
    if (readused() == 0 || back < 0 || i < 1 || !GAMELOG_SeekInning(i)) {
        GAMELOG_SetCursor(cursor);
        return 0;
    }
    int strikes = 0, balls = 0;
    for (int p = GAMELOG_Cursor(); p >= 0 && p < readused();) {
        int code = GAMELOG_ByteAt(p);
        if (code == GAMELOG_HALFINNING) {
            p = skiphalf(readnextrecord(p));
            continue;
        }
        if (code == GAMELOG_BALL)
            balls++;
        else if (code == GAMELOG_STRIKE || code == GAMELOG_FOUL ||
                 (isresult(code) && code != GAMELOG_STRIKEOUTLOOKING && code != GAMELOG_STRIKEOUTSWINGING))
            strikes++;
        p = readnextrecord(p);
    }
    GAMELOG_SetCursor(cursor);
    int total = strikes + balls;
    return total == 0 ? 1 : (100 * strikes + total / 2) / total;
}

int GAMELOG_LastPlateAppearance(const ACTORSTRUCT *batter, int *code, int *inning)
{
    int cursor = GAMELOG_Cursor();
    int start = latestappearance(batter);
    if (start < 0) {
        if (code != nullptr)
            *code = GAMELOG_NONE;
        return 0;
    }
    for (int p = readnextrecord(start);; p = readnextrecord(p)) {
        int c = GAMELOG_ByteAt(p);
        if (c == GAMELOG_NEWBATTER || c == GAMELOG_HALFINNING || c == GAMELOG_NONE) {
            if (code != nullptr)
                *code = c;
            return 0;
        }
        if (isresult(c)) {
            if (code != nullptr)
                *code = c;
            GAMELOG_SetCursor(p);
            if (inning != nullptr)
                *inning = GAMELOG_InningAt();
            GAMELOG_SetCursor(cursor);
            return 1;
        }
    }
}

int GAMELOG_LastResultCode(const ACTORSTRUCT *batter)
{
    if (latestappearance(batter) < 0)
        return 0;
    int code;
    GAMELOG_LastPlateAppearance(batter, &code, nullptr);
    return code;
}

int GAMELOG_LocationZone(int location)
{
    int h = location >> 4 & 0xF, l = location & 0xF;
    if (h >= 6 && h <= 9 && l >= 6 && l <= 9)
        return 4;
    if (l >= 8)
        return h < 8 ? 0 : 1;
    return h < 8 ? 2 : 3;
}

void GAMELOG_HotZones(const ACTORSTRUCT *batter, uint8_t zones[5])
{
    int hits[5] = {}, outs[5] = {};
    int player = GAMELOG_PlayerByte(batter);
    bool his = false;
    int location = 0x88;
    for (int p = 0; batter != nullptr && p < readused(); p = readnextrecord(p)) {
        int code = GAMELOG_ByteAt(p);
        if (code == GAMELOG_NEWBATTER) {
            his = samebatter(GAMELOG_ByteAt(p + 1), player);
            location = 0x88;
        } else if (code == GAMELOG_HALFINNING) {
            his = false;
        } else if (his && ispitch(code)) {
            location = GAMELOG_ByteAt(p + 2);
        } else if (his && code >= GAMELOG_SINGLE && code <= GAMELOG_HOMERUN) {
            hits[GAMELOG_LocationZone(location)]++;
        } else if (his && code >= GAMELOG_STRIKEOUTLOOKING && code <= GAMELOG_GROUNDOUT) {
            outs[GAMELOG_LocationZone(location)]++;
        }
    }
    for (int z = 0; z < 5; z++) {
        int total = hits[z] + outs[z];
        int percent = total == 0 ? -1 : 100 * hits[z] / total;
        zones[z] = static_cast<uint8_t>(total == 0 ? 1 : percent >= 50 ? 2 : percent <= 15 ? 0 : 1);
    }
}

// The roster slot is the byte's low five bits, and only the 25 slots a side
// has name anybody.
const char *GAMELOG_RunnerSurname(const uint8_t *runner)
{
    if (runner == nullptr)
        return "";
    int team = *runner >> 7, slot = *runner & 0x1F;
    if (slot >= STATS_SIDESLOTS)
        return "";
    const char *name = gamestate.names[team][slot];
    size_t length = strnlen(name, sizeof gamestate.names[team][slot]);
    if (length == sizeof gamestate.names[team][slot])
        return "";
    const char *after = name;
    for (size_t i = 0; i < length; i++)
        if (name[i] == ' ')
            after = name + i + 1;
    return after;
}

const char *GAME_OrdinalSuffix(int n)
{
    static const char *const suffix[4] = {"th", "st", "nd", "rd"};
    if (n < 0)
        return "th";
    int d = n <= 13 ? n : n % 10;
    return d >= 1 && d <= 3 ? suffix[d] : "th";
}

uint32_t GAME_ScaleColour(uint32_t colour, int32_t factor)
{
    uint32_t out = colour;
    for (int pass = 0; pass < 2; pass++) {
        int64_t f = static_cast<int64_t>(factor) * (pass + 1);
        out = 0;
        bool changed = false;
        for (int shift = 0; shift <= 16; shift += 8) {
            int64_t c = colour >> shift & 0xFF;
            int64_t v = (c * f + 0x8000) >> 16;
            v = v < 0 ? 0 : v > 255 ? 255 : v;
            changed = changed || v != c;
            out |= static_cast<uint32_t>(v) << shift;
        }
        if (changed)
            break;
    }
    return out;
}
