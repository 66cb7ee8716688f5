// The rules module's gameplay presets: four named settings words and the
// custom one, and the skill levels read from the settings word.
#ifndef GAME_SHELL_RULES_H
#define GAME_SHELL_RULES_H

#include <cstdint>

struct ACTORSTRUCT;

// Fields of the gameplay settings word.
enum {
    GAMEPLAY_FIELDINGMASK = 3, // bits 0..1 the fielding mode
    GAMEPLAY_SPEEDSHIFT = 6,  // bits 6..8 the game-speed code
    GAMEPLAY_HUMANSHIFT = 10, // bits 10..11 the human sides' skill level
    GAMEPLAY_CPUSHIFT = 12,   // bits 12..13 the computer sides' skill level
};

// The fielding modes of a person's side: manual, the computer helping the
// stick along, or the computer fielding whenever the stick is let go.
enum { FIELDINGMODE_MANUAL = 0, FIELDINGMODE_CPUASSIST = 1, FIELDINGMODE_AUTOMATIC = 2 };

inline int RULES_SpeedCode(uint32_t word) { return (int)((word >> GAMEPLAY_SPEEDSHIFT) & 7); }
inline int RULES_FieldingMode(uint32_t word) { return (int)(word & GAMEPLAY_FIELDINGMASK); }

// Preset index := i; the settings word := preset i's word (0..3) or the
// custom word (4). The new settings word.
uint32_t RULES_SelectPreset(int i);
// After the settings word was edited, with the preset index the menu shows.
void RULES_MatchPreset(int i);
// 0..3; 1 when there is no actor.
int RULES_SkillLevel(const ACTORSTRUCT *actor);

#endif
