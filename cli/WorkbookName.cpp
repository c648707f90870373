/*
 * Checks a --xls name before the workbook writer sees it. A problem is printed in the writer's own
 * cannot-create message, and the caller is told to stop.
 */
#include "cli/WorkbookName.h"

#include <cerrno>
#include <filesystem>

#include "cli/ToolReport.h"
#include "export/cxExport.h"
#include "platform/CodePage.h"
#include "platform/SystemErrorText.h"

namespace cli {

std::optional<std::string> workbookNameProblem(const std::string& name) {
    if (!name.empty() && name.back() == '/') {
        return "ime se zavr\x9a"
               "ava znakom \"/\", pa je to ime foldera";
    }
    if (name.find('\\') != std::string::npos) {
        return "znak \"\\\" u imenu bi bio separator foldera, pa bi datoteka dobila drugo ime";
    }
    std::error_code error;
    // With the error_code overload, a name that cannot be examined counts as no folder instead of
    // throwing; a folder is reported with the system's text for EISDIR.
    if (std::filesystem::is_directory(name, error))
        return platform::systemErrorReason(EISDIR);
    return std::nullopt;
}

bool acceptWorkbookName(const std::string& name) {
    const auto problem = workbookNameProblem(name);
    if (problem) {
        // The name is converted to the program's code page so that it matches the message text.
        printError(cx::FormatExportMessage(cx::TcxExportMessage::CannotCreateOutputFile,
                                           platform::utf8ToCp1250(name), *problem));
    }
    return !problem;
}

}  // namespace cli
