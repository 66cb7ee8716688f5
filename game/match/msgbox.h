// The start-up message boxes: each takes its texts from the front-end text
// table, has the caption "Loftball" and is system-modal with the
// information icon.
#ifndef GAME_MATCH_MSGBOX_H
#define GAME_MATCH_MSGBOX_H

#include <cstdint>

enum { MSGBOX_TEXTBYTES = 300 };

void MSGBOX_NotInstalled(void);
// 1 when the drive (0 = the current one) has at least bytesneeded free,
// else shows the box and returns 0.
int MSGBOX_DiskSpace(uint32_t bytesneeded, int drive);
// 1 when the desktop has at least 8 bits per pixel (or cannot be asked),
// else shows the box and returns 0.
int MSGBOX_ColourDepth(void);
void MSGBOX_LowMemory(void);
void MSGBOX_LowMemory2(void);
// 1 for Retry (any answer but Cancel), 0 for Cancel.
int MSGBOX_RetryCancel(void);
void MSGBOX_NoOp(int value);

// The remembered foreground window and its redraw-pending flag.
void MSGBOX_NoteForegroundWindow(void);
void MSGBOX_InvalidateNoted(void);
void MSGBOX_ClearIfForeground(void);
extern int32_t msgboxredrawpending;
// The main window gets a system menu also in full screen.
void MSGBOX_AddSystemMenu(void);

#endif
