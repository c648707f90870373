// The entry and driver of the grid export.

#include <memory>

#include "gridexport/BandedTableViewExport.h"
#include "gridexport/GridCustomExport.h"
#include "gridexport/TableViewExport.h"
#include "gridexport/cxExportGrid4Link.h"

namespace cx {

using grid::TcxCustomGridTableView;
using grid::TcxCustomGridView;
using grid::TcxGrid;
using grid::TcxGridBandedTableView;
using grid::TcxGridTableView;

// Maps each message id to its English text; an id outside the four listed cases yields an empty
// string.
std::string GridExportMessage(TcxGridExportMessage id) {
    switch (id) {
        case TcxGridExportMessage::ActiveGridLevelNotExist:
            return "Active grid level does not exist";
        case TcxGridExportMessage::GridViewNotExist:
            return "Grid view does not exist";
        case TcxGridExportMessage::CantCreateExportOutputFile:
            return "Can't create the export output file";
        case TcxGridExportMessage::ViewCannotBeExported:
            return "This kind of grid view cannot be exported";
    }
    return {};
}

void InitGridExportModule() {
    InitExportSupport({}, {}, true);
}

// The dot counts only when it lies after the last slash or backslash. For example,
// "out/report.txt" with "xls" gives "out/report.xls", while "C:\data.v2\report" gives
// "C:\data.v2\report.xls". An empty extension returns the name unchanged.
std::string ChangeFileExtension(const std::string& fileName, const std::string& extension) {
    if (extension.empty())
        return fileName;
    const size_t folderEnd = fileName.find_last_of("\\/");
    const size_t dot = fileName.rfind('.');
    const bool hasExtension =
        dot != std::string::npos && (folderEnd == std::string::npos || dot > folderEnd);
    return (hasExtension ? fileName.substr(0, dot) : fileName) + "." + extension;
}

namespace {

// Returns a new, owning raw pointer; RunGridExport takes it into a unique_ptr straight away.
template <class Export>
TcxGridCustomExport* construct(const std::string& fileName, int exportType, TcxCustomGridView& view,
                               TcxGrid& grid) {
    return new Export(fileName, exportType, view, grid);
}

const TcxGridExportClass kBandedTableViewExport{"TcxGridBandedTableViewExport",
                                                &construct<TcxGridBandedTableViewExport>};
const TcxGridExportClass kTableViewExport{"TcxGridTableViewExport",
                                          &construct<TcxGridTableViewExport>};
const TcxGridExportClass kCustomExport{"TcxGridCustomExport", &construct<TcxGridCustomExport>};

}  // namespace

// The banded view is tested before the plain table view, so a view that passes both casts gets the
// banded export. Any other non-null view falls to the base export, whose Export throws "This kind
// of grid view cannot be exported".
const TcxGridExportClass& ExportClassForView(const TcxCustomGridView* view) {
    if (!view)
        throw EcxGridExport(GridExportMessage(TcxGridExportMessage::GridViewNotExist));
    if (dynamic_cast<const TcxGridBandedTableView*>(view))
        return kBandedTableViewExport;
    if (dynamic_cast<const TcxGridTableView*>(view))
        return kTableViewExport;
    // Card and chart views are not exported by this program.
    return kCustomExport;
}

// A null grid returns without error. A missing active level, or a level without a view, throws
// EcxGridExport before any provider or output file is created.
void RunGridExport(const std::string& fileName, int exportType, TcxGrid* grid, bool expandRows,
                   bool exportAllRows, bool useTypedValues, const std::string& separator1,
                   const std::string& separator2, const std::string& separator3,
                   const std::string& fileExtension) {
    if (!grid)
        return;
    const std::string outputName = ChangeFileExtension(fileName, fileExtension);
    if (!grid->ActiveLevel) {
        throw EcxGridExport(GridExportMessage(TcxGridExportMessage::ActiveGridLevelNotExist));
    }
    TcxCustomGridView* view = grid->ActiveLevel->GridView;
    const TcxGridExportClass& exportClass = ExportClassForView(view);

    std::unique_ptr<TcxGridCustomExport> exporter(
        exportClass.Create(outputName, exportType, *view, *grid));
    exporter->ExpandRows = expandRows;
    exporter->ExportAllRows = exportAllRows;
    exporter->UseTypedValues = useTypedValues;
    exporter->Separators = {separator1, separator2, separator3};

    auto* tableView = dynamic_cast<TcxCustomGridTableView*>(view);
    // Only views bound to a data set have a grid mode to adjust; other views are exported as they
    // are.
    if (tableView && tableView->DataController.IsDataSetBound()) {
        // All records must be loaded: grid mode is off during the export, then restored.
        auto& dataMode = tableView->DataController.DataModeController;
        const bool gridMode = dataMode.GridMode;
        // Grid mode stays on only when it was on and just the selection is exported; in that case
        // CollectSelection switches it off itself.
        if (!gridMode || exportAllRows)
            dataMode.GridMode = false;
        // The destructor runs on every exit from this block, including when Export throws. It puts
        // back the mode read before any change, which also undoes a change made by
        // CollectSelection.
        struct Restore {
            bool& mode;
            bool saved;
            ~Restore() { mode = saved; }
        } restore{dataMode.GridMode, gridMode};
        exporter->Export();
    } else {
        exporter->Export();
    }
}

// Passes three empty separators, since the spreadsheet provider takes none.
void ExportGridToXls(const std::string& fileName, TcxGrid* grid, bool expandRows,
                     bool exportAllRows, bool useTypedValues, const std::string& fileExtension) {
    RunGridExport(fileName, kExportTypeXLS, grid, expandRows, exportAllRows, useTypedValues, "", "",
                  "", fileExtension);
}

}  // namespace cx
