#pragma once
// The pages of one history and the adding of pages to it, for every front end: a file
// given twice, a page without a shareholder table and a page identical to one of the same
// date are left out with a notice, a page that cannot be read is named, and an error of
// any other kind stops the adding and is handed back for the front end's command guard.
// Files are read by a PageReading, which may run on another thread; what it read is
// taken into the list where the list lives.

#include <cstddef>
#include <exception>
#include <filesystem>
#include <string>
#include <string_view>
#include <unordered_set>
#include <utility>
#include <vector>

#include "history/Date.h"
#include "history/SnapshotSet.h"
#include "workflow/PageReading.h"

namespace workflow {

// A page given that was not read.
struct PageProblem {
    std::size_t index = 0;                // in the files given
    NameCheck check = NameCheck::Passed;  // Passed: the name was fine, the reading failed
    std::string text;                     // Windows-1250
};

// What adding pages met, for the front end to show.
struct AddedPages {
    std::vector<PageProblem> problems;  // in the order met
    std::vector<std::string> notices;   // pages left out and why (Windows-1250), in order
    bool pageWithoutTable = false;
    bool pageNotReadWhole = false;  // a page left out: its table was not read whole
    bool cancelled = false;
    std::exception_ptr failure;  // the error of another kind that stopped the adding

    // The problems, then the notices, one a line; empty when there were none.
    std::string text() const;
};

class HistoryPageList {
  public:
    explicit HistoryPageList(SnapshotReader reader = history::readSnapshot);

    // The reading of `files`, ready to run on any thread while the list stays here.
    PageReading reading(std::vector<std::filesystem::path> files,
                        FileNames names = FileNames::Trusted) const;
    // Takes what a reading gave into the list.
    AddedPages take(PagesRead read);
    // Both in the caller's thread.
    AddedPages addFiles(std::vector<std::filesystem::path> files,
                        FileNames names = FileNames::Trusted);

    // Takes a page handed over as bytes under its name (a browser's, without folders: the
    // name is what the user knows the page by, and a name given twice is not read again).
    // `fallbackDate` dates it when neither the page nor its name does. An error of any
    // kind but a left-out page passes on.
    AddedPages addPage(const std::string& fileName, std::string_view bytes,
                       history::CalendarDate fallbackDate);

    void remove(std::size_t index);
    const history::SnapshotSet& set() const { return set_; }
    const std::vector<history::Snapshot>& snapshots() const { return set_.snapshots(); }

    // The reading of one file for the readings to come (tests give one that fails).
    void setReader(SnapshotReader reader) { reader_ = std::move(reader); }

  private:
    SnapshotReader reader_;
    history::SnapshotSet set_;
    std::unordered_set<std::string> pageNames_;  // of the pages handed over as bytes
};

}  // namespace workflow
