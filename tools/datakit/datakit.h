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
// root (absolute, "." and ".." resolved as the system resolves them), and
// TARGETPATH at bindir, where the programs and their shared libraries
// are. Creates the folders, one level at a time: only folders of the
// user's own, reached as the file layer reaches every folder (through no
// link the rule of whose an entry is refuses, entryrule.h), the set's
// folders being no link at all. Returns 1, or 0 on failure, said on stderr with its reason. A folder the program could not read back as written
// (too long, or holding a backslash, a line end, a key's text, blanks at
// its end) is refused before anything is made. A set belongs to its
// folder: moved or copied elsewhere, its file still names the first one.
int KIT_WriteInstall(const std::string &root, const std::string &bindir);

// The set's folder for root, as the set names it: absolute, "." and ".."
// resolved as the system resolves them (root itself, unsaid, when the
// system cannot say which folder it is).
std::string KIT_Folder(const std::string &root);
// A folder as the kit's messages name it: line ends and tabs shown as
// "\n", "\r" and "\t".
std::string KIT_Shown(const std::string &dir);

// Writes a data set into root: its folders judged and made as by
// KIT_WriteInstall; the name of "install.dat" and of every file writefiles
// writes (given the set's folder as KIT_WriteInstall names it) judged
// before anything changes, the files' bytes held meanwhile (refused, with
// the set as it was, where something the file rule keeps, or no file,
// stands in the way: another user's entry in a folder others may write,
// a pipe, a folder); the new "install.dat" readied beside the old one, the
// old one removed (only while it is the entry judged), the files written,
// and "install.dat" put in place last, so that the program never starts
// on a set that failed or was stopped half-way. Returns 1, or 0 on
// failure.
int KIT_WriteSet(const std::string &root, const std::string &bindir, int (*writefiles)(const std::string &root));

// Writes the whole data set into root (KIT_WriteSet). Returns 1, or 0 on
// failure.
int KIT_WriteAll(const std::string &root, const std::string &bindir);

// Writes bytes to a file, making its folder; 1, or 0 with the system's
// reason said on stderr. The file is written new and renamed into place
// (a link at its name is replaced, never written through), and only in a
// folder of the user's own that is no link: a folder of another user's,
// or a link, at a folder's name is refused, and nothing outside it changes.
int KIT_WriteBytes(const std::string &path, const void *data, size_t size);

#endif
