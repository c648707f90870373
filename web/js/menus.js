// The controls that choose what is shown: the shared menu under both commands, the tab
// lists of the pages and the radio buttons of "Promena redosleda".
/* global $, core, grids, kRedosled */
/* exported setUpMenu, setUpTabs, setUpRadioButtons */

// "Kopiraj prvih 12" / "Kopiraj sve", under both commands.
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
      other.setAttribute(
        'aria-checked',
        String(other === items[0] ? core.firstTwelve() : !core.firstTwelve()),
      ),
    );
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

// Pages: tabs with arrow keys, as a tab list should.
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
