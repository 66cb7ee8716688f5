// Created players: each attribute into its card bits and back, a pitcher's
// derived ratings, the pool ids, names, and "players.bin" written, read,
// refused when damaged.
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "game/screens/create.h"
#include "game/screens/screens.h"
#include "game/screens/seasontest.h"

using CreatePlayers = SeasonScreens;

static uint32_t bitsof(uint32_t word, int first, int width) { return word >> first & ((1u << width) - 1); }

// Every attribute built into the card (or ratings) reads back the same,
// and lands where the card's own fields read it.
TEST_F(CreatePlayers, EachAttributeGoesToItsBitsAndBack)
{
    static const int values[CREATE_ATTRIBUTES] = {7,  80, 245, 1,  2,  1,  1,  2,  3,  1,  4,  3,  61, 62,
                                                  63, 64, 65,  66, 67, 68, 90, 71, 72, 73, 74, 75, 76, 77};
    CREATE_NewPlayer(4);
    for (int a = 0; a < CREATE_ATTRIBUTES; a++)
        creatework.values[a] = values[a];
    snprintf(creatework.name, sizeof creatework.name, "JOHN DOE");
    CREATE_BuildPlayer();
    const PLAYERCARDSTRUCT *card = LEAGUE_GetCreatedCard(4);
    EXPECT_EQ(PLAYERDB_CardField(card, CARD_JERSEY), 7);
    EXPECT_EQ(PLAYERDB_CardField(card, CARD_HEIGHT), 80);
    EXPECT_EQ(PLAYERDB_CardField(card, CARD_WEIGHT), 245);
    EXPECT_EQ(PLAYERDB_CardField(card, CARD_POSITION), 1);
    EXPECT_EQ(PLAYERDB_CardField(card, CARD_THROWS), 1);
    EXPECT_EQ(PLAYERDB_CardField(card, CARD_BATS), 2);
    EXPECT_EQ(PLAYERDB_CardField(card, CARD_CLUB), ROW_CREATED);
    EXPECT_EQ(bitsof(card->words[5], 27, 2), 1u); // dark brown glove, code 1
    CREATE_ReadPlayer(4);
    for (int a = 0; a < CREATE_ATTRIBUTES; a++)
        EXPECT_EQ(creatework.values[a], values[a]) << createattributes[a].title;
    EXPECT_EQ(createattributes[CREATE_HEIGHT].value, 20);
    EXPECT_STREQ(creatework.name, "JOHN DOE");
    EXPECT_EQ(PLAYERDB_CardField(card, CARD_AGE), 25); // a veteran opened for edit
}

TEST_F(CreatePlayers, GloveColoursMapBothWays)
{
    static const int map[4][2] = {{0, 0}, {1, 3}, {2, 2}, {3, 1}};
    for (const auto &m : map) {
        EXPECT_EQ(CREATE_GloveCode(m[0]), m[1]);
        EXPECT_EQ(CREATE_GloveCode(m[1]), m[0]);
    }
}

// A fastball of 90: top speeds 97 and 89, their 85 per cent 82 and 75.
TEST_F(CreatePlayers, APitchersSpeedsComeFromHisFastball)
{
    CREATE_NewPlayer(0);
    creatework.values[CREATE_POSITION] = 1;
    creatework.values[CREATE_FASTBALL] = 90;
    creatework.values[CREATE_SLIDER] = 45;
    creatework.values[CREATE_SINKER] = 60;
    creatework.values[CREATE_SPLIT] = 33;
    CREATE_BuildPlayer();
    const PITCHRATINGSTRUCT *r = LEAGUE_GetCreatedPitcherRatings(0);
    static const struct {
        int word, first, width;
        uint32_t value;
    } fields[] = {{3, 14, 7, 97}, {3, 25, 7, 89}, {5, 7, 7, 82},  {5, 14, 7, 75},  {4, 25, 7, 84}, {5, 0, 7, 74},
                  {6, 0, 7, 83},  {6, 7, 7, 75},  {7, 0, 7, 88},  {7, 7, 7, 78},   {1, 0, 7, 85},  {0, 0, 8, 218},
                  {1, 7, 7, 90},  {4, 0, 7, 78},  {4, 19, 6, 2},  {5, 21, 2, 1},   {8, 14, 6, 6},  {7, 21, 7, 60}};
    for (const auto &f : fields)
        EXPECT_EQ(bitsof(r->words[f.word], f.first, f.width), f.value) << f.word << ":" << f.first;
    EXPECT_EQ(LEAGUE_GetCreatedPlayerByte(0), 218);
}

// The first created player has pool id 826, the 25th 850, in the tables
// and in their slots of row 35.
TEST_F(CreatePlayers, PoolIdsRunFrom826To850)
{
    for (int entry : {0, 24}) {
        CREATE_NewPlayer(entry);
        snprintf(creatework.name, sizeof creatework.name, "P%d", entry);
        CREATE_BuildPlayer();
        EXPECT_EQ(league->createdids[entry], 826 + entry);
        EXPECT_EQ(LEAGUE_GetRosterPlayer(ROW_CREATED, entry), 826 + entry);
    }
}

TEST_F(CreatePlayers, ANameOfSpacesOnlyIsRefused)
{
    static const struct {
        const char *name;
        int valid;
    } cases[] = {{"", 0}, {"    ", 0}, {" J", 1}, {"JOHN DOE", 1}};
    for (const auto &c : cases)
        EXPECT_EQ(CREATE_NameValid(c.name), c.valid) << c.name;
    EXPECT_EQ(CREATE_AttributeCount(1), 28);
    EXPECT_EQ(CREATE_AttributeCount(0), 20);
    EXPECT_EQ(CREATE_AttributeCount(8), 20);
}

// ---------------------------------------------------------------------------
// "players.bin".

namespace {
std::vector<uint8_t> onefile(void)
{
    CREATE_NewPlayer(0);
    creatework.values[CREATE_POSITION] = 1;
    creatework.values[CREATE_JERSEY] = 7;
    snprintf(creatework.name, sizeof creatework.name, "JOHN DOE");
    CREATE_BuildPlayer();
    CREATE_SetState(0, 0);
    for (int i = 1; i < LEAGUE_CREATED; i++)
        CREATE_SetState(i, -1);
    std::vector<uint8_t> bytes(CREATEFILE_BYTES);
    CREATE_PackPlayersFile(bytes.data());
    return bytes;
}
void createput32(std::vector<uint8_t> &b, size_t at, uint32_t v)
{
    for (int i = 0; i < 4; i++)
        b[at + i] = static_cast<uint8_t>(v >> (8 * i));
}
} // namespace

// Written beside and renamed, 3,000 bytes with zeros at the end; read back
// after a roster rebuild, the player is in row 35 again and deleting is
// allowed.
TEST_F(CreatePlayers, ThePlayersFileRoundTrips)
{
    std::vector<uint8_t> bytes = onefile();
    for (int i = CREATEFILE_UNUSED; i < CREATEFILE_BYTES; i++)
        ASSERT_EQ(bytes[i], 0);
    ASSERT_EQ(CREATE_WritePlayersFile(), 1);
    EXPECT_EQ(std::filesystem::file_size("data/players.bin"), 3000u);
    memset(league->creatednames, 0, sizeof league->creatednames);
    league->createdids[0] = -1;
    LEAGUE_GetCreatedPoolRow()->ids[0] = -1;
    CREATE_SetEntryFlag(0);
    CREATEDSETSTRUCT set;
    ASSERT_EQ(CREATE_ReadPlayersFile(&set), 1);
    CREATE_ApplyPlayers(&set);
    EXPECT_STREQ(league->creatednames[0], "JOHN DOE");
    EXPECT_EQ(LEAGUE_GetRosterPlayer(ROW_CREATED, 0), 826);
    EXPECT_EQ(CREATE_GetState(0), 0);
    EXPECT_EQ(CREATE_GetState(1), -1);
    EXPECT_EQ(CREATE_GetEntryFlag(), 1);
    EXPECT_EQ(PLAYERDB_CardField(LEAGUE_GetCreatedCard(0), CARD_CLUB), ROW_CREATED);
}

// Truncated, grown and corrupted files are refused; an entry of state 0
// without a name reads as free.
TEST_F(CreatePlayers, DamagedPlayersFilesAreRefused)
{
    std::vector<uint8_t> good = onefile();
    CREATEDSETSTRUCT set;
    ASSERT_EQ(CREATE_ParsePlayersFile(good.data(), good.size(), &set), 1);
    for (size_t size : {size_t(0), size_t(1), size_t(2999), size_t(3001)}) {
        std::vector<uint8_t> b = good;
        b.resize(size);
        EXPECT_EQ(CREATE_ParsePlayersFile(b.data(), b.size(), &set), 0) << size;
    }
    static const struct {
        const char *why;
        size_t at;
        uint32_t value;
    } damage[] = {
        {"state 2", CREATEFILE_STATES + 4 * 3, 2},
        {"used entry with another pool id", CREATEFILE_IDS, 827},
        {"free entry with a pool id", CREATEFILE_IDS + 4 * 5, 831},
        {"position 9", CREATEFILE_CARDS + 4, (9u << 13)},
        {"position 15", CREATEFILE_CARDS + 4, (15u << 13)},
    };
    for (const auto &d : damage) {
        std::vector<uint8_t> b = good;
        createput32(b, d.at, d.value);
        memset(&set, 0x77, sizeof set);
        EXPECT_EQ(CREATE_ParsePlayersFile(b.data(), b.size(), &set), 0) << d.why;
        EXPECT_EQ(set.states[0], 0x77777777) << d.why;
    }
    std::vector<uint8_t> b = good;
    memset(b.data() + CREATEFILE_NAMES + 32 * 2, 'A', 32); // a name without its end
    EXPECT_EQ(CREATE_ParsePlayersFile(b.data(), b.size(), &set), 0);
    b = good;
    createput32(b, CREATEFILE_STATES + 4 * 6, 0); // state 0, no name: free
    ASSERT_EQ(CREATE_ParsePlayersFile(b.data(), b.size(), &set), 1);
    EXPECT_EQ(set.states[6], -1);
    EXPECT_EQ(set.ids[6], -1);
    // A refused file leaves the league as it was.
    ASSERT_EQ(KIT_WriteFile("data/players.bin", std::vector<uint8_t>(good.begin(), good.end() - 1)), 1);
    EXPECT_EQ(CREATE_ReadPlayersFile(&set), CREATE_FILEDAMAGED);
    std::filesystem::remove("data/players.bin");
    EXPECT_EQ(CREATE_ReadPlayersFile(&set), CREATE_FILEMISSING);
}

// The list is read as every file of the player's is: in a data folder
// another user may write, a link at its name is not
// followed, even to a whole list, and nothing is loaded; the user's own
// file there is read.
TEST_F(CreatePlayers, TheListIsReadThroughTheRuleOfWhoseAFileIs)
{
    std::vector<uint8_t> good = onefile();
    ASSERT_TRUE(std::filesystem::create_directory("elsewhere"));
    ASSERT_EQ(KIT_WriteFile("elsewhere/players.bin", good), 1);
    ASSERT_EQ(chmod("data", 0777), 0);
    std::filesystem::remove("data/players.bin");
    std::filesystem::create_symlink("../elsewhere/players.bin", "data/players.bin");
    int threshold = fechannel.threshold;
    fechannel.threshold = 0;
    CREATEDSETSTRUCT set;
    testing::internal::CaptureStdout();
    EXPECT_EQ(CREATE_ReadPlayersFile(&set), CREATE_FILEDAMAGED);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "players.bin: IS A LINK, NOT A FILE (entry -1)\n");
    std::filesystem::remove("data/players.bin");
    ASSERT_EQ(KIT_WriteFile("data/players.bin", good), 1);
    EXPECT_EQ(CREATE_ReadPlayersFile(&set), CREATE_FILEREAD);
    fechannel.threshold = threshold;
}

// LOAD LIST on a damaged file (cut to 1,000 bytes) says so, and loads
// nothing; on a missing file it does nothing. A pipe in the file's place
// is no file either: said at once as what it is, where an open that
// waited for a writer would hold the screen for ever (its other end is
// held here, so that such an open fails the test instead).
TEST_F(CreatePlayers, LoadListSaysWhenTheFileIsDamaged)
{
    std::vector<uint8_t> good = onefile();
    const struct {
        size_t size; // 0: no file
        bool told;
        bool pipe;
        const char *logged;
    } cases[] = {{1000, true, false, "players.bin: not 3000 bytes (entry -1)\n"},
                 {0, false, false, ""},
                 {0, true, true, "players.bin: IS A PIPE, NOT A FILE (entry -1)\n"}};
    int threshold = fechannel.threshold;
    fechannel.threshold = 0;
    for (const auto &c : cases) {
        std::filesystem::remove("data/players.bin");
        if (c.size > 0) {
            ASSERT_EQ(KIT_WriteFile("data/players.bin", std::vector<uint8_t>(good.begin(), good.begin() + c.size)), 1);
        }
        int otherend = -1;
        if (c.pipe) {
            ASSERT_EQ(mkfifo("data/players.bin", 0600), 0);
            otherend = open("data/players.bin", O_RDWR | O_NONBLOCK);
            ASSERT_GE(otherend, 0);
        }
        memset(league->creatednames, 0, sizeof league->creatednames);
        bool told = false;
        std::vector<STEP> steps = {clickstep("LOADLIST"), check([&] {
                                       FELAYOUTSTRUCT *o = FELAYOUT_FindElement(felayoutroot, "OVFILEERR");
                                       told = o != nullptr && o->state >= 0;
                                   }),
                                   snap()};
        if (c.told)
            steps.push_back(clickstep("FILEERROK"));
        steps.push_back(clickstep("FORWARD"));
        felastscreen = 2;
        testing::internal::CaptureStdout();
        EXPECT_EQ(run(58, steps), 2) << c.size;
        std::string log = testing::internal::GetCapturedStdout();
        if (otherend >= 0)
            close(otherend);
        EXPECT_EQ(told, c.told) << c.size;
        EXPECT_NE(log.find(c.logged), std::string::npos) << log;
        EXPECT_STREQ(league->creatednames[0], "") << "nothing loaded";
    }
    fechannel.threshold = threshold;
}

// ---------------------------------------------------------------------------
// The list and edit screens' rules.

// A create goes to the cursor's entry when free, else the next free one,
// else the first free one.
TEST_F(CreatePlayers, ACreateGoesToTheFirstFreeEntryFromTheCursor)
{
    for (int i : {0, 1, 2, 5})
        snprintf(league->creatednames[i], LEAGUE_CREATEDNAMEBYTES, "P%d", i);
    static const int cases[][2] = {{3, 3}, {1, 3}, {5, 6}, {0, 3}};
    for (const auto &c : cases)
        EXPECT_EQ(CREATE_TargetEntry(c[0]), c[1]) << c[0];
    for (int i = 0; i < LEAGUE_CREATED; i++)
        snprintf(league->creatednames[i], LEAGUE_CREATEDNAMEBYTES, "P%d", i);
    EXPECT_EQ(CREATE_TargetEntry(0), -1);
}

// Deleting needs untouched rosters and the player still in the pool: after
// a trade it is refused; a deleted entry is free with no id anywhere.
TEST_F(CreatePlayers, DeletingNeedsUntouchedRostersAndThePlayerInThePool)
{
    CREATE_OpenEntry(2, 0);
    ASSERT_EQ(CREATE_SaveEntry("JOHN DOE"), 1);
    CREATE_SetEntryFlag(0); // a trade was made
    EXPECT_EQ(CREATE_DeleteEntry(2), 0);
    EXPECT_EQ(league->createdids[2], 828);
    CREATE_SetEntryFlag(1);
    EXPECT_EQ(CREATE_DeleteEntry(7), 0); // an empty row
    EXPECT_EQ(CREATE_DeleteEntry(2), 1);
    EXPECT_EQ(league->createdids[2], -1);
    EXPECT_EQ(LEAGUE_GetRosterPlayer(ROW_CREATED, 2), -1);
    EXPECT_EQ(CREATE_GetState(2), -1);
    EXPECT_STREQ(league->creatednames[2], "");
}

// An edited player keeps his number and position; every other attribute
// steps within its range; a save recomputes the age from the birth year.
TEST_F(CreatePlayers, AnEditKeepsTheNumberAndPosition)
{
    CREATE_OpenEntry(0, 0);
    EXPECT_EQ(CREATE_StepAttribute(CREATE_POSITION, 1), 1);
    EXPECT_EQ(CREATE_StepAttribute(CREATE_JERSEY, -1), 0); // at its minimum
    EXPECT_EQ(CREATE_StepAttribute(CREATE_FASTBALL, -1), 0);
    EXPECT_EQ(CREATE_StepAttribute(CREATE_HEIGHT, 1), 1);
    EXPECT_EQ(creatework.values[CREATE_HEIGHT], 73);
    EXPECT_EQ(CREATE_SaveEntry("   "), 0);
    ASSERT_EQ(CREATE_SaveEntry("JOHN DOE"), 1);
    EXPECT_EQ(CREATE_GetState(0), 0);
    CREATE_OpenEntry(0, 1);
    EXPECT_EQ(creatework.values[CREATE_POSITION], 1);
    EXPECT_EQ(CREATE_StepAttribute(CREATE_POSITION, 1), 0);
    EXPECT_EQ(CREATE_StepAttribute(CREATE_JERSEY, 1), 0);
    EXPECT_EQ(CREATE_StepAttribute(CREATE_WEIGHT, 1), 1);
    int year = creatework.birthyear;
    ASSERT_EQ(CREATE_SaveEntry("JOHN DOE"), 1);
    EXPECT_EQ(PLAYERDB_CardField(LEAGUE_GetCreatedCard(0), CARD_AGE), 98 - year);
    EXPECT_EQ(PLAYERDB_CardField(LEAGUE_GetCreatedCard(0), CARD_WEIGHT), 201);
}
