// The tests' temporary folder: made fresh for each test, made current,
// removed afterwards. Every fixture that works in a folder of its own
// derives from TempFolderTest.
#ifndef LIB_CMN_TEMPFOLDER_H
#define LIB_CMN_TEMPFOLDER_H

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include "lib/cmn/entryrule.h"
#include "lib/cmn/loadfile.h"
#include "lib/cmn/mem.h"
#include "lib/cmn/msg.h"

// A new, empty folder under the system's temporary folder, named stem and
// six random characters; empty when none can be made.
inline std::string maketempfolder(const char *stem)
{
    std::string pattern = (std::filesystem::temp_directory_path() / (std::string(stem) + "XXXXXX")).string();
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back(0);
    if (mkdtemp(name.data()) == nullptr)
        return std::string();
    return name.data();
}

// Each test runs in a folder of its own, made current, removed afterwards;
// a memory pool the test made is given back and the library's checks, which
// a test may switch off, are on again.
class TempFolderTest : public ::testing::Test {
public:
    std::string folder;   // the test's folder, current while it runs
    std::string previous; // the folder that was current before

protected:
    void SetUp() override
    {
        char here[4096];
        previous = getcwd(here, sizeof here) != nullptr ? here : "/";
        // The tests' world: every group a folder may belong to holds
        // another user, unless a test says otherwise.
        entrygroupusers = [](gid_t) { return (int)ENTRYGROUP_OTHERS; };
        folder = maketempfolder("lbtest");
        ASSERT_FALSE(folder.empty());
        ASSERT_EQ(chdir(folder.c_str()), 0);
    }

    void TearDown() override
    {
        exitmem(); // the pool of a test that made one
        checkswitch = 1;
        leavefolder();
    }

    // Back to the previous folder, the test's folder removed; for fixtures
    // whose memory outlives the test (the program's own exit releases it).
    void leavefolder(void)
    {
        if (chdir(previous.c_str()) != 0)
            return;
        std::error_code ec;
        std::filesystem::remove_all(folder, ec);
    }
};

// What run gives back when a copy of the program runs it after become
// (which makes the copy another user and returns 0, or returns 1 when it
// cannot). The texts come back through a pipe; none, with *skipped set,
// when become could not.
inline std::vector<std::string> inacopy(const std::function<int()> &become,
                                        const std::function<std::vector<std::string>()> &run, bool *skipped)
{
    enum { CANNOTBECOME = 77 };
    *skipped = false;
    int channel[2];
    if (pipe(channel) != 0)
        return {};
    pid_t copy = fork();
    if (copy < 0)
        return {};
    if (copy == 0) {
        close(channel[0]);
        if (become() != 0)
            _exit(CANNOTBECOME);
        std::string said;
        for (const std::string &part : run())
            said += part + '\0';
        _exit(::write(channel[1], said.data(), said.size()) == (ssize_t)said.size() ? 0 : 1);
    }
    close(channel[1]);
    std::string said;
    char buffer[512];
    for (ssize_t n; (n = ::read(channel[0], buffer, sizeof buffer)) > 0;)
        said.append(buffer, (size_t)n);
    close(channel[0]);
    int status = 0;
    EXPECT_EQ(waitpid(copy, &status, 0), copy);
    if (WIFEXITED(status) && WEXITSTATUS(status) == CANNOTBECOME) {
        *skipped = true;
        return {};
    }
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    std::vector<std::string> parts;
    for (size_t at = 0, end; (end = said.find('\0', at)) != std::string::npos; at = end + 1)
        parts.push_back(said.substr(at, end - at));
    return parts;
}

// What run gives back when a copy of the program runs it as a user whom
// the files' modes bind: as root, the copy gives the folder and all in it
// to nobody (but the names in others, which stay root's: another user's
// files) and becomes nobody. None, with *skipped set, when no such user
// can be had.
inline std::vector<std::string> asanotheruser(const std::function<std::vector<std::string>()> &run, bool *skipped,
                                              const std::vector<std::string> &others = {})
{
    enum { NOBODY = 65534 };
    auto become = [&]() -> int {
        if (geteuid() != 0)
            return 0;
        for (const auto &entry : std::filesystem::recursive_directory_iterator("."))
            if (lchown(entry.path().c_str(), NOBODY, NOBODY) != 0)
                return 1;
        for (const std::string &name : others)
            if (lchown(name.c_str(), 0, 0) != 0)
                return 1;
        return chown(".", NOBODY, NOBODY) != 0 || setgid(NOBODY) != 0 || setuid(NOBODY) != 0;
    };
    return inacopy(become, run, skipped);
}

// Two users who share a folder, for tests run as root: each in a group of
// its own and in the shared group that a group-writable folder belongs to.
enum { SHAREDUSER_A = 65534, SHAREDUSER_B = 65533, SHAREDGROUP = 65532 };

// run in a copy of the program that is user (SHAREDUSER_A or _B); none,
// with *skipped set, when not run as root.
inline std::vector<std::string> asshareduser(uid_t user, const std::function<std::vector<std::string>()> &run,
                                             bool *skipped)
{
    // The system call itself: <grp.h>, which declares setgroups, names a
    // struct "group" that would clash with the tests' own names.
    auto become = [user]() -> int {
        gid_t shared = SHAREDGROUP;
        return geteuid() != 0 || syscall(SYS_setgroups, 1, &shared) != 0 || setgid(user) != 0 || setuid(user) != 0;
    };
    return inacopy(become, run, skipped);
}

// A folder both shared users may write: root's with the sticky bit (mode
// 1777, where only a file's owner may remove or replace it), or the shared
// group's without it (mode 0770, where any member may). The test's own
// folder is opened to them too (1777), so that they reach it and may keep
// files there.
inline bool makesharedfolder(const char *name, bool sticky)
{
    std::error_code ec;
    std::filesystem::create_directory(name, ec);
    return chmod(".", 01777) == 0 && chown(name, 0, sticky ? 0 : SHAREDGROUP) == 0 &&
           chmod(name, sticky ? 01777 : 0770) == 0;
}

// Another user putting a link at a name in the moment between a load's
// look at it and its open: the read coordination's prepare, which every
// whole-file load asks just before it opens its file, replaces name by a
// link to target, once.
struct LINKSWAPSTRUCT {
    std::string name, target;
    bool done;
};
inline LINKSWAPSTRUCT linkswap;

inline void swapinlink(int)
{
    if (linkswap.done)
        return;
    linkswap.done = true;
    std::error_code ec;
    std::filesystem::remove(linkswap.name, ec);
    std::filesystem::create_symlink(linkswap.target, linkswap.name, ec);
}

// The swap made at the next load (prepare set until noswap).
inline void swapatnextload(const std::string &name, const std::string &target)
{
    linkswap = {name, target, false};
    readcoordination.prepare = swapinlink;
}

inline void noswap(void) { readcoordination.prepare = nullptr; }

#endif
