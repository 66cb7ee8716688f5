// The home-run derby's start and end, its shared steps and the queries the
// overlays, the user records and the top ten read.
#include <cstring>

#include "game/audio/sound.h"
#include "game/league/playerdb.h"
#include "game/league/settings.h"
#include "game/present/overlay.h"
#include "game/render/motion.h"
#include "game/match/control.h"
#include "game/match/derby.h"
#include "game/match/flow.h"
#include "game/match/game.h"
#include "game/records/gamesetup.h"
#include "game/match/rulesbook.h"
#include "game/sim/actor.h"

DERBYSTATESTRUCT derby;

namespace {

// A batter's status bits that show he has finished his last swing or take
// and may walk off: back toward his stance, ready, stepped out, watching.
constexpr uint32_t LEAVEBITS = 0x3040;

int8_t controllerbyte(int batter)
{
    if (batter < 0 || batter >= DERBYSETUP_ENTRANTS)
        return DERBY_COMPUTER;
    return gamestate.derbysetup.controller[batter];
}

bool isbatter(int batter)
{
    return batter >= 0 && batter < DERBY_BatterCount();
}

} // namespace

int DERBY_SetupMode(void) { return gamestate.derbysetup.rule; }

int DERBY_TurnLimit(void) { return gamestate.derbysetup.length; }

// The front end never makes more than eight; a record that says more is
// held to the eight the results have room for.
int DERBY_BatterCount(void)
{
    int count = gamestate.derbysetup.count;
    return count > DERBY_BATTERS ? static_cast<int>(DERBY_BATTERS) : count;
}

void DERBY_Start(void)
{
    uint8_t *play = gamestate.play.b;
    // The opening call: a day game gets the daytime introduction.
    PBP_SetEventType(25);
    PBP_SetEventName("DerbyIntroPlay");
    PBP_DerbyIntroPlay((gamesettings.sky & 2) ? 1 : 2);

    play[PLAY_CAMERAMODE1] = 1;
    FLOW_Goto(FLOW_DERBYSETUP);
    play[PLAY_DERBYPITCH] = 0;
    play[PLAY_RUNSTATE] = RUNSTATE_RUNNING;

    memset(&gamestate.derbyresults, 0, sizeof gamestate.derbyresults);
    derby = DERBYSTATESTRUCT{};

    for (int i = 0; i < 3; i++)
        derby.options[i] = gamesettings.derbystate[i];
    for (int i = 0; i < 4; i++)
        gamestate.runners[i] = nullptr;
    // Everyone plays for the batting side.
    for (int k = 0; k < GAME_CONTROLSLOTS; k++)
        play[PLAY_CONTROLSIDE + k] = 0;
}

void DERBY_End(void)
{
    for (int i = 0; i < 3; i++)
        gamesettings.derbystate[i] = static_cast<uint8_t>(derby.options[i]);
}

void DERBY_ToResults(void)
{
    derby.resultsticks = 0;
    OVERLAY_Hide(OVERLAY_ID_DERBY_DISTANCE);
    OVERLAY_Show(OVERLAY_ID_DERBY_RESULTS, nullptr);
    FLOW_Goto(FLOW_DERBYTURNRESULTS);
}

void DERBY_NotePitcherHand(void)
{
    const ACTORSTRUCT *p = gamestate.pitcher;
    if (p != nullptr && p->card != nullptr)
        derby.previoushand = PLAYERDB_CardField(p->card, CARD_THROWS) ? 1 : 0;
}

void DERBY_SetPitcherHand(void)
{
    ACTORSTRUCT *p = gamestate.pitcher;
    if (p == nullptr || p->card == nullptr)
        return;
    int hand = derby.options[2];
    // The hand decides the pitch, so it comes from the game's generator: the
    // library's is drawn by the announcer and the crowd at moments that
    // depend on how the frames fall.
    if (hand == DERBY_HANDRANDOM)
        hand = (GAME_Random() >> 6) & 1;
    hand = hand ? 1 : 0;
    PLAYERDB_SetCardField(p->card, CARD_THROWS, hand);
    // The batter stands in against the pitcher's hand.
    if (hand != derby.previoushand)
        BATTER_SetSide();
    DERBY_NotePitcherHand();
}

int DERBY_BatterLeaves(void)
{
    ACTORSTRUCT *b = gamestate.batter;
    if (b == nullptr || !(b->batterstatus & LEAVEBITS))
        return 0;
    b->motion.flags &= ~static_cast<uint32_t>(MOTIONFLAG_LOCK);
    b->lineupword = (b->lineupword & ~static_cast<uint32_t>(RUNNER_ORDERRUN)) | RUNNER_LEAVING;
    b->motion.callback = nullptr;
    // Off behind the plate on his own side, where the next batter waits.
    const int32_t *exit = gamestate.fieldpoints.waiting[2 + (gamestate.play.b[PLAY_BATTERLEFT] ? 1 : 0)];
    ACTOR_RunTo(b, b->position, exit, 5);
    CONTROL_Detach(b);
    return 1;
}

int DERBY_CurrentBatter(void) { return gamestate.derbyresults.batter; }

int DERBY_OutsUsed(void) { return derby.turncount; }

int DERBY_HomeRuns(void)
{
    int i = DERBY_CurrentBatter();
    return i < DERBY_BATTERS ? gamestate.derbyresults.homeruns[i] : 0;
}

int DERBY_Struggling(void)
{
    int homeruns = DERBY_HomeRuns(), used = derby.turncount;
    return (homeruns == 0 && used > 4) || (homeruns == 1 && used > 8);
}

int DERBY_Streak(void)
{
    int i = DERBY_CurrentBatter();
    return i < DERBY_BATTERS ? gamestate.derbyresults.streak[i] : 0;
}

int DERBY_BatterIsHuman(void)
{
    int i = DERBY_CurrentBatter();
    return i < DERBY_BATTERS && controllerbyte(i) != DERBY_COMPUTER;
}

int32_t DERBY_Distances(int16_t *longest)
{
    int i = DERBY_CurrentBatter();
    if (i >= DERBY_BATTERS) {
        *longest = 0;
        return 0;
    }
    *longest = static_cast<int16_t>(gamestate.derbyresults.longest[i]);
    return static_cast<int32_t>(gamestate.derbyresults.total[i]);
}

void DERBY_BatterResult(int batter, int32_t result[5])
{
    for (int k = 0; k < 5; k++)
        result[k] = 0;
    if (!isbatter(batter))
        return;
    const auto &r = gamestate.derbyresults;
    result[0] = r.streak[batter];
    result[1] = r.longest[batter];
    result[2] = r.homeruns[batter];
    result[3] = controllerbyte(batter) != DERBY_COMPUTER;
    if (batter < r.batter)
        result[4] = DERBY_TurnLimit();
    else if (batter == r.batter)
        result[4] = derby.turncount;
}
