/*
 * Checks the joystick module against the platform's null driver, whose devices are plugged, moved
 * and unplugged by the test itself. The fixture sets up the devices first and then initialises the
 * module, which takes its count from the driver. Each test then puts a position into the driver
 * and compares what the module reports. Refusals are checked as closely as successes: outputs must
 * keep the values they had before the call.
 */
#include "lib/sys/joy.h"

#include <gtest/gtest.h>

#include "platform/joystick.h"

namespace {

// Two pads: 0 a four-button pad with a configured name, 1 a plain stick.
class Joy : public ::testing::Test {
protected:
    void SetUp() override
    {
        platnulljoyplug(0, "Virtual Pad", 4, JOYCAPS_HASZ | JOYCAPS_HASPOV);
        platnulljoyoemname(0, "The Player's Own Pad");
        platnulljoyplug(1, "Virtual Stick", 2, 0);
        platnulljoycount(3); // id 2 offered, nothing plugged in
        // Has to come after the count is set, since the module copies it here. The argument is
        // ignored, so an odd value must make no difference.
        ASSERT_EQ(initjoysticks(99), 3);
    }
};

} // namespace

TEST_F(Joy, IdsOutsideTheCountAreRefusedUnasked)
{
    // The driver's read counter shows that a bad id is stopped by the module's own range check
    // before the driver is asked.
    int reads = platnulljoyreads();
    uint32_t x = 7;
    EXPECT_EQ(readjoystick(3, nullptr, &x, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr), 0);
    EXPECT_EQ(readjoystick(-1, nullptr, &x, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr), 0);
    EXPECT_EQ(platnulljoyreads(), reads);
    EXPECT_EQ(x, 7u);
    // Offered but not plugged in: asked, refused, outputs untouched.
    EXPECT_EQ(readjoystick(2, nullptr, &x, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr), 0);
    EXPECT_EQ(x, 7u);
    EXPECT_EQ(joystate(2), 0u);
    char name[JOYNAME_MAX] = "untouched";
    EXPECT_EQ(joystickinfo(2, name, nullptr, nullptr), 0);
    EXPECT_STREQ(name, "untouched");
}

TEST_F(Joy, ReadsOnlyWhatIsAskedFor)
{
    // The fields are x, y, z, r, u, v, buttons and pov in that order; distinct values expose an
    // output filled from the wrong field.
    PLATJOYPOSSTRUCT p = {1, 2, 3, 4, 5, 6, 0x21, 9000};
    platnulljoyset(0, &p);
    uint32_t buttons = 0, x = 0, y = 0, z = 0, r = 0, u = 0, v = 0, pov = 0;
    EXPECT_EQ(readjoystick(0, &buttons, &x, &y, &z, &r, &u, &v, &pov), 1);
    EXPECT_EQ(buttons, 0x21u);
    EXPECT_EQ(x, 1u);
    EXPECT_EQ(v, 6u);
    EXPECT_EQ(pov, 9000u);
    // With nothing asked for, the call still succeeds, which joystickinfo relies on to probe a
    // device.
    EXPECT_EQ(readjoystick(0, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr), 1);
}

TEST_F(Joy, StateWordDirectionsAndButtons)
{
    struct Case {
        uint32_t x, y, buttons, state;
    } cases[] = {
        {0xA000, 0x8000, 0, 0},                  // the edge itself is no direction
        {0xA001, 0x8000, 0, JOYSTATE_RIGHT},
        {0x6000, 0x6000, 0, 0},
        {0x5FFF, 0x5FFF, 0, JOYSTATE_LEFT | JOYSTATE_UP},
        {0x8000, 0xA001, 0, JOYSTATE_DOWN},
        {0x8000, 0x8000, 0x001, 0x10},
        {0x8000, 0x8000, 0x00F, 0x10 | 0x40 | 0x20 | 0x80},
        {0x8000, 0x8000, 0x010, 0x100},          // button 5
        {0x8000, 0x8000, 0x090, 0x100},          // 5 and 8 share a bit
        {0x8000, 0x8000, 0x300, 0x8000 | 0x10000},
        {0x8000, 0x8000, 0xC00, 0},              // buttons 11, 12 are not counted
    };
    for (const Case &c : cases) {
        platnulljoymove(1, c.x, c.y, c.buttons);
        EXPECT_EQ(joystate(1), c.state) << std::hex << c.x << " " << c.y << " " << c.buttons;
    }
    // joystate0 reads id 0, so this moves the first pad; the table above used the second.
    platnulljoymove(0, 0x8000, 0x8000, 0x1);
    EXPECT_EQ(joystate0(), 0x10u);
}

TEST_F(Joy, InfoNamesAndCapabilities)
{
    char name[JOYNAME_MAX];
    int buttons = 0, caps = 0;
    ASSERT_EQ(joystickinfo(0, name, &buttons, &caps), 1);
    EXPECT_STREQ(name, "The Player's Own Pad");
    EXPECT_EQ(buttons, 4);
    // X and Y come from the axis ranges, not from the flags given when the pad was plugged in; Z
    // and POV come from those flags.
    EXPECT_EQ(caps, JOYINFO_X | JOYINFO_Y | JOYINFO_Z | JOYINFO_POV);
    ASSERT_EQ(joystickinfo(1, name, nullptr, &caps), 1);
    EXPECT_STREQ(name, "Virtual Stick"); // no configured name: the product's
    EXPECT_EQ(caps, JOYINFO_X | JOYINFO_Y);
    EXPECT_EQ(joystickinfo(1, nullptr, nullptr, nullptr), 1);
}

TEST_F(Joy, GamePortStatus)
{
    platnulljoymove(0, 100, 200, 0x3);
    platnulljoymove(1, 300, 400, 0x2);
    uint32_t x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    // Device 1's button value 2 moves up two bits and becomes 8.
    EXPECT_EQ(joystickports(&x0, &y0, &x1, &y1), 0x3u | 0x8u | 0x300u | 0xC00u);
    EXPECT_EQ(x0, 100u);
    EXPECT_EQ(y1, 400u);
    // The module's count stays at 3, so id 1 is still asked; the failed read takes away both its
    // button bits and its 0xC00.
    platnulljoyunplug(1);
    EXPECT_EQ(joystickportsnoxy(), 0x3u | 0x300u);
}
