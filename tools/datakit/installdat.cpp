// "install.dat": the installer's note of where every kind of data lives.
#include <cstdio>
#include <filesystem>
#include <string>

#include "lib/cmn/file.h"
#include "tools/datakit/datakit.h"

const KITFOLDERSTRUCT kitfolders[20] = {
    {"SOURCEPATH", "source"},   {"TARGETPATH", ""},
    {"PROGPATH", ""},           {"DATAPATH", "data"},
    {"USERPATH", "user"},       {"REPLAYPATH", "replay"},
    {"SAVEPATH", "save"},       {"FRONTENDPATH", "frontend"},
    {"MOSAICTEAMPATH", "teams3d"}, {"SOFTWARETEAMPATH", "teams"},
    {"MOSAICSTADPATH", "stad3d"}, {"SOFTWARESTADPATH", "stad"},
    {"PHOTOPATH", "photo"},     {"SUPPORTPATH", "support"},
    {"INTROPATH", "intro"},     {"SFXPATH", "sfx"},
    {"MUSICPATH", "music"},     {"PAPATH", "pa"},
    {"STADINFOPATH", "stadinfo"}, {"PBYPPATH", "pbyp"},
};

int KIT_WriteBytes(const std::string &path, const void *data, size_t size)
{
    std::error_code ec;
    std::filesystem::path p(path);
    if (p.has_parent_path())
        std::filesystem::create_directories(p.parent_path(), ec);
    FILE *f = fopen(path.c_str(), "wb");
    if (f == nullptr)
        return 0;
    size_t written = size ? fwrite(data, 1, size, f) : 0;
    int closed = fclose(f);
    return written == size && closed == 0;
}

// The program reads only the first 4096 bytes of the file.
static const size_t installreadbytes = 4096;

int KIT_WriteInstall(const std::string &root, const std::string &bindir)
{
    std::error_code ec;
    std::filesystem::path base = std::filesystem::absolute(root, ec);
    if (ec)
        return 0;
    // Every folder is named first and the whole text judged before anything
    // is made: a set the program would refuse (a folder longer than its
    // path buffers, a file longer than it reads) is not written at all.
    std::string text;
    for (const KITFOLDERSTRUCT &k : kitfolders) {
        // An empty kit folder is the programs' own folder.
        std::string dir = k.folder[0] != 0 ? (base / k.folder).string() : bindir;
        if (dir.size() >= FILE_FOLDERBYTES) {
            fprintf(stderr, "lb99_datakit: %s would be %s, %zu characters; the program takes folders of at most %d\n",
                    k.key, dir.c_str(), dir.size(), FILE_FOLDERBYTES - 1);
            return 0;
        }
        // Windows line ends, as the installer wrote them.
        text += std::string(k.key) + ": " + dir + "\r\n";
    }
    if (text.size() > installreadbytes) {
        fprintf(stderr, "lb99_datakit: install.dat for %s would take %zu bytes; the program reads %zu\n",
                base.string().c_str(), text.size(), installreadbytes);
        return 0;
    }
    for (const KITFOLDERSTRUCT &k : kitfolders) {
        if (k.folder[0] == 0)
            continue;
        std::filesystem::create_directories(base / k.folder, ec);
        if (ec)
            return 0;
    }
    return KIT_WriteBytes((base / "install.dat").string(), text.data(), text.size());
}
