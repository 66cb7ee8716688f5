// The ball in play: the contact, the live play while fielders chase, hold
// and throw the ball, home runs with their trot, balls out of play, walks
// and hit batters; and the field zone of a batted ball.
#include "game/audio/sound.h"
#include "game/league/stats.h"
#include "game/present/camera.h"
#include "game/present/overlay.h"
#include "game/present/present.h"
#include "game/render/render.h"
#include "game/render/motion.h"
#include "game/match/baserun.h"
#include "game/match/control.h"
#include "game/match/flow.h"
#include "game/match/flowstate.h"
#include "game/match/game.h"
#include "game/records/install.h"
#include "game/match/rulesbook.h"
#include "game/sim/actor.h"
#include "game/sim/batter.h"
#include "game/sim/defense.h"
#include "game/sim/fielding.h"
#include "game/sim/pitching.h"
#include "game/sim/sim.h"
#include "lib/cmn/fixed.h"
#include "lib/snd/snd.h"

namespace {

enum {
    FOUL_WAIT = 45,          // ticks a foul ball stays live before the play ends
    TROT_BALLOUT = 240,      // the home-run ball leaves the field within this
    TROT_CAMERA = 180,
    PITCHER_HOLDWAIT = 5,
    OUTFIELD_CHASEPRESET = 16,
    LOOSE_BALL = 4,
    DEEP_LANDING = 4480,     // a batted ball landing beyond this was well struck
    WALLSHOT_DISTANCE = 6800, // a landing this far out may be over the fence
    CONTACT_QUEUELIMIT = 25, // speech stream entries behind which the contact call is dropped
    FAR_SPEED = 36,          // units a tick across the ground: a ball hit faster is a far one
    SWITCH_FLIGHT = 12,      // steps of flight before control may pass to an outfielder
    SWITCH_DISTANCE = 2560,  // from the mound: a ball this deep is the outfield's
};

bool fair(const int32_t p[3]) { return p[0] <= 0 && p[2] >= 0; }

// A batted ball ruled foul on the ground, or gone over a wall in foul
// ground.
bool ballfoul(void)
{
    const BALLSTRUCT &b = gamestate.ball;
    return b.ruled || (b.overWall && !fair(b.position) && !b.passedBase);
}

bool outofplay(void) { return gamestate.ball.overWall != 0; }

// A motion that will not hold the game any longer: it has ended, or it is
// not a locked one.
bool motiondone(const MOTIONSTATESTRUCT &m)
{
    return (m.flags & MOTIONFLAG_ENDED) || !(m.flags & MOTIONFLAG_LOCK);
}

void chargepitcher(ACTORSTRUCT *batter)
{
    const ACTORSTRUCT *p = gamestate.pitcher;
    if (batter == nullptr || p == nullptr)
        return;
    uint32_t slot = p->lineupword & RUNNER_SLOTMASK;
    batter->status = (batter->status & ~STATUS_PITCHERMASK) | (slot << STATUS_PITCHERSHIFT);
}

// On a fly or a liner a person fielding follows the ball: once it has been
// in the air a little while, his next controller goes to the fielder
// designated for it, or to the quickest outfielder when the ball carries
// past the infield and an infielder was designated.
void switchfielder(void)
{
    GAMESTATESTRUCT &g = gamestate;
    uint8_t *play = FLOW_Play();
    const BALLSTRUCT &b = g.ball;
    int kind = play[PLAY_CONTACTKIND];
    ACTORSTRUCT *chosen = g.chaser;
    if (b.kind != BALLKIND_BATTED || b.stepsSinceLaunch < SWITCH_FLIGHT || chosen == nullptr ||
        (kind != 1 && kind != 4) || !CONTROL_SideAssigned(1 - FLOW_BattingSide()))
        return;
    const int32_t *mound = g.fieldpoints.spots[FIELDSPOT_MOUND];
    int32_t deep = length2d(b.targetPoint[0] - mound[0], b.targetPoint[2] - mound[2]);
    if (deep > SWITCH_DISTANCE && FIELDER_Slot(chosen) < SLOT_LEFT) {
        FIELDER_RankForBall(b.targetPoint);
        for (int8_t slot : g.ranking.order)
            if (slot >= SLOT_LEFT && slot <= SLOT_RIGHT) {
                chosen = &g.fielding[slot];
                break;
            }
    }
    CONTROL_AttachNext(chosen);
    play[PLAY_FIELDERSWITCHED] = 1;
}

void thrownoutofplay(void)
{
    OVERLAY_HideAllButCall();
    FLOW_Play()[PLAY_ONEBASE] = 1;
    FLOW_Goto(FLOW_ONEBASEAWARD);
    BALL_StopFlight(nullptr);
}

// An actor of the runner slots who may still move on: on the field, not
// out, not yet home.
ACTORSTRUCT *liverunner(int k)
{
    ACTORSTRUCT *r = gamestate.runners[k];
    if (r == nullptr || !RULES_IsActive(r) || RULES_IsOut(r) || r->basereached >= BASE_SCORED)
        return nullptr;
    return r;
}

} // namespace

// ---------------------------------------------------------------------------
// The field zone.

static int lastballzone = 0;

int RULES_BallZone(int x, int z, int flag)
{
    if (flag == 1)
        return lastballzone;
    int a = ((atan16(-x, z) >> 6) + 128) & 1023;
    int32_t d = length2d(x, z);
    bool wedge = a >= 117 && a <= 395;
    static const int32_t home[3] = {0, 0, 0};
    int32_t point[3] = {x, 0, z};
    int zone;
    if (d <= 448 && FLOW_Play()[PLAY_CONTACTKIND] != 3)
        zone = 9;
    else if (!wedge)
        zone = WALL_PathCrosses(home, point) ? -4 : a >= 897 ? -1 : -3;
    else if (int32_t in[3] = {x - 160, 0, z + 160}; WALL_PathCrosses(home, in))
        zone = 10;
    else if (a < 140 || a > 372)
        zone = 7;
    else if (d > 2160)
        zone = a < 210 ? 1 : a < 302 ? 0 : 2;
    else if (d <= 448)
        zone = -1;
    else if ((d < 800 && a > 190 && a < 322) || (a > 240 && a < 272))
        zone = 8;
    else
        zone = a < 190 ? 3 : a < 256 ? 4 : a < 322 ? 6 : 5;
    lastballzone = zone;
    return zone;
}

// ---------------------------------------------------------------------------
// Contact (FLOW_BALLHIT).

// How well the ball was struck, for the contact call: a fly or a liner
// beyond 4480 units is 2, a shorter fly 0, a shorter liner 1; ground balls
// 4 (kind 2) and 3 (kind 3).
int FLOW_HitQuality(void)
{
    const BALLSTRUCT &b = gamestate.ball;
    int kind = FLOW_Play()[PLAY_CONTACTKIND];
    bool deep = b.landingDistance > DEEP_LANDING;
    switch (kind) {
    case 1: return deep ? 2 : 0;
    case 2: return 4;
    case 3: return 3;
    case 4: return deep ? 2 : 1;
    default: return 0;
    }
}

void FLOW_AnnounceContact(void)
{
    GAMESTATESTRUCT &g = gamestate;
    uint8_t *play = FLOW_Play();
    int kind = play[PLAY_CONTACTKIND];
    if (kind == 5) {
        // 0 a bunt with nobody on third, 2 with him running home: a squeeze.
        ACTORSTRUCT *third = g.runners[3];
        int how = third == nullptr ? 0 : third->targetbase == BASE_SCORED && RULES_IsRunning(third) ? 2 : 1;
        FLOW_Announce(5, "AnnounceBunt");
        PBP_AnnounceBunt(1, how, FLOW_PlayerId(g.batter));
        return;
    }
    if (kind == 0)
        return;
    const BALLSTRUCT &b = g.ball;
    int zone;
    if (kind == 2 || kind == 3) {
        int32_t ahead16[3];
        BALL_PredictPosition(ahead16, 60);
        zone = RULES_BallZone(ahead16[0] >> 16, ahead16[2] >> 16, 0);
    } else {
        zone = RULES_BallZone(b.targetPoint[0], b.targetPoint[2], 0);
    }
    if (zone == 10) {
        FLOW_Announce(5, "Longball");
        PBP_Longball(play[PLAY_DERBY]);
        play[PLAY_LONGBALLCALL] = 1;
        CROWDEVENT_LongBall();
        return;
    }
    // The announcer keeps up with the play: no contact call while speech
    // is far behind.
    if (commentaryavailable.load() && SNDstreamqueued() >= CONTACT_QUEUELIMIT)
        return;
    FLOW_Announce(5, "HitSpecificPitch");
    PBP_HitSpecificPitch(FLOW_HitQuality(), zone, FLOW_HitFar(), play[PLAY_BATTERLEFT]);
    play[PLAY_SPECIFICPITCH] = 1;
}

int FLOW_HitFar(void)
{
    const BALLSTRUCT &b = gamestate.ball;
    return length2d(b.velocity16[0] >> 16, b.velocity16[2] >> 16) > FAR_SPEED ? 1 : 0;
}

void FLOW_FairContactPoint(const int32_t ball[3], int32_t out[3])
{
    out[0] = ball[0];
    out[1] = ball[1];
    out[2] = ball[2];
    if (out[2] < 0) {
        out[0] += out[2];
        out[2] = 0;
    }
    if (out[0] > 0) {
        out[2] += out[0];
        out[0] = 0;
    }
}

void FLOW_State16(void)
{
    GAMESTATESTRUCT &g = gamestate;
    uint8_t *play = FLOW_Play();
    ACTOR_SetAllReactionDelays();
    play[PLAY_STRIKES]++;
    int32_t contact[3];
    FLOW_FairContactPoint(g.ball.position, contact);
    BATTER_HitBall(contact);
    RULES_CancelSteals();
    // A drive to the wall gets the shot from behind the fence.
    if (length2d(g.ball.targetPoint[0], g.ball.targetPoint[2]) > WALLSHOT_DISTANCE) {
        static const int32_t home[3] = {0, 0, 0};
        const int32_t back[3] = {g.ball.targetPoint[0] + 160, 0, g.ball.targetPoint[2] - 160};
        if (WALL_PathCrosses(home, back))
            CAMERA_RequestShot(20, 0);
    }
    if (g.catcher != nullptr)
        FIELDER_ResetAction(g.catcher, 128);
    FIELDER_FindNearestToBall();
    FIELDER_UpdateHumanFielders();
    RULES_SetForces();
    RULES_SetContactReactions();
    RULES_BaseRunningTick();
    FIELDER_StandUp();
    FIELDER_PositionForPlay(2);
    CROWDEVENT_BallHit();
    FLOW_HidePitchOverlays();
    OVERLAY_Hide(OVERLAY_ID_FIELD_MARKER);
    bool outfielder = false;
    for (ACTORSTRUCT *a : g.nearest)
        if (a != nullptr && FIELDER_Slot(a) >= SLOT_LEFT)
            outfielder = true;
    if (!outfielder)
        DEFENSE_SetOutfieldPreset(OUTFIELD_CHASEPRESET, 1, 1);
    FLOW_AnnounceContact();
    int kind = play[PLAY_CONTACTKIND];
    if (kind == 1 || kind == 4) {
        static const int32_t home[3] = {0, 0, 0};
        if (!WALL_PathCrosses(home, g.ball.targetPoint))
            RENDER_SetBallShadow(1);
    }
    play[PLAY_FIELDERSWITCHED] = 0;
    chargepitcher(g.batter);
    play[PLAY_PLAYLIVE] = 1;
    play[PLAY_CAMERAMODE1] = 0;
    FLOW_Goto(FLOW_BALLINPLAY);
}

// ---------------------------------------------------------------------------
// The ball in play (FLOW_BALLINPLAY) and the play that goes on
// (FLOW_PLAYON).

void FLOW_State17(void)
{
    GAMESTATESTRUCT &g = gamestate;
    uint8_t *play = FLOW_Play();
    play[PLAY_RUNPHASE] = 3;
    if (FLOW_IsGameOver()) {
        FLOW_Goto(FLOW_PLAYCOMMENT);
        return;
    }
    FLOW_UmpiresWatchRunners();
    if (!play[PLAY_FIELDERSWITCHED])
        switchfielder();
    FIELDER_UpdateHumanFielders();
    RULES_BaseRunningTick();
    FIELDER_GrabBallAll();
    FIELDER_CheckCollision();
    RULES_ClearOutRunners(0);
    if (ballfoul() && !play[PLAY_FOULBALL]) {
        CROWDEVENT_PlayReaction();
        play[PLAY_FOULTIMER] = 0;
        play[PLAY_FOULBALL] = 1;
    } else if (play[PLAY_FOULBALL] && g.holder == nullptr) {
        FLOW_Count8(PLAY_FOULTIMER, FLOW_FrameTicks());
        if (play[PLAY_FOULTIMER] > FOUL_WAIT) {
            FLOW_FoulBall();
            FLOW_Goto(FLOW_PLAYCOMMENT);
        }
        return;
    }
    if (outofplay() && !ballfoul()) {
        int kind = g.ball.kind;
        if (kind == BALLKIND_THROWN || kind == BALLKIND_DEFLECTED) {
            thrownoutofplay();
        } else if (g.ball.airborne) {
            FLOW_Goto(FLOW_HOMERUN);
        } else {
            OVERLAY_HideAllButCall();
            play[PLAY_GROUNDRULE] = 1;
            FLOW_Goto(FLOW_GROUNDRULEDOUBLE);
        }
        return;
    }
    if (g.holder == nullptr)
        return;
    if (play[PLAY_FOULBALL]) {
        FLOW_FoulBall();
        FLOW_Goto(FLOW_PLAYCOMMENT);
        return;
    }
    FIELDER_PositionForPlay(2);
    RENDER_SetBallShadow(0);
    DEFENSE_SetOutfieldPreset(OUTFIELD_CHASEPRESET, 1, 1);
    FLOW_Goto(FLOW_PLAYON);
}

// A throw to a base goes to its cover man, or to the fielder whose base
// it is when nobody was sent to cover it. When that is the holder himself,
// or he stands on it, the throw goes to nobody but him, wherever he
// stands: a computer fielder keeps the ball as when his choice is to hold
// it. (A computer catcher who took a pitch-out wide of the plate with
// nobody on chooses home, his own base, for the batter in the box; the
// play must not wait for a throw he will never make.)
static bool throwstohimself(const ACTORSTRUCT *h, int choice)
{
    if (choice < 1 || choice > 4)
        return false;
    if (RULES_HolderBase() == choice)
        return true;
    const ACTORSTRUCT *cover = gamestate.coverers[choice == 4 ? 0 : choice];
    return (cover != nullptr ? cover : FIELDER_DesignatedCover(choice)) == h;
}

void FLOW_State24(void)
{
    GAMESTATESTRUCT &g = gamestate;
    uint8_t *play = FLOW_Play();
    if ((play[PLAY_PITCHKIND] == PITCHKIND_POUT || play[PLAY_PICKOFFPLAY]) && g.holder != nullptr &&
        g.holder != g.pitcher)
        play[PLAY_RUNPHASE] = 3;
    FIELDER_Throw();
    FIELDER_ReceiveThrow();
    FIELDER_UpdateHumanFielders();
    RULES_BaseRunningTick();
    RUNNER_SlideOrTag();
    RULES_ClearOutRunners(0);
    FIELDER_CheckCollision();
    BATTER_SettleAfterPitch();
    if (outofplay() && !ballfoul()) {
        if (g.ball.kind == BALLKIND_THROWN || g.ball.kind == BALLKIND_DEFLECTED)
            thrownoutofplay();
        return;
    }
    if (play[PLAY_FIELDOUTCOME] == LOOSE_BALL) {
        CAMERA_RequestShot(0, 0);
        play[PLAY_FIELDOUTCOME] = 0;
        FIELDER_FindNearestToBall();
        FLOW_Goto(FLOW_BALLINPLAY);
        return;
    }
    if (play[PLAY_OUTS] >= 3 || FLOW_IsGameOver()) {
        FLOW_Goto(FLOW_PLAYCOMMENT);
        return;
    }
    if (g.ball.live || g.holder == nullptr)
        return;
    ACTORSTRUCT *h = g.holder;
    if (h == g.pitcher) {
        if (h->motion.callback != nullptr || RULES_RunnersUnsettled()) {
            play[PLAY_CAMERAMODE1] = 0;
            g.pitcherhold = 0;
            return;
        }
        const int32_t *mound = g.fieldpoints.spots[FIELDSPOT_MOUND];
        bool onmound = h->position[0] == mound[0] && h->position[2] == mound[2];
        if (onmound)
            PITCHER_IdleBetweenPitches();
        g.pitcherhold = static_cast<uint16_t>(g.pitcherhold + FLOW_FrameTicks());
        if (g.pitcherhold > PITCHER_HOLDWAIT) {
            if (!onmound)
                ACTOR_RunTo(h, h->position, mound, TARGET_SPOT);
            FLOW_Goto(FLOW_PLAYCOMMENT);
        }
        return;
    }
    if (play[PLAY_CAMERAMODE1] == 1 &&
        (RULES_RunnersUnsettled() || h != g.catcher || h->runticks != 0))
        play[PLAY_CAMERAMODE1] = 0;
    if (h == g.catcher && !RULES_RunnersUnsettled() && h->control != nullptr) {
        FLOW_Goto(FLOW_PLAYCOMMENT);
        return;
    }
    int choice = play[PLAY_THROWTARGET];
    // A person's fielder keeps the ball while the person decides, whatever
    // base his throw choice names.
    bool keeps = h->control == nullptr && throwstohimself(h, choice) && !RULES_RunnersUnsettled();
    if (choice == THROW_HOLD || keeps) {
        FLOW_Count8(PLAY_HOLDERWAIT, FLOW_FrameTicks());
        if (h->control != nullptr && h->control->current != 0)
            play[PLAY_HOLDERWAIT] = 0;
    } else {
        play[PLAY_HOLDERWAIT] = 0;
    }
    // A fielder who keeps the ball with nobody to play on ends the play;
    // the pitcher gets the ball back before the next pitch.
    if (play[PLAY_HOLDERWAIT] > FIELDER_HOLDWAIT && !RULES_RunnersUnsettled())
        FLOW_Goto(FLOW_PLAYCOMMENT);
}

// ---------------------------------------------------------------------------
// Home runs, balls out of play, walks.

void FLOW_State18(void)
{
    uint8_t *play = FLOW_Play();
    OVERLAY_HideAllButCall();
    if (play[PLAY_LONGBALLCALL]) {
        GAMESTATESTRUCT &g = gamestate;
        const BALLSTRUCT &b = g.ball;
        int side = FLOW_BattingSide();
        bool slam = g.runners[1] != nullptr && g.runners[2] != nullptr && g.runners[3] != nullptr;
        // The flag is 1 with the visitors at bat: the home club's own home
        // runs are called with its name.
        FLOW_Announce(11, "Homerun");
        PBP_Homerun(slam ? 1 : 0, FLOW_ClubOf(side), side == 1 ? 1 : 0);
        // 1 when it left the park still well short of where it lands.
        int left = -1;
        if (b.overWall) {
            const int32_t home[3] = {0, 0, 0};
            int togo = FLOW_GroundDistance(b.targetPoint, home) - FLOW_GroundDistance(b.position, home);
            left = togo >= 10 ? 1 : 0;
        }
        static const int32_t home[3] = {0, 0, 0};
        // Off the wall and out, the distance in feet, 1 with the home side
        // at bat.
        FLOW_Announce(12, "PlayHomerComment");
        PBP_PlayHomerComment(left, b.touchedWall, FLOW_GroundDistance(b.targetPoint, home), side == 0 ? 1 : 0);
        play[PLAY_LONGBALLCALL] = 0;
    }
    CROWDEVENT_HomeRun();
    FLOW_BeginBreak(); // the trot
    play[PLAY_HOMERUN] = 1;
    FLOW_Set16(PLAY_TROTTIMER, 0);
    FIELDER_ReturnToPositions();
    OVERLAY_Show(OVERLAY_ID_DISTANCE, nullptr);
    CAMERA_RequestHomeRunCam();
    STATS_RecordHitDirection();
    FLOW_Goto(FLOW_HOMERUNTROT);
}

void FLOW_State19(void)
{
    GAMESTATESTRUCT &g = gamestate;
    uint8_t *play = FLOW_Play();
    int trot = FLOW_Get16(PLAY_TROTTIMER);
    if (trot > TROT_CAMERA)
        play[PLAY_CAMERAMODE2] = 1;
    trot += FLOW_FrameTicks();
    FLOW_Set16(PLAY_TROTTIMER, trot);
    FLOW_CrowdCueButtons(FLOW_BattingSide());
    if (!play[PLAY_TROTBALLOUT] && trot < TROT_BALLOUT) {
        play[PLAY_TROTBALLOUT] = 1;
        g.ball.overWall = 0;
        BALL_StopFlight(nullptr);
    }
    int done = RULES_HomeRunTrot();
    FIELDER_ReturnToPositions();
    if (done == 1 && !OVERLAY_IsShown(OVERLAY_ID_DISTANCE)) {
        FLOW_Goto(FLOW_PLAYCOMMENT);
        play[PLAY_CAMERAMODE1] = 1;
    }
}

void FLOW_State20(void)
{
    uint8_t *play = FLOW_Play();
    if (play[PLAY_GROUNDRULE] == 1) {
        STATS_RecordHitDirection();
        play[PLAY_GROUNDRULE] = 2;
    }
    bool sent = false;
    for (int k = 0; k < 4; k++) {
        ACTORSTRUCT *r = liverunner(k);
        // A runner standing still is sent on, whatever his target: one who
        // pulled up, or stands in his lead stance, still aims at the next
        // base without going there.
        if (r == nullptr || r->basereached >= k + 2 || RULES_IsRunning(r))
            continue;
        RULES_SendRunner(r, r->basereached, r->basereached + 1, SEND_ADVANCE);
        sent = true;
    }
    bool moving = false;
    for (int k = 0; k < 4; k++)
        if (ACTORSTRUCT *r = liverunner(k); r != nullptr && r->basereached < k + 2)
            moving = true;
    if (!sent && !moving)
        FLOW_Goto(FLOW_PLAYCOMMENT);
}

// The base each runner slot is owed; kept apart from his award base, which
// his arrival at the next base overwrites on the way.
static uint8_t &owed(int k)
{
    return gamestate.play.b[(k < 2 ? PLAY_OWEDFIRST : PLAY_OWEDTHIRD) + (k & 1)];
}

void FLOW_StartOneBaseAward(void)
{
    for (int k = 0; k < 4; k++) {
        owed(k) = 0;
        ACTORSTRUCT *r = liverunner(k);
        if (r == nullptr || (k == 0 && (r->targetbase < BASE_FIRST || r->targetbase > BASE_SCORED)))
            continue;
        int target = r->targetbase <= BASE_SCORED ? r->targetbase : r->basereached;
        int award = target + 1;
        r->awardbase = static_cast<uint8_t>(award > BASE_SCORED ? BASE_SCORED : award);
        owed(k) = r->awardbase;
    }
    FLOW_Play()[PLAY_ONEBASE] = 0;
}

void FLOW_State21(void)
{
    uint8_t *play = FLOW_Play();
    if (play[PLAY_ONEBASE])
        FLOW_StartOneBaseAward();
    bool pending = false;
    for (int k = 0; k < 4; k++) {
        ACTORSTRUCT *r = liverunner(k);
        if (r == nullptr || owed(k) <= r->basereached)
            continue;
        pending = true;
        if (!RULES_IsRunning(r))
            RULES_SendRunner(r, r->basereached, r->basereached + 1, SEND_ADVANCE);
    }
    if (!pending)
        FLOW_Goto(FLOW_PLAYCOMMENT);
}

void FLOW_State22(void)
{
    GAMESTATESTRUCT &g = gamestate;
    uint8_t *play = FLOW_Play();
    play[PLAY_CAMERAMODE1] = 0;
    OVERLAY_Show(OVERLAY_ID_CALL, "Walk");
    CAMERA_RequestShot(RULES_BasesLoaded() ? 22 : 21, 0);
    if (!motiondone(g.umpires[0].motion) || g.batter == nullptr)
        return;
    OVERLAY_Hide(OVERLAY_ID_FIELD_MARKER);
    FIELDER_StandUp();
    RULES_SetForces();
    // He leaves his routine in the box for the walk to first.
    g.batter->motion.flags = 0;
    g.batter->motion.callback = nullptr;
    RULES_SendRunner(g.batter, BASE_HOME, BASE_FIRST, SEND_FORCED);
    FLOW_Goto(FLOW_WALKORHITBATTER);
}

void FLOW_State23(void)
{
    GAMESTATESTRUCT &g = gamestate;
    uint8_t *play = FLOW_Play();
    OVERLAY_Show(OVERLAY_ID_CALL, "Walk");
    play[PLAY_RUNPHASE] = 4;
    RULES_HoldUnforcedRunners();
    PITCHER_IdleBetweenPitches();
    if (g.batter == nullptr || !motiondone(g.batter->motion))
        return;
    play[PLAY_CAMERAMODE1] = 0;
    if (!RULES_AllRunnersArrived())
        return;
    ACTORSTRUCT *thrower = g.thrower;
    BALL_SetHolder(g.catcher);
    g.ball.kind = BALLKIND_THROWN;
    if (thrower != nullptr && thrower->control != nullptr)
        CONTROL_TryAttach(g.catcher, thrower->control);
    BALL_ClearFlight();
    g.receiver = nullptr;
    chargepitcher(g.batter);
    FLOW_Goto(FLOW_PLAYCOMMENT);
}

// ---------------------------------------------------------------------------
// Callbacks of the players' motions.

// The batter hit by the pitch goes to first as a forced runner.
void FLOW_BatterRunCallback(MOTIONSTATESTRUCT *state)
{
    state->callback = nullptr;
    state->flags = 0;
    if (state->actor != nullptr)
        RULES_SendRunner(state->actor, BASE_HOME, BASE_FIRST, SEND_FORCED);
}

void FLOW_Motion95Callback(MOTIONSTATESTRUCT *state)
{
    state->callback = nullptr;
    state->flags = 0;
    MOTION_Start(state, 95, MOTION_KEEPFACING, 0);
}
