// Printing: the grid of the open page, every row of it (the page itself draws only the rows
// in view), as a plain table the print stylesheet shows instead of the controls.
/* global $, core, grids, activePage */
/* exported setUpPrinting */

function printTable(grid) {
  const table = document.createElement('table');
  const head = table.createTHead();
  const widths = grid.widths;
  if (grid.bandCells.length) {
    const bands = head.insertRow();
    for (const band of grid.layout.bands) {
      const cell = document.createElement('th');
      cell.colSpan = band.columnCount;
      cell.textContent = band.caption;
      bands.append(cell);
    }
  }
  const captions = head.insertRow();
  grid.layout.columns.forEach((column, c) => {
    const cell = document.createElement('th');
    cell.textContent = column.caption;
    cell.style.minWidth = widths[c] + 'px';
    captions.append(cell);
  });
  const body = table.createTBody();
  // In pieces, so a 100,000-row grid never crosses as one array.
  const piece = 2000;
  for (let first = 0; first < grid.rowCount; first += piece) {
    for (const cells of core.rows(grid.page, first, Math.min(piece, grid.rowCount - first))) {
      const row = body.insertRow();
      cells.forEach(([text, color], c) => {
        const cell = row.insertCell();
        cell.className = grid.layout.columns[c].align;
        cell.style.color = grid.pageColor(color);
        cell.textContent = text;
      });
    }
  }
  return table;
}

function setUpPrinting() {
  const area = $('#printGrid');
  window.addEventListener('beforeprint', () => {
    area.replaceChildren(printTable(grids[activePage()]));
  });
  window.addEventListener('afterprint', () => area.replaceChildren());
}
