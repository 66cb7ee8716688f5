// The WAV sink: a standard PCM WAV file receiving everything mixed. The file
// stays open from the first start to the end of the program (the stand-in
// never leaves memory), so the sound of every start and stop of the sound
// library lands in one file; its header is brought up to date at every
// stop, now and then while it grows, and at exit.
//
// A file that cannot be written (no plain file at the name, a full disk, a
// failed flush or close) is never passed over: the first failure is kept,
// nothing more is written, and the driver reports it through the program's
// fatal routine at its next serve or start; one still unreported when the
// program ends is named there and the program's status becomes a failure.
#include <cerrno>
#include <dlfcn.h>
#include <fcntl.h>
#include <cstdio>
#include <cstring>
#include <cstdlib>
#include <mutex>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/filerule.h"
#include "platform/plainfile.h"
#include "platform/zucsnd/sndsink.h"

static std::mutex wavlock;
static std::string wavpath;   // asked for
static std::string wavopened; // open
static FILE *wavfile;
static SNDSINKFORMAT wavformat;
static uint64_t wavbytes;
static int wavwrites;
static int exitregistered;
static std::string wavfault; // the first failure's message, empty while none
static bool wavfaultsaid;    // handed to the driver to report

// Keeps the first failure of the file at path; reason says what went wrong.
static void wavfailed(const std::string &path, const char *reason)
{
    if (wavfault.empty())
        wavfault = "zucsnd - CANNOT WRITE THE SOUND FILE '" + path + "': " + reason + "\n";
}

static void put32(uint8_t *p, uint32_t v)
{
    p[0] = (uint8_t)v, p[1] = (uint8_t)(v >> 8), p[2] = (uint8_t)(v >> 16), p[3] = (uint8_t)(v >> 24);
}

static void put16(uint8_t *p, uint32_t v)
{
    p[0] = (uint8_t)v, p[1] = (uint8_t)(v >> 8);
}

// The 44-byte header of a PCM file holding n data bytes, and everything
// written so far flushed to the file.
static void writeheader(uint64_t n)
{
    if (!wavfault.empty())
        return; // a file that failed once is not written again
    // A RIFF size is 32 bits: past 4 GB the header says "as much as fits".
    uint32_t data = n > 0xFFFFFFD3u ? 0xFFFFFFD3u : (uint32_t)n;
    int block = wavformat.channels * wavformat.bits / 8;
    uint8_t h[44];
    memcpy(h, "RIFF", 4);
    put32(h + 4, 36 + data);
    memcpy(h + 8, "WAVEfmt ", 8);
    put32(h + 16, 16);
    put16(h + 20, 1); // PCM
    put16(h + 22, (uint32_t)wavformat.channels);
    put32(h + 24, (uint32_t)wavformat.rate);
    put32(h + 28, (uint32_t)(wavformat.rate * block));
    put16(h + 32, (uint32_t)block);
    put16(h + 34, (uint32_t)wavformat.bits);
    memcpy(h + 36, "data", 4);
    put32(h + 40, data);
    long at = ftell(wavfile);
    if (at < 0 || fseek(wavfile, 0, SEEK_SET) != 0 || fwrite(h, 1, sizeof h, wavfile) != sizeof h ||
        fseek(wavfile, at < 44 ? 44 : at, SEEK_SET) != 0 || fflush(wavfile) != 0)
        wavfailed(wavopened, platerrortext(errno).c_str());
}

// Finishes the open file: its last header, then the close.
static void finishfile(void)
{
    writeheader(wavbytes);
    if (fclose(wavfile) != 0)
        wavfailed(wavopened, platerrortext(errno).c_str());
    wavfile = nullptr;
}

std::string sndwavfault(void)
{
    std::lock_guard<std::mutex> hold(wavlock);
    if (wavfaultsaid)
        return "";
    wavfaultsaid = !wavfault.empty();
    return wavfault;
}

void sndwavsetpath(const char *path)
{
    std::lock_guard<std::mutex> hold(wavlock);
    wavpath = path != nullptr ? path : "";
}

void sndwavfinish(void)
{
    std::lock_guard<std::mutex> hold(wavlock);
    if (wavfile != nullptr)
        writeheader(wavbytes);
}

// The program is ending (or quickly, see wavopen): its status was chosen
// before it knew whether the file's last bytes could be written. A sound file lost and not yet said
// is said here, and the run ends as the failure it is (the library's exit
// functions have run by now; the standard streams are flushed by hand).
static void wavatexit(void)
{
    std::lock_guard<std::mutex> hold(wavlock);
    if (wavfile != nullptr)
        finishfile();
    if (!wavfault.empty() && !wavfaultsaid) {
        fputs(wavfault.c_str(), stderr);
        fflush(nullptr);
        _exit(1);
    }
}

// The rule of whose an entry is (platform/filerule.h), as the program that
// loaded the driver installed it; null (the rule's narrowest answer) in a
// program without the library.
static const PLATFILERULESTRUCT *programrule(void)
{
    return static_cast<const PLATFILERULESTRUCT *>(dlsym(RTLD_DEFAULT, PLATFILERULE_NAME));
}

// The sound file made new, as the library saves every file, and as the
// rule of whose an entry is says: its folder reached through no link the
// rule refuses and held open for the rest; a new file made beside the name
// (by the open, never a link's target nor a file already there; a file
// that a stopped run left there goes first where the rule lets it be
// removed), renamed over the name at once where the rule lets a new file
// replace what stands there, so that a link at the name is replaced,
// never written through. The file is then written through the descriptor
// returned, which the name is judged to hold. -1 with errno, or with *why
// saying what stands in the way.
static int makenew(const std::string &path, std::string *why)
{
    const PLATFILERULESTRUCT *rule = programrule();
    PLATRULEATSTRUCT at;
    if (!platruleat(rule, path.c_str(), &at)) {
        *why = at.refused;
        return -1;
    }
    // A plain file only, opened without waiting on whatever stands at the
    // name, as every file of the game's.
    if (const NOTAFILESTRUCT *notafile = platnotafileat(at.descriptor, at.base.c_str())) {
        *why = notafile->fault;
        return -1;
    }
    const std::string name = at.base, beside = name + ".new";
    struct stat left, standing, made;
    if (fstatat(at.descriptor, beside.c_str(), &left, AT_SYMLINK_NOFOLLOW) == 0) {
        const char *kept = platrulejudge(rule, &at, &left, PLATRULE_REMOVE);
        if (kept != nullptr || unlinkat(at.descriptor, beside.c_str(), 0) != 0) {
            *why = "'" + beside + "' BESIDE IT " +
                   (kept != nullptr ? kept : "CANNOT BE REMOVED (" + platerrortext(errno) + ")") +
                   ", AND IS LEFT AS IT IS";
            return -1;
        }
    }
    if (const char *kept = platrulejudgename(rule, &at, PLATRULE_REPLACE)) {
        *why = std::string("IT ") + kept + ", AND IS LEFT AS IT IS";
        return -1;
    }
    int descriptor = platopenplainat(at.descriptor, beside.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0666, &made);
    if (descriptor < 0)
        return -1;
    int error = renameat(at.descriptor, beside.c_str(), at.descriptor, name.c_str()) == 0 ? 0 : errno;
    if (error == 0 && (fstatat(at.descriptor, name.c_str(), &standing, AT_SYMLINK_NOFOLLOW) != 0 ||
                       standing.st_dev != made.st_dev || standing.st_ino != made.st_ino))
        *why = "ANOTHER FILE WAS PUT AT ITS NAME WHILE IT WAS MADE, AND IS LEFT AS IT IS";
    if (error != 0) {
        struct stat now;
        if (fstatat(at.descriptor, beside.c_str(), &now, AT_SYMLINK_NOFOLLOW) == 0 && now.st_dev == made.st_dev &&
            now.st_ino == made.st_ino)
            unlinkat(at.descriptor, beside.c_str(), 0);
    }
    if (error != 0 || !why->empty()) {
        close(descriptor);
        errno = error;
        return -1;
    }
    return descriptor;
}

static int wavopen(const SNDSINKFORMAT *format)
{
    std::lock_guard<std::mutex> hold(wavlock);
    if (wavfile != nullptr && wavopened == wavpath && wavformat.rate == format->rate &&
        wavformat.channels == format->channels && wavformat.bits == format->bits) {
        if (wavfault.empty())
            return 1; // the same output again: go on appending
        wavfaultsaid = false; // it failed: this start fails too, and says why
        return 0;
    }
    if (wavfile != nullptr) {
        // Another file, or a format that cannot share this one: the old
        // file is finished and the new one starts afresh.
        finishfile();
    }
    if (!wavfault.empty() && !wavfaultsaid)
        return 0; // an earlier failure is said first
    wavfault.clear();
    wavfaultsaid = false;
    if (wavpath.empty())
        return 0;
    std::string why;
    int descriptor = makenew(wavpath, &why);
    wavfile = descriptor >= 0 ? fdopen(descriptor, "wb") : nullptr;
    if (wavfile == nullptr) {
        wavfailed(wavpath, why.empty() ? platerrortext(errno).c_str() : why.c_str());
        if (descriptor >= 0)
            close(descriptor);
        return 0;
    }
    wavopened = wavpath;
    wavformat = *format;
    wavbytes = 0;
    wavwrites = 0;
    writeheader(0);
    if (!exitregistered) {
        // At the program's end, and at an end that runs none of its exit
        // functions but those asked for such an end (quick_exit: the
        // display lost under the window, where the program's own ending
        // would wait for ever): either way the file is finished.
        exitregistered = 1;
        atexit(wavatexit);
        at_quick_exit(wavatexit);
    }
    return wavfault.empty() ? 1 : 0;
}

static void wavwrite(const void *bytes, int count)
{
    std::lock_guard<std::mutex> hold(wavlock);
    if (wavfile == nullptr || !wavfault.empty())
        return;
    size_t wrote = fwrite(bytes, 1, (size_t)count, wavfile);
    wavbytes += wrote;
    if (wrote != (size_t)count)
        wavfailed(wavopened, platerrortext(errno).c_str());
    else if (++wavwrites % 50 == 0)
        writeheader(wavbytes);
}

static void wavclose(void)
{
    std::lock_guard<std::mutex> hold(wavlock);
    if (wavfile != nullptr)
        writeheader(wavbytes);
}

const SNDSINKSTRUCT sndwavsink = {"wav", wavopen, wavwrite, wavclose};
