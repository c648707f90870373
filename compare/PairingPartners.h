#pragma once
// Who the pairing of two lists settles on, by index: what the pairing records on the lists
// as position numbers (PairOrd), here as entries, so that a history can follow a holder.

#include <cstdint>
#include <vector>

#include "compare/CRHoV_Util.h"

namespace compare {

inline constexpr std::uint32_t kNoPartner = UINT32_MAX;

struct PairingPartners {
    // For each old entry, the last new entry that pairs with it (its PairOrd/PairCnt).
    std::vector<std::uint32_t> ofOld;
    // For each new entry, the last old entry that pairs with it (its PairOrd/PairCnt).
    std::vector<std::uint32_t> ofNew;
};

// Numbers repeated names on both lists (DupNo) and finds every entry's partner exactly as
// CompareFirmaArrays pairs them; the pairing fields of the lists are left as they are.
PairingPartners pairFirmaArrays(TMy_FirmaArray& oldList, TMy_FirmaArray& newList);

}  // namespace compare
