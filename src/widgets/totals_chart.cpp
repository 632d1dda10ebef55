/*
 * Paints observed counts as bars and expected ones as marks, on one shared scale. setCounts takes
 * both lists and asks for a repaint; paintEvent finds the highest value of either list, divides
 * the width into equal slots and draws bar, mark and label slot by slot.
 */
#include "widgets/totals_chart.h"

#include "theme/app_theme.h"

#include <QPainter>

#include <algorithm>

namespace orvane {

namespace {

constexpr int kHeight = 180;
constexpr int kMargin = 10;
constexpr int kLabelHeight = 18;

}  // namespace

TotalsChart::TotalsChart(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("totalsChart"));
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

void TotalsChart::setCounts(std::vector<qint64> observed, std::vector<double> expected)
{
    observed_ = std::move(observed);
    expected_ = std::move(expected);
    update();
}

QSize TotalsChart::sizeHint() const
{
    return {640, kHeight};
}

QSize TotalsChart::minimumSizeHint() const
{
    return {200, kHeight};
}

void TotalsChart::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    paintCard(painter, rect(), 8);
    // Lists of different lengths are drawn up to the shorter one; with either empty, the bare card
    // remains.
    const auto cells = static_cast<int>(std::min(observed_.size(), expected_.size()));
    if (cells == 0) {
        return;
    }
    // Starting at 1 keeps yOf from dividing by zero when all counts are zero.
    double highest = 1.0;
    for (int i = 0; i < cells; ++i) {
        highest = std::max({highest, static_cast<double>(observed_[static_cast<std::size_t>(i)]),
            expected_[static_cast<std::size_t>(i)]});
    }
    const QRectF plot(
        kMargin, kMargin, width() - 2 * kMargin, height() - 2 * kMargin - kLabelHeight);
    const double slot = plot.width() / cells;
    // At the height of 180 the plot is 142 high, so a count of half the highest ends 71 above its
    // bottom.
    const auto yOf = [&](double count) { return plot.bottom() - plot.height() * count / highest; };
    QFont font = painter.font();
    font.setPixelSize(11);
    painter.setFont(font);
    for (int i = 0; i < cells; ++i) {
        const auto at = static_cast<std::size_t>(i);
        const double left = plot.left() + slot * i;
        // The bar takes the middle 64% of its slot: at width 640 with 16 cells, a slot is 38.75
        // wide and the bar 24.8. The mark below spans 84%, so it sticks out on both sides.
        const QRectF bar(left + slot * 0.18, yOf(static_cast<double>(observed_[at])), slot * 0.64,
            plot.bottom() - yOf(static_cast<double>(observed_[at])));
        painter.setPen(Qt::NoPen);
        painter.setBrush(colors().primary);
        painter.drawRect(bar);
        // What fair dice would give: a mark across the bar's slot.
        const double expectedY = yOf(expected_[at]);
        painter.setPen(QPen(colors().warning, 2, Qt::SolidLine, Qt::FlatCap));
        painter.drawLine(
            QPointF(left + slot * 0.08, expectedY), QPointF(left + slot * 0.92, expectedY));
        painter.setPen(colors().mutedText);
        // Three dice total at least 3, so index 0 is labelled 3 and index 15 is labelled 18.
        painter.drawText(QRectF(left, plot.bottom() + 2, slot, kLabelHeight), Qt::AlignCenter,
            QString::number(i + 3));
    }
}

}  // namespace orvane
