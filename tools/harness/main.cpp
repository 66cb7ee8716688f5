// lbharness: inspection and test-driver program for people working on the
// game. Each subcommand is a thin shell over the game's own functions and
// prints plain "key: value" lines.
#include <cstdio>
#include <cstring>

#include "lib/cmn/stdstream.h"
#include "lib/sys/systask.h"
#include "tools/harness/harness.h"

int main(int argc, char **argv)
{
    openstandardstreams();
    if (argc < 2) {
        fprintf(stderr, "usage: lbharness COMMAND [ARGS]\ncommands:\n");
        for (const HARNESSCOMMANDSTRUCT *c = harnesscommands; c->name != nullptr; c++)
            fprintf(stderr, "  %-10s %s\n", c->name, c->help);
        return 2;
    }
    for (const HARNESSCOMMANDSTRUCT *c = harnesscommands; c->name != nullptr; c++)
        if (strcmp(c->name, argv[1]) == 0)
            // The results are on standard output: the program's own ending
            // says when they could not all be written, and fails the run.
            exitprogramstatus(c->run(argc - 2, argv + 2));
    fprintf(stderr, "lbharness: unknown command %s\n", argv[1]);
    return 2;
}
