// "install.dat": reading the twenty directories and building file names.
#include "game/records/install.h"

#include <cstdio>
#include <cstring>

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

int INSTALL_ParseText(const char *text, size_t length, INSTALLPATHSTRUCT *paths, char *error,
                      size_t errorsize)
{
    if (error != nullptr && errorsize > 0)
        error[0] = 0;
    if (text == nullptr)
        length = 0;
    // Only the first 4096 bytes are read; a text longer than that was cut.
    bool cut = length > INSTALL_READBYTES;
    if (cut)
        length = INSTALL_READBYTES;
    // The text ends at the first zero byte, as a string would.
    const void *zero = length > 0 ? memchr(text, 0, length) : nullptr;
    if (zero != nullptr)
        length = (size_t)((const char *)zero - text);

    INSTALLPATHSTRUCT found{};
    for (int k = 0; k < INSTALL_KEYS; k++) {
        const char *at = findkey(text, length, installkeys[k]);
        if (at == nullptr)
            continue;
        // The value is the rest of the key's own line: the old "%s %[^\r\n]"
        // read swallowed a value written right after the colon and then
        // took the next line, which could be another key.
        const char *end = text + length;
        const char *p = at + strlen(installkeys[k]);
        while (p < end && blankchar(*p))
            p++;
        const char *stop = p;
        while (stop < end && *stop != '\r' && *stop != '\n')
            stop++;
        // A line the 4096-byte limit cut holds only the start of its
        // folder: the key counts as missing, as one wholly beyond does.
        if (cut && stop == end)
            continue;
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
            snprintf(error, errorsize, "INSTALL_ReadFile - %s MISSING", installkeys[INSTALLKEY_DATA]);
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
    static char text[INSTALL_READBYTES];
    memset(text, 0, sizeof text);
    int wanted = size < (int)sizeof text ? size : (int)sizeof text;
    size_t length = wanted > 0 ? (size_t)readhandle(handle, text, wanted) : 0;
    closehandle(handle);
    // A file that goes on past the bytes read is handed over at its whole
    // length: the parser reads only the first 4096 and knows its last
    // line was cut.
    if (length == sizeof text && size > (int)sizeof text)
        length = (size_t)size;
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
                "INSTALL_CheckKeys - FILE 'install.dat' HAS NO %s (%d KEYS MISSING, NONE THE GAME LOADS FROM): "
                "write the data set again with the main command (bash tools/scripts/play.sh)\n",
                installkeys[first], missing);
        return 1;
    }
    fprintf(stderr, "INSTALL_CheckKeys - FILE 'install.dat' HAS NO %s (%d FOLDERS THE GAME LOADS FROM MISSING)\n",
            installkeys[first], needed);
    return 0;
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
