// The data kit: writers of the game's file formats and the generator of the
// built-in, invented data set.
#ifndef TOOLS_DATAKIT_DATAKIT_H
#define TOOLS_DATAKIT_DATAKIT_H

#include <string>

// Folders of the data set, relative to its root, one per key of
// "install.dat" (key text without the colon, folder).
struct KITFOLDERSTRUCT {
    const char *key;
    const char *folder;
};
extern const KITFOLDERSTRUCT kitfolders[20];

// Writes "install.dat" into root, every key pointing at its folder below
// root (absolute), and TARGETPATH at bindir, where the programs and their
// shared libraries are. Creates the folders. Returns 1, or 0 on failure.
int KIT_WriteInstall(const std::string &root, const std::string &bindir);

// Writes the whole data set into root. Returns 1, or 0 on failure.
int KIT_WriteAll(const std::string &root, const std::string &bindir);

// Writes bytes to a file, making its folder; 1 or 0.
int KIT_WriteBytes(const std::string &path, const void *data, size_t size);

#endif
