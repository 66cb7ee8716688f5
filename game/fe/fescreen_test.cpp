// The screen framework and its widgets, driven through a screen archive in
// a front-end folder with pointer clicks and typed keys: the life cycle,
// the button table, overlays, buttons, the scroll bar's track, edited
// texts and the option bar.
#include <cstdarg>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "game/fe/fescreentest.h"
#include "game/league/league.h"
#include "game/league/settings.h"
#include "lib/cmn/random.h"
#include "lib/sys/display.h"
#include "lib/sys/systask.h"
#include "lib/sys/threads.h"
#include "lib/sys/timer.h"
#include "lib/sys/win.h"
#include "platform/display.h"
#include "tools/datakit/shapes.h"

namespace {

enum { COMMONSLOT = 0, FONT = 0 };

struct Screen : FeScreenTest {
    void SetUp() override
    {
        FeScreenTest::SetUp();
        KITFELBUILDER b;
        b.add(0, "Screen", {"TEST", "0", "0", "0", "640", "480", "0"});
        b.loadshape(1, "common");
        b.loadfont(1, KITFONT_LARGE, 0);
        b.button(1, "OKBUTTON", 100, 40, KITBUTTON_W, KITBUTTON_H, COMMONSLOT, FONT, "OK");
        b.button(1, "OFFBUTTON", 300, 40, KITBUTTON_W, KITBUTTON_H, COMMONSLOT, FONT, "OFF");
        b.button(1, "SETUP", 100, 80, KITBUTTON_W, KITBUTTON_H, COMMONSLOT, FONT, "MENU");
        b.scrollbar(1, "HBAR", 100, 160, 16 + 200 + 16, 16, 10, "", 0, COMMONSLOT);
        b.text(1, "NAME", 100, 200, 300, 22, FONT, "OLD", 0, "255,255,255", 1, 1);
        b.add(1, "Group", {"OPTIONGROUP", "0", "71", "435", "503", "37", "0", "0"});
        b.button(2, "OPTA", 100, 440, KITBUTTON_W, KITBUTTON_H, COMMONSLOT, FONT, "A");
        b.button(1, "FORWARD", 480, 300, KITBUTTON_W, KITBUTTON_H, COMMONSLOT, FONT, "DONE");
        overlay(b, "OVASK", {"ASKYES", "ASKNO", "ASKMAYBE"});
        overlay(b, "QUITMODE", {"QUITMODENO", "QUITMODEYES"});
        overlay(b, "OVEMPTY", {});
        writescreen(b);
        ASSERT_EQ(FESCREEN_Load("ztest", "test"), 1);
        FESCREEN_Start();
    }
    static void overlay(KITFELBUILDER &b, const char *name, std::vector<const char *> buttons)
    {
        b.add(0, "Overlay", {name, "-1", "160", "160", "320", "160", "0", "0"});
        b.loadshape(1, "common");
        b.loadfont(1, KITFONT_LARGE, 0);
        b.rect(1, "BOX", 160, 160, 320, 160, "0,0,64", 256, 0, 0, "0,0,0");
        int x = 170;
        for (const char *n : buttons) {
            b.button(1, n, x, 260, KITBUTTON_W - 20, KITBUTTON_H, COMMONSLOT, FONT, n);
            x += 105;
        }
    }
    static FELAYOUTSTRUCT *find(const char *name) { return FELAYOUT_FindElement(felayoutroot, name); }
};

TEST_F(Screen, ALoadedScreenRunsItsFramesAndAClickedButtonActsOnTheTable)
{
    EXPECT_NE(felayoutroot, nullptr);
    EXPECT_NE(fefocused, nullptr); // the first selectable element
    // Hovering highlights and yields nothing; leaving returns to normal.
    pointat(160, 54);
    EXPECT_EQ(frame(), 0);
    EXPECT_EQ(FESCREEN_GetButtonState(find("OKBUTTON")), FEBUTTON_HIGHLIGHT);
    pointat(5, 5);
    EXPECT_EQ(frame(), 0);
    EXPECT_EQ(FESCREEN_GetButtonState(find("OKBUTTON")), FEBUTTON_NORMAL);

    // A quick click: one select event, the pressed picture, the table's screen.
    static const FEBUTTONTABLE table[] = {{"OFFBUTTON", FESCREEN_SAVEEXHIBITION}, {"OKBUTTON", FESCREEN_SERIESSETUP}, {nullptr, 0}};
    fenextscreen = 0;
    EXPECT_EQ(clickon("OKBUTTON"), FEEVENT_SELECT);
    EXPECT_EQ(FESCREEN_GetButtonState(find("OKBUTTON")), FEBUTTON_PRESSED);
    EXPECT_EQ(FESCREEN_CheckButtons(table), 1);
    EXPECT_EQ(FESCREEN_GetScreen(), FESCREEN_SERIESSETUP);
    // The pressed flag lasts one frame; the click is not given twice.
    FESCREEN_Frame();
    EXPECT_FALSE(FESCREEN_IsPressed(find("OKBUTTON")));
    EXPECT_EQ(frame(), 0);
    EXPECT_EQ(clickon("FORWARD"), FEEVENT_FORWARD);
    FESCREEN_End();
    testing::internal::CaptureStdout();
    fechannel.threshold = 0;
    FESCREEN_Unload();
    EXPECT_NE(testing::internal::GetCapturedStdout().find("FESCREEN_Sound - CUE 1001"), std::string::npos);
    EXPECT_EQ(felayoutroot, nullptr);
}

// A drag held while its layout is freed ends there: the next release calls
// nobody and the pointer goes free of the drag's bounds.
int dragcalls;
void countdrag(FELAYOUTSTRUCT *, int)
{
    dragcalls++;
}

TEST_F(Screen, ALayoutFreedUnderADragEndsTheDrag)
{
    dragcalls = 0;
    int width = screenwidth, height = screenheight;
    screenwidth = 640;
    screenheight = 480;
    FELAYOUTSTRUCT *e = find("OKBUTTON");
    ASSERT_NE(e, nullptr);
    FESCREEN_StartDrag(e, 100, 40, 200, 80, countdrag);
    EXPECT_EQ(pointerstate.maxx.load(), 200);
    FESCREEN_Unload();
    EXPECT_EQ(FESCREEN_GetDragElement(), nullptr);
    EXPECT_EQ(pointerstate.maxx.load(), 640);
    updatemouse(150, 60, 0, 1); // the release
    EXPECT_EQ(FESCREEN_DragStep(), 0);
    EXPECT_EQ(dragcalls, 0);
    screenwidth = width;
    screenheight = height;
}

// Each frame runs the system tasks once through the sound manager, so the
// streamer's service keeps the menu music going.
int taskruns;
int32_t countedtask(int32_t, int32_t)
{
    taskruns++;
    return 0;
}

TEST_F(Screen, EachFrameRunsTheSoundManager)
{
    taskruns = 0;
    addsystemtask(countedtask, 0, 0);
    for (int i = 0; i < 3; i++) {
        systemticks.fetch_add(1); // the tasks run once a system tick
        FESCREEN_Frame();
    }
    removesystemtask(countedtask);
    EXPECT_GE(taskruns, 3);
}

// The sound manager (where the next menu track starts its reader thread)
// runs with no surface locked, though the screen's own drawing between
// frames left the back window locked. The window's lock is the display's:
// a surface marked locked under the display lock, let go on release.
int lockedruns;
int32_t lockprobe(int32_t, int32_t)
{
    taskruns++;
    lockedruns += surfacelocked() && displaylockheldhere();
    return 0;
}

int surfacelock(WINDOWSTRUCT *window)
{
    static int surface;
    bool held = windisplay.lockedsurface.load() != nullptr;
    if (window != nullptr && !held) {
        enterdisplaylock();
        windisplay.lockedsurface.store(&surface);
    } else if (window == nullptr && held) {
        windisplay.lockedsurface.store(nullptr);
        leavedisplaylock();
    }
    return 1;
}

TEST_F(Screen, TheSoundManagerRunsWithNoSurfaceLocked)
{
    const WINDOWHOOKSTRUCT kept = windowhooks;
    windowhooks.lock = surfacelock;
    taskruns = lockedruns = 0;
    addsystemtask(lockprobe, 0, 0);
    for (int i = 0; i < 3; i++) {
        backwindow();
        EXPECT_TRUE(surfacelocked() && displaylockheldhere());
        systemticks.fetch_add(1);
        FESCREEN_Frame();
    }
    removesystemtask(lockprobe);
    releasewindow();
    windowhooks = kept;
    EXPECT_GE(taskruns, 3);
    EXPECT_EQ(lockedruns, 0);
}

// Each frame draws one number from the library generator, so the weather,
// the sky and the lineups drawn at a game's set-up follow how long the menus
// ran; a fixed seed (LB_SEED) names the game, and then the menus' pace, the
// machine's own on the real clock, moves nothing.
TEST_F(Screen, EachFrameDrawsOneNumberUnlessTheSeedIsFixed)
{
    const char *was = getenv("LB_SEED");
    std::string saved = was != nullptr ? was : "";
    struct CASE {
        const char *seed;
        int draws;
    } cases[] = {{nullptr, 3}, {"3", 0}, {"", 3}};
    for (const CASE &c : cases) {
        if (c.seed != nullptr)
            setenv("LB_SEED", c.seed, 1);
        else
            unsetenv("LB_SEED");
        seedrandom(11);
        for (int i = 0; i < 3; i++)
            FESCREEN_Frame();
        std::vector<uint32_t> after(6), expected(6);
        getrandomstate(after.data());
        seedrandom(11);
        for (int i = 0; i < c.draws; i++)
            getrandom();
        getrandomstate(expected.data());
        EXPECT_EQ(after, expected) << (c.seed != nullptr ? c.seed : "no seed");
    }
    if (was != nullptr)
        setenv("LB_SEED", saved.c_str(), 1);
    else
        unsetenv("LB_SEED");
}

TEST_F(Screen, ADisabledButtonTakesFocusButGivesNoEvent)
{
    FELAYOUTSTRUCT *off = find("OFFBUTTON");
    FESCREEN_SetButtonState(off, FEBUTTON_DISABLED);
    EXPECT_EQ(clickon("OFFBUTTON"), 0);
    EXPECT_EQ(fefocused, off);
    EXPECT_FALSE(off->pressed);
    EXPECT_EQ(FESCREEN_GetButtonState(off), FEBUTTON_DISABLED);
}

TEST_F(Screen, AClickOnTheTrackMovesTheSliderToTheNearestPositionInOneStep)
{
    FELAYOUTSTRUCT *bar = find("HBAR");
    FELAYOUTSTRUCT *track = FELAYOUT_FindElement(bar->child, "SB_BAR");
    FELAYOUTSTRUCT *slider = FELAYOUT_FindElement(bar->child, "SB_SLIDER");
    ASSERT_TRUE(track != nullptr && slider != nullptr);
    int changes = 0;
    static int *counter;
    counter = &changes;
    FELAYOUT_SetChangeCallback(bar, [](FELAYOUTSTRUCT *, int value) { *counter = value; });
    ASSERT_EQ(bar->state, 0);
    click(track->x + track->width * 3 / 4, track->y + track->height / 2);
    frame();
    fechannel.threshold = 0;
    testing::internal::CaptureStdout();
    EXPECT_EQ(frame(), FEEVENT_RIGHT);
    fechannel.threshold = -1;
    // The arrow's flash with its step cue.
    EXPECT_NE(testing::internal::GetCapturedStdout().find("CUE 1004"), std::string::npos);
    EXPECT_EQ(bar->state, 7);
    EXPECT_EQ(changes, 7);
    EXPECT_EQ(slider->x, track->x + (track->width - slider->width) / 9 * 7 + (track->width - slider->width) % 9 * 7 / 8);

    // On the slider itself: no step.
    click(slider->x + slider->width / 2, slider->y + 2);
    frame();
    EXPECT_EQ(frame(), 0);
    EXPECT_EQ(bar->state, 7);

    // Past the end: nothing without wrap, the start with it.
    FESCREEN_SetScrollPos(bar, 10, 0);
    EXPECT_EQ(bar->state, 7);
    bar->wrap = 1;
    FESCREEN_SetScrollPos(bar, 10, 0);
    EXPECT_EQ(bar->state, 0);
}

TEST_F(Screen, TypingStopsAtTheLimitAndEscapeRestoresTheOldText)
{
    FELAYOUTSTRUCT *name = find("NAME");
    EXPECT_EQ(clickon("NAME"), FEEVENT_SELECT);
    EXPECT_EQ(FESCREEN_GetEditElement(), name);
    EXPECT_STREQ(name->text, "OLD_");
    FESCREEN_SetTextEditLimit(5);
    for (const char *c = "XYZ"; *c; c++)
        queuekey(*c, 0, 0);
    for (int i = 0; i < 3; i++)
        frame();
    EXPECT_STREQ(name->text, "OLDXY_"); // the limit drops the Z
    queuekey(8, 0, 0);
    frame();
    EXPECT_STREQ(name->text, "OLDX_");
    queuekey(27, 0, 0);
    EXPECT_EQ(frame(), FEEVENT_ESCAPE);
    EXPECT_STREQ(name->text, "OLD");
    EXPECT_EQ(FESCREEN_GetEditElement(), nullptr);

    // A text longer than the old kept copy comes back whole after Escape.
    FESCREEN_SetTextEditLimit(100);
    EXPECT_EQ(fetexteditlimit, 78);
    std::string longtext(70, 'W');
    FELAYOUT_SetText(name, longtext.c_str());
    FESCREEN_BeginTextEdit(name);
    queuekey(27, 0, 0);
    EXPECT_EQ(frame(), FEEVENT_ESCAPE);
    EXPECT_EQ(std::string(name->text), longtext);

    // Enter keeps what was typed.
    FELAYOUT_SetText(name, "AB");
    FESCREEN_SetTextEditLimit(39);
    FESCREEN_BeginTextEdit(name);
    queuekey('C', 0, 0);
    frame();
    queuekey(13, 0, 0);
    EXPECT_EQ(frame(), FEEVENT_ENTER);
    EXPECT_STREQ(name->text, "ABC");
}

TEST_F(Screen, OverlaysAnswerByTheirButtonsWithTheirCues)
{
    struct CASE {
        const char *second, *third;
        const char *pressed;
        int answer;
        const char *cue;
    } cases[] = {
        {"ASKNO", nullptr, "ASKNO", 2, "CUE 1008"},
        {"ASKNO", "ASKMAYBE", "ASKNO", 2, "CUE 1007"},
        {"ASKNO", "ASKMAYBE", "ASKMAYBE", 3, "CUE 1008"},
        {"ASKNO", nullptr, "ASKYES", 1, "CUE 1007"},
    };
    for (const CASE &c : cases) {
        // The overlay runs its own frames: the click is made before, and is
        // taken on the overlay's second frame.
        FELAYOUTSTRUCT *overlay = find("OVASK");
        FELAYOUTSTRUCT *b = FELAYOUT_FindElement(overlay, c.pressed);
        frame(); // the last click's button is seen up
        click(b->x + b->width / 2, b->y + b->height / 2);
        fechannel.threshold = 0;
        testing::internal::CaptureStdout();
        int answer = FESCREEN_RunOverlay("OVASK", "ASKYES", c.second, c.third);
        std::string log = testing::internal::GetCapturedStdout();
        fechannel.threshold = -1;
        EXPECT_EQ(answer, c.answer) << c.pressed;
        EXPECT_NE(log.find(c.cue), std::string::npos) << c.pressed << log;
        EXPECT_LT(overlay->state, 0);
        EXPECT_EQ(fefocusroot, felayoutroot);
    }
    // Not in the layout, or none of its buttons: 0 at once.
    EXPECT_EQ(FESCREEN_RunOverlay("OVNONE", "ASKYES", nullptr, nullptr), 0);
    EXPECT_EQ(FESCREEN_RunOverlay("OVEMPTY", "EMPTYYES", "EMPTYNO", nullptr), 0);
    EXPECT_EQ(FESCREEN_RunOverlay(nullptr, nullptr, nullptr, nullptr), 0);
    EXPECT_EQ(fequitallowed, 1);
}

TEST_F(Screen, TheOptionBarIsDimmedWhileAnOverlayRuns)
{
    FELAYOUTSTRUCT *bar = find("OPTIONGROUP");
    pointat(150, 450);
    frame();
    EXPECT_EQ(bar->state, 2);
    frame();
    EXPECT_EQ(FESCREEN_GetButtonState(find("OPTA")), FEBUTTON_HIGHLIGHT);
    pointat(5, 5);
    frame();
    EXPECT_EQ(bar->state, 3);
    EXPECT_EQ(FESCREEN_GetButtonState(find("OPTA")), FEBUTTON_DISABLED);
    // Inside the bar but with an overlay holding the focus.
    pointat(150, 450);
    FESCREEN_SetFocusRoot(find("OVASK"));
    FESCREEN_UpdateOptionGroup(150, 450);
    EXPECT_EQ(bar->state, 3);
    FESCREEN_ResetFocusRoot();
    FESCREEN_UpdateOptionGroup(150, 450);
    EXPECT_EQ(bar->state, 2);
    // Showing an element of the bar makes it active.
    FESCREEN_SetOptionGroup(3);
    FESCREEN_HideElement(find("OPTA"));
    FESCREEN_ShowElement(find("OPTA"));
    EXPECT_EQ(bar->state, 2);
}

TEST_F(Screen, SetupAsksTheQuitQuestionOnlyWhileAllowed)
{
    static const FEBUTTONTABLE table[] = {{"SETUP", FESCREEN_MODEMENU}, {nullptr, 0}};
    // Yes ends the mode: back to the exhibition flow's menu.
    FELAYOUTSTRUCT *yes = FELAYOUT_FindElement(find("QUITMODE"), "QUITMODEYES");
    gamesettings.gamemode = gamesettings.femode = 1;
    EXPECT_EQ(clickon("SETUP"), FEEVENT_SELECT);
    FEINPUT_PollAll(&feinput); // the button seen up, the screen not polled
    click(yes->x + yes->width / 2, yes->y + yes->height / 2);
    EXPECT_EQ(FESCREEN_CheckButtons(table), FEEVENT_QUITMODE);
    EXPECT_EQ(gamesettings.gamemode, 0);
    EXPECT_EQ(FESCREEN_GetScreen(), FESCREEN_MODEMENU);
    // Not allowed (as inside an overlay): an ordinary table entry.
    FESCREEN_Frame();
    fenextscreen = 0;
    fequitallowed = 0;
    EXPECT_EQ(clickon("SETUP"), FEEVENT_SELECT);
    EXPECT_EQ(FESCREEN_CheckButtons(table), 1);
    EXPECT_EQ(FESCREEN_GetScreen(), FESCREEN_MODEMENU);
}

// One click acts on the screen it was made on. The player's press reaches
// the platform at once but the program only when the window thread handles
// its message, a few polls later on a busy machine; the screen it opens
// holds another button under the same spot, which the same press and its
// release must not work.
struct ScreenChange : FeScreenTest {
    static void onebutton(const char *name)
    {
        KITFELBUILDER b;
        b.add(0, "Screen", {"TEST", "0", "0", "0", "640", "480", "0"});
        b.loadshape(1, "common");
        b.loadfont(1, KITFONT_LARGE, 0);
        b.button(1, name, 100, 40, KITBUTTON_W, KITBUTTON_H, COMMONSLOT, FONT, name);
        writescreen(b);
    }
};

TEST_F(ScreenChange, AClickActsOnTheScreenItWasMadeOnOnly)
{
    // The frame at which the window thread handles the press, then the
    // frame of the release (made and handled at once).
    static const struct {
        int handled, release;
    } cases[] = {{0, 1}, {1, 2}, {3, 6}, {3, 12}, {5, 6}};
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << "press handled at frame " << c.handled << ", released at " << c.release);
        onebutton("FIRST");
        ASSERT_EQ(FESCREEN_Load("ztest", "test"), 1);
        FESCREEN_Start();
        FELAYOUTSTRUCT *first = FELAYOUT_FindElement(felayoutroot, "FIRST");
        ASSERT_NE(first, nullptr);
        int x = first->x + first->width / 2, y = first->y + first->height / 2;
        pointat(x, y);
        FEINPUT_PollAll(&feinput); // the button is up
        platmouseevent(x, y, 1);
        int screen = 0, selects[2] = {0, 0};
        for (int f = 0; f < 16; f++) {
            if (f == c.handled)
                updatemouse(x, y, 1, 1);
            if (f == c.release) {
                platmouseevent(x, y, 0);
                updatemouse(x, y, 0, 1);
            }
            if (frame() != FEEVENT_SELECT)
                continue;
            selects[screen]++;
            if (screen == 0) {
                // The first screen's button opens the second at once.
                FESCREEN_End();
                FESCREEN_Unload();
                onebutton("SECOND");
                ASSERT_EQ(FESCREEN_Load("ztest", "test"), 1);
                FESCREEN_Start();
                screen = 1;
            }
        }
        EXPECT_EQ(selects[0], 1);
        EXPECT_EQ(selects[1], 0);
        FESCREEN_End();
        FESCREEN_Unload();
    }
}

// On a real display the start clears the back page and lets its surface
// go: the first frame's sound update (which may start the menu track's
// reader thread) runs with no surface locked on this thread.
struct ScreenOnDisplay : FeScreenTest {
    void SetUp() override
    {
        FeScreenTest::SetUp();
        initmainthread(0);
        platnulldisplayreset();
        graphicsflags = 0x15;
        platnulldisplay.modecount = 1;
        platnulldisplay.modes[0] = {640, 480, 16, 16, 60, 1, 0};
        setgraphicsmode(640, 480, 16);
        ASSERT_EQ(graphicsstate, GRAPHICS_UP);
        KITFELBUILDER b;
        b.add(0, "Screen", {"TEST", "0", "0", "0", "640", "480", "0"});
        b.loadshape(1, "common");
        b.loadfont(1, KITFONT_LARGE, 0);
        b.button(1, "OKBUTTON", 100, 40, KITBUTTON_W, KITBUTTON_H, COMMONSLOT, FONT, "OK");
        writescreen(b);
        ASSERT_EQ(FESCREEN_Load("ztest", "test"), 1);
    }
    void TearDown() override
    {
        releasewindow();
        restoregraphics();
        FeScreenTest::TearDown();
    }
};

int lockedinsound = -1;
int32_t notelock(int32_t, int32_t)
{
    lockedinsound = surfacelocked() || displaylockheldhere();
    return 0;
}

TEST_F(ScreenOnDisplay, TheFirstFramesSoundUpdateRunsWithNoSurfaceLocked)
{
    FESCREEN_Start();
    EXPECT_EQ(surfacelocked(), 0);
    EXPECT_EQ(displaylockheldhere(), 0);
    lockedinsound = -1;
    addsystemtask(notelock, 0, 0);
    systemticks.fetch_add(1);
    FESCREEN_Frame();
    removesystemtask(notelock);
    EXPECT_EQ(lockedinsound, 0);
    EXPECT_EQ(surfacelocked(), 0) << "the frame is presented and let go";
}

// A missing layout is a fatal report naming it.
struct Fatal : FeScreenTest {
    static std::string message;
    static void record(const char *format, ...)
    {
        char text[256];
        va_list args;
        va_start(args, format);
        vsnprintf(text, sizeof text, format, args);
        va_end(args);
        message = text;
    }
    FATALHOOK saved = nullptr;
    void SetUp() override
    {
        FeScreenTest::SetUp();
        saved = fatalhook;
        fatalhook = record;
        message.clear();
    }
    void TearDown() override
    {
        fatalhook = saved;
        FeScreenTest::TearDown();
    }
};
std::string Fatal::message;

TEST_F(Fatal, AMissingScreenArchiveOrLayoutIsReported)
{
    EXPECT_EQ(FESCREEN_Load("znothere.big", "nothing.fel"), 0);
    EXPECT_NE(message.find("NO LAYOUT nothing.fel IN znothere.big: THE ARCHIVE IS MISSING"), std::string::npos)
        << message;
    // An archive too large to hold is named as damaged (a sparse file: no
    // disk is taken).
    std::filesystem::path huge = std::filesystem::path("frontend") / "zhuge.big";
    std::filesystem::copy_file(std::filesystem::path("frontend") / "zuser.big", huge);
    std::filesystem::resize_file(huge, 2147483000);
    message.clear();
    EXPECT_EQ(FESCREEN_Load("zhuge.big", "user.fel"), 0);
    EXPECT_NE(message.find("NO LAYOUT user.fel IN zhuge.big: THE ARCHIVE IS DAMAGED"), std::string::npos) << message;
    std::filesystem::remove(huge);
    message.clear();
    EXPECT_EQ(FESCREEN_Load("zuser.big", "other.fel"), 0);
    EXPECT_NE(message.find("other.fel"), std::string::npos) << message;
    EXPECT_EQ(felayoutroot, nullptr);
}

// A screen archive cut short may still hold its layout: the screen loads,
// and the log names the archive whose end was lost; a whole one says
// nothing.
TEST_F(ScreenChange, ACutScreenArchiveIsNamed)
{
    onebutton("FIRST");
    std::filesystem::path path = "frontend/ztest.big";
    uintmax_t whole = std::filesystem::file_size(path);
    int saved = outputmode, threshold = fechannel.threshold;
    outputmode = 2;
    fechannel.threshold = 0;
    for (uintmax_t keep : {whole, whole - 10}) {
        SCOPED_TRACE(keep);
        std::filesystem::resize_file(path, keep);
        testing::internal::CaptureStdout();
        EXPECT_EQ(FESCREEN_Load("ztest", "test"), 1);
        std::string said = testing::internal::GetCapturedStdout();
        EXPECT_EQ(said.find("FESCREEN_Load - ARCHIVE 'ztest.big' IS DAMAGED") != std::string::npos, keep < whole)
            << said;
        FESCREEN_Unload();
    }
    outputmode = saved;
    fechannel.threshold = threshold;
}

} // namespace

namespace {

// "zmisc.big", the front end's pointer and font, is loaded each time the
// front end starts: missing or cut, it is named in the log on the first of
// two loads; whole, it is not named.
TEST_F(Screen, AMissingOrCutPointerAndFontArchiveIsNamedOnce)
{
    const std::string path = "frontend/zmisc.big"; // where the kit put it
    std::vector<uint8_t> whole(std::filesystem::file_size(path));
    FILE *f = fopen(path.c_str(), "rb");
    ASSERT_NE(f, nullptr);
    ASSERT_EQ(fread(whole.data(), 1, whole.size(), f), whole.size());
    fclose(f);
    const struct {
        int bytes; // -1 no file
        std::string says;
    } cases[] = {
        {(int)whole.size(), ""},
        {(int)whole.size() / 3,
         "PICTURE_LoadCursorAndFont - zmisc.big IS DAMAGED: THE POINTER OR FONT PAST ITS END IS NOT SHOWN\n"},
        {-1, "PICTURE_LoadCursorAndFont - zmisc.big NOT FOUND\n"},
    };
    int output = outputmode, check = checkswitch;
    outputmode = 2;
    checkswitch = 0;
    fechannel.threshold = 0;
    // The loader marks the leaders of a league: an empty one.
    LEAGUESTRUCT *held = league;
    memset(&leagueblock, 0, sizeof leagueblock);
    league = &leagueblock;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.bytes);
        std::filesystem::remove(path);
        if (c.bytes >= 0) {
            FILE *o = fopen(path.c_str(), "wb");
            ASSERT_NE(o, nullptr);
            ASSERT_EQ(fwrite(whole.data(), 1, (size_t)c.bytes, o), (size_t)c.bytes);
            fclose(o);
        }
        testing::internal::CaptureStdout();
        for (int load = 0; load < 2; load++)
            PICTURE_LoadCursorAndFont();
        std::string said = testing::internal::GetCapturedStdout();
        size_t first = said.find("zmisc.big");
        if (c.says.empty()) {
            EXPECT_EQ(first, std::string::npos) << said;
        } else {
            EXPECT_NE(said.find(c.says), std::string::npos) << said;
            EXPECT_EQ(said.find("zmisc.big", first + 1), std::string::npos) << "named once: " << said;
        }
    }
    PICTURE_FreeCursorAndFont();
    league = held;
    fechannel.threshold = -1;
    outputmode = output;
    checkswitch = check;
}

} // namespace
