#pragma once
// Runs stanjomer-cli through the shell, as a script would, and keeps what it printed.

#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "tests/TempDir.h"

namespace cli {

const std::string kTool = std::string(STANJOMER_BINARY_DIR) + "/bin/stanjomer-cli";
const std::string kSamples = std::string(STANJOMER_SOURCE_DIR) + "/samples/";

struct Outcome {
    int status;
    std::string out;
    std::string err;
};

// Standard error goes to a file of the test's folder. `shellFirst` runs in the shell before
// the tool (as "ulimit -v 100000; ").
inline Outcome runTool(const std::string& arguments, const test::TempDir& dir,
                       const std::string& shellFirst = "") {
    const std::string errFile = (dir.path() / "stderr.txt").string();
    const std::string command =
        shellFirst + "LC_ALL=C " + kTool + " " + arguments + " 2>'" + errFile + "'";
    Outcome outcome{};
    FILE* pipe = popen(command.c_str(), "r");
    std::array<char, 4096> buffer{};
    size_t got = 0;
    while ((got = fread(buffer.data(), 1, buffer.size(), pipe)) > 0)
        outcome.out.append(buffer.data(), got);
    outcome.status = WEXITSTATUS(pclose(pipe));
    std::ifstream err(errFile);
    outcome.err.assign(std::istreambuf_iterator<char>(err), {});
    return outcome;
}

// The two kinds of run, each with pages that give it a result.
struct ToolCommand {
    std::string word;       // what comes before the options
    std::string otherGrid;  // the option that prints the second grid
    std::string pages;

    std::string arguments(const std::string& options) const { return word + options + pages; }
};

inline std::vector<ToolCommand> toolCommands() {
    const std::string history = kSamples + "istorija/";
    return {{"", "--page ranking ",
             "'" + kSamples + "staro-stanje.htm' '" + kSamples + "novo-stanje.htm'"},
            {"history ", "--events ",
             "'" + history + "2026-01-01.htm' '" + history + "2026-02-01.htm'"}};
}

}  // namespace cli
