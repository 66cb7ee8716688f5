// "install.dat": the installer's note of where every kind of data lives.
#include <cstdio>
#include <filesystem>
#include <string>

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

int KIT_WriteInstall(const std::string &root, const std::string &bindir)
{
    std::error_code ec;
    std::filesystem::path base = std::filesystem::absolute(root, ec);
    if (ec)
        return 0;
    std::string text;
    for (const KITFOLDERSTRUCT &k : kitfolders) {
        std::string dir;
        if (k.folder[0] != 0) {
            std::filesystem::create_directories(base / k.folder, ec);
            if (ec)
                return 0;
            dir = (base / k.folder).string();
        } else {
            dir = bindir; // the programs' own folder
        }
        // Windows line ends, as the installer wrote them.
        text += std::string(k.key) + ": " + dir + "\r\n";
    }
    return KIT_WriteBytes((base / "install.dat").string(), text.data(), text.size());
}
