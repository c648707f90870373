#pragma once
// Runs a check in a child process, so that what it provokes cannot stop the suite: an
// alarm ends a hang, and a limit on the address space keeps running out of memory to
// the child. POSIX only.

#ifndef _WIN32
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstddef>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "platform/InOutError.h"

#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace test {

#ifdef __GLIBC__
// A thread of the program gets a malloc arena of its own, which reserves address space it
// has not used; a child given "what is in use now and a little more" would live on that
// reserve, and its limit would not bite. So every test program that includes this header
// keeps one arena, set as it starts.
inline const bool kOneMallocArena =
    ::mallopt(M_ARENA_MAX, 1) == 1;  // NOLINT(concurrency-mt-unsafe): before any thread starts
#endif

// The address space this process uses now, in bytes: a limit is given above it.
inline std::size_t addressSpaceInUse() {
    std::ifstream statm("/proc/self/statm");
    std::size_t pages = 0;
    statm >> pages;
    return pages * static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));
}

// A figure of /proc/self/status ("VmHWM:", "VmRSS:"), in bytes; 0 when it is not there.
inline std::size_t statusBytes(const std::string& wanted) {
    std::ifstream status("/proc/self/status");
    std::string key;
    std::size_t kilobytes = 0;
    while (status >> key) {
        if (key == wanted) {
            status >> kilobytes;
            break;
        }
    }
    return kilobytes * 1024;
}

// Starts the peak below anew from what the process holds now (a fork inherits its
// parent's peak). False when the system would not: the peak then says nothing.
inline bool resetResidentPeak() {
    {
        std::ofstream clear("/proc/self/clear_refs");
        clear << "5";
        clear.flush();
        if (!clear)
            return false;
    }
    const std::size_t peak = statusBytes("VmHWM:");
    return peak != 0 && peak <= statusBytes("VmRSS:") + (1 << 20);
}

// The most resident memory this process has held so far ("VmHWM"), in bytes.
inline std::size_t residentPeak() {
    return statusBytes("VmHWM:");
}

// Runs `check` in a child that an alarm ends after 60 s and, when `addressSpace` is not
// 0, with that much address space at most. The child exits with what `check` returns
// (3 when it throws). Says how the child ended: "exit N" or "signal N".
inline std::string inChild(const std::function<int()>& check, std::size_t addressSpace = 0) {
    const pid_t child = ::fork();
    if (child < 0)
        return "no child";
    if (child == 0) {
        ::alarm(60);
        if (addressSpace != 0) {
            const rlimit limit{addressSpace, addressSpace};
            ::setrlimit(RLIMIT_AS, &limit);
        }
        int status = 3;
        try {
            status = check();
        } catch (...) {
        }
        ::_exit(status);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    return WIFEXITED(status) ? "exit " + std::to_string(WEXITSTATUS(status))
                             : "signal " + std::to_string(WTERMSIG(status));
}

// For a child's check that `read` refuses `file` because it is no regular file: 0 when
// the error names the file and that reason, 2 for another error, 1 when it was read.
inline int refusedAsNotRegular(const std::function<void()>& read,
                               const std::filesystem::path& file) {
    try {
        read();
    } catch (const platform::EInOutError& error) {
        const std::string text = error.what();
        const bool named = text.find("\"" + file.string() + "\"") != std::string::npos &&
                           text.find("nije obi\xe8na datoteka") != std::string::npos;
        return named ? 0 : 2;
    }
    return 1;
}

}  // namespace test
#endif
