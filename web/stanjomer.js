// The page's script: it wires the window's controls to the core (the same workflow the
// desktop runs, compiled to WebAssembly) and draws the grids. Nothing leaves the browser.
'use strict';

(function () {
  const $ = (selector, root = document) => root.querySelector(selector);
  const kPromena = 0;
  const kRedosled = 1;

  // The group symbol of the browser's locale; the core groups every number in threes
  // itself, since some locales leave four-digit numbers ungrouped.
  function localeGroupSymbol() {
    const parts = new Intl.NumberFormat(navigator.language).formatToParts(1234567);
    const group = parts.find((part) => part.type === 'group');
    return group ? group.value : '.';
  }

  // ---- Messages: the window's message boxes, shown in the page one after another. ----
  const messageQueue = [];
  let afterMessages = null;

  function showMessages(messages, then) {
    messageQueue.push(...messages);
    afterMessages = then || null;
    if ($('#message').hidden) showNextMessage();
    else if (!messageQueue.length && then) then();
  }

  function showNextMessage() {
    const box = $('#message');
    const next = messageQueue.shift();
    if (!next) {
      box.hidden = true;
      const then = afterMessages;
      afterMessages = null;
      if (then) then();
      return;
    }
    box.className = 'message ' + next.kind;
    box.dataset.kind = next.kind;
    $('#messageText').textContent = next.text;
    box.hidden = false;
    $('#messageOk').focus();
  }

  // ---- A grid whose document holds only the rows in view (virtual scrolling). ----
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
      element.addEventListener('scroll', () => this.schedule());
      element.addEventListener('keydown', (event) => this.onKey(event));
      element.addEventListener('mousedown', (event) => {
        const row = event.target.closest('.grid-row');
        if (row) this.select(Number(row.dataset.index));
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
        const last = Math.min(this.rowCount,
          Math.ceil((top + viewport) / this.rowHeight) + this.overscan);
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

    select(index) {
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
    }

    onKey(event) {
      const page = Math.max(1,
        Math.floor((this.element.clientHeight - this.header.offsetHeight) / this.rowHeight) - 1);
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

  // ---- The window. ----
  let core = null;
  const grids = {};
  const fields = {};

  function activePage() {
    return $('#tabRedosled').getAttribute('aria-selected') === 'true' ? kRedosled : kPromena;
  }

  function focusTarget(target) {
    const element = {
      editFile1: fields[1] && fields[1].text,
      editFile2: fields[2] && fields[2].text,
      gridPromene: $('#gridPromene'),
      gridRedosled: $('#gridRedosled'),
    }[target];
    if (element) element.focus();
  }

  function report(result) {
    showMessages(result.messages, () => focusTarget(result.focus));
  }

  function setUpFileField(field) {
    const slot = Number(field.dataset.slot);
    const text = $('input[type="text"]', field);
    const picker = $('.picker', field);
    fields[slot] = { text };
    const open = () => picker.click();
    $('.browse', field).addEventListener('click', open);
    text.addEventListener('dblclick', open);
    text.addEventListener('keydown', (event) => {
      if (event.key === 'Enter' || event.key === ' ' || event.key === 'F4') {
        event.preventDefault();
        open();
      }
    });
    picker.addEventListener('change', () => {
      if (picker.files.length) choose(slot, picker.files[0]);
      picker.value = '';
    });
    field.addEventListener('dragover', (event) => {
      event.preventDefault();
      field.classList.add('drop-target');
    });
    field.addEventListener('dragleave', () => field.classList.remove('drop-target'));
    field.addEventListener('drop', (event) => {
      event.preventDefault();
      field.classList.remove('drop-target');
      const files = event.dataTransfer.files;
      if (files.length) choose(slot, files[0]);
    });
  }

  // Reading a file is asynchronous; "Prikaži promene" waits for what is still being read.
  const reading = {};
  function choose(slot, file) {
    fields[slot].text.value = file.name;
    reading[slot] = file.arrayBuffer().then((buffer) => {
      core.setFile(slot, file.name, new Uint8Array(buffer));
    });
    document.body.dataset.chosen = Object.keys(reading).join(',');
  }

  function refreshGrids() {
    grids[kPromena].reload(core.rowCount(kPromena));
    grids[kRedosled].reload(core.rowCount(kRedosled));
  }

  function setCommandsEnabled(enabled) {
    for (const button of document.querySelectorAll('.bottom-strip button')) {
      button.disabled = !enabled;
    }
  }

  async function btnOkClick() {
    const started = performance.now();
    await Promise.all(Object.values(reading));
    document.body.classList.add('busy');
    // Let the hourglass show before the run holds the thread.
    await new Promise((resolve) => requestAnimationFrame(() => setTimeout(resolve, 0)));
    let result;
    try {
      core.setActivePage(activePage());
      result = core.btnOkClick();
      if (result.commandsEnabled) {
        refreshGrids();
        setCommandsEnabled(true);
      }
    } finally {
      document.body.classList.remove('busy');
    }
    // The grid is drawn at the next frame: the time from the press to it, for the bench.
    requestAnimationFrame(() => setTimeout(() => {
      document.body.dataset.runMs = String(Math.round(performance.now() - started));
      document.body.dataset.runs = String(Number(document.body.dataset.runs || 0) + 1);
    }, 0));
    report(result);
  }

  async function copyText(text) {
    try {
      await navigator.clipboard.writeText(text);
    } catch (error) {
      // Pages opened from disk may not reach the asynchronous clipboard.
      const area = document.createElement('textarea');
      area.value = text;
      document.body.append(area);
      area.select();
      const copied = document.execCommand('copy');
      area.remove();
      if (!copied) throw error;
    }
  }

  async function btnClipboardClick() {
    core.setActivePage(activePage());
    const result = core.btnClipboardClick();
    try {
      await copyText(result.text);
    } catch (error) {
      showMessages([{ kind: 'error', text: String(error && error.message || error) }]);
      return;
    }
    report(result);
  }

  function btnExcelClick() {
    core.setActivePage(activePage());
    const result = core.btnExcelClick();
    if (result.bytes) {
      const blob = new Blob([result.bytes], { type: 'application/vnd.ms-excel' });
      const link = document.createElement('a');
      link.href = URL.createObjectURL(blob);
      link.download = result.name;
      document.body.append(link);
      link.click();
      link.remove();
      setTimeout(() => URL.revokeObjectURL(link.href), 60000);
    }
    showMessages(result.messages);
  }

  // ---- The shared menu "Kopiraj prvih 12" / "Kopiraj sve" under both commands. ----
  function setUpMenu() {
    const menu = $('#menuClipboard');
    const items = [$('#menuClipboard_Top'), $('#menuClipboard_Sve')];
    let opener = null;
    const close = (refocus) => {
      menu.hidden = true;
      if (opener) {
        opener.setAttribute('aria-expanded', 'false');
        if (refocus) opener.focus();
      }
      opener = null;
    };
    const open = (arrow) => {
      opener = arrow;
      arrow.setAttribute('aria-expanded', 'true');
      menu.style.left = arrow.parentElement.offsetLeft + 'px';
      menu.hidden = false;
      (items.find((item) => item.getAttribute('aria-checked') === 'true') || items[0]).focus();
    };
    const pick = (item) => {
      core.setFirstTwelve(item === items[0]);
      items.forEach((other) =>
        other.setAttribute('aria-checked', String(other === items[0] ? core.firstTwelve() : !core.firstTwelve())));
      close(true);
    };
    for (const arrow of document.querySelectorAll('.split-button .arrow')) {
      arrow.addEventListener('click', () => (menu.hidden ? open(arrow) : close(false)));
    }
    items.forEach((item, index) => {
      item.addEventListener('click', () => pick(item));
      item.addEventListener('keydown', (event) => {
        if (event.key === 'Enter' || event.key === ' ') pick(item);
        else if (event.key === 'ArrowDown' || event.key === 'ArrowUp') items[1 - index].focus();
        else if (event.key === 'Escape' || event.key === 'Tab') close(true);
        else return;
        event.preventDefault();
      });
    });
    document.addEventListener('mousedown', (event) => {
      if (!menu.hidden && !menu.contains(event.target) && !event.target.closest('.arrow')) {
        close(false);
      }
    });
  }

  // ---- Pages: tabs with arrow keys, as a tab list should. ----
  function setUpTabs() {
    const tabs = Array.from(document.querySelectorAll('[role="tab"]'));
    const show = (tab) => {
      for (const other of tabs) {
        const on = other === tab;
        other.setAttribute('aria-selected', String(on));
        other.tabIndex = on ? 0 : -1;
        document.getElementById(other.getAttribute('aria-controls')).hidden = !on;
      }
      for (const grid of Object.values(grids)) grid.schedule();
    };
    tabs.forEach((tab, index) => {
      tab.addEventListener('click', () => show(tab));
      tab.addEventListener('keydown', (event) => {
        const step = { ArrowRight: 1, ArrowLeft: -1 }[event.key];
        if (!step) return;
        const next = tabs[(index + step + tabs.length) % tabs.length];
        show(next);
        next.focus();
      });
    });
  }

  function setUpRadioButtons() {
    for (const radio of document.querySelectorAll('input[name="promena"]')) {
      radio.addEventListener('change', () => {
        core.setSamoSaPromenama($('#checkPromena').checked);
        grids[kRedosled].reload(core.rowCount(kRedosled));
      });
    }
  }

  async function start() {
    core = new (await createStanjomerCore()).Stanjomer();
    core.setThousandsSeparator(localeGroupSymbol());
    grids[kPromena] = new VirtualGrid($('#gridPromene'), kPromena);
    grids[kRedosled] = new VirtualGrid($('#gridRedosled'), kRedosled);
    grids[kPromena].setLayout(core.layout(kPromena));
    grids[kRedosled].setLayout(core.layout(kRedosled));
    document.querySelectorAll('.file-field').forEach(setUpFileField);
    setUpTabs();
    setUpRadioButtons();
    setUpMenu();
    $('#messageOk').addEventListener('click', showNextMessage);
    $('#message').addEventListener('keydown', (event) => {
      if (event.key === 'Escape') showNextMessage();
    });
    $('#btnOk').addEventListener('click', btnOkClick);
    $('#btnExcel').addEventListener('click', btnExcelClick);
    $('#btnClipboard').addEventListener('click', btnClipboardClick);
    setCommandsEnabled(false);
    fields[1].text.focus();
    document.body.dataset.ready = 'true';
  }

  start();
})();
