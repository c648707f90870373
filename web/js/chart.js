// The chart under "Istorija": the selected holder's shares or percent across the pages,
// drawn as SVG, with the thresholds when it shows percent.
/* global $, core, kIstorija, markForTests */
/* exported drawChart */

function drawChart(row) {
  const svg = $('#historyChart');
  const percent = $('#chartPercent').checked;
  const data = core.historySeries(row);
  const values = percent ? data.percents : data.shares;
  const title = row >= 0 ? (core.rows(kIstorija, row, 1)[0] || [['']])[0][0] : '';
  $('#chartTitle').textContent = title;
  const width = 640;
  const height = 180;
  const left = 56;
  const bottom = 20;
  const top = 8;
  const limits = percent ? data.thresholds : [];
  const max =
    Math.max(1, ...values.filter((v) => v !== null), ...limits.filter((t) => t <= 100)) * 1.05;
  const x = (i) => left + (values.length > 1 ? (i * (width - left - 12)) / (values.length - 1) : 0);
  const y = (v) => top + (height - top - bottom) * (1 - v / max);
  // Built as elements, never as markup: text shown here stays text whatever it holds.
  svg.replaceChildren();
  const add = (tag, attributes, text) => {
    const element = document.createElementNS('http://www.w3.org/2000/svg', tag);
    for (const [name, value] of Object.entries(attributes)) element.setAttribute(name, value);
    if (text !== undefined) element.textContent = text;
    svg.appendChild(element);
  };
  const baseline = height - bottom;
  add('line', { class: 'axis', x1: left, y1: baseline, x2: width, y2: baseline });
  add('line', { class: 'axis', x1: left, y1: top, x2: left, y2: baseline });
  add(
    'text',
    { x: left - 4, y: top + 8, 'text-anchor': 'end' },
    Math.round(max).toLocaleString(navigator.language),
  );
  for (const threshold of limits) {
    if (threshold >= max) continue;
    add('line', { class: 'threshold', x1: left, y1: y(threshold), x2: width, y2: y(threshold) });
    add('text', { x: left - 4, y: y(threshold) + 3, 'text-anchor': 'end' }, `${threshold} %`);
  }
  data.labels.forEach((label, i) => {
    add('text', { x: x(i), y: height - 6, 'text-anchor': 'middle' }, label);
  });
  // An absent holder breaks the line.
  let path = '';
  values.forEach((v, i) => {
    if (v === null) return;
    path += (i && values[i - 1] !== null ? 'L' : 'M') + x(i) + ' ' + y(v);
    add('circle', { cx: x(i), cy: y(v), r: 2.5, fill: '#1f6fc5' });
  });
  if (path) add('path', { class: 'series', d: path });
  markForTests(svg, 'points', values.filter((v) => v !== null).length);
}
