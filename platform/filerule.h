// Whose an entry is, for the platform's own files: the sound file
// (LB_AUDIO_OUT), the program's lock and the input script (LB_INPUT). The
// rule is the library's file layer's (lib/cmn/entryrule.h: a folder
// opened component by component, every link on the way judged where it
// stands, and the entry at the name judged in the folder so opened). The
// platform sits below the library and links none of it, so the library
// installs its rule here at start-up (lib/sys, installfilerule), as every
// lower module here reaches a higher one; the sound driver, a library of
// its own, finds the program's (every program exports the platform's
// names) by name.
//
// A program that runs the platform without the library (the platform's
// own tests) has no rule installed. Its files then take the rule's
// narrowest answer: no link followed, on the way or at the name, and
// every folder taken as one others may write (only the user's own entry).
//
// Header-only, as plainfile.h, for the sound driver's sake.
#ifndef PLATFORM_FILERULE_H
#define PLATFORM_FILERULE_H

#include <cerrno>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

// What is asked of an entry: the rule's ENTRY_READ ... ENTRY_REMOVE.
enum { PLATRULE_READ, PLATRULE_FOLLOW, PLATRULE_REPLACE, PLATRULE_REMOVE };

struct PLATFILERULESTRUCT {
    // The folder (as the system spells it) opened as the file layer opens
    // every folder (O_PATH), *shared receiving its judgement (another user
    // may write it, or move it away); -1 with errno, and *refused naming a
    // link the rule refuses on the way ("'/x/shared/link' IS A LINK IN A
    // FOLDER ANOTHER USER MAY WRITE"), empty for any other failure.
    int (*folder)(const char *folder, int *shared, std::string *refused);
    // What the rule says of entry (null: nothing stands at the name) in a
    // folder of status folder, judged shared or not, asked for action
    // (PLATRULE_...): null when it may be, else the rule's words ("IS A
    // LINK, NOT A FILE", "BELONGS TO ANOTHER USER", ...).
    const char *(*entry)(const struct stat *entry, const struct stat *folder, int shared, int action);
};

// The program's rule: empty until the library installs it (lbplatform
// holds it; the sound driver looks it up by this name).
extern PLATFILERULESTRUCT platfilerule;
#define PLATFILERULE_NAME "platfilerule"

// A path's folder opened by the rule, and the name within it.
struct PLATRULEATSTRUCT {
    int descriptor = -1;
    std::string base;
    struct stat status = {};
    int shared = 1;
    std::string refused; // a link on the way the rule refuses, said
    PLATRULEATSTRUCT() = default;
    PLATRULEATSTRUCT(const PLATRULEATSTRUCT &) = delete;
    PLATRULEATSTRUCT &operator=(const PLATRULEATSTRUCT &) = delete;
    ~PLATRULEATSTRUCT()
    {
        if (descriptor >= 0)
            close(descriptor);
    }
};

// Without a rule: the folder opened one name at a time, following no link.
inline int platrulenolinks(const std::string &folder, std::string *refused)
{
    bool absolute = !folder.empty() && folder[0] == '/';
    int current = open(absolute ? "/" : ".", O_PATH | O_DIRECTORY | O_CLOEXEC);
    std::string walked = absolute ? "/" : "";
    for (size_t i = 0; current >= 0 && i < folder.size();) {
        size_t j = folder.find('/', i);
        if (j == std::string::npos)
            j = folder.size();
        const std::string part = folder.substr(i, j - i);
        i = j + 1;
        if (part.empty() || part == ".")
            continue;
        walked += walked.empty() || walked.back() == '/' ? part : "/" + part;
        int next = openat(current, part.c_str(), O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        int error = errno;
        struct stat st;
        if (next < 0 && fstatat(current, part.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISLNK(st.st_mode)) {
            *refused = "'" + walked + "' IS A LINK, AND NO RULE IS INSTALLED TO JUDGE IT";
            error = ELOOP;
        }
        close(current);
        current = next;
        errno = error;
    }
    return current;
}

// Without a rule: only nothing, or the user's own entry that is no link
// (for a removal, a plain file). The platform links none of the library,
// where the rule lives; this narrowest answer serves only where nothing
// installed it (the platform's own tests), and refuses whatever the rule
// might refuse.
inline const char *platrulenarrowest(const struct stat *entry, int action)
{
    if (entry == nullptr)
        return nullptr;
    if (S_ISLNK(entry->st_mode) && action != PLATRULE_REPLACE)
        return "IS A LINK, NOT A FILE";
    if (entry->st_uid != geteuid())
        return "BELONGS TO ANOTHER USER";
    if (action == PLATRULE_REMOVE && !S_ISREG(entry->st_mode))
        return "IS NO PLAIN FILE";
    return nullptr;
}

// The folder that holds path (as the system spells it) opened by rule
// (null or not installed: the narrowest answer): 1, or 0 with errno and,
// for a link refused on the way, at->refused saying which.
inline int platruleat(const PLATFILERULESTRUCT *rule, const char *path, PLATRULEATSTRUCT *at)
{
    const std::string whole = path != nullptr ? path : "";
    size_t slash = whole.rfind('/');
    const std::string folder = slash == std::string::npos ? "." : slash == 0 ? "/" : whole.substr(0, slash);
    at->base = slash == std::string::npos ? whole : whole.substr(slash + 1);
    at->refused.clear();
    at->shared = 1;
    if (rule != nullptr && rule->folder != nullptr)
        at->descriptor = rule->folder(folder.c_str(), &at->shared, &at->refused);
    else
        at->descriptor = platrulenolinks(folder, &at->refused);
    if (at->descriptor < 0)
        return 0;
    if (fstat(at->descriptor, &at->status) != 0) {
        int error = errno;
        close(at->descriptor);
        at->descriptor = -1;
        errno = error;
        return 0;
    }
    return 1;
}

// What rule says of entry (null: nothing there) in the folder at, asked
// for action: null when it may be, else the rule's words.
inline const char *platrulejudge(const PLATFILERULESTRUCT *rule, const PLATRULEATSTRUCT *at,
                                 const struct stat *entry, int action)
{
    if (rule != nullptr && rule->entry != nullptr)
        return rule->entry(entry, &at->status, at->shared, action);
    return platrulenarrowest(entry, action);
}

// The same for what stands at the name now (its own status, no link
// followed).
inline const char *platrulejudgename(const PLATFILERULESTRUCT *rule, const PLATRULEATSTRUCT *at, int action)
{
    struct stat entry;
    bool there = fstatat(at->descriptor, at->base.c_str(), &entry, AT_SYMLINK_NOFOLLOW) == 0;
    return platrulejudge(rule, at, there ? &entry : nullptr, action);
}

#endif
