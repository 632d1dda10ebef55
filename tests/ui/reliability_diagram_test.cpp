#include "widgets/reliability_diagram.h"

#include "theme/app_theme.h"

#include <QImage>

#include <gtest/gtest.h>

namespace orvane {
namespace {

// Each band's dot sits at its mean percentage across and its observed share up, in the same
// square as the diagonal.
TEST(ReliabilityDiagram, DrawsEachBandWhereItsFiguresPutIt)
{
    ReliabilityDiagram diagram;
    diagram.setBins({
        {.fromPercent = 10,
            .sessions = 12,
            .meanPercent = 15.0,
            .taiShare = 0.75,
            .taiInterval = {0.45, 0.9}},
        {.fromPercent = 60,
            .sessions = 40,
            .meanPercent = 65.0,
            .taiShare = 0.25,
            .taiInterval = {0.12, 0.4}},
    });
    for (const int width : {420, 900}) {
        SCOPED_TRACE(width);
        diagram.resize(width, diagram.sizeHint().height());
        const QImage image = diagram.grab().toImage();
        const QRectF plot = ReliabilityDiagram::plotArea(diagram.size());
        EXPECT_GT(plot.width(), 150);
        EXPECT_EQ(plot.width(), plot.height());
        const auto at = [&](double across, double up) {
            return image.pixel(qRound(plot.left() + plot.width() * across),
                qRound(plot.bottom() - plot.height() * up));
        };
        EXPECT_EQ(at(0.15, 0.75), colors().primary.rgb());
        EXPECT_EQ(at(0.65, 0.25), colors().primary.rgb());
        EXPECT_EQ(at(0.65, 0.12), colors().primary.rgb());  // the interval's end
        EXPECT_NE(at(0.15, 0.25), colors().primary.rgb());  // swapped: nothing there
        EXPECT_NE(at(0.65, 0.75), colors().primary.rgb());
    }
}

}  // namespace
}  // namespace orvane
