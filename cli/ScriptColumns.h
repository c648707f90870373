#pragma once
// The keys each grid has in the output for scripts, and the fields they come from.

#include <span>
#include <vector>

#include "cli/ScriptTable.h"
#include "history/Snapshot.h"

namespace cli {

// "Promena broja akcija": buy_name, buy_old, buy_new, buy_diff, sell_name, sell_old,
// sell_new, sell_diff.
std::vector<ScriptColumn> promeneScriptColumns();
// "Promena redosleda": old_position, new_position, name, old_shares, new_shares, diff.
std::vector<ScriptColumn> redosledScriptColumns();
// "Istorija": name, d_YYYY_MM_DD for each snapshot, change, share.
std::vector<ScriptColumn> istorijaScriptColumns(std::span<const history::Snapshot> snapshots);
// "Događaji": date, name, event, old_shares, new_shares, old_share, new_share.
std::vector<ScriptColumn> dogadjajiScriptColumns();
// "Struktura": date, holders, shares, top1, top5, top10, hhi, major, below5, then
// kind_<key>_holders and kind_<key>_shares for each kind of holder.
std::vector<ScriptColumn> strukturaScriptColumns();

}  // namespace cli
