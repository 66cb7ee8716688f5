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

std::string formattext(const char *format, va_list args)
{
    if (format == nullptr)
        return "";
    va_list again;
    va_copy(again, args);
    int length = vsnprintf(nullptr, 0, format, again);
    va_end(again);
    if (length <= 0)
        return "";
    std::string text(static_cast<size_t>(length) + 1, '\0');
    vsnprintf(text.data(), text.size(), format, args);
    text.pop_back();
    return text;
}

void fatalat(const char *path, int line, const char *format, ...)
{
    va_list args;
    va_start(args, format);
    std::string text = formattext(format, args);
    va_end(args);
    reportpath = path;
    reportline = line;
    fatalhook("%s", text.c_str());
}

void defaultfatal(const char *format, ...)
{
    va_list args;
    va_start(args, format);
    std::string text = formattext(format, args);
    va_end(args);
    fflush(stdout);
    if (reportpath != nullptr)
        fprintf(stderr, "FATAL %s(%d): %s", reportpath, reportline, text.c_str());
    else
        fprintf(stderr, "FATAL: %s", text.c_str());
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
    va_list args;
    va_start(args, format);
    std::string text = formattext(format, args);
    va_end(args);
    switch (outputmode) {
    case 1: // the debugger: standard error stands in for it
        fputs(text.c_str(), stderr);
        break;
    case 2:
        if (fputs(text.c_str(), stdout) == EOF || fflush(stdout) == EOF)
            noteoutputerror(errno);
        break;
    case 3:
        consoleprintf("%s", text.c_str());
        break;
    default:
        break;
    }
    errno = error;
}
