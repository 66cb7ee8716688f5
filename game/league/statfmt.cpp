// Stat text: ratios, decimals, dates and names fitted to a column, and the
// texts of a player of the current game.
#include "game/league/statfmt.h"

#include <climits>
#include <cstdio>
#include <cstring>

#include "game/league/settings.h"
#include "lib/font/font.h"

// Turns raw counts into short display strings, returning the number behind a ratio so that callers
// can sort by it. The player functions at the end fetch counters with STATS_Get and hand them to
// STATFMT_Average or STATFMT_Era, which divide in 64 bits, clamp to 32 and write text only when
// given a buffer. Name fitting measures through this pointer, so replacing it changes where names
// are cut.
int (*STATFMT_TextWidth)(const char *text) = textpixels;

namespace {

int32_t clamp32(int64_t v) { return v > INT32_MAX ? INT32_MAX : v < INT32_MIN ? INT32_MIN : static_cast<int32_t>(v); }

const char *const weekdaynames[7] = {"SUNDAY", "MONDAY", "TUESDAY", "WEDNESDAY", "THURSDAY", "FRIDAY", "SATURDAY"};
const char *const monthnames[12] = {"JANUARY", "FEBRUARY", "MARCH",     "APRIL",   "MAY",      "JUNE",
                                    "JULY",    "AUGUST",   "SEPTEMBER", "OCTOBER", "NOVEMBER", "DECEMBER"};
constexpr int monthlengths[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};

bool fits(const char *text, int width) { return STATFMT_TextWidth(text) <= width; }

} // namespace

int32_t STATFMT_Average(int32_t a, int32_t b, char *text)
{
    // The quotient is cut, not rounded: 2 of 3 gives 666 and ".666". A zero b returns 0 just as a
    // zero a does; only the text tells them apart.
    int32_t v = b == 0 ? 0 : clamp32(static_cast<int64_t>(a) * 1000 / b);
    if (text != nullptr) {
        if (b == 0)
            snprintf(text, STATFMT_TEXTBYTES, "-");
        else if (v < 1000)
            snprintf(text, STATFMT_TEXTBYTES, ".%03d", v);
        else
            snprintf(text, STATFMT_TEXTBYTES, "%d.%02d", v / 1000, v % 1000 / 10);
    }
    return v;
}

int32_t STATFMT_Era(int32_t a, int32_t b, char *text)
{
    // The division drops a fraction that the rounding below makes good: 81 / 20 is kept as 265420,
    // just under 4.05, and adding 32768, half of 65536, yields 405 hundredths instead of 404.
    int32_t r = b == 0 ? 0 : clamp32(static_cast<int64_t>(a) * 65536 / b);
    if (text != nullptr) {
        // Hundredths, rounded. r x 100 needs more than 32 bits from an
        // average of 327.68 up.
        int64_t c = (static_cast<int64_t>(r) * 100 + 32768) / 65536;
        if (b == 0)
            snprintf(text, STATFMT_TEXTBYTES, "-");
        else if (c >= 10000)
            snprintf(text, STATFMT_TEXTBYTES, "%lld", static_cast<long long>(c / 100));
        else if (c < 1000)
            snprintf(text, STATFMT_TEXTBYTES, "%lld.%02lld", static_cast<long long>(c / 100),
                     static_cast<long long>(c % 100));
        else
            snprintf(text, STATFMT_TEXTBYTES, "%lld.%01lld", static_cast<long long>(c / 100),
                     static_cast<long long>(c % 100 / 10));
    }
    return r;
}

void STATFMT_Tenths(char *text, int32_t v)
{
    // Only 1 to 9 lose the leading zero: 5 gives ".5", but 0 gives "0.0".
    if (v >= 1 && v <= 9)
        snprintf(text, STATFMT_TEXTBYTES, ".%d", v);
    else
        snprintf(text, STATFMT_TEXTBYTES, "%d.%d", v / 10, v % 10);
}

void STATFMT_Hundredths(char *text, int32_t v)
{
    if (v >= 1 && v <= 9)
        snprintf(text, STATFMT_TEXTBYTES, ".%02d", v);
    else
        snprintf(text, STATFMT_TEXTBYTES, "%d.%02d", v / 100, v % 100);
}

void STATFMT_Thousandths(char *text, int32_t v)
{
    if (v < 1000)
        snprintf(text, STATFMT_TEXTBYTES, ".%03d", v);
    else
        snprintf(text, STATFMT_TEXTBYTES, "%d.%03d", v / 1000, v % 1000);
}

int32_t STATFMT_Ratio(int32_t a, int32_t b) { return b == 0 ? 0 : clamp32(static_cast<int64_t>(a) / b); }

void STATFMT_Integer(char *text, int32_t v) { snprintf(text, STATFMT_TEXTBYTES, "%d", v); }

void STATFMT_Innings(char *text, int32_t outs)
{
    // The digit after the point counts outs, not tenths: 20 outs print as "6.2".
    if (outs % 3 == 0)
        snprintf(text, STATFMT_TEXTBYTES, "%d", outs / 3);
    else
        snprintf(text, STATFMT_TEXTBYTES, "%d.%01d", outs / 3, outs % 3);
}

int STATFMT_WeekDay(int day)
{
    // A remainder keeps the sign of a negative day: day -5 leaves -1, which the next line lifts to
    // 6, a valid index into weekdaynames.
    int w = static_cast<int>((static_cast<int64_t>(day) + 4) % 7);
    return w < 0 ? w + 7 : w;
}

void datetext(char *text, int day, int weekday)
{
    int month = 0;
    int rest = day;
    // Day 59 loses 31, then 28, leaving 0 in month 2: March 1. Stopping at month 11 keeps the
    // index inside the tables, so day 365 runs on as December 32.
    while (month < 11 && rest >= monthlengths[month])
        rest -= monthlengths[month++];
    if (gamesettings.language == 1) {
        if (weekday)
            snprintf(text, STATFMT_TEXTBYTES, "%s, %s %d", weekdaynames[STATFMT_WeekDay(day)], monthnames[month], rest + 1);
        else
            snprintf(text, STATFMT_TEXTBYTES, "%s %d", monthnames[month], rest + 1);
    } else {
        snprintf(text, STATFMT_TEXTBYTES, "%d/%d", month + 1, rest + 1);
    }
}

void STATFMT_FitName(char *text, const char *name, int width)
{
    // The copies below use memcpy, so text and name must not overlap.
    size_t size = strlen(name);
    if (fits(name, width)) {
        memcpy(text, name, size + 1);
        return;
    }
    const char *blank = strchr(name, ' ');
    if (blank != nullptr) {
        // "J.Surname" is never longer than the name, given a first name.
        if (blank > name) {
            text[0] = name[0];
            text[1] = '.';
            memcpy(text + 2, blank + 1, strlen(blank + 1) + 1);
        }
        // With a leading blank there is no initial and text is still unwritten; testing that first
        // keeps fits from reading it.
        if (blank == name || !fits(text, width))
            memmove(text, blank + 1, strlen(blank + 1) + 1);
    } else {
        memcpy(text, name, size + 1);
    }
    // Measures again after each cut, as character widths can differ, and leaves one character even
    // if that is too wide.
    for (size_t n = strlen(text); n > 1 && !fits(text, width); n--)
        text[n - 1] = 0;
}

void STATFMT_HitsForAtBats(const ACTORSTRUCT *actor, char *text)
{
    snprintf(text, STATFMT_TEXTBYTES, "%d-%d", STATS_GetActorStat(actor, 0, 1, 21), STATS_GetActorStat(actor, 0, 1, 1));
}

int32_t STATFMT_BattingAverage(int side, int slot, char *text, int period, int split)
{
    return STATFMT_Average(STATS_Get(side, slot, period, 21, split), STATS_Get(side, slot, period, 1, split), text);
}

int32_t STATFMT_SluggingPct(int side, int slot, char *text, int period, int split)
{
    return STATFMT_Average(STATS_Get(side, slot, period, 22, split), STATS_Get(side, slot, period, 1, split), text);
}

int32_t STATFMT_OnBasePct(int side, int slot, char *text, int period, int split)
{
    int32_t onbase = STATS_Get(side, slot, period, 21, split) + STATS_Get(side, slot, period, 6, split) +
                     STATS_Get(side, slot, period, 8, split);
    // The divisor is field 20, not the field 1 that the two averages above share.
    return STATFMT_Average(onbase, STATS_Get(side, slot, period, 20, split), text);
}

// Period comes before slot here and in the next two functions, but after it in the other ratios;
// both are int, so a swapped call still compiles.
int32_t STATFMT_PitcherEra(int side, int period, int slot, char *text, int split)
{
    // Nine innings are 27 outs, so 3 runs in 20 outs become 81 / 20, shown as "4.05".
    return STATFMT_Era(STATS_Get(side, slot, period, 55, split) * 27, STATS_Get(side, slot, period, 54, split), text);
}

int32_t STATFMT_FieldingPct(int side, int period, int slot, char *text, int split)
{
    int32_t chances = STATS_Get(side, slot, period, 23, split);
    int32_t clean = chances - STATS_Get(side, slot, period, 24, split) - STATS_Get(side, slot, period, 25, split);
    return STATFMT_Average(clean, chances, text);
}

int32_t STATFMT_StolenBasePct(int side, int period, int slot, char *text, int split)
{
    int32_t stolen = STATS_Get(side, slot, period, 13, split);
    // The divisor is successes plus failures: 3 and 1 give 750, and no attempts give "-".
    return STATFMT_Average(stolen, stolen + STATS_Get(side, slot, period, 14, split), text);
}

int32_t STATFMT_WinPct(int side, int slot, char *text, int period, int split)
{
    int32_t wins = STATS_Get(side, slot, period, 47, split);
    return STATFMT_Average(wins, wins + STATS_Get(side, slot, period, 48, split), text);
}
