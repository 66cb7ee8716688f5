// Saving the instant replay: the disk button of the replay's panel ends the
// replay as the menu button does and opens this page over the pause menu.
// The player picks one of the 40 replay slots, types its name as the load
// and save screens take it (30 characters), and saves; a used slot asks
// first, and a box tells how it went. The load screen's replays play it
// back.
#include <cstdio>
#include <cstring>

#include "game/league/save.h"
#include "game/present/pausemenu.h"
#include "game/present/present.h"
#include "game/present/replay.h"
#include "game/match/control.h"
#include "lib/sys/key.h"

enum { NAMEKEY_BACKSPACE = 8, NAMEKEY_ENTER = 13 };
enum { NAMELIMIT = SAVE_NAMEBYTES - 1 };

// The page's rows.
enum { SAVEROW_TITLE, SAVEROW_SLOT, SAVEROW_NAME, SAVEROW_SAVE, SAVEROW_CANCEL, SAVE_ROWS };

static int32_t chosenslot;
static int32_t shownslot = -1; // the slot whose name the name row was given
static char slotnames[SAVE_SLOTS][SAVE_NAMEBYTES];
static char slottexts[SAVE_SLOTS][SAVE_NAMEBYTES + 8];
static const char *slottextrows[SAVE_SLOTS];
static char typedname[SAVE_NAMEBYTES];
static char namerow[SAVE_NAMEBYTES + 8];
static char resulttext[64];
static bool savedok;

static void saveaction(void);
static void cancelaction(void);
static void overwriteaction(void);
static void resultaction(void);

static const char *const replayreplaysavehelprows[][4] = {
    {"\x84", "Start", "Start", "Resume Game"},
    {"\x85", "Select", "Select", "Exit Menu"},
    {"\x89\x88", "\x89\x88", "\x89\x88", "Change Selection"},
    {"\x86 \x87", "\x86 \x87", "\x86 \x87", "Change Slot"},
};
static const MENUHELPPAGESTRUCT replaysavehelp = {4, replayreplaysavehelprows};

static MENUVALUELISTSTRUCT slotlist = {SAVE_SLOTS, 0, &chosenslot, nullptr, slottextrows};

static PAUSEMENUITEMSTRUCT replaysaveitems[SAVE_ROWS] = {
    {"Save Replay", MENUITEM_TITLE, nullptr, nullptr},
    {"Slot", MENUITEM_VALUELIST, &slotlist, nullptr},
    {namerow, MENUITEM_ACTION, nullptr, REPLAYSAVE_BeginName},
    {"Save", MENUITEM_ACTION, nullptr, saveaction},
    {"Cancel", MENUITEM_ACTION, nullptr, cancelaction},
};
PAUSEMENUSTRUCT replaysavemenu = {SAVE_ROWS, 0, 1, nullptr, REPLAYSAVE_Update, REPLAYSAVE_OpenClose, nullptr,
                                  &replaysavehelp, replaysaveitems};

// A used slot: "Overwrite?" with the cursor on "No", as the quit dialog.
static PAUSEMENUITEMSTRUCT replayoverwriteitems[3] = {
    {"Overwrite?", MENUITEM_TITLE, nullptr, nullptr},
    {"No", MENUITEM_ACTION, nullptr, PAUSEMENU_PopMenu},
    {"Yes", MENUITEM_ACTION, nullptr, overwriteaction},
};
PAUSEMENUSTRUCT replayoverwritemenu = {3, 0, 1, nullptr, nullptr, nullptr, nullptr, &replaysavehelp, replayoverwriteitems};

// How the save went, and "OK".
static PAUSEMENUITEMSTRUCT replayresultitems[2] = {
    {resulttext, MENUITEM_TITLE, nullptr, nullptr},
    {"OK", MENUITEM_ACTION, nullptr, resultaction},
};
PAUSEMENUSTRUCT replayresultmenu = {2, 0, 1, nullptr, nullptr, nullptr, nullptr, &replaysavehelp, replayresultitems};

static void nametyping(bool on)
{
    pausemenustate.textEntry = on ? 1 : 0;
    if (on)
        JOY_BeginTextEntry();
    else
        JOY_EndTextEntry();
}

static void replaysavenamerow(void)
{
    snprintf(namerow, sizeof namerow, "Name: %.30s%s", typedname, pausemenustate.textEntry ? "_" : "");
}

// The slot list's texts from the replay directory: "3: THE CATCH", or
// "3: Empty" for a slot without a replay.
static void replaysaveslots(void)
{
    SAVE_ReadSlotDirectory(SAVEKIND_REPLAY, slotnames);
    for (int slot = 0; slot < SAVE_SLOTS; slot++) {
        const char *name = slotnames[slot][0] != 0 && SAVE_SlotFileValid(SAVEKIND_REPLAY, slot) ? slotnames[slot]
                                                                                              : "Empty";
        snprintf(slottexts[slot], sizeof slottexts[slot], "%d: %.30s", slot + 1, name);
        slottextrows[slot] = slottexts[slot];
    }
}

// The name row takes the chosen slot's name, as the save screens show the
// selected slot's name for the player to keep or type over.
static void replaysavetakename(void)
{
    if (shownslot == chosenslot)
        return;
    shownslot = chosenslot;
    snprintf(typedname, sizeof typedname, "%s", slotnames[chosenslot]);
    replaysavenamerow();
}

void REPLAYSAVE_Open(void)
{
    // The first slot without a replay, else the first.
    replaysaveslots();
    chosenslot = 0;
    for (int slot = 0; slot < SAVE_SLOTS; slot++)
        if (!SAVE_SlotFileValid(SAVEKIND_REPLAY, slot)) {
            chosenslot = slot;
            break;
        }
    shownslot = -1;
    nametyping(false);
    replaysavetakename();
    PAUSEMENU_PushMenu(&replaysavemenu);
}

void REPLAYSAVE_BeginName(void)
{
    replaysavemenu.cursor = SAVEROW_NAME;
    nametyping(true);
    flushkeys(); // the key that chose the row is no letter of the name
    replaysavenamerow();
}

static void writereplay(void)
{
    int result = SAVE_WriteReplaySlot(chosenslot, typedname);
    savedok = result == SAVE_DONE;
    if (savedok)
        snprintf(resulttext, sizeof resulttext, "Replay Saved");
    else
        SAVE_ResultText(result, resulttext, sizeof resulttext);
    replaysaveslots();
    shownslot = -1;
    replaysavetakename();
    PAUSEMENU_PushMenu(&replayresultmenu);
}

static void saveaction(void)
{
    if (typedname[0] == 0) {
        // Nothing to call it yet: the name is typed first.
        REPLAYSAVE_BeginName();
        return;
    }
    if (SAVE_SlotFileValid(SAVEKIND_REPLAY, chosenslot))
        PAUSEMENU_PushMenu(&replayoverwritemenu);
    else
        writereplay();
}

static void overwriteaction(void)
{
    PAUSEMENU_PopMenu();
    writereplay();
}

static void cancelaction(void)
{
    nametyping(false);
    PAUSEMENU_PopMenu();
}

// A saved replay leads back to the pause menu; a failed save stays on the
// page to try another slot.
static void resultaction(void)
{
    PAUSEMENU_PopMenu();
    if (savedok)
        PAUSEMENU_PopMenu();
}

// One key typed into the name; Enter ends the name and saves.
static int replaysavekey(int key)
{
    size_t length = strlen(typedname);
    if (key == NAMEKEY_ENTER) {
        nametyping(false);
        replaysavenamerow();
        replaysavemenu.cursor = SAVEROW_SAVE;
        saveaction();
        return 1;
    }
    if (key == NAMEKEY_BACKSPACE) {
        if (length > 0)
            typedname[length - 1] = 0;
    } else if (key >= 32 && key <= 126 && length < NAMELIMIT) {
        typedname[length] = static_cast<char>(key);
        typedname[length + 1] = 0;
    }
    replaysavenamerow();
    return 0;
}

int REPLAYSAVE_Update(int)
{
    if (!pausemenustate.textEntry)
        return 1;
    // While typing, Enter's press is the end of the name, not a choice.
    for (int key = getkey(); key != 0; key = getkey())
        if (replaysavekey(key))
            return 2;
    return 1;
}

void REPLAYSAVE_OpenClose(int)
{
    // Moving off the name row ends the typing; another slot brings its name.
    if (pausemenustate.textEntry && replaysavemenu.cursor != SAVEROW_NAME) {
        nametyping(false);
        replaysavenamerow();
    }
    replaysavetakename();
}
