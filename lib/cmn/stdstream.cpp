// The program's standard streams.
#include "lib/cmn/stdstream.h"

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

static std::atomic<int> outputfailed{0};
static std::atomic<int> outputreason{0};

void openstandardstreams(void)
{
    // In order: open gives the lowest free number, which is the stream's.
    for (int stream = 0; stream <= 2; stream++) {
        if (fcntl(stream, F_GETFD) != -1 || errno != EBADF)
            continue;
        int opened = open("/dev/null", O_RDWR);
        if (opened >= 0 && opened != stream)
            close(opened);
    }
    // Standard output into a pipe whose reader has gone (`| head -1`): the
    // write fails with EPIPE and is noted as a full disk's is, so that the
    // run ends through its own ending and says what was lost. Left to
    // SIGPIPE, the program would end on the spot, silently, its files
    // unfinished. The same holds for any other pipe or socket it writes.
    signal(SIGPIPE, SIG_IGN);
}

void noteoutputerror(int error)
{
    int none = 0;
    outputreason.compare_exchange_strong(none, error);
    outputfailed.store(1);
}

int outputlost(int *reason)
{
    if (fflush(stdout) != 0)
        noteoutputerror(errno);
    // A write that failed out of sight (through printf, say) still left
    // its mark on the stream.
    if (ferror(stdout))
        outputfailed.store(1);
    *reason = outputreason.load();
    return outputfailed.load();
}
