// The end of a half-inning and of the game: the inning's log record, the
// side change, the seventh-inning stretch, the winners gathering, the
// celebration and the final scene.
#include "game/audio/sound.h"
#include "game/league/playoff.h"
#include "game/league/settings.h"
#include "game/present/camera.h"
#include "game/present/celebrate.h"
#include "game/present/overlay.h"
#include "game/present/present.h"
#include "game/render/render.h"
#include "game/render/scene.h"
#include "game/render/motion.h"
#include "game/match/control.h"
#include "game/match/flow.h"
#include "game/match/flowstate.h"
#include "game/match/game.h"
#include "game/match/rulesbook.h"
#include "game/sim/actor.h"
#include "game/sim/pitcher.h"
#include "game/sim/sim.h"

namespace {

enum {
    MOMENTUM_CAP = 50,
    MOMENTUM_RESET = 25,
    CELEBRATION_TICKS = 3600,
    STRETCH_INNING = 7,
    FINAL_ROUND = 2,
    HOMEONEWIN = 2,           // the bracket's flag bits: the home club, the visitors one win from the series
    VISITORONEWIN = 4,
    CHAMPIONSHIP = 5,
    SEASON_SIMMODE = 6,
    SUMMARY_START = 1,
};

bool gameover(void) { return FLOW_IsGameOver() != 0; }

int winner(void) { return FLOW_HomeNotAhead() ? 1 : 0; }

// The home side won in its own half: a walk-off.
bool walkoff(void) { return winner() == 0 && FLOW_BattingSide() == 0; }

bool inningseasonsim(void) { return FLOW_Play()[PLAY_SEASONSIM] != 0; }

// 5 when this playoff game decided the final: the winner was one win from
// taking the series; else 0.
int championship(int win)
{
    if (gamesettings.gamemode != GAMEMODE_PLAYOFFS)
        return 0;
    const uint8_t *bracket = PLAYOFF_GetBracket();
    if (PLAYOFF_Round(bracket) != FINAL_ROUND)
        return 0;
    uint32_t flags = bracket[PLAYOFF_FLAGS] | bracket[PLAYOFF_FLAGS + 1] << 8;
    return (flags & (win == 0 ? HOMEONEWIN : VISITORONEWIN)) ? CHAMPIONSHIP : 0;
}

// How the game went, for the announcer's final word: 2 a low-scoring win,
// 3 a slugfest, 4 a losing side held down, 1 a close one, 0 any other.
int gamekind(void)
{
    const GAMESTATESTRUCT &g = gamestate;
    int w = winner(), l = 1 - w;
    int wr = g.runs[w], lr = g.runs[l];
    if (wr <= 3)
        return 2;
    if (wr >= 8 || (wr >= 5 && g.hits[w] >= 12))
        return 3;
    if (lr <= 4 || g.hits[l] <= 8)
        return 4;
    if (wr - lr <= 2)
        return 1;
    return 0;
}

} // namespace

void FLOW_State31(void)
{
    GAMESTATESTRUCT &g = gamestate;
    uint8_t *play = FLOW_Play();
    FLOW_BeginBreak(); // between half-innings
    if (g.pitcher != nullptr)
        g.pitcher->pitchclock = 0;
    if (g.batting != nullptr)
        for (int i = 0; i < 10; i++)
            if (RULES_IsActive(&g.batting[i]))
                CONTROL_Detach(&g.batting[i]);
    g.extras[0].active = 0;
    OVERLAY_HideAllButCall();
    bool over = gameover();
    if (!over) {
        int mode = gamesettings.gamemode;
        bool homebatting = FLOW_BattingSide() == 0;
        bool last = homebatting && play[PLAY_INNING] == play[PLAY_INNINGS];
        CROWDEVENT_HalfInningOver();
        FLOW_Announce(21, "PlayAfterInningComment");
        // Club flags and the skip flag by mode 6; the windy flag above 18.70
        // of wind.
        bool six = mode == SEASON_SIMMODE;
        int round = mode == GAMEMODE_PLAYOFFS ? PLAYOFF_Round(PLAYOFF_GetBracket()) : 0;
        PBP_PlayAfterInningComment(play[PLAY_INNING], play[PLAY_INNINGS], homebatting ? 1 : 0, play[PLAY_CLUB + 0], play[PLAY_CLUB + 1],
                                   six ? 1 : 0, six ? 1 : 0, g.runs[0], g.runs[1], last ? 1 : 0, six ? 0 : 1,
                                   mode == GAMEMODE_SEASON || six ? 1 : 0, round, FLOW_Windy(),
                                   gamesettings.sky, PARK_RoofFlag(), 0);
    }
    int inning = play[PLAY_INNING];
    GAMELOG_Write(GAMELOG_HALFINNING);
    GAMELOG_Write((2 * inning - 2 + (play[PLAY_BATTINGSIDE] == 0 ? 1 : 0)) & 0xFF);
    GAMELOG_Write(g.runs[1]);
    GAMELOG_Write(g.runs[0]);
    if (g.momentum > MOMENTUM_CAP)
        g.momentum = MOMENTUM_RESET;
    else if (g.momentum < -MOMENTUM_CAP)
        g.momentum = -MOMENTUM_RESET;
    if (over) {
        GAMELOG_Write(GAMELOG_GAMEEND);
        logmessage(&gamechannel, 0, "gameloglength=%d/%d\n", g.log.used, GAMELOG_BYTES);
        FLOW_Announce(26, "PostGame");
        // The series state (5 when this win takes the final) comes before
        // the game's class; the length is the scheduled innings.
        PBP_PostGame(play[PLAY_CLUB + 0], play[PLAY_CLUB + 1], g.runs[0], g.runs[1], championship(winner()), gamekind(), play[PLAY_INNINGS]);
        FLOW_Announce(27, "HomeTeamWinTunes");
        PBP_HomeTeamWinTunes();
    }
    play[PLAY_POSTPLAY] = 1;
    BALL_ClearFlight();
    play[PLAY_HALFRUNS] = play[PLAY_HALFHITS] = 0;
    FLOW_Goto(FLOW_SIDECHANGE);
}

void FLOW_State32(void)
{
    GAMESTATESTRUCT &g = gamestate;
    uint8_t *play = FLOW_Play();
    if (gameover()) {
        for (UMPIRESTRUCT &u : g.umpires)
            u.active = 0;
        FIELDER_RunToDugouts(2);
        play[PLAY_ENDHOLD] = 1;
        // The summary of the game shows before the final scene may end.
        play[PLAY_ENDSUMMARY] = SUMMARY_START;
        play[PLAY_CAMERAMODE2] = 1;
        play[PLAY_CAMERAMODE1] = 0;
        CONTROL_ResetSlots();
        PITCHER_CreditDecisions(FLOW_HomeNotAhead());
        FLOW_CallPlayHook(2);
        FLOW_Goto(FLOW_PLAYERSGATHER);
        RENDER_ShowOverlays();
        return;
    }
    if (!FIELDER_RunToDugouts(2))
        return;
    play[PLAY_SIDECHANGE] = 1;
    if (g.batter != nullptr && RULES_IsActive(g.batter) && g.batter->runticks != 0)
        return;
    FLOW_CallPlayHook(1);
    if (play[PLAY_BATTINGSIDE] == 1) {
        play[PLAY_BATTINGSIDE] = 0;
    } else {
        play[PLAY_BATTINGSIDE] = 1;
        play[PLAY_INNING]++;
        FLOW_CallPlayHook(0);
    }
    bool stretch = play[PLAY_BATTINGSIDE] == 0 && play[PLAY_INNING] == STRETCH_INNING;
    FLOW_Goto(stretch ? FLOW_SEVENTHSTRETCH : FLOW_HALFINNINGSTART);
    EMANAGER_SwitchSides();
}

void FLOW_State33(void)
{
    FLOW_Goto(FLOW_HALFINNINGSTART);
}

void FLOW_State34(void)
{
    uint8_t *play = FLOW_Play();
    int mode = gamesettings.gamemode;
    CAMERA_RequestNewCam();
    play[PLAY_MODEFLAG] = mode == GAMEMODE_EXHIBITION || mode == GAMEMODE_ALLSTAR || mode == 6 ? 0 : 1;
    int win = winner();
    // Fireworks for a home win, and for every win that counts in the
    // post-season, a series or the all-star game.
    if (win == 0 || mode == GAMEMODE_PLAYOFFS || mode == GAMEMODE_SERIES || mode == GAMEMODE_ALLSTAR)
        RENDER_SetFireworks(1);
    if (walkoff()) {
        int fielding = 1 - FLOW_BattingSide();
        if (!FIELDER_RunToDugouts(fielding))
            return;
        const int32_t *home = gamestate.fieldpoints.bases[0];
        for (int k = 0; k < 3; k++)
            gamestate.fieldpoints.flowpoint[k] = home[k];
        FIELDER_GatherAtHomePlate(FLOW_BattingSide());
    } else {
        // The losers leave; the winners gather on the mound.
        int losing = 1 - win;
        if (!FIELDER_RunToDugouts(losing))
            return;
        const int32_t *mound = gamestate.fieldpoints.spots[FIELDSPOT_MOUND];
        for (int k = 0; k < 3; k++)
            gamestate.fieldpoints.flowpoint[k] = mound[k];
        FIELDER_GatherAtHomePlate(win);
    }
    FLOW_Goto(FLOW_CELEBRATIONSTART);
}

void FLOW_State35(void)
{
    gamestate.deliverywait = 0;
    FLOW_Set16(PLAY_CELEBRATION, 0);
    FLOW_Goto(FLOW_CELEBRATION);
}

void FLOW_State36(void)
{
    int win = winner();
    int t = FLOW_Get16(PLAY_CELEBRATION) + FLOW_FrameTicks();
    FLOW_Set16(PLAY_CELEBRATION, t);
    FLOW_CrowdCueButtons(win);
    FIELDER_Celebrate(win);
    // The winners' controllers end it; when the computer won, anybody's.
    bool pressed = CONTROL_SideAssigned(win) ? CONTROL_AnySlotAction(win, ACTIONKIND_GAME, GAMEACTION_CONTINUE)
                                             : CONTROL_AnySlotAction(-1, ACTIONKIND_GAME, GAMEACTION_CONTINUE);
    if (t <= CELEBRATION_TICKS && !pressed)
        return;
    if (championship(win)) {
        // The champions line up: the celebration's scenes hold the end.
        PBP_Reset();
        CELEBRATE_WorldSeriesTeam(win);
        FLOW_Set16(PLAY_CELEBRATION, 0);
    }
    FLOW_Goto(FLOW_ENDOFGAME);
}

void FLOW_State37(void)
{
    uint8_t *play = FLOW_Play();
    // A championship: the champions are shown one by one first.
    if (FLOW_Get16(PLAY_CELEBRATION) == 0 && championship(winner())) {
        FLOW_Set16(PLAY_CELEBRATION, CELEBRATE_WorldSeriesPlayer());
        return;
    }
    FIELDER_RunToDugouts(2);
    // The summary runs its course (a continue press may cut it short);
    // then the final scene lets go and the game has ended.
    if (play[PLAY_ENDSUMMARY] != 0 && !inningseasonsim())
        play[PLAY_ENDSUMMARY] = static_cast<uint8_t>(OVERLAY_EndSummaryStep(play[PLAY_ENDSUMMARY]));
    else
        play[PLAY_ENDSUMMARY] = 0;
    if (play[PLAY_ENDSUMMARY] == 0)
        play[PLAY_ENDHOLD] = 0;
    if (!play[PLAY_ENDHOLD] || inningseasonsim())
        play[PLAY_RUNSTATE] = RUNSTATE_ENDED;
}
