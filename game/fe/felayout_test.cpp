// The layout parser: fields, codes and nesting of valid layouts, refusal of
// invalid ones naming file and line, and the tree lookups.
#include <string>

#include "game/fe/fescreen.h"
#include "game/fe/fetest.h"

namespace {

using Layout = FeTest;

// Covers the fields a Button line fills, the defaults ParseFields sets for fields outside its
// list, and the event code chosen from the name or the selectable flag.
TEST_F(Layout, ButtonFieldsAndEventCodes)
{
    // A known name decides the code before the selectable flag is looked at, so BACK with "0"
    // still gives FECODE_BACK. Another name such as OK gets FECODE_SELECT when selectable and 0
    // when not.
    struct Case {
        const char *name;
        const char *selectable;
        int code;
    } cases[] = {
        {"OK", "1", FECODE_SELECT}, {"OK", "0", 0},           {"BACK", "0", FECODE_BACK},
        {"FORWARD", "1", FECODE_FORWARD}, {"SB_UP", "0", FECODE_SBUP}, {"SB_RIGHT", "1", FECODE_SBRIGHT},
    };
    for (const Case &c : cases) {
        // The space after "#" matters here: before the first element a remark goes through the
        // keyword lookup, where only a bare "#" matches. The layout is written with plain line
        // feeds, which the parser refuses, so load() has to supply the carriage returns.
        FELAYOUTSTRUCT *root =
            load(std::string("# a remark\nButton ") + c.name + ":0:100:200:80:20:" + c.selectable + ":0\nEND\n");
        ASSERT_NE(root, nullptr) << felayouterror;
        EXPECT_STREQ(root->name, c.name);
        EXPECT_EQ(root->kind, FEKIND_BUTTON);
        EXPECT_EQ(root->state, 0);
        EXPECT_EQ(root->x, 100);
        EXPECT_EQ(root->y, 200);
        EXPECT_EQ(root->width, 80);
        EXPECT_EQ(root->height, 20);
        EXPECT_EQ(root->slide, 0);
        EXPECT_EQ(root->eventcode, c.code) << c.name << " " << c.selectable;
        EXPECT_EQ(root->dirty, 1);
        // A Button's field list has no shape number, so the -1 set before the fields are read must
        // survive; 0 would name a real slot.
        EXPECT_EQ(root->shapenumber, -1);
        EXPECT_EQ(root->text, root->textbuffer);
    }
}

// Colons and commas both separate fields, so the Rect line uses one and the Text lines the other.
// Inside a text only an unescaped comma separates, which lets a colon or a space stay part of it.
TEST_F(Layout, TextAndColourFields)
{
    // On line E the parser sees one backslash before the comma and two before "n" and "D": the
    // first keeps the comma in the text, and the pairs each leave one backslash, with no newline
    // made from "n". On line L the backslash ends the line, so the text goes on past the next
    // line's four leading spaces.
    FELAYOUTSTRUCT *root = load("Screen S,0,0,0,640,480,0\n"
                                " Text T,0,1,2,30,40,3,4,1,HELLO,WORLD,10,20,30\n"
                                " Rect R:0:0:0:10:10:1:255:0:128:1:2:3:1:2:3\n"
                                " Text E,0,0,0,9,9,0,0,0,A\\,B\\\\n:C\\\\D,2\n"
                                " Text L,0,0,0,9,9,0,0,0,LONG\\\n    TEXT,1\n"
                                "END\n");
    ASSERT_NE(root, nullptr) << felayouterror;
    FELAYOUTSTRUCT *t = FELAYOUT_FindElement(root, "T");
    ASSERT_NE(t, nullptr);
    // A comma ends a text: the second word is read as the alignment.
    EXPECT_STREQ(t->text, "HELLO");
    EXPECT_EQ(t->alignment, 0);
    // WORLD has taken the alignment's place, so 10, 20, 30 still land in the colour: 0x0A, 0x14,
    // 0x1E under an alpha of 0xFF.
    EXPECT_EQ(t->colour1, 0xFF0A141Eu);
    EXPECT_EQ(t->textx, 3);
    EXPECT_EQ(t->fontnumber, 1);
    FELAYOUTSTRUCT *r = FELAYOUT_FindElement(root, "R");
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->colour1, 0xFFFF0080u);
    EXPECT_EQ(r->outlinerows, 2);
    EXPECT_EQ(r->outlinecolumns, 3);
    EXPECT_EQ(r->colour2, 0xFF010203u);
    FELAYOUTSTRUCT *e = FELAYOUT_FindElement(root, "E");
    ASSERT_NE(e, nullptr);
    EXPECT_STREQ(e->text, "A,B\\n:C\\D");
    EXPECT_EQ(e->alignment, 2);
    FELAYOUTSTRUCT *l = FELAYOUT_FindElement(root, "L");
    ASSERT_NE(l, nullptr);
    EXPECT_STREQ(l->text, "LONGTEXT");
    EXPECT_EQ(l->alignment, 1);
}

// A field longer than its record but within FELAYOUT_FIELDMAX is read to its end and only its
// start is kept, so the fields after it stay in step.
TEST_F(Layout, LongFieldsAreCutToTheirRecords)
{
    // 83 characters is the longest field accepted; one more refuses the layout. The name keeps 15
    // of 20, the text 80 of 83 and the file name 16 of 17, which leaves room for the terminator.
    std::string name(20, 'N'), text(83, 't');
    FELAYOUTSTRUCT *root = load("Text " + name + ",0,0,0,9,9,0,0,0," + text + "\nLoadShape abcdefghijklmnopq\nEND\n");
    ASSERT_NE(root, nullptr) << felayouterror;
    EXPECT_EQ(std::string(root->name), std::string(15, 'N'));
    EXPECT_EQ(std::string(root->text), std::string(80, 't'));
    EXPECT_STREQ(root->next->filename, "abcdefghijklmnop");
}

TEST_F(Layout, NumbersKeepTheirLowBits)
{
    // A number stops at its first other character, so "12abc" is 12 and "x" is 0. The picture id
    // does not stop at a space, so "ab c" fills its four characters whole.
    FELAYOUTSTRUCT *root = load("Shape S,-1,70000,x,12abc,-5,3,ab c,257,1,0,999\nEND\n");
    ASSERT_NE(root, nullptr) << felayouterror;
    EXPECT_EQ(root->state, -1);
    // 70000 - 65536 = 4464 is what 16 bits keep.
    EXPECT_EQ(root->x, (int16_t)70000);
    EXPECT_EQ(root->y, 0);
    EXPECT_EQ(root->width, 12);
    EXPECT_EQ(root->height, -5);
    EXPECT_STREQ(root->pictureid, "ab c");
    EXPECT_EQ(root->picturestyle, 1); // 257 in 8 bits
    // The parser stores an opacity above FELAYOUT_OPAQUE as it stands; it does not clamp it.
    EXPECT_EQ(root->opacity, 999);
}

// 5 is the first value past the known edges and 4 the last one kept, so the pair pins both sides
// of the check. The bad value is logged and replaced; the layout still loads.
TEST_F(Layout, SlideDirectionAboveFourIsNone)
{
    FELAYOUTSTRUCT *root = load("Group G,0,0,0,1,1,0,5\n Group H,0,0,0,1,1,0,4\nEND\n");
    ASSERT_NE(root, nullptr) << felayouterror;
    EXPECT_EQ(root->slide, 0);
    EXPECT_EQ(root->child->slide, 4);
}

// A line deeper than the last open level becomes a child however many spaces it adds; a shallower
// one must match an open depth exactly.
TEST_F(Layout, NestingAndTheIndentationThatEndsTheParse)
{
    // Depths 0, 2, 1: the line at depth 1 matches no open level.
    FELAYOUTSTRUCT *root = load("Screen A,0,0,0,1,1,0\n  Group B,0,0,0,1,1,0,0\n Group C,0,0,0,1,1,0,0\n"
                                "Group D,0,0,0,1,1,0,0\nEND\n");
    ASSERT_NE(root, nullptr) << felayouterror;
    // The line at depth 1 closes B's level and finds only A's depth 0 left, so the parse stops
    // with A and B. Group D is not read although its depth would match; the rest is only searched
    // for the END line.
    EXPECT_EQ(felayoutcount, 2);
    ASSERT_NE(root->child, nullptr);
    EXPECT_STREQ(root->child->name, "B");
    EXPECT_EQ(root->next, nullptr);
    EXPECT_EQ(FELAYOUT_FindElement(root, "C"), nullptr);

    // Siblings, children, closing two levels, comments anywhere after the
    // first element, an overlay at depth 0.
    root = load("Screen A,0,0,0,1,1,0\n Group B,0,0,0,1,1,0,0\n  Rect C\n   # indented remark\n  Rect D\n"
                "# remark\n Group E,0,0,0,1,1,0,0\nOverlay OVX,-1,0,0,1,1,0,0\n Rect F\nEND\n");
    ASSERT_NE(root, nullptr) << felayouterror;
    // A comment leaves the open levels alone, so the remark at depth 3 does not keep D from being
    // C's sibling. The hidden overlay and its child count too, since the pool holds hidden
    // elements as well.
    EXPECT_EQ(felayoutcount, 7);
    EXPECT_STREQ(root->child->name, "B");
    EXPECT_STREQ(root->child->child->name, "C");
    EXPECT_STREQ(root->child->child->next->name, "D");
    EXPECT_STREQ(root->child->next->name, "E");
    EXPECT_STREQ(root->next->name, "OVX");
    EXPECT_STREQ(root->next->child->name, "F");
}

// The chain is 1400 siblings under one screen and the deep tree nests 1400 groups, one space
// further each. With the screen that is 1401 elements, under the 1500 shown ones a layout may
// have.
TEST_F(Layout, LongChainsAndDeepTreesParse)
{
    std::string chain = "Screen S,0,0,0,1,1,0\n", deep = chain;
    for (int i = 0; i < 1400; i++) {
        chain += " Rect R" + std::to_string(i) + "\n";
        deep += std::string((size_t)i + 1, ' ') + "Group G" + std::to_string(i) + "\n";
    }
    ASSERT_NE(load(chain + "END\n"), nullptr) << felayouterror;
    EXPECT_EQ(felayoutcount, 1401);
    EXPECT_NE(FELAYOUT_FindElement(felayoutroot, "R1399"), nullptr);
    ASSERT_NE(load(deep + "END\n"), nullptr) << felayouterror;
    // Nodes are numbered from 0, so 1400 is the innermost group.
    EXPECT_NE(FELAYOUT_FindNthNode(felayoutroot, 1400), nullptr);
    FELAYOUT_BuildDrawList(felayoutroot);
    EXPECT_EQ(fedrawcount, 1401);
}

TEST_F(Layout, InvalidLayoutsAreRefusedNamingFileAndLine)
{
    struct Case {
        std::string raw; // used as it stands: no CR added
        const char *why;
    } cases[] = {
        {"Screen S,0,0,0,1,1,0\n Rect R\nEND\n", "test.fel line 1: line feed without carriage return"},
        {"Screen S,0,0,0,1,1,0\r\n Circle C\r\nEND\r\n", "test.fel line 2: unknown keyword \"Circle\""},
        {"Screen S,0,0,0,1,1,0\r\n\r\nEND\r\n", "test.fel line 2: blank line"},
        {"Screen S,0,0,0,1,1,0\r\n   \r\nEND\r\n", "test.fel line 2: blank line"},
        {"Screen S,0,0,0,1,1,0\r\n Rect R\r\n", "test.fel line 3: no END"},
        {"Screen S,0,0,0,1,1,0\r\n  Rect R\r\n Rect Q\r\n", "test.fel line 3: no END"},
        {"Screen S,0,0,0,1,1,0\r\n Text T,0,0,0,1,1,0,0,0," + std::string(84, 'x') + "\r\nEND\r\n",
         "test.fel line 2: field longer than 83 characters"},
        {std::string(40, 'K') + "\r\nEND\r\n", "test.fel line 1: field longer than 39 characters"},
        {"#remark\r\nScreen S\r\nEND\r\n", "test.fel line 1: unknown keyword \"#remark\""},
        {"END\r\n", "test.fel line 1: no element before END"},
        {"Screen S\rX\r\nEND\r\n", "test.fel line 1: carriage return without line feed"},
        {"", "test.fel line 1: no END"},
    };
    for (const Case &c : cases) {
        // Starts as a non-null pointer that is not to be followed, so the null check below shows
        // that Load clears *root on a refusal too.
        FELAYOUTSTRUCT *root = reinterpret_cast<FELAYOUTSTRUCT *>(1);
        EXPECT_EQ(FELAYOUT_Load(c.raw.data(), c.raw.size(), "test.fel", &root), 0) << c.raw;
        EXPECT_EQ(root, nullptr);
        EXPECT_STREQ(felayouterror, c.why) << c.raw;
        // Load sets felayoutpool only after the parse succeeds, so this also relies on no layout
        // being loaded when the test starts.
        EXPECT_EQ(felayoutpool, nullptr);
    }
}

int changes;
// Its second parameter makes it a different type from FEELEMENTFUNC, so it cannot be assigned to
// the change field directly and goes through FELAYOUT_SetChangeCallback.
void countchange(FELAYOUTSTRUCT *, int) { changes++; }

// The draw list holds 1500 elements: a layout may show no more than that,
// but hidden elements, and everything inside a hidden one, do not count.
TEST_F(Layout, OnlyShownElementsAreLimited)
{
    // Two leading spaces put the rects inside the group at depth 1, or straight under the screen
    // where a case has no group.
    auto rects = [](int n, const char *state) {
        std::string lines;
        for (int i = 0; i < n; i++)
            lines += std::string("  Rect R,") + state + "\n";
        return lines;
    };
    const std::string screen = "Screen S,0,0,0,1,1,0\n";
    struct Case {
        const char *what;
        std::string layout;
        // Below 0 the layout loads but draws nothing, since 0 is already taken for a refusal.
        int shown; // 0: refused
    } cases[] = {
        {"1500 shown", screen + " Group G,0\n" + rects(1498, "0") + "END\n", 1500},
        {"1501 shown", screen + " Group G,0\n" + rects(1499, "0") + "END\n", 0},
        {"2000 inside a hidden group", screen + " Group G,-1\n" + rects(2000, "0") + " Group H,0\n" + rects(10, "0") +
                                            "END\n",
         12},
        {"2000 hidden", screen + " Group G,0\n" + rects(2000, "-1") + rects(5, "0") + "END\n", 7},
        {"a hidden screen", "Screen S,-1,0,0,1,1,0\n" + rects(1600, "0") + "END\n", -1},
    };
    for (const Case &c : cases) {
        FELAYOUTSTRUCT *root = load(c.layout);
        if (c.shown == 0) {
            EXPECT_EQ(root, nullptr) << c.what;
            EXPECT_STREQ(felayouterror, "test.fel line 1501: more than 1500 shown elements") << c.what;
            continue;
        }
        ASSERT_NE(root, nullptr) << c.what << ": " << felayouterror;
        FELAYOUT_BuildDrawList(root);
        EXPECT_EQ(fedrawcount, c.shown < 0 ? 0 : c.shown) << c.what;
        // Every element is there to be found and shown later.
        FELAYOUTSTRUCT *last = FELAYOUT_FindNthNode(root, felayoutcount - 1);
        ASSERT_NE(last, nullptr) << c.what;
        // The pool is filled in file order, which is also the order of a depth-first walk, so the
        // last node must be the last record used.
        EXPECT_EQ(last, &felayoutpool[felayoutcount - 1]) << c.what;
        changes = 0;
        FELAYOUT_SetChangeCallback(last, countchange);
        ASSERT_NE(last->change, nullptr) << c.what;
        last->change(last);
        EXPECT_EQ(changes, 1) << c.what;
    }
}

// The option bar is looked up once per layout: a layout loaded after
// another, even one of the same size that may take the same memory, has
// its own bar or none.
TEST_F(Layout, TheOptionBarFollowsTheLoadedLayout)
{
    const std::string withbar = "Screen S,0,0,0,640,480,1\n"
                                " Group OPTIONGROUP,0,71,435,503,37,0,0\n"
                                "  Rect O,0,0,0,5,5\n"
                                "END\n";
    const std::string without = "Screen S,0,0,0,640,480,1\n"
                                " Group OTHERGROUP,0,71,435,503,37,0,0\n"
                                "  Rect O,0,0,0,5,5\n"
                                "END\n";
    ASSERT_NE(load(withbar), nullptr) << felayouterror;
    FELAYOUTSTRUCT *bar = FELAYOUT_OptionBar();
    ASSERT_NE(bar, nullptr);
    EXPECT_STREQ(bar->name, "OPTIONGROUP");
    EXPECT_EQ(FELAYOUT_OptionBar(), bar);
    ASSERT_NE(load(without), nullptr) << felayouterror;
    // A layout without a bar must give null, not the pointer kept from the one before.
    EXPECT_EQ(FELAYOUT_OptionBar(), nullptr);
    ASSERT_NE(load(withbar), nullptr) << felayouterror;
    EXPECT_EQ(FELAYOUT_OptionBar(), FELAYOUT_FindElement(felayoutroot, "OPTIONGROUP"));
    FELAYOUT_Free();
    EXPECT_EQ(FELAYOUT_OptionBar(), nullptr);
}

// A scroll bar's linked element is the first of its name in the tree,
// wherever it stands, found once when the layout is read.
TEST_F(Layout, AScrollBarKnowsItsLinkedElement)
{
    // The bars stand before the elements they name, so the links can only be made once the whole
    // tree is read.
    FELAYOUTSTRUCT *root = load("Screen S,0,0,0,640,480,1\n"
                                " VertSB V,0,0,0,16,100,5,1,LIST,0\n"
                                " HorzSB H,0,0,0,100,16,5,1,NONE,0\n"
                                " HorzSB E,0,0,0,100,16,5,1,,0\n"
                                " Group G,0,0,0,1,1,1,0\n"
                                "  Rect LIST,0,0,0,5,5\n"
                                " Rect LIST,0,0,0,6,6\n"
                                "END\n");
    ASSERT_NE(root, nullptr) << felayouterror;
    FELAYOUTSTRUCT *v = FELAYOUT_FindElement(root, "V");
    ASSERT_NE(v->linked, nullptr);
    EXPECT_EQ(v->linked, FELAYOUT_FindElement(root, "LIST"));
    // Width 5 marks the LIST inside group G: the walk goes down into G before it reaches the later
    // sibling of width 6.
    EXPECT_EQ(v->linked->width, 5);
    EXPECT_EQ(FELAYOUT_FindElement(root, "H")->linked, nullptr);
    EXPECT_EQ(FELAYOUT_FindElement(root, "E")->linked, nullptr);
}

// A screen of two groups: A { A1 { X } A2 }, B (hidden) { Z }.
const char *const TREE = "Screen S,0,0,0,640,480,1\n"
                         " Group A,0,10,10,100,100,1,0\n"
                         "  Group A1,0,20,20,10,10,0,0\n"
                         "   Rect X,0,0,0,5,5\n"
                         "  Rect A2,0,300,5,20,20\n"
                         " Group B,-1,0,0,1,1,1,0\n"
                         "  Rect Z,0,0,0,7,7\n"
                         "END\n";

// In walk order the nodes are 0 S, 1 A, 2 A1, 3 X, 4 A2, 5 B, 6 Z; the numbers below count along
// this list. Hidden elements are found like shown ones.
TEST_F(Layout, LookupsWalkDepthFirstIntoLaterSiblings)
{
    FELAYOUTSTRUCT *root = load(TREE);
    ASSERT_NE(root, nullptr) << felayouterror;
    FELAYOUTSTRUCT *a = FELAYOUT_FindElement(root, "A");
    ASSERT_NE(a, nullptr);
    // A's subtree has no Z, but A's later sibling B holds one.
    ASSERT_NE(FELAYOUT_FindElement(a, "Z"), nullptr);
    EXPECT_EQ(FELAYOUT_FindElement(a, "Z")->width, 7);
    // The walk does not climb to the parent: A2 has no later sibling, and X lies under the earlier
    // one, A1.
    EXPECT_EQ(FELAYOUT_FindElement(FELAYOUT_FindElement(root, "A2"), "X"), nullptr);
    EXPECT_EQ(FELAYOUT_FindElement(root, "X")->width, 5);
    EXPECT_EQ(FELAYOUT_FindElement(nullptr, "X"), nullptr);
    EXPECT_EQ(FELAYOUT_FindElement(root, "Y"), nullptr);
    EXPECT_STREQ(FELAYOUT_FindNthByName(root, "", 3)->name, "X");
    EXPECT_EQ(FELAYOUT_FindNthByName(root, "", 3), FELAYOUT_FindNthNode(root, 3));
    EXPECT_STREQ(FELAYOUT_FindNthNode(root, 4)->name, "A2");
    EXPECT_EQ(FELAYOUT_FindNthNode(root, 7), nullptr);
    EXPECT_EQ(FELAYOUT_FindNthNode(root, -1), nullptr);
    // Counting rects alone, X is 0, A2 is 1 and Z is 2.
    EXPECT_STREQ(FELAYOUT_FindNthOfKind(root, FEKIND_RECT, 2)->name, "Z");
    // A kind of -1 takes any kind, so 5 is the node's place in the whole walk.
    EXPECT_STREQ(FELAYOUT_FindNthOfKind(root, -1, 5)->name, "B");
    // Many names at once are found as one at a time finds each: from a
    // subtree on into later siblings, a name asked for twice, none absent.
    const char *const names[] = {"Z", "X", "Y", "A2", "Z", "", nullptr, "B"};
    for (FELAYOUTSTRUCT *start : {root, a, FELAYOUT_FindElement(root, "A2"), static_cast<FELAYOUTSTRUCT *>(nullptr)}) {
        // Left unset on purpose: FindElements has to write all eight slots, null included, for the
        // comparison to hold.
        FELAYOUTSTRUCT *found[8];
        FELAYOUT_FindElements(start, names, 8, found);
        for (int i = 0; i < 8; i++)
            EXPECT_EQ(found[i], FELAYOUT_FindElement(start, names[i])) << i;
    }
}

TEST_F(Layout, HiddenElementsKeepTheirSubtreesOutOfTheDrawList)
{
    FELAYOUTSTRUCT *root = load(TREE);
    ASSERT_NE(root, nullptr);
    FELAYOUT_BuildDrawList(root);
    // S, A, A1, X and A2 are drawn; B's state of -1 takes out Z as well, though Z itself is shown.
    ASSERT_EQ(fedrawcount, 5);
    EXPECT_STREQ(fedrawlist[4]->name, "A2");
    // The first shown selectable element, past hidden B.
    EXPECT_STREQ(FESCREEN_FocusFirstSelectable(root)->name, "S");
    EXPECT_STREQ(FESCREEN_FocusFirstSelectable(root->child)->name, "A");
    EXPECT_EQ(FESCREEN_FocusFirstSelectable(root->child->next), nullptr); // B is hidden
    // State and selectable are read at the time of the call, so changing them in the loaded tree
    // is enough. With S and A turned off and A1, X and A2 not selectable, B is the first left.
    FELAYOUT_FindElement(root, "B")->state = 0;
    FELAYOUT_FindElement(root, "A")->selectable = 0;
    root->selectable = 0;
    EXPECT_STREQ(FESCREEN_FocusFirstSelectable(root)->name, "B");
    EXPECT_EQ(fefocused, FELAYOUT_FindElement(root, "B"));
}

TEST_F(Layout, BoundsTakeInEverySubtree)
{
    FELAYOUTSTRUCT *root = load(TREE);
    ASSERT_NE(root, nullptr);
    FELAYOUTSTRUCT *a = FELAYOUT_FindElement(root, "A");
    // The box is both input and output: it starts as A's own and GetBounds widens it.
    int x = a->x, y = a->y, w = a->width, h = a->height;
    FELAYOUT_GetBounds(a->child, &x, &y, &w, &h);
    // A (10,10)-(110,110), X at (0,0) size 5, A2 up to x 320: growing left
    // keeps the right edge.
    EXPECT_EQ(x, 0);
    EXPECT_EQ(y, 0);
    // X moves the left edge from 10 to 0, which makes the width 110 with the right edge still at
    // 110; A2 then ends at 300 + 20 = 320. The height grows from 100 to 110 the same way, as the
    // top moves up to 0.
    EXPECT_EQ(w, 320);
    EXPECT_EQ(h, 110);
}

} // namespace
