// The user-record screen after a game: the new records in a scrolling
// list, and the name the user types for them.
#include <cstdio>
#include <cstring>

#include "game/fe/fescreen.h"
#include "game/league/settings.h"
#include "game/league/userrec.h"
#include "game/match/flow.h"
#include "game/records/gamestate.h"

namespace {

// Rows the list shows at once; the scroll bar moves over the rest.
enum { VISIBLEROWS = 8, NAMELIMIT = 39, ALIGN_CENTRE = 1 };

// The entry with a null name ends the table. SETUP is the one button that makes runscreen return
// 0.
const FEBUTTONTABLE buttons[] = {{"SETUP", FESCREEN_BACK}, {nullptr, 0}};

// The list being shown, for the scroll bar's callback.
USERRECDISPLAYSTRUCT *shown;
// Set by runscreen together with shown and cleared when it ends. While either is null, fillrows
// does nothing.
FELAYOUTSTRUCT *grid;
int derbylist;

void fillrows(void)
{
    if (shown == nullptr || grid == nullptr)
        return;
    for (int r = 0; r < VISIBLEROWS; r++) {
        int i = shown->scroll + r;
        // Lines past the last record get empty texts, which also wipes what an earlier scroll
        // position left in them.
        const USERRECROWSTRUCT *row = i < shown->count ? &shown->rows[i] : nullptr;
        if (derbylist) {
            // A derby row has only a category and a value, so its fourth text moves up into the
            // second column.
            FEGRID_SetCellText(grid, r, 0, row ? row->text0 : "");
            FEGRID_SetCellText(grid, r, 1, row ? row->text3 : "");
        } else {
            FEGRID_SetCellText(grid, r, 0, row ? row->text0 : "");
            FEGRID_SetCellText(grid, r, 1, row ? row->text1 : "");
            FEGRID_SetCellText(grid, r, 2, row ? row->text2 : "");
            FEGRID_SetCellText(grid, r, 3, row ? row->text3 : "");
        }
    }
}

void scrolled(FELAYOUTSTRUCT *, int value)
{
    if (shown == nullptr)
        return;
    // The last position is one further than needed to show the final record, leaving a blank line
    // below it. With 12 records last is 5, so a value of 9 becomes 5; with 5 records last is -2
    // and every value becomes 0.
    int last = shown->count + 1 - VISIBLEROWS;
    shown->scroll = value < 0 ? 0 : value > last ? (last > 0 ? last : 0) : value;
    fillrows();
}

// Runs one player's screen; 0 when its SETUP button ended it, else 1. The
// typed name goes into name.
int runscreen(USERRECDISPLAYSTRUCT *display, const USERRECORDSTRUCT *record, int player, bool derby,
              char name[USERREC_NAMEBYTES])
{
    FESCREEN_Load("zuser.big", "user.fel");
    FESCREEN_Start();
    FEGRID_InitAllGrids();
    // The layout may lack any of these elements; each is tested for null before it is used.
    FELAYOUTSTRUCT *username = FELAYOUT_FindElement(felayoutroot, "USERNAME");
    FELAYOUTSTRUCT *scrollbar = FELAYOUT_FindElement(felayoutroot, "LISTSB");
    FELAYOUTSTRUCT *playernumber = FELAYOUT_FindElement(felayoutroot, "PLAYERNUMBER");
    FELAYOUTSTRUCT *gid = FELAYOUT_FindElement(felayoutroot, "GID");
    grid = FELAYOUT_FindElement(felayoutroot, "RECORDLIST");
    shown = display;
    derbylist = derby;

    FESCREEN_SetTextEditLimit(NAMELIMIT);
    if (username != nullptr)
        FELAYOUT_SetText(username, "");
    if (scrollbar != nullptr)
        FELAYOUT_SetChangeCallback(scrollbar, scrolled);
    if (grid != nullptr) {
        // Both sets add up to 543, so the list is equally wide with two columns or four.
        static const int derbywidths[] = {493, 50}, widths[] = {225, 140, 128, 50};
        int columns = derby ? 2 : 4;
        for (int c = 0; c < columns; c++)
            FEGRID_SetColumnWidth(grid, c, derby ? derbywidths[c] : widths[c]);
        FEGRID_SetColumnAlignment(grid, columns - 1, ALIGN_CENTRE);
    }
    if (playernumber != nullptr) {
        if (derby) {
            char text[24];
            snprintf(text, sizeof text, "PLAYER %d", player + 1);
            FELAYOUT_SetText(playernumber, text);
        } else {
            FESCREEN_HideElement(playernumber);
        }
    }
    if (gid != nullptr) {
        char text[32];
        USERREC_IdentityText(record, text);
        FELAYOUT_SetText(gid, text);
    }
    display->scroll = 0;
    fillrows();
    // The same reckoning as in scrolled, so that the bar and the list agree on the range: 20
    // records give 13.
    int positions = display->count + 1 - VISIBLEROWS;
    FESCREEN_SetScrollBar("LISTSB", positions > 0 ? positions : 0, 0);
    FESCREEN_SetFlowTitle("MODE");
    if (username != nullptr)
        FESCREEN_BeginTextEdit(username);

    int result = 1;
    for (;;) {
        int event = FESCREEN_PollInput();
        FESCREEN_DispatchEvent(event);
        // The button is looked at before the frame is drawn and ends the screen at once; the
        // forward and back events still get their frame first.
        if (FESCREEN_CheckButtons(buttons)) {
            result = 0;
            break;
        }
        FESCREEN_Frame();
        if (event == FEEVENT_FORWARD || event == FEEVENT_BACK)
            break;
    }
    // The typed text is kept.
    FESCREEN_EndTextEdit(0);
    // The text belongs to the layout element, so it is copied out before the screen is ended and
    // unloaded.
    snprintf(name, USERREC_NAMEBYTES, "%s", username != nullptr ? FELAYOUT_GetText(username) : "");
    FESCREEN_End();
    FESCREEN_Unload();
    shown = nullptr;
    grid = nullptr;
    return result;
}

} // namespace

// Returns 0 only when the SETUP button ended a player's screen. In all other cases, including no
// new records and a record file that does not load, the result is 1.
int USERREC_Screen(void)
{
    const uint8_t *play = gamestate.play.b;
    bool derby = gamesettings.gamemode == GAMEMODE_DERBY;
    int run = play[PLAY_RUNSTATE];
    if (gamesettings.userrecmode == USERRECMODE_OFF || (run != RUNSTATE_RUNNING && run != RUNSTATE_ENDED))
        return 1;
    if (!derby && !(play[PLAY_CLUB + 0] < 30 && play[PLAY_CLUB + 1] < 30))
        return 1;

    static USERRECORDSTRUCT record;
    USERREC_InitRecord(&record);
    // A failed load leaves before anything is compared, so USERREC_Save is not reached and cannot
    // replace the stored file.
    if (USERREC_Load(&record) != USERREC_OK)
        return 1;
    int players = derby ? DERBY_BatterCount() : 1;
    int result = 1;
    // All derby batters share one record, so the second has to beat what the first has just set.
    // SETUP on one player's screen also drops the check for those after him.
    for (int p = 0; p < players && result == 1; p++) {
        USERRECDISPLAYSTRUCT display;
        memset(&display, 0, sizeof display);
        if (USERREC_CheckRecords(&record, &display, p) == 0)
            continue;
        char name[USERREC_NAMEBYTES] = "";
        result = runscreen(&display, &record, p, derby, name);
        // Each name pointer leads into record, so this loop puts the typed name in the record
        // itself and has to run before the save. The save also happens when SETUP ended the
        // screen.
        for (int i = 0; i < display.count; i++)
            if (display.rows[i].isnew)
                snprintf(display.rows[i].name, USERREC_NAMEBYTES, "%s", name);
        USERREC_Save(&record);
    }
    return result;
}
