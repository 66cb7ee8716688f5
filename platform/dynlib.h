// Shared libraries loaded by name at run time (the rasteriser driver, the
// sound driver).
#ifndef PLATFORM_DYNLIB_H
#define PLATFORM_DYNLIB_H

#include <string>

typedef void *PLATLIB;

// Loads a library by the name the program uses ("mosaicfx.dll", perhaps
// with a folder in front, '\' or '/'). Each of these names is tried in
// turn: the name as given, the name with ".so" in place of ".dll", and
// "lib" + the name without ".dll" + ".so"; each first in the given folder
// (or, for a bare name, next to the program) and then through the system's
// search. Null when none loads.
PLATLIB platloadlibrary(const char *name);
// Why the last platloadlibrary gave null: the loader's own words for a
// file that is there but does not load, else the names and folders looked
// in. Empty after a load that worked.
const char *platlibraryerror(void);
// The file a loaded library came from, as the loader opened it.
std::string platlibrarypath(PLATLIB library);
// The address an export name stands for, or null.
void *platgetsymbol(PLATLIB library, const char *name);
void platfreelibrary(PLATLIB library);
// The candidates platloadlibrary tries for a name, in order (for tests).
void platlibrarynames(const char *name, std::string out[3]);
// The folder of the running program, with a trailing '/'.
std::string platprogramfolder(void);

#endif
