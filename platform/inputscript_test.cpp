#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sys/stat.h>
#include <unistd.h>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/childtest.h"
#include "platform/clock.h"
#include "platform/input.h"
#include "platform/joystick.h"
#include "platform/window.h"

namespace {

const char good[] = "# a game's opening\n"
                    "tick 200\n"
                    "press 28          # Enter\n"
                    "wait 0x10\r\n"
                    "down 0x48 ext\n"
                    "\n"
                    "   move -5 32767\t\n"
                    "buttons 5\n"
                    "joystick 2 4 Virtual Pad Two\n"
                    "joy 2 0 65535 0xFFFFFFFF\n";

std::string parseerror(const std::string &text)
{
    INPUTSCRIPTSTRUCT script;
    std::string error;
    if (parseinputscript(text.data(), text.size(), &script, &error))
        return "";
    EXPECT_TRUE(script.events.empty());
    return error;
}

std::vector<PLATMSGSTRUCT> takeall(void)
{
    std::vector<PLATMSGSTRUCT> messages;
    PLATMSGSTRUCT m;
    while (platpeekmessage(&m))
        messages.push_back(m);
    return messages;
}

intptr_t nothing(PLATHWND, uint32_t, uintptr_t, intptr_t)
{
    return 0;
}

} // namespace

TEST(InputScript, ParsesEveryCommand)
{
    INPUTSCRIPTSTRUCT script;
    std::string error;
    ASSERT_TRUE(parseinputscript(good, sizeof good - 1, &script, &error)) << error;
    ASSERT_EQ(script.events.size(), 7u);
    const INPUTEVENTSTRUCT *e = script.events.data();
    EXPECT_EQ(e[0].tick, 200u);
    EXPECT_EQ(e[0].kind, SCRIPT_KEYDOWN);
    EXPECT_EQ(e[0].a, 28);
    EXPECT_EQ(e[1].kind, SCRIPT_KEYUP);
    EXPECT_EQ(e[2].tick, 216u);
    EXPECT_EQ(e[2].a, 0x48);
    EXPECT_EQ(e[2].b, 1);
    EXPECT_EQ(e[3].kind, SCRIPT_MOVE);
    EXPECT_EQ(e[3].a, -5);
    EXPECT_EQ(e[3].b, 32767);
    EXPECT_EQ(e[4].kind, SCRIPT_BUTTONS);
    EXPECT_EQ(e[4].a, 5);
    EXPECT_EQ(e[5].kind, SCRIPT_JOYSTICK);
    EXPECT_EQ(e[5].name, "Virtual Pad Two");
    EXPECT_EQ(e[6].kind, SCRIPT_JOY);
    EXPECT_EQ(e[6].d, 0xFFFFFFFFu);
}

TEST(InputScript, RefusesBadLinesWithTheirNumber)
{
    struct Case {
        const char *text;
        const char *error;
    } cases[] = {
        {"tick 5\ntick 4\n", "line 2: ticks never go back"},
        {"tick 100000001\n", "line 1: needs a tick count 0..100000000"},
        {"tick 99999999\nwait 2\n", "line 2: waits past tick 100000000"},
        {"tick\n", "line 1: needs a tick count 0..100000000"},
        {"tick 5 6\n", "line 1: needs a tick count 0..100000000"},
        {"down 0\n", "line 1: needs a scan code 1..127 and perhaps \"ext\""},
        {"down 128\n", "line 1: needs a scan code 1..127 and perhaps \"ext\""},
        {"up 30 extended\n", "line 1: needs a scan code 1..127 and perhaps \"ext\""},
        {"press 0x\n", "line 1: needs a scan code 1..127 and perhaps \"ext\""},
        {"press 3O\n", "line 1: needs a scan code 1..127 and perhaps \"ext\""},
        {"move 1\n", "line 1: needs x and y, -32768..32767"},
        {"move 1 -32769\n", "line 1: needs x and y, -32768..32767"},
        {"move 99999999999999999999 0\n", "line 1: needs x and y, -32768..32767"},
        {"buttons 8\n", "line 1: needs a button word 0..7"},
        {"joystick 16 2\n", "line 1: needs an id 0..15 and a button count 0..32"},
        {"joystick 1 2 a name that runs on past thirty-one\n", "line 1: the name is longer than 31 characters"},
        {"joy 1 2\n", "line 1: needs an id 0..15, x and y 0..65535 and perhaps buttons"},
        {"joy 1 2 65536\n", "line 1: needs an id 0..15, x and y 0..65535 and perhaps buttons"},
        {"\n\nkeydown 30\n", "line 3: unknown command"},
        {"press 30\x01\n", "line 1: a character that is not plain text"},
        {"press 30 # \x01\xFF in a comment is fine\n", ""},
    };
    for (const Case &c : cases)
        EXPECT_EQ(parseerror(c.text), c.error) << c.text;
    EXPECT_EQ(parseerror(std::string("press 3\0 0", 10)), "line 1: a character that is not plain text");
    EXPECT_EQ(parseerror("# nothing but a comment"), "");
    EXPECT_EQ(parseerror(""), "");
}

// Every cut of a good script parses or is refused cleanly, and so does
// every single-byte change of it.
TEST(InputScript, TruncatedAndCorruptedScripts)
{
    const std::string text(good, sizeof good - 1);
    INPUTSCRIPTSTRUCT script;
    std::string error;
    for (size_t n = 0; n <= text.size(); n++) {
        error.clear();
        int ok = parseinputscript(text.data(), n, &script, &error);
        EXPECT_TRUE(ok || error.rfind("line ", 0) == 0) << n;
        for (const INPUTEVENTSTRUCT &e : script.events)
            EXPECT_LE(e.tick, (uint32_t)INPUTSCRIPT_MAXTICK);
    }
    for (size_t i = 0; i < text.size(); i++)
        for (int value : {0x00, 0x20, 0x23, 0x30, 0x78, 0x7F, 0x80, 0xFF}) {
            std::string bad = text;
            bad[i] = (char)value;
            error.clear();
            int ok = parseinputscript(bad.data(), bad.size(), &script, &error);
            EXPECT_TRUE(ok || error.rfind("line ", 0) == 0) << i << " " << value;
        }
}

// LB_INPUT naming what is no plain file: refused at once and named, never
// waited on (a pipe with no writer) or read without end (a device). A plain
// file is read as ever.
TEST(InputScript, AScriptThatIsNoPlainFileIsRefusedWithoutWaiting)
{
    char made[] = "/tmp/lbinputXXXXXX";
    ASSERT_NE(mkdtemp(made), nullptr);
    std::string folder = made;
    ASSERT_EQ(mkfifo((folder + "/pipe").c_str(), 0600), 0);
    ASSERT_EQ(symlink((folder + "/pipe").c_str(), (folder + "/topipe").c_str()), 0);
    ASSERT_EQ(mkdir((folder + "/folder").c_str(), 0700), 0);
    std::ofstream(folder + "/plain") << good;
    struct {
        std::string path;
        int result;
        const char *said;
    } cases[] = {
        {folder + "/pipe", -1, "IS A PIPE, NOT A FILE"},
        {folder + "/topipe", -1, "IS A LINK TO A PIPE, NOT A FILE"},
        {"/dev/null", -1, "IS A DEVICE, NOT A FILE"},
        {folder + "/folder", -1, "IS A FOLDER"},
        {folder + "/none", -1, "CANNOT BE READ (NO SUCH FILE OR DIRECTORY)"},
        {folder + "/plain", 1, nullptr},
    };
    for (auto &c : cases) {
        SCOPED_TRACE(c.path);
        CHILDRUNSTRUCT run = runinchild([&] {
            setenv("LB_INPUT", c.path.c_str(), 1);
            return platinputscriptfromenv() + 1;
        });
        EXPECT_EQ(run.status, c.result + 1) << run.said;
        EXPECT_EQ(run.said, c.said != nullptr ? "LB_INPUT " + c.path + ": " + c.said + "\n" : "");
    }
    // A user who may not read it is told so, with the system's reason.
    if (geteuid() == 0) {
        CHILDRUNSTRUCT run = runinchild(
            [&] {
                setenv("LB_INPUT", (folder + "/plain").c_str(), 1);
                return platinputscriptfromenv() + 1;
            },
            65534);
        EXPECT_EQ(run.status, 0) << run.said;
        EXPECT_EQ(run.said, "LB_INPUT " + folder + "/plain: CANNOT BE READ (PERMISSION DENIED)\n");
    }
    std::filesystem::remove_all(folder);
}

// A script file larger than any script is refused by its size, unread
// (sparse files: a read of them would take gigabytes of memory only to
// fail on their first line of zero bytes); one of the largest size is read.
TEST(InputScript, AScriptFileLargerThanAnyScriptIsRefusedUnread)
{
    char made[] = "/tmp/lbinputXXXXXX";
    ASSERT_NE(mkdtemp(made), nullptr);
    std::string folder = made;
    struct {
        uintmax_t size;
        const char *said;
    } cases[] = {
        {3221225472u, "IS TOO LARGE (3221225472 BYTES, A SCRIPT IS AT MOST 16777216)"},
        {INPUTSCRIPT_MAXBYTES + 1u, "IS TOO LARGE (16777217 BYTES, A SCRIPT IS AT MOST 16777216)"},
        {INPUTSCRIPT_MAXBYTES, "line 1: a character that is not plain text"},
    };
    for (auto &c : cases) {
        SCOPED_TRACE(c.size);
        std::string path = folder + "/big.input";
        std::ofstream(path) << "";
        std::filesystem::resize_file(path, c.size);
        CHILDRUNSTRUCT run = runinchild([&] {
            setenv("LB_INPUT", path.c_str(), 1);
            return platinputscriptfromenv() + 1;
        });
        EXPECT_EQ(run.status, 0);
        EXPECT_EQ(run.said, "LB_INPUT " + path + ": " + c.said + "\n");
    }
    std::filesystem::remove_all(folder);
}

// Played on the virtual clock, each event comes when its tick does.
TEST(InputScriptThreaded, PlaysOnTheClock)
{
    platclock = &platclockvirtual;
    virtualclockreset(1000, 1);
    ASSERT_TRUE(platregisterclass("scripted", nothing));
    PLATHWND window = platcreatewindow("scripted", "scripted", 0, WSTYLE_VISIBLE, 0, 0, 640, 480);
    ASSERT_NE(window, 0u);
    ASSERT_TRUE(platsetforegroundwindow(window));
    takeall();
    const char text[] = "tick 2\npress 30\ntick 5\nmove 10 20\nbuttons 1\njoystick 0 2 Stick\njoy 0 1 2 3\n";
    INPUTSCRIPTSTRUCT script;
    std::string error;
    ASSERT_TRUE(parseinputscript(text, sizeof text - 1, &script, &error)) << error;
    platinputscriptstart(&script);

    virtualclockadvance(19); // tick 1.9: nothing yet
    EXPECT_TRUE(takeall().empty());
    virtualclockadvance(1);
    std::vector<PLATMSGSTRUCT> m = takeall();
    ASSERT_EQ(m.size(), 2u);
    EXPECT_EQ(m[0].message, MSG_KEYDOWN);
    EXPECT_EQ(m[0].word, (uintptr_t)'A');
    EXPECT_EQ(m[0].param, keymessagelong(1, 30, 0, 0, 0, 0));
    EXPECT_EQ(m[0].character, (uint32_t)'a');
    EXPECT_EQ(m[1].message, MSG_KEYUP);
    EXPECT_EQ(platinputscriptdone(), 0);

    virtualclockadvance(30);
    m = takeall();
    ASSERT_EQ(m.size(), 2u);
    EXPECT_EQ(m[0].message, MSG_MOUSEMOVE);
    EXPECT_EQ(m[0].param, (intptr_t)(20 << 16 | 10));
    EXPECT_EQ(m[1].message, MSG_LBUTTONDOWN);
    EXPECT_EQ(m[1].word, (uintptr_t)MK_LBUTTON);
    EXPECT_EQ(platinputscriptdone(), 1);
    PLATJOYPOSSTRUCT position{};
    EXPECT_EQ(platjoycount(), 1);
    ASSERT_TRUE(platjoyread(0, JOYREAD_X | JOYREAD_Y | JOYREAD_BUTTONS, &position));
    EXPECT_EQ(position.x, 1u);
    EXPECT_EQ(position.buttons, 3u);
    platinputscriptstop();
    platdestroywindow(window);
}

// The program holds the script while it asks for no input: held from
// before the start, then again between two events, the events come that
// much later, and a release while nothing is held changes nothing.
TEST(InputScriptThreaded, AHeldScriptWaits)
{
    platclock = &platclockvirtual;
    virtualclockreset(5000, 1);
    ASSERT_TRUE(platregisterclass("held", nothing));
    PLATHWND window = platcreatewindow("held", "held", 0, WSTYLE_VISIBLE, 0, 0, 640, 480);
    ASSERT_NE(window, 0u);
    ASSERT_TRUE(platsetforegroundwindow(window));
    takeall();
    const char text[] = "tick 2\npress 30\ntick 10\npress 31\n";
    INPUTSCRIPTSTRUCT script;
    std::string error;
    ASSERT_TRUE(parseinputscript(text, sizeof text - 1, &script, &error)) << error;
    platinputscripthold(1);
    platinputscriptstart(&script);

    virtualclockadvance(500); // held from the start: tick 2 stays ahead
    EXPECT_TRUE(takeall().empty());
    platinputscripthold(0);
    platinputscripthold(0);
    virtualclockadvance(19);
    EXPECT_TRUE(takeall().empty());
    virtualclockadvance(1);
    EXPECT_EQ(takeall().size(), 2u); // 'A' down and up at script tick 2

    virtualclockadvance(40); // script tick 6
    platinputscripthold(1);
    virtualclockadvance(1000);
    EXPECT_TRUE(takeall().empty());
    platinputscripthold(0);
    virtualclockadvance(39);
    EXPECT_TRUE(takeall().empty());
    EXPECT_EQ(platinputscriptdone(), 0);
    virtualclockadvance(1); // script tick 10
    std::vector<PLATMSGSTRUCT> m = takeall();
    ASSERT_EQ(m.size(), 2u);
    EXPECT_EQ(m[0].word, (uintptr_t)'S');
    EXPECT_EQ(platinputscriptdone(), 1);
    platinputscriptstop();
    platdestroywindow(window);
}

namespace {

// A clock the test moves by hand, with the real clock's pacing (no order
// among pacers, no alarm), that also tells when its one pacer has looked at
// the last change and sleeps again: what the player makes after a frame or
// a step of time is all there when settled() returns, however late the
// machine runs the player's thread.
std::mutex handlock;
std::condition_variable handwake;
uint32_t handnow = 0;
uint64_t handchanges = 0; // every step and every wake
uint64_t handseen = 0;    // the changes the sleeping pacer has looked at
int handsleeping = 0;

uint32_t handmilliseconds(void)
{
    std::lock_guard<std::mutex> hold(handlock);
    return handnow;
}

void handnothing(void) {}

int handpaceuntil(uint32_t due, const std::atomic<int> *stop)
{
    std::unique_lock<std::mutex> hold(handlock);
    for (;;) {
        if (stop != nullptr && stop->load() != 0)
            return 0;
        if ((int32_t)(handnow - due) >= 0)
            return 1;
        handsleeping = 1;
        handseen = handchanges;
        handwake.notify_all();
        handwake.wait(hold);
        handsleeping = 0;
    }
}

void handpacewake(void)
{
    std::lock_guard<std::mutex> hold(handlock);
    handchanges++;
    handwake.notify_all();
}

int handparked(void)
{
    return 0;
}

const PLATCLOCKSTRUCT handclock = {
    "hand", handmilliseconds, handnothing, handnothing, handpaceuntil, handpacewake, handparked, 0,
    nullptr, nullptr, nullptr, nullptr,
};

void handadvance(uint32_t ms)
{
    std::lock_guard<std::mutex> hold(handlock);
    handnow += ms;
    handchanges++;
    handwake.notify_all();
}

// Waits until the script's player sleeps again having seen every change,
// or has played its last event.
void settled(void)
{
    std::unique_lock<std::mutex> hold(handlock);
    for (int i = 0; i < 20000; i++) {
        if ((handsleeping && handseen == handchanges) || platinputscriptdone())
            return;
        handwake.wait_for(hold, std::chrono::milliseconds(1));
    }
    ADD_FAILURE() << "the script's player never settled";
}

} // namespace

// On the real clock the program's frames gate the script: a stall with no
// frame (a screen's load, a busy machine) passes no event, however long;
// after it each event waits for the frames that cover its time, one
// frame's length each at most, so two clicks never come together; with the
// gate off the clock times the rest from where the frames left it. The
// clock here is moved by the test, so no delay of the machine's changes
// what is seen.
TEST(InputScriptThreaded, TheFramesGateAScriptOnTheRealClock)
{
    handnow = 1000;
    platclock = &handclock;
    platnullinputreset();
    ASSERT_TRUE(platregisterclass("gated", nothing));
    PLATHWND window = platcreatewindow("gated", "gated", 0, WSTYLE_VISIBLE, 0, 0, 640, 480);
    ASSERT_NE(window, 0u);
    ASSERT_TRUE(platsetforegroundwindow(window));
    takeall();
    const char text[] = "tick 5\nmove 10 20\nbuttons 1\nwait 1\nbuttons 0\n"
                        "tick 10\nmove 300 200\nbuttons 1\nwait 1\nbuttons 0\n"
                        "tick 40\npress 30\n";
    INPUTSCRIPTSTRUCT script;
    std::string error;
    ASSERT_TRUE(parseinputscript(text, sizeof text - 1, &script, &error)) << error;
    platinputscriptstart(&script);
    platinputscriptframes(1);
    settled();
    EXPECT_TRUE(takeall().empty()) << "events passed before their time";

    handadvance(300); // no frame
    settled();
    EXPECT_TRUE(takeall().empty()) << "events passed while no frame was shown";

    // Frames of 17 ms, each shown 20 ms after the one before: the frame at
    // which each of the two moves was first seen, up to the second release.
    // The gate counts 17 ms a frame: the first click (50 ms) comes at the
    // third frame, its release (60 ms) at the fourth, the second click
    // (100 ms) at the sixth and its release (110 ms) at the seventh.
    int first = -1, second = -1, releases = 0, frame = 0;
    std::vector<int> releaseframes;
    while (releases < 2 && frame < 50) {
        handadvance(20);
        platinputscriptframe(17);
        frame++;
        settled();
        for (const PLATMSGSTRUCT &m : takeall()) {
            if (m.message == MSG_MOUSEMOVE && m.param == (intptr_t)(20 << 16 | 10))
                first = frame;
            if (m.message == MSG_MOUSEMOVE && m.param == (intptr_t)(200 << 16 | 300))
                second = frame;
            if (m.message == MSG_LBUTTONUP) {
                releases++;
                releaseframes.push_back(frame);
            }
        }
    }
    ASSERT_EQ(releases, 2);
    EXPECT_EQ(first, 3);
    EXPECT_EQ(second, 6);
    EXPECT_EQ(releaseframes, (std::vector<int>{4, 7}));
    EXPECT_EQ(platinputscriptdone(), 0);

    // Gate off at the script's time of 7 x 17 = 119 ms: the key at 400 ms
    // comes on the clock 281 ms later, not at once.
    platinputscriptframes(0);
    settled();
    EXPECT_TRUE(takeall().empty()) << "the time held by the frames was lost";
    handadvance(280);
    settled();
    EXPECT_TRUE(takeall().empty()) << "the time held by the frames was lost";
    handadvance(1);
    settled();
    std::vector<PLATMSGSTRUCT> key = takeall();
    ASSERT_FALSE(key.empty());
    EXPECT_EQ(key[0].message, MSG_KEYDOWN);
    EXPECT_EQ(platinputscriptdone(), 1);
    platinputscriptstop();
    platdestroywindow(window);
    platclock = &platclockreal;
}

TEST(PlatformWindow, QueuesQuitAndIdle)
{
    ASSERT_TRUE(platregisterclass("queues", nothing));
    EXPECT_FALSE(platregisterclass("queues", nothing));
    PLATHWND window = platcreatewindow("queues", "queues", 0, 0, 0, 0, 10, 10);
    ASSERT_NE(window, 0u);
    EXPECT_TRUE(platpostmessage(window, MSG_USER, 1, 2));
    EXPECT_TRUE(platsendnotifymessage(window, MSG_USER + 1, 0, 0)); // same thread: at once
    platpostquitmessage(3);
    EXPECT_TRUE(platpostmessage(window, MSG_USER + 2, 0, 0));
    std::vector<PLATMSGSTRUCT> m = takeall();
    ASSERT_EQ(m.size(), 3u);
    EXPECT_EQ(m[0].message, MSG_USER);
    EXPECT_EQ(m[1].message, MSG_USER + 2);
    EXPECT_EQ(m[2].message, MSG_QUIT); // after the posted ones
    EXPECT_EQ(m[2].word, 3u);
    platwaitidle(window); // the owner has looked and found nothing
    EXPECT_FALSE(platpostmessage(window + 4, MSG_USER, 0, 0));
    EXPECT_EQ(platgetlasterror(), (unsigned)PLATERR_INVALIDWINDOW);
    EXPECT_TRUE(platdestroywindow(window));
    EXPECT_FALSE(platiswindow(window));
}
