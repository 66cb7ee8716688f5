// Test support: a fatal hook that throws, so a test can assert a fatal path,
// and one that only records, for fatal reports on other threads.
#ifndef LIB_CMN_FATALTEST_H
#define LIB_CMN_FATALTEST_H

#include <atomic>
#include <cstdio>
#include <mutex>
#include <stdexcept>
#include <string>

#include "lib/cmn/msg.h"

struct FatalError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

inline void throwingfatal(const char *format, ...)
{
    va_list args;
    va_start(args, format);
    std::string text = formattext(format, args);
    va_end(args);
    throw FatalError(text);
}

// The last fatal text a recording hook saw, and how many.
struct FATALRECORD {
    std::mutex lock;
    std::string last;
    std::atomic<int> count{0};
};
inline FATALRECORD &fatalrecord()
{
    static FATALRECORD record;
    return record;
}

inline void recordingfatal(const char *format, ...)
{
    va_list args;
    va_start(args, format);
    std::string text = formattext(format, args);
    va_end(args);
    FATALRECORD &r = fatalrecord();
    std::lock_guard<std::mutex> hold(r.lock);
    r.last = text;
    r.count++;
}

// Installs a hook for the scope of a test and puts the old one back. The
// recording hook starts with an empty record: what an earlier test's
// failures left there is not counted again.
struct FatalHookScope {
    FATALHOOK old;
    explicit FatalHookScope(FATALHOOK hook = throwingfatal) : old(fatalhook)
    {
        if (hook == recordingfatal) {
            FATALRECORD &r = fatalrecord();
            std::lock_guard<std::mutex> hold(r.lock);
            r.last.clear();
            r.count = 0;
        }
        fatalhook = hook;
    }
    ~FatalHookScope() { fatalhook = old; }
};

#endif
