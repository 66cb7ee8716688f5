// Gameplay presets and skill levels.
#include <gtest/gtest.h>

#include "game/league/settings.h"
#include "game/records/gamestate.h"
#include "game/match/rules.h"

namespace {

TEST(RulesPreset, PresetWordsAndTheirFields)
{
    struct Case {
        int preset;
        uint32_t word;
        int speed, human, cpu;
    };
    const Case cases[] = {
        {0, 0x0226, 0, 0, 0}, {1, 0x1471, 1, 1, 1}, {2, 0x2890, 2, 2, 2}, {3, 0x3CD0, 3, 3, 3}};
    for (const Case &c : cases) {
        EXPECT_EQ(RULES_SelectPreset(c.preset), c.word);
        EXPECT_EQ(gamesettings.presetindex, c.preset);
        EXPECT_EQ(GAMEPLAY_SpeedCode(gamesettings.gameplayword), c.speed);
        EXPECT_EQ(GAMEPLAY_HumanSkill(gamesettings.gameplayword), c.human);
        EXPECT_EQ(GAMEPLAY_CpuSkill(gamesettings.gameplayword), c.cpu);
    }
    gamesettings.customword = 0x1234;
    EXPECT_EQ(RULES_SelectPreset(4), 0x1234u);
    EXPECT_EQ(gamesettings.presetindex, 4);
}

TEST(RulesPreset, MatchAfterAnEdit)
{
    struct Case {
        const char *name;
        int preset;     // selected before the edit
        uint32_t edit;  // the edited settings word
        int shown;      // the preset index the menu shows
        int index;      // preset index afterwards
        uint32_t word;  // settings word afterwards
        uint32_t custom;
    };
    const Case cases[] = {
        {"edited back to its own word", 2, 0x2890, 2, 2, 0x2890, 0xAAAA},
        {"edited into another preset's word", 1, 0x3CD0, 1, 3, 0x3CD0, 0x3CD0},
        {"any other edit is custom", 1, 0x1475, 1, 4, 0x1475, 0x1475},
        {"another preset chosen in the menu", 1, 0x1475, 3, 3, 0x3CD0, 0xAAAA},
        {"custom chosen in the menu", 0, 0x0227, 4, 4, 0xAAAA, 0xAAAA},
    };
    for (const Case &c : cases) {
        gamesettings.customword = 0xAAAA;
        RULES_SelectPreset(c.preset);
        gamesettings.gameplayword = c.edit;
        RULES_MatchPreset(c.shown);
        EXPECT_EQ(gamesettings.presetindex, c.index) << c.name;
        EXPECT_EQ(gamesettings.gameplayword, c.word) << c.name;
        EXPECT_EQ(gamesettings.customword, c.custom) << c.name;
    }
    // A custom word is kept for a later return to the custom preset.
    gamesettings.customword = 0;
    RULES_SelectPreset(1);
    gamesettings.gameplayword = 0x1475;
    RULES_MatchPreset(1);
    RULES_SelectPreset(2);
    EXPECT_EQ(RULES_SelectPreset(4), 0x1475u);
}

TEST(RulesPreset, SkillLevels)
{
    // A side is a person's while a controller slot of it has a device (the
    // keyboard's here): the human level is read as it stands, the
    // computer's counts downwards.
    struct Case {
        uint32_t word;
        int human, cpu;
    };
    const Case cases[] = {
        {0x0226, 0, 3}, {0x1471, 1, 2}, {0x2890, 2, 1}, {0x3CD0, 3, 0},
        {0x0C00, 3, 3}, // human 3, computer 0
        {0x3000, 0, 0}, // human 0, computer 3
    };
    ACTORSTRUCT home{}, visitor{};
    visitor.lineupword = LINEUP_SIDE;
    for (int i = 0; i < GAME_CONTROLSLOTS; i++)
        gamestate.play.b[PLAY_CONTROLSIDE + i] = CONTROLSIDE_NONE;
    gamestate.play.b[PLAY_CONTROLSIDE + 0] = 1; // the keyboard plays the visitors
    for (const Case &c : cases) {
        gamesettings.gameplayword = c.word;
        EXPECT_EQ(RULES_SkillLevel(nullptr), 1) << std::hex << c.word;
        EXPECT_EQ(RULES_SkillLevel(&visitor), c.human) << std::hex << c.word;
        EXPECT_EQ(RULES_SkillLevel(&home), c.cpu) << std::hex << c.word;
    }
}

} // namespace
