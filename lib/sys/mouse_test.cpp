#include "lib/sys/mouse.h"

#include <gtest/gtest.h>

#include <vector>

#include "lib/sys/wintest.h"

namespace {

std::vector<int32_t> buttonwords;
int32_t notebuttons(int32_t buttons)
{
    buttonwords.push_back(buttons);
    return 0;
}

// The pointer as a program finds it, and as each test leaves it.
class Mouse : public ::testing::Test {
protected:
    void SetUp() override
    {
        resetinput();
        buttonwords.clear();
    }
    void TearDown() override { resetinput(); }
};

class MouseThreaded : public Mouse {
protected:
    void SetUp() override
    {
        Mouse::SetUp();
        screenwidth = 640;
        screenheight = 480;
        window = openandsettle(640, 480, 0);
        ASSERT_GT(window, 1u);
        ASSERT_EQ(initmouse(), 1);
        pointercallbacks[4].store(notebuttons);
    }
    PLATHWND window = 0;
};

} // namespace

TEST_F(Mouse, NothingMovesBeforeInitmouse)
{
    initmainthread(0);
    makewinmessagelock();
    updatemouse(10, 20, 1, 1);
    int32_t buttons = -1, x = -1, y = -1;
    getmousepos(&buttons, &x, &y);
    EXPECT_EQ(x, 0);
    EXPECT_EQ(y, 0);
    EXPECT_EQ(buttons, 0);
    EXPECT_EQ(pollmouse(), 0); // the latch slot still returns 0
}

TEST_F(MouseThreaded, MovesAreClampedAndTheCursorPutBack)
{
    EXPECT_EQ(pointerstate.maxx.load(), 640);
    EXPECT_EQ(pointerstate.maxy.load(), 480);
    setmouserange(10, 20, 600, 400);
    platmouseevent(700, 5, 0); // outside on two sides
    settle();
    int32_t buttons, x, y;
    getmousepos(&buttons, &x, &y);
    EXPECT_EQ(x, 600);
    EXPECT_EQ(y, 20);
    int cx, cy;
    platgetcursorpos(&cx, &cy);
    EXPECT_EQ(cx, 192 + 600); // the client area sits at (192, 144)
    EXPECT_EQ(cy, 144 + 20);
    // The program sees the move only after its poll.
    EXPECT_EQ(pointerstate.x.load(), 0);
    EXPECT_EQ(pollmouse(), 0);
    EXPECT_EQ(pointerstate.x.load(), 600);
    EXPECT_EQ(pointerstate.y.load(), 20);
    // A narrower range pulls the pointer in at once.
    setmouserange(0, 0, 100, 100);
    getmousepos(nullptr, &x, nullptr);
    EXPECT_EQ(x, 100);
}

TEST_F(MouseThreaded, ButtonsReachTheCallback)
{
    platmouseevent(50, 60, 1);     // left down
    platmouseevent(50, 60, 1 | 4); // middle down
    platmouseevent(55, 60, 1 | 4); // a move: no button event
    platmouseevent(55, 60, 0);     // both up
    settle();
    EXPECT_EQ(buttonwords, (std::vector<int32_t>{1, 5, 0, 0})); // both ups carry the word after the event
    EXPECT_EQ(pollmouse(), 5); // the presses are latched until the program reads them
    EXPECT_EQ(pollmouse(), 0);
    EXPECT_EQ(pointerstate.x.load(), 55);
    EXPECT_EQ(pointerstate.y.load(), 60);
}

TEST_F(MouseThreaded, APressIsSeenOnceWhenTheWindowThreadHandlesIt)
{
    // The window thread is held off its messages: the press has reached
    // the platform but not the program, and no poll sees it yet.
    lockwinmessages();
    platmouseevent(50, 60, 1);
    EXPECT_EQ(pollmouse(), 0);
    EXPECT_EQ(pollmouse(), 0);
    unlockwinmessages();
    settle();
    // Handled: down from the poll on, and only the press's one rise.
    EXPECT_EQ(pollmouse(), 1);
    EXPECT_EQ(pollmouse(), 1);
    platmouseevent(50, 60, 0);
    settle();
    EXPECT_EQ(pollmouse(), 0);
    // A press and release handled between two polls are still seen once.
    lockwinmessages();
    platmouseevent(50, 60, 1);
    platmouseevent(50, 60, 0);
    unlockwinmessages();
    settle();
    EXPECT_EQ(pollmouse(), 1);
    EXPECT_EQ(pollmouse(), 0);
}

// The user looks at another program while a game ends and the program
// replaces its window with the menu's; when he comes back, his clicks on
// the menu reach the library.
TEST_F(MouseThreaded, ClicksReachTheWindowOpenedWhileTheUserWasAway)
{
    platnullactivate(0);
    settle();
    closemainwindow();
    PLATHWND menu = openandsettle(640, 480, 0);
    ASSERT_GT(menu, 1u);
    EXPECT_EQ(platforegroundwindow(), 0u);

    platnullactivate(1);
    settle();
    EXPECT_EQ(platforegroundwindow(), menu);
    platmouseevent(395, 272, 1);
    platmouseevent(395, 272, 0);
    settle();
    EXPECT_EQ(buttonwords, (std::vector<int32_t>{1, 0}));
    EXPECT_EQ(pollmouse(), 1);
    EXPECT_EQ(pointerstate.x.load(), 395);
    EXPECT_EQ(pointerstate.y.load(), 272);
    closemainwindow();
}

TEST_F(MouseThreaded, SetMousePosClampsAndMovesTheCursor)
{
    setmouserange(0, 0, 320, 200);
    setmousepos(-5, 250);
    EXPECT_EQ(pointerstate.x.load(), 0);
    EXPECT_EQ(pointerstate.y.load(), 200);
    int32_t x, y;
    getmousepos(nullptr, &x, &y);
    EXPECT_EQ(x, 0);
    EXPECT_EQ(y, 200);
    int cx, cy;
    platgetcursorpos(&cx, &cy);
    EXPECT_EQ(cx, 192);
    EXPECT_EQ(cy, 344);
    // From another thread, under the display lock.
    std::thread([] { setmousepos(10, 11); }).join();
    platgetcursorpos(&cx, &cy);
    EXPECT_EQ(cx, 202);
    EXPECT_EQ(cy, 155);
    // Hide and show count.
    pointercallbacks[0].load()(0);
    pointercallbacks[1].load()(0);
    pointercallbacks[2].load()(0);
    EXPECT_EQ(pointerstate.visibility.load(), -1);
}
