// The library's abort routine: a last message box, then out. Nothing in
// the game calls it; the fatal hook is the usual road.
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <thread>
#include <unistd.h>

#include "lib/cmn/msg.h"

DISPLAYABORTHOOK displayaborthook = nullptr;
LEAVEHOOK displayabortleave = nullptr;
ABORTHOOK timeraborthook = nullptr;
ABORTBOXHOOK abortboxhook = nullptr;
ABORTHOOK memdumphook = nullptr;
int outofmemorycount = 0;
int aborting = 0;

static std::atomic<int> abortingflag{0};
// The thread that loaded the library is the main thread.
static const std::thread::id loadthread = std::this_thread::get_id();

void mmabort(const char *format, ...)
{
    if (abortingflag.exchange(1) != 0)
        return;
    aborting = 1;

    char text[512 + 300];
    text[0] = 0;
    if (format != nullptr) {
        va_list args;
        va_start(args, format);
        vsnprintf(text, 512, format, args);
        va_end(args);
    }
    if (reportpath != nullptr) {
        size_t used = strlen(text);
        snprintf(text + used, sizeof text - used, "FILE %s LINE %d\n", reportpath, reportline);
    }

    void *held = displayaborthook != nullptr ? displayaborthook() : nullptr;
    if (timeraborthook != nullptr)
        timeraborthook();

    int ok = 1;
    if (abortboxhook != nullptr)
        ok = abortboxhook("Abort message:", text);
    else
        fprintf(stderr, "[Abort message:] %s\n", text);
    if (ok && outofmemorycount != 0 && memdumphook != nullptr) {
        printf("%s", text);
        memdumphook();
    }
    if (held != nullptr && displayabortleave != nullptr)
        displayabortleave(held);

    // An abort is a failure: the process ends with a non-zero status.
    fflush(stdout);
    if (std::this_thread::get_id() == loadthread)
        exit(1);
    _exit(1);
}
