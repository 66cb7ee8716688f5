// The roster screens: the team roster (lineup card, rotation, defence) and
// the trade screen, with their pictures (page plates, lettered buttons).
#include <cstdio>
#include <cstring>
#include <string>

#include "lib/font/font.h"
#include "lib/gfx/pixio.h"
#include "lib/gfx/shape.h"
#include "tools/datakit/canvas.h"
#include "tools/datakit/fescreenparts.h"
#include "tools/datakit/shapes.h"

namespace {

// Builds the layouts and pictures of the roster, trade, created-player and draft screens. Each
// screen function appends lines to a KITFELBUILDER, where a line's depth places it inside the
// group or overlay above it, and each icon function returns the shape file that a screen loads by
// name. KIT_RosterScreens joins the two halves into one archive description per screen. Three
// things must agree across the halves: the shape file names, the three-letter button sets, and the
// slot numbers, which follow the order of the load calls after screenhead.
typedef KITCANVASSTRUCT PLATE;
typedef std::vector<std::pair<std::string, std::vector<uint8_t>>> PICTURES;

PLATE plate(int w, int h, const char *word, uint32_t paper, uint32_t ink, int scale = 1)
{
    // Letters are 8 * scale pixels high, so half of what is left over goes above them: a 20-pixel
    // plate at scale 1 starts its word at y 6, a 32-pixel plate at scale 2 at y 8. An empty word
    // leaves a blank framed plate, which orderpictures letters itself.
    PLATE p(w, h, paper);
    p.frame(1, 0xFFF0F0F0);
    p.letters(word, w / 2, (h - 8 * scale) / 2, scale, ink);
    return p;
}

// A button set with its word on the face (sets "xyz" + n, p, h, d): for
// buttons a screen moves or hides.
void lettered(PICTURES &e, const char *set, const char *word, int width = KITBUTTON_W, int height = KITBUTTON_H)
{
    // One row per button state. The state letter is the fourth character of the picture id, so set
    // must be three characters long: "lcd" gives lcdn, lcdp, lcdh and lcdd.
    static const struct {
        char state;
        uint32_t paper, edge, ink;
    } faces[] = {{'n', 0xFF204A90, 0xFFD8E0F0, 0xFFFFFFFF},
                 {'p', 0xFF123066, 0xFFFFD200, 0xFFFFD200},
                 {'h', 0xFF3C7AD8, 0xFFFFD200, 0xFFFFFFFF},
                 {'d', 0xFF505050, 0xFF909090, 0xFFB0B0B0}};
    for (const auto &f : faces) {
        PLATE p(width, height, f.paper);
        p.frame(2, f.edge);
        // Half the height less 4 centres the 8-pixel letters: on an 18-pixel arrow they fill rows
        // 5 to 12.
        p.letters(word, width / 2, height / 2 - 4, 1, f.ink);
        e.push_back({std::string(set) + f.state, p.record()});
    }
}

// The arrow size is used both for drawing the pictures in rostericons and for placing the buttons
// in rosterscreen, so that the two stay equal.
enum { ROWH = 9, ARROWW = 24, ARROWH = 18 }; // the small font's grid rows
// At x 528 these buttons end at 632, inside the 640-pixel screen; a width above 112 would run over
// the edge.
enum { LISTFILEBUTTON_W = 104 };              // SAVE LIST and LOAD LIST, right of the created players' list

// A grid of the kit's colours: rows counts the header row.
void grid(KITFELBUILDER &b, int depth, const char *name, int x, int y, int w, int rows, int columns, int selectable)
{
    // The fields are read by position, so none may be dropped or moved. The height covers the
    // header, while the row count leaves it out: 10 rows make a grid 90 pixels high with 9 rows of
    // players.
    b.add(depth, "DataGrid",
          {name, "0", std::to_string(x), std::to_string(y), std::to_string(w), std::to_string(rows * ROWH), "1", "1", "0",
           "1", "20,40,90", "1", std::to_string(rows - 1), std::to_string(columns), "1", "14,30,70", "1", "24,52,110",
           "1", "216,224,240", "255,128,0", "0,0,0", std::to_string(selectable), "0", "256"});
}

std::vector<uint8_t> rostericons(void)
{
    // The page plates m000 to m003 go in first, in the order by which BGLIST counts its four
    // frames; the button sets after them are found by their names.
    PICTURES e;
    static const char *const pages[4] = {"DEFENSE", "PITCHING ROTATION", "LINEUP CARD", "ROSTER"};
    for (int i = 0; i < 4; i++) {
        char id[5];
        snprintf(id, sizeof id, "m%03d", i);
        e.push_back({id, plate(200, 20, pages[i], 0xFF6A1414, 0xFFFFD200).record()});
    }
    // These set names are the last argument of the buttons in rosterscreen, so a set renamed here
    // must be renamed there too.
    lettered(e, "lcd", "LINEUP CARD");
    lettered(e, "rot", "ROTATION");
    lettered(e, "def", "DEFENSE");
    lettered(e, "trd", "TRADES");
    lettered(e, "aup", "UP", ARROWW, ARROWH);
    lettered(e, "adn", "DN", ARROWW, ARROWH);
    return KIT_BuildShapeFile(e);
}

// FESCREEN_ROSTER, the team roster: four pages of grids, the club and its user,
// the statistics slider, the mode buttons of each page.
std::vector<KITFELSTRUCT> rosterscreen(void)
{
    // Slots of the shape files, in the order of the four loadshape calls below. Adding or moving a
    // call shifts the numbers after it.
    enum { TITLES = 3, ICONS = 4, LOGOS = 5, NAMES = 6 };
    // A grid starts at x 4 and is 405 wide, so it ends at 409, and the arrow column begins at 410
    // directly beside it.
    enum { GX = 4, GW = 405, AX = 410, TOP = 116 };
    KITFELBUILDER b;
    screenhead(b, "TEAMROST", nullptr);
    b.loadshape(1, "flowtitl");
    b.loadshape(1, "rosticon");
    b.loadshape(1, "blogos");
    b.loadshape(1, "teamnamn");
    b.shapelist(1, "MODE", 120, 56, 400, 28, TITLES, 0, 13);
    // Four frames of 200 x 20 from slot 4, the size and number of the plates in rostericons. The
    // second field is 3, the frame of the ROSTER plate, in step with ROSTERGROUP, the page that
    // does not carry -1.
    b.add(1, "ShapeList", {"BGLIST", "3", "4", "92", "200", "20", "4", "4", "1", "0", "0", "256"});
    // The length is the track plus one arrow square at each end. A lying bar has the length as its
    // width and 0 before the slot; an upright one has it as its height and 1 there.
    b.scrollbar(1, "STATSB", 210, 94, KITSCROLLBAR + 2 * KITSCROLL, KITSCROLL, 42, "", 0, COMMON);
    b.shapelist(1, "LOGOLIST", 440, 92, 64, 64, LOGOS, 0, KITCLUBS);
    b.rect(1, "USERNAMEBAR", 508, 120, 128, 20, "0,0,0", 200, 1, 1, "255,210,0");
    b.text(1, "USERNAMETEXT", 512, 122, 120, 16, SMALL, "", 0, WHITE);
    b.shapelist(1, "TEAMNAMELIST", 440, 160, 160, 24, NAMES, 0, KITCLUBS);
    // The team bar sits below the lists' arrows (x 410 to 434 beside every
    // grid, the last one ending at y 326), clear of all of them.
    b.scrollbar(1, "TEAMSB", 412, 338, KITSCROLLBAR + 2 * KITSCROLL, KITSCROLL, 2, "", 0, COMMON);
    b.text(1, "TEAMSBTEXT", 412, 356, KITSCROLLBAR + 2 * KITSCROLL, 14, SMALL, "OTHER TEAM", 1, GOLD);

    auto arrows = [&](int depth, const char *up, const char *down, int y, int rows) {
        // The up arrow is level with the top of its grid. Both arrows take the text nullptr, since
        // the words are already lettered on their pictures.
        b.button(depth, up, AX, y, ARROWW, ARROWH, ICONS, SMALL, nullptr, 0, 0, "aup");
        // The down arrow ends level with the grid's bottom if that leaves room under the up arrow,
        // otherwise it follows one pixel below it. The bench grid at y 230 with 7 rows puts it at
        // 275; the injured list at 290 with 4 rows would give 308, touching the up arrow, so it
        // goes to 309.
        b.button(depth, down, AX, y + rows * ROWH - ARROWH > y + ARROWH ? y + rows * ROWH - ARROWH : y + ARROWH + 1,
                 ARROWW, ARROWH, ICONS, SMALL, nullptr, 0, 0, "adn");
    };
    // Roster page: hitters, pitchers, injured.
    b.add(1, "Group", {"ROSTERGROUP", "0", "0", "112", "440", "276", "0", "0"});
    // The three grids stack without touching: 116 to 206, 216 to 270 and 290 to 326. Their last
    // argument is 0, so unlike the grids of the other pages they are not selectable.
    grid(b, 2, "HITTERGRIDR", GX, TOP, GW, 10, 6, 0);
    arrows(2, "HITUP", "HITDOWN", TOP, 10);
    grid(b, 2, "PITCHERGRIDR", GX, 216, GW, 6, 6, 0);
    arrows(2, "PITCHUP", "PITCHDOWN", 216, 6);
    grid(b, 2, "DLGRIDR", GX, 290, GW, 4, 6, 0);
    arrows(2, "DLUP", "DLDOWN", 290, 4);
    // Lineup page: batting order and bench.
    b.add(1, "Group", {"LINEUPGROUP", "-1", "0", "112", "440", "276", "0", "0"});
    // Eleven rows from y 116 end at 215, above the bench at 230. This grid has no arrows, so only
    // its ten rows under the header can be seen.
    grid(b, 2, "STARTGRIDL", GX, TOP, GW, 11, 6, 1);
    grid(b, 2, "BENCHGRIDL", GX, 230, GW, 7, 6, 1);
    arrows(2, "BENCHUP", "BENCHDOWN", 230, 7);
    // Rotation page: the rotation and the other pitchers.
    b.add(1, "Group", {"PITCHGROUP", "-1", "0", "112", "440", "276", "0", "0"});
    // Five rows end at y 161, and the thirteen of the other pitchers run from 176 to 293. A row
    // added to either grid must be checked against these limits and the team bar at 338.
    grid(b, 2, "ROTATIONGRIDP", GX, TOP, GW, 5, 6, 1);
    grid(b, 2, "PITCHERGRIDP", GX, 176, GW, 13, 6, 1);
    // Defence page: the card's fielders.
    b.add(1, "Group", {"DEFENSEGROUP", "-1", "0", "112", "440", "276", "0", "0"});
    grid(b, 2, "STARTGRIDD", GX, TOP, GW, 10, 6, 1);

    // The mode buttons of each page along one row.
    b.add(1, "Group", {"ROSTEROPTIONS", "0", "0", "388", "640", "30", "0", "0"});
    // These four buttons show the lettered sets from rosticon, while the rows of the other pages
    // use the common button pictures with a text.
    b.button(2, "LINEUPCARD", 40, 390, KITBUTTON_W, KITBUTTON_H, ICONS, SMALL, nullptr, 0, 0, "lcd");
    b.button(2, "PITROTATION", 180, 390, KITBUTTON_W, KITBUTTON_H, ICONS, SMALL, nullptr, 0, 0, "rot");
    b.button(2, "DEFENSE", 320, 390, KITBUTTON_W, KITBUTTON_H, ICONS, SMALL, nullptr, 0, 0, "def");
    b.button(2, "TRADES", 460, 390, KITBUTTON_W, KITBUTTON_H, ICONS, SMALL, nullptr, 0, 0, "trd");
    // One option row for each of the other three pages. The names end in L, P or D because the
    // same button occurs on several pages and must be told apart; a null load leaves the third
    // button out.
    static const struct {
        const char *group, *roster, *info, *load;
    } pages[3] = {{"LINEUPOPTIONS", "ROSTERL", "PLAYERINFOL", "LOADSAVEL"},
                  {"PITCHOPTIONS", "ROSTERP", "PLAYERINFOP", nullptr},
                  {"DEFENSEOPTIONS", "ROSTERD", "PLAYERINFOD", nullptr}};
    for (const auto &p : pages) {
        // The rows lie on the same rectangle as ROSTEROPTIONS, so no more than one of the four
        // groups may be shown at a time. These three carry -1 where ROSTEROPTIONS has 0.
        b.add(1, "Group", {p.group, "-1", "0", "388", "640", "30", "0", "0"});
        b.button(2, p.roster, 40, 390, KITBUTTON_W, KITBUTTON_H, COMMON, SMALL, "ROSTER");
        b.button(2, p.info, 180, 390, KITBUTTON_W, KITBUTTON_H, COMMON, SMALL, "PLAYER INFO");
        if (p.load != nullptr)
            b.button(2, p.load, 320, 390, KITBUTTON_W, KITBUTTON_H, COMMON, SMALL, "LOAD/SAVE");
    }
    // The foot buttons belong to the screen itself and so come before the overlays: a depth 1 line
    // added after an overlay's head would become part of that overlay.
    footbuttons(b, "DONE", "BACK");
    modequestions(b);
    return b.lines;
}

std::vector<uint8_t> tradeicons(void)
{
    // Each size repeats the button rectangle in tradescreen, 40 x 20 for the club steps and 24 x
    // 16 for the page steps; change both together.
    PICTURES e;
    lettered(e, "tup", "UP", 40, 20);
    lettered(e, "tdn", "DN", 40, 20);
    lettered(e, "pgl", "<", 24, 16);
    lettered(e, "pgr", ">", 24, 16);
    return KIT_BuildShapeFile(e);
}

// An overlay of the kit's question box with its own texts and buttons.
void overlayhead(KITFELBUILDER &b, const char *name)
{
    // Opens an overlay at depth 0; the caller adds its own depth 1 lines directly afterwards,
    // before any other overlay is opened. The box covers x 160 to 480 and y 160 to 320, and the
    // texts and buttons must stay inside it.
    b.add(0, "Overlay", {name, "-1", "160", "160", "320", "160", "0", "0"});
    // An overlay counts its slots from 0 again: questbox is shape 0 and common shape 1, the large
    // font is 0 and the small one 1. The callers' buttons use 1 and 0 for this reason.
    b.loadshape(1, "questbox");
    b.loadshape(1, "common");
    b.loadfont(1, KITFONT_LARGE, 0);
    b.loadfont(1, KITFONT_SMALL, 0);
    b.shape(1, "QUESTBOX", 160, 160, 320, 160, 0, "qbox", 0);
}

// The trade lists' font, the screen's third: the small letters (the
// figures fit the lists' narrow columns) on a line of 18 pixels, so that
// the thirteen rows of 16 pixels fill a box as tall as the scroll bar.
#define TRADEFONT "trdlst18.ffn"
// Fonts are counted from 0, so the third one has slot 2. TRADELEADING goes to KIT_FontFile when
// the font is made, and thirteen rows of TRADEROWH give a list 208 pixels high.
enum { TRADESLOT = 2, TRADELEADING = 4, TRADEROWH = 16 };

// FESCREEN_TRADE, the trade screen: the two clubs side by side, each with its
// list, scroll bar, club steps, statistics pages and trade credit.
std::vector<KITFELSTRUCT> tradescreen(void)
{
    enum { TITLES = 3, ICONS = 4, LOGOS = 5, NAMES = 6 };
    // The lists run from y 178 to 386, which keeps them clear of the buttons at 424.
    enum { LISTY = 178, LISTH = 13 * TRADEROWH };
    KITFELBUILDER b;
    screenhead(b, "TRADE", nullptr);
    // Must stay the first font loaded after screenhead, since the grids refer to it by TRADESLOT.
    b.loadfont(1, TRADEFONT, 0);
    b.loadshape(1, "flowtitl");
    b.loadshape(1, "tradicon");
    b.loadshape(1, "blogos");
    b.loadshape(1, "teamnamn");
    b.shapelist(1, "SHAPELIST1", 120, 56, 400, 28, TITLES, 0, 13);
    // The numbers in the names do not run in step on the two sides: the left club has DATAGRID2
    // and the logo SHAPELIST2, the right one DATAGRID1 and the logo SHAPELIST5. Hence each name is
    // written out and not worked out from the side.
    static const struct {
        int x;
        const char *logo, *name, *up, *down, *pageback, *pageon, *header, *grid, *bar, *rect, *label, *points;
        const char *teamup, *teamdown;
    } sides[2] = {{8, "SHAPELIST2", "SHAPELIST3", "BUTTON1", "BUTTON2", "BUTTON5", "BUTTON6", "TEXT1", "DATAGRID2",
                   "VERTSB1", "BANKRECT0", "BANK0", "BANKPOINTS0", "TEAMLEFTUP", "TEAMLEFTDOWN"},
                  {324, "SHAPELIST5", "SHAPELIST4", "BUTTON3", "BUTTON4", "BUTTON7", "BUTTON8", "TEXT4", "DATAGRID1",
                   "VERTSB2", "BANKRECT1", "BANK1", "BANKPOINTS1", "TEAMRIGHTUP", "TEAMRIGHTDOWN"}};
    for (const auto &s : sides) {
        // All positions on a side are counted from x, so the two halves keep the same layout, 316
        // pixels apart.
        int x = s.x;
        b.shapelist(1, s.logo, x, 90, 64, 64, LOGOS, 0, KITCLUBS);
        b.shapelist(1, s.name, x + 70, 92, 160, 24, NAMES, 0, KITCLUBS);
        b.button(1, s.up, x + 236, 90, 40, 20, ICONS, SMALL, nullptr, 0, 0, "tup");
        b.button(1, s.down, x + 236, 114, 40, 20, ICONS, SMALL, nullptr, 0, 0, "tdn");
        // The club steps' second pictures, set back every frame.
        b.button(1, s.teamup, x + 236, 90, 40, 20, ICONS, SMALL, nullptr, 0, -1, "tup");
        b.button(1, s.teamdown, x + 236, 114, 40, 20, ICONS, SMALL, nullptr, 0, -1, "tdn");
        // The black bar comes first and its texts after it. The bar ends at x + 230 and the
        // points' box at x + 226, which leaves a margin of 4 pixels.
        b.rect(1, s.rect, x + 70, 122, 160, 22, "0,0,0", 200, 1, 1, "255,210,0");
        b.text(1, s.label, x + 74, 126, 80, 16, SMALL, "CREDIT", 0, GOLD);
        b.text(1, s.points, x + 150, 124, 76, 18, BIG, "", 2, WHITE);
        // The heading is a text of its own above the list, because the grid below has no header
        // row. It starts 5 pixels after the second page button, which ends at x + 160.
        b.text(1, s.header, x + 165, 160, 105, 14, SMALL, "", 0, GOLD);
        b.button(1, s.pageback, x + 110, 158, 24, 16, ICONS, SMALL, nullptr, 0, 0, "pgl");
        b.button(1, s.pageon, x + 136, 158, 24, 16, ICONS, SMALL, nullptr, 0, 0, "pgr");
        // Written out and not made by grid(), as it differs in the font slot, the row height and
        // the header: all thirteen rows hold players, so the count is 13 and not one less.
        b.add(1, "DataGrid",
              {s.grid, "0", std::to_string(x), std::to_string(LISTY), "265", std::to_string(LISTH), "1", "0", "0", "1",
               "20,40,90", std::to_string(TRADESLOT), "13", "5", "1", "14,30,70", "1", "24,52,110", "1", "216,224,240",
               "255,128,0", "0,0,0", "1", "0", "256"});
        // Same top and height as the list, and 5 pixels to the right of its edge at x + 265.
        b.scrollbar(1, s.bar, x + 270, LISTY, KITSCROLL, LISTH, 1, "", 1, COMMON);
    }
    b.button(1, "PLAYERINFO", 40, 424, KITBUTTON_W, KITBUTTON_H, COMMON, BIG, "INFO");
    footbuttons(b, "DONE", nullptr); // BACK is hidden
    // The doubled backslash puts the two characters \n into the text, so the layout line itself is
    // not broken. A null second name makes a box with a single button.
    question(b, "OVERLAY1", "THAT TRADE BREAKS\\nTHE ROSTER RULES.", "OKAYBUTTON", nullptr);
    // Built by hand, since it needs more texts than a plain question. The points and the club
    // start empty and have to be filled in before the box is shown.
    overlayhead(b, "OVERLAY2");
    b.text(1, "COSTTEXT", 176, 176, 288, 20, BIG, "THIS TRADE COSTS", 1, WHITE);
    b.text(1, "POINTSTEXT", 176, 198, 288, 20, BIG, "", 1, GOLD);
    b.text(1, "PAIDTEXT", 176, 220, 288, 16, SMALL, "POINTS OF CREDIT, PAID BY", 1, WHITE);
    b.text(1, "TEAMTEXT", 176, 236, 288, 20, BIG, "", 1, GOLD);
    // Slot 1 and font 0 are the overlay's own, as loaded by overlayhead, not those of the trade
    // screen.
    b.button(1, "YESBUTTON", 184, 276, KITBUTTON_W, KITBUTTON_H, 1, 0, "YES");
    b.button(1, "NOBUTTON", 336, 276, KITBUTTON_W, KITBUTTON_H, 1, 0, "NO");
    question(b, "OVERLAY3", "THE OTHER CLUB SAYS NO.\\nMAKE THE TRADE ANYWAY?", "YESBUTT", "NOBUTT");
    question(b, "OVERLAY4", "NOT ENOUGH CREDIT\\nFOR THIS TRADE.", "CONCEDEBUTTON", nullptr);
    question(b, "OVERLAY5", "THE OFF-SEASON: TRADE\\nBEFORE THE NEW SEASON.", "REEVALBUTTON", nullptr);
    modequestions(b);
    return b.lines;
}

std::vector<uint8_t> createicons(void)
{
    // Serves both created-player screens: the list uses cre, edt, del, sav and lod, the editor
    // sve, arl and arr. Each of the two archives gets its own copy.
    PICTURES e;
    lettered(e, "cre", "CREATE");
    lettered(e, "edt", "EDIT");
    lettered(e, "del", "DELETE");
    // As wide as their buttons beside the list, which end inside the
    // window's right edge.
    lettered(e, "sav", "SAVE LIST", LISTFILEBUTTON_W);
    lettered(e, "lod", "LOAD LIST", LISTFILEBUTTON_W);
    lettered(e, "sve", "SAVE PLAYER");
    lettered(e, "arl", "<", 28, 20);
    lettered(e, "arr", ">", 28, 20);
    return KIT_BuildShapeFile(e);
}

// FESCREEN_CREATELIST, the created players: fourteen rows of names with their cursor
// bars and click areas, the scroll bar, the options.
std::vector<KITFELSTRUCT> createlistscreen(void)
{
    enum { TITLES = 3, ICONS = 4 };
    KITFELBUILDER b;
    screenhead(b, "CRELIST", nullptr);
    b.loadshape(1, "flowtitl");
    b.loadshape(1, "creicons");
    b.shapelist(1, "TREEFLOW", 120, 56, 400, 28, TITLES, 0, 13);
    b.add(1, "Group", {"SCREEN1", "0", "0", "90", "640", "330", "0", "0"});
    b.add(2, "Group", {"PLAYERSGROUP", "0", "120", "96", "400", "280", "0", "0"});
    // The box spans x 120 to 500 and y 96 to 380 and comes before the rows, which lie within it.
    b.rect(3, "LISTBOX", 120, 96, 380, 284, "10,24,60", 190, 1, 1, "216,224,240");
    // Counts from 1 because the number becomes part of the names, PLAYERRECT1 to PLAYERRECT14. Row
    // 14 starts at 98 + 13 * 20 = 358 and its bar ends at 376, just inside the box.
    for (int i = 1; i <= 14; i++) {
        int y = 98 + (i - 1) * 20;
        std::string n = std::to_string(i);
        // The orange cursor bar precedes the name so that the letters lie over it. It ends in -1,
        // unlike the box around the list.
        b.rect(3, ("PLAYERRECT" + n).c_str(), 124, y, 372, 18, "255,128,0", 256, 0, 0, "0,0,0", -1);
        b.text(3, ("PLAYERTEXT" + n).c_str(), 132, y + 1, 356, 16, BIG, "", 0, WHITE);
        // The click area has the same rectangle as the cursor bar, so a click counts over the
        // whole row and not just on the letters.
        b.add(3, "Rect", {"RECT" + n, "0", "124", std::to_string(y), "372", "18", "0", "0,0,0", "0", "0", "0", "0,0,0",
                          "1", "0", "0"});
    }
    b.scrollbar(2, "VERTSB1", 504, 96, KITSCROLL, KITSCROLLBAR + 2 * KITSCROLL, 25, "", 1, COMMON);
    b.button(2, "CREATEOPTION", 40, 388, KITBUTTON_W, KITBUTTON_H, ICONS, SMALL, nullptr, 0, 0, "cre");
    b.button(2, "EDITOPTION", 170, 388, KITBUTTON_W, KITBUTTON_H, ICONS, SMALL, nullptr, 0, 0, "edt");
    b.button(2, "DELETEOPTION", 300, 388, KITBUTTON_W, KITBUTTON_H, ICONS, SMALL, nullptr, 0, 0, "del");
    // At depth 2 and outside PLAYERSGROUP, these two belong to SCREEN1 like the options below the
    // list.
    b.button(2, "SAVELIST", 528, 300, LISTFILEBUTTON_W, KITBUTTON_H, ICONS, SMALL, nullptr, 0, 0, "sav");
    b.button(2, "LOADLIST", 528, 340, LISTFILEBUTTON_W, KITBUTTON_H, ICONS, SMALL, nullptr, 0, 0, "lod");
    b.button(1, "HELP", 40, 424, KITBUTTON_W, KITBUTTON_H, COMMON, BIG, nullptr); // hidden at entry
    footbuttons(b, "DONE", "BACK");
    question(b, "NOROOMWARNING", "ALL 25 PLAYERS ARE MADE.\\nDELETE ONE FIRST.", "NOROOMBUT", nullptr);
    // In a question with two buttons the confirming one is named first. Each box here has its own
    // button names.
    question(b, "VERIFYSAVE", "REPLACE THE SAVED\\nPLAYERS?", "VSYES", "VSNO");
    question(b, "VERIFYLOAD", "LOAD THE SAVED PLAYERS?\\nROSTERS START AGAIN.", "VLYES", "VLNO");
    question(b, "OVFILEERR", "PLAYERS.BIN IS DAMAGED.\\nNOTHING WAS LOADED.", "FILEERROK", nullptr);
    modequestions(b);
    return b.lines;
}

// FESCREEN_CREATEEDIT, one created player: ten attribute rows with their arrows, the
// scroll bar, the name, the model's rectangle and SAVE.
std::vector<KITFELSTRUCT> createscreen(void)
{
    enum { TITLES = 3, ICONS = 4 };
    KITFELBUILDER b;
    screenhead(b, "CREATE", nullptr);
    b.loadshape(1, "flowtitl");
    b.loadshape(1, "creicons");
    b.shapelist(1, "TREEFLOW", 120, 56, 400, 28, TITLES, 0, 13);
    b.add(1, "Group", {"SCREEN1", "0", "0", "90", "640", "330", "0", "0"});
    b.text(2, "NAMELABEL", 16, 98, 80, 20, SMALL, "NAME", 0, GOLD);
    // The bar spans x 64 to 364 and the text on it 70 to 360, so the name keeps a margin at both
    // ends.
    b.rect(2, "NAMEBAR", 64, 94, 300, 24, "0,0,0", 200, 1, 1, "255,210,0");
    b.text(2, "EDITTEXT", 70, 98, 290, 20, BIG, "", 0, WHITE, 1, 1);
    // The rows are numbered 2 to 11, not from 1, and the names below carry that number. Row 2 is
    // at y 126, row 11 at 126 + 9 * 26 = 360, ending at 384.
    for (int k = 2; k <= 11; k++) {
        int y = 126 + (k - 2) * 26;
        std::string n = std::to_string(k);
        b.add(2, "Group", {"GROUP" + n, "0", "16", std::to_string(y), "360", "24", "0", "0"});
        // TYPE1 and OPTIONTEXT1 have the same names in all ten rows and are told apart only by the
        // group they lie in, so they must stay at depth 3.
        b.text(3, "TYPE1", 16, y + 4, 170, 18, SMALL, "", 0, GOLD);
        b.text(3, "OPTIONTEXT1", 224, y + 2, 112, 20, BIG, "", 1, WHITE);
        // The arrows are at depth 2, outside the row's group, and therefore need the row number in
        // their names. They stand on both sides of the value, which spans x 224 to 336.
        b.button(2, ("LBUT" + n).c_str(), 192, y, 28, 20, ICONS, SMALL, nullptr, 0, 0, "arl");
        b.button(2, ("RBUT" + n).c_str(), 340, y, 28, 20, ICONS, SMALL, nullptr, 0, 0, "arr");
    }
    // The attribute bar beside the ten rows (126 to 384), as long as its
    // track's picture so that the slider stays on it.
    b.scrollbar(2, "VERTSB1", 376, 255 - (KITSCROLLBAR + 2 * KITSCROLL) / 2, KITSCROLL, KITSCROLLBAR + 2 * KITSCROLL, 28,
                "", 1, COMMON);
    b.rect(2, "RECT1", 400, 94, 180, 290, "10,24,60", 200, 1, 1, "216,224,240");
    b.button(1, "SAVE", 40, 424, KITBUTTON_W, KITBUTTON_H, ICONS, SMALL, nullptr, 0, 0, "sve");
    b.button(1, "HELP", 40, 390, KITBUTTON_W, KITBUTTON_H, COMMON, BIG, nullptr); // hidden at entry
    footbuttons(b, "DONE", "BACK");
    question(b, "NONAME", "THE PLAYER NEEDS\\nA NAME.", "OKOKOK", nullptr);
    question(b, "EXITWARNING", "LEAVE WITHOUT SAVING\\nTHE PLAYER?", "EXITYES", "EXITNO");
    modequestions(b);
    return b.lines;
}

// The draft order's pictures: club names (34 more, lit, for a swap), place
// numbers (31 more, lit, for the current place), the order and action
// buttons.
std::vector<uint8_t> orderpictures(void)
{
    PICTURES e;
    char id[8];
    // Two runs of the 34 clubs, blue and then orange, so the lit picture of a club is its number
    // plus 34: frame 40 is club 6, lit. The total of 68 is repeated in the lists of orderscreen.
    for (int i = 0; i < 68; i++) {
        snprintf(id, sizeof id, "c%03d", i);
        PLATE p = plate(160, 22, "", i < 34 ? 0xFF1E3C78 : 0xFFE08000, 0xFFFFFFFF);
        KIT_LetterClub(p, i % 34, 0xFFFFFFFF);
        e.push_back({id, p.record()});
    }
    return KIT_BuildShapeFile(e);
}

std::vector<uint8_t> ordernumbers(void)
{
    PICTURES e;
    char id[8], word[8];
    // Two runs of the places 1 to 31, so the lit picture is 31 further on: frame 35 reads 35 % 31
    // + 1 = 5. The total of 62 is repeated in orderscreen.
    for (int i = 0; i < 62; i++) {
        snprintf(id, sizeof id, "n%03d", i);
        snprintf(word, sizeof word, "%d", i % 31 + 1);
        e.push_back({id, plate(32, 22, word, i < 31 ? 0xFF303030 : 0xFFE0C000, i < 31 ? 0xFFFFFFFF : 0xFF101010).record()});
    }
    return KIT_BuildShapeFile(e);
}

std::vector<uint8_t> ordericons(void)
{
    PICTURES e;
    lettered(e, "swp", "SWAP");
    lettered(e, "plc", "PLACE");
    lettered(e, "rmv", "REMOVE");
    // The four kinds of order are 140 wide to match the SOB buttons; the three actions above keep
    // the standard button size.
    lettered(e, "so1", "1997 SEASON", 140);
    lettered(e, "so2", "RANDOM ORDER", 140);
    lettered(e, "so3", "RANDOM FINISH", 140);
    lettered(e, "so4", "CUSTOM DRAFT", 140);
    return KIT_BuildShapeFile(e);
}

// FESCREEN_DRAFTORDER, the draft order: ten places with their numbers, the team to
// place, the swap panel, the four kinds of order.
std::vector<KITFELSTRUCT> orderscreen(void)
{
    // Slots in the order of the five loadshape calls below. Here the logos come last, so LOGOS is
    // 7 and not 5 as on the roster and trade screens.
    enum { TITLES = 3, ICONS = 4, NAMES = 5, NUMBERS = 6, LOGOS = 7 };
    KITFELBUILDER b;
    screenhead(b, "DFTORDER", nullptr);
    b.loadshape(1, "flowtitl");
    b.loadshape(1, "dfticons");
    b.loadshape(1, "dftnames");
    b.loadshape(1, "dftnums");
    b.loadshape(1, "blogos");
    b.shapelist(1, "SHAPELIST1", 120, 56, 400, 28, TITLES, 0, 13);
    b.text(1, "SOBTEXT", 320, 96, 300, 18, BIG, "", 1, GOLD);
    for (int k = 1; k <= 10; k++) {
        // Steps of 27 for boxes 26 high leave one pixel between places: the tenth row is at y 343
        // and its box covers 341 to 366.
        int y = 100 + (k - 1) * 27;
        std::string n = std::to_string(k);
        b.rect(1, ("RECT" + n).c_str(), 28, y - 2, 224, 26, "10,24,60", 190, 1, 1, "216,224,240");
        b.add(1, "ShapeList", {"NUM" + n, "0", "34", std::to_string(y), "32", "22", std::to_string(NUMBERS), "62", "1",
                               "1", "0", "256"});
        b.add(1, "ShapeList", {"TEAMNAME" + n, "0", "84", std::to_string(y), "160", "22", std::to_string(NAMES), "68",
                               "1", "1", "0", "256"});
    }
    // The order's bar beside the ten places (98 to 366), as long as its
    // track's picture so that the slider stays on it.
    b.scrollbar(1, "LISTSCROLLBAR", 258, 232 - (KITSCROLLBAR + 2 * KITSCROLL) / 2, KITSCROLL, KITSCROLLBAR + 2 * KITSCROLL,
                30, "", 1, COMMON);
    b.shapelist(1, "LOGO1", 300, 120, 64, 64, LOGOS, 0, KITCLUBS);
    b.shapelist(1, "TEAMNAME12", 372, 124, 160, 22, NAMES, 0, 68);
    b.shapelist(1, "NUM11", 540, 124, 32, 22, NUMBERS, 0, 62);
    b.scrollbar(1, "HORZSB1", 372, 156, KITSCROLLBAR + 2 * KITSCROLL, KITSCROLL, 30, "", 0, COMMON);
    // The swap panel comes before everything placed on it, so that it lies behind the second
    // club's logo, name and number.
    b.rect(1, "RECT13", 296, 206, 320, 76, "10,24,60", 190, 1, 1, "255,210,0");
    b.text(1, "CUSTOMDRAFT2", 300, 210, 200, 16, SMALL, "SWAP WITH", 0, GOLD);
    b.rect(1, "RECT16", 300, 228, 68, 50, "0,0,0", 120, 0, 0, "0,0,0");
    b.shapelist(1, "LOGO2", 302, 228, 64, 64, LOGOS, 0, KITCLUBS);
    b.shapelist(1, "TEAMNAME13", 372, 232, 160, 22, NAMES, 0, 68);
    b.shapelist(1, "NUM12", 540, 232, 32, 22, NUMBERS, 0, 62);
    // The three actions share one spot, so no more than one of them may be shown at a time.
    b.button(1, "BUTTON5", 372, 296, KITBUTTON_W, KITBUTTON_H, ICONS, SMALL, nullptr, 0, 0, "swp");
    b.button(1, "BUTTON6", 372, 296, KITBUTTON_W, KITBUTTON_H, ICONS, SMALL, nullptr, 0, 0, "plc");
    b.button(1, "BUTTON7", 372, 296, KITBUTTON_W, KITBUTTON_H, ICONS, SMALL, nullptr, 0, 0, "rmv");
    static const char *const sets[4] = {"so1", "so2", "so3", "so4"};
    // Four buttons of 140 at steps of 156 start at x 14, 170, 326 and 482 and end at 622, with 16
    // pixels between them.
    for (int k = 1; k <= 4; k++)
        b.button(1, ("SOB" + std::to_string(k)).c_str(), 14 + (k - 1) * 156, 382, 140, KITBUTTON_H, ICONS, SMALL,
                 nullptr, 0, 0, sets[k - 1]);
    footbuttons(b, "NEXT", "BACK");
    question(b, "OVERLAY2", "NO CLUB HAS A MANAGER:\\nTHE COMPUTER DRAFTS.", "YESBUTT", nullptr);
    modequestions(b);
    return b.lines;
}

std::vector<uint8_t> drafticons(void)
{
    PICTURES e;
    // The needs rows' position groups first: frame = needs row.
    static const char *const groups[25] = {"C", "1B", "2B", "SS", "3B", "LF", "CF", "RF", "SP", "SP", "SP", "SP", "RP",
                                           "RP", "RP", "RP", "RP", "CL", "C", "CI", "MI", "OF", "OF", "OF", "UT"};
    char id[8];
    // The count of 25 must match the lists SHAPELIST4 and SHAPELIST5 in draftscreen. At scale 2 a
    // letter is 16 pixels wide, so a plate of 48 holds three at most.
    for (int i = 0; i < 25; i++) {
        snprintf(id, sizeof id, "g%03d", i);
        e.push_back({id, plate(48, 32, groups[i], 0xFF1E6E28, 0xFFFFFFFF, 2).record()});
    }
    lettered(e, "st1", "PLAYER INFO", 140);
    lettered(e, "st2", "FINISH DRAFT", 140);
    lettered(e, "st3", "RESTART", 140);
    lettered(e, "pgl", "<", 24, 16);
    lettered(e, "pgr", ">", 24, 16);
    return KIT_BuildShapeFile(e);
}

// An overlay of the question box with a text and no button (shown while
// the computer works).
void notice(KITFELBUILDER &b, const char *name, const char *text)
{
    // With no button on it the player cannot answer the box; the game has to take it down itself.
    overlayhead(b, name);
    b.text(1, "NOTICETEXT", 176, 200, 288, 48, BIG, text, 1, WHITE);
}

// FESCREEN_DRAFT, the draft: the team's needs and picks, the pool, the log of
// the computer's picks, the round, the cap, and the draft's questions.
std::vector<KITFELSTRUCT> draftscreen(void)
{
    enum { TITLES = 3, ICONS = 4, LOGOS = 5, NAMES = 6 };
    KITFELBUILDER b;
    screenhead(b, "DRAFT", nullptr);
    b.loadshape(1, "flowtitl");
    b.loadshape(1, "drfticon");
    b.loadshape(1, "blogos");
    b.loadshape(1, "teamnamn");
    b.shapelist(1, "SHAPELIST1", 120, 56, 400, 28, TITLES, 0, 13);
    b.shapelist(1, "SHAPELIST2", 8, 88, 64, 64, LOGOS, 0, KITCLUBS);
    b.shapelist(1, "SHAPELIST3", 80, 92, 160, 24, NAMES, 0, KITCLUBS);
    // Both lists show the position plates at the same place and size, 48 x 32 as drafticons draws
    // them.
    b.shapelist(1, "SHAPELIST4", 250, 88, 48, 32, ICONS, 0, 25);
    b.shapelist(1, "SHAPELIST5", 250, 88, 48, 32, ICONS, 0, 25);
    b.text(1, "ROUNDLABEL", 80, 122, 60, 16, SMALL, "ROUND", 0, GOLD);
    b.text(1, "ROUND", 140, 120, 40, 18, BIG, "1", 0, WHITE);
    b.rect(1, "RECT4", 330, 90, 180, 26, "0,0,0", 200, 1, 1, "255,210,0");
    b.text(1, "SALARYCAP", 336, 96, 100, 16, SMALL, "ROOM LEFT", 0, GOLD);
    b.text(1, "SALARYCAPNUM", 430, 94, 76, 20, BIG, "", 2, WHITE);
    // This rectangle and the next are one pixel in size, with 0 where the panel above has 200.
    // They give the layout a name to refer to and nothing to look at.
    b.rect(1, "LIVEDRAFT", 520, 90, 1, 1, "0,0,0", 0, 0, 0, "0,0,0");
    b.rect(1, "OVERLAYRECT", 520, 92, 1, 1, "0,0,0", 0, 0, 0, "0,0,0");
    // The same numbering as on the trade screen: DATAGRID2 on the left, DATAGRID1 on the right.
    // The width of 264 ends each list 6 pixels before its scroll bar.
    static const struct {
        int x;
        const char *grid, *bar, *header, *back, *on;
        int widths;
    } lists[2] = {{8, "DATAGRID2", "VERTSB1", "TEXT1", "BUTTON5", "BUTTON6", 264},
                  {324, "DATAGRID1", "VERTSB2", "TEXT4", "BUTTON7", "BUTTON8", 264}};
    for (const auto &l : lists) {
        b.text(1, l.header, l.x + 160, 146, 112, 14, SMALL, "PTS", 0, GOLD);
        b.button(1, l.back, l.x + 106, 144, 24, 16, ICONS, SMALL, nullptr, 0, 0, "pgl");
        b.button(1, l.on, l.x + 132, 144, 24, 16, ICONS, SMALL, nullptr, 0, 0, "pgr");
        // No header row here either, so all 15 rows are for players: 15 * 9 = 135 pixels from y
        // 162 end at 297, just above the log at 300.
        b.add(1, "DataGrid",
              {l.grid, "0", std::to_string(l.x), "162", std::to_string(l.widths), std::to_string(15 * ROWH), "1", "0",
               "0", "1", "20,40,90", "1", "15", "5", "1", "14,30,70", "1", "24,52,110", "1", "216,224,240",
               "255,128,0", "0,0,0", "1", "0", "256"});
        b.scrollbar(1, l.bar, l.x + 270, 146, KITSCROLL, KITSCROLLBAR + 2 * KITSCROLL - 80, 25, "", 1, COMMON);
    }
    // The log: a pick a row, in three cells (club, position, player).
    b.add(1, "DataGrid", {"DATAGRID3", "0", "8", "300", "600", std::to_string(10 * ROWH), "1", "0", "0", "1",
                          "20,40,90", "1", "10", "3", "1", "14,30,70", "1", "24,52,110", "1", "216,224,240",
                          "255,128,0", "0,0,0", "0", "0", "256"});
    static const char *const sobs[3] = {"st1", "st2", "st3"};
    // The names count from 1 and the sets from 0: SOB1 shows st1. The buttons start at x 20, 170
    // and 320, and the last ends at 460, before HELP at 500.
    for (int k = 0; k < 3; k++)
        b.button(1, ("SOB" + std::to_string(k + 1)).c_str(), 20 + k * 150, 392, 140, KITBUTTON_H, ICONS, SMALL,
                 nullptr, 0, 0, sobs[k]);
    b.button(1, "HELP", 500, 392, KITBUTTON_W, KITBUTTON_H, COMMON, SMALL, "HELP");
    footbuttons(b, "NEXT", "BACK");
    question(b, "HELPOVERLAY", "PICK A NEEDS ROW, THEN\\nCLICK A PLAYER TWICE.", "OKBUTTON", nullptr);
    // YESBUTTON and NOBUTTON recur in several overlays of this screen, so a button is identified
    // by its overlay together with its name.
    question(b, "OVERLAY1", "DRAFT LIVE?\\nNO: THE COMPUTER DRAFTS.", "YESBUTTON", "NOBUTTON");
    question(b, "OVERLAY2", "PLAY WITH A\\nSALARY CAP?", "YESBUTTON", "NOBUTTON");
    // Starts with an empty text, which has to be set before the notice is shown.
    notice(b, "OVERLAY3", "");
    question(b, "OVERLAY4", "THAT ROW IS\\nALREADY FILLED.", "OKAYBUTTON", nullptr);
    question(b, "OVERLAY5", "LEAVE THE DRAFT?\\nNOTHING IS KEPT.", "YESBUTTON", "NOBUTTON");
    question(b, "OVERLAY6", "THAT ROW IS\\nNOT OPEN YET.", "OKAYBUTT", nullptr);
    // Built by hand for the amount between the sentence and the button: the texts take y 184 to
    // 224 and 228 to 248, the button starts at 262. POINTSTEXT is empty until the amount is known.
    overlayhead(b, "OVERLAY7");
    b.text(1, "OVERTEXT", 176, 184, 288, 40, BIG, "OVER THE CAP. THE MOST\\nYOU CAN TAKE:", 1, WHITE);
    b.text(1, "POINTSTEXT", 176, 228, 288, 20, BIG, "", 1, GOLD);
    b.button(1, "OKBUTT", 260, 262, KITBUTTON_W, KITBUTTON_H, 1, 0, "OK");
    question(b, "OVERLAY8", "THE DRAFT IS\\nCOMPLETE.", "DONEBUTT", nullptr);
    notice(b, "OVERLAY9", "THE COMPUTER FINISHES\\nTHE DRAFT.");
    modequestions(b);
    return b.lines;
}

} // namespace

std::vector<KITSCREENSTRUCT> KIT_RosterScreens(void)
{
    std::vector<uint8_t> icons = rostericons();
    // Each entry gives the archive's name, its layout file, the layout's lines and the files
    // packed with it. A packed name without ".fsh" must equal the name its screen passes to
    // loadshape, and the trade font is packed under the very name it is loaded by. The logos and
    // club names, blogos and teamnamn, are loaded by some screens but are not in these lists.
    return {
        {"ztmrost.big", "teamrost.fel", rosterscreen(), {{"flowtitl.fsh", flowtitles()}, {"rosticon.fsh", icons}}},
        {"ztrade.big", "trade.fel", tradescreen(),
         {{"flowtitl.fsh", flowtitles()}, {"tradicon.fsh", tradeicons()}, {TRADEFONT, KIT_FontFile(1, TRADELEADING)}}},
        {"zcrelist.big", "crelist.fel", createlistscreen(), {{"flowtitl.fsh", flowtitles()}, {"creicons.fsh", createicons()}}},
        {"zcreate.big", "create.fel", createscreen(), {{"flowtitl.fsh", flowtitles()}, {"creicons.fsh", createicons()}}},
        {"zdorder.big", "dftorder.fel", orderscreen(),
         {{"flowtitl.fsh", flowtitles()}, {"dfticons.fsh", ordericons()}, {"dftnames.fsh", orderpictures()},
          {"dftnums.fsh", ordernumbers()}}},
        {"zdraft.big", "draft.fel", draftscreen(), {{"flowtitl.fsh", flowtitles()}, {"drfticon.fsh", drafticons()}}},
    };
}
