// The player preview's motion, views and camera, and the layout of its
// number and name decal.
#include "game/screens/femodel.h"

#include <cctype>
#include <cmath>
#include <cstring>
#include <string>

#include "game/fe/felayout.h"
#include "game/records/install.h"
#include "lib/cmn/loadfile.h"
#include "lib/cmn/mem.h"
#include "lib/cmn/msg.h"

// Plays a small figure's motion and eases its camera and turn from one view to the next.
// FEMODEL_Create loads the motion file, FEMODEL_AttachMotion checks it and fills the tables, and
// FEMODEL_Reset sets the defaults. FEMODEL_SetView picks the sequence, dress, mirroring and
// targets; FEMODEL_Tick then advances the clocks towards them and rebuilds the pose when the frame
// or sequence changes. The pose is decoded from the loaded file itself, so the file must stay in
// memory as long as the record.
const MOTIONLAYOUTSTRUCT femodellayout = {
    16, 52, 132, 452, 516, 2984, 48944, 49104, 49220, 65820, 67508, 74516, 80424, FEMODEL_SEQUENCES, FEMODEL_PARTS,
    "the file is shorter than 80,424 bytes"};

namespace {

// The camera sets: position x, y, z, three angles (65,536 a turn) and the
// two further angles VIEW_Setup takes.
const int32_t standardcamera[FEMODEL_CAMERAVALUES] = {0, 288, 1120, 0, 32768, 0, 5461, 4095};
// The same angles as the standard set, with a z of 512 instead of 1,120; the second value, 384, is
// the height FEMODEL_SetView scales to the figure.
const int32_t closecamera[FEMODEL_CAMERAVALUES] = {0, 384, 512, 0, 32768, 0, 5461, 4095};

// A failed check may leave tables half filled. The null motionend also makes FEMODEL_Tick skip the
// pose.
void clearmotion(FEMODELSTRUCT *m)
{
    memset(m->skeletons, 0, sizeof m->skeletons);
    memset(m->sequences, 0, sizeof m->sequences);
    memset(m->parts, 0, sizeof m->parts);
    memset(m->blocks, 0, sizeof m->blocks);
    memset(m->totals, 0, sizeof m->totals);
    m->motionend = nullptr;
}

// The pose of the current sequence at the current frame: block 0's keys,
// then each later block's deltas (the root's samples are its place at each
// key), stepped the shorter way round through the
// block that holds the frame.
void evaluate(FEMODELSTRUCT *m)
{
    const MOTIONSEQUENCESTRUCT &s = m->sequences[m->sequence];
    // Each block decodes to three root samples, three per joint and a last one whose low byte is
    // the length's shift: 20 joints make 64 samples.
    int joints = s.jointCount, n = 3 * joints + 4;
    int16_t keys[MOTION_MAXSEQJOINTS][3] = {}, root[3] = {};
    int end = -1; // the frame of the last key reached
    for (int k = 0; k < s.blockCount; k++) {
        int16_t samples[MOTION_MAXSAMPLES] = {};
        MOTION_DecodeKeys(samples, n, s.blocks[k], m->motionend);
        int shift = samples[n - 1] & 0xFF, length = 1 << shift;
        int16_t nextkeys[MOTION_MAXSEQJOINTS][3], nextroot[3];
        // The root samples are where the root stands at each key, not steps.
        for (int a = 0; a < 3; a++)
            nextroot[a] = samples[a];
        for (int j = 0; j < joints; j++)
            for (int a = 0; a < 3; a++)
                nextkeys[j][a] = static_cast<int16_t>(k == 0 ? samples[3 + 3 * j + a] : keys[j][a] + samples[3 + 3 * j + a]);
        // Block 0 only sets the starting keys. If it has shift 0, end becomes 0; a block 1 with
        // shift 3 then covers frames 0 to 7, and frame 5 lies five steps past the first key. Frame
        // 8 is left to the next block.
        if (k > 0 && m->frame < end + length) {
            int into = m->frame - end;
            for (int j = 0; j < joints; j++) {
                int16_t step[3];
                MOTION_AngleDelta(keys[j], nextkeys[j], step, shift);
                for (int a = 0; a < 3; a++)
                    m->angles[j][a] = static_cast<int16_t>(keys[j][a] + step[a] * into);
            }
            int16_t step[3];
            MOTION_RootDelta(root, nextroot, step, shift);
            for (int a = 0; a < 3; a++)
                m->root[a] = static_cast<int16_t>(root[a] + step[a] * into);
            return;
        }
        memcpy(keys, nextkeys, sizeof keys);
        memcpy(root, nextroot, sizeof root);
        end += length;
    }
    // No block spans the frame, so the last key reached is held.
    memcpy(m->angles, keys, sizeof keys);
    memcpy(m->root, root, sizeof root);
}

void startsequence(FEMODELSTRUCT *m, int sequence, int loop, int fromzero)
{
    // Going to another view of the same sequence without fromzero lets the motion run on from its
    // present frame.
    if (fromzero || m->sequence != sequence) {
        m->clock = 0;
        m->frame = 0;
    }
    m->sequence = sequence;
    m->loop = loop;
}

// The ease of a 16.16 clock t as a 32.32 fraction, exact: 2t^2 up to one
// half, else 1 - 2(1 - t)^2 (which is 4t - 2t^2 - 1).
int64_t easefraction(int32_t t)
{
    int64_t x = t < 0 ? 0 : t > 65536 ? 65536 : t;
    // A clock of 16,384 (a quarter) gives 2 * 16,384^2 = 536,870,912, an eighth of 2^32; 49,152
    // gives seven eighths.
    if (x <= 32768)
        return 2 * x * x;
    return (int64_t{1} << 32) - 2 * (65536 - x) * (65536 - x);
}

int32_t eased(int32_t start, int32_t target, int32_t clock)
{
    // Computed from the fixed start, so rounding doesn't build up over frames; at clock 65,536 the
    // fraction is 2^32 and the target is met exactly. From 0 to 512 the half-way clock gives 256.
    return start + static_cast<int32_t>(static_cast<int64_t>(target - start) * easefraction(clock) / (int64_t{1} << 32));
}

int32_t advanceclock(int32_t clock, int ticks)
{
    int64_t c = static_cast<int64_t>(clock) + static_cast<int64_t>(ticks) * FEMODEL_EASESTEP;
    return c > 65536 ? 65536 : static_cast<int32_t>(c);
}

} // namespace

// On failure the tables are empty and bytes still belong to the caller; on success they must
// outlive the model, because motionend points at their end and the pose is decoded from them.
int FEMODEL_AttachMotion(FEMODELSTRUCT *m, const uint8_t *bytes, size_t size, const char **why)
{
    const char *fault = nullptr;
    if (MOTION_CheckLayout(bytes, size, &femodellayout, m->skeletons, m->sequences, m->blocks, FEMODEL_MAXBLOCKS,
                           m->totals, m->parts, &fault) != 0) {
        clearmotion(m);
        if (why != nullptr)
            *why = fault;
        return 0;
    }
    // The figure's parts must be posed by the player skeleton and the
    // sequences carry its joints.
    for (int p = 1; p < FEMODEL_PARTS; p++)
        if (m->parts[p].skeleton != 1)
            fault = "a dress is not a player figure";
    for (int s = 0; s < FEMODEL_SEQUENCES && fault == nullptr; s++)
        if (m->sequences[s].jointCount < m->skeletons[1].jointCount)
            fault = "a sequence has fewer joints than the figure";
    if (fault != nullptr) {
        clearmotion(m);
        if (why != nullptr)
            *why = fault;
        return 0;
    }
    m->motionend = bytes + size;
    return 1;
}

void FEMODEL_Reset(FEMODELSTRUCT *m)
{
    m->position = 0;
    m->throws = m->bats = 0;
    m->jersey = 0;
    m->name[0] = 0;
    m->lengthscale = 0;
    FEMODEL_SetBody(m, 72, 200);
    m->sequence = FEMODEL_STANCE;
    // No real sequence or frame is -1, so the first tick builds a pose.
    m->lastsequence = m->lastframe = -1;
    m->clock = m->frame = 0;
    m->turn = m->turnstart = m->turntarget = 0;
    memcpy(m->camera, standardcamera, sizeof m->camera);
    FEMODEL_SetView(m, FEMODEL_VIEWSTAND);
    // The first view is taken at once, not eased into.
    memcpy(m->camera, m->cameratarget, sizeof m->camera);
    // FEMODEL_SetView has zeroed both clocks; full clocks make later ticks yield the targets at
    // once.
    m->cameraclock = m->turnclock = 65536;
}

FEMODELSTRUCT *FEMODEL_Create(void)
{
    std::string path = INSTALL_DataPath("fe99mot.mot");
    void *file = fileexists(path.c_str()) ? loadfilenocheck(path.c_str(), 0) : nullptr;
    if (file == nullptr) {
        logmessage(&fechannel, 0, "FEMODEL_Create - CANNOT LOAD 'fe99mot.mot': PREVIEW OFF\n");
        return nullptr;
    }
    auto *m = static_cast<FEMODELSTRUCT *>(reservememadr("MdlDef", sizeof(FEMODELSTRUCT), 0));
    if (m == nullptr) {
        freememadr(file);
        logmessage(&fechannel, 0, "FEMODEL_Create - NO MEMORY: PREVIEW OFF\n");
        return nullptr;
    }
    memset(m, 0, sizeof *m);
    const char *why = nullptr;
    if (!FEMODEL_AttachMotion(m, static_cast<const uint8_t *>(file), static_cast<size_t>(blocksize(file)), &why)) {
        logmessage(&fechannel, 0, "FEMODEL_Create - 'fe99mot.mot' IS DAMAGED (%s): PREVIEW OFF\n", why);
        freememadr(file);
        freememadr(m);
        return nullptr;
    }
    // From here FEMODEL_Free releases the file; the failure paths above free it themselves.
    m->motionfile = file;
    FEMODEL_Reset(m);
    return m;
}

void FEMODEL_Free(FEMODELSTRUCT *m)
{
    if (m == nullptr)
        return;
    FEMODEL_FreeTextures(m);
    if (m->motionfile != nullptr)
        freememadr(m->motionfile);
    freememadr(m);
}

void FEMODEL_SetView(FEMODELSTRUCT *m, int view)
{
    if (view < FEMODEL_VIEWSTAND || view > FEMODEL_VIEWBACK)
        return;
    int catcher = m->position == 0;
    const int32_t *target = standardcamera;
    m->turntarget = 0;
    switch (view) {
    case FEMODEL_VIEWSTAND:
        startsequence(m, FEMODEL_STANCE, 1, 0);
        m->mirror = m->throws == 1;
        m->dress = catcher ? FEMODEL_DRESSCATCHER : FEMODEL_DRESSFIELDER;
        break;
    case FEMODEL_VIEWBAT:
        startsequence(m, FEMODEL_SWING, 1, 0);
        m->mirror = m->bats == 1;
        m->dress = FEMODEL_DRESSBATTING;
        break;
    case FEMODEL_VIEWFACE:
        startsequence(m, FEMODEL_STANCE, 0, 1);
        m->mirror = m->throws == 1;
        target = closecamera;
        // 100 of 1,024 units is about 35 degrees; a mirrored figure turns the other way.
        m->turntarget = m->mirror ? -100 : 100;
        m->dress = FEMODEL_DRESSFIELDER;
        break;
    default:
        startsequence(m, FEMODEL_STANCE, 0, 1);
        m->mirror = m->throws == 1;
        target = closecamera;
        m->turntarget = 512; // half a turn
        m->dress = catcher ? FEMODEL_DRESSCATCHER : FEMODEL_DRESSFIELDER;
        break;
    }
    m->view = view;
    // Easing starts wherever the camera stands, so a view changed in mid-move doesn't jump.
    memcpy(m->camerastart, m->camera, sizeof m->camera);
    memcpy(m->cameratarget, target, sizeof m->cameratarget);
    // Only the close height follows the body: a heightscale of 61,440 (15/16) brings 384 down to
    // 360.
    if (target == closecamera)
        m->cameratarget[1] = static_cast<int32_t>(static_cast<int64_t>(closecamera[1]) * m->heightscale / 65536);
    m->turnstart = m->turn;
    m->cameraclock = m->turnclock = 0;
    FEMODEL_Dress(m);
}

int32_t FEMODEL_Ease(int32_t t) { return static_cast<int32_t>(easefraction(t) >> 16); }

void FEMODEL_Tick(FEMODELSTRUCT *m, int ticks)
{
    if (ticks <= 0)
        return;
    if (ticks > FEMODEL_MAXTICKS)
        ticks = FEMODEL_MAXTICKS;
    const MOTIONSEQUENCESTRUCT &s = m->sequences[m->sequence];
    int64_t total = static_cast<int64_t>(m->totals[m->sequence]) << 16;
    // A rate of 1,200 is one frame a tick: at 600, ten ticks add 327,680, or five frames.
    int64_t clock = m->clock + static_cast<int64_t>(ticks) * 65536 * s.rate / 1200;
    if (total > 0 && clock >= total) {
        if (m->loop) {
            // The overshoot is kept, so a loop of 30 frames reached at 31.5 goes on from 1.5.
            clock %= total;
            // A switch hitter takes the other side of the plate each swing.
            if (m->view == FEMODEL_VIEWBAT && m->bats == 2) {
                m->mirror ^= 1;
                FEMODEL_Dress(m); // the lettering reads the other way
            }
        } else {
            // Holds the start of the last frame: a total of 30 stops at frame 29.
            clock = total - 65536;
        }
    }
    m->clock = static_cast<int32_t>(clock);
    m->frame = m->clock >> 16;
    // The pose depends on whole frames only, so ticks inside one frame skip the decoding.
    if (m->sequence != m->lastsequence || m->frame != m->lastframe) {
        if (m->motionend != nullptr && s.blockCount > 0)
            evaluate(m);
        m->lastsequence = m->sequence;
        m->lastframe = m->frame;
    }
    m->cameraclock = advanceclock(m->cameraclock, ticks);
    for (int i = 0; i < FEMODEL_CAMERAVALUES; i++)
        m->camera[i] = eased(m->camerastart[i], m->cameratarget[i], m->cameraclock);
    m->turnclock = advanceclock(m->turnclock, ticks);
    m->turn = eased(m->turnstart, m->turntarget, m->turnclock);
}

void FEMODEL_SetThrows(FEMODELSTRUCT *m, int throws)
{
    if (m->throws == throws)
        return;
    m->throws = throws;
    if (m->view != FEMODEL_VIEWBAT)
        m->mirror = throws == 1;
    FEMODEL_Dress(m);
}

void FEMODEL_SetBats(FEMODELSTRUCT *m, int bats)
{
    if (m->bats == bats)
        return;
    m->bats = bats;
    // A switch hitter (2) starts unmirrored; FEMODEL_Tick then flips the side at each loop.
    if (m->view == FEMODEL_VIEWBAT)
        m->mirror = bats == 1;
    FEMODEL_Dress(m);
}

void FEMODEL_SetPosition(FEMODELSTRUCT *m, int position)
{
    if (m->position == position)
        return;
    m->position = position;
    if (m->view == FEMODEL_VIEWSTAND) {
        m->dress = position == 0 ? FEMODEL_DRESSCATCHER : FEMODEL_DRESSFIELDER;
        FEMODEL_Dress(m);
    }
}

void FEMODEL_SetJersey(FEMODELSTRUCT *m, int jersey)
{
    if (m->jersey == jersey)
        return;
    m->jersey = jersey;
    FEMODEL_BuildDecal(m);
}

void FEMODEL_SetName(FEMODELSTRUCT *m, const char *name)
{
    const char *space = strchr(name, ' ');
    const char *last = space != nullptr ? space + 1 : name;
    // Only the 31 characters that can be stored are compared, so a longer name that agrees in them
    // counts as unchanged.
    if (strncmp(m->name, last, FEMODEL_NAMEBYTES - 1) == 0)
        return;
    snprintf(m->name, sizeof m->name, "%s", last);
    FEMODEL_BuildDecal(m);
}

void FEMODEL_LayoutDecal(const char *name, int jersey, int mirror, const int fontwidths[26],
                         const int glyphwidths[26], int width, FEMODELDECALSTRUCT *out)
{
    memset(out, 0, sizeof *out);
    out->mirrored = mirror != 0;
    char text[FEMODEL_NAMEBYTES] = {};
    int n = 0;
    for (; name[n] != 0 && n < FEMODEL_NAMEBYTES - 1; n++)
        text[n] = static_cast<char>(toupper(static_cast<unsigned char>(name[n])));
    if (mirror)
        for (int i = 0; i < n / 2; i++)
            std::swap(text[i], text[n - 1 - i]);
    int w = 0;
    for (int i = 0; i < n; i++)
        w += text[i] == ' ' ? 4 : (text[i] >= 'A' && text[i] <= 'Z') ? fontwidths[text[i] - 'A'] : 0;
    // Half the name's width, capped at half the texture so that the first letter never starts left
    // of 0.
    int s = w / 2 < width / 2 ? w / 2 : width / 2;
    // The radius grows with the name, so the half-arch always spans the same angle, s / r = 0.436
    // radians (25 degrees). With width 128 and w = 60, s is 30 and r about 68.8: the first letter
    // stands at x 34, y 7, one at offset 30 at y 1.
    double r = s * 180.0 / 78.5375;
    int offset = 0;
    for (int i = 0; i < n; i++) {
        char c = text[i];
        if (c == ' ') {
            offset += 4;
            continue;
        }
        if (c < 'A' || c > 'Z')
            continue;
        // At most 31 characters were copied, so k stays inside the 32 places.
        int k = out->letters++;
        out->letter[k] = c;
        out->letterx[k] = width / 2 - s + offset;
        // The name arches over the number. A name of no width has no arch
        // (and no radius to divide by): its letters stand on the top line.
        out->lettery[k] = s > 0 ? 1 + static_cast<int>(r * (1.0 - std::cos((s - offset) / r))) : 1;
        offset += glyphwidths[c - 'A'] + 1;
    }
    int y = n > 0 ? 16 : 7;
    // Only the last two digits count: 123 becomes 23, 105 becomes a single 5, and a negative
    // number becomes 0.
    jersey = jersey < 0 ? 0 : jersey % 100;
    if (jersey < 10) {
        out->digits = 1;
        out->digit[0] = jersey;
        out->digitx[0] = 11;
        out->digity[0] = y;
    } else {
        out->digits = 2;
        out->digit[0] = jersey / 10;
        out->digit[1] = jersey % 10;
        // Mirrored digits trade places as the letters do: 27 puts its 2 at 21 and its 7 at 1.
        out->digitx[0] = mirror ? 21 : 1;
        out->digitx[1] = mirror ? 1 : 21;
        out->digity[0] = out->digity[1] = y;
    }
}
