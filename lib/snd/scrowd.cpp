// The crowd ambience player: up to eight looping crowd sounds shaped every
// server tick from one crowd level. The level the game asks for (L, walked
// toward its target by 4 a tick) is blended with a slowly breathing random
// level (M, rising to peaks and falling to troughs) into B, and each loop
// maps B through its own volume and pitch-bend tables. Sections of the
// record are named moments: a sudden rise of M and a one-shot sound.
//
// The 'CRDl' record is only read: its table offsets are resolved, checked
// against the record's size, when it is attached.
#include <cstring>

#include "lib/snd/snd.h"
#include "lib/snd/sndlib.h"

namespace {

enum {
    CRD_SIZE = 360,
    CRD_TRACKS = 8,
    CRD_SECTIONS = 16,
    CRD_SECTIONAT = 40,
    CRD_VOLTABLES = 296,
    CRD_BENDTABLES = 328,
    CRD_LEVELS = 512,
    ONE = 65536, // 1.0 in 16.16
};

enum { CROWD_NONE, CROWD_ATTACHED, CROWD_RUNNING, CROWD_FADEDOUT, CROWD_FADINGOUT };

int64_t clamp64(int64_t v, int64_t lo, int64_t hi)
{
    return v < lo ? lo : v > hi ? hi : v;
}

// The player's state. Written under the sound lock by the public operations
// and by the service on the timer-service thread.
struct CROWDSTRUCT {
    int state;
    const uint8_t *record;
    const int8_t *voltable[CRD_TRACKS];
    const int8_t *bendtable[CRD_TRACKS];
    int bank;
    int section;
    int phase;
    int32_t volume, volstep, voltarget; // 16.16
    int keptvolume;
    int weight;     // x = percent x 512 / 100
    int level;      // L, 0..511
    int target;     // L's target
    int32_t m, mtarget, mstep; // 16.16
    int blend;      // B
    int tracks;
    int handles[CRD_TRACKS];
    int lastvol[CRD_TRACKS], lastbend[CRD_TRACKS];
};
CROWDSTRUCT crowd;

int8_t patchof(int track)
{
    return (int8_t)crowd.record[32 + track];
}

const uint8_t *sectionof(int s)
{
    return crowd.record + CRD_SECTIONAT + 16 * s;
}

void service(void);

// Plays a patch of the crowd bank at a volume; the handle or a code.
int playpatch(int patch, int volume)
{
    SNDPLAYDEFSTRUCT d;
    SNDplaysetdef(&d);
    d.patch = patch;
    d.bank = (int8_t)crowd.bank;
    d.volume = (int8_t)sndclamp(volume, 0, 127);
    return SNDplay(&d);
}

void startloops(void)
{
    crowd.tracks = 0;
    for (int t = 0; t < CRD_TRACKS; t++) {
        int patch = patchof(t);
        int handle = patch == -1 ? -1 : playpatch(patch, 0);
        crowd.handles[t] = handle < 0 ? -1 : handle;
        if (handle >= 0)
            crowd.tracks = t + 1;
        crowd.lastvol[t] = crowd.lastbend[t] = 0xFF;
    }
}

void stoploops(void)
{
    for (int t = 0; t < CRD_TRACKS; t++) {
        if (crowd.handles[t] >= 0)
            SNDstop(crowd.handles[t]);
        crowd.handles[t] = -1;
    }
}

// A peak or trough target: base + random(range), 0..511, as 16.16.
int32_t randomlevel(int base, int range)
{
    return sndclamp(base + iSNDrandomrange(range), 0, CRD_LEVELS - 1) * ONE;
}

// Ticks of a time with its random range, at least 1.
int32_t randomticks(int32_t time, int32_t range)
{
    int64_t t = (int64_t)time + iSNDrandomrange(range);
    return (int32_t)clamp64(t, 1, INT32_MAX);
}

void modulate(void)
{
    const uint8_t *r = crowd.record;
    int trough = sndle16(r + 8), troughrange = sndle16(r + 10);
    int32_t falltime = sndle32(r + 12), fallrange = sndle32(r + 16);
    int peak = sndle16(r + 20), peakrange = sndle16(r + 22);
    int32_t risetime = sndle32(r + 24), riserange = sndle32(r + 28);
    bool rising = crowd.phase == 0 || crowd.phase == 2;
    int64_t m = rising ? (int64_t)crowd.m + crowd.mstep : (int64_t)crowd.m - crowd.mstep;
    bool reached = rising ? m >= crowd.mtarget : m <= crowd.mtarget;
    // M and its targets stay inside 0..511 whatever the steps.
    crowd.m = (int32_t)clamp64(m, 0, (int64_t)(CRD_LEVELS - 1) * ONE);
    if (!reached)
        return;
    switch (crowd.phase) {
    case 0: {
        crowd.m = crowd.mtarget;
        // The section's fall back down: (value x 33) >> 16 ticks.
        crowd.mtarget = randomlevel(trough, troughrange);
        int64_t fall = ((int64_t)sndle32(sectionof(crowd.section) + 12) * 33) >> 16;
        int32_t ticks = (int32_t)clamp64(fall, 1, INT32_MAX);
        int32_t step = crowd.mtarget < crowd.m ? (crowd.m - crowd.mtarget) / ticks : ONE / ticks;
        crowd.mstep = step < 1 ? 1 : step;
        crowd.phase = 1;
        break;
    }
    case 1:
    case 3:
        crowd.mtarget = randomlevel(peak, peakrange);
        crowd.mstep = (crowd.mtarget - crowd.m) / randomticks(risetime, riserange);
        crowd.phase = 2;
        break;
    case 2:
        crowd.mtarget = randomlevel(trough, troughrange);
        crowd.mstep = (crowd.m - crowd.mtarget) / randomticks(falltime, fallrange);
        crowd.phase = 3;
        break;
    }
}

void service(void)
{
    if (crowd.state != CROWD_RUNNING && crowd.state != CROWD_FADINGOUT)
        return;
    // The volume ramp; a fade-out that reaches its end stops the loops.
    if (crowd.state == CROWD_FADINGOUT) {
        int64_t v = (int64_t)crowd.volume + crowd.volstep;
        if (v <= crowd.voltarget) {
            crowd.volume = crowd.voltarget;
            crowd.volstep = 0;
            stoploops();
            crowd.state = CROWD_FADEDOUT;
            return;
        }
        crowd.volume = (int32_t)v;
    } else if (crowd.volstep > 0) {
        int64_t v = (int64_t)crowd.volume + crowd.volstep;
        if (v >= crowd.voltarget) {
            v = crowd.voltarget;
            crowd.volstep = 0;
        }
        crowd.volume = (int32_t)v;
    }
    // L walks toward its target by 4.
    if (crowd.level > crowd.target)
        crowd.level = crowd.level - 4 < crowd.target ? crowd.target : crowd.level - 4;
    else if (crowd.level < crowd.target)
        crowd.level = crowd.level + 4 > crowd.target ? crowd.target : crowd.level + 4;
    modulate();
    int m = crowd.m >> 16;
    crowd.blend = sndclamp((m * (CRD_LEVELS - crowd.weight) + crowd.level * crowd.weight) >> 9, 0, CRD_LEVELS - 1);
    for (int t = 0; t < crowd.tracks; t++) {
        if (crowd.handles[t] < 0 || crowd.voltable[t] == nullptr)
            continue;
        int volume = sndclamp((int)(((int64_t)crowd.voltable[t][crowd.blend] * crowd.volume) >> 23), 0, 127);
        int bend = sndclamp(crowd.bendtable[t] != nullptr ? crowd.bendtable[t][crowd.blend] : 64, 0, 127);
        if (bend != crowd.lastbend[t]) {
            SNDpitchbend(crowd.handles[t], bend);
            crowd.lastbend[t] = bend;
        }
        if (volume != crowd.lastvol[t]) {
            iSNDsetvol(crowd.handles[t], volume);
            crowd.lastvol[t] = volume;
        }
    }
}

void restorehook(void)
{
    SNDcrowdrestore();
}

// The table at a self-relative offset of the record: 512 entries inside
// it, or null for an offset of 0; *ok cleared when it lies outside.
const int8_t *crowdtable(const uint8_t *record, int size, int at, bool *ok)
{
    int32_t offset = sndle32(record + at);
    if (offset == 0)
        return nullptr;
    int64_t t = (int64_t)at + offset;
    if (t < 0 || t + CRD_LEVELS > size) {
        *ok = false;
        return nullptr;
    }
    return (const int8_t *)(record + t);
}

} // namespace

int SNDcrowdinit(int bankid, const void *record, int size)
{
    if (!sndstate.initialised.load())
        return SND_ERR_NOTINIT;
    if (record == nullptr || size < CRD_SIZE)
        return SND_ERR_ARGUMENT;
    const uint8_t *r = (const uint8_t *)record;
    iSNDlock();
    int result = 0;
    if (crowd.state != CROWD_NONE)
        result = SND_ERR_STATE;
    else if (memcmp(r, "CRDl", 4) != 0)
        result = SND_ERR_TAG;
    else if (r[4] != 2)
        result = SND_ERR_VERSION;
    if (result == 0) {
        bool ok = true;
        for (int t = 0; t < CRD_TRACKS; t++) {
            crowd.voltable[t] = crowdtable(r, size, CRD_VOLTABLES + 4 * t, &ok);
            crowd.bendtable[t] = crowdtable(r, size, CRD_BENDTABLES + 4 * t, &ok);
            // A loop needs its volume table.
            if ((int8_t)r[32 + t] != -1 && crowd.voltable[t] == nullptr)
                ok = false;
        }
        if (!ok)
            result = SND_ERR_ARGUMENT;
    }
    if (result == 0) {
        crowd.record = r;
        crowd.bank = bankid;
        for (int &h : crowd.handles)
            h = -1;
        crowd.tracks = 0;
        int percent = sndclamp(r[7], 0, 100);
        crowd.weight = percent * CRD_LEVELS / 100;
        sndstate.crowdservice = service;
        sndstate.crowdrestore = restorehook;
        crowd.state = CROWD_ATTACHED;
    }
    iSNDunlock();
    return result;
}

int SNDcrowdstart(int volume, int)
{
    if (!sndstate.initialised.load())
        return SND_ERR_NOTINIT;
    iSNDlock();
    if (crowd.state != CROWD_ATTACHED) {
        iSNDunlock();
        return SND_ERR_STATE;
    }
    crowd.m = crowd.mtarget = crowd.mstep = 0;
    crowd.level = crowd.target = 0;
    crowd.volstep = crowd.voltarget = 0;
    SNDcrowdvol(volume);
    crowd.phase = 1;
    startloops();
    crowd.state = CROWD_RUNNING;
    SNDcrowdsection(crowd.record[6]);
    iSNDunlock();
    return 0;
}

int SNDcrowdsection(int section)
{
    if (!sndstate.initialised.load())
        return SND_ERR_NOTINIT;
    iSNDlock();
    int result = 0;
    if (crowd.state != CROWD_RUNNING)
        result = SND_ERR_STATE;
    else if (section < 0 || section >= CRD_SECTIONS || sectionof(section)[0] == 0)
        result = SND_ERR_ARGUMENT;
    if (result == 0) {
        const uint8_t *s = sectionof(section);
        int ceiling = sndclamp(sndle16(s + 6), 0, CRD_LEVELS - 1);
        if (ceiling * ONE > crowd.m) {
            int target = sndclamp((crowd.m >> 16) + sndle16(s + 4), 0, ceiling);
            crowd.mtarget = target * ONE;
            crowd.section = section;
            crowd.mstep = sndle32(s + 8);
            crowd.phase = 0;
        }
        if ((int8_t)s[1] != -1)
            playpatch((int8_t)s[1], crowd.volume >> 16);
    }
    iSNDunlock();
    return result;
}

int SNDcrowdlevel(int level)
{
    if (!sndstate.initialised.load())
        return SND_ERR_NOTINIT;
    if (level < 0 || level >= CRD_LEVELS)
        return SND_ERR_ARGUMENT;
    iSNDlock();
    crowd.target = level;
    iSNDunlock();
    return 0;
}

int SNDcrowdvol(int volume)
{
    if (volume < 0 || volume > 127)
        return SND_ERR_ARGUMENT;
    if (!sndstate.initialised.load())
        return SND_ERR_NOTINIT;
    iSNDlock();
    crowd.volume = volume * ONE;
    crowd.volstep = 0;
    crowd.keptvolume = volume;
    iSNDunlock();
    return 0;
}

int SNDcrowdfadeout(int ticks)
{
    if (!sndstate.initialised.load())
        return SND_ERR_NOTINIT;
    iSNDlock();
    if (crowd.state != CROWD_RUNNING) {
        iSNDunlock();
        return SND_ERR_STATE;
    }
    if (ticks <= 0)
        ticks = 1;
    crowd.keptvolume = crowd.volume >> 16;
    crowd.voltarget = 0;
    crowd.volstep = -crowd.volume / ticks;
    crowd.state = CROWD_FADINGOUT;
    iSNDunlock();
    return 0;
}

int SNDcrowdfadein(int ticks)
{
    if (!sndstate.initialised.load())
        return SND_ERR_NOTINIT;
    iSNDlock();
    if (crowd.state != CROWD_FADINGOUT && crowd.state != CROWD_FADEDOUT) {
        iSNDunlock();
        return SND_ERR_STATE;
    }
    if (ticks <= 0)
        ticks = 1;
    crowd.voltarget = crowd.keptvolume * ONE;
    crowd.volstep = crowd.voltarget / ticks;
    if (crowd.state == CROWD_FADEDOUT)
        startloops();
    crowd.state = CROWD_RUNNING;
    iSNDunlock();
    return 0;
}

int SNDcrowdstop(void)
{
    if (!sndstate.initialised.load())
        return SND_ERR_NOTINIT;
    iSNDlock();
    if (crowd.state != CROWD_RUNNING && crowd.state != CROWD_FADEDOUT) {
        iSNDunlock();
        return SND_ERR_STATE;
    }
    stoploops();
    crowd.state = CROWD_ATTACHED;
    iSNDunlock();
    return 0;
}

int SNDcrowdrestore(void)
{
    if (!sndstate.initialised.load())
        return SND_ERR_NOTINIT;
    iSNDlock();
    if (crowd.state != CROWD_NONE) {
        stoploops();
        sndstate.crowdservice = nullptr;
        sndstate.crowdrestore = nullptr;
    }
    crowd = CROWDSTRUCT{};
    iSNDunlock();
    return 0;
}
