// Marks that let the tests and the bench see what the page did (data-ready, data-runs and
// data-run-ms, data-history-choices-done, ...). They are set only when the page's address asks
// for them with "?test" (stanjomer.html?test): the page a person opens carries none.
/* exported markForTests, countForTests, timeRunForTests, exposeForTests */

const testHooks = new URLSearchParams(location.search).has('test');

function markForTests(element, name, value) {
  if (testHooks) element.dataset[name] = String(value);
}

// One more of something on <body>.
function countForTests(name) {
  if (testHooks) markForTests(document.body, name, Number(document.body.dataset[name] || 0) + 1);
}

// A run of "Prikaži promene" is over when its grid is drawn, at the next frame: the time
// from the press to then, for the bench, and one more run.
function timeRunForTests(started) {
  if (!testHooks) return;
  requestAnimationFrame(() =>
    setTimeout(() => {
      markForTests(document.body, 'runMs', Math.round(performance.now() - started));
      countForTests('runs');
    }, 0),
  );
}

// The core's pure functions (the chart's scales), for tests that give them numbers.
function exposeForTests(name, value) {
  if (testHooks) window[name] = value;
}
