// The statistics screens' layouts: the box scores after a game (batting,
// pitching, the player of the game).
#include <cstdio>
#include <filesystem>
#include <string>

#include "lib/gfx/shape.h"
#include "tools/datakit/fescreenparts.h"
#include "tools/datakit/shapes.h"

namespace {

// The shape slots after the screen head's three.
enum { TITLES = 3, LOGOS = 4, NAMES = 5, PHOTO = 6 };

// The leader lists' font, their screens' third: the small letters on a
// line of 16 pixels, so that the grids' rows are 14 pixels (nine tenths
// of the line) and the lists fill boxes as tall as their scroll bars.
#define LISTFONT "trdlst16.ffn"
enum { LISTSLOT = 2, LISTLEADING = 3, LISTROWH = 14 };
// The column pages' scroll bars are as long as the bar's picture, under
// the grids' right edge: a longer bar would leave its slider off the
// picture's track.
enum { COLUMNBARX = 603 - (KITSCROLLBAR + 2 * KITSCROLL) };
enum { PHOTO_W = 88, PHOTO_H = 112 };

// Head and shoulders on a plain ground: the grey silhouette shown where a
// player has no photo, and the invented players' photos in their colours.
std::vector<uint8_t> portrait(uint32_t ground, uint32_t face, uint32_t shirt)
{
    std::vector<uint32_t> px((size_t)PHOTO_W * PHOTO_H, ground);
    for (int y = 0; y < PHOTO_H; y++)
        for (int x = 0; x < PHOTO_W; x++) {
            int dx = x - PHOTO_W / 2, head = y - 40, body = y - 118;
            if (y > 66 && dx * dx + body * body < 46 * 46)
                px[(size_t)y * PHOTO_W + x] = shirt;
            else if (dx * dx * 5 / 4 + head * head < 22 * 22)
                px[(size_t)y * PHOTO_W + x] = face;
        }
    return KIT_ShapeRecord(SHAPE_16, PHOTO_W, PHOTO_H, KIT_EncodeRows(SHAPE_16, PHOTO_W, PHOTO_H, px, {}));
}

std::vector<uint8_t> silhouette(void)
{
    return KIT_BuildShapeFile({{"slwt", portrait(0xFF3A4A64, 0xFF9AA4B4, 0xFF9AA4B4)}});
}

// A data grid: header row 0 in the small font on dark blue, the body in the
// large font in alternating bands (unless given other fonts); header
// columns (0 or 1) and body columns add up to the columns.
void grid(KITFELBUILDER &b, const char *name, int x, int y, int w, int h, int headercolumns, int bodyrows,
          int bodycolumns, int bodyfont = BIG, int selectable = 0, int headerfont = SMALL)
{
    b.add(1, "DataGrid",
          {name, "0", std::to_string(x), std::to_string(y), std::to_string(w), std::to_string(h),
           std::to_string(headerfont), "1",
           std::to_string(headercolumns), "1", "20,40,90", std::to_string(bodyfont), std::to_string(bodyrows),
           std::to_string(bodycolumns), "1", "14,30,70", "1", "24,52,110", "1", "216,224,240", "255,128,0", "0,0,0",
           std::to_string(selectable), "0", "256"});
}

// The head of a box score: flow title, the two clubs with their runs and
// the line score between them.
void boxhead(KITFELBUILDER &b, const char *name, const char *title)
{
    screenhead(b, name, nullptr);
    b.loadshape(1, "flowtitl");
    b.loadshape(1, "blogos");
    b.loadshape(1, "teamnamn");
    b.shapelist(1, "MODE", 120, 16, 400, 28, TITLES, 0, 13);
    b.text(1, "TITLE", 0, 66, 640, 20, BIG, title, 1, GOLD);
}

void clubs(KITFELBUILDER &b)
{
    b.shapelist(1, "LOGOLEFT", 24, 92, 64, 64, LOGOS, 0, KITCLUBS);
    b.shapelist(1, "TEAMNAMELEFT", 96, 112, 160, 24, NAMES, 0, KITCLUBS);
    b.text(1, "SCORETEXTLEFT", 262, 108, 50, 30, BIG, "0", 1, WHITE);
    b.text(1, "SCORETEXTRIGHT", 328, 108, 50, 30, BIG, "0", 1, WHITE);
    b.shapelist(1, "TEAMNAMERIGHT", 384, 112, 160, 24, NAMES, 0, KITCLUBS);
    b.shapelist(1, "LOGORIGHT", 552, 92, 64, 64, LOGOS, 0, KITCLUBS);
}

// SETUP and FORWARD: the box scores have no way back but forward.
void foot(KITFELBUILDER &b, const char *forward)
{
    b.button(1, "SETUP", 190, 424, KITBUTTON_W, KITBUTTON_H, COMMON, BIG, "MENU");
    b.button(1, "FORWARD", 480, 424, KITBUTTON_W, KITBUTTON_H, COMMON, BIG, forward, 2);
}

// The box scores' line score: a heading row and the two clubs' rows of the
// small font (9 pixels each), and the box's edge.
enum { LINESCORE_H = 28 };

// Screens 62 and 63: the line score and the two clubs' lines side by side,
// eight players at a time.
std::vector<KITFELSTRUCT> teamscreen(const char *name, const char *title, int columns)
{
    KITFELBUILDER b;
    boxhead(b, name, title);
    clubs(b);
    // The line score's cells are 22 and 25 pixels wide: small figures and
    // headings, so that two-figure totals and innings, and the "25+" of a
    // game past the 25th inning, fit; its box is its three small rows.
    grid(b, "LINESCORES", 138, 179, 364, LINESCORE_H, 1, 2, 12, SMALL, 0, SMALL);
    grid(b, "STATS", 28, 230, 580, 190, 0, 8, columns);
    // Not linked to the grid: the screen fills the grid's rows itself.
    b.scrollbar(1, "VERTSB3", 612, 230, KITSCROLL, KITSCROLLBAR, 2, "", 1, COMMON);
    foot(b, "DONE");
    modequestions(b);
    return b.lines;
}

// FESCREEN_BOXPLAYERS: the player of the game, his line, his photo and the way to the
// two box scores.
std::vector<KITFELSTRUCT> playerscreen(void)
{
    KITFELBUILDER b;
    boxhead(b, "BOXPLAYR", "PLAYER OF THE GAME");
    b.shapelist(1, "LOGOLEFT", 24, 96, 64, 64, LOGOS, 0, KITCLUBS);
    b.shapelist(1, "TEAMNAMELEFT", 96, 116, 160, 24, NAMES, 0, KITCLUBS);
    b.text(1, "RIGHTNAME", 276, 100, 240, 24, BIG, "", 0, WHITE);
    b.text(1, "TEXT4", 276, 132, 240, 20, SMALL, "", 0, GOLD);
    b.loadshape(1, "plphoto");
    b.shape(1, "RIGHTPHOTO", 528, 84, PHOTO_W, PHOTO_H, PHOTO, "slwt", 0);
    // Each club's name and runs, then the line score.
    b.shapelist(1, "TEAMNAME1", 24, 214, 160, 24, NAMES, 0, KITCLUBS);
    b.shapelist(1, "TEAMNAME2", 24, 240, 160, 24, NAMES, 0, KITCLUBS);
    b.text(1, "SCORETEXTLEFT", 186, 216, 32, 22, BIG, "0", 1, WHITE);
    b.text(1, "SCORETEXTRIGHT", 186, 242, 32, 22, BIG, "0", 1, WHITE);
    grid(b, "LINESCORES", 224, 225, 364, LINESCORE_H, 1, 2, 12, SMALL, 0, SMALL); // level with the two clubs
    grid(b, "PLAYSTAT", 138, 286, 364, 88, 0, 3, 8);
    b.button(1, "BATTINGBUT", 138, 384, KITBUTTON_W, KITBUTTON_H, COMMON, BIG, "BATTING");
    b.button(1, "PITCHINGBUT", 382, 384, KITBUTTON_W, KITBUTTON_H, COMMON, BIG, "PITCHING");
    foot(b, "NEXT");
    modequestions(b);
    return b.lines;
}

// FESCREEN_TEAMSTATS: one club's 25 players sorted by any of 45 columns, eight
// columns at a time; the club steps up and down, or is one of the game's.
std::vector<KITFELSTRUCT> teamleaders(void)
{
    enum { ARROWS = 6, LETTERED = 7 };
    KITFELBUILDER b;
    screenhead(b, "STATROST", nullptr);
    b.loadfont(1, LISTFONT, 0);
    b.loadshape(1, "flowtitl");
    b.loadshape(1, "blogos");
    b.loadshape(1, "teamnamn");
    b.loadshape(1, "arrows");
    b.loadshape(1, "statbtns");
    b.shapelist(1, "SHAPELIST1", 120, 16, 400, 28, TITLES, 0, 13);
    b.text(1, "TITLE", 0, 66, 640, 20, BIG, "TEAM STATISTICS", 1, GOLD);
    b.shapelist(1, "LOGOS", 24, 88, 64, 64, LOGOS, 0, KITCLUBS);
    b.shapelist(1, "TEAMNAMES", 96, 108, 160, 24, NAMES, 0, KITCLUBS);
    b.text(1, "DIVISIONTEXT", 268, 108, 40, 24, BIG, "", 0, GOLD);
    b.text(1, "LEAGUETEXT", 312, 108, 100, 24, BIG, "", 0, WHITE);
    b.button(1, "BUTTONDOWN", 430, 106, 40, KITBUTTON_H, ARROWS, BIG, nullptr, 0, 0, "arl");
    b.button(1, "BUTTONUP", 476, 106, 40, KITBUTTON_H, ARROWS, BIG, nullptr, 0, 0, "arr");
    b.button(1, "SWITCHBUTTON", 520, 106, 110, KITBUTTON_H, LETTERED, BIG, nullptr, 0, 3, "swi");
    static const char *const sobs[5] = {"SOB1", "SOB2", "SOB3", "SOB4", "SOB5"};
    static const char *const sets[5] = {"so1", "so2", "so3", "so4", "so5"};
    for (int i = 0; i < 5; i++)
        b.button(1, sobs[i], 20 + 122 * i, 160, 110, KITBUTTON_H, LETTERED, BIG, nullptr, 0, 0, sets[i]);
    // The header row and fourteen players fill the box.
    grid(b, "DATAGRID1", 20, 194, 583, 15 * LISTROWH, 0, 14, 10, LISTSLOT, 1);
    b.scrollbar(1, "VERTSB1", 608, 194, KITSCROLL, 15 * LISTROWH, 12, "", 1, COMMON);
    b.scrollbar(1, "HORZSB1", COLUMNBARX, 194 + 15 * LISTROWH + 2, KITSCROLLBAR + 2 * KITSCROLL, KITSCROLL, 38, "", 0,
                COMMON);
    footbuttons(b, "DONE", "BACK");
    modequestions(b);
    return b.lines;
}

// FESCREEN_LEAGUELEADERS: the league leaders, 30 players or the 30 clubs, eight
// categories at a time.
std::vector<KITFELSTRUCT> leagueleaders(void)
{
    enum { LETTERED = 4 }; // statbtns, after the head's three and the titles
    KITFELBUILDER b;
    screenhead(b, "STATLELE", nullptr);
    b.loadfont(1, LISTFONT, 0);
    b.loadshape(1, "flowtitl");
    b.loadshape(1, "statbtns");
    b.shapelist(1, "SHAPELIST1", 120, 16, 400, 28, TITLES, 0, 13);
    b.text(1, "TITLE", 0, 66, 640, 20, BIG, "LEAGUE LEADERS", 1, GOLD);
    static const char *const leagues[5] = {"BUTTON1", "BUTTON2", "BUTTON3", "BUTTON4", "BUTTON5"};
    static const char *const labels[5] = {"CROWN", "FRONTIER", "BOTH", "PLAYERS", "TEAMS"};
    for (int i = 0; i < 5; i++)
        b.button(1, leagues[i], 20 + 122 * i, 96, 110, KITBUTTON_H, COMMON, SMALL, labels[i]);
    b.button(1, "SEASON97", 20, 132, 110, KITBUTTON_H, LETTERED, BIG, nullptr, 0, 0, "so5");
    b.button(1, "CURRENT", 142, 132, 110, KITBUTTON_H, LETTERED, BIG, nullptr, 0, 0, "so4");
    b.button(1, "SWITCHBUTTON", 508, 132, 110, KITBUTTON_H, LETTERED, BIG, nullptr, 0, 3, "swi");
    // The header row and fifteen places fill the box.
    grid(b, "DATAGRID1", 20, 168, 583, 16 * LISTROWH, 0, 15, 11, LISTSLOT, 1);
    b.scrollbar(1, "VERTSB1", 608, 168, KITSCROLL, 16 * LISTROWH, 16, "", 1, COMMON);
    b.scrollbar(1, "HORZSB1", COLUMNBARX, 168 + 16 * LISTROWH + 6, KITSCROLLBAR + 2 * KITSCROLL, KITSCROLL, 12, "",
                0, COMMON);
    footbuttons(b, "DONE", "BACK");
    modequestions(b);
    return b.lines;
}

// FESCREEN_DERBYTOPTEN: the derby's top ten, ten rows of seven texts in a group.
std::vector<KITFELSTRUCT> derbytopten(void)
{
    KITFELBUILDER b;
    screenhead(b, "HRDTOP10", nullptr);
    b.loadshape(1, "flowtitl");
    b.shapelist(1, "SHAPELIST1", 120, 16, 400, 28, TITLES, 0, 13);
    b.text(1, "TITLE", 0, 72, 640, 20, BIG, "HOME RUN DERBY TOP TEN", 1, GOLD);
    b.button(1, "HELP", 40, 424, KITBUTTON_W, KITBUTTON_H, COMMON, BIG, nullptr);
    static const struct {
        const char *prefix, *header;
        int x, w, alignment;
    } columns[] = {{"NUM", "", 24, 30, 2},         {"PLAYERTEXT", "PLAYER", 64, 150, 0},
                   {"TEAMTEXT", "CLUB", 220, 150, 0}, {"HRTEXT", "HR", 376, 50, 1},
                   {"LNGTEXT", "LONG", 432, 56, 1},  {"AVGTEXT", "AVG", 494, 56, 1},
                   {"CONSTEXT", "RUN", 556, 56, 1}};
    b.add(1, "Group", {"STATSGROUP", "0", "20", "100", "600", "300", "0", "0"});
    for (const auto &c : columns)
        b.text(2, (std::string(c.prefix) + "HEAD").c_str(), c.x, 104, c.w, 16, SMALL, c.header, c.alignment, GOLD);
    for (int n = 1; n <= 10; n++)
        for (const auto &c : columns)
            b.text(2, (std::string(c.prefix) + std::to_string(n)).c_str(), c.x, 104 + 28 * n, c.w, 22, BIG, "",
                   c.alignment, WHITE);
    // Who gets in: an empty table after a derby the computer batted is
    // what the rule gives, not a fault.
    b.text(1, "RULETEXT", 0, 408, 640, 14, SMALL, "A BATTER A PERSON PLAYED ENTERS WITH A HOME RUN", 1, GOLD);
    footbuttons(b, "DONE", "BACK");
    modequestions(b);
    return b.lines;
}

std::vector<uint8_t> statbuttons(void)
{
    return letteredbuttons({{"so1", "HOME"},
                            {"so2", "VISITORS"},
                            {"so3", "LEADERS"},
                            {"so4", "THIS YEAR"},
                            {"so5", "LAST YEAR"},
                            {"swi", "SWITCH"}},
                           110);
}

} // namespace

std::vector<KITSCREENSTRUCT> KIT_StatScreens(void)
{
    std::vector<uint8_t> titles = flowtitles();
    return {
        {"ZBOXBAT.BIG", "boxbat.fel", teamscreen("BOXBAT", "BATTING", 12), {{"flowtitl.fsh", titles}}},
        {"ZBOXPTCH.BIG", "boxpitch.fel", teamscreen("BOXPTCH", "PITCHING", 14), {{"flowtitl.fsh", titles}}},
        {"ZBOXPLYR.BIG", "boxplayr.fel", playerscreen(), {{"flowtitl.fsh", titles}, {"plphoto.fsh", silhouette()}}},
        {"zhrdtp10.big", "HRDtop10.fel", derbytopten(), {{"flowtitl.fsh", titles}}},
        {"zleaders.big", "statlele.fel", leagueleaders(),
         {{"flowtitl.fsh", titles}, {"statbtns.fsh", statbuttons()}, {LISTFONT, KIT_FontFile(1, LISTLEADING)}}},
        {"ztmleadr.big", "statrost.fel", teamleaders(),
         {{"flowtitl.fsh", titles},
          {"arrows.fsh", arrowbuttons()},
          {"statbtns.fsh", statbuttons()},
          {LISTFONT, KIT_FontFile(1, LISTLEADING)}}},
    };
}
