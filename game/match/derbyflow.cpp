// The home-run derby's game-flow states, FLOW_DERBYSETUP to
// FLOW_DERBYBATTERLEAVES (flow.h lists them with their successors): set-up,
// each batter's turn pitch by pitch or simulated in one tick, his results,
// and the end of the derby.
#include <cstdio>

#include "game/audio/sound.h"
#include "game/league/playerdb.h"
#include "game/league/settings.h"
#include "game/present/overlay.h"
#include "game/render/motion.h"
#include "game/match/control.h"
#include "game/match/derby.h"
#include "game/match/flow.h"
#include "game/match/flowstate.h"
#include "game/match/game.h"
#include "game/records/gamesetup.h"
#include "game/match/rulesbook.h"
#include "game/sim/actor.h"
#include "game/sim/ball.h"
#include "game/sim/batter.h"
#include "game/sim/fielding.h"
#include "game/sim/manager.h"
#include "game/sim/pitcher.h"
#include "game/sim/pitching.h"
#include "lib/cmn/fixed.h"
#include "lib/cmn/random.h"
#include "lib/sys/timer.h"

namespace {

enum {
    CUE_DERBY = 9,            // the camera's derby cue: 0 batter up, 1 pitch, 2 ball hit
    CAMERA_DERBYSIDE = 6,     // the side camera of the pitch
    HOMERUNFEET = 330,        // a simulated home run carries this far at least
    LONGFLIGHT = 4640,        // field units: a flight worth a deep camera
    ZONE_LONGBALL = 10,
    CONTACT_LINER = 2,
    CONTACT_GROUNDER = 3,
};

int current(void) { return gamestate.derbyresults.batter; }

void announce(int type, const char *name)
{
    PBP_SetEventType(type);
    PBP_SetEventName(name);
}

int entrantcontroller(int batter)
{
    if (batter < 0 || batter >= DERBYSETUP_ENTRANTS)
        return DERBY_COMPUTER;
    return gamestate.derbysetup.controller[batter];
}

bool onmound(const ACTORSTRUCT *p)
{
    const int32_t *spot = gamestate.fieldpoints.spots[FIELDSPOT_MOUND];
    return p != nullptr && p->position[0] == spot[0] && p->position[2] == spot[2];
}

int32_t atleast5(int rating)
{
    int v = rating * 255 / 99;
    return v < 5 ? 5 : v;
}

// A home run: the first one replaces the longest non-home-run hit as his
// longest, since the results show the longest home run once there is one.
void tallyhomerun(int distance)
{
    auto &r = gamestate.derbyresults;
    int i = current();
    if (i >= DERBY_BATTERS)
        return;
    if (r.homeruns[i] == 0)
        r.longest[i] = 0;
    if (r.homeruns[i] < 0xFFFF)
        r.homeruns[i]++;
    r.total[i] += static_cast<uint32_t>(distance);
    if (distance > r.longest[i])
        r.longest[i] = static_cast<uint16_t>(distance);
    derby.streak++;
    if (derby.streak > r.streak[i])
        r.streak[i] = static_cast<uint16_t>(derby.streak);
}

// Until his first home run, the longest of his other hits is what shows.
void notelongesthit(int distance)
{
    auto &r = gamestate.derbyresults;
    int i = current();
    if (i < DERBY_BATTERS && r.homeruns[i] == 0 && distance > r.longest[i])
        r.longest[i] = static_cast<uint16_t>(distance);
}

// The pitcher is as fresh as ever for every pitch.
void refreshpitcher(void)
{
    ACTORSTRUCT *p = gamestate.pitcher;
    if (p == nullptr)
        return;
    int side = (p->lineupword & LINEUP_SIDE) ? 1 : 0;
    int slot = static_cast<int>(p->lineupword & RUNNER_SLOTMASK);
    int index = FLOW_Play()[PLAY_PITCHERINDEX + 25 * side + slot];
    if (index < STATS_SIDEPITCHERS) {
        uint32_t *w = gamestate.ratings[side][index].words;
        w[0] = (w[0] & ~0xFFu) | 0xFFu;
        w[1] = (w[1] & ~0x7Fu) | 99u;
    }
    PITCHER_ReadyReliever(side, slot);
}

// The field camera that follows the hit: by the direction of its landing
// point, for a long flight.
void hitcamera(void)
{
    const BALLSTRUCT &ball = gamestate.ball;
    int kind = 0;
    if (ball.landingDistance > LONGFLIGHT) {
        int32_t a = atan16(-ball.targetPoint[0], ball.targetPoint[2]) & 0xFFFF;
        if (a > 0xA000)
            a = 0;
        uint32_t r = getrandom();
        if (a > 0x2AAA)
            kind = (r & 4) ? 3 : 2;
        else if (a >= 0x1555)
            kind = 1 + static_cast<int>(r % 4);
        else
            kind = (r & 4) ? 4 : 1;
    }
    CAMERA_SetAutoFieldCamera(kind);
}

// How good the hit looks, as the contact call rates it.
// The call of a hit that is not (yet) a home run.
void callhit(void)
{
    int kind = FLOW_Play()[PLAY_CONTACTKIND];
    int zone;
    if (kind == CONTACT_LINER || kind == CONTACT_GROUNDER) {
        int32_t ahead16[3];
        BALL_PredictPosition(ahead16, 30);
        zone = RULES_BallZone(ahead16[0] >> 16, ahead16[2] >> 16, 0);
    } else {
        zone = RULES_BallZone(gamestate.ball.targetPoint[0], gamestate.ball.targetPoint[2], 0);
    }
    if (zone == ZONE_LONGBALL) {
        announce(6, "Longball");
        PBP_Longball(FLOW_Play()[PLAY_DERBY]);
        FLOW_Play()[PLAY_LONGBALLCALL] = 1;
        return;
    }
    if (!SOUND_StreamIdle())
        return;
    // The hit's quality is the comment's kind; the park's wind and sky, the
    // crowd, and the reaction kept for a batter who struggles.
    announce(6, "DerbyHitNothingSpecial");
    PBP_DerbyHitNothingSpecial(zone, FLOW_HitQuality(), FLOW_Windy(), gamesettings.sky,
                               soundoptions.crowd, DERBY_Struggling());
}

// The ball is gone over the fence in fair territory.
bool outoftheparkfair(void)
{
    const BALLSTRUCT &ball = gamestate.ball;
    return ball.overWall && ball.airborne && ball.position[0] <= 0 && ball.position[2] >= 0;
}

// The ball leaves play: the catcher has a fresh one.
void catcherholdsball(void)
{
    BALL_ClearFlight();
    gamestate.ball.live = 0;
    gamestate.holder = gamestate.catcher;
}

void endderby(void)
{
    FLOW_Play()[PLAY_CAMERAMODE2] = 1;
    FLOW_Play()[PLAY_ENDHOLD] = 1;
    FLOW_Goto(FLOW_DERBYEND);
}

} // namespace

// Set-up: the home side bats, the visitors' pitcher and catcher take their
// places.
void DERBY_State38(void)
{
    // Nobody to bat: the derby is over before it starts, with nothing in
    // the results.
    if (DERBY_BatterCount() == 0) {
        endderby();
        return;
    }
    GAMESTATESTRUCT &g = gamestate;
    FLOW_Play()[PLAY_BATTINGSIDE] = 0;
    g.batting = &g.actors[0];
    g.fielding = &g.actors[10];
    g.pitcher = &g.fielding[SLOT_PITCHER];
    g.catcher = &g.fielding[SLOT_CATCHER];
    MOTION_LoadPitcherBank(1);
    FIELDER_StartIdlePoses();
    ACTOR_RunTo(g.catcher, g.catcher->position, g.fieldpoints.spots[SLOT_CATCHER], 7);
    MOTION_QueueNext(g.catcher, MOTION_CATCHERIDLE, 128, MOTION_OWNSTRIDE);
    ACTOR_RunTo(g.pitcher, g.pitcher->position, g.fieldpoints.spots[FIELDSPOT_MOUND], 7);
    PITCHER_SetDerbyRatings(255);
    DERBY_NotePitcherHand();
    // No manager's menu is open in a derby: the pitch choice need not wait
    // for one.
    MANAGER_CloseStrategyMenus();
    for (int i = 0; i < DERBY_BatterCount(); i++)
        g.batting[i].lineupword = (g.batting[i].lineupword & ~static_cast<uint32_t>(RUNNER_SLOTMASK)) |
                                  static_cast<uint32_t>(i);
    FLOW_Goto(FLOW_DERBYBATTERUP);
}

// Batter up: the computer's batters are decided at once, a controller's
// batter walks to the plate.
void DERBY_State39(void)
{
    GAMESTATESTRUCT &g = gamestate;
    int i = current();
    if (i >= DERBY_BatterCount()) {
        endderby();
        return;
    }
    ACTORSTRUCT *b = &g.batting[i];
    b->card = &g.cards[0][i];
    g.batter = b;
    CAMERA_SetCue(CUE_DERBY, 0);
    if (entrantcontroller(i) == DERBY_COMPUTER) {
        FLOW_Goto(FLOW_DERBYSIMULATEDTURN);
        return;
    }
    DERBY_SetPitcherHand();
    BATTER_SetSide();
    b->batterstatus = 0;
    BATTER_ResetAim();
    b->status &= ~static_cast<uint32_t>(STATUS_OUT);
    b->lineupword &= ~((1u << 18) | (1u << 23));
    b->lineupword |= 1u << 24;
    BATTER_WalkToPlate(5);
    PITCHER_IdleBetweenPitches();
    OVERLAY_Show(OVERLAY_ID_BATTER_BOX, nullptr);
    int count = DERBY_BatterCount();
    announce(15, "AnnounceDerbyBatter");
    PBP_AnnounceDerbyBatter(FLOW_PlayerId(b), i == 0 ? 1 : 0, i + 1 < count ? FLOW_PlayerId(&g.batting[i + 1]) : 0);
    FLOW_Goto(FLOW_DERBYNEXTPITCH);
}

// A computer batter's whole turn in one tick, drawn from his ratings: the
// better his power, contact and eye, the likelier each swing leaves the park.
void DERBY_State40(void)
{
    GAMESTATESTRUCT &g = gamestate;
    int i = current();
    if (i == 0 && !onmound(g.pitcher))
        return;
    const PLAYERCARDSTRUCT *card = g.batter != nullptr ? g.batter->card : nullptr;
    int contact = 5, control = 5, power = 5;
    if (card != nullptr) {
        contact = atleast5(PLAYERDB_CardField(card, 15));
        control = atleast5(PLAYERDB_CardField(card, 16));
        power = atleast5(PLAYERDB_CardField(card, 17));
    }
    int32_t t = ((2 * power + contact + control) / 4) * FIXED_ONE / 255;
    int32_t chance = FIX_Lerp(t, -6553, 19660);
    int spread = power / 2 + 20;
    bool pitchformat = DERBY_SetupMode() == DERBY_RULEPITCHES;
    int limit = DERBY_TurnLimit();
    auto &r = g.derbyresults;
    // The count is his own: the overlays show 0 for a simulated turn.
    int used = 0;
    while (used < limit) {
        if (GAME_Random() < chance) {
            int distance = HOMERUNFEET + GAME_Random() % spread;
            tallyhomerun(distance);
            if (pitchformat)
                used++;
        } else {
            if (r.homeruns[i] == 0)
                notelongesthit(10 + GAME_Random() % spread);
            used++;
            derby.streak = 0;
        }
    }
    DERBY_ToResults();
}

// Between pitches: the ball comes back to the pitcher, who takes the mound.
void DERBY_State41(void)
{
    GAMESTATESTRUCT &g = gamestate;
    // A batter at the end of his walk to the plate takes his stance.
    if (g.batter != nullptr && g.batter->batterstatus == 0)
        BATTER_WalkToPlate(0);
    if (!PITCHER_ReturnBall())
        return;
    BATTER_MaybeStepOut();
    PITCHER_IdleBetweenPitches();
    if (g.batter != nullptr && g.batter->batterstatus != 0) {
        FLOW_Play()[PLAY_CAMERAMODE1] = 1;
        OVERLAY_Hide(OVERLAY_ID_DERBY_DISTANCE);
    }
    if (onmound(g.pitcher)) {
        FLOW_BeginAtBatPhase();
        FLOW_Goto(FLOW_DERBYSTATSCALL);
    }
}

// Once the batter is set: the announcer's tally, the controllers, the box
// and the pitch clock.
void DERBY_State42(void)
{
    GAMESTATESTRUCT &g = gamestate;
    if (!BATTER_IsReady())
        return;
    int h = DERBY_HomeRuns();
    if (h == 0 && derby.turncount == 0) {
        derby.lasthomeruns = 0;
        derby.lastcount = 0;
    }
    int n = DERBY_SetupMode() == DERBY_RULEPITCHES ? derby.turncount : derby.turncount + h;
    announce(16, "DerbyStats");
    if (PBP_DerbyStats(FLOW_PlayerId(g.batter), h, n, derby.lasthomeruns, derby.lastcount)) {
        derby.lasthomeruns = static_cast<int16_t>(h);
        derby.lastcount = static_cast<int16_t>(n);
    }
    CONTROL_SetAllSlotModes(1);
    int slot = entrantcontroller(current());
    if (slot != DERBY_COMPUTER)
        CONTROL_TryAttach(g.batter, CONTROL_Slot(slot));
    char text[32];
    snprintf(text, sizeof text, "Batter %d of %d", current() + 1, DERBY_BatterCount());
    OVERLAY_Show(OVERLAY_ID_DERBY_BATTER, text);
    derby.distance = 0;
    derby.homerun = 0;
    derby.commented = 0;
    derby.pitchcounts = 0;
    uint32_t now = gameticks.ticksrun;
    g.selectwait = now + 60;
    g.deliverywait = now + 240;
    FLOW_Play()[PLAY_LONGBALLCALL] = 0;
    CAMERA_SetCue(CUE_DERBY, 1);
    FLOW_Goto(FLOW_DERBYPITCH);
}

// The pitch: once the clock runs out (and the person pitching has chosen),
// the pitcher delivers.
void DERBY_State43(void)
{
    GAMESTATESTRUCT &g = gamestate;
    if (!BATTER_IsReady())
        return;
    PITCHER_IdleBetweenPitches();
    BATTER_Update();
    CAMERA_SetSideCamera(CAMERA_DERBYSIDE, 1);
    if (!PITCHER_PitchClockExpired())
        return;
    FLOW_Play()[PLAY_PICKOFFMOVE] = 0;
    FLOW_Play()[PLAY_PICKOFFBASE] = 15;
    OVERLAY_Show(OVERLAY_ID_FIELD_MARKER, nullptr);
    int option = derby.options[1];
    int kind;
    if (option == DERBY_PITCHCHOSEN) {
        // The choice comes as in a game: sign, windup, then the pitch.
        PITCHER_StartDelivery();
        if (!PITCHER_UpdatePitchSelect())
            return;
        kind = FLOW_Play()[PLAY_PITCHKIND];
    } else if (option == DERBY_PITCHRANDOM) {
        kind = GAME_Random() % 9; // a game decision: the game's generator
    } else {
        kind = option;
    }
    FLOW_Play()[PLAY_PITCHKIND] = static_cast<uint8_t>(kind);
    g.meterresult = FIXED_ONE;
    g.pitchzone = 8;
    DERBY_SetPitcherHand();
    refreshpitcher();
    FLOW_StartDelivery(PITCHER_DeliveryKind());
    FLOW_Play()[PLAY_DERBYPITCH] = 1;
    REPLAY_Reset();
    OVERLAY_Hide(OVERLAY_ID_DERBY_BATTER);
    FLOW_Goto(FLOW_DERBYPITCHINFLIGHT);
}

// The pitch is on its way: the batter swings or takes it.
void DERBY_State44(void)
{
    FLOW_ReleaseWithoutDelivery();
    if (derby.options[1] == DERBY_PITCHCHOSEN)
        BALL_UpdatePitchAftertouch();
    int r = BATTER_Update();
    if (r == -1)
        FLOW_Goto(FLOW_DERBYNOCONTACT);
    else if (r != 0)
        FLOW_Goto(FLOW_DERBYBALLHIT);
}

// No contact: a swing and a miss uses up part of his turn, a take does not.
void DERBY_State45(void)
{
    FLOW_Play()[PLAY_DERBYPITCH] = 0;
    if (FLOW_Play()[PLAY_SWINGSTARTED])
        derby.pitchcounts = 1;
    FLOW_ShowPitchSpeed();
    catcherholdsball();
    FLOW_Goto(FLOW_DERBYAFTERPITCH);
}

void DERBY_State46(void)
{
    PITCHER_ReturnBall();
    BATTER_SettleAfterPitch();
    if (BATTER_IsReady())
        FLOW_Goto(FLOW_DERBYTALLY);
}

// Contact: the ball is hit from where the pitch crossed the plate.
void DERBY_State47(void)
{
    GAMESTATESTRUCT &g = gamestate;
    derby.pitchcounts = 1;
    FLOW_Play()[PLAY_DERBYPITCH] = 0;
    FLOW_Play()[PLAY_CAMERAMODE1] = 0;
    const uint8_t *b = FLOW_Play();
    int zoney = (static_cast<int8_t>(b[PLAY_STRIKEZONE + ZONEBYTE_TOP]) +
                 static_cast<int8_t>(b[PLAY_STRIKEZONE + ZONEBYTE_BOTTOM])) / 2;
    const int32_t *plate = g.fieldpoints.bases[0];
    const int32_t contact[3] = {plate[0] + g.pitchaim[0], zoney + g.pitchaim[1], plate[2] + g.pitchaim[0]};
    BATTER_HitBall(contact);
    CROWDEVENT_BallHit();
    hitcamera();
    derby.landingticks = 0;
    OVERLAY_Show(OVERLAY_ID_DERBY_DISTANCE, nullptr);
    CAMERA_SetCue(CUE_DERBY, 2);
    FLOW_Goto(FLOW_DERBYBALLINFLIGHT);
}

// The ball in flight: a home run is called the moment it clears the fence;
// the pitch is over a second after it lands, or when it is dead.
void DERBY_State48(void)
{
    GAMESTATESTRUCT &g = gamestate;
    BALLSTRUCT &ball = g.ball;
    if (!derby.homerun && outoftheparkfair()) {
        derby.homerun = 1;
        derby.pitchcounts = 0;
        OVERLAY_Show(OVERLAY_ID_DISTANCE, nullptr);
        CROWDEVENT_DerbyHomeRun();
        announce(7, "HomeRunDerbyComment");
        PBP_HomeRunDerbyComment(FLOW_PlayerId(g.batter), ball.landingDistance / 16, 1000);
    }
    BATTER_SettleAfterPitch();
    CAMERA_SetCue(CUE_DERBY, 2);
    if (ball.live && ball.overWall) {
        const int32_t above[3] = {g.fieldpoints.bases[0][0], ball.position[1], g.fieldpoints.bases[0][2]};
        if (WALL_PathCrosses(above, ball.position))
            ball.live = 0;
    }
    if (!ball.airborne) {
        derby.landingticks++;
        if (derby.landingticks > DERBY_LANDINGHOLD || !ball.live) {
            ball.overWall = 0;
            FLOW_Play()[PLAY_CAMERAMODE1] = 1;
            catcherholdsball();
            FLOW_Goto(FLOW_DERBYTALLY);
        }
        return;
    }
    derby.distance = static_cast<int16_t>(ball.landingDistance / 16);
    if (derby.distance > 0 && !derby.commented) {
        derby.commented = 1;
        callhit();
    }
}

// The pitch goes into the batter's tally; his turn ends at the limit.
void DERBY_State49(void)
{
    CAMERA_SetCue(CUE_DERBY, 1);
    bool pitchformat = DERBY_SetupMode() == DERBY_RULEPITCHES;
    if (derby.homerun) {
        tallyhomerun(derby.distance);
        if (pitchformat)
            derby.turncount++;
    } else {
        notelongesthit(derby.distance);
        if (derby.pitchcounts || pitchformat) {
            derby.streak = 0;
            derby.turncount++;
        }
    }
    CAMERA_RequestShot(0, 0);
    FLOW_Goto(derby.turncount >= DERBY_TurnLimit() ? FLOW_DERBYBATTERLEAVES : FLOW_DERBYNEXTPITCH);
}

// The results of a turn: up for ten seconds, or one after "continue".
void DERBY_State50(void)
{
    FLOW_BeginBreak(); // between batters
    PITCHER_ReturnBall();
    derby.resultsticks++;
    bool skip = derby.resultsticks > DERBY_RESULTSSKIP && CONTROL_AnySlotAction(-1, ACTIONKIND_GAME, GAMEACTION_CONTINUE);
    if (derby.resultsticks <= DERBY_RESULTSHOLD && !skip)
        return;
    derby.turncount = 0;
    derby.streak = 0;
    gamestate.derbyresults.batter++;
    OVERLAY_Hide(OVERLAY_ID_DERBY_RESULTS);
    if (current() < DERBY_BatterCount())
        FLOW_Goto(FLOW_DERBYBATTERUP);
    else
        endderby();
}

// The end: the game is over once the camera has finished its last blend.
void DERBY_State51(void)
{
    if (CAMERA_GetBlendProgress() == -1) {
        FLOW_Play()[PLAY_RUNSTATE] = RUNSTATE_ENDED;
        FLOW_Play()[PLAY_ENDHOLD] = 0;
    }
}

// The turn is over: the batter walks off, then his results go up.
void DERBY_State52(void)
{
    FLOW_BeginBreak();
    PITCHER_ReturnBall();
    if (DERBY_BatterLeaves()) {
        CAMERA_RequestShot(0, 0);
        DERBY_ToResults();
    }
}
