// The figures docs/play.md and the README give for this build are what
// tools/harness/playfigures.sh prints: the script is run on the data kit
// and its row is compared with the documents' own.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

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

} // namespace

using HarnessFiguresSlow = HarnessKitTest;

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
