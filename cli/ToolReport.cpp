/*
 * Writes the tool's lines on standard error after its name, converting the program's Windows-1250
 * text to UTF-8; file arguments are written as given.
 */
#include "cli/ToolReport.h"

#include <iostream>

#include "platform/CodePage.h"

namespace cli {

void printError(const std::string& programText) {
    std::cerr << "stanjomer-cli: " << platform::cp1250ToUtf8(programText) << '\n';
}

void printFileProblem(const std::string& programText, const char* place,
                      const std::string& argument) {
    std::cerr << "stanjomer-cli: " << platform::cp1250ToUtf8(programText) << " (" << place << ": \""
              << argument << "\")\n";
}

}  // namespace cli
