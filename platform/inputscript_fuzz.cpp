// The input-script parser on arbitrary bytes: it must refuse or accept
// without reading past the text, and whatever it accepts must keep its
// promises (ticks in order and in range, values in their ranges).
#include <cstdint>
#include <cstdlib>
#include <string>

#include "platform/input.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    INPUTSCRIPTSTRUCT script;
    std::string error;
    if (!parseinputscript((const char *)data, size, &script, &error)) {
        if (error.rfind("line ", 0) != 0 || !script.events.empty())
            abort();
        return 0;
    }
    uint32_t tick = 0;
    for (const INPUTEVENTSTRUCT &e : script.events) {
        if (e.tick < tick || e.tick > INPUTSCRIPT_MAXTICK)
            abort();
        tick = e.tick;
        switch (e.kind) {
        case SCRIPT_KEYDOWN:
        case SCRIPT_KEYUP:
            if (e.a < 1 || e.a > 127 || (e.b != 0 && e.b != 1))
                abort();
            break;
        case SCRIPT_MOVE:
            if (e.a < -32768 || e.a > 32767 || e.b < -32768 || e.b > 32767)
                abort();
            break;
        case SCRIPT_BUTTONS:
            if (e.a < 0 || e.a > 7)
                abort();
            break;
        case SCRIPT_JOYSTICK:
            if (e.a < 0 || e.a > 15 || e.b < 0 || e.b > 32 || e.name.size() > 31)
                abort();
            break;
        case SCRIPT_JOY:
            if (e.a < 0 || e.a > 15 || e.b < 0 || e.b > 65535 || e.c < 0 || e.c > 65535)
                abort();
            break;
        default:
            abort();
        }
    }
    return 0;
}
