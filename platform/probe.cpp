// Machine probes on Linux.
#include "platform/probe.h"

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <sys/statvfs.h>

PLATPROBESTRUCT platprobe = {platfreedisk, platcdrom, platcolourdepth};

void platprobereset(void)
{
    platprobe = PLATPROBESTRUCT{platfreedisk, platcdrom, platcolourdepth};
}

uint64_t platfreedisk(const char *path)
{
    struct statvfs sv;
    if (path == nullptr || statvfs(path, &sv) != 0)
        return 0;
    // The product is taken in 128 bits so that it cannot wrap, then capped at the largest 64-bit
    // value. Blocks are counted in fragments; the block size stands in when the fragment size is
    // zero.
    unsigned __int128 bytes = (unsigned __int128)sv.f_bavail * (sv.f_frsize ? sv.f_frsize : sv.f_bsize);
    return bytes > UINT64_MAX ? UINT64_MAX : (uint64_t)bytes;
}

// The next blank-separated field of a mountinfo line, octal escapes
// (\040 for a blank) undone.
static const char *field(const char *p, std::string &out)
{
    // Stops at a newline without crossing it, so an empty result tells the caller that the line
    // has ended.
    out.clear();
    while (*p == ' ')
        p++;
    while (*p != 0 && *p != ' ' && *p != '\n') {
        // The first digit stops at 3 to keep the value within a byte: \040 is 0 * 64 + 4 * 8 + 0 =
        // 32, a blank.
        if (p[0] == '\\' && p[1] >= '0' && p[1] <= '3' && p[2] >= '0' && p[2] <= '7' && p[3] >= '0' &&
            p[3] <= '7') {
            out += (char)((p[1] - '0') * 64 + (p[2] - '0') * 8 + (p[3] - '0'));
            p += 4;
        } else {
            out += *p++;
        }
    }
    return p;
}

// Is mount the folder path or one of its parents?
static bool holds(const std::string &mount, const char *path)
{
    size_t n = mount.size();
    if (mount == "/")
        return path[0] == '/';
    // The match must end at a slash or the end of path: /media/cd holds /media/cd/data but not
    // /media/cdrom, whose tenth character is r. The root needs its own case above, as its slash is
    // already the separator.
    return strncmp(path, mount.c_str(), n) == 0 && (path[n] == 0 || path[n] == '/');
}

const char *platmounttype(const char *mountinfo, const char *path, char *type, int typesize)
{
    if (typesize <= 0)
        return type;
    type[0] = 0;
    size_t best = 0;
    bool found = false;
    const char *line = mountinfo;
    while (line != nullptr && *line != 0) {
        // id parent major:minor root mountpoint options [optional...] - fstype source superoptions
        std::string id, parent, device, root, mount, f;
        const char *p = field(line, id);
        p = field(p, parent);
        p = field(p, device);
        p = field(p, root);
        p = field(p, mount);
        std::string fstype;
        // The number of optional fields varies, so fields are skipped up to the dash. A line that
        // ends first leaves fstype empty and is passed over below.
        for (;;) {
            p = field(p, f);
            if (f.empty())
                break;
            if (f == "-") {
                field(p, fstype);
                break;
            }
        }
        // The longest mount point wins, whatever the order of lines. On a tie the later line wins,
        // as a later mount covers an earlier one at the same place.
        if (!fstype.empty() && !mount.empty() && holds(mount, path) && (!found || mount.size() >= best)) {
            best = mount.size();
            found = true;
            snprintf(type, (size_t)typesize, "%s", fstype.c_str());
        }
        line = strchr(line, '\n');
        if (line != nullptr)
            line++;
    }
    return type;
}

int platcdrom(const char *path)
{
    if (path == nullptr)
        return 0;
    char resolved[PATH_MAX];
    // Mount points are compared as text, so links and relative parts must be resolved first. A
    // path that does not exist ends here with 0.
    if (realpath(path, resolved) == nullptr)
        return 0;
    FILE *f = fopen("/proc/self/mountinfo", "r");
    if (f == nullptr)
        return 0;
    std::string text;
    char chunk[4096];
    size_t n;
    // Read to the end in chunks, because files under /proc do not report their size beforehand.
    while ((n = fread(chunk, 1, sizeof chunk, f)) > 0)
        text.append(chunk, n);
    fclose(f);
    char type[64];
    platmounttype(text.c_str(), resolved, type, sizeof type);
    return strcmp(type, "iso9660") == 0 || strcmp(type, "udf") == 0;
}

// The frame buffer's depth when the machine has one; a desktop we cannot
// ask counts as none, which the colour check lets pass.
int platcolourdepth(void)
{
    FILE *f = fopen("/sys/class/graphics/fb0/bits_per_pixel", "r");
    if (f == nullptr)
        return 0;
    int bits = 0;
    // Text that is no number gives 0, the same answer as a missing frame buffer.
    if (fscanf(f, "%d", &bits) != 1)
        bits = 0;
    fclose(f);
    return bits > 0 ? bits : 0;
}
