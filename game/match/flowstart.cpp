// The start of a game and of each half-inning: the pre-game ceremony, the
// fielders taking the field, the half-inning banner and the first pitcher's
// motions.
#include "game/audio/sound.h"
#include "game/league/playoff.h"
#include "game/league/season.h"
#include "game/league/settings.h"
#include "game/present/overlay.h"
#include "game/present/present.h"
#include "game/render/motion.h"
#include "game/match/control.h"
#include "game/match/flow.h"
#include "game/match/flowstate.h"
#include "game/records/install.h"
#include "game/match/rulesbook.h"
#include "game/sim/actor.h"
#include "game/sim/defense.h"
#include "game/sim/fielding.h"
#include "game/sim/manager.h"
#include "game/sim/sim.h"
#include "lib/snd/snd.h"

namespace {

enum {
    CEREMONY_ROLES = 30,      // the announcer's introduction
    CEREMONY_FIELD = 60,      // the fielders run out
    CEREMONY_SPEECHDONE = 800, // from here the introduction may end by itself
    CEREMONY_SILENT = 1200,   // with the announcer silenced
    PLAYBALL_DELAY = 20,
    FULLSEASON = 162,         // games played and season length outside a season
    SEASONPROGRESS = 35,      // percent of the season after which the intro says so
    FADE_TICKS = 30,
};

void ballandfield(void)
{
    GAMESTATESTRUCT &g = gamestate;
    FLOW_SetRoles();
    BALL_SetHolder(g.pitcher);
    g.receiver = g.pitcher;
    FIELDER_TakeTheField();
    FIELDER_StartIdlePoses();
}

// 1 once the home club is more than a third of the way into its season;
// outside a season a game counts as one late in it. In a season the
// schedule's days stand for the games.
int seasonprogress(void)
{
    int played = FULLSEASON, length = FULLSEASON;
    if (gamesettings.gamemode == GAMEMODE_SEASON) {
        played = SEASON_CurrentDay();
        length = SEASON_DayCount();
    }
    if (length <= 0)
        return 1;
    return played * 100 / length > SEASONPROGRESS ? 1 : 0;
}

void introduction(void)
{
    const uint8_t *play = FLOW_Play();
    SOUND_Command(1019, 0);
    SOUND_Command(1021, 0);
    SOUND_Command(1020, 0);
    FLOW_SetRoles();
    CONTROL_ResetSlots();
    FLOW_Announce(25, "StartGame");
    const ACTORSTRUCT *p = gamestate.pitcher;
    int hand = p != nullptr && p->card != nullptr ? PLAYERDB_CardField(p->card, CARD_THROWS) : 0;
    // In the playoffs the bracket's flag word gives the round (bits 11-12)
    // and the game of the series (bits 13-16).
    int round = 0, seriesgame = 0;
    if (gamesettings.gamemode == GAMEMODE_PLAYOFFS) {
        const uint8_t *bracket = PLAYOFF_GetBracket();
        uint32_t flags = 0;
        for (int i = 3; i >= 0; i--)
            flags = flags << 8 | bracket[PLAYOFF_FLAGS + i];
        round = PLAYOFF_Round(bracket);
        seriesgame = (int)(flags >> 13 & 15);
    }
    // The pitcher's flag is the throws bit of his card (1 a left-hander):
    // the general remarks about him come in a set for each hand.
    PBP_StartGame(gamesettings.gamemode, round, (gamesettings.sky >> 1) & 1, seriesgame, seriesgame, play[PLAY_CLUB + 0], play[PLAY_CLUB + 1],
                  FLOW_PlayerId(p), hand, seasonprogress());
}

void endceremony(void)
{
    gamestate.statetimer = 0;
    FLOW_Goto(FLOW_HALFINNINGSTART);
}

} // namespace

void FLOW_ResetStartTimers(void)
{
    gamestate.statetimer = 0;
    gamestate.playballdelay = 0;
}

void FLOW_State00(void)
{
    GAMESTATESTRUCT &g = gamestate;
    if (g.derbymode || FLOW_DemoGame()) {
        FLOW_Goto(FLOW_HALFINNINGSTART);
        return;
    }
    if (g.statetimer < 0xFFF0)
        g.statetimer++;
    int t = g.statetimer;
    if (g.linkplay) {
        if (t == CEREMONY_FIELD) {
            ballandfield();
            endceremony();
        }
        return;
    }
    if (t == CEREMONY_ROLES)
        introduction();
    if (t == CEREMONY_FIELD)
        ballandfield();
    bool silent = soundoptions.speech == 0;
    if (t > CEREMONY_FIELD && g.playballdelay == 0) {
        if (CONTROL_AnySlotAction(0, ACTIONKIND_GAME, GAMEACTION_CONTINUE) ||
            CONTROL_AnySlotAction(1, ACTIONKIND_GAME, GAMEACTION_CONTINUE) || (silent && t >= CEREMONY_SILENT)) {
            PBP_FadeVoice(FADE_TICKS, 0);
            g.playballdelay = PLAYBALL_DELAY;
            CROWDEVENT_PlayBall();
            return;
        }
    }
    if (t > CEREMONY_SPEECHDONE && g.playballdelay == 0) {
        if (!commentaryavailable.load() || (!silent && SOUND_StreamIdle())) {
            CROWDEVENT_IntroCheer();
            endceremony();
            return;
        }
    }
    if (g.playballdelay > 0 && --g.playballdelay == 0) {
        PBP_Reset();
        FLOW_Announce(25, "StartGameQuick");
        PBP_StartGameQuick();
        endceremony();
    }
}

void FLOW_State01(void)
{
    GAMESTATESTRUCT &g = gamestate;
    uint8_t *play = FLOW_Play();
    FLOW_BeginBreak(); // the half-inning's start
    play[PLAY_SCOREBOX] = 1;
    int fielding = 1 - FLOW_BattingSide();
    // A person's side with no pitcher on the mound waits for one: the
    // manager's choice goes in, or the lineup opens for him to pick one.
    // With every bench pitcher used the lineup says so and the man in the
    // pitcher's slot pitches the half-inning.
    if (CONTROL_SideAssigned(fielding) && !MANAGER_PitcherSlotIsPitcher(fielding)) {
        bool wait = true;
        if (EMANAGER_IsActive()) {
            int slot = EMANAGER_TakePendingChoice();
            if (slot >= 0)
                MANAGER_SubstitutePlayer(fielding, POS_P, slot);
        } else if (!PAUSEMENU_IsOpen()) {
            wait = PAUSEMENU_OpenLineup(fielding) != 0;
        }
        if (wait)
            return;
    }
    for (int base = 1; base <= 3; base++)
        play[PLAY_PICKOFFCOUNT + base] = 0;
    FLOW_SetRoles();
    FLOW_SetBatter();
    CONTROL_ResetSlots();
    BALL_SetHolder(g.pitcher);
    bool firsttop = play[PLAY_INNING] == 1 && play[PLAY_BATTINGSIDE] == 1 && !FLOW_DemoGame();
    if (!firsttop)
        FIELDER_TakeTheField();
    FIELDER_StartIdlePoses();
    ACTOR_PlaceUmpires();
    if (!MANAGER_PitcherSlotIsPitcher(fielding))
        MANAGER_CheckPitchingChange();
    RULES_LoadRunnerSlots();
    DEFENSE_SetInfieldPreset(0);
    DEFENSE_SetOutfieldPreset(0, 1, 1);
    if (EMANAGER_IsActive())
        EMANAGER_ReapplyAlignment();
    if (!FLOW_DemoGame()) {
        CONTROL_ResetSlots();
        CONTROL_AttachFreeSlots();
    }
    play[PLAY_POSTPLAY] = 0;
    play[PLAY_OUTS] = 0;
    play[PLAY_ANNOUNCED] = 0;
    FLOW_Goto(FLOW_HALFINNINGBANNER);
}

// The injury and substitution notices hold the game until they are gone.
static bool noticeshown(void)
{
    return OVERLAY_IsShown(OVERLAY_ID_INJURY) || OVERLAY_IsShown(OVERLAY_ID_SUBSTITUTION);
}

void FLOW_State02(void)
{
    if (noticeshown())
        return;
    FLOW_Play()[PLAY_CATCHERSET] = 0;
    // A half-inning starts with the ball dead: notices held for a dead
    // ball (the injury box) may show now.
    FLOW_Play()[PLAY_DEADBALL] = 1;
    OVERLAY_Show(OVERLAY_ID_DUE_UP, nullptr);
    FLOW_Goto(FLOW_NEXTBATTER);
}

void FLOW_State03(void)
{
    if (OVERLAY_IsShown(OVERLAY_ID_DUE_UP))
        return;
    FLOW_Play()[PLAY_POSTPLAY] = 0;
    STRATEGYSTRUCT &plan = gamestate.plans[0];
    for (int i = 0; i < 4; i++)
        plan.leadset[i] = plan.runset[i] = 1;
    MOTION_LoadPitcherBank(1);
    EMANAGER_ResetPitchChart();
    FLOW_Goto(FLOW_BATTERAIM);
}

void FLOW_State04(void)
{
    if (noticeshown())
        return;
    BATTER_ResetAim();
    FLOW_Goto(FLOW_BATTERUP);
}
