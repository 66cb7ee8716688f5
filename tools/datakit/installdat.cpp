// "install.dat": the installer's note of where every kind of data lives.
#include <cctype>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <string>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

#include "lib/cmn/loadfile.h"

#include "lib/cmn/file.h"
#include "platform/plainfile.h"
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

// The first link on the way to folder (at its name or at a folder above
// it) that stands in a folder other users may write, or nothing: another
// user may have put it there, or may change it, to lead the set into a
// folder of his. A link in a folder only the user (or the administrator)
// may write is the user's own doing, and is followed.
// The file layer judges one entry or one folder at a time; until it judges
// the way to a folder as well, this walk is the kit's own.
static std::string sharedlinkontheway(const std::filesystem::path &folder)
{
    std::filesystem::path way;
    for (const std::filesystem::path &part : folder) {
        way /= part;
        struct stat entry;
        if (way == way.root_path())
            continue;
        if (filestatlocal(way.c_str(), &entry, 0) != 0)
            return std::string(); // nothing stands further on: the rest is made
        if (S_ISLNK(entry.st_mode) && fileownership(way.c_str()) != FILEOWN_YES)
            return way.string();
    }
    return std::string();
}

// Why the folder at path, pinned as local, is not one the set may be
// written into, or nothing: the kit writes only into folders of the
// user's own, never into a folder of another user's, nor through a link
// at a data folder's name (the set's own folder may be reached through a
// link that sharedlinkontheway lets pass), so that nothing outside the set
// is ever written. The folder judged is the one pinned: every file then
// written in it goes there, whatever is moved to its name since.
// Whose folder it is, is the kit's own judgement: the file layer's
// (foldershared) asks whether others may write it, not whether it is the
// user's.
static std::string notownfolder(const std::string &path, const std::string &local, bool set)
{
    struct stat named, held;
    if (filestatlocal(path.c_str(), &named, 0) != 0)
        return strerror(errno);
    bool link = S_ISLNK(named.st_mode);
    if (link && !set)
        return "it is a link, not a folder; remove it, or write the set in another folder";
    if (filestatlocal((local + "/.").c_str(), &held, 0) != 0)
        return strerror(errno);
    if (held.st_uid != geteuid())
        return "the folder belongs to another user (" + std::to_string(held.st_uid) +
               "); remove it, or write the set in another folder";
    if (!link && (held.st_dev != named.st_dev || held.st_ino != named.st_ino))
        return "the folder was replaced while it was looked at";
    return std::string();
}

// The folder made when missing, judged and pinned (unpinfolder lets it
// go): its local name, or empty when the set may not be written there
// (said). The set's own folder (set) is judged on the way to it before
// anything is made.
static std::string holdfolder(const std::string &folder, bool set)
{
    std::string link = set ? sharedlinkontheway(folder) : std::string();
    if (!link.empty()) {
        sayfailure("write into", folder,
                   "the link " + link + " stands in a folder other users may write; write the set in another folder");
        return std::string();
    }
    std::error_code ec;
    if (!std::filesystem::is_directory(folder, ec)) {
        std::filesystem::create_directories(folder, ec);
        if (ec) {
            sayfailure("make the folder", folder, ec.message());
            return std::string();
        }
    }
    char local[FILE_NAMEMAX];
    if (!filelocalname(folder.c_str(), local, sizeof local)) {
        sayfailure("write into", folder, "the name is too long");
        return std::string();
    }
    std::string held = local;
    if (!pinfolder(held.c_str())) {
        sayfailure("write into", folder, strerror(errno));
        return std::string();
    }
    std::string why = notownfolder(folder, held, set);
    if (!why.empty()) {
        unpinfolder(held.c_str());
        sayfailure("write into", folder, why);
        return std::string();
    }
    return held;
}

// While a whole set is written, its files are flushed together at its end.
static bool flushingset;
static int flushlater(int) { return 0; }

// The library's save hooks while the kit saves, and the caller's kept
// aside: the kit's own writes are no part of what a caller watches of
// saves.
static int (*callersync)(int);
static void (*callerstep)(const char *, int);
static void kitsaves(void)
{
    callersync = savefilesync;
    callerstep = savefilestep;
    savefilesync = flushingset ? flushlater : fsync;
    savefilestep = nullptr;
}
static void callersaves(void)
{
    savefilesync = callersync;
    savefilestep = callerstep;
}

// Why a new file may not take path's place, or nothing: a file or a link
// (the link itself, never what it leads to) is replaced; a device, a pipe
// or a folder at the name is refused.
static std::string notafile(const std::string &path)
{
    struct stat standing;
    int row = filestatlocal(path.c_str(), &standing, 0) == 0 ? platnotafilerow(standing.st_mode) : -1;
    if (row < 0)
        return std::string();
    std::string fault = platnotafiles[row].fault;
    for (char &c : fault)
        c = (char)tolower((unsigned char)c);
    return "it " + fault;
}

// Why the library's save of path failed, from its errno.
static std::string savefault(const std::string &path, int error)
{
    if (error == EEXIST)
        return "something that is not a file of this user's stands at " + path +
               ".new, or took the new file's place; it is left as it is";
    if (error == EPERM)
        return "it belongs to another user; it is left as it is";
    return error != 0 ? strerror(error) : "written short";
}

int KIT_WriteBytes(const std::string &path, const void *data, size_t size)
{
    if (size > (size_t)INT32_MAX) {
        sayfailure("write", path, "it would be larger than the program reads");
        return 0;
    }
    std::string fault = notafile(path);
    if (!fault.empty()) {
        sayfailure("write", path, fault);
        return 0;
    }
    std::error_code ec;
    std::filesystem::path p(path);
    if (p.has_parent_path() && !std::filesystem::is_directory(p.parent_path(), ec)) {
        std::filesystem::create_directories(p.parent_path(), ec);
        if (ec) {
            sayfailure("make the folder", p.parent_path().string(), ec.message());
            return 0;
        }
    }
    // The file layer finds a name in another case when the exact one is
    // not there: the set's own spelling is made first, so that the save
    // replaces it, never a file of another case beside it.
    char local[FILE_NAMEMAX];
    if (filelocalname(path.c_str(), local, sizeof local) && path != local) {
        int made = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (made >= 0)
            close(made);
    }
    // The library's save: a new file made beside (never a link's target,
    // never a file already there), written, flushed and renamed over the
    // name, which replaces a link standing there rather than following it.
    kitsaves();
    int written = savefilewhole(path.c_str(), data, (int)size);
    int error = errno;
    callersaves();
    if (written)
        return 1;
    sayfailure("write", path, savefault(path, error));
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
// Quiet leaves a failure unsaid.
static int kitbase(const std::string &root, std::filesystem::path *base, bool quiet = false)
{
    std::error_code ec;
    std::filesystem::path p = std::filesystem::absolute(root, ec);
    if (ec) {
        if (!quiet)
            sayfailure("find the folder", root, ec.message());
        return 0;
    }
    bool up = false;
    for (const std::filesystem::path &part : p)
        up = up || part == "..";
    p = up ? std::filesystem::weakly_canonical(p, ec) : p.lexically_normal();
    if (ec) {
        if (!quiet)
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

// The set's data folders let go (the first count of them), and the set's
// own folder.
static void unpinfolders(const std::filesystem::path &base, size_t count = sizeof kitfolders / sizeof kitfolders[0])
{
    char local[FILE_NAMEMAX];
    for (size_t k = 0; k < count; k++) {
        if (kitfolders[k].folder[0] != 0 &&
            filelocalname((base / kitfolders[k].folder).string().c_str(), local, sizeof local))
            unpinfolder(local);
    }
    if (filelocalname(base.string().c_str(), local, sizeof local))
        unpinfolder(local);
}

// The set's folder and every folder of the set made, and judged before
// anything is written; each is held (pinned) until unpinfolders, so that
// every file written in it goes into the folder judged.
static int makefolders(const std::filesystem::path &base)
{
    if (holdfolder(base.string(), true).empty())
        return 0;
    for (size_t k = 0; k < sizeof kitfolders / sizeof kitfolders[0]; k++) {
        if (kitfolders[k].folder[0] != 0 && holdfolder((base / kitfolders[k].folder).string(), false).empty()) {
            unpinfolders(base, k);
            return 0;
        }
    }
    return 1;
}

// The file whole or not at all: the writer puts it in place by rename
// once every byte is written, so that a write stopped or failed leaves no
// file cut short.
static int writeinstallfile(const std::filesystem::path &base, const std::string &text)
{
    return KIT_WriteBytes((base / "install.dat").string(), text.data(), text.size());
}

// The new note readied beside the old one (at "install.dat.new", written
// and flushed), and only then the old note removed: whatever stands in
// the way of the new one (at either name) is met while the set is as it
// was. Another user's note in a folder others may write is his, and is
// left as it is; the user's own, or a link at its name, goes.
static int readyinstallfile(const std::string &install, const std::string &text)
{
    std::string fault = notafile(install);
    if (fault.empty() && fileownership(install.c_str()) == FILEOWN_OTHERS)
        fault = savefault(install, EPERM);
    if (!fault.empty()) {
        sayfailure("write", install, fault);
        return 0;
    }
    kitsaves();
    int written = savefilebeside(install.c_str(), text.data(), (int)text.size());
    int error = errno;
    callersaves();
    if (written != (int)text.size()) {
        sayfailure("write", install, savefault(install, error));
        return 0;
    }
    if (remove(install.c_str()) != 0 && errno != ENOENT) {
        sayfailure("remove", install, strerror(errno));
        savefilediscard(install.c_str());
        return 0;
    }
    return 1;
}

// The readied note put in place (1), or taken away (0, said).
static int putinstallfile(const std::string &install, int written)
{
    kitsaves();
    int put = written ? savefilereplace(install.c_str()) : 0;
    int error = errno;
    if (put != 1)
        savefilediscard(install.c_str());
    callersaves();
    if (written && put != 1)
        sayfailure("write", install, savefault(install, put == SAVEFILE_SWAPPED ? EEXIST : error));
    return put == 1;
}

std::string KIT_Folder(const std::string &root)
{
    std::filesystem::path base;
    return kitbase(root, &base, true) ? base.string() : root;
}

int KIT_WriteInstall(const std::string &root, const std::string &bindir)
{
    std::filesystem::path base;
    std::string text;
    if (!installtext(root, bindir, &base, &text) || !makefolders(base))
        return 0;
    int written = writeinstallfile(base, text);
    unpinfolders(base);
    return written;
}

// The files written into base brought to the device, all at once.
static int flushset(const std::filesystem::path &base)
{
    int folder = open(base.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder < 0 || syncfs(folder) != 0) {
        sayfailure("flush the files of", base.string(), strerror(errno));
        if (folder >= 0)
            close(folder);
        return 0;
    }
    close(folder);
    return 1;
}

int KIT_WriteSet(const std::string &root, const std::string &bindir, int (*writefiles)(const std::string &base))
{
    std::filesystem::path base;
    std::string text;
    if (!installtext(root, bindir, &base, &text) || !makefolders(base))
        return 0;
    // The program starts only on a whole set: the old note goes before
    // the first file changes, once nothing stands in the new one's way,
    // and the new one comes after the last.
    std::string install = (base / "install.dat").string();
    if (!readyinstallfile(install, text)) {
        unpinfolders(base);
        return 0;
    }
    // Hundreds of files are flushed together once they are all written,
    // rather than one by one: until "install.dat" is there, nothing reads
    // them. The note itself is flushed as every save is.
    flushingset = true;
    int written = writefiles(base.string());
    flushingset = false;
    written = putinstallfile(install, written && flushset(base));
    unpinfolders(base);
    return written;
}
