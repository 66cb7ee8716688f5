// Whose an entry is: the one rule by which the file layer, the save layer
// and the data kit decide whether an entry may be read, followed,
// replaced or removed. The entry is judged by its own status (lstat: a
// link itself, never what it leads to) and by the folder it stands in, as
// that folder was opened and judged (foldershared's judgement, file.h).
//
// The cases, one line each (the folder "shared" when another user may
// write it, or move it or a folder above it away):
//   read     anything, in a folder that is not shared; in a shared one
//            only the user's own entry, and no link (another user's entry
//            ENTRY_OTHERS first, then a link ENTRY_LINK).
//   follow   a link on the way to a folder: refused (ENTRY_LINK) where
//            the folder holding it lets another user rename what it holds
//            (entryothersmayrename), and another user's link (ENTRY_OTHERS)
//            wherever it stands; the user's own and the administrator's
//            are followed elsewhere. What is no link is no question.
//   replace  the name a new file is renamed onto: anything in a folder
//            that is not shared; in a shared one not another user's entry
//            (ENTRY_KEPT where the folder's sticky bit would stop the
//            system replacing it anyway, else ENTRY_OTHERS).
//   remove   a file left at the name a writer makes anew (a save's
//            ".new"), or taken up as the user's own: only a plain file
//            (a link or a pipe is never this program's to remove,
//            ENTRY_LINK, ENTRY_NOTAFILE), and in a shared folder only the
//            user's own (ENTRY_OTHERS). In a folder that is not shared,
//            which only the user or the administrator may write, a file
//            the administrator left there goes as the user's would.
// Nothing at the name is always ENTRY_YES.
#ifndef LIB_CMN_ENTRYRULE_H
#define LIB_CMN_ENTRYRULE_H

#include <string>
#include <sys/stat.h>

enum { ENTRY_READ, ENTRY_FOLLOW, ENTRY_REPLACE, ENTRY_REMOVE };
// The verdicts. The first three are fileownership's FILEOWN_ values.
enum { ENTRY_YES, ENTRY_LINK, ENTRY_OTHERS, ENTRY_NOTAFILE, ENTRY_KEPT };

// The folder an entry stands in: its status and foldershared's judgement.
struct ENTRYFOLDERSTRUCT {
    struct stat status;
    int shared;
};

// The verdict for entry (null when nothing stands there) in folder, for
// action (ENTRY_READ ...).
int entryrule(const struct stat *entry, const ENTRYFOLDERSTRUCT *folder, int action);
// The verdict for what stands at local (as this machine spells it) now,
// in its folder as the file layer opens and judges it; ENTRY_LINK when
// that folder is reached through a link the rule refuses.
int entrymay(const char *local, int action);
// What a message says of a verdict: "IS A LINK, NOT A FILE", "BELONGS TO
// ANOTHER USER", ...; null for ENTRY_YES.
const char *entryruletext(int verdict);
// What a message says of entrymay's verdict for local: entryruletext's
// words, or, where local's folder cannot be reached (folderunreached),
// why: "CANNOT BE REACHED: 'group/saves' IS A LINK IN A FOLDER ANOTHER
// USER MAY WRITE, WHICH IS NOT FOLLOWED". "" for ENTRY_YES.
std::string entrymaysays(const char *local, int verdict);
// Whether another user may rename away what a folder of this status
// holds and put his own in its place: a folder of his (the
// administrator's aside), or one everyone may write, or its group may
// where another user may belong to the group (entrygroupusers), without
// the sticky bit.
bool entryothersmayrename(const struct stat *folder);
// Who may write such a folder, as a refusal names it: "ANOTHER USER MAY
// WRITE", or, for a folder only its group may write and whose group's
// users cannot be told, "ITS GROUP 'staff' (50) MAY WRITE, AND WHETHER
// ANOTHER USER BELONGS TO THAT GROUP CANNOT BE TOLD".
std::string entryrenamers(const struct stat *folder);

// Whether a user other than this one may belong to a group: a group of
// the user's own (as several systems give each user, whose umask 002 then
// makes every folder he makes writable by it) is no other user. NONE: no
// other user is in its member list in the group database nor has it for
// his own group in the user database; OTHERS: one does; UNKNOWN: the
// group or the user is not in those files (a directory service holds
// them), or they cannot be read. Where it cannot be told, the group is
// taken as another user's.
enum { ENTRYGROUP_NONE, ENTRYGROUP_OTHERS, ENTRYGROUP_UNKNOWN };
extern int (*entrygroupusers)(gid_t group);
// The answer from the files named here (the system's, or a test's).
int entrydatabaseusers(gid_t group);
extern const char *entrygroupfile, *entryuserfile;

// The folder local (as this machine spells it) opened as the file layer
// opens every folder (O_PATH): component by component from the root or
// the current folder, every link met on the way judged by the rule
// (ENTRY_FOLLOW) in the folder holding it and followed only when allowed,
// its text walked the same way. -1 with errno when it cannot be opened:
// ELOOP for a link refused, *refused (when given) then saying which, in
// capitals ("'group/saves' IS A LINK IN A FOLDER ANOTHER USER MAY
// WRITE"); each refusal is logged once ("folderwalk - ...: IT IS NOT
// FOLLOWED"). Every folder the file layer opens by name is opened so, and
// makeownfolder makes one only in a parent so opened: the data kit opens
// and makes its folders through these as well.
int folderwalk(const char *local, std::string *refused);
// Why folderwalk cannot reach the folder local, as a message says it:
// "CANNOT BE REACHED: 'group/saves' IS A LINK IN A FOLDER ANOTHER USER MAY
// WRITE, WHICH IS NOT FOLLOWED", or "CANNOT BE REACHED: THE LINKS ON THE
// WAY TO IT LEAD ROUND IN A LOOP"; "" when it opens, or fails for any
// other reason (nothing there: the open says why).
std::string folderunreached(const char *local);

#endif
