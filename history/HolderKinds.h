#pragma once
// Kinds of holder told from the name: rules, each a kind and a word or phrase that marks
// it, tried in order on the name as the reader gives it; the first whose phrase stands in
// the name as whole words wins, and a name no rule matches is a person's.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "history/Snapshot.h"

namespace history {

enum class HolderKind : std::uint8_t { Custody, Fund, Bank, State, Company, Person };
inline constexpr size_t kHolderKindCount = 6;
inline constexpr std::array<HolderKind, kHolderKindCount> kHolderKinds = {
    HolderKind::Custody, HolderKind::Fund,    HolderKind::Bank,
    HolderKind::State,   HolderKind::Company, HolderKind::Person};

// "custody", "fund", "bank", "state", "company", "person": the keys of the rules files.
std::string_view keyOf(HolderKind kind);
std::optional<HolderKind> kindOfKey(std::string_view key);
// "Kastodi računi", "Fondovi", ... (Windows-1250).
std::string_view captionOf(HolderKind kind);

struct KindRule {
    HolderKind kind = HolderKind::Person;
    std::string phrase;  // Windows-1250, as names are
};

// The rules the program ships, in the order they are tried.
const std::vector<KindRule>& shippedKindRules();

// A user's rules from a UTF-8 text: one a line, the kind's key, a blank and the phrase
// (put through the name pipeline); blank lines and lines starting with "#" are skipped.
struct KindRulesParse {
    std::vector<KindRule> rules;
    std::string error;  // "line 3: ..." when a line is not a rule; then no rules
};
KindRulesParse parseKindRules(std::string_view utf8Text);

// True when `phrase` stands in `name` as whole words: at the start or after a byte that
// is neither a letter (A-Z, a-z, a Windows-1250 letter) nor a digit, and ending at the end
// or before one.
bool containsWholeWords(std::string_view name, std::string_view phrase);

class HolderKinds {
  public:
    // The user's rules are tried before the shipped ones.
    explicit HolderKinds(std::vector<KindRule> userRules = {});
    HolderKind kindOf(std::string_view name) const;
    const std::vector<KindRule>& rules() const { return rules_; }

  private:
    // The first rule before `before` whose phrase stands at `at`; `before` when none does.
    size_t firstRuleAt(std::string_view name, size_t at, size_t before) const;

    std::vector<KindRule> rules_;
    // The rules whose phrase starts with a byte, in order: a name is read once, trying at
    // each place a phrase may start only the rules that can start there.
    std::array<std::vector<std::uint32_t>, 256> rulesByFirstByte_;
    // Which pairs of first and second bytes some phrase starts with (any second byte for a
    // phrase of one byte): most places in a name are passed over on one look at it.
    std::vector<bool> startingPairs_;
};

struct KindFigures {
    std::int64_t holders = 0;  // entries with more than 0 shares
    std::int64_t shares = 0;   // the sum of their counts
};
using KindBreakdown = std::array<KindFigures, kHolderKindCount>;  // by HolderKind

KindBreakdown kindBreakdownOf(const Snapshot& snapshot, const HolderKinds& kinds);

}  // namespace history
