// The figures docs/play.md and the README give for this build are what
// tools/harness/playfigures.sh and `lbharness season` print: the script and
// the command are run on the data kit and what they print is compared with
// the documents' own.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "tools/harness/harness.h"
#include "tools/harness/harnesstest.h"

namespace {

std::string sourcefile(const char *name)
{
    const char *source = getenv("LB_SOURCE_DIR");
    std::ifstream in(std::string(source != nullptr ? source : ".") + "/" + name);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// The cells of a markdown table row, trimmed, the label first.
std::vector<std::string> cells(const std::string &row)
{
    std::vector<std::string> out;
    std::istringstream in(row);
    std::string cell;
    std::getline(in, cell, '|'); // before the first bar
    while (std::getline(in, cell, '|')) {
        size_t from = cell.find_first_not_of(' '), to = cell.find_last_not_of(' ');
        out.push_back(from == std::string::npos ? "" : cell.substr(from, to - from + 1));
    }
    if (!out.empty() && out.back().empty())
        out.pop_back(); // after the last bar
    return out;
}

// The value a `lbharness season` line gives for `key` ("key: value  (1998:
// ...)"), or "" when the output has no such line.
std::string seasonvalue(const std::string &out, const std::string &key)
{
    size_t at = out.find("\n" + key + ": ");
    if (at == std::string::npos)
        return "";
    at += key.size() + 3;
    size_t end = out.find("  (1998", at);
    return out.substr(at, end == std::string::npos ? std::string::npos : end - at);
}

} // namespace

using HarnessFigures = HarnessKitTest;
using HarnessFiguresSlow = HarnessKitTest;

// The simulated season's table in docs/play.md: each row "this build, seed
// N" is what `lbharness season --length 162 --seed N` prints, column by
// column. A figure that differs is named with its line of the document.
TEST_F(HarnessFigures, TheSeasonTableIsWhatTheSeasonCommandPrints)
{
    static const struct {
        const char *column, *key;
    } columns[] = {
        {"runs", "runs_per_team_game"},
        {"avg", "batting_average"},
        {"hits", "hits_per_team_game"},
        {"HR", "home_runs_per_team_game"},
        {"K", "strikeouts_per_team_game"},
        {"BB", "walks_per_team_game"},
        {"2B", "doubles_per_team_game"},
        {"3B", "triples_per_team_game"},
        {"SB", "stolen_bases_per_team_game"},
        {"CS", "caught_stealing_per_team_game"},
        {"CG", "complete_games_per_team_game"},
        {"starters' innings a start", "starters_innings_per_start"},
        {"clubs' 2B", "club_doubles"},
        {"clubs' HR", "club_home_runs"},
        {"clubs' SB", "club_stolen_bases"},
    };
    const size_t width = std::size(columns) + 1;

    std::istringstream play(sourcefile("docs/play.md"));
    std::string line;
    int number = 0, rows = 0;
    bool intable = false;
    while (std::getline(play, line)) {
        number++;
        std::vector<std::string> row = cells(line);
        if (!intable) {
            intable = line.rfind("| | runs | avg |", 0) == 0;
            if (intable) {
                ASSERT_EQ(row.size(), width) << "docs/play.md line " << number << ", the season table's head";
                for (size_t i = 0; i < std::size(columns); i++)
                    ASSERT_EQ(row[i + 1], columns[i].column) << "docs/play.md line " << number << ", column " << i + 1;
            }
            continue;
        }
        if (line.empty() || line[0] != '|')
            break; // the table's end
        std::smatch m;
        if (row.empty() || !std::regex_match(row[0], m, std::regex("this build, seed ([0-9]+)")))
            continue;
        rows++;
        std::string command = "lbharness season --length 162 --seed " + m[1].str();
        HARNESSRUN r = run(HARNESS_Season, {"--length", "162", "--seed", m[1].str()}, root.c_str());
        ASSERT_EQ(r.status, 0) << command << "\n" << r.out;
        ASSERT_EQ(row.size(), width) << "docs/play.md line " << number << ": " << line;
        for (size_t i = 0; i < std::size(columns); i++) {
            std::string printed = seasonvalue(r.out, columns[i].key);
            if (row[i + 1] != printed)
                ADD_FAILURE() << "docs/play.md line " << number << " (" << row[0] << "), column " << columns[i].column
                              << ": the document says " << row[i + 1] << ", `" << command << "` prints "
                              << columns[i].key << ": " << printed;
        }
    }
    EXPECT_TRUE(intable) << "docs/play.md has no season table (a head \"| | runs | avg | ...\")";
    EXPECT_GT(rows, 0) << "docs/play.md's season table has no row \"this build, seed N\"";
}

// The figures table's row for this build, and the README's sentence that
// quotes it, against a fresh run of the script on the kit.
TEST_F(HarnessFiguresSlow, TheDocumentsShowWhatTheScriptsMeasure)
{
    std::string play = sourcefile("docs/play.md");
    std::smatch m;
    ASSERT_TRUE(std::regex_search(play, m, std::regex("\n(\\| [^|\n]*\\(this build\\) \\|[^\n]*)\n")))
        << "docs/play.md has no row for this build";
    std::string documented = m[1];
    std::vector<std::string> row = cells(documented);
    ASSERT_EQ(row.size(), 17u) << documented;

    const char *source = getenv("LB_SOURCE_DIR");
    std::string command = "cd '" + root + "' && sh '" + std::string(source != nullptr ? source : ".") +
                          "/tools/harness/playfigures.sh' '" + harnessbindir() + "/lbharness' '" + row[0] + "'";
    std::string printed = commandoutput(command);
    ASSERT_FALSE(printed.empty()) << command;
    if (printed.back() == '\n')
        printed.pop_back();
    EXPECT_EQ(printed, documented) << "the script's row, to put in docs/play.md and the README";

    // The README quotes the default preset's figures from that row.
    std::string readme = sourcefile("README.md");
    ASSERT_TRUE(std::regex_search(readme, m,
                                  std::regex("at\\s+the\\s+default\\s+preset\\s+([0-9.]+)\\s+runs,\\s+([0-9.]+)\\s+hits,"
                                             "\\s+([0-9.]+)\\s+home\\s+runs,\\s+([0-9.]+)\\s+strikeouts\\s+and\\s+"
                                             "([0-9.]+)\\s+walks\\s+a\\s+team-game,\\s+and\\s+([0-9/]+)\\s+games")))
        << "the README's figures sentence";
    std::vector<std::string> printedcells = cells(printed);
    ASSERT_EQ(printedcells.size(), 17u) << printed;
    for (int i = 1; i <= 6; i++)
        EXPECT_EQ(m[i].str(), printedcells[i]) << "README figure " << i;
}
