// The bank: run coding, checks of damaged banks, frame totals, the kit's
// banks, and the pitchers' banks by name and by load.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <unistd.h>

#include "game/league/clubs.h"
#include "game/league/playerdb.h"
#include "game/render/motiontest.h"
#include "lib/cmn/msg.h"
#include "lib/cmn/fataltest.h"
#include "lib/cmn/mem.h"
#include "tools/datakit/datakit.h"

namespace {

// The top byte is cast before its shift because a byte promotes to int, and a value of 0x80 or
// more shifted by 24 would reach the sign bit. The three lower bytes fit in an int.
uint32_t rd32(const std::vector<uint8_t> &b, size_t at)
{
    return b[at] | b[at + 1] << 8 | b[at + 2] << 16 | static_cast<uint32_t>(b[at + 3]) << 24;
}
// Stores the low 16 bits of v, low byte first, so 703 (0x2BF) becomes BF 02. The vector is not
// grown, so at + 1 must already lie inside it.
void wr16(std::vector<uint8_t> &b, size_t at, int v)
{
    b[at] = static_cast<uint8_t>(v);
    b[at + 1] = static_cast<uint8_t>(v >> 8);
}
// Low byte first, the order rd32 reads back. All four bytes must already exist in the vector.
void wr32(std::vector<uint8_t> &b, size_t at, uint32_t v)
{
    for (int i = 0; i < 4; i++)
        b[at + i] = static_cast<uint8_t>(v >> (8 * i));
}

} // namespace

// A tag's top two bits give the kind of run (00 is 16-bit, 01 is 8-bit, 10 is 4-bit, 11 is zeros)
// and its low six bits give the count less one. In the first case 0x82 is a 4-bit run of 3, 0x1F
// holds 1 and -1, 0x3A holds 3 and a spare nibble, and 0xC1 adds two zeros: five samples from four
// bytes.
TEST(MotionDecode, RunKinds)
{
    struct CASE {
        std::vector<uint8_t> bytes;
        std::vector<int16_t> samples;
        size_t used;
    } cases[] = {
        // A 4-bit run of 3 takes two bytes; the low nibble of the second is
        // unused and the next tag starts on the byte after it.
        {{0x82, 0x1F, 0x3A, 0xC1}, {1, -1, 3, 0, 0}, 4},
        // A 4-bit run of 4 also takes two bytes.
        {{0x83, 0x78, 0x9F}, {7, -8, -7, -1}, 3},
        // 16-bit values are big-endian; 8-bit ones are sign-extended.
        {{0x01, 0x12, 0x34, 0xFF, 0xFE, 0x40, 0x80}, {0x1234, -2, -128}, 7},
        // 64 zeros in one tag.
        {{0xFF}, std::vector<int16_t>(64, 0), 1},
    };
    for (const CASE &c : cases) {
        // Two extra elements hold 999, a value no case expects, so a write just past the count
        // shows up.
        std::vector<int16_t> out(c.samples.size() + 2, 999);
        size_t used = MOTION_DecodeKeys(out.data(), static_cast<int>(c.samples.size()), c.bytes.data(),
                                        c.bytes.data() + c.bytes.size());
        EXPECT_EQ(used, c.used);
        for (size_t i = 0; i < c.samples.size(); i++)
            EXPECT_EQ(out[i], c.samples[i]) << "sample " << i;
        EXPECT_EQ(out[c.samples.size()], 999) << "nothing past the count";
    }
}

// A return of 0 means refused. A refused call may still have written samples below n, so only the
// elements from n on are checked.
TEST(MotionDecode, DamagedRunsAreRefusedAndNeverOverrun)
{
    struct CASE {
        std::vector<uint8_t> bytes;
        int n;
    } cases[] = {
        {{0xC2}, 2},             // three zeros where two are asked for
        {{0x01, 0x12}, 2},       // a 16-bit run cut short
        {{0x42, 0x01}, 3},       // an 8-bit run cut short
        {{0x83, 0x12}, 4},       // a 4-bit run cut short
        {{0xC0}, 3},             // the runs end before the count
        {{}, 1},
    };
    for (const CASE &c : cases) {
        // Four guard elements follow the count. In the first case tag 0xC2 stands for three zeros
        // but n is 2, so a decoder that wrote the whole run before comparing would change out[2].
        std::vector<int16_t> out(c.n + 4, 999);
        EXPECT_EQ(MOTION_DecodeKeys(out.data(), c.n, c.bytes.data(), c.bytes.data() + c.bytes.size()), 0u);
        for (int i = c.n; i < c.n + 4; i++)
            EXPECT_EQ(out[i], 999);
    }
}

TEST(MotionDecode, KitCodingRoundTrips)
{
    std::vector<int16_t> samples;
    // Every third sample is zero, since 7919 leaves 2 when divided by 3. The others are shifted
    // right by 0 to 11 bits so that all value widths occur: i = 1 gives -12081 >> 1 = -6041, which
    // needs 16 bits, while i = 11 gives -12891 >> 11 = -7, which fits in 4.
    for (int i = 0; i < 67; i++)
        samples.push_back(static_cast<int16_t>((i * 7919) % 3 == 0 ? 0 : ((i * 7919 % 40000) - 20000) >> (i % 12)));
    std::vector<uint8_t> coded = KIT_CodeKeys(samples);
    std::vector<int16_t> out(67);
    // Equality with the coded size also shows that the coder leaves no bytes behind the last run.
    EXPECT_EQ(MOTION_DecodeKeys(out.data(), 67, coded.data(), coded.data() + coded.size()), coded.size());
    EXPECT_EQ(out, samples);
}

// A block lasts 1 << shift frames, the shift being motionblock's second argument, and a sequence's
// total is the sum over its blocks. Shifts 0, 2, 3 and 0 give 1 + 4 + 8 + 1 = 14 frames.
TEST(MotionBank, FrameTotals)
{
    std::vector<KITSEQUENCESTRUCT> all = kitsequences();
    all[0] = motionsequence(20, 600, 0, {motionblock(20, 0, false, 0, 0, 0, 0)});
    all[1] = motionsequence(17, 600, 0,
                            {motionblock(17, 0, false, 0, 0, 0, 0), motionblock(17, 2, false, 0, 0, 0, 1),
                             motionblock(17, 3, false, 0, 0, 0, 1), motionblock(17, 0, false, 0, 0, 0, 1)});
    attachbank(all);
    EXPECT_EQ(MOTION_GetFrameTotal(0), 1);
    EXPECT_EQ(MOTION_GetFrameTotal(1), 1 + 4 + 8 + 1);
    EXPECT_EQ(MOTION_GetSequence(1)->blockCount, 4);
    EXPECT_EQ(MOTION_GetSequence(1)->jointCount, 17);
    EXPECT_EQ(MOTION_GetSequenceRate(1), 600);
    EXPECT_EQ(MOTION_GetSequence(216), nullptr);
    EXPECT_EQ(MOTION_GetSequence(0x8000), nullptr) << "no pitcher bank yet";
}

TEST(MotionBank, KitBanksAreSoundAndCarryWhatTheGameUses)
{
    std::vector<uint8_t> bank = KIT_MotionBank();
    const char *why = nullptr;
    // This is an ASSERT because everything below dereferences sequences of the attached bank. The
    // reason is printed only on failure, when the check has had cause to set it.
    ASSERT_EQ(MOTION_CheckBank(bank.data(), bank.size(), &why), 0) << why;
    ASSERT_EQ(MOTION_AttachBank(bank.data(), bank.size()), 1);
    EXPECT_EQ(motionskeletons[0].jointCount, 1);
    EXPECT_EQ(motionskeletons[1].jointCount, 20);
    EXPECT_EQ(motionskeletons[2].jointCount, 17);
    // Frames the game logic waits for.
    const int least[][2] = {{99, 41}, {95, 41}, {123, 79}, {118, 90}, {121, 44}, {147, 42}, {117, 35},
                            {134, 45}, {0, 16},  {163, 30}, {165, 34}, {167, 22}, {211, 47}, {213, 47},
                            {129, 33}, {57, 61}, {65, 57},  {83, 49}};
    // Each pair is a sequence and the fewest frames it may have: {0, 16} fails at a total of 15. A
    // longer sequence passes, so the kit's animation can grow but not shrink below these.
    for (const auto &l : least)
        EXPECT_GE(MOTION_GetFrameTotal(l[0]), l[1]) << "sequence " << l[0];
    for (int n : {11, 106, 107, 108, 140, 156, 157})
        EXPECT_TRUE(MOTION_GetSequence(n)->flags & MOTIONFLAG_LOOP) << n;
    for (int n : {112, 114, 123, 214}) {
        const MOTIONSEQUENCESTRUCT *s = MOTION_GetSequence(n);
        EXPECT_TRUE(s->flags & MOTIONFLAG_ROOTMOTION) << n;
        EXPECT_NE(s->totalX != 0 || s->totalZ != 0, false) << n;
    }
    for (int n : {112, 114, 117, 123, 129})
        EXPECT_TRUE(MOTION_GetSequence(n)->flags & MOTIONFLAG_LOCK) << n;
    for (int n = 0; n < MOTION_MODELS; n++) {
        // The limit here is tighter than the bank check's own, which is tried with 703 in
        // DamagedBanksAreRefused.
        EXPECT_LE(motionmodels[n].vertexCount, 512) << n;
        EXPECT_GT(motionmodels[n].quadCount + motionmodels[n].triangleCount, 0u) << n;
    }
    EXPECT_EQ(motionmodels[1].vertexCount, 8) << "the base bag";
    EXPECT_EQ(motionmodels[2].vertexCount, 25) << "the bat";
    // Every frame event key of the player's table is a key with its flag.
    const int keys[][2] = {{0, 2}, {0, 5}, {2, 13}, {118, 89}, {123, 78}, {165, 33}, {99, 40}, {159, 34}};
    for (const auto &k : keys) {
        const MOTIONSEQUENCESTRUCT *s = MOTION_GetSequence(k[0]);
        // A block holds 3 samples for each joint and 4 more; the last of all has the shift in its
        // low byte and the event flags in its high byte. Frame starts at -1 so that block 0, which
        // lasts one frame, ends on frame 0.
        int n = 3 * s->jointCount + 4, frame = -1;
        bool found = false;
        for (int b = 0; b < s->blockCount; b++) {
            int16_t samples[MOTION_MAXSAMPLES];
            // A block's coded length is not stored, so the end passed is the worst case: a 16-bit
            // run of a single sample takes three bytes, hence 3 * n for n samples. Decoding stops
            // at the count.
            ASSERT_NE(MOTION_DecodeKeys(samples, n, s->blocks[b], s->blocks[b] + 3 * n), 0u);
            // Adding the shifted length first gives the frame on which this block's key falls.
            // With shifts 0, 2 and 3 the keys are on frames 0, 4 and 12.
            frame += 1 << (samples[n - 1] & 0xFF);
            found |= frame == k[1] && (samples[n - 1] & 0xFF00) != 0;
        }
        EXPECT_TRUE(found) << k[0] << " " << k[1];
    }
    // A bank's number is 100 * a + b, the same sum that forms its file name. The size limit is the
    // one the bank check enforces: 11,251 bytes are refused in DamagedPitcherBanksAreRefused.
    for (const PITCHERBANKSTRUCT &p : pitcherbanks) {
        std::vector<uint8_t> pb = KIT_PitcherBank(100 * p.a + p.b);
        EXPECT_LE(pb.size(), 11250u);
        EXPECT_EQ(MOTION_CheckPitcherBank(pb.data(), pb.size(), &why), 0) << why;
    }
}

// Damaged main banks: each is refused, and a refused bank changes nothing.
// Posing reads the rows decoded at attach time: they must be the blocks of
// the bank attached now, also after another pitcher's bank replaced one.
TEST(MotionBank, DecodedRowsFollowTheAttachedBlocks)
{
    // Decodes every block again from its coded bytes and compares the result with the tables kept
    // in the sequence. An ASSERT inside a lambda leaves only the lambda, so a failure in one range
    // does not stop the later calls.
    auto same = [](int first, int count) {
        for (int n = first; n < first + count; n++) {
            const MOTIONSEQUENCESTRUCT *s = MOTION_GetSequence(n);
            ASSERT_NE(s, nullptr) << n;
            int samples = 3 * s->jointCount + 4;
            for (int k = 0; k < s->blockCount; k++) {
                int16_t row[MOTION_MAXSAMPLES];
                ASSERT_NE(MOTION_DecodeKeys(row, samples, s->blocks[k], s->blocks[k] + 3 * samples), 0u);
                for (int i = 0; i < samples; i++)
                    ASSERT_EQ(s->samples[k][i], row[i]) << "sequence " << n << " block " << k << " sample " << i;
                // The keys add up from block 0 and the steps join each key
                // to the one before it.
                for (int j = 0; j < s->jointCount; j++) {
                    // Left unset for block 0, which has no key before it; the comparison with
                    // steps below is skipped there too.
                    int16_t step[3];
                    if (k > 0)
                        MOTION_AngleDelta(s->keys[k - 1][j], s->keys[k][j], step, row[samples - 1] & 0xFF);
                    for (int a = 0; a < 3; a++) {
                        // Joint j's three angles start at sample 3 + 3 * j, after three samples
                        // that belong to no joint. Block 0 holds the angles themselves and later
                        // blocks hold differences, so each key needs the one before it. The cast
                        // wraps the sum to 16 bits, so 32767 + 1 becomes -32768.
                        int16_t key = static_cast<int16_t>(row[3 + 3 * j + a] + (k > 0 ? s->keys[k - 1][j][a] : 0));
                        ASSERT_EQ(s->keys[k][j][a], key) << "sequence " << n << " block " << k << " joint " << j;
                        if (k > 0) {
                            ASSERT_EQ(s->steps[k][j][a], step[a]) << "sequence " << n << " block " << k;
                        }
                    }
                }
            }
        }
    };
    std::vector<uint8_t> bank = KIT_MotionBank();
    ASSERT_EQ(MOTION_AttachBank(bank.data(), bank.size()), 1);
    same(0, MOTION_MAINSEQUENCES);
    // The second bank is attached over the first with no reset between them, so rows left from
    // bank 6 would fail the comparison for 101.
    for (int number : {6, 101}) {
        std::vector<uint8_t> pitcher = KIT_PitcherBank(number);
        ASSERT_EQ(MOTION_AttachPitcherBank(pitcher.data(), pitcher.size()), 1);
        same(MOTION_PITCHERBANK, 2);
    }
}

TEST(MotionBank, DamagedBanksAreRefused)
{
    const std::vector<uint8_t> good = KIT_MotionBank();
    // Sequence records are 16 bytes: joint count at 0, rate at 2, block count at 6 and the offset
    // of the block list at 12. Sequence 160 is used where the case needs a 17-joint block.
    const size_t seq5 = MOTIONBANK_SEQUENCES + 16 * 5, seq160 = MOTIONBANK_SEQUENCES + 16 * 160;
    // Position of sequence 5's first list entry. Entries are 4 bytes, each the offset of a block
    // from the start of the keys, so the second block's entry is at seq5list + 4.
    const size_t seq5list = MOTIONBANK_BLOCKLISTS + rd32(good, seq5 + 12);
    // Each case spoils one thing in a fresh copy of the good bank. Offsets are read from the
    // untouched original, so they stay right whatever the damage does to the copy.
    struct CASE {
        const char *what;
        std::function<void(std::vector<uint8_t> &)> damage;
    } cases[] = {
        {"short", [](std::vector<uint8_t> &b) { b.resize(MOTIONBANK_MINBYTES - 1); }},
        {"21 joints", [](std::vector<uint8_t> &b) { wr32(b, MOTIONBANK_SKELETONS + 12, 21); }},
        {"parent table outside", [](std::vector<uint8_t> &b) { wr32(b, MOTIONBANK_SKELETONS + 16, 79); }},
        {"bone table outside", [](std::vector<uint8_t> &b) { wr32(b, MOTIONBANK_SKELETONS + 20, 300); }},
        {"parent cycle", [&](std::vector<uint8_t> &b) {
             // Joints 1 and 2 become each other's parent. Both numbers are within range, so only a
             // check that follows the order or chain of parents can refuse this.
             size_t parents = MOTIONBANK_PARENTS + rd32(good, MOTIONBANK_SKELETONS + 16);
             wr16(b, parents + 2 * 1, 2);
             wr16(b, parents + 2 * 2, 1);
         }},
        {"parent beyond the joints", [&](std::vector<uint8_t> &b) {
             // The skeleton has joints 0 to 19, so 20 is the first parent number outside it.
             // Entries are 2 bytes, which makes + 2 joint 1's parent.
             wr16(b, MOTIONBANK_PARENTS + rd32(good, MOTIONBANK_SKELETONS + 16) + 2, 20);
         }},
        {"rate 0", [&](std::vector<uint8_t> &b) { wr16(b, seq5 + 2, 0); }},
        {"22 sample joints", [&](std::vector<uint8_t> &b) { wr16(b, seq5, 22); }},
        {"no block", [&](std::vector<uint8_t> &b) { wr16(b, seq5 + 6, 0); }},
        {"block list outside", [&](std::vector<uint8_t> &b) { wr32(b, seq5 + 12, 12144 - 4); }},
        {"block outside", [&](std::vector<uint8_t> &b) { wr32(b, seq5list, 314172); }},
        {"run past the count", [&](std::vector<uint8_t> &b) {
             // 64 zeros in a block of 55 samples (17 joints).
             b[MOTIONBANK_KEYS + rd32(good, MOTIONBANK_BLOCKLISTS + rd32(good, seq160 + 12))] = 0xFF;
         }},
        {"16-bit run past the keys", [&](std::vector<uint8_t> &b) {
             // Block 0 is moved to the very last byte of the keys, and 0x3F there asks for 64
             // samples of 16 bits. Their 128 bytes would have to come from the model records that
             // follow.
             wr32(b, seq5list, MOTIONBANK_MODELS - MOTIONBANK_KEYS - 1);
             b[MOTIONBANK_MODELS - 1] = 0x3F;
         }},
        {"first block longer than a frame", [&](std::vector<uint8_t> &b) {
             // Point block 0 at block 1 of the same sequence.
             wr32(b, seq5list, rd32(good, seq5list + 4));
         }},
        {"model skeleton", [](std::vector<uint8_t> &b) { wr16(b, MOTIONBANK_MODELS + 40 * 3, 3); }},
        {"model too large", [](std::vector<uint8_t> &b) { wr16(b, MOTIONBANK_MODELS + 40 * 3 + 2, 703); }},
        {"model vertices outside", [](std::vector<uint8_t> &b) { wr32(b, MOTIONBANK_MODELS + 40 * 3 + 8, 62616); }},
        {"quads outside", [](std::vector<uint8_t> &b) { b.resize(b.size() - 1); }},
        {"quad corner", [&](std::vector<uint8_t> &b) {
             // The first quad corner of model 14 is set to the model's own vertex count. Corners
             // count from 0, so this is the smallest number that is out of range.
             size_t q = MOTIONBANK_QUADS + rd32(good, MOTIONBANK_MODELS + 40 * 14 + 36);
             wr16(b, q, good[MOTIONBANK_MODELS + 40 * 14 + 2] | good[MOTIONBANK_MODELS + 40 * 14 + 3] << 8);
         }},
        {"blend list", [&](std::vector<uint8_t> &b) {
             wr16(b, MOTIONBANK_BLENDCOUNTS + rd32(good, MOTIONBANK_MODELS + 40 * 14 + 16), 0);
         }},
    };
    // The good bank must be attached before the loop, or there would be nothing for a refused bank
    // to leave in place.
    ASSERT_EQ(MOTION_AttachBank(good.data(), good.size()), 1);
    for (const CASE &c : cases) {
        std::vector<uint8_t> bad = good;
        c.damage(bad);
        const char *why = nullptr;
        // The check and the attach are tried separately: the check has to give a reason, and the
        // attach has to refuse by itself, without relying on the caller to have checked first.
        EXPECT_NE(MOTION_CheckBank(bad.data(), bad.size(), &why), 0) << c.what;
        EXPECT_NE(why, nullptr) << c.what;
        EXPECT_EQ(MOTION_AttachBank(bad.data(), bad.size()), 0) << c.what;
    }
    EXPECT_GT(MOTION_GetFrameTotal(5), 1) << "the good bank stays";
}

TEST(MotionBank, DamagedPitcherBanksAreRefused)
{
    // The cases below rely on the header's layout: the sequence count at 0, the offset of the
    // records at 4 and the key base at 12. Offsets equal to the file's size are the first ones
    // outside it.
    const std::vector<uint8_t> good = KIT_PitcherBank(6);
    ASSERT_EQ(MOTION_CheckPitcherBank(good.data(), good.size(), nullptr), 0);
    // Every shorter file is refused.
    for (size_t n = 0; n < good.size(); n++)
        EXPECT_NE(MOTION_CheckPitcherBank(good.data(), n, nullptr), 0) << n;
    struct CASE {
        const char *what;
        std::function<void(std::vector<uint8_t> &)> damage;
    } cases[] = {
        {"no sequence", [](std::vector<uint8_t> &b) { wr32(b, 0, 0); }},
        {"three sequences", [](std::vector<uint8_t> &b) { wr32(b, 0, 3); }},
        {"over 11,250 bytes", [](std::vector<uint8_t> &b) { b.resize(11251); }},
        {"records outside", [](std::vector<uint8_t> &b) { wr32(b, 4, static_cast<uint32_t>(b.size())); }},
        {"key base outside", [](std::vector<uint8_t> &b) { wr32(b, 12, static_cast<uint32_t>(b.size())); }},
        {"rate 0", [](std::vector<uint8_t> &b) { wr16(b, rd32(b, 4) + 2, 0); }},
    };
    for (const CASE &c : cases) {
        std::vector<uint8_t> bad = good;
        c.damage(bad);
        EXPECT_NE(MOTION_CheckPitcherBank(bad.data(), bad.size(), nullptr), 0) << c.what;
    }
}

// ---------------------------------------------------------------------------
// Pitcher banks by name and by load.

class PitcherBankTest : public testing::Test {
protected:
    std::string folder;
    char here[4096] = {};

    // Moves into a fresh folder, since banks are opened by bare file name in the current
    // directory. The old directory is saved before the change so that TearDown can return to it.
    void SetUp() override
    {
        motionsetup(kitsequences());
        std::string pattern = (std::filesystem::temp_directory_path() / "lbmotionXXXXXX").string();
        // mkdtemp replaces the six X characters in place, so it needs a writable buffer with its
        // own terminating zero.
        std::vector<char> name(pattern.begin(), pattern.end());
        name.push_back(0);
        ASSERT_NE(mkdtemp(name.data()), nullptr);
        folder = name.data();
        ASSERT_NE(getcwd(here, sizeof here), nullptr);
        ASSERT_EQ(chdir(folder.c_str()), 0);
        // Two pitchers, one a side, in roster slot 3 with pitcher index 2.
        for (int side = 0; side < 2; side++) {
            ACTORSTRUCT &p = gamestate.actors[10 * side + 1];
            // The low part of the word is the roster slot and LINEUP_SIDE marks the second side.
            // The lookup goes from slot 3 of that side to pitcher index 2, the ratings entry that
            // bank() changes.
            p.lineupword = 3u | (side ? static_cast<uint32_t>(LINEUP_SIDE) : 0u);
            gamestate.play.b[PLAY_PITCHERINDEX + STATS_SIDESLOTS * side + 3] = 2;
        }
        gamestate.pitcher = &gamestate.actors[1];
    }
    // The directory is left before it is deleted, so the process is not in a removed folder when
    // the next test starts.
    void TearDown() override
    {
        EXPECT_EQ(chdir(here), 0);
        std::filesystem::remove_all(folder);
    }
    // Sets the two halves of the bank number for the pitcher SetUp placed: a = 12 and b = 5 ask
    // for yp1205.mot.
    void bank(int side, int a, int b)
    {
        PLAYERDB_SetPitcherField(&gamestate.ratings[side][2], PITCH_BANKA, a);
        PLAYERDB_SetPitcherField(&gamestate.ratings[side][2], PITCH_BANKB, b);
    }
    void write(const char *name, const std::vector<uint8_t> &bytes)
    {
        ASSERT_TRUE(KIT_WriteBytes(folder + "/" + name, bytes.data(), bytes.size()));
    }
    // A bank told apart by its delivery's frame total.
    std::vector<uint8_t> bankoflength(int blocks)
    {
        // Every block has shift 0 and so lasts one frame, which makes the frame total equal to the
        // number of blocks.
        std::vector<std::vector<int16_t>> b = {motionblock(20, 0, false, 0, 0, 0, 0)};
        for (int i = 1; i < blocks; i++)
            b.push_back(motionblock(20, 0, i == 1, 0, 0, 0, 1));
        return KIT_BuildPitcherBank({motionsequence(20, 600, 0, b)});
    }
};

// The number is 100 * a + b, padded to four digits in the name: 3 and 14 give 314 and yp0314.mot.
// In a derby the pitcher's ratings are passed over and the number is 6.
TEST_F(PitcherBankTest, Names)
{
    struct CASE {
        int a, b, derby, number;
        const char *name;
    } cases[] = {
        {0, 7, 0, 7, "yp0007.mot"},
        {12, 5, 0, 1205, "yp1205.mot"},
        {3, 14, 0, 314, "yp0314.mot"},
        {12, 5, 1, 6, "yp0006.mot"},
    };
    for (const CASE &c : cases) {
        bank(0, c.a, c.b);
        gamestate.play.b[PLAY_DERBY] = static_cast<uint8_t>(c.derby);
        int number = -1;
        char name[MOTION_BANKNAMEBYTES];
        MOTION_PitcherBankName(&number, name);
        EXPECT_EQ(number, c.number);
        EXPECT_STREQ(name, c.name);
    }
}

TEST_F(PitcherBankTest, SamePitcherDoesNotReload)
{
    bank(0, 0, 7);
    write("yp0007.mot", bankoflength(3));
    gamestate.play.b[PLAY_STRETCH] = 1;
    MOTION_LoadPitcherBank(1);
    EXPECT_EQ(gamestate.pitcher->motion.pitcherBank, 7);
    EXPECT_EQ(MOTION_GetFrameTotal(0x8000), 3);
    EXPECT_EQ(gamestate.pitcher->actionstatus, 0x10000u);
    EXPECT_EQ(gamestate.play.b[PLAY_STRETCH], 0);
    // Again with another file of that name: nothing is read, but the status
    // and the stretch byte are set as before.
    write("yp0007.mot", bankoflength(5));
    // Both values are put back to something the load must change; otherwise the results of the
    // first call would satisfy the checks below.
    gamestate.pitcher->actionstatus = 0;
    gamestate.play.b[PLAY_STRETCH] = 1;
    MOTION_LoadPitcherBank(1);
    EXPECT_EQ(MOTION_GetFrameTotal(0x8000), 3);
    EXPECT_EQ(gamestate.pitcher->actionstatus, 0x10000u);
    EXPECT_EQ(gamestate.play.b[PLAY_STRETCH], 0);
}

TEST_F(PitcherBankTest, BadBankKeepsThePreviousOne)
{
    bank(0, 0, 7);
    write("yp0007.mot", bankoflength(3));
    MOTION_LoadPitcherBank(1);
    ASSERT_EQ(MOTION_GetFrameTotal(0x8000), 3);
    std::vector<uint8_t> damaged = bankoflength(4);
    // One missing byte is enough, as every shorter file is refused by the check.
    damaged.resize(damaged.size() - 1);
    write("yp0008.mot", damaged);
    std::vector<uint8_t> large = bankoflength(4);
    large.resize(11251);
    write("yp0009.mot", large);
    // Each bad bank is named in the log, once: the bank is asked for at
    // every batter.
    int savedoutput = outputmode;
    outputmode = 2;
    testing::internal::CaptureStdout();
    // The names come round as 8, 9, 10, 8, 9, 10. Remembering only the last bad name would report
    // each of them twice, so all three have to be remembered.
    for (int pass = 0; pass < 2; pass++)
        for (int b : {8, 9, 10}) { // damaged, too large, missing
            bank(0, 0, b);
            MOTION_LoadPitcherBank(1);
            EXPECT_EQ(MOTION_GetFrameTotal(0x8000), 3) << b;
            EXPECT_EQ(gamestate.pitcher->motion.pitcherBank, 7) << "recorded only after a load: " << b;
        }
    // Capturing ends and the output mode is restored before any check on the log, so a failure
    // message is printed normally.
    std::string log = testing::internal::GetCapturedStdout();
    outputmode = savedoutput;
    for (const char *name : {"'yp0008.mot'", "'yp0009.mot'", "'yp0010.mot'"}) {
        std::string line = std::string("PITCHER BANK ") + name + " IS MISSING OR DAMAGED";
        size_t at = log.find(line);
        EXPECT_NE(at, std::string::npos) << name << "\n" << log;
        // The search for a second mention starts behind the first report and looks for the bare
        // name, so a repeat in other words is caught too.
        EXPECT_EQ(log.find(name, at + line.size()), std::string::npos) << name << "\n" << log;
    }
    // Once the file is there, the same pitcher's bank loads.
    write("yp0008.mot", bankoflength(4));
    // Being reported once must silence only the message, not later attempts to open the file.
    bank(0, 0, 8);
    MOTION_LoadPitcherBank(1);
    EXPECT_EQ(MOTION_GetFrameTotal(0x8000), 4);
    EXPECT_EQ(gamestate.pitcher->motion.pitcherBank, 8);
}

TEST_F(PitcherBankTest, EachSidesPitcherGetsHisOwnBankBack)
{
    write("yp0007.mot", bankoflength(3));
    write("yp0008.mot", bankoflength(5));
    bank(0, 0, 7);
    bank(1, 0, 8);
    MOTION_LoadPitcherBank(1);
    EXPECT_EQ(MOTION_GetFrameTotal(0x8000), 3);
    gamestate.pitcher = &gamestate.actors[11];
    MOTION_LoadPitcherBank(1);
    EXPECT_EQ(MOTION_GetFrameTotal(0x8000), 5);
    // There is one pitcher bank at a time, but the number is recorded on each pitcher's own
    // motion. Actor 1 still carries 7 here although bank 8 is the one attached, so comparing his
    // number alone would skip the reload and leave a total of 5.
    gamestate.pitcher = &gamestate.actors[1];
    MOTION_LoadPitcherBank(1);
    EXPECT_EQ(MOTION_GetFrameTotal(0x8000), 3) << "the home pitcher's delivery, not the visitor's";
}

// The stretch byte keeps its 1, which shows that the load returns before it touches any state, not
// merely before it reads a file.
TEST_F(PitcherBankTest, NoPitcherNothingHappens)
{
    gamestate.pitcher = nullptr;
    gamestate.play.b[PLAY_STRETCH] = 1;
    MOTION_LoadPitcherBank(1);
    EXPECT_EQ(gamestate.play.b[PLAY_STRETCH], 1);
}

// ---------------------------------------------------------------------------
// The game's load.

TEST(MotionInit, LoadsTheKitsBankGameAfterGame)
{
    MOTIONKITFOLDER kit;
    ASSERT_TRUE(kit.ok);
    // The cast to void * keeps compilers from warning about clearing a class type byte by byte.
    memset(static_cast<void *>(&gamestate), 0, sizeof gamestate);
    // More games than the pools could hold banks for: each load gives the
    // previous bank back, released or not.
    for (int game = 0; game < 50; game++) {
        // Odd games are freed and even ones are not, so this call meets both an empty state and a
        // bank still attached from the game before.
        MOTION_Init();
        ASSERT_NE(MOTION_GetSequence(215), nullptr) << game;
        if (game % 2)
            MOTION_Free();
    }
    MOTION_Init();
    // Init also points each motion back at its actor, which the memset above had cleared.
    EXPECT_EQ(gamestate.actors[7].motion.actor, &gamestate.actors[7]);
    EXPECT_EQ(motionmodels[2].vertexCount, 25);
    MOTION_Free();
    EXPECT_EQ(MOTION_GetSequence(0), nullptr);
}

TEST(MotionInit, AMissingOrDamagedBankIsAFatalReportNamingTheFile)
{
    MOTIONKITFOLDER kit;
    ASSERT_TRUE(kit.ok);
    FATALHOOK before = fatalhook;
    // The hook turns a fatal report into a C++ exception, so the test goes on after it and can
    // read the text.
    fatalhook = throwingfatal;
    std::vector<uint8_t> bank = KIT_MotionBank();
    // The rate is 16 bits wide and both bytes are cleared, since either one left over would make
    // it nonzero. The file stays well formed otherwise, so the report must come from the check and
    // not from the read.
    bank[MOTIONBANK_SEQUENCES + 2] = 0; // sequence 0's rate
    bank[MOTIONBANK_SEQUENCES + 3] = 0;
    ASSERT_TRUE(KIT_WriteBytes("gm99mot.mot", bank.data(), bank.size()));
    try {
        MOTION_Init();
        // Reached only if Init returned, which would mean the bank was accepted.
        ADD_FAILURE() << "no report";
    } catch (const FatalError &e) {
        EXPECT_NE(std::string(e.what()).find("'gm99mot.mot' IS DAMAGED"), std::string::npos) << e.what();
    }
    std::remove("gm99mot.mot");
    try {
        MOTION_Init();
        ADD_FAILURE() << "no report";
    } catch (const FatalError &e) {
        EXPECT_NE(std::string(e.what()).find("gm99mot.mot"), std::string::npos) << e.what();
    }
    fatalhook = before;
}

// A bank larger than memory can hold, or past 2 GiB, is said to be too
// large, with its size, before memory is asked for it (sparse files:
// nothing of them is read).
TEST(MotionInit, ABankTooLargeIsSaidToBeSo)
{
    MOTIONKITFOLDER kit;
    ASSERT_TRUE(kit.ok);
    FATALHOOK before = fatalhook;
    fatalhook = throwingfatal;
    // Measured before the first attempt, as the expected message quotes it and each failed load
    // must leave it unchanged.
    int32_t room = largestfreeblock();
    struct {
        // Wider than 32 bits signed, since the second size is past 2147483647. The first is 647
        // bytes below that limit, so it passes the format limit and is stopped by the free memory
        // instead, which gives the other message.
        uintmax_t size;
        std::string said;
    } cases[] = {
        {2147483000u, "MOTION_Init - CANNOT LOAD MOTION BANK 'gm99mot.mot': IT IS TOO LARGE (2147483000 BYTES, " +
                          std::to_string(room) + " FREE IN MEMORY)\n"},
        {3221225472u, "MOTION_Init - CANNOT LOAD MOTION BANK 'gm99mot.mot': IT IS TOO LARGE (3221225472 BYTES, AT "
                      "MOST 2147483647)\n"},
    };
    for (auto &c : cases) {
        SCOPED_TRACE(c.size);
        std::filesystem::resize_file("gm99mot.mot", c.size);
        try {
            MOTION_Init();
            ADD_FAILURE() << "no report";
        } catch (const FatalError &e) {
            EXPECT_EQ(std::string(e.what()), c.said);
        }
        // A report that leaves by exception must not hold on to memory; a block kept here would
        // also falsify the figure expected of a later load.
        EXPECT_EQ(largestfreeblock(), room);
    }
    std::remove("gm99mot.mot");
    fatalhook = before;
}
