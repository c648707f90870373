// The page's script: it wires the window's controls to the core (the same workflow the
// desktop runs, compiled to WebAssembly) and draws the grids. Nothing leaves the browser.
'use strict';

(function () {
  const $ = (selector, root = document) => root.querySelector(selector);
  const kPromena = 0;
  const kRedosled = 1;
  const kIstorija = 2;
  const kDogadjaji = 3;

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
      this.onSelect = null;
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
      if (this.onSelect) this.onSelect(this.selected);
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

  const selected = (id) => $('#' + id).getAttribute('aria-selected') === 'true';

  function activePage() {
    if (selected('tabIstorija')) return selected('tabDogadjaji') ? kDogadjaji : kIstorija;
    return selected('tabRedosled') ? kRedosled : kPromena;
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
  function setUpTabs(tabList) {
    const tabs = Array.from(tabList.querySelectorAll('[role="tab"]'));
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

  // ---- "Istorija": the list of pages, the history and events grids, and the chart. ----
  let historySelected = -1;
  const isoDate = (day) => new Date(day * 86400000).toISOString().slice(0, 10);
  const dayOf = (input) => Math.floor(Date.parse(input.value) / 86400000);

  function showHistoryPages() {
    const list = $('#historyFiles');
    const pages = core.historyPages();
    historySelected = Math.min(historySelected, pages.length - 1);
    if (historySelected < 0 && pages.length) historySelected = 0;
    list.replaceChildren(...pages.map((page, index) => {
      const item = document.createElement('li');
      item.setAttribute('role', 'option');
      item.setAttribute('aria-selected', String(index === historySelected));
      item.dataset.index = index;
      item.title = page.name;
      const source = document.createElement('span');
      source.className = 'source';
      source.textContent = `  (${page.dateSource}${page.percentSource})`;
      item.append(`${page.label}  ${page.name}`, source);
      return item;
    }));
    $('#btnHistoryRemove').disabled = historySelected < 0;
  }

  // A changed list takes its whole date range again.
  function resetDateRange() {
    const pages = core.historyPages();
    for (const input of [$('#editFrom'), $('#editTo')]) {
      input.min = pages.length ? isoDate(pages[0].day) : '';
      input.max = pages.length ? isoDate(pages[pages.length - 1].day) : '';
    }
    $('#editFrom').value = $('#editFrom').min;
    $('#editTo').value = $('#editTo').max;
  }

  function rebuildHistory() {
    const from = $('#editFrom').value ? dayOf($('#editFrom')) : 1;
    const to = $('#editTo').value ? dayOf($('#editTo')) : 0;
    const built = core.historyBuild(from, to);
    $('#historyNotice').hidden = built;
    for (const page of [kIstorija, kDogadjaji]) {
      grids[page].setLayout(core.layout(page));
      grids[page].reload(core.rowCount(page));
    }
    showHistoryPages();
    if (built) setCommandsEnabled(true);
  }

  async function addHistoryPages(files) {
    let messages = [];
    for (const file of files) {
      const bytes = new Uint8Array(await file.arrayBuffer());
      messages = messages.concat(core.historyAddPage(file.name, bytes, file.lastModified).messages);
    }
    resetDateRange();
    rebuildHistory();
    showMessages(messages);
    document.body.dataset.historyBuilds = String(Number(document.body.dataset.historyBuilds || 0) + 1);
  }

  function drawChart(row) {
    const svg = $('#historyChart');
    const percent = $('#chartPercent').checked;
    const data = core.historySeries(row);
    const values = percent ? data.percents : data.shares;
    const title = row >= 0 ? (core.rows(kIstorija, row, 1)[0] || [['']])[0][0] : '';
    $('#chartTitle').textContent = title;
    const width = 640;
    const height = 180;
    const left = 56;
    const bottom = 20;
    const top = 8;
    const limits = percent ? data.thresholds : [];
    const max = Math.max(1, ...values.filter((v) => v !== null), ...limits.filter((t) => t <= 100)) * 1.05;
    const x = (i) => left + (values.length > 1 ? i * (width - left - 12) / (values.length - 1) : 0);
    const y = (v) => top + (height - top - bottom) * (1 - v / max);
    const parts = [`<line class="axis" x1="${left}" y1="${height - bottom}" x2="${width}" y2="${height - bottom}"/>`,
      `<line class="axis" x1="${left}" y1="${top}" x2="${left}" y2="${height - bottom}"/>`,
      `<text x="${left - 4}" y="${top + 8}" text-anchor="end">${Math.round(max).toLocaleString(navigator.language)}</text>`];
    for (const threshold of limits) {
      if (threshold >= max) continue;
      parts.push(`<line class="threshold" x1="${left}" y1="${y(threshold)}" x2="${width}" y2="${y(threshold)}"/>`,
        `<text x="${left - 4}" y="${y(threshold) + 3}" text-anchor="end">${threshold} %</text>`);
    }
    data.labels.forEach((label, i) => {
      parts.push(`<text x="${x(i)}" y="${height - 6}" text-anchor="middle">${label}</text>`);
    });
    // An absent holder breaks the line.
    let path = '';
    values.forEach((v, i) => {
      if (v === null) return;
      path += (i && values[i - 1] !== null ? 'L' : 'M') + x(i) + ' ' + y(v);
      parts.push(`<circle cx="${x(i)}" cy="${y(v)}" r="2.5" fill="#1f6fc5"/>`);
    });
    if (path) parts.push(`<path class="series" d="${path}"/>`);
    svg.innerHTML = parts.join('');
    svg.dataset.points = String(values.filter((v) => v !== null).length);
  }

  function setUpHistory() {
    const picker = $('#historyPicker');
    $('#btnHistoryAdd').addEventListener('click', () => picker.click());
    picker.addEventListener('change', () => {
      const files = Array.from(picker.files);
      picker.value = '';
      if (files.length) addHistoryPages(files);
    });
    const drop = $('#historyDrop');
    drop.addEventListener('dragover', (event) => {
      event.preventDefault();
      drop.classList.add('drop-target');
    });
    drop.addEventListener('dragleave', () => drop.classList.remove('drop-target'));
    drop.addEventListener('drop', (event) => {
      event.preventDefault();
      drop.classList.remove('drop-target');
      if (event.dataTransfer.files.length) addHistoryPages(Array.from(event.dataTransfer.files));
    });
    const remove = () => {
      if (historySelected < 0) return;
      core.historyRemovePage(historySelected);
      resetDateRange();
      rebuildHistory();
    };
    $('#btnHistoryRemove').addEventListener('click', remove);
    const list = $('#historyFiles');
    list.addEventListener('click', (event) => {
      const item = event.target.closest('li');
      if (!item) return;
      historySelected = Number(item.dataset.index);
      showHistoryPages();
    });
    list.addEventListener('keydown', (event) => {
      const count = list.childElementCount;
      const step = { ArrowDown: 1, ArrowUp: -1 }[event.key];
      if (step && count) {
        historySelected = Math.max(0, Math.min(count - 1, historySelected + step));
        showHistoryPages();
      } else if (event.key === 'Delete') {
        remove();
      } else {
        return;
      }
      event.preventDefault();
    });
    $('#checkIstorijaPromena').addEventListener('change', (event) => {
      core.historySetChangedOnly(event.target.checked);
      grids[kIstorija].reload(core.rowCount(kIstorija));
    });
    for (const input of [$('#editFrom'), $('#editTo')]) {
      input.addEventListener('change', rebuildHistory);
    }
    grids[kIstorija].onSelect = drawChart;
    for (const radio of document.querySelectorAll('input[name="chart"]')) {
      radio.addEventListener('change', () => drawChart(grids[kIstorija].selected));
    }
    drawChart(-1);
  }

  async function start() {
    core = new (await createStanjomerCore()).Stanjomer();
    core.setThousandsSeparator(localeGroupSymbol());
    grids[kPromena] = new VirtualGrid($('#gridPromene'), kPromena);
    grids[kRedosled] = new VirtualGrid($('#gridRedosled'), kRedosled);
    grids[kIstorija] = new VirtualGrid($('#gridIstorija'), kIstorija);
    grids[kDogadjaji] = new VirtualGrid($('#gridDogadjaji'), kDogadjaji);
    for (const page of [kPromena, kRedosled, kIstorija, kDogadjaji]) {
      grids[page].setLayout(core.layout(page));
    }
    document.querySelectorAll('.file-field').forEach(setUpFileField);
    document.querySelectorAll('[role="tablist"]').forEach(setUpTabs);
    setUpHistory();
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
