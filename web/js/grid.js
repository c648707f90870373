// A grid whose document holds only the rows in view (virtual scrolling); the core gives
// the texts and colours of the rows drawn.
/* global core */
/* exported VirtualGrid */

// The core's colours keep their meaning in the page's own shades (the stylesheet's, light
// or dark, readable on the grid's background): green a purchase or a rise, red a sale or
// a fall.
const kPageColors = { '#00a000': 'var(--rise)', '#a00000': 'var(--fall)' };

class VirtualGrid {
  constructor(element, page) {
    this.element = element;
    this.page = page;
    this.rowHeight = parseFloat(getComputedStyle(element).getPropertyValue('--row-height')) || 20;
    this.overscan = 8;
    this.rowCount = 0;
    this.selected = 0;
    this.layout = null;
    this.rowElements = [];
    this.widths = [];
    this.shown = [];
    this.userSized = false;
    this.columnCells = [];
    this.bandCells = [];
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
    // (first, count) => per row drawn whether it is marked (a watched holder's), or null.
    this.rowMarks = null;
    element.addEventListener('scroll', () => this.schedule());
    element.addEventListener('keydown', (event) => this.onKey(event));
    element.addEventListener('mousedown', (event) => {
      const row = event.target.closest('.grid-row');
      if (row) this.select(Number(row.dataset.index), { event });
    });
    new ResizeObserver(() => {
      this.applyWidths();
      this.schedule();
    }).observe(element);
  }

  // The page's shade of a colour of the core.
  pageColor(color) {
    return (color && kPageColors[color]) || color || '';
  }

  // The core's colour of a cell stays on it as data-color, the meaning the shade shows.
  paint(cell, color) {
    cell.style.color = this.pageColor(color);
    if (color) cell.dataset.color = color;
    else delete cell.dataset.color;
  }

  setLayout(layout) {
    this.layout = layout;
    this.widths = layout.columns.map((c) => c.width);
    this.userSized = false;
    // The first column aligned left holds the names: it stays in view when the grid
    // scrolls sideways.
    this.nameColumn = layout.columns.findIndex((c) => c.align === 'left');
    this.header.replaceChildren();
    this.bandCells = [];
    if (layout.bands.length) {
      const bandRow = this.headerRow();
      let column = 0;
      for (const band of layout.bands) {
        const cell = this.headerCell(band.caption, 0, band.color);
        cell.classList.add('grid-band');
        this.bandCells.push({ cell, first: column, count: band.columnCount });
        column += band.columnCount;
        bandRow.append(cell);
      }
    }
    const columnRow = this.headerRow();
    this.columnCells = layout.columns.map((c, index) => {
      const cell = this.headerCell(c.caption, c.width, c.headerColor);
      cell.setAttribute('role', 'columnheader');
      cell.setAttribute('aria-colindex', index + 1);
      if (index === this.nameColumn) cell.classList.add('name');
      cell.title = c.caption;
      const edge = document.createElement('span');
      edge.className = 'grid-resizer';
      edge.setAttribute('aria-hidden', 'true');
      edge.addEventListener('pointerdown', (event) => this.startResize(event, index));
      cell.append(edge);
      columnRow.append(cell);
      return cell;
    });
    this.element.setAttribute('aria-colcount', layout.columns.length);
    this.applyWidths();
  }

  // The widths shown: the columns' own, and the width the grid has to spare shared by the
  // name columns, so the grid uses the page's width.
  shownWidths() {
    const total = this.widths.reduce((sum, w) => sum + w, 0);
    const spare = this.element.clientWidth - total;
    const names = this.layout.columns.filter((c) => c.align === 'left').length;
    if (spare <= 0 || !names || this.userSized) return this.widths.slice();
    const share = Math.floor(spare / names);
    return this.widths.map((w, c) => (this.layout.columns[c].align === 'left' ? w + share : w));
  }

  // The widths into the header, the bands, the canvas and the rows drawn.
  applyWidths() {
    if (!this.layout) return;
    this.shown = this.shownWidths();
    this.columnCells.forEach((cell, c) => {
      cell.style.width = this.shown[c] + 'px';
    });
    for (const band of this.bandCells) {
      const width = this.shown
        .slice(band.first, band.first + band.count)
        .reduce((sum, w) => sum + w, 0);
      band.cell.style.width = width + 'px';
    }
    this.width = this.shown.reduce((sum, w) => sum + w, 0);
    this.canvas.style.width = this.width + 'px';
    for (const row of this.rowElements) {
      Array.from(row.children).forEach((cell, c) => {
        if (c < this.shown.length) cell.style.width = this.shown[c] + 'px';
      });
    }
    this.markCutNames();
  }

  // A number column is as wide as the widest value of the grid (told by the core once per
  // fill) and its caption, each measured in a cell of the grid's own style; never narrower
  // than its layout.
  fitNumberColumns() {
    if (!this.layout) return;
    const widest = core.widestTexts(this.page);
    const probes = ['grid-cell', 'grid-header-cell'].map((kind) => {
      const probe = document.createElement('div');
      probe.className = kind + ' grid-probe';
      document.body.append(probe);
      return probe;
    });
    const measure = (probe, text) => {
      probe.textContent = text;
      return Math.ceil(probe.getBoundingClientRect().width) + 2;
    };
    this.widths = this.layout.columns.map((c, index) => {
      if (c.align === 'left') return this.widths[index];
      const value = widest[index] ? measure(probes[0], widest[index]) : 0;
      return Math.max(c.width, value, measure(probes[1], c.caption));
    });
    probes.forEach((probe) => probe.remove());
    this.applyWidths();
  }

  // Dragging a header cell's right edge widens or narrows its column.
  startResize(event, column) {
    event.preventDefault();
    event.stopPropagation();
    const edge = event.target;
    const startX = event.clientX;
    // What is dragged is the width shown; it becomes the column's own.
    this.widths = this.shown.slice();
    this.userSized = true;
    const startWidth = this.widths[column];
    edge.setPointerCapture(event.pointerId);
    const move = (moved) => {
      this.widths[column] = Math.max(24, Math.round(startWidth + moved.clientX - startX));
      this.applyWidths();
    };
    const stop = () => {
      edge.removeEventListener('pointermove', move);
      edge.removeEventListener('pointerup', stop);
      edge.removeEventListener('pointercancel', stop);
    };
    edge.addEventListener('pointermove', move);
    edge.addEventListener('pointerup', stop);
    edge.addEventListener('pointercancel', stop);
  }

  // A name cut by its column's width carries its whole text as a tooltip.
  markCutNames() {
    if (!this.layout) return;
    const columns = this.layout.columns;
    for (const row of this.rowElements) {
      // Rows drawn before a new layout may have other columns until they are drawn again.
      Array.from(row.children).forEach((cell, c) => {
        if (!columns[c] || columns[c].align !== 'left') return;
        const cut = cell.scrollWidth > cell.clientWidth;
        if (cut) cell.title = cell.textContent;
        else cell.removeAttribute('title');
      });
    }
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
    this.paint(cell, color);
    cell.textContent = text;
    return cell;
  }

  // New content: the first row selected, scrolled to the top.
  reload(rowCount) {
    this.rowCount = rowCount;
    this.selected = 0;
    this.fitNumberColumns();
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
    const marks = count && this.rowMarks ? this.rowMarks(first, count) : [];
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
      row.classList.toggle('watched', Boolean(marks[i]));
    });
    this.markCutNames();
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
      cell.className = 'grid-cell ' + columns[c].align + (c === this.nameColumn ? ' name' : '');
      cell.style.width = this.shown[c] + 'px';
      this.paint(cell, color);
      cell.textContent = text;
    });
  }

  // Selects a row and scrolls it into view: to the nearer edge, or, for a row found
  // (`centred`), to the middle. `event`, the mouse press that chose the row, if one did.
  select(index, { centred = false, event = null } = {}) {
    if (!this.rowCount) return;
    this.selected = Math.max(0, Math.min(this.rowCount - 1, index));
    const headerHeight = this.header.offsetHeight;
    const top = this.selected * this.rowHeight;
    const viewport = this.element.clientHeight - headerHeight;
    const outside =
      top < this.element.scrollTop || top + this.rowHeight > this.element.scrollTop + viewport;
    if (centred && outside) {
      this.element.scrollTop = Math.max(0, top - Math.floor((viewport - this.rowHeight) / 2));
    } else if (top < this.element.scrollTop) this.element.scrollTop = top;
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
