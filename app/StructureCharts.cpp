#include "app/StructureCharts.h"

#include <QBarCategoryAxis>
#include <QBarSet>
#include <QCategoryAxis>
#include <QLineSeries>
#include <QStackedBarSeries>
#include <QVBoxLayout>
#include <QValueAxis>
#include <algorithm>

#include "history/HolderKinds.h"
#include "platform/qt/QtText.h"

namespace app {
namespace {

using platform::qt::toQString;

constexpr qreal kMarkerSize = 7;
constexpr double kPercentTop = 100;
constexpr double kHhiTop = 10000;

QChartView* chartView(const char* name) {
    auto* view = new QChartView;
    view->setObjectName(name);
    view->setRenderHint(QPainter::Antialiasing);
    view->chart()->legend()->setAlignment(Qt::AlignBottom);
    view->chart()->setMargins(QMargins(2, 2, 2, 2));
    return view;
}

void clear(QChart* chart) {
    chart->removeAllSeries();
    // removeAllSeries deletes the series, but a removed axis goes back to the caller.
    for (QAbstractAxis* axis : chart->axes()) {
        chart->removeAxis(axis);
        delete axis;
    }
}

QValueAxis* valueAxis(double top, const char* format) {
    auto* axis = new QValueAxis;
    axis->setRange(0, top);
    axis->setLabelFormat(format);
    return axis;
}

// The legend reads a name as rich text: escaped, a caption shows as it reads.
QString legendName(std::string_view caption) {
    return toQString(std::string(caption)).toHtmlEscaped();
}

QStringList legendNames(const QChart* chart) {
    QStringList names;
    for (const QAbstractSeries* series : chart->series()) {
        if (const auto* bars = qobject_cast<const QStackedBarSeries*>(series)) {
            for (const QBarSet* set : bars->barSets())
                names << set->label();
        } else {
            names << series->name();
        }
    }
    return names;
}

}  // namespace

StructureCharts::StructureCharts(QWidget* parent)
    : QWidget(parent),
      concentration(chartView("chartKoncentracija")),
      kinds(chartView("chartVrste")) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(concentration, 1);
    layout->addWidget(kinds, 1);
}

void StructureCharts::show(const workflow::StructureSeries& series) {
    showConcentration(series);
    showKinds(series);
}

// The dates stand at 0, 1, 2, ...: the pages are read in order, not by the days between.
void StructureCharts::showConcentration(const workflow::StructureSeries& series) {
    QChart* chart = concentration->chart();
    clear(chart);
    if (series.dates.empty())
        return;
    auto* time = new QCategoryAxis;
    time->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
    for (size_t i = 0; i < series.dates.size(); ++i)
        time->append(toQString(series.dates[i]), static_cast<qreal>(i));
    time->setRange(0, static_cast<qreal>(std::max<size_t>(series.dates.size() - 1, 1)));
    QValueAxis* percents = valueAxis(kPercentTop, "%.0f %%");
    const double highestHhi = *std::max_element(series.hhi.begin(), series.hhi.end());
    QValueAxis* hhi = valueAxis(std::min(kHhiTop, std::max(highestHhi * 1.1, 1.0)), "%.0f");
    hhi->applyNiceNumbers();
    chart->addAxis(time, Qt::AlignBottom);
    chart->addAxis(percents, Qt::AlignLeft);
    chart->addAxis(hhi, Qt::AlignRight);

    for (const workflow::ConcentrationLine& line : workflow::kConcentrationLines) {
        auto* drawn = new QLineSeries;
        drawn->setName(legendName(line.caption));
        drawn->setPointsVisible(true);
        drawn->setMarkerSize(kMarkerSize);
        const std::vector<double>& values = series.*line.values;
        for (size_t i = 0; i < values.size(); ++i)
            drawn->append(static_cast<qreal>(i), values[i]);
        chart->addSeries(drawn);
        drawn->attachAxis(time);
        drawn->attachAxis(line.ownAxis ? hhi : percents);
    }
}

void StructureCharts::showKinds(const workflow::StructureSeries& series) {
    QChart* chart = kinds->chart();
    clear(chart);
    if (series.dates.empty())
        return;
    auto* stacked = new QStackedBarSeries;
    for (history::HolderKind kind : history::kHolderKinds) {
        auto* set = new QBarSet(legendName(history::captionOf(kind)));
        for (double percent : series.kindPercents[static_cast<size_t>(kind)])
            set->append(percent);
        stacked->append(set);
    }
    chart->addSeries(stacked);
    auto* dates = new QBarCategoryAxis;
    for (const std::string& date : series.dates)
        dates->append(toQString(date));
    QValueAxis* percents = valueAxis(kPercentTop, "%.0f %%");
    chart->addAxis(dates, Qt::AlignBottom);
    chart->addAxis(percents, Qt::AlignLeft);
    stacked->attachAxis(dates);
    stacked->attachAxis(percents);
}

QStringList StructureCharts::concentrationNames() const {
    return legendNames(concentration->chart());
}

QStringList StructureCharts::kindNames() const {
    return legendNames(kinds->chart());
}

QStringList StructureCharts::kindDates() const {
    for (QAbstractAxis* axis : kinds->chart()->axes(Qt::Horizontal)) {
        if (auto* dates = qobject_cast<QBarCategoryAxis*>(axis))
            return dates->categories();
    }
    return {};
}

QList<qreal> StructureCharts::kindPercents(history::HolderKind kind) const {
    for (const QAbstractSeries* series : kinds->chart()->series()) {
        const auto* bars = qobject_cast<const QStackedBarSeries*>(series);
        const auto index = static_cast<qsizetype>(kind);
        if (!bars || index >= bars->count())
            continue;
        const QBarSet* set = bars->barSets().at(index);
        QList<qreal> percents;
        for (int i = 0; i < set->count(); ++i)
            percents << set->at(i);
        return percents;
    }
    return {};
}

}  // namespace app
