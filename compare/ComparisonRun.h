#pragma once
// The data work of one comparison run: read the old page and the new page, compare
// them and fill both result tables.

#include <filesystem>

#include "compare/CRHoV_Util.h"
#include "compare/PageHead.h"
#include "grid/MemData.h"

namespace compare {

struct ComparisonSummary {
    size_t oldHolders = 0;
    size_t newHolders = 0;
    // False for a page with rows whose table was not read whole.
    bool oldReadWhole = true;
    bool newReadWhole = true;
    PageIdentity oldPage;
    PageIdentity newPage;
};

// Appends to the (emptied) tables; a read failure passes on and leaves them as they were.
ComparisonSummary runComparison(const std::filesystem::path& oldFile,
                                const std::filesystem::path& newFile, grid::TdxMemData& dbPromene,
                                grid::TdxMemData& dbRedosled);

// The comparison and the fill of a run, for lists already read; they are used up.
void fillResultTables(TMy_FirmaArray oldList, TMy_FirmaArray newList, grid::TdxMemData& dbPromene,
                      grid::TdxMemData& dbRedosled);

}  // namespace compare
