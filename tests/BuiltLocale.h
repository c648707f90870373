#pragma once
// A locale switched on for one test (LC_ALL), built into the test's own folder from the
// system's definitions when the machine has not installed it (most install only C), and
// switched back to C with the regional settings read again when the test ends.

#ifndef _WIN32

#include <clocale>
#include <cstdlib>
#include <string>

#include "platform/RegionalSettings.h"
#include "tests/TempDir.h"

namespace test {

class BuiltLocale {
  public:
    // `name` as setlocale takes it ("sr_RS.UTF-8@latin"); UTF-8 locales only.
    explicit BuiltLocale(const std::string& name) {
        // NOLINTBEGIN(concurrency-mt-unsafe): tests switch locales on their only thread
        if (name != "C" && std::setlocale(LC_ALL, name.c_str()) == nullptr) {
            std::string source = name;  // "sr_RS.UTF-8@latin" is defined as "sr_RS@latin"
            if (const size_t codeset = source.find(".UTF-8"); codeset != std::string::npos)
                source.erase(codeset, 6);
            const std::string command = "localedef -c -i " + source + " -f UTF-8 '" +
                                        (folder_.path() / name).string() + "' >/dev/null 2>&1";
            if (std::system(command.c_str()) != 0)  // NOLINT(cert-env33-c)
                return;
            setenv("LOCPATH", folder_.path().c_str(), 1);
        }
        active_ = std::setlocale(LC_ALL, name.c_str()) != nullptr;
        platform::loadRegionalSettingsFromLocale();
        // NOLINTEND(concurrency-mt-unsafe)
    }
    ~BuiltLocale() {
        // NOLINTBEGIN(concurrency-mt-unsafe)
        std::setlocale(LC_ALL, "C");
        unsetenv("LOCPATH");
        // NOLINTEND(concurrency-mt-unsafe)
        platform::loadRegionalSettingsFromLocale();
    }
    BuiltLocale(const BuiltLocale&) = delete;
    BuiltLocale& operator=(const BuiltLocale&) = delete;

    // False when the locale is neither installed nor buildable here.
    bool active() const { return active_; }

  private:
    TempDir folder_;
    bool active_ = false;
};

}  // namespace test

#endif
