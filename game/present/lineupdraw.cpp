// Drawing the in-game roster page: the title bar, the header with the
// statistics group, split and period, the column titles with their arrows,
// and the rows with their status pictures, or the page's message.
#include <cstdio>
#include <cstring>

#include "game/league/playerdb.h"
#include "game/league/settings.h"
#include "game/league/stats.h"
#include "game/present/lineup.h"
#include "game/present/overlay.h"
#include "game/present/statcolumns.h"
#include "game/render/draw2d.h"
#include "game/records/gamestate.h"
#include "game/sim/injury.h"
#include "lib/sys/display.h"

// Paints the roster page from the top down, from the state in lineuppage and the game's cards and
// names. LINEUP_Draw lays the page's ground, LINEUP_DrawStatPage adds the title bar, header and
// column titles, and LINEUP_DrawRows lists the players unless a message takes their place. Titles
// and rows line up because both take their places from layout() and their statistics from
// windowcolumns(), worked out afresh at each call. The drawing changes nothing in lineuppage, so
// paging, scrolling and blinking must be settled before it.
int LINEUP_GroupSplit(int group, const char **label);

enum : uint32_t {
    COLOUR_PAGE = 0xFF0C1E7E,
    COLOUR_TITLE = 0xFF2124D6,
};
// The COLD bounds are injury types, both ends included. The LABEL values index the texts of
// LINEUP_PitchName: the three hands take 11 to 13, directly below the statistics groups, which
// start at 14.
enum {
    PICTURE_COLD = 115,
    PICTURE_SERIOUS = 119,
    PICTURE_HURT = 123,
    PICTURE_WELL = 124,
    COLD_FIRST = 6,
    COLD_LAST = 10,
    LABEL_PH = 10,
    LABEL_HANDS = 11,
    LABEL_GROUPS = 14,
};

// The page: a title bar, the header, the column titles, then the list.
static void pagebox(int32_t box[4])
{
    float sx = overlaylayout.scaleX, sy = overlaylayout.scaleY;
    int row = OVERLAY_Row();
    box[0] = cut(16.0f * sx);
    box[1] = cut(30.0f * sy);
    box[2] = screenwidth - 2 * box[0];
    // Three rows above the list, the list's ten and half a row of space: 270 pixels with a row of
    // 20.
    box[3] = (3 + LINEUP_VISIBLEROWS) * row + row / 2;
}

// Starts where the column titles end and reaches the page's bottom edge. With a row of 20 the list
// begins 70 below the page's top and is 200 high, which makes up the page's 270. A change to the
// rows above the list must be made here and in pagebox alike.
void LINEUP_ListBox(int32_t box[4])
{
    int32_t page[4];
    pagebox(page);
    int row = OVERLAY_Row();
    box[0] = page[0];
    box[1] = page[1] + 3 * row + row / 2;
    box[2] = page[2];
    box[3] = LINEUP_VISIBLEROWS * row;
}

// The grades are tested before the type, so the cold picture shows only when no injury grade has
// claimed the slot.
int LINEUP_StatusPicture(int side, int slot)
{
    const PLAYERCARDSTRUCT *card = &gamestate.cards[side & 1][slot % STATS_SIDESLOTS];
    int type = INJURY_CardType(card);
    int grade = INJURY_TypeGrade(type);
    int blink = lineuppage.blink & 31;
    // The phase climbs 0 to 3 over blink 0 to 15 and falls back to 0 over 16 to 31: blink 20 gives
    // 7 - 5 = 2. A hot player thus looks hurt for blink 8 to 23 and well for the rest of the
    // cycle.
    int phase = blink < 16 ? blink / 4 : 7 - blink / 4;
    if (grade >= INJURYGRADE_SERIOUS)
        return PICTURE_SERIOUS;
    if (grade == INJURYGRADE_MINOR || grade == INJURYGRADE_INJURY)
        return PICTURE_HURT;
    if (grade == INJURYGRADE_HOT)
        return phase < 2 ? PICTURE_WELL : PICTURE_HURT;
    return type >= COLD_FIRST && type <= COLD_LAST ? PICTURE_COLD : PICTURE_WELL;
}

// The window's columns: up to four titled rows of the column table from
// the first, the rows without a title between them belonging to the one
// before.
static int windowcolumns(int columns[4])
{
    int n = 0;
    int first = lineuppage.firstColumn;
    // A start outside the table falls back to column 0, so the group can be read from the table
    // below.
    if (first < 0 || first >= LINEUP_COLUMNS)
        first = 0;
    int group = lineupcolumns[first].group;
    for (int c = first; c < LINEUP_COLUMNS && n < 4; c++) {
        // Untitled rows are passed over before the group is compared, so they neither fill a place
        // nor end the window. A titled row of another group does end it, and fewer than four
        // columns may come back; entries past the returned count are left unset.
        if (lineupcolumns[c].title == nullptr)
            continue;
        if (lineupcolumns[c].group != group)
            break;
        columns[n++] = c;
    }
    return n;
}

// The left edge and width of each column in pixels; a text is centred on x + width / 2. Indices 0
// to 4 are the player's own columns, 5 to 8 the statistics.
struct LAYOUT {
    int x[9];      // status, Pos, B, No., Name, four statistics
    int width[9];
};

static LAYOUT layout(void)
{
    LAYOUT l = {};
    int32_t box[4];
    LINEUP_ListBox(box);
    int row = OVERLAY_Row();
    int side = lineuppage.side & 1;
    int widest = DRAW2D_TextWidth("Name");
    // Measures the whole side, not just the rows in view, so the columns keep their places while
    // the list scrolls. The extra byte ends a name that fills all 32.
    for (int s = 0; s < STATS_SIDESLOTS; s++) {
        char name[33];
        std::memcpy(name, gamestate.names[side][s], 32);
        name[32] = 0;
        int w = DRAW2D_TextWidth(name);
        if (w > widest)
            widest = w;
    }
    // The name column gets at most a third of the list; drawrow cuts longer names to fit.
    int cap = box[2] / 3;
    l.width[0] = row;
    l.width[1] = DRAW2D_TextWidth("Pos") + 10;
    l.width[2] = DRAW2D_TextWidth("B") + 10;
    l.width[3] = DRAW2D_TextWidth("No.") + 10;
    l.width[4] = (widest + 10 < cap ? widest + 10 : cap);
    int used = 0;
    for (int k = 0; k < 5; k++)
        used += l.width[k];
    // One row's width stays free at either side. The statistics share the remainder equally,
    // rounded down: 203 pixels give 50 each. When nothing remains their width is 0, never
    // negative.
    int rest = box[2] - used - 2 * row;
    for (int k = 5; k < 9; k++)
        l.width[k] = rest > 0 ? rest / 4 : 0;
    int x = box[0] + row;
    for (int k = 0; k < 9; k++) {
        if (k == 5)
            x += 0;
        l.x[k] = x;
        x += l.width[k];
    }
    return l;
}

// Whose side it is matters for the lineup and the roster; the swap and substitute titles ignore
// it.
static const char *pagetitle(bool own)
{
    const LINEUPPAGESTRUCT &p = lineuppage;
    switch (p.view) {
    case LINEUPVIEW_LINEUP:
        return own ? "Current Lineup" : "Opponent Lineup";
    case LINEUPVIEW_SWAP:
        return "Swap with";
    case LINEUPVIEW_SUBSTITUTE:
        return p.replacePinchHitter ? "Replace Pinch Hitter with" : "Substitute with";
    default:
        return own ? "Full Roster" : "Full Opponent Roster";
    }
}

void LINEUP_DrawStatPage(void)
{
    const LINEUPPAGESTRUCT &p = lineuppage;
    int32_t page[4];
    pagebox(page);
    int row = OVERLAY_Row();
    int x = page[0], y = page[1], w = page[2];
    int margin = cut(8.0f * overlaylayout.scaleX);
    OVERLAY_SetTextColour(0);

    // The title bar.
    OVERLAY_FillRect(x, y, w, row, OVERLAYBLACK);
    // Inset by one pixel, so that the black beneath remains as a border.
    OVERLAY_FillRect(x + 1, y + 1, w - 2, row - 2, COLOUR_TITLE);
    bool batting = p.side == (gamestate.play.b[PLAY_BATTINGSIDE] & 1);
    int ty = y + overlaylayout.fontGap;
    DRAW2D_PrintOverlayText(batting ? "Batting" : "Fielding", x + margin, ty);
    DRAW2D_PrintCentred(pagetitle(p.side == ownside()), x + w / 2, ty);

    // The header: group and split, period, order.
    int columns[4];
    int n = windowcolumns(columns);
    // With no titled column in the window the header falls back to group 0.
    int group = n > 0 ? lineupcolumns[columns[0]].group : 0;
    char groupname[LINEUP_CELLBYTES], header[2 * LINEUP_CELLBYTES + 8];
    LINEUP_PitchName(LABEL_GROUPS + group, groupname);
    const char *label = nullptr;
    LINEUP_GroupSplit(group, &label);
    // A group without a split label shows its name alone.
    if (label != nullptr)
        std::snprintf(header, sizeof header, "%s (%s)", groupname, label);
    else
        std::snprintf(header, sizeof header, "%s", groupname);
    int hy = y + row + overlaylayout.fontGap;
    DRAW2D_PrintOverlayText(header, x + margin, hy);
    const char *period = p.period == 1   ? "Today"
                         : p.period == 2 ? "Playoffs"
                         : gamesettings.femode == 1 ? "This Season"
                                                    : "'97 Season";
    DRAW2D_PrintCentred(period, x + w / 2, hy);
    if (p.view == LINEUPVIEW_LINEUP || p.view == LINEUPVIEW_SWAP)
        DRAW2D_PrintRight(p.byBattingOrder ? "By Batting Order" : "By Position", x + w - margin, hy);

    // The column titles with the arrows at their ends.
    LAYOUT l = layout();
    // The half row of space lies above the titles: with a row of 20 they take 50 to 70 from the
    // page's top, and the list starts at 70.
    int cy = y + 2 * row + row / 2 + overlaylayout.fontGap;
    const char arrows[2][2] = {{'\x86', 0}, {'\x87', 0}};
    DRAW2D_PrintOverlayText(arrows[0], x + margin, cy);
    DRAW2D_PrintRight(arrows[1], x + w - margin, cy);
    const char *titles[4] = {"Pos", "B", "No.", "Name"};
    // Offset by one because column 0, the status picture, has no title.
    for (int k = 0; k < 4; k++)
        DRAW2D_PrintCentred(titles[k], l.x[k + 1] + l.width[k + 1] / 2, cy);
    for (int k = 0; k < n; k++)
        DRAW2D_PrintCentred(lineupcolumns[columns[k]].title, l.x[5 + k] + l.width[5 + k] / 2, cy);
}

// Draws one player at height y. rowindex counts the view's rows, not the lines on the screen, and
// LINEUP_RowPlayer turns it into a roster slot.
static void drawrow(int rowindex, int y)
{
    const LINEUPPAGESTRUCT &p = lineuppage;
    int side = p.side & 1;
    int slot = LINEUP_RowPlayer(rowindex);
    LAYOUT l = layout();
    int row = OVERLAY_Row();
    int ty = y + overlaylayout.fontGap;
    const PLAYERCARDSTRUCT *card = &gamestate.cards[side][slot];
    char cell[LINEUP_CELLBYTES];

    int picture = LINEUP_StatusPicture(side, slot);
    int pw = OVERLAY_PictureWidth(picture), ph = OVERLAY_PictureHeight(picture);
    // A picture without a size leaves the status column blank. A taller one is held to the row's
    // height.
    if (pw > 0 && ph > 0) {
        int h = ph < row ? ph : row;
        OVERLAY_DrawEnd(picture, l.x[0] + (l.width[0] - pw) / 2, y + (row - h) / 2, pw, h);
    }
    if (p.view == LINEUPVIEW_LINEUP || p.view == LINEUPVIEW_SWAP) {
        int lineupslot = LINEUP_MapSlotForDH(rowindex);
        // A player in the pitcher's place whose card names another position is labelled as the
        // pinch hitter. PITCHERSLOT serves both tests, since the pitcher's lineup slot and his
        // card position are both 1.
        bool pinchhitter = lineupslot == PITCHERSLOT && PLAYERDB_CardField(card, CARD_POSITION) != PITCHERSLOT;
        LINEUP_PitchName(pinchhitter ? LABEL_PH : lineupslot, cell);
    } else {
        LINEUP_FormatPosition(cell, side, slot, 0);
    }
    DRAW2D_PrintCentred(cell, l.x[1] + l.width[1] / 2, ty);
    int bats = PLAYERDB_CardField(card, CARD_BATS);
    // A value outside 0 to 2 reads as 0; otherwise the index could run into the group labels from
    // 14 on.
    LINEUP_PitchName(LABEL_HANDS + (bats >= 0 && bats <= 2 ? bats : 0), cell);
    DRAW2D_PrintCentred(cell, l.x[2] + l.width[2] / 2, ty);
    std::snprintf(cell, sizeof cell, "%d", PLAYERDB_CardField(card, CARD_JERSEY));
    DRAW2D_PrintCentred(cell, l.x[3] + l.width[3] / 2, ty);

    // The name, cut to its column.
    char name[33];
    std::memcpy(name, gamestate.names[side][slot], 32);
    name[32] = 0;
    // Drops one character at a time from the end until the name fits with two pixels spare on
    // either side; an emptied name ends the loop.
    for (size_t len = std::strlen(name); len > 0 && DRAW2D_TextWidth(name) > l.width[4] - 4; len--)
        name[len - 1] = 0;
    DRAW2D_PrintOverlayText(name, l.x[4] + 2, ty);

    int columns[4];
    int n = windowcolumns(columns);
    for (int k = 0; k < n; k++) {
        int c = columns[k];
        int group = lineupcolumns[c].group;
        // For the two pitching groups LINEUP_PitcherOnlyCell is asked first. When it returns
        // nonzero the cell is printed as it left it, and LINEUP_FormatCell must not overwrite it.
        if ((group == LINEUPGROUP_PITCHING || group == LINEUPGROUP_AGAINST) && LINEUP_PitcherOnlyCell(cell, side, slot)) {
        } else {
            LINEUP_FormatCell(cell, c, side, slot, LINEUP_GroupSplit(group, nullptr));
        }
        DRAW2D_PrintCentred(cell, l.x[5 + k] + l.width[5 + k] / 2, ty);
    }
}

void LINEUP_DrawRows(void)
{
    const LINEUPPAGESTRUCT &p = lineuppage;
    int32_t box[4];
    LINEUP_ListBox(box);
    int row = OVERLAY_Row();
    int n = LINEUP_RowCount();
    bool lineupview = p.view == LINEUPVIEW_LINEUP || p.view == LINEUPVIEW_SWAP;
    int shown = 0;
    // The lineup and swap views start at row 0 whatever firstRow holds; the others start at the
    // scrolled row. r counts the view's rows and shown the lines drawn. They part when the
    // substitute view skips a row: from row 10 with 11 not eligible, row 12 lands on the second
    // line.
    for (int r = lineupview ? 0 : p.firstRow; r < n && shown < LINEUP_VISIBLEROWS; r++) {
        if (p.view == LINEUPVIEW_SUBSTITUTE && !LINEUP_RowEligible(r))
            continue;
        int y = box[1] + shown * row;
        // The frame goes down before the row's texts, which would otherwise be covered. It is laid
        // out a cap's width in from both edges of the list.
        if (r == p.currentRow) {
            int cap = OVERLAY_CapWidth();
            OVERLAY_DrawPlaqueFrame(box[0] + cap, y, box[2] - 2 * cap, row);
        }
        OVERLAY_SetTextColour(0);
        drawrow(r, y);
        shown++;
    }
}

// The order matters: the border box, two pixels larger on each side, then the page colour over it,
// then the contents.
void LINEUP_Draw(void)
{
    const LINEUPPAGESTRUCT &p = lineuppage;
    int32_t page[4];
    pagebox(page);
    OVERLAY_FillBox(page[0] - 2, page[1] - 2, page[2] + 4, page[3] + 4, OVERLAYBLACK);
    OVERLAY_FillRect(page[0], page[1], page[2], page[3], COLOUR_PAGE);
    LINEUP_DrawStatPage();
    // The message stands in the middle of the list's box and replaces the rows, while the title,
    // header and column titles stay.
    if (p.message != LINEUPMESSAGE_NONE) {
        int32_t box[4];
        LINEUP_ListBox(box);
        OVERLAY_SetTextColour(0);
        DRAW2D_PrintCentred(p.message == LINEUPMESSAGE_NOPITCHERS ? "No pitchers available" : "No fielders available",
                            box[0] + box[2] / 2, box[1] + box[3] / 2);
        return;
    }
    LINEUP_DrawRows();
}
