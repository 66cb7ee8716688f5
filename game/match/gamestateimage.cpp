// The game-state block as a suspended game and a saved game store it: one
// packed little-endian image of 120,428 bytes. Every field has its offset
// below, listed once; the store, the check and the restore all walk this
// one list. Pointers are stored as indices (0 none, k + 1 the k-th record),
// the state handler as its state number and the motion callbacks as ids
// into the table of callbacks, so an image means the same in every run.
// A new field of the block needs its line here.
#include <cstring>

#include "game/league/league.h"
#include "game/league/seasonio.h"
#include "game/league/save.h"
#include "game/league/serial.h"
#include "game/match/control.h"
#include "game/match/flow.h"
#include "game/match/game.h"
#include "game/records/gamelog.h"
#include "game/records/gamestate.h"
#include "game/match/gamestateimage.h"
#include "game/match/rulesbook.h"
#include "game/sim/actor.h"
#include "game/sim/batter.h"
#include "game/sim/pitching.h"
#include "game/sim/fielding.h"
#include "game/match/flowstate.h"

// The callbacks a figure's motion state may hold while a game is left.
const MOTIONCALLBACK GAMESTATE_CALLBACKS[] = {
    RULES_ResumeRunCallback,    RULES_DeferredSendCallback, RULES_SnapToBaseCallback,  RULES_ReleaseThrowCallback,
    RULES_BatterToFirstCallback, RULES_PlaceOnMoundCallback, ACTOR_ResumeRunCallback,   ACTOR_BaseArrivalCallback,
    RULES_UmpireResetCallback,   releasethrow,               FLOW_Motion95Callback,
    PITCHER_BackOnRubber,        BATTER_AfterOutCallback,    BATTER_AfterSwingCallback,
    BATTER_BuntHoldCallback,    BATTER_AfterPullBackCallback, BATTER_AfterFidgetCallback, BATTER_BackInStanceCallback,
    BATTER_CheckSwingCallback,  BATTER_SwingEndCallback,   BATTER_RecordOutCallback,  BATTER_StartRunCallback,
    FLOW_BatterRunCallback,
    RUNNER_OutSignalCallback,    RUNNER_SafeSignalCallback,  RUNNER_TagEndCallback,     FIELDER_AfterCatchCallback,
    FLOW_FollowThroughCallback,  FLOW_CatcherStandCallback,  FLOW_ClearMotionFlagsCallback,
};
// The count follows the table by itself. An entry's id in an image is its place in the table plus
// one, so moving or removing an entry changes what the ids in images already stored mean, while
// one appended at the end leaves them as they were.
const int GAMESTATE_CALLBACKCOUNT = sizeof GAMESTATE_CALLBACKS / sizeof GAMESTATE_CALLBACKS[0];

namespace {

// Both marks lie above every index and id a load accepts. NOHANDLER is a valid value, the stored
// form of a null handler; UNKNOWN makes a later check refuse the image.
enum { NOHANDLER = 0xFFFFFFFFu, UNKNOWN = 0xFFFFFFFFu };

// CHECK reads the image as RESTORE does but changes nothing in the block; it only clears ok.
enum IMAGEDIR { STORE, RESTORE, CHECK };

// One walk over the field list, in one direction. Storing uses out and, if given, coverage;
// checking and restoring use in, and the pointers a direction does not use are null. Each member
// function takes the offset of its value in the image and turns to dir to see what to do with it.
struct IMAGEIO {
    IMAGEDIR dir;
    uint8_t *out;
    const uint8_t *in;
    uint8_t *coverage;   // store: how often each byte was written (the layout test)
    // Starts at 1 and is only ever cleared, so one refused reference anywhere in the walk refuses
    // the whole image.
    int ok;

    // Counts up one for each of the n bytes and stops at 255 so that a count never wraps back to
    // 0. After a full store a byte no field uses shows 0, and one that two fields share shows 2.
    void mark(int at, int n)
    {
        if (coverage != nullptr)
            for (int i = 0; i < n; i++)
                if (at + i < GAMESTATE_IMAGEBYTES && coverage[at + i] < 255)
                    coverage[at + i]++;
    }
    // For the store branches only: out is null in the other two directions.
    void put32(int at, uint32_t v)
    {
        serialput(out + at, v);
        mark(at, 4);
    }

    // A plain value. Its width in the image comes from its type, so a wider type for a member also
    // needs room before the next offset. A check passes over it, since no bit pattern is refused
    // here; values that must stay in range are put right in afterrestore.
    template <class T> void field(T &value, int at)
    {
        if (dir == STORE) {
            serialput(out + at, value);
            mark(at, static_cast<int>(serialsize<T>()));
        } else if (dir == RESTORE) {
            serialget(in + at, value);
        }
    }

    // A field the image keeps but a restore leaves as this run has it.
    template <class T> void storeonly(T &value, int at)
    {
        // Checking and restoring both fall through, so the member keeps what it held before the
        // restore.
        if (dir == STORE) {
            serialput(out + at, value);
            mark(at, static_cast<int>(serialsize<T>()));
        }
    }

    // A pointer to one of count records from base, in `bytes` bytes.
    template <class T> void ref(T *&pointer, T *base, int count, int at, int bytes = 4)
    {
        // With eight records, null is stored as 0, the first record as 1 and the last as 8. A
        // pointer outside the records becomes UNKNOWN: the store itself goes on and reports
        // nothing, and the check of that image fails.
        if (dir == STORE) {
            uint32_t v = 0;
            if (pointer != nullptr)
                v = pointer >= base && pointer < base + count ? static_cast<uint32_t>(pointer - base) + 1 : UNKNOWN;
            if (bytes == 1) {
                // In one byte the unknown mark shrinks to 0xFF, so this form needs a count below
                // 255 for the mark to stay out of range.
                out[at] = static_cast<uint8_t>(v == UNKNOWN ? 0xFF : v);
                mark(at, 1);
            } else {
                put32(at, v);
            }
            return;
        }
        uint32_t v = bytes == 1 ? in[at] : seasonio::get32(in + at);
        // The count itself is in range because indices are stored one up: with eight records 8 is
        // the last and 9 is refused.
        if (v > static_cast<uint32_t>(count)) {
            ok = 0;
            return;
        }
        // A check stops short of this assignment, so the pointer in the block stays as it is.
        if (dir == RESTORE)
            pointer = v != 0 ? base + (v - 1) : nullptr;
    }

    void callback(MOTIONCALLBACK &cb, int at)
    {
        if (dir == STORE) {
            // A callback that is not in the table keeps this mark through the loop and fails the
            // check when the image is read, so a new callback that can be pending at a store needs
            // its entry in the table.
            uint32_t v = cb == nullptr ? 0u : uint32_t{UNKNOWN};
            for (int i = 0; i < GAMESTATE_CALLBACKCOUNT && cb != nullptr; i++)
                if (GAMESTATE_CALLBACKS[i] == cb)
                    v = static_cast<uint32_t>(i) + 1;
            put32(at, v);
            return;
        }
        uint32_t v = seasonio::get32(in + at);
        if (v > static_cast<uint32_t>(GAMESTATE_CALLBACKCOUNT)) {
            ok = 0;
            return;
        }
        if (dir == RESTORE)
            cb = v != 0 ? GAMESTATE_CALLBACKS[v - 1] : nullptr;
    }

    // A time on the game's logic tick count, which every game (a resumed
    // one too) counts again from 0: the image keeps the ticks still to
    // wait (0 for a wait already over), and a restore sets the time that
    // far from the count then. More than the pitch clock ever waits is no
    // wait of this game's (an image that kept the time itself, from a
    // count long gone): that wait is over.
    void wait(uint32_t &time, int at)
    {
        // Read at the moment of the walk, so on a restore the tick count must already have its
        // starting value; setting it back afterwards would lengthen the waits by the difference.
        uint32_t now = gameticks.ticksrun;
        if (dir == STORE) {
            // The signed difference stays right when the count wraps: a time of 5 seen from
            // 0xFFFFFFFB is 10 ticks ahead. At count 1000 a time of 1050 leaves 50, and a time of
            // 990 leaves -10, stored as 0.
            int32_t left = static_cast<int32_t>(time - now);
            if (left < 0)
                left = 0;
            if (left > PITCHCLOCK_LONGESTWAIT)
                left = PITCHCLOCK_LONGESTWAIT;
            put32(at, static_cast<uint32_t>(left));
        } else if (dir == RESTORE) {
            uint32_t left = seasonio::get32(in + at);
            // 50 ticks left, restored at count 20, give the time 70. A figure over the limit gives
            // the present count, a wait that has just ended, and does not fail the check.
            time = now + (left > PITCHCLOCK_LONGESTWAIT ? 0 : left);
        }
    }

    void handler(FLOWHANDLER &h, int at)
    {
        if (dir == STORE) {
            int n = FLOW_StateOfHandler(h);
            // A handler without a state number is stored as 0xFFFFFFFE, one below the mark for
            // null, so that a load can tell the two apart and refuse it.
            put32(at, h == nullptr ? NOHANDLER : n == FLOW_NOSTATE ? UNKNOWN - 1 : static_cast<uint32_t>(n));
            return;
        }
        uint32_t v = seasonio::get32(in + at);
        // The lookup sees only the low byte, so a large number could land on some real state by
        // its last eight bits. The comparison of the full value with FLOW_MANAGERWAIT below is
        // what refuses it.
        FLOWHANDLER found = v == NOHANDLER ? nullptr : FLOW_HandlerOfAnyState(static_cast<int>(v & 0xFF));
        if (v != NOHANDLER && (v > FLOW_MANAGERWAIT || found == nullptr)) {
            ok = 0;
            return;
        }
        if (dir == RESTORE)
            h = found;
    }
};

// ------------------------------------------------------------ the layout

void motionfields(IMAGEIO &io, MOTIONSTATESTRUCT &m, int at)
{
    // Offsets count from the start of the figure's record. Actors, umpires and extras share this
    // layout, and their own fields begin at 96, so a motion field must end before that.
    io.field(m.flags, at + 0);
    io.field(m.sequence, at + 4);
    io.field(m.facing, at + 8);
    io.field(m.frame, at + 12);
    io.field(m.clock, at + 16);
    io.field(m.lookBits, at + 21);
    io.field(m.speed, at + 24);
    io.field(m.queuedSequence, at + 28);
    io.field(m.queuedFacing, at + 32);
    io.field(m.queuedStride, at + 36);
    // The one motion member a check can refuse; the others are plain values.
    io.callback(m.callback, at + 40);
    io.field(m.callbackFrame, at + 44);
    io.field(m.widthScale, at + 48);
    io.field(m.heightScale, at + 52);
    io.field(m.stride, at + 56);
    io.field(m.pitcherBank, at + 60);
    io.field(m.headPitch, at + 62);
    io.field(m.headYaw, at + 64);
    io.field(m.lookTarget, at + 68);
    io.field(m.lookKind, at + 80);
    io.field(m.rootOffset, at + 84);
    // Not stored: the pose caches (posedSequence, posedFrame, the decoder
    // and interpolation fields, pendingEvent, frameTotal, the joint-build
    // fields), which the first pose after a restore rebuilds from the
    // sequence and frame, and the pointers into this run's motion data.
}

// One actor's record, its motion in the first 96 bytes. The offsets, not the order of the lines,
// decide where a field lies, so the few that step back at the end are in place. The card pointer
// is not stored: afterrestore finds it again from lineupword.
void actorfields(IMAGEIO &io, ACTORSTRUCT &a, int at)
{
    GAMESTATESTRUCT &g = gamestate;
    motionfields(io, a.motion, at);
    io.field(a.position, at + 96);
    io.field(a.lineupword, at + 108);
    io.field(a.pitchclock, at + 112);
    io.field(a.positionindex, at + 116);
    io.field(a.reactiondelay, at + 117);
    io.field(a.targetbase, at + 118);
    io.field(a.basereached, at + 119);
    io.field(a.startbase, at + 120);
    io.field(a.awardbase, at + 121);
    io.field(a.crossing, at + 122);
    io.field(a.target, at + 124);
    io.field(a.runspeed, at + 136);
    io.field(a.runticks, at + 140);
    io.field(a.holdticks, at + 142);
    io.field(a.homeapproach, at + 144);
    io.field(a.actionword, at + 146);
    io.field(a.status, at + 152);
    // A single byte, slot index plus one, at a named offset because linksagree reads it straight
    // from the image.
    io.ref(a.control, g.slots, GAME_CONTROLSLOTS, at + GAMESTATEIMAGE_ACTORCONTROL, 1);
    io.field(a.markers, at + 160);
    io.field(a.fixedposition, at + 600);
    io.field(a.velocity, at + 612);
    io.field(a.runmotion, at + 620);
    io.field(a.runstyle, at + 622);
    io.field(a.gait, at + 624);
    io.field(a.actionstatus, at + 628);
    io.field(a.motionevent, at + 704);
    // The art set he wears and his mark to be painted are this run's: its
    // game start sets them up when it loads the park's art, before a
    // suspended game is put back.
    io.storeonly(a.appearance, at + 706);
    io.field(a.batterstatus, at + 168);
    io.field(a.swingmarks, at + 172);
    io.field(a.playflags, at + 632);
    io.field(a.fieldstatus, at + 636);
    io.field(a.divebits, at + 640);
    io.field(a.jumpwindow, at + 641);
}

// One side's plan. The two plans stand 128 bytes apart, so a field added here must end before
// offset 128 or it runs into the other side's plan, or from the second plan into the expected
// runners at 500.
void strategyfields(IMAGEIO &io, STRATEGYSTRUCT &s, int at)
{
    io.field(s.leadset, at + 0);
    io.field(s.runset, at + 4);
    io.field(s.kind, at + 8);
    io.field(s.pickofflevel, at + 9);
    io.field(s.pickoffbases, at + 13);
    io.field(s.pickoffdecided, at + 17);
    io.field(s.planwords, at + 20);
    io.field(s.factors, at + 36);
    io.field(s.planwords16, at + 44);
    io.field(s.plan, at + 48);
    io.field(s.swingkind, at + 49);
    io.field(s.groundflag, at + 50);
    io.field(s.liftflag, at + 51);
    io.field(s.guesszone, at + 52);
    io.field(s.aimshift, at + 53);
    io.field(s.holds, at + 54);
    io.field(s.cpupitch, at + 57);
    io.field(s.cpulocation, at + 58);
    io.field(s.zonebox, at + 60);
    io.field(s.infieldcode, at + 64);
    io.field(s.outfieldcode, at + 66);
    io.field(s.infieldshade, at + 68);
    io.field(s.outfieldshade, at + 70);
    io.field(s.cpueffort, at + 72);
    io.field(s.cpupitchout, at + 76);
    io.field(s.cpuwalk, at + 80);
}

// Plain values throughout, with offsets from the start of the one record at 16524, so nothing here
// can fail a check.
void fieldpointfields(IMAGEIO &io, FIELDPOINTSTRUCT &f, int at)
{
    io.field(f.spots, at + 0);
    io.field(f.spare, at + 120);
    io.field(f.dugouts, at + 124);
    io.field(f.waiting, at + 148);
    io.field(f.boxes, at + 196);
    io.field(f.bases, at + 220);
    io.field(f.overruns, at + 280);
    io.field(f.umpires, at + 340);
    io.field(f.flowpoint, at + 388);
    io.field(f.covers, at + 400);
}

// The whole list, bound to the global gamestate: a store reads from it, a restore writes into it,
// and a check leaves it alone. Since the three directions run the same lines, a field added once
// is stored and restored at the same offset.
void blockfields(IMAGEIO &io)
{
    GAMESTATESTRUCT &g = gamestate;
    ACTORSTRUCT *actors = g.actors;
    // An actor reference takes four bytes and holds the index in g.actors plus one, so the image
    // does not depend on where the block lies in memory.
    auto actor = [&](ACTORSTRUCT *&p, int at) { io.ref(p, actors, GAME_ACTORS, at); };

    io.handler(g.handler, 0);
    // 4-11: the play hook and the replay block belong to this run (0).
    actor(g.fielding, 12);
    actor(g.batting, 16);
    actor(g.holder, 20);
    actor(g.pitcher, 24);
    actor(g.batter, 28);
    actor(g.catcher, 32);
    actor(g.firstbase, 36);
    actor(g.secondbase, 40);
    actor(g.thirdbase, 44);
    actor(g.shortstop, 48);
    actor(g.leftfield, 52);
    actor(g.centrefield, 56);
    actor(g.rightfield, 60);
    actor(g.receiver, 64);
    actor(g.thrower, 68);
    actor(g.nextbatter, 72);
    actor(g.ondeck, 76);
    actor(g.lastholder, 80);
    actor(g.lastthrower, 84);
    for (int i = 0; i < 3; i++)
        actor(g.nearest[i], 88 + 4 * i);
    // 100-107: the simulation progress hook (0) and a spare word.
    for (int i = 0; i < 4; i++) {
        actor(g.coverers[i], 108 + 4 * i);
        actor(g.designated[i], 124 + 4 * i);
    }
    // The space from 140 up to the umpire's word at 160 holds five runner slots of four bytes.
    for (int i = 0; i < GAME_RUNNERSLOTS; i++)
        actor(g.runners[i], 140 + 4 * i);
    io.ref(g.umpire, g.umpires, GAME_UMPIRES, 160);
    // 164-171: the gathering point and the camera's player.

    for (int side = 0; side < 2; side++) {
        // Four single bytes a side: the home side, 0, at 172 to 175 and the away side, 1, at 176
        // to 179, just before the next field at 180.
        io.field(g.runs[side], 172 + 4 * side);
        io.field(g.hits[side], 173 + 4 * side);
        io.field(g.errors[side], 174 + 4 * side);
        io.field(g.homeruns[side], 175 + 4 * side);
    }
    io.field(g.hiddenaction, 180);
    io.field(g.hiddenused, 184);
    io.field(g.previousnote, 185);
    io.field(g.statetimer, 186);
    io.field(g.playballdelay, 188);
    io.field(g.momentum, 190);
    io.field(g.steplength, 192);
    io.field(g.firstslot, 200);
    io.field(g.pitcherhold, 202);
    actor(g.previousbatter, 204);
    io.field(g.positionwords, 208);
    // Side 0 lies at 244 to 371 and side 1 at 372 to 499.
    for (int side = 0; side < 2; side++)
        strategyfields(io, g.plans[side], 244 + 128 * side);
    for (int base = 0; base < 5; base++)
        actor(g.expected[base], 500 + 4 * base);
    io.field(g.pickofftimes, 520);
    // Offsets jump back and forth from here on; a free place has to be looked for in the whole
    // list, not after the line above.
    io.field(g.deadballticks, 780);
    io.field(g.pitchzone, 720);
    io.field(g.meterflag, 721);
    io.field(g.meterheld, 722);
    io.field(g.meterelapsed, 724);
    io.field(g.energyfraction, 726);
    io.field(g.pitchaim, 728);
    io.field(g.pitchmph, 736);
    io.field(g.pitchflight, 740);
    io.field(g.meterresult, 744);
    // These two hold times on the tick count, not durations, so they go through wait; stored as
    // plain fields they would point to a moment of another run's count.
    io.wait(g.selectwait, 748);
    io.wait(g.deliverywait, 752);
    io.field(g.speedaverage, 756);
    io.field(g.batteraim, 764);
    io.field(g.swingoneshot, 770);
    actor(g.chaser, 524);
    actor(g.secondman, 528);
    io.field(g.nearesttimes, 532);
    io.field(g.droppedfly, 538);
    io.field(g.forcedoutcome, 539);
    io.field(g.ranking.stale, 540);
    io.field(g.ranking.order, 541);
    io.field(g.ranking.times, 550);
    io.field(g.ranking.point, 568);
    io.field(g.ranking.meet, 580);
    io.field(g.heldticks, 688);

    for (int i = 0; i < GAME_ACTORS; i++)
        actorfields(io, g.actors[i], GAMESTATEIMAGE_ACTORS + GAMESTATEIMAGE_ACTORBYTES * i);
    for (int i = 0; i < GAME_UMPIRES; i++) {
        // Records of 160 bytes, the second at 15276. Four fit before the extras begin at 15756.
        int at = 15116 + 160 * i;
        motionfields(io, g.umpires[i].motion, at);
        io.field(g.umpires[i].position, at + 96);
        io.field(g.umpires[i].active, at + 108);
    }
    for (int i = 0; i < GAME_EXTRAS; i++) {
        int at = 15756 + 160 * i;
        motionfields(io, g.extras[i].motion, at);
        io.field(g.extras[i].position, at + 96);
        io.field(g.extras[i].active, at + 108);
    }
    for (int i = 0; i < GAME_CONTROLSLOTS; i++) {
        CONTROLSLOTSTRUCT &s = g.slots[i];
        int at = GAMESTATEIMAGE_SLOTS + GAMESTATEIMAGE_SLOTBYTES * i;
        // The other half of the link an actor keeps in its control byte; a check compares the two
        // in linksagree. The slot's action table is not stored, since it follows from the device
        // type.
        actor(s.actor, at);
        io.field(s.newpressed, at + 4);
        io.field(s.current, at + 6);
        io.field(s.devicetype, at + 8);
        io.field(s.mode, at + GAMESTATEIMAGE_SLOTMODE);
        io.field(s.deviceword, at + 12);
    }
    BALLSTRUCT &b = g.ball;
    io.field(b.position, 16268);
    io.field(b.launchPoint, 16280);
    io.field(b.targetPoint, 16292);
    io.field(b.trackPoint, 16304);
    io.field(b.throwFrom, 16316);
    io.field(b.throwTo, 16328);
    io.field(b.position16, 16340);
    io.field(b.velocity16, 16352);
    io.field(b.plateCrossing, 16364);
    io.field(b.spin, 16376);
    io.field(b.spinAxis, 16380);
    io.field(b.knuckleAngle, 16392);
    io.field(b.knuckleCountdown, 16396);
    io.field(b.knuckleAmplitude, 16400);
    io.field(b.knuckleIndex, 16404);
    io.field(b.knuckleTable, 16408);
    io.field(b.stepsToLanding, 16472);
    io.field(b.stepsAtLaunch, 16474);
    io.field(b.stepsSinceLaunch, 16476);
    io.field(b.launchSpeed, 16478);
    io.field(b.landingDistance, 16480);
    io.field(b.throwSpeed, 16482);
    io.field(b.live, 16484);
    io.field(b.inFlight, 16485);
    io.field(b.airborne, 16486);
    io.field(b.overWall, 16487);
    io.field(b.wallHeight, 16488);
    io.field(b.touchedWall, 16490);
    io.field(b.kind, 16491);
    io.field(b.passedBase, 16492);
    io.field(b.ruled, 16493);
    io.field(b.groundContacts, 16494);
    io.field(g.windspeed, 16496);
    io.field(g.windheading, 16500);
    io.field(g.leadheld, 16504);
    fieldpointfields(io, g.fieldpoints, 16524);
    io.field(g.othergames, 18792);

    // Game set-up's tables.
    io.field(g.cards, 18836);
    io.field(g.ratings, 20236);
    io.field(g.stats.batting, 21532);
    io.field(g.stats.pitching, 67932);
    // Restored as raw characters; afterrestore closes each name with a zero before it is used as a
    // string.
    io.field(g.names, 111132);
    io.field(g.photos, 112732);
    io.field(g.decisionflags, 115272);
    io.field(g.currentday, 115608);
    io.field(g.restdays, 115610);
    io.field(g.battingorder, 115622);
    io.field(g.orderslots, 115642);
    io.field(g.positionslots, 115662);

    io.field(g.playruns, 115720);
    io.field(g.playouterror, 115721);
    io.field(g.outsbeforeplay, 115722);
    io.field(g.spectacularcatch, 115723);
    io.field(g.thirdbasetagout, 115724);
    io.field(g.ballfour, 115725);
    io.field(g.savesituation, 115726);
    io.field(g.warming, 115728);
    io.field(g.spotedit, 115732);
    io.field(g.pitchcounts, 115734);

    io.field(g.park, 115756);
    io.field(g.derbymode, 115757);
    io.field(g.scenevariant, 115758);
    io.field(g.uniform, 115759);
    io.field(g.linkplay, 115761);
    io.field(g.flowstate, GAMESTATEIMAGE_FLOWSTATE);
    // The club numbers in these bytes are read directly from the image by the check and by a
    // restore that takes only the clubs.
    io.field(g.play.b, GAMESTATEIMAGE_PLAYSTATE);
    io.field(g.derbysetup, 116116);
    io.field(g.derbyresults.batter, 116200);
    io.field(g.derbyresults.homeruns, 116202);
    io.field(g.derbyresults.longest, 116218);
    io.field(g.derbyresults.streak, 116234);
    io.field(g.derbyresults.total, 116250);

    GAMELOGSTRUCT &log = g.log;
    // The text takes the first 4096 bytes and its counters follow. The counters are plain values
    // to the check; afterrestore brings them within the log.
    io.field(log.bytes, GAMESTATEIMAGE_LOG);
    io.field(log.used, GAMESTATEIMAGE_LOG + 4096);
    io.field(log.cursor, GAMESTATEIMAGE_LOG + 4098);
    io.field(log.firstinning, GAMESTATEIMAGE_LOG + 4100);
    io.field(log.headerwritten, GAMESTATEIMAGE_LOG + 4101);
    io.field(log.inning4at, GAMESTATEIMAGE_LOG + 4102);
    io.field(log.inning7at, GAMESTATEIMAGE_LOG + 4104);
}

// Actors and slots point at each other, or neither points.
bool linksagree(const uint8_t *bytes)
{
    // Works on the image, before anything is restored. If the fifth actor (i = 4) holds slot byte
    // 2, the second slot's word must be 5. The byte is used as an index without a test of its own,
    // so the field walk must have accepted the references first.
    for (int i = 0; i < GAME_ACTORS; i++) {
        int slot = bytes[GAMESTATEIMAGE_ACTORS + GAMESTATEIMAGE_ACTORBYTES * i + GAMESTATEIMAGE_ACTORCONTROL];
        if (slot != 0 && seasonio::get32(bytes + GAMESTATEIMAGE_SLOTS + GAMESTATEIMAGE_SLOTBYTES * (slot - 1)) !=
                             static_cast<uint32_t>(i) + 1)
            return false;
    }
    // The other way round, for what the first loop cannot see: a slot that names an actor whose
    // own byte is 0 or names a different slot.
    for (int s = 0; s < GAME_CONTROLSLOTS; s++) {
        uint32_t actor = seasonio::get32(bytes + GAMESTATEIMAGE_SLOTS + GAMESTATEIMAGE_SLOTBYTES * s);
        if (actor != 0 && actor <= GAME_ACTORS &&
            bytes[GAMESTATEIMAGE_ACTORS + GAMESTATEIMAGE_ACTORBYTES * (actor - 1) + GAMESTATEIMAGE_ACTORCONTROL] !=
                s + 1)
            return false;
    }
    return true;
}

// A restored figure poses afresh: its decoder starts over at its sequence
// and frame, and its joints are built again.
void reposemotion(MOTIONSTATESTRUCT &m)
{
    // The block still holds the caches of whatever was posed before the restore, and they could
    // match the restored sequence and frame by chance; the -1 marks keep the old pose from being
    // taken as current.
    m.jointsDirty = 1;
    m.posedSequence = -1;
    m.posedFrame = -1;
}

// What a restore sets again: the links this run's records hold; for a
// suspended game also bit 24 of each actor's status word.
void afterrestore(bool suspended)
{
    GAMESTATESTRUCT &g = gamestate;
    for (ACTORSTRUCT &a : g.actors)
        reposemotion(a.motion);
    for (UMPIRESTRUCT &u : g.umpires)
        reposemotion(u.motion);
    for (EXTRAACTORSTRUCT &e : g.extras)
        reposemotion(e.motion);
    for (ACTORSTRUCT &a : g.actors) {
        a.motion.actor = &a;
        // The low five bits are the roster slot, 0 to 31, and the LINEUP_SIDE bit picks the side:
        // slot 5 with the bit set gives g.cards[1][5]. A slot beyond the roster gets no card.
        int side = (a.lineupword & LINEUP_SIDE) ? 1 : 0, slot = static_cast<int>(a.lineupword & 0x1F);
        a.card = slot < STATS_SIDESLOTS ? &g.cards[side][slot] : nullptr;
        // Added to the status word just restored, so this must come after the field walk; its
        // other bits stay.
        if (suspended)
            a.status |= 1u << 24;
    }
    for (UMPIRESTRUCT &u : g.umpires)
        u.motion.umpire = &u;
    for (EXTRAACTORSTRUCT &e : g.extras)
        e.motion.extra = &e;
    // Needs the device type from the image, so it too follows the walk.
    for (CONTROLSLOTSTRUCT &s : g.slots)
        s.actiontable = CONTROL_ActionTable(s.devicetype);
    for (auto &side : g.names)
        for (auto &name : side)
            name[sizeof name - 1] = 0;
    // The image has no field for this hook, so a restore would otherwise leave the one set before
    // it.
    g.simprogress = nullptr;
    GAMELOGSTRUCT &log = g.log;
    // The used length is judged first because the three tests below measure against it. With 500
    // bytes used, a cursor of 700 is drawn back to 500, while an inning mark of 700 is dropped to
    // 0.
    if (log.used > GAMELOG_BYTES)
        GAMELOG_Reset();
    if (log.cursor > log.used)
        log.cursor = log.used;
    if (log.inning4at > log.used)
        log.inning4at = 0;
    if (log.inning7at > log.used)
        log.inning7at = 0;
}

} // namespace

// The buffer must hold GAMESTATE_IMAGEBYTES. It is cleared first, so the gaps in the layout read
// as 0 rather than as old contents. Nothing is returned: a pointer or handler that could not be
// named shows up when the image is checked.
void GAMESTATE_StoreImage(uint8_t *bytes)
{
    memset(bytes, 0, GAMESTATE_IMAGEBYTES);
    IMAGEIO io{STORE, bytes, nullptr, nullptr, 1};
    blockfields(io);
}

// Runs a real store into a scratch buffer and keeps only the count of writes to each byte. The
// scratch buffer is static, so two calls must not run at once.
void GAMESTATE_ImageCoverage(uint8_t *coverage)
{
    static uint8_t scratch[GAMESTATE_IMAGEBYTES];
    memset(coverage, 0, GAMESTATE_IMAGEBYTES);
    IMAGEIO io{STORE, scratch, nullptr, coverage, 1};
    blockfields(io);
}

int GAMESTATE_CheckImage(const uint8_t *bytes)
{
    // The output pointer can be null because a check writes nothing.
    IMAGEIO io{CHECK, nullptr, bytes, nullptr, 1};
    blockfields(io);
    const uint8_t *play = bytes + GAMESTATEIMAGE_PLAYSTATE;
    // The order matters: linksagree indexes by the stored slot bytes, which are known to be in
    // range once io.ok holds. The club numbers are tested here because to the walk they are plain
    // bytes.
    return io.ok && linksagree(bytes) && play[PLAY_CLUB + 0] < LEAGUE_LINEUPS && play[PLAY_CLUB + 1] < LEAGUE_LINEUPS;
}

// The full check runs before the first write, so a refused image leaves the block as it was,
// without a report to the caller. With whole 0 only the two club numbers are taken, though the
// entire image must still pass; 1 restores everything as a suspended game, and any other value
// restores everything without setting bit 24 of the actors' status.
void GAMESTATE_RestoreImage(const uint8_t *bytes, int whole)
{
    if (!GAMESTATE_CheckImage(bytes))
        return;
    const uint8_t *play = bytes + GAMESTATEIMAGE_PLAYSTATE;
    if (!whole) {
        gamestate.play.b[PLAY_CLUB + 0] = play[PLAY_CLUB + 0];
        gamestate.play.b[PLAY_CLUB + 1] = play[PLAY_CLUB + 1];
        return;
    }
    IMAGEIO io{RESTORE, nullptr, bytes, nullptr, 1};
    blockfields(io);
    // Last, since the links and limits it sets are worked out from the fields the walk has just
    // restored.
    afterrestore(whole == 1);
}
