// The batter's actions: one state machine of motions, status bits and
// motion callbacks that takes him from the stance through the swing, the
// bunt, the check swing, stepping out and fidgeting, to the reaction to a
// pitch at his body, the long-hit watch and the run to first; and the
// choice of his side of the plate and his walk to it.
#include "game/audio/sound.h"
#include "game/present/present.h"
#include "game/match/control.h"
#include "game/match/flow.h"
#include "game/match/rulesbook.h"
#include "game/records/gamerecords.h"
#include "game/sim/actor.h"
#include "game/sim/batter.h"
#include "game/sim/managerio.h"
#include "game/sim/sim.h"
#include "lib/cmn/fixed.h"

using namespace managerio;

namespace {

enum {
    FACING_BOX = 128,
    CARD_STANCE = 29,
    LOOK_PLATE = 16,
    CUE_BATTER = 9,
    MOTION_BUNTSTANCE = 6,
    MOTION_PULLBACK = 5,
    MOTION_DEJECTED = 92,
    MOTION_CHECKED = 93,
    MOTION_WATCH = 94,
    MOTION_NEARMISS = 27,
    LONGHIT_UNITS = 6800, // 425 feet
};

// This table, the three after it and the fidget tables share one index, the stance number from 0
// to 11 that BATTER_StanceIndex yields, so a new stance needs an entry in each.
const int STANCEMOTION[12] = {79, 49, 66, 73, 14, 56, 36, 49, 43, 88, 31, 73};
const int BACKMOTION[12] = {84, 52, 71, 77, 17, 63, 40, 52, 46, 90, 34, 77};
const int AFTERMOTION[12] = {80, 51, 68, 75, 16, 59, 38, 51, 45, 89, 33, 75};
const int READYMOTION[12] = {85, 53, 72, 78, 18, 64, 41, 53, 47, 91, 35, 78};
// Short rows are filled up with 0, which is also the motion number of an ordinary swing.
// FIDGETCOUNT must match the entries written here, or the draw could pick that filler.
const int FIDGETS[12][8] = {{82, 81},         {50},           {69, 65, 67, 70}, {74, 76},
                            {13, 15, 12},     {61, 62, 54, 55, 57, 58, 60}, {37, 39}, {50, 48},
                            {44, 42},         {87, 86},       {32, 30},         {78, 78}};
const int FIDGETCOUNT[12] = {2, 1, 4, 2, 3, 7, 2, 2, 2, 2, 2, 2};

// Swing marks by kind: first and last contact frame, the two progress
// marks, the check frame, the hit-by-pitch limit and one more.
const int16_t MARKS[4][7] = {{0}, {2, 6, 2, 5, 4, 4, 15}, {2, 6, 2, 5, 4, 4, 13}, {9, 15, 8, 13, 13, 11, 0}};
const int SWINGMOTION[3] = {0, 0, 2};
// Indexed by swing kind, with entry 0 repeating kind 1. The second index of FOLLOWTHROUGH is the
// batter's side.
const int FINISHMOTION[4] = {1, 1, 3, 5};
const int FOLLOWTHROUGH[4][2] = {{20, 19}, {20, 19}, {25, 26}, {21, 22}};

ACTORSTRUCT *batter(void) { return gamestate.batter; }

// Replaces the status instead of adding to it, so he is in one state at a time; only the pending
// third strike is carried over. With that bit set, 0x80000001 becomes 0x80000008 when a swing
// starts.
void setstatus(ACTORSTRUCT *b, uint32_t bit)
{
    b->batterstatus = (b->batterstatus & BATTERSTATUS_STRIKETHREE) | bit;
}

// Drops any queued sequence as well, so that nothing lined up for the previous motion follows the
// new one.
void start(ACTORSTRUCT *b, int motion, int facing = FACING_BOX)
{
    MOTION_Start(b, motion, facing, 0);
    b->motion.queuedSequence = MOTION_NONE;
}

void marks(ACTORSTRUCT *b, int kind)
{
    for (int i = 0; i < 7; i++)
        b->swingmarks[i] = MARKS[kind][i];
}

ACTORSTRUCT *owner(MOTIONSTATESTRUCT *state) { return state != nullptr ? state->actor : nullptr; }

// He has been sent toward a base (his walk to the plate runs to his box).
bool becamerunner(const ACTORSTRUCT *b)
{
    // The first test catches a batter who has reached a base, the second one still on his way to
    // bases 1 to 4. A target of 0, as set when he is already in the box, does not count.
    return b->basereached > 0 || (b->runticks != 0 && b->targetbase >= 1 && b->targetbase <= 4);
}

} // namespace

// Reorders the stance code from the player's card into the row order of the motion tables: code 0
// gives row 5, code 6 gives row 7. Each row is reached by exactly one valid code.
int BATTER_StanceIndex(int code)
{
    static const int index[12] = {5, 0, 1, 2, 3, 4, 7, 8, 6, 11, 10, 9};
    // A code beyond the table takes the first stance.
    return code >= 0 && code <= 11 ? index[code] : 0;
}

// Acts on gamestate.batter and does nothing without one. The argument matters only to actions 3
// and 4. Actions 0, 7 and 13 set no callback of their own, so a caller that needs something to
// follow them sets it after this call.
void BATTER_SetAction(int action, int argument)
{
    ACTORSTRUCT *b = batter();
    if (b == nullptr)
        return;
    uint8_t *pb = play();
    int s = stance();
    switch (action) {
    case 0:
        ACTOR_SetLookTarget(&b->motion, LOOK_BALL);
        start(b, STANCEMOTION[s]);
        setstatus(b, BATTERSTATUS_STANCE);
        CAMERA_SetCue(CUE_BATTER, 1);
        pb[PLAY_READY] = 1;
        break;
    case 1:
        start(b, MOTION_BUNTSTANCE);
        // Row 3 of the marks belongs to the bunt; rows 1 and 2 belong to the two swings of action
        // 3.
        marks(b, 3);
        setstatus(b, BATTERSTATUS_BUNTSTANCE);
        ACTOR_SetCallback(b, BATTER_BuntHoldCallback, 0);
        pb[PLAY_READY] = 0;
        break;
    case 2:
        // The pull-back is dropped unless he is in the bunt stance and its motion has run out, so
        // callers may ask for it repeatedly without cutting the squaring motion short.
        if (!(b->batterstatus & BATTERSTATUS_BUNTSTANCE) || !(b->motion.flags & MOTIONFLAG_ENDED))
            break;
        start(b, MOTION_PULLBACK);
        setstatus(b, BATTERSTATUS_BUNTPULLED);
        ACTOR_SetCallback(b, BATTER_AfterPullBackCallback, 0);
        break;
    case 3: {
        // Any argument other than 2 gives the ordinary swing, so motion and marks always come from
        // the same valid row.
        int kind = argument == 2 ? 2 : 1;
        start(b, SWINGMOTION[kind]);
        marks(b, kind);
        setstatus(b, BATTERSTATUS_SWINGING);
        ACTOR_SetCallback(b, BATTER_AfterSwingCallback, 0);
        pb[PLAY_READY] = 0;
        break;
    }
    case 4:
        // A swing kind outside 1 to 3 finishes like kind 1, which keeps the index inside the
        // table.
        start(b, FINISHMOTION[argument >= 1 && argument <= 3 ? argument : 1]);
        setstatus(b, BATTERSTATUS_FINISHING);
        ACTOR_SetCallback(b, BATTER_AfterOutCallback, 0);
        break;
    case 6:
        start(b, BACKMOTION[s]);
        setstatus(b, BATTERSTATUS_TOSTANCE);
        ACTOR_SetCallback(b, BATTER_BackInStanceCallback, 0);
        pb[PLAY_READY] = 0;
        break;
    case 7:
        start(b, AFTERMOTION[s]);
        setstatus(b, BATTERSTATUS_AFTERPITCH);
        BATTER_ClearSwingChoice();
        CAMERA_SetCue(CUE_BATTER, 0);
        break;
    case 12:
        // The callback set here leads back to action 12 when the motion ends, so the waiting
        // motion renews itself until another action takes over or a strikeout is flagged.
        start(b, READYMOTION[s]);
        setstatus(b, BATTERSTATUS_READY);
        ACTOR_SetCallback(b, BATTER_AfterFidgetCallback, 0);
        BATTER_ClearSwingChoice();
        pb[PLAY_READY] = 1;
        break;
    case 13:
        start(b, GAME_Random() & 1 ? 8 : 7);
        setstatus(b, BATTERSTATUS_STEPPEDOUT);
        ACTOR_SetLookTarget(&b->motion, LOOK_PLATE);
        break;
    case 17:
        start(b, MOTION_DEJECTED);
        setstatus(b, BATTERSTATUS_DEJECTED);
        // With the strikeout already flagged, the out is recorded directly when this motion ends.
        // Otherwise the general callback looks at the flag again at that time and sends him back
        // to the stance if it is still clear.
        ACTOR_SetCallback(b, pb[PLAY_STRIKEOUT] ? BATTER_RecordOutCallback : BATTER_AfterOutCallback, 0);
        break;
    default: // the game flow's other codes (9 while he walks) change nothing
        break;
    }
}

// ---------------------------------------------------------------- callbacks

void BATTER_AfterOutCallback(MOTIONSTATESTRUCT *state)
{
    ACTORSTRUCT *b = owner(state);
    if (b == nullptr)
        return;
    // The flag is read when the motion ends, not when it starts, so a strikeout called in between
    // still ends his turn.
    if (play()[PLAY_STRIKEOUT])
        RULES_RecordOut(b);
    else
        BATTER_SetAction(6, 0);
}

void BATTER_AfterSwingCallback(MOTIONSTATESTRUCT *state)
{
    // Must come before BATTER_SetAction, which hangs the next callback on the same motion;
    // clearing it afterwards would wipe that one out and stop the chain.
    state->callback = nullptr;
    int flags = BATTER_SituationFlags();
    // Mask 12 joins the bits for runners on second (4) and third (8). A third strike with either
    // base occupied starts the dejected motion in place of the normal finish.
    if ((flags & 1) && (flags & 12))
        BATTER_SetAction(17, 0);
    else
        BATTER_SetAction(4, play()[PLAY_SWINGKIND]);
}

void BATTER_BuntHoldCallback(MOTIONSTATESTRUCT *state)
{
    ACTORSTRUCT *b = owner(state);
    if (b == nullptr)
        return;
    bool held = b->control != nullptr && CONTROL_QueryAction(b->control, ACTIONKIND_BATTER, BATTERACTION_BUNT);
    // A batter under a person's control squares only as long as the button is held. One without a
    // control keeps the bunt stance here until a strikeout is flagged, and BATTER_SettleAfterPitch
    // can also pull him back.
    if ((b->control != nullptr && !held) || play()[PLAY_STRIKEOUT])
        BATTER_SetAction(2, 0);
}

void BATTER_AfterPullBackCallback(MOTIONSTATESTRUCT *state)
{
    ACTORSTRUCT *b = owner(state);
    BATTER_SetAction(7, 0);
    // Action 7 leaves the callback to its caller. This one leads on to action 12 and skips the
    // walk back through action 6.
    if (b != nullptr)
        ACTOR_SetCallback(b, BATTER_AfterFidgetCallback, 0);
}

void BATTER_AfterFidgetCallback(MOTIONSTATESTRUCT *state)
{
    state->callback = nullptr;
    if (play()[PLAY_STRIKEOUT] && state->actor != nullptr)
        RULES_RecordOut(state->actor);
    else
        BATTER_SetAction(12, 0);
}

void BATTER_BackInStanceCallback(MOTIONSTATESTRUCT *state)
{
    ACTORSTRUCT *b = owner(state);
    if (b == nullptr)
        return;
    // A person's batter, or any batter at a 0-0 count, goes straight to the ready motion so
    // nothing delays the pitch. Otherwise a random fidget from his stance's row comes first.
    if (b->control != nullptr || (balls() == 0 && strikes() == 0)) {
        BATTER_SetAction(12, 0);
        return;
    }
    int s = stance();
    start(b, FIDGETS[s][GAME_Random() % FIDGETCOUNT[s]], MOTION_KEEPFACING);
    setstatus(b, BATTERSTATUS_STEPPEDOUT);
    ACTOR_SetCallback(b, BATTER_AfterFidgetCallback, 0);
}

// Plays the checked swing from the facing he has, then goes through BATTER_AfterOutCallback: to
// the out if a strikeout is flagged, else back to the stance.
void BATTER_CheckSwingCallback(MOTIONSTATESTRUCT *state)
{
    ACTORSTRUCT *b = owner(state);
    if (b == nullptr)
        return;
    start(b, MOTION_CHECKED, MOTION_KEEPFACING);
    setstatus(b, BATTERSTATUS_AFTERPITCH);
    ACTOR_SetCallback(b, BATTER_AfterOutCallback, 0);
}

void BATTER_SwingEndCallback(MOTIONSTATESTRUCT *state)
{
    ACTORSTRUCT *b = owner(state);
    if (b == nullptr)
        return;
    // The limit is in field units, 16 to the foot, and a ball landing at exactly 6800 is not a
    // long hit. He then watches the ball; the shorter hit keeps his present status. Both ways end
    // in the start of the run.
    if (gamestate.ball.landingDistance > LONGHIT_UNITS) {
        start(b, batterside() ? 23 : 24, MOTION_KEEPFACING);
        setstatus(b, BATTERSTATUS_LONGHIT);
        ACTOR_SetLookTarget(&b->motion, LOOK_BALL);
    } else {
        int kind = play()[PLAY_SWINGKIND];
        start(b, FOLLOWTHROUGH[kind >= 1 && kind <= 3 ? kind : 1][batterside()], MOTION_KEEPFACING);
    }
    ACTOR_SetCallback(b, BATTER_StartRunCallback, 0);
}

void BATTER_StartRunCallback(MOTIONSTATESTRUCT *state)
{
    ACTORSTRUCT *b = owner(state);
    // The callback is removed first, so that it cannot start a second run, even on the paths that
    // return early.
    state->callback = nullptr;
    if (b == nullptr)
        return;
    b->pitchclock = 0;
    // A follow-through that ends after the ball has been called foul sends
    // nobody to first: he is back at the plate for the next pitch, and a run
    // started now would outlast the return to the box.
    if (play()[PLAY_FOULBALL])
        return;
    state->flags &= ~7u;
    RULES_SendRunner(b, BASE_HOME, BASE_FIRST, SEND_FORCED);
}

void BATTER_RecordOutCallback(MOTIONSTATESTRUCT *state)
{
    ACTORSTRUCT *b = owner(state);
    state->callback = nullptr;
    if (b == nullptr)
        return;
    b->pitchclock = 0;
    RULES_RecordOut(b);
}

// ---------------------------------------------------------------- entry points

int BATTER_SituationFlags(void)
{
    const ACTORSTRUCT *b = batter();
    int flags = 0;
    if (play()[PLAY_STRIKEOUT] || (strikes() >= 3 && b != nullptr && (b->batterstatus & BATTERSTATUS_STRIKETHREE)))
        flags |= 1;
    if (inning() == 9)
        flags |= 32;
    // Reads bit 1, so it has to follow the strikeout test above.
    if (outs() == 2 && (flags & 1))
        flags |= 16;
    if (runner(2) != nullptr)
        flags |= 4;
    if (runner(3) != nullptr)
        flags |= 8;
    return flags;
}

// Returns 0 while he is still in a motion that must finish or is on the run, and 1 when there is
// nothing to wait for. It also starts the next action itself, so repeated calls move him along.
int BATTER_SettleAfterPitch(void)
{
    ACTORSTRUCT *b = batter();
    if (b == nullptr || becamerunner(b))
        return 1;
    uint8_t *pb = play();
    // This may be refused while the squaring motion is running. He then keeps the bunt bit, which
    // is part of BATTERSTATUS_BUSY.
    if (b->batterstatus & BATTERSTATUS_BUNTSTANCE)
        BATTER_SetAction(2, 0);
    if (b->batterstatus & BATTERSTATUS_STANCE) {
        BATTER_SetAction(7, 0);
        ACTOR_SetCallback(b, BATTER_AfterOutCallback, 0);
        pb[PLAY_READY] = 0;
        return 1;
    }
    // Watching and finishing get past the PLAY_READY test, because both states begin with that
    // byte at 0 and would otherwise never be sent back through action 6.
    bool watching = (b->batterstatus & (BATTERSTATUS_WATCHING | BATTERSTATUS_FINISHING)) != 0;
    if (!watching && pb[PLAY_READY] != 1)
        return 1;
    if (b->motion.flags & MOTIONFLAG_ENDED) {
        if (!watching) {
            BATTER_SetAction(7, 0);
            ACTOR_SetCallback(b, BATTER_AfterOutCallback, 0);
            pb[PLAY_READY] = 0;
        } else {
            BATTER_SetAction(6, 0);
        }
    } else if ((b->batterstatus & BATTERSTATUS_BUSY) || b->runticks != 0) {
        return 0;
    }
    return 1;
}

int BATTER_IsReady(void)
{
    const ACTORSTRUCT *b = batter();
    return b != nullptr && b->runticks == 0 &&
           ((b->batterstatus & BATTERSTATUS_READY) || (b->motion.flags & MOTIONFLAG_ENDED));
}

void BATTER_ReactToPitch(void)
{
    ACTORSTRUCT *b = batter();
    if (b == nullptr)
        return;
    // Done for every batter, before the stance test, so the three low flags are cleared even when
    // he swings or bunts.
    b->motion.flags &= ~7u;
    if (!(b->batterstatus & BATTERSTATUS_STANCE))
        return;
    start(b, MOTION_WATCH, MOTION_KEEPFACING);
    ACTOR_SetCallback(b, BATTER_AfterOutCallback, 0);
    play()[PLAY_READY] = 0;
    setstatus(b, BATTERSTATUS_WATCHING);
}

void BATTER_ReactToInsidePitch(void)
{
    ACTORSTRUCT *b = batter();
    uint8_t *pb = play();
    if (b == nullptr)
        return;
    // A value of 2 is a near miss: the byte is reset so the pitch is not taken for a hit batter
    // later. A value of 1 stays set, and the flow's own callback takes over when the motion ends.
    if (pb[PLAY_HITBYPITCH] == 2) {
        start(b, MOTION_NEARMISS, MOTION_KEEPFACING);
        setstatus(b, BATTERSTATUS_WATCHING);
        ACTOR_SetCallback(b, BATTER_AfterOutCallback, 0);
        pb[PLAY_HITBYPITCH] = 0;
    } else if (pb[PLAY_HITBYPITCH] == 1) {
        start(b, GAME_Random() & 1 ? 29 : 28, MOTION_KEEPFACING);
        setstatus(b, BATTERSTATUS_HITBYPITCH);
        CAMERA_SetCue(CUE_BATTER, 0);
        ACTOR_SetCallback(b, FLOW_BatterRunCallback, 0);
        SOUND_Command(121, 0);
    }
}

int BATTER_MaybeStepOut(void)
{
    ACTORSTRUCT *b = batter();
    // Works only for a standing batter whose motion has ended while PLAY_READY is 2, the value
    // left by BATTER_SetSide and BATTER_WalkToPlate. Returns 1 if it started something.
    if (b == nullptr || b->runticks != 0 || !(b->motion.flags & MOTIONFLAG_ENDED) || play()[PLAY_READY] != 2)
        return 0;
    // With draws from 0 to 32767 this is about one chance in ten. In all other cases the callback
    // is run by hand, as if a motion had just ended.
    if (!gamestate.derbymode && GAME_Random() < 3276) {
        BATTER_SetAction(13, 0);
        ACTOR_SetCallback(b, BATTER_AfterOutCallback, 0);
    } else {
        BATTER_AfterOutCallback(&b->motion);
    }
    return 1;
}

void BATTER_SetSide(void)
{
    ACTORSTRUCT *b = batter();
    if (b == nullptr)
        return;
    uint8_t *pb = play();
    pb[PLAY_STANCE] = static_cast<uint8_t>(BATTER_StanceIndex(afield(b, CARD_STANCE)));
    int s = afield(b, CARD_BATS);
    if (s == 2) // a switch hitter stands across from the pitcher's arm
        s = afield(gamestate.pitcher, CARD_THROWS) ? 0 : 1;
    s = s ? 1 : 0;
    // A batter who has become a runner is not put back in the box; only the side byte is updated
    // for him.
    if (s != pb[PLAY_BATTERLEFT] && !becamerunner(b)) {
        pb[PLAY_BATTERLEFT] = static_cast<uint8_t>(s);
        pb[PLAY_READY] = 2;
        const int32_t *boxpoint = gamestate.fieldpoints.boxes[s];
        for (int k = 0; k < 3; k++)
            b->position[k] = boxpoint[k];
        // The old walk, callback and queue are dropped before BATTER_MaybeStepOut, which refuses a
        // batter whose runticks is not 0.
        b->runticks = 0;
        b->motion.callback = nullptr;
        b->motion.queuedSequence = MOTION_NONE;
        BATTER_ResetAim();
        BATTER_MaybeStepOut();
        MOTION_Update(&b->motion, b->position);
    } else {
        pb[PLAY_BATTERLEFT] = static_cast<uint8_t>(s);
    }
}

static bool samebox(const ACTORSTRUCT *b)
{
    const int32_t *box = gamestate.fieldpoints.boxes[batterside()];
    // An exact comparison is enough because BATTER_SetSide copies the box point unchanged. The
    // height, position[1], is left out.
    return b->position[0] == box[0] && b->position[2] == box[2];
}

void BATTER_WalkToPlate(int mode)
{
    ACTORSTRUCT *b = batter();
    uint8_t *pb = play();
    if (b == nullptr)
        return;
    if (mode == 0) {
        if (b->runticks == 0)
            BATTER_SetAction(0, stance());
        return;
    }
    if (mode != 5)
        return;
    b->lineupword |= LINEUP_ONFIELD;
    int runmode = pb[PLAY_BATTERLEFT] == pb[PLAY_BATTINGSIDE] ? 10 : 9;
    if (gamestate.derbymode)
        runmode = batterside() ? 9 : 10;
    // He walks to his box; the via point past the dugout side of the plate
    // is kept for the run code's two-leg walk.
    ACTOR_StartRun(b, b->position, gamestate.fieldpoints.boxes[batterside()], runmode);
    b->runspeed = 65536;
    // Already in the box: no walk, and he takes his stance at once.
    if (b->runticks == 0 && samebox(b)) {
        b->targetbase = 0;
        BATTER_SetAction(0, stance());
    }
    // Comes after the stance action on purpose: that action sets PLAY_READY to 1 and the cue to 1,
    // and these two lines override both.
    pb[PLAY_READY] = 2;
    CAMERA_SetCue(CUE_BATTER, 0);
}
