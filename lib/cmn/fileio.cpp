// The library's file entry points ("win\fileio"): opening by name with the
// archive fallback, and reading, writing, seeking and closing through the
// surface-lock guard.
#include <cstring>

#include "lib/cmn/big.h"
#include "lib/cmn/file.h"
#include "lib/cmn/msg.h"
#include "lib/cmn/surfaceguard.h"

// Opens files by name for reading, writing or mapping, and passes work on open handles to the file
// layer. The entry points ask the surface-lock guard before they touch a file, and give 0 or null
// when it refuses. Opens clear their outputs even before that, so a refused or failed open leaves
// zeros behind. Reading and mapping try the disk first and then an archive, while writing has no
// fallback.
static int guard(const char *caller)
{
    return checksurfacelock(caller);
}

static void clearoutputs(int *handle, int *offset, int *size)
{
    if (handle != nullptr)
        *handle = 0;
    if (offset != nullptr)
        *offset = 0;
    if (size != nullptr)
        *size = 0;
}

// openhandlea with its own check value: the no-check forms pass 0 rather than
// flip the library-wide switch under another thread's feet.
int openhandleacheck(const char *name, int *handle, int *offset, int *size, int check)
{
    SETREPORT("win\\fileio");
    clearoutputs(handle, offset, size);
    if (handle == nullptr || !guard("openhandlea"))
        return 0;
    int h = 0, length = 0;
    if (fileopen(name, FILEMODE_READING, 0, &h)) {
        // A file that opens but gives no info fails here at once; the archive is tried only when
        // the open itself fails.
        if (!fileinfo(h, nullptr, nullptr, &length)) {
            fileclose(h);
            if (check)
                FATAL("win\\fileio", "openhandlea - INFO FAILED ON `%s`\n", shownpath(name).c_str());
            return 0;
        }
        *handle = h;
        if (size != nullptr)
            *size = length;
        return 1;
    }
    int at = 0;
    if (name != nullptr && name[0] != 0 && bigfallbackactive() &&
        bigopenfallback(name, FILEMODE_READING, check, &h, &at, &length)) {
        *handle = h;
        // Only an archive entry sets the offset; a file on disk keeps the 0 from clearoutputs.
        if (offset != nullptr)
            *offset = at;
        if (size != nullptr)
            *size = length;
        return 1;
    }
    if (check)
        FATAL("win\\fileio", "openhandlea - OPEN FAILED ON `%s`\n", shownpath(name).c_str());
    return 0;
}

int openhandlea(const char *name, int *handle, int *offset, int *size)
{
    return openhandleacheck(name, handle, offset, size, checkswitch);
}

int openhandlew(const char *name, int *handle, int *offset, int *size)
{
    SETREPORT("win\\fileio");
    clearoutputs(handle, offset, size);
    if (handle == nullptr || !guard("openhandlew"))
        return 0;
    int h = 0, length = 0;
    // Fails without a message, whatever checkswitch says, so the caller must test the result.
    if (!fileopen(name, FILEMODE_WRITING, 0, &h))
        return 0;
    fileinfo(h, nullptr, nullptr, &length);
    *handle = h;
    if (size != nullptr)
        *size = length;
    return 1;
}

void *openmaphandlea(const char *name, int *handle, int *offset, int *size)
{
    SETREPORT("win\\fileio");
    clearoutputs(handle, offset, size);
    if (handle == nullptr || !guard("openhandlea"))
        return nullptr;
    int h = 0, length = 0;
    if (fileopen(name, FILEMODE_MAPPING, 0, &h)) {
        if (!fileinfo(h, nullptr, nullptr, &length)) {
            fileclose(h);
            if (checkswitch)
                FATAL("win\\fileio", "openmaphandlea - INFO FAILED ON `%s`\n", shownpath(name).c_str());
            return nullptr;
        }
        void *view = fileview(h);
        // An empty file may have no view and still succeed: null is returned with the handle set.
        // Callers must therefore tell failure by a handle of 0, not by the null pointer.
        if (view == nullptr && length > 0) {
            fileclose(h);
            if (checkswitch)
                FATAL("win\\fileio", "openmaphandlea -- FAILED TO OPEN FILE `%s`\n", shownpath(name).c_str());
            return nullptr;
        }
        *handle = h;
        if (size != nullptr)
            *size = length;
        return view;
    }
    // Not on disk: the current archive, mapped whole, and the entry in it.
    char archive[BIG_NAMEMAX];
    if (name != nullptr && name[0] != 0 && bigcurrentname(archive, sizeof archive) &&
        fileopen(archive, FILEMODE_MAPPING, 0, &h)) {
        int total = 0, at = 0;
        fileinfo(h, nullptr, nullptr, &total);
        const uint8_t *view = (const uint8_t *)fileview(h);
        // The handle given out is the whole archive's. For an entry at 4096 of 100 bytes, the
        // offset is 4096, the size 100 and the result view + 4096.
        if (view != nullptr && locatebigentrysized(view, (size_t)total, name, 0, &at, &length) != nullptr) {
            *handle = h;
            if (offset != nullptr)
                *offset = at;
            if (size != nullptr)
                *size = length;
            // Puts the handle's position at the entry, so that reads through it start where the
            // returned pointer does.
            fileseek(h, at);
            return (void *)(view + at);
        }
        fileclose(h);
    }
    if (checkswitch)
        FATAL("win\\fileio", "openmaphandlea -- FAILED TO OPEN FILE `%s`\n", shownpath(name).c_str());
    return nullptr;
}

int closehandle(int handle)
{
    SETREPORT("win\\fileio");
    // When the guard refuses, the handle stays open and the caller still has to close it.
    return guard("closehandle") ? fileclose(handle) : 0;
}

int readhandle(int handle, void *destination, int count)
{
    SETREPORT("win\\fileio");
    return guard("readhandle") ? fileread(handle, destination, count) : 0;
}

int writehandle(int handle, const void *source, int count)
{
    SETREPORT("win\\fileio");
    return guard("writehandle") ? filewrite(handle, source, count) : 0;
}

int seekhandle(int handle, int position)
{
    SETREPORT("win\\fileio");
    if (!guard("seekhandle") || !fileseek(handle, position))
        return 0;
    // The position went to the file layer as given, with no entry offset added: byte 10 of an
    // entry mapped at 4096 is position 4106.
    return filetell(handle);
}
