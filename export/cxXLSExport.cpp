/*
 * Registers the Excel 97-2003 provider, turns an output file name into a sheet title, and writes
 * the whole workbook: the workbook globals, then each sheet, inside a container written to the
 * output file. The writer first computes every size (GlobalsSize, StreamSize) and then checks the
 * bytes it writes against them, because BOUNDSHEET offsets and the container header depend on
 * those sizes before the bytes exist. FormatCells must run before any size is computed, since it
 * adds the FONT and XF records counted in the globals. gScreenScale is module state that
 * MeasureScreenScale sets and ScreenScale reads.
 */
#include "export/detail/cxXLSExportProvider.h"

#include <algorithm>
#include <limits>
#include <stdexcept>

#include "export/cxExportStyleManager.h"
#include "platform/CodePage.h"
#include "platform/ScreenScale.h"

namespace cx {
namespace {

class XLSProviderClass final : public TcxExportProviderClass {
  public:
    TcxExportProviderRef Create(std::string_view fileName) const override {
        auto* provider = new TcxXLSExportProvider(fileName);
        provider->AddRef();
        return TcxExportProviderRef::Adopt(provider);
    }
    int ExportTypeNumber() const override { return TcxXLSExportProvider::ExportTypeNumber(); }
    std::string ExportDescription() const override {
        return TcxXLSExportProvider::ExportDescription();
    }
};

// Stays 1.0 until MeasureScreenScale runs, normally from InitXLSExportModule.
double gScreenScale = 1.0;

// Characters Excel refuses in a sheet name.
bool refusedInSheetName(char16_t c) {
    return c == u'[' || c == u']' || c == u':' || c == u'*' || c == u'?' || c == u'/' || c == u'\\';
}

}  // namespace

const TcxExportProviderClass& TcxXLSExportProvider::Class() {
    static const XLSProviderClass instance;
    return instance;
}

void InitXLSExportModule() {
    TcxExport::RegisterProviderClass(&TcxXLSExportProvider::Class());
    MeasureScreenScale();
}

double ScreenScale() {
    return gScreenScale;
}

void MeasureScreenScale() {
    // At 144 pixels per inch the scale is 1.5; at 72 it would be 0.75, which the floor raises to
    // 1.0.
    gScreenScale = std::max(platform::screenPixelsPerInch() / 96.0, 1.0);
}

std::u16string SheetTitleOf(std::string_view fileName) {
    // Example: "C:\out\report.v2.xls" becomes "C:/out/report.v2.xls" and then
    // "C:\out\report.v2.xls"; everything up to the last backslash is dropped, and then the last
    // extension: "report.v2". A name such as ".xls" ends up empty and becomes "Sheet1".
    std::string name(fileName);
    std::replace(name.begin(), name.end(), '/', '\\');
    const std::size_t slash = name.rfind('\\');
    if (slash != std::string::npos)
        name.erase(0, slash + 1);
    const std::size_t dot = name.rfind('.');
    if (dot != std::string::npos)
        name.erase(dot);

    std::u16string title = platform::multiByteToWide(platform::kAnsiCodePage, name);
    // The title is cut to length before refused characters are replaced; each replacement is one
    // character for one, so the length limit still holds.
    if (title.size() > kMaxSheetNameLength)
        title.resize(kMaxSheetNameLength);
    for (char16_t& c : title) {
        if (refusedInSheetName(c))
            c = u'_';
    }
    // An apostrophe is replaced only at the first or last position; inside the name it stays.
    if (!title.empty() && title.front() == u'\'')
        title.front() = u'_';
    if (!title.empty() && title.back() == u'\'')
        title.back() = u'_';
    if (title.empty())
        title = u"Sheet1";
    return title;
}

TcxXLSExportProvider::TcxXLSExportProvider(std::string_view fileName)
    : TcxCustomExportProvider(fileName) {
    sheet_.Title = SheetTitleOf(fileName);
    outputFile_ = std::make_unique<detail::TcxXLSOutputFile>(detail::NativePathOf(OutputFileName()),
                                                             std::string(fileName));
    styleRegistry_ = TcxExportStyleManager::Acquire(fileName);
}

TcxXLSExportProvider::~TcxXLSExportProvider() {
    if (styleRegistry_)
        styleRegistry_->Release();
}

const detail::TcxXLSSheet& TcxXLSExportProvider::Sheet(int index) const {
    // Any index not below the count of earlier sheets, a negative one included (it casts to a huge
    // value), yields the current sheet_, so index SheetCount() - 1 is the sheet still being
    // filled.
    const auto at = static_cast<std::size_t>(index);
    return at < earlierSheets_.size() ? earlierSheets_.at(at) : sheet_;
}

// Each further sheet adds its TABID entry and its BOUNDSHEET record.
std::uint64_t TcxXLSExportProvider::GlobalsSize() const {
    std::uint64_t size = detail::kGlobalsFixedSize + fontRecords_.RecordsSize() +
                         formatRecords_.RecordsSize() + sharedStrings_.TableSize();
    // Titles are stored as UTF-16, so each character counts two bytes.
    for (int i = 0; i < SheetCount(); ++i)
        size += 2 * Sheet(i).Title.size();
    const auto further = static_cast<std::uint64_t>(SheetCount() - 1);
    return size + further * (detail::kTabIdLength + detail::Framed(detail::kBoundSheetFixedLength));
}

std::uint64_t TcxXLSExportProvider::StreamSize() const {
    std::uint64_t size = GlobalsSize();
    for (int i = 0; i < SheetCount(); ++i)
        size += Sheet(i).Size();
    return size;
}

void TcxXLSExportProvider::WriteGlobals(detail::TcxByteStream& out, std::uint64_t streamStart) {
    using namespace detail;
    const auto sheetCount = static_cast<std::uint16_t>(SheetCount());
    const std::uint64_t globalsSize = GlobalsSize();
    WriteBof(out, kBofWorkbookGlobals);
    WriteTabIds(out, sheetCount);
    WriteWindow1(out);
    for (int i = 0; i < kDefaultFontCount; ++i)
        WriteDefaultFont(out);
    fontRecords_.WriteRecords(out);
    for (int i = 0; i < kFixedXfCount; ++i)
        WriteFixedXf(out, i);
    formatRecords_.WriteRecords(out);
    WritePalette(out, palette_.Colors());
    WriteBuiltInStyles(out);
    // Every BOUNDSHEET holds the offset of its worksheet's BOF, known before it is written.
    std::uint64_t sheetPosition = globalsSize;
    for (int i = 0; i < sheetCount; ++i) {
        WriteBoundSheet(out, static_cast<std::uint32_t>(sheetPosition), Sheet(i).Title);
        sheetPosition += Sheet(i).Size();
    }
    // The shared string table receives its own offset from the stream start.
    sharedStrings_.WriteTable(out, static_cast<std::uint32_t>(out.Position() - streamStart));
    WriteSupBookOfSheets(out, sheetCount);
    WriteExternSheet(out);
    WriteEof(out);
    // A mismatch would leave the BOUNDSHEET offsets pointing at the wrong bytes, so it is treated
    // as a program error.
    if (out.Position() - streamStart != globalsSize) {
        throw std::logic_error("workbook globals differ from their computed size");
    }
}

void TcxXLSExportProvider::WriteWorkbookStream(detail::TcxByteStream& out) {
    // FormatCells runs its pass only once (formatted_), so the call in Finish and this one do not
    // add records twice.
    FormatCells();
    const std::uint64_t start = out.Position();
    WriteGlobals(out, start);
    for (int i = 0; i < SheetCount(); ++i)
        Sheet(i).Write(out, i == 0);
    if (out.Position() - start != StreamSize()) {
        throw std::logic_error("workbook stream differs from its computed size");
    }
}

void TcxXLSExportProvider::Finish() {
    if (!outputFile_ || !outputFile_->IsOpen()) {
        throw EcxExportData(MessageLookup(TcxExportMessage::ErrorWriteXLSFile));
    }
    // On any failure the temporary file is removed and the exception passes on, so the target
    // keeps its old content.
    try {
        FormatCells();
        const std::uint64_t size = StreamSize();
        // The stream size has to fit in 32 bits: the container is written with a 32-bit stream
        // size.
        if (size > std::numeric_limits<std::uint32_t>::max()) {
            throw EcxExportData(MessageLookup(TcxExportMessage::ErrorWriteXLSFile));
        }
        const auto streamSize = static_cast<std::uint32_t>(size);
        detail::TcxByteStream out(outputFile_->File(), outputFile_->DisplayName());
        // The container header is written before the stream and needs its size, so StreamSize must
        // be computed before the stream is written.
        containerWriter_.WriteContainer(streamSize, &out);
        WriteWorkbookStream(out);
        // Whole sectors: the last one is filled with zeros.
        out.Zeros(detail::ComputeContainerLayout(streamSize).PaddingSize);
        out.Flush();
        // Commit follows Flush, so every buffered byte is in the temporary file before it replaces
        // the target.
        outputFile_->Commit();
    } catch (...) {
        outputFile_->Discard();
        throw;
    }
}

}  // namespace cx
