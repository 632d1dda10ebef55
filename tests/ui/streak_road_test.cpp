#include "widgets/streak_road.h"

#include "theme/app_theme.h"
#include "widgets/road_drawing.h"

#include <QImage>

#include <gtest/gtest.h>

namespace orvane {
namespace {

// "T3 X1 …": the streaks, oldest first.
std::vector<Streak> streaks(const std::vector<std::pair<char, qint64>>& list)
{
    std::vector<Streak> result;
    for (const auto& [side, length] : list) {
        result.push_back({side == 'T' ? Outcome::Tai : Outcome::Xiu, length});
    }
    return result;
}

TEST(StreakRoad, AStreakFillsAColumnAndTurnsRightAlongTheLowestFreeRow)
{
    struct Case {
        const char* what;
        std::vector<Streak> streaks;
        std::vector<QPoint> cells;
    };
    const Case cases[] = {
        {"nothing", {}, {}},
        {"alternation", streaks({{'T', 1}, {'X', 1}, {'T', 2}}), {{0, 0}, {1, 0}, {2, 0}, {2, 1}}},
        {"a full column", streaks({{'X', 6}, {'T', 1}}),
            {{0, 0}, {0, 1}, {0, 2}, {0, 3}, {0, 4}, {0, 5}, {1, 0}}},
        // Eight: down to the bottom, then right; the next streak stops above that tail and turns
        // right in its turn.
        {"tails under tails", streaks({{'T', 8}, {'X', 7}, {'T', 1}}),
            {{0, 0}, {0, 1}, {0, 2}, {0, 3}, {0, 4}, {0, 5}, {1, 5}, {2, 5},  //
                {1, 0}, {1, 1}, {1, 2}, {1, 3}, {1, 4}, {2, 4}, {3, 4},  //
                {2, 0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(StreakRoad::cellsOf(c.streaks), c.cells);
    }
    // Tails stacked up to the top row: the next streak starts in the first column left free.
    std::vector<Streak> stacked;
    for (int i = 0; i < 6; ++i) {
        stacked.push_back({i % 2 == 0 ? Outcome::Tai : Outcome::Xiu, 20});
    }
    stacked.push_back({Outcome::Tai, 1});
    const std::vector<QPoint> cells = StreakRoad::cellsOf(stacked);
    EXPECT_EQ(cells.back().y(), 0);
    EXPECT_EQ(std::count(cells.begin(), cells.end(), cells.back()), 1);  // no cell drawn twice
}

// More columns than fit: the newest is at the right edge; a TAI is a filled disc, a XIU a ring.
TEST(StreakRoad, TheNewestColumnIsInViewAndTheSidesDifferInShape)
{
    std::vector<Streak> many;
    for (int i = 0; i < 60; ++i) {
        many.push_back({i % 2 == 0 ? Outcome::Tai : Outcome::Xiu, 1 + i % 3});
    }
    many.push_back({Outcome::Tai, 2});  // the newest, in the last column
    StreakRoad road;
    road.setStreaks(many);
    const int width = 420;
    road.resize(width, road.heightForWidth(width));
    const QImage image = road.grab().toImage();
    const int cell = road::cellSize(width);
    const int last = width / cell - 1;
    const auto centre = [&](int column, int row) {
        return image.pixel(column * cell + cell / 2, row * cell + cell / 2);
    };
    EXPECT_EQ(centre(last, 0), colors().primary.rgb());
    EXPECT_EQ(centre(last, 1), colors().primary.rgb());
    EXPECT_NE(centre(last, 2), colors().primary.rgb());
    // The XIU before it: a ring, its colour on the edge and not in the middle.
    EXPECT_NE(centre(last - 1, 0), colors().secondary.rgb());
    EXPECT_EQ(image.pixel((last - 1) * cell + cell / 2, 4), colors().secondary.rgb());

    // A long old streak's tail runs far to the right of the newer streaks above it: the newest
    // streak still ends at the right edge, the tail cut there.
    std::vector<Streak> afterALongOne {{Outcome::Tai, 200}};
    for (int i = 0; i < 30; ++i) {
        afterALongOne.push_back({i % 2 == 0 ? Outcome::Xiu : Outcome::Tai, 1});
    }
    road.setStreaks(afterALongOne);
    const QImage cut = road.grab().toImage();
    EXPECT_EQ(cut.pixel(last * cell + cell / 2, cell / 2), colors().primary.rgb());  // the 30th
    EXPECT_NE(cut.pixel((last - 1) * cell + cell / 2, cell / 2), colors().secondary.rgb());
    EXPECT_EQ(cut.pixel((last - 1) * cell + cell / 2, 4), colors().secondary.rgb());  // a ring
}

}  // namespace
}  // namespace orvane
