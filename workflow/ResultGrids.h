#pragma once
// The two result grids of the main window, as model objects: gridPromene shows dbPromene
// under the bands "Kupovina" and "Prodaja"; gridRedosled shows dbRedosled with its zero
// display and the green and red rows of holders whose holding changed.

#include "grid/GridView.h"
#include "grid/MemData.h"

namespace workflow {

using grid::TColor;

constexpr TColor kTextGreenColor = grid::rgb(0, 160, 0);  // 40960
constexpr TColor kTextRedColor = grid::rgb(160, 0, 0);    // 160

struct ResultGrids {
    ResultGrids(grid::TdxMemData& dbPromene, grid::TdxMemData& dbRedosled);
    ResultGrids(const ResultGrids&) = delete;
    ResultGrids& operator=(const ResultGrids&) = delete;

    // The style repository.
    grid::TcxStyle textGreen;
    grid::TcxStyle textRed;

    grid::TDataSource srcPromene;
    grid::TDataSource srcRedosled;

    grid::TcxGrid gridPromene;
    grid::TcxGrid gridRedosled;
    grid::TcxGridDBBandedTableView* viewPromene = nullptr;
    grid::TcxGridDBTableView* viewRedosled = nullptr;
};

// The text colour a cell of viewRedosled is drawn in: green for a rise, red for a fall,
// unchanged for no change and for the selected row.
void viewRedosledCustomDrawCell(grid::TcxCustomGridTableView& view, grid::TcxCanvas& canvas,
                                const grid::TcxGridTableDataCellViewInfo& cell, bool& done);

// "0" is shown as "-" under positions and holdings, and as nothing under the difference.
void viewRedosled_GetDisplayText_Nula(const grid::TcxGridColumn& column, size_t row,
                                      std::string& text);
void viewRedosled_SharesDiffGetDisplayText(const grid::TcxGridColumn& column, size_t row,
                                           std::string& text);

// The record filter of "Samo sa promenama": rows whose SharesDiff is not 0.
bool dbRedosledFilterRecord(const grid::TdxMemData& table, size_t row);

}  // namespace workflow
