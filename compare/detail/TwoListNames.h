#pragma once
// The names of the two lists a comparison pairs, in one name index.

#include <array>
#include <cstdint>
#include <vector>

#include "compare/NameIndex.h"

namespace compare::detail {

// Where a name occurs on either of two lists.
struct NameSides {
    // Per side: the first entry bearing the name (or, for a repeated name, what the
    // index's user keeps in `groupStart`), and how many entries bear it.
    std::array<std::uint32_t, 2> first{UINT32_MAX, UINT32_MAX};
    std::array<std::uint32_t, 2> count{0, 0};
};

// The distinct names of two lists (side 0 and side 1) in one index. Each name knows how
// often it occurs on either side and where, so that an entry finds the entries of its
// name on the other side without a second lookup.
class TwoListNames {
  public:
    static constexpr std::uint32_t kNone = UINT32_MAX;
    using Key = NameSides;

    explicit TwoListNames(std::size_t expectedNames) : names_(expectedNames) {}

    // hashName of the names of `count` entries, `nameOf(i)` giving the name of entry i: a
    // pass of its own, which needs nothing of the index (the two sides' may run at once).
    template <class NameOf>
    static std::vector<std::uint32_t> hashesOf(std::uint32_t count, const NameOf& nameOf) {
        std::vector<std::uint32_t> hashes(count);
        for (std::uint32_t i = 0; i < count; ++i)
            hashes[i] = hashName(nameOf(i));
        return hashes;
    }

    // Adds the entries of `side`, `nameOf(i)` giving the name of entry i and `hashes` their
    // hashesOf.
    template <class NameOf>
    void addSide(int side, const std::vector<std::uint32_t>& hashes, const NameOf& nameOf) {
        const auto s = static_cast<std::size_t>(side);
        const auto count = static_cast<std::uint32_t>(hashes.size());
        keyOf_[s].resize(count);
        occurrence_[s].resize(count);
        const auto remap = [this](const std::vector<std::uint32_t>& movedTo) {
            for (auto& keys : keyOf_) {
                for (std::uint32_t& key : keys)
                    key = key < movedTo.size() ? movedTo[key] : key;
            }
        };
        for (std::uint32_t i = 0; i < count; ++i) {
            names_.prefetchAhead(
                i, count, [&hashes](std::uint32_t k) { return hashes[k]; },
                [&nameOf](std::uint32_t k) { return nameOf(k).size(); });
            const std::uint32_t at = names_.insert(nameOf(i), hashes[i], remap).place;
            NameSides& sides = names_.value(at);
            const std::uint32_t occurrence = ++sides.count[s];
            if (occurrence == 1) {
                sides.first[s] = i;
                ++singles_[s];
            } else if (occurrence == 2) {
                --singles_[s];
            }
            keyOf_[s][i] = at;
            occurrence_[s][i] = occurrence;
        }
    }

    // How many entries of `side` bear a name met more than once there.
    std::size_t repeatedEntries(int side) const {
        const auto s = static_cast<std::size_t>(side);
        return keyOf_[s].size() - singles_[s];
    }

    std::uint32_t keyOf(int side, std::uint32_t entry) const {
        return keyOf_[static_cast<std::size_t>(side)][entry];
    }
    const Key& key(std::uint32_t key) const { return names_.value(key); }
    // For a name met more than once on `side`, room for where its user lists the name's
    // entries; its first entry is no longer kept.
    std::uint32_t& groupStart(int side, std::uint32_t key) {
        return names_.value(key).first[static_cast<std::size_t>(side)];
    }
    [[gnu::always_inline]] void prefetchKey(std::uint32_t key) const { names_.prefetchValue(key); }
    // 1, 2, ... for the occurrences of a name on its side.
    std::uint32_t occurrence(int side, std::uint32_t entry) const {
        return occurrence_[static_cast<std::size_t>(side)][entry];
    }

  private:
    NameIndex<NameSides> names_;
    std::array<std::vector<std::uint32_t>, 2> keyOf_;
    std::array<std::vector<std::uint32_t>, 2> occurrence_;
    std::array<std::size_t, 2> singles_{0, 0};  // names met once, per side
};

}  // namespace compare::detail
