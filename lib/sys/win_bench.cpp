// A private message's round trip: posted to the main window, handled on the
// window thread, and the waiting thread woken by the handler.
#include <benchmark/benchmark.h>

#include "lib/sys/threads.h"
#include "lib/sys/win.h"

static EVENTSTRUCT *answered;

static int answer(WINDISPLAYSTRUCT *, PLATHWND, uint32_t, uintptr_t, intptr_t, intptr_t *)
{
    signalevent(answered);
    return 1;
}

static void BM_PostHandleWake(benchmark::State &state)
{
    initmainthread(0);
    answered = createevent();
    setwinmessagefunc(MSG_USER + 50, answer);
    if (openmainwindow(640, 480, 0) <= 1) {
        state.SkipWithError("no main window");
        return;
    }
    for (auto _ : state) {
        sendwinmessage(MSG_USER + 50, 0, 0, 0);
        waitevent(answered);
    }
    closemainwindow();
    closeobject(answered);
}
BENCHMARK(BM_PostHandleWake)->Iterations(100000)->Unit(benchmark::kMicrosecond);
