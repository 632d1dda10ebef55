#pragma once

#include "models/statistics_summary.h"
#include "widgets/road_drawing.h"

#include <QFont>
#include <QPoint>
#include <QRectF>
#include <QWidget>

#include <optional>

namespace orvane {

// A bead plate of actual outcomes as players draw it: six rows, columns filled top to bottom,
// oldest at the left; each bead in its outcome's colour with the total written in it and, when
// the session had a prediction, a mark for right or wrong.
class OutcomeRoad : public QWidget {
    Q_OBJECT

public:
    static constexpr int kRows = road::kRows;
    static constexpr int kColumns = static_cast<int>(StatisticsSummary::kRoadLength) / kRows;
    // Its sizes are the shared road's: twenty columns.
    static_assert(kColumns == road::kColumnsForCellSize);

    explicit OutcomeRoad(QWidget* parent = nullptr);

    // The beads, oldest first; only the newest kRoadLength are kept.
    void setBeads(const std::vector<RoadBead>& beads);
    const std::vector<RoadBead>& beads() const { return beads_; }
    // Painted in place of the grid while there are no beads; the legend's two words.
    void setTexts(const QString& empty, const QString& correct, const QString& wrong);

    // Where bead number `index` (0 = oldest shown) sits: x the column, y the row.
    static QPoint cellOf(std::size_t index);
    // The columns that `count` beads fill.
    static int columnsFor(std::size_t count);

    // How a bead is drawn in a cell of `cell` pixels: the disc, the right/wrong mark in the
    // cell's corner and the font of the total, the largest whose digits the mark never covers.
    struct BeadLayout {
        QRectF bead;
        QRectF mark;  // the mark's disc with its outline
        QFont totalFont;
    };
    static BeadLayout beadLayout(int cell, const QFont& base);
    // Where the glyphs of `total` are drawn: centred in the bead.
    static QRectF totalGlyphs(const BeadLayout& layout, const QString& total);

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::vector<RoadBead> beads_;
    std::optional<BeadLayout> layout_;  // for layoutCell_ and layoutFont_
    int layoutCell_ = 0;
    QFont layoutFont_;
    QString empty_;
    QString correct_;
    QString wrong_;
};

}  // namespace orvane
