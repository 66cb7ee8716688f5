// The layout writer: its text reads back through the front end's parser
// element for element, and lines that break the layout rules are refused.
#include <gtest/gtest.h>

#include <string>

#include "game/fe/felayout.h"
#include "lib/cmn/mem.h"
#include "tools/datakit/fel.h"
#include "tools/datakit/fescreens.h"

namespace {

// Gives each test its own memory of 16 << 20, or 16,777,216. If that fails, the fatal assertion
// keeps the test's body from running.
struct FelWriter : ::testing::Test {
    void SetUp() override { ASSERT_GT(initmemsize(16 << 20), 0); }
    void TearDown() override
    {
        // Also clears up when a failed ASSERT left the body before its own FELAYOUT_Free(). The
        // layout goes first and the memory after it, the reverse of the order they came in.
        FELAYOUT_Free();
        exitmem();
    }
};

// Writes each screen, loads the text and compares the parser's pool with the source lines by
// index, so a lost, added or reordered element shows up.
TEST_F(FelWriter, KitScreensParseBackWhole)
{
    for (const KITSCREENSTRUCT &s : KIT_FrontEndScreens()) {
        std::string error;
        std::string text = KIT_FelText(s.lines, &error);
        ASSERT_FALSE(text.empty()) << s.layout << ": " << error;
        // Looks at the first line end only: the first LF must be the one that belongs to the first
        // CR LF.
        EXPECT_EQ(text.find("\n"), text.find("\r\n") + 1);
        FELAYOUTSTRUCT *root = nullptr;
        ASSERT_EQ(FELAYOUT_Load(text.data(), text.size(), s.layout, &root), 1) << felayouterror;
        // Equal counts also show that the "#" heading and "END" produce no elements of their own.
        EXPECT_EQ(felayoutcount, (int)s.lines.size()) << s.layout;
        // Every line, in file order, with its name and kind.
        for (size_t i = 0; i < s.lines.size(); i++) {
            const FELAYOUTSTRUCT &e = felayoutpool[i];
            const KITFELSTRUCT &l = s.lines[i];
            // The first field of these two kinds is a file rather than a name, so it is compared
            // with another member.
            if (l.keyword == "LoadShape" || l.keyword == "LoadFont")
                EXPECT_STREQ(e.filename, l.fields[0].c_str());
            else
                EXPECT_STREQ(e.name, l.fields[0].c_str()) << s.layout << " line " << i;
        }
        // The count and the pool index are compared screen by screen from 0, so one layout has to
        // go before the next is loaded.
        FELAYOUT_Free();
    }
    // The names the screens look up.
    const KITSCREENSTRUCT &user = KIT_FrontEndScreens()[0];
    // A null error is allowed; a refusal would then show only as an empty text. The names below
    // are expected of the first screen in the list, so that screen has to keep its place.
    std::string text = KIT_FelText(user.lines, nullptr);
    FELAYOUTSTRUCT *root = nullptr;
    ASSERT_EQ(FELAYOUT_Load(text.data(), text.size(), user.layout, &root), 1);
    for (const char *name : {"MODE", "USERNAME", "RECORDLIST", "LISTSB", "PLAYERNUMBER", "GID", "SETUP", "FORWARD",
                             "BACK", "BACK_GROUND", "QUITMODE", "QUITMODEYES", "QUITMODENO"})
        EXPECT_NE(FELAYOUT_FindElement(root, name), nullptr) << name;
    EXPECT_EQ(FELAYOUT_FindElement(root, "BACK")->eventcode, FECODE_BACK);
}

// The text holds a comma, a backslash and the letter n, not a line break, which the writer would
// refuse. The alignment and colour come after it in the line, so they would read wrongly if the
// comma split the field.
TEST_F(FelWriter, TextsAreEscaped)
{
    KITFELBUILDER b;
    b.add(0, "Screen", {"S", "0", "0", "0", "640", "480", "0"});
    b.text(1, "T", 0, 0, 9, 9, 0, "A, B\\n C", 1, "1,2,3");
    std::string text = KIT_FelText(b.lines, nullptr);
    FELAYOUTSTRUCT *root = nullptr;
    ASSERT_EQ(FELAYOUT_Load(text.data(), text.size(), "t.fel", &root), 1) << felayouterror;
    EXPECT_STREQ(root->child->text, "A, B\\n C");
    EXPECT_EQ(root->child->alignment, 1);
    // The colour 1,2,3 fills the three lower bytes in the order red, green, blue, below a top byte
    // of FF.
    EXPECT_EQ(root->child->colour1, 0xFF010203u);
}

// Each case breaks one rule and names a piece of the message expected for it, so a refusal for
// some other reason fails the test as well.
TEST_F(FelWriter, RuleBreakersAreRefused)
{
    // A valid first line, so that the line added next is the one refused. Each call returns a
    // fresh builder.
    auto screen = [](void) {
        KITFELBUILDER b;
        b.add(0, "Screen", {"S", "0", "0", "0", "640", "480", "0"});
        return b;
    };
    struct Case {
        const char *why;
        KITFELBUILDER b;
    };
    std::vector<Case> cases;
    {
        KITFELBUILDER b = screen();
        b.add(1, "Circle", {"C"});
        cases.push_back({"unknown keyword", b});
    }
    {
        KITFELBUILDER b = screen();
        // Sixteen characters, one over the limit. The missing fields don't matter, since only a
        // surplus is refused.
        b.add(1, "Rect", {"SIXTEENCHARSLONG"});
        cases.push_back({"bad name", b});
    }
    {
        KITFELBUILDER b = screen();
        // Twelve characters would do for a font file but are one over the 11 left to a shape stem.
        b.loadshape(1, "twelvechars1");
        cases.push_back({"bad file name", b});
    }
    {
        KITFELBUILDER b = screen();
        b.shape(1, "P", 0, 0, 1, 1, 0, "abcde");
        cases.push_back({"bad picture id", b});
    }
    {
        KITFELBUILDER b = screen();
        // 81 is over the 80 of a text yet within the 83 of any field, so the text rule is the one
        // that answers.
        b.text(1, "T", 0, 0, 1, 1, 0, std::string(81, 'x'), 0, "0,0,0");
        cases.push_back({"bad text", b});
    }
    {
        KITFELBUILDER b = screen();
        // Fifty characters are few enough for a text, but escaping doubles them to 100.
        b.text(1, "T", 0, 0, 1, 1, 0, std::string(50, ','), 0, "0,0,0");
        cases.push_back({"field longer than 83", b});
    }
    {
        KITFELBUILDER b = screen();
        // Built line by line because button() would add all four pictures; BTN_DISABLE is left
        // out.
        b.add(1, "Button", {"B", "0", "0", "0", "1", "1", "1", "0"});
        b.shape(2, "BTN_NORMAL", 0, 0, 1, 1, 0, "a");
        b.shape(2, "BTN_PRESSED", 0, 0, 1, 1, 0, "a");
        b.shape(2, "BTN_HIGHLIGHT", 0, 0, 1, 1, 0, "a");
        cases.push_back({"exactly four", b});
    }
    {
        KITFELBUILDER b = screen();
        b.add(1, "VertSB", {"V", "0", "0", "0", "1", "1", "1", "1", "G", "0"});
        b.shape(2, "SB_UP", 0, 0, 1, 1, 0, "a");
        b.shape(2, "SB_BAR", 0, 0, 1, 1, 0, "a");
        b.shape(2, "SB_SLIDER", 0, 0, 1, 1, 0, "a");
        cases.push_back({"has no SB_DOWN", b});
    }
    {
        KITFELBUILDER b = screen();
        // One level below the screen is a legal step in depth, so the overlay rule itself is
        // reached.
        b.add(1, "Overlay", {"OVX", "-1", "0", "0", "1", "1", "0", "0"});
        cases.push_back({"overlay stands at depth 0", b});
    }
    {
        KITFELBUILDER b = screen();
        b.add(0, "Rect", {"R"});
        cases.push_back({"only overlays follow", b});
    }
    {
        KITFELBUILDER b = screen();
        b.add(2, "Rect", {"R"});
        cases.push_back({"more than one level deeper", b});
    }
    {
        KITFELBUILDER b;
        b.add(0, "Group", {"G"});
        cases.push_back({"first line must be a Screen", b});
    }
    for (const Case &c : cases) {
        std::string error;
        EXPECT_EQ(KIT_FelText(c.b.lines, &error), "") << c.why;
        EXPECT_NE(error.find(c.why), std::string::npos) << error;
    }
}

} // namespace

namespace {

// No screen letters a text over the lamps of the menus' background: a
// heading that touched them read as part of the picture.
TEST(KitScreens, TextsKeepClearOfTheBackgroundsLamps)
{
    const std::vector<KITLIGHTSTRUCT> lights = KIT_BackgroundLights(640, 480);
    for (const KITSCREENSTRUCT &s : KIT_FrontEndScreens()) {
        bool lit = false;
        // The keyword is tested before fields[7] is read, because other kinds may have fewer
        // fields. A screen without either of the two backgrounds is skipped.
        for (const KITFELSTRUCT &l : s.lines)
            lit = lit || (l.keyword == "Shape" && l.fields[0] == "BACK_GROUND" &&
                         (l.fields[7] == "bg01" || l.fields[7] == "bg00"));
        if (!lit)
            continue;
        for (const KITFELSTRUCT &l : s.lines) {
            if (l.keyword != "Text")
                continue;
            // Fields 2 to 5 are x, y, width and height, after the name and the state.
            int x = std::stoi(l.fields[2]), y = std::stoi(l.fields[3]);
            int w = std::stoi(l.fields[4]), h = std::stoi(l.fields[5]);
            // Each lamp is taken as a square reaching r to every side of its centre. Touching
            // edges are no overlap: a lamp at x 100 with r 5 ends at 105, and a text starting at
            // 105 is clear of it.
            for (const KITLIGHTSTRUCT &lamp : lights)
                EXPECT_FALSE(x < lamp.x + lamp.r && lamp.x - lamp.r < x + w && y < lamp.y + lamp.r &&
                             lamp.y - lamp.r < y + h)
                    << s.layout << " " << l.fields[0] << " at " << x << "," << y;
        }
    }
}

} // namespace

namespace {

// Elements a player needs at the same time keep clear of each other: a
// question asked over a list of results leaves the list in sight, the
// records question the preset's title, and the roster's team bar every
// list's scroll arrows.
TEST(KitScreens, ElementsInSightTogetherKeepClearOfEachOther)
{
    static const struct {
        const char *layout, *question, *list;
    } cases[] = {
        {"HRDreslt.fel", "PLAYAGAIN", "STATSGROUPRIGHT"}, {"losrmode.fel", "OVUSER", "TITLETEXT"},
        {"losrmode.fel", "QUESTBOX", "TITLETEXT"},        {"teamrost.fel", "TEAMSB", "HITUP"},
        {"teamrost.fel", "TEAMSB", "HITDOWN"},            {"teamrost.fel", "TEAMSB", "PITCHUP"},
        {"teamrost.fel", "TEAMSB", "PITCHDOWN"},          {"teamrost.fel", "TEAMSB", "DLUP"},
        {"teamrost.fel", "TEAMSB", "DLDOWN"},             {"teamrost.fel", "TEAMSB", "BENCHUP"},
        {"teamrost.fel", "TEAMSB", "BENCHDOWN"},
    };
    // Finds the first element of that name and copies its x, y, width and height. Load lines are
    // passed over, since they begin with a file and have no box. When nothing is found b stays
    // unset, so callers must test the result first.
    auto box = [](const KITSCREENSTRUCT &s, const char *name, int b[4]) {
        for (const KITFELSTRUCT &l : s.lines)
            if (l.keyword != "LoadShape" && l.keyword != "LoadFont" && l.fields[0] == name) {
                for (int i = 0; i < 4; i++)
                    b[i] = std::stoi(l.fields[2 + i]);
                return true;
            }
        return false;
    };
    for (const auto &c : cases) {
        bool found = false;
        for (const KITSCREENSTRUCT &s : KIT_FrontEndScreens()) {
            if (std::string(s.layout) != c.layout)
                continue;
            found = true;
            int q[4], r[4];
            ASSERT_TRUE(box(s, c.question, q)) << c.question;
            ASSERT_TRUE(box(s, c.list, r)) << c.list;
            // Two boxes overlap only if they do so both across and down. With one at x 0, 10 wide,
            // and the other starting at x 10, they merely touch and pass.
            EXPECT_FALSE(q[0] < r[0] + r[2] && r[0] < q[0] + q[2] && q[1] < r[1] + r[3] && r[1] < q[1] + q[3])
                << c.layout << ": " << c.question << " covers " << c.list;
        }
        // Without this, a mistyped or renamed layout would match no screen and its case would pass
        // with nothing compared.
        EXPECT_TRUE(found) << c.layout;
    }
}

} // namespace

namespace {

// The game's name lettered on the background shows only where nothing of
// the screen covers it; the main mode menu keeps it.
TEST(KitScreens, TheBackgroundsLetteringIsWholeOrAbsent)
{
    int plain = 0;
    bool menulettered = false;
    for (const KITSCREENSTRUCT &s : KIT_FrontEndScreens()) {
        // Stays empty for a screen without a BACK_GROUND shape; if there were several, the last
        // would count.
        std::string background;
        for (const KITFELSTRUCT &l : s.lines)
            if (l.keyword == "Shape" && l.fields[0] == "BACK_GROUND")
                background = l.fields[7];
        if (background == "bg00")
            plain++;
        if (background != "bg01")
            continue;
        // The background's own line is among those asked about, so KIT_OverBackgroundTitle() has
        // to answer no for it.
        for (const KITFELSTRUCT &l : s.lines)
            EXPECT_FALSE(KIT_OverBackgroundTitle(l)) << s.layout << " " << l.fields[0] << " covers the lettering";
        menulettered = menulettered || std::string(s.layout) == "gamsetup.fel";
    }
    // These two keep the loop from passing without proof: the menu must have been among the
    // lettered screens checked, and some screen must use the plain picture.
    EXPECT_TRUE(menulettered) << "the main mode menu shows the game's name";
    EXPECT_GT(plain, 0);
    // The box is the lettering's own: a text on it is over the letters.
    KITFELBUILDER b;
    // The first text starts on the last pixel inside the box, the second on the first column
    // beyond it. With a left edge of 100 and a width of 50 they would start at 149 and 150, so an
    // error of one pixel in the box's right edge is noticed.
    b.text(1, "T", KITBGTITLE_X + KITBGTITLE_W - 1, KITBGTITLE_Y + KITBGTITLE_H - 1, 10, 10, 0, "X", 0, "1,2,3");
    b.text(1, "U", KITBGTITLE_X + KITBGTITLE_W, KITBGTITLE_Y, 10, 10, 0, "X", 0, "1,2,3");
    EXPECT_TRUE(KIT_OverBackgroundTitle(b.lines[0]));
    EXPECT_FALSE(KIT_OverBackgroundTitle(b.lines[1]));
}

} // namespace
