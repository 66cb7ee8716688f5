// lbharness inplay --seed S --count N [--runners R] [--dir DIR]
//
// Sets up a game between the kit's first two clubs in park 0 as the game
// starts one, then plays N balls in play: runners lead off the bases
// listed in R (e.g. "1,3") as far as the game's runners stand when the
// ball is hit, and each play starts from the launch inputs of
// a real contact (the swing's measures, the pitch and the plan, taken in
// order from computer-against-computer pitches of the pitch command). The
// game's own contact state launches the ball and sets fielders and runners
// going, and the in-game tick with its ball-in-play states runs the play
// until the game flow ends it (a home run once its trot is over). A ball
// that goes foul is no ball in play: the next contact replaces it. A
// watchdog ends a play that runs past 2,400 ticks, its trot included, and
// prints its state. One line per play (result out, hit,
// homerun, error, choice for a fielder's choice, scored as the game scores
// the batter), then the totals, with the mishaps (plays with a fumble, a
// ball missed or a wild throw at any moment, charged as an error or not),
// the runners knocked down in a collision with the ball holder at a base,
// and the runs scored past a fielder who stood on the plate with the ball
// from before the runner came onto it until he scored (each also on a line
// of its own, with its play and tick):
//   plays=<N> outs=<o> hits=<h> errors=<e> homeruns=<r> longest=<ticks> mishaps=<m> collisions=<c> pastholder=<p>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "game/present/camera.h"
#include "game/present/overlay.h"
#include "game/fe/fe.h"
#include "game/league/settings.h"
#include "game/render/motion.h"
#include "game/match/baserun.h"
#include "game/match/flow.h"
#include "game/match/flowstate.h"
#include "game/match/game.h"
#include "game/records/gamesetup.h"
#include "game/records/gamestate.h"
#include "game/match/rulesbook.h"
#include "game/sim/ball.h"
#include "game/sim/batter.h"
#include "game/sim/fielding.h"
#include "game/sim/pitching.h"
#include "game/sim/sim.h"
#include "tools/harness/harness.h"
#include "tools/harness/harness_pitch.h"

namespace {

// A play may take as long as its slowest runner needs to go round the bases
// alone: every play of a run is played in one game, so the collisions,
// slides and dives of thousands of plays leave their men hurt (nothing
// heals within a game), and a runner with speed rating 0 and a condition of
// 30 or worse moves about 2.74 units a tick, 5,760 units in some 2,100
// ticks. Seed 1's bases-loaded play 1187 takes 1,837 ticks so: a hurt
// runner from third at half his speed runs into the catcher who has the
// ball on the plate, and the ball knocked loose is chased by a hurt catcher.
enum { WATCHDOG = 2400 };

int inplayusage(void)
{
    printf("inplay: usage: --seed S --count N [--runners R] [--dir DIR]\n");
    return 2;
}

void setpoint(int32_t p[3], const int32_t q[3])
{
    for (int k = 0; k < 3; k++)
        p[k] = q[k];
}

// How far a runner is off first, second and third toward the next base
// when the ball is hit (field units): the mean of the game's own runners
// at contact in ten seeded games, his lead and the shuffles he took during
// the pitch (12 ft off first and third, 14 off second). Started on the bag,
// a runner from first was forced at second on most ground-ball singles.
const int CONTACTLEAD[4] = {0, 196, 221, 191};

} // namespace

// A fresh play: fielders on their spots, the runners off their bases by
// their lead at contact, the batter of the given slot at the plate, nobody out.
void HARNESS_InPlayNewPlay(const bool onbase[4], int batterslot)
{
    uint8_t *p = gamestate.play.b;
    p[PLAY_OUTS] = 0;
    p[PLAY_PLAYOVER] = 0;
    p[PLAY_FIELDOUTCOME] = 0;
    p[PLAY_THROWOUTCOME] = 0;
    p[PLAY_CLOSEPLAY] = 0;
    p[PLAY_THROWTARGET] = THROW_HOLD;
    p[PLAY_CAUGHTINAIR] = 0;
    p[PLAY_FORCEOUT] = 0;
    gamestate.holder = gamestate.receiver = gamestate.thrower = gamestate.lastthrower = nullptr;
    for (ACTORSTRUCT *&c : gamestate.coverers)
        c = nullptr;
    PITCHER_MarkPitchReleased();
    for (int place = 0; place < 10; place++) {
        ACTORSTRUCT &f = gamestate.fielding[place];
        setpoint(f.position, gamestate.fieldpoints.spots[place]);
        f.runticks = f.holdticks = 0;
        f.reactiondelay = 0;
        f.fieldstatus = f.playflags = 0;
        f.divebits = 0;
        f.lineupword |= LINEUP_ONFIELD;
        ACTORSTRUCT &b = gamestate.batting[place];
        b.lineupword &= ~(uint32_t{LINEUP_ONFIELD} | RUNNER_FORCED | RUNNER_RETOUCH);
        b.status = b.playflags = b.fieldstatus = 0;
        b.runticks = b.holdticks = 0;
        b.motion.callback = nullptr;
    }
    if (batterslot < 0 || batterslot > 9)
        batterslot = SLOT_SECOND;
    gamestate.batter = &gamestate.batting[batterslot];
    // The runners are three other men of the batting side.
    int slot = SLOT_THIRD;
    for (int base = 1; base <= 3; base++, slot++) {
        if (slot == batterslot)
            slot++;
        if (onbase[base]) {
            ACTORSTRUCT &r = gamestate.batting[slot];
            r.lineupword |= LINEUP_ONFIELD;
            r.basereached = static_cast<uint8_t>(base);
            // Off his base, on his way to no base yet: as the game's runner
            // stands when the ball is hit.
            r.targetbase = BASE_NONE;
            const int32_t *from = gamestate.fieldpoints.bases[base], *to = gamestate.fieldpoints.bases[base + 1];
            int64_t dx = to[0] - from[0], dz = to[2] - from[2];
            int64_t length = static_cast<int64_t>(sqrt(static_cast<double>(dx * dx + dz * dz)));
            setpoint(r.position, from);
            if (length > 0) {
                r.position[0] += static_cast<int32_t>(dx * CONTACTLEAD[base] / length);
                r.position[2] += static_cast<int32_t>(dz * CONTACTLEAD[base] / length);
            }
        }
    }
    ACTORSTRUCT *b = gamestate.batter;
    b->lineupword |= LINEUP_ONFIELD;
    b->basereached = 0;
    b->targetbase = 0;
    setpoint(b->position, gamestate.fieldpoints.bases[0]);
    RULES_LoadRunnerSlots();
    RULES_SetForces();
}

namespace {

} // namespace

// The game of the balls in play, the league started, set up as the game
// starts one: the kit's first two clubs, the computer on both sides, the
// home club at bat.
void HARNESS_InPlaySetup(long seed)
{
    gamesettings.femode = GAMEMODE_EXHIBITION;
    gamesettings.gamemode = GAMEMODE_EXHIBITION;
    FE_SetupGame(1, 0, -1, 2, 9, -1, -1);
    gamesettings.injuries = 4;
    gamesettings.sky = 2;
    gamesettings.wind = 0;
    for (int i = 0; i < 6; i++)
        gamerandom[i] = static_cast<uint32_t>(seed) * 2654435761u + static_cast<uint32_t>(i) * 40503u + 1u;
    uint8_t *b = gamestate.play.b;
    for (int i = 0; i < GAME_CONTROLSLOTS; i++)
        b[PLAY_CONTROLSIDE + i] = CONTROLSIDE_NONE;
    AIT_LoadTables();
    // The rules' play record outlives a game (its clear-out pace above
    // all): start it afresh, so that a seed plays the same plays after any
    // earlier run.
    rulesplay = RULESPLAYSTRUCT{};
    FLOW_Init();
    PITCHER_InitGamePitchers();
    b[PLAY_INNING] = 1;
    b[PLAY_BATTINGSIDE] = 1;
    FLOW_SetRoles();
    gamestate.park = 0;
}

namespace {

// The launch inputs of `count` balls in play and a few more: the contacts
// of real pitches between the kit's first two clubs.
int collect(const char *command, long seed, long count, std::vector<PITCHCONTACTSTRUCT> *pool)
{
    GAMESETUP_KeepLineups();
    PITCHTOTALSSTRUCT totals;
    harnesscontactpool = pool;
    int rc = HARNESS_PitchRun(static_cast<uint32_t>(seed), static_cast<int>(3 * count + 40), 1, 0, &totals, false);
    harnesscontactpool = nullptr;
    if (rc != 0 || pool->empty()) {
        printf("%s: the pitches gave no contact\n", command);
        return 0;
    }
    return 1;
}

} // namespace

int HARNESS_InPlayGame(const char *command, long seed, const char *dir, long count,
                       std::vector<PITCHCONTACTSTRUCT> *pool)
{
    if (!HARNESS_StartLeague(command, dir))
        return 0;
    if (count > 0 && !collect(command, seed, count, pool))
        return 0;
    HARNESS_InPlaySetup(seed);
    return 1;
}

// The contact as the game makes it: the launch inputs of a real pitch put
// back, the batter's swing ending into his run to first, and the game
// flow's contact state launching the ball and setting the fielders and
// runners going.
void HARNESS_InPlayContact(const PITCHCONTACTSTRUCT &c)
{
    FLOW_PrePitchReset();
    // The pitch is on its way: the at-bat phase ended with its delivery.
    gamestate.play.b[PLAY_ATBATPHASE] = 0;
    HARNESS_RestoreContact(c);
    BALL_ClearFlight();
    gameticks.frameticks = 1;
    BATTER_SwingEndCallback(&gamestate.batter->motion);
    gamestate.batter->targetbase = BASE_FIRST;
    FLOW_Goto(FLOW_BALLHIT);
    gamestate.handler();
}

// The play goes on until the game flow leaves its ball-in-play states.
bool HARNESS_InPlayLive(void)
{
    return gamestate.flowstate == FLOW_BALLINPLAY || gamestate.flowstate == FLOW_PLAYON;
}

// One logic tick as the in-game loop runs it: the ball, the actors, the
// fielders' decisions, the flow state and the motions.
void HARNESS_InPlayTick(int)
{
    GAME_BallTick();
    GAME_ActorsTick();
    GAME_FielderAiTick();
    if (gamestate.handler != nullptr)
        gamestate.handler();
    OVERLAY_Update();
    MOTION_UpdateAll();
}

namespace {

const char *const INPLAYNAMES[INPLAY_RESULTS] = {"foul", "out", "hit", "homerun", "error", "choice", "watchdog"};

// What happened at the bases in the play being played, seen from outside
// the game between its ticks.
struct INPLAYPLATESTRUCT {
    bool watch;                 // the inplay command's own plays are watched
    long play;                  // the play's number, for the lines below
    long collisions;            // runners knocked down by the ball holder
    long pastholder;            // runs scored past a holder standing on the plate
    bool onplate[4];            // each runner slot's man has come onto the plate
    bool againstholder[4];      // ... while a fielder stood on it with the ball
};
INPLAYPLATESTRUCT inplayplate;

// Knocked down: a runner goes down only in a collision with the holder
// (and, put out by it, gets up at once to leave the field).
bool fallen(const ACTORSTRUCT *r) { return (r->fieldstatus & FIELDSTATUS_KNOCKEDDOWN) != 0; }

// The fielder holding the ball on home plate, or none.
const ACTORSTRUCT *holderonplate(void)
{
    const ACTORSTRUCT *h = gamestate.holder;
    return h != nullptr && !gamestate.ball.inFlight && RUNNER_IsAtBase(h->position, BASE_HOME) ? h : nullptr;
}

// One tick of the play, watching the runners: one who goes down, and one
// who scores, not out, after coming onto the plate while a fielder stood
// on it with the ball (a runner already there when the ball reached the
// plate beat it).
void platetick(int tick)
{
    if (!inplayplate.watch) {
        HARNESS_InPlayTick(tick);
        return;
    }
    if (tick == 0)
        for (int k = 0; k < 4; k++)
            inplayplate.onplate[k] = inplayplate.againstholder[k] = false;
    bool down[4], home[4];
    for (int k = 0; k < 4; k++) {
        const ACTORSTRUCT *r = gamestate.runners[k];
        down[k] = r != nullptr && fallen(r);
        home[k] = r != nullptr && r->basereached == BASE_SCORED;
    }
    const ACTORSTRUCT *before = holderonplate();
    HARNESS_InPlayTick(tick);
    bool held = before != nullptr && holderonplate() == before;
    for (int k = 0; k < 4; k++) {
        const ACTORSTRUCT *r = gamestate.runners[k];
        if (r == nullptr)
            continue;
        if (!down[k] && fallen(r)) {
            inplayplate.collisions++;
            printf("collision play %ld tick %d: runner from base %d at home, %s\n", inplayplate.play, tick, k,
                   RULES_IsOut(r) ? "out" : "safe");
        }
        if (!inplayplate.onplate[k] && r->targetbase == BASE_SCORED && RUNNER_IsAtBase(r->position, BASE_SCORED)) {
            inplayplate.onplate[k] = true;
            inplayplate.againstholder[k] = held;
        }
        if (!home[k] && r->basereached == BASE_SCORED && !RULES_IsOut(r) && inplayplate.againstholder[k] && held) {
            inplayplate.pastholder++;
            printf("past the holder play %ld tick %d: runner from base %d scored by fielder %d on the plate\n",
                   inplayplate.play, tick, k, FIELDER_Slot(before));
        }
    }
}

// A home run is over once its trot is: every runner round the bases and
// off the field, the game flow on to the next state.
bool trotting(void) { return gamestate.flowstate == FLOW_HOMERUN || gamestate.flowstate == FLOW_HOMERUNTROT; }

} // namespace

// One play from a contact to its end, scored as the game scores the batter.
int HARNESS_InPlayPlay(const PITCHCONTACTSTRUCT &c, const bool onbase[4], bool personside, int *kind, int *ticks,
                       bool *mishap)
{
    // Everyone is put in place for the next play rather than walking
    // there: their motions start afresh, or the first pose of a play
    // would carry a figure by what his last play's motion had moved him.
    MOTION_InitActors();
    HARNESS_InPlayNewPlay(onbase, c.batterslot);
    // A person's ball leaves the bat as his side's does (his skill sets
    // the heading's weight); the computer runs his bases all the same.
    uint8_t &keyboardside = gamestate.play.b[PLAY_CONTROLSIDE];
    if (personside)
        keyboardside = static_cast<uint8_t>(FLOW_BattingSide());
    HARNESS_InPlayContact(c);
    keyboardside = CONTROLSIDE_NONE;
    *kind = gamestate.play.b[PLAY_CONTACTKIND];
    return HARNESS_InPlayFinish(ticks, mishap);
}

int HARNESS_InPlayFinish(int *ticks, bool *mishap)
{
    ACTORSTRUCT *b = gamestate.batter;
    *mishap = false;
    for (*ticks = 0; *ticks < WATCHDOG && (HARNESS_InPlayLive() || trotting()); ++*ticks) {
        platetick(*ticks);
        // A fumble or a throwing error at any moment of the play.
        *mishap = *mishap || gamestate.play.b[PLAY_FIELDOUTCOME] != 0 || gamestate.play.b[PLAY_THROWOUTCOME] == 1;
    }
    if (gamestate.play.b[PLAY_FOULBALL])
        return INPLAY_FOUL;
    if (HARNESS_InPlayLive() || trotting())
        return INPLAY_WATCHDOG;
    if (gamestate.play.b[PLAY_HOMERUN])
        return INPLAY_HOMERUN;
    if (RULES_IsOut(b))
        return INPLAY_OUT;
    // The error the game charges: a wild throw to the base the play was
    // made at. A fumble that lets the batter reach is a hit in the box
    // score, so it is one here.
    if (gamestate.play.b[PLAY_PBPGATE] != 0)
        return INPLAY_ERROR;
    if (FLOW_FieldersChoice())
        return INPLAY_CHOICE;
    return INPLAY_HIT;
}

int HARNESS_InPlay(int argc, char **argv)
{
    long seed = -1, count = -1;
    bool onbase[4] = {false, false, false, false};
    const char *dir = nullptr;
    for (int i = 0; i + 1 < argc; i += 2) {
        const char *a = argv[i], *v = argv[i + 1];
        bool ok = true;
        if (strcmp(a, "--seed") == 0) {
            ok = HARNESS_Number(v, 0, HARNESS_SEEDMAX, &seed);
        } else if (strcmp(a, "--count") == 0) {
            ok = HARNESS_Number(v, 0, LONG_MAX, &count);
        } else if (strcmp(a, "--dir") == 0) {
            dir = v;
            continue;
        } else if (strcmp(a, "--runners") == 0) {
            for (const char *c = v; *c != 0; c++)
                if (*c >= '1' && *c <= '3')
                    onbase[*c - '0'] = true;
                else if (*c != ',')
                    return inplayusage();
            continue;
        } else {
            return inplayusage();
        }
        if (!ok)
            return inplayusage();
    }
    if (argc % 2 != 0 || seed < 0 || count < 0)
        return inplayusage();
    std::vector<PITCHCONTACTSTRUCT> pool;
    if (!HARNESS_InPlayGame("inplay", seed, dir, count, &pool))
        return 1;

    long outs = 0, hits = 0, errors = 0, homeruns = 0, longest = 0, mishaps = 0;
    inplayplate = INPLAYPLATESTRUCT{};
    inplayplate.watch = true;
    size_t next = 0, fouls = 0;
    for (long n = 0; n < count;) {
        if (fouls > pool.size()) {
            printf("inplay: every contact went foul\n");
            inplayplate.watch = false;
            return 1;
        }
        const PITCHCONTACTSTRUCT &c = pool[next++ % pool.size()];
        int ticks = 0;
        bool mishap = false;
        int kind = 0;
        inplayplate.play = n;
        int played = HARNESS_InPlayPlay(c, onbase, false, &kind, &ticks, &mishap);
        // A foul ball is no ball in play: the next contact is.
        if (played == INPLAY_FOUL) {
            fouls++;
            continue;
        }
        fouls = 0;
        if (mishap)
            mishaps++;
        if (played == INPLAY_WATCHDOG) {
            const BALLSTRUCT &ball = gamestate.ball;
            printf("watchdog play %ld: ball %d,%d,%d live=%d flight=%d holder=%d receiver=%d target=%d state=%d\n", n,
                   ball.position[0], ball.position[1], ball.position[2], ball.live, ball.inFlight,
                   FIELDER_Slot(gamestate.holder), FIELDER_Slot(gamestate.receiver),
                   gamestate.play.b[PLAY_THROWTARGET], gamestate.flowstate);
        }
        hits += played == INPLAY_HIT || played == INPLAY_HOMERUN;
        homeruns += played == INPLAY_HOMERUN;
        errors += played == INPLAY_ERROR;
        const char *result = INPLAYNAMES[played];
        int o = gamestate.play.b[PLAY_OUTS];
        outs += o;
        if (ticks > longest)
            longest = ticks;
        printf("play %ld kind=%d ticks=%d outs=%d result=%s\n", n, kind, ticks, o, result);
        n++;
    }
    printf("plays=%ld outs=%ld hits=%ld errors=%ld homeruns=%ld longest=%ld mishaps=%ld collisions=%ld pastholder=%ld\n",
           count, outs, hits, errors, homeruns, longest, mishaps, inplayplate.collisions, inplayplate.pastholder);
    inplayplate.watch = false;
    FLOW_Teardown();
    return 0;
}
