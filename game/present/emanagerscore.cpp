// The score line at the top of both manager panels, the chooser of the
// situation view's batting split and stat, and the panel text colours.
#include <cstdio>
#include <cstring>

#include "game/fe/fescreen.h"
#include "game/league/clubs.h"
#include "game/league/playerdb.h"
#include "game/present/emanager.h"
#include "game/present/emanagerlayout.h"
#include "game/records/gamestate.h"
#include "lib/font/font.h"
#include "lib/gfx/colour.h"

// Split codes of the statistics store; bit 31 turns one into its
// complement.
enum {
    SPLIT_LEFTY = 1,
    SPLIT_SCORING = 2,
    SPLIT_SCORING2OUT = 4,
    SPLIT_RUNNERSON = 5,
    SPLIT_LOADED = 7,
    SPLIT_FIRSTPITCH = 10,
    SPLIT_TWOSTRIKES = 11
};
// The work is done unsigned because bit 31 is the sign bit of an int; a complemented split
// therefore comes out negative.
static int complement(int split)
{
    return static_cast<int>(0x80000000u | static_cast<uint32_t>(split));
}

static const char *const suffixes[20] = {"th", "st", "nd", "rd", "th", "th", "th", "th", "th", "th", "th", "th", "th",
    "th", "th", "th", "th", "th", "th", "th"};

// The situation view's column titles, rewritten by every choice.
static char situationtitles[2][8] = {"AVGRHP", "RBI"};

void EMANAGER_InningText(char *buffer, int size, int inning)
{
    if (inning < 0)
        inning = 0;
    // The first twenty innings index the table directly, so 11, 12 and 13 get "th"; from 20 on the
    // last digit chooses, and 21 gives "21st". The clamp above keeps the index from going
    // negative.
    snprintf(buffer, static_cast<size_t>(size), "%d%s", inning, suffixes[inning < 20 ? inning : inning % 10]);
}

static void settext(int element, const char *text)
{
    if (emanagerelements[element] != nullptr)
        FELAYOUT_SetText(emanagerelements[element], text);
}

void EMANAGER_DrawScoreLine(void)
{
    const uint8_t *play = gamestate.play.b;
    // Both panels are filled by offset from this element: clubs at 0 and 1, runs at 2 and 3,
    // inning at 4 and 5, count at 6, outs at 7. The two runs of element numbers must keep that
    // same order.
    int first = emanager.userOnOffence ? EMEL_OFFTEAMTOP : EMEL_DEFTEAMTOP;
    char text[24];
    // Visitors above, the home side below.
    for (int k = 0; k < 2; k++) {
        int side = k == 0 ? 1 : 0;
        int club = play[PLAY_CLUB + side];
        settext(first + k, club < LEAGUE_ROWS ? CLUBCODETABLE[club] : "");
        snprintf(text, sizeof text, "%d", gamestate.runs[side]);
        settext(first + 2 + k, text);
    }
    EMANAGER_InningText(text, sizeof text, play[PLAY_INNING]);
    // The visitors bat in the top half. The inning goes in one of two elements and the other is
    // emptied, which clears the text of the previous half.
    int top = play[PLAY_BATTINGSIDE] == 1;
    settext(first + 4, top ? text : "");
    settext(first + 5, top ? "" : text);
    snprintf(text, sizeof text, "%d - %d", play[PLAY_BALLS], play[PLAY_STRIKES]);
    settext(first + 6, text);
    snprintf(text, sizeof text, "%d  OUT", play[PLAY_OUTS]);
    settext(first + 7, text);
    EMANAGER_MarkElement(emanager.userOnOffence ? EMEL_OFFSCOREGRP : EMEL_DEFSCOREGRP);
}

const char *EMANAGER_SituationTitle(int column)
{
    return situationtitles[column == 0 ? 0 : 1];
}

// Sets the codes and their titles together so that the columns match their headings. A title holds
// seven characters, which "SacFlys" just fills; longer ones are cut.
static void choose(int split, const char *avgtitle, int stat, const char *stattitle)
{
    emanager.situationSplit = split;
    emanager.situationStat = stat;
    snprintf(situationtitles[0], sizeof situationtitles[0], "%s", avgtitle);
    snprintf(situationtitles[1], sizeof situationtitles[1], "%s", stattitle);
}

// Runners are tested before the count, and each branch relies on the earlier ones having failed:
// the lone r1 test means first base only. The count matters only with the bases empty, where 0-0
// takes the first-pitch split, two strikes the two-strike split, and 1-1 falls back to the
// pitcher's hand.
void EMANAGER_PickBatterStat(void)
{
    const uint8_t *play = gamestate.play.b;
    const ACTORSTRUCT *p = gamestate.pitcher;
    // With no pitcher or no card the pitcher is taken as right-handed.
    bool lefty = p != nullptr && p->card != nullptr && PLAYERDB_CardField(p->card, CARD_THROWS) == 1;
    int hand = lefty ? SPLIT_LEFTY : complement(SPLIT_LEFTY);
    const char *handtitle = lefty ? "AVGLHP" : "AVGRHP";
    bool r1 = gamestate.runners[1] != nullptr, r2 = gamestate.runners[2] != nullptr;
    bool r3 = gamestate.runners[3] != nullptr;
    // Two outs replace the sacrifice fly column with RBI: a runner on third alone gives stat 10
    // with one out and 11 with two.
    bool twoouts = play[PLAY_OUTS] >= 2;
    if (r1 && r2 && r3)
        choose(SPLIT_LOADED, handtitle, 11, "RBI");
    else if (r1 && r3)
        choose(twoouts ? SPLIT_SCORING2OUT : SPLIT_SCORING, twoouts ? "AVG S2" : "AVG SP", twoouts ? 11 : 10,
            twoouts ? "RBI" : "SacFlys");
    else if (r1 && r2)
        choose(complement(SPLIT_RUNNERSON), "AVG RO", 11, "RBI");
    else if (r3 && !twoouts)
        choose(hand, handtitle, 10, "SacFs");
    else if (r3)
        choose(SPLIT_SCORING, "AVG SP", 11, "RBI");
    else if (r1)
        choose(hand, handtitle, 9, "SacBs");
    else if (r2)
        choose(SPLIT_SCORING, "AVG SP", 11, "RBI");
    else if (play[PLAY_BALLS] == 0 && play[PLAY_STRIKES] == 0)
        choose(SPLIT_FIRSTPITCH, "AVG 1P", -1, "OB%");
    else if (play[PLAY_STRIKES] >= 2)
        choose(SPLIT_TWOSTRIKES, "AVG 2K", 17, "SO");
    else
        choose(hand, handtitle, -1, "OB%");
}

void EMANAGER_SetTextColours(int text, int shadow)
{
    // An index outside 0 to 13 falls back to colour 0, and the top byte is set to full alpha.
    auto colour = [](int i) { return rgbcolour(0xFF000000u | emanagercolours[i >= 0 && i < 14 ? i : 0]); };
    textcolour(colour(text), colour(shadow));
}
