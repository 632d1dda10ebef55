#pragma once

#include <QColor>
#include <QFont>
#include <QRect>
#include <QSize>
#include <QString>

class QPainter;

namespace orvane::road {

// The roads share one grid: six rows, cells sized so that twenty columns fill the width, within
// what stays readable and what stays compact.
inline constexpr int kRows = 6;
inline constexpr int kColumnsForCellSize = 20;
inline constexpr int kLargestCell = 32;
inline constexpr int kSmallestCell = 22;  // what holds a total 9 px high beside its mark
inline constexpr int kLegendHeight = 24;

int cellSize(int width);
// The grid's height plus the legend's.
int height(int width);

// A road's size with twenty columns of `cell` pixels, its legend included.
QSize sizeWithCell(int cell);

// The card behind `grid` and its lines between cells of `cell` pixels.
void paintGrid(QPainter& painter, const QRect& grid, int cell);
// The card behind `grid` with `text` in it, for a road with nothing to show yet.
void paintEmpty(QPainter& painter, const QRect& grid, const QString& text);

// One entry after another along the legend under a grid: a mark and its word, from the left of
// what `shown` of the road is in view (a road scrolled sideways keeps its legend whole).
class Legend {
public:
    Legend(QPainter& painter, const QRect& grid, const QFont& base, int shownLeft = 0);

    // A disc of `colour`, or only its outline when `filled` is false.
    void add(const QColor& colour, qreal radius, const QString& label, bool filled = true);

private:
    QPainter& painter_;
    int x_ = 0;
    int y_ = 0;
};

}  // namespace orvane::road
