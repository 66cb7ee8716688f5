// The stand-in card library's exports: each entry point records the call
// (in record mode) and hands it to the current backend.
#include <cstdio>
#include <cstring>
#include <mutex>
#include <type_traits>

#include "platform/glide/glidequeue.h"
#include "platform/glide/glidestandin.h"

// Generates the exported functions from the entry list. Each one writes its arguments as text into
// a shared trace, syncs the queue and then calls the same-named pointer of the selected backend
// table. The trace is guarded by one lock, and readers get copies of it. A reset brings settings,
// backend, drawing state and trace back to how they stood at load.
static const GLIDESTANDINSTRUCT loadsettings = {
    GLIDEMODE_NULL, 1, GLIDEBOARD_VOODOO, 4, 0, 4u << 20, "2.46", 0, 0, -1, 0, 0, nullptr, 0, -1,
};

GLIDESTANDINSTRUCT glidestandin = loadsettings;
const GLIDETABLESTRUCT *glidestandinbackend = &glidedrawbackend;

static std::mutex tracelock;
static std::vector<GLIDECALLSTRUCT> trace;

void glidenullreset(void); // glidenull.cpp
void glidedrawreset(void); // glidedraw.cpp

void glidestandinreset(void)
{
    // Comes first, so that no queued drawing is still running while the state it reads is reset
    // below.
    glidequeuestop();
    glidestandin = loadsettings;
    glidestandinbackend = &glidedrawbackend;
    glidenullreset();
    // Follows the null backend's reset, because it takes the clip window from the shared frame's
    // size and shows that frame.
    glidedrawreset();
    glidestandinclear();
}

std::vector<GLIDECALLSTRUCT> glidestandintrace(void)
{
    std::lock_guard<std::mutex> hold(tracelock);
    // The copy is made before the lock is released, so callers may walk it while other threads
    // record.
    return trace;
}

// A negative entry selects every call; texts keep the order of recording.
std::vector<std::string> glidestandintexts(int entry)
{
    std::lock_guard<std::mutex> hold(tracelock);
    std::vector<std::string> texts;
    for (const GLIDECALLSTRUCT &call : trace)
        if (entry < 0 || call.entry == entry)
            texts.push_back(call.text);
    return texts;
}

void glidestandinclear(void)
{
    std::lock_guard<std::mutex> hold(tracelock);
    trace.clear();
}

// ---------------------------------------------------------------- the recorder

static void format(GLIDECALLSTRUCT &call, const GLIDEVERTEXSTRUCT *v)
{
    if (v == nullptr) {
        call.text += "0";
        return;
    }
    // Vertices are copied by value, since the caller may reuse its own; a line leaves two here.
    if (call.vertices < 3)
        call.vertex[call.vertices++] = *v;
    call.text += "v";
}

// Shows a 256 to 1 texel square RGB565 texture as {8,0,3,10}; the pixel pointer is left out.
static void format(GLIDECALLSTRUCT &call, const GLIDETEXINFOSTRUCT *info)
{
    char text[64];
    if (info == nullptr)
        snprintf(text, sizeof text, "0");
    else
        snprintf(text, sizeof text, "{%d,%d,%d,%d}", (int)info->smalllod, (int)info->largelod, (int)info->aspect,
                 (int)info->format);
    call.text += text;
}

// A fog table is shown whole: its 64 entries, blank-separated.
static void format(GLIDECALLSTRUCT &call, const uint8_t *table)
{
    if (table == nullptr) {
        call.text += "0";
        return;
    }
    call.text += "[";
    for (int i = 0; i < 64; i++) {
        if (i > 0)
            call.text += " ";
        call.text += std::to_string(table[i]);
    }
    call.text += "]";
}

static void format(GLIDECALLSTRUCT &call, float value)
{
    char text[32];
    // Nine significant digits tell any two floats apart: 0.1f gives 0.100000001.
    snprintf(text, sizeof text, "%.9g", (double)value);
    call.text += text;
}

// Takes integers and pointers without an overload of their own. Addresses are reduced to "&", so
// the text does not vary with them.
template <class T> static void format(GLIDECALLSTRUCT &call, T value)
{
    if constexpr (std::is_pointer_v<T>)
        call.text += value == nullptr ? "0" : "&";
    else
        call.text += std::to_string(value);
}

template <class... A> static void record(int entry, A... arguments)
{
    if (glidestandin.mode != GLIDEMODE_RECORD)
        return;
    GLIDECALLSTRUCT call;
    call.entry = entry;
    call.vertices = 0;
    call.text = glideentrynames[entry];
    call.text += "(";
    // Zero only before the first argument, which puts commas between arguments, as in
    // grClipWindow(0,0,640,480).
    int n = 0;
    ((call.text += n++ > 0 ? "," : "", format(call, arguments)), ...);
    (void)n;
    call.text += ")";
    // Locked only once the text is complete, to keep the hold short.
    std::lock_guard<std::mutex> hold(tracelock);
    trace.push_back(std::move(call));
}

// A backend without the entry answers 0.
template <class R, class F, class... A> static R dispatch(F function, A... arguments)
{
    if (function != nullptr)
        return function(arguments...);
    if constexpr (!std::is_void_v<R>)
        return R{};
}

// ---------------------------------------------------------------- the exports

// The argument list of an entry, after a leading comma when not empty.
#define GLIDEARGS_(...) __VA_OPT__(, ) __VA_ARGS__

// Recording comes first, so the trace shows arguments as passed, before the backend fills any
// output. GLIDEARGS_ turns (a, b) into ", a, b" and () into nothing.
#define GLIDEEXPORT_(result, name, parameters, arguments)                                                         \
    extern "C" GLIDESTANDIN_EXPORT result name parameters                                                         \
    {                                                                                                             \
        record(GLIDE_##name GLIDEARGS_ arguments);                                                                \
        glidequeuesync(GLIDE_##name);                                                                             \
        return dispatch<result>(glidestandinbackend->name GLIDEARGS_ arguments);                                  \
    }
GLIDEENTRIES(GLIDEEXPORT_)
#undef GLIDEEXPORT_
