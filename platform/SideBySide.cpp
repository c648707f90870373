#include "platform/SideBySide.h"

#include <exception>

// A browser build runs the jobs in turn even with threads: joining on the page's main
// thread would wait for a worker the browser may not start until that thread is idle.
#ifndef __EMSCRIPTEN__
#include <new>
#include <system_error>
#include <thread>
#endif

namespace platform {
namespace {

#ifndef __EMSCRIPTEN__
// A thread running `job`, or none when the system has none to give (a process near its
// limits of memory or threads).
std::thread threadOrNone(const std::function<void()>& job) {
    try {
        return std::thread(job);
    } catch (const std::system_error&) {
        return {};
    } catch (const std::bad_alloc&) {
        return {};
    }
}
#else
struct NoThread {
    bool joinable() const { return false; }
    void join() {}
};
NoThread threadOrNone(const std::function<void()>&) {
    return {};
}
#endif

}  // namespace

void runSideBySide(const std::function<void()>& first, const std::function<void()>& second) {
    std::exception_ptr secondFailure;
    const std::function<void()> runSecond = [&second, &secondFailure] {
        try {
            second();
        } catch (...) {
            secondFailure = std::current_exception();
        }
    };
    auto secondThread = threadOrNone(runSecond);
    std::exception_ptr firstFailure;
    try {
        first();
    } catch (...) {
        firstFailure = std::current_exception();
    }
    if (secondThread.joinable())
        secondThread.join();
    else
        runSecond();
    if (firstFailure)
        std::rethrow_exception(firstFailure);
    if (secondFailure)
        std::rethrow_exception(secondFailure);
}

}  // namespace platform
