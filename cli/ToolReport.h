#pragma once
// How the tool reports: its exit statuses and its lines on standard error.

#include <string>

namespace cli {

// kNoShareholderTable: a page without a shareholder table, or whose table was not read whole.
enum ExitStatus { kSuccess = 0, kFileProblem = 1, kUsageError = 2, kNoShareholderTable = 3 };

// "stanjomer-cli: " and the program's text (Windows-1250) as UTF-8, on standard error.
void printError(const std::string& programText);
// A file argument that failed a check: the text, then the argument's place and the name
// as given, as in: Datoteka ne postoji. (OLD: "a.htm")
void printFileProblem(const std::string& programText, const char* place,
                      const std::string& argument);

}  // namespace cli
