// lbharness inplay --seed S --count N [--runners R] [--dir DIR]
//
// Sets up a game between the kit's first two clubs in park 0, then plays N
// balls off the bat: runners stand on the bases listed in R (e.g. "1,3"),
// the batter hits (the launch of the batting code), and the computer
// fielders field, throw and record outs until the play ends: the ball is
// held with every runner settled, three outs are made, or the ball leaves
// the park. A watchdog ends a play that runs past 1,200 ticks and prints
// its state. One line per play, then the totals:
//   plays=<N> outs=<o> hits=<h> errors=<e> homeruns=<r> longest=<ticks>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "game/league/settings.h"
#include "game/render/park.h"
#include "game/render/render.h"
#include "game/shell/baserun.h"
#include "game/shell/game.h"
#include "game/shell/gamesetup.h"
#include "game/shell/gamestate.h"
#include "game/shell/rulesbook.h"
#include "game/sim/ball.h"
#include "game/sim/fielding.h"
#include "tools/harness/harness.h"

namespace {

enum { WATCHDOG = 1200 };

int usage(void)
{
    printf("inplay: usage: --seed S --count N [--runners R] [--dir DIR]\n");
    return 2;
}

void roles(void)
{
    gamestate.play.b[PLAY_BATTINGSIDE] = 1;
    gamestate.fielding = &gamestate.actors[0];
    gamestate.batting = &gamestate.actors[10];
    ACTORSTRUCT *f = gamestate.fielding;
    gamestate.catcher = &f[SLOT_CATCHER];
    gamestate.pitcher = &f[SLOT_PITCHER];
    gamestate.firstbase = &f[SLOT_FIRST];
    gamestate.secondbase = &f[SLOT_SECOND];
    gamestate.shortstop = &f[SLOT_SHORTSTOP];
    gamestate.thirdbase = &f[SLOT_THIRD];
    gamestate.leftfield = &f[SLOT_LEFT];
    gamestate.centrefield = &f[SLOT_CENTRE];
    gamestate.rightfield = &f[SLOT_RIGHT];
    for (int k = 0; k < GAME_CONTROLSLOTS; k++)
        gamestate.play.b[PLAY_CONTROLSIDE + k] = CONTROLSIDE_NONE;
}

void setpoint(int32_t p[3], const int32_t q[3])
{
    for (int k = 0; k < 3; k++)
        p[k] = q[k];
}

} // namespace

// A fresh play: fielders on their spots, the runners on their bases, the
// batter at the plate, nobody out.
void HARNESS_InPlayNewPlay(const bool onbase[4])
{
    uint8_t *p = gamestate.play.b;
    p[PLAY_OUTS] = 0;
    p[PLAY_PLAYOVER] = 0;
    p[PLAY_FIELDOUTCOME] = 0;
    p[PLAY_THROWERROR] = 0;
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
        b.status = b.playflags = 0;
        b.runticks = b.holdticks = 0;
    }
    gamestate.batter = &gamestate.batting[3];
    for (int base = 1; base <= 3; base++)
        if (onbase[base]) {
            ACTORSTRUCT &r = gamestate.batting[4 + base];
            r.lineupword |= LINEUP_ONFIELD;
            r.basereached = r.targetbase = static_cast<uint8_t>(base);
            setpoint(r.position, gamestate.fieldpoints.bases[base]);
        }
    ACTORSTRUCT *b = gamestate.batter;
    b->lineupword |= LINEUP_ONFIELD;
    b->basereached = 0;
    b->targetbase = 0;
    setpoint(b->position, gamestate.fieldpoints.bases[0]);
    RULES_LoadRunnerSlots();
    RULES_SetForces();
}

bool HARNESS_InPlaySettled(void)
{
    for (int k = 0; k < 4; k++) {
        const ACTORSTRUCT *r = gamestate.runners[k];
        if (r != nullptr && RULES_IsActive(r) && !RULES_IsOut(r) && r->runticks != 0)
            return false;
    }
    return true;
}

int HARNESS_InPlayGame(const char *command, long seed, const char *dir)
{
    if (!HARNESS_StartLeague(command, dir))
        return 0;
    memset(&gamestate, 0, sizeof gamestate);
    gamesettings.gamemode = GAMEMODE_EXHIBITION;
    gamesettings.injuries = 4;
    gamesettings.sky = 2;
    gamesettings.wind = 0;
    for (int i = 0; i < 6; i++)
        gamerandom[i] = static_cast<uint32_t>(seed) * 2654435761u + static_cast<uint32_t>(i) * 40503u + 1u;
    if (!GAMESETUP_SetupGame(0, 1)) {
        printf("%s: cannot set up the game\n", command);
        return 0;
    }
    roles();
    FIELDER_InitFieldPoints();
    gamestate.park = 0;
    RENDER_SceneLogicSetup();
    BALL_LoadPhysicsConstants();
    gamestate.flowstate = 17;
    return 1;
}

void HARNESS_InPlayTick(int tick)
{
    BALL_Update();
    for (ACTORSTRUCT &a : gamestate.actors)
        if (RULES_IsActive(&a))
            ACTOR_UpdateRun(&a);
    FIELDER_InvalidateRanking();
    if (tick % 6 == 0)
        FIELDER_FindNearestToBall();
    FIELDER_UpdateCpuFielders();
    FIELDER_GrabBallAll();
    FIELDER_CheckCollision();
    FIELDER_Throw();
    FIELDER_ReceiveThrow();
    RUNNER_SlideOrTag();
    RUNNER_ForceAtHolderBase();
}

int HARNESS_InPlay(int argc, char **argv)
{
    long seed = -1, count = -1;
    bool onbase[4] = {false, false, false, false};
    const char *dir = nullptr;
    for (int i = 0; i + 1 < argc; i += 2) {
        const char *a = argv[i], *v = argv[i + 1];
        char *end = nullptr;
        if (strcmp(a, "--seed") == 0) {
            seed = strtol(v, &end, 10);
        } else if (strcmp(a, "--count") == 0) {
            count = strtol(v, &end, 10);
        } else if (strcmp(a, "--dir") == 0) {
            dir = v;
            continue;
        } else if (strcmp(a, "--runners") == 0) {
            for (const char *c = v; *c != 0; c++)
                if (*c >= '1' && *c <= '3')
                    onbase[*c - '0'] = true;
                else if (*c != ',')
                    return usage();
            continue;
        } else {
            return usage();
        }
        if (end == v || *end != 0)
            return usage();
    }
    if (argc % 2 != 0 || seed < 0 || count < 0)
        return usage();
    if (!HARNESS_InPlayGame("inplay", seed, dir))
        return 1;

    long outs = 0, hits = 0, errors = 0, homeruns = 0, longest = 0;
    for (long n = 0; n < count; n++) {
        HARNESS_InPlayNewPlay(onbase);
        const int32_t contact[3] = {0, 48, 0};
        BATTER_HitBall(contact);
        int kind = gamestate.play.b[PLAY_CONTACTKIND];
        gamestate.batter->targetbase = 1;
        ACTORSTRUCT *b = gamestate.batter;
        ACTOR_StartRun(b, b->position, gamestate.fieldpoints.bases[1], 1);
        const char *result = nullptr;
        int ticks = 0;
        bool error = false;
        for (; ticks < WATCHDOG && result == nullptr; ticks++) {
            HARNESS_InPlayTick(ticks);
            // A fumble or a throwing error at any moment of the play.
            error = error || gamestate.play.b[PLAY_FIELDOUTCOME] != 0 || gamestate.play.b[PLAY_THROWERROR] == 1;
            if (gamestate.ball.overWall)
                result = "homerun";
            else if (gamestate.play.b[PLAY_OUTS] >= 3 ||
                     (gamestate.holder != nullptr && gamestate.receiver == nullptr && HARNESS_InPlaySettled()))
                result = "settled";
        }
        if (result == nullptr) {
            const BALLSTRUCT &ball = gamestate.ball;
            printf("watchdog play %ld: ball %d,%d,%d live=%d flight=%d holder=%d receiver=%d target=%d\n", n,
                   ball.position[0], ball.position[1], ball.position[2], ball.live, ball.inFlight,
                   FIELDER_Slot(gamestate.holder), FIELDER_Slot(gamestate.receiver),
                   gamestate.play.b[PLAY_THROWTARGET]);
            result = "watchdog";
        }
        int o = gamestate.play.b[PLAY_OUTS];
        if (strcmp(result, "homerun") == 0) {
            homeruns++;
            hits++;
        } else if (!RULES_IsOut(b) && strcmp(result, "watchdog") != 0) {
            if (error) {
                errors++;
                result = "error";
            } else {
                hits++;
                result = "hit";
            }
        } else if (RULES_IsOut(b)) {
            result = "out";
        }
        outs += o;
        if (ticks > longest)
            longest = ticks;
        printf("play %ld kind=%d ticks=%d outs=%d result=%s\n", n, kind, ticks, o, result);
    }
    printf("plays=%ld outs=%ld hits=%ld errors=%ld homeruns=%ld longest=%ld\n", count, outs, hits, errors, homeruns,
           longest);
    PARK_FreeModels();
    return 0;
}
