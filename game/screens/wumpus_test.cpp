// The cave hunt played by scripted keys on chosen caves and seeds, its
// console text compared with what the rules give.
#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

#include "game/present/overlay.h"
#include "game/present/present.h"
#include "game/render/render.h"
#include "game/screens/wumpus.h"
#include "lib/cmn/mem.h"
#include "lib/cmn/msg.h"
#include "lib/cmn/random.h"
#include "lib/cmn/tempfolder.h"
#include "lib/font/font.h"
#include "lib/sys/display.h"
#include "lib/sys/driver.h"
#include "lib/sys/key.h"

namespace {

std::deque<int> keys;
std::string transcript;

struct Wumpus : TempFolderTest {
    void SetUp() override
    {
        TempFolderTest::SetUp();
        ASSERT_NE(initmem(), 0);
        checkswitch = 0;
        initfontstate();
        setfont(builtinfont);
        screenwidth = 640;
        screenheight = 480;
        keys.clear();
        transcript.clear();
        // The script runs out: a test that asks for more keys fails.
        setkeysource([] {
            if (keys.empty())
                throw std::runtime_error("no more keys");
            int k = keys.front();
            keys.pop_front();
            return k;
        });
        wumpustranscript = [](const char *text) { transcript += text; };
        WUMPUS_OpenConsole();
    }
    void TearDown() override
    {
        OVERLAY_FreeLayout();
        freefontstate();
        wumpustranscript = nullptr;
        setkeysource(defaultkeysource);
        TempFolderTest::TearDown();
    }
    void type(const std::string &text)
    {
        for (char c : text)
            keys.push_back((unsigned char)c);
    }
    // A cave: player, Wumpus, pits, bats (rooms 1..20).
    void cave(int player, int wumpusroom, int pit1, int pit2, int bat1, int bat2)
    {
        int rooms[6] = {player, wumpusroom, pit1, pit2, bat1, bat2};
        for (int i = 0; i < 6; i++)
            wumpus.locations[i] = wumpus.saved[i] = rooms[i] - 1;
        wumpus.arrows = WUMPUS_ARROWS;
    }
    // Seeds the generator and draws from it until the next draws pass the
    // test given (at most 100,000 tries).
    template <typename F> void seedwhere(F draws)
    {
        seedrandom(1);
        for (int skip = 0; skip < 100000; skip++) {
            uint32_t state[6];
            getrandomstate(state);
            if (draws()) {
                setrandomstate(state);
                return;
            }
            setrandomstate(state);
            getrandom();
        }
        FAIL() << "no draws found";
    }
};

TEST_F(Wumpus, NumbersTakeTwoDigitsBackspaceStartsAgainEnterEnds)
{
    struct {
        const char *keys;
        int number;
        const char *echo;
    } cases[] = {
        {"7\r", 7, "7\n"},         {"12\r", 12, "12\n"}, {"123\r", 12, "12\n"},
        {"\r", 0, "\n"},           {"5\b7\r", 7, "57\n"}, {"a1x2\r", 12, "12\n"},
        {"99\b\b\r", 0, "99\n"},
    };
    for (auto &c : cases) {
        transcript.clear();
        WUMPUS_OpenConsole();
        type(c.keys);
        EXPECT_EQ(WUMPUS_ReadNumber(), c.number) << c.keys;
        EXPECT_EQ(transcript, c.echo) << c.keys;
        EXPECT_TRUE(keys.empty());
    }
    // Backspace clears what was echoed on the console too.
    WUMPUS_OpenConsole();
    WUMPUS_Print("To Room #? ");
    type("45\b3\r");
    EXPECT_EQ(WUMPUS_ReadNumber(), 3);
    EXPECT_STREQ(wumpusconsole.lines[0], "To Room #? 3");
}

TEST_F(Wumpus, ThePathTwoOneFromRoomOneComesBackToThePlayer)
{
    cave(1, 11, 15, 16, 17, 18);
    type("2\r2\r1\r");
    WUMPUS_Shoot();
    EXPECT_EQ(transcript, "Number of rooms (1-5)? 2\n1st room # on arrow's path? 2\n2nd room # on arrow's path? 1\n"
                          "Ouch!  The arrow got you!\n");
    EXPECT_EQ(wumpus.outcome, -1);
}

TEST_F(Wumpus, AnArrowCannotDoubleBackAndAMissWakesTheWumpus)
{
    cave(1, 11, 15, 16, 17, 18);
    // r = 3: the Wumpus stays.
    seedwhere([] { return (getrandom() & 3) == 3; });
    type("0\r3\r2\r3\r2\r4\r");
    WUMPUS_Shoot();
    EXPECT_EQ(transcript, "Number of rooms (1-5)? 0\nNumber of rooms (1-5)? 3\n1st room # on arrow's path? 2\n"
                          "2nd room # on arrow's path? 3\n3rd room # on arrow's path? 2\n"
                          "Arrows aren't that crooked; try another room.\n3rd room # on arrow's path? 4\n"
                          "Missed.\n");
    EXPECT_EQ(wumpus.outcome, 0);
    EXPECT_EQ(wumpus.arrows, 4);
    EXPECT_EQ(wumpus.locations[WUMPUS_WUMPUS], 10);
}

TEST_F(Wumpus, TheFifthMissLosesEvenWhenTheWumpusStays)
{
    cave(1, 11, 15, 16, 17, 18);
    wumpus.arrows = 1;
    seedwhere([] { return (getrandom() & 3) == 3; });
    type("1\r2\r");
    WUMPUS_Shoot();
    EXPECT_EQ(wumpus.outcome, -1);
    EXPECT_EQ(wumpus.arrows, 0);
    EXPECT_NE(transcript.find("Missed.\n"), std::string::npos);
    EXPECT_EQ(transcript.find("Chomp"), std::string::npos);
}

TEST_F(Wumpus, BumpingIntoTheWumpusEatsThePlayerOnlyWhenHeStays)
{
    for (uint32_t r = 0; r < 4; r++) {
        transcript.clear();
        cave(1, 2, 15, 16, 17, 18);
        seedwhere([r] { return (getrandom() & 3) == r; });
        type("2\r");
        WUMPUS_Move();
        EXPECT_NE(transcript.find("...OOPS!  You bumped into a Wumpus!\n"), std::string::npos);
        if (r == 3) {
            EXPECT_EQ(wumpus.outcome, -1);
            EXPECT_NE(transcript.find("Chomp!  The Wumpus got you!\n"), std::string::npos);
        } else {
            EXPECT_EQ(wumpus.outcome, 0) << r;
            EXPECT_EQ(wumpus.locations[WUMPUS_WUMPUS], wumpuscave[1][r]) << r;
        }
    }
}

TEST_F(Wumpus, MovesToTheSameRoomWorkAndOthersAreRefused)
{
    cave(1, 11, 15, 16, 17, 18);
    type("21\r3\r1\r");
    WUMPUS_Move();
    EXPECT_EQ(transcript, "To Room #? 21\nTo Room #? 3\nNot possible - Move To Room #? 1\n");
    EXPECT_EQ(wumpus.locations[WUMPUS_PLAYER], 0);
    EXPECT_EQ(wumpus.outcome, 0);
}

TEST_F(Wumpus, ABatCanDropThePlayerIntoTheOtherBatRoomAndThenAPit)
{
    cave(1, 11, 15, 16, 2, 17);
    // The first bat carries him to room 17 (the other bats), those to 15.
    seedwhere([] { return getrandom() % 20 == 16 && getrandom() % 20 == 14; });
    type("2\r");
    WUMPUS_Move();
    EXPECT_EQ(transcript, "To Room #? 2\nZAP!  A super bat snatch!  Elsewhereville for you!\n"
                          "ZAP!  A super bat snatch!  Elsewhereville for you!\n"
                          "YYYYIIIIEEEE...  You fell in a pit!\n");
    EXPECT_EQ(wumpus.outcome, -1);
    EXPECT_EQ(wumpus.locations[WUMPUS_PLAYER], 14);
}

TEST_F(Wumpus, TheRoomIsDescribedWithOneWarningATunnel)
{
    // Room 1's tunnels: 2 (the Wumpus and a pit), 5 (a pit), 8 (bats).
    cave(1, 2, 2, 5, 8, 20);
    WUMPUS_DescribeRoom();
    EXPECT_EQ(transcript, "\nI SMELL A WUMPUS.\nI FEEL A DRAFT.\nBATS NEARBY.\nYou are in Room 1\n"
                          "Tunnels lead to Rooms 2, 5, 8.\n");
}

// The whole mini-game: the instructions question, a lost game, the same
// set-up again, a new one, and Q; lower case answers too.
TEST_F(Wumpus, YesNoAndQuitAnswers)
{
    seedrandom(5);
    // Played by a key source that reads the console: no instructions, an
    // arrow at a time until each game ends, then y (same set-up), N, q;
    // other keys in between are ignored.
    static int stage;
    stage = -1;
    static std::string pending;
    pending.clear();
    setkeysource([] {
        if (stage < 0) { // the keys typed before are discarded
            stage = 0;
            return 0;
        }
        if (!pending.empty()) {
            int k = (unsigned char)pending[0];
            pending.erase(0, 1);
            return k;
        }
        if (transcript.size() >= 20 && transcript.compare(transcript.size() - 20, 20, "Same setup (Y/N/Q)? ") == 0) {
            const char answers[] = {'y', 'N', 'q'};
            return (int)answers[std::min(stage++, 2)];
        }
        if (transcript.size() >= 27 &&
            transcript.compare(transcript.size() - 27, 27, "[Q]uit / [S]hoot / [M]ove? ") == 0) {
            // One arrow into the first tunnel: five misses at most end a game.
            pending = "1\r" + std::to_string(wumpuscave[wumpus.locations[WUMPUS_PLAYER]][0] + 1) + "\r";
            return (int)'s';
        }
        if (transcript.size() >= 20 && transcript.compare(transcript.size() - 20, 20, "Instructions (Y/N)? ") == 0)
            return (int)'n';
        return (int)'z';
    });
    WUMPUS_Main();
    EXPECT_EQ(transcript.rfind("Instructions (Y/N)? No\n", 0), 0u);
    EXPECT_NE(transcript.find("\nSame setup (Y/N/Q)? Yes\n"), std::string::npos);
    EXPECT_NE(transcript.find("\nSame setup (Y/N/Q)? No\n"), std::string::npos);
    EXPECT_EQ(stage, 3);
    // Each game ends with its verdict before the question.
    size_t games = 0;
    for (size_t at = 0; (at = transcript.find("HUNT THE WUMPUS\n", at)) != std::string::npos; at++)
        games++;
    EXPECT_EQ(games, 3u);
}

TEST_F(Wumpus, SetUpPlacesSixDifferentRoomsAndTheCaveIsADodecahedron)
{
    for (int r = 0; r < WUMPUS_ROOMS; r++)
        for (int t = 0; t < 3; t++) {
            int to = wumpuscave[r][t];
            int back = 0;
            for (int u = 0; u < 3; u++)
                back += wumpuscave[to][u] == r;
            EXPECT_EQ(back, 1) << r << " " << to;
        }
    // Q at the first question after N: the set-up was drawn.
    keys = {'x', 0, 'N', 'Q'}; // a key typed before, then nothing: the discard ends
    WUMPUS_Main();
    EXPECT_EQ(transcript.rfind("Instructions (Y/N)? No\n", 0), 0u);
    for (int i = 0; i < 6; i++)
        for (int j = i + 1; j < 6; j++)
            EXPECT_NE(wumpus.locations[i], wumpus.locations[j]);
}

TEST_F(Wumpus, LongLinesWrapAndTheConsoleScrolls)
{
    std::string line(100, 'a');
    WUMPUS_Print(line.c_str());
    EXPECT_EQ(std::string(wumpusconsole.lines[0]), std::string(96, 'a'));
    EXPECT_STREQ(wumpusconsole.lines[1], "aaaa");
    for (int i = 0; i < wumpusconsole.linecount + 3; i++)
        WUMPUS_Print(("line " + std::to_string(i) + "\n").c_str());
    EXPECT_EQ(std::string(wumpusconsole.lines[wumpusconsole.linecount - 2]),
              "line " + std::to_string(wumpusconsole.linecount + 2));
    EXPECT_STREQ(wumpusconsole.lines[wumpusconsole.linecount - 1], "");
    WUMPUS_Print("\x01\x1f\x80ok");
    EXPECT_STREQ(wumpusconsole.lines[wumpusconsole.linecount - 1], "ok");
}

// On the card the console goes to the rasteriser: its back window
// cleared to black, the lines, the window flushed and shown; its rows are
// spaced like the overlays' (the font's height and twice its gap).
std::vector<std::string> cardcalls;

TEST_F(Wumpus, OnTheCardTheConsoleIsDrawnInTheBackWindowAndShown)
{
    MOSAICDRIVERTABLE saved = mosaicdriver;
    OVERLAYLAYOUTSTRUCT layout = overlaylayout;
    mosaicdriver = MOSAICDRIVERTABLE{};
    mosaicdriver.MOSAIC_window = [](int32_t n) -> int32_t {
        cardcalls.push_back("window " + std::to_string(n));
        return 1;
    };
    mosaicdriver.MOSAIC_setstate = [](int32_t code, intptr_t value) -> int32_t {
        if (code == 3)
            cardcalls.push_back("clear colour " + std::to_string((uint32_t)value));
        return 1;
    };
    mosaicdriver.MOSAIC_clearwindow = []() -> int32_t {
        cardcalls.push_back("clear");
        return 1;
    };
    mosaicdriver.MOSAIC_flushwindow = []() -> int32_t {
        cardcalls.push_back("flush");
        return 1;
    };
    mosaicdriver.MOSAIC_pageflip = []() -> int32_t {
        cardcalls.push_back("flip");
        return 1;
    };
    acceleratorflag = 1;
    overlaylayout.fontHeight = 16;
    overlaylayout.fontGap = 4;
    WUMPUS_CloseConsole();
    WUMPUS_OpenConsole();
    EXPECT_EQ(wumpusconsole.lineheight, 24);
    EXPECT_EQ(wumpusconsole.linecount, 20);
    cardcalls.clear();
    WUMPUS_Print("HUNT THE WUMPUS\n");
    acceleratorflag = 0;
    mosaicdriver = saved;
    overlaylayout = layout;
    const std::vector<std::string> expected = {"window 2", "clear colour " + std::to_string(0xFF000000u), "clear",
                                               "flush", "flip"};
    EXPECT_EQ(cardcalls, expected);
}

} // namespace
