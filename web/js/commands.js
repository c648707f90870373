// The window's commands: "Prikaži promene", "Clipboard" and "Excel", and what follows
// each (messages, the focus, the grids drawn again).
/* global $, core, grids, fields, reading, kPromena, kRedosled, kIstorija, kDogadjaji,
   kStruktura, showMessages, showPageIdentities, timeRunForTests */
/* exported setCommandsEnabled, btnOkClick, btnClipboardClick, btnExcelClick, setUpCopyKey,
   setUpFileFolding */

const selected = (id) => $('#' + id).getAttribute('aria-selected') === 'true';

function activePage() {
  if (selected('tabIstorija')) {
    if (selected('tabStruktura')) return kStruktura;
    return selected('tabDogadjaji') ? kDogadjaji : kIstorija;
  }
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
    if (result.pages) showPageIdentities(result.pages);
    if (result.commandsEnabled) {
      refreshGrids();
      setCommandsEnabled(true);
      foldFiles(true);
    }
  } finally {
    document.body.classList.remove('busy');
  }
  timeRunForTests(started);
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
    showMessages([{ kind: 'error', text: String((error && error.message) || error) }]);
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

// Ctrl+C in a grid copies its selected row as "Clipboard" writes it, without the captions.
function setUpCopyKey(grid) {
  grid.element.addEventListener('keydown', async (event) => {
    if (!(event.ctrlKey || event.metaKey) || event.key.toLowerCase() !== 'c') return;
    if (!grid.rowCount) return;
    event.preventDefault();
    try {
      await copyText(core.rowClipboardText(grid.page, grid.selected));
    } catch (error) {
      showMessages([{ kind: 'error', text: String((error && error.message) || error) }]);
    }
  });
}

// At a phone's width the files fold away after a run (the stylesheet hides them) and
// "Datoteke" brings them back.
function foldFiles(folded) {
  document.body.classList.add('ran');
  document.body.classList.toggle('files-open', !folded);
  $('#btnFiles').setAttribute('aria-expanded', String(!folded));
}

function setUpFileFolding() {
  $('#btnFiles').addEventListener('click', () =>
    foldFiles(document.body.classList.contains('files-open')),
  );
}
