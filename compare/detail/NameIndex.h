#pragma once
// Open-addressing hash indexes for pairing lists of hundreds of thousands of holders. Their
// speed depends on memory more than on instructions: a lookup is a slot read and a name
// compare, two places the caches rarely hold, so loops over a list ask for both ahead.

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <functional>
#include <string_view>
#include <vector>

namespace compare::detail {

inline std::uint32_t hashName(std::string_view name) {
    const std::uint64_t h = std::hash<std::string_view>{}(name);
    return static_cast<std::uint32_t>(h ^ (h >> 32));
}

inline std::size_t mixBits(std::uint64_t h) {
    // The finaliser of splitmix64: every input bit reaches every low output bit.
    h = (h ^ (h >> 30)) * 0xBF58476D1CE4E5B9ull;
    h = (h ^ (h >> 27)) * 0x94D049BB133111EBull;
    return static_cast<std::size_t>(h ^ (h >> 31));
}

inline std::size_t capacityFor(std::size_t keys) {
    // At most four keys in five slots: linear probing stays short, the table small.
    std::size_t capacity = 16;
    while (capacity * 4 < keys * 5)
        capacity *= 2;
    return capacity;
}

// The distinct names of two lists (side 0 and side 1) in one table. Each name is a key
// that knows how often it occurs on either side and where, so that an entry finds the
// entries of its name on the other side without a second lookup. The table refers to the
// names where they lie: they must stay in place while it lives.
class TwoListNames {
  public:
    static constexpr std::uint32_t kNone = UINT32_MAX;

    struct Key {
        const char* name = nullptr;  // nullptr: a free slot
        // The name's size, and 31 bits of its hash for a quick reject (kHugeName and the
        // size for a name of 4 GiB or more): equal fields mean equal sizes.
        std::uint64_t sizeAndTag = 0;
        // Per side: the first entry bearing the name (or, for a repeated name, what its
        // user keeps in `groupStart`), and how many entries bear it.
        std::array<std::uint32_t, 2> first{kNone, kNone};
        std::array<std::uint32_t, 2> count{0, 0};
    };

    // `expectedNames`: the distinct names likely; the table grows past them when needed.
    explicit TwoListNames(std::size_t expectedNames) : slots_(capacityFor(expectedNames)) {}

    // Adds the next `count` entries of `side`, `nameOf(i)` giving the name of entry i.
    template <class NameOf>
    void addSide(int side, std::uint32_t count, const NameOf& nameOf) {
        auto& keys = keyOf_[static_cast<std::size_t>(side)];
        auto& occurrences = occurrence_[static_cast<std::size_t>(side)];
        std::vector<std::uint32_t> hashes(count);
        for (std::uint32_t i = 0; i < count; ++i)
            hashes[i] = tagOf(hashName(nameOf(i)));
        keys.resize(count);
        occurrences.resize(count);
        // Three steps apart: ask for the slot, then for the name the slot names, then
        // read both.
        constexpr std::uint32_t kSlotAhead = 16;
        constexpr std::uint32_t kNameAhead = 8;
        for (std::uint32_t i = 0; i < count; ++i) {
            if (i + kSlotAhead < count)
                __builtin_prefetch(&slots_[startOf(hashes[i + kSlotAhead])]);
            if (i + kNameAhead < count)
                prefetchName(hashes[i + kNameAhead], nameOf(i + kNameAhead).size());
            const std::size_t at = insert(nameOf(i), hashes[i]);
            Key& key = slots_[at];
            const bool newName = key.count[0] == 0 && key.count[1] == 0;
            const std::uint32_t occurrence = ++key.count[static_cast<std::size_t>(side)];
            if (occurrence == 1) {
                key.first[static_cast<std::size_t>(side)] = i;
                ++singles_[static_cast<std::size_t>(side)];
            } else if (occurrence == 2) {
                --singles_[static_cast<std::size_t>(side)];
            }
            keys[i] = static_cast<std::uint32_t>(at);
            occurrences[i] = occurrence;
            if (newName && ++used_ * 5 > slots_.size() * 4)
                grow();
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
    const Key& key(std::uint32_t key) const { return slots_[key]; }
    // For a name met more than once on `side`, room for where its user lists the name's
    // entries; its first entry is no longer kept.
    std::uint32_t& groupStart(int side, std::uint32_t key) {
        return slots_[key].first[static_cast<std::size_t>(side)];
    }
    void prefetchKey(std::uint32_t key) const { __builtin_prefetch(&slots_[key]); }
    // 1, 2, ... for the occurrences of a name on its side.
    std::uint32_t occurrence(int side, std::uint32_t entry) const {
        return occurrence_[static_cast<std::size_t>(side)][entry];
    }

  private:
    static constexpr std::uint64_t kHugeName = std::uint64_t{1} << 63;

    static std::uint32_t tagOf(std::uint32_t hash) { return hash & 0x7FFFFFFF; }
    static std::uint64_t sizeAndTag(std::size_t size, std::uint32_t tag) {
        if (static_cast<std::uint64_t>(size) > UINT32_MAX)
            return kHugeName | size;
        return (std::uint64_t{tag} << 32) | size;
    }
    std::size_t startOf(std::uint32_t tag) const { return mixBits(tag) & (slots_.size() - 1); }

    // Asks for the name of the first slot whose tag matches, when that slot is cached.
    void prefetchName(std::uint32_t tag, std::size_t size) const {
        const std::uint64_t wanted = sizeAndTag(size, tag);
        const std::size_t mask = slots_.size() - 1;
        for (std::size_t at = startOf(tag);; at = (at + 1) & mask) {
            const Key& key = slots_[at];
            if (key.name == nullptr)
                return;
            if (key.sizeAndTag == wanted) {
                __builtin_prefetch(key.name);
                return;
            }
        }
    }

    // The slot of `name`, taken for it when it is new.
    std::size_t insert(std::string_view name, std::uint32_t tag) {
        const std::uint64_t wanted = sizeAndTag(name.size(), tag);
        const std::size_t mask = slots_.size() - 1;
        for (std::size_t at = startOf(tag);; at = (at + 1) & mask) {
            Key& key = slots_[at];
            if (key.name == nullptr) {
                // An empty name may have no address; any will do for it.
                key.name = name.empty() ? "" : name.data();
                key.sizeAndTag = wanted;
                return at;
            }
            if (key.sizeAndTag == wanted && std::memcmp(key.name, name.data(), name.size()) == 0)
                return at;
        }
    }

    // Twice the slots; the keys move, so the entries' keys follow them.
    void grow() {
        std::vector<Key> old(slots_.size() * 2);
        old.swap(slots_);
        const std::size_t mask = slots_.size() - 1;
        std::vector<std::uint32_t> movedTo(old.size(), kNone);
        for (std::size_t from = 0; from < old.size(); ++from) {
            const Key& key = old[from];
            if (key.name == nullptr)
                continue;
            const std::size_t size = key.sizeAndTag & kHugeName ? key.sizeAndTag & ~kHugeName
                                                                : key.sizeAndTag & UINT32_MAX;
            const std::uint32_t tag = key.sizeAndTag & kHugeName
                                          ? tagOf(hashName(std::string_view(key.name, size)))
                                          : static_cast<std::uint32_t>(key.sizeAndTag >> 32);
            std::size_t at = startOf(tag);
            while (slots_[at].name != nullptr)
                at = (at + 1) & mask;
            slots_[at] = key;
            movedTo[from] = static_cast<std::uint32_t>(at);
        }
        for (auto& keys : keyOf_) {
            for (std::uint32_t& key : keys)
                key = movedTo[key];
        }
    }

    std::vector<Key> slots_;
    std::size_t used_ = 0;
    std::array<std::vector<std::uint32_t>, 2> keyOf_;
    std::array<std::vector<std::uint32_t>, 2> occurrence_;
    std::array<std::size_t, 2> singles_{0, 0};  // names met once, per side
};

// An open-addressing hash index from a 64-bit key to a 32-bit value, growing as keys come.
class KeyIndex {
  public:
    // The value stored for `key`, inserted as `initial` when absent.
    std::uint32_t& at(std::uint64_t key, std::uint32_t initial) {
        Slot* slot = &find(key);
        if (!slot->used) {
            // At most one slot in two is taken: mostly absent keys are looked up, and
            // their probe runs to a free slot stay short.
            if (++used_ * 2 > slots_.size()) {
                grow();
                slot = &find(key);
            }
            *slot = {key, initial, true};
        }
        return slot->value;
    }

    const std::uint32_t* get(std::uint64_t key) const {
        if (slots_.empty())
            return nullptr;
        const Slot& slot = find(key);
        return slot.used ? &slot.value : nullptr;
    }

  private:
    struct Slot {
        std::uint64_t key = 0;
        std::uint32_t value = 0;
        bool used = false;
    };

    Slot& find(std::uint64_t key) const {
        const std::size_t mask = slots_.size() - 1;
        for (std::size_t i = mixBits(key) & mask;; i = (i + 1) & mask) {
            Slot& slot = slots_[i];
            if (!slot.used || slot.key == key)
                return slot;
        }
    }

    void grow() {
        std::vector<Slot> old(std::max<std::size_t>(16, slots_.size() * 2));
        old.swap(slots_);
        for (const Slot& slot : old) {
            if (slot.used)
                find(slot.key) = slot;
        }
    }

    mutable std::vector<Slot> slots_{16};
    std::size_t used_ = 0;
};

}  // namespace compare::detail
