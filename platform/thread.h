// Starting a thread of the standard library without its exception. A
// system that will not give one more thread (a limit on the threads or on
// the memory for their stacks) is a failure its caller reports in its own
// words, never an exception that ends the program with no word at all.
// Header only: the stand-in libraries loaded beside the program use it
// too.
#ifndef PLATFORM_THREAD_H
#define PLATFORM_THREAD_H

#include <new>
#include <system_error>
#include <thread>

// Starts function (arguments...) on a new thread into *thread: 1, or 0 with
// *thread left as it was.
template <typename FUNCTION, typename... ARGUMENTS>
int platstartthread(std::thread *thread, FUNCTION function, ARGUMENTS... arguments)
{
    try {
        *thread = std::thread(function, arguments...);
        return 1;
    } catch (const std::system_error &) {
        return 0;
    } catch (const std::bad_alloc &) {
        return 0;
    }
}

#endif
