// The rules module's gameplay presets: four named settings words and the
// custom one, and the skill levels read from the settings word.
#ifndef GAME_MATCH_RULES_H
#define GAME_MATCH_RULES_H

#include <cstdint>

#include "game/league/gameplayword.h"

struct ACTORSTRUCT;

// Preset index := i; the settings word := preset i's word (0..3) or the
// custom word (4). The new settings word.
uint32_t RULES_SelectPreset(int i);
// After the settings word was edited, with the preset index the menu shows.
void RULES_MatchPreset(int i);
// 0..3; 1 when there is no actor.
int RULES_SkillLevel(const ACTORSTRUCT *actor);

#endif
