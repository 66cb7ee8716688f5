// What another user may plant in a set's folder before the kit writes it:
// links at the note's names and at a data file's, a link or a folder of
// his at a folder's name or at the set's own, a note of his. Whatever the
// kit does with them, nothing outside the set changes, and a write it
// refuses leaves the set as it was.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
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

// What another user does while the set's files are looked at (after the
// note's name was), and the small set written after it.
std::function<void()> meanwhile;
int twofilesmeanwhile(const std::string &base)
{
    if (meanwhile)
        meanwhile();
    return twofiles(base);
}

// Every entry under root, links not followed: its kind and mode, owner,
// number and bytes (a link's target). A file written again, even with the
// same bytes, is another entry.
std::map<std::string, std::string> entries(const std::string &root)
{
    std::map<std::string, std::string> found;
    for (const auto &e : fs::recursive_directory_iterator(root)) {
        struct stat st;
        if (lstat(e.path().c_str(), &st) != 0)
            continue;
        std::string what = std::to_string(st.st_mode) + " " + std::to_string(st.st_uid) + " " + std::to_string(st.st_ino);
        if (S_ISREG(st.st_mode))
            what += " " + slurp(e.path().string());
        if (S_ISLNK(st.st_mode))
            what += " -> " + fs::read_symlink(e.path()).string();
        found[e.path().string()] = what;
    }
    return found;
}

using KitInstallFile = TempFolderTest;

TEST_F(KitInstallFile, NothingOutsideTheSetChangesWhateverIsPlantedInIt)
{
    enum { OTHERUSER = 65533 };
    const std::string pub = folder + "/pub", kit = pub + "/kit", outside = folder + "/outside", mine = folder + "/mine";
    const std::string victim = outside + "/victim", theirs = kit + "/pbyp";
    auto link = [&](const std::string &name, const std::string &target) {
        fs::remove_all(name);
        fs::create_symlink(target, name);
    };
    // Another user's entry (as root; a run as a user keeps his own, and
    // skips the cases that need another's).
    auto his = [&](const std::string &name, mode_t mode) {
        if (geteuid() == 0) {
            ASSERT_EQ(lchown(name.c_str(), OTHERUSER, OTHERUSER), 0);
        }
        if (mode != 0) {
            ASSERT_EQ(chmod(name.c_str(), mode), 0);
        }
    };
    struct {
        const char *name;
        std::function<void()> plant;
        int written;
        std::string said;
        bool anotheruser;     // runs only as root
        std::string root = ""; // the set's folder as given, when not kit
        std::function<void()> during = nullptr; // done while the set's files are looked at
    } cases[] = {
        {"his link at install.dat.new",
         [&] {
             link(kit + "/install.dat.new", victim);
             his(kit + "/install.dat.new", 0);
         },
         0, "stands at " + kit + "/install.dat.new", false},
        {"a link at install.dat", [&] { link(kit + "/install.dat", victim); }, 1, "", false},
        {"a link at a data file's name", [&] { link(kit + "/data/zfetext.eng", victim); }, 1, "", false},
        {"his link at a data folder's name",
         [&] {
             link(theirs, outside);
             his(theirs, 0);
         },
         0, "it is a link, not a folder", false},
        {"his folder at a data folder's name",
         [&] {
             std::ofstream(theirs + "/zpbypdem.off") << "his";
             his(theirs, 0777);
         },
         0, "the folder belongs to another user", true},
        {"his link at the set's folder, to a folder of his",
         [&] {
             his(outside, 0777);
             link(kit, outside);
             his(kit, 0);
         },
         0, "'" + kit + "' IS ANOTHER USER'S LINK", true},
        {"his folder at the set's folder", [&] { his(kit, 0777); }, 0, "the folder belongs to another user", true},
        {"a link at the set's folder in a folder others may write",
         [&] {
             fs::create_directories(mine);
             link(kit, mine);
             ASSERT_EQ(chmod(pub.c_str(), 0777), 0);
         },
         0, "'" + kit + "' IS A LINK IN A FOLDER ANOTHER USER MAY WRITE", false},
        {"a link at a folder above the set's in a folder others may write",
         [&] {
             his(outside, 0777);
             link(pub, outside);
             ASSERT_EQ(chmod(folder.c_str(), 0777), 0);
         },
         0, "'" + pub + "' IS A LINK IN A FOLDER ANOTHER USER MAY WRITE", false},
        // A sticky folder (the machine's common one) lets no other user
        // rename the user's link away: his own, to his own set, is his
        // doing and is followed; another user's is not.
        {"the user's own link in a sticky folder to his set",
         [&] {
             fs::rename(pub, mine);
             fs::create_symlink(mine, pub);
             ASSERT_EQ(chmod(folder.c_str(), 01777), 0);
         },
         1, "", false},
        {"his link in a sticky folder at a folder above the set's",
         [&] {
             his(outside, 0777);
             link(pub, outside);
             his(pub, 0);
             ASSERT_EQ(chmod(folder.c_str(), 01777), 0);
         },
         0, "'" + pub + "' IS ANOTHER USER'S LINK", true},
        {"his install.dat in the user's folder others may write",
         [&] {
             fs::remove(kit + "/install.dat");
             std::ofstream(kit + "/install.dat") << "his note";
             his(kit + "/install.dat", 0);
             ASSERT_EQ(chmod(kit.c_str(), 0777), 0);
         },
         0, "cannot write " + kit + "/install.dat: it belongs to another user", true},
        // In a data folder the user's group may write, what another user
        // puts at a data file's name is met before the old note goes.
        {"his pipe at a data file's name in a folder the user's group may write",
         [&] {
             ASSERT_EQ(chmod((kit + "/data").c_str(), 0770), 0);
             fs::remove(kit + "/data/zfetext.eng");
             ASSERT_EQ(mkfifo((kit + "/data/zfetext.eng").c_str(), 0666), 0);
             his(kit + "/data/zfetext.eng", 0);
         },
         0, "cannot write " + kit + "/data/zfetext.eng: it is a pipe, not a file\n", true},
        {"his folder at a data file's name in a folder the user's group may write",
         [&] {
             ASSERT_EQ(chmod(theirs.c_str(), 0770), 0);
             fs::remove(theirs + "/zpbypdem.off");
             fs::create_directory(theirs + "/zpbypdem.off");
             his(theirs + "/zpbypdem.off", 0777);
         },
         0, "cannot write " + theirs + "/zpbypdem.off: it is a folder\n", true},
        {"his file at a data file's name in a folder the user's group may write",
         [&] {
             ASSERT_EQ(chmod((kit + "/data").c_str(), 0770), 0);
             fs::remove(kit + "/data/zfetext.eng");
             std::ofstream(kit + "/data/zfetext.eng") << "his";
             his(kit + "/data/zfetext.eng", 0);
         },
         0, "cannot write " + kit + "/data/zfetext.eng: it belongs to another user; it is left as it is\n", true},
        // His note put at the note's name after it was looked at (the
        // set's folder 0770, his group the user's) is his: it stays.
        {"his note put at install.dat after it was looked at",
         [&] { ASSERT_EQ(chmod(kit.c_str(), 0770), 0); }, 0,
         "cannot remove " + kit + "/install.dat: another file was put at its name after it was looked at; it is left "
         "as it is\n",
         true, "",
         [&] {
             fs::remove(kit + "/install.dat");
             std::ofstream(kit + "/install.dat") << "his note";
             his(kit + "/install.dat", 0);
         }},
        // ".." after a link leads where the link's target's parent is:
        // the link is judged on the way all the same.
        {"his link above the set's folder, named through '..'",
         [&] {
             his(outside, 0777);
             link(pub, outside);
             his(pub, 0);
             ASSERT_EQ(chmod(folder.c_str(), 0777), 0);
         },
         0, "'" + pub + "' IS ", false, pub + "/x/../kit"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        if (c.anotheruser && geteuid() != 0) {
            std::cout << "  (not run as root: no entry of another user can be made for '" << c.name << "')\n";
            continue;
        }
        ASSERT_EQ(chmod(folder.c_str(), 0700), 0);
        for (const std::string &made : {pub, outside, mine})
            fs::remove_all(made);
        fs::create_directories(outside);
        std::ofstream(victim) << "the victim's own bytes";
        ASSERT_TRUE(KIT_WriteSet(kit, folder, twofiles));
        const std::string note = slurp(kit + "/install.dat");
        c.plant();
        auto before = entries(folder);
        meanwhile = c.during;
        testing::internal::CaptureStderr();
        int written = KIT_WriteSet(c.root.empty() ? kit : c.root, folder, twofilesmeanwhile);
        std::string said = testing::internal::GetCapturedStderr();
        meanwhile = nullptr;
        EXPECT_EQ(written, c.written) << said;
        EXPECT_NE(said.find(c.said), std::string::npos) << said;
        // Nothing outside the set changed, and no file waits beside.
        EXPECT_EQ(slurp(victim), "the victim's own bytes");
        size_t outsidefiles = 0;
        for (const auto &e : fs::directory_iterator(outside))
            outsidefiles += e.path() == victim ? 0 : 1;
        EXPECT_EQ(outsidefiles, 0u);
        EXPECT_FALSE(fs::exists(fs::symlink_status(kit + "/data/zfetext.eng.new")));
        if (c.written) {
            // A set written whole is the set's own files.
            EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(kit + "/install.dat")));
            EXPECT_EQ(slurp(kit + "/install.dat"), note);
            EXPECT_EQ(slurp(kit + "/data/zfetext.eng"), "text");
        } else {
            // One refused leaves every entry as it stood: a set that
            // worked keeps its note, the same bytes, and his entries are
            // his as they were (his note, put there meanwhile, too).
            auto after = entries(folder);
            if (c.during) {
                struct stat st;
                ASSERT_EQ(lstat((kit + "/install.dat").c_str(), &st), 0);
                EXPECT_EQ(st.st_uid, (uid_t)OTHERUSER);
                EXPECT_EQ(slurp(kit + "/install.dat"), "his note");
                before.erase(kit + "/install.dat");
                after.erase(kit + "/install.dat");
            }
            EXPECT_EQ(after, before);
        }
    }
}

} // namespace
