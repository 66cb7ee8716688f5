/*
 * Exercises registering, copying, building and removing sound banks on images made in memory,
 * either by the kit or byte by byte. Most cases damage a few bytes of a good image, expect a
 * certain return code, then look into sndbanks and sndvoices for the state left behind. A slot
 * keeps pointers into the image it was given, so a vector has to stay in place while its bank is
 * still played. Several tests expect slot 0 for their first bank, which holds only if the slots
 * are empty when they start. Filling an image with 0xEE after a copy shows whether the bank still
 * depends on the old bytes.
 */
#include <algorithm>
#include <cstring>

#include "lib/cmn/fataltest.h"
#include "lib/snd/sndtest.h"
#include "tools/datakit/sndbank.h"

namespace {

// Adds nothing to SoundLibraryTest; it only gives these tests a suite name of their own.
class SoundBankThreaded : public SoundLibraryTest {};

// Stores v low byte first, the order SNDbankcreate writes its size field in. The vector is not
// grown, so at + 4 must not pass its end.
void put32(std::vector<uint8_t> &b, size_t at, uint32_t v)
{
    for (int i = 0; i < 4; i++)
        b[at + i] = (uint8_t)(v >> (8 * i));
}
uint32_t get32(const std::vector<uint8_t> &b, size_t at)
{
    // The top byte is widened to unsigned before its shift, since 0x80 << 24 does not fit a signed
    // int.
    return b[at] | b[at + 1] << 8 | b[at + 2] << 16 | (uint32_t)b[at + 3] << 24;
}

// A bank of one fixed patch of one layer on a 100-frame sample.
KITBANKSTRUCT onepatch(void)
{
    KITBANKSTRUCT bank;
    KITSAMPLESTRUCT s;
    s.frames = 100;
    // 200 bytes for 100 frames makes two bytes a frame. The frame-fitting test relies on this:
    // with 200 bytes available, the largest count that fits is 100.
    s.data.assign(200, 0x10);
    bank.samples.push_back(s);
    KITPATCHSTRUCT p;
    p.kind = KITPATCH_FIXED;
    KITLAYERSTRUCT y;
    y.envelope = {{-1, 127}};
    p.layers.push_back(y);
    bank.patches.push_back(p);
    return bank;
}

// A zero table entry is skipped while registering, so a bank with nothing but zero entries keeps
// the initial result 7; one resolved patch turns it into 8.
TEST_F(SoundBankThreaded, KitBanksRegisterAndAnEmptyTableGivesSeven)
{
    std::vector<uint8_t> game = KIT_BuildBank(KIT_GameBank());
    std::vector<uint8_t> front = KIT_BuildBank(KIT_FrontEndBank());
    std::vector<uint8_t> crowd = KIT_BuildBank(KIT_CrowdBank());
    KITBANKSTRUCT none;
    none.patches.resize(5);
    std::vector<uint8_t> empty = KIT_BuildBank(none);
    int ids[4] = {-1, -1, -1, -1};
    EXPECT_EQ(SNDbankadd(&ids[0], game.data(), (int)game.size()), 8);
    EXPECT_EQ(SNDbankadd(&ids[1], front.data(), (int)front.size()), 8);
    EXPECT_EQ(SNDbankadd(&ids[2], crowd.data(), (int)crowd.size()), 8);
    EXPECT_EQ(SNDbankadd(&ids[3], empty.data(), (int)empty.size()), 7);
    // The lowest free slot is taken each time, so four banks in a row get 0 to 3.
    EXPECT_EQ(ids[0], 0);
    EXPECT_EQ(ids[3], 3);
    // The image is read, never written.
    EXPECT_EQ(game, KIT_BuildBank(KIT_GameBank()));
    const SNDBANKSLOTSTRUCT &g = sndbanks[0];
    EXPECT_EQ(g.count, 66);
    EXPECT_EQ(g.patches[25].kind, SNDPATCH_TAGGED);
    EXPECT_EQ(g.patches[25].layers.size(), 2u);
    EXPECT_EQ(g.patches[27].layers[0].sample.bits, 8);
    EXPECT_EQ(g.patches[28].layers[0].sample.channels, 2);
    EXPECT_EQ(g.patches[14].layers[0].sample.loopend, 22049);
    // The header copy of a bank without patches: the loaded image may go.
    int size = SNDbankheadersize(ids[3]);
    EXPECT_EQ(size, 12 + 4 * 5);
    std::vector<uint8_t> copy(size);
    EXPECT_EQ(SNDbankheadercopy(copy.data(), ids[3]), 0);
    // The slot's header must now point at the copy. The old image is overwritten so that a pointer
    // left behind would lead to junk.
    std::fill(empty.begin(), empty.end(), 0xEE);
    EXPECT_EQ(sndbanks[3].header, copy.data());
    EXPECT_EQ(SNDbankremove(ids[3]), 0);
    EXPECT_EQ(SNDbankremove(ids[3]), SND_ERR_ARGUMENT);
    // Removing with -1 walks the ten slots and ignores the single results, so slot 3, already
    // empty, does not turn the 0 into an error.
    EXPECT_EQ(SNDbankremove(-1), 0);
    for (const SNDBANKSLOTSTRUCT &b : sndbanks)
        EXPECT_EQ(b.header, nullptr);
}

TEST_F(SoundBankThreaded, AnEleventhBankIsRefusedWithNothingChanged)
{
    std::vector<uint8_t> image = KIT_BuildBank(onepatch());
    // Separate copies give each bank its own address, so the header check at the end can tell the
    // slots apart.
    std::vector<std::vector<uint8_t>> images(11, image);
    int id = -1;
    for (int i = 0; i < 10; i++) {
        ASSERT_EQ(SNDbankadd(&id, images[i].data(), (int)image.size()), 8);
        EXPECT_EQ(id, i);
    }
    // A marker no slot number can equal: SNDbankadd writes the id only on success, so a refused
    // call has to leave 77 here.
    id = 77;
    EXPECT_EQ(SNDbankadd(&id, images[10].data(), (int)image.size()), SND_ERR_FULL);
    EXPECT_EQ(id, 77);
    for (int i = 0; i < 10; i++)
        EXPECT_EQ(sndbanks[i].header, images[i].data());
}

TEST_F(SoundBankThreaded, RefusalsLeaveTheSlotFree)
{
    // Sends FATAL messages to fatalrecord(), where the test can read them.
    FatalHookScope hook(recordingfatal);
    std::vector<uint8_t> image = KIT_BuildBank(onepatch());
    int id = -1;
    EXPECT_EQ(SNDbankadd(&id, nullptr, 100), SND_ERR_ARGUMENT);
    // Four bytes would hold the tag but not the eight the fixed part of the header needs, so the
    // size is refused before the tag is read.
    EXPECT_EQ(SNDbankadd(&id, image.data(), 4), SND_ERR_ARGUMENT);
    std::vector<uint8_t> bad = image;
    bad[3] = 'x';
    EXPECT_EQ(SNDbankadd(&id, bad.data(), (int)bad.size()), SND_ERR_TAG);
    EXPECT_EQ(fatalrecord().last, "SNDbankadd2files - INVALID BANK ID.\n");

    // The patch at 12 + 4: its layer table offset, an envelope and the
    // sample data pointed past the image.
    size_t patch = 12 + get32(image, 12);
    // Offsets are signed and count from their own field, added in 64 bits so that a huge one
    // cannot wrap back into the image. For example, with the patch at 16 the volume curve field is
    // at 16 + 16 + 24 = 56; 0xFFFFFF00 is -256, giving -200, before the image. The second 16 is
    // the patch's fixed part, and 40 is where the timbre starts in a layer.
    struct {
        size_t at;
        uint32_t value;
    } corrupt[] = {
        {12, 0x7FFFFFF0},                 // patch table entry
        {patch + 12, 0x80000000},         // layer table
        {patch + 16 + 36, 0x10000000},    // envelope
        {patch + 16 + 24, 0xFFFFFF00},    // volume curve before the image
        {patch + 16 + 40 + 24, 0x7FFFFFFF}, // sample data
        {8, 0x7FFFFFFF},                  // header size
    };
    for (auto c : corrupt) {
        bad = image;
        put32(bad, c.at, c.value);
        EXPECT_EQ(SNDbankadd(&id, bad.data(), (int)bad.size()), SND_ERR_ARGUMENT) << c.at;
        // A bank refused while its patches are resolved has already taken the slot, which must be
        // cleared again. The header size case is refused before a slot is chosen.
        EXPECT_EQ(sndbanks[0].header, nullptr);
    }
    // Too many frames and loop points past the end are fitted to the data.
    bad = image;
    // Timbre fields 12, 16 and 20 are frames, loop start and loop end. The 200 bytes hold 100
    // frames, so 1000000 becomes 100 and the loop end 999999 becomes 99, the last frame; the loop
    // start 5 already fits and stays.
    put32(bad, patch + 16 + 40 + 12, 1000000);
    put32(bad, patch + 16 + 40 + 16, 5);
    put32(bad, patch + 16 + 40 + 20, 999999);
    ASSERT_EQ(SNDbankadd(&id, bad.data(), (int)bad.size()), 8);
    const SNDSAMPLESTRUCT &s = sndbanks[id].patches[0].layers[0].sample;
    EXPECT_EQ(s.frames, 100);
    EXPECT_EQ(s.loopstart, 5);
    EXPECT_EQ(s.loopend, 99);
    EXPECT_EQ(SNDbankshort(id), 1) << "the cut sample is counted";
    SNDbankremove(id);
    ASSERT_EQ(SNDbankadd(&id, image.data(), (int)image.size()), 8);
    EXPECT_EQ(SNDbankshort(id), 0) << "every sample whole";
    SNDbankremove(id);
    EXPECT_EQ(SNDbankshort(id), SND_ERR_ARGUMENT) << "no such bank";
    // Every truncation of a bank is refused or registers inside its bytes.
    std::vector<uint8_t> game = KIT_BuildBank(KIT_GameBank());
    // The header size the image declares. A cut shorter than this must fail, because the declared
    // size then exceeds the bytes given.
    size_t header = get32(game, 8);
    for (size_t n = 0; n < header + 64; n += 61) {
        std::vector<uint8_t> cut(game.begin(), game.begin() + (long)n);
        int r = SNDbankadd(&id, cut.data(), (int)cut.size());
        // Frees the slot for the next length; otherwise successful cuts could use up the ten slots
        // and later ones would fail for the wrong reason.
        if (r >= 0)
            SNDbankremove(id);
        // From the header size on, both outcomes are allowed: a cut there may still lose sample
        // data that a patch points to, which refuses the bank.
        EXPECT_TRUE(r < 0 || n >= header) << n;
    }
}

TEST_F(SoundBankThreaded, TaggedPatchWithoutALayerIsMinusOne)
{
    // "PT", subtype 0, no flags, one tag record and the end.
    std::vector<uint8_t> b(12 + 4, 0);
    memcpy(b.data(), "BNKl", 4);
    b[4] = 2;
    b[6] = 1;
    // The only table entry is at 12 and counts from itself, so 4 names position 16, where the
    // patch bytes are appended next.
    put32(b, 12, 4);
    const uint8_t pt[] = {'P', 'T', 0, 0, 14, 1, 100, 0xFC, 0xFF};
    b.insert(b.end(), pt, pt + sizeof pt);
    // Written last, once the full length is known, since the declared size may not exceed the
    // bytes registered.
    put32(b, 8, (uint32_t)b.size());
    int id = -1;
    EXPECT_EQ(SNDbankadd(&id, b.data(), (int)b.size()), SND_ERR_STATE);
    EXPECT_EQ(sndbanks[0].header, nullptr);
    // A stream that runs off the image is refused as a bad argument.
    b.pop_back();
    // Without this the bank would be refused for its declared size and the cut stream would not be
    // reached.
    put32(b, 8, (uint32_t)b.size());
    EXPECT_EQ(SNDbankadd(&id, b.data(), (int)b.size()), SND_ERR_ARGUMENT);
    // A layer makes it a patch.
    b.push_back(0xFD);
    b.push_back(0xFF);
    put32(b, 8, (uint32_t)b.size());
    EXPECT_EQ(SNDbankadd(&id, b.data(), (int)b.size()), 8);
    // The record 14, 1, 100 is a tag, a length of one and the value, which arrives as the layer's
    // volume.
    EXPECT_EQ(sndbanks[id].patches[0].layers[0].volume, 100);
}

// Tag values are read high byte first, unlike the little-endian bank fields. The first byte's top
// bit gives the sign at each length: 0xFFFE is -2 in two bytes, while 0x00005622 is 22050. No
// bytes, or five, give 0. This needs no library start, hence the plain TEST.
TEST(SoundTagValue, BigEndianSignExtended)
{
    struct {
        std::vector<uint8_t> bytes;
        int32_t value;
    } cases[] = {
        {{0xFF, 0xFE}, -2},
        {{0x80, 0x00, 0x00}, -8388608},
        {{0x7F}, 127},
        {{0x80}, -128},
        {{0x00, 0x00, 0x56, 0x22}, 22050},
        {{0xFF, 0xFF, 0xFF, 0xFF}, -1},
        {{}, 0},
        {{1, 2, 3, 4, 5}, 0},
    };
    for (auto &c : cases)
        EXPECT_EQ(iSNDtagvalue(c.bytes.data(), (uint32_t)c.bytes.size()), c.value);
}

// Two voices on one bank and one on another show that removal picks voices by bank number: h1 and
// h2 must be done, h3 must still play.
TEST_F(SoundBankThreaded, RemovingABankStopsItsVoices)
{
    std::vector<uint8_t> a = KIT_BuildBank(KIT_GameBank());
    std::vector<uint8_t> b = KIT_BuildBank(KIT_FrontEndBank());
    int ida, idb;
    ASSERT_EQ(SNDbankadd(&ida, a.data(), (int)a.size()), 8);
    ASSERT_EQ(SNDbankadd(&idb, b.data(), (int)b.size()), 8);
    SNDPLAYDEFSTRUCT d;
    SNDplaysetdef(&d);
    d.bank = (int8_t)ida;
    d.patch = 40;
    int h1 = SNDplay(&d);
    d.patch = 25;
    int h2 = SNDplay(&d);
    d.bank = (int8_t)idb;
    d.patch = 5;
    int h3 = SNDplay(&d);
    ASSERT_GE(h1, 0);
    ASSERT_GE(h2, 0);
    ASSERT_GE(h3, 0);
    EXPECT_EQ(SNDbankremove(ida), 0);
    EXPECT_EQ(SNDdone(h1), 1);
    EXPECT_EQ(SNDdone(h2), 1);
    EXPECT_EQ(SNDdone(h3), 0);
    // The same test for a live voice that SNDbankremove uses, so none it should have stopped can
    // slip through.
    for (int s = 0; s < SND_VOICES; s++) {
        if (sndvoices[s].state != 0 && sndvoices[s].handle >= 0) {
            EXPECT_EQ(sndvoices[s].bank, idb);
        }
    }
    d.bank = (int8_t)ida;
    EXPECT_EQ(SNDplay(&d), SND_ERR_ARGUMENT);
    EXPECT_EQ(SNDbankremove(idb), 0); // before its image goes
    EXPECT_EQ(SNDdone(h3), 1);
}

TEST_F(SoundBankThreaded, ABankBuiltPatchByPatch)
{
    // Patches taken out of kit banks: their sample offsets count from the
    // start of their image, which is given as the sample data.
    std::vector<uint8_t> fixed = KIT_BuildBank(onepatch());
    KITBANKSTRUCT t = onepatch();
    t.patches[0].kind = KITPATCH_TAGGED;
    std::vector<uint8_t> tagged = KIT_BuildBank(t);
    EXPECT_EQ(SNDbankheadersizefor(4), 28);
    // Filled with 0xAA so that the comparison below also proves the unused byte 5 is cleared by
    // SNDbankcreate.
    std::vector<uint8_t> memory(28, 0xAA);
    EXPECT_EQ(SNDbankcreate(4, memory.data(), 27), SND_ERR_ARGUMENT);
    EXPECT_EQ(SNDbankcreate(0, memory.data(), 28), SND_ERR_ARGUMENT);
    // Unlike SNDbankadd, this returns the slot number itself. The size is 12 + 4 * 4 = 28, so 27
    // above is one byte short.
    int id = SNDbankcreate(4, memory.data(), 28);
    ASSERT_EQ(id, 0);
    EXPECT_EQ(memcmp(memory.data(), "BNKl\x02\x00\x04\x00\x1c\x00\x00\x00", 12), 0);
    EXPECT_EQ(SNDbankheadersize(id), 28);
    int number = -1;
    for (const std::vector<uint8_t> *image : {&fixed, &tagged}) {
        // Cuts the patch out from its start to the end of the header. Its inner offsets count from
        // their own fields, so they still hold in the slice; sample offsets do not, hence the
        // whole image as sample data.
        size_t at = 12 + get32(*image, 12);
        size_t end = get32(*image, 8);
        EXPECT_EQ(SNDpatchadd(id, &number, image->data() + at, (int)(end - at), image->data(), (int)image->size()),
                  8);
    }
    // Each patch goes into the first empty entry: the fixed one into 0, the tagged one into 1.
    EXPECT_EQ(number, 1);
    EXPECT_EQ(SNDpatchadd(id, &number, fixed.data(), 3, nullptr, 0), SND_ERR_ARGUMENT);
    EXPECT_EQ(SNDpatchadd(5, &number, fixed.data(), 40, nullptr, 0), SND_ERR_ARGUMENT);
    SNDPLAYDEFSTRUCT d;
    SNDplaysetdef(&d);
    d.bank = (int8_t)id;
    for (int patch = 0; patch < 2; patch++) {
        d.patch = patch;
        int h = SNDplay(&d);
        EXPECT_GE(h, 0);
        // The low five bits of a handle pick its channel.
        EXPECT_EQ(sndchannels[h & 31].frames, 100);
    }
    d.patch = 2;
    EXPECT_EQ(SNDplay(&d), SND_ERR_ARGUMENT);
    // An empty entry is a missing patch; a record of no format the library
    // plays is a wrong tag.
    sndbanks[id].patches[2].kind = 3;
    EXPECT_EQ(SNDplay(&d), SND_ERR_TAG);
    sndbanks[id].patches[2].kind = SNDPATCH_NONE;
    EXPECT_EQ(SNDbankremove(id), 0);
}

TEST_F(SoundBankThreaded, ABankLivesOnInItsHeaderCopy)
{
    FatalHookScope hook(recordingfatal);
    std::vector<uint8_t> game = KIT_BuildBank(KIT_GameBank());
    int id;
    ASSERT_EQ(SNDbankadd(&id, game.data(), (int)game.size()), 8);
    int size = SNDbankheadersize(id);
    ASSERT_EQ((uint32_t)size, get32(game, 8));
    std::vector<uint8_t> copy((size_t)size);
    ASSERT_EQ(SNDbankheadercopy(copy.data(), id), 0);
    // The loaded header goes; the sample data after it stays.
    std::fill(game.begin(), game.begin() + size, 0xEE);
    SNDPLAYDEFSTRUCT d;
    SNDplaysetdef(&d);
    d.bank = (int8_t)id;
    for (int patch : {25, 26, 40}) {
        d.patch = patch;
        EXPECT_GE(SNDplay(&d), 0) << patch;
    }
    // A timbre still read from the spoiled header would fail its tag check and be recorded here.
    EXPECT_EQ(fatalrecord().count.load(), 0);
    // A tagged patch with a header size field: its own copy.
    int pt = SNDpatheadersize(id, 26);
    ASSERT_GT(pt, 8);
    std::vector<uint8_t> patch((size_t)pt);
    ASSERT_EQ(SNDpatheadercopy(patch.data(), id, 26), 0);
    // Now the bank copy is spoiled too, so patch 26 can only play from its own copy. The codes
    // below still come out right because version, count and patch kind are kept in the slot and
    // not read from the header.
    std::fill(copy.begin(), copy.end(), 0xEE);
    d.patch = 26;
    EXPECT_GE(SNDplay(&d), 0);
    EXPECT_EQ(sndbanks[id].patches[26].image, patch.data());
    EXPECT_EQ(SNDpatheadersize(id, 40), SND_ERR_TAG); // a fixed patch
    // The bank has 66 patches, numbered 0 to 65, so 66 is the first number out of range.
    EXPECT_EQ(SNDpatheadersize(id, 66), SND_ERR_ARGUMENT);
    EXPECT_EQ(SNDbankremove(id), 0);
}

// Registering checks only the rate, compression kind and data position of a sample; tag, version
// and bit depth wait until it is played. So these banks register with 8 and fail in SNDplay.
TEST_F(SoundBankThreaded, ABadTimbreIsRefusedWhenPlayed)
{
    FatalHookScope hook(recordingfatal);
    std::vector<uint8_t> image = KIT_BuildBank(onepatch());
    // The timbre starts 40 bytes into the first layer, which follows the patch's 16 fixed bytes.
    size_t timbre = 12 + get32(image, 12) + 16 + 40;
    struct {
        size_t at;
        uint8_t value;
        int result;
        const char *message;
    } cases[] = {
        {timbre + 0, 'X', SND_ERR_TAG, "iSNDplaytimbre - INVALID TIMBRE ID.\n"},
        {timbre + 4, 1, SND_ERR_VERSION, "iSNDplaytimbre - INVALID TIMBRE VERSION.\n"},
        {timbre + 5, 12, SND_ERR_TAG, "iSNDplaytimbre - INVALID SAMPLE FORMAT.\n"},
    };
    for (auto c : cases) {
        std::vector<uint8_t> bad = image;
        bad[c.at] = c.value;
        int id;
        ASSERT_EQ(SNDbankadd(&id, bad.data(), (int)bad.size()), 8);
        SNDPLAYDEFSTRUCT d;
        SNDplaysetdef(&d);
        d.bank = (int8_t)id;
        d.patch = 0;
        EXPECT_EQ(SNDplay(&d), c.result);
        EXPECT_EQ(fatalrecord().last, c.message);
        // A refused play must not leave a voice taken.
        for (const SNDVOICESTRUCT &v : sndvoices)
            EXPECT_EQ(v.state, 0);
        SNDbankremove(id);
    }
}

// A sample whose compression kind the mixer has no codec for (a damaged
// byte), or whose format the kind cannot carry, would end the program when
// it plays: its bank is refused when registered, by either patch kind,
// with the slot left free and nothing fatal. The kinds the mixer plays
// register.
TEST_F(SoundBankThreaded, ASampleTheMixerCannotPlayIsRefusedAtRegistration)
{
    FatalHookScope hook(recordingfatal);
    // Kinds 2 and 7 need 16-bit samples, mono or stereo; 8 and 9 need 16-bit mono; 0 passes with
    // 8-bit stereo. For a tagged patch, -1 is stored as the single byte 0xFF.
    const struct {
        int kind, bits, channels, compression, result;
    } cases[] = {
        {KITPATCH_FIXED, 16, 1, 5, SND_ERR_ARGUMENT},   // no such kind
        {KITPATCH_FIXED, 16, 2, 3, SND_ERR_ARGUMENT},
        {KITPATCH_FIXED, 16, 1, 255, SND_ERR_ARGUMENT},
        {KITPATCH_FIXED, 8, 1, 2, SND_ERR_ARGUMENT},    // ADPCM of 8-bit samples
        {KITPATCH_FIXED, 8, 2, 7, SND_ERR_ARGUMENT},
        {KITPATCH_FIXED, 16, 2, 8, SND_ERR_ARGUMENT},   // speech in stereo
        {KITPATCH_TAGGED, 16, 1, 5, SND_ERR_ARGUMENT},
        {KITPATCH_TAGGED, 16, 1, -1, SND_ERR_ARGUMENT},
        {KITPATCH_TAGGED, 8, 1, 9, SND_ERR_ARGUMENT},
        {KITPATCH_FIXED, 8, 2, 0, 8},
        {KITPATCH_FIXED, 16, 2, 2, 8},
        {KITPATCH_FIXED, 16, 1, 7, 8},
        {KITPATCH_FIXED, 16, 1, 9, 8},
        {KITPATCH_TAGGED, 16, 2, 7, 8},
        {KITPATCH_TAGGED, 16, 1, 8, 8},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << "kind " << c.kind << ", " << c.bits << " bits, " << c.channels
                                        << " channels, compression " << c.compression);
        KITBANKSTRUCT bank = onepatch();
        bank.samples[0].bits = c.bits;
        bank.samples[0].channels = c.channels;
        bank.patches[0].kind = c.kind;
        std::vector<uint8_t> image = KIT_BuildBank(bank);
        if (c.kind == KITPATCH_FIXED) {
            // Byte 7 of the timbre holds the compression kind. It is changed in the finished
            // image, so the rest stays as the kit built it.
            image[12 + get32(image, 12) + 16 + 40 + 7] = (uint8_t)c.compression;
        } else {
            // The sample header's compression tag, written as 0 in one byte.
            const uint8_t zero[3] = {0x83, 1, 0};
            // Looks for tag 0x83, length 1, value 0. The sample bytes are 0x10 throughout, so they
            // cannot match by accident.
            auto at = std::search(image.begin(), image.end(), zero, zero + 3);
            ASSERT_NE(at, image.end());
            at[2] = (uint8_t)c.compression;
        }
        int id = -1;
        EXPECT_EQ(SNDbankadd(&id, image.data(), (int)image.size()), c.result);
        // Only a registered bank may hold the slot; the removal below then empties it for the next
        // case, which again expects slot 0.
        EXPECT_EQ(sndbanks[0].header != nullptr, c.result > 0);
        EXPECT_EQ(fatalrecord().count.load(), 0) << fatalrecord().last;
        SNDbankremove(-1);
    }
}

TEST_F(SoundBankThreaded, NotInitialised)
{
    SNDrestore();
    int id;
    // The tag is valid, but version 0 implies 128 table entries, or 8 + 128 * 4 = 520 bytes.
    // Getting SND_ERR_NOTINIT for these 16 shows that the start-up check comes before the size
    // checks.
    uint8_t b[16] = {'B', 'N', 'K', 'l'};
    EXPECT_EQ(SNDbankadd(&id, b, 16), SND_ERR_NOTINIT);
    EXPECT_EQ(SNDbankremove(0), SND_ERR_NOTINIT);
}

} // namespace
