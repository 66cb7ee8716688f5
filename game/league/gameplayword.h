// The gameplay settings word (offset 32 of the match settings, and the
// custom word at 36): the eight gameplay modes that the user mode screen
// shows and the pause menu's difficulty page edits, packed into bits 0-13.
// This header is the one place that knows where each mode lies in the
// word; every other file reads and writes the word through the names and
// functions below.
#ifndef GAME_LEAGUE_GAMEPLAYWORD_H
#define GAME_LEAGUE_GAMEPLAYWORD_H

#include <cstdint>

// The eight fields, in the order of the screens' rows.
enum {
    GAMEPLAYFIELD_FIELDING = 0,    // bits 0-1: FIELDINGMODE_*
    GAMEPLAYFIELD_THROWING = 1,    // bits 2-3: 0 manual, 1 CPU assist
    GAMEPLAYFIELD_PITCHING = 2,    // bit 4: pitch aftertouch (0 off, 1 on)
    GAMEPLAYFIELD_BASERUNNING = 3, // bit 5: the baserunning mode
    GAMEPLAYFIELD_SPEED = 4,       // bits 6-8: the game-speed code, 0 very slow .. 4 very fast
    GAMEPLAYFIELD_OVERLAY = 5,     // bit 9: 0 the statistics box, 1 the control help
    GAMEPLAYFIELD_HUMANSKILL = 6,  // bits 10-11: the human sides' skill level 0-3
    GAMEPLAYFIELD_CPUSKILL = 7,    // bits 12-13: the computer sides' skill level 0-3
    GAMEPLAY_FIELDS = 8,
};

// Where each field lies: its first bit and its width in bits.
struct GAMEPLAYFIELDSTRUCT {
    int shift, width;
};
inline constexpr GAMEPLAYFIELDSTRUCT gameplayfields[GAMEPLAY_FIELDS] = {
    {0, 2}, {2, 2}, {4, 1}, {5, 1}, {6, 3}, {9, 1}, {10, 2}, {12, 2},
};

// The bits the eight fields cover; the bits above them carry nothing.
inline constexpr uint32_t GAMEPLAY_FIELDSMASK = 0x3FFF;

// The fielding modes of a person's side: manual, the computer helping the
// stick along, or the computer fielding whenever the stick is let go.
enum { FIELDINGMODE_MANUAL = 0, FIELDINGMODE_CPUASSIST = 1, FIELDINGMODE_AUTOMATIC = 2 };

// The overlay mode: the statistics box between pitches, or the control
// help in its place.
enum { OVERLAYMODE_STATS = 0, OVERLAYMODE_HELP = 1 };

// The bits of one field in the word.
constexpr uint32_t GAMEPLAY_FieldMask(int field)
{
    return ((1u << gameplayfields[field].width) - 1) << gameplayfields[field].shift;
}

// One field's value.
constexpr int GAMEPLAY_Field(uint32_t word, int field)
{
    return static_cast<int>((word & GAMEPLAY_FieldMask(field)) >> gameplayfields[field].shift);
}

// The word with one field replaced by value, masked to the field's width.
constexpr uint32_t GAMEPLAY_SetField(uint32_t word, int field, int value)
{
    uint32_t mask = GAMEPLAY_FieldMask(field);
    return (word & ~mask) | ((static_cast<uint32_t>(value) << gameplayfields[field].shift) & mask);
}

// The readers of each field by its meaning.
constexpr int GAMEPLAY_FieldingMode(uint32_t word) { return GAMEPLAY_Field(word, GAMEPLAYFIELD_FIELDING); }
constexpr int GAMEPLAY_ThrowMode(uint32_t word) { return GAMEPLAY_Field(word, GAMEPLAYFIELD_THROWING); }
constexpr bool GAMEPLAY_Aftertouch(uint32_t word) { return GAMEPLAY_Field(word, GAMEPLAYFIELD_PITCHING) != 0; }
// The baserunning mode as the base running reads it: when set, a runner
// with a controller of his own is steered by hand and gets no computer
// decision, and the batter's controller sends no all-runners order.
constexpr bool GAMEPLAY_HandRunning(uint32_t word) { return GAMEPLAY_Field(word, GAMEPLAYFIELD_BASERUNNING) != 0; }
constexpr int GAMEPLAY_SpeedCode(uint32_t word) { return GAMEPLAY_Field(word, GAMEPLAYFIELD_SPEED); }
// The control help replaces the statistics box (the info box is hidden).
constexpr bool GAMEPLAY_ControlHelp(uint32_t word)
{
    return GAMEPLAY_Field(word, GAMEPLAYFIELD_OVERLAY) == OVERLAYMODE_HELP;
}
constexpr int GAMEPLAY_HumanSkill(uint32_t word) { return GAMEPLAY_Field(word, GAMEPLAYFIELD_HUMANSKILL); }
// The computer's setting as stored; the skill level of a computer side
// counts the other way (RULES_SkillLevel).
constexpr int GAMEPLAY_CpuSkill(uint32_t word) { return GAMEPLAY_Field(word, GAMEPLAYFIELD_CPUSKILL); }

// The four presets (the user mode screen's Beginner, Rookie, Pro and
// All-Star) with their words, and the preset index of the custom word.
// The defaults take the Rookie preset.
enum {
    GAMEPLAYPRESET_BEGINNER = 0,
    GAMEPLAYPRESET_ROOKIE = 1,
    GAMEPLAYPRESET_PRO = 2,
    GAMEPLAYPRESET_ALLSTAR = 3,
    GAMEPLAY_PRESETS = 4,
    GAMEPLAY_DEFAULTPRESET = GAMEPLAYPRESET_ROOKIE,
    GAMEPLAY_CUSTOMPRESET = 4,
};
inline constexpr uint32_t gameplaypresetwords[GAMEPLAY_PRESETS] = {0x0226, 0x1471, 0x2890, 0x3CD0};

#endif
