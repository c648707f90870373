#include "workflow/WorkbookSave.h"

#include <cerrno>
#include <new>

#include "export/cxExport.h"
#include "gridexport/cxExportGrid4Link.h"
#include "platform/CodePage.h"
#include "platform/PathText.h"
#include "platform/SystemErrorText.h"
#include "workflow/Messages.h"

namespace workflow {

namespace {

// True when the file name of `path` ends in ".xls" in any letter case.
bool hasXlsExtension(const std::string& path) {
    const std::size_t folderEnd = path.find_last_of("\\/");
    const std::size_t dot = path.rfind('.');
    if (dot == std::string::npos || (folderEnd != std::string::npos && dot < folderEnd) ||
        path.size() - dot != 4)
        return false;
    for (std::size_t i = 1; i < 4; ++i) {
        if ((path[dot + i] | 0x20) != "xls"[i - 1])
            return false;
    }
    return true;
}

}  // namespace

std::optional<WorkbookTarget> confirmWorkbookTarget(WorkflowHost& host,
                                                    std::filesystem::path proposed) {
    WorkbookTarget target;
    if (!host.selectExcelFile(proposed, target.openAfter))
        return std::nullopt;
    // An empty name would make a workbook called ".xls" in the current folder.
    if (proposed.empty()) {
        host.showMessage(MessageKind::Warning, messages::kNoFileChosen);
        return std::nullopt;
    }
    const std::string nativeName = platform::utf8Of(proposed);
    target.programName = platform::utf8ToCp1250(nativeName);
    if (platform::cp1250ToUtf8(target.programName) != nativeName) {
        throw cx::EcxGridExport(
            cx::FormatExportMessage(cx::TcxExportMessage::CannotCreateOutputFile,
                                    target.programName, platform::systemErrorReason(EILSEQ)));
    }
    // The workbook is written under the name with its extension made ".xls"; an extension
    // that is ".xls" in other letters ("R.XLS") is kept, or a second file would appear.
    target.extension = hasXlsExtension(nativeName) ? "" : "xls";
    target.written = platform::pathOfUtf8(cx::ChangeFileExtension(nativeName, target.extension));
    return target;
}

void writeWorkbook(WorkflowHost& host, const WorkbookTarget& target, grid::TcxGrid& grid) {
    try {
        cx::ExportGridToXls(target.programName, &grid, true, true, true, target.extension);
    } catch (const std::bad_alloc&) {
        // A workbook too large for the memory is reported by name like any other workbook
        // that cannot be written (the save leaves no file behind).
        throw cx::EcxGridExport(cx::FormatExportMessage(
            cx::TcxExportMessage::CannotCreateOutputFile, platform::programTextOf(target.written),
            platform::systemErrorReason(ENOMEM)));
    }
    if (target.openAfter)
        host.shellOpen(target.written);
}

}  // namespace workflow
