#pragma once
// The register page scanner, fed with the page's bytes in pieces of any size:
// ReadFirmaArray feeds it from the file, the history's snapshots as they read a page.

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "compare/CRHoV_Util.h"
#include "compare/detail/Utf8Check.h"

namespace compare {

class RegisterPageScanner {
  public:
    // Room for the entries of a page of `bytes` bytes (a row takes well over 64), at most
    // kMaxReservedEntries: the size of a sparse or huge file says nothing of its rows, and
    // the list grows as rows come.
    // A line longer than kKeptCapacity takes room for the rest of the page at once
    // instead of growing by doubling, each time copying what it holds.
    void expectPageSize(std::uintmax_t bytes) {
        entries_.reserve(entriesToReserve(bytes));
        pageSize_ = bytes;
    }
    static size_t entriesToReserve(std::uintmax_t bytes) {
        return static_cast<size_t>(std::min<std::uintmax_t>(bytes / 64, kMaxReservedEntries));
    }
    // About 24 MB of entries: the rows of a 32 MB page.
    static constexpr size_t kMaxReservedEntries = 1 << 19;
    // Once kRowsForPace rows of a page are read: room for the rows of the whole page at
    // the pace of those (`rows` in the first `bytes` of `pageBytes`), and a sixteenth
    // more, at most kMaxPacedEntries, so that the list of a large page is not copied
    // as it grows.
    static size_t entriesAtPace(size_t rows, std::uintmax_t bytes, std::uintmax_t pageBytes);
    static constexpr size_t kRowsForPace = 1024;
    static constexpr size_t kMaxPacedEntries = 1 << 22;
    void feed(std::string_view bytes);
    // Processes the last line (with or without a line break) and returns the entries.
    TMy_FirmaArray finish();
    // After finish(): false when a page with rows was not read whole: the file ended inside
    // the table, items were left over after the last row of five, more than half of the
    // rows have no position or no name, or a heading row was collected as items.
    bool readWhole() const { return readWhole_; }
    // After the last feed: whether the whole page is strictly valid UTF-8.
    bool pageIsUtf8() const { return utf8Check_.valid(); }

    // Also keeps the text of each row's fifth cell (the percentage of the issue), one per
    // entry in row order. What the three cells of an entry give does not change.
    void keepPercentCells() { keepPercent_ = true; }
    std::vector<std::string> takePercentCells() { return std::move(percentCells_); }
    // Keeps the entries' names one after another in one text instead of in each entry,
    // whose Name is then empty: a page of names takes no memory of its own per name.
    void keepNamesTogether() { namesTogether_ = true; }
    // After finish(): the names in entry order, and where each ends in them.
    std::string takeNames() { return std::move(names_); }
    std::vector<size_t> takeNameEnds() { return std::move(nameEnds_); }

  private:
    // `owner`, when given, holds `line` and may hand its text over; otherwise the line
    // lies in the piece being fed.
    // Inlined: run for every line of a page, where a call costs more than their work.
    [[gnu::always_inline]] inline void processLine(std::string_view line, bool mayHoldEndMarker,
                                                   std::string* owner);
    [[gnu::always_inline]] inline void startItem(std::string_view line, std::string* owner);
    void appendToItem(std::string_view line);
    // Copies the items still pointing into the piece before the piece goes.
    void keepItemsOfPiece();
    void emitRow();
    void countIfWithoutPositionOrName(std::int32_t position, bool nameEmpty);
    // With the names together: puts the names made at the end among the others.
    void placeLateNames();
    [[gnu::always_inline]] inline bool keepsText(size_t itemIndex) const;

    static constexpr size_t kItemsPerRow = 5;

    void appendToPartialLine(std::string_view piece, bool lineEnds);
    void reserveAtPace();

    std::string partialLine_;
    std::uintmax_t pageSize_ = 0;  // 0: not known
    std::uintmax_t fedBytes_ = 0;
    bool reservedAtPace_ = false;
    detail::Utf8Check utf8Check_;
    bool inside_ = false;
    bool haveItems_ = false;
    // The items of the row being collected; only the three cells read are kept. An item
    // of one line is read where it lies in the piece (`rowTexts_`), one that grows or
    // outlives its piece is copied into `rowItems_`.
    std::array<std::string_view, kItemsPerRow> rowTexts_;
    std::array<bool, kItemsPerRow> rowOwned_{};
    std::array<std::string, kItemsPerRow> rowItems_;
    size_t rowItemCount_ = 0;
    bool headingCollected_ = false;
    bool readWhole_ = true;
    size_t rowsWithoutPositionOrName_ = 0;  // of the entries whose names are made
    TMy_FirmaArray entries_;
    std::vector<size_t> namesToMake_;  // entries whose names wait for finish()
    // With the names together: the names made as their rows came; one waiting for finish()
    // is in its entry and ends here where the name before it ends.
    std::string names_;
    std::vector<size_t> nameEnds_;
    bool namesTogether_ = false;
    bool keepPercent_ = false;
    std::vector<std::string> percentCells_;
};

}  // namespace compare
