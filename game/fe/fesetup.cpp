// Game set-up as the front end does it: the match settings and both clubs'
// game data from the screens' choices, the controllers, the weather and the
// sky, the designated hitter and the ballpark.
#include <cstring>

#include "game/fe/fe.h"
#include "game/league/playoff.h"
#include "game/league/season.h"
#include "game/league/settings.h"
#include "game/league/statmatchup.h"
#include "game/match/control.h"
#include "game/records/gamesetup.h"
#include "game/records/gamestate.h"
#include "lib/cmn/random.h"

// Prepares a match from the front end's choices, writing the shared gamesettings and gamestate.
// FE_SetupGame is the main path: it clears gamestate, assigns and saves the controllers, and
// settles sky, park, designated hitter and options before GAMESETUP_SetupGame runs. The park is
// then chosen again from the home club held in gamestate, so that step has to come last. The
// smaller functions can also be called alone and act on whatever those two structures hold at the
// time.
enum { ALLSTARPARK = 5, LEAGUECLUBS = 30, NOFINISH = 255 };
enum { SKY_CLEARNIGHT = 0, SKY_OVERCASTNIGHT = 1, SKY_CLEARDAY = 2, SKY_OVERCASTDAY = 3 };

// One saved assignment, overwritten by each save. It starts as zeros, so a restore before any save
// would put every slot on side 0.
static uint8_t keptsides[FEINPUT_SLOTS];

void FE_SaveControllers(void)
{
    for (int slot = 0; slot < FEINPUT_SLOTS; slot++)
        keptsides[slot] = (uint8_t)MATCHUP_GetControllerSide(slot);
}

void FE_RestoreControllers(void)
{
    for (int slot = 0; slot < FEINPUT_SLOTS; slot++)
        MATCHUP_SetControllerSide(slot, keptsides[slot]);
}

// The keyboard plays side 0 unless a joystick is connected: then the first
// joystick does.
void FE_GiveUserFirstController(void)
{
    // Every slot is cleared first so that no earlier assignment survives; on return exactly one
    // slot has a side.
    for (int slot = 0; slot < FEINPUT_SLOTS; slot++)
        MATCHUP_SetControllerSide(slot, MATCHUP_NOSIDE);
    MATCHUP_SetControllerSide(0, 0);
    for (int slot = 1; slot < FEINPUT_SLOTS; slot++) {
        if (JOY_IsPresent(slot)) {
            MATCHUP_SetControllerSide(slot, 0);
            MATCHUP_SetControllerSide(0, MATCHUP_NOSIDE);
            return;
        }
    }
}

void FE_PickSkyConditions(int weather)
{
    // A random draw is taken only for time 2, where night comes up one time in four when clear and
    // one in three when overcast. A time outside 0 to 2 leaves the sky as it was.
    int time = gamesettings.timeofday;
    if (weather == 0) {
        if (time == 0)
            gamesettings.sky = SKY_CLEARDAY;
        else if (time == 1)
            gamesettings.sky = SKY_CLEARNIGHT;
        else if (time == 2)
            gamesettings.sky = (getrandom() & 3) == 0 ? SKY_CLEARNIGHT : SKY_CLEARDAY;
    } else if (weather == 1) {
        if (time == 0)
            gamesettings.sky = SKY_OVERCASTDAY;
        else if (time == 1)
            gamesettings.sky = SKY_OVERCASTNIGHT;
        else if (time == 2)
            gamesettings.sky = getrandom() % 3 == 0 ? SKY_OVERCASTNIGHT : SKY_OVERCASTDAY;
    } else {
        // Any weather other than 0 or 1 gives a clear day whatever the time, so random weather
        // must be resolved before the call.
        gamesettings.sky = SKY_CLEARDAY;
    }
}

// A signed field of the league data: the rule of the mode's games.
static int signedfield(uint32_t word, int first, int width)
{
    // Two's complement in width bits: for width 2, the raw values 0, 1, 2 and 3 become 0, 1, -2
    // and -1.
    uint32_t v = (word >> first) & ((1u << width) - 1);
    return v >= (1u << (width - 1)) ? (int)v - (1 << width) : (int)v;
}

void FE_SetDHFlags(int choice, int home, int rule)
{
    // A negative choice follows the home club: 0 for an American League club, which turns the
    // hitter on in the last branch below, otherwise 1.
    if (choice < 0)
        choice = MATCHUP_IsNotAmericanLeague(home) ? 1 : 0;
    if (gamesettings.gamemode == GAMEMODE_SEASON) {
        rule = signedfield(SEASON_GetBits(LEAGUE_GetSeasonHeader(), SEASONHDR_DATEWORD, 17, 2), 0, 2);
    } else if (gamesettings.gamemode == GAMEMODE_PLAYOFFS) {
        const uint8_t *b = PLAYOFF_GetBracket();
        // The four bytes are joined lowest first, so the rule in bits 27 to 29 comes from the last
        // byte. The casts keep the shift by 24 unsigned.
        uint32_t flags = (uint32_t)b[PLAYOFF_FLAGS] | (uint32_t)b[PLAYOFF_FLAGS + 1] << 8 |
                         (uint32_t)b[PLAYOFF_FLAGS + 2] << 16 | (uint32_t)b[PLAYOFF_FLAGS + 3] << 24;
        rule = signedfield(flags, 27, 3);
    }
    // Series games bring their own rule from the series record as the
    // argument.
    if (rule == 0) {
        gamesettings.dhleague[0] = gamesettings.dhleague[1] = gamesettings.designatedhitter = 0;
    } else if (rule == 1) {
        gamesettings.dhleague[0] = gamesettings.dhleague[1] = gamesettings.designatedhitter = 1;
    } else {
        // Any rule but 0 or 1, negative ones included, splits by league, and only here does choice
        // matter.
        gamesettings.dhleague[0] = 1;
        gamesettings.dhleague[1] = 0;
        gamesettings.designatedhitter = choice == 0 ? 1 : 0;
    }
}

void FE_PickParkForHomeTeam(void)
{
    int mode = gamesettings.gamemode;
    // Relies on the order of the mode values: all up to GAMEMODE_SERIES use the home club's own
    // park. Modes not named here keep the park already set.
    if (mode <= GAMEMODE_SERIES) {
        int team = gamestate.play.b[PLAY_CLUB + 0];
        MATCHUP_SetStadium(team < LEAGUECLUBS ? MATCHUP_HomeStadium(team) : ALLSTARPARK);
    } else if (mode == GAMEMODE_ALLSTAR || mode == GAMEMODE_DERBY) {
        MATCHUP_SetStadium(ALLSTARPARK);
    }
}

void FE_SetupGame(int home, int away, int dhchoice, int dhrule, int innings, int option, int)
{
    // Must come first, since everything written to gamestate below would be lost.
    memset(&gamestate, 0, sizeof gamestate);
    FE_GiveUserFirstController();
    FE_SaveControllers();

    // Random weather is overcast one game in four.
    int weather = gamesettings.skychoice;
    if (weather == 2)
        weather = (getrandom() & 3) == 0 ? 1 : 0;
    FE_PickSkyConditions(weather);

    MATCHUP_SetStadium(MATCHUP_HomeStadium(home));
    uint8_t *play = gamestate.play.b;
    play[PLAY_INNINGLIMIT] = NOFINISH;
    play[PLAY_DEMOGAME] = 0;
    play[PLAY_RUNSTATE] = RUNSTATE_NONE;

    FE_SetDHFlags(dhchoice, home, dhrule);
    // Odd lengths map to steps: 3, 5, 7 and 9 innings give 1, 2, 3 and 4. A negative argument
    // keeps the current setting, as it does for option.
    if (innings >= 0)
        gamesettings.gamelength = (uint8_t)((innings - 1) / 2);
    if (option >= 0)
        gamesettings.injuries = (uint8_t)option;

    // FE_PickParkForHomeTeam reads the club from gamestate, which the memset left at 0, so it has
    // to follow this call.
    GAMESETUP_SetupGame(home, away);
    FE_PickParkForHomeTeam();
    play[PLAY_WEEKDAY] = (uint8_t)(gamesettings.gamemode == GAMEMODE_SEASON ? SEASON_CurrentWeekday() : SEASON_NOWEEKDAY);
}
