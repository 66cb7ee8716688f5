// The commands' argument helpers.
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "game/match/rules.h"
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

const char *HARNESS_Text(int argc, char **argv, const char *name)
{
    for (int i = 0; i + 1 < argc; i++)
        if (strcmp(argv[i], name) == 0)
            return argv[i + 1];
    return nullptr;
}

bool HARNESS_Flag(int argc, char **argv, const char *name)
{
    for (int i = 0; i < argc; i++)
        if (strcmp(argv[i], name) == 0)
            return true;
    return false;
}

bool HARNESS_PresetOption(int argc, char **argv, const char *command)
{
    if (!HARNESS_Flag(argc, argv, "--preset"))
        return true;
    long preset = -1;
    if (!HARNESS_Option(argc, argv, "--preset", &preset) || preset < 0 || preset >= GAMEPLAY_PRESETS) {
        fprintf(stderr, "%s: --preset is a gameplay preset 0 to 3\n", command);
        return false;
    }
    RULES_SelectPreset(static_cast<int>(preset));
    return true;
}
