// The manager's view of the bench: how well a player would fill a fielding
// slot, and which reliever to bring in.
#include "game/league/settings.h"
#include "game/sim/manager.h"
#include "game/sim/managerio.h"

using namespace managerio;

namespace {

// Weights of arm (19), field 20, fielding (21), speed (22) and reaction
// (23) by fielding slot.
const int fieldweights[10][5] = {
    {6, 5, 3, 0, 3}, {2, 2, 2, 0, 1}, {2, 2, 5, 3, 5}, {5, 4, 3, 2, 3}, {3, 1, 5, 3, 5},
    {5, 3, 2, 1, 6}, {3, 3, 2, 2, 1}, {3, 3, 2, 2, 1}, {3, 3, 2, 2, 1}, {0, 0, 0, 0, 0},
};

int rb(const PITCHRATINGSTRUCT *r, int code) { return bucket(PLAYERDB_PitcherField(r, code)); }

} // namespace

// A higher total is a better fit and -1 means he can't be rated for the place. Whether he has
// already appeared or is in the lineup isn't checked here; MANAGER_BestReplacement filters that
// first.
int MANAGER_RateReplacement(int side, int slot, int place)
{
    // Place 9 is accepted, but its row of weights is all zero, so fielding adds nothing there.
    if (side < 0 || side > 1 || slot < 0 || slot >= STATS_SIDESLOTS || place < 0 || place > 9)
        return -1;
    bool pitcher = listedpitcher(side, slot);
    // Pitchers rate only for the pitcher's place, and nobody else rates there.
    if ((place == POS_P) != pitcher)
        return -1;
    auto b = [side, slot](int f) { return bucket(field(side, slot, f)); };
    int h = 4 * b(15) + 2 * b(16) + 2 * b(17) + 2 * b(22);
    int score = 0;
    if (place != POS_P)
        score = h;
    else if (!gamesettings.designatedhitter)
        score = h / 3;
    if (field(side, slot, CARD_POSITION) == place)
        score += 50;
    if (field(side, slot, 10) == 2)
        score += 20;
    if (field(side, slot, 8) == 0)
        score += 20;
    // The weight columns follow card fields 19 to 23 in order, so k picks both.
    for (int k = 0; k < 5; k++)
        score += fieldweights[place][k] * b(19 + k);
    if (place == POS_P) {
        const PITCHRATINGSTRUCT *r = ratingsof(side, slot);
        if (r != nullptr) {
            int p = rb(r, 54);
            // The product is halved last: buckets 5 and 3 give 45 / 2 = 22.
            score += PLAYERDB_PitcherField(r, PITCH_ENERGY) / 2 + 4 * p + 4 * rb(r, 55) + (p * 3 * rb(r, 56)) / 2 +
                     3 * rb(r, 57) + 3 * rb(r, 58) + 3 * rb(r, 59) + 3 * rb(r, 60) + 7 * rb(r, 61);
        }
    }
    return score;
}

// The reliever of a role (2 middle, 3 closer, -1 any) with the most energy;
// else 100 + the least worn of the hurt or tired ones; else -1.
int MANAGER_BestReliever(int side, int role)
{
    // The current pitcher's slot doubles as the "none found" mark for both searches.
    int current = play()[PLAY_PITCHER + side];
    int best = current, most = 0, worn = current, least = 0;
    for (int slot = 0; slot < rosterslots(side) - 1; slot++) {
        const PITCHRATINGSTRUCT *r = ratingsof(side, slot);
        if (r == nullptr || !listedpitcher(side, slot) || STATS_AppearedThisGame(side, slot))
            continue;
        if (!managerio::worn(side, slot)) {
            int energy = PLAYERDB_PitcherField(r, PITCH_ENERGY);
            // Since most starts at 0, a reliever without energy is never picked; a tie keeps the
            // lower slot.
            if ((role == -1 || PLAYERDB_PitcherField(r, 63) == role) && energy > most) {
                most = energy;
                best = slot;
            }
        } else {
            int f24 = field(side, slot, CARD_INJURYDAYS);
            // The first worn reliever is taken whatever his count, because least holds no real
            // value yet.
            if (worn == current || f24 < least) {
                least = f24;
                worn = slot;
            }
        }
    }
    if (best != current)
        return best;
    // The role is ignored here. Slot 7 comes back as 107, so a caller must take the 100 off before
    // using it as a slot.
    return worn != current ? 100 + worn : -1;
}

int MANAGER_PitcherSlotIsPitcher(int side)
{
    return side >= 0 && side <= 1 && afield(actor(side, 1), CARD_POSITION) == POS_P;
}

int MANAGER_BestReplacement(int side, int slot, int place)
{
    // Starting below the -1 of a refused rating lets even a refused player win, so -1 is returned
    // only when no candidate passes the filter.
    int winner = -1, best = -2;
    for (int s = 0; s < rosterslots(side); s++) {
        if (s == slot || listedpitcher(side, s) || STATS_AppearedThisGame(side, s) || inlineup(side, s))
            continue;
        int score = MANAGER_RateReplacement(side, s, place);
        if (score > best) {
            best = score;
            winner = s;
        }
    }
    return winner;
}
