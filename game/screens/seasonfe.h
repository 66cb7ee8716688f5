// The season mode's screens: set-up (FESCREEN_SEASONSETUP), team choice
// (FESCREEN_SEASONTEAM), the day screen (FESCREEN_DAY), the calendar
// (FESCREEN_CALENDAR), the standings (FESCREEN_STANDINGS) and the simulation progress
// screen with the runner that simulates the computer's games up to a day.
#ifndef GAME_SCREENS_SEASONFE_H
#define GAME_SCREENS_SEASONFE_H

#include <cstdint>

#include "game/fe/felayout.h"
#include "game/league/grade.h"

enum {
    SEASONFE_CLUBS = 30,
    SEASONFE_ROSTERROWS = 35, // a claim flag and a manager name per roster row
    SEASONFE_NAMELIMIT = 31,  // characters of a manager name
};

// The playoff and series screens' mode titles: frames of their title
// pictures.
enum { SEASONFE_PLAYOFFSTITLE = 6, SEASONFE_SERIESTITLE = 12 };

// The calendar's months, January first: their names and days (the
// schedule has no leap years).
inline constexpr const char *SEASONFE_MONTHNAMES[12] = {
    "January", "February", "March", "April", "May", "June",
    "July", "August", "September", "October", "November", "December"};
inline constexpr int SEASONFE_MONTHDAYS[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};

// The rank categories' names, in the order of the category bar.
inline constexpr const char *SEASONFE_CATEGORYNAMES[RANK_CATEGORIES] = {
    "PITCHING", "BATTING", "POWER", "FIELDING", "RUNNING", "OVERALL", "ALPHABETICAL"};

// An element inside a panel, by name: null without the panel or such an
// element.
inline FELAYOUTSTRUCT *SEASONFE_PanelPart(FELAYOUTSTRUCT *panel, const char *name)
{
    return panel != nullptr && panel->child != nullptr ? FELAYOUT_FindElement(panel->child, name) : nullptr;
}

// The colours of a bracket slot's box: plain, and chosen.
inline constexpr uint32_t SEASONFE_SLOTPLAIN = 0xFFF0F0F0u, SEASONFE_SLOTCHOSEN = 0xFFF8D200u;

// The clubs' facts, one row of fixed-width texts per club id.
struct TEAMINFOSTRUCT {
    char name[30];
    char founded[5];
    char best[20];  // best season: wins-losses (year)
    char last[8];   // last season: wins-losses
    char titles[4]; // championships won
    char divisions[4];
    char lastchampionship[65]; // its year, or "None"
};
extern const TEAMINFOSTRUCT TEAMINFO[SEASONFE_CLUBS];

// The season's length choices (15, 30, 60, 162 games): schedule days and
// the first day of the year.
int SEASONFE_FirstDay(int length);

// The rank table of the team screens with its gaps closed: in each
// category, ids found in no row are counted, and every later id moves down
// by the count below it, so the 30 clubs rank 0..29.
void SEASONFE_CompactRanks(int32_t ranks[RANK_ROWS][RANK_CATEGORIES]);

// The club pages' two bars (the season team page, the series pick): the
// club at a rank in a category (the shown club when none is), and the
// category bar moved: the category changes and the club bar goes to the
// shown club's rank in it; 0 when the category stays.
struct FELAYOUTSTRUCT;
// A slot's club picture (the bracket's, the series pick's): its frames are
// the clubs', and from `lit` on the same clubs lit. Shown with the club's
// frame (lit when asked), hidden when the slot holds no club.
void SEASONFE_ShowClubPicture(FELAYOUTSTRUCT *picture, int club, int lit, int lighted);
// The two bars set up (HORZSB1 the club by its rank, HORZSB2 the
// category) with their change functions, and the name's length limit.
void SEASONFE_StartClubBars(const int32_t ranks[RANK_ROWS][RANK_CATEGORIES], int club, int category,
                            void (*clubbar)(FELAYOUTSTRUCT *, int), void (*categorybar)(FELAYOUTSTRUCT *, int));
int SEASONFE_ClubAtRank(const int32_t ranks[RANK_ROWS][RANK_CATEGORIES], int category, int rank, int shown);
int SEASONFE_TurnCategory(const int32_t ranks[RANK_ROWS][RANK_CATEGORIES], int club, int32_t *category,
                          int position);

// The claim flags of the team screen (kept across its visits, cleared when
// a new season is set up).
extern int32_t seasonuserflags[SEASONFE_ROSTERROWS];

// Writes a new season's options into the season header from the set-up
// choices (feshared.words) and the user-club list from the claim flags:
// the claimed ids ascending, then 0xFF to the list's 30 entries.
void SEASONFE_WriteSeasonOptions(void);
void SEASONFE_WriteUserList(void);

// The league modes' set-up screens (FESCREEN_SEASONSETUP, FESCREEN_PLAYOFFSETUP,
// FESCREEN_SERIESSETUP): the screen loaded and
// started with its mode's flow current at its place, the cyclers set up,
// HELP hidden and the records off until FORWARD (0 when the layout is
// missing: the program ends); FORWARD's records as chosen and on in the
// flow; and a frame's BACK (back in the flow), button table and help page,
// with nine innings forced while records are kept (1 when the screen
// leaves).
struct FEOPTIONCYCLESTRUCT;
struct FELAYOUTSTRUCT;
enum { SEASONFE_NINEINNINGS = 4 }; // the innings cyclers' "9 INNINGS"
int SEASONFE_StartSetup(const char *big, const char *layout, const int32_t *flow, int id, int mode,
                        FEOPTIONCYCLESTRUCT *cyclers, int count);
void SEASONFE_SetupForward(int records);
int SEASONFE_SetupFrame(int event, FELAYOUTSTRUCT *help, FEOPTIONCYCLESTRUCT *innings, int records);

// Before a day of the season is played (the day screen's PLAY BALL, the
// calendar's): with a suspended game held, the question whether to play
// it, clear it or stay. PLAY moves the flow on past the user-mode and
// controller screens, so that the game resumes (SEASONFE_RESUME: the
// screen ends); CLEAR drops it and the day goes on (SEASONFE_PLAYDAY, as
// when no game is held); CANCEL changes nothing (SEASONFE_STAY).
enum { SEASONFE_STAY = 0, SEASONFE_PLAYDAY = 1, SEASONFE_RESUME = 2 };
int SEASONFE_AskSuspendedGame(void);

// Simulates every computer game up to the target day on the progress
// screen. 0: a user's game on the target day is set up and waits to be
// played; 1 otherwise (all simulated, the simulation stopped, or today
// already beyond the target).
int SEASONFE_SimProgressScreen(int target);
// The progress screen, loaded for the first simulated game of a runner
// and unloaded when it returns; its display emptied for the set-up game
// of the given day of the year.
void SEASONFE_LoadProgressScreen(void);
void SEASONFE_UnloadProgressScreen(void);
void SEASONFE_PrepareProgress(int dayofyear);
// The progress screen's routine, which the statistical game calls with 3
// as a game begins, 2 as it ends, 0 for nothing, and otherwise after each
// half-inning.
int SEASONFE_SimProgress(int kind);
// The final of a simulated playoff or series game held on the progress
// screen for 60 ticks of the library's tick word (0.6 s), the routine
// called with 2 meanwhile. 1 when STOP ended it (the settings stored).
int SEASONFE_HoldFinal(void);
// A text element's text, and a Shape element's picture by its id in the
// element's shape file (nothing when the file has no such picture).
struct FELAYOUTSTRUCT;
void SEASONFE_SetText(const char *name, const char *text);
// A standings grid's default cell texts: white on a black shadow, on the
// dark rows and the user's orange one alike (a grid's layout leaves them
// 0, black on its dark rows).
void SEASONFE_StandingsTextColours(FELAYOUTSTRUCT *grid);
// A league screen opened: its layout loaded (0 when it is missing: the
// program ends), started, its title element showing the mode's frame and
// HELP hidden.
int SEASONFE_OpenScreen(const char *big, const char *layout, const char *titlename, int title);
// The manager name typed into NAMETEXT kept in the club's name slot (the
// edit cursor's '_' dropped while the text is being edited).
void SEASONFE_KeepManagerName(int club);
void SEASONFE_SetPicture(FELAYOUTSTRUCT *element, const char *id);
void SEASONFE_SetPictureByName(const char *name, const char *id);

// The standings' division (0-5: league x 3 + West, Central, East) of a
// club, and the texts of twice the games behind and of a percentage in
// thousandths.
int SEASONFE_DivisionOf(int club);
void SEASONFE_GamesBehindText(int halfgames, char text[16]);
void SEASONFE_PercentText(int thousandths, char text[16]);

// A day of the (non-leap) year as month 0-11 and day 1-31, and the
// day's ordinal suffix.
void SEASONFE_DateOf(int dayofyear, int *month, int *day);
const char *SEASONFE_DaySuffix(int day);

// The calendar (FESCREEN_CALENDAR): the season day a cell (0-34, five weeks from
// Sunday) shows in a month's grid, -1 for a blank cell; the last month
// it shows; and the day and club it opens on (the club kept when it plays
// a game of the users that day).
int SEASONFE_CalendarCellDay(int month, int cell);
int SEASONFE_CalendarLastMonth(void);
int SEASONFE_CalendarChoice(int *club);

// Series mode's set-up: a new series in the season header (every record's
// clubs -1, no club picked), and the control word of the set-up choices
// (clubs - 2, games index, innings index, designated-hitter choice,
// injuries, draft, records; the rounds' field left 0).
void SERIESFE_ClearSeries(void);
uint32_t SERIESFE_ControlWord(const int32_t choices[7]);

// The playoffs' club choice (FESCREEN_PLAYOFFTEAMS): a slot's club stepped through its
// league (slots 0-3 clubs 0-13, 4-7 clubs 14-29, wrapping) past the clubs
// the other slots hold; and the bracket built from the eight slots (the
// current format's first round: slot 2s against 2s + 1, the computer's
// games where neither is a user club).
int PLAYOFFFE_StepClub(const int32_t clubs[8], int slot, int direction);
void PLAYOFFFE_BuildBracket(const int32_t clubs[8], const int32_t users[8]);

// The playoffs: a series' wins of its first and second listed clubs over
// its played games (entries first .. first + games - 1; a tie counts for
// neither); the day of the year of game n of a round; one bracket entry's
// game set up (for play or simulation); the round runner: 0 when it set up a
// user's game to play, 1 when it simulated the round's games left (or was
// stopped).
void SEASONFE_CountSeriesWins(const uint8_t *bracket, int first, int games, int *firstwins, int *secondwins);
int SEASONFE_PlayoffDate(int round, int n);
// The playoffs' round under way (0-2; the final's once they are over),
// the bracket's format made current, and the round's next unplayed game.
int SEASONFE_PlayoffRoundGame(int *n);
void SEASONFE_SetupPlayoffGame(uint8_t *bracket, uint32_t entry, int index);
int SEASONFE_RunPlayoffRound(void);

// Series mode's round runner: each unplayed series of the current round
// in turn, a user's game set up to be played or a computer's game
// simulated (a tied game is played again at once, as it decides nothing).
// Series mode's rounds are dated a day apart from 1 April.
enum {
    SEASONFE_SERIESROUNDPLAYED = 0, // the round's computer games simulated, or STOP
    SEASONFE_SERIESUSERGAME = 1,    // a user game is set up to be played
    SEASONFE_SERIESOVER = 2,        // every round is played
    SERIESFE_FIRSTDAY = 90,         // 1 April, as a day of the year from 0
};
int SEASONFE_RunSeriesRound(void);

// The playoffs' bracket (FESCREEN_PLAYOFFBRACKET): fourteen places, two a series (0-3
// the first round, 4-5 the second, 6 the final; the even place the
// series' first listed club); a series' first entry and its games in the
// current format; whether a place can be chosen in a round; and how far a
// league emblem or title (PLAYOFFFE_ALLOGO...) moves in one scroll step
// from an offset.
enum { PLAYOFFFE_BRACKETSLOTS = 14 };
enum { PLAYOFFFE_ALLOGO, PLAYOFFFE_ALTITLE, PLAYOFFFE_NLLOGO, PLAYOFFFE_NLTITLE };
int PLAYOFFFE_SeriesFirstEntry(int series);
int PLAYOFFFE_SeriesGames(int series);
int PLAYOFFFE_SelectableSlot(int round, int slot);
int PLAYOFFFE_ScrollShare(int offset, int step, int which);

// A playoff series' games (FESCREEN_PLAYOFFSERIES) for a bracket place (0 outside
// 0-13): each game's day of the year, clubs from the home side, runs, the
// series' wins after it, the pitchers of record or, for the u-th coming
// game, each club's starter u down its rotation (-1 none).
enum { PLAYOFFFE_SERIESGAMES = 7 };
struct PLAYOFFSERIESGAMESTRUCT {
    int32_t entry, dayofyear;
    int32_t home, visitor, homeruns, visitorruns;
    int32_t computer, played;
    int32_t homewins, visitorwins;
    int32_t homepitcher, visitorpitcher;
};
struct PLAYOFFSERIESSTRUCT {
    int32_t count, allplayed;
    PLAYOFFSERIESGAMESTRUCT games[PLAYOFFFE_SERIESGAMES];
};
void PLAYOFFFE_LoadSeries(int slot, PLAYOFFSERIESSTRUCT *out);

// Series mode's rounds (FESCREEN_SERIESTEAMS) in a series area: laid out by slot
// number (1-8, the home slot first) from the template of the control
// word's clubs and games, every other record emptied, with the rounds and
// the pairings a round written back (the rounds; 0 without a template);
// then completed with the slots' clubs (the picked clubs written, the
// position at the first game, the computer's games where neither club is
// a user's by the area's user flags).
int SERIESFE_BuildRounds(uint8_t *area);
void SERIESFE_CompleteSchedule(uint8_t *area, const int32_t slots[8]);

// Series mode's standings (FESCREEN_SERIESSTANDINGS) from a series area: the picked
// clubs by winning percentage in thousandths (1000 unbeaten with a win, 0
// without a game), a lone club without a game last, games behind the
// first so ordered, runs for and against over every game record, then
// equal percentages ordered by runs scored and by fewer allowed; the
// number of rows. And whether every round of the series is played.
struct SERIESROWSTRUCT {
    int32_t club, wins, losses, percent, gamesbehind, runsfor, runsagainst;
};
int SERIESFE_Standings(const uint8_t *area, SERIESROWSTRUCT rows[8]);
int SERIESFE_Finished(void);

// Whether the progress screen draws (the benchmark turns it off).
extern int seasonfedraw;

#endif
