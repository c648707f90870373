#include <gtest/gtest.h>

#include <string>

#include "history/SourceTexts.h"

namespace history {
namespace {

// The page lists of the window and of the browser page show these words.
TEST(SourceTexts, NameWhereEachDateAndPercentCameFrom) {
    EXPECT_STREQ(dateSourceText(DateSource::Page), "datum sa stranice");
    EXPECT_STREQ(dateSourceText(DateSource::FileName), "datum iz imena datoteke");
    EXPECT_STREQ(dateSourceText(DateSource::ModificationTime), "datum izmene datoteke");
    EXPECT_STREQ(percentSourceText(PercentSource::Page), "");
    EXPECT_STREQ(percentSourceText(PercentSource::Computed), ", % izra\xe8unat");
    EXPECT_STREQ(percentSourceText(PercentSource::Mixed), ", % delom izra\xe8unat");
}

}  // namespace
}  // namespace history
