// The manager panels' button groups: each group turns its buttons' presses
// into one choice variable of the manager record (a code or a page), applies
// it when the choice is a command, and shows the variable's value as the
// pressed, shown or hidden button.
#include <initializer_list>
#include <utility>

#include "game/fe/felayout.h"
#include "game/fe/fescreen.h"
#include "game/present/emanager.h"
#include "game/present/emanagergroups.h"
#include "game/present/emanagerlayout.h"
#include "game/present/emanagerpages.h"

// A table of button groups ties each button to a code and each group to a variable of the manager
// record. EMANAGER_BindGroups fills the table and hooks the layout's buttons to it; a press then
// reaches EMANAGER_GroupPressed, which changes the variable according to the group's kind, applies
// the code if the group asks for that, and lastly runs the group's press hook. In the other
// direction, EMANAGER_RefreshGroup reads the variable and sets the buttons' looks. Code that
// writes a choice variable directly must therefore refresh its group for the buttons to follow.
enum { GROUP_MAXBUTTONS = 18 };

// The arrays run in parallel: index i means the same button in values, elements, masks, toggles
// and offcodes. Entries from count on are ignored.
struct EMGROUPSTRUCT {
    int kind;       // EMGROUP_*
    int flags;      // EMFLAG_*
    int32_t *variable;
    // The code for no choice. In a bit-mask group it is a bit kept set beside the buttons' bits:
    // 4096 with bits 1 and 4 reads 4101.
    int32_t offcode;
    void (*presshook)(int element); // after a press: the pressed button
    void (*refreshhook)(void);      // after a refresh
    int count;
    int32_t values[GROUP_MAXBUTTONS];
    int elements[GROUP_MAXBUTTONS];
    int32_t masks[GROUP_MAXBUTTONS];   // exclusive bit-mask groups: the bits kept with a button
    int32_t *toggles[GROUP_MAXBUTTONS]; // toggle groups: each button's own variable
    int32_t offcodes[GROUP_MAXBUTTONS]; // and its own off code
};

// A bit mask lets several buttons be on in one variable; a cycle shows one button at a time and a
// press moves on to the next; a radio group has one button pressed; toggles give each button an
// independent variable.
enum { EMGROUP_BITMASK, EMGROUP_CYCLE, EMGROUP_RADIO, EMGROUP_TOGGLES };
// DESELECT lets a second press put a radio group back to its off code; in a bit-mask group, whose
// bits toggle anyway, it affects just the latch. EXCLUSIVE is read for bit masks alone.
enum { EMFLAG_DESELECT = 1, EMFLAG_APPLY = 2, EMFLAG_EXCLUSIVE = 4 };

// While every group is refreshed in turn, the page selectors' redraws wait
// for the end of the round: the page is drawn from the record alone, and
// the last selector is the last group, so one redraw then shows what the
// last of them would have.
static_assert(EMGROUP_DEFOPPONENT == EMGROUP_COUNT - 1, "the last page selector is the last group");
static bool refreshingall;
static bool redrawwaiting;

// Reached from both press and refresh hooks. During a full refresh it merely notes the request,
// which EMANAGER_RefreshAllGroups honours at the end.
static void redrawpage(void)
{
    if (refreshingall) {
        redrawwaiting = true;
        return;
    }
    EMANAGER_DrawPage();
    EMANAGER_RefreshPage();
}

static void redrawpress(int)
{
    redrawpage();
}

// Static storage matters here: the bound elements keep pointers into this array.
static EMGROUPSTRUCT groups[EMGROUP_COUNT];

static void showcontrolpage(int)
{
    EMANAGER_ShowControlPage();
}

// Swing, bunt and strategy exclude one another: choosing one puts the other
// two back to "none".
static void swingpressed(int)
{
    // 8 and 53 are the off codes of the bunt and strategy groups. Both variables are written
    // before the refreshes, which read them to decide what looks pressed.
    emanager.buntChoice = 8;
    emanager.strategyChoice = 53;
    EMANAGER_RefreshGroup(EMGROUP_BUNT);
    EMANAGER_RefreshGroup(EMGROUP_STRATEGY);
}

// Mirrors swingpressed: 2 is the swing group's off code, 53 the strategy group's. A new group that
// joins this exclusion must be reset in all three hooks.
static void buntpressed(int)
{
    emanager.swingChoice = 2;
    emanager.strategyChoice = 53;
    EMANAGER_RefreshGroup(EMGROUP_SWING);
    EMANAGER_RefreshGroup(EMGROUP_STRATEGY);
}

static void strategypressed(int)
{
    emanager.swingChoice = 2;
    emanager.buntChoice = 8;
    EMANAGER_RefreshGroup(EMGROUP_SWING);
    EMANAGER_RefreshGroup(EMGROUP_BUNT);
}

static void stealpressed(int element)
{
    EMANAGER_StealCascade(element);
}

// Choosing EMEL_DEFZONEPO puts the pitch choice back to 60, the pitch group's off code; the other
// locations leave the pitch alone.
static void locationpressed(int element)
{
    if (element != EMEL_DEFZONEPO)
        return;
    emanager.pitchChoice = 60;
    EMANAGER_RefreshGroup(EMGROUP_PITCH);
}

// The two infield groups lack EMFLAG_APPLY because neither value is a full code: the depth and
// position are added first, so depth 528 with position 2 is applied as 530.
static void infieldpressed(int)
{
    EMANAGER_InfieldApply();
}

static void outfieldpressed(int)
{
    EMANAGER_OutfieldApply();
}

static void fieldviewpressed(int)
{
    EMANAGER_FollowFieldView();
}

// Refreshes the hold groups other than the one pressed, whose buttons the press has already
// updated. The element is looked up in each group to tell which one that is.
static void holdpressed(int element)
{
    for (int g = EMGROUP_HOLD1; g <= EMGROUP_HOLD3; g++) {
        bool own = false;
        for (int i = 0; i < groups[g].count; i++)
            own = own || groups[g].elements[i] == element;
        if (!own)
            EMANAGER_RefreshGroup(g);
    }
}

// Clears the whole entry before filling it, so toggles, masks, off codes and the refresh hook must
// be assigned after this call. The list may hold at most GROUP_MAXBUTTONS entries, a limit that
// the location group reaches exactly.
static void set(EMGROUPSTRUCT &g, int kind, int flags, int32_t *variable, int32_t offcode,
                std::initializer_list<std::pair<int, int32_t>> buttons, void (*hook)(int) = nullptr)
{
    g = EMGROUPSTRUCT{};
    g.kind = kind;
    g.flags = flags;
    g.variable = variable;
    g.offcode = offcode;
    g.presshook = hook;
    for (const auto &b : buttons) {
        g.elements[g.count] = b.first;
        g.values[g.count] = b.second;
        g.count++;
    }
}

// The groups as the panels define them; the look-for and pitch buttons'
// values are set again for each pitcher.
static void definegroups(void)
{
    EMANAGERSTRUCT &m = emanager;
    set(groups[EMGROUP_EXTENDED], EMGROUP_RADIO, EMFLAG_DESELECT, &m.offExtended, 0, {{EMEL_OFFEXTENDED, 1}},
        redrawpress);
    set(groups[EMGROUP_STATSVIEW], EMGROUP_RADIO, 0, &m.offStatsView, -1,
        {{EMEL_OFFSTATS, 1}, {EMEL_OFFSITUATION, 3}, {EMEL_OFFTODAY, 2}}, redrawpress);
    set(groups[EMGROUP_OFFROSTER], EMGROUP_RADIO, 0, &m.offRosterPage, -1,
        {{EMEL_OFFBATTING, 0}, {EMEL_OFFDEFENSE, 4}, {EMEL_OFFBULLPEN, 5}}, redrawpress);
    set(groups[EMGROUP_OFFOPPONENT], EMGROUP_RADIO, 0, &m.offOpponentPage, -1,
        {{EMEL_OFFDEFLINEUP, 6}, {EMEL_OFFDEFBENCH, 7}, {EMEL_OFFDEFPITCHER, 8}}, redrawpress);
    set(groups[EMGROUP_CONTROLPAGE], EMGROUP_RADIO, 0, &m.offControlPage, -1,
        {{EMEL_OFFSWING, 0}, {EMEL_OFFBUNT, 1}, {EMEL_OFFRUNNERS, 2}, {EMEL_OFFSTRATEGY, 3}}, showcontrolpage);
    set(groups[EMGROUP_SWING], EMGROUP_RADIO, EMFLAG_APPLY, &m.swingChoice, 2,
        {{EMEL_OFFSWINGCONTACT, 3}, {EMEL_OFFSWINGNORMAL, 4}, {EMEL_OFFSWINGPOWER, 5}, {EMEL_OFFSWINGTAKE, 6}},
        swingpressed);
    set(groups[EMGROUP_BUNT], EMGROUP_RADIO, EMFLAG_APPLY, &m.buntChoice, 8,
        {{EMEL_OFFBUNTSAC, 9}, {EMEL_OFFBUNTFORHIT, 10}, {EMEL_OFFBUNTSQ, 11}, {EMEL_OFFBUNTSS, 12}}, buntpressed);
    set(groups[EMGROUP_LOOKFOR], EMGROUP_BITMASK, EMFLAG_DESELECT | EMFLAG_APPLY, &m.lookForChoice, 4096,
        {{EMEL_OFFLOOKFOR1, 1}, {EMEL_OFFLOOKFOR2, 2}, {EMEL_OFFLOOKFOR3, 4}, {EMEL_OFFLOOKFOR4, 8}});
    set(groups[EMGROUP_STEAL], EMGROUP_TOGGLES, EMFLAG_APPLY, &m.stealChoice[0], 14,
        {{EMEL_OFFSTEAL2ND, 15}, {EMEL_OFFSTEAL3RD, 18}, {EMEL_OFFSTEALHOME, 21}}, stealpressed);
    // The codes and the element numbers both advance by a fixed step per base. Lead codes start at
    // 25, 30 and 35, run codes at 40, 45 and 50, hold codes at 96, 100 and 104. The arithmetic
    // relies on the three elements of a base being consecutive in the layout's numbering, and the
    // bases following one another.
    for (int b = 0; b < 3; b++) {
        groups[EMGROUP_STEAL].toggles[b] = &m.stealChoice[b];
        // Gives 14, 17 and 20, each one below the steal code of the same button: 15, 18 and 21.
        groups[EMGROUP_STEAL].offcodes[b] = 14 + 3 * b;
        // The middle element is listed first because it carries the group's off code. For the
        // first base a lead press thus goes from 25 to 26, then 24, then back to 25.
        int lead = EMEL_OFFLEADOFF1A + 3 * b, run = EMEL_OFFRUN1A + 3 * b;
        set(groups[EMGROUP_LEAD1 + b], EMGROUP_CYCLE, EMFLAG_APPLY, &m.leadChoice[b], 25 + 5 * b,
            {{lead + 1, 25 + 5 * b}, {lead + 2, 26 + 5 * b}, {lead, 24 + 5 * b}});
        set(groups[EMGROUP_RUN1 + b], EMGROUP_CYCLE, EMFLAG_APPLY, &m.runChoice[b], 40 + 5 * b,
            {{run + 1, 40 + 5 * b}, {run + 2, 41 + 5 * b}, {run, 39 + 5 * b}});
        int hold = EMEL_DEFRUNNER1N + 3 * b;
        set(groups[EMGROUP_HOLD1 + b], EMGROUP_CYCLE, EMFLAG_APPLY, &m.holdChoice[b], 96 + 4 * b,
            {{hold, 96 + 4 * b}, {hold + 1, 97 + 4 * b}, {hold + 2, 98 + 4 * b}}, holdpressed);
    }
    set(groups[EMGROUP_STRATEGY], EMGROUP_RADIO, EMFLAG_APPLY, &m.strategyChoice, 53,
        {{EMEL_OFFSTRATSACFLY, 54}, {EMEL_OFFSTRATHITRUN, 55}, {EMEL_OFFSTRATMOVERUN, 56}, {EMEL_OFFSTRATSWING, 57}},
        strategypressed);
    set(groups[EMGROUP_ZONE], EMGROUP_BITMASK, EMFLAG_DESELECT | EMFLAG_APPLY | EMFLAG_EXCLUSIVE, &m.zoneChoice, 768,
        {{EMEL_OFFZONEK, 1}, {EMEL_OFFZONEUR, 2}, {EMEL_OFFZONEUL, 4}, {EMEL_OFFZONELL, 8}, {EMEL_OFFZONELR, 16}});
    // The bits that may stay on beside each button, in the order of the list above. Button 2 has
    // mask 22, which is 2 + 4 + 16, so it tolerates 4 and 16 but drops 1 and 8. Button 1 tolerates
    // no other.
    static const int32_t zonemasks[5] = {1, 22, 14, 28, 26};
    for (int i = 0; i < 5; i++)
        groups[EMGROUP_ZONE].masks[i] = zonemasks[i];
    set(groups[EMGROUP_PITCH], EMGROUP_RADIO, EMFLAG_APPLY, &m.pitchChoice, 60,
        {{EMEL_DEFPITCH1, 60}, {EMEL_DEFPITCH2, 61}, {EMEL_DEFPITCH3, 62}, {EMEL_DEFPITCH4, 63}});
    set(groups[EMGROUP_EFFORT], EMGROUP_RADIO, EMFLAG_APPLY, &m.effortChoice, 73,
        {{EMEL_DEFPITCHOFFSPD, 72}, {EMEL_DEFPITCHNORMAL, 73}, {EMEL_DEFPITCHPOWER, 74}, {EMEL_DEFPITCHOVTHROW, 75}});
    set(groups[EMGROUP_LOCATION], EMGROUP_RADIO, EMFLAG_APPLY, &m.locationChoice, 78,
        {{EMEL_DEFZONEK, 78},   {EMEL_DEFZONEPO, 69},  {EMEL_DEFZONET, 79},   {EMEL_DEFZONETR, 80},
         {EMEL_DEFZONETL, 81},  {EMEL_DEFZONEB, 82},   {EMEL_DEFZONEBL, 83},  {EMEL_DEFZONEBR, 84},
         {EMEL_DEFZONEL, 85},   {EMEL_DEFZONER, 86},   {EMEL_DEFBZONET, 87},  {EMEL_DEFBZONETR, 88},
         {EMEL_DEFBZONETL, 89}, {EMEL_DEFBZONEB, 90},  {EMEL_DEFBZONEBL, 91}, {EMEL_DEFBZONEBR, 92},
         {EMEL_DEFBZONEL, 93},  {EMEL_DEFBZONER, 94}},
        locationpressed);
    set(groups[EMGROUP_DEFROSTER], EMGROUP_RADIO, 0, &m.defRosterPage, -1,
        {{EMEL_DEFLINEUP, 9}, {EMEL_DEFDEFENSE, 10}, {EMEL_DEFBULLPEN, 11}}, redrawpress);
    set(groups[EMGROUP_INFIELDDEPTH], EMGROUP_CYCLE, 0, &m.infieldDepth, 512,
        {{EMEL_DEFALIGNDEPIFN, 512}, {EMEL_DEFALIGNDEPIFD, 528}, {EMEL_DEFALIGNDEPIFS, 544}}, infieldpressed);
    set(groups[EMGROUP_INFIELDPOSITION], EMGROUP_CYCLE, 0, &m.infieldPosition, 0,
        {{EMEL_DEFALIGNPOSIFN, 0},
         {EMEL_DEFALIGNPOSIFDP, 1},
         {EMEL_DEFALIGNPOSIFGL, 2},
         {EMEL_DEFALIGNPOSIFB, 4},
         {EMEL_DEFALIGNPOSIFCR, 5},
         {EMEL_DEFALIGNPOSIFC, 6}},
        infieldpressed);
    set(groups[EMGROUP_INFIELDSHADE], EMGROUP_CYCLE, EMFLAG_APPLY, &m.infieldShade, 108,
        {{EMEL_DEFALIGNATTIFN, 108}, {EMEL_DEFALIGNATTIFR, 109}, {EMEL_DEFALIGNATTIFL, 110}});
    set(groups[EMGROUP_OUTFIELDDEPTH], EMGROUP_CYCLE, 0, &m.outfieldDepth, 640,
        {{EMEL_DEFALIGNDEPOFN, 640}, {EMEL_DEFALIGNDEPOFD, 656}, {EMEL_DEFALIGNDEPOFS, 672}}, outfieldpressed);
    set(groups[EMGROUP_OUTFIELDPOSITION], EMGROUP_CYCLE, 0, &m.outfieldPosition, 0,
        {{EMEL_DEFALIGNPOSOFSU, 0},
         {EMEL_DEFALIGNPOSOFSR, 1},
         {EMEL_DEFALIGNPOSOFSL, 2},
         {EMEL_DEFALIGNPOSOFDR, 3},
         {EMEL_DEFALIGNPOSOFDL, 4},
         {EMEL_DEFALIGNPOSOFC, 5}},
        outfieldpressed);
    set(groups[EMGROUP_OUTFIELDSHADE], EMGROUP_CYCLE, EMFLAG_APPLY, &m.outfieldShade, 112,
        {{EMEL_DEFALIGNATTOFN, 112}, {EMEL_DEFALIGNATTOFR, 113}, {EMEL_DEFALIGNATTOFL, 114}});
    set(groups[EMGROUP_FIELDVIEW], EMGROUP_CYCLE, 0, &m.fieldView, 0, {{EMEL_DEFOFBUTTON, 0}, {EMEL_DEFIFBUTTON, 1}},
        fieldviewpressed);
    set(groups[EMGROUP_DEFOPPONENT], EMGROUP_RADIO, 0, &m.defOpponentPage, -1,
        {{EMEL_DEFOFFLINEUP, 12}, {EMEL_DEFOFFBENCH, 13}, {EMEL_DEFOFFPITCHER, 14}}, redrawpress);
    // The page selectors redraw the page after a refresh too.
    for (int g : {EMGROUP_EXTENDED, EMGROUP_STATSVIEW, EMGROUP_OFFROSTER, EMGROUP_OFFOPPONENT, EMGROUP_CONTROLPAGE,
                  EMGROUP_DEFROSTER, EMGROUP_DEFOPPONENT})
        groups[g].refreshhook = g == EMGROUP_CONTROLPAGE ? [] { showcontrolpage(0); } : redrawpage;
}

// Null when the layout has no such element; the helpers below allow for that.
static FELAYOUTSTRUCT *button(const EMGROUPSTRUCT &g, int i)
{
    return emanagerelements[g.elements[i]];
}

// A missing element counts as normal, so that a refresh does not take it for a disabled one.
static int state(const EMGROUPSTRUCT &g, int i)
{
    FELAYOUTSTRUCT *e = button(g, i);
    return e != nullptr ? FESCREEN_GetButtonState(e) : FEBUTTON_NORMAL;
}

static void setstate(const EMGROUPSTRUCT &g, int i, int s)
{
    FELAYOUTSTRUCT *e = button(g, i);
    if (e != nullptr)
        FESCREEN_SetButtonState(e, s);
}

static void mark(const EMGROUPSTRUCT &g, int i)
{
    EMANAGER_MarkElement(g.elements[i]);
}

static void pressed(FELAYOUTSTRUCT *element)
{
    EMANAGER_GroupPressed(element);
}

// Rebuilds the table from its defaults, which discards the look-for and pitch values set for the
// current pitcher. They must be rebuilt after this, as EMANAGER_RefreshLists does.
void EMANAGER_BindGroups(void)
{
    definegroups();
    for (EMGROUPSTRUCT &g : groups)
        for (int i = 0; i < g.count; i++) {
            FELAYOUTSTRUCT *e = button(g, i);
            if (e == nullptr)
                continue;
            e->activate = pressed;
            e->userdata = &g;
            e->latch = static_cast<uint8_t>(g.flags & EMFLAG_DESELECT ? 2 : 1);
        }
}

// Searches just the buttons in use, so a look-for or pitch button beyond its group's reduced count
// belongs to no group and its press does nothing.
int EMANAGER_GroupOfElement(int element)
{
    for (int n = 0; n < EMGROUP_COUNT; n++)
        for (int i = 0; i < groups[n].count; i++)
            if (groups[n].elements[i] == element)
                return n;
    return -1;
}

// Turns the element into its number, then its group and its place there, and changes the variable
// by the group's kind. The changed code is applied before the press hook runs.
void EMANAGER_GroupPressed(FELAYOUTSTRUCT *element)
{
    int element_number = -1;
    // Unfilled entries of the table are null too, so a null element must not be allowed to match
    // one of them.
    for (int i = 0; i < EMEL_COUNT && element_number < 0; i++)
        if (emanagerelements[i] == element && element != nullptr)
            element_number = i;
    int n = EMANAGER_GroupOfElement(element_number);
    if (n < 0)
        return;
    EMGROUPSTRUCT &g = groups[n];
    int at = 0;
    // Ends within the group, because EMANAGER_GroupOfElement has just found the element there.
    while (g.elements[at] != element_number)
        at++;
    int32_t &v = *g.variable;
    switch (g.kind) {
    case EMGROUP_BITMASK: {
        int32_t bit = g.values[at];
        if (v & bit) {
            setstate(g, at, FEBUTTON_NORMAL);
            v &= ~bit;
        } else {
            setstate(g, at, FEBUTTON_PRESSED);
            v |= bit;
            if (g.flags & EMFLAG_EXCLUSIVE) {
                // The mask covers the five button bits; ~0x1F preserves the higher ones, among
                // them the off code. With 776 (768 + 8) in the variable, pressing button 2 gives
                // 778, and mask 22 cuts that to 770.
                v &= g.masks[at] | ~0x1F;
                // The buttons whose bits were dropped must also lose their pressed look.
                for (int i = 0; i < g.count; i++)
                    if ((g.values[i] & g.masks[at]) == 0) {
                        setstate(g, i, FEBUTTON_NORMAL);
                        v &= ~g.values[i];
                    }
            }
        }
        // Keeps the group's marker bits in the value, so clearing the last button leaves the off
        // code rather than 0.
        v |= g.offcode;
        break;
    }
    case EMGROUP_CYCLE: {
        // Steps on from the button pressed, not from the variable's value, and wraps after the
        // last: infield depth goes 512, 528, 544, 512.
        int next = (at + 1) % g.count;
        EMANAGER_HideElement(g.elements[at]);
        EMANAGER_ShowElement(g.elements[next]);
        setstate(g, next, FEBUTTON_NORMAL);
        v = g.values[next];
        break;
    }
    case EMGROUP_RADIO: {
        bool deselect = (g.flags & EMFLAG_DESELECT) != 0;
        int32_t before = v;
        if (!deselect)
            v = -1;
        for (int i = 0; i < g.count; i++)
            mark(g, i);
        if (deselect) {
            // The old value was saved above, since pressing the chosen button again must return
            // the variable to the off code.
            if (before == g.values[at]) {
                setstate(g, at, FEBUTTON_NORMAL);
                v = g.offcode;
            } else {
                setstate(g, at, FEBUTTON_PRESSED);
                v = g.values[at];
            }
        } else {
            v = g.values[at];
            setstate(g, at, FEBUTTON_PRESSED);
        }
        // Disabled buttons keep that state; making them normal here would let them be pressed
        // again.
        for (int i = 0; i < g.count; i++)
            if (i != at && state(g, i) != FEBUTTON_DISABLED)
                setstate(g, i, FEBUTTON_NORMAL);
        break;
    }
    case EMGROUP_TOGGLES: {
        int32_t &own = *g.toggles[at];
        if (own == g.values[at]) {
            own = g.offcodes[at];
            setstate(g, at, FEBUTTON_NORMAL);
        } else {
            own = g.values[at];
            setstate(g, at, FEBUTTON_PRESSED);
        }
        // Applied here because the common step below uses the group's shared variable, which for
        // toggles is just the first button's.
        EMANAGER_ApplyAndRedraw(own);
        break;
    }
    }
    if (g.kind != EMGROUP_TOGGLES && (g.flags & EMFLAG_APPLY))
        EMANAGER_ApplyAndRedraw(g.kind == EMGROUP_RADIO && v == -1 ? g.offcode : v);
    // Runs last so that the hooks see the new choice: EMANAGER_StealCascade, for one, reads the
    // steal variables to learn whether the press turned a steal on or off.
    if (g.presshook != nullptr)
        g.presshook(element_number);
}

// Sets the buttons' looks from the variable without applying any code.
void EMANAGER_RefreshGroup(int n)
{
    EMGROUPSTRUCT &g = groups[n];
    int32_t v = g.variable != nullptr ? *g.variable : 0;
    for (int i = 0; i < g.count; i++) {
        mark(g, i);
        if (state(g, i) == FEBUTTON_DISABLED)
            continue;
        switch (g.kind) {
        case EMGROUP_BITMASK:
            setstate(g, i, v & g.values[i] ? FEBUTTON_PRESSED : FEBUTTON_NORMAL);
            break;
        case EMGROUP_CYCLE:
            // A disabled first button means the cycle was disabled as a whole by
            // EMANAGER_EnableGroup, so none of its buttons is shown or hidden.
            if (state(g, 0) == FEBUTTON_DISABLED)
                break;
            // Exactly the button with the current value stays visible. A value that matches none
            // would hide the whole cycle.
            if (g.values[i] == v) {
                EMANAGER_ShowElement(g.elements[i]);
                setstate(g, i, FEBUTTON_NORMAL);
            } else {
                EMANAGER_HideElement(g.elements[i]);
            }
            break;
        case EMGROUP_RADIO:
            // A value of -1 leaves the group with no button pressed.
            setstate(g, i, v != -1 && g.values[i] == v ? FEBUTTON_PRESSED : FEBUTTON_NORMAL);
            break;
        case EMGROUP_TOGGLES:
            setstate(g, i, *g.toggles[i] != g.offcodes[i] ? FEBUTTON_PRESSED : FEBUTTON_NORMAL);
            break;
        }
    }
    // The control page's hook refreshes a further group from inside this call. The recursion stops
    // there, as the swing, bunt, steal and strategy groups have no refresh hook.
    if (g.refreshhook != nullptr)
        g.refreshhook();
}

void EMANAGER_RefreshAllGroups(void)
{
    if (!emanager.layoutOpen)
        return;
    refreshingall = true;
    redrawwaiting = false;
    for (int n = 0; n < EMGROUP_COUNT; n++)
        EMANAGER_RefreshGroup(n);
    // Must be cleared before the redraw, or redrawpage would only note the request again and draw
    // nothing.
    refreshingall = false;
    if (redrawwaiting)
        redrawpage();
}

// The rebuilds come first because they set the counts, values and fallback choices that the
// refresh then shows.
void EMANAGER_RefreshLists(void)
{
    EMANAGER_RebuildPitchButtons();
    EMANAGER_RebuildLookFor();
    EMANAGER_UpdateRunnerButtons();
    EMANAGER_RefreshAllGroups();
}

// The states are set before the refresh, which skips disabled buttons and gives enabled ones the
// look of the current choice.
void EMANAGER_EnableGroup(int n, int enabled)
{
    EMGROUPSTRUCT &g = groups[n];
    for (int i = 0; i < g.count; i++)
        setstate(g, i, enabled ? FEBUTTON_NORMAL : FEBUTTON_DISABLED);
    EMANAGER_RefreshGroup(n);
}

// The variable falls back even if the layout lacks the element. An enabled button comes out normal
// even when its code is chosen, so a refresh of its group must follow to show it pressed.
void EMANAGER_EnableChoice(int enabled, int32_t *variable, int element, int32_t oncode, int32_t offcode)
{
    FELAYOUTSTRUCT *e = emanagerelements[element];
    if (e != nullptr)
        FESCREEN_SetButtonState(e, enabled ? FEBUTTON_NORMAL : FEBUTTON_DISABLED);
    if (!enabled && *variable == oncode) {
        *variable = offcode;
        EMANAGER_ApplyAndRedraw(offcode);
    }
}

// Changes just how many buttons take part in presses and refreshes. Hiding the surplus ones is
// left to EMANAGER_LookForPictures and EMANAGER_PitchButtonPictures.
void EMANAGER_SetGroupCount(int n, int count)
{
    // The look-for and pitch groups have four buttons; a pitcher may use
    // fewer.
    groups[n].count = count < 0 ? 0 : count > 4 ? 4 : count;
}

// A button index out of range is ignored. The look changes at the group's next refresh.
void EMANAGER_SetGroupValue(int n, int button, int32_t value)
{
    if (button >= 0 && button < GROUP_MAXBUTTONS)
        groups[n].values[button] = value;
}
