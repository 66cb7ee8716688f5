// Folders judged by what is open: whether another user may write a folder
// (or move it away and put his own at its name), and a pinned folder used
// as it was opened whatever is moved to its name since.
#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "lib/cmn/entryrule.h"
#include "lib/cmn/file.h"
#include "lib/cmn/filetest.h"
#include "lib/cmn/loadfile.h"

namespace {

class FolderOwn : public TempFolderTest {
protected:
    void SetUp() override
    {
        TempFolderTest::SetUp();
        ASSERT_NE(initmem(), 0);
    }
};

KITBYTES filebytes(const std::string &path)
{
    std::ifstream f(path, std::ios::binary);
    return KITBYTES(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
}

} // namespace

// A private folder (0700, the user's) counts as shared when another user
// may move it away and put his own at its name: it, or a folder above it,
// stands in a folder his group or everyone may write without the sticky
// bit, or in a folder of his; reached through a link, where the link
// stands counts too (a link there is not followed at all). There a link
// is never followed.
TEST_F(FolderOwn, AFolderAnotherUserMayMoveAwayIsJudgedShared)
{
    enum { MINE = -1 };
    struct {
        const char *what;
        mode_t top, middle; // top/middle/saves, saves 0700
        int middleowner;    // MINE, or another user's number
        bool throughlink;   // saves reached through a link in top
        bool shared;
    } cases[] = {
        {"private all the way", 0700, 0755, MINE, false, false},
        {"a parent the group may write", 0700, 0770, MINE, false, true},
        {"a parent all may write", 0700, 0777, MINE, false, true},
        {"a parent all may write, sticky", 0700, 01777, MINE, false, false},
        {"a parent the group may write, sticky", 0700, 01770, MINE, false, false},
        {"a parent another user owns", 0700, 0755, SHAREDUSER_B, false, true},
        {"a grandparent the group may write", 0770, 0755, MINE, false, true},
        {"a link in a folder the group may write", 0770, 0700, MINE, true, true},
        {"a link in a private folder", 0700, 0700, MINE, true, false},
    };
    const KITBYTES secret = patterned(64, 7);
    writebytes("secret", secret);
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        if (c.middleowner != MINE && geteuid() != 0)
            continue; // another user's folder needs root to make
        std::error_code ec;
        std::filesystem::remove_all("top", ec);
        ASSERT_TRUE(std::filesystem::create_directories("top/middle/saves"));
        ASSERT_EQ(chmod("top/middle/saves", 0700), 0);
        ASSERT_EQ(chmod("top/middle", c.middle), 0);
        ASSERT_EQ(chown("top/middle", c.middleowner == MINE ? geteuid() : (uid_t)c.middleowner, getegid()), 0);
        ASSERT_EQ(chmod("top", c.top), 0);
        std::string saves = "top/middle/saves";
        if (c.throughlink) {
            ASSERT_EQ(symlink("middle/saves", "top/saves"), 0);
            saves = "top/saves";
        }
        ASSERT_EQ(symlink((folder + "/secret").c_str(), "top/middle/saves/SEASON.DIR"), 0);
        std::string name = saves + "/SEASON.DIR";
        EXPECT_EQ(foldershared(name.c_str()), c.shared ? 1 : 0);
        EXPECT_EQ(fileownership(name.c_str()), c.shared ? FILEOWN_LINK : FILEOWN_YES);
        struct stat st;
        int descriptor = fileopenown(name.c_str(), 0, &st);
        int error = errno;
        EXPECT_EQ(descriptor >= 0, !c.shared) << "the link followed";
        if (descriptor >= 0)
            close(descriptor);
        else
            EXPECT_EQ(error, ELOOP);
        // Pinned, the folder is judged the same; one reached through a
        // link where another user may write is not reached at all.
        bool refused = c.throughlink && c.top != 0700;
        ASSERT_EQ(pinfolder(saves.c_str()), refused ? 0 : 1);
        EXPECT_EQ(foldershared(name.c_str()), c.shared ? 1 : 0);
        if (!refused)
            unpinfolder(saves.c_str());
    }
    EXPECT_EQ(filebytes("secret"), secret);
}

// A folder pinned for a piece of work is the one every name in it reaches
// until it is let go, however the name is written: another user who moves
// it (or the folder above it) away and puts in its place a folder whose
// files are links to the user's private file leads no read, listing,
// save, rename or removal there. A name in another case is matched on
// disk once, at the pin: his folder at the name's own spelling, which a
// match made again would take, is not. Let go, the name is judged afresh.
TEST_F(FolderOwn, APinnedFolderIsUsedAsItWasOpenedWhateverIsMovedToItsName)
{
    struct {
        const char *spelled; // the folder group/saves as the program names it
        const char *moved;   // what the other user moves away
    } cases[] = {
        {"group/saves", "group/saves"},   {"group/saves/", "group/saves"}, {"./group/./saves", "group/saves"},
        {"group//saves", "group/saves"},  {"GROUP/Saves", "group/saves"},  {"group\\saves\\", "group/saves"},
        {"group/saves/", "group"},        {"./group/saves", "group"},      {"group//saves//", "group"},
        {"Group/SAVES", "group"},
    };
    const KITBYTES secret = patterned(1240, 7), directory = patterned(1240, 1), slot = patterned(500, 2),
                   saved = patterned(300, 3);
    writebytes("secret", secret);
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.spelled) + ", " + c.moved + " moved");
        std::error_code ec;
        std::filesystem::remove_all("moved away", ec);
        std::filesystem::remove_all("group", ec);
        std::filesystem::remove_all("GROUP", ec);
        std::filesystem::remove_all("Group", ec);
        ASSERT_TRUE(std::filesystem::create_directories("group/saves"));
        ASSERT_EQ(chmod("group/saves", 0700), 0);
        writebytes("group/saves/SEASON.DIR", directory);
        writebytes("group/saves/SEAS01.SAV", slot);
        writebytes("group/saves/SEAS02.SAV", slot);
        const std::string in = std::string(c.spelled) + "/";
        // His folder at the name as spelled: a by-name match finds it first.
        std::string his = c.spelled;
        for (char &ch : his)
            ch = ch == '\\' ? '/' : ch;
        const std::string kept = std::string("moved away") + (std::string(c.moved) == "group" ? "/saves" : "");

        ASSERT_EQ(pinfolder(c.spelled), 1);
        std::filesystem::rename(c.moved, "moved away");
        ASSERT_TRUE(std::filesystem::create_directories(his));
        for (auto up = std::filesystem::path(his).lexically_normal(); !up.empty(); up = up.parent_path())
            ASSERT_EQ(chmod(up.c_str(), 0700), 0) << up; // private: its links are followed once let go
        for (const char *name : {"SEASON.DIR", "SEAS01.SAV", "SEAS02.SAV", "SEASON.DIR.new"})
            std::filesystem::create_symlink(folder + "/secret", his + "/" + name);
        const std::string planted = folderholds(his);

        KITBYTES bytes(1240);
        int64_t size = 0;
        EXPECT_EQ(loadfileown((in + "SEASON.DIR").c_str(), bytes.data(), 1240, &size, 0), 1240);
        EXPECT_EQ(bytes, directory) << "read from the folder opened";
        char local[FILE_NAMEMAX];
        ASSERT_TRUE(filelocalname(c.spelled, local, sizeof local));
        std::vector<std::string> names;
        ASSERT_EQ(listfolder(local, &names), 1);
        std::sort(names.begin(), names.end());
        EXPECT_EQ(names, (std::vector<std::string>{"SEAS01.SAV", "SEAS02.SAV", "SEASON.DIR"}));
        ASSERT_TRUE(filelocalname((in + "SEAS01.SAV").c_str(), local, sizeof local));
        EXPECT_EQ(std::string(local), "group/saves/SEAS01.SAV") << "the folder used, as the log names it";
        EXPECT_EQ(fileownership(local), FILEOWN_YES);
        struct stat st;
        ASSERT_EQ(filestatlocal(local, &st, 0), 0);
        EXPECT_TRUE(S_ISREG(st.st_mode));
        EXPECT_EQ(savefileadrnocheck((in + "SEASON.DIR").c_str(), saved.data(), 300), 300);
        EXPECT_EQ(savefilebeside((in + "SEAS01.SAV").c_str(), saved.data(), 300), 300);
        EXPECT_EQ(savefilepending((in + "SEAS01.SAV").c_str()), 300);
        EXPECT_EQ(savefilediscard((in + "SEAS01.SAV").c_str()), 1);
        int lock = lockfolder(c.spelled);
        EXPECT_GT(lock, 0);
        unlockfolder(lock);
        EXPECT_EQ(folderholds(his), planted) << "the folder put in its place";
        EXPECT_EQ(filebytes(kept + "/SEASON.DIR"), saved);
        EXPECT_FALSE(std::filesystem::exists(kept + "/SEAS01.SAV.new"));
        EXPECT_FALSE(std::filesystem::exists(kept + "/FOLDER.LCK"));

        unpinfolder(c.spelled);
        EXPECT_EQ(loadfileown((in + "SEASON.DIR").c_str(), bytes.data(), 1240, &size, 0), 1240)
            << "a private folder's link";
        EXPECT_EQ(bytes, secret);
    }
    EXPECT_EQ(filebytes("secret"), secret);
}

// A link on the way to a folder is followed only where no other user may
// have aimed it: never in a folder his group may write (even the user's
// own link: he may rename it away and put his own), never his link in a
// folder of mode 1777; the user's own there, and his link in his private
// folder, are followed. A link refused is named, and no folder is made
// through it. (Run as root: the two users are copies of the test.)
TEST_F(FolderOwn, ALinkOnTheWayToAFolderIsFollowedOnlyWhereNoOtherUserMayHaveAimedIt)
{
    if (geteuid() != 0)
        GTEST_SKIP() << "two users need root";
    struct {
        const char *holder; // where the link stands, to the user's private folder
        uid_t maker;
        bool followed;
    } cases[] = {
        {"group", SHAREDUSER_B, false}, {"group", SHAREDUSER_A, false}, {"sticky", SHAREDUSER_B, false},
        {"sticky", SHAREDUSER_A, true}, {"home", SHAREDUSER_A, true},
    };
    const std::string privatefolder = folder + "/private";
    for (const auto &c : cases) {
        const std::string link = std::string(c.holder) + "/saves";
        SCOPED_TRACE(link + (c.maker == SHAREDUSER_A ? ", the user's link" : ", another user's link"));
        std::error_code ec;
        for (const char *name : {"group", "sticky", "home", "private"})
            std::filesystem::remove_all(name, ec);
        ASSERT_TRUE(makesharedfolder("group", false));
        ASSERT_TRUE(makesharedfolder("sticky", true));
        for (const char *name : {"home", "private"}) {
            ASSERT_TRUE(std::filesystem::create_directory(name));
            ASSERT_EQ(chown(name, SHAREDUSER_A, SHAREDUSER_A), 0);
            ASSERT_EQ(chmod(name, 0700), 0);
        }
        bool skipped = false;
        auto makelink = [&]() -> std::vector<std::string> {
            return {std::to_string(symlink(privatefolder.c_str(), link.c_str()))};
        };
        ASSERT_EQ(asshareduser(c.maker, makelink, &skipped), std::vector<std::string>{"0"});
        std::vector<std::string> did = asshareduser(
            SHAREDUSER_A,
            [&]() -> std::vector<std::string> {
                std::string refused;
                int opened = folderwalk(link.c_str(), &refused);
                if (opened >= 0)
                    close(opened);
                int made = makeownfolder((link + "/made").c_str());
                return {std::to_string(opened >= 0), refused, std::to_string(made)};
            },
            &skipped);
        ASSERT_FALSE(skipped);
        const bool sticky = c.holder == std::string("sticky");
        const std::string named =
            "'" + link + "' IS " + (sticky ? "ANOTHER USER'S LINK" : "A LINK IN A FOLDER ANOTHER USER MAY WRITE");
        const char *const yes = c.followed ? "1" : "0";
        EXPECT_EQ(did, (std::vector<std::string>{yes, c.followed ? "" : named, yes}));
        EXPECT_EQ(std::filesystem::exists("private/made"), c.followed) << "a folder made through the link";
    }
}

// A removal by name asks the rule of what stands there: a plain file goes
// in the user's own private folder whoever left it (the administrator
// who ran the game there), and in a group's folder only the user's own;
// a link, a pipe or a folder never goes, nor anything reached through a
// link the rule refuses. (Run as root: the users are copies of the test
// that give it up.)
TEST_F(FolderOwn, AFileIsRemovedByNameOnlyAsTheRuleLetsItGo)
{
    if (geteuid() != 0)
        GTEST_SKIP() << "two users need root";
    enum { ROOT = 0, NOTHING = -1 };
    auto plainfile = [](const char *n) { return KIT_WriteFile(n, patterned(40)) ? 0 : -1; };
    auto fifo = [](const char *n) { return mkfifo(n, 0600); };
    auto dangling = [](const char *n) { return symlink("nothing", n); };
    auto makefolder = [](const char *n) { return mkdir(n, 0700); };
    struct {
        const char *what;
        int owner;
        int (*plant)(const char *name);
        int error[2]; // in the user's private folder, in a group's folder: 0 when it goes
    } cases[] = {
        {"the administrator's file", ROOT, plainfile, {0, EPERM}},
        {"another user's file", SHAREDUSER_B, plainfile, {0, EPERM}},
        {"the user's own file", SHAREDUSER_A, plainfile, {0, 0}},
        {"the user's own pipe", SHAREDUSER_A, fifo, {ENXIO, ENXIO}},
        {"the user's own link to nothing", SHAREDUSER_A, dangling, {ELOOP, ELOOP}},
        {"the user's own folder", SHAREDUSER_A, makefolder, {EISDIR, EISDIR}},
        {"nothing", NOTHING, nullptr, {ENOENT, ENOENT}},
    };
    ASSERT_TRUE(makesharedfolder("group", false));
    ASSERT_TRUE(std::filesystem::create_directory("mine"));
    ASSERT_EQ(chown("mine", SHAREDUSER_A, SHAREDUSER_A), 0);
    ASSERT_EQ(chmod("mine", 0700), 0);
    for (int shared = 0; shared < 2; shared++)
        for (const auto &c : cases) {
            const std::string name = std::string(shared ? "group" : "mine") + "/players.bin";
            SCOPED_TRACE(std::string(c.what) + (shared ? " in a group's folder" : " in the user's folder"));
            std::error_code ec;
            std::filesystem::remove_all(name, ec);
            if (c.plant != nullptr) {
                ASSERT_EQ(c.plant(name.c_str()), 0);
                ASSERT_EQ(lchown(name.c_str(), (uid_t)c.owner, (gid_t)c.owner), 0);
            }
            bool skipped = false;
            std::vector<std::string> done = asshareduser(
                SHAREDUSER_A,
                [&]() -> std::vector<std::string> {
                    errno = 0;
                    int removed = deleteownfile(name.c_str());
                    return {std::to_string(removed), errortext(removed ? 0 : errno)};
                },
                &skipped);
            ASSERT_FALSE(skipped);
            const int error = c.error[shared];
            EXPECT_EQ(done, (std::vector<std::string>{error == 0 ? "1" : "0", errortext(error)}));
            struct stat st;
            EXPECT_EQ(lstat(name.c_str(), &st) == 0, error != 0 && error != ENOENT) << "what stood there";
        }
    // A file in a folder reached through a link another user may aim is
    // not reached at all.
    ASSERT_TRUE(KIT_WriteFile("mine/players.bin", patterned(40)));
    ASSERT_EQ(chown("mine/players.bin", SHAREDUSER_A, SHAREDUSER_A), 0);
    ASSERT_EQ(symlink((folder + "/mine").c_str(), "group/way"), 0);
    bool skipped = false;
    std::vector<std::string> done = asshareduser(
        SHAREDUSER_A,
        [] { return std::vector<std::string>{std::to_string(deleteownfile("group/way/players.bin")), errortext(errno)}; },
        &skipped);
    EXPECT_EQ(done, (std::vector<std::string>{"0", errortext(ELOOP)}));
    EXPECT_TRUE(std::filesystem::exists("mine/players.bin"));
}

// A folder writable by its group (umask 002) is another user's to write
// only where another user may belong to that group: a group of the user's
// own, which no other user has in its member list or as his own, is none,
// and the user's own link in the folder is followed and a file in it read
// as in his private folder. Where the databases cannot tell (the group or
// the user is not in them), the group counts as another user's, and the
// refusal names it. (The databases are fixtures; the group a number no
// system gives.)
TEST_F(FolderOwn, AFolderOnlyTheUsersOwnGroupMayWriteIsHis)
{
    enum { GROUP = 4242 };
    const std::string me = std::to_string(geteuid()), group = std::to_string(GROUP);
    const std::string unknown = "ITS GROUP " + group + " MAY WRITE, AND WHETHER ANOTHER USER BELONGS TO THAT GROUP "
                                                       "CANNOT BE TOLD";
    struct {
        const char *what;
        std::string users, groups;
        std::string refused; // "" when the link is followed
    } cases[] = {
        {"a group of the user's own", "me:x:" + me + ":" + group + "::/:/bin/sh\nother:x:5000:100::/:/bin/sh\n",
         "mine:x:" + group + ":me\nusers:x:100:other\n", ""},
        {"its members none", "me:x:" + me + ":100::/:/bin/sh\n", "mine:x:" + group + ":\n", ""},
        {"another user a member", "me:x:" + me + ":" + group + "::/:/bin/sh\nother:x:5000:100::/:/bin/sh\n",
         "mine:x:" + group + ":me,other\n", "ANOTHER USER MAY WRITE"},
        {"another user's own group", "me:x:" + me + ":100::/:/bin/sh\nother:x:5000:" + group + "::/:/bin/sh\n",
         "mine:x:" + group + ":\n", "ANOTHER USER MAY WRITE"},
        {"the group not in the database", "me:x:" + me + ":100::/:/bin/sh\n", "users:x:100:me\n", unknown},
        {"the user not in the database", "other:x:5000:100::/:/bin/sh\n", "mine:x:" + group + ":\n", unknown},
    };
    const std::string users = folder + "/users.fixture", groups = folder + "/groups.fixture";
    entrygroupusers = entrydatabaseusers;
    entrygroupfile = groups.c_str();
    entryuserfile = users.c_str();
    ASSERT_TRUE(std::filesystem::create_directory("private"));
    ASSERT_EQ(chmod("private", 0700), 0);
    writebytes("private/options.bin", patterned(20));
    ASSERT_TRUE(std::filesystem::create_directory("home"));
    ASSERT_EQ(chown("home", geteuid(), GROUP), 0);
    ASSERT_EQ(chmod("home", 0775), 0);
    ASSERT_EQ(symlink((folder + "/private").c_str(), "home/saves"), 0);
    ASSERT_EQ(symlink((folder + "/private/options.bin").c_str(), "home/options.bin"), 0);
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        std::ofstream(users) << c.users;
        std::ofstream(groups) << c.groups;
        std::string refused;
        int opened = folderwalk("home/saves", &refused);
        if (opened >= 0)
            close(opened);
        EXPECT_EQ(opened >= 0, c.refused.empty());
        EXPECT_EQ(refused, c.refused.empty() ? "" : "'home/saves' IS A LINK IN A FOLDER " + c.refused);
        EXPECT_EQ(foldershared("home/options.bin"), c.refused.empty() ? 0 : 1);
        EXPECT_EQ(fileownership("home/options.bin"), c.refused.empty() ? FILEOWN_YES : FILEOWN_LINK);
    }
    entrygroupfile = "/etc/group";
    entryuserfile = "/etc/passwd";
}
