// Loading packed files ("cmn\loadpack"): whole files unpacked into a new
// block, or in place into the caller's memory, and the unpacked size of a
// file. Unpacked files come back as they are.
#ifndef LIB_CMN_LOADPACK_H
#define LIB_CMN_LOADPACK_H

// Loads the file with loadfile and returns a block of its unpacked contents
// (named after the file, with the memory flags given), or null: the file is
// missing, memory runs out, or the packed data is corrupt (a fatal report
// first). A file that is not packed is returned as loaded.
void *loadpackfile(const char *name, int flags);

// What length bytes at position of an open file take once unpacked: the
// unpacked size, or length when they are not packed (fewer bytes than a pack
// header included). The handle is left at position.
int filepackedsize(int handle, int position, int length);
// filepackedsize of a file's data (the current archive included); 0 when it
// cannot be opened.
int unpackedfilesize(const char *name);

// Loads the file into destination, which has room bytes, and unpacks it in
// place; returns destination, or null when the file is missing or empty,
// does not fit, cannot be read whole or is corrupt. The packed bytes are read
// above the place the output grows into, so destination needs
// loadpackroom(unpacked, packed) bytes. With report set, a missing file (with
// the check switch on), a destination too small and corrupt data are fatal
// reports. A file that is not packed is delivered as it stands.
void *loadpackadr(const char *name, void *destination, int room, int report);
// The room loadpackadr needs: the larger of the two sizes plus 262, as it
// keeps the packed bytes (max(unpacked, packed) - packed + 259, rounded up to
// a multiple of 4) above the start of the output.
long loadpackroom(int unpacked, int packed);

#endif
