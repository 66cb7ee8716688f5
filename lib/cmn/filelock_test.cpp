// Folders held against other processes where the file system keeps no
// locks: the lock file, its holder, and one a killed process left.
#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "lib/cmn/file.h"
#include "lib/cmn/filetest.h"

namespace {

// flock as a network file system without a lock service answers it.
int nolocks(int, int)
{
    errno = ENOLCK;
    return -1;
}

const char *const lockpath = "saves/" FOLDER_LOCKFILE;

std::string lockfiletext(void)
{
    std::ifstream f(lockpath, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
}

// A lock file as another process left it, changed age seconds ago.
void plantlockfile(const std::string &text, int age)
{
    std::filesystem::remove(lockpath);
    std::ofstream(lockpath, std::ios::binary) << text;
    struct timespec times[2];
    clock_gettime(CLOCK_REALTIME, &times[0]);
    times[0].tv_sec -= age;
    times[1] = times[0];
    ASSERT_EQ(utimensat(AT_FDCWD, lockpath, times, 0), 0);
}

// What another process gets of the folder, letting it go at once: 'y'
// held, 'u' in use, 'n' neither.
char otherprocess(void)
{
    int channel[2];
    EXPECT_EQ(pipe(channel), 0);
    pid_t copy = fork();
    if (copy == 0) {
        int held = lockfolder("saves");
        char got = held > 0 ? 'y' : held == FOLDER_INUSE ? 'u' : 'n';
        unlockfolder(held);
        _exit(write(channel[1], &got, 1) == 1 ? 0 : 1);
    }
    char got = 0;
    EXPECT_EQ(read(channel[0], &got, 1), 1);
    int status = 0;
    EXPECT_EQ(waitpid(copy, &status, 0), copy);
    close(channel[0]);
    close(channel[1]);
    return got;
}

class FolderLock : public TempFolderTest {
protected:
    int (*kept)(int, int) = nullptr;

    void SetUp() override
    {
        TempFolderTest::SetUp();
        kept = folderflock;
        std::filesystem::create_directory("saves");
    }

    void TearDown() override
    {
        folderflock = kept;
        TempFolderTest::TearDown();
    }
};

} // namespace

// Held by flock where it works, and by a lock file where it fails: either
// way another process is refused the folder while it is held, and has it
// once let go. A lock file is made only where flock fails, and goes with
// its hold; where flock works, nothing is made and nothing at the lock
// file's name counts.
TEST_F(FolderLock, FlockOrElseALockFileHoldsTheFolderUntilLetGo)
{
    struct {
        const char *what;
        int (*lock)(int, int);
        bool lockfile;
    } cases[] = {
        {"flock works", flock, false},
        {"flock fails", nolocks, true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        folderflock = c.lock;
        int lock = lockfolder("saves");
        ASSERT_GT(lock, 0);
        EXPECT_EQ(std::filesystem::exists(lockpath), c.lockfile);
        EXPECT_EQ(otherprocess(), 'u');
        EXPECT_EQ(otherprocess(), 'u');
        unlockfolder(lock);
        EXPECT_FALSE(std::filesystem::exists(lockpath));
        EXPECT_EQ(otherprocess(), 'y');
        EXPECT_FALSE(std::filesystem::exists(lockpath)) << "the other let it go";
        EXPECT_EQ(lockfolder("no such folder"), 0);
    }
    // One that names a living holder is no lock where flock works.
    folderflock = flock;
    plantlockfile(std::to_string(getppid()) + " 0 nowhere\n", 0);
    int lock = lockfolder("saves");
    EXPECT_GT(lock, 0);
    unlockfolder(lock);
    EXPECT_TRUE(std::filesystem::exists(lockpath));
}

// A lock file is judged by its holder: one on this machine holds the folder
// while its process lives, and goes once it has ended (killed, not yet
// reaped, or its number now another process's); one another machine
// holds, or whose holder is not written, holds it for a while after its
// last change and then goes. Only a stale one is removed; what is no file
// is never removed, and the folder is then worked on unheld.
TEST_F(FolderLock, ALockFileGoesOnceItsHolderHasEnded)
{
    folderflock = nolocks;
    int held[2], release[2];
    ASSERT_EQ(pipe(held), 0);
    ASSERT_EQ(pipe(release), 0);
    pid_t holder = fork();
    if (holder == 0) {
        close(held[0]);
        close(release[1]);
        char got = lockfolder("saves") > 0 ? 'y' : 'n';
        char none;
        if (write(held[1], &got, 1) == 1)
            while (read(release[0], &none, 1) != 0) {
            }
        _exit(0); // killed first, unless the test failed
    }
    char got = 0;
    ASSERT_EQ(read(held[0], &got, 1), 1);
    ASSERT_EQ(got, 'y');
    const std::string own = lockfiletext();
    int pid = 0;
    unsigned long long start = 0;
    char machine[400] = "";
    ASSERT_EQ(sscanf(own.c_str(), "%d %llu %399s", &pid, &start, machine), 3) << own;
    EXPECT_EQ(pid, holder);
    auto text = [&](unsigned long long when, const std::string &where) {
        return std::to_string(pid) + " " + std::to_string(when) + " " + where + "\n";
    };
    const int bound = FOLDER_LOCKFILESTALE;
    struct {
        const char *what;
        std::string text;
        int age;
        bool cleared;
    } cases[] = {
        {"its holder, living", own, 0, false},
        {"its holder, living, long held", own, 10 * bound, false},
        {"a later process of its number", text(start + 1, machine), 0, true},
        {"another machine's", text(start, "another-boot@elsewhere"), bound - 10, false},
        {"another machine's, older than the bound", text(start, "another-boot@elsewhere"), bound, true},
        {"another machine's, its clock ahead within the bound", text(start, "another-boot@elsewhere"), -(bound - 10),
         false},
        {"another machine's, its clock ahead past the bound", text(start, "another-boot@elsewhere"), -(bound + 10),
         true},
        {"no holder written", "", bound - 10, false},
        {"no holder written, older than the bound", "", bound, true},
        {"no holder that can be read", "\x01\xff garbage", 0, false},
        {"no holder that can be read, older than the bound", "\x01\xff garbage", bound + 1, true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_NO_FATAL_FAILURE(plantlockfile(c.text, c.age));
        int lock = lockfolder("saves");
        if (c.cleared) {
            EXPECT_GT(lock, 0);
            EXPECT_NE(lockfiletext(), c.text) << "the lock file is the new holder's";
            unlockfolder(lock);
            EXPECT_FALSE(std::filesystem::exists(lockpath));
        } else {
            EXPECT_EQ(lock, FOLDER_INUSE);
            EXPECT_EQ(lockfiletext(), c.text) << "left as it was";
        }
    }
    // Killed, its lock file stays, and the next process clears it, before
    // the killed one is reaped as after.
    ASSERT_NO_FATAL_FAILURE(plantlockfile(own, 0));
    EXPECT_EQ(otherprocess(), 'u');
    ASSERT_EQ(kill(holder, SIGKILL), 0);
    siginfo_t info;
    ASSERT_EQ(waitid(P_PID, (id_t)holder, &info, WEXITED | WNOWAIT), 0);
    EXPECT_EQ(otherprocess(), 'y');
    ASSERT_NO_FATAL_FAILURE(plantlockfile(own, 0));
    int status = 0;
    ASSERT_EQ(waitpid(holder, &status, 0), holder);
    EXPECT_EQ(otherprocess(), 'y');
    EXPECT_FALSE(std::filesystem::exists(lockpath));
    close(held[0]);
    close(held[1]);
    close(release[0]);
    close(release[1]);
    EXPECT_TRUE(std::filesystem::is_empty("saves")) << "nothing left in the folder";

    // What is no file at the lock file's name is let be, and the folder
    // is not held: the caller is told what stands there.
    std::filesystem::create_directory(lockpath);
    EXPECT_EQ(lockfolder("saves"), FOLDER_UNHELD);
    EXPECT_NE(std::string(lockfolderfault()).find("'saves/FOLDER.LCK' OF USER "), std::string::npos);
    EXPECT_NE(std::string(lockfolderfault()).find(" IS A FOLDER, NOT A LOCK FILE"), std::string::npos)
        << lockfolderfault();
    EXPECT_TRUE(std::filesystem::is_directory(lockpath));
    std::filesystem::remove(lockpath);
    std::filesystem::create_symlink("elsewhere", lockpath);
    EXPECT_EQ(lockfolder("saves"), FOLDER_UNHELD);
    EXPECT_NE(std::string(lockfolderfault()).find(" IS A LINK, NOT A LOCK FILE"), std::string::npos)
        << lockfolderfault();
    EXPECT_TRUE(std::filesystem::is_symlink(lockpath));
    EXPECT_EQ(lockfolder("no such folder"), 0);
    EXPECT_STREQ(lockfolderfault(), "");
}

// Another user's lock file whose holder has ended, in a folder both may
// write, is his: it is not removed, where only its owner may remove it
// (mode 1777) and where any member of the group may (0770) alike, and the
// folder cannot be held; the caller is told whose file stands in the way.
// The user's own goes.
TEST_F(FolderLock, AStaleLockFileOfAnotherUserThatCannotBeRemovedIsNamedWithItsOwner)
{
    if (geteuid() != 0)
        GTEST_SKIP() << "two users need root";
    folderflock = nolocks;
    const std::string ended = endedlockholder();
    ASSERT_FALSE(ended.empty());
    for (bool sticky : {true, false}) {
        SCOPED_TRACE(sticky ? "a folder of mode 1777" : "a group's folder");
        std::filesystem::remove_all("saves");
        ASSERT_TRUE(makesharedfolder("saves", sticky));
        bool skipped = false;
        auto parts = asshareduser(
            SHAREDUSER_B,
            [&] {
                std::ofstream(lockpath, std::ios::binary) << ended;
                return std::vector<std::string>{lockfiletext()};
            },
            &skipped);
        ASSERT_EQ(parts, std::vector<std::string>{ended});
        parts = asshareduser(
            SHAREDUSER_A,
            [] {
                int lock = lockfolder("saves");
                std::string why = lockfolderfault();
                unlockfolder(lock);
                return std::vector<std::string>{std::to_string(lock), why};
            },
            &skipped);
        ASSERT_EQ(parts.size(), 2u);
        EXPECT_EQ(parts[0], std::to_string(FOLDER_UNHELD));
        EXPECT_EQ(parts[1], "lockfolder - FOLDER 'saves' CANNOT BE HELD: THE LOCK FILE 'saves/FOLDER.LCK' OF " +
                                lockowner(SHAREDUSER_B) + ", WHOSE HOLDER ('" + ended.substr(0, ended.size() - 1) +
                                "') HAS ENDED OR WAS LEFT, IS NOT REMOVED: IT BELONGS TO ANOTHER USER IN A FOLDER "
                                "OTHER USERS MAY WRITE; HAVE HIM REMOVE IT");
        EXPECT_EQ(lockfiletext(), ended) << "left as it was";
        // The user's own goes.
        ASSERT_EQ(lchown(lockpath, SHAREDUSER_A, SHAREDUSER_A), 0);
        parts = asshareduser(
            SHAREDUSER_A,
            [] {
                int lock = lockfolder("saves");
                std::string why = lockfolderfault();
                unlockfolder(lock);
                return std::vector<std::string>{std::to_string(lock > 0), why};
            },
            &skipped);
        EXPECT_EQ(parts, (std::vector<std::string>{"1", ""}));
        EXPECT_FALSE(std::filesystem::exists(lockpath));
    }
}
