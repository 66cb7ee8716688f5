// The modem screen (FESCREEN_MODEMJOIN dials, FESCREEN_MODEMHOST waits for a
// call): the modem with its
// initialisation string, the COM port, speed, call-waiting prefix, tone or
// pulse, and the number to dial; the settings saved in "modem.bin". The
// null modem is a direct cable and needs no number.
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
#include "lib/sys/serial.h"

// Lets the player pick a modem or cable, edit its settings and start the connection for a dialling
// or waiting role. The choices live in file statics that outlast a visit, while the screen's own
// record is cleared on entry and reached by the callbacks through userdata. The forward button
// only sets the state and the overlay's name; modemstep then makes the connection through the
// link, and modemshow displays progress or failure. Ports are probed before the cyclers are set
// up, because the probe sets the highest port on offer.
enum { MODEM_IDLE = 0, MODEM_DIAL = 1, MODEM_WAIT = 2, MODEM_FAILED = 3, MODEM_CONNECTED = 4 };
// Indexes into modemcyclers, so the order must match the rows of that table; the last name is
// their count.
enum { COMCYCLER, SPEEDCYCLER, CALLCYCLER, PHONECYCLER, MODEMCYCLERS };
// One less than the buffers that take the text, to leave room for the closing zero.
enum { PROBEPORTS = 8, TEXTLIMIT = NETFE_MODEMTEXTBYTES - 1 };

// Kept across visits (and in "modem.bin"): the cyclers and the list.
static FEOPTIONCYCLESTRUCT modemcyclers[MODEMCYCLERS] = {
    {"COMDOWN", "COMUP", "COMTEXT", 0, 0, 1, nullptr,
     {"COM1", "COM2", "COM3", "COM4", "COM5", "COM6", "COM7", "COM8"}},
    {"BAUDDOWN", "BAUDUP", "BAUDTEXT", 0, 0, 2, nullptr, {"9600", "19200", "57600"}},
    {"CALLDOWN", "CALLUP", "CALLTEXT", 0, 0, 2, nullptr, {"NONE", "*70", "#70"}},
    {"PHONEDOWN", "PHONEUP", "PHONETEXT", 0, 0, 1, nullptr, {"TONE", "PULSE"}},
};
// The top visible entry and the chosen one. Entry 0 is the direct cable: modemconnect and
// modemforward test for it by that number.
static int modemfirst, modemselected;

struct NETMODEMSTRUCT {
    int state;
    int role; // 1 waits for a call, 0 dials
    // Set by modemforward before the state becomes MODEM_DIAL or MODEM_WAIT, since modemshow
    // passes it on in those states.
    const char *dialoverlay;
    NETOVERLAYSTRUCT overlay;
    FELAYOUTSTRUCT *init, *phone, *list, *bar;
};

static int modemrows(const FELAYOUTSTRUCT *grid)
{
    if (grid == nullptr || grid->grid == nullptr)
        return 1;
    int rows = grid->bodyrows;
    // Counts only rows that fit the element's height: 10 body rows of height 20 in a height of 120
    // give 6.
    if (grid->grid->rowheight > 0 && grid->height / grid->grid->rowheight < rows)
        rows = grid->height / grid->grid->rowheight;
    // At least 1, so that the scrolling sum in netmodembarmoved holds for an empty or absent grid
    // as well.
    return rows > 0 ? rows : 1;
}

static void filllist(NETMODEMSTRUCT *s)
{
    FELAYOUTSTRUCT *grid = s->list;
    if (grid == nullptr || grid->grid == nullptr)
        return;
    // Cleared first, as the loop may stop before the last row when the modems run out, and old
    // names would remain there.
    FEGRID_ClearText(grid);
    int header = grid->headerrows;
    for (int r = 0; r < modemrows(grid) && modemfirst + r < LINK_ModemCount(); r++) {
        FEGRID_SetCellText(grid, header + r, grid->headercolumns, LINK_ModemEntry(modemfirst + r)->name);
        if (modemfirst + r == modemselected)
            FEGRID_SetRowColour(grid, header + r, grid->gridcoloura, FELAYOUT_OPAQUE);
        else
            FEGRID_ResetRowColour(grid, header + r);
    }
    grid->dirty = 1;
}

// Replaces whatever is in the field, including the player's own edits, so callers use it only when
// the modem changes or the screen opens.
static void takeinit(NETMODEMSTRUCT *s)
{
    FELAYOUT_SetText(s->init, LINK_ModemEntry(modemselected)->init);
}

static void netmodemlistclick(FELAYOUTSTRUCT *grid)
{
    NETMODEMSTRUCT *s = (NETMODEMSTRUCT *)grid->userdata;
    int row = 0, column = 0;
    if (s == nullptr || !FEGRID_CellAtPointer(grid, &row, &column))
        return;
    int modem = modemfirst + row;
    // A click on the modem already chosen does nothing, which also keeps an initialisation string
    // the player has edited.
    if (modem < 0 || modem >= LINK_ModemCount() || modem == modemselected)
        return;
    FESCREEN_Sound(FESOUND_MOVE);
    modemselected = modem;
    if (s->bar != nullptr)
        FESCREEN_SetScrollPos(s->bar, modem, 0);
    filllist(s);
    takeinit(s);
}

static void netmodembarmoved(FELAYOUTSTRUCT *bar, int position)
{
    NETMODEMSTRUCT *s = (NETMODEMSTRUCT *)bar->userdata;
    if (s == nullptr || position < 0 || position >= LINK_ModemCount())
        return;
    modemselected = position;
    int rows = modemrows(s->list);
    // Moves the window just enough to show the choice: with 6 rows and the top at 0, position 8
    // gives 8 + 1 - 6 = 3, so entries 3 to 8 show.
    if (position < modemfirst)
        modemfirst = position;
    else if (position >= modemfirst + rows)
        modemfirst = position + 1 - rows;
    FESCREEN_Sound(FESOUND_MOVE);
    filllist(s);
    takeinit(s);
}

static void failok(FELAYOUTSTRUCT *button)
{
    NETMODEMSTRUCT *s = (NETMODEMSTRUCT *)button->userdata;
    if (s == nullptr)
        return;
    FESCREEN_Sound(FESOUND_CONFIRM);
    NETFE_HideOverlay(&s->overlay);
    // Without this modemshow would find MODEM_FAILED again and put the overlay back up.
    s->state = MODEM_IDLE;
}

static void netmodemsavehit(FELAYOUTSTRUCT *button)
{
    NETMODEMSTRUCT *s = (NETMODEMSTRUCT *)button->userdata;
    if (s == nullptr)
        return;
    FESCREEN_Sound(FESOUND_CONFIRM);
    NETMODEMSETTINGSSTRUCT m = {};
    // The list position and cycler values come from the statics, but the two texts must be read
    // from the fields, where the player's edits are.
    m.first = modemfirst;
    m.selected = modemselected;
    m.port = modemcyclers[COMCYCLER].value;
    m.speed = modemcyclers[SPEEDCYCLER].value;
    m.callwaiting = modemcyclers[CALLCYCLER].value;
    m.dialling = modemcyclers[PHONECYCLER].value;
    NETFE_FieldText(s->phone, m.phone, sizeof m.phone);
    NETFE_FieldText(s->init, m.init, sizeof m.init);
    if (!NETFE_WriteModemFile(&m))
        FESCREEN_RunOverlay("OVSAVEFAIL", "SAVEFAILOK", nullptr, nullptr);
}

static void netmodemloadhit(FELAYOUTSTRUCT *button)
{
    NETMODEMSTRUCT *s = (NETMODEMSTRUCT *)button->userdata;
    if (s == nullptr)
        return;
    FESCREEN_Sound(FESOUND_CONFIRM);
    NETMODEMSETTINGSSTRUCT m;
    // 0 means no file and a negative number a failed load. Both return before a setting is
    // touched, so the screen keeps its present values.
    int read = NETFE_ReadModemFile(modemcyclers[COMCYCLER].maximum, &m);
    if (read == 0) {
        FESCREEN_RunOverlay("OVNOFILE", "NOFILEOK", nullptr, nullptr);
        return;
    }
    if (read < 0) {
        FESCREEN_RunOverlay("OVLOADFAIL", "LOADFAILOK", nullptr, nullptr);
        return;
    }
    modemfirst = m.first;
    modemselected = m.selected;
    modemcyclers[COMCYCLER].value = m.port;
    modemcyclers[SPEEDCYCLER].value = m.speed;
    modemcyclers[CALLCYCLER].value = m.callwaiting;
    modemcyclers[PHONECYCLER].value = m.dialling;
    filllist(s);
    FELAYOUT_SetText(s->phone, m.phone);
    FELAYOUT_SetText(s->init, m.init); // after the list: the file's string wins
    // The values were changed behind the cyclers' backs, so they are set up again just as when the
    // screen opens.
    FESCREEN_InitOptionCyclers(modemcyclers, MODEMCYCLERS);
    if (s->bar != nullptr)
        FESCREEN_SetScrollPos(s->bar, modemselected, 0);
    FESCREEN_Frame();
}

// The highest COM port that opens becomes the cycler's top; with none the
// top stays as it was.
static void probeports(void)
{
    // Goes down from the top, so the first port that opens is the highest. Port 0 (COM1) is not
    // probed. If only port 2 opens, the cycler offers COM1 to COM3, the ones between included. A
    // port is closed again right after its test.
    for (int port = PROBEPORTS - 1; port >= 1; port--) {
        serialopen(port);
        int open = isportopen(port);
        serialclose(port);
        if (open) {
            modemcyclers[COMCYCLER].maximum = port;
            break;
        }
    }
    // The value is kept from the last visit and may lie above a top that has since come down.
    if (modemcyclers[COMCYCLER].value > modemcyclers[COMCYCLER].maximum)
        modemcyclers[COMCYCLER].value = 0;
}

static void modemconnect(NETMODEMSTRUCT *s)
{
    LINK_Open();
    LINK_SetRole(s->role);
    int port = modemcyclers[COMCYCLER].value, baud = NETFE_SpeedCode(modemcyclers[SPEEDCYCLER].value);
    int answer;
    // The cable needs only role, port and speed; a real modem also gets the texts, read from the
    // fields at this moment so that late edits count.
    if (modemselected == 0) {
        LINKREQUESTSTRUCT a = {};
        a.role = s->role;
        a.port = port;
        a.baud = baud;
        answer = LINK_Request(LINKREQ_CABLE, &a);
    } else {
        char init[NETFE_MODEMTEXTBYTES], phone[NETFE_MODEMTEXTBYTES];
        NETFE_FieldText(s->init, init, sizeof init);
        NETFE_FieldText(s->phone, phone, sizeof phone);
        // The last argument is true for tone dialling, the cycler's value 0, and false for pulse.
        answer = LINK_Dial(s->role, port, baud, init, NETFE_CallWaitingText(modemcyclers[CALLCYCLER].value), phone,
                           modemcyclers[PHONECYCLER].value == 0);
    }
    s->state = answer != 0 ? MODEM_CONNECTED : MODEM_FAILED;
    if (answer != 0)
        gamesettings.linkedgame = 1;
}

static void modemforward(NETMODEMSTRUCT *s)
{
    FESCREEN_Sound(FESOUND_CLOSE);
    // The waiting side needs no number, so it goes ahead without looking at the phone field.
    if (s->role) {
        s->dialoverlay = "OVWAITING";
        s->state = MODEM_WAIT;
        return;
    }
    char phone[NETFE_MODEMTEXTBYTES];
    NETFE_FieldText(s->phone, phone, sizeof phone);
    // The cable may go ahead with an empty number; a modem may not.
    if (modemselected == 0 || phone[0] != 0) {
        s->dialoverlay = "OVDIALING";
        s->state = MODEM_DIAL;
        return;
    }
    // The state stays idle here, so no attempt is made, and the player is put into the field that
    // has to be filled.
    FESCREEN_RunOverlay("OVNOPHONE", "NOPHONEOK", nullptr, nullptr);
    FESCREEN_BeginTextEdit(s->phone);
}


// The modem screen as the connection loop runs it.
static int modemphase(void *record)
{
    int state = static_cast<NETMODEMSTRUCT *>(record)->state;
    // Dialling, waiting and failed all count as busy.
    return state == MODEM_CONNECTED ? NETPHASE_UP : state == MODEM_IDLE ? NETPHASE_IDLE : NETPHASE_BUSY;
}

static void modemstep(void *record)
{
    NETMODEMSTRUCT *s = static_cast<NETMODEMSTRUCT *>(record);
    if (s->state == MODEM_DIAL || s->state == MODEM_WAIT)
        modemconnect(s);
}

static void modemforwardhit(void *record) { modemforward(static_cast<NETMODEMSTRUCT *>(record)); }

static void modemshow(void *record)
{
    NETMODEMSTRUCT *s = static_cast<NETMODEMSTRUCT *>(record);
    if (s->state == MODEM_DIAL || s->state == MODEM_WAIT)
        NETFE_ShowOverlay(&s->overlay, s->dialoverlay);
    else if (s->state == MODEM_FAILED)
        NETFE_ShowFailure(&s->overlay, &s->state, "OVCONNERR");
}

void NETFE_ModemScreen(int role)
{
    // Static because the elements' userdata and the connection loop hold pointers to it; it is
    // cleared on each visit.
    static NETMODEMSTRUCT state;
    NETMODEMSTRUCT *s = &state;
    memset(s, 0, sizeof *s);
    s->role = role;
    // The choice is left from an earlier visit or a loaded file, so it is checked before it is
    // used as an index into the modem list.
    if (modemselected < 0 || modemselected >= LINK_ModemCount())
        modemselected = 0;
    if (!FESCREEN_Load("zmodem.big", "modem.fel")) {
        FESCREEN_SetScreen(FESCREEN_MODEMENU);
        return;
    }
    FESCREEN_Start();
    FEGRID_InitAllGrids();
    fequitallowed = 0;
    // Has to run before the cyclers are set up, as it may change the top and the value of the COM
    // cycler.
    probeports();
    FESCREEN_InitOptionCyclers(modemcyclers, MODEMCYCLERS);
    s->init = FELAYOUT_FindElement(felayoutroot, "INITSTRING");
    s->phone = FELAYOUT_FindElement(felayoutroot, "PHONENUMBER");
    s->list = FELAYOUT_FindElement(felayoutroot, "MODEMLIST");
    s->bar = FELAYOUT_FindElement(felayoutroot, "MODEMLISTSB");
    NETFE_HookButton("OK", s, failok);
    NETFE_HookButton("SAVEBUTTON", s, netmodemsavehit);
    NETFE_HookButton("LOADBUTTON", s, netmodemloadhit);
    if (s->list != nullptr) {
        // The list's callbacks find the record through userdata and do nothing while it is null.
        s->list->userdata = s;
        s->list->activate = netmodemlistclick;
        if (s->list->grid != nullptr) {
            FEGRID_SetColumnWidth(s->list, s->list->headercolumns, s->list->width);
            // White names with a shadow, legible on the rows' blue.
            FEGRID_SetColumnTextColour(s->list, s->list->headercolumns, 0xFFFFFFFF, 0xFF000000);
        }
    }
    if (s->bar != nullptr) {
        s->bar->userdata = s;
        FELAYOUT_SetChangeCallback(s->bar, netmodembarmoved);
    }
    FESCREEN_SetScrollBar("MODEMLISTSB", LINK_ModemCount(), modemselected);
    filllist(s);
    // Also on a return visit the field starts with the chosen modem's own string; an edited one
    // comes back only by loading the file.
    takeinit(s);
    FESCREEN_SetTextEditLimit(TEXTLIMIT);
    // A waiting modem dials nothing, so the number is hidden; the dialling side starts in that
    // field.
    if (role) {
        FESCREEN_HideElementByName("PHONEGROUP");
        FESCREEN_SetFrameByName("SUBSUBLIST", 0);
    } else {
        FESCREEN_SetFrameByName("SUBSUBLIST", 1);
        FESCREEN_BeginTextEdit(s->phone);
    }
    LINK_Reset();
    // Cleared on entry, so it is set only once modemconnect succeeds.
    gamesettings.linkedgame = 0;

    NETCONNECTSTRUCT screen = {s, &s->overlay, modemphase, modemstep, modemforwardhit, modemshow, nullptr, 1};
    NETFE_ConnectLoop(&screen);
}

// Selects the dialling flow first, then runs the shared screen in role 0; the host version below
// does the same with role 1.
void NETFE_ModemJoinScreen(int)
{
    FESCREEN_SetFlow(netmodemdialflow, 2);
    NETFE_ModemScreen(0);
}

void NETFE_ModemHostScreen(int)
{
    FESCREEN_SetFlow(netmodemwaitflow, 2);
    NETFE_ModemScreen(1);
}
