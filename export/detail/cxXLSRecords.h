#pragma once
// BIFF8 record writers: one function per record, each appending its header and data
// field by field, with its data length as a named constant so the stream size can be
// summed before anything is written.

#include <array>
#include <cstdint>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "export/detail/cxXLSByteStream.h"

namespace cx::detail {

// Largest data length of one BIFF8 record.
constexpr std::size_t kBiffRecordLimit = 8224;

constexpr std::uint16_t kRecordFont = 0x0031;
constexpr std::uint16_t kRecordXf = 0x00E0;
constexpr std::uint16_t kRecordColInfo = 0x007D;
constexpr std::uint16_t kRecordRow = 0x0208;

constexpr std::uint16_t kBofWorkbookGlobals = 0x0005;
constexpr std::uint16_t kBofWorksheet = 0x0010;

// Data lengths of the fixed records.
constexpr std::size_t kBofLength = 16;
constexpr std::size_t kTabIdLength = 2;  // per sheet
constexpr std::size_t kWindow1Length = 18;
constexpr std::size_t kDefaultFontLength = 26;
constexpr std::size_t kXfLength = 20;
constexpr std::size_t kPaletteLength = 226;
constexpr std::size_t kStyleLength = 4;
constexpr std::size_t kBoundSheetFixedLength = 8;  // plus 2 bytes per character of the name
constexpr std::size_t kSupBookLength = 4;
constexpr std::size_t kExternSheetLength = 8;
constexpr std::size_t kDimensionsLength = 14;
constexpr std::size_t kWindow2Length = 18;
constexpr std::size_t kColInfoLength = 11;
constexpr std::size_t kRowLength = 16;

// XF record layout, in file order: byte offsets of the fields and the bits within them.
constexpr std::size_t kXfFont = 0;                   // font index
constexpr std::size_t kXfNumberFormat = 2;           // number format index
constexpr std::size_t kXfTypeProtection = 4;         // bit 0 locked; 0xFFF4 marks a style XF
constexpr std::size_t kXfAlignment = 6;              // the alignment bits below; byte 7 rotation
constexpr std::uint16_t kXfHorizontalMask = 0x0007;  // 0 general, 1 left, 2 centre, 3 right
constexpr std::uint16_t kXfWrapText = 0x0008;
constexpr std::uint16_t kXfVerticalBottom = 0x0020;  // bits 4-6; 0 top
constexpr std::size_t kXfAttributes = 8;             // indent, merge and the attribute groups used
constexpr std::uint16_t kXfMergedCell = 0x0020;
constexpr std::uint16_t kXfAllAttributesUsed = 0xFC00;  // bits 10-15
constexpr std::size_t kXfEdgeStyles = 10;  // 4 bits an edge: left 0, right 4, top 8, bottom 12
// The edge colours, 7 bits each, as one 32-bit field from byte 12: left at bit 0 and right
// at bit 7 (the high half of the border field at 10), top at 16 and bottom at 23 (the low
// half of the field at 14).
constexpr std::size_t kXfEdgeColors = 12;
constexpr std::size_t kXfFillPattern = 16;  // bits 10-15
constexpr int kXfFillPatternShift = 10;
constexpr std::size_t kXfFillColors = 18;  // pattern colour bits 0-6, background 7-13
constexpr int kXfFillBackgroundShift = 7;

constexpr int kDefaultFontCount = 5;
constexpr int kFixedXfCount = 17;
constexpr int kBuiltInStyleCount = 6;
constexpr int kPaletteSize = 56;
constexpr std::size_t kMaxRangesPerMergedCells = 1024;

constexpr std::size_t Framed(std::size_t length) {
    return kRecordHeaderSize + length;
}

// Bytes of the fixed records of the workbook globals (the sheet name's characters aside).
constexpr std::size_t kGlobalsFixedSize =
    Framed(kBofLength) + Framed(kTabIdLength) + Framed(kWindow1Length) +
    kDefaultFontCount * Framed(kDefaultFontLength) + kFixedXfCount * Framed(kXfLength) +
    Framed(kPaletteLength) + kBuiltInStyleCount * Framed(kStyleLength) +
    Framed(kBoundSheetFixedLength) + Framed(kSupBookLength) + Framed(kExternSheetLength) +
    Framed(0);
// Bytes of the fixed records of the worksheet.
constexpr std::size_t kSheetFixedSize =
    Framed(kBofLength) + Framed(kDimensionsLength) + Framed(kWindow2Length) + Framed(0);
static_assert(kGlobalsFixedSize == 920);
static_assert(kSheetFixedSize == 64);

// A merged range as written in MERGEDCELLS.
struct TcxXLSMergedRange {
    std::uint16_t FirstRow;
    std::uint16_t LastRow;
    std::uint16_t FirstColumn;
    std::uint16_t LastColumn;
};

// Bytes of the MERGEDCELLS records for `count` ranges.
std::size_t MergedCellsSize(std::size_t count);

void WriteBof(TcxByteStream& out, std::uint16_t kind);
void WriteTabId(TcxByteStream& out);
// TABID of a workbook of `sheetCount` sheets.
void WriteTabIds(TcxByteStream& out, std::uint16_t sheetCount);
void WriteWindow1(TcxByteStream& out);
void WriteDefaultFont(TcxByteStream& out);
void WriteFixedXf(TcxByteStream& out, int index);
// The 56 colours 0x00BBGGRR of colour indexes 8 to 63.
void WritePalette(TcxByteStream& out, const std::array<std::int32_t, kPaletteSize>& palette);
void WriteBuiltInStyles(TcxByteStream& out);
void WriteBoundSheet(TcxByteStream& out, std::uint32_t sheetPosition, std::u16string_view name);
void WriteSupBook(TcxByteStream& out);
// SUPBOOK of a workbook of `sheetCount` sheets.
void WriteSupBookOfSheets(TcxByteStream& out, std::uint16_t sheetCount);
void WriteExternSheet(TcxByteStream& out);
void WriteEof(TcxByteStream& out);
void WriteDimensions(TcxByteStream& out, std::int32_t rows, std::int32_t columns);
// `selected`: the sheet the workbook opens on (the first); the others are neither
// selected nor shown.
void WriteWindow2(TcxByteStream& out, bool gridLinesShown, bool selected = true);
void WriteMergedCells(TcxByteStream& out, const std::vector<TcxXLSMergedRange>& ranges);

// The data of XF 15, the sheet's default cell format, which every user XF starts from.
std::array<std::uint8_t, kXfLength> DefaultCellXfData();

// COLINFO data: one column, width in 1/256 of a character, XF 15.
std::vector<std::uint8_t> ColInfoData(std::uint16_t column, std::uint16_t width);
// ROW data: height in twips set by hand, XF 15.
std::vector<std::uint8_t> RowData(std::uint16_t row, std::uint16_t heightTwips);

// A list of records of one type, each item its data bytes; position is identity.
class TcxXLSRecordsList {
  public:
    explicit TcxXLSRecordsList(std::uint16_t recordType) : recordType_(recordType) {}

    // The index of an item with equal data, or of the newly appended one.
    int AddUnique(const std::uint8_t* data, std::size_t length);
    int Append(const std::uint8_t* data, std::size_t length);
    void WriteRecords(TcxByteStream& out) const;
    // 4 bytes of header per item plus the data lengths.
    std::size_t RecordsSize() const { return kRecordHeaderSize * items_.size() + dataBytes_; }
    int Count() const { return static_cast<int>(items_.size()); }
    std::uint16_t RecordType() const { return recordType_; }
    std::vector<std::uint8_t> ItemData(int index) const;

  private:
    struct Item {
        std::size_t offset;
        std::uint16_t length;
        std::uint32_t hash;
    };

    std::uint16_t recordType_;
    std::vector<Item> items_;
    std::vector<std::uint8_t> data_;
    std::size_t dataBytes_ = 0;
    // Hash of the data -> indexes of the items with that hash.
    std::unordered_multimap<std::uint32_t, int> byHash_;
};

}  // namespace cx::detail
