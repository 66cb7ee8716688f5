// The schedule templates: every league plays a round robin turned by the
// circle method (one club stays put, the others move on a place each
// round, so each round every club plays once), repeated with home and away
// swapped until each club has its games. Within the round robin, whoever
// is at home in a round is on the road in the next, two rounds at a time,
// so that a club's home and road games differ by one at most at the end
// of every season length. Both leagues play on the same days and rest on
// the same days, spread evenly over the season; the 162-game season breaks
// in the middle for the all-star game.
#include "tools/datakit/schedule.h"

#include <cstring>
#include <filesystem>
#include <vector>

#include "game/league/clubs.h"
#include "game/league/season.h"
#include "tools/datakit/datakit.h"

namespace {

struct GAME {
    int home, visitor;
};

// The pairings of round `r` (from 0, any number) of the league's clubs
// first..first+n-1 (n even), the circle's first club of each at home.
std::vector<GAME> round(int first, int n, int r)
{
    int turn = n - 1;
    int order[16];
    order[0] = 0;
    for (int i = 1; i < n; i++)
        order[i] = (r % turn + i - 1) % turn + 1;
    std::vector<GAME> games;
    for (int i = 0; i < n / 2; i++)
        games.push_back({first + order[i], first + order[n - 1 - i]});
    return games;
}

// Chooses the home club of each game of two rounds of clubs first..first+n-1
// so that whoever is at home in the first is on the road in the second:
// the club a first-round visitor meets in the second round is at home in
// the first. Following that chain from a club at home goes round a ring of
// games back to it, one ring after another.
void alternate(std::vector<GAME> &one, std::vector<GAME> &two, int first, int n)
{
    std::vector<int> inone(n), intwo(n); // each club's game in the round
    for (int g = 0; g < static_cast<int>(one.size()); g++) {
        inone[one[g].home - first] = inone[one[g].visitor - first] = g;
        intwo[two[g].home - first] = intwo[two[g].visitor - first] = g;
    }
    std::vector<bool> done(one.size(), false);
    for (const GAME &start : one) {
        int home = start.home;
        while (!done[inone[home - first]]) {
            GAME &a = one[inone[home - first]];
            int visitor = a.home == home ? a.visitor : a.home;
            a = {home, visitor};
            done[inone[home - first]] = true;
            GAME &b = two[intwo[visitor - first]];
            int next = b.home == visitor ? b.visitor : b.home;
            b = {visitor, next};
            home = next;
        }
    }
}

// The league's first `count` rounds with their home clubs: a round robin
// whose rounds alternate two by two (its number of rounds is odd, so the
// last has no partner and keeps the circle's home clubs), then the same
// round robin with home and away swapped, and so on.
std::vector<std::vector<GAME>> leaguerounds(int first, int n, int count)
{
    int turn = n - 1;
    std::vector<std::vector<GAME>> robin;
    for (int r = 0; r < turn; r++)
        robin.push_back(round(first, n, r));
    for (int r = 0; r + 1 < turn; r += 2)
        alternate(robin[r], robin[r + 1], first, n);
    std::vector<std::vector<GAME>> season;
    for (int r = 0; r < count; r++) {
        std::vector<GAME> games = robin[r % turn];
        if (r / turn % 2 == 1)
            for (GAME &g : games)
                g = {g.visitor, g.home};
        season.push_back(games);
    }
    return season;
}

void put(KITBYTES &file, int day, int record, int offset, int32_t value)
{
    uint8_t *p = file.data() + SEASON_TEMPLATEDAYBYTES * day + SEASON_TEMPLATERECORDBYTES * record + offset;
    for (int i = 0; i < 4; i++)
        p[i] = static_cast<uint8_t>(static_cast<uint32_t>(value) >> (8 * i));
}

// Every record empty: no teams.
KITBYTES emptydays(int days)
{
    KITBYTES file(static_cast<size_t>(SEASON_TEMPLATEDAYBYTES) * days, 0);
    for (int day = 0; day < days; day++)
        for (int k = 0; k < SEASON_DAYGAMES; k++) {
            put(file, day, k, 0, -1);
            put(file, day, k, 4, -1);
        }
    return file;
}

// Day numbers of `games` playing days spread over `days`, skipping `skip`.
std::vector<int> playingdays(int games, int days, int skip)
{
    std::vector<int> free;
    for (int d = 0; d < days; d++)
        if (d != skip)
            free.push_back(d);
    std::vector<int> chosen;
    for (int i = 0; i < games; i++)
        chosen.push_back(free[static_cast<size_t>(i) * free.size() / games]);
    return chosen;
}

void putgames(KITBYTES &file, int day, int from, const std::vector<GAME> &games, int league)
{
    for (size_t i = 0; i < games.size(); i++) {
        int k = from + static_cast<int>(i);
        put(file, day, k, 0, games[i].home);
        put(file, day, k, 4, games[i].visitor);
        put(file, day, k, 16, league);
    }
}

} // namespace

KITBYTES KIT_ScheduleFile(int choice, int league)
{
    int days = SEASON_DaysForChoice(choice), games = SEASON_GamesForChoice(choice);
    KITBYTES file = emptydays(days);
    const int first[2] = {0, LEAGUE_FIRSTLEAGUECLUBS};
    const int clubs[2] = {LEAGUE_FIRSTLEAGUECLUBS, LEAGUE_CLUBS - LEAGUE_FIRSTLEAGUECLUBS};
    if (choice == 3) {
        int allstar = days / 2;
        put(file, allstar, 0, 0, ROW_ALLSTAR1);
        put(file, allstar, 0, 4, ROW_ALLSTAR2);
        put(file, allstar, 0, 20, 1);
        std::vector<int> playing = playingdays(games, days, allstar);
        std::vector<std::vector<GAME>> rounds0 = leaguerounds(first[0], clubs[0], games);
        std::vector<std::vector<GAME>> rounds1 = leaguerounds(first[1], clubs[1], games);
        for (int r = 0; r < games; r++) {
            putgames(file, playing[r], 0, rounds0[r], 0);
            putgames(file, playing[r], clubs[0] / 2, rounds1[r], 1);
        }
        return file;
    }
    // A league-0 day ends with a record of home -1; league 1 fills the
    // rest of the day from its own file.
    std::vector<int> playing = playingdays(games, days, -1);
    std::vector<std::vector<GAME>> rounds = leaguerounds(first[league], clubs[league], games);
    for (int r = 0; r < games; r++)
        putgames(file, playing[r], 0, rounds[r], league);
    return file;
}

void KIT_NewSeason(int choice)
{
    SEASON_ClearHeader();
    SEASONHEADERSTRUCT *h = SEASON_Header();
    memset(h->bytes + SEASONHDR_USERTEAMS, 0xFF, SEASON_USERTEAMS);
    h->bytes[SEASONHDR_PENNANTS] = h->bytes[SEASONHDR_PENNANTS + 1] = 0xFF;
    SEASON_SetDayByte(h, SEASONDAY_COUNT, SEASON_DaysForChoice(choice));
    SEASON_SetDayByte(h, SEASONDAY_LENGTH, SEASON_GamesForChoice(choice));
    SEASON_SetBits(h, SEASONHDR_DATEWORD, 0, 9, 90); // 1 April
    SEASON_SetBits(h, SEASONHDR_DATEWORD, 13, 4, 9);
    SEASON_SetBits(h, SEASONHDR_DATEWORD, 17, 2, 2);
    SEASON_SetBits(h, SEASONHDR_DATEWORD, 19, 4, 7);
    SEASON_SetBits(h, SEASONHDR_OPTIONWORD, 4, 3, static_cast<uint32_t>(choice));
    gamesettings.femode = GAMEMODE_SEASON;
    gamesettings.gamemode = GAMEMODE_SEASON;
}

int KIT_WriteSchedules(const std::string &root)
{
    std::filesystem::path data = root;
    for (const KITFOLDERSTRUCT &k : kitfolders)
        if (strcmp(k.key, "DATAPATH") == 0)
            data /= k.folder;
    for (int choice = 0; choice < 4; choice++)
        for (int league = 0; league < 2; league++)
            if (!KIT_WriteFile((data / SEASON_TemplateName(choice, league)).string(), KIT_ScheduleFile(choice, league)))
                return 0;
    return 1;
}
