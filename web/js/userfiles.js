// Files of the user's own on "Istorija", chosen each time and kept nowhere but in the core
// while the page is open: the rules for the kinds of holder, tried before the shipped ones,
// and the holders to watch, marked in "Istorija" and, with "Samo praćeni", the only ones
// "Događaji" shows.
/* global $, core, grids, kDogadjaji, showMessages, rebuildHistory, countForTests */
/* exported setUpUserFiles */

// Gives the core a file (none: `file` null) by `take(name, bytes)`, shows what it said,
// and, when it took the file, shows its name and builds the history anew. A file the core
// refused leaves the one in use (or none) as it was, as in the window.
async function chooseUserFile(file, take, nameField, clearButton) {
  const bytes = file ? new Uint8Array(await file.arrayBuffer()) : new Uint8Array();
  const result = take(file ? file.name : '', bytes);
  if (result.taken) {
    nameField.textContent = file ? file.name : '';
    nameField.title = nameField.textContent;
    clearButton.hidden = file === null;
    rebuildHistory();
  }
  showMessages(result.messages);
  countForTests('historyChoicesDone'); // whether or not it built anything
}

function setUpUserFile(button, picker, nameField, clearButton, take) {
  button.addEventListener('click', () => picker.click());
  picker.addEventListener('change', () => {
    const file = picker.files[0];
    picker.value = '';
    if (file) chooseUserFile(file, take, nameField, clearButton);
  });
  clearButton.addEventListener('click', () => {
    chooseUserFile(null, take, nameField, clearButton);
    button.focus();
  });
}

function setUpUserFiles() {
  setUpUserFile(
    $('#btnKinds'),
    $('#kindsPicker'),
    $('#kindsName'),
    $('#btnKindsClear'),
    (name, bytes) => core.historySetKinds(name, bytes),
  );
  setUpUserFile(
    $('#btnWatch'),
    $('#watchPicker'),
    $('#watchName'),
    $('#btnWatchClear'),
    (name, bytes) => core.historySetWatchList(name, bytes),
  );
  $('#checkSamoPraceni').addEventListener('change', (event) => {
    core.historySetWatchedOnly(event.target.checked);
    grids[kDogadjaji].reload(core.rowCount(kDogadjaji));
  });
}
