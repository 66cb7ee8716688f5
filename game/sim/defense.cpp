// Defensive alignments and the shading of a computer defence.
#include "game/sim/defense.h"
#include "game/sim/ball.h"
#include "game/sim/wall.h"

#include <cstring>

#include "game/audio/sound.h"
#include "game/present/present.h"
#include "game/match/control.h"
#include "game/sim/managerio.h"
#include "game/sim/sim.h"
#include "lib/cmn/fixed.h"

using namespace managerio;

// Holds the table of fielding alignments and moves the infielders and outfielders onto them.
// DEFENSE_BuildOutfieldPresets fills the shared table first; the two Set functions then copy a
// preset's (x, z) pairs into gamestate.fieldpoints.spots and position the men. The number comes
// from the shading functions, which weigh the batter's ratings, or from a person's menu input, and
// both walk the neighbour graphs. The chosen number is kept in the play bytes, so a later call
// with -1 puts the same alignment back.
DEFENSESTRUCT defense;

namespace {

// Spots 2-5 (1B, 2B, SS, 3B) of the fixed infield presets 0-19.
const int32_t infieldpresets[20][4][2] = {
    {{-215, 1718}, {-983, 1964}, {-2016, 1013}, {-1678, 242}},
    {{-576, 1840}, {-1536, 1813}, {-1984, 840}, {-1792, 186}},
    {{-297, 1990}, {-1031, 2097}, {-2100, 1028}, {-2075, 301}},
    {{-241, 1884}, {-944, 2000}, {-1820, 1457}, {-1904, 586}},
    {{-327, 1540}, {-944, 1480}, {-1480, 853}, {-1507, 286}},
    {{-400, 1720}, {-1312, 1786}, {-1895, 995}, {-1696, 349}},
    {{-576, 1720}, {-1408, 1626}, {-1824, 906}, {-1744, 240}},
    {{-480, 1946}, {-1408, 2005}, {-1891, 1350}, {-1905, 473}},
    {{-241, 1907}, {-967, 1955}, {-1777, 1469}, {-1744, 746}},
    {{-341, 1552}, {-981, 1659}, {-1536, 1185}, {-1550, 343}},
    {{-161, 2026}, {-1038, 1872}, {-1863, 853}, {-1934, 156}},
    {{-352, 1720}, {-1440, 1746}, {-1996, 660}, {-2112, 133}},
    {{-190, 2215}, {-1184, 2266}, {-2288, 1146}, {-2204, 204}},
    {{-128, 1920}, {-928, 1920}, {-1616, 1346}, {-1744, 333}},
    {{-134, 1564}, {-839, 1670}, {-1621, 947}, {-1564, 132}},
    {{-252, 965}, {-725, 1635}, {-1664, 640}, {-962, 251}},
    {{-332, 1066}, {-896, 1560}, {-1561, 575}, {-746, 221}},
    {{-320, 1250}, {-736, 1760}, {-1792, 893}, {-1248, 386}},
    {{-224, 742}, {-464, 1586}, {-1568, 1026}, {-1120, 440}},
    {{-224, 597}, {-704, 1346}, {-1328, 733}, {-608, 253}},
};

// Spots 6-8 (LF, CF, RF) of the outfield presets 0-16 before the park's
// walls refit presets 1-16.
const int32_t outfieldpresets[17][3][2] = {
    {{-3938, 1055}, {-3073, 3073}, {-1035, 3863}}, {{-3898, 687}, {-3326, 2791}, {-1406, 3863}},
    {{-4161, 1115}, {-3269, 3269}, {-1091, 4073}}, {{-3957, 1440}, {-2775, 3307}, {-673, 3818}},
    {{-3743, 1003}, {-2902, 2902}, {-986, 3679}},  {{-3717, 656}, {-3141, 2635}, {-1335, 3669}},
    {{-3783, 331}, {-3566, 2497}, {-1773, 3802}},  {{-4106, 724}, {-3537, 2968}, {-1487, 4086}},
    {{-4440, 1190}, {-3514, 3514}, {-1161, 4336}}, {{-4196, 1527}, {-2949, 3515}, {-707, 4012}},
    {{-3886, 1812}, {-2467, 3524}, {-326, 3724}},  {{-3748, 1364}, {-2622, 3125}, {-643, 3648}},
    {{-3464, 928}, {-2657, 2657}, {-915, 3416}},   {{-3457, 610}, {-2876, 2414}, {-1234, 3391}},
    {{-3451, 1256}, {-2403, 2864}, {-600, 3405}},  {{-2627, 704}, {-1923, 1923}, {-704, 2627}},
    {{-1962, -284}, {-1749, 1920}, {341, 1813}},
};

// Neighbours: pull toward left field, deeper, pull toward right field,
// shallower.
const uint8_t outfieldgraph[16][4] = {
    {1, 2, 3, 4},     {6, 7, 0, 5},     {7, 8, 9, 0},      {0, 9, 10, 11},   {5, 0, 11, 12},  {5, 1, 4, 13},
    {6, 6, 1, 6},     {7, 7, 2, 1},     {8, 8, 8, 2},      {2, 9, 9, 3},     {3, 10, 10, 10}, {4, 3, 11, 14},
    {13, 4, 14, 15},  {13, 5, 12, 15},  {12, 11, 14, 15},  {15, 12, 15, 15},
};
// The presets fall into four families of five (0-4, 5-9, 10-14, 15-19) and a step stays within its
// family. Shades do not combine: from 2, the deeper form of 0, a pull to the left gives 1, and the
// depth is lost. The opposite step returns to the family's first preset.
const uint8_t infieldgraph[20][4] = {
    {1, 2, 3, 4},     {1, 2, 0, 4},     {1, 2, 3, 0},      {0, 2, 3, 4},     {1, 0, 3, 4},
    {6, 7, 8, 9},     {6, 7, 5, 9},     {6, 7, 8, 5},      {5, 7, 8, 9},     {6, 5, 8, 9},
    {11, 12, 13, 14}, {11, 12, 10, 14}, {11, 12, 13, 10},  {10, 12, 13, 14}, {11, 10, 13, 14},
    {16, 17, 18, 19}, {16, 17, 15, 19}, {16, 17, 18, 15},  {15, 17, 18, 19}, {16, 15, 18, 19},
};

// The refit: depth fractions (16.16), the fielders' angles in degrees from
// the first-base line for five rows of shift, and the preset built at each.
const int32_t depths[6] = {52428, 45875, 39321, 32768, 26214, 0};
const int angles[5][3] = {{85, 55, 25}, {80, 50, 20}, {75, 45, 15}, {70, 40, 10}, {65, 35, 5}};
// One row per depth fraction and one column per row of angles; -1 marks a pairing with no preset.
// Each of the presets 1-16 appears once, so the refit replaces all of them. Preset 9, for
// instance, stands at 0.8 of the depth on the 75, 45 and 15 degree lines.
const int8_t built[6][5] = {
    {-1, -1, 9, -1, -1}, {-1, 8, 3, 10, -1}, {7, 2, 1, 4, 11}, {-1, 6, 5, 12, -1}, {-1, 14, 13, 15, -1}, {-1, -1, 16, -1, -1},
};

enum {
    RUN_TOSPOT = 7,         // target kind of a fielder running to his spot
};

// The custom preset in force is the fielding team's: team 0 fields while
// team 1 bats.
int customoffset(void) { return batting() == 0 ? 1 : 0; }

// Both custom numbers come out as the fielding team's own: 20 gives 20 while team 1 bats and 21
// while team 0 bats. Other numbers, out-of-range ones included, pass through, so callers still
// have to check the result.
int resolveinfield(int n)
{
    return n >= DEFENSE_INFIELDCUSTOM && n < DEFENSE_INFIELDPRESETS ? DEFENSE_INFIELDCUSTOM + customoffset() : n;
}
int resolveoutfield(int n)
{
    return n >= DEFENSE_OUTFIELDCUSTOM && n < DEFENSE_OUTFIELDPRESETS ? DEFENSE_OUTFIELDCUSTOM + customoffset() : n;
}

// The outfield thresholds are on this level's scale, not the card's: a rating of 50 comes out as
// 128 and 99 as 255.
int batterpower(void) { return MANAGER_RatingLevel(afield(gamestate.batter, 17)); }

} // namespace

int DEFENSE_InfieldNeighbour(int preset, int direction)
{
    return preset >= 0 && preset < 20 && direction >= 0 && direction < 4 ? infieldgraph[preset][direction] : preset;
}

// The graph has rows for presets 0-15, so 16 and the customs come back unchanged, as does any
// preset given a bad direction.
int DEFENSE_OutfieldNeighbour(int preset, int direction)
{
    return preset >= 0 && preset < 16 && direction >= 0 && direction < 4 ? outfieldgraph[preset][direction] : preset;
}

int32_t DEFENSE_WallDistance(int32_t angle16)
{
    const int32_t home[3] = {0, 0, 0};
    // The angle counts 65536 to the circle. Zero runs along +z and a growing angle swings toward
    // -x, so 16384, a quarter turn, ends the ray at about (-9600, 0).
    const int32_t end[3] = {-BALL_Mul(sin16(angle16), 9600), 0, BALL_Mul(cos16(angle16), 9600)};
    int32_t hit[3] = {0, 0, 0};
    if (WALL_FindHit(home, end, nullptr, hit) == 0)
        return DEFENSE_OPENDISTANCE;
    return length2d(hit[0], hit[2]);
}

// The result depends on the walls standing at the time of the call, so a change of park needs a
// new call. Preset 0 keeps its table spots. The two custom rows lie past the end of the copied
// tables and are filled last.
void DEFENSE_BuildOutfieldPresets(void)
{
    memcpy(defense.infield, infieldpresets, sizeof infieldpresets);
    memcpy(defense.outfield, outfieldpresets, sizeof outfieldpresets);
    for (int d = 0; d < 6; d++)
        for (int row = 0; row < 5; row++) {
            int n = built[d][row];
            if (n < 0)
                continue;
            for (int m = 0; m < 3; m++) {
                // Degrees become 65536ths of a circle, rounded down: 75 degrees gives 13653.
                int32_t a = angles[row][m] * 65536 / 360;
                int32_t e = DEFENSE_WallDistance(a);
                // The fraction applies to the ground between the base depth and the wall. With no
                // wall met, 0.8 gives 2720 + 0.8 * (4800 - 2720), about 4384. A wall nearer than
                // 2720 makes the difference negative and draws the spot inside the base depth.
                int32_t f = DEFENSE_BASEDEPTH + BALL_Mul(depths[d], e - DEFENSE_BASEDEPTH);
                defense.outfield[n][m][0] = -BALL_Mul(sin16(a), f);
                defense.outfield[n][m][1] = BALL_Mul(cos16(a), f);
            }
        }
    // Both teams' customs start again as copies of preset 0, so spots edited earlier are lost on
    // each build.
    for (int team = 0; team < 2; team++) {
        memcpy(defense.infield[DEFENSE_INFIELDCUSTOM + team], defense.infield[0], sizeof defense.infield[0]);
        memcpy(defense.outfield[DEFENSE_OUTFIELDCUSTOM + team], defense.outfield[0], sizeof defense.outfield[0]);
    }
}

// A number outside the table, such as the -1 callers pass, leaves the stored preset alone and
// applies it again. The spots have to be written before FIELDER_PositionForPlay is called.
void DEFENSE_SetInfieldPreset(int n)
{
    if (n >= 0 && n < DEFENSE_INFIELDPRESETS)
        play()[PLAY_INFIELDPRESET] = static_cast<uint8_t>(n);
    // The custom number is resolved on reading and not on storing, so one stored 20 follows
    // whichever team is in the field.
    int p = resolveinfield(play()[PLAY_INFIELDPRESET]);
    if (p >= DEFENSE_INFIELDPRESETS)
        p = 0;
    for (int k = 0; k < 4; k++) {
        gamestate.fieldpoints.spots[2 + k][0] = defense.infield[p][k][0];
        gamestate.fieldpoints.spots[2 + k][2] = defense.infield[p][k][1];
    }
    FIELDER_PositionForPlay(1);
    gamestate.spotedit = 0;
}

// A valid n with store set is remembered and applied; without store it is applied this once and
// the play byte keeps its old value. An invalid n applies the stored preset. The spots are written
// even when there is no fielding side to send running.
void DEFENSE_SetOutfieldPreset(int n, int run, int store)
{
    if (n >= 0 && n < DEFENSE_OUTFIELDPRESETS && store)
        play()[PLAY_OUTFIELDPRESET] = static_cast<uint8_t>(n);
    int p = n >= 0 && n < DEFENSE_OUTFIELDPRESETS ? n : play()[PLAY_OUTFIELDPRESET];
    p = resolveoutfield(p);
    if (p >= DEFENSE_OUTFIELDPRESETS)
        p = 0;
    for (int m = 0; m < 3; m++) {
        int32_t *spot = gamestate.fieldpoints.spots[6 + m];
        spot[0] = defense.outfield[p][m][0];
        spot[2] = defense.outfield[p][m][1];
        if (gamestate.fielding != nullptr) {
            ACTORSTRUCT *fielder = &gamestate.fielding[6 + m];
            // A sprint start: the run code takes sprint code 3 for the
            // run's speed and clears it.
            if (run)
                fielder->status = (fielder->status & ~PLAYFLAG_SPRINTMASK) | 3u << PLAYFLAG_SPRINTSHIFT;
            ACTOR_RunTo(fielder, fielder->position, spot, RUN_TOSPOT);
        }
    }
}

// Starts from preset 3 for a left-handed batter and 1 for any other, then steps by power. A
// left-hander at level 180 takes one deeper step, 3 to 9. With apply 0 the stored preset is sent
// out again unchanged.
void DEFENSE_ShadeOutfieldForBatter(int apply)
{
    if (!apply) {
        DEFENSE_SetOutfieldPreset(-1, 1, 0);
        return;
    }
    int n = play()[PLAY_BATTERLEFT] == 1 ? 3 : 1;
    int p = batterpower();
    // Levels 80 to 150 take no step, 151 to 220 one deeper, and 40 to 79 one shallower; beyond
    // those ranges it is two.
    int steps = p > 220 ? 2 : p > 150 ? 1 : p < 40 ? -2 : p < 80 ? -1 : 0;
    // A step at the graph's edge stays put: a right-hander at level 255 goes 1 to 7, and his
    // second step leaves him at 7.
    for (int i = 0; i < (steps < 0 ? -steps : steps); i++)
        n = DEFENSE_OutfieldNeighbour(n, steps > 0 ? SHADE_DEEPER : SHADE_SHALLOWER);
    DEFENSE_SetOutfieldPreset(n, 1, 1);
}

// Picks the family first: 5 with a runner on first and fewer than two out, else 0. The power step
// comes next and the sideways step last. Since shades do not combine, a sideways step replaces the
// depth just chosen.
void DEFENSE_ShadeInfieldForBatter(int apply)
{
    if (!apply) {
        DEFENSE_SetInfieldPreset(-1);
        return;
    }
    const ACTORSTRUCT *b = gamestate.batter;
    bool first = runner(1) != nullptr;
    int n = first && outs() < 2 ? 5 : 0;
    int P = bucket(afield(b, 17)), K = bucket(afield(b, 16)), C = bucket(afield(b, 15));
    int s = bucket(afield(runner(1), 22)), B = afield(b, 18);
    bool left = play()[PLAY_BATTERLEFT] == 1;
    if (P >= 6)
        n = DEFENSE_InfieldNeighbour(n, SHADE_DEEPER);
    else if (P <= 2)
        n = DEFENSE_InfieldNeighbour(n, SHADE_SHALLOWER);
    // Entering this branch rules out the pull below even when no step is taken. So a batter who is
    // not left-handed, with field 18 set and a contact bucket of 3 or less, leaves the infield at
    // 5 if power did not move it.
    if (first && s >= 2 && P <= 4 && K >= 4 && outs() < 2) {
        if (!(B != 0 && !left && C <= 3))
            n = DEFENSE_InfieldNeighbour(n, SHADE_PULLRIGHT);
    } else if (C <= 1 || (C <= 3 && B != 0)) {
        n = DEFENSE_InfieldNeighbour(n, left ? SHADE_PULLRIGHT : SHADE_PULLLEFT);
    }
    DEFENSE_SetInfieldPreset(n);
}

// Editing one man puts the whole custom preset in force, so his neighbours go to their own custom
// spots and not to those of the alignment just left. The height in point[1] is dropped, and
// fielders outside 2-8 are ignored.
void DEFENSE_SetCustomSpot(int fielder, const int32_t point[3])
{
    int team = 1 - batting();
    if (fielder >= 2 && fielder <= 5) {
        defense.infield[DEFENSE_INFIELDCUSTOM + team][fielder - 2][0] = point[0];
        defense.infield[DEFENSE_INFIELDCUSTOM + team][fielder - 2][1] = point[2];
        DEFENSE_SetInfieldPreset(DEFENSE_INFIELDCUSTOM);
    } else if (fielder >= 6 && fielder <= 8) {
        defense.outfield[DEFENSE_OUTFIELDCUSTOM + team][fielder - 6][0] = point[0];
        defense.outfield[DEFENSE_OUTFIELDCUSTOM + team][fielder - 6][1] = point[2];
        DEFENSE_SetOutfieldPreset(DEFENSE_OUTFIELDCUSTOM, 1, 1);
    }
}

// The play byte remembers which controller slot opened the menu, from call to call. The menu stays
// up while that slot's menu action holds; when it ends, the byte returns to NOSLOT and a later
// call looks for a new press.
void MANAGER_HumanDefenceInput(void)
{
    if (EMANAGER_IsActive())
        return; // the manager panels take over
    uint8_t &open = play()[PLAY_DEFENCESLOT];
    int fielding = 1 - batting();
    if (open >= NOSLOT) {
        for (int i = 0; i < GAME_CONTROLSLOTS; i++)
            if (CONTROL_SlotSide(i) == fielding &&
                CONTROL_QueryAction(&gamestate.slots[i], ACTIONKIND_GAME, GAMEACTION_DEFENCEMENU)) {
                open = static_cast<uint8_t>(i);
                break;
            }
        if (open >= NOSLOT)
            return;
    }
    const CONTROLSLOTSTRUCT *slot = &gamestate.slots[open];
    // The menu is the fielding side's: the byte a game starts with names
    // slot 0, whichever side that plays, and the batting side's mode
    // button must not move these fielders or hold their menu up.
    bool fielders = CONTROL_SlotSide(open) == fielding;
    // Old and new numbers are kept apart so that several actions in one call add up and the
    // fielders are sent once, after the loop.
    int outfield = play()[PLAY_OUTFIELDPRESET], infield = play()[PLAY_INFIELDPRESET];
    int newoutfield = outfield, newinfield = infield;
    // The defensive calls of the pickoff and pitch choices, in code order.
    static const uint8_t calls[8] = {1, 2, 3, 4, 6, 7, 5, 8};
    for (int action = GAMEACTION_OUTFIELDDEEPER; action <= GAMEACTION_SELECTPITCH && fielders; action++) {
        if (!CONTROL_QueryAction(slot, ACTIONKIND_GAME, action))
            continue;
        SOUND_Command(SOUND_CLICK, 0);
        switch (action) {
        case GAMEACTION_OUTFIELDDEEPER: newoutfield = DEFENSE_OutfieldNeighbour(newoutfield, SHADE_DEEPER); break;
        case GAMEACTION_OUTFIELDSHALLOWER: newoutfield = DEFENSE_OutfieldNeighbour(newoutfield, SHADE_SHALLOWER); break;
        case GAMEACTION_OUTFIELDLEFT: newoutfield = DEFENSE_OutfieldNeighbour(newoutfield, SHADE_PULLLEFT); break;
        case GAMEACTION_OUTFIELDRIGHT: newoutfield = DEFENSE_OutfieldNeighbour(newoutfield, SHADE_PULLRIGHT); break;
        case GAMEACTION_OUTFIELDNORMAL:
            // The shading call has already stored and sent its preset. Setting both numbers to it
            // drops any steps gathered before and keeps the code below from sending it a second
            // time.
            DEFENSE_ShadeOutfieldForBatter(1);
            newoutfield = outfield = play()[PLAY_OUTFIELDPRESET];
            break;
        case GAMEACTION_INFIELDDEEPER: newinfield = DEFENSE_InfieldNeighbour(newinfield, SHADE_DEEPER); break;
        case GAMEACTION_INFIELDSHALLOWER: newinfield = DEFENSE_InfieldNeighbour(newinfield, SHADE_SHALLOWER); break;
        case GAMEACTION_INFIELDLEFT: newinfield = DEFENSE_InfieldNeighbour(newinfield, SHADE_PULLLEFT); break;
        case GAMEACTION_INFIELDRIGHT: newinfield = DEFENSE_InfieldNeighbour(newinfield, SHADE_PULLRIGHT); break;
        // This and the three cases after it jump to the first preset of a family, so later steps
        // shade within that family.
        case GAMEACTION_INFIELDNORMAL: newinfield = 0; break;
        case GAMEACTION_DOUBLEPLAYDEPTH: newinfield = 5; break;
        case GAMEACTION_GUARDLINES: newinfield = 15; break;
        case GAMEACTION_PREPFORBUNT: newinfield = 10; break;
        // Relies on the remaining actions being eight consecutive codes from
        // GAMEACTION_PICKOFFFIRST. The fifth of them, index 4, stores kind 6.
        default: gamestate.plans[0].kind = calls[action - GAMEACTION_PICKOFFFIRST]; break;
        }
    }
    if (newoutfield != outfield) {
        DEFENSE_SetOutfieldPreset(newoutfield, 1, 1);
        FIELDER_PositionForPlay(1);
    }
    if (newinfield != infield) {
        DEFENSE_SetInfieldPreset(newinfield);
        FIELDER_PositionForPlay(1);
    }
    if (fielders && CONTROL_QueryAction(slot, ACTIONKIND_GAME, GAMEACTION_DEFENCEMENU)) {
        OVERLAY_Show(OVERLAY_ID_DEFENCE_MENU, nullptr);
        PITCHER_SetPitchClock(1);
    } else {
        OVERLAY_Hide(OVERLAY_ID_DEFENCE_MENU);
        PITCHER_SetPitchClock(1);
        open = NOSLOT;
    }
}
