#include "platform/SideBySide.h"

#include <exception>
#include <new>
#include <system_error>
#include <utility>

#if !defined(__EMSCRIPTEN__) || defined(__EMSCRIPTEN_PTHREADS__)
#include <thread>
#define STANJOMER_HAS_THREADS 1
#endif

namespace platform {

#ifdef STANJOMER_HAS_THREADS
namespace {

// A thread running `job`, or none when the system has none to give (a process near its
// limits of memory or threads).
std::thread threadOrNone(std::function<void()> job) {
    try {
        return std::thread(std::move(job));
    } catch (const std::system_error&) {
        return {};
    } catch (const std::bad_alloc&) {
        return {};
    }
}

}  // namespace
#endif

void runSideBySide(const std::function<void()>& first, const std::function<void()>& second) {
#ifdef STANJOMER_HAS_THREADS
    std::exception_ptr secondFailure;
    std::thread secondThread = threadOrNone([&second, &secondFailure] {
        try {
            second();
        } catch (...) {
            secondFailure = std::current_exception();
        }
    });
    if (secondThread.joinable()) {
        std::exception_ptr firstFailure;
        try {
            first();
        } catch (...) {
            firstFailure = std::current_exception();
        }
        secondThread.join();
        if (firstFailure)
            std::rethrow_exception(firstFailure);
        if (secondFailure)
            std::rethrow_exception(secondFailure);
        return;
    }
#endif
    first();
    second();
}

}  // namespace platform
