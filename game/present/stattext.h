// The stat texts: the line score of the pause status panel, the info box
// that shows one player stat blurb at a time, the blurbs themselves (a
// topic drawn from a weighted table, a league-leader fact, today's game,
// the season's totals, a split, a running total projected over the season)
// and the batter's day text. Blurbs draw only the library generator, never
// the game's, so that showing them never changes a game.
#ifndef GAME_PRESENT_STATTEXT_H
#define GAME_PRESENT_STATTEXT_H

#include <cstdint>

#include "game/present/present.h"

struct ACTORSTRUCT;

// ---------------------------------------------------------------------------
// The line score (stattext.cpp), rebuilt each time the pause menu opens.

enum {
    LINESCORE_INNINGS = 9,      // inning columns shown
    LINESCORE_COLUMNS = 12,     // the innings, then R, H, E
    LINESCORE_LASTFIRST = 16,   // the latest first column: innings 17 to 25 (25+ past the 25th)
    LINESCORE_EMPTY = -1,
};

// Row 0 is side 1 (the visitors, who bat first), row 1 side 0.
struct LINESCORESTRUCT {
    int32_t firstInning;                    // index of the first inning shown
    char header[LINESCORE_COLUMNS][4];      // "%d" of each inning ("25+"), then "R", "H", "E"
    int32_t rowRuns[2][LINESCORE_COLUMNS];  // -1 an empty cell
};
extern LINESCORESTRUCT linescore;

void STATTEXT_BuildLineScore(void);
// The pause status panel (statlines.cpp), drawn from the top it is given:
// the line score, then the batter and pitcher boxes; nothing in the derby.
// Its height, for the page that frames it: 0 in the derby.
void STATTEXT_DrawStatLines(int top);
int STATTEXT_StatLinesHeight(void);

// ---------------------------------------------------------------------------
// The info box (stattext.cpp): up to five lines of tab-separated columns,
// word-wrapped to the box, shown for 7 + 100 + 6 draws.

enum {
    INFOBOX_LINES = 5,
    INFOBOX_COLUMNS = 8,
    INFOBOX_BODYCHARS = 252,             // the longest blurb; the body holds it and its zero
    INFOBOX_EMPTYCELL = INFOBOX_BODYCHARS, // a cell start at the terminating zero
    INFOBOX_FADEIN = 7,
    INFOBOX_HOLD = 100,
    INFOBOX_FADEOUT = 6,
};

struct INFOBOXSTRUCT {
    ACTORSTRUCT *player;   // whom the blurb is about
    int32_t hold;          // draws left in the hold phase
    int32_t fadeIn;        // draws left in the opening phase
    int32_t shown;         // 1 while the box is up
    int32_t fadeOut;       // draws left in the closing phase
    uint16_t cellStart[INFOBOX_LINES][INFOBOX_COLUMNS]; // offsets into body
    uint16_t columnX[INFOBOX_COLUMNS];                  // pixels from the box's text margin
    uint16_t lineY[INFOBOX_LINES];                      // pixels from the box's text top
    uint16_t lineCount;    // 1 to 5
    char body[INFOBOX_BODYCHARS + 1];
};
extern INFOBOXSTRUCT infobox;

// The width of a text in pixels in the current font, and the printing of
// the box's cells; replaceable (tests give every character a fixed width
// and note where each cell goes).
extern int (*STATTEXT_TextWidth)(const char *text);
extern void (*STATTEXT_PrintText)(const char *text, int x, int y);

// The width of a side's club logo as the box draws it on this screen and
// path (picture 32 for side 0, 73 for side 1, at the overlays' scale), for
// which the box's text makes room; a low box draws it smaller still.
int STATTEXT_LogoWidth(int side);
// Copies the blurb into the box and lays out its lines and columns.
void STATTEXT_LayoutBlurb(const char *text);
// Prints the box's cells and advances its timing, once per frame.
void STATTEXT_DrawInfoBox(void);
void STATTEXT_FrameHook(void);
// (present.h: STATTEXT_MarkBlurbShown, STATTEXT_IsBlurbShown, STATTEXT_ClearBlurb.)

// The pitcher box's energy bar: the filled part of a bar `width` pixels
// wide, never more than the bar, and its colour (0xAARRGGBB): green from
// 40 percent, amber from 25, red below. A stamina rating of 0 counts as a
// maximum energy of 1.
uint32_t STATTEXT_EnergyBar(int energy, int stamina, int width, int *filled);

// ---------------------------------------------------------------------------
// Player stat blurbs (statblurb.cpp).

enum {
    BLURBTABLE_AFTERPLAY = 1, // the on-deck batter after a play
    BLURBTABLE_BATTER = 2,
    BLURBTABLE_PITCHER = 3,
    BLURB_LEADERHISTORY = 2,  // bytes of an actor's markers: leader categories, then topics
    BLURB_TOPICHISTORY = 4,
    BLURB_LEADERCATEGORIES = 16,
    BLURB_DAYTEXTCHARS = 64,
    BLURB_TEXTBYTES = INFOBOX_BODYCHARS + 1,
};

void STATTEXT_ShowLeaderOrBlurbAfterPlay(ACTORSTRUCT *player);
// (present.h: STATTEXT_ShowLeaderOrBlurb, the batter's.)
void STATTEXT_ShowLeaderOrBlurbPostPlay(ACTORSTRUCT *player);
// 1 when a blurb was written and the box armed, 0 otherwise.
int STATTEXT_WriteBlurb(int topic, ACTORSTRUCT *player);
// The topic's text about a side's roster slot, into BLURB_TEXTBYTES bytes;
// 0 when the topic has none or its conditions fail.
int STATTEXT_ComposeBlurb(char *text, int topic, int side, int slot);
int STATTEXT_PickTopic(int table);
int STATTEXT_PickSplit(void);
// out = prefix + label + suffix; 0 for a split without a label.
int STATTEXT_SplitLabel(char *out, int split, int capitalise, const char *prefix, const char *suffix);
int STATTEXT_TopicUsed(const ACTORSTRUCT *player, int topic);
void STATTEXT_RememberTopic(ACTORSTRUCT *player, int topic);
// total x season / games, or -1 unless 25 to 87 percent of the season is played.
int STATTEXT_ProjectSeasonTotal(int total, int games, int season);
int STATTEXT_FindLeaderFact(ACTORSTRUCT *player, int *scope, int *place, int *category, int *topic);
int STATTEXT_QualifiesForLeaders(int side, int slot, int category);
// The season's length in games that projections and the leaders' minimums
// are measured against.
int STATTEXT_SeasonGames(void);

// ---------------------------------------------------------------------------
// The batter's day text (statdaytext.cpp). (present.h: STATTEXT_BatterDayText;
// its buffer holds the maximum length and a terminating zero.)

// Appends ", " (after the first item), the count and the word to the line
// when the line stays within both maxima; 1 when appended or the count is
// 0, else 0.
int STATTEXT_AppendCount(char *line, int count, const char *word, int plural, int maxlength, int maxwidth);

#endif
