// lbharness season --length 15|30|60|162 --seed S [--series]
// lbharness simgame --home H --away V --seed S
//
// Builds the league from the data set whose "install.dat" is in the current
// directory, as the program does, and plays statistically simulated games:
// a whole season to its champion (every scheduled game, the tie-breaks,
// the seeding and every playoff round), a series-mode round robin of eight
// clubs with --series, or one game with its line score and box score. The
// same seed gives the same output.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "game/fe/fe.h"
#include "game/league/league.h"
#include "game/league/playoff.h"
#include "game/league/season.h"
#include "game/league/series.h"
#include "game/league/simgame.h"
#include "game/match/flow.h"
#include "game/records/gamestate.h"
#include "game/records/install.h"
#include "lib/cmn/file.h"
#include "lib/cmn/loadfile.h"
#include "lib/cmn/mem.h"
#include "lib/cmn/msg.h"
#include "lib/cmn/random.h"
#include "tools/datakit/schedule.h"
#include "tools/harness/harness.h"

namespace {

int startleague(const char *command)
{
    if (!HARNESS_StartLeague(command, nullptr))
        return 0;
    // The mode menu's league reset keeps the lineups that rebuilds start from.
    GAMESETUP_KeepLineups();
    return 1;
}

// Headless: nobody looks at the finished playoff games.
void nowait(uint32_t) {}

// What a season's games add up to, beside the 1998 major leagues' figures
// (30 clubs, 2,432 games).
struct TOTALS {
    long games = 0, teamgames = 0, runs = 0, atbats = 0, hits = 0, homeruns = 0, strikeouts = 0, walks = 0;
    long doubles = 0, triples = 0, steals = 0, caught = 0, completegames = 0, starts = 0, starterouts = 0;

    void add(void)
    {
        games++;
        teamgames += 2;
        for (int side = 0; side < 2; side++) {
            auto bat = [side](int stat) { return STATS_TeamTotal(side, SPLIT_BATTING, 1, stat); };
            runs += gamestate.runs[side];
            atbats += bat(1);
            hits += bat(21);
            homeruns += bat(5);
            strikeouts += bat(17);
            walks += bat(6);
            doubles += bat(3);
            triples += bat(4);
            steals += bat(13);
            caught += bat(14);
            completegames += STATS_TeamTotal(side, SPLIT_PITCHING, 1, 52);
            starts++;
            starterouts += STATS_Get(side, gamestate.play.b[PLAY_STARTER + side], 1, 54, SPLIT_PITCHING);
        }
    }

    // a / b to two decimals, or three after the point for an average.
    static void ratio(const char *key, long a, long b, const char *then)
    {
        long h = b > 0 ? (a * 100 + b / 2) / b : 0;
        printf("%s: %ld.%02ld  (1998: %s)\n", key, h / 100, h % 100, then);
    }
    void print(void) const
    {
        printf("games: %ld\n", games);
        ratio("runs_per_team_game", runs, teamgames, "4.79");
        long avg = atbats > 0 ? (hits * 1000 + atbats / 2) / atbats : 0;
        printf("batting_average: .%03ld  (1998: .266)\n", avg);
        ratio("hits_per_team_game", hits, teamgames, "9.0");
        ratio("home_runs_per_team_game", homeruns, teamgames, "1.04");
        ratio("strikeouts_per_team_game", strikeouts, teamgames, "6.56");
        ratio("walks_per_team_game", walks, teamgames, "3.40");
        ratio("doubles_per_team_game", doubles, teamgames, "1.79");
        ratio("triples_per_team_game", triples, teamgames, "0.20");
        ratio("stolen_bases_per_team_game", steals, teamgames, "0.68");
        ratio("caught_stealing_per_team_game", caught, teamgames, "0.31");
        ratio("complete_games_per_team_game", completegames, teamgames, "0.06");
        ratio("starters_innings_per_start", starterouts, 3 * starts, "6.0");
    }
};

// The clubs' season totals as the statistics screens read them from the
// league's season records: the fewest and the most of a few counts. Read
// at the regular season's end: the playoffs' seeding clears the records
// for the post-season.
void printclubs(void)
{
    static const struct {
        const char *key;
        int stat;
        const char *then;
    } counts[] = {
        {"club_doubles", 3, "about 290"},      {"club_triples", 4, "about 32"},
        {"club_home_runs", 5, "about 169"},    {"club_stolen_bases", 13, "about 110"},
        {"club_caught_stealing", 14, "about 50"}, {"club_complete_games", 52, "about 9"},
    };
    for (const auto &c : counts) {
        long fewest = 0, most = 0;
        for (int club = 0; club < LEAGUE_CLUBS; club++) {
            long n = 0;
            for (int slot = 0; slot < LEAGUE_SLOTS; slot++) {
                if (c.stat >= 47) {
                    PITCHSTATSTRUCT p;
                    LEAGUE_GetSeasonPitchingRecord(club, slot, &p, 0);
                    n += STATS_GetPitching(&p, c.stat, SPLIT_PITCHING);
                } else {
                    BATSTATSTRUCT b;
                    LEAGUE_GetSeasonBattingRecord(club, slot, &b, 0);
                    n += STATS_GetBatting(&b, c.stat, SPLIT_BATTING);
                }
            }
            fewest = club == 0 || n < fewest ? n : fewest;
            most = club == 0 || n > most ? n : most;
        }
        printf("%s: %ld to %ld  (1998: %s)\n", c.key, fewest, most, c.then);
    }
    // Every at-bat is counted twice, for the batter and against the pitcher;
    // the two sums part when a pitcher's count runs past its field's top,
    // where it stays.
    long batting = 0, against = 0, most = 0;
    for (int club = 0; club < LEAGUE_CLUBS; club++)
        for (int slot = 0; slot < LEAGUE_SLOTS; slot++) {
            BATSTATSTRUCT b;
            LEAGUE_GetSeasonBattingRecord(club, slot, &b, 0);
            batting += STATS_GetBatting(&b, 1, SPLIT_BATTING);
            PITCHSTATSTRUCT p;
            LEAGUE_GetSeasonPitchingRecord(club, slot, &p, 0);
            long n = STATS_GetPitching(&p, 1, SPLIT_AGAINST);
            against += n;
            most = std::max(most, n);
        }
    printf("at_bats: %ld by batters, %ld against pitchers\n", batting, against);
    printf("pitcher_at_bats_against: %ld at the most\n", most);
}

const char *code(int team) { return team >= 0 && team < LEAGUE_ROWS ? CLUBCODETABLE[team] : "---"; }

void printstandings(void)
{
    static const int bounds[7] = {0, 4, 9, 14, 19, 25, 30};
    SEASONHEADERSTRUCT *h = SEASON_Header();
    for (int d = 0; d < 6; d++) {
        printf("division %d:\n", d);
        printf("  %-4s %4s %4s %5s %5s %5s %5s\n", "club", "w", "l", "pct", "gb", "rs", "ra");
        int order[6], n = 0;
        for (int c = bounds[d]; c < bounds[d + 1]; c++)
            order[n++] = c;
        auto score = [h](int c) { return SEASON_TeamRecord(h, c)[0] - SEASON_TeamRecord(h, c)[1]; };
        std::stable_sort(order, order + n, [&](int a, int b) { return score(a) > score(b); });
        for (int i = 0; i < n; i++) {
            const uint8_t *r = SEASON_TeamRecord(h, order[i]);
            char pct[8];
            HARNESS_WinPercentText(r[0], r[1], pct);
            int gb2 = score(order[0]) - score(order[i]);
            printf("  %-4s %4d %4d %5s %3d.%d %5d %5d\n", code(order[i]), r[0], r[1], pct, gb2 / 2, gb2 % 2 ? 5 : 0,
                   r[2] | r[3] << 8, r[4] | r[5] << 8);
        }
    }
    printf("pennant_league_0: %s\n", code(SEASON_LeagueChampion(0)));
    printf("pennant_league_1: %s\n", code(SEASON_LeagueChampion(1)));
}

void printbracket(const uint8_t *bracket)
{
    static const char *const rounds[3] = {"division series", "league series", "final"};
    printf("bracket:\n");
    const int firsts[3] = {playoffformat.firstentry[0], playoffformat.firstentry[1], playoffformat.firstentry[2]};
    for (int r = 0; r < 3; r++)
        for (int s = 0; s < playoffformat.seriesperround[r]; s++) {
            int e = firsts[r] + s * playoffformat.gamesperseries[r];
            int first = PLAYOFF_EntryFirst(bracket, e), second = PLAYOFF_EntrySecond(bracket, e);
            int a = 0, b = 0;
            for (int g = 0; g < playoffformat.gamesperseries[r]; g++) {
                const uint8_t *p = bracket + 8 * (e + g);
                uint32_t w = p[0] | p[1] << 8 | p[2] << 16 | static_cast<uint32_t>(p[3]) << 24;
                if (!(w & PLAYOFFGAME_PLAYED))
                    continue;
                if ((w >> 15 & 0x7F) > (w >> 22 & 0x7F))
                    a++;
                else
                    b++;
            }
            printf("  %-15s %-3s %d - %d %s\n", rounds[r], code(first), a, b, code(second));
        }
}

int runseason(long length, uint32_t seed)
{
    int choice = length == 15 ? 0 : length == 30 ? 1 : length == 60 ? 2 : length == 162 ? 3 : -1;
    if (choice < 0) {
        fprintf(stderr, "season: --length is 15, 30, 60 or 162\n");
        return 2;
    }
    if (!startleague("season"))
        return 1;
    seedrandom(seed);
    KIT_NewSeason(choice);
    if (!SEASON_BuildSchedule()) {
        printf("season: the schedule cannot be built\n");
        return 1;
    }
    printf("season: %ld games, seed %u\n", length, seed);

    TOTALS totals;
    SEASONHEADERSTRUCT *h = SEASON_Header();
    for (int result = 0; result != 3;) {
        int day = SEASON_DayByte(h, SEASONDAY_CURRENT);
        for (int slot = 0; slot < SEASON_DAYGAMES; slot++) {
            const uint8_t *e = SEASON_Entry(h, day, slot);
            uint32_t w = e[0] | e[1] << 8 | e[2] << 16 | static_cast<uint32_t>(e[3]) << 24;
            if (SEASON_EntryEmpty(w) || (w & SCHED_PLAYED))
                continue;
            // As the front end's day runner does: a cleared game state, the
            // game set up as a computer game, played unattended.
            gamestate = GAMESTATESTRUCT{};
            SEASON_SetupScheduledGame(day, slot, 1);
            SIMGAME_PlayUnattended();
            if (!(w & SCHED_ALLSTAR))
                totals.add();
            SEASON_SetComputerOnly(day, slot, 1);
            SEASON_RecordGameResult();
        }
        result = SEASON_AdvanceDay();
        if (result == 1)
            printf("tie-breaks: day %d onwards\n", SEASON_DayByte(h, SEASONDAY_CURRENT));
    }
    printstandings();
    printclubs();

    // The season's end: the bracket from the standings, then every round.
    PLAYOFF_SeedFromStandings();
    gamesettings.femode = GAMEMODE_PLAYOFFS;
    gamesettings.gamemode = GAMEMODE_PLAYOFFS;
    playoffwait = nowait;
    uint8_t *bracket = PLAYOFF_GetBracket();
    for (int pass = 0; pass < 64 && PLAYOFF_Round(bracket) < 3; pass++)
        PLAYOFF_SimulateCpuGames(bracket);
    printbracket(bracket);
    printf("champion: %s\n", code(PLAYOFF_GetChampion()));
    totals.print();
    return 0;
}

// Series mode: eight clubs drawn as the club-pick screen draws empty
// places, each pair meeting four times, every game simulated.
int runseries(uint32_t seed)
{
    if (!startleague("season"))
        return 1;
    seedrandom(seed);
    enum { CLUBS = 8, GAMES = 4 };
    int clubs[CLUBS];
    for (int i = 0; i < CLUBS; i++) {
        bool taken;
        do {
            clubs[i] = static_cast<int>(getrandom() % LEAGUE_CLUBS);
            taken = false;
            for (int j = 0; j < i; j++)
                taken = taken || clubs[j] == clubs[i];
        } while (taken);
    }
    uint8_t *area = SEASON_Header()->bytes;
    memset(area, 0, SERIES_BYTES);
    int rounds = SERIES_Rounds(CLUBS, GAMES);
    for (int b = 0; b < SERIES_BLOCKS; b++)
        for (int m = 0; m < SERIES_RECORDS; m++) {
            uint8_t *rec = area + SERIES_BLOCKBYTES * b + SERIES_RECORDBYTES * m;
            memset(rec, 0xFF, 8);
        }
    uint8_t templ[SERIESTEMPLATE_BYTES];
    SERIES_GetTemplate(3 * (CLUBS - 2) + 2, templ);
    int k = 0, lastround = 0;
    for (const uint8_t *e = templ + 2; e + 3 <= templ + SERIESTEMPLATE_BYTES && e[0] != 0; e += 3) {
        if (e[0] != lastround) {
            lastround = e[0];
            k = 0;
        }
        if (e[2] == SERIESTEMPLATE_BYE)
            continue;
        uint8_t *rec = area + SERIES_BLOCKBYTES * (e[0] - 1) + SERIES_RECORDBYTES * k++;
        int home = clubs[e[2] - 1], visitor = clubs[e[1] - 1];
        memset(rec, 0, SERIES_RECORDBYTES);
        rec[0] = static_cast<uint8_t>(home);
        rec[4] = static_cast<uint8_t>(visitor);
        rec[SERIESREC_FLAGS + 1] = SERIESREC_CPU >> 8;
    }
    uint32_t options = static_cast<uint32_t>(rounds) << 10 | 9u << 21 | 2u << 27;
    for (int i = 0; i < 4; i++)
        area[SERIES_OPTIONS + i] = static_cast<uint8_t>(options >> (8 * i));
    gamesettings.femode = GAMEMODE_SERIES;
    gamesettings.gamemode = GAMEMODE_SERIES;
    printf("series: %d clubs, %d games a pairing, seed %u\n", CLUBS, GAMES, seed);

    TOTALS totals;
    for (int r = 0; r < rounds; r++)
        for (int m = 0; m < SERIES_RECORDS; m++) {
            uint8_t *rec = area + SERIES_BLOCKBYTES * r + SERIES_RECORDBYTES * m;
            if (static_cast<int8_t>(rec[0]) < 0)
                continue;
            // The round runner points the series position at each game.
            for (int tries = 0; tries < 8 && !(rec[SERIESREC_FLAGS + 1] & (SERIESREC_PLAYED >> 8)); tries++) {
                uint32_t position = static_cast<uint32_t>(r) | static_cast<uint32_t>(m) << 5 | SERIES_RECORDS << 10;
                for (int i = 0; i < 4; i++)
                    area[SERIES_POSITION + i] = static_cast<uint8_t>(position >> (8 * i));
                gamestate = GAMESTATESTRUCT{};
                SEASON_StartSeriesGame();
                SIMGAME_PlayUnattended();
                totals.add();
                SEASON_RecordSeriesGame();
            }
        }

    printf("standings:\n  %-4s %4s %4s %5s\n", "club", "w", "l", "pct");
    int order[CLUBS];
    memcpy(order, clubs, sizeof order);
    auto pct = [area](int c) { return HARNESS_WinThousandths(area[SERIES_WINS + c], area[SERIES_LOSSES + c]); };
    std::stable_sort(order, order + CLUBS, [&](int a, int b) { return pct(a) > pct(b); });
    for (int c : order) {
        char text[8];
        HARNESS_WinPercentText(area[SERIES_WINS + c], area[SERIES_LOSSES + c], text);
        printf("  %-4s %4d %4d %5s\n", code(c), area[SERIES_WINS + c], area[SERIES_LOSSES + c], text);
    }
    printf("winner: %s\n", code(order[0]));
    totals.print();
    return 0;
}

void printlinescore(void)
{
    const uint8_t *p = gamestate.play.b;
    int inning = p[PLAY_INNING];
    int innings = GAME_LineScoreColumns(inning > 9 ? inning : 9);
    // Past the 25th inning the last column, "25+", holds the innings from
    // the 25th on.
    auto width = [&](int i) { return i == GAME_LINESCOREINNINGS && inning > GAME_LINESCOREINNINGS ? 4 : 3; };
    printf("%-5s", "");
    for (int i = 1; i <= innings; i++) {
        char heading[8];
        GAME_LineScoreHeading(heading, sizeof heading, i, inning);
        printf("%*s", width(i), heading);
    }
    printf("    R  H  E\n");
    for (int side = 1; side >= 0; side--) {
        printf("%-5s", code(p[PLAY_CLUB + side]));
        for (int i = 1; i <= innings; i++) {
            bool played = i <= inning;
            // The home side's last inning is not played when it was ahead.
            if (side == 0 && i == inning && p[PLAY_BATTINGSIDE] == 1)
                played = false;
            if (played)
                printf("%*d", width(i), p[PLAY_LINESCORE + GAME_LINESCOREINNINGS * side + i - 1]);
            else
                printf("%*s", width(i), i <= inning ? "x" : "");
        }
        printf("  %3d%3d%3d\n", gamestate.runs[side], gamestate.hits[side], gamestate.errors[side]);
    }
}

// A pitcher's decisions: W, L, S, BS, as many as he holds.
std::string decisions(int side, int slot)
{
    static const char *const marks[4] = {"W", "L", "S", "BS"}; // stats 47 to 50
    std::string text;
    for (int i = 0; i < 4; i++)
        if (STATS_Get(side, slot, 1, 47 + i, SPLIT_PITCHING))
            text += marks[i];
    return text;
}

// The box lists every batter who came to the plate or ran the bases (a
// pinch runner who scored has a run and no plate appearance), so that the
// batters' runs are the line's R, and every pitcher who faced a batter,
// recorded an out or holds a decision (one may hold the loss for a runner
// he left on base without having faced a batter the game counts).
void printbox(int side)
{
    int row = gamestate.play.b[PLAY_CLUB + side];
    printf("%s batting:\n  %-24s %3s %3s %3s %3s %3s %3s %3s\n", code(row), "player", "ab", "r", "h", "rbi", "bb", "so",
           "hr");
    for (int slot = 0; slot < gamestate.play.b[PLAY_PLAYERS + side]; slot++) {
        auto bat = [side, slot](int stat) { return STATS_Get(side, slot, 1, stat, SPLIT_BATTING); };
        if (!STATS_BattedThisGame(side, slot))
            continue;
        char name[PLAYERDB_FULLNAMEBYTES];
        LEAGUE_GetPlayerName(row, slot, name);
        printf("  %-24s %3d %3d %3d %3d %3d %3d %3d\n", name, bat(STAT_ATBAT), bat(STAT_RUNS), bat(STAT_HITS), bat(STAT_RBI),
               bat(STAT_WALK), bat(STAT_STRIKEOUT), bat(STAT_HOMERUN));
    }
    printf("%s pitching:\n  %-24s %5s %3s %3s %3s %3s %s\n", code(row), "player", "ip", "h", "er", "bb", "so", "dec");
    for (int slot = 0; slot < gamestate.play.b[PLAY_PLAYERS + side]; slot++) {
        auto pitch = [side, slot](int stat, int split) { return STATS_Get(side, slot, 1, stat, split); };
        int outs = pitch(STAT_OUTSRECORDED, SPLIT_PITCHING);
        int faced = pitch(STAT_ATBAT, SPLIT_AGAINST) + pitch(STAT_WALK, SPLIT_AGAINST) + pitch(STAT_HITBYPITCH, SPLIT_AGAINST);
        std::string decision = decisions(side, slot);
        if (outs == 0 && faced == 0 && decision.empty())
            continue;
        char name[PLAYERDB_FULLNAMEBYTES];
        LEAGUE_GetPlayerName(row, slot, name);
        printf("  %-24s %3d.%d %3d %3d %3d %3d %s\n", name, outs / 3, outs % 3, pitch(STAT_HITS, SPLIT_AGAINST),
               pitch(STAT_EARNEDRUNS, SPLIT_PITCHING), pitch(STAT_WALK, SPLIT_AGAINST), pitch(STAT_STRIKEOUT, SPLIT_AGAINST),
               decision.c_str());
    }
}

int runsimgame(int home, int away, uint32_t seed)
{
    if (!startleague("simgame"))
        return 1;
    seedrandom(seed);
    gamesettings.femode = GAMEMODE_EXHIBITION;
    gamesettings.gamemode = GAMEMODE_EXHIBITION;
    FE_SetupGame(home, away, -1, 2, 9, -1, -1);
    SIMGAME_PlayUnattended();
    printf("simgame: %s at %s, seed %u\n", code(away), code(home), seed);
    printlinescore();
    printbox(1);
    printbox(0);
    return 0;
}

} // namespace

int HARNESS_WinThousandths(int wins, int losses)
{
    int games = wins + losses;
    return games > 0 ? (wins * 1000 + games / 2) / games : 0;
}

void HARNESS_WinPercentText(int wins, int losses, char text[8])
{
    int pct = HARNESS_WinThousandths(wins, losses);
    snprintf(text, 8, "%s.%03d", pct / 1000 ? "1" : "", pct % 1000);
}

int HARNESS_Season(int argc, char **argv)
{
    long length = 0, seed = 0;
    bool series = HARNESS_Flag(argc, argv, "--series");
    if (!HARNESS_Option(argc, argv, "--seed", &seed) || (!series && !HARNESS_Option(argc, argv, "--length", &length)) ||
        seed < 0 || seed > HARNESS_SEEDMAX) {
        fprintf(stderr, "usage: lbharness season --length 15|30|60|162 --seed S [--series]\n");
        return 2;
    }
    return series ? runseries(static_cast<uint32_t>(seed)) : runseason(length, static_cast<uint32_t>(seed));
}

int HARNESS_SimGame(int argc, char **argv)
{
    long home = -1, away = -1, seed = 0;
    if (!HARNESS_Option(argc, argv, "--home", &home) || !HARNESS_Option(argc, argv, "--away", &away) ||
        !HARNESS_Option(argc, argv, "--seed", &seed) || seed < 0 || seed > HARNESS_SEEDMAX) {
        fprintf(stderr, "usage: lbharness simgame --home H --away V --seed S\n");
        return 2;
    }
    if (home < 0 || home >= LEAGUE_CLUBS || away < 0 || away >= LEAGUE_CLUBS || home == away) {
        fprintf(stderr, "simgame: --home and --away are two clubs 0 to %d\n", LEAGUE_CLUBS - 1);
        return 2;
    }
    return runsimgame(static_cast<int>(home), static_cast<int>(away), static_cast<uint32_t>(seed));
}
