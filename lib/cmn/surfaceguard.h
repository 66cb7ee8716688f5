// The surface-lock guard, one for the whole library: the file entry points,
// the keyboard waits, the asynchronous reader and the read coordination all
// ask it. A thread that holds a display surface holds the display lock, and
// the window thread, the reader and the disk may need that lock to finish:
// the main thread must not wait for them then.
//
// The guard lives at the bottom of the library; what it asks about lives
// higher up (which thread is the main one, whether the started display has
// a surface locked), so the thread layer installs the answers when it
// starts (initmainthread). Until then nothing is ever locked.
#ifndef LIB_CMN_SURFACEGUARD_H
#define LIB_CMN_SURFACEGUARD_H

#include <atomic>

// Any thread asks; the thread layer and tests set the answers.
struct SURFACEGUARDSTRUCT {
    std::atomic<int (*)(void)> locked;     // a surface of the started display is locked
    std::atomic<int (*)(void)> mainthread; // the caller is the main thread
};
extern SURFACEGUARDSTRUCT surfaceguard;
void resetsurfaceguard(void); // back to "never locked"

// 1 when the caller is the main thread and a display surface is locked.
int surfacelockheld(void);
// 1 to go on; 0 after the fatal report "<caller> - DO NOT CALL WITH SURFACE
// LOCKED" (no source line is stored) when surfacelockheld.
int checksurfacelock(const char *caller);

#endif
