#include "app/HistoryChart.h"

#include <QDateTime>
#include <QDateTimeAxis>
#include <QLegendMarker>
#include <QLineSeries>
#include <QPen>
#include <QValueAxis>
#include <algorithm>

#include "platform/qt/QtText.h"

namespace app {
namespace {

qreal timeOf(const history::CalendarDate& date) {
    return static_cast<qreal>(
        QDateTime(QDate(date.year, date.month, date.day), QTime(0, 0)).toMSecsSinceEpoch());
}

}  // namespace

HistoryChart::HistoryChart(QWidget* parent) : QChartView(parent) {
    setObjectName("chartIstorija");
    setRenderHint(QPainter::Antialiasing);
    chart()->legend()->setAlignment(Qt::AlignBottom);
    chart()->setMargins(QMargins(2, 2, 2, 2));
}

void HistoryChart::show(const history::History* history, const std::vector<std::uint32_t>& tracks,
                        bool percent) {
    clear();
    if (!history || history->snapshots.empty())
        return;
    const Axes axes = addAxes(*history, percent);
    double highest = addHolders(*history, tracks, percent, axes);
    if (percent)
        highest = addThresholds(*history, highest, axes);
    axes.values->setRange(0, highest > 0 ? highest * 1.05 : 1);
}

void HistoryChart::clear() {
    QChart* c = chart();
    c->removeAllSeries();
    // removeAllSeries deletes the series, but a removed axis goes back to the caller.
    for (QAbstractAxis* axis : c->axes()) {
        c->removeAxis(axis);
        delete axis;
    }
    holderSeries_ = 0;
    thresholdSeries_ = 0;
}

// The dates of the pages along the bottom, holdings or percents up the left.
HistoryChart::Axes HistoryChart::addAxes(const history::History& history, bool percent) {
    Axes axes;
    axes.time = new QDateTimeAxis;
    axes.time->setFormat("dd.MM.yyyy.");
    axes.time->setTickCount(std::min<int>(6, static_cast<int>(history.snapshots.size()) + 1));
    axes.values = new QValueAxis;
    axes.values->setLabelFormat(percent ? "%.2f %%" : "%.0f");
    chart()->addAxis(axes.time, Qt::AlignBottom);
    chart()->addAxis(axes.values, Qt::AlignLeft);
    axes.first = timeOf(history.snapshots.front().date);
    axes.last = timeOf(history.snapshots.back().date);
    axes.time->setRange(QDateTime::fromMSecsSinceEpoch(static_cast<qint64>(axes.first)),
                        QDateTime::fromMSecsSinceEpoch(static_cast<qint64>(axes.last)));
    return axes;
}

void HistoryChart::addSeries(QLineSeries* series, const Axes& axes) {
    chart()->addSeries(series);
    series->attachAxis(axes.time);
    series->attachAxis(axes.values);
}

// One line per holder; gives the highest value drawn.
double HistoryChart::addHolders(const history::History& history,
                                const std::vector<std::uint32_t>& tracks, bool percent,
                                const Axes& axes) {
    double highest = 0;
    for (std::uint32_t t : tracks) {
        const history::Track& track = history.tracks.at(t);
        auto* series = new QLineSeries;
        // The legend reads a series' name as rich text: escaped, a name shows as it reads.
        series->setName(platform::qt::toQString(track.name).toHtmlEscaped());
        // An absent holder holds nothing: the line goes to 0 and back.
        for (std::uint32_t s = 0; s < history.snapshots.size(); ++s) {
            const history::TrackCell* cell = history.cellAt(track, s);
            double value = 0;
            if (cell) {
                const history::SnapshotEntry& entry = history.entryOf(*cell);
                value = percent ? entry.percent : static_cast<double>(entry.Cnt);
            }
            highest = std::max(highest, value);
            series->append(timeOf(history.snapshots[s].date), value);
        }
        addSeries(series, axes);
        ++holderSeries_;
    }
    return highest;
}

// A dashed line at each threshold near the holders' lines, left out of the legend; gives
// the highest value drawn.
double HistoryChart::addThresholds(const history::History& history, double highest,
                                   const Axes& axes) {
    // Lines far above every holder would only squash the chart.
    const double shownUpTo = std::max(highest, 5.0) * 1.5;
    for (double threshold : history.thresholds) {
        if (threshold > shownUpTo)
            continue;
        auto* line = new QLineSeries;
        line->setName(QString::number(threshold) + " %");
        line->append(axes.first, threshold);
        line->append(axes.last, threshold);
        QPen pen(Qt::gray);
        pen.setStyle(Qt::DashLine);
        line->setPen(pen);
        addSeries(line, axes);
        for (QLegendMarker* marker : chart()->legend()->markers(line))
            marker->setVisible(false);
        highest = std::max(highest, threshold);
        ++thresholdSeries_;
    }
    return highest;
}

}  // namespace app
