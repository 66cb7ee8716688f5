// Hot keys: a key read through the default key source may belong to a
// handler, which then gets the key instead of the reader.
#include "lib/sys/key.h"

static HOTKEYFUNC hotkeys[HOTKEY_SLOTS];
static uint8_t hotchars[0x80];             // slot numbers 1..64 by character
static uint8_t hotspecials[HOTKEY_SPECIALS]; // and by a special key's high byte
static int hotbusy;                        // a handler is running

// Where a key's slot number lives, or null for a key that cannot have one.
static uint8_t *hotentry(int key)
{
    int low = key & 0xFF;
    int high = (key >> 8) & 0xFF;
    if (low != 0)
        return low <= 0x7F ? &hotchars[low] : nullptr;
    return high <= 0x84 ? &hotspecials[high] : nullptr;
}

void sethotkey(int key, HOTKEYFUNC handler)
{
    for (int n = 0; n < HOTKEY_SLOTS; n++) {
        if (hotkeys[n] != handler && hotkeys[n] != nullptr)
            continue;
        hotkeys[n] = handler;
        uint8_t *entry = hotentry(key);
        if (entry != nullptr)
            *entry = (uint8_t)(n + 1);
        return;
    }
}

void clearhotkey(int key)
{
    uint8_t *entry = hotentry(key);
    if (entry != nullptr)
        *entry = 0;
}

// The key, or 0 when its handler took it.
int hotkeydispatch(int key)
{
    if (hotbusy)
        return key;
    int low = key & 0xFF;
    int high = (key >> 8) & 0xFF;
    int n = low != 0 ? hotchars[low & 0x7F] : hotspecials[high > 0x84 ? 0x84 : high];
    if (n == 0 || hotkeys[n - 1] == nullptr)
        return key;
    hotbusy = 1;
    hotkeys[n - 1](key);
    hotbusy = 0;
    return 0;
}
