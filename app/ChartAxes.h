#pragma once
// The labels of the window's charts for their present size: round values up a value axis,
// as many as fit its height, and the dates of the pages that fit along the time axis.
// workflow/ChartScale.h decides which (the browser page draws from it too); this measures
// the chart and writes the chosen labels on Qt's axes.

#include <QCategoryAxis>
#include <QFontMetrics>
#include <QStringList>
#include <cstdint>
#include <vector>

#include "workflow/ChartScale.h"

namespace app {

// Room a chart keeps around its plot (axis lines, ticks, margins), in pixels.
inline constexpr int kChartFrameWidth = 40;
inline constexpr int kChartFrameHeight = 40;

// An axis whose labels stand at their values, none yet.
QCategoryAxis* labelledAxis();
void clearLabels(QCategoryAxis& axis);
// What the axis writes, bottom to top or left to right (none without an axis). Qt reads
// them through a non-const call.
QStringList labelsOf(QCategoryAxis* axis);
// The widest of the axis' labels, in pixels.
int widestLabel(QCategoryAxis& axis, const QFontMetrics& metrics);

// The height left to a chart's plot in a view `viewHeight` high, `textLines` lines of text
// (dates, legend) taken off besides the frame.
double plotHeightOf(int viewHeight, double textLines, const QFontMetrics& metrics);

// Round values from 0 up `axis`, as many as fit a plot `plotHeight` high; the axis ends at
// the first tick above `highest`.
workflow::ValueTicks labelValues(QCategoryAxis& axis, double highest, double plotHeight,
                                 const workflow::ChartNumberFormat& format);

// How wide a date label is taken to be: the date with a little room on both sides.
int dateLabelWidth(const QString& date, const QFontMetrics& metrics);

// The dates (at `positions`, ascending: days or pages' numbers) that fit along `axis`,
// `axisWidth` pixels long, each `labelWidth` wide. The axis reaches half a label past the
// first and last position, so that their dates are written whole, and `leastPad` (in the
// positions' unit) at least.
void labelDates(QCategoryAxis& axis, const std::vector<std::int64_t>& positions,
                const QStringList& dates, double axisWidth, int labelWidth, double leastPad = 0);

}  // namespace app
