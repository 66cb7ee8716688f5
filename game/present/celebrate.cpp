// The championship celebration, one logic tick at a time, run by the
// end-of-game state when the winners have taken the title.
#include "game/present/celebrate.h"

#include "game/audio/sound.h"
#include "game/present/camera.h"
#include "game/present/present.h"
#include "game/render/motion.h"
#include "game/match/control.h"
#include "game/records/gamesetup.h"
#include "game/records/gamestate.h"
#include "game/sim/actor.h"

// Steps 0 and 1 gather the team, 2 announces it, and 3 presents the players one by one.
CELEBRATIONSTRUCT celebration;

enum { EVENT_CELEBRATION = 26 };

static ACTORSTRUCT *winner(int k)
{
    // Each side's players lie together in the actor table, side 1 starting at index
    // CELEBRATE_PLAYERS.
    return &gamestate.actors[celebration.side * CELEBRATE_PLAYERS + k];
}

void CELEBRATE_WorldSeriesTeam(int side)
{
    // The mask keeps the side at 0 or 1, as winner() indexes by it.
    celebration.side = side & 1;
    celebration.step = 0;
    CAMERA_StartCelebration(0);
    for (int k = 0; k < CELEBRATE_PLAYERS; k++) {
        ACTORSTRUCT *a = winner(k);
        a->motion.flags &= ~static_cast<uint32_t>(MOTIONFLAG_LOCK);
        // The players line up from home plate along z, the first on the plate itself.
        const int32_t spot[3] = {0, 0, CELEBRATE_SPACING * k};
        ACTOR_StartRun(a, a->position, spot, CELEBRATE_TARGETKIND);
    }
}

// Returns 1 once the celebration is over and 0 until then. CELEBRATE_WorldSeriesTeam must have run
// first to set the side and step.
int CELEBRATE_WorldSeriesPlayer(void)
{
    CELEBRATIONSTRUCT &c = celebration;
    switch (c.step) {
    case 0:
        for (int k = 0; k < CELEBRATE_PLAYERS; k++)
            if (winner(k)->targetbase != CELEBRATE_TARGETKIND) {
                // Someone was sent elsewhere: send them all again.
                CELEBRATE_WorldSeriesTeam(c.side);
                return 0;
            }
        c.step = 1;
        return 0;
    case 1:
        for (int k = 0; k < CELEBRATE_PLAYERS; k++) {
            ACTORSTRUCT *a = winner(k);
            // One player still running holds the step; those before him in the order are simply
            // turned again next tick.
            if (a->runticks != 0)
                return 0;
            a->motion.facing = CELEBRATE_FACING;
        }
        c.step = 2;
        return 0;
    case 2:
        PBP_SetEventType(EVENT_CELEBRATION);
        PBP_SetEventName("WorldSeriesWinners");
        PBP_WorldSeriesWinners(gamestate.play.b[PLAY_CLUB + c.side]);
        CROWDEVENT_WorldSeriesWin();
        // The wait set here gives the team's announcement its time before the first player is
        // shown.
        c.player = 0;
        c.wait = CELEBRATE_WAIT;
        c.step = 3;
        return 0;
    default:
        break;
    }
    // Only step 3 gets here. The wait runs even with speech off, so each player is shown for a
    // minimum time.
    if (c.wait > 0) {
        c.wait--;
        return 0;
    }
    // Each player's line is heard out before the next is shown.
    if (SOUND_SpeechOn() && !SOUND_StreamIdle())
        return 0;
    // The count passes the last player only after his own wait and line, so he too is seen out. A
    // continue press counts only when read here, between players.
    if (c.player >= CELEBRATE_PLAYERS || CONTROL_AnySlotAction(c.side, ACTIONKIND_GAME, GAMEACTION_CONTINUE)) {
        CAMERA_StartCelebration(0);
        return 1;
    }
    ACTORSTRUCT *a = winner(c.player);
    // The player camera and the announcer look at the batter.
    gamestate.batter = a;
    CAMERA_StartCelebration(1);
    PBP_SetEventType(EVENT_CELEBRATION);
    PBP_SetEventName("WorldSeriesWinnerPlayer");
    // The low five bits of the lineup word select the player within his side.
    PBP_WorldSeriesWinnerPlayer(GAMESETUP_PlayerId(c.side, static_cast<int>(a->lineupword & 0x1F)));
    CROWD_Excitement();
    MOTION_Start(a, CELEBRATE_MOTION, CELEBRATE_FACING, 0);
    MOTION_QueueNext(a, CELEBRATE_AFTERMOTION, CELEBRATE_FACING, MOTION_OWNSTRIDE);
    c.wait = CELEBRATE_WAIT;
    // Advanced last, so the next call that gets past the waits takes the following player.
    c.player++;
    return 0;
}
