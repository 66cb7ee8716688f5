// The league modes' screens: the season's set-up and team choice, its day
// screen, standings and simulation progress screen, with their pictures
// (icons, league emblems, lettered buttons).
#include <cstdio>
#include <cstring>
#include <string>

#include "game/league/clubs.h"
#include "lib/gfx/pixio.h"
#include "lib/font/font.h"
#include "lib/gfx/shape.h"
#include "tools/datakit/canvas.h"
#include "tools/datakit/fescreenparts.h"
#include "tools/datakit/photos.h"
#include "tools/datakit/shapes.h"

namespace {

// ---------------------------------------------------------------------------
// Pictures.

typedef KITCANVASSTRUCT PICTURE;
// Each entry pairs a picture's id with the bytes record() makes of it. The ids used here are four
// characters long, which is why the computer's mark is written "cpu " with a space at its end, and
// why the numbered frames are one letter and three digits.
typedef std::vector<std::pair<std::string, std::vector<uint8_t>>> PICTURES;

// A word on a plate: the legible icons the screens pick by id.
PICTURE plate(int w, int h, const char *word, uint32_t paper, uint32_t ink, int scale = 1)
{
    // The paper covers the whole plate first; the frame and then the word are drawn over it, so
    // this order has to stay.
    PICTURE p(w, h, paper);
    p.frame(1, 0xFFF0F0F0);
    // The letters are 8 pixels high times the scale, so this centres them from top to bottom: a
    // plate 32 high at scale 2 starts its word at (32 - 16) / 2 = 8. A plate lower than 8 * scale
    // would give a negative start, so h must keep up with the scale.
    p.letters(word, w / 2, (h - 8 * scale) / 2, scale, ink);
    return p;
}

// Buttons with their word on the face, for buttons a screen hides or
// moves (a label beside them would stay behind): sets "xyz" + n, p, h, d.
void letteredset(PICTURES &e, const char *set, const char *word, int width = KITBUTTON_W)
{
    // One row for each picture of a set: the letter added to the set's name, then the colours of
    // the face, its edge and its word. The edge and ink colours are partly shared between rows,
    // but the four face colours all differ, so a state can be told by its face alone.
    static const struct {
        char state;
        uint32_t paper, edge, ink;
    } faces[] = {{'n', 0xFF204A90, 0xFFD8E0F0, 0xFFFFFFFF},
                 {'p', 0xFF123066, 0xFFFFD200, 0xFFFFD200},
                 {'h', 0xFF3C7AD8, 0xFFFFD200, 0xFFFFFFFF},
                 {'d', 0xFF505050, 0xFF909090, 0xFFB0B0B0}};
    for (const auto &f : faces) {
        PICTURE p(width, KITBUTTON_H, f.paper);
        p.frame(2, f.edge);
        // Half the button's height less 4 is the same centring as in plate(), for letters of 8
        // pixels at scale 1. The word is centred on the given width, so a narrow button such as
        // "tgl" with 56 keeps it in the middle.
        p.letters(word, width / 2, KITBUTTON_H / 2 - 4, 1, f.ink);
        // The state letter makes up the fourth character of the id: "cal" gives "caln", "calp",
        // "calh" and "cald". The layouts pass the three letters alone to button(), so a set's name
        // has to be exactly three letters long and spelled the same in both places.
        e.push_back({std::string(set) + f.state, p.record()});
    }
}

// The league emblems and their banners, the user and computer marks, the
// won and lost marks of the calendar.
std::vector<uint8_t> seasonicons(void)
{
    PICTURES e;
    // The sizes of these plates are repeated by hand in the layouts that show them: 48 by 32 for
    // the emblems, 240 by 24 for the banners, 40 by 16 for the user mark. A change here has to be
    // made there as well.
    e.push_back({"Sal2", plate(48, 32, "CL", 0xFFC81E1E, 0xFFFFFFFF, 2).record()});
    e.push_back({"Snl2", plate(48, 32, "FL", 0xFF1E3CC8, 0xFFFFFFFF, 2).record()});
    e.push_back({"TNam", plate(240, 24, "CROWN LEAGUE", 0xFF6A0E0E, 0xFFFFD200, 2).record()});
    e.push_back({"TNna", plate(240, 24, "FRONTIER LEAGUE", 0xFF0E1E6A, 0xFFFFD200, 2).record()});
    e.push_back({"user", plate(40, 16, "USER", 0xFF1E8C3C, 0xFFFFFFFF).record()});
    e.push_back({"cpu ", plate(40, 16, "CPU", 0xFF606060, 0xFFFFFFFF).record()});
    e.push_back({"NBwo", plate(40, 16, "WON", 0xFF1E6EC8, 0xFFFFFFFF).record()});
    e.push_back({"NBlo", plate(40, 16, "LOST", 0xFF8C1E1E, 0xFFFFFFFF).record()});
    // This id is a single picture, yet it has the form of a set's name plus the letter p. A
    // lettered set called "stm" would make the same id, so that name has to stay unused in this
    // file.
    e.push_back({"stmp", plate(64, 24, "CLAIMED", 0xFFE0A000, 0xFF101010).record()});
    letteredset(e, "sts", "STATS");
    letteredset(e, "cal", "CALENDAR");
    letteredset(e, "sta", "STANDINGS");
    letteredset(e, "ros", "ROSTER");
    letteredset(e, "lsv", "LOAD/SAVE");
    letteredset(e, "brk", "BRACKET");
    // The widths given here are those of the buttons in the layouts: 56 for ICONBOXBLACK in the
    // game panels, 40 for the two month buttons of the day screen. The other sets take the default
    // KITBUTTON_W.
    letteredset(e, "tgl", "SWITCH", 56);
    letteredset(e, "mol", "<<", 40);
    letteredset(e, "mor", ">>", 40);

    // The word on the face need not match the names around it: this set goes on the MANAGER and
    // MANAGEROPTION buttons and reads PLAYERS, and "mtc" goes on MATCHUPOPTION and reads SERIES.
    // Renaming the face is free, renaming the set is not.
    letteredset(e, "mgr", "PLAYERS");
    letteredset(e, "mtc", "SERIES");
    return KIT_BuildShapeFile(e);
}

// The day screen's background bands by mode: playoffs, season, series.
std::vector<uint8_t> bands(void)
{
    PICTURES e;
    // The position in this array is the frame number of the day screen's BACKGROUND list, which
    // counts three frames of 640 by 6. A fourth colour would need both the loop's limit and that
    // count raised.
    static const uint32_t colours[3] = {0xFF1E6E28, 0xFF8C1E1E, 0xFF1E3CC8};
    for (int i = 0; i < 3; i++) {
        PICTURE band(640, 6, colours[i]);
        // One letter, three digits and the closing zero fill the five bytes exactly. snprintf cuts
        // off what does not fit, so a frame number of 1000 or more would lose its last digit and
        // repeat another frame's id.
        char id[5];
        snprintf(id, sizeof id, "b%03d", i);
        e.push_back({id, band.record()});
    }
    return KIT_BuildShapeFile(e);
}

// Flow titles where every frame reads the same word: the team screen
// shows frame 6 and the progress screen the flow's own.
std::vector<uint8_t> sametitles(const char *word)
{
    PICTURES e;
    // Thirteen frames, t000 to t012, because the title lists of the layouts are declared with 13
    // frames. Whichever of them is chosen, the same word shows.
    for (int i = 0; i < 13; i++) {
        PICTURE p(400, 28, 0xFF6A1414);
        p.frame(2, 0xFFFFD200);
        // The word is centred as on a plate: 200 is half of the 400 width, and (28 - 16) / 2 = 6
        // for letters at scale 2. The title lists in the layouts are given the same 400 by 28.
        p.letters(word, 200, 6, 2, 0xFFFFFFFF);
        char id[5];
        snprintf(id, sizeof id, "t%03d", i);
        e.push_back({id, p.record()});
    }
    return KIT_BuildShapeFile(e);
}


// ---------------------------------------------------------------------------
// FESCREEN_SEASONSETUP, the season set-up: seven option cyclers.
std::vector<KITFELSTRUCT> setupscreen(void)
{
    // Picture slots are numbered in the order of the loadshape calls after screenhead, the first
    // of them being 3. "flowtitl" is loaded first and gets 3, "arrows" second and gets 4. Swapping
    // two loads, or adding one ahead of them, shifts the slots and makes the elements below draw
    // from the wrong picture file unless this enum follows.
    enum { TITLES = 3, ARROWS = 4 };
    KITFELBUILDER b;
    screenhead(b, "SEASETUP", nullptr);
    b.loadshape(1, "flowtitl");
    b.loadshape(1, "arrows");
    b.shapelist(1, "MODE", 120, 56, 400, 28, TITLES, 0, 13);
    // The first argument of each builder call is the nesting depth: this group stands at 1 and
    // what belongs to it follows at 2. An element after it with depth 1 is outside the group
    // again, as HELP is below. Positions inside a group are still given in screen coordinates.
    b.add(1, "Group", {"SCREEN1", "0", "0", "90", "640", "330", "0", "0"});
    static const struct {
        const char *word, *label, *value;
    } rows[] = {{"MODE", "SEASON TYPE", "SINGLE"},   {"NUMGAMES", "GAMES", "162"},
                {"INNINGS", "INNINGS", "9 INNINGS"}, {"DHRULE", "DESIG. HITTER", "LEAGUE RULE"},
                {"INJURIES", "INJURIES", "ON"},      {"DRAFT", "DRAFT", "OFF"},
                {"USER", "RECORDS", "OFF"}};
    // The rows start at 102 and step by 44, so the seventh is at 102 + 6 * 44 = 366, still within
    // the group, which ends at 90 + 330 = 420. An eighth would start at 410 and run into the foot
    // of the screen, where HELP stands at 424.
    int y = 102;
    for (const auto &r : rows) {
        // The row's word is joined to four fixed parts to name its elements: INNINGS gives
        // INNINGSLABEL, LEFTBUTINNINGS, TEXTINNINGS and RGHTBUTINNINGS. A std::string is needed
        // because two plain character pointers cannot be added.
        std::string w = r.word;
        b.text(2, (w + "LABEL").c_str(), 40, y + 8, 220, 16, SMALL, r.label, 0, GOLD);
        b.button(2, ("LEFTBUT" + w).c_str(), 270, y, 40, KITBUTTON_H, ARROWS, BIG, nullptr, 0, 0, "arl");
        b.text(2, ("TEXT" + w).c_str(), 314, y + 4, 216, 20, BIG, r.value, 1, WHITE);
        b.button(2, ("RGHTBUT" + w).c_str(), 534, y, 40, KITBUTTON_H, ARROWS, BIG, nullptr, 0, 0, "arr");
        y += 44;
    }
    b.button(1, "HELP", 40, 424, KITBUTTON_W, KITBUTTON_H, COMMON, BIG, nullptr); // hidden at entry
    footbuttons(b, "NEXT", "BACK");
    // The doubled backslash puts the two characters backslash and n into the text, not a line
    // break. The last argument names the second button; nullptr leaves the question with one
    // button only.
    question(b, "HELPOVERLAY", "CHOOSE THE SEASON\\nYOU WANT TO PLAY.", "OKBUTTON", nullptr);
    modequestions(b);
    return b.lines;
}

// FESCREEN_SEASONTEAM, the season's team choice: one club at a time with its facts
// and park, the bars that page through the clubs by rank, the claim.
std::vector<KITFELSTRUCT> teamscreen(void)
{
    // These follow the five loads below in order, from "flowtitl" at 3 to "stadphot" at 7. The
    // enum is local because the same name stands for another slot elsewhere: ICONS is 6 here and 7
    // on the day screen.
    enum { TITLES = 3, LOGOS = 4, NAMES = 5, ICONS = 6, PHOTOS = 7 };
    KITFELBUILDER b;
    screenhead(b, "SEATEAM", nullptr);
    b.loadshape(1, "flowtitl");
    b.loadshape(1, "blogos");
    b.loadshape(1, "teamnamn");
    b.loadshape(1, "seaicons");
    b.loadshape(1, "stadphot");
    b.shapelist(1, "MODE", 120, 56, 400, 28, TITLES, 0, 13);
    b.add(1, "Group", {"SCREEN1", "0", "0", "90", "640", "330", "0", "0"});
    // The group spans both boxes: from 16, 608 pixels wide, to 624, which is where FACTBOX ends at
    // 328 + 296. It is itself inside SCREEN1, so its members are at depth 3, while STATS and
    // MANAGER at depth 1 belong to neither group.
    b.add(2, "Group", {"RECTGROUP", "0", "16", "94", "608", "284", "0", "0"});
    b.rect(3, "CLUBBOX", 16, 94, 296, 284, "10,24,60", 170, 1, 1, "216,224,240");
    b.rect(3, "FACTBOX", 328, 94, 296, 284, "10,24,60", 170, 1, 1, "216,224,240");
    b.shapelist(3, "LOGO", 28, 102, 64, 64, LOGOS, 0, KITCLUBS);
    b.shapelist(3, "TEAMNAME", 100, 110, 160, 24, NAMES, 0, KITCLUBS);
    b.shape(3, "SHAPE1", 100, 138, 48, 32, ICONS, "Sal2");
    // The number after the bar's size is its count of positions: 30 here, with RANKTEXT under the
    // bar to name the place, and 7 for HORZSB2 with CATEGORYTEXT under it.
    b.scrollbar(3, "HORZSB1", 52, 178, KITSCROLLBAR + 2 * KITSCROLL, KITSCROLL, 30, "", 0, COMMON);
    b.text(3, "RANKTEXT", 16, 198, 296, 18, SMALL, "RANK 1st", 1, WHITE);
    b.scrollbar(3, "HORZSB2", 52, 222, KITSCROLLBAR + 2 * KITSCROLL, KITSCROLL, 7, "", 0, COMMON);
    b.text(3, "CATEGORYTEXT", 16, 242, 296, 18, SMALL, "ALPHABETICAL", 1, WHITE);
    b.shape(3, "USERSTAMP", 28, 272, 64, 24, ICONS, "stmp");
    b.rect(3, "USERRECT", 100, 270, 200, 28, "0,0,0", 200, 1, 1, "255,210,0");
    b.text(3, "NAMETEXT", 106, 274, 190, 20, BIG, "", 0, WHITE, 1, 1);
    b.button(3, "NAMEBUTTON", 28, 336, KITBUTTON_W, KITBUTTON_H, COMMON, BIG, "CLAIM");
    b.button(3, "RELEASEBUTTON", 176, 336, KITBUTTON_W, KITBUTTON_H, COMMON, BIG, "RELEASE");
    // The caption and the value are separate elements with the same number: FACT1 reads FOUNDED
    // and INFO1 beside it starts empty. The order of the words therefore decides which INFO
    // element belongs to which caption. INFO7 below has no caption and takes the whole width of
    // the box.
    static const char *const facts[6] = {"FOUNDED", "BEST SEASON", "LAST SEASON", "TITLES", "DIVISIONS", "LAST TITLE"};
    for (int i = 0; i < 6; i++) {
        int y = 100 + i * 18;
        b.text(3, ("FACT" + std::to_string(i + 1)).c_str(), 336, y, 120, 16, SMALL, facts[i], 0, GOLD);
        b.text(3, ("INFO" + std::to_string(i + 1)).c_str(), 460, y, 160, 16, SMALL, "", 0, WHITE);
    }
    b.text(3, "INFO7", 328, 212, 296, 18, SMALL, "", 1, GOLD);
    // The 126 by 74 given here is also passed to parkphotos() in KIT_LeagueModeScreens, which
    // makes the pictures for this screen. The two have to be changed together.
    b.shapelist(3, "STADPHOTO", 336, 236, 126, 74, PHOTOS, 0, 33);
    static const struct {
        const char *name, *label;
    } park[] = {{"TEXTCAP", "SEATS"}, {"TEXTFIELD", "FIELD"}, {"TEXTFIELD2", ""}, {"TEXTBUILT", "BUILT"},
                {"TEXTLEFT", "LEFT"}, {"TEXTCENTER", "CENTER"}, {"TEXTRIGHT", "RIGHT"}};
    // Seven rows of 18 run from 236 to 344, and the last ends at 360, inside the box that ends at
    // 378. TEXTFIELD2 has an empty caption but still gets its PARKLABEL3, so the captions are
    // numbered without a gap and the line reads on from FIELD above it.
    for (int i = 0; i < 7; i++) {
        int y = 236 + i * 18;
        b.text(3, ("PARKLABEL" + std::to_string(i + 1)).c_str(), 470, y, 60, 16, SMALL, park[i].label, 0, GOLD);
        b.text(3, park[i].name, 532, y, 88, 16, SMALL, "", 0, WHITE);
    }
    b.button(1, "STATS", 190, 384, KITBUTTON_W, KITBUTTON_H, ICONS, BIG, nullptr, 0, 0, "sts");
    b.button(1, "MANAGER", 330, 384, KITBUTTON_W, KITBUTTON_H, ICONS, BIG, nullptr, 0, 0, "mgr");
    b.button(1, "HELP", 40, 424, KITBUTTON_W, KITBUTTON_H, COMMON, BIG, nullptr); // hidden at entry
    footbuttons(b, "NEXT", "BACK");
    question(b, "NONAME", "NOBODY CLAIMED A CLUB.\\nLET THE COMPUTER PLAY?", "NONAMEYES", "NONAMENO");
    question(b, "OVUSERWARN", "RECORDS NEED ONE CLUB.\\nSTOP KEEPING THEM?", "USERWARNYES", "USERWARNNO");
    question(b, "OVSCHEDULE", "THE SCHEDULE CANNOT BE BUILT.", "SCHEDULEOK", nullptr); // its text set when shown
    question(b, "HELPOVERLAY", "CLAIM A CLUB AND\\nTYPE YOUR NAME.", "OKBUTTON", nullptr);
    modequestions(b);
    return b.lines;
}

// The simulation progress screen: the date, a line score of nine innings
// with runs, hits and errors, and the final score under each club.
std::vector<KITFELSTRUCT> progressscreen(void)
{
    // Both sizes of club logo are loaded: "llogos" in slot 4 for the 32 by 32 ones in the line
    // score, "blogos" in slot 5 for the 64 by 64 ones beside the final score.
    enum { TITLES = 3, SMALLLOGOS = 4, LOGOS = 5 };
    KITFELBUILDER b;
    screenhead(b, "SIMGAME", nullptr);
    b.loadshape(1, "flowtitl");
    b.loadshape(1, "llogos");
    b.loadshape(1, "blogos");
    b.shapelist(1, "SHAPELIST1", 120, 56, 400, 28, TITLES, 0, 13);
    b.text(1, "MONTH", 180, 100, 150, 22, BIG, "", 2, WHITE);
    b.text(1, "DATE", 336, 100, 60, 22, BIG, "", 0, WHITE);
    b.text(1, "YEAR", 400, 100, 70, 22, BIG, "", 0, WHITE);
    b.rect(1, "RECT3", 30, 140, 580, 120, "10,24,60", 200, 1, 1, "216,224,240");
    // The headings take the names TEXT1 to TEXT9, so the clubs' figures below have to start at
    // TEXT10. They stand at 230 to 470 in steps of 30, over the inning columns that the sides
    // compute with the same formula.
    for (int i = 0; i < 9; i++)
        b.text(1, ("TEXT" + std::to_string(i + 1)).c_str(), 230 + i * 30, 148, 30, 18, SMALL,
               std::to_string(i + 1), 1, GOLD);
    static const char *const rhe[3] = {"R", "H", "E"};
    for (int i = 0; i < 3; i++)
        b.text(1, (std::string("LS") + rhe[i]).c_str(), 504 + i * 34, 148, 34, 18, SMALL, rhe[i], 1, GOLD);
    // `first` is the number of a side's first TEXT element. Each side has twelve, nine innings and
    // then runs, hits and errors: the visitors take TEXT10 to TEXT21 and the home club TEXT22 to
    // TEXT33. With another count per side the second `first` has to move too.
    static const struct {
        const char *group, *logo, *name;
        int first, y;
    } sides[2] = {{"AWAYGROUP", "LOGOSETLEFT1", "BOXNAME1", 10, 176}, {"HOMEGROUP", "LOGOSETLEFT2", "BOXNAME2", 22, 216}};
    for (const auto &s : sides) {
        b.add(1, "Group", {s.group, "0", "36", std::to_string(s.y), "568", "36", "0", "0"});
        b.shapelist(2, s.logo, 40, s.y, 32, 32, SMALLLOGOS, 0, KITCLUBS);
        b.text(2, s.name, 78, s.y + 8, 148, 18, SMALL, "", 0, WHITE);
        for (int i = 0; i < 12; i++) {
            // The innings are 30 wide and the three totals 34, so the step changes after the ninth
            // column. Column 8 is at 230 + 240 = 470 and ends at 500; column 9, the runs, starts
            // at 504, and column 11, the errors, at 504 + 68 = 572.
            int x = i < 9 ? 230 + i * 30 : 504 + (i - 9) * 34;
            b.text(2, ("TEXT" + std::to_string(s.first + i)).c_str(), x, s.y + 6, i < 9 ? 30 : 34, 22, BIG, "", 1,
                   WHITE);
        }
    }
    // The element names do not follow the sides: the home club's score is SCOREAWAY1, and the
    // visitors' logo is SHAPELIST3 while the home club's is SHAPELIST2. Go by the rows of this
    // table, left panel first, and not by what a name seems to say.
    static const struct {
        const char *box, *panel, *circle, *rect, *logo, *score;
        int x;
    } finals[2] = {{"HIGHLIGHTBOXL", "RECT10", "AWAYCIRCLE", "RECT2", "SHAPELIST3", "SCOREAWAY", 40},
                   {"HIGHLIGHTBOXR", "RECT1", "HOMECIRCLE", "RECT4", "SHAPELIST2", "SCOREAWAY1", 340}};
    for (const auto &f : finals) {
        // The boxes are drawn from the outside in, each over the one before. The panel lies 6
        // inside this box on all sides (260 - 12 = 248, 110 - 12 = 98), and the score's rectangle
        // lies 4 inside its own backing (120 - 8 = 112, 66 - 8 = 58). Another order would cover
        // the smaller ones.
        b.rect(1, f.box, f.x, 274, 260, 110, "255,210,0", 256, 0, 0, "0,0,0", -1);
        b.rect(1, f.panel, f.x + 6, 280, 248, 98, "240,240,240", 256, 0, 0, "0,0,0");
        b.shapelist(1, f.logo, f.x + 16, 297, 64, 64, LOGOS, 0, KITCLUBS);
        b.rect(1, f.circle, f.x + 120, 296, 120, 66, "10,24,60", 256, 0, 0, "0,0,0", -1);
        b.rect(1, f.rect, f.x + 124, 300, 112, 58, "20,50,110", 256, 1, 1, "255,255,255", -1);
        b.text(1, f.score, f.x + 124, 316, 112, 26, BIG, "", 1, WHITE, 0, 0, 0, "0,0,0", -1);
    }
    b.button(1, "PAUSE", 190, 424, KITBUTTON_W, KITBUTTON_H, COMMON, BIG, "PAUSE");
    b.button(1, "STOP", 340, 424, KITBUTTON_W, KITBUTTON_H, COMMON, BIG, "STOP");
    b.button(1, "FORWARD", 480, 424, KITBUTTON_W, KITBUTTON_H, COMMON, BIG, nullptr, 2); // hidden
    return b.lines;
}

// The standings grid's header font, the screen's third: the big letters on
// a line of 23 pixels, so that the grid's rows are 20.
#define STANDFONT "trdgot23.ffn"
// STANDSLOT is the header font's slot in the grid, STANDLEADING goes to KIT_FontFile when the font
// is made, and STANDROWH sets only the height given to the grid. Changing the row height here does
// not change the font, so the leading and the row height have to be changed together.
enum { STANDSLOT = 2, STANDLEADING = 2, STANDROWH = 20 };

// FESCREEN_STANDINGS, the standings: a division's grid, its league's emblem and
// banner, the six division buttons.
std::vector<KITFELSTRUCT> standingsscreen(void)
{
    enum { ICONS = 3 };
    // The grid below holds 21 columns of figures with six in view at a time. The first column in
    // view can thus be any of 21 - 6 + 1 = 16, which is the number of positions of the bar under
    // it. Adding a column to the grid means adding a position to the bar.
    KITFELBUILDER b;
    screenhead(b, "SEASTAND", "STANDINGS");
    // Fonts and pictures have slots of their own: this load comes before "seaicons", and ICONS is
    // still 3. The macro also names the file packed with this screen in KIT_LeagueModeScreens, so
    // the name loaded and the name packed cannot drift apart.
    b.loadfont(1, STANDFONT, 0);
    b.loadshape(1, "seaicons");
    b.shape(1, "LEAGUELOGO", 24, 98, 48, 32, ICONS, "Sal2");
    b.shape(1, "LEAGUE", 84, 102, 240, 24, ICONS, "TNam");
    b.text(1, "DIVISIONTEXT", 340, 104, 200, 20, BIG, "WEST", 0, GOLD);
    // Rows as tall as the header's font (rows of 20), so that the header
    // and a division's seven slots fill the box; the figures in the small
    // font so that they fit their rows.
    // Six body columns of 79 beside the club names' 146: the column bar's
    // 16 positions then reach the last column.
    b.add(1, "DataGrid",
          {"DATAGRID1", "0", "10", "138", "620", std::to_string(8 * STANDROWH), std::to_string(STANDSLOT), "1", "1",
           "1", "20,40,90", "1", "7", "21", "1", "14,30,70", "1", "24,52,110", "1", "216,224,240", "255,128,0",
           "0,0,0", "0", "0", "256"});
    // As long as the bar's picture, under the grid's right edge, so that
    // the slider stays on its track.
    b.scrollbar(1, "HORZSB1", 630 - (KITSCROLLBAR + 2 * KITSCROLL), 138 + 8 * STANDROWH + 6, KITSCROLLBAR + 2 * KITSCROLL,
                KITSCROLL, 16, "DATAGRID1", 0, COMMON);
    // The element names say AL and NL, the words on the buttons CL and FL. The names are what an
    // element is known by, so the leagues' words can be changed in the second column without
    // touching the first.
    static const struct {
        const char *name, *label;
    } divisions[6] = {{"BUTTONALWEST", "CL WEST"}, {"BUTTONALCNTRL", "CL CENTRAL"}, {"BUTTONALEAST", "CL EAST"},
                      {"BUTTONNLWEST", "FL WEST"}, {"BUTTONNLCNTRL", "FL CENTRAL"}, {"BUTTONNLEAST", "FL EAST"}};
    // Three buttons to a row, one row for each league, in the table's order: number 4, FL CENTRAL,
    // gets column 1 and row 1 and stands at 100 + 160 = 260 across and 340 + 36 = 376 down.
    for (int i = 0; i < 6; i++)
        b.button(1, divisions[i].name, 100 + (i % 3) * 160, 340 + (i / 3) * 36, KITBUTTON_W, KITBUTTON_H, COMMON, SMALL,
                 divisions[i].label);
    b.button(1, "SEASONSTATS", 40, 424, KITBUTTON_W, KITBUTTON_H, COMMON, BIG, "STATS");
    footbuttons(b, "NEXT", "BACK");
    modequestions(b);
    return b.lines;
}

// FESCREEN_DAY, the day screen: two game panels with the groups of a played
// game and of the three modes' coming games, the date and its steps, the
// buttons of the three modes' tables.
std::vector<KITFELSTRUCT> dayscreen(void)
{
    // The slots follow the six loads below, 3 for "flowtitl" to 8 for "bands". A new picture file
    // is best loaded last, so that the numbers before it keep their meaning.
    enum { TITLES = 3, ARROWS = 4, LOGOS = 5, NAMES = 6, ICONS = 7, BANDS = 8 };
    KITFELBUILDER b;
    screenhead(b, "SEADAYS", nullptr);
    b.loadshape(1, "flowtitl");
    b.loadshape(1, "arrows");
    b.loadshape(1, "blogos");
    b.loadshape(1, "teamnamn");
    b.loadshape(1, "seaicons");
    b.loadshape(1, "bands");
    b.shapelist(1, "MODE", 120, 52, 400, 28, TITLES, 0, 13);
    b.shapelist(1, "BACKGROUND", 0, 84, 640, 6, BANDS, 0, 3);
    // SEASONDATEGROUP, PLAYDATE and DATEBAR all lie on the same 240 by 24 at the top of the
    // screen. They are three ways to fill one place, so their texts would run over each other if
    // more than one were shown.
    b.add(1, "Group", {"SEASONDATEGROUP", "0", "200", "92", "240", "24", "0", "0"});
    b.text(2, "SEAMONTH", 200, 94, 120, 22, BIG, "", 2, WHITE);
    b.text(2, "SEADATE", 326, 94, 56, 22, BIG, "", 0, WHITE);
    b.text(2, "SEAYEAR", 380, 94, 60, 22, BIG, "", 0, WHITE);
    b.add(1, "Group", {"PLAYDATE", "0", "200", "92", "240", "24", "0", "0"});
    b.text(2, "PLYTEXT", 160, 94, 320, 22, BIG, "", 1, WHITE);
    b.add(1, "Group", {"DATEBAR", "0", "200", "92", "240", "24", "0", "0"});
    b.text(2, "MONTH", 200, 94, 120, 22, BIG, "", 2, WHITE);
    b.text(2, "DATE", 326, 94, 56, 22, BIG, "", 0, WHITE);
    b.text(2, "YEAR", 380, 94, 60, 22, BIG, "", 0, WHITE);
    // The month steps take their faces from the season's icons and the day steps from the arrows,
    // hence the two different slots in one row of buttons. The outer pair at 100 and 500 moves by
    // months, the inner pair at 148 and 452 by days.
    b.button(1, "MNTHBUTTONLEFT", 100, 92, 40, KITBUTTON_H, ICONS, BIG, nullptr, 0, 0, "mol");
    b.button(1, "DATEBUTTONLEFT", 148, 92, 40, KITBUTTON_H, ARROWS, BIG, nullptr, 0, 0, "arl");
    b.button(1, "DATEBUTTONRIGT", 452, 92, 40, KITBUTTON_H, ARROWS, BIG, nullptr, 0, 0, "arr");
    b.button(1, "MNTHBUTTONRIGT", 500, 92, 40, KITBUTTON_H, ICONS, BIG, nullptr, 0, 0, "mor");
    // The three headings share one line, 122 down, and exclude each other in the same way as the
    // date groups above.
    b.text(1, "HEAD1", 0, 122, 640, 14, SMALL, "TODAY'S GAMES", 1, GOLD);
    b.text(1, "HEAD2", 0, 122, 640, 14, SMALL, "GAMES TO COME", 1, GOLD);
    b.text(1, "HEAD3", 0, 122, 640, 14, SMALL, "GAMES PLAYED", 1, GOLD);
    // The position in this array counts below: 0 is the group that starts out with "0" in its
    // second field, and 1 is the one whose record elements are named with SR.
    static const char *const modegroups[3] = {"UPCOMINGGROUP", "PLAYOFFSGROUP", "TOURNAMENTGROUP"};
    for (int p = 0; p < 2; p++) {
        // The panels are 116 high and 124 apart: the first runs from 140 to 256, the second from
        // 264 to 380, which leaves 10 pixels to the row of buttons at 390.
        int y = 140 + p * 124;
        b.add(1, "Group", {p == 0 ? "DAYGROUP1" : "DAYGROUP2", "0", "20", std::to_string(y), "580", "116", "0", "0"});
        // From here on both panels use the same element names, so DAYMAINBOX or AWAYTEAMLOGO
        // exists twice on this screen. Only the group above them, DAYGROUP1 or DAYGROUP2, tells
        // which panel is meant.
        b.rect(2, "DAYMAINBOX", 20, y, 580, 116, "10,24,60", 190, 1, 1, "216,224,240");
        b.shapelist(2, "AWAYTEAMLOGO", 30, y + 8, 64, 64, LOGOS, 0, KITCLUBS);
        b.shapelist(2, "AWAYTEAMNAME", 100, y + 8, 160, 24, NAMES, 0, KITCLUBS);
        b.shapelist(2, "HOMETEAMLOGO", 526, y + 8, 64, 64, LOGOS, 0, KITCLUBS);
        b.shapelist(2, "HOMETEAMNAME", 360, y + 8, 160, 24, NAMES, 0, KITCLUBS);
        b.text(2, "AT", 260, y + 12, 100, 18, SMALL, "AT", 1, GOLD);
        // PLAYEDGROUP and the three mode groups after it all cover the same 420 by 76 under the
        // clubs' names. The score of a finished game and the starters of a coming one are thus
        // alternatives within a panel.
        b.add(2, "Group", {"PLAYEDGROUP", "0", "100", std::to_string(y + 36), "420", "76", "0", "0"});
        b.text(3, "SCOREAWAY", 100, y + 36, 160, 24, BIG, "", 1, WHITE);
        b.text(3, "SCOREHOME", 360, y + 36, 160, 24, BIG, "", 1, WHITE);
        b.text(3, "PLAYORTEXTAWAY", 100, y + 60, 160, 16, SMALL, "", 1, WHITE);
        b.text(3, "PLAYORTEXTHOME", 360, y + 60, 160, 16, SMALL, "", 1, WHITE);
        b.text(3, "WINLOSETITLEAWY", 100, y + 78, 160, 14, SMALL, "", 1, GOLD);
        b.text(3, "WINLOSETITLEHOM", 360, y + 78, 160, 14, SMALL, "", 1, GOLD);
        b.text(3, "WINLOSEPITCHAWY", 100, y + 94, 160, 16, SMALL, "", 1, WHITE);
        b.text(3, "WINLOSEPITCHHOM", 360, y + 94, 160, 16, SMALL, "", 1, WHITE);
        for (int m = 0; m < 3; m++) {
            // The first of the three groups gets 0 in its second field and the other two get -1.
            // Since they lie on top of each other and hold elements of the same names, at most one
            // can sensibly be up.
            b.add(2, "Group", {modegroups[m], m == 0 ? "0" : "-1", "100", std::to_string(y + 36), "420", "76", "0", "0"});
            // The playoffs' group names its two records SRTEXTAWAY and SRTEXTHOME, the other two
            // groups ORTEXTAWAY and ORTEXTHOME. The series screen's PLAYOFFSGROUP uses the SR
            // names as well.
            const char *record = m == 1 ? "SR" : "OR";
            b.text(3, (std::string(record) + "TEXTAWAY").c_str(), 100, y + 40, 160, 16, SMALL, "", 1, WHITE);
            b.text(3, (std::string(record) + "TEXTHOME").c_str(), 360, y + 40, 160, 16, SMALL, "", 1, WHITE);
            b.text(3, "STARTERAWAY", 100, y + 64, 160, 14, SMALL, "PROBABLE STARTER", 1, GOLD);
            b.text(3, "STARTERHOME", 360, y + 64, 160, 14, SMALL, "PROBABLE STARTER", 1, GOLD);
            b.text(3, "SPTEXTAWAY", 100, y + 80, 160, 16, SMALL, "", 1, WHITE);
            b.text(3, "SPTEXTHOME", 360, y + 80, 160, 16, SMALL, "", 1, WHITE);
            b.shape(3, "USERCPUICON", 290, y + 44, 40, 16, ICONS, "user");
            b.button(3, "ICONBOXBLACK", 282, y + 70, 56, KITBUTTON_H, ICONS, SMALL, nullptr, 0, 0, "tgl");
        }
    }
    // The game bar beside the two panels (140 to 380), as long as its
    // track's picture so that the slider stays on it.
    b.scrollbar(1, "SCROLLBAR", 606, 260 - (KITSCROLLBAR + 2 * KITSCROLL) / 2, KITSCROLL, KITSCROLLBAR + 2 * KITSCROLL, 2,
                "", 1, COMMON);
    // The modes share the places in this row: 180, 320 and 460 each hold one button for the
    // season, one for the playoffs and one for series mode, and 40 holds the season's calendar
    // alone. Buttons of different modes would cover one another if shown together.
    static const struct {
        const char *name, *set;
        int x;
    } tablebuttons[] = {{"SEASONCALENDAR", "cal", 40},  {"SEASONSTANDING", "sta", 180}, {"SEASONROSTER", "ros", 320},
                        {"SEASONLOADSAVE", "lsv", 460}, {"PLAYOFFSCHEDULE", "brk", 180}, {"PLAYOFFROSTER", "ros", 320},
                        {"PLAYOFFLOADSAVE", "lsv", 460}, {"TOURNEYSTANDING", "sta", 180}, {"TOURNEYROSTER", "ros", 320},
                        {"TOURNEYLOADSAVE", "lsv", 460}};
    for (const auto &t : tablebuttons)
        b.button(1, t.name, t.x, 390, KITBUTTON_W, KITBUTTON_H, ICONS, BIG, nullptr, 0, 0, t.set);
    footbuttons(b, "PLAY BALL", "BACK");
    question(b, "OVERLAY2", "PLAY EVERY GAME UP\\nTO THIS DAY?", "YESBUTTON", "NOBUTTON");
    question(b, "OVUSERWARN", "RECORDS WILL STOP.\\nGO ON?", "USERWARNYES", "USERWARNNO");
    question(b, "OVUSERCPU", "A COMPUTER GAME ENDS\\nYOUR RECORDS. GO ON?", "USERCPUYES", "USERCPUNO");
    playgamequestion(b);
    modequestions(b);
    return b.lines;
}

// The calendar's day numbers 1 to 31, in order.
std::vector<uint8_t> daynumbers(void)
{
    PICTURES e;
    // The numbering starts at 1, unlike the other frame files here, so the ids run from n001 to
    // n031. In the calendar's NUM1 list, which counts from 0, day d is the frame at d - 1: the
    // 15th is frame 14.
    for (int d = 1; d <= 31; d++) {
        PICTURE p(20, 14, 0);
        // The paper of 0 has no 0xFF in its top byte as the plates' colours have, so the number
        // does not bring a coloured plate of its own into the cell. The figure is centred on the
        // 20 by 14 picture: 10 across and (14 - 8) / 2 = 3 down.
        p.letters(std::to_string(d).c_str(), 10, 3, 1, 0xFFFFFFFF);
        char id[5];
        snprintf(id, sizeof id, "n%03d", d);
        e.push_back({id, p.record()});
    }
    return KIT_BuildShapeFile(e);
}

// FESCREEN_CALENDAR, the calendar: 35 day cells, the first 35 Groups of the
// layout, five weeks of seven days from Sunday; the month and its steps,
// the club and its selector, the four state colours.
std::vector<KITFELSTRUCT> calendarscreen(void)
{
    enum { ARROWS = 3, SMALLLOGOS = 4, NAMES = 5, ICONS = 6, NUMBERS = 7 };
    // The grid's corner and the size of a cell. The box round the grid, the cells and the weekday
    // headings are all computed from these four, but the buttons under the grid have fixed places
    // and do not move when a cell is made taller.
    enum { X0 = 40, Y0 = 110, CELLW = 80, CELLH = 56 };
    KITFELBUILDER b;
    screenhead(b, "SEACAL", nullptr);
    b.loadshape(1, "arrows");
    // The calendar takes the small logos and the low name plates, 32 by 32 and 160 by 16. The day
    // screen uses "blogos" and "teamnamn" instead, at 64 by 64 and 160 by 24.
    b.loadshape(1, "llogos");
    b.loadshape(1, "teamnm#2");
    b.loadshape(1, "seaicons");
    b.loadshape(1, "calnums");
    b.rect(1, "CALENDARBOX", X0 - 4, Y0 - 4, 7 * CELLW + 8, 5 * CELLH + 8, "10,24,60", 150, 1, 1, "216,224,240");
    // The cells have to stay the first Groups added: a cell is found by its place among them. The
    // box drawn before the loop is a rectangle and does not count, and the questions, which come
    // last, do not disturb the order.
    for (int cell = 0; cell < 35; cell++) {
        // The remainder gives the weekday and the quotient the week. Cell 16 is in column 2 and
        // row 2, at 40 + 160 + 2 = 202 across and 110 + 112 + 2 = 224 down. The 2 added here and
        // the 4 taken from the size leave a gap of 4 between neighbours.
        int x = X0 + cell % 7 * CELLW + 2, y = Y0 + cell / 7 * CELLH + 2;
        b.add(1, "Group", {"DAY" + std::to_string(cell + 1), "0", std::to_string(x), std::to_string(y),
                           std::to_string(CELLW - 4), std::to_string(CELLH - 4), "0", "0"});
        b.rect(2, "INFOBOX", x, y, CELLW - 4, CELLH - 4, "40,40,40", 256, 1, 1, "0,0,0");
        b.shapelist(2, "NUM1", x + 2, y + 2, 20, 14, NUMBERS, 0, 31);
        b.shape(2, "USERCPUICON", x + 34, y + 3, 40, 16, ICONS, "user");
        b.text(2, "TEXT2", x, y + 28, CELLW - 4, 18, BIG, "", 1, WHITE);
        // The highlight takes back those 2 pixels and so frames the full 80 by 56 of the cell,
        // filling the gap round it. It is added after the cell's other elements, and its fill is
        // given as 0 where INFOBOX has 256.
        b.rect(2, "HIGHLIGHT", x - 2, y - 2, CELLW, CELLH, "255,255,0", 0, 3, 3, "255,255,0", -1);
    }
    static const char *const weekdays[7] = {"SUN", "MON", "TUE", "WED", "THU", "FRI", "SAT"};
    for (int c = 0; c < 7; c++)
        b.text(1, ("WEEKDAY" + std::to_string(c + 1)).c_str(), X0 + c * CELLW, Y0 - 18, CELLW, 14, SMALL, weekdays[c],
               1, GOLD);
    // These four rectangles are a single pixel in the screen's corner, because they are there for
    // their colour and not to be looked at. To recolour the days, change the colour text; place
    // and size have no bearing on it.
    b.rect(1, "HOMECOLOR", 0, 0, 1, 1, "30,110,50", 256, 0, 0, "0,0,0", -1);
    b.rect(1, "AWAYCOLOR", 0, 0, 1, 1, "30,60,150", 256, 0, 0, "0,0,0", -1);
    b.rect(1, "PLAYEDCOLOR", 0, 0, 1, 1, "90,90,100", 256, 0, 0, "0,0,0", -1);
    b.rect(1, "OFFCOLOR", 0, 0, 1, 1, "20,24,40", 256, 0, 0, "0,0,0", -1);
    b.shapelist(1, "LOGO2", 24, 56, 32, 32, SMALLLOGOS, 0, KITCLUBS);
    b.shapelist(1, "TEAMNAME", 62, 64, 160, 16, NAMES, 0, KITCLUBS);
    b.button(1, "DATEBUTLEFT", 250, 58, 40, KITBUTTON_H, ARROWS, BIG, nullptr, 0, 0, "arl");
    b.text(1, "TEXT1", 290, 62, 220, 22, BIG, "", 1, WHITE);
    b.button(1, "DATEBUTRIGHT", 510, 58, 40, KITBUTTON_H, ARROWS, BIG, nullptr, 0, 0, "arr");
    b.button(1, "VIEWDAY", 40, 392, KITBUTTON_W, KITBUTTON_H, COMMON, BIG, "VIEW DAY");
    b.scrollbar(1, "HORZSB1", 208, 398, KITSCROLLBAR + 2 * KITSCROLL, KITSCROLL, 30, "", 0, COMMON);
    b.button(1, "GOTOTODAY", 480, 392, KITBUTTON_W, KITBUTTON_H, COMMON, BIG, "TODAY");
    b.button(1, "PLAYBALL", 40, 436, KITBUTTON_W, KITBUTTON_H, COMMON, BIG, "PLAY BALL");
    b.button(1, "BACK", 340, 436, KITBUTTON_W, KITBUTTON_H, COMMON, BIG, "BACK", 2);
    b.button(1, "FORWARD", 480, 436, KITBUTTON_W, KITBUTTON_H, COMMON, BIG, "DONE", 2);
    playgamequestion(b);
    modequestions(b);
    return b.lines;
}

// The awards' title plates (TITLELIST 0-5) and trophies (TROPHYLIST 0-4).
std::vector<uint8_t> awardtitles(void)
{
    // The list position is the title's frame, a000 to a005. It does not match the trophies'
    // numbering below: title 2 is CL MVP while trophy 2 is PIT, and there is one cup fewer than
    // there are titles, so a title's number cannot be used to pick a cup.
    static const char *const words[6] = {"CHAMPIONS", "SERIES MVP", "CL MVP", "FL MVP", "CL TOP PITCHER",
                                         "FL TOP PITCHER"};
    PICTURES e;
    for (int i = 0; i < 6; i++) {
        char id[5];
        snprintf(id, sizeof id, "a%03d", i);
        e.push_back({id, plate(280, 28, words[i], 0xFF6A1414, 0xFFFFD200, 2).record()});
    }
    return KIT_BuildShapeFile(e);
}

// Draws each cup from plain rectangles, in the order the awards screen's TROPHYLIST counts them.
// The five share one shape and differ in metal and word.
std::vector<uint8_t> trophies(void)
{
    static const struct {
        const char *word;
        uint32_t metal;
    } cups[5] = {{"WS", 0xFFE0B000}, {"MVP", 0xFFC0C0D0}, {"PIT", 0xFFB07030}, {"CL", 0xFFE0B000}, {"FL", 0xFFE0B000}};
    PICTURES e;
    for (int i = 0; i < 5; i++) {
        // All parts are symmetric about x = 36, the middle of the 72 width, and meet without a
        // gap: the cup ends at 6 + 44 = 50 where the stem starts, the stem at 70, and the step
        // under it at 78 where the base starts. Moving one part means moving those below it.
        PICTURE p(72, 96, 0);
        p.fill(10, 6, 52, 44, cups[i].metal);   // the cup
        p.fill(2, 12, 8, 20, cups[i].metal);    // handles
        p.fill(62, 12, 8, 20, cups[i].metal);
        p.fill(30, 50, 12, 20, cups[i].metal);  // the stem
        p.fill(14, 70, 44, 8, cups[i].metal);
        p.fill(8, 78, 56, 16, 0xFF402010);      // the base
        p.letters(cups[i].word, 36, 22, 1, 0xFF202020);
        char id[5];
        snprintf(id, sizeof id, "c%03d", i);
        e.push_back({id, p.record()});
    }
    return KIT_BuildShapeFile(e);
}

// FESCREEN_AWARDS, the awards: an award a page, the player's photo and name or
// the champion, his club, the figures in a grid of four rows of three.
std::vector<KITFELSTRUCT> awardscreen(void)
{
    // Seven files are loaded below in this order, so the photo comes last in slot 9. PHOTO is used
    // with the id "slwt", a single picture, where most of the other slots are used as lists of
    // frames.
    enum { TITLES = 3, ARROWS = 4, LOGOS = 5, NAMES = 6, AWARDTITLES = 7, TROPHIES = 8, PHOTO = 9 };
    KITFELBUILDER b;
    screenhead(b, "REWARD1", nullptr);
    b.loadshape(1, "flowtitl");
    b.loadshape(1, "arrows");
    b.loadshape(1, "blogos");
    b.loadshape(1, "teamnamn");
    b.loadshape(1, "awtitles");
    b.loadshape(1, "trophies");
    b.loadshape(1, "awphoto");
    b.shapelist(1, "MODE", 120, 52, 400, 28, TITLES, 0, 13);
    b.rect(1, "AWARDBOX", 16, 90, 320, 326, "10,24,60", 190, 1, 1, "216,224,240");
    b.shapelist(1, "TITLELIST", 36, 98, 280, 28, AWARDTITLES, 0, 6);
    b.shapelist(1, "TROPHYLIST", 36, 134, 72, 96, TROPHIES, 0, 5);
    b.text(1, "TROPHYTEXT", 16, 238, 320, 22, BIG, "", 1, GOLD);
    // PLAYERGROUP and LOGOGROUP are given the same place and size: one is for an award that goes
    // to a player, the other for the champion. They start with opposite values in the second
    // field, 0 and -1.
    b.add(1, "Group", {"PLAYERGROUP", "0", "120", "134", "200", "128", "0", "0"});
    // The frame is a filled rectangle 4 larger than the photo on all sides: 166 and 130 against
    // 170 and 134, 72 by 88 against 64 by 80. It has to be added before the photo, which would
    // otherwise be covered.
    b.rect(2, "PHOTOFRAME", 166, 130, 72, 88, "216,224,240", 256, 0, 0, "0,0,0");
    b.shape(2, "PLAYERPHOTO", 170, 134, 64, 80, PHOTO, "slwt", 0);
    b.text(2, "PLAYERNAME", 16, 266, 320, 22, BIG, "", 1, WHITE);
    b.add(1, "Group", {"LOGOGROUP", "-1", "120", "134", "200", "128", "0", "0"});
    b.text(2, "CHAMPTEXT", 120, 170, 200, 22, BIG, "CHAMPIONS", 1, WHITE);
    b.shapelist(1, "LOGOSETRIGHT", 40, 296, 64, 64, LOGOS, 0, KITCLUBS);
    b.shapelist(1, "TEAMNAMERIGHT", 120, 316, 160, 24, NAMES, 0, KITCLUBS);
    b.button(1, "LEFTBUTTON", 24, 376, 40, KITBUTTON_H, ARROWS, BIG, nullptr, 0, 0, "arl");
    // Six positions, one for each title plate. The bar is only KITSCROLLBAR long, without the 2 *
    // KITSCROLL that the bars of the team screen add, and has a separate arrow button on either
    // side of it.
    b.scrollbar(1, "HORZSB1", 72, 382, KITSCROLLBAR, KITSCROLL, 6, "", 0, COMMON);
    b.button(1, "RIGHTBUTTON", 288, 376, 40, KITBUTTON_H, ARROWS, BIG, nullptr, 0, 0, "arr");
    // The grid's fields are plain strings told apart by position alone. After the place and size
    // comes the font slot: 1 here, 0 in the series standings and STANDSLOT in the division
    // standings. The 4 and the 3 further on are its rows and columns.
    b.add(1, "DataGrid",
          {"DATAGRID1", "0", "364", "94", "240", "320", "1", "0", "0", "0", "0,0,0", "0", "4", "3", "1", "20,40,90", "1",
           "230,230,230", "1", "216,224,240", "255,128,0", "0,0,0", "0", "0", "256"});
    footbuttons(b, "NEXT", "BACK");
    modequestions(b);
    return b.lines;
}

// The playoffs' (55) and series mode's (57) set-up screens: option
// cyclers under the flow title, as on the season's.
struct CYCLERROW {
    // The text element is given in full because its name cannot be built from the word: NUMGAME
    // goes with TEXTNUMBOFGAMES and INNINGS with TEXTNUMOFINNING. The caption's and the two
    // buttons' names are built, so they follow a change of the word.
    const char *word, *label, *text; // the buttons' word, its label, the text element
};
// Builds the layout of setupscreen() from a table of rows, for screens that differ in their name,
// their title's element name and their options. The values start empty here, where the season's
// set-up writes a first value into each.
std::vector<KITFELSTRUCT> cyclerscreen(const char *name, const char *titleelement, const std::vector<CYCLERROW> &rows)
{
    enum { TITLES = 3, ARROWS = 4 };
    KITFELBUILDER b;
    screenhead(b, name, nullptr);
    b.loadshape(1, "flowtitl");
    b.loadshape(1, "arrows");
    b.shapelist(1, titleelement, 120, 56, 400, 28, TITLES, 0, 13);
    b.add(1, "Group", {"SCREEN1", "0", "0", "90", "640", "330", "0", "0"});
    // Up to five rows stand 56 apart, more than five 44 apart. Five rows end with one at 102 + 4 *
    // 56 = 326; seven at that distance would put the last at 438, below the group's end at 420,
    // while at 44 it is at 366. An eighth row would not fit at either step.
    int y = 102, step = rows.size() > 5 ? 44 : 56;
    for (const auto &r : rows) {
        std::string w = r.word;
        b.text(2, (w + "LABEL").c_str(), 40, y + 8, 220, 16, SMALL, r.label, 0, GOLD);
        b.button(2, ("LEFTBUT" + w).c_str(), 270, y, 40, KITBUTTON_H, ARROWS, BIG, nullptr, 0, 0, "arl");
        b.text(2, r.text, 314, y + 4, 216, 20, BIG, "", 1, WHITE);
        b.button(2, ("RGHTBUT" + w).c_str(), 534, y, 40, KITBUTTON_H, ARROWS, BIG, nullptr, 0, 0, "arr");
        y += step;
    }
    b.button(1, "HELP", 40, 424, KITBUTTON_W, KITBUTTON_H, COMMON, BIG, nullptr); // hidden at entry
    footbuttons(b, "NEXT", "BACK");
    question(b, "HELPOVERLAY", "CHOOSE HOW YOU\\nWANT TO PLAY.", "OKBUTTON", nullptr);
    modequestions(b);
    return b.lines;
}

// Five rows, so cyclerscreen() still uses the wide step of 56. A sixth option would close up the
// whole screen to 44.
std::vector<KITFELSTRUCT> playoffsetupscreen(void)
{
    return cyclerscreen("PLYSETUP", "FLOWTITLE",
                        {{"NUMGAME", "SERIES GAMES", "TEXTNUMBOFGAMES"},
                         {"INNINGS", "INNINGS", "TEXTNUMOFINNING"},
                         {"DHRULE", "DESIG. HITTER", "TEXTDHRULE"},
                         {"INJURIES", "INJURIES", "TEXTINJURIES"},
                         {"USER", "RECORDS", "TEXTUSER"}});
}

// Seven rows, the most the narrow step has room for. The title element is TREETITLE here, while
// the playoffs' and the derby's set-up call theirs FLOWTITLE.
std::vector<KITFELSTRUCT> seriessetupscreen(void)
{
    return cyclerscreen("SETSETUP", "TREETITLE",
                        {{"NUMTEAMS", "TEAMS", "TEXTNUMBOFTEAMS"},
                         {"NUMGAME", "GAMES A PAIR", "TEXTNUMBOFGAMES"},
                         {"INNINGS", "INNINGS", "TEXTNUMOFINNING"},
                         {"DHRULE", "DESIG. HITTER", "TEXTDHRULE"},
                         {"INJURIES", "INJURIES", "TEXTINJURIES"},
                         {"DRAFT", "DRAFT", "TEXTDRAFT"},
                         {"USER", "RECORDS", "TEXTUSER"}});
}

// FESCREEN_DERBYSETUP, the derby's set-up: format, rule, length of a turn, records.
std::vector<KITFELSTRUCT> derbysetupscreen(void)
{
    return cyclerscreen("HRDSETUP", "FLOWTITLE",
                        {{"MODE", "FORMAT", "TEXTMODE"},
                         {"RULE", "COUNTING", "TEXTRULE"},
                         {"LENGTH", "LENGTH", "TEXTLENGTH"},
                         {"USER", "RECORDS", "TEXTUSER"}});
}

// FESCREEN_PLAYOFFTEAMS, the playoffs' clubs: four pairings of two slots, the first
// league's on the left; the chosen slot's pairing shows the club steps.
std::vector<KITFELSTRUCT> playoffteamscreen(void)
{
    enum { TITLES = 3, ARROWS = 4, LOGOS = 5, NAMES = 6, ICONS = 7 };
    // The size of one club's slot. Only the slot itself and the widths are computed from these;
    // the distances of 80, 54 and 52 in the loop are written out and assume a height of 52.
    enum { W = 260, H = 52 };
    KITFELBUILDER b;
    screenhead(b, "PLAYTEAM", nullptr);
    b.loadshape(1, "flowtitl");
    b.loadshape(1, "arrows");
    b.loadshape(1, "llogos");
    b.loadshape(1, "teamnm#2");
    b.loadshape(1, "seaicons");
    b.shapelist(1, "MODE", 120, 52, 400, 28, TITLES, 0, 13);
    b.add(1, "Group", {"SCREEN1", "0", "0", "86", "640", "300", "0", "0"});
    b.text(2, "ALTITLE", 40, 88, W, 14, SMALL, "CROWN LEAGUE", 1, GOLD);
    b.text(2, "NLTITLE", 340, 88, W, 14, SMALL, "FRONTIER LEAGUE", 1, GOLD);
    static const char *const pairings[4] = {"ALTOP", "ALBTM", "NLTOP", "NLBTM"};
    for (int p = 0; p < 4; p++) {
        // The first two pairings go to the left column and the last two to the right; within a
        // column the even one is on top. Pairing 3, NLBTM, is thus at 340 across and 250 down.
        int x = p < 2 ? 40 : 340, y = p % 2 == 0 ? 106 : 250;
        for (int k = 0; k < 2; k++) {
            // Slots count through all pairings, two to each: pairing 2 holds slots 4 and 5, the
            // groups TEAMGROUP5 and TEAMGROUP6. The second slot is 80 below the first, which
            // leaves 80 - 52 = 28 pixels between them for the VS or the club steps.
            int slot = 2 * p + k, sy = y + k * 80;
            b.add(2, "Group", {"TEAMGROUP" + std::to_string(slot + 1), "0", std::to_string(x), std::to_string(sy),
                               std::to_string(W), std::to_string(H), "0", "0"});
            b.rect(3, "HIGHLIGHTBOX", x - 3, sy - 3, W + 6, H + 6, "255,210,0", 0, 3, 3, "255,210,0", -1);
            b.rect(3, "LOGOBOX", x, sy, W, H, "240,240,240", 256, 1, 1, "10,24,60");
            b.shapelist(3, "TEAMLOGO", x + 6, sy + 10, 32, 32, LOGOS, 0, KITCLUBS);
            b.shapelist(3, "TEAMNAMEBOX", x + 46, sy + 8, 160, 16, NAMES, 0, KITCLUBS);
            // The seeds start again in the second league: slot 3 is SEED 4 and slot 4 is 4 % 4 + 1
            // = SEED 1.
            b.text(3, "SLOT", x + 46, sy + 28, 160, 18, SMALL, "SEED " + std::to_string(slot % 4 + 1), 0, "10,24,60");
            b.shape(3, "USER", x + 214, sy + 18, 40, 16, ICONS, "user");
        }
        // The pairing's name is joined to both group names, giving VSGROUPALTOP and
        // BUTTONGRPALTOP. The elements inside have the same names in all four pairings and can be
        // told apart only through these groups.
        std::string vs = std::string("VSGROUP") + pairings[p], buttons = std::string("BUTTONGRP") + pairings[p];
        b.add(2, "Group", {vs, "0", std::to_string(x), std::to_string(y + 54), std::to_string(W), "24", "0", "0"});
        b.text(3, "VSTEXT", x, y + 58, W, 20, BIG, "VS", 1, WHITE);
        // This group fills the same 28 pixels as the VS group: it starts at y + 52, where the
        // first slot ends, and its second field is -1 where that of the VS group is 0. Showing the
        // steps therefore means hiding the VS.
        b.add(2, "Group", {buttons, "-1", std::to_string(x), std::to_string(y + 52), std::to_string(W), "28", "0", "0"});
        b.button(3, "BUTTONTOAMRL", x + 70, y + 52, 40, KITBUTTON_H, ARROWS, BIG, nullptr, 0, 0, "arl");
        b.text(3, "CLUBTEXT", x + 110, y + 58, 40, 20, SMALL, "CLUB", 1, WHITE);
        b.button(3, "BUTTONTONATL", x + 150, y + 52, 40, KITBUTTON_H, ARROWS, BIG, nullptr, 0, 0, "arr");
    }
    b.button(1, "STATSOPTION", 190, 390, KITBUTTON_W, KITBUTTON_H, ICONS, BIG, nullptr, 0, 0, "sts");
    b.button(1, "MANAGEROPTION", 330, 390, KITBUTTON_W, KITBUTTON_H, ICONS, BIG, nullptr, 0, 0, "mgr");
    footbuttons(b, "NEXT", "BACK");
    modequestions(b);
    return b.lines;
}

// The bracket's name plates: the clubs' nicknames, then the same lit for
// the chosen final at club + 34.
std::vector<uint8_t> bracketnames(void)
{
    // Thirty-four plates to a half, though nicknames are read for the first 32 only. The row count
    // is also the distance from a club's plain plate to its lit one, so it cannot be cut to 32
    // without moving the lit half.
    enum { ROWS = 34 };
    PICTURES e;
    for (int lit = 0; lit < 2; lit++)
        for (int club = 0; club < ROWS; club++) {
            // The test keeps the index within the first 32 names; clubs 32 and 33 get a blank
            // plate so that the numbering has no hole.
            PICTURE p = plate(140, 16, club < 32 ? CLUBNICKNAMETABLE[club] : "", lit ? 0xFFF8D200 : 0xFF14285A,
                              lit ? 0xFF101010 : 0xFFFFFFFF);
            char id[5];
            // The lit half follows the plain one: club 5 is b005 and, lit, 1 * 34 + 5 = b039. The
            // last is b067, which makes the 68 frames that the bracket's and the series pick's
            // lists are declared with.
            snprintf(id, sizeof id, "b%03d", lit * ROWS + club);
            e.push_back({id, p.record()});
        }
    return KIT_BuildShapeFile(e);
}

// FESCREEN_PLAYOFFBRACKET, the bracket, three screens wide: the first league's two
// rounds on the left, the final in the middle, the second league's on the
// right; each series' wins beside its clubs.
std::vector<KITFELSTRUCT> bracketscreen(void)
{
    enum { TITLES = 3, LOGOS = 4, NAMES = 5, ICONS = 6 };
    enum { W = 190, H = 40 };
    KITFELBUILDER b;
    screenhead(b, "PLYSCHED", nullptr);
    b.loadshape(1, "flowtitl");
    b.loadshape(1, "llogos");
    b.loadshape(1, "brknames");
    b.loadshape(1, "seaicons");
    b.shapelist(1, "MODE", 120, 48, 400, 28, TITLES, 0, 13);
    b.add(1, "Group", {"SCREEN1", "0", "0", "80", "640", "340", "0", "0"});
    // The group is 1920 wide, three times the screen's 640, and the places below are coordinates
    // within that width. The emblems and banners further down are at depth 1, outside it.
    b.add(2, "Group", {"SCROLLGROUP", "0", "0", "120", "1920", "250", "0", "0"});
    // Places by slot: x, y; the score beside the even place.
    static const struct {
        int x, y;
    } places[7] = {{30, 130}, {30, 270}, {1700, 130}, {1700, 270}, {330, 200}, {1400, 200}, {865, 200}};
    // The places mirror each other about the middle: 30 on the left answers to 1920 - 30 - 190 =
    // 1700 on the right, and 330 to 1400. The final at 865 has 865 free on either side. A
    // second-round pairing at 200 is halfway between the two at 130 and 270 that feed it.
    for (int s = 0; s < 7; s++) {
        int x = places[s].x, y = places[s].y;
        // The lines that lead a pairing on to the next round.
        int right = s != 2 && s != 3 && s != 5;
        // The final, pairing 6, leads nowhere and gets no line. The left half's lines start at the
        // slots' right edge, the right half's end at their left edge. At y + H the line lies in
        // the 4 pixels between the two slots.
        if (s != 6)
            b.rect(3, "LINE", right ? x + W : x - 40, y + H, 40, 2, "216,224,240", 256, 0, 0, "0,0,0");
        for (int k = 0; k < 2; k++) {
            // Pairing s holds slots 2s and 2s + 1, so the groups are numbered in the order of the
            // rounds: the first round is TEAMGROUP1 to 8, the second 9 to 12 and the final 13 and
            // 14.
            int slot = 2 * s + k, sy = y + k * (H + 4);
            b.add(3, "Group", {"TEAMGROUP" + std::to_string(slot + 1), "0", std::to_string(x), std::to_string(sy),
                               std::to_string(W), std::to_string(H), "0", "0"});
            b.rect(4, "LOGOBOX", x, sy, W, H, "240,240,240", 256, 0, 0, "0,0,0");
            b.rect(4, "TEAMBOX", x + 2, sy + 2, W - 4, H - 4, "10,24,60", 256, 1, 1, "216,224,240");
            b.shapelist(4, "TEAMLOGO", x + 6, sy + 4, 32, 32, LOGOS, 0, KITCLUBS);
            b.shapelist(4, "TEAMNAME", x + 44, sy + 12, 140, 16, NAMES, 0, 68);
        }
        // The wins stand on the side facing the next round, 6 pixels from the slots. On the right
        // half that is x - 36, because the column is 30 wide. The final counts as a left-half
        // pairing and has its wins on the right.
        int sx = right ? x + W + 6 : x - 36;
        b.add(3, "Group", {"SCORE" + std::to_string(s + 1), "-1", std::to_string(sx), std::to_string(y),
                           "30", std::to_string(2 * H + 4), "0", "0"});
        // TEXT1 is beside the pairing's first club and TEXT2 beside its second: both are 10 below
        // the top of their slot, the second slot starting at y + H + 4. The line at y + H passes
        // between the two figures.
        b.text(4, "TEXT1", sx, y + 10, 30, 22, BIG, "0", 1, GOLD);
        b.text(4, "TEXT2", sx, y + H + 14, 30, 22, BIG, "0", 1, GOLD);
    }
    b.text(3, "FINALTEXT", 865, 170, W, 20, BIG, "FINAL", 1, GOLD);
    b.shape(1, "ALLOGO", 30, 84, 48, 32, ICONS, "Sal2");
    b.shape(1, "ALTITLE", 84, 88, 240, 24, ICONS, "TNam");
    b.shape(1, "NLLOGO", 962, 84, 48, 32, ICONS, "Snl2");
    b.shape(1, "NLTITLE", 476, 88, 240, 24, ICONS, "TNna");
    b.button(1, "PLYSTATSOPTION", 180, 380, KITBUTTON_W, KITBUTTON_H, ICONS, BIG, nullptr, 0, 0, "sts");
    b.button(1, "MATCHUPOPTION", 340, 380, KITBUTTON_W, KITBUTTON_H, ICONS, BIG, nullptr, 0, 0, "mtc");
    b.button(1, "HELP", 40, 424, KITBUTTON_W, KITBUTTON_H, COMMON, BIG, nullptr); // hidden at entry
    footbuttons(b, "NEXT", "BACK");
    question(b, "HELPOVERLAY", "CHOOSE A SERIES TO\\nSEE ITS GAMES.", "OKBUTTON", nullptr);
    modequestions(b);
    return b.lines;
}

// FESCREEN_PLAYOFFSERIES, a playoff series' games: two dated game panels as on the day
// screen, with the scroll bar through the series.
std::vector<KITFELSTRUCT> seriesviewscreen(void)
{
    // This layout loads no flow title, so the logos are first and take slot 3. The numbers of the
    // day screen cannot be carried over with its panel code.
    enum { LOGOS = 3, NAMES = 4, ICONS = 5 };
    KITFELBUILDER b;
    screenhead(b, "SEAVIEW", nullptr);
    b.loadshape(1, "blogos");
    b.loadshape(1, "teamnamn");
    b.loadshape(1, "seaicons");
    // The two headings share one place: the first is for a series with games to come, the second
    // for one that is over.
    b.text(1, "UPCOMINGGAMES", 0, 92, 640, 18, BIG, "GAMES OF THE SERIES", 1, GOLD);
    b.text(1, "PLAYEDGAMES", 0, 92, 640, 18, BIG, "THE SERIES IS OVER", 1, GOLD);
    for (int p = 0; p < 2; p++) {
        // The panels are 132 high, 16 more than the day screen's, to make room for a date of their
        // own. They run from 116 to 248 and from 256 to 388.
        int y = 116 + p * 140;
        b.add(1, "Group", {p == 0 ? "DAYGROUP1" : "DAYGROUP2", "0", "20", std::to_string(y), "580", "132", "0", "0"});
        b.rect(2, "DAYMAINBOX", 20, y, 580, 132, "10,24,60", 190, 1, 1, "216,224,240");
        b.text(2, "MONTH", 160, y + 4, 120, 18, BIG, "", 2, WHITE);
        b.text(2, "DATE", 286, y + 4, 56, 18, BIG, "", 0, WHITE);
        b.text(2, "YEAR", 350, y + 4, 60, 18, BIG, "", 0, WHITE);
        // Below the date line the panel repeats the day screen's, with t in the place of that
        // panel's y + 8: the score is at t + 28 here and at y + 36 there. A change to the
        // arrangement of one panel has to be carried to the other by hand.
        int t = y + 24;
        b.shapelist(2, "AWAYTEAMLOGO", 30, t, 64, 64, LOGOS, 0, KITCLUBS);
        b.shapelist(2, "AWAYTEAMNAME", 100, t, 160, 24, NAMES, 0, KITCLUBS);
        b.shapelist(2, "HOMETEAMLOGO", 526, t, 64, 64, LOGOS, 0, KITCLUBS);
        b.shapelist(2, "HOMETEAMNAME", 360, t, 160, 24, NAMES, 0, KITCLUBS);
        b.text(2, "AT", 260, t + 4, 100, 18, SMALL, "AT", 1, GOLD);
        b.add(2, "Group", {"PLAYEDGROUP", "0", "100", std::to_string(t + 28), "420", "76", "0", "0"});
        b.text(3, "SCOREAWAY", 100, t + 28, 160, 24, BIG, "", 1, WHITE);
        b.text(3, "SCOREHOME", 360, t + 28, 160, 24, BIG, "", 1, WHITE);
        b.text(3, "PLAYORTEXTAWAY", 100, t + 52, 160, 16, SMALL, "", 1, WHITE);
        b.text(3, "PLAYORTEXTHOME", 360, t + 52, 160, 16, SMALL, "", 1, WHITE);
        b.text(3, "WINLOSETITLEAWY", 100, t + 70, 160, 14, SMALL, "", 1, GOLD);
        b.text(3, "WINLOSETITLEHOM", 360, t + 70, 160, 14, SMALL, "", 1, GOLD);
        b.text(3, "WINLOSEPITCHAWY", 100, t + 86, 160, 16, SMALL, "", 1, WHITE);
        b.text(3, "WINLOSEPITCHHOM", 360, t + 86, 160, 16, SMALL, "", 1, WHITE);
        // Of the day screen's three mode groups only the playoffs' is needed here. It lies on the
        // same area as PLAYEDGROUP and starts with -1 where that one has 0.
        b.add(2, "Group", {"PLAYOFFSGROUP", "-1", "100", std::to_string(t + 28), "420", "76", "0", "0"});
        b.text(3, "SRTEXTAWAY", 100, t + 32, 160, 16, SMALL, "", 1, WHITE);
        b.text(3, "SRTEXTHOME", 360, t + 32, 160, 16, SMALL, "", 1, WHITE);
        b.text(3, "STARTERAWAY", 100, t + 56, 160, 14, SMALL, "PROBABLE STARTER", 1, GOLD);
        b.text(3, "STARTERHOME", 360, t + 56, 160, 14, SMALL, "PROBABLE STARTER", 1, GOLD);
        b.text(3, "SPTEXTAWAY", 100, t + 72, 160, 16, SMALL, "", 1, WHITE);
        b.text(3, "SPTEXTHOME", 360, t + 72, 160, 16, SMALL, "", 1, WHITE);
        b.shape(3, "USERCPUICON", 290, t + 36, 40, 16, ICONS, "user");
        b.button(3, "ICONBOXBLACK", 282, t + 62, 56, KITBUTTON_H, ICONS, SMALL, nullptr, 0, 0, "tgl");
    }
    // The game bar beside the two panels (116 to 388), as long as its
    // track's picture so that the slider stays on it.
    b.scrollbar(1, "SCROLLBAR", 606, 252 - (KITSCROLLBAR + 2 * KITSCROLL) / 2, KITSCROLL, KITSCROLLBAR + 2 * KITSCROLL, 2,
                "", 1, COMMON);
    footbuttons(b, "NEXT", "BACK");
    modequestions(b);
    return b.lines;
}

// FESCREEN_SERIESSTANDINGS, series mode's standings: one grid of the picked clubs.
std::vector<KITFELSTRUCT> seriesstandingsscreen(void)
{
    enum { TITLES = 3 };
    KITFELBUILDER b;
    screenhead(b, "SERSTAND", nullptr);
    b.loadshape(1, "flowtitl");
    b.shapelist(1, "MODE", 120, 52, 400, 28, TITLES, 0, 13);
    b.add(1, "Group", {"SCREEN1", "0", "0", "86", "640", "330", "0", "0"});
    b.add(2, "DataGrid",
          {"DATAGRID1", "0", "26", "110", "588", "153", "0", "1", "1", "1", "20,40,90", "1", "9", "7", "1",
           "14,30,70", "1", "24,52,110", "1", "216,224,240", "255,128,0", "0,0,0", "0", "0", "256"});
    b.button(1, "STATS", 40, 380, KITBUTTON_W, KITBUTTON_H, COMMON, BIG, "STATS");
    b.button(1, "HELP", 40, 424, KITBUTTON_W, KITBUTTON_H, COMMON, BIG, nullptr); // hidden at entry
    footbuttons(b, "NEXT", "BACK");
    question(b, "HELPOVERLAY", "THE SERIES SO FAR.", "OKBUTTON", nullptr);
    modequestions(b);
    return b.lines;
}

// FESCREEN_SERIESWINNER, series mode's winner: the leader's logo and name plate.
std::vector<KITFELSTRUCT> serieswinnerscreen(void)
{
    enum { TITLES = 3, LOGOS = 4, NAMES = 5 };
    KITFELBUILDER b;
    screenhead(b, "SERWINER", nullptr);
    b.loadshape(1, "flowtitl");
    b.loadshape(1, "blogos");
    b.loadshape(1, "teamnamn");
    // The title list is given 12 where most screens give 0. Its 13 frames count from 0, so 12 is
    // the last of them; the series pick's title does the same.
    b.shapelist(1, "FLOWTITLE", 120, 52, 400, 28, TITLES, 12, 13);
    b.add(1, "Group", {"SCREEN1", "0", "0", "86", "640", "330", "0", "0"});
    b.text(2, "WINNERTEXT", 0, 130, 640, 24, BIG, "THE SERIES WINNER", 1, GOLD);
    b.shapelist(2, "LOGO", 288, 180, 64, 64, LOGOS, 0, KITCLUBS);
    b.shapelist(2, "TEAMNAME1", 240, 260, 160, 24, NAMES, 0, KITCLUBS);
    b.button(1, "HELP", 40, 424, KITBUTTON_W, KITBUTTON_H, COMMON, BIG, nullptr); // hidden at entry
    footbuttons(b, "NEXT", "BACK");
    question(b, "HELPOVERLAY", "THE CLUB THAT LED\\nTHE SERIES.", "OKBUTTON", nullptr);
    modequestions(b);
    return b.lines;
}

// The two leagues' emblems as frames 0 and 1.
std::vector<uint8_t> leagueframes(void)
{
    // The emblems are the same as "Sal2" and "Snl2" in seasonicons(), made again with numbered ids
    // because LEAGUESHAPE is a list that is stepped by frame: 0 for the first league, 1 for the
    // second. The words and colours are written out in both places and have to be kept alike.
    PICTURES e;
    e.push_back({"l000", plate(48, 32, "CL", 0xFFC81E1E, 0xFFFFFFFF, 2).record()});
    e.push_back({"l001", plate(48, 32, "FL", 0xFF1E3CC8, 0xFFFFFFFF, 2).record()});
    return KIT_BuildShapeFile(e);
}

// FESCREEN_SERIESTEAMS, series mode's club pick: the current club paged by rank as
// on the season's team screen, its claim, the pick area, eight slots.
std::vector<KITFELSTRUCT> seriespickscreen(void)
{
    // "brknames" is loaded here as well as on the bracket: its plates are 140 wide, which suits
    // the narrow slots on the right, while the current club has the large plate of 160 by 24.
    enum { TITLES = 3, LOGOS = 4, NAMES = 5, ICONS = 6, PLATES = 7, LEAGUES = 8 };
    KITFELBUILDER b;
    screenhead(b, "SERTEAM8", nullptr);
    b.loadshape(1, "flowtitl");
    b.loadshape(1, "blogos");
    b.loadshape(1, "teamnamn");
    b.loadshape(1, "seaicons");
    b.loadshape(1, "brknames");
    b.loadshape(1, "leagues");
    b.shapelist(1, "FLOWTITLE", 120, 52, 400, 28, TITLES, 12, 13);
    b.add(1, "Group", {"SCREEN1", "0", "0", "86", "640", "300", "0", "0"});
    b.rect(2, "CLUBBOX", 16, 92, 296, 286, "10,24,60", 170, 1, 1, "216,224,240");
    b.shapelist(2, "LOGO", 28, 100, 64, 64, LOGOS, 0, KITCLUBS);
    b.shapelist(2, "TEAMNAME", 100, 108, 160, 24, NAMES, 0, KITCLUBS);
    b.shapelist(2, "LEAGUESHAPE", 100, 136, 48, 32, LEAGUES, 0, 2);
    b.scrollbar(2, "HORZSB1", 52, 176, KITSCROLLBAR + 2 * KITSCROLL, KITSCROLL, 30, "", 0, COMMON);
    b.text(2, "RANKTEXT", 16, 196, 296, 18, SMALL, "RANK 1st", 1, WHITE);
    b.scrollbar(2, "HORZSB2", 52, 220, KITSCROLLBAR + 2 * KITSCROLL, KITSCROLL, 7, "", 0, COMMON);
    b.text(2, "CATEGORYTEXT", 16, 240, 296, 18, SMALL, "ALPHABETICAL", 1, WHITE);
    b.shape(2, "USERSTAMP", 28, 268, 64, 24, ICONS, "stmp");
    b.rect(2, "USERRECT", 100, 266, 200, 28, "0,0,0", 200, 1, 1, "255,210,0");
    b.text(2, "NAMETEXT", 106, 270, 190, 20, BIG, "", 0, WHITE, 1, 1);
    b.button(2, "NAMEBUTTON", 28, 334, KITBUTTON_W, KITBUTTON_H, COMMON, BIG, "CLAIM");
    b.button(2, "RELEASEBUTTON", 176, 334, KITBUTTON_W, KITBUTTON_H, COMMON, BIG, "RELEASE");
    b.add(2, "Group", {"INPUTGROUP", "0", "328", "92", "296", "40", "0", "0"});
    b.rect(3, "INPUTBOX", 328, 92, 296, 40, "30,110,50", 220, 1, 1, "255,210,0");
    b.text(3, "INPUTTEXT", 328, 102, 296, 20, BIG, "PICK THIS CLUB", 1, WHITE);
    for (int s = 0; s < 8; s++) {
        // Two columns of four, filled downwards: slot 5 is in the second column, at 482 across and
        // 144 + 56 = 200 down. The last row ends at 312 + 48 = 360.
        int x = s < 4 ? 332 : 482, y = 144 + (s % 4) * 56;
        std::string n = std::to_string(s + 1);
        b.add(2, "Group", {"GROUP" + n, "0", std::to_string(x), std::to_string(y), "140", "48", "0", "0"});
        b.rect(3, "SLOTBOX", x, y, 140, 48, "10,24,60", 200, 1, 1, "216,224,240");
        b.text(3, "SLOTTEXT", x, y + 4, 140, 14, SMALL, "TEAM " + n, 1, GOLD);
        // The slot's number is part of this name, TEAMNAME1 to TEAMNAME8, which keeps it apart
        // from the current club's TEAMNAME in the box on the left.
        b.shapelist(3, ("TEAMNAME" + n).c_str(), x, y + 24, 140, 16, PLATES, 0, 68);
    }
    b.button(1, "STATSOPTION", 190, 390, KITBUTTON_W, KITBUTTON_H, ICONS, BIG, nullptr, 0, 0, "sts");
    b.button(1, "MANAGEROPTION", 330, 390, KITBUTTON_W, KITBUTTON_H, ICONS, BIG, nullptr, 0, 0, "mgr");
    b.button(1, "HELP", 40, 424, KITBUTTON_W, KITBUTTON_H, COMMON, BIG, nullptr); // hidden at entry
    footbuttons(b, "NEXT", "BACK");
    question(b, "HELPOVERLAY", "PICK THE CLUBS OF\\nTHE SERIES.", "OKBUTTON", nullptr);
    modequestions(b);
    return b.lines;
}

} // namespace

// Puts the screens together: each entry has the archive's name, the layout's file name, the layout
// itself and the files packed with it. A name given to loadshape in a layout has to appear here
// with .fsh added, unless it is one of the club files "blogos", "llogos", "teamnamn" and
// "teamnm#2", which are not packed with these screens.
std::vector<KITSCREENSTRUCT> KIT_LeagueModeScreens(void)
{
    // The icons and titles are made once and copied into each screen that lists them, so every
    // archive carries its own full set, even where its layout uses only a few of the pictures.
    std::vector<uint8_t> icons = seasonicons(), titles = flowtitles();
    // Most screens with a title take the common `titles`; the team screen has its own file, made
    // by sametitles(), under the same name "flowtitl.fsh", so its layout needs no difference. The
    // order of the files within an entry is free, as the slots follow the loadshape calls and not
    // this table.
    return {
        {"zseasetu.big", "seasetup.fel", setupscreen(), {{"flowtitl.fsh", titles}, {"arrows.fsh", arrowbuttons()}}},
        {"zseateam.big", "seateam.fel", teamscreen(),
         {{"flowtitl.fsh", sametitles("SEASON")}, {"seaicons.fsh", icons}, {"stadphot.fsh", parkphotos(126, 74)}}},
        {"zsimgame.big", "simgame.fel", progressscreen(), {{"flowtitl.fsh", titles}}},
        {"zseasta.big", "seastand.fel", standingsscreen(),
         {{"seaicons.fsh", icons}, {STANDFONT, KIT_FontFile(4, STANDLEADING)}}},
        {"zplysetp.big", "plysetup.fel", playoffsetupscreen(), {{"flowtitl.fsh", titles}, {"arrows.fsh", arrowbuttons()}}},
        {"zsetsetp.big", "setsetup.fel", seriessetupscreen(), {{"flowtitl.fsh", titles}, {"arrows.fsh", arrowbuttons()}}},
        {"zhrdsup.big", "hrdsetup.fel", derbysetupscreen(), {{"flowtitl.fsh", titles}, {"arrows.fsh", arrowbuttons()}}},
        {"zplyteam.big", "playteam.fel", playoffteamscreen(),
         {{"flowtitl.fsh", titles}, {"arrows.fsh", arrowbuttons()}, {"seaicons.fsh", icons}}},
        {"zaward.big", "reward1.fel", awardscreen(),
         {{"flowtitl.fsh", titles},
          {"arrows.fsh", arrowbuttons()},
          {"awtitles.fsh", awardtitles()},
          {"trophies.fsh", trophies()},
          {"awphoto.fsh", KIT_SilhouettePhoto()}}},
        {"zseacal.big", "seacal.fel", calendarscreen(),
         {{"arrows.fsh", arrowbuttons()}, {"seaicons.fsh", icons}, {"calnums.fsh", daynumbers()}}},
        {"zplysch.big", "plysched.fel", bracketscreen(),
         {{"flowtitl.fsh", titles}, {"brknames.fsh", bracketnames()}, {"seaicons.fsh", icons}}},
        {"zplyser.big", "seaview.fel", seriesviewscreen(), {{"seaicons.fsh", icons}}},
        {"zserstnd.big", "serstand.fel", seriesstandingsscreen(), {{"flowtitl.fsh", titles}}},
        {"zserwinr.big", "serwiner.fel", serieswinnerscreen(), {{"flowtitl.fsh", titles}}},
        {"zserpick.big", "serteam8.fel", seriespickscreen(),
         {{"flowtitl.fsh", titles}, {"seaicons.fsh", icons}, {"brknames.fsh", bracketnames()},
          {"leagues.fsh", leagueframes()}}},
        {"zseadays.big", "seadays.fel", dayscreen(),
         {{"flowtitl.fsh", titles}, {"arrows.fsh", arrowbuttons()}, {"seaicons.fsh", icons}, {"bands.fsh", bands()}}},
    };
}
