/*
 * Keeps the export columns as a list of widths whose running sums are the boundaries, and splits a
 * width when a new boundary falls inside it. It turns an x and a width in view units into a first
 * column and a column span for the items of each line and of the band line.
 */
#include "gridexport/ExportTableMap.h"

#include <algorithm>

namespace cx {

void TcxGridExportTableMap::AddBoundary(int x) {
    x = std::max(x, 0);
    int sum = 0;
    for (size_t i = 0; i < widths_.size(); ++i) {
        if (sum == x)
            return;
        // Splits the column that x falls into, so widths {100} with x 40 become {40, 60}; an x
        // past the end appends the gap (150 gives {40, 60, 50}), and an x already on a boundary
        // changes nothing.
        if (sum + widths_[i] > x) {
            const int rest = sum + widths_[i] - x;
            widths_[i] = x - sum;
            widths_.insert(widths_.begin() + static_cast<std::ptrdiff_t>(i) + 1, rest);
            return;
        }
        sum += widths_[i];
    }
    if (x > sum)
        widths_.push_back(x - sum);
}

int TcxGridExportTableMap::ColumnAt(int x) const {
    if (x <= 0)
        return 0;
    int sum = 0;
    for (size_t i = 0; i < widths_.size(); ++i) {
        sum += widths_[i];
        // A boundary x gives the column starting there: with {40, 60}, 40 gives 1 and 100 gives 2,
        // so ToColumns(40, 60) is column 1 with span 1.
        if (sum >= x)
            return static_cast<int>(i) + 1;
    }
    return ColumnCount() - 1;
}

std::pair<int, int> TcxGridExportTableMap::ToColumns(int x, int width) const {
    const int column = ColumnAt(x);
    return {column, ColumnAt(x + width) - column};
}

void TcxGridExportTableMap::AddItem(int x, int lineIndex, const std::string& caption,
                                    int columnIndex, int rowSpan, int width) {
    const auto [column, span] = ToColumns(x, width);
    lineIndex = std::max(lineIndex, 0);
    // Lines are added on demand up to lineIndex.
    while (LineCount() <= lineIndex)
        lines_.emplace_back();
    lines_[static_cast<size_t>(lineIndex)].Add({rowSpan, columnIndex, column, caption, span});
}

void TcxGridExportTableMap::AddBandItem(int x, int width, const std::string& caption, int bandIndex,
                                        int rowSpan) {
    const auto [column, span] = ToColumns(x, width);
    bandLine_.Add({rowSpan, bandIndex, column, caption, span});
}

}  // namespace cx
