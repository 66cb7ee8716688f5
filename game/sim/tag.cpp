// Calls at the bases: the base boxes every fielding and running decision
// tests, force outs at the holder's base, tags of runners near the holder
// and of sliding runners, collisions at a base that may jar the ball
// free, the umpires' placement and signals, and the play's fielder chain.
#include "game/audio/sound.h"
#include "game/present/present.h"
#include "game/records/gamerecords.h"
#include "game/records/gamesetup.h"
#include "game/match/rulesbook.h"
#include "game/sim/ball.h"
#include "game/sim/fielding.h"
#include "game/sim/managerio.h"
#include "game/sim/injury.h"
#include "lib/cmn/fixed.h"

using managerio::play;

namespace {

enum {
    MOTION_UMPIREREADY = 166,
    MOTION_UMPIREPITCH = 164,
    MOTION_UMPIRERESET = 162,
    MOTION_UMPIREOUT = 163,
    MOTION_UMPIRESAFECLOSE = 165,
    MOTION_UMPIRESAFE = 167,
    MOTION_SLIDEFEET = 114,
    MOTION_SLIDEHEAD = 112,
    UMPIRE_FACINGSET = 0x40,  // bit 6 of the umpire's flag word: he faces the pitch
};

bool playdead() { return play()[PLAY_PLAYOVER] != 0 || play()[PLAY_OUTS] >= 3; }

int tagplayerid(const ACTORSTRUCT *a)
{
    if (a == nullptr)
        return -1;
    return GAMESETUP_PlayerId(RULES_Side(a), static_cast<int>(a->lineupword & RUNNER_SLOTMASK));
}

void announce(int type, const char *name)
{
    PBP_SetEventType(type);
    PBP_SetEventName(name);
}

const int32_t *pitcherspot() { return gamestate.fieldpoints.spots[FIELDSPOT_MOUND]; }

// The base a runner is running to, as a point (home for 0 and 4).
int32_t distancetotarget(const ACTORSTRUCT *r)
{
    const int32_t *b = RULES_BasePoint(r->targetbase > 4 ? 4 : r->targetbase);
    return length2d(r->position[0] - b[0], r->position[2] - b[2]);
}

void creditchain(ACTORSTRUCT *holder, ACTORSTRUCT *runner, int code)
{
    if (holder != nullptr)
        STATS_AddBatterStat(holder, nullptr, 26);
    PLAY_AddToFielderChain(holder, runner, code);
    if (gamestate.lastthrower != nullptr)
        STATS_AddBatterStat(gamestate.lastthrower, nullptr, 27);
}

// A runner ahead of the batter put out on a ball in play was the fielders'
// choice over the batter when he was forced off his base, or when an
// infielder fielded the ball: the batter who reaches then has no hit. A
// runner thrown out going for an extra base on a ball hit through the
// infield leaves the batter his hit.
void notechoice(const ACTORSTRUCT *runner, bool forced)
{
    if (play()[PLAY_CONTACTKIND] == 0 || runner == nullptr || runner == gamestate.runners[0] ||
        runner == gamestate.batter)
        return;
    int first = PLAY_FielderChainEntry(0);
    bool infield = first >= 0 && (first & 0xFF) <= SLOT_THIRD;
    if (forced || infield)
        play()[PLAY_FIELDERSCHOICE] = 1;
}

void showcall(MOTIONSTATESTRUCT *state, const char *text)
{
    state->callback = nullptr;
    OVERLAY_Hide(OVERLAY_ID_CALL);
    OVERLAY_Show(OVERLAY_ID_CALL, text);
}

void starttag(ACTORSTRUCT *holder, int facing, int frame);

} // namespace

// The umpire's signal shows its box at the signal's frame.
void RUNNER_OutSignalCallback(MOTIONSTATESTRUCT *state) { showcall(state, "Out"); }
void RUNNER_SafeSignalCallback(MOTIONSTATESTRUCT *state) { showcall(state, "Safe"); }

// The holder's tag motion has ended: he is no longer tagging.
void RUNNER_TagEndCallback(MOTIONSTATESTRUCT *state)
{
    state->callback = nullptr;
    if (state->actor != nullptr)
        state->actor->playflags &= ~PLAYFLAG_TAGLANDED;
}

namespace {

void starttag(ACTORSTRUCT *holder, int facing, int frame)
{
    MOTION_Start(holder, MOTION_TAG, facing & 1023, frame);
    if (holder->motion.sequence == MOTION_TAG)
        ACTOR_SetCallback(holder, RUNNER_TagEndCallback, 0);
}

} // namespace

int RUNNER_IsAtBase(const int32_t point[3], int base)
{
    if (base < 0 || base > 4)
        return 0;
    const int32_t *b = gamestate.fieldpoints.bases[base];
    int32_t dx = point[0] - b[0], dz = point[2] - b[2];
    return dx <= BASE_BOX && -dx <= BASE_BOX && dz <= BASE_BOX && -dz <= BASE_BOX;
}

int RUNNER_GetBaseAt(const int32_t point[3])
{
    for (int base = 1; base <= 4; base++)
        if (RUNNER_IsAtBase(point, base))
            return base;
    return BASE_NOBASE;
}

int RUNNER_GetActorBase(const ACTORSTRUCT *actor)
{
    return actor != nullptr ? RUNNER_GetBaseAt(actor->position) : BASE_NOBASE;
}

int FIELDER_FindAtBase(int base)
{
    if (gamestate.fielding != nullptr)
        for (int slot = 0; slot < 10; slot++)
            if (RUNNER_IsAtBase(gamestate.fielding[slot].position, base))
                return slot;
    return 11;
}

ACTORSTRUCT *FIELDER_NearestTo(const int32_t point[3], int withoutcontroller)
{
    if (gamestate.fielding == nullptr)
        return nullptr;
    ACTORSTRUCT *best = gamestate.fielding;
    int32_t bestd = 15984;
    for (int slot = 0; slot < 9; slot++) {
        ACTORSTRUCT *f = &gamestate.fielding[slot];
        if (withoutcontroller && f->control != nullptr)
            continue;
        int32_t d = length2d(f->position[0] - point[0], f->position[2] - point[2]);
        if (d < bestd) {
            bestd = d;
            best = f;
        }
    }
    return best;
}

void ACTOR_PlaceUmpires(void)
{
    for (int i = 0; i < GAME_UMPIRES; i++) {
        UMPIRESTRUCT &u = gamestate.umpires[i];
        for (int k = 0; k < 3; k++)
            u.position[k] = gamestate.fieldpoints.umpires[i][k];
        u.active = 1;
        u.motion.flags = 0;
        MOTION_Start(&u.motion, MOTION_UMPIREREADY, FIELDER_AngleTo(u.position, pitcherspot()), 0);
    }
}

void ACTOR_UmpireFacePitch(void)
{
    UMPIRESTRUCT *u = gamestate.umpire;
    if (u == nullptr || (u->active & UMPIRE_FACINGSET))
        return;
    MOTION_Start(&u->motion, MOTION_UMPIREPITCH, FIELDER_AngleTo(u->position, pitcherspot()), 0);
    u->active |= UMPIRE_FACINGSET;
}

void ACTOR_UmpireResetFacing(void)
{
    UMPIRESTRUCT *u = gamestate.umpire;
    if (u == nullptr || !(u->active & UMPIRE_FACINGSET) || (u->motion.flags & MOTIONFLAG_LOCK))
        return;
    MOTION_Start(&u->motion, MOTION_UMPIRERESET, FIELDER_AngleTo(u->position, pitcherspot()), 0);
    u->active &= ~UMPIRE_FACINGSET;
}

// The base umpire's signal; 1 when he signals.
int RUNNER_UmpireCall(ACTORSTRUCT *runner, int base, int safe)
{
    if (play()[PLAY_OUTS] >= 3 || play()[PLAY_PLAYOVER] || base <= 0 || base > 4)
        return 0;
    UMPIRESTRUCT &u = gamestate.umpires[base == 4 ? 0 : base];
    const BALLSTRUCT &b = gamestate.ball;
    int t = gamestate.holder != nullptr ? 0 : b.stepsToLanding < 60 ? b.stepsToLanding : 60;
    const int32_t *bp = gamestate.fieldpoints.bases[base];
    int32_t px = (b.position16[0] + b.velocity16[0] * t) >> 16, pz = (b.position16[2] + b.velocity16[2] * t) >> 16;
    int32_t d1 = length2d(px - bp[0], pz - bp[2]);
    int32_t d2 = length2d(b.position[0] - bp[0], b.position[2] - bp[2]);
    if (safe && base <= 3) {
        announce(9, "SafeAtBase");
        PBP_SafeAtBase(base - 1);
    }
    if (d1 >= 32 && d2 >= 320)
        return 0;
    int motion, frame;
    MOTIONCALLBACK callback;
    if (!safe) {
        motion = MOTION_UMPIREOUT;
        frame = 29;
        callback = RUNNER_OutSignalCallback;
    } else if (d1 < 16 || d2 < 160) {
        motion = MOTION_UMPIRESAFECLOSE;
        frame = 33;
        callback = RUNNER_SafeSignalCallback;
    } else {
        motion = MOTION_UMPIRESAFE;
        frame = 21;
        callback = RUNNER_SafeSignalCallback;
    }
    u.active &= ~UMPIRE_FACINGSET;
    MOTION_Start(&u.motion, motion, MOTION_KEEPFACING, 0);
    if (u.motion.sequence != motion)
        return 0;
    u.motion.callback = callback;
    u.motion.callbackFrame = frame;
    if (!safe && runner != nullptr)
        runner->status |= STATUS_OUTCALLSHOWN;
    return 1;
}

void RUNNER_ShowOutCall(ACTORSTRUCT *runner)
{
    if (runner == nullptr || (runner->status & STATUS_OUTCALLSHOWN))
        return;
    runner->status |= STATUS_OUTCALLSHOWN;
    OVERLAY_Hide(OVERLAY_ID_CALL);
    OVERLAY_Show(OVERLAY_ID_CALL, "Out");
}

void (*tagplaybyplay)(int, int, int, int) = PBP_TagPlayByPlay;

void RUNNER_CallAtBase(ACTORSTRUCT *runner, int out, int base)
{
    if (runner == nullptr || playdead())
        return;
    if (!out) {
        if (runner->lineupword & RUNNER_SAFECALLED)
            return;
        runner->lineupword |= RUNNER_SAFECALLED;
        if (base == BASE_NOBASE)
            base = runner->basereached;
        RUNNER_UmpireCall(runner, base, 1);
        CROWDEVENT_PickoffCall();
        return;
    }
    if (!RULES_IsOut(runner))
        notechoice(runner, (runner->lineupword & RUNNER_FORCED) != 0);
    RULES_RecordOut(runner);
    int tagkind = (runner->lineupword & RUNNER_FORCED) && distancetotarget(runner) < 48 ? 2 : 0;
    ACTORSTRUCT *holder = gamestate.holder;
    if (play()[PLAY_PICKOFFACTIVE] != 0) {
        announce(8, "PickoffSuccessfulComment");
        PBP_PickoffSuccessfulComment(base >= 1 && base <= 3 ? play()[PLAY_PICKOFFCOUNT + base] : 0);
        CROWDEVENT_PickoffOut();
    } else {
        announce(8, "TagPlayByPlay");
        tagplaybyplay(1, tagkind, tagplayerid(holder), 0);
        CROWDEVENT_TagOut();
    }
    creditchain(holder, runner, CHAIN_TAGOUT);
}

void RUNNER_ForceAtHolderBase(void)
{
    ACTORSTRUCT *holder = gamestate.holder;
    if (holder == nullptr || playdead())
        return;
    int base = RUNNER_GetActorBase(holder);
    if (base == BASE_NOBASE)
        return;
    ACTORSTRUCT *r = RULES_ForcedRunnerFor(base);
    if (r == nullptr || RULES_IsOut(r) || RULES_RunnerHoldsBase(r))
        return;
    RUNNER_UmpireCall(r, base, 0);
    notechoice(r, true);
    RULES_RecordOut(r);
    play()[PLAY_FORCEOUT] = 1;
    if (play()[PLAY_PICKOFFACTIVE] != 0) {
        announce(8, "PickoffSuccessfulComment");
        PBP_PickoffSuccessfulComment(r->basereached >= 1 && r->basereached <= 3
                                         ? play()[PLAY_PICKOFFCOUNT + r->basereached]
                                         : 0);
    } else {
        announce(8, "TagPlayByPlay");
        tagplaybyplay(1, distancetotarget(r) < 64 ? 2 : 1, tagplayerid(holder), 0);
    }
    creditchain(holder, r, r->basereached >= base ? CHAIN_FORCEAHEAD : CHAIN_FORCEBEHIND);
    CROWDEVENT_TagPlay();
}

// Only a runner the rules are placing on the bag after his slide in is
// returning. One who runs or dives back is still off it: a throw that
// beats him there gets him, on a pickoff as on a fly ball he must go back
// for (that is how a runner is doubled off).
int RUNNER_IsReturning(const ACTORSTRUCT *r)
{
    return (r->status & STATUS_ARRIVING) != 0;
}

// Ticks left of a slide before the runner is in, -1 when he is not sliding.
static int slideticksleft(const ACTORSTRUCT *r)
{
    int seq = r->motion.sequence, last;
    if (seq == MOTION_SLIDEFEET)
        last = 17;
    else if (seq == MOTION_SLIDEHEAD)
        last = 13;
    else
        return -1;
    int rate = MOTION_GetSequenceRate(seq);
    if (rate <= 0)
        return 0;
    int t = (last - r->motion.frame) * MOTION_RATETICKS / rate;
    return t < 0 ? 0 : t;
}

void RUNNER_SlideOrTag(void)
{
    ACTORSTRUCT *holder = gamestate.holder;
    if (holder == nullptr || gamestate.ball.inFlight || play()[PLAY_PLAYOVER])
        return;
    int hb = RUNNER_GetActorBase(holder);
    for (int k = 0; k < 4; k++) {
        ACTORSTRUCT *r = gamestate.runners[k];
        if (r == nullptr || !RULES_IsActive(r) || RULES_IsOut(r) || r->basereached > 3)
            continue;
        if (k == 0 && r->targetbase == 0)
            continue;
        if (playdead())
            return;
        bool returning = RULES_RunnerHoldsBase(r) || RUNNER_IsReturning(r);
        int32_t dx = r->position[0] - holder->position[0], dz = r->position[2] - holder->position[2];
        dx = dx < 0 ? -dx : dx;
        dz = dz < 0 ? -dz : dz;
        int left = slideticksleft(r);
        bool ontarget = hb == r->targetbase;
        if (left > 26) {
            if (ontarget)
                RUNNER_HolderTagAttempt(r);
            continue;
        }
        bool slidingin = left > 0 && ontarget && !RUNNER_HolderTagAttempt(r);
        bool forced = (r->lineupword & RUNNER_FORCED) != 0;
        if ((forced || !slidingin) && dx < 48 && dz < 48) {
            if (returning)
                RUNNER_CallAtBase(r, 0, hb);
            else if (!RUNNER_ReturningSafe(r))
                RUNNER_CallAtBase(r, 1, hb);
        }
        if (slidingin && !returning && !(holder->playflags & PLAYFLAG_TAGLANDED) && ontarget &&
            holder->motion.sequence != MOTION_TAG) {
            if (holder->motion.sequence == MOTION_CATCHHIGH)
                holder->motion.flags &= ~MOTIONFLAG_LOCK;
            starttag(holder, r->motion.facing + 512, 0);
            if (holder->motion.sequence == MOTION_TAG)
                holder->playflags |= PLAYFLAG_TAGLANDED;
        }
    }
}

int RUNNER_HolderTagAttempt(ACTORSTRUCT *runner)
{
    ACTORSTRUCT *holder = gamestate.holder;
    if (holder == nullptr || runner == nullptr || holder->motion.sequence != MOTION_TAG ||
        holder->motion.frame < 8 || (holder->motion.flags & MOTIONFLAG_ENDED))
        return 0;
    int a = (runner->motion.facing + 512) & 1023;
    int f = holder->motion.facing & 1023;
    int diff = ((a - f + 512) & 1023) - 512;     // the shorter way, -512..511
    if (diff > 16)
        f += 16, diff -= 16;
    else if (diff < -16)
        f -= 16, diff += 16;
    if (diff < 128 && diff > -128)
        holder->playflags |= PLAYFLAG_TAGLANDED;
    int frame = holder->motion.frame - 2;
    starttag(holder, f, frame < 8 ? 8 : frame);
    return 1;
}

// A runner held up on his way home by the holder on the plate is not
// tagged where he stands: he is marked, and his arrival at the plate is a
// collision with the holder (RUNNER_TagAtBase, from the base arrival).
// With the holder elsewhere the mark is left as it is; the base-running
// tick clears it every tick before the tags are looked at.
int RUNNER_ReturningSafe(ACTORSTRUCT *runner)
{
    ACTORSTRUCT *holder = gamestate.holder;
    if (runner == nullptr)
        return 0;
    if (holder != nullptr && RUNNER_IsAtBase(holder->position, 0) && runner->targetbase == BASE_SCORED) {
        if (!RULES_IsOut(runner) && runner->holdticks != 0 && !(runner->lineupword & RUNNER_SLIDEREADY))
            runner->lineupword |= RUNNER_TAGPENDING;
        else
            runner->lineupword &= ~RUNNER_TAGPENDING;
    }
    return (runner->lineupword & RUNNER_TAGPENDING) != 0;
}

void RUNNER_HolderTagsRunner(ACTORSTRUCT *runner)
{
    ACTORSTRUCT *holder = gamestate.holder;
    if (holder == nullptr || runner == nullptr || gamestate.ball.inFlight || play()[PLAY_PLAYOVER] ||
        RULES_IsOut(runner) || !RUNNER_IsAtBase(holder->position, runner->targetbase))
        return;
    int out = holder->motion.sequence == MOTION_TAG && holder->motion.frame >= 8 &&
              (holder->playflags & PLAYFLAG_TAGLANDED) != 0;
    RUNNER_CallAtBase(runner, out, runner->targetbase);
}

int RUNNER_LooseBallChance(const ACTORSTRUCT *runner, const ACTORSTRUCT *holder)
{
    int c = 15;
    if (holder->motion.flags & MOTIONFLAG_LOCK) {
        int total = MOTION_GetFrameTotal(holder->motion.sequence);
        if (total > 0)
            c = 15 + (100 * (total - holder->motion.frame) + total / 2) / total;
    }
    if (holder->card != nullptr) {
        int f = PLAYERDB_CardField(holder->card, 21) * 255 / 99;
        c += f > 230 ? -5 : f > 200 ? -3 : f < 100 ? 5 : f < 150 ? 3 : 0;
        int w = PLAYERDB_CardField(holder->card, 3);
        c += w > 230 ? -5 : w > 210 ? -3 : w < 170 ? 5 : w < 180 ? 3 : 0;
    }
    if (runner->card != nullptr) {
        int w = PLAYERDB_CardField(runner->card, 3);
        c += w > 230 ? 5 : w > 210 ? 3 : w < 170 ? -5 : w < 180 ? -3 : 0;
    }
    return c < 0 ? 0 : c > 100 ? 100 : c;
}

void RUNNER_TagAtBase(ACTORSTRUCT *runner, ACTORSTRUCT *holder)
{
    if (runner == nullptr || holder == nullptr || playdead())
        return;
    int c = RUNNER_LooseBallChance(runner, holder);
    ACTOR_FallDown(holder, 256, 1);
    ACTOR_FallDown(runner, 768, 0);
    if (holder == gamestate.holder) {
        if (GAME_Random() < c * 32767 / 100) {
            int32_t from[3] = {holder->position[0], 80, holder->position[2]};
            BALL_Toss(from, 2 * (runner->runspeed >> 16), runner->motion.facing * 64);
            RUNNER_CallAtBase(runner, 0, runner->targetbase);
        } else {
            RUNNER_CallAtBase(runner, 1, runner->targetbase);
        }
    } else if (holder == gamestate.receiver) {
        play()[PLAY_CATCHSTYLE] = 0;
        play()[PLAY_THROWOUTCOME] = 1;
    }
}

void FIELDER_ClearPitchFlags(void)
{
    if (gamestate.fielding != nullptr)
        for (int slot = 0; slot < 10; slot++)
            gamestate.fielding[slot].playflags &= ~(PLAYFLAG_TAGLANDED | PLAYFLAG_COLLIDED);
}

void ACTOR_FallDown(ACTORSTRUCT *actor, int facing, int kind)
{
    if (actor == nullptr)
        return;
    if (kind == -1)
        kind = GAME_Random() & 4;
    int seq = actor->motion.sequence;
    if (seq == MOTION_FALLHARD || seq == MOTION_FALLSOFT)
        return;
    actor->status &= ~PLAYFLAG_CHASERUNNER;
    actor->runticks = 0;
    actor->holdticks = 0;
    actor->motion.flags &= ~MOTIONFLAG_LOCK;
    MOTION_Start(actor, kind != 0 ? MOTION_FALLHARD : MOTION_FALLSOFT, facing, 0);
    INJURY_RollCollision(actor, 1);
    actor->fieldstatus = FIELDSTATUS_KNOCKEDDOWN;
}

static int chainword(int i)
{
    const uint8_t *p = gamestate.play.b + PLAY_CHAIN + 2 * i;
    return static_cast<int16_t>(p[0] | p[1] << 8);
}

static void setchainword(int i, int v)
{
    uint8_t *p = gamestate.play.b + PLAY_CHAIN + 2 * i;
    p[0] = static_cast<uint8_t>(v);
    p[1] = static_cast<uint8_t>(v >> 8);
}

int PLAY_FielderChainEntry(int i) { return i >= 0 && i < 9 ? chainword(i) : -1; }

void PLAY_AddToFielderChain(ACTORSTRUCT *fielder, ACTORSTRUCT *runner, int code)
{
    if (fielder == nullptr)
        return;
    int bits = code;
    if (runner != nullptr && runner->basereached <= 3)
        bits |= CHAIN_BASE0 << runner->basereached;
    int n = 0;
    while (n < 9 && chainword(n) != -1)
        n++;
    int slot = fielder->positionindex;
    if (n > 0 && (chainword(n - 1) & 0xFF) == slot) {
        setchainword(n - 1, chainword(n - 1) | bits);
    } else {
        if (n == 9) {
            for (int i = 0; i < 8; i++)
                setchainword(i, chainword(i + 1));
            n = 8;
        }
        setchainword(n, slot | bits);
        if (n + 1 < 9)
            setchainword(n + 1, -1);
    }
    if (runner != nullptr && runner->basereached <= 3)
        play()[PLAY_PICKOFFCOUNT + runner->basereached] = 0;
}

// A new play starts with the pitch: who handled the ball in the last one
// leaves the chain, and a throw of the last play earns no assist in this one.
void PITCHER_MarkPitchReleased(void)
{
    setchainword(0, -1);
    gamestate.lastthrower = nullptr;
}

void PITCHER_ComputeBaseTimes(void)
{
    ACTORSTRUCT *p = gamestate.pitcher;
    for (int base = 0; base < 4; base++) {
        int t = p != nullptr ? FIELDER_ThrowTime(p, p->position, gamestate.fieldpoints.bases[base]) : 0;
        int r1 = GAME_Random(), r2 = GAME_Random(), r3 = GAME_Random(), r4 = GAME_Random();
        t += ((r1 >> 3) & 7) + (r2 & 7) + ((r3 >> 6) & 7) + (r4 & 7) - 14;
        t += base == 2 ? 25 : 15;
        // Stored as bytes: a long throw keeps the longest time rather than
        // wrapping to a short one.
        gamestate.pickofftimes[base] = static_cast<uint8_t>(t < 0 ? 0 : t > 255 ? 255 : t);
    }
}
