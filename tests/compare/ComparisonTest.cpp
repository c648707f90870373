/*
 * Checks how holder lists are numbered for repeats and paired into buyers and sellers. `holders`
 * builds the input lists and `describe` turns a change list into one string, so each expectation
 * checks both which changes appear and their order. `CompareFirmaArrays` writes pairing fields
 * (`DupNo`, `PairOrd`, `PairCnt`, `Paired`) into the lists it is given, so the tests read those
 * fields back after the call. The random test holds these fields and both change lists to
 * `reference::compareFirmaArrays`, run on identical copies of the same input.
 */
#include <gtest/gtest.h>

#include <random>

#include "ReferenceComparison.h"
#include "compare/CRHoV_Util.h"

namespace compare {
namespace {

// Ordinals run from 1 in the order given, so a case can name an old entry by its place; every
// other field keeps its default.
TMy_FirmaArray holders(std::initializer_list<std::pair<const char*, std::int32_t>> entries) {
    TMy_FirmaArray list;
    std::int32_t ord = 0;
    for (const auto& [name, count] : entries) {
        TMy_FirmaRecord r;
        r.Ord = ++ord;
        r.Name = name;
        r.Cnt = count;
        list.push_back(r);
    }
    return list;
}

// Each change becomes "Name:old>new " with a trailing blank, so an empty list gives an empty
// string and two lists match only in the same order.
std::string describe(const TMy_PromeneArray& list) {
    std::string out;
    for (const auto& e : list) {
        out += e.Name + ":" + std::to_string(e.NumOld) + ">" + std::to_string(e.NumNew) + " ";
    }
    return out;
}

// A name met more than once numbers its occurrences 1, 2, 3 in list order, and a name met once
// gets 0: A at places 0, 2, 4 gives 1, 2, 3; B at 1 and 5 gives 1, 2; C gives 0.
TEST(NumberDuplicates, NumbersEachOccurrenceOfARepeatedName) {
    TMy_FirmaArray list = holders({{"A", 1}, {"B", 1}, {"A", 2}, {"C", 1}, {"A", 3}, {"B", 9}});
    NumberDuplicates(list);
    std::vector<std::int32_t> numbers;
    for (const auto& e : list)
        numbers.push_back(e.DupNo);
    EXPECT_EQ(numbers, (std::vector<std::int32_t>{1, 1, 2, 0, 3, 2}));
}

// In the last case, 0x8A and 0x9A are distinct bytes, and "A B" differs from "A  B" by one blank,
// so every one of these names is both bought and sold.
TEST(CompareFirmaArrays, PairsAsTheFullWalkDoes) {
    struct Case {
        const char* what;
        TMy_FirmaArray oldList;
        TMy_FirmaArray newList;
        const char* buyers;
        const char* sellers;
    } cases[] = {
        {"identical lists", holders({{"A", 10}, {"B", 20}}), holders({{"A", 10}, {"B", 20}}), "",
         ""},
        {"holder left and holder at zero are both sellers", holders({{"A", 10}, {"B", 20}}),
         holders({{"B", 0}}), "", "B:20>0 A:10>0 "},
        {"only new, and only new with zero", holders({}), holders({{"N", 5}, {"Z", 0}}), "N:0>5 ",
         ""},
        {"once old, twice new, no equal count", holders({{"A", 10}}), holders({{"A", 3}, {"A", 4}}),
         "A:0>4 A:0>3 ", "A:10>0 "},
        {"two new partners: the later one decides", holders({{"A", 10}, {"A", 7}}),
         holders({{"A", 10}, {"A", 10}}), "A:7>10 ", ""},
        {"letter case beyond ASCII and blanks keep names apart", holders({{"A B", 1}, {"\x8a", 2}}),
         holders({{"A  B", 1}, {"\x9a", 2}}), "\x9a:0>2 A  B:0>1 ", "\x8a:2>0 A B:1>0 "},
    };
    for (auto& c : cases) {
        const ComparisonResult result = CompareFirmaArrays(c.oldList, c.newList);
        EXPECT_EQ(describe(result.buyers), c.buyers) << c.what;
        EXPECT_EQ(describe(result.sellers), c.sellers) << c.what;
    }
}

// Both old and new hold two A entries with 5 shares each, so nothing changes.
TEST(CompareFirmaArrays, RepeatedNameWithEqualHoldingsPairsWithTheLaterOldOccurrence) {
    TMy_FirmaArray oldList = holders({{"A", 5}, {"A", 5}});
    TMy_FirmaArray newList = holders({{"A", 5}, {"A", 5}});
    const ComparisonResult result = CompareFirmaArrays(oldList, newList);
    EXPECT_TRUE(result.buyers.empty());
    EXPECT_TRUE(result.sellers.empty());
    // `holders` gave the old entries ordinals 1 and 2, so 2 names the second old A for both new
    // entries.
    EXPECT_EQ(newList[0].PairOrd, 2);
    EXPECT_EQ(newList[1].PairOrd, 2);
    EXPECT_TRUE(newList[0].Paired);
}

// Random lists checked against the quadratic walk: few names and few holdings, so that
// repeats and equal counts abound (also names met too often to be searched entry by
// entry); and lists whose names together outgrow the room the
// name table starts with, shared only in part.
TEST(CompareFirmaArrays, MatchesTheQuadraticWalkOnRandomLists) {
    // `maxLength` bounds each list's length, drawn from 0 upward, so empty lists are also tried.
    struct Case {
        const char* what;
        int rounds;
        int maxLength;
        int oldNames[2];  // names are drawn from [first, last]
        int newNames[2];
    } cases[] = {
        {"few names", 500, 40, {0, 5}, {0, 5}},
        {"names met dozens of times", 100, 120, {0, 1}, {0, 2}},
        {"names outgrowing the table", 40, 300, {0, 399}, {200, 599}},
    };
    // A fixed seed makes a failing round repeat on every run.
    std::mt19937 random(7);
    for (const Case& c : cases) {
        for (int round = 0; round < c.rounds; ++round) {
            auto randomList = [&](const int(&names)[2]) {
                TMy_FirmaArray list;
                const int length = std::uniform_int_distribution<int>(0, c.maxLength)(random);
                for (int i = 0; i < length; ++i) {
                    TMy_FirmaRecord r;
                    // About one entry in four gets ordinal 0, drawn when the value from 0 to 3 is
                    // 0, so repeated zero ordinals are compared too.
                    r.Ord = std::uniform_int_distribution<int>(0, 3)(random) == 0 ? 0 : i + 1;
                    const int name = std::uniform_int_distribution<int>(names[0], names[1])(random);
                    // Numbers below 26 become one letter, and the rest become "N" and the number,
                    // so every number in a range is a distinct name.
                    r.Name = name < 26 ? std::string(1, static_cast<char>('A' + name))
                                       : "N" + std::to_string(name);
                    // Only the counts 0, 100, 200, 300 and 400 occur, so equal holdings and zero
                    // holdings are common.
                    r.Cnt = std::uniform_int_distribution<std::int32_t>(0, 4)(random) * 100;
                    list.push_back(r);
                }
                return list;
            };
            TMy_FirmaArray oldFast = randomList(c.oldNames);
            TMy_FirmaArray newFast = randomList(c.newNames);
            // The copies are taken before either call, because each call writes pairing fields
            // into its own lists and both must start from the same input.
            TMy_FirmaArray oldSlow = oldFast;
            TMy_FirmaArray newSlow = newFast;
            const ComparisonResult fast = CompareFirmaArrays(oldFast, newFast);
            const ComparisonResult slow = reference::compareFirmaArrays(oldSlow, newSlow);
            SCOPED_TRACE(std::string(c.what) + ", round " + std::to_string(round));
            ASSERT_EQ(describe(fast.buyers), describe(slow.buyers));
            ASSERT_EQ(describe(fast.sellers), describe(slow.sellers));
            // The fields written into the inputs must agree entry by entry, not only the change
            // lists.
            for (size_t i = 0; i < oldFast.size(); ++i) {
                ASSERT_EQ(oldFast[i].DupNo, oldSlow[i].DupNo) << "old " << i;
                ASSERT_EQ(oldFast[i].PairOrd, oldSlow[i].PairOrd) << "old " << i;
                ASSERT_EQ(oldFast[i].PairCnt, oldSlow[i].PairCnt) << "old " << i;
            }
            for (size_t i = 0; i < newFast.size(); ++i) {
                ASSERT_EQ(newFast[i].DupNo, newSlow[i].DupNo) << "new " << i;
                ASSERT_EQ(newFast[i].Paired, newSlow[i].Paired) << "new " << i;
                ASSERT_EQ(newFast[i].PairOrd, newSlow[i].PairOrd) << "new " << i;
                ASSERT_EQ(newFast[i].PairCnt, newSlow[i].PairCnt) << "new " << i;
            }
        }
    }
}

// The differences of 4294967295 lie outside the 32-bit range, so `NumDiff` must hold them exactly
// in 64 bits.
TEST(CompareFirmaArrays, DifferenceOfExtremeHoldingsIsExact) {
    TMy_FirmaArray oldList = holders({{"A", INT32_MIN}, {"B", INT32_MAX}});
    TMy_FirmaArray newList = holders({{"A", INT32_MAX}, {"B", INT32_MIN}});
    const ComparisonResult result = CompareFirmaArrays(oldList, newList);
    ASSERT_EQ(result.buyers.size(), 1u);
    EXPECT_EQ(result.buyers[0].NumDiff, 4294967295LL);
    ASSERT_EQ(result.sellers.size(), 1u);
    EXPECT_EQ(result.sellers[0].NumDiff, -4294967295LL);
}

}  // namespace
}  // namespace compare
