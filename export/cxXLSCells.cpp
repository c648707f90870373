/*
 * Keeps one fixed-size record per cell of the prepared grid and writes them as BLANK, LABEL,
 * LABELSST, BOOLERR or NUMBER records. Each cell holds its kind, format word, body length and a
 * 64-bit Value whose meaning follows the kind: a double's bits, a shared string index, a Boolean,
 * or an offset into the label pool. The running records size is kept equal to the sum of every
 * cell's header and body through each kind change.
 */
#include <cstring>

#include "export/detail/cxXLSCells.h"
#include "export/detail/cxXLSLittleEndian.h"

namespace cx::detail {
namespace {

constexpr std::uint16_t kCellHeadLength = 6;  // row, column, format word
constexpr std::uint16_t kBlankLength = 6;
constexpr std::uint16_t kNumberLength = 14;
constexpr std::uint16_t kLabelSstLength = 10;
constexpr std::uint16_t kBoolErrLength = 8;
constexpr std::uint16_t kLabelFixedLength = 9;  // cell head, count, flags

// Copies the double's bytes so a number can live in the same integer Value field as the other
// kinds; bitsDouble turns them back when the record is written.
std::uint64_t doubleBits(double value) {
    std::uint64_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

double bitsDouble(std::uint64_t bits) {
    double value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

}  // namespace

std::uint16_t PendingNumberFormat(TcxCellKind kind) {
    switch (kind) {
        case TcxCellKind::PendingDateTime:
            return kFormatDateTime;
        case TcxCellKind::PendingDate:
            return kFormatShortDate;
        case TcxCellKind::PendingTime:
            return kFormatTimeWithSeconds;
        case TcxCellKind::PendingCurrency:
            return kFormatCurrency;
        default:
            return kFormatGeneral;
    }
}

void TcxXLSCellsData::Prepare(int columns, int rows) {
    columns_ = columns;
    rows_ = rows;
    const std::size_t count = static_cast<std::size_t>(columns) * static_cast<std::size_t>(rows);
    // Every cell starts as a blank with format kStyleFormatBase, the same word ApplyStyle gives
    // style 0.
    cells_.assign(count, TcxXLSCell{0, kStyleFormatBase, kBlankLength, TcxCellKind::Blank, false});
    // A 3 by 2 sheet starts at 6 times (kRecordHeaderSize + 6) bytes.
    recordsSize_ = count * (kRecordHeaderSize + kBlankLength);
}

void TcxXLSCellsData::SetKind(std::size_t index, TcxCellKind kind, std::uint16_t length) {
    TcxXLSCell& cell = cells_[index];
    // Swaps the old body length for the new one: a blank (6) becoming a number (14) adds 8, while
    // the header count stays the same because each cell keeps one record.
    recordsSize_ = recordsSize_ - cell.Length + length;
    cell.Kind = kind;
    cell.Length = length;
}

void TcxXLSCellsData::SetNumber(std::size_t index, double value) {
    SetKind(index, TcxCellKind::Number, kNumberLength);
    cells_[index].Value = doubleBits(value);
}

void TcxXLSCellsData::SetPending(std::size_t index, TcxCellKind kind, double value) {
    SetKind(index, kind, kNumberLength);
    cells_[index].Value = doubleBits(value);
}

void TcxXLSCellsData::SetBoolean(std::size_t index, bool value) {
    SetKind(index, TcxCellKind::BoolErr, kBoolErrLength);
    cells_[index].Value = value ? 1 : 0;
}

void TcxXLSCellsData::SetSharedString(std::size_t index, std::uint32_t sstIndex) {
    SetKind(index, TcxCellKind::LabelSst, kLabelSstLength);
    cells_[index].Value = sstIndex;
}

void TcxXLSCellsData::SetLabel8(std::size_t index, std::string_view bytes) {
    SetKind(index, TcxCellKind::Label,
            static_cast<std::uint16_t>(kLabelFixedLength + bytes.size()));
    // Value is the pool offset before appending; the body is 9 plus the byte count, the 3 after
    // the cell head being the count word and the flag, so "abc" makes a 12-byte body with 6 pool
    // bytes. A replaced label's bytes stay in the pool.
    cells_[index].Value = labelPool_.size();
    AppendU16(labelPool_, static_cast<std::uint16_t>(bytes.size()));
    labelPool_.push_back(0);  // 8-bit characters
    labelPool_.insert(labelPool_.end(), bytes.begin(), bytes.end());
}

void TcxXLSCellsData::SetLabel16(std::size_t index, std::u16string_view text) {
    SetKind(index, TcxCellKind::Label,
            static_cast<std::uint16_t>(kLabelFixedLength + 2 * text.size()));
    // Same layout with two bytes per character: 5 characters make a 19-byte body.
    cells_[index].Value = labelPool_.size();
    AppendU16(labelPool_, static_cast<std::uint16_t>(text.size()));
    labelPool_.push_back(1);  // UTF-16 characters
    AppendUtf16(labelPool_, text);
}

void TcxXLSCellsData::ResolvePending(std::size_t index) {
    if (PendingNumberFormat(cells_[index].Kind) != 0)
        cells_[index].Kind = TcxCellKind::Number;
}

void TcxXLSCellsData::MarkMerged(std::size_t index, int styleIndex, std::uint16_t xf) {
    TcxXLSCell& cell = cells_[index];
    cell.Merged = true;
    // A merged cell takes the XF word as given rather than a style index plus kStyleFormatBase;
    // its style index is kept aside for MergedStyle.
    cell.Format = xf;
    mergedStyles_[index] = styleIndex;
}

int TcxXLSCellsData::MergedStyle(std::size_t index) const {
    auto found = mergedStyles_.find(index);
    // Cells never marked merged read as style 0.
    return found == mergedStyles_.end() ? 0 : found->second;
}

std::string_view TcxXLSCellsData::LabelPayload(std::size_t index) const {
    const TcxXLSCell& cell = cells_[index];
    return std::string_view(reinterpret_cast<const char*>(labelPool_.data() + cell.Value),
                            cell.Length - kCellHeadLength);
}

void TcxXLSCellsData::WriteRecords(TcxByteStream& out) const {
    // Columns run outer and rows inner, so all of column 0 comes first; each record is its header,
    // then row, column and format, then a body whose size matches the Length that SetKind counted,
    // and pending kinds go out as NUMBER with their stored double.
    for (int c = 0; c < columns_; ++c) {
        for (int r = 0; r < rows_; ++r) {
            const TcxXLSCell& cell = cells_[IndexOf(c, r)];
            std::uint16_t type = kRecordBlank;
            switch (cell.Kind) {
                case TcxCellKind::Blank:
                    type = kRecordBlank;
                    break;
                case TcxCellKind::Label:
                    type = kRecordLabel;
                    break;
                case TcxCellKind::LabelSst:
                    type = kRecordLabelSst;
                    break;
                case TcxCellKind::BoolErr:
                    type = kRecordBoolErr;
                    break;
                default:
                    type = kRecordNumber;
                    break;  // a number, or one still pending
            }
            WriteRecordHeader(out, type, cell.Length);
            out.U16(static_cast<std::uint16_t>(r));
            out.U16(static_cast<std::uint16_t>(c));
            out.U16(cell.Format);
            switch (cell.Kind) {
                case TcxCellKind::Blank:
                    break;
                case TcxCellKind::Label:
                    out.Bytes(labelPool_.data() + cell.Value, cell.Length - kCellHeadLength);
                    break;
                case TcxCellKind::LabelSst:
                    out.U32(static_cast<std::uint32_t>(cell.Value));
                    break;
                case TcxCellKind::BoolErr:
                    out.U8(static_cast<std::uint8_t>(cell.Value));
                    out.U8(0);  // a Boolean, not an error
                    break;
                default:
                    out.F64(bitsDouble(cell.Value));
                    break;
            }
        }
    }
}

}  // namespace cx::detail
