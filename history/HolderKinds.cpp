/*
 * Classifies holders by name into kinds. Each rule pairs a kind with a word or phrase, and a name
 * gets the kind of the lowest-indexed rule found in it as whole words, or Person when none is
 * found. User rules, read from text by parseKindRules, come before the shipped rules, so a user
 * rule outranks a shipped one. HolderKinds indexes its rules by first byte and by which byte pairs
 * can start a phrase, so kindOf tries rules only at word starts whose first two bytes fit some
 * phrase. kindBreakdownOf runs kindOf over a snapshot to count holders and shares per kind.
 */
#include "history/HolderKinds.h"

#include "compare/TypedName.h"

namespace history {
namespace {

struct KindNames {
    std::string_view key;
    std::string_view caption;
};

// By HolderKind.
constexpr std::array<KindNames, kHolderKindCount> kKindNames = {{
    {"custody", "Kastodi ra\xe8uni"},
    {"fund", "Fondovi"},
    {"bank", "Banke"},
    {"state",
     "Dr\x9e"
     "ava"},
    {"company",
     "Preduze\xe6"
     "a"},
    {"person",
     "Fizi\xe8"
     "ka lica"},
}};

// Windows-1250 letters: Š Ś Ť Ž Ź, their small forms, Ł Ą Ş Ż ł ą ş Ľ ľ ż and 0xC0-0xFE
// but × and ÷.
constexpr bool isCp1250Letter(unsigned char byte) {
    constexpr std::string_view kLettersBelowC0 =
        "\x8a\x8c\x8d\x8e\x8f\x9a\x9c\x9d\x9e\x9f\xa3\xa5\xaa\xaf\xb3\xb9\xba\xbc\xbe\xbf";
    // From 0xC0 up, every byte is a letter except the two excluded; below that, only the listed
    // bytes are. ASCII is handled by kWordBytes, not here.
    if (byte >= 0xC0)
        return byte != 0xD7 && byte != 0xF7;
    return kLettersBelowC0.find(static_cast<char>(byte)) != std::string_view::npos;
}

constexpr size_t kByteValues = 256;

// Letters and digits, by byte value.
constexpr std::array<bool, kByteValues> kWordBytes = [] {
    // Built at compile time: ASCII digits and letters plus the Windows-1250 letters above 0x7F;
    // blanks, punctuation and control bytes are not word bytes.
    std::array<bool, kByteValues> bytes{};
    for (size_t b = 0; b < kByteValues; ++b) {
        const auto byte = static_cast<unsigned char>(b);
        bytes[b] = byte < 0x80 ? (byte >= '0' && byte <= '9') || (byte >= 'A' && byte <= 'Z') ||
                                     (byte >= 'a' && byte <= 'z')
                               : isCp1250Letter(byte);
    }
    return bytes;
}();

bool isWordByte(char c) {
    return kWordBytes[static_cast<unsigned char>(c)];
}

// `phrase` stands at `at` of `name`, ending at the end or before a byte that is no letter
// or digit (the caller knows that it may start there).
bool endsAsWholeWords(std::string_view name, size_t at, std::string_view phrase) {
    // The phrase must fit before the name's end, and the byte after it must not continue a word,
    // so "AD" does not match at the start of "ADRIA".
    const size_t end = at + phrase.size();
    return end <= name.size() && name.compare(at, phrase.size(), phrase) == 0 &&
           (end == name.size() || !isWordByte(name[end]));
}

bool isBlank(char c) {
    return c == ' ' || c == '\t';
}

std::string_view trimmed(std::string_view text) {
    while (!text.empty() && isBlank(text.front()))
        text.remove_prefix(1);
    // Only the end drops a carriage return, which a CRLF line leaves before its newline.
    while (!text.empty() && (isBlank(text.back()) || text.back() == '\r'))
        text.remove_suffix(1);
    return text;
}

}  // namespace

std::string_view keyOf(HolderKind kind) {
    return kKindNames[static_cast<size_t>(kind)].key;
}

std::optional<HolderKind> kindOfKey(std::string_view key) {
    // Keys compare byte for byte, so case matters; a key that is not in the table gives nullopt.
    for (HolderKind kind : kHolderKinds) {
        if (keyOf(kind) == key)
            return kind;
    }
    return std::nullopt;
}

std::string_view captionOf(HolderKind kind) {
    return kKindNames[static_cast<size_t>(kind)].caption;
}

const std::vector<KindRule>& shippedKindRules() {
    // HolderKinds appends these after the user rules; among them, an earlier entry beats a later
    // one when both match the same name.
    static const std::vector<KindRule> rules = {
        {HolderKind::Custody, "KASTODI"},    {HolderKind::Custody, "ZBIRNI RA\xc8UN"},
        {HolderKind::Custody, "CUSTODY"},    {HolderKind::Fund, "FOND"},
        {HolderKind::Bank, "BANKA"},         {HolderKind::State, "REPUBLIKA SRBIJA"},
        {HolderKind::State, "AP VOJVODINA"}, {HolderKind::State, "GRAD"},
        {HolderKind::State, "OP\x8aTINA"},   {HolderKind::State, "AGENCIJA"},
        {HolderKind::Company, "A.D."},       {HolderKind::Company, "AD"},
        {HolderKind::Company, "D.O.O."},     {HolderKind::Company, "DOO"},
        {HolderKind::Company, "LTD"},        {HolderKind::Company, "GMBH"},
        {HolderKind::Company, "S.A."},
    };
    return rules;
}

KindRulesParse parseKindRules(std::string_view utf8Text) {
    constexpr std::string_view kByteOrderMark = "\xef\xbb\xbf";
    // A UTF-8 byte order mark is skipped so that it is not read as part of the first kind.
    if (utf8Text.starts_with(kByteOrderMark))
        utf8Text.remove_prefix(kByteOrderMark.size());
    KindRulesParse result;
    size_t lineNumber = 0;
    while (!utf8Text.empty()) {
        ++lineNumber;
        // A last line without a newline runs to the end of the text. Line numbers count every
        // line, blank and comment lines included, so messages point into the text as written.
        const size_t end = std::min(utf8Text.find('\n'), utf8Text.size());
        const std::string_view line = trimmed(utf8Text.substr(0, end));
        utf8Text.remove_prefix(std::min(end + 1, utf8Text.size()));
        if (line.empty() || line.front() == '#')
            continue;
        // Any bad line fails the whole parse: the result then holds no rules, only the message.
        const auto fail = [&](const std::string& what) {
            return KindRulesParse{{}, "line " + std::to_string(lineNumber) + ": " + what};
        };
        const size_t blank = line.find_first_of(" \t");
        // The kind ends at the first blank or tab. The phrase is the rest of the line, converted
        // by compare::nameOfTypedText; a line whose phrase converts to empty is rejected.
        if (blank == std::string_view::npos || !compare::isValidUtf8(line))
            return fail("expected a kind, a blank and a word or phrase");
        const std::string_view key = line.substr(0, blank);
        const std::optional<HolderKind> kind = kindOfKey(key);
        if (!kind) {
            return fail("unknown kind '" + std::string(key) +
                        "' (custody, fund, bank, state, company or person)");
        }
        std::string phrase = compare::nameOfTypedText(line.substr(blank + 1));
        if (phrase.empty())
            return fail("expected a kind, a blank and a word or phrase");
        result.rules.push_back({*kind, std::move(phrase)});
    }
    return result;
}

bool containsWholeWords(std::string_view name, std::string_view phrase) {
    if (phrase.empty())
        return false;
    // Steps one byte past each find, so overlapping occurrences are also tried; a match needs the
    // start of the name or a non-word byte before it.
    for (size_t at = name.find(phrase); at != std::string_view::npos;
         at = name.find(phrase, at + 1)) {
        if ((at == 0 || !isWordByte(name[at - 1])) && endsAsWholeWords(name, at, phrase))
            return true;
    }
    return false;
}

HolderKinds::HolderKinds(std::vector<KindRule> userRules) : rules_(std::move(userRules)) {
    const std::vector<KindRule>& shipped = shippedKindRules();
    rules_.insert(rules_.end(), shipped.begin(), shipped.end());
    // One flag per (first byte, second byte) pair. A one-byte phrase marks all 256 second bytes of
    // its first byte; a longer phrase marks only its own pair, so "AD" marks only ('A','D').
    startingPairs_.assign(kByteValues * kByteValues, false);
    for (std::uint32_t r = 0; r < rules_.size(); ++r) {
        const std::string& phrase = rules_[r].phrase;
        if (phrase.empty())
            continue;
        const auto first = static_cast<unsigned char>(phrase[0]);
        // Rule indices are pushed in ascending order, which lets firstRuleAt stop at the first
        // index that is not below `before`.
        rulesByFirstByte_[first].push_back(r);
        for (size_t second = 0; second < kByteValues; ++second) {
            if (phrase.size() == 1 || static_cast<unsigned char>(phrase[1]) == second)
                startingPairs_[first * kByteValues + second] = true;
        }
    }
}

size_t HolderKinds::firstRuleAt(std::string_view name, size_t at, size_t before) const {
    // Tries only the rules that start with this byte and have an index below `before`; it returns
    // the first that matches here as whole words, or `before` itself.
    for (std::uint32_t r : rulesByFirstByte_[static_cast<unsigned char>(name[at])]) {
        if (r >= before)
            break;
        if (endsAsWholeWords(name, at, rules_[r].phrase))
            return r;
    }
    return before;
}

HolderKind HolderKinds::kindOf(std::string_view name) const {
    // The first rule that matches anywhere: the least index matching at any place.
    size_t found = rules_.size();
    bool mayStart = true;  // at the start, or after a byte that is no letter or digit
    // Stops once rule 0 is found, since no rule can beat it. A later place can only lower `found`:
    // with shipped rules only, "BANKA FOND" first finds BANKA at 0, then FOND at 6, which comes
    // earlier in the list, so the name counts as a fund.
    for (size_t at = 0; at < name.size() && found > 0; ++at) {
        if (mayStart) {
            // Past the last byte, the second byte is taken as 0; a one-byte phrase marks every
            // second byte, so it still passes the pair check at the end of a name.
            const size_t next = at + 1 < name.size() ? static_cast<unsigned char>(name[at + 1]) : 0;
            if (startingPairs_[static_cast<unsigned char>(name[at]) * kByteValues + next])
                found = firstRuleAt(name, at, found);
        }
        // Set after the check, so it tells whether the next position starts a word.
        mayStart = !isWordByte(name[at]);
    }
    return found < rules_.size() ? rules_[found].kind : HolderKind::Person;
}

KindBreakdown kindBreakdownOf(const Snapshot& snapshot, const HolderKinds& kinds) {
    KindBreakdown breakdown{};
    for (size_t e = 0; e < snapshot.entries.size(); ++e) {
        const std::int64_t count = snapshot.entries[e].Cnt;
        KindFigures& figures = breakdown[static_cast<size_t>(kinds.kindOf(snapshot.name(e)))];
        // Only entries with a positive count add to the holders, but every count is added to the
        // shares.
        if (count > 0)
            ++figures.holders;
        figures.shares += count;
    }
    return breakdown;
}

}  // namespace history
