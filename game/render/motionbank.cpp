// The motion bank and the pitchers' delivery banks: checking, resolving,
// frame totals, the run-coded key-frame blocks and the pitcher bank's name.
//
// Both files are hostile input. The main bank's regions lie at fixed
// offsets; every offset and count is checked against its region and every
// block is decoded once at load, so that playback can trust what it reads.
#include <cstdio>
#include <cstring>
#include <set>

#include "game/league/playerdb.h"
#include "game/present/present.h"
#include "game/records/gamerecords.h"
#include "game/render/motion.h"
#include "game/render/render.h"
#include "game/records/gamestate.h"
#include "game/records/install.h"
#include "lib/cmn/fixed.h"
#include "lib/cmn/loadfile.h"
#include "lib/cmn/mem.h"
#include "lib/cmn/msg.h"

MOTIONSKELETONSTRUCT motionskeletons[MOTION_SKELETONS];
MOTIONMODELSTRUCT motionmodels[MOTION_MODELS];

const MOTIONLAYOUTSTRUCT motionmainlayout = {
    MOTIONBANK_SKELETONS, MOTIONBANK_PARENTS, MOTIONBANK_BONES, MOTIONBANK_SEQUENCES, MOTIONBANK_BLOCKLISTS,
    MOTIONBANK_KEYS, MOTIONBANK_MODELS, MOTIONBANK_JOINTCOUNTS, MOTIONBANK_VERTICES, MOTIONBANK_BLENDCOUNTS,
    MOTIONBANK_BLENDLISTS, MOTIONBANK_TRIANGLES, MOTIONBANK_QUADS, MOTION_MAINSEQUENCES, MOTION_MODELS,
    "the file is shorter than 445,808 bytes"};

namespace {

enum {
    MAXMAINBLOCKS = (MOTIONBANK_KEYS - MOTIONBANK_BLOCKLISTS) / 4,
    MAXPITCHERBLOCKS = (PITCHERBANK_MAXBYTES - PITCHERBANK_HEADER) / 4,
    MAXSHIFT = 14, // a block of 2^14 frames; totals stay within 16 bits
};

// The main bank: the loaded image (when MOTION_Init loaded it) and the
// tables resolved from it.
void *bankblock;
const uint8_t *bank;
size_t banksize;
MOTIONSEQUENCESTRUCT mainsequences[MOTION_MAINSEQUENCES];
const uint8_t *mainblocks[MAXMAINBLOCKS];
int16_t mainsamples[MAXMAINBLOCKS][MOTION_MAXSAMPLES];
int16_t mainkeys[MAXMAINBLOCKS][MOTION_MAXSEQJOINTS][3];
int16_t mainsteps[MAXMAINBLOCKS][MOTION_MAXSEQJOINTS][3];
int16_t seqtotals[MOTION_MAINSEQUENCES];

// The current pitcher's bank, in its fixed home.
uint8_t pbankfile[PITCHERBANK_MAXBYTES];
size_t pbanksize;
int pbankcount;
MOTIONSEQUENCESTRUCT pitchersequences[MOTION_PITCHERSEQUENCES];
const uint8_t *pitcherblocks[MAXPITCHERBLOCKS];
int16_t pitchersamples[MAXPITCHERBLOCKS][MOTION_MAXSAMPLES];
int16_t pitcherkeys[MAXPITCHERBLOCKS][MOTION_MAXSEQJOINTS][3];
int16_t pitchersteps[MAXPITCHERBLOCKS][MOTION_MAXSEQJOINTS][3];
int16_t pbanktotals[MOTION_PITCHERSEQUENCES];
int pbanknumber = -1; // the number of the bank in its home, -1 none

// What is worked out once per block when a bank is attached, in rows
// beside its block pointers (see MOTIONSEQUENCESTRUCT).
struct BLOCKROWSSTRUCT {
    int16_t (*samples)[MOTION_MAXSAMPLES];
    int16_t (*keys)[MOTION_MAXSEQJOINTS][3];
    int16_t (*steps)[MOTION_MAXSEQJOINTS][3];
};
const BLOCKROWSSTRUCT mainrows = {mainsamples, mainkeys, mainsteps};
const BLOCKROWSSTRUCT pitcherrows = {pitchersamples, pitcherkeys, pitchersteps};

// The rows of one sequence's blocks from their samples: the angles at
// each key as playing from block 0 adds them up, and the steps between
// consecutive keys.
void fillrows(const BLOCKROWSSTRUCT &rows, int first, int count, int joints)
{
    const int last = 3 * joints + 3; // the sample holding the block's length
    for (int k = first; k < first + count; k++) {
        const int16_t *samples = rows.samples[k];
        for (int j = 0; j < joints; j++)
            for (int a = 0; a < 3; a++) {
                int v = samples[3 + 3 * j + a];
                rows.keys[k][j][a] = static_cast<int16_t>(k == first ? v : rows.keys[k - 1][j][a] + v);
            }
        memset(rows.steps[k], 0, sizeof rows.steps[k]);
        if (k > first)
            for (int j = 0; j < joints; j++)
                MOTION_AngleDelta(rows.keys[k - 1][j], rows.keys[k][j], rows.steps[k][j], samples[last] & 0xFF);
    }
}

uint16_t rd16(const uint8_t *p) { return static_cast<uint16_t>(p[0] | p[1] << 8); }
uint32_t rd32(const uint8_t *p)
{
    return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 | static_cast<uint32_t>(p[2]) << 16 |
           static_cast<uint32_t>(p[3]) << 24;
}

// A region [base, base + size) of the file: does [offset, offset + bytes)
// lie inside it?
bool inside(uint64_t offset, uint64_t bytes, uint64_t size) { return offset <= size && bytes <= size - offset; }

struct CHECKSTRUCT {
    const char *why = nullptr;
    bool fail(const char *text)
    {
        if (why == nullptr)
            why = text;
        return false;
    }
};

// Every joint reaches a root through parents below J, with no cycle.
bool acyclic(const int16_t *parents, int joints)
{
    for (int j = 0; j < joints; j++) {
        int at = j;
        for (int steps = 0; at >= 0; steps++) {
            if (at >= joints || steps > joints)
                return false;
            at = parents[at];
        }
    }
    return true;
}

// One sequence record at rec: its blocks, where the block-list offsets are
// from listbase and the block offsets from keybase, all inside the file of
// `size` bytes and the keys inside [keybase, keyend). Fills seq and blocks
// (room for `room` entries from *used) and the frame total, and with
// `rows` (beside the blocks) each block's rows.
bool checksequence(CHECKSTRUCT &c, const uint8_t *file, size_t size, const uint8_t *rec, size_t listbase,
                   size_t listend, size_t keybase, size_t keyend, MOTIONSEQUENCESTRUCT *seq, const uint8_t **blocks,
                   const BLOCKROWSSTRUCT *rows, int room, int *used, int16_t *total)
{
    int joints = rd16(rec), rate = rd16(rec + 2), count = rd16(rec + 6);
    uint32_t list = rd32(rec + 12);
    if (joints < 1 || joints > MOTION_MAXSEQJOINTS)
        return c.fail("a sequence's joint count is outside 1-21");
    if (rate == 0)
        return c.fail("a sequence's rate is 0");
    if (count < 1)
        return c.fail("a sequence has no block");
    if (!inside(list, 4ull * count, listend - listbase) || count > room - *used)
        return c.fail("a sequence's block list lies outside its region");
    int n = 3 * joints + 4;
    int32_t frames = 0;
    const uint8_t **mine = blocks + *used;
    for (int k = 0; k < count; k++) {
        uint32_t at = rd32(file + listbase + list + 4 * k);
        if (at >= keyend - keybase)
            return c.fail("a key-frame block lies outside its region");
        const uint8_t *block = file + keybase + at;
        int16_t samples[MOTION_MAXSAMPLES] = {};
        if (MOTION_DecodeKeys(samples, n, block, file + keyend) == 0)
            return c.fail("a key-frame block's runs are damaged");
        int shift = samples[n - 1] & 0xFF;
        if (shift > MAXSHIFT || (k == 0 && shift != 0))
            return c.fail("a key-frame block's length is wrong");
        frames += 1 << shift;
        if (frames > MOTION_MAXFRAMES)
            return c.fail("a sequence is longer than 32767 frames");
        mine[k] = block;
        if (rows != nullptr)
            memcpy(rows->samples[*used + k], samples, sizeof samples);
    }
    (void)size;
    if (seq != nullptr) {
        seq->jointCount = static_cast<uint16_t>(joints);
        seq->rate = static_cast<uint16_t>(rate);
        seq->flags = rd16(rec + 4);
        seq->blockCount = static_cast<uint16_t>(count);
        seq->frameTotal = static_cast<int16_t>(frames);
        seq->totalX = static_cast<int16_t>(rd16(rec + 8));
        seq->totalZ = static_cast<int16_t>(rd16(rec + 10));
        seq->totalLength = length2d(seq->totalX, seq->totalZ);
        seq->blocks = mine;
        seq->samples = nullptr;
        seq->keys = seq->steps = nullptr;
        if (rows != nullptr) {
            fillrows(*rows, *used, count, joints);
            seq->samples = rows->samples + *used;
            seq->keys = rows->keys + *used;
            seq->steps = rows->steps + *used;
        }
    }
    *used += count;
    *total = static_cast<int16_t>(frames);
    return true;
}

// The whole main bank; with resolve, fills the tables as it goes (the
// caller only keeps them when everything passed).
bool checkmain(CHECKSTRUCT &c, const uint8_t *b, size_t size, const MOTIONLAYOUTSTRUCT &L,
               MOTIONSKELETONSTRUCT *skeletons, MOTIONSEQUENCESTRUCT *sequences, const uint8_t **blocks,
               int blockroom, const BLOCKROWSSTRUCT *rows, int16_t *totals, MOTIONMODELSTRUCT *models)
{
    if (b == nullptr || size < L.quads)
        return c.fail(L.shortwhy);
    for (int s = 0; s < MOTION_SKELETONS; s++) {
        const uint8_t *rec = b + L.skeletons + 12 * s;
        uint32_t joints = rd32(rec), parents = rd32(rec + 4), bones = rd32(rec + 8);
        if (joints < 1 || joints > MOTION_MAXJOINTS)
            return c.fail("a skeleton's joint count is outside 1-20");
        if (!inside(parents, 2 * joints, L.bones - L.parents) ||
            !inside(bones, 8 * joints, L.sequences - L.bones))
            return c.fail("a skeleton's tables lie outside their regions");
        MOTIONSKELETONSTRUCT &k = skeletons[s];
        k.jointCount = static_cast<int32_t>(joints);
        for (uint32_t j = 0; j < joints; j++) {
            k.parents[j] = static_cast<int16_t>(rd16(b + L.parents + parents + 2 * j));
            for (int a = 0; a < 3; a++)
                k.bones[j][a] = static_cast<int16_t>(rd16(b + L.bones + bones + 8 * j + 2 * a));
        }
        if (!acyclic(k.parents, k.jointCount))
            return c.fail("a skeleton's parents do not form a tree");
    }
    int used = 0;
    for (int i = 0; i < L.sequenceCount; i++)
        if (!checksequence(c, b, size, b + L.sequences + 16 * i, L.blocklists, L.keys,
                           L.keys, L.models, &sequences[i], blocks, rows, blockroom, &used,
                           &totals[i]))
            return false;
    for (int m = 0; m < L.modelCount; m++) {
        const uint8_t *rec = b + L.models + 40 * m;
        MOTIONMODELSTRUCT &o = models[m];
        o.skeleton = rd16(rec);
        o.vertexCount = rd16(rec + 2);
        uint32_t counts = rd32(rec + 4), verts = rd32(rec + 8), blended = rd32(rec + 12), blendcounts = rd32(rec + 16),
                 blendlists = rd32(rec + 20), tris = rd32(rec + 24), trisat = rd32(rec + 28), quads = rd32(rec + 32),
                 quadsat = rd32(rec + 36);
        if (o.skeleton >= MOTION_SKELETONS)
            return c.fail("a model names no skeleton");
        uint32_t joints = static_cast<uint32_t>(skeletons[o.skeleton].jointCount), v = o.vertexCount;
        if (v > MOTION_MAXMODELVERTICES)
            return c.fail("a model has more vertices than a render record holds");
        if (!inside(counts, 2 * joints, L.vertices - L.jointcounts) ||
            !inside(verts, 8ull * v, L.blendcounts - L.vertices) ||
            !inside(blendcounts, 2ull * blended, L.blendlists - L.blendcounts) ||
            !inside(trisat, 14ull * tris, L.quads - L.triangles) ||
            !inside(quadsat, 18ull * quads, size - L.quads))
            return c.fail("a model's tables lie outside their regions");
        o.jointCounts = b + L.jointcounts + counts;
        o.vertices = b + L.vertices + verts;
        o.blendCount = blended;
        o.blendCounts = b + L.blendcounts + blendcounts;
        o.blendLists = b + L.blendlists + blendlists;
        o.triangleCount = tris;
        o.triangles = b + L.triangles + trisat;
        o.quadCount = quads;
        o.quads = b + L.quads + quadsat;
        uint32_t grouped = 0;
        for (uint32_t j = 0; j < joints; j++)
            grouped += rd16(o.jointCounts + 2 * j);
        if (grouped > v)
            return c.fail("a model's joint groups hold more vertices than it has");
        uint64_t list = 0, room = L.triangles - L.blendlists;
        if (blendlists > room)
            return c.fail("a model's blend lists lie outside their region");
        for (uint32_t k = 0; k < blended; k++) {
            uint32_t n = rd16(o.blendCounts + 2 * k);
            if (n < 1 || !inside(blendlists + list, 4ull * n, room))
                return c.fail("a model's blend lists are damaged");
            for (uint32_t p = 0; p < n; p++)
                if (rd16(o.blendLists + list + 4 * p) >= v)
                    return c.fail("a blend list names a vertex the model lacks");
            list += 4ull * n;
        }
        for (uint32_t t = 0; t < tris; t++)
            for (int k = 0; k < 3; k++)
                if (rd16(o.triangles + 14 * t + 2 * k) >= v)
                    return c.fail("a triangle names a vertex the model lacks");
        for (uint32_t q = 0; q < quads; q++)
            for (int k = 0; k < 4; k++)
                if (rd16(o.quads + 18 * q + 2 * k) >= v)
                    return c.fail("a quad names a vertex the model lacks");
    }
    return true;
}

bool checkpitcher(CHECKSTRUCT &c, const uint8_t *b, size_t size, MOTIONSEQUENCESTRUCT *sequences,
                  const uint8_t **blocks, const BLOCKROWSSTRUCT *rows, int16_t *totals, int *count)
{
    if (b == nullptr || size < PITCHERBANK_HEADER)
        return c.fail("the file is shorter than its header");
    if (size > PITCHERBANK_MAXBYTES)
        return c.fail("the file is larger than 11,250 bytes");
    uint32_t n = rd32(b), records = rd32(b + 4), listbase = rd32(b + 8), keybase = rd32(b + 12);
    if (n < 1 || n > MOTION_PITCHERSEQUENCES)
        return c.fail("the sequence count is outside 1-2");
    if (!inside(records, 16ull * n, size) || listbase > size || keybase >= size)
        return c.fail("the header's offsets lie outside the file");
    int used = 0;
    for (uint32_t i = 0; i < n; i++)
        if (!checksequence(c, b, size, b + records + 16 * i, listbase, size, keybase, size, &sequences[i], blocks,
                           rows, MAXPITCHERBLOCKS, &used, &totals[i]))
            return false;
    *count = static_cast<int>(n);
    return true;
}

} // namespace

// ---------------------------------------------------------------------------

size_t MOTION_DecodeKeys(int16_t *out, int n, const uint8_t *block, const uint8_t *end)
{
    const uint8_t *p = block;
    int got = 0;
    while (got < n) {
        if (p >= end)
            return 0;
        int tag = *p++, kind = tag >> 6, count = (tag & 0x3F) + 1;
        // A run that would pass the requested count is damaged data: the
        // runs of a block end exactly at its sample count.
        if (count > n - got)
            return 0;
        switch (kind) {
        case 0:
            if (end - p < 2 * count)
                return 0;
            for (int i = 0; i < count; i++, p += 2)
                out[got++] = static_cast<int16_t>(p[0] << 8 | p[1]);
            break;
        case 1:
            if (end - p < count)
                return 0;
            for (int i = 0; i < count; i++)
                out[got++] = static_cast<int8_t>(*p++);
            break;
        case 2:
            if (end - p < (count + 1) / 2)
                return 0;
            for (int i = 0; i < count; i++) {
                int nibble = (i & 1) ? (p[i / 2] & 0x0F) : (p[i / 2] >> 4);
                out[got++] = static_cast<int16_t>(nibble >= 8 ? nibble - 16 : nibble);
            }
            p += (count + 1) / 2;
            break;
        default:
            for (int i = 0; i < count; i++)
                out[got++] = 0;
            break;
        }
    }
    return static_cast<size_t>(p - block);
}

int MOTION_CheckBank(const uint8_t *bytes, size_t size, const char **why)
{
    static MOTIONSKELETONSTRUCT skeletons[MOTION_SKELETONS];
    static MOTIONSEQUENCESTRUCT sequences[MOTION_MAINSEQUENCES];
    static const uint8_t *blocks[MAXMAINBLOCKS];
    static int16_t totals[MOTION_MAINSEQUENCES];
    static MOTIONMODELSTRUCT models[MOTION_MODELS];
    CHECKSTRUCT c;
    bool ok = checkmain(c, bytes, size, motionmainlayout, skeletons, sequences, blocks, MAXMAINBLOCKS, nullptr, totals, models);
    if (why != nullptr)
        *why = c.why;
    return ok ? 0 : 1;
}

int MOTION_CheckLayout(const uint8_t *bytes, size_t size, const MOTIONLAYOUTSTRUCT *layout,
                       MOTIONSKELETONSTRUCT *skeletons, MOTIONSEQUENCESTRUCT *sequences, const uint8_t **blocks,
                       int blockroom, int16_t *totals, MOTIONMODELSTRUCT *models, const char **why)
{
    CHECKSTRUCT c;
    bool ok = checkmain(c, bytes, size, *layout, skeletons, sequences, blocks, blockroom, nullptr, totals, models);
    if (why != nullptr)
        *why = c.why;
    return ok ? 0 : 1;
}

int MOTION_CheckPitcherBank(const uint8_t *bytes, size_t size, const char **why)
{
    static MOTIONSEQUENCESTRUCT sequences[MOTION_PITCHERSEQUENCES];
    static const uint8_t *blocks[MAXPITCHERBLOCKS];
    static int16_t totals[MOTION_PITCHERSEQUENCES];
    CHECKSTRUCT c;
    int count = 0;
    bool ok = checkpitcher(c, bytes, size, sequences, blocks, nullptr, totals, &count);
    if (why != nullptr)
        *why = c.why;
    return ok ? 0 : 1;
}

int MOTION_AttachBank(const uint8_t *bytes, size_t size)
{
    if (MOTION_CheckBank(bytes, size, nullptr) != 0)
        return 0;
    CHECKSTRUCT c;
    checkmain(c, bytes, size, motionmainlayout, motionskeletons, mainsequences, mainblocks, MAXMAINBLOCKS, &mainrows, seqtotals,
              motionmodels);
    bank = bytes;
    banksize = size;
    return 1;
}

int MOTION_AttachPitcherBank(const uint8_t *bytes, size_t size)
{
    if (MOTION_CheckPitcherBank(bytes, size, nullptr) != 0)
        return 0;
    if (bytes != pbankfile)
        memmove(pbankfile, bytes, size);
    pbanksize = size;
    CHECKSTRUCT c;
    checkpitcher(c, pbankfile, size, pitchersequences, pitcherblocks, &pitcherrows, pbanktotals, &pbankcount);
    return 1;
}

void MOTION_Init(void)
{
    if (bankblock != nullptr)
        MOTION_Free(); // a game that was never released: its bank goes first
    const char *name = GFXOPT_AcceleratorFlag() ? "gm99motx.mot" : "gm99mot.mot";
    std::string path = INSTALL_DataPath(name);
    // A bank larger than the memory pool can hold is refused by its size
    // before it is asked for; one past 2 GiB no open takes.
    int bytes = filesize(path.c_str());
    int32_t room = mempoolof(0) != nullptr ? largestfreeblock() : INT32_MAX;
    if (bytes > room) {
        FATAL("render\\motionbank",
              "MOTION_Init - CANNOT LOAD MOTION BANK '%s': IT IS TOO LARGE (%d BYTES, %d FREE IN MEMORY)\n", name, bytes,
              (int)room);
        return;
    }
    bankblock = bytes != FILE_TOOLARGE ? loadfile(path.c_str(), MEM_TOP) : nullptr;
    if (bankblock == nullptr) {
        FATAL("render\\motionbank", "MOTION_Init - CANNOT LOAD MOTION BANK '%s': IT %s\n", name,
              filefault(path.c_str()));
        return;
    }
    // The bank and the figures' records live in the RAM pool: a restart of
    // the memory library gives them back with it, not later through words
    // left pointing into the old region.
    addmemexithook(MOTION_Free);
    size_t size = static_cast<size_t>(blocksize(bankblock));
    const char *why = nullptr;
    if (MOTION_CheckBank(static_cast<const uint8_t *>(bankblock), size, &why) != 0) {
        freememadr(bankblock);
        bankblock = nullptr;
        FATAL("render\\motionbank", "MOTION_Init - MOTION BANK '%s' IS DAMAGED: %s\n", name, why);
        return;
    }
    MOTION_AttachBank(static_cast<const uint8_t *>(bankblock), size);
    pbanksize = 0;
    pbankcount = 0;
    pbanknumber = -1;
    MOTION_InitActors();
    RENDER_AllocModelRends();
}

void MOTION_Free(void)
{
    if (bankblock != nullptr)
        freememadr(bankblock);
    bankblock = nullptr;
    bank = nullptr;
    banksize = 0;
    pbanksize = 0;
    pbankcount = 0;
    pbanknumber = -1;
    memset(motionmodels, 0, sizeof motionmodels);
    RENDER_FreeModelRends();
}

const MOTIONSEQUENCESTRUCT *MOTION_GetSequence(int sequence)
{
    int index = sequence & 0x7FFF;
    if (sequence & MOTION_PITCHERBANK)
        return index < pbankcount ? &pitchersequences[index] : nullptr;
    return bank != nullptr && index < MOTION_MAINSEQUENCES ? &mainsequences[index] : nullptr;
}

int MOTION_GetFrameTotal(int sequence)
{
    int index = sequence & 0x7FFF;
    if (sequence & MOTION_PITCHERBANK)
        return index < pbankcount ? pbanktotals[index] : 0;
    return bank != nullptr && index < MOTION_MAINSEQUENCES ? seqtotals[index] : 0;
}

int MOTION_GetSequenceRate(int sequence)
{
    const MOTIONSEQUENCESTRUCT *s = MOTION_GetSequence(sequence);
    return s != nullptr ? s->rate : 0;
}

// ---------------------------------------------------------------------------
// Pitcher banks.

void MOTION_PitcherBankName(int *number, char *name)
{
    if (gamestate.play.b[PLAY_DERBY] != 0) {
        *number = 6;
        strcpy(name, "yp0006.mot");
        return;
    }
    int a = 0, b = 0;
    const ACTORSTRUCT *pitcher = gamestate.pitcher;
    if (pitcher != nullptr) {
        int side = (pitcher->lineupword & LINEUP_SIDE) ? 1 : 0, slot = static_cast<int>(pitcher->lineupword & 0x1F);
        int index = slot < STATS_SIDESLOTS ? gamestate.play.b[PLAY_PITCHERINDEX + STATS_SIDESLOTS * side + slot] : 255;
        if (index < STATS_SIDEPITCHERS) {
            a = PLAYERDB_PitcherField(&gamestate.ratings[side][index], PITCH_BANKA);
            b = PLAYERDB_PitcherField(&gamestate.ratings[side][index], PITCH_BANKB);
        }
    }
    // Each number is "00" when 0, "0%d" below 10, else "%d": at least two
    // digits. The fields are small bit fields; the bound keeps the name short.
    unsigned ua = static_cast<unsigned>(a) % 10000, ub = static_cast<unsigned>(b) % 10000;
    *number = 100 * a + b;
    snprintf(name, MOTION_BANKNAMEBYTES, "yp%02u%02u.mot", ua, ub);
}

void MOTION_LoadPitcherBank(int mode)
{
    ACTORSTRUCT *pitcher = gamestate.pitcher;
    if (pitcher == nullptr)
        return;
    int number = 0;
    char name[MOTION_BANKNAMEBYTES];
    MOTION_PitcherBankName(&number, name);
    pitcher->actionstatus = 0x10000;
    gamestate.play.b[PLAY_STRETCH] = 0;
    // The bank's home is shared by both sides' pitchers: the one loaded
    // must be this pitcher's as well as the one he last loaded.
    if (number == pitcher->motion.pitcherBank && number == pbanknumber)
        return;
    // The file goes to a scratch copy first: a missing, over-large or
    // damaged bank keeps the one loaded.
    static uint8_t scratch[PITCHERBANK_MAXBYTES];
    std::string path = INSTALL_DataPath(name);
    int size = fileexists(path.c_str()) ? filesize(path.c_str()) : 0;
    if (size <= 0 || size > PITCHERBANK_MAXBYTES ||
        loadfileadrnocheck(path.c_str(), scratch, PITCHERBANK_MAXBYTES) == nullptr ||
        !MOTION_AttachPitcherBank(scratch, static_cast<size_t>(size))) {
        // The pitcher goes on with the bank he has (none: no pitcher motion
        // is drawn). Said once per bank: the bank is asked for every batter.
        static std::set<int> reported;
        if (reported.insert(number).second)
            logmessage(&gamechannel, 0, "MOTION_LoadPitcherBank - PITCHER BANK '%s' IS MISSING OR DAMAGED\n", name);
        return;
    }
    pitcher->motion.pitcherBank = static_cast<int16_t>(number);
    pbanknumber = number;
    if (mode)
        REPLAY_Reset();
}
