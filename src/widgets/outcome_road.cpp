#include "widgets/outcome_road.h"

#include "theme/app_theme.h"
#include "widgets/road_drawing.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>

namespace orvane {

namespace {

QColor colourOf(const std::optional<Outcome>& outcome)
{
    if (!outcome) {
        return colors().outline;
    }
    return *outcome == Outcome::Tai ? colors().primary : colors().secondary;
}

// The mark's disc, without its outline, in a cell at the origin.
qreal markRadius(int cell)
{
    return cell * 0.12;
}

constexpr qreal kMarkOutline = 1.0;
// How high a total's digits stand at the least, in pixels; the cells never shrink below what
// holds them.
constexpr qreal kSmallestDigits = 9;

}  // namespace

OutcomeRoad::OutcomeRoad(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("outcomeRoad"));
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

void OutcomeRoad::setBeads(const std::vector<RoadBead>& beads)
{
    const std::size_t keep = std::min(beads.size(), StatisticsSummary::kRoadLength);
    beads_.assign(beads.end() - static_cast<std::ptrdiff_t>(keep), beads.end());
    updateGeometry();
    update();
}

void OutcomeRoad::setTexts(const QString& empty, const QString& correct, const QString& wrong)
{
    empty_ = empty;
    correct_ = correct;
    wrong_ = wrong;
    update();
}

QPoint OutcomeRoad::cellOf(std::size_t index)
{
    return {static_cast<int>(index) / kRows, static_cast<int>(index) % kRows};
}

int OutcomeRoad::columnsFor(std::size_t count)
{
    return static_cast<int>((count + kRows - 1) / kRows);
}

OutcomeRoad::BeadLayout OutcomeRoad::beadLayout(int cell, const QFont& base)
{
    BeadLayout layout;
    layout.bead = QRectF(0, 0, cell, cell).adjusted(2, 2, -2, -2);
    const qreal r = markRadius(cell) + kMarkOutline / 2;
    layout.mark = QRectF(cell - 2 * r, cell - 2 * r, 2 * r, 2 * r);
    layout.totalFont = base;
    layout.totalFont.setBold(true);
    // From the size that suits the bead down to the smallest that still reads.
    int smallest = 6;
    for (; smallest < cell; ++smallest) {
        layout.totalFont.setPixelSize(smallest);
        if (QFontMetricsF(layout.totalFont).tightBoundingRect(QStringLiteral("0123456789")).height()
            >= kSmallestDigits) {
            break;
        }
    }
    for (int size = std::max(smallest, cell * 2 / 5); size >= smallest; --size) {
        layout.totalFont.setPixelSize(size);
        bool clear = true;
        for (int total = 3; total <= 18 && clear; ++total) {
            const QRectF glyphs = totalGlyphs(layout, QString::number(total));
            clear = !glyphs.intersects(layout.mark) && glyphs.left() >= layout.bead.left();
        }
        if (clear) {
            break;
        }
    }
    return layout;
}

QRectF OutcomeRoad::totalGlyphs(const BeadLayout& layout, const QString& total)
{
    QRectF glyphs = QFontMetricsF(layout.totalFont).tightBoundingRect(total);
    glyphs.moveCenter(layout.bead.center());
    return glyphs;
}

int OutcomeRoad::heightForWidth(int width) const
{
    return road::height(width);
}

QSize OutcomeRoad::sizeHint() const
{
    return road::sizeWithCell(road::kLargestCell);
}

QSize OutcomeRoad::minimumSizeHint() const
{
    return road::sizeWithCell(road::kSmallestCell);
}

void OutcomeRoad::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const int cell = road::cellSize(width());
    const QRect grid(0, 0, cell * kColumns, cell * kRows);

    if (beads_.empty()) {
        road::paintEmpty(painter, grid, empty_);
        return;
    }
    road::paintGrid(painter, grid, cell);

    // Searched for once per cell size and font, not on every repaint of a scrolling page.
    if (!layout_ || layoutCell_ != cell || layoutFont_ != painter.font()) {
        layout_ = beadLayout(cell, painter.font());
        layoutCell_ = cell;
        layoutFont_ = painter.font();
    }
    const BeadLayout& layout = *layout_;
    painter.setFont(layout.totalFont);
    const QFontMetricsF totalMetrics(layout.totalFont);
    for (std::size_t i = 0; i < beads_.size(); ++i) {
        const RoadBead& bead = beads_[i];
        const QPoint at = cellOf(i);
        painter.save();
        painter.translate(at.x() * cell, at.y() * cell);
        painter.setPen(Qt::NoPen);
        painter.setBrush(colourOf(bead.outcome));
        painter.drawEllipse(layout.bead);
        painter.setPen(colors().page);
        const QString total = QString::number(bead.total);
        // Placed by its glyphs, not its line, so that what is centred is what is seen.
        painter.drawText(
            totalGlyphs(layout, total).topLeft() - totalMetrics.tightBoundingRect(total).topLeft(),
            total);
        if (bead.correct) {
            // A right/wrong mark: a small disc in the cell's lower right corner.
            painter.setPen(QPen(colors().page, kMarkOutline));
            painter.setBrush(*bead.correct ? colors().mainText : colors().error);
            const qreal r = markRadius(cell);
            painter.drawEllipse(layout.mark.center(), r, r);
        }
        painter.restore();
    }

    // The legend: the two outcomes' colours and the two marks.
    road::Legend legend(painter, grid, layout.totalFont, visibleRegion().boundingRect().left());
    legend.add(colors().primary, 6, outcomeCode(Outcome::Tai));
    legend.add(colors().secondary, 6, outcomeCode(Outcome::Xiu));
    legend.add(colors().mainText, 4, correct_);
    legend.add(colors().error, 4, wrong_);
}

}  // namespace orvane
