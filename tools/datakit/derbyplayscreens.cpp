// The derby's screens after the pick: the results with the play-again
// question, and the tournament's match-up, match result and bracket.
#include <string>

#include "tools/datakit/fescreenparts.h"
#include "tools/datakit/photos.h"

namespace {

const char *const WHITE = "255,255,255";
const char *const GOLD = "255,210,0";
const char *const PLATE = "20,44,96";
const char *const EDGE = "90,120,180";
enum { COMMON = 1, BIG = 0, SMALL = 1 };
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
    b.text(1, "TITLE", 0, 66, 640, 20, BIG, title, 1, GOLD);
    b.button(1, "HELP", 40, 424, KITBUTTON_W, KITBUTTON_H, COMMON, BIG, "HELP");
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

// Screen 45: the left panel with the selected entrant, the ranking on the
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
    question(b, "PLAYAGAIN", "PLAY THE DERBY AGAIN?", "PLAYYES", "PLAYNO");
    return b.lines;
}

// Screen 42: the next match's two entrants.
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

// One entrant's match line on screen 43.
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

// Screen 43: the match's two entrants, their lines and who won.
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

// Screen 44: the bracket, the eight entrants on the left, the winners of
// each round to the right.
std::vector<KITFELSTRUCT> standings(void)
{
    KITFELBUILDER b;
    derbyhead(b, "HRDSTAND", "TOURNAMENT BRACKET");
    for (int p = 0; p < 8; p++)
        plate(b, nullptr, p + 1, 20, 100 + 38 * p);
    static const char *const quarters[4] = {"QUARTGROUP1", "QUARTGROUP2", "QUARTGROUP3", "QUARTGROUP4"};
    for (int q = 0; q < 4; q++)
        plate(b, quarters[q], 12 - q, 180, 119 + 76 * q);
    plate(b, "SEMIGROUP1", 13, 340, 157);
    plate(b, "SEMIGROUP2", 14, 340, 309);
    plate(b, "WINNERGROUP", 15, 480, 233);
    b.text(1, "CHAMPLABEL", 480, 205, 150, 22, SMALL, "CHAMPION", 1, GOLD);
    b.button(1, "LOADOPTION", 40, 388, KITBUTTON_W, KITBUTTON_H, COMMON, BIG, "SAVE");
    b.button(1, "PLAYERINFO", 190, 388, KITBUTTON_W, KITBUTTON_H, COMMON, BIG, "PLAYER");
    footbuttons(b, "NEXT", "BACK");
    helpoverlay(b);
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
    };
}
