// The delivery and the pitch: the pitcher's windup or a pickoff throw, the
// ball leaving his hand at the delivery's frame event, and the call on a
// pitch not put in play.
#include "game/audio/sound.h"
#include "game/league/settings.h"
#include "game/league/stats.h"
#include "game/present/camera.h"
#include "game/present/overlay.h"
#include "game/present/present.h"
#include "game/render/motion.h"
#include "game/match/baserun.h"
#include "game/match/control.h"
#include "game/match/flow.h"
#include "game/match/flowstate.h"
#include "game/match/game.h"
#include "game/match/rulesbook.h"
#include "game/sim/actor.h"
#include "game/sim/batter.h"
#include "game/sim/defense.h"
#include "game/sim/fielding.h"
#include "game/sim/manager.h"
#include "game/sim/pitching.h"
#include "game/sim/sim.h"
#include "lib/cmn/random.h"

namespace {

enum {
    DELIVERY_FACING = 640,
    FOLLOWTHROUGH_MOTION = 210,
    PITCHOUT_SIDESTEP = 48,
    HANDJOINT = 12,
    UMPIRE_STRIKE = 161,
    UMPIRE_STRIKEAFTER = 164,
    UMPIRE_STRIKEOUT = 160,
    FORCEDSTRIKE_ONCE = 1,
    FORCEDSTRIKE_OUT = 2,
};


void pitcherstat(int stat) { FLOW_PitcherStat(stat); }

void umpiremotion(int first, int then)
{
    UMPIRESTRUCT &u = gamestate.umpires[0];
    MOTION_Start(&u.motion, first, MOTION_KEEPFACING, 0);
    if (then >= 0)
        MOTION_QueueNext(&u.motion, then, MOTION_KEEPFACING, 1 << 16);
}

void pitchrecord(void)
{
    const uint8_t *play = FLOW_Play();
    GAMELOG_Write(GAMELOG_PITCH + (play[PLAY_PITCHKIND] % 10));
    GAMELOG_Write(FLOW_ShowPitchSpeed() & 0xFF);
    // The log keeps the cells of the pitch at the plate; the play state's
    // location byte stays the simulation's (the announcer reads its bands).
    GAMELOG_Write(FLOW_PitchLocationCode() & 0xFF);
}

} // namespace

// ---------------------------------------------------------------------------
// The delivery (FLOW_DELIVERY) and the pickoff throw (FLOW_PICKOFFTHROW).

void FLOW_StartDelivery(int deliverykind)
{
    GAMESTATESTRUCT &g = gamestate;
    uint8_t *play = FLOW_Play();
    if (!g.derbymode) {
        play[PLAY_RUNPHASE] = 1;
        play[PLAY_STEALSTATE] = 1;
        RULES_StartStealJumps();
        FIELDER_CoverOnSteal();
    }
    play[PLAY_DELIVERYKIND] = static_cast<uint8_t>(deliverykind);
    play[PLAY_DEADBALL] = 0; // live from the delivery
    FLOW_EndAtBatPhase();
    // A bank of one sequence has no move of its own from the stretch: the
    // windup serves.
    int motion = play[PLAY_PICKOFFMOVE] ? MOTION_PITCHERBANK + 1 : MOTION_PITCHERBANK;
    if (MOTION_GetSequence(motion) == nullptr)
        motion = MOTION_PITCHERBANK;
    if (g.pitcher != nullptr)
        MOTION_Start(g.pitcher, motion, DELIVERY_FACING, 0);
    play[PLAY_SCOREBOX] = 0;
    MANAGER_CloseStrategyMenus();
    OVERLAY_Hide(OVERLAY_ID_PITCH_MENU);
    OVERLAY_ClearPitchSelectFlag();
    OVERLAY_ClearControlHelp();
    play[PLAY_STRIKEFLAG] = 0;
    if (g.pitcher != nullptr)
        g.pitcher->actionword = 210;
}

void FLOW_State10(void)
{
    GAMESTATESTRUCT &g = gamestate;
    uint8_t *play = FLOW_Play();
    PITCHER_StartDelivery();
    PITCHER_IdleBetweenPitches();
    RULES_BaseRunningTick();
    FLOW_PickoffTick();
    MANAGER_HumanDefenceInput();
    MANAGER_HumanOffenceInput();
    BATTER_Update();
    int released = PITCHER_UpdatePitchSelect();
    play[PLAY_PLAYOVER] = 0;
    if (play[PLAY_PICKOFFACTIVE]) {
        play[PLAY_SCOREBOX] = 0;
        play[PLAY_BATTERUP] = 0;
        MANAGER_CloseStrategyMenus();
        OVERLAY_HideAllButCall();
        FIELDER_GetSet();
        OVERLAY_Show(OVERLAY_ID_FIELD_MARKER, nullptr);
        REPLAY_Reset();
        FLOW_Goto(FLOW_PICKOFFTHROW);
        return;
    }
    if (!released)
        return;
    FLOW_StartDelivery(PITCHER_DeliveryKind());
    if (!EMANAGER_OffencePanelActive())
        MANAGER_ChooseOffensePlan();
    MANAGER_ChooseSwingPlan();
    FIELDER_PositionForPlay(0);
    FIELDER_GetSet();
    ACTOR_UmpireFacePitch();
    OVERLAY_Show(OVERLAY_ID_FIELD_MARKER, nullptr);
    REPLAY_Reset();
    OVERLAY_Hide(OVERLAY_ID_SUMMARY);
    OVERLAY_Hide(OVERLAY_ID_BATTER_INTRO);
    uint16_t &pitches = g.pitchcounts[1 - FLOW_BattingSide()];
    if (pitches < 0xFFFF)
        pitches++;
    FLOW_Goto(FLOW_PITCHRESULT);
}

void FLOW_State11(void)
{
    GAMESTATESTRUCT &g = gamestate;
    uint8_t *play = FLOW_Play();
    FIELDER_PositionForPlay(2);
    play[PLAY_PICKOFFPLAY] = 1;
    CROWD_Excitement();
    play[PLAY_RUNPHASE] = 2;
    RULES_SetPickoffReactions();
    play[PLAY_STEALSTATE] = 1;
    play[PLAY_PLAYLIVE] = 1;
    g.thrower = g.pitcher;
    FLOW_Goto(FLOW_PLAYON);
    int base = play[PLAY_PICKOFFBASE];
    if (base >= 1 && base <= 3 && RULES_RunnerStandingOn(base) != nullptr)
        CAMERA_RequestShot(base == 1 ? 1 + (getrandom() & 1) : base + 1, 20);
}

// ---------------------------------------------------------------------------
// The release.

void FLOW_PitchReleaseEvent(MOTIONSTATESTRUCT *state)
{
    GAMESTATESTRUCT &g = gamestate;
    ACTORSTRUCT *pitcher = state != nullptr ? state->actor : nullptr;
    if (pitcher == nullptr)
        return;
    BATTER_WalkToPlate(0);
    g.play.b[PLAY_STRETCH] = 0;
    state->callback = FLOW_FollowThroughCallback;
    FLOW_ReleasePitch();
    CROWDEVENT_PitchRelease();
    if (g.batter != nullptr)
        g.batter->motionevent |= 8;
}

void FLOW_ReleaseWithoutDelivery(void)
{
    // No bank has been loaded for this pitcher (his file missing or damaged,
    // and none before it): his delivery never started, so no frame of it
    // will let the ball go. He lets it go where he stands.
    ACTORSTRUCT *pitcher = gamestate.pitcher;
    if (pitcher == nullptr || gamestate.holder != pitcher)
        return;
    int32_t sequence = pitcher->motion.sequence;
    if (sequence < 0 || !(sequence & MOTION_PITCHERBANK))
        FLOW_PitchReleaseEvent(&pitcher->motion);
}

void FLOW_PitchMeterTick(void)
{
    // From the decision until his delivery lets the ball go, the meter
    // counts the ticks and those the person kept the pitch button down.
    ACTORSTRUCT *pitcher = gamestate.pitcher;
    if (pitcher != nullptr && gamestate.holder == pitcher)
        PITCHER_UpdatePitchMeter();
}

void FLOW_FollowThroughCallback(MOTIONSTATESTRUCT *state)
{
    state->callback = nullptr;
    MOTION_Start(state, FOLLOWTHROUGH_MOTION, DELIVERY_FACING, 0);
}

void FLOW_CatcherStandCallback(MOTIONSTATESTRUCT *state)
{
    state->callback = nullptr;
    if (state->actor != nullptr)
        FIELDER_ResetAction(state->actor, 128);
}

void FLOW_ClearMotionFlagsCallback(MOTIONSTATESTRUCT *state)
{
    state->flags = 0;
}

void FLOW_ReleasePitch(void)
{
    GAMESTATESTRUCT &g = gamestate;
    uint8_t *play = FLOW_Play();
    ACTORSTRUCT *pitcher = g.pitcher;
    if (pitcher == nullptr)
        return;
    if (!play[PLAY_DERBY])
        FLOW_HidePitchOverlays();
    STATTEXT_ClearBlurb();
    PITCHER_ComputeRelease();
    int32_t hand[3];
    MOTION_GetJointPosition(&pitcher->motion, HANDJOINT, hand);
    int zoneu = (static_cast<int8_t>(play[PLAY_STRIKEZONE + ZONEBYTE_LEASTU]) +
                 static_cast<int8_t>(play[PLAY_STRIKEZONE + ZONEBYTE_GREATESTU])) / 2;
    int zoney = (static_cast<int8_t>(play[PLAY_STRIKEZONE + ZONEBYTE_TOP]) +
                 static_cast<int8_t>(play[PLAY_STRIKEZONE + ZONEBYTE_BOTTOM])) / 2;
    if (play[PLAY_PITCHKIND] == PITCHKIND_POUT) {
        // The pitch-out goes wide of the batter; the catcher stands for it.
        g.pitchaim[0] = play[PLAY_BATTERLEFT] ? -PITCHOUT_SIDESTEP : PITCHOUT_SIDESTEP;
        if (g.catcher != nullptr)
            g.catcher->motion.callback = FLOW_CatcherStandCallback;
    }
    int u = zoneu + g.pitchaim[0];
    // u across the plate at the plate plane: x = z = u / sqrt 2.
    int32_t across = static_cast<int32_t>((static_cast<int64_t>(u) * 0xB505) >> 16);
    const int32_t target[3] = {across, zoney + g.pitchaim[1], across};
    BALL_ReleasePitch(hand, target);
    PITCHER_MarkPitchReleased();
    g.thrower = pitcher;
    g.receiver = g.catcher;
}

// ---------------------------------------------------------------------------
// The pitch's result (FLOW_PITCHRESULT) and the count (FLOW_STRIKE,
// FLOW_BALL, FLOW_AFTERCOUNT).

void FLOW_State12(void)
{
    GAMESTATESTRUCT &g = gamestate;
    uint8_t *play = FLOW_Play();
    FLOW_PitchMeterTick();
    FLOW_ReleaseWithoutDelivery();
    RULES_BaseRunningTick();
    FIELDER_CoverOnSteal();
    BALL_UpdatePitchAftertouch();
    int stolen = 0;
    if (play[PLAY_STEALSTATE] == 1 && RULES_StealUnderway(&stolen)) {
        play[PLAY_STEALSTATE] = 2;
        FLOW_Announce(16, "ActiveStealComment");
        PBP_ActiveStealComment(stolen);
        CROWDEVENT_StealStart();
    }
    if (play[PLAY_HITBYPITCH] == 1 && g.ball.position[2] < 32) {
        FLOW_InsidePitch();
        if (play[PLAY_HITBYPITCH] == 1) {
            pitcherstat(61);
            pitchrecord();
            CAMERA_RequestNewCam();
            FLOW_Goto(FLOW_WALKORHITBATTER);
            return;
        }
    }
    int r = BATTER_Update();
    if (r == 0)
        return;
    pitchrecord();
    if (r != -1) {
        if (g.batter->batterstatus & BATTERSTATUS_SWINGING)
            ACTOR_SetCallback(g.batter, BATTER_SwingEndCallback, 0);
        else
            BATTER_SwingEndCallback(&g.batter->motion);
        pitcherstat(62);
        g.batter->targetbase = BASE_FIRST;
        FLOW_Goto(FLOW_BALLHIT);
        return;
    }
    // The pitch is over and called. A hit marked on its last tick, still
    // short of the plate (a pitch in the dirt that reaches a left-handed
    // batter's feet), was never played as a hit batter: it stays a ball or
    // a strike. Left marked, the booking would send him to first in the
    // statistics while he stood in his box, and the next batter came up
    // beside him.
    play[PLAY_HITBYPITCH] = 0;
    int32_t &forced = g.hiddenaction;
    bool strike = play[PLAY_SWINGSTARTED] || forced == FORCEDSTRIKE_ONCE || forced == FORCEDSTRIKE_OUT ||
                  play[PLAY_STRIKEFLAG];
    if (forced == FORCEDSTRIKE_ONCE)
        forced = 0;
    pitcherstat(strike ? 62 : 61);
    FLOW_Goto(strike ? FLOW_STRIKE : FLOW_BALL);
}

void FLOW_State13(void)
{
    GAMESTATESTRUCT &g = gamestate;
    uint8_t *play = FLOW_Play();
    play[PLAY_STRIKECALLED] = 1;
    FLOW_ShowPitchSpeed();
    if (g.hiddenaction == FORCEDSTRIKE_OUT) {
        play[PLAY_STRIKES] = 2;
        g.hiddenaction = 0;
    }
    play[PLAY_STRIKES]++;
    if (play[PLAY_STRIKES] < 3) {
        umpiremotion(UMPIRE_STRIKE, UMPIRE_STRIKEAFTER);
    } else {
        CAMERA_RequestShot(play[PLAY_BATTINGSIDE] == 0 ? 18 : 19, 0);
        CAMERA_RequestShot(0, 240);
        CAMERA_RequestNewCam();
        play[PLAY_STRIKEOUT] = 1;
        pitcherstat(17);
        umpiremotion(UMPIRE_STRIKEOUT, -1);
        g.batter->status |= STATUS_OUTCALLSHOWN;
        FLOW_UpdateMomentum();
    }
    FLOW_CatcherTakesBall();
    FLOW_NonHitPitchResult();
    OVERLAY_Show(OVERLAY_ID_CALL, "Strike");
    FLOW_Goto(FLOW_AFTERCOUNT);
}

void FLOW_State14(void)
{
    uint8_t *play = FLOW_Play();
    play[PLAY_BALLCALLED] = 1;
    play[PLAY_BALLS]++;
    OVERLAY_Show(OVERLAY_ID_CALL, "Ball");
    FLOW_ShowPitchSpeed();
    FLOW_CatcherTakesBall();
    FLOW_NonHitPitchResult();
    if (play[PLAY_BALLS] >= 4)
        CAMERA_RequestNewCam();
    FLOW_Goto(play[PLAY_BALLS] >= 4 ? FLOW_BALLFOUR : FLOW_AFTERCOUNT);
}

void FLOW_State15(void)
{
    GAMESTATESTRUCT &g = gamestate;
    uint8_t *play = FLOW_Play();
    FIELDER_StandUp();
    BATTER_SettleAfterPitch();
    FLOW_UmpiresWatchRunners();
    // Strike three is an out the moment it is called, though it is booked
    // only once the batter walks off: with two out it ends the half, and
    // no runner may be played on after it (a tag would be a fourth out).
    int outs = play[PLAY_OUTS] + (play[PLAY_STRIKEOUT] && g.batter != nullptr && !RULES_IsOut(g.batter) ? 1 : 0);
    int stolen = 0;
    if ((RULES_StealUnderway(&stolen) || play[PLAY_PITCHKIND] == PITCHKIND_POUT) && outs < 3) {
        FIELDER_ChooseThrowBase();
        FIELDER_PositionForPlay(3);
        FLOW_HidePitchOverlays();
        play[PLAY_PITCHSETTLED] = 1;
        play[PLAY_STEALSTATE] = 1;
        play[PLAY_RUNPHASE] = 3;
        play[PLAY_PLAYLIVE] = 1;
        if (g.pitcher != nullptr)
            g.pitcher->actionstatus = 0;
        FLOW_Goto(FLOW_PLAYON);
        return;
    }
    RULES_SettleRunners();
    FIELDER_PositionForPlay(1);
    FLOW_Goto(FLOW_PLAYCOMMENT);
}
