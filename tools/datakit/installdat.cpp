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
#include <vector>

#include "lib/cmn/entryrule.h"
#include "lib/cmn/file.h"
#include "lib/cmn/folderat.h"
#include "lib/cmn/loadfile.h"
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

// A verdict or a fault in the file layer's capitals, as the kit says it:
// "it is a folder", "it belongs to another user".
static std::string lowered(const char *capitals)
{
    std::string said = capitals;
    for (char &c : said)
        c = (char)tolower((unsigned char)c);
    return said;
}

static std::string itis(const char *capitals)
{
    return "it " + lowered(capitals);
}

// Why the folder at local (as this machine spells it) cannot be opened as
// the file layer opens every folder, error being the system's reason:
// the rule's refusal of a link on the way (entryrule.h), naming it, or
// the system's reason.
static std::string walkfault(const std::string &local, int error)
{
    std::string refused;
    int folder = folderwalk(local.c_str(), &refused);
    if (folder >= 0)
        close(folder);
    return !refused.empty() ? refused + "; write the set in another folder" : strerror(error);
}

// The folder at local made where it is missing, one level at a time,
// each in its parent as the file layer opens it (makeownfolder): 1, or 0
// with errno (ELOOP for a link on the way the rule refuses).
static int makefolder(const std::string &local)
{
    std::filesystem::path way;
    for (const std::filesystem::path &part : std::filesystem::path(local)) {
        way /= part;
        if (way != way.root_path() && !makeownfolder(way.c_str()) && errno != EEXIST)
            return 0;
    }
    return 1;
}

// Why the data folder the set holds at name, in the set's folder open at
// set, is not one the set may be written into, or nothing: the set's
// folders are folders it holds, never a link (whoever made it, wherever
// it leads), so that nothing outside the set is ever written. held, when
// given, is the folder pinned for it, which must be that very folder.
static std::string notinset(int set, const std::string &name, const struct stat *held)
{
    struct stat entry;
    if (fstatat(set, name.c_str(), &entry, AT_SYMLINK_NOFOLLOW) != 0)
        return held == nullptr && errno == ENOENT ? std::string() : strerror(errno);
    if (S_ISLNK(entry.st_mode))
        return "it is a link, not a folder; remove it, or write the set in another folder";
    if (held != nullptr && (held->st_dev != entry.st_dev || held->st_ino != entry.st_ino))
        return "the folder was replaced while it was looked at";
    return std::string();
}

// The folder at folder made when missing and pinned (unpinfolder lets it
// go), reached as the file layer reaches every folder (folderwalk: no link
// followed that the rule refuses, on the way to the set's folder or in
// it), and judged as pinned: its local name, or empty when the set may
// not be written there (said). The kit writes only into folders of the
// user's own, never into another user's; a data folder (setlocal naming
// the set's folder, pinned) is besides the set's own entry at its name.
static std::string holdfolder(const std::string &folder, const std::string &setlocal)
{
    char local[FILE_NAMEMAX];
    if (!filelocalname(folder.c_str(), local, sizeof local)) {
        sayfailure("write into", folder, "the name is too long");
        return std::string();
    }
    const std::string held = local, name = std::filesystem::path(held).filename().string();
    int set = setlocal.empty() ? -1 : folderwalk(setlocal.c_str(), nullptr);
    std::string why = set >= 0 ? notinset(set, name, nullptr) : std::string();
    if (why.empty() && !pinfolder(held.c_str()) &&
        (errno != ENOENT || !makefolder(held) || !pinfolder(held.c_str())))
        why = walkfault(held, errno);
    else if (why.empty()) {
        struct stat st;
        int pinned = folderwalk(held.c_str(), nullptr);
        if (pinned < 0 || fstat(pinned, &st) != 0)
            why = strerror(errno);
        // The kit's own bar, beside the rule: it writes a set only into the
        // user's own folders (the rule would let him write into one the
        // administrator made, and the program would then save there).
        else if (st.st_uid != geteuid())
            why = "the folder belongs to another user (" + std::to_string(st.st_uid) +
                  "); remove it, or write the set in another folder";
        else if (set >= 0)
            why = notinset(set, name, &st);
        if (pinned >= 0)
            close(pinned);
        if (!why.empty())
            unpinfolder(held.c_str());
    }
    if (set >= 0)
        close(set);
    if (!why.empty()) {
        sayfailure("write into", folder, why);
        return std::string();
    }
    return held;
}

// While a whole set is written, its files are first held (holdingset: each
// name judged, its bytes kept) and only written once every name has been
// judged; they are then flushed together at the set's end.
struct HELDFILESTRUCT {
    std::string path;
    std::vector<uint8_t> bytes;
};
static bool holdingset;
static std::vector<HELDFILESTRUCT> heldfiles;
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
    return row < 0 ? std::string() : itis(platnotafiles[row].fault);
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

// Why the rule of whose an entry is (entryrule.h) keeps a new file from
// path, or nothing: what stands at its name must be one a new file may
// replace, and what stands beside it at ".new" (a save stopped there) one
// the save may remove.
static std::string notreplaceable(const std::string &path)
{
    int verdict = entrymay(path.c_str(), ENTRY_REPLACE);
    if (verdict != ENTRY_YES)
        return itis(entryruletext(verdict)) + "; it is left as it is";
    const std::string beside = path + ".new";
    struct stat standing;
    if (filestatlocal(beside.c_str(), &standing, 0) == 0 &&
        (verdict = entrymay(beside.c_str(), ENTRY_REMOVE)) != ENTRY_YES)
        return "what stands at " + beside + " " + lowered(entryruletext(verdict)) + "; it is left as it is";
    return std::string();
}

// The file written now: see KIT_WriteBytes.
static int writenow(const std::string &path, const void *data, size_t size)
{
    // Its folder made where it is missing, as the set's folders are, and
    // opened as the file layer opens it (the one pinned, in a set).
    std::filesystem::path p(path);
    char folder[FILE_NAMEMAX];
    if (!filelocalname(p.has_parent_path() ? p.parent_path().c_str() : ".", folder, sizeof folder)) {
        sayfailure("write", path, "the name is too long");
        return 0;
    }
    int opened = folderwalk(folder, nullptr);
    if (opened < 0 && (errno != ENOENT || !makefolder(folder) || (opened = folderwalk(folder, nullptr)) < 0)) {
        sayfailure("make the folder", p.parent_path().string(), walkfault(folder, errno));
        return 0;
    }
    // The file layer finds a name in another case when the exact one is
    // not there: the set's own spelling is made first, so that the save
    // replaces it, never a file of another case beside it.
    char local[FILE_NAMEMAX];
    if (filelocalname(path.c_str(), local, sizeof local) && path != local) {
        int made = openat(opened, p.filename().c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (made >= 0)
            close(made);
    }
    close(opened);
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

int KIT_WriteBytes(const std::string &path, const void *data, size_t size)
{
    if (size > (size_t)INT32_MAX) {
        sayfailure("write", path, "it would be larger than the program reads");
        return 0;
    }
    std::string fault = notafile(path);
    if (fault.empty() && holdingset)
        fault = notreplaceable(path);
    if (!fault.empty()) {
        sayfailure("write", path, fault);
        return 0;
    }
    if (!holdingset)
        return writenow(path, data, size);
    const uint8_t *bytes = static_cast<const uint8_t *>(data);
    heldfiles.push_back({path, std::vector<uint8_t>(bytes, bytes + size)});
    return 1;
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

std::string KIT_Shown(const std::string &dir)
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
    // Resolving ".." follows the links before it as the system does, and
    // leaves none for the walk to the set's folder to judge: the way is
    // walked as written first, so that a link the rule refuses stops it.
    std::filesystem::path way;
    for (const std::filesystem::path &part : up ? p : std::filesystem::path()) {
        way /= part;
        std::string refused;
        int folder = folderwalk(way.c_str(), &refused);
        if (folder >= 0) {
            close(folder);
            continue;
        }
        if (!refused.empty()) {
            if (!quiet)
                sayfailure("find the folder", root, refused + "; write the set in another folder");
            return 0;
        }
        break; // nothing stands further on: ".." is resolved by name
    }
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
                    k.key, KIT_Shown(dir).c_str(), dir.size(), FILE_FOLDERBYTES - 1);
            return 0;
        }
        std::string why = misread(dir);
        if (!why.empty()) {
            fprintf(stderr, "lb99_datakit: %s would be %s: %s\n", k.key, KIT_Shown(dir).c_str(), why.c_str());
            return 0;
        }
        // Windows line ends, as the installer wrote them.
        *text += std::string(k.key) + ": " + dir + "\r\n";
    }
    if (text->size() > installreadbytes) {
        fprintf(stderr, "lb99_datakit: install.dat for %s would take %zu bytes; the program reads %zu\n",
                KIT_Shown(base->string()).c_str(), text->size(), installreadbytes);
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
    const std::string set = holdfolder(base.string(), std::string());
    if (set.empty())
        return 0;
    for (size_t k = 0; k < sizeof kitfolders / sizeof kitfolders[0]; k++) {
        if (kitfolders[k].folder[0] != 0 && holdfolder((base / kitfolders[k].folder).string(), set).empty()) {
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

// What stood at the note's name when it was looked at: nothing (-1), or
// the entry itself held open (O_PATH, a link itself), so that its number
// names no other file until the note is removed.
struct INSTALLLOOKSTRUCT {
    int held = -1;
    INSTALLLOOKSTRUCT() = default;
    INSTALLLOOKSTRUCT(const INSTALLLOOKSTRUCT &) = delete;
    INSTALLLOOKSTRUCT &operator=(const INSTALLLOOKSTRUCT &) = delete;
    ~INSTALLLOOKSTRUCT()
    {
        if (held >= 0)
            close(held);
    }
};

// The note's name looked at in the set's folder as pinned, before anything
// of the set changes: what stands there goes only where the rule lets a
// new file replace it (entryrule.h: another user's note in a folder others
// may write is his, and is left as it is), and only a file or a link (the
// user's own note, or a link at its name: the link itself). 1 with what
// stands there kept in *look, or 0 (said).
static int lookatinstallfile(const std::string &install, INSTALLLOOKSTRUCT *look)
{
    char local[FILE_NAMEMAX];
    if (!filelocalname(install.c_str(), local, sizeof local)) {
        sayfailure("write", install, "the name is too long");
        return 0;
    }
    FOLDERATSTRUCT at;
    ENTRYFOLDERSTRUCT folder;
    if (!folderat(local, &at, true) || fstat(at.descriptor, &folder.status) != 0) {
        sayfailure("write", install, strerror(errno));
        return 0;
    }
    folder.shared = at.shared;
    struct stat standing;
    look->held = openat(at.descriptor, at.base.c_str(), O_PATH | O_NOFOLLOW | O_CLOEXEC);
    if ((look->held < 0 && errno != ENOENT) || (look->held >= 0 && fstat(look->held, &standing) != 0)) {
        sayfailure("write", install, strerror(errno));
        return 0;
    }
    bool there = look->held >= 0;
    int row = there ? platnotafilerow(standing.st_mode) : -1;
    std::string fault = row >= 0 ? itis(platnotafiles[row].fault) : std::string();
    int verdict = fault.empty() ? entryrule(there ? &standing : nullptr, &folder, ENTRY_REPLACE) : ENTRY_YES;
    if (verdict != ENTRY_YES)
        fault = itis(entryruletext(verdict)) + "; it is left as it is";
    if (!fault.empty()) {
        sayfailure("write", install, fault);
        return 0;
    }
    return 1;
}

// The new note readied beside the old one (at "install.dat.new", written
// and flushed), and only then the old note removed, in the set's folder
// as pinned, and only while it is still what lookatinstallfile saw there:
// another user's file put at its name since (in a folder his group may
// write) is his, and is left as it is.
static int readyinstallfile(const std::string &install, const std::string &text, const INSTALLLOOKSTRUCT &look)
{
    char local[FILE_NAMEMAX];
    FOLDERATSTRUCT at;
    if (!filelocalname(install.c_str(), local, sizeof local) || !folderat(local, &at, false)) {
        sayfailure("write", install, strerror(errno));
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
    struct stat standing, held;
    std::string fault;
    if (fstatat(at.descriptor, at.base.c_str(), &standing, AT_SYMLINK_NOFOLLOW) == 0) {
        if (look.held < 0 || fstat(look.held, &held) != 0 || standing.st_dev != held.st_dev ||
            standing.st_ino != held.st_ino)
            fault = "another file was put at its name after it was looked at; it is left as it is";
        else if (unlinkat(at.descriptor, at.base.c_str(), 0) != 0 && errno != ENOENT)
            fault = strerror(errno);
    } else if (errno != ENOENT) {
        fault = strerror(errno);
    }
    if (!fault.empty()) {
        sayfailure("remove", install, fault);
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
    // The folder the files went into, reached as they were (no link the
    // rule refuses), so that the file system flushed is theirs.
    int walked = folderwalk(base.c_str(), nullptr);
    int folder = walked < 0 ? -1 : openat(walked, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (walked >= 0) {
        int error = errno;
        close(walked);
        errno = error;
    }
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
    // The program starts only on a whole set: every name the set writes is
    // looked at before anything changes (the note's, then each file's, as
    // writefiles gives them: their bytes are held meanwhile), so that what
    // stands in the way is met while the set is as it was. The old note
    // goes before the first file changes, and the new one comes after the
    // last.
    std::string install = (base / "install.dat").string();
    INSTALLLOOKSTRUCT look;
    holdingset = true;
    int looked = lookatinstallfile(install, &look) && writefiles(base.string());
    holdingset = false;
    std::vector<HELDFILESTRUCT> files;
    files.swap(heldfiles);
    if (!looked || !readyinstallfile(install, text, look)) {
        unpinfolders(base);
        return 0;
    }
    // Hundreds of files are flushed together once they are all written,
    // rather than one by one: until "install.dat" is there, nothing reads
    // them. The note itself is flushed as every save is.
    flushingset = true;
    int written = 1;
    for (size_t i = 0; written && i < files.size(); i++)
        written = writenow(files[i].path, files[i].bytes.data(), files[i].bytes.size());
    files.clear();
    flushingset = false;
    written = putinstallfile(install, written && flushset(base));
    unpinfolders(base);
    return written;
}
