// The commands' argument helpers.
#include <cctype>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "game/match/rules.h"
#include "tools/harness/harness.h"

bool HARNESS_Numbers(const char *text, int count, long low, long high, long *out)
{
    for (int i = 0; i < count; i++) {
        // Steps over one sign only to look at the digits; strtol still reads from the sign.
        const char *digits = text + (*text == '-' || *text == '+');
        bool hex = digits[0] == '0' && (digits[1] == 'x' || digits[1] == 'X');
        unsigned char first = static_cast<unsigned char>(digits[hex ? 2 : 0]);
        // strtol alone would skip leading blanks and take "0x" as 0. Asking for a digit first
        // refuses both, and an empty text as well.
        if (hex ? !isxdigit(first) : !isdigit(first))
            return false;
        char *end;
        // strtol sets errno on overflow but does not clear it, so an old ERANGE would refuse a
        // good number.
        errno = 0;
        out[i] = strtol(text, &end, hex ? 16 : 10);
        // A comma must follow each number but the last, which must end the text: "2x" stops at the
        // x and "3" fails where two are wanted. out may already be overwritten when this refuses.
        if (errno == ERANGE || out[i] < low || out[i] > high || *end != (i + 1 < count ? ',' : 0))
            return false;
        text = end + 1;
    }
    return true;
}

bool HARNESS_Number(const char *text, long low, long high, long *value)
{
    return HARNESS_Numbers(text, 1, low, high, value);
}

bool HARNESS_Option(int argc, char **argv, const char *name, long *value)
{
    const char *text = HARNESS_Text(argc, argv, name);
    return text != nullptr && HARNESS_Number(text, LONG_MIN, LONG_MAX, value);
}

bool HARNESS_RangeOption(int argc, char **argv, const char *name, long low, long high, long *value)
{
    if (!HARNESS_Flag(argc, argv, name))
        return true;
    // The name as the last argument is present but has no value, so the text is null and the
    // option is refused rather than taken as missing.
    const char *text = HARNESS_Text(argc, argv, name);
    return text != nullptr && HARNESS_Number(text, low, high, value);
}

const char *HARNESS_Text(int argc, char **argv, const char *name)
{
    // Stops one short of the end so that a value always follows; the first match wins.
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
    if (!HARNESS_RangeOption(argc, argv, "--preset", 0, GAMEPLAY_PRESETS - 1, &preset)) {
        fprintf(stderr, "%s: --preset is a gameplay preset 0 to 3\n", command);
        return false;
    }
    RULES_SelectPreset(static_cast<int>(preset));
    return true;
}
