// "Istorija": the list of saved pages (added by the picker or by dropping them), the date
// range, and the history and events grids built from them; the chart follows the grids: the
// holder chosen (Ctrl adds up to five), or the holder of the event chosen. "Struktura" shows
// the ownership structure of the same pages, with its own charts.
/* global $, core, grids, kIstorija, kDogadjaji, kStruktura, showMessages, setCommandsEnabled,
   drawChart, drawStructureCharts, kMostCharted, countForTests */
/* exported setUpHistory */

let historySelected = -1;
let charted = [{ row: 0, events: false }];
let readingCancelled = false;
// Dates as the grids write them: "01.01.2026." (the last point optional when typed).
const gridDate = (day) => {
  const [year, month, date] = new Date(day * 86400000).toISOString().slice(0, 10).split('-');
  return `${date}.${month}.${year}.`;
};
// The day number of a field's date, or NaN when it holds none.
const dayOf = (input) => {
  const parts = /^\s*(\d{1,2})\.(\d{1,2})\.(\d{4})\.?\s*$/.exec(input.value);
  if (!parts) return NaN;
  const [day, month, year] = parts.slice(1).map(Number);
  const time = Date.UTC(year, month - 1, day);
  return new Date(time).getUTCDate() === day ? time / 86400000 : NaN;
};

function showHistoryPages() {
  const list = $('#historyFiles');
  const pages = core.historyPages();
  historySelected = Math.min(historySelected, pages.length - 1);
  if (historySelected < 0 && pages.length) historySelected = 0;
  list.replaceChildren(
    ...pages.map((page, index) => {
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
    }),
  );
  $('#btnHistoryRemove').disabled = historySelected < 0;
}

// A changed list takes its whole date range again.
function resetDateRange() {
  const pages = core.historyPages();
  $('#editFrom').value = pages.length ? gridDate(pages[0].day) : '';
  $('#editTo').value = pages.length ? gridDate(pages[pages.length - 1].day) : '';
}

function rebuildHistory() {
  const fields = [$('#editFrom'), $('#editTo')];
  const days = fields.map((input) => (input.value.trim() ? dayOf(input) : null));
  fields.forEach((input, k) => input.setAttribute('aria-invalid', String(Number.isNaN(days[k]))));
  if (days.some(Number.isNaN)) return;
  const from = days[0] ?? 1;
  const to = days[1] ?? 0;
  if (days[0] !== null && days[1] !== null && from > to) {
    showMessages([{ kind: 'warning', text: 'Datum „Od“ je posle datuma „do“.' }]);
    return;
  }
  const built = core.historyBuild(from, to);
  $('#historyNotice').hidden = built;
  for (const page of [kIstorija, kDogadjaji, kStruktura]) {
    grids[page].setLayout(core.layout(page));
    grids[page].reload(core.rowCount(page));
  }
  drawStructureCharts();
  showHistoryPages();
  if (built) setCommandsEnabled(true);
}

// Reads the pages one by one, telling how far it got; "Prekini" stops it before the next
// page, and the pages read are kept.
async function addHistoryPages(files) {
  let messages = [];
  readingCancelled = false;
  showReading(true);
  for (const [index, file] of files.entries()) {
    $('#historyReadingText').textContent = `Učitano ${index} od ${files.length} stranica`;
    $('#historyProgress').max = files.length;
    $('#historyProgress').value = index;
    const bytes = new Uint8Array(await file.arrayBuffer());
    messages = messages.concat(core.historyAddPage(file.name, bytes, file.lastModified).messages);
    if (readingCancelled) break;
  }
  showReading(false);
  resetDateRange();
  rebuildHistory();
  showMessages(messages);
  countForTests('historyChoicesDone');
}

function showReading(on) {
  $('#historyReading').hidden = !on;
  $('#btnHistoryAdd').disabled = on;
  if (on) $('#btnHistoryRemove').disabled = true;
}

function chartRows(row, event) {
  if (row < 0) charted = [];
  else if (event && (event.ctrlKey || event.metaKey) && charted.every((h) => !h.events)) {
    const at = charted.findIndex((h) => h.row === row);
    if (at >= 0 && charted.length > 1) charted.splice(at, 1);
    else if (at < 0 && charted.length < kMostCharted) charted.push({ row, events: false });
  } else charted = [{ row, events: false }];
  drawChart(charted);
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
  grids[kIstorija].onSelect = chartRows;
  grids[kIstorija].rowMarks = (first, count) => core.historyWatchedRows(first, count);
  // Only an event picked on the page shown: a refill of the hidden grid leaves the chart.
  grids[kDogadjaji].onSelect = (row) => {
    if ($('#gridDogadjaji').hidden) return;
    charted = row < 0 ? [] : [{ row, events: true }];
    drawChart(charted);
  };
  for (const radio of document.querySelectorAll('input[name="chart"]')) {
    radio.addEventListener('change', () => drawChart(charted));
  }
  $('#btnHistoryCancel').addEventListener('click', () => {
    readingCancelled = true;
  });
  new ResizeObserver(() => drawChart(charted)).observe($('#historyChart'));
  drawChart([]);
  const structureResized = new ResizeObserver(drawStructureCharts);
  structureResized.observe($('#chartKoncentracija'));
  structureResized.observe($('#chartVrste'));
}
