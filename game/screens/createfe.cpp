// The created players' screens: the list (FESCREEN_CREATELIST) with create, edit,
// delete, save and load, and the edit screen (FESCREEN_CREATEEDIT) with the 28
// attributes and the player's name.
#include <cstdio>
#include <cstring>
#include <initializer_list>
#include <string>

#include "game/fe/fe.h"
#include "game/fe/fedraw.h"
#include "game/screens/femodel.h"
#include "lib/sys/timer.h"
#include "game/fe/fescreen.h"
#include "game/screens/create.h"
#include "game/screens/screens.h"
#include "game/records/install.h"
#include "lib/cmn/loadfile.h"
#include "lib/cmn/mem.h"
#include "lib/sys/systask.h"
#include "lib/sys/timer.h"

// Runs the two screens of the created players, each in its own loop of polling input, acting on
// presses and drawing a frame. The list chooses an entry and a mode, leaves them in editentry and
// editmode and switches to the edit screen, which loads them through CREATE_OpenEntry. There the
// arrows step a working copy, and the league takes it when CREATE_SaveEntry succeeds. Scroll bars
// and row clicks come in as callbacks that change the static list or edit state and refill the
// visible rows. A player preview follows the working values, and the edit screen runs on without
// it when its file can't be used.
enum { LISTROWS = 14, EDITROWS = 10, NAMELIMIT = 31 };

// The screen to go back to, kept across trips to the edit screen.
static int listreturn;
static int purged;
static int editentry, editmode; // what the list hands the edit screen

// ---------------------------------------------------------------------------
// FESCREEN_CREATELIST, the list.

struct CREATELISTSTRUCT {
    // The chosen entry is top + cursor: top is the entry in the first visible row, cursor a row
    // from 0 to 13.
    int32_t top, cursor;
    uint32_t lastmove; // tick of the last row click that moved the cursor
};
static CREATELISTSTRUCT list;

static int named(int entry) { return league->creatednames[entry][0] != 0; }

// Has to be called after a change to top, cursor or the names, since the rows hold copies of the
// text. The bound is tested before named, which would otherwise read past the last entry.
static void filllist(void)
{
    char id[16];
    for (int i = 0; i < LISTROWS; i++) {
        int entry = list.top + i;
        snprintf(id, sizeof id, "PLAYERTEXT%d", i + 1);
        FELAYOUTSTRUCT *text = SCREENS_Find(id);
        if (entry < LEAGUE_CREATED && named(entry)) {
            FELAYOUT_SetText(text, league->creatednames[entry]);
            FESCREEN_ShowElement(text);
        } else {
            FELAYOUT_SetText(text, "");
            FESCREEN_HideElement(text);
        }
        snprintf(id, sizeof id, "PLAYERRECT%d", i + 1);
        if (i == list.cursor)
            FESCREEN_ShowElementByName(id);
        else
            FESCREEN_HideElementByName(id);
    }
}

static void placeoptions(void)
{
    static int moved;
    // The same flag CREATE_DeleteEntry tests, so the option is shown just when a delete could be
    // accepted. Loading a file sets it to 1.
    int untouched = CREATE_GetEntryFlag() == 1;
    if (untouched)
        FESCREEN_ShowElementByName("DELETEOPTION");
    else
        FESCREEN_HideElementByName("DELETEOPTION");
    int want = untouched ? 0 : 70;
    if (want != moved) {
        FESCREEN_MoveElement(SCREENS_Find("CREATEOPTION"), want - moved, 0);
        FESCREEN_MoveElement(SCREENS_Find("EDITOPTION"), want - moved, 0);
        moved = want;
    }
}

static void listbar(FELAYOUTSTRUCT *, int p)
{
    // The bar moves over entries, and top + cursor comes out as p on both branches: 5 gives top 5
    // and cursor 0, 20 gives top 11 and cursor 9. Top stops at 11 because 14 rows from there end
    // at entry 24, the last of the 25.
    if (p < 12) {
        list.top = p;
        list.cursor = 0;
    } else {
        list.top = 11;
        list.cursor = p - 11;
    }
    FESCREEN_Sound(FESOUND_MOVE);
    filllist();
}

static void rowhit(FELAYOUTSTRUCT *e)
{
    int row = -1;
    // The row number is taken from the element's own name: "RECT7" is row 7 and sets the cursor to
    // 6. Names of another form and numbers off the list are ignored.
    if (sscanf(e->name, "RECT%d", &row) != 1 || row < 1 || row > LISTROWS)
        return;
    uint32_t now = timerticks.load();
    // Clicks within 20 ticks of the last accepted one are dropped. The unsigned difference stays
    // right when the tick counter wraps.
    if (now - list.lastmove <= 20)
        return;
    list.lastmove = now;
    list.cursor = row - 1;
    filllist();
}

// The entry a create goes to: the cursor's when it is empty, else the
// first empty one after it, else the first empty one; -1 for none.
int CREATE_TargetEntry(int at)
{
    // A negative start is stepped over, not read. With entries 3 and 8 empty, a cursor at 5 gives
    // 8 and a cursor at 9 falls through to the second search, which gives 3.
    for (int entry = at; entry < LEAGUE_CREATED; entry++)
        if (entry >= 0 && !named(entry))
            return entry;
    for (int entry = 0; entry < LEAGUE_CREATED; entry++)
        if (!named(entry))
            return entry;
    return -1;
}

// Deletes the entry at the cursor when the rosters are untouched and its
// player is still in the pool: 1 deleted, 0 refused.
int CREATE_DeleteEntry(int entry)
{
    if (CREATE_GetEntryFlag() != 1 || entry < 0 || entry >= LEAGUE_CREATED || !named(entry)) {
        FESCREEN_Sound(FESOUND_CANCEL);
        return 0;
    }
    FESCREEN_Sound(FESOUND_CONFIRM);
    int row, slot;
    // Looked up before anything is cleared, because the search needs the id. A player who has left
    // the pool is refused here with his entry whole; row and slot are not used further.
    if (!LEAGUE_FindInCreatedPool(league->createdids[entry], &row, &slot))
        return 0;
    // Name, state, id and pool slot are cleared together. A name left behind would keep the entry
    // listed, and a free entry with an id would make the saved file one that
    // CREATE_ParsePlayersFile refuses.
    league->creatednames[entry][0] = 0;
    CREATE_SetState(entry, -1);
    league->createdids[entry] = -1;
    LEAGUE_GetCreatedPoolRow()->ids[entry] = -1;
    return 1;
}

static const FEBUTTONTABLE listbuttons[] = {{"SETUP", FESCREEN_MODEMENU}, {nullptr, 0}};

void CREATE_ListScreen(int)
{
    // Coming back from the edit screen, or from the list itself, must not replace listreturn, or
    // leaving the list would lead back into these screens.
    int last = FESCREEN_GetLastScreen();
    if (last != FESCREEN_CREATEEDIT && last != FESCREEN_CREATELIST)
        listreturn = last;
    if (!FESCREEN_Load("zcrelist.big", "crelist.fel")) {
        exitprogramstatus(1);
        return;
    }
    FESCREEN_Start();
    // Done once per run: entries without a name are marked free, so that the states agree with the
    // names before the test for a full list relies on them.
    if (!purged) {
        for (int entry = 0; entry < LEAGUE_CREATED; entry++)
            if (!named(entry))
                CREATE_SetState(entry, -1);
        purged = 1;
    }
    list = CREATELISTSTRUCT{};
    FESCREEN_SetFlowTitle("TREEFLOW");
    FESCREEN_HideElementByName("HELP");
    FESCREEN_SetButtonStateByName("BACK", FEBUTTON_DISABLED);
    FESCREEN_SetScrollBar("VERTSB1", LEAGUE_CREATED, 0);
    FELAYOUT_SetChangeCallback(SCREENS_Find("VERTSB1"), listbar);
    char id[16];
    for (int i = 1; i <= LISTROWS; i++) {
        snprintf(id, sizeof id, "RECT%d", i);
        // An element the layout lacks is passed over, and its row just doesn't answer clicks.
        if (FELAYOUTSTRUCT *e = SCREENS_Find(id))
            e->activate = rowhit;
    }
    placeoptions();
    filllist();
    FEDRAW_MarkAllDirty();

    for (;;) {
        int event = FESCREEN_PollInput();
        FESCREEN_DispatchEvent(event);
        if (event == FEEVENT_FORWARD) {
            FESCREEN_SetScreen(listreturn);
            break;
        }
        if (FESCREEN_CheckButtons(listbuttons) != 0)
            break;
        // Taken afresh in each pass, after the callbacks of this frame have had their chance to
        // move top or cursor.
        int entry = list.top + list.cursor;
        auto pressed = [](const char *name) { return FESCREEN_IsPressedByName(felayoutroot, name); };
        if (pressed("CREATEOPTION")) {
            int target = CREATE_TargetEntry(entry);
            int full = 1;
            // Fullness is judged by the states, the target by the names. full stays 1 while the
            // states are 0, and a single free entry clears it.
            for (int i = 0; i < LEAGUE_CREATED; i++)
                full &= CREATE_GetState(i) == 0;
            if (full) {
                FESCREEN_Sound(FESOUND_CONFIRM);
                FESCREEN_RunOverlay("NOROOMWARNING", "NOROOMBUT", nullptr, nullptr);
                FESCREEN_Sound(FESOUND_CONFIRM);
            } else if (target < 0) {
                FESCREEN_Sound(FESOUND_CANCEL);
            } else {
                // The edit screen reads these two when it starts, so they are set before the loop
                // is left.
                editentry = target;
                editmode = 0;
                FESCREEN_SetScreen(FESCREEN_CREATEEDIT);
                break;
            }
        } else if (pressed("EDITOPTION")) {
            if (entry < LEAGUE_CREATED && named(entry)) {
                editentry = entry;
                editmode = 1;
                FESCREEN_SetScreen(FESCREEN_CREATEEDIT);
                break;
            }
            FESCREEN_Sound(FESOUND_CANCEL);
        } else if (pressed("DELETEOPTION")) {
            if (CREATE_DeleteEntry(entry))
                filllist();
        } else if (pressed("SAVELIST")) {
            FESCREEN_Sound(FESOUND_CONFIRM);
            std::string path = INSTALL_DataPath("players.bin");
            // The question comes up just when a file would be overwritten; with no file the first
            // test settles it and the save goes straight ahead.
            if (!fileexists(path.c_str()) || FESCREEN_RunOverlay("VERIFYSAVE", "VSYES", "VSNO", nullptr) == 1)
                CREATE_WritePlayersFile();
        } else if (pressed("LOADLIST")) {
            static CREATEDSETSTRUCT set;
            // The file is read and checked before the question, so a player isn't asked to confirm
            // a load that can't be done. The league stays as it is until the answer is 1. A
            // missing file is passed over in silence.
            int read = CREATE_ReadPlayersFile(&set);
            if (read == CREATE_FILEREAD) {
                FESCREEN_Sound(FESOUND_CONFIRM);
                if (FESCREEN_RunOverlay("VERIFYLOAD", "VLYES", "VLNO", nullptr) == 1) {
                    CREATE_ApplyPlayers(&set);
                    // The load has set the entry flag, which may bring the delete option back.
                    placeoptions();
                    filllist();
                }
            } else if (read == CREATE_FILEDAMAGED) {
                // Refused whole, and said so: a click that did nothing
                // would leave the player guessing.
                FESCREEN_Sound(FESOUND_CONFIRM);
                FESCREEN_RunOverlay("OVFILEERR", "FILEERROK", nullptr, nullptr);
            }
        }
        FESCREEN_Frame();
    }
    FESCREEN_End();
    FESCREEN_Unload();
}

// ---------------------------------------------------------------------------
// FESCREEN_CREATEEDIT, one player's attributes.

struct CREATEEDITSTRUCT {
    // top is the attribute in the first visible row, selected the row last used, and changed tells
    // whether leaving an edited player needs a question.
    int32_t top, selected, changed;
};
static CREATEEDITSTRUCT edit;

// Depends on the working position, so it can change in the middle of the screen when a new player
// becomes a pitcher or stops being one.
static int attributecount(void) { return CREATE_AttributeCount(creatework.values[CREATE_POSITION]); }

static void valuetext(int a, char text[32])
{
    const CREATEATTRSTRUCT &c = createattributes[a];
    int v = c.value;
    // A value read from a card can lie outside its range, since a 4-bit position holds up to 15
    // and the table names 0 to 8. Such a value is printed as a number instead of indexing past the
    // options.
    if (c.options[0] != nullptr && v >= c.minimum && v <= c.maximum)
        snprintf(text, 32, "%s", c.options[v - c.minimum]);
    else
        snprintf(text, 32, "%i", v);
}

static void fillrows(void)
{
    char id[16], text[32];
    for (int k = 0; k < EDITROWS; k++) {
        // The layout's rows are numbered from 2, so row 0 is GROUP2 and row 9 is GROUP11. The
        // arrow buttons use the same offset.
        snprintf(id, sizeof id, "GROUP%d", k + 2);
        FELAYOUTSTRUCT *group = SCREENS_Find(id);
        if (group == nullptr || group->child == nullptr)
            continue;
        int a = edit.top + k;
        FELAYOUTSTRUCT *title = FELAYOUT_FindElement(group->child, "TYPE1");
        FELAYOUTSTRUCT *value = FELAYOUT_FindElement(group->child, "OPTIONTEXT1");
        if (a < attributecount()) {
            valuetext(a, text);
            FELAYOUT_SetText(title, createattributes[a].title);
            FELAYOUT_SetText(value, text);
        } else {
            FELAYOUT_SetText(title, "");
            FELAYOUT_SetText(value, "");
        }
    }
}

static void editbar(FELAYOUTSTRUCT *, int p)
{
    // The highest top that still fills the ten rows. For a pitcher's 28 attributes it is 18: a bar
    // at 5 gives top 5, a bar at 20 gives top 18 and selects row 2.
    int most = attributecount() - EDITROWS;
    edit.top = p < most ? p : most;
    if (p > most)
        edit.selected = p - most < EDITROWS ? p - most : EDITROWS - 1;
    fillrows();
}

// A step of attribute a by one, within its range; the jersey number and
// the position stay as they are for an edited player.
int CREATE_StepAttribute(int a, int direction)
{
    if (a < 0 || a >= CREATE_ATTRIBUTES)
        return 0;
    // In this mode changed is set before the refusals below, so a press that moves nothing still
    // brings up the question on leaving.
    if (editmode == 1) {
        edit.changed = 1;
        if (a == CREATE_JERSEY || a == CREATE_POSITION)
            return 0;
    }
    CREATEATTRSTRUCT &c = createattributes[a];
    int v = c.value + direction;
    if (v < c.minimum || v > c.maximum)
        return 0;
    c.value = v;
    // Keeps the packed value in step with the shown one: height 12 stepped up shows 13 and stores
    // 73.
    creatework.values[a] = a == CREATE_HEIGHT ? v + 60 : v;
    return 1;
}

// Opens the edit screen's record: mode 0 creates entry, 1 edits it.
void CREATE_OpenEntry(int entry, int mode)
{
    editentry = entry;
    editmode = mode;
    // Rows, selection and the changed mark start over for each player, in line with the scroll bar
    // that the screen sets to 0.
    edit = CREATEEDITSTRUCT{};
    if (mode == 0)
        CREATE_NewPlayer(entry);
    else
        CREATE_ReadPlayer(entry);
}

// SAVE: 1 when the named player was built into his entry.
int CREATE_SaveEntry(const char *name)
{
    // Tested first, so a refused name leaves the working record and the league as they were.
    if (!CREATE_NameValid(name))
        return 0;
    snprintf(creatework.name, sizeof creatework.name, "%.*s", NAMELIMIT, name);
    CREATE_BuildPlayer();
    // An edited player's entry is in use already; a new one is marked used here, after his card is
    // built.
    if (editmode == 0)
        CREATE_SetState(editentry, 0);
    snprintf(league->creatednames[editentry], LEAGUE_CREATEDNAMEBYTES, "%s", creatework.name);
    return 1;
}

static const FEBUTTONTABLE editbuttons[] = {{"SETUP", FESCREEN_MODEMENU}, {nullptr, 0}};

// The player preview of the edit screen and its archive; null when it is
// off.
static FEMODELSTRUCT *preview;
// Stays loaded as long as the preview may be drawn, and is freed by closepreview.
static void *previewarchive;

// The preview's archive and model; a missing or damaged one leaves the
// preview off with one log line.
static void openpreview(void)
{
    preview = FEMODEL_Create();
    if (preview == nullptr)
        return;
    previewarchive = PICTURE_LoadArchive(INSTALL_FrontEndPath("zfemdl.big").c_str());
    // This text stands when the archive is null, because the || then skips FEMODEL_LoadTextures,
    // which could give another reason.
    const char *why = "'zfemdl.big' is missing";
    if (previewarchive == nullptr ||
        !FEMODEL_LoadTextures(preview, previewarchive, static_cast<size_t>(blocksize(previewarchive)), &why)) {
        logmessage(&fechannel, 0, "FEMODEL_LoadTextures - %s: PREVIEW OFF\n", why);
        FEMODEL_Free(preview);
        preview = nullptr;
    }
}

static void closepreview(void)
{
    // The model goes before the archive its textures were loaded from. The archive has its own
    // test, since a failed openpreview frees the model but leaves the archive to be freed here.
    FEMODEL_Free(preview);
    preview = nullptr;
    if (previewarchive != nullptr)
        freememadr(previewarchive);
    previewarchive = nullptr;
}

// RECT1: its panel, and the figure inside it.
static void drawpreview(FELAYOUTSTRUCT *e)
{
    // The panel is drawn first, as the figure stands on top of it.
    FEDRAW_DrawRect(e);
    if (preview != nullptr)
        FEMODEL_Draw(preview, e->x, e->y, e->width, e->height);
}

// Picks the view that shows the attribute just stepped: the back for the jersey number, the bat
// for the hitting values, the face for skin and hair.
int CREATE_PreviewView(int a)
{
    switch (a) {
    case CREATE_JERSEY:
        return FEMODEL_VIEWBACK;
    case CREATE_BATS:
    case CREATE_BATGLOVE:
    case CREATE_HITCONTROL:
    case CREATE_CONTACT:
    case CREATE_POWER:
        return FEMODEL_VIEWBAT;
    case CREATE_SKIN:
    case CREATE_HAIR:
    case CREATE_FACIALHAIR:
        return FEMODEL_VIEWFACE;
    default:
        return FEMODEL_VIEWSTAND;
    }
}

int CREATE_PreviewTicks(int32_t *quiet, int pressed, uint32_t ticks)
{
    // The figure holds still while the pointer is down on an arrow, so a
    // held step does not fight the turn it asks for.
    if (pressed) {
        *quiet = 0;
        return 0;
    }
    // quiet counts frames since the last press and stops at 2. The first frame after a release
    // makes it 1 and still gives 0 ticks; the second makes it 2 and the figure moves again.
    if (*quiet < 2)
        ++*quiet;
    if (*quiet < 2)
        return 0;
    // Capped, because the time spent in an overlay arrives as one large difference and would make
    // the figure jump.
    return ticks > FEMODEL_MAXTICKS ? int{FEMODEL_MAXTICKS} : static_cast<int>(ticks);
}

// The working values into the preview's appearance.
static void dresspreview(void)
{
    if (preview == nullptr)
        return;
    // These are the card's values, not the shown ones, so the body gets its height in inches, 72
    // and not 12.
    const int32_t *v = creatework.values;
    FEMODEL_SetJersey(preview, v[CREATE_JERSEY]);
    FEMODEL_SetThrows(preview, v[CREATE_THROWS]);
    FEMODEL_SetBats(preview, v[CREATE_BATS]);
    FEMODEL_SetPosition(preview, v[CREATE_POSITION]);
    FEMODEL_SetBatGlove(preview, v[CREATE_BATGLOVE]);
    FEMODEL_SetFieldGlove(preview, v[CREATE_FIELDGLOVE]);
    FEMODEL_SetSkin(preview, v[CREATE_SKIN]);
    FEMODEL_SetHair(preview, v[CREATE_HAIR]);
    FEMODEL_SetFacialHair(preview, v[CREATE_FACIALHAIR]);
    FEMODEL_SetBody(preview, v[CREATE_HEIGHT], v[CREATE_WEIGHT]);
}

void CREATE_EditScreen(int)
{
    if (!FESCREEN_Load("zcreate.big", "create.fel")) {
        exitprogramstatus(1);
        return;
    }
    // The preview's file is read before the screen takes the display.
    openpreview();
    FESCREEN_Start();
    // Must come before the name and the scroll bar are set, as both read the record it fills.
    CREATE_OpenEntry(editentry, editmode);
    FESCREEN_SetFlowTitle("TREEFLOW");
    FESCREEN_HideElementByName("HELP");
    FELAYOUTSTRUCT *name = SCREENS_Find("EDITTEXT");
    FESCREEN_SetTextEditLimit(NAMELIMIT);
    FELAYOUT_SetText(name, creatework.name);
    if (editmode == 0 && name != nullptr)
        FESCREEN_BeginTextEdit(name);
    FESCREEN_SetScrollBar("VERTSB1", attributecount(), 0);
    FELAYOUT_SetChangeCallback(SCREENS_Find("VERTSB1"), editbar);
    fillrows();
    FELAYOUTSTRUCT *panel = SCREENS_Find("RECT1");
    if (panel != nullptr)
        panel->draw = drawpreview;
    FEDRAW_MarkAllDirty();
    dresspreview();
    uint32_t lasttick = timerticks.load();
    int32_t quiet = 0; // frames without a pointer press

    char id[16];
    for (;;) {
        int event = FESCREEN_PollInput();
        FESCREEN_DispatchEvent(event);
        if (event == FEEVENT_FORWARD) {
            // A new player brings up the question even when nothing was stepped; an edited one
            // does so after a step. Any answer but 1 stays on the screen and goes on with the
            // frame.
            if (editmode == 0 || edit.changed) {
                FESCREEN_Sound(FESOUND_CONFIRM);
                if (FESCREEN_RunOverlay("EXITWARNING", "EXITYES", "EXITNO", nullptr) == 1) {
                    FESCREEN_SetScreen(FESCREEN_CREATELIST);
                    break;
                }
            } else {
                FESCREEN_SetScreen(FESCREEN_CREATELIST);
                break;
            }
        }
        if (FESCREEN_CheckButtons(editbuttons) != 0)
            break;
        if (FESCREEN_IsPressedByName(felayoutroot, "SAVE")) {
            if (CREATE_SaveEntry(name != nullptr ? FELAYOUT_GetText(name) : "")) {
                FESCREEN_SetScreen(FESCREEN_CREATELIST);
                break;
            }
            FESCREEN_RunOverlay("NONAME", "OKOKOK", nullptr, nullptr);
            FESCREEN_Sound(FESOUND_CONFIRM);
        }
        // Tests LBUT2 to LBUT11 and RBUT2 to RBUT11 against the ten visible rows. A press on a
        // blank row past the last attribute moves the selection and steps nothing.
        for (int k = 0; k < EDITROWS; k++)
            for (int direction : {-1, 1}) {
                snprintf(id, sizeof id, "%sBUT%d", direction < 0 ? "L" : "R", k + 2);
                if (!FESCREEN_IsPressedByName(felayoutroot, id))
                    continue;
                int a = edit.top + k;
                if (k != edit.selected) {
                    edit.selected = k;
                    FESCREEN_SetScrollBar("VERTSB1", attributecount(), edit.top);
                }
                if (a >= attributecount())
                    continue;
                // Stepping the position to or from PITCHER adds or removes the pitch rows. The old
                // count shows whether top and the scroll bar need adjusting.
                int before = attributecount();
                CREATE_StepAttribute(a, direction);
                dresspreview();
                if (preview != nullptr)
                    FEMODEL_SetView(preview, CREATE_PreviewView(a));
                if (attributecount() != before) {
                    // Pulls top back when the list has become shorter, so the ten rows stay
                    // filled.
                    if (edit.top > attributecount() - EDITROWS)
                        edit.top = attributecount() - EDITROWS;
                    FESCREEN_SetScrollBar("VERTSB1", attributecount(), edit.top);
                }
                fillrows();
                FESCREEN_Sound(FESOUND_STEP);
            }
        uint32_t now = timerticks.load();
        if (preview != nullptr) {
            if (name != nullptr)
                FEMODEL_SetName(preview, FELAYOUT_GetText(name));
            int ticks = CREATE_PreviewTicks(&quiet, feinput.pressstate, now - lasttick);
            if (ticks > 0)
                FEMODEL_Tick(preview, ticks);
            // Redrawn in frames without ticks too, since the name or an attribute may have changed
            // while the figure held still.
            FELAYOUT_InvalidateElement(panel);
        }
        lasttick = now;
        FESCREEN_Frame();
    }
    FESCREEN_End(); // the last frame still shows the figure
    closepreview();
    FESCREEN_Unload();
}
