// The modem screen and its "modem.bin": the file refused whole when any
// field is out of place, saved and loaded through the screen's buttons,
// and the screen's dial and wait attempts ending in OVCONNERR on the empty
// transport; the port choice reaching the highest serial port the machine
// has.
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "game/fe/feflow.h"
#include "game/league/settings.h"
#include "game/screens/netfe.h"
#include "game/screens/screens.h"
#include "game/screens/screenstest.h"
#include "game/records/link.h"
#include "lib/cmn/msg.h"
#include "platform/ptytest.h"
#include "platform/serial.h"

namespace {

// Encodes one valid settings record into its 184-byte image. The numbers are all in range and
// nonzero, so a field lost or zeroed on the way shows up. The tests take this image and damage one
// place in it, so a refusal can only come from that place.
std::vector<uint8_t> goodfile(void)
{
    NETMODEMSETTINGSSTRUCT m = {};
    m.first = 2;
    m.selected = 5;
    m.port = 1;
    m.speed = 2;
    m.callwaiting = 1;
    m.dialling = 1;
    snprintf(m.phone, sizeof m.phone, "555-0100");
    snprintf(m.init, sizeof m.init, "ATZ&K3");
    std::vector<uint8_t> b(NETFE_MODEMFILEBYTES);
    NETFE_EncodeModemFile(&m, b.data());
    return b;
}

// Stores v low byte first, so put32(b, 4, 40) writes 28 00 00 00 in hex at bytes 4 to 7. The cast
// to unsigned makes the shifts plain for negative values: -1 becomes four FF bytes. The vector
// must already reach at + 3, as nothing here grows it.
void put32(std::vector<uint8_t> &b, int at, int32_t v)
{
    for (int i = 0; i < 4; i++)
        b[(size_t)at + i] = (uint8_t)((uint32_t)v >> (8 * i));
}

TEST(ModemFile, TheFileReadsBackAsWrittenByteForByte)
{
    std::vector<uint8_t> b = goodfile();
    // Six 32-bit numbers, low byte first, at offsets 0, 4, 8, 12, 16 and 20. Spelling the bytes
    // out pins the layout itself: a change made alike in the encoder and the parser would still
    // read back, but it would fail here.
    const uint8_t head[24] = {2, 0, 0, 0, 5, 0, 0, 0, 1, 0, 0, 0, 2, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0};
    EXPECT_EQ(memcmp(b.data(), head, 24), 0);
    // The texts have 80 bytes each: the phone number at 24 to 103 and the init string at 104 to
    // 183, which ends the 184-byte file.
    EXPECT_STREQ((const char *)b.data() + 24, "555-0100");
    EXPECT_STREQ((const char *)b.data() + 104, "ATZ&K3");
    NETMODEMSETTINGSSTRUCT m;
    // With 7 as the highest port the stored port 1 stands.
    ASSERT_EQ(NETFE_ParseModemFile(b.data(), b.size(), 7, &m), 1);
    EXPECT_EQ(m.first, 2);
    EXPECT_EQ(m.selected, 5);
    EXPECT_EQ(m.port, 1);
    EXPECT_EQ(m.speed, 2);
    EXPECT_EQ(m.callwaiting, 1);
    EXPECT_EQ(m.dialling, 1);
    EXPECT_STREQ(m.phone, "555-0100");
    EXPECT_STREQ(m.init, "ATZ&K3");
    // A port above the highest one found reads 0.
    ASSERT_EQ(NETFE_ParseModemFile(b.data(), b.size(), 0, &m), 1);
    EXPECT_EQ(m.port, 0);
    // A text of 80 letters is cut to 79 on writing.
    memset(m.phone, '9', sizeof m.phone);
    std::vector<uint8_t> again(NETFE_MODEMFILEBYTES);
    NETFE_EncodeModemFile(&m, again.data());
    // The text fills bytes 24 to 102 and the encoder leaves byte 103 zero. Without that zero the
    // count would run on into the init string at 104.
    EXPECT_EQ(strlen((const char *)again.data() + 24), 79u);
}

// Each numbered case spoils one thing. An offset of -1 leaves the numbers alone, so the size is
// the only reason to refuse; the other cases keep the right size and put one number outside its
// range, such as speed 3 where 0 to 2 are taken. The port has no case here because a bad port is
// read as 0 and not refused.
TEST(ModemFile, CutLongOrDamagedFilesAreRefusedWithNothingChanged)
{
    struct CASE {
        const char *what;
        int size;
        int at;
        int32_t value;
    } cases[] = {
        {"183 bytes", 183, -1, 0},      {"185 bytes", 185, -1, 0},       {"empty", 0, -1, 0},
        {"first row 22", 184, 0, 22},   {"first row -1", 184, 0, -1},    {"modem 22", 184, 4, 22},
        {"modem -5", 184, 4, -5},       {"speed 3", 184, 12, 3},         {"speed -1", 184, 12, -1},
        {"call waiting 3", 184, 16, 3}, {"dialling 2", 184, 20, 2},      {"dialling -1", 184, 20, -1},
    };
    for (const CASE &c : cases) {
        std::vector<uint8_t> b = goodfile();
        // Cutting to 183 drops only a zero after the init string, and growing to 185 adds a zero,
        // so the settings themselves stay whole and the size check alone must refuse them. At 184
        // this changes nothing.
        b.resize((size_t)c.size, 0);
        if (c.at >= 0)
            put32(b, c.at, c.value);
        NETMODEMSETTINGSSTRUCT m;
        // A pattern no parse of the good file would leave, so that even one field written before
        // the refusal differs from the copy taken next. The parser fills a local record and copies
        // it out after the last check.
        memset(&m, 0x77, sizeof m);
        NETMODEMSETTINGSSTRUCT before = m;
        EXPECT_EQ(NETFE_ParseModemFile(b.data(), b.size(), 7, &m), 0) << c.what;
        EXPECT_EQ(memcmp(&m, &before, sizeof m), 0) << c.what;
    }
    // Texts that do not end inside their 80 bytes.
    for (int at : {24, 104}) {
        std::vector<uint8_t> b = goodfile();
        // The fill covers exactly one text field and leaves the other whole. The parser looks for
        // the closing zero inside the 80 bytes only; for the phone number at 24, a zero found
        // later in the init string must not count.
        memset(b.data() + at, 'A', NETFE_MODEMTEXTBYTES);
        NETMODEMSETTINGSSTRUCT m;
        EXPECT_EQ(NETFE_ParseModemFile(b.data(), b.size(), 7, &m), 0) << at;
    }
}

// Runs the modem screens against the empty transport with no serial port present. The helpers
// build steps, each a number of frames and an action. The actions run later, inside run(), so they
// look up layout elements at that moment and not when the list of steps is built.
struct ModemScreen : ScreenRun {
    void SetUp() override
    {
        ScreenRun::SetUp();
        // The transport and the linked-game flag are globals that outlast a test, and one test
        // below puts in a request function of its own, so both are set afresh here.
        linkmachine.transport = linkemptytransport;
        gamesettings.linkedgame = 0;
        platserialdevices(nullptr, 0); // the screen probes no port of this machine
    }
    void TearDown() override
    {
        platserialdevices(nullptr, -1);
        ScreenRun::TearDown();
    }
    static STEP pause(int frames) { return {frames, nullptr}; }
    // Queues a whole text as key presses. The text is captured by value because the step outlives
    // this call's argument. The cast keeps a character above 127 from turning into a negative key.
    // Callers add a pause afterwards so the screen can take the keys before the next click.
    static STEP type(std::string text)
    {
        return {12, [text] {
                    for (char c : text)
                        queuekey((uint8_t)c, 0, 0);
                }};
    }
    // Row r of the modem list, clicked.
    static STEP modemrow(int r)
    {
        return {12, [r] {
                    FELAYOUTSTRUCT *g = FELAYOUT_FindElement(felayoutroot, "MODEMLIST");
                    // The middle of row r, so that rounding cannot land on a neighbour: with rows
                    // 20 high, row 3 is clicked 70 below the top of the grid.
                    int y = g->y + g->grid->rowheight * r + g->grid->rowheight / 2;
                    pointat(g->x + 20, y);
                    click(g->x + 20, y);
                }};
    }
    static std::string text(const char *name) { return FELAYOUT_GetText(FELAYOUT_FindElement(felayoutroot, name)); }
    // Reads the saved file whole, relative to the working directory. A missing file gives an empty
    // vector, so callers check the size before they index into it.
    static std::vector<uint8_t> file(void)
    {
        std::ifstream f("data/modem.bin", std::ios::binary);
        return std::vector<uint8_t>((std::istreambuf_iterator<char>(f)), {});
    }
};

TEST_F(ModemScreen, ThePortChoiceReachesTheMachinesHighestSerialPort)
{
    PTYPAIRSTRUCT ports[3];
    // These pointers lead into the strings held by ports, so ports has to stay alive and unchanged
    // for as long as the screen may open a path.
    const char *paths[3];
    for (int i = 0; i < 3; i++) {
        ASSERT_GE(ports[i].far, 0);
        paths[i] = ports[i].near.c_str();
    }
    platserialdevices(paths, 3);
    std::string top;
    std::vector<STEP> steps;
    // Eight clicks are more than the two steps from the first port to the third, so the last
    // clicks press on past the end. COM3 shows that they reach no port beyond those listed.
    for (int i = 0; i < 8; i++)
        steps.push_back(clickstep("COMUP"));
    steps.push_back(check([&] { top = text("COMTEXT"); }));
    steps.push_back(snap());
    // The screen keeps its choices between visits, so the port is walked back down before leaving;
    // a later test would otherwise start from the third port.
    for (int i = 0; i < 8; i++)
        steps.push_back(clickstep("COMDOWN"));
    steps.push_back(clickstep("BACK"));
    run(16, steps);
    EXPECT_EQ(top, "COM3");
}

TEST_F(ModemScreen, DiallingNeedsANumberUnlessTheModemIsTheNullModem)
{
    // Set by the steps while the screen runs and checked after run() returns. They start at 0, so
    // a step that never ran counts as a failure.
    int nophone = 0, dialling = 0, failed = 0;
    // Screen 16 dials. Going forward from row 3 without a number must stop at OVNOPHONE, while row
    // 0 dials without one and fails on the empty transport. OVDIALING is looked for in a step of a
    // single frame, since after the pause that follows OVCONNERR has taken its place.
    int next = run(16, {modemrow(3), pause(4),
                        check([] {
                            EXPECT_EQ(text("INITSTRING"), LINK_ModemEntry(3)->init);
                            EXPECT_TRUE(shown("PHONEGROUP"));
                            EXPECT_EQ(FELAYOUT_FindElement(felayoutroot, "SUBSUBLIST")->state, 1);
                        }),
                        clickstep("FORWARD"), pause(4), check([&] { nophone = shown("OVNOPHONE"); }), snap(),
                        clickstep("OVNOPHONE", "NOPHONEOK"), pause(4), modemrow(0), pause(4),
                        clickstep("FORWARD"), {1, [&] { dialling = shown("OVDIALING"); }}, pause(4),
                        check([&] { failed = shown("OVCONNERR") && !shown("OVDIALING"); }), snap(),
                        clickstep("OVCONNERR", "OK"), pause(4), check([] { EXPECT_FALSE(shown("OVCONNERR")); }),
                        clickstep("BACK")});
    EXPECT_EQ(next, 15);
    EXPECT_EQ(FEFLOWLIST, netmodemdialflow);
    EXPECT_TRUE(nophone);
    EXPECT_TRUE(dialling);
    EXPECT_TRUE(failed);
    EXPECT_EQ(gamesettings.linkedgame, 0);
}

TEST_F(ModemScreen, WaitingForACallFailsAndAnAnsweringLinkGoesOn)
{
    int waiting = 0, failed = 0;
    // Screen 17 waits for a call, so it has no phone group and its SUBSUBLIST shows state 0, where
    // the dialling screen shows 1. As with dialling, OVWAITING is caught before the pause lets the
    // attempt fail.
    int next = run(17, {check([] {
                            EXPECT_FALSE(shown("PHONEGROUP"));
                            EXPECT_EQ(FELAYOUT_FindElement(felayoutroot, "SUBSUBLIST")->state, 0);
                        }),
                        clickstep("FORWARD"), {1, [&] { waiting = shown("OVWAITING"); }}, snap(), pause(4),
                        check([&] { failed = shown("OVCONNERR"); }), clickstep("OVCONNERR", "OK"), pause(4),
                        clickstep("BACK")});
    EXPECT_EQ(next, 15);
    EXPECT_EQ(FEFLOWLIST, netmodemwaitflow);
    EXPECT_TRUE(waiting);
    EXPECT_TRUE(failed);

    // A transport that dials: the screen hands over the choices and goes
    // on to the network set-up.
    static std::vector<LINKREQUESTSTRUCT> seen;
    // Both lists are static so that the request function below, a lambda that captures nothing,
    // can reach them. The texts are kept as strings of their own, so the checks after the run do
    // not depend on the pointers inside the request.
    static std::vector<std::string> texts;
    // Being static, the lists would carry entries over if the test were repeated in one process.
    seen.clear();
    texts.clear();
    linkmachine.transport.request = [](void *, int kind, const LINKREQUESTSTRUCT *a) {
        if (kind == LINKREQ_DIAL) {
            seen.push_back(*a);
            texts = {a->init, a->callwaiting, a->phone};
        }
        // Only dialling succeeds; every other kind of request gets 0.
        return kind == LINKREQ_DIAL ? 1 : 0;
    };
    // The screen keeps its choices from visit to visit: the ones handed over
    // are chosen here (each cycler stops at its first choice).
    next = run(16, {modemrow(2), pause(4), clickstep("BAUDDOWN"), clickstep("BAUDDOWN"), clickstep("CALLDOWN"),
                    clickstep("CALLDOWN"), clickstep("PHONEDOWN"), clickstep("PHONENUMBER"), type("5551234"), pause(12),
                    clickstep("FORWARD")});
    linkmachine.transport = linkemptytransport;
    EXPECT_EQ(next, 25);
    EXPECT_EQ(gamesettings.linkedgame, 1);
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].role, 0);
    // Two clicks down reach the first of the three speeds from any of them, and NETFE_SpeedCode
    // gives 9 for that one. In the same way call waiting ends on its first choice, whose text is
    // empty.
    EXPECT_EQ(seen[0].baud, 9);
    EXPECT_EQ(seen[0].tone, 1);
    EXPECT_EQ(texts, (std::vector<std::string>{"ATZ", "", "5551234"}));
}

TEST_F(ModemScreen, SavedSettingsLoadBackAndReEntryResetsTheString)
{
    std::vector<uint8_t> saved;
    std::string afterload;
    // Saves row 4 with a number, a changed speed and call waiting, then selects row 1 so that
    // loading has something to undo. One click on BAUDUP has to give speed 1 and two on CALLUP
    // call waiting 2, which holds when both start at their first choice.
    run(16, {modemrow(4), pause(4), clickstep("PHONENUMBER"), type("5550199"), pause(12), clickstep("BAUDUP"), clickstep("CALLUP"),
             clickstep("CALLUP"), clickstep("SAVEBUTTON"), pause(4), check([&] { saved = file(); }),
             // A string of the player's own in the file, loaded back.
             {2,
              [] {
                  std::vector<uint8_t> b = file();
                  // The whole 80-byte field is cleared first, because the five letters are copied
                  // without a closing zero and the tail of a longer old string would otherwise
                  // follow them.
                  memset(b.data() + 104, 0, 80);
                  memcpy(b.data() + 104, "AT&F9", 5);
                  // The unnamed stream closes at the end of this statement, so the bytes are in
                  // the file before the later step clicks LOADBUTTON.
                  std::ofstream("data/modem.bin", std::ios::binary).write((const char *)b.data(), (long)b.size());
              }},
             modemrow(1), pause(4), clickstep("LOADBUTTON"), pause(4),
             check([&] {
                 afterload = text("INITSTRING");
                 EXPECT_EQ(text("BAUDTEXT"), "19200");
                 EXPECT_EQ(text("CALLTEXT"), "#70");
                 EXPECT_EQ(FESCREEN_GetScrollPos("MODEMLISTSB"), 4);
             }),
             clickstep("BACK")});
    // An assertion and not an expectation, since the lines below index into the bytes. Each number
    // is small, so its low byte alone tells its value: 4 is the selected modem, 12 the speed, 16
    // the call waiting.
    ASSERT_EQ(saved.size(), (size_t)NETFE_MODEMFILEBYTES);
    EXPECT_EQ(saved[4], 4);
    EXPECT_EQ(saved[12], 1);
    EXPECT_EQ(saved[16], 2);
    EXPECT_STREQ((const char *)saved.data() + 24, "5550199");
    EXPECT_STREQ((const char *)saved.data() + 104, LINK_ModemEntry(4)->init);
    EXPECT_EQ(afterload, "AT&F9");
    // Back on the screen the list's string replaces the loaded one.
    std::string init;
    // A second visit without any click: the selected modem is still row 4, but its own string is
    // shown again and not AT&F9.
    run(16, {check([&] { init = text("INITSTRING"); }), clickstep("BACK")});
    EXPECT_EQ(init, LINK_ModemEntry(4)->init);
}

TEST_F(ModemScreen, AFileOfTheWrongSizeOrNoneShowsItsOverlayAndChangesNothing)
{
    // The size also picks the kind of case: above 0 the good file is cut or grown to it, 0 keeps
    // the right size but names modem 40, -1 leaves no file, and -2 puts a folder at the name.
    const struct {
        const char *what;
        int size;
        const char *overlay, *ok;
    } cases[] = {{"none", -1, "OVNOFILE", "NOFILEOK"}, {"183", 183, "OVLOADFAIL", "LOADFAILOK"},
                 {"185", 185, "OVLOADFAIL", "LOADFAILOK"}, {"bad modem", 0, "OVLOADFAIL", "LOADFAILOK"},
                 {"a folder", -2, "OVLOADFAIL", "LOADFAILOK"}};
    for (const auto &c : cases) {
        // Clears what the previous case left. It has to be remove_all because the folder case
        // leaves a folder with another inside it, which a plain remove would not delete.
        std::filesystem::remove_all("data/modem.bin");
        if (c.size == -2) {
            std::filesystem::create_directories("data/modem.bin/kept");
        } else if (c.size != -1) {
            std::vector<uint8_t> b = goodfile();
            if (c.size > 0)
                b.resize((size_t)c.size, 0);
            else
                put32(b, 4, 40);
            std::ofstream("data/modem.bin", std::ios::binary).write((const char *)b.data(), (long)b.size());
        }
        int refused = 0;
        std::string before, after;
        // The texts are taken before and after the refused load in the same visit, so a difference
        // can only come from LOADBUTTON or its overlay.
        run(16, {modemrow(1), pause(4), check([&] { before = text("INITSTRING") + text("BAUDTEXT"); }),
                 clickstep("LOADBUTTON"), pause(4), check([&] { refused = shown(c.overlay); }),
                 clickstep(c.overlay, c.ok), pause(4),
                 check([&] { after = text("INITSTRING") + text("BAUDTEXT"); }), clickstep("BACK")});
        EXPECT_TRUE(refused) << c.what;
        EXPECT_EQ(before, after) << c.what;
    }
    std::filesystem::remove_all("data/modem.bin");
}

// The settings are read as every file of the player's is: in a data
// folder other users may write, another user's link or file at the name,
// or a link of the user's own, is refused unread as a damaged file is
// (LOADBUTTON shows OVLOADFAIL), even when it leads to whole settings, and
// said; the user's own file there is read.
TEST_F(ModemScreen, TheFileIsReadThroughTheRuleOfWhoseAFileIs)
{
    // Giving files to user 12345, and treating owner 0 as the user's own, both need the test to
    // run as root.
    enum { OTHERUSER = 12345 };
    std::vector<uint8_t> good = goodfile();
    ASSERT_TRUE(std::filesystem::create_directory("held"));
    std::ofstream("held/modem.bin", std::ios::binary).write((const char *)good.data(), (long)good.size());
    // A refusal must return -1 and log exactly one line; a file that is read returns 1 and logs
    // nothing. The contents are whole in all four cases, so only the owner or the link can decide.
    const struct {
        const char *what;
        bool link;
        uid_t owner;
        int read;
        const char *says;
    } cases[] = {
        {"another user's link", true, OTHERUSER, -1, "modem.bin: BELONGS TO ANOTHER USER\n"},
        {"the user's own link", true, 0, -1, "modem.bin: IS A LINK, NOT A FILE\n"},
        {"another user's file", false, OTHERUSER, -1, "modem.bin: BELONGS TO ANOTHER USER\n"},
        {"the user's own file", false, 0, 1, ""},
    };
    // Puts the folder in the state the rule is about, one that other users may write.
    ASSERT_EQ(chmod("data", 0777), 0);
    int threshold = fechannel.threshold;
    // The refusals are logged at level 0 on this shared channel. The threshold is lowered so they
    // reach the captured output, and put back after the loop.
    fechannel.threshold = 0;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        // Removes the name itself: when it is a link, the file it leads to in held stays for the
        // next case.
        std::filesystem::remove("data/modem.bin");
        // A relative link is resolved from the folder it lies in, so the target climbs out of data
        // first.
        if (c.link)
            std::filesystem::create_symlink("../held/modem.bin", "data/modem.bin");
        else
            std::ofstream("data/modem.bin", std::ios::binary).write((const char *)good.data(), (long)good.size());
        // Changes the owner of the link itself. A plain chown would follow it and change
        // held/modem.bin, leaving the link with its old owner.
        ASSERT_EQ(lchown("data/modem.bin", c.owner, c.owner), 0);
        // Starts out empty, so the phone text tells at the end whether a refused file left
        // anything behind.
        NETMODEMSETTINGSSTRUCT m = {};
        testing::internal::CaptureStdout();
        EXPECT_EQ(NETFE_ReadModemFile(7, &m), c.read);
        EXPECT_EQ(testing::internal::GetCapturedStdout(), c.says);
        EXPECT_STREQ(m.phone, c.read == 1 ? "555-0100" : "");
    }
    fechannel.threshold = threshold;
    std::filesystem::remove("data/modem.bin");
}

} // namespace
