#include "platform/SideBySide.h"

#include <exception>

// A browser build runs the jobs in turn even with threads: joining on the page's main
// thread would wait for a worker the browser may not start until that thread is idle.
#ifndef __EMSCRIPTEN__
#include <atomic>
#include <condition_variable>
#include <mutex>
#include <new>
#include <system_error>
#include <thread>
#endif
#if !defined(__EMSCRIPTEN__) && !defined(_WIN32)
#include <unistd.h>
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

// The process, told apart from a child forked from it: the child has a copy of the kept
// thread's state but not the thread.
long processId() {
#if defined(_WIN32)
    return 0;  // no fork
#else
    return static_cast<long>(getpid());
#endif
}

// One thread kept for second jobs, started at the first. It waits for the next job, where
// a thread started for each job may first run beside its caller on one core until the
// system moves it: jobs of a few milliseconds (reading small pages two at a time) took up
// to half as long again.
class KeptThread {
  public:
    // The process's kept thread, or nullptr when none could be started.
    static KeptThread* instance() {
        static KeptThread* const kept = start();
        return kept;
    }

    // Hands `job` to the thread and returns true; false when another caller (or a job
    // running on it) has the thread, as it has from one hand() to its finish(), and in a
    // child forked from the process that started it.
    bool hand(const std::function<void()>& job) {
        if (processId() != startedIn_)
            return false;
        bool taken = false;
        if (!taken_.compare_exchange_strong(taken, true))
            return false;
        {
            const std::lock_guard<std::mutex> lock(mutex_);
            job_ = &job;
        }
        changed_.notify_all();
        return true;
    }
    // Returns once the job handed is done; the job must not throw.
    void finish() {
        {
            std::unique_lock<std::mutex> lock(mutex_);
            changed_.wait(lock, [this] { return job_ == nullptr; });
        }
        taken_.store(false);
    }

  private:
    static KeptThread* start() {
        // Never deleted: the thread waits on it until the process ends.
        auto* kept = new (std::nothrow) KeptThread;
        if (kept == nullptr)
            return nullptr;
        try {
            std::thread(&KeptThread::serve, kept).detach();
        } catch (const std::system_error&) {
            delete kept;
            return nullptr;
        } catch (const std::bad_alloc&) {
            delete kept;
            return nullptr;
        }
        return kept;
    }

    void serve() {
        std::unique_lock<std::mutex> lock(mutex_);
        while (true) {
            changed_.wait(lock, [this] { return job_ != nullptr; });
            const std::function<void()>* job = job_;
            lock.unlock();
            (*job)();
            lock.lock();
            job_ = nullptr;  // done
            changed_.notify_all();
        }
    }

    const long startedIn_ = processId();
    std::atomic<bool> taken_{false};
    std::mutex mutex_;
    std::condition_variable changed_;
    const std::function<void()>* job_ = nullptr;  // the job handed, until it is done
};

KeptThread* keptThread() {
    return KeptThread::instance();
}
#else
struct NoThread {
    bool joinable() const { return false; }
    void join() {}
};
NoThread threadOrNone(const std::function<void()>&) {
    return {};
}

struct KeptThread {
    bool hand(const std::function<void()>&) { return false; }
    void finish() {}
};
KeptThread* keptThread() {
    return nullptr;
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
    // The kept thread when it is free; a thread of the job's own when a caller already
    // has it (jobs run side by side by two callers at once, or one within another).
    KeptThread* const kept = keptThread();
    const bool onKept = kept != nullptr && kept->hand(runSecond);
    auto secondThread = onKept ? decltype(threadOrNone(runSecond))() : threadOrNone(runSecond);
    std::exception_ptr firstFailure;
    try {
        first();
    } catch (...) {
        firstFailure = std::current_exception();
    }
    if (onKept)
        kept->finish();
    else if (secondThread.joinable())
        secondThread.join();
    else
        runSecond();
    if (firstFailure)
        std::rethrow_exception(firstFailure);
    if (secondFailure)
        std::rethrow_exception(secondFailure);
}

}  // namespace platform
