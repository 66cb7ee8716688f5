// Pitchers of record and the bullpen. The candidates to win and lose follow
// every run; save opportunities open when a pitcher enters with a lead and
// close when he leaves; the credits are given at the end of the game.
#include "game/sim/pitcher.h"

#include <initializer_list>

#include "game/league/statfmt.h"
#include "game/render/motion.h"
#include "game/sim/managerio.h"
#include "game/sim/pitching.h"
#include "game/sim/sim.h"

using namespace managerio;

namespace {

enum {
    WARMING = 49,           // pitcher ratings codes: the warming-up mark
    WARMUP = 50,            // and the 5-bit warm-up level
    WARMUP_COST = 0xCCCC,   // 0.8 energy a pitch once warm (16.16)
    ERA_TWOANDHALF = 163840, // 2.5 in 16.16
};

uint32_t *flagsof(int side, int slot)
{
    int index = pitcherindex(side, slot);
    return index < STATS_SIDEPITCHERS ? &gamestate.decisionflags[side][index] : nullptr;
}

void credit(int side, int slot, int stat)
{
    GAMEPITCHBLOCKSTRUCT *block = STATS_PitchingBlock(side, slot);
    if (block != nullptr)
        STATS_AddPitcherStat(nullptr, block, stat);
}

// This game's statistic of a pitcher: pitching stats from his pitching
// rows, batting stats as batters did against him, fielding from his
// batting block.
int gamestat(int side, int slot, int stat)
{
    int split = stat >= STATS_FIRSTPITCHING ? SPLIT_PITCHING : stat <= STATS_LASTBATTING ? SPLIT_AGAINST : 0;
    return STATS_Get(side, slot, 1, stat, split);
}

// A pitcher came into the game: he goes at the end of his side's list.
void notepitcherin(int side, int slot)
{
    auto &in = gamestate.pitchersin[side];
    for (int i = 0; i < in.count; i++)
        if (in.slots[i] == slot)
            return;
    if (in.count < STATS_SIDEPITCHERS)
        in.slots[in.count++] = static_cast<uint8_t>(slot);
}

int runnersonbase(void) { return (runner(1) != nullptr) + (runner(2) != nullptr) + (runner(3) != nullptr); }

int leadof(int side) { return gamestate.runs[side] - gamestate.runs[1 - side]; }

} // namespace

void PITCHER_UpdateDecisionCandidates(int p)
{
    uint8_t *b = play();
    // The run that ties the game or puts the other side ahead blows the
    // save of a side protecting its lead: its pitcher can no longer save
    // this game, and the blown save is his.
    int fielding = 1 - batting();
    if (p != GAME_NOPITCHER && gamestate.savesituation[fielding] == SAVE_SITUATION && leadof(fielding) <= 0)
        gamestate.savesituation[fielding] = SAVE_BLOWN;
    if (gamestate.runs[0] == gamestate.runs[1] || p == GAME_NOPITCHER) {
        for (int at : {PLAY_WINCANDIDATE + 0, PLAY_WINCANDIDATE + 1, PLAY_LOSSCANDIDATE + 0, PLAY_LOSSCANDIDATE + 1,
                       int(PLAY_HOLDCANDIDATE)})
            b[at] = GAME_NOPITCHER;
        for (auto &side : gamestate.decisionflags)
            for (uint32_t &f : side)
                f &= ~static_cast<uint32_t>(DECISION_SAVEOPP | DECISION_LEADOFTHREE | DECISION_TYINGRUN);
        return;
    }
    if (batting() == 0 && gamestate.runs[0] == gamestate.runs[1] + 1) {
        b[PLAY_WINCANDIDATE + 0] = b[PLAY_PITCHER + 0];
        b[PLAY_LOSSCANDIDATE + 1] = static_cast<uint8_t>(p);
    } else if (batting() == 1 && gamestate.runs[1] == gamestate.runs[0] + 1) {
        b[PLAY_WINCANDIDATE + 1] = b[PLAY_PITCHER + 1];
        b[PLAY_LOSSCANDIDATE + 0] = static_cast<uint8_t>(p);
    }
}

void PITCHER_SaveOpportunity(int side, int slot)
{
    uint32_t *f = flagsof(side, slot);
    int lead = leadof(side);
    if (f == nullptr || lead <= 0)
        return;
    *f |= DECISION_SAVEOPP;
    int d = lead;
    if (batting() != side)
        d -= runnersonbase();
    if (d - 2 <= 0)
        *f |= lead <= 3 ? DECISION_LEADOFTHREE : DECISION_TYINGRUN;
}

void PITCHER_CloseSaveOpportunity(int side, int slot, int creditit)
{
    uint32_t *f = flagsof(side, slot);
    if (f == nullptr)
        return;
    int o = gamestat(side, slot, 54);
    // His earned-run average: runs per nine innings (27 outs).
    int32_t era = STATFMT_Era(27 * gamestat(side, slot, 55), o, nullptr);
    if (o <= 0 || ((*f & DECISION_LEADOFTHREE) && o < 3) || ((*f & DECISION_TYINGRUN) && (o < 9 || era > ERA_TWOANDHALF)))
        *f &= ~static_cast<uint32_t>(DECISION_SAVEOPP);
    if (!(*f & DECISION_SAVEOPP))
        return;
    play()[PLAY_HOLDCANDIDATE] = static_cast<uint8_t>(slot);
    if (creditit && slot != play()[PLAY_STARTER + side])
        credit(side, slot, 56);
}

// The credit of the side's pitcher on the mound, as he leaves or the game
// ends. A blown save is his either way; a save only at the end, and only
// for the winning side's finisher (`winner` names that side's winning
// pitcher; -1 is any other call). So a pitcher taken out with the lead
// still safe, or the losing side's man, saves nothing, and a game has one
// save at most.
void PITCHER_CreditSave(int side, int winner)
{
    int current = play()[PLAY_PITCHER + side];
    if (gamestate.savesituation[side] == SAVE_BLOWN)
        credit(side, current, 50);
    else if (gamestate.savesituation[side] == SAVE_SITUATION && winner >= 0 && current != winner)
        credit(side, current, 49);
}

void PITCHER_CreditCompleteGame(int side)
{
    int current = play()[PLAY_PITCHER + side];
    if (current != play()[PLAY_STARTER + side])
        return;
    credit(side, current, 52);
    if (gamestate.runs[1 - side] == 0)
        credit(side, current, 53);
}

int PITCHER_BestReliever(int side)
{
    int best = play()[PLAY_STARTER + side];
    for (int slot = 0; slot < rosterslots(side); slot++) {
        const uint32_t *f = flagsof(side, slot);
        if (f == nullptr || slot == play()[PLAY_STARTER + side] || !(*f & DECISION_SAVEOPP))
            continue;
        int score = gamestat(side, slot, 54) + gamestat(side, slot, 17) + gamestat(side, slot, 26) +
                    gamestat(side, slot, 27) - 4 * gamestat(side, slot, 55) - 2 * gamestat(side, slot, 6);
        if (score > 0)
            best = slot;
    }
    return best;
}

void PITCHER_EnterGame(ACTORSTRUCT *pitcher)
{
    uint8_t *b = play();
    int side = sideof(pitcher), slot = slotof(pitcher);
    int outgoing = b[PLAY_PITCHER + side];
    b[PLAY_PITCHKIND] = 0;
    b[PLAY_PITCHCOUNT + 2 * side] = b[PLAY_PITCHCOUNT + 2 * side + 1] = 0;
    if (pitcher == actor(side, 1))
        b[PLAY_RELIEFRUNS] = b[PLAY_RELIEFHITS] = 0;

    PITCHER_CreditSave(side, -1);
    PITCHER_CloseSaveOpportunity(side, outgoing, 1);
    PITCHER_SaveOpportunity(side, slot);

    b[PLAY_PITCHER + side] = static_cast<uint8_t>(slot);
    b[PLAY_SLOTCHANGED] = 1;
    credit(side, slot, 0);
    notepitcherin(side, slot);

    // A save situation: a lead he can lose before the game ends.
    int lead = leadof(side), last = b[PLAY_INNINGS], n = inning();
    gamestate.savesituation[side] = SAVE_NONE;
    if (lead > 0 && ((((n < last) || outs() == 0) && lead <= 3) || lead <= runnersonbase() + 2 || last - n > 3 ||
                     (last - n == 3 && outs() == 0)))
        gamestate.savesituation[side] = SAVE_SITUATION;

    MOTION_LoadPitcherBank(1);
}

void PITCHER_TakeMound(const ACTORSTRUCT *pitcher)
{
    if (pitcher == nullptr)
        return;
    int side = sideof(pitcher), slot = slotof(pitcher);
    if (STATS_PitchingBlock(side, slot) != nullptr || STATS_GiveSpareBlock(side, slot) == nullptr)
        return;
    // The side's current pitcher stays the man he followed, who is out of
    // the game now: a blown save of his is his as he leaves, and the save
    // situation ends with him. The position player has none of his own, so
    // nobody is credited a save or a blown save for what he does.
    PITCHER_CreditSave(side, -1);
    gamestate.savesituation[side] = SAVE_NONE;
    credit(side, slot, 0);
    notepitcherin(side, slot);
}

void PITCHER_CreditDecisions(int a)
{
    uint8_t *b = play();
    int other = 1 - a;
    PITCHER_CreditCompleteGame(0);
    PITCHER_CreditCompleteGame(1);
    // A hold is earned by handing the lead on: the man who finishes the
    // game has nobody to hand it to, so his opportunity closes without one
    // (a save, when he has it, is his credit).
    PITCHER_CloseSaveOpportunity(a, b[PLAY_PITCHER + a], 0);

    int winner = b[PLAY_WINCANDIDATE + a], starter = b[PLAY_STARTER + a];
    if (winner == starter && inning() > 3 && gamestat(a, starter, 54) <= 3 * inning() / 2) {
        winner = PITCHER_BestReliever(a);
        if (uint32_t *f = flagsof(a, starter))
            *f |= DECISION_CREDITED;
    }
    int loser = b[PLAY_LOSSCANDIDATE + other];
    STATS_EvaluateSplits();
    if (winner != GAME_NOPITCHER)
        credit(a, winner, 47);
    if (loser != GAME_NOPITCHER)
        credit(other, loser, 48);
    b[PLAY_WINNER] = static_cast<uint8_t>(winner);
    b[PLAY_WINNERSIDE] = static_cast<uint8_t>(a);
    b[PLAY_LOSER] = static_cast<uint8_t>(loser);
    b[PLAY_LOSERSIDE] = static_cast<uint8_t>(other);

    PITCHER_CreditSave(a, winner);
    PITCHER_CreditSave(other, -1);
    int hold = b[PLAY_HOLDCANDIDATE];
    if (hold != GAME_NOPITCHER && hold != winner)
        if (uint32_t *f = flagsof(a, hold))
            *f |= DECISION_CREDITED;
}

void PITCHER_InitGamePitchers(void)
{
    uint8_t *b = play();
    PITCHER_ResetSpeedAverages();
    for (int side = 0; side < 2; side++) {
        gamestate.warming[side][0] = gamestate.warming[side][1] = WARMING_EMPTY;
        gamestate.savesituation[side] = SAVE_NONE;
        for (PITCHRATINGSTRUCT &r : gamestate.ratings[side]) {
            PLAYERDB_SetPitcherField(&r, WARMING, 0);
            PLAYERDB_SetPitcherField(&r, WARMUP, 0);
        }
    }
    for (int side = 0; side < 2; side++) {
        int slot = slotof(actor(side, 1));
        b[PLAY_PITCHER + side] = b[PLAY_STARTER + side] = static_cast<uint8_t>(slot);
        gamestate.pitchersin[side].count = 0;
        notepitcherin(side, slot);
        credit(side, slot, 0);
        credit(side, slot, 51);
        if (uint32_t *f = flagsof(side, slot))
            *f &= ~0xE0u;
        if (PITCHRATINGSTRUCT *r = ratingsof(side, slot))
            PLAYERDB_SetPitcherField(r, WARMUP, WARMUP_FULL);
    }
}

int PITCHER_SetWarmingUp(int mode, int side, int slot)
{
    PITCHRATINGSTRUCT *r = ratingsof(side, slot);
    if (r == nullptr || side < 0 || side > 1 || slot == play()[PLAY_PITCHER + side])
        return 0;
    uint8_t *list = gamestate.warming[side];
    int on = mode == 2 ? !PLAYERDB_PitcherField(r, WARMING) : mode != 0;
    if (on) {
        if (list[0] == slot || list[1] == slot)
            return 1;
        // Two at a time: counting the unused pitchers already warming.
        int warming = 0;
        for (int s = 0; s < rosterslots(side); s++) {
            const PITCHRATINGSTRUCT *w = ratingsof(side, s);
            if (w != nullptr && listedpitcher(side, s) && !STATS_AppearedThisGame(side, s) &&
                PLAYERDB_PitcherField(w, WARMING))
                warming++;
        }
        if (warming >= 2 || (list[0] != WARMING_EMPTY && list[1] != WARMING_EMPTY))
            return 0;
        list[list[0] == WARMING_EMPTY ? 0 : 1] = static_cast<uint8_t>(slot);
    } else {
        for (int i = 0; i < 2; i++)
            if (list[i] == slot)
                list[i] = WARMING_EMPTY;
    }
    PLAYERDB_SetPitcherField(r, WARMING, on);
    return 1;
}

void PITCHER_ReadyReliever(int side, int slot)
{
    if (PITCHRATINGSTRUCT *r = ratingsof(side, slot)) {
        PLAYERDB_SetPitcherField(r, WARMING, 0);
        PLAYERDB_SetPitcherField(r, WARMUP, WARMUP_FULL);
    }
}

// After each decided pitch: the man on the mound stays warm, the bullpen
// warms or cools. The 5-bit level stops at 31 rather than wrapping to a
// cold 0.
void PITCHER_UpdateWarmUp(void)
{
    if (play()[PLAY_DERBY])
        return;
    int fielding = 1 - batting();
    for (int side = 0; side < 2; side++) {
        int active = play()[PLAY_PITCHER + side];
        for (int slot = 0; slot < rosterslots(side); slot++) {
            PITCHRATINGSTRUCT *r = ratingsof(side, slot);
            if (r == nullptr)
                continue;
            int level = PLAYERDB_PitcherField(r, WARMUP);
            if (side == fielding && slot == slotof(actor(side, 1)) && slot != active) {
                PITCHER_ReadyReliever(side, slot);
            } else if (slot == active) {
                PLAYERDB_SetPitcherField(r, WARMING, 0);
                PLAYERDB_SetPitcherField(r, WARMUP, level < WARMUP_FULL ? level + 1 : level);
            } else if (PLAYERDB_PitcherField(r, WARMING)) {
                if (side != fielding) {
                    PLAYERDB_SetPitcherField(r, WARMUP, WARMUP_FULL);
                    continue;
                }
                if (level >= WARMUP_MARKMAX)
                    PLAYERDB_SetPitcherField(r, WARMING, 0);
                // From level 8 each pitch he warms up costs 0.8 energy.
                // The byte holds whole units, so the pitch pays what it
                // adds to the running cost 0.8 x (pitches from level 8)
                // rounded to whole units: four units every five pitches.
                if (level >= 8) {
                    int32_t before = ((level - 8) * WARMUP_COST + 0x8000) >> 16;
                    int32_t after = ((level - 7) * WARMUP_COST + 0x8000) >> 16;
                    int energy = PLAYERDB_PitcherField(r, PITCH_ENERGY) - (after - before);
                    PLAYERDB_SetPitcherField(r, PITCH_ENERGY, energy > 0 ? energy : 0);
                }
                PLAYERDB_SetPitcherField(r, WARMUP, level < WARMUP_MARKMAX ? level + 1 : WARMUP_MARKMAX);
            } else if (level > 0) {
                PLAYERDB_SetPitcherField(r, WARMUP, level - 1);
            }
        }
    }
}
