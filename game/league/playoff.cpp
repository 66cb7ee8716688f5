// The bracket: its formats, its fields, the order of the games and the home
// side of each, and what the bracket screens read of it.
#include <cstring>

#include "game/league/league.h"
#include "game/league/playoff.h"
#include "game/league/playoffio.h"

using namespace seasonio;
using namespace playoffio;

// The selected format unpacked for the display code. The functions below read the format from the
// bracket itself, so this copy is only as current as the last PLAYOFF_SelectFormat call.
PLAYOFFFORMATSTRUCT playoffformat;

namespace playoffio {

// Finds the round whose block of entries holds this one, then takes the remainder within a series,
// since a series' games lie side by side. With a block starting at 0 and five-game series, entry 7
// gives 7 % 5 = 2, the third game. An entry outside every block gives 0, the same as a first game.
int gamenumber(int format, int entry)
{
    // The mask keeps any format number inside the four rows.
    const FORMAT &f = formats[format & 3];
    for (int r = 0; r < 3; r++) {
        int first = f.firstentry[r], count = f.seriesperround[r] * f.gamesperseries[r];
        if (entry >= first && entry < first + count)
            return (entry - first) % f.gamesperseries[r];
    }
    return 0;
}

// Tallies a run of entries from their two seven-bit scores, skipping games not yet played. Only a
// strictly higher first score counts for the first side; anything else goes to the second.
void countwins(const uint8_t *bracket, int first, int count, int *firstwins, int *secondwins)
{
    *firstwins = *secondwins = 0;
    for (int e = first; e < first + count && e < PLAYOFF_GAMES; e++) {
        uint32_t w = entryword(bracket, e);
        if (!played(w))
            continue;
        if (bits(w, 15, 7) > bits(w, 22, 7))
            (*firstwins)++;
        else
            (*secondwins)++;
    }
}

void serieswins(const uint8_t *bracket, int r, int s, int *firstwins, int *secondwins)
{
    const FORMAT &f = format(bracket);
    countwins(bracket, entryof(f, r, s, 0), f.gamesperseries[r], firstwins, secondwins);
}

// Gives the side, 0 or 1, that is at home in a zero-based game of a series. Game 2 of a five-game
// series gives 1, but game 4 gives 0 again. A game out of range, or a length with no table, also
// gives 0.
int homepattern(int length, int game)
{
    static const int8_t three[3] = {0, 1, 0};
    static const int8_t five[5] = {0, 0, 1, 1, 0};
    static const int8_t seven[7] = {0, 0, 1, 1, 1, 0, 0};
    if (game < 0 || game >= length)
        return 0;
    switch (length) {
    case 3: return three[game];
    case 5: return five[game];
    case 7: return seven[game];
    default: return 0;
    }
}

} // namespace playoffio

namespace {

// Each format's game numbers, for the screens' current-format rows.
struct GAMENUMBERS {
    int8_t numbers[4][PLAYOFF_GAMES];
    GAMENUMBERS()
    {
        for (int f = 0; f < 4; f++)
            for (int e = 0; e < PLAYOFF_GAMES; e++)
                numbers[f][e] = static_cast<int8_t>(gamenumber(f, e));
    }
};
// Filled once by its constructor, so PLAYOFF_SelectFormat can hand out a pointer to a row that
// stays valid.
const GAMENUMBERS gamenumbers;

// The thirteen display lines: the round and series each shows.
constexpr int8_t lineround[13] = {0, 0, 0, 0, 1, 1, 2, 1, 1, 0, 0, 0, 0};
constexpr int8_t lineseries[13] = {0, 0, 1, 1, 0, 0, 0, 1, 1, 2, 2, 3, 3};

} // namespace

uint8_t *PLAYOFF_GetBracket(void) { return LEAGUE_GetSeasonHeader()->bytes; }

void PLAYOFF_SelectFormat(uint8_t *bracket)
{
    int n = formatof(bracket);
    const FORMAT &f = formats[n];
    for (int r = 0; r < 3; r++) {
        playoffformat.seriesperround[r] = static_cast<int8_t>(f.seriesperround[r]);
        playoffformat.gamesperseries[r] = static_cast<int8_t>(f.gamesperseries[r]);
        playoffformat.firstentry[r] = static_cast<int8_t>(f.firstentry[r]);
        playoffformat.winsneeded[r] = static_cast<int8_t>(f.winsneeded[r]);
        playoffformat.boxentries[r] = static_cast<int8_t>(f.boxentries[r]);
    }
    playoffformat.gamenumbers = gamenumbers.numbers[n];
    for (int line = 0; line < 13; line++) {
        int r = lineround[line];
        playoffformat.linelength[line] = static_cast<int8_t>(f.gamesperseries[r]);
        // The last round's line holds -1 here instead of an entry, so readers must test for it
        // before indexing. linefirstentry gives the real entry for that line.
        playoffformat.linefirst[line] = r == 2 ? -1 : static_cast<int8_t>(entryof(f, r, lineseries[line], 0));
    }
}

void PLAYOFF_InitBracket(uint8_t *bracket)
{
    // The clearing has to come first, as the 0xFF fills and entry words below are laid over it.
    memset(bracket, 0, PLAYOFF_BYTES);
    // 0xFF reads as -1 when signed, so PLAYOFF_MarkBracketClubs passes over unfilled places.
    memset(bracket + PLAYOFF_CLUBIDS, 0xFF, PLAYOFF_CLUBS);
    memset(bracket + PLAYOFF_USERFLAGS, 0xFF, 30);
    // Format 3 and the nine-inning code.
    setflags(bracket, 0x0206u << 16);
    for (int e = 0; e < PLAYOFF_GAMES; e++)
        setentryword(bracket, e, PLAYOFF_NOCLUB | PLAYOFF_NOCLUB << 6);
    // Must follow setflags, because the format is read back from the bracket.
    PLAYOFF_SelectFormat(bracket);
}

// The raw two-bit field, which can hold 3 although the format tables have only rounds 0 to 2.
int PLAYOFF_Round(const uint8_t *bracket) { return static_cast<int>(bits(flags(bracket), 11, 2)); }

int PLAYOFF_Format(const uint8_t *bracket) { return formatof(bracket); }

int PLAYOFF_DayCounter(const uint8_t *bracket) { return static_cast<int>(bits(flags(bracket), 3, 8)); }

int PLAYOFF_EntryFirst(const uint8_t *bracket, int entry)
{
    return entry >= 0 && entry < PLAYOFF_GAMES ? firstclub(entryword(bracket, entry)) : PLAYOFF_NOCLUB;
}

int PLAYOFF_EntrySecond(const uint8_t *bracket, int entry)
{
    return entry >= 0 && entry < PLAYOFF_GAMES ? secondclub(entryword(bracket, entry)) : PLAYOFF_NOCLUB;
}

int PLAYOFF_EntryPending(const uint8_t *bracket, int entry)
{
    return entry >= 0 && entry < PLAYOFF_GAMES && pending(entryword(bracket, entry));
}

// Returns the series and stores the game number. Games are the outer loop, so every series' first
// game comes before any second game. With nothing pending both results are 0, which looks the same
// as series 0, game 0.
int PLAYOFF_NextUnplayedGame(int *gameNumber)
{
    const uint8_t *bracket = PLAYOFF_GetBracket();
    const FORMAT &f = format(bracket);
    int r = playround(bracket);
    for (int g = 0; g < f.gamesperseries[r]; g++)
        for (int s = 0; s < f.seriesperround[r]; s++)
            if (pending(entryword(bracket, entryof(f, r, s, g)))) {
                *gameNumber = g;
                return s;
            }
    *gameNumber = 0;
    return 0;
}

int PLAYOFF_HomeSideOfGameNumber(int round, int gameNumber)
{
    if (round < 0 || round > 2)
        return 0;
    return homepattern(format(PLAYOFF_GetBracket()).gamesperseries[round], gameNumber);
}

// The round sets the series length while the game number comes from the entry alone, so the two
// must belong together.
int PLAYOFF_HomeSideOfGame(int round, int entry)
{
    if (entry < 0 || entry >= PLAYOFF_GAMES)
        return 0;
    return PLAYOFF_HomeSideOfGameNumber(round, gamenumber(formatof(PLAYOFF_GetBracket()), entry));
}

int PLAYOFF_GetChampion(void) { return static_cast<int8_t>(PLAYOFF_GetBracket()[PLAYOFF_CHAMPION]); }

int PLAYOFF_AnyUserTeam(void)
{
    const uint8_t *flags = PLAYOFF_GetBracket() + PLAYOFF_USERFLAGS;
    // Only a value of exactly 1 counts; the 0xFF of a fresh bracket does not.
    for (int i = 0; i < 30; i++)
        if (flags[i] == 1)
            return 1;
    return 0;
}

void PLAYOFF_MarkBracketClubs(const uint8_t *bracket, int32_t out[30])
{
    for (int i = 0; i < 30; i++)
        out[i] = 0;
    for (int p = 0; p < PLAYOFF_CLUBS; p++) {
        int club = static_cast<int8_t>(bracket[PLAYOFF_CLUBIDS + p]);
        if (club >= 0 && club < 30)
            out[club] = -1;
    }
}

// Changes every game of a current-round series, played ones included. Mode 1 sets the flag, 0
// clears it, and -1 flips each game separately, so a mixed series stays mixed.
void PLAYOFF_SetSeriesCpuFlag(int series, int mode)
{
    uint8_t *bracket = PLAYOFF_GetBracket();
    const FORMAT &f = format(bracket);
    int r = playround(bracket);
    if (series < 0 || series >= f.seriesperround[r])
        return;
    for (int g = 0; g < f.gamesperseries[r]; g++) {
        int e = entryof(f, r, series, g);
        uint32_t w = entryword(bracket, e);
        switch (mode) {
        case 1: w |= PLAYOFFGAME_CPU; break;
        case 0: w &= ~static_cast<uint32_t>(PLAYOFFGAME_CPU); break;
        case -1: w ^= PLAYOFFGAME_CPU; break;
        default: break;
        }
        setentryword(bracket, e, w);
    }
}

// Answers from the first pending game. -1 means a bad series number or no game pending, so test
// for it before treating the result as true or false.
int PLAYOFF_SeriesPendingCpuFlag(int series)
{
    const uint8_t *bracket = PLAYOFF_GetBracket();
    const FORMAT &f = format(bracket);
    int r = playround(bracket);
    if (series < 0 || series >= f.seriesperround[r])
        return -1;
    for (int g = 0; g < f.gamesperseries[r]; g++) {
        uint32_t w = entryword(bracket, entryof(f, r, series, g));
        if (pending(w))
            return (w & PLAYOFFGAME_CPU) != 0;
    }
    return -1;
}

// Looks through all rounds, not just the current one, and answers -1 for yes. Entries whose first
// club is 32 or above have no club yet and are skipped.
int PLAYOFF_UserGamePending(const uint8_t *bracket)
{
    for (int e = 0; e < PLAYOFF_GAMES; e++) {
        uint32_t w = entryword(bracket, e);
        if (!played(w) && !(w & PLAYOFFGAME_CPU) && firstclub(w) < 32)
            return -1;
    }
    return 0;
}

// Writes game offsets within the box, not entry numbers, so out needs room for the round's
// boxentries. With four entries to a box, box 2 starts eight past the round's first entry.
int PLAYOFF_ListBoxGames(const uint8_t *bracket, int box, int32_t *out)
{
    const FORMAT &f = format(bracket);
    int r = playround(bracket), per = f.boxentries[r];
    int first = f.firstentry[r] + box * per, n = 0;
    if (box < 0)
        return 0;
    for (int g = 0; g < per && first + g < PLAYOFF_GAMES; g++)
        if (firstclub(entryword(bracket, first + g)) < 32)
            out[n++] = g;
    return n;
}

static int linefirstentry(const FORMAT &f, int line)
{
    int r = lineround[line];
    return r == 2 ? f.firstentry[2] : entryof(f, r, lineseries[line], 0);
}

int PLAYOFF_LineGameCount(const uint8_t *bracket, int line)
{
    if (line < 0 || line >= 13)
        return 0;
    const FORMAT &f = format(bracket);
    int first = linefirstentry(f, line), n = 0;
    for (int g = 0; g < f.gamesperseries[lineround[line]]; g++)
        if (firstclub(entryword(bracket, first + g)) < 32)
            n++;
    return n;
}

void PLAYOFF_LineWins(const uint8_t *bracket, int *first, int *second, int line, int last)
{
    *first = *second = 0;
    if (line < 0 || line >= 13)
        return;
    const FORMAT &f = format(bracket);
    int length = f.gamesperseries[lineround[line]];
    // last is a zero-based game and is included: 2 counts three games, -1 counts none, and larger
    // values stop at the series length.
    countwins(bracket, linefirstentry(f, line), last + 1 < length ? last + 1 : length, first, second);
}
