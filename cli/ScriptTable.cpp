/*
 * Turns a grid view's shown rows into script cells and writes them as TSV, CSV or JSON.
 * scriptRowsOf looks up each column once and formats each row's raw table value through cellOf by
 * the column's ScriptValue. It leaves a cell null where the grid shows nothing or "-".
 * writeScriptTable then passes the rows to the delimited or JSON writer, which writes the keys and
 * then each row through StandardOutput.
 */
#include "cli/ScriptTable.h"

#include <array>
#include <cmath>
#include <cstdio>
#include <variant>

#include "compare/CalendarDate.h"
#include "platform/CodePage.h"

namespace cli {
namespace {

// Fixed-point text with the given decimals: fixed(12.5, 4) gives "12.5000".
std::string fixed(double value, int decimals) {
    std::array<char, 64> buffer{};
    const int length = std::snprintf(buffer.data(), buffer.size(), "%.*f", decimals, value);
    return std::string(buffer.data(), static_cast<size_t>(length));
}

// A value that is neither integer nor double counts as 0.
double numberOf(const grid::FieldValue& value) {
    if (const auto* whole = std::get_if<std::int64_t>(&value))
        return static_cast<double>(*whole);
    if (const auto* real = std::get_if<double>(&value))
        return *real;
    return 0;
}

ScriptCell cellOf(const grid::FieldValue& value, ScriptValue kind) {
    constexpr int kPercentDecimals = 4;
    constexpr int kIndexDecimals = 2;
    switch (kind) {
        case ScriptValue::Whole:
            if (const auto* whole = std::get_if<std::int64_t>(&value))
                return {std::to_string(*whole)};
            // A double is rounded to the nearest whole with halves away from zero, so 2.5 gives
            // "3"; a non-numeric value gives "0".
            return {std::to_string(std::llround(numberOf(value)))};
        case ScriptValue::Percent:
            return {fixed(numberOf(value), kPercentDecimals)};
        case ScriptValue::Index:
            return {fixed(numberOf(value), kIndexDecimals)};
        case ScriptValue::Date: {
            const std::string label = grid::fieldText(value);
            // A label that starts with a day, month and year is rewritten in ISO form, so
            // "01.03.2026." gives "2026-03-01". Any other label passes on as UTF-8 text. Both
            // forms are quoted in JSON.
            if (const auto date = compare::leadingDayMonthYear(label)) {
                std::array<char, 16> buffer{};
                std::snprintf(buffer.data(), buffer.size(), "%04d-%02d-%02d", date->year,
                              date->month, date->day);
                return {std::string(buffer.data()), true};
            }
            return {platform::cp1250ToUtf8(label), true};
        }
        case ScriptValue::Text:
            break;
    }
    return {platform::cp1250ToUtf8(grid::fieldText(value)), true};
}

// RFC 4180: a field with the separator, a quote or a line break is quoted, its quotes doubled.
void appendDelimited(std::string& out, std::string_view text, char separator) {
    // With ',' as the separator, a"b becomes "a""b", while a text with none of the four characters
    // is written as it is. A quote or a line break forces quoting in TSV as well.
    if (text.find_first_of(std::string{separator, '"', '\r', '\n'}) == std::string_view::npos) {
        out += text;
        return;
    }
    out += '"';
    for (char c : text) {
        if (c == '"')
            out += '"';
        out += c;
    }
    out += '"';
}

void appendJsonString(std::string& out, std::string_view text) {
    out += '"';
    for (char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (byte < 0x20) {
            std::array<char, 8> buffer{};
            std::snprintf(buffer.data(), buffer.size(), "\\u%04x", byte);
            out += buffer.data();
        } else {
            out += c;
        }
    }
    out += '"';
}

void writeDelimited(char separator, const std::vector<ScriptColumn>& columns,
                    const std::vector<ScriptRow>& rows, StandardOutput& output) {
    std::string line;
    for (size_t c = 0; c < columns.size(); ++c) {
        if (c > 0)
            line += separator;
        line += columns[c].key;
    }
    // The first line holds the keys in column order, and every line ends in CR LF.
    output.write(line + "\r\n");
    for (const ScriptRow& row : rows) {
        line.clear();
        for (size_t c = 0; c < row.size(); ++c) {
            if (c > 0)
                line += separator;
            // A null cell leaves the field empty between its separators.
            if (row[c].text)
                appendDelimited(line, *row[c].text, separator);
        }
        line += "\r\n";
        output.write(line);
    }
}

void writeJson(const std::vector<ScriptColumn>& columns, const std::vector<ScriptRow>& rows,
               StandardOutput& output) {
    output.write("[");
    std::string object;
    for (size_t r = 0; r < rows.size(); ++r) {
        // Each object starts on its own line, and every object after the first is preceded by a
        // comma. With no rows the whole output is "[" followed by "\n]\n".
        object = r == 0 ? "\n{" : ",\n{";
        for (size_t c = 0; c < columns.size(); ++c) {
            if (c > 0)
                object += ", ";
            appendJsonString(object, columns[c].key);
            object += ": ";
            const ScriptCell& cell = rows[r][c];
            // A null cell becomes null. Text and dates are quoted and escaped, while numbers are
            // written bare.
            if (!cell.text)
                object += "null";
            else if (cell.quotedInJson)
                appendJsonString(object, *cell.text);
            else
                object += *cell.text;
        }
        object += '}';
        output.write(object);
    }
    output.write("\n]\n");
}

}  // namespace

std::optional<ScriptFormat> scriptFormatOf(std::string_view name) {
    if (name == "tsv")
        return ScriptFormat::Tsv;
    if (name == "csv")
        return ScriptFormat::Csv;
    if (name == "json")
        return ScriptFormat::Json;
    return std::nullopt;
}

const char* scriptFormatProblem(bool formatGiven, bool formatKnown, bool xlsGiven) {
    // An unknown name is reported before any clash with --xls; an empty string means no problem.
    if (formatGiven && !formatKnown)
        return "unknown format (tsv, csv or json)";
    if (formatGiven && xlsGiven)
        return "--format and --xls cannot be used together";
    return "";
}

std::vector<ScriptRow> scriptRowsOf(const grid::TcxCustomGridTableView& view,
                                    const std::vector<ScriptColumn>& columns) {
    const grid::TdxMemData* table = view.DataController.DataSet();
    std::vector<const grid::TcxGridColumn*> shown;
    shown.reserve(columns.size());
    for (const ScriptColumn& column : columns)
        shown.push_back(view.ColumnByFieldName(column.field));
    std::vector<ScriptRow> rows;
    // Without a table there are no rows, although the columns are still looked up.
    if (!table)
        return rows;
    for (size_t row : view.DataController.ViewRows()) {
        ScriptRow cells(columns.size());
        for (size_t c = 0; c < columns.size(); ++c) {
            const grid::TcxGridColumn* column = shown[c];
            // A field the view has no column for stays null in every row.
            if (!column)
                continue;
            const std::string text = column->ShownText(row);
            // The shown text decides only whether the cell is empty. The value written comes from
            // the table, so the grid's display formatting does not reach the output.
            if (text.empty() || text == "-")
                continue;
            cells[c] = cellOf(column->Value(*table, row), columns[c].value);
        }
        rows.push_back(std::move(cells));
    }
    return rows;
}

void writeScriptTable(ScriptFormat format, const std::vector<ScriptColumn>& columns,
                      const std::vector<ScriptRow>& rows, StandardOutput& output) {
    switch (format) {
        case ScriptFormat::Tsv:
            writeDelimited('\t', columns, rows, output);
            return;
        case ScriptFormat::Csv:
            writeDelimited(',', columns, rows, output);
            return;
        case ScriptFormat::Json:
            writeJson(columns, rows, output);
            return;
    }
}

}  // namespace cli
