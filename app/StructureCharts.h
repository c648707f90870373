#pragma once
// The charts of the sub-page "Struktura": the largest holder's, the five largest's and the
// small holders' percents over the pages' dates with the Herfindahl-Hirschman index on an
// axis of its own at the right, and under it the percent of the shares each kind of
// holder held, stacked to 100 per date.

#include <QChartView>
#include <QStringList>
#include <QWidget>

#include "history/HolderKinds.h"
#include "workflow/StructureSeries.h"

namespace app {

class StructureCharts : public QWidget {
    Q_OBJECT

  public:
    explicit StructureCharts(QWidget* parent = nullptr);

    // Draws `series` anew (no dates: empty charts).
    void show(const workflow::StructureSeries& series);
    // What each chart's legend names, in order.
    QStringList concentrationNames() const;
    QStringList kindNames() const;
    // The dates on the kinds chart's axis.
    QStringList kindDates() const;
    // The percents the kinds chart stacks for one kind, date by date.
    QList<qreal> kindPercents(history::HolderKind kind) const;

    QChartView* concentration;
    QChartView* kinds;

  private:
    void showConcentration(const workflow::StructureSeries& series);
    void showKinds(const workflow::StructureSeries& series);
};

}  // namespace app
