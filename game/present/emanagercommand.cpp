// The manager's command codes: every panel choice is one code, applied to
// the batting side's strategy block (the first), the pitch choice or the
// alignment, and read back from them as the code of the button that shows
// as chosen.
#include <cstdlib>

#include "game/present/emanager.h"
#include "game/records/gamestate.h"
#include "game/match/rulesbook.h"
#include "game/sim/defense.h"
#include "game/sim/manager.h"
#include "game/sim/managerio.h"
#include "game/sim/pitching.h"
#include "game/sim/sim.h"

// Applying a code starts in EMANAGER_ApplyCommand, which picks a handler by the code's numeric
// range; the handler writes the strategy block, the play record's bytes or the game state's pitch
// fields. EMANAGER_GetSelection goes the other way, taking a group's item number and working out
// from those same fields which code to show. The Read functions copy its answers into the
// manager's own record and then refresh the groups. EMANAGER_NoteComputerChoice must run before
// the codes that take the computer's choice can give a fresh one, since they only copy what it
// stored.
enum { EFFORT_HALF = 0x8000, EFFORT_FULL = 0x10000, EFFORT_OVER = 0x13333 };

// Preset index -> panel code; a code applies the first preset that has it.
static const int16_t infieldcodes[21] = {512, 512, 528, 512, 544, 513, 517, 529, 533, 545, 514,
                                         514, 530, 514, 546, 516, 549, 532, 516, 548, 518};
// Codes repeat, so going from preset to code and back can change the preset: 656 stands at indexes
// 2 and 8, and applying it picks 2.
static const int16_t outfieldcodes[18] = {640, 642, 656, 641, 672, 674, 644, 658, 656,
                                          657, 643, 673, 672, 674, 673, 672, 672, 645};

// Location codes 78..94 -> aimed location (0..7 the zone's edges, 8 the
// middle, 9..16 the same directions outside the zone).
static const uint8_t locations[17] = {8, 0, 1, 7, 4, 5, 3, 6, 2, 9, 10, 16, 13, 14, 12, 15, 11};

// Bits added to 768 to make a guess code. Quadrants combine: 768 + 2 + 4 = 774 is the whole upper
// half.
enum {
    ZONE_MIDDLE = 1,
    ZONE_UPPERRIGHT = 2,
    ZONE_UPPERLEFT = 4,
    ZONE_LOWERLEFT = 8,
    ZONE_LOWERRIGHT = 16,
};

// Defensive choices such as holds, the pitchout and the computer's pitch are kept in this same
// block, so both sides' handlers share it.
static STRATEGYSTRUCT &block(void)
{
    return gamestate.plans[0];
}

using managerio::play;

// The plan field is shared with the bunt and strategy codes, so a swing choice replaces either of
// those, and they replace it.
static void swingplan(int plan, int style, int contact, int power)
{
    STRATEGYSTRUCT &s = block();
    s.plan = static_cast<uint8_t>(plan);
    s.swingkind = static_cast<uint8_t>(style);
    s.groundflag = static_cast<uint8_t>(contact);
    s.liftflag = static_cast<uint8_t>(power);
}

// The guess box from the strike zone (top, bottom, least u, greatest u).
// A code without quadrant bits guesses the whole zone at scale 1.0, as does
// a zone of no size.
static void zonebox(int code)
{
    STRATEGYSTRUCT &s = block();
    // 799 has all five bits set, which is the whole zone, so it is stored and shown as 768.
    if (code == 799)
        code = 768;
    s.zonebox = code;
    int bits = code - 768;
    const int8_t *zone = reinterpret_cast<const int8_t *>(play() + PLAY_STRIKEZONE);
    int top = zone[ZONEBYTE_TOP], bottom = zone[ZONEBYTE_BOTTOM];
    int left = zone[ZONEBYTE_LEASTU], right = zone[ZONEBYTE_GREATESTU];
    int width = std::abs(left - right), height = std::abs(top - bottom);
    int32_t *box = s.planwords; // top, bottom, left, right
    // This also keeps a zone without width or height out of the divisions below.
    if (bits == 0 || width == 0 || height == 0) {
        box[0] = top;
        box[1] = bottom;
        box[2] = left;
        box[3] = right;
        s.factors[0] = s.factors[1] = 0x10000;
        return;
    }
    int midacross = (left + right) / 2, midup = (top + bottom) / 2;
    // The middle box reaches a quarter of the zone to each side of its centre. With left -8 and
    // right 8 it runs from -4 to 4, half the width.
    if (bits == ZONE_MIDDLE) {
        box[2] = midacross - width / 4;
        box[3] = midacross + width / 4;
        box[0] = midup + height / 4;
        box[1] = midup - height / 4;
    } else {
        // A side moves out to the zone's edge if a chosen quadrant touches it, and otherwise stops
        // at the midline. Opposite quadrants therefore give the whole zone.
        box[2] = bits & (ZONE_UPPERLEFT | ZONE_LOWERLEFT) ? left : midacross;
        box[3] = bits & (ZONE_UPPERRIGHT | ZONE_LOWERRIGHT) ? right : midacross;
        box[0] = bits & (ZONE_UPPERRIGHT | ZONE_UPPERLEFT) ? top : midup;
        box[1] = bits & (ZONE_LOWERLEFT | ZONE_LOWERRIGHT) ? bottom : midup;
    }
    int across = std::abs(box[3] - box[2]), up = std::abs(box[0] - box[1]);
    // The factor is zone size over box size in 16.16 fixed point: a width of 16 with a box 8
    // across gives 0x20000, or 2.0. A very small zone can round the box to nothing, and then the
    // factor stays 1.0.
    s.factors[0] = across != 0 ? static_cast<int32_t>((static_cast<int64_t>(width) << 16) / across) : 0x10000;
    s.factors[1] = up != 0 ? static_cast<int32_t>((static_cast<int64_t>(height) << 16) / up) : 0x10000;
}

static void lookfor(int code)
{
    STRATEGYSTRUCT &s = block();
    s.planwords16[0] = static_cast<int16_t>(code);
    int32_t list[4];
    // (No pitcher on the mound, as between games: no repertoire.)
    int kinds = gamestate.pitcher != nullptr ? PITCHER_ListRepertoire(list) : 0;
    int looked = 0;
    for (int bit = 0; bit <= 8; bit++)
        looked += (code >> bit) & 1;
    // Two counts share the word, four bits each: a repertoire result of 5 with two pitches looked
    // for gives 5 * 16 + 2 = 82.
    s.planwords16[1] = static_cast<int16_t>((kinds & 15) * 16 + (looked & 15));
}

static void location(int code)
{
    STRATEGYSTRUCT &s = block();
    // Aiming at a spot cancels a pitchout, whether it is marked in the pitch kind, the strategy or
    // both.
    if (play()[PLAY_PITCHKIND] == PITCHKIND_POUT || s.kind == STRATEGY_PITCHOUT) {
        s.kind = STRATEGY_NONE;
        play()[PLAY_PITCHKIND] = 0;
    }
    // 77 takes the computer's spot and has to be tested first, because 77 - 78 would index before
    // the table.
    gamestate.pitchzone = code == 77 ? s.cpulocation : locations[code - 78];
}

static void infield(int code)
{
    // The code is stored before the search, so one that no preset has, such as 515, still shows as
    // chosen while no preset is set.
    block().infieldcode = static_cast<int16_t>(code);
    for (int i = 0; i < 21; i++)
        if (infieldcodes[i] == code) {
            DEFENSE_SetInfieldPreset(i);
            return;
        }
}

static void outfield(int code)
{
    block().outfieldcode = static_cast<int16_t>(code);
    for (int i = 0; i < 18; i++)
        if (outfieldcodes[i] == code) {
            DEFENSE_SetOutfieldPreset(i, 1, 1);
            return;
        }
}

// Lead-off and run codes: base b's four codes from first (none, A, N, C)
// give modes 1, 0, 1, 2.
static uint8_t modeofcode(int offset)
{
    static const uint8_t modes[4] = {1, 0, 1, 2};
    return modes[offset];
}

// Kind 0 plays the runner normally, 1 holds him on and 2 asks for a pickoff throw. Bases run from
// 1 to 3, the holds array from 0.
static void hold(int base, int kind)
{
    STRATEGYSTRUCT &s = block();
    uint8_t &pickoff = play()[PLAY_PICKOFFBASE];
    if (kind == 2) {
        if (RULES_RunnerAtBase(base) != nullptr)
            pickoff = static_cast<uint8_t>(base);
        // The hold is cleared because EMANAGER_GetSelection tests it before the pickoff and would
        // otherwise show the hold button.
        s.holds[base - 1] = 0;
        return;
    }
    // Only a pickoff at this same base is withdrawn; one asked for at another base stands.
    if (pickoff == base)
        pickoff = BASE_NOBASE;
    s.holds[base - 1] = static_cast<uint8_t>(kind);
}

static void computerdefence(void)
{
    STRATEGYSTRUCT &s = block();
    if (s.cpupitchout)
        s.kind = STRATEGY_PITCHOUT;
    // Tested after the pitchout, so the walk wins if both flags are set. With neither set, the
    // strategy keeps its value.
    if (s.cpuwalk)
        s.kind = STRATEGY_WALK;
    play()[PLAY_PITCHKIND] = s.cpupitch;
    gamestate.pitchzone = s.cpulocation;
    gamestate.meterresult = s.cpueffort;
}

static void tablecode(int code)
{
    STRATEGYSTRUCT &s = block();
    // The modes are kept by runner slot: slot 0 is the batter-runner, slot
    // n the runner who began the play on base n.
    if (code >= 23 && code <= 36 && (code - 23) % 5 <= 3) {
        // Code 31 gives 8 / 5 + 1 = slot 2 and offset 3, mode 2. The remainder test leaves out 27
        // and 32, which are item numbers of the next groups.
        s.leadset[(code - 23) / 5 + 1] = modeofcode((code - 23) % 5);
        return;
    }
    if (code >= 38 && code <= 51 && (code - 38) % 5 <= 3) {
        s.runset[(code - 38) / 5 + 1] = modeofcode((code - 38) % 5);
        return;
    }
    if (code >= 60 && code <= 68) {
        play()[PLAY_PITCHKIND] = static_cast<uint8_t>(code - 60);
        return;
    }
    // Three codes to a base, with the item numbers 99 and 103 between them left out: 102 is base
    // 2, kind 2.
    if (code >= 96 && code <= 106 && (code - 96) % 4 <= 2) {
        hold((code - 96) / 4 + 1, (code - 96) % 4);
        return;
    }
    switch (code) {
    case 2:
    case 4:
        swingplan(0, 1, 0, 0);
        break;
    case 3:
        swingplan(2, 1, 1, 0);
        break;
    case 5:
        swingplan(1, 2, 0, 1);
        break;
    case 6:
        swingplan(10, 0, 0, 0);
        break;
    // "No bunt" clears the plan as "no swing" and "no strategy" do: a
    // bunt-for-hit here would turn a cancelled squeeze into a bunt.
    case 8:
    case 53:
        s.plan = 0;
        break;
    case 9:
        s.plan = 6;
        break;
    case 10:
        s.plan = 7;
        break;
    case 11:
        s.plan = 12;
        break;
    case 12:
        s.plan = 13;
        break;
    // The codes for the runners on first, second and third pass 2, 3 and 0 here and in the send
    // orders below.
    case 14:
        RULES_HoldRunners(2);
        break;
    case 17:
        RULES_HoldRunners(3);
        break;
    case 20:
        RULES_HoldRunners(0);
        break;
    case 15:
        RULES_SendRunners(2);
        break;
    case 18:
        RULES_SendRunners(3);
        break;
    case 21:
        RULES_SendRunners(0);
        break;
    case 54:
        s.plan = 3;
        break;
    case 55:
        s.plan = 8;
        break;
    case 56:
        s.plan = 11;
        break;
    case 57:
        s.plan = 9;
        break;
    case 59:
        if (s.kind == STRATEGY_PITCHOUT)
            s.kind = STRATEGY_NONE;
        play()[PLAY_PITCHKIND] = s.cpupitch;
        if (s.cpupitch == 9) {
            gamestate.meterresult = s.cpueffort;
            gamestate.pitchzone = s.cpulocation;
        }
        break;
    case 69:
        play()[PLAY_PITCHKIND] = PITCHKIND_POUT;
        s.kind = STRATEGY_PITCHOUT;
        break;
    case 71:
        gamestate.meterresult = s.cpueffort;
        break;
    case 72:
        gamestate.meterresult = 0;
        break;
    case 73:
        gamestate.meterresult = EFFORT_HALF;
        break;
    case 74:
        gamestate.meterresult = EFFORT_FULL;
        break;
    case 75:
        gamestate.meterresult = EFFORT_OVER;
        break;
    case 108:
    case 109:
    case 110:
        s.infieldshade = static_cast<int16_t>(code == 108 ? 0 : code == 109 ? 2 : 1);
        break;
    case 112:
    case 113:
    case 114:
        s.outfieldshade = static_cast<int16_t>(code == 112 ? 0 : code == 113 ? 2 : 1);
        break;
    case 115:
        computerdefence();
        break;
    case 116:
        MANAGER_ChooseOffensePlan();
        break;
    default:
        break;
    }
}

int EMANAGER_ApplyCommand(int code)
{
    // The ranges inside 2..116 must be tested before the general one, or location codes would
    // reach tablecode and be ignored there. A code outside every range changes nothing, and the
    // result is still 1.
    if (code >= 768 && code <= 799)
        zonebox(code);
    else if (code >= 4096 && code <= 4607)
        lookfor(code);
    else if (code >= 77 && code <= 94)
        location(code);
    else if (code >= 512 && code <= 558)
        infield(code);
    else if (code >= 640 && code <= 686)
        outfield(code);
    else if (code >= 2 && code <= 116)
        tablecode(code);
    return 1;
}

// Lead-off and run modes shown: 0 -> A, 2 -> C, else N.
static int modeselection(int item, int mode)
{
    return mode == 0 ? item + 2 : mode == 2 ? item + 4 : item + 3;
}

// The limits lie between the values the effort codes set, so each reads back as its own button:
// 0x8000 falls between 0x553f and 0xaa7e and gives 73. Anything above EFFORT_OVER shows as 71.
static int effortselection(int32_t effort)
{
    if (effort <= 0x553f)
        return 72;
    if (effort <= 0xaa7e)
        return 73;
    if (effort <= EFFORT_FULL)
        return 74;
    if (effort <= EFFORT_OVER)
        return 75;
    return 71;
}

int EMANAGER_GetSelection(int item)
{
    const STRATEGYSTRUCT &s = block();
    static const uint8_t locationcodes[17] = {79, 80, 86, 84, 82, 83, 85, 81, 78,
                                              87, 88, 94, 92, 90, 91, 93, 89};
    switch (item) {
    case 1:
        if (s.plan == 2)
            return 3;
        if (s.plan == 1)
            return 5;
        if (s.plan == 10)
            return 6;
        // Any other plan belongs to the bunt or strategy group, so the swing group shows 2 for it.
        if (s.plan != 0)
            return 2;
        // Clearing the plan leaves the swing kind alone: after code 5 and then code 8, the kind is
        // still 2 and 5 still shows.
        return s.swingkind == 2 ? 5 : 4;
    case 7:
        return s.plan == 7 ? 10 : s.plan == 6 ? 9 : s.plan == 12 ? 11 : s.plan == 13 ? 12 : 8;
    case 13:
    case 16:
    case 19: {
        ACTORSTRUCT *runner = RULES_RunnerAtBase((item - 13) / 3 + 1);
        return runner != nullptr && (RULES_SendOrder(runner) & 3) != 0 ? item + 2 : item + 1;
    }
    case 22:
    case 27:
    case 32:
        return modeselection(item, s.leadset[(item - 22) / 5 + 1]);
    case 37:
    case 42:
    case 47:
        return modeselection(item, s.runset[(item - 37) / 5 + 1]);
    case 52:
        return s.plan == 3 ? 54 : s.plan == 8 ? 55 : s.plan == 11 ? 56 : s.plan == 9 ? 57 : 53;
    case 58: {
        int kind = play()[PLAY_PITCHKIND];
        return kind <= 8 ? 60 + kind : 60;
    }
    case 70:
        return effortselection(gamestate.meterresult);
    case 76:
        // This table is the inverse of the one used to apply locations: 86 sets location 2, and 2
        // reads back as 86. A value past 16 shows as 77.
        return gamestate.pitchzone <= 16 ? locationcodes[gamestate.pitchzone] : 77;
    case 95:
    case 99:
    case 103: {
        int base = (item - 95) / 4 + 1;
        if (s.holds[base - 1])
            return item + 2;
        return play()[PLAY_PICKOFFBASE] == base ? item + 3 : item + 1;
    }
    case 107:
        return s.infieldshade == 1 ? 110 : s.infieldshade == 2 ? 109 : 108;
    case 111:
        return s.outfieldshade == 1 ? 114 : s.outfieldshade == 2 ? 113 : 112;
    case 511:
        return s.infieldcode;
    case 639:
        return s.outfieldcode;
    case 768:
        return s.zonebox;
    case 4096:
        return static_cast<uint16_t>(s.planwords16[0]);
    default:
        // An item without a case shows the first code after its own number.
        return item + 1;
    }
}

// Only the stored codes are rewritten, from the presets in the play record; no fielder is moved. A
// preset number past its table leaves the old code in place.
void EMANAGER_ReapplyAlignment(void)
{
    STRATEGYSTRUCT &s = block();
    int in = play()[PLAY_INFIELDPRESET], out = play()[PLAY_OUTFIELDPRESET];
    if (in < 21)
        s.infieldcode = infieldcodes[in];
    if (out < 18)
        s.outfieldcode = outfieldcodes[out];
}

void EMANAGER_ReadAlignmentChoice(void)
{
    int in = EMANAGER_GetSelection(511), out = EMANAGER_GetSelection(639);
    // The low four bits are the position and the rest the depth: 533 splits into position 5 and
    // depth 528.
    emanager.infieldPosition = in & 15;
    emanager.infieldDepth = in & 0xFFF0;
    emanager.outfieldPosition = out & 15;
    emanager.outfieldDepth = out & 0xFFF0;
}

void EMANAGER_ReadOffenceChoices(void)
{
    EMANAGERSTRUCT &m = emanager;
    m.swingChoice = EMANAGER_GetSelection(1);
    m.buntChoice = EMANAGER_GetSelection(7);
    // Item numbers step by group size: 13, 16, 19 for steals, 22, 27, 32 for leads and 37, 42, 47
    // for running.
    for (int b = 0; b < 3; b++) {
        m.stealChoice[b] = EMANAGER_GetSelection(13 + 3 * b);
        m.leadChoice[b] = EMANAGER_GetSelection(22 + 5 * b);
        m.runChoice[b] = EMANAGER_GetSelection(37 + 5 * b);
    }
    m.strategyChoice = EMANAGER_GetSelection(52);
    m.zoneChoice = EMANAGER_GetSelection(768);
    m.lookForChoice = EMANAGER_GetSelection(4096);
    EMANAGER_ReadAlignmentChoice();
    EMANAGER_RefreshAllGroups();
}

void EMANAGER_ReadDefenceChoices(void)
{
    EMANAGERSTRUCT &m = emanager;
    m.pitchChoice = EMANAGER_GetSelection(58);
    m.effortChoice = EMANAGER_GetSelection(70);
    m.locationChoice = EMANAGER_GetSelection(76);
    for (int b = 0; b < 3; b++)
        m.holdChoice[b] = EMANAGER_GetSelection(95 + 4 * b);
    m.infieldShade = EMANAGER_GetSelection(107);
    m.outfieldShade = EMANAGER_GetSelection(111);
    EMANAGER_ReadAlignmentChoice();
    EMANAGER_RefreshAllGroups();
}

// Sets only the manager's own copies to the codes for depth 512 and 640, position 0 and shade 0;
// the strategy block and the fielders stay as they are.
void EMANAGER_ResetAlignmentChoices(void)
{
    EMANAGERSTRUCT &m = emanager;
    m.infieldDepth = 512;
    m.infieldPosition = 0;
    m.infieldShade = 108;
    m.outfieldDepth = 640;
    m.outfieldPosition = 0;
    m.outfieldShade = 112;
}

// The code takes effect here before it is sent to the other side of a linked game. Without a link
// the result is 0, otherwise it is whatever the send returns.
int EMANAGER_ApplyAndRedraw(int code)
{
    EMANAGER_ApplyCommand(code);
    EMANAGER_DrawPage();
    EMANAGER_RefreshPage();
    if (!gamestate.linkplay)
        return 0;
    return EMANAGER_SendMessage(EMMSG_COMMAND, code, 0, 0, 0);
}

// Nothing takes effect yet: codes 59, 71, 77 and 115 copy these values into play later. The
// location is the 0..16 value that pitchzone holds, not a panel code.
void EMANAGER_NoteComputerChoice(int pitchkind, int locationcode, int32_t effort, int pitchout, int walk)
{
    STRATEGYSTRUCT &s = block();
    s.cpupitch = static_cast<uint8_t>(pitchkind);
    s.cpulocation = static_cast<uint8_t>(locationcode);
    s.cpueffort = effort;
    s.cpupitchout = pitchout;
    s.cpuwalk = walk;
}
