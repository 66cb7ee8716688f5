// The first screens of linked play: how the two machines are linked
// (FESCREEN_CONNECTIONTYPE), an IP game by address and port
// (FESCREEN_ADDRESSHOST, FESCREEN_ADDRESSJOIN) and a named game on the local
// network (FESCREEN_NEWGAMEHOST, FESCREEN_NEWGAMEJOIN). Every attempt goes
// through the link, whose transport this program ships without: each one
// ends in the screen's connection-error overlay.
#include <cstdio>
#include <cstring>

#include "game/fe/fe.h"
#include "game/fe/fedraw.h"
#include "game/fe/feflow.h"
#include "game/fe/fegrid.h"
#include "game/fe/fescreen.h"
#include "game/league/settings.h"
#include "game/league/userrec.h"
#include "game/screens/netfe.h"
#include "game/screens/screens.h"
#include "game/records/link.h"

// Screen ids in the order they are visited, ended by -1. A screen passes its own index to
// FESCREEN_SetFlow: this one is 15 at index 1, the address and game screens stand at index 2.
const int32_t netconnectionflow[] = {2, 15, -1};
const int32_t netmodemdialflow[] = {2, 15, 16, 25, 6, -1};
const int32_t netmodemwaitflow[] = {2, 15, 17, 25, 6, -1};
const int32_t netiphostflow[] = {2, 15, 18, 23, 6, -1};
const int32_t netipjoinflow[] = {2, 15, 19, 23, 6, -1};
const int32_t netlanhostflow[] = {2, 15, 20, 24, 6, -1};
const int32_t netlanjoinflow[] = {2, 15, 21, 24, 6, -1};
const int32_t netlobbyflow[] = {2, 15, 22, 23, 6, -1};

enum { DEFAULTPORT = 10003, ADDRESSLIMIT = 15, PORTLIMIT = 5, GAMENAMELIMIT = 31, ICONGROW = 16 };

// ---------------------------------------------------------------------------
// FESCREEN_CONNECTIONTYPE: the kind of link.

static const FEBUTTONTABLE connectionbuttons[] = {{"MODEMDIAL", FESCREEN_MODEMJOIN}, {"MODEMWAIT", FESCREEN_MODEMHOST}, {"IPHOST", FESCREEN_ADDRESSHOST},
                                                  {"IPJOIN", FESCREEN_ADDRESSJOIN},    {"IPXHOST", FESCREEN_NEWGAMEHOST},   {"IPXJOIN", FESCREEN_NEWGAMEJOIN},
                                                  {"GAMEHALL", FESCREEN_LOBBY},  {"SETUP", FESCREEN_MODEMENU},      {nullptr, 0}};

// The four icons, lit while one of their buttons is not in its normal
// state (highlighted under the pointer, or pressed).
static const struct {
    // An icon with a single button has a null second name. lit and dark are the frame numbers of
    // its two pictures.
    const char *icon, *first, *second;
    int lit, dark;
} connectionicons[] = {{"MODEMICON", "MODEMDIAL", "MODEMWAIT", 0, 1},
                       {"SPORTICON", "GAMEHALL", nullptr, 2, 3},
                       {"INTERNETICON", "IPHOST", "IPJOIN", 4, 5},
                       {"LANICON", "IPXHOST", "IPXJOIN", 6, 7}};

// A null name or a button missing from the layout counts as normal, so neither can light an icon.
static int buttonnormal(const char *name)
{
    if (name == nullptr)
        return 1;
    FELAYOUTSTRUCT *b = FELAYOUT_FindElement(felayoutroot, name);
    return b == nullptr || FESCREEN_GetButtonState(b) == FEBUTTON_NORMAL;
}

static void updateicons(void)
{
    for (const auto &i : connectionicons) {
        FELAYOUTSTRUCT *icon = FELAYOUT_FindElement(felayoutroot, i.icon);
        if (icon == nullptr)
            continue;
        int lit = !buttonnormal(i.first) || !buttonnormal(i.second);
        int picture = lit ? i.lit : i.dark;
        // Only a change of picture is drawn, as this runs on every frame of the screen's loop.
        if (icon->state == picture)
            continue;
        FESCREEN_SetFrame(icon, picture);
        // The lit picture's glow reaches past the icon's box.
        FEDRAW_AddDirtyRect(icon->x - ICONGROW, icon->y - ICONGROW, icon->width + 2 * ICONGROW,
                            icon->height + 2 * ICONGROW);
    }
}

// This screen starts no attempt of its own, so it runs a plain loop instead of NETFE_ConnectLoop.
// Back or a button of the table ends the loop, and both ways out pass through the same end and
// unload.
void NETFE_ConnectionTypeScreen(int)
{
    FESCREEN_SetFlow(netconnectionflow, 1);
    // A layout that fails to load sends the player to the mode menu before anything is started, so
    // there is nothing to end or unload.
    if (!FESCREEN_Load("zzunet.big", "zunet.fel")) {
        FESCREEN_SetScreen(FESCREEN_MODEMENU);
        return;
    }
    FESCREEN_Start();
    fequitallowed = 0;
    // There is no single next screen here: the button pressed chooses it through the table.
    FESCREEN_SetButtonStateByName("FORWARD", FEBUTTON_DISABLED);
    FELAYOUT_FindElement(felayoutroot, "MODEMJOIN"); // in the layout, never used
    USERREC_Disable();
    for (;;) {
        int event = FESCREEN_PollInput();
        FESCREEN_DispatchEvent(event);
        if (event == FEEVENT_BACK) {
            FESCREEN_PrevInFlow();
            break;
        }
        if (FESCREEN_CheckButtons(connectionbuttons) != 0)
            break;
        // Runs after the events are handled, so the icons follow the button states of this same
        // frame.
        updateicons();
        FESCREEN_Frame();
    }
    FESCREEN_End();
    FESCREEN_Unload();
}

// ---------------------------------------------------------------------------
// FESCREEN_ADDRESSHOST and FESCREEN_ADDRESSJOIN: an IP game by address and port.

enum {
    // Has to stay 0: clearing the record makes the screen idle, and NETFE_ShowFailure writes 0 to
    // go back to idle.
    ADDRESS_IDLE = 0,
    ADDRESS_CONNECT = 1,
    ADDRESS_HOSTFAILED = 2,
    ADDRESS_JOINFAILED = 3,
    ADDRESS_NORASHOST = 4,
    ADDRESS_NORASJOIN = 5,
    ADDRESS_CONNECTED = 6,
};

// One visit's record, shared by the connection loop's callbacks and the OK buttons. Forward moves
// the state from idle to connect, addressconnect to connected or a failure, and a failure's OK
// back to idle.
struct NETADDRESSSTRUCT {
    int state;
    int role; // 1 host, 0 join
    NETOVERLAYSTRUCT overlay;
    FELAYOUTSTRUCT *address, *hostport, *joinport;
};

// An error overlay's OK: back to idle.
static void addressok(FELAYOUTSTRUCT *button)
{
    NETADDRESSSTRUCT *s = (NETADDRESSSTRUCT *)button->userdata;
    if (s == nullptr)
        return;
    NETFE_HideOverlay(&s->overlay);
    s->state = ADDRESS_IDLE;
    FESCREEN_Sound(FESOUND_CONFIRM);
}

// Makes the one attempt addressforward asked for and turns the link's answer into the next state.
// It never leaves ADDRESS_CONNECT standing, so the following frame does not try again.
static void addressconnect(NETADDRESSSTRUCT *s)
{
    char text[32];
    LINKREQUESTSTRUCT a = {};
    a.role = s->role;
    LINK_Open();
    LINK_SetRole(s->role);
    if (s->role) {
        NETFE_FieldText(s->hostport, text, sizeof text);
        a.port = NETFE_ParsePort(text);
        int answer = LINK_Request(LINKREQ_HOST, &a);
        // A positive answer means connected and -1 the missing RAS state; the rest, 0 included, is
        // a plain host failure.
        s->state = answer > 0 ? ADDRESS_CONNECTED : answer == -1 ? ADDRESS_NORASHOST : ADDRESS_HOSTFAILED;
    } else {
        char address[32];
        NETFE_FieldText(s->joinport, text, sizeof text);
        NETFE_FieldText(s->address, address, sizeof address);
        a.port = NETFE_ParsePort(text);
        // The request only borrows this local buffer, which lasts until the end of the block.
        a.address = address;
        int answer = LINK_Request(LINKREQ_JOIN, &a);
        // The joiner has one answer more than the host: -2 leads to the host failure overlay,
        // while 0 and the other negative values lead to the join failure.
        s->state = answer > 0    ? ADDRESS_CONNECTED
                   : answer == -1 ? ADDRESS_NORASJOIN
                   : answer == -2 ? ADDRESS_HOSTFAILED
                                  : ADDRESS_JOINFAILED;
    }
    // Set on success only, so a failed attempt leaves the game settings as they were.
    if (s->state == ADDRESS_CONNECTED)
        gamesettings.linkedgame = 1;
}

// Forward: the fields the role needs, then the connect request.
static void addressforward(NETADDRESSSTRUCT *s)
{
    char text[32];
    FESCREEN_Sound(FESOUND_CLOSE);
    if (s->role) {
        NETFE_FieldText(s->hostport, text, sizeof text);
        // NETFE_ParsePort gives 0 for whatever is not a port, so an empty field and 70000 are both
        // refused here. The state stays idle and the player can correct the field.
        if (NETFE_ParsePort(text) == 0) {
            NETFE_Refuse("OVNOPORT", "NOPORTOK", s->hostport);
            return;
        }
    } else {
        // The address comes before the port: with both missing, the address is asked for first.
        NETFE_FieldText(s->address, text, sizeof text);
        if (text[0] == 0) {
            NETFE_Refuse("OVNOADDRESS", "NOADDRESSOK", s->address);
            return;
        }
        NETFE_FieldText(s->joinport, text, sizeof text);
        if (NETFE_ParsePort(text) == 0) {
            NETFE_Refuse("OVNOPORT", "NOPORTOK", s->joinport);
            return;
        }
    }
    // Only the request is noted here. The loop shows OVCONNECTING at the end of this frame, and
    // addressstep makes the attempt in the next one, so the overlay is up before the link is
    // called.
    s->state = ADDRESS_CONNECT;
}

// The address screen as the connection loop runs it.
static int addressphase(void *record)
{
    // The failure states count as busy as well, which keeps forward and back from acting until the
    // error is dismissed or the fault clears.
    int state = static_cast<NETADDRESSSTRUCT *>(record)->state;
    return state == ADDRESS_CONNECTED ? NETPHASE_UP : state == ADDRESS_IDLE ? NETPHASE_IDLE : NETPHASE_BUSY;
}

static void addressstep(void *record)
{
    NETADDRESSSTRUCT *s = static_cast<NETADDRESSSTRUCT *>(record);
    // There is one edit limit for the whole screen, so it is set each frame for the field being
    // typed in: 15 for the address, otherwise 5 for a port.
    FESCREEN_SetTextEditLimit(FESCREEN_GetEditElement() == s->address ? ADDRESSLIMIT : PORTLIMIT);
    if (s->state == ADDRESS_CONNECT)
        addressconnect(s);
}

static void addressforwardhit(void *record) { addressforward(static_cast<NETADDRESSSTRUCT *>(record)); }

static void addressshow(void *record)
{
    NETADDRESSSTRUCT *s = static_cast<NETADDRESSSTRUCT *>(record);
    // Idle and connected have no overlay to show. The failures hand over the state's address
    // because NETFE_ShowFailure may set it back to idle itself.
    switch (s->state) {
    case ADDRESS_CONNECT:
        NETFE_ShowOverlay(&s->overlay, "OVCONNECTING");
        break;
    case ADDRESS_HOSTFAILED:
        NETFE_ShowFailure(&s->overlay, &s->state, "OVCONNERRHOST");
        break;
    case ADDRESS_JOINFAILED:
        NETFE_ShowFailure(&s->overlay, &s->state, "OVCONNERRJOIN");
        break;
    case ADDRESS_NORASHOST:
    case ADDRESS_NORASJOIN:
        NETFE_ShowFailure(&s->overlay, &s->state, "OVNORAS");
        break;
    }
}

// The body both address screens share. The caller sets the flow first, since only the role is
// known here.
void NETFE_AddressScreen(int role)
{
    // Static because the hooked buttons keep a pointer to it; clearing it drops what the last
    // visit left, so each visit starts idle.
    static NETADDRESSSTRUCT state;
    NETADDRESSSTRUCT *s = &state;
    memset(s, 0, sizeof *s);
    s->role = role;
    if (!FESCREEN_Load("zzunadd.big", "zunadd.fel")) {
        FESCREEN_SetScreen(FESCREEN_MODEMENU);
        return;
    }
    FESCREEN_Start();
    fequitallowed = 0;
    s->address = FELAYOUT_FindElement(felayoutroot, "IPADDRESS");
    s->hostport = FELAYOUT_FindElement(felayoutroot, "HOSTPORT");
    s->joinport = FELAYOUT_FindElement(felayoutroot, "JOINPORT");
    char port[8];
    snprintf(port, sizeof port, "%d", DEFAULTPORT);
    FELAYOUT_SetText(s->hostport, port);
    FELAYOUT_SetText(s->joinport, port);
    // The three buttons share one handler, as each error is left in the same way. NORASOK serves
    // the host's and the joiner's RAS state alike.
    for (const char *ok : {"ERRCONNHOSTOK", "ERRCONNJOINOK", "NORASOK"})
        NETFE_HookButton(ok, s, addressok);
    FESCREEN_HideElementByName(role ? "JOIN" : "HOST");
    FESCREEN_ShowElementByName(role ? "HOST" : "JOIN");
    FESCREEN_SetFrameByName("SUBSUBLIST", role ? 2 : 3);
    // Only the joiner starts out typing: the host's one field already holds the default port.
    if (!role)
        FESCREEN_BeginTextEdit(s->address);
    LINK_Reset();

    // In field order: the record, its overlay, the five callbacks, of which the end of the frame
    // is unused, and 1 to take the menu button together with the input.
    NETCONNECTSTRUCT screen = {s, &s->overlay, addressphase, addressstep, addressforwardhit, addressshow, nullptr, 1};
    NETFE_ConnectLoop(&screen);
}

void NETFE_AddressHostScreen(int)
{
    FESCREEN_SetFlow(netiphostflow, 2);
    NETFE_AddressScreen(1);
}

void NETFE_AddressJoinScreen(int)
{
    FESCREEN_SetFlow(netipjoinflow, 2);
    NETFE_AddressScreen(0);
}

// ---------------------------------------------------------------------------
// FESCREEN_NEWGAMEHOST and FESCREEN_NEWGAMEJOIN: a named game on the local network.

enum { LIST_IDLE = 0, LIST_CONNECT = 1, LIST_HOSTFAILED = 2, LIST_JOINFAILED = 3, LIST_CONNECTED = 4 };

// The record of the named-game screens. selected is an index into names, and the grid shows names
// from index 0 on, so a row of the list and its name share one number.
struct NETGAMELISTSTRUCT {
    int state;
    int role;
    int selected; // -1 none
    NETOVERLAYSTRUCT overlay;
    FELAYOUTSTRUCT *name, *grid;
    char names[LINK_GAMENAMES][LINK_GAMENAMEBYTES];
};

// The rows the list shows at once.
static int gridrows(const FELAYOUTSTRUCT *grid)
{
    // The smaller of the grid's body rows and the rows its height has room for. With 20 body rows,
    // a height of 200 and rows of 24, 200 / 24 gives 8. A usable grid reports at least 1, a
    // missing one 0.
    if (grid == nullptr || grid->grid == nullptr)
        return 0;
    int rows = grid->bodyrows;
    const FEGRIDSTRUCT *g = grid->grid;
    if (g->rowheight > 0 && grid->height / g->rowheight < rows)
        rows = grid->height / g->rowheight;
    return rows > 0 ? rows : 1;
}

void NETFE_FillGameList(FELAYOUTSTRUCT *grid, const char (*names)[LINK_GAMENAMEBYTES], int first, int selected)
{
    if (grid == nullptr || grid->grid == nullptr)
        return;
    FEGRID_ClearText(grid);
    int header = grid->headerrows;
    // Stops at the end of the visible rows or of the names, whichever comes first. With first at
    // 5, the third body row (r = 2) shows names[7].
    for (int r = 0; r < gridrows(grid) && first + r < LINK_GAMENAMES; r++) {
        char name[LINK_GAMENAMEBYTES];
        // The precision caps the read at 31 characters, so a name without an ending zero cannot
        // run on into the next one.
        snprintf(name, sizeof name, "%.*s", LINK_GAMENAMEBYTES - 1, names[first + r]);
        FEGRID_SetCellText(grid, header + r, grid->headercolumns, name);
        // The other rows are reset explicitly, or a row selected earlier would keep its highlight.
        if (first + r == selected)
            FEGRID_SetRowColour(grid, header + r, grid->gridcoloura, FELAYOUT_OPAQUE);
        else
            FEGRID_ResetRowColour(grid, header + r);
    }
    grid->dirty = 1;
}

int NETFE_AskGameList(char (*names)[LINK_GAMENAMEBYTES], int selected)
{
    // names is a pointer here and sizeof would not give the table's size, so it is multiplied out.
    memset(names, 0, (size_t)LINK_GAMENAMES * LINK_GAMENAMEBYTES);
    LINKREQUESTSTRUCT a = {};
    a.names = names;
    // The answer is not looked at: the names were cleared, so a request that fills in nothing
    // leaves an empty list and a selection of -1.
    LINK_Request(LINKREQ_LISTGAMES, &a);
    for (int i = 0; i < LINK_GAMENAMES; i++)
        names[i][LINK_GAMENAMEBYTES - 1] = 0; // a name ends inside its 32 bytes
    // The selection is kept by row, not by name: row 3 stays selected as long as some name stands
    // in it.
    if (selected >= 0 && names[selected][0] == 0)
        selected = -1;
    // Runs only without a selection and stops at the first name found, since that makes selected 0
    // or more.
    for (int i = 0; selected < 0 && i < LINK_GAMENAMES; i++)
        if (names[i][0] != 0)
            selected = i;
    return selected;
}

static void refreshlist(NETGAMELISTSTRUCT *s)
{
    s->selected = NETFE_AskGameList(s->names, s->selected);
    NETFE_FillGameList(s->grid, s->names, 0, s->selected);
}

static void listclick(FELAYOUTSTRUCT *grid)
{
    NETGAMELISTSTRUCT *s = (NETGAMELISTSTRUCT *)grid->userdata;
    int row = 0, column = 0;
    if (s == nullptr || !FEGRID_CellAtPointer(grid, &row, &column))
        return;
    // A click on an empty row or on the row already selected does nothing, not even the sound. The
    // range is checked first because row indexes names.
    if (row < 0 || row >= LINK_GAMENAMES || s->names[row][0] == 0 || row == s->selected)
        return;
    FESCREEN_Sound(FESOUND_MOVE);
    s->selected = row;
    NETFE_FillGameList(s->grid, s->names, 0, s->selected);
}

static void pollserver(FELAYOUTSTRUCT *button)
{
    NETGAMELISTSTRUCT *s = (NETGAMELISTSTRUCT *)button->userdata;
    if (s == nullptr)
        return;
    FESCREEN_Sound(FESOUND_CONFIRM);
    refreshlist(s);
}

static void hostfailok(FELAYOUTSTRUCT *button)
{
    NETGAMELISTSTRUCT *s = (NETGAMELISTSTRUCT *)button->userdata;
    if (s == nullptr)
        return;
    NETFE_HideOverlay(&s->overlay);
    s->state = LIST_IDLE;
    FESCREEN_Sound(FESOUND_CONFIRM);
}

static void joinfailok(FELAYOUTSTRUCT *button)
{
    NETGAMELISTSTRUCT *s = (NETGAMELISTSTRUCT *)button->userdata;
    if (s == nullptr)
        return;
    NETFE_HideOverlay(&s->overlay);
    s->state = LIST_IDLE;
    FESCREEN_Sound(FESOUND_CONFIRM);
    // The game that could not be joined may be gone by now, so the list is asked for again; this
    // is the one step hostfailok does not have.
    refreshlist(s);
}

// The counterpart of addressconnect: it runs once for each forward and always leaves LIST_CONNECT
// for connected or a failure.
static void listconnect(NETGAMELISTSTRUCT *s)
{
    LINK_SetRole(s->role);
    LINKREQUESTSTRUCT a = {};
    a.role = s->role;
    char name[LINK_GAMENAMEBYTES];
    if (s->role) {
        // Only the host opens the link here. The joiner's was opened on entering the screen,
        // because the list of games needed it.
        LINK_Open();
        NETFE_FieldText(s->name, name, sizeof name);
        a.name = name;
        s->state = LINK_Request(LINKREQ_ANNOUNCE, &a) != 0 ? LIST_CONNECTED : LIST_HOSTFAILED;
    } else {
        // -1 means no game is selected and must not be used as an index.
        a.name = s->selected >= 0 ? s->names[s->selected] : "";
        s->state = LINK_Request(LINKREQ_JOINGAME, &a) > 0 ? LIST_CONNECTED : LIST_JOINFAILED;
    }
    if (s->state == LIST_CONNECTED)
        gamesettings.linkedgame = 1;
}

static void listforward(NETGAMELISTSTRUCT *s)
{
    // NETFE_GameChosen shows its own refusal when something is missing; the state then stays idle.
    // Otherwise the attempt waits for liststep in the next frame, with OVCONNECTING already shown.
    if (NETFE_GameChosen(s->role, s->name, s->selected))
        s->state = LIST_CONNECT;
}

// The game list screen as the connection loop runs it.
static int listphase(void *record)
{
    int state = static_cast<NETGAMELISTSTRUCT *>(record)->state;
    // A failure is neither up nor idle, so it counts as busy and holds back forward and back until
    // it is dismissed.
    return state == LIST_CONNECTED ? NETPHASE_UP : state == LIST_IDLE ? NETPHASE_IDLE : NETPHASE_BUSY;
}

static void liststep(void *record)
{
    NETGAMELISTSTRUCT *s = static_cast<NETGAMELISTSTRUCT *>(record);
    if (s->state == LIST_CONNECT)
        listconnect(s);
}

static void listforwardhit(void *record) { listforward(static_cast<NETGAMELISTSTRUCT *>(record)); }

static void listshow(void *record)
{
    NETGAMELISTSTRUCT *s = static_cast<NETGAMELISTSTRUCT *>(record);
    switch (s->state) {
    case LIST_CONNECT:
        NETFE_ShowOverlay(&s->overlay, "OVCONNECTING");
        break;
    case LIST_HOSTFAILED:
        NETFE_ShowFailure(&s->overlay, &s->state, "OVCONNERRHOST");
        break;
    case LIST_JOINFAILED:
        NETFE_ShowFailure(&s->overlay, &s->state, "OVCONNERRJOIN");
        break;
    }
}

// The body both named-game screens share. The host types a name, the joiner picks one from the
// grid, and from there NETFE_ConnectLoop drives either through the callbacks above.
void NETFE_NewGameScreen(int role)
{
    static NETGAMELISTSTRUCT state;
    NETGAMELISTSTRUCT *s = &state;
    memset(s, 0, sizeof *s);
    s->role = role;
    // The cleared record would select row 0, so no selection has to be set by hand.
    s->selected = -1;
    // Has to come before refreshlist further down, which asks the link for its games.
    if (!role) {
        LINK_Open();
        LINK_GetStatus();
    }
    if (!FESCREEN_Load("zzunnew.big", "zunnew.fel")) {
        FESCREEN_SetScreen(FESCREEN_MODEMENU);
        return;
    }
    FESCREEN_Start();
    FEGRID_InitAllGrids();
    fequitallowed = 0;
    s->name = FELAYOUT_FindElement(felayoutroot, "GAMENAME");
    s->grid = FELAYOUT_FindElement(felayoutroot, "GAMELIST");
    // The callbacks get by without the grid: NETFE_FillGameList returns at once when it is null.
    if (s->grid != nullptr) {
        // listclick finds the record through the grid's userdata, so the two are set together.
        s->grid->userdata = s;
        s->grid->activate = listclick;
        if (s->grid->grid != nullptr) {
            // The column of the names takes the grid's whole width.
            FEGRID_SetColumnWidth(s->grid, s->grid->headercolumns, s->grid->width);
            // White names with a shadow, legible on the rows' blue.
            FEGRID_SetColumnTextColour(s->grid, s->grid->headercolumns, 0xFFFFFFFF, 0xFF000000);
        }
    }
    NETFE_HookButton("POLLSERVER", s, pollserver);
    NETFE_HookButton("ERRCONNHOSTOK", s, hostfailok);
    NETFE_HookButton("ERRCONNJOINOK", s, joinfailok);
    FESCREEN_SetTextEditLimit(GAMENAMELIMIT);
    FESCREEN_HideElementByName(role ? "JOIN" : "HOST");
    FESCREEN_ShowElementByName(role ? "HOST" : "JOIN");
    FESCREEN_SetFrameByName("SUBSUBLIST", role ? 2 : 3);
    // The list is first filled here, once the grid has its colours and the link is open. The host
    // has no list to ask for and goes straight to typing the name.
    if (role)
        FESCREEN_BeginTextEdit(s->name);
    else
        refreshlist(s);
    LINK_Reset();

    NETCONNECTSTRUCT screen = {s, &s->overlay, listphase, liststep, listforwardhit, listshow, nullptr, 1};
    NETFE_ConnectLoop(&screen);
}

// Index 2 is this screen's place in the flow, where id 20 stands; the link coming up goes on to 24
// after it.
void NETFE_NewGameHostScreen(int)
{
    FESCREEN_SetFlow(netlanhostflow, 2);
    NETFE_NewGameScreen(1);
}

void NETFE_NewGameJoinScreen(int)
{
    FESCREEN_SetFlow(netlanjoinflow, 2);
    NETFE_NewGameScreen(0);
}
