// The kit's motion banks. Everything here is invented: two skeletons of
// simple figures (20 joints for players, 17 for umpires), poses made of a
// standing figure whose arms, legs and trunk swing with each sequence's
// phase, and prism meshes around the bones.
//
// A figure's bone points along its joint's x axis; angle 0 of a joint turns
// the bone up or down (8192 per turn), angle 1 swings a hanging limb
// forward, toward the figure's local +z, which is the way it faces. In an
// upright joint's frame y runs across the body: shoulders and hips sit
// there.
#include "tools/datakit/motion.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>

#include "game/league/clubs.h"
#include "tools/datakit/archive.h"
#include "tools/datakit/datakit.h"

namespace {

enum {
    MAINSEQUENCES = 216,
    SKELETONS = 3,
    MODELS = 24,
    REG_SKELETONS = 0x10,
    REG_PARENTS = 0x34,
    REG_BONES = 0x84,
    REG_SEQUENCES = 0x1C4,
    REG_BLOCKLISTS = 0xF44,
    REG_KEYS = 0x3EB4,
    REG_MODELS = 0x509F0,
    REG_JOINTCOUNTS = 0x50DB0,
    REG_VERTICES = 0x510D4,
    REG_BLENDCOUNTS = 0x6056C,
    REG_BLENDLISTS = 0x61B2C,
    REG_TRIANGLES = 0x6758C,
    REG_QUADS = 0x6CD70,
    UP = -2048,   // angle 0 that turns a bone up
    DOWN = 2048,  // and down
    NECK = 5,     // the neck joint of both skeletons
    QUARTER = 2048,
};


// ------------------------------------------------------------- skeletons

struct KITJOINTSTRUCT {
    int parent;
    int bone[3];    // offset in the parent's frame, quarter units
    int length;     // the bone of this joint's own segment (mesh), 0 a point
    int girth;
    int material;   // body part of its faces
    int rest;       // angle 0 at rest
};

// Materials of the figures' faces: 0 shoes, 3 head, 4 glove hand, 5 and 6
// the jersey, 7 sleeves, 8 pants, 9 socks, 12 and 14 skin, 13 the other
// hand; a trunk's back faces take 10 (the back) or, on the chest, 11 (the
// name and number), the top of the head 15 (the cap).
//
// Players: 0 pelvis, 1 spine, 2 chest, 3 upper trunk (its twist turns the
// shoulders), 5 neck, 6 head pivot, 4 head, 7/9/8 glove arm to the glove
// hand, 10/11/12 throwing arm to the hand, 13/14/15 and 16/17/18 the legs to
// the feet, 19 the bat in the throwing hand. The head and the glove hand are
// listed before their parents.
//
// The game reads where a player looks from his neck: its angle 0 minus a
// quarter turn is the pitch of his gaze and its angle 2 minus a quarter
// turn his gaze's turn from the way he faces (the Head Cam looks through
// his eyes with them). So the neck rests at a quarter turn on both: its
// bone points down, the neck's segment and the head pivot lie up behind
// the joint, and the quarter turn about the vertical only turns the neck's
// prism about its own axis.
const KITJOINTSTRUCT playerjoints[20] = {
    {-1, {0, 0, 0}, 40, 30, 8, UP},      // 0 pelvis
    {0, {40, 0, 0}, 48, 28, 5, UP},      // 1 spine
    {1, {48, 0, 0}, 44, 32, 6, UP},      // 2 chest
    {2, {44, 0, 0}, 36, 34, 5, UP},      // 3 upper trunk
    {6, {16, 0, 0}, 40, 22, 3, UP},      // 4 head
    {3, {36, 0, 0}, 16, 12, 12, DOWN},   // 5 neck (hung from the head: see below)
    {5, {-16, 0, 0}, 8, 14, 12, UP},     // 6 head pivot
    {3, {30, 36, 0}, 60, 12, 7, DOWN},   // 7 glove upper arm
    {9, {56, 0, 0}, 24, 14, 4, DOWN},    // 8 glove hand
    {7, {60, 0, 0}, 56, 10, 14, DOWN},   // 9 glove forearm
    {3, {30, -36, 0}, 60, 12, 7, DOWN},  // 10 throwing upper arm
    {10, {60, 0, 0}, 56, 10, 14, DOWN},  // 11 throwing forearm
    {11, {56, 0, 0}, 16, 8, 13, DOWN},   // 12 throwing hand
    {0, {0, 18, 0}, 100, 16, 8, DOWN},   // 13 left thigh
    {13, {100, 0, 0}, 92, 12, 9, DOWN},  // 14 left shin
    {14, {92, 0, 0}, 36, 10, 0, 0},      // 15 left foot
    {0, {0, -18, 0}, 100, 16, 8, DOWN},  // 16 right thigh
    {16, {100, 0, 0}, 92, 12, 9, DOWN},  // 17 right shin
    {17, {92, 0, 0}, 36, 10, 0, 0},      // 18 right foot
    {12, {12, 0, 0}, 0, 0, 8, UP},       // 19 bat (drawn as its own model)
};

// Umpires: the same trunk, head and arms, and legs without feet.
const KITJOINTSTRUCT umpirejoints[17] = {
    {-1, {0, 0, 0}, 40, 34, 8, UP},      {0, {40, 0, 0}, 48, 34, 5, UP},    {1, {48, 0, 0}, 44, 36, 6, UP},
    {2, {44, 0, 0}, 36, 36, 5, UP},      {6, {16, 0, 0}, 40, 22, 3, UP},    {3, {36, 0, 0}, 16, 12, 12, DOWN},
    {5, {-16, 0, 0}, 8, 14, 12, UP},      {3, {30, 38, 0}, 60, 13, 7, DOWN}, {9, {56, 0, 0}, 20, 10, 4, DOWN},
    {7, {60, 0, 0}, 56, 11, 7, DOWN},    {3, {30, -38, 0}, 60, 13, 7, DOWN}, {10, {60, 0, 0}, 56, 11, 7, DOWN},
    {11, {56, 0, 0}, 20, 10, 13, DOWN},  {0, {0, 18, 0}, 100, 18, 8, DOWN}, {13, {100, 0, 0}, 128, 14, 9, DOWN},
    {0, {0, -18, 0}, 100, 18, 8, DOWN},  {15, {100, 0, 0}, 128, 14, 9, DOWN},
};

const int PELVISHEIGHT = 196; // hip to sole, quarter units: a six-foot figure

// ------------------------------------------------------------- sequences

bool looping(int n) { return n == 11 || (n >= 106 && n <= 108) || n == 140 || n == 156 || n == 157; }
bool umpiremotion(int n) { return n >= 160 && n <= 168; }
// The lead shuffles (100 back, 101 off) carry the runner a step of about
// 2 ft (root travel is in quarter units, as the slides'): from the lead
// spot 4 ft off the bag (6 ft at second) two shuffles make a lead of about
// 8 ft at first and third and 10 ft at second.
bool rootmotion(int n) { return n == 100 || n == 101 || n == 112 || n == 114 || n == 123 || n == 214; }
bool locked(int n)
{
    return n == 112 || n == 114 || (n >= 117 && n <= 123) || (n >= 127 && n <= 137) || (n >= 144 && n <= 148) ||
           (n >= 152 && n <= 155) || n == 159 || (n >= 141 && n <= 143);
}
bool batting(int n) { return n <= 10; }
// Throws and the pitchers' deliveries (the kit's pitcher sequences are
// numbered 300 and up here).
bool throwing(int n) { return (n >= 117 && n <= 123) || (n >= 144 && n <= 148) || n == 159 || n >= 300; }

int frametotal(int n)
{
    if (looping(n))
        return 32;
    switch (n) {
    case 57: case 65: case 83: return 64;
    case 123: return 96;
    case 118: return 112;
    default: return 48;
    }
}

// The keys of the main bank's frame events (sequence, key frame).
const int eventkeys[][2] = {
    {0, 1}, {2, 1}, {0, 2}, {2, 2}, {0, 5}, {2, 5}, {0, 15}, {2, 13}, {7, 20}, {7, 36}, {28, 26},
    {57, 33}, {57, 60}, {65, 24}, {65, 56}, {83, 32}, {83, 48}, {86, 24}, {86, 44}, {92, 19}, {165, 33},
    {163, 29}, {167, 21}, {117, 9}, {118, 8}, {119, 4}, {120, 4}, {121, 7}, {123, 8}, {144, 12}, {146, 28},
    {148, 6}, {117, 15}, {118, 89}, {119, 26}, {121, 13}, {144, 20}, {148, 11}, {123, 33}, {117, 26},
    {121, 32}, {122, 19}, {123, 35}, {147, 27}, {148, 18}, {159, 22}, {117, 34}, {121, 43}, {122, 27},
    {123, 78}, {147, 41}, {148, 22}, {159, 34}, {99, 40}, {127, 15}, {128, 26}, {129, 32}, {130, 10},
    {132, 15}, {133, 30}, {135, 41}, {137, 9}, {152, 18}, {153, 15}, {154, 15}, {155, 18},
};

// The pose of sequence n at phase p (0..1 over the sequence): absolute
// angles per joint. Each sequence swings arms, legs and trunk with its own
// amplitudes and cycle count.
void pose(int n, int bank, double p, int joints, int16_t out[][3])
{
    const KITJOINTSTRUCT *js = joints == 20 ? playerjoints : umpirejoints;
    unsigned h = static_cast<unsigned>(n * 2654435761u + bank * 40503u);
    double cycles = looping(n) ? 1.0 : 0.5 + (h % 3) * 0.5;
    double arm = 300 + (h >> 4) % 900, leg = 200 + (h >> 8) % 600, twist = (h >> 12) % 500;
    if (looping(n)) {
        arm = 900;
        leg = 1000;
    }
    double w = sin(2 * M_PI * cycles * p);
    for (int j = 0; j < joints; j++) {
        double a0 = js[j].rest, a1 = 0, a2 = 0;
        bool left = j == 7 || j == 9 || j == 8 || j == 13 || j == 14 || j == 15;
        double side = left ? 1 : -1;
        if (j == 7 || j == 10 || j == 9 || j == 11)
            a1 = -side * arm * w * (j == 9 || j == 11 ? 1.3 : 1.0);
        if (joints == 20 ? (j == 13 || j == 16 || j == 14 || j == 17) : (j == 13 || j == 15 || j == 14 || j == 16)) {
            bool l = j == 13 || j == 14;
            a1 = (l ? 1 : -1) * leg * w * ((j == 14 || j == 17 || (joints == 17 && j == 16)) ? 0.6 : 1.0);
        }
        if (j == 3)
            a2 = twist * w;
        if (j == NECK)
            a2 = QUARTER;
        if (j == 1)
            a0 += 150 * sin(2 * M_PI * p);
        if (joints == 20 && throwing(n) && (j == 10 || j == 11)) {
            // The throwing arm goes back and up, then over the top and
            // through: a swing of the hanging arm past the vertical.
            double back = p < 0.5 ? -3000 * p / 0.5 : -3000 + 4600 * (p - 0.5) / 0.3;
            if (p > 0.8)
                back = 1600 * (1 - (p - 0.8) / 0.2);
            a1 = back * (j == 11 ? 1.15 : 1.0);
        }
        if (joints == 20 && throwing(n) && (j == 13 || j == 14) && p < 0.6)
            a1 = 1400 * sin(M_PI * p / 0.6) * (j == 14 ? 0.3 : 1.0); // the stride leg comes up
        if (joints == 20 && j == 19)
            a0 = static_cast<double>(UP) + 600 * w;
        out[j][0] = static_cast<int16_t>(std::lround(a0));
        out[j][1] = static_cast<int16_t>(std::lround(a1));
        out[j][2] = static_cast<int16_t>(std::lround(a2));
    }
}

} // namespace

std::vector<uint8_t> KIT_CodeKeys(const std::vector<int16_t> &samples)
{
    std::vector<uint8_t> out;
    auto kindof = [](int v) { return v == 0 ? 3 : (v >= -8 && v <= 7) ? 2 : (v >= -128 && v <= 127) ? 1 : 0; };
    size_t i = 0;
    while (i < samples.size()) {
        int kind = kindof(samples[i]);
        size_t n = 1;
        while (i + n < samples.size() && n < 64 && kindof(samples[i + n]) == kind)
            n++;
        out.push_back(static_cast<uint8_t>(kind << 6 | (n - 1)));
        for (size_t k = 0; k < n; k++) {
            int v = samples[i + k];
            if (kind == 0) {
                out.push_back(static_cast<uint8_t>(v >> 8));
                out.push_back(static_cast<uint8_t>(v));
            } else if (kind == 1) {
                out.push_back(static_cast<uint8_t>(v));
            } else if (kind == 2) {
                if (k % 2 == 0)
                    out.push_back(static_cast<uint8_t>((v & 15) << 4));
                else
                    out.back() = static_cast<uint8_t>(out.back() | (v & 15));
            }
        }
        i += n;
    }
    return out;
}

KITSEQUENCESTRUCT KIT_MotionSequence(int n, int bank)
{
    bool pitcher = (n & 0x8000) != 0;
    int index = n & 0x7FFF;
    KITSEQUENCESTRUCT s;
    s.joints = !pitcher && umpiremotion(index) ? 17 : 20;
    s.rate = 600;
    int total = pitcher ? (index == 0 ? 72 : 56) : frametotal(index);
    s.flags = 0;
    if (!pitcher) {
        s.flags |= looping(index) ? 0x01 : 0;
        s.flags |= rootmotion(index) ? 0x02 : 0;
        s.flags |= locked(index) ? 0x10 : 0;
        s.flags |= batting(index) ? 0x40 : 0;
    }
    // Key frames: every event key, and the last frame; between them blocks
    // of up to 8 frames.
    std::vector<int> events;
    if (pitcher)
        events.push_back(index == 0 ? 57 : 44); // the ball leaves the hand, the arm through over the top
    else
        for (const auto &e : eventkeys)
            if (e[0] == index)
                events.push_back(e[1]);
    std::vector<int> keys = {0};
    std::vector<int> targets = events;
    targets.push_back(total - 1);
    std::sort(targets.begin(), targets.end());
    for (int t : targets) {
        while (keys.back() < t) {
            int gap = t - keys.back(), len = 8;
            while (len > gap)
                len /= 2;
            keys.push_back(keys.back() + len);
        }
    }
    // Root motion: the slides and dives carry the figure forward (local z).
    int travel = 0;
    // A delivery strides toward the plate in place (the figure moves, not
    // the actor): the stride is complete when the ball leaves the hand, four
    // fifths of the way through, and he lets go about 6 ft in front of the
    // rubber, 54 ft from the plate (the root steps of an in-place motion
    // come out at 1/64 unit).
    int stride = pitcher ? 48 * 64 : 0;
    if (!pitcher && rootmotion(index))
        travel = index == 100   ? -120
                 : index == 101 ? 120
                 : index == 112 ? 640
                 : index == 114 ? 512
                 : index == 123 ? 256
                                : 384;
    if (!pitcher && looping(index) && index != 140)
        s.totalz = 2 * 300; // a run cycle covers two strides
    else
        s.totalz = travel;
    s.totalx = 0;
    int16_t prev[21][3] = {}, cur[21][3] = {};
    int moved = 0;
    int lastframe = total - 1;
    for (size_t k = 0; k < keys.size(); k++) {
        int f = keys[k];
        double p = lastframe > 0 ? static_cast<double>(f) / lastframe : 0;
        pose(index + (pitcher ? 300 : 0), bank, p, s.joints, cur);
        std::vector<int16_t> b(3 * s.joints + 4, 0);
        int bob = looping(index) ? static_cast<int>(8 * std::fabs(sin(2 * M_PI * p))) : 0;
        b[1] = static_cast<int16_t>((s.joints == 20 ? PELVISHEIGHT : PELVISHEIGHT + 32) + bob);
        if (travel != 0 && k > 0) {
            int want = static_cast<int>(std::lround(static_cast<double>(travel) * f / lastframe));
            b[2] = static_cast<int16_t>(want - moved);
            moved = want;
        }
        if (stride != 0 && k > 0) {
            double q = std::min(1.0, p / 0.8);
            int want = static_cast<int>(std::lround(stride * q * q * (3 - 2 * q)));
            b[2] = static_cast<int16_t>(want - moved);
            moved = want;
        }
        for (int j = 0; j < s.joints; j++)
            for (int a = 0; a < 3; a++)
                b[3 + 3 * j + a] = k == 0 ? cur[j][a] : static_cast<int16_t>(cur[j][a] - prev[j][a]);
        memcpy(prev, cur, sizeof prev);
        int shift = 0;
        if (k > 0)
            while ((1 << shift) < f - keys[k - 1])
                shift++;
        bool event = std::find(events.begin(), events.end(), f) != events.end() && k > 0;
        b.back() = static_cast<int16_t>(shift | (event ? 0x100 : 0));
        s.blocks.push_back(b);
    }
    return s;
}

namespace {

// Writes a sequence's record at rec, its block list at lists + listat and
// its blocks at keys + keyat (offsets from the list and key bases).
void placesequence(std::vector<uint8_t> &file, size_t rec, const KITSEQUENCESTRUCT &s, size_t listbase,
                   size_t *listat, size_t keybase, size_t *keyat)
{
    KIT_Put16(file, rec, s.joints);
    KIT_Put16(file, rec + 2, s.rate);
    KIT_Put16(file, rec + 4, s.flags);
    KIT_Put16(file, rec + 6, static_cast<int>(s.blocks.size()));
    KIT_Put16(file, rec + 8, s.totalx);
    KIT_Put16(file, rec + 10, s.totalz);
    KIT_Put32(file, rec + 12, static_cast<uint32_t>(*listat));
    for (const std::vector<int16_t> &b : s.blocks) {
        std::vector<uint8_t> coded = KIT_CodeKeys(b);
        if (file.size() < keybase + *keyat + coded.size())
            file.resize(keybase + *keyat + coded.size());
        KIT_Put32(file, listbase + *listat, static_cast<uint32_t>(*keyat));
        memcpy(file.data() + keybase + *keyat, coded.data(), coded.size());
        *listat += 4;
        *keyat += coded.size();
    }
}

// ---------------------------------------------------------------- meshes

struct KITMESHSTRUCT {
    int skeleton;
    std::vector<int> counts;          // per joint
    std::vector<int16_t> vertices;    // x, y, z
    std::vector<uint16_t> blendcounts;
    std::vector<uint16_t> blendlists;
    std::vector<uint8_t> triangles;   // 14 bytes each
    std::vector<uint8_t> quads;       // 18 bytes each
};

void addtriangle(KITMESHSTRUCT &m, int a, int b, int c, int material)
{
    uint8_t t[14] = {};
    int v[3] = {a, b, c};
    for (int i = 0; i < 3; i++) {
        t[2 * i] = static_cast<uint8_t>(v[i]);
        t[2 * i + 1] = static_cast<uint8_t>(v[i] >> 8);
    }
    t[6] = static_cast<uint8_t>(material);
    const uint8_t uv[6] = {0, 0, 255, 0, 128, 255};
    memcpy(t + 8, uv, 6);
    m.triangles.insert(m.triangles.end(), t, t + 14);
}

void addquad(KITMESHSTRUCT &m, int a, int b, int c, int d, int material, const uint8_t *uv = nullptr)
{
    uint8_t q[18] = {};
    int v[4] = {a, b, c, d};
    for (int i = 0; i < 4; i++) {
        q[2 * i] = static_cast<uint8_t>(v[i]);
        q[2 * i + 1] = static_cast<uint8_t>(v[i] >> 8);
    }
    const uint8_t whole[8] = {0, 0, 255, 0, 255, 255, 0, 255};
    memcpy(q + 8, uv != nullptr ? uv : whole, 8);
    q[16] = static_cast<uint8_t>(material);
    m.quads.insert(m.quads.end(), q, q + 18);
}

// A prism of `sides` around the x axis from x0 to x1, radius r; its
// vertices are appended (one joint group). The pictures' rows run from x1
// (the top of an upright part) to x0; a head's picture wraps once around
// it; a trunk's back faces take the back's material, upright, read from
// behind.
// With spread (the preview's figure) the back faces share one picture
// between them, read the right way from behind: the preview's number and
// name go once across the back.
int prism(KITMESHSTRUCT &m, int sides, int x0, int x1, int r, int material, bool spread = false)
{
    int base = static_cast<int>(m.vertices.size() / 3);
    for (int end = 0; end < 2; end++)
        for (int i = 0; i < sides; i++) {
            double a = 2 * M_PI * i / sides;
            m.vertices.push_back(static_cast<int16_t>(end ? x1 : x0));
            m.vertices.push_back(static_cast<int16_t>(std::lround(r * cos(a))));
            m.vertices.push_back(static_cast<int16_t>(std::lround(r * sin(a))));
        }
    int backs = 0, back = 0;
    for (int i = 0; i < sides; i++)
        backs += sin(2 * M_PI * (i + 0.5) / sides) < -0.3 ? 1 : 0;
    for (int i = 0; i < sides; i++) {
        int j = (i + 1) % sides;
        int mat = material;
        uint8_t uv[8] = {0, 255, 255, 255, 255, 0, 0, 0};
        if (material == 3) {
            uint8_t u0 = static_cast<uint8_t>(255 * i / sides), u1 = static_cast<uint8_t>(255 * (i + 1) / sides);
            const uint8_t wrap[8] = {u0, 255, u1, 255, u1, 0, u0, 0};
            memcpy(uv, wrap, 8);
        } else if ((material == 5 || material == 6) && sin(2 * M_PI * (i + 0.5) / sides) < -0.3) {
            mat = material == 6 ? 11 : 10;
            if (spread) {
                uint8_t u0 = static_cast<uint8_t>(255 * back / backs), u1 = static_cast<uint8_t>(255 * (back + 1) / backs);
                const uint8_t across[8] = {u0, 255, u1, 255, u1, 0, u0, 0};
                memcpy(uv, across, 8);
                back++;
            } else {
                const uint8_t whole[8] = {255, 255, 0, 255, 0, 0, 255, 0};
                memcpy(uv, whole, 8);
            }
        }
        addquad(m, base + i, base + j, base + sides + j, base + sides + i, mat, uv);
    }
    for (int end = 0; end < 2; end++)
        for (int i = 1; i + 1 < sides; i++)
            addtriangle(m, base + end * sides, base + end * sides + i, base + end * sides + i + 1,
                        end == 1 && material == 3 ? 15 : material);
    return 2 * sides;
}

// A figure mesh: a prism around each bone with `sides` (its radius the
// joint's girth); with `main` only
// the larger segments; with blends a few vertices at the elbows and knees
// averaged from both groups.
KITMESHSTRUCT figuremesh(int skeleton, int sides, bool main, bool blends, bool preview = false)
{
    const KITJOINTSTRUCT *js = skeleton == 1 ? playerjoints : umpirejoints;
    int joints = skeleton == 1 ? 20 : 17;
    KITMESHSTRUCT m;
    m.skeleton = skeleton;
    for (int j = 0; j < joints; j++) {
        int count = 0;
        bool small = js[j].length < 20 || j == 6;
        // The neck's bone points down from the head: its segment lies
        // behind the joint.
        int x0 = j == NECK ? -js[j].length : 0, x1 = j == NECK ? 0 : js[j].length;
        if (js[j].length > 0 && !(main && small))
            // The preview's figure wears its left sleeve (material 1) on the
            // glove arm.
            count = prism(m, sides, x0, x1, js[j].girth, preview && j == 7 ? 1 : js[j].material, preview);
        m.counts.push_back(count);
    }
    if (blends) {
        // The first ring of each forearm and shin follows its parent half way.
        int start = 0;
        std::vector<int> first(joints, -1);
        for (int j = 0; j < joints; j++) {
            first[j] = start;
            start += m.counts[j];
        }
        for (int j = 0; j < joints; j++) {
            int parent = js[j].parent;
            if (parent < 0 || m.counts[j] == 0 || m.counts[parent] == 0 || js[parent].rest != DOWN ||
                js[j].rest != DOWN)
                continue;
            for (int i = 0; i < sides; i++) {
                m.blendcounts.push_back(2);
                m.blendlists.push_back(static_cast<uint16_t>(first[j] + i));
                m.blendlists.push_back(16384);
                m.blendlists.push_back(static_cast<uint16_t>(first[parent] + sides + i));
                m.blendlists.push_back(16384);
            }
        }
    }
    return m;
}

// Rigid models (skeleton 0, one joint): the ball, the base bag and the bat.
KITMESHSTRUCT rigidmesh(int kind)
{
    KITMESHSTRUCT m;
    m.skeleton = 0;
    int n;
    if (kind == 0) {
        n = prism(m, 4, -6, 6, 8, 15);
    } else if (kind == 1) {
        // The bag: 15 inches square, 4 high.
        n = 8;
        const int c[8][3] = {{-40, 0, -40}, {40, 0, -40}, {40, 0, 40}, {-40, 0, 40},
                             {-40, 20, -40}, {40, 20, -40}, {40, 20, 40}, {-40, 20, 40}};
        for (auto &v : c)
            m.vertices.insert(m.vertices.end(), {static_cast<int16_t>(v[0]), static_cast<int16_t>(v[1]),
                                                 static_cast<int16_t>(v[2])});
        addquad(m, 4, 5, 6, 7, 16);
        addquad(m, 0, 1, 5, 4, 16);
        addquad(m, 1, 2, 6, 5, 16);
        addquad(m, 2, 3, 7, 6, 16);
        addquad(m, 3, 0, 4, 7, 16);
    } else {
        // The bat: 34 inches, a ring of 12 at the knob and at the barrel, and
        // the tip.
        n = prism(m, 12, 0, 172, 6, 8);
        m.vertices.insert(m.vertices.end(), {181, 0, 0});
        n++;
    }
    m.counts.push_back(n);
    return m;
}

} // namespace

std::vector<uint8_t> KIT_MotionBank(void)
{
    std::vector<KITSEQUENCESTRUCT> sequences;
    for (int n = 0; n < MAINSEQUENCES; n++)
        sequences.push_back(KIT_MotionSequence(n, 0));
    return KIT_BuildMotionBank(sequences);
}

namespace {

// ------------------------------------------------- the preview's swing

// The preview's batting loop: a right-hander facing the viewer, the bat
// in both hands. The bottom (glove) hand holds the knob: the preview
// draws the bat there. Angles are absolute per joint; a bone points along
// its joint's x axis, which for angles a0, a1 (no twist, unmirrored) is
// (-cos t0, -sin t0 cos t1, sin t0 sin t1): y up, z toward the viewer.
struct VEC3 {
    double x, y, z;
};
VEC3 operator+(VEC3 a, VEC3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
VEC3 operator-(VEC3 a, VEC3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
VEC3 operator*(double k, VEC3 a) { return {k * a.x, k * a.y, k * a.z}; }
double dot(VEC3 a, VEC3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
VEC3 unit(VEC3 a)
{
    double n = std::sqrt(dot(a, a));
    return n > 0 ? (1 / n) * a : VEC3{0, -1, 0};
}

// The angles that point a bone along the unit direction d.
void pointbone(VEC3 d, int16_t out[3])
{
    double t0 = std::acos(std::clamp(-d.x, -1.0, 1.0)), s0 = std::sin(t0);
    double t1 = s0 > 1e-6 ? std::atan2(d.z / s0, -d.y / s0) : 0;
    out[0] = static_cast<int16_t>(std::lround(t0 * 8192 / (2 * M_PI)));
    out[1] = static_cast<int16_t>(std::lround(t1 * 8192 / (2 * M_PI)));
    out[2] = 0;
}

// An arm from shoulder s reaching the hand h (upper arm a, forearm b long),
// its elbow bent toward the pole: the upper arm's and forearm's angles.
void reach(VEC3 s, VEC3 h, double a, double b, VEC3 pole, int16_t upper[3], int16_t fore[3])
{
    VEC3 to = h - s;
    double d = std::clamp(std::sqrt(dot(to, to)), std::fabs(a - b) + 1, a + b - 1);
    VEC3 u = unit(to);
    double along = (a * a - b * b + d * d) / (2 * d), out = std::sqrt(std::max(0.0, a * a - along * along));
    VEC3 v = unit(pole - dot(pole, u) * u);
    VEC3 elbow = s + along * u + out * v;
    pointbone(unit(elbow - s), upper);
    pointbone(unit((s + d * u) - elbow), fore);
}

double smooth(double t)
{
    t = std::clamp(t, 0.0, 1.0);
    return t * t * (3 - 2 * t);
}

double radians(double degrees) { return degrees * M_PI / 180; }

// The pose at phase p: the stance (hands by the back shoulder, the bat up
// and back), the swing round through the front, the finish over the
// front shoulder, and back to the stance.
void swingpose(double p, int16_t out[20][3])
{
    pose(11, 0, 0, 20, out); // the idle's legs, head and trunk at rest
    double turn; // where the hands are round the body: 0 by the back shoulder, 180 by the front one
    if (p < 0.4)
        turn = -20 + 4 * std::sin(2 * M_PI * p / 0.2); // the waggle
    else if (p < 0.58)
        turn = -20 + 220 * smooth((p - 0.4) / 0.18);
    else if (p < 0.72)
        turn = 200;
    else
        turn = 200 - 220 * smooth((p - 0.72) / 0.28);
    double f = radians(turn);
    // The shoulders turn with the hands: the front one leads into the swing.
    double twist = -0.4 * (f - radians(90));
    out[3][2] = static_cast<int16_t>(std::lround(twist * 8192 / (2 * M_PI)));
    double reachout = 28 + 14 * std::sin(std::clamp(f, 0.0, M_PI));
    double height = turn < 90 ? 345 - 45 * (turn + 20) / 110 : 300 + 45 * (turn - 90) / 110;
    VEC3 knob = {-reachout * std::cos(f), height, reachout * std::sin(f) + 22};
    // The bat: up and back over the back shoulder, level and outward
    // through the middle of the swing, up over the front shoulder after.
    VEC3 start = unit({-0.35, 0.85, -0.4}), finish = unit({0.35, 0.85, -0.4});
    VEC3 level = {-std::cos(f), 0.05, std::sin(f)};
    VEC3 bat = turn < 60    ? unit((1 - smooth((turn + 20) / 80)) * start + smooth((turn + 20) / 80) * level)
               : turn < 130 ? unit(level)
                            : unit((1 - smooth((turn - 130) / 70)) * level + smooth((turn - 130) / 70) * finish);
    VEC3 top = knob + 14 * bat; // the throwing hand above the glove hand
    // Shoulders as the upper trunk (joint 3, 132 above the root) carries
    // them: 30 up its bone, 36 across, turned by its twist.
    VEC3 trunk = {0, static_cast<double>(PELVISHEIGHT + 132), 0};
    VEC3 glove = trunk + VEC3{36 * std::cos(twist), 30, 36 * std::sin(twist)};
    VEC3 throwing = trunk + VEC3{-36 * std::cos(twist), 30, -36 * std::sin(twist)};
    reach(glove, knob, 60, 56, {0.3, -1, -0.3}, out[7], out[9]);
    reach(throwing, top, 60, 56, {-0.3, -1, -0.3}, out[10], out[11]);
    pointbone(bat, out[8]);
    pointbone(bat, out[12]);
    pointbone(bat, out[19]);
    // Feet apart, knees a little bent.
    out[13][0] = 2310;
    out[16][0] = 1786;
    out[13][1] = out[16][1] = 200;
    out[14][1] = out[17][1] = -250;
}

} // namespace

KITSEQUENCESTRUCT KIT_PreviewSwing(void)
{
    constexpr int STEP = 4, LAST = 96; // keys every 4 frames, 97 frames
    KITSEQUENCESTRUCT s;
    s.joints = 20;
    s.rate = 600;
    s.flags = 0x01 | 0x40; // looping, batting
    s.totalx = s.totalz = 0;
    int16_t prev[20][3] = {}, cur[20][3] = {};
    for (int f = 0; f <= LAST; f += STEP) {
        swingpose(static_cast<double>(f) / LAST, cur);
        std::vector<int16_t> b(3 * 20 + 4, 0);
        b[1] = PELVISHEIGHT;
        for (int j = 0; j < 20; j++)
            for (int a = 0; a < 3; a++)
                b[3 + 3 * j + a] = f == 0 ? cur[j][a] : static_cast<int16_t>(cur[j][a] - prev[j][a]);
        memcpy(prev, cur, sizeof prev);
        b.back() = static_cast<int16_t>(f == 0 ? 0 : 2); // 1 frame, then 4 a block
        s.blocks.push_back(b);
    }
    return s;
}

const KITMOTIONLAYOUTSTRUCT KIT_MAINMOTIONLAYOUT = {
    REG_SKELETONS, REG_PARENTS, REG_BONES, REG_SEQUENCES, REG_BLOCKLISTS, REG_KEYS, REG_MODELS, REG_JOINTCOUNTS,
    REG_VERTICES, REG_BLENDCOUNTS, REG_BLENDLISTS, REG_TRIANGLES, REG_QUADS,
    // Model number -> mesh: 0 ball, 1 base, 2 bat; players' meshes by level
    // of detail (near to far) 14/17/11, 16/10/8, 15/9/12, 22/21/13 and the
    // close view 20; umpires' 19/7, 3/5, 4/6, 23/18.
    {0, 1, 2, 8, 9, 8, 9, 7, 4, 5, 4, 3, 5, 6, 3, 5, 4, 3, 10, 7, 4, 6, 6, 10},
};

// The preview's small bank: part 0 the bat, parts 1-3 the three dresses
// (batting, catcher, fielder), all the nearest player figure with its back
// lettered once.
const KITMOTIONLAYOUTSTRUCT KIT_PREVIEWMOTIONLAYOUT = {
    16, 52, 132, 452, 516, 2984, 48944, 49104, 49220, 65820, 67508, 74516, 80424, {2, 11, 11, 11},
};

std::vector<uint8_t> KIT_PreviewMotionBank(void)
{
    // 0 and 1 are spare swings; 2 the swing the batting view loops, 3 the
    // stance (the kit's looping idle).
    return KIT_BuildMotionBank(
        {KIT_MotionSequence(0, 0), KIT_MotionSequence(2, 0), KIT_PreviewSwing(), KIT_MotionSequence(11, 0)},
        KIT_PREVIEWMOTIONLAYOUT);
}

std::vector<uint8_t> KIT_BuildMotionBank(const std::vector<KITSEQUENCESTRUCT> &sequences,
                                         const KITMOTIONLAYOUTSTRUCT &L)
{
    std::vector<uint8_t> file(L.quads, 0);
    memcpy(file.data(), "LOFTBALL MOTION", 15);
    // Skeletons: 0 rigid models (one joint), 1 players, 2 umpires.
    size_t parentat = 0, boneat = 0;
    for (int s = 0; s < SKELETONS; s++) {
        int joints = s == 0 ? 1 : s == 1 ? 20 : 17;
        KIT_Put32(file, L.skeletons + 12 * s, static_cast<uint32_t>(joints));
        KIT_Put32(file, L.skeletons + 12 * s + 4, static_cast<uint32_t>(parentat));
        KIT_Put32(file, L.skeletons + 12 * s + 8, static_cast<uint32_t>(boneat));
        for (int j = 0; j < joints; j++) {
            const KITJOINTSTRUCT *k = s == 1 ? &playerjoints[j] : s == 2 ? &umpirejoints[j] : nullptr;
            KIT_Put16(file, L.parents + parentat + 2 * j, k != nullptr ? k->parent : -1);
            for (int a = 0; a < 3; a++)
                KIT_Put16(file, L.bones + boneat + 8 * j + 2 * a, k != nullptr ? k->bone[a] : 0);
        }
        parentat += 2 * joints;
        boneat += 8 * joints;
    }
    // Sequences.
    size_t listat = 0, keyat = 0;
    for (size_t n = 0; n < sequences.size(); n++)
        placesequence(file, L.sequences + 16 * n, sequences[n], L.blocklists, &listat, L.keys, &keyat);
    file.resize(L.quads);
    // Meshes, each stored once when a model names it; models name them.
    std::vector<KITMESHSTRUCT> meshes = {
        rigidmesh(0), rigidmesh(1), rigidmesh(2),
        figuremesh(1, 6, false, true), figuremesh(1, 4, false, false), figuremesh(1, 4, true, false),
        figuremesh(1, 3, true, false),
        figuremesh(2, 6, false, true), figuremesh(2, 4, false, false), figuremesh(2, 4, true, false),
        figuremesh(2, 3, true, false),
        figuremesh(1, 6, false, true, true),
    };
    std::vector<uint32_t> at(meshes.size() * 6);
    size_t counts = 0, verts = 0, bcounts = 0, blists = 0, tris = 0, quads = 0;
    std::vector<uint8_t> quadbytes;
    for (size_t i = 0; i < meshes.size(); i++) {
        if (std::find(L.modelmesh.begin(), L.modelmesh.end(), static_cast<int>(i)) == L.modelmesh.end())
            continue;
        const KITMESHSTRUCT &m = meshes[i];
        at[6 * i] = static_cast<uint32_t>(counts);
        for (int c : m.counts) {
            KIT_Put16(file, L.jointcounts + counts, c);
            counts += 2;
        }
        at[6 * i + 1] = static_cast<uint32_t>(verts);
        for (size_t v = 0; v < m.vertices.size(); v += 3) {
            for (int a = 0; a < 3; a++)
                KIT_Put16(file, L.vertices + verts + 2 * a, m.vertices[v + a]);
            verts += 8;
        }
        at[6 * i + 2] = static_cast<uint32_t>(bcounts);
        for (uint16_t c : m.blendcounts) {
            KIT_Put16(file, L.blendcounts + bcounts, c);
            bcounts += 2;
        }
        at[6 * i + 3] = static_cast<uint32_t>(blists);
        for (uint16_t c : m.blendlists) {
            KIT_Put16(file, L.blendlists + blists, c);
            blists += 2;
        }
        at[6 * i + 4] = static_cast<uint32_t>(tris);
        std::copy(m.triangles.begin(), m.triangles.end(), file.begin() + static_cast<long>(L.triangles + tris));
        tris += m.triangles.size();
        at[6 * i + 5] = static_cast<uint32_t>(quads);
        quadbytes.insert(quadbytes.end(), m.quads.begin(), m.quads.end());
        quads += m.quads.size();
    }
    for (size_t n = 0; n < L.modelmesh.size(); n++) {
        const KITMESHSTRUCT &m = meshes[L.modelmesh[n]];
        const uint32_t *a = &at[6 * L.modelmesh[n]];
        size_t rec = L.models + 40 * n;
        KIT_Put16(file, rec, m.skeleton);
        KIT_Put16(file, rec + 2, static_cast<int>(m.vertices.size() / 3));
        KIT_Put32(file, rec + 4, a[0]);
        KIT_Put32(file, rec + 8, a[1]);
        KIT_Put32(file, rec + 12, static_cast<uint32_t>(m.blendcounts.size()));
        KIT_Put32(file, rec + 16, a[2]);
        KIT_Put32(file, rec + 20, a[3]);
        KIT_Put32(file, rec + 24, static_cast<uint32_t>(m.triangles.size() / 14));
        KIT_Put32(file, rec + 28, a[4]);
        KIT_Put32(file, rec + 32, static_cast<uint32_t>(m.quads.size() / 18));
        KIT_Put32(file, rec + 36, a[5]);
    }
    file.insert(file.end(), quadbytes.begin(), quadbytes.end());
    return file;
}

std::vector<uint8_t> KIT_PitcherBank(int bank)
{
    return KIT_BuildPitcherBank({KIT_MotionSequence(0x8000, bank), KIT_MotionSequence(0x8001, bank)});
}

std::vector<uint8_t> KIT_BuildPitcherBank(const std::vector<KITSEQUENCESTRUCT> &sequences)
{
    // Header, then the two records, then the block lists, then the keys.
    std::vector<uint8_t> file(16 + 2 * 16 + 4 * 64, 0);
    const size_t records = 16, listbase = 48, keybase = 48 + 4 * 64;
    KIT_Put32(file, 0, static_cast<uint32_t>(sequences.size()));
    KIT_Put32(file, 4, records);
    KIT_Put32(file, 8, listbase);
    KIT_Put32(file, 12, keybase);
    size_t listat = 0, keyat = 0;
    file.resize(keybase);
    for (size_t i = 0; i < sequences.size() && i < 2; i++)
        placesequence(file, records + 16 * i, sequences[i], listbase, &listat, keybase, &keyat);
    return file;
}

int KIT_WriteMotion(const std::string &root)
{
    std::filesystem::path data = std::filesystem::path(root) / "data";
    std::vector<uint8_t> bank = KIT_MotionBank();
    // The accelerator path's bank is the same figures.
    if (!KIT_WriteBytes((data / "gm99mot.mot").string(), bank.data(), bank.size()) ||
        !KIT_WriteBytes((data / "gm99motx.mot").string(), bank.data(), bank.size()))
        return 0;
    std::vector<uint8_t> preview = KIT_PreviewMotionBank();
    if (!KIT_WriteBytes((data / "fe99mot.mot").string(), preview.data(), preview.size()))
        return 0;
    for (const PITCHERBANKSTRUCT &p : pitcherbanks) {
        char name[32];
        snprintf(name, sizeof name, "yp%02d%02d.mot", p.a % 100, p.b % 100);
        std::vector<uint8_t> b = KIT_PitcherBank(100 * p.a + p.b);
        if (!KIT_WriteBytes((data / name).string(), b.data(), b.size()))
            return 0;
    }
    return 1;
}
