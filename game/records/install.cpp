// "install.dat": reading the twenty directories and building file names.
#include "game/records/install.h"

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "lib/cmn/file.h"
#include "lib/cmn/loadfile.h"

const char *const installkeys[INSTALL_KEYS] = {
    "SOURCEPATH:",       "TARGETPATH:",   "PROGPATH:",       "DATAPATH:",       "USERPATH:",
    "REPLAYPATH:",       "SAVEPATH:",     "FRONTENDPATH:",   "MOSAICTEAMPATH:", "SOFTWARETEAMPATH:",
    "MOSAICSTADPATH:",   "SOFTWARESTADPATH:", "PHOTOPATH:",  "SUPPORTPATH:",    "INTROPATH:",
    "SFXPATH:",          "MUSICPATH:",    "PAPATH:",         "STADINFOPATH:",   "PBYPPATH:",
};

INSTALLPATHSTRUCT installpaths;
std::atomic<int32_t> commentaryavailable{0};

static bool blankchar(char c)
{
    return c == ' ' || c == '\t';
}

// The first occurrence of key in text[0, length), or null.
static const char *findkey(const char *text, size_t length, const char *key)
{
    size_t n = strlen(key);
    if (length < n)
        return nullptr;
    for (size_t i = 0; i + n <= length; i++)
        if (text[i] == key[0] && memcmp(text + i, key, n) == 0)
            return text + i;
    return nullptr;
}

// What the file says of a key whose folder was not taken: none, or none
// within the bytes read.
static std::string keyfault(const INSTALLPATHSTRUCT *paths, int key)
{
    char text[96];
    switch (paths->unread[key]) {
    case INSTALLUNREAD_PAST:
        snprintf(text, sizeof text, "HAS %s ONLY PAST THE %d BYTES READ", installkeys[key], INSTALL_READBYTES);
        break;
    case INSTALLUNREAD_NOTSEEN:
        snprintf(text, sizeof text, "HAS NO %s IN THE %d BYTES READ", installkeys[key], INSTALL_READBYTES);
        break;
    default:
        snprintf(text, sizeof text, "HAS NO %s", installkeys[key]);
        break;
    }
    return text;
}

int INSTALL_ParseText(const char *text, size_t length, INSTALLPATHSTRUCT *paths, char *error,
                      size_t errorsize)
{
    if (error != nullptr && errorsize > 0)
        error[0] = 0;
    if (text == nullptr)
        length = 0;
    // The text ends at the first zero byte, as a string would.
    const void *zero = length > 0 ? memchr(text, 0, length) : nullptr;
    if (zero != nullptr)
        length = (size_t)((const char *)zero - text);
    // Only the first 4096 bytes are read; what follows them is looked at
    // only to say why a key was not taken.
    bool longer = length > INSTALL_READBYTES;
    size_t readlength = longer ? (size_t)INSTALL_READBYTES : length;

    INSTALLPATHSTRUCT found{};
    for (int k = 0; k < INSTALL_KEYS; k++) {
        const char *at = findkey(text, readlength, installkeys[k]);
        if (at == nullptr) {
            if (longer)
                found.unread[k] = findkey(text, length, installkeys[k]) ? INSTALLUNREAD_PAST : INSTALLUNREAD_NOTSEEN;
            continue;
        }
        // The value is the rest of the key's own line: the old "%s %[^\r\n]"
        // read swallowed a value written right after the colon and then
        // took the next line, which could be another key.
        const char *end = text + readlength;
        const char *p = at + strlen(installkeys[k]);
        while (p < end && blankchar(*p))
            p++;
        const char *stop = p;
        while (stop < end && *stop != '\r' && *stop != '\n')
            stop++;
        // A line the 4096-byte limit cut holds only the start of its
        // folder, unless its line end is the very next byte: the key is
        // then not taken, as one wholly beyond is not.
        if (longer && stop == end && *end != '\r' && *end != '\n') {
            found.unread[k] = INSTALLUNREAD_PAST;
            continue;
        }
        while (stop > p && (blankchar(stop[-1]) || stop[-1] == '\r'))
            stop--;
        size_t n = (size_t)(stop - p);
        if (n >= INSTALL_PATHBYTES) {
            if (error != nullptr)
                snprintf(error, errorsize, "INSTALL_ReadFile - %s VALUE OF %zu CHARACTERS, AT MOST %d",
                         installkeys[k], n, INSTALL_PATHBYTES - 1);
            return 0;
        }
        memcpy(found.paths[k], p, n);
        found.paths[k][n] = 0;
    }
    // Without the data folder nothing can be found: not installed.
    if (found.paths[INSTALLKEY_DATA][0] == 0) {
        if (error != nullptr)
            snprintf(error, errorsize, "INSTALL_ReadFile - FILE 'install.dat' %s",
                     keyfault(&found, INSTALLKEY_DATA).c_str());
        return 0;
    }
    *paths = found;
    return 1;
}

int INSTALL_ReadFile(void)
{
    // Through the file layer, which opens nothing but a plain file: a pipe
    // in its place would hold start-up for ever.
    int handle = 0, size = 0;
    if (!openhandleacheck("install.dat", &handle, nullptr, &size, 0)) {
        // What stands there and why it cannot be opened: missing, no plain
        // file, unreadable, too large.
        fprintf(stderr, "INSTALL_ReadFile - FILE 'install.dat' %s\n", filefault("install.dat"));
        return 0;
    }
    // The 4096 bytes the folders come from, and a look past them.
    static char text[INSTALL_LOOKBYTES];
    int wanted = size < (int)sizeof text ? size : (int)sizeof text;
    int got = wanted > 0 ? readhandle(handle, text, wanted) : 0;
    closehandle(handle);
    size_t length = got > 0 ? (size_t)got : 0;
    char error[128];
    if (!INSTALL_ParseText(text, length, &installpaths, error, sizeof error)) {
        fprintf(stderr, "%s\n", error);
        return 0;
    }
    commentaryavailable = 1;
    return 1;
}

int INSTALL_KeyNeeded(int key)
{
    // SOURCEPATH only decides whether the disk check is made; PROGPATH and
    // STADINFOPATH are read and never used. Every other folder is one the
    // program loads from or saves into.
    return key >= 0 && key < INSTALL_KEYS && key != INSTALLKEY_SOURCE && key != INSTALLKEY_PROG &&
           key != INSTALLKEY_STADINFO;
}

int INSTALL_CheckKeys(void)
{
    // The installer writes every key with its folder: one without means a
    // file cut short or edited.
    int missing = 0, needed = 0, first = -1;
    for (int k = 0; k < INSTALL_KEYS; k++) {
        if (installpaths.paths[k][0] != 0)
            continue;
        missing++;
        if (INSTALL_KeyNeeded(k) && needed++ == 0)
            first = k;
    }
    if (missing == 0)
        return 1;
    if (needed == 0) {
        for (int k = 0; k < INSTALL_KEYS && first < 0; k++)
            if (installpaths.paths[k][0] == 0)
                first = k;
        fprintf(stderr,
                "INSTALL_CheckKeys - FILE 'install.dat' %s (%d KEYS MISSING, NONE THE GAME LOADS FROM): "
                "write the data set again with the main command (bash tools/scripts/play.sh)\n",
                keyfault(&installpaths, first).c_str(), missing);
        return 1;
    }
    fprintf(stderr, "INSTALL_CheckKeys - FILE 'install.dat' %s (%d FOLDERS THE GAME LOADS FROM MISSING)\n",
            keyfault(&installpaths, first).c_str(), needed);
    return 0;
}

// The folders the game makes when they are missing: saves, replays and
// the user records.
static bool madewhenmissing(int key)
{
    return key == INSTALLKEY_SAVE || key == INSTALLKEY_REPLAY || key == INSTALLKEY_USER;
}

// 1 when folder is there, or cannot be told (a drive letter no folder
// stands for); local gets its name on this machine. A relative folder is
// found from the data folder, where the loaders open it.
static bool folderthere(const char *folder, const char *datafolder, char *local, size_t localsize)
{
    std::string name = folder;
    bool relative = folder[0] != '/' && folder[0] != '\\' && pathdrive(folder) < 0;
    if (relative && datafolder != nullptr)
        name = std::string(datafolder) + "\\" + folder;
    if (!filelocalname(name.c_str(), local, (int)localsize))
        return true;
    std::error_code ec;
    return std::filesystem::is_directory(local, ec);
}

int INSTALL_CheckFolders(void)
{
    // The installer writes every folder where the data set stands, and the
    // file names them whole: a set moved or copied elsewhere still names
    // the folders it was written in.
    const char *data = installpaths.paths[INSTALLKEY_DATA];
    int missing = 0, first = -1, programs = 0;
    char local[FILE_NAMEMAX], firstlocal[FILE_NAMEMAX] = "";
    for (int k = 0; k < INSTALL_KEYS; k++) {
        const char *folder = installpaths.paths[k];
        if (!INSTALL_KeyNeeded(k) || madewhenmissing(k) || folder[0] == 0)
            continue;
        if (folderthere(folder, k == INSTALLKEY_DATA ? nullptr : data, local, sizeof local))
            continue;
        // The programs' own folder: the kit names the folder it ran from.
        programs += k == INSTALLKEY_TARGET;
        if (missing++ == 0) {
            first = k;
            memcpy(firstlocal, local, sizeof local);
        }
    }
    if (missing == 0)
        return 1;
    char more[48] = "";
    if (missing > 1)
        snprintf(more, sizeof more, ", AND %d MORE OF ITS FOLDERS", missing - 1);
    // Only the programs moved (a checkout moved or built again elsewhere):
    // the set stands where it was written, and is written again by the
    // programs where they now are.
    const char *mend = missing == programs
                           ? "the programs were moved since the data set was written, and the set names the folder "
                             "they stood in: write the set again with the programs where they now stand"
                           : "a data set names the folders it was written in, and one moved or copied must be "
                             "written again where it stands";
    fprintf(stderr, "INSTALL_CheckFolders - FOLDER '%s' (%s IN 'install.dat') IS MISSING%s: %s (lb99_datakit FOLDER)\n",
            firstlocal, installkeys[first], more, mend);
    char datalocal[FILE_NAMEMAX];
    return folderthere(data, nullptr, datalocal, sizeof datalocal) ? 1 : 0;
}

int INSTALL_ReadAndCheck(void)
{
    // A file without the folders the game loads from is no installation
    // either: the game would stop later on the first file it cannot find.
    // Nor is one whose data folder is not there (a data set moved away).
    return INSTALL_ReadFile() && INSTALL_CheckKeys() && INSTALL_CheckFolders();
}

const char *INSTALL_Directory(int key)
{
    if (key < 0 || key >= INSTALL_KEYS)
        return "";
    return installpaths.paths[key];
}

std::string INSTALL_BuildPath(int key, const char *name)
{
    const char *dir = INSTALL_Directory(key);
    if (name == nullptr)
        name = "";
    // An empty directory would make the name start at the drive's root;
    // the bare name stays inside the data folder instead. The names are
    // joined with "\" as the game's own names are (the file layer maps
    // it); a message shows such a name through shownpath.
    std::string built = dir[0] != 0 ? std::string(dir) + "\\" + name : std::string(name);
    if (built.size() >= INSTALL_BUILTMAX) {
        fprintf(stderr, "INSTALL_BuildPath - %s PATH OF %zu CHARACTERS, AT MOST %d: %s\n",
                key >= 0 && key < INSTALL_KEYS ? installkeys[key] : "?", built.size(), INSTALL_BUILTMAX - 1,
                shownpath(built.c_str()).c_str());
        return std::string();
    }
    return built;
}

std::string INSTALL_DataPath(const char *name) { return INSTALL_BuildPath(INSTALLKEY_DATA, name); }
std::string INSTALL_IntroPath(const char *name) { return INSTALL_BuildPath(INSTALLKEY_INTRO, name); }
std::string INSTALL_FrontEndPath(const char *name) { return INSTALL_BuildPath(INSTALLKEY_FRONTEND, name); }
std::string INSTALL_SoftwareTeamPath(const char *name) { return INSTALL_BuildPath(INSTALLKEY_SOFTWARETEAM, name); }
std::string INSTALL_SoftwareStadPath(const char *name) { return INSTALL_BuildPath(INSTALLKEY_SOFTWARESTAD, name); }
std::string INSTALL_MosaicTeamPath(const char *name) { return INSTALL_BuildPath(INSTALLKEY_MOSAICTEAM, name); }
std::string INSTALL_MosaicStadPath(const char *name) { return INSTALL_BuildPath(INSTALLKEY_MOSAICSTAD, name); }
std::string INSTALL_PbypPath(const char *name) { return INSTALL_BuildPath(INSTALLKEY_PBYP, name); }
std::string INSTALL_SupportPath(const char *name) { return INSTALL_BuildPath(INSTALLKEY_SUPPORT, name); }
std::string INSTALL_SfxPath(const char *name) { return INSTALL_BuildPath(INSTALLKEY_SFX, name); }
std::string INSTALL_ReplayPath(const char *name) { return INSTALL_BuildPath(INSTALLKEY_REPLAY, name); }
std::string INSTALL_PaPath(const char *name) { return INSTALL_BuildPath(INSTALLKEY_PA, name); }
std::string INSTALL_StadInfoPath(const char *name) { return INSTALL_BuildPath(INSTALLKEY_STADINFO, name); }
std::string INSTALL_UserPath(const char *name) { return INSTALL_BuildPath(INSTALLKEY_USER, name); }
std::string INSTALL_TargetPath(const char *name) { return INSTALL_BuildPath(INSTALLKEY_TARGET, name); }
