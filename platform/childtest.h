// Test support: a function run in a copy of the test program, so that what
// would wait for ever (the open of a pipe with nobody at the other end), end
// the process or hold a lock for the process's life stays in the copy. The
// copy's alarm ends it should it hang, which the test then sees as a signal
// instead of hanging itself; what the copy wrote to standard error comes
// back.
#ifndef PLATFORM_CHILDTEST_H
#define PLATFORM_CHILDTEST_H

#include <functional>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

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

#endif
