/*
 * Builders shared by the grid export tests. fillTable defines three captioned fields and appends
 * the rows. textColumn and numberColumn bind a column to a field and a width, and numberColumn
 * also gives it right-aligned currency properties. TableGrid and BandedGrid assemble a one-level
 * grid over its own filled table. exportDocument runs an export of DocumentProvider's type and
 * returns the resulting document.
 */
#pragma once
// Small grids for the export tests: a table view and a banded view over an in-memory
// table, exported into the in-memory document of DocumentProvider.

#include <string>

#include "DocumentProvider.h"
#include "grid/GridView.h"
#include "gridexport/cxExportGrid4Link.h"

namespace gridtest {

using namespace grid;

// Rows "name i" with number i * 10, for i = 1..rows.
inline void fillTable(grid::TdxMemData& table, int rows) {
    // The third argument is the caption; the tests read it back as header text, for example "Ime"
    // and "Broj".
    table.AddField("Name", grid::TFieldType::ftString, "Ime");
    table.AddField("Number", grid::TFieldType::ftInteger, "Broj");
    table.AddField("Extra", grid::TFieldType::ftInteger, "Dodatak");
    table.Open();
    for (int i = 1; i <= rows; ++i) {
        table.Append();
        table.SetString("Name", "name " + std::to_string(i));
        table.SetInteger("Number", i * 10);
        table.SetInteger("Extra", i);
        table.Post();
    }
}

template <class Column>
Column& numberColumn(Column& column, const char* field, int width) {
    column.DataBinding.FieldName = field;
    column.Width = width;
    // The right-aligned currency properties are what make the tests see an alignment of 2 and
    // typed integers in number columns.
    column.Properties = std::make_unique<TcxCurrencyEditProperties>();
    column.Properties->Alignment.Horz = TAlignment::taRightJustify;
    return column;
}

template <class Column>
Column& textColumn(Column& column, const char* field, int width) {
    column.DataBinding.FieldName = field;
    column.Width = width;
    return column;
}

struct TableGrid {
    TcxGrid grid;
    TcxGridTableView* view;
    // The table that gets filled is the view's own data set, so columns bound by field name find
    // Name and Number; Extra has no column here.
    explicit TableGrid(int rows) {
        view = &grid.CreateView<TcxGridTableView>(grid.AddLevel());
        fillTable(*view->DataController.DataSet(), rows);
        textColumn(view->CreateColumn(), "Name", 100);
        numberColumn(view->CreateColumn(), "Number", 50);
    }
};

struct BandedGrid {
    TcxGrid grid;
    TcxGridBandedTableView* view;
    explicit BandedGrid(int rows) {
        view = &grid.CreateView<TcxGridBandedTableView>(grid.AddLevel());
        fillTable(*view->DataController.DataSet(), rows);
        view->AddBand("Left");
        view->AddBand("Right");
    }
    // band, row, col and lines go straight into the column's Position; a lines value above 1 makes
    // the column span several lines of a record.
    TcxGridBandedColumn& add(const char* field, int band, int row, int col, int width,
                             int lines = 1) {
        TcxGridBandedColumn& column = textColumn(view->CreateColumn(), field, width);
        column.Position.BandIndex = band;
        column.Position.RowIndex = row;
        column.Position.ColIndex = col;
        column.Position.LineCount = lines;
        return column;
    }
};

// Exports the grid into a DocumentProvider document and returns it.
inline Document& exportDocument(TcxGrid& grid, bool allRows = true) {
    // last() is read right after the export, so it is the document this call produced.
    cx::RunGridExport("document", DocumentProvider::kExportType, &grid, true, allRows, true, "", "",
                      "", "");
    return DocumentProvider::last();
}

}  // namespace gridtest
