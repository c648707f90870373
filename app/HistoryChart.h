#pragma once
// The chart of the history page: the holdings or percents of the chosen holders over the
// snapshots' dates, with the threshold lines in the percent view.

#include <QChartView>
#include <vector>

class QDateTimeAxis;
class QLineSeries;
class QValueAxis;

#include "history/History.h"

namespace app {

class HistoryChart : public QChartView {
    Q_OBJECT

  public:
    explicit HistoryChart(QWidget* parent = nullptr);

    // Shows the tracks given (none: an empty chart).
    void show(const history::History* history, const std::vector<std::uint32_t>& tracks,
              bool percent);
    // The holders' series and the threshold lines, in that order.
    int holderSeriesCount() const { return holderSeries_; }
    int thresholdSeriesCount() const { return thresholdSeries_; }

  private:
    struct Axes {
        QDateTimeAxis* time = nullptr;
        QValueAxis* values = nullptr;
        qreal first = 0;  // the first and last pages' times
        qreal last = 0;
    };

    void clear();
    Axes addAxes(const history::History& history, bool percent);
    void addSeries(QLineSeries* series, const Axes& axes);
    double addHolders(const history::History& history, const std::vector<std::uint32_t>& tracks,
                      bool percent, const Axes& axes);
    double addThresholds(const history::History& history, double highest, const Axes& axes);

    int holderSeries_ = 0;
    int thresholdSeries_ = 0;
};

}  // namespace app
