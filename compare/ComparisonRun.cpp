#include "compare/ComparisonRun.h"

#include "compare/ResultTables.h"
#include "platform/SideBySide.h"

namespace compare {

ComparisonSummary runComparison(const std::filesystem::path& oldFile,
                                const std::filesystem::path& newFile, grid::TdxMemData& dbPromene,
                                grid::TdxMemData& dbRedosled) {
    // The pages are read at once, each on its own; the old page's failure is the one told.
    TMy_FirmaArray oldList;
    TMy_FirmaArray newList;
    PageHead oldHead;
    PageHead newHead;
    bool oldWhole = true;
    bool newWhole = true;
    platform::runSideBySide([&] { oldList = ReadFirmaArray(oldFile, &oldHead, &oldWhole); },
                            [&] { newList = ReadFirmaArray(newFile, &newHead, &newWhole); });
    ComparisonSummary summary{.oldHolders = oldList.size(),
                              .newHolders = newList.size(),
                              .oldReadWhole = oldWhole,
                              .newReadWhole = newWhole,
                              .oldPage = oldHead.identity(),
                              .newPage = newHead.identity()};
    fillResultTables(std::move(oldList), std::move(newList), dbPromene, dbRedosled);
    return summary;
}

void fillResultTables(TMy_FirmaArray oldList, TMy_FirmaArray newList, grid::TdxMemData& dbPromene,
                      grid::TdxMemData& dbRedosled) {
    ComparisonResult changes = unorderedChangesForTables(oldList, newList);
    // The tables are filled on the caller's thread only: their listeners expect it.
    platform::runSideBySide(
        [&] { FillRedosled(dbRedosled, std::move(newList), std::move(oldList)); },
        [&] { orderChanges(changes); });
    FillPromene(dbPromene, std::move(changes));
    dbPromene.First();
}

}  // namespace compare
