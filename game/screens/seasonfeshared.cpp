// Small helpers the league modes' screens share.
#include <cstdio>
#include <cstring>

#include "game/fe/fe.h"
#include "game/fe/fegrid.h"
#include "game/fe/feflow.h"
#include "game/fe/fescreen.h"
#include "game/league/league.h"
#include "game/league/save.h"
#include "game/league/settings.h"
#include "game/league/userrec.h"
#include "game/screens/seasonfe.h"
#include "lib/gfx/shape.h"
#include "lib/sys/systask.h"

void SEASONFE_SetText(const char *name, const char *text)
{
    FELAYOUTSTRUCT *e = FELAYOUT_FindElement(felayoutroot, name);
    FELAYOUT_SetText(e, text);
    // The flag is set without comparing texts, so writing the same text again marks the element
    // too.
    if (e != nullptr)
        e->dirty = 1;
}

void SEASONFE_StandingsTextColours(FELAYOUTSTRUCT *grid)
{
    // The grid is written without a null check, so the caller must have found it first. The reset
    // comes last, once all three defaults are in place.
    grid->headertextcolour = 0xFFFFFFFFu;
    grid->bodytextcolour = 0xFFFFFFFFu;
    grid->shadowcolour = 0xFF000000u;
    FEGRID_ResetTextColours(grid);
}

int SEASONFE_OpenScreen(const char *big, const char *layout, const char *titlename, int title)
{
    if (!FESCREEN_Load(big, layout)) {
        // The call can return, so the 0 below tells the caller to stop before using any element of
        // the layout.
        exitprogramstatus(1);
        return 0;
    }
    FESCREEN_Start();
    FESCREEN_SetFrameByName(titlename, title);
    FESCREEN_HideElementByName("HELP");
    return 1;
}

void SEASONFE_KeepManagerName(int club)
{
    FELAYOUTSTRUCT *e = FELAYOUT_FindElement(felayoutroot, "NAMETEXT");
    if (e == nullptr)
        return;
    char name[LEAGUE_MANAGERNAMEBYTES] = {};
    // One byte is held back, so the zero-filled buffer always ends in a terminator and a longer
    // text is cut.
    size_t n = strnlen(e->textbuffer, sizeof name - 1);
    memcpy(name, e->textbuffer, n);
    // While NAMETEXT is being edited, "ANN_" is kept as "ANN"; once editing has ended, a trailing
    // '_' counts as part of the name.
    if (FESCREEN_GetEditElement() == e && n > 0 && name[n - 1] == '_')
        name[n - 1] = 0;
    // The whole slot is overwritten, zeros included, so a shorter name leaves no tail of the
    // previous one.
    memcpy(LEAGUE_GetBlock()->frontend[club], name, sizeof name);
}

void SEASONFE_SetPicture(FELAYOUTSTRUCT *e, const char *id)
{
    if (e == nullptr || e->shapenumber < 0 || e->shapenumber >= FELAYOUT_SLOTS)
        return;
    const void *file = feshapeslots[e->shapenumber].file;
    char name[4] = {0, 0, 0, 0};
    // Ids are four bytes with no terminator needed: "user" fills all four, while a shorter id is
    // padded with zeros.
    memcpy(name, id, strnlen(id, 4));
    const SHAPESTRUCT *picture = file != nullptr ? findshape(file, name) : nullptr;
    // A failed lookup leaves the element's old id and picture together, still matching.
    if (picture == nullptr)
        return;
    snprintf(e->pictureid, sizeof e->pictureid, "%.4s", id);
    e->picture = picture;
    e->dirty = 1;
}

void SEASONFE_SetPictureByName(const char *name, const char *id)
{
    SEASONFE_SetPicture(FELAYOUT_FindElement(felayoutroot, name), id);
}

// ---------------------------------------------------------------------------
// The league modes' set-up screens.

int SEASONFE_StartSetup(const char *big, const char *layout, const int32_t *flow, int id, int mode,
                        FEOPTIONCYCLESTRUCT *cyclers, int count)
{
    if (!FESCREEN_Load(big, layout)) {
        exitprogramstatus(1);
        return 0;
    }
    FESCREEN_Start();
    // The mode menu's table opens the screen by its id: the mode's flow
    // goes on from the screen's place in it.
    if (FEFLOWLIST != flow || FEFLOWLIST[feflowposition] != id) {
        // Skipped when this flow already stands at this screen, so the position and both mode
        // settings then stay as they were.
        FESCREEN_SetFlow(flow, 1);
        gamesettings.femode = gamesettings.gamemode = (uint8_t)mode;
    }
    FESCREEN_InitOptionCyclers(cyclers, count);
    FESCREEN_HideElementByName("HELP");
    gamesettings.userrecmode = 0; // the records' cycler decides again on FORWARD
    return 1;
}

void SEASONFE_SetupForward(int records)
{
    // A nonzero choice is itself the mode handed on, not just a yes or no.
    if (records != 0)
        USERREC_SetMode(records);
    else
        USERREC_Disable();
    FESCREEN_NextInFlow();
}

// Meant to run every frame: leaving is tested first, and innings moved off nine while records are
// kept are put back on the next call.
int SEASONFE_SetupFrame(int event, FELAYOUTSTRUCT *help, FEOPTIONCYCLESTRUCT *innings, int records)
{
    static const FEBUTTONTABLE setupbuttons[] = {{"SETUP", FESCREEN_MODEMENU}, {nullptr, 0}};
    if (event == FEEVENT_BACK) {
        FESCREEN_PrevInFlow();
        return 1;
    }
    if (FESCREEN_CheckButtons(setupbuttons) != 0)
        return 1;
    FESCREEN_HelpPage(help);
    // With records kept a game is nine innings.
    if (records != 0 && innings->value != SEASONFE_NINEINNINGS)
        FESCREEN_SetOptionCycler(innings, SEASONFE_NINEINNINGS);
    return 0;
}

int SEASONFE_AskSuspendedGame(void)
{
    if (!SAVE_HasGameImage())
        return SEASONFE_PLAYDAY;
    FESCREEN_Sound(FESOUND_CONFIRM);
    switch (FESCREEN_PlayGamePrompt()) {
    case 1:
        // Past the user mode and the controllers: the game resumes.
        feflowposition += 2;
        FESCREEN_NextInFlow();
        return SEASONFE_RESUME;
    case 2:
        return SEASONFE_PLAYDAY; // cleared
    // Any answer but 1 or 2 lands here, and the flow position is untouched.
    default:
        return SEASONFE_STAY;
    }
}
