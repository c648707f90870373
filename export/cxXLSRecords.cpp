#include <cstring>

#include "export/cxExport.h"
#include "export/detail/cxXLSPalette.h"
#include "export/detail/cxXLSRecords.h"
#include "platform/FileSystem.h"
#include "platform/SystemErrorText.h"

namespace cx::detail {

// ---------------------------------------------------------------------------
// Byte stream

TcxByteStream::TcxByteStream(platform::WritableFile& file, std::string fileName)
    : file_(&file), fileName_(std::move(fileName)) {
    buffer_.reserve(kFlushSize);
}

void TcxByteStream::Flush() {
    if (file_ == nullptr)
        return;
    if (const int error = file_->write(buffer_.data(), buffer_.size()); error != 0) {
        throw EWriteError(FormatExportMessage(TcxExportMessage::WriteFailed, fileName_,
                                              platform::systemErrorReason(error)));
    }
    flushed_ += buffer_.size();
    buffer_.clear();
}

// ---------------------------------------------------------------------------
// Fixed records

std::size_t MergedCellsSize(std::size_t count) {
    if (count == 0)
        return 0;
    const std::size_t records = (count + kMaxRangesPerMergedCells - 1) / kMaxRangesPerMergedCells;
    return 8 * count + 6 * records;
}

namespace {

constexpr std::uint16_t kBiff8Version = 0x0600;
constexpr std::uint16_t kExcel97Build = 0x0DBB;
constexpr std::uint16_t kExcel97BuildYear = 0x07CC;  // 1996
constexpr std::uint32_t kBofLowestReadingVersion = 6;

}  // namespace

// BOF: starts the workbook globals or a worksheet; BIFF8, Excel 97 build.
void WriteBof(TcxByteStream& out, std::uint16_t kind) {
    WriteRecordHeader(out, 0x0809, kBofLength);
    out.U16(kBiff8Version);
    out.U16(kind);
    out.U16(kExcel97Build);
    out.U16(kExcel97BuildYear);
    out.U32(0);  // file history flags
    out.U32(kBofLowestReadingVersion);
}

// TABID: the id of the one sheet.
void WriteTabId(TcxByteStream& out) {
    WriteTabIds(out, 1);
}

// TABID: one id per sheet, in sheet order; a sheet's id is its index.
void WriteTabIds(TcxByteStream& out, std::uint16_t sheetCount) {
    WriteRecordHeader(out, 0x013D, static_cast<std::uint16_t>(kTabIdLength * sheetCount));
    for (std::uint16_t id = 0; id < sheetCount; ++id)
        out.U16(id);
}

namespace {

// The workbook window, in twips.
constexpr std::uint16_t kWindow1Left = 0x01E0;
constexpr std::uint16_t kWindow1Top = 0x0069;
constexpr std::uint16_t kWindow1Width = 0x42CC;
constexpr std::uint16_t kWindow1Height = 0x267F;
constexpr std::uint16_t kWindow1HorizontalScrollBar = 0x0008;
constexpr std::uint16_t kWindow1VerticalScrollBar = 0x0010;
constexpr std::uint16_t kWindow1TabBar = 0x0020;
constexpr std::uint16_t kWindow1TabRatio = 0x0258;  // tab bar width, in 1/1000 of the window

}  // namespace

// WINDOW1: the workbook window's position and size, scroll bars and tab bar shown.
void WriteWindow1(TcxByteStream& out) {
    WriteRecordHeader(out, 0x003D, kWindow1Length);
    out.U16(kWindow1Left);
    out.U16(kWindow1Top);
    out.U16(kWindow1Width);
    out.U16(kWindow1Height);
    out.U16(kWindow1HorizontalScrollBar | kWindow1VerticalScrollBar | kWindow1TabBar);
    out.U16(0);  // active sheet
    out.U16(0);  // first visible tab
    out.U16(1);  // selected tabs
    out.U16(kWindow1TabRatio);
}

// FONT: 10-point Arial, the font of the fixed formats (indexes 0-3 and 5).
void WriteDefaultFont(TcxByteStream& out) {
    WriteRecordHeader(out, kRecordFont, kDefaultFontLength);
    out.U16(200);  // height in twips
    out.U16(0);
    out.U16(0x7FFF);  // automatic colour
    out.U16(400);     // normal weight
    out.U16(0);       // escapement
    out.U8(0);        // underline
    out.U8(0);        // family
    out.U8(0);        // character set
    out.U8(0);
    out.U8(5);  // name length
    out.U8(1);  // name in UTF-16
    out.Utf16(u"Arial");
}

namespace {

struct FixedXf {
    std::uint16_t font;
    std::uint16_t format;
    std::uint16_t typeProtection;
    std::uint16_t attributes;
};

// XF 0-16: 0-14 style formats, 15 the default cell format, 16 the Comma style.
constexpr FixedXf kFixedXfs[kFixedXfCount] = {
    {0, 0, 0xFFF5, 0x0000}, {1, 0, 0xFFF5, 0xF400},      {1, 0, 0xFFF5, 0xF400},
    {2, 0, 0xFFF5, 0xF400}, {2, 0, 0xFFF5, 0xF400},      {0, 0, 0xFFF5, 0xF400},
    {0, 0, 0xFFF5, 0xF400}, {0, 0, 0xFFF5, 0xF400},      {0, 0, 0xFFF5, 0xF400},
    {0, 0, 0xFFF5, 0xF400}, {0, 0, 0xFFF5, 0xF400},      {0, 0, 0xFFF5, 0xF400},
    {0, 0, 0xFFF5, 0xF400}, {0, 0, 0xFFF5, 0xF400},      {0, 0, 0xFFF5, 0xF400},
    {0, 0, 0x0001, 0x0000}, {1, 0x002B, 0xFFF5, 0xF800},
};

// Pattern colour 64 (the window text), background 65 (the window background).
constexpr std::uint16_t kFixedXfPatternColors =
    kAutomaticColor | (kAutomaticBackground << kXfFillBackgroundShift);

void putXfData(std::uint8_t* p, const FixedXf& xf) {
    std::memset(p, 0, kXfLength);
    PutU16(p + kXfFont, xf.font);
    PutU16(p + kXfNumberFormat, xf.format);
    PutU16(p + kXfTypeProtection, xf.typeProtection);
    PutU16(p + kXfAlignment, kXfVerticalBottom);
    PutU16(p + kXfAttributes, xf.attributes);
    PutU16(p + kXfFillColors, kFixedXfPatternColors);
}

}  // namespace

// XF: one of the 17 fixed cell and style formats.
void WriteFixedXf(TcxByteStream& out, int index) {
    std::uint8_t data[kXfLength];
    putXfData(data, kFixedXfs[index]);
    WriteRecordHeader(out, kRecordXf, kXfLength);
    out.Bytes(data, kXfLength);
}

std::array<std::uint8_t, kXfLength> DefaultCellXfData() {
    std::array<std::uint8_t, kXfLength> data{};
    putXfData(data.data(), kFixedXfs[15]);
    return data;
}

// PALETTE: the colours of indexes 8 to 63, each as red, green, blue, 0.
void WritePalette(TcxByteStream& out, const std::array<std::int32_t, kPaletteSize>& palette) {
    WriteRecordHeader(out, 0x0092, kPaletteLength);
    out.U16(kPaletteSize);
    for (std::int32_t color : palette) {
        out.U32(static_cast<std::uint32_t>(color) & 0x00FFFFFF);  // red, green, blue, 0
    }
}

// STYLE x 6: the built-in styles Comma, Comma [0], Currency, Currency [0], Normal,
// Percent; the high bit of the XF word marks a built-in style.
void WriteBuiltInStyles(TcxByteStream& out) {
    struct BuiltIn {
        std::uint16_t xf;
        std::uint8_t id;
    };
    constexpr BuiltIn kStyles[kBuiltInStyleCount] = {
        {0x8010, 3}, {0x8011, 6}, {0x8010, 4}, {0x8010, 7}, {0x8000, 0}, {0x8010, 5},
    };
    for (const BuiltIn& style : kStyles) {
        WriteRecordHeader(out, 0x0293, kStyleLength);
        out.U16(style.xf);
        out.U8(style.id);
        out.U8(0xFF);  // outline level
    }
}

// BOUNDSHEET: the worksheet's name and the offset of its BOF in the workbook stream.
void WriteBoundSheet(TcxByteStream& out, std::uint32_t sheetPosition, std::u16string_view name) {
    WriteRecordHeader(out, 0x0085,
                      static_cast<std::uint16_t>(kBoundSheetFixedLength + 2 * name.size()));
    out.U32(sheetPosition);
    out.U16(0);  // visible worksheet
    out.U8(static_cast<std::uint8_t>(name.size()));
    out.U8(1);  // UTF-16
    out.Utf16(name);
}

// SUPBOOK: this workbook, with one sheet.
void WriteSupBook(TcxByteStream& out) {
    WriteSupBookOfSheets(out, 1);
}

// SUPBOOK: this workbook and the number of its sheets.
void WriteSupBookOfSheets(TcxByteStream& out, std::uint16_t sheetCount) {
    constexpr std::uint16_t kOwnWorkbook = 0x0401;  // marks the workbook itself, not a link
    WriteRecordHeader(out, 0x01AE, kSupBookLength);
    out.U16(sheetCount);
    out.U16(kOwnWorkbook);
}

// EXTERNSHEET: one reference, to the sheet of this workbook.
void WriteExternSheet(TcxByteStream& out) {
    WriteRecordHeader(out, 0x0017, kExternSheetLength);
    out.U16(1);
    out.U16(0);
    out.U16(0);
    out.U16(0);
}

// EOF: ends the globals or the worksheet.
void WriteEof(TcxByteStream& out) {
    WriteRecordHeader(out, 0x000A, 0);
}

// DIMENSIONS: the used area, rows 0 to rows - 1 and columns 0 to columns - 1.
void WriteDimensions(TcxByteStream& out, std::int32_t rows, std::int32_t columns) {
    WriteRecordHeader(out, 0x0200, kDimensionsLength);
    out.U32(0);
    out.I32(rows);
    out.U16(0);
    out.U16(static_cast<std::uint16_t>(columns));
    out.U16(0);
}

namespace {

constexpr std::uint16_t kWindow2GridLines = 0x0002;
constexpr std::uint16_t kWindow2Headers = 0x0004;  // row and column headings
constexpr std::uint16_t kWindow2Zeros = 0x0010;
constexpr std::uint16_t kWindow2DefaultGridColor = 0x0020;
constexpr std::uint16_t kWindow2Outline = 0x0080;
constexpr std::uint16_t kWindow2Selected = 0x0200;
constexpr std::uint16_t kWindow2Shown = 0x0400;  // the sheet on display

}  // namespace

// WINDOW2: the sheet window; grid lines on or off, grid in the automatic colour.
void WriteWindow2(TcxByteStream& out, bool gridLinesShown, bool selected) {
    WriteRecordHeader(out, 0x023E, kWindow2Length);
    std::uint16_t flags =
        kWindow2Headers | kWindow2Zeros | kWindow2DefaultGridColor | kWindow2Outline;
    if (gridLinesShown)
        flags |= kWindow2GridLines;
    if (selected)
        flags |= kWindow2Selected | kWindow2Shown;
    out.U16(flags);
    out.U16(0);   // top row
    out.U16(0);   // left column
    out.U16(64);  // grid line colour index
    out.Zeros(10);
}

// MERGEDCELLS: the merged ranges, at most 1024 per record.
void WriteMergedCells(TcxByteStream& out, const std::vector<TcxXLSMergedRange>& ranges) {
    for (std::size_t first = 0; first < ranges.size(); first += kMaxRangesPerMergedCells) {
        const std::size_t count = std::min(kMaxRangesPerMergedCells, ranges.size() - first);
        WriteRecordHeader(out, 0x00E5, static_cast<std::uint16_t>(2 + 8 * count));
        out.U16(static_cast<std::uint16_t>(count));
        for (std::size_t i = first; i < first + count; ++i) {
            out.U16(ranges[i].FirstRow);
            out.U16(ranges[i].LastRow);
            out.U16(ranges[i].FirstColumn);
            out.U16(ranges[i].LastColumn);
        }
    }
}

std::vector<std::uint8_t> ColInfoData(std::uint16_t column, std::uint16_t width) {
    TcxByteStream data;
    data.U16(column);
    data.U16(column);
    data.U16(width);
    data.U16(15);  // XF of the default cell format
    data.U16(0);   // flags
    data.U8(0);
    return data.Buffer();
}

std::vector<std::uint8_t> RowData(std::uint16_t row, std::uint16_t heightTwips) {
    TcxByteStream data;
    data.U16(row);
    data.U16(0);    // first column
    data.U16(256);  // last column + 1
    data.U16(heightTwips);
    data.U16(0);
    data.U16(0);
    data.U16(0x01C0);  // height set by hand, format given, and the always-set bit
    data.U16(15);      // XF of the default cell format
    return data.Buffer();
}

// ---------------------------------------------------------------------------
// Record lists

int TcxXLSRecordsList::AddUnique(const std::uint8_t* data, std::size_t length) {
    const std::uint32_t hash = ExportHash(data, length);
    auto range = byHash_.equal_range(hash);
    for (auto it = range.first; it != range.second; ++it) {
        const Item& item = items_[static_cast<std::size_t>(it->second)];
        if (item.length == length && std::memcmp(data_.data() + item.offset, data, length) == 0) {
            return it->second;
        }
    }
    const int index = Append(data, length);
    items_.back().hash = hash;
    byHash_.emplace(hash, index);
    return index;
}

int TcxXLSRecordsList::Append(const std::uint8_t* data, std::size_t length) {
    items_.push_back({data_.size(), static_cast<std::uint16_t>(length), 0});
    data_.insert(data_.end(), data, data + length);
    dataBytes_ += length;
    return static_cast<int>(items_.size()) - 1;
}

void TcxXLSRecordsList::WriteRecords(TcxByteStream& out) const {
    for (const Item& item : items_) {
        WriteRecordHeader(out, recordType_, item.length);
        out.Bytes(data_.data() + item.offset, item.length);
    }
}

std::vector<std::uint8_t> TcxXLSRecordsList::ItemData(int index) const {
    const Item& item = items_.at(static_cast<std::size_t>(index));
    return std::vector<std::uint8_t>(
        data_.begin() + static_cast<std::ptrdiff_t>(item.offset),
        data_.begin() + static_cast<std::ptrdiff_t>(item.offset + item.length));
}

}  // namespace cx::detail
