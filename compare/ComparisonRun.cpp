#include "compare/ComparisonRun.h"

#include "compare/CRHoV_Util.h"
#include "compare/ResultTables.h"
#include "platform/SideBySide.h"

namespace compare {

ComparisonSummary runComparison(const std::filesystem::path& oldFile,
                                const std::filesystem::path& newFile,
                                platform::TdxMemData& dbPromene, platform::TdxMemData& dbRedosled) {
    // The pages are read at once, each on its own; the old page's failure is the one told.
    TMy_FirmaArray oldList;
    TMy_FirmaArray newList;
    platform::runSideBySide([&] { oldList = ReadFirmaArray(oldFile); },
                            [&] { newList = ReadFirmaArray(newFile); });
    FillPromene(dbPromene, compareFirmaArraysForTables(oldList, newList));
    dbPromene.First();
    const ComparisonSummary summary{oldList.size(), newList.size()};
    FillRedosled(dbRedosled, std::move(newList), std::move(oldList));
    return summary;
}

}  // namespace compare
