// The statistical game's plate appearance: strikeouts, walks, hit batters,
// balls in play, hits with their directions, steals after a hit, fielded
// balls with their putouts, assists and errors, and the runs they bring in.
#include "game/league/simgameplay.h"

#include "game/league/league.h"
#include "game/league/statsplay.h"
#include "lib/cmn/random.h"

namespace simgameplay {

namespace {

enum { SCALE_CONTACT = 15, SCALE_CONTROL = 16, SCALE_POWER = 17, SCALE_SPEED = 22, SCALE_REACTION = 23,
       FIELDING = 21, CARD_FIELDCONTROL = 20 };

// Outcomes of the pitcher-control rule besides a ball in play.
enum { OUT_STRIKEOUT, OUT_WALK, OUT_HITBYPITCH, OUT_GROUNDBALL, OUT_CAUGHTBALL, OUT_INPLAY };


uint8_t *play(void) { return gamestate.play.b; }

uint32_t draw(void) { return getrandom() & 32767; }
int draw1000(void) { return static_cast<int>(draw() % 1000); }

uint8_t bump(uint8_t v) { return v == 255 ? v : static_cast<uint8_t>(v + 1); }

void makeout(ACTORSTRUCT *pitcher)
{
    if (play()[PLAY_OUTS] >= 3)
        return;
    STATS_AddPitcherStat(pitcher, nullptr, 54);
    play()[PLAY_OUTS]++;
}

// An out with its putout: every out the box score counts has a fielder who
// made it (the catcher for a strikeout, the baseman for a runner retired
// at his base).
void outby(ACTORSTRUCT *pitcher, int place)
{
    if (play()[PLAY_OUTS] >= 3)
        return;
    STATS_AddBatterStat(actor(sideof(pitcher), place), nullptr, 26);
    makeout(pitcher);
}

// Who takes the throw for a runner put out going to the next base from
// the given base slot: the shortstop at second, the third baseman at
// third, the catcher at home.
int coverer(int slot)
{
    return slot <= SIMBASE_FIRST ? POS_SS : slot == SIMBASE_SECOND ? POS_3B : POS_C;
}

// A runner in the scoring slot crosses the plate.
void scoringrule(ACTORSTRUCT *credited, ACTORSTRUCT *pitcher)
{
    ACTORSTRUCT *runner = gamestate.runners[SIMBASE_SCORING];
    if (runner == nullptr)
        return;
    if (credited != nullptr)
        STATS_AddBatterStat(credited, nullptr, 11);
    STATS_AddBatterStat(runner, nullptr, 12);
    int b = sideof(runner);
    gamestate.runs[b] = bump(gamestate.runs[b]);
    GAME_LineScoreAddRun(play(), b, play()[PLAY_INNING]);
    gamestate.runners[SIMBASE_SCORING] = nullptr;
    if (simgame.earned[SIMBASE_SCORING])
        STATS_AddPitcherStat(pitcher, nullptr, 55);
    simgame.earned[SIMBASE_SCORING] = 0;
    // The run that ties the game or puts the other side ahead blows the
    // save of a reliever who came in to protect the lead: the blown save is
    // his, and his side has no save left to earn in this game.
    int f = 1 - b;
    if (simgame.relief[f] == RELIEF_SAVE && gamestate.runs[f] <= gamestate.runs[b]) {
        STATS_AddPitcherStat(pitcher, nullptr, 50);
        simgame.relief[f] = RELIEF_NONE;
    }
}

void move(int from, int to)
{
    gamestate.runners[to] = gamestate.runners[from];
    simgame.earned[to] = simgame.earned[from];
    gamestate.runners[from] = nullptr;
    simgame.earned[from] = 0;
}

// Every runner and the batter-runner move up one base, n times.
void advance(int n, ACTORSTRUCT *credited, ACTORSTRUCT *pitcher)
{
    for (int i = 0; i < n; i++) {
        for (int slot = SIMBASE_SCORING; slot > SIMBASE_BATTER; slot--)
            move(slot - 1, slot);
        scoringrule(credited, pitcher);
    }
}

// A walk or hit batter: only forced runners move.
void forcedadvance(ACTORSTRUCT *batter, ACTORSTRUCT *pitcher)
{
    ACTORSTRUCT **r = gamestate.runners;
    if (r[SIMBASE_FIRST] != nullptr) {
        if (r[SIMBASE_SECOND] != nullptr) {
            if (r[SIMBASE_THIRD] != nullptr)
                move(SIMBASE_THIRD, SIMBASE_SCORING);
            move(SIMBASE_SECOND, SIMBASE_THIRD);
        }
        move(SIMBASE_FIRST, SIMBASE_SECOND);
    }
    move(SIMBASE_BATTER, SIMBASE_FIRST);
    scoringrule(batter, pitcher);
}

// A walk or hit batter is no at-bat: the one credited to the batter and
// against the pitcher is taken back from each period it went to.
void takebackatbat(ACTORSTRUCT *batter, ACTORSTRUCT *pitcher)
{
    int extra = extraperiod();
    GAMEBATBLOCKSTRUCT *bat = &gamestate.stats.batting[sideof(batter)][slotof(batter) % STATS_SIDESLOTS];
    STATS_AddBattingSplits(&bat->periods[1], 1, -1);
    if (extra >= 0)
        STATS_AddBattingSplits(&bat->periods[extra], 1, -1);
    int f = sideof(pitcher), slot = slotof(pitcher);
    int index = slot < STATS_SIDESLOTS ? play()[PLAY_PITCHERINDEX + STATS_SIDESLOTS * f + slot] : 255;
    if (index >= STATS_SIDEPITCHERS)
        return;
    GAMEPITCHBLOCKSTRUCT *pitch = &gamestate.stats.pitching[f][index];
    STATS_AddPitchingSplits(&pitch->periods[1], 1, -1);
    if (extra >= 0)
        STATS_AddPitchingSplits(&pitch->periods[extra], 1, -1);
}

int runnerson(void)
{
    int n = 0;
    for (int slot = SIMBASE_FIRST; slot <= SIMBASE_THIRD; slot++)
        n += gamestate.runners[slot] != nullptr;
    return n;
}

void both(ACTORSTRUCT *batter, ACTORSTRUCT *pitcher, int stat)
{
    STATS_AddBatterStat(batter, nullptr, stat);
    STATS_AddPitcherStat(pitcher, nullptr, stat);
}

void strikeout(ACTORSTRUCT *batter, ACTORSTRUCT *pitcher)
{
    both(batter, pitcher, 17);
    outby(pitcher, POS_C);
}

void walk(ACTORSTRUCT *batter, ACTORSTRUCT *pitcher)
{
    both(batter, pitcher, 6);
    // With two or more on, a feared hitter may be put on on purpose.
    if (runnerson() >= 2 && rating(batter, SCALE_CONTACT) + rating(batter, SCALE_CONTROL) + rating(batter, SCALE_POWER) > 17 &&
        getrandom() % 3 == 0)
        both(batter, pitcher, 7);
    forcedadvance(batter, pitcher);
    takebackatbat(batter, pitcher);
}

void hitbypitch(ACTORSTRUCT *batter, ACTORSTRUCT *pitcher)
{
    both(batter, pitcher, 8);
    takebackatbat(batter, pitcher);
    forcedadvance(batter, pitcher);
}

// Hit chart columns by direction: ground-ball hits, home runs, line hits.
constexpr int chartleft = 32, chartcentre = 33, chartright = 34;
enum { CHART_GROUND = 0, CHART_LINE = 3, CHART_HOMERUN = 6 };

void hit(int bases, ACTORSTRUCT *batter, ACTORSTRUCT *pitcher)
{
    advance(bases, batter, pitcher);
    both(batter, pitcher, 1 + bases);
    int k = static_cast<int>(getrandom() % 100), d = static_cast<int>(getrandom() % 100);
    int column = bases == 4 ? CHART_HOMERUN : k >= 25 ? CHART_LINE : CHART_GROUND;
    // A batter pulls the ball: left-handed and switch hitters to right field.
    bool lefty = PLAYERDB_CardField(cardof(batter), CARD_BATS) != 0;
    int direction = d < 20 ? (lefty ? chartleft : chartright) : d < 76 ? chartcentre : (lefty ? chartright : chartleft);
    STATS_AddBatterStat(batter, nullptr, direction + column);
    int b = sideof(batter);
    gamestate.hits[b] = bump(gamestate.hits[b]);
}

int baseof(const ACTORSTRUCT *runner)
{
    for (int slot = SIMBASE_FIRST; slot <= SIMBASE_SCORING; slot++)
        if (gamestate.runners[slot] == runner)
            return slot;
    return -1;
}

void steal(ACTORSTRUCT *batter, ACTORSTRUCT *pitcher)
{
    STATS_EvaluateSplits();
    advance(1, batter, pitcher);
    STATS_AddBatterStat(batter, nullptr, 13);
}

void caughtstealing(ACTORSTRUCT *batter, ACTORSTRUCT *pitcher)
{
    STATS_EvaluateSplits();
    advance(1, batter, pitcher);
    int base = baseof(batter);
    if (base >= 0) {
        gamestate.runners[base] = nullptr;
        simgame.earned[base] = 0;
    }
    STATS_AddBatterStat(batter, nullptr, 14);
    // The catcher's throw beats him to the base he ran for.
    if (play()[PLAY_OUTS] < 3)
        STATS_AddBatterStat(actor(sideof(pitcher), POS_C), nullptr, 27);
    outby(pitcher, coverer(base - 1));
}

void stealthird(ACTORSTRUCT *batter, ACTORSTRUCT *pitcher)
{
    if (gamestate.runners[SIMBASE_THIRD] != nullptr || gamestate.runners[SIMBASE_SECOND] == nullptr)
        return;
    move(SIMBASE_SECOND, SIMBASE_THIRD);
    STATS_AddBatterStat(batter, nullptr, 13);
    scoringrule(nullptr, pitcher);
}

// An error: the batter reaches (his run unearned) and everyone moves up.
void error(ACTORSTRUCT *fielder, ACTORSTRUCT *pitcher, int firstkind)
{
    STATS_AddBatterStat(fielder, nullptr, firstkind ? 24 : 25);
    int f = sideof(fielder);
    gamestate.errors[f] = bump(gamestate.errors[f]);
    simgame.earned[SIMBASE_BATTER] = 0;
    advance(1, nullptr, pitcher);
}

// Fly balls and line drives by where they go: first base, second, third,
// shortstop, left, centre, right, catcher, else the pitcher.
constexpr int caughtlimits[8] = {100, 204, 244, 324, 444, 599, 719, 997};
constexpr int caughtplaces[9] = {POS_1B, POS_2B, POS_3B, POS_SS, POS_LF, POS_CF, POS_RF, POS_C, POS_P};
// Grounders: first, second, third, shortstop, centre, right, catcher, pitcher.
constexpr int groundlimits[7] = {63, 351, 574, 926, 932, 942, 989};
constexpr int groundplaces[8] = {POS_1B, POS_2B, POS_3B, POS_SS, POS_CF, POS_RF, POS_C, POS_P};

template <size_t N> int fieldedby(const int (&limits)[N], const int (&places)[N + 1], int f)
{
    int d = static_cast<int>(getrandom() % 1000);
    size_t i = 0;
    while (i < N && d > limits[i])
        i++;
    return 10 * f + places[i];
}

void caughtball(ACTORSTRUCT *batter, ACTORSTRUCT *pitcher)
{
    int f = sideof(pitcher);
    ACTORSTRUCT *fielder = &gamestate.actors[fieldedby(caughtlimits, caughtplaces, f)];
    int skill = rating(fielder, FIELDING);
    if (static_cast<int>(draw()) > 1230 - 164 * skill) {
        STATS_AddBatterStat(fielder, nullptr, 26);
        makeout(pitcher);
    } else {
        error(fielder, pitcher, draw1000() <= 100);
    }
    if (gamestate.runners[SIMBASE_THIRD] != nullptr && (getrandom() & 3) == 0)
        STATS_AddBatterStat(batter, nullptr, 10);
}

// A grounder: 1 when it was an error.
int groundball(ACTORSTRUCT *batter, ACTORSTRUCT *pitcher)
{
    int f = sideof(pitcher);
    ACTORSTRUCT *fielder = &gamestate.actors[fieldedby(groundlimits, groundplaces, f)];
    int skill = rating(fielder, FIELDING);
    int erred = 0;
    if (static_cast<int>(draw()) > 4667 - 655 * skill) {
        STATS_AddBatterStat(fielder, nullptr, 27);
    } else {
        error(fielder, pitcher, draw1000() <= 500);
        erred = 1;
    }
    // The out at first, made on the error too.
    outby(pitcher, POS_1B);
    if (gamestate.runners[SIMBASE_FIRST] != nullptr && (getrandom() & 3) == 0 && play()[PLAY_OUTS] < 2)
        STATS_AddBatterStat(batter, nullptr, 9);
    return erred;
}

// Two outs when cleanly turned: the batter at first and the lead runner.
void doubleplay(ACTORSTRUCT *batter, ACTORSTRUCT *pitcher)
{
    if (groundball(batter, pitcher))
        return;
    for (int slot = SIMBASE_SCORING; slot >= SIMBASE_FIRST; slot--)
        if (gamestate.runners[slot] != nullptr) {
            gamestate.runners[slot] = nullptr;
            simgame.earned[slot] = 0;
            outby(pitcher, coverer(slot));
            return;
        }
}

void speedplay(int c, ACTORSTRUCT *batter, ACTORSTRUCT *pitcher)
{
    int sp = rating(batter, SCALE_SPEED), re = rating(batter, SCALE_REACTION);
    bool plain = sp <= 1;
    if (sp == 2)
        plain = draw() < 31128;
    else if (sp == 3)
        plain = draw() < 21626;
    else if (sp == 4)
        plain = draw() < 10813;
    SIMGAME_Single(batter, pitcher);
    if (plain)
        return;
    if (c > 25 * (3 * sp + re) + 250) {
        caughtstealing(batter, pitcher);
        return;
    }
    steal(batter, pitcher);
    if (draw() < 27851 && static_cast<int>(draw()) <= 1000 * (2 * sp + re))
        stealthird(batter, pitcher);
}

void ballinplay(ACTORSTRUCT *batter, ACTORSTRUCT *pitcher)
{
    int a = draw1000(), c = draw1000();
    int ct = rating(batter, SCALE_CONTACT), cl = rating(batter, SCALE_CONTROL), pw = rating(batter, SCALE_POWER);
    int sp = rating(batter, SCALE_SPEED), re = rating(batter, SCALE_REACTION);
    if (a <= 275) {
        if (c <= 8 * cl + 10)
            SIMGAME_Single(batter, pitcher);
        else
            caughtball(batter, pitcher);
    } else if (a <= 495) {
        if (c <= 3 * (pw + sp) + 10)
            SIMGAME_Single(batter, pitcher);
        else
            groundball(batter, pitcher);
    } else if (a <= 630) {
        if (runnerson() > 0)
            doubleplay(batter, pitcher);
        else
            groundball(batter, pitcher);
    } else if (a <= 730) {
        if (c > 50 * ct + 600)
            groundball(batter, pitcher);
        else
            SIMGAME_Single(batter, pitcher);
    } else if (a <= 810) {
        speedplay(c, batter, pitcher);
    } else if (a <= 880) {
        if (c <= 50 * (sp + pw) + 300)
            SIMGAME_Double(batter, pitcher);
        else
            SIMGAME_Single(batter, pitcher);
    } else if (a <= 890) {
        SIMGAME_Double(batter, pitcher);
        if (c <= 20 * (sp + re) + 500)
            steal(batter, pitcher);
        else
            caughtstealing(batter, pitcher);
    } else if (a <= 899) {
        if (c <= 40 * (2 * pw + sp) + 300)
            SIMGAME_Triple(batter, pitcher);
        else
            SIMGAME_Single(batter, pitcher);
    } else {
        static const int reach[10] = {1, 5, 25, 80, 225, 350, 450, 600, 820, 950};
        int d = pw + (cl + 1) / 4;
        if (c <= reach[d > 9 ? 9 : d])
            SIMGAME_HomeRun(batter, pitcher);
        else if (pw > 3)
            SIMGAME_Double(batter, pitcher);
        else
            SIMGAME_Single(batter, pitcher);
    }
}

// Pitches around the zone: a wild pitcher hits or walks batters, a batter
// slow to react strikes out, contact decides the rest.
int controlrule(ACTORSTRUCT *batter, ACTORSTRUCT *pitcher)
{
    int pc = rating(pitcher, CARD_FIELDCONTROL), rb = rating(batter, SCALE_REACTION);
    int cb = rating(batter, SCALE_CONTACT);
    if (pc == 0)
        return OUT_HITBYPITCH;
    if (pc <= 3)
        return rb < 2 ? OUT_STRIKEOUT : OUT_WALK;
    if (pc == 4 && draw() < 9830)
        return rb < 2 ? OUT_STRIKEOUT : OUT_WALK;
    if (pc == 5 && draw() < 6553)
        return rb < 1 ? OUT_STRIKEOUT : OUT_WALK;
    if (pc == 6 && draw() < 3276)
        return OUT_WALK;
    static const struct {
        int outcome;
        uint32_t below;
    } byreaction[8] = {{OUT_STRIKEOUT, 16383}, {OUT_STRIKEOUT, 8191}, {OUT_STRIKEOUT, 3276}, {OUT_STRIKEOUT, 1638},
                       {OUT_WALK, 1638},       {OUT_WALK, 9830},      {OUT_WALK, 13106},     {OUT_WALK, 21298}};
    if (rb < 8 && draw() < byreaction[rb].below)
        return byreaction[rb].outcome;
    static const uint32_t bycontact[7] = {22936, 16383, 13106, 9830, 6553, 3276, 1638};
    if (cb >= 7 || draw() >= bycontact[cb])
        return OUT_INPLAY;
    if (cb <= 1)
        return OUT_STRIKEOUT;
    if (cb <= 4)
        return draw() < 16383 ? OUT_GROUNDBALL : OUT_STRIKEOUT;
    return draw() < 10813 ? OUT_GROUNDBALL : OUT_CAUGHTBALL;
}

} // namespace

const PLAYERCARDSTRUCT *cardof(const ACTORSTRUCT *a)
{
    int slot = slotof(a);
    return slot < STATS_SIDESLOTS ? &gamestate.cards[sideof(a)][slot] : &emptycard;
}

int rating(const ACTORSTRUCT *a, int field) { return SIMGAME_Scale(PLAYERDB_CardField(cardof(a), field)); }

PITCHRATINGSTRUCT *ratingsof(int side, int slot)
{
    if (slot < 0 || slot >= STATS_SIDESLOTS)
        return nullptr;
    int index = gamestate.play.b[PLAY_PITCHERINDEX + STATS_SIDESLOTS * side + slot];
    return index < STATS_SIDEPITCHERS ? &gamestate.ratings[side][index] : nullptr;
}

void PlayOutcome(int outcome, ACTORSTRUCT *batter, ACTORSTRUCT *pitcher)
{
    if (outcome == SIMPA_CONTROL) {
        switch (controlrule(batter, pitcher)) {
        case OUT_STRIKEOUT: strikeout(batter, pitcher); return;
        case OUT_WALK: walk(batter, pitcher); return;
        case OUT_HITBYPITCH: hitbypitch(batter, pitcher); return;
        case OUT_GROUNDBALL: groundball(batter, pitcher); return;
        case OUT_CAUGHTBALL: caughtball(batter, pitcher); return;
        default: ballinplay(batter, pitcher); return;
        }
    }
    switch (outcome) {
    case SIMPA_STRIKEOUT: strikeout(batter, pitcher); break;
    case SIMPA_GROUNDBALL: groundball(batter, pitcher); break;
    case SIMPA_CAUGHTBALL: caughtball(batter, pitcher); break;
    case SIMPA_WALK: walk(batter, pitcher); break;
    case SIMPA_HITBYPITCH: hitbypitch(batter, pitcher); break;
    default: ballinplay(batter, pitcher); break;
    }
}

} // namespace simgameplay

void SIMGAME_Single(ACTORSTRUCT *batter, ACTORSTRUCT *pitcher) { simgameplay::hit(1, batter, pitcher); }
void SIMGAME_Double(ACTORSTRUCT *batter, ACTORSTRUCT *pitcher) { simgameplay::hit(2, batter, pitcher); }
void SIMGAME_Triple(ACTORSTRUCT *batter, ACTORSTRUCT *pitcher) { simgameplay::hit(3, batter, pitcher); }
void SIMGAME_HomeRun(ACTORSTRUCT *batter, ACTORSTRUCT *pitcher) { simgameplay::hit(4, batter, pitcher); }
