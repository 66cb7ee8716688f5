// lbharness game --home H --away V --seed S --leave INNING [--save SLOT [--keyboard]] [--box] [--preset P]
//
// A computer game (as `lbharness game` plays it) left at the first pitch of
// the top of INNING, as the pause menu's quit leaves it, and resumed from
// its suspended image as the front end's LOAD resumes it: on a fresh logic
// tick count, as a watched game (a person leaves only a game he watches).
// The game left also goes on as if nobody had left it, watched as well,
// to its next pitch, so that the two can be compared:
//   left inning <n> tick <t> select <ticks> delivery <ticks>
//   going on: pitch after <ticks>
//   resumed: select <ticks> delivery <ticks> pitch after <ticks>
// (the pitch clock's two waits, in ticks still to run from the count, and
// the ticks to the next pitch or pickoff), then the resumed game's line
// score and result as `lbharness game` prints them (with --box after the
// resumed game's box score). With --save SLOT the game as it is left is
// also written to exhibition slot SLOT (0-39) of the data set, as the
// program leaves it, to be loaded from the program's LOAD screen: with
// LB_SEED=S (the seed words every game takes at its start) the program
// plays it on as the resumed game here; with --keyboard as well the
// keyboard plays the fielding club (its pitcher) in the saved game. With
// --preset P the game is played at gameplay preset P.
#include <cstdio>
#include <cstring>

#include "game/league/save.h"
#include "game/match/control.h"
#include "game/match/flow.h"
#include "game/match/game.h"
#include "game/records/gamestate.h"
#include "game/match/gamestateimage.h"
#include "game/match/suspend.h"
#include "tools/harness/harness.h"
#include "tools/harness/harness_game.h"

namespace {

bool inningspitch(int inning)
{
    const uint8_t *play = gamestate.play.b;
    return gamestate.flowstate == FLOW_DELIVERY && play[PLAY_INNING] >= inning && play[PLAY_BATTINGSIDE] == 1;
}

// Frames until the flow leaves the delivery state; the ticks they ran.
uint32_t tothepitch(uint32_t watchdog)
{
    uint32_t from = gameticks.ticksrun;
    while (gamestate.play.b[PLAY_RUNSTATE] == RUNSTATE_RUNNING && gamestate.flowstate == FLOW_DELIVERY &&
           gameticks.ticksrun - from < watchdog)
        HARNESS_PlayFrame();
    return gameticks.ticksrun - from;
}

// The game as it is left, into a slot as the program would have left it;
// with `keyboard` the keyboard (controller slot 0) on the fielding club,
// driving the pitcher, as a person pitching leaves it. The save's result
// (SAVE_DONE, or what failed), 0 when the game held no image to save.
int saveslot(int slot, bool keyboard)
{
    uint8_t *play = gamestate.play.b;
    int fielding = play[PLAY_BATTINGSIDE] ? 0 : 1;
    ACTORSTRUCT *pitcher = gamestate.pitcher;
    CONTROLSLOTSTRUCT *first = &gamestate.slots[0];
    if (pitcher == nullptr || pitcher->control != nullptr || first->actor != nullptr ||
        SAVE_GetGameImage() != nullptr)
        return 0;
    if (keyboard) {
        play[PLAY_CONTROLSIDE] = static_cast<uint8_t>(fielding);
        CONTROL_Attach(pitcher, first);
        CONTROL_FindSideSlots();
    }
    void *image = SAVE_BuildGameImage("game");
    // The harness's own game goes on as it was (a detach would restart
    // the pitch clock).
    play[PLAY_CONTROLSIDE] = CONTROLSIDE_NONE;
    pitcher->control = nullptr;
    first->actor = nullptr;
    CONTROL_FindSideSlots();
    if (image == nullptr)
        return 0;
    // A game under way holds no suspended game: its start freed the one
    // it resumed. The program saves after the game's teardown, with the
    // settings' in-game drawing flag down: the slot's league block keeps
    // the settings as they are then.
    SAVE_SetGameImage(image);
    SAVE_InitDirectories();
    uint8_t &drawing = GAME_DrawingPathFlag();
    uint8_t ingame = drawing;
    drawing = 0;
    int result = SAVE_WriteGameSlot(SAVEKIND_EXHIBITION, slot, "LEFT");
    drawing = ingame;
    SAVE_FreeGameImage();
    return result;
}

} // namespace

void HARNESS_LeaveRun(int home, int away, uint32_t seed, int inning, int slot, bool keyboard, LEAVERUNSTRUCT *out)
{
    memset(out, 0, sizeof *out);
    HARNESS_SetupGame(home, away, seed);
    GAME_BeginGame(0);
    while (gamestate.play.b[PLAY_RUNSTATE] == RUNSTATE_RUNNING && !inningspitch(inning) &&
           gameticks.ticksrun < GAMERUN_WATCHDOG)
        GAME_PlayFrame();
    out->reached = inningspitch(inning);
    if (!out->reached) {
        gamestate.play.b[PLAY_RUNSTATE] = RUNSTATE_QUIT;
        GAME_FinishGame();
        SAVE_FreeGameImage();
        return;
    }
    out->leftat = gameticks.ticksrun;
    out->selectleft = static_cast<int32_t>(gamestate.selectwait - out->leftat);
    out->deliveryleft = static_cast<int32_t>(gamestate.deliverywait - out->leftat);
    // A person leaves a game he watches, never a simulated one: from here
    // the game is watched, as LOAD plays it (its overlays hold the flow for
    // their time). The game as it is left, then the same game going on to
    // its pitch.
    gamestate.play.b[PLAY_SEASONSIM] = 0;
    void *left = SAVE_BuildGameImage("game");
    int saved = slot >= 0 ? saveslot(slot, keyboard) : SAVE_DONE;
    out->unsaved = saved != SAVE_DONE;
    if (out->unsaved) {
        char why[64] = "the game held no image to save";
        if (saved != 0)
            SAVE_ResultText(saved, why, sizeof why);
        printf("game: exhibition slot %d could not be written (%s)\n", slot, why);
    }
    out->pitchafter = tothepitch(GAMERUN_WATCHDOG);
    gamestate.play.b[PLAY_RUNSTATE] = RUNSTATE_QUIT;
    GAME_FinishGame();
    SAVE_SetGameImage(left);

    // Resumed as the front end resumes it: the game's start restores it.
    GAME_BeginGame(0);
    out->resumedselect = static_cast<int32_t>(gamestate.selectwait - gameticks.ticksrun);
    out->resumeddelivery = static_cast<int32_t>(gamestate.deliverywait - gameticks.ticksrun);
    out->resumedpitchafter = tothepitch(GAMERUN_WATCHDOG);
    HARNESS_PlayToEnd(home, away, GAMERUN_WATCHDOG, &out->resumed);
}

int HARNESS_LeaveGame(int argc, char **argv, int home, int away, uint32_t seed)
{
    long inning = 0, slot = -1;
    if (!HARNESS_Option(argc, argv, "--leave", &inning) || inning < 1 || inning >= GAMERUN_INNINGS ||
        (HARNESS_Flag(argc, argv, "--save") &&
         (!HARNESS_Option(argc, argv, "--save", &slot) || slot < 0 || slot >= SAVE_SLOTS))) {
        fprintf(stderr, "usage: lbharness game --home H --away V --seed S --leave INNING [--save SLOT [--keyboard]] "
                        "[--box] [--preset P] (INNING 1-%d, SLOT 0-%d)\n",
                GAMERUN_INNINGS - 1, SAVE_SLOTS - 1);
        return 2;
    }
    if (!HARNESS_StartLeague("game", nullptr))
        return 1;
    if (!HARNESS_PresetOption(argc, argv, "game"))
        return 2;
    gamechannel.threshold = -1;
    LEAVERUNSTRUCT r;
    HARNESS_LeaveRun(home, away, seed, static_cast<int>(inning), static_cast<int>(slot),
                     HARNESS_Flag(argc, argv, "--keyboard"), &r);
    if (!r.reached) {
        printf("game: ended before the first pitch of inning %ld\n", inning);
        return 1;
    }
    printf("left inning %ld tick %u select %d delivery %d\n", inning, r.leftat, r.selectleft, r.deliveryleft);
    printf("going on: pitch after %u\n", r.pitchafter);
    printf("resumed: select %d delivery %d pitch after %u\n", r.resumedselect, r.resumeddelivery, r.resumedpitchafter);
    const GAMERUNSTRUCT &g = r.resumed;
    if (!g.ended) {
        printf("game: the resumed game still ran after %u ticks, in flow state %d\n", g.ticks, g.state);
        return 1;
    }
    if (HARNESS_Flag(argc, argv, "--box"))
        HARNESS_PrintBox();
    HARNESS_PrintLineScore();
    printf("result away %d %d %d home %d %d %d innings %d ticks %u\n", g.runs[1], g.hits[1], g.errors[1], g.runs[0],
           g.hits[0], g.errors[0], g.innings, g.ticks);
    // The game played on, but the save asked for is not there.
    return r.unsaved ? 1 : 0;
}
