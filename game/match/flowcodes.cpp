// Hidden controller codes: sequences of button presses entered while the
// four mode buttons are held, matched every logic tick on every slot, and
// the developers' actions they trigger (commentary, crowd reactions, a free
// camera, the hidden text game, and two that change the next pitch).
#include <cstdio>
#include <cstring>

#include "game/audio/sound.h"
#include "game/league/settings.h"
#include "game/present/present.h"
#include "game/render/render.h"
#include "game/screens/screens.h"
#include "game/match/flow.h"
#include "game/match/flowstate.h"
#include "game/records/gamestate.h"
#include "lib/cmn/random.h"
#include "lib/sys/display.h"

namespace {

// Step masks: one press and release of exactly these buttons per step.
enum : uint16_t {
    U = 0x1, D = 0x2, R = 0x4, L = 0x8, A = 0x10, B = 0x20, C = 0x40, Y = 0x100, X = 0x800, E = HIDDENCODE_END,
};

} // namespace

// No code holds another as a run of its steps, so entering one never
// completes a second on the way.
const HIDDENCODESTRUCT HIDDENCODETABLE[HIDDENCODE_ROWS + 1] = {
    {2, {D, B, R, X, A, L, R, L, E}},  // the next pitch is strike three
    {3, {U, C, C, D, U, R, A, U, E}},  // the next struck ball flies
    {21, {R, B, Y, Y, E}},
    {22, {R, U, D, Y, E}},
    {23, {Y, R, U, L, E}},
    {24, {A, U, Y, C, E}},
    {25, {A, U, R, A, E}},
    {26, {U, D, X, X, E}},
    {27, {D, B, U, B, E}},
    {28, {Y, Y, R, X, E}},
    {29, {A, A, D, C, E}},
    {30, {R, L, A, L, E}},
    {31, {X, L, D, X, E}},
    {32, {A, Y, A, R, E}},
    {33, {B, A, L, B, E}},
    {34, {Y, U, U, A, E}},
    {35, {A, C, R, X, E}},
    {36, {R, B, Y, L, E}},
    {37, {X, U, X, D, E}},
    {38, {D, U, L, R, E}},
    {39, {C, L, Y, B, E}},
    {40, {R, D, U, L, E}},
    {41, {L, Y, B, B, E}},
    {42, {A, U, X, C, E}},
    {43, {X, U, Y, R, E}},
    {44, {Y, L, U, X, E}},
    {45, {X, R, A, B, E}},
    {46, {A, C, C, B, E}},
    {47, {D, D, D, Y, E}},
    {48, {X, A, D, X, E}},
    {49, {X, B, C, A, E}},
    {50, {U, C, U, U, E}},
    {51, {R, L, X, L, E}},
    {52, {U, X, X, A, E}},
    {53, {R, U, A, X, E}},
    {54, {B, R, Y, A, E}},
    {55, {L, B, L, C, E}},
    {56, {L, C, Y, B, E}},
    {57, {X, B, X, X, E}},
    {58, {L, L, X, D, E}},
    {59, {X, A, U, C, E}},
    {60, {D, D, C, C, E}},
    {61, {A, A, X, Y, E}},
    {62, {U, B, B, A, E}},
    {63, {L, B, X, X, E}},
    {64, {D, L, A, L, E}},
    {65, {B, R, C, L, E}},
    {66, {D, B, C, Y, E}},
    {67, {X, L, C, C, E}},
    {68, {D, B, U, C, E}},
    {69, {C, Y, R, X, E}},
    {70, {Y, L, Y, Y, Y, U, E}},        // the camera flies free
    {71, {R, Y, C, U, A, U, C, D, E}},  // the hidden text game
    {0, {E}},
};

namespace {

enum : uint32_t { PRESSED = 0x80000000u };

// Per slot: ticks left for the next press or release, and per row the step
// reached (with PRESSED while its buttons are down).
int32_t codetimers[GAME_CONTROLSLOTS];
uint32_t codeprogress[GAME_CONTROLSLOTS][HIDDENCODE_ROWS];

} // namespace

// A random one of the ballpark's facts; nothing when it has none.
void FLOW_StadiumInfoLine(void)
{
    int park = gamestate.park;
    int count = PBP_StadiumInfoCount(park);
    if (count <= 0)
        return;
    FLOW_Announce(24, "StadiumInfo");
    PBP_StadiumInfo(PBP_StadiumInfoFirst(park) + static_cast<int>(getrandom() % static_cast<uint32_t>(count)));
}

void FLOW_WeatherLine(void)
{
    FLOW_Announce(23, "WeatherComment");
    PBP_WeatherComment(FLOW_Windy(), gamesettings.sky);
}

namespace {

void carryout(int action)
{
    const uint8_t *play = gamestate.play.b;
    int park = gamestate.park;
    switch (action) {
    case 21:
        FLOW_Announce(23, "StadiumCrowdComment");
        PBP_StadiumCrowdComment(park, soundoptions.crowd);
        break;
    case 22:
        if (!PARK_RoofFlag())
            FLOW_WeatherLine();
        break;
    case 23:
        FLOW_Announce(23, "Sponsor");
        PBP_Sponsor(play[PLAY_CLUB + 0], play[PLAY_CLUB + 1], gamesettings.gamemode, gamesettings.designatedhitter);
        break;
    case 24:
        FLOW_Announce(23, "NicknameGame");
        PBP_NicknameGame();
        break;
    case 25:
        FLOW_Announce(23, "HistoricalFactComment");
        PBP_HistoricalFactComment();
        break;
    case 26:
        FLOW_StadiumInfoLine();
        break;
    case 27: CROWD_PlayPair5And6(); break;
    case 28: CROWD_SchedulePair7And8(); break;
    case 29: CROWD_PlayPair15To18(); break;
    case 30: CROWD_PlayPair11And12(); break;
    case 31:
        if (gamestate.batter != nullptr)
            STATTEXT_ShowLeaderOrBlurb(gamestate.batter);
        break;
    case 70: CAMERA_ToggleFreeCamera(); break;
    case 71:
        if (screenwidth >= 640 && screenheight >= 480)
            WUMPUS_Main();
        break;
    default:
        if (action >= 32 && action <= 69) {
            FLOW_Announce(23, "ByDev");
            PBP_ByDev(action - 32);
        }
        break;
    }
}

// One row's progress for this tick: 1 when the code is complete.
bool matchrow(uint32_t &progress, const HIDDENCODESTRUCT &row, int held, int32_t &timer)
{
    if (timer == 0)
        progress = 0;
    uint32_t step = progress & ~PRESSED;
    if ((progress & PRESSED) && held == 0) {
        progress = step + 1;
        timer = HIDDENCODE_WAIT;
        return false;
    }
    int mask = step < HIDDENCODE_STEPS ? int{row.steps[step]} : int{HIDDENCODE_END};
    if (mask == HIDDENCODE_END) {
        progress = 0;
        return true;
    }
    if (held == mask) {
        progress = step | PRESSED;
        timer = HIDDENCODE_WAIT;
    } else if (held & ~mask) {
        progress = 0;
    }
    return false;
}

} // namespace

int FLOW_CompetitionFlag(void)
{
    return gamesettings.reservedoptions[SETTINGS_COMPETITIONAT - 96];
}

void FLOW_ResetHiddenCodes(void)
{
    memset(codetimers, 0, sizeof codetimers);
    memset(codeprogress, 0, sizeof codeprogress);
}

void FLOW_HiddenCodeTick(void)
{
    bool matching = true;
    for (int s = 0; s < GAME_CONTROLSLOTS && matching; s++) {
        int buttons = gamestate.slots[s].current;
        // Only while all four mode buttons are down; they are not steps.
        int held = (buttons & HIDDENCODE_MODEBUTTONS) == HIDDENCODE_MODEBUTTONS ? buttons & ~HIDDENCODE_MODEBUTTONS : 0;
        // A wait that ran out restarts every code of the slot.
        int32_t &timer = codetimers[s];
        // No button held and no code under way (a wait that ran out last
        // tick restarted them all): no row can change.
        if (timer == 0 && held == 0)
            continue;
        if (timer > 0)
            timer--;
        bool expired = timer == 0;
        for (int r = 0; r < HIDDENCODE_ROWS && HIDDENCODETABLE[r].action != 0; r++) {
            int32_t rowtimer = expired ? 0 : timer;
            bool complete = matchrow(codeprogress[s][r], HIDDENCODETABLE[r], held, rowtimer);
            if (rowtimer == HIDDENCODE_WAIT)
                timer = HIDDENCODE_WAIT;
            if (!complete)
                continue;
            if (FLOW_CompetitionFlag()) {
                matching = false;
                break;
            }
            gamestate.hiddenused = 1;
            gamestate.hiddenaction = HIDDENCODETABLE[r].action;
            SOUND_Command(SOUNDCMD_CODECONFIRM, 0);
        }
    }
    // Actions 2 and 3 wait in the word for the pitch they change.
    int action = gamestate.hiddenaction;
    if (action >= 21 && action <= 71) {
        carryout(action);
        gamestate.hiddenaction = 0;
    }
}
