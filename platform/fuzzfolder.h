// For fuzz targets that hand their input to the game as a file: a folder
// of the process's own to write it in, made once and removed with what it
// holds when the run ends. It lies in memory where the machine has such a
// folder: on a disk every rewrite of the file waits for the disk, and on
// one that discards the blocks a shortened file frees, for the disk to
// discard them.
#ifndef PLATFORM_FUZZFOLDER_H
#define PLATFORM_FUZZFOLDER_H

#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

// The folder ("/dev/shm/STEMxxxxxx", else under "/tmp"); ends the run
// when neither can be made.
inline const std::string &fuzzfolder(const char *stem)
{
    static std::string made;
    if (!made.empty())
        return made;
    for (const char *root : {"/dev/shm/", "/tmp/"}) {
        std::string pattern = root + std::string(stem) + "XXXXXX";
        if (mkdtemp(pattern.data()) != nullptr) {
            made = pattern;
            break;
        }
    }
    if (made.empty())
        abort();
    atexit([] {
        std::error_code ignored;
        std::filesystem::remove_all(made, ignored);
    });
    return made;
}

#endif
