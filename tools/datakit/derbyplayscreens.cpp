// The derby's screens after the pick: the results with the play-again
// question, and the tournament's match-up, match result and bracket; and
// the player page the derby's pick screen opens.
#include <string>

#include "tools/datakit/fescreenparts.h"
#include "tools/datakit/photos.h"
#include "tools/datakit/shapes.h"

namespace {

const char *const PLATE = "20,44,96";
const char *const EDGE = "90,120,180";
// The shape slots after the screen head's three.
enum { TITLES = 3, LOGOS = 4, NAMES = 5, PHOTO = 6 };

void derbyhead(KITFELBUILDER &b, const char *name, const char *title)
{
    screenhead(b, name, nullptr);
    b.loadshape(1, "flowtitl");
    b.loadshape(1, "blogos");
    b.loadshape(1, "teamnamn");
    b.loadshape(1, "plphoto");
    b.shapelist(1, "SHAPELIST1", 120, 16, 400, 28, TITLES, 0, 13);
    b.text(1, "TITLE", 0, 72, 640, 20, BIG, title, 1, GOLD);
    b.button(1, "HELP", 40, 424, KITBUTTON_W, KITBUTTON_H, COMMON, BIG, nullptr);
}

// The help page the tournament screens keep hidden.
void helpoverlay(KITFELBUILDER &b)
{
    b.add(1, "Group", {"HELPOVERLAY", "-1", "160", "140", "320", "160", "0", "0"});
    b.rect(2, "HELPPLATE", 160, 140, 320, 160, PLATE, 256, 2, 2, GOLD);
    b.text(2, "HELPTEXT", 176, 160, 288, 120, SMALL, "THE WINNER OF EACH MATCH GOES ON", 1, WHITE);
}

// One side of a match-up: club logo and name plate, photo, name.
void entrant(KITFELBUILDER &b, int x, const char *logo, const char *team, const char *photo, const char *name)
{
    b.shapelist(1, logo, x + 48, 100, 64, 64, LOGOS, 0, KITCLUBS);
    b.shapelist(1, team, x, 170, 160, 24, NAMES, 0, KITCLUBS);
    b.shape(1, photo, x + 48, 202, KITPHOTO_W, KITPHOTO_H, PHOTO, "slwt", 0);
    b.text(1, name, x - 20, 290, 200, 24, BIG, "", 1, WHITE);
}

// FESCREEN_DERBYRESULT: the left panel with the selected entrant, the ranking on the
// right, and the play-again question.
std::vector<KITFELSTRUCT> results(void)
{
    KITFELBUILDER b;
    derbyhead(b, "HRDRESLT", "HOME RUN DERBY RESULTS");
    b.shapelist(1, "LOGOLEFT", 72, 100, 64, 64, LOGOS, 0, KITCLUBS);
    b.shapelist(1, "LEFTTEAMNAME", 24, 170, 160, 24, NAMES, 0, KITCLUBS);
    b.shape(1, "LEFTPHOTO", 72, 202, KITPHOTO_W, KITPHOTO_H, PHOTO, "slwt", 0);
    b.text(1, "LEFTNAME", 4, 290, 200, 24, BIG, "", 1, WHITE);
    static const struct {
        const char *prefix, *header;
        int x, w, alignment;
    } columns[] = {{"PLAYERTEXT", "PLAYER", 218, 168, 0}, {"HRTYPE", "HR", 390, 48, 1},
                   {"LNG", "LONG", 440, 58, 1},          {"AVG", "AVG", 500, 58, 1},
                   {"CONS", "RUN", 560, 52, 1}};
    b.add(1, "Group", {"STATSGROUPRIGHT", "0", "210", "96", "412", "300", "0", "0"});
    for (const auto &c : columns)
        b.text(2, (std::string(c.prefix) + "HEAD").c_str(), c.x, 100, c.w, 16, SMALL, c.header, c.alignment, GOLD);
    for (int r = 1; r <= 8; r++) {
        int y = 120 + 34 * (r - 1);
        b.rect(2, ("HIGHLIGHT" + std::to_string(r)).c_str(), 212, y - 2, 406, 30, PLATE, 256, 1, 1, GOLD);
        for (const auto &c : columns)
            b.text(2, (std::string(c.prefix) + std::to_string(r)).c_str(), c.x, y, c.w, 26, BIG, "", c.alignment,
                   WHITE);
    }
    footbuttons(b, "DONE", "BACK");
    modequestions(b);
    // The play-again question over the left panel, so that the ranking
    // stays in sight while it is answered.
    b.add(0, "Overlay", {"PLAYAGAIN", "-1", "8", "98", "196", "220", "0", "0"});
    b.loadshape(1, "questbox");
    b.loadshape(1, "common");
    b.loadfont(1, KITFONT_LARGE, 0);
    b.rect(1, "PLAYPLATE", 8, 98, 196, 220, PLATE, 256, 3, 3, GOLD);
    b.text(1, "QUESTION", 14, 116, 184, 24, BIG, "PLAY THE DERBY", 1, WHITE);
    b.text(1, "QUESTION2", 14, 140, 184, 24, BIG, "AGAIN?", 1, WHITE);
    b.button(1, "PLAYYES", 46, 206, KITBUTTON_W, KITBUTTON_H, COMMON, BIG, "YES");
    b.button(1, "PLAYNO", 46, 256, KITBUTTON_W, KITBUTTON_H, COMMON, BIG, "NO");
    return b.lines;
}

// FESCREEN_DERBYMATCHUP: the next match's two entrants.
std::vector<KITFELSTRUCT> matchup(void)
{
    KITFELBUILDER b;
    derbyhead(b, "HRDMATCH", "TOURNAMENT MATCH");
    entrant(b, 80, "LOGOLEFT", "LEFTTEAMNAME", "LEFTPHOTO", "LEFTNAME");
    b.text(1, "VS", 270, 220, 100, 30, BIG, "VS", 1, GOLD);
    entrant(b, 400, "LOGORIGHT", "RIGHTTEAMNAME", "RIGHTPHOTO", "RIGHTNAME");
    footbuttons(b, "PLAY", "BACK");
    helpoverlay(b);
    modequestions(b);
    return b.lines;
}

// One entrant's match line on FESCREEN_DERBYMATCHRESULT.
void matchstats(KITFELBUILDER &b, const char *group, int x)
{
    b.add(1, "Group", {group, "0", std::to_string(x).c_str(), "300", "220", "110", "0", "0"});
    static const char *const labels[4] = {"HOME RUNS", "LONGEST", "AVERAGE", "BEST RUN"};
    static const char *const values[4] = {"HRTYPE", "LONGTYPE", "AVGTYPE", "CONSTYPE"};
    for (int k = 0; k < 4; k++) {
        b.text(2, (std::string(group) + "L" + std::to_string(k)).c_str(), x, 300 + 26 * k, 140, 22, SMALL, labels[k],
               0, GOLD);
        b.text(2, values[k], x + 140, 298 + 26 * k, 70, 24, BIG, "", 2, WHITE);
    }
}

// FESCREEN_DERBYMATCHRESULT: the match's two entrants, their lines and who won.
std::vector<KITFELSTRUCT> matchresult(void)
{
    KITFELBUILDER b;
    derbyhead(b, "HRDFINAL", "MATCH RESULT");
    b.shape(1, "LEFTPHOTO", 128, 100, KITPHOTO_W, KITPHOTO_H, PHOTO, "slwt", 0);
    b.text(1, "LEFTNAME", 60, 188, 200, 24, BIG, "", 1, WHITE);
    b.text(1, "WINNER", 60, 216, 200, 24, BIG, "", 1, GOLD);
    b.shape(1, "RIGHTPHOTO", 448, 100, KITPHOTO_W, KITPHOTO_H, PHOTO, "slwt", 0);
    b.text(1, "RIGHTNAME", 380, 188, 200, 24, BIG, "", 1, WHITE);
    b.text(1, "WINNER1", 380, 216, 200, 24, BIG, "", 1, GOLD);
    matchstats(b, "STATSGROUPL", 60);
    matchstats(b, "STATSGROUPR", 380);
    footbuttons(b, "NEXT", "BACK");
    helpoverlay(b);
    modequestions(b);
    return b.lines;
}

// A name plate of the bracket, in its group when it has one.
void plate(KITFELBUILDER &b, const char *group, int number, int x, int y)
{
    int depth = 1;
    if (group != nullptr) {
        b.add(1, "Group", {group, "0", std::to_string(x), std::to_string(y), "150", "26", "0", "0"});
        depth = 2;
    }
    std::string n = std::to_string(number);
    b.rect(depth, ("PLATE" + n).c_str(), x, y, 150, 26, PLATE, 256, 1, 1, EDGE);
    b.text(depth, ("TEXT" + n).c_str(), x + 4, y + 2, 142, 22, SMALL, "", 0, WHITE);
}

// FESCREEN_DERBYBRACKET: the bracket, the eight entrants on the left, the winners of
// each round to the right.
std::vector<KITFELSTRUCT> standings(void)
{
    KITFELBUILDER b;
    derbyhead(b, "HRDSTAND", "TOURNAMENT BRACKET");
    for (int p = 0; p < 8; p++)
        plate(b, nullptr, p + 1, 20, 96 + 34 * p);
    static const char *const quarters[4] = {"QUARTGROUP1", "QUARTGROUP2", "QUARTGROUP3", "QUARTGROUP4"};
    for (int q = 0; q < 4; q++)
        plate(b, quarters[q], 12 - q, 180, 113 + 68 * q);
    plate(b, "SEMIGROUP1", 13, 340, 147);
    plate(b, "SEMIGROUP2", 14, 340, 283);
    plate(b, "WINNERGROUP", 15, 480, 215);
    b.text(1, "CHAMPLABEL", 480, 190, 150, 22, SMALL, "CHAMPION", 1, GOLD);
    b.button(1, "LOADOPTION", 40, 388, KITBUTTON_W, KITBUTTON_H, COMMON, BIG, "SAVE");
    b.button(1, "PLAYERINFO", 190, 388, KITBUTTON_W, KITBUTTON_H, COMMON, BIG, "PLAYER");
    footbuttons(b, "NEXT", "BACK");
    helpoverlay(b);
    modequestions(b);
    return b.lines;
}

// A grid without header rows: rows x columns in the small letters of the
// font in slot font, rows as tall as its lines give (nine tenths of them).
void plaingrid(KITFELBUILDER &b, int depth, const char *name, int x, int y, int w, int h, int rows, int columns,
               int font = SMALL)
{
    b.add(depth, "DataGrid",
          {name, "0", std::to_string(x), std::to_string(y), std::to_string(w), std::to_string(h), "1", "0", "0", "1",
           "20,40,90", std::to_string(font), std::to_string(rows), std::to_string(columns), "1", "14,30,70", "1",
           "24,52,110", "1", "216,224,240", "255,128,0", "0,0,0", "0", "0", "256"});
}

// The player page's grids print the small letters on taller lines, so that
// each grid's rows fill its box: the statistics and scouting grids on lines
// of 14 pixels (rows of 12), the profile and match-up grids on lines of 18
// (rows of 16). The fonts are the page's third and fourth.
#define PAGEFONT12 "trdlst14.ffn"
#define PAGEFONT16 "trdlst18.ffn"
enum { PAGESLOT12 = 2, PAGELEADING12 = 2, PAGEROWH12 = 12, PAGESLOT16 = 3, PAGELEADING16 = 4, PAGEROWH16 = 16 };

// FESCREEN_PLAYERSTATS, the player page: the player and his club on top, four tabs
// below (statistics, scouting report, hit chart, match-ups).
std::vector<KITFELSTRUCT> playerpage(void)
{
    enum { ARROWS = 7 };
    KITFELBUILDER b;
    screenhead(b, "PLAYSTAT", nullptr);
    b.loadfont(1, PAGEFONT12, 0);
    b.loadfont(1, PAGEFONT16, 0);
    b.loadshape(1, "flowtitl");
    b.loadshape(1, "blogos");
    b.loadshape(1, "teamnamn");
    b.loadshape(1, "plphoto");
    b.loadshape(1, "arrows");
    b.shapelist(1, "MODE", 120, 16, 400, 28, TITLES, 0, 13);
    b.shapelist(1, "TEAMLOGO", 20, 56, 64, 64, LOGOS, 0, KITCLUBS);
    b.shapelist(1, "TEAMNAME", 92, 76, 160, 24, NAMES, 0, KITCLUBS);
    b.shape(1, "PLAYERPHOTO", 20, 126, KITPHOTO_W, KITPHOTO_H, PHOTO, "slwt", 0);
    b.text(1, "PLAYERNAME", 92, 126, 200, 24, BIG, "", 0, WHITE);
    b.text(1, "PLAYERPOS", 92, 152, 200, 20, SMALL, "", 0, GOLD);
    b.button(1, "PLAYERBUTLEFT", 92, 176, 40, KITBUTTON_H, ARROWS, BIG, nullptr, 0, 0, "arl");
    b.button(1, "PLAYERBUTRIGHT", 136, 176, 40, KITBUTTON_H, ARROWS, BIG, nullptr, 0, 0, "arr");
    // The page's scroll bars are as long as the bar's picture, so that the
    // slider stays on its track; the club bar, under its label, ends at the
    // profile grid's right edge.
    enum { CLUBBARX = 636 - (KITSCROLLBAR + 2 * KITSCROLL) };
    b.text(1, "CLUBLABEL", CLUBBARX, 44, KITSCROLLBAR + 2 * KITSCROLL, 14, SMALL, "CLUB", 0, GOLD);
    b.scrollbar(1, "TEAMSCROLLBAR", CLUBBARX, 60, KITSCROLLBAR + 2 * KITSCROLL, KITSCROLL, 34, "", 0, COMMON);
    static const char *const tabs[4] = {"STATSOPTION", "SCOUTINGREPORT", "HITCHART", "MATCHUP"};
    static const char *const labels[4] = {"STATS", "SCOUTING", "HIT CHART", "MATCH UP"};
    for (int t = 0; t < 4; t++)
        b.button(1, tabs[t], 20 + 156 * t, 212, 140, KITBUTTON_H, COMMON, SMALL, labels[t]);
    b.text(1, "INFOTEXT", 0, 246, 640, 20, BIG, "", 1, GOLD);

    b.add(1, "Group", {"STATSGROUP", "0", "0", "90", "640", "330", "0", "0"});
    plaingrid(b, 2, "DATAGRID2", 300, 96, 336, 3 * PAGEROWH16, 3, 4, PAGESLOT16);
    b.scrollbar(2, "SITUATIONSCROLL", 20, 272, KITSCROLLBAR + 2 * KITSCROLL, KITSCROLL, 18, "", 0, COMMON);
    b.text(2, "SITUATIONTEXT", 280, 270, 340, 20, BIG, "", 0, WHITE);
    plaingrid(b, 2, "DATAGRID3", 152, 296, 336, 10 * PAGEROWH12, 10, 4, PAGESLOT12);

    b.add(1, "Group", {"SCTREPORTGROUP", "-1", "0", "268", "640", "152", "0", "0"});
    plaingrid(b, 2, "DATAGRID6", 158, 270, 325, 12 * PAGEROWH12, 12, 2, PAGESLOT12);

    b.add(1, "Group", {"HITCHARTGROUP", "-1", "0", "268", "640", "152", "0", "0"});
    b.rect(2, "FIELD", 170, 272, 300, 112, "30,110,40", 256, 2, 2, "240,240,240");
    b.text(2, "LEFTPERCENT", 180, 320, 80, 24, BIG, "", 1, WHITE);
    b.text(2, "CENTERPERCENT", 280, 284, 80, 24, BIG, "", 1, WHITE);
    b.text(2, "RIGHTPERCENT", 380, 320, 80, 24, BIG, "", 1, WHITE);
    b.button(2, "HCLEFT", 200, 390, 40, KITBUTTON_H, ARROWS, BIG, nullptr, 0, 0, "arl");
    b.text(2, "HCTEXT", 250, 392, 140, 22, BIG, "", 1, GOLD);
    b.button(2, "HCRIGHT", 400, 390, 40, KITBUTTON_H, ARROWS, BIG, nullptr, 0, 0, "arr");

    b.add(1, "Group", {"MATCHUPGROUP", "-1", "0", "268", "640", "152", "0", "0"});
    b.text(2, "GOODLABEL", 0, 272, 320, 18, SMALL, "HITS WELL AGAINST", 1, GOLD);
    b.text(2, "BADLABEL", 320, 272, 320, 18, SMALL, "STRUGGLES AGAINST", 1, GOLD);
    plaingrid(b, 2, "DATAGRID4", 0, 294, 320, 5 * PAGEROWH16, 5, 1, PAGESLOT16);
    plaingrid(b, 2, "DATAGRID5", 320, 294, 320, 5 * PAGEROWH16, 5, 1, PAGESLOT16);

    footbuttons(b, "DONE", "BACK");
    modequestions(b);
    return b.lines;
}

} // namespace

std::vector<KITSCREENSTRUCT> KIT_DerbyPlayScreens(void)
{
    std::vector<uint8_t> titles = flowtitles();
    std::vector<uint8_t> photo = KIT_SilhouettePhoto();
    return {
        {"zhrdrslt.big", "HRDreslt.fel", results(), {{"flowtitl.fsh", titles}, {"plphoto.fsh", photo}}},
        {"zhrdmtch.big", "hrdmatch.fel", matchup(), {{"flowtitl.fsh", titles}, {"plphoto.fsh", photo}}},
        {"zhrtrslt.big", "hrdfinal.fel", matchresult(), {{"flowtitl.fsh", titles}, {"plphoto.fsh", photo}}},
        {"zhrtstnd.big", "hrdstand.fel", standings(), {{"flowtitl.fsh", titles}, {"plphoto.fsh", photo}}},
        {"zstats.big", "playstat.fel", playerpage(),
         {{"flowtitl.fsh", titles},
          {"plphoto.fsh", photo},
          {"arrows.fsh", arrowbuttons()},
          {PAGEFONT12, KIT_FontFile(1, PAGELEADING12)},
          {PAGEFONT16, KIT_FontFile(1, PAGELEADING16)}}},
    };
}
