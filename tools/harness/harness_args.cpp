// The commands' argument helpers.
#include <cstdlib>
#include <cstring>

#include "tools/harness/harness.h"

bool HARNESS_Option(int argc, char **argv, const char *name, long *value)
{
    for (int i = 0; i + 1 < argc; i++)
        if (strcmp(argv[i], name) == 0) {
            char *end;
            *value = strtol(argv[i + 1], &end, 10);
            return *end == 0 && end != argv[i + 1];
        }
    return false;
}

bool HARNESS_Flag(int argc, char **argv, const char *name)
{
    for (int i = 0; i < argc; i++)
        if (strcmp(argv[i], name) == 0)
            return true;
    return false;
}
