#pragma once
// Runs a check as an ordinary user: root may read and write everything, so a check of
// rights run as root would pass for the wrong reason. As root the check runs in a child
// process that has dropped to "nobody"; a child that cannot drop makes the check fail.

#include <grp.h>
#include <pwd.h>
#include <sys/wait.h>
#include <unistd.h>

#include <exception>
#include <filesystem>
#include <functional>
#include <stdexcept>
#include <string>

namespace test {

struct UserIds {
    uid_t uid;
    gid_t gid;
};

// The ids the checks run with: this process's own when it is not root, else nobody's.
inline UserIds unprivilegedIds() {
    if (::geteuid() != 0)
        return {::geteuid(), ::getegid()};
    passwd entry{};
    passwd* nobody = nullptr;
    char strings[1024];
    ::getpwnam_r("nobody", &entry, strings, sizeof strings, &nobody);
    return nobody ? UserIds{nobody->pw_uid, nobody->pw_gid} : UserIds{65534, 65534};
}

// Gives `path` to the unprivileged user (when running as root), so the check may work in it.
inline void handToUnprivileged(const std::filesystem::path& path) {
    if (::geteuid() == 0) {
        const UserIds ids = unprivilegedIds();
        if (::chown(path.c_str(), ids.uid, ids.gid) != 0)
            throw std::runtime_error("cannot give " + path.string() + " to the unprivileged user");
    }
}

// Runs `check` as the unprivileged user; returns what it returns ("" = passed), or why
// it could not run.
inline std::string runUnprivileged(const std::function<std::string()>& check) {
    auto guarded = [&]() -> std::string {
        try {
            return check();
        } catch (const std::exception& error) {
            return std::string("exception: ") + error.what();
        }
    };
    if (::geteuid() != 0)
        return guarded();
    int channel[2];
    if (::pipe(channel) != 0)
        return "no pipe for the unprivileged check";
    const pid_t child = ::fork();
    if (child < 0)
        return "cannot fork the unprivileged check";
    if (child == 0) {
        ::close(channel[0]);
        const UserIds ids = unprivilegedIds();
        std::string result;
        if (::setgroups(0, nullptr) != 0 || ::setgid(ids.gid) != 0 || ::setuid(ids.uid) != 0 ||
            ::geteuid() == 0) {
            result = "could not drop to an unprivileged user";
        } else {
            result = guarded();
        }
        std::size_t done = 0;
        while (done < result.size()) {
            const ssize_t n = ::write(channel[1], result.data() + done, result.size() - done);
            if (n <= 0)
                break;
            done += static_cast<std::size_t>(n);
        }
        ::_exit(0);
    }
    ::close(channel[1]);
    std::string result;
    char buffer[512];
    ssize_t n;
    while ((n = ::read(channel[0], buffer, sizeof buffer)) > 0)
        result.append(buffer, static_cast<std::size_t>(n));
    ::close(channel[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return "the unprivileged check ended abnormally";
    return result;
}

}  // namespace test
