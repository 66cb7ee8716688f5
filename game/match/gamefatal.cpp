// The fatal hook of the library and the keyboard-hook filter.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

#include "game/match/game.h"
#include "lib/sys/display.h"
#include "lib/sys/key.h"
#include "lib/sys/systask.h"
#include "lib/sys/threads.h"
#include "lib/sys/timer.h"
#include "platform/window.h"

// A run nobody watches (the null platform, or CI) cannot wait for a window
// to be closed, nor can one with no window to close (a display the window
// could not be made on, a fatal before the window opened): it ends with a
// failure status instead.
static int nowindowtoclose(void)
{
    const char *ci = getenv("CI");
    return platwindowbackend == &platwindownull || (ci != nullptr && ci[0] != 0) || getmainwindow() == 0;
}

// Keeps the window thread and the system tasks alive, so the program can
// still be closed through its window.
[[noreturn]] static void keeprunningtasks(void)
{
    for (;;) {
        uint32_t seen = systemticks.load();
        runsystemtasks(1);
        waitnexttick(seen);
    }
}

// After a fatal the program's state is whatever the failing code left: a
// lock it held stays held (the sound lock, around a damaged stream's
// chunk), and a thread waiting for it never ends. The exit functions would
// join such threads and hang, so once the player closes the window this
// one runs first and ends the program at once, telling its starter that
// the run failed.
static void endafterfatal(void)
{
    fflush(nullptr);
    _exit(1);
}

// Run by the main thread's next wait loop after another thread failed.
static int32_t fataltask(int32_t, int32_t)
{
    if (ismainthread(nullptr))
        keeprunningtasks();
    return 0;
}

// 1 when two descriptors write to the same file, pipe or terminal.
static int samedestination(int a, int b)
{
    struct stat sa, sb;
    return fstat(a, &sa) == 0 && fstat(b, &sb) == 0 && sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
}

void GAME_FatalError(const char *format, ...)
{
    // The whole message, however long the names in it: its reason comes
    // last.
    va_list args;
    va_start(args, format);
    std::string text = formattext(format, args);
    va_end(args);
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r'))
        text.pop_back();
    const char *path = reportpath != nullptr ? reportpath : "?";
    fflush(stdout);
    fprintf(stderr, "%s:%d: %s\n", path, reportline, text.c_str());
    fflush(stderr);
    // The log (standard output) keeps it too, unless both go to one place
    // (a terminal, a log of both): there it is said once.
    if (!samedestination(1, 2))
        logmessage(&gamechannel, 0, "%s:%d: %s\n", path, reportline, text.c_str());

    if (nowindowtoclose()) {
        fflush(nullptr);
        _exit(1);
    }
    addexitfunc(endafterfatal);
    if (ismainthread(nullptr))
        keeprunningtasks();
    // Another thread: the main thread stops its game at its next wait, and
    // this one parks until the program ends.
    addsystemtask(fataltask, 0, 0);
    for (;;) {
        if (stoprequested())
            exitthread();
        sleepms(100);
    }
}

int GAME_KeyFilter(int, int)
{
    return 1;
}

void GAME_InstallKeyHook(void)
{
    setkeyboardhook(1, GAME_KeyFilter);
}
