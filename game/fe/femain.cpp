// The front end's main loop: the bookkeeping after a game, the choice of
// where in which mode flow to start, and the screens run one after another
// until a flow ends and its game is to be played.
#include <cstdint>
#include <cstring>

#include "game/fe/fe.h"
#include "game/fe/fedraw.h"
#include "game/fe/feflow.h"
#include "game/fe/fescreen.h"
#include "game/league/league.h"
#include "game/league/playoff.h"
#include "game/league/save.h"
#include "game/league/season.h"
#include "game/league/settings.h"
#include "game/league/statmatchup.h"
#include "game/league/userrec.h"
#include "game/match/flow.h"
#include "game/records/gamestate.h"
#include "lib/cmn/msg.h"
#include "lib/cmn/random.h"
#include "platform/input.h"

enum { DERBYHITTERS = DERBYSETUP_ENTRANTS, ATTRACTCLUBS = 30 };

// The derby after a game that was not a tournament: the main mode menu, then
// the user-record mode and the controllers, as the all-star games go on.
const int32_t derbyafterflow[] = {FESCREEN_MODEMENU, FESCREEN_USERMODE, FESCREEN_CONTROLLERS, -1};

FEHANDOVERSTRUCT fehandover;
FESHAREDSTRUCT feshared;

// Set while the game just played has been recorded, so that a second pass
// after a decided title does not record it again.
static int recorded;

int FE_RunScreens(void)
{
    uint8_t *play = gamestate.play.b;
    play[PLAY_CLUB + 0] = gamesettings.sideteam[0];
    play[PLAY_CLUB + 1] = gamesettings.sideteam[1];
    gamesettings.gamelength = gamesettings.startchoice;

    do {
        int id = fenextscreen;
        logmessage(&fechannel, 0, "FE_RunScreens - SCREEN %d (%s)\n", id,
                   id >= 1 && id <= FESCREEN_COUNT ? fescreentable[id].what : "none");
        if (id < 1 || id > FESCREEN_COUNT || fescreentable[id].handler == nullptr) {
            FATAL("fe\\femain", "FE_RunScreens - SCREEN %d IS NOT IN THE SCREEN TABLE\n", id);
            return 0;
        }
        ferunningscreen = id;
        fenextscreen = 0;
        fescreentable[id].handler(id);
        felastscreen = id;
        if (!feflowended && fenextscreen == 0) {
            // A screen that chooses nothing leaves nowhere to go.
            FATAL("fe\\femain", "FE_RunScreens - SCREEN %d CHOSE NO NEXT SCREEN\n", id);
            return 0;
        }
    } while (!feflowended);

    gamestate.simprogress = nullptr;
    gamesettings.sideteam[0] = play[PLAY_CLUB + 0];
    gamesettings.sideteam[1] = play[PLAY_CLUB + 1];
    gamesettings.startchoice = gamesettings.gamelength;
    return 1;
}

void FE_ChooseFlow(int start)
{
    felastscreen = 0;
    ferunningscreen = 0;
    feflowended = 0;

    if (SAVE_GetReplayBuffer() != nullptr) {
        // A replay read from a replay slot has been watched: back to the
        // load screen.
        SAVE_FreeReplayBuffer();
        FESCREEN_SetFlow(exhibitionflow, 0);
        FESCREEN_SetScreen(FESCREEN_LOAD);
        return;
    }

    int after = !start;
    int mode = gamesettings.gamemode;
    const int32_t *flow = FEFLOWLIST;
    int position = feflowposition;
    switch (gamesettings.femode) {
    case 0:
        if (mode == GAMEMODE_DERBY && after && gamestate.derbysetup.format == DERBY_REGULAR) {
            flow = derbyparkflow;
            position = 4;
        } else if (mode == GAMEMODE_DERBY && after) {
            flow = derbyafterflow;
            position = 0;
        } else if ((mode == GAMEMODE_EXHIBITION || mode == GAMEMODE_ALLSTAR) && after) {
            flow = exhibitionafterflow;
            position = 1;
        } else {
            flow = exhibitionflow;
            position = 0;
        }
        break;
    case 1:
        flow = after ? seasonafterflow : seasonflow;
        position = after ? 1 : 5;
        break;
    case 2:
        PLAYOFF_SelectFormat(PLAYOFF_GetBracket());
        flow = after ? playoffsafterflow : playoffsflow;
        position = after ? 1 : 3;
        break;
    case 3:
        flow = after ? seriesafterflow : seriesflow;
        position = after ? 1 : 5;
        break;
    default:
        break;
    }
    if (flow == nullptr) {
        flow = exhibitionflow;
        position = 0;
    }
    FESCREEN_SetFlow(flow, position);
    FESCREEN_SetScreen(flow[position]);
}

// The derby's results as the league's top ten reads them: per hitter home
// runs, longest home run, best run and total distance. A record made goes
// to "topten.bin" at once: the top ten screen writes the file when it is
// left, but the results screen's menu button and quitting the program
// never pass there, and the record would be lost with the program.
static void recordderby(void)
{
    uint8_t results[96] = {};
    int count = DERBY_BatterCount();
    for (int i = 0; i < count && i < DERBYHITTERS; i++) {
        int32_t r[5];
        DERBY_BatterResult(i, r);
        const int32_t fields[3][2] = {{8, r[2]}, {24, r[1]}, {40, r[0]}};
        for (const auto &f : fields) {
            results[f[0] + 2 * i] = (uint8_t)f[1];
            results[f[0] + 2 * i + 1] = (uint8_t)(f[1] >> 8);
        }
        // The total distance of his home runs, which the top ten keeps.
        uint32_t total = gamestate.derbyresults.total[i];
        for (int b = 0; b < 4; b++)
            results[56 + 4 * i + b] = (uint8_t)(total >> (8 * b));
    }
    DERBYTOPTENSTRUCT before = league->topten;
    LEAGUE_DerbyTopTenInsert(results, &gamestate.derbysetup);
    if (memcmp(&before, &league->topten, sizeof before) != 0)
        LEAGUE_SaveTopTen();
}

int FE_AfterGame(void)
{
    if (gamesettings.gamemode == GAMEMODE_DERBY) {
        recordderby();
        return 0;
    }
    switch (gamesettings.femode) {
    case 1:
        return SEASON_RecordGameResult();
    case 2:
        PLAYOFF_SelectFormat(PLAYOFF_GetBracket());
        PLAYOFF_RecordGameResult(PLAYOFF_GetBracket());
        return 0;
    case 3:
        SEASON_RecordSeriesGame();
        return 0;
    default:
        return 0;
    }
}

int FE_StartAttractGame(void)
{
    int home = (int)(getrandom() % ATTRACTCLUBS);
    int away = (int)(getrandom() % ATTRACTCLUBS);
    while (away == home)
        away = (int)(getrandom() % ATTRACTCLUBS);
    uint8_t dh[2] = {gamesettings.dhleague[0], gamesettings.dhleague[1]};
    uint8_t length = gamesettings.gamelength, injuries = gamesettings.injuries;
    uint8_t teams[2] = {gamesettings.sideteam[0], gamesettings.sideteam[1]};
    FE_SetupGame(home, away, -1, 2, 9, 0, -1);
    gamesettings.dhleague[0] = dh[0];
    gamesettings.dhleague[1] = dh[1];
    gamesettings.gamelength = length;
    gamesettings.injuries = injuries;
    gamesettings.sideteam[0] = teams[0];
    gamesettings.sideteam[1] = teams[1];
    for (int slot = 0; slot < FEINPUT_SLOTS; slot++)
        MATCHUP_SetControllerSide(slot, MATCHUP_NOSIDE);
    gamestate.play.b[PLAY_DEMOGAME] = 1;
    return 2;
}

static int runstates(int state)
{
    for (;;) {
        int result = 0;
        switch (state) {
        case 0:
            gamesettings.femode = 0;
            gamesettings.gamemode = 0;
            FE_ChooseFlow(1);
            return FE_RunScreens();
        case 1: {
            // A game recorded on the pass that decided a title is not
            // recorded again: the second pass goes on as after a game.
            if (recorded) {
                recorded = 0;
                state = 5;
                continue;
            }
            int r = FE_AfterGame();
            if (USERREC_Screen() == 0) {
                state = 2;
                continue;
            }
            if (r != 0) {
                recorded = 1;
                return r;
            }
            state = 5;
            continue;
        }
        case 2:
            FE_ChooseFlow(1);
            result = FE_RunScreens();
            break;
        case 3:
            result = FE_StartAttractGame();
            break;
        case 5:
            FE_ChooseFlow(0);
            result = FE_RunScreens();
            break;
        default:
            return 0;
        }
        if (result != 0)
            return result;
    }
}

// A game that nobody controls takes no input. A replay read from a slot
// has nobody at the controls, but its watcher drives it (its panel, its
// menu), so it listens as the menus do.
int FE_GameListens(void)
{
    if (SAVE_GetReplayBuffer() != nullptr)
        return 1;
    for (int slot = 0; slot < FEINPUT_SLOTS; slot++)
        if (MATCHUP_GetControllerSide(slot) != MATCHUP_NOSIDE)
            return 1;
    return 0;
}

int FE_Main(int state)
{
    // The menus listen: a script of input plays on while they run, and
    // holds while the program works without asking for any.
    FEDRAW_PaceBegin();
    platinputscripthold(0);
    int result = runstates(state);
    if (result != 1 || !FE_GameListens())
        platinputscripthold(1);
    FEDRAW_PaceEnd();
    return result;
}
