// The logical actions of a controller slot: the action tables that turn an
// action into buttons, the action query by kind and code, and the stick's
// directions and pitch choices.
#include "game/present/present.h"
#include "game/match/control.h"
#include "game/match/flow.h"
#include "game/records/gamestate.h"
#include "game/records/link.h"
#include "game/sim/sim.h"

namespace {

// Entry i: the buttons of action i. Table B is the small pad's (2 or 3
// buttons): fewer buttons, more of the stick.
const uint16_t actiontablea[CONTROL_ACTIONS] = {
    0x20,  0xA0,  0x80, 0x100, 0x3000, 0x800, 0x10,  0x40,  0x10,  0x1,   0x2,
    0x200, 0x400, 0x10, 0x40,  0x870,  0x40,  0x800, 0x10,  0x200, 0x400, 0x20,
    0x800, 0x10,  0x40, 0x200, 0x400,  0,     0x20,  0x2000, 0x20, 0x800,
};
// A zero entry changes meaning with the test that reads it. A masked test such as h & t[22] can
// then never answer, while an equality such as rest(0) == t[27] asks for no other button.
const uint16_t actiontableb[CONTROL_ACTIONS] = {
    0x40,  0xA0,  0x80, 0x100, 0x3000, 0,    0x10,  0,     0x20,  0x1,   0x20,
    0x200, 0x400, 0x10, 0x20,  0x10,   0x20, 0x10,  0x40,  0x200, 0x400, 0x20,
    0,     0x10,  0x40, 0x8,   0x4,    0,    0x20,  0x2000, 0x20, 0x10,
};

// The stick bits as one of 8 directions: 0 up, 2 right, 4 down, 6 left,
// the odd numbers between them, 8 when centred.
const uint8_t direction8[16] = {8, 0, 4, 8, 2, 1, 3, 8, 6, 7, 5, 8, 8, 8, 8, 8};

const int up = BUTTON_UP, down = BUTTON_DOWN, right = BUTTON_RIGHT, left = BUTTON_LEFT;

// A new stick press outranks the held stick. One base comes out even on a diagonal, tested right,
// up, left, down: up with right gives 1. Home is 0, so callers must compare with CONTROL_BASENONE,
// not test for zero.
int basedirection(int n, int h)
{
    int bits = (n & BUTTON_DIRECTIONS) ? n : h;
    if (bits & right)
        return 1;
    if (bits & up)
        return 2;
    if (bits & left)
        return 3;
    if (bits & down)
        return 0;
    return CONTROL_BASENONE;
}

// Which of the listed bits N has, by code offset.
bool hasbit(int n, const int *bits, int index)
{
    // The index is not checked here. Each caller first limits the code with within(), so a list
    // needs one entry for every code in its range, in the order of the codes.
    return (n & bits[index]) != 0;
}

// n holds the new presses, h the held buttons, m the held mode buttons and t the slot's action
// table. Modes are compared whole: holding 0x0200 and 0x0400 together gives 0x0600 and matches
// neither single mode.
int gamekind(const CONTROLSLOTSTRUCT *slot, int code, int n, int h, int m, const uint16_t *t)
{
    // The pause press first: every slot is asked for it on every tick.
    if (code == GAMEACTION_PAUSE)
        return n == t[2];
    int nodir = ~BUTTON_DIRECTIONS;
    bool manager = slot->mode == CONTROL_MANAGERMODE;
    static const int g0600[6] = {up, right, left, down, 0x10, 0x800};
    static const int g0400[4] = {down, left, up, right};
    static const int g0200[4] = {right, up, left, down};
    static const int g1000[5] = {up, down, left, right, 0x800};
    static const int g2000[8] = {up, down, left, right, 0x800, 0x20, 0x40, 0x10};
    static const int exact[4] = {0x10, 0x20, 0x40, 0x800};
    auto within = [code](int first, int last) { return code >= first && code <= last; };
    // The button must be both new and the only one held; the stick is masked out of both words, so
    // a player can switch while moving.
    if (code == GAMEACTION_SWITCHPLAYER)
        return (n & nodir) == t[0] && (h & nodir) == t[0];
    // Read from the held word, so it stays true for as long as exactly these buttons are down and
    // the stick is centred.
    if (code == GAMEACTION_RELEASEPLAYER)
        return h == t[1];
    if (code == GAMEACTION_OFFENCEMENU)
        return m == 0x0200 || m == 0x0400 || m == 0x0600;
    if (within(GAMEACTION_POWERSWING, GAMEACTION_TAKEPITCH))
        return m == 0x0600 && hasbit(n, g0600, code - GAMEACTION_POWERSWING);
    if (within(GAMEACTION_STEALHOME, GAMEACTION_DOUBLESTEAL))
        return m == 0x0400 && hasbit(n, g0400, code - GAMEACTION_STEALHOME);
    if (code == GAMEACTION_AGGRESSIVERUNNING)
        return m == 0x0400 && (n & 0x10);
    if (code == GAMEACTION_CAUTIOUSRUNNING)
        return m == 0x0400 && (n & 0x800);
    if (within(GAMEACTION_DRAGBUNT, GAMEACTION_SACBUNT))
        return m == 0x0200 && hasbit(n, g0200, code - GAMEACTION_DRAGBUNT);
    if (code == GAMEACTION_HITANDRUN || code == GAMEACTION_HITANDRUNTOO)
        return m == 0x0200 && (n & 0x800);
    // A manager also opens this menu with 0x0200 and 0x0400, the modes that the offence menu
    // answers to as well; the code asked for decides which is meant.
    if (code == GAMEACTION_DEFENCEMENU)
        return manager ? (m == 0x0200 || m == 0x0400 || m == 0x1000 || m == 0x2000) : (m == 0x1000 || m == 0x2000);
    if (within(GAMEACTION_OUTFIELDDEEPER, GAMEACTION_OUTFIELDNORMAL))
        return m == 0x1000 && hasbit(n, g1000, code - GAMEACTION_OUTFIELDDEEPER);
    if (within(GAMEACTION_INFIELDDEEPER, GAMEACTION_PREPFORBUNT))
        return m == 0x2000 && hasbit(n, g2000, code - GAMEACTION_INFIELDDEEPER);
    // Shares g0200 with the bunts: mode 0x0200 and a new right press answer both the first bunt
    // code and the first pickoff code.
    if (within(GAMEACTION_PICKOFFFIRST, GAMEACTION_CALLFOUR))
        return manager && m == 0x0200 && hasbit(n, g0200, code - GAMEACTION_PICKOFFFIRST);
    if (within(GAMEACTION_PITCHAROUND, GAMEACTION_SELECTPITCH))
        return manager && m == 0x0400 && hasbit(n, g0200, code - GAMEACTION_PITCHAROUND);
    if (within(GAMEACTION_CROWDCUE1, GAMEACTION_CROWDCUE4))
        return n == exact[code - GAMEACTION_CROWDCUE1];
    if (code == GAMEACTION_CHANGECAMERA)
        return LINK_IsHostSlot(static_cast<int>(slot->deviceword & 0xF)) && n == t[3];
    // While the link panel is active the press is withheld, except during the celebration.
    // Otherwise any one of 0x10, 0x20, 0x40 and 0x800 will do.
    if (code == GAMEACTION_CONTINUE) {
        if (EMANAGER_LinkPanelActive() && gamestate.flowstate != FLOW_CELEBRATION)
            return 0;
        return (n & 0x870) != 0;
    }
    return 0;
}

// Several cases return the masked bits themselves, not 1; CONTROL_QueryAction reduces them.
int fielderkind(const CONTROLSLOTSTRUCT *slot, int code, int h, const uint16_t *t)
{
    bool direction = (h & BUTTON_DIRECTIONS) != 0;
    const ACTORSTRUCT *batter = gamestate.batter;
    // The null test matters: without it, a slot with no actor would count as the batter whenever
    // there is no batter.
    if (slot->actor != nullptr && slot->actor == batter) {
        switch (code) {
        case FIELDERACTION_THROW: return h & t[5];
        case FIELDERACTION_HARDTHROW: return h & t[6];
        case FIELDERACTION_RUNTOBASE: return h & t[7];
        case FIELDERACTION_CHASERUNNER:
            // A throw button plus a direction counts as a chase only while the t[7] button is up
            // and the batter's actionword is 0.
            return !(h & t[7]) && batter->actionword == 0 && (h & (t[5] | t[6])) && direction;
        default: return 0;
        }
    }
    // The fielder with the ball throws with the batter's two swing
    // buttons: a soft throw and a hard one, to the base the stick names.
    bool holder = slot->actor != nullptr && slot->actor == gamestate.holder;
    switch (code) {
    case FIELDERACTION_THROW: return holder ? h & t[5] : 0;
    case FIELDERACTION_HARDTHROW: return holder ? h & t[6] : 0;
    case FIELDERACTION_DIVE: return h & t[8];
    case FIELDERACTION_RUNTOBASE: return h & t[7];
    // A direction alone is enough here, with or without the ball.
    case FIELDERACTION_CHASERUNNER: return direction;
    default: return 0;
    }
}

int runnerkind(const CONTROLSLOTSTRUCT *slot, int code, int n, int h, const uint16_t *t)
{
    int base = basedirection(n, h);
    // What is left of the held buttons once the stick, the two slide buttons and 0x800 are
    // removed, so that a slide can be held during an advance.
    auto rest = [&](int mask) { return h & ~BUTTON_DIRECTIONS & ~t[13] & ~t[14] & ~0x800 & ~mask; };
    bool advance = rest(0) == t[27] && base != CONTROL_BASENONE;
    // Home is ruled out as a base to go back to. With table A, 0x20 and right leave 0x20, which
    // equals t[28], and the base is 1: return to first.
    bool back = rest(0) == t[28] && base != CONTROL_BASENONE && base != 0;
    // With no actor, -100 can match no target, so the two "here" queries answer 0.
    int reached = slot->actor != nullptr ? slot->actor->basereached : -100;
    // Home is 0 as a direction but 4 as a destination: for a runner on third, 3 + 1 equals 4.
    int target = base == 0 ? 4 : base;
    switch (code) {
    case RUNNERACTION_HEADFIRST: return h & t[14];
    case RUNNERACTION_FEETFIRST: return h & t[13];
    case RUNNERACTION_ALLADVANCE: return h == t[11];
    case RUNNERACTION_ALLRETURN: return h == t[12];
    case RUNNERACTION_ADVANCE: return advance;
    case RUNNERACTION_RETURN: return back;
    case RUNNERACTION_ADVANCEHERE: return advance && reached + 1 == target;
    case RUNNERACTION_RETURNHERE: return back && reached == target;
    default: return 0;
    }
}

int pitcherkind(const CONTROLSLOTSTRUCT *slot, int code, int n, int h, const uint16_t *t)
{
    bool pad = slot->devicetype == JOYDEVICE_PAD2;
    int nodir = h & ~BUTTON_DIRECTIONS;
    // On the small pad the stick counts too, so aiming there needs the button with the stick
    // centred; elsewhere the stick and the 0x600 buttons are ignored.
    int value = pad ? h : nodir & ~0x600;
    switch (code) {
    // The small pad has one button for this and needs it held with a direction; other devices need
    // a new press of any button in t[15]. CONTROL_PitchFromButtons then finds which pitch.
    case PITCHERACTION_CHOOSE: return pad ? (nodir == t[15] && (h & BUTTON_DIRECTIONS)) : (n & t[15]) != 0;
    case PITCHERACTION_METER: return (nodir & ~0x600) == t[16];
    case PITCHERACTION_AIM: return value == t[17];
    case PITCHERACTION_PICKOFF: return basedirection(n, h) != CONTROL_BASENONE && (h & t[18]);
    case PITCHERACTION_MODEONE: return h == t[19];
    case PITCHERACTION_MODETWO: return h == t[20];
    case PITCHERACTION_BUTTON: return h & t[21];
    default: return 0;
    }
}

int batterkind(int code, int n, int h, const uint16_t *t)
{
    int nodir = h & ~BUTTON_DIRECTIONS;
    int base = basedirection(n, h);
    if (code == BATTERACTION_ALLRETURN)
        return base == 1 && nodir == 0;
    // With 0x0200 or 0x0400 held, buttons belong to the offence menu: 0x0200 with a new 0x800 is a
    // hit and run in gamekind, and must not also swing.
    if (h & 0x600)
        return 0;
    switch (code) {
    case BATTERACTION_SWING: return h & t[22];
    case BATTERACTION_BUNT: return h & t[24];
    // Every bit of the entry must be held, where a swing or bunt needs just one.
    case BATTERACTION_POWERSWING: return (h & t[23]) == t[23];
    // The bunt button and the stick may accompany the move button; anything else held blocks it.
    case BATTERACTION_MOVE: return (h & t[29]) && !(h & ~(t[29] | t[24] | BUTTON_DIRECTIONS));
    // Swing and bunt buttons are ignored, so runners can be sent during a swing. First is excluded
    // because right with no button means all return.
    case BATTERACTION_ADVANCE: return (nodir & ~t[22] & ~t[23] & ~t[24]) == t[27] && base != CONTROL_BASENONE && base != 1;
    case BATTERACTION_STEAL: return nodir == t[30] && base != CONTROL_BASENONE && base != 1;
    default: return 0;
    }
}

// Gives null for no actor as well as for an actor without a controller; the slot functions it
// feeds accept null.
const CONTROLSLOTSTRUCT *slotof(const ACTORSTRUCT *actor)
{
    return actor != nullptr ? actor->control : nullptr;
}

} // namespace

const uint16_t *CONTROL_ActionTable(int devicetype)
{
    return devicetype == JOYDEVICE_PAD2 ? actiontableb : actiontablea;
}

int CONTROL_QueryAction(const CONTROLSLOTSTRUCT *slot, int kind, int code)
{
    if (slot == nullptr)
        return 0;
    // A table set on the slot takes precedence over the one for its device type.
    const uint16_t *t = slot->actiontable != nullptr ? slot->actiontable : CONTROL_ActionTable(slot->devicetype);
    int n = slot->newpressed, h = slot->current, m = h & BUTTON_MODES;
    int result;
    switch (kind) {
    case ACTIONKIND_GAME: result = gamekind(slot, code, n, h, m, t); break;
    case ACTIONKIND_FIELDER: result = fielderkind(slot, code, h, t); break;
    case ACTIONKIND_RUNNER: result = runnerkind(slot, code, n, h, t); break;
    case ACTIONKIND_PITCHER: result = pitcherkind(slot, code, n, h, t); break;
    case ACTIONKIND_BATTER: result = batterkind(code, n, h, t); break;
    default: return 0;
    }
    // Turns masks such as 0x800 into a plain 1.
    return result != 0;
}

int CONTROL_AnySlotAction(int side, int kind, int code)
{
    // Side -1 skips the side test, so slots that play for no side are asked too.
    for (int i = 0; i < GAME_CONTROLSLOTS; i++)
        if ((side == -1 || CONTROL_SlotSide(i) == side) && CONTROL_QueryAction(&gamestate.slots[i], kind, code))
            return 1;
    return 0;
}

int CONTROL_TestButtons(int mask, int slot)
{
    // A valid slot returns the matching bits whatever its side; any other slot number asks all
    // slots that have a side and returns 1 or 0. Callers should test for nonzero only.
    if (slot >= 0 && slot < GAME_CONTROLSLOTS)
        return gamestate.slots[slot].current & mask;
    for (int i = 0; i < GAME_CONTROLSLOTS; i++)
        if (CONTROL_SlotSide(i) != CONTROLSIDE_NONE && (gamestate.slots[i].current & mask))
            return 1;
    return 0;
}

void CONTROL_DropSwitchPress(CONTROLSLOTSTRUCT *slot, int code)
{
    if (slot != nullptr && code == GAMEACTION_SWITCHPLAYER) {
        const uint16_t *t = slot->actiontable != nullptr ? slot->actiontable : CONTROL_ActionTable(slot->devicetype);
        // The held word is left alone. Since the switch query needs the button in both words,
        // clearing the new press is enough to stop it answering again, but other queries of this
        // button's new press lose it as well.
        slot->newpressed = static_cast<uint16_t>(slot->newpressed & ~t[0]);
    }
}

// ---------------------------------------------------------------- directions

int CONTROL_SlotDirection8(const CONTROLSLOTSTRUCT *slot)
{
    // The direction bits index the table directly. Opposite directions together, such as up and
    // down, read as centred.
    return slot != nullptr ? direction8[slot->current & BUTTON_DIRECTIONS] : int{CONTROL_DIRECTIONNONE};
}

int CONTROL_ActorDirection8(const ACTORSTRUCT *actor)
{
    return CONTROL_SlotDirection8(slotof(actor));
}

// Turned by the camera's heading, so that up on the stick is away from the
// viewer; in link play each machine's camera differs, so the stick counts
// unturned.
int CONTROL_SlotViewDirection(const CONTROLSLOTSTRUCT *slot)
{
    int d = CONTROL_SlotDirection8(slot);
    // The centred value must not be turned: 8 less a heading of 0 would wrap to 0, which is up.
    if (d == CONTROL_DIRECTIONNONE || gamestate.linkplay)
        return d;
    // The remainder of a negative number is negative, hence the second step: direction 1 with
    // heading 3 gives -2, then 6.
    return ((d - CAMERA_UpdateHeadingOctant()) % 8 + 8) % 8;
}

int CONTROL_ActorViewDirection(const ACTORSTRUCT *actor)
{
    return CONTROL_SlotViewDirection(slotof(actor));
}

int CONTROL_SlotBaseDirection(const CONTROLSLOTSTRUCT *slot)
{
    return slot != nullptr ? basedirection(slot->newpressed, slot->current) : CONTROL_BASENONE;
}

int CONTROL_ActorBaseDirection(const ACTORSTRUCT *actor)
{
    return CONTROL_SlotBaseDirection(slotof(actor));
}

int CONTROL_SlotButtonKind(const CONTROLSLOTSTRUCT *slot)
{
    if (slot == nullptr)
        return 0;
    const uint16_t *t = slot->actiontable != nullptr ? slot->actiontable : CONTROL_ActionTable(slot->devicetype);
    int n = slot->newpressed;
    // 2 means a new press of one of these five entries; 1 covers everything else, including no
    // press at all.
    return (n & (t[9] | t[10] | t[11] | t[12] | t[31])) ? 2 : 1;
}

int CONTROL_ActorButtonKind(const ACTORSTRUCT *actor)
{
    return CONTROL_SlotButtonKind(slotof(actor));
}

// The stick picks the entry on a small pad, the pitch buttons on the rest.
int CONTROL_PitchFromButtons(const CONTROLSLOTSTRUCT *slot)
{
    int32_t repertoire[4];
    int count = PITCHER_ListRepertoire(repertoire);
    if (slot == nullptr || count <= 0)
        return CONTROL_NOPITCH;
    int h = slot->current, entry = -1;
    if (slot->devicetype == JOYDEVICE_PAD2) {
        // The position in this list is the repertoire entry, and the first match wins: up with
        // left chooses entry 0.
        static const int order[4] = {BUTTON_UP, BUTTON_LEFT, BUTTON_DOWN, BUTTON_RIGHT};
        for (int i = 0; i < 4 && entry < 0; i++)
            if (h & order[i])
                entry = i;
    } else {
        const uint16_t *t = slot->actiontable != nullptr ? slot->actiontable : CONTROL_ActionTable(slot->devicetype);
        static const int order[4] = {0x800, 0x40, 0x10, 0x20};
        // Masking with t[15] keeps this in step with the buttons PITCHERACTION_CHOOSE accepts.
        int pressed = h & t[15];
        for (int i = 0; i < 4 && entry < 0; i++)
            if (pressed & order[i])
                entry = i;
    }
    // With three pitches listed, the button for entry 3 chooses nothing. The test against 4 keeps
    // the index inside the array whatever the count.
    if (entry < 0 || entry >= count || entry >= 4)
        return CONTROL_NOPITCH;
    return repertoire[entry];
}

int CONTROL_ActorPitchChoice(const ACTORSTRUCT *actor)
{
    return CONTROL_PitchFromButtons(slotof(actor));
}

int CONTROL_ActorHoldsBase(const ACTORSTRUCT *actor, int base)
{
    const CONTROLSLOTSTRUCT *slot = slotof(actor);
    // Comes before the slot test, so asking for no base succeeds even for an actor without a
    // controller.
    if (base == CONTROL_BASENONE)
        return 1;
    if (slot == nullptr)
        return 0;
    static const int bits[4] = {BUTTON_DOWN, BUTTON_RIGHT, BUTTON_UP, BUTTON_LEFT};
    // Home is accepted as 0 or as 4; the remainder below brings both to the down bit.
    if (base < 0 || base > 4)
        return 0;
    // Any new press, even of a plain button, replaces the held word for that tick. Unlike
    // basedirection, a diagonal answers for both of its bases.
    int word = slot->newpressed != 0 ? slot->newpressed : slot->current;
    return (word & bits[base % 4]) != 0;
}
