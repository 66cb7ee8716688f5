// Key-frame pose evaluation: a figure's joint angles and root offset at the
// current frame of its sequence. The bank keeps every key after the first
// as a delta, so evaluation decodes forward from where the last one stopped
// and interpolates inside a block by adding per-frame steps; a root-motion
// sequence also moves the figure by the displacement its blocks carry.
#include <cstring>

#include "game/render/motion.h"
#include "game/records/gamestate.h"
#include "lib/cmn/fixed.h"

namespace {

int32_t mul16wide(int64_t a, int64_t b) { return static_cast<int32_t>((a * b + 32768) >> 16); }

int16_t wrap16(int v) { return static_cast<int16_t>(v); }

// 16.16 position words wrap as the machine's words do; a figure never comes
// near the ends.
int32_t tofixed(int32_t v) { return static_cast<int32_t>(static_cast<uint32_t>(v) << 16); }
void addfixed(int32_t &a, int32_t b) { a = static_cast<int32_t>(static_cast<uint32_t>(a) + static_cast<uint32_t>(b)); }

// Fires the event of a key now: events fire once each, in key order.
void fire(MOTIONSTATESTRUCT *state, int32_t event, int sequence)
{
    MOTION_FrameEvent(event, (sequence & MOTION_PITCHERBANK) ? 1 : 0, state);
}

void firepending(MOTIONSTATESTRUCT *state, int sequence)
{
    if (state->pendingEvent != 0)
        fire(state, state->pendingEvent, sequence);
}

bool posereplaying(void) { return gamestate.play.b[PLAY_REPLAY] != 0; }

// A frame of a figure posed in place, outside a replay, stepped on from the
// frame posed last while it stays inside the block being interpolated (the
// pose of most ticks). 1 when done; 0 (nothing changed) when the frame needs
// the whole evaluation.
int stepinblock(MOTIONSTATESTRUCT *state, const MOTIONSEQUENCESTRUCT *s, int sequence, int frame, int posedSequence,
                int posedFrame)
{
    if (state->interpState != 2 || posereplaying() || sequence != posedSequence || (s->flags & MOTIONFLAG_ROOTMOTION) ||
        posedFrame < 0 || frame < posedFrame || frame >= s->frameTotal ||
        state->stepCount + (frame - posedFrame) > state->stepLast)
        return 0;
    state->frameTotal = s->frameTotal;
    state->skeleton = &motionskeletons[s->jointCount == MOTION_MAXJOINTS ? 1 : 2];
    MOTION_StepAngles(state, frame - posedFrame, s->jointCount);
    if (s->flags & MOTIONFLAG_FLATROOT)
        state->rootOffset[0] = state->rootOffset[2] = 0;
    return 1;
}

// One evaluation; root selects root motion (position then moves).
void evaluate(bool root, int sequence, int frame, int posedSequence, int posedFrame, int32_t *position,
              int16_t rootOffset[3], int16_t (*angles)[3], int32_t stride, int32_t ownStride, int facing, int mirror,
              MOTIONSTATESTRUCT *st)
{
    const MOTIONSEQUENCESTRUCT *s = MOTION_GetSequence(sequence);
    if (s == nullptr)
        return;
    if (!root && stepinblock(st, s, sequence, frame, posedSequence, posedFrame))
        return;
    const bool replay = posereplaying();
    const bool changed = sequence != posedSequence;
    int F = frame, P = posedFrame, B = st->blockIndex;
    if (replay) {
        st->interpState = 0;
        P = -1;
        B = -1;
    }
    if (changed) {
        st->pendingEvent = 0;
        st->decodedFrame = 0;
        st->interpState = 0;
        P = -1;
        B = -1;
    }
    if (root && (changed || replay || posedFrame < 0)) {
        st->accumX = tofixed(position[0]);
        st->accumZ = tofixed(position[2]);
    }
    const int total = s->frameTotal;
    st->frameTotal = static_cast<int16_t>(total);
    st->skeleton = &motionskeletons[s->jointCount == MOTION_MAXJOINTS ? 1 : 2];
    if (F < 0)
        F = 0;
    if (F >= total) {
        F = total - 1;
        st->interpState = 0;
    }
    const int J = s->jointCount, N = 3 * J + 4, m = mirror ? 1 : -1;

    // Inside a block: step on, or pass its key. A frame before the one
    // posed (a loop that wrapped) decodes afresh.
    if (st->interpState == 2 && F < P)
        st->interpState = 0;
    if (st->interpState == 2) {
        if (st->stepCount + (F - P) > st->stepLast) {
            st->interpState = 0;
            memcpy(angles, st->nextKey, sizeof(int16_t) * 3 * J);
            memcpy(rootOffset, st->nextRoot, sizeof st->nextRoot);
            P = st->decodedFrame;
            if (!replay)
                firepending(st, sequence);
        } else {
            for (int n = F - P; n > 0; n--) {
                MOTION_StepAngles(st, 1, J);
                if (root) {
                    // 16.16 in 32 bits: a far walk wraps, as below.
                    addfixed(st->accumX, st->stepX);
                    addfixed(st->accumZ, st->stepZ);
                }
            }
            if (root) {
                position[0] = st->accumX >> 16;
                position[2] = st->accumZ >> 16;
            } else if (s->flags & MOTIONFLAG_FLATROOT) {
                rootOffset[0] = rootOffset[2] = 0;
            }
            return;
        }
    }

    // The facing turns the root samples; stepping inside a block (above,
    // the common case) never needs it.
    fixed sn, cs;
    sincos10(1024 - facing, &sn, &cs);

    // Where this evaluation starts moving the figure and firing events: a
    // new start moves only by the part of its first block up to the start
    // frame, and fires the key it starts on.
    int movefrom = P, eventfrom = P;
    if (changed || P < 0) {
        movefrom = F;
        eventfrom = F - 1;
    }
    if (P > F && !changed && P >= 0) {
        if (root && (s->flags & MOTIONFLAG_LOOP)) {
            // The loop wraps: the rest of the cycle moves the figure in full.
            for (int k = B + 1; k < s->blockCount; k++) {
                const int16_t *samples = s->samples[k];
                int64_t X = 2048LL * st->nextRoot[0] + mul16wide(static_cast<int64_t>(m) * samples[0] * stride, cs) +
                            mul16wide(static_cast<int64_t>(samples[2]) * stride, sn);
                int64_t Z = 2048LL * st->nextRoot[2] + mul16wide(static_cast<int64_t>(samples[2]) * stride, cs) -
                            mul16wide(static_cast<int64_t>(m) * samples[0] * stride, sn);
                int32_t dx = static_cast<int32_t>(((X >> 2) + 32768) >> 16),
                        dz = static_cast<int32_t>(((Z >> 2) + 32768) >> 16);
                position[0] += dx;
                position[2] += dz;
                st->nextRoot[0] = static_cast<int16_t>((X >> 11) - 128 * dx);
                st->nextRoot[2] = static_cast<int16_t>((Z >> 11) - 128 * dz);
            }
            movefrom = eventfrom = -1;
        } else {
            movefrom = F;
            eventfrom = F - 1;
        }
        P = -1;
        B = -1;
    }
    if (P < 0) {
        P = -1;
        B = -1;
    }

    int16_t prevkey[MOTION_MAXSEQJOINTS][3];
    int16_t prevroot[3] = {0, 0, 0};
    int D = st->decodedFrame, shift = 0;
    bool moved = false;
    bool tabled = false; // the last two keys passed are the bank's, added up from block 0
    int32_t beforex = position != nullptr ? position[0] : 0, beforez = position != nullptr ? position[2] : 0;
    while (P < F && B < s->blockCount - 1) {
        B++;
        const int16_t *samples = s->samples[B];
        memcpy(prevroot, st->nextRoot, sizeof prevroot);
        shift = samples[N - 1] & 0xFF;
        int key = P + (1 << shift);
        // The root.
        if (!root) {
            int32_t x = m * mul16wide(32 * samples[0], stride), y = mul16wide(32 * samples[1], ownStride),
                    z = mul16wide(32 * samples[2], stride);
            st->nextRoot[0] = wrap16(mul16wide(x, cs) + mul16wide(z, sn));
            st->nextRoot[1] = wrap16(y);
            st->nextRoot[2] = wrap16(mul16wide(z, cs) - mul16wide(x, sn));
        } else {
            if (B == 0)
                st->nextRoot[0] = st->nextRoot[2] = 0;
            beforex = position[0];
            beforez = position[2];
            moved = false;
            if (key > movefrom) {
                int64_t X = 2048LL * st->nextRoot[0] + mul16wide(static_cast<int64_t>(m) * samples[0] * stride, cs) +
                            mul16wide(static_cast<int64_t>(samples[2]) * stride, sn);
                int64_t Z = 2048LL * st->nextRoot[2] + mul16wide(static_cast<int64_t>(samples[2]) * stride, cs) -
                            mul16wide(static_cast<int64_t>(m) * samples[0] * stride, sn);
                int32_t dx = static_cast<int32_t>(((X >> 2) + 32768) >> 16),
                        dz = static_cast<int32_t>(((Z >> 2) + 32768) >> 16);
                position[0] += dx;
                position[2] += dz;
                st->nextRoot[0] = static_cast<int16_t>((X >> 11) - 128 * dx);
                st->nextRoot[2] = static_cast<int16_t>((Z >> 11) - 128 * dz);
                moved = true;
            }
            st->nextRoot[1] = wrap16(mul16wide(32 * samples[1], ownStride));
            if (B == 0)
                rootOffset[0] = rootOffset[2] = 0;
        }
        // The joint angles: block 0 is absolute, every later block a delta.
        // A figure still on the keys the bank added up when it was
        // attached takes the next one from there.
        const size_t keybytes = sizeof(int16_t) * 3 * J;
        if (B == 0) {
            for (int j = 0; j < J; j++)
                for (int a = 0; a < 3; a++)
                    st->nextKey[j][a] = samples[3 + 3 * j + a];
        } else {
            memcpy(prevkey, st->nextKey, keybytes);
            tabled = memcmp(st->nextKey, s->keys[B - 1], keybytes) == 0;
            if (tabled)
                memcpy(st->nextKey, s->keys[B], keybytes);
            else
                for (int j = 0; j < J; j++)
                    for (int a = 0; a < 3; a++)
                        st->nextKey[j][a] = wrap16(st->nextKey[j][a] + samples[3 + 3 * j + a]);
        }
        P = key;
        D = st->decodedFrame;
        st->decodedFrame = P;
        // The key's event: fired now when this evaluation reaches or passes
        // it, else kept until the interpolation passes its block.
        if ((samples[N - 1] & 0xFF00) != 0 && !replay && P > eventfrom) {
            st->pendingEvent = static_cast<int32_t>(static_cast<uint32_t>(sequence & 0xFFFF) << 16 |
                                                    static_cast<uint32_t>(P));
            if (P <= F)
                fire(st, st->pendingEvent, sequence);
        }
    }
    st->blockIndex = static_cast<int16_t>(B);
    if (P == F) {
        memcpy(rootOffset, st->nextRoot, sizeof st->nextRoot);
        memcpy(angles, st->nextKey, sizeof(int16_t) * 3 * J);
        if (root && B == 0)
            rootOffset[0] = rootOffset[2] = 0;
    } else if (F < P) {
        const int L = 1 << shift;
        st->stepLast = static_cast<int16_t>(L - 1);
        st->stepCount = -1;
        st->interpState = 2;
        // Between two of the bank's keys the steps are worked out already;
        // any other pair of keys is stepped afresh.
        if (tabled)
            memcpy(st->angleSteps, s->steps[B], sizeof(int16_t) * 3 * J);
        else
            for (int j = 0; j < J; j++)
                MOTION_AngleDelta(prevkey[j], st->nextKey[j], st->angleSteps[j], shift);
        MOTION_RootDelta(prevroot, st->nextRoot, st->rootStep, shift);
        memcpy(angles, prevkey, sizeof(int16_t) * 3 * J);
        memcpy(rootOffset, prevroot, sizeof prevroot);
        if (root) {
            st->stepX = moved ? static_cast<int32_t>(static_cast<int64_t>(position[0] - beforex) * FIXED_ONE / L) : 0;
            st->stepZ = moved ? static_cast<int32_t>(static_cast<int64_t>(position[2] - beforez) * FIXED_ONE / L) : 0;
            st->accumX = tofixed(beforex);
            st->accumZ = tofixed(beforez);
        }
        for (int n = F - D; n > 0; n--) {
            MOTION_StepAngles(st, 1, J);
            if (root) {
                addfixed(st->accumX, st->stepX);
                addfixed(st->accumZ, st->stepZ);
            }
        }
        if (root) {
            position[0] = st->accumX >> 16;
            position[2] = st->accumZ >> 16;
        }
    }
    if (!root && (s->flags & MOTIONFLAG_FLATROOT))
        rootOffset[0] = rootOffset[2] = 0;
}

} // namespace


void MOTION_StepAngles(MOTIONSTATESTRUCT *state, int n, int joints)
{
    // The angles are one run of 3 x joints words, stepped eight at a time
    // through a copy (which the compiler adds as one vector: this runs for
    // every figure on every tick), then the rest one by one.
    char *angles = reinterpret_cast<char *>(state->angles);
    const char *steps = reinterpret_cast<const char *>(state->angleSteps);
    const int count = 3 * joints;
    for (int i = 0; i < n; i++) {
        state->stepCount++;
        int k = 0;
        for (; k + 8 <= count; k += 8) {
            int16_t sum[8], add[8];
            memcpy(sum, angles + 2 * k, sizeof sum);
            memcpy(add, steps + 2 * k, sizeof add);
            for (int e = 0; e < 8; e++)
                sum[e] = wrap16(sum[e] + add[e]);
            memcpy(angles + 2 * k, sum, sizeof sum);
        }
        for (; k < count; k++) {
            int16_t sum, add;
            memcpy(&sum, angles + 2 * k, sizeof sum);
            memcpy(&add, steps + 2 * k, sizeof add);
            sum = wrap16(sum + add);
            memcpy(angles + 2 * k, &sum, sizeof sum);
        }
        for (int a = 0; a < 3; a++)
            state->rootOffset[a] = wrap16(state->rootOffset[a] + state->rootStep[a]);
    }
}

namespace {

// An angle brought into -4096..4096 by whole turns of 8192. An angle a
// half turn from 0 stays at the end on its own side: 12288 is 4096, -12288
// is -4096. (Masking instead of looping: this runs for every joint of
// every key a figure passes.)
int halfturns(int v)
{
    int r = ((v + 4096) & 8191) - 4096;
    return r == -4096 && v > 0 ? 4096 : r;
}

} // namespace

void MOTION_AngleDelta(const int16_t from[3], const int16_t to[3], int16_t out[3], int shift)
{
    for (int i = 0; i < 3; i++) {
        int c = halfturns(from[i]), a = halfturns(to[i]);
        // The direct distance, and the way round the other side when that
        // is shorter; the step turns toward `to` along the shorter one.
        int d = c < a ? a - c : c - a, other = 8192 - d;
        bool round = other < d;
        int step = (round ? other : d) >> shift;
        out[i] = static_cast<int16_t>((c < a) != round ? step : -step);
    }
}

void MOTION_RootDelta(const int16_t from[3], const int16_t to[3], int16_t out[3], int shift)
{
    for (int i = 0; i < 3; i++)
        out[i] = static_cast<int16_t>((to[i] - from[i]) / (1 << shift));
}

void MOTION_PoseInPlace(int sequence, int frame, int posedSequence, int posedFrame, int16_t rootOffset[3],
                        int16_t (*angles)[3], int32_t stride, int32_t ownStride, int facing, int mirror,
                        MOTIONSTATESTRUCT *state)
{
    evaluate(false, sequence, frame, posedSequence, posedFrame, nullptr, rootOffset, angles, stride, ownStride,
             facing, mirror, state);
}

void MOTION_PoseWithRoot(int sequence, int frame, int posedSequence, int posedFrame, int32_t position[3],
                         int16_t rootOffset[3], int16_t (*angles)[3], int32_t stride, int32_t ownStride,
                         int facing, int mirror, MOTIONSTATESTRUCT *state)
{
    evaluate(true, sequence, frame, posedSequence, posedFrame, position, rootOffset, angles, stride, ownStride,
             facing, mirror, state);
}
