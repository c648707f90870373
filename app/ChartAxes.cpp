/*
 * Writes computed labels onto Qt category axes. labelValues asks workflow::valueTicks for round
 * values that fit a plot height, and labelDates asks workflow::dateLabelPages which dates fit a
 * width. Each one clears the axis, sets a start value, appends the labels and sets the range, in
 * that order. plotHeightOf and dateLabelWidth supply the measurements they take.
 */
#include "app/ChartAxes.h"

#include <algorithm>

#include "platform/qt/QtText.h"

namespace app {
namespace {

// Value labels stand this many text lines apart at least.
constexpr double kValueLabelSpacing = 2.2;

}  // namespace

QCategoryAxis* labelledAxis() {
    auto* axis = new QCategoryAxis;
    axis->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
    return axis;
}

void clearLabels(QCategoryAxis& axis) {
    // Removing inside the loop is sound because categoriesLabels returns the list by value.
    for (const QString& label : axis.categoriesLabels())
        axis.remove(label);
}

QStringList labelsOf(QCategoryAxis* axis) {
    return axis ? axis->categoriesLabels() : QStringList();
}

int widestLabel(QCategoryAxis& axis, const QFontMetrics& metrics) {
    int widest = 0;
    for (const QString& label : axis.categoriesLabels())
        widest = std::max(widest, metrics.horizontalAdvance(label));
    return widest;
}

double plotHeightOf(int viewHeight, double textLines, const QFontMetrics& metrics) {
    const double lineHeight = metrics.height();
    // The result is never less than one text line. For example, a 100-pixel view with 5 lines of
    // 16 pixels gives max(16, 100-40-80) = 16.
    return std::max(lineHeight, viewHeight - kChartFrameHeight - textLines * lineHeight);
}

workflow::ValueTicks labelValues(QCategoryAxis& axis, double highest, double plotHeight,
                                 const workflow::ChartNumberFormat& format) {
    const double lineHeight = QFontMetrics(axis.labelsFont()).height();
    // The count passed is the plot height over 2.2 lines, but at least 2. For example, a 300-pixel
    // plot with 15-pixel lines gives 300/33, truncated to 9.
    workflow::ValueTicks ticks = workflow::valueTicks(
        highest, std::max(2, static_cast<int>(plotHeight / (kValueLabelSpacing * lineHeight))),
        format);
    clearLabels(axis);
    // The lowest label sits on the axis' start, a hair below 0.
    axis.setStartValue(-ticks.top * 1e-6);
    for (std::size_t i = 0; i < ticks.values.size(); ++i)
        axis.append(platform::qt::toQString(ticks.labels[i]), ticks.values[i]);
    axis.setRange(0, ticks.top);
    return ticks;
}

int dateLabelWidth(const QString& date, const QFontMetrics& metrics) {
    return metrics.horizontalAdvance(date) + metrics.averageCharWidth() * 2;
}

void labelDates(QCategoryAxis& axis, const std::vector<std::int64_t>& positions,
                const QStringList& dates, double axisWidth, int labelWidth, double leastPad) {
    clearLabels(axis);
    if (positions.empty())
        return;
    const auto first = static_cast<double>(positions.front());
    const auto last = static_cast<double>(positions.back());
    // The span is at least 1, so a single position still gets a non-zero pad.
    const double span = std::max(1.0, last - first);
    // Positions 0 to 100 on a 400-pixel axis with 80-pixel labels give a pad of 100*80/2/400 = 10
    // units, which is half a label at each end.
    const double pad = std::max(leastPad, span * labelWidth / 2 / std::max(1.0, axisWidth));
    axis.setStartValue(first - pad);
    for (std::size_t i : workflow::dateLabelPages(positions, axisWidth, labelWidth))
        axis.append(dates[static_cast<qsizetype>(i)], static_cast<double>(positions[i]));
    axis.setRange(first - pad, last + pad);
}

}  // namespace app
