// The export document model: style records, the style registry, provider classes,
// helpers, system colours and the screen scale.

#include <gtest/gtest.h>

#include <cstring>

#include "export/cxExport.h"
#include "export/cxExportStyleManager.h"
#include "platform/ScreenScale.h"
#include "platform/SystemColors.h"
#include "tests/export/XlsTestSupport.h"

namespace {

using namespace cx;

TEST(ExportHash, OfAbcIs00018823) {
    // A fixed hash of three bytes pins the function's output, so any change to its algorithm shows
    // up here; the registry's checksums are compared against this same function further down.
    EXPECT_EQ(ExportHash("abc", 3), 0x00018823u);
}

TEST(ExportHash, OfNothingIsZero) {
    // With a length of zero no byte is read, and the result is zero.
    EXPECT_EQ(ExportHash("", 0), 0u);
}

// Packed fields are compared by value (unary +): a reference to one may be misaligned.
TEST(DefaultExportStyle, HoldsTheStandardLook) {
    const TcxExportCellStyle& d = DefaultExportStyle();
    EXPECT_EQ(d.Alignment, 1);
    EXPECT_EQ(FontFaceOf(d), "Tahoma");
    // "Tahoma" fills indexes 0 to 5, so every byte from 6 up to kFontFaceSize must be zero; a
    // later registry test shows that bytes past the terminator still make a style distinct.
    for (std::size_t i = 6; i < kFontFaceSize; ++i)
        EXPECT_EQ(d.FontFace[i], 0) << i;
    EXPECT_EQ(d.FontFlags, 0);
    EXPECT_EQ(+d.TextColor, 0x000000);
    EXPECT_EQ(+d.PointSize, 8);
    EXPECT_EQ(+d.CharacterSet, 0);
    // Each edge must be present, one unit wide, and in the same grey that kColorBtnShadow gives
    // below.
    for (const TcxExportEdge edge : d.Edges) {
        EXPECT_FALSE(edge.Omitted);
        EXPECT_EQ(+edge.LineWidth, 1);
        EXPECT_EQ(+edge.LineColor, 0xA0A0A0);
    }
    EXPECT_EQ(d.FillPattern, 1);
    EXPECT_EQ(+d.FillColor, 0xFFFFFF);
    EXPECT_EQ(+d.PatternColor, 0);
}

TEST(SystemColors, StandardWindowsColours) {
    EXPECT_EQ(platform::sysColor(platform::kColorBtnText), 0x000000);
    EXPECT_EQ(platform::sysColor(platform::kColorBtnShadow), 0xA0A0A0);
    EXPECT_EQ(platform::sysColor(platform::kColorWindow), 0xFFFFFF);
    EXPECT_EQ(platform::sysColor(platform::kColorWindowText), 0x000000);
    EXPECT_EQ(platform::sysColor(platform::kColorBtnFace), 0xF0F0F0);
    EXPECT_EQ(platform::sysColor(platform::kColorHighlight), 0xD77800);  // RGB 0,120,215
    // An index outside the known set yields 0 rather than raising.
    EXPECT_EQ(platform::sysColor(99), 0);
}

TEST(ExportColor, ResolvesSystemColoursAndKeepsOthers) {
    // A colour built by systemColor resolves through the platform table, here to the button-face
    // grey. A plain colour such as 0x0000FF comes back unchanged.
    EXPECT_EQ(ExportColor(platform::systemColor(platform::kColorBtnFace)), 0xF0F0F0);
    EXPECT_EQ(ExportColor(static_cast<std::int32_t>(0xFF000010u)), 0xA0A0A0);
    EXPECT_EQ(ExportColor(0x0000FF), 0x0000FF);
}

TEST(ScreenScale, NinetySixDotsPerInchByDefaultAndInjectable) {
    // The default of 96 dots per inch gives a scale of exactly 1.0.
    EXPECT_EQ(platform::screenPixelsPerInch(), 96);
    EXPECT_DOUBLE_EQ(ScreenScale(), 1.0);
    // ScreenScale is read only after MeasureScreenScale has re-read the setting. 120 / 96 gives
    // 1.25.
    platform::setScreenPixelsPerInch(120);
    MeasureScreenScale();
    EXPECT_DOUBLE_EQ(ScreenScale(), 1.25);
    platform::setScreenPixelsPerInch(72);  // below 96 counts as 96
    MeasureScreenScale();
    EXPECT_DOUBLE_EQ(ScreenScale(), 1.0);
    // Restores 96 and measures again, so later tests (the provider's column widths among them) run
    // at scale 1.0.
    platform::setScreenPixelsPerInch(96);
    MeasureScreenScale();
}

// One row of the table: a font character set and the code page CharsetCodePage must return for it.
struct CharsetCase {
    std::int32_t charset;
    unsigned codePage;
};
class CharsetCodePageTest : public ::testing::TestWithParam<CharsetCase> {};
TEST_P(CharsetCodePageTest, MapsCharacterSetToCodePage) {
    EXPECT_EQ(CharsetCodePage(GetParam().charset), GetParam().codePage);
}
// Character sets 0, 1 and 2 all give 0, and 129 and 130 share 949.
INSTANTIATE_TEST_SUITE_P(Table, CharsetCodePageTest,
                         ::testing::Values(CharsetCase{0, 0}, CharsetCase{1, 0}, CharsetCase{2, 0},
                                           CharsetCase{128, 932}, CharsetCase{129, 949},
                                           CharsetCase{130, 949}, CharsetCase{134, 936},
                                           CharsetCase{136, 950}, CharsetCase{161, 1253},
                                           CharsetCase{162, 1254}, CharsetCase{177, 1255},
                                           CharsetCase{178, 1256}, CharsetCase{186, 1257},
                                           CharsetCase{204, 1251}, CharsetCase{222, 874},
                                           CharsetCase{238, 1250}));

TEST(AnsiToWideByCharset, ZeroAndOneUseTheSystemAnsiCodePage) {
    // Character sets 0 and 1 decode 0xE8 exactly as 238 does, to U+010D, so the system ANSI code
    // page here behaves like 1250; 204 picks 1251 instead.
    EXPECT_EQ(AnsiToWideByCharset("\xE8", 0), u"\u010D");
    EXPECT_EQ(AnsiToWideByCharset("\xE8", 1), u"\u010D");
    EXPECT_EQ(AnsiToWideByCharset("\xE8", 238), u"\u010D");
    EXPECT_EQ(AnsiToWideByCharset("\xE8", 204), u"\u0438");  // Cyrillic i in 1251
    // The reverse direction encodes U+010D and U+0161 back to 0xE8 and 0x9A under 238.
    EXPECT_EQ(WideToAnsiByCharset(u"\u010D\u0161", 238), "\xE8\x9A");
}

TEST(HasNonAsciiChar, TrueFromByte128) {
    // 0x7F still counts as ASCII; the first byte at 0x80 or above makes the result true.
    EXPECT_FALSE(HasNonAsciiChar("plain \x7F"));
    EXPECT_TRUE(HasNonAsciiChar("x\x80"));
}

TEST(ExtractFileNamePart, TakesThePartAfterTheLastBackslash) {
    // Only a backslash separates parts, so the dot in "a.b" does not matter. A name without any
    // backslash comes back whole.
    EXPECT_EQ(ExtractFileNamePart(u"C:\\a.b\\name.xls"), u"name.xls");
    EXPECT_EQ(ExtractFileNamePart(u"name.xls"), u"name.xls");
}

TEST(MessageLookup, FillsPlaceholdersAndCanBeReplaced) {
    // The default table fills %1 with the argument.
    EXPECT_EQ(FormatExportMessage(TcxExportMessage::UnsupportedExportType, "7"),
              "Unsupported export type: 7");
    // A replacement lookup serves every message. InitExportSupport() with no argument restores the
    // defaults, which later tests need for their exact English texts.
    InitExportSupport([](TcxExportMessage) { return std::string("translated %1"); });
    EXPECT_EQ(FormatExportMessage(TcxExportMessage::InvalidCellDimension, "x"), "translated x");
    InitExportSupport();
    EXPECT_EQ(MessageLookup(TcxExportMessage::InvalidCellDimension), "Invalid cell dimension");
}

// Each test acquires a registry by its own name and releases it in TearDown, so acquisitions and
// releases stay balanced across tests.
class StyleRegistryTest : public ::testing::Test {
  protected:
    void SetUp() override { registry = TcxExportStyleManager::Acquire("registry-test.xls"); }
    void TearDown() override { registry->Release(); }
    TcxExportStyleManager* registry = nullptr;
};

TEST_F(StyleRegistryTest, SameRecordTwiceGivesSameIndexAndSetsChecksum) {
    TcxExportCellStyle a = xlstest::BaseStyle();
    // Intern writes the checksum into the record passed in, hashed over its first
    // kStyleIdentityBytes bytes. The first entry gets index 0.
    EXPECT_EQ(registry->Intern(a), 0);
    const std::int32_t checksum = a.Checksum;
    EXPECT_EQ(static_cast<std::uint32_t>(checksum), ExportHash(&a, kStyleIdentityBytes));
    // A fresh copy starts with checksum 0. Interning it finds the existing entry, returns 0 again
    // and fills in the same checksum without adding an entry.
    TcxExportCellStyle b = xlstest::BaseStyle();
    EXPECT_EQ(+b.Checksum, 0);
    EXPECT_EQ(registry->Intern(b), 0);
    EXPECT_EQ(+b.Checksum, checksum);
    EXPECT_EQ(registry->EntryCount(), 1);
}

TEST_F(StyleRegistryTest, ByteAfterFontNameTerminatorMakesADistinctStyle) {
    TcxExportCellStyle a = xlstest::BaseStyle();
    TcxExportCellStyle b = xlstest::BaseStyle();
    // Index 20 lies past the "Tahoma" terminator, yet the byte still counts, so the two records
    // get indexes 0 and 1.
    b.FontFace[20] = 'x';
    EXPECT_EQ(registry->Intern(a), 0);
    EXPECT_EQ(registry->Intern(b), 1);
}

TEST_F(StyleRegistryTest, UnknownIndexIsAListError) {
    // An empty registry has no entry 0. After one Intern only index 0 is valid, and both 1 and -1
    // raise EListError.
    EXPECT_THROW(registry->Entry(0), EListError);
    TcxExportCellStyle a = xlstest::BaseStyle();
    registry->Intern(a);
    EXPECT_NO_THROW(registry->Entry(0));
    EXPECT_THROW(registry->Entry(1), EListError);
    EXPECT_THROW(registry->Entry(-1), EListError);
}

TEST_F(StyleRegistryTest, DestroyingARegistryInUseRaises) {
    try {
        // Destroy refuses while the fixture still holds its acquisition. The message is checked
        // word for word, and the use count stays 1, so TearDown's Release still balances.
        registry->Destroy();
        FAIL() << "no exception";
    } catch (const EcxExportData& e) {
        EXPECT_STREQ(e.what(),
                     "The Style Manager is currently being used elsewhere and can not be "
                     "released at this stage");
    }
    EXPECT_EQ(registry->UseCount(), 1);
}

TEST_F(StyleRegistryTest, ThousandsOfDistinctStylesStayDistinctAndFindable) {
    // FillColor differs in each record, so 5000 interns give indexes 0 to 4999 in order.
    // Re-interning the look with FillColor 4321 must find that entry rather than append a new one.
    for (int i = 0; i < 5000; ++i) {
        TcxExportCellStyle s = xlstest::BaseStyle();
        s.FillColor = i;
        ASSERT_EQ(registry->Intern(s), i);
    }
    TcxExportCellStyle again = xlstest::BaseStyle();
    again.FillColor = 4321;
    EXPECT_EQ(registry->Intern(again), 4321);
}

TEST(StyleRegistry, NamesDifferingInLetterCaseShareOneRegistry) {
    // Names are compared regardless of letter case, so both spellings return one registry and its
    // use count becomes 2.
    TcxExportStyleManager* first = TcxExportStyleManager::Acquire("C:\\Dir\\Promena.xls");
    TcxExportCellStyle red = xlstest::BaseStyle();
    red.TextColor = 0xFF;
    EXPECT_EQ(first->Intern(red), 0);
    TcxExportStyleManager* second = TcxExportStyleManager::Acquire("c:\\dir\\PROMENA.XLS");
    EXPECT_EQ(first, second);
    EXPECT_EQ(second->UseCount(), 2);
    // The second acquisition also registered the default style.
    EXPECT_EQ(second->EntryCount(), 2);
    // Entry 1 is the default style; the red style holds entry 0.
    EXPECT_TRUE(SameStyle(second->Entry(1), DefaultExportStyle()));
    // Windows-1250 letters fold too: "Č" (0xC8) and "č" (0xE8).
    TcxExportStyleManager* third = TcxExportStyleManager::Acquire("c:\\dir\\promena.xls");
    TcxExportStyleManager* accented = TcxExportStyleManager::Acquire("\xC8.xls");
    TcxExportStyleManager* accentedLower = TcxExportStyleManager::Acquire("\xE8.xls");
    // The all-lower-case name is a third acquisition of the same registry, and 0xC8 and 0xE8 fold
    // to one registry too.
    EXPECT_EQ(third, first);
    EXPECT_EQ(accented, accentedLower);
    accented->Release();
    accentedLower->Release();
    first->Release();
    second->Release();
    // After these four releases only the third acquisition of the shared registry is left. The
    // accented registry is already gone, since both of its acquisitions were released. Releasing
    // the third removes the shared registry, so the count drops by one.
    const std::size_t before = TcxExportStyleManager::RegistryCount();
    third->Release();
    EXPECT_EQ(TcxExportStyleManager::RegistryCount(), before - 1);
}

// A provider class whose export type number comes from the constructor and whose Create yields an
// empty reference, used to test registration by number.
class OtherProviderClass : public TcxExportProviderClass {
  public:
    explicit OtherProviderClass(int number) : number_(number) {}
    TcxExportProviderRef Create(std::string_view) const override { return {}; }
    int ExportTypeNumber() const override { return number_; }

  private:
    int number_;
};

TEST(TcxExport, TypeOneIsTheExcelProvider) {
    const TcxExportProviderClass& xls = TcxExport::ProviderClassFor(1);
    // Type 1 resolves to the single Excel provider class object, compared by address.
    EXPECT_EQ(&xls, &TcxXLSExportProvider::Class());
    EXPECT_EQ(xls.ExportDescription(), "Export to MS Excel (*.xls)");
}

TEST(TcxExport, SecondClassAnsweringOneIsRefused) {
    OtherProviderClass other(1);
    // A second class claiming number 1 is refused, as are a null pointer and a repeat registration
    // of the Excel class itself. Afterwards type 1 still resolves to the Excel class.
    EXPECT_FALSE(TcxExport::RegisterProviderClass(&other));
    EXPECT_FALSE(TcxExport::RegisterProviderClass(nullptr));
    EXPECT_FALSE(TcxExport::RegisterProviderClass(&TcxXLSExportProvider::Class()));
    EXPECT_EQ(&TcxExport::ProviderClassFor(1), &TcxXLSExportProvider::Class());
}

TEST(TcxExport, UnknownTypeRaisesUnsupportedExportType) {
    try {
        // While no class claims 3, the lookup raises with the number in its message.
        TcxExport::ProviderClassFor(3);
        FAIL() << "no exception";
    } catch (const EcxExportData& e) {
        EXPECT_STREQ(e.what(), "Unsupported export type: 3");
    }
    OtherProviderClass three(3);
    // A class for a free number is accepted and later found by its address, so the registry keeps
    // the pointer. The class must therefore be unregistered before `three` leaves scope; after
    // that the lookup raises again.
    EXPECT_TRUE(TcxExport::RegisterProviderClass(&three));
    EXPECT_EQ(&TcxExport::ProviderClassFor(3), &three);
    TcxExport::UnregisterProviderClass(&three);
    EXPECT_THROW(TcxExport::ProviderClassFor(3), EcxExportData);
}

TEST(TcxExportProviderRef, LastReleaseDestroysTheProviderAndItsTemporaryFile) {
    test::TempDir dir;
    // Creating a provider already places one temporary file in the target folder, before anything
    // is written.
    TcxExportProviderRef ref = TcxExport::CreateProvider(1, (dir.path() / "a.xls").string());
    ASSERT_TRUE(ref);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()),
                            std::filesystem::directory_iterator()),
              1);
    // Asking for the provider's own interface identifier returns the same object, and Adopt wraps
    // that pointer in a second reference.
    IcxExportProvider* same = ref->QueryInterface(IcxExportProvider::IID);
    EXPECT_EQ(same, ref.Get());
    TcxExportProviderRef copy = TcxExportProviderRef::Adopt(same);
    EXPECT_EQ(ref->QueryInterface(TcxGUID{}), nullptr);
    // After the first reference is reset, the provider still answers through copy. Only the last
    // reset removes it along with its temporary file, leaving the folder empty.
    ref.Reset();
    EXPECT_EQ(copy->CanPutPicture(), false);
    copy.Reset();
    EXPECT_TRUE(std::filesystem::is_empty(dir.path()));
}

TEST(TcxCustomExportProvider, OutputFileNameHasBackslashes) {
    test::TempDir dir;
    xlstest::Provider p(dir.path() / "n.xls");
    const std::u16string name = p->OutputFileName();
    // Whatever separator the path carries, the stored output name contains no forward slash and
    // ends in a backslash before "n.xls".
    EXPECT_EQ(name.find(u'/'), std::u16string::npos);
    EXPECT_EQ(name.substr(name.size() - 6), u"\\n.xls");
}

}  // namespace
