#pragma once
// The charts of the sub-page "Struktura", one at a time by the choice above them: the
// largest holder's, the five largest's and the small holders' percents over the pages' dates
// with the Herfindahl-Hirschman index on an axis of its own at the right; or the percent of
// the shares each kind of holder held, stacked to 100 per date. Their axes are labelled as
// the history chart's (app/ChartAxes.h) and written beside the plot, their legends under
// them in as many rows as needed.

#include <QChartView>
#include <QRadioButton>
#include <QStackedWidget>
#include <QStringList>
#include <QWidget>
#include <vector>

#include "app/ChartLegend.h"
#include "history/HolderKinds.h"
#include "workflow/StructureSeries.h"

class QCategoryAxis;
class QGraphicsSimpleTextItem;

namespace app {

class StructureCharts : public QWidget {
    Q_OBJECT

  public:
    explicit StructureCharts(QWidget* parent = nullptr);

    // Draws `series` anew (no dates: empty charts). The series is kept until the next call:
    // the labels follow the charts' size.
    void show(const workflow::StructureSeries& series);
    // What each chart's legend names, in order.
    QStringList concentrationNames() const;
    QStringList kindNames() const;
    // The pages' dates the kinds chart stacks, one bar each.
    QStringList kindDates() const;
    // The percents the kinds chart stacks for one kind, date by date.
    QList<qreal> kindPercents(history::HolderKind kind) const;
    // The chart shown now, and its legend.
    QChartView* shownChart() const;
    ChartLegend* shownLegend() const;
    // What the shown chart's axes write: the percents up the left, the dates along the
    // bottom, and the index up the right (concentration only).
    QStringList valueLabels() const;
    QStringList dateLabels() const;
    QStringList hhiLabels() const;

    QRadioButton* radioConcentration;
    QRadioButton* radioKinds;
    QChartView* concentration;
    QChartView* kinds;
    ChartLegend* concentrationLegend;
    ChartLegend* kindsLegend;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    struct Axes {
        QCategoryAxis* time = nullptr;
        QCategoryAxis* percents = nullptr;
        QCategoryAxis* hhi = nullptr;
        // The labels written beside the plot: left, right and under it.
        std::vector<QGraphicsSimpleTextItem*> writtenPercents;
        std::vector<QGraphicsSimpleTextItem*> writtenHhi;
        std::vector<QGraphicsSimpleTextItem*> writtenDates;
    };

    bool startOver(QChart& chart, Axes& axes, ChartLegend& legend) const;
    static void addAxes(QChart& chart, Axes& axes, bool withHhi);
    void showConcentration();
    void showKinds();
    void labelAxes(QChartView& view, Axes& axes, double highestPercent, double highestHhi,
                   double leastPad);
    void labelConcentration();
    void labelKinds();
    const Axes& shownAxes() const;
    static void writeLabels(QChart& chart, Axes& axes);
    static void dropLabels(Axes& axes);

    QStackedWidget* pages_;
    workflow::StructureSeries series_;
    Axes concentrationAxes_;
    Axes kindsAxes_;
};

}  // namespace app
