// What the files of the page's script share: a short way to find an element, the numbers
// the core knows its tables by, the core itself and the grids that show them.
/* exported $, kPromena, kRedosled, kIstorija, kDogadjaji, kStruktura, core, grids */

const $ = (selector, root = document) => root.querySelector(selector);
const kPromena = 0;
const kRedosled = 1;
const kIstorija = 2;
const kDogadjaji = 3;
const kStruktura = 4;

// The core: the desktop's workflow compiled to WebAssembly, made when the page starts.
let core = null;
const grids = {};
