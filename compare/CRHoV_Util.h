#pragma once
// Shareholder entries read from a saved register page, change entries of a comparison,
// and the operations on them.

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace compare {

// The largest number of shares a page's count cell may state, either sign: every count up
// to it is exact as a double too, so workbooks and the browser page show it as read.
inline constexpr std::int64_t kMaxShareCount = (std::int64_t{1} << 53) - 1;

// One row of a register page's shareholder table.
struct TMy_FirmaRecord {
    std::int32_t Ord = 0;      // position number on the page; 0 when not a number
    std::int32_t PairOrd = 0;  // position number of the paired entry in the other list
    std::string Name;          // upper-cased, Windows-1250
    std::int64_t Cnt = 0;      // shares held, within kMaxShareCount; 0 when not a number
    std::int64_t PairCnt = 0;  // shares of the paired entry in the other list
    bool Paired = false;       // new list: an old entry was paired with this one
    std::int32_t DupNo = 0;    // occurrence number of a repeated name (0: the name occurs once)
};
using TMy_FirmaArray = std::vector<TMy_FirmaRecord>;

// One change of holding. The difference of two holdings needs 55 bits.
struct TMy_PromeneRecord {
    std::string Name;
    std::int64_t NumOld = 0;
    std::int64_t NumNew = 0;
    std::int64_t NumDiff = 0;  // NumNew - NumOld
};
using TMy_PromeneArray = std::vector<TMy_PromeneRecord>;

// Reads a saved register page. Throws platform::EInOutError when the file cannot be
// opened or read; a page without a shareholder table gives an empty list.
TMy_FirmaArray ReadFirmaArray(const std::filesystem::path& fileName);
// Also feeds `head`, when given, with the page's bytes as they are read, and sets
// `readWhole`, when given, to whether a page with rows was read whole (see
// RegisterPageScanner::readWhole).
class PageHead;
TMy_FirmaArray ReadFirmaArray(const std::filesystem::path& fileName, PageHead* head,
                              bool* readWhole = nullptr);

// The text content of one collected tag item: between the first ">" and the next "<",
// five UTF-8 capitals turned into their Windows-1250 bytes, trimmed.
std::string GetCellText(std::string_view item);

// Sets DupNo: 0 for a name that occurs once, 1..m on the m occurrences of a repeated name.
void NumberDuplicates(TMy_FirmaArray& list);

void AddPromena(TMy_PromeneArray& list, const std::string& name, std::int64_t numOld,
                std::int64_t numNew);
// The same with a name the caller gives up.
void AddPromena(TMy_PromeneArray& list, std::string&& name, std::int64_t numOld,
                std::int64_t numNew);

// Orders by NumDiff, descending for direction >= 0 and ascending for a negative direction,
// exactly as the long-standing exchange procedure does (it is not stable for equal
// differences: 100 P, 100 Q, 200 R becomes R, Q, P).
void SortPromene(TMy_PromeneArray& list, int direction);

struct ComparisonResult {
    TMy_PromeneArray buyers;   // NumDiff > 0, largest first
    TMy_PromeneArray sellers;  // NumDiff < 0, largest decrease first
};

// Numbers repeated names, pairs the two lists by name (marking the pairs on both lists)
// and returns the ordered buyers and sellers.
ComparisonResult CompareFirmaArrays(TMy_FirmaArray& oldList, TMy_FirmaArray& newList);

// The same, for lists that go on only to FillRedosled: the name of an old entry that the
// ranking shows by its partner's equal name moves into its change instead of being
// copied, so that a page of a few huge names is not held a third time. The changes come
// in list order; orderChanges orders them (FillRedosled may fill meanwhile: the two share
// nothing).
ComparisonResult unorderedChangesForTables(TMy_FirmaArray& oldList, TMy_FirmaArray& newList);

// Orders buyers and sellers as CompareFirmaArrays gives them.
void orderChanges(ComparisonResult& changes);

}  // namespace compare
