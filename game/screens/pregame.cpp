// The pre-game options (FESCREEN_PREGAMEOPTIONS): eleven cyclers for the next game's
// length, aids, weather, time of day, designated hitter and cameras. The
// controller screen opens it and it returns there.
#include <cstdio>

#include "game/fe/fe.h"
#include "game/fe/fescreen.h"
#include "game/league/settings.h"
#include "game/league/statmatchup.h"
#include "game/screens/screenflow.h"
#include "game/screens/screens.h"
#include "game/records/gamesetup.h"
#include "lib/cmn/msg.h"
#include "lib/cmn/random.h"
#include "lib/sys/systask.h"

enum {
    PREGAMEINNINGS, PREGAMEFIELDAID, PREGAMEERRORS, PREGAMERADAR, PREGAMEWIND, PREGAMEWEATHER,
    PREGAMETIME, PREGAMEDHRULE, PREGAMEINJURIES, PREGAMEFIELDVIEW, PREGAMEBATVIEW, PREGAMECYCLERS,
    NINEINNINGS = 4,
};

static const FEOPTIONCYCLESTRUCT cyclertemplate[PREGAMECYCLERS] = {
    {"LINNINGS", "RINNINGS", "TEXTINNINGS", 0, 0, 4, nullptr,
     {"1 INNING", "3 INNINGS", "5 INNINGS", "7 INNINGS", "9 INNINGS"}},
    {"LFIELDAID", "RFIELDAID", "TEXTFIELDAID", 0, 0, 1, nullptr, {"OFF", "ON"}},
    {"LERRORS", "RERRORS", "TEXTERRORS", 0, 0, 1, nullptr, {"OFF", "ON"}},
    {"LRADAR", "RRADAR", "TEXTRADAR", 0, 0, 1, nullptr, {"OFF", "ON"}},
    {"LWIND", "RWIND", "TEXTWIND", 0, 0, 1, nullptr, {"OFF", "ON"}},
    {"LWEATHER", "RWEATHER", "TEXTWEATHER", 0, 0, 2, nullptr, {"CLEAR", "OVERCAST", "RANDOM"}},
    {"LTIME", "RTIME", "TEXTTIME", 0, 0, 2, nullptr, {"AFTERNOON", "NIGHT", "RANDOM"}},
    {"LDHRULE", "RDHRULE", "TEXTDHRULE", 0, 0, 2, nullptr, {"ALWAYS OFF", "ALWAYS ON", "LEAGUE RULE"}},
    {"LBASERUN", "RBASERUN", "TEXTBASERUN", 0, 0, 1, nullptr, {"OFF", "ON"}},
    {"LFIELDVIEW", "RFIELDVIEW", "TEXTFIELDVIEW", 0, 0, 6, nullptr,
     {"GROUND", "FIELD", "BOX", "PRESS", "AERIAL", "AUTO", "LOCKED"}},
    {"LBATVIEW", "RBATVIEW", "TEXTBATVIEW", 0, 0, 5, nullptr, {"GROUND", "FIELD", "BOX", "PRESS", "AERIAL", "HEAD"}},
};

// A byte another screen or a saved game left outside its cycler's range
// shows the cycler's default.
static int inrange(const char *what, int value, int maximum, int fallback)
{
    if (value >= 0 && value <= maximum)
        return value;
    logmessage(&fechannel, 0, "PREGAME_OptionsScreen - %s %d OUT OF RANGE, SHOWN AS %d\n", what, value, fallback);
    return fallback;
}

int PREGAME_DHChoice(int first, int second)
{
    if (first == 0 && second == 0)
        return 0;
    if (first == 1 && second == 1)
        return 1;
    return 2;
}

// Fielding camera: choices 0..4 are the values, 5 and 6 are 6 and 7; a
// stored 5 shows as 4.
int PREGAME_FieldViewChoice(int value)
{
    return value > 4 ? value - 1 : value;
}

int PREGAME_FieldViewValue(int choice)
{
    return choice > 4 ? choice + 1 : choice;
}

void PREGAME_LoadCyclers(FEOPTIONCYCLESTRUCT cyclers[])
{
    const GAMESETTINGSSTRUCT &s = gamesettings;
    cyclers[PREGAMEINNINGS].value = inrange("INNINGS", s.gamelength, 4, NINEINNINGS);
    cyclers[PREGAMEFIELDAID].value = inrange("FIELDAID", s.fieldingaid, 1, 1);
    cyclers[PREGAMEERRORS].value = inrange("ERRORS", s.errors, 1, 1);
    cyclers[PREGAMERADAR].value = inrange("RADAR", s.pitchradar, 1, 1);
    cyclers[PREGAMEWIND].value = inrange("WIND", s.wind, 1, 1);
    cyclers[PREGAMEWEATHER].value = inrange("WEATHER", s.skychoice, 2, 2);
    cyclers[PREGAMETIME].value = inrange("TIME", s.timeofday, 2, 2);
    cyclers[PREGAMEDHRULE].value = PREGAME_DHChoice(s.dhleague[0], s.dhleague[1]);
    cyclers[PREGAMEINJURIES].value = s.injuries != 0 ? 1 : 0; // any level shows ON
    cyclers[PREGAMEFIELDVIEW].value = PREGAME_FieldViewChoice(inrange("FIELDVIEW", s.cameras[0], 7, 6));
    cyclers[PREGAMEBATVIEW].value = inrange("BATVIEW", s.cameras[1], 5, 1);
}

// The cyclers into their settings; 1 when the designated-hitter flags of
// the two leagues changed (the clubs are set up again).
int PREGAME_StoreCyclers(const FEOPTIONCYCLESTRUCT cyclers[])
{
    GAMESETTINGSSTRUCT &s = gamesettings;
    s.gamelength = (uint8_t)cyclers[PREGAMEINNINGS].value;
    s.fieldingaid = (uint8_t)cyclers[PREGAMEFIELDAID].value;
    s.errors = (uint8_t)cyclers[PREGAMEERRORS].value;
    s.pitchradar = (uint8_t)cyclers[PREGAMERADAR].value;
    s.wind = (uint8_t)cyclers[PREGAMEWIND].value;
    s.skychoice = (uint8_t)cyclers[PREGAMEWEATHER].value;
    s.timeofday = (uint8_t)cyclers[PREGAMETIME].value;
    s.injuries = (uint8_t)(cyclers[PREGAMEINJURIES].value ? SCREENS_INJURIESON : 0);
    s.cameras[0] = (uint8_t)PREGAME_FieldViewValue(cyclers[PREGAMEFIELDVIEW].value);
    s.cameras[1] = (uint8_t)cyclers[PREGAMEBATVIEW].value;
    uint8_t first = s.dhleague[0], second = s.dhleague[1];
    switch (cyclers[PREGAMEDHRULE].value) {
    case 0:
        s.dhleague[0] = s.dhleague[1] = s.designatedhitter = 0;
        break;
    case 1:
        s.dhleague[0] = s.dhleague[1] = s.designatedhitter = 1;
        break;
    default:
        // By the home club's league, written here: the game set-up would
        // take a season's rule instead.
        s.dhleague[0] = 1;
        s.dhleague[1] = 0;
        s.designatedhitter = MATCHUP_IsNotAmericanLeague(MATCHUP_GetTeam(0)) ? 0 : 1;
        break;
    }
    return s.dhleague[0] != first || s.dhleague[1] != second;
}

static const FEBUTTONTABLE optionbuttons[] = {{"SETUP", FESCREEN_MODEMENU}, {nullptr, 0}};

void PREGAME_OptionsScreen(int)
{
    if (!FESCREEN_Load("zpreopt.big", "preopt.fel")) {
        exitprogramstatus(1);
        return;
    }
    FESCREEN_Start();
    SCREENFLOW_ShowReturnTitle("TREETITLE");
    FEOPTIONCYCLESTRUCT cyclers[PREGAMECYCLERS];
    for (int i = 0; i < PREGAMECYCLERS; i++)
        cyclers[i] = cyclertemplate[i];
    PREGAME_LoadCyclers(cyclers);
    FESCREEN_InitOptionCyclers(cyclers, PREGAMECYCLERS);
    FESCREEN_HideElementByName("BACK");
    for (;;) {
        int event = FESCREEN_PollInput();
        FESCREEN_DispatchEvent(event);
        if (event == FEEVENT_FORWARD) {
            SCREENFLOW_Restore();
            FESCREEN_GoBack();
            break;
        }
        if (FESCREEN_CheckButtons(optionbuttons) != 0)
            break;
        // Records are kept of nine-inning games only.
        if (gamesettings.userrecmode != 0 && cyclers[PREGAMEINNINGS].value != NINEINNINGS)
            FESCREEN_SetOptionCycler(&cyclers[PREGAMEINNINGS], NINEINNINGS);
        FESCREEN_Frame();
    }
    if (PREGAME_StoreCyclers(cyclers))
        GAMESETUP_SetupGame(MATCHUP_GetTeam(0), MATCHUP_GetTeam(1));
    // Random weather is overcast one game in four; the choice stays random.
    int weather = gamesettings.skychoice;
    if (weather == 2)
        weather = (getrandom() & 3) == 0 ? 1 : 0;
    FE_PickSkyConditions(weather);
    FESCREEN_End();
    FESCREEN_Unload();
}
