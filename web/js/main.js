// The page's script: it wires the window's controls to the core (the same workflow the
// desktop runs, compiled to WebAssembly) and draws the grids. Nothing leaves the browser.
// This file, joined last, starts it.
/* global $, core:writable, grids, fields, kPromena, kRedosled, kIstorija, kDogadjaji,
   kStruktura,    createStanjomerCore, VirtualGrid, showNextMessage, setUpFileField, setUpTabs, setUpHistory,
   setUpUserFiles, setUpRadioButtons, setUpMenu, btnOkClick, btnExcelClick, btnClipboardClick,
   setCommandsEnabled, markForTests, setUpSearch, setUpPrinting, setUpFileFolding,
   setUpCopyKey, exposeForTests */

// The group and decimal symbols of the browser's locale; the core groups every number in
// threes itself, since some locales leave four-digit numbers ungrouped.
function localeSymbol(type) {
  const parts = new Intl.NumberFormat(navigator.language).formatToParts(1234567.5);
  const symbol = parts.find((part) => part.type === type);
  return symbol ? symbol.value : '.';
}

async function start() {
  core = new (await createStanjomerCore()).Stanjomer();
  core.setThousandsSeparator(localeSymbol('group'));
  core.setDecimalPoint(localeSymbol('decimal'));
  exposeForTests('stanjomerCore', core);
  grids[kPromena] = new VirtualGrid($('#gridPromene'), kPromena);
  grids[kRedosled] = new VirtualGrid($('#gridRedosled'), kRedosled);
  grids[kIstorija] = new VirtualGrid($('#gridIstorija'), kIstorija);
  grids[kDogadjaji] = new VirtualGrid($('#gridDogadjaji'), kDogadjaji);
  grids[kStruktura] = new VirtualGrid($('#gridStruktura'), kStruktura);
  for (const page of [kPromena, kRedosled, kIstorija, kDogadjaji, kStruktura]) {
    grids[page].setLayout(core.layout(page));
  }
  document.querySelectorAll('.grid-search').forEach(setUpSearch);
  Object.values(grids).forEach(setUpCopyKey);
  setUpPrinting();
  setUpFileFolding();
  document.querySelectorAll('.file-field').forEach(setUpFileField);
  document.querySelectorAll('[role="tablist"]').forEach(setUpTabs);
  setUpHistory();
  setUpUserFiles();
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
  markForTests(document.body, 'ready', true);
}

start();
