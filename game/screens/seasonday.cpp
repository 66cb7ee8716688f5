// The season's day screen (FESCREEN_DAY): a day of the schedule two games at
// a time, each game given to the computer or taken back, and the day
// started: the computer's games are simulated up to it on the progress
// screen and a user game goes on to be played.
#include <cstdio>
#include <cstring>
#include <initializer_list>
#include <utility>

#include "game/fe/fe.h"
#include "game/fe/fedraw.h"
#include "game/fe/feflow.h"
#include "game/fe/fescreen.h"
#include "game/league/clubs.h"
#include "game/league/league.h"
#include "game/league/playoff.h"
#include "game/league/save.h"
#include "game/league/season.h"
#include "game/league/seasonio.h"
#include "game/league/series.h"
#include "game/league/settings.h"
#include "game/league/statfmt.h"
#include "game/league/statmatchup.h"
#include "game/league/userrec.h"
#include "game/match/suspend.h"
#include "game/screens/screens.h"
#include "game/screens/seasonfe.h"
#include "game/records/gamesetup.h"
#include "lib/sys/systask.h"

// Three loaders, one per mode, copy the schedule, the playoff bracket or the series records into
// the single static dayrecord, and the heading, the panels and the button handlers read only that
// copy. A changed computer flag is written to the copy and to the mode's own store. The event loop
// loads first, then draws, then polls. Starting the day ends and unloads the screen before any
// game is run, while the other ways out of the loop unload it at the loop's end. A second,
// view-only loop shares the season loader, the panels and the date arrows.
enum { GAMES = SEASON_DAYGAMES, SEASONDAYNOPITCHER = -1, SEASONDAYNAMEPIXELS = 150, ALLSTARROW = 30 };

// One game in the form the panels need, whichever mode it came from. The slot means the schedule
// slot in a season, the series' number within the round in the playoffs and the record's number in
// series mode. It goes with the game because skipped entries make the index in games differ from
// it.
struct DAYGAMESTRUCT {
    int32_t home, visitor;
    int32_t homeruns, visitorruns;
    int32_t computer, played;
    int32_t slot;
    int32_t homerecord[2], visitorrecord[2]; // wins, losses
    int32_t homepitcher, visitorpitcher;     // player ids, NOPITCHER
    int32_t entry;                           // playoffs: the bracket entry
    int32_t homewins, visitorwins;           // playoffs: the series so far
};
struct DAYSTRUCT {
    // The day is a schedule day in a season, the round in series mode, and no schedule index at
    // all in the playoffs. The first field is the game in the upper panel; lastposition is the
    // scroll bar's place at its last callback.
    int32_t day, count, first, lastposition;
    DAYGAMESTRUCT games[GAMES];
};
// Shared by every function of the screen, so a loader must run before the heading or the panels
// are filled.
static DAYSTRUCT dayrecord;

// An entry is SEASON_ENTRYBYTES long: its first word holds the clubs, the flags and the runs, and
// the word four bytes on holds the pitchers of record.
static uint32_t seasondayentryword(const uint8_t *games, int slot) { return seasonio::get32(games + SEASON_ENTRYBYTES * slot); }

static uint32_t pitcherword(const uint8_t *games, int slot) { return seasonio::get32(games + SEASON_ENTRYBYTES * slot + 4); }

// Seven bits a side, so 0 to 127 runs: the home runs in bits 18 to 24, the visitor's in bits 25 to
// 31. A 5-3 home win is 5 << 18 | 3 << 25.
static int homeruns(uint32_t w) { return (int)(w >> 18 & 0x7F); }
static int visitorruns(uint32_t w) { return (int)(w >> 25 & 0x7F); }

// Slots may be empty anywhere in the day, so all of them are looked at until one holds a game.
int SEASONFE_DayHasGames(int day)
{
    uint8_t games[SEASON_DAYBYTES];
    SEASON_CopyDayGames(day, games);
    for (int slot = 0; slot < GAMES; slot++)
        if (!SEASON_EntryEmpty(seasondayentryword(games, slot)))
            return 1;
    return 0;
}

// A club's wins and losses over the played games of days 0 to d; a tied
// game counts for neither club.
void SEASONFE_RecordToDay(int club, int d, int record[2])
{
    // The record is counted afresh from day 0 at each call, with day d included; a negative d
    // leaves it at 0-0.
    record[0] = record[1] = 0;
    for (int day = 0; day <= d; day++) {
        uint8_t games[SEASON_DAYBYTES];
        SEASON_CopyDayGames(day, games);
        for (int slot = 0; slot < GAMES; slot++) {
            uint32_t w = seasondayentryword(games, slot);
            if (SEASON_EntryEmpty(w) || !(w & SCHED_PLAYED))
                continue;
            int home = SEASON_EntryHome(w), visitor = SEASON_EntryVisitor(w);
            int h = homeruns(w), v = visitorruns(w);
            if (h == v || (club != home && club != visitor))
                continue;
            // The runs are compared from the club's own side: at 3-5 the home club gets a loss and
            // the visitor a win. Ties are gone by here, so not winning means losing.
            int won = club == home ? h > v : v > h;
            record[won ? 0 : 1]++;
        }
    }
}

// The probable starter of a club on day d: the rotation's first pitcher up
// to the current day, later the one the club's unplayed games before d
// reach; none with an empty rotation.
int SEASONFE_ProbableStarter(int club, int d)
{
    // All-star rows and other numbers outside the clubs have no rotation to read, so they get no
    // starter.
    if (club < 0 || club >= SEASONFE_CLUBS)
        return SEASONDAYNOPITCHER;
    LEAGUE_CheckRotation(club);
    int32_t ids[4];
    int length = 0;
    LEAGUE_GetRotation(club, ids, &length);
    if (length <= 0 || length > 4)
        return SEASONDAYNOPITCHER;
    int current = SEASON_CurrentDay();
    // For today and for past days no turns are counted, and the rotation's first pitcher stands.
    if (d <= current)
        return ids[0];
    int unplayed = 0;
    // Day d itself is left out, since the pitcher sought is the one whose turn it is when d
    // begins.
    for (int day = current; day < d; day++) {
        uint8_t games[SEASON_DAYBYTES];
        SEASON_CopyDayGames(day, games);
        for (int slot = 0; slot < GAMES; slot++) {
            uint32_t w = seasondayentryword(games, slot);
            // Played games are passed over, so a current day that is partly played adds only the
            // games still to come.
            if (!SEASON_EntryEmpty(w) && !(w & SCHED_PLAYED) &&
                (SEASON_EntryHome(w) == club || SEASON_EntryVisitor(w) == club))
                unplayed++;
        }
    }
    // The turn wraps round the rotation: with four pitchers and six unplayed games before d, 6 % 4
    // = 2 gives the third one.
    return ids[unplayed % length];
}

// The pitchers of a game: once played the winner and the loser, each on
// his club's side; before it the clubs' probable starters on day d.
static void setpitchers(DAYGAMESTRUCT &g, int winner, int loser, int d)
{
    if (!g.played) {
        g.homepitcher = SEASONFE_ProbableStarter(g.home, d);
        g.visitorpitcher = SEASONFE_ProbableStarter(g.visitor, d);
        return;
    }
    // The entry names only winner and loser, so the side is found from the row the winner belongs
    // to. All-star games need their own search, as their rows are not the players' clubs.
    int row = -1, rowslot = -1;
    if (g.home >= ALLSTARROW || g.visitor >= ALLSTARROW)
        LEAGUE_FindPlayerAllStar(winner, &row, &rowslot);
    else
        LEAGUE_FindPlayerClub(winner, &row, &rowslot);
    // Only the home row is compared: a winner found in any other row, or in none, goes to the
    // visitor's side and the loser to the home side.
    g.homepitcher = row == g.home ? winner : loser;
    g.visitorpitcher = row == g.home ? loser : winner;
}

// Turns a schedule day into dayrecord, closing up the empty slots: games in slots 0 and 3 become
// games 0 and 1, with 0 and 3 kept in their slot fields. The caller passes a day already clamped
// to the schedule.
static void loadday(int d)
{
    // Clearing the whole record also puts first back to 0, so a newly loaded day starts at its
    // first game.
    dayrecord = DAYSTRUCT{};
    dayrecord.day = d;
    uint8_t games[SEASON_DAYBYTES];
    SEASON_CopyDayGames(d, games);
    int current = SEASON_CurrentDay();
    for (int slot = 0; slot < GAMES; slot++) {
        uint32_t w = seasondayentryword(games, slot);
        if (SEASON_EntryEmpty(w))
            continue;
        DAYGAMESTRUCT &g = dayrecord.games[dayrecord.count++];
        g.home = SEASON_EntryHome(w);
        g.visitor = SEASON_EntryVisitor(w);
        g.homeruns = homeruns(w);
        g.visitorruns = visitorruns(w);
        g.computer = (w & SCHED_CPU) != 0;
        g.played = (w & SCHED_PLAYED) != 0;
        g.slot = slot;
        // From the current day on, the clubs' stored records are right. A past day must show the
        // standing of that time, so it is recounted from the schedule, that day's own games
        // included.
        if (d >= current) {
            uint32_t r[2];
            SEASON_GetTeamRecord(g.home, r);
            // Wins are the low byte and losses the next one: 0x0A0C reads as 12 wins and 10
            // losses.
            g.homerecord[0] = (int)(r[0] & 0xFF);
            g.homerecord[1] = (int)(r[0] >> 8 & 0xFF);
            SEASON_GetTeamRecord(g.visitor, r);
            g.visitorrecord[0] = (int)(r[0] & 0xFF);
            g.visitorrecord[1] = (int)(r[0] >> 8 & 0xFF);
        } else {
            SEASONFE_RecordToDay(g.home, d, g.homerecord);
            SEASONFE_RecordToDay(g.visitor, d, g.visitorrecord);
        }
        // Winner in bits 0 to 9, loser in bits 10 to 19. For an unplayed game setpitchers ignores
        // both and takes the probable starters.
        uint32_t p = pitcherword(games, slot);
        setpitchers(g, (int)(p & 0x3FF), (int)(p >> 10 & 0x3FF), d);
    }
}

static int playoffs(void) { return gamesettings.gamemode == GAMEMODE_PLAYOFFS; }
static int series(void) { return gamesettings.gamemode == GAMEMODE_SERIES; }
// Season is the remaining case: any game mode that is neither playoffs nor series is treated as
// one.
static int seasonmode(void) { return !playoffs() && !series(); }

// A bracket entry takes eight bytes: this word with clubs, flags and runs, then the word with the
// pitchers.
static uint32_t bracketword(const uint8_t *bracket, int entry) { return seasonio::get32(bracket + 8 * entry); }

// Counts for the two clubs in the order the bracket lists them, not by home and visitor; the
// caller turns the result round when needed. Played games of 4-2, 1-3 and 5-0 give 2 and 1.
void SEASONFE_CountSeriesWins(const uint8_t *bracket, int first, int games, int *firstwins, int *secondwins)
{
    *firstwins = *secondwins = 0;
    // The second bound keeps a series at the bracket's end from being read past its last entry.
    for (int e = first; e < first + games && e < PLAYOFF_GAMES; e++) {
        uint32_t w = bracketword(bracket, e);
        int a = (int)(w >> 15 & 0x7F), b = (int)(w >> 22 & 0x7F);
        if (!(w & PLAYOFFGAME_PLAYED) || a == b)
            continue; // a tie counts for neither club
        (*(a > b ? firstwins : secondwins))++;
    }
}

// The playoff round: game n of each of its series, n the round's next
// unplayed game; every text from the home side.
static void loadplayoffround(void)
{
    dayrecord = DAYSTRUCT{};
    uint8_t *bracket = PLAYOFF_GetBracket();
    int n = 0;
    int round = SEASONFE_PlayoffRoundGame(&n);
    // This is not an index into the schedule; the code that uses the day as one runs in season
    // mode only.
    dayrecord.day = 200 + n;
    int length = playoffformat.gamesperseries[round];
    for (int s = 0; s < playoffformat.seriesperround[round]; s++) {
        // The games of a series lie together, one series after another. With a first entry of 4,
        // seven games a series, series 1 and n = 2, the series begins at 11 and the game is entry
        // 13.
        int first = playoffformat.firstentry[round] + s * length, e = first + n;
        uint32_t w = bracketword(bracket, e);
        // Six bits for each club, in listed order. A series whose first club is not yet known gets
        // no panel, so count can be smaller than the round's number of series.
        int a = (int)(w & 63), b = (int)(w >> 6 & 63);
        if (a == PLAYOFF_NOCLUB || a >= SEASONFE_CLUBS + 2)
            continue;
        DAYGAMESTRUCT &g = dayrecord.games[dayrecord.count++];
        int awins = 0, bwins = 0;
        SEASONFE_CountSeriesWins(bracket, first, length, &awins, &bwins);
        // Clubs, runs and series wins must all be turned by the same swap, or a score would stand
        // beside the wrong club.
        int swap = PLAYOFF_HomeSideOfGame(round, e) != 0; // the second listed club at home
        g.home = swap ? b : a;
        g.visitor = swap ? a : b;
        g.homeruns = (int)(w >> (swap ? 22 : 15) & 0x7F);
        g.visitorruns = (int)(w >> (swap ? 15 : 22) & 0x7F);
        g.homewins = swap ? bwins : awins;
        g.visitorwins = swap ? awins : bwins;
        g.computer = (w & PLAYOFFGAME_CPU) != 0;
        g.played = (w & PLAYOFFGAME_PLAYED) != 0;
        // Kept so that togglegame can write the computer flag back to this very entry.
        g.entry = e;
        g.slot = s;
        uint32_t p = seasonio::get32(bracket + 8 * e + 4); // the pitchers of record
        // Day 0 is not past the current day, so an unplayed game gets the first pitcher of each
        // rotation with no schedule games counted.
        setpitchers(g, (int)(p & 0x3FF), (int)(p >> 10 & 0x3FF), 0);
    }
}

// Series mode's round: its four series records, each club's record in the
// series so far; the selected series' clubs are the sides of the next game.
static void loadseriesround(void)
{
    dayrecord = DAYSTRUCT{};
    uint8_t *area = SEASON_Header()->bytes;
    uint32_t position = seasonio::get32(area + SERIES_POSITION);
    // Five bits each: a position of 67 is round 3 with series 2 selected, since 67 & 31 = 3 and 67
    // >> 5 = 2.
    int round = (int)(position & 31), selected = (int)(position >> 5 & 31);
    dayrecord.day = round;
    // Past the last block there are no further records to read, so the last round's are shown.
    if (round > SERIES_LASTBLOCK)
        round = SERIES_LASTBLOCK;
    const uint8_t *block = area + SERIES_BLOCKBYTES * round;
    // A selection beyond the records, or on a record without a home club, falls back to the first
    // series.
    if (selected >= SERIES_RECORDS || (int32_t)seasonio::get32(block + SERIES_RECORDBYTES * selected + SERIESREC_HOME) < 0) {
        selected = 0;
        // The correction is stored in the season header as well, not just used here. Only bits 5
        // to 9 are cleared, so the round stays: 67 becomes 3.
        seasonio::put32(area + SERIES_POSITION, (position & ~(31u << 5)));
    }
    for (int s = 0; s < SERIES_RECORDS; s++) {
        const uint8_t *rec = block + SERIES_RECORDBYTES * s;
        int a = (int32_t)seasonio::get32(rec + SERIESREC_HOME), b = (int32_t)seasonio::get32(rec + SERIESREC_VISITOR);
        // The clubs index the win and loss bytes below, so a record with either one out of range
        // is left out.
        if (a < 0 || a >= SERIES_TEAMS || b < 0 || b >= SERIES_TEAMS)
            continue;
        uint32_t flags = seasonio::get32(rec + SERIESREC_FLAGS);
        DAYGAMESTRUCT &g = dayrecord.games[dayrecord.count++];
        g.home = a;
        g.visitor = b;
        // The home runs have eight bits here, not the schedule's seven, and the visitor's runs are
        // a byte of their own in the record.
        g.homeruns = (int)(flags >> 18 & 0xFF);
        g.visitorruns = rec[SERIESREC_VISITORRUNS];
        g.computer = (flags & SERIESREC_CPU) != 0;
        g.played = (flags & SERIESREC_PLAYED) != 0;
        g.slot = s;
        g.homerecord[0] = area[SERIES_WINS + a];
        g.homerecord[1] = area[SERIES_LOSSES + a];
        g.visitorrecord[0] = area[SERIES_WINS + b];
        g.visitorrecord[1] = area[SERIES_LOSSES + b];
        // The pitchers lie eight bits higher than in a schedule entry: winner in bits 8 to 17,
        // loser in bits 18 to 27.
        uint32_t p = seasonio::get32(rec + SERIESREC_LAST);
        setpitchers(g, (int)(p >> 8 & 0x3FF), (int)(p >> 18 & 0x3FF), 0);
    }
    // When no record was usable count is 0, and the match-up's sides are left as they were.
    if (selected < dayrecord.count) {
        MATCHUP_SetTeam(0, dayrecord.games[selected].home);
        MATCHUP_SetTeam(1, dayrecord.games[selected].visitor);
    }
}

// The part is looked up inside its group and not from the root, because both day panels hold parts
// of the same names. Marking it dirty gets the new text drawn.
static void seasondaypaneltext(FELAYOUTSTRUCT *group, const char *name, const char *text)
{
    FELAYOUTSTRUCT *e = SEASONFE_PanelPart(group, name);
    FELAYOUT_SetText(e, text);
    if (e != nullptr)
        e->dirty = 1;
}

static void pitchername(int id, FELAYOUTSTRUCT *e, char out[64])
{
    out[0] = 0;
    if (id < 0) // player id 0 is a pitcher like any other
        return;
    char name[PLAYERDB_FULLNAMEBYTES];
    LEAGUE_GetPlayerNameById(id, name);
    // The name is fitted to a width in pixels, which depends on the font, so the element's own
    // font is selected before the fit.
    if (e != nullptr)
        FEDRAW_SelectFont(e->fontnumber);
    STATFMT_FitName(out, name, SEASONDAYNAMEPIXELS);
}

// The unplayed group of the mode: the season's, the playoffs' or the
// series'.
static const char *modegroupname(void)
{
    return playoffs() ? "PLAYOFFSGROUP" : series() ? "TOURNAMENTGROUP" : "UPCOMINGGROUP";
}

// Fills one panel with game k of dayrecord. The panel holds a group for played games and one for
// each mode's unplayed games, and just one of them may be left showing. Parts are shown and hidden
// explicitly because the same panel serves other games after a scroll or a date step.
static void seasondayfillpanel(const char *panelname, int k)
{
    FELAYOUTSTRUCT *panel = FELAYOUT_FindElement(felayoutroot, panelname);
    if (panel == nullptr)
        return;
    // Past the last game the panel is hidden, which happens to the lower one when the upper one
    // shows the last game, and to both on a day without games.
    if (k >= dayrecord.count) {
        FESCREEN_HideElement(panel);
        return;
    }
    FESCREEN_ShowElement(panel);
    const DAYGAMESTRUCT &g = dayrecord.games[k];
    // The club's number serves directly as the frame number of its logo and its name picture.
    FESCREEN_SetFrame(SEASONFE_PanelPart(panel, "HOMETEAMLOGO"), g.home);
    FESCREEN_SetFrame(SEASONFE_PanelPart(panel, "HOMETEAMNAME"), g.home);
    FESCREEN_SetFrame(SEASONFE_PanelPart(panel, "AWAYTEAMLOGO"), g.visitor);
    FESCREEN_SetFrame(SEASONFE_PanelPart(panel, "AWAYTEAMNAME"), g.visitor);
    const char *modegroup = modegroupname();
    FELAYOUTSTRUCT *played = SEASONFE_PanelPart(panel, "PLAYEDGROUP"), *upcoming = SEASONFE_PanelPart(panel, modegroup);
    for (const char *other : {"UPCOMINGGROUP", "PLAYOFFSGROUP", "TOURNAMENTGROUP"})
        if (strcmp(other, modegroup) != 0)
            FESCREEN_HideElement(SEASONFE_PanelPart(panel, other));
    // All-star sides have no win and loss record to show, so their texts are blanked below. The
    // row test counts in season mode only.
    int allstar = seasonmode() && (g.home >= ALLSTARROW || g.visitor >= ALLSTARROW);
    char home[16], visitor[16];
    if (playoffs()) {
        // The series score, from each side.
        snprintf(home, sizeof home, "%d - %d", g.homewins, g.visitorwins);
        // The same two numbers turned round: a home club leading 3-1 reads "3 - 1" on its side and
        // "1 - 3" on the visitor's.
        snprintf(visitor, sizeof visitor, "%d - %d", g.visitorwins, g.homewins);
    } else {
        snprintf(home, sizeof home, "%d - %d", g.homerecord[0], g.homerecord[1]);
        snprintf(visitor, sizeof visitor, "%d - %d", g.visitorrecord[0], g.visitorrecord[1]);
    }
    char name[64];
    if (g.played) {
        FESCREEN_ShowElement(played);
        FESCREEN_HideElement(upcoming);
        char runs[8];
        snprintf(runs, sizeof runs, "%d", g.homeruns);
        seasondaypaneltext(played, "SCOREHOME", runs);
        snprintf(runs, sizeof runs, "%d", g.visitorruns);
        seasondaypaneltext(played, "SCOREAWAY", runs);
        seasondaypaneltext(played, "PLAYORTEXTHOME", allstar ? "" : home);
        seasondaypaneltext(played, "PLAYORTEXTAWAY", allstar ? "" : visitor);
        // A tied game has no pitchers of record.
        int tied = g.homeruns == g.visitorruns;
        // A tie also makes this 0, so the titles below must test tied first or the visitor would
        // be named the winner.
        int homewon = g.homeruns > g.visitorruns;
        seasondaypaneltext(played, "WINLOSETITLEHOM", tied ? "" : homewon ? "Winning Pitcher" : "Losing Pitcher");
        seasondaypaneltext(played, "WINLOSETITLEAWY", tied ? "" : homewon ? "Losing Pitcher" : "Winning Pitcher");
        // The missing pitcher gives an empty text, which also wipes the name left by the game
        // shown here before.
        pitchername(tied ? SEASONDAYNOPITCHER : g.homepitcher, SEASONFE_PanelPart(played, "WINLOSEPITCHHOM"), name);
        seasondaypaneltext(played, "WINLOSEPITCHHOM", name);
        pitchername(tied ? SEASONDAYNOPITCHER : g.visitorpitcher, SEASONFE_PanelPart(played, "WINLOSEPITCHAWY"), name);
        seasondaypaneltext(played, "WINLOSEPITCHAWY", name);
    } else {
        FESCREEN_HideElement(played);
        FESCREEN_ShowElement(upcoming);
        // The playoffs' group names its record texts differently; the season's and the series'
        // groups share one pair of names.
        seasondaypaneltext(upcoming, playoffs() ? "SRTEXTHOME" : "ORTEXTHOME", allstar ? "" : home);
        seasondaypaneltext(upcoming, playoffs() ? "SRTEXTAWAY" : "ORTEXTAWAY", allstar ? "" : visitor);
        pitchername(g.homepitcher, SEASONFE_PanelPart(upcoming, "SPTEXTHOME"), name);
        seasondaypaneltext(upcoming, "SPTEXTHOME", name);
        pitchername(g.visitorpitcher, SEASONFE_PanelPart(upcoming, "SPTEXTAWAY"), name);
        seasondaypaneltext(upcoming, "SPTEXTAWAY", name);
        // Picture names here are four characters long, so "cpu " needs its trailing blank.
        SEASONFE_SetPicture(SEASONFE_PanelPart(upcoming, "USERCPUICON"), g.computer ? "cpu " : "user");
    }
}

static void seasondayfillpanels(void)
{
    // The upper panel takes game first and the lower one the game after it, so scrolling by one
    // moves the lower game up.
    seasondayfillpanel("DAYGROUP1", dayrecord.first);
    // A game of the all-star rows is shown alone.
    int alone = seasonmode() && dayrecord.count > 0 && (dayrecord.games[dayrecord.first].home >= ALLSTARROW ||
                                        dayrecord.games[dayrecord.first].visitor >= ALLSTARROW);
    if (alone)
        FESCREEN_HideElementByName("DAYGROUP2");
    else
        seasondayfillpanel("DAYGROUP2", dayrecord.first + 1);
    // Panels and groups may have been shown or hidden, so the draw list is rebuilt before
    // everything is marked for drawing.
    FELAYOUT_BuildDrawList(felayoutroot);
    FEDRAW_MarkAllDirty();
}

// The season's opening as a day of the year, counted from 0. Adding a schedule day gives what
// SEASONFE_DateOf takes, and stepmonth subtracts it to get back.
static int seasondayfirstday(void)
{
    return (int)SEASON_GetBits(SEASON_Header(), SEASONHDR_DATEWORD, 0, 9);
}

static const char *const roundtitles[3] = {"Division Series", "Championship Series", "World Series"};

static void heading(void)
{
    // All three headings are hidden first, so the one left from the day shown before cannot stay
    // beside the new one.
    FESCREEN_HideElementByName("HEAD1");
    FESCREEN_HideElementByName("HEAD2");
    FESCREEN_HideElementByName("HEAD3");
    if (playoffs()) {
        int round = PLAYOFF_Round(PLAYOFF_GetBracket());
        // Finished playoffs can report a round past the last title, so it is held at the World
        // Series.
        SEASONFE_SetText("PLYTEXT", roundtitles[round > 2 ? 2 : round]);
        FESCREEN_ShowElementByName("HEAD1");
    } else {
        // The season's date, or series mode's: a round a day from 1 April.
        int series = !seasonmode();
        int month, day;
        // With an opening day of 90, schedule day 5 is day 95 of the year, 6 April. The month
        // comes back counted from 0, fit to index the names.
        SEASONFE_DateOf(series ? SERIESFE_FIRSTDAY + dayrecord.day : seasondayfirstday() + dayrecord.day, &month, &day);
        char text[16];
        SEASONFE_SetText(series ? "MONTH" : "SEAMONTH", SEASONFE_MONTHNAMES[month]);
        snprintf(text, sizeof text, "%d%s", day, SEASONFE_DaySuffix(day));
        SEASONFE_SetText(series ? "DATE" : "SEADATE", text);
        SEASONFE_SetText(series ? "YEAR" : "SEAYEAR", "1998");
        // Series mode compares the round with itself and so keeps the first heading; a season
        // picks it by whether the shown day is the current one, a later one or a past one.
        int current = series ? dayrecord.day : SEASON_CurrentDay();
        FESCREEN_ShowElementByName(dayrecord.day == current ? "HEAD1" : dayrecord.day > current ? "HEAD2" : "HEAD3");
    }
    // Every game of a round can be reached, three or four as well.
    if (dayrecord.count > 2) {
        FESCREEN_ShowElementByName("SCROLLBAR");
        FESCREEN_SetScrollBar("SCROLLBAR", dayrecord.count - 1, dayrecord.first);
    } else {
        // One or two games fit the two panels, so there is nothing to scroll to.
        FESCREEN_HideElementByName("SCROLLBAR");
    }
}

// The shown day, clamped to the schedule: the day after the last reads as
// the last.
static int clampday(int d)
{
    int count = SEASON_DayCount();
    if (d >= count)
        d = count - 1;
    // With an empty schedule the clamp above gives -1, which this turns into day 0.
    return d < 0 ? 0 : d;
}

// The order matters: the heading and the panels read the record that loadday fills. The clamped
// day is also put in the shared selection, where the view-only screen picks up its day.
static void showday(int d)
{
    loadday(clampday(d));
    dayrecord.lastposition = 0;
    feshared.selection = dayrecord.day;
    heading();
    seasondayfillpanels();
}

// Steps of a day, or to a day of the year; then on in that direction to a
// day with games.
static void stepday(int direction)
{
    int last = SEASON_DayCount() - 1;
    int d = dayrecord.day + direction;
    // The search stops at either end of the schedule even if that day is empty. From day 10, with
    // 11 empty and games on 12, a step forward shows 12.
    while (d > 0 && d < last && !SEASONFE_DayHasGames(d))
        d += direction;
    showday(d);
}

static void stepmonth(int direction)
{
    int month, day;
    SEASONFE_DateOf(seasondayfirstday() + dayrecord.day, &month, &day);
    // The month runs from 0 to 11 and is not checked here; datesteps refuses a step before January
    // or past December, which would index outside the month table.
    month += direction;
    // A shorter month takes its last day instead: a step on from 31 March gives 30 April.
    if (day > SEASONFE_MONTHDAYS[month])
        day = SEASONFE_MONTHDAYS[month];
    // 15 May makes 14 + 31 + 28 + 31 + 30 = 134, and with an opening day of 90 that is schedule
    // day 44.
    int dayofyear = day - 1;
    for (int m = 0; m < month; m++)
        dayofyear += SEASONFE_MONTHDAYS[m];
    int d = dayofyear - seasondayfirstday();
    int last = SEASON_DayCount() - 1;
    // The same date a month away can lie outside the season, so it is held at the first or the
    // last schedule day.
    if (d < 0)
        d = 0;
    if (d > last)
        d = last;
    // An empty day is left in the direction of the step. Searching the other way could lead back
    // towards the day the user came from.
    while (d > 0 && d < last && !SEASONFE_DayHasGames(d))
        d += direction;
    showday(d);
}

// The day and month arrows of a season's day (screens 37 and 38): a step
// that cannot go further does nothing.
static void datesteps(void)
{
    int lastday = SEASON_DayCount() - 1;
    int dayclick = 0;
    if (FESCREEN_IsPressedByName(felayoutroot, "DATEBUTTONLEFT") && dayrecord.day > 0)
        dayclick = -1;
    else if (FESCREEN_IsPressedByName(felayoutroot, "DATEBUTTONRIGT") && dayrecord.day < lastday)
        dayclick = 1;
    if (dayclick != 0) {
        FESCREEN_Sound(FESOUND_CHANGE);
        // The press is used up here, so one click does not step again in the next frame.
        FELAYOUT_FindElement(felayoutroot, dayclick < 0 ? "DATEBUTTONLEFT" : "DATEBUTTONRIGT")->pressed = 0;
        stepday(dayclick);
    }
    int month, dom;
    // The date is worked out after the day step above, so a month step in the same frame starts
    // from the day now shown.
    SEASONFE_DateOf(seasondayfirstday() + dayrecord.day, &month, &dom);
    int monthclick = 0;
    // Both limits are needed: the month must stay within the year and the day within the schedule,
    // which can begin or end in mid-year.
    if (FESCREEN_IsPressedByName(felayoutroot, "MNTHBUTTONLEFT") && month > 0 && dayrecord.day > 0)
        monthclick = -1;
    else if (FESCREEN_IsPressedByName(felayoutroot, "MNTHBUTTONRIGT") && month < 11 && dayrecord.day < lastday)
        monthclick = 1;
    if (monthclick != 0) {
        FESCREEN_Sound(FESOUND_CHANGE);
        FELAYOUT_FindElement(felayoutroot, monthclick < 0 ? "MNTHBUTTONLEFT" : "MNTHBUTTONRIGT")->pressed = 0;
        stepmonth(monthclick);
    }
}

// Change callback of the scroll bar on both day screens. It acts only when the bar has moved from
// its last place and there is a game left in that direction.
static void scrollbar(FELAYOUTSTRUCT *, int p)
{
    if ((p < dayrecord.lastposition && dayrecord.first > 0) ||
        (p > dayrecord.lastposition && dayrecord.first < dayrecord.count - 1)) {
        FESCREEN_Sound(FESOUND_MOVE);
        dayrecord.first = p;
        seasondayfillpanels();
    }
    // Stored even when nothing was scrolled, so the next callback is compared with where the bar
    // really is.
    dayrecord.lastposition = p;
}

// ICONBOXBLACK of a panel: the game's computer flag flips.
static void togglegame(int k)
{
    // The lower panel's index can be one past the last game, and a played game can no longer
    // change hands.
    if (k >= dayrecord.count || dayrecord.games[k].played)
        return;
    FESCREEN_Sound(FESOUND_CONFIRM);
    // While user records are kept, a season asks first and then switches them off. Any answer but
    // yes returns before the game has been changed.
    if (gamesettings.userrecmode != 0 && seasonmode()) {
        if (FESCREEN_RunOverlay("OVUSERCPU", "USERCPUYES", "USERCPUNO", nullptr) != 1)
            return;
        USERREC_Disable();
    }
    // Handing a game to the computer asks about the suspended game only
    // when it is this game: a suspended game of two other clubs is kept.
    DAYGAMESTRUCT &g = dayrecord.games[k];
    // The prompt stands last, so it appears only if every condition before it holds: the game is
    // going to the computer, it can be the next one played, and the suspended game is between
    // these two clubs. Refusing keeps the flag as it was.
    if (!g.computer && (!seasonmode() || dayrecord.day == SEASON_CurrentDay()) &&
        SAVE_GameImageOfClubs(SAVE_GetGameImage(), g.home, g.visitor) && !FESCREEN_ClearGamePrompt2())
        return;
    // The copy is flipped for the panels, and the branches below write the same value to the
    // mode's own data, which the next load reads.
    g.computer = !g.computer;
    if (playoffs()) {
        uint8_t *e = PLAYOFF_GetBracket() + 8 * g.entry;
        // The flag lies in the entry's second byte, hence the shift by 8. That byte also holds
        // bits of the second club's number, so only the flag's bit is changed.
        e[1] = (uint8_t)(g.computer ? e[1] | PLAYOFFGAME_CPU >> 8 : e[1] & ~(PLAYOFFGAME_CPU >> 8));
    } else if (series()) {
        uint8_t *rec = SEASON_Header()->bytes + SERIES_BLOCKBYTES * dayrecord.day + SERIES_RECORDBYTES * g.slot;
        uint32_t flags = seasonio::get32(rec + SERIESREC_FLAGS);
        // The home runs and the played flag share this word, so it is read, changed in one bit and
        // written back.
        seasonio::put32(rec + SERIESREC_FLAGS, g.computer ? flags | SERIESREC_CPU : flags & ~(uint32_t)SERIESREC_CPU);
    } else {
        // The schedule wants the slot, not the panel's index k, as the two differ once an empty
        // slot comes before the game.
        SEASON_SetComputerOnly(dayrecord.day, g.slot, g.computer);
    }
    seasondayfillpanels();
}

// Each table pairs a button with the screen it opens and ends with a null name, on which
// tablebutton stops.
static const FEBUTTONTABLE seasonbuttons[] = {{"SEASONSTANDING", FESCREEN_STANDINGS}, {"SEASONLOADSAVE", FESCREEN_SAVESEASON},
                                              {"SEASONCALENDAR", FESCREEN_CALENDAR}, {"SEASONROSTER", FESCREEN_ROSTER},
                                              {nullptr, 0}};
static const FEBUTTONTABLE playoffbuttons[] = {{"PLAYOFFSCHEDULE", FESCREEN_PLAYOFFBRACKET}, {"PLAYOFFLOADSAVE", FESCREEN_SAVEPLAYOFF},
                                               {"PLAYOFFROSTER", FESCREEN_ROSTER}, {nullptr, 0}};
static const FEBUTTONTABLE seasondayseriesbuttons[] = {{"TOURNEYSTANDING", FESCREEN_SERIESSTANDINGS}, {"TOURNEYLOADSAVE", FESCREEN_SAVESERIES},
                                              {"TOURNEYROSTER", FESCREEN_ROSTER}, {nullptr, 0}};
// Hidden in season mode: the buttons and date parts of the playoffs and of series mode.
static const char *const otherbuttons[] = {"PLAYOFFSCHEDULE", "PLAYOFFLOADSAVE", "PLAYOFFROSTER", "TOURNEYSTANDING",
                                           "TOURNEYLOADSAVE", "TOURNEYROSTER",   "PLAYDATE",      "DATEBAR"};
// Hidden in the playoffs: the other modes' buttons, the season's date and
// its steps.
static const char *const playoffhidden[] = {"SEASONCALENDAR",  "SEASONSTANDING", "SEASONROSTER",   "SEASONLOADSAVE",
                                            "TOURNEYSTANDING", "TOURNEYLOADSAVE", "TOURNEYROSTER", "SEASONDATEGROUP",
                                            "DATEBAR",         "DATEBUTTONLEFT",  "DATEBUTTONRIGT", "MNTHBUTTONLEFT",
                                            "MNTHBUTTONRIGT"};
// Hidden in series mode: the other modes' buttons, their dates and the
// date steps.
static const char *const serieshidden[] = {"SEASONCALENDAR",  "SEASONSTANDING", "SEASONROSTER",    "SEASONLOADSAVE",
                                           "PLAYOFFSCHEDULE", "PLAYOFFLOADSAVE", "PLAYOFFROSTER",  "SEASONDATEGROUP",
                                           "PLAYDATE",        "DATEBUTTONLEFT",  "DATEBUTTONRIGT", "MNTHBUTTONLEFT",
                                           "MNTHBUTTONRIGT"};

static int userclub(int club)
{
    // The range is tested first, so the list of user clubs is not asked about all-star rows.
    return club >= 0 && club < SEASONFE_CLUBS && SEASON_TeamInList(SEASON_Header(), club);
}

static int usergame(int k) { return userclub(dayrecord.games[k].home) || userclub(dayrecord.games[k].visitor); }

// The roster screen opens on side 0 of the next game: make that the
// player's club. The game of the day with a user's club (the upper panel's
// when it has one), that club as side 0; with no user's club playing, the
// upper panel's clubs as the schedule has them. The day's start sets its
// games up again, home and visitor as scheduled.
static void rosterclubs(void)
{
    // The caller makes sure the day has a game. The search ends at once if the upper panel's game
    // has a user's club, and otherwise at the first game in order that has one.
    int k = dayrecord.first;
    for (int i = 0; i < dayrecord.count && !usergame(k); i++)
        if (usergame(i))
            k = i;
    const DAYGAMESTRUCT &g = dayrecord.games[k];
    int first = g.home, second = g.visitor;
    // Sides change only if the visitor alone is a user's club; when both are, the home club stays
    // on side 0.
    if (!userclub(first) && userclub(second))
        std::swap(first, second);
    MATCHUP_SetTeam(0, first);
    MATCHUP_SetTeam(1, second);
    GAMESETUP_SetupGame(first, second);
}

// The button table's buttons: 1 when the screen leaves.
static int tablebutton(void)
{
    const FEBUTTONTABLE *table = playoffs() ? playoffbuttons : series() ? seasondayseriesbuttons : seasonbuttons;
    for (const FEBUTTONTABLE *b = table; b->name != nullptr; b++) {
        if (!FESCREEN_IsPressedByName(felayoutroot, b->name))
            continue;
        // These screens open only once the question about a suspended game is settled; a refusal
        // keeps the day screen running.
        if ((b->action == FESCREEN_STANDINGS || b->action == FESCREEN_PLAYOFFBRACKET || b->action == FESCREEN_SERIESSTANDINGS) && !FESCREEN_ClearGamePrompt2())
            return 0;
        // A day without games has no clubs to hand over, so the roster opens with the sides as
        // they are.
        if (b->action == FESCREEN_ROSTER && dayrecord.count > 0)
            rosterclubs();
        FESCREEN_SetScreen(b->action);
        return 1;
    }
    return 0;
}

// FORWARD: 1 when the screen leaves (it has been ended and unloaded).
static int startday(int skipped)
{
    int current = SEASON_CurrentDay();
    // Empty days passed over on opening cost no games, so they need no question. With current day
    // 40 and days 40 and 41 empty, skipped is 2: starting day 42 goes ahead, while starting day 45
    // asks first.
    if (seasonmode() && dayrecord.day > current && dayrecord.day - current != skipped) {
        FESCREEN_Sound(FESOUND_CONFIRM);
        if (FESCREEN_RunOverlay("OVERLAY2", "YESBUTTON", "NOBUTTON", nullptr) != 1)
            return 0;
        // Simulating ahead also ends the user records, so it takes a second yes. Both questions
        // come before anything has been changed.
        if (gamesettings.userrecmode != 0) {
            if (FESCREEN_RunOverlay("OVUSERWARN", "USERWARNYES", "USERWARNNO", nullptr) != 1)
                return 0;
            USERREC_Disable();
        }
    }
    FESCREEN_SetButtonStateByName("FORWARD", 2);
    // Asked while the screen is still loaded, since the answer to stay must return to a working
    // screen.
    int answer = SEASONFE_AskSuspendedGame();
    if (answer == SEASONFE_STAY)
        return 0;
    // The runs below bring up screens of their own, so this one is taken down first. From here on
    // the result must be 1, as the caller's loop has no layout left to draw.
    FESCREEN_End();
    FESCREEN_Unload();
    if (answer == SEASONFE_RESUME)
        return 1;
    if (playoffs()) {
        // Tested before the run, because finished playoffs have no round left to play.
        if (PLAYOFF_Round(PLAYOFF_GetBracket()) >= PLAYOFF_ROUNDS)
            FESCREEN_SetScreen(FESCREEN_AWARDS); // the playoffs are over
        else if (SEASONFE_RunPlayoffRound() == 0)
            FESCREEN_NextInFlow(); // a user game is set up
        else
            FESCREEN_SetScreen(FESCREEN_PLAYOFFBRACKET);
        return 1;
    }
    if (series()) {
        // A round without a user game comes back to this screen for the next one, until the series
        // is over and the standings follow.
        int result = SEASONFE_RunSeriesRound();
        if (result == SEASONFE_SERIESUSERGAME)
            FESCREEN_NextInFlow();
        else
            FESCREEN_SetScreen(result == SEASONFE_SERIESOVER ? FESCREEN_SERIESSTANDINGS : FESCREEN_DAY);
        return 1;
    }
    // Looking at a past day does not turn time back: with day 35 shown and 40 current, the start
    // is on day 40.
    int target = dayrecord.day > current ? dayrecord.day : current;
    if (SEASONFE_SimProgressScreen(target) == 0) {
        FESCREEN_NextInFlow();
    } else {
        FESCREEN_PrevInFlow();
        FESCREEN_NextInFlow();
    }
    return 1;
}

static void seasonday(void)
{
    int current = SEASON_CurrentDay();
    int last = FESCREEN_GetLastScreen();
    // The list of last screens stops a loop: coming back from the standings, the calendar, the
    // user mode or the save screen must not send the user to the standings again. Day 0 has no
    // results to show yet, and the upper bound keeps the copy below within the schedule.
    if (seasonmode() && current > 0 && last != FESCREEN_STANDINGS && last != FESCREEN_CALENDAR && last != FESCREEN_USERMODE && last != FESCREEN_SAVESEASON && current < SEASON_DayCount()) {
        uint8_t games[SEASON_DAYBYTES];
        SEASON_CopyDayGames(current, games);
        uint32_t w = seasondayentryword(games, 0);
        if (!(w & SCHED_PLAYED)) {
            // A new day has begun: the standings first.
            FESCREEN_SetScreen(FESCREEN_STANDINGS);
            return;
        }
    }
    // Once the schedule is used up the standings come up a single time; returning from them lets
    // the day screen open.
    if (seasonmode() && current >= SEASON_DayCount() && last != FESCREEN_STANDINGS && SEASON_InPlayoffs()) {
        FESCREEN_SetScreen(FESCREEN_STANDINGS); // the regular season is over
        return;
    }
    // A new series' first game is set up before anything is played (and
    // before the screen holds the display).
    uint32_t position = seasonio::get32(SEASON_Header()->bytes + SERIES_POSITION);
    // The low ten bits are the round and the selected series, so 0 means that the very first game
    // is next.
    if (series() && FEFLOWLIST == seriesflow && (position & 0x3FF) == 0 && !SERIESFE_Finished())
        SEASON_StartSeriesGame();
    if (!FESCREEN_Load("zseadays.big", "seadays.fel")) {
        exitprogramstatus(1);
        return;
    }
    FESCREEN_Start();
    fequitallowed = 0;
    // The current day can be one past the schedule's end, so it is clamped before it is shown.
    int d = clampday(current), skipped = 0;
    int lastday = SEASON_DayCount() - 1;
    FELAYOUT_SetChangeCallback(FELAYOUT_FindElement(felayoutroot, "SCROLLBAR"), scrollbar);
    if (playoffs()) {
        for (const char *n : playoffhidden)
            FESCREEN_HideElementByName(n);
        FESCREEN_SetFrameByName("MODE", 6);
        FESCREEN_SetFrameByName("BACKGROUND", 0);
        loadplayoffround();
        heading();
        seasondayfillpanels();
    } else if (series()) {
        for (const char *n : serieshidden)
            FESCREEN_HideElementByName(n);
        FESCREEN_SetFrameByName("MODE", 12);
        FESCREEN_SetFrameByName("BACKGROUND", 2);
        loadseriesround();
        feshared.selection = dayrecord.day;
        heading();
        seasondayfillpanels();
    } else {
        // Opens on the next day that has games and counts the empty ones passed over; startday
        // needs that count to tell them from days the user chose to skip.
        while (d < lastday && !SEASONFE_DayHasGames(d)) {
            d++;
            skipped++;
        }
        for (const char *n : otherbuttons)
            FESCREEN_HideElementByName(n);
        FESCREEN_SetFrameByName("MODE", 7);
        FESCREEN_SetFrameByName("BACKGROUND", 1);
        showday(d);
    }

    for (;;) {
        int event = FESCREEN_PollInput();
        FESCREEN_DispatchEvent(event);
        if (event == FEEVENT_FORWARD) {
            // This returns instead of breaking, because startday has already ended and unloaded
            // the screen and the lines after the loop would do it twice.
            if (startday(skipped))
                return;
            FESCREEN_Frame();
            continue;
        }
        if (event == FEEVENT_QUITMODE)
            break;
        if (event == FEEVENT_BACK || FESCREEN_IsPressedByName(felayoutroot, "SETUP")) {
            FESCREEN_Sound(FESOUND_CONFIRM);
            // The second question comes only after a yes to the first, and leaving takes both.
            if (FESCREEN_QuitModeAsk() && FESCREEN_ClearGamePrompt()) {
                // The mode, the flow and the next screen change together, so the menu does not
                // open with the old mode's flow behind it.
                gamesettings.femode = gamesettings.gamemode = 0;
                FESCREEN_SetFlow(exhibitionflow, 0);
                FESCREEN_SetScreen(FESCREEN_MODEMENU);
                break;
            }
            // The user stays, so the pressed look of the button is taken back before the loop goes
            // on.
            FESCREEN_ResetHighlights(felayoutroot);
            FESCREEN_Frame();
            continue;
        }
        if (tablebutton())
            break;
        static const char *const panels[2] = {"DAYGROUP1", "DAYGROUP2"};
        for (int k = 0; k < 2; k++) {
            // The box is sought in the unplayed group of the current mode, inside its own panel,
            // since both panels and all three groups may name such parts alike.
            FELAYOUTSTRUCT *up = SEASONFE_PanelPart(SEASONFE_PanelPart(FELAYOUT_FindElement(felayoutroot, panels[k]),
                                           modegroupname()),
                                      "ICONBOXBLACK");
            if (FESCREEN_IsPressed(up)) {
                up->pressed = 0;
                // The panel number is added to the scroll position: with first = 2, the lower
                // panel's box flips game 3.
                togglegame(dayrecord.first + k);
            }
        }
        // The playoffs and series mode hide the date arrows, and their day is no schedule day to
        // step from.
        if (seasonmode())
            datesteps();
        FESCREEN_Frame();
    }
    FESCREEN_End();
    FESCREEN_Unload();
}

// FESCREEN_DAY2: the shared selection's day, to look at only.
void SEASONFE_DayScreen2(int)
{
    if (!FESCREEN_Load("zseadays.big", "seadays.fel")) {
        exitprogramstatus(1);
        return;
    }
    FESCREEN_Start();
    fequitallowed = 0;
    static const char *const hidden[] = {"SEASONCALENDAR",  "SEASONSTANDING",  "SEASONROSTER",    "SEASONLOADSAVE",
                                         "PLAYOFFROSTER",   "PLAYOFFLOADSAVE", "TOURNEYSTANDING", "TOURNEYROSTER",
                                         "TOURNEYLOADSAVE", "PLAYOFFSCHEDULE", "PLAYDATE",        "DATEBAR"};
    // The season's own buttons are hidden as well, which leaves forward and back, both leading to
    // the calendar.
    for (const char *n : hidden)
        FESCREEN_HideElementByName(n);
    FESCREEN_SetFrameByName("MODE", 7);
    FESCREEN_SetFrameByName("BACKGROUND", 1);
    FELAYOUT_SetChangeCallback(FELAYOUT_FindElement(felayoutroot, "SCROLLBAR"), scrollbar);
    showday(feshared.selection);
    for (;;) {
        int event = FESCREEN_PollInput();
        FESCREEN_DispatchEvent(event);
        if (event == FEEVENT_FORWARD || event == FEEVENT_BACK) {
            FESCREEN_SetScreen(FESCREEN_CALENDAR);
            break;
        }
        if (event == FEEVENT_QUITMODE)
            break;
        datesteps(); // the calendar's days are the season's: the arrows look at the next ones
        FESCREEN_Frame();
    }
    // The date steps have moved the shared selection to the day last looked at, so it is set back
    // to the current day on every way out of the loop.
    feshared.selection = SEASON_CurrentDay();
    FESCREEN_End();
    FESCREEN_Unload();
}

void SEASONFE_DayScreen(int) { seasonday(); }
