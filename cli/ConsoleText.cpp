#include "cli/ConsoleText.h"

#include "platform/CodePage.h"

namespace cli {

std::string clipboardTextForConsole(std::string_view programText) {
    std::string out;
    out.reserve(programText.size() + programText.size() / 8 + 1);
    // Line by line: each "\r\n" becomes "\n" (the converter leaves both bytes as they are).
    while (!programText.empty()) {
        const size_t lineEnd = programText.find("\r\n");
        if (lineEnd == std::string_view::npos) {
            platform::appendCp1250AsUtf8(out, programText);
            break;
        }
        platform::appendCp1250AsUtf8(out, programText.substr(0, lineEnd));
        out.push_back('\n');
        programText.remove_prefix(lineEnd + 2);
    }
    if (out.empty() || out.back() != '\n')
        out.push_back('\n');
    return out;
}

}  // namespace cli
