#pragma once
// The chart of the history page: the holdings or percents of the chosen holders over the
// snapshots' dates, with the threshold lines in the percent view.

#include <QChartView>
#include <vector>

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
    int holderSeries_ = 0;
    int thresholdSeries_ = 0;
};

}  // namespace app
