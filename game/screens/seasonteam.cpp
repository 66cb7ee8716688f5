// The season's team screen (FESCREEN_SEASONTEAM): the 30 clubs paged by rank in a
// category, with their facts and parks; the players claim clubs by name,
// and FORWARD creates the season with its schedule.
#include <cstdio>
#include <cstring>

#include "game/fe/fe.h"
#include "game/fe/fedraw.h"
#include "game/fe/feflow.h"
#include "game/fe/fescreen.h"
#include "game/league/clubs.h"
#include "game/league/league.h"
#include "game/league/season.h"
#include "game/league/settings.h"
#include "game/league/userrec.h"
#include "game/screens/screens.h"
#include "game/screens/seasonfe.h"
#include "lib/sys/systask.h"

// Runs the season's club pick as one polling loop over shared screen state: the current club, the
// current category and a table of ranks by club and category. The club bar's position is a rank,
// which is looked up to find a club, while the category bar keeps the club and changes how it is
// ranked. Claims live in a flag array outside that state, and names go to their slots before the
// club, the claim or the screen changes. FORWARD passes through confirmations and the schedule
// build before the flow moves on; a refusal or a failed build returns to the loop. The rank and
// bar helpers take their data as arguments.
void EXHIBFE_RankText(int rank, char text[16]);

// Nonzero at a club's index means a player has claimed it. The flags outlive a visit to the
// screen, which clears them when entered from the season set-up screen.
int32_t seasonuserflags[SEASONFE_ROSTERROWS];

// The row of ranks is the club's id and the value is its rank in that category, so club holds a
// row index and not a rank.
struct SEASONTEAMSTRUCT {
    int32_t ranks[RANK_ROWS][RANK_CATEGORIES];
    int category, club;
    int stamprefresh;
};
static SEASONTEAMSTRUCT seasonteamscreen;

// Closes the gaps in each category's ranks so that they can serve as scroll bar positions. Values
// outside 0 to RANK_ROWS - 1, such as the -1 of an unfilled row, are left as they are.
void SEASONFE_CompactRanks(int32_t ranks[RANK_ROWS][RANK_CATEGORIES])
{
    for (int c = 0; c < RANK_CATEGORIES; c++) {
        // Ids from 0 up: rows are renumbered as they are found, so a row
        // given a lower id is not met again.
        int missing = 0;
        int32_t found[RANK_ROWS];
        for (int id = 0; id < RANK_ROWS; id++) {
            found[id] = -1;
            for (int row = 0; row < SEASONFE_CLUBS; row++)
                if (ranks[row][c] == id)
                    found[id] = row;
        }
        // Each id drops by the number of unused ids below it: with 0, 2 and 3 in use, 1 is
        // missing, so 2 becomes 1 and 3 becomes 2.
        for (int id = 0; id < RANK_ROWS; id++) {
            if (found[id] < 0)
                missing++;
            else
                ranks[found[id]][c] = id - missing;
        }
    }
}

// lit is the distance from a club's plain frame to its lighted one, added when lighted is set. A
// club outside the range, such as -1 for none, hides the picture.
void SEASONFE_ShowClubPicture(FELAYOUTSTRUCT *picture, int club, int lit, int lighted)
{
    if (club < 0 || club >= SEASONFE_CLUBS) {
        FESCREEN_HideElement(picture);
        return;
    }
    FESCREEN_SetFrame(picture, lighted ? club + lit : club);
    FESCREEN_ShowElement(picture);
}

// club must be a valid row here, since its rank places the first bar without a check.
void SEASONFE_StartClubBars(const int32_t ranks[RANK_ROWS][RANK_CATEGORIES], int club, int category,
                            void (*clubbar)(FELAYOUTSTRUCT *, int), void (*categorybar)(FELAYOUTSTRUCT *, int))
{
    FESCREEN_SetTextEditLimit(SEASONFE_NAMELIMIT);
    FELAYOUT_SetChangeCallback(FELAYOUT_FindElement(felayoutroot, "HORZSB1"), clubbar);
    FELAYOUT_SetChangeCallback(FELAYOUT_FindElement(felayoutroot, "HORZSB2"), categorybar);
    FESCREEN_SetScrollBar("HORZSB1", SEASONFE_CLUBS, ranks[club][category]);
    FESCREEN_SetScrollBar("HORZSB2", RANK_CATEGORIES, category);
}

// Searches the category's column for the rank. When no club holds it the caller's shown club comes
// back, so the screen keeps a valid club.
int SEASONFE_ClubAtRank(const int32_t ranks[RANK_ROWS][RANK_CATEGORIES], int category, int rank, int shown)
{
    for (int club = 0; club < SEASONFE_CLUBS; club++)
        if (ranks[club][category] == rank)
            return club;
    return shown;
}

// Returns 1 when the category changed, and 0 for the same or an out-of-range position, leaving
// everything untouched.
int SEASONFE_TurnCategory(const int32_t ranks[RANK_ROWS][RANK_CATEGORIES], int club, int32_t *category,
                          int position)
{
    if (position == *category || position < 0 || position >= RANK_CATEGORIES)
        return 0;
    *category = position;
    // The same club usually ranks differently in the new category, so its bar has to follow. The
    // category is stored first, so a club bar callback for this position would find the rank
    // already current and do nothing.
    FESCREEN_SetScrollBar("HORZSB1", -1, ranks[club][position]);
    return 1;
}

static int clubatrank(int rank)
{
    return SEASONFE_ClubAtRank(seasonteamscreen.ranks, seasonteamscreen.category, rank, seasonteamscreen.club);
}

static void showrank(void)
{
    char text[16];
    EXHIBFE_RankText(seasonteamscreen.ranks[seasonteamscreen.club][seasonteamscreen.category], text);
    SEASONFE_SetText("RANKTEXT", text);
    SEASONFE_SetText("CATEGORYTEXT", SEASONFE_CATEGORYNAMES[seasonteamscreen.category]);
}

// NAMETEXT shows the club's manager name slot; the typed name goes back
// into the slot each frame.
static char *nameslot(int club)
{
    return LEAGUE_GetBlock()->frontend[club];
}

// Works on the current club, so it has to run before the club changes or its claim is cleared. An
// unclaimed club's slot is left alone.
static void keepname(void)
{
    if (seasonuserflags[seasonteamscreen.club])
        SEASONFE_KeepManagerName(seasonteamscreen.club);
}

// Brings the stamp and name in line with the current club's claim. NAMETEXT is refilled from the
// slot, so text typed since the last keepname would be lost; callers keep it first.
static void showclaim(void)
{
    static const char *const stamp[] = {"USERSTAMP", "USERRECT", "NAMETEXT"};
    if (FESCREEN_GetEditElement() != nullptr)
        FESCREEN_EndTextEdit(0);
    if (seasonuserflags[seasonteamscreen.club]) {
        SEASONFE_SetText("NAMETEXT", nameslot(seasonteamscreen.club));
        for (const char *n : stamp)
            FESCREEN_ShowElementByName(n);
    } else {
        for (const char *n : stamp)
            FESCREEN_HideElementByName(n);
        FELAYOUT_BuildDrawList(felayoutroot);
        FEDRAW_MarkAllDirty();
    }
}

static void seasonteamshowclub(void)
{
    int club = seasonteamscreen.club;
    FESCREEN_SetFrameByName("LOGO", club);
    FESCREEN_SetFrameByName("TEAMNAME", club);
    FESCREEN_SetFrameByName("STADPHOTO", club);
    // Club ids below LEAGUE_FIRSTLEAGUECLUBS belong to the first league and take its picture; the
    // rest take the other.
    SEASONFE_SetPictureByName("SHAPE1", club < LEAGUE_FIRSTLEAGUECLUBS ? "Sal2" : "Snl2");
    const TEAMINFOSTRUCT &t = TEAMINFO[club];
    const char *facts[6] = {t.founded, t.best, t.last, t.titles, t.divisions, t.lastchampionship};
    char name[8];
    for (int i = 0; i < 6; i++) {
        // The elements count from 1, so facts[0] goes to INFO1 and facts[5] to INFO6; INFO7 takes
        // the park's name below.
        snprintf(name, sizeof name, "INFO%d", i + 1);
        SEASONFE_SetText(name, facts[i]);
    }
    const STADIUMPARKSTRUCT &p = STADIUMPARKS[club];
    SEASONFE_SetText("INFO7", p.name);
    SEASONFE_SetText("TEXTCAP", p.capacity);
    SEASONFE_SetText("TEXTFIELD", p.surface1);
    SEASONFE_SetText("TEXTFIELD2", p.surface2);
    SEASONFE_SetText("TEXTBUILT", p.built);
    SEASONFE_SetText("TEXTLEFT", p.left);
    SEASONFE_SetText("TEXTCENTER", p.center);
    SEASONFE_SetText("TEXTRIGHT", p.right);
    showclaim();
    FELAYOUTSTRUCT *rect = FELAYOUT_FindElement(felayoutroot, "RECTGROUP");
    if (rect != nullptr)
        rect->dirty = 1;
}

// The club bar: its position is a rank in the current category.
static void clubbar(FELAYOUTSTRUCT *, int position)
{
    if (position == seasonteamscreen.ranks[seasonteamscreen.club][seasonteamscreen.category])
        return;
    // The name belongs to the club being left, so it is kept before the club changes.
    keepname();
    char text[16];
    EXHIBFE_RankText(position, text);
    SEASONFE_SetText("RANKTEXT", text);
    seasonteamscreen.club = clubatrank(position);
    seasonteamshowclub();
}

static void seasonteamcategorybar(FELAYOUTSTRUCT *, int position)
{
    if (SEASONFE_TurnCategory(seasonteamscreen.ranks, seasonteamscreen.club, &seasonteamscreen.category, position))
        showrank();
}

// Counts flags that are set rather than adding their values.
static int claimedcount(void)
{
    int n = 0;
    for (int club = 0; club < SEASONFE_CLUBS; club++)
        n += seasonuserflags[club] != 0;
    return n;
}

// A message for the question box, broken at spaces into lines of at most
// BOXLINE characters (the box's "\\n" line breaks): a file's name with its
// fault is wider than the box.
static void breaklines(const char *text, char *out, size_t size)
{
    enum { BOXLINE = 24 };
    size_t at = 0;
    int column = 0;
    for (const char *word = text; *word != 0 && at + 3 < size;) {
        while (*word == ' ')
            word++;
        size_t length = strcspn(word, " ");
        if (length == 0)
            break;
        // The 1 is the joining space. After 10 columns a word of 13 makes exactly 24 and stays;
        // one of 14 makes 25 and starts a new line. A single word longer than the line is not
        // split.
        if (column > 0 && column + 1 + (int)length > BOXLINE) {
            out[at++] = '\\';
            out[at++] = 'n';
            column = 0;
        } else if (column > 0) {
            out[at++] = ' ';
            column++;
        }
        // A word that does not fit is cut, leaving one byte for the terminator.
        for (size_t i = 0; i < length && at + 1 < size; i++)
            out[at++] = word[i];
        column += (int)length;
        word += length;
    }
    out[at < size ? at : size - 1] = 0;
}

// FORWARD: 1 when the season was created and the screen leaves.
static int createseason(void)
{
    // Takes in what was typed since the last frame before the user list is written.
    keepname();
    SEASONFE_WriteUserList();
    if (claimedcount() == 0) {
        FESCREEN_Sound(FESOUND_CONFIRM);
        if (FESCREEN_RunOverlay("NONAME", "NONAMEYES", "NONAMENO", nullptr) != 1)
            return 0;
    }
    SEASONFE_WriteSeasonOptions();
    USERREC_NoteUserTeam();
    // Records go with exactly one claimed club. With none or several the player must agree to go
    // on without them; with none, this question follows the one above.
    if (gamesettings.userrecmode != 0 && claimedcount() != 1) {
        FESCREEN_Sound(FESOUND_CONFIRM);
        if (FESCREEN_RunOverlay("OVUSERWARN", "USERWARNYES", "USERWARNNO", nullptr) != 1)
            return 0;
        USERREC_Disable();
    }
    char why[160];
    if (!SEASON_BuildSchedule(why, sizeof why)) {
        // A schedule file missing or damaged: no season starts without its
        // schedule. The box names the file; the season stays unmade.
        FELAYOUTSTRUCT *box = FELAYOUT_FindElement(felayoutroot, "OVSCHEDULE");
        // The search starts inside the box, for its own QUESTION. If either is not found, the box
        // opens with its text unchanged.
        FELAYOUTSTRUCT *text = box != nullptr ? FELAYOUT_FindElement(box->child, "QUESTION") : nullptr;
        if (text != nullptr) {
            char lines[200];
            breaklines(why, lines, sizeof lines);
            FELAYOUT_SetText(text, lines);
        }
        FESCREEN_Sound(FESOUND_CONFIRM);
        FESCREEN_RunOverlay("OVSCHEDULE", "SCHEDULEOK", nullptr, nullptr);
        return 0;
    }
    // Moves the position before the flow's own step, so a season without a draft passes over both
    // draft screens.
    if (feshared.words[FESHARED_DRAFT] == 0)
        feflowposition += 2; // past the draft order and the draft
    FESCREEN_NextInFlow();
    return 1;
}

static const FEBUTTONTABLE seasonteamteambuttons[] = {{"STATS", FESCREEN_TEAMSTATS}, {"MANAGER", FESCREEN_CREATELIST}, {"SETUP", FESCREEN_MODEMENU}, {nullptr, 0}};

void SEASONFE_TeamScreen(int)
{
    if (!FESCREEN_Load("zseateam.big", "seateam.fel")) {
        exitprogramstatus(1);
        return;
    }
    FESCREEN_Start();
    // -1 matches no bar position, so a row left unfilled by the ranking is not picked by
    // ClubAtRank.
    for (auto &row : seasonteamscreen.ranks)
        for (int32_t &r : row)
            r = -1;
    GRADE_RankTeams(seasonteamscreen.ranks);
    SEASONFE_CompactRanks(seasonteamscreen.ranks);
    // Claims and names start empty when coming from set-up; coming back from another screen, such
    // as the team statistics, keeps them.
    if (FESCREEN_GetLastScreen() == FESCREEN_SEASONSETUP) {
        SEASON_ClearHeader();
        memset(seasonuserflags, 0, sizeof seasonuserflags);
        for (int row = 0; row < LEAGUE_MANAGERS; row++)
            LEAGUE_GetBlock()->frontend[row][0] = 0;
    }
    seasonteamscreen.category = RANK_NAME;
    // Gives clubatrank a valid club to fall back on if none holds rank 0.
    seasonteamscreen.club = 0;
    seasonteamscreen.club = clubatrank(0);
    FELAYOUTSTRUCT *name = FELAYOUT_FindElement(felayoutroot, "NAMETEXT");
    SEASONFE_StartClubBars(seasonteamscreen.ranks, seasonteamscreen.club, seasonteamscreen.category, clubbar, seasonteamcategorybar);
    showrank();
    seasonteamshowclub();
    FESCREEN_HideElementByName("HELP");
    FESCREEN_SetFrameByName("MODE", 6);
    if (gamesettings.userrecmode != 0) {
        // With records kept the created players stay out of the season.
        FESCREEN_HideElementByName("MANAGER");
        FELAYOUTSTRUCT *stats = FELAYOUT_FindElement(felayoutroot, "STATS");
        if (stats != nullptr)
            FESCREEN_MoveElement(stats, 80, 0);
    }
    FEDRAW_MarkAllDirty();

    for (;;) {
        int event = FESCREEN_PollInput();
        // Bar callbacks may change the club here, so the button tests below read the club
        // afterwards.
        FESCREEN_DispatchEvent(event);
        if (event == FEEVENT_FORWARD) {
            if (createseason())
                break;
            FESCREEN_Frame();
            continue;
        }
        if (event == FEEVENT_BACK) {
            keepname();
            FESCREEN_PrevInFlow();
            break;
        }
        if (FESCREEN_CheckButtons(seasonteamteambuttons) != 0) {
            keepname();
            break;
        }
        if (FESCREEN_IsPressedByName(felayoutroot, "NAMEBUTTON") && !seasonuserflags[seasonteamscreen.club]) {
            FESCREEN_Sound(FESOUND_CONFIRM);
            seasonuserflags[seasonteamscreen.club] = 1;
            showclaim();
            // Editing starts after showclaim, which would end an edit already open.
            FESCREEN_BeginTextEdit(name);
        } else if (FESCREEN_IsPressedByName(felayoutroot, "RELEASEBUTTON") && seasonuserflags[seasonteamscreen.club]) {
            FESCREEN_Sound(FESOUND_CONFIRM);
            // Has to come before the flag is cleared, because keepname skips unclaimed clubs.
            keepname();
            seasonuserflags[seasonteamscreen.club] = 0;
            showclaim();
        }
        keepname();
        FESCREEN_Frame();
    }
    FESCREEN_End();
    FESCREEN_Unload();
}
