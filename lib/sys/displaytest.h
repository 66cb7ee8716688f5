// Test support for the display: a memory system, the null display device
// fresh for each test, and helpers that read what the screen shows.
#ifndef LIB_SYS_DISPLAYTEST_H
#define LIB_SYS_DISPLAYTEST_H

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "lib/cmn/fataltest.h"
#include "lib/cmn/mem.h"
#include "lib/cmn/msg.h"
#include "lib/gfx/window.h"
#include "lib/sys/display.h"
#include "lib/sys/threads.h"
#include "platform/display.h"

struct DisplayFixture : ::testing::Test {
    void SetUp() override
    {
        ASSERT_GT(initmemsize(64 << 20), 0);
        initmainthread(0);
        platnulldisplayreset();
        graphicsflags = 0x15;
        screenpages = 2;
    }
    // The pool goes back to the heap; nothing may point into it afterwards.
    // The library's checks, which a test may switch off, are on again.
    void TearDown() override
    {
        restoregraphics();
        exitmem();
        checkswitch = 1;
    }

    // The offered modes: width, height, bit count, depth.
    static void offer(std::initializer_list<PLATNULLMODESTRUCT> modes)
    {
        platnulldisplay.modecount = 0;
        for (const PLATNULLMODESTRUCT &m : modes)
            platnulldisplay.modes[platnulldisplay.modecount++] = m;
    }
    // A test card: every pixel of the back page a function of its place.
    static uint32_t card(int x, int y) { return (uint32_t)(x * 31 + y * 257 + 7) & 0xFFFF; }
    static void drawcard(int width, int height)
    {
        ASSERT_EQ(backwindow(), 1);
        for (int y = 0; y < height; y++)
            for (int x = 0; x < width; x++)
                writepixel(x, y, card(x, y));
    }
    // A pixel of what the screen shows.
    static uint32_t shown(const PLATDDSCANOUT &s, int x, int y)
    {
        int bytes = s.bitcount / 8;
        const uint8_t *p = s.pixels.data() + ((size_t)y * s.width + x) * bytes;
        uint32_t v = 0;
        for (int i = 0; i < bytes; i++)
            v |= (uint32_t)p[i] << (8 * i);
        return v;
    }
    // The screen's current mode, as the display object reports it.
    static PLATDDSURFACEDESC screenmode(void)
    {
        PLATDDSURFACEDESC m{};
        platddgetdisplaymode((PLATDD *)windisplay.ddraw, &m);
        return m;
    }
};

// Display traces go to standard output for the test's scope.
struct DisplayTraceScope {
    int threshold = displaychannel.threshold, mode = outputmode;
    DisplayTraceScope()
    {
        displaychannel.threshold = 100;
        outputmode = 2;
        testing::internal::CaptureStdout();
    }
    std::string text() { return testing::internal::GetCapturedStdout(); }
    ~DisplayTraceScope()
    {
        displaychannel.threshold = threshold;
        outputmode = mode;
    }
};

inline int occurrences(const std::string &text, const std::string &what)
{
    int n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
        n++;
    return n;
}

#endif
