// The rules module's gameplay presets: four named settings words and the
// custom one, and the skill levels read from the settings word.
#ifndef GAME_SHELL_RULES_H
#define GAME_SHELL_RULES_H

#include <cstdint>

struct ACTORSTRUCT;

// Fields of the gameplay settings word.
enum {
    GAMEPLAY_SPEEDSHIFT = 6,  // bits 6..8 the game-speed code
    GAMEPLAY_HUMANSHIFT = 10, // bits 10..11 the human sides' skill level
    GAMEPLAY_CPUSHIFT = 12,   // bits 12..13 the computer sides' skill level
};

inline int RULES_SpeedCode(uint32_t word) { return (int)((word >> GAMEPLAY_SPEEDSHIFT) & 7); }

// Preset index := i; the settings word := preset i's word (0..3) or the
// custom word (4). The new settings word.
uint32_t RULES_SelectPreset(int i);
// After the settings word was edited, with the preset index the menu shows.
void RULES_MatchPreset(int i);
// 0..3; 1 when there is no actor.
int RULES_SkillLevel(const ACTORSTRUCT *actor);

#endif
