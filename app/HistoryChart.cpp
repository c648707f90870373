/*
 * Draws a QtCharts line chart of a history. show clears the chart, keeps up to kMostHolders
 * tracks, adds one line series per track over the snapshot days, adds dashed threshold lines in
 * percent mode, and then labels the axes. labelAxes runs again on every resize, because how many
 * value, threshold and date labels fit depends on the view's size. Hovering a holder's line puts a
 * text item near the nearest point. highest_ collects the largest plotted value and sets the top
 * of the value axis.
 */
#include "app/HistoryChart.h"

#include <QCategoryAxis>
#include <QFontMetrics>
#include <QGraphicsSimpleTextItem>
#include <QLegendMarker>
#include <QLineSeries>
#include <QPen>
#include <algorithm>
#include <cmath>

#include "app/ChartAxes.h"
#include "platform/RegionalSettings.h"
#include "platform/qt/QtText.h"

namespace app {
namespace {

using platform::qt::toQString;

constexpr qreal kMarkerSize = 7;
// Lines far above every holder would only squash the chart.
constexpr double kThresholdsUpTo = 1.5;
constexpr double kSmallestPercentShown = 5;

qreal dayOf(const history::Snapshot& snapshot) {
    return static_cast<qreal>(snapshot.date.dayNumber());
}

int decimalsOfThreshold(double threshold) {
    // Whole thresholds are written with no decimals, and all others with two.
    return threshold == std::floor(threshold) ? 0 : 2;
}

}  // namespace

HistoryChart::HistoryChart(QWidget* parent) : QChartView(parent) {
    setObjectName("chartIstorija");
    setRenderHint(QPainter::Antialiasing);
    chart()->legend()->setAlignment(Qt::AlignBottom);
    chart()->setMargins(QMargins(2, 2, 2, 2));
}

workflow::ChartNumberFormat HistoryChart::numberFormat() const {
    return workflow::chartNumberFormat(percent_);
}

void HistoryChart::show(const history::History* history, const std::vector<std::uint32_t>& tracks,
                        bool percent) {
    // Clearing first removes the series and axes left from the previous history.
    clear();
    history_ = history;
    // Tracks beyond kMostHolders are dropped. The history is kept only as a pointer, which
    // labelAxes and showHovered dereference later, so it must stay alive while shown.
    tracks_.assign(tracks.begin(), tracks.begin() + static_cast<std::ptrdiff_t>(
                                                        std::min(tracks.size(), kMostHolders)));
    percent_ = percent;
    // With no history or no snapshots the chart stays without axes, and labelAxes then returns
    // early on the null time_.
    if (!history_ || history_->snapshots.empty())
        return;
    time_ = labelledAxis();
    values_ = labelledAxis();
    chart()->addAxis(time_, Qt::AlignBottom);
    chart()->addAxis(values_, Qt::AlignLeft);
    // Holders must come before thresholds, because addThresholds reads the highest_ that
    // addHolders sets.
    addHolders();
    if (percent_)
        addThresholds();
    labelAxes();
}

void HistoryChart::clear() {
    QChart* c = chart();
    c->removeAllSeries();
    // removeAllSeries deletes the series, but a removed axis goes back to the caller.
    for (QAbstractAxis* axis : c->axes()) {
        c->removeAxis(axis);
        delete axis;
    }
    delete hoverLabel_;
    hoverLabel_ = nullptr;
    time_ = values_ = thresholdAxis_ = nullptr;
    history_ = nullptr;
    highest_ = 0;
    thresholdsShown_.clear();
    holderSeries_ = 0;
    thresholdSeries_ = 0;
}

// One line per holder, a marker at each page; an absent holder holds nothing, so the line
// goes to 0 and back.
void HistoryChart::addHolders() {
    const history::History& history = *history_;
    for (std::uint32_t t : tracks_) {
        const history::Track& track = history.tracks.at(t);
        auto* series = new QLineSeries;
        // The legend reads a series' name as rich text: escaped, a name shows as it reads.
        series->setName(toQString(track.name).toHtmlEscaped());
        series->setPointsVisible(true);
        series->setMarkerSize(kMarkerSize);
        for (std::uint32_t s = 0; s < history.snapshots.size(); ++s) {
            const history::TrackCell* cell = history.cellAt(track, s);
            // A page with no cell for this track plots 0.
            double value = 0;
            if (cell) {
                const history::SnapshotEntry& entry = history.entryOf(*cell);
                value = percent_ ? entry.percent : static_cast<double>(entry.Cnt);
            }
            highest_ = std::max(highest_, value);
            series->append(dayOf(history.snapshots[s]), value);
        }
        chart()->addSeries(series);
        series->attachAxis(time_);
        series->attachAxis(values_);
        // The series is captured so that showHovered knows which line was hovered.
        connect(series, &QLineSeries::hovered, this,
                [this, series](const QPointF& point, bool on) { showHovered(series, point, on); });
        ++holderSeries_;
    }
}

// A dashed line at each threshold near the holders' lines, named on an axis of its own at
// the right and left out of the legend.
void HistoryChart::addThresholds() {
    // For example, a highest value of 2 % gives max(2, 5) * 1.5 = 7.5, so a 10 % threshold is left
    // out. A highest value of 20 % gives 30.
    const double shownUpTo = std::max(highest_, kSmallestPercentShown) * kThresholdsUpTo;
    thresholdAxis_ = labelledAxis();
    thresholdAxis_->setGridLineVisible(false);
    thresholdAxis_->setLineVisible(false);
    chart()->addAxis(thresholdAxis_, Qt::AlignRight);
    const qreal first = dayOf(history_->snapshots.front());
    const qreal last = dayOf(history_->snapshots.back());
    for (double threshold : history_->thresholds) {
        if (threshold > shownUpTo)
            continue;
        auto* line = new QLineSeries;
        line->setName(QString::number(threshold) + " %");
        line->append(first, threshold);
        line->append(last, threshold);
        QPen pen(Qt::gray);
        pen.setStyle(Qt::DashLine);
        line->setPen(pen);
        chart()->addSeries(line);
        line->attachAxis(time_);
        // The threshold axis gets the same 0-to-top range as the value axis in labelAxes, so the
        // lines stand at matching heights.
        line->attachAxis(thresholdAxis_);
        for (QLegendMarker* marker : chart()->legend()->markers(line))
            marker->setVisible(false);
        thresholdsShown_.push_back(threshold);
        // A shown threshold above every holder raises highest_, so the value axis reaches it.
        highest_ = std::max(highest_, threshold);
        ++thresholdSeries_;
    }
}

// The labels for the chart's present size: round values up the left, as many as fit; the
// dates of the pages that fit along the bottom; the thresholds that do not collide.
void HistoryChart::labelAxes() {
    if (!time_)
        return;
    const QFontMetrics metrics(time_->labelsFont());
    const workflow::ChartNumberFormat format = numberFormat();
    const double lineHeight = metrics.height();
    // Five text lines are taken off when holder series exist and their legend needs room, and
    // three otherwise.
    const double plotHeight = plotHeightOf(height(), holderSeries_ > 0 ? 5 : 3, metrics);
    const workflow::ValueTicks ticks = labelValues(*values_, highest_, plotHeight, format);

    int thresholdWidth = 0;
    if (thresholdAxis_) {
        clearLabels(*thresholdAxis_);
        // It uses the same just-below-zero start as the value axis, so the two axes line up.
        thresholdAxis_->setStartValue(-ticks.top * 1e-6);
        std::vector<double> positions;
        for (double threshold : thresholdsShown_)
            positions.push_back(threshold / ticks.top * plotHeight);
        // Only the thresholds at the indices spacedLabels returns get a label, but every threshold
        // line stays drawn.
        for (std::size_t i : workflow::spacedLabels(positions, lineHeight)) {
            const double threshold = thresholdsShown_[i];
            thresholdAxis_->append(
                toQString(workflow::chartNumber(threshold, decimalsOfThreshold(threshold), format)),
                threshold);
        }
        thresholdAxis_->setRange(0, ticks.top);
        thresholdWidth = widestLabel(*thresholdAxis_, metrics);
    }

    std::vector<std::int64_t> days;
    QStringList dates;
    for (const history::Snapshot& snapshot : history_->snapshots) {
        days.push_back(snapshot.date.dayNumber());
        dates << toQString(snapshot.label());
    }
    // The first date's width is taken for every label. dates is non-empty because show returned
    // early when there were no snapshots.
    const int labelWidth = dateLabelWidth(dates.front(), metrics);
    const double axisWidth =
        std::max(1, width() - kChartFrameWidth - widestLabel(*values_, metrics) - thresholdWidth -
                        labelWidth);
    labelDates(*time_, days, dates, axisWidth, labelWidth);
}

void HistoryChart::showHovered(QLineSeries* series, const QPointF& point, bool on) {
    // Any earlier label goes first, and on leaving (on false) nothing new is drawn.
    delete hoverLabel_;
    hoverLabel_ = nullptr;
    if (!on || !history_ || series->count() == 0)
        return;
    int nearest = 0;
    // The nearest point is chosen by x alone, since the pointer may rest anywhere on the line
    // between markers.
    for (int i = 1; i < series->count(); ++i) {
        if (std::abs(series->at(i).x() - point.x()) < std::abs(series->at(nearest).x() - point.x()))
            nearest = i;
    }
    const QPointF at = series->at(nearest);
    // The point's index is the page index, because addHolders appends exactly one point per
    // snapshot, in order.
    const std::size_t page = static_cast<std::size_t>(nearest);
    // The holders' series come first, in the order of their tracks.
    const QList<QAbstractSeries*> all = chart()->series();
    // Holder series were added first, so a series' index is its index into tracks_. Threshold
    // series come after them and have no hover connection.
    const auto holder = static_cast<std::size_t>(all.indexOf(series));
    const QString name = toQString(history_->tracks.at(tracks_.at(holder)).name);
    // A simple text item writes text as it is, never as markup.
    hoverLabel_ = new QGraphicsSimpleTextItem(
        name + "\n" + toQString(history_->snapshots[page].label()) + "  " +
            toQString(workflow::chartNumber(at.y(), percent_ ? 2 : 0, numberFormat())),
        chart());
    const QPointF position = chart()->mapToPosition(at, series);
    const QRectF box = hoverLabel_->boundingRect();
    const QRectF plot = chart()->plotArea();
    // The label sits 6 pixels right of and above the point, clamped to stay inside the plot area.
    hoverLabel_->setPos(
        std::clamp(position.x() + 6, plot.left(), plot.right() - box.width()),
        std::clamp(position.y() - box.height() - 6, plot.top(), plot.bottom() - box.height()));
    // A Z value of 10 keeps the label drawn above the series.
    hoverLabel_->setZValue(10);
}

QString HistoryChart::hoverText() const {
    return hoverLabel_ ? hoverLabel_->text() : QString();
}

QStringList HistoryChart::valueLabels() const {
    return labelsOf(values_);
}

QStringList HistoryChart::dateLabels() const {
    return labelsOf(time_);
}

QStringList HistoryChart::thresholdLabels() const {
    return labelsOf(thresholdAxis_);
}

void HistoryChart::resizeEvent(QResizeEvent* event) {
    // The base view resizes its chart first, and then the labels are recomputed for the new size.
    QChartView::resizeEvent(event);
    labelAxes();
}

}  // namespace app
