/*
 * Compares two pages and offers the result to the user. btnOkClick checks both names, then
 * ShowPromene refills dbPromene and dbRedosled through compare::runComparison and reportRunResult
 * warns about each page. lastRun_ keeps the counts that btnOkClick and reportRunResult share. The
 * host's commands stay disabled from FormCreate until a run succeeds. Clipboard and Excel go
 * through withPageRestricted, which applies the first-twelve filter to the active page's view and
 * lifts it however the command ends.
 */
#include "workflow/MainWorkflow.h"

#include <cerrno>
#include <new>
#include <string>

#include "compare/ReaderMessages.h"
#include "compare/ResultTables.h"
#include "export/cxExport.h"
#include "gridexport/cxExportGrid4Link.h"
#include "platform/CodePage.h"
#include "platform/InOutError.h"
#include "platform/PathText.h"
#include "platform/ScopeExit.h"
#include "platform/SystemErrorText.h"
#include "workflow/Messages.h"
#include "workflow/PageChecks.h"
#include "workflow/WorkbookSave.h"

namespace workflow {

using grid::TcxFilterOperatorKind;

namespace {

constexpr int kFirstRowsLimit = 12;

// Lets the initializer list define each table before grids is built from it. This relies on
// dbPromene and dbRedosled being constructed first, which member order decides.
grid::TdxMemData& definedTable(grid::TdxMemData& table, void (*define)(grid::TdxMemData&)) {
    define(table);
    return table;
}

// "<what> "<old>" i "<new>": <reason>", as a file's errors are worded.
std::string pagesErrorText(const std::filesystem::path& oldFile,
                           const std::filesystem::path& newFile, int errorNumber) {
    // Example: the message text, then the old file in quotes, then "i", then the new file in
    // quotes, then the system's reason for errno.
    return std::string(messages::kCompareFailed) + " \"" + platform::programTextOf(oldFile) +
           "\" i \"" + platform::programTextOf(newFile) +
           "\": " + platform::systemErrorReason(errorNumber);
}

}  // namespace

MainWorkflow::MainWorkflow(WorkflowHost& host)
    : grids(definedTable(dbPromene, compare::definePromeneTable),
            definedTable(dbRedosled, compare::defineRedosledTable)),
      host_(host) {}

void MainWorkflow::FormCreate() {
    commandsEnabled_ = false;
    host_.setCommandsEnabled(false);
}

RunOutcome MainWorkflow::btnOkClick() {
    // Every emptiness check comes before the existence checks; the texts count as typed.
    const auto failed = [this](NameCheck check, FocusTarget field) {
        const bool empty = check == NameCheck::NoFileChosen;
        host_.showMessage(empty ? MessageKind::Warning : MessageKind::Error,
                          empty ? messages::kNoFileChosen : messages::kFileMissing);
        host_.setFocus(field);
        return RunOutcome{.failedCheck = check, .field = field};
    };
    // Example: with editFile1 naming a missing file and editFile2 empty, the empty editFile2 is
    // reported, because every emptiness check runs before any existence check.
    if (editFile1.empty())
        return failed(NameCheck::NoFileChosen, FocusTarget::EditFile1);
    if (editFile2.empty())
        return failed(NameCheck::NoFileChosen, FocusTarget::EditFile2);
    if (!platform::fileExists(editFile1))
        return failed(NameCheck::FileMissing, FocusTarget::EditFile1);
    if (!platform::fileExists(editFile2))
        return failed(NameCheck::FileMissing, FocusTarget::EditFile2);
    // May throw an EInOutError; no RunOutcome is returned then, and the error passes to the
    // caller.
    ShowPromene();
    // A page counts as having no table when it yielded no holders.
    return RunOutcome{.oldPageWithoutTable = lastRun_.oldHolders == 0,
                      .newPageWithoutTable = lastRun_.newHolders == 0,
                      .oldPageNotReadWhole = !lastRun_.oldReadWhole,
                      .newPageNotReadWhole = !lastRun_.newReadWhole};
}

void MainWorkflow::ShowPromene() {
    host_.setHourglassCursor(true);
    {
        dbPromene.EmptyTable();
        dbPromene.DisableControls();
        dbRedosled.EmptyTable();
        dbRedosled.DisableControls();
        // The cursor and the grids' notifications come back however the run ends.
        const platform::ScopeExit restore([this] {
            dbPromene.EnableControls();
            dbRedosled.EnableControls();
            host_.setHourglassCursor(false);
        });
        // Reset first, so a failed run leaves no counts from the previous one.
        lastRun_ = {};
        try {
            lastRun_ = compare::runComparison(editFile1, editFile2, dbPromene, dbRedosled);
            // Applies the current only-changes choice to the fresh dbRedosled rows.
            checkPromena_Click();
            dbRedosled.First();
        } catch (const std::bad_alloc&) {
            // The memory ran out while comparing or filling (reading names its page itself):
            // what was filled is let go, as after a failed read, and both pages are named.
            dbPromene.EmptyTable();
            dbRedosled.EmptyTable();
            throw platform::EInOutError(pagesErrorText(editFile1, editFile2, ENOMEM));
        }
    }
    // Reached only after a successful run: focus moves to the active page's grid and commands are
    // enabled.
    host_.setFocus(activePage == Page::Promena ? FocusTarget::GridPromene
                                               : FocusTarget::GridRedosled);
    commandsEnabled_ = true;
    host_.setCommandsEnabled(true);
    reportRunResult();
}

void MainWorkflow::reportRunResult() {
    // A page without a shareholder table, or whose table was not read whole, is reported
    // as such: "no differences" would claim that nothing changed.
    bool missingTable = false;
    const auto reportPage = [&](size_t count, bool readWhole, const std::filesystem::path& file) {
        // A page with no holders is reported as having no table, even if it was also not read
        // whole.
        const char* text = count == 0   ? compare::messages::kNoShareholderTable
                           : !readWhole ? compare::messages::kTableNotReadWhole
                                        : nullptr;
        if (text) {
            // The path is UTF-8, so it is converted to Windows-1250 to match the message text
            // before it.
            host_.showMessage(MessageKind::Warning, text + platform::utf8ToCp1250(file.string()));
            missingTable = true;
        }
    };
    reportPage(lastRun_.oldHolders, lastRun_.oldReadWhole, editFile1);
    reportPage(lastRun_.newHolders, lastRun_.newReadWhole, editFile2);
    for (const std::string& warning : pageCheckWarnings(lastRun_.oldPage, lastRun_.newPage))
        host_.showMessage(MessageKind::Warning, warning);
    // The page-check warnings do not suppress "no differences"; only a missing or partly read
    // table does.
    if (!missingTable && dbPromene.StoredRowCount() == 0) {
        host_.showMessage(MessageKind::Information, messages::kNoDifferences);
    }
}

void MainWorkflow::checkPromena_Click() {
    dbRedosled.SetFiltered(samoSaPromenama);
}

void MainWorkflow::restrictToFirstTwelve(grid::TcxCustomGridTableView& view,
                                         const char* rowNumberField) {
    // Does nothing unless firstTwelve_ is set, so the commands run on the full view then.
    if (!firstTwelve_)
        return;
    auto& filter = view.DataController.Filter;
    filter.BeginUpdate();
    filter.Root.Clear();
    filter.Root.AddItem(view.ColumnByFieldName(rowNumberField), TcxFilterOperatorKind::foLessEqual,
                        std::int64_t{kFirstRowsLimit}, "");
    filter.EndUpdate();
    filter.SetActive(true);
}

void MainWorkflow::liftRestriction(grid::TcxCustomGridTableView& view) {
    if (firstTwelve_)
        view.DataController.Filter.SetActive(false);
}

void MainWorkflow::SetFilterPromene() {
    restrictToFirstTwelve(*grids.viewPromene, "RecNumber");
}
void MainWorkflow::ClearFilterPromene() {
    liftRestriction(*grids.viewPromene);
}
void MainWorkflow::SetFilterRedosled() {
    // The numbering field follows samoSaPromenama, the same flag dbRedosled is filtered by.
    restrictToFirstTwelve(*grids.viewRedosled, samoSaPromenama ? "RecNumDiff" : "RecNumber");
}
void MainWorkflow::ClearFilterRedosled() {
    liftRestriction(*grids.viewRedosled);
}

void MainWorkflow::withPageRestricted(
    const std::function<void(grid::TcxGrid&, grid::TcxCustomGridTableView&)>& action) {
    const bool promena = activePage == Page::Promena;
    auto& grid = promena ? grids.gridPromene : grids.gridRedosled;
    // The cast gives both branches one type; without it the conditional would need a common type
    // of the two views.
    grid::TcxCustomGridTableView& view =
        promena ? static_cast<grid::TcxCustomGridTableView&>(*grids.viewPromene)
                : *grids.viewRedosled;
    if (promena) {
        SetFilterPromene();
    } else {
        SetFilterRedosled();
    }
    // The restriction is lifted however the command ends.
    const platform::ScopeExit lift([this, promena] {
        if (promena) {
            ClearFilterPromene();
        } else {
            ClearFilterRedosled();
        }
    });
    action(grid, view);
}

void MainWorkflow::btnClipboardClick() {
    withPageRestricted(
        [](grid::TcxGrid&, grid::TcxCustomGridTableView& view) { view.CopyViewToClipboard(true); });
    host_.showMessage(MessageKind::Information, messages::kCopiedToClipboard);
}

std::optional<std::filesystem::path> MainWorkflow::btnExcelClick() {
    // Asked before the restriction is applied, so a cancel leaves the view as it was and returns
    // nothing.
    const auto target = confirmWorkbookTarget(
        host_, host_.proposedSaveFolder() / (activePage == Page::Promena
                                                 ? messages::kDefaultPromeneWorkbook
                                                 : messages::kDefaultRedosledWorkbook));
    if (!target)
        return std::nullopt;
    withPageRestricted([&](grid::TcxGrid& grid, grid::TcxCustomGridTableView&) {
        writeWorkbook(host_, *target, grid);
    });
    return target->written;
}

}  // namespace workflow
