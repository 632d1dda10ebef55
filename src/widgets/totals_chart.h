#pragma once

#include <QWidget>

#include <vector>

namespace orvane {

// How often each total from 3 to 18 came up, as bars, beside what fair dice would give, as a
// mark across each bar.
class TotalsChart : public QWidget {
    Q_OBJECT

public:
    explicit TotalsChart(QWidget* parent = nullptr);

    // Sixteen of each, for the totals 3 to 18.
    void setCounts(std::vector<qint64> observed, std::vector<double> expected);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::vector<qint64> observed_;
    std::vector<double> expected_;
};

}  // namespace orvane
