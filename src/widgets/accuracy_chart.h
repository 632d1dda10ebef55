#pragma once

#include <QWidget>

#include <vector>

namespace orvane {

// A line of rolling accuracy in percent, oldest at the left, over the 0-100 % range with the
// 50 % line of chance dashed across it.
class AccuracyChart : public QWidget {
    Q_OBJECT

public:
    explicit AccuracyChart(QWidget* parent = nullptr);

    void setSeries(std::vector<float> percents);
    const std::vector<float>& series() const { return series_; }
    // Painted in place of the line while there is none.
    void setEmptyText(const QString& text);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::vector<float> series_;
    QString empty_;
};

}  // namespace orvane
