// Gameplay presets.
#include "game/league/settings.h"
#include "game/match/control.h"
#include "game/match/rules.h"

// An index that is neither a table row nor the custom slot is still noted, but leaves the gameplay
// word as it was.
uint32_t RULES_SelectPreset(int i)
{
    gamesettings.presetindex = (uint8_t)i;
    if (i >= 0 && i < GAMEPLAY_PRESETS)
        gamesettings.gameplayword = gameplaypresetwords[i];
    else if (i == GAMEPLAY_CUSTOMPRESET)
        gamesettings.gameplayword = gamesettings.customword;
    return gamesettings.gameplayword;
}

void RULES_MatchPreset(int i)
{
    // Read both before the select below, which overwrites them.
    uint32_t edited = gamesettings.gameplayword;
    int noted = gamesettings.presetindex;
    uint32_t chosen = RULES_SelectPreset(i);
    // A different preset chosen in the menu replaces the edit.
    if (i != noted)
        return;
    if (edited == chosen)
        return;
    // Stored first, because selecting the custom preset copies this word back into force.
    gamesettings.customword = edited;
    RULES_SelectPreset(GAMEPLAY_CUSTOMPRESET);
    // An edit that equals a table word goes under that preset, the lowest index winning; otherwise
    // custom stays selected.
    for (int p = 0; p < GAMEPLAY_PRESETS; p++)
        if (gamesettings.customword == gameplaypresetwords[p]) {
            RULES_SelectPreset(p);
            break;
        }
}

// For the computer's side a stored 1 gives 2; a null actor gets 1 whatever the settings.
int RULES_SkillLevel(const ACTORSTRUCT *actor)
{
    if (actor == nullptr)
        return 1;
    uint32_t word = gamesettings.gameplayword;
    if (CONTROL_ActorSideHuman(actor))
        return GAMEPLAY_HumanSkill(word);
    // The computer's setting counts downwards.
    return 3 - GAMEPLAY_CpuSkill(word);
}
