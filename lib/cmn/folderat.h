// Private to the file layer: a name's folder opened once, so that the
// folder judged is the folder every later step of the same work uses.
#ifndef LIB_CMN_FOLDERAT_H
#define LIB_CMN_FOLDERAT_H

#include <string>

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
// The pinned folder's descriptor, copied, or -1 when folder is not pinned.
int pinned(const std::string &folder, int *shared);

#endif
