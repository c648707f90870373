// "Staro stanje" and "Novo stanje": each field chosen through its picker, by the keyboard
// or by dropping a file on it; the chosen file goes to the core as it is read.
/* global $, core, markForTests */
/* exported fields, reading, setUpFileField, showPageIdentities */

const fields = {};

function setUpFileField(field) {
  const slot = Number(field.dataset.slot);
  const text = $('input[type="text"]', field);
  const picker = $('.picker', field);
  fields[slot] = { text, identity: $('.page-identity', field) };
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
    const files = Array.from(event.dataTransfer.files);
    if (files.length >= 2) chooseBoth(files[0], files[1]);
    else if (files.length) choose(slot, files[0]);
  });
}

// Two pages dropped on one field fill both: the older, by the dates the pages state, is
// "Staro stanje"; without two different dates, the order they were dropped in.
async function chooseBoth(first, second) {
  const days = await Promise.all(
    [first, second].map(async (file) => core.statedDay(new Uint8Array(await file.arrayBuffer()))),
  );
  const swap = days[0] !== null && days[1] !== null && days[1] < days[0];
  choose(1, swap ? second : first);
  choose(2, swap ? first : second);
}

// Reading a file is asynchronous; "Prikaži promene" waits for what is still being read.
const reading = {};
function choose(slot, file) {
  fields[slot].text.value = file.name;
  showPageIdentity(slot, '');
  reading[slot] = file.arrayBuffer().then((buffer) => {
    core.setFile(slot, file.name, new Uint8Array(buffer));
  });
  markForTests(document.body, 'chosen', Object.keys(reading).join(','));
}

// The line under a field tells what the page last compared from it says of itself.
function showPageIdentity(slot, text) {
  const line = fields[slot] && fields[slot].identity;
  if (!line) return;
  line.textContent = text;
  line.hidden = !text;
}

function showPageIdentities(pages) {
  pages.forEach((text, index) => showPageIdentity(index + 1, text));
}
