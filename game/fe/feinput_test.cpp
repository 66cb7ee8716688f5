// The front-end input record: the debounced click, the repeat of a held
// click, the controller event of held and changed buttons, the slot that
// wins, and the rectangle tests.
#include <gtest/gtest.h>

#include "game/fe/fe.h"
#include "game/match/control.h"
#include "game/records/gamestate.h"
#include "lib/cmn/mem.h"
#include "lib/sys/key.h"
#include "lib/sys/mouse.h"
#include "lib/sys/timer.h"
#include "lib/sys/win.h"
#include "platform/input.h"
#include "platform/joystick.h"

namespace {

struct Input : ::testing::Test {
    FEINPUTSTRUCT in = {};
    void SetUp() override
    {
        ASSERT_GT(initmemsize(8 << 20), 0);
        memset(&gamestate, 0, sizeof gamestate);
        for (int s = 0; s < GAME_CONTROLSLOTS; s++)
            gamestate.play.b[PLAY_CONTROLSIDE + s] = CONTROLSIDE_NONE;
        platnullinputreset();
        makewinmessagelock();
        platnulljoyreset();
        JOY_Forget();
        timerticks = 1000;
        FEINPUT_Init(&in);
        pointerstate.maxx = 639;
        pointerstate.maxy = 479;
    }
    void TearDown() override
    {
        // A test that ends with the button held lets it go: the next one's
        // press must be a press.
        int32_t x, y;
        getmousepos(nullptr, &x, &y);
        updatemouse(x, y, 0, 0);
        JOY_Forget();
        platnulljoyreset();
        exitmem();
    }
    static void pointer(int x, int y, int buttons)
    {
        updatemouse(x, y, buttons, 1); // as the window thread handles the message
    }
    // A poll a frame later; 1 and the position when it gave a click.
    int poll(int *x = nullptr, int *y = nullptr, int ticks = 2)
    {
        timerticks += ticks;
        FEINPUT_Poll(&in);
        int cx, cy;
        int clicked = FEINPUT_TakeClick(&in, &cx, &cy);
        if (x != nullptr)
            *x = cx;
        if (y != nullptr)
            *y = cy;
        return clicked;
    }
    static void pads(int count)
    {
        for (int id = 0; id < count; id++)
            platnulljoyplug(id, "pad", 4, 0);
        JOY_Forget();
        JOY_Enumerate();
    }
};

TEST_F(Input, AQuickClickGivesOneClickAtThePositionOfThePollAfterThePress)
{
    pointer(100, 50, 1);
    pointer(100, 50, 0); // up before any poll saw it
    EXPECT_EQ(poll(), 0);
    pointer(120, 60, 0);
    int x, y;
    EXPECT_EQ(poll(&x, &y), 1);
    EXPECT_EQ(x, 120);
    EXPECT_EQ(y, 60);
    for (int i = 0; i < 5; i++)
        EXPECT_EQ(poll(), 0);
    // Taken once: a second take finds nothing.
    pointer(10, 10, 1);
    poll();
    timerticks += 2;
    FEINPUT_Poll(&in);
    EXPECT_EQ(FEINPUT_TakeClick(&in, &x, &y), 1);
    EXPECT_EQ(FEINPUT_TakeClick(&in, &x, &y), 0);
    EXPECT_EQ(x, -1);
}

TEST_F(Input, AHeldClickRepeatsOnlyWhereTheElementAsksForIt)
{
    for (int repeat : {0, 1}) {
        pointer(5, 5, 0);
        poll();
        poll();
        in.clickrepeat = repeat;
        pointer(5, 5, 1); // held for two seconds of frames
        int clicks = 0;
        for (int frame = 0; frame < 100; frame++)
            clicks += poll();
        if (repeat)
            EXPECT_GE(clicks, 8); // about every 15 ticks and two frames
        else
            EXPECT_EQ(clicks, 1);
    }
}

TEST_F(Input, AHeldButtonGivesOneEventAndTheLowerSlotWins)
{
    pads(2);
    platnulljoymove(0, 32768, 32768, 1);
    platnulljoymove(1, 32768, 32768, 2);
    poll();
    EXPECT_NE(in.event, 0);
    EXPECT_EQ(in.activecontroller, 1); // controller 1 before controller 2
    uint32_t first = (uint32_t)in.event;
    EXPECT_EQ(FEINPUT_SingleButton(first), first);
    // Held for five seconds: no further event.
    platnulljoymove(1, 32768, 32768, 0);
    int events = 0;
    for (int frame = 0; frame < 250; frame++) {
        poll();
        events += in.event != 0;
    }
    EXPECT_EQ(events, 0);
    // Let go and pressed again: another event.
    platnulljoymove(0, 32768, 32768, 0);
    poll();
    platnulljoymove(0, 32768, 32768, 1);
    poll();
    EXPECT_EQ((uint32_t)in.event, first);
}

TEST_F(Input, SingleButtonsAndRectanglesByTheirEdges)
{
    EXPECT_EQ(FEINPUT_SingleButton(0), 0u);
    EXPECT_EQ(FEINPUT_SingleButton(8192), 8192u);
    EXPECT_EQ(FEINPUT_SingleButton(16384), 0u);
    EXPECT_EQ(FEINPUT_SingleButton(3), 0u);
    EXPECT_FALSE(FEINPUT_PointInRect(10, 15, 10, 10, 20, 20)); // the left edge
    EXPECT_FALSE(FEINPUT_PointInRect(30, 15, 10, 10, 20, 20));
    EXPECT_TRUE(FEINPUT_PointInRect(11, 11, 10, 10, 20, 20));
    pointer(15, 15, 0);
    poll();
    EXPECT_TRUE(FEINPUT_PointerInRect(&in, 10, 10, 20, 20));
    EXPECT_FALSE(FEINPUT_ClickInRect(&in, 10, 10, 20, 20));
    EXPECT_TRUE(FEINPUT_PointerMoved(&in));
    poll();
    EXPECT_FALSE(FEINPUT_PointerMoved(&in));
}

} // namespace
