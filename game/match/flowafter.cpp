// After the play: the runners and fielders settle, the plate appearance is
// booked into the statistics and the game log, and the next pitch or the
// next batter follows.
#include "game/audio/sound.h"
#include "game/league/stats.h"
#include "game/present/overlay.h"
#include "game/present/present.h"
#include "game/present/stattext.h"
#include "game/render/motion.h"
#include "game/match/control.h"
#include "game/match/flow.h"
#include "game/match/flowstate.h"
#include "game/match/game.h"
#include "game/match/rulesbook.h"
#include "game/sim/actor.h"
#include "game/sim/fielding.h"
#include "game/sim/manager.h"
#include "game/sim/sim.h"
#include "lib/cmn/random.h"

namespace {

enum {
    AFTERPLAY_THIRDOUT = 60, // the third out is seen for a second
    BATTERREACHED = 0x80,
    HALFBATTERON = 0x80,     // in the batter counter: a batter of the half got on
    LEADHELD = 2,
    PICKOFFERROR = 2,        // the error flag of an error on a pickoff throw
};

bool batterout(void) { return gamestate.batter != nullptr && RULES_IsOut(gamestate.batter); }

// A runner who began the play on base crossed the plate and is not out.
bool runnerscored(void)
{
    for (int k = 1; k < 4; k++) {
        const ACTORSTRUCT *r = gamestate.runners[k];
        if (r != nullptr && !RULES_IsOut(r) && r->basereached >= BASE_SCORED)
            return true;
    }
    return false;
}

void hit(int base)
{
    GAMESTATESTRUCT &g = gamestate;
    uint8_t *play = FLOW_Play();
    int side = FLOW_BattingSide();
    if (base >= 1 && base <= 4) {
        GAMELOG_Write(GAMELOG_SINGLE + base - 1);
        FLOW_PlayerStat(g.batter, STAT_SINGLE + base - 1);
        FLOW_PitcherStat(STAT_SINGLE + base - 1);
        if (base == 4 && g.homeruns[side] < 255)
            g.homeruns[side]++;
    }
    if (g.hits[side] < 255)
        g.hits[side]++;
    if (play[PLAY_LINEHITS + side] < 255)
        play[PLAY_LINEHITS + side]++;
    play[PLAY_HALFHITS]++;
}

// The batter's result of a ball put in play; 1 when the plate appearance
// is over (it always is).
void ballinplay(void)
{
    GAMESTATESTRUCT &g = gamestate;
    uint8_t *play = FLOW_Play();
    ACTORSTRUCT *b = g.batter;
    bool error = play[PLAY_PBPGATE] != 0;
    bool choice = play[PLAY_FIELDERSCHOICE] != 0;
    bool bunt = play[PLAY_CONTACTKIND] == 5;
    bool advanced = rulesplay.runneradvanced != 0 && play[PLAY_OUTS] < 3;
    FLOW_PitcherStat(STAT_ATBAT);
    if (!batterout()) {
        play[PLAY_BATTERREACHED] |= BATTERREACHED;
        FLOW_PlayerStat(b, STAT_ATBAT);
        if (error || choice) {
            GAMELOG_Write(error ? GAMELOG_ERROR : GAMELOG_FIELDERSCHOICE);
            return;
        }
        // After the trot he is on his way to the dugout: a home run. A
        // batter still short of first when the third out was made on a
        // runner he did not force (or the winning run came home) keeps his
        // clean hit as a single: every hit of the team is a batter's and a
        // pitcher's.
        int base = b->basereached;
        if (play[PLAY_HOMERUN] || base > BASE_SCORED)
            base = BASE_SCORED;
        else if (base < BASE_FIRST)
            base = BASE_FIRST;
        hit(base);
        return;
    }
    bool hitfirst = false;
    if (play[PLAY_SACFLY] & SACFLY_CATCHMASK) {
        // A caught fly is a sacrifice only when it brings a run in: a
        // runner who merely moved up on it leaves the batter his at-bat.
        FLOW_PlayerStat(b, runnerscored() && play[PLAY_OUTS] < 3 ? STAT_SACFLY : STAT_ATBAT);
    } else if (error || choice) {
        FLOW_PlayerStat(b, bunt && advanced ? STAT_SACRIFICE : STAT_ATBAT);
    } else if (b->awardbase >= 1 && b->awardbase <= 3) {
        // Put out trying for more after a hit.
        FLOW_PlayerStat(b, STAT_ATBAT);
        hit(b->awardbase);
        hitfirst = true;
    } else {
        FLOW_PlayerStat(b, bunt && advanced ? STAT_SACRIFICE : STAT_ATBAT);
    }
    if (hitfirst)
        return;
    int kind = play[PLAY_CONTACTKIND];
    GAMELOG_Write(kind == 1 || kind == 4 ? GAMELOG_FLYOUT : kind == 2 ? GAMELOG_GROUNDOUT : GAMELOG_OTHEROUT);
}

// Stolen bases and runners caught, by the base each passed or the base
// he ran from.
void stealcall(int kind, const ACTORSTRUCT *r)
{
    const uint8_t *play = FLOW_Play();
    if (play[PLAY_PICKOFFPLAY])
        return;
    FLOW_Announce(18, "StealColor");
    const GAMESTATESTRUCT &g = gamestate;
    int side = FLOW_BattingSide(), sidesteals = 0;
    for (int i = 0; i < 25; i++)
        sidesteals += STATS_GetActorStat(nullptr, side, i, STAT_STOLEN);
    int result = (kind == 3 ? 1 : 0) + (rulesplay.rundown == r ? 2 : 0);
    PBP_StealColor(result, FLOW_PlayerId(r), STATS_GetActorStat(r, 0, 0, STAT_STOLEN),
                   STATS_GetActorStat(r, 0, 0, STAT_CAUGHT), play[PLAY_INNING], sidesteals,
                   g.runs[side] >= g.runs[1 - side] ? 1 : 0, 0);
}

// Which of the runners of slots 3, 2 and 1 are still on (bits 2, 1, 0).
int runnerflags(void)
{
    int flags = 0;
    for (int k = 1; k < 4; k++) {
        const ACTORSTRUCT *r = gamestate.runners[k];
        if (r != nullptr && !RULES_IsOut(r))
            flags |= 1 << (k - 1);
    }
    return flags;
}

// Each side that is level or ahead once the plate appearance is booked
// has held the lead (or a share of it) at some point of the game.
void noteleads(void)
{
    GAMESTATESTRUCT &g = gamestate;
    if (g.runs[1] >= g.runs[0])
        g.leadheld[1] |= LEADHELD;
    if (g.runs[0] >= g.runs[1])
        g.leadheld[0] |= LEADHELD;
}

// The bunts and the sacrifice flies, said once the runners are placed.
void sacrificecall(void)
{
    GAMESTATESTRUCT &g = gamestate;
    const uint8_t *play = FLOW_Play();
    ACTORSTRUCT *b = g.batter, *first = g.runners[1], *third = g.runners[3];
    if (b == nullptr)
        return;
    if (play[PLAY_SWINGKIND] == 3) {
        bool onlyfirst = first != nullptr && g.runners[2] == nullptr && third == nullptr;
        if (batterout() && onlyfirst) {
            // Runner moved up, runner safe, two outs on the play, the
            // sacrifice-fly flag; the fifth value (a variant of the fly
            // remark) has nothing on a bunt.
            FLOW_Announce(18, "PostPlaySacBunt");
            PBP_PostPlaySacBunt(first->basereached >= BASE_SECOND ? 1 : 0, RULES_IsOut(first) ? 0 : 1,
                                rulesplay.outs >= 2 ? 1 : 0, play[PLAY_SACFLY] & SACFLY_CATCHMASK ? 1 : 0, 0);
        } else if (!batterout() && b->basereached == BASE_FIRST) {
            FLOW_Announce(18, "PostPlayBunt4Hit");
            PBP_PostPlayBunt4Hit();
        }
        return;
    }
    if (play[PLAY_CONTACTKIND] != 1 || third == nullptr)
        return;
    bool others = false;
    for (int k = 0; k < 3; k++)
        if (g.runners[k] != nullptr && !RULES_IsOut(g.runners[k]) && g.runners[k]->basereached >= BASE_SCORED)
            others = true;
    if (!RULES_IsOut(third) && third->basereached >= BASE_SCORED) {
        if (!others) {
            FLOW_Announce(18, "PostPlaySacFlyScore");
            PBP_PostPlaySacFlyScore(batterout() ? 1 : 0);
        }
    } else {
        int on = 0;
        for (int k = 1; k < 4; k++)
            if (g.runners[k] != nullptr && !RULES_IsOut(g.runners[k]) && g.runners[k]->basereached < BASE_SCORED)
                on++;
        FLOW_Announce(18, "PostPlaySacFlyNoScore");
        PBP_PostPlaySacFlyNoScore(on);
    }
}

void steals(void)
{
    GAMESTATESTRUCT &g = gamestate;
    const uint8_t *play = FLOW_Play();
    for (int k = 1; k < 4; k++) {
        ACTORSTRUCT *r = g.runners[k];
        if (r == nullptr)
            continue;
        if (RULES_IsOut(r)) {
            stealcall(3, r);
            GAMELOG_Write(GAMELOG_CAUGHTFROMFIRST + k - 1);
            GAMELOG_Write(GAMELOG_PlayerByte(r));
            FLOW_PlayerStat(r, STAT_CAUGHT);
            FLOW_PlayerStat(g.catcher, STAT_CATCHERCAUGHT);
            continue;
        }
        if (r->basereached <= k || play[PLAY_OUTS] >= 3)
            continue;
        int last = r->basereached > BASE_SCORED ? static_cast<int>(BASE_SCORED) : r->basereached;
        for (int base = k + 1; base <= last; base++) {
            stealcall(2, r);
            FLOW_PlayerStat(r, STAT_STOLEN);
            FLOW_PlayerStat(g.catcher, STAT_CATCHERSTOLEN);
            GAMELOG_Write(GAMELOG_STOLESECOND + base - 2);
            GAMELOG_Write(GAMELOG_PlayerByte(r));
        }
    }
}

} // namespace

// The batter safe on a ball in play while the fielders chose to put out a
// runner ahead of him (the fielding code marks the play when it retires a
// forced runner, or one an infielder went for): no hit. A runner thrown out
// going for an extra base on a clean hit leaves the batter his hit.
int FLOW_FieldersChoice(void)
{
    const GAMESTATESTRUCT &g = gamestate;
    if (g.batter == nullptr || batterout())
        return 0;
    return FLOW_Play()[PLAY_FIELDERSCHOICE] != 0 ? 1 : 0;
}

void FLOW_State25(void)
{
    GAMESTATESTRUCT &g = gamestate;
    uint8_t *play = FLOW_Play();
    // The play is over and the ball dead until the next delivery: the
    // injury box waits for this, and FLOW_FIELDCLEARS waits for the injury box.
    play[PLAY_DEADBALL] = 1;
    FLOW_BeginBreak();
    CAMERA_RequestShot(0, 60);
    play[PLAY_RUNPHASE] = 4;
    if (RULES_SettleRunners() != 1)
        return;
    if (!play[PLAY_STRIKEOUT])
        FLOW_UpdateMomentum();
    bool inplay = play[PLAY_CONTACTKIND] != 0 && !play[PLAY_FOULBALL];
    if (inplay)
        play[PLAY_FIELDERSCHOICE] = FLOW_FieldersChoice() ? 1 : 0;
    int outs = 0, runs = 0;
    for (int k = 0; k < 4; k++) {
        ACTORSTRUCT *r = g.runners[k];
        if (r != nullptr && RULES_IsOut(r))
            outs++;
        else if (r != nullptr && r->basereached >= BASE_SCORED)
            runs++;
    }
    CROWDEVENT_AfterPlay();
    FLOW_PlayComment(outs, runs);
    ACTORSTRUCT *b = g.batter;
    if (b != nullptr && !batterout() && b->basereached == BASE_HOME && play[PLAY_OUTS] < 3 && !FLOW_IsGameOver()) {
        if ((getrandom() & 7) != 0)
            STATTEXT_ShowLeaderOrBlurb(b);
        else
            STATTEXT_ShowLeaderOrBlurbPostPlay(b);
    }
    FLOW_CallPlayHook(5);
    ACTOR_UmpireResetFacing();
    FLOW_Goto(FLOW_FIELDCLEARS);
    play[PLAY_SCOREBOX] = 1;
}

void FLOW_State26(void)
{
    GAMESTATESTRUCT &g = gamestate;
    uint8_t *play = FLOW_Play();
    bool ready = !OVERLAY_IsShown(OVERLAY_ID_INJURY);
    play[PLAY_STEALSTATE] = 0;
    play[PLAY_PLAYLIVE] = 0;
    if (RULES_ClearOutRunners(1) && play[PLAY_OUTS] < 3)
        ready = false;
    FLOW_Count8(PLAY_AFTERPLAY, FLOW_FrameTicks());
    if (play[PLAY_OUTS] >= 3) {
        if (play[PLAY_AFTERPLAY] < AFTERPLAY_THIRDOUT)
            ready = false;
        else
            play[PLAY_CAMERAMODE2] = 1;
    } else {
        FIELDER_PositionForPlay(1);
    }
    play[PLAY_CAMERAMODE1] = 0;
    if (play[PLAY_FOULBALL]) {
        if (play[PLAY_AFTERPLAY] < AFTERPLAY_THIRDOUT && !play[PLAY_EARLYFOUL])
            play[PLAY_EARLYFOUL] = 1;
        if (!RULES_ReturnAfterFoul())
            ready = false;
    }
    const EXTRAACTORSTRUCT &extra = g.extras[0];
    if (ready && (!extra.active || (extra.motion.flags & MOTIONFLAG_ENDED)))
        FLOW_Goto(FLOW_BOOKPLATEAPPEARANCE);
}

void FLOW_State27(void)
{
    GAMESTATESTRUCT &g = gamestate;
    uint8_t *play = FLOW_Play();
    ACTORSTRUCT *b = g.batter;
    STATS_EvaluateSplits();
    play[PLAY_PAOVER] = 0;
    bool foul = play[PLAY_FOULBALL] != 0;
    bool inplay = play[PLAY_CONTACTKIND] != 0 && !foul;

    if (play[PLAY_PICKOFFPLAY]) {
        bool past = false;
        for (int k = 1; k < 4; k++)
            if (g.runners[k] != nullptr && g.runners[k]->basereached > g.runners[k]->startbase)
                past = true;
        if (play[PLAY_PBPGATE] == PICKOFFERROR && past) {
            ACTORSTRUCT *f = FLOW_FielderInSlot(play[PLAY_ERRORSLOT]);
            FLOW_Announce(12, "PlayErrorComment (Pickoff)");
            PBP_PlayErrorComment(f != nullptr ? STATS_GetActorStat(f, 0, 1, STAT_ERROR) : 0, FLOW_PlayerId(f), 1);
        } else {
            play[PLAY_PBPGATE] = 0;
        }
    } else if (foul) {
        GAMELOG_Write(GAMELOG_FOUL);
        if (batterout()) {
            // A two-strike foul bunt is a strikeout for both of them (the
            // pitcher's is counted here: the foul never reached the called
            // third strike that counts his others), the catcher's putout.
            // An infield fly that ends foul is booked the same, but its
            // putout is made already: the fielder who caught it, or the
            // one nearest where it came down, has it.
            GAMELOG_Write(GAMELOG_STRIKEOUTSWINGING);
            FLOW_PlayerStat(b, STAT_ATBAT);
            FLOW_PlayerStat(b, STAT_STRIKEOUT);
            FLOW_PitcherStat(STAT_ATBAT);
            FLOW_PitcherStat(STAT_STRIKEOUT);
            if (play[PLAY_CONTACTKIND] == 5)
                FLOW_PlayerStat(g.catcher, STAT_PUTOUTS);
            play[PLAY_PAOVER] = 1;
        }
    } else if (play[PLAY_STRIKEOUT]) {
        GAMELOG_Write(play[PLAY_SWINGSTARTED] ? GAMELOG_STRIKEOUTSWINGING : GAMELOG_STRIKEOUTLOOKING);
        FLOW_PlayerStat(b, STAT_ATBAT);
        FLOW_PlayerStat(b, STAT_STRIKEOUT);
        FLOW_PitcherStat(STAT_ATBAT);
        // The catcher who holds the third strike makes the out.
        if (batterout())
            FLOW_PlayerStat(g.catcher, STAT_PUTOUTS);
        play[PLAY_PAOVER] = 1;
    } else if (play[PLAY_HITBYPITCH] == 1) {
        GAMELOG_Write(GAMELOG_HITBYPITCH);
        FLOW_PlayerStat(b, STAT_HITBYPITCH);
        FLOW_PitcherStat(STAT_ATBAT);
        FLOW_PitcherStat(STAT_HITBYPITCH);
        play[PLAY_PAOVER] = 1;
    } else if (play[PLAY_BALLS] >= 4) {
        GAMELOG_Write(GAMELOG_BALL);
        GAMELOG_Write(GAMELOG_WALK);
        FLOW_PlayerStat(b, STAT_WALK);
        // Four balls without a strike are booked as an intentional walk.
        if (play[PLAY_STRIKES] == 0)
            FLOW_PlayerStat(b, STAT_INTENTIONAL);
        FLOW_PitcherStat(STAT_ATBAT);
        FLOW_PitcherStat(STAT_WALK);
        play[PLAY_PAOVER] = 1;
    } else if (inplay) {
        ballinplay();
        play[PLAY_PAOVER] = 1;
    } else if (play[PLAY_STRIKECALLED]) {
        GAMELOG_Write(GAMELOG_STRIKE);
    } else if (play[PLAY_BALLCALLED]) {
        GAMELOG_Write(GAMELOG_BALL);
    }

    RULES_ScoreRuns();
    if (play[PLAY_PAOVER] && rulesplay.outs < 2)
        for (int i = 0; i < rulesplay.runs; i++)
            FLOW_PlayerStat(b, STAT_RBI);

    noteleads();
    for (int k = 0; k < 4; k++)
        if (g.runners[k] != nullptr && RULES_IsOut(g.runners[k]))
            FLOW_PitcherStat(STAT_OUTSRECORDED);

    if ((!play[PLAY_PAOVER] || play[PLAY_STRIKEOUT]) && !foul)
        steals();

    bool error = play[PLAY_PBPGATE] != 0;
    if (error && b != nullptr && (!batterout() || b->basereached > BASE_HOME)) {
        FLOW_PlayerStat(FLOW_FielderInSlot(play[PLAY_ERRORSLOT]), STAT_ERROR);
        int fielding = 1 - FLOW_BattingSide();
        if (g.errors[fielding] < 255)
            g.errors[fielding]++;
    }
    OVERLAY_HideAllButCall();
    g.extras[0].active = 0;
    // The half-inning's batter counter keeps in its top bit that a batter
    // got on: the last-out call tells a three-up, three-down half.
    if (play[PLAY_PAOVER] && b != nullptr && !batterout())
        play[PLAY_ANNOUNCED] |= HALFBATTERON;

    if (play[PLAY_OUTS] >= 3) {
        for (int k = 1; k < 4; k++) {
            ACTORSTRUCT *r = g.runners[k];
            if (r == nullptr || RULES_IsOut(r) || r->basereached >= BASE_SCORED)
                continue;
            GAMELOG_Write(GAMELOG_LEFTONFIRST + k - 1);
            GAMELOG_Write(GAMELOG_PlayerByte(r));
        }
        // The runners left, by their slot (the base each started the play
        // on), as the log has them; the flag is 1 while nobody of the half
        // has got on.
        int left[4] = {0, 0, 0, 0};
        for (int k = 1; k < 4; k++) {
            const ACTORSTRUCT *r = g.runners[k];
            if (r != nullptr && !RULES_IsOut(r) && r->basereached < BASE_SCORED)
                left[k] = 1;
        }
        FLOW_Announce(13, "PlayLastOutComment");
        PBP_PlayLastOutComment(left[1], left[2], left[3], play[PLAY_BATTINGSIDE],
                               play[PLAY_ANNOUNCED] & HALFBATTERON ? 0 : 1, FLOW_IsGameOver() ? 1 : 0);
    } else if (inplay && !play[PLAY_FIELDERSCHOICE]) {
        sacrificecall();
    }
    bool over = FLOW_IsGameOver() != 0;
    if (!play[PLAY_RELIEFSUGGESTED] && inplay && play[PLAY_OUTS] < 3 && !over && g.pitcher != nullptr &&
        CONTROL_ActorSideAssigned(g.pitcher) && MANAGER_ShouldPullPitcher()) {
        FLOW_Announce(19, "SuggestRelief");
        PBP_SuggestRelief();
        play[PLAY_RELIEFSUGGESTED] = 1;
    }
    if (play[PLAY_OUTS] < 3 && play[PLAY_CONTACTKIND] != 0 && !over) {
        if (foul) {
            FLOW_NonHitPitchResult();
        } else {
            RULES_LoadRunnerSlots();
            FLOW_Announce(13, "PlayOutsAndRunners");
            int on = runnerflags();
            PBP_PlayOutsAndRunners(play[PLAY_OUTS], on & 1, (on >> 1) & 1, (on >> 2) & 1);
            if (play[PLAY_POSTPLAY]) {
                FLOW_Announce(14, "RandomScoreComment");
                PBP_RandomScoreComment(g.runs[0], g.runs[1]);
            }
        }
    }
    if (play[PLAY_OUTS] < 3) {
        play[PLAY_CAMERAMODE1] = play[PLAY_CAMERAMODE2] = 1;
        if (play[PLAY_PAOVER] && !play[PLAY_STRIKEOUT]) {
            int home = play[PLAY_BATTINGSIDE] == 0;
            int pick = (GAME_Random() >> 8) & 1;
            CAMERA_RequestShot((home ? 24 : 26) + pick, 0);
            if (!over && g.ondeck != nullptr)
                STATTEXT_ShowLeaderOrBlurbAfterPlay(g.ondeck);
            CAMERA_RequestShot(0, 150);
        }
    }
    EMANAGER_RecordPitchResult();
    play[PLAY_CONTACTKIND] = 0;
    FLOW_Goto(FLOW_AFTERBOOKING);
}

void FLOW_State28(void)
{
    FLOW_Goto(FLOW_SUBSTITUTIONWAIT);
}

void FLOW_State29(void)
{
    if (OVERLAY_IsShown(OVERLAY_ID_SUBSTITUTION))
        return;
    FLOW_Goto(FLOW_NEXTPITCHORBATTER);
}

void FLOW_State30(void)
{
    uint8_t *play = FLOW_Play();
    if (!play[PLAY_PAOVER]) {
        FLOW_Goto(FLOW_NEXTPITCH);
    } else {
        play[PLAY_STRIKES] = play[PLAY_BALLS] = 0;
        // The next batter's line may recall how this one fared (a new
        // half-inning forgets him).
        gamestate.previousnote = 1;
        FLOW_AdvanceBatter();
        RULES_ClearRunnerPlayFlags();
        FLOW_Goto(FLOW_NEXTBATTER);
    }
    if (play[PLAY_OUTS] >= 3 || FLOW_IsGameOver())
        FLOW_Goto(FLOW_HALFINNINGOVER);
}
