// What stands at a save file's name, learnt from the folder without
// opening it: an open of a pipe waits for a writer for ever, and a device
// such as /dev/zero gives bytes without end, so nothing is read until the
// name is known to be a file.
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

#include "game/league/saveio.h"
#include "lib/cmn/file.h"
#include "lib/cmn/loadfile.h"

namespace {

// What a thing that is no file is, as the log says it.
const char *typetext(std::filesystem::file_type type)
{
    switch (type) {
    case std::filesystem::file_type::directory:
        return "A FOLDER";
    case std::filesystem::file_type::fifo:
        return "A PIPE";
    case std::filesystem::file_type::block:
    case std::filesystem::file_type::character:
        return "A DEVICE";
    case std::filesystem::file_type::socket:
        return "A SOCKET";
    case std::filesystem::file_type::not_found:
        return "NOTHING";
    default:
        return "SOMETHING THAT CANNOT BE REACHED";
    }
}

} // namespace

SAVEFOUNDSTRUCT SAVEIO_FindLocal(const char *local)
{
    namespace fs = std::filesystem;
    SAVEFOUNDSTRUCT found = {SAVEIO_NOFILE, 0, false, "", false};
    struct stat name;
    if (lstat(local, &name) != 0)
        return found;
    found.others = name.st_uid != geteuid();
    // In a folder other users may write, what is not the user's own plain
    // entry is judged as it stands, its own time and all: nothing it leads
    // to is looked at.
    int ownership = fileownership(local);
    if (ownership != FILEOWN_YES) {
        found.size = SAVEIO_NOTAFILE;
        found.changed = (int64_t)name.st_mtim.tv_sec * 1000000000 + name.st_mtim.tv_nsec;
        found.folder = S_ISDIR(name.st_mode);
        found.foreign = ownership == FILEOWN_OTHERS;
        snprintf(found.what, sizeof found.what, "%s", found.foreign ? "ANOTHER USER'S" : "A LINK");
        return found;
    }
    std::error_code ec;
    fs::file_status own = fs::symlink_status(local, ec);
    bool link = fs::is_symlink(own);
    fs::file_status target = link ? fs::status(local, ec) : own;
    auto time = fs::last_write_time(local, ec); // what a link leads to: 0 when it leads nowhere
    found.changed = ec ? 0 : (int64_t)time.time_since_epoch().count();
    if (fs::is_regular_file(target)) {
        uintmax_t bytes = fs::file_size(local, ec); // fails only for a file gone since
        found.size = ec ? SAVEIO_NOFILE : bytes > SAVEIO_SIZEMAX ? SAVEIO_SIZEMAX : (int)bytes;
        found.bytes = ec ? 0 : (int64_t)bytes;
        return found;
    }
    found.size = SAVEIO_NOTAFILE;
    found.folder = !link && fs::is_directory(own);
    snprintf(found.what, sizeof found.what, "%s%s", link ? "A LINK TO " : "", typetext(target.type()));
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
        return {SAVEIO_NOFILE, 0, false, "", false};
    return SAVEIO_FindLocal(local);
}

int SAVEIO_RefuseUnlessFile(const char *path)
{
    SAVEFOUNDSTRUCT found = SAVEIO_Find(path);
    if (found.size == SAVEIO_NOFILE)
        return SAVEIO_Refuse(SAVE_ENOFILE, "IT DOES NOT EXIST");
    if (found.size == SAVEIO_NOTAFILE)
        return SAVEIO_Refuse(SAVE_ENOFILE, "IT %s", SAVEIO_NotFileText(&found).c_str());
    // A file the program may not open (its mode, its owner) reads as no
    // bytes at all: it is said to be unreadable, and why, not short.
    char local[FILE_NAMEMAX];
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
