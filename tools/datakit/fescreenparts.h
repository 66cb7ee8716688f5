// Parts of the front end's screen manifests that the league modes' screens
// share with the others: the head of a screen, the questions, the foot
// buttons, and the shape files of flow titles, arrows and park photos.
#ifndef TOOLS_DATAKIT_FESCREENPARTS_H
#define TOOLS_DATAKIT_FESCREENPARTS_H

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "tools/datakit/fel.h"
#include "tools/datakit/fescreens.h"

// The colours of the screens' words, and the shape-file slots (0-2) and
// the fonts that screenhead declares for every screen.
inline constexpr const char *WHITE = "255,255,255";
inline constexpr const char *GOLD = "255,210,0";
enum { BG = 0, COMMON = 1, QBOX = 2, BIG = 0, SMALL = 1 };

// The screen line, the common shape files (slots 0-2: backgrounds, common
// pictures, question box), the two fonts, the background and a title.
void screenhead(KITFELBUILDER &b, const char *name, const char *title);
// A modal question overlay with one (OK) or two (YES, NO) buttons.
void question(KITFELBUILDER &b, const char *overlay, const char *text, const char *yes, const char *no);
// The question before a league day is played while a suspended game is
// held: PLAY, CLEAR or CANCEL.
void playgamequestion(KITFELBUILDER &b);
// The quit-mode and clear-game questions.
void modequestions(KITFELBUILDER &b);
// SETUP, BACK and FORWARD along the foot of the screen.
void footbuttons(KITFELBUILDER &b, const char *forward, const char *back);
std::vector<uint8_t> flowtitles(void);       // "t000".."t012"
std::vector<uint8_t> arrowbuttons(void);     // "arl?", "arr?"
std::vector<uint8_t> parkphotos(int w, int h); // "p000".."p032"
// Buttons with their word on the face, for buttons a screen moves or hides
// (a label beside them would stay): per (set, word) the pictures set + "n",
// "p", "h", "d".
std::vector<uint8_t> letteredbuttons(const std::vector<std::pair<const char *, const char *>> &sets, int width);

// A club row's names on the kit's pictures, from the program's own tables
// (game/league/clubs.h), which the grids, box scores and line scores
// print: its city (for rows 30 to 35 the row's name: "CROWN LEAGUE",
// "FREE AGENTS" ...), its nickname ("" for rows 32 to 35), and the mark on
// its logo, its three-letter code ("FA" for both free-agent pools).
const char *KIT_ClubCity(int row);
const char *KIT_ClubNickname(int row);
const char *KIT_ClubMark(int row);
// A club's name lettered in the middle of a name plate: the city above the
// nickname where two lines fit (22 pixels or more), else the nickname
// alone as the standings grids name clubs (the city where there is none).
struct KITCANVASSTRUCT;
void KIT_LetterClub(KITCANVASSTRUCT &c, int row, uint32_t ink);

// The league modes' screens (season, playoffs, series, awards).
std::vector<KITSCREENSTRUCT> KIT_LeagueModeScreens(void);
// The linked-play screens.
std::vector<KITSCREENSTRUCT> KIT_LinkScreens(void);
// The linked-play chat groups of the controller screen and the ballpark
// pick (the local one at x, y, the peer's below it), and their overlays
// (with waiting, the controller screen's waiting and no-controller ones).
void KIT_LinkedChat(KITFELBUILDER &b, int x, int y);
void KIT_LinkedOverlays(KITFELBUILDER &b, bool waiting);
// The roster, trade, draft and created-player screens.
std::vector<KITSCREENSTRUCT> KIT_RosterScreens(void);
// The statistics screens (box scores, leaders, the derby's top ten).
std::vector<KITSCREENSTRUCT> KIT_StatScreens(void);
// The derby's results and tournament screens.
std::vector<KITSCREENSTRUCT> KIT_DerbyPlayScreens(void);
// The derby's pick and controller screens.
std::vector<KITSCREENSTRUCT> KIT_DerbyPickScreens(void);
// The manager panels' layout ("zemanage.big").
std::vector<KITSCREENSTRUCT> KIT_ManagerScreens(void);

#endif
