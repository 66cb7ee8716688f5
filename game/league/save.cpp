// Slot directories, slot file names, and the small pieces of state the
// load/save screens and the in-game loop share: the suspended-game image,
// the restored replay and the saved-or-loaded flag.
#include "game/league/save.h"

#include <cctype>
#include <cerrno>
#include <cstdarg>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <system_error>
#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include "game/league/saveio.h"
#include "game/records/install.h"
#include "lib/cmn/entryrule.h"
#include "lib/cmn/file.h"
#include "lib/cmn/loadfile.h"
#include "lib/cmn/mem.h"
#include "lib/cmn/msg.h"
#include "platform/probe.h"

namespace {

// By kind: 0-4 games, 5 none, 6 replays, 7 lineups.
const char *const directoryfiles[8] = {"EXHIB.DIR", "SEASON.DIR", "SERIES.DIR", "PLAYOFF.DIR",
                                       "HRDERBY.DIR", nullptr, "REPLAY.DIR", "LINEUP.DIR"};
const char *const slotstems[8] = {"EXHI", "SEAS", "SERI", "PLAY", "HRDB", nullptr, "REPL", "LINE"};

// The name table of the game or replay kind last read (games and replays
// share it), and the lineups' own.
char gamenames[SAVE_SLOTS][SAVE_NAMEBYTES];
char lineupnames[SAVE_SLOTS][SAVE_NAMEBYTES];

void *gameimage;
void *replaybuffer;
int savedflag;

bool knownkind(int kind) { return kind >= 0 && kind < 8 && directoryfiles[kind] != nullptr; }

const char *folderof(int kind)
{
    return INSTALL_Directory(kind == SAVEKIND_REPLAY ? INSTALLKEY_REPLAY : INSTALLKEY_SAVE);
}

// What the log says of a kind's folder another process held past the wait,
// just after it: the lock file that held it and its owner, where one did.
std::string inusetext(int kind)
{
    std::string whose = lockfolderfault();
    return std::string("FOLDER '") + folderof(kind) + "' IS IN USE (ANOTHER PROGRAM HELD IT FOR " +
           std::to_string(SAVEIO_HOLDWAITMS / 1000) + " SECONDS" + (whose.empty() ? "" : ": " + whose) + ")";
}

// The folder, "/" and the name; the bare name when the folder is empty, so
// that it stays inside the data folder rather than at the root.
int joinpath(const char *folder, const char *name, char *path, int size)
{
    int n = folder[0] != 0 ? snprintf(path, (size_t)size, "%s/%s", folder, name)
                           : snprintf(path, (size_t)size, "%s", name);
    if (n < 0 || n >= size) {
        if (size > 0)
            path[0] = 0;
        return 0;
    }
    return 1;
}

// The slot file's own name ("SEAS01.SAV"), or an empty text outside the kinds
// and slots.
void slotfilename(int kind, int slot, char name[32])
{
    name[0] = 0;
    if (knownkind(kind) && slot >= 0 && slot < SAVE_SLOTS)
        snprintf(name, 32, "%s%02d.%s", slotstems[kind], slot + 1, kind == SAVEKIND_REPLAY ? "SRP" : "SAV");
}

// 1 when a slot file of this size is whole: the size a load takes. A
// size stops at SAVEIO_SIZEMAX, and a replay that large no load opens.
bool wholesize(int kind, int size)
{
    if (kind == SAVEKIND_LINEUP)
        return size == LINEUPSLOT_BYTES;
    return kind == SAVEKIND_REPLAY ? size >= SAVEREPLAY_MINFILE && size < SAVEIO_SIZEMAX : size == GAMESLOT_BYTES;
}

// The folder as this machine spells it, or null when there is none.
const char *localfolder(int key, char local[FILE_NAMEMAX])
{
    const char *folder = INSTALL_Directory(key);
    if (folder[0] == 0 || !filelocalname(folder, local, FILE_NAMEMAX))
        return nullptr;
    return local;
}

// A kind's folder as this machine spells it ("." for the data folder), or
// null when it cannot be named.
const char *kindfolder(int kind, char local[FILE_NAMEMAX])
{
    if (folderof(kind)[0] == 0)
        return ".";
    return localfolder(kind == SAVEKIND_REPLAY ? INSTALLKEY_REPLAY : INSTALLKEY_SAVE, local);
}

// What a kind's folder holds, from one listing of it (a name probe per
// slot would cost a search of the folder for every slot without a file):
// what stands at the directory file's name and at each slot file's, and at
// the names of the new files a stopped save left beside them.
struct SLOTFILESSTRUCT {
    SAVEFOUNDSTRUCT dir, dirpending;
    SAVEFOUNDSTRUCT slot[SAVE_SLOTS], pending[SAVE_SLOTS];
    int listerror; // why the folder there could not be listed (0: it was)
};

// name, in any case, against want: 1 for the name itself, 2 for it with
// the ".new" of a file left beside it, else 0.
int namematch(const char *name, const char *want)
{
    size_t n = strlen(want);
    for (size_t i = 0; i < n; i++)
        if (asciilower(name[i]) != asciilower(want[i]))
            return 0;
    if (name[n] == 0)
        return 1;
    return strcmp(name + n, ".new") == 0 ? 2 : 0;
}

// Where in the listing a name of the folder goes, or null for a name that
// is none of this kind's.
SAVEFOUNDSTRUCT *listed(int kind, const std::string &name, SLOTFILESSTRUCT *f)
{
    int match = namematch(name.c_str(), directoryfiles[kind]);
    if (match != 0)
        return match == 1 ? &f->dir : &f->dirpending;
    // "SEAS" and two digits: the slot's number, then its own ending.
    size_t stem = strlen(slotstems[kind]);
    if (name.size() < stem + 2 || namematch(name.substr(0, stem).c_str(), slotstems[kind]) != 1)
        return nullptr;
    int number = (name[stem] - '0') * 10 + (name[stem + 1] - '0');
    if (name[stem] < '0' || name[stem] > '9' || name[stem + 1] < '0' || name[stem + 1] > '9' || number < 1 ||
        number > SAVE_SLOTS)
        return nullptr;
    char own[32];
    slotfilename(kind, number - 1, own);
    match = namematch(name.c_str(), own);
    return match == 1 ? &f->slot[number - 1] : match == 2 ? &f->pending[number - 1] : nullptr;
}

void listslots(int kind, SLOTFILESSTRUCT *f)
{
    const SAVEFOUNDSTRUCT none = {SAVEIO_NOFILE, 0, false, ""};
    f->dir = f->dirpending = none;
    for (int slot = 0; slot < SAVE_SLOTS; slot++)
        f->slot[slot] = f->pending[slot] = none;
    f->listerror = 0;
    char local[FILE_NAMEMAX];
    const char *folder = kindfolder(kind, local);
    if (folder == nullptr)
        return;
    std::vector<std::string> names;
    // A folder that cannot be listed, or something else in its place (a
    // file, a pipe, a link to a device or to nothing), or none at all.
    if (!listfolder(folder, &names)) {
        f->listerror = errno != 0 ? errno : EIO;
        return;
    }
    for (const std::string &name : names) {
        SAVEFOUNDSTRUCT *at = listed(kind, name, f);
        if (at != nullptr)
            *at = SAVEIO_FindLocal((strcmp(folder, "/") == 0 ? "/" : std::string(folder) + "/").append(name).c_str());
    }
}

// What stands at a kind's folder when it is no folder, as the log says it
// ("IS A FILE, NOT A FOLDER", "IS MISSING AND CANNOT BE MADE", "CANNOT BE
// REACHED: ..."), or "" for a folder.
std::string notafolder(int kind)
{
    char local[FILE_NAMEMAX];
    const char *folder = kindfolder(kind, local);
    if (folder == nullptr)
        return "";
    std::string unreached = folderunreached(folder);
    if (!unreached.empty())
        return unreached;
    struct stat st;
    if (filestatlocal(folder, &st, 1) == 0 && S_ISDIR(st.st_mode))
        return "";
    SAVEFOUNDSTRUCT found = SAVEIO_FindLocal(folder);
    if (found.size == SAVEIO_NOFILE)
        return "IS MISSING AND CANNOT BE MADE";
    return std::string("IS ") + (found.size >= 0 ? "A FILE" : found.what) + ", NOT A FOLDER";
}

// A row is a name when every byte before its zero is a character the name
// entry lets the player type (printable ASCII); 31 such bytes without a
// zero keep 30.
bool nametext(const uint8_t *row)
{
    for (int i = 0; i < SAVE_NAMEBYTES && row[i] != 0; i++)
        if (row[i] < 0x20 || row[i] > 0x7E)
            return false;
    return true;
}

// 1 when every row of a directory's bytes is a name or empty: what a
// directory this program wrote always holds.
bool directoryrows(const uint8_t bytes[SAVE_DIRBYTES])
{
    for (int slot = 0; slot < SAVE_SLOTS; slot++)
        if (!nametext(bytes + SAVE_NAMEBYTES * slot))
            return false;
    return true;
}

// What reading a directory file found.
struct DIRREADSTRUCT {
    int64_t size;  // the file's size, -1 when there is no file
    bool read;     // every byte it has was read: it may be rewritten
    int nottext;   // rows that held bytes but no name
    int cleared;   // names over a slot without a whole file
    int named;     // whole slot files without a name, named after the file
    int error;     // why a file that is there could not be read (0: none given)
    bool notafile; // something that is no file stands at its name
    int unstored;  // rows given the name of a save of this run's that it lacks
};

// The directory file's rows into table, as far as its bytes go: its first
// 1,240 bytes, whatever its size (a file of gigabytes is never loaded
// whole). A file of any size but 1,240 bytes, one that cannot be read, or
// a row that is no text is damage: the rows it still holds whole and as
// text are kept.
void loadrows(const char *path, int64_t size, char table[SAVE_SLOTS][SAVE_NAMEBYTES], DIRREADSTRUCT *r)
{
    uint8_t bytes[SAVE_DIRBYTES] = {};
    memset(table, 0, SAVE_DIRBYTES);
    *r = {};
    r->size = size;
    // It may have been cut or grown since it was listed: the size is the
    // one the open found.
    int length = size <= 0 ? 0 : loadfileown(path, bytes, SAVE_DIRBYTES, &r->size, 0);
    r->read = length >= 0;
    r->error = r->read ? 0 : errno;
    if (!r->read)
        r->size = size;
    for (int slot = 0; slot < SAVE_SLOTS && SAVE_NAMEBYTES * slot < length; slot++) {
        const uint8_t *row = bytes + SAVE_NAMEBYTES * slot;
        // A row the cut ends in keeps its name when the bytes there hold it
        // whole: its zero, or all 30 characters (only the zero after them
        // lost). What follows the cut reads as zeros.
        int held = length - SAVE_NAMEBYTES * slot;
        if (held < SAVE_NAMEBYTES - 1 && memchr(row, 0, (size_t)held) == nullptr)
            continue;
        if (nametext(row))
            SAVEIO_CopyName(table[slot], reinterpret_cast<const char *>(row));
        else
            r->nottext++;
    }
}

// Each name matches a save: a row naming a slot whose file is missing, a
// stub or not whole is emptied (its name belongs to no save of this kind:
// one deleted by hand, or another kind's directory copied over this one),
// and an empty row whose slot file is whole is named after that file, so
// that no save is hidden by a row its directory lost. A row over something
// that is no file (a folder, a pipe, a link to a device or to a drive not
// there now) keeps its name on disk, for the save the player may put back
// in its place; the list shows it empty meanwhile.
void matchrows(int kind, const SLOTFILESSTRUCT *f, char table[SAVE_SLOTS][SAVE_NAMEBYTES], DIRREADSTRUCT *r)
{
    for (int slot = 0; slot < SAVE_SLOTS; slot++) {
        bool whole = wholesize(kind, f->slot[slot].size);
        if (table[slot][0] != 0 && !whole && f->slot[slot].size != SAVEIO_NOTAFILE) {
            memset(table[slot], 0, SAVE_NAMEBYTES);
            r->cleared++;
        } else if (table[slot][0] == 0 && whole) {
            char name[32];
            slotfilename(kind, slot, name);
            SAVEIO_CopyName(table[slot], name);
            r->named++;
        }
    }
}

// What a repair of the rows did, as the log says it.
void repairtext(const DIRREADSTRUCT *r, char *text, size_t size)
{
    snprintf(text, size, "%d %s WITHOUT A SAVE EMPTIED, %d %s", r->cleared,
             SAVEIO_Plural(r->cleared, "NAME", "NAMES"), r->named,
             SAVEIO_Plural(r->named, "SAVE NAMED AFTER ITS FILE", "SAVES NAMED AFTER THEIR FILES"));
}

bool damaged(const DIRREADSTRUCT *r)
{
    return (r->size >= 0 && r->size != SAVE_DIRBYTES) || !r->read || r->nottext > 0;
}

// What the log has said of a file that stays as it is, so that a read of
// its directory does not say it again on every visit to the screen: the
// size and time the file had then. Changed, it is said again.
struct NOTEDFILESTRUCT {
    bool noted;
    int size;
    int64_t changed;
};
// The broken slot files, and the new files left beside the slot files
// (the last: the directory's) that could not be put in place or removed.
NOTEDFILESTRUCT notedbroken[8][SAVE_SLOTS];
NOTEDFILESTRUCT notedbeside[8][SAVE_SLOTS + 1];

// 1 when the log is to say something of the file found: it has not, or
// the file has changed since.
bool firstsaying(NOTEDFILESTRUCT *n, const SAVEFOUNDSTRUCT *found)
{
    if (n->noted && n->size == found->size && n->changed == found->changed)
        return false;
    *n = {true, found->size, found->changed};
    return true;
}

// Why the system would not rename or remove a file, as the log says it.
std::string failuretext(int error) { return errortext(error); }

// What the log has said of a kind's directory (or of the saves it refused)
// as the file stands, so that a read finding the same again does not say
// it again: the lines said, and the size and time the file had then.
struct NOTEDTEXTSTRUCT {
    std::string said;
    int size;
    int64_t changed;
};
NOTEDTEXTSTRUCT noteddirectory[8], notedrefusal[8];

// Logs each of lines (each ending in a new line) not yet said of the file
// as it still stands. Nothing to say forgets what was said, so that the
// same fault met again later is said again.
void sayonce(NOTEDTEXTSTRUCT *n, const SAVEFOUNDSTRUCT *found, const std::string &lines)
{
    if (lines.empty() || n->size != found->size || n->changed != found->changed)
        n->said.clear();
    n->size = found->size;
    n->changed = found->changed;
    for (size_t at = 0, end; at < lines.size(); at = end + 1) {
        end = lines.find('\n', at);
        std::string line = lines.substr(at, end - at + 1);
        if (("\n" + n->said).find("\n" + line) != std::string::npos)
            continue;
        n->said += line;
        logmessage(&filechannel, 0, "%s", line.c_str());
    }
}

// 1 when the new directory beside the old one (as the listing found it) is
// one this program wrote: the user's own file, of a whole directory's size,
// every byte read, and every row a name or empty. A stopped write leaves it
// short; bytes of the right size that are no directory came from elsewhere,
// and would cost every save its name were they put in place. Another
// user's file there (in a folder both may write) is never read for names;
// one the administrator left in the user's own folder is read as the
// user's own, as the rule reads it.
bool pendingdirectory(const char *dirpath, const SAVEFOUNDSTRUCT *left)
{
    if (left->foreign || left->size != SAVE_DIRBYTES)
        return false;
    uint8_t bytes[SAVE_DIRBYTES];
    std::string beside = std::string(dirpath) + ".new";
    // What was opened is what is judged, so that nothing put at the name
    // since the folder was listed is read in its place.
    int64_t size = 0;
    return loadfileown(beside.c_str(), bytes, SAVE_DIRBYTES, &size, 0) == SAVE_DIRBYTES &&
           size == SAVE_DIRBYTES && directoryrows(bytes);
}

// The new files beside the slot files (the last: the directory's) this
// run's own saves left, for the log to say whose they are: those of a
// save that failed and could not remove them, and the directory's of a
// save done but for its rename. Each as it was left: changed since, it is
// some other writer's.
NOTEDFILESTRUCT failedleft[8][SAVE_SLOTS + 1];
NOTEDFILESTRUCT doneleft[8];

void noteleft(NOTEDFILESTRUCT *n, const char *path)
{
    SAVEFOUNDSTRUCT found = SAVEIO_Find((std::string(path) + ".new").c_str());
    *n = {found.size != SAVEIO_NOFILE, found.size, found.changed};
}

bool leftas(const NOTEDFILESTRUCT *n, const SAVEFOUNDSTRUCT *found)
{
    return n->noted && n->size == found->size && n->changed == found->changed;
}

// The saves of this run whose slot file went in place but whose directory
// could not follow it (another file took the place of its new one): the
// slot file as it was put there, and the name the save was given. While
// that file stands and the directory has not been written since, the name
// is the slot's, not the row the directory still holds, and the first read
// that can rewrite the directory stores it.
struct UNSTOREDSTRUCT {
    NOTEDFILESTRUCT file;
    char name[SAVE_NAMEBYTES];
};
UNSTOREDSTRUCT unstored[8][SAVE_SLOTS];

// The names of this run's saves the directory lacks, over its rows: the
// count put there.
int takeunstored(int kind, const SLOTFILESSTRUCT *f, char table[SAVE_SLOTS][SAVE_NAMEBYTES])
{
    int taken = 0;
    for (int slot = 0; slot < SAVE_SLOTS; slot++) {
        UNSTOREDSTRUCT *u = &unstored[kind][slot];
        if (!u->file.noted)
            continue;
        if (!leftas(&u->file, &f->slot[slot])) {
            u->file.noted = false; // saved over or removed since
            continue;
        }
        if (strcmp(table[slot], u->name) != 0) {
            memcpy(table[slot], u->name, SAVE_NAMEBYTES);
            taken++;
        }
    }
    return taken;
}

// A save whose slot file went in place while its directory could not
// follow: the directory that still stands (the user's own, which a later
// run reads) would list the new save by the slot's old name. That row is
// emptied in place, its first byte only (one byte is written whole or not
// at all), so that a later run lists the slot by its file's name until a
// save names it. 1 when the directory holds no other name there now.
bool clearoldrow(const char *dirpath, int slot, const char *name)
{
    char local[FILE_NAMEMAX];
    uint8_t bytes[SAVE_DIRBYTES];
    int64_t size = 0;
    // Nothing of the user's own there (another user's file, a link in a
    // shared folder): a later run reads no names from it.
    if (!filelocalname(dirpath, local, sizeof local) ||
        loadfileown(dirpath, bytes, SAVE_DIRBYTES, &size, 1) != SAVE_DIRBYTES || size != SAVE_DIRBYTES)
        return true;
    uint8_t *row = bytes + SAVE_NAMEBYTES * slot;
    char held[SAVE_NAMEBYTES];
    SAVEIO_CopyName(held, reinterpret_cast<const char *>(row));
    if (held[0] == 0 || !nametext(row) || strcmp(held, name) == 0)
        return true;
    uint8_t emptied[SAVE_NAMEBYTES];
    memcpy(emptied, row, SAVE_NAMEBYTES);
    emptied[0] = 0;
    return filepatchown(local, SAVE_DIRBYTES, SAVE_NAMEBYTES * slot, row, emptied, SAVE_NAMEBYTES) == 1;
}

// The directory written with every name this run's saves left unstored.
void unstoredstored(int kind)
{
    for (UNSTOREDSTRUCT &u : unstored[kind])
        u.file.noted = false;
}

// 1 when what a save left beside the files is a save whose slot file was
// put in place (or that had none to put, a new name): a whole new
// directory beside the old one, and no new slot file beside any slot. Its
// names are then the ones that stand, and its directory goes in place. A
// new slot file still beside a whole new directory never moved: that save
// was stopped before its first rename, or refused there (the folder turned
// read-only, a rename the system would not do), and is taken back, so that
// a save the screen said failed never comes back in a later run; nor does
// one this run saw fail, whatever became of its slot's new file since.
// Another user's files beside are no save of this user's, and count for
// nothing here.
bool slotsmoved(int kind, const char *dirpath, const SLOTFILESSTRUCT *files)
{
    if (leftas(&failedleft[kind][SAVE_SLOTS], &files->dirpending) || !pendingdirectory(dirpath, &files->dirpending))
        return false;
    for (int slot = 0; slot < SAVE_SLOTS; slot++)
        if (files->pending[slot].size >= 0 && !files->pending[slot].foreign)
            return false;
    return true;
}

// The kind's directory as it stands on disk, every row matched with its
// slot file: 1, or -1 when the file is damaged, cannot be read or is no
// file at all, or its folder cannot be listed (the table then holds what
// could be saved of it, and the whole slot files named after their files). What was found wrong or
// repaired goes into said, a line each.
int freshtable(int kind, const char *path, char table[SAVE_SLOTS][SAVE_NAMEBYTES], DIRREADSTRUCT *r,
               SLOTFILESSTRUCT *files, std::string *said)
{
    listslots(kind, files);
    // A save done but for its directory's rename (which a hold could not
    // do yet) has its names beside: they are the ones that stand.
    std::string beside = std::string(path) + ".new";
    bool moved = slotsmoved(kind, path, files);
    const SAVEFOUNDSTRUCT *rows = moved ? &files->dirpending : &files->dir;
    loadrows(moved ? beside.c_str() : path, rows->size < 0 ? -1 : rows->bytes, table, r);
    if (files->dir.size == SAVEIO_NOTAFILE) {
        r->read = false;
        r->notafile = true;
    }
    if (files->listerror != 0) {
        r->read = false; // neither the directory nor the saves beside it are known
        r->error = files->listerror;
    }
    matchrows(kind, files, table, r);
    r->unstored = takeunstored(kind, files, table);
    char repairs[128], line[SAVEIO_PATHBYTES + 256] = "";
    repairtext(r, repairs, sizeof repairs);
    std::string notfolder = files->listerror != 0 ? notafolder(kind) : "";
    if (!notfolder.empty())
        snprintf(line, sizeof line, "SAVE - FOLDER '%s' %s: NO SAVE IS LISTED, AND NONE IS STORED UNTIL IT IS ONE\n",
                 folderof(kind), notfolder.c_str());
    else if (files->listerror != 0)
        snprintf(line, sizeof line,
                 "SAVE - FOLDER '%s' CANNOT BE READ (%s): NO SAVE IS LISTED, AND NONE IS STORED UNTIL IT CAN BE\n",
                 folderof(kind), failuretext(files->listerror).c_str());
    else if (r->notafile)
        snprintf(line, sizeof line, "SAVE - FILE '%s' %s: NO NAME IS STORED WHILE IT IS THERE\n", path,
                 SAVEIO_NotFileText(&files->dir).c_str());
    else if (!r->read)
        snprintf(line, sizeof line,
                 "SAVE - FILE '%s' CANNOT BE READ (%s): ITS NAMES ARE KEPT, AND NO NAME IS STORED UNTIL IT CAN BE\n",
                 path, failuretext(r->error).c_str());
    else if (damaged(r))
        snprintf(line, sizeof line, "SAVE - FILE '%s' IS DAMAGED (%lld %s, %d %s NOT TEXT): %s\n", path,
                 (long long)r->size, SAVEIO_Plural(r->size, "BYTE", "BYTES"), r->nottext,
                 SAVEIO_Plural(r->nottext, "ROW", "ROWS"), repairs);
    else if (r->cleared + r->named > 0)
        snprintf(line, sizeof line, "SAVE - FILE '%s' %s: %s\n", path,
                 r->size < 0 ? "IS MISSING" : "DOES NOT MATCH ITS SLOT FILES", repairs);
    *said += line;
    return damaged(r) ? SAVE_EREAD : SAVE_DONE;
}

// What became of a new file a stopped save left beside path: put in its
// place (putinplace) or removed, and said so with why; one that cannot be
// is left where it is, and said once while it stays as it is, with the
// system's reason. Another user's (in a folder both may write) is none of
// this user's saves: it is left as it is, and said so once. 1 when it was
// done.
bool settlebeside(const char *path, const SAVEFOUNDSTRUCT *left, bool putinplace, const char *why,
                  NOTEDFILESTRUCT *noted)
{
    if (left->foreign) {
        if (firstsaying(noted, left))
            logmessage(&filechannel, 0,
                       "SAVE - NEW FILE BESIDE '%s' BELONGS TO ANOTHER USER: IT IS LEFT AS IT IS, NEITHER PUT IN "
                       "PLACE NOR READ\n",
                       path);
        return false;
    }
    errno = 0;
    if (putinplace ? saveiofiles.replace(path) == 1 : saveiofiles.discard(path)) {
        noted->noted = false;
        logmessage(&filechannel, 0,
                   putinplace ? "SAVE - FILE '%s' PUT IN PLACE: %s\n" : "SAVE - NEW FILE BESIDE '%s' REMOVED: %s\n",
                   path, why);
        return true;
    }
    std::string failure = failuretext(errno);
    if (firstsaying(noted, left))
        logmessage(&filechannel, 0, "SAVE - NEW FILE BESIDE '%s' NOT %s (%s): %s\n", path,
                   putinplace ? "PUT IN PLACE" : "REMOVED", failure.c_str(), why);
    return false;
}

// What a copy of the program stopped in the middle of a save, or a save
// refused half way, left beside the files (only ever looked at while the
// folder is held, so never a save still being written). A save writes its
// slot's new file beside the old one, then the directory's, and then puts
// both in place, the slot file first. What is on disk tells how far it
// went: a save whose slot file was put in place is finished, its directory
// put in place; any other is taken back, every new file it left removed,
// the directory's first (while it stands beside a new slot file, the two
// are a save that never moved; a whole one alone would be put in place).
// Something beside that is no file was left by no save; it goes too,
// before a save would write through a link or wait on a pipe there. What
// this run's own saves left is said as theirs.
void finishstopped(int kind)
{
    char dirpath[SAVEIO_PATHBYTES], path[SAVEIO_PATHBYTES];
    SLOTFILESSTRUCT files;
    listslots(kind, &files);
    if (!SAVE_DirectoryPath(kind, dirpath, sizeof dirpath))
        return;
    bool stored = pendingdirectory(dirpath, &files.dirpending);
    bool moved = slotsmoved(kind, dirpath, &files);
    const char *const takenback = "ITS SAVE WAS STOPPED OR REFUSED BEFORE ITS SLOT FILE WAS PUT IN PLACE";
    char notafile[96];
    const SAVEFOUNDSTRUCT *left = &files.dirpending;
    NOTEDFILESTRUCT *noted = &notedbeside[kind][SAVE_SLOTS];
    bool dirgone = true;
    if (left->size == SAVEIO_NOFILE) {
        noted->noted = false;
    } else if (moved) {
        settlebeside(dirpath, left, true,
                     leftas(&doneleft[kind], left) ? "ITS SAVE WAS DONE BUT FOR ITS RENAME" : "ITS WRITER WAS STOPPED",
                     noted);
    } else {
        snprintf(notafile, sizeof notafile, "IT IS %s, NOT A FILE", left->what);
        dirgone = settlebeside(dirpath, left, false,
                               leftas(&failedleft[kind][SAVE_SLOTS], left) ? "ITS SAVE FAILED"
                               : stored                                    ? takenback
                               : left->size == SAVEIO_NOTAFILE             ? notafile
                               : left->size == SAVE_DIRBYTES ? "IT HOLDS NO DIRECTORY, THE OLD ONE IS KEPT"
                                                             : "ITS WRITER WAS STOPPED",
                               noted);
    }
    for (int slot = 0; slot < SAVE_SLOTS; slot++) {
        left = &files.pending[slot];
        noted = &notedbeside[kind][slot];
        const char *why = leftas(&failedleft[kind][slot], left) ? "ITS SAVE FAILED"
                          : stored                              ? takenback
                                                                : "ITS SAVE WAS STOPPED BEFORE IT WAS DONE";
        if (left->size == SAVEIO_NOFILE || !SAVE_SlotPath(kind, slot, path, sizeof path)) {
            noted->noted = false;
        } else if (left->foreign) {
            settlebeside(path, left, false, why, noted);
        } else if (left->size == SAVEIO_NOTAFILE) {
            snprintf(notafile, sizeof notafile, "IT IS %s, NOT A FILE", left->what);
            settlebeside(path, left, false, notafile, noted);
        } else if (stored && !dirgone) {
            // Removed, it would leave the new directory alone beside the
            // old one: a save whose slot file moved, for a hold to finish.
            if (firstsaying(noted, left))
                logmessage(&filechannel, 0, "SAVE - NEW FILE BESIDE '%s' NOT REMOVED (THE NEW FILE BESIDE '%s' "
                                            "STAYS): %s\n", path, dirpath, why);
        } else {
            settlebeside(path, left, false, why, noted);
        }
    }
}

// The kind's own name table in memory: the lineups have theirs, the game
// and replay kinds share one, holding the kind last read.
char (*tableof(int kind))[SAVE_NAMEBYTES]
{
    return kind == SAVEKIND_LINEUP ? lineupnames : gamenames;
}

// 1 when a slot file of this size (-1: none) is there but is neither whole
// nor a deleted slot's stub.
bool brokensize(int kind, int size)
{
    return size >= 0 && size != SAVE_STUBBYTES && !wholesize(kind, size);
}

// 1 when what stands at a slot file's name shows an empty row yet is the
// player's to save over or delete: a file neither whole nor a stub, or
// something that is no file but a folder (a link goes, not what it leads
// to; a pipe goes unread). Another user's thing in a shared folder is
// neither.
bool brokenslot(int kind, const SAVEFOUNDSTRUCT *found)
{
    return brokensize(kind, found->size) || (found->size == SAVEIO_NOTAFILE && !found->folder && !found->foreign);
}

// What a broken slot file or a thing that is no file is said to be: "IS
// NOT WHOLE (595447 BYTES, NOT 595448)", "IS A LINK TO A DEVICE, NOT A
// FILE".
void brokentext(int kind, const SAVEFOUNDSTRUCT *found, char *text, size_t size)
{
    if (found->size == SAVEIO_NOTAFILE) {
        snprintf(text, size, "%s", SAVEIO_NotFileText(found).c_str());
        return;
    }
    char whole[32];
    if (kind == SAVEKIND_REPLAY)
        snprintf(whole, sizeof whole, "AT LEAST %d", (int)SAVEREPLAY_MINFILE);
    else
        snprintf(whole, sizeof whole, "NOT %d", kind == SAVEKIND_LINEUP ? (int)LINEUPSLOT_BYTES : (int)GAMESLOT_BYTES);
    if (found->bytes > SAVEIO_SIZEMAX && kind == SAVEKIND_REPLAY)
        snprintf(text, size, "IS TOO LARGE (%lld BYTES, AT MOST %d)", (long long)found->bytes, (int)SAVEIO_SIZEMAX);
    else if (found->bytes > SAVEIO_SIZEMAX)
        snprintf(text, size, "IS TOO LARGE (%lld BYTES, %s)", (long long)found->bytes, whole);
    else
        snprintf(text, size, "IS NOT WHOLE (%d %s, %s)", found->size, SAVEIO_Plural(found->size, "BYTE", "BYTES"),
                 whole);
}

// A broken slot file, or something that is no file at a slot file's name,
// reads as an empty row, so the log names it and what is wrong with it:
// once while it stays as it is, not on every read of its directory;
// changed, it is named again. A folder there takes no save, nor does
// another user's file in a shared folder (it is no save of this user's).
void notebroken(int kind, const SLOTFILESSTRUCT *f)
{
    for (int slot = 0; slot < SAVE_SLOTS; slot++) {
        NOTEDFILESTRUCT *n = &notedbroken[kind][slot];
        const SAVEFOUNDSTRUCT *found = &f->slot[slot];
        char path[SAVEIO_PATHBYTES], what[96];
        if (!brokenslot(kind, found) && !found->folder && !found->foreign) {
            n->noted = false;
            continue;
        }
        if (!firstsaying(n, found) || !SAVE_SlotPath(kind, slot, path, sizeof path))
            continue;
        brokentext(kind, found, what, sizeof what);
        logmessage(&filechannel, 0, "SAVE - FILE '%s' %s: ITS SLOT SHOWS EMPTY %s\n", path, what,
                   found->foreign  ? "AND TAKES NO SAVE WHILE IT IS THERE (IT IS NEITHER READ NOR REPLACED)"
                   : found->folder ? "AND TAKES NO SAVE WHILE THE FOLDER IS THERE"
                                   : "UNTIL IT IS SAVED OVER OR DELETED");
    }
}

// A directory read for the player: what an interrupted save left is
// finished or removed, every row is matched with its slot file, and a
// repaired directory goes back to disk at once, so that the damage is met
// (and reported) once rather than on every visit to the screen. Only a
// file whose bytes were all read is rewritten: one that would not load
// keeps its names on disk for the next run.
int readdirectory(int kind, char names[SAVE_SLOTS][SAVE_NAMEBYTES])
{
    SAVE_InitDirectories();
    memset(names, 0, SAVE_DIRBYTES);
    char path[SAVEIO_PATHBYTES];
    if (!SAVE_DirectoryPath(kind, path, sizeof path))
        return SAVE_EREAD;
    char(*table)[SAVE_NAMEBYTES] = tableof(kind);
    int lock = SAVEIO_HoldFolder(kind);
    if (lock == FOLDER_INUSE) {
        logmessage(&filechannel, 0, "SAVE - %s: NO SAVE IS LISTED\n", inusetext(kind).c_str());
        return SAVE_EREAD;
    }
    DIRREADSTRUCT r;
    SLOTFILESSTRUCT files;
    std::string said;
    int result = freshtable(kind, path, table, &r, &files, &said);
    // The rewrite goes through a new file beside the directory: while one
    // a stopped save left is still there (the folder cannot be written), a
    // rewrite would fill it with these rows, for a later hold to take for
    // that save's stored names.
    bool repair = (damaged(&r) || r.cleared + r.named + r.unstored > 0) && r.read;
    if (repair && files.dirpending.size != SAVEIO_NOFILE)
        said += std::string("SAVE - CANNOT REWRITE '") + path + "': A NEW FILE IS LEFT BESIDE IT\n";
    else if (repair && !SAVEIO_WriteFile(path, table, SAVE_DIRBYTES))
        said += std::string("SAVE - CANNOT REWRITE '") + path + "'\n";
    else if (repair)
        unstoredstored(kind);
    sayonce(&noteddirectory[kind], &files.dir, said);
    notebroken(kind, &files);
    SAVEIO_LetGo(lock);
    // A damaged directory still hands out what its repair kept: the caller
    // shows those rows rather than none, or another kind's. A name kept
    // over something that is no file is no save to show.
    memcpy(names, table, SAVE_DIRBYTES);
    for (int slot = 0; slot < SAVE_SLOTS; slot++)
        if (files.slot[slot].size == SAVEIO_NOTAFILE)
            memset(names[slot], 0, SAVE_NAMEBYTES);
    return result;
}

void makedirectory(int key)
{
    const char *folder = INSTALL_Directory(key);
    if (folder[0] != 0)
        makeownfolder(folder);
}

} // namespace

// ---------------------------------------------------------------------------
// Shared with the other save files.

// The kind's folder is held from a read of its directory to the rename of
// what is written, so that no copy of the program writes back names another
// has replaced since. A list goes on unheld when the folder cannot be held,
// and what a stopped save left is then let be (it may be another copy's
// save being written); a save is refused. Held elsewhere past the wait,
// nothing is done.
// The folders pinned by the holds that stand, the last hold's last ("" for
// a hold whose folder could not be opened).
static std::vector<std::string> heldfolders;

int SAVEIO_HoldFolder(int kind)
{
    SAVEIO_MakeFolder(kind);
    // The folder is opened once: the one judged, listed, read and written
    // until SAVEIO_LetGo is the one opened here.
    // It is pinned by the name every path of the kind is built on, however
    // the install file spells it.
    const std::string folder = folderof(kind)[0] != 0 ? folderof(kind) : ".";
    heldfolders.push_back(pinfolder(folder.c_str()) ? folder : "");
    int lock = SAVEIO_LockFolder(folderof(kind));
    if (lock == FOLDER_INUSE)
        SAVEIO_LetGo(lock); // nothing is done: the caller lets nothing go
    else if (lock > 0)
        finishstopped(kind);
    return lock;
}

void SAVEIO_LetGo(int lock)
{
    unlockfolder(lock);
    if (heldfolders.empty())
        return;
    if (!heldfolders.back().empty())
        unpinfolder(heldfolders.back().c_str());
    heldfolders.pop_back();
}

int SAVEIO_Store(int kind, int slot, const void *bytes, int size, const char *name, int failure)
{
    int lock = SAVEIO_HoldFolder(kind);
    if (lock == FOLDER_INUSE)
        return SAVEIO_RefuseInUse(kind, slot, failure);
    if (lock == FOLDER_UNHELD) {
        SAVEIO_LetGo(lock);
        return SAVEIO_RefuseUnheld(kind, slot, failure);
    }
    int result = SAVEIO_StoreSlot(kind, slot, bytes, size, name, failure);
    SAVEIO_LetGo(lock);
    return result;
}

// Why no save can be stored in a slot as its folder now stands, found
// before anything is written: the folder is missing, no folder or cannot
// be listed (the directory would be written as if no save were there), the
// directory cannot be read (its names would be lost) or is no file, or
// something left beside the slot file or the directory could not be
// removed (a save would write through it), or a new slot file left beside
// another slot (the new directory would store its save too). Empty when
// nothing stands in the way.
static std::string barred(int kind, int slot, bool slotfile, const DIRREADSTRUCT *r, const SLOTFILESSTRUCT *files)
{
    char local[FILE_NAMEMAX], path[SAVEIO_PATHBYTES];
    if (kindfolder(kind, local) == nullptr)
        return "ITS FOLDER CANNOT BE NAMED";
    std::string notfolder = notafolder(kind);
    if (!notfolder.empty())
        return std::string("ITS FOLDER '") + folderof(kind) + "' " + notfolder;
    if (files->listerror != 0)
        return "ITS FOLDER CANNOT BE READ";
    // Another user's directory or slot file in a folder others may write
    // is none of this user's to replace or name. (Where the sticky bit
    // lets only a file's owner or the folder's replace it, the system would
    // refuse the rename besides, after the slot file had gone in place,
    // the save standing under the slot's old name.)
    auto belongs = [&](const char *what) {
        return std::string(what) + " BELONGS TO ANOTHER USER" +
               (savefilemayreplace(path) ? ": " : ", AND THIS SHARED FOLDER LETS NO OTHER USER REPLACE IT: ");
    };
    // What the player can do is said with it: the kind saves again once
    // the directory's owner moves it away, or in a save folder of his own.
    if (files->dir.foreign && SAVE_DirectoryPath(kind, path, sizeof path))
        return belongs((std::string("ITS DIRECTORY '") + path + "'").c_str()) +
               "THE SAVES AND THEIR NAMES STAY AS THEY WERE; TO SAVE THIS KIND, HAVE ITS OWNER MOVE IT AWAY, OR SET " +
               (kind == SAVEKIND_REPLAY ? "REPLAYPATH" : "SAVEPATH") + " IN install.dat TO A FOLDER OF YOUR OWN";
    if (r->notafile)
        return "ITS DIRECTORY " + SAVEIO_NotFileText(&files->dir);
    if (!r->read)
        return "ITS DIRECTORY CANNOT BE READ";
    if (files->slot[slot].foreign && SAVE_SlotPath(kind, slot, path, sizeof path))
        return belongs("IT") + "THE SLOT STAYS AS IT WAS; SAVE IN ANOTHER SLOT";
    // Another user's file where this save writes its own new file is left
    // as it is; one beside another slot stands in no save's way.
    const char *const others = "' BELONGS TO ANOTHER USER, AND THIS SAVE WRITES ITS OWN THERE: IT IS LEFT AS IT IS, ";
    if (files->dirpending.foreign && SAVE_DirectoryPath(kind, path, sizeof path))
        return std::string("THE NEW FILE BESIDE '") + path + others + "AND THE SAVES AND THEIR NAMES STAY AS THEY WERE";
    if (slotfile && files->pending[slot].foreign && SAVE_SlotPath(kind, slot, path, sizeof path))
        return std::string("THE NEW FILE BESIDE '") + path + others + "AND THE SLOT STAYS AS IT WAS";
    if (files->dirpending.size != SAVEIO_NOFILE && SAVE_DirectoryPath(kind, path, sizeof path))
        return std::string("A NEW FILE LEFT BESIDE '") + path + "' CANNOT BE " +
               (slotsmoved(kind, path, files) ? "PUT IN PLACE" : "REMOVED");
    for (int other = 0; other < SAVE_SLOTS; other++) {
        if (files->pending[other].foreign)
            continue;
        int size = files->pending[other].size;
        if ((size >= 0 || (size == SAVEIO_NOTAFILE && other == slot)) && SAVE_SlotPath(kind, other, path, sizeof path))
            return std::string("A NEW FILE LEFT BESIDE '") + path + "' CANNOT BE REMOVED";
    }
    return "";
}

// A save's refusal, said once while it stays the same; "" after a save
// that was stored.
static void sayrefusal(int kind, const char *path, const std::string &why, int error, const char *stays = nullptr)
{
    const SAVEFOUNDSTRUCT nofile = {SAVEIO_NOFILE, 0, false, ""};
    std::string line;
    if (!why.empty())
        line = std::string("SAVE - FILE '") + path + "' NOT SAVED: " + why +
               (error != 0 ? " (" + failuretext(error) + ")" : std::string()) +
               (stays != nullptr ? std::string(": ") + stays : std::string()) + "\n";
    sayonce(&notedrefusal[kind], &nofile, line);
}

int SAVEIO_RefuseInUse(int kind, int slot, int failure)
{
    char path[SAVEIO_PATHBYTES];
    if (SAVE_SlotPath(kind, slot, path, sizeof path))
        sayrefusal(kind, path, "ITS " + inusetext(kind), 0);
    return failure;
}

int SAVEIO_RefuseUnheld(int kind, int slot, int failure)
{
    char path[SAVEIO_PATHBYTES];
    if (SAVE_SlotPath(kind, slot, path, sizeof path))
        sayrefusal(kind, path, std::string("ITS FOLDER CANNOT BE HELD AGAINST OTHER COPIES (") + lockfolderfault() + ")",
                   0, "THE SLOT STAYS AS IT WAS");
    return failure;
}

// What the player can do when the system refused a new file in a kind's
// folder (error) because the folder is another user's: the administrator
// who ran the game first in the player's kit made it his. "" when the
// refusal is not that. The owner is read here only to word a refusal the
// system already made, not to decide anything: whether the save may go
// on was the rule's to say, and it said it.
static std::string whosefolder(int kind, int error)
{
    char local[FILE_NAMEMAX];
    const char *folder = kindfolder(kind, local);
    struct stat st;
    if ((error != EACCES && error != EPERM) || folder == nullptr || filestatlocal(folder, &st, 1) != 0 ||
        st.st_uid == geteuid())
        return "";
    struct passwd entry, *found = nullptr;
    char buffer[1024];
    std::string owner = std::to_string(st.st_uid);
    if (getpwuid_r(st.st_uid, &entry, buffer, sizeof buffer, &found) == 0 && found != nullptr)
        owner = std::string(found->pw_name) + " (" + owner + ")";
    return std::string("ITS FOLDER '") + folderof(kind) + "' BELONGS TO USER " + owner +
           ", WHO ALONE MAY WRITE IN IT; TO SAVE THIS KIND, MOVE THAT FOLDER AWAY (THE GAME MAKES ITS OWN IN ITS "
           "PLACE) OR HAVE ITS OWNER REMOVE IT, OR SET " +
           (kind == SAVEKIND_REPLAY ? "REPLAYPATH" : "SAVEPATH") + " IN install.dat TO A FOLDER OF YOUR OWN";
}

SAVEIOFILESSTRUCT saveiofiles = {savefilereplace, savefilediscard};

// The new file beside path that a save which failed wrote, removed: 1. One
// that cannot be is noted as this run's failed save's, for the log.
static bool discardfailed(int kind, int index, const char *path)
{
    if (saveiofiles.discard(path))
        return true;
    noteleft(&failedleft[kind][index], path);
    return false;
}

int SAVEIO_StoreSlot(int kind, int slot, const void *bytes, int size, const char *name, int failure)
{
    char dirpath[SAVEIO_PATHBYTES], path[SAVEIO_PATHBYTES];
    if (!SAVE_DirectoryPath(kind, dirpath, sizeof dirpath) || !SAVE_SlotPath(kind, slot, path, sizeof path))
        return failure;
    // The name as the directory will hold it. A byte the list would not
    // take back as text (an accent, a control byte: nothing the name entry
    // types) would have every later read call the whole directory damaged.
    char row[SAVE_NAMEBYTES];
    SAVEIO_CopyName(row, name != nullptr ? name : "");
    if (!nametext(reinterpret_cast<const uint8_t *>(row))) {
        size_t at = 0;
        while ((uint8_t)row[at] >= 0x20 && (uint8_t)row[at] <= 0x7E)
            at++;
        char why[96];
        snprintf(why, sizeof why, "ITS NAME HOLDS A CHARACTER THAT IS NOT PLAIN TEXT (BYTE 0x%02X)", (uint8_t)row[at]);
        sayrefusal(kind, path, why, 0, "THE SLOT STAYS AS IT WAS");
        return failure;
    }
    // The directory as it is now, not as this copy read it earlier: another
    // copy may have stored other names since. Only this row changes.
    char(*table)[SAVE_NAMEBYTES] = tableof(kind);
    DIRREADSTRUCT r;
    SLOTFILESSTRUCT files;
    std::string said;
    freshtable(kind, dirpath, table, &r, &files, &said);
    sayonce(&noteddirectory[kind], &files.dir, said);
    std::string why = barred(kind, slot, bytes != nullptr, &r, &files);
    if (!why.empty()) {
        sayrefusal(kind, path, why, 0);
        return failure;
    }
    errno = 0;
    if (bytes != nullptr && savefilebeside(path, bytes, size) != size) {
        int error = errno;
        std::string whose = whosefolder(kind, error);
        sayrefusal(kind, path, "ITS NEW FILE CANNOT BE WRITTEN", error, whose.empty() ? nullptr : whose.c_str());
        return failure;
    }
    SAVEIO_CopyName(table[slot], name != nullptr ? name : "");
    errno = 0;
    if (savefilebeside(dirpath, table, SAVE_DIRBYTES) != SAVE_DIRBYTES) {
        int error = errno;
        if (bytes != nullptr)
            discardfailed(kind, slot, path);
        table[slot][0] = 0;
        std::string whose = whosefolder(kind, error);
        sayrefusal(kind, path, std::string("THE NEW FILE BESIDE '") + dirpath + "' CANNOT BE WRITTEN", error,
                   whose.empty() ? nullptr : whose.c_str());
        return SAVE_EWRITE;
    }
    // The directory's new file taken away already: the slot file does not
    // go in place under a name that could not follow it.
    bool dirtaken = bytes != nullptr && !savefilestands(dirpath);
    errno = 0;
    int placed = bytes == nullptr ? 1 : dirtaken ? SAVEFILE_SWAPPED : saveiofiles.replace(path);
    if (placed != 1) {
        // The directory's new file first: alone beside the old one it
        // would read as a save whose slot file moved. While both stay (the
        // folder read-only), they read as a save that never moved, which
        // the first hold that can takes back. Another user's file that took
        // the place of this save's at either name is his, and stays.
        int error = errno;
        bool left = !discardfailed(kind, SAVE_SLOTS, dirpath);
        if (left)
            noteleft(&failedleft[kind][slot], path);
        else
            left = !discardfailed(kind, slot, path);
        table[slot][0] = 0;
        errno = error;
        if (dirtaken)
            sayrefusal(kind, path,
                       std::string("ANOTHER FILE THAN THE ONE IT WROTE STANDS BESIDE '") + dirpath + "'", 0,
                       "THAT FILE IS LEFT AS IT IS, AND THE SLOT STAYS AS IT WAS");
        else if (placed == SAVEFILE_SWAPPED)
            sayrefusal(kind, path, "ANOTHER FILE THAN THE ONE IT WROTE STANDS AT ITS NAME OR BESIDE IT", 0,
                       "THAT FILE IS LEFT AS IT IS, AND NO NAME IS STORED");
        else if (SAVEIO_Find(path).foreign)
            // Another user's file put at the slot's name since the folder
            // was read: never replaced.
            sayrefusal(kind, path, "IT BELONGS TO ANOTHER USER, PUT THERE DURING THIS SAVE", 0,
                       "IT IS LEFT AS IT IS, AND THE SLOT STAYS AS IT WAS; SAVE IN ANOTHER SLOT");
        else
            sayrefusal(kind, path, "IT CANNOT BE PUT IN PLACE", error,
                       left ? "THE SLOT STAYS AS IT WAS, AND THE NEW FILES LEFT BESIDE IT GO AT THE FIRST READ OF "
                              "THE FOLDER THAT CAN REMOVE THEM"
                            : "THE SLOT STAYS AS IT WAS");
        return failure;
    }
    // The slot is in place and its name stored beside it: the save is done.
    // Should the directory's rename fail, its names are the ones the list
    // shows, and the first hold of the folder that can puts it in place, as
    // it finishes a save stopped here. Should another file have taken the
    // place of its new directory, that one stays, and the save is not done:
    // its name is nowhere.
    errno = 0;
    int stored = saveiofiles.replace(dirpath);
    if (stored == SAVEFILE_SWAPPED && bytes == nullptr) {
        table[slot][0] = 0;
        sayrefusal(kind, path, std::string("ANOTHER FILE THAN THE ONE IT WROTE STANDS AT '") + dirpath + "' OR BESIDE IT",
                   0, "THAT FILE IS LEFT AS IT IS, AND THE NAME IS NOT STORED");
        return failure;
    }
    sayrefusal(kind, path, "", 0);
    if (stored == SAVEFILE_SWAPPED) {
        // The slot file is in place, the old one gone: the save stands,
        // and its slot is listed by its new name, never the old row's.
        UNSTOREDSTRUCT *u = &unstored[kind][slot];
        SAVEFOUNDSTRUCT placedfile = SAVEIO_Find(path);
        u->file = {true, placedfile.size, placedfile.changed};
        memcpy(u->name, table[slot], SAVE_NAMEBYTES);
        logmessage(&filechannel, 0,
                   "SAVE - FILE '%s' SAVED, ITS NAME NOT STORED: ANOTHER FILE THAN THE ONE IT WROTE STANDS AT '%s' "
                   "OR BESIDE IT: THAT FILE IS LEFT AS IT IS, AND THE SLOT IS LISTED BY ITS NEW NAME UNTIL A READ OF "
                   "THE FOLDER CAN STORE IT\n",
                   path, dirpath);
        if (!clearoldrow(dirpath, slot, u->name))
            logmessage(&filechannel, 0,
                       "SAVE - FILE '%s' STILL NAMES SLOT %d BY ITS OLD SAVE'S NAME (%s): A LATER RUN LISTS THAT NAME "
                       "OVER THE NEW SAVE UNTIL THE SLOT IS SAVED OR NAMED AGAIN\n",
                       dirpath, slot + 1, failuretext(errno).c_str());
        return SAVE_DONE;
    }
    if (stored == 1)
        unstoredstored(kind);
    if (stored != 1) {
        logmessage(&filechannel, 0,
                   "SAVE - NEW FILE BESIDE '%s' NOT PUT IN PLACE (%s): ITS SAVE IS DONE, AND ITS NAMES ARE LISTED "
                   "FROM IT UNTIL A READ OF THE FOLDER CAN PUT IT IN PLACE\n",
                   dirpath, failuretext(errno).c_str());
        noteleft(&doneleft[kind], dirpath);
    }
    return SAVE_DONE;
}

void SAVEIO_MakeFolder(int kind) { makedirectory(kind == SAVEKIND_REPLAY ? INSTALLKEY_REPLAY : INSTALLKEY_SAVE); }

// The last refusal's reason.
static char faulttext[128];

int SAVEIO_Refuse(int code, const char *format, ...)
{
    va_list args;
    va_start(args, format);
    vsnprintf(faulttext, sizeof faulttext, format, args);
    va_end(args);
    return code;
}

void SAVEIO_ClearFault(void) { faulttext[0] = 0; }

void SAVEIO_LogRefusal(const char *path, int code)
{
    logmessage(&filechannel, 0, "SAVE - FILE '%s' NOT LOADED (%d): %s\n", path, code,
               faulttext[0] != 0 ? faulttext : "IT CANNOT BE USED");
}

void SAVEIO_CopyName(char dest[SAVE_NAMEBYTES], const char *name)
{
    size_t n = strnlen(name, SAVE_NAMEBYTES - 1);
    memcpy(dest, name, n);
    memset(dest + n, 0, SAVE_NAMEBYTES - n);
}

int SAVEIO_ReadExact(const char *path, void *bytes, int size)
{
    int64_t whole = 0;
    return loadfileown(path, bytes, size, &whole, 0) == size && whole == size;
}

int SAVEIO_WriteFile(const char *path, const void *bytes, int size)
{
    return savefileadr(path, bytes, size) == size;
}

// The eight bytes of a word added: first in pairs, as four 16-bit lanes of
// at most 510, then the multiply adds all four lanes into the top one
// (at most 2,040, and no lane below carries into it).
static uint32_t wordsum(uint64_t word)
{
    uint64_t lanes = (word & 0x00FF00FF00FF00FFu) + (word >> 8 & 0x00FF00FF00FF00FFu);
    return (uint32_t)(lanes * 0x0001000100010001u >> 48);
}

uint32_t SAVEIO_Sum(const uint8_t *bytes, int size)
{
    // A word of eight bytes a step: a slot file is over half a megabyte,
    // summed on every read and write.
    uint32_t sum = 0;
    int i = 0;
    for (; i + 8 <= size; i += 8) {
        uint64_t word;
        memcpy(&word, bytes + i, sizeof word);
        sum += wordsum(word);
    }
    for (; i < size; i++)
        sum += bytes[i];
    return sum;
}

uint32_t SAVEIO_Get32(const uint8_t *p) { return p[0] | p[1] << 8 | p[2] << 16 | (uint32_t)p[3] << 24; }

void SAVEIO_Put32(uint8_t *p, uint32_t v)
{
    for (int i = 0; i < 4; i++)
        p[i] = static_cast<uint8_t>(v >> (8 * i));
}

// ---------------------------------------------------------------------------
// Names and directories.

int SAVE_DirectoryPath(int kind, char *path, int size)
{
    if (!knownkind(kind))
        return path[0] = 0, 0;
    return joinpath(folderof(kind), directoryfiles[kind], path, size);
}

int SAVE_SlotPath(int kind, int slot, char *path, int size)
{
    if (!knownkind(kind) || slot < 0 || slot >= SAVE_SLOTS)
        return path[0] = 0, 0;
    char name[32];
    slotfilename(kind, slot, name);
    return joinpath(folderof(kind), name, path, size);
}

void SAVE_InitDirectories(void)
{
    memset(gamenames, 0, sizeof gamenames);
    memset(lineupnames, 0, sizeof lineupnames);
    makedirectory(INSTALLKEY_SAVE);
    makedirectory(INSTALLKEY_REPLAY);
}

int SAVE_ReadSlotDirectory(int kind, char names[SAVE_SLOTS][SAVE_NAMEBYTES])
{
    if (!knownkind(kind) || kind == SAVEKIND_LINEUP)
        return SAVE_EKIND;
    return readdirectory(kind, names);
}

int SAVE_ReadLineupDirectory(char names[SAVE_SLOTS][SAVE_NAMEBYTES])
{
    return readdirectory(SAVEKIND_LINEUP, names);
}

int SAVE_SetSlotName(int kind, int slot, const char *name)
{
    if (!knownkind(kind) || kind == SAVEKIND_LINEUP)
        return SAVE_EKIND;
    if (slot < 0 || slot >= SAVE_SLOTS)
        return SAVE_ESLOT;
    return SAVEIO_Store(kind, slot, nullptr, 0, name, SAVE_EWRITE);
}

int SAVE_SetLineupSlotName(int slot, const char *name)
{
    if (slot < 0 || slot >= SAVE_SLOTS)
        return SAVE_ESLOT;
    return SAVEIO_Store(SAVEKIND_LINEUP, slot, nullptr, 0, name, SAVE_EWRITE);
}

// The name cleared and a one-byte stub in place of the slot file, together:
// a stub that cannot be written leaves the slot as it was.
static int deleteslot(int kind, int slot)
{
    if (slot < 0 || slot >= SAVE_SLOTS)
        return SAVE_ESLOT;
    const uint8_t stub[SAVE_STUBBYTES] = {0};
    return SAVEIO_Store(kind, slot, stub, SAVE_STUBBYTES, "", SAVE_ESTUB);
}

int SAVE_DeleteGameSlot(int kind, int slot)
{
    if (!knownkind(kind) || kind == SAVEKIND_LINEUP)
        return SAVE_EKIND;
    return deleteslot(kind, slot);
}

int SAVE_DeleteLineupSlot(int slot) { return deleteslot(SAVEKIND_LINEUP, slot); }

// What stands at a slot file's name, found without opening it.
static SAVEFOUNDSTRUCT slotfound(int kind, int slot)
{
    char path[SAVEIO_PATHBYTES];
    if (!SAVE_SlotPath(kind, slot, path, sizeof path))
        return {SAVEIO_NOFILE, 0, false, ""};
    return SAVEIO_Find(path);
}

int SAVE_SlotFileValid(int kind, int slot)
{
    return kind != SAVEKIND_LINEUP && wholesize(kind, slotfound(kind, slot).size);
}

int SAVE_LineupFileValid(int slot) { return wholesize(SAVEKIND_LINEUP, slotfound(SAVEKIND_LINEUP, slot).size); }

// A link or a pipe in a slot file's place is asked about as a used slot:
// a save or a delete puts a file in its place.
int SAVE_SlotFileUsed(int kind, int slot)
{
    SAVEFOUNDSTRUCT found = slotfound(kind, slot);
    return found.size > SAVE_STUBBYTES || (found.size == SAVEIO_NOTAFILE && !found.folder && !found.foreign);
}

int SAVE_SlotFileBroken(int kind, int slot)
{
    if (!knownkind(kind))
        return 0;
    SAVEFOUNDSTRUCT found = slotfound(kind, slot);
    return brokenslot(kind, &found);
}

int SAVE_QuickSaveSeries(void)
{
    char names[SAVE_SLOTS][SAVE_NAMEBYTES];
    SAVE_ReadSlotDirectory(SAVEKIND_SERIES, names);
    return SAVE_WriteGameSlot(SAVEKIND_SERIES, 9, "SaveGame");
}

// ---------------------------------------------------------------------------
// Shared state.

// The held image and replay buffer are blocks of the RAM pool: a restart of
// the memory library gives them back with it, so that the next game does
// not free a block of the old region.
static void forgetheldblocks(void)
{
    SAVE_FreeGameImage();
    SAVE_FreeReplayBuffer();
}

void SAVE_SetGameImage(void *image)
{
    if (gameimage != nullptr && gameimage != image)
        freememadr(gameimage);
    gameimage = image;
    if (image != nullptr)
        addmemexithook(forgetheldblocks);
}

void *SAVE_GetGameImage(void) { return gameimage; }

int SAVE_HasGameImage(void) { return gameimage != nullptr; }

void SAVE_FreeGameImage(void)
{
    if (gameimage != nullptr)
        freememadr(gameimage);
    gameimage = nullptr;
}

void *SAVE_GetReplayBuffer(void) { return replaybuffer; }

void SAVE_FreeReplayBuffer(void)
{
    if (replaybuffer != nullptr)
        freememadr(replaybuffer);
    replaybuffer = nullptr;
}

void SAVEIO_SetReplayBuffer(void *buffer)
{
    SAVE_FreeReplayBuffer();
    replaybuffer = buffer;
    if (buffer != nullptr)
        addmemexithook(forgetheldblocks);
}

void SAVE_SetSavedFlag(void) { savedflag = 1; }
void SAVE_ClearSavedFlag(void) { savedflag = 0; }
int SAVE_GetSavedFlag(void) { return savedflag; }

// The bytes free on the file system the saves go to; the current folder's
// until the save folder exists. 64-bit all the way: today's disks
// overflow 32 bits.
static uint64_t savediskfree(void)
{
    char local[FILE_NAMEMAX];
    const char *where = localfolder(INSTALLKEY_SAVE, local);
    std::error_code ec;
    if (where == nullptr || !std::filesystem::is_directory(where, ec))
        where = ".";
    return platprobe.freedisk(where);
}

int SAVE_DiskSpaceOk(void) { return savediskfree() > (uint64_t)SAVE_DISKNEEDED - 1; }

int SAVEIO_RefuseDisk(int kind, int slot)
{
    char path[SAVEIO_PATHBYTES];
    if (SAVE_SlotPath(kind, slot, path, sizeof path) || SAVE_DirectoryPath(kind, path, sizeof path)) {
        char why[96];
        snprintf(why, sizeof why, "ITS DISK HAS %llu BYTES FREE, AT LEAST %d NEEDED",
                 (unsigned long long)savediskfree(), (int)SAVE_DISKNEEDED);
        sayrefusal(kind, path, why, 0);
    }
    return SAVE_EDISK;
}

// What the player is told of each code: the load and save screens' error
// box, and the replay's save box.
void SAVE_ResultText(int code, char *text, int size)
{
    switch (code) {
    case SAVE_EREAD:
    case SAVE_ENOFILE:
    case SAVE_EBAD:
        snprintf(text, (size_t)size, "LOAD: Error loading file.");
        break;
    case -2: // a file could not be created: no save call gives it today
        snprintf(text, (size_t)size, "SAVE: Error creating file.");
        break;
    case SAVE_EWRITE:
        snprintf(text, (size_t)size, "SAVE: Error saving file.");
        break;
    case SAVE_EDISK:
        snprintf(text, (size_t)size, "SAVE FAILED: Low free disk space.");
        break;
    case SAVE_EMEMORY:
        snprintf(text, (size_t)size, "LOAD: Out of memory error.");
        break;
    case SAVE_ESTUB:
        snprintf(text, (size_t)size, "LOAD/SAVE: Error deleting file.");
        break;
    case SAVE_EVERSION:
        snprintf(text, (size_t)size, "LOAD/SAVE: Invalid file version.");
        break;
    default:
        snprintf(text, (size_t)size, "Unknown file error (%d).", code);
        break;
    }
}

void SAVE_Nothing(void) {}
