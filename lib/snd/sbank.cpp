// Sound banks: registering a bank image in one of 10 bank slots, resolving
// its patches, removing banks, and moving a bank's header into a copy.
//
// The image is never written. Every self-relative offset of the bank and its
// fixed patches is checked against the bytes registered and resolved into
// the slot's patch table; a bank whose patches point outside the image, or
// hold a sample of a compression kind the mixer cannot play, is refused
// with -8.
#include <climits>
#include <cstring>
#include <type_traits>

#include "lib/cmn/msg.h"
#include "lib/mix/mix.h"
#include "lib/snd/snd.h"
#include "lib/snd/sndlib.h"

SNDBANKSLOTSTRUCT sndbanks[SND_BANKSLOTS];

static const char BANKPATH[] = "snd\\sbank";
static const char HDRPATH[] = "snd\\shdr";

namespace {

// The position that a self-relative offset at field position at names, when
// need bytes from it lie inside the header; else -1.
int64_t selfrelative(const SNDBANKSLOTSTRUCT *bank, size_t at, int64_t need)
{
    int64_t target = (int64_t)at + sndle32(bank->header + at);
    if (target < 0 || need < 0 || target + need > (int64_t)bank->headersize)
        return -1;
    return target;
}

// An optional 128-entry curve: 0 none; out of the image: refused.
int curve(const SNDBANKSLOTSTRUCT *bank, size_t at, const int8_t **out)
{
    *out = nullptr;
    if (sndle32(bank->header + at) == 0)
        return 1;
    int64_t t = selfrelative(bank, at, 128);
    if (t < 0)
        return 0;
    *out = (const int8_t *)(bank->header + t);
    return 1;
}

} // namespace

static int framebytes(int bits, int channels)
{
    if ((bits != 8 && bits != 16) || (channels != 1 && channels != 2))
        return 0;
    return bits / 8 * channels;
}

int iSNDplayablekind(const SNDSAMPLESTRUCT *s)
{
    switch (s->compression) {
    case SNDCOMP_NONE: return 1;
    // The two ADPCM codecs decode 16-bit samples, mono or stereo; the
    // speech codec 16-bit mono only.
    case SNDCOMP_IMA:
    case SNDCOMP_XA: return s->bits == 16;
    case SNDCOMP_SPEECH:
    case SNDCOMP_SPEECH2: return s->bits == 16 && s->channels == 1;
    default: return 0;
    }
}

// Fits a sample's frame count and loop points to the data there is.
int iSNDfitsample(SNDSAMPLESTRUCT *s, int64_t available)
{
    int cut = 0;
    s->bytes = available < 0 ? 0 : available > INT32_MAX ? INT32_MAX : (int32_t)available;
    int bytes = framebytes(s->bits, s->channels);
    if (bytes == 0 || s->compression != 0) {
        // Only plain PCM has a size that follows from its frame count; the
        // codecs of compressed data stop at their own end.
        if (s->frames < 0)
            s->frames = 0;
    } else {
        int64_t fit = available / bytes;
        if (s->frames < 0)
            s->frames = 0;
        if (s->frames > fit) {
            s->frames = (int)fit;
            cut = 1;
        }
    }
    if (s->loopstart < -1)
        s->loopstart = -1;
    if (s->loopend < -1)
        s->loopend = -1;
    if (s->loopend >= s->frames)
        s->loopend = s->frames - 1;
    if (s->loopstart > s->loopend)
        s->loopstart = s->loopend < 0 ? -1 : s->loopend;
    return cut;
}

// A fixed patch at header position at: its layer table, curves, envelopes
// and timbres. 8, -1 (already resolved) or -8 (an offset outside the image,
// or a sample the mixer cannot play).
static int resolvepatch(SNDBANKSLOTSTRUCT *bank, size_t at, SNDPATCHSTRUCT *patch)
{
    if (at + 16 > bank->headersize)
        return SND_ERR_ARGUMENT;
    const uint8_t *p = bank->header + at;
    if (p[5] != 0)
        return SND_ERR_STATE;
    patch->kind = SNDPATCH_FIXED;
    patch->image = p;
    patch->version = p[4];
    patch->playtype = p[6];
    patch->tuning = sndle16(p + 8);
    patch->pan = p[10];
    patch->volume = p[11];
    patch->chunkrate = 15;
    int count = p[7];
    int64_t table = selfrelative(bank, at + 12, (int64_t)count * 68);
    if (table < 0)
        return SND_ERR_ARGUMENT;
    patch->layers.resize(count);
    for (int i = 0; i < count; i++) {
        size_t l = (size_t)table + (size_t)i * 68;
        const uint8_t *b = bank->header + l;
        SNDLAYERSTRUCT &y = patch->layers[i];
        y = SNDLAYERSTRUCT{};
        y.vello = b[0];
        y.velhi = b[1];
        y.keylo = b[2];
        y.keyhi = b[3];
        y.mask = (uint32_t)sndle32(b + 4);
        y.priority = b[8];
        y.rootkey = b[9];
        y.segcount = b[10];
        y.release = b[11];
        y.defbend = b[12];
        y.bendrange = b[13];
        y.send = b[14];
        y.voices = b[15];
        y.pan = b[16];
        y.panrange = b[17];
        y.volume = b[18];
        y.volrange = b[19];
        y.tuning = sndle16(b + 20);
        y.pitchrange = sndle16(b + 22);
        y.startlevel = -1;
        y.panscale = 1;
        if (!curve(bank, l + 24, &y.volcurve) || !curve(bank, l + 28, &y.pancurve) ||
            !curve(bank, l + 32, &y.bendcurve))
            return SND_ERR_ARGUMENT;
        int64_t envelope = selfrelative(bank, l + 36, 8 * (y.segcount > 0 ? y.segcount : 1));
        if (envelope < 0)
            return SND_ERR_ARGUMENT;
        y.envelope = bank->header + envelope;
        // The timbre: its tag, version and format are checked when it
        // plays, its compression kind here.
        const uint8_t *t = b + 40;
        SNDSAMPLESTRUCT &s = y.sample;
        s.timbre = t;
        s.bits = t[5];
        s.channels = t[6];
        s.compression = t[7];
        s.rate = t[10] | t[11] << 8;
        s.frames = sndle32(t + 12);
        s.loopstart = sndle32(t + 16);
        s.loopend = sndle32(t + 20);
        int64_t data, available;
        if (bank->samples != nullptr) {
            data = sndle32(t + 24);
            available = (int64_t)bank->samplesize - data;
            if (data < 0 || available < 0)
                return SND_ERR_ARGUMENT;
            s.data = bank->samples + data;
        } else {
            data = selfrelative(bank, l + 40 + 24, 0);
            if (data < 0)
                return SND_ERR_ARGUMENT;
            available = (int64_t)bank->headersize - data;
            s.data = bank->header + data;
        }
        if (s.rate == 0 || !iSNDplayablekind(&s))
            return SND_ERR_ARGUMENT;
        bank->shortsamples += iSNDfitsample(&s, available);
    }
    return 8;
}

// Resolves the patch at header position at, by its tag.
static int resolveat(SNDBANKSLOTSTRUCT *bank, size_t at, SNDPATCHSTRUCT *patch)
{
    if (at + 4 > bank->headersize)
        return SND_ERR_ARGUMENT;
    const uint8_t *b = bank->header + at;
    if (memcmp(b, "PATl", 4) == 0)
        return resolvepatch(bank, at, patch);
    if (b[0] == 'P' && b[1] == 'T')
        return iSNDresolvetaggedpatch(bank, at, patch);
    return SND_ERR_STATE;
}

// Resolves the patch whose table entry sits at header position at.
static int resolveanypatch(SNDBANKSLOTSTRUCT *bank, size_t at, SNDPATCHSTRUCT *patch)
{
    int64_t p = selfrelative(bank, at, 4);
    if (p < 0)
        return SND_ERR_ARGUMENT;
    return resolveat(bank, (size_t)p, patch);
}

// Stops every voice playing that patch of that bank, then forgets it.
static void patchunload(int bankid, int number)
{
    for (int v = 0; v < SND_VOICES; v++) {
        SNDVOICESTRUCT &voice = sndvoices[v];
        if (voice.state != 0 && voice.handle >= 0 && voice.bank == bankid && voice.patch == (uint16_t)number)
            SNDstop(voice.handle);
    }
    sndbanks[bankid].patches[number] = SNDPATCHSTRUCT{};
}

static void removeallbanks(void)
{
    SNDbankremove(-1);
}

int SNDbankadd(int *bankid, const void *image, int size)
{
    return SNDbankadd2files(bankid, image, size, image, size);
}

int SNDbankadd2files(int *bankid, const void *header, int headersize, const void *samples, int samplesize)
{
    if (!sndstate.initialised.load())
        return SND_ERR_NOTINIT;
    if (header == nullptr || bankid == nullptr || headersize < 8 || (samples != nullptr && samplesize < 0))
        return SND_ERR_ARGUMENT;
    const uint8_t *h = (const uint8_t *)header;
    if (memcmp(h, "BNKl", 4) != 0) {
        FATAL(BANKPATH, "SNDbankadd2files - INVALID BANK ID.\n");
        return SND_ERR_TAG;
    }
    int version = h[4];
    int count = version == 0 ? 128 : h[6] | h[7] << 8;
    size_t table = version == 2 ? 12 : 8;
    if (version > 2 || table + (size_t)count * 4 > (size_t)headersize)
        return SND_ERR_ARGUMENT;
    if (version == 2) {
        // The header size field names a part of the image.
        int64_t declared = sndle32(h + 8);
        if (declared < (int64_t)(table + (size_t)count * 4) || declared > headersize)
            return SND_ERR_ARGUMENT;
    }

    iSNDlock();
    int id = -1;
    for (int i = 0; i < SND_BANKSLOTS && id < 0; i++)
        if (sndbanks[i].header == nullptr)
            id = i;
    if (id < 0) {
        iSNDunlock();
        return SND_ERR_FULL;
    }
    SNDBANKSLOTSTRUCT &bank = sndbanks[id];
    bank.header = h;
    bank.headersize = (size_t)headersize;
    bank.samples = (const uint8_t *)samples;
    bank.samplesize = samples != nullptr ? (size_t)samplesize : 0;
    bank.version = version;
    bank.count = count;
    bank.patches.assign(count, SNDPATCHSTRUCT{});
    bank.shortsamples = 0;

    int result = 7;
    for (int i = 0; i < count; i++) {
        size_t at = table + (size_t)i * 4;
        if (sndle32(h + at) == 0)
            continue;
        int r = resolveanypatch(&bank, at, &bank.patches[i]);
        if (r < 0) {
            for (int j = 0; j < i; j++)
                if (bank.patches[j].kind != SNDPATCH_NONE)
                    patchunload(id, j);
            bank = SNDBANKSLOTSTRUCT{};
            iSNDunlock();
            return r;
        }
        if (r != 7)
            result = 8;
    }
    *bankid = id;
    sndstate.bankremoveall = removeallbanks;
    iSNDunlock();
    return result;
}

int SNDbankremove(int bankid)
{
    if (!sndstate.initialised.load())
        return SND_ERR_NOTINIT;
    if (bankid == -1) {
        for (int i = 0; i < SND_BANKSLOTS; i++)
            SNDbankremove(i);
        return 0;
    }
    iSNDlock();
    if (bankid < 0 || bankid >= SND_BANKSLOTS || sndbanks[bankid].header == nullptr) {
        iSNDunlock();
        return SND_ERR_ARGUMENT;
    }
    for (int v = 0; v < SND_VOICES; v++)
        if (sndvoices[v].state != 0 && sndvoices[v].handle >= 0 && sndvoices[v].bank == bankid)
            SNDstop(sndvoices[v].handle);
    // The platform keeps nothing per timbre: releasing a patch forgets it.
    sndbanks[bankid] = SNDBANKSLOTSTRUCT{};
    iSNDunlock();
    return 0;
}

// A registered bank, or null.
static SNDBANKSLOTSTRUCT *registered(int bankid)
{
    if (bankid < 0 || bankid >= SND_BANKSLOTS || sndbanks[bankid].header == nullptr)
        return nullptr;
    return &sndbanks[bankid];
}

int SNDbankshort(int bankid)
{
    if (!sndstate.initialised.load())
        return SND_ERR_NOTINIT;
    SNDBANKSLOTSTRUCT *bank = registered(bankid);
    return bank != nullptr ? bank->shortsamples : SND_ERR_ARGUMENT;
}

int SNDbankheadersize(int bankid)
{
    if (!sndstate.initialised.load())
        return SND_ERR_NOTINIT;
    SNDBANKSLOTSTRUCT *bank = registered(bankid);
    if (bank == nullptr) {
        FATAL(HDRPATH, "SNDbankheadersize - INVALID BANK HANDLE PASSED IN.\n");
        return SND_ERR_ARGUMENT;
    }
    if (bank->version != 2) {
        FATAL(HDRPATH, "SNDbankheadersize - BANK VERSION %i NOT SUPPORTED FOR THIS FUNCTION.\n", bank->version);
        return SND_ERR_VERSION;
    }
    return sndle32(bank->header + 8);
}

// Moves every resolved address inside [from, from + size) to the copy at to.
static void movepointers(SNDPATCHSTRUCT *patch, const uint8_t *from, size_t size, const uint8_t *to)
{
    auto move = [&](auto *&p) {
        const uint8_t *b = (const uint8_t *)p;
        if (b != nullptr && b >= from && b < from + size)
            p = (std::remove_reference_t<decltype(p)>)(to + (b - from));
    };
    move(patch->image);
    for (SNDLAYERSTRUCT &y : patch->layers) {
        move(y.volcurve);
        move(y.pancurve);
        move(y.bendcurve);
        move(y.envelope);
        move(y.tremolo);
        move(y.vibrato);
        move(y.sample.data);
        move(y.sample.timbre);
    }
}

int SNDbankheadercopy(void *destination, int bankid)
{
    if (!sndstate.initialised.load())
        return SND_ERR_NOTINIT;
    if (destination == nullptr) {
        FATAL(HDRPATH, "SNDbankheadercopy - USER MEMORY WAS NULL.\n");
        return SND_ERR_ARGUMENT;
    }
    int size = SNDbankheadersize(bankid);
    if (size < 0)
        return size;
    iSNDlock();
    SNDBANKSLOTSTRUCT &bank = sndbanks[bankid];
    uint8_t *to = (uint8_t *)destination;
    memcpy(to, bank.header, (size_t)size);
    for (SNDPATCHSTRUCT &p : bank.patches)
        movepointers(&p, bank.header, (size_t)size, to);
    // Sample data past the header stays where it was loaded.
    bank.header = to;
    bank.headersize = (size_t)size;
    iSNDunlock();
    return 0;
}

// A registered version 2 bank's tagged patch that carries a header size:
// that size, or a negative code.
static int patchheader(int bankid, int number, const char *who)
{
    SNDBANKSLOTSTRUCT *bank = registered(bankid);
    if (bank == nullptr) {
        FATAL(HDRPATH, "%s - INVALID BANK HANDLE PASSED IN.\n", who);
        return SND_ERR_ARGUMENT;
    }
    if (bank->version != 2) {
        FATAL(HDRPATH, "%s - BANK VERSION %i NOT SUPPORTED FOR THIS FUNCTION.\n", who, bank->version);
        return SND_ERR_VERSION;
    }
    if (number < 0 || number >= bank->count) {
        FATAL(HDRPATH, "%s - INVALID PATNUM PASSED IN, PATNUM: %i, MAXPATCHES: %i.\n", who, number, bank->count);
        return SND_ERR_ARGUMENT;
    }
    const SNDPATCHSTRUCT &p = bank->patches[number];
    if (p.kind != SNDPATCH_TAGGED)
        return SND_ERR_TAG;
    if (!(p.image[3] & 2)) {
        FATAL(HDRPATH, "%s - PATCH HAS NO HEADER SIZE FIELD. PLEASE REGENERATE WITH LATEST TOOL.\n", who);
        return SND_ERR_TAG;
    }
    int size = sndle32(p.image + 4);
    // Checked when the patch was resolved: the size lies inside the image.
    return size;
}

int SNDpatheadersize(int bankid, int patch)
{
    if (!sndstate.initialised.load())
        return SND_ERR_NOTINIT;
    return patchheader(bankid, patch, "SNDpatheadersize");
}

int SNDpatheadercopy(void *destination, int bankid, int patch)
{
    if (!sndstate.initialised.load())
        return SND_ERR_NOTINIT;
    if (destination == nullptr) {
        FATAL(HDRPATH, "SNDpatheadercopy - USER MEMORY WAS NULL.\n");
        return SND_ERR_ARGUMENT;
    }
    int size = patchheader(bankid, patch, "SNDpatheadercopy");
    if (size < 0)
        return size;
    iSNDlock();
    SNDPATCHSTRUCT &p = sndbanks[bankid].patches[patch];
    const uint8_t *from = p.image;
    memcpy(destination, from, (size_t)size);
    movepointers(&p, from, (size_t)size, (const uint8_t *)destination);
    iSNDunlock();
    return 0;
}

int SNDbankheadersizefor(int count)
{
    return 4 * count + 12;
}

int SNDbankcreate(int count, void *memory, int size)
{
    if (!sndstate.initialised.load())
        return SND_ERR_NOTINIT;
    if (count < 1 || count > 65535 || memory == nullptr || size < SNDbankheadersizefor(count))
        return SND_ERR_ARGUMENT;
    iSNDlock();
    int id = -1;
    for (int i = 0; i < SND_BANKSLOTS && id < 0; i++)
        if (sndbanks[i].header == nullptr)
            id = i;
    if (id < 0) {
        iSNDunlock();
        return SND_ERR_FULL;
    }
    uint8_t *b = (uint8_t *)memory;
    int headersize = SNDbankheadersizefor(count);
    memset(b, 0, (size_t)headersize);
    memcpy(b, "BNKl", 4);
    b[4] = 2;
    b[6] = (uint8_t)count;
    b[7] = (uint8_t)(count >> 8);
    for (int i = 0; i < 4; i++)
        b[8 + i] = (uint8_t)(headersize >> (8 * i));
    SNDBANKSLOTSTRUCT &bank = sndbanks[id];
    bank.header = b;
    bank.headersize = (size_t)headersize;
    bank.samples = nullptr;
    bank.samplesize = 0;
    bank.version = 2;
    bank.count = count;
    bank.patches.assign((size_t)count, SNDPATCHSTRUCT{});
    bank.shortsamples = 0;
    sndstate.bankremoveall = removeallbanks;
    iSNDunlock();
    return id;
}

int SNDpatchadd(int bankid, int *patchnumber, const void *patch, int patchsize, const void *samples,
                int samplesize)
{
    if (!sndstate.initialised.load())
        return SND_ERR_NOTINIT;
    if (patch == nullptr || patchsize < 4 || patchnumber == nullptr || (samples != nullptr && samplesize < 0))
        return SND_ERR_ARGUMENT;
    iSNDlock();
    SNDBANKSLOTSTRUCT *bank = registered(bankid);
    if (bank == nullptr) {
        iSNDunlock();
        return SND_ERR_ARGUMENT;
    }
    int number = -1;
    for (int i = 0; i < bank->count && number < 0; i++)
        if (bank->patches[(size_t)i].kind == SNDPATCH_NONE)
            number = i;
    if (number < 0) {
        iSNDunlock();
        return SND_ERR_FULL;
    }
    // The patch is resolved on its own bytes, against the sample data given.
    SNDBANKSLOTSTRUCT alone;
    alone.header = (const uint8_t *)patch;
    alone.headersize = (size_t)patchsize;
    alone.samples = (const uint8_t *)samples;
    alone.samplesize = samples != nullptr ? (size_t)samplesize : 0;
    SNDPATCHSTRUCT resolved;
    int result = resolveat(&alone, 0, &resolved);
    if (result >= 0) {
        bank->patches[(size_t)number] = resolved;
        *patchnumber = number;
    }
    iSNDunlock();
    return result;
}
