// A grid whose document holds only the rows in view (virtual scrolling); the core gives
// the texts and colours of the rows drawn.
/* global core */
/* exported VirtualGrid */

class VirtualGrid {
  constructor(element, page) {
    this.element = element;
    this.page = page;
    this.rowHeight = 20;
    this.overscan = 8;
    this.rowCount = 0;
    this.selected = 0;
    this.layout = null;
    this.rowElements = [];
    this.canvas = document.createElement('div');
    this.canvas.className = 'grid-canvas';
    this.header = document.createElement('div');
    this.header.className = 'grid-header';
    this.header.setAttribute('role', 'rowgroup');
    this.body = document.createElement('div');
    this.body.setAttribute('role', 'rowgroup');
    this.canvas.append(this.header, this.body);
    element.append(this.canvas);
    this.frame = 0;
    this.onSelect = null;
    element.addEventListener('scroll', () => this.schedule());
    element.addEventListener('keydown', (event) => this.onKey(event));
    element.addEventListener('mousedown', (event) => {
      const row = event.target.closest('.grid-row');
      if (row) this.select(Number(row.dataset.index), event);
    });
    new ResizeObserver(() => this.schedule()).observe(element);
  }

  setLayout(layout) {
    this.layout = layout;
    this.header.replaceChildren();
    if (layout.bands.length) {
      const bandRow = this.headerRow();
      let column = 0;
      for (const band of layout.bands) {
        const width = layout.columns
          .slice(column, column + band.columnCount)
          .reduce((sum, c) => sum + c.width, 0);
        column += band.columnCount;
        const cell = this.headerCell(band.caption, width, band.color);
        cell.classList.add('grid-band');
        bandRow.append(cell);
      }
    }
    const columnRow = this.headerRow();
    layout.columns.forEach((c, index) => {
      const cell = this.headerCell(c.caption, c.width, c.headerColor);
      cell.setAttribute('role', 'columnheader');
      cell.setAttribute('aria-colindex', index + 1);
      columnRow.append(cell);
    });
    this.width = layout.columns.reduce((sum, c) => sum + c.width, 0);
    this.canvas.style.width = this.width + 'px';
    this.element.setAttribute('aria-colcount', layout.columns.length);
  }

  headerRow() {
    const row = document.createElement('div');
    row.className = 'grid-header-row';
    row.setAttribute('role', 'row');
    this.header.append(row);
    return row;
  }

  headerCell(text, width, color) {
    const cell = document.createElement('div');
    cell.className = 'grid-header-cell';
    cell.style.width = width + 'px';
    if (color) cell.style.color = color;
    cell.textContent = text;
    return cell;
  }

  // New content: the first row selected, scrolled to the top.
  reload(rowCount) {
    this.rowCount = rowCount;
    this.selected = 0;
    this.element.scrollTop = 0;
    this.element.setAttribute('aria-rowcount', rowCount + this.header.childElementCount);
    this.render();
    if (this.onSelect) this.onSelect(rowCount ? 0 : -1);
  }

  schedule() {
    if (this.frame) return;
    this.frame = requestAnimationFrame(() => {
      this.frame = 0;
      this.render();
    });
  }

  render() {
    if (!this.layout) return;
    const headerHeight = this.header.offsetHeight;
    this.canvas.style.height = headerHeight + this.rowCount * this.rowHeight + 'px';
    const viewport = this.element.clientHeight;
    let first = 0;
    let count = 0;
    if (viewport > 0 && this.rowCount > 0) {
      const top = Math.max(0, this.element.scrollTop);
      first = Math.max(0, Math.floor(top / this.rowHeight) - this.overscan);
      const last = Math.min(
        this.rowCount,
        Math.ceil((top + viewport) / this.rowHeight) + this.overscan,
      );
      count = Math.max(0, last - first);
    }
    const rows = count ? core.rows(this.page, first, count) : [];
    while (this.rowElements.length > rows.length) this.rowElements.pop().remove();
    rows.forEach((cells, i) => {
      let row = this.rowElements[i];
      if (!row) {
        row = document.createElement('div');
        row.className = 'grid-row';
        row.setAttribute('role', 'row');
        this.body.append(row);
        this.rowElements.push(row);
      }
      this.fillRow(row, first + i, cells, headerHeight);
    });
  }

  fillRow(row, index, cells, headerHeight) {
    row.dataset.index = index;
    row.style.top = headerHeight + index * this.rowHeight + 'px';
    row.setAttribute('aria-rowindex', index + 1 + this.header.childElementCount);
    row.setAttribute('aria-selected', index === this.selected ? 'true' : 'false');
    const columns = this.layout.columns;
    while (row.childElementCount > columns.length) row.lastChild.remove();
    while (row.childElementCount < columns.length) {
      const cell = document.createElement('div');
      cell.setAttribute('role', 'gridcell');
      row.append(cell);
    }
    cells.forEach(([text, color], c) => {
      const cell = row.children[c];
      cell.className = 'grid-cell ' + columns[c].align;
      cell.style.width = columns[c].width + 'px';
      cell.style.color = color || '';
      cell.textContent = text;
    });
  }

  // `event`, the mouse press that chose the row, if one did.
  select(index, event) {
    if (!this.rowCount) return;
    this.selected = Math.max(0, Math.min(this.rowCount - 1, index));
    const headerHeight = this.header.offsetHeight;
    const top = this.selected * this.rowHeight;
    const viewport = this.element.clientHeight - headerHeight;
    if (top < this.element.scrollTop) this.element.scrollTop = top;
    else if (top + this.rowHeight > this.element.scrollTop + viewport) {
      this.element.scrollTop = top + this.rowHeight - viewport;
    }
    this.render();
    if (this.onSelect) this.onSelect(this.selected, event);
  }

  onKey(event) {
    const page = Math.max(
      1,
      Math.floor((this.element.clientHeight - this.header.offsetHeight) / this.rowHeight) - 1,
    );
    const moves = {
      ArrowDown: this.selected + 1,
      ArrowUp: this.selected - 1,
      PageDown: this.selected + page,
      PageUp: this.selected - page,
      Home: 0,
      End: this.rowCount - 1,
    };
    if (event.key in moves) {
      event.preventDefault();
      this.select(moves[event.key]);
    } else if (event.key === 'ArrowRight' || event.key === 'ArrowLeft') {
      event.preventDefault();
      this.element.scrollLeft += event.key === 'ArrowRight' ? 40 : -40;
    }
  }
}
