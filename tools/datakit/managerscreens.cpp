// The manager panels' layout, "emanager.fel" in "zemanage.big": the
// offence and defence panel groups over the game view, their buttons,
// grids, scroll bars and pictures, in invented art. Bottom panels hang
// from a 20-pixel tab that stays on screen when they are slid down; top
// panels have it at their foot.
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

#include "lib/gfx/shape.h"
#include "tools/datakit/canvas.h"
#include "tools/datakit/fescreenparts.h"
#include "tools/datakit/shapes.h"

namespace {

// Font and shape slots: the layout's LoadFont and LoadShape lines in order.
enum { FONT = 0, ART = 0, BATTERART = 1, PITCHART = 2 };
// Each entry pairs a picture's name of up to four characters with its finished record. The list
// keeps the order of the pushes, which managerart needs so that the logo stays the first picture
// of its file.
typedef std::vector<std::pair<std::string, std::vector<uint8_t>>> PICTURES;
// Declared ahead of its definition because pitchart, just below, already calls it.
void faces(PICTURES &e, const char *set, int w, int h);
// Colours in the layout are decimal text, unlike the 0xAARRGGBB numbers the canvases take. The
// grids spell out the same "20,34,70" themselves, so a new panel colour has to be set there as
// well.
const char *const PANEL = "20,34,70";

// The pitch pictures: per pitch type 0-8 its word on a button face,
// normal (2 x type) and pressed (2 x type + 1), then the blank faces the
// buttons show before a pitcher is known ("pchn", "pchp", "pchh", "pchd").
std::vector<uint8_t> pitchart(void)
{
    // The index is the pitch type, and it also fixes the picture's number, so reordering the words
    // would put the wrong word on a button.
    static const char *const words[9] = {"FAST", "MFST", "CHNG", "SINK", "KNCL", "SLDR", "CURV", "SCRB", "SPLT"};
    PICTURES e;
    char id[8];
    for (int type = 0; type < 9; type++)
        for (int pressed = 0; pressed < 2; pressed++) {
            // Paper and edge are the same pairs that faces uses for its "n" and "p" looks. A
            // button therefore keeps its appearance when a blank face gives way to one with a
            // word.
            KITCANVASSTRUCT a(50, 14, pressed ? 0xFF8A5A00 : 0xFF204A90);
            a.frame(1, pressed ? 0xFFFFD200 : 0xFFD8E0F0);
            // 25 is half of the face's 50 pixels, as 9 is half of the 18-pixel field markers
            // further down.
            a.letters(words[type], 25, 3, 1, pressed ? 0xFFFFD200 : 0xFFFFFFFF);
            // Type 4 (KNCL) pressed gives 2 x 4 + 1 = 9 and the name "p09"; the last, type 8
            // pressed, is "p17". The two-digit padding keeps the names the same length.
            std::snprintf(id, sizeof id, "p%02d", 2 * type + pressed);
            e.push_back({id, a.record()});
        }
    // The blank faces have the same 50 by 14 size as the numbered ones, since both kinds are shown
    // on the same buttons.
    faces(e, "pch", 50, 14);
    return KIT_BuildShapeFile(e);
}

// The batter's pictures by number: 2-10 the hit chart's wedges (right 2,
// centre 5, left 8; each hot, middling, cold), 11-25 the hot zones (middle
// 11, upper right 14, lower right 17, lower left 20, upper left 23; each
// hot, neutral, cold).
std::vector<uint8_t> batterart(void)
{
    // The order hot, middling, cold is the order of the numbers inside each group of three, so the
    // remainder of a division by 3 picks the colour for the wedges and the zones alike.
    static const uint32_t heat[3] = {0xFFD83020, 0xFFC8A830, 0xFF3058C8};
    PICTURES e;
    char id[8];
    // Numbers 0 and 1 match neither branch and come out as plain framed squares. They hold their
    // places so that a picture's position and its number stay equal.
    for (int n = 0; n < 26; n++) {
        KITCANVASSTRUCT a(20, 20, 0xFF0E1C38);
        if (n >= 2 && n <= 10) {
            // A fan from home plate at the bottom centre: right 45-75
            // degrees, centre 75-105, left 105-135.
            int direction = (n - 2) / 3, shade = (n - 2) % 3;
            // For n = 7, direction is 5 / 3 = 1 and shade is 5 % 3 = 2: the centre wedge, from 75
            // degrees, in the cold colour.
            int from = 45 + 30 * direction;
            for (int y = 0; y < 20; y++)
                for (int x = 0; x < 20; x++) {
                    // Measuring from 9.5 puts home plate between columns 9 and 10, so the left and
                    // right wedges mirror each other. dy is 0.5 even in the bottom row, so atan2
                    // never gets two zeros and the angles stay between 0 and 180.
                    double dx = x - 9.5, dy = 19.5 - y;
                    double angle = std::atan2(dy, dx) * 180.0 / 3.141592653589793, r = std::sqrt(dx * dx + dy * dy);
                    if (r > 19.5 || angle < 45 || angle > 135)
                        continue;
                    // All three wedges are drawn in each picture, but only the one asked for takes
                    // the heat colour; the other two stay grass green. The upper bound is left out
                    // of the wedge, so a pixel at exactly 75 degrees belongs to the centre and not
                    // to the right as well.
                    a.fill(x, y, 1, 1, angle >= from && angle < from + 30 ? heat[shade] : 0xFF1E6E28);
                }
        } else if (n >= 11) {
            // For n = 19, 8 % 3 = 2 gives the cold colour of the lower right zone. The zone's
            // position is not drawn: the pictures 11, 14, 17, 20 and 23 look alike, and the layout
            // places them.
            a.fill(1, 1, 18, 18, heat[(n - 11) % 3]);
        }
        // The frame comes last so that it covers whatever the wedges have painted on the border
        // pixels.
        a.frame(1, 0xFFE0E0E0);
        std::snprintf(id, sizeof id, "z%02d", n);
        e.push_back({id, a.record()});
    }
    return KIT_BuildShapeFile(e);
}

// A field picture turned 45 degrees, home plate at the bottom centre: the
// diamond with side s (pixels) and the foul lines.
std::vector<uint8_t> fieldpicture(int w, int h, int s)
{
    KITCANVASSTRUCT a(w, h, 0xFF1E6E28);
    // Both field pictures are 120 by 100, which puts home plate at (60, 92), eight pixels above
    // the bottom edge.
    int hx = w / 2, hy = h - 8;
    // The two foul lines climb one pixel for each pixel sideways and run on past the picture: at d
    // = 100 they stand at x 160 and -40, y -8. The canvas has to ignore fills outside its edges
    // for this loop to work.
    for (int d = 0; d <= h; d++) {
        a.fill(hx + d, hy - d, 1, 1, 0xFFE0E0E0);
        a.fill(hx - d, hy - d, 1, 1, 0xFFE0E0E0);
    }
    for (int y = 0; y < h; y++)
        for (int x = 0; x < w; x++) {
            // u grows along the right foul line and v along the left one, and one pixel across
            // plus one up adds 2 to one of them. That is why the limits are 2 * s. With s = 22,
            // first base is at (82, 70), where u = 44 and v = 0, and second base at (60, 48),
            // where both are 44.
            int u = (x - hx) + (hy - y), v = (hy - y) - (x - hx); // along the lines
            // Only a band 8 units wide inside each of the four sides is painted, so the middle of
            // the diamond stays grass: with s = 22 a point needs u or v below 8 or above 36.
            // Coming after the foul lines, the dirt covers them between home and first and third
            // base.
            if (u >= 0 && v >= 0 && u <= 2 * s && v <= 2 * s && (u > 2 * s - 8 || v > 2 * s - 8 || u < 8 || v < 8))
                a.fill(x, y, 1, 1, 0xFFA0703C);
        }
    a.frame(1, 0xFFE0E0E0);
    return a.record();
}

// Button faces of one size: set + n, p, h, d.
void faces(PICTURES &e, const char *set, int w, int h)
{
    // One row for each button state: its letter, then the face and edge colours. The letter
    // becomes the end of the picture's name, so it is part of what the layout's buttons rely on.
    static const struct {
        char state;
        uint32_t paper, edge;
    } looks[] = {{'n', 0xFF204A90, 0xFFD8E0F0}, {'p', 0xFF8A5A00, 0xFFFFD200}, {'h', 0xFF3C7AD8, 0xFFFFD200},
                 {'d', 0xFF505050, 0xFF909090}};
    for (const auto &l : looks) {
        KITCANVASSTRUCT a(w, h, l.paper);
        a.frame(1, l.edge);
        // "ebn" and 'p' make "ebnp". The set names have three letters so that the state letter
        // fills the fourth and last place of the name.
        e.push_back({std::string(set) + l.state, a.record()});
    }
}

// The panels' own pictures. The first, the logo, is 8-bit with a whole
// 256-colour table: the overlay palette is taken from it.
std::vector<uint8_t> managerart(void)
{
    PICTURES e;
    {
        // The same 48 by 20 as the LBLOGO picture in managerlayout.
        enum { W = 48, H = 20 };
        // The pixels are indexes into the table built below, not colours. 236 falls on the grey
        // ramp at (236 - 216) * 255 / 39 = 130, a middle grey, and the 255 of the top and bottom
        // rows is white.
        std::vector<uint8_t> px(W * H, 236);
        for (int x = 0; x < W; x++)
            px[x] = px[(H - 1) * W + x] = 255;
        std::vector<uint8_t> logo = KIT_ShapeRecord(SHAPE_8, W, H, px);
        std::vector<uint8_t> clut;
        // A colour cube and a grey ramp: the panels' colours keep their hue
        // on an 8-bit screen.
        for (int i = 0; i < 256; i++) {
            // The first 216 entries are 6 x 6 x 6 steps of 51: entry 100 has red 2, green 4 and
            // blue 4, thus 102, 204, 204. The other 40 run from black to white. The division is
            // done before the multiplication by 0x010101, which copies one whole grey level into
            // all three channels; the other order would make them differ.
            uint32_t c = i < 216 ? 0xFF000000u | (uint32_t)(i / 36 * 51) << 16 | (uint32_t)(i / 6 % 6 * 51) << 8 |
                                       (uint32_t)(i % 6 * 51)
                                 : 0xFF000000u | (uint32_t)((i - 216) * 255 / 39 * 0x010101);
            // The lowest byte goes first, so an entry is stored as blue, green, red, alpha, and
            // the whole table takes 256 x 4 = 1024 bytes.
            for (int k = 0; k < 4; k++)
                clut.push_back((uint8_t)(c >> (8 * k)));
        }
        // The table has to be attached before the logo is pushed, because the list takes a copy of
        // the record as it is at that moment.
        KIT_Attach(logo, KIT_ClutRecord(CLUT_ARGB, 256, clut));
        e.push_back({"logo", logo});
    }
    // These three sizes are repeated in LAYOUT's button, wide and tiny; a size changed here has to
    // be changed there too.
    faces(e, "ebn", 50, 14);
    faces(e, "ebw", 72, 18);
    faces(e, "ebt", 26, 14);
    // The trailing space fills the name to four characters, and the layout asks for the picture
    // with that same space. The last argument is what differs from "ifld": second base is 44
    // pixels above home plate here and 68 there, on a picture of equal size.
    e.push_back({"fld ", fieldpicture(120, 100, 22)});
    e.push_back({"ifld", fieldpicture(120, 100, 34)});
    KITCANVASSTRUCT chart(80, 100, 0xFF101828);
    // The strike zone's place within the chart. The layout lays the "zone" picture over it, so
    // both its panels add these offsets to the chart's corner: 4 + 24 = 28 and 4 + 30 = 34 for the
    // offence, 142 + 24 = 166 and 34 for the defence.
    chart.fill(24, 30, 32, 40, 0xFF304060);
    chart.frame(1, 0xFFE0E0E0);
    e.push_back({"chrt", chart.record()});
    KITCANVASSTRUCT zone(20, 20, 0xFF808080);
    zone.frame(1, 0xFFFFFFFF);
    e.push_back({"zone", zone.record()});
    // The names must equal the marker lists in offence and defence, which build "m1B" and the rest
    // in the same way. The order may differ, as the pictures are found by name.
    for (const char *name : {"1B", "2B", "SS", "3B", "LF", "CF", "RF"}) {
        KITCANVASSTRUCT marker(18, 10, 0xFFFFD200);
        marker.frame(1, 0xFF101010);
        marker.letters(name, 9, 1, 1, 0xFF101010);
        e.push_back({std::string("m") + name, marker.record()});
    }
    // Scroll-bar parts short enough for the shortest bar (the small
    // roster bar's 59 pixels between its arrows).
    KITCANVASSTRUCT bar(16, 58, 0xFF0E1C38);
    bar.frame(1, 0xFF5070A0);
    e.push_back({"sbbr", bar.record()});
    for (const char *id : {"sbup", "sbdn"}) {
        KITCANVASSTRUCT arrow(16, 16, 0xFF204A90);
        arrow.frame(1, 0xFFD8E0F0);
        // Five rows, 1, 3, 5, 7 and 9 pixels wide, centred on column 8. The third letter of the
        // name tells the two apart: "sbup" widens downwards from row 5, "sbdn" upwards from row
        // 10.
        for (int r = 0; r < 5; r++)
            arrow.fill(8 - r, id[2] == 'u' ? 5 + r : 10 - r, 2 * r + 1, 1, 0xFFFFFFFF);
        e.push_back({id, arrow.record()});
    }
    KITCANVASSTRUCT slider(16, 16, 0xFFFFD200);
    e.push_back({"sbsl", slider.record()});
    // The ground is fully transparent, so only the white triangle shows: 10 pixels in the top row,
    // one fewer in each row below, all from the left edge.
    KITCANVASSTRUCT pointer(10, 10, 0x00000000);
    for (int y = 0; y < 10; y++)
        pointer.fill(0, y, 10 - y, 1, 0xFFFFFFFF);
    e.push_back({"mous", pointer.record()});
    return KIT_BuildShapeFile(e);
}

// Collects the layout's lines in b in the order of the calls. The depth is the nesting, so a
// group's contents must follow it directly with a depth one higher. Positions are always screen
// pixels, even inside a group: moving a panel means changing the numbers of everything in it.
struct LAYOUT {
    KITFELBUILDER b;
    void group(int depth, const char *name, int x, int y, int w, int h, int state = 0)
    {
        // The name and the state are the first two fields. A state of 0 shows the element at the
        // start and -1 hides it; the loop over the finished lines in offence depends on the state
        // being fields[1].
        b.add(depth, "Group", {name, std::to_string(state), std::to_string(x), std::to_string(y), std::to_string(w),
                               std::to_string(h), "0", "0"});
    }
    void backing(int depth, const char *name, int x, int y, int w, int h)
    {
        b.rect(depth, name, x, y, w, h, PANEL, 224, 1, 1, "120,140,190");
    }
    void button(int depth, const char *name, int x, int y, const char *label, int state = 0)
    {
        b.button(depth, name, x, y, 50, 14, ART, FONT, label, 0, state, "ebn");
    }
    void tiny(int depth, const char *name, int x, int y, const char *label)
    {
        b.button(depth, name, x, y, 26, 14, ART, FONT, label, 0, 0, "ebt");
    }
    void wide(int depth, const char *name, int x, int y, const char *label, int state = 0)
    {
        b.button(depth, name, x, y, 72, 18, ART, FONT, label, 0, state, "ebw");
    }
    // Buttons the panels show and hide in play (the cycles, START and STOP,
    // CHAT): their labels go with them.
    void switched(int depth, const char *name, int x, int y, const char *label, int state = 0)
    {
        b.switchedbutton(depth, name, x, y, 50, 14, ART, FONT, label, state, "ebn");
    }
    void wideswitched(int depth, const char *name, int x, int y, const char *label, int state = 0)
    {
        b.switchedbutton(depth, name, x, y, 72, 18, ART, FONT, label, state, "ebw");
    }
    void label(int depth, const char *name, int x, int y, int w, const char *text, int align = 0)
    {
        b.text(depth, name, x, y, w, 12, FONT, text, align, WHITE);
    }
    void picture(int depth, const char *name, int x, int y, int w, int h, const char *id)
    {
        b.shape(depth, name, x, y, w, h, ART, id);
    }
    // A roster grid: a header row and rows for a 25-man roster.
    void grid(int depth, const char *name, int x, int y, int w, int h, int columns)
    {
        // The column count is the fourteenth field, after the position, the size and the header's
        // settings; the other settings are the same for all grids.
        b.add(depth, "DataGrid",
              {name, "0", std::to_string(x), std::to_string(y), std::to_string(w), std::to_string(h), "1", "1",
               "0", "1", "40,60,110", "1", "40", std::to_string(columns), "1", "20,34,70", "1", "30,46,90",
               "0", "0,0,0", "150,150,165", "70,84,140", "1", "0", "256"});
    }
    void scroll(int depth, const char *name, int x, int y, int h, const char *linked)
    {
        // The height includes both 16-pixel arrows. The shortest bar, OFFDEFSB with 90, leaves 90
        // - 32 = 58 pixels between them, exactly the height of "sbbr", so a still shorter bar
        // would need a shorter picture.
        b.scrollbar(depth, name, x, y, 16, h, 1, linked, 1, ART);
    }
    // The slide buttons of a top panel, on a bar of the side's own that
    // stays put below the open panels: a tab hanging from a top panel at
    // rest would sit in the score box's corners.
    void bar(int depth, int x, int y, const char *title, const char *rest, const char *min)
    {
        // The bar's own names come from its first button: "OFFDEFPITCHREST" is cut to 11 letters
        // and gives "OFFDEFPITCHBAR" and "OFFDEFPITCHTTL". Two bars or tabs whose buttons share
        // their first 11 letters would get the same names.
        b.rect(depth, (std::string(rest).substr(0, 11) + "BAR").c_str(), x, y, 118, 20, PANEL, 224, 1, 1,
               "120,140,190");
        label(depth, (std::string(rest).substr(0, 11) + "TTL").c_str(), x + 4, y + 3, 62, title);
        // The two 26-pixel buttons just fit the bar's 118: 64 + 26 = 90, one pixel of gap, then 91
        // + 26 = 117.
        tiny(depth, rest, x + 64, y + 3, "MAX");
        tiny(depth, min, x + 91, y + 3, "MIN");
    }
    // The tab of a panel: its slide buttons.
    void tab(int depth, int x, int y, const char *title, const char *const buttons[4])
    {
        static const char *const words[4] = {"MAX", "MIN", "UP", "DN"};
        // The title is named after buttons[0], which therefore must not be null. The later entries
        // may be: such a button is left out and its place stays empty, as on the defence's roster
        // tab. The fourth button ends at 100 + 81 + 26 = 207, within the panels' 212.
        label(depth, (std::string(buttons[0]).substr(0, 11) + "TTL").c_str(), x + 4, y + 3, 90, title);
        for (int i = 0; i < 4; i++)
            if (buttons[i] != nullptr)
                tiny(depth, buttons[i], x + 100 + 27 * i, y + 3, words[i]);
    }
};

void scoregroup(LAYOUT &l, const char *prefix, int x, int y)
{
    // The longest name made here, "OFFINNINGBOTTOM", has 15 letters and fills the buffer with its
    // closing zero. A prefix longer than three letters would be cut short, and the element would
    // get another name.
    char name[16];
    std::snprintf(name, sizeof name, "%sSCOREGRP", prefix);
    l.group(2, name, x, y, 130, 30);
    l.backing(3, (std::string(prefix) + "SCOREBOX").c_str(), x, y, 130, 30);
    static const char *const parts[4] = {"TEAM", "SCORE", "INNING", "COUNT"};
    // Offsets from the box's left edge, matched by index with the parts and widths. The last
    // column ends at 80 + 46 = 126 of 130, and the second row at 3 + 13 + 12 = 28 of 30.
    static const int columns[4] = {4, 36, 56, 80};
    static const int widths[4] = {30, 18, 22, 46};
    for (int p = 0; p < 4; p++)
        for (int row = 0; row < 2; row++) {
            std::snprintf(name, sizeof name, "%s%s%s", prefix, parts[p], row == 0 ? "TOP" : "BOTTOM");
            l.label(3, name, x + columns[p], y + 3 + 13 * row, widths[p], "");
        }
}

void offence(LAYOUT &l)
{
    // Only the score box, the play buttons and the top panels' bars lie inside this full-screen
    // group. The panels follow at depth 1 as groups of their own, so they can slide while the bars
    // stay where they are.
    l.group(0 + 1, "OFFENSE", 0, 0, 640, 480);
    scoregroup(l, "OFF", 4, 170);
    l.wideswitched(2, "OFFSTART", 140, 176, "START");
    // STOP lies exactly on START and begins hidden, so one of the two is to be seen at the start.
    l.wideswitched(2, "OFFSTOP", 140, 176, "STOP", -1);
    l.wide(2, "OFFAUTOBUTTON", 140, 198, "AUTO");
    l.wideswitched(2, "OFFCHATBUTTON", 140, 220, "CHAT");
    // The top panels' bar, between the score box's corners.
    l.bar(2, 138, 146, "PITCHER", "OFFDEFPITCHREST", "OFFDEFPITCHMIN");
    l.bar(2, 258, 146, "FIELDERS", "OFFDEFPOSREST", "OFFDEFPOSMIN");
    l.bar(2, 378, 146, "OPPONENT", "OFFDEFROSTREST", "OFFDEFROSTMIN");

    // Bottom: control, base running, roster (home: fully open).
    static const char *const control[4] = {"OFFCONTROLREST", "OFFCONTROLMIN", "OFFCONTROLUP", "OFFCONTROLDOWN"};
    // 284 + 196 = 480, the bottom of the screen. The tab takes the first 20 pixels, so the
    // contents begin below 304.
    l.group(1, "OFFCONTROLGRP", 0, 284, 212, 196);
    l.backing(2, "OFFCONTROLBACK", 0, 284, 212, 196);
    l.tab(2, 0, 284, "CONTROL", control);
    l.button(2, "OFFSWING", 2, 306, "SWING");
    l.button(2, "OFFBUNT", 54, 306, "BUNT");
    l.button(2, "OFFRUNNERS", 106, 306, "RUNNERS");
    l.button(2, "OFFSTRATEGY", 158, 306, "PLAYS");
    // The swing, bunt, runners and plays groups all cover this same area under the four buttons.
    // Only the swing group begins shown; a new group here has to begin with -1, or it would lie
    // over it.
    l.group(2, "OFFSWINGGRP", 0, 324, 212, 156);
    l.button(3, "OFFSWINGCONTACT", 4, 328, "CONTACT");
    l.button(3, "OFFSWINGNORMAL", 56, 328, "NORMAL");
    l.button(3, "OFFSWINGPOWER", 108, 328, "POWER");
    l.button(3, "OFFSWINGTAKE", 160, 328, "TAKE");
    l.group(3, "OFFLOOKFORGRP", 0, 346, 212, 32);
    l.label(4, "OFFLOOKLABEL", 4, 348, 100, "LOOK FOR");
    // Built directly on the builder because LAYOUT's button is bound to ART and "ebn". The label
    // is empty since the word is part of the pitch picture.
    for (int i = 0; i < 4; i++)
        l.b.button(4, ("OFFLOOKFOR" + std::to_string(i + 1)).c_str(), 4 + 52 * i, 362, 50, 14, PITCHART, FONT, "", 0,
                   0, "pch");
    l.group(3, "OFFZONEGRP", 0, 380, 212, 100);
    l.label(4, "OFFZONELABEL", 4, 382, 100, "GUESS ZONE");
    l.button(4, "OFFZONEUL", 4, 398, "UP IN");
    l.button(4, "OFFZONEUR", 108, 398, "UP OUT");
    l.button(4, "OFFZONEK", 56, 416, "MIDDLE");
    l.button(4, "OFFZONELL", 4, 434, "LOW IN");
    l.button(4, "OFFZONELR", 108, 434, "LOW OUT");
    l.group(2, "OFFBUNTGRP", 0, 324, 212, 156, -1);
    l.button(3, "OFFBUNTSAC", 4, 328, "SACRIF");
    l.button(3, "OFFBUNTFORHIT", 56, 328, "FOR HIT");
    l.button(3, "OFFBUNTSQ", 108, 328, "SQUEEZE");
    l.button(3, "OFFBUNTSS", 160, 328, "SAFE SQ");
    l.group(2, "OFFRUNNERSGRP", 0, 324, 212, 156, -1);
    l.label(3, "OFFRUNLABEL", 4, 328, 40, "BASE");
    l.label(3, "OFFRUNSTEALL", 50, 328, 50, "STEAL", 1);
    l.label(3, "OFFRUNLEADL", 104, 328, 50, "LEAD", 1);
    l.label(3, "OFFRUNRUNL", 158, 328, 50, "RUN", 1);
    // Indexed by the base the runner stands on, not the one he goes to: base 0 is the runner on
    // first, whose steal is of second.
    static const char *const steals[3] = {"OFFSTEAL2ND", "OFFSTEAL3RD", "OFFSTEALHOME"};
    static const char *const stealwords[3] = {"2ND", "3RD", "HOME"};
    static const char *const modes[3] = {"N", "C", "A"};
    static const char *const words[3] = {"NORMAL", "CLOSE", "AGGRESS"};
    for (int base = 0; base < 3; base++) {
        int y = 344 + 18 * base;
        l.label(3, ("OFFRUNBASE" + std::to_string(base + 1)).c_str(), 4, y + 1, 40,
                base == 0 ? "1ST" : base == 1 ? "2ND" : "3RD");
        l.button(3, steals[base], 50, y, stealwords[base]);
        // Three buttons on one spot, "OFFRUN1N", "OFFRUN1C" and "OFFRUN1A" for first base, of
        // which only the normal one begins shown.
        for (int m = 0; m < 3; m++)
            l.switched(3, ("OFFRUN" + std::to_string(base + 1) + modes[m]).c_str(), 158, y, words[m], m == 0 ? 0 : -1);
    }
    // The lead-off buttons, one shown per base: each press shows the next.
    l.group(3, "OFFLEADOFFGRP", 104, 342, 52, 56);
    for (int base = 0; base < 3; base++)
        for (int m = 0; m < 3; m++)
            l.switched(4, ("OFFLEADOFF" + std::to_string(base + 1) + modes[m]).c_str(), 104, 344 + 18 * base,
                     words[m], m == 0 ? 0 : -1);
    l.group(2, "OFFSTRATEGYGRP", 0, 324, 212, 156, -1);
    l.button(3, "OFFSTRATSACFLY", 4, 328, "SAC FLY");
    l.button(3, "OFFSTRATHITRUN", 56, 328, "HIT RUN");
    l.button(3, "OFFSTRATMOVERUN", 108, 328, "MOVE RUN");
    l.button(3, "OFFSTRATSWING", 160, 328, "SWING");

    static const char *const baserun[4] = {"OFFBASERUNREST", "OFFBASERUNMIN", "OFFBASERUNUP", "OFFBASERUNDOWN"};
    l.group(1, "OFFBASERUNGRP", 214, 284, 212, 196);
    l.backing(2, "OFFBASERUNBACK", 214, 284, 212, 196);
    l.tab(2, 214, 284, "RUNNERS", baserun);
    l.grid(2, "OFFBASERUNDG", 218, 306, 204, 80, 6);
    l.grid(2, "OFFCATCHERDG", 218, 392, 204, 80, 5);

    static const char *const roster[4] = {"OFFROSTREST", "OFFROSTMIN", "OFFROSTUP", "OFFROSTDOWN"};
    l.group(1, "OFFROSTGRP", 428, 284, 212, 196);
    l.backing(2, "OFFROSTBACK", 428, 284, 212, 196);
    l.tab(2, 428, 284, "ROSTER", roster);
    l.button(2, "OFFBATTING", 430, 304, "BATTING");
    l.button(2, "OFFDEFENSE", 482, 304, "FIELD");
    l.button(2, "OFFBULLPEN", 534, 304, "BULLPEN");
    l.button(2, "OFFSTATS", 430, 320, "SEASON");
    l.button(2, "OFFTODAY", 482, 320, "TODAY");
    l.button(2, "OFFSITUATION", 534, 320, "SITUAT");
    l.button(2, "OFFEXTENDED", 586, 320, "MORE");
    l.grid(2, "OFFDG", 430, 338, 190, 138, 7);
    l.scroll(2, "OFFSB", 622, 338, 138, "OFFDG");
    // Linked to the same grid and starting at the same corner as the bar before it, which runs the
    // grid's whole 138 pixels. Only one of them may be shown at a time.
    l.scroll(2, "OFFSBSMALL", 622, 338, 91, "OFFDG");
    // The short bar shows only while the roster panel is half open.
    for (KITFELSTRUCT &line : l.b.lines)
        if (line.keyword == "VertSB" && line.fields[0] == "OFFSBSMALL")
            line.fields[1] = "-1";

    // Fits between the top panels and the roster panel: it ends at 170 + 112 = 282, two pixels
    // above the roster's tab.
    l.group(1, "OFFROSTEXTGRP", 412, 170, 228, 112, -1);
    l.backing(2, "OFFROSTEXTBACK", 412, 170, 228, 112);
    l.grid(2, "OFFEXTDG", 414, 172, 224, 108, 9);

    // Top: the pitcher, the fielders, the opponents (home: fully open).
    l.group(1, "OFFDEFPITCHGRP", 0, 0, 212, 144);
    l.backing(2, "OFFDEFPITCHBACK", 0, 0, 212, 144);
    l.picture(2, "OFFDEFPITCH", 4, 4, 80, 100, "chrt");
    l.picture(2, "OFFDEFPITCHZONE", 28, 34, 32, 40, "zone");
    // The chart list beside the chart: a title row and nine pitches.
    l.grid(2, "OFFDEFPITCHDG", 88, 4, 80, 100, 3);
    static const char *const hzones[5] = {"OFFHZONEK", "OFFHZONEUL", "OFFHZONEUR", "OFFHZONELL", "OFFHZONELR"};
    static const int hx[5] = {180, 170, 190, 170, 190}, hy[5] = {30, 8, 8, 52, 52};
    // "z12" is the neutral middle zone (11 + 1), so all five zones begin neutral. The positions
    // are matched by index with the names: the middle first, then the four corners.
    for (int i = 0; i < 5; i++)
        l.b.shape(2, hzones[i], hx[i], hy[i], 20, 20, BATTERART, "z12", 1);
    l.grid(2, "OFFDEFLPITCHDG", 4, 108, 100, 34, 2);

    l.group(1, "OFFDEFPOSGRP", 214, 0, 196, 144);
    l.backing(2, "OFFDEFPOSBACK", 214, 0, 196, 144);
    l.picture(2, "OFFDEFFIELD", 218, 4, 120, 100, "fld ");
    static const char *const markers[7] = {"1B", "2B", "3B", "SS", "LF", "CF", "RF"};
    static const int mx[7] = {300, 286, 250, 264, 236, 274, 316}, my[7] = {70, 56, 70, 56, 30, 16, 30};
    for (int i = 0; i < 7; i++)
        l.picture(2, (std::string("OFFDEFFIELD") + markers[i]).c_str(), mx[i], my[i], 18, 10,
                  (std::string("m") + markers[i]).c_str());
    static const char *const thirds[3] = {"L", "C", "R"};
    for (int i = 0; i < 3; i++) {
        l.label(2, (std::string("OFFHCHART") + thirds[i]).c_str(), 340 + 22 * i, 8, 24, "0%", 1);
        // "z06" gives direction 4 / 3 = 1 and shade 1, the centre wedge in its middling colour;
        // all three thirds begin with it.
        l.b.shape(2, (std::string("OFFHFIELD") + thirds[i]).c_str(), 342 + 22 * i, 22, 20, 20, BATTERART, "z06", 1);
    }
    // The field ends at 4 + 100 = 104, this grid at 126 and the next at 144, the panel's foot, so
    // none of the three can grow without taking from another.
    l.grid(2, "OFFDEFALIGNDG", 218, 104, 112, 22, 2);
    l.grid(2, "OFFDEFOFDG", 218, 126, 140, 18, 6);

    l.group(1, "OFFDEFROSTGRP", 412, 0, 228, 144);
    l.backing(2, "OFFDEFROSTBACK", 412, 0, 228, 144);
    l.button(2, "OFFDEFLINEUP", 414, 4, "LINEUP");
    l.button(2, "OFFDEFBENCH", 466, 4, "BENCH");
    l.button(2, "OFFDEFPITCHER", 518, 4, "PITCHER");
    l.grid(2, "OFFDEFDG", 414, 22, 206, 90, 8);
    l.grid(2, "OFFDEFMDG", 414, 114, 206, 28, 6);
    l.scroll(2, "OFFDEFSB", 622, 22, 90, "OFFDEFDG");
}

void defence(LAYOUT &l)
{
    l.group(1, "DEFENSE", 0, 0, 640, 480);
    scoregroup(l, "DEF", 4, 170);
    l.wideswitched(2, "DEFSTART", 140, 176, "START");
    l.wideswitched(2, "DEFSTOP", 140, 176, "STOP", -1);
    l.wide(2, "DEFAUTOBUTTON", 140, 198, "AUTO");
    l.wideswitched(2, "DEFCHATBUTTON", 140, 220, "CHAT");
    // The pitch chart of the batter, at the top between the score box's
    // corners (the offence keeps its pitcher panel there): shown with the
    // defence only.
    l.group(2, "DEFCHARTGRP", 138, 0, 172, 108);
    l.backing(3, "DEFCHARTBACK", 138, 0, 172, 108);
    l.picture(3, "DEFPITCH", 142, 4, 80, 100, "chrt");
    l.picture(3, "DEFPITCHZONE", 166, 34, 32, 40, "zone");
    l.grid(3, "DEFPITCHDG", 226, 4, 80, 100, 3);
    // The opponents' panel's bar, below it when it is open.
    l.bar(2, 322, 156, "OPPONENT", "DEFOFFROSTREST", "DEFOFFROSTMIN");
    // Stands beside the bar, which ends at 322 + 118 = 440, and three pixels below its top, level
    // with the bar's MAX and MIN.
    l.button(2, "DEFOFFEXP", 444, 159, "CHART");

    static const char *const control[4] = {"DEFCONTROLREST", "DEFCONTROLMIN", "DEFCONTROLUP", "DEFCONTROLDOWN"};
    l.group(1, "DEFCONTROLGRP", 0, 294, 212, 186);
    l.backing(2, "DEFCONTROLBACK", 0, 294, 212, 186);
    l.tab(2, 0, 294, "PITCH", control);
    l.group(2, "PITCHTYPEGRP", 0, 314, 212, 32);
    // Each button has its speed label right under it: 316 + 14 = 330, the label from 331 to 343,
    // inside the group's end at 346. The labels begin empty.
    for (int i = 0; i < 4; i++) {
        l.b.button(3, ("DEFPITCH" + std::to_string(i + 1)).c_str(), 4 + 52 * i, 316, 50, 14, PITCHART, FONT, "", 0, 0,
                   "pch");
        l.label(3, ("DEFSPDPITCH" + std::to_string(i + 1)).c_str(), 4 + 52 * i, 331, 50, "", 1);
    }
    l.button(2, "DEFPITCHOFFSPD", 4, 346, "OFF SPD");
    l.button(2, "DEFPITCHNORMAL", 56, 346, "NORMAL");
    l.button(2, "DEFPITCHPOWER", 108, 346, "POWER");
    l.button(2, "DEFPITCHOVTHROW", 160, 346, "MAX");
    l.group(2, "ZONEGRP", 0, 362, 212, 84);
    // The zone's nine spots, the eight outside it around them.
    static const struct {
        const char *name, *word;
        int x, y;
    } zone[] = {
        {"DEFBZONETL", "HI IN", 4, 364},   {"DEFBZONET", "HIGH", 56, 364},   {"DEFBZONETR", "HI OUT", 108, 364},
        {"DEFZONETL", "UP IN", 4, 380},    {"DEFZONET", "UP", 56, 380},      {"DEFZONETR", "UP OUT", 108, 380},
        {"DEFZONEL", "INSIDE", 4, 396},    {"DEFZONEK", "MIDDLE", 56, 396},  {"DEFZONER", "OUTSIDE", 108, 396},
        {"DEFZONEBL", "DN IN", 4, 412},    {"DEFZONEB", "DOWN", 56, 412},    {"DEFZONEBR", "DN OUT", 108, 412},
        {"DEFBZONEBL", "LO IN", 4, 428},   {"DEFBZONEB", "LOW", 56, 428},    {"DEFBZONEBR", "LO OUT", 108, 428},
        {"DEFBZONEL", "WAY IN", 160, 380}, {"DEFBZONER", "WAY OUT", 160, 412}, {"DEFZONEPO", "PITCHOUT", 160, 396},
    };
    // Rows 16 pixels apart, from 364 to 428, put the outer high and low spots above and below the
    // three inner rows. The outer spots at the sides find no room there and stand in a fourth
    // column at x 160, with the pitchout between them.
    for (const auto &z : zone)
        l.button(3, z.name, z.x, z.y, z.word);
    static const char *const modes[3] = {"N", "C", "P"};
    static const char *const words[3] = {"NORMAL", "CLOSE", "PICKOFF"};
    for (int base = 0; base < 3; base++) {
        l.label(2, ("DEFRUNLABEL" + std::to_string(base + 1)).c_str(), 4 + 70 * base, 448, 24,
                base == 0 ? "1B" : base == 1 ? "2B" : "3B");
        for (int m = 0; m < 3; m++)
            l.switched(2, ("DEFRUNNER" + std::to_string(base + 1) + modes[m]).c_str(), 20 + 70 * base, 462, words[m],
                     m == 0 ? 0 : -1);
    }

    static const char *const align[4] = {"DEFALIGNREST", "DEFALIGNMIN", "DEFALIGNUP", "DEFALIGNDOWN"};
    l.group(1, "DEFALIGNGRP", 214, 294, 212, 186);
    l.backing(2, "DEFALIGNBACK", 214, 294, 212, 186);
    l.tab(2, 214, 294, "ALIGNMENT", align);
    l.group(2, "DEFFIELDGRP", 218, 314, 120, 100);
    l.picture(3, "DEFFIELD", 218, 314, 120, 100, "fld ");
    // The four infielders must stay first: the infield view below takes only the first four
    // entries of these lists.
    static const char *const markers[7] = {"1B", "2B", "3B", "SS", "LF", "CF", "RF"};
    // The offence's marker positions moved down by 310, as the field picture stands at y 314 here
    // and at 4 there; the x values are the same.
    static const int mx[7] = {300, 286, 250, 264, 236, 274, 316}, my[7] = {380, 366, 380, 366, 340, 326, 340};
    for (int i = 0; i < 7; i++)
        l.picture(3, (std::string("DEFFIELD") + markers[i]).c_str(), mx[i], my[i], 18, 10,
                  (std::string("m") + markers[i]).c_str());
    l.group(2, "DEFIFFIELDGRP", 218, 314, 120, 100, -1);
    l.picture(3, "DEFIFFIELD", 218, 314, 120, 100, "ifld");
    // The larger diamond needs its markers elsewhere, so they go 10 pixels up and are shifted by
    // -10 + 4 * i across: first base goes from (300, 380) to (290, 370), shortstop from (264, 366)
    // to (266, 356).
    for (int i = 0; i < 4; i++)
        l.picture(3, (std::string("DEFIFFIELD") + markers[i]).c_str(), mx[i] - 10 + 4 * i, my[i] - 10, 18, 10,
                  (std::string("m") + markers[i]).c_str());
    l.switched(2, "DEFOFBUTTON", 344, 314, "OUTFIELD");
    // Shares its place with OUTFIELD and begins hidden, as the infield view does.
    l.switched(2, "DEFIFBUTTON", 344, 314, "INFIELD", -1);
    static const struct {
        const char *prefix;
        int y;
        std::vector<std::pair<const char *, const char *>> buttons;
    } cyclers[] = {
        {"IF", 334, {{"DEFALIGNDEPIFN", "IF NORM"}, {"DEFALIGNDEPIFD", "IF DEEP"}, {"DEFALIGNDEPIFS", "IF IN"}}},
        {"IF", 350,
         {{"DEFALIGNPOSIFN", "IF STD"}, {"DEFALIGNPOSIFDP", "DBL PLAY"}, {"DEFALIGNPOSIFGL", "GUARD L"},
          {"DEFALIGNPOSIFB", "BUNT"}, {"DEFALIGNPOSIFCR", "CORNERS"}, {"DEFALIGNPOSIFC", "CUSTOM"}}},
        {"IF", 366, {{"DEFALIGNATTIFN", "IF STR"}, {"DEFALIGNATTIFR", "IF RIGHT"}, {"DEFALIGNATTIFL", "IF LEFT"}}},
        {"OF", 382, {{"DEFALIGNDEPOFN", "OF NORM"}, {"DEFALIGNDEPOFD", "OF DEEP"}, {"DEFALIGNDEPOFS", "OF IN"}}},
        {"OF", 398,
         {{"DEFALIGNPOSOFSU", "OF STD"}, {"DEFALIGNPOSOFSR", "SHIFT R"}, {"DEFALIGNPOSOFSL", "SHIFT L"},
          {"DEFALIGNPOSOFDR", "DEEP R"}, {"DEFALIGNPOSOFDL", "DEEP L"}, {"DEFALIGNPOSOFC", "CUSTOM"}}},
        {"OF", 414, {{"DEFALIGNATTOFN", "OF STR"}, {"DEFALIGNATTOFR", "OF RIGHT"}, {"DEFALIGNATTOFL", "OF LEFT"}}},
    };
    // All buttons of a row lie on one spot and only the first of each list begins shown, so the
    // first entry is the starting choice. Two rows may not share a y, or their buttons would cover
    // each other.
    for (const auto &c : cyclers)
        for (size_t i = 0; i < c.buttons.size(); i++)
            l.switched(2, c.buttons[i].first, 344, c.y, c.buttons[i].second, i == 0 ? 0 : -1);
    l.grid(2, "DEFALIGNDG", 218, 432, 204, 44, 2);

    static const char *const roster[4] = {"DEFROSTREST", "DEFROSTMIN", nullptr, nullptr};
    l.group(1, "DEFROSTGRP", 428, 294, 212, 186);
    l.backing(2, "DEFROSTBACK", 428, 294, 212, 186);
    l.tab(2, 428, 294, "ROSTER", roster);
    l.button(2, "DEFLINEUP", 430, 314, "LINEUP");
    l.button(2, "DEFDEFENSE", 482, 314, "FIELD");
    l.button(2, "DEFBULLPEN", 534, 314, "BULLPEN");
    l.grid(2, "DEFDG", 430, 332, 190, 100, 7);
    l.grid(2, "DEFMDG", 430, 436, 190, 40, 7);
    l.scroll(2, "DEFSB", 622, 332, 100, "DEFDG");

    l.group(1, "DEFOFFROSTGRP", 410, 0, 230, 153);
    l.backing(2, "DEFOFFROSTBACK", 410, 0, 230, 153);
    l.button(2, "DEFOFFLINEUP", 412, 4, "LINEUP");
    l.button(2, "DEFOFFBENCH", 464, 4, "BENCH");
    l.button(2, "DEFOFFPITCHER", 516, 4, "PITCHER");
    l.grid(2, "DEFOFFDG", 412, 22, 208, 100, 8);
    l.grid(2, "DEFOFFCBDG", 412, 124, 208, 26, 7);
    l.scroll(2, "DEFOFFSB", 622, 22, 100, "DEFOFFDG");

    // The batter's charts beside the pitch chart, short of the opponents'
    // panel: the hit chart's thirds, the hot zones in two rows below.
    l.group(1, "DEFOFFHCHARTGRP", 314, 0, 80, 116, -1);
    l.backing(2, "DEFOFFHCBACK", 314, 0, 80, 116);
    static const char *const thirds[3] = {"L", "C", "R"};
    for (int i = 0; i < 3; i++) {
        l.label(2, (std::string("DEFOFFHCHART") + thirds[i]).c_str(), 316 + 25 * i, 6, 24, "0%", 1);
        l.b.shape(2, (std::string("DEFOFFHFIELD") + thirds[i]).c_str(), 318 + 25 * i, 20, 20, 20, BATTERART, "z06",
                  1);
    }
    static const char *const hzones[5] = {"DEFOFFHZONEK", "DEFOFFHZONEUL", "DEFOFFHZONEUR", "DEFOFFHZONELL",
                                          "DEFOFFHZONELR"};
    // Matched by index with the names above: the middle zone stands at y 68, between the upper
    // pair at 46 and the lower pair at 90.
    static const int zx[5] = {330, 318, 343, 318, 343}, zy[5] = {68, 46, 46, 90, 90};
    for (int i = 0; i < 5; i++)
        l.b.shape(2, hzones[i], zx[i], zy[i], 20, 20, BATTERART, "z12", 1);
}

std::vector<KITFELSTRUCT> managerlayout(void)
{
    LAYOUT l;
    l.b.add(0, "Screen", {"EMANAGER", "0", "0", "0", "640", "480", "0"});
    // The three shape files must be loaded in the order of ART, BATTERART and PITCHART, which are
    // their slot numbers. Swapping two lines would make elements look for their pictures in the
    // wrong file.
    l.b.loadshape(1, "emanage");
    l.b.loadshape(1, "emzone");
    l.b.loadshape(1, "empitch");
    l.b.loadfont(1, KITFONT_SMALL, 0);
    // The lists' font: the small letters on a taller line, so that the rows
    // the panels lower stay legible.
    l.b.loadfont(1, "emgrid.ffn", 0);
    l.picture(1, "LBLOGO", 4, 206, 48, 20, "logo");
    // Both sides cover the whole screen and both begin with state 0, so the layout itself does not
    // choose which one is seen.
    offence(l);
    defence(l);
    l.group(1, "OFFREADYGRP", 260, 200, 120, 20);
    l.label(2, "OFFREADYTEXT", 260, 204, 120, "PEER READY", 1);
    l.group(1, "DEFREADYGRP", 260, 200, 120, 20);
    l.label(2, "DEFREADYTEXT", 260, 204, 120, "PEER READY", 1);
    l.group(1, "REMOTEPAUSEGRP", 220, 224, 200, 20);
    l.label(2, "REMOTEPAUSETEXT", 220, 228, 200, "THE OTHER MANAGER PAUSED", 1);
    l.group(1, "PINCHGRP", 220, 224, 240, 20);
    l.label(2, "PINCHTEXT", 220, 228, 240, "NO PINCH HITTER FOR HIM NOW", 1);
    l.group(1, "REMOTECHATGRP", 140, 250, 360, 14);
    l.label(2, "REMOTECHAT", 140, 251, 360, "");
    l.group(1, "LOCALCHATGRP", 140, 266, 360, 14);
    l.b.text(2, "LOCALCHAT", 140, 267, 360, 12, FONT, "", 0, GOLD, 1, 1);
    l.group(1, "DEBUGGRP", 0, 0, 120, 80, -1);
    for (int i = 1; i <= 6; i++)
        l.label(2, ("DEBUG" + std::to_string(i)).c_str(), 4, 12 * i, 110, "");
    l.picture(1, "MOUSE", 0, 0, 10, 10, "mous");
    // The defence's field markers are pressed to drag them.
    for (KITFELSTRUCT &line : l.b.lines)
        if (line.keyword == "Shape" && (line.fields[0].rfind("DEFFIELD", 0) == 0 ||
                                        line.fields[0].rfind("DEFIFFIELD", 0) == 0) &&
            line.fields[0] != "DEFFIELD" && line.fields[0] != "DEFIFFIELD")
            line.fields[9] = "1";
    // The loop above finds the markers by the start of their names, so a further Shape named
    // "DEFFIELD..." or "DEFIFFIELD..." would become pressable too. It has to run after defence has
    // added its lines.
    return l.b.lines;
}

} // namespace

std::vector<KITSCREENSTRUCT> KIT_ManagerScreens(void)
{
    // The names here are the ones managerlayout loads, with ".fsh" added for the shapes, so a
    // renamed file must be renamed in both places.
    return {{"zemanage.big", "emanager.fel", managerlayout(),
             {{"emanage.fsh", managerart()},
              {"emzone.fsh", batterart()},
              {"empitch.fsh", pitchart()},
              {"emgrid.ffn", KIT_FontFile(1, 3)}}}};
}
