// The 16 voice slots: handles, the volume and pitch laws, the per-tick
// update the sound server runs (vibrato, tremolo, volume ramp, envelope),
// the end of a voice and the public playback controls. Linked sounds (the
// layers of one tagged patch) are stopped, faded and bent together.
#include <climits>
#include <cstring>

#include "lib/cmn/msg.h"
#include "lib/cmn/random.h"
#include "lib/mix/mix.h"
#include "lib/snd/snd.h"
#include "lib/snd/sndlib.h"

// Holds the state of the sounding voices in two arrays that share one slot number with the mixer.
// A slot's state is 0 when free, 1 when playing and 2 for a link's master whose own layer has
// ended while others still sound. A change takes two steps: iSNDcalcvol or iSNDcalcpitch works out
// the result in the voice, then iSNDvol or iSNDpitchbend hands it to the mixer, so the calculation
// must come first. The public controls and iSNDvoiceserve both use this path.
SNDVOICESTRUCT sndvoices[SND_VOICES];
SNDCHANNELSTRUCT sndchannels[SND_VOICES];

static const char VOICEPATH[] = "snd\\svol";

// Voices vary by the presentation's generator: they start on the mixer's time,
// not at the game's ticks, so their draws must never move the game's numbers.
int iSNDrandomrange(int range)
{
    int r = sndclamp(range, 0, 65536);
    return (int)(((int64_t)((int)(getpresentationrandom() & 0x7FFF) - 16384) * r) >> 14);
}

void iSNDvoiceclear(void)
{
    for (SNDVOICESTRUCT &v : sndvoices) {
        v = SNDVOICESTRUCT{};
        v.handle = -1;
        memset(v.members, 0xFF, sizeof v.members);
    }
    memset(sndchannels, 0, sizeof sndchannels);
}

// The low five bits of a handle are its slot: 67 is 2 * 32 + 3, so slot 3. Comparing the whole
// handle turns down an old one whose slot has since been given a new handle. A waiting master
// still counts as alive.
int iSNDvoiceofhandle(int handle)
{
    if (handle < 0)
        return -1;
    int slot = handle & 31;
    if (slot >= SND_VOICES || sndvoices[slot].state == 0 || sndvoices[slot].handle != handle)
        return -1;
    return slot;
}

// Starts from basepitch each time, so bend and vibrato never add up over ticks. 64 is neutral for
// both. With a bendrange of 200, bend 0 gives -200 and bend 127 gives 63 * 200 >> 6 = 196.
void iSNDcalcpitch(SNDVOICESTRUCT *v)
{
    int pitch = v->basepitch;
    if (v->bendrange != 0) {
        int bend = v->bendcurve != nullptr ? v->bendcurve[v->bend & 127] : v->bend;
        pitch += ((bend - 64) * v->bendrange) >> 6;
    }
    if (v->vibrato != nullptr)
        pitch += ((v->vibrato[v->vibphase] - 64) * v->vibdepth) >> 6;
    v->pitch = (int16_t)sndclamp(pitch, -32768, 32767);
}

void iSNDcalcvol(SNDVOICESTRUCT *v)
{
    // Four factors of 0..127 are divided by 127 cubed, which brings the product back to 0..127:
    // three at 127 and a master volume of 64 give 64. A volume ramped below 0 is clamped to
    // silence.
    int64_t effective = (int64_t)(v->volume >> 16) * v->notevolume * (v->envlevel >> 16) *
                        sndstate.mastervolume / 2048383;
    int e = sndclamp((int)effective, 0, 127);
    if (v->tremolo != nullptr)
        e = sndclamp(v->tremolo[v->tremphase] * e / 127, 0, 127);
    if (v->volcurve != nullptr)
        e = sndclamp(v->volcurve[e], 0, 127);
    v->effective = (uint8_t)e;
}

void iSNDvol(int slot)
{
    const SNDVOICESTRUCT &v = sndvoices[slot];
    SNDCHANNELSTRUCT &c = sndchannels[slot];
    int left, right;
    switch (c.method3d) {
    case 0:
        if (c.panmode)
            iSNDmixpanlevels(v.pan, v.effective, &left, &right);
        else
            iSNDmixanglelevels(c.position, v.effective, &left, &right);
        break;
    case 1:
        // The pan becomes a 16-bit angle with the centre at 0: pan 127 gives 16128, and pan 0
        // gives -16384, which wraps to 49152.
        iSNDmixsurroundlevels(c.panmode ? ((v.pan - 64) * 256) & 0xFFFF : c.position, v.effective, &left, &right,
                              c.gain[0], c.gain[1]);
        break;
    default: FATAL(VOICEPATH, "iSNDvol - UNSUPPORTED 3D PLAYBACK METHOD.\n"); return;
    }
    iSNDmixvol(slot, left, right);
}

void iSNDpitchbend(int slot)
{
    const SNDCHANNELSTRUCT &c = sndchannels[slot];
    if (c.method3d > 1) {
        FATAL(VOICEPATH, "iSNDpitchbend - UNSUPPORTED 3D PLAYBACK METHOD.\n");
        return;
    }
    iSNDmixpitch(slot, iSNDmixstep(c.rate, sndplatform.rate, sndvoices[slot].pitch));
}

// A freed slot: its handle is dead for good.
static void freeslot(int slot)
{
    sndvoices[slot].state = 0;
    sndvoices[slot].link = 0;
    sndvoices[slot].linkmaster = 0;
}

// Frees an ended voice, but keeps a master's slot while its link still has other voices. Take
// three layers where the master ends first: the count is 3, so it goes to state 2. The next layer
// to end also counts 3 and frees only itself. The last counts 2, itself and the waiting master,
// and frees both.
void iSNDvoicedone(int slot)
{
    if (slot < 0 || slot >= SND_VOICES)
        return;
    SNDVOICESTRUCT &v = sndvoices[slot];
    if (v.link == 0) {
        freeslot(slot);
        return;
    }
    int count = 0, master = -1;
    for (int s = 0; s < SND_VOICES; s++) {
        const SNDVOICESTRUCT &o = sndvoices[s];
        if (o.state != 0 && o.handle >= 0 && o.link == v.link) {
            count++;
            if (o.linkmaster)
                master = s;
        }
    }
    if (count <= 1) {
        freeslot(slot);
    } else if (master >= 0 && master != slot && sndvoices[master].state == 2 && count == 2) {
        freeslot(slot);
        freeslot(master);
    } else if (slot == master && v.state == 1) {
        v.state = 2; // the master's handle lives until its last layer ends
    } else {
        freeslot(slot);
    }
}

// Stops one voice's channel; a voice whose channel has already gone is
// freed here, so that no slot stays claimed without a sound.
static void stopvoice(int slot)
{
    if (sndchannels[slot].method3d > 1) {
        FATAL(VOICEPATH, "iSNDstop - UNSUPPORTED 3D PLAYBACK METHOD.\n");
        return;
    }
    if (iSNDmixstop(slot) != 0)
        iSNDvoicedone(slot);
}

// The slots a control acts on: the handle's voice, or every playing voice
// of its link. The count.
static int linked(int slot, int *slots)
{
    int link = sndvoices[slot].link;
    if (link == 0) {
        slots[0] = slot;
        return 1;
    }
    int n = 0;
    for (int s = 0; s < SND_VOICES; s++)
        if (sndvoices[s].state != 0 && sndvoices[s].handle >= 0 && sndvoices[s].link == link)
            slots[n++] = s;
    return n;
}

int SNDstop(int handle)
{
    if (!sndstate.initialised.load())
        return SND_ERR_NOTINIT;
    iSNDlock();
    int slot = iSNDvoiceofhandle(handle);
    if (slot < 0) {
        iSNDunlock();
        return SND_ERR_ARGUMENT;
    }
    int slots[SND_VOICES];
    // The slots are listed before the first stop, because iSNDvoicedone can clear links and states
    // while the loop runs.
    int n = linked(slot, slots);
    for (int i = 0; i < n; i++) {
        // A waiting master has no channel: it goes with its last layer.
        if (sndvoices[slots[i]].state == 1)
            stopvoice(slots[i]);
    }
    iSNDunlock();
    return 0;
}

void SNDstopall(void)
{
    if (!sndstate.initialised.load())
        return;
    iSNDlock();
    // Stopping one voice can free others of its link, so the state is read afresh for each slot.
    for (int s = 0; s < SND_VOICES; s++)
        if (sndvoices[s].state != 0 && sndvoices[s].handle >= 0)
            SNDstop(sndvoices[s].handle);
    iSNDunlock();
}

// Gives 1 once the handle is dead and 0 while it lives. For a linked sound's master, that means
// until its last layer has ended.
int SNDdone(int handle)
{
    if (!sndstate.initialised.load())
        return SND_ERR_NOTINIT;
    iSNDlock();
    int done = iSNDvoiceofhandle(handle) < 0;
    iSNDunlock();
    return done;
}

static void setvolume(int slot, int volume)
{
    SNDVOICESTRUCT &v = sndvoices[slot];
    v.volume = volume << 16;
    v.rampstep = 0;
    iSNDcalcvol(&v);
    iSNDvol(slot);
}

// Takes no lock itself; SNDvol holds it around the call.
int iSNDsetvol(int handle, int volume)
{
    int slot = iSNDvoiceofhandle(handle);
    if (slot < 0)
        return SND_ERR_ARGUMENT;
    if (sndvoices[slot].volume == volume << 16)
        return 0;
    int slots[SND_VOICES];
    int n = linked(slot, slots);
    for (int i = 0; i < n; i++)
        setvolume(slots[i], volume);
    return 0;
}

int SNDvol(int handle, int volume)
{
    if (!sndstate.initialised.load())
        return SND_ERR_NOTINIT;
    if (volume < 0 || volume > 127) {
        FATAL(VOICEPATH, "SNDvol - VOL OF %i IS OUT OR RANGE. VALID RANGE IS 0..127.\n", volume);
        return SND_ERR_ARGUMENT;
    }
    iSNDlock();
    int result = iSNDsetvol(handle, volume);
    iSNDunlock();
    return result;
}

int SNDrampvol(int handle, int ticks, int volume)
{
    if (!sndstate.initialised.load())
        return SND_ERR_NOTINIT;
    if (volume < -1 || volume > 127)
        return SND_ERR_ARGUMENT;
    // At least one tick, since the step is a division by ticks.
    if (ticks < 1)
        ticks = 1;
    iSNDlock();
    int slot = iSNDvoiceofhandle(handle);
    if (slot < 0) {
        iSNDunlock();
        return SND_ERR_ARGUMENT;
    }
    int slots[SND_VOICES];
    int n = linked(slot, slots);
    for (int i = 0; i < n; i++) {
        SNDVOICESTRUCT &v = sndvoices[slots[i]];
        // Multiplied rather than shifted because volume may be -1. That target lies below silence,
        // so the ramp crosses 0 and iSNDvoiceserve stops the voice.
        v.ramptarget = volume * 65536;
        v.rampstep = (v.ramptarget - v.volume) / ticks;
    }
    iSNDunlock();
    return 0;
}

int SNDpitchbend(int handle, int bend)
{
    if (!sndstate.initialised.load())
        return SND_ERR_NOTINIT;
    if (bend < 0 || bend > 127) {
        FATAL(VOICEPATH, "SNDpitchbend - BEND OF %i OUT OR RANGE. VALID RANGE IS 0..127.\n", bend);
        return SND_ERR_ARGUMENT;
    }
    iSNDlock();
    int slot = iSNDvoiceofhandle(handle);
    if (slot < 0) {
        iSNDunlock();
        return SND_ERR_ARGUMENT;
    }
    int slots[SND_VOICES];
    int n = linked(slot, slots);
    for (int i = 0; i < n; i++) {
        SNDVOICESTRUCT &v = sndvoices[slots[i]];
        if (v.bend == bend || v.bendrange == 0)
            continue;
        v.bend = (uint8_t)bend;
        iSNDcalcpitch(&v);
        iSNDpitchbend(slots[i]);
    }
    iSNDunlock();
    return 0;
}

int SNDmastervol(int volume)
{
    if (!sndstate.initialised.load())
        return SND_ERR_NOTINIT;
    if (volume < 0 || volume > 127) {
        FATAL(VOICEPATH, "SNDmastervol - VOLUME OF %i OUT OR RANGE.\n", volume);
        return SND_ERR_ARGUMENT;
    }
    iSNDlock();
    sndstate.mastervolume = volume;
    for (int s = 0; s < SND_VOICES; s++)
        if (sndvoices[s].state == 1 && sndvoices[s].handle >= 0) {
            iSNDcalcvol(&sndvoices[s]);
            iSNDvol(s);
        }
    iSNDunlock();
    return 0;
}

// Returns the level after note volume, envelope, master volume, tremolo and curve, not the volume
// that was set.
int SNDgetvol(int handle)
{
    if (!sndstate.initialised.load())
        return SND_ERR_NOTINIT;
    iSNDlock();
    int slot = iSNDvoiceofhandle(handle);
    int result = slot < 0 ? (int)SND_ERR_ARGUMENT : (int)sndvoices[slot].effective;
    iSNDunlock();
    return result;
}

// The mixer step depends on sndplatform.rate as well as on the pitch, so it is worked out again
// here with each voice's pitch unchanged.
void iSNDvoicerepitch(void)
{
    for (int s = 0; s < SND_VOICES; s++)
        if (sndvoices[s].state == 1 && sndvoices[s].handle >= 0)
            iSNDpitchbend(s);
}

static int32_t segmentduration(const uint8_t *e)
{
    return (int32_t)((uint32_t)e[0] | (uint32_t)e[1] << 8 | (uint32_t)e[2] << 16 | (uint32_t)e[3] << 24);
}

// One server tick of every playing voice that holds a handle.
void iSNDvoiceserve(void)
{
    for (int s = 0; s < SND_VOICES; s++) {
        SNDVOICESTRUCT &v = sndvoices[s];
        if (v.state != 1 || v.handle < 0)
            continue;
        bool changed = false;
        if (v.vibrato != nullptr) {
            v.vibphase = v.vibphase + 1 >= v.vibperiod ? 0 : v.vibphase + 1;
            iSNDcalcpitch(&v);
            iSNDpitchbend(s);
        }
        if (v.tremolo != nullptr) {
            v.tremphase = v.tremphase + 1 >= v.tremperiod ? 0 : v.tremphase + 1;
            changed = true;
        }
        if (v.rampstep != 0) {
            int64_t volume = (int64_t)v.volume + v.rampstep;
            // The step was rounded when the ramp was set, so the volume may pass the target; it is
            // then set exactly to it and the ramp ends.
            if ((v.rampstep > 0 && volume >= v.ramptarget) || (v.rampstep < 0 && volume <= v.ramptarget)) {
                volume = v.ramptarget;
                v.rampstep = 0;
            }
            v.volume = (int32_t)volume;
            changed = true;
            if (v.volume < 0) { // SND_AUTO_STOP reached
                SNDstop(v.handle);
                continue;
            }
        }
        if (v.envstep != 0) {
            v.envlevel = sndclamp(v.envlevel + v.envstep, 0, 127 << 16);
            changed = true;
        }
        if (v.envticks == 0) {
            v.segindex++;
            if (v.segindex >= v.segcount) {
                // SNDstop acts on the whole link, so the first layer to run out of segments ends
                // the others too.
                SNDstop(v.handle);
                continue;
            }
            const uint8_t *e = v.envelope + 8 * v.segindex;
            int32_t duration = segmentduration(e);
            int32_t level = sndclamp(e[4], 0, 127) << 16;
            if (duration == 0) {
                // A segment of no length jumps to its level.
                v.envlevel = level;
                v.envstep = 0;
                // The decrement below takes this to 0, so a segment of no length lasts one tick.
                v.envticks = 1;
                changed = true;
            } else {
                v.envticks = duration < 0 ? INT_MAX : duration;
                v.envstep = (level - v.envlevel) / v.envticks;
            }
        }
        // A segment begun on this tick gives up one count at once. With a duration of 4 the count
        // goes 3, 2, 1, 0 over this tick and the next three, and the fourth step falls on the tick
        // that moves to the next segment.
        v.envticks--;
        if (changed) {
            iSNDcalcvol(&v);
            if (v.state == 1 && v.handle >= 0)
                iSNDvol(s);
        }
    }
}
