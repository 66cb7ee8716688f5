// The gameplay settings word's fields: where each lies, and that a field
// written leaves the others as they were.
#include <gtest/gtest.h>

#include "game/league/gameplayword.h"

namespace {

// The four presets' words read field by field: the values the user mode
// screen's rows show for each preset.
TEST(GameplayWord, PresetWordsReadFieldByField)
{
    struct Case {
        uint32_t word;
        int fields[GAMEPLAY_FIELDS];
    };
    const Case cases[GAMEPLAY_PRESETS] = {
        {0x0226, {2, 1, 0, 1, 0, 1, 0, 0}},
        {0x1471, {1, 0, 1, 1, 1, 0, 1, 1}},
        {0x2890, {0, 0, 1, 0, 2, 0, 2, 2}},
        {0x3CD0, {0, 0, 1, 0, 3, 0, 3, 3}},
    };
    for (int p = 0; p < GAMEPLAY_PRESETS; p++) {
        const Case &c = cases[p];
        EXPECT_EQ(gameplaypresetwords[p], c.word);
        for (int f = 0; f < GAMEPLAY_FIELDS; f++)
            EXPECT_EQ(GAMEPLAY_Field(c.word, f), c.fields[f]) << "preset " << p << " field " << f;
        EXPECT_EQ(GAMEPLAY_FieldingMode(c.word), c.fields[GAMEPLAYFIELD_FIELDING]);
        EXPECT_EQ(GAMEPLAY_ThrowMode(c.word), c.fields[GAMEPLAYFIELD_THROWING]);
        EXPECT_EQ(GAMEPLAY_Aftertouch(c.word), c.fields[GAMEPLAYFIELD_PITCHING] != 0);
        EXPECT_EQ(GAMEPLAY_HandRunning(c.word), c.fields[GAMEPLAYFIELD_BASERUNNING] != 0);
        EXPECT_EQ(GAMEPLAY_SpeedCode(c.word), c.fields[GAMEPLAYFIELD_SPEED]);
        EXPECT_EQ(GAMEPLAY_ControlHelp(c.word), c.fields[GAMEPLAYFIELD_OVERLAY] == OVERLAYMODE_HELP);
        EXPECT_EQ(GAMEPLAY_HumanSkill(c.word), c.fields[GAMEPLAYFIELD_HUMANSKILL]);
        EXPECT_EQ(GAMEPLAY_CpuSkill(c.word), c.fields[GAMEPLAYFIELD_CPUSKILL]);
    }
}

// The fields tile bits 0-13 with no gap and no overlap.
TEST(GameplayWord, FieldsCoverTheWordOnce)
{
    uint32_t seen = 0;
    for (int f = 0; f < GAMEPLAY_FIELDS; f++) {
        EXPECT_EQ(seen & GAMEPLAY_FieldMask(f), 0u) << "field " << f;
        seen |= GAMEPLAY_FieldMask(f);
    }
    EXPECT_EQ(seen, GAMEPLAY_FIELDSMASK);
}

// Writing a field changes that field alone, bits above the fields
// included, and a value too wide for its field keeps to its bits.
TEST(GameplayWord, SetFieldTouchesOnlyItsField)
{
    const uint32_t words[] = {0, 0xFFFFFFFFu, gameplaypresetwords[1], 0x12345678u};
    for (uint32_t word : words)
        for (int f = 0; f < GAMEPLAY_FIELDS; f++) {
            int top = (1 << gameplayfields[f].width) - 1;
            for (int v = 0; v <= top; v++) {
                uint32_t out = GAMEPLAY_SetField(word, f, v);
                EXPECT_EQ(GAMEPLAY_Field(out, f), v);
                EXPECT_EQ(out & ~GAMEPLAY_FieldMask(f), word & ~GAMEPLAY_FieldMask(f));
            }
            uint32_t wide = GAMEPLAY_SetField(word, f, top + 1);
            EXPECT_EQ(wide & ~GAMEPLAY_FieldMask(f), word & ~GAMEPLAY_FieldMask(f)) << "field " << f;
        }
}

} // namespace
