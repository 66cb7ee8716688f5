// The manager layout: opened once per game when manager mode is on, its
// element names resolved, freed at the end of the game; and the small
// operations on its elements the panel cycle uses.
#include <cstdio>
#include <cstring>
#include <string>

#include "game/fe/fe.h"
#include "game/fe/fedraw.h"
#include "game/fe/fegrid.h"
#include "game/fe/felayout.h"
#include "game/fe/fescreen.h"
#include "game/present/emanager.h"
#include "game/present/emanagergroups.h"
#include "game/present/emanagerlayout.h"
#include "game/present/emanagerpages.h"
#include "game/records/gamestate.h"
#include "game/records/install.h"
#include "lib/cmn/big.h"
#include "lib/cmn/loadfile.h"
#include "lib/cmn/mem.h"

// The position of each name is its element's number: the pointer found for entry i lands in
// emanagerelements[i], which the code indexes with the EMEL_ constants. A name added, dropped or
// moved here therefore needs the same change in that enumeration. An entry left short at the end
// would be a null pointer, because EMEL_COUNT fixes the array's size.
const char *const emanagerelementnames[EMEL_COUNT] = {
    "OFFENSE", "DEFENSE", "LBLOGO", "OFFCONTROLGRP", "OFFBASERUNGRP", "OFFROSTGRP", "OFFROSTEXTGRP",
    "OFFDEFPITCHGRP", "OFFDEFPOSGRP", "OFFDEFROSTGRP", "OFFSTART", "OFFSTOP", "OFFAUTOBUTTON", "OFFSB",
    "OFFSBSMALL", "OFFSTATS", "OFFTODAY", "OFFSITUATION", "OFFEXTENDED", "OFFBATTING", "OFFDEFENSE",
    "OFFBULLPEN", "OFFDEFSB", "OFFDEFLINEUP", "OFFDEFBENCH", "OFFDEFPITCHER", "OFFSWINGGRP",
    "OFFBUNTGRP", "OFFRUNNERSGRP", "OFFSTRATEGYGRP", "OFFLEADOFFGRP", "OFFZONEGRP", "OFFSWING",
    "OFFBUNT", "OFFRUNNERS", "OFFSTRATEGY", "OFFSWINGCONTACT", "OFFSWINGNORMAL", "OFFSWINGPOWER",
    "OFFSWINGTAKE", "OFFBUNTSAC", "OFFBUNTFORHIT", "OFFBUNTSQ", "OFFBUNTSS", "OFFLOOKFORGRP",
    "OFFLOOKFOR1", "OFFLOOKFOR2", "OFFLOOKFOR3", "OFFLOOKFOR4", "OFFSTEAL2ND", "OFFSTEAL3RD",
    "OFFSTEALHOME", "OFFLEADOFF1A", "OFFLEADOFF1N", "OFFLEADOFF1C", "OFFLEADOFF2A", "OFFLEADOFF2N",
    "OFFLEADOFF2C", "OFFLEADOFF3A", "OFFLEADOFF3N", "OFFLEADOFF3C", "OFFRUN1A", "OFFRUN1N", "OFFRUN1C",
    "OFFRUN2A", "OFFRUN2N", "OFFRUN2C", "OFFRUN3A", "OFFRUN3N", "OFFRUN3C", "OFFSTRATSACFLY",
    "OFFSTRATHITRUN", "OFFSTRATMOVERUN", "OFFSTRATSWING", "OFFZONEK", "OFFZONEUR", "OFFZONEUL",
    "OFFZONELL", "OFFZONELR", "OFFHCHARTL", "OFFHCHARTC", "OFFHCHARTR", "OFFHZONEK", "OFFHZONEUL",
    "OFFHZONEUR", "OFFHZONELL", "OFFHZONELR", "OFFHFIELDL", "OFFHFIELDC", "OFFHFIELDR", "OFFDEFPITCH",
    "OFFDEFPITCHZONE", "OFFDEFFIELD", "OFFDEFFIELD1B", "OFFDEFFIELD2B", "OFFDEFFIELD3B",
    "OFFDEFFIELDSS", "OFFDEFFIELDLF", "OFFDEFFIELDCF", "OFFDEFFIELDRF", "OFFCONTROLREST",
    "OFFCONTROLMIN", "OFFCONTROLUP", "OFFCONTROLDOWN", "OFFBASERUNREST", "OFFBASERUNMIN",
    "OFFBASERUNUP", "OFFBASERUNDOWN", "OFFROSTREST", "OFFROSTMIN", "OFFROSTUP", "OFFROSTDOWN",
    "OFFDEFPITCHREST", "OFFDEFPITCHMIN", "OFFDEFPOSREST", "OFFDEFPOSMIN", "OFFDEFROSTREST",
    "OFFDEFROSTMIN", "OFFSCOREGRP", "OFFTEAMTOP", "OFFTEAMBOTTOM", "OFFSCORETOP", "OFFSCOREBOTTOM",
    "OFFINNINGTOP", "OFFINNINGBOTTOM", "OFFCOUNTTOP", "OFFCOUNTBOTTOM", "OFFREADYGRP", "DEFREADYGRP",
    "DEFCONTROLGRP", "DEFROSTGRP", "DEFALIGNGRP", "DEFOFFHCHARTGRP", "DEFOFFROSTGRP", "DEFSTART",
    "DEFSTOP", "DEFAUTOBUTTON", "DEFSB", "DEFLINEUP", "DEFDEFENSE", "DEFBULLPEN", "DEFOFFLINEUP",
    "DEFOFFBENCH", "DEFOFFPITCHER", "DEFPITCH1", "DEFPITCH2", "DEFPITCH3", "DEFPITCH4", "DEFSPDPITCH1",
    "DEFSPDPITCH2", "DEFSPDPITCH3", "DEFSPDPITCH4", "DEFPITCHOFFSPD", "DEFPITCHNORMAL",
    "DEFPITCHPOWER", "DEFPITCHOVTHROW", "DEFCONTROLREST", "DEFCONTROLMIN", "DEFCONTROLUP",
    "DEFCONTROLDOWN", "DEFROSTREST", "DEFROSTMIN", "DEFZONEK", "DEFZONEPO", "DEFZONET", "DEFZONETR",
    "DEFZONETL", "DEFZONEB", "DEFZONEBL", "DEFZONEBR", "DEFZONEL", "DEFZONER", "DEFBZONET",
    "DEFBZONETR", "DEFBZONETL", "DEFBZONEB", "DEFBZONEBL", "DEFBZONEBR", "DEFBZONEL", "DEFBZONER",
    "DEFALIGNREST", "DEFALIGNMIN", "DEFALIGNUP", "DEFALIGNDOWN", "DEFRUNNER1N", "DEFRUNNER1C",
    "DEFRUNNER1P", "DEFRUNNER2N", "DEFRUNNER2C", "DEFRUNNER2P", "DEFRUNNER3N", "DEFRUNNER3C",
    "DEFRUNNER3P", "DEFPITCH", "DEFPITCHZONE", "DEFFIELD", "DEFFIELD1B", "DEFFIELD2B", "DEFFIELD3B",
    "DEFFIELDSS", "DEFFIELDLF", "DEFFIELDCF", "DEFFIELDRF", "DEFIFFIELD", "DEFIFFIELD1B",
    "DEFIFFIELD2B", "DEFIFFIELD3B", "DEFIFFIELDSS", "DEFIFBUTTON", "DEFOFBUTTON", "DEFFIELDGRP",
    "DEFIFFIELDGRP", "DEFALIGNDEPIFN", "DEFALIGNDEPIFD", "DEFALIGNDEPIFS", "DEFALIGNPOSIFN",
    "DEFALIGNPOSIFDP", "DEFALIGNPOSIFGL", "DEFALIGNPOSIFB", "DEFALIGNPOSIFCR", "DEFALIGNPOSIFC",
    "DEFALIGNATTIFN", "DEFALIGNATTIFR", "DEFALIGNATTIFL", "DEFALIGNDEPOFN", "DEFALIGNDEPOFD",
    "DEFALIGNDEPOFS", "DEFALIGNPOSOFSU", "DEFALIGNPOSOFSR", "DEFALIGNPOSOFSL", "DEFALIGNPOSOFDR",
    "DEFALIGNPOSOFDL", "DEFALIGNPOSOFC", "DEFALIGNATTOFN", "DEFALIGNATTOFR", "DEFALIGNATTOFL",
    "DEFOFFEXP", "DEFOFFHCHARTL", "DEFOFFHCHARTC", "DEFOFFHCHARTR", "DEFOFFHFIELDL", "DEFOFFHFIELDC",
    "DEFOFFHFIELDR", "DEFOFFROSTREST", "DEFOFFROSTMIN", "DEFOFFSB", "DEFOFFHZONEK", "DEFOFFHZONEUL",
    "DEFOFFHZONEUR", "DEFOFFHZONELL", "DEFOFFHZONELR", "REMOTECHATGRP", "LOCALCHATGRP", "REMOTECHAT",
    "LOCALCHAT", "OFFCHATBUTTON", "DEFCHATBUTTON", "DEFSCOREGRP", "DEFTEAMTOP", "DEFTEAMBOTTOM",
    "DEFSCORETOP", "DEFSCOREBOTTOM", "DEFINNINGTOP", "DEFINNINGBOTTOM", "DEFCOUNTTOP",
    "DEFCOUNTBOTTOM", "PITCHTYPEGRP", "REMOTEPAUSEGRP", "MOUSE", "PINCHGRP", "ZONEGRP", "DEBUGGRP",
    "DEBUG1", "DEBUG2", "DEBUG3", "DEBUG4", "DEBUG5", "DEBUG6",
};

// Filled by resolveelements() with pointers into the loaded layout tree, so they last only as long
// as that tree. After a successful open no entry is null; EMANAGER_CloseLayout() sets them all
// back to null.
FELAYOUTSTRUCT *emanagerelements[EMEL_COUNT];
// The reason the last open failed, or an empty string after one that succeeded. Longer text is cut
// to 199 characters and the terminator.
char emanagerlayouterror[200];

// The archive the layout and its pictures are read from, held while the
// layout is open.
static void *layoutarchive;

static const char *const ARCHIVE_NAME = "zemanage.big";
static const char *const LAYOUT_NAME = "emanager.fel";

// Paired by position with emanagergrids, as the element names are with emanagerelements.
const char *const emanagergridnames[EMGRID_COUNT] = {
    "OFFDG",         "OFFEXTDG",       "OFFDEFDG",     "OFFDEFMDG", "OFFDEFPITCHDG", "OFFDEFLPITCHDG",
    "OFFDEFALIGNDG", "OFFDEFOFDG",     "OFFBASERUNDG", "OFFCATCHERDG", "DEFDG",     "DEFPITCHDG",
    "DEFMDG",        "DEFALIGNDG",     "DEFOFFDG",     "DEFOFFCBDG",
};

FELAYOUTSTRUCT *emanagergrids[EMGRID_COUNT];

// The scroll bars whose arrows the lists move.
static const int scrollbars[5] = {EMEL_OFFSB, EMEL_OFFSBSMALL, EMEL_OFFDEFSB, EMEL_DEFSB, EMEL_DEFOFFSB};

// Looks at the direct children only, not deeper, and returns the first exact match, case included,
// or null. The parent must not be null.
static FELAYOUTSTRUCT *childnamed(FELAYOUTSTRUCT *parent, const char *name)
{
    for (FELAYOUTSTRUCT *c = parent->child; c != nullptr; c = c->next)
        if (std::strcmp(c->name, name) == 0)
            return c;
    return nullptr;
}

// Writes the failure text and returns 0, so a caller can fail with a single return statement. A
// missing first grid, for example, gives "EMANAGER_Enter - NO GRID OFFDG IN emanager.fel".
static int refuse(const char *what, const char *name)
{
    std::snprintf(emanagerlayouterror, sizeof emanagerlayouterror, "EMANAGER_Enter - %s %s IN %s", what, name,
                  LAYOUT_NAME);
    return 0;
}

// Every name the panels use is there, the grids are grids and the scroll
// bars have both arrows: the panel code takes them as given.
static int resolveelements(void)
{
    // The search starts at felayoutroot, so the layout must have been loaded before this runs.
    FELAYOUT_FindElements(felayoutroot, emanagerelementnames, EMEL_COUNT, emanagerelements);
    for (int i = 0; i < EMEL_COUNT; i++)
        if (emanagerelements[i] == nullptr)
            return refuse("NO ELEMENT", emanagerelementnames[i]);
    FELAYOUT_FindElements(felayoutroot, emanagergridnames, EMGRID_COUNT, emanagergrids);
    for (int i = 0; i < EMGRID_COUNT; i++) {
        if (emanagergrids[i] == nullptr)
            return refuse("NO GRID", emanagergridnames[i]);
        // An element can carry a grid's name and still be of another kind, so being found is not
        // enough.
        if (emanagergrids[i]->kind != FEKIND_DATAGRID)
            return refuse("NOT A DATAGRID:", emanagergridnames[i]);
    }
    for (int bar : scrollbars) {
        // Not null here: the first loop has already refused a layout with a missing element, and
        // childnamed() reads through this pointer.
        FELAYOUTSTRUCT *e = emanagerelements[bar];
        if (childnamed(e, "SB_UP") == nullptr || childnamed(e, "SB_DOWN") == nullptr)
            return refuse("NO SB_UP OR SB_DOWN IN", emanagerelementnames[bar]);
    }
    return 1;
}

// The front end's focus, press, edit and highlight records: none points
// into a layout that is gone.
static void clearrecords(void)
{
    fefocusroot = fefocused = feediting = fepressed = nullptr;
    fepreviousfocus = fehitpart = fepreviouspart = nullptr;
    fehighlightreset = 0;
}

// Opens the layout from an archive in memory and returns 1, or returns 0 with the reason in
// emanagerlayouterror. The caller keeps ownership of the archive and must hold it until the layout
// is closed, because felayoutarchive goes on pointing at it.
int EMANAGER_OpenLayout(const void *archive, size_t size)
{
    clearrecords();
    emanagerlayouterror[0] = 0;
    // Emptied before the first possible failure, so that an open refused early leaves no pointers
    // from a previous layout behind.
    std::memset(emanagerelements, 0, sizeof emanagerelements);
    std::memset(emanagergrids, 0, sizeof emanagergrids);
    int offset = 0, bytes = 0;
    // The null test comes first, so a missing archive and an archive without the layout entry end
    // in the same refusal. On success offset and bytes describe where the entry lies inside the
    // archive.
    if (archive == nullptr || locatebigentrysized(archive, size, LAYOUT_NAME, -1, &offset, &bytes) == nullptr)
        return refuse("NO LAYOUT", ARCHIVE_NAME);
    FELAYOUT_ClearSlots();
    felayoutarchive = archive;
    felayoutarchivesize = size;
    FELAYOUT_ClearSlotArchives();
    FELAYOUTSTRUCT *root = nullptr;
    if (!FELAYOUT_Load(static_cast<const char *>(archive) + offset, static_cast<size_t>(bytes), LAYOUT_NAME, &root)) {
        // The loader's own reason is passed on here, as refuse() could only give a fixed phrase
        // and a name.
        std::snprintf(emanagerlayouterror, sizeof emanagerlayouterror, "EMANAGER_Enter - %s", felayouterror);
        felayoutarchive = nullptr;
        felayoutarchivesize = 0;
        return 0;
    }
    // The tree is already loaded at this point, so a refusal has to go through the full close.
    // That leaves emanagerlayouterror alone, and the reason survives for the caller to log.
    if (!resolveelements()) {
        EMANAGER_CloseLayout();
        return 0;
    }
    FELAYOUT_BuildDrawList(root);
    // The panels keep their own list of rectangles to redraw.
    FEDRAW_InitZones(FEDRAW_DrawElements, FEDRAW_ZONES);
    FELAYOUT_LoadShapes(root, 0);
    FELAYOUT_LoadFonts(root, 0);
    FEGRID_InitAllGrids();
    FESCREEN_ResetFocusRoot();
    FESCREEN_SetTextEditLimit(EMMSG_CHATLIMIT);
    // Set only after every step has succeeded: EMANAGER_InputStep() and
    // EMANAGER_InvalidateLayout() take this flag as leave to poll input and mark zones.
    emanager.layoutOpen = 1;
    return 1;
}

// Also serves as the clean-up of an open that failed on a missing element. It drops the references
// to the archive but does not free it; that is left to whoever loaded it, after this call.
void EMANAGER_CloseLayout(void)
{
    // With no tree loaded there is nothing to free, but the resets below still run.
    if (felayoutroot != nullptr) {
        FELAYOUT_Free();
        FEDRAW_FreeZones();
    }
    // The fonts go back to the pool they came from while it is still there.
    FELAYOUT_ClearSlots();
    FELAYOUT_FreeSlotArchives();
    felayoutarchive = nullptr;
    felayoutarchivesize = 0;
    // The tree these pointed into is gone. With null entries, EMANAGER_HideElement() and the
    // similar helpers do nothing instead of touching freed memory.
    std::memset(emanagerelements, 0, sizeof emanagerelements);
    std::memset(emanagergrids, 0, sizeof emanagergrids);
    clearrecords();
    emanager.layoutOpen = 0;
}

// Without every element the panels cannot run: manager mode is off for
// this game and the computer manages the user's side (no stall).
static void managerfails(void)
{
    logmessage(&fechannel, 0, "%s\n", emanagerlayouterror);
    // EMANAGER_StartGame() returns before drawing any panel when this is 0, and restoring a saved
    // game keeps the current value, so a saved record cannot turn the mode back on.
    emanager.active = 0;
    gamestate.play.b[PLAY_CONTROLSIDE + 0] = CONTROLSIDE_NONE;
}

// Does nothing unless manager mode is on. Otherwise it either leaves the layout open with its
// elements bound, or frees the archive and turns the mode off for this game.
void EMANAGER_Enter(void)
{
    if (!emanager.active)
        return;
    std::string path = INSTALL_FrontEndPath(ARCHIVE_NAME);
    // A missing file becomes a null archive of size 0, which EMANAGER_OpenLayout() refuses, so it
    // needs no failure path of its own.
    layoutarchive = fileexists(path.c_str()) ? PICTURE_LoadArchive(path.c_str()) : nullptr;
    size_t size = layoutarchive != nullptr ? static_cast<size_t>(blocksize(layoutarchive)) : 0;
    if (!EMANAGER_OpenLayout(layoutarchive, size)) {
        // The archive can be freed at once, since a failed open leaves felayoutarchive no longer
        // pointing at it.
        if (layoutarchive != nullptr)
            freememadr(layoutarchive);
        layoutarchive = nullptr;
        managerfails();
        return;
    }
    // These groups start hidden and appear only when something calls for them; the local chat
    // line, for instance, is shown by EMANAGER_ToggleChat().
    EMANAGER_HideElement(EMEL_OFFREADYGRP);
    EMANAGER_HideElement(EMEL_DEFREADYGRP);
    EMANAGER_HideElement(EMEL_REMOTEPAUSEGRP);
    EMANAGER_HideElement(EMEL_PINCHGRP);
    EMANAGER_HideElement(EMEL_LOCALCHATGRP);
    EMANAGER_HideElement(EMEL_REMOTECHATGRP);
    // Without link play there is no peer to chat with, so neither side gets its chat button.
    if (!gamestate.linkplay) {
        EMANAGER_HideElement(EMEL_OFFCHATBUTTON);
        EMANAGER_HideElement(EMEL_DEFCHATBUTTON);
    }
    // No null tests are needed from here on: a successful open guarantees that every element was
    // found. All four chart elements share one draw routine.
    emanagerelements[EMEL_OFFDEFPITCH]->draw = EMANAGER_DrawPitchChart;
    emanagerelements[EMEL_DEFPITCH]->draw = EMANAGER_DrawPitchChart;
    emanagerelements[EMEL_OFFDEFPITCHZONE]->draw = EMANAGER_DrawPitchChart;
    emanagerelements[EMEL_DEFPITCHZONE]->draw = EMANAGER_DrawPitchChart;
    // The callback is handed the pressed element, which these handlers do not need. A lambda
    // without captures converts to the plain function pointer and drops the argument.
    emanagerelements[EMEL_OFFSTART]->activate = [](FELAYOUTSTRUCT *) { EMANAGER_StartPressed(); };
    emanagerelements[EMEL_DEFSTART]->activate = [](FELAYOUTSTRUCT *) { EMANAGER_StartPressed(); };
    emanagerelements[EMEL_OFFAUTOBUTTON]->activate = [](FELAYOUTSTRUCT *) { EMANAGER_OffenceAutoPressed(); };
    emanagerelements[EMEL_DEFAUTOBUTTON]->activate = [](FELAYOUTSTRUCT *) { EMANAGER_DefenceAutoPressed(); };
    EMANAGER_SetInitialChoices();
    EMANAGER_BindGroups();
    EMANAGER_BindPanelButtons();
    EMANAGER_BindPages();
    // Input runs one frame late, so an event still held from an earlier layout would otherwise be
    // dispatched into this one at the first step.
    EMANAGER_ResetInput();
}

// The layout is closed before its archive is freed, because the front end refers to the archive
// until then. After a failed enter layoutOpen is 0 and the archive already released, so nothing is
// freed twice.
void EMANAGER_Leave(void)
{
    if (emanager.layoutOpen) {
        EMANAGER_CloseLayout();
        if (layoutarchive != nullptr)
            freememadr(layoutarchive);
        layoutarchive = nullptr;
    }
    emanager.layoutOpen = 0;
}

// The number must lie from 0 to EMEL_COUNT - 1, as only the pointer is tested, not the index. With
// no layout open the call has no effect.
void EMANAGER_HideElement(int element)
{
    if (emanagerelements[element] != nullptr)
        FESCREEN_HideElement(emanagerelements[element]);
}

void EMANAGER_ShowElement(int element)
{
    if (emanagerelements[element] != nullptr)
        FESCREEN_ShowElement(emanagerelements[element]);
}

// EMANAGER_InputStep() calls this on every step, even with the layout closed, and relies on the
// null test here.
void EMANAGER_MarkElement(int element)
{
    if (emanagerelements[element] != nullptr)
        FELAYOUT_InvalidateElement(emanagerelements[element]);
}

void EMANAGER_ButtonNormal(int element)
{
    if (emanagerelements[element] != nullptr)
        FESCREEN_SetButtonState(emanagerelements[element], FEBUTTON_NORMAL);
}

// The flag is tested because the redraw zones are set up by the open and freed by the close.
void EMANAGER_InvalidateLayout(void)
{
    if (emanager.layoutOpen)
        FEDRAW_MarkAllDirty();
}
