// Test support: a function run in a copy of the test program, so that what
// would wait for ever (the open of a pipe with nobody at the other end), end
// the process or hold a lock for the process's life stays in the copy. The
// copy's alarm ends it should it hang, which the test then sees as a signal
// instead of hanging itself; what the copy wrote to standard error comes
// back.
#ifndef PLATFORM_CHILDTEST_H
#define PLATFORM_CHILDTEST_H

#include <atomic>
#include <cstdio>
#include <functional>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

#include "platform/thread.h"

struct CHILDRUNSTRUCT {
    int status;      // the copy's exit status; -1 when a signal ended it
    std::string said; // its standard error
};

enum { CHILD_HANGSECONDS = 20, CHILD_NOUSER = 125 };

// Runs run in a copy as user (its own group too; -1 keeps this one) and
// ends the copy with run's result. A copy that cannot become the user ends
// with CHILD_NOUSER.
inline CHILDRUNSTRUCT runinchild(const std::function<int()> &run, uid_t user = (uid_t)-1)
{
    CHILDRUNSTRUCT result = {-1, ""};
    int channel[2];
    if (pipe(channel) != 0)
        return result;
    fflush(nullptr);
    pid_t copy = fork();
    if (copy == 0) {
        close(channel[0]);
        alarm(CHILD_HANGSECONDS);
        dup2(channel[1], 2);
        close(channel[1]);
        if (user != (uid_t)-1 && (setgid((gid_t)user) != 0 || setuid(user) != 0))
            _exit(CHILD_NOUSER);
        _exit(run());
    }
    close(channel[1]);
    char buffer[512];
    for (ssize_t n; copy > 0 && (n = read(channel[0], buffer, sizeof buffer)) > 0;)
        result.said.append(buffer, (size_t)n);
    close(channel[0]);
    int status = 0;
    if (copy > 0 && waitpid(copy, &status, 0) == copy && WIFEXITED(status))
        result.status = WEXITSTATUS(status);
    return result;
}

// Whether a copy's memory can be held to a limit: not under a sanitizer,
// whose own bookkeeping needs far more address space than the program.
inline int childmemorylimits(void)
{
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
    return 0;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
    return 0;
#else
    return 1;
#endif
#else
    return 1;
#endif
}

// Runs run in a copy whose memory is held to what it has now and a little
// more, too little for another thread's stack, so that only left (0 or 1)
// more threads can be started. The stacks of threads that have ended, which
// the copy may reuse without asking the system, are first taken by threads
// that never end; for left 1 a thread started before the limit ends, and
// its stack is the one left. A copy in which the limit leaves threads all
// the same ends with CHILD_THREADSLEFT.
enum { CHILD_THREADSLEFT = 124 };
inline std::atomic<int> &childsparereleased(void)
{
    static std::atomic<int> released{0};
    return released;
}
inline CHILDRUNSTRUCT runwithoutthreads(const std::function<int()> &run, int left = 0)
{
    return runinchild([&] {
        std::thread spare;
        if (!platstartthread(&spare, [] {
                while (childsparereleased().load() == 0)
                    usleep(1000);
            }))
            return (int)CHILD_THREADSLEFT;
        long pages = 0;
        if (FILE *statm = fopen("/proc/self/statm", "r")) {
            if (fscanf(statm, "%ld", &pages) != 1)
                pages = 0;
            fclose(statm);
        }
        rlim_t most = (rlim_t)pages * (rlim_t)sysconf(_SC_PAGESIZE) + (2u << 20);
        rlimit limit = {most, most};
        if (pages == 0 || setrlimit(RLIMIT_AS, &limit) != 0)
            return (int)CHILD_THREADSLEFT;
        for (int taken = 0;; taken++) {
            std::thread held;
            if (!platstartthread(&held, [] {
                    for (;;)
                        pause();
                }))
                break;
            held.detach();
            if (taken == 64)
                return (int)CHILD_THREADSLEFT;
        }
        if (left > 0) {
            childsparereleased().store(1);
            spare.join();
        } else {
            spare.detach();
        }
        return run();
    });
}

#endif
