// Saving a memory range to a file ("cmn\savefile"). The bytes go to a new
// file beside the old one, which is replaced only once every byte is
// written: a full disk or a failing device never costs the last good copy.
#include <cstdio>
#include <cstring>
#include <string>
#include <unistd.h>

#include "lib/cmn/file.h"
#include "lib/cmn/loadfile.h"
#include "lib/cmn/msg.h"

static int save(const char *name, const void *address, int length, int check)
{
    const char *shown = name != nullptr ? name : "";
    char local[FILE_NAMEMAX];
    int handle = 0;
    std::string beside;
    if (filelocalname(name, local, sizeof local) && length >= 0 &&
        (address != nullptr || length == 0)) {
        beside = std::string(local) + ".new";
        if (!openhandlew(beside.c_str(), &handle, nullptr, nullptr))
            handle = 0;
    }
    if (handle == 0) {
        if (check)
            FATAL("cmn\\savefile", "savefileadr - OPEN FAILED FOR FILE '%s'\n", shown);
        return 0;
    }
    int written = length > 0 ? writehandle(handle, address, length) : 0;
    closehandle(handle);
    if (written != length || rename(beside.c_str(), local) != 0) {
        unlink(beside.c_str());
        if (check)
            FATAL("cmn\\savefile", "savefileadr - WRITE FAILED FOR FILE '%s'\n", shown);
        return 0;
    }
    return written;
}

int savefileadr(const char *name, const void *address, int length)
{
    return save(name, address, length, checkswitch);
}

int savefileadrnocheck(const char *name, const void *address, int length)
{
    return save(name, address, length, 0);
}
