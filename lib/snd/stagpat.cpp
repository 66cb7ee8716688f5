// Tagged "PT" patches: the tag stream is read once when the bank is
// registered (every length and offset checked against the image) into the
// patch's layers; playing walks those layers and the stream's random pitch
// draws in their order, and starts each layer that the key and velocity
// select, all of them linked into one sound.
#include <climits>
#include <cstring>

#include "lib/cmn/msg.h"
#include "lib/cmn/random.h"
#include "lib/mix/mix.h"
#include "lib/snd/snd.h"
#include "lib/snd/sndlib.h"

// Turns a byte stream of tags, lengths and values into layer records, then plays from those
// records without reading the stream again. iSNDresolvetaggedpatch gathers values in a
// TAGSTATESTRUCT; at a close, closelayer clamps them and points tables and sample data straight
// into the bank's memory, which must therefore stay in place while the patch or its voices are in
// use. iSNDplaytaggedpatch walks patch->order, and startlayer fills one slot of sndvoices and
// sndchannels for a chosen layer. Links are written last, once the layers have started.
static const char TAGPATH[] = "snd\\stagpat";

namespace {

// Tags below LAYERTAGS index the value array directly. End, close, open and pad stand alone in the
// stream, with no length or value after them, so the reader must handle them before it reads a
// length.
enum {
    TAG_END = 0xFF,
    TAG_CLOSE = 0xFE,
    TAG_OPEN = 0xFD,
    TAG_PAD = 0xFC,
    LAYERTAGS = 0x26,
    TAG_PLAYTYPE = 0,
    TAG_CHUNKRATE = 27,
    TAG_RANDOMPITCH = 36,
};

// Defaults of the layer values; tags 0, 27 and 36 belong to the patch and
// keep their value across layers.
const int32_t defaults[LAYERTAGS] = {
    1, 0, 127, 0, 127, -1, 0, 60, -1, 1, 0, 1, 64, 0, 127, 0, 0, 0, 0, 0,
    0, 0, 0, 0, 0, 0, 0, 15, 127, 0, 0, 0, 0, 0, 0, 0, 0, 1,
};
bool patchvalue(int tag)
{
    return tag == TAG_PLAYTYPE || tag == TAG_CHUNKRATE || tag == TAG_RANDOMPITCH;
}
// A tag whose target closelayer looks up must be listed here, or its table would count as not
// given.
bool offsettag(int tag)
{
    return tag == 18 || tag == 21 || tag == 23 || tag == 25 || tag == 29 || tag == 32;
}

// The built-in envelope: one segment that holds at 127.
const uint8_t holdenvelope[8] = {0xFF, 0xFF, 0xFF, 0xFF, 127, 0, 0, 0};

struct TAGSTATESTRUCT {
    int32_t value[LAYERTAGS];
    int64_t target[LAYERTAGS]; // offset tags: the position named, -1 none
    int32_t sample[0x13];      // tags 0x81..0x92 less 0x80
};

// Without all, the patch's own values survive a close, so they can still be read at the end of the
// stream. The sample values are reset either way: no layer inherits the sample of the one before.
void resetlayer(TAGSTATESTRUCT *s, bool all)
{
    for (int t = 0; t < LAYERTAGS; t++)
        if (all || !patchvalue(t)) {
            s->value[t] = defaults[t];
            s->target[t] = -1;
        }
    static const int32_t sampledefaults[0x13] = {0, 16, 1, 0, 22050, 0, -1, -1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    memcpy(s->sample, sampledefaults, sizeof s->sample);
}

// A table of need bytes at a resolved position, or null when the tag was not
// given; *ok is cleared when it lies outside the image.
template <typename T> const T *table(const SNDBANKSLOTSTRUCT *bank, int64_t at, int64_t need, bool *ok)
{
    if (at < 0)
        return nullptr;
    // The sum is made in 64 bits so that it can't wrap. With a headersize of 1000, a 128-byte
    // table fits at 872 and fails at 873.
    if (at + need > (int64_t)bank->headersize) {
        *ok = false;
        return nullptr;
    }
    return (const T *)(bank->header + at);
}

// Builds the layer that a close ends. 1, or 0 when a table lies outside.
int closelayer(const SNDBANKSLOTSTRUCT *bank, const TAGSTATESTRUCT *s, SNDLAYERSTRUCT *y)
{
    const int32_t *v = s->value;
    *y = SNDLAYERSTRUCT{};
    y->vello = v[1];
    y->velhi = v[2];
    y->keylo = v[3];
    y->keyhi = v[4];
    y->mask = (uint32_t)v[5];
    y->priority = sndclamp(v[6], 0, 255);
    y->rootkey = v[7];
    y->release = v[8];
    y->segcount = sndclamp(v[9], 0, 255);
    // startlayer multiplies this by 100 into 16 bits: 327 gives 32700, which fits, while 328 would
    // give 32800 and wrap.
    y->bendrange = sndclamp(v[10], -327, 327);
    y->voices = v[11];
    y->pan = v[12];
    y->panrange = v[13];
    y->volume = v[14];
    y->volrange = v[15];
    y->tuning = v[16];
    y->pitchrange = v[17];
    y->send = sndclamp(v[19], 0, 127);
    y->startlevel = sndclamp(v[28], 0, 127);
    y->tremperiod = sndclamp(v[30], 0, 255);
    y->tremrandom = v[31];
    y->vibperiod = sndclamp(v[33], 0, 255);
    y->vibdepth = sndclamp(v[34], -32768, 32767);
    y->vibrandom = v[35];
    y->panscale = sndclamp(v[37], -128, 127);
    y->defbend = 64;
    bool ok = true;
    y->volcurve = table<int8_t>(bank, s->target[18], 128, &ok);
    y->pancurve = table<int8_t>(bank, s->target[21], 128, &ok);
    y->bendcurve = table<int8_t>(bank, s->target[23], 128, &ok);
    // A period of 0 still asks for one byte, because the phase then stays at 0 and the voice reads
    // entry 0.
    y->tremolo = table<int8_t>(bank, s->target[29], y->tremperiod > 0 ? y->tremperiod : 1, &ok);
    y->vibrato = table<int8_t>(bank, s->target[32], y->vibperiod > 0 ? y->vibperiod : 1, &ok);
    // A segment takes 8 bytes. startlayer reads the first one even when the count is 0, so at
    // least one must lie in the image.
    y->envelope = table<uint8_t>(bank, s->target[25], 8 * (y->segcount > 0 ? y->segcount : 1), &ok);
    if (y->envelope == nullptr) {
        // Without a table of its own a layer holds at 127: one segment.
        y->envelope = holdenvelope;
        y->segcount = 1;
    }
    if (!ok)
        return 0;

    const int32_t *h = s->sample;
    SNDSAMPLESTRUCT &sm = y->sample;
    sm.bits = h[0x81 - 0x80];
    sm.channels = h[0x82 - 0x80];
    sm.compression = h[0x83 - 0x80];
    sm.rate = h[0x84 - 0x80];
    sm.frames = h[0x85 - 0x80];
    sm.loopstart = h[0x86 - 0x80];
    sm.loopend = h[0x87 - 0x80];
    sm.quality = sndclamp(h[0x91 - 0x80], 0, 100);
    sm.method3d = h[0x92 - 0x80];
    // Base and size must be picked together, so that the offset is checked against the block it
    // points into.
    const uint8_t *base = bank->samples != nullptr ? bank->samples : bank->header;
    int64_t size = (int64_t)(bank->samples != nullptr ? bank->samplesize : bank->headersize);
    int64_t offset = h[0x88 - 0x80];
    if (offset < 0 || offset > size || sm.rate <= 0 || sm.rate > 65535 || !iSNDplayablekind(&sm))
        return 0;
    sm.data = base + offset;
    iSNDfitsample(&sm, size - offset);
    return 1;
}

// Reads n bytes, most significant first, then extends the sign by shifting the top byte up to bit
// 31 and back. The single byte 0xFE gives -2, while the two bytes 0x00 0xFE give 254. n must be 1
// to 4, since 0 would mean a shift by 32.
int32_t bigendian(const uint8_t *p, int n)
{
    uint32_t v = 0;
    for (int i = 0; i < n; i++)
        v = v << 8 | p[i];
    int shift = 32 - 8 * n;
    return (int32_t)(v << shift) >> shift; // sign-extended
}

} // namespace

int32_t iSNDtagvalue(const uint8_t *value, uint32_t length)
{
    return length >= 1 && length <= 4 ? bigendian(value, (int)length) : 0;
}

// Values pile up in s until a close turns them into a layer; the end tag also closes a layer that
// is still open. A close without an open makes no layer and keeps the values gathered so far.
int iSNDresolvetaggedpatch(SNDBANKSLOTSTRUCT *bank, size_t at, SNDPATCHSTRUCT *patch)
{
    const uint8_t *h = bank->header;
    size_t end = bank->headersize;
    if (at + 4 > end)
        return SND_ERR_ARGUMENT;
    const uint8_t *p = h + at;
    if (p[3] & 1) {
        FATAL(TAGPATH, "iSNDresolvetaggedpatch - PATCH IS ALREADY IN A RESOLVED STATE - DO NOT ADD TWICE WITHOUT "
                       "REMOVING.\n");
        return SND_ERR_STATE;
    }
    size_t pos = at + 4;
    // This flag marks a header of 8 bytes instead of 4. The little-endian size in its second half
    // counts from the start of the patch, header included.
    if (p[3] & 2) {
        if (at + 8 > end)
            return SND_ERR_ARGUMENT;
        int64_t size = (int32_t)((uint32_t)p[4] | (uint32_t)p[5] << 8 | (uint32_t)p[6] << 16 | (uint32_t)p[7] << 24);
        if (size < 8 || (int64_t)at + size > (int64_t)end)
            return SND_ERR_ARGUMENT;
        pos = at + 8;
    }
    patch->kind = SNDPATCH_TAGGED;
    patch->image = p;
    patch->subtype = p[2];
    TAGSTATESTRUCT s;
    resetlayer(&s, true);
    bool open = false, found = false;
    for (;;) {
        if (pos >= end)
            return SND_ERR_ARGUMENT;
        int tag = h[pos++];
        if (tag == TAG_END || tag == TAG_CLOSE) {
            if (open) {
                SNDLAYERSTRUCT y;
                if (!closelayer(bank, &s, &y))
                    return SND_ERR_ARGUMENT;
                patch->order.push_back((int)patch->layers.size());
                patch->layers.push_back(y);
                resetlayer(&s, false);
                open = false;
            }
            if (tag == TAG_END)
                break;
            continue;
        }
        if (tag == TAG_OPEN) {
            open = found = true;
            continue;
        }
        if (tag == TAG_PAD)
            continue;
        if (pos >= end)
            return SND_ERR_ARGUMENT;
        uint32_t length = h[pos++];
        // A length byte of 0xFF announces a 4-byte length. One with its top bit set becomes a huge
        // unsigned number and fails the test against the bytes left.
        if (length == 0xFF) {
            if (pos + 4 > end)
                return SND_ERR_ARGUMENT;
            length = (uint32_t)bigendian(h + pos, 4);
            pos += 4;
        }
        if (length > end - pos)
            return SND_ERR_ARGUMENT;
        int32_t value = iSNDtagvalue(h + pos, length);
        if (tag < LAYERTAGS) {
            s.value[tag] = value;
            // An offset counts from the first byte of its own value: 24 stored at position 500
            // names position 524.
            if (offsettag(tag))
                s.target[tag] = (int64_t)pos + value;
            // A pitch draw shares the list with the layer indices and is encoded below 0 to tell
            // them apart: range 0 becomes -1, range 100 becomes -101. A draw inside a layer comes
            // before that layer, which joins the list only at its close.
            if (tag == TAG_RANDOMPITCH)
                patch->order.push_back(-(sndclamp(value, 0, 65536) + 1));
        } else if (tag >= 0x81 && tag <= 0x92) {
            s.sample[tag - 0x80] = value;
        }
        pos += length;
    }
    patch->playtype = s.value[TAG_PLAYTYPE];
    patch->chunkrate = sndclamp(s.value[TAG_CHUNKRATE], 0, 255);
    if (!found) {
        // No layer: the patch stays unresolved.
        *patch = SNDPATCHSTRUCT{};
        return SND_ERR_STATE;
    }
    return 8;
}

// The next link id after the last one, 1..255, that no voice carries.
static int newlink(void)
{
    // Kept between calls so that the search goes on from the last id instead of reusing a low one
    // at once. 255 is followed by 1, because link 0 means a voice on its own.
    static int last;
    for (int n = 0; n < 255; n++) {
        last = last >= 255 ? 1 : last + 1;
        bool used = false;
        for (const SNDVOICESTRUCT &v : sndvoices)
            used = used || (v.state != 0 && v.link == last);
        if (!used)
            return last;
    }
    return 0;
}

// Starts one layer; the handle or a negative code.
static int startlayer(const SNDPATCHSTRUCT *patch, const SNDLAYERSTRUCT *y, const SNDPLAYDEFSTRUCT *d, int key,
                      int velocity, int pan, int volume, int fxlevel, int bend, int randompitch)
{
    // These tests come before iSNDallocvoices, so a layer refused here claims no slot.
    if (patch->subtype != 0) {
        FATAL(TAGPATH, "iSNDplatformplay - INVALID PLATFORM SUBTYPE.\n");
        return SND_ERR_STATE;
    }
    const SNDSAMPLESTRUCT &sm = y->sample;
    if (sm.method3d > 1) {
        FATAL(TAGPATH, "iSNDplatformplay - UNSUPPORTED 3D PLAYBACK METHOD.\n");
        return SND_ERR_STATE;
    }
    if (sm.method3d == 1 && sm.channels == 2) {
        FATAL(TAGPATH, "iSNDplatformplay - DOLBY PRO-LOGIC SOUNDS SHOULD MUST BE MONO.\n");
        return SND_ERR_STATE;
    }
    if ((sm.bits != 8 && sm.bits != 16) || (sm.channels != 1 && sm.channels != 2)) {
        FATAL(TAGPATH, "iSNDplatformplay - UNSUPPORTED SAMPLE FORMAT.\n");
        return SND_ERR_STATE;
    }
    int layerpan = y->pan;
    if (y->panrange != 0)
        layerpan += iSNDrandomrange(y->panrange);
    layerpan = sndclamp(layerpan, 0, 127);
    // The scale stretches the requested pan about the centre, 64: with -1, a pan of 100 becomes
    // 28.
    if (y->panscale != 1)
        pan = (pan - 64) * y->panscale + 64;
    // Both pans are centred on 64, so one centre is taken off the sum: 80 and 100 give 116. The
    // clamp also keeps the index inside the 128-entry curve.
    int finalpan = sndclamp(layerpan + pan - 64, 0, 127);
    if (y->pancurve != nullptr)
        finalpan = sndclamp(y->pancurve[finalpan], 0, 127);

    int handle;
    int slot = iSNDallocvoices(y->mask, y->voices, y->priority, &handle);
    if (slot < 0)
        return slot;
    SNDVOICESTRUCT &v = sndvoices[slot];
    // A key is worth 100 units of pitch: key 64 against root key 60 adds 400.
    int pitch = y->tuning + (key - y->rootkey) * 100 + randompitch;
    if (y->pitchrange != 0)
        pitch += iSNDrandomrange(y->pitchrange);
    v.basepitch = (int16_t)sndclamp(pitch, -32768, 32767);
    int notevolume = y->volume;
    if (y->volrange != 0)
        notevolume += iSNDrandomrange(y->volrange);
    // A layer volume of 100 at velocity 64 gives 6400 / 127, or 50.
    v.notevolume = (uint8_t)(sndclamp(notevolume, 0, 127) * velocity / 127);
    v.volume = volume << 16;
    v.rampstep = 0;
    v.ramptarget = 0;
    v.layerpan = (uint8_t)layerpan;
    v.pan = (uint8_t)finalpan;
    v.panscale = (int8_t)y->panscale;
    v.bend = (uint8_t)bend;
    v.bendrange = (int16_t)(y->bendrange * 100);
    v.volcurve = y->volcurve;
    v.pancurve = y->pancurve;
    v.bendcurve = y->bendcurve;
    v.envelope = y->envelope;
    v.segcount = (uint8_t)y->segcount;
    v.segindex = 0;
    v.release = (uint8_t)y->release;
    // The envelope starts at its start level and moves to the first
    // segment's level over its duration. A duration of 0 jumps there; a
    // hold (negative) takes the level and keeps it.
    int32_t duration = (int32_t)((uint32_t)y->envelope[0] | (uint32_t)y->envelope[1] << 8 |
                                 (uint32_t)y->envelope[2] << 16 | (uint32_t)y->envelope[3] << 24);
    int32_t level = sndclamp(y->envelope[4], 0, 127) << 16;
    if (duration > 0) {
        // Levels carry 16 fraction bits. From 0 to 127 over 10 ticks the step is 8323072 / 10 =
        // 832307, with the remainder dropped.
        v.envlevel = y->startlevel << 16;
        v.envstep = (level - v.envlevel) / duration;
        v.envticks = duration;
    } else {
        v.envlevel = level;
        v.envstep = 0;
        // With 0 ticks left, the next run of iSNDvoiceserve already moves on to the following
        // segment.
        v.envticks = duration == 0 ? 0 : INT_MAX;
    }
    v.tremolo = y->tremolo;
    v.vibrato = y->vibrato;
    v.tremperiod = (uint8_t)y->tremperiod;
    v.vibperiod = (uint8_t)y->vibperiod;
    v.vibdepth = (int16_t)y->vibdepth;
    v.tremphase = (uint8_t)(y->tremrandom && y->tremperiod > 0 ? getpresentationrandom() % (uint32_t)y->tremperiod : 0);
    v.vibphase = (uint8_t)(y->vibrandom && y->vibperiod > 0 ? getpresentationrandom() % (uint32_t)y->vibperiod : 0);
    v.send = (uint8_t)y->send;
    v.fxlevel = (uint8_t)fxlevel;
    v.patch = (uint16_t)d->patch;
    v.bank = d->bank;
    v.chunkrate = (uint8_t)patch->chunkrate;
    v.playtype = (uint8_t)patch->playtype;
    // The voice starts unlinked, so if a later layer fails, SNDstop can end this one by itself.
    // iSNDplaytaggedpatch sets the link afterwards.
    v.link = 0;
    v.linkmaster = 0;
    SNDCHANNELSTRUCT &c = sndchannels[slot];
    c.method3d = (uint8_t)sm.method3d;
    c.panmode = d->position3d == 0 ? 1 : 0;
    c.position = d->position;
    c.gain[0] = c.gain[1] = 0;
    iSNDcalcpitch(&v);
    iSNDcalcvol(&v);
    if (iSNDstartvoice(slot, &sm, patch->playtype) != 0) {
        iSNDvoicedone(slot);
        return SND_ERR_STATE;
    }
    return handle;
}

// In the request, -1 asks for a default: 127 for velocity, volume and fxlevel, 60 for the key, 64
// for pan and bend. The handle returned belongs to the last layer still alive; through the link,
// controls such as SNDstop reach the other layers from it.
int iSNDplaytaggedpatch(const SNDPATCHSTRUCT *patch, const SNDPLAYDEFSTRUCT *d)
{
    if (patch == nullptr || patch->kind != SNDPATCH_TAGGED) {
        if (patch == nullptr)
            return SND_ERR_ARGUMENT;
        FATAL(TAGPATH, "iSNDplaytaggedpatch - PATCH ID INCORRECT.\n");
        return SND_ERR_TAG;
    }
    int velocity = d->velocity == -1 ? 127 : d->velocity;
    int key = d->key == -1 ? 60 : d->key;
    if (velocity < 0) {
        FATAL(TAGPATH, "iSNDplaytaggedpatch - VELOCITY OF %i OUT OF RANGE.\n", velocity);
        return SND_ERR_ARGUMENT;
    }
    if (key < 0) {
        FATAL(TAGPATH, "iSNDplaytaggedpatch - KEYNUM OF %i OUT OF RANGE.\n", key);
        return SND_ERR_ARGUMENT;
    }
    int volume = d->volume == -1 ? 127 : d->volume;
    int pan = d->pan == -1 ? 64 : d->pan;
    int fxlevel = d->fxlevel == -1 ? 127 : d->fxlevel;
    int bend = d->bend == -1 ? 64 : d->bend;
    // The signed bytes hold at most 127: only negative values are out.
    if (volume < 0) {
        FATAL(TAGPATH, "iSNDplaytaggedpatch - VOLUME OF %i OUT OF RANGE.\n", volume);
        return SND_ERR_ARGUMENT;
    }
    if (pan < 0) {
        FATAL(TAGPATH, "iSNDplaytaggedpatch - PAN OF %i OUT OF RANGE.\n", pan);
        return SND_ERR_ARGUMENT;
    }
    if (fxlevel < 0) {
        FATAL(TAGPATH, "iSNDplaytaggedpatch - FXLEVEL0 OF %i OUT OF RANGE.\n", fxlevel);
        return SND_ERR_ARGUMENT;
    }
    if (bend < 0) {
        FATAL(TAGPATH, "iSNDplaytaggedpatch - PITCH BEND OF %i OUT OF RANGE.\n", bend);
        return SND_ERR_ARGUMENT;
    }

    // Held from the choice of the link id until the links are written. SNDstop takes the lock
    // again inside this stretch, so the lock has to allow nesting.
    iSNDlock();
    int link = newlink();
    int started[SND_VOICES * 2];
    int count = 0;
    int randompitch = 0;
    int result = 0;
    for (int item : patch->order) {
        if (item < 0) {
            // One draw applies to the layers after it until the next draw, so those layers shift
            // in pitch together.
            randompitch = iSNDrandomrange(-item - 1);
            continue;
        }
        const SNDLAYERSTRUCT &y = patch->layers[(size_t)item];
        if (velocity < y.vello || velocity > y.velhi || key < y.keylo || key > y.keyhi)
            continue;
        int handle = startlayer(patch, &y, d, key, velocity, pan, volume, fxlevel, bend, randompitch);
        if (handle < 0) {
            // One failed layer cancels the whole sound; the layers already started are stopped
            // below.
            result = handle;
            break;
        }
        if (count < SND_VOICES * 2)
            started[count++] = handle;
    }
    if (result < 0) {
        for (int i = 0; i < count; i++)
            SNDstop(started[i]);
        iSNDunlock();
        return result;
    }
    // Layers of one sound that a later layer stole are gone already.
    int live = 0, last = -1;
    for (int i = 0; i < count; i++)
        if (iSNDvoiceofhandle(started[i]) >= 0) {
            live++;
            last = started[i];
        }
    // Nothing failed, but no layer covers this key and velocity.
    if (count == 0) {
        iSNDunlock();
        return SND_ERR_FULL;
    }
    // A single survivor needs no link. Otherwise the voice whose handle is returned becomes
    // master, because that handle must stay valid until the last layer ends.
    if (live > 1)
        for (int i = 0; i < count; i++) {
            int slot = iSNDvoiceofhandle(started[i]);
            if (slot >= 0) {
                sndvoices[slot].link = (uint8_t)link;
                sndvoices[slot].linkmaster = started[i] == last;
            }
        }
    iSNDunlock();
    return live > 0 ? last : started[count - 1];
}
