/*
 * The view's filter keeps its conditions in Root; every edit of the list goes through the owner's
 * Changed, which either publishes at once or marks the open batch. Accepts requires a row to meet
 * every condition that has a column.
 */
#include "grid/GridFilter.h"

#include <compare>

#include "grid/GridColumn.h"

namespace grid {
namespace {

// Two numbers compare by value, so an integer 5 equals a double 5.0; any other pair compares as
// field text byte by byte, so the integer 10 sorts before the text "9".
std::partial_ordering compareValues(const FieldValue& a, const FieldValue& b) {
    auto asNumber = [](const FieldValue& v, double& out) {
        if (const auto* i = std::get_if<std::int64_t>(&v)) {
            out = static_cast<double>(*i);
            return true;
        }
        if (const auto* d = std::get_if<double>(&v)) {
            out = *d;
            return true;
        }
        return false;
    };
    double x = 0;
    double y = 0;
    // A NaN leaves the pair unordered, and then only foNotEqual matches.
    if (asNumber(a, x) && asNumber(b, y))
        return x <=> y;
    // compare() orders bytes as <=> on std::string does, and every C++ library has it.
    const int order = fieldText(a).compare(fieldText(b));
    return order <=> 0;
}

}  // namespace

void TcxFilterCriteriaItemList::Clear() {
    items_.clear();
    owner_.Changed();
}

void TcxFilterCriteriaItemList::AddItem(const TcxGridColumn* column, TcxFilterOperatorKind op,
                                        FieldValue value, std::string displayValue) {
    items_.push_back({column, op, std::move(value), std::move(displayValue)});
    owner_.Changed();
}

void TcxDataFilterCriteria::EndUpdate() {
    // An EndUpdate without a matching BeginUpdate does nothing; only the outermost one publishes,
    // and only if a change came in during the batch.
    if (updateCount_ == 0 || --updateCount_ > 0)
        return;
    if (changedInBatch_) {
        changedInBatch_ = false;
        Publish();
    }
}

void TcxDataFilterCriteria::SetActive(bool on) {
    // Setting the same state again neither bumps the version nor tells listeners.
    if (active_ == on)
        return;
    active_ = on;
    Changed();
}

bool filterValueMatches(const FieldValue& stored, TcxFilterOperatorKind op,
                        const FieldValue& wanted) {
    if (isNull(stored))
        return false;
    const auto order = compareValues(stored, wanted);
    switch (op) {
        case TcxFilterOperatorKind::foEqual:
            return order == 0;
        case TcxFilterOperatorKind::foNotEqual:
            return order != 0;
        case TcxFilterOperatorKind::foLess:
            return order < 0;
        case TcxFilterOperatorKind::foLessEqual:
            return order <= 0;
        case TcxFilterOperatorKind::foGreater:
            return order > 0;
        case TcxFilterOperatorKind::foGreaterEqual:
            return order >= 0;
    }
    return false;
}

bool TcxDataFilterCriteria::Accepts(const TdxMemData& table, size_t row) const {
    if (!active_)
        return true;
    for (const auto& item : Root.Items()) {
        // A condition with no column is skipped and so never rejects a row.
        if (!item.Column)
            continue;
        if (!filterValueMatches(item.Column->Value(table, row), item.Operator, item.Value)) {
            return false;
        }
    }
    return true;
}

}  // namespace grid
