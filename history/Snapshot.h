#pragma once
// One saved register page as a moment of a history: its entries as the register page
// reader gives them, each with its percent of the issue, and the date of the page.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "compare/CRHoV_Util.h"
#include "history/Date.h"

namespace history {

enum class DateSource {
    Page,              // stated before the table ("stanje na dan 01.10.2026")
    FileName,          // 2026-03-01, 20260301, 01.03.2026, 1.3.2026. in the file name
    ModificationTime,  // neither: the day the file was last written (UTC)
};

enum class PercentSource {
    Page,      // every row's own percentage cell converted
    Computed,  // no cell converted: each holding's share of the page's total shares
    Mixed,     // some cells converted, the others computed
};

// A row of a snapshot, small because archives hold millions of them: a name ends where
// the next entry's begins (Snapshot::name).
struct SnapshotEntry {
    std::uint32_t nameOffset = 0;  // into Snapshot::names
    std::int32_t Ord = 0;
    std::int64_t Cnt = 0;
    double percent = 0;
};
static_assert(sizeof(SnapshotEntry) == 24);

struct Snapshot {
    std::string fileName;  // as given (the file system's encoding)
    CalendarDate date;
    DateSource dateSource = DateSource::ModificationTime;
    PercentSource percentSource = PercentSource::Page;
    std::vector<SnapshotEntry> entries;  // in page order
    std::string names;  // the entries' names (Windows-1250), one after another in entry order
    std::uintmax_t byteCount = 0;
    std::uint64_t contentHash = 0;  // of the page's bytes
    bool tableReadWhole = true;     // false: a table with rows, read only in part

    std::string label() const { return date.label(); }
    std::string_view name(size_t entry) const {
        const size_t begin = entries[entry].nameOffset;
        const size_t end =
            entry + 1 < entries.size() ? entries[entry + 1].nameOffset : names.size();
        return std::string_view(names).substr(begin, end - begin);
    }
    bool hasShareholderTable() const { return !entries.empty(); }
    // The entries as the comparison takes them (names copied, pairing fields zero).
    compare::TMy_FirmaArray firmaArray() const;
};

// "12,3456" (a decimal comma or point, digits on both sides optional but not both empty);
// anything else does not convert.
std::optional<double> parsePercent(std::string_view text);

// Builds a snapshot from a page fed in pieces: the register page scanner, the page's
// stated date and the hash of its bytes in one pass.
class SnapshotBuilder {
  public:
    SnapshotBuilder();
    ~SnapshotBuilder();
    SnapshotBuilder(const SnapshotBuilder&) = delete;
    SnapshotBuilder& operator=(const SnapshotBuilder&) = delete;

    void expectPageSize(std::uintmax_t bytes);
    void feed(std::string_view bytes);
    // `fallbackDate` is used when neither the page nor the file name gives a date.
    Snapshot finish(std::string fileName, CalendarDate fallbackDate);

  private:
    struct State;
    std::unique_ptr<State> state_;
};

// Reads a page from a file; the fallback date is the file's modification time. Throws
// platform::EInOutError naming the file when it cannot be opened or read.
Snapshot readSnapshot(const std::filesystem::path& file);

// The same from bytes already in memory (a page handed over by a browser).
Snapshot snapshotFromBytes(std::string fileName, std::string_view bytes, CalendarDate fallbackDate);

}  // namespace history
