/*
 * Lays streaks out on a grid of columns and rows and paints them as discs and rings. setStreaks
 * runs the layout once through cellsOf and keeps the cells beside the streaks, so that painting
 * reads finished positions. paintEvent then walks both in step, a run of cells per streak, and
 * picks the columns that fit the width. The two must therefore stay in step: both cap a streak at
 * kLongestDrawn cells.
 */
#include "widgets/streak_road.h"

#include "theme/app_theme.h"
#include "widgets/road_drawing.h"

#include <QPainter>

#include <algorithm>
#include <bitset>

namespace orvane {

namespace {

// A streak's tail is drawn no further than this: wider than any screen, and a history of one
// outcome only costs no more than a short one.
constexpr qint64 kLongestDrawn = 1000;

}  // namespace

StreakRoad::StreakRoad(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("streakRoad"));
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

void StreakRoad::setStreaks(const std::vector<Streak>& streaks)
{
    streaks_ = streaks;
    // Recomputed together with streaks_, since paintEvent indexes cells_ by the lengths found in
    // streaks_.
    cells_ = cellsOf(streaks_);
    update();
}

void StreakRoad::setEmptyText(const QString& empty)
{
    empty_ = empty;
    update();
}

std::vector<QPoint> StreakRoad::cellsOf(const std::vector<Streak>& streaks)
{
    std::vector<QPoint> cells;
    std::vector<std::bitset<road::kRows>> taken;  // per column
    const auto isTaken = [&](int column, int row) {
        // A column past the end of `taken` has had no cell yet and counts as free.
        return static_cast<std::size_t>(column) < taken.size()
            && taken[static_cast<std::size_t>(column)][static_cast<std::size_t>(row)];
    };
    int start = -1;
    for (const Streak& streak : streaks) {
        // Long streaks before may have turned along the top row too.
        do {
            // Counting from -1 puts the first streak in column 0, and a streak moves on at least
            // one column even when the one before it was short.
            ++start;
        } while (isTaken(start, 0));
        QPoint at(start, 0);
        for (qint64 i = 0; i < std::min(streak.length, kLongestDrawn); ++i) {
            if (i > 0) {
                // Down comes first at each step, so a tail that passes an obstacle drops again. If
                // a first streak of kRows + 2 cells ends on the bottom row in columns 1 and 2, the
                // second starts in column 1, stops one row above the bottom, moves right to column
                // 3 and there goes down. The bound on the row is tested first, as isTaken must not
                // be asked for a row outside the bitset.
                const bool down = at.y() + 1 < road::kRows && !isTaken(at.x(), at.y() + 1);
                at += down ? QPoint(0, 1) : QPoint(1, 0);
            }
            if (static_cast<std::size_t>(at.x()) >= taken.size()) {
                taken.resize(static_cast<std::size_t>(at.x()) + 1);
            }
            taken[static_cast<std::size_t>(at.x())].set(static_cast<std::size_t>(at.y()));
            cells.push_back(at);
        }
    }
    return cells;
}

int StreakRoad::heightForWidth(int width) const
{
    return road::height(width);
}

QSize StreakRoad::sizeHint() const
{
    return road::sizeWithCell(road::kLargestCell);
}

QSize StreakRoad::minimumSizeHint() const
{
    return road::sizeWithCell(road::kSmallestCell);
}

void StreakRoad::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const int cell = road::cellSize(width());
    // At least one column, even when the widget is narrower than a cell.
    const int columns = std::max(1, width() / cell);
    const QRect grid(0, 0, cell * columns, cell * road::kRows);
    if (streaks_.empty()) {
        road::paintEmpty(painter, grid, empty_);
        return;
    }
    road::paintGrid(painter, grid, cell);

    // The newest columns that fit, the newest streak's last column at the right edge of the
    // grid: an older streak's tail may run further right under it, and is cut there.
    const auto newest
        = static_cast<std::ptrdiff_t>(std::min(streaks_.back().length, kLongestDrawn));
    int last = 0;
    // The newest streak's cells are the last ones in cells_, as cellsOf appends them in streak
    // order with the same cap.
    for (auto at = cells_.end() - newest; at != cells_.end(); ++at) {
        last = std::max(last, at->x());
    }
    // With last = 24 and 20 columns, first is 5 and columns 5 to 24 show; while the road is
    // shorter than the grid it starts at column 0.
    const int first = std::max(0, last + 1 - columns);
    const QRectF disc = QRectF(0, 0, cell, cell).adjusted(3, 3, -3, -3);
    const qreal ring = std::max(2.0, cell / 8.0);
    std::size_t next = 0;
    for (const Streak& streak : streaks_) {
        const bool tai = streak.outcome == Outcome::Tai;
        const QColor colour = tai ? colors().primary : colors().secondary;
        if (tai) {
            painter.setPen(Qt::NoPen);
            painter.setBrush(colour);
        } else {
            painter.setPen(QPen(colour, ring));
            painter.setBrush(Qt::NoBrush);
        }
        // `next` advances in the loop header, so that a cell skipped for being out of view still
        // counts and the next streak begins at its own cell.
        for (qint64 i = 0; i < std::min(streak.length, kLongestDrawn); ++i, ++next) {
            const QPoint at = cells_[next];
            if (at.x() < first || at.x() > last) {
                continue;
            }
            const QPointF origin((at.x() - first) * cell, at.y() * cell);
            // A pen is centred on the outline, so the ring is drawn half its width further in and
            // its outer edge matches that of a disc.
            painter.drawEllipse(tai
                    ? disc.translated(origin)
                    : disc.translated(origin).adjusted(ring / 2, ring / 2, -ring / 2, -ring / 2));
        }
    }

    road::Legend legend(painter, grid, painter.font(), visibleRegion().boundingRect().left());
    legend.add(colors().primary, 6, outcomeCode(Outcome::Tai));
    legend.add(colors().secondary, 5, outcomeCode(Outcome::Xiu), false);
}

}  // namespace orvane
