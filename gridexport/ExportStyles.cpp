/*
 * Builds export cell styles and values from the grid's look. Each preset is a fresh copy of
 * DefaultExportStyle with a few edges, fills or colours changed, and FillFromViewParams then lays
 * the view's own colours and font over it. The other helpers map alignment, pick out editors with
 * typed values, and turn stored field values into export values.
 */
#include "gridexport/ExportStyles.h"

#include "platform/SystemColors.h"

namespace cx {

using grid::TAlignment;

namespace {

constexpr std::int32_t kGrey = 0x808080;  // RGB 128, 128, 128
constexpr std::int32_t kBlue = 0xFF0000;  // RGB 0, 0, 255 (red in the lowest byte)

void removeAllEdges(TcxExportCellStyle& style) {
    // Width 0 on every edge leaves the cell with no border lines.
    for (TcxExportEdge& edge : style.Edges)
        edge.LineWidth = 0;
}

std::int32_t buttonFace() {
    // Read from the platform's system colour on every call.
    return ExportColor(platform::systemColor(platform::kColorBtnFace));
}

}  // namespace

TcxExportCellStyle StyleFromPreset(TcxStylePreset preset) {
    TcxExportCellStyle style = DefaultExportStyle();
    switch (preset) {
        // Plain returns the default style unchanged.
        case TcxStylePreset::Plain:
            break;
        case TcxStylePreset::Face:
            style.FillColor = buttonFace();
            break;
        case TcxStylePreset::CentredFace:
            style.Alignment = 1;
            style.FillColor = buttonFace();
            break;
        case TcxStylePreset::OpenTopAndBottom:
            style.Edges[kEdgeTop].LineWidth = 0;
            style.Edges[kEdgeBottom].LineWidth = 0;
            style.FillColor = buttonFace();
            break;
        case TcxStylePreset::Borderless:
            removeAllEdges(style);
            break;
        case TcxStylePreset::BorderlessFace:
            removeAllEdges(style);
            style.FillColor = buttonFace();
            break;
        case TcxStylePreset::BorderlessGrey:
            removeAllEdges(style);
            style.FillColor = ExportColor(kGrey);
            break;
        case TcxStylePreset::BlueText:
            style.TextColor = ExportColor(kBlue);
            break;
    }
    return style;
}

std::uint8_t MapAlignment(TAlignment alignment) {
    switch (alignment) {
        case TAlignment::taLeftJustify:
            return 0;
        case TAlignment::taCenter:
            return 1;
        case TAlignment::taRightJustify:
            return 2;
    }
    // Any value outside the three cases maps to left, 0.
    return 0;
}

void FillFromViewParams(const grid::TcxViewParams& params, TcxExportCellStyle& style) {
    // Both colours are overwritten, so a preset's fill does not survive this call; alignment and
    // edges do.
    style.FillColor = ExportColor(params.Color);
    style.TextColor = ExportColor(params.TextColor);
    SetFontFace(style, params.Font.Name);
    style.FontFlags = params.Font.Style;
    style.PointSize = params.Font.SizeInPoints();
    style.CharacterSet = params.Font.Charset;
}

bool HasNativeValues(const grid::TcxCustomEditProperties* properties) {
    using namespace grid;
    // A null pointer fails every cast and gives false.
    return dynamic_cast<const TcxDateEditProperties*>(properties) ||
           dynamic_cast<const TcxCurrencyEditProperties*>(properties) ||
           dynamic_cast<const TcxSpinEditProperties*>(properties) ||
           dynamic_cast<const TcxCalcEditProperties*>(properties) ||
           dynamic_cast<const TcxTimeEditProperties*>(properties);
}

TcxExportValue ExportValueOf(const grid::FieldValue& value) {
    if (const auto* i = std::get_if<std::int64_t>(&value)) {
        // Values that fit in 32 bits are narrowed, while 3000000000 stays Int64.
        if (*i >= INT32_MIN && *i <= INT32_MAX)
            return TcxExportValue::Integer(static_cast<std::int32_t>(*i));
        return TcxExportValue::Int64(*i);
    }
    if (const auto* d = std::get_if<double>(&value))
        return TcxExportValue::Double(*d);
    if (const auto* s = std::get_if<std::string>(&value))
        return TcxExportValue::String(*s);
    // Any other alternative of the field value exports as Null.
    return TcxExportValue::Null();
}

void SetEdgeWidth(TcxExportCellStyle& style, TcxExportEdgeSide side, std::int32_t width) {
    style.Edges[side].LineWidth = width;
}

}  // namespace cx
