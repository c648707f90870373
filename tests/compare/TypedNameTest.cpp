#include <gtest/gtest.h>

#include <string>

#include "compare/TypedName.h"

namespace compare {
namespace {

struct SearchCase {
    const char* what;   // the case's name
    std::string typed;  // UTF-8
    std::string name;   // Windows-1250, as the grids hold it
    bool found;
};

class NameSearch : public testing::TestWithParam<SearchCase> {};

TEST_P(NameSearch, FindsAPartOfTheName) {
    EXPECT_EQ(nameHolds(GetParam().name, nameOfTypedText(GetParam().typed)), GetParam().found);
}

const std::string kPetrovicMarko = "PETROVI\xC6 MARKO";

INSTANTIATE_TEST_SUITE_P(
    Cases, NameSearch,
    testing::Values(SearchCase{"SmallLetters", "petrovi\xC4\x87", kPetrovicMarko, true},
                    SearchCase{"NoDiacriticIsNotTheLetter", "PETROVIC", kPetrovicMarko, false},
                    SearchCase{"Cyrillic",
                               "\xD0\xBF\xD0\xB5\xD1\x82\xD1\x80\xD0\xBE\xD0\xB2\xD0\xB8\xD1\x9B",
                               kPetrovicMarko, true},
                    SearchCase{"Reference", "petrovi&#263; m", kPetrovicMarko, true},
                    SearchCase{"NoBreakSpace", "vi\xC4\x87\xC2\xA0mar", kPetrovicMarko, true},
                    SearchCase{"BlanksAround", "  marko ", kPetrovicMarko, true},
                    SearchCase{"InsideAWord", "ROVI\xC4\x86 M", kPetrovicMarko, true},
                    SearchCase{"AnotherName", "jovanovi\xC4\x87", kPetrovicMarko, false},
                    SearchCase{"NothingTyped", " ", kPetrovicMarko, false}),
    [](const testing::TestParamInfo<SearchCase>& row) { return std::string(row.param.what); });

}  // namespace
}  // namespace compare
