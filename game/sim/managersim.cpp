// The manager of the statistics-only game: lineup changes without figures
// on a field, the reliever it brings in and the fielders it replaces. Its
// draws come from the library generator, like the rest of that game.
#include "game/league/league.h"
#include "game/league/settings.h"
#include "game/match/control.h"
#include "game/records/gamesetup.h"
#include "game/sim/manager.h"
#include "game/sim/managerio.h"
#include "game/sim/pitcher.h"
#include "game/sim/sim.h"
#include "lib/cmn/random.h"

using namespace managerio;

namespace {

int energyof(int side, int slot)
{
    const PITCHRATINGSTRUCT *r = ratingsof(side, slot);
    return r != nullptr ? PLAYERDB_PitcherField(r, PITCH_ENERGY) : 0;
}

// A side may change a fielder when its manager is the computer and it has a
// fresh bench player left.
bool mayreplace(int side) { return !CONTROL_SideAssigned(side) && unusedbench(side); }

// The reliever comes in: his lineup place, his game and his appearance.
void bringin(int side, int pick)
{
    MANAGER_SetLineupPlayer(side, POS_P, pick);
    STATS_CreditGamePlayed(actor(side, POS_P));
}

} // namespace

int MANAGER_SetLineupPlayer(int team, int place, int slot)
{
    if (team < 0 || team > 1 || place < 0 || place > 9 || slot < 0 || slot >= STATS_SIDESLOTS)
        return 0;
    ACTORSTRUCT *a = actor(team, place);
    if (slotof(a) == slot)
        return 0;
    a->lineupword = (a->lineupword & ~0x3Fu) | static_cast<uint32_t>(slot) | static_cast<uint32_t>(team) << 5;
    a->card = &gamestate.cards[team][slot];
    if (place == POS_P) {
        PITCHER_CloseSaveOpportunity(team, play()[PLAY_PITCHER + team], 0);
        PITCHER_SaveOpportunity(team, slot);
        play()[PLAY_PITCHER + team] = static_cast<uint8_t>(slot);
        play()[PLAY_SLOTCHANGED] = 1;
    }
    if (play()[PLAY_RUNSTATE] == RUNSTATE_RUNNING)
        STATS_CreditGamePlayed(a);
    return 1;
}

// A worn-out pitcher is replaced: before the 9th inning by a middle
// reliever, from the 9th by a closer, drawn among the rested ones.
void MANAGER_PickReliever(ACTORSTRUCT *pitcher, uint32_t lineupword)
{
    int side = static_cast<int>(lineupword >> 5 & 1), current = static_cast<int>(lineupword & 0x1F);
    // Asked every plate appearance: the pitcher's own state first, as it
    // rules out most of them without a walk through the roster.
    if (pitcher == nullptr || CONTROL_SideAssigned(side))
        return;
    if (!tired(side, current) && !worn(side, current))
        return;
    if (!unusedpitcher(side, false))
        return;
    int row = play()[PLAY_CLUB + side];
    int groups[3][STATS_SIDESLOTS], counts[3] = {0, 0, 0};
    int choice = current, most = -1, hurt = -1, least = 0;
    for (int slot = rosterslots(side) - 1; slot >= 0; slot--) {
        const PITCHRATINGSTRUCT *r = ratingsof(side, slot);
        if (r == nullptr || !listedpitcher(side, slot) || STATS_AppearedThisGame(side, slot) ||
            (row < LEAGUE_LINEUPS && GAMESETUP_SlotInRotation(row, slot)))
            continue;
        if (!worn(side, slot)) {
            if (energyof(side, slot) > most) {
                most = energyof(side, slot);
                choice = slot;
            }
        } else {
            int f24 = field(side, slot, CARD_INJURYDAYS);
            if (hurt >= 0 && f24 >= least)
                continue;
            hurt = slot;
            least = f24;
        }
        // Groups: 0 middle relievers, 1 role 1, 2 closers.
        int role = PLAYERDB_PitcherField(r, 63);
        int g = role == 2 ? 0 : role == 1 ? 1 : 2;
        groups[g][counts[g]++] = slot;
    }
    static const int early[3] = {0, 1, 2}, late[3] = {2, 0, 1};
    const int *order = inning() < 9 ? early : late;
    for (int i = 0; i < 3; i++) {
        int g = order[i];
        if (counts[g] > 0) {
            uint32_t draw = static_cast<uint32_t>(getrandom()) + static_cast<uint32_t>(inning());
            choice = groups[g][draw % static_cast<uint32_t>(counts[g])];
            break;
        }
    }
    if (choice != current)
        bringin(side, choice);
    else if (hurt >= 0 && least < field(side, current, CARD_INJURYDAYS))
        bringin(side, hurt);
}

namespace {

// A fielder of a side that may change one is replaced when worn out, or,
// late in the game, at random after his errors. 1 when he was.
int replacefielder(ACTORSTRUCT *who)
{
    int side = sideof(who), slot = slotof(who), place = static_cast<int>(who - gamestate.actors) % 10;
    bool hit = false;
    if (inning() > 5) {
        int errors = STATS_Get(side, slot, 1, 45, 0);
        int draw = errors > 0 ? static_cast<int>(getrandom() & 32767) : 32767;
        hit = errors > 2 ? draw < 3276 : errors > 0 && draw < 655;
    }
    if (!worn(side, slot) && !hit)
        return 0;
    int winner = MANAGER_BestReplacement(side, slot, place);
    return winner >= 0 && MANAGER_SetLineupPlayer(side, place, winner);
}

} // namespace

void MANAGER_SimReplaceFielder(ACTORSTRUCT *who)
{
    if (mayreplace(sideof(who)))
        replacefielder(who);
}

// Each side's leave to change a fielder is asked once for the whole round:
// only a change made in the round alters it, and then it is asked again.
void MANAGER_ConsiderSubstitutions(void)
{
    int last = gamesettings.designatedhitter ? 9 : 8;
    int open[2] = {-1, -1};
    for (int side = 0; side < 2; side++)
        for (int place = 0; place <= last; place++) {
            if (place == POS_P)
                continue;
            ACTORSTRUCT *who = actor(side, place);
            int s = sideof(who);
            if (open[s] < 0)
                open[s] = mayreplace(s);
            if (open[s] && replacefielder(who))
                open[0] = open[1] = -1;
        }
}
