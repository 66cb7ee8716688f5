// The figures docs/play.md and the README give for this build are what the
// commands beside them print: each command is run on the data kit and what
// it prints is compared with the documents' own, figure by figure.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <fstream>
#include <iterator>
#include <map>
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


// A figure or a table a document quotes, with the command beside it that
// prints it. The command is written as the document gives it after "cd
// build/kit && " (where an inline mention drops "../bin/", that is found
// too), and run in the kit's folder with the build's programs and the
// source tree's scripts.
struct QUOTED {
    const char *document; // from the source tree's root
    std::string command;
    std::string quoted;  // a pattern of the document: its groups are the figures (a space stands for
                         // any run of white space, so that a wrapped line still matches)
    std::string printed; // a pattern of the command's output: the groups of all its matches, in order
};

// The text with every run of white space (a line's end and a continuation
// backslash with it) made one space.
std::string flat(const std::string &text)
{
    std::string out;
    for (size_t i = 0; i < text.size(); i++) {
        bool space = isspace(static_cast<unsigned char>(text[i])) ||
                     (text[i] == '\\' && i + 1 < text.size() && text[i + 1] == '\n');
        if (!space)
            out += text[i];
        else if (out.empty() || out.back() != ' ')
            out += ' ';
    }
    return out;
}

std::string replaced(std::string text, const std::string &from, const std::string &to)
{
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

// A pattern of a markdown table's row, by a pattern of its label: each of
// its `cells` cells after the label whose number is in `wanted` (all when
// none is given) is a group.
std::string row(const std::string &label, int cells, std::vector<int> wanted = {})
{
    std::string pattern = "(?:^|\\n)\\| " + label + " \\|";
    for (int i = 0; i < cells; i++) {
        bool group = wanted.empty() || std::find(wanted.begin(), wanted.end(), i) != wanted.end();
        pattern += group ? " ([^|\\n]*?) \\|" : " [^|\\n]*? \\|";
    }
    return pattern;
}

// What a command prints, run once a test program however many figures
// quote it.
std::string printedby(const std::string &command, const std::string &kit)
{
    static std::map<std::string, std::string> printed;
    auto known = printed.find(command);
    if (known != printed.end())
        return known->second;
    const char *source = getenv("LB_SOURCE_DIR");
    std::string run = replaced(command, "../bin/", harnessbindir() + "/");
    run = replaced(run, "../../tools/", std::string(source != nullptr ? source : ".") + "/tools/");
    // A program that takes the single-instance lock takes it in the kit's
    // folder, not in the user's.
    return printed[command] = commandoutput("cd '" + kit + "' && export XDG_RUNTIME_DIR='" + kit + "' && " + run);
}

// Each figure of `figures` against what its command prints in the kit's
// folder `kit`. A figure that differs is named with its document and line,
// the command and what it printed, so that the new value can be put in.
void checkquoted(const std::vector<QUOTED> &figures, const std::string &kit)
{
    for (const QUOTED &f : figures) {
        std::string text = sourcefile(f.document);
        std::string shown = "cd build/kit && " + f.command;
        std::string inline_ = replaced(f.command, "../bin/", "");
        if (flat(text).find(flat(shown)) == std::string::npos && flat(text).find(flat(inline_)) == std::string::npos) {
            ADD_FAILURE() << f.document << " does not give the command `" << shown << "`";
            continue;
        }
        std::smatch quoted;
        if (!std::regex_search(text, quoted, std::regex(replaced(f.quoted, " ", "\\s+")))) {
            ADD_FAILURE() << f.document << " quotes no figures like /" << f.quoted << "/ (the figures of `" << shown
                          << "`)";
            continue;
        }
        std::string out = printedby(f.command, kit);
        std::vector<std::string> values;
        std::regex pattern(f.printed);
        for (std::sregex_iterator m(out.begin(), out.end(), pattern), end; m != end; ++m)
            for (size_t g = 1; g < m->size(); g++)
                values.push_back((*m)[g]);
        if (values.size() + 1 != quoted.size()) {
            ADD_FAILURE() << f.document << " quotes " << quoted.size() - 1 << " figures (\"" << quoted[0]
                          << "\"), and `" << shown << "` prints " << values.size() << " of /" << f.printed
                          << "/:\n"
                          << out;
            continue;
        }
        for (size_t g = 1; g < quoted.size(); g++) {
            std::string said = replaced(quoted[g], ",", ""); // 1,966 is 1966
            if (said != values[g - 1]) {
                size_t at = quoted.position(g), start = text.rfind('\n', at) + 1; // npos + 1 is 0
                long line = std::count(text.begin(), text.begin() + at, '\n') + 1;
                ADD_FAILURE() << f.document << " line " << line << " column " << at - start + 1 << " says "
                              << quoted[g] << " (figure " << g
                              << " of \"" << quoted[0] << "\"), `" << shown << "` prints " << values[g - 1];
            }
        }
    }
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


namespace {

// The commands the documents give, each run once where several figures
// quote it.
const std::string FIGURES = "sh ../../tools/harness/playfigures.sh ../bin/lbharness";
const std::string PRESETS =
    "for p in 0 1 2 3; do echo \"preset $p\"; sh ../../tools/harness/games.sh ../bin/lbharness 50 $p | tail -4; "
    "../bin/lbharness pitch --seed 1 --count 3000 --preset $p | tail -1 | "
    "awk -F'[ =]' '{ printf \"harness ball %.0f foul %.0f\\n\", 100 * $4 / $2, 100 * $10 / $2 }'; done";
const std::string PUTOUTS =
    "for i in $(seq 1 300); do h=$((i % 30)); a=$(((i * 7 + 3) % 30)); [ $h = $a ] && a=$(((a + 1) % 30)); "
    "../bin/lbharness game --home $h --away $a --seed $i --box; done | "
    "awk '/^box .* fielding:/ { f = 1; next } /^[a-z]/ { f = 0 } f { po[$(NF-4)] += $(NF-3); as[$(NF-4)] += $(NF-2) } "
    "/^result/ { g++ } END { n = split(\"C P 1B 2B SS 3B LF CF RF\", k, \" \"); "
    "printf \"| putouts |\"; for (i = 1; i <= n; i++) printf \" %.2f |\", po[k[i]] / (2 * g); "
    "printf \"\\n| assists |\"; for (i = 1; i <= n; i++) printf \" %.2f |\", as[k[i]] / (2 * g); print \"\" }'";
const std::string RUNSAHIT = "sh ../../tools/harness/games.sh ../bin/lbharness 50 | tail -1";
const std::string BATTING = "../bin/lbharness batting --seed 1 --count 3000 --swing ";
const std::string LEADS = "for k in 2 3 4 5 6 7 8 9; do ../bin/lbharness batting --seed 1 --count 1000 --swing ";
const std::string LOADED = "for s in 1 2 3 4; do ../bin/lbharness inplay --seed $s --count 5000 --runners 1,2,3 | tail -1; done";
const std::string TRIPLES = "for s in 6 7 8 9; do ../bin/lbharness inplay --seed $s --count 5000 --runners 1,2,3 | "
                            "awk '/ outs=3 / { t++ } /^plays=/ { c = $0 } END { print \"triple plays\", t + 0, c }'; done";
const std::string SEASONS =
    "for s in $(seq 1 24); do ../bin/lbharness season --length 162 --seed $s | grep at_bats; done | "
    "awk '/^at_bats:/ { n++; if ($2 != $5) differ++; if (n == 1 || $2 < low) low = $2; if ($2 > high) high = $2 } "
    "/^pitcher_at_bats_against:/ { if (m++ == 0 || $2 < least) least = $2; if ($2 > most) most = $2 } "
    "END { printf \"seasons %d differ %d at-bats %d to %d most against one pitcher %d to %d\\n\", n, differ, low, "
    "high, least, most }'";
const std::string PITCHES =
    "../bin/lbharness pitch --seed 1 --count 3000 | awk -F'[ =]' '/^pitch / && $8 == 10 { z++ } /^pitches=/ { printf "
    "\"pitches %d untouched %d flagged %d of %d (%.0f percent) off the zone %.0f percent balls %.0f percent\\n\", $2, "
    "$4 + $6 + $8, z, $2, 100 * z / $2, 100 - 100 * z / $2, 100 * $4 / $2 }'";
const std::string CARRIES = "for s in 25 35 40 45; do ../bin/lbharness ball --speed $s --heading 8192 --elevation 6372 "
                            "--park 0 | awk -F'[ =]' '/^ball / { printf \"%d units, %.0f ft\\n\", $3, $3 / 16 }'; done";
const std::string DERBY =
    "for w in 242 240 245; do sed \"s/^wait 242\\$/wait $w/\" ../../tools/harness/scripts/derbykeys.input > derby$w.input; "
    "LB_SEED=2 LB_CLOCK=virtual LB_INPUT=$PWD/derby$w.input ../bin/lbharness fe --play --dump | grep LNG1; "
    "rm derby$w.input; done";

// The row "this build" of the figures script's table: its 16 figures,
// those numbered in `wanted` as groups.
std::string thisbuild(std::vector<int> wanted) { return row("this build", 16, std::move(wanted)); }

// A preset's lines of PRESETS: pitches a team-game, the pitch mix, runs,
// hits, home runs, strikeouts and walks, and the harness's balls and fouls.
std::string preset(int p)
{
    return "preset " + std::to_string(p) +
           "\\ngame pitches [0-9]+ per team-game ([0-9.]+): ball ([0-9]+) strike ([0-9]+) foul ([0-9]+) inplay ([0-9]+)"
           "[^\\n]*\\ngames [^\\n]* runs ([0-9.]+) hits ([0-9.]+) home runs ([0-9.]+) strikeouts ([0-9.]+) walks "
           "([0-9.]+)[^\\n]*\\n[^\\n]*\\n[^\\n]*\\nharness ball ([0-9]+) foul ([0-9]+)";
}

// A batter's line of `lbharness batting`: swings, contacts, mean timing,
// exit speed, hits and home runs.
std::string batter(const std::string &who)
{
    return "(?:^|\\n)" + who +
           " pitches=[0-9]+ swings=([0-9]+) contacts=([0-9]+) [^\\n]*timing=(\\S+) speed=(\\S+) hits=([0-9]+) "
           "homeruns=([0-9]+)";
}

const std::string RESULT = "(?:^|\\n)result away ([0-9]+) [0-9]+ [0-9]+ home ([0-9]+) [0-9]+ [0-9]+ innings ([0-9]+)";

} // namespace

// The figures table's row for this build, what docs/play.md says of each
// figure in it, and the README's sentence that quotes it, against a fresh
// run of the script on the kit.
TEST_F(HarnessFiguresSlow, TheDocumentsShowWhatTheScriptsMeasure)
{
    checkquoted(
        {
            {"docs/play.md", FIGURES, row("[^|\\n]*\\(this build\\)", 16), thisbuild({})},
            {"README.md", FIGURES,
             "at the default preset ([0-9.]+) runs, ([0-9.]+) hits, ([0-9.]+) home runs, ([0-9.]+) strikeouts and "
             "([0-9.]+) walks a team-game, and ([0-9]+/[0-9]+) games",
             thisbuild({0, 1, 2, 3, 4, 5})},
            {"docs/play.md", FIGURES, "Met: swinging strikes \\(([0-9]+) against", thisbuild({8})},
            {"docs/play.md", FIGURES,
             "with runners on first and third \\((\\.[0-9]+)\\); errors \\(([0-9.]+) percent of balls in play "
             "charged; ([0-9.]+) a team-game",
             thisbuild({13, 14, 15})},
            {"docs/play.md", FIGURES, "Not met: extra-inning games. Fifty games cannot judge a mark of one in six "
                                      "\\(the table's ([0-9]+/[0-9]+),",
             thisbuild({5})},
            {"docs/play.md", FIGURES,
             "Over: hits on balls in play with the bases empty \\((\\.[0-9]+)\\) and with a runner on first "
             "\\((\\.[0-9]+)\\)",
             thisbuild({11, 12})},
            {"docs/play.md", FIGURES, "few runs \\(([0-9.]+) a team-game\\)", thisbuild({0})},
            {"docs/play.md", FIGURES, "Walks \\(([0-9.]+) against 3.4\\) and balls \\(([0-9]+) against",
             thisbuild({4, 6})},
            {"docs/play.md", FIGURES, "Called strikes \\(([0-9]+) against 17 percent\\), in play \\(([0-9]+) against 19\\)",
             thisbuild({7, 10})},
            {"docs/play.md", FIGURES, "against 19\\) and strikeouts \\(([0-9.]+) against 6.6\\)", thisbuild({3})},
            {"docs/play.md", FIGURES, "Fouls \\(([0-9]+) against 17 percent\\): the heading", thisbuild({9})},
            {"docs/play.md", FIGURES, "Home runs \\(([0-9.]+) against 1.04\\)", thisbuild({2})},
            {"docs/play.md", FIGURES, "doubles and [0-9]+ home runs \\(([0-9.]+) a team-game\\), the short carry",
             thisbuild({2})},
            {"docs/play.md", FIGURES, "Runs \\(([0-9.]+) against 4.79\\) follow from the walks and home runs above; "
                                      "hits \\(([0-9.]+) against 9.0\\)",
             thisbuild({0, 1})},
        },
        root);
}

// The presets table of docs/play.md, and the figures the documents take
// from it, against the games and pitches of each preset.
TEST_F(HarnessFiguresSlow, ThePresetsTableIsWhatItsGamesAndPitchesPrint)
{
    std::vector<QUOTED> figures = {
        {"README.md", PRESETS, "presets 2 and 3 the computer steers its pitches and ([0-9]+) and ([0-9]+) percent",
         "preset [23]\\ngame pitches [0-9]+ per team-game [0-9.]+: ball ([0-9]+)"},
        {"docs/play.md", PRESETS, "lasts under two pitches \\(([0-9.]+) pitches a team-game against about 146",
         "preset 1\\ngame pitches [0-9]+ per team-game ([0-9.]+):"},
        {"docs/play.md", PRESETS, "from the balls in play, ([0-9]+) percent of pitches in the games",
         "preset 1\\ngame pitches [^\\n]* inplay ([0-9]+)"},
        {"docs/play.md", PRESETS, "the balls at presets 2 and 3 \\(([0-9]+) and ([0-9]+) percent\\)",
         "preset [23]\\ngame pitches [0-9]+ per team-game [0-9.]+: ball ([0-9]+)"},
    };
    for (int p = 0; p <= 3; p++)
        figures.push_back({"docs/play.md", PRESETS, row(p == 1 ? "1 \\(default\\)" : std::to_string(p), 12), preset(p)});
    checkquoted(figures, root);
}

// Putouts and assists by position over three hundred games, the hits by
// kind and the runs a hit of the fifty, and the games the documents follow
// to their ends.
TEST_F(HarnessFiguresSlow, TheBoxScoreFiguresAreWhatTheirGamesPrint)
{
    checkquoted(
        {
            {"docs/play.md", PUTOUTS, row("putouts", 9) + row("assists", 9), row("putouts", 9) + row("assists", 9)},
            {"docs/play.md", PUTOUTS, "The pitchers make ([0-9.]+) putouts", row("putouts", 9, {1})},
            {"docs/play.md", RUNSAHIT, row("this build[^|\\n]*", 7),
             "hits ([0-9]+): singles ([0-9]+) doubles ([0-9]+) triples ([0-9]+) home runs ([0-9]+); runs ([0-9]+), "
             "([0-9.]+) a hit"},
            {"docs/play.md", RUNSAHIT, "score ([0-9.]+) runs a hit on this build", "([0-9.]+) a hit"},
            {"docs/play.md", RUNSAHIT, "the fifty games have ([0-9]+) doubles and ([0-9]+) home runs \\(",
             "doubles ([0-9]+) triples [0-9]+ home runs ([0-9]+)"},
            {"docs/play.md", "../bin/lbharness game --home 26 --away 6 --seed 31000595 --preset 2 --box",
             "--preset 2 --box \\(([0-9]+)-([0-9]+) in ([0-9]+) innings", RESULT},
            {"docs/play.md", "../bin/lbharness game --home 26 --away 6 --seed 31000595 --preset 2 --box",
             "Carl Norski's ([0-9]+) innings, ([0-9]+) hits? and ([0-9]+) strikeouts?",
             "\\n  Carl Norski +([0-9.]+) +([0-9]+) +[0-9]+ +[0-9]+ +([0-9]+) +[0-9]+\\n"},
            {"docs/play.md", "../bin/lbharness game --home 15 --away 29 --seed 1056",
             "goes to the base the runner must go back to, it ends ([0-9]+)-([0-9]+) in ([0-9]+) innings", RESULT},
            {"docs/play.md", "../bin/lbharness game --home 11 --away 21 --seed 564969645 --preset 3",
             "longer comes to that play, and ends ([0-9]+)-([0-9]+) in ([0-9]+) innings",
             RESULT},
            {"README.md", "../bin/lbharness game --home 3 --away 7 --seed 2 --leave 9",
             "--leave 9` shows both pitches ([0-9]+) ticks on", "going on: pitch after ([0-9]+)"},
            {"README.md", "../bin/lbharness game --home 3 --away 7 --seed 2 --leave 9",
             "--leave 9` shows both pitches ([0-9]+) ticks on", "resumed: [^\\n]* pitch after ([0-9]+)"},
        },
        root);
}

// A person at bat beside the computer's batter: the table of the four
// swings, and the presses tick by tick.
TEST_F(HarnessFiguresSlow, TheBattingFiguresAreWhatTheBattingCommandPrints)
{
    checkquoted(
        {
            {"docs/play.md", BATTING + "normal", row("the computer's batter", 6), batter("computer")},
            {"docs/play.md", BATTING + "normal", "meets the ball late \\((-[0-9.]+): his perceived speed",
             "(?:^|\\n)computer [^\\n]* timing=(\\S+)"},
            {"docs/play.md", BATTING + "normal", row("a person, normal swing \\(S\\)", 6), batter("person")},
            {"docs/play.md", BATTING + "normal --up", row("a person, normal swing, stick up", 6), batter("person")},
            {"docs/play.md", BATTING + "power", row("a person, power swing \\(A\\)", 6), batter("person")},
            {"docs/play.md", BATTING + "power --up", row("a person, power swing, stick up", 6), batter("person")},
            {"docs/play.md", LEADS + "power --up --lead $k | grep person; done", row("contacts", 8),
             "person [^\\n]* contacts=([0-9]+)"},
            {"docs/play.md", LEADS + "power --up --lead $k | grep person; done", row("mean timing", 8),
             "person [^\\n]* timing=(\\S+)"},
            {"docs/play.md", LEADS + "power --up --lead $k | grep person; done", row("hits", 8),
             "person [^\\n]* hits=([0-9]+)"},
            {"docs/play.md", LEADS + "power --up --lead $k | grep person; done", row("home runs", 8),
             "person [^\\n]* homeruns=([0-9]+)"},
            {"docs/play.md", LEADS + "normal --lead $k | grep person; done",
             "hits ([0-9,]+), ([0-9,]+), ([0-9,]+), ([0-9,]+), ([0-9,]+), ([0-9,]+), ([0-9,]+) and ([0-9,]+) for K = 2 "
             "to 9",
             "person [^\\n]* hits=([0-9]+)"},
        },
        root);
}

// Balls in play with the bases loaded: the collisions at the plate, the
// longest plays and the triple plays.
TEST_F(HarnessFiguresSlow, TheInPlayFiguresAreWhatTheInPlayCommandPrints)
{
    checkquoted(
        {
            {"docs/play.md", LOADED,
             "no run past the holder at step 18, and give ([0-9]+), ([0-9]+), ([0-9]+) and ([0-9]+) on this build",
             "collisions=([0-9]+)"},
            {"docs/play.md", LOADED, "the longest plays of seeds 1 to 4 now take ([0-9,]+), ([0-9,]+), ([0-9,]+) and ([0-9,]+) ticks",
             "longest=([0-9]+)"},
            {"docs/play.md", TRIPLES, "The same runs now give ([0-9]+), ([0-9]+), ([0-9]+) and ([0-9]+) triple plays",
             "triple plays ([0-9]+)"},
            {"docs/play.md", TRIPLES, "seeds 6 to 9 collide at the plate ([0-9]+), ([0-9]+), ([0-9]+) and ([0-9]+) times",
             "collisions=([0-9]+)"},
            {"docs/play.md", "../bin/lbharness inplay --seed 2 --count 498 --runners 1,2,3",
             "plays its 498 plays to their end \\(the longest ([0-9,]+) ticks\\)", "longest=([0-9]+)"},
        },
        root);
}

// Where the computer's pitches go: those that reach the plate untouched,
// those the zone test flags, and the balls.
TEST_F(HarnessFiguresSlow, ThePitchFiguresAreWhatThePitchCommandPrints)
{
    // The flagged share, the flagged pitches and all of them, in the
    // order the documents give them.
    const std::string flagged = "flagged (?=[0-9]+ of [0-9]+ \\(([0-9]+) percent)([0-9]+) of ([0-9]+)";
    checkquoted(
        {
            {"docs/play.md", PITCHES, "--count 3000` \\(([0-9,]+) pitches, ([0-9,]+) of them reaching the plate untouched",
             "pitches ([0-9]+) untouched ([0-9]+)"},
            {"docs/play.md", PITCHES, "([0-9]+) percent flagged \\(([0-9,]+) of ([0-9,]+)\\)", flagged},
            {"docs/play.md", PITCHES, "so ([0-9]+) percent of pitches cross it somewhere \\(([0-9,]+) of ([0-9,]+)\\)",
             flagged},
            {"docs/play.md", PITCHES, "a zone 64 units deep, so ([0-9]+) percent of pitches pass through",
             "\\(([0-9]+) percent\\)"},
            {"docs/play.md", PITCHES, "took every pitch off the zone would see ([0-9]+) percent balls",
             "off the zone ([0-9]+) percent"},
            {"docs/play.md", PITCHES, "balls are ([0-9]+) percent of all pitches", "balls ([0-9]+) percent"},
        },
        root);
}

// Twenty-four seasons' at-bats, and the carry of a batted ball.
TEST_F(HarnessFiguresSlow, TheSeasonsAndCarriesAreWhatTheirCommandsPrint)
{
    checkquoted(
        {
            {"docs/play.md", SEASONS,
             "In ([0-9]+) seasons, seeds 1 to 24, the two sums differ in ([0-9]+) \\(([0-9,]+) to ([0-9,]+) at-bats\\), "
             "and the most against one pitcher is ([0-9,]+) to ([0-9,]+)",
             "seasons ([0-9]+) differ ([0-9]+) at-bats ([0-9]+) to ([0-9]+) most against one pitcher ([0-9]+) to "
             "([0-9]+)"},
            {"docs/play.md", CARRIES,
             "25 units a tick at 35 degrees first lands ([0-9,]+) units \\(([0-9]+) ft\\) out; 35 at ([0-9,]+) units "
             "\\(([0-9]+) ft\\), 40 at ([0-9,]+) \\(([0-9]+) ft\\) .* 45 at ([0-9,]+) \\(([0-9]+) ft\\)",
             "([0-9]+) units, ([0-9]+) ft"},
        },
        root);
}

// What the person's scripts do: the pitches of the overlays' script, and
// the derby batter's first swing pressed a tick sooner, on the tick and
// two ticks later.
TEST_F(HarnessFiguresSlow, TheScriptedFiguresAreWhatTheirScriptsPlay)
{
    checkquoted(
        {
            {"README.md", "grep -c '^# S held' ../../tools/harness/scripts/overlays-help.input",
             "within the script's ([0-9]+) pitches", "^([0-9]+)"},
            {"docs/play.md", DERBY,
             "the ball goes out, ([0-9]+) ft; a tick sooner \\([^)]*\\) it is met early and flies ([0-9]+) ft, two "
             "ticks later \\([^)]*\\) ([0-9]+) ft",
             "text LNG1 \"([0-9]+)\""},
        },
        root);
}
