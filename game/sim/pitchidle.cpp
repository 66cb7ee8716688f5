// The pitcher between pitches: the ball comes back to him (the catcher's
// return throw, or straight from a fielder), he goes back to the rubber,
// gets his sign and begins the windup or the stretch; while the batter
// settles in, he and the fielders fidget.
#include "game/audio/sound.h"
#include "game/league/settings.h"
#include "game/present/present.h"
#include "game/match/control.h"
#include "game/match/rulesbook.h"
#include "game/records/gamerecords.h"
#include "game/sim/ball.h"
#include "game/sim/batter.h"
#include "game/sim/fielding.h"
#include "game/sim/managerio.h"
#include "game/sim/pitching.h"
#include "game/sim/sim.h"
#include "lib/cmn/fixed.h"

using namespace managerio;

namespace {

enum {
    FACING_PLATE = 640,
    MOTION_CATCHRETURN = 214,  // the pitcher takes the return throw
    MOTION_ENDDELIVERY = 210,
    MOTION_RETURNTHROW = 99,   // the catcher's throw back
    RETURN_RELEASEFRAME = 40,
    RETURN_SPEED = 20,
    MOTION_SIGN = 209,
    MOTION_FIDGET = 124,
    MOTION_STANDING = 140,
    FIELDSPOT_CATCHER = 0,
    JOINT_CHEST = 8,
};

const int32_t *rubber(void) { return gamestate.fieldpoints.spots[FIELDSPOT_MOUND]; }

bool standson(const ACTORSTRUCT *a, const int32_t *p)
{
    return a->position[0] == p[0] && a->position[1] == p[1] && a->position[2] == p[2];
}

bool ended(const ACTORSTRUCT *a) { return (a->motion.flags & MOTIONFLAG_ENDED) != 0; }

bool chance(int in) { return GAME_Random() % in == 0; }

// The ball reaches the pitcher without a throw.
int returnball(ACTORSTRUCT *pitcher)
{
    BALL_ClearFlight();
    BALL_SetHolder(pitcher);
    CONTROL_AttachNext(pitcher);
    return 1;
}

// The return throw's catch, aimed and scaled so that its root movement
// takes him from his place to the rubber.
void catchreturn(ACTORSTRUCT *pitcher)
{
    int32_t x, z;
    MOTION_GetDisplacement(MOTION_CATCHRETURN, &x, &z);
    if (afield(pitcher, CARD_THROWS) == 0)
        x = -x;
    int a = atan10(-x, z);
    int facing = (FIELDER_AngleTo(pitcher->position, rubber()) + a) & 1023;
    int32_t length = length2d(x, z);
    int32_t distance = length2d(rubber()[0] - pitcher->position[0], rubber()[2] - pitcher->position[2]);
    int32_t scale = length > 0 ? static_cast<int32_t>(static_cast<int64_t>(distance) * 65536 / length) : 65536;
    MOTION_StartScaled(&pitcher->motion, MOTION_CATCHRETURN, facing, 0, scale);
}

} // namespace

void PITCHER_BackOnRubber(MOTIONSTATESTRUCT *state)
{
    ACTORSTRUCT *a = state != nullptr ? state->actor : nullptr;
    if (a == nullptr)
        return;
    for (int k = 0; k < 3; k++)
        a->position[k] = rubber()[k];
    a->actionstatus = 0;
}

int PITCHER_ReturnBall(void)
{
    GAMESTATESTRUCT &g = gamestate;
    ACTORSTRUCT *pitcher = g.pitcher, *catcher = g.catcher;
    if (pitcher == nullptr)
        return 0;
    if (pitcher->motion.sequence == MOTION_CATCHRETURN)
        ACTOR_SetCallback(pitcher, PITCHER_BackOnRubber, 0);

    if (g.holder == pitcher) {
        if (gamesettings.managermode == 0)
            play()[PLAY_PITCHKIND] = PITCHKIND_NONE;
        if (g.batter != nullptr)
            g.batter->batterstatus &= ~static_cast<uint32_t>(BATTERSTATUS_STRIKETHREE);
        // With the ball back his last delivery is over. The catch of the
        // return throw (its callback) or a run to his spot ends it; a ball
        // handed straight back (a foul) to a pitcher who never left the
        // rubber, as a person's pitcher who is not steered never does, had
        // nothing to end it, and a pitcher still in his delivery never
        // starts the next. A pickoff throw or a pitch-out is over the same
        // way once the ball is back in his glove, however it came back. A
        // catch still playing ends it itself.
        if (standson(pitcher, rubber()))
            pitcher->motion.facing = FACING_PLATE;
        if ((pitcher->actionstatus & (PITCHERSTATUS_DECIDED | PITCHERSTATUS_PICKOFF)) &&
            (pitcher->motion.sequence != MOTION_CATCHRETURN || ended(pitcher)))
            pitcher->actionstatus = 0;
        pitcher->motion.queuedSequence = MOTION_NONE;
        PITCHER_IdleBetweenPitches();
        return 1;
    }

    if (catcher != nullptr && g.holder == catcher) {
        if (catcher->motion.sequence == MOTION_RETURNTHROW && !ended(catcher)) {
            if (catcher->motion.frame >= RETURN_RELEASEFRAME) {
                int32_t from[3], to[3];
                MOTION_GetJointPosition(catcher, JOINT_HAND, from);
                MOTION_GetJointPosition(pitcher, JOINT_CHEST, to);
                to[1] += 24;
                BALL_ThrowTo(from, to, 0, RETURN_SPEED, 0);
                CROWDEVENT_Throw();
                g.holder = nullptr;
                g.receiver = pitcher;
                g.thrower = catcher;
            }
            return 0;
        }
        if ((pitcher->motion.sequence == MOTION_ENDDELIVERY || standson(pitcher, rubber())) &&
            standson(catcher, g.fieldpoints.spots[FIELDSPOT_CATCHER])) {
            MOTION_Start(catcher, MOTION_RETURNTHROW, MOTION_KEEPFACING, 0);
            catcher->motion.queuedSequence = MOTION_NONE;
            if (!CAMERA_ScriptedShotRunning())
                CAMERA_RequestShot(23, 60);
        }
        return 0;
    }

    if (g.holder != nullptr) {
        CAMERA_RequestShot(0, 120);
        return returnball(pitcher);
    }

    CAMERA_RequestShot(0, 180);
    if (g.thrower == nullptr)
        return returnball(pitcher);
    BALLSTRUCT &b = g.ball;
    if (b.stepsToLanding <= 0) {
        // A return throw that falls short still reaches him.
        BALL_StopFlight(pitcher);
        BALL_SetHolder(pitcher);
        if (g.thrower->control != nullptr)
            CONTROL_TryAttach(pitcher, g.thrower->control);
        CONTROL_AttachNext(pitcher);
        return 1;
    }
    if (b.stepsToLanding < 42 && pitcher->motion.sequence != MOTION_CATCHRETURN)
        catchreturn(pitcher);
    return 0;
}

void PITCHER_IdleBetweenPitches(void)
{
    GAMESTATESTRUCT &g = gamestate;
    uint8_t *b = play();
    ACTORSTRUCT *p = g.pitcher;
    if (p != nullptr) {
        bool stretch = b[PLAY_STRETCH] != 0;
        if (b[PLAY_PITCHKIND] != PITCHKIND_NONE && p->actionstatus != PITCHERSTATUS_NEWBANK && ended(p)) {
            if (p->actionstatus & PITCHERSTATUS_SETTING)
                p->actionstatus = PITCHERSTATUS_SET;
            if (!stretch && (p->actionstatus & PITCHERSTATUS_SET) && chance(32))
                MOTION_Start(p, MOTION_FIDGET, FACING_PLATE, 0);
        } else if (p->actionstatus & PITCHERSTATUS_HOLDING) {
            if (chance(32)) {
                if (!stretch || (p->actionstatus & PITCHERSTATUS_SETTING))
                    PITCHER_StartWindupIdle();
                else
                    PITCHER_StartStretchIdle();
            }
        } else if (p->actionstatus == PITCHERSTATUS_NEWBANK && BATTER_IsReady()) {
            MOTION_Start(p, MOTION_SIGN, FACING_PLATE, 0);
            PITCHER_BackOnRubber(&p->motion);
        } else if (ended(p) && p->actionstatus == 0 && !stretch) {
            if (chance(64))
                MOTION_Start(p, MOTION_FIDGET, FACING_PLATE, 0);
        }
    }

    if (g.fielding == nullptr)
        return;
    for (int slot = 1; slot <= 8; slot++) {
        ACTORSTRUCT *f = &g.fielding[slot];
        if (f->runticks != 0 || f->motion.sequence != MOTION_STANDING || !chance(32))
            continue;
        int motion = GAME_Random() & 1 ? MOTION_FIDGET : GAME_Random() & 1 ? 125 : 126;
        int32_t speed = 62286 + 65 * (GAME_Random() % 100);
        MOTION_StartEx(f, motion, MOTION_KEEPFACING, 0, speed, f->motion.heightScale);
        MOTION_QueueNext(f, MOTION_STANDING, MOTION_KEEPFACING, MOTION_OWNSTRIDE);
    }
}

void PITCHER_StartDelivery(void)
{
    ACTORSTRUCT *p = gamestate.pitcher;
    if (p == nullptr || (p->motion.flags & MOTIONFLAG_LOCK))
        return;
    bool runners = RULES_AnyRunners() != 0;
    if (runners)
        play()[PLAY_STRETCH] = 1;
    if (p->actionstatus != 0 || !BATTER_IsReady())
        return;
    if (runners)
        PITCHER_StartStretchSet();
    else
        PITCHER_StartWindupStart();
}
