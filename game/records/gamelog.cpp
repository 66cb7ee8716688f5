// The game log: writing, dropping the oldest inning when it is full, and the
// cursor that walks its records.
#include <cstring>

#include "game/records/gamelog.h"
#include "game/records/gamestate.h"

namespace {

GAMELOGSTRUCT &gamelog(void)
{
    return gamestate.log;
}

// Never past the buffer, whatever a restored image held.
int used(void)
{
    int n = gamelog().used;
    return n < GAMELOG_BYTES ? n : GAMELOG_BYTES;
}

int nextrecord(int position)
{
    return position + GAMELOG_RecordLength(GAMELOG_ByteAt(position));
}

// The start of the record that holds position `end` - 1, or `end` itself
// when `end` lies on a record boundary: where a record cut at `end` began.
int recordstart(int end)
{
    int p = 0;
    while (p < end) {
        int next = nextrecord(p);
        if (next > end)
            return p;
        p = next;
    }
    return end;
}

// The first half-inning record at or after `from`, -1 when none.
int findhalfinning(int from)
{
    for (int p = from; p < used(); p = nextrecord(p))
        if (GAMELOG_ByteAt(p) == GAMELOG_HALFINNING)
            return p;
    return -1;
}

int inningofhalf(int h)
{
    return h / 2 + 1;
}

void fillfree(void)
{
    GAMELOGSTRUCT &g = gamelog();
    memset(g.bytes + used(), 0xFF, GAMELOG_BYTES - used());
}

// A full log loses its oldest logged inning: whole records from the front,
// up to the first half-inning end of an inning at or after the target. A
// log in which no half-inning has ended yet is discarded; the record being
// written when it filled is kept, so that its remaining bytes still follow
// their code.
void dropoldest(void)
{
    GAMELOGSTRUCT &g = gamelog();
    const uint8_t *play = gamestate.play.b;
    int first = findhalfinning(0);
    if (first < 0) {
        int start = recordstart(used());
        uint8_t partial[4];
        int keep = used() - start;
        memcpy(partial, g.bytes + start, keep);
        g.firstinning = static_cast<uint8_t>(play[PLAY_INNING] + 1);
        GAMELOG_Reset();
        memcpy(g.bytes, partial, keep);
        g.used = static_cast<uint16_t>(keep);
        return;
    }
    int target = inningofhalf(GAMELOG_ByteAt(first + 1)) + 1;
    g.firstinning = static_cast<uint8_t>(target);
    int cut = 0;
    for (int a = first; a >= 0 && inningofhalf(GAMELOG_ByteAt(a + 1)) < target; a = findhalfinning(cut))
        cut = nextrecord(a) < used() ? nextrecord(a) : used();
    memmove(g.bytes, g.bytes + cut, used() - cut);
    g.used = static_cast<uint16_t>(used() - cut);
    fillfree();
    g.inning4at = 0;
    g.inning7at = 0;
    if (findhalfinning(0) < 0 && play[PLAY_BATTINGSIDE] == 1)
        g.firstinning = static_cast<uint8_t>(play[PLAY_INNING] + 1);
}

} // namespace

int GAMELOG_RecordLength(int code)
{
    if (code == GAMELOG_NEWBATTER || (code >= 0x20 && code <= 0x5F))
        return 2;
    if (code >= 0x90 && code <= 0x9F)
        return 3;
    if (code == GAMELOG_HALFINNING)
        return 4;
    return 1;
}

int GAMELOG_PlayerByte(const ACTORSTRUCT *actor)
{
    if (actor == nullptr)
        return GAMELOG_NONE;
    return static_cast<int>((actor->lineupword & LINEUP_SIDE) << 2 | (actor->lineupword & 0x1F));
}

int GAMELOG_ByteAt(int position)
{
    return position >= 0 && position < used() ? gamelog().bytes[position] : int{GAMELOG_NONE};
}

void GAMELOG_Reset(void)
{
    GAMELOGSTRUCT &g = gamelog();
    memset(g.bytes, 0xFF, sizeof g.bytes);
    g.used = 0;
    g.cursor = 0;
    g.inning4at = 0;
    g.inning7at = 0;
}

void GAMELOG_Write(int byte)
{
    GAMELOGSTRUCT &g = gamelog();
    if (g.used > GAMELOG_BYTES)
        GAMELOG_Reset();
    if (g.used == GAMELOG_BYTES)
        dropoldest();
    // Only a code byte 0xA1 opens a half-inning record: a data byte (a
    // location, a speed) of the same value does not.
    bool code = recordstart(used()) == used();
    int at = g.used;
    g.bytes[at] = static_cast<uint8_t>(byte);
    g.used = static_cast<uint16_t>(at + 1);
    g.cursor = g.used;
    if (g.headerwritten) {
        // The half-inning byte: after the bottom of the 3rd the 4th inning
        // starts behind this record, after the bottom of the 6th the 7th.
        if (byte == 5)
            g.inning4at = static_cast<uint16_t>(at + 3);
        else if (byte == 11)
            g.inning7at = static_cast<uint16_t>(at + 3);
        g.headerwritten = 0;
    }
    if (code && byte == GAMELOG_HALFINNING)
        g.headerwritten = 1;
}

// ---------------------------------------------------------------- cursor

static int answer(int position, int *data)
{
    gamelog().cursor = static_cast<uint16_t>(position);
    if (data != nullptr)
        *data = position + 1;
    return GAMELOG_ByteAt(position);
}

int GAMELOG_First(int *data)
{
    if (used() == 0) {
        gamelog().cursor = 0;
        return GAMELOG_NONE;
    }
    return answer(0, data);
}

int GAMELOG_Next(int *data)
{
    int cursor = gamelog().cursor;
    if (cursor >= used())
        return GAMELOG_NONE;
    int next = nextrecord(cursor);
    if (next >= used() || next > GAMELOG_BYTES - 1)
        return GAMELOG_NONE;
    return answer(next, data);
}

int GAMELOG_Prev(int *data)
{
    int cursor = gamelog().cursor;
    if (used() == 0 || cursor > used())
        return GAMELOG_NONE;
    int previous = -1;
    for (int p = 0; p < cursor; p = nextrecord(p))
        previous = p;
    if (previous < 0)
        return GAMELOG_NONE;
    return answer(previous, data);
}

int GAMELOG_Last(int *data)
{
    if (used() == 0)
        return GAMELOG_NONE;
    int last = 0;
    for (int p = 0; p < used(); p = nextrecord(p))
        last = p;
    return answer(last, data);
}

static int findfrom(int from, int code)
{
    for (int p = from; p < used(); p = nextrecord(p))
        if (GAMELOG_ByteAt(p) == code) {
            gamelog().cursor = static_cast<uint16_t>(p);
            return 1;
        }
    return 0;
}

int GAMELOG_FindFirst(int code)
{
    return findfrom(0, code);
}

int GAMELOG_FindNext(int code)
{
    int cursor = gamelog().cursor;
    return cursor < used() ? findfrom(nextrecord(cursor), code) : 0;
}

int GAMELOG_FindPrev(int code)
{
    int cursor = gamelog().cursor, found = -1;
    for (int p = 0; p < cursor && p < used(); p = nextrecord(p))
        if (GAMELOG_ByteAt(p) == code)
            found = p;
    if (found < 0)
        return 0;
    gamelog().cursor = static_cast<uint16_t>(found);
    return 1;
}

int GAMELOG_Cursor(void)
{
    return gamelog().cursor;
}

void GAMELOG_SetCursor(int position)
{
    gamelog().cursor = static_cast<uint16_t>(position < 0 ? 0 : position > GAMELOG_BYTES ? GAMELOG_BYTES : position);
}

int GAMELOG_CodeAtCursor(int *data)
{
    int cursor = gamelog().cursor;
    if (data != nullptr)
        *data = cursor + 1;
    return GAMELOG_ByteAt(cursor);
}

int GAMELOG_InningAt(void)
{
    GAMELOGSTRUCT &g = gamelog();
    int cursor = g.cursor, inning;
    if (GAMELOG_FindPrev(GAMELOG_HALFINNING))
        inning = (GAMELOG_ByteAt(g.cursor + 1) + 1) / 2 + 1;
    else if (int next = findhalfinning(cursor < used() ? cursor : used()); next >= 0)
        inning = inningofhalf(GAMELOG_ByteAt(next + 1));
    else
        inning = gamestate.play.b[PLAY_INNING];
    g.cursor = static_cast<uint16_t>(cursor);
    return inning;
}

// Two half-inning ends per inning below n lead to inning n; the bottom half
// lies behind one more.
int GAMELOG_SeekInning(int n)
{
    GAMELOGSTRUCT &g = gamelog();
    bool trimmed = used() == 0 || g.bytes[0] != GAMELOG_GAMESTART;
    if (trimmed && (g.firstinning == 0 || g.firstinning > n))
        return 0;
    int inning = trimmed ? g.firstinning : 1, p = 0;
    if (!trimmed && n >= 7 && g.inning7at != 0 && g.inning7at <= used()) {
        inning = 7;
        p = g.inning7at;
    } else if (!trimmed && n >= 4 && g.inning4at != 0 && g.inning4at <= used()) {
        inning = 4;
        p = g.inning4at;
    }
    int ends = 2 * (n - inning) + (gamestate.play.b[PLAY_BATTINGSIDE] == 0 ? 1 : 0);
    for (int k = 0; k < ends; k++) {
        int a = findhalfinning(p);
        if (a < 0)
            return 0;
        p = nextrecord(a);
    }
    g.cursor = static_cast<uint16_t>(p < used() ? p : used());
    return 1;
}
