/*
 * Records an export in memory: every cell value, style, merge and column width written through the
 * provider interface lands in a Document, together with a trace of calls by name. Cell writes pass
 * through cellCheck, which throws until PrepareSheet has given the sheet a size and counts, then
 * skips, operations outside it. AddSheet moves the current sheet into earlierSheets and returns
 * the provider to the unprepared state, while the style list stays shared on the document. When
 * the provider is destroyed its document moves into the static last(), where tests read it after
 * the export has released the provider.
 */
#include "DocumentProvider.h"

#include <cstdio>

namespace gridtest {

// A letter appears when that edge's LineWidth is nonzero, so top and bottom lines alone give
// "-T-B"; outside the sheet, or before any style exists, the result is "none".
std::string Document::edges(int column, int row) const {
    const cx::TcxExportCellStyle* s = style(column, row);
    if (!s)
        return "none";
    std::string out;
    out += s->Edges[cx::kEdgeLeft].LineWidth ? 'L' : '-';
    out += s->Edges[cx::kEdgeTop].LineWidth ? 'T' : '-';
    out += s->Edges[cx::kEdgeRight].LineWidth ? 'R' : '-';
    out += s->Edges[cx::kEdgeBottom].LineWidth ? 'B' : '-';
    return out;
}

// Keys are (column, row), so this is one past the highest row of any stored cell, including cells
// holding only a style; no cells gives 0.
int Document::usedRows() const {
    int used = 0;
    for (const auto& [key, cell] : cells)
        used = std::max(used, key.second + 1);
    return used;
}

namespace {

// The factory the export registry uses; ExportTypeNumber ties it to kExportType, and the
// provider's destructor is private, so its lifetime runs through the TcxExportProviderRef returned
// here.
class DocumentProviderClass : public cx::TcxExportProviderClass {
  public:
    cx::TcxExportProviderRef Create(std::string_view fileName) const override {
        auto* provider = new DocumentProvider(fileName);
        provider->AddRef();
        return cx::TcxExportProviderRef::Adopt(provider);
    }
    int ExportTypeNumber() const override { return DocumentProvider::kExportType; }
};

// Doubles are printed with %g, so 1.0 gives "1" and 2.5 gives "2.5"; empty and null give empty
// text; any other kind is read as an integer.
std::string valueText(const cx::TcxExportValue& value) {
    char buffer[64];
    switch (value.VarType()) {
        case cx::TcxVarType::Double:
            std::snprintf(buffer, sizeof buffer, "%g", value.AsDouble());
            return buffer;
        case cx::TcxVarType::String:
            return value.AsString();
        case cx::TcxVarType::Empty:
        case cx::TcxVarType::Null:
            return "";
        default:
            return std::to_string(value.AsInteger());
    }
}

}  // namespace

// One document shared by all providers: each destroyed provider overwrites it, so a reference
// taken earlier shows the latest export.
Document& DocumentProvider::last() {
    static Document document;
    return document;
}

void DocumentProvider::registerClass() {
    // A function-local static, so the pointer handed to the registry stays valid for the rest of
    // the program.
    static const DocumentProviderClass instance;
    cx::TcxExport::RegisterProviderClass(&instance);
}

DocumentProvider::DocumentProvider(std::string_view fileName) : TcxCustomExportProvider(fileName) {}

DocumentProvider::~DocumentProvider() {
    // Moving here, rather than in Finish, lets tests inspect exports that failed before finishing.
    last() = std::move(document_);
}

// AddSheet leaves the styles on the current document, so each earlier sheet gets the complete list
// here and its style indices resolve.
void DocumentProvider::Finish() {
    document_.finished = true;
    for (Document& sheet : document_.earlierSheets)
        sheet.styles = document_.styles;
    document_.calls.push_back("Finish");
}

bool DocumentProvider::cellCheck(int column, int row) {
    // rows stays -1 until PrepareSheet, and AddSheet sets it back, so a cell operation in between
    // throws; e.g. on a 2x4 sheet, (2,0) is outside and only counted.
    if (document_.rows < 0)
        throw cx::EcxExportData("Invalid cell dimension");
    if (document_.inside(column, row))
        return true;
    ++document_.outOfSheet;
    return false;
}

const cx::TcxExportCellStyle* DocumentProvider::StyleOfCell(int column, int row) {
    return document_.style(column, row);
}

const cx::TcxExportCellStyle& DocumentProvider::StyleAt(int index) {
    return document_.styles.at(static_cast<size_t>(index));
}

// Equal styles, by cx::SameStyle, share one index, and index 0 is whichever style was added first,
// which is what a never-styled cell reads.
int DocumentProvider::AddStyle(cx::TcxExportCellStyle& style) {
    for (size_t i = 0; i < document_.styles.size(); ++i) {
        if (cx::SameStyle(document_.styles[i], style))
            return static_cast<int>(i);
    }
    document_.styles.push_back(style);
    return static_cast<int>(document_.styles.size() - 1);
}

// Numbers and integers go through PutValue so the cell records kind Double or Integer.
void DocumentProvider::PutNumber(int column, int row, double value) {
    PutValue(column, row, cx::TcxExportValue::Double(value));
}

void DocumentProvider::PutInteger(int column, int row, std::int32_t value) {
    PutValue(column, row, cx::TcxExportValue::Integer(value));
}

void DocumentProvider::PutText(int column, int row, std::string_view text) {
    if (!cellCheck(column, row))
        return;
    // operator[] creates the cell when absent; an existing cell keeps its style and merged flag.
    Cell& cell = document_.cells[{column, row}];
    cell.text = std::string(text);
    cell.kind = cx::TcxVarType::String;
    document_.calls.push_back("PutText " + std::to_string(column) + "," + std::to_string(row));
}

// Only the kind is recorded; the cell's text is left as it was.
void DocumentProvider::PutWideText(int column, int row, std::u16string_view) {
    if (!cellCheck(column, row))
        return;
    document_.cells[{column, row}].kind = cx::TcxVarType::OleStr;
}

void DocumentProvider::ApplyStyle(int column, int row, int styleIndex) {
    if (!cellCheck(column, row))
        return;
    Cell& cell = document_.cells[{column, row}];
    if (!cell.merged)
        cell.style = styleIndex;  // a merged cell keeps the merge's style
}

void DocumentProvider::CopyCellStyle(int column, int row, int sourceColumn, int sourceRow) {
    // Unlike the other cell operations this skips cellCheck, and operator[] creates both entries
    // when absent, a missing source giving style 0.
    document_.cells[{column, row}].style = document_.cells[{sourceColumn, sourceRow}].style;
}

void DocumentProvider::ApplyStyleRecord(int column, int row, cx::TcxExportCellStyle& style) {
    // The style is found or added first, then applied by index.
    ApplyStyle(column, row, AddStyle(style));
}

void DocumentProvider::MergeWithStyle(int column, int row, int rowCount, int columnCount,
                                      int styleIndex) {
    // Every cell of the block is styled through ApplyStyle, so cells outside the sheet are counted
    // there; only blocks larger than one cell are recorded as merges, e.g. 1x2 is recorded and 1x1
    // only styled.
    for (int r = row; r < row + rowCount; ++r) {
        for (int c = column; c < column + columnCount; ++c)
            ApplyStyle(c, r, styleIndex);
    }
    if (rowCount > 1 || columnCount > 1)
        AddMerge(column, row, rowCount, columnCount);
    document_.calls.push_back("MergeWithStyle " + std::to_string(column) + "," +
                              std::to_string(row) + " " + std::to_string(rowCount) + "x" +
                              std::to_string(columnCount));
}

void DocumentProvider::AddMerge(int column, int row, int rowCount, int columnCount) {
    document_.merges.push_back({column, row, rowCount, columnCount});
}

void DocumentProvider::PutValue(int column, int row, const cx::TcxExportValue& value) {
    if (!cellCheck(column, row))
        return;
    Cell& cell = document_.cells[{column, row}];
    cell.text = valueText(value);
    cell.kind = value.VarType();
    document_.calls.push_back("PutValue " + std::to_string(column) + "," + std::to_string(row));
}

void DocumentProvider::DefineColumnWidth(int column, int pixels) {
    // The last width given for a column wins.
    document_.widths[column] = pixels;
}

void DocumentProvider::AddBaseStyle(cx::TcxExportCellStyle& style) {
    // The trace entry comes before the style is added.
    document_.calls.push_back("AddBaseStyle");
    AddStyle(style);
}

// The size set here enables cellCheck; the grid-lines flag is ignored.
void DocumentProvider::PrepareSheet(int columnCount, int rowCount, bool) {
    document_.columns = columnCount;
    document_.rows = rowCount;
    document_.calls.push_back("PrepareSheet " + std::to_string(columnCount) + "x" +
                              std::to_string(rowCount));
}

// Row heights are not recorded.
void DocumentProvider::DefineRowHeight(int, int) {}

void DocumentProvider::AddSheet() {
    Document sheet;
    sheet.cells = std::move(document_.cells);
    sheet.merges = std::move(document_.merges);
    sheet.widths = std::move(document_.widths);
    sheet.columns = document_.columns;
    sheet.rows = document_.rows;
    sheet.outOfSheet = document_.outOfSheet;
    document_.earlierSheets.push_back(std::move(sheet));
    // Moved-from containers are valid but unspecified, so they are cleared before the next sheet
    // is filled.
    document_.cells.clear();
    document_.merges.clear();
    document_.widths.clear();
    document_.columns = -1;
    document_.rows = -1;
    document_.outOfSheet = 0;
    document_.calls.push_back("AddSheet");
}

// Pictures are never stored; CanPutPicture returns false.
void DocumentProvider::PutPicture(int, int, const cx::TcxExportPicture*) {}

}  // namespace gridtest
