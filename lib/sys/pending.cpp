// Functions and globals of modules that have not landed yet, with the least
// behaviour their callers need.
#include "lib/sys/display.h"

// The display: none has been started, so its size is unknown and the record
// holds nothing.
int32_t screenwidth = 0;
int32_t screenheight = 0;
uint32_t graphicsflags = 0x45;
int32_t graphicsstate = 0;
WINDISPLAYSTRUCT windisplay;
int ddrawobjectcount = 0;

void disposewindisplay(WINDISPLAYSTRUCT *display)
{
    display->ddraw = nullptr;
    display->modelist = nullptr;
}

PLATHWND getmainwindow(void)
{
    return windisplay.mainwindow.load();
}

// A display of the size asked for comes up at once, in memory.
void setgraphicsmode(int width, int height, int)
{
    screenwidth = width == 0 ? 640 : width == -1 ? 1024 : width;
    screenheight = height == 0 ? 480 : height == -1 ? 768 : height;
    graphicsstate = 7;
}
