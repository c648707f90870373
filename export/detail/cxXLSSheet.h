#pragma once
// One worksheet of the workbook: its name, cells, column and row records and merged
// ranges. The fonts, cell formats, palette and shared strings belong to the workbook.

#include <cstdint>
#include <string>
#include <vector>

#include "export/detail/cxXLSByteStream.h"
#include "export/detail/cxXLSCells.h"
#include "export/detail/cxXLSRecords.h"

namespace cx::detail {

struct TcxXLSSheet {
    std::u16string Title;
    TcxXLSCellsData Cells;
    TcxXLSRecordsList ColumnRecords{kRecordColInfo};
    TcxXLSRecordsList RowRecords{kRecordRow};
    int Columns = -1;  // set by PrepareSheet
    int Rows = -1;
    bool GridLinesShown = false;
    std::vector<TcxXLSMergedRange> MergedRanges;

    // Bytes of the worksheet's records, BOF to EOF.
    std::uint64_t Size() const;
    // The worksheet's records; `selected`: the sheet the workbook opens on.
    void Write(TcxByteStream& out, bool selected) const;
};

// The name of the sheet at `index` (0 the first): the first sheet's name, then that name
// cut so that " (2)", " (3)" ... still fit the 31 characters a sheet name may have.
std::u16string FurtherSheetTitle(std::u16string_view firstTitle, std::size_t index);

}  // namespace cx::detail
