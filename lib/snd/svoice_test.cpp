/*
 * Plays notes from generated sound banks and checks what the sound library makes of them, from
 * argument checks to the audio that comes out. A note is described in a play record and started
 * with SNDplay, and its handle then leads to the entries in the voice table and the mixer's
 * channels that the tests read directly. Time moves only where a test calls tick(), so ramps,
 * envelopes and stealing by age can be checked at exact ticks. Tests that need special layer
 * settings register small banks of their own beside the common one.
 */
#include <cstring>
#include <deque>

#include "lib/cmn/fataltest.h"
#include "lib/mix/mix.h"
#include "lib/snd/sndtest.h"
#include "tools/datakit/sndbank.h"

namespace {

class SoundVoiceThreaded : public SoundLibraryTest {
protected:
    // SNDbankadd is given a pointer into this vector, so it is a member that outlives SetUp and
    // must not be resized once registered.
    std::vector<uint8_t> game;
    int bank = -1;
    void SetUp() override
    {
        SoundLibraryTest::SetUp();
        game = KIT_BuildBank(KIT_GameBank());
        // A fatal failure here keeps the test body from running, so tests can rely on a valid bank
        // number.
        ASSERT_EQ(SNDbankadd(&bank, game.data(), (int)game.size()), 8);
    }
    // Volume and key are narrowed to int8_t, so arguments must stay within 0 to 127; 128 would
    // turn negative.
    int play(int patch, int volume = 127, int key = 60)
    {
        SNDPLAYDEFSTRUCT d;
        SNDplaysetdef(&d);
        d.bank = (int8_t)bank;
        d.patch = patch;
        d.volume = (int8_t)volume;
        d.key = (int8_t)key;
        return SNDplay(&d);
    }
    // Registered images live as long as the test: to its SNDrestore.
    std::deque<std::vector<uint8_t>> images;
    int registerbank(const KITBANKSTRUCT &k)
    {
        // A deque leaves its existing elements in place when it grows, so banks registered earlier
        // keep their images.
        images.push_back(KIT_BuildBank(k));
        int id = -1;
        // EXPECT, because ASSERT cannot be used in a function that returns a value. On failure the
        // caller may get the initial -1.
        EXPECT_EQ(SNDbankadd(&id, images.back().data(), (int)images.back().size()), 8);
        return id;
    }
};

// A bank of one patch of the given kind whose layer is y, on a one-second
// looped 16-bit sample.
KITBANKSTRUCT onelayer(int kind, const KITLAYERSTRUCT &y)
{
    KITBANKSTRUCT k;
    KITSAMPLESTRUCT s;
    s.frames = 22050;
    // 22050 frames of two bytes each make 44100 bytes. The loop end below names the last frame,
    // 22049, not one past it.
    s.data.assign(44100, 0x20);
    s.loopstart = 0;
    s.loopend = 22049;
    k.samples.push_back(s);
    KITPATCHSTRUCT p;
    p.kind = kind;
    p.layers.push_back(y);
    k.patches.push_back(p);
    return k;
}

TEST_F(SoundVoiceThreaded, DefaultsPlayAtTheCentre)
{
    SNDPLAYDEFSTRUCT d;
    // The fill makes any field that SNDplaysetdef leaves alone show up as 0x55 bytes, which match
    // none of the defaults expected below.
    memset(&d, 0x55, sizeof d);
    ASSERT_EQ(SNDplaysetdef(&d), 0);
    EXPECT_EQ(d.patch, -1);
    EXPECT_EQ(d.bank, -1);
    EXPECT_EQ(d.key, 60);
    EXPECT_EQ(d.velocity, 127);
    EXPECT_EQ(d.pan, 64);
    EXPECT_EQ(d.volume, 127);
    EXPECT_EQ(d.bend, 64);
    EXPECT_EQ(d.fxlevel, 127);
    EXPECT_EQ(SNDplay(&d), SND_ERR_ARGUMENT); // no bank
    d.bank = (int8_t)bank;
    // The bank is valid from here on, so the patch number alone causes this refusal.
    d.patch = 66;
    EXPECT_EQ(SNDplay(&d), SND_ERR_ARGUMENT);
    d.patch = 40;
    int h = SNDplay(&d);
    ASSERT_GE(h, 0);
    // The low five bits of a handle are its voice slot and the bits above are a serial: 69 would
    // be serial 2 in slot 5.
    int slot = h & 31;
    const SNDVOICESTRUCT &v = sndvoices[slot];
    EXPECT_EQ(v.handle, h);
    EXPECT_EQ(v.state, 1);
    EXPECT_EQ(v.pan, 64);
    // Voice volumes carry 16 fraction bits, so that ramps can move by less than one level per
    // tick.
    EXPECT_EQ(v.volume, 127 << 16);
    EXPECT_EQ(v.bend, 64);
    EXPECT_EQ(v.notevolume, 127);
    EXPECT_EQ(v.pitch, 0);
    EXPECT_EQ(SNDgetvol(h), 127);
    EXPECT_TRUE(sndmixchannels[slot].active);
    EXPECT_EQ(sndmixchannels[slot].left, 127);
    EXPECT_EQ(sndmixchannels[slot].right, 127);
    // The same volume again changes nothing.
    EXPECT_EQ(SNDvol(h, 127), 0);
    EXPECT_EQ(SNDdone(h), 0);
    EXPECT_EQ(SNDstop(h), 0);
    // SNDdone answers 1 for an ended handle and even for one that was never valid, while SNDstop
    // and SNDgetvol refuse such handles with an error.
    EXPECT_EQ(SNDdone(h), 1);
    EXPECT_EQ(SNDstop(h), SND_ERR_ARGUMENT);
    EXPECT_EQ(SNDdone(-5), 1);
    EXPECT_EQ(SNDgetvol(h), SND_ERR_ARGUMENT);
}

TEST_F(SoundVoiceThreaded, TheSeventeenthNoteStealsTheOldest)
{
    KITLAYERSTRUCT y;
    // An envelope segment is a length in ticks and a level. Length -1 holds the level for good, so
    // no note here ends by itself and frees a slot.
    y.envelope = {{-1, 127}};
    int id = registerbank(onelayer(KITPATCH_FIXED, y));
    SNDPLAYDEFSTRUCT d;
    SNDplaysetdef(&d);
    d.bank = (int8_t)id;
    d.patch = 0;
    std::vector<int> handles;
    for (int i = 0; i < 16; i++) {
        handles.push_back(SNDplay(&d));
        ASSERT_EQ(handles.back() & 31, i);
        tick(); // later start ticks
    }
    int seventeenth = SNDplay(&d);
    ASSERT_GE(seventeenth, 0);
    // The new note sits in slot 0 under a different handle, which is why the stolen note's handle
    // reads as done and cannot reach its successor.
    EXPECT_EQ(seventeenth & 31, 0);
    EXPECT_NE(seventeenth, handles[0]);
    EXPECT_EQ(SNDdone(handles[0]), 1);
    for (int i = 1; i < 16; i++)
        EXPECT_EQ(SNDdone(handles[i]), 0);
    // Handles are never reused: serials grow by 32.
    EXPECT_EQ((seventeenth - handles[15]) % 32, (0 - 15 + 32) % 32);
}

TEST_F(SoundVoiceThreaded, ALowerPriorityCannotStealAndNothingChanges)
{
    KITLAYERSTRUCT y;
    y.envelope = {{-1, 127}};
    y.priority = 10;
    int high = registerbank(onelayer(KITPATCH_FIXED, y));
    // onelayer copies the layer into the bank, so y can be changed and used again for the next
    // one.
    y.priority = 5;
    int low = registerbank(onelayer(KITPATCH_FIXED, y));
    SNDPLAYDEFSTRUCT d;
    SNDplaysetdef(&d);
    d.patch = 0;
    d.bank = (int8_t)high;
    for (int i = 0; i < 16; i++)
        ASSERT_GE(SNDplay(&d), 0);
    SNDVOICESTRUCT before[SND_VOICES];
    // The whole table is compared byte for byte, which also catches a refused play that altered a
    // voice before finding no room. No tick may come between the copy and the comparison, since
    // ticks advance the voices.
    memcpy(before, sndvoices, sizeof before);
    d.bank = (int8_t)low;
    EXPECT_EQ(SNDplay(&d), SND_ERR_FULL);
    EXPECT_EQ(memcmp(before, sndvoices, sizeof before), 0);
}

TEST_F(SoundVoiceThreaded, ANoteTakesAtMostFiveVoices)
{
    KITLAYERSTRUCT y;
    y.envelope = {{-1, 127}};
    y.voices = 9;
    int id = registerbank(onelayer(KITPATCH_FIXED, y));
    SNDPLAYDEFSTRUCT d;
    SNDplaysetdef(&d);
    d.bank = (int8_t)id;
    d.patch = 0;
    int h = SNDplay(&d);
    ASSERT_EQ(h & 31, 0);
    int claimed = 0;
    for (const SNDVOICESTRUCT &v : sndvoices)
        claimed += v.state != 0;
    EXPECT_EQ(claimed, 5);
    // The leader in slot 0 lists its four other voices. Each of those is claimed too, but as slot
    // 4 shows, it names its leader and has handle -1, so the note is reached only through the
    // leader's handle.
    const uint8_t members[4] = {1, 2, 3, 4};
    EXPECT_EQ(memcmp(sndvoices[0].members, members, 4), 0);
    EXPECT_EQ(sndvoices[4].leader, 0);
    EXPECT_EQ(sndvoices[4].handle, -1);
    // The next note takes the free slots from 5 on.
    EXPECT_EQ(SNDplay(&d) & 31, 5);
}

TEST_F(SoundVoiceThreaded, NoLayerForTheKeyIsMinusOneOrMinusNine)
{
    KITLAYERSTRUCT y;
    y.envelope = {{-1, 127}};
    // The default key 60 lies below this range. The same miss gives a different error for each
    // patch kind, and key 70 itself already plays.
    y.keylo = 70;
    int fixed = registerbank(onelayer(KITPATCH_FIXED, y));
    int tagged = registerbank(onelayer(KITPATCH_TAGGED, y));
    SNDPLAYDEFSTRUCT d;
    SNDplaysetdef(&d);
    d.patch = 0;
    d.bank = (int8_t)fixed;
    EXPECT_EQ(SNDplay(&d), SND_ERR_STATE);
    d.bank = (int8_t)tagged;
    EXPECT_EQ(SNDplay(&d), SND_ERR_FULL);
    d.key = 70;
    EXPECT_GE(SNDplay(&d), 0);
    d.bank = (int8_t)fixed;
    EXPECT_GE(SNDplay(&d), 0);
}

TEST_F(SoundVoiceThreaded, TakingOverAReservedVoiceSparesItsLeadersNewNote)
{
    // A two-voice note in slots 0 and 1; it ends, slot 1 stays reserved.
    KITLAYERSTRUCT y;
    y.envelope = {{-1, 127}};
    y.voices = 2;
    int pair = registerbank(onelayer(KITPATCH_FIXED, y));
    y.voices = 1;
    int one = registerbank(onelayer(KITPATCH_FIXED, y));
    // Each mask bit allows one voice slot, so this bank can play in slot 1 only.
    y.mask = 1u << 1;
    int second = registerbank(onelayer(KITPATCH_FIXED, y));
    SNDPLAYDEFSTRUCT d;
    SNDplaysetdef(&d);
    d.patch = 0;
    d.bank = (int8_t)pair;
    int a = SNDplay(&d);
    ASSERT_EQ(a & 31, 0);
    SNDstop(a);
    EXPECT_EQ(sndvoices[1].state, 1);
    // A new note takes slot 0; one that may use only slot 1 takes the
    // reserved voice without stopping it.
    d.bank = (int8_t)one;
    int b = SNDplay(&d);
    ASSERT_EQ(b & 31, 0);
    d.bank = (int8_t)second;
    int c = SNDplay(&d);
    EXPECT_EQ(c & 31, 1);
    // Slot 0 led the old pair but now belongs to b. Ending the old leader by its slot number
    // during the takeover would have silenced b.
    EXPECT_EQ(SNDdone(b), 0);
    EXPECT_EQ(SNDdone(c), 0);
}

TEST_F(SoundVoiceThreaded, AutoStopRampEndsTheSoundAfterItsTicks)
{
    int h = play(14); // the looped murmur
    ASSERT_GE(h, 0);
    ASSERT_EQ(SNDrampvol(h, 50, SND_AUTO_STOP), 0);
    tick(49);
    EXPECT_EQ(SNDdone(h), 0);
    // The ramp drops 127 / 50 = 2.54 a tick, so about 2.5 is left after 49 ticks.
    EXPECT_LT(SNDgetvol(h), 3);
    tick();
    EXPECT_EQ(SNDdone(h), 1);
    EXPECT_FALSE(sndmixchannels[h & 31].active);
    EXPECT_EQ(SNDrampvol(h, 5, 10), SND_ERR_ARGUMENT);

    // No ticks: the target on the next tick.
    h = play(14);
    EXPECT_EQ(SNDrampvol(h, 0, 20), 0);
    tick();
    EXPECT_EQ(sndvoices[h & 31].volume, 20 << 16);
    EXPECT_EQ(sndvoices[h & 31].rampstep, 0);
    EXPECT_EQ(SNDrampvol(h, 5, 128), SND_ERR_ARGUMENT);
}

TEST_F(SoundVoiceThreaded, TwoLayerSoundLivesUntilBothLayersEnd)
{
    int h = play(25);
    ASSERT_GE(h, 0);
    int master = h & 31;
    int other = -1;
    // Looks for a voice with a handle of its own, which a second layer has and a mere member
    // voice, with -1, does not.
    for (int s = 0; s < SND_VOICES; s++)
        if (s != master && sndvoices[s].state == 1 && sndvoices[s].handle >= 0)
            other = s;
    ASSERT_GE(other, 0);
    // The second layer's handle is returned; both share a link.
    EXPECT_GT(master, other);
    EXPECT_NE(sndvoices[master].link, 0);
    EXPECT_EQ(sndvoices[master].link, sndvoices[other].link);
    EXPECT_EQ(sndvoices[master].linkmaster, 1);
    // The layers are panned 24 to either side of the centre, 64.
    EXPECT_EQ(sndvoices[master].layerpan, 88);
    EXPECT_EQ(sndvoices[other].layerpan, 40);
    // Volume and bend act on both layers.
    EXPECT_EQ(SNDvol(h, 30), 0);
    EXPECT_EQ(sndvoices[other].volume, 30 << 16);
    // The master's own channel ends first: the handle stays valid.
    iSNDlock();
    iSNDmixstop(master);
    iSNDunlock();
    // State 2 is a voice whose own sound has ended but which is kept because its linked layer
    // still plays. Both entries go to 0 once that layer ends too.
    EXPECT_EQ(sndvoices[master].state, 2);
    EXPECT_EQ(SNDdone(h), 0);
    iSNDlock();
    iSNDmixstop(other);
    iSNDunlock();
    EXPECT_EQ(SNDdone(h), 1);
    EXPECT_EQ(sndvoices[master].state, 0);
    EXPECT_EQ(sndvoices[other].state, 0);

    // Played to their end, both layers go and the handle with them.
    h = play(25);
    tick(80);
    EXPECT_EQ(SNDdone(h), 1);
    for (const SNDVOICESTRUCT &v : sndvoices)
        EXPECT_EQ(v.state, 0);
    // SNDstop of the handle stops every layer.
    h = play(25);
    EXPECT_EQ(SNDstop(h), 0);
    for (const SNDVOICESTRUCT &v : sndvoices)
        EXPECT_EQ(v.state, 0);
}

TEST_F(SoundVoiceThreaded, VolumeAndPitchLaws)
{
    // effective = volume x note volume x envelope x master / 127^3.
    int h = play(40, 100);
    int s = h & 31;
    EXPECT_EQ(SNDgetvol(h), 100);
    EXPECT_EQ(SNDmastervol(64), 0);
    // 2048383 is 127^3. The result is 100 x 64 / 127 = 50.4, cut to 50.
    EXPECT_EQ(SNDgetvol(h), 100 * 127 * 127 * 64 / 2048383);
    SNDmastervol(127);
    SNDvol(h, 50);
    EXPECT_EQ(SNDgetvol(h), 50);
    EXPECT_EQ(sndmixchannels[s].targetleft, 50);
    SNDstop(h);

    // Keyed: a semitone is 100 cents; the organ's vibrato moves it.
    h = play(27, 127, 72);
    // Key 72 is twelve semitones above 60, hence 1200. The base pitch is compared because it
    // leaves the vibrato out.
    EXPECT_EQ(sndvoices[h & 31].basepitch, 1200);
    SNDstop(h);
    // Bend: (bend - 64) x range x 100 / 64, rounding down.
    h = play(30);
    s = h & 31;
    EXPECT_EQ(sndvoices[s].bendrange, 1200);
    // One bend step is 1200 / 64 = 18.75 cents. Bend 63 gives -18.75 and must round down to -19,
    // where plain integer division would give -18; 65 gives 18.
    struct {
        int bend, pitch;
    } bends[] = {{127, 1181}, {0, -1200}, {63, -19}, {65, 18}, {64, 0}};
    for (auto b : bends) {
        EXPECT_EQ(SNDpitchbend(h, b.bend), 0);
        EXPECT_EQ(sndvoices[s].pitch, b.pitch) << b.bend;
    }
    // Pan levels: 96 of volume 127 leaves the right side whole.
    SNDPLAYDEFSTRUCT d;
    SNDplaysetdef(&d);
    d.bank = (int8_t)bank;
    d.patch = 41;
    d.pan = 96;
    h = SNDplay(&d);
    // (127 - 96) x 127 = 3937, and shifted right by 6 that is 61.
    EXPECT_EQ(sndmixchannels[h & 31].left, (127 - 96) * 127 >> 6);
    EXPECT_EQ(sndmixchannels[h & 31].right, 127);
}

TEST_F(SoundVoiceThreaded, EnvelopeTremoloAndVibratoPerTick)
{
    KITLAYERSTRUCT y;
    y.startlevel = 0;
    // Up to 127 in 4 ticks, a jump to 60, a fall to 0 over 2, the end.
    y.envelope = {{4, 127}, {0, 60}, {2, 0}};
    y.tremolo = {127, 64, 0};
    // At depth 64 an entry moves the pitch by its distance from 64: 96 gives 32 and 32 gives -32.
    y.vibrato = {64, 96, 32, 64};
    y.vibdepth = 64;
    int id = registerbank(onelayer(KITPATCH_TAGGED, y));
    SNDPLAYDEFSTRUCT d;
    SNDplaysetdef(&d);
    d.bank = (int8_t)id;
    d.patch = 0;
    int h = SNDplay(&d);
    ASSERT_GE(h, 0);
    const SNDVOICESTRUCT &v = sndvoices[h & 31];
    // 127 << 16 divides by 4 without remainder, so the fourth step lands exactly on 127.
    int32_t step = (127 << 16) / 4;
    EXPECT_EQ(v.envlevel, 0);
    EXPECT_EQ(v.envstep, step);
    // One row per tick. The tremolo phase wraps after three entries and the vibrato phase after
    // four, so they drift apart. The level stays at 60 for a second tick before falling by 30 a
    // tick.
    struct {
        int32_t envlevel;
        int trem, vib, pitch;
    } expect[] = {
        {step, 1, 1, 32}, {2 * step, 2, 2, -32}, {3 * step, 0, 3, 0}, {4 * step, 1, 0, 0},
        {60 << 16, 2, 1, 32}, // the segment of no length jumps
        {60 << 16, 0, 2, -32}, {30 << 16, 1, 3, 0},
    };
    for (auto e : expect) {
        tick();
        ASSERT_EQ(SNDdone(h), 0);
        EXPECT_EQ(v.envlevel, e.envlevel);
        EXPECT_EQ(v.tremphase, e.trem);
        EXPECT_EQ(v.vibphase, e.vib);
        EXPECT_EQ(v.pitch, e.pitch);
        int tremolo = y.tremolo[(size_t)e.trem];
        // Tremolo is applied after the first division has already rounded down. On the first tick
        // the level is 31.75, taken as 31, and 31 x 64 / 127 gives 15.
        int effective = (127 * 127 * (e.envlevel >> 16) * 127 / 2048383) * tremolo / 127;
        EXPECT_EQ(SNDgetvol(h), effective);
    }
    tick(2);
    EXPECT_EQ(SNDdone(h), 1);

    // A hold first takes its level and keeps it.
    y = KITLAYERSTRUCT{};
    y.startlevel = 0;
    y.envelope = {{-1, 90}};
    id = registerbank(onelayer(KITPATCH_TAGGED, y));
    d.bank = (int8_t)id;
    h = SNDplay(&d);
    tick(500);
    EXPECT_EQ(SNDdone(h), 0);
    EXPECT_EQ(sndvoices[h & 31].envlevel, 90 << 16);
}

TEST_F(SoundVoiceThreaded, EachPatchIsHeardAtItsOwnTone)
{
    for (int patch : {7, 33, 40, 64}) {
        // Marks where the capture stands, so that only sound made after this point is measured.
        int64_t from = capturedbytes();
        int h = play(patch);
        ASSERT_GE(h, 0);
        tick(20);
        std::vector<int16_t> pcm = output(from);
        EXPECT_NEAR(measuredtone(pcm, 0, 22050), KIT_PatchTone(patch), KIT_PatchTone(patch) * 0.02) << patch;
        // The peak check rejects a patch that has the right tone but is almost silent.
        EXPECT_GT(peak(pcm), 2000) << patch;
        SNDstop(h);
        // These ticks run before the next mark is taken, so their output counts towards neither
        // patch.
        tick(2);
    }
    // The 8-bit horn and the stereo horn sound too.
    for (int patch : {27, 28}) {
        int64_t from = capturedbytes();
        play(patch);
        tick(30);
        std::vector<int16_t> pcm = output(from);
        EXPECT_NEAR(measuredtone(pcm, 1, 22050), KIT_PatchTone(patch), KIT_PatchTone(patch) * 0.02) << patch;
    }
}

} // namespace
