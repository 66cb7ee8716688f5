// The batter coming up and every pitch's set-up: the announcement, the walk
// to the plate, the fielders and the catcher settling, the pre-pitch
// decisions and the manager's wait.
#include "game/audio/sound.h"
#include "game/league/settings.h"
#include "game/league/statfmt.h"
#include "game/present/camera.h"
#include "game/present/emanager.h"
#include "game/present/overlay.h"
#include "game/render/motion.h"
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
#include "game/sim/manager.h"
#include "game/sim/pitching.h"
#include "game/sim/sim.h"
#include "lib/cmn/random.h"
#include "lib/snd/snd.h"

void RULES_BaseRunningTick(void);

namespace {

enum { CROUCH_MOTION = 98, CROUCH_FACING = 128 };

bool battermanagermode(void) { return EMANAGER_IsActive() != 0; }

int count(int balls, int strikes)
{
    const uint8_t *play = FLOW_Play();
    return play[PLAY_BALLS] == balls && play[PLAY_STRIKES] == strikes;
}

// The announcer's line before the pitch: the first that applies. The game
// draws stop at the first clause that fails, so both linked machines draw
// alike.
void prepitchline(void)
{
    GAMESTATESTRUCT &g = gamestate;
    uint8_t *play = FLOW_Play();
    int side = FLOW_BattingSide();
    int inning = play[PLAY_INNING], innings = play[PLAY_INNINGS];
    if (MANAGER_DecideHitAndRun() && (count(1, 0) || count(0, 1))) {
        FLOW_Announce(16, "PrePitchHitNRun");
        PBP_PrePitchHitNRun();
        return;
    }
    if (MANAGER_DecideSacrificeFly() && count(0, 0)) {
        // One run behind late in the game: the run matters.
        bool late = 2 * inning >= innings && g.runs[side] + 1 == g.runs[1 - side];
        FLOW_Announce(16, "PrePitchSacFly");
        PBP_PrePitchSacFly(late ? 1 : 0);
        return;
    }
    if ((GAME_Random() & 1) == 0 && count(3, 0) && (GAME_Random() & 1) == 1) {
        FLOW_Announce(16, "PrePitchTakePitch");
        PBP_PrePitchTakePitch();
        return;
    }
    if ((GAME_Random() & 3) == 0 && count(2, 0)) {
        int back = inning - 1 > 5 ? 5 : inning - 1;
        if (GAMELOG_StrikeRate(back) < 65 && (GAME_Random() & 1) == 1) {
            FLOW_Announce(16, "PrePitchTakePitch");
            PBP_PrePitchTakePitch();
            return;
        }
    }
    if (MANAGER_DecideIntentionalWalk(g.ondeck) && play[PLAY_BALLS] == 2) {
        int bside = (g.batter->lineupword & LINEUP_SIDE) ? 1 : 0, slot = static_cast<int>(g.batter->lineupword & 0x1F);
        bool hitter = STATFMT_BattingAverage(bside, slot, nullptr, 0, 0) >= 300;
        FLOW_Announce(16, "PrePitchIntentionalWalk");
        PBP_PrePitchIntentionalWalk(hitter ? 1 : 0);
        play[PLAY_WALKFLAG] = 1;
        return;
    }
    ACTORSTRUCT *first = g.runners[1];
    bool firstonly = first != nullptr && !RULES_IsOut(first) && g.runners[2] == nullptr && g.runners[3] == nullptr;
    if ((getrandom() & 1) && firstonly && count(0, 0) && play[PLAY_OUTS] < 2) {
        FLOW_Announce(16, "PrePitchMoveRunner");
        PBP_PrePitchMoveRunner(inning, innings, g.runs[side], g.runs[1 - side]);
    }
}

bool onspot(const ACTORSTRUCT *a, int slot)
{
    const int32_t *spot = gamestate.fieldpoints.spots[slot];
    return a != nullptr && a->position[0] == spot[0] && a->position[2] == spot[2];
}

} // namespace

void FLOW_State05(void)
{
    GAMESTATESTRUCT &g = gamestate;
    uint8_t *play = FLOW_Play();
    FLOW_SetBatter();
    PITCHER_ReturnBall();
    MANAGER_CheckPinchHitter();
    if (g.batter == nullptr)
        return;

    // The situation the crowd reads: the outs and the home side's lead.
    play[PLAY_SITUATIONOUTS] = play[PLAY_OUTS];
    play[PLAY_SITUATIONMARGIN] = static_cast<uint8_t>(static_cast<int8_t>(g.runs[0] - g.runs[1]));
    FLOW_BatterComment();

    GAMELOG_Write(GAMELOG_NEWBATTER);
    GAMELOG_Write(GAMELOG_PlayerByte(g.batter));

    // He starts at home, and an out he made before is no longer his.
    g.batter->basereached = g.batter->startbase = g.batter->awardbase = BASE_HOME;
    g.batter->status &= ~static_cast<uint32_t>(STATUS_OUT | STATUS_OUTCALLSHOWN);
    CROWDEVENT_BatterUp();
    RULES_LoadRunnerSlots();
    g.plans[0].kind = STRATEGY_NONE;
    play[PLAY_WALKFLAG] = 0;
    play[PLAY_BALLS] = play[PLAY_STRIKES] = 0;
    play[PLAY_STRIKEOUT] = 0;

    BATTER_SetSide();
    BATTER_WalkToPlate(5);
    DEFENSE_ShadeOutfieldForBatter(1);
    DEFENSE_ShadeInfieldForBatter(1);
    if (battermanagermode())
        EMANAGER_ReapplyAlignment();
    if (g.catcher != nullptr && g.catcher->actionword == 0)
        FIELDER_ResetAction(g.catcher, 128);
    FIELDER_PositionForPlay(1);

    OVERLAY_Show(OVERLAY_ID_BATTER_BOX, nullptr);
    CONTROL_AttachNextBatting(g.batter);
    FLOW_CallPlayHook(4);
    play[PLAY_BATTERUP] = 1;
    FLOW_Goto(FLOW_BATTERANNOUNCED);
}

void FLOW_State06(void)
{
    PITCHER_ReturnBall();
    FLOW_BeginAtBatPhase(); // the batter has been announced
    FLOW_Play()[PLAY_POSTPLAY] = 0;
    FLOW_Goto(FLOW_NEXTPITCH);
}

void FLOW_State07(void)
{
    PITCHER_ReturnBall();
    DEFENSE_ShadeOutfieldForBatter(0);
    DEFENSE_ShadeInfieldForBatter(0);
    BATTER_MaybeStepOut();
    if (!BATTER_IsReady())
        return;
    BATTER_Update();
    if (OVERLAY_IsShown(OVERLAY_ID_BATTER_BOX))
        return;
    FIELDER_PositionForPlay(1);
    FLOW_Play()[PLAY_BATTERUP] = 1;
    FLOW_Goto(FLOW_FIELDSETTLES);
    MANAGER_CheckPitchingChange();
    MANAGER_CheckFielderReplacements();
}

void FLOW_State08(void)
{
    GAMESTATESTRUCT &g = gamestate;
    uint8_t *play = FLOW_Play();
    PITCHER_ReturnBall();
    BATTER_Update();
    g.receiver = nullptr;
    if (OVERLAY_IsShown(OVERLAY_ID_INJURY) || OVERLAY_IsShown(OVERLAY_ID_SUBSTITUTION) || !onspot(g.pitcher, 1) || !onspot(g.catcher, 0)) {
        FIELDER_PositionForPlay(1);
        return;
    }
    if (!play[PLAY_CATCHERSET]) {
        if (g.catcher->motion.flags & MOTIONFLAG_LOCK)
            return;
        MOTION_Start(g.catcher, CROUCH_MOTION, CROUCH_FACING, 0);
        play[PLAY_CATCHERSET] = 1;
        if (MANAGER_DecideBunt() && count(0, 0)) {
            ACTORSTRUCT *first = g.runners[1], *third = g.runners[3];
            if (first != nullptr && !RULES_IsOut(first) && g.runners[2] == nullptr) {
                FLOW_Announce(16, "PrePitchSacBunt");
                PBP_PrePitchSacBunt();
            } else if (third != nullptr && !RULES_IsOut(third)) {
                FLOW_Announce(16, "PrePitchSqueezeBunt");
                PBP_PrePitchSqueezeBunt();
            } else {
                FLOW_Announce(16, "PrePitchBunt4Hit");
                PBP_PrePitchBunt4Hit();
            }
        }
        return;
    }
    RULES_ClearRunnerPlayFlags();
    CAMERA_RequestShot(0, 0);
    CAMERA_SetCue(9, 1);
    FLOW_Goto(FLOW_PREPITCH);
}

void FLOW_State09(void)
{
    GAMESTATESTRUCT &g = gamestate;
    uint8_t *play = FLOW_Play();
    BATTER_Update();
    RULES_BaseRunningTick();
    PITCHER_ReturnBall();
    if (g.holder != g.pitcher || !FIELDER_AllStopped() || (g.catcher->motion.flags & MOTIONFLAG_LOCK))
        return;
    // A person's slot follows the ball from fielder to fielder, and in a
    // play the ball can come back to the pitcher from one nobody drives,
    // leaving the slot on a fielder who stands idle: the pitcher is his
    // again, or the computer would choose and throw the pitch for him.
    CONTROL_AttachNext(g.pitcher);
    prepitchline();
    FLOW_PrePitchReset();
    g.pitcher->actionword = 9999;
    if (!battermanagermode()) {
        FLOW_Goto(FLOW_DELIVERY);
        return;
    }
    FLOW_Goto(FLOW_MANAGERWAIT);
    if (EMANAGER_DefencePanelActive()) {
        // The panel offers the pitch the computer would throw.
        play[PLAY_PICKOFFBASE] = BASE_NOBASE;
        play[PLAY_PICKOFFACTIVE] = 0;
        int previous = play[PLAY_PITCHKIND];
        PITCHER_CpuChoosePitch();
        if (play[PLAY_PITCHKIND] == PITCHKIND_NONE)
            play[PLAY_PITCHKIND] = static_cast<uint8_t>(previous);
    } else {
        PITCHER_ResetPitchMeter();
    }
    int pitchout = MANAGER_DecidePitchOut();
    if (pitchout)
        g.plans[0].kind = STRATEGY_PITCHOUT;
    int walk = MANAGER_DecideIntentionalWalk(g.ondeck);
    if (walk)
        g.plans[0].kind = STRATEGY_WALK;
    // The computer's suggestion, which AUTO and each half-inning's first
    // pitch put back.
    EMANAGER_NoteComputerChoice(play[PLAY_PITCHKIND], g.pitchzone, g.meterresult, pitchout, walk);
    EMANAGER_RequestPanel();
}

void FLOW_State83(void)
{
    // The pitch waits for the manager's choices (state 8), or goes at once
    // when manager mode is off.
    if (EMANAGER_PanelDone()) {
        FLOW_Goto(FLOW_DELIVERY);
        EMANAGER_FinishPanel();
        return;
    }
    if (gamestate.linkplay)
        return;
    PITCHER_StartDelivery();
    PITCHER_IdleBetweenPitches();
    RULES_BaseRunningTick();
}

void FLOW_PrePitchReset(void)
{
    GAMESTATESTRUCT &g = gamestate;
    uint8_t *play = FLOW_Play();
    static const int perpitch[] = {
        PLAY_RUNPHASE,    PLAY_SWINGSTARTED, PLAY_STRIKECALLED, PLAY_BALLCALLED, PLAY_FOULBALL,   PLAY_HITBYPITCH,
        PLAY_STEALSTATE,  PLAY_HOMERUN,      PLAY_CONTACTKIND,  PLAY_STRIKEFLAG, PLAY_FOULTIMER,  PLAY_AFTERPLAY,
        PLAY_HOLDERWAIT,  PLAY_PICKOFFPLAY,  PLAY_GROUNDRULE,   PLAY_ONEBASE,    PLAY_PITCHSETTLED, PLAY_PLAYLIVE,
        PLAY_HITRECORDED, PLAY_FIELDERSCHOICE, PLAY_BATTERREACHED, PLAY_PBPGATE, PLAY_EARLYFOUL, PLAY_FIELDOUTCOME,
        PLAY_FIELDERSWITCHED, PLAY_TROTBALLOUT, PLAY_SACFLY, PLAY_SPECIFICPITCH, PLAY_THROWOUTCOME,
        PLAY_LONGBALLCALL, // a long-ball call left over from a ball that was caught
        PLAY_CATCHABLE,    // a fly that left the park or came off the wall foul: no bounce in play cleared it
    };
    for (int at : perpitch)
        play[at] = 0;
    // The last batted ball's foul ruling stays on the ball until the next
    // one is hit; a pickoff or steal throw that gets away on this pitch is
    // not that foul.
    g.ball.ruled = 0;
    FLOW_Set16(PLAY_TROTTIMER, 0);
    g.pitcherhold = 0;
    rulesplay.outs = rulesplay.runs = rulesplay.runneradvanced = 0;
    rulesplay.rundown = nullptr;
    // Which calls the announcer wants on this pitch's play.
    play[PLAY_COMMENTFLAGS] = static_cast<uint8_t>(PBP_PickAtBatFlags());
    play[PLAY_POSTPLAY] = 1;
    BATTER_ClearSwingChoice();
    if (!battermanagermode()) {
        g.plans[0].kind = STRATEGY_NONE;
        play[PLAY_PICKOFFACTIVE] = 0;
        play[PLAY_PICKOFFBASE] = BASE_NOBASE;
    } else {
        g.plans[0].pickoffdecided = 0;
    }
    // A batter back in the box after a foul is at home again, whatever his
    // run to first had aimed at.
    if (g.batter != nullptr && g.batter->basereached == BASE_HOME && !RULES_IsOut(g.batter))
        g.batter->targetbase = BASE_HOME;
    RULES_LoadRunnerSlots();
    FIELDER_FindNearestToBall();
    FIELDER_AssignBaseCoverage();
    PITCHER_ComputeBaseTimes();
    FLOW_CpuPitchOutOrWalk();
    FIELDER_ClearPitchFlags();
    // The at-bat phase: from here to the delivery the batter's panels and
    // the controls help may show.
    FLOW_BeginAtBatPhase(); // and the break is over
    FLOW_ShowPitchOverlays();
    PITCHER_ResetPitchMeter();
    PITCHER_SetPitchClock(1);
}

void FLOW_ShowPitchOverlays(void)
{
    OVERLAY_Show(OVERLAY_ID_SUMMARY, nullptr);
    OVERLAY_Show(OVERLAY_ID_BATTER_INTRO, nullptr);
    OVERLAY_Show(OVERLAY_ID_PREPITCH, nullptr);
}

void FLOW_ResumeOverlays(void)
{
    // The overlay queue is not part of the image. From the pre-pitch
    // reset to the delivery (or the manager's wait before it) the inning
    // summary, the batter's panel and the pitcher strip were up.
    int state = gamestate.flowstate;
    if ((state == FLOW_DELIVERY || state == FLOW_MANAGERWAIT) && gamestate.play.b[PLAY_ATBATPHASE])
        FLOW_ShowPitchOverlays();
}
