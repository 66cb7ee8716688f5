/*
 * Checks the player preview without drawing anything. The model tests build a motion bank in
 * memory, attach it to a fresh model, steer that model through its setters and ticks, and then
 * read the result straight from its fields. Damaged copies of the same bank must be refused and
 * leave no sequence data in the model. The decal tests need no model: they pass names, numbers and
 * letter widths to the layout function and compare positions. The last groups cover the edit
 * screen's choice of view and its play gate, and the height of the figure's root over long play.
 */
#include "game/screens/femodel.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <vector>

#include "tools/datakit/motion.h"

namespace {

// Writes v low byte first, so 70 becomes 46 00 00 00 in hex. There is no bounds check: at + 4 must
// not pass the end of the vector.
void femodelput32(std::vector<uint8_t> &b, size_t at, uint32_t v)
{
    for (int i = 0; i < 4; i++)
        b[at + i] = static_cast<uint8_t>(v >> (8 * i));
}

// The test framework builds a new fixture for every test, so a bank or model changed by one test
// does not reach the next.
struct FeModel : ::testing::Test {
    std::vector<uint8_t> bank = KIT_PreviewMotionBank();
    std::unique_ptr<FEMODELSTRUCT> model = std::make_unique<FEMODELSTRUCT>();
    // Must return void, because ASSERT_EQ leaves the function by a plain return. The reset follows
    // a good attach, so a test begins from the model's starting state.
    void attach()
    {
        const char *why = nullptr;
        ASSERT_EQ(FEMODEL_AttachMotion(model.get(), bank.data(), bank.size(), &why), 1) << why;
        FEMODEL_Reset(model.get());
    }
};

TEST_F(FeModel, FrameTotalsAddEachBlocksLength)
{
    attach();
    // Indexed by the bank's sequence number, so the order matters and the list needs at least
    // FEMODEL_SEQUENCES entries.
    const std::vector<KITSEQUENCESTRUCT> made = {KIT_MotionSequence(0, 0), KIT_MotionSequence(2, 0),
                                                 KIT_PreviewSwing(), KIT_MotionSequence(11, 0)};
    for (int s = 0; s < FEMODEL_SEQUENCES; s++) {
        int total = 0;
        // The low five bits of a block's last sample are the power of two of its length: a 3 there
        // adds 1 << 3 = 8 frames.
        for (const std::vector<int16_t> &b : made[s].blocks)
            total += 1 << (b.back() & 0x1F);
        EXPECT_EQ(model->totals[s], total) << "sequence " << s;
        EXPECT_GT(total, 1);
    }
    EXPECT_EQ(model->parts[0].skeleton, 0); // the bat
    for (int p = 1; p < FEMODEL_PARTS; p++)
        EXPECT_EQ(model->parts[p].skeleton, 1);
}

TEST_F(FeModel, DamagedMotionFilesAreRefused)
{
    struct CASE {
        const char *what;
        size_t at; // where the damage goes (SIZE_MAX: cut the file at `value`)
        uint32_t value;
    };
    const size_t cut = SIZE_MAX;
    // The offsets are those of the bank's tables: skeleton records of 12 bytes from 16, sequence
    // records of 16 bytes from 452, and part records of 40 bytes from 48944. Thus 516 is 452 + 16
    // * 4, just behind four sequence records.
    const CASE cases[] = {
        {"cut inside the quads' region's start", cut, 80423},
        {"cut to its header", cut, 100},
        {"empty", cut, 0},
        {"a skeleton of no joints", 16, 0},
        {"a skeleton of 21 joints", 16 + 12, 21},
        {"a skeleton's parents outside their region", 16 + 12 + 4, 70},
        {"a sequence's block list outside its region", 452 + 16 * 2 + 12, 2500},
        {"a key-frame block outside its region", 516, 50000},
        {"a part's vertices outside their region", 48944 + 40 + 8, 16600},
        {"a part's triangles outside their region", 48944 + 40 * 3 + 28, 0x7FFFFFF0},
        {"a part's quads past the end", 48944 + 40 * 2 + 36, 0x100000},
        {"a part names no skeleton", 48944 + 40 * 1, 3},
        {"a dress that is the bat", 48944 + 40 * 2, 0},
    };
    // Each case damages its own copy of the bank, so one fault is tested at a time. A part's
    // skeleton number is only two bytes wide and is written as such, which leaves the bytes after
    // it as they were.
    for (const CASE &c : cases) {
        std::vector<uint8_t> b = bank;
        if (c.at == cut)
            b.resize(c.value);
        else if (c.at == 48944 + 40 * 1 || c.at == 48944 + 40 * 2)
            b[c.at] = static_cast<uint8_t>(c.value), b[c.at + 1] = 0;
        else
            femodelput32(b, c.at, c.value);
        auto m = std::make_unique<FEMODELSTRUCT>();
        const char *why = nullptr;
        EXPECT_EQ(FEMODEL_AttachMotion(m.get(), b.data(), b.size(), &why), 0) << c.what;
        EXPECT_NE(why, nullptr) << c.what;
        // A refusal must also leave the model empty: no frame total and no block pointer for
        // sequence 3.
        EXPECT_EQ(m->totals[3], 0) << c.what;
        EXPECT_EQ(m->sequences[3].blocks, nullptr) << c.what;
    }
    // A sequence's block runs cut short, and a rate of 0.
    std::vector<uint8_t> b = bank;
    // The rate is the two bytes at 2 in the record, here 502 and 503 for sequence 3. No reason is
    // asked for, so the return value alone tells of the refusal.
    b[452 + 16 * 3 + 2] = b[452 + 16 * 3 + 3] = 0;
    EXPECT_EQ(FEMODEL_AttachMotion(model.get(), b.data(), b.size(), nullptr), 0);
}

TEST_F(FeModel, ViewsPickSequenceDressMirrorAndTurn)
{
    attach();
    struct CASE {
        int view, position, throws, bats;
        int sequence, loop, dress, mirror, turn;
    };
    // View 1 takes its mirror from the batting side, the others from the throwing hand. Position 0
    // changes the dress in views 0 and 3 but not in view 2, which keeps dress 3. Mirroring negates
    // the turn of 100 in view 2, while the 512 of view 3 stays the same for both hands.
    const CASE cases[] = {
        {0, 3, 0, 0, FEMODEL_STANCE, 1, 3, 0, 0},  {0, 0, 1, 0, FEMODEL_STANCE, 1, 2, 1, 0},
        {1, 0, 1, 0, FEMODEL_SWING, 1, 1, 0, 0},   {1, 3, 0, 1, FEMODEL_SWING, 1, 1, 1, 0},
        {2, 0, 0, 0, FEMODEL_STANCE, 0, 3, 0, 100}, {2, 3, 1, 0, FEMODEL_STANCE, 0, 3, 1, -100},
        {3, 0, 0, 0, FEMODEL_STANCE, 0, 2, 0, 512}, {3, 5, 1, 0, FEMODEL_STANCE, 0, 3, 1, 512},
    };
    for (const CASE &c : cases) {
        // The view is set last, when the position and both hands of this case are already in
        // place.
        FEMODEL_Reset(model.get());
        FEMODEL_SetPosition(model.get(), c.position);
        FEMODEL_SetThrows(model.get(), c.throws);
        FEMODEL_SetBats(model.get(), c.bats);
        FEMODEL_SetView(model.get(), c.view);
        EXPECT_EQ(model->sequence, c.sequence) << c.view;
        EXPECT_EQ(model->loop, c.loop) << c.view;
        EXPECT_EQ(model->dress, c.dress) << c.view << " " << c.position;
        EXPECT_EQ(model->mirror, c.mirror) << c.view;
        EXPECT_EQ(model->turntarget, c.turn) << c.view;
        EXPECT_EQ(model->cameratarget[2], c.view >= 2 ? 512 : 1120);
    }
}

TEST_F(FeModel, TheTurnToTheBackEndsOnTheSixtyFirstTick)
{
    attach();
    FEMODEL_SetView(model.get(), FEMODEL_VIEWBACK);
    int32_t last = model->turn;
    for (int t = 1; t <= 60; t++) {
        FEMODEL_Tick(model.get(), 1);
        EXPECT_GE(model->turn, last) << t;
        last = model->turn;
    }
    // Each tick adds 1092 to the clock, and 60 * 1092 = 65520 is 16 short of the full 65536. One
    // more tick is therefore needed to land exactly on the targets.
    EXPECT_EQ(model->turnclock, 65520);
    EXPECT_LT(model->turn, 512);
    EXPECT_NE(model->camera[2], 512);
    FEMODEL_Tick(model.get(), 1);
    EXPECT_EQ(model->turn, 512);
    EXPECT_EQ(model->camera[2], 512);
    EXPECT_EQ(model->camera[1], 384);
    // Slow in, slow out: the first and last ticks move least.
    EXPECT_EQ(FEMODEL_Ease(0), 0);
    EXPECT_EQ(FEMODEL_Ease(32768), 32768);
    EXPECT_EQ(FEMODEL_Ease(65536), 65536);
    // 1092 is one tick's share of the clock: the eased value lags behind it at the start and is
    // ahead of it by the same distance from the end.
    EXPECT_LT(FEMODEL_Ease(1092), 1092);
    EXPECT_GT(FEMODEL_Ease(65536 - 1092), 65536 - 1092);
}

TEST_F(FeModel, ASwitchHitterChangesSidesEachLoop)
{
    attach();
    FEMODEL_SetBats(model.get(), 2);
    FEMODEL_SetView(model.get(), FEMODEL_VIEWBAT);
    int flips = 0, wraps = 0, mirror = model->mirror, frame = model->frame;
    for (int t = 0; t < 600; t++) {
        FEMODEL_Tick(model.get(), 3);
        // A frame number lower than the last one means that the swing began again. Three ticks a
        // step are few enough for a loop not to be passed over unseen.
        if (model->frame < frame)
            wraps++;
        if (model->mirror != mirror)
            flips++;
        mirror = model->mirror;
        frame = model->frame;
    }
    // Without this, a swing that did not loop would pass the next check with zero flips and zero
    // wraps.
    EXPECT_GE(wraps, 2);
    EXPECT_EQ(flips, wraps);
    // A left-handed batter stays on his side.
    FEMODEL_SetBats(model.get(), 1);
    for (int t = 0; t < 600; t++) {
        FEMODEL_Tick(model.get(), 3);
        EXPECT_EQ(model->mirror, 1);
    }
}

TEST_F(FeModel, AStillViewStopsOnItsLastFrameAndPoses)
{
    attach();
    FEMODEL_SetView(model.get(), FEMODEL_VIEWFACE);
    // 20000 ticks in all, enough to run past the end of a sequence that does not loop; the frame
    // must then rest on the last index, one below the total.
    for (int t = 0; t < 2000; t++)
        FEMODEL_Tick(model.get(), 10);
    EXPECT_EQ(model->frame, model->totals[FEMODEL_STANCE] - 1);
    // The swing's pose moves from frame to frame.
    FEMODEL_SetView(model.get(), FEMODEL_VIEWBAT);
    FEMODEL_Tick(model.get(), 10);
    // A copy is needed because the ticks write the new pose over the same array.
    int16_t before[MOTION_MAXSEQJOINTS][3];
    memcpy(before, model->angles, sizeof before);
    for (int t = 0; t < 5; t++)
        FEMODEL_Tick(model.get(), 10);
    EXPECT_NE(memcmp(before, model->angles, sizeof before), 0);
}

TEST(FeModelDecal, NumberAndNameGoWhereTheyShould)
{
    int font[26], glyph[26];
    for (int i = 0; i < 26; i++)
        font[i] = glyph[i] = 6;
    struct CASE {
        const char *name;
        int jersey, mirror;
        const char *letters;
        int digits, x0, x1, y;
    };
    // Letters are upper-cased, and spaces and apostrophes dropped. Mirroring reverses the letters
    // and swaps the digits' places: 23 stands at 1 and 21, mirrored at 21 and 1. Jersey 0 still
    // has one digit, and without a name the digits move up from 16 to 7.
    const CASE cases[] = {
        {"Doe", 7, 0, "DOE", 1, 11, 0, 16},   {"Doe", 23, 0, "DOE", 2, 1, 21, 16},
        {"Doe", 23, 1, "EOD", 2, 21, 1, 16},  {"", 23, 0, "", 2, 1, 21, 7},
        {"", 5, 1, "", 1, 11, 0, 7},          {"mc coy", 0, 0, "MCCOY", 1, 11, 0, 16},
        {"o'neil", 44, 1, "LIENO", 2, 21, 1, 16},
    };
    for (const CASE &c : cases) {
        FEMODELDECALSTRUCT d;
        FEMODEL_LayoutDecal(c.name, c.jersey, c.mirror, font, glyph, 32, &d);
        // The string is built from the letter count, so the check does not depend on a terminator.
        EXPECT_EQ(std::string(d.letter, static_cast<size_t>(d.letters)), c.letters) << c.name;
        EXPECT_EQ(d.digits, c.digits) << c.name;
        EXPECT_EQ(d.digitx[0], c.x0) << c.name;
        // With one digit the second position has no meaning, and the table's x1 is just a filler.
        if (c.digits == 2) {
            EXPECT_EQ(d.digitx[1], c.x1) << c.name;
        }
        EXPECT_EQ(d.digity[0], c.y) << c.name;
        EXPECT_EQ(d.mirrored, c.mirror) << c.name;
    }
    // The name arches: its ends lower than its middle, letters left to right.
    FEMODELDECALSTRUCT d;
    FEMODEL_LayoutDecal("Johnson", 7, 0, font, glyph, 64, &d);
    ASSERT_EQ(d.letters, 7);
    // Seven letters of width 6 make 42, so the name starts half of that left of the centre: 32 -
    // 21 = 11. Each letter then steps by its width and a gap of 1, giving 11, 18, 25 and so on.
    EXPECT_EQ(d.letterx[0], 32 - 21);
    for (int i = 1; i < 7; i++)
        EXPECT_EQ(d.letterx[i], d.letterx[i - 1] + 7);
    // y grows downward, so a lower letter has the greater y.
    EXPECT_GT(d.lettery[0], d.lettery[3]);
    EXPECT_GE(d.lettery[3], 1);
}

TEST(FeModelDecal, ANameOfNoWidthStandsOnTheTopLine)
{
    // A name font without these letters' widths gives no arch at all
    // (no radius): the letters stand at y 1.
    int font[26] = {}, glyph[26];
    for (int &g : glyph)
        g = 5;
    FEMODELDECALSTRUCT d;
    FEMODEL_LayoutDecal("Ace", 9, 0, font, glyph, 32, &d);
    ASSERT_EQ(d.letters, 3);
    for (int i = 0; i < 3; i++) {
        EXPECT_EQ(d.lettery[i], 1);
        // The font's widths set the start and the glyphs' widths set the step. Zero font widths
        // leave the start at the centre, 32 / 2 = 16, and glyphs 5 wide with a gap of 1 give 16,
        // 22 and 28.
        EXPECT_EQ(d.letterx[i], 16 + 6 * i);
    }
}

} // namespace

#include "game/screens/create.h"

namespace {

TEST(FeModelDecal, TheEditScreenTurnsToTheViewOfTheAttributeChanged)
{
    const int cases[][2] = {
        {CREATE_JERSEY, FEMODEL_VIEWBACK},   {CREATE_BATS, FEMODEL_VIEWBAT},      {CREATE_BATGLOVE, FEMODEL_VIEWBAT},
        {CREATE_HITCONTROL, FEMODEL_VIEWBAT}, {CREATE_CONTACT, FEMODEL_VIEWBAT},  {CREATE_POWER, FEMODEL_VIEWBAT},
        {CREATE_SKIN, FEMODEL_VIEWFACE},     {CREATE_HAIR, FEMODEL_VIEWFACE},     {CREATE_FACIALHAIR, FEMODEL_VIEWFACE},
        {CREATE_HEIGHT, FEMODEL_VIEWSTAND},  {CREATE_THROWS, FEMODEL_VIEWSTAND},  {CREATE_FIELDGLOVE, FEMODEL_VIEWSTAND},
        {CREATE_SPEED, FEMODEL_VIEWSTAND},   {CREATE_FASTBALL, FEMODEL_VIEWSTAND},
    };
    for (const auto &c : cases)
        EXPECT_EQ(CREATE_PreviewView(c[0]), c[1]) << c[0];
}

// The edit screen plays the figure only once more than one frame has
// passed without a pointer press, with that frame's ticks up to 10: a
// held arrow freezes it, and it goes on two frames after the release.
TEST(FeModelDecal, TheFigurePlaysOnlyAfterAFrameWithoutAPress)
{
    struct {
        int pressed;
        uint32_t ticks;
        int played;
    } frames[] = {
        {0, 2, 0},  {0, 3, 3},  {0, 25, 10}, {1, 2, 0}, {1, 2, 0}, {0, 2, 0},
        {0, 0, 0},  {0, 4, 4},  {1, 1, 0},   {0, 1, 0}, {1, 1, 0}, {0, 1, 0}, {0, 1, 1},
    };
    // The count of quiet ticks is carried from frame to frame, so the rows form one sequence and
    // cannot be reordered. A press starts it afresh: in the last rows a single one-tick frame
    // after a press plays nothing, and the second plays its tick.
    int32_t quiet = 0;
    int n = 0;
    for (const auto &f : frames)
        EXPECT_EQ(CREATE_PreviewTicks(&quiet, f.pressed, f.ticks), f.played) << "frame " << n++;
}

} // namespace

namespace {

// The root's samples place it at each key: however long the figure plays,
// his hips stay at the kit's height (196 quarter units and a bob of 8).
TEST_F(FeModel, TheRootStandsWhereEachKeyPutsIt)
{
    attach();
    for (int view : {FEMODEL_VIEWSTAND, FEMODEL_VIEWBAT}) {
        FEMODEL_SetView(model.get(), view);
        for (int t = 0; t < 600; t++) {
            // The steps run from 1 to 10 ticks, so keys are reached and crossed at uneven
            // distances, 3300 ticks in each view.
            FEMODEL_Tick(model.get(), 1 + t % 10);
            ASSERT_GE(model->root[1], 196) << view << " " << t;
            ASSERT_LE(model->root[1], 196 + 8) << view << " " << t;
        }
    }
}

} // namespace
