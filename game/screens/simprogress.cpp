// The simulation progress screen and the season's day runner: computer
// games are played by the statistical game while each line score grows
// one half-inning at a time, with PAUSE and STOP. The screen is not in
// the screen table: the runner loads it for the first simulated game and
// unloads it when it returns.
#include <cstdio>
#include <cstring>

#include "game/fe/fe.h"
#include "game/fe/fedraw.h"
#include "game/fe/fescreen.h"
#include "game/league/clubs.h"
#include "game/league/league.h"
#include "game/league/playoff.h"
#include "game/league/season.h"
#include "game/league/seasonio.h"
#include "game/league/series.h"
#include "game/league/settings.h"
#include "game/league/simgame.h"
#include "game/league/userrec.h"
#include "game/screens/seasonfe.h"
#include "game/match/control.h"
#include "game/records/gamestate.h"
#include "game/league/statmatchup.h"
#include "lib/sys/timer.h"

int seasonfedraw = 1;

enum { WINDOW = 9 };

static struct {
    int loaded;
    int paused;
} progress;

const char *SEASONFE_DaySuffix(int day)
{
    if (day == 1 || day == 21 || day == 31)
        return "st";
    if (day == 2 || day == 22)
        return "nd";
    if (day == 3 || day == 23)
        return "rd";
    return "th";
}

void SEASONFE_DateOf(int dayofyear, int *month, int *day)
{
    int m = 0;
    if (dayofyear < 0)
        dayofyear = 0;
    while (m < 11 && dayofyear >= SEASONFE_MONTHDAYS[m])
        dayofyear -= SEASONFE_MONTHDAYS[m++];
    *month = m;
    *day = dayofyear + 1;
}

static void settextnumber(const char *name, int value)
{
    char text[16];
    snprintf(text, sizeof text, "%d", value);
    SEASONFE_SetText(name, text);
}

static void markdirty(const char *name)
{
    FELAYOUTSTRUCT *e = FELAYOUT_FindElement(felayoutroot, name);
    if (e != nullptr)
        e->dirty = 1;
}

static void setcolour(const char *name, uint32_t rgb)
{
    FELAYOUTSTRUCT *e = FELAYOUT_FindElement(felayoutroot, name);
    if (e != nullptr) {
        e->colour1 = 0xFF000000u | rgb;
        e->dirty = 1;
    }
}

static const char *const finals[] = {"SCOREAWAY", "SCOREAWAY1", "AWAYCIRCLE", "RECT2", "HOMECIRCLE", "RECT4"};

void SEASONFE_LoadProgressScreen(void)
{
    if (progress.loaded || !seasonfedraw)
        return;
    if (!FESCREEN_Load("zsimgame.big", "simgame.fel"))
        return;
    FESCREEN_Start();
    FESCREEN_SetFlowTitle("SHAPELIST1");
    progress.loaded = 1;
    progress.paused = 0;
}

void SEASONFE_UnloadProgressScreen(void)
{
    if (!progress.loaded)
        return;
    FESCREEN_End();
    FESCREEN_Unload();
    progress.loaded = 0;
}

// The display before a game: its date, both clubs, an empty line score.
void SEASONFE_PrepareProgress(int dayofyear)
{
    if (!progress.loaded)
        return;
    int month, day;
    SEASONFE_DateOf(dayofyear, &month, &day);
    char text[16];
    SEASONFE_SetText("MONTH", SEASONFE_MONTHNAMES[month]);
    snprintf(text, sizeof text, "%d%s", day, SEASONFE_DaySuffix(day));
    SEASONFE_SetText("DATE", text);
    SEASONFE_SetText("YEAR", "1998");
    int home = gamestate.play.b[PLAY_CLUB + 0], visitor = gamestate.play.b[PLAY_CLUB + 1];
    if (visitor < 32) {
        FESCREEN_SetFrameByName("LOGOSETLEFT1", visitor);
        FESCREEN_SetFrameByName("SHAPELIST3", visitor);
        SEASONFE_SetText("BOXNAME1", CLUBNICKNAMETABLE[visitor]);
    }
    if (home < 32) {
        FESCREEN_SetFrameByName("LOGOSETLEFT2", home);
        FESCREEN_SetFrameByName("SHAPELIST2", home);
        SEASONFE_SetText("BOXNAME2", CLUBNICKNAMETABLE[home]);
    }
    char name[8];
    for (int i = 10; i <= 33; i++) {
        snprintf(name, sizeof name, "TEXT%d", i);
        SEASONFE_SetText(name, "");
    }
    SEASONFE_SetText("SCOREAWAY", "");
    SEASONFE_SetText("SCOREAWAY1", "");
    FESCREEN_HideElementByName("FORWARD");
    for (const char *f : finals)
        FESCREEN_HideElementByName(f);
    FESCREEN_HideElementByName("HIGHLIGHTBOXL");
    FESCREEN_HideElementByName("HIGHLIGHTBOXR");
    setcolour("RECT1", 0xF0F0F0);
    setcolour("RECT10", 0xF0F0F0);
    FELAYOUT_BuildDrawList(felayoutroot);
    FEDRAW_MarkAllDirty();
}

// One frame of the screen, its input read first. A frame lasts until the
// display has shown it (a frame of the virtual clock costs no time), so
// the simulation, which calls for one each half inning, goes at the
// screen's pace: a player sees each line score fill and has the time to
// press PAUSE or STOP while a game runs.
static void frame(void)
{
    int event = FESCREEN_PollInput();
    FESCREEN_DispatchEvent(event);
    if (FESCREEN_IsPressedByName(felayoutroot, "STOP")) {
        gamestate.play.b[PLAY_RUNSTATE] = RUNSTATE_QUIT;
        FESCREEN_Sound(FESOUND_CONFIRM);
        FESCREEN_ResetHighlights(felayoutroot);
        FELAYOUT_FindElement(felayoutroot, "STOP")->pressed = 0;
    }
    if (FESCREEN_IsPressedByName(felayoutroot, "PAUSE")) {
        progress.paused = !progress.paused;
        FESCREEN_Sound(FESOUND_CONFIRM);
        FELAYOUT_FindElement(felayoutroot, "PAUSE")->pressed = 0;
    }
    FESCREEN_Frame();
}

int SEASONFE_SimProgress(int kind)
{
    if (kind == 0 || !progress.loaded)
        return 0;
    const uint8_t *p = gamestate.play.b;
    int inning = p[PLAY_INNING];
    int w = (inning - 7) / 3 * 3;
    if (w < 0)
        w = 0;
    // The line keeps 25 innings, the last one holding every inning from the
    // 25th on: the window stops at innings 17 to 25 ("25+").
    if (w > (int)GAME_LINESCOREINNINGS - (int)WINDOW)
        w = (int)GAME_LINESCOREINNINGS - (int)WINDOW;
    char name[8];
    if (w > 1)
        for (int i = 10; i <= 33; i++) {
            snprintf(name, sizeof name, "TEXT%d", i);
            if (i != 19 && i != 20 && i != 21 && i != 31)
                SEASONFE_SetText(name, "");
        }
    for (int i = 0; i < WINDOW; i++) {
        char heading[8];
        snprintf(name, sizeof name, "TEXT%d", i + 1);
        GAME_LineScoreHeading(heading, sizeof heading, w + i + 1, inning);
        SEASONFE_SetText(name, heading);
    }
    if (kind == 2) {
        for (const char *f : finals)
            FESCREEN_ShowElementByName(f);
        settextnumber("SCOREAWAY", gamestate.runs[1]);
        settextnumber("SCOREAWAY1", gamestate.runs[0]);
        if (gamestate.runs[1] > gamestate.runs[0]) {
            FESCREEN_ShowElementByName("HIGHLIGHTBOXL");
            setcolour("RECT10", 0xF0D200);
        } else {
            FESCREEN_ShowElementByName("HIGHLIGHTBOXR");
            setcolour("RECT1", 0xF0D200);
        }
        FELAYOUT_BuildDrawList(felayoutroot);
        markdirty("AWAYGROUP");
        markdirty("HOMEGROUP");
    }
    if (kind != 3) {
        for (int i = w; i < inning && i < w + WINDOW && i < GAME_LINESCOREINNINGS; i++) {
            snprintf(name, sizeof name, "TEXT%d", 10 + i - w);
            settextnumber(name, p[(int)PLAY_LINESCORE + (int)GAME_LINESCOREINNINGS + i]);
            if (i + 1 == inning && p[PLAY_BATTINGSIDE] != 0)
                continue; // the home half of this inning is still to come
            snprintf(name, sizeof name, "TEXT%d", 22 + i - w);
            settextnumber(name, p[PLAY_LINESCORE + i]);
        }
    }
    settextnumber("TEXT19", gamestate.runs[1]);
    settextnumber("TEXT20", gamestate.hits[1]);
    settextnumber("TEXT21", gamestate.errors[1]);
    settextnumber("TEXT31", gamestate.runs[0]);
    settextnumber("TEXT32", gamestate.hits[0]);
    settextnumber("TEXT33", gamestate.errors[0]);
    markdirty("RECT3");
    do
        frame();
    while (progress.paused);
    return kind;
}

// One game, set up already: played with the progress display. 1 when it
// was played to its end, 0 when STOP ended it.
static int simulate(int dayofyear)
{
    SEASONFE_LoadProgressScreen();
    SEASONFE_PrepareProgress(dayofyear);
    gamestate.simprogress = SEASONFE_SimProgress;
    SEASONFE_SimProgress(3);
    SIMGAME_PlayUnattended();
    if (gamestate.play.b[PLAY_RUNSTATE] == RUNSTATE_QUIT) {
        gamestate.simprogress = nullptr;
        LEAGUE_StoreSettings();
        return 0;
    }
    return 1;
}

int SEASONFE_SimProgressScreen(int target)
{
    SEASONHEADERSTRUCT *h = SEASON_Header();
    for (;;) {
        // Tie-break days may be added as the schedule ends: count afresh.
        int day = SEASON_CurrentDay();
        if (day > target || day >= SEASON_DayCount()) {
            SEASONFE_UnloadProgressScreen();
            return 1;
        }
        for (int slot = 0; slot < SEASON_DAYGAMES; slot++) {
            uint8_t *entry = SEASON_Entry(h, day, slot);
            uint32_t word = SEASON_GetWord(h, SEASON_DAYBYTES * day + SEASON_ENTRYBYTES * slot);
            if (entry == nullptr || SEASON_EntryEmpty(word) || (word & SCHED_PLAYED))
                continue;
            if (day == target && !(word & SCHED_CPU)) {
                SEASON_SetupScheduledGame(day, slot, 0);
                SEASONFE_UnloadProgressScreen();
                return 0;
            }
            gamestate = GAMESTATESTRUCT{};
            SEASON_SetupScheduledGame(day, slot, 1);
            int firstday = (int)SEASON_GetBits(h, SEASONHDR_DATEWORD, 0, 9);
            if (!simulate(firstday + day)) {
                SEASONFE_UnloadProgressScreen();
                return 1;
            }
            SEASON_SetComputerOnly(day, slot, 1);
            SEASON_RecordGameResult();
            int home = SEASON_EntryHome(word), visitor = SEASON_EntryVisitor(word);
            if (SEASON_TeamInList(h, home) || SEASON_TeamInList(h, visitor))
                USERREC_MarkSimulated();
            gamestate.simprogress = nullptr; // the game showed its end itself
        }
        SEASON_AdvanceDay();
    }
}

// ---------------------------------------------------------------------------
// The playoffs' round runner.

enum { PLAYOFFDAY = 271, FINALTICKS = 60 }; // 28 September; a simulated final shows 0.6 s

// A frame's length is the display's (none at all without a screen), so
// the hold counts the tick word and waits a tick between the routine's
// calls. STOP pressed meanwhile ends the hold, and the runner with it:
// the next game's set-up clears the run state that keeps it.
int SEASONFE_HoldFinal(void)
{
    uint32_t start = getticks();
    while (ticksince(start) < FINALTICKS && timerrate.load() != 0) {
        SEASONFE_SimProgress(2);
        if (gamestate.play.b[PLAY_RUNSTATE] == RUNSTATE_QUIT) {
            LEAGUE_StoreSettings();
            return 1;
        }
        waitticks(1);
    }
    return 0;
}

int SEASONFE_PlayoffDate(int round, int n)
{
    static const int roundstart[3] = {0, 8, 19};
    return PLAYOFFDAY + roundstart[round < 0 ? 0 : round > 2 ? 2 : round] + n + n / 2; // a rest day every two games
}

void SEASONFE_SetupPlayoffGame(uint8_t *bracket, uint32_t entry, int index)
{
    bracket[PLAYOFF_PLAYING] = (uint8_t)index;
    PLAYOFF_AdvanceGameCounter(bracket);
    gamestate = GAMESTATESTRUCT{};
    int round = PLAYOFF_Round(bracket);
    int first = (int)(entry & 63), second = (int)(entry >> 6 & 63);
    int swap = PLAYOFF_HomeSideOfGame(round > 2 ? 2 : round, index) != 0;
    int home = swap ? second : first, visitor = swap ? first : second;
    uint32_t f = seasonio::get32(bracket + PLAYOFF_FLAGS);
    int dh = (int)(f >> 27 & 7);
    FE_SetupGame(home, visitor, -1, dh >= 4 ? dh - 8 : dh, 2 * (int)(f >> 23 & 15) + 1, (int)(f >> 20 & 7), -1);
    // A user club away from home takes the second pad, or the keyboard.
    const uint8_t *users = bracket + PLAYOFF_USERFLAGS;
    int homeuser = home >= 0 && home < SEASONFE_CLUBS && users[home] == 1;
    int visitoruser = visitor >= 0 && visitor < SEASONFE_CLUBS && users[visitor] == 1;
    if (!homeuser && visitoruser)
        MATCHUP_SetControllerSide(JOY_IsPresent(1) ? 1 : 0, 1);
}

int SEASONFE_PlayoffRoundGame(int *n)
{
    uint8_t *bracket = PLAYOFF_GetBracket();
    PLAYOFF_SelectFormat(bracket);
    int round = PLAYOFF_Round(bracket);
    *n = 0;
    PLAYOFF_NextUnplayedGame(n);
    return round > 2 ? 2 : round;
}

int SEASONFE_RunPlayoffRound(void)
{
    gamesettings.femode = gamesettings.gamemode = GAMEMODE_PLAYOFFS;
    uint8_t *bracket = PLAYOFF_GetBracket();
    int n = 0;
    int round = SEASONFE_PlayoffRoundGame(&n);
    for (int s = 0; s < playoffformat.seriesperround[round]; s++) {
        int e = playoffformat.firstentry[round] + s * playoffformat.gamesperseries[round] + n;
        uint32_t w = seasonio::get32(bracket + 8 * e);
        if ((w & PLAYOFFGAME_PLAYED) || (w & 63) >= 32 || (w >> 6 & 63) >= 32)
            continue;
        SEASONFE_SetupPlayoffGame(bracket, w, e);
        if (!(w & PLAYOFFGAME_CPU)) {
            SEASONFE_UnloadProgressScreen();
            return 0;
        }
        if (!simulate(SEASONFE_PlayoffDate(round, n))) {
            SEASONFE_UnloadProgressScreen();
            return 1;
        }
        uint8_t *f = bracket + PLAYOFF_FLAGS;
        f[0] &= 0xFE; // not tallied yet
        int result = PLAYOFF_RecordGameResult(bracket);
        gamestate.simprogress = nullptr;
        if (result != 0 || SEASONFE_HoldFinal()) {
            SEASONFE_UnloadProgressScreen();
            return 1;
        }
    }
    SEASONFE_UnloadProgressScreen();
    return 1;
}

// ---------------------------------------------------------------------------
// Series mode's round runner.

// After a round's games: over once the round index reaches the rounds.
static int seriesroundresult(const uint8_t *area)
{
    int rounds = (int)(seasonio::get32(area + SERIES_OPTIONS) >> 10 & 0xFF);
    return (int)(seasonio::get32(area + SERIES_POSITION) & 31) >= rounds ? SEASONFE_SERIESOVER : SEASONFE_SERIESROUNDPLAYED;
}

int SEASONFE_RunSeriesRound(void)
{
    uint8_t *area = SEASON_Header()->bytes;
    uint32_t position = seasonio::get32(area + SERIES_POSITION);
    int round = (int)(position & 31);
    if (round > SERIES_LASTBLOCK)
        return SEASONFE_SERIESOVER;
    for (int s = 0; s < SERIES_RECORDS; s++) {
        uint8_t *rec = area + SERIES_BLOCKBYTES * round + SERIES_RECORDBYTES * s;
        uint32_t flags = seasonio::get32(rec + SERIESREC_FLAGS);
        int a = (int32_t)seasonio::get32(rec + SERIESREC_HOME), b = (int32_t)seasonio::get32(rec + SERIESREC_VISITOR);
        if ((flags & SERIESREC_PLAYED) || a < 0 || a >= SERIES_TEAMS || b < 0 || b >= SERIES_TEAMS)
            continue;
        // The game is the one at the series position: this round, this series.
        position = (seasonio::get32(area + SERIES_POSITION) & ~0x3FFu) | (uint32_t)round | (uint32_t)s << 5;
        for (int i = 0; i < 4; i++)
            area[SERIES_POSITION + i] = (uint8_t)(position >> 8 * i);
        if (!(flags & SERIESREC_CPU)) {
            SEASON_StartSeriesGame();
            SEASONFE_UnloadProgressScreen();
            return SEASONFE_SERIESUSERGAME;
        }
        gamestate = GAMESTATESTRUCT{};
        SEASON_StartSeriesGame();
        if (!simulate(SERIESFE_FIRSTDAY + round)) {
            SEASONFE_UnloadProgressScreen();
            return SEASONFE_SERIESROUNDPLAYED;
        }
        SEASON_RecordSeriesGame();
        gamestate.simprogress = nullptr;
        if (SEASONFE_HoldFinal()) {
            SEASONFE_UnloadProgressScreen();
            return seriesroundresult(area); // the game just held counts
        }
        // A tie is not recorded and the position stays: the same game
        // again, before the round goes on.
        if (!(seasonio::get32(rec + SERIESREC_FLAGS) & SERIESREC_PLAYED))
            s--;
    }
    SEASONFE_UnloadProgressScreen();
    return seriesroundresult(area);
}
