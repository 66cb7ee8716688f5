// The substitution and injury boxes in the middle of the screen: a title
// band, then two lines for each player concerned.
#include <cstdio>
#include <cstring>

#include "game/league/playerdb.h"
#include "game/league/stats.h"
#include "game/present/overlay.h"
#include "game/present/statcolumns.h"
#include "game/render/draw2d.h"
#include "game/render/render.h"
#include "game/records/gamestate.h"
#include "lib/sys/display.h"

namespace {

enum { NOTICESUBSPAGE = 3, NOTICEPITCHER = 1 };

constexpr uint32_t NAVY = 0xFF0C1E7E;
// Two players' lines fit in it.
constexpr const char SUBSTEMPLATE[] = "8888888888888888888888888888888888";
constexpr const char INJURYTEMPLATE[] = "Ouch Ouch Ouch, That really hurts!  Stop it!";

// A fill cut to the screen: the injury box grows with its notices and
// may reach past the window.
void clippedfill(int x, int y, int w, int h, uint32_t colour, bool zone)
{
    int x1 = x + w, y1 = y + h;
    x = x < 0 ? 0 : x;
    y = y < 0 ? 0 : y;
    x1 = x1 > screenwidth ? screenwidth : x1;
    y1 = y1 > screenheight ? screenheight : y1;
    if (x1 <= x || y1 <= y)
        return;
    if (zone)
        OVERLAY_FillBox(x, y, x1 - x, y1 - y, colour);
    else
        OVERLAY_FillRect(x, y, x1 - x, y1 - y, colour);
}

// The black frame, the blue body and the title band of a box of n
// notices, tw wide, centred; its top.
int noticebox(int tw, int n, uint32_t band)
{
    int row = OVERLAY_Row(), w = screenwidth, hb = row * (2 * n + 1);
    int top = screenheight / 2 - hb / 2;
    clippedfill(w / 2 - tw / 2 - 2, top - 1, tw + 4, hb + 2, OVERLAYBLACK, true);
    clippedfill(w / 2 - tw / 2, top, tw, hb, OVERLAYBLUE, false);
    clippedfill(w / 2 - tw / 2, top, tw, row, band, false);
    return top;
}

} // namespace

void OVERLAY_DrawSubstitution(int state)
{
    // Waiting for the injury box to end.
    if (state == 1)
        return;
    const OVERLAYSTATESTRUCT &o = overlaystate;
    int s = o.subsFirstSide & 1;
    int n = o.subsCount[s] < NOTICESUBSPAGE ? o.subsCount[s] : static_cast<int>(NOTICESUBSPAGE);
    int tw = DRAW2D_TextWidth(SUBSTEMPLATE), row = OVERLAY_Row(), cx = screenwidth / 2;
    int top = noticebox(tw, n, OVERLAYGREY);
    OVERLAY_SetTextColour(2);
    DRAW2D_PrintCentred("Substituted", cx, top + 1);
    OVERLAY_SetTextColour(0);
    for (int k = 0; k < n; k++) {
        int incoming = o.subsIn[s][k] % STATS_SIDESLOTS, outgoing = o.subsOut[s][k] % STATS_SIDESLOTS;
        int place = o.subsSlot[s][k];
        char label[LINEUP_CELLBYTES], name[40], line[128];
        // A batter who is no pitcher, sent in at the pitcher's place, hits
        // for him.
        if (place == NOTICEPITCHER && OVERLAY_CardField(s, incoming, CARD_POSITION) != NOTICEPITCHER)
            snprintf(label, sizeof label, "PH");
        else
            LINEUP_PitchName(place < 10 ? place : -1, label);
        OVERLAY_FittedName(name, sizeof name, s, incoming, tw - 4);
        snprintf(line, sizeof line, "%d  %s  %s", OVERLAY_CardField(s, incoming, CARD_JERSEY), label, name);
        DRAW2D_PrintCentred(line, cx, top + row * (2 * k + 1));
        OVERLAY_FittedName(name, sizeof name, s, outgoing, tw - 4);
        snprintf(line, sizeof line, "For %d %s", OVERLAY_CardField(s, outgoing, CARD_JERSEY), name);
        DRAW2D_PrintCentred(line, cx, top + row * (2 * k + 2));
    }
}

void OVERLAY_DrawInjury(int state)
{
    // Waiting for the play to end.
    if (state == 1)
        return;
    const OVERLAYSTATESTRUCT &o = overlaystate;
    float sx = overlaylayout.scaleX, sy = overlaylayout.scaleY;
    int s = o.injuryFirstSide & 1;
    // Every notice is listed; the box has no page limit.
    int n = o.injuryCount[s] < OVERLAY_NOTICES ? o.injuryCount[s] : static_cast<int>(OVERLAY_NOTICES);
    OVERLAY_SetTextColour(0);
    int tw = DRAW2D_TextWidth(INJURYTEMPLATE), row = OVERLAY_Row(), cx = screenwidth / 2;
    int hb = row * (2 * n + 1), top = screenheight / 2 - hb / 2;
    int pw = static_cast<int>(98 * sx), ph = static_cast<int>(48 * sy);
    // The club's picture above the box, when the box leaves it room.
    int py = top - ph - row;
    clippedfill(cx - pw / 2 - 2, py - 2, pw + 4, ph + 4, OVERLAYBLACK, true);
    // The picture fills its frame on both paths.
    if (py >= 0)
        OVERLAY_DrawStretched(s == 0 ? 32 : 73, cx - pw / 2, py, pw, ph);
    noticebox(tw, n, NAVY);
    OVERLAY_SetTextColour(2);
    DRAW2D_PrintCentred("Injured On The Play:", cx, top + 1);
    OVERLAY_SetTextColour(0);
    for (int k = 0; k < n; k++) {
        int player = o.injuryPlayer[s][k] % STATS_SIDESLOTS;
        char position[LINEUP_CELLBYTES], name[40], line[128], injury[LINEUP_CELLBYTES];
        OVERLAY_PositionText(position, s, player);
        OVERLAY_FittedName(name, sizeof name, s, player, tw - 4);
        snprintf(line, sizeof line, "%d  %s  %s", OVERLAY_CardField(s, player, CARD_JERSEY), position, name);
        DRAW2D_PrintCentred(line, cx, top + row * (2 * k + 1) + 1);
        LINEUP_FormatInjuryStreak(injury, s, player, 0);
        DRAW2D_PrintCentred(injury, cx, top + row * (2 * k + 2) + 1);
    }
}
