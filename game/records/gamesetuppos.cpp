// Fielding positions: scoring every roster player for every position, the
// choice of the ten players of each side and the batting orders.
#include <cstring>

#include "game/records/gamesetup.h"
#include "game/records/gamesetupio.h"
#include "lib/cmn/msg.h"

using namespace gamesetupio;

namespace {

// A 7-bit rating on the scale 0 to 10.
int scaled(int rating) { return rating * 255 / 99 / 32; }
int rated(int side, int slot, int field) { return scaled(cardfield(side, slot, field)); }

// Fielding weights by position code of the arm, two fielding ratings,
// speed and reaction.
const int fieldfields[5] = {19, 20, 21, 22, 23};
const int fieldweights[9][5] = {
    {7, 6, 3, 6, 4}, // C
    {2, 2, 2, 0, 1}, // P
    {0, 2, 3, 4, 3}, // 1B
    {2, 2, 2, 3, 3}, // 2B
    {3, 1, 5, 3, 5}, // SS
    {4, 3, 2, 1, 6}, // 3B
    {2, 2, 2, 2, 1}, // LF
    {2, 2, 2, 2, 1}, // CF
    {2, 2, 2, 2, 1}, // RF
};

// The designated hitter by last season's home runs, runs batted in and
// average, each out of 100 (an average without at-bats counts 0).
int hitterscore(int side, int slot)
{
    BATSTATSTRUCT record = {};
    LEAGUE_GetBattingRecord(gamestate.play.b[PLAY_CLUB + side], slot, &record, 1);
    int homeruns = STATS_GetBatting(&record, 5, 0), rbi = STATS_GetBatting(&record, 11, 0);
    int atbats = STATS_GetBatting(&record, 1, 0), hits = STATS_GetBatting(&record, 21, 0);
    int average = atbats > 0 ? hits * 1000 / atbats : 0;
    return (homeruns < 52 ? homeruns : 52) * 100 / 52 + (rbi < 150 ? rbi : 150) * 100 / 150 +
           (average < 357 ? average : 357) * 100 / 357;
}

int pitchingscore(const PITCHRATINGSTRUCT *r)
{
    auto s = [r](int code) { return scaled(PLAYERDB_PitcherField(r, code)); };
    int m = s(54), o = s(55);
    int score = PLAYERDB_PitcherField(r, PITCH_ENERGY) / 2 + 5 * s(61);
    if (m < 5)
        return score + 3 * m + 4 * o + 3 * s(56) + 3 * s(57) + 3 * s(58) + 2 * s(59) + 2 * s(60);
    return score + 6 * m + 6 * o + 5 * s(56) + 6 * s(57);
}

// The score without the rule on who may pitch.
int positionscore(int side, int slot, int p)
{
    int b = 0;
    if (p != POS_P || gamesettings.designatedhitter == 0)
        b = 5 * rated(side, slot, 15) + 4 * rated(side, slot, 16) + 5 * rated(side, slot, 17) + 2 * rated(side, slot, 22);
    if (p == POS_P)
        b /= 3;
    if (p == POS_DH)
        return hitterscore(side, slot);
    int code = cardfield(side, slot, CARD_POSITION);
    int score = b + (code == p ? 70 : 0);
    // The first player listed at his position is the regular there.
    if (slot == 0 || cardfield(side, slot - 1, CARD_POSITION) != code)
        score += 20;
    for (int i = 0; i < 5; i++)
        score += fieldweights[p][i] * rated(side, slot, fieldfields[i]);
    const PITCHRATINGSTRUCT *r = ispitcher(side, slot) ? ratings(side, slot) : nullptr;
    if (p == POS_P && r != nullptr)
        score += pitchingscore(r);
    return score;
}

// A hurt player counts a quarter.
int weighed(int side, int slot, int score) { return hurt(side, slot) ? score / 4 : score; }

int rosterslot(int row, int count, int id)
{
    if (id >= 0)
        for (int slot = 0; slot < count; slot++)
            if (LEAGUE_GetRosterPlayer(row, slot) == id)
                return slot;
    return -1;
}

// The rotation's next starter, when he is rested to four fifths of his
// full energy and free to start.
int startingpitcher(int side, int row, int count, const uint8_t chosen[STATS_SIDESLOTS])
{
    int slot = rosterslot(row, count, LEAGUE_NextStarter(row));
    const PITCHRATINGSTRUCT *r = slot >= 0 && ispitcher(side, slot) ? ratings(side, slot) : nullptr;
    if (r == nullptr || chosen[slot])
        return -1;
    return PLAYERDB_PitcherField(r, PITCH_ENERGY) >= (fullenergy(r) * 52428 + 32768) / 65536 ? slot : -1;
}

void assignside(int side)
{
    int row = gamestate.play.b[PLAY_CLUB + side], count = players(side);
    uint8_t used[STATS_SIDESLOTS] = {}, chosen[STATS_SIDESLOTS] = {};
    for (int slot = count; slot < STATS_SIDESLOTS; slot++)
        used[slot] = 1;
    int32_t lineup[10];
    LEAGUE_GetLineupPositions(row, lineup);
    for (int t = 0; t < 10; t++) {
        int slot = rosterslot(row, count, lineup[t]);
        if (t != POS_P && slot >= 0 && !hurt(side, slot))
            used[slot] = 1;
    }
    for (int t = 0; t < 10; t++) {
        int slot;
        if (t == POS_P) {
            slot = startingpitcher(side, row, count, chosen);
        } else {
            slot = rosterslot(row, count, lineup[t]);
            // A lineup that names one player twice fields him once.
            if (slot >= 0 && (hurt(side, slot) || chosen[slot]))
                slot = -1;
        }
        if (slot < 0) {
            slot = GAMESETUP_BestForPosition(side, used, t);
            lineup[t] = LEAGUE_GetRosterPlayer(row, slot);
        }
        ACTORSTRUCT &a = gamestate.actors[10 * side + t];
        a.lineupword = (a.lineupword & ~0x1Fu) | static_cast<uint32_t>(slot);
        used[slot] = chosen[slot] = 1;
    }
    LEAGUE_GetBattingOrder(row, gamestate.battingorder[side]);
}

int slotat(int side, int code) { return static_cast<int>(gamestate.actors[10 * side + code % 10].lineupword & 0x1F); }

} // namespace

int GAMESETUP_PositionAllowed(int side, int slot, int position)
{
    bool pitcher = ispitcher(side, slot);
    return pitcher != (position == POS_P) ? -1 : 1;
}

int GAMESETUP_PositionScore(int side, int slot, int position)
{
    if (side < 0 || side > 1 || slot < 0 || slot >= STATS_SIDESLOTS || position < 0 || position > POS_DH)
        return -1;
    if (GAMESETUP_PositionAllowed(side, slot, position) < 0)
        return -1;
    // A pitcher beyond the game's eighteen has no ratings: he cannot pitch.
    if (position == POS_P && ratings(side, slot) == nullptr)
        return -1;
    return positionscore(side, slot, position);
}

int GAMESETUP_BestForPosition(int side, const uint8_t used[STATS_SIDESLOTS], int position)
{
    int best = -1, bestscore = -1;
    for (int slot = 0; slot < players(side); slot++) {
        int score = used[slot] ? -1 : GAMESETUP_PositionScore(side, slot, position);
        if (score >= 0 && weighed(side, slot, score) > bestscore) {
            best = slot;
            bestscore = weighed(side, slot, score);
        }
    }
    if (best >= 0)
        return best;
    // Nobody may play the position: the best of the rest plays it rather
    // than a player already on the field taking it as well.
    for (int slot = 0; slot < players(side); slot++) {
        int score = used[slot] ? -1 : weighed(side, slot, positionscore(side, slot, position));
        if (!used[slot] && (best < 0 || score > bestscore)) {
            best = slot;
            bestscore = score;
        }
    }
    return best;
}

int GAMESETUP_AssignPositions(int which)
{
    int ok = 1;
    bool sides[2] = {which != 1, which != 0};
    for (int side = 0; side < 2; side++) {
        if (!sides[side])
            continue;
        if (players(side) < SETUP_FIELDPLAYERS) {
            FATAL("shell\\gamesetup", "GAMESETUP_AssignPositions - SIDE %d HAS %d PLAYERS, AT LEAST %d NEEDED\n", side,
                  players(side), static_cast<int>(SETUP_FIELDPLAYERS));
            sides[side] = false;
            ok = 0;
            continue;
        }
        assignside(side);
    }
    pointcards();
    for (int side = 0; side < 2; side++) {
        if (!sides[side])
            continue;
        for (int place = 0; place < 9; place++) {
            int code = gamestate.battingorder[side][place];
            if (gamesettings.designatedhitter && code == POS_P)
                gamestate.orderslots[side][place] = gamestate.orderslots[side][9] = static_cast<uint8_t>(slotat(side, POS_DH));
            else
                gamestate.orderslots[side][place] = static_cast<uint8_t>(slotat(side, code));
        }
        for (int code = 0; code < 10; code++)
            gamestate.positionslots[side][code] = static_cast<uint8_t>(slotat(side, code));
        // The pitcher on the field starts and is the side's current pitcher.
        gamestate.play.b[PLAY_STARTER + side] = gamestate.play.b[PLAY_PITCHER + side] =
            static_cast<uint8_t>(slotat(side, POS_P));
    }
    return ok;
}

void GAMESETUP_ReadBattingOrder(int32_t slots[10], int32_t codes[10], int side)
{
    for (int place = 0; place < 10; place++) {
        codes[place] = gamestate.battingorder[side & 1][place];
        slots[place] = slotat(side & 1, codes[place]);
    }
}
