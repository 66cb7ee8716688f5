// The player page (FESCREEN_PLAYERSTATS): a player's statistics in a chosen game
// situation with his profile, his scouting report, his hit chart and his
// match-ups; paging through a club's players and through the clubs. It
// reads league data only.
#include <cstdio>
#include <cstring>
#include <initializer_list>

#include "game/fe/fe.h"
#include "game/fe/fedraw.h"
#include "game/fe/feflow.h"
#include "game/fe/fegrid.h"
#include "game/fe/fescreen.h"
#include "game/league/league.h"
#include "game/league/playerdb.h"
#include "game/league/season.h"
#include "game/league/series.h"
#include "game/league/settings.h"
#include "game/league/statfmt.h"
#include "game/league/stats.h"
#include "game/screens/draft.h"
#include "game/screens/hrdphoto.h"
#include "game/screens/screens.h"
#include "game/screens/statsphoto.h"
#include "game/screens/statsplayer.h"
#include "lib/cmn/mem.h"
#include "lib/cmn/msg.h"
#include "lib/sys/systask.h"

// Runs the player page around one static record, page, which holds the chosen club, slot,
// situation and category and the texts made from them. statsplayerfillpage turns league data into
// those texts, and statsplayerfillgrids copies the current tab's share into the layout, so a
// change of choice needs the first and then the second. The club, slot, roster count and split
// must be set before filling. Photos are cached by slot for one club at a time and belong to the
// page until it closes. STATSFE_PlayerScreen sets all this up and then loops over input, while the
// scroll bars come in through two callbacks.
enum {
    STATCOUNT = 20,
    RATINGROWS = 12,
    MATCHUPROWS = 5,
    STATSPLAYERNAMEPIXELS = 140,
    POSITIONPITCHER = 1,
    BATTEROVERALL = 0,
    PITCHEROVERALL = 14,
    BATTERSITUATIONS = 18,
    PITCHERSITUATIONS = 9,
    ALLSTARFIRST = 30,
    ALLSTARLAST = 31,
    STATSPLAYERCATEGORIES = 4,
};
// The top bit asks for the opposite of a split: 3 is "At Home", and NOT | 3, which is 0x80000003,
// is "Away".
static const uint32_t NOT = 0x80000000u;
static const uint32_t WHITE = 0xFFFFFFFF;
// The value cells' text: the grids' own light grey-blue.
static const uint32_t VALUECOLOUR = 0xFFD8E0F0;

struct SITUATIONSTRUCT {
    uint32_t split;
    const char *text;
};
// The index is the scroll bar position, so the order is what the user scrolls through. Row 0 must
// stay "Overall" with code 0, because resetsituation sets position 0 and BATTEROVERALL together.
static const SITUATIONSTRUCT battersituations[BATTERSITUATIONS] = {
    {0, "Overall"},        {1, "VS LHP"},         {NOT | 1, "VS RHP"},
    {3, "At Home"},        {NOT | 3, "Away"},     {5, "Bases Empty"},
    {NOT | 5, "Runners On"}, {2, "Runners In Sc. Pos."}, {7, "Bases Loaded"},
    {6, "Late Inning/Close Games"}, {8, "On Grass"}, {NOT | 8, "On Turf"},
    {NOT | 9, "Night Games"}, {9, "Day Games"},   {12, "First 2/3 of Games"},
    {NOT | 12, "Last 1/3 of Games"}, {13, "Pre All-Star Break"}, {NOT | 13, "Post All-Star Break"}};
// Pitchers have split codes of their own, from 14 up, so a batter's code must not be carried over.
// Row 0 must match PITCHEROVERALL.
static const SITUATIONSTRUCT pitchersituations[PITCHERSITUATIONS] = {
    {14, "Overall"},       {16, "At Home"},      {NOT | 16, "Away"},
    {17, "On Grass"},      {NOT | 17, "On Turf"}, {18, "Day Games"},
    {NOT | 18, "Night Games"}, {19, "Pre All-Star Break"}, {NOT | 19, "Post All-Star Break"}};

// A heading with the column code that STATFMT_FormatColumn turns into its text.
struct STATCOLUMNSTRUCT {
    int column;
    const char *title;
};
static const STATCOLUMNSTRUCT batterstats[STATCOUNT] = {
    {0, "BA"},   {9, "H"},    {6, "2B"},   {7, "3B"},  {3, "HR"},     {4, "RBI"},    {2, "AB"},
    {14, "SLG"}, {18, "SO"},  {15, "TB"},  {13, "OBP"}, {16, "BoB"},  {8, "R"},      {10, "SB"},
    {11, "CS"},  {26, "Sac F"}, {27, "Sac H"}, {58, "A"}, {57, "E"}, {22, "PO"}};
static const STATCOLUMNSTRUCT pitcherstats[STATCOUNT] = {
    {31, "W"},    {32, "L"},    {34, "ERA"},  {47, "K/9"}, {39, "K"},     {41, "WLKS"},  {42, "WP"},
    {45, "H/9"},  {53, "HR VS"}, {44, "OPPBA"}, {55, "IW"}, {54, "HBP"},  {36, "IP"},    {48, "GPIT"},
    {51, "STRTS"}, {49, "CG"},  {50, "SHUT"}, {37, "SV"}, {38, "BSV"},   {57, "E"}};

// Scouting rows: label and source (a card field, or a pitcher rating code
// when `rating` is set; -1 an empty row).
struct SCOUTSTRUCT {
    const char *label;
    // rating picks the record that source is read from: the pitcher ratings when set, the player
    // card when 0.
    int source, rating;
};
static const SCOUTSTRUCT pitcherscouting[RATINGROWS] = {
    {"FASTBALL:", 54, 1},         {"CURVEBALL:", 55, 1},     {"SLIDER:", 57, 1},   {"CHANGEUP:", 56, 1},
    {"SINKER:", 58, 1},           {"SPLITTER:", 59, 1},      {"SCREWBALL:", 60, 1}, {"KNUCKLER:", 61, 1},
    {"THROWING SPEED:", 19, 0},   {"ARM ACCURACY:", 20, 0},  {"FIELDING ACCURACY:", 21, 0},
    {"REACTION TIME:", 23, 0}};
// Batters have ten ratings, so two rows with source -1 fill the list up to RATINGROWS and show
// blank.
static const SCOUTSTRUCT batterscouting[RATINGROWS] = {
    {"CONTACT CHANCE:", 15, 0},  {"HIT CONTROL:", 16, 0},   {"BATTING POWER:", 17, 0},
    {"SLUGGING ABILITY:", 18, 0}, {"ARM ACCURACY:", 20, 0}, {"FIELDING ACCURACY:", 21, 0},
    {"RUNNING SPEED:", 22, 0},   {"AGGRESSIVENESS:", 45, 0}, {"THROWING SPEED:", 19, 0},
    {"REACTION TIME:", 23, 0},   {" ", -1, 0},              {" ", -1, 0}};

// This and the next two arrays share one index, the tab number: 0 statistics, 1 scouting, 2 hit
// chart, 3 match-ups.
static const char *const tabgroups[4] = {"STATSGROUP", "SCTREPORTGROUP", "HITCHARTGROUP", "MATCHUPGROUP"};
static const char *const tabbuttons[4] = {"STATSOPTION", "SCOUTINGREPORT", "HITCHART", "MATCHUP"};
static const char *const tabtitles[4] = {"Player Stats", "Scouting Report", "Hit Chart", "Match Up"};
// Indexed by page.category. The order differs from the kinds table in statsplayerfillpage, which
// has grounders before fly balls.
static const char *const categories[STATSPLAYERCATEGORIES] = {"Overall", "Fly Balls", "Grounders", "Home Runs"};

struct PLAYERPAGESTRUCT {
    int8_t club;
    int8_t slot;
    // Nonzero unless the front-end mode is 1 or 2. It is passed on when records are fetched and
    // also decides where the hit chart counts come from.
    int32_t last;
    int32_t statcount;
    // The split code with its NOT bit, kept as a signed number, so the opposite splits are
    // negative here.
    int32_t split;
    int32_t category;
    int32_t position;
    // In order: height, weight, date of birth, throws, bats. Texts longer than 14 characters are
    // cut.
    char profile[5][15];
    char name[50];
    char shortposition[10];
    char stats[STATCOUNT][10];
    char positiontext[10];
    // Values are narrowed to a signed byte, and only the first RATINGROWS entries are filled.
    int8_t ratings[19];
    // The page owns these blocks. photos[i] points into photoblocks[i], so the two must be cleared
    // together.
    void *photoblocks[STATSFE_PAGESLOTS];
    SHAPESTRUCT *photos[STATSFE_PAGESLOTS];
    int32_t rostercount;
    // Five bytes hold "100%" and its terminator exactly.
    char percent[3][5];
    char matchups[2][MATCHUPROWS][50];
};
static PLAYERPAGESTRUCT page;
static int pagetab;
static int photohidden;
static int statsplayerreturnscreen;

// ---------------------------------------------------------------------------
// The page.

// A text cut to the room it has.
static void copytext(char *out, size_t size, const char *text)
{
    // One byte is kept for the terminator, so size must be at least 1; with 0 the subtraction
    // would wrap round.
    size_t n = strnlen(text, size - 1);
    memcpy(out, text, n);
    out[n] = '\0';
}

// Looks the name up in the layout now loaded. The result can be null, and most callers then leave
// that element alone.
static FELAYOUTSTRUCT *element(const char *name) { return FELAYOUT_FindElement(felayoutroot, name); }

static void statsplayersettext(const char *name, const char *text)
{
    FELAYOUTSTRUCT *e = element(name);
    if (e == nullptr)
        return;
    FELAYOUT_SetText(e, text);
    e->dirty = 1;
}

// The photo of the shown slot, loaded into its cache entry the first time.
// When memory runs short other cached photos are freed, one at a time;
// with none left to free, no photo is shown.
static void showphoto(void)
{
    FELAYOUTSTRUCT *e = element("PLAYERPHOTO");
    int slot = page.slot;
    // Slots index the cache arrays, so the range is checked before either is touched; a club
    // without players has no photo to show.
    if (page.rostercount <= 0 || slot < 0 || slot >= STATSFE_PAGESLOTS) {
        FESCREEN_HideElement(e);
        return;
    }
    // A null block means not loaded yet. The cache is keyed by slot alone, so it is good for one
    // club only, and newclub empties it.
    if (page.photoblocks[slot] == nullptr) {
        int kind = 0;
        // On failure nothing is stored, so the entry stays null and the next visit to this slot
        // tries again.
        int status = STATSFE_LoadPlayerPhoto(&page.photoblocks[slot], &page.photos[slot], &kind, page.club, slot);
        if (status != 0) {
            logmessage(&debugchannel, LOG_DEBUGLEVEL, "Out of Ram! Error Condition is %i\n", status);
            // The retry's status replaces the first one, so the photo is hidden only when both
            // attempts fail.
            status = HRD_PhotoSlots(page.photoblocks, page.photos, page.club, slot, slot, STATSFE_PAGESLOTS);
        }
        if (status != 0) {
            photohidden = 1;
            FESCREEN_HideElement(e);
            return;
        }
    }
    // A negative state is taken as hidden, left so by an earlier slot whose photo could not be
    // shown.
    if (e != nullptr && e->state < 0)
        FESCREEN_ShowElement(e);
    HRD_ShowPhoto(e, page.photos[slot]);
}

static void freephotos(int below)
{
    // Both pointers are nulled with the free, so showphoto sees the slot as not loaded and a
    // second call cannot free the same block again.
    for (int i = 0; i < below && i < STATSFE_PAGESLOTS; i++) {
        freememadr(page.photoblocks[i]);
        page.photoblocks[i] = nullptr;
        page.photos[i] = nullptr;
    }
}

static int ispitcher(void)
{
    // Asks the league data for the current slot instead of using page.position, which still
    // describes the former player until the page is filled again. pageplayer depends on this. An
    // empty roster counts as not a pitcher.
    PLAYERCARDSTRUCT card{};
    LEAGUE_GetPlayerCard(page.club, page.slot, &card);
    return page.rostercount > 0 && PLAYERDB_CardField(&card, 9) == POSITIONPITCHER;
}

// The situation back to "Overall" for the shown player's kind.
static void resetsituation(void)
{
    // "Overall" is code 14 for a pitcher and 0 for a batter, and the scroll bar has 9 or 18
    // positions, so all three follow the kind of player. This must run before statsplayerfillpage,
    // which formats with page.split.
    int pitcher = ispitcher();
    page.split = pitcher ? PITCHEROVERALL : BATTEROVERALL;
    FESCREEN_SetScrollBar("SITUATIONSCROLL", pitcher ? PITCHERSITUATIONS : BATTERSITUATIONS, 0);
    statsplayersettext("SITUATIONTEXT", "Overall");
}

// The row and slot whose statistics are shown: an all-star's own club.
static void statsrow(int *row, int *slot)
{
    *row = page.club;
    *slot = page.slot;
    // The all-star rows lead to the player's own club by his id. If he is not found, or the row is
    // out of range, the all-star row and slot stay as they are.
    if (page.club == ALLSTARFIRST || page.club == ALLSTARLAST) {
        int id = LEAGUE_GetRosterPlayer(page.club, page.slot);
        int r = 0, s = 0;
        if (id >= 0 && LEAGUE_FindPlayerClub(id, &r, &s) && r >= 0 && r < LEAGUE_ROWS) {
            *row = r;
            *slot = s;
        }
    }
}

static void fillmatchups(int id, int pitcher, const uint8_t *record)
{
    memset(page.matchups, 0, sizeof page.matchups);
    for (int list = 0; list < 2; list++) {
        int rows = 0;
        // Each list is five fields in a row: 78 to 82 and 83 to 87 for a pitcher, 24 to 28 and 29
        // to 33 for a batter.
        int first = pitcher ? 78 + 5 * list : 24 + 5 * list;
        // The id is tested in the loop condition, so with an invalid one the record is never read
        // and both lists say that there is none.
        for (int f = first; f < first + 5 && id >= 0 && id < PLAYERDB_PLAYERS; f++) {
            int photo = PLAYERDB_GetField(record, f, 0);
            int index = -1;
            // Zero marks an empty field. Unknown players are skipped without using up a row, so
            // the names found stand together from the top.
            if (photo == 0 || !LEAGUE_FindPlayerByPhotoNumber(&index, photo) || index < 0)
                continue;
            char name[PLAYERDB_FULLNAMEBYTES];
            LEAGUE_GetPlayerNameById(index, name);
            STATSFE_UpperCase(name);
            // rows grows only here, at most five times, which is just the room in the list.
            snprintf(page.matchups[list][rows++], sizeof page.matchups[0][0], "%s", name);
        }
        // The message takes the first row, and the rest stay empty from the clearing above.
        if (rows == 0) {
            snprintf(page.matchups[list][0], sizeof page.matchups[0][0], "Record not available.");
            STATSFE_UpperCase(page.matchups[list][0]);
        }
    }
}

static void statsplayerfillpage(void)
{
    // All texts are cleared before the early return for an empty club, so nothing of the former
    // player is left on the page.
    memset(page.stats, 0, sizeof page.stats);
    memset(page.profile, 0, sizeof page.profile);
    memset(page.name, 0, sizeof page.name);
    memset(page.shortposition, 0, sizeof page.shortposition);
    memset(page.positiontext, 0, sizeof page.positiontext);
    memset(page.ratings, 0, sizeof page.ratings);
    memset(page.percent, 0, sizeof page.percent);
    memset(page.matchups, 0, sizeof page.matchups);
    // Clubs 0 to 31 use the frame of their own number; any higher row shares frame 33.
    FESCREEN_SetFrameByName("TEAMLOGO", page.club > 31 ? 33 : page.club);
    FESCREEN_SetFrameByName("TEAMNAME", page.club > 31 ? 33 : page.club);
    if (page.rostercount <= 0) {
        // A club without players: an empty page.
        statsplayersettext("PLAYERNAME", "");
        statsplayersettext("PLAYERPOS", "");
        statsplayersettext("HCTEXT", categories[page.category]);
        return;
    }
    // The element's font is selected first, because the name is then fitted to a width in pixels.
    FELAYOUTSTRUCT *nameelement = element("PLAYERNAME");
    if (nameelement != nullptr)
        FEDRAW_SelectFont(nameelement->fontnumber);
    char full[PLAYERDB_FULLNAMEBYTES];
    LEAGUE_GetPlayerName(page.club, page.slot, full);
    STATFMT_FitName(page.name, full, STATSPLAYERNAMEPIXELS);

    int row = 0, slot = 0;
    // From here on the card and statistics come from this row and slot, which for an all-star is
    // his own club, while the name and id are read from the shown row.
    statsrow(&row, &slot);
    PLAYERCARDSTRUCT card{};
    BATSTATSTRUCT batting{};
    PITCHSTATSTRUCT pitching{};
    LEAGUE_GetPlayerCard(row, slot, &card);
    LEAGUE_GetBattingRecord(row, slot, &batting, page.last);
    page.position = PLAYERDB_CardField(&card, 9);
    int pitcher = page.position == POSITIONPITCHER;
    // For a batter the pitching record is not fetched, and the formatter gets a null pointer in
    // its place.
    if (pitcher)
        LEAGUE_GetPitchingRecord(row, slot, &pitching, page.last);
    int id = LEAGUE_GetRosterPlayer(page.club, page.slot);
    // Stays all zero when the id is out of range, so the hit chart fields read from it below come
    // from a blank record.
    PLAYERATTRSTRUCT attr{};
    if (id >= 0 && id < PLAYERDB_PLAYERS)
        PLAYERDB_CopyRecord(id, &attr);

    char text[STATFMT_TEXTBYTES];
    // The order sets the meaning of page.profile; statsplayerfillgrids counts on height, weight,
    // date of birth, throws and bats.
    static const int profilecolumns[5] = {63, 62, 64, 67, 66};
    for (int k = 0; k < 5; k++) {
        STATFMT_FormatColumn(text, profilecolumns[k], &batting, pitcher ? &pitching : nullptr, &card, nullptr, 0);
        copytext(page.profile[k], sizeof page.profile[k], text);
    }
    // The position is formatted twice: column 61 for the profile grid and, below, column 68 for
    // the heading under PLAYERPOS.
    STATFMT_FormatColumn(text, 61, &batting, pitcher ? &pitching : nullptr, &card, nullptr, 0);
    copytext(page.shortposition, sizeof page.shortposition, text);
    STATFMT_FormatColumn(text, 68, &batting, pitcher ? &pitching : nullptr, &card, nullptr, 0);
    copytext(page.positiontext, sizeof page.positiontext, text);
    // The same choice of list is made in statsplayerfillgrids; if the two differed, values would
    // stand under the wrong headings.
    const STATCOLUMNSTRUCT *list = pitcher ? pitcherstats : batterstats;
    for (int k = 0; k < STATCOUNT; k++) {
        STATFMT_FormatColumn(text, list[k].column, &batting, pitcher ? &pitching : nullptr, &card, nullptr,
                             page.split);
        copytext(page.stats[k], sizeof page.stats[k], text);
    }

    // Hit chart: left, centre, right of each kind, over all situations.
    int32_t kinds[3][3] = {}; // grounders, fly balls, home runs
    // d runs left, centre, right. The two sources number the kinds in opposite order: the player
    // record has home runs, fly balls, grounders from 34, the batting record grounders, fly balls,
    // home runs from 32. Field 35 is thus home runs to centre in the first but fly balls to the
    // left in the second.
    for (int d = 0; d < 3; d++) {
        if (page.last) {
            kinds[2][d] = PLAYERDB_GetField(attr.bytes, 34 + d, 0);
            kinds[1][d] = PLAYERDB_GetField(attr.bytes, 37 + d, 0);
            kinds[0][d] = PLAYERDB_GetField(attr.bytes, 40 + d, 0);
        } else {
            kinds[0][d] = STATS_GetBatting(&batting, 32 + d, 0);
            kinds[1][d] = STATS_GetBatting(&batting, 35 + d, 0);
            kinds[2][d] = STATS_GetBatting(&batting, 38 + d, 0);
        }
    }
    int32_t counts[3];
    // Turns the category into a row of kinds: category 1, fly balls, is row 1, but category 2,
    // grounders, is row 0. Category 0 adds up all three.
    for (int d = 0; d < 3; d++)
        counts[d] = page.category == 0   ? kinds[0][d] + kinds[1][d] + kinds[2][d]
                    : page.category == 1 ? kinds[1][d]
                    : page.category == 2 ? kinds[0][d]
                                         : kinds[2][d];
    int32_t percent[3];
    STATSFE_HitChartPercents(counts, percent);
    for (int d = 0; d < 3; d++)
        snprintf(page.percent[d], sizeof page.percent[d], "%i%s", (int)percent[d], "%");
    statsplayersettext("HCTEXT", categories[page.category]);

    PITCHRATINGSTRUCT ratings{};
    if (pitcher)
        LEAGUE_GetPitcherRatings(row, slot, &ratings);
    const SCOUTSTRUCT *scouting = pitcher ? pitcherscouting : batterscouting;
    for (int r = 0; r < RATINGROWS; r++) {
        const SCOUTSTRUCT &s = scouting[r];
        // The pitcher ratings are read only for rows marked so, and only the pitcher list has such
        // rows. "FASTBALL:" takes field 54 of the ratings, "THROWING SPEED:" field 19 of the card,
        // and a row with source -1 gives 0.
        int v = s.source < 0 ? 0 : s.rating ? PLAYERDB_PitcherField(&ratings, s.source) : PLAYERDB_CardField(&card, s.source);
        page.ratings[r] = static_cast<int8_t>(v);
    }
    fillmatchups(id, pitcher, attr.bytes);
    statsplayersettext("PLAYERNAME", page.name);
    statsplayersettext("PLAYERPOS", page.positiontext);
}

// The current tab's grid from the page record.
static void statsplayerfillgrids(void)
{
    // page.position keeps the last player's value when the club is empty, hence the second test.
    int pitcher = page.position == POSITIONPITCHER && page.rostercount > 0;
    FELAYOUTSTRUCT *grid;
    // Only the visible tab is filled. The other grids keep old texts, so showing a tab must be
    // followed by a call to this function.
    switch (pagetab) {
    case 0:
        if ((grid = element("DATAGRID3")) != nullptr) {
            const STATCOLUMNSTRUCT *list = pitcher ? pitcherstats : batterstats;
            // Headings and values alternate by row. Entry 5 has j = 1 and c = 1, so its title goes
            // to row 2 and its value to row 3, both in column 1.
            for (int j = 0; j < 5; j++)
                for (int c = 0; c < 4; c++) {
                    FEGRID_SetCellText(grid, 2 * j, c, list[4 * j + c].title);
                    FEGRID_SetCellText(grid, 2 * j + 1, c, page.stats[4 * j + c]);
                }
            grid->dirty = 1;
        }
        if ((grid = element("DATAGRID2")) != nullptr) {
            static const char *const left[3] = {"POSITION", "BATS", "THROWS"};
            static const char *const right[3] = {"HEIGHT", "WEIGHT", "D.O.B."};
            // Bats and throws are stored as entries 4 and 3 of the profile, so they are picked out
            // here, while the right side takes entries 0 to 2 in order.
            const char *lefttexts[3] = {page.shortposition, page.profile[4], page.profile[3]};
            for (int r = 0; r < 3; r++) {
                FEGRID_SetCellText(grid, r, 0, left[r]);
                FEGRID_SetCellText(grid, r, 1, lefttexts[r]);
                FEGRID_SetCellText(grid, r, 2, right[r]);
                FEGRID_SetCellText(grid, r, 3, page.profile[r]);
            }
            grid->dirty = 1;
        }
        break;
    case 1:
        if ((grid = element("DATAGRID6")) != nullptr) {
            const SCOUTSTRUCT *scouting = pitcher ? pitcherscouting : batterscouting;
            for (int r = 0; r < RATINGROWS; r++) {
                // Stays blank for a row without a source and for an empty club, where a 0 would
                // look like a real rating.
                char value[8] = " ";
                if (scouting[r].source >= 0 && page.rostercount > 0)
                    snprintf(value, sizeof value, "%i", page.ratings[r]);
                FEGRID_SetCellText(grid, r, 0, page.rostercount > 0 ? scouting[r].label : "");
                FEGRID_SetCellText(grid, r, 1, value);
            }
            grid->dirty = 1;
        }
        break;
    case 2:
        statsplayersettext("LEFTPERCENT", page.percent[0]);
        statsplayersettext("CENTERPERCENT", page.percent[1]);
        statsplayersettext("RIGHTPERCENT", page.percent[2]);
        break;
    default:
        for (int list = 0; list < 2; list++)
            if ((grid = element(list == 0 ? "DATAGRID4" : "DATAGRID5")) != nullptr) {
                for (int r = 0; r < MATCHUPROWS; r++)
                    FEGRID_SetCellText(grid, r, 0, page.matchups[list][r]);
                grid->dirty = 1;
            }
        break;
    }
}

static void showtab(int tab)
{
    // Set before anything else fills a grid, as statsplayerfillgrids chooses by it.
    pagetab = tab;
    for (int t = 0; t < 4; t++) {
        if (t == tab)
            FESCREEN_ShowElementByName(tabgroups[t]);
        else
            FESCREEN_HideElementByName(tabgroups[t]);
    }
    statsplayersettext("INFOTEXT", tabtitles[tab]);
    // The rows whose colour is reset when their tab opens: step 2 from row 1 takes the value rows
    // 1, 3, 5, 7 and 9 of the statistics grid and passes over its headings.
    static const struct {
        const char *grid;
        int first, last, step;
    } rows[] = {{"DATAGRID3", 1, 9, 2}, {"DATAGRID6", 0, 9, 1}, {"DATAGRID4", 1, 4, 1}, {"DATAGRID5", 1, 4, 1}};
    for (const auto &r : rows) {
        // Character 8 of the grid name is its digit, which ties the grid to a tab. The hit chart
        // tab has no grid, so nothing is reset for it.
        int ontab = (tab == 0 && r.grid[8] == '3') || (tab == 1 && r.grid[8] == '6') ||
                    (tab == 3 && (r.grid[8] == '4' || r.grid[8] == '5'));
        FELAYOUTSTRUCT *grid = ontab ? element(r.grid) : nullptr;
        for (int row = r.first; grid != nullptr && row <= r.last; row += r.step)
            FEGRID_ResetRowColour(grid, row);
    }
    FEDRAW_MarkAllDirty();
}

static void situationchanged(FELAYOUTSTRUCT *, int position)
{
    int pitcher = ispitcher();
    int count = pitcher ? PITCHERSITUATIONS : BATTERSITUATIONS;
    // The position indexes a table of 9 or 18 rows, so one outside the current player's table is
    // ignored.
    if (position < 0 || position >= count)
        return;
    const SITUATIONSTRUCT &s = (pitcher ? pitchersituations : battersituations)[position];
    page.split = static_cast<int32_t>(s.split);
    statsplayersettext("SITUATIONTEXT", s.text);
    // The split enters when the statistics are formatted, so the page is made anew before the
    // grids are copied. For a pitcher, position 2 gives NOT | 16, "Away".
    statsplayerfillpage();
    statsplayerfillgrids();
    FESCREEN_Sound(FESOUND_MOVE);
}

// A new club: slot 0, its roster, the cache emptied, the situation reset.
static void newclub(int club)
{
    // The cached photos belong to the former club's slots and must go before the same slot numbers
    // mean other players.
    freephotos(STATSFE_PAGESLOTS);
    page.club = static_cast<int8_t>(club);
    page.slot = 0;
    // Counted before the calls below, since each of them reads rostercount to tell an empty club.
    page.rostercount = LEAGUE_CountRoster(club);
    photohidden = 0;
    resetsituation();
    statsplayerfillpage();
    showphoto();
    statsplayerfillgrids();
}

static void statsplayerclubchanged(FELAYOUTSTRUCT *bar, int position)
{
    int club = STATSFE_PositionClub(position);
    int from = STATSFE_ClubPosition(page.club);
    // The direction of the move: a lower position is down, a higher one up. An unchanged position
    // counts as up, except at 0, where it counts as down.
    int up = !(position < from || (position == 0 && from == 0));
    // In the two series flows the choice goes through STATSFE_SeriesClub with the direction and
    // the header's picked bytes, so the club can differ from the one at the bar's position.
    if (FEFLOWLIST == seriesflow || FEFLOWLIST == seriesafterflow)
        club = STATSFE_SeriesClub(club, up, SEASON_Header()->bytes + SERIES_PICKED);
    // Moves the bar to the club really shown when that is not the one it was set to.
    if (bar != nullptr && STATSFE_ClubPosition(club) != position)
        FESCREEN_SetScrollPos(bar, STATSFE_ClubPosition(club), 0);
    newclub(club);
}

static void pageplayer(int step)
{
    // Taken before the slot changes, to be compared with the new player below.
    int before = ispitcher();
    page.slot = static_cast<int8_t>(STATSFE_PageSlot(page.slot, step, page.rostercount));
    showphoto();
    // Paging between two batters or two pitchers keeps the chosen situation; only a change of kind
    // resets it, as the split codes are not shared.
    if (ispitcher() != before)
        resetsituation();
    statsplayerfillpage();
    statsplayerfillgrids();
}

static const FEBUTTONTABLE pagebuttons[] = {{"SETUP", FESCREEN_MODEMENU}, {nullptr, 0}};

void STATSFE_PlayerScreen(int)
{
    // Clears every pointer in the cache without freeing, which relies on the photos having been
    // released when the page was last left.
    page = PLAYERPAGESTRUCT{};
    page.last = !(gamesettings.femode == 1 || gamesettings.femode == 2);
    page.statcount = STATCOUNT;
    statsplayerreturnscreen = FESCREEN_GetLastScreen();
    int club = fehandover.team, slot = fehandover.player;
    // One value out of range discards both, since a slot means nothing without its club.
    if (club < 0 || club >= LEAGUE_ROWS || slot < 0 || slot >= STATSFE_PAGESLOTS) {
        club = 0;
        slot = 0;
    }
    page.club = static_cast<int8_t>(club);
    page.slot = static_cast<int8_t>(slot);
    page.rostercount = LEAGUE_CountRoster(club);
    // The handed-over slot may lie past the end of this club's roster; the page then opens on its
    // first player.
    if (page.rostercount <= 0 || page.slot >= page.rostercount)
        page.slot = 0;
    photohidden = 0;
    // The first photo is read before the screen draws.
    if (page.rostercount > 0) {
        int kind = 0;
        // Loaded directly and not through showphoto, which needs the layout's elements, and those
        // come only with FESCREEN_Load below.
        if (STATSFE_LoadPlayerPhoto(&page.photoblocks[page.slot], &page.photos[page.slot], &kind, club, page.slot) != 0)
            photohidden = 1;
    }
    // A failed load of the layout ends the program with status 1; the photo already read is
    // released first.
    if (!FESCREEN_Load("zstats.big", "playstat.fel")) {
        freephotos(STATSFE_PAGESLOTS);
        exitprogramstatus(1);
        return;
    }
    FESCREEN_Start();
    FEGRID_InitAllGrids();
    FESCREEN_SetFlowTitle("MODE");
    FESCREEN_SetButtonStateByName("BACK", FEBUTTON_DISABLED);
    static const struct {
        const char *grid;
        int columns, width;
    } grids[] = {{"DATAGRID2", 4, 84}, {"DATAGRID3", 4, 84}, {"DATAGRID4", 1, 320}, {"DATAGRID5", 1, 320}};
    for (const auto &g : grids)
        if (FELAYOUTSTRUCT *grid = element(g.grid))
            for (int c = 0; c < g.columns; c++)
                FEGRID_SetColumnWidth(grid, c, g.width);
    if (FELAYOUTSTRUCT *grid = element("DATAGRID6")) {
        FEGRID_SetColumnWidth(grid, 0, 200);
        FEGRID_SetColumnWidth(grid, 1, 125);
    }
    // Even rows hold headings and odd rows values, matching the pairs written by
    // statsplayerfillgrids.
    if (FELAYOUTSTRUCT *grid = element("DATAGRID3"))
        for (int r = 0; r < 10; r++)
            FEGRID_SetRowTextColour(grid, r, r % 2 == 0 ? WHITE : VALUECOLOUR, 0);
    if (FELAYOUTSTRUCT *grid = element("DATAGRID2"))
        for (int c = 0; c < 4; c++)
            FEGRID_SetColumnTextColour(grid, c, c % 2 == 0 ? WHITE : VALUECOLOUR, 0);
    for (const char *name : {"DATAGRID4", "DATAGRID5"})
        if (FELAYOUTSTRUCT *grid = element(name))
            FEGRID_SetColumnTextColour(grid, 0, VALUECOLOUR, 0);
    if (FELAYOUTSTRUCT *grid = element("DATAGRID6")) {
        FEGRID_SetColumnTextColour(grid, 0, WHITE, 0);
        FEGRID_SetColumnTextColour(grid, 1, VALUECOLOUR, 0);
    }
    page.category = 0;
    // The split must be settled before the page is filled, and whether the player is a pitcher
    // decides it.
    resetsituation();
    statsplayerfillpage();
    // If the first read failed, the photo is hidden for now without another attempt; paging or a
    // new club tries again through showphoto.
    if (photohidden)
        FESCREEN_HideElementByName("PLAYERPHOTO");
    else
        showphoto();
    showtab(0);
    statsplayerfillgrids();
    FESCREEN_SetScrollBar("TEAMSCROLLBAR", STATSFE_CLUBPOSITIONS, STATSFE_ClubPosition(club));
    FELAYOUT_SetChangeCallback(element("SITUATIONSCROLL"), situationchanged);
    FELAYOUT_SetChangeCallback(element("TEAMSCROLLBAR"), statsplayerclubchanged);
    element("TEAMBUTTUP");
    element("TEAMBUTTDOWN");
    FEDRAW_MarkAllDirty();

    for (;;) {
        int event = FESCREEN_PollInput();
        FESCREEN_DispatchEvent(event);
        if (event == FEEVENT_FORWARD) {
            FESCREEN_SetButtonStateByName("FORWARD", FEBUTTON_PRESSED);
            // Goes back to the screen noted on entry, or to the mode menu if that number is not
            // positive.
            FESCREEN_SetScreen(statsplayerreturnscreen > 0 ? statsplayerreturnscreen : FESCREEN_MODEMENU);
            break;
        }
        if (event == FEEVENT_QUITMODE)
            break;
        for (int t = 0; t < 4; t++)
            if (FESCREEN_IsPressedByName(felayoutroot, tabbuttons[t])) {
                showtab(t);
                if (t == 2)
                    statsplayerfillpage();
                statsplayerfillgrids();
                FESCREEN_Sound(FESOUND_CONFIRM);
            }
        int step = FESCREEN_IsPressedByName(felayoutroot, "PLAYERBUTLEFT")    ? 1
                   : FESCREEN_IsPressedByName(felayoutroot, "PLAYERBUTRIGHT") ? -1
                                                                               : 0;
        if (step != 0) {
            pageplayer(step);
            FESCREEN_Sound(FESOUND_MOVE);
        }
        int category = FESCREEN_IsPressedByName(felayoutroot, "HCRIGHT")  ? 1
                       : FESCREEN_IsPressedByName(felayoutroot, "HCLEFT") ? -1
                                                                          : 0;
        // The category buttons count only while the hit chart is shown.
        if (category != 0 && pagetab == 2) {
            int to = page.category + category;
            // The ends do not wrap: from 3, "Home Runs", a step to the right gives 4 and is
            // dropped.
            if (to >= 0 && to < STATSPLAYERCATEGORIES)
                page.category = to;
            statsplayerfillpage();
            statsplayerfillgrids();
            FESCREEN_Sound(FESOUND_MOVE);
        }
        if (FESCREEN_CheckButtons(pagebuttons) != 0) {
            // Left for the main menu from the draft: its pool goes.
            if (fenextscreen == FESCREEN_MODEMENU && fehandover.statsreturn == FESCREEN_DRAFT)
                DRAFT_FreePool();
            break;
        }
        // The grids are copied again before each frame, so they follow the page record whichever
        // handler changed it.
        statsplayerfillgrids();
        FESCREEN_Frame();
    }
    FESCREEN_End();
    FESCREEN_Unload();
    // Photos go last, after the screen is unloaded, because the layout was given pictures that lie
    // inside these blocks.
    freephotos(STATSFE_PAGESLOTS);
}
