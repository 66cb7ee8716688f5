// The start-up message boxes.
#include "game/match/msgbox.h"

#include <cstdio>
#include <string>

#include "game/fe/fe.h"
#include "game/match/game.h"
#include "lib/cmn/file.h"
#include "lib/sys/win.h"
#include "platform/msgbox.h"
#include "platform/probe.h"
#include "platform/window.h"

// Builds the start-up warning boxes and keeps a small record of which window was in front. The
// disk and colour checks ask platprobe first and show a box only on failure, returning 0 so the
// caller can decide what to do. Boxes with table texts go through showtexts, and every box ends in
// showbox, which supplies the caption. The redraw functions share notedwindow and
// msgboxredrawpending, so a window has to be noted before a paint message can be posted to it.
int32_t msgboxredrawpending = 0;
static PLATHWND notedwindow = 0;

static const unsigned BOXSTYLE = PLATBOX_SYSTEMMODAL | PLATBOX_ICONINFORMATION;

static int showbox(const char *text, unsigned style)
{
    return platmsgbox(GAME_PRODUCTNAME, text, style);
}

// Formats one or two table texts into the box text and shows it.
static int showtexts(const char *format, int first, int second, unsigned style)
{
    // Longer text is cut to 299 characters plus the terminator.
    char text[MSGBOX_TEXTBYTES];
    // A negative second means one text, so format must then hold a single %s, otherwise two.
    if (second < 0)
        snprintf(text, sizeof text, format, FETEXT_Get(first));
    else
        snprintf(text, sizeof text, format, FETEXT_Get(first), FETEXT_Get(second));
    return showbox(text, style);
}

void MSGBOX_NotInstalled(void)
{
    // The wording is fixed here, so this box does not need the text table.
    char text[MSGBOX_TEXTBYTES];
    snprintf(text, sizeof text,
             "%s has not been properly installed.\nPlease read the installation instructions that came with the game.",
             GAME_PRODUCTNAME);
    showbox(text, BOXSTYLE);
}

int MSGBOX_DiskSpace(uint32_t bytesneeded, int drive)
{
    std::string folder = ".";
    if (drive > 0) {
        // Drives count from 1 = A here; 0 is the current one.
        char root[4] = {(char)('A' + drive - 1), ':', '\\', 0};
        char local[FILE_NAMEMAX];
        if (filelocalname(root, local, sizeof local))
            folder = local;
    }
    if (platprobe.freedisk(folder.c_str()) >= bytesneeded)
        return 1;
    showtexts("\n%s\n%s", 1, 2, BOXSTYLE);
    return 0;
}

int MSGBOX_ColourDepth(void)
{
    int bits = platprobe.colourdepth();
    if (bits == 0 || bits >= 8)
        return 1;
    showtexts("\n%s\n%s", 7, 8, BOXSTYLE);
    return 0;
}

void MSGBOX_LowMemory(void)
{
    showtexts("\n%s\n%s\n", 4, 5, BOXSTYLE);
}

void MSGBOX_LowMemory2(void)
{
    showtexts("\n%s\n%s\n", 3, 5, BOXSTYLE);
}

int MSGBOX_RetryCancel(void)
{
    return showtexts("\n%s", 6, -1, BOXSTYLE | PLATBOX_RETRYCANCEL) != PLATBOX_IDCANCEL;
}

void MSGBOX_NoOp(int)
{
}

void MSGBOX_NoteForegroundWindow(void)
{
    notedwindow = platforegroundwindow();
}

void MSGBOX_InvalidateNoted(void)
{
    // Set even when no window is noted; only the message is skipped then.
    msgboxredrawpending = 1;
    if (notedwindow != 0)
        platpostmessage(notedwindow, MSG_PAINT, 0, 0);
}

void MSGBOX_ClearIfForeground(void)
{
    // The flag stays set while a window other than the noted one is in front.
    if (notedwindow == platforegroundwindow())
        msgboxredrawpending = 0;
}

void MSGBOX_AddSystemMenu(void)
{
    windowstyle |= WSTYLE_SYSMENU;
}
