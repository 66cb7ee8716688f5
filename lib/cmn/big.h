// Archives: BIGF archives and unit files.
//
// BIGF archive, numbers big-endian:
//   0  "BIGF"
//   4  4 bytes, not used by the reader
//   8  number of entries
//   12 directory end: offset of the first byte after the directory
//   16 entries back to back: data offset (4), data size (4), name, zero
// Unit file, numbers big-endian:
//   0  0xC0 0xFB
//   2  directory length after these four bytes (2)
//   4  number of entries (2)
//   6  entries back to back: data offset (3), data size (3), name, zero
// Names compare ASCII case-insensitively. Entries are numbered from 0.
//
// Archives come from files and are not trusted: every walk stops at the
// directory end and at the bytes really held, a name must end inside the
// directory, and an entry whose data lies outside the archive is not found.
#ifndef LIB_CMN_BIG_H
#define LIB_CMN_BIG_H

#include <cstddef>
#include <cstdint>
#include <string>

#include "lib/cmn/file.h"

enum {
    BIGKIND_NONE = 0,
    BIGKIND_UNIT = 1,
    BIGKIND_BIGF = 2,
    BIG_NAMEMAX = FILE_BUILTBYTES, // archive name and terminating zero: any name built on a data folder
    BIG_DIRBUFFER = 24000,   // first directory read of the current archive
    BIG_HEADERREAD = 2704,   // first read of loadbigfileheader
};

// In-memory lookups ("cmn\locatbig"). An archive held in memory is the
// start of a memory block (loadfile); its length is the block's size. For
// any other address the directory end is taken on trust for the length,
// and entry data is not checked against it: use the sized forms there.
int typeofbigfile(const void *header);
int bigheadersize(const void *header);
int bigcount(const void *header);
const char *locatebigentry(const void *header, const char *name, int number,
                           int *offset, int *size);
int locatebig(const void *header, const char *name);
void *locatebigadr(const void *header, const char *name);
void *locatebigadrnocheck(const void *header, const char *name);
void *locatebignumber(const void *header, int number);
// Copies entry number's name into destination (room for destsize bytes) and
// returns it; null and an empty destination when there is no such entry or
// its name does not fit.
char *bigentryname(const void *header, int number, char *destination, int destsize);
// list: names separated by ","; addresses[i] = locatebigadr of name i.
// 1 when every name was found.
int locatebigs(const void *header, const char *list, void **addresses);

// The same over a byte range of known length: nothing outside
// [header, header + length) is read and entry data must lie inside it.
int typeofbigfilesized(const void *header, size_t length);
const char *locatebigentrysized(const void *header, size_t length, const char *name,
                                int number, int *offset, int *size);
// The same over the first held bytes of an archive total bytes long (its
// directory read from disk): the walk stays in the held bytes, the entry's
// data must lie within total.
const char *locatebigentrypart(const void *header, size_t held, size_t total, const char *name,
                               int number, int *offset, int *size);

// 1 when the first held bytes of an archive total bytes long are an
// archive's whole directory, holding every entry its header counts, each
// with its data within total: a file cut short is not whole.
int bigwhole(const void *header, size_t held, size_t total);
// The same for an archive file on disk ("cmn\setbig"); 0 when it is
// missing or no archive. Reports nothing.
int bigfilewhole(const char *name);

// Size of the entry most recently found by locatebig.
int lastbigentrysize(void);

// The current archive ("cmn\setbig"): a name not found on disk is looked up
// in it. setbig(null) turns the fallback off. Returns the stored name (""
// when none is set, or when the name is too long to keep).
const char *setbig(const char *name);
// A copy of the stored name, taken under the archive lock ("" when none).
std::string getbig(void);
// Reads an archive's directory from disk into a new block named after the
// archive, exactly the directory's length. Null when it is not an archive.
void *loadbigfileheader(const char *name, int flags);
// Loads count entries of the current archive, each into a block bearing
// its name; an entry not found leaves null in its slot. 1 when none was
// missing.
int scatterload(int count, const char *const *names, void **addresses, int flags);
int scatterloadnocheck(int count, const char *const *names, void **addresses, int flags);

// Used by the file layer's fallback: opens the current archive and finds
// name in it. 1 with the archive's handle positioned at the entry, its
// offset and size; 0 with the handle closed. Reports nothing of its own
// except the missing entry (when check is set).
int bigopenfallback(const char *name, int mode, int check, int *handle, int *offset, int *size);
int bigfallbackactive(void);
// Copies the current archive's name (empty when none); 1 when one is set.
int bigcurrentname(char *buffer, int size);

// Big-endian fields of an archive's directory.
inline uint32_t be16(const uint8_t *p) { return (uint32_t)p[0] << 8 | p[1]; }
inline uint32_t be32(const uint8_t *p)
{
    return (uint32_t)p[0] << 24 | (uint32_t)p[1] << 16 | (uint32_t)p[2] << 8 | p[3];
}

#endif
