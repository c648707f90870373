// FONT and XF records made from cell styles, and the cell-format pass of Finish.

#include "export/cxExportStyleManager.h"
#include "export/detail/cxXLSExportProvider.h"
#include "platform/CodePage.h"

namespace cx {
namespace {

using detail::TcxPaletteUse;

constexpr std::uint16_t kFirstUserFont = 6;  // after the five fixed fonts (index 4 unused)
constexpr std::uint16_t kFirstUserXf = 17;   // after the seventeen fixed XFs

using detail::kXfAllAttributesUsed;
using detail::kXfMergedCell;
using detail::kXfWrapText;
using detail::PutU16;
using detail::PutU32;

constexpr std::uint32_t kXfColorMask = 0x7F;    // a palette index takes 7 bits
constexpr std::uint16_t kXfPatternMask = 0x3F;  // 6 bits of fill pattern

struct XfEdgeSide {
    TcxExportEdgeSide side;
    int styleShift;  // in the edge-style field (kXfEdgeStyles)
    int colorShift;  // in the 32-bit edge-colour field (kXfEdgeColors)
};
// XF order: left, right, top, bottom.
constexpr XfEdgeSide kXfEdges[4] = {
    {kEdgeLeft, 0, 0}, {kEdgeRight, 4, 7}, {kEdgeTop, 8, 16}, {kEdgeBottom, 12, 23}};

// Line style of an edge width: 1 thin, 2 medium, 5 thick.
std::uint32_t lineStyleOf(std::int32_t width) {
    if (width == 2)
        return 2;
    if (width > 2)
        return 5;
    return 1;
}

int pendingSlot(std::uint16_t numberFormat) {
    switch (numberFormat) {
        case detail::kFormatDateTime:
            return 1;
        case detail::kFormatShortDate:
            return 2;
        case detail::kFormatTimeWithSeconds:
            return 3;
        case detail::kFormatCurrency:
            return 4;
        default:
            return 0;
    }
}

}  // namespace

std::uint16_t TcxXLSExportProvider::MakeFont(const TcxExportCellStyle& style) {
    const std::u16string name =
        platform::multiByteToWide(platform::kAnsiCodePage, FontFaceOf(style));
    detail::TcxByteStream data;
    data.U16(static_cast<std::uint16_t>(style.PointSize * 20));  // twips
    std::uint16_t flags = 0;
    if (style.FontFlags & kFontItalic)
        flags |= 0x0002;
    if (style.FontFlags & kFontStrikeOut)
        flags |= 0x0008;
    data.U16(flags);
    data.U16(palette_.PaletteIndex(style.TextColor, TcxPaletteUse::Font));
    data.U16((style.FontFlags & kFontBold) ? 700 : 400);
    data.U16(0);  // escapement
    data.U8((style.FontFlags & kFontUnderline) ? 1 : 0);
    data.U8(0);  // family
    data.U8(static_cast<std::uint8_t>(style.CharacterSet));
    data.U8(0);
    data.U8(static_cast<std::uint8_t>(name.size()));
    data.U8(1);  // UTF-16 name
    data.Utf16(name);
    const auto& bytes = data.Buffer();
    return static_cast<std::uint16_t>(fontRecords_.AddUnique(bytes.data(), bytes.size()) +
                                      kFirstUserFont);
}

std::uint16_t TcxXLSExportProvider::MakeXf(const TcxExportCellStyle& style,
                                           std::uint16_t numberFormat, bool merged) {
    // The default cell format's fields (locked, automatic fill colours) where a style
    // leaves them. The font comes first: making it may take palette entries.
    std::array<std::uint8_t, detail::kXfLength> data = detail::DefaultCellXfData();
    PutU16(&data[detail::kXfFont], MakeFont(style));
    PutU16(&data[detail::kXfNumberFormat], numberFormat);
    // Horizontal alignment 1-3 (kXfHorizontalMask) from left, centre, right; vertical 0: top.
    PutU16(&data[detail::kXfAlignment],
           static_cast<std::uint16_t>((style.Alignment + 1) | kXfWrapText));
    PutU16(&data[detail::kXfAttributes],
           static_cast<std::uint16_t>(kXfAllAttributesUsed | (merged ? kXfMergedCell : 0)));

    std::uint32_t lineStyles = 0;
    std::uint32_t lineColors = 0;
    for (const XfEdgeSide& side : kXfEdges) {
        const TcxExportEdge edge = style.Edges[side.side];
        if (edge.Omitted || edge.LineWidth <= 0)
            continue;
        lineStyles |= lineStyleOf(edge.LineWidth) << side.styleShift;
        const std::uint32_t color = palette_.PaletteIndex(edge.LineColor, TcxPaletteUse::Edge);
        lineColors |= (color & kXfColorMask) << side.colorShift;
    }
    PutU16(&data[detail::kXfEdgeStyles], static_cast<std::uint16_t>(lineStyles));
    PutU32(&data[detail::kXfEdgeColors], lineColors);

    if (style.FillPattern != 0) {
        const std::uint16_t fill = palette_.PaletteIndex(style.FillColor, TcxPaletteUse::Fill);
        const std::uint16_t pattern = fill == detail::kAutomaticColor ? 0 : style.FillPattern;
        PutU16(
            &data[detail::kXfFillPattern],
            static_cast<std::uint16_t>((pattern & kXfPatternMask) << detail::kXfFillPatternShift));
        PutU16(&data[detail::kXfFillColors],
               static_cast<std::uint16_t>(
                   (fill & kXfColorMask) |
                   (detail::kAutomaticBackground << detail::kXfFillBackgroundShift)));
    }
    return static_cast<std::uint16_t>(formatRecords_.AddUnique(data.data(), data.size()) +
                                      kFirstUserXf);
}

// Making an XF for a style changes the palette only the first time (its colours then sit
// above the palette cursor for good), so the answer for a style and number format can be
// reused for every further cell.
std::uint16_t TcxXLSExportProvider::XfForCell(int styleIndex, detail::TcxXLSCellsData& cells,
                                              std::size_t cellIndex, bool merged) {
    const std::uint16_t numberFormat = detail::PendingNumberFormat(cells.At(cellIndex).Kind);
    cells.ResolvePending(cellIndex);
    const TcxExportCellStyle& style = styleRegistry_->Entry(styleIndex);
    if (merged)
        return MakeXf(style, numberFormat, true);

    const auto slotIndex = static_cast<std::size_t>(styleIndex);
    if (xfCache_.size() <= slotIndex)
        xfCache_.resize(slotIndex + 1, {-1, -1, -1, -1, -1});
    std::int32_t& cached = xfCache_[slotIndex][static_cast<std::size_t>(pendingSlot(numberFormat))];
    if (cached < 0)
        cached = MakeXf(style, numberFormat, false);
    return static_cast<std::uint16_t>(cached);
}

// Every unmerged cell gets its final XF, sheet by sheet in storage order (column by column).
void TcxXLSExportProvider::FormatCells() {
    if (formatted_)
        return;
    formatted_ = true;
    for (detail::TcxXLSSheet& sheet : earlierSheets_)
        FormatCellsOf(sheet.Cells);
    FormatCellsOf(sheet_.Cells);
}

void TcxXLSExportProvider::FormatCellsOf(detail::TcxXLSCellsData& cells) {
    for (std::size_t i = 0; i < cells.Count(); ++i) {
        detail::TcxXLSCell& cell = cells.At(i);
        if (cell.Merged || cell.Format < detail::kStyleFormatBase)
            continue;
        const int styleIndex = cell.Format - detail::kStyleFormatBase;
        cell.Format = XfForCell(styleIndex, cells, i, false);
    }
}

}  // namespace cx
