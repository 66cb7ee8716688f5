// Playing a patch: the play definition, claiming voice slots (stealing the
// oldest of the lowest priority when none is free) and starting a fixed
// 'PATl' patch's layer on its mixer channel.
#include <climits>
#include <cstring>

#include "lib/cmn/msg.h"
#include "lib/mix/mix.h"
#include "lib/snd/snd.h"
#include "lib/snd/sndlib.h"

// Turns a play definition into a sounding voice. SNDplay checks the bank and patch numbers under
// the sound lock and hands the patch to the routine for its kind. For a fixed patch, iSNDplaypatch
// picks a layer, works out pan, pitch and volume, claims slots through iSNDallocvoices, fills in
// the first voice and has iSNDstartvoice start its mixer channel. Success returns the note's
// handle, which carries the slot number; a failed check or claim returns an error code instead.
// The voice and channel tables are shared with the sound server, so they are changed only with the
// lock held.
static const char PLAYPATH[] = "snd\\splay";

// The serial of the next claim, a multiple of 32.
static int32_t serial;

// Bank and patch start at -1, which SNDplay refuses, so the caller must fill in both. The other
// defaults are neutral: pan 64 adds nothing to the layer's pan, and key 60 is also what
// iSNDplaypatch uses for a key of -1.
int SNDplaysetdef(SNDPLAYDEFSTRUCT *d)
{
    if (d == nullptr) {
        FATAL(PLAYPATH, "SNDplaysetdef - POINTER PASSED WAS NULL.\n");
        return SND_ERR_ARGUMENT;
    }
    d->patch = -1;
    d->bank = -1;
    d->key = 60;
    d->velocity = 127;
    d->pan = 64;
    d->volume = 127;
    d->bend = 64;
    d->fxlevel = 127;
    d->position3d = 0;
    d->position = 0;
    d->last = 0;
    return 0;
}

int SNDplay(const SNDPLAYDEFSTRUCT *d)
{
    if (!sndstate.initialised.load())
        return SND_ERR_NOTINIT;
    if (d == nullptr) {
        FATAL(PLAYPATH, "SNDplaysetdef - POINTER PASSED WAS NULL.\n");
        return SND_ERR_ARGUMENT;
    }
    // Held until the patch has been played, because the patch pointer leads into the bank slot's
    // own table. The play routines lock again inside; the lock nests.
    iSNDlock();
    int result = SND_ERR_ARGUMENT;
    if (d->bank >= 0 && d->bank < SND_BANKSLOTS && sndbanks[d->bank].header != nullptr) {
        const SNDBANKSLOTSTRUCT &bank = sndbanks[d->bank];
        if (d->patch >= 0 && d->patch < bank.count) {
            const SNDPATCHSTRUCT *patch = &bank.patches[(size_t)d->patch];
            // Registration refuses a patch of any other format, so a record
            // of no known kind is a wrong tag, not a missing patch.
            switch (patch->kind) {
            case SNDPATCH_FIXED: result = iSNDplaypatch(patch, d); break;
            case SNDPATCH_TAGGED: result = iSNDplaytaggedpatch(patch, d); break;
            case SNDPATCH_NONE: result = SND_ERR_ARGUMENT; break; // an empty table entry
            default: result = SND_ERR_TAG; break;
            }
        }
    }
    iSNDunlock();
    return result;
}

// Claims count slots among those allowed by mask and returns the first one's index, or
// SND_ERR_FULL. Takes no lock itself, so the caller must hold the sound lock. Slots are first only
// chosen, then claimed, so a request that cannot be met stops no sound.
int iSNDallocvoices(uint32_t mask, int count, int priority, int *handle)
{
    // Slot numbers stay below 16, so adding one to a multiple of 32 never disturbs the serial: the
    // first claim, on slot 3, gives handle 35. A later note in the same slot gets a different
    // handle.
    serial += 32;
    if (serial < 0)
        serial = 0;
    // A note takes 1 to 5 voices: the first one lists at most 4 others.
    count = count < 1 ? 1 : count > SND_MAXNOTEVOICES ? SND_MAXNOTEVOICES : count;
    int chosen[SND_MAXNOTEVOICES];
    bool taken[SND_VOICES] = {};
    int n = 0;
    for (int s = 0; s < SND_VOICES && n < count; s++)
        if ((mask >> s & 1) && sndvoices[s].state == 0) {
            chosen[n++] = s;
            taken[s] = true;
        }
    while (n < count) {
        int best = -1;
        for (int s = 0; s < SND_VOICES; s++) {
            const SNDVOICESTRUCT &v = sndvoices[s];
            // Voices with a priority above 101 can't be stolen, whatever the request's own
            // priority.
            if (!(mask >> s & 1) || taken[s] || v.priority > 101)
                continue;
            // Lowest priority wins, then the earliest start tick; on a full tie the lower slot
            // stays.
            if (best < 0 || v.priority < sndvoices[best].priority ||
                (v.priority == sndvoices[best].priority && v.starttick < sndvoices[best].starttick))
                best = s;
        }
        // The best candidate has the lowest priority there is, so if it outranks the request,
        // every other one does too. Equal priority may be stolen.
        if (best < 0 || sndvoices[best].priority > priority)
            return SND_ERR_FULL;
        chosen[n++] = best;
        taken[best] = true;
    }
    int first = chosen[0];
    *handle = serial + first;
    for (int i = 0; i < n; i++) {
        SNDVOICESTRUCT &v = sndvoices[chosen[i]];
        if (v.state != 0) {
            // A reserved voice belongs to its leader's sound only while the
            // leader still lists it: the leader's slot may hold a newer note.
            int owner = v.handle;
            if (owner < 0) {
                const SNDVOICESTRUCT &lead = sndvoices[v.leader];
                bool listed = false;
                for (uint8_t m : lead.members)
                    listed = listed || m == chosen[i];
                owner = listed ? lead.handle : -1;
            }
            if (iSNDvoiceofhandle(owner) >= 0) {
                SNDstop(owner);
                // A note still live after SNDstop keeps its slot. The slots claimed earlier in
                // this loop are then freed again, as no note will use them.
                if (iSNDvoiceofhandle(owner) >= 0) {
                    for (int j = 0; j < i; j++)
                        sndvoices[chosen[j]].state = 0;
                    return SND_ERR_FULL;
                }
            }
        }
        v = SNDVOICESTRUCT{};
        v.state = 1;
        v.starttick = sndstate.serverticks.load();
        v.priority = (uint8_t)priority;
        v.handle = -1;
        v.leader = (uint8_t)first;
        // The clearing above leaves zeros, and 0 is a valid slot number; 0xFF marks an entry as
        // unused.
        memset(v.members, 0xFF, sizeof v.members);
    }
    SNDVOICESTRUCT &lead = sndvoices[first];
    lead.handle = *handle;
    for (int i = 1; i < n; i++)
        lead.members[i - 1] = (uint8_t)chosen[i];
    return first;
}

// Mixer format code of a sample format: 8-bit mono 1, stereo 2; 16-bit
// mono 4, stereo 8.
static int formatcode(int bits, int channels)
{
    return (bits == 8 ? 1 : 4) * channels;
}

// Starts the voice's channel with its levels and step; the mixer's result.
int iSNDstartvoice(int slot, const SNDSAMPLESTRUCT *s, int playtype)
{
    SNDCHANNELSTRUCT &c = sndchannels[slot];
    c.rate = (uint16_t)s->rate;
    c.bits = (uint8_t)s->bits;
    c.channels = (uint8_t)s->channels;
    c.compression = (uint8_t)s->compression;
    c.frames = s->frames;
    int left, right;
    SNDVOICESTRUCT &v = sndvoices[slot];
    // The caller must have set the channel's method3d, panmode and position, and the voice's pan,
    // effective volume and pitch, before this point.
    if (c.method3d == 1) {
        // Pan becomes a 16-bit angle with the centre at 0: pan 32 gives -8192, which the mask
        // turns into 57344.
        int angle = c.panmode ? (v.pan - 64) * 256 : c.position;
        iSNDmixsurroundlevels(angle & 0xFFFF, v.effective, &left, &right, c.gain[0], c.gain[1]);
    } else if (c.panmode) {
        iSNDmixpanlevels(v.pan, v.effective, &left, &right);
    } else {
        iSNDmixanglelevels(c.position, v.effective, &left, &right);
    }
    // A stream has no fixed length: it starts with 0 frames, and -1 for the loop points and the
    // byte count.
    bool stream = playtype == SNDPLAY_STREAM;
    return iSNDmixstart(slot, formatcode(s->bits, s->channels), s->compression, playtype, s->data,
                        stream ? 0 : s->frames, stream ? -1 : s->loopstart, stream ? -1 : s->loopend, left, right,
                        iSNDmixstep(s->rate, sndplatform.rate, v.pitch), s->quality, 0, stream ? -1 : s->bytes);
}

int iSNDplaypatch(const SNDPATCHSTRUCT *patch, const SNDPLAYDEFSTRUCT *d)
{
    if (patch == nullptr)
        return SND_ERR_ARGUMENT;
    if (patch->kind != SNDPATCH_FIXED)
        return SND_ERR_TAG;
    if (patch->version != 1)
        return SND_ERR_VERSION;
    // In the definition -1 asks for the default; other negative values are refused.
    int velocity = d->velocity == -1 ? 127 : d->velocity;
    int key = d->key == -1 ? 60 : d->key;
    if (velocity < 0 || key < 0)
        return SND_ERR_ARGUMENT;
    const SNDLAYERSTRUCT *y = nullptr;
    // The first layer whose velocity and key ranges both fit is played, so the layers' order
    // matters where ranges overlap.
    for (const SNDLAYERSTRUCT &l : patch->layers)
        if (l.vello <= velocity && velocity <= l.velhi && l.keylo <= key && key <= l.keyhi) {
            y = &l;
            break;
        }
    if (y == nullptr)
        return SND_ERR_STATE;
    int volume = d->volume == -1 ? 127 : d->volume;
    int pan = d->pan == -1 ? 64 : d->pan;
    if (volume < 0 || pan < 0)
        return SND_ERR_ARGUMENT;

    // Pans add up as offsets from 64: patch 64 and layer 80 give 80, and a definition pan of 32
    // then gives 48.
    int layerpan = patch->pan + y->pan - 64;
    if (y->panrange != 0)
        layerpan += iSNDrandomrange(y->panrange);
    layerpan = sndclamp(layerpan, 0, 127);
    // Clamped before the lookup as well as after it, since the curve has only 128 entries.
    int finalpan = sndclamp(layerpan + pan - 64, 0, 127);
    if (y->pancurve != nullptr)
        finalpan = sndclamp(y->pancurve[finalpan], 0, 127);
    int bend = d->bend == -1 ? sndclamp(y->defbend, 0, 127) : d->bend;
    // In cents: key 72 on root key 60 adds 1200, an octave.
    int pitch = patch->tuning + y->tuning + (key - y->rootkey) * 100;
    if (y->pitchrange != 0)
        pitch += iSNDrandomrange(y->pitchrange);

    // The timbre is checked before any slot is claimed.
    const uint8_t *t = y->sample.timbre;
    if (memcmp(t, "TMpl", 4) != 0) {
        FATAL(PLAYPATH, "iSNDplaytimbre - INVALID TIMBRE ID.\n");
        return SND_ERR_TAG;
    }
    if (t[4] != 0) {
        FATAL(PLAYPATH, "iSNDplaytimbre - INVALID TIMBRE VERSION.\n");
        return SND_ERR_VERSION;
    }
    // formatcode takes any width other than 8 as 16-bit, so other formats must be turned away
    // here.
    if ((y->sample.bits != 8 && y->sample.bits != 16) || (y->sample.channels != 1 && y->sample.channels != 2)) {
        FATAL(PLAYPATH, "iSNDplaytimbre - INVALID SAMPLE FORMAT.\n");
        return SND_ERR_TAG;
    }

    // Held from the claim to the channel's start, so that no server tick meets a half-filled
    // voice.
    iSNDlock();
    int handle;
    int slot = iSNDallocvoices(y->mask, y->voices, y->priority, &handle);
    if (slot < 0) {
        iSNDunlock();
        return slot;
    }
    SNDVOICESTRUCT &v = sndvoices[slot];
    v.volcurve = y->volcurve;
    v.pancurve = y->pancurve;
    v.bendcurve = y->bendcurve;
    v.playtype = (uint8_t)patch->playtype;
    v.volume = volume << 16;
    int notevolume = patch->volume * y->volume / 127;
    if (y->volrange != 0)
        notevolume += iSNDrandomrange(y->volrange);
    // With patch volume 127, layer volume 100 and velocity 64 this gives 100, then 50.
    v.notevolume = (uint8_t)(sndclamp(notevolume, 0, 127) * velocity / 127);
    v.layerpan = (uint8_t)layerpan;
    v.pan = (uint8_t)finalpan;
    v.panscale = 1;
    v.basepitch = (int16_t)sndclamp(pitch, -32768, 32767);
    v.bendrange = (int16_t)(y->bendrange * 100);
    v.bend = (uint8_t)bend;
    v.envelope = y->envelope;
    // The first segment supplies the starting level from byte 4 and, from its first four bytes,
    // the ticks to hold it; the step of 0 keeps the level still meanwhile.
    const uint8_t *e = y->envelope;
    int32_t duration = (int32_t)((uint32_t)e[0] | (uint32_t)e[1] << 8 | (uint32_t)e[2] << 16 | (uint32_t)e[3] << 24);
    v.envlevel = sndclamp(e[4], 0, 127) << 16;
    v.envstep = 0;
    // A hold (negative) keeps the level instead of counting down for ever.
    v.envticks = duration < 0 ? INT_MAX : duration;
    v.segindex = 0;
    v.segcount = (uint8_t)y->segcount;
    v.release = (uint8_t)y->release;
    v.bank = d->bank;
    v.patch = (uint16_t)d->patch;
    v.chunkrate = 15;
    v.send = (uint8_t)y->send;
    SNDCHANNELSTRUCT &c = sndchannels[slot];
    c.method3d = 0;
    c.panmode = 1;
    c.position = 0;
    // Both must run before iSNDstartvoice, which passes the voice's pitch and effective volume to
    // the mixer; the claim left them at 0.
    iSNDcalcpitch(&v);
    iSNDcalcvol(&v);
    // A channel the mixer would not start gives its slot back, and the
    // caller the mixer's reason.
    int started = iSNDstartvoice(slot, &y->sample, patch->playtype);
    if (started != 0) {
        iSNDvoicedone(slot);
        iSNDunlock();
        return started;
    }
    iSNDunlock();
    return handle;
}
