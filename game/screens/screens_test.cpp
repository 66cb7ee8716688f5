// The exhibition road's screens by their rules: options.bin, the league
// reset, the rank texts, the gameplay presets, the pre-game cyclers, the
// ballpark pages and the park table.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "game/audio/sound.h"
#include "game/fe/fescreen.h"
#include "game/league/league.h"
#include "game/league/leaguetest.h"
#include "game/league/settings.h"
#include "game/league/statmatchup.h"
#include "game/present/overlay.h"
#include "game/present/pausemenu.h"
#include "game/match/flow.h"
#include "game/screens/create.h"
#include "game/screens/screens.h"
#include "game/records/install.h"
#include "lib/cmn/msg.h"
#include "tools/datakit/fescreens.h"

// Helpers of the screens, tested through their own names.
void EXHIBFE_RankText(int rank, char text[16]);
const char *USERMODE_RowText(int row, uint32_t word);
int PREGAME_DHChoice(int first, int second);
int PREGAME_FieldViewChoice(int value);
int PREGAME_FieldViewValue(int choice);
void PREGAME_LoadCyclers(FEOPTIONCYCLESTRUCT cyclers[]);
int PREGAME_StoreCyclers(const FEOPTIONCYCLESTRUCT cyclers[]);
int STADIUMFE_FirstVisible(int park, int *lastpage);

namespace {

std::vector<uint8_t> screenswords(std::initializer_list<int64_t> values)
{
    std::vector<uint8_t> b;
    for (int64_t v : values)
        for (int i = 0; i < 4; i++)
            b.push_back((uint8_t)((uint64_t)v >> (8 * i)));
    return b;
}

TEST(OptionsFile, OnlyTwentyBytesAreReadAndEveryValueStaysInRange)
{
    struct CASE {
        std::vector<uint8_t> bytes;
        int read;
        SOUNDOPTIONS volumes; // music, crowd, effects, speech
        int32_t accelerator;
    } cases[] = {
        // The file order is music, effects, crowd, announcer.
        {screenswords({0, 34952, 65535, 34952, 1}), 1, {0, 65535, 34952, 34952}, 1},
        {screenswords({4369, 8738, 13107, 17476, 0}), 1, {4369, 13107, 8738, 17476}, 0},
        // Volumes beyond what a slider shows are clamped; an accelerator
        // value but 0 or 1 reads off.
        {screenswords({-5, 70000, 0x7FFFFFFF, -0x7FFFFFFF, 2}), 1, {0, 65535, 65535, 0}, 0},
        {screenswords({1, 1, 1, 1, -1}), 1, {1, 1, 1, 1}, 0},
    };
    for (const CASE &c : cases) {
        SOUNDOPTIONS v{};
        int32_t a = 7;
        EXPECT_EQ(SETUPFE_ParseOptions(c.bytes.data(), c.bytes.size(), &v, &a), c.read);
        EXPECT_EQ(v.music, c.volumes.music);
        EXPECT_EQ(v.crowd, c.volumes.crowd);
        EXPECT_EQ(v.effects, c.volumes.effects);
        EXPECT_EQ(v.speech, c.volumes.speech);
        EXPECT_EQ(a, c.accelerator);
    }
    // 19 or 21 bytes, or none: nothing is read and nothing changes.
    std::vector<uint8_t> bytes = screenswords({1, 2, 3, 4, 1, 0});
    for (size_t size : {(size_t)0, (size_t)19, (size_t)21, (size_t)24}) {
        SOUNDOPTIONS v = {9, 9, 9, 9};
        int32_t a = 9;
        EXPECT_EQ(SETUPFE_ParseOptions(bytes.data(), size, &v, &a), 0) << size;
        EXPECT_EQ(v.music, 9);
        EXPECT_EQ(a, 9);
    }
    EXPECT_EQ(SETUPFE_ParseOptions(nullptr, 20, nullptr, nullptr), 0);
}

struct OptionsFolder : LeagueFolderTest {
    void SetUp() override
    {
        LeagueFolderTest::SetUp();
        snprintf(installpaths.paths[INSTALLKEY_DATA], sizeof installpaths.paths[0], ".");
        soundoptions = {SOUND_DEFAULTVOLUME, SOUND_DEFAULTVOLUME, SOUND_DEFAULTVOLUME, SOUND_DEFAULTVOLUME};
        gamesettings.acceleratoroption = 1;
    }
};

TEST_F(OptionsFolder, TheFileInTheDataFolderSetsTheVolumesAndTheCuesFollowInOrder)
{
    // Missing, then of the wrong size: the settings stay.
    EXPECT_EQ(SETUPFE_ReadOptionsFile(), 0);
    write("options.bin", KITBYTES(19, 0));
    EXPECT_EQ(SETUPFE_ReadOptionsFile(), 0);
    EXPECT_EQ(soundoptions.music, SOUND_DEFAULTVOLUME);
    EXPECT_EQ(gamesettings.acceleratoroption, 1);

    std::vector<uint8_t> good = screenswords({0, 34952, 65535, 34952, 0});
    write("options.bin", KITBYTES(good.begin(), good.end()));
    EXPECT_EQ(SETUPFE_ReadOptionsFile(), 1);
    EXPECT_EQ(soundoptions.music, 0);
    EXPECT_EQ(soundoptions.effects, 34952);
    EXPECT_EQ(soundoptions.crowd, 65535);
    EXPECT_EQ(soundoptions.speech, 34952);
    EXPECT_EQ(gamesettings.acceleratoroption, 0);

    testing::internal::CaptureStdout();
    fechannel.threshold = 0;
    SETUPFE_ApplyOptions();
    fechannel.threshold = -1;
    std::string log = testing::internal::GetCapturedStdout();
    EXPECT_EQ(log, "FESCREEN_Sound - CUE 1018\nFESCREEN_Sound - CUE 1020\nFESCREEN_Sound - CUE 1021\n");
}

TEST_F(OptionsFolder, TheLeagueResetClearsTheSessionsChangesAndEndsCareerPlay)
{
    startleague();
    // A swap on a club's roster and a changed batting order: both as built
    // in again.
    const TEAMROWSTRUCT row3 = league->rows[3];
    const LINEUPSTRUCT lineup3 = league->lineups[3];
    std::swap(league->rows[3].ids[0], league->rows[3].ids[1]);
    std::swap(league->lineups[3].order[0], league->lineups[3].order[8]);
    league->creatednames[3][0] = 'X';
    league->createdids[3] = 829;
    CREATE_SetState(3, 0);
    LEAGUE_GetCreatedPoolRow()->ids[0] = 829;
    for (int row : {0, 17, 29})
        snprintf(league->frontend[row], LEAGUE_MANAGERNAMEBYTES, "ACE");
    league->batting[10].words[0] = 7;
    league->pitching[5].words[0] = 7;
    gamesettings.draftflag = gamesettings.draftoption = gamesettings.reserved106 = gamesettings.gradeoption = 1;
    gamesettings.career = 1;
    SETUPFE_ResetLeague();
    EXPECT_EQ(memcmp(league->rows[3].ids, row3.ids, sizeof row3.ids), 0);
    EXPECT_EQ(memcmp(&league->lineups[3], &lineup3, sizeof lineup3), 0);
    EXPECT_EQ(league->creatednames[3][0], 0);
    EXPECT_EQ(league->createdids[3], -1);
    for (int entry = 0; entry < LEAGUE_CREATED; entry++)
        EXPECT_EQ(CREATE_GetState(entry), -1) << entry;
    for (int row = 0; row < LEAGUE_CLUBS; row++)
        EXPECT_EQ(league->frontend[row][0], 0) << row;
    for (int16_t id : LEAGUE_GetCreatedPoolRow()->ids)
        EXPECT_EQ(id, -1);
    EXPECT_EQ(league->batting[10].words[0], 0);
    EXPECT_EQ(league->pitching[5].words[0], 0);
    // The draft's bytes, the career and the stored grades: an exhibition
    // after a career season shows no bank points and asks no cost of a
    // trade.
    EXPECT_EQ(gamesettings.draftflag, 0);
    EXPECT_EQ(gamesettings.draftoption, 0);
    EXPECT_EQ(gamesettings.career, 0);
    EXPECT_EQ(gamesettings.gradeoption, 0);
    EXPECT_EQ(gamesettings.reserved106, 0);
}

TEST(ScreenTexts, RankTextsHaveTheirOrdinalEndings)
{
    const struct {
        int rank;
        const char *text;
    } cases[] = {{0, "RANK 1st"},   {1, "RANK 2nd"},   {2, "RANK 3rd"},   {3, "RANK 4th"},   {10, "RANK 11th"},
                 {11, "RANK 12th"}, {12, "RANK 13th"}, {20, "RANK 21st"}, {21, "RANK 22nd"}, {22, "RANK 23rd"},
                 {31, "RANK 32nd"}, {32, "RANK 33rd"}, {39, "RANK 40th"}, {-1, "N/A"},       {40, "N/A"}};
    for (const auto &c : cases) {
        char text[16];
        EXHIBFE_RankText(c.rank, text);
        EXPECT_STREQ(text, c.text) << c.rank;
    }
}

// The user mode screen's rows as the kit lays them out: each row's label
// (ROWLABELn, the kit's text) names the field of the gameplay word its
// text (OPTIONTEXTn) shows, by the name the pause menu's difficulty page
// gives that field, and for every preset both show the same choice. (The
// kit once labelled the fielding row "BATTING", the throw row "PITCHING"
// and the base-running row "FIELDING": Rookie read "FIELDING AUTOMATIC"
// while the game played CPU Assist.)
TEST(ScreenTexts, EachUserModeRowIsLabelledWithTheSettingItShows)
{
    auto upper = [](std::string t) {
        for (char &c : t)
            c = static_cast<char>(toupper(static_cast<unsigned char>(c)));
        return t;
    };
    std::vector<std::string> labels(8);
    std::vector<int> shown(8, 0); // the row's text element is there
    int screens = 0;
    for (const KITSCREENSTRUCT &s : KIT_FrontEndScreens()) {
        if (std::string(s.layout) != "losrmode.fel")
            continue;
        screens++;
        for (const KITFELSTRUCT &l : s.lines)
            for (int r = 0; r < 8; r++)
                if (l.keyword == "Text" && l.fields.size() > 9) {
                    if (l.fields[0] == "ROWLABEL" + std::to_string(r + 1))
                        labels[r] = l.fields[9];
                    if (l.fields[0] == "OPTIONTEXT" + std::to_string(r + 1))
                        shown[r]++;
                }
    }
    ASSERT_EQ(screens, 1);
    // The difficulty page: "Difficulty Level", then the eight fields of the
    // word in their order, then "Fielding Aid" and "Errors".
    ASSERT_GE(difficultymenu.itemCount, 9);
    for (int r = 0; r < 8; r++) {
        EXPECT_EQ(shown[r], 1) << "OPTIONTEXT" << r + 1;
        EXPECT_EQ(labels[r], upper(difficultymenu.items[r + 1].text)) << "row " << r + 1;
    }
    const char *const fields[8] = {"FIELDING MODE", "THROW MODE",   "PITCHING MODE",      "BASERUNNING MODE",
                                   "GAME SPEED",    "OVERLAY MODE", "PLAYER SKILL LEVEL", "CPU SKILL LEVEL"};
    for (int r = 0; r < 8; r++)
        EXPECT_EQ(labels[r], fields[r]) << "row " << r + 1;
    GAMESETTINGSSTRUCT kept = gamesettings;
    for (int p = 0; p < 4; p++) {
        gamesettings.gameplayword = gameplaypresetwords[p];
        gamesettings.presetindex = static_cast<uint8_t>(p);
        PAUSEMENU_OptionsLoad(0);
        for (int r = 0; r < 8; r++) {
            const auto *list = static_cast<const MENUVALUELISTSTRUCT *>(difficultymenu.items[r + 1].target);
            ASSERT_NE(list, nullptr);
            ASSERT_NE(list->variable, nullptr);
            ASSERT_LT(*list->variable, list->count);
            EXPECT_EQ(upper(list->texts[*list->variable]), USERMODE_RowText(r, gameplaypresetwords[p]))
                << labels[r] << ", preset " << p;
        }
    }
    gamesettings = kept;
}

TEST(ScreenTexts, EachPresetShowsItsRowsAndOnlyItsOwnWordMatches)
{
    const int rows[4][8] = {
        {2, 1, 0, 1, 0, 1, 0, 0}, {1, 0, 1, 1, 1, 0, 1, 1}, {0, 0, 1, 0, 2, 0, 2, 2}, {0, 0, 1, 0, 3, 0, 3, 3}};
    const char *const choices[8][5] = {{"MANUAL", "CPU ASSIST", "AUTOMATIC"},
                                       {"MANUAL", "CPU ASSIST"},
                                       {"AFTERTOUCH OFF", "AFTERTOUCH ON"},
                                       {"MANUAL", "AUTOMATIC"},
                                       {"VERY SLOW", "SLOW", "NORMAL", "FAST", "VERY FAST"},
                                       {"STATS", "HELP"},
                                       {"BEGINNER", "ROOKIE", "PRO", "ALL-STAR"},
                                       {"EASY", "NORMAL", "TALENTED", "LEGENDARY"}};
    for (int p = 0; p < 4; p++) {
        for (int r = 0; r < 8; r++)
            EXPECT_STREQ(USERMODE_RowText(r, gameplaypresetwords[p]), choices[r][rows[p][r]]) << p << r;
        EXPECT_EQ(USERMODE_PresetOf(p), gameplaypresetwords[p]);
        EXPECT_EQ(gamesettings.presetindex, p);
        EXPECT_EQ(USERMODE_SettingsArePreset2(), p == 2);
        EXPECT_EQ(USERMODE_SettingsArePreset3(), p == 3);
    }
    // Bits above the eight fields are not compared.
    gamesettings.gameplayword = gameplaypresetwords[2] | (GAMEPLAY_FIELDSMASK + 1);
    EXPECT_EQ(USERMODE_SettingsArePreset2(), 1);
}

struct PreGame : ::testing::Test {
    FEOPTIONCYCLESTRUCT cyclers[11] = {};
    void SetUp() override
    {
        fechannel.threshold = -1;
        memset(&gamesettings, 0, sizeof gamesettings);
        gamesettings.gamelength = 4;
        gamesettings.skychoice = gamesettings.timeofday = 2;
        gamesettings.cameras[0] = 6;
        gamesettings.cameras[1] = 1;
        gamesettings.errors = gamesettings.pitchradar = gamesettings.wind = gamesettings.fieldingaid = 1;
        gamesettings.dhleague[0] = 1;
    }
    void TearDown() override { fechannel.threshold = 0; }
};

TEST_F(PreGame, CyclersReadTheirSettingsAndBytesOutOfRangeTakeTheDefaults)
{
    struct CASE {
        uint8_t GAMESETTINGSSTRUCT::*field;
        int index;
        uint8_t stored;
        int shown;
    } cases[] = {
        {&GAMESETTINGSSTRUCT::gamelength, 0, 1, 1}, {&GAMESETTINGSSTRUCT::gamelength, 0, 5, 4},
        {&GAMESETTINGSSTRUCT::skychoice, 5, 1, 1},  {&GAMESETTINGSSTRUCT::skychoice, 5, 3, 2},
        {&GAMESETTINGSSTRUCT::timeofday, 6, 9, 2},  {&GAMESETTINGSSTRUCT::errors, 2, 0, 0},
        {&GAMESETTINGSSTRUCT::errors, 2, 2, 1},     {&GAMESETTINGSSTRUCT::pitchradar, 3, 7, 1},
        {&GAMESETTINGSSTRUCT::wind, 4, 0, 0},       {&GAMESETTINGSSTRUCT::fieldingaid, 1, 3, 1},
        // Any injuries level shows ON.
        {&GAMESETTINGSSTRUCT::injuries, 8, 0, 0},   {&GAMESETTINGSSTRUCT::injuries, 8, 1, 1},
        {&GAMESETTINGSSTRUCT::injuries, 8, 3, 1},   {&GAMESETTINGSSTRUCT::injuries, 8, 4, 1},
    };
    for (const CASE &c : cases) {
        SetUp();
        gamesettings.*c.field = c.stored;
        PREGAME_LoadCyclers(cyclers);
        EXPECT_EQ(cyclers[c.index].value, c.shown) << c.index << " " << (int)c.stored;
    }
    // Cameras: fielding 8 and batting 6 are out of range.
    const int cameras[][4] = {{5, 0, 4, 0}, {7, 5, 6, 5}, {8, 6, 5, 1}, {0, 6, 0, 1}};
    for (const auto &c : cameras) {
        SetUp();
        gamesettings.cameras[0] = (uint8_t)c[0];
        gamesettings.cameras[1] = (uint8_t)c[1];
        PREGAME_LoadCyclers(cyclers);
        EXPECT_EQ(cyclers[9].value, c[2]) << c[0];
        EXPECT_EQ(cyclers[10].value, c[3]) << c[1];
    }
}

TEST_F(PreGame, LeavingStoresTheChoicesAndOnlyTheRuleChangeSetsTheClubsUpAgain)
{
    EXPECT_EQ(PREGAME_FieldViewValue(6), 7); // LOCKED
    EXPECT_EQ(PREGAME_FieldViewValue(5), 6); // AUTO
    EXPECT_EQ(PREGAME_FieldViewChoice(5), 4); // a stored 5 shows as AERIAL, saved back as 4
    EXPECT_EQ(PREGAME_FieldViewValue(PREGAME_FieldViewChoice(5)), 4);
    const int dh[][3] = {{0, 0, 0}, {1, 1, 1}, {1, 0, 2}, {0, 1, 2}, {2, 2, 2}};
    for (const auto &d : dh)
        EXPECT_EQ(PREGAME_DHChoice(d[0], d[1]), d[2]);

    gamesettings.injuries = 2;
    PREGAME_LoadCyclers(cyclers);
    cyclers[5].value = 0; // weather clear
    cyclers[9].value = 6;
    EXPECT_EQ(PREGAME_StoreCyclers(cyclers), 0);
    EXPECT_EQ(gamesettings.injuries, 4);
    EXPECT_EQ(gamesettings.cameras[0], 7);
    EXPECT_EQ(gamesettings.skychoice, 0);

    // The league rule: with the home club in the league that plays with
    // the designated hitter it is in effect.
    struct CASE {
        int home, choice, first, second, used, changed;
    } cases[] = {{3, 1, 1, 1, 1, 1}, {3, 0, 0, 0, 0, 1}, {3, 2, 1, 0, 1, 0}, {20, 2, 1, 0, 0, 0}};
    for (const CASE &c : cases) {
        gamesettings.dhleague[0] = 1;
        gamesettings.dhleague[1] = 0;
        MATCHUP_SetTeam(0, c.home);
        cyclers[7].value = c.choice;
        EXPECT_EQ(PREGAME_StoreCyclers(cyclers), c.changed) << c.home << c.choice;
        EXPECT_EQ(gamesettings.dhleague[0], c.first);
        EXPECT_EQ(gamesettings.dhleague[1], c.second);
        EXPECT_EQ(gamesettings.designatedhitter, c.used) << c.home << c.choice;
    }
}

// The RADAR cycler decides whether the game's pitches show their speed:
// OFF, a pitch posts no plaque; ON, it does.
TEST_F(PreGame, TheRadarCyclerTurnsThePitchSpeedOffAndOn)
{
    const int radarcycler = 3; // after INNINGS, FIELDAID and ERRORS
    LEAGUE_DefaultSettings();
    gamestate = GAMESTATESTRUCT{};
    gamestate.play.b[PLAY_RUNSTATE] = RUNSTATE_RUNNING;
    gamestate.ball.velocity16[0] = 22 << 16; // 86 on the radar
    for (int radar : {0, 1, 0}) {
        PREGAME_LoadCyclers(cyclers);
        cyclers[radarcycler].value = radar;
        PREGAME_StoreCyclers(cyclers);
        overlaystate.slotCount = 0;
        EXPECT_EQ(FLOW_ShowPitchSpeed(), 86);
        EXPECT_EQ(OVERLAY_IsShown(OVERLAY_ID_PITCH_SPEED), radar);
    }
}

TEST(Ballparks, ThePageOfAParkAndTheTable)
{
    const int first[][3] = {{0, 0, 0}, {5, 0, 0},   {6, 3, 0},   {8, 3, 0},   {12, 9, 0},  {14, 9, 0},
                            {20, 15, 0}, {23, 18, 0}, {24, 21, 0}, {29, 21, 0}, {30, 24, 1}, {32, 24, 1}};
    for (const auto &f : first) {
        int lastpage = -1;
        EXPECT_EQ(STADIUMFE_FirstVisible(f[0], &lastpage), f[1]) << f[0];
        EXPECT_EQ(lastpage, f[2]) << f[0];
    }
    char name[PARK_TEXTBYTES], city[PARK_TEXTBYTES];
    for (int park = 0; park < STADIUMPARK_COUNT; park++) {
        STADIUMFE_GetStadiumName(park, name);
        STADIUMFE_GetCityName(park, city);
        EXPECT_GT(strlen(name), 3u) << park;
        EXPECT_GT(strlen(city), 3u) << park;
        const STADIUMPARKSTRUCT &p = STADIUMPARKS[park];
        // Every field ends within its room.
        const std::pair<const char *, size_t> fields[] = {
            {p.name, sizeof p.name},         {p.city, sizeof p.city},         {p.club, sizeof p.club},
            {p.capacity, sizeof p.capacity}, {p.surface1, sizeof p.surface1}, {p.surface2, sizeof p.surface2},
            {p.built, sizeof p.built},       {p.left, sizeof p.left},         {p.center, sizeof p.center},
            {p.right, sizeof p.right}};
        for (const auto &f : fields)
            EXPECT_LT(strnlen(f.first, f.second), f.second) << park;
    }
    // A park outside the table reads as park 0.
    STADIUMFE_GetStadiumName(33, name);
    STADIUMFE_GetStadiumName(0, city);
    EXPECT_STREQ(name, city);
}

} // namespace
