/*
 * Checks the translated export message table against the export library's own texts. Every message
 * id from zero up to NoRightsInFolder must get a text that differs from the built-in one and keeps
 * the same numbered placeholders. Installing the table as the library's lookup must make formatted
 * messages come out translated.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "workflow/ExportMessageTexts.h"

namespace workflow {
namespace {

using cx::TcxExportMessage;

// Collects the digit of each "%1" or "%2" and sorts them, so "%2 od %1" and "%1 of %2" both give
// "12". Word order may then differ between languages, but a dropped or doubled argument changes
// the result.
std::string placeholders(const std::string& text) {
    std::string found;
    for (std::size_t i = 0; i + 1 < text.size(); ++i) {
        if (text[i] == '%' && (text[i + 1] == '1' || text[i + 1] == '2'))
            found += text[i + 1];
    }
    std::sort(found.begin(), found.end());
    return found;
}

// Every message the export library can raise has a Serbian text that keeps its arguments.
TEST(ExportMessageTexts, TranslateEveryMessageKeepingItsArguments) {
    // Walks the enum by its integer values, which relies on the ids running without gaps from zero
    // to NoRightsInFolder.
    for (int i = 0; i <= static_cast<int>(TcxExportMessage::NoRightsInFolder); ++i) {
        const auto id = static_cast<TcxExportMessage>(i);
        const std::string serbian = exportMessageText(id);
        const std::string english = cx::BuiltInMessage(id);
        EXPECT_NE(serbian, english) << i;
        EXPECT_EQ(placeholders(serbian), placeholders(english)) << i;
    }
}

TEST(ExportMessageTexts, ServeAsTheLibrarysLookup) {
    cx::InitExportSupport(exportMessageText);
    EXPECT_EQ(cx::FormatExportMessage(TcxExportMessage::TooManySheetRows, "105010", "65536"),
              "Tabela bi imala 105010 redova, a Excel radni list prima najvi\x9a"
              "e 65536");
    // Called again without the table, so the lookup installed above does not carry over into later
    // tests.
    cx::InitExportSupport();
}

}  // namespace
}  // namespace workflow
