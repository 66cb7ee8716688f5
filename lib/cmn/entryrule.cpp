// Whose an entry is, decided in one place: see entryrule.h for the cases.
#include "lib/cmn/entryrule.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <grp.h>
#include <pwd.h>
#include <unistd.h>
#include <vector>

#include "lib/cmn/file.h"
#include "lib/cmn/folderat.h"

const char *entrygroupfile = "/etc/group";
const char *entryuserfile = "/etc/passwd";

int entrydatabaseusers(gid_t group)
{
    // The user's own names (a number may have several), and whether
    // another user has the group for his own.
    const uid_t user = geteuid();
    std::vector<std::string> own;
    bool others = false;
    FILE *users = fopen(entryuserfile, "re");
    if (users == nullptr)
        return ENTRYGROUP_UNKNOWN;
    struct passwd entry, *found;
    char buffer[4096];
    int read;
    while ((read = fgetpwent_r(users, &entry, buffer, sizeof buffer, &found)) == 0) {
        if (entry.pw_uid == user)
            own.push_back(entry.pw_name);
        else if (entry.pw_gid == group)
            others = true;
    }
    fclose(users);
    if (read != ENOENT && !others)
        return ENTRYGROUP_UNKNOWN; // a line too long, or the file would not read to its end
    FILE *groups = fopen(entrygroupfile, "re");
    if (groups == nullptr)
        return ENTRYGROUP_UNKNOWN;
    struct group named, *got;
    bool listed = false;
    while (!others && (read = fgetgrent_r(groups, &named, buffer, sizeof buffer, &got)) == 0) {
        if (named.gr_gid != group)
            continue;
        listed = true;
        for (char **member = named.gr_mem; member != nullptr && *member != nullptr; member++)
            if (std::find(own.begin(), own.end(), *member) == own.end())
                others = true;
    }
    fclose(groups);
    if (read != ENOENT && !others && !listed)
        return ENTRYGROUP_UNKNOWN;
    // A user or a group the files do not hold comes from elsewhere (a
    // directory service): who else belongs cannot be told from here.
    if (others)
        return ENTRYGROUP_OTHERS;
    return own.empty() || !listed ? ENTRYGROUP_UNKNOWN : ENTRYGROUP_NONE;
}

int (*entrygroupusers)(gid_t group) = entrydatabaseusers;

bool entryothersmayrename(const struct stat *folder)
{
    if (folder->st_uid != geteuid() && folder->st_uid != 0)
        return true;
    if ((folder->st_mode & S_ISVTX) != 0)
        return false;
    return (folder->st_mode & S_IWOTH) != 0 ||
           ((folder->st_mode & S_IWGRP) != 0 && entrygroupusers(folder->st_gid) != ENTRYGROUP_NONE);
}

std::string entryrenamers(const struct stat *folder)
{
    bool groupalone = (folder->st_uid == geteuid() || folder->st_uid == 0) &&
                      (folder->st_mode & (S_ISVTX | S_IWOTH)) == 0 && (folder->st_mode & S_IWGRP) != 0;
    if (!groupalone || entrygroupusers(folder->st_gid) != ENTRYGROUP_UNKNOWN)
        return "ANOTHER USER MAY WRITE";
    struct group entry, *found = nullptr;
    char buffer[4096];
    std::string number = std::to_string(folder->st_gid);
    std::string name = getgrgid_r(folder->st_gid, &entry, buffer, sizeof buffer, &found) == 0 && found != nullptr
                           ? std::string("'") + found->gr_name + "' (" + number + ")"
                           : number;
    return "ITS GROUP " + name + " MAY WRITE, AND WHETHER ANOTHER USER BELONGS TO THAT GROUP CANNOT BE TOLD";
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

std::string folderunreached(const char *local)
{
    std::string refused;
    int folder = folderwalk(local, &refused);
    int error = errno;
    if (folder >= 0) {
        close(folder);
        return "";
    }
    if (!refused.empty())
        return "CANNOT BE REACHED: " + refused + ", WHICH IS NOT FOLLOWED";
    return error == ELOOP ? "CANNOT BE REACHED: THE LINKS ON THE WAY TO IT LEAD ROUND IN A LOOP" : "";
}

std::string entrymaysays(const char *local, int verdict)
{
    if (verdict == ENTRY_YES || local == nullptr)
        return "";
    // A link the rule refuses on the way, or links in a loop, are no link
    // at the name: what stands there is not known at all.
    if (verdict == ENTRY_LINK) {
        std::string unreached = folderunreached(filefolder(local).c_str());
        if (!unreached.empty())
            return unreached;
    }
    const char *text = entryruletext(verdict);
    return text != nullptr ? text : "";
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
