#pragma once
// Register pages for history tests: a stated date (or none) and rows with their own
// percentage cells, turned into snapshots without touching the disk.

#include <cstdint>
#include <string>
#include <vector>

#include "history/Snapshot.h"

namespace test {

struct Row {
    std::string name;
    std::int64_t shares = 0;
    std::string percent = "0,1";
};

inline std::string datedPage(const std::string& statedOn, const std::vector<Row>& rows) {
    std::string out = "<html><body>\n";
    if (!statedOn.empty())
        out += "<p>Emitent: <b>PRIMER A.D.</b>, stanje na dan " + statedOn + "</p>\n";
    out += "<table>\n<tr>\n<th>Red. br.</th>\n<th>% od ukupne emisije</th>\n</tr>\n";
    int ord = 0;
    for (const Row& row : rows) {
        out += "<tr>\n<td>" + std::to_string(++ord) + ".</td>\n<td>" + row.name + "</td>\n<td>" +
               std::to_string(row.shares) + "</td>\n<td>" + row.percent + "</td>\n</tr>\n";
    }
    return out + "</table>\n<a>[Povratak</a>\n</body></html>\n";
}

// A snapshot of a page stating `statedOn` ("01.03.2026").
inline history::Snapshot snapshotOf(const std::string& statedOn, const std::vector<Row>& rows) {
    return history::snapshotFromBytes("stanje-" + statedOn + ".htm", datedPage(statedOn, rows),
                                      history::CalendarDate{});
}

}  // namespace test
