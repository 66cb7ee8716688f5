#include <gtest/gtest.h>

#include "tools/datakit/motion.h"

namespace {

// Root travel of a sequence along the figure's facing, in field units (the
// root samples are quarter units).
int travel(int sequence)
{
    KITSEQUENCESTRUCT s = KIT_MotionSequence(sequence, 0);
    int quarters = 0;
    for (size_t k = 1; k < s.blocks.size(); k++)
        quarters += s.blocks[k][2];
    EXPECT_TRUE(s.flags & 0x02) << sequence << " moves the figure";
    return quarters / 4;
}

// A runner leads off to the spot 64 units (4 ft) off first base and then
// shuffles off twice: the lead must come out at a big-league 7 to 12 ft,
// and a shuffle back must undo a shuffle off.
TEST(KitMotion, TheLeadShufflesMakeABigLeagueLead)
{
    int off = travel(101), back = travel(100);
    EXPECT_EQ(back, -off);
    double feet = (64 + 2 * off) / 16.0;
    EXPECT_GE(feet, 7.0);
    EXPECT_LE(feet, 12.0);
}

} // namespace
