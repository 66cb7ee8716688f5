// The front end's data: the screen archives with their layouts (written
// from the manifests below, one per screen), the nine common shape files,
// "zmisc.big" (pointer and font) and "zscreen.big" (whole-screen pictures).
// Pictures are invented: gradients, panels and lettering in the library's
// built-in 8 x 8 letters, scaled.
#include "tools/datakit/fescreens.h"
#include "tools/datakit/femodelart.h"

#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "game/league/clubs.h"
#include "lib/font/font.h"
#include "lib/gfx/pixio.h"
#include "lib/gfx/shape.h"
#include "tools/datakit/archive.h"
#include "tools/datakit/canvas.h"
#include "tools/datakit/datakit.h"
#include "tools/datakit/fel.h"
#include "tools/datakit/fescreenparts.h"
#include "tools/datakit/shapes.h"

// ---------------------------------------------------------------------------
// Pictures.

static uint32_t mix(uint32_t a, uint32_t b, int num, int den)
{
    uint32_t out = 0xFF000000u;
    for (int s = 0; s < 24; s += 8) {
        int ca = (int)(a >> s & 255), cb = (int)(b >> s & 255);
        out |= (uint32_t)(ca + (cb - ca) * num / (den > 0 ? den : 1)) << s;
    }
    return out;
}

static void gradient(KITCANVASSTRUCT &c, uint32_t top, uint32_t bottom)
{
    for (int y = 0; y < c.h; y++)
        c.fill(0, y, c.w, 1, mix(top, bottom, y, c.h - 1));
}

typedef std::vector<std::pair<std::string, std::vector<uint8_t>>> ENTRIES;

// A rounded button face; transparent corners.
static KITCANVASSTRUCT buttonface(uint32_t top, uint32_t bottom, uint32_t edge, int width = KITBUTTON_W)
{
    KITCANVASSTRUCT c(width, KITBUTTON_H, 0);
    for (int y = 0; y < c.h; y++)
        for (int x = 0; x < c.w; x++) {
            int dx = x < 4 ? 4 - x : x > c.w - 5 ? x - (c.w - 5) : 0;
            int dy = y < 4 ? 4 - y : y > c.h - 5 ? y - (c.h - 5) : 0;
            if (dx * dx + dy * dy > 16)
                continue;
            bool rim = x < 2 || y < 2 || x >= c.w - 2 || y >= c.h - 2 || dx * dx + dy * dy > 9;
            c.set(x, y, rim ? edge : mix(top, bottom, y, c.h - 1));
        }
    return c;
}

static std::vector<uint8_t> commonfile(void)
{
    ENTRIES e;
    e.push_back({"btnn", buttonface(0xFF2A5CAA, 0xFF123066, 0xFFD8E0F0).record()});
    e.push_back({"btnp", buttonface(0xFF123066, 0xFF2A5CAA, 0xFFFFD200).record()});
    e.push_back({"btnh", buttonface(0xFF3C7AD8, 0xFF1A4488, 0xFFFFD200).record()});
    e.push_back({"btnd", buttonface(0xFF6A6A6A, 0xFF404040, 0xFF909090).record()});
    e.push_back({"bwdn", buttonface(0xFF2A5CAA, 0xFF123066, 0xFFD8E0F0, KITWIDEBUTTON_W).record()});
    e.push_back({"bwdp", buttonface(0xFF123066, 0xFF2A5CAA, 0xFFFFD200, KITWIDEBUTTON_W).record()});
    e.push_back({"bwdh", buttonface(0xFF3C7AD8, 0xFF1A4488, 0xFFFFD200, KITWIDEBUTTON_W).record()});
    e.push_back({"bwdd", buttonface(0xFF6A6A6A, 0xFF404040, 0xFF909090, KITWIDEBUTTON_W).record()});
    const int s = KITSCROLL;
    KITCANVASSTRUCT up(s, s, 0xFF20407A), down(s, s, 0xFF20407A), left(s, s, 0xFF20407A), right(s, s, 0xFF20407A);
    for (int i = 0; i < s / 2 - 3; i++) {
        up.fill(s / 2 - i, 4 + i, 2 * i + 1, 1, 0xFFFFFFFF);
        down.fill(s / 2 - i, s - 5 - i, 2 * i + 1, 1, 0xFFFFFFFF);
        left.fill(4 + i, s / 2 - i, 1, 2 * i + 1, 0xFFFFFFFF);
        right.fill(s - 5 - i, s / 2 - i, 1, 2 * i + 1, 0xFFFFFFFF);
    }
    for (KITCANVASSTRUCT *c : {&up, &down, &left, &right})
        c->frame(1, 0xFFD8E0F0);
    e.push_back({"sbup", up.record()});
    e.push_back({"sbdn", down.record()});
    e.push_back({"sblf", left.record()});
    e.push_back({"sbrt", right.record()});
    KITCANVASSTRUCT bar(s, KITSCROLLBAR, 0xFF0E1C38), barh(KITSCROLLBAR, s, 0xFF0E1C38), slider(s, s, 0xFFFFD200);
    bar.frame(1, 0xFF5070A0);
    barh.frame(1, 0xFF5070A0);
    slider.frame(2, 0xFFB08800);
    e.push_back({"sbbr", bar.record()});
    e.push_back({"sbbh", barh.record()});
    e.push_back({"sbsl", slider.record()});
    return KIT_BuildShapeFile(e);
}

// The stadium-at-dusk background of every menu, with the game's name.
std::vector<KITLIGHTSTRUCT> KIT_BackgroundLights(int w, int h)
{
    std::vector<KITLIGHTSTRUCT> lights;
    for (int i = 0; i < 6; i++)
        lights.push_back({w / 12 + i * w / 6, h / 60, h / 80});
    return lights;
}

static KITCANVASSTRUCT background(int w, int h, const char *title)
{
    KITCANVASSTRUCT c(w, h, 0);
    gradient(c, 0xFF0A1840, 0xFF3A70B8);
    int grass = h * 3 / 4;
    for (int y = grass; y < h; y++)
        c.fill(0, y, w, 1, ((y - grass) / 6) % 2 ? 0xFF1E6E28 : 0xFF24802E);
    for (const KITLIGHTSTRUCT &l : KIT_BackgroundLights(w, h))
        c.disk(l.x, l.y, l.r, 0xFFFFF6C0);
    if (title != nullptr)
        c.letters(title, w / 2, h / 24, w >= 640 ? 3 : 2, 0xFFFFFFFF);
    return c;
}

static std::vector<uint8_t> onepicture(const char *id, const KITCANVASSTRUCT &c)
{
    return KIT_BuildShapeFile({{id, c.record()}});
}

static uint32_t clubcolour(int i)
{
    static const uint32_t colours[] = {0xFFC81E1E, 0xFF1E3CC8, 0xFF1E8C3C, 0xFFE0A000, 0xFF7A1EA0, 0xFF202020,
                                       0xFFE06010, 0xFF10A0A0, 0xFF8C1E50, 0xFF506070, 0xFF3C78F0, 0xFFA0A020};
    return colours[i % 12];
}

const char *KIT_ClubCity(int row)
{
    return row >= 0 && row < LEAGUE_ROWS ? CLUBNAMETABLE[row] : "";
}

const char *KIT_ClubNickname(int row)
{
    return row >= 0 && row < 32 ? CLUBNICKNAMETABLE[row] : "";
}

const char *KIT_ClubMark(int row)
{
    if (row == ROW_FREEAGENTS1 || row == ROW_FREEAGENTS2)
        return "FA";
    return row >= 0 && row < LEAGUE_ROWS ? CLUBCODETABLE[row] : "";
}

void KIT_LetterClub(KITCANVASSTRUCT &c, int row, uint32_t ink)
{
    const char *city = KIT_ClubCity(row), *nickname = KIT_ClubNickname(row);
    if (c.h >= 2 * 8 + 6 && nickname[0] != 0) {
        int top = (c.h - 18) / 2;
        c.letters(city, c.w / 2, top, 1, ink);
        c.letters(nickname, c.w / 2, top + 10, 1, ink);
    } else {
        c.letters(nickname[0] != 0 ? nickname : city, c.w / 2, (c.h - 8) / 2, 1, ink);
    }
}

// Club pictures: logos by club row (36), and name plates.
static std::vector<uint8_t> logos(int size)
{
    ENTRIES e;
    for (int i = 0; i < KITCLUBS; i++) {
        KITCANVASSTRUCT c(size, size, 0);
        c.disk(size / 2, size / 2, size / 2 - 1, 0xFFF0F0F0);
        c.disk(size / 2, size / 2, size / 2 - 3, clubcolour(i));
        c.letters(KIT_ClubMark(i), size / 2, size / 2 - 4 * (size / 32), size / 32 > 0 ? size / 32 : 1, 0xFFFFFFFF);
        char id[5];
        snprintf(id, sizeof id, "l%03d", i);
        e.push_back({id, c.record()});
    }
    return KIT_BuildShapeFile(e);
}

static std::vector<uint8_t> nameplates(int height)
{
    ENTRIES e;
    for (int i = 0; i < KITCLUBS; i++) {
        KITCANVASSTRUCT c(160, height, 0);
        c.fill(0, 0, 160, height, clubcolour(i));
        c.frame(1, 0xFFF0F0F0);
        KIT_LetterClub(c, i, 0xFFFFFFFF);
        char id[5];
        snprintf(id, sizeof id, "n%03d", i);
        e.push_back({id, c.record()});
    }
    return KIT_BuildShapeFile(e);
}

static std::vector<uint8_t> questionbox(void)
{
    KITCANVASSTRUCT c(KITQUESTION_W, KITQUESTION_H, 0xFF102450);
    c.frame(3, 0xFFFFD200);
    c.outline(5, 5, c.w - 10, c.h - 10, 0xFF5070A0);
    return onepicture("qbox", c);
}

static std::vector<uint8_t> swapbuttons(void)
{
    KITCANVASSTRUCT l(32, 32, 0), r(32, 32, 0);
    for (KITCANVASSTRUCT *c : {&l, &r})
        c->disk(16, 16, 15, 0xFF2A5CAA);
    for (int i = 0; i < 10; i++) {
        l.fill(10 + i, 16 - i / 2, 1, i + 1, 0xFFFFFFFF);
        r.fill(21 - i, 16 - i / 2, 1, i + 1, 0xFFFFFFFF);
    }
    return KIT_BuildShapeFile({{"swpl", r.record()}, {"swpr", l.record()}});
}

// The pointer: a white arrow with a dark rim, transparent around it.
static std::vector<uint8_t> pointer(void)
{
    KITCANVASSTRUCT c(12, 19, 0);
    for (int y = 0; y < 17; y++)
        for (int x = 0; x <= y && x < 12; x++) {
            bool rim = x == 0 || x == y || y == 16;
            if (y > 11 && x > 16 - y)
                continue;
            c.set(x, y, rim ? 0xFF101010 : 0xFFFFFFFF);
        }
    return onepicture("mous", c);
}

static KITCANVASSTRUCT notice(const char *heading, const std::vector<const char *> &lines, uint32_t top, uint32_t bottom)
{
    KITCANVASSTRUCT c(640, 480, 0);
    gradient(c, top, bottom);
    c.letters(heading, 320, 120, 5, 0xFFFFFFFF);
    int y = 220;
    for (const char *l : lines) {
        c.letters(l, 320, y, 2, 0xFFE0E8FF);
        y += 28;
    }
    return c;
}

// ---------------------------------------------------------------------------
// The screen manifests. Slots: shape ordinal 0 is the backgrounds, 1 the
// common pictures; font ordinal 0 the large font, 1 the small one. The
// kit's fonts hold coverage levels, not the levels of a shade ramp, so
// their lines leave the shading flag off.



void screenhead(KITFELBUILDER &b, const char *name, const char *title)
{
    b.add(0, "Screen", {name, "0", "0", "0", "640", "480", "0"});
    b.loadshape(1, "bgtype");
    b.loadshape(1, "common");
    b.loadshape(1, "questbox");
    b.loadfont(1, KITFONT_LARGE, 0);
    b.loadfont(1, KITFONT_SMALL, 0);
    b.shape(1, "BACK_GROUND", 0, 0, 640, 480, BG, "bg01", 0);
    if (title != nullptr)
        b.text(1, "TITLE", 0, 64, 640, 24, BIG, title, 1, GOLD);
}

// A modal question: OV<WORD> style overlay with its buttons.
void question(KITFELBUILDER &b, const char *overlay, const char *text, const char *yes, const char *no)
{
    b.add(0, "Overlay", {overlay, "-1", "160", "160", "320", "160", "0", "0"});
    b.loadshape(1, "questbox");
    b.loadshape(1, "common");
    b.loadfont(1, KITFONT_LARGE, 0);
    b.shape(1, "QUESTBOX", 160, 160, 320, 160, 0, "qbox", 0);
    b.text(1, "QUESTION", 176, 184, 288, 48, 0, text, 1, WHITE);
    if (no != nullptr) {
        b.button(1, yes, 184, 260, KITBUTTON_W, KITBUTTON_H, 1, 0, "YES");
        b.button(1, no, 336, 260, KITBUTTON_W, KITBUTTON_H, 1, 0, "NO");
    } else {
        b.button(1, yes, 260, 260, KITBUTTON_W, KITBUTTON_H, 1, 0, "OK");
    }
}

// FESCREEN_USERRECORDS, the user records: MODE, USERNAME, RECORDLIST, LISTSB,
// PLAYERNUMBER, GID, SETUP, FORWARD and BACK.
static std::vector<KITFELSTRUCT> userscreen(void)
{
    KITFELBUILDER b;
    screenhead(b, "USERSCREEN", "NEW RECORDS");
    b.text(1, "MODE", 0, 92, 640, 20, SMALL, "", 1, WHITE);
    b.text(1, "PLAYERNUMBER", 40, 120, 200, 20, BIG, "PLAYER 1", 0, GOLD);
    b.text(1, "NAMELABEL", 40, 146, 150, 22, SMALL, "YOUR NAME:", 0, WHITE);
    b.text(1, "USERNAME", 190, 146, 300, 22, BIG, "", 0, WHITE, 1, 1, 1, GOLD);
    b.text(1, "GID", 380, 120, 220, 20, SMALL, "", 2, WHITE);
    b.add(1, "DataGrid",
          {"RECORDLIST", "0", "40", "180", "543", "226", "0", "1", "0", "1", "20,40,90", "1", "12", "4", "1",
           "14,30,70", "1", "24,52,110", "1", "216,224,240", "0,0,0", "0,0,0", "0", "0", "256"});
    b.scrollbar(1, "LISTSB", 590, 180, KITSCROLL, 226, 1, "RECORDLIST", 1, COMMON);
    b.button(1, "SETUP", 40, 424, KITBUTTON_W, KITBUTTON_H, COMMON, BIG, "MENU");
    b.button(1, "BACK", 340, 424, KITBUTTON_W, KITBUTTON_H, COMMON, BIG, "BACK", 2);
    b.button(1, "FORWARD", 480, 424, KITBUTTON_W, KITBUTTON_H, COMMON, BIG, "DONE", 2);
    KIT_LinkedChat(b, 120, 120);
    KIT_LinkedOverlays(b, false);
    question(b, "QUITMODE", "QUIT THIS MODE?", "QUITMODEYES", "QUITMODENO");
    return b.lines;
}

// The two league emblems of the team screen's own shape file.
static std::vector<uint8_t> emblems(void)
{
    ENTRIES e;
    for (int i = 0; i < 2; i++) {
        KITCANVASSTRUCT c(32, 32, 0);
        c.fill(2, 2, 28, 20, i == 0 ? 0xFFC81E1E : 0xFF1E3CC8);
        for (int y = 22; y < 31; y++)
            c.fill(2 + (y - 22) * 14 / 9, y, 28 - 2 * ((y - 22) * 14 / 9), 1, i == 0 ? 0xFFC81E1E : 0xFF1E3CC8);
        c.letters(i == 0 ? "1" : "2", 16, 8, 1, 0xFFFFFFFF);
        e.push_back({i == 0 ? "lg00" : "lg01", c.record()});
    }
    return KIT_BuildShapeFile(e);
}

// FESCREEN_EXHIBITIONTEAMS, the exhibition team choice: a team bar and a category bar per
// side, the clubs' logos, name plates and league emblems.
static std::vector<KITFELSTRUCT> teamscreen(void)
{
    enum { LOGOS = 3, NAMES = 4, EMBLEMS = 5 };
    KITFELBUILDER b;
    screenhead(b, "EXHTEAM", "EXHIBITION");
    b.loadshape(1, "blogos");
    b.loadshape(1, "teamnamn");
    b.loadshape(1, "leagues");
    b.add(1, "Group", {"SCREEN1", "0", "0", "96", "640", "310", "0", "0"});
    static const struct {
        const char *side, *logo, *name, *league, *team, *rank, *category, *categorytext;
        int x, slide;
    } sides[] = {
        {"VISITORS", "LOGOSETLEFT", "TEAMNAMELEFT", "LEAGUELEFT", "HORZSB1", "SBTEXT1", "HORZSB3", "SBTEXT3", 40, 1},
        {"HOME", "LOGOSETRIGHT", "TEAMNAMERIGHT", "LEAGUERIGHT", "HORZSB2", "SBTEXT2", "HORZSB4", "SBTEXT4", 360, 2},
    };
    for (const auto &s : sides) {
        b.text(2, (std::string(s.side) + "TEXT").c_str(), s.x, 100, 240, 20, BIG, s.side, 1, GOLD);
        b.add(2, "Group", {(std::string(s.side).substr(0, 4) + "GROUP").c_str(), "0", std::to_string(s.x), "124",
                           "240", "226", "0", std::to_string(s.slide)});
        b.rect(3, (std::string(s.side).substr(0, 4) + "BOX").c_str(), s.x, 124, 240, 226, "10,24,60", 160, 1, 1,
               "216,224,240");
        b.shapelist(3, s.league, s.x + 8, 132, 32, 32, EMBLEMS, 0, 2);
        b.shapelist(3, s.logo, s.x + 88, 132, 64, 64, LOGOS, 0, KITCLUBS);
        b.shapelist(3, s.name, s.x + 40, 204, 160, 24, NAMES, 0, KITCLUBS);
        b.scrollbar(3, s.team, s.x + 8, 240, KITSCROLLBAR + 2 * KITSCROLL, KITSCROLL, 32, "", 0, COMMON);
        b.text(3, s.rank, s.x, 260, 240, 20, SMALL, "RANK 1st", 1, WHITE);
        b.scrollbar(3, s.category, s.x + 8, 296, KITSCROLLBAR + 2 * KITSCROLL, KITSCROLL, 7, "", 0, COMMON);
        b.text(3, s.categorytext, s.x, 316, 240, 20, SMALL, "ALPHABETICAL", 1, WHITE);
    }
    b.button(1, "STATS", 190, 384, KITBUTTON_W, KITBUTTON_H, COMMON, BIG, "STATS");
    b.button(1, "MANAGER", 330, 384, KITBUTTON_W, KITBUTTON_H, COMMON, BIG, "PLAYERS");
    b.button(1, "HELP", 40, 424, KITBUTTON_W, KITBUTTON_H, COMMON, BIG, nullptr); // hidden by the screen
    b.button(1, "SETUP", 190, 424, KITBUTTON_W, KITBUTTON_H, COMMON, BIG, "MENU");
    b.button(1, "BACK", 340, 424, KITBUTTON_W, KITBUTTON_H, COMMON, BIG, "BACK", 2);
    b.button(1, "FORWARD", 480, 424, KITBUTTON_W, KITBUTTON_H, COMMON, BIG, "NEXT", 2);
    question(b, "HELPOVERLAY", "MOVE THE BARS\\nTO PICK THE CLUBS.", "HELPOK", nullptr);
    question(b, "QUITMODE", "QUIT THIS MODE?", "QUITMODEYES", "QUITMODENO");
    question(b, "OVCLEARGAME", "CLEAR THE\\nSUSPENDED GAME?", "CLEARGAMEYES", "CLEARGAMENO");
    return b.lines;
}

// The row of buttons along the foot of a game screen; a BACK its screen
// hides has no label.
void footbuttons(KITFELBUILDER &b, const char *forward, const char *back)
{
    b.button(1, "SETUP", 190, 424, KITBUTTON_W, KITBUTTON_H, COMMON, BIG, "MENU");
    b.button(1, "BACK", 340, 424, KITBUTTON_W, KITBUTTON_H, COMMON, BIG, back, 2);
    b.button(1, "FORWARD", 480, 424, KITBUTTON_W, KITBUTTON_H, COMMON, BIG, forward, 2);
}

// ---------------------------------------------------------------------------
// The exhibition road: the main mode menu, the clubs, the user mode, the
// controllers, the ballpark and the game options, with their pictures.

// Buttons of the controller screen, their words lettered on the face:
// they come and go with the controllers, and a label beside a button would
// stay when the button is hidden. Sets of three letters and "n", "p", "h",
// "d" as the framework's buttons are.
enum { SMALLBUTTON_W = 96 };
static void labelledset(ENTRIES &e, const char *set, const char *label, int width)
{
    static const struct {
        char state;
        uint32_t top, bottom, edge, ink;
    } faces[] = {{'n', 0xFF2A5CAA, 0xFF123066, 0xFFD8E0F0, 0xFFFFFFFF},
                 {'p', 0xFF123066, 0xFF2A5CAA, 0xFFFFD200, 0xFFFFD200},
                 {'h', 0xFF3C7AD8, 0xFF1A4488, 0xFFFFD200, 0xFFFFFFFF},
                 {'d', 0xFF6A6A6A, 0xFF404040, 0xFF909090, 0xFFB0B0B0}};
    for (const auto &f : faces) {
        KITCANVASSTRUCT c = buttonface(f.top, f.bottom, f.edge, width);
        c.letters(label, width / 2, KITBUTTON_H / 2 - 4, 1, f.ink);
        e.push_back({std::string(set) + f.state, c.record()});
    }
}

// The option screens' arrows, 40 pixels wide.
std::vector<uint8_t> arrowbuttons(void)
{
    ENTRIES e;
    labelledset(e, "arl", "<", 40);
    labelledset(e, "arr", ">", 40);
    return KIT_BuildShapeFile(e);
}

std::vector<uint8_t> letteredbuttons(const std::vector<std::pair<const char *, const char *>> &sets, int width)
{
    ENTRIES e;
    for (const auto &set : sets)
        labelledset(e, set.first, set.second, width);
    return KIT_BuildShapeFile(e);
}

// A BACK button that a screen shows and hides with its word on it.
static std::vector<uint8_t> backbutton(void)
{
    ENTRIES e;
    labelledset(e, "bak", "BACK", KITBUTTON_W);
    return KIT_BuildShapeFile(e);
}

static std::vector<uint8_t> controlbuttons(void)
{
    ENTRIES e;
    labelledset(e, "jlp", "<< VISITORS", SMALLBUTTON_W);
    labelledset(e, "jcp", "COMPUTER", SMALLBUTTON_W);
    labelledset(e, "jrp", "HOME >>", SMALLBUTTON_W);
    labelledset(e, "jmd", "PLAY/MANAGE", SMALLBUTTON_W);
    labelledset(e, "swp", "SWAP", SMALLBUTTON_W);
    labelledset(e, "emg", "MANAGER", KITBUTTON_W);
    labelledset(e, "std", "STANDARD", KITBUTTON_W);
    // Buttons that move or hide (linked play, records kept) carry their
    // word on the face.
    labelledset(e, "bpk", "BALLPARK", KITBUTTON_W);
    labelledset(e, "opt", "OPTIONS", KITBUTTON_W);
    labelledset(e, "ros", "ROSTERS", KITBUTTON_W);
    labelledset(e, "cht", "CHAT", KITBUTTON_W);
    labelledset(e, "fct", "FACTS", KITBUTTON_W);
    return KIT_BuildShapeFile(e);
}

// The flow titles 0-12: the mode's name on a banner.
std::vector<uint8_t> flowtitles(void)
{
    static const char *const titles[13] = {"EXHIBITION", "ALL-STAR GAME", "HOME RUN DERBY", "TOURNAMENT",
                                           "LINKED PLAY", "STATISTICS",    "PLAYOFFS",       "SEASON",
                                           "OPTIONS",     "TRADES",        "ROSTERS",        "CREATED PLAYERS",
                                           "SERIES"};
    ENTRIES e;
    for (int i = 0; i < 13; i++) {
        KITCANVASSTRUCT c(400, 28, 0);
        gradient(c, 0xFF8C1E1E, 0xFF4A0A0A);
        c.frame(2, 0xFFFFD200);
        c.letters(titles[i], c.w / 2, 6, 2, 0xFFFFFFFF);
        char id[5];
        snprintf(id, sizeof id, "t%03d", i);
        e.push_back({id, c.record()});
    }
    return KIT_BuildShapeFile(e);
}

// Controller icons: 4 x device kind + controller number; 16 further ones
// for the linked peer's controllers.
static std::vector<uint8_t> controllericons(void)
{
    ENTRIES e;
    for (int i = 0; i < 32; i++) {
        int kind = i / 4 % 4, number = i % 4, peer = i >= 16;
        KITCANVASSTRUCT c(96, 56, 0);
        uint32_t body = peer ? 0xFF7A1EA0 : 0xFF2A5CAA;
        if (kind == 0) { // the keyboard
            c.fill(4, 14, 88, 32, body);
            c.outline(4, 14, 88, 32, 0xFFD8E0F0);
            c.outline(5, 15, 86, 30, 0xFFD8E0F0);
            for (int r = 0; r < 3; r++)
                for (int k = 0; k < 8; k++)
                    c.fill(10 + k * 10, 19 + r * 8, 7, 5, 0xFFE0E8FF);
        } else { // a pad, with as many buttons as its kind suggests
            c.disk(24, 28, 20, body);
            c.disk(72, 28, 20, body);
            c.fill(24, 12, 48, 33, body);
            c.fill(16, 26, 16, 4, 0xFFE0E8FF);
            c.fill(22, 20, 4, 16, 0xFFE0E8FF);
            int buttons = kind == 1 ? 4 : kind == 2 ? 3 : 2;
            for (int b = 0; b < buttons; b++)
                c.disk(62 + (b % 2) * 12, 22 + (b / 2) * 12, 4, 0xFFFFD200);
        }
        char n[3] = {(char)('1' + number), 0, 0};
        c.letters(n, 48, 0, 1, 0xFFFFFFFF);
        char id[5];
        snprintf(id, sizeof id, "c%03d", i);
        e.push_back({id, c.record()});
    }
    return KIT_BuildShapeFile(e);
}

// A club's background on the controller screen: its colour, a large disk
// and its number.
static std::vector<uint8_t> clubbackground(int club)
{
    KITCANVASSTRUCT c(120, 40, 0);
    gradient(c, clubcolour(club), mix(clubcolour(club), 0xFF000000, 1, 2));
    c.frame(2, 0xFFF0F0F0);
    c.disk(60, 20, 16, mix(clubcolour(club), 0xFFFFFFFF, 1, 3));
    // The club's mark, shadowed: it reads on the pale disk too.
    c.letters(KIT_ClubMark(club), 62, 14, 2, 0xFF000000);
    c.letters(KIT_ClubMark(club), 60, 12, 2, 0xFFFFFFFF);
    return onepicture("shap", c);
}

// A ballpark photo: sky, stands in the club's colour, the field, and the
// park's number on the scoreboard.
static KITCANVASSTRUCT parkphoto(int park, int w, int h)
{
    KITCANVASSTRUCT c(w, h, 0);
    gradient(c, 0xFF4A88D8, 0xFFB8D8F8);
    int stands = h / 3, grass = h / 2;
    for (int y = stands; y < grass; y++)
        c.fill(0, y, w, 1, mix(clubcolour(park), 0xFF202020, y - stands, grass - stands));
    for (int y = grass; y < h; y++)
        c.fill(0, y, w, 1, ((y - grass) / 3) % 2 ? 0xFF1E6E28 : 0xFF24802E);
    for (int y = 0; y < h - grass; y++) // the infield
        c.fill(w / 2 - y, h - 1 - y / 2 - (h - grass) / 2, 2 * y + 1, 1, y % 2 ? 0xFFB07840 : 0xFFC08850);
    c.fill(w / 2 - 14, 2, 28, 12, 0xFF101010);
    char n[4];
    snprintf(n, sizeof n, "%d", park + 1);
    c.letters(n, w / 2, 4, 1, 0xFFFFD200);
    c.frame(1, 0xFFF0F0F0);
    return c;
}

std::vector<uint8_t> parkphotos(int w, int h)
{
    ENTRIES e;
    for (int i = 0; i < 33; i++) {
        char id[5];
        snprintf(id, sizeof id, "p%03d", i);
        e.push_back({id, parkphoto(i, w, h).record()});
    }
    return KIT_BuildShapeFile(e);
}

// FESCREEN_MODEMENU, the main mode menu. The screen takes the selectable flag off
// the first element of several names and hides the first FORWARD, so each
// such name has a label first (the mode's line of explanation) and the
// button the player presses after it; QUICK START is the second FORWARD.
static std::vector<KITFELSTRUCT> modemenu(void)
{
    KITFELBUILDER b;
    screenhead(b, "GAMSETUP", nullptr);
    b.add(1, "Group", {"SETUPSCREEN", "0", "0", "100", "640", "320", "0", "0"});
    b.text(2, "FORWARD", 0, 92, 640, 16, SMALL, "QUICK START PLAYS AT ONCE", 1, WHITE);
    static const struct {
        const char *name, *label, *help;
        int labelled;
    } modes[] = {{"FORWARD", "QUICK START", "TWO CLUBS, RIGHT AWAY", 0},
                 {"EXHIBITION", "EXHIBITION", "ONE GAME, YOUR CLUBS", 1},
                 {"SEASON", "SEASON", "A WHOLE SEASON", 1},
                 {"PLAYOFFS", "PLAYOFFS", "STRAIGHT TO OCTOBER", 1},
                 {"SERIES", "SERIES", "A SERIES OF GAMES", 1},
                 {"HRDERBY", "HOME RUN DERBY", "SLUGGERS ONLY", 0},
                 {"ALLSTAR", "ALL-STAR GAME", "THE BEST OF BOTH LEAGUES", 0},
                 {"ZUNET", "LINKED PLAY", "TWO MACHINES", 1},
                 {"LOAD", "LOAD", "A SAVED GAME", 1},
                 {"STATS", "STATISTICS", "THE LEAGUE'S FIGURES", 0},
                 {"CREDITS", "CREDITS", "WHO MADE THE GAME", 0},
                 {"SOUND", "SOUND", "VOLUMES AND DISPLAY", 0},
                 {"ENGLISHSPANISH", "ESPANOL", "", 0}};
    // The QUICKSTART label stands over the quick start button.
    b.text(2, "QUICKSTART", 90, 104, KITWIDEBUTTON_W, 12, SMALL, "PLAY NOW:", 1, GOLD);
    for (size_t i = 0; i < sizeof modes / sizeof modes[0]; i++) {
        int column = (int)i / 7, row = (int)i % 7;
        int x = column == 0 ? 90 : 350, y = 118 + row * 42;
        std::string help = modes[i].labelled ? modes[i].name : (std::string(modes[i].name).substr(0, 10) + "HELP");
        if (modes[i].help[0] != 0)
            b.text(2, help.c_str(), x, y + KITBUTTON_H + 1, KITWIDEBUTTON_W, 12, SMALL, modes[i].help, 1, WHITE);
        b.button(2, modes[i].name, x, y, KITWIDEBUTTON_W, KITBUTTON_H, COMMON, BIG, modes[i].label,
                 column == 0 ? 1 : 2, 0, "bwd");
    }
    b.button(1, "HELP", 40, 424, KITBUTTON_W, KITBUTTON_H, COMMON, BIG, nullptr); // hidden at entry
    b.button(1, "SETUP", 190, 424, KITBUTTON_W, KITBUTTON_H, COMMON, BIG, "MENU");
    b.button(1, "BACK", 340, 424, KITBUTTON_W, KITBUTTON_H, COMMON, BIG, "QUIT");
    question(b, "SETUPOVERLAY", "QUIT LOFTBALL?", "YESBUTTON", "NOBUTTON");
    // While the question is up, QUIT again (the overlay's own BACK, over the
    // menu's) ends the program at once.
    b.button(1, "BACK", 340, 424, KITBUTTON_W, KITBUTTON_H, 1, 0, "QUIT");
    question(b, "OVLINKERROR", "NO CONNECTION\\nCOULD BE MADE.", "LINKERROROK", nullptr);
    question(b, "OVSAVEGAME", "SAVE THE\\nSUSPENDED GAME?", "SAVEGAMEYES", "SAVEGAMENO");
    question(b, "QUITMODE", "QUIT THIS MODE?", "QUITMODEYES", "QUITMODENO");
    question(b, "OVCLEARGAME", "CLEAR THE\\nSUSPENDED GAME?", "CLEARGAMEYES", "CLEARGAMENO");
    return b.lines;
}

// FESCREEN_CONTROLLERS, the controllers: the clubs' backgrounds and name plates, a row
// per controller with its icon standing on the left club, the right club
// or in the middle (nobody) and the place buttons of the other two, the
// mode toggles, manager play, and the ways to the ballpark, the roster and
// the game options; the game starts forward.
static std::vector<KITFELSTRUCT> controlscreen(void)
{
    enum { NAMES = 3, ICONS = 4, BUTTONS = 5, TITLES = 6 };
    KITFELBUILDER b;
    screenhead(b, "EXHCONTR", nullptr);
    b.loadshape(1, "teamnamn");
    b.loadshape(1, "ctrlicon");
    b.loadshape(1, "ctrlbtn");
    b.loadshape(1, "flowtitl");
    b.shapelist(1, "TREETITLE", 120, 2, 400, 28, TITLES, 0, 13);
    b.add(1, "Group", {"SCREEN1", "0", "0", "30", "640", "380", "0", "0"});
    // The clubs over their columns: backgrounds from "zbglogos.big".
    b.shape(2, "BACKGROUND1", 138, 32, 120, 40, -1, "shap", 0);
    b.shape(2, "BACKGROUND2", 378, 32, 120, 40, -1, "shap", 0);
    b.shapelist(2, "TEAMNAME1", 118, 74, 160, 24, NAMES, 0, KITCLUBS);
    b.shapelist(2, "TEAMNAME2", 358, 74, 160, 24, NAMES, 0, KITCLUBS);
    b.text(2, "NOBODYTEXT", 278, 78, 80, 16, SMALL, "COMPUTER", 1, GOLD);
    b.add(2, "Group", {"POSBUTTONS", "0", "50", "102", "536", "305", "0", "0"});
    static const int rowy[4] = {102, 182, 268, 347};
    for (int n = 0; n < 4; n++) {
        std::string j = "JOY" + std::to_string(n + 1);
        int y = rowy[n] + 14;
        b.button(3, (j + "LPOS").c_str(), 150, y, SMALLBUTTON_W, KITBUTTON_H, BUTTONS, SMALL, nullptr, 0, 0, "jlp");
        b.button(3, (j + "CPOS").c_str(), 278, y, SMALLBUTTON_W, KITBUTTON_H, BUTTONS, SMALL, nullptr, 0, 0, "jcp");
        b.button(3, (j + "RPOS").c_str(), 390, y, SMALLBUTTON_W, KITBUTTON_H, BUTTONS, SMALL, nullptr, 0, 0, "jrp");
        b.button(3, (j + "LMODE").c_str(), 50, y, SMALLBUTTON_W, KITBUTTON_H, BUTTONS, SMALL, nullptr, 0, 0, "jmd");
        b.button(3, (j + "RMODE").c_str(), 490, y, SMALLBUTTON_W, KITBUTTON_H, BUTTONS, SMALL, nullptr, 0, 0, "jmd");
    }
    // The icons after the buttons: a controller stands on a place whose
    // button is hidden.
    for (int n = 0; n < 4; n++)
        b.shapelist(2, ("CONTROLLER" + std::to_string(n + 1)).c_str(), 278, rowy[n], 96, 56, ICONS, n, 32);
    // Manager play: who plays each club.
    static const struct {
        const char *name, *text;
        int x;
    } who[] = {{"LCOMPUTER", "COMPUTER", 138},   {"LMOUSE", "YOU (MOUSE)", 138}, {"LNETMANAGER", "OPPONENT", 138},
               {"RCOMPUTER", "COMPUTER", 378},   {"RMOUSE", "YOU (MOUSE)", 378}, {"RNETMANAGER", "OPPONENT", 378}};
    for (const auto &w : who)
        b.text(2, w.name, w.x, 130, 120, 20, SMALL, w.text, 1, GOLD, 0, 0, 0, "0,0,0", -1);
    b.button(2, "SWAP", 278, 126, SMALLBUTTON_W, KITBUTTON_H, BUTTONS, SMALL, nullptr, 0, -1, "swp");
    b.button(1, "EMANAGER", 10, 410, KITBUTTON_W, KITBUTTON_H, BUTTONS, BIG, nullptr, 0, 0, "emg");
    b.button(1, "STANDARD", 10, 410, KITBUTTON_W, KITBUTTON_H, BUTTONS, BIG, nullptr, 0, -1, "std");
    b.button(1, "SELECTSTADIUM", 170, 410, KITBUTTON_W, KITBUTTON_H, BUTTONS, BIG, nullptr, 0, 0, "bpk");
    b.button(1, "PREOPTIONS", 330, 410, KITBUTTON_W, KITBUTTON_H, BUTTONS, BIG, nullptr, 0, 0, "opt");
    b.button(1, "ROSTER", 490, 410, KITBUTTON_W, KITBUTTON_H, BUTTONS, BIG, nullptr, 0, 0, "ros");
    b.button(1, "SETUP", 190, 446, KITBUTTON_W, KITBUTTON_H, COMMON, BIG, "MENU");
    b.button(1, "BACK", 340, 446, KITBUTTON_W, KITBUTTON_H, COMMON, BIG, "BACK", 2);
    b.button(1, "FORWARD", 480, 446, KITBUTTON_W, KITBUTTON_H, COMMON, BIG, "PLAY", 2);
    b.button(1, "CHATBUTTON", 490, 410, KITBUTTON_W, KITBUTTON_H, BUTTONS, BIG, nullptr, 0, -1, "cht");
    KIT_LinkedChat(b, 120, 150);
    KIT_LinkedOverlays(b, true);
    question(b, "OVUSERWARN", "THIS GAME WILL\\nNOT COUNT. GO ON?", "USERWARNYES", "USERWARNNO");
    question(b, "QUITMODE", "QUIT THIS MODE?", "QUITMODEYES", "QUITMODENO");
    question(b, "OVCLEARGAME", "CLEAR THE\\nSUSPENDED GAME?", "CLEARGAMEYES", "CLEARGAMENO");
    return b.lines;
}

// FESCREEN_STADIUMPICK, the ballpark: nine parks in three columns of three that slide
// a column at a time (the pointer at a screen edge pages), and a page of
// the chosen park's facts.
static std::vector<KITFELSTRUCT> stadiumscreen(void)
{
    enum { PHOTOS = 3, TITLES = 4, BIGPHOTOS = 5, BACKBUTTON = 6, LETTERED = 7 };
    KITFELBUILDER b;
    screenhead(b, "STADPICK", nullptr);
    b.loadshape(1, "stadphot");
    b.loadshape(1, "flowtitl");
    b.loadshape(1, "stadbig");
    b.loadshape(1, "backbtn");
    b.loadshape(1, "ctrlbtn");
    b.shapelist(1, "TREETITLE", 120, 56, 400, 28, TITLES, 0, 13);
    b.add(1, "Group", {"SCREEN1", "0", "0", "90", "640", "330", "0", "0"});
    b.add(2, "Group", {"STADIUMGROUP", "0", "0", "96", "640", "300", "0", "0"});
    auto parkslot = [&](const std::string &name, int x, int y, int state) {
        b.add(3, "Group", {name, std::to_string(state), std::to_string(x), std::to_string(y), "200", "98", "0", "0"});
        b.rect(4, "BAR", x + 4, y + 80, 192, 16, "10,24,60", 200, 0, 0, "0,0,0");
        b.rect(4, "BLACKOUTLINE", x + 35, y + 1, 130, 78, "0,0,0", 0, 1, 1, "0,0,0");
        b.rect(4, "WHITEOUTLINE", x + 36, y + 2, 128, 76, "0,0,0", 0, 1, 1, "240,240,240");
        b.shapelist(4, "STADPHOTO", x + 37, y + 3, 126, 74, PHOTOS, 0, 33);
        b.text(4, "TEXT", x + 4, y + 82, 192, 14, SMALL, "", 1, WHITE);
        b.rect(4, "HIGHLIGHT", x + 32, y - 2, 136, 84, "0,0,0", 0, 3, 3, "255,210,0", -1);
    };
    for (int n = 0; n < 9; n++)
        parkslot("GROUP" + std::to_string(n + 1), 20 + n / 3 * 200, 98 + n % 3 * 100, 0);
    for (int n = 0; n < 3; n++)
        parkslot("PLACEHOLDER" + std::to_string(n + 1), 640, 98 + n * 100, -1);
    b.add(2, "Group", {"STADINFOGROUP", "-1", "0", "96", "640", "320", "0", "0"});
    b.rect(3, "INFOBOX", 40, 96, 560, 320, "10,24,60", 220, 2, 2, "216,224,240");
    b.shapelist(3, "STADINFOPHOTO", 60, 110, 240, 144, BIGPHOTOS, 0, 33);
    static const struct {
        const char *label, *name;
    } facts[] = {{"PARK", "TEXTSTADIUM"},    {"CITY", "TEXTCITY"},   {"CLUB", "TEXTCLUB"},
                 {"SEATS", "TEXTCAP"},       {"FIELD", "TEXTFIELD"}, {"", "TEXTFIELD2"},
                 {"BUILT", "TEXTBUILT"},     {"LEFT", "TEXTLEFT"},   {"CENTER", "TEXTCENTER"},
                 {"RIGHT", "TEXTRIGHT"}};
    for (size_t i = 0; i < sizeof facts / sizeof facts[0]; i++) {
        int y = 112 + (int)i * 24;
        if (facts[i].label[0] != 0)
            b.text(3, (std::string(facts[i].name).substr(4) + "LABEL").c_str(), 320, y, 80, 20, SMALL,
                   facts[i].label, 0, GOLD);
        b.text(3, facts[i].name, 400, y, 190, 20, SMALL, "", 0, WHITE);
    }
    b.button(3, "INFOBUTT", 260, 370, KITBUTTON_W, KITBUTTON_H, COMMON, BIG, "CLOSE");
    b.button(1, "STADINFO", 40, 424, KITBUTTON_W, KITBUTTON_H, LETTERED, BIG, nullptr, 0, 0, "fct");
    b.button(1, "HELP", 40, 424, KITBUTTON_W, KITBUTTON_H, COMMON, BIG, nullptr); // hidden at entry
    b.button(1, "CHATBUTTON", 40, 424, KITBUTTON_W, KITBUTTON_H, LETTERED, BIG, nullptr, 0, -1, "cht");
    b.button(1, "FORWARD1", 340, 424, KITBUTTON_W, KITBUTTON_H, COMMON, BIG, nullptr);
    // BACK only in the derby flows.
    b.button(1, "SETUP", 190, 424, KITBUTTON_W, KITBUTTON_H, COMMON, BIG, "MENU");
    b.button(1, "BACK", 340, 424, KITBUTTON_W, KITBUTTON_H, BACKBUTTON, BIG, nullptr, 2, 0, "bak");
    b.button(1, "FORWARD", 480, 424, KITBUTTON_W, KITBUTTON_H, COMMON, BIG, "DONE", 2);
    KIT_LinkedChat(b, 120, 120);
    KIT_LinkedOverlays(b, false);
    question(b, "QUITMODE", "QUIT THIS MODE?", "QUITMODEYES", "QUITMODENO");
    question(b, "OVCLEARGAME", "CLEAR THE\\nSUSPENDED GAME?", "CLEARGAMEYES", "CLEARGAMENO");
    return b.lines;
}

// FESCREEN_PREGAMEOPTIONS, the game options: eleven cyclers in two columns.
static std::vector<KITFELSTRUCT> optionscreen(void)
{
    enum { TITLES = 3, ARROWS = 4 };
    KITFELBUILDER b;
    screenhead(b, "PREOPT", nullptr);
    b.loadshape(1, "flowtitl");
    b.loadshape(1, "arrows");
    b.shapelist(1, "TREETITLE", 120, 56, 400, 28, TITLES, 0, 13);
    b.add(1, "Group", {"SCREEN1", "0", "0", "90", "640", "330", "0", "0"});
    static const struct {
        const char *word, *label, *value;
    } options[] = {{"INNINGS", "INNINGS (9 WITH RECORDS)", "9 INNINGS"},   {"FIELDAID", "FIELDING AID", "ON"},
                   {"ERRORS", "ERRORS", "ON"},            {"RADAR", "PITCH SPEED", "ON"},
                   {"WIND", "WIND", "ON"},                {"WEATHER", "WEATHER", "RANDOM"},
                   {"TIME", "TIME OF DAY", "RANDOM"},     {"DHRULE", "DESIG. HITTER", "LEAGUE RULE"},
                   {"BASERUN", "INJURIES", "ON"},         {"FIELDVIEW", "FIELD CAMERA", "LOCKED"},
                   {"BATVIEW", "BAT CAMERA", "FIELD"}};
    for (size_t i = 0; i < sizeof options / sizeof options[0]; i++) {
        int column = i < 6 ? 0 : 1, row = (int)i % 6;
        int x = column == 0 ? 16 : 328, y = 100 + row * 46;
        std::string w = options[i].word;
        b.text(2, (w + "LABEL").c_str(), x, y, 296, 14, SMALL, options[i].label, 1, GOLD);
        b.button(2, ("L" + w).c_str(), x, y + 16, 40, KITBUTTON_H, ARROWS, BIG, nullptr, 0, 0, "arl");
        b.text(2, ("TEXT" + w).c_str(), x + 44, y + 20, 208, 20, BIG, options[i].value, 1, WHITE);
        b.button(2, ("R" + w).c_str(), x + 256, y + 16, 40, KITBUTTON_H, ARROWS, BIG, nullptr, 0, 0, "arr");
    }
    footbuttons(b, "DONE", nullptr);
    question(b, "QUITMODE", "QUIT THIS MODE?", "QUITMODEYES", "QUITMODENO");
    question(b, "OVCLEARGAME", "CLEAR THE\\nSUSPENDED GAME?", "CLEARGAMEYES", "CLEARGAMENO");
    return b.lines;
}

// FESCREEN_USERMODE, the user mode: the four gameplay presets, the eight fields of
// the settings word they make, and the user-record option with its
// dialogs.
static std::vector<KITFELSTRUCT> usermodescreen(void)
{
    enum { TITLES = 3 };
    KITFELBUILDER b;
    screenhead(b, "LOSRMODE", nullptr);
    b.loadshape(1, "flowtitl");
    b.shapelist(1, "TREEFLOW", 120, 56, 400, 28, TITLES, 0, 13);
    b.add(1, "Group", {"SCREEN1", "0", "0", "90", "640", "330", "0", "0"});
    static const char *const presets[4][2] = {
        {"EASYMODE", "BEGINNER"}, {"ROOKIEMODE", "ROOKIE"}, {"PROMODE", "PRO"}, {"ALLSTARMODE", "ALL-STAR"}};
    for (int i = 0; i < 4; i++)
        b.button(2, presets[i][0], 20 + i * 152, 96, 140, KITBUTTON_H, COMMON, BIG, presets[i][1], 0, 0, "btn");
    b.text(2, "TITLETEXT", 0, 132, 640, 22, BIG, "Rookie Mode", 1, GOLD);
    // Each row's label names the setting its text shows and the preset
    // changes: the field of the gameplay word (bits 0-1, 2-3, 4, 5, 6-8, 9,
    // 10-11, 12-13), by the name the pause menu's difficulty page gives it.
    static const char *const rows[8] = {"FIELDING MODE", "THROW MODE",   "PITCHING MODE",      "BASERUNNING MODE",
                                        "GAME SPEED",    "OVERLAY MODE", "PLAYER SKILL LEVEL", "CPU SKILL LEVEL"};
    for (int r = 0; r < 8; r++) {
        int y = 162 + r * 26;
        b.text(2, ("ROWLABEL" + std::to_string(r + 1)).c_str(), 100, y, 220, 20, SMALL, rows[r], 0, WHITE);
        b.text(2, ("OPTIONTEXT" + std::to_string(r + 1)).c_str(), 330, y, 220, 20, SMALL, "", 0, GOLD);
    }
    b.button(1, "USEROPT", 40, 384, KITBUTTON_W, KITBUTTON_H, COMMON, BIG, "RECORDS");
    // PRO and ALL-STAR come only with the records (their buttons do nothing
    // alone), and a game with records is nine innings: say so by RECORDS.
    b.text(1, "RECORDSHINT", 172, 382, 460, 14, SMALL, "PRO AND ALL-STAR: TURN RECORDS ON.", 0, GOLD);
    b.text(1, "INNINGSHINT", 172, 398, 460, 14, SMALL, "GAMES WITH RECORDS ARE NINE INNINGS.", 0, GOLD);
    b.button(1, "HELP", 40, 424, KITBUTTON_W, KITBUTTON_H, COMMON, BIG, nullptr); // hidden at entry
    footbuttons(b, "NEXT", "BACK");
    // The user-record dialog and its questions, below the preset's title.
    b.add(0, "Overlay", {"OVUSER", "-1", "160", "170", "320", "160", "0", "0"});
    b.loadshape(1, "questbox");
    b.loadshape(1, "common");
    b.loadshape(1, "arrows");
    b.loadfont(1, KITFONT_LARGE, 0);
    b.shape(1, "QUESTBOX", 160, 170, 320, 160, 0, "qbox", 0);
    b.text(1, "QUESTION", 176, 184, 288, 20, 0, "KEEP YOUR RECORDS?", 1, WHITE);
    b.button(1, "LUSER", 180, 212, 40, KITBUTTON_H, 2, 0, nullptr, 0, 0, "arl");
    b.text(1, "USERTEXT", 224, 216, 192, 20, 0, "OFF", 1, GOLD);
    b.button(1, "RUSER", 420, 212, 40, KITBUTTON_H, 2, 0, nullptr, 0, 0, "arr");
    b.button(1, "LDIFF", 180, 248, 40, KITBUTTON_H, 2, 0, nullptr, 0, 0, "arl");
    b.text(1, "DIFFTEXT", 224, 252, 192, 20, 0, "PRO", 1, GOLD);
    b.button(1, "RDIFF", 420, 248, 40, KITBUTTON_H, 2, 0, nullptr, 0, 0, "arr");
    b.button(1, "USEROK", 184, 292, KITBUTTON_W, KITBUTTON_H, 1, 0, "OK");
    b.button(1, "USERCANCEL", 336, 292, KITBUTTON_W, KITBUTTON_H, 1, 0, "CANCEL");
    question(b, "OVNOCREATE", "NO RECORDS WITH\\nCREATED PLAYERS.", "NOCREATEOK", nullptr);
    question(b, "OVUSERWARN", "RECORDS WILL STOP.\\nGO ON?", "USERWARNYES", "USERWARNNO");
    question(b, "OVUSERQUIT", "STOP KEEPING\\nRECORDS?", "USERQUITYES", "USERQUITNO");
    question(b, "HELPOVERLAY", "PICK HOW MUCH\\nTHE COMPUTER HELPS.", "HELPOK", nullptr);
    question(b, "QUITMODE", "QUIT THIS MODE?", "QUITMODEYES", "QUITMODENO");
    question(b, "OVCLEARGAME", "CLEAR THE\\nSUSPENDED GAME?", "CLEARGAMEYES", "CLEARGAMENO");
    return b.lines;
}

// ---------------------------------------------------------------------------
// The sound options, credits and load/save screens.

// A shape file of title words, one picture per word ("t000", "t001", ...),
// lettered on a transparent strip.
static std::vector<uint8_t> titlewords(const std::vector<const char *> &words, int w, int h, int scale,
                                       uint32_t colour)
{
    ENTRIES e;
    for (size_t i = 0; i < words.size(); i++) {
        KITCANVASSTRUCT c(w, h, 0);
        c.letters(words[i], w / 2 + 2, (h - 8 * scale) / 2 + 2, scale, 0xFF000000); // shadow
        c.letters(words[i], w / 2, (h - 8 * scale) / 2, scale, colour);
        char id[5];
        snprintf(id, sizeof id, "t%03d", (int)i);
        e.push_back({id, c.record()});
    }
    return KIT_BuildShapeFile(e);
}

// The screens that leave through SETUP carry the quit-mode and clear-game
// questions.
void playgamequestion(KITFELBUILDER &b)
{
    b.add(0, "Overlay", {"OVPLAYGAME", "-1", "160", "160", "320", "160", "0", "0"});
    b.loadshape(1, "questbox");
    b.loadshape(1, "common");
    b.loadfont(1, KITFONT_LARGE, 0);
    b.shape(1, "QUESTBOX", 160, 160, 320, 160, 0, "qbox", 0);
    b.text(1, "QUESTION", 176, 184, 288, 48, 0, "A SUSPENDED GAME\\nIS WAITING.", 1, WHITE);
    b.button(1, "PLAYGAMEPLAY", 170, 260, 96, KITBUTTON_H, 1, 0, "PLAY");
    b.button(1, "PLAYGAMECLEAR", 272, 260, 96, KITBUTTON_H, 1, 0, "CLEAR");
    b.button(1, "PLAYGAMECANCEL", 374, 260, 96, KITBUTTON_H, 1, 0, "CANCEL");
}

void modequestions(KITFELBUILDER &b)
{
    question(b, "QUITMODE", "QUIT THIS MODE?", "QUITMODEYES", "QUITMODENO");
    question(b, "OVCLEARGAME", "CLEAR THE\\nSUSPENDED GAME?", "CLEARGAMEYES", "CLEARGAMENO");
}

// FESCREEN_SOUND, the sound options: four volume sliders of 16 steps, the 3D
// accelerator cycler, the flow title and a help page.
static std::vector<KITFELSTRUCT> soundscreen(void)
{
    enum { TITLES = 3 };
    KITFELBUILDER b;
    screenhead(b, "SOUNDSCREEN", nullptr);
    b.loadshape(1, "flowtitl");
    b.shapelist(1, "FLOWTITLE", 80, 72, 480, 32, TITLES, 0, 13);
    b.add(1, "Group", {"SCREEN1", "0", "0", "96", "640", "310", "0", "0"});
    b.rect(2, "SOUNDBOX", 50, 116, 540, 260, "10,24,60", 160, 1, 1, "216,224,240");
    static const struct {
        const char *bar, *label, *text;
    } volumes[] = {{"MUSIC", "MUSICLABEL", "MUSIC"},
                   {"SFX", "SFXLABEL", "EFFECTS"},
                   {"CROWD", "CROWDLABEL", "CROWD"},
                   {"ANNOUNCER", "ANNLABEL", "ANNOUNCER"}};
    int y = 136;
    for (const auto &v : volumes) {
        b.text(2, v.label, 80, y - 2, 170, 20, BIG, v.text, 0, GOLD);
        b.scrollbar(2, v.bar, 280, y, KITSCROLLBAR + 2 * KITSCROLL, KITSCROLL, 16, "", 0, COMMON);
        b.text(2, (std::string(v.label).substr(0, 3) + "QUIET").c_str(), 232, y - 1, 44, 18, SMALL, "LOW", 2,
               WHITE);
        b.text(2, (std::string(v.label).substr(0, 3) + "LOUD").c_str(), 508, y - 1, 60, 18, SMALL, "HIGH", 0,
               WHITE);
        y += 44;
    }
    b.text(2, "ACCELLABEL", 80, y + 4, 180, 20, BIG, "3D CARD", 0, GOLD);
    b.button(2, "LFIELDAID", 264, y, KITBUTTON_W, KITBUTTON_H, COMMON, BIG, "<");
    b.text(2, "ACCELOPTION", 388, y + 4, 68, 20, BIG, "OFF", 1, WHITE);
    b.button(2, "RFIELDAID", 460, y, KITBUTTON_W, KITBUTTON_H, COMMON, BIG, ">");
    b.button(1, "HELP", 40, 424, KITBUTTON_W, KITBUTTON_H, COMMON, BIG, nullptr); // hidden by the screen
    footbuttons(b, "DONE", "BACK");
    question(b, "HELPOVERLAY", "SLIDE A BAR TO SET\\nITS VOLUME.", "OKBUTTON", nullptr);
    modequestions(b);
    return b.lines;
}

// The credits groups' headings ("crgroups.fsh", pictures 0-9).
static std::vector<uint8_t> creditgroups(void)
{
    return titlewords({"DESIGN", "PROGRAMMING", "ART", "ANIMATION", "SOUND", "PRODUCTION", "CREDITS", "TESTING",
                       "SUPPORT", "THANKS"},
                      480, 40, 4, 0xFFFFFFFF);
}

// FESCREEN_CREDITS, the credits: the group heading over a window of 13 text lines
// of 20 pixels, 12 of which show at a time.
static std::vector<KITFELSTRUCT> creditsscreen(void)
{
    enum { GROUPS = 3, LINE = 20, LINES = 13, TOP = 120 };
    KITFELBUILDER b;
    screenhead(b, "CREDITSSCREEN", nullptr);
    b.loadshape(1, "crgroups");
    b.shapelist(1, "CREDITGROUPLIST", 80, 74, 480, 40, GROUPS, 6, 10);
    // The window: a lap of the 13 lines is one line shorter than 13 lines,
    // so that a line put below the last keeps the spacing.
    // A light panel: the two blues of the text read on it.
    b.rect(1, "SCROLLWINDOW", 80, TOP, 480, (LINES - 1) * LINE - 1, "226,232,242", 232, 0, 0, "0,0,0");
    for (int i = 0; i < LINES; i++) {
        std::string name = "TEXTRIGHT" + std::to_string(LINES - i);
        b.text(1, name.c_str(), 80, TOP + i * LINE, 480, LINE, BIG, "", 1, WHITE);
    }
    footbuttons(b, "DONE", "BACK");
    modequestions(b);
    return b.lines;
}

// The load/save screen's titles: HEADERLIST 0-12 (file kinds 0-6 show
// pictures 0, 7, 12, 6, 3, 8 and 11; the lineup screen shows the flow title)
// and SUBSUBLIST 0-2.
static std::vector<uint8_t> loadsaveheaders(void)
{
    return titlewords({"EXHIBITION", "ALL-STAR GAME", "HOME RUN DERBY", "HOME RUN DERBY", "LINKED PLAY",
                       "STATISTICS", "PLAYOFFS", "SEASON", "LINEUPS", "ROSTERS", "DRAFT", "REPLAYS", "SERIES"},
                      480, 32, 3, 0xFFFFD200);
}

static std::vector<uint8_t> loadsavesubtitles(void)
{
    return titlewords({"SAVE", "LOAD OR SAVE THE LINEUPS", "LOAD"}, 480, 20, 2, 0xFFFFFFFF);
}

// Buttons of 92 pixels for the row of file types ("bnrn" ...).
static std::vector<uint8_t> narrowbuttons(void)
{
    enum { W = 92 };
    ENTRIES e;
    e.push_back({"bnrn", buttonface(0xFF2A5CAA, 0xFF123066, 0xFFD8E0F0, W).record()});
    e.push_back({"bnrp", buttonface(0xFF8A5A00, 0xFF5A3A00, 0xFFFFD200, W).record()});
    e.push_back({"bnrh", buttonface(0xFF3C7AD8, 0xFF1A4488, 0xFFFFD200, W).record()});
    e.push_back({"bnrd", buttonface(0xFF6A6A6A, 0xFF404040, 0xFF909090, W).record()});
    return KIT_BuildShapeFile(e);
}

// A question whose overlay holds a text of its own name and buttons with
// labels of their own.
static void notice(KITFELBUILDER &b, const char *overlay, const char *textname, const char *text,
                   std::vector<std::pair<const char *, const char *>> buttons)
{
    b.add(0, "Overlay", {overlay, "-1", "160", "160", "320", "160", "0", "0"});
    b.loadshape(1, "questbox");
    b.loadshape(1, "common");
    b.loadfont(1, KITFONT_LARGE, 0);
    b.shape(1, "QUESTBOX", 160, 160, 320, 160, 0, "qbox", 0);
    b.text(1, textname, 172, 180, 296, 60, 0, text, 1, WHITE);
    int x = buttons.size() == 1 ? 260 : 184;
    for (const auto &[name, label] : buttons) {
        b.button(1, name, x, 260, KITBUTTON_W, KITBUTTON_H, 1, 0, label);
        x += 152;
    }
}

// Screens 8 to 14, load and save: the titles, the file types (load screen),
// the club (lineups), the slot list with its scroll bar and the name, and
// the buttons of the save screens and of the load screen. The lineup
// screen shows them where they stand; the other screens move INPUTGRP 72
// and BUTTONGRP 40 pixels left, into the room the club leaves.
static std::vector<KITFELSTRUCT> loadsavescreen(void)
{
    enum { HEADERS = 3, SUBTITLES = 4, NARROW = 5, LOGOS = 6, NAMES = 7 };
    KITFELBUILDER b;
    screenhead(b, "LOADSAVE", nullptr);
    b.loadshape(1, "headers");
    b.loadshape(1, "subtitle");
    b.loadshape(1, "narrow");
    b.loadshape(1, "blogos");
    b.loadshape(1, "teamnamn");
    b.shapelist(1, "HEADERLIST", 80, 70, 480, 32, HEADERS, 0, 13);
    b.shapelist(1, "SUBSUBLIST", 80, 100, 480, 20, SUBTITLES, 0, 3);
    b.add(1, "Group", {"LSTYPEGRP", "0", "36", "124", "568", "28", "0", "0"});
    static const struct {
        const char *name, *label;
    } types[] = {{"EXHBUTTON", "EXHIB"},       {"SEASONBUTTON", "SEASON"}, {"SERIESBUTTON", "SERIES"},
                 {"PLAYOFFBUTTON", "PLAYOFF"}, {"HRDBUTTON", "DERBY"},     {"REPLAYBUTTON", "REPLAY"}};
    for (int i = 0; i < 6; i++)
        b.button(2, types[i].name, 36 + i * 96, 124, 92, KITBUTTON_H, NARROW, SMALL, types[i].label, 0, 0, "bnr");
    b.add(1, "Group", {"TEAMGRP", "0", "4", "150", "160", "100", "0", "0"});
    b.shapelist(2, "TEAMLOGO", 4, 150, 160, 64, LOGOS, 0, KITCLUBS);
    b.shapelist(2, "TEAMNAME", 4, 222, 160, 24, NAMES, 0, KITCLUBS);
    // The list and the name (moved 72 left but on the lineup screen).
    b.add(1, "Group", {"INPUTGRP", "0", "168", "156", "340", "250", "0", "0"});
    b.text(2, "LSTITLE", 168, 156, 320, 18, SMALL, "SAVED FILES", 0, GOLD);
    b.add(2, "Group", {"LSGRIDGRP", "0", "168", "174", "340", "200", "0", "0"});
    // The names in the small font, as in the name box: thirty of the widest
    // letters fit the row (the large header font keeps the rows' height).
    b.add(3, "DataGrid",
          {"LOADSAVEDG", "0", "168", "174", "320", "200", "0", "0", "0", "0", "0,0,0", std::to_string(SMALL), "10", "1",
           "1", "14,30,70", "1", "24,52,110", "1", "216,224,240", "150,110,0", "0,0,0", "1", "0", "256"});
    b.scrollbar(3, "SAVELISTSB", 490, 174, KITSCROLL, 200, 40, "", 1, COMMON);
    b.add(2, "Group", {"NEWNAMEGRP", "0", "168", "382", "340", "26", "0", "0"});
    b.text(3, "NAMELABEL", 168, 386, 60, 20, SMALL, "NAME:", 0, GOLD);
    b.text(3, "NEWNAME", 230, 382, 278, 26, SMALL, "", 0, WHITE, 1, 1, 1, GOLD); // room for 30 letters
    // The buttons (moved 40 left but on the lineup screen).
    b.add(1, "Group", {"BUTTONGRP", "0", "512", "166", "120", "156", "0", "0"});
    b.add(2, "Group", {"LOADSAVEGRP", "0", "512", "166", "120", "156", "0", "0"});
    b.button(3, "LSRENAMEBUTTON", 512, 166, KITBUTTON_W, KITBUTTON_H, COMMON, BIG, "RENAME");
    b.button(3, "LSSAVEBUTTON", 512, 208, KITBUTTON_W, KITBUTTON_H, COMMON, BIG, "SAVE");
    b.button(3, "LSLOADBUTTON", 512, 250, KITBUTTON_W, KITBUTTON_H, COMMON, BIG, "LOAD");
    b.button(3, "LSDELBUTTON", 512, 292, KITBUTTON_W, KITBUTTON_H, COMMON, BIG, "DELETE");
    b.add(2, "Group", {"LOADGRP", "-1", "512", "166", "120", "114", "0", "0"});
    b.button(3, "LDRENAMEBUTTON", 512, 166, KITBUTTON_W, KITBUTTON_H, COMMON, BIG, "RENAME");
    b.button(3, "LDLOADBUTTON", 512, 208, KITBUTTON_W, KITBUTTON_H, COMMON, BIG, "LOAD");
    b.button(3, "LDDELBUTTON", 512, 250, KITBUTTON_W, KITBUTTON_H, COMMON, BIG, "DELETE");
    b.add(2, "Group", {"SAVEGRP", "-1", "512", "166", "120", "114", "0", "0"});
    b.button(3, "SVRENAMEBUTTON", 512, 166, KITBUTTON_W, KITBUTTON_H, COMMON, BIG, "RENAME");
    b.button(3, "SVSAVEBUTTON", 512, 208, KITBUTTON_W, KITBUTTON_H, COMMON, BIG, "SAVE");
    b.button(3, "SVDELBUTTON", 512, 250, KITBUTTON_W, KITBUTTON_H, COMMON, BIG, "DELETE");
    footbuttons(b, "DONE", "BACK");
    notice(b, "OVINVALID", "INVALIDTEXT", "CHOOSE A SLOT\\nWITH A NAME FIRST.", {{"INVALIDOK", "OK"}});
    notice(b, "OVNONAME", "NONAMETEXT", "CHOOSE A SLOT AND\\nTYPE A NAME FIRST.", {{"NONAMEOK", "OK"}});
    notice(b, "OVOVERWRITEFILE", "OVERWRITETEXT", "REPLACE THE\\nSAVED FILE?",
           {{"OVERWRITEOK", "REPLACE"}, {"OVERWRITECANCEL", "CANCEL"}});
    notice(b, "OVDELETEFILE", "DELETETEXT", "DELETE THE\\nSAVED FILE?", {{"DELETEOK", "DELETE"}, {"DELETECANCEL", "CANCEL"}});
    notice(b, "OVNOSAVEFILE", "NOSAVETEXT", "THE GAME IS NOT SAVED.\\nLEAVE ANYWAY?",
           {{"NOSAVEOK", "LEAVE"}, {"NOSAVECANCEL", "STAY"}});
    notice(b, "OVNOSAVELD", "NOSAVELDTEXT", "THE GAME IS NOT SAVED.\\nLOAD ANYWAY?",
           {{"NOSAVELDOK", "LOAD"}, {"NOSAVELDCANCEL", "CANCEL"}});
    notice(b, "OVFILEERR", "ERRTEXT", "", {{"FILEERROK", "OK"}});
    modequestions(b);
    return b.lines;
}

bool KIT_OverBackgroundTitle(const KITFELSTRUCT &line)
{
    static const char *const boxes[] = {"Shape", "ShapeList", "Button", "Text", "Rect", "DataGrid", "FixedGrid",
                                        "HorzSB", "VertSB"};
    bool drawn = false;
    for (const char *k : boxes)
        drawn = drawn || line.keyword == k;
    if (!drawn || line.fields.size() < 6 || line.fields[0] == "BACK_GROUND")
        return false;
    int x = atoi(line.fields[2].c_str()), y = atoi(line.fields[3].c_str());
    int w = atoi(line.fields[4].c_str()), h = atoi(line.fields[5].c_str());
    return x < KITBGTITLE_X + KITBGTITLE_W && KITBGTITLE_X < x + w && y < KITBGTITLE_Y + KITBGTITLE_H &&
           KITBGTITLE_Y < y + h;
}

static void plainbackground(KITSCREENSTRUCT &s)
{
    bool covered = false;
    for (const KITFELSTRUCT &l : s.lines)
        covered = covered || KIT_OverBackgroundTitle(l);
    if (!covered)
        return;
    for (KITFELSTRUCT &l : s.lines)
        if (l.keyword == "Shape" && l.fields[0] == "BACK_GROUND" && l.fields[7] == "bg01")
            l.fields[7] = "bg00";
}

const std::vector<KITSCREENSTRUCT> &KIT_FrontEndScreens(void)
{
    static const std::vector<KITSCREENSTRUCT> screens = {
        {"zuser.big", "user.fel", userscreen(), {}},
        {"zgsetup.big", "gamsetup.fel", modemenu(), {}},
        {"zexhib.big", "exhteam.fel", teamscreen(), {{"leagues.fsh", emblems()}}},
        {"zcontrol.big", "exhcontr.fel", controlscreen(),
         {{"ctrlicon.fsh", controllericons()}, {"ctrlbtn.fsh", controlbuttons()}, {"flowtitl.fsh", flowtitles()}}},
        {"zstadium.big", "stadpick.fel", stadiumscreen(),
         {{"stadphot.fsh", parkphotos(126, 74)},
          {"stadbig.fsh", parkphotos(240, 144)},
          {"flowtitl.fsh", flowtitles()},
          {"backbtn.fsh", backbutton()},
          {"ctrlbtn.fsh", controlbuttons()}}},
        {"zpreopt.big", "preopt.fel", optionscreen(), {{"flowtitl.fsh", flowtitles()}, {"arrows.fsh", arrowbuttons()}}},
        {"zlosmode.big", "losrmode.fel", usermodescreen(),
         {{"flowtitl.fsh", flowtitles()}, {"arrows.fsh", arrowbuttons()}}},
        {"zsound.big", "sound.fel", soundscreen(), {{"flowtitl.fsh", flowtitles()}}},
        {"zcredits.big", "credits.fel", creditsscreen(), {{"crgroups.fsh", creditgroups()}}},
        {"zloadsav.big", "loadsave.fel", loadsavescreen(),
         {{"headers.fsh", loadsaveheaders()}, {"subtitle.fsh", loadsavesubtitles()}, {"narrow.fsh", narrowbuttons()}}},
    };
    static const std::vector<KITSCREENSTRUCT> all = [] {
        std::vector<KITSCREENSTRUCT> v = screens;
        for (const KITSCREENSTRUCT &s : KIT_LeagueModeScreens())
            v.push_back(s);
        for (const KITSCREENSTRUCT &s : KIT_LinkScreens())
            v.push_back(s);
        for (const KITSCREENSTRUCT &s : KIT_RosterScreens())
            v.push_back(s);
        for (const KITSCREENSTRUCT &s : KIT_StatScreens())
            v.push_back(s);
        for (const KITSCREENSTRUCT &s : KIT_ManagerScreens())
            v.push_back(s);
        for (const KITSCREENSTRUCT &s : KIT_DerbyPlayScreens())
            v.push_back(s);
        for (const KITSCREENSTRUCT &s : KIT_DerbyPickScreens())
            v.push_back(s);
        for (KITSCREENSTRUCT &s : v)
            plainbackground(s);
        return v;
    }();
    return all;
}

// The front end's files, each with the folder it goes in (0 the front
// end's, 1 the support folder). Made once in a process: the screens' tests
// write the same set into a folder of their own for every test. Empty when
// a layout does not make its text (said on standard error).
struct FRONTENDFILESTRUCT {
    int support;
    std::string name;
    KITBYTES bytes;
};

static std::vector<FRONTENDFILESTRUCT> makefrontendfiles(void)
{
    std::vector<FRONTENDFILESTRUCT> files;
    std::vector<uint8_t> large = KIT_FontFile(4), small = KIT_FontFile(1);
    for (const KITSCREENSTRUCT &s : KIT_FrontEndScreens()) {
        std::string error;
        std::string text = KIT_FelText(s.lines, &error);
        if (text.empty()) {
            fprintf(stderr, "datakit: %s: %s\n", s.layout, error.c_str());
            return {};
        }
        std::vector<KITENTRYSTRUCT> entries = {{s.layout, KITBYTES(text.begin(), text.end())},
                                               {KITFONT_LARGE, large},
                                               {KITFONT_SMALL, small}};
        entries.insert(entries.end(), s.files.begin(), s.files.end());
        files.push_back({0, s.archive, KIT_Bigf(entries)});
    }
    files.push_back({0, "bgtype.fsh",
                     KIT_BuildShapeFile({{"bg01", background(640, 480, "LOFTBALL").record()},
                                         {"bg00", background(640, 480, nullptr).record()}})});
    files.push_back({0, "sbgtype.fsh", onepicture("sb01", background(320, 240, nullptr))});
    files.push_back({0, "common.fsh", commonfile()});
    files.push_back({0, "blogos.fsh", logos(64)});
    files.push_back({0, "llogos.fsh", logos(32)});
    files.push_back({0, "swapbuts.fsh", swapbuttons()});
    files.push_back({0, "teamnamn.fsh", nameplates(24)});
    files.push_back({0, "teamnm#2.fsh", nameplates(16)});
    files.push_back({0, "questbox.fsh", questionbox()});
    std::vector<KITENTRYSTRUCT> backgrounds;
    for (int club = 0; club < 32; club++)
        backgrounds.push_back({std::to_string(club) + ".fsh", clubbackground(club)});
    files.push_back({0, "zbglogos.big", KIT_Bigf(backgrounds)});
    files.push_back({0, "zfemdl.big", KIT_FeModelArchive()});
    files.push_back({0, "zmisc.big", KIT_Bigf({{"mouse.fsh", pointer()}, {"trdgot18.ffn", large}})});
    KITBYTES pictures = KIT_Bigf({
        {"Legal.fsh", onepicture("legl", notice("LOFTBALL", {"AN INVENTED GAME FOR THIS PROGRAM.",
                                                             "NO LEAGUE, CLUB OR PLAYER IS REAL.",
                                                             "ANY LIKENESS IS A COINCIDENCE."},
                                                0xFF000000, 0xFF202840))},
        {"title.fsh", onepicture("titl", background(640, 480, "LOFTBALL"))},
        {"loading.fsh", onepicture("load", notice("LOADING", {"THE PARK IS BEING PREPARED."}, 0xFF0A1840,
                                                  0xFF1E6E28))},
        {"exit.fsh", onepicture("exit", notice("GOOD GAME", {"THANKS FOR PLAYING LOFTBALL."}, 0xFF0A1840,
                                                0xFF000000))},
    });
    files.push_back({1, "zscreen.big", pictures});
    return files;
}

int KIT_WriteFrontEnd(const std::string &root)
{
    std::filesystem::path frontend = root, support = root;
    for (const KITFOLDERSTRUCT &k : kitfolders) {
        if (strcmp(k.key, "FRONTENDPATH") == 0)
            frontend /= k.folder;
        if (strcmp(k.key, "SUPPORTPATH") == 0)
            support /= k.folder;
    }
    static const std::vector<FRONTENDFILESTRUCT> files = makefrontendfiles();
    if (files.empty())
        return 0;
    for (const FRONTENDFILESTRUCT &f : files)
        if (!KIT_WriteFile(((f.support ? support : frontend) / f.name).string(), f.bytes))
            return 0;
    return 1;
}
