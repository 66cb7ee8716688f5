// The in-game loop: one game from its set-up to its teardown. Logic runs in
// fixed ticks (60 a second at normal speed) fed by a timer function; each
// frame runs the ticks that are due, at most 10, then draws once.
#include <cstring>

#include "game/audio/sound.h"
#include "game/fe/fe.h"
#include "game/league/save.h"
#include "game/league/settings.h"
#include "game/league/stats.h"
#include "game/league/userrec.h"
#include "game/present/present.h"
#include "game/render/motion.h"
#include "game/render/render.h"
#include "game/match/control.h"
#include "game/match/flow.h"
#include "game/match/game.h"
#include "game/records/gamestate.h"
#include "game/records/link.h"
#include "game/match/suspend.h"
#include "game/sim/sim.h"
#include "lib/cmn/random.h"
#include "lib/sys/systask.h"
#include "lib/sys/timer.h"

// The replay recorder's state of the current game.
static int recording;
static int replaytail;
// Consecutive ticks in the delivery.
static int deliverywait;
// A pause was seen during the frame.
static int pauseseen;

static bool seasonsim(void)
{
    return gamestate.play.b[PLAY_SEASONSIM] != 0;
}

static bool managermode(void)
{
    return EMANAGER_IsActive() != 0;
}

// A play is recorded from the pitch until 90 ticks after it has ended; a
// derby is recorded whole. The recorder counts the ticks of the step (1
// inside the tick loop).
static void recordreplay(void)
{
    int tick = gameticks.frameticks;
    int state = gamestate.flowstate;
    if (gamestate.derbymode) {
        REPLAY_Record(tick);
        recording = 1;
    } else if (state >= FLOW_PICKOFFTHROW && state <= FLOW_PLAYCOMMENT) {
        REPLAY_Record(tick);
        if (state == FLOW_PLAYCOMMENT && recording)
            replaytail = GAME_REPLAYTAIL;
        recording = 1;
    } else {
        recording = 0;
        if (replaytail > 0) {
            REPLAY_Record(tick);
            replaytail--;
        }
    }
}

int GAME_RunTick(int)
{
    PLAYSTATESTRUCT &play = gamestate.play;
    bool replayview = SAVE_GetReplayBuffer() != nullptr;
    bool waitinglink = gamestate.linkplay && gamestate.flowstate == FLOW_MANAGERWAIT;

    if (replayview)
        PAUSEMENU_SetRepeatMask(0x5F);
    CONTROL_PollAll();

    if (managermode()) {
        if (!EMANAGER_LogicGate()) {
            // The rest of the frame's ticks are dropped and the counts
            // start again from the resync count.
            uint32_t resync = gameticks.resync.load();
            gameticks.available = resync;
            gameticks.consumed = resync;
            return 0;
        }
    } else if (gamestate.linkplay) {
        gameticks.resync.fetch_add(1);
    }

    FLOW_HiddenCodeTick();

    bool skiptomenu = false;
    if (play.b[PLAY_PAUSED]) {
        pauseseen = 1;
        skiptomenu = true;
    } else if (play.b[PLAY_REPLAY]) {
        REPLAY_Control();
        skiptomenu = true;
    }

    if (!skiptomenu) {
        if (!waitinglink) {
            GAME_BallTick();
            GAME_ActorsTick();
            if (!gamestate.derbymode)
                GAME_FielderAiTick();
        }
        if (gamestate.handler != nullptr)
            gamestate.handler();

        if (gamestate.flowstate == FLOW_DELIVERY) {
            if (++deliverywait > GAME_DELIVERYWAIT) {
                CROWD_Excitement();
                deliverywait = 0;
            }
        } else {
            deliverywait = 0;
        }

        OVERLAY_Update();

        if (!seasonsim() && !gamestate.derbymode) {
            int state = gamestate.flowstate;
            if (state != FLOW_HOMERUNTROT && state != FLOW_AFTERBOOKING && state != FLOW_CELEBRATION)
                CONTROL_NearestFielderTick();
            if (!gamestate.linkplay)
                CONTROL_IdleSlotTick();
        }
        if (!PAUSEMENU_IsOpen())
            recordreplay();
    }

    if (!seasonsim())
        PAUSEMENU_Tick();
    if (play.b[PLAY_DEMOGAME]) {
        gameticks.demoticks++;
        if (gameticks.demoticks > GAME_DEMOTICKS && gamestate.flowstate == FLOW_PLAYCOMMENT)
            play.b[PLAY_RUNSTATE] = RUNSTATE_ENDED;
    }
    if (!play.b[PLAY_PAUSED] && !(gamestate.linkplay && gamestate.flowstate == FLOW_MANAGERWAIT))
        MOTION_UpdateAll();
    GAME_UpdateTickStep();
    gameticks.ticksrun++;
    return 1;
}

// Game start: images, seeds, the game flow and the tick function.
static TIMERFUNC startgame(int derby)
{
    logmessage(&gamechannel, 0, "GAME_InGameLoop - START%s\n", derby ? " DERBY" : "");
    void *replay = SAVE_GetReplayBuffer();
    void *image = SAVE_GetGameImage();
    bool restored = false;
    if (replay != nullptr) {
        SAVE_RestoreReplayImage(replay);
        restored = true;
    }
    if (image != nullptr) {
        SAVE_RestoreGameImage(image);
        restored = true;
    }

    GAME_DrawingPathFlag() = 1;
    SAVE_ClearSavedFlag();
    gamestate.linkplay = gamesettings.linkedgame;

    // Every generator from the match's seed words, so that linked machines
    // draw the same numbers; the presentation's of its own, so that its
    // draws, which follow the frames, never shift the game's.
    for (int i = 0; i < 6; i++)
        gamerandom[i] = gamesettings.seeds[i];
    setrandomstate(gamesettings.seeds);
    setpresentationrandom(gamesettings.seeds);

    if (gamestate.linkplay) {
        LINK_StartExchange();
        GAME_ClearChatLine();
        gamestate.scenevariant = (uint8_t)(GAME_Random() % 7);
    }
    if (!restored)
        gamestate.derbymode = (uint8_t)derby;

    emanagerpanelrequest = 0;
    AIT_LoadTables();
    FLOW_Init();
    PAUSEMENU_Init();
    if (gamestate.derbymode)
        DERBY_Start();

    // One game played for everyone dressed, but not for the designated
    // hitters' slot when the rule is not in effect.
    for (int i = 0; i < GAME_ACTORS; i++)
        if (gamesettings.designatedhitter || i % 10 != 9)
            STATS_CreditGamePlayed(&gamestate.actors[i]);
    PITCHER_InitGamePitchers();

    if (gamestate.play.b[PLAY_DEMOGAME])
        gameticks.demoticks = 0;
    if (gamestate.linkplay)
        LINK_ReadyExchange(0);

    recording = 0;
    replaytail = 0;
    deliverywait = 0;
    gameticks.consumed = 0;
    gameticks.available = 0;
    gameticks.resync = 0;
    gameticks.accumulator = 0;
    gameticks.replayticks = 0;
    gameticks.frameticks = 0;
    gameticks.ticksrun = 0;
    gameticks.frames = 0;
    gameticks.framesdrawn = 0;
    GAME_UpdateTickStep();

    TIMERFUNC tick = nullptr;
    if (!seasonsim()) {
        gameticks.busy = 0;
        tick = managermode() ? EMANAGER_FrameTick : gamestate.linkplay ? LINK_TickExchange : GAME_FrameTick;
        addtimer(tick);
    }

    GAMELOG_Write(GAMELOG_GAMESTART);
    CROWD_StartGame();

    image = SAVE_GetGameImage();
    if (image != nullptr) {
        SAVE_RestoreGameImage(image);
        EMANAGER_StartGame(image);
        SAVE_FreeGameImage();
        FLOW_ResumeOverlays();
        // Settings byte 4 is the fielding view's choice (Automatic by
        // default), byte 5 the batting view's.
        CAMERA_SetSideCamera(gamesettings.cameras[1], 0);
        CAMERA_SetSideCamera(gamesettings.cameras[0], 1);
    } else {
        USERREC_FindUserSide();
    }

    if (replay != nullptr) {
        USERREC_DisqualifyGame();
        SAVE_RestoreReplayImage(replay);
        gamestate.play.b[PLAY_PAUSED] = 0;
        CONTROL_BindAllDevices();
        REPLAY_Enter();
    }

    USERREC_CheckGameCounts(1);
    if (gamestate.pitcher != nullptr)
        gamestate.pitcher->pitchclock = 0;
    MOTION_LoadPitcherBank(replay != nullptr ? 0 : 1);
    return tick;
}

static void endgame(TIMERFUNC tick)
{
    PLAYSTATESTRUCT &play = gamestate.play;
    if (play.b[PLAY_RUNSTATE] != RUNSTATE_ENDED && !gamestate.derbymode && !play.b[PLAY_DEMOGAME] &&
        !gamestate.linkplay && SAVE_GetReplayBuffer() == nullptr)
        SAVE_SetGameImage(SAVE_BuildGameImage("game"));

    if (gamestate.linkplay)
        LINK_EndFrames();

    if (tick != nullptr) {
        removetimer(tick);
        waitticks(2);
    }
    // Freed in every mode: a simulated game must not keep them either.
    CAMERA_FreeDefinitions();

    if (gamestate.linkplay) {
        if (!LINK_ErrorPending())
            LINK_ReadyExchange(1);
        LINK_ClearBuffer();
        gamestate.linkplay = 0;
        gamesettings.linkedgame = 0;
    }
    if (gamestate.derbymode)
        DERBY_End();
    FLOW_Teardown();
}

// The tick function of the game being played (null in a headless game).
static TIMERFUNC gametick;

void GAME_BeginGame(int derby)
{
    gametick = startgame(derby);
    // A game played on the timer paces the clock: on the virtual clock its
    // frames then cost no time, and time moves a tick at each frame's wait.
    if (gametick != nullptr)
        timerpacebegin();
}

void GAME_PlayFrame(void)
{
    GAME_TouchPoolPages();
    if (gamestate.linkplay) {
        if (!managermode()) {
            LINK_MarkFrame();
            // Each confirmed record serves two logic ticks.
            gameticks.available = 2 * LINK_ConfirmedCount();
        }
        LINK_HandleMessage();
    }
    EMANAGER_Frame();

    int n = GAME_TicksThisFrame();
    pauseseen = 0;
    gameticks.frameticks = 1;
    for (int i = 0; i < n; i++)
        if (!GAME_RunTick(i)) {
            n = i;
            break;
        }
    gameticks.frameticks = n;

    gameticks.frames++;
    if (pauseseen && !gamestate.play.b[PLAY_PAUSED])
        USERREC_CheckGameCounts(0);
    if (gamestate.linkplay)
        LINK_CheckGame();
    if (!seasonsim()) {
        if (gamestate.linkplay)
            runsystemtasks(0);
        RENDER_Frame();
        gameticks.framesdrawn++;
        if (gamestate.linkplay)
            runsystemtasks(0);
        PBP_Update(n);
        CROWD_Update();
    }
}

void GAME_FinishGame(void)
{
    // A finished game that is quit from its final scene has ended all the
    // same: its result counts and no suspended game is kept of it.
    if (gamestate.play.b[PLAY_RUNSTATE] == RUNSTATE_QUIT && !gamestate.derbymode && gamestate.flowstate >= FLOW_SIDECHANGE &&
        gamestate.flowstate <= FLOW_ENDOFGAME && FLOW_IsGameOver())
        gamestate.play.b[PLAY_RUNSTATE] = RUNSTATE_ENDED;
    logmessage(&gamechannel, 0, "GAME_InGameLoop - %u TICKS, RUN STATE %d\n", gameticks.ticksrun,
               gamestate.play.b[PLAY_RUNSTATE]);
    if (gamestate.play.b[PLAY_RUNSTATE] == RUNSTATE_ENDED && !gamestate.derbymode)
        GAME_ReportBoxScore();
    endgame(gametick);
    if (gametick != nullptr)
        timerpaceend();
    gametick = nullptr;
}

uint32_t gameticklimit;
int gamelistens;

void GAME_InGameLoop(int derby)
{
    GAME_BeginGame(derby);
    while (gamestate.play.b[PLAY_RUNSTATE] == RUNSTATE_RUNNING) {
        GAME_PlayFrame();
        if (gamelistens)
            FE_CheckQuiet();
        if (gameticklimit != 0 && gameticks.ticksrun >= gameticklimit &&
            gamestate.play.b[PLAY_RUNSTATE] == RUNSTATE_RUNNING) {
            logmessage(&gamechannel, 0, "GAME_InGameLoop - TICK LIMIT IN FLOW STATE %d\n", gamestate.flowstate);
            gamestate.play.b[PLAY_RUNSTATE] = RUNSTATE_QUIT;
        }
    }
    GAME_FinishGame();
}
