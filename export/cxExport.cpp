/*
 * Holds the export support state in one lazily built process-wide record and offers the helpers
 * every provider shares: message text with %1/%2 filled in, byte-wise style comparison and
 * hashing, colour and code page conversion, counted provider references and the registry of
 * provider classes. DefaultExportStyle, ExportWindowColor and ExportColor run InitExportSupport
 * with its defaults when it has not run yet; MessageLookup does not, and falls back to the
 * built-in English text. A provider is found by type number through ProviderClassFor and created
 * by its class. It is held through TcxExportProviderRef, whose copies and destruction drive AddRef
 * and Release on TcxCustomExportProvider.
 */
#include "export/cxExport.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "export/cxExportStyleManager.h"
#include "platform/CodePage.h"
#include "platform/SystemColors.h"

namespace cx {
namespace {

// The shared state. Only InitExportSupport sets `initialized`, an empty `lookup` means the
// built-in messages, and every InitExportSupport call fills `convert`.
struct ExportSupport {
    bool initialized = false;
    TcxMessageLookup lookup;
    TcxColorConvert convert;
    std::int32_t windowColor = 0;
    TcxExportCellStyle defaultStyle{};
};

// A function-local static, built on the first call, so it exists whenever any helper reaches it.
ExportSupport& support() {
    static ExportSupport instance;
    return instance;
}

// Runs InitExportSupport with its defaults when no call has run yet. A later explicit
// InitExportSupport call still replaces the lookup, conversion, colours and default style.
ExportSupport& initializedSupport() {
    ExportSupport& s = support();
    if (!s.initialized)
        InitExportSupport();
    return s;
}

// Registered classes in registration order; ProviderClassFor returns the first one with a matching
// number.
std::vector<const TcxExportProviderClass*>& providerClasses() {
    static std::vector<const TcxExportProviderClass*> classes;
    return classes;
}

}  // namespace

// ---------------------------------------------------------------------------
// Messages

std::string BuiltInMessage(TcxExportMessage id) {
    switch (id) {
        case TcxExportMessage::UnsupportedExportType:
            return "Unsupported export type: %1";
        case TcxExportMessage::StyleManagerInUse:
            return "The Style Manager is currently being used elsewhere and can not be "
                   "released at this stage";
        case TcxExportMessage::InvalidCellDimension:
            return "Invalid cell dimension";
        case TcxExportMessage::ErrorWriteXLSFile:
            return "Error write XLS file";
        case TcxExportMessage::TooManySheetRows:
            return "The sheet would have %1 rows, but an Excel worksheet holds at most %2";
        case TcxExportMessage::TooManySheetColumns:
            return "The sheet would have %1 columns, but an Excel worksheet holds at most %2";
        case TcxExportMessage::InvalidSheetSize:
            return "Invalid sheet size: %1 columns and %2 rows";
        case TcxExportMessage::SheetAlreadyPrepared:
            return "The sheet is already prepared";
        case TcxExportMessage::CannotReplaceOutputFile:
            return "Can't replace the file \"%1\": %2";
        case TcxExportMessage::ListIndexOutOfBounds:
            return "List index out of bounds (%1)";
        case TcxExportMessage::WriteFailed:
            return "Error writing the file \"%1\": %2";
        case TcxExportMessage::CannotCreateOutputFile:
            return "Can't create the export output file \"%1\": %2";
        case TcxExportMessage::NoRightsInFolder:
            return "no rights to write in the folder \"%1\"";
    }
    // Reached only for a value outside the enumerators, which gives empty text.
    return {};
}

// Does not run InitExportSupport, so messages work before set-up; without an installed lookup the
// built-in text is used.
std::string MessageLookup(TcxExportMessage id) {
    const ExportSupport& s = support();
    if (s.lookup)
        return s.lookup(id);
    return BuiltInMessage(id);
}

// Only "%1" and "%2" are replaced. A "%" before any other character, or at the end, is copied as
// it is. Inserted arguments are not scanned again, so a "%2" inside arg1 stays literal. Example:
// InvalidSheetSize with "3" and "0" gives "Invalid sheet size: 3 columns and 0 rows".
std::string FormatExportMessage(TcxExportMessage id, std::string_view arg1, std::string_view arg2) {
    const std::string pattern = MessageLookup(id);
    std::string out;
    out.reserve(pattern.size() + arg1.size() + arg2.size());
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        if (pattern[i] == '%' && i + 1 < pattern.size() &&
            (pattern[i + 1] == '1' || pattern[i + 1] == '2')) {
            out += pattern[i + 1] == '1' ? arg1 : arg2;
            ++i;
        } else {
            out += pattern[i];
        }
    }
    return out;
}

// ---------------------------------------------------------------------------
// Style records

void SetFontFace(TcxExportCellStyle& style, std::string_view face) {
    // The whole field is zeroed first because SameStyle and ExportHash look at every byte: bytes
    // left from a longer earlier name would make two equal names differ. At most 32 bytes are
    // copied, so the last byte stays a terminator; a 40-byte name keeps only its first 32.
    std::memset(style.FontFace, 0, kFontFaceSize);
    std::memcpy(style.FontFace, face.data(), std::min(face.size(), kFontFaceSize - 1));
}

std::string FontFaceOf(const TcxExportCellStyle& style) {
    // With no zero byte, all 33 bytes are taken.
    const char* end = static_cast<const char*>(std::memchr(style.FontFace, 0, kFontFaceSize));
    return std::string(style.FontFace,
                       end ? static_cast<std::size_t>(end - style.FontFace) : kFontFaceSize);
}

bool SameStyle(const TcxExportCellStyle& a, const TcxExportCellStyle& b) {
    // Compares the first 92 bytes as raw memory. The packed layout leaves no padding, so only the
    // field values decide the result.
    return std::memcmp(&a, &b, kStyleIdentityBytes) == 0;
}

// ---------------------------------------------------------------------------
// Set-up and helpers

TcxExportCellStyle& DefaultExportStyle() {
    return initializedSupport().defaultStyle;
}

// The third parameter is ignored. Each call replaces the whole state and starts a new, empty list
// of style registries.
void InitExportSupport(TcxMessageLookup lookup, TcxColorConvert convert, bool) {
    ExportSupport& s = support();
    s.lookup = std::move(lookup);
    // An empty conversion falls back to platform::colorToRGB.
    s.convert = convert ? std::move(convert) : TcxColorConvert(platform::colorToRGB);
    s.initialized = true;
    s.windowColor = platform::sysColor(platform::kColorWindow);
    TcxExportStyleManager::ResetRegistryList();

    TcxExportCellStyle& d = s.defaultStyle;
    // Zeroing the whole record first gives defined bytes in every field, including the font field
    // past "Tahoma" and Checksum. Byte comparison and hashing depend on this.
    std::memset(&d, 0, sizeof d);
    d.Alignment = 1;
    SetFontFace(d, "Tahoma");
    d.FontFlags = 0;
    d.TextColor = platform::sysColor(platform::kColorBtnText);
    d.PointSize = 8;
    d.CharacterSet = 0;
    for (TcxExportEdge& edge : d.Edges) {
        edge.Omitted = false;
        edge.LineWidth = 1;
        edge.LineColor = platform::sysColor(platform::kColorBtnShadow);
    }
    d.FillPattern = 1;
    d.FillColor = s.windowColor;
    d.PatternColor = 0;
    d.Checksum = 0;
}

std::int32_t ExportWindowColor() {
    return initializedSupport().windowColor;
}

// Rotates the 32-bit hash left by 5 bits before each byte is mixed in. Example: for bytes 1, 2 the
// hash goes from 0 to 1, rotates to 32, and 32 ^ 2 = 34. A count of 0 gives 0.
std::uint32_t ExportHash(const void* data, std::size_t count) {
    const auto* bytes = static_cast<const unsigned char*>(data);
    std::uint32_t hash = 0;
    for (std::size_t i = 0; i < count; ++i) {
        hash = (hash << 5) | (hash >> 27);
        hash ^= bytes[i];
    }
    return hash;
}

std::int32_t ExportColor(std::int32_t color) {
    return initializedSupport().convert(color);
}

// Maps the listed font character sets to code pages; any other value, 0 included, gives 0.
unsigned CharsetCodePage(std::int32_t charset) {
    switch (charset) {
        case 128:
            return 932;
        case 129:
        case 130:
            return 949;
        case 134:
            return 936;
        case 136:
            return 950;
        case 161:
            return 1253;
        case 162:
            return 1254;
        case 177:
            return 1255;
        case 178:
            return 1256;
        case 186:
            return 1257;
        case 204:
            return 1251;
        case 222:
            return 874;
        case 238:
            return 1250;
        default:
            return 0;
    }
}

namespace {
// 0 stands for the system ANSI code page, so unlisted character sets convert through it.
unsigned effectiveCodePage(std::int32_t charset) {
    const unsigned codePage = CharsetCodePage(charset);
    return codePage == 0 ? platform::kAnsiCodePage : codePage;
}
}  // namespace

std::u16string AnsiToWideByCharset(std::string_view text, std::int32_t charset) {
    return platform::multiByteToWide(effectiveCodePage(charset), text);
}

std::string WideToAnsiByCharset(std::u16string_view text, std::int32_t charset) {
    return platform::wideToMultiByte(effectiveCodePage(charset), text);
}

// True when any byte is 128 or above; false for empty text.
bool HasNonAsciiChar(std::string_view text) {
    return std::any_of(text.begin(), text.end(),
                       [](char c) { return static_cast<unsigned char>(c) >= 128; });
}

// Only a backslash separates. "C:\out\a.xls" gives "a.xls", and a path ending in a backslash gives
// an empty name.
std::u16string ExtractFileNamePart(std::u16string_view path) {
    const std::size_t slash = path.rfind(u'\\');
    return std::u16string(slash == std::u16string_view::npos ? path : path.substr(slash + 1));
}

// ---------------------------------------------------------------------------
// References

TcxExportProviderRef TcxExportProviderRef::Adopt(IcxExportProvider* provider) {
    // No AddRef here: the new reference takes over the count the caller already holds.
    TcxExportProviderRef ref;
    ref.provider_ = provider;
    return ref;
}

TcxExportProviderRef::TcxExportProviderRef(const TcxExportProviderRef& other)
    : provider_(other.provider_) {
    if (provider_)
        provider_->AddRef();
}

TcxExportProviderRef::TcxExportProviderRef(TcxExportProviderRef&& other) noexcept
    : provider_(other.provider_) {
    other.provider_ = nullptr;
}

// Takes the argument by value, so copy and move assignment both land here. The old pointer is
// swapped into `other` and released when `other` is destroyed, which also makes self-assignment
// harmless.
TcxExportProviderRef& TcxExportProviderRef::operator=(TcxExportProviderRef other) noexcept {
    std::swap(provider_, other.provider_);
    return *this;
}

TcxExportProviderRef::~TcxExportProviderRef() {
    Reset();
}

void TcxExportProviderRef::Reset() {
    // The member is cleared before Release, so this reference never points at a provider that
    // Release has destroyed.
    IcxExportProvider* provider = provider_;
    provider_ = nullptr;
    if (provider)
        provider->Release();
}

// ---------------------------------------------------------------------------
// Provider classes

bool TcxExport::RegisterProviderClass(const TcxExportProviderClass* providerClass) {
    // A null class is refused. Both checks call ExportTypeNumber, whose default is -1, so two
    // classes that keep the default collide and the second one is refused.
    if (!providerClass)
        return false;
    auto& classes = providerClasses();
    for (const TcxExportProviderClass* listed : classes) {
        if (listed == providerClass ||
            listed->ExportTypeNumber() == providerClass->ExportTypeNumber()) {
            return false;
        }
    }
    classes.push_back(providerClass);
    return true;
}

void TcxExport::UnregisterProviderClass(const TcxExportProviderClass* providerClass) {
    auto& classes = providerClasses();
    // Removes every entry equal to the pointer; nothing happens when it is absent.
    classes.erase(std::remove(classes.begin(), classes.end(), providerClass), classes.end());
}

const TcxExportProviderClass& TcxExport::ProviderClassFor(int exportType) {
    for (const TcxExportProviderClass* listed : providerClasses()) {
        if (listed->ExportTypeNumber() == exportType)
            return *listed;
    }
    // The type number, in decimal, fills %1.
    throw EcxExportData(
        FormatExportMessage(TcxExportMessage::UnsupportedExportType, std::to_string(exportType)));
}

TcxExportProviderRef TcxExport::CreateProvider(int exportType, std::string_view fileName) {
    return ProviderClassFor(exportType).Create(fileName);
}

// ---------------------------------------------------------------------------
// Base provider

namespace {
std::u16string outputFileNameOf(std::string_view fileName) {
    // The bytes are read in the system ANSI code page, then every "/" becomes a backslash, so
    // ExtractFileNamePart finds the name whichever separator was given.
    std::u16string name = platform::multiByteToWide(platform::kAnsiCodePage, fileName);
    std::replace(name.begin(), name.end(), u'/', u'\\');
    return name;
}
}  // namespace

TcxCustomExportProvider::TcxCustomExportProvider(std::string_view fileName)
    : outputFileName_(outputFileNameOf(fileName)) {}

IcxExportProvider* TcxCustomExportProvider::QueryInterface(const TcxGUID& iid) {
    // Any other interface gives null without touching the count.
    if (!(iid == IID))
        return nullptr;
    AddRef();
    return this;
}

int TcxCustomExportProvider::AddRef() {
    // The count starts at 0, so the first AddRef makes it 1.
    return ++refCount_;
}

int TcxCustomExportProvider::Release() {
    // At 0 the provider deletes itself and returns 0; the caller must not touch it afterwards.
    const int count = --refCount_;
    if (count == 0)
        delete this;
    return count;
}

}  // namespace cx
