// The chart under "Istorija": the shares or percents of up to five holders across the pages,
// drawn as SVG: round ticks and page dates from the core's scales (the window's own), point
// markers with the value under the mouse, the thresholds labelled at the right, a legend.
/* global $, core, markForTests */
/* exported drawChart, kMostCharted, startChart */

const kMostCharted = 5;
const kChartColours = ['#1f6fc5', '#c5501f', '#2f8f3f', '#8e44ad', '#a07800'];
const kSvg = 'http://www.w3.org/2000/svg';
// Pixels: the text's line, the room between value labels, the padding round the plot.
const kLine = 13;
const kValueSpacing = 2.2;
const kPad = 6;

let measureContext = null;
function textWidth(text) {
  if (!measureContext) {
    measureContext = document.createElement('canvas').getContext('2d');
    measureContext.font = `10px ${getComputedStyle(document.body).fontFamily}`;
  }
  return measureContext.measureText(text).width;
}

// An empty chart of the SVG's size (`width` × `height` while it has none), and a way to add
// elements to it: built as elements, never as markup, so text shown stays text whatever it
// holds.
function startChart(svg, width, height) {
  const shownWidth = Math.max(160, Math.floor(svg.clientWidth) || width);
  const shownHeight = Math.max(120, Math.floor(svg.clientHeight) || height);
  svg.setAttribute('viewBox', `0 0 ${shownWidth} ${shownHeight}`);
  svg.replaceChildren();
  const add = (tag, attributes, text, parent = svg) => {
    const element = document.createElementNS(kSvg, tag);
    for (const [name, value] of Object.entries(attributes)) element.setAttribute(name, value);
    if (text !== undefined) element.textContent = text;
    parent.appendChild(element);
    return element;
  };
  return { width: shownWidth, height: shownHeight, add };
}

// `holders`: [{row, events}], a row of the history grid or (events) of the events grid.
function drawChart(holders) {
  const svg = $('#historyChart');
  const percent = $('#chartPercent').checked;
  const shown = holders
    .slice(0, kMostCharted)
    .map(({ row, events }) => core.historySeries(row, events))
    .filter((series) => series.name);
  const { width, height, add } = startChart(svg, 640, 220);
  $('#chartTitle').textContent = shown.length ? shown[0].name : '';
  showLegend(shown);
  $('#chartValue').textContent = '';
  const data = core.historySeries(-1, false);
  const valuesOf = (series) => (percent ? series.percents : series.shares);
  const highestHeld = Math.max(0, ...shown.flatMap((s) => valuesOf(s).filter((v) => v !== null)));
  // Lines far above every holder would only squash the chart.
  const limits = percent ? data.thresholds.filter((t) => t <= Math.max(highestHeld, 5) * 1.5) : [];
  const highest = Math.max(highestHeld, ...limits);
  const top = kPad;
  const baseline = height - kLine - kPad;
  const plotHeight = baseline - top;
  const ticks = core.chartTicks(
    highest,
    Math.max(2, Math.floor(plotHeight / (kValueSpacing * kLine))),
    percent,
  );
  const left = kPad + Math.max(...ticks.labels.map(textWidth)) + 4;
  const y = (v) => baseline - (plotHeight * v) / ticks.top;
  const limitLabels = limits.map((t) => core.chartNumber(t, Number.isInteger(t) ? 0 : 2, true));
  const right = width - kPad - (limits.length ? Math.max(...limitLabels.map(textWidth)) + 4 : 0);
  const days = data.days;
  const labelWidth = days.length ? textWidth(data.labels[0]) + 12 : 0;
  const first = left + labelWidth / 2;
  const axisWidth = Math.max(1, right - labelWidth / 2 - first);
  const span = days.length > 1 ? days[days.length - 1] - days[0] : 1;
  const x = (i) => first + (days.length > 1 ? ((days[i] - days[0]) * axisWidth) / span : 0);

  add('line', { class: 'axis', x1: left, y1: baseline, x2: right, y2: baseline });
  add('line', { class: 'axis', x1: left, y1: top, x2: left, y2: baseline });
  ticks.values.forEach((value, i) => {
    if (i) add('line', { class: 'grid-line', x1: left, y1: y(value), x2: right, y2: y(value) });
    add(
      'text',
      { x: left - 4, y: y(value) + 3, 'text-anchor': 'end', class: 'value-label' },
      ticks.labels[i],
    );
  });
  for (const threshold of limits) {
    add('line', { class: 'threshold', x1: left, y1: y(threshold), x2: right, y2: y(threshold) });
  }
  const limitPositions = limits.map((t) => baseline - y(t));
  for (const i of core.chartSpacedLabels(limitPositions, kLine)) {
    add('text', { x: right + 4, y: y(limits[i]) + 3, class: 'threshold-label' }, limitLabels[i]);
  }
  for (const i of core.chartDatePages(days, axisWidth, labelWidth)) {
    add(
      'text',
      { x: x(i), y: height - kPad, 'text-anchor': 'middle', class: 'date-label' },
      data.labels[i],
    );
  }
  let points = 0;
  shown.forEach((series, s) => {
    const values = valuesOf(series);
    const colour = kChartColours[s];
    // An absent holder breaks the line.
    let path = '';
    values.forEach((v, i) => {
      if (v !== null) path += (i && values[i - 1] !== null ? 'L' : 'M') + x(i) + ' ' + y(v);
    });
    if (path) add('path', { class: 'series', d: path, stroke: colour });
    values.forEach((v, i) => {
      if (v === null) return;
      const text = `${series.name}  ${data.labels[i]}  ${core.chartNumber(v, percent ? 2 : 0, percent)}`;
      const marker = add('circle', { cx: x(i), cy: y(v), r: 3.5, fill: colour, class: 'marker' });
      add('title', {}, text, marker);
      marker.addEventListener('mouseenter', () => {
        $('#chartValue').textContent = text;
      });
      points += 1;
    });
  });
  markForTests(svg, 'points', points);
}

function showLegend(shown) {
  $('#chartLegend').replaceChildren(
    ...shown.map((series, s) => {
      const item = document.createElement('li');
      const swatch = document.createElement('span');
      swatch.className = 'swatch';
      swatch.style.background = kChartColours[s];
      item.append(swatch, series.name);
      return item;
    }),
  );
}
