// The cell-side operations of the Excel provider: sheet size, values, texts, styles,
// merged ranges, column widths and row heights.

#include <algorithm>
#include <cmath>

#include "export/cxExportStyleManager.h"
#include "export/detail/cxXLSCellText.h"
#include "export/detail/cxXLSExportProvider.h"

namespace cx {
namespace {

constexpr std::size_t kMaxLabel8Chars = 255;   // ASCII text kept in the cell
constexpr std::size_t kMaxLabel16Chars = 127;  // other text kept in the cell
constexpr double kColumnWidthPerPixel = 36.6;  // 1/256 of a character per pixel at 96 dpi
constexpr double kTwipsPerPixel = 20.0;
constexpr double kRowPixelRatio = 1.325;
constexpr int kLastMergeColumn = 255;
constexpr int kLastMergeRow = 65535;

// Rounding to the nearest integer, halves to the even neighbour (the default mode).
int roundHalfEven(double value) {
    const double r = std::nearbyint(value);
    if (!(r < 2e9))
        return 2000000000;
    if (!(r > -2e9))
        return -2000000000;
    return static_cast<int>(r);
}

}  // namespace

bool TcxXLSExportProvider::CellCheck(int column, int row) const {
    if (sheet_.Columns < 0)
        throw EcxExportData(MessageLookup(TcxExportMessage::InvalidCellDimension));
    return column >= 0 && column < sheet_.Columns && row >= 0 && row < sheet_.Rows;
}

void TcxXLSExportProvider::CheckStyleIndex(int styleIndex) const {
    styleRegistry_->Entry(styleIndex);  // EListError for an unknown index
}

void TcxXLSExportProvider::PrepareSheet(int columnCount, int rowCount, bool showGridLines) {
    if (sheet_.Columns >= 0)
        throw EcxExportData(MessageLookup(TcxExportMessage::SheetAlreadyPrepared));
    if (columnCount > kMaxSheetColumns) {
        throw EcxExportData(FormatExportMessage(TcxExportMessage::TooManySheetColumns,
                                                std::to_string(columnCount),
                                                std::to_string(kMaxSheetColumns)));
    }
    if (rowCount > kMaxSheetRows) {
        throw EcxExportData(FormatExportMessage(TcxExportMessage::TooManySheetRows,
                                                std::to_string(rowCount),
                                                std::to_string(kMaxSheetRows)));
    }
    if (columnCount < 1 || rowCount < 1) {
        throw EcxExportData(FormatExportMessage(TcxExportMessage::InvalidSheetSize,
                                                std::to_string(columnCount),
                                                std::to_string(rowCount)));
    }
    sheet_.Columns = columnCount;
    sheet_.Rows = rowCount;
    sheet_.GridLinesShown = showGridLines;
    sheet_.Cells.Prepare(columnCount, rowCount);
}

void TcxXLSExportProvider::PutNumber(int column, int row, double value) {
    if (!CellCheck(column, row))
        return;
    sheet_.Cells.SetNumber(sheet_.Cells.IndexOf(column, row), value);
}

void TcxXLSExportProvider::PutInteger(int column, int row, std::int32_t value) {
    PutNumber(column, row, static_cast<double>(value));
}

void TcxXLSExportProvider::PutText(int column, int row, std::string_view text) {
    PutCellText(column, row, text, text.size());
}

// The text is stored without its CRs; `length` (the text's length as the caller counts it)
// chooses between LABEL and the shared string table. Only the characters kept are widened:
// a single-byte code page gives one character per byte, so the bytes are cut first.
void TcxXLSExportProvider::PutCellText(int column, int row, std::string_view text,
                                       std::size_t length) {
    if (!CellCheck(column, row) || length == 0)
        return;
    const std::size_t cell = sheet_.Cells.IndexOf(column, row);
    if (!HasNonAsciiChar(text)) {
        if (length <= kMaxLabel8Chars) {
            sheet_.Cells.SetLabel8(cell, detail::HeadWithoutCR(text, kMaxLabel8Chars));
        } else {
            const std::string bytes = detail::HeadWithoutCR(text, detail::kSstMaxChars);
            sheet_.Cells.SetSharedString(
                cell, sharedStrings_.AddString(std::u16string(bytes.begin(), bytes.end())));
        }
        return;
    }
    // The text is read in the code page of the cell's font, so styles come first.
    const std::int32_t charset = StyleOfCell(column, row)->CharacterSet;
    if (length <= kMaxLabel16Chars) {
        sheet_.Cells.SetLabel16(
            cell, AnsiToWideByCharset(detail::HeadWithoutCR(text, kMaxLabel16Chars), charset));
        return;
    }
    // A multi-byte code page widens the whole text: how a byte reads depends on the bytes
    // before it, and an invalid sequence anywhere changes how all of it is read.
    const std::size_t kept =
        detail::CharsetIsSingleByte(charset) ? detail::kSstMaxChars : std::string_view::npos;
    sheet_.Cells.SetSharedString(cell, sharedStrings_.AddString(AnsiToWideByCharset(
                                           detail::HeadWithoutCR(text, kept), charset)));
}

void TcxXLSExportProvider::PutWideText(int column, int row, std::u16string_view text) {
    if (!CellCheck(column, row) || text.empty())
        return;
    const std::size_t cell = sheet_.Cells.IndexOf(column, row);
    if (text.size() <= kMaxLabel16Chars) {
        sheet_.Cells.SetLabel16(cell, detail::HeadWithoutCR(text, kMaxLabel16Chars));
    } else {
        sheet_.Cells.SetSharedString(
            cell, sharedStrings_.AddString(detail::HeadWithoutCR(text, detail::kSstMaxChars)));
    }
}

// A date-time value: days since 30 December 1899 plus the fraction of the day. Excel
// counts a 29 February 1900 that never was, so days before 1 March 1900 move back one.
void TcxXLSExportProvider::PutDateTime(int column, int row, double value) {
    if (!CellCheck(column, row))
        return;
    const double whole = std::trunc(value);
    if (whole != 0 && whole <= 60)
        value -= 1;
    detail::TcxCellKind kind = detail::TcxCellKind::PendingDateTime;
    if (std::trunc(value) == 0) {
        kind = detail::TcxCellKind::PendingTime;
    } else if (value - std::trunc(value) == 0) {
        kind = detail::TcxCellKind::PendingDate;
    }
    sheet_.Cells.SetPending(sheet_.Cells.IndexOf(column, row), kind, value);
}

void TcxXLSExportProvider::PutCurrency(int column, int row, double amount) {
    if (!CellCheck(column, row))
        return;
    sheet_.Cells.SetPending(sheet_.Cells.IndexOf(column, row), detail::TcxCellKind::PendingCurrency,
                            amount);
}

void TcxXLSExportProvider::PutValue(int column, int row, const TcxExportValue& value) {
    switch (value.VarType()) {
        case TcxVarType::SmallInt:
        case TcxVarType::Integer:
        case TcxVarType::ShortInt:
        case TcxVarType::Byte:
        case TcxVarType::Word:
        case TcxVarType::LongWord:
            PutInteger(column, row, static_cast<std::int32_t>(value.AsInteger()));
            break;
        case TcxVarType::Single:
        case TcxVarType::Double:
            PutNumber(column, row, value.AsDouble());
            break;
        case TcxVarType::Int64:
            PutNumber(column, row, static_cast<double>(value.AsInteger()));
            break;
        case TcxVarType::Currency:
            PutCurrency(column, row, static_cast<double>(value.AsInteger()) / 10000.0);
            break;
        case TcxVarType::Date:
            PutDateTime(column, row, value.AsDouble());
            break;
        case TcxVarType::TimeStamp:
            PutDateTime(column, row, TimeStampToDateTime(value.AsTimeStamp()));
            break;
        case TcxVarType::OleStr:
            PutWideText(column, row, value.AsWideString());
            break;
        case TcxVarType::String:
            // As PutText of the text without its CRs, without making that copy.
            PutCellText(column, row, value.AsString(), detail::CountWithoutCR(value.AsString()));
            break;
        case TcxVarType::Boolean:
            if (CellCheck(column, row)) {
                sheet_.Cells.SetBoolean(sheet_.Cells.IndexOf(column, row), value.AsInteger() != 0);
            }
            break;
        case TcxVarType::Bcd: {
            std::int64_t scaled = 0;
            double number = 0;
            if (BcdToCurrency(value.AsString(), scaled)) {
                PutCurrency(column, row, static_cast<double>(scaled) / 10000.0);
            } else if (BcdToDouble(value.AsString(), number)) {
                PutNumber(column, row, number);
            }
            break;
        }
        default:
            break;  // empty, null, error: the cell keeps its record
    }
}

const TcxExportCellStyle* TcxXLSExportProvider::StyleOfCell(int column, int row) {
    if (!CellCheck(column, row))
        return nullptr;
    const std::size_t cell = sheet_.Cells.IndexOf(column, row);
    const detail::TcxXLSCell& record = sheet_.Cells.At(cell);
    if (record.Merged)
        return &styleRegistry_->Entry(sheet_.Cells.MergedStyle(cell));
    const int index =
        record.Format <= detail::kStyleFormatBase ? 0 : record.Format - detail::kStyleFormatBase;
    return &styleRegistry_->Entry(index);
}

const TcxExportCellStyle& TcxXLSExportProvider::StyleAt(int index) {
    return styleRegistry_->Entry(index);
}

int TcxXLSExportProvider::AddStyle(TcxExportCellStyle& style) {
    return styleRegistry_->Intern(style);
}

void TcxXLSExportProvider::AddBaseStyle(TcxExportCellStyle& style) {
    styleRegistry_->Intern(style);
}

void TcxXLSExportProvider::ApplyStyle(int column, int row, int styleIndex) {
    if (!CellCheck(column, row))
        return;
    CheckStyleIndex(styleIndex);
    detail::TcxXLSCell& cell = sheet_.Cells.At(sheet_.Cells.IndexOf(column, row));
    if (cell.Merged)
        return;
    cell.Format = static_cast<std::uint16_t>(styleIndex + detail::kStyleFormatBase);
}

void TcxXLSExportProvider::ApplyStyleRecord(int column, int row, TcxExportCellStyle& style) {
    if (!CellCheck(column, row))
        return;
    ApplyStyle(column, row, AddStyle(style));
}

void TcxXLSExportProvider::CopyCellStyle(int column, int row, int sourceColumn, int sourceRow) {
    if (!CellCheck(sourceColumn, sourceRow))
        return;
    TcxExportCellStyle style = *StyleOfCell(sourceColumn, sourceRow);
    ApplyStyleRecord(column, row, style);
}

void TcxXLSExportProvider::AddMerge(int column, int row, int rowCount, int columnCount) {
    if (column < 0 || row < 0 || column >= kMaxSheetColumns || row >= kMaxSheetRows ||
        rowCount < 1 || columnCount < 1) {
        return;
    }
    columnCount = std::min(columnCount, kMaxSheetColumns - column);
    rowCount = std::min(rowCount, kMaxSheetRows - row);
    sheet_.MergedRanges.push_back({static_cast<std::uint16_t>(row),
                                   static_cast<std::uint16_t>(row + rowCount - 1),
                                   static_cast<std::uint16_t>(column & 0xFF),
                                   static_cast<std::uint16_t>((column + columnCount - 1) & 0xFF)});
}

// A merged range stays inside the prepared sheet: cells outside it are never touched and
// the range written is cut to it.
void TcxXLSExportProvider::MergeWithStyle(int column, int row, int rowCount, int columnCount,
                                          int styleIndex) {
    if (column >= kLastMergeColumn || row >= kLastMergeRow)
        return;
    if (!CellCheck(column, row) || rowCount < 1 || columnCount < 1)
        return;
    CheckStyleIndex(styleIndex);
    columnCount = std::min({columnCount, kMaxSheetColumns - column, sheet_.Columns - column});
    rowCount = std::min({rowCount, kMaxSheetRows - row, sheet_.Rows - row});
    if (rowCount == 1 && columnCount == 1) {
        ApplyStyle(column, row, styleIndex);
        return;
    }
    AddMerge(column, row, rowCount, columnCount);
    const std::uint16_t xf =
        XfForCell(styleIndex, sheet_.Cells, sheet_.Cells.IndexOf(column, row), true);
    for (int c = column; c < column + columnCount; ++c) {
        for (int r = row; r < row + rowCount; ++r) {
            sheet_.Cells.MarkMerged(sheet_.Cells.IndexOf(c, r), styleIndex, xf);
        }
    }
}

void TcxXLSExportProvider::DefineColumnWidth(int column, int pixels) {
    if (column < 0 || column >= kMaxSheetColumns)
        return;
    const int width = std::clamp(roundHalfEven(pixels * kColumnWidthPerPixel / ScreenScale()), 0,
                                 kMaxColumnWidth);
    const auto data =
        detail::ColInfoData(static_cast<std::uint16_t>(column), static_cast<std::uint16_t>(width));
    sheet_.ColumnRecords.Append(data.data(), data.size());
}

void TcxXLSExportProvider::DefineRowHeight(int row, int pixels) {
    if (row < 0 || row >= kMaxSheetRows - 1)
        return;
    const int height =
        std::clamp(roundHalfEven(pixels * kTwipsPerPixel / (ScreenScale() * kRowPixelRatio)), 0,
                   kMaxRowHeight);
    const auto data =
        detail::RowData(static_cast<std::uint16_t>(row), static_cast<std::uint16_t>(height));
    sheet_.RowRecords.Append(data.data(), data.size());
}

void TcxXLSExportProvider::PutPicture(int, int, const TcxExportPicture*) {}

// The sheet filled so far is kept as it is; the next one is named after the first and
// waits for its PrepareSheet.
void TcxXLSExportProvider::AddSheet() {
    if (sheet_.Columns < 0)
        throw EcxExportData(MessageLookup(TcxExportMessage::InvalidCellDimension));
    const std::u16string& firstTitle =
        earlierSheets_.empty() ? sheet_.Title : earlierSheets_.front().Title;
    std::u16string title = detail::FurtherSheetTitle(firstTitle, earlierSheets_.size() + 1);
    earlierSheets_.push_back(std::move(sheet_));
    sheet_ = detail::TcxXLSSheet{};
    sheet_.Title = std::move(title);
}

}  // namespace cx
