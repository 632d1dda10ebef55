#include "widgets/outcome_road.h"

#include "support/layout_checks.h"
#include "theme/app_theme.h"

#include <QImage>

#include <gtest/gtest.h>

namespace orvane {
namespace {

std::vector<RoadBead> beads(std::size_t count)
{
    std::vector<RoadBead> result;
    for (std::size_t i = 0; i < count; ++i) {
        result.push_back({.outcome = i % 2 == 0 ? Outcome::Tai : Outcome::Xiu,
            .total = static_cast<qint64>(3 + i % 16),
            .correct = i % 3 == 0 ? std::nullopt : std::optional(i % 3 == 1)});
    }
    return result;
}

TEST(OutcomeRoad, BeadsFillColumnsTopToBottomOldestAtTheLeft)
{
    struct Case {
        std::size_t count;
        std::size_t shown;
        int columns;
        QPoint newest;  // the cell of the newest bead shown
    };
    const Case cases[] = {
        {0, 0, 0, {}},
        {1, 1, 1, {0, 0}},
        {6, 6, 1, {0, 5}},
        {7, 7, 2, {1, 0}},
        {120, 120, 20, {19, 5}},
        {121, 120, 20, {19, 5}},
        {500, 120, 20, {19, 5}},
    };
    OutcomeRoad road;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.count);
        const std::vector<RoadBead> all = beads(c.count);
        road.setBeads(all);
        ASSERT_EQ(road.beads().size(), c.shown);
        EXPECT_EQ(OutcomeRoad::columnsFor(road.beads().size()), c.columns);
        if (c.shown > 0) {
            // The newest are kept: the last bead shown is the last given.
            EXPECT_EQ(road.beads().back(), all.back());
            EXPECT_EQ(road.beads().front(), all[c.count - c.shown]);
            EXPECT_EQ(OutcomeRoad::cellOf(c.shown - 1), c.newest);
        }
    }
}

TEST(OutcomeRoad, PaintsEachBeadInItsOutcomesColour)
{
    OutcomeRoad road;
    road.setBeads(beads(7));
    road.resize(640, road.heightForWidth(640));
    const QImage image = road.grab().toImage();
    const int cell = 640 / OutcomeRoad::kColumns;
    // Left of centre in each bead, clear of the total written in it.
    auto colourAt = [&](std::size_t index) {
        const QPoint at = OutcomeRoad::cellOf(index);
        return image.pixel(at.x() * cell + cell / 4, at.y() * cell + cell / 2);
    };
    EXPECT_EQ(colourAt(0), colors().primary.rgb());  // TAI
    EXPECT_EQ(colourAt(1), colors().secondary.rgb());  // XIU
    EXPECT_EQ(colourAt(6), colors().primary.rgb());  // the seventh opens the second column
    EXPECT_NE(colourAt(7), colors().primary.rgb());  // nothing after it
    EXPECT_NE(colourAt(7), colors().secondary.rgb());
}

// From the widest road to the narrowest, the right/wrong mark never covers a total, and the
// total stays inside its bead at a size that still reads (about two fifths of the cell, its
// digits never under 9 px high).
TEST(OutcomeRoad, TheMarkNeverCoversATotal)
{
    if (!test::themeFontsInstalled()) {
        GTEST_SKIP() << "the theme's fonts are not installed here";
    }
    const QFont font = AppTheme::dark().font;
    for (int cell = road::kSmallestCell; cell <= road::kLargestCell; ++cell) {
        SCOPED_TRACE(cell);
        const OutcomeRoad::BeadLayout layout = OutcomeRoad::beadLayout(cell, font);
        EXPECT_GE(layout.totalFont.pixelSize(), cell * 2 / 5 - 1);
        EXPECT_TRUE(QRectF(0, 0, cell, cell).contains(layout.mark));
        for (int total = 3; total <= 18; ++total) {
            const QRectF glyphs = OutcomeRoad::totalGlyphs(layout, QString::number(total));
            EXPECT_FALSE(glyphs.intersects(layout.mark)) << total;
            EXPECT_TRUE(layout.bead.contains(glyphs)) << total;
            EXPECT_GE(glyphs.height(), 9.0) << total;
        }
    }
}

}  // namespace
}  // namespace orvane
