/*
 * Paints a percentage history as a single line over a fixed 0 to 100 scale, on a themed card. The
 * setters store their value and ask for a repaint; all geometry is worked out in paintEvent from
 * the current size, so a resize needs no handling of its own. While the series is empty, the
 * stored text is drawn on the card and the axis is left out.
 */
#include "widgets/accuracy_chart.h"

#include "theme/app_theme.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

namespace orvane {

namespace {

constexpr int kHeight = 180;
constexpr int kAxisWidth = 44;
constexpr int kMargin = 10;

}  // namespace

AccuracyChart::AccuracyChart(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("accuracyChart"));
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

void AccuracyChart::setSeries(std::vector<float> percents)
{
    series_ = std::move(percents);
    update();
}

void AccuracyChart::setEmptyText(const QString& text)
{
    empty_ = text;
    update();
}

QSize AccuracyChart::sizeHint() const
{
    return {640, kHeight};
}

QSize AccuracyChart::minimumSizeHint() const
{
    return {200, kHeight};
}

void AccuracyChart::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    paintCard(painter, rect(), 8);
    if (series_.empty()) {
        painter.setPen(colors().mutedText);
        painter.drawText(
            rect().adjusted(16, 0, -16, 0), Qt::AlignCenter | Qt::TextWordWrap, empty_);
        return;
    }

    const QRectF plot(kAxisWidth, kMargin, width() - kAxisWidth - kMargin, height() - 2 * kMargin);
    // Qt's y grows downwards, so a percentage is measured up from the bottom edge. At the hinted
    // height of 180 the plot runs from y 10 to y 170, and 50 % lands at 170 - 160 * 0.5 = 90.
    auto yOf = [&](double percent) { return plot.bottom() - plot.height() * percent / 100.0; };
    QFont font = painter.font();
    font.setPixelSize(11);
    painter.setFont(font);
    for (const int percent : {0, 50, 100}) {
        // On a pixel row's centre: a thin line between two rows is drawn half as dark.
        const double y = std::floor(yOf(percent)) + 0.5;
        painter.setPen(colors().mutedText);
        painter.drawText(QRectF(0, y - 8, kAxisWidth - 8, 16), Qt::AlignRight | Qt::AlignVCenter,
            QStringLiteral("%1%").arg(percent));
        painter.setPen(
            percent == 50 ? QPen(colors().warning, 1, Qt::DashLine) : QPen(colors().outline, 1));
        painter.drawLine(QPointF(plot.left(), y), QPointF(plot.right(), y));
    }

    // One point per pixel column at most: a long history is sampled, not drawn a point each.
    const auto count = static_cast<qsizetype>(series_.size());
    // At least one column, as a widget narrower than the axis and margins gives a plot width of
    // zero or less.
    const auto columns = std::max<qsizetype>(1, static_cast<qsizetype>(plot.width()));
    const qsizetype points = std::min(count, columns + 1);
    QPainterPath line;
    for (qsizetype i = 0; i < points; ++i) {
        // Spaces the samples so that the first and last values are both kept: 1000 values on 101
        // points take indices 0, 9, 19 and so on up to 999. When all values fit, this is simply i.
        // A lone point is handled apart, since points - 1 would divide by zero.
        const qsizetype at = points == 1 ? 0 : i * (count - 1) / (points - 1);
        const double x = points == 1
            ? plot.right()
            : plot.left() + plot.width() * static_cast<double>(i) / static_cast<double>(points - 1);
        const QPointF point(x, yOf(series_[static_cast<std::size_t>(at)]));
        if (i == 0) {
            line.moveTo(point);
        } else {
            line.lineTo(point);
        }
    }
    painter.setPen(QPen(colors().primary, 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(line);
    // A path holding only its starting point strokes nothing, so a single value is shown as a dot.
    if (points == 1) {
        painter.setBrush(colors().primary);
        painter.drawEllipse(line.currentPosition(), 3, 3);
    }
}

}  // namespace orvane
