// The manager pages drawn and filled: the static part of every grid of the
// user's side (columns and row labels), then the contents from the game —
// own roster (batting, defence, bullpen, extended), the opponent's lists,
// the pitcher, catcher, outfield, alignment and base-runner lines, the
// batter's hot zones and hit chart and the pitch chart's lists.
#include <cstdio>
#include <cstring>

#include "game/fe/fegrid.h"
#include "game/fe/felayout.h"
#include "game/fe/fescreen.h"
#include "game/league/playerdb.h"
#include "game/league/settings.h"
#include "game/league/statfmt.h"
#include "game/league/stats.h"
#include "game/present/emanager.h"
#include "game/present/emanagergroups.h"
#include "game/present/emanagerlayout.h"
#include "game/present/emanagerpages.h"
#include "game/present/emanagerroster.h"
#include "game/present/present.h"
#include "game/present/statcolumns.h"
#include "game/render/draw2d.h"
#include "game/match/flow.h"
#include "game/records/gamestate.h"

namespace {

// Fills the manager's grids in two stages. Drawing clears a grid and sets its columns, titles and
// label rows through EMANAGER_FillGrid; refreshing then writes the players and figures into the
// rows left free, and EMANAGER_DrawPage ends with it. A refresh alone does not clear the cells, so
// a change of page or columns has to go through the draw. Own rosters and staffs are first
// gathered as LISTROW lists and then written row by row, with the roster slot kept in the grid's
// row values so that a row can be traced to its player. Page choice, selections, periods and
// scroll positions are shared through emanager.
enum { SPLIT_ALL = 0, SPLIT_PITCHING = 14, PERIOD_GAME = 1 };
enum { CARD_ARM = 19, CARD_SPEED = 22 };

// Colours are handled here as 24-bit values and get a full top byte when they are set: 0x010101
// becomes 0xFF010101.
uint32_t opaque(uint32_t rgb)
{
    return 0xFF000000u | rgb;
}

// Cells past the last row or column are dropped, so the fillers can write a full line without
// knowing the grid's size. The element itself must not be null, and row and column must not be
// negative.
void cell(FELAYOUTSTRUCT *grid, int row, int column, const char *text)
{
    if (grid->grid != nullptr && row < grid->grid->nrows && column < grid->grid->ncolumns)
        FEGRID_SetCellText(grid, row, column, text);
}

void number(FELAYOUTSTRUCT *grid, int row, int column, int32_t value)
{
    char text[16];
    std::snprintf(text, sizeof text, "%d", value);
    cell(grid, row, column, text);
}

void fittedname(FELAYOUTSTRUCT *grid, int row, int column, int side, int slot, int width)
{
    char name[40];
    // A side or slot outside the tables gives an empty name, so the lookup cannot read past them.
    const char *full = side >= 0 && side < 2 && slot >= 0 && slot < STATS_SIDESLOTS ? gamestate.names[side][slot] : "";
    // The name field holds 32 bytes, not always ended; an empty name is
    // shorter than that: copy up to the end or the field's last byte.
    char whole[33];
    std::snprintf(whole, sizeof whole, "%.32s", full);
    DRAW2D_FitName(name, sizeof name, whole, width, DRAW2D_TextWidth, 0);
    cell(grid, row, column, name);
}

// A missing grid counts as having no rows, which makes the callers' row tests skip it.
int rows(const FELAYOUTSTRUCT *grid)
{
    return grid != nullptr && grid->grid != nullptr ? grid->grid->nrows : 0;
}

// A list row's text colour for every cell.
void rowcolour(FELAYOUTSTRUCT *grid, int row, uint32_t rgb)
{
    if (row < rows(grid))
        FEGRID_SetRowTextColour(grid, row, opaque(rgb), grid->shadowcolour);
}

// This writes straight into the row values, so it checks the lower bound and the array's own limit
// as well as the grid's row count.
void rowplayer(FELAYOUTSTRUCT *grid, int row, int slot)
{
    if (row >= 0 && row < rows(grid) && row < FEGRID_MAXROWS)
        grid->grid->rowvalues[row] = slot;
}

// Scrolling of a list: more = rows beyond the view, the top pulled back so
// the last row stays shown, and the bar's positions.
void scrolllist(FELAYOUTSTRUCT *grid, int filled, int32_t *top, int32_t *more, FELAYOUTSTRUCT *bar)
{
    FEGRIDSTRUCT *g = grid->grid;
    FEGRID_LayoutColumns(grid);
    int header = grid->headerrows;
    // filled includes the header rows. With 24 filled rows, one header row and 15 visible rows, 23
    // body rows compete for 14 places, so more becomes 9. A top of 12 is then pulled back to 9,
    // and the first row shown under the header is row 10.
    int visible = g->visiblerows - header;
    int body = filled - header;
    *more = body > visible ? body - visible : 0;
    if (*top > *more)
        *top = *more;
    // This comes after the upper limit, so a negative top also ends at 0.
    if (*top < 0)
        *top = 0;
    g->firstrow = static_cast<uint8_t>(header + *top);
    if (bar != nullptr) {
        // Nine hidden rows give ten positions, 0 to 9, hence the extra one.
        bar->count = static_cast<int16_t>(*more + 1);
        FESCREEN_SetScrollPos(bar, *top, 0);
    }
    FELAYOUT_InvalidateElement(grid);
}

// ---- column definitions ------------------------------------------------

const EMCOLUMNSTRUCT OWNSTATS[] = {{12, 1, 1, "B"},  {14, 1, 1, "#"},  {14, 1, 1, "PO"}, {73, 0, 1, "NAME"},
                                   {27, 1, 1, "AVG"}, {24, 1, 1, "HR"}, {24, 1, 1, "RBI"}};
// Shares its first four columns with OWNSTATS, because playercolumns() writes those for each view.
// Only the columns from 4 on may differ, and they must match the cases in batterrow().
const EMCOLUMNSTRUCT OWNTODAY[] = {{12, 1, 1, "B"},   {14, 1, 1, "#"},    {14, 1, 1, "PO"},
                                   {73, 0, 1, "NAME"}, {28, 1, 1, "HITS"}, {46, 1, 1, "TODAY"}};
// From "Hits" on, the order must match the stat list in extendedrow().
const EMCOLUMNSTRUCT EXTENDED[] = {{27, 1, 1, "OB%"}, {27, 1, 1, "SLG"}, {22, 1, 1, "Hits"},
                                   {23, 1, 1, "Dbl"}, {23, 1, 1, "Tpl"}, {23, 1, 1, "SB"},
                                   {28, 1, 1, "Runs"}, {23, 1, 1, "k's"}, {25, 1, 1, "BB's"}};
// The staff tables differ in where the hand stands, and fillstaff() is told which order applies.
// This one is its order 1, with the hand first.
const EMCOLUMNSTRUCT OWNBULLPEN[] = {{12, 1, 1, "H"},   {14, 1, 1, "#"},   {14, 1, 1, "PO"}, {73, 0, 1, "NAME"},
                                     {24, 1, 1, "ERA"}, {14, 1, 1, "W"},   {14, 1, 1, "L"},  {14, 1, 1, "S"}};
// Also used for the opponent's bench on the batting page, so both fillers must write these seven
// columns in this order.
const EMCOLUMNSTRUCT OPPLINEUP[] = {{14, 1, 1, "#"},   {14, 1, 1, "PO"},  {73, 0, 1, "NAME"}, {24, 1, 1, "Spd"},
                                    {24, 1, 1, "Arm"}, {24, 1, 1, "Fld%"}, {22, 1, 1, "Avg"}};
const EMCOLUMNSTRUCT OPPPITCHERS[] = {{14, 1, 1, "#"},   {14, 1, 1, "PO"}, {73, 0, 1, "NAME"}, {12, 1, 1, "H"},
                                      {24, 1, 1, "ERA"}, {14, 1, 1, "W"},  {14, 1, 1, "L"},    {14, 1, 1, "S"}};
const EMCOLUMNSTRUCT OFFMOUND[] = {{14, 1, 1, "#"}, {73, 0, 1, "ON THE MOUND"}, {30, 1, 1, "ERA"},
                                   {20, 1, 1, "S"}, {20, 1, 1, "B"},            {19, 1, 1, "K's"}};
// Three pairs, for left, centre and right field in that order, as outfieldline() writes them.
const EMCOLUMNSTRUCT OUTFIELD[] = {{23, 1, 1, "Arm"}, {23, 1, 1, "Spd"}, {23, 1, 1, "Arm"},
                                   {23, 1, 1, "Spd"}, {23, 1, 1, "Arm"}, {23, 1, 1, "Spd"}};
const EMCOLUMNSTRUCT ALIGNMENT[] = {{55, 1, 1, "If Algmnt"}, {55, 1, 1, "Of Algmnt"}};
const EMCOLUMNSTRUCT CATCHER[] = {{14, 1, 1, "#"},   {119, 0, 1, "CATCHER"}, {24, 1, 1, "Arm"},
                                  {35, 1, 1, "Steals"}, {20, 1, 1, "CS%"}};
const EMCOLUMNSTRUCT BASERUNNERS[] = {{36, 1, 1, "Base"}, {73, 0, 1, "NAME"}, {24, 1, 1, "Spd"},
                                      {24, 1, 1, "SB'S"}, {35, 1, 1, "Att"},  {20, 1, 1, "SB %"}};
const EMCOLUMNSTRUCT DEFOWN[] = {{12, 1, 1, "B"},   {14, 1, 1, "#"},   {14, 1, 1, "PO"},
                                 {73, 0, 1, "NAME"}, {22, 1, 1, "AVG"}, {16, 1, 1, "HR"}};
// Order 0 of fillstaff(): no number column, and the hand after the name.
const EMCOLUMNSTRUCT DEFBULLPEN[] = {{14, 1, 1, "PO"},  {73, 0, 1, "NAME"}, {12, 1, 1, "H"}, {24, 1, 1, "ERA"},
                                     {14, 1, 1, "W"},   {13, 1, 1, "L"},    {13, 1, 1, "S"}};
// Unlike OFFMOUND this has a position column, which pitcherline() adds when withposition is set.
const EMCOLUMNSTRUCT DEFMOUND[] = {{14, 1, 1, "#"},   {14, 1, 1, "PO"}, {73, 0, 1, "ON THE MOUND"}, {24, 1, 1, "ERA"},
                                   {14, 1, 1, "S"},   {12, 1, 1, "B"},  {12, 1, 1, "K's"}};
const EMCOLUMNSTRUCT DEFOPPLINEUP[] = {{22, 1, 1, "BS"},  {14, 1, 1, "#"},   {14, 1, 1, "PO"},  {73, 0, 1, "NAME"},
                                      {24, 1, 1, "TDay"}, {22, 1, 1, "Avg"}, {16, 1, 1, "HR"}, {16, 1, 1, "RBI"}};
// Has no "BS" column, so each figure stands one column further left than in the lineup table, and
// there is no "TDay" either.
const EMCOLUMNSTRUCT DEFOPPBENCH[] = {{14, 1, 1, "#"},   {14, 1, 1, "PO"},  {87, 0, 1, "NAME"}, {25, 1, 1, "Spd"},
                                     {25, 1, 1, "Avg"}, {18, 1, 1, "HR"},  {17, 1, 1, "RBI"}};
const EMCOLUMNSTRUCT DEFOPPPITCHERS[] = {{14, 1, 1, "#"},   {14, 1, 1, "PO"}, {93, 0, 1, "NAME"}, {13, 1, 1, "H"},
                                        {24, 1, 1, "ERA"}, {16, 1, 1, "W"},  {16, 1, 1, "L"},    {15, 1, 1, "S"}};
const EMCOLUMNSTRUCT ATBAT[] = {{14, 1, 1, "#"},    {14, 1, 1, "PO"},  {73, 0, 1, "AT BAT"}, {24, 1, 1, "TDay"},
                                {22, 1, 1, "AVG"},  {16, 1, 1, "HR"},  {16, 1, 1, "RBI"}};

// The label rows must fall in the gaps that ownlineuprows() leaves: the next three batters are in
// rows 2, 4 and 6, the others in 7 to 12, and the bench starts at 14.
const EMLABELSTRUCT BATTINGLABELS[] = {{1, "AT THE PLATE"}, {3, "ON DECK"}, {5, "IN THE HOLE"}, {13, "BENCH"}};
// The fielders take rows 2 to 10 here, so the bench label is in row 11 and the bench starts at 12.
const EMLABELSTRUCT DEFENCELABELS[] = {{1, "DEFENSE"}, {11, "BENCH"}};
// Uses the same rows as BATTINGLABELS, since the extended grid is scrolled together with the
// roster beside it and the rows must line up.
const EMLABELSTRUCT EXTBATTINGLABELS[] = {{1, "EXTENDED STATISTICS"}, {3, ""}, {5, ""}, {13, "BENCH"}};
const EMLABELSTRUCT EXTDEFENCELABELS[] = {{1, "EXTENDED STATISTICS"}, {11, "BENCH"}};
// staffrows() keeps rows 1, 3 and 6 free for these labels.
const EMLABELSTRUCT STAFFLABELS[] = {{1, "ON THE MOUND"}, {3, "IN THE BULLPEN"}, {6, "ON THE BENCH"}};
// On the fielding side the lineup starts directly under the header and fills rows 1 to 9, which
// leaves row 10 for the label.
const EMLABELSTRUCT DEFLINEUPLABELS[] = {{10, "BENCH"}};
const EMLABELSTRUCT RUNNERLABELS[] = {{1, "BASERUNNERS"}};

// The count is taken from the array's type, so a table can grow without a second number to keep in
// step. It does not accept a pointer, which is why drawoffence() picks the count separately when
// it picks between tables.
template <size_t N> int n(const EMCOLUMNSTRUCT (&)[N])
{
    return static_cast<int>(N);
}
template <size_t N> int n(const EMLABELSTRUCT (&)[N])
{
    return static_cast<int>(N);
}

// ---- cell texts ------------------------------------------------------

void battingaverage(FELAYOUTSTRUCT *g, int row, int column, int side, int slot, int period, int split)
{
    char text[16];
    STATFMT_BattingAverage(side, slot, text, period, split);
    cell(g, row, column, text);
}

// Written as hits, a dash and stat 1. The hits are the sum of stats 2 to 5, of which 3, 4 and 5
// are also shown as doubles, triples and home runs. With one each of stats 2 and 5 and a stat 1 of
// 4, the cell reads "2-4".
void today(FELAYOUTSTRUCT *g, int row, int column, int side, int slot)
{
    char text[24];
    int32_t hits = 0;
    for (int stat = 2; stat <= 5; stat++)
        hits += STATS_Get(side, slot, PERIOD_GAME, stat, SPLIT_ALL);
    std::snprintf(text, sizeof text, "%d-%d", hits, STATS_Get(side, slot, PERIOD_GAME, 1, SPLIT_ALL));
    cell(g, row, column, text);
}

// Columns from "H" on of a pitcher row: hand, or the staff line's "ERA",
// "W", "L", "S".
void pitchingcells(FELAYOUTSTRUCT *g, int row, int column, int side, int slot)
{
    // column is the place of the ERA; stats 47, 48 and 49 fill "W", "L" and "S" in the three
    // columns after it.
    char text[16];
    STATFMT_PitcherEra(side, emanager.statsPeriod, slot, text, SPLIT_PITCHING);
    cell(g, row, column, text);
    for (int i = 0; i < 3; i++)
        number(g, row, column + 1 + i, STATS_Get(side, slot, emanager.statsPeriod, 47 + i, SPLIT_PITCHING));
}

const char *hand(int side, int slot)
{
    return EMROSTER_Card(side, slot, CARD_THROWS) ? "L" : "R";
}

void formattedposition(FELAYOUTSTRUCT *g, int row, int column, int side, int slot)
{
    char text[LINEUP_CELLBYTES];
    LINEUP_FormatPosition(text, side, slot, 0);
    cell(g, row, column, text);
}

// The position text of a lineup place: "DH", "PH" for the pitcher's place
// of the batting side while a pitcher is pending, else its name.
void placetext(FELAYOUTSTRUCT *g, int row, int column, int side, int place)
{
    char text[LINEUP_CELLBYTES] = "";
    if (place == POS_DH)
        std::snprintf(text, sizeof text, "DH");
    else if (place == POS_P && side == EMROSTER_BattingSide() && emanager.pendingPitcher != -1)
        std::snprintf(text, sizeof text, "PH");
    else
        LINEUP_PitchName(place, text);
    cell(g, row, column, text);
}

// ---- own roster --------------------------------------------------------

// The first four columns every own-roster row shares: the order place
// (none when 0), "#", the position ("POS" of the place, or the player's
// own) and the name.
void playercolumns(FELAYOUTSTRUCT *g, int row, int side, int slot, int place, int order)
{
    // Bench players have order 0 and place -1: the first cell is left alone, and the position
    // comes from the player himself instead of a lineup place.
    if (order > 0)
        number(g, row, 0, order);
    number(g, row, 1, EMROSTER_Card(side, slot, CARD_JERSEY));
    if (place >= 0)
        placetext(g, row, 2, side, place);
    else
        formattedposition(g, row, 2, side, slot);
    fittedname(g, row, 3, side, slot, 73);
}

// A batter's row of the batting or defence page (from column "#").
void batterrow(FELAYOUTSTRUCT *g, int row, int side, int slot, int place, int order)
{
    // Leaving here saves looking up figures that cell() would drop anyway.
    if (row >= rows(g))
        return;
    playercolumns(g, row, side, slot, place, order);
    int period = emanager.offListPeriod;
    // The view decides what follows the name, and it must be the view for which drawoffence() set
    // the titles.
    switch (emanager.offStatsView) {
    case 2: {
        today(g, row, 4, side, slot);
        char day[64];
        STATTEXT_BatterDayText(day, sizeof day, side, slot, 46, 1);
        // A player with nothing to report gets a dash, so the cell is not left blank.
        cell(g, row, 5, day[0] != 0 ? day : "-");
        break;
    }
    case 3: {
        battingaverage(g, row, 4, side, slot, emanager.statsPeriod, emanager.situationSplit);
        // -1 stands for the on-base percentage, which needs formatting; other values are stat
        // numbers whose count is shown as it is.
        if (emanager.situationStat == -1) {
            char text[16];
            STATFMT_OnBasePct(side, slot, text, emanager.statsPeriod, emanager.situationSplit);
            cell(g, row, 5, text);
        } else {
            number(g, row, 5, STATS_Get(side, slot, emanager.statsPeriod, emanager.situationStat,
                                        emanager.situationSplit));
        }
        break;
    }
    // Stat 5 goes under "HR" and stat 11 under "RBI", both for the split in force.
    default:
        battingaverage(g, row, 4, side, slot, period, emanager.situationSplit);
        number(g, row, 5, STATS_Get(side, slot, period, 5, emanager.situationSplit));
        number(g, row, 6, STATS_Get(side, slot, period, 11, emanager.situationSplit));
        break;
    }
}

void extendedrow(FELAYOUTSTRUCT *g, int row, int side, int slot)
{
    if (row >= rows(g))
        return;
    int period = emanager.offListPeriod, split = emanager.situationSplit;
    char text[16];
    STATFMT_OnBasePct(side, slot, text, period, split);
    cell(g, row, 0, text);
    STATFMT_SluggingPct(side, slot, text, period, split);
    cell(g, row, 1, text);
    // In the order of the titles: hits, doubles, triples, stolen bases, runs, strikeouts and
    // walks.
    static const int stats[7] = {21, 3, 4, 13, 12, 17, 6};
    for (int i = 0; i < 7; i++)
        number(g, row, 2 + i, STATS_Get(side, slot, period, stats[i], split));
}

// One line of an own roster or staff list, kept apart from the drawing so that the last used row
// is known when scrolling is set.
struct LISTROW {
    // slot is the player stored for the row, who need not be the one shown; place is the lineup
    // place or -1, and order counts from 1, with 0 for none.
    int row, slot, place, order;
    // The lineup lists store only a mark of 1 for a player who has appeared; the staff lists store
    // the colour itself.
    uint32_t colour; // 0 none
};

// A row of the fielding side's own lineup and defence pages.
void fielderrow(FELAYOUTSTRUCT *g, int row, int side, int slot, int place, int order)
{
    if (row >= rows(g))
        return;
    // The offence's views and splits do not apply here: the figures are always for the chosen
    // period over the whole split, to match the columns of DEFOWN.
    playercolumns(g, row, side, slot, place, order);
    battingaverage(g, row, 4, side, slot, emanager.statsPeriod, SPLIT_ALL);
    number(g, row, 5, STATS_Get(side, slot, emanager.statsPeriod, 5, SPLIT_ALL));
}

// The rows of a side's own lineup page: on offence the batters due in
// rows 2, 4, 6 and 7-12 (by position from row 2 on the defence page), on
// defence the batting order in rows 1-9 (by position on the defence page).
int ownlineuprows(int side, int bypositions, int benchfrom, LISTROW *out)
{
    int count = 0;
    // The first bench row also tells which side's page is built: only the fielding side's bench
    // starts at row 11. Moving that bench would change the branch taken here and in
    // fillownlineup().
    bool fielding = benchfrom == 11;
    if (fielding && !bypositions) {
        for (int k = 0; k < 9; k++) {
            int place = EMROSTER_OrderPlace(side, k);
            if (place >= 0)
                out[count++] = {1 + k, EMROSTER_PlaceSlot(side, place), place, k + 1, 0};
        }
    } else if (!bypositions) {
        for (int k = 0; k < 9; k++) {
            // The list starts with the next batter and wraps round. With next place 7 the first
            // three entries are 7, 8 and 0, shown as order numbers 8, 9 and 1.
            int at = (EMROSTER_NextOrderPlace(side) + k) % 9;
            int place = EMROSTER_OrderPlace(side, at);
            if (place < 0)
                continue;
            // The designated hitter's row carries the pitcher: choosing it
            // and a bench player replaces the designated hitter.
            int key = EMROSTER_PlaceSlot(side, place == POS_DH ? POS_P : place);
            // k of 0, 1 and 2 gives rows 2, 4 and 6, each under its own label; k of 3 to 8 gives
            // rows 7 to 12 without gaps.
            int row = k < 3 ? 2 + 2 * k : 4 + k;
            out[count++] = {row, key, place, at + 1, 0};
        }
    } else {
        static const int order[9] = {POS_P, POS_C, POS_1B, POS_2B, POS_3B, POS_SS, POS_LF, POS_CF, POS_RF};
        for (int i = 0; i < 9; i++) {
            int place = order[i];
            // A place that is not in the batting order leaves its row empty. The row follows from
            // i, so the places below do not move up.
            if (EMROSTER_OrderOf(side, place) < 0)
                continue;
            out[count++] = {(fielding ? 1 : 2) + i, EMROSTER_PlaceSlot(side, place), place,
                            EMROSTER_OrderOf(side, place) + 1, 0};
        }
    }
    int row = benchfrom;
    for (int slot = 0; slot < EMROSTER_Players(side); slot++) {
        // Pitchers are left out because the staff pages list them. Bench rows follow one another,
        // as row moves on only for a player who is listed.
        if (EMROSTER_InLineup(side, slot) || EMROSTER_IsPitcher(side, slot))
            continue;
        out[count++] = {row++, slot, -1, 0, STATS_AppearedThisGame(side, slot) ? 1u : 0u};
    }
    return count;
}

// The staff as the bullpen pages show it: the mound in row 2, the warm-up
// places in rows 4 and 5, the others from row 7.
int staffrows(int side, int withpending, LISTROW *out)
{
    int count = 0;
    int current = EMROSTER_CurrentPitcher(side);
    // A pending pitcher is shown on the mound in place of the current one. The callers ask for
    // this only for the batting side, the side placetext() also ties him to.
    int mound = withpending && emanager.pendingPitcher != -1 ? emanager.pendingPitcher : current;
    if (mound >= 0)
        out[count++] = {2, mound, -1, 0, 0};
    for (int w = 0; w < 2; w++) {
        int slot = EMROSTER_WarmingSlot(side, w);
        // A warming pitcher who already holds the mound row is not listed twice. The second
        // warm-up place keeps row 5 even when the first is empty, and a warm-up level of 7 or more
        // colours the row.
        if (slot >= 0 && slot != mound)
            out[count++] = {4 + w, slot, -1, 0, EMROSTER_WarmUpLevel(side, slot) >= 7 ? EMCOLOUR_SELECTED : 0};
    }
    int row = 7;
    for (int slot = 0; slot < EMROSTER_Players(side); slot++) {
        // Each pitcher is listed once. When a pending pitcher has the mound row, the current one
        // no longer matches mound and can come up here.
        if (!EMROSTER_IsPitcher(side, slot) || slot == mound || EMROSTER_WarmingPlace(side, slot) >= 0)
            continue;
        out[count++] = {row++, slot, -1, 0, STATS_AppearedThisGame(side, slot) ? EMCOLOUR_APPEARED : 0};
    }
    return count;
}

// Gives the number of rows in use, header and labels included: a last entry in row 17 gives 18.
// With an empty bench the count stops at atleast, which keeps the bench label within the scrolled
// range.
int lastrow(const LISTROW *list, int count, int atleast)
{
    int last = atleast;
    for (int i = 0; i < count; i++)
        if (list[i].row + 1 > last)
            last = list[i].row + 1;
    return last;
}

void fillownlineup(FELAYOUTSTRUCT *g, FELAYOUTSTRUCT *ext, int side, int bypositions, int benchfrom, int selected,
                   int32_t *top, int32_t *more, FELAYOUTSTRUCT *bar)
{
    LISTROW list[40];
    int count = ownlineuprows(side, bypositions, benchfrom, list);
    // Clearing the row values first leaves label rows and unused rows at -1, so they name no
    // player.
    FEGRID_FillRowValues(g->grid, -1);
    if (ext != nullptr)
        FEGRID_FillRowValues(ext->grid, -1);
    for (int i = 0; i < count; i++) {
        const LISTROW &r = list[i];
        if (r.row >= rows(g))
            continue;
        // The designated hitter's row shows his own name and figures, although the slot stored for
        // the row below is the pitcher's.
        int shown = r.place == POS_DH ? EMROSTER_PlaceSlot(side, POS_DH) : r.slot;
        if (benchfrom == 11)
            fielderrow(g, r.row, side, shown, r.place, r.order);
        else
            batterrow(g, r.row, side, shown, r.place, r.order);
        rowplayer(g, r.row, r.slot);
        // The mark becomes the grid's own colour, cut to 24 bits because rowcolour() adds the top
        // byte again. The selection is tested after it and so wins over it; 0 leaves the row's
        // text colour alone.
        uint32_t colour = r.colour ? g->gridcoloura & 0xFFFFFF : 0;
        if (selected != -1 && r.slot == selected)
            colour = EMCOLOUR_SELECTED;
        if (colour != 0)
            rowcolour(g, r.row, colour);
        if (ext != nullptr && r.row < rows(ext)) {
            extendedrow(ext, r.row, side, shown);
            rowplayer(ext, r.row, r.slot);
            if (colour != 0)
                rowcolour(ext, r.row, colour);
        }
    }
    // The first bench row is passed as the minimum, so the view covers everything above the bench
    // even when nobody sits there.
    scrolllist(g, lastrow(list, count, benchfrom), top, more, bar);
    if (ext != nullptr) {
        // The extended grid has no scroll position of its own. It takes the first row just worked
        // out for the roster, so both show the same player on the same line.
        ext->grid->firstrow = g->grid->firstrow;
        FELAYOUT_InvalidateElement(ext);
    }
}

// handfirst chooses the column order: 1 is hand, number, position, name; 2 is number, position,
// name, hand; 0 is position, name, hand. moundselected only has to differ from -1 to mark the
// mound row, while benchselected is a roster slot.
void fillstaff(FELAYOUTSTRUCT *g, int side, int withpending, int handfirst, int moundselected, int benchselected,
               int32_t *top, int32_t *more, FELAYOUTSTRUCT *bar)
{
    LISTROW list[40];
    int count = staffrows(side, withpending, list);
    FEGRID_FillRowValues(g->grid, -1);
    for (int i = 0; i < count; i++) {
        const LISTROW &r = list[i];
        if (r.row >= rows(g))
            continue;
        int c = 0;
        if (handfirst == 1) { // offence bullpen: H # PO NAME
            cell(g, r.row, c++, hand(side, r.slot));
            number(g, r.row, c++, EMROSTER_Card(side, r.slot, CARD_JERSEY));
        } else if (handfirst == 2) { // opponent staff: # PO NAME H
            number(g, r.row, c++, EMROSTER_Card(side, r.slot, CARD_JERSEY));
        }
        formattedposition(g, r.row, c++, side, r.slot);
        fittedname(g, r.row, c++, side, r.slot, 73);
        if (handfirst != 1)
            cell(g, r.row, c++, hand(side, r.slot));
        // By now c has counted the columns written, so the ERA lands in column 4 for orders 1 and
        // 2 and in column 3 for order 0.
        pitchingcells(g, r.row, c, side, r.slot);
        rowplayer(g, r.row, r.slot);
        uint32_t colour = r.colour;
        if (r.row == 2 && moundselected != -1)
            colour = EMCOLOUR_SELECTED;
        // A pitcher who has already appeared keeps that colour even when selected, the reverse of
        // the lineup lists. The row test keeps the mound and the warm-up places out of the bench
        // selection.
        if (r.row >= 7 && benchselected != -1 && r.slot == benchselected && colour != EMCOLOUR_APPEARED)
            colour = EMCOLOUR_SELECTED;
        if (colour != 0)
            rowcolour(g, r.row, colour);
    }
    // 7 is the first bench row, so the three labels still count when the bench is empty.
    scrolllist(g, lastrow(list, count, 7), top, more, bar);
}

// ---- opponent lists ----------------------------------------------------

// The three batters who open the side's next turn at bat: their rows are
// shaded and carry no player.
bool upcoming(int side, int k)
{
    // The order wraps after nine: with next place 8, the places 8, 0 and 1 are upcoming.
    for (int i = 0; i < 3; i++)
        if ((EMROSTER_NextOrderPlace(side) + i) % 9 == k)
            return true;
    return false;
}

void fillopponentlineup(FELAYOUTSTRUCT *g, int side, int offence, int32_t *top, int32_t *more, FELAYOUTSTRUCT *bar)
{
    FEGRID_FillRowValues(g->grid, -1);
    // The defence page has the "BS" column in front, which moves number, position and name one
    // column to the right.
    int base = offence ? 0 : 1;
    for (int k = 0; k < 9; k++) {
        int row = 1 + k;
        int place = EMROSTER_OrderPlace(side, k);
        if (place < 0 || row >= rows(g))
            continue;
        int slot = EMROSTER_PlaceSlot(side, place);
        if (!offence) {
            // The base is used as an index into four texts, where 0 means that the player is not
            // on base.
            int on = EMROSTER_RunnerBase(side, slot);
            static const char *const bases[4] = {"-", "1ST", "2ND", "3RD"};
            cell(g, row, 0, bases[on]);
        }
        number(g, row, base, EMROSTER_Card(side, slot, CARD_JERSEY));
        placetext(g, row, base + 1, side, place);
        fittedname(g, row, base + 2, side, slot, 73);
        if (offence) {
            number(g, row, 3, EMROSTER_Card(side, slot, CARD_SPEED));
            number(g, row, 4, EMROSTER_Card(side, slot, CARD_ARM));
            char text[16];
            STATFMT_FieldingPct(side, emanager.statsPeriod, slot, text, SPLIT_ALL);
            cell(g, row, 5, text);
            battingaverage(g, row, 6, side, slot, emanager.statsPeriod, SPLIT_ALL);
        } else {
            today(g, row, 4, side, slot);
            battingaverage(g, row, 5, side, slot, emanager.statsPeriod, SPLIT_ALL);
            number(g, row, 6, STATS_Get(side, slot, emanager.statsPeriod, 5, SPLIT_ALL));
            number(g, row, 7, STATS_Get(side, slot, emanager.statsPeriod, 11, SPLIT_ALL));
        }
        // Both halves pick the same three batters. The second takes the distance from the next
        // batter and adds 9 to keep it from going negative: with next place 8 and k of 0 it is 1,
        // which is below 3.
        if (offence ? upcoming(side, k) : (k - EMROSTER_NextOrderPlace(side) + 9) % 9 < 3) {
            FEGRID_SetRowColour(g, row, opaque(EMCOLOUR_SHADED), FEGRID_MODESOLID);
            // The text's shadow takes the colour of the shading, so it does not show against the
            // row.
            FEGRID_SetRowTextColour(g, row, opaque(0x010101), opaque(EMCOLOUR_SHADED));
        } else {
            rowplayer(g, row, slot);
        }
    }
    // The header and nine batters always make 10 rows, even when a place is empty.
    scrolllist(g, 10, top, more, bar);
}

void fillopponentbench(FELAYOUTSTRUCT *g, int side, int offence, int32_t *top, int32_t *more, FELAYOUTSTRUCT *bar)
{
    FEGRID_FillRowValues(g->grid, -1);
    int row = 1;
    for (int slot = 0; slot < EMROSTER_Players(side); slot++) {
        if (EMROSTER_InLineup(side, slot) || EMROSTER_IsPitcher(side, slot))
            continue;
        if (row < rows(g)) {
            number(g, row, 0, EMROSTER_Card(side, slot, CARD_JERSEY));
            formattedposition(g, row, 1, side, slot);
            // The two pages give the name different room, 73 or 87, and the width must match the
            // column table of the page.
            fittedname(g, row, 2, side, slot, offence ? 73 : 87);
            number(g, row, 3, EMROSTER_Card(side, slot, CARD_SPEED));
            if (offence) {
                number(g, row, 4, EMROSTER_Card(side, slot, CARD_ARM));
                char text[16];
                STATFMT_FieldingPct(side, emanager.statsPeriod, slot, text, SPLIT_ALL);
                cell(g, row, 5, text);
                battingaverage(g, row, 6, side, slot, emanager.statsPeriod, SPLIT_ALL);
            } else {
                battingaverage(g, row, 4, side, slot, emanager.statsPeriod, SPLIT_ALL);
                number(g, row, 5, STATS_Get(side, slot, emanager.statsPeriod, 5, SPLIT_ALL));
                number(g, row, 6, STATS_Get(side, slot, emanager.statsPeriod, 11, SPLIT_ALL));
            }
            rowplayer(g, row, slot);
            if (STATS_AppearedThisGame(side, slot))
                rowcolour(g, row, EMCOLOUR_APPEARED);
        }
        // A player who finds no row in the grid is still counted, so the scroll range is based on
        // the number of bench players and not on the rows drawn.
        row++;
    }
    scrolllist(g, row, top, more, bar);
}

// ---- single lines ------------------------------------------------------

// The other side's page of the batting (offence 1) or the defence page:
// its staff, its bench or its lineup, by the page shown (8 and 7 on the
// batting page, 14 and 13 on the defence page). Each list keeps its top
// row and its more-rows flag in its pair of the page's six words.
void fillopponent(FELAYOUTSTRUCT *g, int side, int offence, int page, int32_t *lists, FELAYOUTSTRUCT *bar)
{
    int staffpage = offence ? 8 : 14;
    // The opponent of the defence page is the batting side, and only that side can have a pending
    // pitcher on the mound, hence !offence.
    if (page == staffpage)
        fillstaff(g, side, !offence, 2, -1, -1, &lists[4], &lists[5], bar);
    else if (page == staffpage - 1)
        fillopponentbench(g, side, offence, &lists[2], &lists[3], bar);
    else
        fillopponentlineup(g, side, offence, &lists[0], &lists[1], bar);
}

void pitcherline(FELAYOUTSTRUCT *g, int side, int withposition)
{
    int slot = EMROSTER_CurrentPitcher(side);
    FEGRID_FillRowValues(g->grid, -1);
    // Without a current pitcher the row is left as the draw made it and names no player.
    if (slot < 0)
        return;
    // Counting the columns lets one routine serve both mound tables, with and without the
    // position.
    int c = 0;
    number(g, 1, c++, EMROSTER_Card(side, slot, CARD_JERSEY));
    if (withposition)
        formattedposition(g, 1, c++, side, slot);
    fittedname(g, 1, c++, side, slot, 73);
    char text[16];
    STATFMT_PitcherEra(side, emanager.statsPeriod, slot, text, SPLIT_PITCHING);
    cell(g, 1, c++, text);
    // Stats 62, 61 and 17 go under strikes, balls and strikeouts. They are taken for this game
    // only, while the ERA beside them follows the chosen period.
    static const int stats[3] = {62, 61, 17};
    for (int i = 0; i < 3; i++)
        number(g, 1, c++, STATS_Get(side, slot, PERIOD_GAME, stats[i], SPLIT_PITCHING));
    rowplayer(g, 1, slot);
}

void catcherline(FELAYOUTSTRUCT *g, int side)
{
    int slot = EMROSTER_PlaceSlot(side, POS_C);
    if (slot < 0)
        return;
    int period = emanager.statsPeriod;
    number(g, 1, 0, EMROSTER_Card(side, slot, CARD_JERSEY));
    fittedname(g, 1, 1, side, slot, 119);
    number(g, 1, 2, EMROSTER_Card(side, slot, CARD_ARM));
    // The 24 bytes hold two full-range numbers of 11 characters each, the dash and the terminator.
    char text[24];
    int32_t caught = STATS_Get(side, slot, period, 30, SPLIT_ALL), tries = STATS_Get(side, slot, period, 46, SPLIT_ALL);
    std::snprintf(text, sizeof text, "%d-%d", caught, tries);
    cell(g, 1, 3, text);
    // Without attempts there is nothing to divide by, so a dash is shown. Otherwise the product is
    // formed in 64 bits and the division drops the fraction: 1 in 3 gives 33%.
    if (tries == 0)
        std::snprintf(text, sizeof text, "-");
    else
        std::snprintf(text, sizeof text, "%d%%",
                      static_cast<int>(int64_t{STATS_Get(side, slot, period, 31, SPLIT_ALL)} * 100 / tries));
    cell(g, 1, 4, text);
}

void outfieldline(FELAYOUTSTRUCT *g, int side)
{
    for (int i = 0; i < 3; i++) {
        // Relies on the left, centre and right field positions having consecutive numbers. An
        // empty place skips its pair and leaves the other pairs where they belong.
        int slot = EMROSTER_PlaceSlot(side, POS_LF + i);
        if (slot < 0)
            continue;
        // Only the low seven bits are shown as the rating.
        number(g, 1, 2 * i, EMROSTER_Card(side, slot, CARD_ARM) & 0x7F);
        number(g, 1, 2 * i + 1, EMROSTER_Card(side, slot, CARD_SPEED) & 0x7F);
    }
}

void alignmentline(FELAYOUTSTRUCT *g)
{
    cell(g, 1, 0, EMANAGER_AlignmentWord(emanager.infieldDepth, 512));
    cell(g, 1, 1, EMANAGER_AlignmentWord(emanager.outfieldDepth, 640));
    FELAYOUT_InvalidateElement(g);
}

void runnerlines(FELAYOUTSTRUCT *g)
{
    static const char *const bases[4] = {"HOME", "1ST", "2ND", "3RD"};
    FEGRID_FillRowValues(g->grid, -1);
    for (int base = 1; base <= 3; base++) {
        // Row 1 holds the label, so the bases use rows 2 to 4.
        int row = 1 + base;
        const ACTORSTRUCT *a = gamestate.runners[base];
        // A refresh does not clear the grid, so the whole row is emptied first; otherwise a runner
        // who has left the base would stay on show.
        for (int c = 0; c < 6; c++)
            cell(g, row, c, "");
        cell(g, row, 0, bases[base]);
        if (a == nullptr)
            continue;
        // Bit 5 of the word is the side and the five bits below it are the roster slot: 0x27 is
        // slot 7 of side 1.
        int side = static_cast<int>(a->lineupword >> 5 & 1), slot = static_cast<int>(a->lineupword & 0x1F);
        int period = emanager.statsPeriod;
        fittedname(g, row, 1, side, slot, 73);
        number(g, row, 2, EMROSTER_Card(side, slot, CARD_SPEED));
        int32_t stolen = STATS_Get(side, slot, period, 13, SPLIT_ALL), tries = STATS_Get(side, slot, period, 18, SPLIT_ALL);
        number(g, row, 3, stolen);
        number(g, row, 4, tries);
        // The dash stays when the runner has no attempts, which also avoids a division by zero.
        // Three steals in four attempts give 75%.
        char text[16] = "-";
        if (tries != 0)
            std::snprintf(text, sizeof text, "%d%%", static_cast<int>(int64_t{stolen} * 100 / tries));
        cell(g, row, 5, text);
        rowplayer(g, row, slot);
    }
    FELAYOUT_InvalidateElement(g);
}

void batterline(FELAYOUTSTRUCT *g, int side, int slot)
{
    FEGRID_FillRowValues(g->grid, -1);
    // A negative slot means that no batter is known; the row then names no player.
    if (slot < 0)
        return;
    number(g, 1, 0, EMROSTER_Card(side, slot, CARD_JERSEY));
    formattedposition(g, 1, 1, side, slot);
    fittedname(g, 1, 2, side, slot, 73);
    today(g, 1, 3, side, slot);
    battingaverage(g, 1, 4, side, slot, emanager.statsPeriod, SPLIT_ALL);
    number(g, 1, 5, STATS_Get(side, slot, emanager.statsPeriod, 5, SPLIT_ALL));
    number(g, 1, 6, STATS_Get(side, slot, emanager.statsPeriod, 11, SPLIT_ALL));
    rowplayer(g, 1, slot);
}

// ---- pages -------------------------------------------------------------

void drawoffence(void)
{
    EMANAGERSTRUCT &m = emanager;
    // The day view counts this game only, whatever period is chosen. The list rows read this copy,
    // so it must be set before the refresh that follows the draw.
    m.offListPeriod = m.offStatsView == 2 ? PERIOD_GAME : m.statsPeriod;
    FELAYOUTSTRUCT *own = emanagerelements[EMEL_OFFSTART] != nullptr ? emanagergrids[EMGRID_OFFDG] : nullptr;
    FELAYOUTSTRUCT *ext = emanagergrids[EMGRID_OFFEXTDG];
    if (own == nullptr || ext == nullptr)
        return;
    if (m.offRosterPage == 5) {
        EMANAGER_FillGrid(own, OWNBULLPEN, n(OWNBULLPEN), STAFFLABELS, n(STAFFLABELS), 1);
    } else {
        bool batting = m.offRosterPage == 0;
        if (m.offStatsView == 3) {
            EMANAGER_PickBatterStat();
            // The last two titles depend on the chosen situation, so this table is put together on
            // each draw. The first four columns are the usual ones that playercolumns() fills.
            EMCOLUMNSTRUCT columns[6] = {OWNSTATS[0], OWNSTATS[1], OWNSTATS[2], OWNSTATS[3],
                                         {35, 1, 1, EMANAGER_SituationTitle(0)}, {35, 1, 1, EMANAGER_SituationTitle(1)}};
            EMANAGER_FillGrid(own, columns, 6, batting ? BATTINGLABELS : DEFENCELABELS,
                              batting ? n(BATTINGLABELS) : n(DEFENCELABELS), 1);
        } else {
            // A split left over from the situation view would otherwise filter the averages and
            // the extended figures of the other views too.
            m.situationSplit = 0;
            const EMCOLUMNSTRUCT *columns = m.offStatsView == 2 ? OWNTODAY : OWNSTATS;
            int count = m.offStatsView == 2 ? n(OWNTODAY) : n(OWNSTATS);
            EMANAGER_FillGrid(own, columns, count, batting ? BATTINGLABELS : DEFENCELABELS,
                              batting ? n(BATTINGLABELS) : n(DEFENCELABELS), 1);
        }
        // The extended grid gets the labels of the same page, so its rows match the roster's. The
        // bullpen page does not fill it, and the refresh hides it there.
        if (m.offExtended)
            EMANAGER_FillGrid(ext, EXTENDED, n(EXTENDED), batting ? EXTBATTINGLABELS : EXTDEFENCELABELS,
                              batting ? n(EXTBATTINGLABELS) : n(EXTDEFENCELABELS), 1);
    }
    FELAYOUTSTRUCT *opp = emanagergrids[EMGRID_OFFDEFDG];
    // The opponent's lineup and bench share one set of columns and need no labels, so only the
    // staff page is a case of its own.
    if (m.offOpponentPage == 8)
        EMANAGER_FillGrid(opp, OPPPITCHERS, n(OPPPITCHERS), STAFFLABELS, n(STAFFLABELS), 1);
    else
        EMANAGER_FillGrid(opp, OPPLINEUP, n(OPPLINEUP), nullptr, 0, 1);
    EMANAGER_FillGrid(emanagergrids[EMGRID_OFFDEFMDG], OFFMOUND, n(OFFMOUND), nullptr, 0, 1);
    EMANAGER_FillGrid(emanagergrids[EMGRID_OFFDEFOFDG], OUTFIELD, n(OUTFIELD), nullptr, 0, 1);
    EMANAGER_FillGrid(emanagergrids[EMGRID_OFFDEFALIGNDG], ALIGNMENT, n(ALIGNMENT), nullptr, 0, 0);
    EMANAGER_FillGrid(emanagergrids[EMGRID_OFFBASERUNDG], BASERUNNERS, n(BASERUNNERS), RUNNERLABELS,
                      n(RUNNERLABELS), 1);
    EMANAGER_FillGrid(emanagergrids[EMGRID_OFFCATCHERDG], CATCHER, n(CATCHER), nullptr, 0, 1);
}

void drawdefence(void)
{
    EMANAGERSTRUCT &m = emanager;
    FELAYOUTSTRUCT *own = emanagergrids[EMGRID_DEFDG];
    if (own == nullptr)
        return;
    // The other roster pages, by order or by position, both start the bench at row 11 and can
    // share columns and labels.
    if (m.defRosterPage == 11)
        EMANAGER_FillGrid(own, DEFBULLPEN, n(DEFBULLPEN), STAFFLABELS, n(STAFFLABELS), 1);
    else
        EMANAGER_FillGrid(own, DEFOWN, n(DEFOWN), DEFLINEUPLABELS, n(DEFLINEUPLABELS), 1);
    EMANAGER_FillGrid(emanagergrids[EMGRID_DEFOFFCBDG], ATBAT, n(ATBAT), nullptr, 0, 1);
    FELAYOUTSTRUCT *opp = emanagergrids[EMGRID_DEFOFFDG];
    // Each of the three opponent pages has its own columns here, as the bench shows neither the
    // base nor today's hits.
    if (m.defOpponentPage == 14)
        EMANAGER_FillGrid(opp, DEFOPPPITCHERS, n(DEFOPPPITCHERS), STAFFLABELS, n(STAFFLABELS), 1);
    else if (m.defOpponentPage == 13)
        EMANAGER_FillGrid(opp, DEFOPPBENCH, n(DEFOPPBENCH), nullptr, 0, 1);
    else
        EMANAGER_FillGrid(opp, DEFOPPLINEUP, n(DEFOPPLINEUP), nullptr, 0, 1);
    EMANAGER_RebuildPitchButtons();
    EMANAGER_FillGrid(emanagergrids[EMGRID_DEFMDG], DEFMOUND, n(DEFMOUND), nullptr, 0, 1);
    EMANAGER_FillGrid(emanagergrids[EMGRID_DEFALIGNDG], ALIGNMENT, n(ALIGNMENT), nullptr, 0, 0);
}

void refreshoffence(void)
{
    EMANAGERSTRUCT &m = emanager;
    int side = EMROSTER_BattingSide(), other = 1 - side;
    FELAYOUTSTRUCT *own = emanagergrids[EMGRID_OFFDG];
    FELAYOUTSTRUCT *ext = emanagergrids[EMGRID_OFFEXTDG];
    FELAYOUTSTRUCT *wide = emanagerelements[EMEL_OFFSB];
    // The layout has two scroll bars for the roster, and the wide one is used while its state is
    // not negative.
    FELAYOUTSTRUCT *bar = wide != nullptr && wide->state >= 0 ? wide : emanagerelements[EMEL_OFFSBSMALL];
    if (own == nullptr || ext == nullptr)
        return;
    // A null pointer tells fillownlineup() to leave the extended grid alone.
    FELAYOUTSTRUCT *extended = m.offExtended ? ext : nullptr;
    // Each roster page keeps its own top and more-rows words, so going back to a page finds it
    // scrolled as before. The first bench rows, 12 and 14, must agree with the label rows set in
    // drawoffence().
    if (m.offRosterPage == 5)
        fillstaff(own, side, 1, 1, m.offBullpenSel, m.offDefenceSel, &m.offBullpenTop, &m.offBullpenMore, bar);
    else if (m.offRosterPage == 4)
        fillownlineup(own, extended, side, 1, 12, m.offBattingSel, &m.offDefenceTop, &m.offDefenceMore, bar);
    else
        fillownlineup(own, extended, side, 0, 14, m.offBattingSel, &m.offBattingTop, &m.offBattingMore, bar);
    // The extended statistics and the base runners take turns: one group is shown and the other
    // hidden on each refresh. The extended one needs the roster panel's step above 0 and is not
    // used for the bullpen.
    if (m.offExtended && EMANAGER_PanelStep(EMEL_OFFROSTGRP) > 0 && m.offRosterPage != 5) {
        EMANAGER_ShowElement(EMEL_OFFROSTEXTGRP);
        EMANAGER_HideElement(EMEL_OFFBASERUNGRP);
    } else {
        EMANAGER_HideElement(EMEL_OFFROSTEXTGRP);
        EMANAGER_ShowElement(EMEL_OFFBASERUNGRP);
    }
    pitcherline(emanagergrids[EMGRID_OFFDEFMDG], other, 0);
    fillopponent(emanagergrids[EMGRID_OFFDEFDG], other, 1, m.offOpponentPage, m.offOpponentLists,
                 emanagerelements[EMEL_OFFDEFSB]);
    EMANAGER_FillPitchList(emanagergrids[EMGRID_OFFDEFPITCHDG]);
    EMANAGER_FillLastPitch(emanagergrids[EMGRID_OFFDEFLPITCHDG]);
    outfieldline(emanagergrids[EMGRID_OFFDEFOFDG], other);
    alignmentline(emanagergrids[EMGRID_OFFDEFALIGNDG]);
    runnerlines(emanagergrids[EMGRID_OFFBASERUNDG]);
    EMANAGER_FillBatterCharts(1, side, EMROSTER_UpcomingSlot(side, 0));
    catcherline(emanagergrids[EMGRID_OFFCATCHERDG], other);
    // The look-for buttons are the pitcher's at work, as the defence's
    // pitch buttons are: the layout's first four would all look for type 0.
    EMANAGER_RebuildLookFor();
    EMANAGER_LookForPictures();
    EMANAGER_RefreshGroup(EMGROUP_CONTROLPAGE);
    EMANAGER_ShowControlPage();
}

void refreshdefence(void)
{
    EMANAGERSTRUCT &m = emanager;
    // The user is fielding here, so the own side is the one not at bat and the opponent is the
    // batting side.
    int side = 1 - EMROSTER_BattingSide(), other = 1 - side;
    FELAYOUTSTRUCT *own = emanagergrids[EMGRID_DEFDG];
    if (own == nullptr)
        return;
    // Six words in pairs of top row and more-rows count: 0 and 1 for the batting order, 2 and 3
    // for the list by position, 4 and 5 for the bullpen.
    int32_t *lists = m.defOwnLists;
    if (m.defRosterPage == 11)
        fillstaff(own, side, 0, 0, m.defBullpenSel, m.defDefenceSel, &lists[4], &lists[5],
                  emanagerelements[EMEL_DEFSB]);
    else
        fillownlineup(own, nullptr, side, m.defRosterPage == 10, 11, m.defLineupSel, &lists[m.defRosterPage == 10 ? 2 : 0],
                      &lists[m.defRosterPage == 10 ? 3 : 1], emanagerelements[EMEL_DEFSB]);
    // The same batter is used for the line and for the charts below, so the two cannot disagree.
    int batter = EMROSTER_UpcomingSlot(other, 0);
    batterline(emanagergrids[EMGRID_DEFOFFCBDG], other, batter);
    fillopponent(emanagergrids[EMGRID_DEFOFFDG], other, 0, m.defOpponentPage, m.defOpponentLists,
                 emanagerelements[EMEL_DEFOFFSB]);
    FELAYOUTSTRUCT *list = emanagergrids[EMGRID_DEFPITCHDG];
    EMANAGER_FillPitchList(list);
    EMANAGER_PitchButtonPictures();
    pitcherline(emanagergrids[EMGRID_DEFMDG], side, 1);
    alignmentline(emanagergrids[EMGRID_DEFALIGNDG]);
    EMANAGER_FillBatterCharts(0, other, batter);
    EMANAGER_MarkElement(EMEL_DEFOFFHCHARTGRP);
}

} // namespace

// Clears the whole grid, contents included, so a refresh has to follow. A missing grid is ignored,
// and columns or labels beyond the grid's size are skipped. Row 0 takes the titles, so the fillers
// start at row 1.
void EMANAGER_FillGrid(FELAYOUTSTRUCT *grid, const EMCOLUMNSTRUCT *columns, int ncolumns, const EMLABELSTRUCT *labels,
                       int nlabels, int headercolouring)
{
    if (grid == nullptr || grid->grid == nullptr)
        return;
    FEGRID_ResetCells(grid);
    FEGRID_FillRowValues(grid->grid, -1);
    for (int c = 0; c < ncolumns && c < grid->grid->ncolumns; c++) {
        FEGRID_SetColumnWidth(grid, c, columns[c].width);
        FEGRID_SetColumnAlignment(grid, c, columns[c].alignment);
        FEGRID_SetCellOutline(grid, 0, c, columns[c].outline);
        FEGRID_SetCellText(grid, 0, c, columns[c].title);
    }
    // Columns the page does not use take no room.
    for (int c = ncolumns; c < grid->grid->ncolumns; c++)
        FEGRID_SetColumnWidth(grid, c, 0);
    // Label rows are filled with the grid's second colour, given a full top byte as opaque() does.
    uint32_t label = grid->gridcolourb | 0xFF000000u;
    for (int i = 0; i < nlabels; i++) {
        int row = labels[i].row;
        if (row < 0 || row >= grid->grid->nrows)
            continue;
        FEGRID_SetCellText(grid, row, 0, labels[i].text);
        FEGRID_SetCellAlignment(grid, row, 0, 0);
        // The cell store keeps a flag: a label row is outlined whole.
        FEGRID_SetRowOutline(grid, row, 1);
        FEGRID_SetRowColour(grid, row, label, FEGRID_MODESOLID);
    }
    // The alignment grids pass 0 and keep their title row without the header colour.
    if (headercolouring) {
        FEGRID_SetRowColour(grid, 0, grid->headercolour | 0xFF000000u, FEGRID_MODESOLID);
    }
    // The columns are laid out only after all widths are known, including those set to zero.
    FEGRID_LayoutColumns(grid);
    FELAYOUT_InvalidateElement(grid);
}

// Does nothing until the layout is open. The static part must come first, because
// EMANAGER_FillGrid clears the cells that the refresh then fills.
void EMANAGER_DrawPage(void)
{
    if (!emanager.layoutOpen || felayoutroot == nullptr)
        return;
    if (emanager.userOnOffence)
        drawoffence();
    else
        drawdefence();
    EMANAGER_RefreshPage();
}

// Can be called without a draw when only the contents have changed; the columns and labels then
// stay as they were last set.
void EMANAGER_RefreshPage(void)
{
    if (!emanager.layoutOpen || felayoutroot == nullptr)
        return;
    // Post-season games count their own statistics.
    if (gamesettings.gamemode != 0 && EMROSTER_PostSeason())
        emanager.statsPeriod = 2;
    if (emanager.userOnOffence)
        refreshoffence();
    else
        refreshdefence();
}
