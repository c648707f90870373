#pragma once
// A chart's legend, drawn under it as a widget of its own: a colour swatch and a caption per
// line or bar set, in as many rows as the width needs, every caption written whole. (Qt's
// chart legend keeps to one row and cuts the captions short when they do not fit.)

#include <QColor>
#include <QList>
#include <QRect>
#include <QString>
#include <QStringList>
#include <QWidget>

namespace app {

class ChartLegend : public QWidget {
    Q_OBJECT

  public:
    struct Entry {
        QColor color;
        QString caption;  // written as it reads, never as markup
    };

    explicit ChartLegend(QWidget* parent = nullptr);

    void setEntries(const QList<Entry>& entries);
    QStringList captions() const;
    // Where each caption is written at the legend's present width.
    QList<QRect> captionRects() const;

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    struct Placed {
        QRect swatch;
        QRect caption;
    };
    // The entries laid out in rows `width` wide, each row centred.
    QList<Placed> placed(int width) const;
    int entryWidth(const Entry& entry) const;

    QList<Entry> entries_;
};

}  // namespace app
