// Choosing the platform's backends.
#include "platform/backend.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <unistd.h>

#include "platform/display.h"
#include "platform/window.h"
#if LB_HAVE_SDL
#include "platform/sdl.h"
#endif

int platsdlbuilt(void)
{
#if LB_HAVE_SDL
    return 1;
#else
    return 0;
#endif
}

static std::atomic<int> stopnoted{0};
static_assert(std::atomic<int>::is_always_lock_free, "noted in a signal handler");

void platnotestop(void)
{
    stopnoted.store(1);
}

int platstopnoted(void)
{
    return stopnoted.load();
}

const char *platname(void)
{
    return platwindowbackend->name;
}

int platselect(const char *name)
{
    if (name == nullptr)
        return 0;
    if (strcmp(name, "null") == 0) {
#if LB_HAVE_SDL
        platsdlstop();
#endif
        platwindowbackend = &platwindownull;
        platdisplaybackend = &platdisplaynull;
        return 1;
    }
#if LB_HAVE_SDL
    if (strcmp(name, "sdl") == 0)
        return platsdlstart();
#endif
    return 0;
}

static int hasdisplay(void)
{
    const char *x = getenv("DISPLAY");
    const char *wayland = getenv("WAYLAND_DISPLAY");
    return (x != nullptr && x[0] != 0) || (wayland != nullptr && wayland[0] != 0);
}

// A backend that cannot be had is said with the reason, and that the
// program goes on headless; so is the window the default promised on a
// display (a screen no renderer draws on, a display that refuses us), where
// the backend has said why it cannot open one.
static const char *choosebackend(void)
{
    const char *name = getenv("LB_PLATFORM");
    const char *chosen = "";
    if (name == nullptr || name[0] == 0) {
        if (!platsdlbuilt() || !hasdisplay()) {
            platselect("null");
            return platname();
        }
        name = "sdl";
        chosen = " (the default on a display)";
    }
    if (!platselect(name)) {
        fprintf(stderr, "LB_PLATFORM %s%s: %s; using null (headless)\n", name, chosen,
                strcmp(name, "sdl") == 0 ? (platsdlbuilt() ? "no window can be opened" : "not built in this program")
                                         : "unknown platform");
        platselect("null");
    }
    return platname();
}

// The choice is written back into the environment, so that what the program
// loads later (the sound driver picks its device by it) follows it exactly.
const char *platfromenv(void)
{
    const char *name = choosebackend();
    setenv("LB_PLATFORM", name, 1);
    return name;
}

void platresolvepaths(void)
{
    char here[4096];
    if (getcwd(here, sizeof here) == nullptr)
        return;
    for (const char *name : {"LB_SCREENSHOT", "LB_AUDIO_OUT", "LB_INPUT"}) {
        const char *value = getenv(name);
        if (value == nullptr || value[0] == 0 || value[0] == '/')
            continue;
        std::string absolute = std::string(here) + "/" + value;
        setenv(name, absolute.c_str(), 1);
    }
}
