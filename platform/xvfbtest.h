// Test support: a virtual X server (Xvfb) of our own for the tests of the
// SDL backend, and the screen as the server holds it. Xvfb writes its
// frame buffer to a file in XWD format (-fbdir), so the tests read what
// the server really shows, not what SDL believes it drew.
#ifndef PLATFORM_XVFBTEST_H
#define PLATFORM_XVFBTEST_H

#include <cerrno>
#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

struct XVFBSTRUCT {
    pid_t pid = -1;
    std::string display; // ":N"
    std::string fbdir;
};

// Starts Xvfb on a free display with a 1024 x 768 screen, true colour
// unless another depth is asked for (white root window: a window shows as
// a shape on it), and points DISPLAY at it: 1, or 0 with the reason.
inline int startxvfb(XVFBSTRUCT *x, std::string *why, int depth = 24)
{
    char dir[] = "/tmp/lbxvfbXXXXXX";
    if (mkdtemp(dir) == nullptr) {
        *why = "no folder for the frame buffer";
        return 0;
    }
    x->fbdir = dir;
    int fds[2];
    if (pipe(fds) != 0) {
        *why = "no pipe";
        return 0;
    }
    pid_t pid = fork();
    if (pid == 0) {
        close(fds[0]);
        int devnull = open("/dev/null", O_WRONLY);
        if (devnull >= 0) {
            dup2(devnull, 1);
            dup2(devnull, 2);
        }
        std::string fd = std::to_string(fds[1]), screen = "1024x768x" + std::to_string(depth);
        execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", screen.c_str(), "-fbdir", dir, "-wr",
               "-nolisten", "tcp", (char *)nullptr);
        _exit(127);
    }
    close(fds[1]);
    if (pid < 0) {
        close(fds[0]);
        *why = "cannot fork";
        return 0;
    }
    x->pid = pid;
    std::string number;
    for (;;) {
        pollfd p = {fds[0], POLLIN, 0};
        int ready = poll(&p, 1, 10000);
        if (ready < 0 && errno == EINTR)
            continue;
        char c;
        if (ready <= 0 || read(fds[0], &c, 1) != 1)
            break;
        if (c == '\n')
            break;
        number += c;
    }
    close(fds[0]);
    if (number.empty()) {
        kill(pid, SIGTERM);
        waitpid(pid, nullptr, 0);
        x->pid = -1;
        *why = "Xvfb cannot start here (is the xvfb package installed?)";
        return 0;
    }
    x->display = ":" + number;
    setenv("DISPLAY", x->display.c_str(), 1);
    unsetenv("WAYLAND_DISPLAY");
    return 1;
}

inline void stopxvfb(XVFBSTRUCT *x)
{
    if (x->pid > 0) {
        kill(x->pid, SIGTERM);
        waitpid(x->pid, nullptr, 0);
        x->pid = -1;
    }
    if (!x->fbdir.empty()) {
        std::string file = x->fbdir + "/Xvfb_screen0";
        unlink(file.c_str());
        rmdir(x->fbdir.c_str());
    }
}

// The server's screen: rows of 0xRRGGBB.
struct XSCREENSTRUCT {
    int width = 0, height = 0;
    std::vector<uint32_t> pixels;
    uint32_t at(int x, int y) const { return pixels[(size_t)y * width + x]; }
};

inline int readxscreen(const XVFBSTRUCT &x, XSCREENSTRUCT *out)
{
    std::string path = x.fbdir + "/Xvfb_screen0";
    int fd = open(path.c_str(), O_RDONLY);
    if (fd < 0)
        return 0;
    std::vector<uint8_t> data;
    uint8_t chunk[65536];
    ssize_t n;
    while ((n = read(fd, chunk, sizeof chunk)) > 0)
        data.insert(data.end(), chunk, chunk + n);
    close(fd);
    auto word = [&](size_t i) {
        const uint8_t *p = data.data() + 4 * i;
        return (uint32_t)p[0] << 24 | (uint32_t)p[1] << 16 | (uint32_t)p[2] << 8 | p[3];
    };
    if (data.size() < 100)
        return 0;
    // The XWD header: big-endian words.
    uint32_t headersize = word(0), width = word(4), height = word(5), byteorder = word(7), bpp = word(11),
             bpl = word(12), colours = word(19);
    size_t start = (size_t)headersize + (size_t)colours * 12;
    if (bpp != 32 || start + (size_t)bpl * height > data.size() || bpl < width * 4)
        return 0;
    out->width = (int)width;
    out->height = (int)height;
    out->pixels.resize((size_t)width * height);
    for (uint32_t y = 0; y < height; y++)
        for (uint32_t xx = 0; xx < width; xx++) {
            const uint8_t *p = data.data() + start + (size_t)y * bpl + (size_t)xx * 4;
            uint32_t v = byteorder == 0 ? (uint32_t)p[0] | (uint32_t)p[1] << 8 | (uint32_t)p[2] << 16
                                        : (uint32_t)p[3] | (uint32_t)p[2] << 8 | (uint32_t)p[1] << 16;
            out->pixels[(size_t)y * width + xx] = v & 0xFFFFFF;
        }
    return 1;
}

#endif
