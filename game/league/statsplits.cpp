// Situational splits: which of the 34 situations hold for the plate
// appearance being played, read from the play state of the current game.
#include "game/league/playerdb.h"
#include "game/league/settings.h"
#include "game/league/stats.h"
#include "game/league/statsplay.h"
#include "game/records/gamestate.h"

STATSSPLITSTRUCT statssplits;

namespace {

// Natural grass (1) or artificial turf (0), by ballpark 0 to 35.
constexpr uint8_t grassparks[36] = {
    1, 1, 0, 1, 1, 1, 1, 1, 0, 1, 1, 1, 0, 0, 1, 1, 1, 1,
    1, 1, 0, 0, 1, 0, 1, 1, 1, 0, 1, 0, 1, 1, 1, 1, 1, 1,
};

int play(int index) { return statsgame.play != nullptr ? statsgame.play[index] : 0; }

const ACTORSTRUCT *role(ACTORSTRUCT *const *pointer) { return pointer != nullptr ? *pointer : nullptr; }

int sideof(const ACTORSTRUCT *actor) { return static_cast<int>(actor->lineupword >> LINK_SIDESHIFT) & 1; }

bool runneron(int base)
{
    return statsgame.runners != nullptr && statsgame.runners[base] != nullptr;
}

// The pitcher on the mound throws left-handed (1), right-handed (0), or
// there is none (-1).
int pitcherthrowsleft(void)
{
    const ACTORSTRUCT *pitcher = role(statsgame.pitcher);
    if (pitcher == nullptr)
        return -1;
    int slot = static_cast<int>(pitcher->lineupword & LINK_SLOTMASK);
    if (statsgame.cards == nullptr || slot >= STATS_SIDESLOTS)
        return 0;
    return PLAYERDB_CardField(&statsgame.cards[sideof(pitcher) * STATS_SIDESLOTS + slot], CARD_THROWS) != 0;
}

// The side taken as at home: the batter's, else (no batter) the side facing
// the pitcher; -1 with neither.
int battinghome(void)
{
    if (const ACTORSTRUCT *batter = role(statsgame.batter))
        return sideof(batter) == 0;
    if (const ACTORSTRUCT *pitcher = role(statsgame.pitcher))
        return sideof(pitcher) == 1;
    return -1;
}

// The pitcher's side at home, else (no pitcher) the batter's side away.
int pitchinghome(void)
{
    if (const ACTORSTRUCT *pitcher = role(statsgame.pitcher))
        return sideof(pitcher) == 0;
    if (const ACTORSTRUCT *batter = role(statsgame.batter))
        return sideof(batter) == 1;
    return -1;
}

// Late in the game: from two thirds of the scheduled innings on; a
// one-inning game has no such inning, so there two out is late.
bool lateinning(void)
{
    int innings = play(PLAY_INNINGS);
    if (innings == 1)
        return play(PLAY_OUTS) >= 2;
    return play(PLAY_INNING) >= innings * 2 / 3;
}

bool earlyinning(void)
{
    int innings = play(PLAY_INNINGS);
    if (innings == 1)
        return play(PLAY_OUTS) < 2;
    return play(PLAY_INNING) <= innings * 2 / 3;
}

bool closescore(void)
{
    int home = statsgame.runs != nullptr ? statsgame.runs[0] : 0;
    int away = statsgame.runs != nullptr ? statsgame.runs[1] : 0;
    return home - away <= 3 && away - home <= 3;
}

int grass(void)
{
    int park = statsgame.park != nullptr ? *statsgame.park : 0;
    return park < 36 ? grassparks[park] : -1;
}

// The fielding side's current pitcher is the one who started for it.
bool starterpitching(int battingside)
{
    int fielding = battingside == 0 ? 1 : 0;
    return play(PLAY_PITCHER + fielding) == play(PLAY_STARTER + fielding);
}

int predicate(int split)
{
    switch (split) {
    case 0: case 14: case 20: return 1;
    case 1: return pitcherthrowsleft() == 1;
    case 2: case 22: return runneron(2) || runneron(3);
    case 3: return battinghome() == 1;
    case 4: case 24: return play(PLAY_OUTS) == 2 && (runneron(2) || runneron(3));
    case 5: case 25: return !runneron(1) && !runneron(2) && !runneron(3);
    case 6: case 26: return lateinning() && closescore();
    case 7: case 27: return runneron(1) && runneron(2) && runneron(3);
    case 8: case 17: case 28: return grass() == 1;
    case 9: case 18: case 29: return gamesettings.sky == 2 || gamesettings.sky == 3;
    case 10: case 30: return play(PLAY_BALLS) == 0 && play(PLAY_STRIKES) == 0;
    case 11: case 31: return play(PLAY_STRIKES) == 2;
    case 12: case 32: return earlyinning();
    case 13: case 19: case 33: return gamesettings.allstar == 0;
    case 15: return starterpitching(play(PLAY_BATTINGSIDE));
    case 16: case 23: return pitchinghome() == 1;
    case 21: return play(PLAY_BATTERLEFT) == 1;
    default: return 0;
    }
}

// The complements that have a meaning of their own; any other is 0.
int complement(int split)
{
    switch (split) {
    case 1: return pitcherthrowsleft() == 0;
    case 3: return battinghome() == 0;
    case 5: case 25: return runneron(1) || runneron(2) || runneron(3);
    case 8: case 17: case 28: return grass() == 0;
    case 9: case 18: case 29: return gamesettings.sky == 0 || gamesettings.sky == 1;
    case 12: case 32: return !earlyinning();
    case 13: case 19: case 33: return gamesettings.allstar == 1;
    case 15: return !starterpitching(play(PLAY_BATTINGSIDE));
    case 16: case 23: return pitchinghome() == 0;
    case 21: return play(PLAY_BATTERLEFT) == 0;
    default: return 0;
    }
}

} // namespace

int STATS_SplitPredicate(int code)
{
    int split = code & 0x7FFFFFFF;
    if (split >= STATS_SPLITS)
        return 0;
    return (code & STATS_COMPLEMENT) ? complement(split) : predicate(split);
}

// Every plate appearance evaluates the splits: the pitching splits and most
// batting-against ones ask a situation a batting split already asked, and
// take its answer.
void STATS_EvaluateSplits(void)
{
    static const int8_t sameas[STATS_SPLITS] = {
        -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, // batting 0 to 13
        0,  -1, -1, 8,  9,  13,                                  // pitching 14 to 19
        0,  -1, 2,  16, 4,  5,  6,  7,  8,  9,  10, 11, 12, 13,  // batting against 20 to 33
    };
    for (int split = 0; split < STATS_SPLITS; split++)
        statssplits.flags[split] =
            sameas[split] >= 0 ? statssplits.flags[sameas[split]] : static_cast<uint8_t>(predicate(split));
    statssplits.guard = 1;
}

void STATS_RecheckSplit15(int side)
{
    statssplits.flags[15] = starterpitching(side);
}

int STATS_SplitActive(int n)
{
    if (!statssplits.guard)
        STATS_EvaluateSplits();
    return n >= 0 && n < STATS_SPLITS ? statssplits.flags[n] : 0;
}

void STATS_UnregisterCallback(STATSCALLBACK callback)
{
    for (STATSCALLBACK &slot : statssplits.callbacks)
        if (slot == callback) {
            slot = nullptr;
            return;
        }
}
