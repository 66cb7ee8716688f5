// The in-game graphics options page and its resolution list. The page's
// value rows edit the menu copies of the options (the page's handlers in
// gfxoptions.cpp apply them while it is open); the resolution list is
// rebuilt from the mode table each time it opens.
#include "game/render/gfxmenu.h"

#include "game/league/settings.h"
#include "game/render/gfxmodes.h"
#include "game/render/render.h"
#include "game/render/scene.h"
#include "game/records/gamestate.h"

namespace {

const char *const QUALITY3[3] = {"High", "Medium", "Low"};
const char *const QUALITY4[4] = {"High", "Medium", "Low", "Off"};
const char *const QUALITY2[2] = {"High", "Low"};
const char *const ONOFF[2] = {"Off", "On"};

MENUVALUELISTSTRUCT playerlist = {3, 0, &gfxoptmenu[RENDEROPT_PLAYER], nullptr, QUALITY3};
MENUVALUELISTSTRUCT shadowlist = {4, 0, &gfxoptmenu[RENDEROPT_SHADOW], nullptr, QUALITY4};
MENUVALUELISTSTRUCT fieldlist = {2, 0, &gfxoptmenu[RENDEROPT_FIELD], nullptr, QUALITY2};
MENUVALUELISTSTRUCT traillist = {2, 0, &gfxoptmenu[RENDEROPT_TRAIL], nullptr, ONOFF};

// The page takes the options afresh every tick before the navigation
// changes a copy.
int loadvalues(int)
{
    return GFXOPT_LoadMenuValues();
}

PAUSEMENUITEMSTRUCT optionitems[GFXMENU_ROWS] = {
    {"Graphics Resolution", MENUITEM_ACTION, nullptr, GFXOPT_BuildModeMenu},
    {"Check Resolutions", MENUITEM_SUBMENU, &gfxcheckmenu, nullptr},
    {"Player Quality", MENUITEM_VALUELIST, &playerlist, nullptr},
    {"Shadow Quality", MENUITEM_VALUELIST, &shadowlist, nullptr},
    {"Field Quality", MENUITEM_VALUELIST, &fieldlist, nullptr},
    {"Ball Trail", MENUITEM_VALUELIST, &traillist, nullptr},
    {"", MENUITEM_TITLE, nullptr, nullptr},
    {"P90 Default Settings", MENUITEM_ACTION, nullptr, GFXOPT_PresetP90},
    {"P133 Default Settings", MENUITEM_ACTION, nullptr, GFXOPT_PresetP133},
    {"P200 Default Settings", MENUITEM_ACTION, nullptr, GFXOPT_PresetP200},
};

// The dialog opens with its cursor on "Continue"; the check closes it and
// opens the new list itself.
PAUSEMENUITEMSTRUCT checkitems[3] = {
    {"Check Resolutions", MENUITEM_TITLE, nullptr, nullptr},
    {"", MENUITEM_TITLE, nullptr, nullptr},
    {"Continue", MENUITEM_ACTION, nullptr, GFXOPT_ProbeModes},
};

PAUSEMENUITEMSTRUCT resolutionitems[1 + GFXMODE_RECORDS];

} // namespace

PAUSEMENUSTRUCT gfxoptionsmenu = {GFXMENU_ROWS, 0, 1, nullptr, loadvalues, GFXOPT_MenuHandler, nullptr, nullptr,
                                  optionitems};
PAUSEMENUSTRUCT gfxresolutionmenu = {1, 0, 1, nullptr, nullptr, nullptr, nullptr, nullptr, resolutionitems};
PAUSEMENUSTRUCT gfxcheckmenu = {3, 0, 1, nullptr, nullptr, PAUSEMENU_SelectSecondItem, nullptr, nullptr, checkitems};

void GFXOPT_SetResolutionRows(void)
{
    int count = gfxmodes.count < 0 ? 0 : gfxmodes.count > GFXMODE_RECORDS ? GFXMODE_RECORDS : gfxmodes.count;
    resolutionitems[0] = {"Graphics Resolution", MENUITEM_TITLE, nullptr, nullptr};
    for (int i = 0; i < count; i++)
        resolutionitems[1 + i] = {gfxmodes.records[i].name, MENUITEM_ACTION, nullptr, PAUSEMENU_ChangeResolution};
    gfxresolutionmenu.itemCount = static_cast<int8_t>(1 + count);
    gfxresolutionmenu.cursor = static_cast<uint8_t>(gfxmodes.selected + 1);
}

void GFXOPT_BuildModeMenu(void)
{
    PAUSEMENUSTRUCT &m = gfxresolutionmenu;
    GFXOPT_SetResolutionRows();
    PAUSEMENU_DisableItem(&m, -1);
    PAUSEMENU_EnableItem(&m, 0);
    // The manager panels need the whole 640 x 480.
    for (int i = 0; i + 1 < m.itemCount; i++) {
        const GFXMODERECORDSTRUCT &r = gfxmodes.records[i];
        if (gamesettings.managermode == 0 || (r.width >= 640 && r.height >= 480))
            PAUSEMENU_EnableItem(&m, i + 1);
    }
    int current = gfxmodes.selected + 1;
    PAUSEMENU_PushMenu(&m);
    // Opening puts the cursor on the first row that can be chosen; the
    // list opens on the mode in use when that one can be.
    if (current > 0 && current < m.itemCount && (m.items[current].flags & MENUITEM_HIDDEN) == 0)
        m.cursor = static_cast<uint8_t>(current);
}

void GFXOPT_EnableMenuItems(void)
{
    PAUSEMENUSTRUCT *m = &gfxoptionsmenu;
    PAUSEMENU_EnableItem(m, -1);
    bool linked = gamestate.linkplay != 0;
    if (acceleratorflag == 0) {
        PAUSEMENU_DisableItem(m, linked ? GFXMENU_CHECK : GFXMENU_TRAIL);
        return;
    }
    // The card runs at 640 x 480 and draws its own field.
    PAUSEMENU_DisableItem(m, GFXMENU_CHECK);
    if (!linked) {
        PAUSEMENU_DisableItem(m, GFXMENU_RESOLUTION);
        PAUSEMENU_DisableItem(m, GFXMENU_FIELD);
    }
}
