// Test support for the file layer, loaders and archives: the temporary
// folder fixture (tempfolder.h), file writing, patterned bytes and the free total
// of a memory pool.
#ifndef LIB_CMN_FILETEST_H
#define LIB_CMN_FILETEST_H

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <cstring>
#include <fstream>
#include <fcntl.h>
#include <iterator>
#include <pwd.h>
#include <sstream>
#include <string>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include "lib/cmn/mem.h"
#include "lib/cmn/tempfolder.h"
#include "tools/datakit/archive.h"

// n bytes of a pattern that differs from byte to byte and from seed to seed.
inline KITBYTES patterned(size_t n, uint32_t seed = 1)
{
    KITBYTES b(n);
    uint32_t x = seed * 2654435761u + 12345;
    for (size_t i = 0; i < n; i++) {
        x = x * 1103515245u + 12345;
        b[i] = (uint8_t)(x >> 16);
    }
    return b;
}

inline void writebytes(const std::string &path, const KITBYTES &bytes)
{
    ASSERT_TRUE(KIT_WriteFile(path, bytes)) << path;
}

inline KITBYTES bytesat(const void *p, size_t n)
{
    return KITBYTES((const uint8_t *)p, (const uint8_t *)p + n);
}

// What a folder holds, a line a name in sorted order, each with where a
// link leads (" -> target") or a file's size: to see that nothing in it
// changed.
inline std::string folderholds(const std::string &folder)
{
    std::vector<std::string> names;
    for (const auto &e : std::filesystem::directory_iterator(folder))
        names.push_back(e.path().filename().string() +
                        (e.is_symlink() ? " -> " + std::filesystem::read_symlink(e.path()).string()
                                        : " " + std::to_string(e.is_regular_file() ? e.file_size() : 0)));
    std::sort(names.begin(), names.end());
    std::string text;
    for (const std::string &n : names)
        text += n + "\n";
    return text;
}

// The sum of a pool's free blocks: back to its start value once everything
// reserved has been released.
inline long long poolfreetotal(int pool)
{
    long long total = 0;
    for (MEMBLOCKSTRUCT *h = memfirstfree(pool); h != nullptr; h = memnextfree(h))
        total += h->size;
    return total;
}

// What a lock file says of a holder on this machine that has ended: a
// process number above any the system gives (its limit is 2^22), started
// at tick 1 of this boot.
inline std::string endedlockholder(void)
{
    std::string boot, host(256, 0);
    std::ifstream("/proc/sys/kernel/random/boot_id") >> boot;
    if (gethostname(host.data(), host.size()) != 0)
        return "";
    host.resize(strlen(host.c_str()));
    return "4194304 1 " + boot + "@" + host + "\n";
}

// What a lock file says of a holder on this machine that runs: the
// process pid (1, the system's first, runs as long as the machine), with
// its start in the system's ticks since the machine started.
inline std::string runninglockholder(int pid)
{
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
    size_t close = text.rfind(')');
    std::string ended = endedlockholder(); // "4194304 1 machine\n"
    if (close == std::string::npos || ended.empty())
        return "";
    // The start is the twentieth field after the command's closing bracket.
    std::istringstream fields(text.substr(close + 1));
    std::string field;
    for (int n = 0; n < 20 && fields >> field;)
        n++;
    return std::to_string(pid) + " " + field + ended.substr(ended.find(' ', ended.find(' ') + 1));
}

// A user as a lock refusal names him: "USER lbuserb (1002)", or "USER 1002"
// when the system knows no name for the number.
inline std::string lockowner(uid_t user)
{
    struct passwd *named = getpwuid(user);
    std::string number = std::to_string(user);
    return "USER " + (named != nullptr ? std::string(named->pw_name) + " (" + number + ")" : number);
}

// Another process holding a folder as `flock -x folder` does: a child that
// takes the lock on it (a path as this machine spells it), says so, and
// keeps it until the test lets it go. Only system calls in the child: the
// test may run threads.
class FolderHolder {
public:
    explicit FolderHolder(const char *folder)
    {
        int held[2], release[2];
        EXPECT_EQ(pipe(held), 0);
        EXPECT_EQ(pipe(release), 0);
        child = fork();
        if (child == 0) {
            close(held[0]);
            close(release[1]);
            int descriptor = open(folder, O_RDONLY | O_DIRECTORY);
            char got = descriptor >= 0 && flock(descriptor, LOCK_EX) == 0 ? 'y' : 'n';
            if (::write(held[1], &got, 1) != 1)
                _exit(1);
            char none;
            _exit(::read(release[0], &none, 1) == 0 ? 0 : 1); // until the test closes its end
        }
        close(held[1]);
        close(release[0]);
        letgo = release[1];
        char got = 0;
        EXPECT_EQ(::read(held[0], &got, 1), 1);
        EXPECT_EQ(got, 'y') << "the child holds " << folder;
        close(held[0]);
    }
    ~FolderHolder()
    {
        close(letgo);
        int status = 0;
        EXPECT_EQ(waitpid(child, &status, 0), child);
    }

private:
    pid_t child = -1;
    int letgo = -1;
};

#endif
