// lbharness game --home H --away V --seed S --human SIDE[,PADSIDE] --input F
//                [--innings 1|3|5|7|9] [--box] [--pitches] [--preset P]
//
// A game a person plays, headless: the keyboard's controller slot (slot 0)
// plays SIDE (0 home, 1 visitors); a pad plugged in by a "joystick" line of
// the script takes slot 1 and plays PADSIDE (SIDE when only one is given).
// The input script F (the format of LB_INPUT) is played on the game's own
// timer ticks, 1/100 s each, counted from the first pitch of the game's
// set-up: each tick the events due are made, the library timer's step is
// taken and every logic tick that is due is run. Keys go straight into the
// library's key states, pads into the null platform's devices, so the same
// script and seed give the same game. Prints the box score with --box, the
// line score and the result as the computer's game does, and the game log
// records of the person's doings (swings, bunts, steals, pickoffs, outs).
// With --preset P the game is played at gameplay preset P (0 to 3): the
// preset sets the person's fielding mode among the rest. With --pitches a
// line after the log gives the pitches each side threw, by kind 0-9 (9
// pitch-outs), from the log:
//   kinds away <10 counts> home <10 counts>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "game/fe/fe.h"
#include "game/league/save.h"
#include "game/league/settings.h"
#include "game/match/control.h"
#include "game/match/flow.h"
#include "game/match/game.h"
#include "game/present/present.h"
#include "game/records/gamelog.h"
#include "game/records/gamestate.h"
#include "lib/cmn/random.h"
#include "lib/sys/key.h"
#include "lib/sys/win.h"
#include "platform/input.h"
#include "platform/joystick.h"
#include "tools/harness/harness.h"
#include "tools/harness/harness_game.h"

void (*HARNESS_HumanTick)(void);

namespace {

enum { HUMAN_TIMERTICKS = 2000000 }; // the watchdog: five and a half hours of play

// "0", "1", "0,1" or "1,0": the keyboard's side and the pad's.
bool readsides(const char *text, int *keyboard, int *pad)
{
    if ((text[0] != '0' && text[0] != '1') || (text[1] != 0 && text[1] != ','))
        return false;
    *keyboard = *pad = text[0] - '0';
    if (text[1] == ',') {
        if ((text[2] != '0' && text[2] != '1') || text[3] != 0)
            return false;
        *pad = text[2] - '0';
    }
    return true;
}

// One event of the script, as the player makes it, but in this thread.
void makeevent(const INPUTEVENTSTRUCT &e)
{
    switch (e.kind) {
    case SCRIPT_KEYDOWN:
        keystatetable[e.a & (KEYSTATE_SIZE - 1)].store(1);
        break;
    case SCRIPT_KEYUP:
        keystatetable[e.a & (KEYSTATE_SIZE - 1)].store(0);
        break;
    case SCRIPT_JOY:
        platnulljoymove(e.a, static_cast<uint32_t>(e.b), static_cast<uint32_t>(e.c), e.d);
        break;
    default: // the pointer plays no part in a game; pads are plugged before it
        break;
    }
}

// The game log's records of what happened at the plate and on the bases,
// one line each, in order: each plate appearance's result with its pitch
// count, the steals, runners caught and runs.
const char *resultname(int code)
{
    static const char *const names[16] = {
        nullptr,     "single",    "double",     "triple",           "home run",          "walk",
        "hit by pitch", "error",  "fielder's choice", "strikeout looking", "strikeout swinging", "fly out",
        "out",       "out",       "ground out", nullptr,
    };
    return code < 16 ? names[code] : nullptr;
}

void printlog(void)
{
    static const char *const bases[4] = {"home", "first", "second", "third"};
    int data = 0, pitches = 0;
    const char *batting = "away";
    for (int code = GAMELOG_First(&data); code != GAMELOG_NONE; code = GAMELOG_Next(&data)) {
        int who = GAMELOG_ByteAt(data);
        uint8_t runner = static_cast<uint8_t>(who);
        const char *side = (code == GAMELOG_NEWBATTER || code == GAMELOG_RUN ||
                            (code >= GAMELOG_STOLESECOND && code <= GAMELOG_CAUGHTFROMFIRST + 2)) && (who & 0x80)
                               ? "away"
                               : "home";
        if (code == GAMELOG_NEWBATTER) {
            batting = side;
            pitches = 0;
        } else if (code >= GAMELOG_PITCH && code <= GAMELOG_PITCH + 9) {
            pitches++;
        } else if (code >= GAMELOG_SINGLE && code <= GAMELOG_LASTRESULT) {
            const char *name = resultname(code);
            if (name != nullptr)
                printf("log %s %s pitches %d\n", batting, name, pitches);
            else
                printf("log %s result %02x pitches %d\n", batting, code, pitches);
        } else if (code >= GAMELOG_STOLESECOND && code <= GAMELOG_STOLESECOND + 2) {
            printf("log %s %s stole %s\n", side, GAMELOG_RunnerSurname(&runner),
                   bases[(code - GAMELOG_STOLESECOND + 2) & 3]);
        } else if (code >= GAMELOG_CAUGHTFROMFIRST && code <= GAMELOG_CAUGHTFROMFIRST + 2) {
            printf("log %s %s caught off %s\n", side, GAMELOG_RunnerSurname(&runner),
                   bases[code - GAMELOG_CAUGHTFROMFIRST + 1]);
        } else if (code == GAMELOG_RUN) {
            printf("log %s %s scored\n", side, GAMELOG_RunnerSurname(&runner));
        }
    }
}

void printkinds(void)
{
    int kinds[2][10] = {}, data = 0, batting = 1;
    for (int code = GAMELOG_First(&data); code != GAMELOG_NONE; code = GAMELOG_Next(&data)) {
        if (code == GAMELOG_NEWBATTER)
            batting = (GAMELOG_ByteAt(data) & 0x80) ? 1 : 0;
        else if (code >= GAMELOG_PITCH && code <= GAMELOG_PITCH + 9)
            kinds[1 - batting][code - GAMELOG_PITCH]++;
    }
    printf("kinds");
    for (int side = 1; side >= 0; side--) {
        printf(" %s", side ? "away" : "home");
        for (int k = 0; k < 10; k++)
            printf(" %d", kinds[side][k]);
    }
    printf("\n");
}

} // namespace

bool HARNESS_ReadScript(const char *command, const char *name, INPUTSCRIPTSTRUCT *script)
{
    std::string error;
    installfilerule(); // the script is reached as the program reaches LB_INPUT
    if (platreadinputscript(name, script, &error))
        return true;
    fprintf(stderr, "%s: --input %s: %s\n", command, name, error.c_str());
    return false;
}

void HARNESS_MakeEvent(const INPUTEVENTSTRUCT &e)
{
    makeevent(e);
}

int HARNESS_HumanGame(int argc, char **argv, int home, int away, uint32_t seed)
{
    const char *sides = HARNESS_Text(argc, argv, "--human"), *input = HARNESS_Text(argc, argv, "--input");
    int keyboardside, padside;
    long innings = 9;
    if (sides == nullptr || input == nullptr || !readsides(sides, &keyboardside, &padside) ||
        !HARNESS_RangeOption(argc, argv, "--innings", 1, 9, &innings)) {
        fprintf(stderr, "usage: lbharness game --home H --away V --seed S --human SIDE[,PADSIDE] --input F "
                        "[--innings 1|3|5|7|9] [--box] [--pitches] [--preset P]\n");
        return 2;
    }
    // The game's lengths are 2 x code + 1 innings: an even count would
    // quietly play one inning fewer.
    if (innings % 2 == 0) {
        fprintf(stderr, "game: a game is 1, 3, 5, 7 or 9 innings long, not %ld\n", innings);
        return 2;
    }
    // The script is read where the command was started, before the league
    // takes the data folder as the current one.
    INPUTSCRIPTSTRUCT script;
    if (!HARNESS_ReadScript("game", input, &script) || !HARNESS_StartLeague("game", nullptr))
        return 1;
    if (!HARNESS_PresetOption(argc, argv, "game"))
        return 2;
    gamechannel.threshold = -1;
    // The pads are there from the start: the game counts them once.
    int ids = 0;
    for (const INPUTEVENTSTRUCT &e : script.events)
        if (e.kind == SCRIPT_JOYSTICK && e.a >= ids)
            ids = e.a + 1;
    platnulljoycount(ids);
    bool pad = ids > 0;
    for (const INPUTEVENTSTRUCT &e : script.events)
        if (e.kind == SCRIPT_JOYSTICK)
            platnulljoyplug(e.a, e.name.c_str(), e.b, 0);
    JOY_Enumerate();

    seedrandom(seed);
    gamesettings.femode = GAMEMODE_EXHIBITION;
    gamesettings.gamemode = GAMEMODE_EXHIBITION;
    FE_SetupGame(home, away, -1, 2, static_cast<int>(innings), -1, -1);
    GAME_SeedFromNumber(seed);
    for (int i = 0; i < GAME_CONTROLSLOTS; i++)
        gamestate.play.b[PLAY_CONTROLSIDE + i] = CONTROLSIDE_NONE;
    gamestate.play.b[PLAY_CONTROLSIDE + 0] = static_cast<uint8_t>(keyboardside);
    if (pad)
        gamestate.play.b[PLAY_CONTROLSIDE + 1] = static_cast<uint8_t>(padside);
    gamestate.play.b[PLAY_SEASONSIM] = 0;
    GAME_BeginGame(0);

    size_t next = 0;
    uint32_t tick = 0;
    while (gamestate.play.b[PLAY_RUNSTATE] == RUNSTATE_RUNNING && tick < HUMAN_TIMERTICKS) {
        while (next < script.events.size() && script.events[next].tick <= tick)
            makeevent(script.events[next++]);
        if (HARNESS_HumanTick != nullptr)
            HARNESS_HumanTick();
        GAME_UpdateTickStep();
        GAME_FrameTick();
        if (gameticks.available.load() != gameticks.consumed)
            GAME_PlayFrame();
        tick++;
    }
    bool ended = gamestate.play.b[PLAY_RUNSTATE] == RUNSTATE_ENDED;
    // The pause menu's quit leaves the game unfinished, as the watchdog
    // does: say which of the two stopped it. A person who let go with the
    // pause menu open, or its instant replay showing, left a game that
    // waits for his pause button, not a play that never ends: say that too.
    bool quit = gamestate.play.b[PLAY_RUNSTATE] == RUNSTATE_QUIT;
    if (quit)
        printf("game: the person quit it after %u timer ticks", tick);
    else if (!ended && gamestate.play.b[PLAY_REPLAY] != 0)
        printf("game: waiting in the instant replay after %u timer ticks, in flow state %d", tick,
               gamestate.flowstate);
    else if (!ended && PAUSEMENU_IsOpen())
        printf("game: waiting in the pause menu after %u timer ticks, in flow state %d", tick, gamestate.flowstate);
    else if (!ended)
        printf("game: still running after %u timer ticks, in flow state %d", tick, gamestate.flowstate);
    if (!ended)
        printf(", %s of inning %d, %d out, away %d home %d, the keyboard's club %s\n",
               gamestate.play.b[PLAY_BATTINGSIDE] ? "top" : "bottom", gamestate.play.b[PLAY_INNING],
               gamestate.play.b[PLAY_OUTS], gamestate.runs[1], gamestate.runs[0],
               gamestate.play.b[PLAY_BATTINGSIDE] == keyboardside ? "batting" : "fielding");
    if (ended && HARNESS_Flag(argc, argv, "--box"))
        HARNESS_PrintBox();
    if (ended) {
        printlog();
        if (HARNESS_Flag(argc, argv, "--pitches"))
            printkinds();
        HARNESS_PrintLineScore();
        printf("result away %d %d %d home %d %d %d innings %d ticks %u\n", gamestate.runs[1], gamestate.hits[1],
               gamestate.errors[1], gamestate.runs[0], gamestate.hits[0], gamestate.errors[0],
               gamestate.play.b[PLAY_INNING], gameticks.ticksrun);
    }
    if (!ended)
        gamestate.play.b[PLAY_RUNSTATE] = RUNSTATE_QUIT;
    GAME_FinishGame();
    SAVE_FreeGameImage();
    return ended ? 0 : 1;
}
