// The rasteriser driver's binding: the library is loaded by name, its 34
// operations bound into the table the renderer calls, its interface version
// checked; starting it opens the main window and hands it the host table,
// stopping it gives the display back.
#ifndef LIB_SYS_DRIVER_H
#define LIB_SYS_DRIVER_H

#include <atomic>
#include <cstdint>
#include <string>

#include "lib/sys/mosaic.h"

// The bound entry points, read directly by the renderer: null where the
// driver exports nothing, all null while no accepted driver is loaded.
extern MOSAICDRIVERTABLE mosaicdriver;
// The host routines handed to the driver.
extern const MOSAICHOSTTABLE mosaichosttable;
// The exported names, in table order.
extern const char *const mosaicnames[MOSAIC_ENTRIES];

int loaddriver(const char *name);
int MOSAIC_opendll(const char *name);
void freedriver(void);
int startdriver(int argument);
int stopdriver(int closewindow);
int driverloaded(void);
int driverstarted(void);
// Why the last loaddriver gave 0: the loader's reason (the file that would
// not load, or where it was looked for) or the wrong interface version.
const char *driverfailure(void);
// The file of the loaded driver, empty when none is loaded.
std::string driverfile(void);

// Host entries under their own names.
int32_t hostruntasks(void);
intptr_t hostddraw(void *object);
int32_t lockdisplay(int32_t flag);
void drivermessage(int32_t kind, const char *text);
void hostwindowchange(int32_t code, intptr_t value);
// 1 while the driver holds the display lock through host entry 5.
extern std::atomic<int> driverdisplaylock;

#endif
