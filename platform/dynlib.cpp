// Shared libraries by name: the program asks for "mosaicfx.dll"; here the
// same library is "libmosaicfx.so", found next to the program.
#include "platform/dynlib.h"

#include <cstring>
#include <dlfcn.h>
#include <link.h>
#include <strings.h>
#include <unistd.h>

std::string platprogramfolder(void)
{
    char path[4096];
    ssize_t n = readlink("/proc/self/exe", path, sizeof path - 1);
    if (n <= 0)
        return "./";
    path[n] = 0;
    char *slash = strrchr(path, '/');
    if (slash == nullptr)
        return "./";
    slash[1] = 0;
    return path;
}

void platlibrarynames(const char *name, std::string out[3])
{
    std::string base = name != nullptr ? name : "";
    std::string stem = base;
    if (stem.size() >= 4 && strcasecmp(stem.c_str() + stem.size() - 4, ".dll") == 0)
        stem.resize(stem.size() - 4);
    out[0] = base;
    out[1] = stem + ".so";
    out[2] = "lib" + stem + ".so";
}

// Why the last load gave nothing, in the loader's own words where a file
// was there.
static std::string loadfailure;

// One attempt. A file that is there but does not load (not a library, a
// symbol it lacks) is the reason worth telling; the first such is kept.
static void *tryload(const std::string &path, bool *toldwhy)
{
    void *library = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (library == nullptr && !*toldwhy && path.find('/') != std::string::npos && access(path.c_str(), F_OK) == 0) {
        const char *error = dlerror();
        loadfailure = error != nullptr ? error : path + ": cannot be loaded";
        *toldwhy = true;
    }
    return library;
}

PLATLIB platloadlibrary(const char *name)
{
    loadfailure = "no name given";
    if (name == nullptr || *name == 0)
        return nullptr;
    std::string path = name;
    for (char &c : path)
        if (c == '\\')
            c = '/';
    size_t slash = path.rfind('/');
    std::string programfolder = platprogramfolder();
    std::string folder = slash == std::string::npos ? programfolder : path.substr(0, slash + 1);
    std::string base = slash == std::string::npos ? path : path.substr(slash + 1);
    std::string names[3];
    platlibrarynames(base.c_str(), names);
    bool toldwhy = false;
    std::string tried;
    for (const std::string &n : names) {
        if (n.empty() || n == ".so" || n == "lib.so")
            continue;
        tried += (tried.empty() ? "" : ", ") + n;
        // The named folder first, then the program's own folder (where a
        // library the program was built with lies, whatever folder the
        // install names), then the system's search.
        void *library = tryload(folder + n, &toldwhy);
        if (library == nullptr && folder != programfolder)
            library = tryload(programfolder + n, &toldwhy);
        if (library == nullptr)
            library = tryload(n, &toldwhy);
        if (library != nullptr) {
            loadfailure.clear();
            return library;
        }
    }
    if (!toldwhy)
        loadfailure = "no such file: looked for " + tried + " in " + folder +
                      (folder != programfolder ? ", in " + programfolder : "") + " and on the system's library path";
    return nullptr;
}

const char *platlibraryerror(void)
{
    return loadfailure.c_str();
}

std::string platlibrarypath(PLATLIB library)
{
    struct link_map *map = nullptr;
    if (library == nullptr || dlinfo(library, RTLD_DI_LINKMAP, &map) != 0 || map == nullptr || map->l_name == nullptr)
        return std::string();
    return map->l_name;
}

void *platgetsymbol(PLATLIB library, const char *name)
{
    if (library == nullptr || name == nullptr)
        return nullptr;
    return dlsym(library, name);
}

void platfreelibrary(PLATLIB library)
{
    if (library != nullptr)
        dlclose(library);
}
