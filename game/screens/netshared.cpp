// What the linked-play screens share: the text of an entry field without
// its caret, the state-driven overlays (shown as the focus root until
// their OK button or the link's poll closes them), and the sound hook.
#include <cstdio>
#include <cstring>

#include "game/fe/fescreen.h"
#include "game/league/settings.h"
#include "game/present/present.h"
#include "game/screens/netfe.h"
#include "game/screens/screens.h"
#include "game/records/link.h"

int NETFE_SoundCommandHook(int, int)
{
    return 0;
}

void NETFE_FieldText(FELAYOUTSTRUCT *field, char *out, int size)
{
    out[0] = 0;
    if (field == nullptr || size <= 0)
        return;
    snprintf(out, (size_t)size, "%s", FELAYOUT_GetText(field));
    size_t n = strlen(out);
    if (FESCREEN_GetEditElement() == field && n > 0 && out[n - 1] == '_')
        out[n - 1] = 0;
}

int NETFE_ParsePort(const char *text)
{
    if (text == nullptr || text[0] == 0 || strlen(text) > 5)
        return 0;
    int port = 0;
    for (const char *c = text; *c != 0; c++) {
        if (*c < '0' || *c > '9')
            return 0;
        port = port * 10 + (*c - '0');
    }
    return port >= 1 && port <= 65535 ? port : 0;
}

void NETFE_ShowOverlay(NETOVERLAYSTRUCT *o, const char *name)
{
    FELAYOUTSTRUCT *e = FELAYOUT_FindElement(felayoutroot, name);
    if (e == nullptr || o->shown == e)
        return;
    if (o->shown != nullptr)
        FESCREEN_HideElement(o->shown);
    FESCREEN_ShowElement(e);
    FESCREEN_SetFocusRoot(e);
    o->shown = e;
    o->opened = 1;
}

void NETFE_HideOverlay(NETOVERLAYSTRUCT *o)
{
    if (o->shown == nullptr)
        return;
    FESCREEN_HideElement(o->shown);
    FESCREEN_ResetFocusRoot();
    o->shown = nullptr;
}

int NETFE_OverlayShown(const NETOVERLAYSTRUCT *o, const char *name)
{
    return o->shown != nullptr && strcmp(o->shown->name, name) == 0;
}

void NETFE_HookButton(const char *name, void *record, FEELEMENTFUNC hit)
{
    FELAYOUTSTRUCT *b = FELAYOUT_FindElement(felayoutroot, name);
    if (b == nullptr)
        return;
    b->userdata = record;
    b->activate = hit;
}

// One frame, and a second when an overlay was just opened so that it is
// on the page before the screen waits again.
void NETFE_Frame(NETOVERLAYSTRUCT *o)
{
    FESCREEN_Frame();
    if (o->opened) {
        o->opened = 0;
        FESCREEN_Frame();
    }
}

static const FEBUTTONTABLE setupbutton[] = {{"SETUP", FESCREEN_MODEMENU}, {nullptr, 0}};

// A connection screen's input for one frame: 1 for forward while idle; -1
// when the screen is left, by back while idle or by the menu button, with
// the link-up flag and the link buffer cleared; else 0.
static int connectioninput(int idle, int menubutton)
{
    int event = FESCREEN_PollInput();
    FESCREEN_DispatchEvent(event);
    if (event == FEEVENT_FORWARD && idle)
        return 1;
    if (event == FEEVENT_BACK && idle) {
        gamesettings.linkedgame = 0;
        LINK_ClearBuffer();
        FESCREEN_PrevInFlow();
        return -1;
    }
    if (menubutton && FESCREEN_CheckButtons(setupbutton) != 0) {
        gamesettings.linkedgame = 0;
        LINK_ClearBuffer();
        return -1;
    }
    return 0;
}

void NETFE_ConnectLoop(const NETCONNECTSTRUCT *c)
{
    for (;;) {
        c->step(c->record);
        int phase = c->phase(c->record);
        if (phase != NETPHASE_UP && phase != NETPHASE_WAITING) {
            int input = connectioninput(phase == NETPHASE_IDLE, c->menuwithinput);
            if (input < 0)
                break;
            if (input > 0)
                c->forward(c->record);
        }
        c->show(c->record);
        if (c->phase(c->record) == NETPHASE_UP) {
            NETFE_HideOverlay(c->overlay);
            FESCREEN_NextInFlow();
            break;
        }
        if (c->endframe != nullptr && c->endframe(c->record))
            break;
        NETFE_Frame(c->overlay);
    }
    NETFE_HideOverlay(c->overlay);
    FESCREEN_End();
    FESCREEN_Unload();
}

void NETFE_ShowFailure(NETOVERLAYSTRUCT *o, int *state, const char *name)
{
    if (NETFE_OverlayShown(o, name))
        return;
    if (LINK_Request(LINKREQ_POLL, nullptr) != 0) {
        NETFE_HideOverlay(o);
        *state = 0;
        FESCREEN_Sound(FESOUND_CONFIRM);
        return;
    }
    LINK_ClearBuffer();
    NETFE_ShowOverlay(o, name); // in place of the attempt's own overlay
}

void NETFE_Refuse(const char *overlay, const char *ok, FELAYOUTSTRUCT *field)
{
    FESCREEN_RunOverlay(overlay, ok, nullptr, nullptr);
    if (field != nullptr)
        FESCREEN_BeginTextEdit(field);
}

int NETFE_GameChosen(int role, FELAYOUTSTRUCT *name, int selected)
{
    FESCREEN_Sound(FESOUND_CLOSE);
    if (role) {
        char text[LINK_GAMENAMEBYTES];
        NETFE_FieldText(name, text, sizeof text);
        if (text[0] == 0) {
            NETFE_Refuse("OVNOGAME", "NOGAMEOK", name);
            return 0;
        }
    } else if (selected < 0) {
        NETFE_Refuse("OVINVALID", "INVALIDOK", nullptr);
        return 0;
    }
    return 1;
}

void NETFE_DropLink(NETOVERLAYSTRUCT *o)
{
    NETFE_HideOverlay(o);
    gamesettings.linkedgame = 0;
    LINK_ClearBuffer();
    EMANAGER_ResetState();
}
