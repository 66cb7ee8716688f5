// The single-instance lock against what others may leave at its name.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include "platform/childtest.h"
#include "platform/window.h"

namespace {

enum { NOBODY = 65534 };

std::string makefolder(void)
{
    char name[] = "/tmp/lblockXXXXXX";
    return mkdtemp(name) != nullptr ? name : "";
}

std::string slurp(const std::string &path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// platinstancelock in a copy of the test with its runtime folder at folder:
// its result + 1 as the copy's status, what it said on standard error.
CHILDRUNSTRUCT lockinchild(const std::string &folder, uid_t user = (uid_t)-1)
{
    return runinchild(
        [&] {
            setenv("XDG_RUNTIME_DIR", folder.c_str(), 1);
            return platinstancelock("Loftball") + 1;
        },
        user);
}

} // namespace

// Whatever stands at the lock's name that is no plain file of this user's
// is left as it is (a link made nothing where it points), named, and the
// program runs without the lock.
TEST(InstanceLock, RefusesWhatIsNoPlainFileOfItsOwn)
{
    std::string folder = makefolder();
    ASSERT_FALSE(folder.empty());
    setenv("XDG_RUNTIME_DIR", folder.c_str(), 1);
    std::string path = platinstancelockpath("Loftball");
    unsetenv("XDG_RUNTIME_DIR");
    std::string target = folder + "/target";
    struct {
        const char *what;
        std::function<bool()> make;
        const char *fault;
    } cases[] = {
        {"a link to nothing", [&] { return symlink(target.c_str(), path.c_str()) == 0; },
         "IS A LINK TO NOTHING, NOT A FILE"},
        {"a link to a file",
         [&] {
             std::ofstream(target) << "kept";
             return symlink(target.c_str(), path.c_str()) == 0;
         },
         "IS A LINK, NOT A FILE"},
        {"a pipe", [&] { return mkfifo(path.c_str(), 0600) == 0; }, "IS A PIPE, NOT A FILE"},
        {"a folder", [&] { return mkdir(path.c_str(), 0700) == 0; }, "IS A FOLDER"},
        {"a socket",
         [&] {
             int s = socket(AF_UNIX, SOCK_STREAM, 0);
             sockaddr_un a = {};
             a.sun_family = AF_UNIX;
             snprintf(a.sun_path, sizeof a.sun_path, "%s", path.c_str());
             bool made = bind(s, (sockaddr *)&a, sizeof a) == 0;
             close(s);
             return made;
         },
         "IS A SOCKET, NOT A FILE"},
        {"another user's file",
         [&] {
             std::ofstream(path) << "";
             return chmod(path.c_str(), 0666) == 0 && chown(path.c_str(), NOBODY, NOBODY) == 0;
         },
         "BELONGS TO ANOTHER USER"},
    };
    for (auto &c : cases) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove_all(path);
        std::filesystem::remove(target);
        if (!c.make()) {
            EXPECT_NE(geteuid(), 0u) << "cannot make it";
            continue; // another user's file needs root
        }
        CHILDRUNSTRUCT run = lockinchild(folder);
        EXPECT_EQ(run.status, 0) << run.said; // -1: not taken, and not held by another copy
        EXPECT_EQ(run.said, "platinstancelock - `" + path + "` " + c.fault +
                                "; NOTHING KEEPS A SECOND COPY FROM RUNNING\n");
        std::error_code e;
        bool linkedfile = std::string(c.what) == "a link to a file";
        EXPECT_EQ(std::filesystem::exists(target, e), linkedfile);
        EXPECT_EQ(slurp(target), linkedfile ? "kept" : "");
    }
    std::filesystem::remove_all(folder);
}

// A lock that cannot be made (its folder is not there) is no silent
// matter either: the lock is named with the system's reason, once, and the
// program runs without it.
TEST(InstanceLock, ALockThatCannotBeMadeIsNamedWithItsReason)
{
    std::string folder = makefolder();
    ASSERT_FALSE(folder.empty());
    std::string missing = folder + "/nonexistent/x";
    setenv("XDG_RUNTIME_DIR", missing.c_str(), 1);
    std::string path = platinstancelockpath("Loftball");
    unsetenv("XDG_RUNTIME_DIR");
    CHILDRUNSTRUCT run = lockinchild(missing);
    EXPECT_EQ(run.status, 0) << run.said;
    EXPECT_EQ(run.said, "platinstancelock - `" + path +
                            "` CANNOT BE MADE (NO SUCH FILE OR DIRECTORY); NOTHING KEEPS A SECOND COPY FROM RUNNING\n");
    std::filesystem::remove_all(folder);
}

// A lock of its own for every user: another user's copy, running and
// holding its lock in a folder both share, keeps this user's from nothing,
// while a second copy of that user's is kept out as ever.
TEST(InstanceLock, EachUserHasALockOfItsOwn)
{
    unsetenv("XDG_RUNTIME_DIR");
    EXPECT_EQ(platinstancelockpath("Loftball"), "/tmp/lb-" + std::to_string(geteuid()) + "-Loftball.lock");
    if (geteuid() != 0)
        GTEST_SKIP() << "another user is to be had only as root";
    std::string folder = makefolder();
    ASSERT_FALSE(folder.empty());
    ASSERT_EQ(chmod(folder.c_str(), 0777), 0); // shared, and no sticky bit to keep others' files apart

    // The other user's copy takes its lock and holds it until told.
    int taken[2], release[2];
    ASSERT_EQ(pipe(taken), 0);
    ASSERT_EQ(pipe(release), 0);
    pid_t other = fork();
    if (other == 0) {
        alarm(CHILD_HANGSECONDS);
        close(taken[0]);
        close(release[1]);
        if (setgid(NOBODY) != 0 || setuid(NOBODY) != 0)
            _exit(CHILD_NOUSER);
        setenv("XDG_RUNTIME_DIR", folder.c_str(), 1);
        char result = (char)(platinstancelock("Loftball") + 1);
        if (write(taken[1], &result, 1) != 1)
            _exit(1);
        char byte;
        _exit(read(release[0], &byte, 1) < 0 ? 1 : 0);
    }
    close(taken[1]);
    close(release[0]);
    char result = 0;
    ASSERT_EQ(read(taken[0], &result, 1), 1);
    EXPECT_EQ(result, 2); // it took its lock

    CHILDRUNSTRUCT mine = lockinchild(folder);
    EXPECT_EQ(mine.status, 2) << mine.said; // taken
    EXPECT_EQ(mine.said, "");
    CHILDRUNSTRUCT second = lockinchild(folder, NOBODY);
    EXPECT_EQ(second.status, 1) << second.said; // held by the other copy

    close(release[1]);
    close(taken[0]);
    int status = 0;
    EXPECT_EQ(waitpid(other, &status, 0), other);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    std::filesystem::remove_all(folder);
}
