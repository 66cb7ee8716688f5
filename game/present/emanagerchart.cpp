// The manager panels' scouting records: the batter's pitch chart (each
// pitch's place over the plate and its outcome), the
// words its list shows, the hot-zone and hit-chart pictures and the
// alignment summary.
#include <cstdint>
#include <cstring>

#include "game/present/emanager.h"
#include "game/present/present.h"
#include "game/records/gamelog.h"
#include "game/records/gamestate.h"

// Chart entry words.
enum { CW_X, CW_Y, CW_ZONEWIDTH, CW_ZONEHEIGHT, CW_CENTREX, CW_CENTREY, CW_TYPE, CW_SPEED, CW_KIND };

static const char *const pitchwords[14] = {
    "FAST", "MFST", "CHNG", "SINK", "KNCL", "SLDR", "CURV", "SCRB", "SPLT", "POUT", "BRBK", "BEAN", "INTW", "????"};
static const char *const resultwords[6] = {"-", "PO", "S", "B", "F", "K"};

const char *EMANAGER_PitchWord(int type)
{
    if (type < 0 || type >= 14)
        return "????";
    return pitchwords[type];
}

const char *EMANAGER_ResultWord(int kind)
{
    if (kind < 0)
        return "-";
    if (kind >= 6)
        return "K";
    return resultwords[kind];
}

void EMANAGER_ResetPitchChart(void)
{
    EMANAGERSTRUCT &m = emanager;
    m.chartCount = 0;
    m.lastPitchType = -1;
    for (int b = 0; b < 3; b++) {
        m.stealChoice[b] = 14 + 3 * b;
        m.leadChoice[b] = 25 + 5 * b;
        m.runChoice[b] = 40 + 5 * b;
        m.holdChoice[b] = 96 + 4 * b;
    }
}

void EMANAGER_ResetPitchPanelRows(void)
{
    for (int b = 0; b < 3; b++)
        emanager.holdChoice[b] = 96 + 4 * b;
}

void EMANAGER_RecordPitchLocation(int u, int y, int leastu, int greatestu, int bottom, int top)
{
    EMANAGERSTRUCT &m = emanager;
    if (!EMANAGER_IsActive() || m.pitchRecorded != 0)
        return;
    if (m.chartCount < 0)
        m.chartCount = 0;
    if (m.chartCount >= EMANAGER_CHARTENTRIES) {
        std::memmove(m.chart[0], m.chart[1], sizeof m.chart - sizeof m.chart[0]);
        m.chartCount = EMANAGER_CHARTENTRIES - 1;
    }
    int32_t *e = m.chart[m.chartCount];
    e[CW_X] = u;
    e[CW_Y] = y;
    e[CW_ZONEWIDTH] = greatestu - leastu;
    e[CW_ZONEHEIGHT] = top - bottom;
    e[CW_CENTREX] = (leastu + greatestu) / 2;
    e[CW_CENTREY] = (top + bottom) / 2;
    e[CW_TYPE] = e[CW_SPEED] = e[CW_KIND] = 0;
    m.pitchRecorded = 1;
    m.chartCount++;
}

// The kind of result the last ball, strike, foul or pitch record says
// (a pitch alone: none yet), and the last pitch record's code and data
// position; -1 where the log holds none.
static void lastresult(int *kind, int *pitchcode, int *pitchdata)
{
    int saved = GAMELOG_Cursor();
    *kind = -1;
    for (int code = GAMELOG_Last(); code != GAMELOG_NONE; code = GAMELOG_Prev()) {
        if (code == GAMELOG_BALL || code == GAMELOG_STRIKE || code == GAMELOG_FOUL || (code & 0xF0) == 0x90) {
            *kind = code == GAMELOG_BALL ? 3 : code == GAMELOG_STRIKE ? 2 : code == GAMELOG_FOUL ? 4 : 0;
            break;
        }
    }
    *pitchcode = -1;
    int data = 0;
    for (int code = GAMELOG_Last(&data); code != GAMELOG_NONE; code = GAMELOG_Prev(&data)) {
        if ((code & 0xF0) == 0x90) {
            *pitchcode = code;
            *pitchdata = data;
            break;
        }
    }
    GAMELOG_SetCursor(saved);
}

void EMANAGER_RecordPitchResult(void)
{
    EMANAGERSTRUCT &m = emanager;
    // Nothing charted yet (a play before any pitch reached the plate) has
    // no entry to finish.
    if (!EMANAGER_IsActive() || gamestate.play.b[PLAY_PICKOFFACTIVE] != 0)
        return;
    if (m.chartCount <= 0 || m.chartCount > EMANAGER_CHARTENTRIES)
        return;
    int kind, pitchcode, pitchdata = 0;
    lastresult(&kind, &pitchcode, &pitchdata);
    int32_t *e = m.chart[m.chartCount - 1];
    if (kind >= 0)
        e[CW_KIND] = kind;
    if (pitchcode >= 0) {
        e[CW_TYPE] = pitchcode & 0x0F;
        e[CW_SPEED] = GAMELOG_ByteAt(pitchdata);
    }
    m.lastPitchType = e[CW_TYPE];
    m.lastPitchSpeed = e[CW_SPEED];
}

static int clampint(int64_t v, int low, int high)
{
    return static_cast<int>(v < low ? low : v > high ? high : v);
}

int EMANAGER_ChartSpot(const int32_t *entry, const EMRECTSTRUCT &picture, int zonewidth, int zoneheight, int *x, int *y)
{
    int64_t px = picture.x + picture.width / 2;
    int64_t py = picture.y + picture.height / 2;
    // A zone of no size gives no scale: the number goes to the centre.
    if (entry[CW_ZONEWIDTH] != 0 && entry[CW_ZONEHEIGHT] != 0) {
        px += int64_t{zonewidth} * (int64_t{entry[CW_X]} - entry[CW_CENTREX]) / entry[CW_ZONEWIDTH];
        py -= int64_t{zoneheight} * (int64_t{entry[CW_Y]} - entry[CW_CENTREY]) / entry[CW_ZONEHEIGHT];
    }
    *x = clampint(px, picture.x, picture.x + picture.width - 6);
    *y = clampint(py, picture.y, picture.y + picture.height - 12);
    return entry[CW_KIND] == 1 || entry[CW_KIND] == 3 ? 3 : 4;
}

void EMANAGER_HitChartShares(const int32_t counts[9], int share[3])
{
    int64_t dir[3] = {0, 0, 0};
    for (int i = 0; i < 9; i++)
        dir[i % 3] += counts[i] > 0 ? counts[i] : 0;
    int64_t total = dir[0] + dir[1] + dir[2];
    for (int d = 0; d < 3; d++)
        share[d] = total == 0 ? 0 : static_cast<int>(dir[d] * 100 / total);
    if (total == 0)
        return;
    // The remainder goes to the largest; ties to left, then right, then centre.
    int largest = 0;
    if (share[2] > share[largest])
        largest = 2;
    if (share[1] > share[largest])
        largest = 1;
    share[largest] += 100 - share[0] - share[1] - share[2];
}

int EMANAGER_HitChartPicture(int direction, int share)
{
    static const int base[3] = {8, 5, 2};
    int b = base[direction >= 0 && direction < 3 ? direction : 0];
    return share >= 46 ? b : share >= 21 ? b + 1 : b + 2;
}

int EMANAGER_HotZonePicture(int zone, int heat)
{
    static const int base[5] = {23, 14, 20, 17, 11};
    int b = base[zone >= 0 && zone < 5 ? zone : 4];
    if (heat < 0 || heat > 2)
        heat = 1;
    return b + 2 - heat;
}

const char *EMANAGER_AlignmentWord(int code, int normal)
{
    if (code == normal)
        return "Normal";
    if (code == normal + 16)
        return "Deep";
    if (code == normal + 32)
        return "Shallow";
    return "?";
}
