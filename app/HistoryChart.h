#pragma once
// The chart of the history page: the holdings or percents of up to five chosen holders over
// the pages' dates, with point markers, the value under the mouse, and the threshold lines
// labelled at the right in the percent view. The axes are written at round values and the
// dates only at pages, thinned to the chart's size (workflow/ChartScale.h).

#include <QChartView>
#include <QStringList>
#include <cstdint>
#include <vector>

#include "history/History.h"
#include "workflow/ChartScale.h"

class QCategoryAxis;
class QGraphicsSimpleTextItem;
class QLineSeries;

namespace app {

class HistoryChart : public QChartView {
    Q_OBJECT

  public:
    // More lines than this would not be told apart.
    static constexpr std::size_t kMostHolders = 5;

    explicit HistoryChart(QWidget* parent = nullptr);

    // Shows the first kMostHolders of the tracks given (none: an empty chart). The history
    // is kept until the next call: the labels follow the chart's size.
    void show(const history::History* history, const std::vector<std::uint32_t>& tracks,
              bool percent);
    // The holders' series and the threshold lines, in that order.
    int holderSeriesCount() const { return holderSeries_; }
    int thresholdSeriesCount() const { return thresholdSeries_; }
    // What the axes write, bottom to top and left to right.
    QStringList valueLabels() const;
    QStringList dateLabels() const;
    QStringList thresholdLabels() const;
    // The value under the mouse ("" when none).
    QString hoverText() const;

  protected:
    void resizeEvent(QResizeEvent* event) override;

  private:
    void clear();
    void addHolders();
    void addThresholds();
    void labelAxes();
    void showHovered(QLineSeries* series, const QPointF& point, bool on);
    workflow::ChartNumberFormat numberFormat() const;

    const history::History* history_ = nullptr;
    std::vector<std::uint32_t> tracks_;
    bool percent_ = false;
    double highest_ = 0;
    std::vector<double> thresholdsShown_;
    QCategoryAxis* time_ = nullptr;
    QCategoryAxis* values_ = nullptr;
    QCategoryAxis* thresholdAxis_ = nullptr;
    QGraphicsSimpleTextItem* hoverLabel_ = nullptr;
    int holderSeries_ = 0;
    int thresholdSeries_ = 0;
};

}  // namespace app
