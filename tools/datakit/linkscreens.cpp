// The linked-play screens: the kind of link, an IP game by address, a
// named game on the local network and the modem set-up, with their icons
// and titles. The overlays say plainly that no connection could be made.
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

typedef KITCANVASSTRUCT PICTURE;
// Each entry pairs a picture's name with its finished record. The vector keeps the order of the
// pushes, and the screens below pick pictures by number, so the order is as much a part of the
// result as the names.
typedef std::vector<std::pair<std::string, std::vector<uint8_t>>> PICTURES;

// The number of the first shape file a screen loads for itself after screenhead. Later loads count
// on from it: the modem screen loads netsubs as 3 and arrows as 4. Put another loadshape before it
// and the pictures would come from the wrong file.
enum { OWN = 3 };

std::string id(char letter, int n)
{
    // Room for one letter, three digits and the closing zero: id('i', 7) gives "i007". Numbers up
    // to 999 fit; 1000 would be cut to "i100", the same name as 100.
    char text[5];
    snprintf(text, sizeof text, "%c%03d", letter, n);
    return text;
}

// The connection icons: a word on a plate, lit (gold) and dark (grey) in
// turn, pictures 0-7 (modem, online service, internet, local network).
std::vector<uint8_t> connectionicons(void)
{
    static const char *const words[4] = {"MODEM", "ONLINE", "INTERNET", "NETWORK"};
    PICTURES e;
    for (int i = 0; i < 8; i++) {
        // Even numbers are lit and odd ones dark, and i / 2 picks the word. Picture 5 is therefore
        // the dark INTERNET, since 5 / 2 is 2. The connection screen relies on this when it names
        // pictures 1, 3, 5 and 7.
        bool lit = i % 2 == 0;
        PICTURE p(96, 64, lit ? 0xFF8A5A00 : 0xFF283040);
        p.frame(3, lit ? 0xFFFFD200 : 0xFF707880);
        p.letters(words[i / 2], 48, 28, 1, lit ? 0xFFFFFFFF : 0xFF9098A0);
        e.push_back({id('i', i), p.record()});
    }
    return KIT_BuildShapeFile(e);
}

// SUBSUBLIST: 0 waiting for a call, 1 dialling, 2 hosting, 3 joining.
std::vector<uint8_t> subtitles(void)
{
    // The order of the words is the picture number the screens ask for: the modem screen starts at
    // 1, the address and game-list screens at 2 and the lobby at 3. Add new titles at the end, and
    // raise the count of 4 in each shapelist call as well.
    static const char *const words[4] = {"WAIT FOR A CALL", "DIAL A PLAYER", "HOST A GAME", "JOIN A GAME"};
    PICTURES e;
    for (int i = 0; i < 4; i++) {
        PICTURE p(400, 24, 0);
        // The black copy goes first, two pixels right and down, as a shadow. Drawn after the white
        // one it would cover the letters.
        p.letters(words[i], 202, 6, 2, 0xFF000000);
        p.letters(words[i], 200, 4, 2, 0xFFFFFFFF);
        e.push_back({id('s', i), p.record()});
    }
    return KIT_BuildShapeFile(e);
}

// Buttons with their word on the face, for the buttons the set-up screen
// hides or moves (a label beside them would stay behind): "cht" CHAT,
// "prk" PARK, "snd" SEND and "cls" CLOSE, each + n, p, h, d.
std::vector<uint8_t> letteredbuttons(void)
{
    static const struct {
        // The state letter becomes the last letter of the picture's name, so the four rows give
        // each word its n, p, h and d faces.
        char state;
        uint32_t paper, edge, ink;
    } faces[] = {{'n', 0xFF204A90, 0xFFD8E0F0, 0xFFFFFFFF},
                 {'p', 0xFF123066, 0xFFFFD200, 0xFFFFD200},
                 {'h', 0xFF3C7AD8, 0xFFFFD200, 0xFFFFFFFF},
                 {'d', 0xFF505050, 0xFF909090, 0xFFB0B0B0}};
    PICTURES e;
    // Only the first entry spells out its type, and the loop takes the type of the whole list from
    // it. Without it the bare braces that follow could not be deduced.
    for (const auto &[set, word] : {std::pair<const char *, const char *>{"cht", "CHAT"}, {"prk", "PARK"}, {"snd", "SEND"}, {"cls", "CLOSE"}})
        for (const auto &f : faces) {
            PICTURE p(KITBUTTON_W, KITBUTTON_H, f.paper);
            p.frame(2, f.edge);
            // The x given to letters is the middle of the word, hence half the width. The y is its
            // top, so 8 is taken off the half height to bring the word up to the middle.
            p.letters(word, KITBUTTON_W / 2, KITBUTTON_H / 2 - 8, 2, f.ink);
            // "cht" and 'n' make "chtn". A screen's button call passes just the three letters, so
            // a set renamed here must be renamed there too.
            e.push_back({std::string(set) + f.state, p.record()});
        }
    return KIT_BuildShapeFile(e);
}

// A notice overlay: its text and, when ok is given, one button.
void notice(KITFELBUILDER &b, const char *overlay, const char *text, const char *ok)
{
    // The overlay stands at depth 0 and what follows at depth 1, so the box, text and button
    // belong to it and not to the screen. At 320 wide from 160 it sits in the middle of a 640 wide
    // screen.
    b.add(0, "Overlay", {overlay, "-1", "160", "160", "320", "160", "0", "0"});
    // The overlay loads its own files, and the numbers used below count from these loads: 0 is
    // questbox, 1 is common and font 0 is the large one. Swap the two loads and the box and the
    // button would look in each other's file.
    b.loadshape(1, "questbox");
    b.loadshape(1, "common");
    b.loadfont(1, KITFONT_LARGE, 0);
    b.shape(1, "QUESTBOX", 160, 160, 320, 160, 0, "qbox", 0);
    // The text is named after the overlay without its first two letters, cut to 11 so that the
    // name stays within 15 letters: "OVSERVERCONNECT" gives "SERVERCONNETEXT". Overlays that
    // differ only after their thirteenth letter would get the same text name, and a name shorter
    // than two letters makes substr throw.
    b.text(1, (std::string(overlay).substr(2, 11) + "TEXT").c_str(), 172, 172, 296, 80, 0, text, 1, WHITE);
    // A null ok leaves the overlay without a button, as for CONNECTING, so the player has nothing
    // to press on it. The string in ok is the control's name; the face reads OK whatever the name,
    // even for WAITINGCANCEL.
    if (ok != nullptr)
        b.button(1, ok, 260, 262, KITBUTTON_W, KITBUTTON_H, 1, 0, "OK");
}

// An entry field with a label before it.
void field(KITFELBUILDER &b, int depth, const char *name, const char *label, int x, int y, int w)
{
    // The name is cut to 10 letters before LABEL is added, which keeps it within 15: "IPADDRESS"
    // gives "IPADDRESSLABEL". The label sits 4 lower than the entry box to line up with the typed
    // text.
    b.text(depth, (std::string(name).substr(0, 10) + "LABEL").c_str(), x, y + 4, 150, 20, SMALL, label, 0, GOLD);
    // The box begins where the 150 wide label ends, so a field takes 150 + w in all. The address
    // field at 120 with w 240 ends at 510, inside its group, which ends at 560. It starts empty,
    // and the last four arguments set a typed text apart from a plain one.
    b.text(depth, name, x + 150, y, w, 26, SMALL, "", 0, WHITE, 1, 1, 1, GOLD);
}

// The overlays every connection screen has.
void connectionnotices(KITFELBUILDER &b)
{
    // The address and game-list screens share these three. The lobby adds overlays of the same
    // names with its own wording, so it must not call this too, or the names would be there twice.
    notice(b, "OVCONNECTING", "CONNECTING...", nullptr);
    // The doubled backslash puts a backslash and an n, two characters, into the string and not a
    // real line break, here and in the other notices.
    notice(b, "OVCONNERRHOST", "NO CONNECTION\\nCOULD BE MADE:\\nNOBODY JOINED.", "ERRCONNHOSTOK");
    notice(b, "OVCONNERRJOIN", "NO CONNECTION\\nCOULD BE MADE:\\nGAME NOT FOUND.", "ERRCONNJOINOK");
}

// FESCREEN_CONNECTIONTYPE: four kinds of link, each with its icon.
std::vector<KITFELSTRUCT> connectionscreen(void)
{
    KITFELBUILDER b;
    screenhead(b, "ZUNET", "LINKED PLAY");
    b.loadshape(1, "neticons");
    // One row per kind of link: the icon, one or two buttons, and the icon's top left corner. A
    // null second name means one button only, as for the lobby. The picture numbers are odd, so
    // the icons start dark.
    static const struct {
        const char *icon, *first, *firstlabel, *second, *secondlabel;
        int picture, x, y;
    } rows[] = {{"MODEMICON", "MODEMDIAL", "DIAL", "MODEMWAIT", "WAIT", 1, 40, 110},
                {"SPORTICON", "GAMEHALL", "LOBBY", nullptr, nullptr, 3, 340, 110},
                {"INTERNETICON", "IPHOST", "HOST", "IPJOIN", "JOIN", 5, 40, 260},
                {"LANICON", "IPXHOST", "HOST", "IPXJOIN", "JOIN", 7, 340, 260}};
    for (const auto &r : rows) {
        // The icon is 96 wide and the buttons start 120 from its left, one 36 below the other. For
        // LANICON at 340, 260 that puts HOST at 460, 260 and JOIN at 460, 296.
        b.shapelist(1, r.icon, r.x, r.y, 96, 64, OWN, r.picture, 8);
        b.button(1, r.first, r.x + 120, r.y, KITBUTTON_W, KITBUTTON_H, COMMON, BIG, r.firstlabel);
        if (r.second != nullptr)
            b.button(1, r.second, r.x + 120, r.y + 36, KITBUTTON_W, KITBUTTON_H, COMMON, BIG, r.secondlabel);
    }
    b.button(1, "MODEMJOIN", 40, 200, KITBUTTON_W, KITBUTTON_H, COMMON, BIG, nullptr, 0, -1);
    b.text(1, "HINT", 0, 380, 640, 20, SMALL, "CHOOSE HOW THE TWO COMPUTERS ARE LINKED", 1, WHITE);
    footbuttons(b, "NEXT", "BACK");
    question(b, "QUITMODE", "QUIT THIS MODE?", "QUITMODEYES", "QUITMODENO");
    return b.lines;
}

// Screens 18 and 19: the host's port, or the joiner's address and port.
std::vector<KITFELSTRUCT> addressscreen(void)
{
    KITFELBUILDER b;
    screenhead(b, "ZUNADD", "INTERNET GAME");
    b.loadshape(1, "netsubs");
    b.shapelist(1, "SUBSUBLIST", 120, 96, 400, 24, OWN, 2, 4);
    // HOST and JOIN start at the same corner and their captions lie on the same spot, so they can
    // be read only one at a time. Their controls are at depth 2 to belong to the group, and the
    // two port fields have different names because both groups are in the one screen.
    b.add(1, "Group", {"HOST", "0", "80", "150", "480", "120", "0", "0"});
    b.text(2, "HOSTCAPTION", 80, 150, 480, 22, BIG, "WAIT FOR A PLAYER TO JOIN", 1, GOLD);
    field(b, 2, "HOSTPORT", "PORT:", 120, 200, 100);
    b.add(1, "Group", {"JOIN", "0", "80", "150", "480", "160", "0", "0"});
    b.text(2, "JOINCAPTION", 80, 150, 480, 22, BIG, "JOIN A PLAYER'S GAME", 1, GOLD);
    field(b, 2, "IPADDRESS", "ADDRESS:", 120, 200, 240);
    field(b, 2, "JOINPORT", "PORT:", 120, 240, 100);
    footbuttons(b, "CONNECT", "BACK");
    connectionnotices(b);
    notice(b, "OVNORAS", "NO CONNECTION\\nCOULD BE MADE:\\nNO DIAL-UP LINK.", "NORASOK");
    // A port is a 16 bit number, which sets the upper limit, and 0 is not a port one can connect
    // to.
    notice(b, "OVNOPORT", "TYPE A PORT NUMBER\\nFROM 1 TO 65535.", "NOPORTOK");
    notice(b, "OVNOADDRESS", "TYPE THE ADDRESS\\nOF THE HOST FIRST.", "NOADDRESSOK");
    question(b, "QUITMODE", "QUIT THIS MODE?", "QUITMODEYES", "QUITMODENO");
    return b.lines;
}

// A list of one column as wide as the grid.
void list(KITFELBUILDER &b, int depth, const char *name, int x, int y, int w, int h, int rows)
{
    // Every value is passed as text and is known only by its place, so one left out or added would
    // shift all those after it. The callers give a height of 20 for each row: 200 for 10, 220 for
    // 11 and 180 for 9. Change h and rows together.
    b.add(depth, "DataGrid",
          {name, "0", std::to_string(x), std::to_string(y), std::to_string(w), std::to_string(h), "0", "0", "0", "0",
           "0,0,0", "0", std::to_string(rows), "1", "1", "14,30,70", "1", "24,52,110", "1", "216,224,240",
           "150,110,0", "0,0,0", "1", "0", "256"});
}

// Screens 20 and 21: the name a host offers, or the list a joiner picks
// from.
std::vector<KITFELSTRUCT> gamelistscreen(void)
{
    KITFELBUILDER b;
    screenhead(b, "ZUNNEW", "NETWORK GAME");
    b.loadshape(1, "netsubs");
    b.shapelist(1, "SUBSUBLIST", 120, 96, 400, 24, OWN, 2, 4);
    b.add(1, "Group", {"HOST", "0", "80", "150", "480", "100", "0", "0"});
    b.text(2, "HOSTCAPTION", 80, 150, 480, 22, BIG, "OFFER A GAME ON THE NETWORK", 1, GOLD);
    field(b, 2, "GAMENAME", "GAME NAME:", 80, 200, 320);
    // The JOIN group is taller than HOST because it holds the list: 180 + 200 ends at 380, within
    // the group's end at 410. The REFRESH button is at depth 2 as well, so it goes with the list
    // and not with the host's field.
    b.add(1, "Group", {"JOIN", "0", "80", "150", "480", "260", "0", "0"});
    b.text(2, "JOINCAPTION", 80, 150, 480, 22, BIG, "GAMES ON THE NETWORK", 1, GOLD);
    list(b, 2, "GAMELIST", 120, 180, 320, 200, 10);
    b.button(2, "POLLSERVER", 460, 180, KITBUTTON_W, KITBUTTON_H, COMMON, BIG, "REFRESH");
    footbuttons(b, "CONNECT", "BACK");
    connectionnotices(b);
    notice(b, "OVNOGAME", "TYPE A NAME\\nFOR YOUR GAME FIRST.", "NOGAMEOK");
    notice(b, "OVINVALID", "NO GAME CHOSEN:\\nNONE WAS FOUND.", "INVALIDOK");
    question(b, "QUITMODE", "QUIT THIS MODE?", "QUITMODEYES", "QUITMODENO");
    return b.lines;
}

// Screens 16 and 17: the modem list, its string, the four choices and the
// number to dial.
std::vector<KITFELSTRUCT> modemscreen(void)
{
    // netsubs is loaded first and takes 3 (OWN), so arrows is 4. The two loads below must stay in
    // this order.
    enum { ARROWS = 4 };
    KITFELBUILDER b;
    screenhead(b, "MODEM", "MODEM GAME");
    b.loadshape(1, "netsubs");
    b.loadshape(1, "arrows");
    b.shapelist(1, "SUBSUBLIST", 120, 90, 400, 24, OWN, 1, 4);
    b.text(1, "LISTLABEL", 24, 120, 200, 18, SMALL, "MODEM", 0, GOLD);
    list(b, 1, "MODEMLIST", 24, 140, 200, 220, 11);
    // The bar stands 2 to the right of the list, which ends at 224, with the same top and height,
    // and is tied to it by the list's name. Move or resize both together.
    b.scrollbar(1, "MODEMLISTSB", 226, 140, KITSCROLL, 220, 22, "MODEMLIST", 1, COMMON);
    static const struct {
        const char *down, *up, *text, *label, *value;
    } cyclers[] = {{"COMDOWN", "COMUP", "COMTEXT", "PORT", "COM1"},
                   {"BAUDDOWN", "BAUDUP", "BAUDTEXT", "SPEED", "9600"},
                   {"CALLDOWN", "CALLUP", "CALLTEXT", "CALL WAITING", "NONE"},
                   {"PHONEDOWN", "PHONEUP", "PHONETEXT", "DIALLING", "TONE"}};
    // The four rows start at 140, 176, 212 and 248. A fifth would start at 284 and run into the
    // modem set-up field at 290.
    int y = 140;
    for (const auto &c : cyclers) {
        // Four letters of the down button's name make the label's name: "BAUDLABEL", but
        // "COMDLABEL" and "PHONLABEL". The short cut matters for the last one, as a fifth letter
        // would make it "PHONELABEL", the name of the label beside the number to dial.
        b.text(1, (std::string(c.down).substr(0, 4) + "LABEL").c_str(), 260, y + 6, 140, 16, SMALL, c.label, 0,
               GOLD);
        // The arrows carry no word; their face comes from the picture set named last, "arl" on the
        // left and "arr" on the right. The value lies between them, from 444 to 554, with 4 free
        // on each side.
        b.button(1, c.down, 400, y, 40, KITBUTTON_H, ARROWS, BIG, nullptr, 0, 0, "arl");
        b.text(1, c.text, 444, y + 4, 110, 20, BIG, c.value, 1, WHITE);
        b.button(1, c.up, 558, y, 40, KITBUTTON_H, ARROWS, BIG, nullptr, 0, 0, "arr");
        y += 36;
    }
    b.text(1, "INITLABEL", 260, 294, 100, 18, SMALL, "MODEM SETUP:", 0, GOLD);
    b.text(1, "INITSTRING", 360, 290, 260, 26, SMALL, "", 0, WHITE, 1, 1, 1, GOLD);
    b.add(1, "Group", {"PHONEGROUP", "0", "260", "324", "360", "26", "0", "0"});
    b.text(2, "PHONELABEL", 260, 328, 100, 18, SMALL, "NUMBER:", 0, GOLD);
    b.text(2, "PHONENUMBER", 360, 324, 260, 26, SMALL, "", 0, WHITE, 1, 1, 1, GOLD);
    b.button(1, "SAVEBUTTON", 330, 370, KITBUTTON_W, KITBUTTON_H, COMMON, BIG, "SAVE");
    b.button(1, "LOADBUTTON", 470, 370, KITBUTTON_W, KITBUTTON_H, COMMON, BIG, "LOAD");
    footbuttons(b, "CONNECT", "BACK");
    notice(b, "OVDIALING", "DIALLING...", nullptr);
    notice(b, "OVWAITING", "WAITING FOR A CALL...", nullptr);
    notice(b, "OVCONNERR", "NO CONNECTION\\nCOULD BE MADE:\\nCHECK THE MODEM.", "OK");
    notice(b, "OVNOPHONE", "TYPE THE NUMBER\\nTO DIAL FIRST.", "NOPHONEOK");
    notice(b, "OVSAVEFAIL", "THE SETTINGS\\nCOULD NOT BE SAVED.", "SAVEFAILOK");
    notice(b, "OVNOFILE", "NO SETTINGS\\nHAVE BEEN SAVED.", "NOFILEOK");
    notice(b, "OVLOADFAIL", "THE SAVED MODEM\\nSETTINGS COULD\\nNOT BE READ.", "LOADFAILOK");
    question(b, "QUITMODE", "QUIT THIS MODE?", "QUITMODEYES", "QUITMODENO");
    return b.lines;
}

// Screens 23-25, the network game set-up: a panel per player (the
// joiner's above, the host's below) with club, rank and category bars and
// a chat group over its lower half; the host's options on the right, the
// volumes below them, the park and the buttons along the foot.
std::vector<KITFELSTRUCT> networkscreen(void)
{
    // The first four values follow the order of the four loadshape calls below and must change
    // with them. BAR is the length of the rank, category and volume bars: KITSCROLLBAR with a
    // KITSCROLL added for each end.
    enum { LOGOS = 3, NAMES = 4, ARROWS = 5, LETTERED = 6, BAR = KITSCROLLBAR + 2 * KITSCROLL };
    KITFELBUILDER b;
    screenhead(b, "NETWORK", "LINKED GAME");
    b.loadshape(1, "blogos");
    b.loadshape(1, "teamnamn");
    b.loadshape(1, "arrows");
    b.loadshape(1, "netbtns");
    static const struct {
        const char *suffix, *who;
        int y;
    } panels[] = {{"TOP", "VISITORS", 92}, {"BOTTOM", "HOME", 222}};
    for (const auto &p : panels) {
        std::string x = p.suffix;
        // Puts the panel's suffix on a control's stem, so "LOGO" gives LOGOTOP and LOGOBOTTOM and
        // the two panels never share a name. The string is a temporary: the pointer from c_str()
        // is good for that one call and must not be kept in a variable.
        auto n = [&](const char *stem) { return std::string(stem) + x; };
        int y = p.y;
        b.rect(1, n("BOX").c_str(), 12, y, 308, 124, "10,24,60", 160, 2, 2, "216,224,240");
        b.rect(1, n("LOGOBOX").c_str(), 18, y + 6, 72, 72, "0,0,0", 0, 2, 2, "240,240,240");
        // The 64 square logo lies 4 inside its 72 square box on every side. Logo and team name
        // both start at picture 0 of KITCLUBS, so the two files need the clubs in the same order
        // to agree.
        b.shapelist(1, n("LOGO").c_str(), 22, y + 10, 64, 64, LOGOS, 0, KITCLUBS);
        b.shapelist(1, n("TEAMNAME").c_str(), 110, y + 8, 160, 24, NAMES, 0, KITCLUBS);
        b.text(1, n("WHO").c_str(), 110, y + 34, 200, 16, SMALL, p.who, 0, GOLD);
        b.text(1, n("TEXTRANK").c_str(), 96, y + 54, 216, 16, SMALL, "RANK 1st", 1, WHITE);
        b.scrollbar(1, n("SBRANK").c_str(), 92, y + 70, BAR, KITSCROLL, 32, "", 0, COMMON);
        b.text(1, n("TEXTSORT").c_str(), 96, y + 88, 216, 16, SMALL, "ALPHABETICAL", 1, WHITE);
        b.scrollbar(1, n("SBSORT").c_str(), 92, y + 104, BAR, KITSCROLL, 7, "", 0, COMMON);
        // The chat lines, over the panel while shown; the buttons stand
        // clear of the panel's bars, which still take clicks beneath.
        b.add(1, "Group", {n("CHATGRP"), "-1", "12", std::to_string(y), "308", "124", "0", "0"});
        // The same place and size as the panel's BOX and listed after it, so it covers the whole
        // panel.
        b.rect(2, n("CHATBOX").c_str(), 12, y, 308, 124, "0,0,0", 230, 2, 2, "255,210,0");
        b.button(2, n("SEND").c_str(), 30, y + 8, KITBUTTON_W, KITBUTTON_H, LETTERED, SMALL, nullptr, 0, 0, "snd");
        b.button(2, n("CANCEL").c_str(), 180, y + 8, KITBUTTON_W, KITBUTTON_H, LETTERED, SMALL, nullptr, 0, 0, "cls");
        // The local player types in line 1; the peer's lines arrive in 2
        // and move up to 1.
        b.text(2, n("CHAT1").c_str(), 18, y + 42, 296, 18, SMALL, "", 0, WHITE, 1, 1, 0, GOLD);
        b.text(2, n("CHAT2").c_str(), 18, y + 62, 296, 18, SMALL, "", 0, WHITE);
    }
    static const struct {
        const char *stem, *label, *value;
    } options[] = {{"GAMELEN", "GAME LENGTH", "9 INNINGS"}, {"DHRULE", "DESIG. HITTER", "LEAGUE RULE"},
                   {"ERRORS", "ERRORS", "ON"},              {"FIELDAID", "FIELDING AID", "ON"},
                   {"DIFFICULTY", "DIFFICULTY", "ROOKIE"},  {"WIND", "WIND", "ON"},
                   {"RADAR", "PITCH SPEED", "ON"},          {"INJURY", "INJURIES", "ON"}};
    // Eight rows 30 apart run from 92 to 302. A ninth would start at 332 and run into the volumes,
    // which begin at 340.
    int y = 92;
    for (const auto &o : options) {
        std::string stem = o.stem;
        b.text(1, (stem.substr(0, 10) + "LABEL").c_str(), 330, y + 6, 110, 16, SMALL, o.label, 0, GOLD);
        b.button(1, (stem + "DOWN").c_str(), 440, y, 40, KITBUTTON_H, ARROWS, BIG, nullptr, 0, 0, "arl");
        b.text(1, (stem + "TEXT").c_str(), 482, y + 4, 104, 20, SMALL, o.value, 1, WHITE);
        b.button(1, (stem + "UP").c_str(), 588, y, 40, KITBUTTON_H, ARROWS, BIG, nullptr, 0, 0, "arr");
        y += 30;
    }
    static const char *const volumes[3][2] = {{"SFX", "EFFECTS"}, {"CROWD", "CROWD"}, {"ANNOUNCER", "ANNOUNCER"}};
    y = 340;
    // v[0] is the bar's own name and v[1] the word shown. The bars take an empty list name, as
    // they set a value and scroll no list. The rows stand at 340, 364 and 388, above the foot
    // buttons at 424.
    for (const auto &v : volumes) {
        b.text(1, (std::string(v[0]) + "LABEL").c_str(), 330, y, 80, 16, SMALL, v[1], 0, GOLD);
        b.scrollbar(1, v[0], 404, y, BAR, KITSCROLL, 16, "", 0, COMMON);
        y += 24;
    }
    b.text(1, "PARKLABEL", 16, 354, 60, 16, SMALL, "PARK:", 0, GOLD);
    b.text(1, "STADIUM", 70, 350, 150, 22, SMALL, "", 0, WHITE);
    b.button(1, "STADIUMBUTTON", 200, 382, KITBUTTON_W, KITBUTTON_H, LETTERED, BIG, nullptr, 0, 0, "prk");
    b.button(1, "CHATBUTTON", 16, 424, KITBUTTON_W, KITBUTTON_H, LETTERED, BIG, nullptr, 0, 0, "cht");
    b.button(1, "SETUP", 250, 424, KITBUTTON_W, KITBUTTON_H, COMMON, BIG, "MENU");
    b.button(1, "BACK", 380, 424, KITBUTTON_W, KITBUTTON_H, COMMON, BIG, "BACK", 2);
    b.button(1, "FORWARD", 510, 424, KITBUTTON_W, KITBUTTON_H, COMMON, BIG, "READY", 2);
    notice(b, "OVWAITING", "WAITING FOR THE\\nOTHER PLAYER...", "WAITINGCANCEL");
    question(b, "OVEXITPROMPT", "LEAVE THE\\nLINKED GAME?", "EXITCLOSE", "EXITCANCEL");
    notice(b, "OVLINKERROR", "THE LINK TO THE\\nOTHER PLAYER\\nWAS LOST.", "LINKERROROK");
    notice(b, "OVBADVERSION", "THE OTHER GAME IS\\nANOTHER VERSION.", "BADVERSIONOK");
    question(b, "QUITMODE", "QUIT THIS MODE?", "QUITMODEYES", "QUITMODENO");
    return b.lines;
}

// FESCREEN_LOBBY, the online lobby: the host's game name and level, or the
// joiner's level and the list of games offered, with the role switches.
std::vector<KITFELSTRUCT> lobbyscreen(void)
{
    KITFELBUILDER b;
    screenhead(b, "ZUNSPORT", "ONLINE GAME");
    b.loadshape(1, "netsubs");
    b.shapelist(1, "SUBSUBLIST", 120, 96, 400, 24, OWN, 3, 4);
    // The first word goes into the buttons' names and the second on their faces, which is why
    // ALLSTAR has no hyphen there. With HOST or JOIN before it each group gets names of its own,
    // such as HOSTPRO and JOINPRO.
    static const char *const levels[3][2] = {{"ROOKIE", "ROOKIE"}, {"PRO", "PRO"}, {"ALLSTAR", "ALL-STAR"}};
    b.add(1, "Group", {"HOST", "0", "40", "130", "560", "120", "0", "0"});
    b.text(2, "HOSTCAPTION", 40, 130, 560, 22, BIG, "OFFER A GAME TO THE LOBBY", 1, GOLD);
    field(b, 2, "GAMENAME", "GAME NAME:", 80, 170, 320);
    b.text(2, "HOSTLEVELLABEL", 80, 214, 150, 16, SMALL, "SKILL LEVEL:", 0, GOLD);
    // The buttons are 126 apart, at 230, 356 and 482. The joiner's row below uses the same step
    // from 190.
    for (int i = 0; i < 3; i++)
        b.button(2, (std::string("HOST") + levels[i][0]).c_str(), 230 + i * 126, 208, KITBUTTON_W, KITBUTTON_H,
                 COMMON, SMALL, levels[i][1]);
    b.add(1, "Group", {"JOIN", "0", "40", "130", "560", "280", "0", "0"});
    b.text(2, "JOINCAPTION", 40, 130, 560, 22, BIG, "GAMES IN THE LOBBY", 1, GOLD);
    b.text(2, "JOINLEVELLABEL", 40, 164, 150, 16, SMALL, "SKILL LEVEL:", 0, GOLD);
    for (int i = 0; i < 3; i++)
        b.button(2, (std::string("JOIN") + levels[i][0]).c_str(), 190 + i * 126, 158, KITBUTTON_W, KITBUTTON_H,
                 COMMON, SMALL, levels[i][1]);
    list(b, 2, "GAMELIST", 80, 196, 320, 180, 9);
    b.scrollbar(2, "GAMELISTSB", 402, 196, KITSCROLL, 180, 40, "GAMELIST", 1, COMMON);
    b.button(2, "POLLBUTTON", 440, 196, KITBUTTON_W, KITBUTTON_H, COMMON, BIG, "REFRESH");
    // The two role buttons lie on the same spot, so only one should be seen at a time; JOINBUTTON
    // alone carries the -1. The title starts at picture 3, JOIN A GAME, so HOST is the switch that
    // makes sense first. Both are at depth 1, outside the groups, so they do not depend on which
    // group is shown.
    b.button(1, "HOSTBUTTON", 440, 340, KITBUTTON_W, KITBUTTON_H, COMMON, BIG, "HOST");
    b.button(1, "JOINBUTTON", 440, 340, KITBUTTON_W, KITBUTTON_H, COMMON, BIG, "JOIN", 0, -1);
    footbuttons(b, "CONNECT", "BACK");
    notice(b, "OVSERVERCONNECT", "LOOKING FOR\\nTHE GAME LOBBY...", nullptr);
    // The service unreachable and a hosting refused share one overlay.
    notice(b, "OVCONNECTING", "CONNECTING...", nullptr);
    notice(b, "OVCONNERRHOST", "NO CONNECTION\\nCOULD BE MADE\\nTO THE LOBBY.", "ERRCONNHOSTOK");
    notice(b, "OVCONNERRJOIN", "NO CONNECTION\\nCOULD BE MADE:\\nGAME NOT FOUND.", "ERRCONNJOINOK");
    notice(b, "OVNORAS", "NO CONNECTION\\nCOULD BE MADE:\\nNO DIAL-UP LINK.", "NORASOK");
    notice(b, "OVNOTCP", "NO CONNECTION\\nCOULD BE MADE:\\nNO NETWORK.", "NOTCPOK");
    notice(b, "OVNOGAME", "TYPE A NAME\\nFOR YOUR GAME FIRST.", "NOGAMEOK");
    notice(b, "OVINVALID", "NO GAME CHOSEN:\\nNONE WAS FOUND.", "INVALIDOK");
    question(b, "QUITMODE", "QUIT THIS MODE?", "QUITMODEYES", "QUITMODENO");
    return b.lines;
}

} // namespace

// Adds both chat groups to a screen the caller is building, with x and y as the top left corner.
// They need 400 by 174: 96 for the local box, a gap of 8 and 70 for the peer's. The controls use
// COMMON and SMALL, so the screen must have those loaded under the usual numbers.
void KIT_LinkedChat(KITFELBUILDER &b, int x, int y)
{
    // The local group: line 1 is typed, line 2 keeps the last line sent.
    b.add(1, "Group", {"CHATGRPLOCAL", "-1", std::to_string(x), std::to_string(y), "400", "96", "0", "0"});
    b.rect(2, "CHATBOXLOCAL", x, y, 400, 96, "0,0,0", 230, 2, 2, "255,210,0");
    b.text(2, "CHATLABELLOCAL", x + 10, y + 8, 120, 16, SMALL, "YOU SAY:", 0, GOLD);
    b.text(2, "CHAT1LOCAL", x + 10, y + 28, 380, 18, SMALL, "", 0, WHITE, 1, 1, 0, GOLD);
    b.text(2, "CHAT2LOCAL", x + 10, y + 48, 380, 18, SMALL, "", 0, WHITE);
    // The buttons are 28 high and not KITBUTTON_H, so from y + 64 they end at y + 92, inside the
    // box's 96.
    b.button(2, "SENDLOCAL", x + 60, y + 64, KITBUTTON_W, 28, COMMON, SMALL, "SEND");
    b.button(2, "CANCELLOCAL", x + 210, y + 64, KITBUTTON_W, 28, COMMON, SMALL, "CLOSE");
    // The peer's group, below: the older line above the newer.
    int ry = y + 104;
    b.add(1, "Group", {"CHATGRPREMOTE", "-1", std::to_string(x), std::to_string(ry), "400", "70", "0", "0"});
    b.rect(2, "CHATBOXREMOTE", x, ry, 400, 70, "0,0,0", 230, 2, 2, "240,240,240");
    b.text(2, "CHATLABELREMOTE", x + 10, ry + 6, 200, 16, SMALL, "THE OTHER PLAYER SAYS:", 0, GOLD);
    b.text(2, "CHAT1REMOTE", x + 10, ry + 26, 380, 18, SMALL, "", 0, WHITE);
    b.text(2, "CHAT2REMOTE", x + 10, ry + 46, 380, 18, SMALL, "", 0, WHITE);
}

// Adds the overlays a linked screen needs to one the caller is building. The exit question and the
// lost link are added in either case, the waiting and controller notices only when waiting is
// true. The network screen writes overlays of these names itself, so calling this for it would
// give them twice.
void KIT_LinkedOverlays(KITFELBUILDER &b, bool waiting)
{
    if (waiting) {
        notice(b, "OVWAITING", "WAITING FOR THE\\nOTHER PLAYER...", "WAITINGCANCEL");
        notice(b, "OVNOCONTROL", "PUT CONTROLLER 1 OR 2\\nON A TEAM FIRST.", "NOCONTROLOK");
    }
    question(b, "OVEXITPROMPT", "LEAVE THE\\nLINKED GAME?", "EXITCLOSE", "EXITCANCEL");
    notice(b, "OVLINKERROR", "THE LINK TO THE\\nOTHER PLAYER\\nWAS LOST.", "LINKERROROK");
}

std::vector<KITSCREENSTRUCT> KIT_LinkScreens(void)
{
    // Built once and copied into the four archives whose screens load netsubs.
    std::vector<uint8_t> subs = subtitles();
    // Each entry gives the archive's name, the name of the screen file in it, the screen's lines
    // and the shape files packed with them. A shape file's name without .fsh must be the one the
    // screen passes to loadshape, so rename both together.
    return {
        {"zzunet.big", "zunet.fel", connectionscreen(), {{"neticons.fsh", connectionicons()}}},
        {"zzunadd.big", "zunadd.fel", addressscreen(), {{"netsubs.fsh", subs}}},
        {"zzunnew.big", "zunnew.fel", gamelistscreen(), {{"netsubs.fsh", subs}}},
        {"zmodem.big", "modem.fel", modemscreen(), {{"netsubs.fsh", subs}, {"arrows.fsh", arrowbuttons()}}},
        {"zzunsprt.big", "zunsport.fel", lobbyscreen(), {{"netsubs.fsh", subs}}},
        {"znetwork.big", "network.fel", networkscreen(), {{"arrows.fsh", arrowbuttons()}, {"netbtns.fsh", letteredbuttons()}}},
    };
}
