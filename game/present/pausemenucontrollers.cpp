// The controllers page of the pause menu: each controller among slots 0-3
// moves its own icon between the visitors, no team and the home side;
// leaving applies the moves (detaching and attaching the players they
// drive) and, when user records are kept and the new sides would spoil
// them, asks first.
#include "game/audio/sound.h"
#include "game/league/settings.h"
#include "game/league/userrec.h"
#include "game/present/overlay.h"
#include "game/present/pausemenu.h"
#include "game/present/present.h"
#include "game/render/draw2d.h"
#include "game/render/render.h"
#include "game/match/control.h"
#include "game/records/gamestate.h"
#include "game/records/link.h"
#include "lib/sys/display.h"

// Lets controllers pick sides on a scratch copy and brings the result into the running game only
// when the page is left. Opening copies the live sides into chosenside, updates move the entries
// there, and the drawing shows them. Leaving runs apply, which writes the live sides and reassigns
// players, and then recordsallow, which judges those live sides. If they do not suit the user
// records, a confirmation menu is pushed; otherwise the game resumes.
static int32_t chosenside[PAUSEMENU_SLOTS];
// Each slot's control mode at the opening. apply compares it with the current mode, so a mode
// changed while the page is up causes a new attachment even if the side stayed the same.
static uint8_t modeatopen[PAUSEMENU_SLOTS];

enum { MOVING_SLOTS = 4 };
enum : uint32_t { COLOUR_PANEL = 0xFF0C1E7E, COLOUR_FRAME = 0xFF869DFF };

static const char *const controllerhelprows[][4] = {
    {"\x84", "Start", "Start", "Resume Game"},
    {"\x85", "Select", "Select", "Exit Menu"},
    {"\x86 \x87", "\x86 \x87", "\x86 \x87", "Change Teams"},
    {"\x80", "Triangle", "Triangle", "Help"},
};
static const MENUHELPPAGESTRUCT controllerhelp = {4, controllerhelprows};
static const char *const userrechelprows[][4] = {
    {"\x84", "Start", "Start", "Continue"},
    {"\x89\x88", "\x89\x88", "\x89\x88", "Change Selection"},
    {"D", "Green", "Green", "Select Item"},
    {"\x80", "Blue", "Blue", "Help"},
};
static const MENUHELPPAGESTRUCT userrechelp = {4, userrechelprows};

// The sides have already been applied when this menu appears. Cancel only pops it and takes no
// move back; Continue gives up the records and resumes.
static PAUSEMENUITEMSTRUCT userrecitems[5] = {
    {"USER RECORD CONFIRMATION", MENUITEM_TITLE, nullptr, nullptr},
    {"Continuing will disable the", MENUITEM_TITLE, nullptr, nullptr},
    {"recording of user records.", MENUITEM_TITLE, nullptr, nullptr},
    {"Cancel", MENUITEM_ACTION, nullptr, PAUSEMENU_PopMenu},
    {"Continue", MENUITEM_ACTION, nullptr, PAUSEMENU_DisableUserRecords},
};

PAUSEMENUSTRUCT controllersmenu = {0,       0, 0, nullptr, PAUSEMENU_ControllersUpdate, PAUSEMENU_ControllersOpenClose,
                                   PAUSEMENU_ControllersDraw, &controllerhelp, nullptr};
PAUSEMENUSTRUCT userrecordmenu = {5,       0, 0, nullptr, PAUSEMENU_UserRecordUpdate, PAUSEMENU_SelectFirstItem,
                                  nullptr, &userrechelp, userrecitems};

// A slot number outside the table answers as no team, so callers need not check the range.
int PAUSEMENU_ChosenSide(int slot)
{
    return slot >= 0 && slot < PAUSEMENU_SLOTS ? chosenside[slot] : CONTROLSIDE_NONE;
}

// Points at the live side bytes, one per slot: 0 is home, 1 the visitors, and a value above 1 no
// team. Writing through it changes the game at once.
static uint8_t *sides(void)
{
    return gamestate.play.b + PLAY_CONTROLSIDE;
}

void PAUSEMENU_ControllersOpenClose(int justOpened)
{
    if (!justOpened)
        return;
    // From the next reading on, each controller moves its own icon.
    JOY_SetKeyboardMerge(0);
    for (int j = 0; j < PAUSEMENU_SLOTS; j++) {
        chosenside[j] = sides()[j];
        modeatopen[j] = static_cast<uint8_t>(CONTROL_SlotMode(&gamestate.slots[j]));
    }
}

// Collects the sides affected by a slot's change, bit 0 for side 0 and bit 1 for side 1. A slot
// going from no team to side 1 gives 2; two slots, one leaving side 0 and the other joining side
// 1, give 3.
static void mark(int *marked, int s, int c)
{
    if (s == 0 || c == 0)
        *marked |= 1;
    if (s == 1 || c == 1)
        *marked |= 2;
}

// The moves made on the page take effect.
static void apply(void)
{
    SOUND_Command(SOUND_CLICK, 0);
    int marked = 0;
    for (int j = 0; j < PAUSEMENU_SLOTS; j++) {
        int s = sides()[j], c = chosenside[j];
        if (s != c)
            mark(&marked, s, c);
        // A changed mode counts as well, but not for a slot that was and stays on no team, since
        // it has no side to rearrange.
        if (CONTROL_SlotMode(&gamestate.slots[j]) != modeatopen[j] && !(s == CONTROLSIDE_NONE && c == CONTROLSIDE_NONE))
            mark(&marked, s, c);
    }
    // With no side affected, the players keep their present controllers.
    if (marked == 0)
        return;
    for (int j = 0; j < PAUSEMENU_SLOTS; j++) {
        int s = sides()[j], c = chosenside[j];
        // Every slot that was on or goes to an affected side is detached, even one that did not
        // move. If slot 0 leaves side 0 while slot 1 stays there, marked is 1 and both lose their
        // players, while a slot staying on side 1 keeps its own. The tests for s and c up to 1
        // keep the no-team value out of the shifts.
        bool touched = (s <= 1 && (marked & (1 << s))) || (c <= 1 && (marked & (1 << c)));
        if (touched)
            CONTROL_DetachSlot(j);
        sides()[j] = static_cast<uint8_t>(c);
    }
    int batting = gamestate.play.b[PLAY_BATTINGSIDE] & 1;
    // This needs a second pass: the detaching above must be finished for all slots, so that a
    // player released by a later slot can be found for an earlier one.
    for (int j = 0; j < PAUSEMENU_SLOTS; j++) {
        CONTROLSLOTSTRUCT *slot = &gamestate.slots[j];
        int side = sides()[j];
        // A slot that still has its player was not affected and must not be given another.
        if (side > 1 || slot->actor != nullptr)
            continue;
        // The batting side gets a runner, the other side a fielder. If none is free, the slot
        // stays on its side without a player.
        ACTORSTRUCT *actor = side == batting ? CONTROL_FindFreeRunner(slot) : CONTROL_FindFreeFielder(j);
        if (actor != nullptr)
            CONTROL_Attach(actor, slot);
    }
    CONTROL_FindSideSlots();
    // The keyboard may feed another slot from now on: a key it still holds
    // (the Esc that leaves the page) is no new press there, which would
    // open the menu again at once.
    if (gamestate.linkplay == 0)
        for (CONTROLSLOTSTRUCT &slot : gamestate.slots)
            slot.current = static_cast<uint16_t>(CONTROL_ReadSlot(static_cast<int>(slot.deviceword & 0xF)));
}

// When user records are kept, a game that counts for them needs exactly one
// controller in play, in control mode 0, on the side of the recorded user.
static bool recordsallow(void)
{
    if (gamesettings.userrecmode == 0 || !USERREC_GameCounts())
        return true;
    int onside = 0, good = 0;
    for (int j = 0; j < PAUSEMENU_SLOTS; j++) {
        int side = sides()[j];
        if (side > 1)
            continue;
        onside++;
        if (CONTROL_SlotMode(&gamestate.slots[j]) == 0 && side == gamesettings.userrecside)
            good++;
    }
    // Both counts are needed. Two controllers on the recorded side give 2 and 2 and fail, one on
    // the other side gives 1 and 0 and fails, and no controller on a side fails too.
    return onside == 1 && good == 1;
}

int PAUSEMENU_ControllersUpdate(int)
{
    JOY_SetKeyboardMerge(0);
    bool linked = gamestate.linkplay != 0;
    for (int i = 0; i < MOVING_SLOTS; i++) {
        int c = chosenside[i];
        int pressed = 0;
        // A controller that is not present is put on no team, so leaving the page also takes its
        // slot off the side it had.
        if (!CONTROL_DevicePresent(i))
            c = CONTROLSIDE_NONE;
        else
            pressed = pausemenustate.pressed[i];
        // In a linked game only the menu's owner can leave the page; the others can still move
        // their icons.
        if (linked && i != pausemenustate.ownerSlot)
            pressed &= ~(MENUBUTTON_RESUME | MENUBUTTON_BACK);
        int from = c;
        if (pressed & MENUBUTTON_INCREASE) {
            // The positions run visitors (1), no team, home (0), so the side numbers are not in
            // order. Increase takes 1 to no team and then to 0, where it stops; decrease goes the
            // opposite way.
            c = c == CONTROLSIDE_NONE ? 0 : c == 1 ? CONTROLSIDE_NONE : c;
        } else if (pressed & MENUBUTTON_DECREASE) {
            c = c == CONTROLSIDE_NONE ? 1 : c == 0 ? CONTROLSIDE_NONE : c;
        }
        if (c != from && (pressed & (MENUBUTTON_INCREASE | MENUBUTTON_DECREASE))) {
            SOUND_Command(SOUND_TICK, 0);
            // A step from one side to the other passes through no team, so this catches each
            // departure made with the buttons and clears the controller's barred and assigned
            // entries for the side it leaves.
            if (c == CONTROLSIDE_NONE && from <= 1) {
                CONTROL_ClearBarred(from, i);
                CONTROL_ClearAssigned(from, i);
            }
        }
        chosenside[i] = c;
        // The comparison is exact: a leaving button pressed together with another button does not
        // close the page.
        if (pressed == MENUBUTTON_RESUME || pressed == MENUBUTTON_BACK) {
            // The moves must be applied before the records are checked, because recordsallow reads
            // the live sides and not chosenside.
            apply();
            if (!recordsallow()) {
                PAUSEMENU_PushMenu(&userrecordmenu);
                pausemenustate.justOpened = 1;
                return -1;
            }
            PAUSEMENU_Resume();
            return 0;
        }
    }
    return -1;
}

int PAUSEMENU_UserRecordUpdate(int pressed)
{
    return pressed == MENUBUTTON_RESUME ? 0 : 1;
}

// The sides were applied before the confirmation appeared, so only the records remain to be
// switched off before play resumes.
void PAUSEMENU_DisableUserRecords(void)
{
    USERREC_Disable();
    PAUSEMENU_Resume();
}

// x and y are the centre, and the two-pixel edges lie inside the given size. A width of 101 at x
// 200 starts at 150, with its right edge on 249 and 250.
void PAUSEMENU_DrawControllerFrame(int x, int y, int width, int height, uint32_t colour)
{
    int left = x - width / 2, top = y - height / 2;
    OVERLAY_FillRect(left, top, width, 2, colour);
    OVERLAY_FillRect(left, top + height - 2, width, 2, colour);
    OVERLAY_FillRect(left, top, 2, height, colour);
    OVERLAY_FillRect(left + width - 2, top, 2, height, colour);
    if (acceleratorflag == 0)
        OVERLAY_MarkZone(left, top, width, height);
}

void PAUSEMENU_DrawControllerIcon(int picture, int x, int y)
{
    int w = OVERLAY_PictureWidth(picture), h = OVERLAY_PictureHeight(picture);
    if (w > 0 && h > 0)
        OVERLAY_DrawEnd(picture, x - w / 2, y - h / 2, w, h);
}

// Controller pictures by device type: keyboard, then the pad kinds.
int PAUSEMENU_ControllerPicture(int slot)
{
    // Each base begins a run of five pictures picked by device number, and types 2 and 4 share one
    // run. Type 3 with number 2 gives 188. Type and number are checked separately, so type 7 with
    // number 2 falls back to the keyboard run and gives 178.
    static const int bases[5] = {176, 196, 191, 186, 191};
    int type = CONTROL_SlotDeviceType(slot);
    int number = CONTROL_SlotDeviceNumber(slot);
    if (type < 0 || type > 4)
        type = 0;
    if (number < 0 || number > 4)
        number = 0;
    return bases[type] + number;
}

void PAUSEMENU_ControllersDraw(void)
{
    static const char *const modes[4] = {"CPU", "Pro", "All-Star", "Manager"};
    float sx = overlaylayout.scaleX, sy = overlaylayout.scaleY;
    int cx = screenwidth / 2, cy = screenheight / 2;
    int row = OVERLAY_Row();
    int middle = DRAW2D_TextWidth("ALL-STAR") + 20;
    // Indexed by side number: 0 on the right, 1 on the left, and the middle for no team.
    int columns[3] = {cx + static_cast<int>(125 * sx), cx - static_cast<int>(125 * sx), cx};
    int present = 0;
    for (int i = 0; i < MOVING_SLOTS; i++)
        present += CONTROL_DevicePresent(i) ? 1 : 0;
    // The zero case avoids a division by zero when no controller is present. At scale 1, four
    // controllers would get 184 / 4 = 46, which the cap below reduces to 44, so one to four
    // controllers are spaced alike.
    int step = present > 0 ? static_cast<int>(184 * sy) / present : 0;
    if (step > static_cast<int>(44 * sy))
        step = static_cast<int>(44 * sy);
    int width = static_cast<int>(400 * sx), height = static_cast<int>(260 * sy);
    int left = cx - width / 2, top = cy - height / 2;
    OVERLAY_FillBox(left - 2, top - 2, width + 4, height + 4, OVERLAYBLACK);
    OVERLAY_FillRect(left, top, width, height, COLOUR_PANEL);
    PAUSEMENU_DrawControllerFrame(cx, cy, middle, height - 8, COLOUR_FRAME);
    // The two clubs' pictures beside the middle column.
    int sidepictures[2] = {acceleratorflag ? 208 : 73, acceleratorflag ? 213 : 32};
    PAUSEMENU_DrawControllerIcon(sidepictures[0], columns[1], top + row);
    PAUSEMENU_DrawControllerIcon(sidepictures[1], columns[0], top + row);
    OVERLAY_SetTextColour(0);
    int y = top + 2 * row + step / 2;
    for (int i = 0; i < MOVING_SLOTS; i++) {
        // Controllers that are absent take no space, so the icons close up from the top.
        if (!CONTROL_DevicePresent(i))
            continue;
        int c = chosenside[i];
        // A value outside 0 to 2 is drawn in the middle column, which keeps the index inside the
        // array.
        int x = columns[c >= 0 && c <= 2 ? c : 2];
        int picture = PAUSEMENU_ControllerPicture(i);
        PAUSEMENU_DrawControllerIcon(picture, x, y);
        int pw = OVERLAY_PictureWidth(picture), ph = OVERLAY_PictureHeight(picture);
        PAUSEMENU_DrawControllerFrame(x, y, pw + 6, ph + 6, COLOUR_FRAME);
        // The mode is printed only for a controller on a side, and a mode outside the table reads
        // as "CPU".
        if (c <= 1) {
            int mode = CONTROL_SlotMode(&gamestate.slots[i]);
            DRAW2D_PrintCentred(modes[mode >= 0 && mode < 4 ? mode : 0], x, y + ph / 2 + 3);
        }
        y += step;
    }
}
