// The charts of "Struktura", drawn as SVG beside its table: the concentration's percents
// over the dates with the Herfindahl-Hirschman index on an axis of its own at the right, and
// the percent of the shares each kind of holder held, stacked to 100 per date. The figures,
// captions and scales are the core's (the window's own); this file only places them.
/* global $, core, markForTests, startChart, textWidth, kChartColours, kSvg, kLine, kValueSpacing, kPad */
/* exported drawStructureCharts */

const kKindColours = ['#1f6fc5', '#2f8f3f', '#a07800', '#c5501f', '#8e44ad', '#7f8c8d'];
// Just under 100: the percent axes end at 100, not at the round tick above it.
const kPercentTop = 99.9999;
const kHhiTop = 10000;

// A value axis from 0 to the first round tick at or above `highest`.
function valueAxis(highest, plotHeight, baseline, percent) {
  const ticks = core.chartTicks(
    highest,
    Math.max(2, Math.floor(plotHeight / (kValueSpacing * kLine))),
    percent,
  );
  const y = (v) => baseline - (plotHeight * v) / ticks.top;
  return { ticks, y, labelWidth: Math.max(...ticks.labels.map(textWidth)) + 4 };
}

function drawValueLabels(add, axis, x, anchor) {
  axis.ticks.values.forEach((value, i) => {
    add(
      'text',
      { x, y: axis.y(value) + 3, 'text-anchor': anchor, class: 'value-label' },
      axis.ticks.labels[i],
    );
  });
}

// The plot's base line and left axis, a grid line at every percent tick above 0, and the
// ticks' labels at the left.
function drawPercentFrame(add, percents, left, right, top, baseline) {
  add('line', { class: 'axis', x1: left, y1: baseline, x2: right, y2: baseline });
  add('line', { class: 'axis', x1: left, y1: top, x2: left, y2: baseline });
  percents.ticks.values.forEach((value, i) => {
    if (i) {
      const at = percents.y(value);
      add('line', { class: 'grid-line', x1: left, y1: at, x2: right, y2: at });
    }
  });
  drawValueLabels(add, percents, left - 4, 'end');
}

function showStructureLegend(list, captions, colours, dashed = []) {
  list.replaceChildren(
    ...captions.map((caption, i) => {
      const item = document.createElement('li');
      const swatch = document.createElement('span');
      swatch.className = 'swatch';
      swatch.style.background = colours[i];
      if (dashed[i]) swatch.style.opacity = '0.6';
      item.append(swatch, caption);
      return item;
    }),
  );
}

// Dates under the plot at `positions`, as many as fit without overlapping.
function drawDateLabels(add, labels, positions, height) {
  const labelWidth = labels.length ? textWidth(labels[0]) + 12 : 0;
  for (const i of core.chartSpacedLabels(positions, labelWidth)) {
    add(
      'text',
      { x: positions[i], y: height - kPad, 'text-anchor': 'middle', class: 'date-label' },
      labels[i],
    );
  }
}

function showValueOnHover(element, text) {
  const tip = document.createElementNS(kSvg, 'title');
  tip.textContent = text;
  element.appendChild(tip);
  element.addEventListener('mouseenter', () => {
    $('#structureValue').textContent = text;
  });
}

function drawConcentration(data) {
  const svg = $('#chartKoncentracija');
  const { width, height, add } = startChart(svg, 480, 200);
  const top = kPad;
  const baseline = height - kLine - kPad;
  const plotHeight = baseline - top;
  const own = data.lines.filter((line) => line.ownAxis);
  const highestHhi = Math.max(0, ...own.flatMap((line) => line.values));
  const percents = valueAxis(kPercentTop, plotHeight, baseline, true);
  const hhi = valueAxis(
    Math.min(kHhiTop, Math.max(highestHhi * 1.1, 1)),
    plotHeight,
    baseline,
    false,
  );
  const count = data.labels.length;
  const left = kPad + percents.labelWidth;
  const right = width - kPad - hhi.labelWidth;
  const labelWidth = count ? textWidth(data.labels[0]) + 12 : 0;
  const first = left + labelWidth / 2;
  const axisWidth = Math.max(1, right - labelWidth / 2 - first);
  const x = (i) => first + (count > 1 ? (i * axisWidth) / (count - 1) : axisWidth / 2);

  drawPercentFrame(add, percents, left, right, top, baseline);
  add('line', { class: 'axis', x1: right, y1: top, x2: right, y2: baseline });
  drawValueLabels(add, hhi, right + 4, 'start');
  drawDateLabels(
    add,
    data.labels,
    data.labels.map((label, i) => x(i)),
    height,
  );
  let points = 0;
  data.lines.forEach((line, l) => {
    const y = line.ownAxis ? hhi.y : percents.y;
    const colour = kChartColours[l];
    const path = line.values.map((v, i) => (i ? 'L' : 'M') + x(i) + ' ' + y(v)).join('');
    if (path)
      add('path', { class: line.ownAxis ? 'series own-axis' : 'series', d: path, stroke: colour });
    line.values.forEach((v, i) => {
      const marker = add('circle', { cx: x(i), cy: y(v), r: 3, fill: colour, class: 'marker' });
      const decimals = line.ownAxis ? 2 : 4;
      const shown = core.chartNumber(v, decimals, !line.ownAxis);
      showValueOnHover(marker, `${line.caption}  ${data.labels[i]}  ${shown}`);
      points += 1;
    });
  });
  showStructureLegend(
    $('#legendKoncentracija'),
    data.lines.map((line) => line.caption),
    kChartColours,
    data.lines.map((line) => line.ownAxis),
  );
  markForTests(svg, 'points', points);
}

function drawKinds(data) {
  const svg = $('#chartVrste');
  const { width, height, add } = startChart(svg, 480, 200);
  const top = kPad;
  const baseline = height - kLine - kPad;
  const plotHeight = baseline - top;
  const percents = valueAxis(kPercentTop, plotHeight, baseline, true);
  const count = data.labels.length;
  const left = kPad + percents.labelWidth;
  const right = width - kPad;
  const slot = (right - left) / Math.max(1, count);
  const barWidth = Math.max(2, Math.min(40, slot * 0.6));
  const x = (i) => left + slot * (i + 0.5);

  drawPercentFrame(add, percents, left, right, top, baseline);
  drawDateLabels(
    add,
    data.labels,
    data.labels.map((label, i) => x(i)),
    height,
  );
  let bars = 0;
  for (let i = 0; i < count; i += 1) {
    let held = 0;
    data.kinds.forEach((kind, k) => {
      const percent = kind.percents[i];
      if (percent <= 0) return;
      const bar = add('rect', {
        x: x(i) - barWidth / 2,
        y: percents.y(held + percent),
        width: barWidth,
        height: percents.y(held) - percents.y(held + percent),
        fill: kKindColours[k],
        class: 'bar',
      });
      showValueOnHover(
        bar,
        `${kind.caption}  ${data.labels[i]}  ${core.chartNumber(percent, 4, true)}`,
      );
      held += percent;
      bars += 1;
    });
  }
  showStructureLegend(
    $('#legendVrste'),
    data.kinds.map((kind) => kind.caption),
    kKindColours,
  );
  markForTests(svg, 'bars', bars);
}

function drawStructureCharts() {
  const data = core.historyStructureSeries();
  $('#structureValue').textContent = '';
  drawConcentration(data);
  drawKinds(data);
}
