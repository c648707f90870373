/*
 * Turns a saved register page into a Snapshot in one pass. Fed bytes go to a decoder, and each
 * decoded piece goes to the row scanner, the page head, the byte hash and a byte count together.
 * finish then takes the date from the page head, the file name or a fallback, in that order. It
 * packs the names, and it takes each percentage from the page's cell, or computes it from the
 * total shares when the cell does not convert. expectPageSize and feed come before finish.
 */
#include "history/Snapshot.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <memory>
#include <new>
#include <utility>

#include "compare/PageFile.h"
#include "compare/PageHead.h"
#include "compare/ReaderMessages.h"
#include "compare/RegisterPageScanner.h"
#include "compare/SavedPageDecoder.h"
#include "platform/FileOpen.h"
#include "platform/InOutError.h"
#include "platform/PathText.h"

namespace history {
namespace {

// A fast 64-bit hash of a byte stream fed in pieces of any size: the stream is cut into
// 32-byte blocks wherever the pieces end, so equal streams give equal hashes. Four lanes
// mix a block's four words independently, so that a gigabyte of pages is not one long
// chain of multiplications.
class ByteHash {
  public:
    void feed(std::string_view bytes) {
        length_ += bytes.size();
        // A partial block left by the last piece is completed first. Feeding 3 bytes and then 30
        // mixes one block and keeps 1 byte, just as feeding 33 bytes at once does.
        if (filled_ != 0) {
            const size_t taken = std::min(bytes.size(), kBlock - filled_);
            std::memcpy(pending_ + filled_, bytes.data(), taken);
            filled_ += taken;
            bytes.remove_prefix(taken);
            if (filled_ < kBlock)
                return;
            mixBlock(pending_);
            filled_ = 0;
        }
        while (bytes.size() >= kBlock) {
            mixBlock(bytes.data());
            bytes.remove_prefix(kBlock);
        }
        std::memcpy(pending_, bytes.data(), bytes.size());
        filled_ = bytes.size();
    }
    std::uint64_t value() const {
        // The length, each lane and the bytes of an unfinished block all enter the result, so a
        // trailing partial block still counts.
        std::uint64_t h = length_ * 0x9E3779B97F4A7C15ull;
        for (std::uint64_t lane : lanes_)
            h = finish(h ^ lane);
        for (size_t i = 0; i < filled_; ++i)
            h = (h ^ static_cast<unsigned char>(pending_[i])) * 0x100000001B3ull;
        return finish(h);
    }

  private:
    static constexpr size_t kBlock = 32;

    // Shifts and multiplies spread every input bit over the whole word.
    static std::uint64_t finish(std::uint64_t h) {
        h = (h ^ (h >> 30)) * 0xBF58476D1CE4E5B9ull;
        h = (h ^ (h >> 27)) * 0x94D049BB133111EBull;
        return h ^ (h >> 31);
    }
    void mixBlock(const char* block) {
        for (size_t lane = 0; lane < 4; ++lane) {
            std::uint64_t word = 0;
            std::memcpy(&word, block + 8 * lane, 8);  // any byte order: only equality matters
            lanes_[lane] = (lanes_[lane] ^ word) * 0x100000001B3ull;
            lanes_[lane] ^= lanes_[lane] >> 29;
        }
    }

    std::uint64_t lanes_[4] = {0xCBF29CE484222325ull, 0x84222325CBF29CE4ull, 0x9E3779B97F4A7C15ull,
                               0xC2B2AE3D27D4EB4Full};
    char pending_[kBlock] = {};
    size_t filled_ = 0;
    std::uint64_t length_ = 0;
};

std::string_view baseName(std::string_view path) {
    const size_t slash = path.find_last_of("/\\");
    return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

CalendarDate modificationDate(const std::filesystem::path& file) {
    std::error_code error;
    const auto written = std::filesystem::last_write_time(file, error);
    // A file whose time cannot be read gets a default-constructed date.
    if (error)
        return {};
#if defined(_LIBCPP_VERSION) && _LIBCPP_VERSION < 170000
    // Older libc++ (Emscripten's) has no to_sys; its file clock counts from 1970 as the
    // system clock does.
    const auto sinceEpoch = written.time_since_epoch();
#else
    const auto sinceEpoch = std::chrono::file_clock::to_sys(written).time_since_epoch();
#endif
    // floor rounds times before 1970 down, so one second before the epoch is day -1.
    const auto days = std::chrono::floor<std::chrono::days>(sinceEpoch).count();
    return CalendarDate::fromDayNumber(days);
}

}  // namespace

std::optional<double> parsePercent(std::string_view text) {
    std::int64_t whole = 0;
    std::int64_t fraction = 0;
    std::int64_t scale = 1;
    bool separator = false;
    int digits = 0;
    for (char c : text) {
        if (c == ',' || c == '.') {
            if (separator)
                return std::nullopt;
            separator = true;
        } else if (c >= '0' && c <= '9') {
            // At most 15 digits keeps whole and fraction under 10^15, so the int64 arithmetic
            // cannot overflow and both convert to double exactly. For example, "12,5" gives whole
            // 12, fraction 5 and scale 10, which is 12.5.
            if (++digits > 15)
                return std::nullopt;
            if (separator) {
                fraction = fraction * 10 + (c - '0');
                scale *= 10;
            } else {
                whole = whole * 10 + (c - '0');
            }
        } else {
            return std::nullopt;
        }
    }
    // A text with no digits does not convert. This covers "" and "," alone, while ",5" gives 0.5.
    if (digits == 0)
        return std::nullopt;
    // Whole and fraction as integers, so "25,0000" is exactly 25.
    return static_cast<double>(whole) + static_cast<double>(fraction) / static_cast<double>(scale);
}

compare::TMy_FirmaArray Snapshot::firmaArray() const {
    compare::TMy_FirmaArray list(entries.size());
    for (size_t i = 0; i < entries.size(); ++i) {
        list[i].Ord = entries[i].Ord;
        list[i].Cnt = entries[i].Cnt;
        list[i].Name = name(i);
    }
    return list;
}

namespace {

// Exact while the sum fits 64 bits; past that (counts near 2^53 on a long page) the sum
// is carried on as a double, which is all the percentages need.
double totalSharesOf(const compare::TMy_FirmaArray& rows) {
    std::int64_t exactTotal = 0;
    for (size_t i = 0; i < rows.size(); ++i) {
        std::int64_t sum = 0;
        // On overflow, row i itself is added again by the double loop, since i has not advanced
        // yet.
        if (__builtin_add_overflow(exactTotal, rows[i].Cnt, &sum)) {
            double total = static_cast<double>(exactTotal);
            for (; i < rows.size(); ++i)
                total += static_cast<double>(rows[i].Cnt);
            return total;
        }
        exactTotal = sum;
    }
    return static_cast<double>(exactTotal);
}

}  // namespace

// The decoder's callback captures this, so State lives behind a unique_ptr, whose address stays
// fixed when the builder moves.
struct SnapshotBuilder::State {
    compare::RegisterPageScanner scanner;
    compare::PageHead head;
    ByteHash hash;
    std::uintmax_t byteCount = 0;
    // The page's date, its rows and the identical-page test all read the decoded page.
    compare::SavedPageDecoder decoder{[this](std::string_view page) {
        scanner.feed(page);
        head.feed(page);
        hash.feed(page);
        byteCount += page.size();
    }};
};

SnapshotBuilder::SnapshotBuilder() : state_(std::make_unique<State>()) {
    // finish reads a percentage cell for every row and takes the names in one string, so these are
    // set before any byte is fed.
    state_->scanner.keepPercentCells();
    state_->scanner.keepNamesTogether();
}

SnapshotBuilder::~SnapshotBuilder() = default;

void SnapshotBuilder::expectPageSize(std::uintmax_t bytes) {
    state_->scanner.expectPageSize(bytes);
}

void SnapshotBuilder::feed(std::string_view bytes) {
    state_->decoder.feed(bytes);
}

Snapshot SnapshotBuilder::finish(std::string fileName, CalendarDate fallbackDate) {
    // Flushes what the decoder still holds into the scanner, head and hash before they are read
    // below.
    state_->decoder.finish();
    Snapshot snapshot;
    if (auto stated = state_->head.statedDate()) {
        snapshot.date = *stated;
        snapshot.dateSource = DateSource::Page;
    } else if (auto named = dateInFileName(baseName(fileName))) {
        snapshot.date = *named;
        snapshot.dateSource = DateSource::FileName;
    } else {
        snapshot.date = fallbackDate;
        snapshot.dateSource = DateSource::ModificationTime;
    }
    snapshot.fileName = std::move(fileName);
    snapshot.byteCount = state_->byteCount;
    snapshot.contentHash = state_->hash.value();

    compare::TMy_FirmaArray rows = state_->scanner.finish();
    snapshot.tableReadWhole = state_->scanner.readWhole();
    const std::vector<std::string> percentCells = state_->scanner.takePercentCells();
    snapshot.names = state_->scanner.takeNames();
    // In room of their own size: the room taken ahead, left among the pages an archive
    // keeps, would add up to more than the copy costs.
    snapshot.names.shrink_to_fit();
    const std::vector<size_t> nameEnds = state_->scanner.takeNameEnds();
    const double totalShares = totalSharesOf(rows);
    snapshot.entries.resize(rows.size());
    size_t converted = 0;
    for (size_t i = 0; i < rows.size(); ++i) {
        SnapshotEntry& entry = snapshot.entries[i];
        // Each name starts where the one before ended, and the first starts at 0. Offsets are
        // 32-bit, so all the names together must fit that range.
        entry.nameOffset = static_cast<std::uint32_t>(i == 0 ? 0 : nameEnds[i - 1]);
        entry.Ord = rows[i].Ord;
        entry.Cnt = rows[i].Cnt;
        if (auto percent = parsePercent(percentCells[i])) {
            entry.percent = *percent;
            ++converted;
        } else if (totalShares > 0) {
            entry.percent = 100.0 * static_cast<double>(rows[i].Cnt) / totalShares;
        }
    }
    // A page with no rows counts as Page, since 0 converted equals 0 rows.
    snapshot.percentSource = converted == rows.size() ? PercentSource::Page
                             : converted == 0         ? PercentSource::Computed
                                                      : PercentSource::Mixed;
    return snapshot;
}

Snapshot snapshotFromBytes(std::string fileName, std::string_view bytes,
                           CalendarDate fallbackDate) {
    SnapshotBuilder builder;
    // The whole size is known up front and handed to the scanner before the only feed.
    builder.expectPageSize(bytes.size());
    builder.feed(bytes);
    return builder.finish(std::move(fileName), fallbackDate);
}

Snapshot readSnapshot(const std::filesystem::path& file) {
    SnapshotBuilder builder;
    compare::readPageFile(
        file, [&](std::uintmax_t size) { builder.expectPageSize(size); },
        [&](std::string_view piece) { builder.feed(piece); });
    try {
        // Only finish is guarded here. Running out of memory while building the snapshot is
        // reported as a read failure of this file, with ENOMEM.
        return builder.finish(platform::utf8Of(file), modificationDate(file));
    } catch (const std::bad_alloc&) {
        throw platform::EInOutError(
            platform::fileErrorText(compare::messages::kReadFailed, file, ENOMEM));
    }
}

}  // namespace history
