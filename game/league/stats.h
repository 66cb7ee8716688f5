// The statistics store: every player statistic of the game in one bit-packed
// form. A 20-byte row holds the counters of one situational split; the
// 308-byte batting record and the 400-byte pitching record are built from
// such rows. Last season (built from the attribute file), this season (the
// league block) and the current game (the in-game blocks below) all keep
// their statistics in these records. Every statistic is addressed as (stat
// number, split number); derived stats are sums computed on reading.
//
// Stat numbers: 0-22 are batting stats, kept for each split in the batting
// rows; 23-46 fielding stats, one set a player in the fielding block; 47-64
// pitching stats, for each split in the pitching rows. Split numbers 0 to 33; bit 31 asks for the complement, the
// overall row less that split's row ("versus righties" is overall less
// "versus lefties").
//
// Counters never wrap: a write above a field's largest value stores the
// largest value, a negative write stores 0, and additions stay at 0 or above.
#ifndef GAME_LEAGUE_STATS_H
#define GAME_LEAGUE_STATS_H

#include <cstddef>
#include <cstdint>

#include "game/league/serial.h"

enum {
    STATS_BATTINGBYTES = 308,
    STATS_PITCHINGBYTES = 400,
    STATS_ROWWORDS = 5,                  // a batting or pitching row: 20 bytes
    STATS_FIELDINGWORDS = 7,             // the fielding block: 28 bytes
    STATS_COMPLEMENT = (int)0x80000000u, // split bit 31: overall less this split
    STATS_STATS = 65,                    // stat numbers 0 to 64
    STATS_SPLITS = 34,                   // split numbers 0 to 33
    STATS_LASTBATTING = 22,
    STATS_FIRSTFIELDING = 23,
    STATS_LASTFIELDING = 46,
    STATS_FIRSTPITCHING = 47,
    STATS_LASTPITCHING = 64,
};

// Stat numbers the game records and its box score and overlays read.
enum {
    STAT_GAMES = 0,  // games played; against a pitcher, the games he came in to pitch
    STAT_ATBAT = 1,
    STAT_SINGLE = 2, // to 5, the home run
    STAT_HOMERUN = 5,
    STAT_WALK = 6,
    STAT_INTENTIONAL = 7,
    STAT_HITBYPITCH = 8,
    STAT_SACRIFICE = 9,
    STAT_SACFLY = 10,
    STAT_RBI = 11,
    STAT_RUNS = 12,
    STAT_STOLEN = 13,
    STAT_CAUGHT = 14,
    STAT_STRIKEOUT = 17,
    STAT_HITS = 21,
    STAT_ERROR = 24,
    STAT_PUTOUTS = 26,
    STAT_ASSISTS = 27,
    STAT_DOUBLEPLAYS = 29,
    STAT_CATCHERSTOLEN = 30,
    STAT_CATCHERCAUGHT = 31,
    STAT_ERRORS = 45,
    STAT_GAMESSTARTED = 51,
    STAT_OUTSRECORDED = 54,
    STAT_EARNEDRUNS = 55,    // a played game books every run here, to the pitcher who let its runner on
    STAT_BALLS = 61,
    STAT_STRIKES = 62,
};

// The overall rows and the first split of each group.
enum {
    SPLIT_BATTING = 0,       // batting splits 0 to 13
    SPLIT_PITCHING = 14,     // pitching splits 14 to 19
    SPLIT_AGAINST = 20,      // batting-against splits 20 to 33
    SPLIT_VERSUSLEFT = 1,    // a left-hander on the mound
    SPLIT_VERSUSRIGHT = SPLIT_VERSUSLEFT | STATS_COMPLEMENT, // a right-hander: the overall row less the left's
};

// Fielding block in words 0-6, then batting rows for splits 0 to 13, row s
// at word 7 + 5 s (byte 28 + 20 s).
struct BATSTATSTRUCT {
    uint32_t words[77];
};
// Pitching rows for splits 14 to 19, row s at word 5 (s - 14); then what
// batters did against him, splits 20 to 33, row s at word 30 + 5 (s - 20),
// in the batting numbering.
struct PITCHSTATSTRUCT {
    uint32_t words[100];
};
static_assert(sizeof(BATSTATSTRUCT) == STATS_BATTINGBYTES);
static_assert(sizeof(PITCHSTATSTRUCT) == STATS_PITCHINGBYTES);

template <> struct SERIALFIELDS<BATSTATSTRUCT> {
    static constexpr size_t size = STATS_BATTINGBYTES;
    template <class S, class F> static void each(S &s, F &&f) { f(s.words, 0); }
};
template <> struct SERIALFIELDS<PITCHSTATSTRUCT> {
    static constexpr size_t size = STATS_PITCHINGBYTES;
    template <class S, class F> static void each(S &s, F &&f) { f(s.words, 0); }
};

// ---------------------------------------------------------------------------
// Rows and records.

// One stat of a row: a batting row for stats 0 to 22, the fielding block for
// 23 to 46, a pitching row for 47 to 64; derived stats are sums; 0 for any
// other number. Writes saturate at the field's largest value and store 0
// for a negative value; derived stats and other numbers are not written.
int32_t STATS_RowGet(const uint32_t *row, int stat);
void STATS_RowSet(uint32_t *row, int stat, int32_t value);

// A batting record: batting stats from the split's row (a split above 13
// means the overall row), fielding stats from the fielding block whatever
// the split; 0 for pitching stats. A split of 14 or more writes nothing.
int32_t STATS_GetBatting(const BATSTATSTRUCT *record, int stat, int split);
void STATS_SetBatting(BATSTATSTRUCT *record, int stat, int32_t value, int split);
// A pitching record: pitching stats from splits 14 to 19 (others mean 14),
// batting stats from the batting-against splits 20 to 33 (others mean 20);
// 0 for fielding stats. A write needs a stat and a split of the same group.
int32_t STATS_GetPitching(const PITCHSTATSTRUCT *record, int stat, int split);
void STATS_SetPitching(PITCHSTATSTRUCT *record, int stat, int32_t value, int split);

// Adds delta to the stat in every split whose situation holds now (batting
// splits 0 to 13; pitching splits 14 to 19 for pitching stats, 20 to 33 for
// batting stats), or to the fielding block for a fielding stat.
void STATS_AddBattingSplits(BATSTATSTRUCT *record, int stat, int32_t delta);
void STATS_AddPitchingSplits(PITCHSTATSTRUCT *record, int stat, int32_t delta);

// The row of a split within its record: split - 20 from 20, split - 14 for
// 14 to 19, else the split itself (bit 31 ignored).
int STATS_SplitRow(int split);

// ---------------------------------------------------------------------------
// Situational splits of the current plate appearance.

// 1 when the situation of the split holds now; with bit 31 the complement
// where the split has one ("versus righties", "on the road", "with runners
// on", "on artificial turf", "at night", "in the last 1/3rd",
// "post-AllStar", in relief, right-handed batters), 0 for any other
// complemented split.
int STATS_SplitPredicate(int code);
// Evaluates splits 0 to 33 into the flags. The game flow calls it at the
// start of every plate appearance; the first use does when nobody has yet.
void STATS_EvaluateSplits(void);
// Split 15 (pitching as the starter) for a change of pitcher: judged with
// `side` as the side at bat, so that the other side is the one in the field.
void STATS_RecheckSplit15(int side);
int STATS_SplitActive(int n);

// The split flags, their evaluated-once guard and the callback table that
// follows them (nothing fills it; the overlays remove theirs).
typedef void (*STATSCALLBACK)(void);
enum { STATS_CALLBACKS = 32 };
struct STATSSPLITSTRUCT {
    uint8_t flags[STATS_SPLITS];
    uint8_t guard;
    STATSCALLBACK callbacks[STATS_CALLBACKS];
};
extern STATSSPLITSTRUCT statssplits;
void STATS_UnregisterCallback(STATSCALLBACK callback);

// ---------------------------------------------------------------------------
// The current game.

enum {
    STATS_PERIODS = 3,       // 0 season so far (or last season), 1 this game, 2 post-season
    STATS_SIDESLOTS = 25,    // roster slots of a side
    STATS_SIDEPITCHERS = 18, // pitching blocks of a side, by pitcher index
    // A roster slot's pitcher index from here up: a man of no pitching
    // block of his own (a position player left on the mound) who pitched;
    // his figures go to the spare block of index - STATS_SPAREINDEX. As
    // an index of 18 or more he has no ratings record, as before.
    STATS_SPAREINDEX = 0x40,
    STATS_APPEARED = 1,      // flags word bit 0: appeared in this game
    STATS_BATBLOCKBYTES = 3 * STATS_BATTINGBYTES + 4,
    STATS_PITCHBLOCKBYTES = 3 * STATS_PITCHINGBYTES,
};

struct GAMEBATBLOCKSTRUCT {
    BATSTATSTRUCT periods[STATS_PERIODS];
    uint32_t flags;
};
struct GAMEPITCHBLOCKSTRUCT {
    PITCHSTATSTRUCT periods[STATS_PERIODS];
};
static_assert(sizeof(GAMEBATBLOCKSTRUCT) == STATS_BATBLOCKBYTES);
static_assert(sizeof(GAMEPITCHBLOCKSTRUCT) == STATS_PITCHBLOCKBYTES);

// The in-game statistics of the game-state block: a batting block per side
// and roster slot, a pitching block per side and pitcher index.
struct STATSGAMESTRUCT {
    GAMEBATBLOCKSTRUCT batting[2][STATS_SIDESLOTS];
    GAMEPITCHBLOCKSTRUCT pitching[2][STATS_SIDEPITCHERS];
};

template <> struct SERIALFIELDS<GAMEBATBLOCKSTRUCT> {
    static constexpr size_t size = STATS_BATBLOCKBYTES;
    template <class S, class F> static void each(S &s, F &&f)
    {
        f(s.periods, 0);
        f(s.flags, 3 * STATS_BATTINGBYTES);
    }
};
template <> struct SERIALFIELDS<GAMEPITCHBLOCKSTRUCT> {
    static constexpr size_t size = STATS_PITCHBLOCKBYTES;
    template <class S, class F> static void each(S &s, F &&f) { f(s.periods, 0); }
};

struct ACTORSTRUCT;
struct BALLSTRUCT;
struct PLAYERCARDSTRUCT;

// Where the statistics find the game being played. The game-state block
// owns these records and is static, so the table points at them for the
// program's life; tests point it at a fixture of the same layout. With
// `blocks` or `play` null no game is attached: reads give 0 and nothing is
// recorded.
struct STATSGAMELINKSTRUCT {
    STATSGAMESTRUCT *blocks;          // the in-game statistics
    uint8_t *play;                    // the play-state bytes, by PLAY_ index
    uint8_t *park;                    // the ballpark of the game
    const uint8_t *runs;              // runs of side 0 and side 1
    ACTORSTRUCT *const *runners;      // runner slots 0 to 3: slot i began the play on base i
    ACTORSTRUCT *const *batter;       // the batter, or null
    ACTORSTRUCT *const *pitcher;      // the pitcher, or null
    const PLAYERCARDSTRUCT *cards;    // the in-game cards, side x 25 + roster slot
    const BALLSTRUCT *ball;
    const uint8_t *homerun;           // the play's home-run flag
    uint8_t *hitrecorded;             // set once the batted ball's direction is charted
};
extern STATSGAMELINKSTRUCT statsgame;

// One statistic of a player of the current game: batting stats with a
// batting split and fielding stats from the slot's batting block; batting
// stats with a batting-against split and pitching stats with a pitching
// split from the pitching block of the slot's pitcher index; 0 otherwise.
int32_t STATS_Get(int side, int slot, int period, int stat, int split);
int32_t STATS_GetActorStat(const ACTORSTRUCT *actor, int split, int period, int stat);
// The pitching block of a side's roster slot, by his pitcher index (his
// spare block for a man who took the mound without one); null for a man
// without one.
GAMEPITCHBLOCKSTRUCT *STATS_PitchingBlock(int side, int slot);
// A man without a pitching block who has taken the mound: the first block
// of his side that no roster slot holds becomes his. His block, or null
// when every block is held.
GAMEPITCHBLOCKSTRUCT *STATS_GiveSpareBlock(int side, int slot);
// The sum over the side's players (batting blocks) or its 18 pitchers.
int32_t STATS_TeamTotal(int side, int split, int period, int stat);
// Adds 1 over the active splits to this game, and to the season (season
// games) or the post-season (playoff games). The block is the actor's, or
// the one passed when there is no actor.
void STATS_AddBatterStat(const ACTORSTRUCT *actor, GAMEBATBLOCKSTRUCT *block, int stat);
void STATS_AddPitcherStat(const ACTORSTRUCT *actor, GAMEPITCHBLOCKSTRUCT *block, int stat);
// One game played, once per game: 1 when he was already credited.
int STATS_CreditGamePlayed(const ACTORSTRUCT *actor);
void STATS_ClearAppeared(int side, int slot);
int STATS_AppearedThisGame(int side, int slot);
// 1 when the player came to the plate this game, however it ended (an
// at-bat, a walk, a hit by a pitch, a sacrifice), or ran the bases (a run,
// a steal): the batting box lists him, a pitcher too.
int STATS_BattedThisGame(int side, int slot);
// 1 when the player came in to pitch this game and pitched: threw a pitch
// or recorded an out. A pitcher sent up to bat for the pitcher is credited
// a game pitched but need not have thrown a pitch.
int STATS_PitchedThisGame(int side, int slot);
// The hit chart: once per batted ball, its direction sector and kind.
void STATS_RecordHitDirection(void);

// Which of the three kinds a stat number is.
inline bool battingstat(int stat) { return stat >= 0 && stat <= STATS_LASTBATTING; }
inline bool fieldingstat(int stat) { return stat >= STATS_FIRSTFIELDING && stat <= STATS_LASTFIELDING; }
inline bool pitchingstat(int stat) { return stat >= STATS_FIRSTPITCHING && stat <= STATS_LASTPITCHING; }

// A stat of a player's whole batting line.
inline int bat(const BATSTATSTRUCT *record, int stat) { return STATS_GetBatting(record, stat, SPLIT_BATTING); }

#endif
