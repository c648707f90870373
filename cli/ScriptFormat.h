#pragma once
// The formats of the output for scripts ("--format tsv|csv|json").

#include <optional>
#include <string_view>

namespace cli {

enum class ScriptFormat { Tsv, Csv, Json };

// "tsv", "csv" or "json".
std::optional<ScriptFormat> scriptFormatOf(std::string_view name);

// The usage error of a bad --format value or of --format with --xls; empty when fine.
const char* scriptFormatProblem(bool formatGiven, bool formatKnown, bool xlsGiven);

}  // namespace cli
