// Test support: a pseudo-terminal pair standing for a serial port of the
// machine. The test holds the far end (the master); the near end's path is
// what the program opens as its port.
#ifndef PLATFORM_PTYTEST_H
#define PLATFORM_PTYTEST_H

#include <cstdint>
#include <cstdlib>
#include <fcntl.h>
#include <poll.h>
#include <string>
#include <unistd.h>
#include <vector>

struct PTYPAIRSTRUCT {
    int far = -1;     // -1 when no pair could be made
    std::string near; // the port's path
    PTYPAIRSTRUCT()
    {
        int fd = posix_openpt(O_RDWR | O_NOCTTY);
        if (fd < 0)
            return;
        if (grantpt(fd) != 0 || unlockpt(fd) != 0 || ptsname(fd) == nullptr) {
            close(fd);
            return;
        }
        far = fd;
        near = ptsname(fd);
    }
    ~PTYPAIRSTRUCT() { hangup(); }
    PTYPAIRSTRUCT(const PTYPAIRSTRUCT &) = delete;
    PTYPAIRSTRUCT &operator=(const PTYPAIRSTRUCT &) = delete;
    // Closes the far end: the port's line is hung up.
    void hangup()
    {
        if (far >= 0)
            close(far);
        far = -1;
    }
    // Reads at the far end until n bytes have come; fewer when the line
    // stays quiet for long (a broken port must not hang the run).
    std::vector<uint8_t> take(size_t n) const
    {
        std::vector<uint8_t> bytes;
        while (bytes.size() < n) {
            struct pollfd line = {far, POLLIN, 0};
            if (poll(&line, 1, 20000) != 1)
                break;
            uint8_t chunk[256];
            ssize_t k = read(far, chunk, sizeof chunk);
            if (k <= 0)
                break;
            bytes.insert(bytes.end(), chunk, chunk + k);
        }
        return bytes;
    }
    // Writes at the far end: 1 when every byte went.
    int give(const std::vector<uint8_t> &bytes) const
    {
        return write(far, bytes.data(), bytes.size()) == (ssize_t)bytes.size();
    }
};

#endif
