// The derby's first screens' layouts: the pick screen (the all-star
// rosters and the chosen batters) and the controller screen (who bats each
// entrant), with the all-star teams' logos and names, the controller icons
// and the derby's format banners.
#include <cmath>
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

// Row height in pixels and row counts: the team list is 11 * 22 = 242 pixels tall, the chosen list
// 8 * 22 = 176.
constexpr int ROWH = 22, LISTROWS = 11, ENTRANTS = 8;
// 25 icons are six kinds of four and the computer's; drawing and layout share these sizes.
enum { ICON_W = 56, ICON_H = 32, ICONS = 25 };
enum { PHOTO_W = 88, PHOTO_H = 112 };

// Picture names with their encoded records, in the order they go into a shape file.
typedef std::vector<std::pair<std::string, std::vector<uint8_t>>> ENTRIES;

// Makes a picture name such as "a001".
std::string id(char letter, int n)
{
    // Holds exactly a letter, three digits and the closing zero, so n must stay within 0 to 999;
    // snprintf would cut a longer name short.
    char s[5];
    snprintf(s, sizeof s, "%c%03d", letter, n);
    return s;
}

// The two all-star teams (rows 30 and 31): a star on a disk, and a plate.
const uint32_t starcolours[2] = {0xFFB0141E, 0xFF14329C};
const char *const starnames[2] = {"CROWN STARS", "FRONTIER STARS"};

// Draws pictures a000 and a001. The discs go down first, radius 31 and then 28, which leaves a
// light rim three pixels wide, and the star is set over them pixel by pixel.
std::vector<uint8_t> allstarlogos(void)
{
    ENTRIES e;
    for (int t = 0; t < 2; t++) {
        KITCANVASSTRUCT c(64, 64, 0);
        c.disk(32, 32, 31, 0xFFF0F0F0);
        c.disk(32, 32, 28, starcolours[t]);
        // A five-pointed star: points inside the outline of five spikes.
        for (int y = 0; y < 64; y++)
            for (int x = 0; x < 64; x++) {
                // r is the squared distance from the star's centre, which sits one pixel below the
                // centre of the discs.
                double dx = x - 32, dy = y - 33, r = dx * dx + dy * dy;
                double a = 0;
                if (r > 0)
                    a = std::atan2(dx, -dy);
                // Folds the angle into one of five wedges of 72 degrees (1.2566371), with k
                // running from about -0.628 to 0.628 across it. The five full turns added first
                // (31.4159265) keep fmod's argument positive, as atan2 can return down to -pi.
                double k = std::fmod(a + 31.4159265, 1.2566371) - 0.6283185;
                // The outline's distance from the centre falls evenly from 22 in the middle of a
                // wedge to 9 at its edges; halfway, with k at 0.314, it is 15.5. Being positive,
                // it can be squared and compared with r without a square root.
                double limit = 22 - 13 * (k < 0 ? -k : k) / 0.6283185;
                if (r <= limit * limit)
                    c.set(x, y, 0xFFFFD200);
            }
        e.push_back({id('a', t), c.record()});
    }
    return KIT_BuildShapeFile(e);
}

std::vector<uint8_t> allstarnames(void)
{
    ENTRIES e;
    for (int t = 0; t < 2; t++) {
        KITCANVASSTRUCT c(160, 24, starcolours[t]);
        c.frame(1, 0xFFF0F0F0);
        // Eight-pixel letters with their top at 8 leave equal space above and below in a plate 24
        // high. "FRONTIER STARS" takes 14 * 8 = 112 of the 160 pixels.
        c.letters(starnames[t], 80, 8, 1, 0xFFFFFFFF);
        e.push_back({id('s', t), c.record()});
    }
    return KIT_BuildShapeFile(e);
}

// Controller icons 0-24: four keyboards, then four of each pad kind
// (eight, four and two buttons; 16-23 the ten-button pads, which the
// screen shows as the four-button ones), each with its number, and 24 the
// computer's screen.
std::vector<uint8_t> controllericons(void)
{
    ENTRIES e;
    for (int i = 0; i < ICONS; i++) {
        KITCANVASSTRUCT c(ICON_W, ICON_H, 0);
        // Icon 9, for example, is kind 2, number 1, and so is lettered "2".
        int kind = i / 4, number = i % 4;
        // Tested ahead of the kinds, because 24 / 4 gives kind 6, which would otherwise be drawn
        // as a pad.
        if (i == ICONS - 1) {
            c.fill(10, 2, 36, 22, 0xFFD8E0F0);
            c.fill(13, 5, 30, 16, 0xFF102450);
            c.fill(22, 24, 12, 3, 0xFFD8E0F0);
            c.fill(14, 27, 28, 3, 0xFFD8E0F0);
            c.letters("CPU", 28, 9, 1, 0xFFFFD200);
        } else if (kind == 0) {
            c.fill(2, 8, 44, 20, 0xFF2A5CAA);
            c.outline(2, 8, 44, 20, 0xFFD8E0F0);
            // Three rows of six keys, each 5 x 3 with a two-pixel gap; the last column ends at x
            // 44, just inside the outline.
            for (int r = 0; r < 3; r++)
                for (int k = 0; k < 6; k++)
                    c.fill(5 + k * 7, 11 + r * 5, 5, 3, 0xFFE0E8FF);
        } else {
            // Kinds 4 and 5 (icons 16 to 23) share the last colour.
            uint32_t body = kind == 1 ? 0xFF1E8C3C : kind == 2 ? 0xFFE06010 : kind == 3 ? 0xFF7A1EA0 : 0xFF8C1E50;
            c.disk(12, 18, 10, body);
            c.disk(36, 18, 10, body);
            // Joins the two discs into one body: 21 rows from y 8 match the span of a disc of
            // radius 10 centred on 18.
            c.fill(12, 8, 24, 21, body);
            c.fill(6, 17, 10, 3, 0xFFE0E8FF);
            c.fill(10, 13, 3, 10, 0xFFE0E8FF);
            // The dots tell the kinds apart and are not a count of the pad's real buttons. They
            // fill a grid two wide, so three dots stand at (32, 14), (38, 14) and (32, 20).
            int buttons = kind == 1 ? 4 : kind == 2 ? 3 : 2;
            for (int b = 0; b < buttons; b++)
                c.disk(32 + (b % 2) * 6, 14 + (b / 2) * 6, 2, 0xFFFFD200);
        }
        // The computer has no number; 24 % 4 is 0 and would letter it "1".
        if (i != ICONS - 1) {
            char n[2] = {(char)('1' + number), 0};
            // The digit covers x 47 to 54, clear of the pad, whose right disc ends at 46.
            c.letters(n, 51, 12, 1, 0xFFFFFFFF);
        }
        e.push_back({id('i', i), c.record()});
    }
    return KIT_BuildShapeFile(e);
}

// The derby's format over the entrants: pictures 2 (regular) and 3
// (tournament); 0 and 1 blank.
std::vector<uint8_t> formatbanners(void)
{
    // The place in this table is the picture number, so the two empty entries must stay for the
    // formats to remain 2 and 3.
    static const char *const words[4] = {"", "", "REGULAR DERBY", "TOURNAMENT"};
    ENTRIES e;
    for (int i = 0; i < 4; i++) {
        KITCANVASSTRUCT c(200, 20, 0);
        if (words[i][0] != 0)
            c.letters(words[i], 100, 6, 1, 0xFFFFD200);
        // Added for the blank pictures too, so that f002 and f003 keep their places.
        e.push_back({id('f', i), c.record()});
    }
    return KIT_BuildShapeFile(e);
}

// The silhouette the photo element starts with.
std::vector<uint8_t> silhouette(void)
{
    // A head and shoulders in one colour on a plain ground. The name "slwt" given below is the one
    // controllerscreen asks for in its PLAYERPHOTO element.
    KITCANVASSTRUCT c(PHOTO_W, PHOTO_H, 0xFF3A4A64);
    c.disk(PHOTO_W / 2, 40, 20, 0xFF9AA4B4);
    for (int y = 66; y < PHOTO_H; y++)
        for (int x = 0; x < PHOTO_W; x++) {
            int dx = x - PHOTO_W / 2, dy = y - 118;
            // The shoulders are the top of a circle of radius 46 centred below the picture's
            // bottom edge. Row 73 is the first one touched, which leaves a gap under the head,
            // whose last row is 60.
            if (dx * dx + dy * dy < 46 * 46)
                c.set(x, y, 0xFF9AA4B4);
        }
    return KIT_BuildShapeFile({{"slwt", c.record()}});
}

// A row target: a Rect that takes clicks, drawn only while lit.
void rowtarget(KITFELBUILDER &b, int depth, const char *name, int x, int y, int w, int h, int state = 0)
{
    // The values are positional text, so each must keep its place; state is the second, straight
    // after the name.
    b.add(depth, "Rect", {name, std::to_string(state), std::to_string(x), std::to_string(y), std::to_string(w),
                          std::to_string(h), "1", "255,210,0", "0", "0", "0", "0,0,0", "1", "0", "0"});
}

// Returns a temporary string. Its c_str() lasts until the end of the calling statement, so it may
// be passed straight to a builder call but not kept in a pointer.
std::string numbered(const char *prefix, int n)
{
    return prefix + std::to_string(n);
}

// FESCREEN_DERBYPICK: the team's players by home runs on the left, the chosen
// batters on the right.
std::vector<KITFELSTRUCT> pickscreen(void)
{
    // Slot numbers follow the order of the loadshape calls. The screen head takes the first three,
    // so flowtitl is 3, aslogos 4 and asnames 5; moving or adding a load means renumbering here.
    enum { TITLES = 3, LOGOS = 4, NAMES = 5 };
    enum { LISTX = 20, LISTY = 150, LISTW = 324, CHOSENX = 376, CHOSENW = 244 };
    KITFELBUILDER b;
    screenhead(b, "SCREEN1", nullptr);
    b.loadshape(1, "flowtitl");
    b.loadshape(1, "aslogos");
    b.loadshape(1, "asnames");
    b.shapelist(1, "TREENAME", 120, 16, 400, 28, TITLES, 0, 13);
    b.shapelist(1, "LOGO", 24, 56, 64, 64, LOGOS, 0, 2);
    b.shapelist(1, "TEAMNAME", 100, 58, 160, 24, NAMES, 0, 2);
    b.text(1, "RANKTEXT", 100, 84, 160, 18, SMALL, "RANK 1st", 1, WHITE);
    b.scrollbar(1, "HORZSB1", 100, 104, KITSCROLLBAR + 2 * KITSCROLL, KITSCROLL, 2, "", 0, COMMON);
    b.text(1, "CATEGORYTEXT", 380, 84, 224, 18, SMALL, "PITCHING", 1, WHITE);
    b.scrollbar(1, "HORZSB2", 380, 104, KITSCROLLBAR + 2 * KITSCROLL, KITSCROLL, 7, "", 0, COMMON);
    // One entry per column serves both the heading and the rows: "HR" gives HRHEAD and HR1 to
    // HR11, on the same x, width and alignment.
    static const struct {
        const char *prefix, *header;
        int x, w, alignment;
    } list[] = {{"NUM", "NO", 24, 30, 2}, {"POS", "POS", 60, 34, 1}, {"NAME", "PLAYER", 100, 196, 0},
                {"HR", "HR", 298, 40, 2}};
    for (const auto &c : list)
        b.text(1, (std::string(c.prefix) + "HEAD").c_str(), c.x, LISTY - 18, c.w, 16, SMALL, c.header, c.alignment,
               GOLD);
    b.rect(1, "LISTBOX", LISTX, LISTY, LISTW, LISTROWS * ROWH, "10,24,60", 170, 1, 1, "216,224,240");
    b.add(1, "Group", {"TEAMGROUP", "0", std::to_string(LISTX), std::to_string(LISTY), std::to_string(LISTW),
                       std::to_string(LISTROWS * ROWH), "0", "0"});
    // Names count from 1 while positions count from 0: row 11 starts at 150 + 10 * 22 = 370 and
    // ends at 392, the bottom of LISTBOX. The coordinates are the screen's, not offsets into the
    // group.
    for (int n = 1; n <= LISTROWS; n++) {
        int y = LISTY + (n - 1) * ROWH;
        rowtarget(b, 2, numbered("SLOTHIGHLIGHT", n).c_str(), LISTX, y, LISTW, ROWH);
        for (const auto &c : list)
            b.text(2, numbered(c.prefix, n).c_str(), c.x, y + 2, c.w, ROWH - 4, BIG, "", c.alignment, WHITE);
    }
    // As long as its track's picture, centred beside the list, so that the
    // slider stays on it.
    b.scrollbar(1, "VERTSB1", LISTX + LISTW + 4, LISTY + (LISTROWS * ROWH - (KITSCROLLBAR + 2 * KITSCROLL)) / 2, KITSCROLL,
                KITSCROLLBAR + 2 * KITSCROLL, 25, "", 1, COMMON);

    b.text(1, "CHOSENTITLE", CHOSENX, 112, CHOSENW, 18, BIG, "THE BATTERS", 1, GOLD);
    b.rect(1, "CHOSENBOX", CHOSENX, LISTY, CHOSENW, ENTRANTS * ROWH, "10,24,60", 170, 1, 1, "216,224,240");
    static const struct {
        const char *prefix, *header;
        int x, w, alignment;
    } chosen[] = {{"PICKEDNUM", "NO", 378, 26, 2}, {"PICKEDNAME", "PLAYER", 412, 136, 0},
                  {"PICKEDPOS", "POS", 550, 30, 1}, {"PICKEDHR", "HR", 582, 34, 2}};
    // These headings are at depth 1, outside both groups that follow, so they belong to neither
    // list.
    for (const auto &c : chosen)
        b.text(1, (std::string(c.prefix) + "HEAD").c_str(), c.x, LISTY - 18, c.w, 16, SMALL, c.header, c.alignment,
               GOLD);
    b.add(1, "Group", {"CHOSENGROUP", "0", std::to_string(CHOSENX), std::to_string(LISTY), std::to_string(CHOSENW),
                       std::to_string(ENTRANTS * ROWH), "0", "0"});
    // SLOTHIGHLIGHT1 and its fellows also occur in TEAMGROUP and TOURNAMENTGROUP, so the name
    // alone does not identify a row; the group is needed as well.
    for (int n = 1; n <= ENTRANTS; n++) {
        int y = LISTY + (n - 1) * ROWH;
        rowtarget(b, 2, numbered("SLOTHIGHLIGHT", n).c_str(), CHOSENX, y, CHOSENW, ROWH);
        for (const auto &c : chosen)
            b.text(2, numbered(c.prefix, n).c_str(), c.x, y + 2, c.w, ROWH - 4, BIG, "", c.alignment, WHITE);
    }
    // The tournament's list: name and home runs only.
    b.add(1, "Group", {"TOURNAMENTGROUP", "0", std::to_string(CHOSENX), std::to_string(LISTY),
                       std::to_string(CHOSENW), std::to_string(ENTRANTS * ROWH), "0", "0"});
    // Uses the same box and row positions as CHOSENGROUP. Without a position column the name can
    // be 170 wide, reaching x 582, where the home runs begin.
    for (int n = 1; n <= ENTRANTS; n++) {
        int y = LISTY + (n - 1) * ROWH;
        rowtarget(b, 2, numbered("SLOTHIGHLIGHT", n).c_str(), CHOSENX, y, CHOSENW, ROWH);
        b.text(2, numbered("PICKEDNAME", n).c_str(), 412, y + 2, 170, ROWH - 4, BIG, "", 0, WHITE);
        b.text(2, numbered("PICKEDHR", n).c_str(), 582, y + 2, 34, ROWH - 4, BIG, "", 2, WHITE);
    }
    // The doubled backslash puts a backslash and an "n" into the layout text, not a line end,
    // which keeps the element on one line.
    b.text(1, "HINT", CHOSENX, LISTY + ENTRANTS * ROWH + 8, CHOSENW, 32, SMALL,
           "CLICK A PLAYER TO PICK HIM,\\nA BATTER TO TAKE HIM OFF.", 1, WHITE);
    b.button(1, "PLAYERINFO", 438, 384, KITBUTTON_W, KITBUTTON_H, COMMON, BIG, "PLAYER");
    b.button(1, "HELP", 40, 424, KITBUTTON_W, KITBUTTON_H, COMMON, BIG, nullptr); // hidden at entry
    footbuttons(b, "NEXT", "BACK");
    // The wording has the limit of eight spelled out, so it must be changed together with
    // ENTRANTS.
    question(b, "OVERLAY1", "PICK UP TO EIGHT\\nBATTERS FOR THE DERBY.", "OKBUTTON", nullptr);
    question(b, "OVERLAY2", "PICK AT LEAST\\nONE BATTER FIRST.", "OKBUTTON", nullptr);
    modequestions(b);
    return b.lines;
}

// FESCREEN_DERBYCONTROLLERS: the entrants with their controllers, the chosen one's club
// and photo.
std::vector<KITFELSTRUCT> controllerscreen(void)
{
    // As on the pick screen, these must match the order of the six loads after the screen head:
    // flowtitl 3 up to plphoto 8.
    enum { TITLES = 3, ICONSLOT = 4, BANNERS = 5, LOGOS = 6, NAMES = 7, PHOTO = 8 };
    // Eight rows of 38 pixels run from y 94 to 398, which leaves room for the hint at 402 above
    // the buttons at 424.
    enum { GROUPX = 20, GROUPY = 94, GROUPW = 380, PITCH = 38 };
    KITFELBUILDER b;
    screenhead(b, "HRDCONTR", nullptr);
    b.loadshape(1, "flowtitl");
    b.loadshape(1, "hrdicons");
    b.loadshape(1, "hrdmode");
    b.loadshape(1, "blogos");
    b.loadshape(1, "teamnamn");
    b.loadshape(1, "plphoto");
    b.shapelist(1, "TREETITLE", 120, 16, 400, 28, TITLES, 0, 13);
    // Centred over the list: 20 + 190 - 100 = 110 for a banner 200 wide. It ends at y 92, two
    // pixels above the list.
    b.shapelist(1, "SHAPELIST1", GROUPX + GROUPW / 2 - 100, 72, 200, 20, BANNERS, 0, 4);
    b.text(1, "HINT", GROUPX, GROUPY + ENTRANTS * PITCH + 4, GROUPW, 16, SMALL, "LEFT TAKES A BATTER, RIGHT LEAVES HIM", 1, WHITE);
    b.rect(1, "LISTBOX", GROUPX, GROUPY, GROUPW, ENTRANTS * PITCH, "10,24,60", 170, 1, 1, "216,224,240");
    b.add(1, "Group", {"CONTROLGROUP", "0", std::to_string(GROUPX), std::to_string(GROUPY), std::to_string(GROUPW),
                       std::to_string(ENTRANTS * PITCH), "0", "0"});
    // Entrant n uses entry n - 1. A larger ENTRANTS without more names here would leave null
    // pointers at the end.
    static const char *const icons[ENTRANTS] = {"B1CONTROL", "B2CONTROL", "B3CONTROL", "SSCONTROL",
                                                "PCONTROL",  "CCONTROL",  "LFCONTROL", "CFCONTROL"};
    for (int n = 1; n <= ENTRANTS; n++) {
        int y = GROUPY + (n - 1) * PITCH;
        // Starts in state -1, unlike the pick screen's row targets, and is inset by two pixels at
        // the sides and one above and below, so that neighbouring rows' frames do not touch.
        b.add(2, "Rect", {numbered("HIGH", n), "-1", std::to_string(GROUPX + 2), std::to_string(y + 1),
                          std::to_string(GROUPW - 4), std::to_string(PITCH - 2), "1", "255,210,0", "1", "2", "2",
                          "255,210,0", "1", "0", "64"});
        b.text(2, numbered("PLAYERNAME", n).c_str(), GROUPX + 90, y + 9, 170, 20, BIG, "", 0, WHITE);
        // ICONS - 1 is the computer's picture, and ICONS the number of pictures in the file.
        b.shapelist(2, icons[n - 1], GROUPX + 16, y + 3, ICON_W, ICON_H, ICONSLOT, ICONS - 1, ICONS);
    }
    // The tournament's pairings: VS between the two of a match, a line
    // between the matches.
    for (int k = 1; k <= 4; k++) {
        // Centres the 18-pixel text on the border between rows 2k - 1 and 2k: for k = 1 that
        // border is at 132, so the text starts at 123.
        int y = GROUPY + (2 * k - 1) * PITCH - 9;
        b.text(2, numbered("VS", k).c_str(), GROUPX + 300, y, 60, 18, SMALL, "VS", 1, GOLD);
        // The divider's two pixels straddle the border after row 2k, at 169 and 170 for k = 1.
        // After the fourth match that border is the list's own bottom edge, so none is drawn.
        if (k < 4)
            b.rect(2, numbered("DIVIDERECT", k).c_str(), GROUPX + 8, GROUPY + 2 * k * PITCH - 1, GROUPW - 16, 2,
                   "255,210,0", 256, 0, 0, "0,0,0");
    }
    // The logo, name plate and photo on this side are all centred on x 522, the middle of a group
    // 196 wide from 424.
    b.add(1, "Group", {"TEAMGROUP", "0", "424", "94", "196", "100", "0", "0"});
    b.shapelist(2, "TEAMLOGO", 490, 96, 64, 64, LOGOS, 0, KITCLUBS);
    b.shapelist(2, "TEAMNAME", 442, 166, 160, 24, NAMES, 0, KITCLUBS);
    b.add(1, "Group", {"PLAYERPHOTOGRP", "0", "424", "200", "196", "150", "0", "0"});
    b.shape(2, "PLAYERPHOTO", 478, 202, PHOTO_W, PHOTO_H, PHOTO, "slwt", 0);
    b.text(2, "PLAYERNAME", 424, 322, 196, 22, BIG, "", 1, GOLD);
    b.button(1, "HELP", 40, 424, KITBUTTON_W, KITBUTTON_H, COMMON, BIG, nullptr); // hidden at entry
    footbuttons(b, "PLAY", "BACK");
    modequestions(b);
    return b.lines;
}

} // namespace

// Pairs each layout with the pictures made for it. The file names must match those the layout
// loads, less ".fsh". The controller screen also loads blogos and teamnamn, which are not in its
// list here.
std::vector<KITSCREENSTRUCT> KIT_DerbyPickScreens(void)
{
    // Built once, since both screens carry the same title pictures.
    std::vector<uint8_t> titles = flowtitles();
    return {
        {"zhrdpick.big", "hdrpick.fel", pickscreen(),
         {{"flowtitl.fsh", titles}, {"aslogos.fsh", allstarlogos()}, {"asnames.fsh", allstarnames()}}},
        {"zhrdcntr.big", "hrdContr.fel", controllerscreen(),
         {{"flowtitl.fsh", titles},
          {"hrdicons.fsh", controllericons()},
          {"hrdmode.fsh", formatbanners()},
          {"plphoto.fsh", silhouette()}}},
    };
}
