// Private to the file layer: a name's folder opened once, so that the
// folder judged is the folder every later step of the same work uses.
#ifndef LIB_CMN_FOLDERAT_H
#define LIB_CMN_FOLDERAT_H

#include <string>
#include <vector>

// The folder that holds a local name, open (O_PATH: to reach the names in
// it; openat(descriptor, ".") to read or flush it), and the name within it. The
// descriptor is a copy of the pinned one while the folder is pinned
// (pinfolder), else the folder opened by its name now; -1 (errno saying
// why) when it cannot be opened. shared is foldershared's answer for that
// folder, judged when asked for.
struct FOLDERATSTRUCT {
    int descriptor = -1;
    std::string base;
    int shared = 0;
    FOLDERATSTRUCT() = default;
    FOLDERATSTRUCT(const FOLDERATSTRUCT &) = delete;
    FOLDERATSTRUCT &operator=(const FOLDERATSTRUCT &) = delete;
    ~FOLDERATSTRUCT();
};
// 1 when local's folder could be opened.
int folderat(const char *local, FOLDERATSTRUCT *at, bool judge);
// A folder (as this machine spells it) opened: the pinned one's copy, or
// the folder opened by its name; -1 with errno. *shared, when given,
// receives the judgement.
int folderopen(const std::string &folder, int *shared);
// The pinned folder's descriptor, copied, or -1 when folder is not pinned
// (under any spelling foldername makes the same).
int pinned(const std::string &folder, int *shared);
// The names a path is made of, in order: every one between "/", none
// empty ("." and ".." kept as they stand). Every split of a path into its
// folders is this one.
std::vector<std::string> pathparts(const std::string &path);
// A path as pins are keyed: components joined by one "/", none empty and
// none ".", no "/" at the end; "." for the current folder. ".." stays.
std::string foldername(const std::string &path);
// A name with its drive letter mapped and every "\" made "/", before any
// component is matched on disk: 0 for a drive not mapped.
int spelledname(const char *name, std::string *spelled);
// For a spelled name (see spelledname) that is a pinned folder's spelling
// (the one it was pinned by, or the local name found then) or lies under
// it: 1, with the pinned folder's local name and the components after that
// spelling; 0 when no pin's spelling holds it. The longest spelling wins.
int pinnedspelling(const std::string &spelled, std::string *local, std::string *rest);

// The entry at local (as this machine spells it) removed as the rule lets
// it be (ENTRY_REMOVE): judged on what the name held when opened, in its
// folder as opened and judged, and removed only while the name still holds
// it. 1 when removed; else 0, *verdict the rule's answer (ENTRY_YES when
// it let it go, or nothing stood there) and errno: ENOENT for nothing
// there, EEXIST for what the rule keeps or another thing come to the name
// since the look, or the system's (ELOOP for a folder on the way reached
// through a link the rule refuses).
int removejudged(const char *local, int *verdict);

#endif
