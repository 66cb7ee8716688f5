// Functions of the front end that have not landed yet, with the least
// behaviour the game shell needs: a front end that starts one game and
// then quits.
#include <cstdio>
#include <cstring>
#include <vector>

#include "game/fe/fe.h"
#include "lib/sys/systask.h"

FEINPUTSTRUCT feinput;

// Start a game the first time, quit the program the second, as the main
// menu's quit confirmation does.
int FE_Main(int)
{
    static int calls = 0;
    if (calls++ == 0)
        return 1;
    exitprogram();
    return 0;
}

void FEINPUT_Init(FEINPUTSTRUCT *input)
{
    memset(input, 0, sizeof *input);
}

int MOVIE_PlayNumbered(int n)
{
    return n >= 0 && n <= 3 ? 0 : 1;
}

// The flow lists the grade rules tell apart, and the current one.
#include "game/fe/feflow.h"

const int32_t exhibitionflow[] = {2, 3, 60, 6, -1};
const int32_t seriesflow[] = {2, 57, 33, 54, 51, 37, 60, 6, -1};
const int32_t seasonflow[] = {2, 34, 35, 54, 51, 37, 60, 6, -1};
const int32_t *FEFLOWLIST = nullptr;

// The leaders' ranking as the club ranking needs it: a stable descending
// order, places by input.
#include <algorithm>
#include <numeric>

#include "game/fe/leaders.h"

void LEADERS_SortIndicesByValue(int count, int league, int32_t *values, int32_t *places)
{
    int cap = league < 14 ? 350 : 400;
    count = std::clamp(count, 0, cap);
    std::vector<int> order(static_cast<size_t>(count));
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [values](int a, int b) { return values[a] > values[b]; });
    std::vector<int32_t> sorted(static_cast<size_t>(count));
    for (int place = 0; place < count; place++) {
        places[order[place]] = place;
        sorted[place] = values[order[place]];
    }
    std::copy(sorted.begin(), sorted.end(), values);
}

// The screen framework as the user-record screen calls it: no layout is
// loaded, so no element is found, and the first frame's event is FORWARD,
// as if the user accepted the screen without typing a name.
#include "game/fe/fescreen.h"

int FESCREEN_Load(const char *, const char *)
{
    return 1;
}

void FESCREEN_Unload(void)
{
}

void FESCREEN_Start(void)
{
}

void FESCREEN_End(void)
{
}

void FESCREEN_Frame(void)
{
}

int FESCREEN_PollInput(void)
{
    return FEEVENT_FORWARD;
}

void FESCREEN_DispatchEvent(int)
{
}

int FESCREEN_CheckButtons(const FEBUTTONSTRUCT *)
{
    return 0;
}

void FESCREEN_SetFlowTitle(const char *)
{
}

void FESCREEN_HideElement(FELAYOUTSTRUCT *)
{
}

void FESCREEN_SetScrollBar(const char *, int, int)
{
}

void FESCREEN_BeginTextEdit(FELAYOUTSTRUCT *)
{
}

void FESCREEN_EndTextEdit(int)
{
}

void FESCREEN_SetTextEditLimit(int)
{
}


void FELAYOUT_SetText(FELAYOUTSTRUCT *, const char *)
{
}

const char *FELAYOUT_GetText(const FELAYOUTSTRUCT *)
{
    return "";
}

void FELAYOUT_SetChangeCallback(FELAYOUTSTRUCT *, FECHANGEFUNC)
{
}

void FESCREEN_SetMouseCursor(const SHAPESTRUCT *)
{
}





// The front end's game set-up and the input poll, with the least behaviour
// a simulated game needs: the controller sides kept, the home park, the
// designated hitter and innings from the arguments, both clubs loaded; no
// input events.
#include "game/league/league.h"
#include "game/league/statmatchup.h"
#include "game/shell/flow.h"
#include "game/shell/gamestate.h"

void FEINPUT_Poll(FEINPUTSTRUCT *input)
{
    input->event = 0;
}

uint32_t FEINPUT_GetEvent(const FEINPUTSTRUCT *input)
{
    return input->event;
}

void FE_SetupGame(int home, int visitor, int leagueFlag, int dh, int innings, int option, int)
{
    uint8_t sides[GAME_CONTROLSLOTS];
    memcpy(sides, gamestate.play.b + PLAY_CONTROLSIDE, sizeof sides);
    gamestate = GAMESTATESTRUCT{};
    memcpy(gamestate.play.b + PLAY_CONTROLSIDE, sides, sizeof sides);
    gamestate.park = static_cast<uint8_t>(MATCHUP_HomeStadium(home));
    if (dh == 0 || dh == 1) {
        gamesettings.designatedhitter = static_cast<uint8_t>(dh);
    } else {
        int league = leagueFlag >= 0 ? leagueFlag : MATCHUP_IsSecondLeague(home);
        gamesettings.designatedhitter = gamesettings.dhleague[league & 1];
    }
    if (innings >= 1)
        gamesettings.gamelength = static_cast<uint8_t>((innings - 1) / 2);
    if (option >= 0)
        gamesettings.injuries = static_cast<uint8_t>(option);
    GAMESETUP_SetupGame(home, visitor);
}

void LEADERS_ComputeLeaderMarks(int)
{
}

// The all-star teams as their roster rows stand.
void LEADERS_PickAllStarTeam(int32_t ids[25], int row)
{
    for (int slot = 0; slot < 25; slot++)
        ids[slot] = LEAGUE_GetRosterPlayer(row, slot);
}
