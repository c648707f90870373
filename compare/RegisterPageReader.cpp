// Reading a saved register page: a line scanner, not an HTML parser. It skips the page
// up to the last column heading of the shareholder table, collects the tag lines up to
// the page's "back" link, groups them by five and takes three cells of each group.

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <new>
#include <vector>

#include "compare/CRHoV_Util.h"
#include "compare/PageFile.h"
#include "compare/PageHead.h"
#include "compare/ReaderMessages.h"
#include "compare/RegisterPageScanner.h"
#include "compare/SavedPageDecoder.h"
#include "compare/detail/NameText.h"
#include "compare/detail/RegisterPageCells.h"
#include "platform/ByteScan.h"
#include "platform/FileOpen.h"
#include "platform/InOutError.h"
#include "platform/SystemErrorText.h"

namespace compare {
namespace {

using platform::findEitherOfTwo;

// The lead bytes of those pairs: 0xC4 and 0xC5.
constexpr unsigned char kPairLeads = 0xC4;

// The UTF-8 forms of Ć Č Š Đ Ž become their single Windows-1250 bytes, in place. No byte
// written can start or end another of these pairs, so one pass equals replacing them in
// turn. The runs between lead bytes move as a whole.
void replaceCapitalPairs(std::string& text) {
    char* const bytes = text.data();
    const size_t size = text.size();
    size_t write = 0;
    size_t read = 0;
    while (true) {
        const size_t lead = findEitherOfTwo(bytes, read, size, kPairLeads);
        if (write != read)
            std::memmove(bytes + write, bytes + read, lead - read);
        write += lead - read;
        if (lead == size)
            break;
        const char replacement =
            lead + 1 < size ? detail::capitalOfPair(static_cast<unsigned char>(bytes[lead]),
                                                    static_cast<unsigned char>(bytes[lead + 1]))
                            : '\0';
        bytes[write++] = replacement != 0 ? replacement : bytes[lead];
        read = lead + (replacement != 0 ? 2 : 1);
    }
    text.resize(write);
}

constexpr std::string_view kStartMarker = "% OD UKUPNE EMISIJE";  // compared upper-cased
constexpr std::string_view kEndMarker = "[POVRATAK";
constexpr size_t kPositionItem = 1;
constexpr size_t kNameItem = 2;
constexpr size_t kSharesItem = 3;
constexpr size_t kPercentItem = 4;

bool isBlankOrControl(char c) {
    return static_cast<unsigned char>(c) <= 32;
}

std::string_view trimmed(std::string_view text) {
    while (!text.empty() && isBlankOrControl(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && isBlankOrControl(text.back()))
        text.remove_suffix(1);
    return text;
}

// Lines count as upper-cased: a-z become A-Z, every other byte stays. The markers are
// found without converting the line.
char upperAscii(char c) {
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

// `marker` is upper-case and starts with a byte that is not a letter.
bool containsIgnoringAsciiCase(std::string_view line, std::string_view marker) {
    size_t at = 0;
    while ((at = line.find(marker[0], at)) != std::string_view::npos) {
        if (line.size() - at < marker.size())
            return false;
        size_t i = 1;
        while (i < marker.size() && upperAscii(line[at + i]) == marker[i])
            ++i;
        if (i == marker.size())
            return true;
        ++at;
    }
    return false;
}

// Empties `text`, giving back its memory when a huge line or cell made it large (a
// page's usual lines keep their buffer for the next).
constexpr size_t kKeptCapacity = 1 << 16;

void releaseIfLarge(std::string& text) {
    if (text.capacity() > kKeptCapacity)
        std::string().swap(text);
    else
        text.clear();
}

bool keepsItemText(size_t itemIndex) {
    return itemIndex == kPositionItem || itemIndex == kNameItem || itemIndex == kSharesItem;
}

}  // namespace

namespace detail {

std::string_view textBetweenTags(std::string_view item) {
    const size_t close = platform::findByte(item.data(), 0, item.size(), '>');
    if (close != item.size())
        item.remove_prefix(close + 1);
    const size_t open = platform::findByte(item.data(), 0, item.size(), '<');
    if (open == item.size())
        return {};
    return item.substr(0, open);
}

}  // namespace detail

namespace {

// Trimming before the replacement gives what trimming after it gives: the replacement
// neither makes nor takes bytes up to 32.
std::string_view trimmedCellText(std::string_view item) {
    return trimmed(detail::textBetweenTags(item));
}

// The cell text of an item that should hold a number: the letter mapping of GetCellText
// cannot make digits, so the text between the tags, trimmed, converts the same.
std::string_view cellTextOfNumber(std::string_view item) {
    return trimmedCellText(item);
}

}  // namespace

namespace detail {

// The name a name cell's item gives, read as the page's characters are (see makeName).
std::string nameOfCell(std::string_view item, bool pageIsUtf8) {
    std::string name(trimmedCellText(item));
    makeName(name, pageIsUtf8);
    return name;
}

}  // namespace detail

namespace {

// An optional sign and one or more decimal digits whose value is at most kPositiveLimit
// (kNegativeLimit with a minus); with kSkipDots, as the text without its dots would
// convert, without making that text.
template <bool kSkipDots, std::int64_t kPositiveLimit, std::int64_t kNegativeLimit>
std::optional<std::int64_t> parseDecimal(std::string_view text) {
    bool atStart = true;
    bool negative = false;
    bool haveDigits = false;
    std::int64_t value = 0;
    std::int64_t limit = kPositiveLimit;
    for (char c : text) {
        if (kSkipDots && c == '.')
            continue;
        if (atStart) {
            atStart = false;
            if (c == '+' || c == '-') {
                negative = c == '-';
                if (negative)
                    limit = kNegativeLimit;
                continue;
            }
        }
        if (c < '0' || c > '9')
            return std::nullopt;
        haveDigits = true;
        value = value * 10 + (c - '0');
        if (value > limit)
            return std::nullopt;
    }
    if (!haveDigits)
        return std::nullopt;
    return negative ? -value : value;
}

// Positions: 32-bit, with their dots skipped.
std::optional<std::int32_t> parsePosition(std::string_view text) {
    const auto value = parseDecimal<true, INT32_MAX, std::int64_t{INT32_MAX} + 1>(text);
    return value ? std::optional<std::int32_t>(static_cast<std::int32_t>(*value)) : std::nullopt;
}

}  // namespace

namespace detail {

std::optional<std::int32_t> parseInt32(std::string_view text) {
    const auto value = parseDecimal<false, INT32_MAX, std::int64_t{INT32_MAX} + 1>(text);
    return value ? std::optional<std::int32_t>(static_cast<std::int32_t>(*value)) : std::nullopt;
}

std::optional<std::int64_t> parseShareCount(std::string_view text) {
    return parseDecimal<false, kMaxShareCount, kMaxShareCount>(text);
}

}  // namespace detail

void RegisterPageScanner::appendToPartialLine(std::string_view piece, bool lineEnds) {
    const size_t needed = partialLine_.size() + piece.size();
    if (needed > partialLine_.capacity() && needed > kKeptCapacity) {
        // Only the bytes written take memory, so room for all the page may still bring is
        // cheap; a doubling would hold the line twice while it copies.
        std::uintmax_t room = needed;
        if (!lineEnds && pageSize_ > fedBytes_)
            room += pageSize_ - fedBytes_;
        partialLine_.reserve(static_cast<size_t>(
            std::min<std::uintmax_t>(room, std::max(needed, partialLine_.max_size() / 2))));
    }
    partialLine_.append(piece);
}

void RegisterPageScanner::feed(std::string_view bytes) {
    fedBytes_ += bytes.size();
    utf8Check_.feed(bytes);
    // Where the next "[" of the piece is: only a line reaching it can hold the end marker,
    // so the lines before it are not searched for one.
    size_t nextBracket = 0;
    size_t lineStart = 0;
    while (lineStart < bytes.size()) {
        const size_t lineFeed = platform::findByte(bytes.data(), lineStart, bytes.size(), '\n');
        if (lineFeed == bytes.size()) {
            appendToPartialLine(bytes.substr(lineStart), false);
            break;
        }
        std::string_view line = bytes.substr(lineStart, lineFeed - lineStart);
        if (nextBracket < lineStart)
            nextBracket = std::min(bytes.find('[', lineStart), bytes.size());
        bool mayHoldEndMarker = nextBracket < lineFeed;
        lineStart = lineFeed + 1;
        std::string* owner = nullptr;
        if (!partialLine_.empty()) {
            appendToPartialLine(line, true);
            line = partialLine_;
            owner = &partialLine_;
            mayHoldEndMarker = true;
        }
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        processLine(line, mayHoldEndMarker, owner);
        if (owner)
            releaseIfLarge(partialLine_);
    }
    keepItemsOfPiece();
    reserveAtPace();
}

size_t RegisterPageScanner::entriesAtPace(size_t rows, std::uintmax_t bytes,
                                          std::uintmax_t pageBytes) {
    if (bytes == 0)
        return rows;
    const double atPace =
        static_cast<double>(rows) * (static_cast<double>(pageBytes) / static_cast<double>(bytes));
    const double withMargin = atPace + atPace / 16;
    return withMargin >= static_cast<double>(kMaxPacedEntries)
               ? kMaxPacedEntries
               : std::max(rows, static_cast<size_t>(withMargin));
}

void RegisterPageScanner::reserveAtPace() {
    if (reservedAtPace_ || entries_.size() < kRowsForPace || pageSize_ <= fedBytes_)
        return;
    reservedAtPace_ = true;
    try {
        entries_.reserve(entriesAtPace(entries_.size(), fedBytes_, pageSize_));
        if (namesTogether_) {
            nameEnds_.reserve(entries_.capacity());
            // The names at the same pace, and a sixteenth more, but no more than the bytes
            // to come could hold.
            const double named = static_cast<double>(names_.size());
            const double atPace =
                named * (static_cast<double>(pageSize_) / static_cast<double>(fedBytes_));
            const double most = std::min(named + static_cast<double>(pageSize_ - fedBytes_),
                                         static_cast<double>(names_.max_size()) / 2);
            names_.reserve(static_cast<size_t>(std::min(atPace + atPace / 16, most)));
        }
    } catch (const std::bad_alloc&) {
        // Only a guess from the file's size: without the room the list grows as rows come.
    }
}

TMy_FirmaArray RegisterPageScanner::finish() {
    if (!partialLine_.empty()) {
        processLine(partialLine_, true, &partialLine_);
        releaseIfLarge(partialLine_);
    }
    if (rowItemCount_ == kItemsPerRow)
        emitRow();
    const bool itemsLeftOver = rowItemCount_ != 0;
    rowItemCount_ = 0;
    // How the other names' bytes read depends on the whole page, known only now.
    const bool pageIsUtf8 = utf8Check_.valid();
    for (const size_t index : namesToMake_) {
        TMy_FirmaRecord& entry = entries_[index];
        detail::makeName(entry.Name, pageIsUtf8);
        countIfWithoutPositionOrName(entry.Ord, entry.Name.empty());
    }
    if (namesTogether_ && !namesToMake_.empty())
        placeLateNames();
    namesToMake_ = {};
    readWhole_ = entries_.empty() || (!inside_ && !itemsLeftOver && !headingCollected_ &&
                                      rowsWithoutPositionOrName_ * 2 <= entries_.size());
    return std::move(entries_);
}

void RegisterPageScanner::placeLateNames() {
    size_t lateBytes = 0;
    for (const size_t index : namesToMake_)
        lateBytes += entries_[index].Name.size();
    std::string placed;
    placed.reserve(names_.size() + lateBytes);
    size_t begin = 0;
    auto late = namesToMake_.begin();
    for (size_t i = 0; i < entries_.size(); ++i) {
        const size_t end = nameEnds_[i];
        if (late != namesToMake_.end() && *late == i) {
            placed += entries_[i].Name;
            std::string().swap(entries_[i].Name);
            ++late;
        } else {
            placed.append(names_, begin, end - begin);
        }
        begin = end;
        nameEnds_[i] = placed.size();
    }
    names_ = std::move(placed);
}

void RegisterPageScanner::processLine(std::string_view line, bool mayHoldEndMarker,
                                      std::string* owner) {
    if (!inside_) {
        inside_ = containsIgnoringAsciiCase(line, kStartMarker);
        return;
    }
    const std::string_view content = trimmed(line);
    if (mayHoldEndMarker && containsIgnoringAsciiCase(content, kEndMarker)) {
        inside_ = false;
    } else if (!content.empty() && content[0] == '<' && !content.starts_with("</")) {
        startItem(content, owner);
    } else if (haveItems_) {
        appendToItem(content);
    }
}

namespace {

// "<TH" in any ASCII case followed by ">" or a byte of 32 or less: a heading cell. The
// "H" first: it is what a data cell's "<TD" lacks.
bool startsHeadingCell(std::string_view item) {
    return item.size() > 3 && (item[2] | 0x20) == 'h' && (item[1] | 0x20) == 't' &&
           (item[3] == '>' || isBlankOrControl(item[3]));
}

}  // namespace

void RegisterPageScanner::startItem(std::string_view line, std::string* owner) {
    if (rowItemCount_ == kItemsPerRow)
        emitRow();
    if (!headingCollected_ && startsHeadingCell(line))
        headingCollected_ = true;
    const size_t index = rowItemCount_;
    rowTexts_[index] = {};
    rowOwned_[index] = true;
    if (keepsText(index)) {
        if (!owner) {
            rowTexts_[index] = line;
            rowOwned_[index] = false;
        } else {
            std::string& item = rowItems_[index];
            item.clear();
            if (line.size() > kKeptCapacity) {
                // A huge line collected from several pieces becomes the item where it lies.
                const size_t from = static_cast<size_t>(line.data() - owner->data());
                const size_t count = line.size();
                item.swap(*owner);
                item.erase(from + count);
                item.erase(0, from);
            } else {
                item.append(line);
            }
            rowTexts_[index] = item;
        }
    }
    ++rowItemCount_;
    haveItems_ = true;
}

void RegisterPageScanner::appendToItem(std::string_view line) {
    const size_t last = rowItemCount_ - 1;
    if (!keepsText(last))
        return;
    std::string& item = rowItems_[last];
    if (!rowOwned_[last]) {
        item.assign(rowTexts_[last]);
        rowOwned_[last] = true;
    }
    item.append(line);
    rowTexts_[last] = item;
}

void RegisterPageScanner::keepItemsOfPiece() {
    for (size_t i = 0; i < rowItemCount_; ++i) {
        if (!rowOwned_[i]) {
            rowItems_[i].assign(rowTexts_[i]);
            rowTexts_[i] = rowItems_[i];
            rowOwned_[i] = true;
        }
    }
}

void RegisterPageScanner::emitRow() {
    TMy_FirmaRecord entry;
    entry.Cnt = detail::parseShareCount(cellTextOfNumber(rowTexts_[kSharesItem])).value_or(0);
    entry.Ord = parsePosition(cellTextOfNumber(rowTexts_[kPositionItem])).value_or(0);
    // The name now, while its bytes are at hand, when it reads the same in either kind of
    // page; otherwise its text as saved, of which finish() makes the name.
    bool nameMade = false;
    const size_t nameStart = names_.size();
    std::string& nameItem = rowItems_[kNameItem];
    if (rowOwned_[kNameItem] && nameItem.size() > kKeptCapacity) {
        // A huge name becomes the entry's name where it lies, not in a copy.
        detail::keepCellText(nameItem);
        // The line's room beyond the name (the rest of the page, the bytes the cell text
        // lost) is given back only where it is large: giving it back copies the name, which
        // is then held twice for a moment.
        if (nameItem.capacity() - nameItem.size() > nameItem.size() / 8)
            nameItem.shrink_to_fit();
        entry.Name = std::move(nameItem);
        nameItem = std::string();
    } else {
        const std::string_view text = trimmedCellText(rowTexts_[kNameItem]);
        // A huge one waits: trying it first would take room for it that a name it cannot
        // make leaves unused.
        nameMade = text.size() <= kKeptCapacity &&
                   detail::appendNameOfEitherPage(text, namesTogether_ ? names_ : entry.Name);
        if (!nameMade)
            entry.Name = text;
    }
    if (!nameMade)
        namesToMake_.push_back(entries_.size());
    else
        countIfWithoutPositionOrName(
            entry.Ord, namesTogether_ ? names_.size() == nameStart : entry.Name.empty());
    if (namesTogether_)
        nameEnds_.push_back(names_.size());
    entries_.push_back(std::move(entry));
    if (keepPercent_)
        percentCells_.emplace_back(cellTextOfNumber(rowTexts_[kPercentItem]));
    for (std::string& item : rowItems_)
        releaseIfLarge(item);
    rowTexts_ = {};
    rowItemCount_ = 0;
}

void RegisterPageScanner::countIfWithoutPositionOrName(std::int32_t position, bool nameEmpty) {
    if (position == 0 || nameEmpty)
        ++rowsWithoutPositionOrName_;
}

bool RegisterPageScanner::keepsText(size_t itemIndex) const {
    return keepsItemText(itemIndex) || (keepPercent_ && itemIndex == kPercentItem);
}

std::string GetCellText(std::string_view item) {
    std::string text(trimmedCellText(item));
    replaceCapitalPairs(text);
    return text;
}

namespace detail {

void keepCellText(std::string& item) {
    const std::string_view kept = trimmedCellText(item);
    if (kept.empty()) {
        item.clear();
        return;
    }
    const size_t from = static_cast<size_t>(kept.data() - item.data());
    const size_t count = kept.size();
    item.erase(from + count);
    item.erase(0, from);
}

void makeCellText(std::string& item) {
    keepCellText(item);
    replaceCapitalPairs(item);
}

}  // namespace detail

namespace {

TMy_FirmaArray readPage(const std::filesystem::path& fileName, PageHead* head, bool* readWhole) {
    RegisterPageScanner scanner;
    // The scanner (with its UTF-8 check) and the page head see the page as decoded.
    SavedPageDecoder decoder([&](std::string_view page) {
        scanner.feed(page);
        if (head)
            head->feed(page);
    });
    readPageFile(
        fileName, [&](std::uintmax_t size) { scanner.expectPageSize(size); },
        [&](std::string_view piece) { decoder.feed(piece); });
    decoder.finish();
    TMy_FirmaArray entries = scanner.finish();
    if (readWhole)
        *readWhole = scanner.readWhole();
    if (head)
        head->setPageIsUtf8(scanner.pageIsUtf8());
    return entries;
}

}  // namespace

TMy_FirmaArray ReadFirmaArray(const std::filesystem::path& fileName) {
    return ReadFirmaArray(fileName, nullptr);
}

TMy_FirmaArray ReadFirmaArray(const std::filesystem::path& fileName, PageHead* head,
                              bool* readWhole) {
    try {
        return readPage(fileName, head, readWhole);
    } catch (const std::bad_alloc&) {
        // The entries made of a page too large for the memory: named like a failed read.
        throw platform::EInOutError(
            platform::fileErrorText(messages::kReadFailed, fileName, ENOMEM));
    }
}

}  // namespace compare
