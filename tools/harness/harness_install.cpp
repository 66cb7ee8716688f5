// lbharness install: the folders "install.dat" names, one per line.
#include <cstdio>
#include <cstring>
#include <string>

#include "tools/harness/harness.h"

int HARNESS_Install(int, char **)
{
    FILE *f = fopen("install.dat", "rb");
    if (f == nullptr) {
        printf("install: missing\n");
        return 1;
    }
    char line[512];
    while (fgets(line, sizeof line, f) != nullptr) {
        line[strcspn(line, "\r\n")] = 0;
        if (line[0] != 0)
            printf("%s\n", line);
    }
    fclose(f);
    return 0;
}
