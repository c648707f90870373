// "Traži": the field above a grid finds a holder by a part of the name, as the user types,
// among all the grid's rows (only a few are in the document, so the browser's own find
// would miss the rest). The core reads the typed text as it reads a name cell, blanks at
// either end left out, as the window's find bar does.
/* global core, grids */
/* exported setUpSearch */

function setUpSearch(input) {
  const grid = grids[Number(input.dataset.page)];
  const find = (from, step) => {
    const text = input.value;
    const row = text ? core.findName(grid.page, text, from, step) : -1;
    input.classList.toggle('not-found', Boolean(text) && row < 0);
    if (row >= 0) grid.select(row, { centred: true });
  };
  input.addEventListener('input', () => find(grid.selected, 1));
  input.addEventListener('keydown', (event) => {
    if (event.key === 'Enter' || event.key === 'F3') {
      event.preventDefault();
      if (event.shiftKey) find(grid.selected - 1, -1);
      else find(grid.selected + 1, 1);
    } else if (event.key === 'Escape' && input.value === '') {
      grid.element.focus();
    }
  });
  // Ctrl+F in the grid: its field, not the browser's find.
  grid.element.addEventListener('keydown', (event) => {
    if ((event.ctrlKey || event.metaKey) && event.key.toLowerCase() === 'f') {
      event.preventDefault();
      input.focus();
      input.select();
    }
  });
}
