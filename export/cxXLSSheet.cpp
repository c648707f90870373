#include <algorithm>
#include <string>

#include "export/cxXLSExport.h"
#include "export/detail/cxXLSSheet.h"

namespace cx::detail {

std::uint64_t TcxXLSSheet::Size() const {
    return kSheetFixedSize + ColumnRecords.RecordsSize() + RowRecords.RecordsSize() +
           Cells.RecordsSize() + MergedCellsSize(MergedRanges.size());
}

void TcxXLSSheet::Write(TcxByteStream& out, bool selected) const {
    WriteBof(out, kBofWorksheet);
    // An unprepared sheet has no cells: 0 rows and 0 columns.
    WriteDimensions(out, std::max(Rows, 0), std::max(Columns, 0));
    ColumnRecords.WriteRecords(out);
    RowRecords.WriteRecords(out);
    Cells.WriteRecords(out);
    // The sheet's window settings follow the cell table: strict readers (Apache POI)
    // refuse a sheet whose WINDOW2 comes before it.
    WriteWindow2(out, GridLinesShown, selected);
    WriteMergedCells(out, MergedRanges);
    WriteEof(out);
}

std::u16string FurtherSheetTitle(std::u16string_view firstTitle, std::size_t index) {
    if (index == 0)
        return std::u16string(firstTitle);
    const std::string number = " (" + std::to_string(index + 1) + ")";
    const std::size_t kept = std::min(
        firstTitle.size(), kMaxSheetNameLength - std::min(number.size(), kMaxSheetNameLength));
    std::u16string title(firstTitle.substr(0, kept));
    title.append(number.begin(), number.end());
    return title;
}

}  // namespace cx::detail
