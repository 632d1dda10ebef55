#pragma once

#include "models/calibration.h"

#include <QWidget>

#include <vector>

namespace orvane {

// How often the sessions given each band of TAI percentage came out TAI, against the percentage
// itself: a dot at the band's mean percentage and observed share, its 95 % interval as a bar,
// and the diagonal where a percentage came true exactly as often as it said.
class ReliabilityDiagram : public QWidget {
    Q_OBJECT

public:
    explicit ReliabilityDiagram(QWidget* parent = nullptr);

    void setBins(std::vector<CalibrationBin> bins);
    const std::vector<CalibrationBin>& bins() const { return bins_; }
    void setAxisTitles(const QString& given, const QString& cameOut);

    // The square the percentages are drawn in, for a widget of `size`.
    static QRectF plotArea(const QSize& size);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::vector<CalibrationBin> bins_;
    QString given_;
    QString cameOut_;
};

}  // namespace orvane
