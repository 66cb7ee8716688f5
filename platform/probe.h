// Probes of the machine the program starts on: free disk space, CD-ROM
// file systems and the desktop's colour depth. A table of functions, so
// that tests can play any machine; the defaults ask Linux.
#ifndef PLATFORM_PROBE_H
#define PLATFORM_PROBE_H

#include <cstdint>

struct PLATPROBESTRUCT {
    // Bytes an unprivileged program may still write on the file system
    // that holds path; 0 when it cannot be asked.
    uint64_t (*freedisk)(const char *path);
    // 1 when path lies on a CD or DVD file system.
    int (*cdrom)(const char *path);
    // Bits per pixel of the desktop; 0 when no screen can be asked.
    int (*colourdepth)(void);
};
extern PLATPROBESTRUCT platprobe;

// The Linux probes behind the defaults.
uint64_t platfreedisk(const char *path);
int platcdrom(const char *path);
int platcolourdepth(void);
// The file system type of the mount that holds path, from a mountinfo text
// (the format of /proc/self/mountinfo); empty when no mount holds it.
const char *platmounttype(const char *mountinfo, const char *path, char *type, int typesize);
// Back to the defaults.
void platprobereset(void);

#endif
