// The clubs' names on the front end's pictures, read back from the kit's
// files letter by letter: every name plate, logo and team background says
// which club it is by the names the program's grids, box scores and line
// scores give it (game/league/clubs.h), never by its row number ("CLUB 6").
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <unistd.h>
#include <vector>

#include "game/league/clubs.h"
#include "lib/cmn/big.h"
#include "lib/font/font.h"
#include "lib/gfx/pixio.h"
#include "lib/gfx/shape.h"
#include "tools/datakit/fescreens.h"
#include "tools/datakit/readletters.h"

namespace fs = std::filesystem;

namespace {

typedef std::vector<std::string> LINES;

std::vector<uint8_t> kitbytes(const fs::path &p)
{
    std::ifstream f(p, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
}

// An entry of a BIGF archive held in memory; empty when there is none.
std::vector<uint8_t> bigentry(const std::vector<uint8_t> &big, const char *name)
{
    int offset = 0, size = 0;
    if (locatebigentrysized(big.data(), big.size(), name, 0, &offset, &size) == nullptr)
        return {};
    return std::vector<uint8_t>(big.begin() + offset, big.begin() + offset + size);
}

// The lines lettered in white on a 16-bit picture.
LINES readletters(const std::vector<uint8_t> &file, const char *name) { return KIT_ReadLetters(file, name, 0xFFFF); }

// A club row's names as the program prints them: the city above the
// nickname (rows 32 to 35 have no nickname: their name alone).
LINES clubnames(int row)
{
    if (row < 32)
        return {CLUBNAMETABLE[row], CLUBNICKNAMETABLE[row]};
    return {CLUBNAMETABLE[row]};
}

std::string picturename(char letter, int n)
{
    char id[8];
    snprintf(id, sizeof id, "%c%03d", letter, n);
    return id;
}

class ClubNames : public testing::Test {
protected:
    fs::path root, frontend;

    void SetUp() override
    {
        std::string pattern = (fs::temp_directory_path() / "lbclubnamesXXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        root = pattern;
        ASSERT_TRUE(KIT_WriteFrontEnd(root.string()));
        frontend = root / "frontend";
        ASSERT_TRUE(fs::exists(frontend / "teamnamn.fsh"));
    }

    void TearDown() override { fs::remove_all(root); }
};

} // namespace

// The name plates of the club screens (24 pixels high): the city above the
// nickname; the short ones of the calendar and the playoff screens (16
// pixels): the nickname, as the standings grids name clubs.
TEST_F(ClubNames, TheNamePlatesGiveEachClubsNames)
{
    std::vector<uint8_t> plates = kitbytes(frontend / "teamnamn.fsh"), shortplates = kitbytes(frontend / "teamnm#2.fsh");
    for (int row = 0; row < LEAGUE_ROWS; row++) {
        SCOPED_TRACE(row);
        std::string id = picturename('n', row);
        EXPECT_EQ(readletters(plates, id.c_str()), clubnames(row));
        EXPECT_EQ(readletters(shortplates, id.c_str()), LINES{clubnames(row).back()});
    }
    // Two by name, as a player reads them.
    EXPECT_EQ(readletters(plates, "n005"), (LINES{"MILLBROOK", "MILLERS"}));
    EXPECT_EQ(readletters(shortplates, "n026"), LINES{"HERALDS"});
    EXPECT_EQ(readletters(plates, "n033"), LINES{"FREE AGENTS"});
}

// The draft order's plates (34 rows, then the same lit for a swap).
TEST_F(ClubNames, TheDraftOrderPlatesGiveEachClubsNames)
{
    std::vector<uint8_t> pictures = bigentry(kitbytes(frontend / "zdorder.big"), "dftnames.fsh");
    ASSERT_FALSE(pictures.empty());
    for (int i = 0; i < 68; i++) {
        std::string id = picturename('c', i);
        EXPECT_EQ(readletters(pictures, id.c_str()), clubnames(i % 34)) << id;
    }
}

// Logos (both sizes) and the controller screen's team backgrounds carry the
// club's three-letter code, the one the score box and the inning summary
// print; both free-agent pools read "FA".
TEST_F(ClubNames, LogosAndTeamBackgroundsCarryTheClubsCode)
{
    std::vector<uint8_t> big = kitbytes(frontend / "blogos.fsh"), little = kitbytes(frontend / "llogos.fsh");
    for (int row = 0; row < LEAGUE_ROWS; row++) {
        SCOPED_TRACE(row);
        std::string id = picturename('l', row);
        LINES code = {row == ROW_FREEAGENTS1 || row == ROW_FREEAGENTS2 ? "FA" : CLUBCODETABLE[row]};
        EXPECT_EQ(readletters(big, id.c_str()), code);
        EXPECT_EQ(readletters(little, id.c_str()), code);
    }
    std::vector<uint8_t> backgrounds = kitbytes(frontend / "zbglogos.big");
    for (int club = 0; club < 32; club++) {
        std::vector<uint8_t> picture = bigentry(backgrounds, (std::to_string(club) + ".fsh").c_str());
        EXPECT_EQ(readletters(picture, "shap"), LINES{CLUBCODETABLE[club]}) << club;
    }
    EXPECT_EQ(readletters(big, "l005"), LINES{"MBK"});
}
