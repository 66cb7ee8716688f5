// lbharness archive list|cat|check FILE [ENTRY]: an archive's directory, one
// entry's bytes, or a soundness check naming the first fault found.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "lib/cmn/big.h"
#include "lib/cmn/file.h"
#include "lib/cmn/loadfile.h"
#include "lib/cmn/msg.h"

// The whole file through the game's file layer (no memory pool needed, so
// archives of any size can be looked at).
static bool readwhole(const char *name, std::vector<uint8_t> &bytes)
{
    // Both outputs start at 0; a file that cannot be opened returns false before there is a handle
    // to close.
    int handle = 0, size = 0;
    if (!openhandleacheck(name, &handle, nullptr, &size, 0))
        return false;
    bytes.resize((size_t)size);
    // Zero bytes count as a successful read with nothing in the vector, so an empty file is later
    // reported as no archive, while a missing one is reported as unreadable.
    int got = size > 0 ? readhandle(handle, bytes.data(), size) : 0;
    // Closed before the byte count is judged, so a short read, which fails, leaves no handle open.
    closehandle(handle);
    return got == size;
}

// Reads n bytes, most significant first, as both archive kinds store their numbers. Four bytes
// fill the result exactly, so n must not exceed 4: the bytes 0, 0, 16, 55 give 16 * 256 + 55 =
// 4151.
static uint32_t be(const uint8_t *p, int n)
{
    uint32_t v = 0;
    for (int i = 0; i < n; i++)
        v = v << 8 | p[i];
    return v;
}

// One directory entry as stored: the offset counts from the start of the file and the size
// includes a CRCF trailer if there is one. The walk does not hold either against the file's
// length; check does.
struct ENTRYVIEW {
    std::string name;
    uint32_t offset;
    uint32_t size;
};

// Walks the directory byte by byte, independently of the library's lookup,
// and names the first fault. Empty fault: sound.
static std::string walkdirectory(const std::vector<uint8_t> &b, std::vector<ENTRYVIEW> &entries)
{
    char text[256];
    int kind = typeofbigfilesized(b.data(), b.size());
    if (kind == BIGKIND_NONE)
        return "not a BIGF archive or unit file";
    bool bigf = kind == BIGKIND_BIGF;
    // A unit file's header counts its directory from byte 4 on, hence the added 4; a BIGF header
    // gives the end as a file position.
    uint32_t end = bigf ? be(&b[12], 4) : be(&b[2], 2) + 4;
    uint32_t count = bigf ? be(&b[8], 4) : be(&b[4], 2);
    size_t first = bigf ? 16 : 6, fields = bigf ? 8 : 6;
    // The reads below are bounded by the directory end alone, so the end itself must lie within
    // the file first.
    if (end < first || end > b.size()) {
        snprintf(text, sizeof text, "directory ends at %u, outside the file's %zu bytes", end, b.size());
        return text;
    }
    size_t pos = first;
    while (pos < end) {
        int index = (int)entries.size();
        // At least one byte must follow the fields for the name's zero; this also keeps the length
        // given to memchr from wrapping below zero.
        if (pos + fields >= end) {
            snprintf(text, sizeof text, "entry %d: the directory ends inside its fields", index);
            return text;
        }
        const uint8_t *name = &b[pos + fields];
        const void *zero = memchr(name, 0, end - pos - fields);
        if (zero == nullptr) {
            snprintf(text, sizeof text, "entry %d: its name runs past the directory end", index);
            return text;
        }
        ENTRYVIEW e;
        e.name.assign((const char *)name, (const char *)zero);
        e.offset = be(&b[pos], bigf ? 4 : 3);
        e.size = be(&b[pos + (bigf ? 4 : 3)], bigf ? 4 : 3);
        entries.push_back(e);
        // The next entry starts right after the zero. From 16, eight bytes of fields, a
        // nine-letter name and its zero lead to 34.
        pos = (size_t)((const uint8_t *)zero - b.data()) + 1;
    }
    // The walk goes by the directory end and never by the header's count, so the two can be
    // compared here.
    if (entries.size() != count) {
        snprintf(text, sizeof text, "the directory holds %zu entries, its header says %u", entries.size(), count);
        return text;
    }
    return "";
}

static int list(const char *file)
{
    std::vector<uint8_t> b;
    std::vector<ENTRYVIEW> entries;
    if (!readwhole(file, b)) {
        printf("fault: cannot read %s\n", file);
        return 1;
    }
    std::string fault = walkdirectory(b, entries);
    // Entries read before a fault are still listed, with the fault after them.
    for (size_t i = 0; i < entries.size(); i++)
        printf("%5zu  %-32s %10u %10u\n", i, entries[i].name.c_str(), entries[i].offset, entries[i].size);
    if (!fault.empty()) {
        printf("fault: %s\n", fault.c_str());
        return 1;
    }
    return 0;
}

static int cat(const char *file, const char *wanted)
{
    std::vector<uint8_t> b;
    if (!readwhole(file, b)) {
        // Faults go to standard error here, since standard output carries the entry's bytes.
        fprintf(stderr, "fault: cannot read %s\n", file);
        return 1;
    }
    int offset = 0, size = 0;
    const char *found = locatebigentrysized(b.data(), b.size(), wanted, 0, &offset, &size);
    if (found == nullptr) {
        // A name wins over a number: only when no entry is called that is the text tried as an
        // index, with the upper limit keeping the cast to int exact.
        long number = 0;
        if (HARNESS_Number(wanted, 0, 0x7FFFFFFF, &number))
            found = locatebigentrysized(b.data(), b.size(), nullptr, (int)number, &offset, &size);
    }
    if (found == nullptr) {
        fprintf(stderr, "fault: no entry %s in %s\n", wanted, file);
        return 1;
    }
    const uint8_t *data = b.data() + offset;
    size_t length = (size_t)size;
    // Both questions are needed: data without a trailer passes the checksum test too and would
    // lose its last bytes. A trailer that does not match is written out with the data.
    if (hascrcfbytes(data, length) && crcfokbytes(data, length))
        length -= CRCF_TRAILERSIZE;
    if (length > 0 && fwrite(data, 1, length, stdout) != length)
        return 1;
    fflush(stdout);
    return 0;
}

static int check(const char *file)
{
    std::vector<uint8_t> b;
    std::vector<ENTRYVIEW> entries;
    if (!readwhole(file, b)) {
        printf("fault: cannot read %s\n", file);
        return 1;
    }
    std::string fault = walkdirectory(b, entries);
    for (size_t i = 0; fault.empty() && i < entries.size(); i++) {
        const ENTRYVIEW &e = entries[i];
        char text[512];
        // The offset is tested first so that the subtraction cannot wrap. With 176 bytes, an entry
        // at 95 has 81 left, so a size of 82 is refused; the checksum is computed only over data
        // that passed.
        if (e.offset > b.size() || e.size > b.size() - e.offset) {
            snprintf(text, sizeof text, "entry %zu (%s): data at %u, %u bytes, outside the file's %zu bytes", i,
                     e.name.c_str(), e.offset, e.size, b.size());
            fault = text;
        } else if (!crcfokbytes(b.data() + e.offset, e.size)) {
            snprintf(text, sizeof text, "entry %zu (%s): CRCF checksum does not match", i, e.name.c_str());
            fault = text;
        }
    }
    if (!fault.empty()) {
        printf("fault: %s\n", fault.c_str());
        return 1;
    }
    printf("check: ok\nentries: %zu\n", entries.size());
    return 0;
}

int HARNESS_Archive(int argc, char **argv)
{
    checkswitch = 0; // faults are reported here, not by the library
    if (argc == 2 && strcmp(argv[0], "list") == 0)
        return list(argv[1]);
    if (argc == 3 && strcmp(argv[0], "cat") == 0)
        return cat(argv[1], argv[2]);
    if (argc == 2 && strcmp(argv[0], "check") == 0)
        return check(argv[1]);
    fprintf(stderr, "usage: lbharness archive list FILE | cat FILE ENTRY | check FILE\n");
    // Status 2 means wrong usage, 1 a fault in the file or in reading or writing it.
    return 2;
}
