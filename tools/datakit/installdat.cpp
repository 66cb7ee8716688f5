// "install.dat": the installer's note of where every kind of data lives.
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <system_error>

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

// Says on stderr that what could not be done, and the system's reason.
static void sayfailure(const char *what, const std::string &name, const std::string &reason)
{
    fprintf(stderr, "lb99_datakit: cannot %s %s: %s\n", what, name.c_str(), reason.c_str());
}

int KIT_WriteBytes(const std::string &path, const void *data, size_t size)
{
    std::error_code ec;
    std::filesystem::path p(path);
    if (p.has_parent_path() && !std::filesystem::is_directory(p.parent_path(), ec)) {
        std::filesystem::create_directories(p.parent_path(), ec);
        if (ec) {
            sayfailure("make the folder", p.parent_path().string(), ec.message());
            return 0;
        }
    }
    FILE *f = fopen(path.c_str(), "wb");
    if (f == nullptr) {
        sayfailure("write", path, strerror(errno));
        return 0;
    }
    errno = 0;
    size_t written = size ? fwrite(data, 1, size, f) : 0;
    int error = written == size ? 0 : errno;
    if (fclose(f) != 0 && error == 0)
        error = errno;
    if (written == size && error == 0)
        return 1;
    sayfailure("write", path, error != 0 ? strerror(error) : "written short");
    return 0;
}

// The program reads only the first 4096 bytes of the file.
static const size_t installreadbytes = 4096;

// Why the program would read a folder of the file back otherwise than it
// is written, or nothing: its reader ends a folder at a line end and drops
// the blanks that end it, takes a key's text wherever it stands first,
// and its file layer reads a backslash as a separator.
static std::string misread(const std::string &dir)
{
    if (dir.find('\\') != std::string::npos)
        return "the program reads a backslash as a folder separator";
    if (dir.find_first_of("\r\n") != std::string::npos)
        return "the program reads a line end as the end of the folder";
    if (!dir.empty() && (dir.back() == ' ' || dir.back() == '\t'))
        return "the program drops the blanks that end a folder";
    for (const KITFOLDERSTRUCT &k : kitfolders) {
        std::string key = std::string(k.key) + ":";
        if (dir.find(key) != std::string::npos)
            return "the program reads " + key + " as its key wherever it stands first";
    }
    return std::string();
}

// A folder as the system would name it on its own, line ends and tabs
// shown as such.
static std::string shown(const std::string &dir)
{
    std::string text;
    for (char c : dir)
        text += c == '\n' ? "\\n" : c == '\r' ? "\\r" : c == '\t' ? "\\t" : std::string(1, c);
    return text;
}

// The set's folder, absolute: "." and ".." are the folders they are to
// the system (one after a link is the link's target's parent; one after
// a folder that is not there names no folder to make).
static int kitbase(const std::string &root, std::filesystem::path *base)
{
    std::error_code ec;
    std::filesystem::path p = std::filesystem::absolute(root, ec);
    if (ec) {
        sayfailure("find the folder", root, ec.message());
        return 0;
    }
    bool up = false;
    for (const std::filesystem::path &part : p)
        up = up || part == "..";
    p = up ? std::filesystem::weakly_canonical(p, ec) : p.lexically_normal();
    if (ec) {
        sayfailure("find the folder", root, ec.message());
        return 0;
    }
    if (!p.has_filename() && p.has_relative_path())
        p = p.parent_path();
    *base = p;
    return 1;
}

// The set's folder and the text of its "install.dat". Every folder is
// named first and the whole text judged before anything is made: a set
// the program would refuse or misread (a folder longer than its path
// buffers or read back as another, a file longer than it reads) is not
// written at all.
static int installtext(const std::string &root, const std::string &bindir, std::filesystem::path *base,
                       std::string *text)
{
    if (!kitbase(root, base))
        return 0;
    text->clear();
    for (const KITFOLDERSTRUCT &k : kitfolders) {
        // An empty kit folder is the programs' own folder.
        std::string dir = k.folder[0] != 0 ? (*base / k.folder).string() : bindir;
        if (dir.size() >= FILE_FOLDERBYTES) {
            fprintf(stderr, "lb99_datakit: %s would be %s, %zu characters; the program takes folders of at most %d\n",
                    k.key, shown(dir).c_str(), dir.size(), FILE_FOLDERBYTES - 1);
            return 0;
        }
        std::string why = misread(dir);
        if (!why.empty()) {
            fprintf(stderr, "lb99_datakit: %s would be %s: %s\n", k.key, shown(dir).c_str(), why.c_str());
            return 0;
        }
        // Windows line ends, as the installer wrote them.
        *text += std::string(k.key) + ": " + dir + "\r\n";
    }
    if (text->size() > installreadbytes) {
        fprintf(stderr, "lb99_datakit: install.dat for %s would take %zu bytes; the program reads %zu\n",
                shown(base->string()).c_str(), text->size(), installreadbytes);
        return 0;
    }
    return 1;
}

static int makefolders(const std::filesystem::path &base)
{
    for (const KITFOLDERSTRUCT &k : kitfolders) {
        if (k.folder[0] == 0)
            continue;
        std::error_code ec;
        std::filesystem::create_directories(base / k.folder, ec);
        if (ec) {
            sayfailure("make the folder", (base / k.folder).string(), ec.message());
            return 0;
        }
    }
    return 1;
}

// The file whole or not at all: written beside, then renamed over the
// name, so that a write stopped or failed leaves no file cut short.
static int writeinstallfile(const std::filesystem::path &base, const std::string &text)
{
    std::string path = (base / "install.dat").string(), fresh = path + ".new";
    if (!KIT_WriteBytes(fresh, text.data(), text.size())) {
        remove(fresh.c_str());
        return 0;
    }
    if (rename(fresh.c_str(), path.c_str()) != 0) {
        sayfailure("write", path, strerror(errno));
        remove(fresh.c_str());
        return 0;
    }
    return 1;
}

int KIT_WriteInstall(const std::string &root, const std::string &bindir)
{
    std::filesystem::path base;
    std::string text;
    return installtext(root, bindir, &base, &text) && makefolders(base) && writeinstallfile(base, text);
}

int KIT_WriteSet(const std::string &root, const std::string &bindir, int (*writefiles)(const std::string &base))
{
    std::filesystem::path base;
    std::string text;
    if (!installtext(root, bindir, &base, &text))
        return 0;
    // The program starts only on a whole set: the old note goes before
    // the first file changes, and the new one comes after the last.
    std::string install = (base / "install.dat").string();
    if (remove(install.c_str()) != 0 && errno != ENOENT) {
        sayfailure("remove", install, strerror(errno));
        return 0;
    }
    return makefolders(base) && writefiles(base.string()) && writeinstallfile(base, text);
}
