// The in-game menu machinery: one current menu over a stack of previous
// ones, the slot that owns them, the per-tick reading of the eight slots
// with auto-repeat and the pointer, the generic navigation of typed items,
// and the slider and value-list steps.
#include <atomic>
#include <cstring>

#include "game/audio/crowd.h"
#include "game/audio/pbp.h"
#include "game/audio/sound.h"
#include "game/present/lineup.h"
#include "game/present/pausemenu.h"
#include "game/present/present.h"
#include "game/match/control.h"
#include "game/records/gamestate.h"
#include "game/records/link.h"
#include "lib/sys/mouse.h"

// PAUSEMENU_Tick drives the rest: it reads the pads and perhaps the pointer, settles on one
// pressed word and one held word, and hands the presses to the current menu's update handler, then
// to PAUSEMENU_Navigate if the handler agrees, and ends with the open handler. The functions share
// this one record, so their order within a tick matters: PAUSEMENU_ReadPad has to fill the pressed
// and held words before an owner is chosen from them. Menus form a linked chain that
// PAUSEMENU_PushMenu lengthens and PAUSEMENU_PopMenu shortens, and an empty chain means the game
// resumes. Sliders and value lists write straight into the variables their descriptors point to.
PAUSEMENUSTATESTRUCT pausemenustate;

enum {
    SOUND_RESUMEGAME = 101,
    SAMPLE_EFFECT = 26,     // played at a volume slider's new level
    REPEAT_FIRST = 15,      // a held button repeats on the tick after this many
    REPEAT_NEXT = 8,        // and then after this many more
};

// Tests the two row flags whatever the item's kind. Other code compares the whole flags word with
// a kind, so a title or hidden row matches no kind there.
static bool selectable(const PAUSEMENUITEMSTRUCT &item)
{
    return (item.flags & (MENUITEM_TITLE | MENUITEM_HIDDEN)) == 0;
}

static bool linked(void)
{
    return gamestate.linkplay != 0;
}

static bool replayshowing(void)
{
    return gamestate.play.b[PLAY_REPLAY] != 0;
}

void PAUSEMENU_Init(void)
{
    // The clearing comes first, as it would wipe the prompt text set below. It also leaves the
    // repeat mask 0, so no button repeats until PAUSEMENU_SetRepeatMask is called.
    std::memset(&pausemenustate, 0, sizeof pausemenustate);
    PAUSEMENU_OptionsCopyIn();
    PAUSEMENU_ShowAllRows();
    LINEUP_ResetPageState();
    pausemenustate.promptText = PROMPT_KEYBOARD;
}

// The menu must not already be in the chain: its previous link is overwritten, and a current menu
// pushed again would become its own predecessor, so popping would never leave it. The cursor is
// reset here and not in PAUSEMENU_PopMenu, so a parent menu returned to keeps its cursor.
int PAUSEMENU_PushMenu(PAUSEMENUSTRUCT *menu)
{
    PAUSEMENUSTATESTRUCT &m = pausemenustate;
    menu->previous = m.currentMenu;
    m.currentMenu = menu;
    menu->cursor = 0;
    for (int i = 0; i < menu->itemCount; i++)
        if (selectable(menu->items[i])) {
            menu->cursor = static_cast<uint8_t>(i);
            break;
        }
    for (int i = 0; i < menu->itemCount; i++) {
        // The whole word is compared, so a hidden value list is passed over and keeps its old
        // entry; showing it later does not refresh it either.
        if (menu->items[i].flags != MENUITEM_VALUELIST)
            continue;
        auto *list = static_cast<MENUVALUELISTSTRUCT *>(menu->items[i].target);
        if (list->values == nullptr) {
            // Copied without a range check, so current may lie outside 0 to count - 1. The two
            // step functions allow for that.
            list->current = *list->variable;
            continue;
        }
        // A value the table does not hold leaves the entry shown before.
        for (int k = 0; k < list->count; k++)
            if (list->values[k] == *list->variable) {
                list->current = k;
                break;
            }
    }
    return menu->itemCount;
}

void PAUSEMENU_PopMenu(void)
{
    PAUSEMENUSTATESTRUCT &m = pausemenustate;
    m.helpShown = 0;
    if (m.currentMenu != nullptr)
        m.currentMenu = m.currentMenu->previous;
    // Tested again after the step back, so popping the last menu resumes the game in the same
    // call. A call with no menu open resumes too.
    if (m.currentMenu == nullptr)
        PAUSEMENU_Resume();
}

void PAUSEMENU_Resume(void)
{
    PAUSEMENUSTATESTRUCT &m = pausemenustate;
    m.currentMenu = nullptr;
    m.helpShown = 0;
    // The sounds stay as they are when the game is quitting or when a replay was started from the
    // menu.
    if (gamestate.play.b[PLAY_RUNSTATE] != RUNSTATE_QUIT && !m.replayFromMenu) {
        CROWD_Resume();
        SOUND_Command(SOUND_RESUMEGAME, 0);
        PBP_Idle();
    }
    std::memset(m.pressed, 0, sizeof m.pressed);
    std::memset(m.held, 0, sizeof m.held);
    // With the previous buttons forgotten, a button still down at the next PAUSEMENU_ReadPad
    // counts as a new press, and its repeat delay starts over.
    std::memset(m.previousButtons, 0, sizeof m.previousButtons);
    std::memset(m.repeating, 0, sizeof m.repeating);
    std::memset(m.repeatCounter, 0, sizeof m.repeatCounter);
    gamestate.play.b[PLAY_PAUSED] = 0;
    if (!replayshowing())
        REPLAY_ClearLiveSaved();
}

PAUSEMENUSTRUCT *PAUSEMENU_GetCurrentMenu(void)
{
    return pausemenustate.currentMenu;
}

int PAUSEMENU_IsOpen(void)
{
    return pausemenustate.currentMenu != nullptr ? 1 : 0;
}

// No open menu gives 0, which is also the kind of a shared menu; PAUSEMENU_IsOpen tells the two
// apart.
int PAUSEMENU_GetMenuKind(void)
{
    return pausemenustate.currentMenu != nullptr ? pausemenustate.currentMenu->kind : 0;
}

int PAUSEMENU_GetOwnerSlot(void)
{
    return pausemenustate.ownerSlot;
}

int PAUSEMENU_IsTextEntryActive(void)
{
    return pausemenustate.textEntry;
}

int PAUSEMENU_OwnerIsLocal(void)
{
    return LINK_IsHostSlot(pausemenustate.ownerSlot);
}

// PAUSEMENU_ReadPad uses the low 16 bits. Buttons outside the mask give one press however long
// they are held.
void PAUSEMENU_SetRepeatMask(int mask)
{
    pausemenustate.repeatMask = mask;
}

int PAUSEMENU_IsHelpShown(void)
{
    return pausemenustate.helpShown;
}

void PAUSEMENU_ToggleHelp(void)
{
    pausemenustate.helpShown = !pausemenustate.helpShown;
}

// These are the values of the last readmouse, which PAUSEMENU_Tick does not call on every tick.
void PAUSEMENU_MouseState(int32_t *x, int32_t *y, int *leftclick)
{
    *x = pausemenustate.mouseX;
    *y = pausemenustate.mouseY;
    *leftclick = pausemenustate.leftClick;
}

// While a replay shows in a game without link any controller drives it.
static int everyslot(const uint16_t *words)
{
    int bits = 0;
    // Presses from two controllers merge into one word: 0x1 and 0x10 give 0x11, which matches no
    // case in PAUSEMENU_Navigate.
    for (int i = 0; i < PAUSEMENU_SLOTS; i++)
        bits |= words[i];
    return bits;
}

static int ownerword(const uint16_t *words)
{
    if (replayshowing() && !linked())
        return everyslot(words);
    int slot = pausemenustate.ownerSlot;
    // An owner slot outside the array reads as no buttons.
    return slot >= 0 && slot < PAUSEMENU_SLOTS ? words[slot] : 0;
}

int PAUSEMENU_HeldButtons(void)
{
    return ownerword(pausemenustate.held);
}

// The word is not cleared by reading, so repeated calls within a tick agree until
// PAUSEMENU_ReadPad writes the next one.
int PAUSEMENU_TakePressed(void)
{
    return ownerword(pausemenustate.pressed);
}

// The cursor is not moved, so it can be left on a hidden item until the next move or push. An
// index that matches no item changes nothing.
void PAUSEMENU_DisableItem(PAUSEMENUSTRUCT *menu, int index)
{
    for (int i = 0; i < menu->itemCount; i++)
        if (index == -1 || index == i)
            menu->items[i].flags |= MENUITEM_HIDDEN;
}

void PAUSEMENU_EnableItem(PAUSEMENUSTRUCT *menu, int index)
{
    for (int i = 0; i < menu->itemCount; i++)
        if (index == -1 || index == i)
            menu->items[i].flags &= ~static_cast<uint32_t>(MENUITEM_HIDDEN);
}

// ------------------------------------------------------------ sliders, lists

// A slider's word is read and written whole: the sound sliders' volumes are
// read by the crowd's timer thread while the menu moves them.
static int32_t sliderword(const MENUSLIDERSTRUCT *slider)
{
    // Relaxed order is enough because no other data is published through this word; it just has to
    // be read undivided.
    return std::atomic_ref<int32_t>(*slider->variable).load(std::memory_order_relaxed);
}

// The cast to int16_t carries the sign: the word 0xFFF60014 reads as -10 in its high half and 20
// in its low half. With both format bits set the high half wins.
int32_t PAUSEMENU_SliderValue(const MENUSLIDERSTRUCT *slider)
{
    uint32_t word = static_cast<uint32_t>(sliderword(slider));
    if (slider->format & MENUSLIDER_HIGHHALF)
        return static_cast<int16_t>(word >> 16);
    if (slider->format & MENUSLIDER_LOWHALF)
        return static_cast<int16_t>(word & 0xFFFF);
    return static_cast<int32_t>(word);
}

// A half-word slider writes its half only.
static void setslider(MENUSLIDERSTRUCT *slider, int64_t value)
{
    // The minimum is checked last, so it wins should a descriptor have its ends crossed. After the
    // clamp the value fits in 32 bits again.
    if (value > slider->maximum)
        value = slider->maximum;
    if (value < slider->minimum)
        value = slider->minimum;
    uint32_t word = static_cast<uint32_t>(sliderword(slider));
    uint32_t v = static_cast<uint32_t>(static_cast<int32_t>(value));
    // The other half is carried over from the word just read: -10 put into the high half of
    // 0x00050014 gives 0xFFF60014.
    if (slider->format & MENUSLIDER_HIGHHALF)
        word = (word & 0xFFFFu) | ((v & 0xFFFFu) << 16);
    else if (slider->format & MENUSLIDER_LOWHALF)
        word = (word & 0xFFFF0000u) | (v & 0xFFFFu);
    else
        word = v;
    std::atomic_ref<int32_t>(*slider->variable).store(static_cast<int32_t>(word), std::memory_order_relaxed);
}

// The sum is formed in 64 bits, so a step close to the 32-bit limit reaches the clamp instead of
// overflowing. From 95 with a step of 10 and a maximum of 100, the slider stops at 100.
void PAUSEMENU_SliderUp(MENUSLIDERSTRUCT *slider, int fine)
{
    setslider(slider, static_cast<int64_t>(PAUSEMENU_SliderValue(slider)) + (fine ? slider->fineStep : slider->coarseStep));
}

void PAUSEMENU_SliderDown(MENUSLIDERSTRUCT *slider, int fine)
{
    setslider(slider, static_cast<int64_t>(PAUSEMENU_SliderValue(slider)) - (fine ? slider->fineStep : slider->coarseStep));
}

void PAUSEMENU_SliderMin(MENUSLIDERSTRUCT *slider)
{
    setslider(slider, slider->minimum);
}

void PAUSEMENU_SliderMax(MENUSLIDERSTRUCT *slider)
{
    setslider(slider, slider->maximum);
}

// The division drops the fraction towards zero: 0 to 255 gives 127, and -5 to 0 gives -2.
void PAUSEMENU_SliderMiddle(MENUSLIDERSTRUCT *slider)
{
    // In 64 bits: the two ends of a wide slider overflow a 32-bit sum.
    setslider(slider, (static_cast<int64_t>(slider->minimum) + slider->maximum) / 2);
}

// The entry indexes the table unchecked, so callers must first bring it into 0 to count - 1.
static void storelist(MENUVALUELISTSTRUCT *list)
{
    *list->variable = list->values != nullptr ? list->values[list->current] : list->current;
}

// A list whose entry lies outside it (a saved value it has no text for)
// steps to its first entry upwards and its last downwards.
void PAUSEMENU_ValueNext(MENUVALUELISTSTRUCT *list)
{
    // An empty list has no entry to store; going on would read its table at index 0.
    if (list->count <= 0)
        return;
    int32_t next = list->current + 1;
    // With three entries, 2 steps to 0, and a stray 9 becomes 10 and also lands on 0.
    list->current = next >= list->count || next < 0 ? 0 : next;
    storelist(list);
}

void PAUSEMENU_ValuePrev(MENUVALUELISTSTRUCT *list)
{
    if (list->count <= 0)
        return;
    int32_t next = list->current - 1;
    // With three entries, 0 steps to 2, and a stray 9 becomes 8 and also lands on 2.
    list->current = next < 0 || next >= list->count ? list->count - 1 : next;
    storelist(list);
}

// ------------------------------------------------------------ reading

void PAUSEMENU_ReadPad(void)
{
    PAUSEMENUSTATESTRUCT &m = pausemenustate;
    for (int i = 0; i < PAUSEMENU_SLOTS; i++) {
        uint16_t held = gamestate.slots[i].current;
        // A press is a button down now that was up at the reading before.
        uint16_t pressed = static_cast<uint16_t>(held & ~m.previousButtons[i]);
        uint16_t mask = static_cast<uint16_t>(m.repeatMask);
        // Only the repeating buttons are compared, so pressing or releasing another button does
        // not restart the delay.
        if ((held & mask) != (m.previousButtons[i] & mask)) {
            m.repeatCounter[i] = 0;
            m.repeating[i] = 0;
        } else {
            m.repeatCounter[i]++;
            // A button first seen on tick 0 counts 1 to 15 on the following ticks, repeats on tick
            // 16, and then every ninth tick: 25, 34 and so on. With no masked button down the
            // counter runs as well but adds no bits, and the next press resets it.
            if ((m.repeatCounter[i] > REPEAT_FIRST && !m.repeating[i]) ||
                (m.repeatCounter[i] > REPEAT_NEXT && m.repeating[i])) {
                pressed = static_cast<uint16_t>(pressed | (held & mask));
                m.repeatCounter[i] = 0;
                m.repeating[i] = 1;
            }
        }
        m.held[i] = held;
        m.pressed[i] = pressed;
        m.previousButtons[i] = held;
    }
}

// Whether a slot counts as present for the shared menus: its controller,
// or in a game without link the keyboard, which reaches the game through
// the slot it joins even when no pad stands behind that slot.
static bool present(int slot)
{
    if (CONTROL_DevicePresent(slot))
        return true;
    return !linked() && slot == JOY_KeyboardSlot();
}

void PAUSEMENU_ChooseOwner(int *held, int *pressed)
{
    PAUSEMENUSTATESTRUCT &m = pausemenustate;
    // With link the owner slot is left alone, and just that slot's words are read.
    if (linked()) {
        *held = PAUSEMENU_HeldButtons();
        *pressed = PAUSEMENU_TakePressed();
        return;
    }
    const uint8_t *side = gamestate.play.b + PLAY_CONTROLSIDE;
    int found = -1;
    // Slots 0 to 3 that have a side come first, then any of the eight without one; the lowest
    // index wins within each pass. Holding a button is enough to take the menu over.
    for (int i = 0; i < 4 && found < 0; i++)
        if (present(i) && side[i] != CONTROLSIDE_NONE && m.held[i] != 0)
            found = i;
    for (int i = 0; i < PAUSEMENU_SLOTS && found < 0; i++)
        if (present(i) && side[i] == CONTROLSIDE_NONE && m.held[i] != 0)
            found = i;
    // Nothing is lost by returning zeros, since a press is always part of the held word. The last
    // owner stays on record.
    if (found < 0) {
        *held = 0;
        *pressed = 0;
        return;
    }
    m.ownerSlot = found;
    *held = m.held[found];
    *pressed = m.pressed[found];
}

// ------------------------------------------------------------ navigation

static PAUSEMENUITEMSTRUCT *cursoritem(void)
{
    PAUSEMENUSTRUCT *menu = pausemenustate.currentMenu;
    // This also covers a menu without items, where even cursor 0 is out of range.
    if (menu == nullptr || menu->cursor >= menu->itemCount)
        return nullptr;
    return &menu->items[menu->cursor];
}

// Up or down to the next selectable item with wrap-around; with none the
// cursor stays where it is.
static void movecursor(PAUSEMENUSTRUCT *menu, int step)
{
    int count = menu->itemCount;
    int at = menu->cursor;
    for (int n = 0; n < count; n++) {
        // Adding count keeps the remainder from going negative: from 0 upwards in a menu of 5, (0
        // - 1 + 5) % 5 is 4. The last round returns to the starting item, so a lone selectable
        // item keeps the cursor.
        at = (at + step + count) % count;
        if (selectable(menu->items[at])) {
            menu->cursor = static_cast<uint8_t>(at);
            return;
        }
    }
}

// The target must point to a menu, as PAUSEMENU_PushMenu writes to it at once. Setting justOpened
// lets the end of the same tick tell the new menu's open handler that it has just opened.
static void pushsubmenu(PAUSEMENUITEMSTRUCT *item)
{
    SOUND_Command(SOUND_CLICK, 0);
    PAUSEMENU_PushMenu(static_cast<PAUSEMENUSTRUCT *>(item->target));
    pausemenustate.justOpened = 1;
}

static void sample(const MENUSLIDERSTRUCT *slider)
{
    int64_t v = PAUSEMENU_SliderValue(slider);
    // Scales 0 to 65536 onto 0 to 127, with half a unit added for rounding: 32768 gives 64. The
    // 64-bit product keeps large slider values from overflowing.
    SOUND_PlayEffectUnscaled(SAMPLE_EFFECT, static_cast<int>((v * 127 + 32768) / 65536));
}

// Choose (0x10, 0x20 without a help page, 0x40): a submenu opens, an
// action runs, a slider goes to an end or the middle, a list steps on.
static void choose(PAUSEMENUITEMSTRUCT *item, void (*sliderto)(MENUSLIDERSTRUCT *))
{
    // The whole flags word is the key, so a hidden or title item falls to the default without a
    // sound. The function passed in matters to sliders alone.
    switch (item->flags) {
    case MENUITEM_SUBMENU:
        pushsubmenu(item);
        break;
    case MENUITEM_ACTION:
        SOUND_Command(SOUND_CLICK, 0);
        // The click is heard even for an item without an action. The action may change the current
        // menu, so the item is not touched after it.
        if (item->action != nullptr)
            item->action();
        break;
    case MENUITEM_SLIDER:
        SOUND_Command(SOUND_TICK, 0);
        sliderto(static_cast<MENUSLIDERSTRUCT *>(item->target));
        break;
    case MENUITEM_VALUELIST:
        SOUND_Command(SOUND_TICK, 0);
        PAUSEMENU_ValueNext(static_cast<MENUVALUELISTSTRUCT *>(item->target));
        break;
    default:
        break;
    }
}

// The pressed word is matched exactly, so two buttons arriving on one tick do nothing. While text
// is being typed, the cursor and resume presses still work and the others are ignored.
void PAUSEMENU_Navigate(int pressed, int held)
{
    PAUSEMENUSTATESTRUCT &m = pausemenustate;
    PAUSEMENUSTRUCT *menu = m.currentMenu;
    if (menu == nullptr || menu->itemCount <= 0)
        return;
    bool typing = m.textEntry != 0;
    // With link, an owner who is not local can move across the volume sliders, but these presses
    // leave the volumes on this machine as they are.
    if (linked() && !PAUSEMENU_OwnerIsLocal() && PAUSEMENU_OnVolumeSlider() &&
        (pressed == MENUBUTTON_INCREASE || pressed == MENUBUTTON_DECREASE || pressed == MENUBUTTON_CHOOSE ||
         pressed == MENUBUTTON_CHOOSEMAX))
        return;
    PAUSEMENUITEMSTRUCT *item = cursoritem();
    if (item == nullptr)
        return;
    // Either of the two coarse bits, held and not just pressed, selects the coarse step.
    bool fine = (held & MENUBUTTON_COARSE) == 0;
    switch (pressed) {
    case MENUBUTTON_UP:
    case MENUBUTTON_DOWN:
        SOUND_Command(SOUND_TICK, 0);
        movecursor(menu, pressed == MENUBUTTON_UP ? -1 : 1);
        break;
    case MENUBUTTON_INCREASE:
    case MENUBUTTON_DECREASE:
        if (typing)
            break;
        if (item->flags == MENUITEM_SLIDER) {
            SOUND_Command(SOUND_TICK, 0);
            auto *slider = static_cast<MENUSLIDERSTRUCT *>(item->target);
            if (pressed == MENUBUTTON_INCREASE)
                PAUSEMENU_SliderUp(slider, fine);
            else
                PAUSEMENU_SliderDown(slider, fine);
            // Called after the step, because it reads the slider's value anew.
            if (PAUSEMENU_OnVolumeSlider())
                sample(slider);
        } else if (item->flags == MENUITEM_VALUELIST) {
            SOUND_Command(SOUND_TICK, 0);
            auto *list = static_cast<MENUVALUELISTSTRUCT *>(item->target);
            if (pressed == MENUBUTTON_INCREASE)
                PAUSEMENU_ValueNext(list);
            else
                PAUSEMENU_ValuePrev(list);
        }
        break;
    case MENUBUTTON_CHOOSE:
        if (!typing)
            choose(item, PAUSEMENU_SliderMin);
        break;
    case MENUBUTTON_HELP:
        if (typing)
            break;
        if (menu->helpPage != nullptr) {
            SOUND_Command(SOUND_CLICK, 0);
            m.helpShown = 1;
        } else {
            choose(item, PAUSEMENU_SliderMiddle);
        }
        break;
    case MENUBUTTON_CHOOSEMAX:
        if (!typing)
            choose(item, PAUSEMENU_SliderMax);
        break;
    case MENUBUTTON_RESUME:
        SOUND_Command(SOUND_CLICK, 0);
        PAUSEMENU_Resume();
        break;
    case MENUBUTTON_BACK:
        if (typing)
            break;
        SOUND_Command(SOUND_CLICK, 0);
        PAUSEMENU_PopMenu();
        break;
    case MENUBUTTON_SELECT:
        if (typing)
            break;
        // Sliders and lists are kept out here, so the slider function passed along is never run.
        if (item->flags == MENUITEM_SUBMENU || item->flags == MENUITEM_ACTION)
            choose(item, PAUSEMENU_SliderMin);
        break;
    default:
        break;
    }
}

// ------------------------------------------------------------ the pointer

static void readmouse(void)
{
    PAUSEMENUSTATESTRUCT &m = pausemenustate;
    int32_t buttons = pollmouse();
    // Saved before the new position is stored; PAUSEMENU_MouseButtons compares the two to detect
    // movement.
    m.previousX = m.mouseX;
    m.previousY = m.mouseY;
    m.mouseX = pointerstate.x.load();
    m.mouseY = pointerstate.y.load();
    // A click is the tick its button goes up.
    m.leftClick = (m.mouseButtons & POINTER_LEFT) && !(buttons & POINTER_LEFT) ? 1 : 0;
    m.rightClick = (m.mouseButtons & POINTER_RIGHT) && !(buttons & POINTER_RIGHT) ? 1 : 0;
    // Stored last, since both click tests above need the buttons of the poll before.
    m.mouseButtons = buttons;
}

// The right and bottom edges are outside: x 100 with width 50 covers 100 to 149.
static bool insidebox(const int32_t box[4], int x, int y)
{
    return x >= box[0] && x < box[0] + box[2] && y >= box[1] && y < box[1] + box[3];
}

// Pointer clicks become menu button bits, so navigation needs no pointer code of its own. They are
// added to the pad's presses, and a click on the same tick as a different button makes a word that
// matches no single button.
int PAUSEMENU_MouseButtons(const int32_t box[4], int pressed)
{
    PAUSEMENUSTATESTRUCT &m = pausemenustate;
    PAUSEMENUSTRUCT *menu = m.currentMenu;
    if (menu == nullptr || m.textEntry)
        return pressed;
    bool roster = menu == &lineupmenu;
    if (!insidebox(box, m.mouseX, m.mouseY)) {
        if (m.leftClick)
            pressed |= MENUBUTTON_BACK;
        if (m.rightClick)
            pressed |= MENUBUTTON_RESUME;
        return pressed;
    }
    if (roster) {
        if (m.leftClick)
            pressed |= MENUBUTTON_SELECT;
        if (m.rightClick)
            pressed |= MENUBUTTON_CHOOSEMAX;
        return pressed;
    }
    // The cursor follows the pointer only when it moves, so a resting pointer does not pull it
    // back from where a pad has put it.
    if (m.mouseX != m.previousX || m.mouseY != m.previousY) {
        int at = PAUSEMENU_ItemAt(m.mouseX, m.mouseY);
        if (at >= 0 && at != menu->cursor && selectable(menu->items[at])) {
            menu->cursor = static_cast<uint8_t>(at);
            SOUND_Command(SOUND_TICK, 0);
        }
    }
    PAUSEMENUITEMSTRUCT *item = cursoritem();
    if (item == nullptr)
        return pressed;
    // The row flags are masked off to leave the kind. A click acts on the cursor's item, wherever
    // in the box it falls.
    uint32_t kind = item->flags & 0xFFFF;
    if (kind == MENUITEM_SUBMENU || kind == MENUITEM_ACTION) {
        if (m.leftClick || m.rightClick)
            pressed |= MENUBUTTON_CHOOSE;
    } else {
        if (m.leftClick)
            pressed |= MENUBUTTON_DECREASE;
        if (m.rightClick)
            pressed |= MENUBUTTON_INCREASE;
    }
    return pressed;
}

// ------------------------------------------------------------ the tick

void PAUSEMENU_Tick(void)
{
    PAUSEMENUSTATESTRUCT &m = pausemenustate;
    if (m.openDeferred && m.currentMenu == nullptr)
        PAUSEMENU_Open(-1);
    // Read on ticks without a menu as well, so a button already down when a menu opens is not
    // taken for a new press.
    PAUSEMENU_ReadPad();
    // The pointer is read for the menus and the replay's panel only: its
    // poll takes the press the library latched, which nothing else then
    // sees.
    static bool readbefore = false;
    if ((!linked() || EMANAGER_IsActive()) && (m.currentMenu != nullptr || replayshowing())) {
        readmouse();
        // The first reading after a pause in the readings is no move.
        if (!readbefore) {
            // readmouse has just put the position from before the gap here; left so, the jump
            // would move the cursor of a newly opened menu to the row under the pointer.
            m.previousX = m.mouseX;
            m.previousY = m.mouseY;
        }
        readbefore = true;
    } else {
        readbefore = false;
    }
    if (replayshowing())
        PAUSEMENU_ReplayPanelMouse();
    // Typing is ended on each tick without a menu, so it cannot outlast its page, however that was
    // closed.
    if (m.currentMenu == nullptr) {
        m.textEntry = 0;
        JOY_EndTextEntry();
        JOY_SetKeyboardMerge(1);
        PAUSEMENU_CameraKeys();
        return;
    }
    PAUSEMENUSTRUCT *menu = m.currentMenu;
    int held = 0, pressed = 0;
    // A kind 1 menu listens to the recorded owner; for the others PAUSEMENU_ChooseOwner may hand
    // ownership to another slot.
    if (menu->kind == 1) {
        held = PAUSEMENU_HeldButtons();
        pressed = PAUSEMENU_TakePressed();
    } else {
        PAUSEMENU_ChooseOwner(&held, &pressed);
    }
    int32_t box[4];
    PAUSEMENU_MenuBox(box);
    if (menu != &lineupmenu && (!linked() || EMANAGER_IsActive()))
        pressed = PAUSEMENU_MouseButtons(box, pressed);

    if (m.helpShown) {
        // The help page owns the input: help, back or resume close it.
        if (pressed == MENUBUTTON_HELP || pressed == MENUBUTTON_BACK || pressed == MENUBUTTON_RESUME) {
            SOUND_Command(SOUND_CLICK, 0);
            m.helpShown = 0;
        }
        m.justOpened = 0;
        return;
    }
    // The update handler does not see this press, and while typing it is dropped altogether.
    if (menu->helpPage != nullptr && pressed == MENUBUTTON_HELP) {
        if (!m.textEntry) {
            SOUND_Command(SOUND_CLICK, 0);
            m.helpShown = 1;
        }
    } else {
        int result = menu->updateHandler != nullptr ? menu->updateHandler(pressed) : 1;
        // The handler may have closed the menus itself. Going on with result 0 would then pop an
        // empty chain and resume a second time.
        if (m.currentMenu == nullptr) {
            m.justOpened = 0;
            return;
        }
        if (result == 0)
            PAUSEMENU_PopMenu();
        // This acts on whichever menu is current now. A handler that pushes a menu should
        // therefore not return 1, or the same press would act on the new menu too.
        if (m.currentMenu != nullptr && m.currentMenu->itemCount > 0 && result == 1)
            PAUSEMENU_Navigate(pressed, held);
    }
    // Looked up afresh, so a submenu pushed during this tick gets its own open handler called with
    // 1.
    if (m.currentMenu != nullptr && m.currentMenu->openHandler != nullptr)
        m.currentMenu->openHandler(m.justOpened);
    m.justOpened = 0;
}
