// What another user may plant in a set's folder before the kit writes it:
// links at the note's names and at a data file's, a link or a folder of
// his at a folder's name. Whatever the kit does with them, nothing outside
// the set changes.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

#include "lib/cmn/tempfolder.h"
#include "tools/datakit/datakit.h"

namespace fs = std::filesystem;

namespace {

std::string slurp(const std::string &path)
{
    std::ifstream f(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
}

// A small set: one file in the data folder, one in the play-by-play folder.
int twofiles(const std::string &base)
{
    return KIT_WriteBytes(base + "/data/zfetext.eng", "text", 4) && KIT_WriteBytes(base + "/pbyp/zpbypdem.off", "", 0);
}

using KitInstallFile = TempFolderTest;

TEST_F(KitInstallFile, NothingOutsideTheSetChangesWhateverIsPlantedInIt)
{
    enum { OTHERUSER = 65533 };
    const std::string kit = folder + "/kit", outside = folder + "/outside";
    const std::string victim = outside + "/victim", theirs = kit + "/pbyp";
    auto link = [&](const std::string &name, const std::string &target) {
        fs::remove(name);
        fs::create_symlink(target, name);
    };
    struct {
        const char *name;
        std::function<void()> plant;
        int written;
        std::string said;
    } cases[] = {
        {"a link at install.dat.new", [&] { link(kit + "/install.dat.new", victim); }, 0,
         "stands at " + kit + "/install.dat.new"},
        {"a link at install.dat", [&] { link(kit + "/install.dat", victim); }, 1, ""},
        {"a link at a data file's name", [&] { link(kit + "/data/zfetext.eng", victim); }, 1, ""},
        {"a link at a data folder's name",
         [&] {
             fs::remove_all(theirs);
             link(theirs, outside);
         },
         0, "it is a link, not a folder"},
        {"another user's folder at a data folder's name",
         [&] {
             std::ofstream(theirs + "/zpbypdem.off") << "his";
             ASSERT_EQ(chown(theirs.c_str(), OTHERUSER, OTHERUSER), 0);
             ASSERT_EQ(chmod(theirs.c_str(), 0777), 0);
         },
         0, "the folder belongs to another user"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        if (c.said.find("another user") != std::string::npos && geteuid() != 0) {
            std::cout << "  (not run as root: no folder of another user can be made for '" << c.name << "')\n";
            continue;
        }
        fs::remove_all(kit);
        fs::remove_all(outside);
        fs::create_directories(outside);
        std::ofstream(victim) << "the victim's own bytes";
        ASSERT_TRUE(KIT_WriteSet(kit, folder, twofiles));
        c.plant();
        testing::internal::CaptureStderr();
        int written = KIT_WriteSet(kit, folder, twofiles);
        std::string said = testing::internal::GetCapturedStderr();
        EXPECT_EQ(written, c.written) << said;
        EXPECT_NE(said.find(c.said), std::string::npos) << said;
        // Nothing outside the set changed, and no file waits beside.
        EXPECT_EQ(slurp(victim), "the victim's own bytes");
        size_t outsidefiles = 0;
        for (const auto &e : fs::directory_iterator(outside))
            outsidefiles += e.path() == victim ? 0 : 1;
        EXPECT_EQ(outsidefiles, 0u);
        EXPECT_FALSE(fs::exists(fs::symlink_status(kit + "/data/zfetext.eng.new")));
        // A set written whole is the set's own files; one refused has no note.
        EXPECT_EQ(fs::is_regular_file(fs::symlink_status(kit + "/install.dat")), c.written == 1);
        if (c.written) {
            EXPECT_EQ(slurp(kit + "/data/zfetext.eng"), "text");
        }
        if (c.said.find("another user") != std::string::npos) {
            EXPECT_EQ(slurp(theirs + "/zpbypdem.off"), "his");
        }
    }
}

} // namespace
