#include "widgets/outcome_road.h"

#include "theme/app_theme.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>

namespace orvane {

namespace {

constexpr int kLargestCell = 32;
constexpr int kSmallestCell = 14;
constexpr int kLegendHeight = 24;

QColor colourOf(const std::optional<Outcome>& outcome)
{
    if (!outcome) {
        return colors::outline;
    }
    return *outcome == Outcome::Tai ? colors::primary : colors::secondary;
}

// A right/wrong mark: a small disc in the bead's lower right corner.
void paintMark(QPainter& painter, const QRectF& bead, bool correct)
{
    const qreal r = std::max(2.5, bead.width() * 0.16);
    const QPointF centre = bead.bottomRight() - QPointF(r * 0.8, r * 0.8);
    painter.setPen(QPen(colors::page, 1.5));
    painter.setBrush(correct ? colors::mainText : colors::error);
    painter.drawEllipse(centre, r, r);
}

}  // namespace

OutcomeRoad::OutcomeRoad(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("outcomeRoad"));
    setAccessibleName(QStringLiteral("Outcome road"));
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

int OutcomeRoad::cellSize(int width) const
{
    return std::clamp(width / kColumns, kSmallestCell, kLargestCell);
}

int OutcomeRoad::heightForWidth(int width) const
{
    return cellSize(width) * kRows + kLegendHeight;
}

QSize OutcomeRoad::sizeHint() const
{
    return {kLargestCell * kColumns, heightForWidth(kLargestCell * kColumns)};
}

QSize OutcomeRoad::minimumSizeHint() const
{
    return {kSmallestCell * kColumns, heightForWidth(kSmallestCell * kColumns)};
}

void OutcomeRoad::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const int cell = cellSize(width());
    const QRect grid(0, 0, cell * kColumns, cell * kRows);

    paintCard(painter, grid, 6);
    if (beads_.empty()) {
        painter.setPen(colors::mutedText);
        painter.drawText(grid.adjusted(12, 0, -12, 0), Qt::AlignCenter | Qt::TextWordWrap, empty_);
        return;
    }
    for (int c = 1; c < kColumns; ++c) {
        painter.drawLine(c * cell, 0, c * cell, grid.height());
    }
    for (int r = 1; r < kRows; ++r) {
        painter.drawLine(0, r * cell, grid.width(), r * cell);
    }

    QFont font = painter.font();
    font.setPixelSize(std::max(8, cell * 2 / 5));
    font.setBold(true);
    painter.setFont(font);
    for (std::size_t i = 0; i < beads_.size(); ++i) {
        const RoadBead& bead = beads_[i];
        const QPoint at = cellOf(i);
        const QRectF box = QRectF(at.x() * cell, at.y() * cell, cell, cell).adjusted(2, 2, -2, -2);
        painter.setPen(Qt::NoPen);
        painter.setBrush(colourOf(bead.outcome));
        painter.drawEllipse(box);
        painter.setPen(colors::page);
        painter.drawText(box, Qt::AlignCenter, QString::number(bead.total));
        if (bead.correct) {
            paintMark(painter, box, *bead.correct);
        }
    }

    // The legend: the two outcomes' colours and the two marks.
    font.setBold(false);
    font.setPixelSize(12);
    painter.setFont(font);
    const QFontMetrics metrics(font);
    int x = 0;
    const int y = grid.bottom() + kLegendHeight / 2 + 1;
    auto entry = [&](const QColor& colour, qreal radius, const QString& label) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(colour);
        painter.drawEllipse(QPointF(x + 6, y), radius, radius);
        painter.setPen(colors::mutedText);
        const QRect text(x + 16, y - metrics.height() / 2, metrics.horizontalAdvance(label) + 2,
            metrics.height());
        painter.drawText(text, Qt::AlignLeft | Qt::AlignVCenter, label);
        x = text.right() + 14;
    };
    entry(colors::primary, 6, outcomeCode(Outcome::Tai));
    entry(colors::secondary, 6, outcomeCode(Outcome::Xiu));
    entry(colors::mainText, 4, correct_);
    entry(colors::error, 4, wrong_);
}

}  // namespace orvane
