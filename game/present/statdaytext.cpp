// The batter's day text: what he has done in this game, in one line that
// fits a length and a width, the big hits first.
#include <cctype>
#include <cstdio>
#include <cstring>

#include "game/league/stats.h"
#include "game/present/stattext.h"

namespace {

struct DAYITEM {
    int stat, extra;        // the count is stat (+ extra, the intentional walks)
    const char *shortword;  // never pluralised
    const char *longword;
    int plural;             // the long word takes an "s"
};

// "hit by pitch" keeps its form: "2 hit by pitch" reads as twice.
const DAYITEM DAYITEMS[] = {
    {5, -1, "HR", "homerun", 1},   {4, -1, "3B", "triple", 1},     {3, -1, "2B", "double", 1},
    {2, -1, "1B", "single", 1},    {11, -1, "RBI", "RBI", 0},      {13, -1, "SB", "SB", 0},
    {12, -1, "R", "run", 1},       {6, 7, "BoB", "walk", 1},       {8, -1, "HbP", "hit by pitch", 0},
    {17, -1, "K", "strikeout", 1},
};

enum { TODAYPERIOD = 1 };

} // namespace

int STATTEXT_AppendCount(char *line, int count, const char *word, int plural, int maxlength, int maxwidth)
{
    if (count == 0)
        return 1;
    char item[INFOBOX_BODYCHARS + 1];
    const char *separator = line[0] != 0 ? ", " : "";
    if (count == 1)
        snprintf(item, sizeof item, "%s%s", separator, word);
    else
        snprintf(item, sizeof item, "%s%d %s%s", separator, count, word, plural ? "s" : "");
    size_t length = strlen(line), added = strlen(item);
    if (static_cast<int>(length + added) > maxlength)
        return 0;
    if (STATTEXT_TextWidth(line) + STATTEXT_TextWidth(item) > maxwidth)
        return 0;
    memcpy(line + length, item, added + 1);
    return 1;
}

void STATTEXT_BatterDayText(char *buffer, int maxlength, int side, int slot, int maxwidth, int shortwords)
{
    if (buffer == nullptr)
        return;
    buffer[0] = 0;
    for (const DAYITEM &d : DAYITEMS) {
        int count = STATS_Get(side, slot, TODAYPERIOD, d.stat, SPLIT_BATTING);
        if (d.extra >= 0)
            count += STATS_Get(side, slot, TODAYPERIOD, d.extra, SPLIT_BATTING);
        const char *word = shortwords ? d.shortword : d.longword;
        // The first item that does not fit ends the line.
        if (!STATTEXT_AppendCount(buffer, count, word, shortwords ? 0 : d.plural, maxlength, maxwidth))
            break;
    }
    buffer[0] = static_cast<char>(toupper(static_cast<unsigned char>(buffer[0])));
}
