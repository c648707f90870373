/*
 * Lists, for each grid, the script-output columns in their written order. Each column gives the
 * field read from the grid table, the key written, and the formatting, which is Whole unless
 * given.
 */
#include "cli/ScriptColumns.h"

#include <array>
#include <cstdio>

#include "history/HolderKinds.h"

namespace cli {

std::vector<ScriptColumn> promeneScriptColumns() {
    return {{"Name1", "buy_name", ScriptValue::Text},
            {"Num1old", "buy_old"},
            {"Num1new", "buy_new"},
            {"Num1diff", "buy_diff"},
            {"Name2", "sell_name", ScriptValue::Text},
            {"Num2old", "sell_old"},
            {"Num2new", "sell_new"},
            {"Num2diff", "sell_diff"}};
}

std::vector<ScriptColumn> redosledScriptColumns() {
    return {
        {"Num1", "old_position"},  {"Num2", "new_position"},  {"Name", "name", ScriptValue::Text},
        {"Shares1", "old_shares"}, {"Shares2", "new_shares"}, {"SharesDiff", "diff"}};
}

std::vector<ScriptColumn> istorijaScriptColumns(std::span<const history::Snapshot> snapshots) {
    std::vector<ScriptColumn> columns = {{"Name", "name", ScriptValue::Text}};
    // One column per snapshot, in the snapshots' order. The fields are "S0", "S1" and so on, and
    // each key comes from the date: 1 March 2026 gives "d_2026_03_01".
    for (size_t s = 0; s < snapshots.size(); ++s) {
        const compare::CalendarDate& date = snapshots[s].date;
        std::array<char, 32> key{};
        std::snprintf(key.data(), key.size(), "d_%04d_%02d_%02d", date.year, date.month, date.day);
        columns.push_back({"S" + std::to_string(s), key.data()});
    }
    // The change and share columns follow all the date columns.
    columns.push_back({"Promena", "change"});
    columns.push_back({"Udeo", "share", ScriptValue::Percent});
    return columns;
}

std::vector<ScriptColumn> dogadjajiScriptColumns() {
    return {{"Datum", "date", ScriptValue::Date},
            {"Name", "name", ScriptValue::Text},
            {"Dogadjaj", "event", ScriptValue::Text},
            {"Shares1", "old_shares"},
            {"Shares2", "new_shares"},
            {"Percent1", "old_share", ScriptValue::Percent},
            {"Percent2", "new_share", ScriptValue::Percent}};
}

std::vector<ScriptColumn> strukturaScriptColumns() {
    std::vector<ScriptColumn> columns = {{"Datum", "date", ScriptValue::Date},
                                         {"Holders", "holders"},
                                         {"Shares", "shares"},
                                         {"Top1", "top1", ScriptValue::Percent},
                                         {"Top5", "top5", ScriptValue::Percent},
                                         {"Top10", "top10", ScriptValue::Percent},
                                         {"Hhi", "hhi", ScriptValue::Index},
                                         {"Major", "major"},
                                         {"Below5", "below5", ScriptValue::Percent}};
    // Two columns per holder kind, in kHolderKinds order. A kind with key k reads fields kHolders
    // and kShares, written as kind_k_holders and kind_k_shares.
    for (history::HolderKind kind : history::kHolderKinds) {
        const std::string key(history::keyOf(kind));
        columns.push_back({key + "Holders", "kind_" + key + "_holders"});
        columns.push_back({key + "Shares", "kind_" + key + "_shares"});
    }
    return columns;
}

}  // namespace cli
