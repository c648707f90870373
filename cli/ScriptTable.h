#pragma once
// Output for scripts ("--format tsv|csv|json"): a grid's rows under stable ASCII keys,
// numbers whole and ungrouped, percents with "." and four decimals, ISO dates, UTF-8. A
// cell the grid shows blank or "-" is an empty field (CSV, TSV) or null (JSON).

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "cli/ScriptFormat.h"
#include "cli/StandardOutput.h"
#include "grid/GridView.h"

namespace cli {

enum class ScriptValue {
    Whole,    // an integer, ungrouped
    Percent,  // four decimals
    Index,    // the Herfindahl-Hirschman index: two decimals
    Text,     // Windows-1250 in the table, UTF-8 out
    Date,     // "01.03.2026." in the table, "2026-03-01" out
};

struct ScriptColumn {
    std::string field;  // of the view's table
    std::string key;
    ScriptValue value = ScriptValue::Whole;
};

// A cell: nothing for null, else its text as the format writes it (numbers bare).
struct ScriptCell {
    std::optional<std::string> text;
    bool quotedInJson = false;
};
using ScriptRow = std::vector<ScriptCell>;

// The rows the view shows, in its order, under `columns`.
std::vector<ScriptRow> scriptRowsOf(const grid::TcxCustomGridTableView& view,
                                    const std::vector<ScriptColumn>& columns);

// Writes the keys and the rows: CSV per RFC 4180 (CRLF, quoted where needed), TSV the same
// with tabs, JSON an array of one object per row.
void writeScriptTable(ScriptFormat format, const std::vector<ScriptColumn>& columns,
                      const std::vector<ScriptRow>& rows, StandardOutput& output);

}  // namespace cli
