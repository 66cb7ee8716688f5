// What stands at a save file's name, learnt from the folder without
// opening it: an open of a pipe waits for a writer for ever, and a device
// such as /dev/zero gives bytes without end, so nothing is read until the
// name is known to be a file.
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "game/league/saveio.h"
#include "lib/cmn/entryrule.h"
#include "lib/cmn/file.h"
#include "lib/cmn/loadfile.h"

namespace {

// What a thing that is no file is, as the log says it, by its mode.
const char *typetext(mode_t mode)
{
    if (S_ISDIR(mode))
        return "A FOLDER";
    if (S_ISFIFO(mode))
        return "A PIPE";
    if (S_ISBLK(mode) || S_ISCHR(mode))
        return "A DEVICE";
    if (S_ISSOCK(mode))
        return "A SOCKET";
    return "SOMETHING THAT CANNOT BE REACHED";
}

int64_t nanoseconds(const struct timespec &t) { return (int64_t)t.tv_sec * 1000000000 + t.tv_nsec; }

} // namespace

// Every look is made in the folder as the file layer holds it: the one a
// save pinned, while it holds it.
SAVEFOUNDSTRUCT SAVEIO_FindLocal(const char *local)
{
    SAVEFOUNDSTRUCT found = {SAVEIO_NOFILE, 0, false, ""};
    struct stat name;
    if (filestatlocal(local, &name, 0) != 0)
        return found;
    // In a folder other users may write, what is not the user's own plain
    // entry is judged as it stands, its own time and all: nothing it leads
    // to is looked at. Whose it is the rule says (entryrule.h), not its
    // owner alone: in the user's own private folder a file the
    // administrator left is the user's to save over or remove.
    int ownership = fileownership(local);
    if (ownership != FILEOWN_YES) {
        found.size = SAVEIO_NOTAFILE;
        found.changed = nanoseconds(name.st_mtim);
        found.folder = S_ISDIR(name.st_mode);
        found.foreign = ownership == FILEOWN_OTHERS;
        snprintf(found.what, sizeof found.what, "%s", found.foreign ? "ANOTHER USER'S" : "A LINK");
        return found;
    }
    bool link = S_ISLNK(name.st_mode);
    struct stat target = name;
    int reached = link ? filestatlocal(local, &target, 1) : 0;
    int error = errno;
    found.changed = reached == 0 ? nanoseconds(target.st_mtim) : 0; // a link that leads nowhere: 0
    if (reached == 0 && S_ISREG(target.st_mode)) {
        found.size = target.st_size > SAVEIO_SIZEMAX ? SAVEIO_SIZEMAX : (int)target.st_size;
        found.bytes = (int64_t)target.st_size;
        return found;
    }
    found.size = SAVEIO_NOTAFILE;
    found.folder = !link && S_ISDIR(name.st_mode);
    snprintf(found.what, sizeof found.what, "%s%s", link ? "A LINK TO " : "",
             reached == 0 ? typetext(target.st_mode) : error == ENOENT ? "NOTHING" : "SOMETHING THAT CANNOT BE REACHED");
    return found;
}

std::string SAVEIO_NotFileText(const SAVEFOUNDSTRUCT *found)
{
    if (found->foreign)
        return "BELONGS TO ANOTHER USER";
    return std::string("IS ") + found->what + ", NOT A FILE";
}

SAVEFOUNDSTRUCT SAVEIO_Find(const char *path)
{
    char local[FILE_NAMEMAX];
    if (!filelocalname(path, local, sizeof local))
        return {SAVEIO_NOFILE, 0, false, ""};
    return SAVEIO_FindLocal(local);
}

int SAVEIO_RefuseUnlessFile(const char *path)
{
    SAVEFOUNDSTRUCT found = SAVEIO_Find(path);
    char local[FILE_NAMEMAX];
    if (found.size == SAVEIO_NOFILE) {
        // Its folder reached through a link the rule refuses (or links in
        // a loop): what stands there is not known, and is said so.
        std::string unreached =
            filelocalname(path, local, sizeof local) ? folderunreached(filefolder(local).c_str()) : "";
        if (!unreached.empty())
            return SAVEIO_Refuse(SAVE_ENOFILE, "IT %s", unreached.c_str());
        return SAVEIO_Refuse(SAVE_ENOFILE, "IT DOES NOT EXIST");
    }
    if (found.size == SAVEIO_NOTAFILE)
        return SAVEIO_Refuse(SAVE_ENOFILE, "IT %s", SAVEIO_NotFileText(&found).c_str());
    // A file the program may not open (its mode, its owner) reads as no
    // bytes at all: it is said to be unreadable, and why, not short.
    int descriptor = filelocalname(path, local, sizeof local) ? fileopenown(local, 0, nullptr) : -1;
    if (descriptor < 0)
        return SAVEIO_Refuse(SAVE_EREAD, "IT CANNOT BE READ (%s)", errortext(errno).c_str());
    close(descriptor);
    return SAVE_DONE;
}

int SAVEIO_RefuseTooLarge(const char *path, int code, int whole)
{
    long long bytes = (long long)SAVEIO_Find(path).bytes;
    if (whole > 0)
        return SAVEIO_Refuse(code, "IT IS TOO LARGE (%lld BYTES, NOT %d)", bytes, whole);
    return SAVEIO_Refuse(code, "IT IS TOO LARGE (%lld BYTES, AT MOST %d)", bytes, (int)SAVEIO_SIZEMAX);
}
