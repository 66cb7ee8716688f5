// lbharness pitch --seed S --count N [--home H --away V] [--contact] [--preset P]
//
// Plays N successive pitches of computer-against-computer at-bats on the
// data set whose "install.dat" is in the current directory, tick by tick
// through the pitching and batting code: the pitcher takes the sign, winds
// up or sets, the pitch is chosen and decided, his delivery's frame event
// releases the ball from his hand, the batter swings or takes, a contact
// launches the batted ball, and the catcher throws the ball back. Counts,
// outs and runners carry from pitch to pitch; a ball in play ends the
// at-bat once it is launched. One line per pitch, then the totals:
//   pitch <n> kind=<k> mph=<m> loc=<code> result=<ball|called|swinging|foul|inplay|hbp>
//   pitches=<N> ball=<b> called=<c> swinging=<s> foul=<f> inplay=<p> hbp=<h>
// With --contact, each contact adds a line after its pitch (the swing's
// timing in hundredths, late below 0, the exit speed in field units a tick,
// the hit type and the predicted carry in feet), and the totals gain a line
// before the last: contacts=<n> timing=<mean> late=<at -1.0> speed=<mean>.
// With --preset P the at-bats are played at gameplay preset P (0 to 3).
// A test may put a person at the keyboard for the home side's pitcher
// (harnesspitchperson): the keyboard's slot drives him while the home side
// fields, and the person runs before each logic tick, as in a game.
//
// After nine innings the clubs start a new game, so that a long run
// keeps rested arms; the game generator runs on from game to game.
// Until the fielders and the runners' legs exist the harness keeps its own
// bookkeeping of the outcome: a ball in play is an out, a walk or a hit
// batsman puts him on first and forces the runners ahead of him.
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "game/fe/fe.h"
#include "game/league/league.h"
#include "game/league/settings.h"
#include "game/match/flow.h"
#include "game/match/control.h"
#include "game/match/flowstate.h"
#include "game/match/game.h"
#include "game/records/gamesetup.h"
#include "game/records/gamestate.h"
#include "game/match/rulesbook.h"
#include "game/sim/batter.h"
#include "game/sim/manager.h"
#include "game/sim/pitching.h"
#include "game/sim/sim.h"
#include "lib/cmn/fixed.h"
#include "lib/cmn/random.h"
#include "tools/harness/harness.h"
#include "tools/harness/harness_pitch.h"

bool harnesscontactlines = false;
std::vector<PITCHCONTACTSTRUCT> *harnesscontactpool = nullptr;
void (*harnesspitchreleased)(int) = nullptr;
void (*harnessbatterlook)(void) = nullptr;
void (*harnesspitchperson)(void) = nullptr;

namespace {

enum { TICKLIMIT = 3000 };
constexpr int PERSONSLOT = 0; // the keyboard's
constexpr int PERSONSIDE = 0; // the home side

uint8_t *play(void) { return gamestate.play.b; }

// A logic tick as the in-game loop begins it: the person at the keys, the
// controllers read, then the ball and the players move.
void tick(void)
{
    gameticks.ticksrun++;
    if (harnesspitchperson != nullptr) {
        harnesspitchperson();
        CONTROL_PollAll();
    }
    GAME_BallTick();
    GAME_ActorsTick();
}

void place(ACTORSTRUCT *a, const int32_t *p)
{
    for (int k = 0; k < 3; k++)
        a->position[k] = p[k];
}

// The harness's own bases: who stands on first, second and third.
ACTORSTRUCT *bases[4];

void forcerunners(ACTORSTRUCT *batter)
{
    ACTORSTRUCT *moving = batter;
    for (int base = 1; base <= 3 && moving != nullptr; base++) {
        ACTORSTRUCT *there = bases[base];
        bases[base] = moving;
        moving = there;
    }
    if (moving != nullptr)
        gamestate.runs[play()[PLAY_BATTINGSIDE] ? 1 : 0]++;
}

void halfinning(void)
{
    GAMESTATESTRUCT &g = gamestate;
    uint8_t *b = play();
    b[PLAY_OUTS] = 0;
    b[PLAY_BATTINGSIDE] ^= 1;
    if (b[PLAY_BATTINGSIDE])
        b[PLAY_INNING]++;
    memset(bases, 0, sizeof bases);
    FLOW_SetRoles();
    for (int slot = 0; slot < 9; slot++) {
        place(&g.fielding[slot], g.fieldpoints.spots[slot]);
        g.fielding[slot].lineupword |= LINEUP_ONFIELD;
        g.fielding[slot].runticks = 0;
        MOTION_Start(&g.fielding[slot], 140, 640, 0);
    }
    for (int slot = 0; slot < 10; slot++)
        g.batting[slot].lineupword &= ~static_cast<uint32_t>(LINEUP_ONFIELD);
    MOTION_LoadPitcherBank(1);
    BALL_SetHolder(g.pitcher);
}

void newbatter(void)
{
    GAMESTATESTRUCT &g = gamestate;
    uint8_t *b = play();
    // The fielding side's manager may bring in a reliever.
    ACTORSTRUCT *before = g.pitcher;
    uint32_t word = before->lineupword;
    MANAGER_CheckPitchingChange();
    FLOW_SetRoles();
    if (g.pitcher != before || g.pitcher->lineupword != word) {
        place(g.pitcher, g.fieldpoints.spots[1]);
        MOTION_LoadPitcherBank(1);
        BALL_SetHolder(g.pitcher);
    }
    if (harnesspitchperson != nullptr) {
        CONTROL_DetachSlot(PERSONSLOT);
        if (b[PLAY_BATTINGSIDE] != PERSONSIDE)
            CONTROL_Attach(g.pitcher, CONTROL_Slot(PERSONSLOT));
    }
    FLOW_SetBatter();
    b[PLAY_BALLS] = b[PLAY_STRIKES] = 0;
    b[PLAY_STRIKEOUT] = 0;
    ACTORSTRUCT *batter = g.batter;
    batter->lineupword |= LINEUP_ONFIELD;
    batter->basereached = 0;
    batter->runticks = 0;
    batter->batterstatus = 0;
    b[PLAY_BATTERLEFT] = 2; // so that his side is always taken afresh
    BATTER_SetSide();
    place(batter, g.fieldpoints.boxes[b[PLAY_BATTERLEFT]]);
    BATTER_ResetAim();
    BATTER_SetAction(0, b[PLAY_STANCE]);
    RULES_LoadRunnerSlots();
    for (int base = 1; base <= 3; base++)
        g.runners[base] = bases[base];
}

// The ball back with the pitcher through the catcher's return throw; the
// pitcher back on the rubber for the next sign.
bool returnball(void)
{
    GAMESTATESTRUCT &g = gamestate;
    place(g.catcher, g.fieldpoints.spots[0]);
    MOTION_Start(g.catcher, 140, 640, 0);
    BALL_ClearFlight();
    g.holder = g.catcher;
    g.thrower = nullptr;
    MOTION_Start(g.pitcher, 210, 640, 0);
    for (int t = 0; t < TICKLIMIT; t++) {
        BATTER_SettleAfterPitch();
        if (PITCHER_ReturnBall())
            return true;
        tick();
    }
    return false;
}

void collectcontact(void)
{
    const GAMESTATESTRUCT &g = gamestate;
    const uint8_t *b = g.play.b;
    const STRATEGYSTRUCT &p = g.plans[0];
    PITCHCONTACTSTRUCT c = {};
    c.contact = battercontact;
    c.mph = g.pitchmph;
    c.pitchkind = b[PLAY_PITCHKIND];
    c.swingkind = b[PLAY_SWINGKIND];
    c.batterleft = b[PLAY_BATTERLEFT];
    c.groundflag = p.groundflag;
    c.liftflag = p.liftflag;
    c.aimshift = p.aimshift;
    memcpy(c.planwords, p.planwords, sizeof c.planwords);
    memcpy(c.factors, p.factors, sizeof c.factors);
    memcpy(c.planwords16, p.planwords16, sizeof c.planwords16);
    memcpy(c.position, g.ball.position, sizeof c.position);
    memcpy(c.position16, g.ball.position16, sizeof c.position16);
    c.batterslot = static_cast<int>(g.batter - g.batting);
    harnesscontactpool->push_back(c);
}

const char *RESULTNAMES[PITCHRESULTS] = {"ball", "called", "swinging", "foul", "inplay", "hbp"};

// The pitch on its way, tick by tick, until the batter meets it, it passes
// him or it hits him: the result (-1 when it never ends), a contact counted
// in the totals and printed with --contact.
int pitchflight(int n, int mph, PITCHTOTALSSTRUCT *totals, bool print)
{
    GAMESTATESTRUCT &g = gamestate;
    uint8_t *b = play();
    int result = -1;
    for (int t = 0; t < TICKLIMIT && result < 0; t++) {
        tick();
        BALL_UpdatePitchAftertouch();
        if (b[PLAY_HITBYPITCH] == 1 && g.ball.position[2] < 32) {
            BATTER_ReactToInsidePitch();
            result = PITCHRESULT_HBP;
            break;
        }
        if (harnessbatterlook != nullptr)
            harnessbatterlook();
        int r = BATTER_Update();
        if (r == 1) {
            if (harnesscontactpool != nullptr)
                collectcontact();
            BALL_ClearFlight();
            b[PLAY_PITCHINFLIGHT] = 0;
            // The bat meets the ball where the game's contact state
            // puts it: in the fair quadrant.
            int32_t contact[3];
            FLOW_FairContactPoint(g.ball.position, contact);
            BATTER_HitBall(contact);
            int timing = static_cast<int>(static_cast<int64_t>(battercontact.swingTiming) * 100 / 65536);
            totals->contacts++;
            totals->timing += timing;
            totals->latest += battercontact.swingTiming <= -65536;
            totals->exitspeed += g.ball.launchSpeed;
            if (print && harnesscontactlines)
                printf("contact %d mph=%d timing=%d speed=%d type=%d carry=%d\n", n, mph, timing,
                       g.ball.launchSpeed, b[PLAY_CONTACTKIND], g.ball.landingDistance / 16);
            const int32_t *land = g.ball.targetPoint;
            bool fair = land[0] <= 0 && land[2] >= 0;
            result = fair ? PITCHRESULT_INPLAY : PITCHRESULT_FOUL;
            // A fair ball: his swing ends in the follow-through and the run.
            if (fair && (g.batter->batterstatus & BATTERSTATUS_SWINGING))
                ACTOR_SetCallback(g.batter, BATTER_SwingEndCallback, 0);
            else if (fair)
                BATTER_SwingEndCallback(&g.batter->motion);
            totals->contact[b[PLAY_CONTACTKIND] % 6]++;
        } else if (r == -1) {
            if (b[PLAY_SWINGSTARTED])
                result = PITCHRESULT_SWINGING;
            else
                result = b[PLAY_STRIKEFLAG] ? PITCHRESULT_CALLED : PITCHRESULT_BALL;
        }
    }
    return result;
}

} // namespace

namespace {

int pitches(uint32_t seed, int count, int home, int away, PITCHTOTALSSTRUCT *totals, bool print)
{
    GAMESTATESTRUCT &g = gamestate;
    uint8_t *b = play();
    memset(totals, 0, sizeof *totals);
    seedrandom(seed);
    bool first = true;
    auto startgame = [&](void) {
        if (!first)
            FLOW_Teardown();
        gamesettings.femode = GAMEMODE_EXHIBITION;
        gamesettings.gamemode = GAMEMODE_EXHIBITION;
        FE_SetupGame(home, away, -1, 2, 9, -1, -1);
        if (first)
            for (uint32_t &w : gamerandom)
                w = getrandom();
        first = false;
        // Nobody holds a controller: the computer plays both sides (but
        // the home side's pitcher, when a person pitches).
        for (int i = 0; i < GAME_CONTROLSLOTS; i++)
            b[PLAY_CONTROLSIDE + i] = CONTROLSIDE_NONE;
        if (harnesspitchperson != nullptr) {
            b[PLAY_CONTROLSIDE + PERSONSLOT] = PERSONSIDE;
            CONTROL_ResetSlots();
        }
        AIT_LoadTables();
        // Nothing left over from an earlier run: no steering, no spent energy.
        BALL_ResetAftertouch();
        g.energyfraction = 0;
        FLOW_Init();
        PITCHER_InitGamePitchers();
        memset(g.runs, 0, sizeof g.runs);
        b[PLAY_INNING] = 1;
        b[PLAY_BATTINGSIDE] = 0;
        halfinning(); // the visitors bat first
        newbatter();
    };
    startgame();

    for (int n = 1; n <= count; n++) {
        // Before the pitch: the ball back with the pitcher, the batter ready
        // in his stance, then the clock, the meter and the plans set.
        int t = 0;
        for (; t < TICKLIMIT; t++) {
            PITCHER_ReturnBall();
            BATTER_SettleAfterPitch();
            if (BATTER_IsReady())
                break;
            tick();
        }
        BATTER_WalkToPlate(0);
        b[PLAY_STRIKEFLAG] = b[PLAY_LOCATIONCODE] = b[PLAY_HITBYPITCH] = 0;
        b[PLAY_CONTACTKIND] = 0;
        b[PLAY_PICKOFFBASE] = 15;
        b[PLAY_OFFENCESLOT] = b[PLAY_DEFENCESLOT] = 8;
        g.plans[0].kind = STRATEGY_NONE;
        BATTER_ClearSwingChoice();
        PITCHER_ResetPitchMeter();
        PITCHER_SetPitchClock(1);
        MANAGER_ChooseOffensePlan();
        MANAGER_ChooseSwingPlan();

        // The delivery state: the windup or stretch, the choice, the set.
        for (t = 0; t < TICKLIMIT; t++) {
            PITCHER_StartDelivery();
            PITCHER_IdleBetweenPitches();
            BATTER_Update();
            if (PITCHER_UpdatePitchSelect())
                break;
            tick();
        }
        if (t == TICKLIMIT) {
            printf("pitch %d: the pitcher never decided\n", n);
            return 1;
        }
        // The delivery: the pitcher bank's frame event lets the ball go.
        MOTION_Start(g.pitcher, MOTION_PITCHERBANK, 640, 0);
        b[PLAY_STRIKEFLAG] = 0;
        // As in the game's pitch-result state, the steering runs every tick
        // of the delivery: before the release it draws the computer's
        // steering delay and direction for this pitch.
        for (t = 0; t < TICKLIMIT && !b[PLAY_PITCHINFLIGHT]; t++) {
            tick();
            FLOW_PitchMeterTick();
            BALL_UpdatePitchAftertouch();
        }
        if (!b[PLAY_PITCHINFLIGHT]) {
            printf("pitch %d: the ball was never released\n", n);
            return 1;
        }
        int kind = b[PLAY_PITCHKIND], mph = g.pitchmph;

        if (harnesspitchreleased != nullptr)
            harnesspitchreleased(n);
        int result = pitchflight(n, mph, totals, print);
        if (result < 0) {
            printf("pitch %d: the pitch never ended\n", n);
            return 1;
        }
        totals->results[result]++;
        totals->mph += mph;
        if (print)
            printf("pitch %d kind=%d mph=%d loc=%d result=%s\n", n, kind, mph, b[PLAY_LOCATIONCODE],
                   RESULTNAMES[result]);

        // The count and what ends the at-bat.
        bool over = false;
        switch (result) {
        case PITCHRESULT_BALL:
            if (++b[PLAY_BALLS] == 4) {
                forcerunners(g.batter);
                over = true;
            }
            break;
        case PITCHRESULT_CALLED:
        case PITCHRESULT_SWINGING:
            if (++b[PLAY_STRIKES] == 3) {
                b[PLAY_STRIKEOUT] = 1;
                b[PLAY_OUTS]++;
                over = true;
            }
            break;
        case PITCHRESULT_FOUL:
            if (b[PLAY_STRIKES] < 2)
                b[PLAY_STRIKES]++;
            break;
        case PITCHRESULT_INPLAY:
            // Let his follow-through end: then he is a runner.
            for (t = 0; t < 600 && g.batter->motion.callback != nullptr; t++)
                tick();
            if (g.batter->motion.callback == nullptr)
                totals->runners++;
            b[PLAY_OUTS]++;
            over = true;
            break;
        case PITCHRESULT_HBP:
            forcerunners(g.batter);
            over = true;
            break;
        }
        if (!returnball()) {
            printf("pitch %d: the ball never came back to the pitcher\n", n);
            return 1;
        }
        totals->returns++;
        if (over) {
            FLOW_AdvanceBatter();
            if (b[PLAY_OUTS] >= 3 && b[PLAY_BATTINGSIDE] == 0 && b[PLAY_INNING] >= 9) {
                startgame(); // nine innings played: the clubs meet again
                continue;
            }
            if (b[PLAY_OUTS] >= 3)
                halfinning();
            newbatter();
        }
    }
    totals->pitches = count;
    return 0;
}

} // namespace

void HARNESS_RestoreContact(const PITCHCONTACTSTRUCT &c)
{
    GAMESTATESTRUCT &g = gamestate;
    uint8_t *b = g.play.b;
    STRATEGYSTRUCT &p = g.plans[0];
    battercontact = c.contact;
    g.pitchmph = c.mph;
    b[PLAY_PITCHKIND] = c.pitchkind;
    b[PLAY_SWINGKIND] = c.swingkind;
    b[PLAY_BATTERLEFT] = c.batterleft;
    p.groundflag = c.groundflag;
    p.liftflag = c.liftflag;
    p.aimshift = c.aimshift;
    memcpy(p.planwords, c.planwords, sizeof p.planwords);
    memcpy(p.factors, c.factors, sizeof p.factors);
    memcpy(p.planwords16, c.planwords16, sizeof p.planwords16);
    memcpy(g.ball.position, c.position, sizeof c.position);
    memcpy(g.ball.position16, c.position16, sizeof c.position16);
}

int HARNESS_PitchFlight(int n, int mph, PITCHTOTALSSTRUCT *totals, bool print)
{
    return pitchflight(n, mph, totals, print);
}

int HARNESS_PitchRun(uint32_t seed, int count, int home, int away, PITCHTOTALSSTRUCT *totals, bool print)
{
    int rc = pitches(seed, count, home, away, totals, print);
    FLOW_Teardown();
    return rc;
}

int HARNESS_Pitch(int argc, char **argv)
{
    long seed = 0, count = 0, home = 1, away = 0;
    if (!HARNESS_Option(argc, argv, "--seed", &seed) || !HARNESS_Option(argc, argv, "--count", &count) || count < 0 ||
        count > 1000000 || seed < 0 || seed > HARNESS_SEEDMAX) {
        fprintf(stderr, "usage: lbharness pitch --seed S --count N [--home H --away V] [--contact] [--preset P]\n");
        return 2;
    }
    if (!HARNESS_RangeOption(argc, argv, "--home", 0, LEAGUE_CLUBS - 1, &home) ||
        !HARNESS_RangeOption(argc, argv, "--away", 0, LEAGUE_CLUBS - 1, &away) || home == away) {
        fprintf(stderr, "pitch: --home and --away are two clubs 0 to 29\n");
        return 2;
    }
    if (!HARNESS_StartLeague("pitch", nullptr))
        return 1;
    if (!HARNESS_PresetOption(argc, argv, "pitch"))
        return 2;
    GAMESETUP_KeepLineups();
    for (int i = 0; i < argc; i++)
        if (strcmp(argv[i], "--contact") == 0)
            harnesscontactlines = true;
    PITCHTOTALSSTRUCT totals;
    int rc = HARNESS_PitchRun(static_cast<uint32_t>(seed), static_cast<int>(count), static_cast<int>(home),
                              static_cast<int>(away), &totals, true);
    if (rc != 0)
        return rc;
    if (harnesscontactlines && totals.contacts > 0)
        printf("contacts=%d timing=%.2f late=%d speed=%.1f\n", totals.contacts,
               static_cast<double>(totals.timing) / 100 / totals.contacts, totals.latest,
               static_cast<double>(totals.exitspeed) / totals.contacts);
    printf("pitches=%d ball=%d called=%d swinging=%d foul=%d inplay=%d hbp=%d\n", totals.pitches,
           totals.results[PITCHRESULT_BALL], totals.results[PITCHRESULT_CALLED],
           totals.results[PITCHRESULT_SWINGING], totals.results[PITCHRESULT_FOUL],
           totals.results[PITCHRESULT_INPLAY], totals.results[PITCHRESULT_HBP]);
    return 0;
}
