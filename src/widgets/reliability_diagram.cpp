/*
 * Paints calibration bins as dots with interval bars in a square plot whose axes both run from 0
 * to 100 %. The setters only store their data and ask for a repaint; paintEvent() works out every
 * position from the current size, starting with plotArea(). It draws from back to front: grid and
 * labels, titles, diagonal, bins.
 */
#include "widgets/reliability_diagram.h"

#include "theme/app_theme.h"

#include <QPainter>

#include <algorithm>

namespace orvane {

namespace {

constexpr int kHeight = 300;
constexpr int kAxisWidth = 44;
constexpr int kTitleHeight = 20;  // the title of each axis
constexpr int kTickHeight = 16;  // the percentages under the plot
constexpr int kMargin = 12;
constexpr qreal kDotRadius = 5;

}  // namespace

ReliabilityDiagram::ReliabilityDiagram(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("reliabilityDiagram"));
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

void ReliabilityDiagram::setBins(std::vector<CalibrationBin> bins)
{
    bins_ = std::move(bins);
    update();
}

void ReliabilityDiagram::setAxisTitles(const QString& given, const QString& cameOut)
{
    given_ = given;
    cameOut_ = cameOut;
    update();
}

// The side is the smaller of what the width and the height leave, so the diagonal runs at 45
// degrees. At 300 by 300 the width leaves 300 - 44 - 12 = 244 and the height 300 - 12 - 40 - 16 =
// 232: a square of 232 px from x 44, y 32.
QRectF ReliabilityDiagram::plotArea(const QSize& size)
{
    const qreal room = std::min<qreal>(size.width() - kAxisWidth - kMargin,
        size.height() - kMargin - 2 * kTitleHeight - kTickHeight);
    // A widget smaller than its margins gets an empty square, not a negative one.
    const qreal side = std::max<qreal>(room, 0);
    return {kAxisWidth, kMargin + kTitleHeight, side, side};
}

QSize ReliabilityDiagram::sizeHint() const
{
    return {kHeight, kHeight};
}

QSize ReliabilityDiagram::minimumSizeHint() const
{
    return {200, kHeight};
}

void ReliabilityDiagram::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // Drawn on its card: no background of its own.
    const QRectF plot = plotArea(size());
    const auto xOf = [&](double percent) { return plot.left() + plot.width() * percent / 100.0; };
    // Pixels count downwards, so the percentage is taken off the bottom: with the plot from y 32
    // to 264, 50 % lies at 264 - 116 = 148.
    const auto yOf
        = [&](double percent) { return plot.bottom() - plot.height() * percent / 100.0; };
    QFont font = painter.font();
    font.setPixelSize(11);
    painter.setFont(font);
    for (const int percent : {0, 50, 100}) {
        painter.setPen(QPen(colors().outline, 1));
        painter.drawLine(QPointF(plot.left(), yOf(percent)), QPointF(plot.right(), yOf(percent)));
        painter.drawLine(QPointF(xOf(percent), plot.top()), QPointF(xOf(percent), plot.bottom()));
        painter.setPen(colors().mutedText);
        const QString label = QStringLiteral("%1%").arg(percent);
        painter.drawText(QRectF(0, yOf(percent) - 8, kAxisWidth - 6, 16),
            Qt::AlignRight | Qt::AlignVCenter, label);
        painter.drawText(
            QRectF(xOf(percent) - 20, plot.bottom() + 2, 40, kTickHeight), Qt::AlignCenter, label);
    }
    // The vertical axis's title lies flat above the plot and may run past it to the widget's right
    // margin.
    painter.drawText(QRectF(plot.left(), kMargin, width() - plot.left() - kMargin, kTitleHeight),
        Qt::AlignLeft | Qt::AlignVCenter, cameOut_);
    painter.drawText(QRectF(plot.left(), plot.bottom() + kTickHeight, plot.width(), kTitleHeight),
        Qt::AlignCenter, given_);
    // Where the percentages came true.
    painter.setPen(QPen(colors().mutedText, 1.2, Qt::DashLine));
    painter.drawLine(QPointF(xOf(0), yOf(0)), QPointF(xOf(100), yOf(100)));

    // The mean is already a percentage, while the share and the interval's ends are fractions,
    // hence the factor 100 on those alone.
    for (const CalibrationBin& bin : bins_) {
        const double x = xOf(bin.meanPercent);
        // Flat caps end the bar exactly at the interval; the default square ones would add 1 px at
        // each end.
        painter.setPen(QPen(colors().primary, 2, Qt::SolidLine, Qt::FlatCap));
        painter.drawLine(QPointF(x, yOf(bin.taiInterval.low * 100.0)),
            QPointF(x, yOf(bin.taiInterval.high * 100.0)));
        for (const double end : {bin.taiInterval.low, bin.taiInterval.high}) {
            painter.drawLine(QPointF(x - 4, yOf(end * 100.0)), QPointF(x + 4, yOf(end * 100.0)));
        }
        // Drawn after its bar and ringed in the card's colour, so the dot stands out from it.
        painter.setPen(QPen(colors().card, 1.5));
        painter.setBrush(colors().primary);
        painter.drawEllipse(QPointF(x, yOf(bin.taiShare * 100.0)), kDotRadius, kDotRadius);
    }
}

}  // namespace orvane
