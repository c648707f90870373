#include "app/StructureCharts.h"

#include <QBarSet>
#include <QCategoryAxis>
#include <QEvent>
#include <QGraphicsLayout>
#include <QGraphicsSimpleTextItem>
#include <QHBoxLayout>
#include <QLineSeries>
#include <QStackedBarSeries>
#include <QVBoxLayout>
#include <algorithm>
#include <numeric>

#include "app/ChartAxes.h"
#include "history/HolderKinds.h"
#include "platform/qt/QtText.h"

namespace app {
namespace {

using platform::qt::toQString;

constexpr qreal kMarkerSize = 7;
// Room above the plot for the top value's label, which stands half over the plot's edge.
constexpr int kTopLabelRoom = 8;
// Between the plot and its labels, and outside them.
constexpr int kLabelGap = 4;
constexpr int kOuterMargin = 2;
// Percents never pass 100; just under it, 100 is the axis' last tick (the ticks end above
// the highest value).
constexpr double kPercentsEnd = 100 - 1e-6;
// Lines of text a chart's plot leaves to the dates and the room around them.
constexpr double kDateLines = 3;
// A bar stands half a page wide on each side of its date.
constexpr double kBarPad = 0.5;

QChartView* chartView(const char* name) {
    auto* view = new QChartView;
    view->setObjectName(name);
    view->setRenderHint(QPainter::Antialiasing);
    view->chart()->legend()->hide();
    view->chart()->setMargins(QMargins(kOuterMargin, kTopLabelRoom, kOuterMargin, kOuterMargin));
    view->chart()->layout()->setContentsMargins(0, 0, 0, 0);
    view->chart()->setBackgroundRoundness(0);
    view->setFrameShape(QFrame::NoFrame);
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

// A chart over its legend, shown as one page of the choice.
QWidget* chartPage(QChartView* chart, ChartLegend* legend) {
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(chart, 1);
    layout->addWidget(legend);
    return page;
}

QStringList textsOf(const std::vector<QGraphicsSimpleTextItem*>& items) {
    QStringList texts;
    for (const QGraphicsSimpleTextItem* item : items)
        texts << item->text();
    return texts;
}

// Where a label's value falls along its axis, from 0 at its start to 1 at its end.
double alongAxis(const QCategoryAxis& axis, const QString& label) {
    return (axis.endValue(label) - axis.min()) / std::max(1e-9, axis.max() - axis.min());
}

double highestOf(const std::vector<double>& values) {
    return values.empty() ? 0 : *std::max_element(values.begin(), values.end());
}

}  // namespace

StructureCharts::StructureCharts(QWidget* parent)
    : QWidget(parent),
      radioConcentration(new QRadioButton(toQString("Koncentracija"))),
      radioKinds(new QRadioButton(toQString("Vrste vlasnika"))),
      concentration(chartView("chartKoncentracija")),
      kinds(chartView("chartVrste")),
      concentrationLegend(new ChartLegend),
      kindsLegend(new ChartLegend),
      pages_(new QStackedWidget) {
    radioConcentration->setObjectName("radioConcentration");
    radioKinds->setObjectName("radioKinds");
    radioConcentration->setChecked(true);
    concentrationLegend->setObjectName("legendKoncentracija");
    kindsLegend->setObjectName("legendVrste");
    pages_->addWidget(chartPage(concentration, concentrationLegend));
    pages_->addWidget(chartPage(kinds, kindsLegend));

    auto* choice = new QHBoxLayout;
    choice->addWidget(radioConcentration);
    choice->addWidget(radioKinds);
    choice->addStretch(1);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(choice);
    layout->addWidget(pages_, 1);

    connect(radioKinds, &QRadioButton::toggled, this,
            [this](bool on) { pages_->setCurrentIndex(on ? 1 : 0); });
    concentration->installEventFilter(this);
    kinds->installEventFilter(this);
    connect(concentration->chart(), &QChart::plotAreaChanged, this,
            [this] { writeLabels(*concentration->chart(), concentrationAxes_); });
    connect(kinds->chart(), &QChart::plotAreaChanged, this,
            [this] { writeLabels(*kinds->chart(), kindsAxes_); });
}

void StructureCharts::show(const workflow::StructureSeries& series) {
    series_ = series;
    showConcentration();
    showKinds();
}

// Empties a chart, its axes and its legend; false when there are no pages to show.
bool StructureCharts::startOver(QChart& chart, Axes& axes, ChartLegend& legend) const {
    clear(&chart);
    dropLabels(axes);
    axes = {};
    legend.setEntries({});
    return !series_.dates.empty();
}

// The pages' axis under the plot and the percents' at its left, and the index's at its
// right when asked for; their labels are written beside the plot (labelAxes), not by Qt.
void StructureCharts::addAxes(QChart& chart, Axes& axes, bool withHhi) {
    axes.time = labelledAxis();
    axes.percents = labelledAxis();
    axes.hhi = withHhi ? labelledAxis() : nullptr;
    for (QCategoryAxis* axis : {axes.time, axes.percents, axes.hhi}) {
        if (axis)
            axis->setLabelsVisible(false);
    }
    chart.addAxis(axes.time, Qt::AlignBottom);
    chart.addAxis(axes.percents, Qt::AlignLeft);
    if (axes.hhi) {
        axes.hhi->setGridLineVisible(false);
        chart.addAxis(axes.hhi, Qt::AlignRight);
    }
}

// The dates stand at 0, 1, 2, ...: the pages are read in order, not by the days between.
void StructureCharts::showConcentration() {
    QChart* chart = concentration->chart();
    Axes& axes = concentrationAxes_;
    if (!startOver(*chart, axes, *concentrationLegend))
        return;
    addAxes(*chart, axes, true);

    QList<ChartLegend::Entry> legend;
    for (const workflow::ConcentrationLine& line : workflow::kConcentrationLines) {
        auto* drawn = new QLineSeries;
        drawn->setName(toQString(std::string(line.caption)));
        drawn->setPointsVisible(true);
        drawn->setMarkerSize(kMarkerSize);
        const std::vector<double>& values = series_.*line.values;
        for (size_t i = 0; i < values.size(); ++i)
            drawn->append(static_cast<qreal>(i), values[i]);
        chart->addSeries(drawn);
        drawn->attachAxis(axes.time);
        drawn->attachAxis(line.ownAxis ? axes.hhi : axes.percents);
        legend.append({drawn->color(), drawn->name()});
    }
    concentrationLegend->setEntries(legend);
    labelConcentration();
}

// The bars stand at 0, 1, 2, ... as the concentration's points do.
void StructureCharts::showKinds() {
    QChart* chart = kinds->chart();
    Axes& axes = kindsAxes_;
    if (!startOver(*chart, axes, *kindsLegend))
        return;
    auto* stacked = new QStackedBarSeries;
    for (history::HolderKind kind : history::kHolderKinds) {
        auto* set = new QBarSet(toQString(std::string(history::captionOf(kind))));
        for (double percent : series_.kindPercents[static_cast<size_t>(kind)])
            set->append(percent);
        stacked->append(set);
    }
    chart->addSeries(stacked);
    addAxes(*chart, axes, false);
    stacked->attachAxis(axes.time);
    stacked->attachAxis(axes.percents);

    QList<ChartLegend::Entry> legend;
    for (QBarSet* set : stacked->barSets())
        legend.append({set->color(), set->label()});
    kindsLegend->setEntries(legend);
    labelKinds();
}

// The labels for the chart's present size, as the history chart writes its own; the chart
// keeps room beside its plot for the value labels.
void StructureCharts::labelAxes(QChartView& view, Axes& axes, double highestPercent,
                                double highestHhi, double leastPad) {
    if (!axes.time)
        return;
    const QFontMetrics metrics(axes.time->labelsFont());
    const double plotHeight = plotHeightOf(view.height(), kDateLines, metrics);
    labelValues(*axes.percents, std::min(highestPercent, kPercentsEnd), plotHeight,
                workflow::chartNumberFormat(true));
    const int percentWidth = widestLabel(*axes.percents, metrics);
    int hhiWidth = 0;
    if (axes.hhi) {
        labelValues(*axes.hhi, highestHhi, plotHeight, workflow::chartNumberFormat(false));
        hhiWidth = widestLabel(*axes.hhi, metrics);
    }
    QStringList dates;
    for (const std::string& date : series_.dates)
        dates << toQString(date);
    std::vector<std::int64_t> pages(series_.dates.size());
    std::iota(pages.begin(), pages.end(), 0);
    const int labelWidth = dateLabelWidth(dates.front(), metrics);
    // The plot spans the view but for the value labels and the gaps around them.
    const double axisWidth = std::max(
        1, view.width() - 2 * (kOuterMargin + kLabelGap) - percentWidth - hhiWidth - labelWidth);
    labelDates(*axes.time, pages, dates, axisWidth, labelWidth, leastPad);
    view.chart()->setMargins(QMargins(kOuterMargin + percentWidth + kLabelGap, kTopLabelRoom,
                                      kOuterMargin + (axes.hhi ? hhiWidth + kLabelGap : 0),
                                      kOuterMargin + metrics.height() + kLabelGap));
    writeLabels(*view.chart(), axes);
}

// Qt writes an axis' labels only when each one's share of the axis' length (the length
// divided among them) holds the text with room around it, and cuts them to "..." otherwise:
// in a low chart not even two values would be written, in a narrow one not two dates. So
// the labels chosen are written here beside the plot at their values; a value label that
// would overlap the one below is left out (the dates chosen never overlap).
void StructureCharts::writeLabels(QChart& chart, Axes& axes) {
    dropLabels(axes);
    const QRectF plot = chart.plotArea();
    const auto write = [&chart](QCategoryAxis* axis, const std::vector<std::size_t>& shown,
                                const auto& place, std::vector<QGraphicsSimpleTextItem*>& written) {
        const QStringList labels = axis->categoriesLabels();
        for (std::size_t i : shown) {
            const QString& label = labels[static_cast<qsizetype>(i)];
            auto* item = new QGraphicsSimpleTextItem(label, &chart);
            item->setFont(axis->labelsFont());
            item->setBrush(axis->labelsBrush());
            item->setPos(place(alongAxis(*axis, label), item->boundingRect()));
            written.push_back(item);
        }
    };
    const auto spacedValues = [&plot](QCategoryAxis* axis) {
        std::vector<double> heights;
        for (const QString& label : axis->categoriesLabels())
            heights.push_back(alongAxis(*axis, label) * plot.height());
        return workflow::spacedLabels(heights, QFontMetrics(axis->labelsFont()).height());
    };
    const auto labelTop = [&plot](double along, const QRectF& box) {
        return plot.bottom() - along * plot.height() - box.height() / 2;
    };
    if (axes.percents) {
        write(
            axes.percents, spacedValues(axes.percents),
            [&](double along, const QRectF& box) {
                return QPointF(plot.left() - kLabelGap - box.width(), labelTop(along, box));
            },
            axes.writtenPercents);
    }
    if (axes.hhi) {
        write(
            axes.hhi, spacedValues(axes.hhi),
            [&](double along, const QRectF& box) {
                return QPointF(plot.right() + kLabelGap, labelTop(along, box));
            },
            axes.writtenHhi);
    }
    if (axes.time) {
        std::vector<std::size_t> all(static_cast<std::size_t>(axes.time->count()));
        std::iota(all.begin(), all.end(), 0);
        write(
            axes.time, all,
            [&plot](double along, const QRectF& box) {
                return QPointF(plot.left() + along * plot.width() - box.width() / 2,
                               plot.bottom() + kLabelGap);
            },
            axes.writtenDates);
    }
}

void StructureCharts::dropLabels(Axes& axes) {
    for (auto* written : {&axes.writtenPercents, &axes.writtenHhi, &axes.writtenDates}) {
        for (QGraphicsSimpleTextItem* item : *written)
            delete item;
        written->clear();
    }
}

void StructureCharts::labelConcentration() {
    labelAxes(
        *concentration, concentrationAxes_,
        std::max({highestOf(series_.top1), highestOf(series_.top5), highestOf(series_.below5)}),
        highestOf(series_.hhi), 0);
}

void StructureCharts::labelKinds() {
    labelAxes(*kinds, kindsAxes_, kPercentsEnd, 0, kBarPad);
}

bool StructureCharts::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Resize) {
        if (watched == concentration)
            labelConcentration();
        else if (watched == kinds)
            labelKinds();
    }
    return QWidget::eventFilter(watched, event);
}

QStringList StructureCharts::concentrationNames() const {
    return concentrationLegend->captions();
}

QStringList StructureCharts::kindNames() const {
    return kindsLegend->captions();
}

QStringList StructureCharts::kindDates() const {
    if (kinds->chart()->series().isEmpty())
        return {};
    QStringList dates;
    for (const std::string& date : series_.dates)
        dates << toQString(date);
    return dates;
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

QChartView* StructureCharts::shownChart() const {
    return radioKinds->isChecked() ? kinds : concentration;
}

ChartLegend* StructureCharts::shownLegend() const {
    return radioKinds->isChecked() ? kindsLegend : concentrationLegend;
}

const StructureCharts::Axes& StructureCharts::shownAxes() const {
    return radioKinds->isChecked() ? kindsAxes_ : concentrationAxes_;
}

QStringList StructureCharts::valueLabels() const {
    return textsOf(shownAxes().writtenPercents);
}

QStringList StructureCharts::dateLabels() const {
    return textsOf(shownAxes().writtenDates);
}

QStringList StructureCharts::hhiLabels() const {
    return textsOf(shownAxes().writtenHhi);
}

}  // namespace app
