// The current directory.
#include "lib/cmn/file.h"

#include <cerrno>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "lib/cmn/entryrule.h"
#include "lib/cmn/folderat.h"
#include "lib/cmn/msg.h"

// Changes and reads the process's current directory, builds a name from it, and makes one folder
// through its opened parent. That directory is shared by the whole process, so setdirectory
// changes what relative names mean for every thread. DIRECTORYMAX leaves out the ending zero:
// getdirectory can write 512 bytes to its buffer.
enum { DIRECTORYMAX = 511 };

int setdirectory(const char *path)
{
    char local[FILE_NAMEMAX];
    if (!filelocalname(path, local, sizeof local) || chdir(local) != 0) {
        FATAL("win\\file", "setdirectory - FAILED ON '%s'\n", shownpath(path).c_str());
        return 0;
    }
    return 1;
}

int makeownfolder(const char *name)
{
    char local[FILE_NAMEMAX];
    if (name == nullptr || !filelocalname(name, local, sizeof local)) {
        errno = ENAMETOOLONG;
        return 0;
    }
    // Made in its parent as the file layer opens every folder: through no
    // link the rule refuses, so that nothing is made through one.
    const std::vector<std::string> parts = pathparts(local);
    // There must be a last part to create; a path without one reports EEXIST.
    if (parts.empty() || parts.back() == "." || parts.back() == "..") {
        errno = EEXIST;
        return 0;
    }
    // The last part is left off: "a/b/c" gives "./a/b" and "/a/b" gives "/a".
    std::string parent = local[0] == '/' ? "/" : ".";
    for (size_t i = 0; i + 1 < parts.size(); i++)
        parent += (parent.back() == '/' ? "" : "/") + parts[i];
    int folder = folderwalk(parent.c_str(), nullptr);
    if (folder < 0)
        return 0;
    int made = mkdirat(folder, parts.back().c_str(), 0755);
    int error = errno;
    close(folder);
    // close may change errno, so mkdirat's reason is put back for the caller.
    errno = error;
    return made == 0;
}

int getdirectory(char *buffer)
{
    char text[FILE_NAMEMAX];
    int length = 0;
    if (getcwd(text, sizeof text) != nullptr)
        length = (int)strlen(text);
    else
        length = 0;
    if (length == 0 || length > DIRECTORYMAX) {
        if (buffer != nullptr)
            buffer[0] = 0;
        FATAL("win\\file", "getdirectory - FAILED TO FETCH, OR WAS TOO LONG (%d CHAR).\n", length);
        return 0;
    }
    if (buffer != nullptr)
        memcpy(buffer, text, (size_t)length + 1);
    return length;
}

int fullname(char *buffer, const char *name, int buffersize)
{
    char directory[DIRECTORYMAX + 1];
    if (buffer == nullptr || name == nullptr || buffersize <= 0)
        return 0;
    if (getcwd(directory, sizeof directory) == nullptr)
        return 0;
    size_t a = strlen(directory), b = strlen(name);
    // One byte is kept for the ending zero: 7 and 5 characters need a buffersize of 13.
    if (a + b > (size_t)buffersize - 1)
        return 0;
    memcpy(buffer, directory, a);
    memcpy(buffer + a, name, b + 1);
    return 1;
}
