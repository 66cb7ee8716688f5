// The report location, the check switch, the fatal hook and trace output.
#include "lib/cmn/msg.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <unistd.h>

#include "lib/cmn/stdstream.h"

thread_local const char *reportpath = nullptr;
thread_local int reportline = 0;
int checkswitch = 1;
FATALHOOK fatalhook = defaultfatal;

LOGCHANNELSTRUCT filechannel = {0};
LOGCHANNELSTRUCT windowchannel = {0};
LOGCHANNELSTRUCT displaychannel = {0};
LOGCHANNELSTRUCT debugchannel = {0};
int outputmode = 2;

void defaultfatal(const char *format, ...)
{
    char text[1024];
    va_list args;
    va_start(args, format);
    vsnprintf(text, sizeof text, format, args);
    va_end(args);
    fflush(stdout);
    if (reportpath != nullptr)
        fprintf(stderr, "FATAL %s(%d): %s", reportpath, reportline, text);
    else
        fprintf(stderr, "FATAL: %s", text);
    fprintf(stderr, "\n");
    fflush(stderr);
    // Any thread may report: end the process at once rather than run the
    // exit list under another thread's feet.
    _exit(1);
}

void logmessage(LOGCHANNELSTRUCT *channel, int level, const char *format, ...)
{
    if (channel != nullptr && level > channel->threshold)
        return;
    // Callers say what failed and then read why: errno is theirs.
    int error = errno;
    char text[1024];
    va_list args;
    va_start(args, format);
    vsnprintf(text, sizeof text, format, args);
    va_end(args);
    switch (outputmode) {
    case 1: // the debugger: standard error stands in for it
        fputs(text, stderr);
        break;
    case 2:
        if (fputs(text, stdout) == EOF || fflush(stdout) == EOF)
            noteoutputerror(errno);
        break;
    case 3:
        consoleprintf("%s", text);
        break;
    default:
        break;
    }
    errno = error;
}
