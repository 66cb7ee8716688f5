// Whose an entry is, decided in one place: see entryrule.h for the cases.
#include "lib/cmn/entryrule.h"

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

#include "lib/cmn/file.h"
#include "lib/cmn/folderat.h"

bool entryothersmayrename(const struct stat *folder)
{
    if (folder->st_uid != geteuid() && folder->st_uid != 0)
        return true;
    return (folder->st_mode & (S_IWGRP | S_IWOTH)) != 0 && (folder->st_mode & S_ISVTX) == 0;
}

int entryrule(const struct stat *entry, const ENTRYFOLDERSTRUCT *folder, int action)
{
    if (entry == nullptr)
        return ENTRY_YES;
    const uid_t user = geteuid();
    const bool mine = entry->st_uid == user, link = S_ISLNK(entry->st_mode);
    switch (action) {
    case ENTRY_READ:
        if (!folder->shared)
            return ENTRY_YES;
        return !mine ? ENTRY_OTHERS : link ? ENTRY_LINK : ENTRY_YES;
    case ENTRY_FOLLOW:
        // Where another user may rename the link away and put his own,
        // whoever made it, it is his to aim.
        if (!link)
            return ENTRY_YES;
        if (entryothersmayrename(&folder->status))
            return ENTRY_LINK;
        return mine || entry->st_uid == 0 ? ENTRY_YES : ENTRY_OTHERS;
    case ENTRY_REPLACE:
        if (!folder->shared || mine)
            return ENTRY_YES;
        // With the sticky bit only the entry's owner, the folder's and
        // the administrator may replace it: the system would refuse too.
        return (folder->status.st_mode & S_ISVTX) != 0 && user != 0 && folder->status.st_uid != user ? ENTRY_KEPT
                                                                                                   : ENTRY_OTHERS;
    case ENTRY_REMOVE:
        if (!S_ISREG(entry->st_mode))
            return link ? ENTRY_LINK : ENTRY_NOTAFILE;
        return folder->shared && !mine ? ENTRY_OTHERS : ENTRY_YES;
    default:
        return ENTRY_NOTAFILE;
    }
}

int entrymay(const char *local, int action)
{
    FOLDERATSTRUCT at;
    ENTRYFOLDERSTRUCT folder;
    struct stat entry;
    if (local == nullptr || !folderat(local, &at, true))
        return errno == ELOOP ? ENTRY_LINK : ENTRY_YES;
    if (fstat(at.descriptor, &folder.status) != 0)
        return ENTRY_YES;
    folder.shared = at.shared;
    bool there = fstatat(at.descriptor, at.base.c_str(), &entry, AT_SYMLINK_NOFOLLOW) == 0;
    return entryrule(there ? &entry : nullptr, &folder, action);
}

// By verdict.
static const char *const verdicttexts[] = {
    nullptr,
    "IS A LINK, NOT A FILE",
    "BELONGS TO ANOTHER USER",
    "IS NO PLAIN FILE",
    "BELONGS TO ANOTHER USER, AND THIS SHARED FOLDER LETS NO OTHER USER REPLACE IT",
};

const char *entryruletext(int verdict)
{
    return verdict >= 0 && verdict < (int)(sizeof verdicttexts / sizeof verdicttexts[0]) ? verdicttexts[verdict]
                                                                                        : nullptr;
}
