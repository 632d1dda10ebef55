/*
 * Sizes and painting that the roads have in common. The heights go through cellSize(), so a widget
 * that paints with the same function fits the height it asked for. Legend entries follow from left
 * to right, each moving the start of the next.
 */
#include "widgets/road_drawing.h"

#include "theme/app_theme.h"

#include <QFontMetrics>
#include <QPainter>

#include <algorithm>

namespace orvane::road {

// A width of 500 gives cells of 25; 700 would give 35 and is held at 32; 300 would give 15 and is
// raised to 22, which makes twenty columns 440 px wide, more than the width given.
int cellSize(int width)
{
    return std::clamp(width / kColumnsForCellSize, kSmallestCell, kLargestCell);
}

int height(int width)
{
    return cellSize(width) * kRows + kLegendHeight;
}

QSize sizeWithCell(int cell)
{
    const int width = cell * kColumnsForCellSize;
    return {width, height(width)};
}

void paintEmpty(QPainter& painter, const QRect& grid, const QString& text)
{
    paintCard(painter, grid, 6);
    painter.setPen(colors().mutedText);
    painter.drawText(grid.adjusted(12, 0, -12, 0), Qt::AlignCenter | Qt::TextWordWrap, text);
}

void paintGrid(QPainter& painter, const QRect& grid, int cell)
{
    paintCard(painter, grid, 6);
    for (int x = grid.left() + cell; x < grid.left() + grid.width(); x += cell) {
        painter.drawLine(x, grid.top(), x, grid.top() + grid.height());
    }
    for (int r = 1; r < kRows; ++r) {
        painter.drawLine(
            grid.left(), grid.top() + r * cell, grid.left() + grid.width(), grid.top() + r * cell);
    }
}

Legend::Legend(QPainter& painter, const QRect& grid, const QFont& base, int shownLeft)
    : painter_(painter),
      x_(std::max(grid.left(), shownLeft)),
      y_(grid.bottom() + kLegendHeight / 2 + 1)
{
    QFont font = base;
    font.setBold(false);
    font.setPixelSize(12);
    painter_.setFont(font);
}

void Legend::add(const QColor& colour, qreal radius, const QString& label, bool filled)
{
    // Measured in the font the constructor set on the painter, which has to stay set between
    // entries.
    const QFontMetrics metrics(painter_.font());
    if (filled) {
        painter_.setPen(Qt::NoPen);
        painter_.setBrush(colour);
    } else {
        painter_.setPen(QPen(colour, 2));
        painter_.setBrush(Qt::NoBrush);
    }
    painter_.drawEllipse(QPointF(x_ + 6, y_), radius, radius);
    painter_.setPen(colors().mutedText);
    const QRect text(
        x_ + 16, y_ - metrics.height() / 2, metrics.horizontalAdvance(label) + 2, metrics.height());
    painter_.drawText(text, Qt::AlignLeft | Qt::AlignVCenter, label);
    x_ = text.right() + 14;
}

}  // namespace orvane::road
