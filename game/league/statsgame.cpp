// The statistics of the game being played: reading a player's blocks,
// crediting plate-appearance events to this game and to the season or
// post-season, games played, and the hit chart.
#include "game/league/settings.h"
#include "game/league/stats.h"
#include "game/league/statsplay.h"
#include "game/records/gamestate.h"
#include "lib/cmn/fixed.h"

// The records of the game-state block; the game flow adds the play's flags
// when it lays them down.
STATSGAMELINKSTRUCT statsgame = {
    &gamestate.stats, gamestate.play.b, &gamestate.park, gamestate.runs, gamestate.runners, &gamestate.batter,
    &gamestate.pitcher, &gamestate.cards[0][0], &gamestate.ball, nullptr, nullptr,
};

namespace {

// Quarter-turn angles of 65536 per turn, from the right-field line.
enum {
    ANGLE16_FOULLINE = 16384, // the left-field line
    ANGLE16_LEFT = 10922,     // left field from here (two thirds of 90 degrees)
    ANGLE16_CENTRE = 5461,    // centre field from here, right field below
};

enum { HITCHART_FIRST = 32, HITCHART_FLY = 3, HITCHART_HOMERUN = 6 };

bool attached(void) { return statsgame.blocks != nullptr && statsgame.play != nullptr; }

bool validslot(int side, int slot) { return side >= 0 && side <= 1 && slot >= 0 && slot < STATS_SIDESLOTS; }


// Which block a (stat, split) pair is read from.
enum { FROM_NONE, FROM_BATTING, FROM_PITCHING };

int source(int stat, int split)
{
    int s = split & 0x7FFFFFFF;
    if (fieldingstat(stat) || (battingstat(stat) && s < SPLIT_PITCHING))
        return FROM_BATTING;
    if ((battingstat(stat) && s >= SPLIT_AGAINST && s < STATS_SPLITS) ||
        (pitchingstat(stat) && s >= SPLIT_PITCHING && s < SPLIT_AGAINST))
        return FROM_PITCHING;
    return FROM_NONE;
}

uint8_t *indexbyte(int side, int slot) { return &statsgame.play[PLAY_PITCHERINDEX + side * STATS_SIDESLOTS + slot]; }

// The block a pitcher index names, real or spare: its number, or -1.
int blockof(int index)
{
    if (index >= STATS_SPAREINDEX)
        index -= STATS_SPAREINDEX;
    return index < STATS_SIDEPITCHERS ? index : -1;
}

// The pitching block of a side's roster slot, by the slot's pitcher index;
// null for a player without one (a position player's index is out of range
// until he takes the mound).
GAMEPITCHBLOCKSTRUCT *pitchingblock(int side, int slot)
{
    int block = blockof(*indexbyte(side, slot));
    return block >= 0 ? &statsgame.blocks->pitching[side][block] : nullptr;
}

bool actorslot(const ACTORSTRUCT *actor, int *side, int *slot)
{
    if (actor == nullptr)
        return false;
    *side = static_cast<int>(actor->lineupword >> LINK_SIDESHIFT) & 1;
    *slot = static_cast<int>(actor->lineupword & LINK_SLOTMASK);
    return *slot < STATS_SIDESLOTS;
}

GAMEBATBLOCKSTRUCT *actorbattingblock(const ACTORSTRUCT *actor)
{
    int side, slot;
    if (!attached() || !actorslot(actor, &side, &slot))
        return nullptr;
    return &statsgame.blocks->batting[side][slot];
}

GAMEPITCHBLOCKSTRUCT *actorpitchingblock(const ACTORSTRUCT *actor)
{
    int side, slot;
    if (!attached() || !actorslot(actor, &side, &slot))
        return nullptr;
    return pitchingblock(side, slot);
}

} // namespace

GAMEPITCHBLOCKSTRUCT *STATS_PitchingBlock(int side, int slot)
{
    return attached() && validslot(side, slot) ? pitchingblock(side, slot) : nullptr;
}

GAMEPITCHBLOCKSTRUCT *STATS_GiveSpareBlock(int side, int slot)
{
    if (!attached() || !validslot(side, slot))
        return nullptr;
    if (GAMEPITCHBLOCKSTRUCT *own = pitchingblock(side, slot))
        return own;
    // Game set-up numbers the staff's blocks from 0 and clears every block,
    // so a block no slot holds is empty.
    bool held[STATS_SIDEPITCHERS] = {};
    for (int s = 0; s < STATS_SIDESLOTS; s++)
        if (int block = blockof(*indexbyte(side, s)); block >= 0)
            held[block] = true;
    for (int block = 0; block < STATS_SIDEPITCHERS; block++)
        if (!held[block]) {
            *indexbyte(side, slot) = static_cast<uint8_t>(STATS_SPAREINDEX + block);
            return &statsgame.blocks->pitching[side][block];
        }
    return nullptr;
}

int32_t STATS_Get(int side, int slot, int period, int stat, int split)
{
    if (!attached() || !validslot(side, slot) || period < 0 || period >= STATS_PERIODS)
        return 0;
    switch (source(stat, split)) {
    case FROM_BATTING: return STATS_GetBatting(&statsgame.blocks->batting[side][slot].periods[period], stat, split);
    case FROM_PITCHING: {
        const GAMEPITCHBLOCKSTRUCT *block = pitchingblock(side, slot);
        return block != nullptr ? STATS_GetPitching(&block->periods[period], stat, split) : 0;
    }
    default: return 0;
    }
}

int32_t STATS_GetActorStat(const ACTORSTRUCT *actor, int split, int period, int stat)
{
    int side, slot;
    if (!actorslot(actor, &side, &slot))
        return 0;
    return STATS_Get(side, slot, period, stat, split);
}

int32_t STATS_TeamTotal(int side, int split, int period, int stat)
{
    if (!attached() || side < 0 || side > 1 || period < 0 || period >= STATS_PERIODS)
        return 0;
    int32_t total = 0;
    switch (source(stat, split)) {
    case FROM_BATTING: {
        int count = statsgame.play[PLAY_PLAYERS + side];
        if (count > STATS_SIDESLOTS)
            count = STATS_SIDESLOTS;
        for (int slot = 0; slot < count; slot++)
            total += STATS_GetBatting(&statsgame.blocks->batting[side][slot].periods[period], stat, split);
        break;
    }
    case FROM_PITCHING:
        for (const GAMEPITCHBLOCKSTRUCT &block : statsgame.blocks->pitching[side])
            total += STATS_GetPitching(&block.periods[period], stat, split);
        break;
    default: break;
    }
    return total;
}

void STATS_AddBatterStat(const ACTORSTRUCT *actor, GAMEBATBLOCKSTRUCT *block, int stat)
{
    if (actor != nullptr)
        block = actorbattingblock(actor);
    if (block == nullptr)
        return;
    STATS_AddBattingSplits(&block->periods[1], stat, 1);
    int extra = extraperiod();
    if (extra >= 0)
        STATS_AddBattingSplits(&block->periods[extra], stat, 1);
}

void STATS_AddPitcherStat(const ACTORSTRUCT *actor, GAMEPITCHBLOCKSTRUCT *block, int stat)
{
    if (actor != nullptr)
        block = actorpitchingblock(actor);
    if (block == nullptr)
        return;
    STATS_AddPitchingSplits(&block->periods[1], stat, 1);
    int extra = extraperiod();
    if (extra >= 0)
        STATS_AddPitchingSplits(&block->periods[extra], stat, 1);
}

int STATS_CreditGamePlayed(const ACTORSTRUCT *actor)
{
    GAMEBATBLOCKSTRUCT *block = actorbattingblock(actor);
    if (block == nullptr)
        return 0;
    if (block->flags & STATS_APPEARED)
        return 1;
    STATS_AddBatterStat(actor, nullptr, 0);
    block->flags |= STATS_APPEARED;
    return 0;
}

void STATS_ClearAppeared(int side, int slot)
{
    if (attached() && validslot(side, slot))
        statsgame.blocks->batting[side][slot].flags &= ~static_cast<uint32_t>(STATS_APPEARED);
}

int STATS_AppearedThisGame(int side, int slot)
{
    if (!attached() || !validslot(side, slot))
        return 0;
    return (statsgame.blocks->batting[side][slot].flags & STATS_APPEARED) != 0;
}

int STATS_BattedThisGame(int side, int slot)
{
    static const int lines[] = {STAT_ATBAT, STAT_WALK,  STAT_HITBYPITCH, STAT_SACRIFICE,
                                STAT_SACFLY, STAT_RUNS, STAT_STOLEN,     STAT_CAUGHT};
    for (int stat : lines)
        if (STATS_Get(side, slot, 1, stat, SPLIT_BATTING) > 0)
            return 1;
    return 0;
}

int STATS_PitchedThisGame(int side, int slot)
{
    auto get = [side, slot](int stat, int split) { return STATS_Get(side, slot, 1, stat, split); };
    if (get(STAT_GAMES, SPLIT_AGAINST) == 0)
        return 0;
    int pitches = get(STAT_BALLS, SPLIT_PITCHING) + get(STAT_STRIKES, SPLIT_PITCHING);
    return pitches > 0 || get(STAT_OUTSRECORDED, SPLIT_PITCHING) > 0 ? 1 : 0;
}

void STATS_RecordHitDirection(void)
{
    if (!attached() || statsgame.ball == nullptr || statsgame.hitrecorded == nullptr || statsgame.batter == nullptr)
        return;
    // A batted ball: live, and put in play by the batter.
    const BALLSTRUCT *ball = statsgame.ball;
    int kind = statsgame.play[PLAY_CONTACTKIND];
    if (!ball->live || kind == 0 || *statsgame.hitrecorded)
        return;
    // Seen from home plate: 0 on the right-field line, a quarter turn on
    // the left-field line; anything else is foul territory.
    int32_t angle = atan16(-ball->position[0], ball->position[2]);
    if (angle < 0 || angle > ANGLE16_FOULLINE)
        return;
    int stat = HITCHART_FIRST + (angle < ANGLE16_LEFT) + (angle < ANGLE16_CENTRE);
    if (statsgame.homerun != nullptr && *statsgame.homerun)
        stat += HITCHART_HOMERUN;
    else if (kind == 1 || kind == 4)
        stat += HITCHART_FLY;
    STATS_AddBatterStat(*statsgame.batter, nullptr, stat);
    *statsgame.hitrecorded = 1;
}
