#pragma once

#include <QScrollArea>

namespace orvane {

// A road in a strip as wide as its place that scrolls sideways, newest end in view, where the
// road's cells would otherwise shrink below what keeps its totals readable.
class RoadStrip final : public QScrollArea {
    Q_OBJECT

public:
    RoadStrip(QWidget* road, QWidget* parent);

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    // Scrolls to the newest end, after the road's content changed.
    void showNewest();

protected:
    void resizeEvent(QResizeEvent* event) override;
};

}  // namespace orvane
