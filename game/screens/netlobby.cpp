// The online lobby (FESCREEN_LOBBY): a game service lists the games other
// players offer at a skill level; the player offers one by name (host) or
// joins one from the list. The service is reached through the link, whose
// transport this program ships without: it is reported unreachable.
#include <cstdio>
#include <cstring>

#include "game/fe/fe.h"
#include "game/fe/feflow.h"
#include "game/fe/fegrid.h"
#include "game/fe/fescreen.h"
#include "game/league/settings.h"
#include "game/screens/netfe.h"
#include "game/screens/screens.h"
#include "game/records/link.h"
#include "lib/sys/timer.h"

// Runs the online lobby as a state machine over one static record. The button callbacks change the
// role, the selection or the state; the hooks handed to NETFE_ConnectLoop act on them: lobbystep
// sends a due query or connection request, lobbyshow puts up the overlay that belongs to a state,
// and lobbyendframe leaves the screen or counts down to the next list fetch. A joiner's query
// empties the old list and, when answered, fetches the new one. A connection sets
// gamesettings.linkedgame, and both ways out in lobbyendframe clear it.
enum {
    LOBBY_IDLE = 0,
    LOBBY_CONNECT = 1,
    LOBBY_HOSTFAILED = 2,
    LOBBY_JOINFAILED = 3,
    LOBBY_CONNECTED = 4,
    LOBBY_SERVICE = 5,
    LOBBY_UNREACHABLE = 6,
    LOBBY_NORASHOST = 7,
    LOBBY_NORASJOIN = 8,
    LOBBY_NOTCP = 9,
    LOBBY_LEAVE = 10,
};
// The two refresh values count frames, not ticks: lobbyendframe takes one off per call, so after a
// press of the poll button the list is fetched on its 60th call.
enum { FIRSTREFRESH = 2, POLLREFRESH = 60, SERVICEWAITTICKS = 100, NETLOBBYNAMELIMIT = 31 };

// Fills the record that goes with a query or an offer. The level is the one varying part; the rest
// is constants and zeros, so two records for the same level are identical.
void NETFE_LobbyRecord(int level, uint8_t bytes[LINK_LOBBYRECORDBYTES])
{
    memset(bytes, 0, LINK_LOBBYRECORDBYTES);
    // Stores the lowest byte first whatever the machine's own byte order: 32 at offset 56 becomes
    // the hex bytes 20 00 00 00.
    auto put32 = [&](int at, int32_t v) {
        for (int i = 0; i < 4; i++)
            bytes[at + i] = (uint8_t)((uint32_t)v >> (8 * i));
    };
    put32(48, 2);
    put32(52, 1);
    put32(56, 32);
    put32(112, 1);
    put32(40, level);
}

struct NETLOBBYSTRUCT {
    int state;
    int role; // 1 host, 0 join
    // selected is an index into names, with -1 for no game; first is the index of the game in the
    // top visible row.
    int selected, first;
    int refresh;     // frames until the list is fetched, 0 none pending
    int lastlevel;   // the level of the last query
    // Kept beside lastlevel because the roles have separate level groups: a different level counts
    // as a change only while the role is the same.
    int lastrole;
    NETOVERLAYSTRUCT overlay;
    FERADIOGROUPSTRUCT hostlevel, joinlevel;
    FELAYOUTSTRUCT *name, *grid, *bar;
    // An empty string marks a slot without a game; a click on it is ignored and connect refuses to
    // join it.
    char names[LINK_GAMENAMES][LINK_GAMENAMEBYTES];
};
static NETLOBBYSTRUCT lobby;

// The two groups are independent, so switching the role can change the level without a level
// button being touched.
static int level(const NETLOBBYSTRUCT *s)
{
    return s->role ? s->hostlevel.chosen : s->joinlevel.chosen;
}

// The visible button is the one that switches away: role 1 shows the HOST group together with
// JOINBUTTON, role 0 the reverse.
static void showrole(NETLOBBYSTRUCT *s)
{
    FESCREEN_HideElementByName(s->role ? "JOIN" : "HOST");
    FESCREEN_ShowElementByName(s->role ? "HOST" : "JOIN");
    FESCREEN_HideElementByName(s->role ? "HOSTBUTTON" : "JOINBUTTON");
    FESCREEN_ShowElementByName(s->role ? "JOINBUTTON" : "HOSTBUTTON");
    FESCREEN_SetFrameByName("SUBSUBLIST", s->role ? 2 : 3);
}

static void filllist(NETLOBBYSTRUCT *s)
{
    NETFE_FillGameList(s->grid, s->names, s->first, s->selected);
    // With no selection (-1) there is no position to show, so the bar is left where it is.
    if (s->bar != nullptr && s->selected >= 0)
        FESCREEN_SetScrollPos(s->bar, s->selected, 0);
}

// The old selection goes in and the returned one replaces it before the list is drawn, so the
// highlight belongs to the new names.
static void fetchlist(NETLOBBYSTRUCT *s)
{
    s->selected = NETFE_AskGameList(s->names, s->selected);
    filllist(s);
}

// The service query: the joiner's asks for the games at its level; the
// host only gets ready to name its game.
static void query(NETLOBBYSTRUCT *s)
{
    LINK_ClearBuffer();
    // Noted before the request goes out, so that lobbystep finds no difference on the next frame
    // and does not repeat a query that failed.
    s->lastlevel = level(s);
    s->lastrole = s->role;
    // The host returns before the link is opened; connect opens it when the game is offered.
    if (s->role) {
        showrole(s);
        FESCREEN_BeginTextEdit(s->name);
        return;
    }
    uint8_t record[LINK_LOBBYRECORDBYTES];
    NETFE_LobbyRecord(s->joinlevel.chosen, record);
    LINK_Open();
    LINKREQUESTSTRUCT a = {};
    a.level = s->joinlevel.chosen;
    a.record = record;
    int answer = LINK_Request(LINKREQ_QUERY, &a);
    // Only the first query of a visit finds this state. It goes back to idle here, before the
    // answer is judged, so that a failure state set below is kept.
    if (s->state == LOBBY_SERVICE) {
        s->state = LOBBY_IDLE;
        NETFE_HideOverlay(&s->overlay);
    }
    // The old level's games are dropped whatever the answer was, so a failed query leaves an empty
    // list and not games from another level.
    s->selected = -1;
    s->first = 0;
    memset(s->names, 0, sizeof s->names);
    filllist(s);
    if (answer > 0) {
        showrole(s);
        fetchlist(s);
    } else {
        // Answers -1 and -2 have overlays of their own; 0 and other negative answers count as
        // unreachable, and that overlay's OK button leads out of the lobby.
        s->state = answer == -1 ? LOBBY_NORASJOIN : answer == -2 ? LOBBY_NOTCP : LOBBY_UNREACHABLE;
    }
}

// Makes one attempt for the current role and leaves the result in state, from which lobbyshow
// picks the failure overlay.
static void connect(NETLOBBYSTRUCT *s)
{
    LINK_SetRole(s->role);
    LINKREQUESTSTRUCT a = {};
    a.role = s->role;
    char name[LINK_GAMENAMEBYTES];
    if (s->role) {
        NETFE_FieldText(s->name, name, sizeof name);
        uint8_t record[LINK_LOBBYRECORDBYTES];
        NETFE_LobbyRecord(s->hostlevel.chosen, record);
        LINK_Open();
        a.name = name;
        a.level = s->hostlevel.chosen;
        a.record = record;
        int answer = LINK_Request(LINKREQ_OFFER, &a);
        // An answer of 0 gives LOBBY_HOSTFAILED here, not LOBBY_UNREACHABLE as in query: after its
        // OK the host is back in the idle lobby and can try again.
        s->state = answer > 0     ? LOBBY_CONNECTED
                   : answer == -1 ? LOBBY_NORASHOST
                   : answer == -2 ? LOBBY_NOTCP
                                  : LOBBY_HOSTFAILED;
    } else {
        // The first test guards the second, as -1 is no index into names. Without a named game the
        // join fails here and no request is sent.
        if (s->selected < 0 || s->names[s->selected][0] == 0) {
            s->state = LOBBY_JOINFAILED;
            return;
        }
        a.name = s->names[s->selected];
        s->state = LINK_Request(LINKREQ_JOINLOBBY, &a) > 0 ? LOBBY_CONNECTED : LOBBY_JOINFAILED;
    }
    if (s->state == LOBBY_CONNECTED)
        gamesettings.linkedgame = 1;
}

// Only marks the attempt; lobbystep makes it, and lobbyshow has the connecting overlay for the
// state in between.
static void forward(NETLOBBYSTRUCT *s)
{
    if (NETFE_GameChosen(s->role, s->name, s->selected))
        s->state = LOBBY_CONNECT;
}

// ---------------------------------------------------------------------------
// The buttons.

static void rolehit(FELAYOUTSTRUCT *button)
{
    NETLOBBYSTRUCT *s = &lobby;
    FESCREEN_Sound(FESOUND_CONFIRM);
    s->role = strcmp(button->name, "HOSTBUTTON") == 0 ? 1 : 0;
    // The query also notes the new role and its level, so lobbystep does not take the other
    // group's level for a change and query again.
    query(s);
}

// Starts the countdown that lobbyendframe runs down; for a host it runs out without a fetch.
static void pollhit(FELAYOUTSTRUCT *)
{
    NETLOBBYSTRUCT *s = &lobby;
    if (s->refresh > 0)
        return; // a refresh is already on its way
    s->refresh = POLLREFRESH;
    FESCREEN_Sound(FESOUND_CONFIRM);
}

static void listhit(FELAYOUTSTRUCT *grid)
{
    NETLOBBYSTRUCT *s = &lobby;
    int row = 0, column = 0;
    if (!FEGRID_CellAtPointer(grid, &row, &column))
        return;
    // Rows count from the top of the visible part: with first at 4, a click on row 2 means game 6.
    int game = s->first + row;
    if (game < 0 || game >= LINK_GAMENAMES || s->names[game][0] == 0 || game == s->selected)
        return;
    FESCREEN_Sound(FESOUND_MOVE);
    s->selected = game;
    filllist(s);
}

static void netlobbybarmoved(FELAYOUTSTRUCT *, int position)
{
    NETLOBBYSTRUCT *s = &lobby;
    if (position < 0 || position >= LINK_GAMENAMES)
        return;
    s->selected = position;
    int rows = s->grid != nullptr && s->grid->bodyrows > 0 ? s->grid->bodyrows : 1;
    // Scrolls just far enough to show the selection: with 8 rows and first at 0, position 9 gives
    // first = 9 + 1 - 8 = 2, so games 2 to 9 show.
    if (position < s->first)
        s->first = position;
    else if (position >= s->first + rows)
        s->first = position + 1 - rows;
    // Draws the list directly because filllist would also write the position back to the bar that
    // has just reported it.
    NETFE_FillGameList(s->grid, s->names, s->first, s->selected);
}

// Two states share this overlay and its button, so the state decides: an unreachable service
// leaves the lobby, a failed offer returns to it.
static void netlobbyhostfailok(FELAYOUTSTRUCT *)
{
    NETLOBBYSTRUCT *s = &lobby;
    FESCREEN_Sound(FESOUND_CONFIRM);
    NETFE_HideOverlay(&s->overlay);
    s->state = s->state == LOBBY_UNREACHABLE ? LOBBY_LEAVE : LOBBY_IDLE;
}

static void requeryok(FELAYOUTSTRUCT *button)
{
    NETLOBBYSTRUCT *s = &lobby;
    FESCREEN_Sound(FESOUND_CONFIRM);
    NETFE_HideOverlay(&s->overlay);
    // Set for NORASOK and NOTCPOK. A joiner then leaves, while a host goes on to query, which puts
    // it back in the name field.
    int missing = strcmp(button->name, "ERRCONNJOINOK") != 0;
    // Must come before query, which may store a new failure state here.
    s->state = LOBBY_IDLE;
    if (missing && !s->role) {
        s->state = LOBBY_LEAVE;
        return;
    }
    query(s);
}

// The overlay of a state, unless the link's poll says the fault has gone.
static void showstate(NETLOBBYSTRUCT *s, const char *name)
{
    // While the overlay is up the function ends here, so the link is not polled again on each
    // frame.
    if (NETFE_OverlayShown(&s->overlay, name))
        return;
    if (LINK_Request(LINKREQ_POLL, nullptr) != 0) {
        NETFE_HideOverlay(&s->overlay);
        // Read before the state is reset. A failed join asks for the list again, and if that query
        // fails too, its state waits for the next lobbyshow.
        int joinfailed = s->state == LOBBY_JOINFAILED;
        s->state = LOBBY_IDLE;
        FESCREEN_Sound(FESOUND_CONFIRM);
        if (joinfailed)
            query(s);
        return;
    }
    // The connecting overlay is still up from the attempt and has to come down before the
    // failure's own is shown.
    if (NETFE_OverlayShown(&s->overlay, "OVCONNECTING"))
        NETFE_HideOverlay(&s->overlay);
    NETFE_ShowOverlay(&s->overlay, name);
}

static const FEBUTTONTABLE lobbybuttons[] = {{"SETUP", FESCREEN_MODEMENU}, {nullptr, 0}};

// Index and value are the same number, 0 to 2, in the order of the arguments. The name pointers
// are kept, not copied, so they must outlive the group; the callers pass literals.
static FERADIOGROUPSTRUCT levels(const char *rookie, const char *pro, const char *allstar)
{
    FERADIOGROUPSTRUCT g = {};
    g.count = 3;
    g.names[0] = rookie;
    g.names[1] = pro;
    g.names[2] = allstar;
    for (int i = 0; i < 3; i++)
        g.values[i] = i;
    return g;
}

// The wait for the service after its overlay is up: 100 library ticks.
static void servicewait(void)
{
    // Without a running timer there are no ticks to wait for.
    if (timerrate.load() <= 0)
        return;
    uint32_t start = getticks();
    // The cap of 400 frames ends the wait even if the tick count stands still.
    for (int frames = 0; frames < 4 * SERVICEWAITTICKS && getticks() - start < SERVICEWAITTICKS; frames++)
        FESCREEN_Frame();
}

// The lobby as the connection loop runs it: no input while it waits on the
// service, and the menu button only while idle, at the end of the frame.
static int lobbyphase(void *record)
{
    int state = static_cast<NETLOBBYSTRUCT *>(record)->state;
    if (state == LOBBY_CONNECTED)
        return NETPHASE_UP;
    if (state == LOBBY_SERVICE)
        return NETPHASE_WAITING;
    // The remaining states, from a connection attempt through the failures to LOBBY_LEAVE, count
    // as busy.
    return state == LOBBY_IDLE ? NETPHASE_IDLE : NETPHASE_BUSY;
}

static void lobbystep(void *record)
{
    NETLOBBYSTRUCT *s = static_cast<NETLOBBYSTRUCT *>(record);
    // The level check comes before the connection, so if both fall in one frame connect works with
    // the list of the level now chosen, and a failed query replaces LOBBY_CONNECT and cancels the
    // attempt.
    if (level(s) != s->lastlevel && s->role == s->lastrole)
        query(s);
    if (s->state == LOBBY_CONNECT)
        connect(s);
}

static void lobbyforward(void *record) { forward(static_cast<NETLOBBYSTRUCT *>(record)); }

static void lobbyshow(void *record)
{
    NETLOBBYSTRUCT *s = static_cast<NETLOBBYSTRUCT *>(record);
    switch (s->state) {
    case LOBBY_CONNECT:
        NETFE_ShowOverlay(&s->overlay, "OVCONNECTING");
        break;
    case LOBBY_HOSTFAILED:
    case LOBBY_UNREACHABLE:
        showstate(s, "OVCONNERRHOST");
        break;
    case LOBBY_JOINFAILED:
        // The same test as in showstate, so the buffer is cleared when the failure is first shown
        // and not on each frame after.
        if (!NETFE_OverlayShown(&s->overlay, "OVCONNERRJOIN"))
            LINK_ClearBuffer();
        showstate(s, "OVCONNERRJOIN");
        break;
    case LOBBY_NORASHOST:
    case LOBBY_NORASJOIN:
        showstate(s, "OVNORAS");
        break;
    case LOBBY_NOTCP:
        showstate(s, "OVNOTCP");
        break;
    }
}

// Leaving after an unreachable service's OK, or by the menu button while
// idle; else the list's refresh countdown.
static int lobbyendframe(void *record)
{
    NETLOBBYSTRUCT *s = static_cast<NETLOBBYSTRUCT *>(record);
    if (s->state == LOBBY_LEAVE) {
        NETFE_HideOverlay(&s->overlay);
        gamesettings.linkedgame = 0;
        LINK_ClearBuffer();
        FESCREEN_PrevInFlow();
        return 1;
    }
    // No step back in the flow is made here, unlike above: the button table itself names the mode
    // menu as the target.
    if (s->state == LOBBY_IDLE && FESCREEN_CheckButtons(lobbybuttons) != 0) {
        gamesettings.linkedgame = 0;
        LINK_ClearBuffer();
        return 1;
    }
    // Reached only when the screen is not being left. A refresh of 2 becomes 1 on the first call
    // and 0 on the second, which fetches; a count already at 0 stays there.
    if (s->refresh > 0 && --s->refresh == 0 && !s->role)
        fetchlist(s);
    return 0;
}

void NETFE_LobbyScreen(int)
{
    NETLOBBYSTRUCT *s = &lobby;
    memset(s, 0, sizeof *s);
    // Zero would select the first game. The cleared role is 0, so the lobby opens on the joiner's
    // side.
    s->selected = -1;
    FESCREEN_SetFlow(netlobbyflow, 2);
    if (!FESCREEN_Load("zzunsprt.big", "zunsport.fel")) {
        FESCREEN_SetScreen(FESCREEN_MODEMENU);
        return;
    }
    FESCREEN_Start();
    FEGRID_InitAllGrids();
    fequitallowed = 0;
    s->name = FELAYOUT_FindElement(felayoutroot, "GAMENAME");
    s->grid = FELAYOUT_FindElement(felayoutroot, "GAMELIST");
    s->bar = FELAYOUT_FindElement(felayoutroot, "GAMELISTSB");
    if (s->grid != nullptr) {
        s->grid->activate = listhit;
        if (s->grid->grid != nullptr) {
            FEGRID_SetColumnWidth(s->grid, s->grid->headercolumns, s->grid->width);
            // White names with a shadow, legible on the rows' blue.
            FEGRID_SetColumnTextColour(s->grid, s->grid->headercolumns, 0xFFFFFFFF, 0xFF000000);
        }
    }
    if (s->bar != nullptr)
        FELAYOUT_SetChangeCallback(s->bar, netlobbybarmoved);
    FESCREEN_SetScrollBar("GAMELISTSB", LINK_GAMENAMES, 0);
    NETFE_HookButton("HOSTBUTTON", s, rolehit);
    NETFE_HookButton("JOINBUTTON", s, rolehit);
    NETFE_HookButton("POLLBUTTON", s, pollhit);
    NETFE_HookButton("ERRCONNHOSTOK", s, netlobbyhostfailok);
    for (const char *ok : {"ERRCONNJOINOK", "NORASOK", "NOTCPOK"})
        NETFE_HookButton(ok, s, requeryok);
    FESCREEN_SetTextEditLimit(NETLOBBYNAMELIMIT);
    LINK_Open();
    s->hostlevel = levels("HOSTROOKIE", "HOSTPRO", "HOSTALLSTAR");
    s->joinlevel = levels("JOINROOKIE", "JOINPRO", "JOINALLSTAR");
    FESCREEN_InitRadioGroup(&s->hostlevel);
    FESCREEN_InitRadioGroup(&s->joinlevel);
    showrole(s);
    LINK_Reset();
    // Set before the first query, which looks for this state to know that the service overlay must
    // come down.
    s->state = LOBBY_SERVICE;
    NETFE_ShowOverlay(&s->overlay, "OVSERVERCONNECT");
    // These frames run with the overlay up even when servicewait returns at once for want of a
    // timer.
    FESCREEN_Frame();
    FESCREEN_Frame();
    servicewait();
    s->refresh = FIRSTREFRESH;
    query(s);

    // The hooks get s back as their record; it points at the static lobby, which the button
    // callbacks use as well.
    NETCONNECTSTRUCT screen = {s, &s->overlay, lobbyphase, lobbystep, lobbyforward, lobbyshow, lobbyendframe, 0};
    NETFE_ConnectLoop(&screen);
}
