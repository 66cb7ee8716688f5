// The manager's table-driven decisions. Each adds one byte of the batting
// club's row from every column group that applies, may scale the sum, and
// fires when the sum is above 0 and a draw of the game generator lands
// below it as a percentage.
#include "game/match/rulesbook.h"
#include "game/records/gamerecords.h"
#include "game/sim/manager.h"
#include "game/sim/managerio.h"

using namespace managerio;

namespace {

enum { SCALE40 = 26214, SCALE60 = 39321 }; // 0.4 and 0.6 in 16.16

int capped(int value, int cap) { return value < cap ? value : cap; }

// Slowness of a rating: bucket 0-7 gives 10, 8, 7, 5, 4, 2, 1, 0.
int slowness(int rating, int cap) { return capped((100 - bucket(rating) * 100 / 7) / 10, cap); }

// The score column within a group of `columns`: the clamped lead mapped
// linearly from low..high onto 0..columns-1 (a tie sits in the middle).
int scorecolumn(int low, int high, int columns)
{
    return (MANAGER_ScoreBucket(low, high) - low) * (columns - 1) / (high - low);
}

// The sum of a row's bytes; `scale` 0 leaves it whole.
struct SUM {
    const int8_t *row;
    int total = 0;
    void add(int column) { total += row[column]; }
};

int scaled(int s, int scale)
{
    if (scale == 0)
        return s;
    return static_cast<int>((static_cast<int64_t>(s) * scale + 32768) >> 16);
}

int fires(int s)
{
    return s > 0 && GAME_Random() < s * 32767 / 100;
}

const int8_t *clubrow(int table)
{
    int row = MANAGER_ClubRow();
    return row < 0 ? nullptr : AIT_Table(table) + row * aitfiles[table].width;
}

ACTORSTRUCT *pitcheractor(void)
{
    return gamestate.pitcher != nullptr ? gamestate.pitcher : actor(1 - batting(), 1);
}

// 0 when the pitcher throws with the hand on the batter's side, else 1.
int platoon(void)
{
    return afield(pitcheractor(), CARD_THROWS) == play()[PLAY_BATTERLEFT] ? 0 : 1;
}

int batterrating(void)
{
    const ACTORSTRUCT *b = gamestate.batter;
    return b != nullptr ? MANAGER_HitterRating(sideof(b), slotof(b)) : 0;
}

// Fatigue bucket 0-11 of the pitcher at a side's roster slot.
int fatiguebucket(int side, int slot)
{
    const PITCHRATINGSTRUCT *r = ratingsof(side, slot);
    if (r == nullptr)
        return 11;
    int energy = PLAYERDB_PitcherField(r, PITCH_ENERGY);
    int p = 100 * energy / (32 * bucket(PLAYERDB_PitcherField(r, PITCH_STAMINA)) + 32);
    if (p >= 70)
        return 11;
    return p >= 40 ? p / 10 + 4 : p / 5;
}

int batterbucket(void)
{
    int h = batterrating();
    return h < 151 ? 0 : h <= 250 ? 1 : h <= 300 ? 2 : 3;
}

// Outs recorded by a reliever: 0 none (-1), 1-5 o - 1, 6-8 5, 9 or more 6.
int relieverouts(int o) { return o <= 0 ? -1 : o <= 5 ? o - 1 : o <= 8 ? 5 : 6; }

struct HOOK {
    int side, slot;
};
HOOK currentpitcher(void)
{
    int side = 1 - batting();
    return {side, play()[PLAY_PITCHER + side]};
}

// Runs and hits since the reliever came in, as the hook tables count them.
void addrunsandhits(SUM &s, int runscolumn, int hitscolumn)
{
    int runs = play()[PLAY_RELIEFRUNS], hits = play()[PLAY_RELIEFHITS];
    if (runs > 0)
        s.add(runscolumn + capped(runs - 1, 2));
    if (hits > 0)
        s.add(hitscolumn + capped((hits - 1) / 2, 2));
}

} // namespace

int MANAGER_RatingLevel(int rating) { return rating * 255 / 99; }

int MANAGER_RatingBucket(int rating) { return MANAGER_RatingLevel(rating) >> 5; }

int MANAGER_HitterRating(int team, int slot)
{
    return 50 + 300 * (2 * bucket(field(team, slot, 15)) + bucket(field(team, slot, 16))) / 21;
}

int MANAGER_ScoreBucket(int low, int high)
{
    int d = lead();
    return d < low ? low : d > high ? high : d;
}

// Club ids above 32 have no row: their side never decides by the tables.
int MANAGER_ClubRow(void)
{
    int club = play()[PLAY_CLUB + batting()];
    return club < AIT_CLUBS ? AITROWMAP[club] : -1;
}

int MANAGER_DecidePitchOut(void)
{
    if (runner(1) == nullptr || runner(2) != nullptr || runner(3) != nullptr || balls() > 1 || balls() > strikes())
        return 0;
    const int8_t *row = clubrow(AIT_PITCHOUT);
    if (row == nullptr)
        return 0;
    SUM s{row};
    s.add(capped(balls() + strikes(), 3));
    s.add(4 + slowness(afield(runner(1), 22), 3));
    s.add(8 + slowness(afield(gamestate.fielding != nullptr ? &gamestate.fielding[0] : nullptr, 19), 3));
    s.add(12 + scorecolumn(-3, 3, 5));
    return fires(s.total);
}

int MANAGER_DecideIntentionalWalk(ACTORSTRUCT *next)
{
    if (basescode() == 7 || (strikes() == 2 && strikes() > balls()) || gamestate.batter == nullptr || next == nullptr)
        return 0;
    int d = batterrating() - MANAGER_HitterRating(sideof(next), slotof(next));
    const int8_t *row = clubrow(AIT_IBB);
    if (d < 0 || row == nullptr)
        return 0;
    SUM s{row};
    s.add(d >= 200 ? 0 : (200 - d) / 67 + 1);
    s.add(4 + platoon());
    s.add(6 + scorecolumn(-3, 3, 5));
    s.add(11 + basescode() + 8 * capped(outs(), 2));
    int n = inning();
    s.add(35 + (n < 7 ? 0 : n <= 8 ? 1 : n == 9 ? 2 : 3));
    return fires(scaled(s.total, SCALE40));
}

int MANAGER_DecideSteal(ACTORSTRUCT *who)
{
    if (who == nullptr || (balls() == 3 && strikes() == 0))
        return 0;
    if (who == runner(3) || (who == runner(2) && runner(3) != nullptr))
        return 0;
    if (who != runner(1) && who != runner(2))
        return 0;
    // The runner on first follows the runner on second.
    if (who == runner(1) && runner(2) != nullptr) {
        int mode = RULES_SendOrder(runner(2));
        RULES_SetSendOrder(who, mode);
        return mode;
    }
    int k = runner(1) != nullptr && runner(2) != nullptr ? 0 : who == runner(1) ? 1 : 2;
    const int8_t *row = clubrow(AIT_STEALCLUB);
    if (row == nullptr)
        return 0;
    SUM s{row};
    s.add(capped(balls(), 3) * 3 + capped(strikes(), 2));
    if (outs() == 1 || outs() == 2)
        s.add(12 + outs() - 1);
    if (k == 2)
        s.add(14);
    const int8_t *shared = ait.stealshared;
    s.total += shared[scorecolumn(-3, 3, 5)];
    s.total += shared[5 + k * 3 + capped(outs(), 2)];
    if (batterrating() > 300)
        s.total += shared[14];
    s.total += shared[15 + slowness(afield(gamestate.fielding != nullptr ? &gamestate.fielding[0] : nullptr, 19), 5)];
    s.total += shared[21 + slowness(afield(who, 22), 5)];
    if (!fires(scaled(s.total, SCALE60)))
        return 0;
    RULES_SetSendOrder(who, 1);
    return 1;
}

int MANAGER_DecideHitAndRun(void)
{
    if (gamestate.batter == nullptr)
        return 0;
    if (outs() == 2 && balls() == 3 && strikes() == 2 && basescode() != 0)
        return 1;
    if (runner(1) == nullptr || runner(2) != nullptr)
        return 0;
    const int8_t *row = clubrow(AIT_HITNRUN);
    if (row == nullptr)
        return 0;
    int count = row[capped(balls(), 3) * 3 + capped(strikes(), 2)];
    if (count < 0)
        return 0;
    SUM s{row};
    s.total = count;
    s.add(12 + slowness(afield(gamestate.batter, 15), 4));
    s.add(17 + slowness(afield(gamestate.batter, 16), 4));
    s.add(22 + slowness(afield(runner(1), 22), 4));
    s.add(27 + scorecolumn(-3, 3, 5));
    s.add(32 + capped(outs(), 2));
    return fires(s.total);
}

int MANAGER_DecideBunt(void)
{
    if (outs() >= 2 || gamestate.batter == nullptr)
        return 0;
    const int8_t *row = clubrow(AIT_BUNT);
    if (row == nullptr)
        return 0;
    SUM s{row};
    int n = inning();
    s.add(n <= 8 ? (n - 1 < 0 ? 0 : (n - 1) / 2) : n == 9 ? 4 : 5);
    s.add(6 + basescode() + 8 * outs());
    s.add(22 + scorecolumn(-3, 3, 5));
    if (strikes() == 2)
        s.add(27);
    s.add(28 + play()[PLAY_ORDERPLACE + batting()] % 9);
    return fires(scaled(s.total, SCALE60));
}

int MANAGER_DecidePinchHit(int candidate)
{
    const ACTORSTRUCT *b = gamestate.batter;
    if (b == nullptr || candidate < 0 || candidate >= STATS_SIDESLOTS)
        return 0;
    int side = sideof(b);
    if (lead() <= 0 && STATS_Get(side, slotof(b), 1, 21, 20) > 0 && inning() >= play()[PLAY_INNINGS] * 7 / 9 &&
        gamestate.runs[0] + gamestate.runs[1] != 0)
        return 1;
    if (inning() < 5)
        return 0;
    int g = MANAGER_HitterRating(side, candidate) - MANAGER_HitterRating(side, slotof(b));
    const int8_t *row = clubrow(AIT_PINCHHIT);
    if (g < 0 || row == nullptr)
        return 0;
    SUM s{row};
    s.add(scorecolumn(-5, 3, 6));
    s.add(6 + capped(inning() - 5, 4));
    s.add(11 + capped(g, 150) / 50);
    int bats = field(side, candidate, CARD_BATS);
    s.add(15 + (bats == 2 || bats != afield(pitcheractor(), CARD_THROWS) ? 1 : 0));
    s.add(17 + capped(outs(), 2));
    s.add(20 + basescode());
    s.add(28 + play()[PLAY_ORDERPLACE + batting()] % 9);
    return fires(s.total);
}

int MANAGER_PullStarter(void)
{
    HOOK h = currentpitcher();
    const int8_t *row = clubrow(AIT_HOOKSTARTER);
    if (row == nullptr)
        return 0;
    SUM s{row};
    s.add(fatiguebucket(h.side, h.slot));
    int i = STATS_Get(h.side, h.slot, 1, 54, SPLIT_PITCHING) / 3;
    s.add(12 + (i <= 6 ? i / 3 : i == 7 ? 3 : i == 8 ? 4 : 5));
    int runs = STATS_Get(h.side, h.slot, 1, 55, SPLIT_PITCHING);
    if (runs > 0)
        s.add(18 + (runs <= 4 ? (runs - 1) / 2 : 2));
    int pitches = play()[PLAY_PITCHCOUNT + 2 * h.side] | play()[PLAY_PITCHCOUNT + 2 * h.side + 1] << 8;
    s.add(21 + (pitches <= 30 ? 0 : pitches <= 60 ? 1 : pitches <= 100 ? 2 : pitches <= 120 ? 3 : 4));
    s.add(26 + scorecolumn(-3, 5, 6));
    s.add(32 + batterbucket());
    return fires(s.total);
}

// The hook of a reliever, middle or closer: his fatigue, the outs he has
// recorded and the runs and hits off him; for a middle reliever the score
// (withscore); in a game within a run the batter due and the platoon, from
// the column given on.
static int pullreliever(int table, int withscore, int closegame)
{
    HOOK h = currentpitcher();
    const int8_t *row = clubrow(table);
    if (row == nullptr)
        return 0;
    SUM s{row};
    s.add(fatiguebucket(h.side, h.slot));
    int o = relieverouts(STATS_Get(h.side, h.slot, 1, 54, SPLIT_PITCHING));
    if (o >= 0)
        s.add(12 + o);
    addrunsandhits(s, 19, 22);
    if (withscore)
        s.add(25 + scorecolumn(-3, 3, 5) + (lead() <= -2 ? 1 : 0));
    if (lead() >= -1 && lead() <= 1) {
        s.add(closegame + batterbucket());
        s.add(closegame + 4 + platoon());
    }
    return fires(s.total);
}

int MANAGER_PullMiddleReliever(void)
{
    return pullreliever(AIT_HOOKMIDDLE, 1, 31);
}

int MANAGER_PullCloser(void)
{
    return pullreliever(AIT_HOOKCLOSER, 0, 25);
}

int MANAGER_ShouldPullPitcher(void)
{
    // No hook before the side at bat has a hit.
    if (play()[PLAY_LINEHITS + batting()] == 0)
        return 0;
    HOOK h = currentpitcher();
    const PITCHRATINGSTRUCT *r = ratingsof(h.side, h.slot);
    int role = r != nullptr ? PLAYERDB_PitcherField(r, 63) : 1;
    if (role == 1)
        return MANAGER_PullStarter();
    if (role == 2)
        return MANAGER_PullMiddleReliever();
    return MANAGER_PullCloser();
}

// The swing of the game's momentum on the play just settled, positive for
// a gain of team 0.
int MANAGER_MomentumChange(void)
{
    int m = gamestate.momentum;
    if (batting() == 1)
        m = -m;
    int r = gamestate.playruns;
    if (r > 3)
        r--;
    int n = inning();
    int before = gamestate.outsbeforeplay;
    const int8_t *table;
    int row = -1;
    bool offence = true;
    const ACTORSTRUCT *b = gamestate.batter;
    if (play()[PLAY_HOMERUN]) {
        row = 3;
    } else if (gamestate.playouterror == 0 && b != nullptr && b->basereached >= 1 && b->basereached <= 4) {
        if (!play()[PLAY_FORCEOUT] && !gamestate.ballfour && b->basereached <= 3)
            row = b->basereached - 1;
    } else {
        offence = false;
        m = -m;
        if (play()[PLAY_STRIKEOUT])
            row = play()[PLAY_SWINGSTARTED] ? 0 : 1;
        else if (outs() - before >= 2)
            row = 3;
        else if (gamestate.spectacularcatch) {
            row = 2;
            gamestate.spectacularcatch = 0;
        } else if (gamestate.thirdbasetagout)
            row = 5;
    }
    if (row < 0)
        return 0;
    table = offence ? ait.momoffence : ait.momdefence;
    const int8_t *cells = table + 18 * row;
    int s = cells[capped(before, 2)];
    s += cells[3 + (n < 9 ? (n - 1 < 0 ? 0 : (n - 1) / 3) : 3)];
    s += cells[7 + (m > 4 ? 0 : m >= 3 ? 1 : m >= 1 ? 2 : m == 0 ? 3 : m >= -2 ? 4 : m >= -4 ? 5 : 6)];
    s += cells[14 + capped(r < 0 ? 0 : r, 3)];
    if (s < 0)
        s = 0;
    if (offence)
        return batting() == 1 ? -s : s;
    return batting() == 0 ? -s : s;
}
