// Throws: how soon the ball and the runners reach each base, the
// computer's choice of where to throw, the throw itself (receiver, motion,
// speed and errors) and the receiver's catch of it.
#include "game/audio/sound.h"
#include "game/league/settings.h"
#include "game/present/present.h"
#include "game/match/control.h"
#include "game/match/flow.h"
#include "game/records/gamerecords.h"
#include "game/records/gamesetup.h"
#include "game/match/rulesbook.h"
#include "game/sim/ball.h"
#include "game/sim/fielding.h"
#include "game/sim/manager.h"
#include "game/sim/managerio.h"
#include "game/sim/injury.h"
#include "lib/cmn/fixed.h"
#include "lib/snd/snd.h"

using managerio::play;

namespace {

enum {
    MOTION_CATCHERTHROW = 95,
    MOTION_CATCHMARK = 125,
    MOTION_LONGTHROW = 127,
    MOTION_PIVOT = 130,
    MOTION_FLIP = 137,
    MOTION_SHORTTHROW = 132,
    MOTION_AFTERDIVE = 143,
    THROW_FAR = 1920,
};

// Preference for covering a base, by base and fielding slot.
const int32_t COVERPREFERENCE[4][9] = {
    {8, 4, 0, 0, 0, 0, 0, 0, 0},
    {0, 12, 8, -4, 0, 0, 0, 0, 0},
    {0, 2, 0, 8, 4, 0, 0, 0, 0},
    {0, 6, 0, 0, 4, 8, 0, 0, 0},
};

// Receiving styles 1-4: catch motion, catch frame, lead ticks.
const struct {
    int motion, frame, lead;
} RECEIVESTYLES[5] = {{0, 0, 0}, {120, 12, 19}, {117, 15, 16}, {121, 10, 12}, {122, 8, 9}};

// Throw motions by direction class: table A (motion, release), table B
// (after a dive: motion, speed factor, release) and table C (on the run:
// motion, speed factor, release, start frame).
const struct {
    int motion, release;
} TABLEA[5] = {{0, 0}, {128, 26}, {133, 30}, {131, 26}, {129, 32}};
const struct {
    int motion;
    int32_t factor;
    int release;
} TABLEB[5] = {{0, 0, 0}, {0, 0, 0}, {134, 39321, 44}, {135, 52428, 41}, {136, 45875, 19}};
const struct {
    int motion;
    int32_t factor;
    int release, start;
} TABLEC[5] = {{0, 0, 0, 0}, {152, 42598, 18, 4}, {155, 55705, 18, 4}, {154, 65536, 15, 6}, {153, 72089, 15, 3}};

int basecode(int base) { return base == 4 ? 0 : base; }

bool runnerlive(const ACTORSTRUCT *r) { return r != nullptr && RULES_IsActive(r) && !RULES_IsOut(r); }

bool atpoint(const int32_t p[3], const int32_t q[3])
{
    int32_t dx = p[0] - q[0], dz = p[2] - q[2];
    return dx <= BASE_BOX && -dx <= BASE_BOX && dz <= BASE_BOX && -dz <= BASE_BOX;
}

int throwplayerid(const ACTORSTRUCT *a)
{
    return GAMESETUP_PlayerId(RULES_Side(a), static_cast<int>(a->lineupword & RUNNER_SLOTMASK));
}

bool computerholder(const ACTORSTRUCT *h) { return h->control == nullptr; }

// The receiver's direction class from the thrower's facing: 4 ahead, 1
// behind, 2 and 3 the sides (swapped for a left-handed thrower), 0 none.
int directionclass(const ACTORSTRUCT *holder, const ACTORSTRUCT *receiver)
{
    int a = (FIELDER_AngleTo(holder->position, receiver->position) - holder->motion.facing + 156) & 1023;
    bool lefty = holder->card != nullptr && PLAYERDB_CardField(holder->card, 11) == 1;
    if (a < 312)
        return 4;
    if (a < 540)
        return lefty ? 2 : 3;
    if (a < 796)
        return 1;
    // The last step belongs to the band before it (as wide as its mirror
    // band 312-539): read as no direction at all, a fielder who stands
    // facing just that way would never throw, and the play never end.
    return lefty ? 3 : 2;
}

// The throw's commentary, for a throw toward a runner still to be called.
void throwcommentary(int target)
{
    if (play()[PLAY_DERBY] != 0 || target < 1 || target > 4)
        return;
    if (SOUND_SpeechOn() && SNDstreamqueued() >= 25)
        return;
    for (int k = 0; k < 4; k++) {
        ACTORSTRUCT *r = gamestate.runners[k];
        if (!runnerlive(r) || (r->lineupword & RUNNER_SAFECALLED))
            continue;
        if (r->basereached == target || r->basereached + 1 == target) {
            PBP_SetEventType(8);
            PBP_SetEventName("ThrowPlayByPlay");
            PBP_ThrowPlayByPlay(target);
            return;
        }
    }
}

} // namespace

int FIELDER_ThrowSpeed(const ACTORSTRUCT *f)
{
    if (f == nullptr || f->card == nullptr)
        return 25;
    return 20 + (MANAGER_RatingLevel(PLAYERDB_CardField(f->card, 19)) * 1979 + 32768) / 65536;
}

int32_t FIELDER_ThrowSpeed(ACTORSTRUCT *f, int32_t factor)
{
    return FIELDER_ThrowSpeed(static_cast<const ACTORSTRUCT *>(f)) * factor;
}

int FIELDER_ThrowTime(const ACTORSTRUCT *thrower, const int32_t from[3], const int32_t to[3])
{
    if (thrower != nullptr && atpoint(thrower->position, to))
        return 0;
    int32_t d = fielddistance(to, from);
    int speed = FIELDER_ThrowSpeed(thrower);
    int32_t t = static_cast<int32_t>(static_cast<int64_t>(d) * 65536 / (static_cast<int64_t>(speed) * 63569));
    if (d > BALL_ThrowRange(speed) + 160)
        t += 20;
    return t;
}

ACTORSTRUCT *FIELDER_DesignatedCover(int base)
{
    base = basecode(base);
    if (base < 0 || base > 3)
        return nullptr;
    if (gamestate.designated[base] != nullptr)
        return gamestate.designated[base];
    static const int slots[4] = {SLOT_CATCHER, SLOT_FIRST, SLOT_SECOND, SLOT_THIRD};
    return FIELDER_Get(slots[base]);
}

int FIELDER_BallToBaseTime(ACTORSTRUCT *holder, int base, int direct)
{
    if (base > 4 || base < 0 || holder == nullptr)
        return 1000;
    const int32_t *to = baseat(base);
    int t = FIELDER_ThrowTime(holder, holder->position, to);
    if (!(holder->status & PLAYFLAG_CHASERUNNER))
        t += 30;
    int run = ACTOR_TimeToPoint(holder, to);
    if (run < t)
        t = run;
    if (!direct && t > 0)
        t += 15;
    ACTORSTRUCT *cover = gamestate.coverers[basecode(base)];
    if (cover != nullptr) {
        int c = ACTOR_TimeToPoint(cover, to);
        if (c > t)
            t = c;
    }
    return t;
}

int RUNNER_TimeToBase(ACTORSTRUCT *r, int base, int cautious)
{
    if (r == nullptr || base < 0 || base > 4)
        return 0;
    const int32_t *to = baseat(base);
    if (atpoint(r->position, to) || (base == r->basereached && RUNNER_IsReturning(r)))
        return 0;
    int t = ACTOR_TimeToPoint(r, to);
    if (cautious) {
        const ACTORSTRUCT *h = gamestate.holder;
        bool deep = h != nullptr && fielddistance(h->position, baseat(0)) >= 3360;
        int setting = play()[deep ? PLAY_OUTFIELDPRESET : PLAY_INFIELDPRESET];
        bool lead = true;
        for (int k = 0; k < 4; k++) {
            const ACTORSTRUCT *o = gamestate.runners[k];
            if (o != r && runnerlive(o) && o->basereached > r->basereached)
                lead = false;
        }
        if (setting == 1 && lead)
            t += 45;
        else if (setting == 2 && base == 4)
            t += 60;
    }
    return t;
}

void FIELDER_RankForBase(int base, int order[9], int32_t scores[9])
{
    base = basecode(base);
    const int32_t *to = baseat(base);
    ACTORSTRUCT *forced = RULES_ForcedRunnerFor(base == 0 ? 4 : base);
    for (int slot = 0; slot < 9; slot++) {
        ACTORSTRUCT *f = FIELDER_Get(slot);
        order[slot] = slot;
        if (f == nullptr) {
            scores[slot] = -100000;
            continue;
        }
        int32_t s = COVERPREFERENCE[base][slot] - ACTOR_TimeToPoint(f, to);
        if (f == FIELDER_DesignatedCover(base))
            s += 6;
        if (f->control != nullptr)
            s -= f == gamestate.holder ? 15 : 30;
        else if (f == gamestate.holder && forced != nullptr)
            s += 30;
        scores[slot] = s;
    }
    for (int i = 1; i < 9; i++)
        for (int j = i; j > 0 && scores[j] > scores[j - 1]; j--) {
            std::swap(scores[j], scores[j - 1]);
            std::swap(order[j], order[j - 1]);
        }
}

int FIELDER_SortByDistance(const int32_t point[3], int n, ACTORSTRUCT **out)
{
    int order[9];
    int32_t d[9];
    int count = 0;
    for (int slot = 0; slot < 9; slot++)
        if (ACTORSTRUCT *f = FIELDER_Get(slot); f != nullptr) {
            order[count] = slot;
            d[count++] = fielddistance(f->position, point);
        }
    for (int i = 1; i < count; i++)
        for (int j = i; j > 0 && d[j] < d[j - 1]; j--) {
            std::swap(d[j], d[j - 1]);
            std::swap(order[j], order[j - 1]);
        }
    if (n > count)
        n = count;
    for (int i = 0; i < n; i++)
        out[i] = FIELDER_Get(order[i]);
    return n;
}

int FIELDER_CanStartThrow(const ACTORSTRUCT *f)
{
    return f != nullptr && (!(f->motion.flags & MOTIONFLAG_LOCK) || (f->motion.flags & MOTIONFLAG_ENDED));
}

// The computer's throw: where a runner can be put out, the cut-off man on a
// deep ball with no play, or nowhere.
void FIELDER_ChooseThrowBase(void)
{
    ACTORSTRUCT *holder = gamestate.holder;
    if (holder == nullptr) {
        play()[PLAY_THROWTARGET] = THROW_HOLD;
        return;
    }
    const int32_t *mound = gamestate.fieldpoints.spots[FIELDSPOT_MOUND];
    int balltime[5];
    int qb = 0;
    for (int b = 0; b < 4; b++) {
        balltime[b] = FIELDER_BallToBaseTime(holder, b, 1);
        if (balltime[b] < balltime[qb])
            qb = b;
    }
    balltime[4] = balltime[0];
    bool far = fielddistance(gamestate.ball.position, mound) > THROW_FAR;
    int outs = play()[PLAY_OUTS];

    int fc = -1, fm = 0, ft = 0;
    ACTORSTRUCT *batter = gamestate.runners[0], *r1 = gamestate.runners[1];
    ACTORSTRUCT *cover2 = gamestate.coverers[2];
    bool doubleplay = false;
    if (runnerlive(batter) && batter->targetbase == 1 && (batter->lineupword & RUNNER_FORCED) && runnerlive(r1) &&
        outs < 2 && cover2 != nullptr) {
        int m2 = RUNNER_TimeToBase(r1, 2, 1) - balltime[2];
        int m1 = RUNNER_TimeToBase(batter, 1, 1) -
                 (FIELDER_ThrowTime(cover2, baseat(2), baseat(1)) + balltime[2] - 15);
        if (m1 > 7 && !atpoint(r1->position, baseat(2)) && m2 > -40) {
            fc = 2, fm = m2, ft = balltime[2];
            doubleplay = true;
        }
    }
    if (!doubleplay) {
        for (int k = 0; k < 4; k++) {
            ACTORSTRUCT *r = gamestate.runners[k];
            if (!runnerlive(r) || !(r->lineupword & RUNNER_FORCED))
                continue;
            // A runner off his base when a fly was caught is forced back to
            // the base he started on; any other forced runner to the next one.
            bool retouch = (r->lineupword & RUNNER_RETOUCH) != 0;
            if (!retouch && r->basereached > 3)
                continue;
            int b = retouch ? r->startbase : r->basereached + 1;
            if (far && b == 1)
                continue;
            int t = balltime[b] - (b == 1 ? 15 : 0) - (basecode(b) == qb ? 10 : 0);
            int rt = RUNNER_TimeToBase(r, b, 1);
            if (rt == 0 || rt - t <= -40)
                continue;
            int m = rt - t;
            if (outs == 2 && m > 40) {
                fc = b, fm = m, ft = t;
                break;
            }
            if (fc < 0 || m > fm || (m == fm && t < ft))
                fc = b, fm = m, ft = t;
        }
    }

    int res = -1, resm = 0;
    bool seen = false;
    for (int k = 3; k >= 0; k--) {
        ACTORSTRUCT *r = gamestate.runners[k];
        if (!runnerlive(r) || (r->lineupword & RUNNER_FORCED) || r->basereached > 3)
            continue;
        seen = true;
        int b = r->targetbase > r->basereached && r->targetbase <= 4 ? r->targetbase : r->basereached;
        int mb = RUNNER_TimeToBase(r, b, 1) - FIELDER_BallToBaseTime(holder, b, 0);
        if (play()[PLAY_CATCHERTHROW] == 1 && holder == gamestate.catcher)
            mb += 60;
        bool owns = RULES_RunnerHoldsBase(r) != 0;
        bool onb = atpoint(r->position, baseat(b));
        bool holdercan = ACTOR_TimeToPoint(holder, baseat(b)) < RUNNER_TimeToBase(r, b, 1);
        if ((onb && !owns) || (holdercan && !owns) || (mb > -40 && !onb)) {
            res = b, resm = mb;
        } else if (b <= 3 && RUNNER_TimeToBase(r, b, 1) + RUNNER_TimeToBase(r, b + 1, 1) -
                                     FIELDER_BallToBaseTime(holder, b + 1, 0) < -40) {
            res = b + 1, resm = mb;
        }
        break;
    }
    if (res >= 0) {
        if (fc >= 0 && fm > resm)
            res = fc, resm = fm;
    } else if (fc >= 0 && (!seen || fm >= -40)) {
        res = fc, resm = fm;
    } else if (seen && fielddistance(gamestate.ball.position, mound) > 2400 &&
               fielddistance(gamestate.ball.position, baseat(0)) > 3200) {
        res = THROW_CUTOFF;
    }
    if (res == 0)
        res = 4;
    bool close = res == THROW_CUTOFF || (res >= 0 && resm > -60 && resm < 120) ||
                 (holder->status & PLAYFLAG_CHASERUNNER);
    play()[PLAY_CLOSEPLAY] = close ? 1 : 0;
    play()[PLAY_THROWTARGET] = static_cast<uint8_t>(res < 0 ? THROW_HOLD : res);
}

void FIELDER_BeginThrow(ACTORSTRUCT *thrower, ACTORSTRUCT *receiver, int motion, int32_t speed, int frame, int start,
                        int queued, int32_t playback)
{
    if (thrower == nullptr)
        return;
    MOTION_StartEx(thrower, motion, MOTION_KEEPFACING, start, playback, thrower->motion.heightScale);
    bool started = thrower->motion.sequence == motion;
    if (started) {
        ACTOR_SetCallback(thrower, releasethrow, frame);
        if (queued >= 0)
            MOTION_QueueNext(thrower, queued, MOTION_KEEPFACING, MOTION_OWNSTRIDE);
    }
    gamestate.thrower = thrower;
    gamestate.lastthrower = thrower;
    gamestate.receiver = receiver;
    gamestate.ball.throwSpeed = static_cast<int16_t>((speed + 32768) >> 16);
    if (receiver != nullptr)
        for (int k = 0; k < 3; k++)
            gamestate.ball.throwTo[k] = receiver->position[k];
    // A throwing motion that cannot play (none in the bank) would hold the
    // ball for ever: the ball leaves his hand at once.
    if (!started)
        releasethrow(&thrower->motion);
}

namespace {

// The receiver of a throw to a target, null for none.
ACTORSTRUCT *receiverfor(ACTORSTRUCT *holder, int target)
{
    if (target >= 1 && target <= 4) {
        ACTORSTRUCT *c = gamestate.coverers[basecode(target)];
        return c != nullptr ? c : FIELDER_DesignatedCover(target);
    }
    if (target == THROW_CUTOFF || target == THROW_CUTOFFMAN) {
        ACTORSTRUCT *near[4];
        int n = FIELDER_SortByDistance(holder->position, 4, near);
        int32_t hd = fielddistance(holder->position, baseat(2));
        int found = 0;
        for (int i = 0; i < n && found < 3; i++) {
            if (near[i] == holder)
                continue;
            found++;
            if (fielddistance(near[i]->position, baseat(2)) * 10 < hd * 6)
                return near[i];
        }
        return gamestate.pitcher;
    }
    if (target == THROW_PITCHER)
        return gamestate.pitcher;
    return nullptr;
}

// A runner caught between bases near the holder, worth running down.
ACTORSTRUCT *rundownrunner(ACTORSTRUCT *holder, int target)
{
    const int32_t *p = holder->position;
    if (!(p[0] >= -1519 && p[0] < 81 && p[2] >= -80 && p[2] < 1520))
        return nullptr;
    for (int k = 0; k < 4; k++) {
        ACTORSTRUCT *r = gamestate.runners[k];
        if (!runnerlive(r) || RUNNER_IsReturning(r) || RULES_RunnerHoldsBase(r) || r->targetbase > 4 ||
            RUNNER_GetActorBase(r) != BASE_NOBASE || fielddistance(r->position, p) > 1600)
            continue;
        int rt = RUNNER_TimeToBase(r, r->targetbase, 0);
        int margin = FIELDER_BallToBaseTime(holder, r->targetbase, 1) - rt;
        if ((margin > 0 && margin < 20) || rt <= 3 || r->targetbase == target)
            if (FIELDER_CanChaseRunner(holder, r))
                return r;
    }
    return nullptr;
}

void handoverball(ACTORSTRUCT *holder, ACTORSTRUCT *receiver)
{
    BALL_SetHolder(receiver);
    PLAY_AddToFielderChain(receiver, nullptr, 0);
    if (holder->control != nullptr)
        CONTROL_Attach(receiver, holder->control);
    RUNNER_ForceAtHolderBase();
}

} // namespace

// The holder's throw, each tick while he holds the ball in a live play.
void FIELDER_Throw(void)
{
    ACTORSTRUCT *holder = gamestate.holder;
    if (holder == nullptr || play()[PLAY_PLAYOVER] || play()[PLAY_OUTS] >= 3)
        return;
    gamestate.heldticks++;
    if (!FIELDER_CanStartThrow(holder) && holder->motion.sequence != MOTION_DIVE)
        return;
    int slot = FIELDER_Slot(holder);
    if (holder->playflags & PLAYFLAG_CAUGHTMARK) {
        holder->playflags &= ~PLAYFLAG_CAUGHTMARK;
        if (slot != SLOT_CATCHER && holder->runticks == 0 && GAME_Random() < 4915) {
            MOTION_Start(holder, MOTION_CATCHMARK, MOTION_KEEPFACING, 0);
            return;
        }
    }

    // Where to.
    int target = THROW_HOLD;
    // A person who has held the ball long, so that the computer chooses his
    // throw, and asks for one throws to the cut-off man where the computer
    // would keep the ball: his button presses keep the holder wait from
    // ending the play, so keeping it would keep the play for ever.
    bool asked = false;
    if (computerholder(holder) || gamestate.heldticks > 180) {
        FIELDER_ChooseThrowBase();
        target = play()[PLAY_THROWTARGET];
        asked = !computerholder(holder) &&
                (CONTROL_QueryAction(holder->control, ACTIONKIND_FIELDER, FIELDERACTION_THROW) ||
                 CONTROL_QueryAction(holder->control, ACTIONKIND_FIELDER, FIELDERACTION_HARDTHROW));
    } else {
        bool soft = CONTROL_QueryAction(holder->control, ACTIONKIND_FIELDER, FIELDERACTION_THROW);
        bool hard = CONTROL_QueryAction(holder->control, ACTIONKIND_FIELDER, FIELDERACTION_HARDTHROW);
        if (soft || hard) {
            play()[PLAY_CLOSEPLAY] = hard ? 1 : 0;
            int dir = CONTROL_ActorBaseDirection(holder);
            if (dir != CONTROL_BASENONE) {
                target = dir == 0 ? 4 : dir;
            } else if (gamesettings.fieldingaid != 0) {
                FIELDER_ChooseThrowBase();
                target = play()[PLAY_THROWTARGET];
            }
        } else {
            return;
        }
    }
    if (target == 0)
        target = 4;
    const int32_t *mound = gamestate.fieldpoints.spots[FIELDSPOT_MOUND];
    // Holding near the infield is the throw to the cut-off man; so is
    // holding anywhere for long: with a runner waiting near his base for the
    // ball to come in, a fielder keeping it in short outfield would keep
    // it, and the play, for ever.
    if (target == THROW_HOLD &&
        (fielddistance(gamestate.ball.position, mound) <= THROW_FAR || play()[PLAY_HOLDERWAIT] > FIELDER_HOLDWAIT || asked))
        target = THROW_CUTOFF;
    // A throw to a base: the fielders' cover jobs name who covers for it.
    if (target >= 1 && target <= 4)
        FIELDER_AssignThrowCover();
    ACTORSTRUCT *receiver = receiverfor(holder, target);
    if (receiver == nullptr || receiver == holder) {
        if (target >= 1 && target <= 4)
            RUNNER_ForceAtHolderBase();
        return;
    }
    // The ball is thrown to where a running receiver is going. A cut-off
    // man still far from there (an outfielder jogging back to his spot, an
    // infielder leaving a base) would find it gone by into the field, and
    // the chase would start again: the computer throws it in once he can
    // be there when it is. A person's throw goes when he asks for it.
    if ((target == THROW_CUTOFF || target == THROW_CUTOFFMAN) && computerholder(holder) &&
        receiver->runticks > FIELDER_ThrowTime(holder, holder->position, receiver->target))
        return;

    // He takes it to the base himself when that is quicker.
    bool base = target >= 1 && target <= 4;
    if (base && (computerholder(holder) || gamesettings.fieldingaid != 0)) {
        const int32_t *to = baseat(target);
        int run = ACTOR_TimeToPoint(holder, to);
        if (atpoint(holder->position, to)) {
            RUNNER_ForceAtHolderBase();
            return;
        }
        if (target <= 3 && run < FIELDER_ThrowTime(holder, holder->position, to) + ACTOR_TimeToPoint(receiver, to)) {
            ACTOR_RunTo(holder, holder->position, to, 8);
            RUNNER_ForceAtHolderBase();
            return;
        }
    }

    // A runner caught off his base is run down.
    if (!(holder->status & PLAYFLAG_CHASERUNNER))
        if (ACTORSTRUCT *r = rundownrunner(holder, target); r != nullptr) {
            holder->status |= PLAYFLAG_CHASERUNNER;
            ACTOR_RunTo(holder, holder->position, baseat(r->targetbase), 11);
            CAMERA_RequestShotShorten(0, 60);
            RULES_RundownComment(r);
            return;
        }

    int32_t d = fielddistance(receiver->position, holder->position);
    if (d <= 80) {
        handoverball(holder, receiver);
        return;
    }

    // Speed and errors. The throw outcome byte tells of one throw: a wide
    // throw or a short one earlier in the play must not send this one
    // wide too, or after one error every throw of the play would go by.
    play()[PLAY_THROWOUTCOME] = 0;
    int32_t s = BALL_Mul(FIELDER_ThrowSpeed(holder) * FIXED_ONE, 75366);
    bool errorson = gamesettings.errors && RULES_AnyRunners();
    if (BALL_ThrowRange(s >> 16) > d && errorson && GAME_Random() < 327) {
        play()[PLAY_THROWOUTCOME] = 1;
        if (base && target == play()[PLAY_THROWTARGET]) {
            play()[PLAY_PBPGATE] = 2;
            play()[PLAY_ERRORSLOT] = static_cast<uint8_t>(holder->lineupword & RUNNER_SLOTMASK);
        }
    }
    if (play()[PLAY_THROWOUTCOME] != 1 && errorson && play()[PLAY_CLOSEPLAY] && holder->card != nullptr &&
        INJURY_CardType(holder->card) >= INJURY_FIRSTINJURY && GAME_Random() < 3276)
        play()[PLAY_THROWOUTCOME] = 1;

    // The motion.
    int D = directionclass(holder, receiver);
    int toward = FIELDER_AngleTo(holder->position, receiver->position);
    int motion = 0, release = 0, start = 0, queued = -1, facing = holder->motion.facing;
    int32_t speed = s, playback = FIXED_ONE;
    bool close = play()[PLAY_CLOSEPLAY] != 0, runningnow = holder->runticks != 0;
    bool chasing = (holder->status & PLAYFLAG_CHASERUNNER) != 0;
    if (slot == SLOT_CATCHER && !runningnow && play()[PLAY_CATCHERTHROW] == 1 && close &&
        play()[PLAY_CATCHERRETURN]) {
        int b = MANAGER_RatingLevel(holder->card != nullptr ? PLAYERDB_CardField(holder->card, 23) : 0);
        motion = MOTION_CATCHERTHROW, release = 40, speed = BALL_Mul(s, 68812), facing = toward;
        int m1 = 10 * b / 255, m2 = 13107 * b / 255;
        start = 10 + (m1 > 0 ? GAME_Random() % m1 : 0);
        playback = 78643 + (m2 > 0 ? GAME_Random() % m2 : 0);
        play()[PLAY_CATCHERRETURN] = 0;
    } else if (holder->motion.sequence == MOTION_DIVE && close) {
        if (TABLEB[D].motion != 0 && holder->motion.frame == 35 && d <= 1920) {
            holder->runticks = 0;
            motion = TABLEB[D].motion, speed = BALL_Mul(s, TABLEB[D].factor), release = TABLEB[D].release;
            queued = MOTION_AFTERDIVE;
        } else if (!FIELDER_CanStartThrow(holder)) {
            return;
        }
    } else if (!chasing && close && (runningnow || holder->fieldstatus == FIELDSTATUS_CATCHING)) {
        if (fielddistance(holder->position, baseat(0)) > 3200 && FIELDER_CanStartThrow(holder)) {
            motion = MOTION_LONGTHROW, release = 15, speed = BALL_Mul(s, 75366), facing = toward;
        } else if (D != 0) {
            motion = TABLEC[D].motion, speed = BALL_Mul(s, TABLEC[D].factor), release = TABLEC[D].release;
            start = runningnow ? 0 : TABLEC[D].start;
        } else {
            return;
        }
    } else if (chasing && runningnow && d < 1440) {
        gamestate.thrower = gamestate.lastthrower = holder;
        gamestate.receiver = receiver;
        gamestate.ball.throwSpeed = static_cast<int16_t>((s + 32768) >> 16);
        holder->status &= ~PLAYFLAG_CHASERUNNER;
        releasethrow(&holder->motion);
        ACTOR_RunTo(holder, holder->position, holder->target, 11);
        holder->runticks = 4;
        throwcommentary(target);
        return;
    } else if (close && target == 1 && RUNNER_IsAtBase(holder->position, 2) && play()[PLAY_CONTACTKIND] != 0 &&
               runnerlive(gamestate.runners[1]) && fielddistance(gamestate.runners[1]->position, holder->position) < 320) {
        motion = MOTION_PIVOT, release = 10, facing = toward;
    } else if (d > 2400) {
        motion = MOTION_LONGTHROW, release = 15, speed = BALL_Mul(s, 75366), facing = toward;
    } else if (d < 480) {
        motion = MOTION_FLIP, release = 9, speed = BALL_Mul(s, 32768), facing = toward;
    } else if (d < 1120 && !close) {
        motion = MOTION_SHORTTHROW, release = 15, speed = BALL_Mul(s, 49152), facing = toward;
        start = target != THROW_HOLD ? 7 : 0;
    }
    if (motion == 0 || ((motion == MOTION_LONGTHROW || motion == MOTION_SHORTTHROW) && D != 4)) {
        if (D == 0)
            return;
        motion = TABLEA[D].motion, release = TABLEA[D].release, start = 0;
        facing = D == 4 ? toward : holder->motion.facing;
    }
    holder->motion.facing = facing & 1023;
    FIELDER_BeginThrow(holder, receiver, motion, speed, release, start, queued, playback);
    gamestate.heldticks = 0;
    throwcommentary(target);
}

void FIELDER_ReceiveThrow(void)
{
    ACTORSTRUCT *receiver = gamestate.receiver;
    BALLSTRUCT &b = gamestate.ball;
    // A throw that has gone by leaves no thrower in the way of the chase.
    if (receiver == nullptr && gamestate.holder == nullptr && gamestate.thrower != nullptr &&
        b.stepsSinceLaunch > b.stepsAtLaunch)
        gamestate.thrower = nullptr;
    if (gamestate.holder != nullptr || receiver == nullptr || !b.inFlight)
        return;
    // A throw long past him has missed him: the ball is anyone's.
    if (b.stepsSinceLaunch > b.stepsAtLaunch + 30) {
        gamestate.receiver = nullptr;
        play()[PLAY_CATCHSTYLE] = 0;
        return;
    }
    int style = play()[PLAY_CATCHSTYLE];
    if (style == 0) {
        bool error = play()[PLAY_THROWOUTCOME] == 1;
        int rb = RUNNER_GetActorBase(receiver);
        bool forced = rb != BASE_NOBASE && RULES_ForcedRunnerFor(rb) != nullptr;
        int s = 1;
        if (receiver == gamestate.pitcher && gamestate.thrower == gamestate.catcher && b.position[1] < 32)
            s = 4;
        else if (fielddistance(b.launchPoint, b.targetPoint) >= 321)
            s = forced ? (error ? 3 : 2) : error ? 4 : 1;
        int left = b.stepsToLanding;
        if (left <= RECEIVESTYLES[s].lead) {
            if (error) {
                play()[PLAY_FIELDOUTCOME] = 4;
                gamestate.receiver = nullptr;
                return;
            }
            if (receiver->runticks != 0) {
                if (fielddistance(receiver->position, b.targetPoint) <= 64)
                    play()[PLAY_CATCHSTYLE] = 5;
            } else {
                MOTION_Start(receiver, RECEIVESTYLES[s].motion, FIELDER_AngleTo(receiver->position, b.launchPoint),
                             RECEIVESTYLES[s].lead - left);
                play()[PLAY_CATCHSTYLE] = static_cast<uint8_t>(s);
            }
        }
        style = play()[PLAY_CATCHSTYLE];
    }
    bool reached;
    int mode = 0;
    if (style == 5) {
        reached = b.stepsToLanding == 0 || fielddistance(b.position, receiver->position) < FIELDER_Reach(receiver);
        mode = 1;
    } else if (style >= 1 && style <= 4) {
        // Without the motion (none in the bank) the ball's arrival is the
        // catch frame.
        reached = receiver->motion.sequence == RECEIVESTYLES[style].motion
                      ? receiver->motion.frame >= RECEIVESTYLES[style].frame
                      : b.stepsToLanding == 0;
    } else {
        return;
    }
    if (!reached)
        return;
    if (!FIELDER_ComputeCatch(receiver, mode) && play()[PLAY_DERBY] == 0) {
        PBP_SetEventType(17);
        PBP_SetEventName("DropPlayByPlay");
        PBP_DropPlayByPlay(0, throwplayerid(receiver));
    }
}

void FIELDER_CoverOnSteal(void)
{
    for (int base = 2; base <= 3; base++) {
        ACTORSTRUCT *r = RULES_RunnerHeadingTo(base);
        if (r == nullptr || r->runticks == 0)
            continue;
        ACTORSTRUCT *f = base == 2 ? FIELDER_DesignatedCover(2) : FIELDER_Get(SLOT_THIRD);
        if (f != nullptr)
            ACTOR_RunTo(f, f->position, baseat(base), 8);
    }
}

// For each base, the throw's part of the defence's time (the throw time)
// and the whole of it (the total): while the ball is in play the total is
// the time of the fielder best placed for the ball plus the throw's part,
// a fifth of his throw time from where he meets the ball; once a fielder
// holds it, both are the holder's throw time.
void FIELDER_TimesToBases(int32_t throwtimes[5], int32_t totaltimes[5])
{
    for (int base = 0; base < 5; base++) {
        int32_t fielder = 0, t;
        if (play()[PLAY_HOMERUN]) {
            t = 5000;
        } else if (gamestate.flowstate == FLOW_BALLINPLAY && gamestate.fielding != nullptr) {
            FIELDER_RankForBall(gamestate.ball.position);
            const auto &rk = gamestate.ranking;
            ACTORSTRUCT *f = FIELDER_Get(rk.order[0]);
            fielder = rk.times[0];
            t = FIELDER_ThrowTime(f, rk.meet[0], baseat(base)) / 5;
        } else {
            ACTORSTRUCT *h = gamestate.holder;
            const int32_t *from = h != nullptr ? h->position : gamestate.ball.position;
            t = FIELDER_ThrowTime(h, from, baseat(base));
        }
        throwtimes[base] = t;
        totaltimes[base] = fielder + t;
    }
}
