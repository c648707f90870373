// "Istorija": the list of saved pages (added by the picker or by dropping them), the date
// range, and the history and events grids built from them; the chart follows the grid.
/* global $, core, grids, kIstorija, kDogadjaji, showMessages, setCommandsEnabled, drawChart,
   countForTests */
/* exported setUpHistory */

let historySelected = -1;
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
  countForTests('historyBuilds');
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
