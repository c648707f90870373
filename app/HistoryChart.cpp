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

// NOLINTNEXTLINE(readability-function-size): the chart's series and axes in drawing order
void HistoryChart::show(const history::History* history, const std::vector<std::uint32_t>& tracks,
                        bool percent) {
    QChart* c = chart();
    c->removeAllSeries();
    // removeAllSeries deletes the series, but a removed axis goes back to the caller.
    for (QAbstractAxis* axis : c->axes()) {
        c->removeAxis(axis);
        delete axis;
    }
    holderSeries_ = 0;
    thresholdSeries_ = 0;
    if (!history || history->snapshots.empty())
        return;

    auto* time = new QDateTimeAxis;
    time->setFormat("dd.MM.yyyy.");
    time->setTickCount(std::min<int>(6, static_cast<int>(history->snapshots.size()) + 1));
    auto* values = new QValueAxis;
    values->setLabelFormat(percent ? "%.2f %%" : "%.0f");
    c->addAxis(time, Qt::AlignBottom);
    c->addAxis(values, Qt::AlignLeft);
    const qreal first = timeOf(history->snapshots.front().date);
    const qreal last = timeOf(history->snapshots.back().date);
    time->setRange(QDateTime::fromMSecsSinceEpoch(static_cast<qint64>(first)),
                   QDateTime::fromMSecsSinceEpoch(static_cast<qint64>(last)));

    double highest = 0;
    for (std::uint32_t t : tracks) {
        const history::Track& track = history->tracks.at(t);
        auto* series = new QLineSeries;
        series->setName(platform::qt::toQString(track.name));
        // An absent holder holds nothing: the line goes to 0 and back.
        for (std::uint32_t s = 0; s < history->snapshots.size(); ++s) {
            const history::TrackCell* cell = history->cellAt(track, s);
            double value = 0;
            if (cell) {
                const history::SnapshotEntry& entry = history->entryOf(*cell);
                value = percent ? entry.percent : entry.Cnt;
            }
            highest = std::max(highest, value);
            series->append(timeOf(history->snapshots[s].date), value);
        }
        c->addSeries(series);
        series->attachAxis(time);
        series->attachAxis(values);
        ++holderSeries_;
    }
    if (percent) {
        // Lines far above every holder would only squash the chart.
        const double shownUpTo = std::max(highest, 5.0) * 1.5;
        for (double threshold : history->thresholds) {
            if (threshold > shownUpTo)
                continue;
            auto* line = new QLineSeries;
            line->setName(QString::number(threshold) + " %");
            line->append(first, threshold);
            line->append(last, threshold);
            QPen pen(Qt::gray);
            pen.setStyle(Qt::DashLine);
            line->setPen(pen);
            c->addSeries(line);
            line->attachAxis(time);
            line->attachAxis(values);
            for (QLegendMarker* marker : c->legend()->markers(line))
                marker->setVisible(false);
            highest = std::max(highest, threshold);
            ++thresholdSeries_;
        }
    }
    values->setRange(0, highest > 0 ? highest * 1.05 : 1);
}

}  // namespace app
