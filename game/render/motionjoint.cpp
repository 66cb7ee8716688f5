// Joint positions and body proportions: a figure's pose turned into its
// skeleton in the field (one matrix and one position per joint), and the
// length and girth scales of a player from his height and weight.
#include <cmath>

#include "game/render/motion.h"
#include "game/records/gamestate.h"

void MOTION_JointRotation(int a, int b, int c, int facing, int32_t lengthScale, int32_t girthScale, int mirror,
                          float *out)
{
    const double sA = lengthScale / 65536.0, sB = girthScale / 65536.0;
    const double m = mirror ? 1.0 : -1.0;
    const double yaw = (1024 - facing) * TWOPI / 1024.0;
    double t0 = a * TWOPI / 8192.0, t1 = b * TWOPI / 8192.0, t2 = c * TWOPI / 8192.0 + m * yaw;
    double C0 = cos(t0), S0 = sin(t0), C1 = cos(t1), S1 = sin(t1), C2 = cos(t2), S2 = sin(t2);
    out[0] = static_cast<float>(m * sA * (C0 * C2 + S0 * S1 * S2));
    out[1] = static_cast<float>(m * sB * (S0 * C2 - C0 * S1 * S2));
    out[2] = static_cast<float>(m * sB * C1 * S2);
    out[3] = static_cast<float>(-sA * S0 * C1);
    out[4] = static_cast<float>(sB * C0 * C1);
    out[5] = static_cast<float>(sB * S1);
    out[6] = static_cast<float>(sA * (S0 * S1 * C2 - C0 * S2));
    out[7] = static_cast<float>(sB * (-S0 * S2 - C0 * S1 * C2));
    out[8] = static_cast<float>(sB * C1 * C2);
}

void MOTION_PoseJoints(const MOTIONSKELETONSTRUCT *sk, int joints, const int16_t (*angles)[3], int facing,
                       int32_t lengthScale, int32_t girthScale, int mirror, const int32_t root[3],
                       float (*matrices)[12], int16_t (*positions)[3])
{
    if (joints > MOTION_MAXJOINTS)
        joints = MOTION_MAXJOINTS;
    bool done[MOTION_MAXJOINTS] = {};
    // A skeleton the bank's load proved a tree resolves at least one joint
    // a pass; the passes are bounded all the same.
    for (int left = joints, pass = 0; left > 0 && pass <= joints; pass++) {
        for (int j = 0; j < joints; j++) {
            int parent = sk->parents[j];
            if (done[j] || (parent >= 0 && (parent >= joints || !done[parent])))
                continue;
            const int16_t *ang = angles[j];
            float *M = matrices[j];
            MOTION_JointRotation(ang[0], ang[1], ang[2], facing, lengthScale, girthScale, mirror, M);
            if (parent < 0) {
                for (int a = 0; a < 3; a++) {
                    M[9 + a] = static_cast<float>(root[a]);
                    if (positions != nullptr)
                        positions[j][a] = static_cast<int16_t>(root[a]);
                }
            } else {
                const float *PM = matrices[parent];
                const int16_t *bone = sk->bones[j];
                for (int a = 0; a < 3; a++) {
                    float v = PM[9 + a] + PM[3 * a] * bone[0] + PM[3 * a + 1] * bone[1] + PM[3 * a + 2] * bone[2];
                    M[9 + a] = v;
                    if (positions != nullptr)
                        positions[j][a] = static_cast<int16_t>(static_cast<int32_t>(v));
                }
            }
            done[j] = true;
            left--;
        }
    }
}

int MOTION_JointPositions(MOTIONSTATESTRUCT *state, const int32_t position[3], int mirror)
{
    const MOTIONSKELETONSTRUCT *sk = state->skeleton;
    if (sk == nullptr || state->angles == nullptr)
        return 0; // not set up by the motion player: no pose to build

    const int J = sk->jointCount;
    // Built again whenever the figure moved: sliding the old skeleton along
    // rounds some joints a quarter unit off the ones built in place, and as
    // the drawing builds them every frame and the game only when it asks, a
    // game drawn would release and catch the ball a unit off the same game
    // not drawn, and play on differently.
    if (!state->jointsDirty && state->facing == state->jointsFacing && position[0] == state->jointsPosition[0] &&
        position[1] == state->jointsPosition[1] && position[2] == state->jointsPosition[2])
        return 0;
    state->jointsDirty = 0;
    state->jointsFacing = state->facing;
    for (int a = 0; a < 3; a++)
        state->jointsPosition[a] = position[a];
    const int32_t root[3] = {4 * position[0] + (state->rootOffset[0] >> 5),
                             4 * position[1] + (state->rootOffset[1] >> 5) + 4,
                             4 * position[2] + (state->rootOffset[2] >> 5)};
    MOTION_PoseJoints(sk, J, state->angles, state->facing, state->heightScale, state->widthScale, mirror, root,
                      state->jointMatrices, state->jointPositions);
    return 1;
}

int32_t *MOTION_GetJointPosition(MOTIONSTATESTRUCT *state, int joint, int32_t out[3])
{
    int32_t *position = MOTION_Position(state);
    if (position == nullptr)
        return out;
    MOTION_JointPositions(state, position, (state->flags & MOTIONFLAG_MIRROR) ? 1 : 0);
    if (state->skeleton == nullptr || state->angles == nullptr || joint < 0 || joint >= state->skeleton->jointCount) {
        for (int a = 0; a < 3; a++)
            out[a] = position[a];
        return out;
    }
    for (int a = 0; a < 3; a++)
        out[a] = state->jointPositions[joint][a] >> 2;
    return out;
}

void MOTION_GetJointPosition(ACTORSTRUCT *actor, int joint, int32_t out[3])
{
    MOTION_GetJointPosition(&actor->motion, joint, out);
}

void MOTION_BodyScale(int32_t *length, int32_t *girth, int height, int weight)
{
    // The card packs height in 7 bits and weight in 9; a height of 0 would
    // divide by zero, so the inputs are held to what the card can carry.
    int64_t h = height < 1 ? 1 : height > 127 ? 127 : height;
    int64_t w = weight < 0 ? 0 : weight > 511 ? 511 : weight;
    auto mul = [](int64_t a, int64_t b) { return (a * b + 32768) >> 16; };
    int64_t H = h * 65536 / 71; // 71 inches is 1.0
    int64_t W = (71 * w * 65536) / (175 * h); // 175 pounds at 71 inches is 1.0
    W = mul(W - 65536, 52428) + 65536;        // 0.8 of the deviation
    int64_t x = W * 65536 / H, d = x - 65536, G;
    if (d <= 0)
        G = 40960 - 603979776 / (d - 24576);  // falls toward 0.625
    else
        G = 147456 - (102400LL * 65536) / (mul(d, 75366) + 81920); // rises toward 2.25
    *girth = static_cast<int32_t>(mul(G, H));
    *length = static_cast<int32_t>(H);
}
