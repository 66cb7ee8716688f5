// A screen's life cycle: its layout loaded from its archive, started, one
// presented frame at a time, ended and unloaded; the button table that
// turns a pressed button into a flow step, and the modal overlays.
#include <cstdio>
#include <cstring>
#include <string>

#include "game/audio/sound.h"
#include "game/fe/fedraw.h"
#include "game/fe/fescreen.h"
#include "game/league/settings.h"
#include "game/render/scene.h"
#include "game/match/game.h"
#include "game/records/install.h"
#include "lib/cmn/big.h"
#include "lib/cmn/loadfile.h"
#include "lib/cmn/mem.h"
#include "lib/cmn/msg.h"
#include "lib/cmn/random.h"
#include "lib/gfx/colour.h"
#include "lib/gfx/fill.h"
#include "lib/gfx/move.h"
#include "lib/gfx/shape.h"
#include "lib/gfx/window.h"
#include "lib/sys/mouse.h"
#include "lib/sys/systask.h"

enum : uint32_t { BLACK = 0xFF000000u };
enum { NAMEBYTES = 64 };

FELAYOUTSTRUCT *fepreviousfocus;
FELAYOUTSTRUCT *fehitpart;
FELAYOUTSTRUCT *fepreviouspart;
int fehighlightreset;
int fequitallowed;

static void *screenarchive;        // the whole archive, held while the screen is loaded
static const SHAPESTRUCT *cursor;  // drawn at the pointer, null none
static int firstframe;

void FESCREEN_Sound(int cue)
{
    logmessage(&fechannel, 0, "FESCREEN_Sound - CUE %d\n", cue);
    SOUND_Command(cue, 0);
}

// The name cut at its last "." with the extension put on.
static void withextension(const char *name, const char *extension, char out[NAMEBYTES])
{
    snprintf(out, NAMEBYTES, "%s", name);
    char *dot = strrchr(out, '.');
    if (dot != nullptr)
        *dot = 0;
    size_t used = strlen(out);
    snprintf(out + used, NAMEBYTES - used, "%s", extension);
}

// Every record of the screen before: its layout root and focus records.
static void clearscreenrecords(void)
{
    felayoutroot = fefocusroot = fefocused = feediting = fepressed = nullptr;
    fepreviousfocus = fehitpart = fepreviouspart = nullptr;
    fehighlightreset = 0;
    feoptionsecondlevel = 0;
}

int FESCREEN_Load(const char *archive, const char *layout)
{
    releasewindow();
    FESCREEN_Sound(FESOUND_OPEN);
    FELAYOUT_ClearSlots();
    clearscreenrecords();

    char archivename[NAMEBYTES], layoutname[NAMEBYTES];
    withextension(layout, FETEXT_GetLanguage() == 1 ? ".fsl" : ".fel", layoutname);
    withextension(archive, ".big", archivename);
    if (gamesettings.linkedgame)
        runsystemtasks(0);

    std::string path = INSTALL_FrontEndPath(archivename);
    screenarchive = PICTURE_LoadArchive(path.c_str());
    int offset = 0, bytes = 0;
    size_t size = screenarchive != nullptr ? (size_t)blocksize(screenarchive) : 0;
    if (screenarchive == nullptr) {
        // Why the archive gave nothing: a person mends the file or its
        // folder, not the layout.
        FATAL("fe\\fescreen", "FESCREEN_Load - NO LAYOUT %s IN %s: THE ARCHIVE %s\n", layoutname, archivename,
              filefault(path.c_str()));
        FESCREEN_Unload();
        return 0;
    }
    if (locatebigentrysized(screenarchive, size, layoutname, -1, &offset, &bytes) == nullptr) {
        FATAL("fe\\fescreen", "FESCREEN_Load - NO LAYOUT %s IN %s\n", layoutname, archivename);
        FESCREEN_Unload();
        return 0;
    }
    // A cut archive may still hold its layout; the pictures and fonts past
    // its end are not drawn, and the log says which file lost them.
    if (!bigwhole(screenarchive, size, size))
        logmessage(&fechannel, 0, "FESCREEN_Load - ARCHIVE '%s' IS DAMAGED: WHAT LIES PAST ITS END IS NOT DRAWN\n",
                   archivename);
    felayoutarchive = screenarchive;
    felayoutarchivesize = size;
    fequitallowed = 1;
    FELAYOUT_ClearSlotArchives();
    if (gamesettings.linkedgame)
        runsystemtasks(0);

    FELAYOUTSTRUCT *root = nullptr;
    if (!FELAYOUT_Load((const char *)screenarchive + offset, (size_t)bytes, layoutname, &root)) {
        FATAL("fe\\fescreen", "FESCREEN_Load - %s\n", felayouterror);
        FESCREEN_Unload();
        return 0;
    }
    return 1;
}

void FESCREEN_Start(void)
{
    FELAYOUTSTRUCT *root = felayoutroot;
    FELAYOUT_LoadShapes(root, 0);
    FELAYOUT_LoadFonts(root, 0);
    FELAYOUT_BuildDrawList(root);
    FESCREEN_FocusFirstSelectable(root);
    // The clear leaves no surface locked.
    if (!FEDRAW_InGame() && backwindow()) {
        clearwindow(rgbcolour(BLACK));
        releasewindow();
    }
    FEDRAW_InitZones(FEDRAW_DrawElements, FEDRAW_ZONES);
    FEDRAW_MarkAllDirty();
    firstframe = 1;
    FEDRAW_ClearSlides();
    FEDRAW_StartSlides();
    FEINPUT_ResetTimers(&feinput);
}

// The pointer's picture at the pointer, its rectangle one pixel larger on
// the top and left redrawn by the next frame.
static void drawcursor(void)
{
    if (cursor == nullptr)
        return;
    int x = feinput.x + shapexpos(cursor), y = feinput.y + shapeypos(cursor);
    drawshape(cursor, x, y);
    FEDRAW_AddDirtyRect(x - 1, y - 1, shapewidth(cursor) + 1, shapeheight(cursor) + 1);
}

void FESCREEN_Frame(void)
{
    // Each menu frame takes one number from the generator, so where it
    // stands when a game begins follows from the time spent in the menus. Not with a fixed seed
    // (LB_SEED), which names the game: the weather and the sky drawn at the
    // set-up must not follow the menus' pace, which on the real clock is
    // the machine's.
    if (uint32_t number; !GAME_FixedSeed(&number))
        getrandom();
    FE_CheckQuiet();
    FELAYOUT_BuildDrawList(felayoutroot);
    if (firstframe) {
        firstframe = 0;
        FEDRAW_FadeInBackground();
        FEDRAW_RunSlides();
    }
    FEDRAW_SelectMainWindow();
    drawcursor();
    FEDRAW_RedrawDirty();
    FEDRAW_Flip();
    // The sound manager runs once a frame: the streamer's service, the menu
    // tracks' rotation and the background bank's poll live on it. It runs
    // after the flip has let the surface go: the next menu track starts its
    // reader thread, which a thread holding a locked surface may not do,
    // and a screen's own drawing between frames may have left it locked.
    SOUND_Update();
    // A pressed flag lasts exactly one frame.
    if (fepressed != nullptr) {
        fepressed->pressed = 0;
        fepressed = nullptr;
    }
}

void (*fescreenendhook)(void);

void FESCREEN_End(void)
{
    FELAYOUT_BuildDrawList(felayoutroot);
    if (fescreenendhook != nullptr)
        fescreenendhook();
    FEDRAW_SelectMainWindow();
    FEDRAW_RedrawDirty();
    // LB_SCREENSHOT: every menu screen as it is left, whole in the back page.
    if (!FEDRAW_InGame() && RENDER_ScreenshotFolder() != nullptr)
        RENDER_WriteScreenshot(RENDER_ScreenshotFolder());
    FEDRAW_Flip();
    FEINPUT_SetEvent(&feinput, 0);
    FEINPUT_ResetTimers(&feinput);
    if (!FEDRAW_InGame())
        FEDRAW_FreeZones();
}

void FESCREEN_Unload(void)
{
    FESCREEN_Sound(FESOUND_CLOSE);
    FELAYOUT_Free();
    clearscreenrecords();
    if (screenarchive != nullptr)
        freememadr(screenarchive);
    screenarchive = nullptr;
    felayoutarchive = nullptr;
    felayoutarchivesize = 0;
    FELAYOUT_FreeSlotArchives();
    setbig(nullptr);
}

void FESCREEN_SetMouseCursor(const SHAPESTRUCT *picture)
{
    cursor = picture;
}

// A button shows its pressed state while its second child is shown.
static int showspressed(const FELAYOUTSTRUCT *e)
{
    return e != nullptr && e->child != nullptr && e->child->next != nullptr && e->child->next->state >= 0;
}

int FESCREEN_CheckButtons(const FEBUTTONTABLE *table)
{
    if (table == nullptr || table[0].name == nullptr)
        return 0;
    FELAYOUTSTRUCT *f = fefocused;
    if (f != nullptr && strcmp(f->name, "SETUP") == 0 && showspressed(f) && fequitallowed) {
        FESCREEN_Sound(FESOUND_CONFIRM);
        fequitallowed = 0;
        int quit = FESCREEN_QuitModePrompt();
        fequitallowed = 1;
        if (quit)
            return FEEVENT_QUITMODE;
    }
    for (int i = 0; table[i].name != nullptr; i++) {
        if (f == nullptr || strcmp(f->name, table[i].name) != 0 || !showspressed(f))
            continue;
        if (table[i].action == FEACTION_NEXT)
            FESCREEN_NextInFlow();
        else if (table[i].action != FEACTION_SCREEN)
            FESCREEN_SetScreen(table[i].action);
        return 1;
    }
    return 0;
}

int FESCREEN_RunOverlay(const char *name, const char *first, const char *second, const char *third)
{
    int allowed = fequitallowed;
    fequitallowed = 0;
    FEOVERLAYREPLY reply = {};
    FELAYOUTSTRUCT *overlay = name != nullptr ? FELAYOUT_FindElement(felayoutroot, name) : nullptr;
    if (overlay == nullptr) {
        fequitallowed = allowed;
        return 0;
    }
    const char *names[3] = {first, second, third};
    int installed = 0;
    for (int i = 0; i < 3; i++) {
        FELAYOUTSTRUCT *b = names[i] != nullptr ? FELAYOUT_FindElement(overlay->child, names[i]) : nullptr;
        reply.buttons[i] = b;
        if (b == nullptr)
            continue;
        b->activate = FESCREEN_ModalButtonHit;
        b->pressed = 0;
        b->userdata = &reply;
        installed++;
    }
    if (installed == 0) {
        // Nothing could ever end it: answer as a refusal would.
        logmessage(&fechannel, 0, "FESCREEN_RunOverlay - OVERLAY %s HAS NONE OF ITS BUTTONS\n", name);
        fequitallowed = allowed;
        return 0;
    }
    FESCREEN_ShowElement(overlay);
    FESCREEN_SetFocusRoot(overlay);
    while (reply.result == 0) {
        FESCREEN_DispatchEvent(FESCREEN_PollInput());
        FESCREEN_Frame();
    }
    FESCREEN_ResetFocusRoot();
    FESCREEN_HideElement(overlay);
    for (FELAYOUTSTRUCT *b : reply.buttons)
        if (b != nullptr)
            b->userdata = nullptr; // the reply ends with this call
    fequitallowed = allowed;
    return reply.result;
}

void FESCREEN_ModalButtonHit(FELAYOUTSTRUCT *button)
{
    FEOVERLAYREPLY *reply = button != nullptr ? (FEOVERLAYREPLY *)button->userdata : nullptr;
    if (reply == nullptr)
        return;
    if (button == reply->buttons[0]) {
        reply->result = 1;
        FESCREEN_Sound(FESOUND_CONFIRM);
    } else if (button == reply->buttons[1]) {
        reply->result = 2;
        FESCREEN_Sound(reply->buttons[2] == nullptr ? FESOUND_CANCEL : FESOUND_CONFIRM);
    } else if (button == reply->buttons[2]) {
        reply->result = 3;
        FESCREEN_Sound(FESOUND_CANCEL);
    }
}

void FESCREEN_HideElement(FELAYOUTSTRUCT *e)
{
    if (e == nullptr)
        return;
    if (e == fepreviousfocus)
        fepreviousfocus = nullptr;
    if (e == fepreviouspart)
        fepreviouspart = nullptr;
    if (e->state < 0)
        return;
    e->state = -1;
    e->timerlength = 0;
    FELAYOUT_InvalidateElement(e);
}

void FESCREEN_HideElementByName(const char *name)
{
    FESCREEN_HideElement(FELAYOUT_FindElement(felayoutroot, name));
}

void FESCREEN_ShowElement(FELAYOUTSTRUCT *e)
{
    if (e == nullptr || e->state >= 0)
        return;
    if (e->kind == FEKIND_BUTTON)
        FESCREEN_SetButtonState(e, FEBUTTON_NORMAL);
    else
        e->state = 0;
    e->dirty = 1;
    FELAYOUTSTRUCT *bar = FELAYOUT_OptionBar();
    if (bar != nullptr && e->name[0] != 0 && FELAYOUT_FindElement(bar->child, e->name) != nullptr)
        FESCREEN_SetOptionGroup(2);
}

void FESCREEN_ShowElementByName(const char *name)
{
    FESCREEN_ShowElement(FELAYOUT_FindElement(felayoutroot, name));
}

void FESCREEN_HelpPage(FELAYOUTSTRUCT *help)
{
    if (help == nullptr)
        return;
    if (help->state >= 0) {
        if (!FESCREEN_IsPressedByName(help, "OKBUTTON"))
            return;
        FESCREEN_HideElement(help);
        FELAYOUT_BuildDrawList(felayoutroot);
        FESCREEN_SetFocusRoot(FELAYOUT_FindElement(felayoutroot, "SCREEN1"));
        FEDRAW_MarkAllDirty();
    } else if (FESCREEN_IsPressedByName(felayoutroot, "HELP")) {
        FESCREEN_ShowElement(help);
        FELAYOUT_BuildDrawList(felayoutroot);
        FESCREEN_SetFocusRoot(help);
    }
}

static void moveall(FELAYOUTSTRUCT *first, int dx, int dy, int siblings)
{
    FELAYOUTSTRUCT *stack[FELAYOUT_DRAWLISTMAX + 2];
    int n = 0;
    if (first != nullptr)
        stack[n++] = first;
    while (n > 0) {
        FELAYOUTSTRUCT *e = stack[--n];
        e->x = (int16_t)(e->x + dx);
        e->y = (int16_t)(e->y + dy);
        if (e->next != nullptr && (siblings || e != first) && n < FELAYOUT_DRAWLISTMAX + 2)
            stack[n++] = e->next;
        if (e->child != nullptr && n < FELAYOUT_DRAWLISTMAX + 2)
            stack[n++] = e->child;
    }
}

void FESCREEN_MoveElement(FELAYOUTSTRUCT *e, int dx, int dy)
{
    moveall(e, dx, dy, 0);
}

void FESCREEN_MoveSiblings(FELAYOUTSTRUCT *first, int dx, int dy)
{
    moveall(first, dx, dy, 1);
}

void FESCREEN_SetButtonStateShape(FELAYOUTSTRUCT *button, int state, int n)
{
    static const char *const states[4] = {"BTN_NORMAL", "BTN_PRESSED", "BTN_HIGHLIGHT", "BTN_DISABLE"};
    if (button == nullptr || state < 0 || state > 3)
        return;
    FELAYOUTSTRUCT *child = FELAYOUT_FindElement(button->child, states[state]);
    if (child == nullptr || child->picture == nullptr || child->shapenumber < 0 ||
        child->shapenumber >= FELAYOUT_SLOTS)
        return;
    const FESHAPESLOTSTRUCT &slot = feshapeslots[child->shapenumber];
    if (slot.file == nullptr || n < 0 || n >= getshapecount(slot.file))
        return;
    const SHAPESTRUCT *picture = getshape(slot.file, n);
    if (picture == nullptr)
        return;
    child->picture = picture;
    child->dirty = 1;
}
