#include <algorithm>
#include <cstring>

#include "lib/snd/sndtest.h"
#include "tools/datakit/sndbank.h"

namespace {

// Reads the player's levels through what it hands the loops: the test
// record maps level B to table entry min(B, 127) on track 0, so that B can
// be read back from the loop's volume.
class SoundCrowdThreaded : public SoundLibraryTest {
protected:
    std::vector<uint8_t> bankimage, record;
    int bank = -1;
    void SetUp() override
    {
        SoundLibraryTest::SetUp();
        bankimage = KIT_BuildBank(KIT_CrowdBank());
        ASSERT_EQ(SNDbankadd(&bank, bankimage.data(), (int)bankimage.size()), 8);
    }
    // A record with one loop whose table entry is min(B, 127) and whose bend
    // is 64; the start section lifts M to 100 in 10 ticks, where its peak
    // and trough keep it.
    KITCROWDSTRUCT flat(int weight)
    {
        KITCROWDSTRUCT c;
        c.weight = weight;
        c.trough = 100;
        c.peak = 100;
        c.falltime = 1;
        c.risetime = 1;
        c.patches[0] = 0;
        c.voltables[0].resize(512);
        c.bendtables[0].assign(512, 64);
        for (int i = 0; i < 512; i++)
            c.voltables[0][(size_t)i] = (int8_t)std::min(i, 127);
        c.sections[0].enabled = 1;
        c.sections[0].ceiling = 200;
        c.sections[0].levelstep = 100;
        c.sections[0].risestep = 10 << 16;
        c.sections[0].falltime = 10 * 65536 / 33 + 1;
        c.sections[1].enabled = 1;
        c.sections[1].oneshot = 5;
        c.sections[1].ceiling = 50;
        c.sections[1].levelstep = 100;
        c.sections[2].enabled = 1;
        c.sections[2].ceiling = 511;
        c.sections[2].levelstep = -300;
        return c;
    }
    int attach(const KITCROWDSTRUCT &c)
    {
        record = KIT_BuildCrowd(c);
        return SNDcrowdinit(bank, record.data(), (int)record.size());
    }
    int loopvolume()
    {
        int slot = -1;
        for (int s = 0; s < SND_VOICES; s++)
            if (sndvoices[s].state == 1 && sndvoices[s].patch == 0 && sndvoices[s].handle >= 0)
                slot = s;
        return slot < 0 ? -1 : sndvoices[slot].volume >> 16;
    }
    // The loop's volume for a level B at crowd volume v.
    static int volumeat(int b, int v = 127)
    {
        return (int)(((int64_t)std::min(b, 127) * (v << 16)) >> 23);
    }
    int sounding()
    {
        int n = 0;
        for (const SNDVOICESTRUCT &v : sndvoices)
            n += v.state == 1 && v.handle >= 0;
        return n;
    }
};

TEST_F(SoundCrowdThreaded, AttachRefusesBadRecords)
{
    KITCROWDSTRUCT c = flat(50);
    std::vector<uint8_t> r = KIT_BuildCrowd(c);
    EXPECT_EQ(SNDcrowdinit(bank, nullptr, 400), SND_ERR_ARGUMENT);
    EXPECT_EQ(SNDcrowdinit(bank, r.data(), 359), SND_ERR_ARGUMENT);
    std::vector<uint8_t> bad = r;
    bad[0] = 'X';
    EXPECT_EQ(SNDcrowdinit(bank, bad.data(), (int)bad.size()), SND_ERR_TAG);
    bad = r;
    bad[4] = 1;
    EXPECT_EQ(SNDcrowdinit(bank, bad.data(), (int)bad.size()), SND_ERR_VERSION);
    // A table offset past the record, and a table cut short.
    bad = r;
    bad[296 + 3] = 0x10;
    EXPECT_EQ(SNDcrowdinit(bank, bad.data(), (int)bad.size()), SND_ERR_ARGUMENT);
    EXPECT_EQ(SNDcrowdinit(bank, r.data(), (int)r.size() - 1), SND_ERR_ARGUMENT);
    // A loop without a volume table.
    bad = r;
    memset(bad.data() + 296, 0, 4);
    EXPECT_EQ(SNDcrowdinit(bank, bad.data(), (int)bad.size()), SND_ERR_ARGUMENT);
    EXPECT_EQ(sndstate.crowdservice, nullptr);
    EXPECT_EQ(SNDcrowdstart(127, 56), SND_ERR_STATE);
    EXPECT_EQ(SNDcrowdinit(bank, r.data(), (int)r.size()), 0);
    EXPECT_EQ(SNDcrowdinit(bank, r.data(), (int)r.size()), SND_ERR_STATE);
    EXPECT_NE(sndstate.crowdservice, nullptr);
    EXPECT_EQ(SNDcrowdlevel(512), SND_ERR_ARGUMENT);
    EXPECT_EQ(SNDcrowdlevel(-1), SND_ERR_ARGUMENT);
    EXPECT_EQ(SNDcrowdvol(128), SND_ERR_ARGUMENT);
    EXPECT_EQ(SNDcrowdsection(0), SND_ERR_STATE);
    EXPECT_EQ(SNDcrowdfadeout(10), SND_ERR_STATE);
    EXPECT_EQ(SNDcrowdrestore(), 0);
    EXPECT_EQ(sndstate.crowdservice, nullptr);
    EXPECT_EQ(sndstate.crowdrestore, nullptr);
}

TEST_F(SoundCrowdThreaded, LevelWalksByFourAndTheWeightBlends)
{
    struct {
        int weight;
        int level;
        int blend; // B once L has arrived, with M at 100
    } cases[] = {{100, 10, 10}, {100, 120, 120}, {0, 120, 100}, {50, 120, 110}, {50, 0, 50}};
    for (auto c : cases) {
        ASSERT_EQ(attach(flat(c.weight)), 0);
        ASSERT_EQ(SNDcrowdstart(127, 56), 0);
        SNDcrowdlevel(c.level);
        tick(40);
        EXPECT_EQ(loopvolume(), volumeat(c.blend)) << c.weight << " " << c.level;
        SNDcrowdrestore();
    }
    // From L = 0, a target of 10 takes three ticks: 4, 8, 10.
    ASSERT_EQ(attach(flat(100)), 0);
    ASSERT_EQ(SNDcrowdstart(127, 56), 0);
    SNDcrowdlevel(10);
    for (int b : {4, 8, 10, 10}) {
        tick();
        EXPECT_EQ(loopvolume(), volumeat(b));
    }
}

TEST_F(SoundCrowdThreaded, SectionsRiseOnlyBelowTheirCeiling)
{
    ASSERT_EQ(attach(flat(0)), 0);
    ASSERT_EQ(SNDcrowdstart(127, 56), 0); // start section 0: M to 100 over 10 ticks
    tick(5);
    EXPECT_EQ(loopvolume(), volumeat(50));
    tick(5);
    EXPECT_EQ(loopvolume(), volumeat(100));
    // Section 1's ceiling (50) is below M: only its one-shot plays.
    int before = sounding();
    EXPECT_EQ(SNDcrowdsection(1), 0);
    EXPECT_EQ(sounding(), before + 1);
    tick(5);
    EXPECT_EQ(loopvolume(), volumeat(100));
    // A step of -300 from 100 ends at 0, not below.
    EXPECT_EQ(SNDcrowdsection(2), 0);
    tick();
    EXPECT_EQ(loopvolume(), 0);
    EXPECT_EQ(SNDcrowdsection(16), SND_ERR_ARGUMENT);
    EXPECT_EQ(SNDcrowdsection(3), SND_ERR_ARGUMENT); // not enabled
}

TEST_F(SoundCrowdThreaded, FadeOutAndBackInRestartsTheLoops)
{
    ASSERT_EQ(attach(flat(100)), 0);
    ASSERT_EQ(SNDcrowdstart(100, 56), 0);
    SNDcrowdlevel(120);
    tick(40);
    EXPECT_EQ(loopvolume(), volumeat(120, 100));
    int loop = sndvoices[0].handle;
    EXPECT_EQ(SNDcrowdfadeout(100), 0);
    EXPECT_EQ(SNDcrowdfadeout(100), SND_ERR_STATE);
    tick(50);
    EXPECT_EQ(loopvolume(), volumeat(120, 50));
    tick(49);
    EXPECT_EQ(SNDdone(loop), 0);
    tick();
    EXPECT_EQ(SNDdone(loop), 1);
    EXPECT_EQ(sounding(), 0);
    EXPECT_EQ(SNDcrowdsection(1), SND_ERR_STATE);
    EXPECT_EQ(SNDcrowdfadein(50), 0);
    EXPECT_EQ(sounding(), 1);
    EXPECT_EQ(loopvolume(), 0);
    tick(25);
    EXPECT_EQ(loopvolume(), volumeat(120, 50));
    tick(25);
    EXPECT_EQ(loopvolume(), volumeat(120, 100));
    tick(10);
    EXPECT_EQ(loopvolume(), volumeat(120, 100));
    EXPECT_EQ(SNDcrowdfadein(50), SND_ERR_STATE);
    EXPECT_EQ(SNDcrowdstop(), 0);
    EXPECT_EQ(sounding(), 0);
    EXPECT_EQ(SNDcrowdstart(100, 0), 0);
    EXPECT_EQ(sounding(), 1);
}

TEST_F(SoundCrowdThreaded, TheKitCrowdPlaysItsFourLoops)
{
    record = KIT_BuildCrowd(KIT_CrowdRecord());
    ASSERT_EQ(SNDcrowdinit(bank, record.data(), (int)record.size()), 0);
    ASSERT_EQ(SNDcrowdstart(127, 56), 0);
    EXPECT_EQ(sounding(), 4);
    int64_t from = capturedbytes();
    SNDcrowdlevel(400);
    tick(300);
    EXPECT_GT(peak(output(from)), 3000);
    EXPECT_EQ(SNDcrowdsection(8), 0);
    EXPECT_EQ(sounding(), 5);
}

} // namespace
