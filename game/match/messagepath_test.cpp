// Messages that name a file name it as the system opens it: a path a
// person can paste into a shell. The game builds its names from the
// folders of "install.dat" and "\" ("/tmp/kit/data\options.bin"); a
// message that repeated such a name pointed at no file.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>

#include "game/match/shelltest.h"

namespace {

// The path a message line names: the characters around the file's name
// up to the quotes, backquotes or blanks that bound it.
std::string namedpath(const std::string &line, const std::string &file)
{
    size_t at = line.find(file);
    if (at == std::string::npos)
        return std::string();
    auto bound = [](char c) { return c == '\'' || c == '`' || c == ' ' || c == '"'; };
    size_t from = at, to = at + file.size();
    while (from > 0 && !bound(line[from - 1]))
        from--;
    while (to < line.size() && !bound(line[to]))
        to++;
    return line.substr(from, to - from);
}

// The first line of the output that begins with the message's start.
std::string messageline(const std::string &output, const std::string &start)
{
    std::istringstream lines(output);
    std::string line;
    while (std::getline(lines, line))
        if (line.find(start) != std::string::npos)
            return line;
    return std::string();
}

void cut(const std::filesystem::path &path)
{
    std::filesystem::resize_file(path, std::filesystem::file_size(path) / 3);
}

} // namespace

// Each damaged file of the kit, the program run on it (to a game where
// the file is read there), and the message that names it: the path named
// holds no "\" and is the file on disk.
TEST(MessagePathsProgramSlow, ADamagedFileIsNamedAsTheSystemOpensIt)
{
    struct CASE {
        const char *file;    // in the kit (the start of the park archives' names)
        const char *find;    // a part of its name the message holds
        const char *message; // the start of the message that names it
        bool game;           // read only when a game starts
        std::function<void(const std::string &kit)> damage;
    } cases[] = {
        {"data/options.bin", "options.bin", "SETUPFE_ReadOptionsFile - FILE ", false,
         [](const std::string &kit) { std::ofstream(kit + "/data/options.bin") << "x"; }},
        {"data/grmodes.bin", "grmodes.bin", "GFXOPT - ", true,
         [](const std::string &kit) { std::ofstream(kit + "/data/grmodes.bin") << "x"; }},
        {"frontend/bgtype.fsh", "bgtype.fsh", "FELAYOUT_FindShapeFile - ", false,
         [](const std::string &kit) { cut(kit + "/frontend/bgtype.fsh"); }},
        // Every software park cut: whichever park the game is played in.
        {"stad/z", "stad", "PARK_Load - PARK ARCHIVE ", true,
         [](const std::string &kit) {
             for (const auto &e : std::filesystem::directory_iterator(kit + "/stad"))
                 if (e.path().extension() == ".viv")
                     cut(e.path());
         }},
    };
    for (const CASE &c : cases) {
        SCOPED_TRACE(c.file);
        std::string folder = makefolder("lbmessagepath");
        ASSERT_TRUE(KIT_WriteTestKit(folder, bindir()));
        c.damage(folder);
        std::string environment = "XDG_RUNTIME_DIR=" + folder + " LB_CLOCK=virtual LB_SEED=6";
        if (c.game)
            environment += " LB_INPUT='" + writeoneinningscript(folder) + "'";
        PROGRAMRUN run = runprogram(folder, environment);
        std::string line = messageline(run.output, c.message);
        ASSERT_FALSE(line.empty()) << run.output;
        std::string named = namedpath(line, c.find);
        ASSERT_FALSE(named.empty()) << line;
        EXPECT_EQ(named.find('\\'), std::string::npos) << line;
        std::filesystem::path path(named);
        if (path.is_relative())
            path = std::filesystem::path(folder) / "data" / path; // the program runs in its data folder
        EXPECT_TRUE(std::filesystem::is_regular_file(path)) << line;
        EXPECT_EQ(named.rfind(folder + "/" + c.file, 0), 0u) << line;
        std::filesystem::remove_all(folder);
    }
}
