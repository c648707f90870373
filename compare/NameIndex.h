#pragma once
// Open-addressing hash indexes for finding holders by name in lists of up to millions of
// entries, for the comparison's pairing and the history's tracks alike. Their speed
// depends on memory more than on instructions: a lookup is a slot read and a name
// compare, two places the caches rarely hold.

#include <cstdint>
#include <cstring>
#include <functional>
#include <string_view>
#include <vector>

namespace compare {

inline std::uint32_t hashName(std::string_view name) {
    const std::uint64_t h = std::hash<std::string_view>{}(name);
    return static_cast<std::uint32_t>(h ^ (h >> 32));
}

[[gnu::always_inline]] inline std::size_t mixBits(std::uint64_t h) {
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

// The one index of names for every part that finds holders by name: an open-addressing
// table of names held elsewhere (they must stay in place while it lives), each with a
// value. A slot points at its name, so a lookup reads the slot and the name and nothing
// else, and loops over a list can ask for both ahead.
template <class Value>
class NameIndex {
  public:
    static constexpr std::uint32_t kNone = UINT32_MAX;

    // `expectedNames`: the distinct names likely; the index grows past them when needed.
    explicit NameIndex(std::size_t expectedNames = 0) : slots_(capacityFor(expectedNames)) {}

    // The place of `name` (`hash` = hashName(name)), or kNone.
    std::uint32_t find(std::string_view name, std::uint32_t hash) const {
        const Slot& slot = slots_[probe(name, hash)];
        return slot.name == nullptr ? kNone : static_cast<std::uint32_t>(&slot - slots_.data());
    }

    struct Found {
        std::uint32_t place;
        bool added;  // the name was new: its value is a default one
    };
    // The place of `name`, taken for it when it is new. When the index has to grow, the
    // names move: `moved(movedTo)` is told where each old place went first.
    template <class Moved>
    Found insert(std::string_view name, std::uint32_t hash, const Moved& moved) {
        if ((used_ + 1) * 5 > slots_.size() * 4)
            moved(grow());
        const std::size_t at = probe(name, hash);
        Slot& slot = slots_[at];
        const bool added = slot.name == nullptr;
        if (added) {
            // An empty name may have no address; any will do for it.
            slot.name = name.empty() ? "" : name.data();
            slot.sizeAndTag = sizeAndTagOf(name.size(), hash);
            ++used_;
        }
        return {static_cast<std::uint32_t>(at), added};
    }
    Found insert(std::string_view name, std::uint32_t hash) {
        return insert(name, hash, [](const std::vector<std::uint32_t>&) {});
    }

    Value& value(std::uint32_t place) { return slots_[place].value; }
    const Value& value(std::uint32_t place) const { return slots_[place].value; }
    std::size_t size() const { return used_; }

    // Asks the memory for the first slot a lookup of `hash` reads. The prefetches are
    // always inlined: a function that only prefetches looks free of effects to the
    // optimiser, which then drops the calls.
    [[gnu::always_inline]] void prefetch(std::uint32_t hash) const {
        __builtin_prefetch(&slots_[startOf(hash)]);
    }
    // Asks for the name in the first slot a lookup of `hash` reads, once that slot is
    // cached, when it may be the name looked up (mostly it is). Only that slot is read:
    // a loop that does nothing but prefetch may be dropped by the compiler.
    [[gnu::always_inline]] void prefetchName(std::uint32_t hash, std::size_t size) const {
        const Slot& slot = slots_[startOf(hash)];
        if (slot.name != nullptr && slot.sizeAndTag == sizeAndTagOf(size, hash))
            __builtin_prefetch(slot.name);
    }
    // In a loop that looks up or adds names one after another, step `i` of `count`: asks
    // for the slot of the step kSlotAhead on and for the name of the step kNameAhead on,
    // so that each is cached when its step comes. `hashOf(k)` and `sizeOf(k)` give step
    // k's hash and name size.
    static constexpr std::uint32_t kSlotAhead = 16;
    static constexpr std::uint32_t kNameAhead = 8;
    template <class HashOf, class SizeOf>
    [[gnu::always_inline]] void prefetchAhead(std::uint32_t i, std::uint32_t count,
                                              const HashOf& hashOf, const SizeOf& sizeOf) const {
        if (i + kSlotAhead < count)
            prefetch(hashOf(i + kSlotAhead));
        if (i + kNameAhead < count)
            prefetchName(hashOf(i + kNameAhead), sizeOf(i + kNameAhead));
    }
    [[gnu::always_inline]] void prefetchValue(std::uint32_t place) const {
        __builtin_prefetch(&slots_[place]);
    }

  private:
    static constexpr std::uint64_t kHugeName = std::uint64_t{1} << 63;

    struct Slot {
        const char* name = nullptr;  // nullptr: a free slot
        // The name's size, and 31 bits of its hash for a quick reject (kHugeName and the
        // size for a name of 4 GiB or more): equal fields mean equal sizes.
        std::uint64_t sizeAndTag = 0;
        Value value{};
    };

    static std::uint64_t sizeAndTagOf(std::size_t size, std::uint32_t hash) {
        if (static_cast<std::uint64_t>(size) > UINT32_MAX)
            return kHugeName | size;
        return (std::uint64_t{hash & 0x7FFFFFFF} << 32) | size;
    }
    static std::size_t sizeOf(const Slot& slot) {
        return static_cast<std::size_t>(slot.sizeAndTag & kHugeName ? slot.sizeAndTag & ~kHugeName
                                                                    : slot.sizeAndTag & UINT32_MAX);
    }
    [[gnu::always_inline]] std::size_t startOf(std::uint32_t hash) const {
        return mixBits(hash & 0x7FFFFFFF) & (slots_.size() - 1);
    }

    // The slot holding `name`, or the free slot where it would go.
    std::size_t probe(std::string_view name, std::uint32_t hash) const {
        const std::uint64_t wanted = sizeAndTagOf(name.size(), hash);
        const std::size_t mask = slots_.size() - 1;
        for (std::size_t at = startOf(hash);; at = (at + 1) & mask) {
            const Slot& slot = slots_[at];
            if (slot.name == nullptr || (slot.sizeAndTag == wanted &&
                                         std::memcmp(slot.name, name.data(), name.size()) == 0))
                return at;
        }
    }

    // Twice the slots; returns where each old slot went.
    std::vector<std::uint32_t> grow() {
        std::vector<Slot> old(slots_.size() * 2);
        old.swap(slots_);
        std::vector<std::uint32_t> movedTo(old.size(), kNone);
        for (std::size_t from = 0; from < old.size(); ++from) {
            if (old[from].name == nullptr)
                continue;
            const std::size_t at =
                probe(std::string_view(old[from].name, sizeOf(old[from])), hashOfSlot(old[from]));
            slots_[at] = old[from];
            movedTo[from] = static_cast<std::uint32_t>(at);
        }
        return movedTo;
    }
    static std::uint32_t hashOfSlot(const Slot& slot) {
        if (slot.sizeAndTag & kHugeName)
            return hashName(std::string_view(slot.name, sizeOf(slot)));
        return static_cast<std::uint32_t>(slot.sizeAndTag >> 32);
    }

    std::vector<Slot> slots_;
    std::size_t used_ = 0;
};

// An open-addressing hash index from a (group, number) key to a 32-bit value, growing as
// keys come: a name's number and a holding (up to 54 bits with its sign) do not share one
// 64-bit word.
class KeyIndex {
  public:
    // The value stored for (`group`, `number`), inserted as `initial` when absent.
    std::uint32_t& at(std::uint32_t group, std::int64_t number, std::uint32_t initial) {
        Slot* slot = &find(group, number);
        if (!slot->used) {
            // At most one slot in two is taken: mostly absent keys are looked up, and
            // their probe runs to a free slot stay short.
            if (++used_ * 2 > slots_.size()) {
                grow();
                slot = &find(group, number);
            }
            *slot = {number, group, initial, true};
        }
        return slot->value;
    }

    const std::uint32_t* get(std::uint32_t group, std::int64_t number) const {
        const Slot& slot = find(group, number);
        return slot.used ? &slot.value : nullptr;
    }

  private:
    struct Slot {
        std::int64_t number = 0;
        std::uint32_t group = 0;
        std::uint32_t value = 0;
        bool used = false;
    };

    Slot& find(std::uint32_t group, std::int64_t number) const {
        const std::size_t mask = slots_.size() - 1;
        const std::uint64_t mixed = static_cast<std::uint64_t>(number) * 0x9E3779B97F4A7C15ull ^
                                    (std::uint64_t{group} << 32 | group);
        for (std::size_t i = mixBits(mixed) & mask;; i = (i + 1) & mask) {
            Slot& slot = slots_[i];
            if (!slot.used || (slot.number == number && slot.group == group))
                return slot;
        }
    }

    void grow() {
        std::vector<Slot> old(slots_.size() * 2);
        old.swap(slots_);
        for (const Slot& slot : old) {
            if (slot.used)
                find(slot.group, slot.number) = slot;
        }
    }

    mutable std::vector<Slot> slots_{16};
    std::size_t used_ = 0;
};

}  // namespace compare
